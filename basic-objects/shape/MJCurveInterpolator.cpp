/*
 * Turns a run of stroke points into straight and cubic segments. The points are optionally
 * prefiltered, then split at corners, where the direction before a point differs enough from the
 * direction after it. Each stretch between corners is fitted with a line or a cubic, and is halved
 * recursively while neither is close enough. The thresholds derived from the settings are shared
 * by these steps, so they must be set before interpolation, which may square two of them while it
 * works and restores them at the end.
 */
#include "basic-objects/shape/MJCurveInterpolator.h"

#include "basic-objects/shape/ZANShapeInterpolationSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using MJGeometry::MJCubicBezier2D;
using MJGeometry::MJPoint2D;

namespace
{

// Tangent estimates look at no more than this many points, whatever the
// sampling density.
constexpr int ms_tangentPoints = 20;

// The least-squares direction of a run of points, pointing from its first
// point towards its last.
MJPoint2D LineDirection(const std::vector<MJPoint2D>& points)
{
    const double m = static_cast<double>(points.size());
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (const MJPoint2D& p : points)
    {
        sx += p.x;
        sy += p.y;
        sxx += p.x * p.x;
        sxy += p.x * p.y;
    }
    // The spread of the x values about their mean. Zero means a vertical run, for which no slope
    // exists and the upright direction is kept. For (0,0), (1,1), (2,2) it is 5 - 9/3 = 2 and the
    // slope is (5 - 3) / 2 = 1.
    const double v = sxx - sx * sx / m;
    MJPoint2D direction(0.0, 1.0);
    if (v != 0.0)
    {
        const double slope = (sxy - sx * sy / m) / v;
        direction = MJPoint2D(1.0, slope) / std::sqrt(1.0 + slope * slope);
    }
    // A fitted line has no sense of travel, so the step from first to last point decides the sign.
    if (direction.Dot(points.back() - points.front()) < 0.0)
        direction = -direction;
    return direction;
}

MJPoint2D UnitOrZero(MJPoint2D v)
{
    v.Normalise();
    return v;
}

// The direction of travel arriving at (backwards = true) or leaving point i,
// from the points within distance along the stroke; past the stroke's end the
// run is extended along the given end tangent.
MJPoint2D EstimateTangent(const MJPoint2D* points, int count, int i, double distance,
                          const MJPoint2D& end_tangent, bool backwards)
{
    const int end = backwards ? 0 : count - 1;
    // At the stroke's own end there are no points to measure, so the given tangent is used, or the
    // x direction if there is none.
    if (i == end)
        return end_tangent.IsZero() ? MJPoint2D(1.0, 0.0) : UnitOrZero(end_tangent);
    const int step = backwards ? -1 : 1;
    std::vector<MJPoint2D> buffer;
    buffer.reserve(ms_tangentPoints);
    buffer.push_back(points[i]);
    double length = 0.0;
    for (int k = i + step;
         buffer.size() < ms_tangentPoints && length < distance && (backwards ? k >= 0 : k < count);
         k += step)
    {
        length += (points[k] - points[k - step]).Length();
        buffer.push_back(points[k]);
    }
    // The run met the stroke's end too early, so it is extended with made-up points along the end
    // tangent. If the length so far is zero the spacing is zero too, and the point limit is what
    // ends the loop.
    if (buffer.size() < ms_tangentPoints && length < distance)
    {
        const double spacing = length / static_cast<double>(buffer.size());
        const MJPoint2D direction = UnitOrZero(end_tangent) * (backwards ? -1.0 : 1.0);
        while (buffer.size() < ms_tangentPoints && length < distance)
        {
            buffer.push_back(buffer.back() + direction * spacing);
            length += spacing;
        }
    }
    const MJPoint2D direction = LineDirection(buffer);
    // A backwards run was collected against the stroke, so its direction is negated to give the
    // direction of travel.
    return backwards ? -direction : direction;
}

// Brings an angle into the range from -pi up to, but not including, pi; 3/2 pi becomes -1/2 pi.
double NormaliseAngle(double x)
{
    constexpr double two_pi = 2.0 * std::numbers::pi;
    return x - two_pi * std::floor((x + std::numbers::pi) / two_pi);
}

void Smooth(const MJPoint2D* input, MJPoint2D* output, int count)
{
    // The copy lets input and output be the same array, since each mean must come from unsmoothed
    // neighbours. The window is five points, cut short at the ends: the first point becomes the
    // mean of the first three when there are that many.
    std::vector<MJPoint2D> source(input, input + count);
    for (int i = 0; i < count; ++i)
    {
        const int first = std::max(0, i - 2);
        const int last = std::min(count - 1, i + 2);
        MJPoint2D sum;
        for (int k = first; k <= last; ++k)
            sum += source[k];
        output[i] = sum / static_cast<double>(last - first + 1);
    }
}

// Spreads the inner points evenly along the polyline's length and leaves both ends in place.
// Points at x = 0, 1, 2, 9 have a step of 3 and become 0, 3, 6, 9. It also works in place, thanks
// to the copy.
void Respace(const MJPoint2D* input, MJPoint2D* output, int count)
{
    std::vector<MJPoint2D> source(input, input + count);
    std::vector<double> along(count, 0.0);
    for (int k = 1; k < count; ++k)
        along[k] = along[k - 1] + (source[k] - source[k - 1]).Length();
    std::copy(source.begin(), source.end(), output);
    // A stroke of no length (all points on one spot) has nowhere to respace
    // its points to.
    if (count < 3 || !(along[count - 1] > 0.0))
        return;
    const double step = along[count - 1] / (count - 1);
    int k = 0;
    for (int j = 1; j < count - 1; ++j)
    {
        const double target = j * step;
        // Targets only grow, so k carries on from the previous point. Its limit keeps k + 1 within
        // the array even if rounding pushes a target past the end.
        while (k < count - 2 && along[k + 1] < target)
            ++k;
        const double segment = along[k + 1] - along[k];
        const double f = segment > 0.0 ? (target - along[k]) / segment : 0.0;
        output[j] = source[k] + (source[k + 1] - source[k]) * f;
    }
}

} // namespace

