// One frame of a busy stage's selection: 500 selected instances, each with a
// border round its placed rectangle and eight resize handles, drawn into a
// 1920 x 1080 drawing buffer that is then blitted onto a window-sized
// surface. The aim is a frame well under 16 ms in a release build. Variants:
// solid borders with hollow square handles (the defaults), hatched bands with
// outlined squares, and dashed borders with solid circles; half the
// instances are turned and slanted.
//
// The stage's own paint of the same size: a scene of 1920 x 1080 pixels at
// 100 % on the stage view, 500 selected instances of a test object type on
// it and the grid shown, painted and blitted to the window as a repaint
// does; beside it, in the same run, a plain fill of the same buffer and its
// blit. Measured in a release build (RelWithDebInfo) on a shared machine
// under a load of 6 to 11 on 8 cores: the stage about 8 ms a frame, the
// plain fill and blit about 1.6 ms. The rest is the instances' fills and
// one-pixel outlines. The same stage is painted at 400 % as well, and one
// mouse-move step of dragging 100 of the instances with the real input route
// is measured beside the same fill and blit.

#include "editor-basic/views/ZANFrameView.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/MJVEBorderStyle.h"
#include "editor-core/base/MJVEHandleStyle.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/tests/ZANDrawTestTypes.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kInstances = 500;

struct Selected
{
    MJTransformedRect outline;
    MJVEHandleStyle::Location handles[8];
};

// Instances of 60 x 40 pixels on a 25 x 20 grid across the view; every
// other one turned by 20 degrees and slanted a little.
std::vector<Selected> MakeSelection()
{
    std::vector<Selected> selection;
    for (int i = 0; i < kInstances; ++i)
    {
        MJGeometry::MJTransformation2D t;
        if (i % 2)
        {
            t.SetRotateDegrees(20);
            t.AppendSkew(0.15, 0);
        }
        t.AppendTranslate(40 + (i % 25) * 75.0, 30 + (i / 25) * 52.0);
        Selected s;
        s.outline.SetTransformed(MJDrawRect(-30, -20, 30, 20), t);
        const MJDrawPoint* c = s.outline.GetPointsPtr();
        for (int k = 0; k < 4; ++k)
        {
            const MJDrawPoint& a = c[k];
            const MJDrawPoint& b = c[(k + 1) % 4];
            MJGeometry::MJPoint2D along(b.x - a.x, b.y - a.y);
            along.Normalise();
            const MJGeometry::MJPoint2D out(along.y, -along.x);
            s.handles[2 * k].point = a;
            s.handles[2 * k].offsetDirection = out;
            s.handles[2 * k].arrowDirection = along;
            s.handles[2 * k + 1].point = MJDrawPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
            s.handles[2 * k + 1].offsetDirection = out;
            s.handles[2 * k + 1].arrowDirection = along;
        }
        selection.push_back(s);
    }
    return selection;
}

