/*
 * Shows one layer of a morph mesh over a picture of its object, and lets the user edit it with the
 * mouse and a context menu. Mesh points live in a unit square laid over m_pictureArea, so the
 * layout must be current before drawing, hit testing or dragging. The rendered picture is cached,
 * dropped when zoom, scroll or size changes, and rebuilt at the next paint. An optional partner
 * control follows the selection and scrolling, and the zoom on request. Edits go straight into the
 * triangulation, which the control does not own, and the parent then gets a command message.
 */
#include "basic-effects/morph/MorphMeshCtrl.h"

#include "MJUTIL/MJRect.h"
#include "basic-effects/morph/MorphEditGrid.h"
#include "basic-effects/morph/MorphEditGridTriangulation.h"
#include "basic/MJImage2.h"
#include "controls/MJControlDraw.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"

#include <cmath>
#include <cstdlib>

using MJGeometry::MJPoint2D;

namespace
{
// The source the menu's commands are named by.
constexpr MJOSGUID ms_menu_source = {
    0x4E1C7A52, 0x90B3, 0x4D6F, {0xA8, 0x15, 0x3C, 0x7E, 0x02, 0xD9, 0x64, 0xB1}};

// One entry of the context menu. The id is also what IsMenuCommandEnabled and DoMenuCommand choose
// by, so a new entry needs a case in both.
struct MenuItem
{
    int id;
    const char* text;
};
// 0 stands for a separator.
constexpr MenuItem ms_menu_items[] = {
    {MorphMeshCtrl::ms_reverse_diagonal_id, "Reverse Diagonal"},
    {MorphMeshCtrl::ms_snap_point_id, "Snap Point"},
    {0, nullptr},
    {MorphMeshCtrl::ms_insert_column_id, "Insert Column"},
    {MorphMeshCtrl::ms_delete_column_id, "Delete Column"},
    {MorphMeshCtrl::ms_insert_row_id, "Insert Row"},
    {MorphMeshCtrl::ms_delete_row_id, "Delete Row"},
    {0, nullptr},
    {MorphMeshCtrl::ms_split_grid_id, "Split Grid"},
    {MorphMeshCtrl::ms_unsplit_grid_id, "Unsplit Grid"},
    {0, nullptr},
    {MorphMeshCtrl::ms_reset_uniform_id, "Reset Uniform Grid"},
};

// Replaces the top byte of the system colour by 0xFF, so that the 32-bit picture starts out opaque
// where the object paints nothing.
std::uint32_t OpaqueButtonFace()
{
    return 0xFF000000u | (MJGetSysColour(MJSysColour::BtnFace) & 0xFFFFFFu);
}
} // namespace

MorphMeshCtrl::MorphMeshCtrl() = default;

MorphMeshCtrl::~MorphMeshCtrl()
{
    // The partner's pointer is cleared only if it still points here, since it may have been paired
    // with another control. Left alone, it would dangle and be used at the partner's next scroll
    // or selection.
    if (m_partner != nullptr && m_partner->m_partner == this)
        m_partner->m_partner = nullptr;
    m_picture.reset();
    m_object.Free();
}

bool MorphMeshCtrl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (!CreateEx(MJWSEx::ClientEdge, GetControlClassName(), "Mesh Control",
                  style | MJWS::Child | MJWS::HScroll | MJWS::VScroll, rect, parent, id))
        return false;
    // These steps need the window: CalculateLayout returns at once without one. A mesh set before
    // creation therefore gets its layout here.
    m_doubleBuffer.SetWindow(this);
    CalculateLayout();
    UpdateScrollbars();
    return true;
}

// Null both when no mesh is set and when the mesh is not an edit grid. Row and column drags and
// the context menu depend on it, while moving single points does not.
MorphEditGridTriangulation* MorphMeshCtrl::GetEditGrid() const
{
    return dynamic_cast<MorphEditGridTriangulation*>(m_triangulation);
}

bool MorphMeshCtrl::HasPictureArea() const
{
    // Two pixels each way at least: the unit square maps onto width - 1.
    return m_pictureArea.Width() >= 2 && m_pictureArea.Height() >= 2;
}

