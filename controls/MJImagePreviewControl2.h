#pragma once
// A preview of a picture: the picture shrunk to fit the control with its
// proportions kept (never enlarged), centred on the window colour inside a
// sunken edge. Without a picture, or with no room, the control shows only
// its background.

#include "controls/MJControlBase.h"
#include "platform/draw/MJBitmap.h"

class MJImagePreviewControl2 : public MJControlBase
{
public:
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Keeps a copy; an empty bitmap clears the preview.
    void SetImage(const MJBitmap& image);
    const MJBitmap& GetImage() const { return m_image; }

    // Where a picture of that size goes in the area: shrunk to fit with its
    // proportions kept, centred. Empty when either has no pixels.
    static MJDrawRect FitRect(MJDrawSize image, const MJDrawRect& area);

protected:
    void Draw(MJDC& dc) override;

private:
    MJBitmap m_image;
};
