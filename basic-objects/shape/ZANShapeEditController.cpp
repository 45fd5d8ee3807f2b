/*
 * Turns UI notifications into edits of a shape's items and points, and owns the current drawing
 * tool. Tool commands swap m_tool through SetShapeTool, while edit commands work on a copy of the
 * item selection. Delete, paste and duplicate open a command, pass it to each change and commit
 * it, so that one user action is one undo step; without an undo list the command is null and the
 * edits still run. The align methods address items by index in m_prepared, which
 * AlignPrepareObjects must fill first.
 */
#include "basic-objects/shape/ZANShapeEditController.h"

#include <algorithm>

#include "basic-objects/shape/ZANShapeCreateDropDown.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOleDataSource.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolMorph.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVETool.h"
#include "editor-core/vector/MJVEView.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"

// {6F63062F-DA01-4C05-91B9-12D93E6CB27C}
const MJOSGUID ZANShapeEditController::ms_frame_source_GUID = {
    0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}};

namespace
{
using Controller = ZANShapeEditController;
constexpr auto kCommand = MJUIEventNotification::EventCommand;
constexpr auto kUpdate = MJUIEventNotification::EventUpdate;
constexpr auto kSelect = MJUIEventNotification::EventSelect;
// References rather than copies, so taking an address, as the context menu entries do, gives the
// original id.
const MJOSGUID& Shape = ZANShapeFormatEditController::ms_element_source_GUID;
const MJOSGUID& Frame = ZANShapeEditController::ms_frame_source_GUID;
const MJOSGUID& Standard = MJUIStandardElementSource::ms_guid;
constexpr int kDelete = MJUIStandardCommand::EditDelete;
constexpr int kCut = MJUIStandardCommand::EditCut;
constexpr int kCopy = MJUIStandardCommand::EditCopy;
constexpr int kPaste = MJUIStandardCommand::EditPaste;
constexpr int kDuplicate = MJUIStandardCommand::EditDuplicate;
} // namespace

// Rows for ids 104 to 107 and 112 are left out on purpose: nobody answers
// them, so they show disabled.
const Controller::MapEntry Controller::ms_event_map[] = {
    {Frame, FrameSelectionToolId, kCommand, &Controller::OnShapeToolSelectionCommand},
    {Frame, FrameSelectionToolId, kUpdate, &Controller::OnShapeToolSelectionUpdate},
    {Shape, RectangleToolId, kCommand, &Controller::OnShapeCreateToolCommand},
    {Shape, RectangleToolId, kUpdate, &Controller::OnShapeCreateToolUpdate},
    {Shape, CircleToolId, kCommand, &Controller::OnShapeCreateToolCommand},
    {Shape, CircleToolId, kUpdate, &Controller::OnShapeCreateToolUpdate},
    {Shape, PresetToolId, kCommand, &Controller::OnShapeCreatePresetToolCommand},
    {Shape, PresetToolId, kUpdate, &Controller::OnShapeCreateToolUpdate},
    {Shape, PresetShapeDropDownId, kSelect, &Controller::OnShapePresetDropDownSelect},
    {Shape, PolylineToolId, kCommand, &Controller::OnShapeToolPolyLineCommand},
    {Shape, PolylineToolId, kUpdate, &Controller::OnShapeToolPolyLineUpdate},
    {Shape, FreeHandToolId, kCommand, &Controller::OnShapePenToolCommand},
    {Shape, FreeHandToolId, kUpdate, &Controller::OnShapePenToolUpdate},
    {Shape, CreateDropDownId, kCommand, &Controller::OnShapeCreateToolDropDownCommand},
    {Shape, CreateDropDownId, kUpdate, &Controller::OnShapeCreateToolDropDownUpdate},
    {Shape, CreateDropDown2Id, kCommand, &Controller::OnShapeCreateToolDropDownCommand},
    {Shape, CreateDropDown2Id, kUpdate, &Controller::OnShapeCreateToolDropDownUpdate},
    {Shape, PenDropDownId, kCommand, &Controller::OnShapePenToolDropDownCommand},
    {Shape, PenDropDownId, kUpdate, &Controller::OnShapePenToolDropDownUpdate},
    {Shape, MorphToolId, kCommand, &Controller::OnShapeMorphToolCommand},
    {Shape, MorphToolId, kUpdate, &Controller::OnShapeMorphToolUpdate},
    {Shape, InsertPointId, kCommand, &Controller::OnShapeInsertPointCommand},
    {Shape, InsertPointId, kUpdate, &Controller::OnShapeInsertPointUpdate},
    {Shape, MakePointLinearId, kCommand, &Controller::OnShapeMakePointCommand},
    {Shape, MakePointLinearId, kUpdate, &Controller::OnShapeMakePointUpdate},
    {Shape, MakePointSymmetricId, kCommand, &Controller::OnShapeMakePointCommand},
    {Shape, MakePointSymmetricId, kUpdate, &Controller::OnShapeMakePointUpdate},
    {Shape, MakePointAsymmetricId, kCommand, &Controller::OnShapeMakePointCommand},
    {Shape, MakePointAsymmetricId, kUpdate, &Controller::OnShapeMakePointUpdate},
    {Shape, CloseContourId, kCommand, &Controller::OnShapeCloseContourCommand},
    {Shape, CloseContourId, kUpdate, &Controller::OnShapeCloseContourUpdate},
    {Shape, OpenContourId, kCommand, &Controller::OnShapeOpenContourCommand},
    {Shape, OpenContourId, kUpdate, &Controller::OnShapeOpenContourUpdate},
    {Shape, ConnectContoursId, kCommand, &Controller::OnShapeConnectContoursCommand},
    {Shape, ConnectContoursId, kUpdate, &Controller::OnShapeConnectContoursUpdate},
    {Shape, DisconnectContoursId, kCommand, &Controller::OnShapeDisconnectContoursCommand},
    {Shape, DisconnectContoursId, kUpdate, &Controller::OnShapeDisconnectContoursUpdate},
    {Standard, kDelete, kCommand, &Controller::OnEditDeleteCommand},
    {Standard, kDelete, kUpdate, &Controller::OnEditDeleteUpdate},
    {Standard, kCut, kCommand, &Controller::OnEditCutCommand},
    {Standard, kCut, kUpdate, &Controller::OnEditCopyUpdate},
    {Standard, kCopy, kCommand, &Controller::OnEditCopyCommand},
    {Standard, kCopy, kUpdate, &Controller::OnEditCopyUpdate},
    {Standard, kPaste, kCommand, &Controller::OnEditPasteCommand},
    {Standard, kPaste, kUpdate, &Controller::OnEditPasteUpdate},
    {Standard, kDuplicate, kCommand, &Controller::OnEditDuplicateCommand},
    {Standard, kDuplicate, kUpdate, &Controller::OnEditCopyUpdate},
};
// Counted from the table, so a new row needs no second change.
const int Controller::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANShapeEditController::ZANShapeEditController() = default;

