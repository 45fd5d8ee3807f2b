/*
 * Writes fitted segments into one contour as poly-curve points. Fit starts the base class's
 * fitting, whose results arrive through AddCubicSegment and AddLineSegment. Both insert at
 * m_point, advance it past the new points and move the point found there to the segment's end,
 * where the next segment is then inserted.
 */
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"

using MJGeometry::MJPoint2D;
using CurvePoint = ZANShapeItemPolyCurve::Point;

ZANShapePolyCurveInterpolator::ZANShapePolyCurveInterpolator(ZANShapeItemPolyCurve* item)
    : m_item(item)
{
    SetParameters(m_settings);
}

ZANShapePolyCurveInterpolator::~ZANShapePolyCurveInterpolator() = default;

void ZANShapePolyCurveInterpolator::SetSettings(const ZANShapeInterpolationSettings& settings)
{
    m_settings = settings;
    SetParameters(settings);
}

void ZANShapePolyCurveInterpolator::Fit(const MJPoint2D* points, int count,
                                        MJEditor::MJCommand* command)
{
    if (points == nullptr || count <= 0)
        return;
    m_command = command;
    if (count == 1)
        MoveFollowingPoint(points[0]);
    else
        Interpolate(points, count, MJPoint2D(), MJPoint2D());
    // The command is borrowed for this call, so the pointer is not kept beyond it.
    m_command = nullptr;
}

void ZANShapePolyCurveInterpolator::AddCubicSegment(const MJGeometry::MJCubicBezier2D& cubic,
                                                    bool smooth_start)
{
    if (m_item == nullptr || m_contour < 0 || m_contour >= m_item->GetTotalContours())
        return;
    const int anchor = smooth_start ? ZANShapeItemPolyCurve::PointTypeCubicSymmetric
                                    : ZANShapeItemPolyCurve::PointTypeCubic;
    // The cubic's fourth point is left out because the following point of the contour serves as
    // its end.
    const CurvePoint segment[3] = {
        {anchor, cubic.GetPt1().x, cubic.GetPt1().y},
        {ZANShapeItemPolyCurve::KindCubicControl1, cubic.GetPt2().x, cubic.GetPt2().y},
        {ZANShapeItemPolyCurve::KindCubicControl2, cubic.GetPt3().x, cubic.GetPt3().y},
    };
    m_item->InsertSegment(m_contour, m_point, segment, m_command);
    // With a lone open end at index 0, the insertion makes four points and m_point becomes 3,
    // which is the open end again.
    m_point += 3;
    MoveFollowingPoint(cubic.GetPt4());
}

void ZANShapePolyCurveInterpolator::AddLineSegment(const MJPoint2D& start, const MJPoint2D& end)
{
    if (m_item == nullptr || m_contour < 0 || m_contour >= m_item->GetTotalContours())
        return;
    const CurvePoint segment[1] = {{ZANShapeItemPolyCurve::KindLine, start.x, start.y}};
    m_item->InsertSegment(m_contour, m_point, segment, m_command);
    m_point += 1;
    MoveFollowingPoint(end);
}

void ZANShapePolyCurveInterpolator::MoveFollowingPoint(const MJPoint2D& end)
{
    if (m_item == nullptr || m_contour < 0 || m_contour >= m_item->GetTotalContours())
        return;
    const int total = m_item->GetTotalPoints(m_contour);
    if (total <= 0)
        return;
    // The remainder wraps to the contour's start when no point follows: index 3 of 3 points moves
    // point 0.
    m_item->MovePoints(m_contour, m_point % total, &end, 1, m_command);
}