// The triangulation and the partner are only pointed at, so they must stay alive while they are
// set here. The menu cell belongs to the old mesh and is forgotten, and a selection past the new
// point count is cleared. The pairing is one way: the partner needs its own call naming this
// control.
void MorphMeshCtrl::SetMesh(MorphTriangulation* triangulation, int layer,
                            MJAutoInterface2<ZANObject> object, MorphMeshCtrl* partner)
{
    m_triangulation = triangulation;
    m_layer = layer;
    m_object = std::move(object);
    m_partner = partner;
    m_menuNode = nullptr;
    ValidateSelection();
    CalculateLayout();
    DropPicture();
    UpdateScrollbars();
    UpdatePicture(true);
    if (IsWindow())
        Invalidate(false);
}

// Keeps the mesh, the selection and the menu cell. The area has to be laid out again because it
// follows the proportions of the object.
void MorphMeshCtrl::SetObject(MJAutoInterface2<ZANObject> object)
{
    m_object = std::move(object);
    CalculateLayout();
    UpdateScrollbars();
    UpdatePicture(true);
    if (IsWindow())
        Invalidate(false);
}

void MorphMeshCtrl::CalculateLayout()
{
    if (!IsWindow())
        return;
    if (!m_object)
    {
        m_pictureArea = MJDrawRect();
        return;
    }
    // The bars stay shown (disabled while there is nothing to scroll), so
    // the client area does not change as the contents grow past it.
    const MJDrawRect client = GetClientRect();
    const MJDrawRect bounds = m_object->GetBoundingRectTwips();
    MJRect area(client.left, client.top, m_zoom * client.right, m_zoom * client.bottom);
    area.AspectTo(bounds.right - bounds.left, bounds.bottom - bounds.top, 1);
    const int width = area.Width();
    const int height = area.Height();
    // The area is centred along an axis where it is smaller than the window, and otherwise starts
    // at 0 and is reached by scrolling. In a client 200 wide, an area 100 wide starts at 50 and
    // one 400 wide starts at 0.
    const int left = width < client.Width() ? client.left + (client.Width() - width) / 2 : 0;
    const int top = height < client.Height() ? client.top + (client.Height() - height) / 2 : 0;
    m_pictureArea = MJDrawRect(left, top, left + width, top + height);
    // An object of no width or height has no square to lay the mesh on.
    if (!HasPictureArea())
        m_pictureArea = MJDrawRect();
}

// Leaves the rendering to the next DrawScrolled, so that several changes in a row cost one render.
void MorphMeshCtrl::DropPicture()
{
    m_picture.reset();
}

// Renders only the visible part, so the buffer never exceeds the client area however far the user
// zooms in. Without force an existing picture is kept. The picture is null afterwards when there
// is nothing to show or the buffer could not be created, and painting then goes on without it.
void MorphMeshCtrl::UpdatePicture(bool force)
{
    CalculateLayout();
    if (!IsWindow() || !m_object || !HasPictureArea())
    {
        m_picture.reset();
        return;
    }
    if (m_picture && !force)
        return;
    const MJDrawRect client = GetClientRect();
    const MJDrawPoint scroll = GetScrollPosition();
    const MJDrawRect& a = m_pictureArea;
    // The visible part, in coordinates that do not move with scrolling: the area's origin plus the
    // scroll offset, cut off at the area's far edges. With a client 200 wide, an area from 0 to
    // 800 and a scroll of 150, it runs from 150 to 350.
    MJDrawRect rect(a.left + scroll.x, a.top + scroll.y, 0, 0);
    rect.right = std::min(rect.left + client.Width(), a.right);
    rect.bottom = std::min(rect.top + client.Height(), a.bottom);
    m_picture.reset();
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    auto picture = std::make_unique<MJVEDrawBuffer>();
    if (!picture->Create(rect.Width(), rect.Height(), 32, nullptr))
        return;
    picture->GetImage()->FillSolid(OpaqueButtonFace());
    // The object is laid out at its full zoomed size but shifted back by the scroll, so that the
    // visible part lands at the buffer's origin.
    DrawObjectInRect(*m_object, *picture,
                     MJDrawRect(-scroll.x, -scroll.y, a.Width() - scroll.x, a.Height() - scroll.y));
    ++m_pictureRenders;
    m_pictureRect = rect;
    m_picture = std::move(picture);
}

