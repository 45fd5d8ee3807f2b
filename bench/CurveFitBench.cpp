// Fitting a free-hand stroke of 10,000 samples (a wobbly spiral with a few
// sharp turns) under the default settings, beside copying the same points in
// the same run.

#include "basic-objects/shape/MJCurveInterpolator.h"
#include "basic-objects/shape/ZANShapeInterpolationSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchRatio.h"

namespace
{
constexpr int kPoints = 10000;

std::vector<MJGeometry::MJPoint2D> Stroke()
{
    std::vector<MJGeometry::MJPoint2D> points;
    for (int i = 0; i < kPoints; ++i)
    {
        const double a = 8.0 * M_PI * i / kPoints;
        const double r = 200.0 + 0.5 * i + 15.0 * std::sin(40.0 * a);
        // Every 2500 samples the stroke jumps sideways: a sharp turn.
        const double kink = (i / 2500) * 300.0;
        points.emplace_back(r * std::cos(a) + kink, r * std::sin(a));
    }
    return points;
}

class Counter : public MJCurveInterpolator
{
public:
    void AddCubicSegment(const MJGeometry::MJCubicBezier2D&, bool) override { ++m_segments; }
    void AddLineSegment(const MJGeometry::MJPoint2D&, const MJGeometry::MJPoint2D&) override
    {
        ++m_segments;
    }
    int m_segments = 0;
};

void BM_FitStroke(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = Stroke();
    for (auto _ : state)
    {
        Counter counter;
        counter.SetParameters(ZANShapeInterpolationSettings());
        counter.Interpolate(points.data(), kPoints, {}, {});
        benchmark::DoNotOptimize(counter.m_segments);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FitStroke)->Unit(benchmark::kMicrosecond);

void BM_CopyStroke(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = Stroke();
    for (auto _ : state)
    {
        std::vector<MJGeometry::MJPoint2D> copy(points);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_CopyStroke)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Fitting estimates two tangents of up to 20 points at every sample and
    // fits each stretch a few times over; a copy touches each point once.
    return BenchRatio::Main(argc, argv, {{"BM_FitStroke", "BM_CopyStroke", 2000.0}});
}
