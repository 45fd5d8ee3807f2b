// Mapping points through a 2D matrix: every shape point, image corner and
// placement the editor draws or publishes goes this way, a million at a time
// for a busy stage. The inverse mapping is measured beside the forward one;
// prints the ratio at the end, --short for a quick run.

#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr int kPointCount = 1000000;

std::vector<MJGeometry::MJPoint2D> MakePoints()
{
    std::vector<MJGeometry::MJPoint2D> points;
    points.reserve(kPointCount);
    for (int i = 0; i < kPointCount; ++i)
        points.emplace_back((i % 1000) * 20.0 - 10000.0, (i / 1000) * 20.0 - 10000.0);
    return points;
}

// Turned, slanted, scaled and moved: a typical placement.
MJGeometry::MJTransformation2D Placement()
{
    MJGeometry::MJTransformation2D m;
    m.SetRotate(0.35);
    m.AppendSkew(0.2, -0.1);
    m.AppendScale(1.25, 0.8);
    m.AppendTranslate(5500.0, 4000.0);
    return m;
}

void BM_TransformPoints(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = MakePoints();
    std::vector<MJGeometry::MJPoint2D> mapped(points.size());
    const MJGeometry::MJTransformation2D m = Placement();
    for (auto _ : state)
    {
        for (size_t i = 0; i < points.size(); ++i)
            mapped[i] = m.Transform(points[i]);
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints)->Unit(benchmark::kMillisecond);

void BM_TransformPointsInPlace(benchmark::State& state)
{
    std::vector<MJGeometry::MJPoint2D> points = MakePoints();
    const MJGeometry::MJTransformation2D m = Placement();
    const MJGeometry::MJTransformation2D back = m.Invert();
    for (auto _ : state)
    {
        // There and back, so that the points stay in range run after run.
        for (MJGeometry::MJPoint2D& p : points)
            m.TransformPoint(p);
        for (MJGeometry::MJPoint2D& p : points)
            back.TransformPoint(p);
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount * 2);
}
BENCHMARK(BM_TransformPointsInPlace)->Unit(benchmark::kMillisecond);

// The inverse mapping, through the inverse matrix kept by the transformation.
void BM_InverseTransformPoints(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = MakePoints();
    std::vector<MJGeometry::MJPoint2D> mapped(points.size());
    const MJGeometry::MJTransformation2D m = Placement();
    for (auto _ : state)
    {
        for (size_t i = 0; i < points.size(); ++i)
            mapped[i] = m.InverseTransform(points[i]);
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_InverseTransformPoints)->Unit(benchmark::kMillisecond);

// Whole arrays at once, forward and back: the kept inverse is looked up once
// for the array, so mapping back should cost what mapping forward does.
void BM_TransformPointArray(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = MakePoints();
    std::vector<MJGeometry::MJPoint2D> mapped(points.size());
    const MJGeometry::MJTransformation2D m = Placement();
    for (auto _ : state)
    {
        m.TransformPoints(points.data(), mapped.data(), points.size());
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPointArray)->Unit(benchmark::kMillisecond);

void BM_InverseTransformPointArray(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = MakePoints();
    std::vector<MJGeometry::MJPoint2D> mapped(points.size());
    const MJGeometry::MJTransformation2D m = Placement();
    for (auto _ : state)
    {
        if (!m.InverseTransformPoints(points.data(), mapped.data(), points.size()))
            state.SkipWithError("no inverse");
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_InverseTransformPointArray)->Unit(benchmark::kMillisecond);

// Building a placement's matrix step by step, as drawing and publishing do
// for every instance: each step works the inverse out again.
void BM_ComposePlacement(benchmark::State& state)
{
    for (auto _ : state)
    {
        MJGeometry::MJTransformation2D m = Placement();
        benchmark::DoNotOptimize(&m);
    }
}
BENCHMARK(BM_ComposePlacement)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchRatio::Main(argc, argv,
                            {{"BM_InverseTransformPoints", "BM_TransformPoints", 1.5},
                             {"BM_InverseTransformPointArray", "BM_TransformPointArray", 1.5},
                             {"BM_InverseTransformPointArray", "BM_TransformPoints", 1.5}});
}
