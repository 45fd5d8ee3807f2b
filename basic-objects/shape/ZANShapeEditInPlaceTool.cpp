/*
 * Runs an inner shape tool on the stage in place of the shape editor. Stage events enter through
 * the tool interface and go to whatever GetShapeTool returns at that moment; with no inner tool
 * they are dropped. The inner tool's questions travel the other way: the view comes from the
 * in-place controller and the matrix from the instance's placement, looked up afresh on each
 * request. Attach and Detach belong together, because they add and remove this object as an
 * observer of the shape's item selection.
 */
#include "basic-objects/shape/ZANShapeEditInPlaceTool.h"

#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/MJVEView.h"

// The members are set before the inner tool is made, as that tool receives this object as its
// controller.
ZANShapeEditInPlaceTool::ZANShapeEditInPlaceTool(ZANShapeObject* shape,
                                                 MJAutoInterface2<ZANObjectInstance> instance,
                                                 ZANObjectEditInPlaceController* controller)
    : m_shape(shape), m_instance(std::move(instance)), m_controller(controller)
{
    // An empty shape starts with drawing.
    MJAutoPtr2<MJVETool> first;
    // A null shape or one without an item list counts as empty too.
    if (m_shape != nullptr && m_shape->GetItemList() != nullptr &&
        m_shape->GetItemList()->GetTotalChildren() > 0)
        first = MJAutoPtr2<MJVETool>(new ZANShapeToolSelection(this));
    else
        first = MJAutoPtr2<MJVETool>(new ZANShapeToolPolyLine(this));
    SetShapeTool(first);
}

// The inner tool is deleted in this body and not left to a base class destructor: once the body
// has ended, virtual calls no longer reach the overrides here. With the instance released first, a
// request for the placement matrix during that deletion gets the identity.
ZANShapeEditInPlaceTool::~ZANShapeEditInPlaceTool()
{
    m_instance = MJAutoInterface2<ZANObjectInstance>();
    // The inner tool goes while this controller can still answer it.
    DeleteShapeTool();
}

// An instance without a timeline is looked up at frame 0 as well, as is a negative display index
// such as -1.
MJGeometry::MJTransformation2D ZANShapeEditInPlaceTool::GetPlacementTransformation() const
{
    if (!m_instance)
        return MJGeometry::MJTransformation2D();
    int frame = 0;
    if (ZANTimeline* timeline = m_instance->GetTimeline())
        frame = timeline->GetFrameSelection().GetDisplayFrameIndex();
    if (frame < 0)
        frame = 0;
    MJAutoInterface2<const ZANPlacement> placement = m_instance->FindPreviousPlacement(frame);
    if (!placement)
        return MJGeometry::MJTransformation2D();
    return placement->GetTransformation2D();
}

// The reference is to a member that is overwritten on each call. A caller that must compare with
// an earlier matrix, for example over a drag, has to keep its own copy.
const MJGeometry::MJTransformation2D& ZANShapeEditInPlaceTool::GetShapeTransformation()
{
    m_transformation = GetPlacementTransformation();
    return m_transformation;
}

// When this is reached from within a forwarded event, the call returns through a forwarding method
// of the deleted object. Those methods touch no member after the inner call and have to stay that
// way.
void ZANShapeEditInPlaceTool::OnClickOutsideShape(bool inside)
{
    // The controller deletes this tool: nothing after it.
    if (!inside && m_controller != nullptr)
        m_controller->EndEditInPlace();
}

// Null without a controller, so callers have to test the result, as Update does.
MJVEView* ZANShapeEditInPlaceTool::GetView() const
{
    return m_controller != nullptr ? m_controller->GetEditInPlaceView() : nullptr;
}

// The tool interface and the shape controller each ask for the view under their own name; both get
// the same one.
MJVEView* ZANShapeEditInPlaceTool::GetShapeView()
{
    return GetView();
}

void ZANShapeEditInPlaceTool::DoInPlaceContextMenu(const MJDrawPoint& screen)
{
    DoShapeContextMenu(screen);
}

void ZANShapeEditInPlaceTool::DoInPlaceDefaultCommand(const MJDrawPoint&)
{
    DoShapeDefaultCommand();
}

void ZANShapeEditInPlaceTool::Update(const MJEditor::MJUpdateHintList& hints)
{
    MJVETool* tool = GetShapeTool();
    if (tool == nullptr)
        return;
    // Held in a local, so that the view unlocked is the one that was locked, even if GetView would
    // answer differently after the inner update.
    MJVEView* view = GetView();
    if (view != nullptr)
        view->LockUpdate();
    tool->Update(hints);
    if (view != nullptr)
        view->UnlockUpdate();
}