MJCurveInterpolator::MJCurveInterpolator() = default;
MJCurveInterpolator::~MJCurveInterpolator() = default;

void MJCurveInterpolator::SetParameters(const ZANShapeInterpolationSettings& settings)
{
    m_method = settings.m_interpolationMethod;
    m_prefilterMode = settings.m_prefilterMode;
    m_depthLimit = settings.m_depthLimit;
    m_errorMode = settings.m_errorMode;
    // Higher smoothness gives a smaller tolerance: 100 leaves 5, and 0 leaves 105.
    const double tolerance = 105.0 - settings.m_smoothness;
    m_fitTolerance = tolerance;
    // A line detection of 50 keeps the tolerance unchanged, 100 doubles it and 0 halves it, so
    // higher values accept lines more readily.
    m_lineTolerance = std::pow(2.0, (settings.m_lineDetection - 50) * 0.02) * tolerance;
    // Higher corner detection looks at a shorter distance and accepts a gentler bend: 0 gives 400
    // units and 45 degrees, 100 gives 100 units and 5 degrees.
    m_cornerDistance = (20 - settings.m_cornerDetection * 15 / 100) * 20.0;
    m_cornerAngle = (45 - settings.m_cornerDetection * 40 / 100) * std::numbers::pi / 180.0;
}

void MJCurveInterpolator::PrefilterPoints(const MJPoint2D* input, MJPoint2D* output,
                                          int count) const
{
    if (count <= 0)
        return;
    // Modes 3 and 4 run both filters in opposite orders, the second working in place on the
    // output. Other values copy the points unchanged.
    switch (m_prefilterMode)
    {
    case 1:
        Smooth(input, output, count);
        break;
    case 2:
        Respace(input, output, count);
        break;
    case 3:
        Smooth(input, output, count);
        Respace(output, output, count);
        break;
    case 4:
        Respace(input, output, count);
        Smooth(output, output, count);
        break;
    default:
        std::copy(input, input + count, output);
        break;
    }
}

