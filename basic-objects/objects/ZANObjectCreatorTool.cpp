/*
 * Turns a click or a drag on the stage into a new object and an instance of it, all inside one
 * undo command. Both paths run the same way: open the command, have CreateObject make the
 * definition, insert it, then let Finish commit and select it or roll it back. With live creation
 * the command is open for the whole drag and its content is rebuilt at each step; otherwise only a
 * rectangle is drawn until the button is released. Positions are held in twips, already snapped,
 * and are converted to view units just for drawing. An open command is marked by a non-null
 * m_command, which each commit or cancel clears.
 */
#include "basic-objects/objects/ZANObjectCreatorTool.h"

#include <algorithm>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANHeldInstance.h"
#include "basic/MJUndoList.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/IZANViews.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr MJColour ms_drag_rect_colour = MJRGB(0, 200, 0);

MJDrawRect Normalised(int left, int top, int right, int bottom)
{
    return MJDrawRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom));
}
} // namespace

ZANObjectCreatorTool::ZANObjectCreatorTool(IZANFrameView* frameView, bool liveCreation)
    : m_frameView(frameView), m_liveCreation(liveCreation)
{
}

ZANObjectCreatorTool::~ZANObjectCreatorTool()
{
    // A view that drops the tool in the middle of a live drag leaves no
    // half-made object behind.
    if (m_command != nullptr)
        CancelCommand();
    DetachFromStatusBar();
}

MJVEView* ZANObjectCreatorTool::GetView() const
{
    return m_frameView;
}

MJEditor::MJUndoList* ZANObjectCreatorTool::GetUndoList() const
{
    // Each link may be absent; a null result makes StartCommand do nothing, and so the creation is
    // given up.
    ZANTimeline* timeline = m_frameView ? m_frameView->GetTimeline() : nullptr;
    ZANFile* file = timeline ? timeline->GetFile() : nullptr;
    return file ? &file->GetUndoList() : nullptr;
}

void ZANObjectCreatorTool::Attach()
{
    AttachToStatusBar();
    if (ZANTimeline* timeline = m_frameView ? m_frameView->GetTimeline() : nullptr)
        timeline->GetObjectInstanceSelection().UnselectAll();
}

void ZANObjectCreatorTool::Detach()
{
    DetachFromStatusBar();
}

MJDrawPoint ZANObjectCreatorTool::TwipsFromView(const MJDrawPoint& viewPoint) const
{
    const MJVEDisplayInfo& display = m_frameView->GetDisplayInfo();
    // The zoom is in ten-thousandths: with origin 100 and zoom 5000, view x 150 gives 50 * 10000 /
    // 5000 = 100 twips. Multiplying first keeps the integer division from losing the fraction.
    const MJDrawPoint twips((viewPoint.x - display.m_originX) * 10000 / display.m_zoom,
                            (viewPoint.y - display.m_originY) * 10000 / display.m_zoom);
    // Alt reverses the grid setting for as long as it is held, so it turns snapping on as well as
    // off.
    bool snap = m_frameView->GetGridSettings().GetSnapEnabled();
    if (MJInput::IsKeyDown(MJVK::Menu))
        snap = !snap;
    return m_frameView->SnapToGrid(twips, snap);
}

MJDrawRect ZANObjectCreatorTool::GetDragRectTwips() const
{
    // With Control the start point is the centre: start (100, 100) and current (150, 130) give
    // (50, 70, 150, 130). The key is read at each call, so pressing it in mid-drag changes the
    // rectangle at the next redraw or step.
    if (MJInput::IsKeyDown(MJVK::Control))
        return Normalised(m_dragStart.x - (m_dragCurrent.x - m_dragStart.x),
                          m_dragStart.y - (m_dragCurrent.y - m_dragStart.y), m_dragCurrent.x,
                          m_dragCurrent.y);
    return Normalised(m_dragStart.x, m_dragStart.y, m_dragCurrent.x, m_dragCurrent.y);
}

void ZANObjectCreatorTool::StartCommand()
{
    MJEditor::MJUndoList* undo = GetUndoList();
    if (undo == nullptr)
        return;
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // The undo list takes the command and m_command only refers to it. It stays null when there is
    // no list or the list returns none, which callers must test before creating anything.
    m_command = undo->StartCommand(command);
    if (m_command != nullptr)
        InitialiseCommand();
}

void ZANObjectCreatorTool::CommitCommand()
{
    if (MJEditor::MJUndoList* undo = GetUndoList(); undo != nullptr && m_command != nullptr)
        undo->CommitCommand(m_command);
    m_command = nullptr;
}

