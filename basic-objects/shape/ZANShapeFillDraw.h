#pragma once
// Paints a shape fill style into a 32-bit picture: the shape items' gradient
// previews, the fill drop-down's wells and button, and the fill dialogs'
// previews all show fills this way.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "geometry/MJColourTransformation.h"
#include "platform/draw/MJDrawTypes.h"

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