// The tool is owned here and is deleted with the controller. m_prepared holds borrowed pointers,
// so clearing it deletes no items.
ZANShapeEditController::~ZANShapeEditController()
{
    m_prepared.clear();
    delete m_tool;
    m_tool = nullptr;
}

// The first map that handles the notification ends the search, so a row in this class's table is
// reached only when the format and align maps have both declined.
bool ZANShapeEditController::ProcessUINotification(MJUIEventNotification* notification)
{
    return ZANShapeFormatEditController::ProcessEventMap(notification) ||
           MJUIWysiwygAlignController::ProcessEventMap(notification) ||
           ProcessEventMap(notification);
}

bool ZANShapeEditController::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// Does nothing without a toolbar or a registered element source. The positions count separators
// too, so an element added in the middle means renumbering those after it.
void ZANShapeEditController::SetupShapeToolbar(MJUIToolBar* toolbar)
{
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementSource* source = manager != nullptr ? manager->GetElementSource(Shape) : nullptr;
    if (toolbar == nullptr || source == nullptr)
        return;
    toolbar->InsertUIElement(source, ShowTreeViewId, 0);
    toolbar->InsertSeparator(1);
    toolbar->InsertUIElement(source, ToolSelectionId, 2);
    toolbar->InsertUIElement(source, PolylineToolId, 3);
    toolbar->InsertSeparator(4);
    toolbar->InsertUIElement(source, LineColourId, 5);
    toolbar->InsertUIElement(source, LineWidthId, 6);
    toolbar->InsertUIElement(source, FillColourId, 7);
}

// Takes the tool over from the caller's pointer; an empty pointer leaves no current tool. The old
// tool is detached while it is still current, and the new one is stored before the old is deleted,
// so m_tool does not name a deleted object in between. The view is locked around the swap and
// fetched once, so the lock and the unlock go to the same view.
void ZANShapeEditController::SetShapeTool(MJAutoPtr2<MJVETool>& tool)
{
    MJVEView* view = GetShapeView();
    if (view != nullptr)
        view->LockUpdate();
    if (m_tool != nullptr)
        m_tool->Detach();
    MJVETool* old = m_tool;
    m_tool = tool.Detach();
    delete old;
    // Without a shape the tool is stored but not attached.
    if (m_tool != nullptr && GetShapeObject() != nullptr)
        m_tool->Attach();
    if (view != nullptr)
        view->UnlockUpdate();
}

// Clears the member before the delete, so code reached from the tool's destructor finds no current
// tool. No replacement is put in.
void ZANShapeEditController::DeleteShapeTool()
{
    MJVETool* old = m_tool;
    m_tool = nullptr;
    delete old;
}

// Makes a new selection tool even if one is current; OnShapeToolSelectionCommand does that check
// itself.
void ZANShapeEditController::SetDefaultShapeTool()
{
    MJAutoPtr2<MJVETool> tool(new ZANShapeToolSelection(this));
    SetShapeTool(tool);
}