void DrawFrame(benchmark::State& state, const MJVEBorderStyle& border,
               const MJVEHandleStyle& handle)
{
    const std::vector<Selected> selection = MakeSelection();
    MJVEDrawBuffer buffer;
    MJVEDrawBuffer window;
    if (!buffer.Create(kWidth, kHeight, 32, nullptr) ||
        !window.Create(kWidth, kHeight, 32, nullptr))
    {
        state.SkipWithError("cannot make the buffers");
        return;
    }
    const MJDrawRect view(0, 0, kWidth, kHeight);
    for (auto _ : state)
    {
        std::memset(buffer.GetBufferPtr(), 0, sizeof(std::uint32_t) * kWidth * kHeight);
        MJDC& dc = buffer.GetDC();
        for (const Selected& s : selection)
        {
            border.Draw(dc, s.outline);
            for (const MJVEHandleStyle::Location& location : s.handles)
                handle.Draw(dc, location, 2);
        }
        MJVEBlitter::BlitRGBA(window.GetBufferPtr(), kWidth, view, buffer.GetBufferPtr(), kWidth,
                              view, view, MJDrawPoint(0, 0));
        benchmark::DoNotOptimize(window.GetBufferPtr());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void BM_SolidBordersHollowSquares(benchmark::State& state)
{
    DrawFrame(state, MJVEBorderStyle(), MJVEHandleStyle());
}
BENCHMARK(BM_SolidBordersHollowSquares)->Unit(benchmark::kMillisecond);

void BM_HatchedBandsOutlinedSquares(benchmark::State& state)
{
    DrawFrame(
        state,
        MJVEBorderStyle(MJVEBorderStyle::HatchBDiagonal, 4, MJRGB(0, 0, 160), MJRGB(255, 255, 255)),
        MJVEHandleStyle(MJVEHandleStyle::Outline, 7, 1, 1, 0, MJRGB(255, 255, 255)));
}
BENCHMARK(BM_HatchedBandsOutlinedSquares)->Unit(benchmark::kMillisecond);

void BM_DashedBordersSolidCircles(benchmark::State& state)
{
    DrawFrame(state, MJVEBorderStyle(MJVEBorderStyle::Dash, 1, MJRGB(0, 0, 0), 0),
              MJVEHandleStyle(MJVEHandleStyle::Solid | MJVEHandleStyle::Circle, 8, 1, 0,
                              MJRGB(0, 0, 200), 0));
}
BENCHMARK(BM_DashedBordersSolidCircles)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// A scene's timeline of the benchmark's size.
class BenchTimeline : public ZANTimeline
{
public:
    explicit BenchTimeline(ZANFile* file) : m_file(file)
    {
        InsertFrames(1, 0, nullptr);
        GetFrameSelection().Select(0, 0);
    }
    ZANFile* GetFile() override { return m_file; }
    MJDrawSize GetMovieSize() override { return MJDrawSize(kWidth, kHeight); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(0, 0, kWidth, kHeight); }
    unsigned GetTimelineCapabilities() const override { return 7; }
    bool TestRemoved(bool) const override { return false; }

private:
    ZANFile* m_file;
};

// One stage, made once: the headless window system, the options, a file
// with one definition and the timeline with its 500 selected instances.
class Stage
{
public:
    // Kept to the end of the process: the window system's own statics may
    // be gone before a static stage would be destroyed.
    static Stage& Get()
    {
        static Stage* stage = new Stage;
        return *stage;
    }
    ZANFrameView& View() { return *m_view; }
    ZANTimeline& Timeline() { return *m_timeline; }
    // The first count instances selected, the rest not.
    void SelectFirst(int count)
    {
        auto& selection = m_timeline->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (int i = 0; i < count; ++i)
            selection.Select(m_timeline->GetObjectInstance(i).Get(), true, false);
    }

private:
    Stage()
    {
        MJWindowManager::Start();
        m_app.InitialiseHostServices();
        m_app.SetAppName("CanvasSelectionBench");
        MJVEGridSettings grid = ZANCoreOptions::Get()->GetGridSettings();
        grid.SetGridVisible(true);
        ZANCoreOptions::Get()->SetGridSettings(grid);
        m_object.Attach(new ZANDrawTestObject);
        m_object->m_rect = MJDrawRect(-600, -400, 600, 400); // 60 x 40 pixels
        m_file.InsertObject(MJAutoInterface2<ZANObject>(m_object), 0, nullptr);
        m_timeline = std::make_unique<BenchTimeline>(&m_file);
        for (int i = 0; i < kInstances; ++i)
        {
            MJAutoInterface2<ZANEffect> effect(new ZANDrawTestEffect);
            MJGeometry::MJSuperTransformation t =
                ZANTranslation((40 + (i % 25) * 75.0) * 20, (30 + (i / 25) * 52.0) * 20);
            ZANAddKey(effect, 0, t);
            effect->SetEffectLength(1, nullptr);
            MJAutoInterface2<ZANObjectInstance> instance =
                ZANPlaceInstance(*m_timeline, MJAutoInterface2<ZANObject>(m_object), effect, "Box");
            m_timeline->GetObjectInstanceSelection().Select(instance.Get(), true, false);
        }
        const int width = kWidth + MJGetSystemMetric(MJSysMetric::CxVScroll);
        const int height = kHeight + MJGetSystemMetric(MJSysMetric::CyHScroll);
        m_parent.CreateEx(0, ZANFrameView::GetControlClassName(), "Bench",
                          MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, width, height), nullptr);
        m_view.Attach(new ZANFrameView);
        m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), &m_parent, 1);
        m_view->Attach(m_timeline.get());
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    MJAutoInterface2<ZANDrawTestObject> m_object;
    std::unique_ptr<BenchTimeline> m_timeline;
    MJWnd m_parent;
    MJAutoInterface2<ZANFrameView> m_view;
};

