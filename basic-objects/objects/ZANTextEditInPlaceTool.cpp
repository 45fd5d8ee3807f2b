/*
 * Edits a text object in place on the stage by joining its text flow to the view. Mouse input over
 * the text reaches a node, which hands it to the tool; the tool turns view points into text points
 * and passes them to the text edit controller. The caret and screen positions take the opposite
 * way through the same transformation, so that has to be recalculated whenever the placement, the
 * zoom or the origin changes. Attaching binds the flow before the caret and the nodes are set up,
 * and detaching releases them again. Edits are wrapped in commands on the object's undo list.
 */
#include "basic-objects/objects/ZANTextEditInPlaceTool.h"

#include "basic-objects/objects/ZANTextCommand.h"
#include "basic-objects/objects/ZANTextControl.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/MJVEView.h"
#include "editor-core/vector/ZANResizeNode.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// The handles round the text, in registration order; each only where the
// object lets it resize.
constexpr MJVEResizeNode::NodePosition ms_handle_positions[] = {
    MJVEResizeNode::PositionTopLeft,  MJVEResizeNode::PositionTop,
    MJVEResizeNode::PositionTopRight, MJVEResizeNode::PositionLeft,
    MJVEResizeNode::PositionRight,    MJVEResizeNode::PositionBottomLeft,
    MJVEResizeNode::PositionBottom,   MJVEResizeNode::PositionBottomRight,
};
constexpr unsigned ms_text_node_depth = 200;

MJDrawPoint Rounded(const MJGeometry::MJPoint2D& point)
{
    return MJDrawPoint(MJRoundToPixel(point.x), MJRoundToPixel(point.y));
}
} // namespace

// ZANTextEditInPlaceToolBase

ZANTextEditInPlaceToolBase::ZANTextEditInPlaceToolBase(ZANTextObjectBase* object,
                                                       MJAutoInterface2<ZANObjectInstance> instance,
                                                       ZANObjectEditInPlaceController* controller)
    : m_instance(instance), m_controller(controller)
{
    m_object.Assign(object);
}

ZANTextEditInPlaceToolBase::~ZANTextEditInPlaceToolBase()
{
    // A tool deleted while attached lets the flow and the nodes go first,
    // without the view, which may be going itself.
    m_controller = nullptr;
    if (GetText() != nullptr)
        DetachText();
    // The nodes were made with a pointer to this tool, so they go while its members are still
    // whole.
    UnregisterAllNodes();
    m_instance.Free();
    m_object.Free();
}

// Null without a controller, which is also the state the destructor sets up; callers test the
// result before using it.
MJVEView* ZANTextEditInPlaceToolBase::GetView() const
{
    return m_controller != nullptr ? m_controller->GetEditInPlaceView() : nullptr;
}

MJAutoInterface2<ZANObjectInstance> ZANTextEditInPlaceToolBase::GetEditInPlaceInstance()
{
    return m_instance;
}

// Builds the text-to-view transformation: text units to twips, then the instance's placement, then
// the view's zoom and origin. With a plain placement, zoom 500 and origin 50, text x 10 becomes
// 200 twips, is scaled by 500 / 10000 = 0.05 to 10, and lands at 60.
void ZANTextEditInPlaceToolBase::CalculateTransformation()
{
    MJGeometry::MJTransformation2D transformation;
    if (m_instance)
    {
        // The first selected frame decides which placement is used; frame 0 stands in when there
        // is no timeline or no selection. If no placement is found, only the view's part applies.
        int frame = 0;
        if (ZANTimeline* timeline = m_instance->GetTimeline();
            timeline != nullptr && !timeline->GetFrameSelection().IsEmpty())
            frame = timeline->GetFrameSelection().GetMinFrameIndex();
        if (MJAutoInterface2<const ZANPlacement> placement =
                m_instance->FindPreviousPlacement(frame))
            transformation = placement->GetTransformation2D();
    }
    if (MJVEView* view = GetView())
    {
        const MJVEDisplayInfo& display = view->GetDisplayInfo();
        transformation.AppendScale(display.m_zoom / 10000.0, display.m_zoom / 10000.0);
        transformation.AppendTranslate(display.m_originX, display.m_originY);
    }
    // The bounding rectangle is already in twips, so the area is taken before the factor of 20 is
    // put in front. Swapping these two steps would make the outline and the hit area 20 times too
    // large.
    m_area.SetTransformed(m_object->GetBoundingRectTwips(), transformation);
    transformation.PrependScale(20, 20);
    m_transformation = transformation;
}