void ZANShapeEditController::DoShapeContextMenu(const MJDrawPoint& screen)
{
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementMenu menu;
    // With the controller as target, the menu's items are updated and run through the same maps as
    // toolbar buttons.
    menu.SetOwnerNotificationTarget(this);
    for (const MenuEntry& entry : GetContextMenuEntries())
    {
        if (entry.source == nullptr)
        {
            // Each entry goes in at the current end, so one that was left out makes no gap in the
            // positions.
            menu.InsertSeparator(menu.GetTotalItems());
            continue;
        }
        // A source that is not registered leaves its items out.
        if (MJUIElementSource* source =
                manager != nullptr ? manager->GetElementSource(*entry.source) : nullptr)
            menu.InsertUIElement(source, entry.id, menu.GetTotalItems());
    }
    menu.TrackPopupMenu(screen, false);
}

// An entry without a source stands for a separator. The list is built on the first call and shared
// by later ones.
const std::vector<ZANShapeEditController::MenuEntry>&
ZANShapeEditController::GetContextMenuEntries()
{
    static const std::vector<MenuEntry> entries = {
        {&Standard, kDelete},
        {&Standard, kCut},
        {&Standard, kCopy},
        {&Standard, kPaste},
        {&Standard, kDuplicate},
        {nullptr, 0},
        {&Shape, InsertPointId},
        {&Shape, MakePointLinearId},
        {&Shape, MakePointSymmetricId},
        {&Shape, MakePointAsymmetricId},
        {nullptr, 0},
        {&Shape, CloseContourId},
        {&Shape, OpenContourId},
        {&Shape, ConnectContoursId},
        {&Shape, DisconnectContoursId},
        {&Shape, SpliceContoursId},
    };
    return entries;
}

void ZANShapeEditController::DoShapeDefaultCommand() {}

void ZANShapeEditController::OnClickOutsideShape(bool) {}

// Replaces the contents of the vector with a copy of the selection, so callers can delete or
// deselect items while they walk it. Without a shape the vector comes back empty.
void ZANShapeEditController::GetShapeItems(std::vector<ZANShapeItem*>& items)
{
    items.clear();
    ZANShapeObject* object = GetShapeObject();
    if (object == nullptr)
        return;
    MJEditor::MJSelection<ZANShapeItem*>& selection = object->GetItemSelection();
    for (int i = 0; i < selection.GetTotal(); ++i)
        items.push_back(selection.GetItem(i));
}

// The undo list belongs to the file that holds the shape, so the result is null when either the
// shape or its file is missing.
MJEditor::MJUndoList* ZANShapeEditController::ShapeGetUndoList()
{
    ZANShapeObject* object = GetShapeObject();
    ZANFile* file = object != nullptr ? object->GetFilePointer() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}

MJEditor::MJUndoList* ZANShapeEditController::AlignGetUndoList()
{
    return ShapeGetUndoList();
}

// Null is a normal result here: it means there is nothing to record in. Callers pass it on to the
// changes they make, and CommitCommand accepts it. Otherwise the undo list takes the command over,
// and the returned pointer is for use until the commit.
MJEditor::MJCommand* ZANShapeEditController::StartCommand(const char* text)
{
    MJEditor::MJUndoList* undo = ShapeGetUndoList();
    if (undo == nullptr)
        return nullptr;
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    command->SetDescription(text);
    return undo->StartCommand(command);
}

void ZANShapeEditController::CommitCommand(MJEditor::MJCommand* command)
{
    MJEditor::MJUndoList* undo = ShapeGetUndoList();
    if (undo != nullptr && command != nullptr)
        undo->CommitCommand(command);
}

// How far a pasted or duplicated item is shifted, both across and down. The option is multiplied
// by 20, so 5 gives 100, and the fallback of 10 used without options gives 200.
int ZANShapeEditController::GetPasteStep()
{
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    return (options ? options->GetPasteOffset() : 10) * 20;
}

// Null when nothing, several items or an item of another type is selected. The type test is what
// makes the static cast valid.
ZANShapeItemPolyCurve* ZANShapeEditController::GetSingleSelectedPolyCurve()
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (items.size() != 1 || items[0]->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
        return nullptr;
    return static_cast<ZANShapeItemPolyCurve*>(items[0]);
}

// Removes the item from whichever list holds it, so it also works inside a group, where
// DeleteItems leaves items alone. An item without a parent list is ignored.
void ZANShapeEditController::DeleteItem(ZANShapeItem* item, MJEditor::MJCommand* command)
{
    ZANShapeItemList* parent = item != nullptr ? item->GetParent() : nullptr;
    if (parent == nullptr)
        return;
    const int index = parent->FindItem(item);
    if (index < 0)
        return;
    // Receives the item from the list; whatever RemoveItem leaves in it is deleted on return.
    MJAutoPtr2<ZANShapeItem> removed;
    parent->RemoveItem(removed, index, command);
}

