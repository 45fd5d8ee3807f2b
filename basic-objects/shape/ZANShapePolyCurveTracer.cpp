/*
 * Samples the contours of a poly-curve in two walks, and later fits new segments through samples
 * that were moved. The first walk only measures and stores, as running totals, how many samples
 * each segment gets; the second sizes the sample arrays from those totals and fills them. Both
 * walks come through the same segment callbacks, which branch on m_pass and count in m_segment.
 * Rebuilding steps through the records and the item's points side by side, so it needs an item
 * with the segments that were traced.
 */
#include "basic-objects/shape/ZANShapePolyCurveTracer.h"

#include <algorithm>

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"

using MJGeometry::MJPoint2D;

namespace
{
// Bounds the samples of one segment, so that a huge curve or a tiny step
// costs memory in proportion, never an overflow.
constexpr double ms_max_segment_samples = 100000.0;
} // namespace

ZANShapePolyCurveTracer::ZANShapePolyCurveTracer(ZANShapeItemPolyCurve* item)
    : ZANShapePolyCurveIterator(item)
{
}

ZANShapePolyCurveTracer::~ZANShapePolyCurveTracer() = default;

bool ZANShapePolyCurveTracer::Trace()
{
    // The measuring pass appends one record per contour, so the list must start empty for record c
    // to belong to contour c.
    m_contours.clear();
    m_pass = PassMeasure;
    if (!Iterate())
    {
        m_contours.clear();
        return false;
    }
    m_pass = PassSample;
    if (!Iterate())
    {
        m_contours.clear();
        return false;
    }
    return true;
}

void ZANShapePolyCurveTracer::MakeWorkingCopy()
{
    m_workingCopy.reset();
    if (GetItem() == nullptr)
        return;
    MJAutoPtr2<ZANShapeItem> copy;
    GetItem()->CreateCopy(copy);
    // Ownership passes to m_workingCopy only when the cast succeeds; the holder then lets go, or
    // two owners would delete the same object.
    m_workingCopy.reset(dynamic_cast<ZANShapeItemPolyCurve*>(copy.Get()));
    if (m_workingCopy)
        copy.Detach();
}

int ZANShapePolyCurveTracer::GetTotalSamples(int contour) const
{
    if (contour < 0 || contour >= GetTotalContours())
        return 0;
    return static_cast<int>(m_contours[contour]->samples.size());
}

const MJPoint2D* ZANShapePolyCurveTracer::GetSamples(int contour) const
{
    if (contour < 0 || contour >= GetTotalContours())
        return nullptr;
    return m_contours[contour]->samples.data();
}

MJPoint2D ZANShapePolyCurveTracer::GetSample(int contour, int index) const
{
    if (index < 0 || index >= GetTotalSamples(contour))
        return MJPoint2D();
    return m_contours[contour]->samples[index];
}

bool ZANShapePolyCurveTracer::IsSampleMoved(int contour, int index) const
{
    if (index < 0 || index >= GetTotalSamples(contour))
        return false;
    return m_contours[contour]->moved[index] != 0;
}

void ZANShapePolyCurveTracer::SetSample(int contour, int index, const MJPoint2D& position)
{
    if (index < 0 || index >= GetTotalSamples(contour))
        return;
    ContourRecord& record = *m_contours[contour];
    MJPoint2D& sample = record.samples[index];
    // The comparison is exact, and the mark stays once set: a sample put back to its old place
    // still counts as moved.
    if (sample.x == position.x && sample.y == position.y)
        return;
    sample = position;
    record.moved[index] = 1;
}

int ZANShapePolyCurveTracer::GetTotalSegments(int contour) const
{
    if (contour < 0 || contour >= GetTotalContours())
        return 0;
    return m_contours[contour]->segmentCount;
}

int ZANShapePolyCurveTracer::GetSegmentLastSample(int contour, int segment) const
{
    if (segment < 0 || segment >= GetTotalSegments(contour))
        return -1;
    // With segments of 3 and 1 samples the ranges are 0, 3, 4: segment 0 ends at sample 3, segment
    // 1 at sample 4.
    return m_contours[contour]->ranges[segment + 1];
}

// Tracing.

