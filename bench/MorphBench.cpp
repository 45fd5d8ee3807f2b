// A morph of 50 triangles (the default fit on a square) over an object of
// 1000 by 1000 pixels: one stage frame previewed (the object drawn into its
// picture, then mapped onto the triangles) beside drawing the object itself,
// and a 100-frame publish of it beside publishing the object held for 100
// frames, each pair in the same run. Then the mesh effects on the same
// object: Rotate 3D with gradient triangles, Explode with its flat tint, Wave
// and Lens, each published for 100 frames and previewed for one frame beside
// the identity morph. Likewise a six-face cube and a
// start-to-end morph of a 10 by 10 mesh, each published for 100 frames beside
// the identity morph cut into as many triangles. And one step of dragging a
// point in the mesh editor at zoom 4 (the move and the repaint) beside a
// plain repaint of the editor.

#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphEditGrid.h"
#include "basic-effects/morph/MorphEditGridTriangulation.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphMeshCtrl.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/morph/tests/MorphTestEffects.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kSide = 20000; // twips: 1000 pixels
constexpr int kFrames = 100;

// Four coloured quarters, so that the picture is not one flat fill.
class BenchPicture : public ZANObjectBase
{
public:
    const ZANObjectInfo& GetObjectFactory() const override
    {
        static const ZANObjectInfo info(MJOSGUID(), &Create, "Bench Picture", 0, 0, -1);
        return info;
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap&) const override { return {}; }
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
        const MJColour colours[4] = {MJRGB(255, 0, 0), MJRGB(0, 160, 0), MJRGB(0, 0, 255),
                                     MJRGB(255, 200, 0)};
        for (int q = 0; q < 4; ++q)
        {
            const int x = (q % 2) * kSide / 2, y = (q / 2) * kSide / 2;
            MJTransformedRect corners;
            corners.SetTransformed(MJDrawRect(x, y, x + kSide / 2, y + kSide / 2), view);
            const MJBrush brush = dc.SelectBrush(MJBrush::Solid(colours[q]));
            dc.Polygon(corners.GetPointsPtr(), 4);
            dc.SelectBrush(brush);
        }
        dc.SelectPen(pen);
    }

private:
    static ZANObject* Create() { return nullptr; }
};

MJAutoInterface2<ZANPlacement> PlacementAt(int frame)
{
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(1000, 1000));
    return placement;
}

enum class Kind
{
    Held,
    Identity,
    Rotate3D,
    Explode,
    Wave,
    Lens,
    Cube,
    Morph
};

MJAutoInterface2<ZANEffect> MakeEffect(Kind kind)
{
    switch (kind)
    {
    case Kind::Rotate3D:
    {
        // Lit with gradient triangles over every triangle.
        MJAutoInterface2<MorphRotate3DEffect> effect(new MorphRotate3DEffect);
        MJAutoPtr2<MorphRotate3DEffectProperties> p(new MorphRotate3DEffectProperties);
        p->m_lighting.m_useLighting = true;
        effect->SetProperties(p, nullptr);
        return effect;
    }
    case Kind::Explode:
        return MJAutoInterface2<ZANEffect>(new MorphExplodeEffect);
    case Kind::Wave:
        return MJAutoInterface2<ZANEffect>(new MorphWaveEffect);
    case Kind::Lens:
        return MJAutoInterface2<ZANEffect>(new MorphLensEffect);
    default:
        return {};
    }
}

// The triangles a build of the effect makes.
int CountTriangles(MorphEffect& effect)
{
    effect.BuildTriangles(nullptr);
    const int count = effect.GetNumberOfTriangles();
    effect.FreeTriangles();
    return count;
}

// One instance of the picture under a morph or a hold of 100 frames; the
// identity morph cut into a row of the given number of triangles (its fit
// by default).
struct Project
{
    explicit Project(bool morphed) : Project(morphed ? Kind::Identity : Kind::Held) {}
    explicit Project(Kind kind, int triangles = 0)
    {
        const bool morphed = kind != Kind::Held;
        app.InitialiseHostServices();
        MJAutoInterface2<ZANObject> object(new BenchPicture);
        file.InsertObject(object, 0, nullptr);
        ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
        timeline->ResizeFrames(kFrames - timeline->GetTotalFrames(), nullptr);
        instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANEffect> effect;
        if (kind == Kind::Cube)
        {
            cube = MJAutoInterface2<MorphCubeEffect>(new MorphCubeEffect);
            effect = cube;
        }
        else if (kind == Kind::Morph)
        {
            morphMorph = MJAutoInterface2<MorphMorphEffect>(new MorphMorphEffect);
            MJAutoPtr2<MorphMorphEffectProperties> record(new MorphMorphEffectProperties);
            record->GetMesh().GetRoot()->Reset(10, 10);
            morphMorph->SetProperties(record, nullptr);
            effect = morphMorph;
        }
        else if (kind == Kind::Identity)
        {
            morph = MJAutoInterface2<MorphTestEffect>(new MorphTestEffect);
            if (triangles > 0)
            {
                morph->m_grid.m_intelligent = false;
                morph->m_grid.m_across = triangles / 2;
                morph->m_grid.m_down = 1;
            }
            effect = morph;
        }
        else if (morphed)
            effect = MakeEffect(kind);
        else
            effect = MJAutoInterface2<ZANEffect>(new ZANHoldEffect);
        effect->InsertPlacement(PlacementAt(0), 0, nullptr);
        effect->SetEffectLength(kFrames, nullptr);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, 0, nullptr);
        ZANMovieProperties properties = file.GetMovieProperties();
        properties.SetSWFVersion(6);
        file.SetMovieProperties(properties, nullptr);
    }

    ZANEditorApp app;
    ZANFile file;
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<MorphTestEffect> morph;
    MJAutoInterface2<MorphCubeEffect> cube;
    MJAutoInterface2<MorphMorphEffect> morphMorph;
};