// Removes the selected items that lie directly in the shape's root list, as one undo step.
void ZANShapeEditController::DeleteItems()
{
    ZANShapeObject* object = GetShapeObject();
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (object == nullptr || object->GetItemList() == nullptr || items.empty())
        return;
    ZANShapeItemList& root = *object->GetItemList();
    MJEditor::MJCommand* command = StartCommand("Delete Shapes");
    // The index is looked up anew for each item because earlier removals shift the rest: with
    // items 1 and 3 selected, the second is found at 2 once the first is gone.
    for (ZANShapeItem* item : items)
    {
        // Items inside a group stay where they are.
        const int index = root.FindItem(item);
        if (index < 0)
            continue;
        MJAutoPtr2<ZANShapeItem> removed;
        root.RemoveItem(removed, index, command);
    }
    CommitCommand(command);
}

// Deletes the selected points of one curve in a single command. A contour too short to lose a
// point goes as a whole, and the item goes with its last contour. Afterwards the point that took
// the place of the last one deleted becomes the selection, if its contour still exists.
void ZANShapeEditController::DeletePoints(ZANShapeItemPolyCurve* curve)
{
    if (curve == nullptr)
        return;
    using PointRef = ZANShapeItemPolyCurve::PointRef;
    MJEditor::MJSelection<PointRef>& selection = curve->GetPointSelection();
    // The point to select at the end; a contour of -1 means there is none.
    PointRef focus{curve, -1, -1};
    MJEditor::MJCommand* command = StartCommand("Delete Point(s)");
    bool itemGone = false;
    // Each deletion renumbers the references the selection holds, so each
    // step takes the first one left and lets it go before acting on it; the
    // selection is set afresh at the end.
    while (selection.GetTotal() > 0)
    {
        const PointRef r = selection.GetItem(0);
        selection.Deselect(r);
        // An earlier step may have removed the contour or point this reference named, so it is
        // checked against the curve as it is now.
        if (r.item != curve || r.contour < 0 || r.contour >= curve->GetTotalContours() ||
            r.point < 0 || r.point >= curve->GetTotalPoints(r.contour))
            continue;
        // With two segments or fewer, removing one would leave no useful outline, so the whole
        // contour is removed instead.
        if (curve->GetTotalSegments(r.contour) <= 2)
        {
            if (curve->GetTotalContours() == 1)
            {
                DeleteItem(curve, command);
                focus.contour = -1;
                // The curve and the point selection inside it may no longer exist after
                // DeleteItem. Leaving the loop at once, and testing this flag before the final
                // selection, keeps both from being touched.
                itemGone = true;
                break;
            }
            curve->RemoveContour(r.contour, command);
            // Contours behind the removed one move down by one, and the focus follows. With the
            // focus in contour 2, removing contour 0 makes it 1, and removing contour 2 itself
            // clears it.
            if (r.contour < focus.contour)
                --focus.contour;
            else if (r.contour == focus.contour)
                focus.contour = -1;
            continue;
        }
        focus = r;
        // An open end has no segment of its own to remove. It is moved onto the anchor before it,
        // and that anchor's segment is removed instead. With anchors A, B, C and open end D, D
        // moves to C's position and C's segment goes, so the contour now ends where C was.
        if (curve->GetPoint(r.contour, r.point).GetKind() == ZANShapeItemPolyCurve::KindOpenEnd)
        {
            // PreviousAnchor moves the reference it is given, so it works on a copy and r still
            // names the end point.
            PointRef q = r;
            if (curve->PreviousAnchor(q, false))
            {
                const ZANShapeItemPolyCurve::Point& anchor = curve->GetPoint(q.contour, q.point);
                const MJGeometry::MJPoint2D position(anchor.x, anchor.y);
                curve->MovePoints(r.contour, r.point, &position, 1, command);
                curve->RemoveSegment(q.contour, q.point, command);
            }
        }
        else
            curve->RemoveSegment(r.contour, r.point, command);
        // The index may now lie past the end: index 9 in a contour left with 9 points goes back to
        // 0.
        if (focus.point >= curve->GetTotalPoints(focus.contour))
            focus.point = 0;
    }
    CommitCommand(command);
    if (!itemGone && focus.contour >= 0 && focus.contour < curve->GetTotalContours())
        selection.Select(focus, false);
}

// Keeps a selection tool that is already current, with whatever state it has, rather than
// replacing it. The pen, morph and polyline commands do the same for their tools.
void ZANShapeEditController::OnShapeToolSelectionCommand(MJUIElement*)
{
    if (dynamic_cast<ZANShapeToolSelection*>(m_tool) != nullptr)
        return;
    SetDefaultShapeTool();
}

// With no tool the cast gives null, and the button shows unchecked.
void ZANShapeEditController::OnShapeToolSelectionUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(dynamic_cast<ZANShapeToolSelection*>(m_tool) != nullptr ? 1 : 0);
}

void ZANShapeEditController::OnShapePenToolCommand(MJUIElement*)
{
    if (dynamic_cast<ZANShapeToolPen*>(m_tool) != nullptr)
        return;
    MJAutoPtr2<MJVETool> tool(new ZANShapeToolPen(this));
    SetShapeTool(tool);
}

