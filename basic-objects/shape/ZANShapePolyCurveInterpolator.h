#pragma once
// Writes the segments the free-hand fitting finds into a contour of a
// poly-curve: each segment is inserted at the point index, in front of the
// point that follows it, and that point is then moved to the segment's end.
// A contour that starts as one open-end point thus becomes the fitted
// segments followed by the open end at the stroke's last point.

#include "basic-objects/shape/MJCurveInterpolator.h"
#include "basic-objects/shape/ZANShapeInterpolationSettings.h"

class ZANShapeItemPolyCurve;

namespace MJEditor
{
class MJCommand;
}

class ZANShapePolyCurveInterpolator : public MJCurveInterpolator
{
public:
    // A null item takes the segments and writes nothing (for prefiltering).
    explicit ZANShapePolyCurveInterpolator(ZANShapeItemPolyCurve* item);
    ~ZANShapePolyCurveInterpolator() override;

    // Keeps the settings and sets the fitting parameters from them.
    void SetSettings(const ZANShapeInterpolationSettings& settings);
    const ZANShapeInterpolationSettings& GetSettings() const { return m_settings; }

    // Fits the points with free end tangents, recording every change into
    // the command (none: at once). A single point has no segment: the point
    // at the point index is moved onto it, so that it marks where the
    // stroke was.
    void Fit(const MJGeometry::MJPoint2D* points, int count, MJEditor::MJCommand* command);

    int GetContourIndex() const { return m_contour; }
    void SetContourIndex(int contour) { m_contour = contour; }
    int GetPointIndex() const { return m_point; }
    void SetPointIndex(int point) { m_point = point; }

    void AddCubicSegment(const MJGeometry::MJCubicBezier2D& cubic, bool smooth_start) override;
    void AddLineSegment(const MJGeometry::MJPoint2D& start,
                        const MJGeometry::MJPoint2D& end) override;

private:
    // Moves the point that now follows the inserted segment to end.
    void MoveFollowingPoint(const MJGeometry::MJPoint2D& end);

    ZANShapeItemPolyCurve* m_item;
    int m_contour = 0;
    int m_point = 0;
    MJEditor::MJCommand* m_command = nullptr;
    ZANShapeInterpolationSettings m_settings;
};
