// Publishing 20 effected instances over 100, 1,000 and 10,000 frames: four
// tweens (Normal, Curve, Roll and a Text tween), four transitions (Fade,
// Reveal, Scroll, Shape), four mesh morphs (Wave, Lens, Rotate 3D, Twist) and
// eight text effects (Combination, Jiggle, Text transition, Rainbow, Wave,
// Marquee, Explode, Text tween). Each publish is measured beside the SWF
// library writing the movie the same walk built (the same definitions and
// placements, already held), so the ratio shows what the walk adds to the
// write; the growth from 100 to 1,000 and from 1,000 to 10,000 frames shows
// whether it stays linear (10 is linear), and each publish's time per frame
// is printed beside it. A second mix chains three Oscilloscope swarms on one
// square, the second and third beginning "From previous", published over the
// same lengths: its growth shows that each swarm fetches the one before once
// a publish, not once a frame. Beside them, the time of an effect dialog's
// 40-frame preview build (aim: a median of 2 ms at most). Times wander on a
// busy machine: bench/instruction-ratios.sh prints the same ratios by
// instructions, with the instructions per frame.

#include "basic-effects/effects/tests/ZANMixedEffects.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kSide = 2000; // twips: 100 pixels

// A square in two colours, drawn for the morphs' pictures.
class BenchSquare : public ZANObjectBase
{
public:
    const ZANObjectInfo& GetObjectFactory() const override
    {
        static const ZANObjectInfo info(MJOSGUID(), &Create, "Bench Square", 0, 0, -1);
        return info;
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap&) const override
    {
        return MJAutoInterface2<ZANObject>(new BenchSquare);
    }
    void ReadObject(ZANStructuredFile*) override {}
    void WriteObject(ZANStructuredFile*) override {}
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(0, 0, kSide, kSide); }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x0000FF, 255);
        shape->Rectangle(MJRect(0, 0, kSide, kSide));
        return shape;
    }

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        for (int half = 0; half < 2; ++half)
        {
            MJTransformedRect corners;
            corners.SetTransformed(MJDrawRect(0, half * kSide / 2, kSide, (half + 1) * kSide / 2),
                                   view);
            const MJBrush brush =
                dc.SelectBrush(MJBrush::Solid(half == 0 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255)));
            dc.Polygon(corners.GetPointsPtr(), 4);
            dc.SelectBrush(brush);
        }
        dc.SelectPen(pen);
    }

private:
    static ZANObject* Create() { return nullptr; }
};

struct Project
{
    explicit Project(int frames)
    {
        app.InitialiseHostServices();
        ZANFillWithMixedEffects(file, MJAutoInterface2<ZANObject>(new BenchSquare), frames);
    }

    ZANEditorApp app;
    ZANFile file;
};

std::string MoviePath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("EffectsPublishBench" + std::to_string(getpid()) + name))
        .string();
}

// The movie a publish of the project builds, walked as a publish walks it,
// without writing it.
void BuildMovie(ZANFile& file, MJSWFEditorMovie& movie)
{
    const ZANMovieProperties& properties = file.GetMovieProperties();
    movie.SetWidth(properties.GetMovieWidth());
    movie.SetHeight(properties.GetMovieHeight());
    movie.SetFrameRate(properties.GetFrameRate());
    movie.SetVersion(properties.GetSWFVersion());
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        file.GetObjectA(i)->BeginPublish();
    MJFlash::MJSWFSequence* sequence = movie.AddScene();
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    for (int f = 0; f < timeline->GetTotalFrames(); ++f)
        sequence->AddFrame()->SetSimpleMode();
    {
        ZANPublishContext context(movie, nullptr);
        timeline->Publish(context, sequence, nullptr);
    }
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        file.GetObjectA(i)->EndPublish();
}

