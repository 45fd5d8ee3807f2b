/*
 * Runs a mouse gesture from press to finished shape and keeps the project's undo command in step
 * with it. The drag methods feed snapped points to StartDrag and UpdateDrag, CreateObject builds
 * the shape from what those gathered, and the end either commits and calls CreationFinished or
 * cancels and calls CreationCancelled. A non-null m_editController means the shape editor,
 * otherwise the stage. m_objectCreated tells whether the open command made the object, which
 * decides whether unrolling or cancelling also drops the references to it.
 */
#include "basic-objects/shape/ZANShapeToolPenBase.h"

#include <cmath>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANHeldInstance.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic/MJCommand.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEView.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// Rounds to the nearest whole number with halves going up: 2.5 gives 3 and -2.5 gives -2. A bare
// cast would cut toward zero and so round differently on the two sides of the origin.
int RoundTwips(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}
} // namespace

ZANShapeToolPenBase::ZANShapeToolPenBase(ZANShapeEditController* controller, bool commandDuringDrag)
    : m_editController(controller),
      m_view(controller != nullptr ? controller->GetShapeView() : nullptr),
      m_commandDuringDrag(commandDuringDrag)
{
}

ZANShapeToolPenBase::ZANShapeToolPenBase(ZANTimeline* timeline, MJVEView* view,
                                         bool commandDuringDrag)
    : m_timeline(timeline), m_view(view), m_commandDuringDrag(commandDuringDrag)
{
}

ZANShapeToolPenBase::~ZANShapeToolPenBase()
{
    // A virtual call from a destructor runs this class's own CancelCommand, not a derived tool's
    // override.
    if (m_command != nullptr)
        CancelCommand();
    m_instance = MJAutoInterface2<ZANObjectInstance>();
    m_shapeObject = MJAutoInterface2<ZANShapeObject>();
    DetachFromStatusBar();
}

void ZANShapeToolPenBase::Attach()
{
    AttachToStatusBar();
}

void ZANShapeToolPenBase::Detach()
{
    DetachFromStatusBar();
}

// Coordinates

MJGeometry::MJPoint2D ZANShapeToolPenBase::ViewToTwips(const MJDrawPoint& view, bool snap) const
{
    MJVEDisplayInfo display;
    if (m_view != nullptr)
        display = m_view->GetDisplayInfo();
    // A zoom of 10000 means one pixel per twip, and it stands in for 0 to keep the division valid.
    // With the origin at 100 and a zoom of 20000, view x 300 becomes 200 * 10000 / 20000 = 100
    // twips.
    const double scale = display.m_zoom != 0 ? display.m_zoom : 10000;
    MJGeometry::MJPoint2D twips((view.x - display.m_originX) * 10000.0 / scale,
                                (view.y - display.m_originY) * 10000.0 / scale);
    if (snap && m_view != nullptr)
    {
        // Alt inverts the grid's own setting.
        const bool snapOn =
            m_view->GetGridSettings().GetSnapEnabled() != MJInput::IsKeyDown(MJVK::Menu);
        const MJDrawPoint snapped =
            m_view->SnapToGrid(MJDrawPoint(RoundTwips(twips.x), RoundTwips(twips.y)), snapOn);
        twips = MJGeometry::MJPoint2D(snapped.x, snapped.y);
    }
    // Snapping is done in the view's twips, before the change to the shape's coordinates. The
    // inverse transformation can bring fractions back, which ViewToSnappedTwips then rounds off.
    if (m_editController != nullptr)
        m_editController->GetShapeTransformation().InverseTransformPoint(twips);
    return twips;
}

