/*
 * Converts between a 2D matrix and separate translation, scale, rotation and skew, with the angles
 * kept in radians. Going to a matrix, each axis is built from its own angle and length; coming
 * back, MJAffineAxes supplies the axes and a case that decides whether their angles become
 * rotation or skew. A round trip can therefore split the angles differently.
 */
#include "geometry/MJVeskTransformation.h"

#include "geometry/MJAffineAxes.h"

#include <cmath>

namespace MJGeometry
{

namespace
{
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
} // namespace

bool MJVeskTransformation::operator==(const MJVeskTransformation& other) const
{
    // Compares the parameters, not the mapping: rotations of 0 and of a full turn differ.
    return m_translation == other.m_translation && m_scale == other.m_scale &&
           m_rotation == other.m_rotation && m_skew == other.m_skew;
}

double MJVeskTransformation::GetRotationDegrees() const
{
    return m_rotation * kDegreesPerRadian;
}

void MJVeskTransformation::SetRotationDegrees(double degrees)
{
    m_rotation = degrees * kRadiansPerDegree;
}

MJPoint2D MJVeskTransformation::GetSkewDegrees() const
{
    return MJPoint2D(m_skew.x * kDegreesPerRadian, m_skew.y * kDegreesPerRadian);
}

void MJVeskTransformation::SetSkewDegrees(const MJPoint2D& degrees)
{
    m_skew = MJPoint2D(degrees.x * kRadiansPerDegree, degrees.y * kRadiansPerDegree);
}

MJTransformation2D MJVeskTransformation::ConvertToTransformation2D() const
{
    const double xAngle = m_rotation + m_skew.x;
    const double yAngle = m_rotation + m_skew.y;
    // Rotation pi / 2 with scale (2, 3) and no skew gives axes of about (0, 2) and (-3, 0).
    const MJPoint2D xAxis(m_scale.x * std::cos(xAngle), m_scale.x * std::sin(xAngle));
    const MJPoint2D yAxis(m_scale.y * -std::sin(yAngle), m_scale.y * std::cos(yAngle));
    MJTransformation2D matrix;
    matrix.SetAffineTransformation(xAxis, yAxis, m_translation);
    return matrix;
}

bool MJVeskTransformation::ConvertFromTransformation2D(const MJTransformation2D& matrix)
{
    MJAffineAxes axes;
    // Fails before any member is written, so the old values survive.
    if (!axes.Read(matrix))
        return false;
    m_translation = axes.translation;
    m_scale = MJPoint2D(axes.xLength, axes.yLength);
    const MJPoint2D& a = axes.xDirection;
    const MJPoint2D& b = axes.yDirection;
    switch (axes.GetCase())
    {
    case MJAffineAxes::CasePerpendicular:
    case MJAffineAxes::CaseOnlyXAxis:
        m_rotation = std::atan2(a.y, a.x);
        m_skew = MJPoint2D();
        break;
    case MJAffineAxes::CaseSkewed:
        m_rotation = 0.0;
        // The y axis was built as (-sin, cos), hence atan2(-b.x, b.y). Rotation 0.5 with skew
        // (0.2, 0), read as skewed, returns as rotation 0 with skew (0.7, 0.5).
        m_skew = MJPoint2D(std::atan2(a.y, a.x), std::atan2(-b.x, b.y));
        break;
    case MJAffineAxes::CaseOnlyYAxis:
        m_rotation = std::atan2(-b.x, b.y);
        m_skew = MJPoint2D();
        break;
    case MJAffineAxes::CaseNoAxes:
        m_rotation = 0.0;
        m_skew = MJPoint2D();
        break;
    }
    return true;
}

} // namespace MJGeometry