// The size of the area without its centring margins, and 0 by 0 when there is nothing to lay the
// mesh on.
MJDrawSize MorphMeshCtrl::GetVirtualSize() const
{
    return MJDrawSize(m_pictureArea.Width(), m_pictureArea.Height());
}

// Maps 1 to the last pixel of the area and not to the one after it. In an area from 50 to 151
// without scrolling, 0 gives 50, 0.5 gives 100 and 1 gives 150. Fractions of a pixel are cut off.
MJDrawPoint MorphMeshCtrl::UnitToWindow(const MJPoint2D& point) const
{
    const MJDrawRect& a = m_pictureArea;
    const MJDrawPoint scroll = GetScrollPosition();
    return MJDrawPoint(static_cast<int>((a.right - a.left - 1) * point.x + a.left - scroll.x),
                       static_cast<int>((a.bottom - a.top - 1) * point.y + a.top - scroll.y));
}

// The inverse of UnitToWindow, except for the fractions that it cuts off. The check on the area
// also protects the division, since a width of 1 would make the divisor 0. A position outside the
// area gives values below 0 or above 1; nothing is clamped here.
MJPoint2D MorphMeshCtrl::WindowToUnit(MJDrawPoint point) const
{
    if (!HasPictureArea())
        return MJPoint2D();
    const MJDrawRect& a = m_pictureArea;
    const MJDrawPoint scroll = GetScrollPosition();
    return MJPoint2D(static_cast<double>(point.x + scroll.x - a.left) / (a.right - a.left - 1),
                     static_cast<double>(point.y + scroll.y - a.top) / (a.bottom - a.top - 1));
}

// Returns the first point within reach, so the lowest index wins where points lie close together,
// and -1 when there is none.
int MorphMeshCtrl::HitTestPoint(const MJPoint2D& point) const
{
    if (m_triangulation == nullptr || !HasPictureArea())
        return -1;
    // Five pixels as a fraction of the area's width, 0.01 when it is 500 wide. The reach on screen
    // thus stays the same as the zoom grows.
    const double d = 5.0 / (m_pictureArea.right - m_pictureArea.left);
    const int count = m_triangulation->GetNumberOfPoints();
    for (int i = 0; i < count; ++i)
    {
        const MJPoint2D& q = m_triangulation->GetPoint(i, m_layer);
        if (std::fabs(q.x - point.x) < d && std::fabs(q.y - point.y) < d)
            return i;
    }
    return -1;
}

// UpdateWindow paints at once instead of waiting for the message queue to run empty, so a drag
// stays visible while mouse messages keep coming.
void MorphMeshCtrl::RepaintNow()
{
    if (!IsWindow())
        return;
    Invalidate(false);
    UpdateWindow();
}

