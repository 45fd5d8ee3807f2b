#pragma once
// Turns a sampled free-hand stroke into a short chain of cubic and straight
// segments: the samples are optionally smoothed and respaced, the stroke is cut
// at its corners, and each stretch between corners is fitted, split in two to a
// limited depth while neither a line nor a cubic fits it closely enough. The
// segments go, in stroke order, to the two operations a derived class
// implements. One interpolator serves one stroke.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJPoint2D.h"

#include <vector>

struct ZANShapeInterpolationSettings;

class MJCurveInterpolator
{
public:
    MJCurveInterpolator();
    virtual ~MJCurveInterpolator();

    // smooth_start: the segment's start tangent was given (it continues a
    // split stretch, or starts the stroke with a given tangent).
    virtual void AddCubicSegment(const MJGeometry::MJCubicBezier2D& cubic, bool smooth_start) = 0;
    virtual void AddLineSegment(const MJGeometry::MJPoint2D& start,
                                const MJGeometry::MJPoint2D& end) = 0;

    // Zero tangents leave the stroke's ends free. Fewer than two points give
    // nothing. The parameters are as they were afterwards.
    void Interpolate(const MJGeometry::MJPoint2D* points, int count,
                     const MJGeometry::MJPoint2D& start_tangent,
                     const MJGeometry::MJPoint2D& end_tangent);
    // Fills output (count points) from input by the prefilter mode; the two
    // arrays may be the same.
    void PrefilterPoints(const MJGeometry::MJPoint2D* input, MJGeometry::MJPoint2D* output,
                         int count) const;

    // Sets every parameter the settings map onto; the tangent distance stays.
    void SetParameters(const ZANShapeInterpolationSettings& settings);

    int GetMethod() const { return m_method; }
    void SetMethod(int method) { m_method = method; }
    int GetPrefilterMode() const { return m_prefilterMode; }
    void SetPrefilterMode(int mode) { m_prefilterMode = mode; }
    int GetDepthLimit() const { return m_depthLimit; }
    void SetDepthLimit(int limit) { m_depthLimit = limit; }
    int GetErrorMode() const { return m_errorMode; }
    void SetErrorMode(int mode) { m_errorMode = mode; }
    double GetFitTolerance() const { return m_fitTolerance; }
    void SetFitTolerance(double tolerance) { m_fitTolerance = tolerance; }
    double GetLineTolerance() const { return m_lineTolerance; }
    void SetLineTolerance(double tolerance) { m_lineTolerance = tolerance; }
    double GetTangentDistance() const { return m_tangentDistance; }
    void SetTangentDistance(double distance) { m_tangentDistance = distance; }
    double GetCornerDistance() const { return m_cornerDistance; }
    void SetCornerDistance(double distance) { m_cornerDistance = distance; }
    // Radians.
    double GetCornerAngle() const { return m_cornerAngle; }
    void SetCornerAngle(double angle) { m_cornerAngle = angle; }

private:
    using Point = MJGeometry::MJPoint2D;

    std::vector<bool> FindCorners(const Point* points, int count, const Point& start_tangent,
                                  const Point& end_tangent) const;
    double FitStretch(const Point* points, int count, int depth, const Point& start_tangent,
                      const Point& end_tangent);

    int m_method = 2;
    int m_prefilterMode = 2;
    int m_depthLimit = 3;
    int m_errorMode = 1;
    double m_fitTolerance = 100.0;
    double m_lineTolerance = 5.0;
    double m_tangentDistance = 200.0;
    double m_cornerDistance = 200.0;
    double m_cornerAngle = 0.17453292519943295;
};
