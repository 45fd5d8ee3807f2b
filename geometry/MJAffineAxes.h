#pragma once
// An affine matrix read as the parameter forms read it: the translation, and
// the images of the x and y axes split into lengths and unit directions. The
// conversions of every parameter form start here.

#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"

namespace MJGeometry
{

class MJAffineAxes
{
public:
    enum Case
    {
        // Both axes have a length and stand at a right angle (within 1e-6 of
        // the cosine).
        CasePerpendicular,
        CaseSkewed,
        CaseOnlyXAxis,
        CaseOnlyYAxis,
        CaseNoAxes,
    };

    // False for a projective matrix, which no parameter form describes.
    bool Read(const MJTransformation2D& matrix);

    Case GetCase() const;

    MJPoint2D translation;
    // Unit directions of the axes; an axis of length 0 stays (0, 0).
    MJPoint2D xDirection;
    MJPoint2D yDirection;
    double xLength = 0.0;
    double yLength = 0.0;
};

} // namespace MJGeometry