// Builds the whole frame in the double buffer and copies it to the target at the end, which avoids
// flicker. The order matters: the picture first, then the mesh lines, then the points on top.
void MorphMeshCtrl::DrawScrolled(MJDC& target, MJDrawPoint scroll)
{
    MJDC* dc = m_doubleBuffer.GetDC();
    if (dc == nullptr)
        return;
    const MJDrawRect client = GetClientRect();
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    if (!HasPictureArea())
    {
        dc->FillSolidRect(client, face);
        m_doubleBuffer.UpdateWindow(target);
        return;
    }
    const MJDrawRect area = m_pictureArea.Offset(-scroll.x, -scroll.y);
    MJControlDraw::DrawSolidRing(*dc, client, area, face);
    // A scroll, resize or zoom has dropped the picture by now, and this is where it is rendered
    // again.
    if (!m_picture)
        UpdatePicture(false);
    if (m_picture && m_picture->GetImage() != nullptr)
    {
        const MJDrawRect at = m_pictureRect.Offset(-scroll.x, -scroll.y);
        m_picture->GetImage()->DrawImage(dc, MJRect(at.left, at.top, at.right, at.bottom),
                                         MJRect(0, 0, m_picture->Width(), m_picture->Height()),
                                         static_cast<std::uint32_t>(-1),
                                         static_cast<std::uint32_t>(-1), 0);
    }
    if (m_triangulation != nullptr)
    {
        const MJPen oldPen = dc->SelectPen(MJPen::Solid(0));
        const MJBrush oldBrush = dc->SelectBrush(MJBrush::Null());
        // The lines invert the pixels beneath them, so they show on light and dark pictures alike.
        // The pen's colour plays no part in this mode, which is why the points switch back to
        // CopyPen.
        const MJRop2 oldRop = dc->SetRop2(MJRop2::Not);
        const int lines = m_triangulation->GetNumberOfLines();
        for (int i = 0; i < lines; ++i)
        {
            MJPoint2D start, end;
            m_triangulation->GetLine(i, m_layer, start, end);
            dc->MoveTo(UnitToWindow(start));
            dc->LineTo(UnitToWindow(end));
        }
        dc->SetRop2(MJRop2::CopyPen);
        dc->SelectPen(MJPen::Solid(MJRGB(255, 255, 255)));
        const MJBrush black = MJBrush::Solid(0);
        const MJBrush red = MJBrush::Solid(MJRGB(255, 0, 0));
        const int points = m_triangulation->GetNumberOfPoints();
        for (int i = 0; i < points; ++i)
        {
            const MJDrawPoint p = UnitToWindow(m_triangulation->GetPoint(i, m_layer));
            if (i == m_selection)
            {
                dc->SelectBrush(red);
                dc->Ellipse(MJDrawRect(p.x - 3, p.y - 3, p.x + 4, p.y + 4));
            }
            else
            {
                dc->SelectBrush(black);
                dc->Ellipse(MJDrawRect(p.x - 2, p.y - 2, p.x + 3, p.y + 4));
            }
        }
        // The old mode, brush and pen go back before the copy, so that the next user of the
        // buffer's DC finds it as it was.
        dc->SetRop2(oldRop);
        dc->SelectBrush(oldBrush);
        dc->SelectPen(oldPen);
    }
    m_doubleBuffer.UpdateWindow(target);
}

void MorphMeshCtrl::ScrollPositionChanged(MJDrawPoint moved)
{
    // The picture holds only the part that was visible, so a scroll makes it stale. It goes before
    // the base class is called, so that painting from there cannot show the old one.
    DropPicture();
    MJScrollWnd::ScrollPositionChanged(moved);
    // The partner scrolls to the same place; its own scrolling does not
    // come back here.
    if (m_partner == nullptr || m_scrollGuard || !m_partner->IsWindow())
        return;
    m_partner->m_scrollGuard = true;
    const MJDrawPoint mine = GetScrollPosition();
    const MJDrawPoint theirs = m_partner->GetScrollPosition();
    // Moves by the difference between the two positions rather than by the last step, so a partner
    // that was out of place catches up: if this control is at 100 and the partner at 30, it moves
    // by 70.
    m_partner->Scroll(mine.x - theirs.x, mine.y - theirs.y, true);
    m_partner->m_scrollGuard = false;
}

void MorphMeshCtrl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    // Done before the base class runs, so that GetVirtualSize already answers for the new window
    // size.
    CalculateLayout();
    DropPicture();
    MJScrollWnd::OnSize(kind, size);
}

// Takes the factor as given, since ZoomIn and ZoomOut check the limits first. The layout must
// precede UpdateScrollbars because the virtual size comes from it.
void MorphMeshCtrl::Zoom(int zoom)
{
    m_zoom = zoom;
    CalculateLayout();
    DropPicture();
    // The partner keeps its place while this one's bars are set.
    const bool guard = m_scrollGuard;
    m_scrollGuard = true;
    UpdateScrollbars();
    // Put back rather than cleared, because a partner that is scrolling this control may have set
    // the guard itself.
    m_scrollGuard = guard;
    RepaintNow();
}

