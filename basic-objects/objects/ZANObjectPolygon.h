#pragma once
// What the box-shaped object types share when an effect cuts them into
// polygons: the polygon clipped to the object's box becomes the outline of
// the shape that already carries the object's fill.

#include "platform/draw/MJDrawTypes.h"

namespace MJFlash
{
class MJSWFShape;
}

// The polygon (twips) cut along the four edges of the rectangle; the first
// contour left is added to the shape as one closed outline, each coordinate
// rounded to the nearest twip (halves up). Nothing is added when nothing is
// left or there are no points.
void ZANAddPolygonCutToRect(MJFlash::MJSWFShape& shape, const MJDrawPoint* points, int count,
                            const MJDrawRect& rect);
