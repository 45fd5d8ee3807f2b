#pragma once
// Limits shared by the Bezier length measurements: a tolerance the halving can
// always meet, and a depth at which it stops whatever the tolerance.

namespace MJGeometry
{

// Without a limit a tolerance of zero or below would halve a curved piece for
// ever. 2^16 pieces is far past any length a caller can tell apart.
constexpr int kBezierLengthMaxDepth = 16;

// A tolerance of zero or below (or NaN) becomes this part of the control polygon.
constexpr double kBezierLengthMinRelativeTolerance = 1e-9;

// The tolerance the halving works to: -1 means 1 % of the control polygon;
// one the halving could never meet is raised to the smallest useful one.
inline double MJResolveBezierLengthTolerance(double tolerance, double polygonLength)
{
    if (tolerance == -1.0)
        tolerance = 0.01 * polygonLength;
    if (!(tolerance > 0.0))
        tolerance = polygonLength * kBezierLengthMinRelativeTolerance;
    return tolerance;
}

} // namespace MJGeometry
