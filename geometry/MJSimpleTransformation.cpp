/*
 * Converts between a matrix and the parameter form and does arithmetic on that form. A matrix is
 * split into axis lengths and directions, and the case of the axes decides how the angles follow
 * from them. Interpolation works on the parameters directly, and its modes differ only in the way
 * the rotation travels. Carrying a change over goes through matrices and back, except between two
 * plain moves, where only the translation is touched.
 */
#include "geometry/MJSimpleTransformation.h"

#include "geometry/MJAffineAxes.h"

#include <cmath>
#include <numbers>

namespace MJGeometry
{

namespace
{

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Two angles this close to a half turn apart are a half turn apart.
constexpr double kHalfTurnTolerance = 0.0001;

// Into [-pi, pi).
double Wrap(double angle)
{
    // Floor keeps the remainder in [0, 2pi) for negative angles too, where fmod would keep their
    // sign. For 3pi/2 the floor is 1, m is pi/2 and the result is -pi/2.
    const double m = (angle + kPi) - std::floor((angle + kPi) / kTwoPi) * kTwoPi;
    return m - kPi;
}

} // namespace

bool MJSimpleTransformation::operator==(const MJSimpleTransformation& other) const
{
    return m_translation == other.m_translation && m_scale == other.m_scale &&
           m_rotation == other.m_rotation && m_skew == other.m_skew;
}

double MJSimpleTransformation::GetRotationDegrees() const
{
    return m_rotation * kDegreesPerRadian;
}

void MJSimpleTransformation::SetRotationDegrees(double degrees)
{
    m_rotation = degrees * kRadiansPerDegree;
}

double MJSimpleTransformation::GetSkewDegrees() const
{
    return m_skew * kDegreesPerRadian;
}

void MJSimpleTransformation::SetSkewDegrees(double degrees)
{
    m_skew = degrees * kRadiansPerDegree;
}

bool MJSimpleTransformation::ConvertFromTransformation2D(const MJTransformation2D& matrix)
{
    MJAffineAxes axes;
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
        m_skew = 0.0;
        break;
    case MJAffineAxes::CaseSkewed:
        m_rotation = std::atan2(a.y, a.x);
        // The difference is not wrapped. With the x axis at 170 degrees and the y axis at -80 the
        // skew is -340, the same direction as 20.
        m_skew = std::atan2(b.y, b.x) - m_rotation - kHalfPi;
        break;
    case MJAffineAxes::CaseOnlyYAxis:
        m_rotation = std::atan2(-b.x, b.y);
        m_skew = 0.0;
        break;
    case MJAffineAxes::CaseNoAxes:
        m_rotation = 0.0;
        m_skew = 0.0;
        break;
    }
    return true;
}

void MJSimpleTransformation::TweenWith(const MJSimpleTransformation& other, double t,
                                       TweenRotateMode mode)
{
    const double u = 1.0 - t;
    m_translation = MJPoint2D(u * m_translation.x + t * other.m_translation.x,
                              u * m_translation.y + t * other.m_translation.y);
    m_scale = MJPoint2D(u * m_scale.x + t * other.m_scale.x, u * m_scale.y + t * other.m_scale.y);
    // The skew is never wrapped: it is interpolated straight even across a
    // half turn.
    m_skew = u * m_skew + t * other.m_skew;

    double a = m_rotation;
    double b = other.m_rotation;
    // Direct mode skips the wrapping before and after, so going from 0 to 4pi makes two full
    // turns.
    const bool wraps = mode != TweenRotateDirect;
    if (wraps)
    {
        a = Wrap(a);
        b = Wrap(b);
    }
    const auto turnClockwise = [&]
    {
        // Both angles are wrapped by now, so one added turn is enough. From 170 degrees to -170, b
        // becomes 190 and the turn is 20; equal angles give no turn.
        if (b < a)
            b += kTwoPi;
    };
    const auto turnAnticlockwise = [&]
    {
        if (b > a)
            b -= kTwoPi;
    };
    switch (mode)
    {
    case TweenRotateClockwise:
        turnClockwise();
        break;
    case TweenRotateAnticlockwise:
        turnAnticlockwise();
        break;
    case TweenRotateShortestClockwise:
    case TweenRotateShortestAnticlockwise:
    {
        const double d = std::abs(a - b);
        // Near a half turn both ways are about equally long and rounding could pick either, so
        // here the mode decides.
        if (std::abs(d - kPi) < kHalfTurnTolerance)
        {
            if (mode == TweenRotateShortestClockwise)
                turnClockwise();
            else
                turnAnticlockwise();
        }
        else if (d > kPi)
        {
            // The direct way is the long one, so b goes a full turn past a: from -170 to 170
            // degrees it becomes -190, a turn of -20.
            if (a < b)
                b -= kTwoPi;
            else
                b += kTwoPi;
        }
        break;
    }
    default:
        break;
    }
    m_rotation = u * a + t * b;
    if (wraps)
        m_rotation = Wrap(m_rotation);
}

bool MJSimpleTransformation::IsPureTranslation() const
{
    return m_scale.x == 1.0 && m_scale.y == 1.0 && m_rotation == 0.0 && m_skew == 0.0;
}

bool MJSimpleTransformation::MulDiv(const MJSimpleTransformation& a,
                                    const MJSimpleTransformation& b)
{
    // The difference of two plain moves is applied last, so it changes only the translation, and
    // the scale and angles keep their exact values.
    if (a.IsPureTranslation() && b.IsPureTranslation())
    {
        m_translation += a.m_translation - b.m_translation;
        return true;
    }
    // A b that cannot be inverted (a scale of 0) has no change to carry;
    // its garbage inverse would wreck this placement.
    bool invertible = false;
    const MJTransformation2D inverseB = b.ConvertToTransformation2D().Invert(invertible);
    if (!invertible)
        return false;
    MJTransformation2D matrix = ConvertToTransformation2D();
    // The order is this, then the inverse of b, then a. For pure rotations, this at 5, b at 10 and
    // a at 30 degrees end at 25.
    matrix.AppendTransformation(inverseB);
    matrix.AppendTransformation(a.ConvertToTransformation2D());
    ConvertFromTransformation2D(matrix);
    return true;
}

} // namespace MJGeometry
