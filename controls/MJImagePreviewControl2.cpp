/*
 * Keeps its own clone of a picture and paints it scaled into the client area. SetImage stores the
 * clone and asks for a repaint; Draw paints the background and the edge, has FitRect place the
 * picture in the room that is left, and stretches the whole picture into that rectangle.
 */
#include "controls/MJImagePreviewControl2.h"

#include <algorithm>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

bool MJImagePreviewControl2::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

void MJImagePreviewControl2::SetImage(const MJBitmap& image)
{
    m_image = image.Clone();
    if (IsWindow())
        Invalidate(false);
}

MJDrawRect MJImagePreviewControl2::FitRect(MJDrawSize image, const MJDrawRect& area)
{
    if (image.cx <= 0 || image.cy <= 0 || area.IsEmpty())
        return MJDrawRect();
    int width = image.cx;
    int height = image.cy;
    if (width > area.Width() || height > area.Height())
    {
        // Whichever side limits the picture sets the scale; 64-bit products
        // so that large pictures do not overflow.
        if (static_cast<long long>(image.cx) * area.Height() >=
            static_cast<long long>(image.cy) * area.Width())
        {
            // A 400 by 200 picture in a 100 by 100 area compares 40000 with 20000, so the width
            // limits: 100 wide, 200 * 100 / 400 = 50 high, and 25 below the top.
            width = area.Width();
            height = static_cast<int>(static_cast<long long>(image.cy) * width / image.cx);
        }
        else
        {
            height = area.Height();
            width = static_cast<int>(static_cast<long long>(image.cx) * height / image.cy);
        }
        // The division rounds down: a 1000 by 2 picture in a 100 by 100 area gets height 0 and
        // would not be drawn.
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return MJDrawRect(left, top, left + width, top + height);
}

void MJImagePreviewControl2::Draw(MJDC& dc)
{
    MJDrawRect area = GetClientRect();
    dc.FillSolidRect(area, MJGetSysColour(MJSysColour::Window));
    // Adjust takes the edge off area, so this comes before FitRect; otherwise the picture could
    // cover the edge.
    dc.DrawEdge(area, MJEdge::Sunken, MJBorder::Rect | MJBorder::Adjust);
    const MJDrawRect target = FitRect(m_image.GetSize(), area);
    if (target.IsEmpty())
        return;
    MJDC source(m_image);
    dc.StretchBlt(target.left, target.top, target.Width(), target.Height(), &source, 0, 0,
                  m_image.GetWidth(), m_image.GetHeight(), MJBltRop::SrcCopy);
}