// The first item is selected before the observer is added, so this object is not notified of its
// own default choice. The inner tool is attached last and finds the selection already filled.
void ZANShapeEditInPlaceTool::Attach()
{
    if (m_shape != nullptr)
    {
        ZANShapeItemList* root = m_shape->GetItemList();
        auto& selection = m_shape->GetItemSelection();
        if (selection.GetTotal() == 0 && root != nullptr && root->GetTotalChildren() > 0)
            selection.Select(root->GetItem(0), false);
        selection.AddObserver(this);
    }
    if (MJVETool* tool = GetShapeTool())
        tool->Attach();
}

// Undoes Attach in reverse order: the inner tool is detached while this object still observes the
// selection.
void ZANShapeEditInPlaceTool::Detach()
{
    if (MJVETool* tool = GetShapeTool())
        tool->Detach();
    if (m_shape != nullptr)
        m_shape->GetItemSelection().RemoveObserver(this);
}

// Everything else goes to the inner tool as it came.

#define ZAN_FORWARD(call)                                                                          \
    if (MJVETool* tool = GetShapeTool())                                                           \
    tool->call

// The macro expands to an if whose body is ended by the semicolon at the point of use. It is meant
// as a method's only statement: an else written after it would bind to the hidden if.
void ZANShapeEditInPlaceTool::DisplayInfoUpdate()
{
    ZAN_FORWARD(DisplayInfoUpdate());
}
// No matrix is applied here, to drawing or to mouse points; an inner tool gets the shape's matrix
// from GetShapeTransformation.
void ZANShapeEditInPlaceTool::DrawTool(MJVEDrawInfo& drawInfo)
{
    ZAN_FORWARD(DrawTool(drawInfo));
}
void ZANShapeEditInPlaceTool::LeftMouseDown(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(LeftMouseDown(point, flags));
}
void ZANShapeEditInPlaceTool::LeftMouseClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(LeftMouseClick(point, flags));
}
void ZANShapeEditInPlaceTool::LeftMouseDClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(LeftMouseDClick(point, flags));
}
// A drag is not tied to the tool that began it: the inner tool is looked up for each call, so
// after a switch in mid-drag the new tool receives the remaining updates and the end.
void ZANShapeEditInPlaceTool::BeginLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(BeginLeftDrag(point, flags));
}
void ZANShapeEditInPlaceTool::UpdateLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(UpdateLeftDrag(point, flags));
}
void ZANShapeEditInPlaceTool::EndLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(EndLeftDrag(point, flags));
}
void ZANShapeEditInPlaceTool::CancelLeftDrag()
{
    ZAN_FORWARD(CancelLeftDrag());
}
void ZANShapeEditInPlaceTool::MiddleMouseDown(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(MiddleMouseDown(point, flags));
}
void ZANShapeEditInPlaceTool::MiddleMouseClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(MiddleMouseClick(point, flags));
}
void ZANShapeEditInPlaceTool::MiddleMouseDClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(MiddleMouseDClick(point, flags));
}
void ZANShapeEditInPlaceTool::BeginMiddleDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(BeginMiddleDrag(point, flags));
}
void ZANShapeEditInPlaceTool::UpdateMiddleDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(UpdateMiddleDrag(point, flags));
}
void ZANShapeEditInPlaceTool::EndMiddleDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(EndMiddleDrag(point, flags));
}
void ZANShapeEditInPlaceTool::CancelMiddleDrag()
{
    ZAN_FORWARD(CancelMiddleDrag());
}
void ZANShapeEditInPlaceTool::RightMouseDown(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(RightMouseDown(point, flags));
}
void ZANShapeEditInPlaceTool::RightMouseClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(RightMouseClick(point, flags));
}
void ZANShapeEditInPlaceTool::RightMouseDClick(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(RightMouseDClick(point, flags));
}
void ZANShapeEditInPlaceTool::BeginRightDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(BeginRightDrag(point, flags));
}
void ZANShapeEditInPlaceTool::UpdateRightDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(UpdateRightDrag(point, flags));
}
void ZANShapeEditInPlaceTool::EndRightDrag(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(EndRightDrag(point, flags));
}
void ZANShapeEditInPlaceTool::CancelRightDrag()
{
    ZAN_FORWARD(CancelRightDrag());
}
void ZANShapeEditInPlaceTool::MouseMove(const MJDrawPoint& point, unsigned flags)
{
    ZAN_FORWARD(MouseMove(point, flags));
}
void ZANShapeEditInPlaceTool::OnKeyDown(unsigned key)
{
    ZAN_FORWARD(OnKeyDown(key));
}
void ZANShapeEditInPlaceTool::OnKeyUp(unsigned key)
{
    ZAN_FORWARD(OnKeyUp(key));
}
void ZANShapeEditInPlaceTool::OnChar(unsigned character)
{
    ZAN_FORWARD(OnChar(character));
}
// Goes only to the inner tool present at that moment; one that is set later is not told from here
// that the view already has the focus.
void ZANShapeEditInPlaceTool::OnSetFocus()
{
    ZAN_FORWARD(OnSetFocus());
}
void ZANShapeEditInPlaceTool::OnKillFocus()
{
    ZAN_FORWARD(OnKillFocus());
}

#undef ZAN_FORWARD
