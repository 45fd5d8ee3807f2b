#pragma once
// Paints a shape fill style into a 32-bit picture: the shape items' gradient
// previews, the fill drop-down's wells and button, and the fill dialogs'
// previews all show fills this way.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "geometry/MJColourTransformation.h"
#include "platform/draw/MJDrawTypes.h"

class MJBitmap;
class MJDC;
class MJImage2;
class MJReferenceImage;

// Replaces the pixels of rect in image (clipped to the image). A fill whose
// mask lacks the part its kind needs shows diagonal lines; a bitmap that
// cannot be read shows "???".
void DrawFillStyle(MJImage2& image, const MJDrawRect& rect, const ZANShapeFillStyle& fill);

// The fill's picture through the host's picture cache, coloured by the
// transformation, with its rows top first as the draw buffer reads them;
// null when it cannot be read.
MJAutoInterface2<MJReferenceImage>
ZANShapeFillBitmapImage(const MJResourceIdentifier& id,
                        const MJGeometry::MJColourTransformation& ct = {});

// The fill over a checkerboard of square-pixel white and light-grey squares,
// as an opaque bitmap of that size: how wells, buttons and previews show a
// fill with transparent parts.
MJBitmap ZANShapeFillPicture(int width, int height, const ZANShapeFillStyle& fill, int square);
// Copies the picture to the rectangle's top-left corner; nothing for an
// empty picture.
void ZANShapeBlitPicture(MJDC& dc, const MJDrawRect& rect, const MJBitmap& picture);