// Three Oscilloscopes of 20 copies on one square, one after the other over
// the frames given; the second and third begin from the copies the one
// before ends with.
struct SwarmChain
{
    explicit SwarmChain(int frames)
    {
        app.InitialiseHostServices();
        MJAutoInterface2<ZANObject> square(new BenchSquare);
        file.InsertObject(square, 0, nullptr);
        ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
        timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        const int third = frames / 3;
        for (int i = 0; i < 3; ++i)
        {
            MJAutoInterface2<ZANMorvelinOscilliscopeEffect> scope(
                new ZANMorvelinOscilliscopeEffect);
            MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
            placement->SetFrameIndex(i * third);
            placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(4000, 4000));
            scope->InsertPlacement(placement, 0, nullptr);
            scope->SetEffectLength(i < 2 ? third : frames - 2 * third, nullptr);
            MJAutoPtr2<ZANMorvelinOscilliscopeEffectProperties> properties(
                new ZANMorvelinOscilliscopeEffectProperties);
            properties->m_numberOfCopies = 20;
            properties->m_flags = i == 0
                                      ? ZANMorvelinOscilliscopeEffectProperties::ms_begin_normal
                                      : ZANMorvelinOscilliscopeEffectProperties::ms_begin_previous;
            properties->m_startTime = 2000;
            properties->m_finishTime = 0;
            scope->SetProperties(properties, nullptr);
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(scope), i, nullptr);
        }
        timeline->InsertObjectInstance(instance, 0, nullptr);
        ZANMovieProperties movie = file.GetMovieProperties();
        movie.SetSWFVersion(6);
        file.SetMovieProperties(movie, nullptr);
    }

    ZANEditorApp app;
    ZANFile file;
};