void ZANObjectCreatorTool::CancelCommand()
{
    if (MJEditor::MJUndoList* undo = GetUndoList(); undo != nullptr && m_command != nullptr)
        undo->CancelCommand(m_command);
    // Cleared even when the undo list can no longer be reached, so the destructor will not try to
    // cancel it a second time.
    m_command = nullptr;
}

void ZANObjectCreatorTool::InitialiseCommand()
{
    m_command->SetDescription("Create Object");
}

// CreateObject must have filled m_object and a command must be open; an open command also means
// that a timeline and its file were found. The definition goes into the file before the instance
// that refers to it, both under the same command, so one undo takes back the two together.
void ZANObjectCreatorTool::InsertObject(const MJDrawPoint& position)
{
    ZANTimeline* timeline = m_frameView->GetTimeline();
    ZANFile* file = timeline->GetFile();
    file->InsertObject(m_object, 0, m_command);

    m_instance = ZANInsertHeldInstance(*timeline, m_object, m_object->GetObjectName(),
                                       MJGeometry::MJPoint2D(position.x, position.y), m_command);
}

// The hook for a last step before the commit. Returning false makes Finish roll the whole creation
// back.
bool ZANObjectCreatorTool::DoFinalCreation()
{
    return true;
}

void ZANObjectCreatorTool::CreationFinished()
{
    m_frameView->SetDefaultViewTool();
}

void ZANObjectCreatorTool::CreationCancelled()
{
    m_frameView->SetDefaultViewTool();
}

void ZANObjectCreatorTool::DrawDragRect(MJDC& dc, const MJDrawRect& rect)
{
    if (!m_drawDragRect)
        return;
    // The previous pen and brush are kept and selected again afterwards, so later drawing in this
    // context is not affected.
    const MJPen pen = dc.SelectPen(MJPen::Solid(ms_drag_rect_colour, 1));
    const MJBrush brush = dc.SelectBrush(MJBrush::Null());
    dc.Rectangle(rect);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

MJString ZANObjectCreatorTool::GetToolName() const
{
    return MJString("Object Creation Tool");
}

void ZANObjectCreatorTool::NameNewObject(ZANObject& object) const
{
    ZANTimeline* timeline = m_frameView->GetTimeline();
    // The name is built from the type's name by the file. No command is passed, so naming is not a
    // separate undo step.
    object.SetObjectName(
        timeline->GetFile()->GetNewInstanceName(object.GetObjectFactory().GetName(), timeline,
                                                MJAutoInterface2<ZANObject>(), false),
        nullptr);
}

void ZANObjectCreatorTool::EditNewObjectInPlace()
{
    auto* controller = dynamic_cast<ZANObjectEditInPlaceController*>(m_frameView);
    MJAutoPtr2<ZANObjectEditInPlaceTool> tool;
    if (controller != nullptr && m_object && m_instance)
        m_object->GetEditInPlaceTool(tool, m_instance, controller);
    // Without a controller, an object or an instance, or when the object offers no tool of its
    // own, the view goes back to its default tool.
    if (!tool)
    {
        m_frameView->SetDefaultViewTool();
        return;
    }
    // Ownership moves from the derived pointer to one of the base type that SetViewTool accepts.
    // The view may delete this tool in that call, so nothing may follow it.
    MJAutoPtr2<MJVETool> taken(tool.Detach());
    m_frameView->SetViewTool(taken);
}

void ZANObjectCreatorTool::DrawTool(MJVEDrawInfo& drawInfo)
{
    if (!m_dragging || drawInfo.m_dc == nullptr)
        return;
    const MJDrawRect r = GetDragRectTwips();
    // The inverse of TwipsFromView: at zoom 5000 and origin 100, 100 twips land on view coordinate
    // 150.
    const auto toView = [&](int value, int origin)
    { return value * drawInfo.m_zoom / 10000 + origin; };
    DrawDragRect(drawInfo.GetDC(),
                 MJDrawRect(toView(r.left, drawInfo.m_originX), toView(r.top, drawInfo.m_originY),
                            toView(r.right, drawInfo.m_originX),
                            toView(r.bottom, drawInfo.m_originY)));
}

void ZANObjectCreatorTool::LeftMouseDown(const MJDrawPoint&, unsigned) {}

void ZANObjectCreatorTool::LeftMouseDClick(const MJDrawPoint&, unsigned) {}

void ZANObjectCreatorTool::LeftMouseClick(const MJDrawPoint& point, unsigned)
{
    StartCommand();
    if (m_command == nullptr)
        return;
    // A click draws no rectangle, so it passes true and an empty size; the drag paths pass false
    // and the size drawn.
    CreateObject(true, MJDrawSize(0, 0));
    InsertObject(TwipsFromView(point));
    Finish();
}

void ZANObjectCreatorTool::BeginLeftDrag(const MJDrawPoint& point, unsigned)
{
    m_dragStart = m_dragCurrent = TwipsFromView(point);
    m_dragging = true;
    // Opened at the start so that every step of the drag can be unrolled and redone within the
    // same command.
    if (m_liveCreation)
        StartCommand();
}

void ZANObjectCreatorTool::UpdateLeftDrag(const MJDrawPoint& point, unsigned)
{
    m_dragCurrent = TwipsFromView(point);
    if (!m_liveCreation)
    {
        m_frameView->ViewRedrawRect(MJDrawRect());
        return;
    }
    MJEditor::MJUndoList* undo = GetUndoList();
    if (undo == nullptr || m_command == nullptr)
        return;
    // Takes back what the previous step inserted before the new object is made. Without it, each
    // mouse move would leave one more object in the command.
    undo->UnrollCommand(m_command);
    const MJDrawRect r = GetDragRectTwips();
    CreateObject(false, MJDrawSize(r.Width(), r.Height()));
    InsertObject(MJDrawPoint(r.left, r.top));
    undo->DoCommand(m_command);
    if (GetStatusBar() != nullptr)
        UpdateStatusBar();
}

void ZANObjectCreatorTool::EndLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    m_dragging = false;
    if (!m_liveCreation)
    {
        // The command is opened only now, and the rectangle is taken from the release point rather
        // than from the last move.
        m_dragCurrent = TwipsFromView(point);
        StartCommand();
        if (m_command == nullptr)
            return;
        const MJDrawRect r = GetDragRectTwips();
        CreateObject(false, MJDrawSize(r.Width(), r.Height()));
        InsertObject(MJDrawPoint(r.left, r.top));
    }
    else if (m_command == nullptr)
        return;
    else if (!m_object)
    {
        // A drag released without a step in between: the release point
        // makes the rectangle.
        UpdateLeftDrag(point, flags);
    }
    Finish();
}