std::vector<bool> MJCurveInterpolator::FindCorners(const MJPoint2D* points, int count,
                                                   const MJPoint2D& start_tangent,
                                                   const MJPoint2D& end_tangent) const
{
    const double distance = m_cornerDistance;
    std::vector<bool> corners(count, false);
    int s = 0;
    // An end without a given tangent is itself a corner, and the points within the corner distance
    // of it are left out of the search. The loop reads points[s + 1] before testing, so at least
    // two points are needed.
    if (start_tangent.IsZero())
    {
        corners[0] = true;
        if (distance > 0.0)
        {
            double length = 0.0;
            do
            {
                length += (points[s + 1] - points[s]).Length();
                ++s;
            } while (length < distance && s < count - 1);
        }
    }
    int e = count - 1;
    if (end_tangent.IsZero())
    {
        corners[count - 1] = true;
        if (distance > 0.0)
        {
            double length = 0.0;
            do
            {
                length += (points[e] - points[e - 1]).Length();
                --e;
            } while (length < distance && e > 0);
        }
    }
    if (s >= e)
        return corners;

    std::vector<double> angle(count, 0.0);
    std::vector<double> along(count, 0.0);
    for (int k = 1; k < count; ++k)
        along[k] = along[k - 1] + (points[k] - points[k - 1]).Length();
    for (int i = s; i < e; ++i)
    {
        const MJPoint2D in = EstimateTangent(points, count, i, distance, start_tangent, true);
        const MJPoint2D out = EstimateTangent(points, count, i, distance, end_tangent, false);
        // Wrapping matters where directions straddle the half turn: 170 and -170 degrees differ by
        // 340, which becomes -20 and then 20.
        angle[i] = std::fabs(NormaliseAngle(in.Angle() - out.Angle()));
    }
    int i = s;
    while (i < e)
    {
        if (angle[i] < m_cornerAngle)
        {
            ++i;
            continue;
        }
        // One bend usually raises the angle at several neighbouring points, so only the sharpest
        // of the group is marked. The group ends at a point below the threshold that is also
        // farther than the corner distance from the group's first point.
        int best = i;
        int j = i + 1;
        for (; j < e; ++j)
        {
            if (angle[j] < m_cornerAngle && along[j] - along[i] > distance)
                break;
            if (angle[j] > angle[best])
                best = j;
        }
        corners[best] = true;
        i = j;
    }
    return corners;
}

void MJCurveInterpolator::Interpolate(const MJPoint2D* points, int count,
                                      const MJPoint2D& start_tangent, const MJPoint2D& end_tangent)
{
    if (count < 2)
        return;
    std::vector<MJPoint2D> filtered;
    // The filtered copy leaves the caller's points untouched and must live as long as q, which
    // points into it.
    const MJPoint2D* q = points;
    if (m_prefilterMode != 0)
    {
        filtered.resize(count);
        PrefilterPoints(points, filtered.data(), count);
        q = filtered.data();
    }
    const std::vector<bool> corners = FindCorners(q, count, start_tangent, end_tangent);

    const double fit_tolerance = m_fitTolerance;
    const double line_tolerance = m_lineTolerance;
    // In this mode the fit sums squared distances, so the tolerances are squared to match, 5
    // becoming 25. They are put back below, or the next call would square them again.
    if (m_errorMode == 1)
    {
        m_fitTolerance *= m_fitTolerance;
        m_lineTolerance *= m_lineTolerance;
    }
    int s = 0;
    while (s < count - 1)
    {
        int e = s + 1;
        while (e < count - 1 && !corners[e])
            ++e;
        // A given tangent applies only to the stroke's outer ends. A zero tangent makes the fit
        // estimate its own direction, so the two sides of a corner stay independent. Neighbouring
        // stretches share the corner point: ten points with an inner corner at 4 give stretches 0
        // to 4 and 4 to 9.
        const MJPoint2D t0 = s == 0 && !corners[0] ? start_tangent : MJPoint2D();
        const MJPoint2D t1 = e == count - 1 && !corners[count - 1] ? end_tangent : MJPoint2D();
        FitStretch(q + s, e - s + 1, 0, t0, t1);
        s = e;
    }
    m_fitTolerance = fit_tolerance;
    m_lineTolerance = line_tolerance;
}