// Background, objects, grid and the selection's handles, then the blit.
void BM_StagePaint(benchmark::State& state)
{
    ZANFrameView& view = Stage::Get().View();
    if (view.GetViewRect().Width() != kWidth || view.GetViewRect().Height() != kHeight)
    {
        state.SkipWithError("the stage is not of the benchmark's size");
        return;
    }
    for (auto _ : state)
    {
        view.InvalidateRect(nullptr, false);
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_StagePaint)->Unit(benchmark::kMillisecond);

// The same buffer filled with one colour and blitted to the same window.
void BM_StageFillAndBlit(benchmark::State& state)
{
    ZANFrameView& view = Stage::Get().View();
    view.InvalidateRect(nullptr, false);
    view.UpdateWindow();
    auto& buffer = const_cast<MJVEDrawBuffer&>(view.GetDrawBuffer());
    if (buffer.Width() != kWidth || buffer.Height() != kHeight)
    {
        state.SkipWithError("the stage has no buffer of the benchmark's size");
        return;
    }
    for (auto _ : state)
    {
        MJDC& dc = buffer.GetDC();
        dc.FillSolidRect(MJDrawRect(0, 0, kWidth, kHeight), MJRGB(255, 255, 255));
        MJClientDC window(view);
        window.BitBlt(0, 0, kWidth, kHeight, &dc, 0, 0, MJBltRop::SrcCopy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StageFillAndBlit)->Unit(benchmark::kMillisecond);

// The same stage's whole paint at 400 %, scrolled to its top left.
void BM_StagePaintAt400(benchmark::State& state)
{
    ZANFrameView& view = Stage::Get().View();
    view.SetZoom(40000);
    for (auto _ : state)
    {
        view.InvalidateRect(nullptr, false);
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
    view.SetZoom(10000);
}
BENCHMARK(BM_StagePaintAt400)->Unit(benchmark::kMillisecond);

// Dispatches what the input put in the queue, paints included.
void Pump()
{
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }
}

// One mouse-move step of dragging 100 selected instances by the first of
// them with the view's own tool, through the window layer's input route:
// the move, what the tool does with it and the repaint it asks for.
void BM_DragStepOf100Selected(benchmark::State& state)
{
    Stage& stage = Stage::Get();
    ZANFrameView& view = stage.View();
    stage.SelectFirst(100);
    view.InvalidateRect(nullptr, false);
    view.UpdateWindow();
    // The first instance's centre: (40, 30) pixels on the movie.
    const MJDrawPoint centre = view.GetDisplayInfo().ApplicationToView(MJDrawPoint(800, 600));
    const MJDrawPoint from = view.ClientToScreen(centre);
    MJInput::MouseMove(from);
    MJInput::MouseDown(MJMouseButton::Left, from);
    Pump();
    // Past the drag distance first, so that every step moves the selection.
    MJInput::MouseMove(MJDrawPoint(from.x + 10, from.y + 10));
    Pump();
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        MJInput::MouseMove(MJDrawPoint(from.x + 10 + step % 2 * 3, from.y + 10 + step % 2 * 2));
        Pump();
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
    // Let go where it started, so that the stage stays as it was.
    MJInput::MouseMove(from);
    Pump();
    MJInput::MouseUp(MJMouseButton::Left, from);
    Pump();
    stage.SelectFirst(kInstances);
}
BENCHMARK(BM_DragStepOf100Selected)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Each stage frame within 16 ms, against a fill and blit of about 1 ms.
    return BenchRatio::Main(argc, argv,
                            {{"BM_StagePaint", "BM_StageFillAndBlit", 16},
                             {"BM_StagePaintAt400", "BM_StageFillAndBlit", 16},
                             {"BM_DragStepOf100Selected", "BM_StageFillAndBlit", 16}});
}
