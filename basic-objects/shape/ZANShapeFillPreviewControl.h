#pragma once
// The fill dialogs' preview: one shape fill painted over the whole window,
// over a checkerboard of 10-pixel white and light-grey squares that shows
// through its transparent parts.

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "controls/MJControlBase.h"
#include "platform/draw/MJBitmap.h"

class ZANShapeFillPreviewControl : public MJControlBase
{
public:
    static constexpr int ms_checker_size = 10;

    // Shows the default fill (an opaque red solid with no part defined)
    // until told another.
    ZANShapeFillPreviewControl();

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Repaints only when the fill differs from the one shown.
    void SetFillStyle(const ZANShapeFillStyle& fill);
    const ZANShapeFillStyle& GetFillStyle() const { return m_fill; }

    // The picture is made again only when the size changed or the fill did.
    void DrawPreview(MJDC& dc, const MJDrawRect& client);
    bool HasCachedPicture() const { return !m_picture.IsEmpty(); }

protected:
    void Draw(MJDC& dc) override;

private:
    ZANShapeFillStyle m_fill{false};
    MJBitmap m_picture;
};