MJDrawPoint ZANShapeToolPenBase::TwipsToView(const MJGeometry::MJPoint2D& twips) const
{
    // Takes the steps of ViewToTwips in reverse, the shape's transformation first and the zoom
    // after it. Twip 100 at zoom 20000 with the origin at 100 gives 100 + 200 = 300. Nothing is
    // divided here, so a zoom of 0 needs no guard: it puts the point on the origin.
    MJGeometry::MJPoint2D p = twips;
    if (m_editController != nullptr)
        m_editController->GetShapeTransformation().TransformPoint(p);
    MJVEDisplayInfo display;
    if (m_view != nullptr)
        display = m_view->GetDisplayInfo();
    return MJDrawPoint(display.m_originX + RoundTwips(p.x * display.m_zoom * 0.0001),
                       display.m_originY + RoundTwips(p.y * display.m_zoom * 0.0001));
}

MJDrawPoint ZANShapeToolPenBase::ViewToSnappedTwips(const MJDrawPoint& view) const
{
    const MJGeometry::MJPoint2D twips = ViewToTwips(view, true);
    return MJDrawPoint(RoundTwips(twips.x), RoundTwips(twips.y));
}

ZANUndoList* ZANShapeToolPenBase::FindUndoList() const
{
    // Stays null when there is no shape, no timeline or no file behind them; StartCommand then
    // opens nothing.
    ZANFile* file = nullptr;
    if (m_editController != nullptr)
    {
        if (ZANShapeObject* shape = m_editController->GetShapeObject())
            file = shape->GetFilePointer();
    }
    else if (m_timeline != nullptr)
        file = m_timeline->GetFile();
    return file != nullptr ? &file->GetUndoList() : nullptr;
}

ZANUndoList& ZANShapeToolPenBase::GetUndoList() const
{
    return *FindUndoList();
}

// The drag

void ZANShapeToolPenBase::LeftMouseDown(const MJDrawPoint&, unsigned) {}

void ZANShapeToolPenBase::LeftMouseClick(const MJDrawPoint&, unsigned) {}

void ZANShapeToolPenBase::LeftMouseDClick(const MJDrawPoint&, unsigned) {}

void ZANShapeToolPenBase::BeginLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    // The derived tool resets its drag state first, so that a command opened below already finds
    // the new gesture's values.
    StartDrag(ViewToSnappedTwips(point), flags);
    m_dragging = true;
    m_dragBuilt = false;
    if (m_commandDuringDrag)
        StartCommand();
}

void ZANShapeToolPenBase::UpdateLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    // Comes before the rebuild, because CreateObject reaches the derived tool's CreateShapeItem,
    // which builds from the state updated here.
    UpdateDrag(ViewToSnappedTwips(point), flags);
    if (!m_commandDuringDrag)
    {
        if (m_view != nullptr)
            m_view->ViewRedrawRect(MJDrawRect());
        return;
    }
    if (m_command == nullptr)
        return;
    // The order matters: the previous move's drawing is taken out, a new one is built into the
    // same command and then carried out. Without the unroll each move would leave another item
    // behind.
    UnrollCommand();
    CreateObject();
    DoCommand();
    m_dragBuilt = true;
    if (GetStatusBar() != nullptr)
        UpdateStatusBar();
}

void ZANShapeToolPenBase::EndLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    if (m_commandDuringDrag && m_command != nullptr && !m_dragBuilt)
    {
        // Released without a move since the drag began: the release point
        // makes the shape, rather than an empty step.
        UpdateLeftDrag(point, flags);
    }
    m_dragging = false;
    // Without a command during the drag the shape is made here, from the points gathered so far;
    // the release point is not read on this path.
    if (!m_commandDuringDrag)
    {
        StartCommand();
        if (m_command != nullptr)
            CreateObject();
    }
    if (m_command == nullptr)
    {
        // Nothing to record into (no project): nothing was drawn.
        CreationCancelled();
        return;
    }
    // CreationFinished and CreationCancelled can end in the deletion of this tool. The command is
    // therefore closed before either call, and no member is touched after it.
    if (DoFinalCreation())
    {
        CommitCommand();
        CreationFinished();
    }
    else
    {
        CancelCommand();
        CreationCancelled();
    }
}

void ZANShapeToolPenBase::CancelLeftDrag()
{
    // A tool without a command during the drag has none to cancel here, and only the hand-back
    // follows.
    m_dragging = false;
    if (m_command != nullptr)
        CancelCommand();
    CreationCancelled();
}