void ZANObjectCreatorTool::CancelLeftDrag()
{
    m_dragging = false;
    // Without live creation there is no command yet at this point; the redraw below then just
    // removes the drag rectangle.
    if (m_command != nullptr)
        CancelCommand();
    m_frameView->ViewRedrawRect(MJDrawRect());
}

void ZANObjectCreatorTool::Finish()
{
    // Asked while the command is still open, so that a refusal can undo everything, including what
    // earlier live steps inserted.
    if (!DoFinalCreation())
    {
        CancelCommand();
        CreationCancelled();
        return;
    }
    CommitCommand();
    SelectOnly(m_instance.Get());
    // The view may replace (and so delete) this tool here: nothing after it.
    CreationFinished();
}

void ZANObjectCreatorTool::SelectOnly(ZANObjectInstance* instance)
{
    ZANTimeline* timeline = m_frameView->GetTimeline();
    // Without an instance the selection is left as it is.
    if (timeline == nullptr || instance == nullptr)
        return;
    timeline->GetObjectInstanceSelection().SetSelection(instance, false, true);
}

void ZANObjectCreatorTool::MouseMove(const MJDrawPoint& point, unsigned)
{
    AttachToStatusBar();
    m_mousePosition = TwipsFromView(point);
    MJWindowManager::SetCursor(
        MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorCreate));
    if (GetStatusBar() != nullptr)
        UpdateStatusBar();
}

void ZANObjectCreatorTool::StatusBarAttach(MJUIStatusBar* statusBar)
{
    MJUIStatusBarOwner::StatusBarAttach(statusBar);
    // Goes in at index 0, the same index that UpdateStatusBar writes to and StatusBarDetach
    // removes; the three must stay in step.
    statusBar->InsertPanel(0, 200, MJString(), 0xFFFFFFFF);
}

void ZANObjectCreatorTool::StatusBarDetach(MJUIStatusBar* statusBar)
{
    MJUIStatusBarOwner::StatusBarDetach(statusBar);
    statusBar->RemovePanel(0);
}

void ZANObjectCreatorTool::UpdateStatusBar()
{
    MJUIStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    bar->SetStatusMessage(
        GetToolName() +
        " - Click, or click and drag to create. Control to centre. Alt toggles grid.");
    MJString text;
    if (m_dragging)
    {
        // Twips are shown as pixels, 20 to one: a rectangle 400 twips wide reads as 20.
        const MJDrawRect r = GetDragRectTwips();
        text.Format("(%d, %d, %d, %d) Size(%d, %d)", r.left / 20, r.top / 20, r.right / 20,
                    r.bottom / 20, r.Width() / 20, r.Height() / 20);
    }
    else
        text.Format("(%d, %d)", m_mousePosition.x / 20, m_mousePosition.y / 20);
    bar->SetPanelText(0, text);
}