// Inverse of the drawing path: at zoom 500 and origin 50 with a plain placement, view x 60 gives
// text x 10. A transformation that cannot be inverted, such as one scaled to zero, returns the
// view point unchanged.
MJDrawPoint ZANTextEditInPlaceToolBase::ToText(const MJDrawPoint& view) const
{
    bool ok = false;
    const MJGeometry::MJPoint2D text =
        m_transformation.InverseTransform(MJGeometry::MJPoint2D(view.x, view.y), ok);
    return ok ? Rounded(text) : view;
}

void ZANTextEditInPlaceToolBase::Attach()
{
    ZANObjectEditInPlaceTool::Attach();
    // The flow and the transformation both come before the caret: placing it does nothing without
    // a flow, and its position is computed through the transformation.
    AttachText(&m_object->GetTextFlow());
    CalculateTransformation();
    m_object->SetDrawSelection(true);
    UpdateCaret();
    for (MJVEResizeNode::NodePosition position : ms_handle_positions)
    {
        MJAutoInterface2<ZANResizeNode> handle(
            new ZANResizeNode(position, ZANResizeNode::TransformObjectResize, m_instance, this));
        if (handle->IsNodeAllowed())
            RegisterNode(MJAutoInterface2<MJVENode>(handle));
    }
    RegisterNode(MJAutoInterface2<MJVENode>(new ZANTextEditNode(this)));
}

void ZANTextEditInPlaceToolBase::Detach()
{
    if (GetText() != nullptr)
    {
        // The flow belongs to the object and outlives this tool, so its selection is collapsed
        // while the flow can still be reached here.
        GetText()->SetSelection(0, 0);
        DetachText();
    }
    // Cleared before the view is redrawn below, so that redraw no longer shows the selection.
    m_object->SetDrawSelection(false);
    if (MJVEView* view = GetView())
    {
        view->ClearCaret();
        view->ViewRedrawRect(MJDrawRect());
    }
    UnregisterAllNodes();
    ZANObjectEditInPlaceTool::Detach();
}

void ZANTextEditInPlaceToolBase::UnregisterAllNodes()
{
    // Takes the head afresh on each pass, because unregistering changes the list and would
    // invalidate a position kept across it. The loop ends only because each call removes a node.
    while (!GetNodeList().IsEmpty())
    {
        MJVENodePosition position = GetNodeHeadPosition();
        UnregisterNode(GetNextNode(position));
    }
}

// The hints are not examined: any update may have moved the object, changed its size or selected
// another frame, so everything derived from those is recalculated.
void ZANTextEditInPlaceToolBase::Update(const MJEditor::MJUpdateHintList&)
{
    CalculateTransformation();
    MJVENodePosition position = GetNodeHeadPosition();
    // GetNextNode advances the position as it returns a node. The cast passes over the text node,
    // which has no resize state.
    while (position != nullptr)
        if (auto* handle = dynamic_cast<ZANResizeNode*>(GetNextNode(position).Get()))
            handle->UpdateState();
    if (GetText() != nullptr)
        UpdateCaret();
}

void ZANTextEditInPlaceToolBase::DisplayInfoUpdate()
{
    // Recalculated before the base class and the caret react, so both find the new zoom and
    // origin.
    CalculateTransformation();
    ZANObjectEditInPlaceTool::DisplayInfoUpdate();
    if (GetText() != nullptr)
        UpdateCaret();
}

void ZANTextEditInPlaceToolBase::OnKeyDown(unsigned key)
{
    TextKeyDown(key);
}

void ZANTextEditInPlaceToolBase::OnKeyUp(unsigned key)
{
    TextKeyUp(key);
}

void ZANTextEditInPlaceToolBase::OnChar(unsigned character)
{
    TextChar(character);
}

MJString ZANTextEditInPlaceToolBase::GetStatusMessageTitle() const
{
    return MJString("Edit Text Tool - ");
}

