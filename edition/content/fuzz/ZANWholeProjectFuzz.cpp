// libFuzzer target of the whole project: the input is a project file, loaded
// into a document whose registries hold the object, effect and action types
// of the three basic plug-ins, registered as the program registers them.
// What loads is drawn frame by frame, published, copied and pasted (scenes,
// definitions and instances) with the paste undone, saved and loaded again.
// Whatever the file holds, none of it fails in any way but a report, undoing
// a paste leaves the project as it was, and what was saved loads again
// without a report.
//
// Drawing and publishing take time in proportion to a project's frames and
// instances, which a file may hold by the thousand: a project beyond a few
// dozen frames or instances is only loaded, copied and saved.
//
// With ONDREL_WRITE_SEEDS=<folder> in the environment the target writes its
// seed projects into the folder (every type, a few effect types each) and
// ends; with ONDREL_DAMAGE_SWEEP=<folder> it runs the damage sweep over the
// seed projects there (ZANDamageSweep.h) and ends.

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJReport.h"
#include "edition/content/fuzz/ZANDamageSweep.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"
#include "text/MJATextStyle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" void ZANBasicObjectsEntryRegister();
extern "C" void ZANBasicEffectsEntryRegister();
extern "C" void ZANBasicActionsEntryRegister();

namespace
{
// What a project may hold for it to be drawn and published.
constexpr int DrawnFrames = 48;
constexpr int DrawnInstances = 40;
// Frames drawn of each scene.
constexpr int FramesDrawn = 4;

ZANEditorApp& App()
{
    static ZANEditorApp* app = []
    {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        ZANBasicObjectsEntryRegister();
        ZANBasicEffectsEntryRegister();
        ZANBasicActionsEntryRegister();
        return made;
    }();
    return *app;
}

// Frames and instances of a timeline and of every timeline within its
// definitions, counted once per definition.
void Measure(ZANFile& file, int& frames, int& instances)
{
    frames = 0;
    instances = 0;
    for (int i = 0; i < file.GetTotalScenes(); ++i)
    {
        ZANTimeline* timeline = file.GetScene(i)->GetTimeline();
        frames = std::max(frames, timeline->GetTotalFrames());
        instances += timeline->GetTotalObjectInstances();
    }
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        if (ZANTimeline* timeline = file.GetObjectA(i)->GetObjectTimeline())
        {
            frames = std::max(frames, timeline->GetTotalFrames());
            instances += timeline->GetTotalObjectInstances();
        }
}

void Draw(ZANFile& file)
{
    MJVEDrawBuffer buffer;
    if (!buffer.Create(96, 72, 32, nullptr))
        return;
    const MJDrawSize size(file.GetMovieProperties().GetMovieWidth(),
                          file.GetMovieProperties().GetMovieHeight());
    // The movie fills the picture, whatever its size.
    const int zoom = static_cast<int>(std::clamp<long long>(
        96 * 10000 / std::max<long long>(1, static_cast<long long>(size.cx) * 20), 1, 10000));
    for (int s = 0; s < file.GetTotalScenes(); ++s)
    {
        ZANTimeline* timeline = file.GetScene(s)->GetTimeline();
        const int frames = timeline->GetTotalFrames();
        for (int step = 0; step < FramesDrawn && step < frames; ++step)
        {
            ZANDrawInfo info(MJVEDisplayInfo{0, 0, zoom}, &buffer.GetDC());
            info.m_drawBuffer = &buffer;
            info.m_frame = step * frames / FramesDrawn;
            for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
            {
                MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
                if (MJAutoInterface2<ZANObject> object = instance->GetObjectA())
                    object->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance), info);
            }
        }
    }
}

int TotalInstances(ZANFile& file)
{
    int total = 0;
    for (int i = 0; i < file.GetTotalScenes(); ++i)
        total += file.GetScene(i)->GetTimeline()->GetTotalObjectInstances();
    return total;
}