void ZANShapeEditController::OnShapePenToolUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(dynamic_cast<ZANShapeToolPen*>(m_tool) != nullptr ? 1 : 0);
}

void ZANShapeEditController::OnShapeMorphToolCommand(MJUIElement*)
{
    if (dynamic_cast<ZANShapeToolMorph*>(m_tool) != nullptr)
        return;
    MJAutoPtr2<MJVETool> tool(new ZANShapeToolMorph(this));
    SetShapeTool(tool);
}

void ZANShapeEditController::OnShapeMorphToolUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(dynamic_cast<ZANShapeToolMorph*>(m_tool) != nullptr ? 1 : 0);
}

// Reuses a creator tool that is already current, so going from rectangle to circle changes its
// shape and not the tool. The result belongs to m_tool and is valid until the next tool change.
ZANShapeCreatorTool* ZANShapeEditController::MakeCreatorToolCurrent()
{
    if (auto* creator = dynamic_cast<ZANShapeCreatorTool*>(m_tool))
        return creator;
    auto* creator = new ZANShapeCreatorTool(this);
    MJAutoPtr2<MJVETool> tool(creator);
    SetShapeTool(tool);
    // The plain pointer is needed because SetShapeTool has emptied the owning one.
    return creator;
}

// An id other than rectangle or circle leaves the creator's shape as it was; a newly made creator
// starts with the rectangle.
void ZANShapeEditController::ApplyCreateCommand(MJUIElement* element, ZANShapeCreatorTool& creator)
{
    if (element == nullptr)
        return;
    if (element->GetId() == RectangleToolId)
        creator.SetShapeRect();
    else if (element->GetId() == CircleToolId)
        creator.SetShapeCircle();
}

// Serves the rectangle, circle and preset buttons. An id that is neither rectangle nor circle
// counts as the preset, so with a creator set to the circle only the circle button is checked, and
// without a creator none is.
void ZANShapeEditController::UpdateCreateCommand(MJUIElement* element,
                                                 const ZANShapeCreatorTool* creator)
{
    element->Enable(true);
    const int type = element->GetId() == RectangleToolId ? ZANShapeCreatorTool::ShapeToolRectangle
                     : element->GetId() == CircleToolId  ? ZANShapeCreatorTool::ShapeToolCircle
                                                         : ZANShapeCreatorTool::ShapeToolPreset;
    element->SetCheck(creator != nullptr && creator->GetShapeToolType() == type ? 1 : 0);
}

void ZANShapeEditController::OnShapeCreateToolCommand(MJUIElement* element)
{
    ApplyCreateCommand(element, *MakeCreatorToolCurrent());
}

void ZANShapeEditController::OnShapeCreateToolUpdate(MJUIElement* element)
{
    UpdateCreateCommand(element, dynamic_cast<const ZANShapeCreatorTool*>(m_tool));
}

// An element that is not a create drop-down changes nothing. A kind other than rectangle or circle
// brings its own outline, which the creator takes as a preset.
void ZANShapeEditController::ApplyCreateDropDown(MJUIElement* element, ZANShapeCreatorTool& creator)
{
    const auto* dropDown = dynamic_cast<const ZANShapeCreateDropDown*>(element);
    if (dropDown == nullptr)
        return;
    switch (dropDown->GetKind())
    {
    case ZANShapeCreateDropDown::KindRectangle:
        creator.SetShapeRect();
        break;
    case ZANShapeCreateDropDown::KindCircle:
        creator.SetShapeCircle();
        break;
    default:
        creator.SetPresetShape(dropDown->GetShape());
        break;
    }
}

// Returns true if a preset was chosen and handed over; on false the creator is unchanged.
bool ZANShapeEditController::ApplyPresetDropDown(MJUIElement* element, ZANShapeCreatorTool& creator)
{
    const auto* presets = dynamic_cast<const ZANShapeUIDropDown*>(element);
    if (presets == nullptr || !presets->HasSelectedShape())
        return false;
    creator.SetPresetShape(presets->GetShape(presets->GetSelectedShapeIndex()));
    return true;
}

void ZANShapeEditController::OnShapePresetDropDownSelect(MJUIElement* element)
{
    const auto* presets = dynamic_cast<const ZANShapeUIDropDown*>(element);
    // Tested before MakeCreatorToolCurrent, which would otherwise replace the current tool
    // although no preset was chosen.
    if (presets == nullptr || !presets->HasSelectedShape())
        return;
    ApplyPresetDropDown(element, *MakeCreatorToolCurrent());
}

void ZANShapeEditController::UpdateCreateDropDown(MJUIElement* element,
                                                  const ZANShapeCreatorTool* creator)
{
    element->Enable(true);
    if (creator == nullptr)
    {
        element->SetCheck(0);
        return;
    }
    // The drop-down's kind is compared directly with the tool's type, so the two enums must keep
    // the same numbers for rectangle, circle and preset.
    if (const auto* dropDown = dynamic_cast<const ZANShapeCreateDropDown*>(element))
        element->SetCheck(dropDown->GetKind() == creator->GetShapeToolType() ? 1 : 0);
}

