// The stage's antialiased shape drawing: a closed outline of 2000 straight
// segments, filled and stroked, drawn into a 1920 x 1080 image, beside
// FreeType's own rendering of the same outline's fill into a plain 8-bit
// buffer in the same run.

#include "basic-objects/objects/MJDTypeShapeDrawBuffer.h"
#include "basic/MJImage2.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <vector>

#include "BenchRatio.h"

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 2000;

// A wavy ring across most of the picture.
std::vector<MJGeometry::MJPoint2D> Outline()
{
    std::vector<MJGeometry::MJPoint2D> points;
    for (int i = 0; i < kSegments; ++i)
    {
        const double a = 2.0 * M_PI * i / kSegments;
        const double r = 420.0 + 90.0 * std::sin(24.0 * a);
        points.emplace_back(960.0 + 1.7 * r * std::cos(a), 540.0 + r * std::sin(a));
    }
    return points;
}

void BM_DrawBufferFillAndStroke(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = Outline();
    MJImage2 image;
    image.Create(kWidth, kHeight, 32, nullptr);
    GetThreadEngine();
    for (auto _ : state)
    {
        MJDTypeShapeDrawBuffer buffer;
        buffer.SetTarget(&image);
        buffer.SetSolidFill(0xFF3080C0u);
        buffer.SetLineStyle(0xFF000000u, 3.0);
        buffer.MoveTo(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i)
            buffer.LineTo(points[i]);
        buffer.LineTo(points[0]);
        buffer.Render();
        benchmark::DoNotOptimize(image.GetPtrToBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_DrawBufferFillAndStroke)->Unit(benchmark::kMillisecond);

void BM_FreeTypeFill(benchmark::State& state)
{
    const std::vector<MJGeometry::MJPoint2D> points = Outline();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    std::vector<FT_Vector> vectors;
    for (const auto& p : points)
        vectors.push_back({static_cast<FT_Pos>(p.x * 64), static_cast<FT_Pos>(p.y * 64)});
    std::vector<char> tags(vectors.size(), FT_CURVE_TAG_ON);
    short end = static_cast<short>(vectors.size() - 1);
    FT_Outline outline{};
    outline.n_points = static_cast<short>(vectors.size());
    outline.n_contours = 1;
    outline.points = vectors.data();
    outline.tags = tags.data();
    outline.contours = &end;
    outline.flags = FT_OUTLINE_EVEN_ODD_FILL;
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight);
    FT_Bitmap bitmap{};
    bitmap.rows = kHeight;
    bitmap.width = kWidth;
    bitmap.pitch = kWidth;
    bitmap.buffer = pixels.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    for (auto _ : state)
    {
        FT_Outline_Get_Bitmap(library, &outline, &bitmap);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_FreeTypeFill)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The draw buffer fills the same outline and also strokes each of its
    // 2000 segments as a rounded bar of its own, composing colour instead of
    // writing coverage; the aim allows for that extra work.
    return BenchRatio::Main(argc, argv, {{"BM_DrawBufferFillAndStroke", "BM_FreeTypeFill", 8.0}});
}
