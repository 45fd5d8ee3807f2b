// One step of the morph brush on a poly-curve of 500 cubic segments: the
// curve traced into samples 200 twips apart, the samples under a 500-twip
// brush moved, and the moved run fitted again; beside tracing alone, in the
// same run. Each iteration starts from a fresh copy of the curve.

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapePolyCurveTracer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchRatio.h"

namespace
{
constexpr int kSegments = 500;

// A closed wavy ring of cubic segments, about 1,000 twips each.
std::unique_ptr<ZANShapeItemPolyCurve> Ring()
{
    using Point = ZANShapeItemPolyCurve::Point;
    auto contour = std::make_unique<ZANShapeItemPolyCurve::Contour>();
    const double radius = kSegments * 1000.0 / (2.0 * M_PI);
    auto at = [&](double t)
    {
        const double a = 2.0 * M_PI * t / kSegments;
        const double r = radius + 300.0 * std::sin(7.0 * a);
        return MJGeometry::MJPoint2D(r * std::cos(a), r * std::sin(a));
    };
    for (int s = 0; s < kSegments; ++s)
        for (int k = 0; k < 3; ++k)
        {
            const MJGeometry::MJPoint2D p = at(s + k / 3.0);
            contour->push_back(Point{k == 0 ? 3 : 3 + k, p.x, p.y});
        }
    auto curve = std::make_unique<ZANShapeItemPolyCurve>();
    curve->InsertContour(0, contour, nullptr, 0);
    return curve;
}

std::unique_ptr<ZANShapeItemPolyCurve> Copy(const ZANShapeItemPolyCurve& curve)
{
    MJAutoPtr2<ZANShapeItem> copy;
    curve.CreateCopy(copy);
    return std::unique_ptr<ZANShapeItemPolyCurve>(
        dynamic_cast<ZANShapeItemPolyCurve*>(copy.Detach()));
}

// The drag brush: every sample within 500 twips of the first one moved
// 100 twips outwards, less towards the rim.
void BrushStep(ZANShapePolyCurveTracer& tracer)
{
    const MJGeometry::MJPoint2D centre = tracer.GetSample(0, tracer.GetTotalSamples(0) / 2);
    for (int i = 0; i < tracer.GetTotalSamples(0); ++i)
    {
        const MJGeometry::MJPoint2D s = tracer.GetSample(0, i);
        const double d = (s - centre).Length();
        if (d <= 500.0)
            tracer.SetSample(0, i, s + MJGeometry::MJPoint2D(0.0, 100.0 * (1.0 - d / 500.0)));
    }
}

void BM_TraceBrushRefit(benchmark::State& state)
{
    const std::unique_ptr<ZANShapeItemPolyCurve> ring = Ring();
    for (auto _ : state)
    {
        std::unique_ptr<ZANShapeItemPolyCurve> curve = Copy(*ring);
        ZANShapePolyCurveTracer tracer(curve.get());
        tracer.Trace();
        BrushStep(tracer);
        tracer.Rebuild(nullptr);
        benchmark::DoNotOptimize(curve->GetTotalPoints(0));
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_TraceBrushRefit)->Unit(benchmark::kMillisecond);

void BM_Trace(benchmark::State& state)
{
    const std::unique_ptr<ZANShapeItemPolyCurve> ring = Ring();
    for (auto _ : state)
    {
        std::unique_ptr<ZANShapeItemPolyCurve> curve = Copy(*ring);
        ZANShapePolyCurveTracer tracer(curve.get());
        tracer.Trace();
        benchmark::DoNotOptimize(tracer.GetTotalSamples(0));
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_Trace)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Only the run under the brush is fitted again; the rest of the curve is
    // walked once more to find it.
    return BenchRatio::Main(argc, argv, {{"BM_TraceBrushRefit", "BM_Trace", 3.0}});
}
