#include "geometry/MJAffineAxes.h"

#include <cmath>

namespace MJGeometry
{

namespace
{
// Below this the cosine of the angle between the axes counts as a right angle.
constexpr double kPerpendicularCosine = 0.000001;
} // namespace

bool MJAffineAxes::Read(const MJTransformation2D& matrix)
{
    if (!matrix.GetAffineTransformation(xDirection, yDirection, translation))
        return false;
    xLength = xDirection.Normalise();
    yLength = yDirection.Normalise();
    return true;
}

MJAffineAxes::Case MJAffineAxes::GetCase() const
{
    if (xLength != 0.0 && yLength != 0.0)
    {
        if (std::abs(xDirection.Dot(yDirection)) < kPerpendicularCosine)
            return CasePerpendicular;
        return CaseSkewed;
    }
    if (xLength != 0.0)
        return CaseOnlyXAxis;
    if (yLength != 0.0)
        return CaseOnlyYAxis;
    return CaseNoAxes;
}

} // namespace MJGeometry
