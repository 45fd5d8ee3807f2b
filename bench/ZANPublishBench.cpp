// Publishing a project of 50 scenes of 100 frames, each with 50 instances
// that move every 10 frames (Hold effects), beside the SWF library writing the
// same movie (the same frames, placements and characters) built by hand, with
// the same project held in memory. The walk should add little to what the
// library's write costs. The same project published compressed, with the
// process held to 1, 2 and all of its cores, is measured beside the library's
// write too, and the compressor alone on the movie's bytes beside zlib
// deflating them at level 6 on one thread.

#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFTransformation.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kScenes = 50;
constexpr int kFrames = 100;
constexpr int kInstances = 50;
constexpr int kHoldLength = 10;

// The definitions: one square each, of a size of its own.
class BenchObject : public ZANObjectBase
{
public:
    explicit BenchObject(int size) : m_size(size) {}

    const ZANObjectInfo& GetObjectFactory() const override
    {
        static const ZANObjectInfo info(MJOSGUID(), &Create, "Bench Object", 0, 0, -1);
        return info;
    }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        return Square(m_size);
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadObject(ZANStructuredFile*) override {}
    void WriteObject(ZANStructuredFile*) override {}

    static MJAutoInterface2<MJFlash::MJSWFObject> Square(int size)
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x0000FF, 255);
        shape->Rectangle(MJRect(0, 0, size, size));
        return shape;
    }

private:
    static ZANObject* Create() { return nullptr; }
    int m_size;
};

// Where instance i stands in the k-th Hold of its scene, in twips.
int X(int instance, int hold)
{
    return instance * 100 + hold * 20;
}
int Y(int instance)
{
    return instance * 60;
}

std::string MoviePath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("ZANPublishBench" + std::to_string(getpid()) + name))
        .string();
}

struct Project
{
    Project()
    {
        app.InitialiseHostServices();
        for (int i = 0; i < kInstances; ++i)
        {
            MJAutoInterface2<ZANObject> object(new BenchObject(200 + i));
            file.InsertObject(object, i, nullptr);
        }
        for (int s = 0; s < kScenes; ++s)
        {
            if (s > 0)
                file.InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(&file)), s, nullptr);
            ZANTimeline* timeline = file.GetScene(s)->GetTimeline();
            timeline->ResizeFrames(kFrames - timeline->GetTotalFrames(), nullptr);
            for (int i = 0; i < kInstances; ++i)
            {
                MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
                instance->SetObject(file.GetObjectA(i));
                for (int h = 0; h < kFrames / kHoldLength; ++h)
                {
                    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
                    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
                    placement->SetFrameIndex(h * kHoldLength);
                    placement->GetTransformation().SetTranslation(
                        MJGeometry::MJPoint2D(X(i, h), Y(i)));
                    hold->InsertPlacement(placement, 0, nullptr);
                    hold->SetEffectLength(kHoldLength, nullptr);
                    instance->InsertEffect(hold, h, nullptr);
                }
                timeline->InsertObjectInstance(instance, i, nullptr);
            }
        }
        ZANMovieProperties properties = file.GetMovieProperties();
        properties.SetSWFVersion(6);
        properties.SetRepeatCount(0);
        file.SetMovieProperties(properties, nullptr);
    }

    ZANEditorApp app;
    ZANFile file;
};

// The same movie through the library alone: every frame first, then each
// scene's squares placed and moved, and the last ones removed as the next
// scene begins.
void WriteRawMovie(const std::string& path)
{
    MJFlash::MJSWFMovie movie(path.c_str(), 400, 300, 12, MJFlash::MJSWFColour(255, 255, 255, 255));
    movie.SetVersion(6);
    std::vector<MJAutoInterface2<MJFlash::MJSWFObject>> squares;
    for (int i = 0; i < kInstances; ++i)
        squares.push_back(BenchObject::Square(200 + i));
    std::vector<MJFlash::MJSWFSequence*> scenes;
    for (int s = 0; s < kScenes; ++s)
    {
        MJFlash::MJSWFSequence* scene = movie.AddScene();
        for (int f = 0; f < kFrames; ++f)
            scene->AddFrame();
        scenes.push_back(scene);
    }
    const MJFlash::MJSWFColourTransformation identity;
    for (int s = 0; s < kScenes; ++s)
    {
        for (int i = 0; i < kInstances; ++i)
        {
            for (int h = 0; h < kFrames / kHoldLength; ++h)
            {
                MJFlash::MJSWFTransformation matrix;
                matrix.SetTranslate(X(i, h), Y(i));
                const int flags =
                    (h == 0 ? MJFlash::MJSWFFrame::kPlaceNew : MJFlash::MJSWFFrame::kPlaceModify) |
                    MJFlash::MJSWFFrame::kPlaceMatrix;
                scenes[s]
                    ->GetFrame(h * kHoldLength)
                    ->AddPlacement(flags, squares[i].Get(), i + 1, matrix, -1, -1, nullptr,
                                   identity);
            }
            if (s + 1 < kScenes)
                scenes[s + 1]->GetFrame(0)->RemoveObject(i + 1);
        }
    }
    if (!movie.WriteMovieFile())
        std::fprintf(stderr, "raw write failed: %s\n",
                     static_cast<const char*>(movie.GetErrorText()));
}

} // namespace

