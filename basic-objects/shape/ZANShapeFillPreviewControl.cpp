/*
 * Renders the fill into a cached picture and copies that picture to the window on each paint. A
 * new fill empties the cache, and DrawPreview refills it on the next paint or after a size change.
 */
#include "basic-objects/shape/ZANShapeFillPreviewControl.h"

#include "basic-objects/shape/ZANShapeFillDraw.h"
#include "platform/draw/MJDC.h"

ZANShapeFillPreviewControl::ZANShapeFillPreviewControl() = default;

bool ZANShapeFillPreviewControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

void ZANShapeFillPreviewControl::SetFillStyle(const ZANShapeFillStyle& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    m_picture = MJBitmap();
    // Before Create there is nothing to repaint; the stored fill appears at the first paint.
    if (IsWindow())
        Invalidate(false);
}

void ZANShapeFillPreviewControl::DrawPreview(MJDC& dc, const MJDrawRect& client)
{
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    if (m_picture.IsEmpty() || m_picture.GetWidth() != client.Width() ||
        m_picture.GetHeight() != client.Height())
        m_picture = ZANShapeFillPicture(client.Width(), client.Height(), m_fill, ms_checker_size);
    ZANShapeBlitPicture(dc, client, m_picture);
}

void ZANShapeFillPreviewControl::Draw(MJDC& dc)
{
    DrawPreview(dc, GetClientRect());
}