MJString ZANTextEditInPlaceToolBase::GetNoNodeStatusMessage() const
{
    return MJString("Click to end editing the text");
}

void ZANTextEditInPlaceToolBase::LeftMouseClickNoNode(const MJDrawPoint&, unsigned)
{
    // The controller deletes this tool: nothing after it.
    if (m_controller != nullptr)
        m_controller->EndEditInPlace();
}

void ZANTextEditInPlaceToolBase::MouseMove(const MJDrawPoint& point, unsigned flags)
{
    ZANObjectEditInPlaceTool::MouseMove(point, flags);
    if (GetStatusBar() != nullptr)
        UpdateStatusBar();
}

// Restyles the text without touching the defaults. The base method is named explicitly because an
// unqualified call would reach the override below, which calls back here without end.
void ZANTextEditInPlaceToolBase::ChangeStyleOnly(MJAutoInterface2<MJATextItemStyle> style)
{
    MJATextEditController::ChangetItemStyle(style);
}

void ZANTextEditInPlaceToolBase::ChangeStyleOnly(MJAutoInterface2<MJATextParagraphStyle> style)
{
    MJATextEditController::ChangeParagraphStyle(style);
}

// Restyles the text and also merges the style into the defaults. A null style is still passed on
// to the base, but merges nothing.
void ZANTextEditInPlaceToolBase::ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style)
{
    ChangeStyleOnly(style);
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

void ZANTextEditInPlaceToolBase::ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style)
{
    ChangeStyleOnly(style);
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

// Like the mouse handlers that follow, takes a point in view coordinates and converts it before
// the base class sees it. Calling a base version directly with a view point would select the wrong
// characters.
void ZANTextEditInPlaceToolBase::TextLeftMouseDown(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextLeftMouseDown(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextLeftMouseClick(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextLeftMouseClick(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextLeftMouseDClick(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextLeftMouseDClick(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextBeginLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextBeginLeftDrag(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextUpdateLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextUpdateLeftDrag(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextEndLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextEndLeftDrag(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextRightMouseClick(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextRightMouseClick(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::TextMouseMove(const MJDrawPoint& point, unsigned flags)
{
    MJATextEditController::TextMouseMove(ToText(point), flags);
}

void ZANTextEditInPlaceToolBase::UpdateCaret(int index, MJATextFlow::IndexType type)
{
    MJVEView* view = GetView();
    if (view == nullptr || GetText() == nullptr)
        return;
    MJDrawRect caret = GetText()->GetCharacterRect(index, type);
    // Keeps only the left edge of the character: a rectangle from 10 to 18 becomes 10 to 12. The
    // width is in text units, so the caret grows with the zoom, from 2 view pixels at zoom 500 to
    // 4 at zoom 1000 under a plain placement.
    caret.right = caret.left + 2;
    MJTransformedRect shown;
    shown.SetTransformed(caret, m_transformation);
    // Passed on as a transformed rectangle, so the caret turns and slants with the placement.
    view->SetCaret(shown);
}

void ZANTextEditInPlaceToolBase::RedrawText(bool)
{
    // The stage draws the object with its selection: any change redraws it.
    if (MJVEView* view = GetView())
        view->ViewRedrawRect(MJDrawRect(0, 0, 0, 0));
}

void ZANTextEditInPlaceToolBase::TextSetFocus()
{
    if (MJVEView* view = GetView())
        view->SetKeyboardFocus();
}

void ZANTextEditInPlaceToolBase::SetCursor(CursorType cursor)
{
    MJCursor chosen;
    // When no cursor is found for the type, the previous one is kept and set again.
    if (ZANTextEditing::GetCursor(cursor, chosen))
        m_cursor = chosen;
    MJWindowManager::SetCursor(m_cursor);
}

// Changes the point in place, from text to view and then to screen coordinates. Without a view it
// stops at view coordinates.
void ZANTextEditInPlaceToolBase::ConvertTextToScreen(MJDrawPoint& point)
{
    point = Rounded(m_transformation.Transform(MJGeometry::MJPoint2D(point.x, point.y)));
    if (MJVEView* view = GetView())
        view->ViewToScreen(&point);
}

MJEditor::MJUndoList* ZANTextEditInPlaceToolBase::GetUndoList()
{
    return ZANTextCommand::GetUndoList(m_object.Get());
}

// Starting and committing look up the undo list from the same object, so a command ends on the
// list it was started for.
MJEditor::MJCommand* ZANTextEditInPlaceToolBase::StartCommand(CommandType type)
{
    return ZANTextCommand::Start(GetUndoList(), type, m_object.Get());
}

void ZANTextEditInPlaceToolBase::CommitCommand(MJEditor::MJCommand* command)
{
    ZANTextCommand::Commit(GetUndoList(), command, m_object.Get());
}

// ZANTextEditInPlaceTool

ZANTextEditInPlaceTool::ZANTextEditInPlaceTool(ZANTextObject* object,
                                               MJAutoInterface2<ZANObjectInstance> instance,
                                               ZANObjectEditInPlaceController* controller)
    : ZANTextEditInPlaceToolBase(object, instance, controller)
{
    // A second reference, of the concrete type. The base holds its own, which keeps the object
    // alive while the base destructor detaches the flow after this class is gone.
    m_textObject.Assign(object);
}

ZANTextEditInPlaceTool::~ZANTextEditInPlaceTool()
{
    m_textObject.Free();
}

// ZANTextEditNode

ZANTextEditNode::ZANTextEditNode(ZANTextEditInPlaceToolBase* tool)
    : m_tool(tool),
      m_border(ZANCoreOptions::Get()->GetOutlineStyle(ZANCoreOptions::OutlineSelection))
{
}

ZANTextEditNode::~ZANTextEditNode() = default;

MJVENodeController* ZANTextEditNode::GetNodeController() const
{
    return m_tool;
}

// Draws the outline along the transformed area, so it follows a rotated or skewed object. Without
// a device context nothing is drawn.
void ZANTextEditNode::Draw(const MJVEDrawInfo& drawInfo)
{
    if (drawInfo.m_dc != nullptr)
        m_border.Draw(drawInfo.GetDC(), m_tool->GetArea());
}

MJCursor ZANTextEditNode::GetCursor(NodeState, const MJDrawPoint&)
{
    return m_tool->GetToolCursor();
}

MJString ZANTextEditNode::GetStatusMessage(NodeState, const MJDrawPoint&)
{
    return MJString("Click and/or drag to select text");
}

// The upright box round the area, which is larger than the area when the object is rotated: a
// square of side 100 turned by 45 degrees needs a box about 141 wide.
MJDrawRect ZANTextEditNode::GetBoundingRect() const
{
    MJDrawRect bounds;
    m_tool->GetArea().GetBoundingRect(bounds);
    return bounds;
}

// Asks the transformed area itself rather than the bounding box, so an empty corner of the box
// beside rotated text does not count as a hit.
bool ZANTextEditNode::HitTest(const MJDrawPoint& point) const
{
    return m_tool->GetArea().PtInRect(point);
}

unsigned ZANTextEditNode::GetNodeDepth() const
{
    return ms_text_node_depth;
}

// This and the mouse methods below keep no state of their own. They pass view coordinates on
// untouched, since the tool does the conversion; converting here as well would apply it twice.
void ZANTextEditNode::MouseMove(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextMouseMove(point, flags);
}

void ZANTextEditNode::MouseDown(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextLeftMouseDown(point, flags);
}

void ZANTextEditNode::MouseClick(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextLeftMouseClick(point, flags);
}

void ZANTextEditNode::MouseDClick(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextLeftMouseDClick(point, flags);
}

void ZANTextEditNode::BeginDrag(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextBeginLeftDrag(point, flags);
}

void ZANTextEditNode::UpdateDrag(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextUpdateLeftDrag(point, flags);
}

void ZANTextEditNode::EndDrag(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextEndLeftDrag(point, flags);
}

// Carries no point, so there is nothing for the tool to convert.
void ZANTextEditNode::CancelDrag()
{
    m_tool->TextCancelLeftDrag();
}

void ZANTextEditNode::RightMouseClick(const MJDrawPoint& point, unsigned flags)
{
    m_tool->TextRightMouseClick(point, flags);
}