// The partner is called with false, or the two would keep calling each other. When this control is
// at its limit, the partner is not zoomed either.
void MorphMeshCtrl::ZoomIn(bool both)
{
    if (!CanZoomIn())
        return;
    Zoom(m_zoom * 2);
    if (both && m_partner != nullptr)
        m_partner->ZoomIn(false);
}

// Halving exactly undoes the doubling of ZoomIn, as from 4 back to 2.
void MorphMeshCtrl::ZoomOut(bool both)
{
    if (!CanZoomOut())
        return;
    Zoom(m_zoom / 2);
    if (both && m_partner != nullptr)
        m_partner->ZoomOut(false);
}

// An index of -1 selects nothing; the range is not checked here. The partner's field is written
// directly, because its own SetSelection would paint this control a second time.
void MorphMeshCtrl::SetSelection(int index)
{
    if (index == m_selection)
        return;
    m_selection = index;
    RepaintNow();
    if (m_partner != nullptr)
    {
        m_partner->m_selection = index;
        m_partner->RepaintNow();
    }
}

// Goes by the number alone: with 9 points left, a selection of 9 becomes -1, while 8 is kept.
void MorphMeshCtrl::ValidateSelection()
{
    const int points = m_triangulation != nullptr ? m_triangulation->GetNumberOfPoints() : 0;
    if (m_selection < -1 || m_selection >= points)
        m_selection = -1;
}

// Uses the form of an ordinary control's command message: the control's id with notification code
// 0, and its window handle. SendMessage returns only after the parent has handled it, so the mesh
// must be in its final state before this call.
void MorphMeshCtrl::NotifyParent()
{
    MJWnd* parent = GetParent();
    if (parent != nullptr && IsWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), 0),
                            static_cast<std::intptr_t>(GetHandle()));
}

// The mouse.

void MorphMeshCtrl::OnLButtonDown(unsigned, MJDrawPoint point)
{
    // Only the press is recorded here. The mouse is not captured until OnMouseMove decides that
    // this is a drag.
    m_press = point;
    m_buttonDown = true;
    m_dragging = false;
    // A press away from the points clears the selection, and OnMouseMove then has nothing to drag.
    SetSelection(HasPictureArea() ? HitTestPoint(WindowToUnit(point)) : -1);
    RepaintNow();
}

void MorphMeshCtrl::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    if (!m_buttonDown)
    {
        MJScrollWnd::OnMouseMove(keys, point);
        return;
    }
    // A release we never saw (outside, before the drag took the mouse)
    // ended the press.
    if ((keys & MJMouseKeys::LButton) == 0)
    {
        m_buttonDown = false;
        return;
    }
    if (m_selection < 0 || m_triangulation == nullptr || !HasPictureArea())
        return;
    const int dx = point.x - m_press.x;
    const int dy = point.y - m_press.y;
    if (!m_dragging)
    {
        // Small movements during a click must not shift the point, so the drag begins once the
        // mouse has moved the threshold distance in x or y.
        if (std::abs(dx) < ms_drag_threshold && std::abs(dy) < ms_drag_threshold)
            return;
        m_dragging = true;
        m_dragStart = m_triangulation->GetPoint(m_selection, m_layer);
        // With the capture, moves and the release still arrive when the mouse leaves the window.
        SetCapture();
    }
    // The target is the point's place at the start of the drag plus the whole distance from the
    // press, not the last step added on. Rounding to pixels therefore does not build up, and a
    // point held back by the mesh can catch up with the mouse.
    const MJDrawPoint start = UnitToWindow(m_dragStart);
    MJPoint2D wanted = WindowToUnit(MJDrawPoint(start.x + dx, start.y + dy));
    MorphEditGridTriangulation* grid = GetEditGrid();
    // On a grid, Control moves the point's row and Shift its column, with Control winning if both
    // are held. Other meshes ignore the keys and move the single point.
    if (grid != nullptr && (keys & MJMouseKeys::Control) != 0)
        grid->MoveRow(m_selection, m_layer, wanted);
    else if (grid != nullptr && (keys & MJMouseKeys::Shift) != 0)
        grid->MoveColumn(m_selection, m_layer, wanted);
    else
        m_triangulation->MovePoint(m_selection, m_layer, wanted);
    // The parent is not told yet; it hears once, when the drag ends.
    RepaintNow();
}