// The triangles of the cube's or the Morph's build over the bench picture.
int TrianglesOf(Kind kind)
{
    Project project(kind);
    MorphEffect* effect = kind == Kind::Cube ? static_cast<MorphEffect*>(project.cube.Get())
                                             : project.morphMorph.Get();
    return CountTriangles(*effect);
}

void Draw(benchmark::State& state, Kind kind, int frame = 0)
{
    const bool morphed = kind != Kind::Held;
    Project project(kind);
    MJVEDrawBuffer buffer;
    buffer.Create(1100, 1100, 32, nullptr);
    const MJGeometry::MJTransformation2D at =
        project.instance->GetEffect(0)->GetPlacement(0)->GetTransformation2D();
    for (auto _ : state)
    {
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_mode = 3;
        info.m_frame = frame;
        if (!morphed)
        {
            info.m_frame = -1;
            info.m_transformation = &at;
        }
        project.instance->GetObjectA()->DrawInstance(
            MJAutoInterface2<const ZANObjectInstance>(project.instance), info);
        benchmark::DoNotOptimize(buffer.GetBufferPtr()[550 * 1100 + 550]);
    }
    if (project.morph)
    {
        project.morph->BuildTriangles(nullptr);
        state.counters["triangles"] = project.morph->GetNumberOfTriangles();
        project.morph->FreeTriangles();
    }
}

void Publish(benchmark::State& state, Kind kind, int triangles = 0)
{
    Project project(kind, triangles);
    if (triangles > 0)
        state.counters["triangles"] = triangles;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("MorphBench" + std::to_string(getpid()) + ".swf"))
                                 .string();
    project.file.GetPublishOptions().PublishPath = path.c_str();
    for (auto _ : state)
        if (!project.file.Publish(nullptr, nullptr))
            state.SkipWithError("publishing failed");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
} // namespace

static void BM_MorphPreviewFrame(benchmark::State& state)
{
    Draw(state, Kind::Identity);
}
BENCHMARK(BM_MorphPreviewFrame)->Unit(benchmark::kMillisecond);

static void BM_ObjectDraw(benchmark::State& state)
{
    Draw(state, Kind::Held);
}
BENCHMARK(BM_ObjectDraw)->Unit(benchmark::kMillisecond);

