#pragma once
// Replaces a cubic Bezier by a chain of quadratics, or a curve by a chain of
// straight segments, by halving until a sampled error falls below a tolerance
// or a depth limit is reached. Each piece goes to a sink operation, in order
// along the curve; at most 2^depth pieces come out.
//
// The error is the mean, over equally spaced parameter samples (both ends
// included), of the squared distance between the curve and the approximation
// at the same parameter, so tolerances are in squared shape units. With fewer
// than two samples the error is not a number and every curve is halved down to
// the depth limit.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJLine2D.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <vector>

namespace MJGeometry
{

class MJShapeApproximator
{
public:
    MJShapeApproximator() = default;
    MJShapeApproximator(const MJShapeApproximator&) = default;
    MJShapeApproximator& operator=(const MJShapeApproximator&) = default;
    virtual ~MJShapeApproximator() = default;

    int GetMaxDepth() const { return m_maxDepth; }
    void SetMaxDepth(int depth) { m_maxDepth = depth; }
    int GetTotalErrorPoints() const { return m_totalErrorPoints; }
    void SetTotalErrorPoints(int points) { m_totalErrorPoints = points; }
    double GetQuadraticErrorTolerance() const { return m_quadraticErrorTolerance; }
    void SetQuadraticErrorTolerance(double tolerance) { m_quadraticErrorTolerance = tolerance; }
    double GetLinearErrorTolerance() const { return m_linearErrorTolerance; }
    void SetLinearErrorTolerance(double tolerance) { m_linearErrorTolerance = tolerance; }

    void CubicAsQuadratic(const MJCubicBezier2D& cubic) { CubicAsQuadratic(cubic, m_maxDepth); }
    void CubicAsLinear(const MJCubicBezier2D& cubic) { CubicAsLinear(cubic, m_maxDepth); }
    void QuadraticAsLinear(const MJQuadraticBezier2D& quadratic)
    {
        QuadraticAsLinear(quadratic, m_maxDepth);
    }

protected:
    virtual void AddQuadratic(const MJQuadraticBezier2D& quadratic) = 0;
    virtual void AddLinear(const MJLineSegment2D& line) = 0;

    void CubicAsQuadratic(const MJCubicBezier2D& cubic, int depth);
    void CubicAsLinear(const MJCubicBezier2D& cubic, int depth);
    void QuadraticAsLinear(const MJQuadraticBezier2D& quadratic, int depth);

    double CubicAsQuadraticError(const MJCubicBezier2D& cubic, const MJPoint2D& control) const;
    double CubicAsLinearError(const MJCubicBezier2D& cubic) const;
    double QuadraticAsLinearError(const MJQuadraticBezier2D& quadratic) const;

private:
    int m_maxDepth = 3;
    int m_totalErrorPoints = 10;
    double m_quadraticErrorTolerance = 1000.0;
    double m_linearErrorTolerance = 1000.0;
};

// Collects the pieces in two arrays, in emission order. The arrays are never
// emptied: they keep growing over several calls.
class MJShapeVectorApproximator : public MJShapeApproximator
{
public:
    int GetTotalLinearSegments() const { return static_cast<int>(m_linear.size()); }
    // The index is not checked.
    const MJLineSegment2D& GetLinearSegment(int index) const { return m_linear[index]; }
    int GetTotalQuadraticSegments() const { return static_cast<int>(m_quadratic.size()); }
    const MJQuadraticBezier2D& GetQuadraticSegment(int index) const { return m_quadratic[index]; }

    // Replaces every cubic of the shape by quadratics, in place.
    static void ConvertCubicToQuadratic(MJMultiPolyShape& shape);
    // Replaces every quadratic and cubic of the shape by straight segments.
    static void ConvertCurvesToLinear(MJMultiPolyShape& shape);

protected:
    void AddQuadratic(const MJQuadraticBezier2D& quadratic) override;
    void AddLinear(const MJLineSegment2D& line) override;

private:
    std::vector<MJLineSegment2D> m_linear;
    std::vector<MJQuadraticBezier2D> m_quadratic;
};

} // namespace MJGeometry
