#pragma once
// Cuts a poly-curve into samples about one step length apart, so that a
// brush can move them, and rebuilds the curve from them: only the runs of
// segments whose samples moved are fitted anew, every other segment stays as
// it was.
//
// Per contour, segment s owns the samples range[s] + 1 to range[s + 1], at
// least one, the last being the segment's end; sample 0 is the contour's
// first point. A closing segment (of an open contour) has one sample, the
// contour's first point. The working copy is the curve as it was traced, so
// that a re-fit with other settings starts again from the curve before the
// samples moved.

#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeInterpolationSettings.h"
#include "basic-objects/shape/ZANShapePolyCurveIterator.h"

namespace MJEditor
{
class MJCommand;
}

class ZANShapePolyCurveTracer : public ZANShapePolyCurveIterator
{
public:
    explicit ZANShapePolyCurveTracer(ZANShapeItemPolyCurve* item);
    ~ZANShapePolyCurveTracer() override;

    // Measures and samples every contour of the current item. A point that
    // starts no segment leaves the tracer with no contours and answers false.
    bool Trace();
    // The working copy becomes a copy of the current item.
    void MakeWorkingCopy();

    int GetTotalContours() const { return static_cast<int>(m_contours.size()); }
    int GetTotalSamples(int contour) const;
    const MJGeometry::MJPoint2D* GetSamples(int contour) const;
    MJGeometry::MJPoint2D GetSample(int contour, int index) const;
    bool IsSampleMoved(int contour, int index) const;
    // Stores the position and marks the sample moved when it differs from
    // the stored one; an index out of range is ignored.
    void SetSample(int contour, int index, const MJGeometry::MJPoint2D& position);
    int GetTotalSegments(int contour) const;
    // The last sample of segment s (its first is that of s - 1, plus one).
    int GetSegmentLastSample(int contour, int segment) const;

    // Rewrites the current item's contours from the samples, recording into
    // the command (none: at once).
    void Rebuild(MJEditor::MJCommand* command);
    // Remembers the current item as the one a re-fit replaces.
    void MarkOriginal();
    // A copy of the working copy, rebuilt from the samples with the current
    // settings, replaces the remembered item in its list and is selected; it
    // becomes the current item.
    void RefitFromCopy(MJEditor::MJCommand* command);

    double GetStepLength() const { return m_stepLength; }
    void SetStepLength(double length) { m_stepLength = length; }
    const ZANShapeInterpolationSettings& GetSettings() const { return m_settings; }
    void SetSettings(const ZANShapeInterpolationSettings& settings) { m_settings = settings; }
    ZANShapeItemPolyCurve* GetWorkingCopy() const { return m_workingCopy.get(); }

protected:
    void BeginContour() override;
    void EndContour() override;
    void LineSegment(const MJGeometry::MJPoint2D points[2]) override;
    void ClosingSegment(const MJGeometry::MJPoint2D points[2]) override;
    void QuadraticSegment(const MJGeometry::MJQuadraticBezier2D& curve) override;
    void CubicSegment(const MJGeometry::MJCubicBezier2D& curve) override;

private:
    struct ContourRecord
    {
        int segmentCount = 0;
        std::vector<double> lengths;
        double totalLength = 0.0;
        std::vector<int> ranges;
        std::vector<bool> closing;
        std::vector<MJGeometry::MJPoint2D> samples;
        std::vector<unsigned char> moved;
    };
    enum Pass
    {
        PassMeasure = 0,
        PassSample = 1,
    };

    void AddSegmentLength(double length, bool closing);
    // The samples of the current segment, from the point on it at t.
    template <typename At> void FillSegment(At at);
    void RebuildContour(int c, MJEditor::MJCommand* command);

    int m_pass = PassMeasure;
    std::vector<std::unique_ptr<ContourRecord>> m_contours;
    int m_segment = 0;
    std::unique_ptr<ZANShapeItemPolyCurve> m_workingCopy;
    ZANShapeItemPolyCurve* m_itemUnderChange = nullptr;
    double m_stepLength = 200.0;
    int m_rebuildMode = 1;
    ZANShapeInterpolationSettings m_settings;
};
