// Writing movies: 1,000 frames of 200 placements each, and one shape of
// 100,000 edges, in bytes written per second; beside zlib deflating the same
// number of bytes, as the compressor does after every publish.

#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFShape.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cmath>
#include <vector>

using namespace MJFlash;

namespace
{
constexpr int kFrames = 1000;
constexpr int kPlacements = 200;
constexpr int kEdges = 100000;

// Every frame moves and turns each of 200 instances of 10 shapes, as a
// tween-heavy publish does.
std::unique_ptr<MJSWFMovie> BuildMovie()
{
    auto movie = std::make_unique<MJSWFMovie>("", 800, 600, 25, MJSWFColour(0xFFFFFF, 255));
    movie->SetVersion(6);
    std::vector<MJAutoInterface2<MJSWFShape>> shapes;
    for (int i = 0; i < 10; ++i)
    {
        MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
        shape->SetSolidFill(0x102030u * static_cast<uint32_t>(i + 1), 200);
        shape->Ellipse(MJRect(-500, -300, 500, 300));
        shapes.push_back(shape);
    }
    MJSWFSequence* scene = movie->AddScene();
    for (int f = 0; f < kFrames; ++f)
    {
        MJSWFFrame* frame = scene->AddFrame();
        for (int p = 0; p < kPlacements; ++p)
        {
            MJSWFTransformation m;
            m.SetRotate(0.01 * f + p);
            MJSWFTransformation shift;
            shift.SetTranslate(20.0 * p + f, 15.0 * p - f);
            m.AppendTransform(shift);
            if (f == 0)
                frame->PlaceObject(shapes[p % 10].Get(), p + 1, m, -1, -1, nullptr, {});
            else
                frame->AddPlacement(4 | 8, nullptr, p + 1, m, -1, -1, nullptr, {});
        }
    }
    return movie;
}

void BM_WriteMovieOf1000FramesBy200Placements(benchmark::State& state)
{
    const auto movie = BuildMovie();
    std::vector<uint8_t> bytes;
    for (auto _ : state)
    {
        if (!movie->WriteMovie(bytes))
            state.SkipWithError("the movie could not be written");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["movie_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteMovieOf1000FramesBy200Placements)->Unit(benchmark::kMillisecond);

void BM_WriteShapeOf100000Edges(benchmark::State& state)
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
    shape->SetSolidFill(0x0000FF, 255);
    shape->SetSolidLine(20, 0, 255);
    shape->MoveTo(0, 0);
    for (int i = 0; i < kEdges; ++i)
    {
        const int x = static_cast<int>(10000 * std::cos(i * 0.001));
        const int y = static_cast<int>(10000 * std::sin(i * 0.0013));
        if (i % 2 == 0)
            shape->LineTo(x, y);
        else
            shape->CurveTo(x + 40, y - 40, x + 80, y);
    }
    size_t written = 0;
    for (auto _ : state)
    {
        shape->InitialiseForRewriting();
        MJSWFFile file(6);
        if (!file.Define(shape.Get()))
            state.SkipWithError("the shape could not be written");
        written = file.GetOutput().GetSize();
        benchmark::DoNotOptimize(file.GetOutput().GetBytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(written));
}
BENCHMARK(BM_WriteShapeOf100000Edges)->Unit(benchmark::kMillisecond);

// zlib alone on the movie's bytes, at the compressor's level.
void BM_DeflateTheMovieBytesWithZlib(benchmark::State& state)
{
    std::vector<uint8_t> movie;
    BuildMovie()->WriteMovie(movie);
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(movie.size())));
    for (auto _ : state)
    {
        uLongf size = static_cast<uLongf>(out.size());
        if (compress2(out.data(), &size, movie.data(), static_cast<uLong>(movie.size()),
                      Z_BEST_COMPRESSION) != Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(movie.size()));
}
BENCHMARK(BM_DeflateTheMovieBytesWithZlib)->Unit(benchmark::kMillisecond);

void BM_CompressTheMovie(benchmark::State& state)
{
    std::vector<uint8_t> movie;
    BuildMovie()->WriteMovie(movie);
    std::vector<uint8_t> compressed;
    MJSWFCompressor compressor;
    for (auto _ : state)
    {
        if (!compressor.Compress(movie, compressed))
            state.SkipWithError("the compressor failed");
        benchmark::DoNotOptimize(compressed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(movie.size()));
}
BENCHMARK(BM_CompressTheMovie)->Unit(benchmark::kMillisecond);
} // namespace
