/*
 * Turns toolbar and menu notifications into changes of the stage's current tool, or into new
 * content on its timeline. ProcessEventMap looks the notification up in a static table and runs
 * the matching method. Tool commands compare the frame view's current tool by class and install a
 * new one only when it differs, while update methods only read that tool to set the element's
 * state. The handler keeps nothing but the frame view pointer, so the current tool itself is the
 * state shared between one notification and the next. Insert commands build a definition and an
 * instance, then add both to the project within one undo command.
 */
#include "edition/views/HLXFrameViewCommandHandler.h"

#include "basic-objects/objects/ZANEditTextTools.h"
#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeFileImporter.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "basic/MJCommand.h"
#include "controls/MJOpenFileDialog.h"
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

using Handler = HLXFrameViewCommandHandler;

namespace
{
constexpr auto kCommand = MJUIEventNotification::EventCommand;
constexpr auto kUpdate = MJUIEventNotification::EventUpdate;
constexpr auto kSelect = MJUIEventNotification::EventSelect;
constexpr const MJOSGUID& Frame = Handler::ms_frame_source_GUID;
constexpr const MJOSGUID& Basic = Handler::ms_basic_source_GUID;
constexpr const MJOSGUID& Shape = Handler::ms_shape_source_GUID;
constexpr const MJOSGUID& Text = Handler::ms_text_source_GUID;
constexpr const MJOSGUID& Ondrel = Handler::ms_ondrel_source_GUID;

// The rows' element ids of the other sources.
constexpr int FrameSelectionToolId = 50;
// Ids are unique only within their source: 100 is the image tool under Basic but the text tool
// under Text, and 101 is shared in the same way. A row therefore has to match on both.
constexpr int BasicImageToolId = 100;
constexpr int BasicGraduatedFillToolId = 101;
constexpr int TextCreateTextId = 100;
constexpr int TextCreateEditTextId = 101;
constexpr int OndrelInsertSpriteId = 40;
constexpr int OndrelInsertButtonId = 41;

// Used by the updates of tools that are either current or not. It also enables the element, so
// such a command stays available while its tool is in use.
void Check(MJUIElement* element, bool checked)
{
    element->Enable(true);
    element->SetCheck(checked ? 1 : 0);
}
} // namespace