void MorphMeshCtrl::OnLButtonUp(unsigned, MJDrawPoint)
{
    m_buttonDown = false;
    if (!m_dragging)
        return;
    // Cleared before the capture is released, because the release brings OnCaptureChanged, which
    // would notify the parent a second time if a drag still seemed to be under way.
    m_dragging = false;
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    NotifyParent();
}

// The second press of a double click arrives here and not in OnLButtonDown. Clearing the flag
// keeps it from starting a drag.
void MorphMeshCtrl::OnLButtonDblClk(unsigned, MJDrawPoint)
{
    m_buttonDown = false;
}

void MorphMeshCtrl::OnCaptureChanged(MJWindowHandle newCapture)
{
    MJScrollWnd::OnCaptureChanged(newCapture);
    // The mouse taken away mid-drag: the points stay where they were
    // dragged, and the parent hears of it.
    if (m_dragging && newCapture != GetHandle())
    {
        m_dragging = false;
        m_buttonDown = false;
        NotifyParent();
    }
}

void MorphMeshCtrl::OnRButtonDown(unsigned, MJDrawPoint point)
{
    // Besides deciding whether a menu opens at all, this call stores the cell that the menu's
    // commands will work on.
    if (!FindMenuCell(point))
        return;
    MJUIElementMenu menu;
    FillContextMenu(menu);
    const MJDrawPoint screen = ClientToScreen(point);
    // A runner, when one is set, receives the filled menu and the screen position in place of the
    // popup.
    if (m_menuRunner)
        m_menuRunner(menu, screen);
    else
        menu.TrackPopupMenu(screen, false);
}

// The context menu.

bool MorphMeshCtrl::FindMenuCell(MJDrawPoint point)
{
    MorphEditGridTriangulation* grid = GetEditGrid();
    if (grid == nullptr || !HasPictureArea())
        return false;
    // The results go into locals first, so a miss leaves the remembered cell unchanged.
    MorphEditGrid* node = nullptr;
    int column = 0, row = 0;
    if (!grid->FindCell(WindowToUnit(point), m_layer, node, column, row))
        return false;
    m_menuNode = node;
    m_menuColumn = column;
    m_menuRow = row;
    return true;
}

// Makes the control the target of the menu's notifications, so that enabling and running the
// commands both come back to ProcessUINotification. The source GUID marks them as belonging to
// this menu, since ids alone could match those of other commands.
void MorphMeshCtrl::FillContextMenu(MJUIElementMenu& menu)
{
    menu.SetOwnerNotificationTarget(this);
    for (const MenuItem& item : ms_menu_items)
    {
        if (item.id == 0)
        {
            menu.InsertSeparator(menu.GetTotalItems());
            continue;
        }
        MJAutoPtr2<MJUIElementCommand> command(new MJUIElementCommand);
        command->SetSourceGUID(ms_menu_source);
        command->SetId(item.id);
        command->SetElementName(item.text);
        command->SetElementMenuText(item.text);
        command->SetDefaultEnable(true);
        menu.InsertUICommand(command, menu.GetTotalItems());
    }
}

// Elements from another source are left to others by returning false. A command counts as handled
// even when DoMenuCommand changed nothing, since its result is not passed on.
bool MorphMeshCtrl::ProcessUINotification(MJUIEventNotification* notification)
{
    MJUIElement* element = notification != nullptr ? notification->GetElement() : nullptr;
    if (element == nullptr || !(element->GetSourceGUID() == ms_menu_source))
        return false;
    switch (notification->GetType())
    {
    case MJUIEventNotification::EventUpdate:
        element->Enable(IsMenuCommandEnabled(element->GetId()));
        return true;
    case MJUIEventNotification::EventCommand:
        DoMenuCommand(element->GetId());
        return true;
    default:
        return false;
    }
}

