// One mouse-move step of a drag in the timeline's placement grid: 50
// selected effects on a timeline of 500 instances over 2000 frames, scrolled
// to the middle, in a 1280 x 720 window on the headless screen. A step
// unrolls the drag's command, applies the move again and repaints the view.
// Beside it, in the same run, the grid's repaint alone. The aim is a
// step well under 16 ms in a release build.

#include <benchmark/benchmark.h>

#include <memory>

#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kInstances = 500;
constexpr int kFrames = 2000;
constexpr int kSelected = 50;
constexpr int kStart = kFrames / 2 + 10; // each instance's tween begins here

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

// Dispatches until nothing waits, paints included.
void PumpAll()
{
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        if (msg.message == MJMsg::Quit)
            continue;
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }
}

struct Scene
{
    ZANFile file;
    ZANTimeline* timeline = nullptr;
    std::unique_ptr<PlainWnd> parent;
    std::unique_ptr<ZANTimelineView> view;

    Scene()
    {
        MJWindowClass windowClass;
        windowClass.name = "PlacementGridBench";
        MJWindowManager::RegisterClass(windowClass);
        timeline = file.GetScene(0)->GetTimeline();
        timeline->InsertFrames(kFrames - timeline->GetTotalFrames(), 0, nullptr);
        file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("Definition")), 0, nullptr);
        for (int i = 0; i < kInstances; ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(file.GetObjectA(0));
            instance->InsertEffect(ZANMakeTimingEffect(false, {0}, kStart), -1, nullptr);
            instance->InsertEffect(ZANMakeTimingEffect(true, {kStart, kStart + 4}, 8), -1, nullptr);
            timeline->InsertObjectInstance(instance, i, nullptr);
        }
        parent = std::make_unique<PlainWnd>();
        parent->CreateEx(0, "PlacementGridBench", "Timeline", MJWS::Popup | MJWS::Visible,
                         MJDrawRect(0, 0, kWidth, kHeight), nullptr);
        view = std::make_unique<ZANTimelineView>();
        view->CreateComponentWindow(MJDrawRect(0, 0, kWidth, kHeight), parent.get(), 1);
        view->AttachObserved(&file);
        view->Attach(timeline);
        view->SetFirstVisibleFrame(kFrames / 2);
        view->SetFirstVisibleRow(kInstances / 2);
        // The tweens of the 50 instances from the top visible row down.
        auto& selection = timeline->GetEffectSelection();
        selection.UnselectAll();
        const int top = kInstances - 1 - view->GetFirstVisibleRow();
        for (int i = 0; i < kSelected; ++i)
            selection.Select(timeline->GetObjectInstance(top - i)->GetEffect(1).Get(), true, false);
        PumpAll();
    }
    ~Scene()
    {
        view->Detach(timeline);
        view->DetachObserved();
        view.reset();
        parent.reset();
    }
    // The screen point in the middle of a frame's cell in the top visible row.
    MJDrawPoint At(int frame) const
    {
        const int w = view->GetFrameWidth();
        return view->GetPlacementGrid()->ClientToScreen(
            MJDrawPoint((frame - view->GetFirstVisibleFrame()) * w + w / 2, 10));
    }
};
} // namespace

// The drag is under way; each step moves the mouse one frame on or back.
static void BM_PlacementDragStep50of500(benchmark::State& state)
{
    Scene scene;
    MJInput::MouseMove(scene.At(kStart + 2));
    MJInput::MouseDown(MJMouseButton::Left, scene.At(kStart + 2));
    MJInput::MouseMove(scene.At(kStart + 6));
    PumpAll();
    if (scene.view->GetPlacementGrid()->GetDragCommand() == nullptr)
        state.SkipWithError("the press did not start a drag");
    int step = 0;
    for (auto _ : state)
    {
        MJInput::MouseMove(scene.At(kStart + 6 + (++step & 1)));
        PumpAll();
        scene.view->UpdateWindow();
    }
    MJInput::KeyPress(MJVK::Escape);
    MJInput::MouseUp(MJMouseButton::Left, scene.At(kStart + 6));
    PumpAll();
}
BENCHMARK(BM_PlacementDragStep50of500)->Unit(benchmark::kMillisecond);

static void BM_PlacementRepaintAlone(benchmark::State& state)
{
    Scene scene;
    ZANTimelineViewPlacementWnd* grid = scene.view->GetPlacementGrid();
    for (auto _ : state)
    {
        grid->Invalidate(false);
        grid->UpdateWindow();
    }
}
BENCHMARK(BM_PlacementRepaintAlone)->Unit(benchmark::kMillisecond);