void ZANShapeToolPenBase::MouseMove(const MJDrawPoint&, unsigned)
{
    AttachToStatusBar();
    MJWindowManager::SetCursor(
        MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorCreate));
}

void ZANShapeToolPenBase::StartDrag(const MJDrawPoint&, unsigned) {}

void ZANShapeToolPenBase::UpdateDrag(const MJDrawPoint&, unsigned) {}

// The command

void ZANShapeToolPenBase::StartCommand()
{
    ZANUndoList* undo = FindUndoList();
    if (undo == nullptr)
        return;
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // The command stays with this list: a tool deleted by its controller's
    // destructor cancels it without asking the controller again.
    m_undoList = undo;
    // The list takes the command and the tool keeps the pointer it returns. InitialiseCommand runs
    // only when that is not null, so an override can use GetCommand without a test.
    m_command = undo->StartCommand(command);
    if (m_command != nullptr)
        InitialiseCommand();
    // An object kept from an earlier drawing does not belong to this command, so unrolling it must
    // leave the references alone.
    m_objectCreated = false;
}

void ZANShapeToolPenBase::UnrollCommand()
{
    if (m_undoList != nullptr && m_command != nullptr)
        m_undoList->UnrollCommand(m_command);
    // The object made by this command went with the unroll, so the references are dropped and
    // CreateObject makes a new one. An object from an earlier, committed drawing stays, and only
    // its new item is built again.
    if (m_objectCreated)
    {
        m_shapeObject = MJAutoInterface2<ZANShapeObject>();
        m_instance = MJAutoInterface2<ZANObjectInstance>();
        m_objectCreated = false;
    }
}

void ZANShapeToolPenBase::DoCommand()
{
    if (m_undoList != nullptr && m_command != nullptr)
        m_undoList->DoCommand(m_command);
}

void ZANShapeToolPenBase::CommitCommand()
{
    if (m_undoList != nullptr && m_command != nullptr)
        m_undoList->CommitCommand(m_command);
    m_command = nullptr;
    // From here on the object counts as established: on the stage the next drawing adds its item
    // to it instead of making another.
    m_objectCreated = false;
    m_committedItem = m_shapeItem;
}

void ZANShapeToolPenBase::CancelCommand()
{
    if (m_undoList != nullptr && m_command != nullptr)
        m_undoList->CancelCommand(m_command);
    m_command = nullptr;
    // What the cancelled command made is gone from the project: forget it,
    // so that a later drawing starts over.
    if (m_objectCreated)
    {
        m_shapeObject = MJAutoInterface2<ZANShapeObject>();
        m_instance = MJAutoInterface2<ZANObjectInstance>();
    }
    m_objectCreated = false;
    // The cancelled item must not stay reachable through m_shapeItem, which SelectShape reads.
    // Called without an open command, this method does no more than this reset.
    m_shapeItem = m_committedItem;
}

void ZANShapeToolPenBase::InitialiseCommand()
{
    m_command->SetDescription("Draw Shape");
}

// Making the drawing

void ZANShapeToolPenBase::CreateObject()
{
    // In the editor the shape is fetched again for each drawing, so the item goes to the one the
    // controller holds now.
    if (m_editController != nullptr)
    {
        MJAutoInterface2<ZANShapeObject> shape;
        shape.Assign(m_editController->GetShapeObject());
        m_shapeObject = shape;
    }
    else if (!m_shapeObject)
    {
        CreateShapeObject();
        m_objectCreated = true;
    }
    // Reached without an object when the timeline or its file is missing; the command then gets no
    // item.
    if (!m_shapeObject || m_shapeObject->GetItemList() == nullptr)
        return;

    MJAutoPtr2<ZANShapeItem> item;
    CreateShapeItem(item);
    if (!item)
        return;
    // The plain pointer is taken before the item is handed to the list, and the styles are set
    // while the item is still outside it, so they need no command of their own.
    m_shapeItem = item.Get();
    SetShapeItemStyles(m_shapeItem);
    ZANShapeItemList* list = m_shapeObject->GetItemList();
    list->InsertItem(item, list->GetTotalItems(), m_command);
}