static void BM_MorphPublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Identity);
}
BENCHMARK(BM_MorphPublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_HeldObjectPublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Held);
}
BENCHMARK(BM_HeldObjectPublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mesh effects, a middle frame previewed and 100 frames published.
static void BM_MeshPreviewFrame(benchmark::State& state)
{
    Draw(state, static_cast<Kind>(state.range(0)), kFrames / 4);
}
BENCHMARK(BM_MeshPreviewFrame)
    ->Arg(static_cast<int>(Kind::Rotate3D))
    ->Arg(static_cast<int>(Kind::Explode))
    ->Arg(static_cast<int>(Kind::Wave))
    ->Arg(static_cast<int>(Kind::Lens))
    ->Unit(benchmark::kMillisecond);

static void BM_MeshPublish100Frames(benchmark::State& state)
{
    Publish(state, static_cast<Kind>(state.range(0)));
}
BENCHMARK(BM_MeshPublish100Frames)
    ->Arg(static_cast<int>(Kind::Rotate3D))
    ->Arg(static_cast<int>(Kind::Explode))
    ->Arg(static_cast<int>(Kind::Wave))
    ->Arg(static_cast<int>(Kind::Lens))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_CubePublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Cube, TrianglesOf(Kind::Cube));
}
BENCHMARK(BM_CubePublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CubeIdentityPublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Identity, TrianglesOf(Kind::Cube));
}
BENCHMARK(BM_CubeIdentityPublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MeshMorphPublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Morph, TrianglesOf(Kind::Morph));
}
BENCHMARK(BM_MeshMorphPublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MeshIdentityPublish100Frames(benchmark::State& state)
{
    Publish(state, Kind::Identity, TrianglesOf(Kind::Morph));
}
BENCHMARK(BM_MeshIdentityPublish100Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace
{
// A mesh editor at zoom 4 over the picture, a 10 by 10 mesh on it.
class MeshEditorStage
{
public:
    // Kept to the end of the program: its windows must not outlive the
    // window layer, which static destruction may take first.
    static MeshEditorStage& Get()
    {
        static MeshEditorStage* stage = new MeshEditorStage;
        return *stage;
    }
    MorphMeshCtrl& Editor() { return m_editor; }
    MorphEditGridTriangulation& Mesh() { return m_mesh; }

private:
    MeshEditorStage()
    {
        m_mesh.GetRoot()->Reset(10, 10);
        m_parent.CreateEx(0, MJControlBase::GetControlClassName(), "Bench",
                          MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 400, 400), nullptr);
        m_editor.Create(MJWS::Visible | MJWS::Border, MJDrawRect(0, 0, 300, 300), &m_parent, 100);
        m_editor.SetMesh(&m_mesh, 0, MJAutoInterface2<ZANObject>(new BenchPicture), nullptr);
        m_editor.ZoomIn(false);
        m_editor.ZoomIn(false);
    }

    MorphEditGridTriangulation m_mesh{1};
    MJWnd m_parent;
    MorphMeshCtrl m_editor;
};

void PumpMessages()
{
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }
}
} // namespace

// The picture stays; the mesh is drawn again over it.
static void BM_MeshEditorRepaint(benchmark::State& state)
{
    MorphMeshCtrl& editor = MeshEditorStage::Get().Editor();
    editor.RepaintNow();
    for (auto _ : state)
    {
        editor.RepaintNow();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeshEditorRepaint)->Unit(benchmark::kMillisecond);

// One move of a dragged point through the window layer's input route: the
// grid's rules for the move and the repaint.
static void BM_MeshEditorDragStep(benchmark::State& state)
{
    MeshEditorStage& stage = MeshEditorStage::Get();
    MorphMeshCtrl& editor = stage.Editor();
    editor.RepaintNow();
    // An interior point in view: column 1, row 1.
    const MJDrawPoint from =
        editor.ClientToScreen(editor.UnitToWindow(stage.Mesh().GetPoint(12, 0)));
    MJInput::MouseMove(from);
    MJInput::MouseDown(MJMouseButton::Left, from);
    PumpMessages();
    MJInput::MouseMove(MJDrawPoint(from.x + 6, from.y + 6));
    PumpMessages();
    if (!editor.IsDragging())
        state.SkipWithError("no point was dragged");
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        MJInput::MouseMove(MJDrawPoint(from.x + 6 + step % 2 * 3, from.y + 6 + step % 2 * 2));
        PumpMessages();
        benchmark::ClobberMemory();
    }
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(from.x + 6, from.y + 6));
    PumpMessages();
}
BENCHMARK(BM_MeshEditorDragStep)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchRatio::Main(
        argc, argv,
        {{"BM_MorphPreviewFrame", "BM_ObjectDraw", 4.0, false},
         {"BM_MorphPublish100Frames/real_time", "BM_HeldObjectPublish100Frames/real_time", 10.0,
          true},
         // Rotate 3D, Explode, Wave, Lens beside the identity morph.
         {"BM_MeshPreviewFrame/2", "BM_MorphPreviewFrame", 0, false},
         {"BM_MeshPreviewFrame/3", "BM_MorphPreviewFrame", 0, false},
         {"BM_MeshPreviewFrame/4", "BM_MorphPreviewFrame", 0, false},
         {"BM_MeshPreviewFrame/5", "BM_MorphPreviewFrame", 0, false},
         {"BM_MeshPublish100Frames/2/real_time", "BM_MorphPublish100Frames/real_time", 0, true},
         {"BM_MeshPublish100Frames/3/real_time", "BM_MorphPublish100Frames/real_time", 0, true},
         {"BM_MeshPublish100Frames/4/real_time", "BM_MorphPublish100Frames/real_time", 0, true},
         {"BM_MeshPublish100Frames/5/real_time", "BM_MorphPublish100Frames/real_time", 0, true},
         {"BM_CubePublish100Frames/real_time", "BM_CubeIdentityPublish100Frames/real_time", 0,
          true},
         {"BM_MeshMorphPublish100Frames/real_time", "BM_MeshIdentityPublish100Frames/real_time", 0,
          true},
         {"BM_MeshEditorDragStep", "BM_MeshEditorRepaint", 0, false}});
}
