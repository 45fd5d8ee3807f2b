#include "edition/views/HLXFrameViewCommandHandler.h"

#include "basic-objects/objects/ZANEditTextTools.h"
#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "basic-objects/shape/ZANShapeCreateDropDown.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic/MJCommand.h"
#include "edition/views/HLXSelectionTool.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/IZANViews.h"
#include "editor-core/vector/ZANSelectionTool.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementSource.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIToolBar.h"

using Handler = HLXFrameViewCommandHandler;

const MJOSGUID Handler::ms_frame_source_GUID = {
    0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}};
const MJOSGUID Handler::ms_basic_source_GUID = {
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
const MJOSGUID Handler::ms_shape_source_GUID = {
    0xEABACAE1, 0xBAFE, 0x458B, {0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88}};
const MJOSGUID Handler::ms_text_source_GUID = {
    0x7327E6B3, 0xB7ED, 0x4CE6, {0x9C, 0x99, 0x2E, 0xCB, 0x59, 0xDF, 0x9E, 0x95}};
const MJOSGUID Handler::ms_ondrel_source_GUID = {
    0xACF3FD39, 0x0DAD, 0x40FD, {0x83, 0x69, 0xB8, 0x2A, 0x54, 0xB3, 0x5D, 0x73}};
const MJOSGUID Handler::ms_sprite_type_GUID = {
    0xA86A7577, 0xBFD7, 0x4872, {0xBC, 0x0F, 0x13, 0x4B, 0xDF, 0xEB, 0x41, 0x0E}};
const MJOSGUID Handler::ms_button_type_GUID = {
    0x4AEAC96E, 0x8B1A, 0x4F69, {0x9F, 0x79, 0x18, 0x46, 0x97, 0xDD, 0x9C, 0x65}};

namespace
{
constexpr auto kCommand = MJUIEventNotification::EventCommand;
constexpr auto kUpdate = MJUIEventNotification::EventUpdate;
constexpr auto kSelect = MJUIEventNotification::EventSelect;

// The rows' element ids of the other sources.
constexpr int FrameSelectionToolId = 50;
constexpr int BasicImageToolId = 100;
constexpr int BasicGraduatedFillToolId = 101;
constexpr int TextCreateTextId = 100;
constexpr int TextCreateEditTextId = 101;
constexpr int OndrelInsertSpriteId = 40;
constexpr int OndrelInsertButtonId = 41;

void Check(MJUIElement* element, bool checked)
{
    element->Enable(true);
    element->SetCheck(checked ? 1 : 0);
}
} // namespace

// The sources are spelt out rather than taken from their classes: the table
// is filled before any other library's constants are sure to be.
const Handler::MapEntry Handler::ms_event_map[] = {
    {{0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}},
     FrameSelectionToolId,
     kCommand,
     &Handler::OnSelectionToolCommand},
    {{0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}},
     FrameSelectionToolId,
     kUpdate,
     &Handler::OnSelectionToolUpdate},
#define HLX_SHAPE                                                                                  \
    {                                                                                              \
        0xEABACAE1, 0xBAFE, 0x458B,                                                                \
        {                                                                                          \
            0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88                                         \
        }                                                                                          \
    }
#define HLX_TEXT                                                                                   \
    {                                                                                              \
        0x7327E6B3, 0xB7ED, 0x4CE6,                                                                \
        {                                                                                          \
            0x9C, 0x99, 0x2E, 0xCB, 0x59, 0xDF, 0x9E, 0x95                                         \
        }                                                                                          \
    }
#define HLX_BASIC                                                                                  \
    {                                                                                              \
        0x1B87964E, 0xF747, 0x4AB7,                                                                \
        {                                                                                          \
            0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E                                         \
        }                                                                                          \
    }
