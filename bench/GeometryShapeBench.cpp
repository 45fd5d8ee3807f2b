// Curve approximation and hit testing at the sizes the editor meets: glyph
// and shape outlines converted for publishing, and clicks tested against a
// shape of 10,000 points.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJShapeApproximator.h"
#include "geometry/MJShapeHitTest.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

namespace
{
// Times curve flattening, in-place shape conversion and hit tests. Two builders make synthetic
// rings of the same point count, and each shape benchmark builds its ring before its timed loop.
// The approximation runs share one fixed cubic and a sink that only counts pieces, so storing
// output adds no cost. Keep this count a multiple of 4, since the cubic ring and the item counts
// divide it by 4.
constexpr int kShapePoints = 10000;

class CountingApproximator : public MJShapeApproximator
{
public:
    // Never reset between calls, so it holds the running total over all iterations, not the pieces
    // of one curve.
    long m_pieces = 0;

protected:
    void AddQuadratic(const MJQuadraticBezier2D&) override { ++m_pieces; }
    void AddLinear(const MJLineSegment2D&) override { ++m_pieces; }
};

// A wavy ring in stage units (twips): 10,000 line points.
Shape LineShape()
{
    Shape shape;
    const int c = shape.AddContour();
    for (int i = 0; i < kShapePoints; ++i)
    {
        const double a = 2 * std::numbers::pi * i / kShapePoints;
        // The radius swings between 3,400 and 4,600 in 40 waves, which gives 250 points to a wave.
        const double r = 4000 + 600 * std::sin(40 * a);
        shape.AddPoint(c, Shape::PointLine, MJPoint2D(r * std::cos(a), r * std::sin(a)));
    }
    return shape;
}

// The same ring drawn with cubics: 2,500 cubics of 4 points each.
Shape CubicShape()
{
    Shape shape;
    const int c = shape.AddContour();
    const int cubics = kShapePoints / 4;
    for (int i = 0; i < cubics; ++i)
    {
        const double a0 = 2 * std::numbers::pi * i / cubics;
        const double a1 = 2 * std::numbers::pi * (i + 1) / cubics;
        // The radius is taken at the arc's start and held to its end, so neighbouring arcs do not
        // meet exactly: arc 0 ends at radius 4,000 and arc 1 starts at about 4,060.
        const double r = 4000 + 600 * std::sin(40 * a0);
        MJCubicBezier2D arc;
        arc.SetArc(0, 0, r, r, a0, a1);
        shape.AddPoint(c, Shape::PointCubic, arc.GetPt1());
        shape.AddPoint(c, Shape::PointCubicControl1, arc.GetPt2());
        shape.AddPoint(c, Shape::PointCubicControl2, arc.GetPt3());
        // The arc's end gets a point of its own because the next arc starts at a different radius.
        shape.AddPoint(c, Shape::PointLine, arc.GetPt4());
    }
    return shape;
}

// The control points pull in opposite directions, so y falls, rises and falls again along the
// curve.
const MJCubicBezier2D kCubic(0, 0, 3000, -2000, -1000, 4000, 5000, 3000);

void BM_CubicAsQuadratic(benchmark::State& state)
{
    CountingApproximator approximator;
    // The depth limit comes from the registered Arg values, 3 and 6; the tolerance stays the same
    // for both.
    approximator.SetMaxDepth(static_cast<int>(state.range(0)));
    approximator.SetQuadraticErrorTolerance(1.0);
    for (auto _ : state)
    {
        approximator.CubicAsQuadratic(kCubic);
        benchmark::DoNotOptimize(approximator.m_pieces);
    }
}
BENCHMARK(BM_CubicAsQuadratic)->Arg(3)->Arg(6);

void BM_CubicAsLinear(benchmark::State& state)
{
    CountingApproximator approximator;
    approximator.SetMaxDepth(static_cast<int>(state.range(0)));
    approximator.SetLinearErrorTolerance(1.0);
    for (auto _ : state)
    {
        approximator.CubicAsLinear(kCubic);
        benchmark::DoNotOptimize(approximator.m_pieces);
    }
}
BENCHMARK(BM_CubicAsLinear)->Arg(3)->Arg(6);

void BM_ConvertCubicToQuadratic(benchmark::State& state)
{
    const Shape cubics = CubicShape();
    for (auto _ : state)
    {
        // The conversion changes the shape in place, so each pass needs a fresh cubic copy, made
        // with the clock stopped.
        state.PauseTiming();
        Shape shape(cubics);
        state.ResumeTiming();
        MJShapeVectorApproximator::ConvertCubicToQuadratic(shape);
        benchmark::DoNotOptimize(shape);
    }
    // Items are cubics, 2,500 per pass, not points.
    state.SetItemsProcessed(state.iterations() * (kShapePoints / 4));
}
BENCHMARK(BM_ConvertCubicToQuadratic)->Unit(benchmark::kMillisecond);

void BM_ConvertCurvesToLinear(benchmark::State& state)
{
    const Shape cubics = CubicShape();
    for (auto _ : state)
    {
        state.PauseTiming();
        Shape shape(cubics);
        state.ResumeTiming();
        MJShapeVectorApproximator::ConvertCurvesToLinear(shape);
        benchmark::DoNotOptimize(shape);
    }
    state.SetItemsProcessed(state.iterations() * (kShapePoints / 4));
}
BENCHMARK(BM_ConvertCurvesToLinear)->Unit(benchmark::kMillisecond);

void BM_HitTestAlternateLines(benchmark::State& state)
{
    const Shape shape = LineShape();
    bool hit = false;
    for (auto _ : state)
    {
        // The probe is about 3,901 from the centre, where the outline in that direction is at
        // about 4,513, so it lies well within the ring's bounds. The XOR makes every result count.
        hit ^= MJShapeHitTest::HitTestAlternate(shape, MJPoint2D(3900, 100));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HitTestAlternateLines)->Unit(benchmark::kMicrosecond);

void BM_HitTestAlternateCubics(benchmark::State& state)
{
    const Shape shape = CubicShape();
    bool hit = false;
    for (auto _ : state)
    {
        hit ^= MJShapeHitTest::HitTestAlternate(shape, MJPoint2D(3900, 100));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HitTestAlternateCubics)->Unit(benchmark::kMicrosecond);

void BM_MinDistanceLines(benchmark::State& state)
{
    // The nearest outline is not straight outwards, about 612 away: the neighbouring trough's side
    // passes within about 116 of the probe.
    const Shape shape = LineShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(MJShapeHitTest::MinDistance(shape, MJPoint2D(3900, 100)));
}
BENCHMARK(BM_MinDistanceLines)->Unit(benchmark::kMicrosecond);

void BM_MinDistanceCubics(benchmark::State& state)
{
    // The probe matches the line version, so the two times can be compared.
    const Shape shape = CubicShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(MJShapeHitTest::MinDistance(shape, MJPoint2D(3900, 100)));
}
BENCHMARK(BM_MinDistanceCubics)->Unit(benchmark::kMicrosecond);
} // namespace