// Copies what the kind names from the project, pastes it back under one
// command and undoes the paste: the project has its scenes, definitions,
// instances and frames again.
void PasteAndUndo(ZANFile& file, ZANOleDataSource::SelectionType kind)
{
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    const int scenes = file.GetTotalScenes();
    const int objects = file.GetTotalObjects();
    const int instances = TotalInstances(file);
    const int frames = timeline->GetTotalFrames();

    ZANOleDataSource source;
    source.SetSelectionType(kind, false);
    switch (kind)
    {
    case ZANOleDataSource::SelectionScenes:
        for (int i = 0; i < file.GetTotalScenes(); ++i)
            source.AddScene(file.GetScene(i));
        break;
    case ZANOleDataSource::SelectionObjects:
        for (int i = 0; i < file.GetTotalObjects(); ++i)
            source.AddObject(file.GetObjectA(i));
        break;
    default:
        for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
            source.AddInstance(timeline->GetObjectInstance(i));
        break;
    }
    source.SelectionComplete();

    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = undo.StartCommand(made);
    ZANPointerMap map;
    bool pasted = false;
    switch (kind)
    {
    case ZANOleDataSource::SelectionScenes:
        pasted = source.PasteScenes(&file, -1, command, true, map);
        break;
    case ZANOleDataSource::SelectionObjects:
        pasted = source.PasteObjects(&file, -1, command, true, map);
        break;
    default:
        pasted = source.PasteInstances(timeline, -1, command, true, MJGeometry::MJPoint2D(200, 200),
                                       map);
        break;
    }
    if (!pasted)
        std::abort();
    undo.CommitCommand(command);
    undo.UndoCommand();
    if (file.GetTotalScenes() != scenes || file.GetTotalObjects() != objects ||
        TotalInstances(file) != instances || timeline->GetTotalFrames() != frames)
        std::abort();
}

// ------------------------------------------------------------------ seeds

MJAutoInterface2<ZANObject> MakeShape()
{
    using Contour = ZANShapeItemPolyCurve::Contour;
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    auto* item = new ZANShapeItemPolyCurve;
    auto contour =
        std::make_unique<Contour>(Contour{{0, 0, 0}, {0, 1200, 0}, {0, 1200, 800}, {0, 0, 800}});
    item->InsertContour(0, contour, nullptr, 0);
    std::uint32_t colour = 0xFF3060E0u;
    ZANShapeFillStyle fill(true);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    item->SetFillStyle(fill, nullptr);
    MJAutoPtr2<ZANShapeItem> owned(item);
    shape->GetItemList()->InsertItem(owned, 0, nullptr);
    return shape;
}

MJAutoInterface2<ZANObject> MakeText()
{
    MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
    MJATextFormattedFlow& flow = object->GetTextFlow();
    flow.SetSelection(0, 0);
    flow.ReplaceSelection("Grid 12");
    flow.SetSelection(0, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    style->SetFontSize(240);
    flow.SetItemStyle(style);
    flow.SetSelection(0, 0);
    object->UpdateSize(nullptr);
    return object;
}

MJAutoInterface2<ZANObjectInstance> Place(ZANTimeline* timeline, MJAutoInterface2<ZANObject> object,
                                          MJAutoInterface2<ZANEffect> effect, int frame, int length)
{
    MJAutoInterface2<ZANPlacement> first(new ZANPlacement);
    first->SetFrameIndex(frame);
    first->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(400, 300));
    effect->InsertPlacement(first, 0, nullptr);
    effect->SetEffectLength(length, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    instance->InsertEffect(effect, 0, nullptr);
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
    return instance;
}

// Every action type on the frame's list.
void AddActions(ZANActionList& actions)
{
    auto& types = App().GetActionManager();
    for (std::size_t i = 0; i < types.size(); ++i)
        actions.InsertAction(types.CreateObject(i), actions.GetTotalActions(), nullptr);
}

// A project of two scenes with every object type as a definition, the shape
// in a sprite and in a button's state, every action type on frames of both
// scenes, of the sprite and of the button's state, and instances with the
// effect types [first, end) of the registry.
bool WriteSeed(const std::string& path, std::size_t first, std::size_t end)
{
    ZANFile file;
    auto& types = App().GetObjectManager();
    MJAutoInterface2<ZANObject> shape = MakeShape();
    MJAutoInterface2<ZANObject> text = MakeText();
    file.InsertObject(shape, 0, nullptr);
    file.InsertObject(text, 1, nullptr);
    std::vector<MJAutoInterface2<ZANObject>> others;
    auto& effects = App().GetEffectManager();
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        MJAutoInterface2<ZANObject> object = types.CreateObject(i);
        if (dynamic_cast<ZANShapeObject*>(object.Get()) ||
            dynamic_cast<ZANTextObject*>(object.Get()))
            continue;
        if (ZANTimeline* inner = object->GetObjectTimeline())
        {
            inner->ResizeFrames(4 - inner->GetTotalFrames(), nullptr);
            Place(inner, shape, effects.CreateObject(0), 0, 4);
            AddActions(inner->GetFrame(inner->GetTotalFrames() - 1)->GetActionList());
        }
        if (auto* button = dynamic_cast<ZANButtonObject*>(object.Get()))
            for (int state = 0; state < 2; ++state)
                Place(button->GetTimeline(state), shape, effects.CreateObject(0), 0, 1);
        file.InsertObject(object, file.GetTotalObjects(), nullptr);
        others.push_back(object);
    }
    ZANTimeline* main = file.GetScene(0)->GetTimeline();
    main->ResizeFrames(12 - main->GetTotalFrames(), nullptr);
    file.InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(&file)), 1, nullptr);
    ZANTimeline* second = file.GetScene(1)->GetTimeline();
    second->ResizeFrames(3 - second->GetTotalFrames(), nullptr);
    AddActions(main->GetFrame(0)->GetActionList());
    AddActions(second->GetFrame(2)->GetActionList());
    for (const auto& object : others)
        Place(second, object, effects.CreateObject(0), 0, 3);
    for (std::size_t i = first; i < end && i < effects.size(); ++i)
    {
        MJAutoInterface2<ZANEffect> effect = effects.CreateObject(i);
        for (const auto& object : {text, shape, others.front()})
            if (effect->CanApplyTo(object))
            {
                Place(main, object, effect, static_cast<int>(i % 3), 8);
                break;
            }
    }
    MJReportList report;
    return file.Save(path.c_str(), &report);
}