// Returns the summed error of the segments it adds, not the mean that is compared with the
// tolerances.
double MJCurveInterpolator::FitStretch(const MJPoint2D* points, int count, int depth,
                                       const MJPoint2D& start_tangent, const MJPoint2D& end_tangent)
{
    const MJPoint2D& first = points[0];
    const MJPoint2D& last = points[count - 1];
    const MJPoint2D zero;
    MJPoint2D start_direction =
        start_tangent.IsZero() ? EstimateTangent(points, count, 0, m_tangentDistance, zero, false)
                               : start_tangent;
    MJPoint2D end_direction = end_tangent.IsZero() ? EstimateTangent(points, count, count - 1,
                                                                     m_tangentDistance, zero, true)
                                                   : end_tangent;
    start_direction.Normalise();
    end_direction.Normalise();
    // Each control lies a third of the chord from its end, along the direction there; both
    // directions point forwards, so the end one is subtracted.
    const double d = (last - first).Length() / 3.0;
    const MJCubicBezier2D cubic(first, first + start_direction * d, last - end_direction * d, last);

    double cubic_error = 0.0;
    double line_error = 0.0;
    for (int k = 1; k < count - 1; ++k)
    {
        // Points are matched to the curve by index, not by nearest distance, so uneven spacing
        // along the stroke raises the error even where the shape agrees.
        const double t = static_cast<double>(k) / (count - 1);
        const MJPoint2D on_cubic = cubic.Evaluate(t) - points[k];
        const MJPoint2D on_line = first + (last - first) * t - points[k];
        if (m_errorMode == 0)
        {
            cubic_error += on_cubic.Length();
            line_error += on_line.Length();
        }
        else
        {
            cubic_error += on_cubic.SquaredLength();
            line_error += on_line.SquaredLength();
        }
    }
    const bool smooth_start = !start_tangent.IsZero();
    const bool line_fits = line_error / count < m_lineTolerance;
    const bool cubic_fits = cubic_error / count < m_fitTolerance;
    // A line wins whenever it fits, even if the cubic is closer.
    if (line_fits || (cubic_fits && count <= 2))
    {
        AddLineSegment(first, last);
        return line_error;
    }
    // More than four points are required so that both halves keep at least three: five points
    // split at 2 into three and three. Depth starts at 0 and the limit is inclusive, so a limit of
    // 0 still allows one split. Beyond it the cubic is accepted as it is.
    if (!cubic_fits && count > 4 && depth <= m_depthLimit)
    {
        // The direction of travel through the middle point, from it and its
        // two neighbours.
        const int m = count / 2;
        // The middle point is listed twice, which doubles its weight and makes the run go from it
        // to the next point, fixing the sign. Both halves receive this same direction, so they
        // meet without a kink.
        const MJPoint2D split = LineDirection({points[m], points[m - 1], points[m], points[m + 1]});
        return FitStretch(points, m + 1, depth + 1, start_tangent, split) +
               FitStretch(points + m, count - m, depth + 1, split, end_tangent);
    }
    if (count > 2)
    {
        AddCubicSegment(cubic, smooth_start);
        return cubic_error;
    }
    // Two points with no accepting tolerance still get a line, so the stretch is not left without
    // a segment.
    AddLineSegment(first, last);
    return line_error;
}