void ZANShapePolyCurveTracer::BeginContour()
{
    m_segment = 0;
    const int c = GetContourIndex();
    const int points = GetItem()->GetTotalPoints(c);
    if (m_pass == PassMeasure)
    {
        auto record = std::make_unique<ContourRecord>();
        record->lengths.assign(points, 0.0);
        record->ranges.assign(points + 1, 0);
        record->closing.assign(points, false);
        m_contours.push_back(std::move(record));
        return;
    }
    // The measuring pass has finished by now, so segmentCount and ranges are final. Ranges ending
    // in 4 give five samples, the extra one being sample 0.
    ContourRecord& record = *m_contours[c];
    // A contour without points has no first point to start its samples.
    const int total = points > 0 ? record.ranges[record.segmentCount] + 1 : 0;
    record.samples.assign(total, MJPoint2D());
    record.moved.assign(total, 0);
    if (total > 0)
    {
        const auto& first = GetItem()->GetPoint(c, 0);
        record.samples[0] = MJPoint2D(first.x, first.y);
    }
}

void ZANShapePolyCurveTracer::EndContour()
{
    if (m_pass == PassMeasure)
        m_contours[GetContourIndex()]->segmentCount = m_segment;
}

void ZANShapePolyCurveTracer::AddSegmentLength(double length, bool closing)
{
    ContourRecord& record = *m_contours[GetContourIndex()];
    // The quotient is cut down, not rounded: a length of 950 with a step of 200 gives 4.75, hence
    // 4 samples, 237.5 apart on a line; a length of 150 gives 1. The cap comes before the cast, so
    // the conversion to int stays in range. A step of zero or less also gives one sample.
    const double per_step = m_stepLength > 0.0 ? length / m_stepLength : 0.0;
    // NaN and anything below one give the one sample every segment has.
    const int samples =
        per_step >= 1.0 ? static_cast<int>(std::min(per_step, ms_max_segment_samples)) : 1;
    record.lengths[m_segment] = length;
    record.closing[m_segment] = closing;
    record.totalLength += length;
    record.ranges[m_segment + 1] = record.ranges[m_segment] + samples;
    ++m_segment;
}

template <typename At> void ZANShapePolyCurveTracer::FillSegment(At at)
{
    ContourRecord& record = *m_contours[GetContourIndex()];
    if (record.samples.empty())
        return;
    // The segment's start is the sample before this one and is already set. With 4 samples t takes
    // 0.25, 0.5, 0.75 and 1, so the last one lands on the segment's end.
    const int first = record.ranges[m_segment] + 1;
    const int last = record.ranges[m_segment + 1];
    for (int i = first; i <= last; ++i)
        record.samples[i] =
            at(static_cast<double>(i - first + 1) / static_cast<double>(last - first + 1));
    ++m_segment;
}

void ZANShapePolyCurveTracer::LineSegment(const MJPoint2D points[2])
{
    if (m_pass == PassMeasure)
    {
        AddSegmentLength((points[1] - points[0]).Length(), false);
        return;
    }
    FillSegment([&](double t) { return points[0] * (1.0 - t) + points[1] * t; });
}

void ZANShapePolyCurveTracer::ClosingSegment(const MJPoint2D points[2])
{
    if (m_pass == PassMeasure)
    {
        AddSegmentLength(0.0, true);
        return;
    }
    FillSegment([&](double) { return points[1]; });
}

void ZANShapePolyCurveTracer::QuadraticSegment(const MJGeometry::MJQuadraticBezier2D& curve)
{
    if (m_pass == PassMeasure)
    {
        AddSegmentLength(curve.Length(-1.0), false);
        return;
    }
    // Samples are even in t, not in length along the curve, so their gaps vary where the curve's
    // speed does.
    FillSegment([&](double t) { return curve.Evaluate(t); });
}

void ZANShapePolyCurveTracer::CubicSegment(const MJGeometry::MJCubicBezier2D& curve)
{
    if (m_pass == PassMeasure)
    {
        AddSegmentLength(curve.Length(-1.0), false);
        return;
    }
    FillSegment([&](double t) { return curve.Evaluate(t); });
}

// Rebuilding.

void ZANShapePolyCurveTracer::Rebuild(MJEditor::MJCommand* command)
{
    if (GetItem() == nullptr || m_rebuildMode != 1)
        return;
    const int contours = std::min(GetTotalContours(), GetItem()->GetTotalContours());
    for (int c = 0; c < contours; ++c)
        RebuildContour(c, command);
}