void ZANShapeEditController::OnShapeCreateToolDropDownCommand(MJUIElement* element)
{
    ApplyCreateDropDown(element, *MakeCreatorToolCurrent());
}

void ZANShapeEditController::OnShapeCreateToolDropDownUpdate(MJUIElement* element)
{
    UpdateCreateDropDown(element, dynamic_cast<const ZANShapeCreatorTool*>(m_tool));
}

void ZANShapeEditController::OnShapeToolPolyLineCommand(MJUIElement*)
{
    if (dynamic_cast<ZANShapeToolPolyLine*>(m_tool) != nullptr)
        return;
    MJAutoPtr2<MJVETool> tool(new ZANShapeToolPolyLine(this));
    SetShapeTool(tool);
}

void ZANShapeEditController::OnShapeToolPolyLineUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(dynamic_cast<ZANShapeToolPolyLine*>(m_tool) != nullptr ? 1 : 0);
}

void ZANShapeEditController::OnShapeCreatePresetToolCommand(MJUIElement* element)
{
    // The tool itself stays as it is until a preset is chosen.
    PopUpPresetShapeMenu(element);
}

// Builds the preset menu from the registered element source and opens it at the top right corner
// of the button that was pressed. The element must sit in a toolbar, since its position is taken
// from there; otherwise nothing opens.
void ZANShapeEditController::PopUpPresetShapeMenu(MJUIElement* element)
{
    const MJUIElementSource* source =
        MJUIManager::GetManager() != nullptr
            ? MJUIManager::GetManager()->GetElementSource(ms_element_source_GUID)
            : nullptr;
    if (source == nullptr || element == nullptr)
        return;
    MJAutoPtr2<MJUIElement> created;
    source->CreateElement(PresetShapeMenuId, created);
    // A borrowed pointer: the menu stays owned by created and lasts until this method returns.
    auto* menu = dynamic_cast<MJUIElementMenu*>(created.Get());
    auto* bar = dynamic_cast<MJUIToolBar*>(element->GetContainer());
    if (menu == nullptr || bar == nullptr)
        return;
    const int index = bar->FindElement(element);
    if (index < 0)
        return;
    const MJDrawRect button = bar->GetElementRect(index);
    // The button's rectangle is relative to the toolbar, while the menu needs screen coordinates.
    menu->TrackPopupMenu(bar->ClientToScreen(MJDrawPoint(button.right, button.top)), false);
}

// Gives the id of the polyline or free-hand tool shown in the drop-down. It gives 0 for an element
// of another class, for no chosen command and for an id that is neither tool.
int ZANShapeEditController::GetPenDropDownChoice(MJUIElement* element)
{
    const auto* menu = dynamic_cast<const MJUIElementDropDownCommandMenu*>(element);
    const MJUIElementCommand* chosen = menu != nullptr ? menu->GetSelectedCommand() : nullptr;
    if (chosen == nullptr)
        return 0;
    const int id = chosen->GetId();
    return id == PolylineToolId || id == FreeHandToolId ? id : 0;
}

// Takes the current pen tool's id, or 0 if neither is in use. When one is, the drop-down switches
// to show it, so it follows a tool picked elsewhere.
void ZANShapeEditController::UpdatePenDropDown(MJUIElement* element, int current)
{
    element->Enable(true);
    // With neither tool current the drop-down keeps the command it shows.
    element->SetCheck(current != 0 ? 1 : 0);
    auto* menu = dynamic_cast<MJUIElementDropDownCommandMenu*>(element);
    if (current != 0 && menu != nullptr)
        menu->SetSelectedCommand(ms_element_source_GUID, current);
}

// Passes the choice to the handlers of the single buttons, so an already current tool is kept here
// too. A choice of 0 does nothing.
void ZANShapeEditController::OnShapePenToolDropDownCommand(MJUIElement* element)
{
    const int chosen = GetPenDropDownChoice(element);
    if (chosen == PolylineToolId)
        OnShapeToolPolyLineCommand(element);
    else if (chosen == FreeHandToolId)
        OnShapePenToolCommand(element);
}

void ZANShapeEditController::OnShapePenToolDropDownUpdate(MJUIElement* element)
{
    int current = 0;
    if (dynamic_cast<ZANShapeToolPolyLine*>(m_tool) != nullptr)
        current = PolylineToolId;
    else if (dynamic_cast<ZANShapeToolPen*>(m_tool) != nullptr)
        current = FreeHandToolId;
    UpdatePenDropDown(element, current);
}

void ZANShapeEditController::OnShapeUnavailableCommand(MJUIElement*) {}

void ZANShapeEditController::OnShapeUnavailableUpdate(MJUIElement* element)
{
    element->Enable(false);
    element->SetCheck(0);
}

