#pragma once
// Outlines into what a movie holds. SWF has straight and quadratic edges
// only, so cubic segments are approximated by quadratics (error tolerance
// 1000). Every coordinate handed on is rounded as floor(v + 0.5).
//
// A point's kind says what segment starts there: 0 a line to the next point,
// 1 a quadratic through the next point (its control) to the one after, 3 a
// cubic through the next two; a segment that needs a point beyond the last
// ends on the contour's first point. Other kinds start nothing.
#include "MJUTIL/MJAutoInterface2.h"
#include "flash/MJFShape.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJMultiPolyShape.h"

// floor(v + 0.5), held within the int range (NaN gives 0).
int RoundSWFCoordinate(double v);

// Draws the outline with the shape's pen in its current styles. A contour is
// closed only by a line segment that starts on its last point.
void AddMultiPolyShapeToSWFShape(const MJAutoInterface2<MJFlash::MJSWFShape>& shape,
                                 const MJGeometry::MJMultiPolyShape& outline);

// Appends the outline to a glyph as raw records with integer deltas: each
// contour starts with a move (the first one selecting fill 1 on the left),
// is closed by a straight edge when the pen ends elsewhere, and an end record
// follows the last.
void BuildSWFShapeRecords(MJFlash::MJFShape& glyph, const MJGeometry::MJMultiPolyShape& outline);

// Replaces every cubic segment by straight ones, in place; quadratics stay.
void ConvertCubicToLinear(MJGeometry::MJMultiPolyShape& outline);