#define HLX_ONDREL                                                                                 \
    {                                                                                              \
        0xACF3FD39, 0x0DAD, 0x40FD,                                                                \
        {                                                                                          \
            0x83, 0x69, 0xB8, 0x2A, 0x54, 0xB3, 0x5D, 0x73                                         \
        }                                                                                          \
    }
    {HLX_SHAPE, RectangleToolId, kCommand, &Handler::OnShapeCreateToolCommand},
    {HLX_SHAPE, RectangleToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {HLX_SHAPE, CircleToolId, kCommand, &Handler::OnShapeCreateToolCommand},
    {HLX_SHAPE, CircleToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {HLX_SHAPE, PresetToolId, kCommand, &Handler::OnShapePresetToolCommand},
    {HLX_SHAPE, PresetToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {HLX_SHAPE, PresetShapeDropDownId, kSelect, &Handler::OnShapePresetDropDownSelect},
    {HLX_SHAPE, CreateDropDownId, kCommand, &Handler::OnShapeCreateDropDownCommand},
    {HLX_SHAPE, CreateDropDownId, kUpdate, &Handler::OnShapeCreateDropDownUpdate},
    {HLX_SHAPE, CreateDropDown2Id, kCommand, &Handler::OnShapeCreateDropDownCommand},
    {HLX_SHAPE, CreateDropDown2Id, kUpdate, &Handler::OnShapeCreateDropDownUpdate},
    {HLX_SHAPE, PenDropDownId, kCommand, &Handler::OnShapePenDropDownCommand},
    {HLX_SHAPE, PenDropDownId, kUpdate, &Handler::OnShapePenDropDownUpdate},
    {HLX_TEXT, TextCreateTextId, kCommand, &Handler::OnCreateTextCommand},
    {HLX_TEXT, TextCreateTextId, kUpdate, &Handler::OnCreateTextUpdate},
    {HLX_TEXT, TextCreateEditTextId, kCommand, &Handler::OnCreateEditTextCommand},
    {HLX_TEXT, TextCreateEditTextId, kUpdate, &Handler::OnCreateEditTextUpdate},
    {HLX_BASIC, BasicImageToolId, kCommand, &Handler::OnImageToolCommand},
    {HLX_BASIC, BasicImageToolId, kUpdate, &Handler::OnImageToolUpdate},
    {HLX_BASIC, BasicGraduatedFillToolId, kCommand, &Handler::OnGraduatedFillToolCommand},
    {HLX_BASIC, BasicGraduatedFillToolId, kUpdate, &Handler::OnGraduatedFillToolUpdate},
    {HLX_SHAPE, PolylineToolId, kCommand, &Handler::OnPolylineToolCommand},
    {HLX_SHAPE, PolylineToolId, kUpdate, &Handler::OnPolylineToolUpdate},
    {HLX_SHAPE, FreeHandToolId, kCommand, &Handler::OnFreeHandToolCommand},
    {HLX_SHAPE, FreeHandToolId, kUpdate, &Handler::OnFreeHandToolUpdate},
    {HLX_SHAPE, ImportVectorFileId, kCommand, &Handler::OnImportVectorFileCommand},
    {HLX_SHAPE, ImportVectorFileId, kUpdate, &Handler::OnImportVectorFileUpdate},
    {HLX_ONDREL, OndrelInsertSpriteId, kCommand, &Handler::OnInsertSpriteCommand},
    {HLX_ONDREL, OndrelInsertSpriteId, kUpdate, &Handler::OnCommandEnable},
    {HLX_ONDREL, OndrelInsertButtonId, kCommand, &Handler::OnInsertButtonCommand},
    {HLX_ONDREL, OndrelInsertButtonId, kUpdate, &Handler::OnCommandEnable},
#undef HLX_SHAPE
#undef HLX_TEXT
#undef HLX_BASIC
#undef HLX_ONDREL
};
const int Handler::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

HLXFrameViewCommandHandler::HLXFrameViewCommandHandler(IZANFrameView* frameView)
    : m_frameView(frameView)
{
}

bool HLXFrameViewCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    if (m_frameView == nullptr)
        return false;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

template <class Tool> Tool* HLXFrameViewCommandHandler::CurrentTool() const
{
    return dynamic_cast<Tool*>(m_frameView->GetViewTool());
}

void HLXFrameViewCommandHandler::Install(MJVETool* tool)
{
    MJAutoPtr2<MJVETool> owned(tool);
    m_frameView->SetViewTool(owned);
}

ZANShapeCreatorTool* HLXFrameViewCommandHandler::MakeShapeCreatorCurrent()
{
    if (auto* creator = CurrentTool<ZANShapeCreatorTool>())
        return creator;
    auto* creator = new ZANShapeCreatorTool(m_frameView->GetTimeline(), m_frameView);
    Install(creator);
    return creator;
}

void HLXFrameViewCommandHandler::InstallPolyline()
{
    if (CurrentTool<ZANShapeToolPolyLine>() == nullptr)
        Install(new ZANShapeToolPolyLine(m_frameView->GetTimeline(), m_frameView));
}

void HLXFrameViewCommandHandler::InstallFreeHand()
{
    if (CurrentTool<ZANShapeToolPen>() == nullptr)
        Install(new ZANShapeToolPen(m_frameView->GetTimeline(), m_frameView));
}

void HLXFrameViewCommandHandler::OnSelectionToolCommand(MJUIElement*)
{
    if (CurrentTool<ZANSelectionTool>() == nullptr)
        Install(new HLXSelectionTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnSelectionToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANSelectionTool>() != nullptr);
}

void HLXFrameViewCommandHandler::OnShapeCreateToolCommand(MJUIElement* element)
{
    ZANShapeCreatorTool* creator = MakeShapeCreatorCurrent();
    if (element == nullptr)
        return;
    if (element->GetId() == RectangleToolId)
        creator->SetShapeRect();
    else if (element->GetId() == CircleToolId)
        creator->SetShapeCircle();
}

void HLXFrameViewCommandHandler::OnShapeCreateToolUpdate(MJUIElement* element)
{
    const int type = element->GetId() == RectangleToolId ? ZANShapeCreatorTool::ShapeToolRectangle
                     : element->GetId() == CircleToolId  ? ZANShapeCreatorTool::ShapeToolCircle
                                                         : ZANShapeCreatorTool::ShapeToolPreset;
    const ZANShapeCreatorTool* creator = CurrentTool<ZANShapeCreatorTool>();
    Check(element, creator != nullptr && creator->GetShapeToolType() == type);
}

void HLXFrameViewCommandHandler::OnShapePresetToolCommand(MJUIElement* element)
{
    // The preset-shape menu pops up at the top right of the clicked button;
    // anything missing ends the command quietly.
    MJUIManager* manager = MJUIManager::GetManager();
    const MJUIElementSource* source =
        manager != nullptr ? manager->GetElementSource(ms_shape_source_GUID) : nullptr;
    if (source == nullptr || element == nullptr)
        return;
    MJAutoPtr2<MJUIElement> created;
    source->CreateElement(PresetShapeMenuId, created);
    auto* menu = dynamic_cast<MJUIElementMenu*>(created.Get());
    auto* bar = dynamic_cast<MJUIToolBar*>(element->GetContainer());
    if (menu == nullptr || bar == nullptr)
        return;
    const int index = bar->FindElement(element);
    if (index < 0)
        return;
    const MJDrawRect button = bar->GetElementRect(index);
    menu->TrackPopupMenu(bar->ClientToScreen(MJDrawPoint(button.right, button.top)), false);
}

void HLXFrameViewCommandHandler::OnShapePresetDropDownSelect(MJUIElement*)
{
    // The preset-shape drop-down of the toolbars is not made in this
    // program: its selection has no shape to give.
}

void HLXFrameViewCommandHandler::OnShapeCreateDropDownCommand(MJUIElement* element)
{
    ZANShapeCreatorTool* creator = MakeShapeCreatorCurrent();
    const auto* dropDown = dynamic_cast<const ZANShapeCreateDropDown*>(element);
    if (dropDown == nullptr)
        return;
    switch (dropDown->GetKind())
    {
    case ZANShapeCreateDropDown::KindRectangle:
        creator->SetShapeRect();
        break;
    case ZANShapeCreateDropDown::KindCircle:
        creator->SetShapeCircle();
        break;
    default:
        creator->SetPresetShape(dropDown->GetShape());
        break;
    }
}

void HLXFrameViewCommandHandler::OnShapeCreateDropDownUpdate(MJUIElement* element)
{
    const ZANShapeCreatorTool* creator = CurrentTool<ZANShapeCreatorTool>();
    const auto* dropDown = dynamic_cast<const ZANShapeCreateDropDown*>(element);
    Check(element, creator != nullptr && dropDown != nullptr &&
                       dropDown->GetKind() == creator->GetShapeToolType());
}

void HLXFrameViewCommandHandler::OnShapePenDropDownCommand(MJUIElement* element)
{
    const auto* menu = dynamic_cast<const MJUIElementDropDownCommandMenu*>(element);
    const MJUIElementCommand* chosen = menu != nullptr ? menu->GetSelectedCommand() : nullptr;
    if (chosen == nullptr)
        return;
    if (chosen->GetId() == PolylineToolId)
        InstallPolyline();
    else if (chosen->GetId() == FreeHandToolId)
        InstallFreeHand();
}

void HLXFrameViewCommandHandler::OnShapePenDropDownUpdate(MJUIElement* element)
{
    int current = 0;
    if (CurrentTool<ZANShapeToolPolyLine>() != nullptr)
        current = PolylineToolId;
    else if (CurrentTool<ZANShapeToolPen>() != nullptr)
        current = FreeHandToolId;
    // With neither tool current the drop-down keeps the command it shows.
    Check(element, current != 0);
    auto* menu = dynamic_cast<MJUIElementDropDownCommandMenu*>(element);
    if (current != 0 && menu != nullptr)
        menu->SetSelectedCommand(ms_shape_source_GUID, current);
}

void HLXFrameViewCommandHandler::OnCreateTextCommand(MJUIElement*)
{
    if (CurrentTool<ZANTextCreatorTool>() == nullptr)
        Install(new ZANTextCreatorTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnCreateTextUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANTextCreatorTool>() != nullptr);
}

void HLXFrameViewCommandHandler::OnCreateEditTextCommand(MJUIElement*)
{
    if (CurrentTool<ZANEditTextCreatorTool>() == nullptr)
        Install(new ZANEditTextCreatorTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnCreateEditTextUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANEditTextCreatorTool>() != nullptr);
}

void HLXFrameViewCommandHandler::OnImageToolCommand(MJUIElement*)
{
    if (CurrentTool<ZANImageCreatorTool>() == nullptr)
        Install(new ZANImageCreatorTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnImageToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANImageCreatorTool>() != nullptr);
}

void HLXFrameViewCommandHandler::OnGraduatedFillToolCommand(MJUIElement*)
{
    if (CurrentTool<ZANGraduatedFillCreatorTool>() == nullptr)
        Install(new ZANGraduatedFillCreatorTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnGraduatedFillToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANGraduatedFillCreatorTool>() != nullptr);
}

void HLXFrameViewCommandHandler::OnPolylineToolCommand(MJUIElement*)
{
    InstallPolyline();
}

void HLXFrameViewCommandHandler::OnPolylineToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANShapeToolPolyLine>() != nullptr);
}