void ZANShapePolyCurveTracer::RebuildContour(int c, MJEditor::MJCommand* command)
{
    ZANShapeItemPolyCurve* item = GetItem();
    const ContourRecord& record = *m_contours[c];
    if (record.samples.empty())
        return;
    ZANShapePolyCurveInterpolator interpolator(item);
    interpolator.SetSettings(m_settings);
    interpolator.SetContourIndex(c);
    interpolator.SetPointIndex(0);

    auto changed = [&](int s)
    {
        // The closing segment only closes the fill of an open contour: its
        // one sample mirrors the first point, and fitting it would turn the
        // open end into segments that close the contour.
        if (record.closing[s])
            return false;
        for (int i = record.ranges[s] + 1; i <= record.ranges[s + 1]; ++i)
            if (record.moved[i] != 0)
                return true;
        return false;
    };
    auto replace_run = [&](int start, int end)
    {
        // Each removal brings the next segment to the same point index, so the index stays put
        // while the run is removed.
        for (int k = start; k <= end; ++k)
            if (interpolator.GetPointIndex() < item->GetTotalPoints(c))
                item->RemoveSegment(c, interpolator.GetPointIndex(), command);
        // The fit starts on the end sample of the segment before, so that the new part joins it.
        // With ranges 0, 3, 4, 8 and a run over segments 1 and 2, first is 3 and count is 6:
        // samples 3 to 8.
        const int first = record.ranges[start];
        const int count = record.ranges[end + 1] - first + 1;
        if (item->GetTotalPoints(c) == 0)
        {
            // A closed contour re-fitted all round has no point left to end
            // the fit on: one line point at the run's end takes that place.
            const ZANShapeItemPolyCurve::Point end_point{ZANShapeItemPolyCurve::KindLine,
                                                         record.samples[first + count - 1].x,
                                                         record.samples[first + count - 1].y};
            item->InsertSegment(c, 0, &end_point, command);
            interpolator.SetPointIndex(0);
        }
        interpolator.Fit(record.samples.data() + first, count, command);
    };

    // Neighbouring changed segments are gathered into one run and fitted together. With segments 1
    // and 2 changed, the run is replaced when the loop reaches segment 3.
    int run = -1;
    for (int s = 0; s < record.segmentCount; ++s)
    {
        if (changed(s))
        {
            if (run < 0)
                run = s;
            continue;
        }
        if (run >= 0)
        {
            replace_run(run, s - 1);
            run = -1;
        }
        const int total = item->GetTotalPoints(c);
        if (total <= 0)
            return;
        // Here the index has to name the unchanged segment s, also right after a run was fitted.
        // Past the end of the contour it means point 0.
        int index = interpolator.GetPointIndex();
        if (index >= total)
            index = 0;
        // A segment takes up its start point and its controls: one point for a line, two for a
        // quadratic, three for a cubic. A wrong step would land on a control point.
        const int kind = item->GetPoint(c, index).GetKind();
        index += kind == ZANShapeItemPolyCurve::KindQuadratic ? 2
                 : kind == ZANShapeItemPolyCurve::KindCubic   ? 3
                                                              : 1;
        interpolator.SetPointIndex(index >= total ? 0 : index);
    }
    if (run >= 0)
        replace_run(run, record.segmentCount - 1);
}

void ZANShapePolyCurveTracer::MarkOriginal()
{
    m_itemUnderChange = GetItem();
}

void ZANShapePolyCurveTracer::RefitFromCopy(MJEditor::MJCommand* command)
{
    if (!m_workingCopy || m_itemUnderChange == nullptr)
        return;
    ZANShapeItemList* list = m_itemUnderChange->GetParent();
    const int index = list != nullptr ? list->FindItem(m_itemUnderChange) : -1;
    if (index < 0)
        return;
    MJAutoPtr2<ZANShapeItem> copy;
    m_workingCopy->CreateCopy(copy);
    auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(copy.Get());
    if (curve == nullptr)
        return;
    // The copy is not in the list yet, so its rebuild needs no command; only the swap below is
    // recorded. The working copy itself stays as it was for the next re-fit.
    SetItem(curve);
    Rebuild(nullptr);

    ZANShapeObject* object = m_itemUnderChange->GetShapeObjectPointer();
    MJAutoPtr2<ZANShapeItem> removed;
    // Removing first and inserting at the same index keeps the item's place among its neighbours.
    list->RemoveItem(removed, index, command);
    list->InsertItem(copy, index, command);
    if (object != nullptr)
        object->GetItemSelection().Select(curve, true);
}