// Searches the parent for the cell that holds the menu node. The column and row are meaningful
// only when it returns true; the top grid has no parent and gives false.
bool MorphMeshCtrl::FindParentCell(int& column, int& row) const
{
    MorphEditGrid* parent = m_menuNode != nullptr ? m_menuNode->GetParent() : nullptr;
    if (parent == nullptr)
        return false;
    for (row = 0; row < parent->GetRows(); ++row)
        for (column = 0; column < parent->GetColumns(); ++column)
            if (parent->GetChild(column, row) == m_menuNode)
                return true;
    return false;
}

// m_menuNode points into the real mesh, so its counterpart in the copy is found by position. The
// returned node belongs to the copy and must not be used after the copy is gone. Without a
// counterpart both results are null.
std::unique_ptr<MorphEditGridTriangulation> MorphMeshCtrl::CopyForTest(MorphEditGrid*& node) const
{
    node = nullptr;
    MorphEditGridTriangulation* grid = GetEditGrid();
    if (grid == nullptr || m_menuNode == nullptr)
        return nullptr;
    auto copy = std::make_unique<MorphEditGridTriangulation>(*grid);
    // Only cells of the top grid split: the menu node is the top grid or
    // one of its children.
    int column = 0, row = 0;
    if (m_menuNode == grid->GetRoot())
        node = copy->GetRoot();
    else if (FindParentCell(column, row))
        node = copy->GetRoot()->GetChild(column, row);
    return node != nullptr ? std::move(copy) : nullptr;
}

// Answers whether a command would leave a valid mesh, mostly by trying it. Snapping, inserting and
// deleting are tried on a copy, so the mesh on show is not disturbed.
bool MorphMeshCtrl::IsMenuCommandEnabled(int id)
{
    MorphEditGridTriangulation* grid = GetEditGrid();
    if (grid == nullptr)
        return false;
    if (id == ms_reset_uniform_id)
        return true;
    if (id == ms_snap_point_id)
    {
        if (m_selection < 0 || m_selection >= grid->GetNumberOfPoints())
            return false;
        // Where the point would go, tried on a copy.
        const MJPoint2D other = grid->GetPoint(m_selection, 1 - m_layer);
        MorphEditGridTriangulation copy(*grid);
        // MovePoint takes the position by reference and can change it. The snap is offered only if
        // the value comes back unchanged, meaning that the point would land exactly on its place
        // in the other layer.
        MJPoint2D moved = other;
        copy.MovePoint(m_selection, m_layer, moved);
        return moved.x == other.x && moved.y == other.y;
    }
    if (m_menuNode == nullptr)
        return false;
    MorphEditGrid* node = nullptr;
    switch (id)
    {
    case ms_reverse_diagonal_id:
    {
        const bool flag = m_menuNode->GetDiagonal(m_menuColumn, m_menuRow);
        // Tried on the mesh itself, since a single flag is easily put back. Nothing may return or
        // paint between the flip and the restoring call below.
        m_menuNode->SetDiagonal(m_menuColumn, m_menuRow, !flag);
        const bool valid = m_menuNode->IsValid();
        m_menuNode->SetDiagonal(m_menuColumn, m_menuRow, flag);
        return valid;
    }
    case ms_insert_column_id:
    case ms_insert_row_id:
    {
        std::unique_ptr<MorphEditGridTriangulation> copy = CopyForTest(node);
        if (!copy)
            return false;
        if (id == ms_insert_column_id)
            node->InsertColumn(m_menuColumn);
        else
            node->InsertRow(m_menuRow);
        return copy->GetRoot()->IsValid();
    }
    case ms_delete_column_id:
    case ms_delete_row_id:
    {
        const bool columns = id == ms_delete_column_id;
        if ((columns ? m_menuNode->GetColumns() : m_menuNode->GetRows()) <= 1)
            return false;
        std::unique_ptr<MorphEditGridTriangulation> copy = CopyForTest(node);
        if (!copy)
            return false;
        // The index is held to the last but one: with 4 columns, numbered 0 to 3, a click in
        // column 3 deletes with index 2. The check for more than one column keeps it from going
        // negative. DoMenuCommand must limit it in the same way, or the test would be of a
        // different deletion.
        if (columns)
            node->DeleteColumn(std::min(m_menuColumn, node->GetColumns() - 2));
        else
            node->DeleteRow(std::min(m_menuRow, node->GetRows() - 2));
        return copy->GetRoot()->IsValid();
    }
    case ms_split_grid_id:
        // Splitting goes one level deep: the top grid's cells can be split, and a grid inside such
        // a cell can only be removed again.
        return m_menuNode == grid->GetRoot();
    case ms_unsplit_grid_id:
        return m_menuNode != grid->GetRoot();
    default:
        return false;
    }
}

