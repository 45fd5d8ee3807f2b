#pragma once
// The fixed grids a morph is cut by, made afresh from its grid settings:
// straight from the grid type, across and down, or fitted to a triangle
// budget and the object's proportions. Each fills the holder, deleting what
// it held, except where a grid type is unknown.

#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/morph/MorphTriangulation.h"
#include "platform/draw/MJDrawTypes.h"

class MorphGridSettings;

// Across and down are limited to 1 ... 50 in the record given (callers that
// must not change theirs pass a copy); a triangular grid has at least 2
// triangles across. An unknown grid type leaves the holder as it was.
void CreateTriangulationFromType(MorphGridSettings& settings,
                                 MJAutoPtr2<MorphTriangulation>& holder);

// When the settings are not intelligent, CreateTriangulationFromType on a
// copy of them. Otherwise a rectangular grid fitted to maximum triangles /
// divisor (at least 8) triangles, with cells whose proportions follow the
// angle in degrees (45: square cells).
void CreateIntelligentRectangular(const MorphGridSettings& settings, const MJDrawRect& bounds,
                                  MJAutoPtr2<MorphTriangulation>& holder, int angle = 45,
                                  int divisor = 1);
// As above, with a triangular grid.
void CreateIntelligentTriangular(const MorphGridSettings& settings, const MJDrawRect& bounds,
                                 MJAutoPtr2<MorphTriangulation>& holder, int divisor = 1);

// The fits themselves, for n triangles over an object of the bounds' size.
// The rectangular fit sets the diagonal too; the triangular fit gives at
// least 2 across and 1 down, so that a thin object is still cut.
void FitRectangularGrid(MorphGridTriangulation& grid, int n, int angle, const MJDrawRect& bounds);
void FitTriangularGrid(MorphHexTriangulation& grid, int n, const MJDrawRect& bounds);
