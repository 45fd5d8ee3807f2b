// Writing movies: 1,000 frames of 200 placements each, and one shape of
// 100,000 edges, in bytes written per second; beside zlib deflating the same
// bytes at level 6 and at the compressor's level, and the compressor itself
// on the cores the process may use (run it under taskset to choose them),
// alone and after the write; its output's size is printed beside zlib's at
// level 9. Prints the ratios at the end; --short for a quick run. --peak-memory instead writes a
// movie of 5,000 frames to a file and reports the resident memory of the model and the peak while
// writing.

#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFShape.h"

#include "BenchRatio.h"
#include "flash/tests/SWFTestPlacementMovie.h"
#include "tools/testing/OndrelTestFolder.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace MJFlash;

namespace
{
constexpr int kFrames = 1000;
constexpr int kPlacements = 200;
constexpr int kEdges = 100000;

// A tween-heavy publish's movie: 200 instances moved and turned every frame.
std::unique_ptr<MJSWFMovie> BuildMovie(int frames = kFrames)
{
    return SWFTest::PlacementMovie(frames, kPlacements);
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
BENCHMARK(BM_WriteMovieOf1000FramesBy200Placements)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// zlib alone on the movie's bytes, at a level.
void DeflateTheMovie(benchmark::State& state, int level)
{
    std::vector<uint8_t> movie;
    BuildMovie()->WriteMovie(movie);
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(movie.size())));
    for (auto _ : state)
    {
        uLongf size = static_cast<uLongf>(out.size());
        if (compress2(out.data(), &size, movie.data(), static_cast<uLong>(movie.size()), level) !=
            Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(movie.size()));
}

void BM_DeflateTheMovieAtLevel6(benchmark::State& state)
{
    DeflateTheMovie(state, 6);
}
BENCHMARK(BM_DeflateTheMovieAtLevel6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeflateTheMovieAtTheCompressorsLevel(benchmark::State& state)
{
    DeflateTheMovie(state, MJSWFCompressor::kLevel);
}
BENCHMARK(BM_DeflateTheMovieAtTheCompressorsLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library's compressor on the movie's bytes, on the cores the process
// may use.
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
    state.counters["compressed_bytes"] = static_cast<double>(compressed.size());
}
BENCHMARK(BM_CompressTheMovie)->Unit(benchmark::kMillisecond)->UseRealTime();

// The movie written and compressed, as a compressed publish ends.
void BM_WriteAndCompressTheMovie(benchmark::State& state)
{
    const auto movie = BuildMovie();
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> compressed;
    MJSWFCompressor compressor;
    for (auto _ : state)
    {
        if (!movie->WriteMovie(bytes) || !compressor.Compress(bytes, compressed))
            state.SkipWithError("the movie could not be written and compressed");
        benchmark::DoNotOptimize(compressed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["compressed_bytes"] = static_cast<double>(compressed.size());
}
BENCHMARK(BM_WriteAndCompressTheMovie)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib at level 9, as movies were compressed before, for the sizes beside it.
void BM_ZlibAtLevel9Size(benchmark::State& state)
{
    std::vector<uint8_t> movie;
    BuildMovie()->WriteMovie(movie);
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(movie.size())));
    uLongf size = 0;
    for (auto _ : state)
    {
        size = static_cast<uLongf>(out.size());
        if (compress2(out.data(), &size, movie.data() + 8, static_cast<uLong>(movie.size() - 8),
                      9) != Z_OK)
            state.SkipWithError("zlib failed");
    }
    state.counters["compressed_bytes"] = static_cast<double>(size + 8);
}
BENCHMARK(BM_ZlibAtLevel9Size)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory in kB from /proc/self/status ("VmRSS" or "VmHWM").
long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field) + 1));
    return -1;
}

int ReportPeakMemory()
{
    constexpr int kLongMovieFrames = 5000;
    const OndrelTestFolder folder("MJAFlashBench");
    if (!folder.IsCreated())
        return 1;
    const std::string path = folder.Join("movie.swf");
    const long before = StatusKilobytes("VmRSS:");
    auto movie = BuildMovie(kLongMovieFrames);
    movie->SetFileName(path.c_str());
    const long model = StatusKilobytes("VmRSS:") - before;
    // Starts the peak afresh, so that it counts from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long base = StatusKilobytes("VmRSS:");
    const bool ok = movie->WriteMovieFile();
    const long peak = StatusKilobytes("VmHWM:") - base;
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    const long output = static_cast<long>(written.tellg()) / 1024;
    std::printf("movie of %d frames %s: model %ld kB, output %ld kB, peak added while writing "
                "the file %ld kB (%.2f x the output)\n",
                kLongMovieFrames, ok ? "written" : "NOT written", model, output, peak,
                output > 0 ? static_cast<double>(peak) / static_cast<double>(output) : 0.0);
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--peak-memory") == 0)
            return ReportPeakMemory();
    return BenchRatio::Main(
        argc, argv,
        {{"BM_WriteMovieOf1000FramesBy200Placements/real_time",
          "BM_DeflateTheMovieAtLevel6/real_time", 0.25},
         {"BM_WriteMovieOf1000FramesBy200Placements/real_time",
          "BM_DeflateTheMovieAtTheCompressorsLevel/real_time", 0.25},
         {"BM_CompressTheMovie/real_time", "BM_DeflateTheMovieAtLevel6/real_time", 0.5, true},
         {"BM_WriteAndCompressTheMovie/real_time", "BM_DeflateTheMovieAtLevel6/real_time", 0.5,
          true}});
}