// Selected points take precedence: with one curve selected and points marked in it, those points
// are deleted and the item normally stays. In other cases the selected items go.
void ZANShapeEditController::OnEditDeleteCommand(MJUIElement*)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    if (curve != nullptr && curve->GetPointSelection().GetTotal() > 0)
        DeletePoints(curve);
    else
        DeleteItems();
}

void ZANShapeEditController::OnEditDeleteUpdate(MJUIElement* element)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    element->Enable(!items.empty());
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    // Uses the same test as OnEditDeleteCommand, so the text names what the command would act on;
    // the two must change together.
    element->SetText(curve != nullptr && curve->GetPointSelection().GetTotal() > 0
                         ? MJString("Delete Shape Points(s)")
                         : MJString("Delete Shape Items(s)"));
}

// The copy must come first, because it reads the selected items that the deletion takes away.
void ZANShapeEditController::OnEditCutCommand(MJUIElement* element)
{
    OnEditCopyCommand(element);
    OnEditDeleteCommand(element);
}

void ZANShapeEditController::OnEditCopyCommand(MJUIElement*)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    // Leaving before a data source is made keeps the clipboard as it was when nothing is selected.
    if (items.empty())
        return;
    auto* source = new ZANShapeOleDataSource;
    for (ZANShapeItem* item : items)
        source->AddItem(*item);
    // The items are in the source before its format is offered and it goes to the clipboard.
    source->OfferShapeFormat();
    source->SetClipboard();
}

// Also answers for Cut and Duplicate in the event map, since these too need at least one selected
// item.
void ZANShapeEditController::OnEditCopyUpdate(MJUIElement* element)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    element->Enable(!items.empty());
}

void ZANShapeEditController::OnEditPasteCommand(MJUIElement*)
{
    MJDataObject data;
    data.AttachClipboard();
    ZANShapeDropData reader;
    const ZANShapeDropData::Result result = reader.Attach(data);
    // The clipboard holds nothing of this kind, so the command ends without a sound, unlike the
    // case below.
    if (result == ZANShapeDropData::NoFormat)
        return;
    ZANShapeObject* object = GetShapeObject();
    if (result != ZANShapeDropData::Found || object == nullptr || object->GetItemList() == nullptr)
    {
        // A block that names no copy of ours: nothing to paste.
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    ZANShapeItemList& root = *object->GetItemList();
    // Pasted items go to the end of the root list unless something is selected; then they go right
    // behind the first selected item. With that item at 2, the paste starts at 3.
    int index = root.GetTotalItems();
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (!items.empty())
        index = root.FindItem(items[0]) + 1;
    MJEditor::MJCommand* command = StartCommand("Paste");
    reader.GetDataSource()->PasteItems(root, index, command, GetPasteStep());
    CommitCommand(command);
}

void ZANShapeEditController::OnEditPasteUpdate(MJUIElement* element)
{
    MJDataObject data;
    data.AttachClipboard();
    // Looks for the format alone; whether its content can be used is decided when the paste runs.
    element->Enable(data.IsDataAvailable(ZANShapeOleDataSource::GetClipboardFormat()));
}

// Puts a shifted copy of each selected item right behind its original, in the same list, and moves
// the selection from the originals to the copies.
void ZANShapeEditController::OnEditDuplicateCommand(MJUIElement*)
{
    ZANShapeObject* object = GetShapeObject();
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (object == nullptr || items.empty())
        return;
    const int offset = GetPasteStep();
    MJEditor::MJCommand* command = StartCommand("Duplicate");
    std::vector<ZANShapeItem*> copies;
    for (ZANShapeItem* item : items)
    {
        ZANShapeItemList* parent = item->GetParent();
        if (parent == nullptr)
            continue;
        MJAutoPtr2<ZANShapeItem> copy;
        item->CreateCopy(copy);
        if (!copy)
            continue;
        if (offset != 0)
        {
            ZANTransformation t = copy->GetTransformation();
            t.AppendTranslate(MJGeometry::MJPoint2D(offset, offset));
            // No command is passed because the copy is not in the document yet; the insertion
            // below is the step that is recorded.
            copy->SetTransformation(t, nullptr);
        }
        // The plain pointer is kept now, since InsertItem is given the owning one.
        copies.push_back(copy.Get());
        // The original is looked up again because earlier copies shift the list. With originals at
        // 0 and 1, the first copy goes to 1, the second original is then at 2 and its copy goes to
        // 3.
        parent->InsertItem(copy, parent->FindItem(item) + 1, command);
    }
    MJEditor::MJSelection<ZANShapeItem*>& selection = object->GetItemSelection();
    MJEditor::MJUpdateHintList* outer = selection.GetOuterHintList();
    // While this is set, the selection changes are reported in the command's own hint list,
    // together with the insertions.
    if (command != nullptr)
        selection.SetOuterHintList(&command->GetUpdateHintList());
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        selection.Deselect(*it);
    for (ZANShapeItem* copy : copies)
        selection.Select(copy, true);
    CommitCommand(command);
    // Put back after the commit, so the selection does not go on writing into the hint list of a
    // finished command.
    selection.SetOuterHintList(outer);
}

// Takes a snapshot of the selection. The indices of the rectangle and transformation methods below
// refer to it, so they keep their meaning if the selection changes while the items are being
// aligned.
void ZANShapeEditController::AlignPrepareObjects(MJUIElement*)
{
    GetShapeItems(m_prepared);
}

int ZANShapeEditController::AlignGetTotalSelectedObjects()
{
    return static_cast<int>(m_prepared.size());
}

// Gives null for an index outside the snapshot. The callers then return an empty rectangle or a
// default transformation, or change nothing.
ZANShapeItem* ZANShapeEditController::GetPreparedItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_prepared.size()))
        return nullptr;
    return m_prepared[static_cast<std::size_t>(index)];
}

