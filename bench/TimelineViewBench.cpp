// One repaint of a busy timeline view: 500 instances over 2000 frames,
// scrolled to the middle of both, in a 1280 x 720 window on the headless
// screen; beside it, a plain fill of a window of the same size in the same
// run, the floor any repaint stands on. The aim is a repaint well under
// 16 ms in a release build. One scroll step of a timeline of 200 rows by
// 1,000 frames is measured beside the same fill; its aim is 8 ms.

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kInstances = 500;
constexpr int kFrames = 2000;

// A window that only fills itself.
class PlainWnd : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Paint)
        {
            MJPaintDC dc(*this);
            dc.FillSolidRect(GetClientRect(), MJRGB(192, 192, 192));
            return 0;
        }
        return MJWnd::WindowProc(msg);
    }
};

struct Scene
{
    ZANFile file;
    ZANTimeline* timeline = nullptr;
    std::unique_ptr<PlainWnd> parent;
    std::unique_ptr<ZANTimelineView> view;
    std::unique_ptr<PlainWnd> plain;

    explicit Scene(int instances = kInstances, int frames = kFrames)
    {
        MJWindowClass windowClass;
        windowClass.name = "TimelineViewBench";
        MJWindowManager::RegisterClass(windowClass);
        timeline = file.GetScene(0)->GetTimeline();
        timeline->InsertFrames(frames - timeline->GetTotalFrames(), 0, nullptr);
        file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("Definition")), 0, nullptr);
        for (int i = 0; i < instances; ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(file.GetObjectA(0));
            instance->SetInstanceName(
                i % 7 == 0 ? "A rather long instance name that is cut" : "Instance", nullptr);
            // A mask every 25 instances over the next three.
            if (i % 25 == 0)
                instance->SetClipDepth(3, nullptr);
            timeline->InsertObjectInstance(instance, i, nullptr);
        }
        parent = std::make_unique<PlainWnd>();
        parent->CreateEx(0, "TimelineViewBench", "Timeline", MJWS::Popup | MJWS::Visible,
                         MJDrawRect(0, 0, kWidth, kHeight), nullptr);
        view = std::make_unique<ZANTimelineView>();
        view->CreateComponentWindow(MJDrawRect(0, 0, kWidth, kHeight), parent.get(), 1);
        view->Attach(timeline);
        view->SetFirstVisibleFrame(frames / 2);
        view->SetFirstVisibleRow(instances / 2);
        plain = std::make_unique<PlainWnd>();
        plain->CreateEx(0, "TimelineViewBench", "Plain", MJWS::Popup | MJWS::Visible,
                        MJDrawRect(0, 0, kWidth, kHeight), nullptr);
    }
    ~Scene()
    {
        view->Detach(timeline);
        view.reset();
        parent.reset();
        plain.reset();
    }
};
} // namespace

// The view and its rows, ruler and sound row painted again, as after a
// scroll step.
static void BM_TimelineRepaintMiddle(benchmark::State& state)
{
    // Made and gone within the run: the window system's own statics go
    // before any of ours would.
    Scene scene;
    for (auto _ : state)
    {
        scene.view->UpdateScrollBars();
        scene.view->Invalidate(false);
        scene.view->UpdateWindow();
    }
}
BENCHMARK(BM_TimelineRepaintMiddle)->Unit(benchmark::kMillisecond);

// One step of scrolling a timeline of 200 rows and 1,000 frames, a row down
// or back up in turn, painted; the aim is 8 ms.
static void BM_TimelineScrollStep(benchmark::State& state)
{
    Scene scene(200, 1000);
    int row = 100;
    for (auto _ : state)
    {
        row = row == 100 ? 101 : 100;
        scene.view->SetFirstVisibleRow(row);
        scene.view->UpdateWindow();
    }
}
BENCHMARK(BM_TimelineScrollStep)->Unit(benchmark::kMillisecond);

static void BM_PlainFillSameWindow(benchmark::State& state)
{
    // Made and gone within the run: the window system's own statics go
    // before any of ours would.
    Scene scene;
    for (auto _ : state)
    {
        scene.plain->Invalidate(false);
        scene.plain->UpdateWindow();
    }
}
BENCHMARK(BM_PlainFillSameWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A repaint within 16 ms and a scroll step within 8 ms, over a fill of
    // about 0.16 ms.
    return BenchRatio::Main(argc, argv,
                            {{"BM_TimelineRepaintMiddle", "BM_PlainFillSameWindow", 100},
                             {"BM_TimelineScrollStep", "BM_PlainFillSameWindow", 50}});
}