void ZANShapeToolPenBase::CreateShapeObject()
{
    if (m_timeline == nullptr || m_timeline->GetFile() == nullptr)
        return;
    ZANFile* file = m_timeline->GetFile();
    // Must come first: the instance is placed with this offset, and derived tools subtract it when
    // they build their points.
    CalculateShapeObjectOffset();

    m_shapeObject = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
    // Named before it enters the file, hence the null command; InsertObject is what the command
    // records.
    m_shapeObject->SetObjectName(file->GetNewObjectName(GetShapeObjectBaseName(), false), nullptr);
    file->InsertObject(MJAutoInterface2<ZANObject>(m_shapeObject), 0, m_command);

    const MJString name = file->GetNewInstanceName(
        GetShapeObjectBaseName(), m_timeline, MJAutoInterface2<ZANObject>(m_shapeObject), false);
    m_instance = ZANInsertHeldInstance(*m_timeline, MJAutoInterface2<ZANObject>(m_shapeObject),
                                       name, m_shapeObjectOffset, m_command);
    // Relies on the new instance having at least one effect with at least one placement, as
    // neither is tested.
    m_transformation = m_instance->GetEffect(0)->GetPlacement(0)->GetTransformation2D();
}

void ZANShapeToolPenBase::CalculateShapeObjectOffset()
{
    m_shapeObjectOffset = MJGeometry::MJPoint2D(0, 0);
}

void ZANShapeToolPenBase::SetShapeItemStyles(ZANShapeItem* item)
{
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    if (item == nullptr || !options)
        return;
    item->SetLineStyle(options->GetCurrentLineStyle(), nullptr);
    item->SetFillStyle(options->GetCurrentFillStyle(), nullptr);
}

MJString ZANShapeToolPenBase::GetShapeObjectBaseName()
{
    return MJString("Shape");
}

bool ZANShapeToolPenBase::DoFinalCreation()
{
    return true;
}

void ZANShapeToolPenBase::SelectShape()
{
    // On the stage the instance of the first drawing is kept, so later drawings into the same
    // object select that same instance.
    if (m_editController != nullptr)
    {
        ZANShapeObject* shape = m_editController->GetShapeObject();
        if (shape == nullptr || m_shapeItem == nullptr)
            return;
        shape->GetItemSelection().Select(m_shapeItem, false);
        return;
    }
    if (m_timeline == nullptr || !m_instance)
        return;
    m_timeline->GetObjectInstanceSelection().Select(m_instance.Get(), false, true);
}

void ZANShapeToolPenBase::CreationFinished()
{
    SelectShape();
    HandBack();
}

void ZANShapeToolPenBase::CreationCancelled()
{
    HandBack();
}

void ZANShapeToolPenBase::HandBack()
{
    // Both replace, and so delete, this tool.
    if (m_editController != nullptr)
        m_editController->SetDefaultShapeTool();
    else if (m_view != nullptr)
        m_view->SetDefaultViewTool();
}

// The status bar

void ZANShapeToolPenBase::StatusBarAttach(MJUIStatusBar* statusBar)
{
    MJUIStatusBarOwner::StatusBarAttach(statusBar);
    // Goes in at index 0, the index StatusBarDetach removes; the two must be changed together.
    statusBar->InsertPanel(0, 200, MJString(), 0xFFFFFFFF);
}

void ZANShapeToolPenBase::StatusBarDetach(MJUIStatusBar* statusBar)
{
    MJUIStatusBarOwner::StatusBarDetach(statusBar);
    statusBar->RemovePanel(0);
}

void ZANShapeToolPenBase::UpdateStatusBar()
{
    MJUIStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    bar->SetStatusMessage(MJString());
    bar->SetPanelText(0, MJString());
}