template <typename Mix> void PublishMix(benchmark::State& state, const char* name)
{
    const int frames = static_cast<int>(state.range(0));
    Mix project(frames);
    const std::string path = MoviePath(name);
    project.file.GetPublishOptions().PublishPath = path.c_str();
    for (auto _ : state)
        if (!project.file.Publish(nullptr, nullptr))
            state.SkipWithError("publishing failed");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["checksum"] = BenchRatio::FileChecksum(path);
    // Seconds of the clock per frame published (u: microseconds).
    state.counters["s/frame"] = benchmark::Counter(static_cast<double>(frames),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

void BM_PublishEffects(benchmark::State& state)
{
    PublishMix<Project>(state, "published.swf");
}

void BM_PublishSwarmChain(benchmark::State& state)
{
    PublishMix<SwarmChain>(state, "chain.swf");
}

// The library writing the same movie to a file, as a publish writes it.
void BM_LibraryWriteEffects(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    const std::string path = MoviePath("written.swf");
    MJSWFEditorMovie movie;
    movie.SetFileName(path.c_str());
    BuildMovie(project.file, movie);
    for (auto _ : state)
        if (!movie.WriteMovieFile())
            state.SkipWithError(static_cast<const char*>(movie.GetErrorText()));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// An effect dialog's preview: a project of its own holding the object and an
// instance that plays the effect from frame 0, as the dialog's preview
// builder fills it, published as its worker publishes it (a preview, which
// waits for no disk). 40 frames of every registered effect type: the text
// effects on a text, the others on the square; a type that takes several
// placements goes from a key at the start to one at the end. Each build is
// timed on its own; the median of its processor time is held to the aim of
// 2 ms, printed beside it with the median on the clock.
constexpr double kPreviewAimMs = 2.0;

extern "C" void ZANRegister();

void BM_EffectPreviewBuild(benchmark::State& state, size_t type)
{
    constexpr int kFrames = 40;
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANRegister();
    const ZANEffectInfo* info = app.GetEffectManager()[type];
    const bool onText = std::string_view(info->GetName()).starts_with("Text/");
    ZANFile project;
    MJAutoInterface2<ZANObject> object =
        onText ? MJAutoInterface2<ZANObject>(
                     new ZANTextSourceTestObject("lorem ipsum dolor sit amet", 2000, 300))
               : MJAutoInterface2<ZANObject>(new BenchSquare);
    project.InsertObject(object, 0, nullptr);
    MJAutoInterface2<ZANEffect> effect(info->GetCreateFunction()());
    effect->InsertPlacement(ZANPublishPlacement(0, 500, 500), 0, nullptr);
    if (info->GetMultiplePlacements())
        effect->InsertPlacement(ZANPublishPlacement(kFrames - 1, 2000, 1300), 1, nullptr);
    effect->SetEffectLength(kFrames, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    project.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
    effect->SetupPreview(instance, false);

    const std::string path = MoviePath("preview.swf");
    // Each build's processor time (this process's, all threads) and time on
    // the clock; on a shared machine the processor time is the steadier.
    std::vector<double> cpu;
    std::vector<double> real;
    const auto processMs = []
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    for (auto _ : state)
    {
        const double cpuBegin = processMs();
        const auto begin = std::chrono::steady_clock::now();
        if (!project.PublishPreview(path.c_str(), nullptr, nullptr, ZANFile::PublishModePreview))
            state.SkipWithError("publishing the preview failed");
        real.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
        cpu.push_back(processMs() - cpuBegin);
    }
    const auto median = [](std::vector<double>& times)
    {
        if (times.empty())
            return 0.0;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    const double cpuMedian = median(cpu);
    state.counters["frames"] = project.GetScene(0)->GetTimeline()->GetTotalFrames();
    state.counters["cpu_median_ms"] = cpuMedian;
    state.counters["real_median_ms"] = median(real);
    state.counters["aim_ms"] = kPreviewAimMs;
    state.counters["checksum"] = BenchRatio::FileChecksum(path);
    state.SetLabel(cpuMedian <= kPreviewAimMs ? "met" : "NOT MET");
    std::filesystem::remove(path);
}

// One preview build benchmark for each effect type the plug-in registers,
// named after the type.
void RegisterPreviewBuilds()
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    const size_t first = app.GetEffectManager().size();
    ZANRegister();
    const auto& types = app.GetEffectManager();
    for (size_t type = 0; type < types.size(); ++type)
    {
        // The core's own types (hold, hide) place the object and nothing more.
        if (type < first)
            continue;
        const std::string name =
            "BM_EffectPreviewBuild/" + std::string(std::string_view(types[type]->GetName()));
        benchmark::RegisterBenchmark(name.c_str(), BM_EffectPreviewBuild, type)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

BENCHMARK(BM_PublishEffects)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PublishSwarmChain)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LibraryWriteEffects)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RegisterPreviewBuilds();
    // CPU time first: the writes wait on the disk, which a busy machine
    // makes waver; then the same on the clock.
    std::vector<BenchRatio::Ratio> ratios;
    for (const bool real : {false, true})
    {
        ratios.push_back(
            {"BM_PublishEffects/100/real_time", "BM_LibraryWriteEffects/100/real_time", 0, real});
        ratios.push_back({"BM_PublishEffects/1000/real_time",
                          "BM_LibraryWriteEffects/1000/real_time", 2.5, real});
        ratios.push_back({"BM_PublishEffects/10000/real_time",
                          "BM_LibraryWriteEffects/10000/real_time", 3.5, real});
    }
    // Growth with ten times the frames: 10 is linear.
    ratios.push_back(
        {"BM_PublishEffects/1000/real_time", "BM_PublishEffects/100/real_time", 12, false});
    ratios.push_back(
        {"BM_PublishEffects/10000/real_time", "BM_PublishEffects/1000/real_time", 12, false});
    ratios.push_back({"BM_LibraryWriteEffects/10000/real_time",
                      "BM_LibraryWriteEffects/1000/real_time", 0, false});
    ratios.push_back(
        {"BM_PublishSwarmChain/1000/real_time", "BM_PublishSwarmChain/100/real_time", 12, false});
    ratios.push_back(
        {"BM_PublishSwarmChain/10000/real_time", "BM_PublishSwarmChain/1000/real_time", 12, false});
    return BenchRatio::Main(argc, argv, ratios);
}