static void BM_PublishProject(benchmark::State& state)
{
    Project project;
    const std::string path = MoviePath("published.swf");
    project.file.GetPublishOptions().PublishPath = path.c_str();
    for (auto _ : state)
    {
        if (!project.file.Publish(nullptr, nullptr))
            state.SkipWithError("publishing failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["checksum"] = BenchRatio::FileChecksum(path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_PublishProject)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RawLibraryWrite(benchmark::State& state)
{
    // The project is held as in the publishing run, so that both write with
    // the same memory in use.
    Project project;
    const std::string path = MoviePath("raw.swf");
    for (auto _ : state)
        WriteRawMovie(path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_RawLibraryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same written by the library and compressed by it, as a compressed
// publish does.
static void BM_RawLibraryWriteCompressed(benchmark::State& state)
{
    Project project;
    const std::string path = MoviePath("rawplain.swf");
    const std::string target = MoviePath("rawcompressed.swf");
    MJFlash::MJSWFCompressor compressor;
    for (auto _ : state)
    {
        WriteRawMovie(path);
        if (!compressor.Compress(path.c_str(), target.c_str()))
            state.SkipWithError("the compressor failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target));
    std::filesystem::remove(path);
    std::filesystem::remove(target);
}
BENCHMARK(BM_RawLibraryWriteCompressed)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace
{
// Holds the process to its first cores (all of them for 0) while it lives.
class CoreLimit
{
public:
    explicit CoreLimit(int cores)
    {
        m_ok = sched_getaffinity(0, sizeof m_saved, &m_saved) == 0;
        if (!m_ok || cores <= 0)
            return;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        int kept = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu)
            if (CPU_ISSET(cpu, &m_saved))
            {
                CPU_SET(cpu, &limited);
                ++kept;
            }
        m_ok = sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~CoreLimit() { sched_setaffinity(0, sizeof m_saved, &m_saved); }
    bool IsHeld() const { return m_ok; }

private:
    cpu_set_t m_saved;
    bool m_ok = false;
};

std::vector<uint8_t> ReadMovie(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}
} // namespace

// Publishing with the movie compressed; the argument is the number of cores
// the process may use (0: all it has).
static void BM_PublishCompressed(benchmark::State& state)
{
    Project project;
    const std::string path = MoviePath("compressed.swf");
    project.file.GetPublishOptions().PublishPath = path.c_str();
    project.file.GetPublishOptions().CompressMovie = true;
    const CoreLimit limit(static_cast<int>(state.range(0)));
    if (!limit.IsHeld())
        state.SkipWithError("the cores could not be set");
    for (auto _ : state)
    {
        if (!project.file.Publish(nullptr, nullptr))
            state.SkipWithError("publishing failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_PublishCompressed)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// zlib alone, on one thread, deflating the body of the same movie published
// uncompressed at level 6.
static void BM_DeflateTheMovieAtLevel6(benchmark::State& state)
{
    Project project;
    const std::string path = MoviePath("plain.swf");
    project.file.GetPublishOptions().PublishPath = path.c_str();
    if (!project.file.Publish(nullptr, nullptr))
        state.SkipWithError("publishing failed");
    const std::vector<uint8_t> movie = ReadMovie(path);
    std::filesystem::remove(path);
    if (movie.size() < 8)
    {
        state.SkipWithError("no movie");
        return;
    }
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(movie.size())));
    for (auto _ : state)
    {
        uLongf size = static_cast<uLongf>(out.size());
        if (compress2(out.data(), &size, movie.data() + 8, static_cast<uLong>(movie.size() - 8),
                      6) != Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(movie.size());
}
BENCHMARK(BM_DeflateTheMovieAtLevel6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The compression phase alone: the library's compressor on the same bytes, on
// the cores the process has.
static void BM_CompressThePublishedMovie(benchmark::State& state)
{
    Project project;
    const std::string path = MoviePath("tocompress.swf");
    project.file.GetPublishOptions().PublishPath = path.c_str();
    if (!project.file.Publish(nullptr, nullptr))
        state.SkipWithError("publishing failed");
    const std::vector<uint8_t> movie = ReadMovie(path);
    std::filesystem::remove(path);
    std::vector<uint8_t> compressed;
    MJFlash::MJSWFCompressor compressor;
    for (auto _ : state)
    {
        if (!compressor.Compress(movie, compressed))
            state.SkipWithError("the compressor failed");
        benchmark::DoNotOptimize(compressed.data());
    }
    state.counters["bytes"] = static_cast<double>(compressed.size());
}
BENCHMARK(BM_CompressThePublishedMovie)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchRatio::Main(
        argc, argv,
        {{"BM_PublishProject/real_time", "BM_RawLibraryWrite/real_time", 1.5, false},
         {"BM_PublishProject/real_time", "BM_RawLibraryWrite/real_time", 1.5, true},
         // A compressed publish against the library's write and compression
         // of the same movie; the compressor alone against zlib deflating the
         // same bytes at level 6.
         {"BM_PublishCompressed/1/real_time", "BM_RawLibraryWriteCompressed/real_time", 1.5, true},
         {"BM_PublishCompressed/2/real_time", "BM_RawLibraryWriteCompressed/real_time", 1.5, true},
         {"BM_PublishCompressed/0/real_time", "BM_RawLibraryWriteCompressed/real_time", 1.5, true},
         {"BM_CompressThePublishedMovie/real_time", "BM_DeflateTheMovieAtLevel6/real_time", 0.5,
          true}});
}