void HLXFrameViewCommandHandler::OnFreeHandToolCommand(MJUIElement*)
{
    InstallFreeHand();
}

void HLXFrameViewCommandHandler::OnFreeHandToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANShapeToolPen>() != nullptr);
}

void HLXFrameViewCommandHandler::OnImportVectorFileCommand(MJUIElement*)
{
    // This program has no reader of vector files yet: the command is never
    // offered, and does nothing should it come.
}

void HLXFrameViewCommandHandler::OnImportVectorFileUpdate(MJUIElement* element)
{
    // Shown disabled rather than as a command that does nothing.
    element->Enable(false);
}

void HLXFrameViewCommandHandler::OnInsertSpriteCommand(MJUIElement*)
{
    InsertObject(ms_sprite_type_GUID, "Insert sprite");
}

void HLXFrameViewCommandHandler::OnInsertButtonCommand(MJUIElement*)
{
    InsertObject(ms_button_type_GUID, "Insert button");
}

void HLXFrameViewCommandHandler::OnCommandEnable(MJUIElement* element)
{
    element->Enable(true);
}

void HLXFrameViewCommandHandler::InsertObject(const MJOSGUID& type, const char* undoText)
{
    ZANEditorApp* app = ZANGetEditorApp();
    ZANTimeline* timeline = m_frameView != nullptr ? m_frameView->GetTimeline() : nullptr;
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    if (app == nullptr || file == nullptr)
        return;
    auto& types = app->GetObjectManager();
    const int index = types.FindGUID(type);
    if (index < 0)
        return;
    const ZANObjectInfo* info = types[static_cast<std::size_t>(index)];
    ZANObject* made = info->GetCreateFunction() ? info->GetCreateFunction()() : nullptr;
    if (made == nullptr)
        return;
    MJAutoInterface2<ZANObject> object;
    object.Attach(made);

    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(undoText);
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Not in the file yet: named without a command.
    object->SetObjectName(file->GetNewInstanceName(info->GetName(), timeline, {}, false), nullptr);
    file->InsertObject(object, 0, command);

    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(object);
    instance->SetInstanceName(object->GetObjectName(), nullptr);
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement());
    placement->SetFrameIndex(0);
    placement->SetType(ZANPlacement::TypeShow);
    // The centre of the movie, in twips; the matrix follows the translation.
    const MJDrawSize movie = timeline->GetMovieSize();
    placement->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(movie.cx * 20 / 2, movie.cy * 20 / 2));
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), command);
    undo.CommitCommand(command);

    ZANBasicView* document = nullptr;
    for (MJWnd* window = m_frameView->GetWindow(); window != nullptr && document == nullptr;
         window = window->GetParent())
        document = dynamic_cast<ZANBasicView*>(window);
    if (document == nullptr)
        return;
    file->GetObjectSelection().SetSelection(object.Get(), false, true);
    document->ShowObjectDefinitions();
}