void WriteSeeds(const std::string& folder)
{
    const std::size_t total = App().GetEffectManager().size();
    constexpr std::size_t PerSeed = 6;
    bool good = true;
    for (std::size_t first = 0; first < total; first += PerSeed)
        good = WriteSeed(folder + "/every-type-" + std::to_string(first / PerSeed) + ".hlx", first,
                         first + PerSeed) &&
               good;
    std::exit(good ? 0 : 1);
}
} // namespace

// Once before the inputs: the host with the plug-ins' types, and the font
// library's caches that the first drawing and publishing fill (kept for the
// whole run, not leaks of an input).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App();
    if (const char* seeds = std::getenv("ONDREL_WRITE_SEEDS"))
        WriteSeeds(seeds);
    if (const char* sweep = std::getenv("ONDREL_DAMAGE_SWEEP"))
        std::exit(ZANRunDamageSweep(sweep));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("project.hlx", data, size);
    const std::string path = folder.Join("project.hlx");
    const std::string saved = folder.Join("saved.hlx");
    const std::string movie = folder.Join("movie.swf");
    // Messages go nowhere: nobody is there to answer them.
    MJDialogScript script;
    MJDialogService::SetScript(&script);

    ZANFile file;
    MJReportList report;
    if (!file.Load(path.c_str(), &report))
    {
        MJDialogService::SetScript(nullptr);
        return 0;
    }
    if (file.IsDirty() || file.GetUndoList().GetTotalCommands() != 0)
        std::abort();
    int frames = 0;
    int instances = 0;
    Measure(file, frames, instances);
    if (frames <= DrawnFrames && instances <= DrawnInstances)
    {
        Draw(file);
        MJReportList published;
        file.PublishPreview(movie.c_str(), nullptr, &published, ZANFile::PublishModePreview);
    }
    for (auto kind : {ZANOleDataSource::SelectionScenes, ZANOleDataSource::SelectionObjects,
                      ZANOleDataSource::SelectionInstances})
        PasteAndUndo(file, kind);
    // What was loaded saves, and loads again without a report.
    if (!file.Save(saved.c_str(), nullptr))
        std::abort();
    ZANFile again;
    MJReportList second;
    if (!again.Load(saved.c_str(), &second) || second.GetTotalItems() != 0)
        std::abort();
    MJDialogService::SetScript(nullptr);
    return 0;
}
