// Texture mapping as the morph previews use it: a 1024 x 1024 texture mapped
// onto two triangles that cover a 1920 x 1080 surface, beside a straight copy
// of the same number of pixels into the same surface in the same run.

#include "gfx/MJGfxSurfaceDib.h"
#include "gfx/MJTexMapData.h"
#include "gfx/MJTextureMapper.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BenchRatio.h"

namespace
{
constexpr int kTexture = 1024;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Picture
{
    Picture(int width, int height) : pixels(std::size_t(width) * height)
    {
        info.header.width = width;
        info.header.height = -height;
        info.header.bitCount = 32;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    }
    MJBitmapInfo info{};
    std::vector<uint32_t> pixels;
};

// The opaque case of the previews' span writer: one texel fetch per pixel.
void CopySpan(const uint8_t* bits, std::ptrdiff_t rowBytes, uint32_t* destination, int xFirst,
              int xLast, int32_t u, int32_t v, int32_t du, int32_t dv, std::intptr_t)
{
    for (int x = xFirst; x <= xLast; ++x)
    {
        *destination++ =
            *reinterpret_cast<const uint32_t*>(bits + (v >> 16) * rowBytes + (u >> 16) * 4);
        u += du;
        v += dv;
    }
}

void BM_MapTwoTriangles(benchmark::State& state)
{
    Picture texture(kTexture, kTexture);
    Picture screen(kWidth, kHeight);
    MJGfxSurfaceDib source(&texture.info, texture.pixels.data(), MJRect(0, 0, kTexture, kTexture),
                           false);
    MJGfxSurfaceDib destination(&screen.info, screen.pixels.data(), MJRect(0, 0, kWidth, kHeight),
                                false);
    MJTexMapData data(&source, &destination);
    const MJPoint from[2][3] = {{{0, 0}, {kTexture, 0}, {kTexture, kTexture}},
                                {{0, 0}, {kTexture, kTexture}, {0, kTexture}}};
    const MJPoint to[2][3] = {{{0, 0}, {kWidth, 0}, {kWidth, kHeight}},
                              {{0, 0}, {kWidth, kHeight}, {0, kHeight}}};
    for (auto _ : state)
    {
        for (int t = 0; t < 2; ++t)
        {
            for (int i = 0; i < 3; ++i)
            {
                data.GetSourcePoints()[i] = from[t][i];
                data.GetDestPoints()[i] = to[t][i];
            }
            data.DstChanged();
            MJTextureMapper::Map(data, CopySpan, 0, true);
        }
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MapTwoTriangles)->Unit(benchmark::kMillisecond);

void BM_CopyPixels(benchmark::State& state)
{
    Picture picture(kWidth, kHeight);
    Picture screen(kWidth, kHeight);
    for (auto _ : state)
    {
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&screen.pixels[std::size_t(y) * kWidth],
                        &picture.pixels[std::size_t(y) * kWidth], kWidth * 4);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CopyPixels)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // A texel fetch and two steps per pixel cannot keep up with a block copy
    // at memory speed (about 8 times its time in a release build); the aim
    // keeps a full-screen preview frame within a dozen copies' time.
    return BenchRatio::Main(argc, argv, {{"BM_MapTwoTriangles", "BM_CopyPixels", 12.0}});
}
