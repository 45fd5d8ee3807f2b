/*
 * Decodes each contour's points into segments and passes them to virtual hooks that do nothing
 * here, so a derived class overrides just those it needs. The position is kept in members, which
 * lets a hook ask where its segment starts.
 */
#include "basic-objects/shape/ZANShapePolyCurveIterator.h"

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"

using MJGeometry::MJPoint2D;

ZANShapePolyCurveIterator::ZANShapePolyCurveIterator(ZANShapeItemPolyCurve* item) : m_item(item) {}

ZANShapePolyCurveIterator::~ZANShapePolyCurveIterator() = default;

bool ZANShapePolyCurveIterator::Iterate()
{
    // A null item counts as a completed walk.
    if (m_item == nullptr)
        return true;
    for (m_contour = 0; m_contour < m_item->GetTotalContours(); ++m_contour)
    {
        BeginContour();
        // Read once per contour, so a hook that adds or removes points in it would leave this
        // count out of date.
        const int n = m_item->GetTotalPoints(m_contour);
        auto at = [&](int offset)
        {
            // The remainder closes the contour: with 4 points, the line from point 3 ends at (3 +
            // 1) % 4, point 0.
            const auto& p = m_item->GetPoint(m_contour, (m_point + offset) % n);
            return MJPoint2D(p.x, p.y);
        };
        for (m_point = 0; m_point < n;)
        {
            switch (m_item->GetPoint(m_contour, m_point).GetKind())
            {
            case ZANShapeItemPolyCurve::KindLine:
            {
                const MJPoint2D line[2] = {at(0), at(1)};
                LineSegment(line);
                m_point += 1;
                break;
            }
            case ZANShapeItemPolyCurve::KindQuadratic:
                QuadraticSegment(MJGeometry::MJQuadraticBezier2D(at(0), at(1), at(2)));
                m_point += 2;
                break;
            case ZANShapeItemPolyCurve::KindCubic:
                CubicSegment(MJGeometry::MJCubicBezier2D(at(0), at(1), at(2), at(3)));
                // Steps over the start and two controls but not the end, which starts the next
                // segment: a cubic at 0 leads to point 3.
                m_point += 3;
                break;
            case ZANShapeItemPolyCurve::KindOpenEnd:
            {
                const MJPoint2D line[2] = {at(0), at(1)};
                ClosingSegment(line);
                m_point += 1;
                break;
            }
            default:
                return false;
            }
        }
        EndContour();
    }
    return true;
}

void ZANShapePolyCurveIterator::BeginContour() {}

void ZANShapePolyCurveIterator::EndContour() {}

void ZANShapePolyCurveIterator::LineSegment(const MJPoint2D[2]) {}

void ZANShapePolyCurveIterator::ClosingSegment(const MJPoint2D[2]) {}

void ZANShapePolyCurveIterator::QuadraticSegment(const MJGeometry::MJQuadraticBezier2D&) {}

void ZANShapePolyCurveIterator::CubicSegment(const MJGeometry::MJCubicBezier2D&) {}