MJDrawRect ZANShapeEditController::AlignGetObjectRect(int index)
{
    ZANShapeItem* item = GetPreparedItem(index);
    if (item == nullptr)
        return MJDrawRect(0, 0, 0, 0);
    MJTransformedRect box;
    // The item's own box is transformed first, and the upright rectangle around the result is what
    // gets aligned. A 100 by 100 box turned by 45 degrees comes out about 141 wide and high.
    box.SetTransformed(item->GetUntransformedBoundingRect(nullptr),
                       item->GetTransformation().GetTransformation2D());
    MJDrawRect rect;
    box.GetBoundingRect(rect);
    return rect;
}

// Moves and scales the item so that its upright bounding rectangle lands on the given one.
void ZANShapeEditController::AlignSetObjectRect(int index, const MJDrawRect& rect,
                                                MJEditor::MJCommand* command)
{
    ZANShapeItem* item = GetPreparedItem(index);
    if (item == nullptr)
        return;
    const MJDrawRect from = AlignGetObjectRect(index);
    MJGeometry::MJTransformation2D mapping;
    mapping.SetRectRectTransformation(
        MJGeometry::MJRect2D(from.left, from.top, from.right, from.bottom),
        MJGeometry::MJRect2D(rect.left, rect.top, rect.right, rect.bottom));
    ZANTransformation t = item->GetTransformation();
    // Appended, so the mapping acts after the item's present transformation, in the coordinates
    // AlignGetObjectRect measured. From 0 to 100 across onto 200 to 300 is a plain shift by 200;
    // onto 0 to 200 it doubles the width.
    t.AppendTransformation(mapping);
    item->SetTransformation(t, command);
}

MJGeometry::MJSuperTransformation ZANShapeEditController::AlignGetObjectTransformation(int index)
{
    ZANShapeItem* item = GetPreparedItem(index);
    if (item == nullptr)
        return MJGeometry::MJSuperTransformation();
    return item->GetTransformation();
}

// Replaces the whole transformation, where AlignSetObjectRect adds to the present one.
void ZANShapeEditController::AlignSetObjectTransformation(
    int index, const MJGeometry::MJSuperTransformation& transformation,
    MJEditor::MJCommand* command)
{
    if (ZANShapeItem* item = GetPreparedItem(index))
        item->SetTransformation(ZANTransformation(transformation), command);
}

MJDrawRect ZANShapeEditController::AlignGetObjectCentreRect(int)
{
    return MJDrawRect(0, 0, 0, 0);
}

MJDrawRect ZANShapeEditController::AlignGetObjectsRandomRect()
{
    return MJDrawRect(0, 0, 0, 0);
}

// Appends the selected items' positions in their list, in the order of the selection: items at 3
// and then 1 add 3, 1. It reads the live selection and not the snapshot.
void ZANShapeEditController::AlignGetSelectedObjectIndices(std::vector<int>& indices)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    std::vector<int> found;
    ZANShapeItemList* parent = nullptr;
    for (ZANShapeItem* item : items)
    {
        // Layer commands work within one list only.
        if (item->GetParent() == nullptr || (parent != nullptr && item->GetParent() != parent))
            return;
        parent = item->GetParent();
        found.push_back(parent->FindItem(item));
    }
    // Positions are collected apart and added at the end, so a selection spread over several lists
    // leaves the caller's vector untouched.
    indices.insert(indices.end(), found.begin(), found.end());
}

// Counts the list that holds the first selected item, which is the list the indices from
// AlignGetSelectedObjectIndices refer to. Without a selection or a parent list the count is 0.
int ZANShapeEditController::AlignGetTotalObjects()
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (items.empty() || items[0]->GetParent() == nullptr)
        return 0;
    return items[0]->GetParent()->GetTotalItems();
}

// Applies the new order to the list of the first selected item, the same one AlignGetTotalObjects
// counts, and records it in the caller's command.
void ZANShapeEditController::AlignReorderObjects(MJReorderMap& map, MJEditor::MJCommand* command)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (items.empty() || items[0]->GetParent() == nullptr)
        return;
    items[0]->GetParent()->ReorderItems(map, command);
}