// Applies a command to the real mesh and returns false when it was not carried out. Insertions are
// not tested again here, so callers should ask IsMenuCommandEnabled first. Each successful path
// ends in MeshChanged, which repaints and notifies.
bool MorphMeshCtrl::DoMenuCommand(int id)
{
    MorphEditGridTriangulation* grid = GetEditGrid();
    if (grid == nullptr)
        return false;
    if (id == ms_reset_uniform_id)
    {
        grid->ResetUniform();
        MeshChanged(true);
        return true;
    }
    if (id == ms_snap_point_id)
    {
        if (m_selection < 0 || m_selection >= grid->GetNumberOfPoints())
            return false;
        // The layers are numbered 0 and 1, so 1 - m_layer is the other one.
        MJPoint2D other = grid->GetPoint(m_selection, 1 - m_layer);
        grid->MovePoint(m_selection, m_layer, other);
        MeshChanged(true);
        return true;
    }
    if (m_menuNode == nullptr)
        return false;
    switch (id)
    {
    case ms_reverse_diagonal_id:
    {
        const bool flag = m_menuNode->GetDiagonal(m_menuColumn, m_menuRow);
        m_menuNode->SetDiagonal(m_menuColumn, m_menuRow, !flag);
        if (!m_menuNode->IsValid())
        {
            // An invalid reversal is undone, and neither the partner nor the parent hears of it.
            m_menuNode->SetDiagonal(m_menuColumn, m_menuRow, flag);
            return false;
        }
        break;
    }
    case ms_insert_column_id:
        m_menuNode->InsertColumn(m_menuColumn);
        break;
    case ms_insert_row_id:
        m_menuNode->InsertRow(m_menuRow);
        break;
    case ms_delete_column_id:
        if (!m_menuNode->DeleteColumn(std::min(m_menuColumn, m_menuNode->GetColumns() - 2)))
            return false;
        // Points have gone, so the selection may lie past the end. It must be settled before
        // MeshChanged copies it to the partner.
        ValidateSelection();
        break;
    case ms_delete_row_id:
        if (!m_menuNode->DeleteRow(std::min(m_menuRow, m_menuNode->GetRows() - 2)))
            return false;
        ValidateSelection();
        break;
    case ms_split_grid_id:
        if (m_menuNode != grid->GetRoot())
            return false;
        m_menuNode->Split(m_menuColumn, m_menuRow)->Reset(2, 2);
        break;
    case ms_unsplit_grid_id:
    {
        int column = 0, row = 0;
        // The cell has to be looked up while m_menuNode is still set, because the search compares
        // against it.
        if (!FindParentCell(column, row))
            return false;
        MorphEditGrid* parent = m_menuNode->GetParent();
        // The menu cell goes with its grid.
        m_menuNode = nullptr;
        parent->Unsplit(column, row);
        ValidateSelection();
        break;
    }
    default:
        return false;
    }
    MeshChanged(true);
    return true;
}

// The partner's fields are set before the repaints, since painting is immediate and reads the
// selection. They are set even without partnerToo, which governs only the partner's repaint. The
// parent is told last, when the controls already show the result.
void MorphMeshCtrl::MeshChanged(bool partnerToo)
{
    // The partner shows the same points: a selection gone here is gone
    // there, and a cell it remembered for its menu may be gone.
    if (m_partner != nullptr)
    {
        m_partner->m_selection = m_selection;
        m_partner->m_menuNode = nullptr;
    }
    RepaintNow();
    if (partnerToo && m_partner != nullptr)
        m_partner->RepaintNow();
    NotifyParent();
}