// The first matching row wins, so a second row with the same source, id and kind would never run.
// Rows may share a method, which then tells the elements apart by the element it is given, as
// rectangle and circle do. The preset tool has its own command but shares their update, and the
// preset drop-down is handled on Select instead of Command.
const Handler::MapEntry Handler::ms_event_map[] = {
    {Frame, FrameSelectionToolId, kCommand, &Handler::OnSelectionToolCommand},
    {Frame, FrameSelectionToolId, kUpdate, &Handler::OnSelectionToolUpdate},
    {Shape, RectangleToolId, kCommand, &Handler::OnShapeCreateToolCommand},
    {Shape, RectangleToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {Shape, CircleToolId, kCommand, &Handler::OnShapeCreateToolCommand},
    {Shape, CircleToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {Shape, PresetToolId, kCommand, &Handler::OnShapePresetToolCommand},
    {Shape, PresetToolId, kUpdate, &Handler::OnShapeCreateToolUpdate},
    {Shape, PresetShapeDropDownId, kSelect, &Handler::OnShapePresetDropDownSelect},
    {Shape, CreateDropDownId, kCommand, &Handler::OnShapeCreateDropDownCommand},
    {Shape, CreateDropDownId, kUpdate, &Handler::OnShapeCreateDropDownUpdate},
    {Shape, CreateDropDown2Id, kCommand, &Handler::OnShapeCreateDropDownCommand},
    {Shape, CreateDropDown2Id, kUpdate, &Handler::OnShapeCreateDropDownUpdate},
    {Shape, PenDropDownId, kCommand, &Handler::OnShapePenDropDownCommand},
    {Shape, PenDropDownId, kUpdate, &Handler::OnShapePenDropDownUpdate},
    {Text, TextCreateTextId, kCommand, &Handler::OnCreateTextCommand},
    {Text, TextCreateTextId, kUpdate, &Handler::OnCreateTextUpdate},
    {Text, TextCreateEditTextId, kCommand, &Handler::OnCreateEditTextCommand},
    {Text, TextCreateEditTextId, kUpdate, &Handler::OnCreateEditTextUpdate},
    {Basic, BasicImageToolId, kCommand, &Handler::OnImageToolCommand},
    {Basic, BasicImageToolId, kUpdate, &Handler::OnImageToolUpdate},
    {Basic, BasicGraduatedFillToolId, kCommand, &Handler::OnGraduatedFillToolCommand},
    {Basic, BasicGraduatedFillToolId, kUpdate, &Handler::OnGraduatedFillToolUpdate},
    {Shape, PolylineToolId, kCommand, &Handler::OnPolylineToolCommand},
    {Shape, PolylineToolId, kUpdate, &Handler::OnPolylineToolUpdate},
    {Shape, FreeHandToolId, kCommand, &Handler::OnFreeHandToolCommand},
    {Shape, FreeHandToolId, kUpdate, &Handler::OnFreeHandToolUpdate},
    {Shape, ImportVectorFileId, kCommand, &Handler::OnImportVectorFileCommand},
    {Shape, ImportVectorFileId, kUpdate, &Handler::OnImportVectorFileUpdate},
    {Ondrel, OndrelInsertSpriteId, kCommand, &Handler::OnInsertSpriteCommand},
    {Ondrel, OndrelInsertSpriteId, kUpdate, &Handler::OnCommandEnable},
    {Ondrel, OndrelInsertButtonId, kCommand, &Handler::OnInsertButtonCommand},
    {Ondrel, OndrelInsertButtonId, kUpdate, &Handler::OnCommandEnable},
};
// Follows the table as rows are added or removed. The header declares the array without a bound,
// so its size is known only below the definition above.
const int Handler::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

HLXFrameViewCommandHandler::HLXFrameViewCommandHandler(IZANFrameView* frameView)
    : m_frameView(frameView)
{
}

// The null test here covers every row's method, which is why most of them use m_frameView without
// testing it again. Calling such a method directly needs a frame view that is not null.
bool HLXFrameViewCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    if (m_frameView == nullptr)
        return false;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// The cast also accepts classes derived from Tool: an HLXSelectionTool counts as a
// ZANSelectionTool. With no current tool the result is null as well, so callers treat "none" and
// "another class" alike.
template <class Tool> Tool* HLXFrameViewCommandHandler::CurrentTool() const
{
    return dynamic_cast<Tool*>(m_frameView->GetViewTool());
}

// The tool must come straight from new and must not be deleted by the caller, because the holder
// takes it over here.
void HLXFrameViewCommandHandler::Install(MJVETool* tool)
{
    MJAutoPtr2<MJVETool> owned(tool);
    m_frameView->SetViewTool(owned);
}

ZANShapeCreatorTool* HLXFrameViewCommandHandler::MakeShapeCreatorCurrent()
{
    // An existing creator is kept, so choosing circle after rectangle changes the shape on the
    // same tool object instead of replacing it.
    if (auto* creator = CurrentTool<ZANShapeCreatorTool>())
        return creator;
    auto* creator = new ZANShapeCreatorTool(m_frameView->GetTimeline(), m_frameView);
    // The frame view owns the creator after this, and the pointer returned below is only borrowed
    // for the command in progress.
    Install(creator);
    return creator;
}

// Shared by the polyline button and the pen drop-down, so both leave a polyline tool that is
// already current untouched.
void HLXFrameViewCommandHandler::InstallPolyline()
{
    if (CurrentTool<ZANShapeToolPolyLine>() == nullptr)
        Install(new ZANShapeToolPolyLine(m_frameView->GetTimeline(), m_frameView));
}

// The free-hand counterpart of InstallPolyline; the tool class behind it is ZANShapeToolPen.
void HLXFrameViewCommandHandler::InstallFreeHand()
{
    if (CurrentTool<ZANShapeToolPen>() == nullptr)
        Install(new ZANShapeToolPen(m_frameView->GetTimeline(), m_frameView));
}

void HLXFrameViewCommandHandler::OnSelectionToolCommand(MJUIElement*)
{
    // Tests for the base class, so any kind of selection tool that is already current stays in
    // place, not just the edition's own.
    if (CurrentTool<ZANSelectionTool>() == nullptr)
        Install(new HLXSelectionTool(m_frameView));
}

void HLXFrameViewCommandHandler::OnSelectionToolUpdate(MJUIElement* element)
{
    Check(element, CurrentTool<ZANSelectionTool>() != nullptr);
}

// Serves both the rectangle and the circle. The creator is made current first, then the element is
// passed on so that its shape can be applied to that creator.
void HLXFrameViewCommandHandler::OnShapeCreateToolCommand(MJUIElement* element)
{
    ZANShapeEditController::ApplyCreateCommand(element, *MakeShapeCreatorCurrent());
}

void HLXFrameViewCommandHandler::OnShapeCreateToolUpdate(MJUIElement* element)
{
    // Passes null when another tool is current. An update must not call MakeShapeCreatorCurrent,
    // or merely refreshing the toolbar would replace the user's tool.
    ZANShapeEditController::UpdateCreateCommand(element, CurrentTool<ZANShapeCreatorTool>());
}

// Only opens the menu; the current tool is left as it is at this point.
void HLXFrameViewCommandHandler::OnShapePresetToolCommand(MJUIElement* element)
{
    ZANShapeEditController::PopUpPresetShapeMenu(element);
}

void HLXFrameViewCommandHandler::OnShapePresetDropDownSelect(MJUIElement* element)
{
    // The pick of the drop-down that reported it; a notification without
    // one changes no tool.
    const auto* presets = dynamic_cast<const ZANShapeUIDropDown*>(element);
    // This test has to come before MakeShapeCreatorCurrent, which would otherwise replace the
    // current tool even when nothing was picked. A null element ends here too, since the cast of
    // null is null.
    if (presets == nullptr || !presets->HasSelectedShape())
        return;
    ZANShapeEditController::ApplyPresetDropDown(element, *MakeShapeCreatorCurrent());
}

// Handles both create drop-downs, ids 203 and 205; the element passed on tells which one was used.
void HLXFrameViewCommandHandler::OnShapeCreateDropDownCommand(MJUIElement* element)
{
    ZANShapeEditController::ApplyCreateDropDown(element, *MakeShapeCreatorCurrent());
}

void HLXFrameViewCommandHandler::OnShapeCreateDropDownUpdate(MJUIElement* element)
{
    ZANShapeEditController::UpdateCreateDropDown(element, CurrentTool<ZANShapeCreatorTool>());
}

void HLXFrameViewCommandHandler::OnShapePenDropDownCommand(MJUIElement* element)
{
    // The choice comes back as one of the tool ids: 21 installs the polyline tool and 22 the
    // free-hand tool. Any other value leaves the current tool alone.
    const int chosen = ZANShapeEditController::GetPenDropDownChoice(element);
    if (chosen == PolylineToolId)
        InstallPolyline();
    else if (chosen == FreeHandToolId)
        InstallFreeHand();
}

void HLXFrameViewCommandHandler::OnShapePenDropDownUpdate(MJUIElement* element)
{
    // Zero is the id of neither pen tool, so it stands for "no pen tool is current". With the
    // free-hand tool current, the drop-down is given 22.
    int current = 0;
    if (CurrentTool<ZANShapeToolPolyLine>() != nullptr)
        current = PolylineToolId;
    else if (CurrentTool<ZANShapeToolPen>() != nullptr)
        current = FreeHandToolId;
    ZANShapeEditController::UpdatePenDropDown(element, current);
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
    // The update always enables this command, so a stage without a timeline has to be dealt with
    // here, before the dialog opens.
    ZANTimeline* timeline = m_frameView != nullptr ? m_frameView->GetTimeline() : nullptr;
    if (timeline == nullptr)
        return;
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Vector File",
                            ZANShapeFileImporter::ms_file_filter, "");
    // Leaving the dialog in any way but OK ends the command before an importer is made, so the
    // project is unchanged.
    if (dialog.DoModal() != MJID::OK)
        return;
    // The importer makes its own undo step, and says why a file fails.
    ZANShapeFileImporter importer(timeline);
    // The instance is asked for only after a successful import, and a null one also ends here, so
    // the selection below is given a real instance.
    if (!importer.Import(dialog.GetPathName()) || importer.GetInstance() == nullptr)
        return;
    // The new shape alone is selected, as after drawing one: the stage, the
    // timeline and the Organiser all show it.
    timeline->GetObjectInstanceSelection().SetSelection(importer.GetInstance(), false, true);
}

void HLXFrameViewCommandHandler::OnImportVectorFileUpdate(MJUIElement* element)
{
    element->Enable(true);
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

// Everything that can fail is tested before the undo command starts: the application, the project,
// the type's registration and the creation of the object. From StartCommand on there is no early
// return until CommitCommand, and a new exit between the two would leave the command open.
void HLXFrameViewCommandHandler::InsertObject(const MJOSGUID& type, const char* undoText)
{
    ZANEditorApp* app = ZANGetEditorApp();
    ZANTimeline* timeline = m_frameView != nullptr ? m_frameView->GetTimeline() : nullptr;
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    if (app == nullptr || file == nullptr)
        return;
    auto& types = app->GetObjectManager();
    // A negative index means the type is not registered, and it must be caught before the cast to
    // an unsigned index below.
    const int index = types.FindGUID(type);
    if (index < 0)
        return;
    const ZANObjectInfo* info = types[static_cast<std::size_t>(index)];
    // A registered type may have no create function; that case gives null and ends like a failed
    // creation.
    ZANObject* made = info->GetCreateFunction() ? info->GetCreateFunction()() : nullptr;
    if (made == nullptr)
        return;
    MJAutoInterface2<ZANObject> object;
    object.Attach(made);

    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(undoText);
    // The holder gives the command to the undo list, and this pointer is what the inserting calls
    // below record into.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Not in the file yet: named without a command.
    object->SetObjectName(file->GetNewInstanceName(info->GetName(), timeline, {}, false), nullptr);
    // The definition goes into the project, at index 0, before the instance that refers to it is
    // inserted. Both use the same command, so one undo removes both.
    file->InsertObject(object, 0, command);

    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(object);
    instance->SetInstanceName(object->GetObjectName(), nullptr);
    // The instance is put together from the inside out: a placement in a hold effect, and the
    // effect in the instance. These steps pass null instead of the command because the instance is
    // not on the timeline yet; its insertion is the one step that needs recording.
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement());
    placement->SetFrameIndex(0);
    placement->SetType(ZANPlacement::TypeShow);
    // The centre of the movie, in twips; the matrix follows the translation.
    const MJDrawSize movie = timeline->GetMovieSize();
    // A pixel is 20 twips, and multiplying before halving keeps odd sizes exact. A movie of 551 by
    // 400 pixels gives 551 * 20 / 2 = 5510 and 400 * 20 / 2 = 4000.
    placement->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(movie.cx * 20 / 2, movie.cy * 20 / 2));
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
    // The total is the index just past the last instance, so this appends: with three instances on
    // the timeline the new one gets index 3.
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), command);
    undo.CommitCommand(command);

    // Climbs from the stage's window through its parents to the nearest ZANBasicView. If there is
    // none, the insertion stands, already committed, and only the selection and the display of
    // definitions are skipped.
    ZANBasicView* document = nullptr;
    for (MJWnd* window = m_frameView->GetWindow(); window != nullptr && document == nullptr;
         window = window->GetParent())
        document = dynamic_cast<ZANBasicView*>(window);
    if (document == nullptr)
        return;
    // Selects the new definition before the definitions are shown, so that it is already the
    // selected one when they appear.
    file->GetObjectSelection().SetSelection(object.Get(), false, true);
    document->ShowObjectDefinitions();
}
