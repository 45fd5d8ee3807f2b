/*
 * Paints a gradient into an off-screen bitmap, blends it by its alpha over a checkerboard and
 * copies the result to the window. SetStops and SetFill just store what DrawPreview later reads,
 * so a caller has to see to the redraw after using them. The geometry and the blending are
 * separate helpers without side effects.
 */
#include "basic-objects/objects/ZANGraduatedFillPreviewCtrl.h"

#include <algorithm>
#include <numbers>

#include "MJUTIL/MJRect.h"
#include "controls/MJControlDraw.h"
#include "controls/MJRatioGraduatedFill.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

bool ZANGraduatedFillPreviewCtrl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

void ZANGraduatedFillPreviewCtrl::SetStops(int count, const std::uint32_t* colours,
                                           const int* ratios)
{
    // The fill and a project file may hold more stops than there is room for.
    m_count = std::clamp(count, 0, ms_max_stops);
    std::copy(colours, colours + m_count, m_colours);
    std::copy(ratios, ratios + m_count, m_ratios);
}

void ZANGraduatedFillPreviewCtrl::SetFill(int width, int height, int type, int angle)
{
    m_width = width;
    m_height = height;
    m_type = type;
    m_angle = angle;
}

MJDrawRect ZANGraduatedFillPreviewCtrl::GetPictureRect(const MJDrawRect& client) const
{
    // A side of zero or less gives no proportion to fit to, so the whole client area is used.
    if (m_width <= 0 || m_height <= 0)
        return client;
    MJRect rect(client.left, client.top, client.right, client.bottom);
    rect.AspectTo(m_width, m_height, 1);
    return MJDrawRect(rect.left, rect.top, rect.right, rect.bottom);
}

int ZANGraduatedFillPreviewCtrl::BlendOverChecker(int channel, int alpha, int background)
{
    // This equals channel * alpha + background * (255 - alpha), over 255, so bytes going in give a
    // byte coming out. Alpha 255 returns the channel and alpha 0 the background; channel 0 at
    // alpha 128 over 255 gives 127.
    return ((channel - background) * alpha + background * 255) / 255;
}

int ZANGraduatedFillPreviewCtrl::CheckerAt(int x, int y)
{
    // Squares whose column and row numbers add up to an even number are white. Pixel (12, 3) is in
    // column 1, row 0, an odd sum, and gets 192.
    return (x / ms_checker_size + y / ms_checker_size) % 2 == 0 ? 255 : 192;
}

void ZANGraduatedFillPreviewCtrl::DrawPreview(MJDC& dc, const MJDrawRect& client) const
{
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    if (m_count == 0)
    {
        dc.FillSolidRect(client, face);
        return;
    }
    const MJDrawRect inner = GetPictureRect(client);
    // The margin is painted before the size test below, so it is filled even when the picture has
    // no area.
    MJControlDraw::DrawSolidRing(dc, client, inner, face);
    const int width = inner.Width();
    const int height = inner.Height();
    if (width <= 0 || height <= 0)
        return;
    MJBitmap picture(width, height);
    picture.Fill(0);
    // Type 1 matches ZANGraduatedFillObjectProperties::Radial; other values are drawn as linear.
    const int kind =
        m_type == 1 ? MJRatioGraduatedFill::KindRadial : MJRatioGraduatedFill::KindLinear;
    MJRatioGraduatedFill::DrawRatioFill(picture.GetBits(), width, height, picture.GetStride(),
                                        MJDrawRect(0, 0, width, height), kind, m_colours, m_ratios,
                                        m_count, m_angle * std::numbers::pi / 180.0);
    // The fill's alpha is laid over the checkerboard; the bitmap keeps no alpha.
    for (int y = 0; y < height; ++y)
    {
        std::uint8_t* row =
            picture.GetBits() + static_cast<std::ptrdiff_t>(y) * picture.GetStride();
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = row + 4 * x;
            // Read before the loop because the alpha byte is overwritten with 0xFF afterwards.
            const int alpha = p[3];
            const int background = CheckerAt(x, y);
            // The background is grey, the same for the three colour bytes, so their order in the
            // pixel does not matter here.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(BlendOverChecker(p[c], alpha, background));
            p[3] = 0xFF;
        }
    }
    MJDC source(picture);
    dc.BitBlt(inner.left, inner.top, width, height, &source, 0, 0, MJBltRop::SrcCopy);
}

void ZANGraduatedFillPreviewCtrl::Draw(MJDC& dc)
{
    DrawPreview(dc, GetClientRect());
}
