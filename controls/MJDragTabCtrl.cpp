/*
 * Wraps a tab control in a window that handles the mouse itself, adding selection notices, label
 * editing in place and the dragging of tabs. The inner control holds the tabs; calls that take an
 * index are checked here and then passed on to it. A press selects and remembers a tab, a drag
 * starts from it if the parent agrees, each new drop position is put to the parent, and an allowed
 * release is reported to it. The strip does not reorder its tabs itself. A parent may change the
 * tabs or destroy the strip while it handles a notice, so code that continues afterwards checks
 * its state again.
 */
#include "controls/MJDragTabCtrl.h"

#include <algorithm>
#include <string>

#include "platform/draw/MJFont.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

namespace
{
constexpr const char* MarkClassName = "MJDragTabMark";
// The drop mark's thickness across the row.
constexpr int MarkWidth = 2;

// Later strips find the class registered and leave it as it is. The mark is a plain window filled
// with the class background, so it has no drawing code.
void RegisterMarkClass()
{
    if (MJWindowManager::FindClass(MarkClassName))
        return;
    MJWindowClass mark;
    mark.name = MarkClassName;
    mark.background = MJSysColour::WindowText;
    MJWindowManager::RegisterClass(mark);
}

// The mask names the text alone, so the same item serves to insert a tab and to change just the
// label of an existing one.
MJTCItem TextItem(const std::string& text)
{
    MJTCItem item;
    item.mask = MJTCIF::Text;
    item.text = text;
    return item;
}
} // namespace

MJDragTabCtrl::MJDragTabCtrl()
{
    // The class has to exist before OnCreate makes the mark window from it.
    RegisterMarkClass();
}

MJDragTabCtrl::~MJDragTabCtrl()
{
    // While this class's part still exists, so that a drag ends through its own hook.
    DestroyWindow();
}

bool MJDragTabCtrl::Create(std::uint32_t windowStyle, const MJDrawRect& rect, MJWnd* parent,
                           unsigned id)
{
    return CreateControl(windowStyle | MJWS::Child, rect, parent, id);
}

int MJDragTabCtrl::OnCreate(MJCreateParams& params)
{
    if (MJControlBase::OnCreate(params) == -1)
        return -1;
    // The tabs let the mouse through to the strip; the mark and the label box lie above them.
    const MJDrawRect client(0, 0, params.rect.Width(), params.rect.Height());
    if (!m_tabs.CreateEx(MJWSEx::Transparent, "TabControl", "",
                         MJWS::Child | MJWS::Visible | (IsVertical() ? MJTCS::Vertical : 0), client,
                         this, TabsId))
        return -1;
    if (!m_mark.CreateEx(MJWSEx::Transparent, MarkClassName, "", MJWS::Child, MJDrawRect(), this,
                         0))
        return -1;
    // A height set before the window existed was only stored, so it is applied now.
    ApplyTabHeight();
    // Without a tip the strip still works: shortened labels just show no more.
    m_tip.Create(this, MJTTS::AlwaysTip | MJTTS::NoPrefix);
    return 0;
}

std::intptr_t MJDragTabCtrl::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::MouseMove:
    case MJMsg::MouseLeave:
    case MJMsg::LButtonDown:
    case MJMsg::LButtonUp:
    case MJMsg::RButtonDown:
    case MJMsg::RButtonUp:
    case MJMsg::MButtonDown:
    case MJMsg::MButtonUp:
        // The tip merely watches these messages; after the relay they still go to the base class
        // for the normal mouse handling.
        if (m_tip.IsWindow() && msg.window == GetHandle())
            m_tip.SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
        break;
    case MJTTM::OwnerHitTest:
    {
        auto* hit = reinterpret_cast<MJTTHitTestInfo*>(msg.data);
        return hit != nullptr && TabTipAt(hit->point, hit->tool) ? 1 : 0;
    }
    default:
        break;
    }
    return MJControlBase::WindowProc(msg);
}

// Fills the tool only when it returns true: for a tab whose label is shortened, and not during a
// tab drag or a label edit, when a tip would be in the way.
bool MJDragTabCtrl::TabTipAt(MJDrawPoint point, MJToolInfo& tool) const
{
    if (!m_tabs.IsWindow() || IsDraggingTab() || IsEditingLabel())
        return false;
    // The tabs fill the strip from its corner: their points are the strip's.
    const int tab = m_tabs.HitTest(point);
    MJDrawRect rect;
    if (tab < 0 || !m_tabs.IsItemShortened(tab) || !m_tabs.GetItemRect(tab, rect))
        return false;
    tool.window = GetHandle();
    // One more than the index, so that the first tab has a nonzero id too.
    tool.id = static_cast<std::uintptr_t>(tab) + 1;
    tool.rect = rect;
    tool.text = GetTabText(tab);
    return true;
}

void MJDragTabCtrl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    if (m_tabs.IsWindow())
        m_tabs.MoveWindow(MJDrawRect(0, 0, size.cx, size.cy));
}

void MJDragTabCtrl::OnSetFont(const MJFont* font, bool redraw)
{
    // The pointer is kept, not a copy, so the font must live as long as the strip uses it.
    // EditLabel also measures and sets up its box with it.
    m_font = font;
    if (m_tabs.IsWindow())
        m_tabs.SetFont(font, redraw);
}

const MJFont* MJDragTabCtrl::OnGetFont()
{
    return m_font;
}

void MJDragTabCtrl::SetStyle(unsigned style)
{
    const bool wasVertical = IsVertical();
    m_style = style;
    // Only a change of orientation concerns the inner control. The DragTabs and EditLabels bits
    // are read from m_style when a drag or a double click comes.
    if (m_tabs.IsWindow() && wasVertical != IsVertical())
    {
        // The box lies over a tab of the old layout, so it goes before the tabs are laid out anew.
        DropLabelEdit();
        if (IsVertical())
            m_tabs.ModifyStyle(0, MJTCS::Vertical);
        else
            m_tabs.ModifyStyle(MJTCS::Vertical, 0);
        ApplyTabHeight();
    }
}

void MJDragTabCtrl::SetTabHeight(int height)
{
    // Kept to 16 bits because ApplyTabHeight shifts the height into the upper half of a 32-bit
    // value.
    m_tabHeight = std::clamp(height, 0, 0xFFFF);
    ApplyTabHeight();
}

// The lower 16 bits stay 0: a height of 24 is sent as 24 << 16, which is 1572864.
void MJDragTabCtrl::ApplyTabHeight()
{
    // Setting the size lays the tabs out again.
    if (m_tabs.IsWindow())
        m_tabs.SendMessage(MJTCM::SetItemSize, 0, static_cast<std::intptr_t>(m_tabHeight) << 16);
}

// The tabs.

bool MJDragTabCtrl::CheckIndex(const char* operation, int index, int count) const
{
    // The count is that of the acceptable indexes, not always of the tabs: InsertTab passes one
    // more, so that an insertion after the last tab is valid.
    const bool valid = index >= 0 && index < count;
    MJ_CONTRACT(valid, std::string("MJDragTabCtrl::") + operation + ": no tab " +
                           std::to_string(index) + " among " + std::to_string(count));
    return valid;
}

int MJDragTabCtrl::GetTabCount() const
{
    return m_tabs.IsWindow() ? m_tabs.GetItemCount() : 0;
}

int MJDragTabCtrl::AddTab(const std::string& text)
{
    return InsertTab(GetTabCount(), text);
}

int MJDragTabCtrl::InsertTab(int index, const std::string& text)
{
    if (!m_tabs.IsWindow() || !CheckIndex("InsertTab", index, GetTabCount() + 1))
        return -1;
    // An insertion can shift the tabs, and m_editTab would then name another one. The edit is
    // dropped and its text is not taken.
    DropLabelEdit();
    const MJTCItem item = TextItem(text);
    return static_cast<int>(m_tabs.SendMessage(MJTCM::InsertItem,
                                               static_cast<std::uintptr_t>(index),
                                               reinterpret_cast<std::intptr_t>(&item)));
}

bool MJDragTabCtrl::DeleteTab(int index)
{
    if (!m_tabs.IsWindow() || !CheckIndex("DeleteTab", index, GetTabCount()))
        return false;
    DropLabelEdit();
    return m_tabs.SendMessage(MJTCM::DeleteItem, static_cast<std::uintptr_t>(index)) != 0;
}

void MJDragTabCtrl::DeleteAllTabs()
{
    if (!m_tabs.IsWindow())
        return;
    DropLabelEdit();
    m_tabs.SendMessage(MJTCM::DeleteAllItems);
}

bool MJDragTabCtrl::SetTabText(int index, const std::string& text)
{
    if (!m_tabs.IsWindow() || !CheckIndex("SetTabText", index, GetTabCount()))
        return false;
    // Editing goes on when another tab is renamed. On the way from OnNotify m_editTab is already
    // -1, so the box is not destroyed inside its own notice.
    if (index == m_editTab)
        DropLabelEdit();
    const MJTCItem item = TextItem(text);
    return m_tabs.SendMessage(MJTCM::SetItem, static_cast<std::uintptr_t>(index),
                              reinterpret_cast<std::intptr_t>(&item)) != 0;
}

std::string MJDragTabCtrl::GetTabText(int index) const
{
    if (!m_tabs.IsWindow() || !CheckIndex("GetTabText", index, GetTabCount()))
        return std::string();
    MJTCItem item;
    item.mask = MJTCIF::Text;
    const_cast<MJTabCtrl&>(m_tabs).SendMessage(MJTCM::GetItem, static_cast<std::uintptr_t>(index),
                                               reinterpret_cast<std::intptr_t>(&item));
    return item.text;
}

bool MJDragTabCtrl::SetSelectedTab(int index)
{
    if (!m_tabs.IsWindow() || !CheckIndex("SetSelectedTab", index, GetTabCount()))
        return false;
    // Selecting the tab that is already selected keeps a running edit. Unlike SelectByUser, this
    // method sends no SelChange of its own.
    if (index != GetSelectedTab())
        DropLabelEdit();
    m_tabs.SendMessage(MJTCM::SetCurSel, static_cast<std::uintptr_t>(index));
    return true;
}

int MJDragTabCtrl::GetSelectedTab() const
{
    return m_tabs.IsWindow() ? m_tabs.GetCurSel() : -1;
}

int MJDragTabCtrl::GetTabAtPoint(MJDrawPoint point) const
{
    return m_tabs.IsWindow() ? m_tabs.HitTest(point) : -1;
}

bool MJDragTabCtrl::GetTabRect(int index, MJDrawRect& rect) const
{
    if (!m_tabs.IsWindow() || !CheckIndex("GetTabRect", index, GetTabCount()))
        return false;
    return m_tabs.GetItemRect(index, rect);
}

// Gives a boundary from 0 to the number of tabs, not a tab index: the place before the first tab
// whose middle lies beyond the point. With tabs from 0 to 40 and 40 to 100 the middles are 20 and
// 70, so 30 gives 1 and 70 gives 2.
int MJDragTabCtrl::GetDropPosition(MJDrawPoint point) const
{
    const int count = GetTabCount();
    const int along = IsVertical() ? point.y : point.x;
    for (int i = 0; i < count; ++i)
    {
        MJDrawRect rect;
        m_tabs.GetItemRect(i, rect);
        const int middle =
            IsVertical() ? (rect.top + rect.bottom) / 2 : (rect.left + rect.right) / 2;
        if (along < middle)
            return i;
    }
    return count;
}

// Selecting and editing.

bool MJDragTabCtrl::SelectByUser(int index)
{
    DropLabelEdit();
    m_tabs.SendMessage(MJTCM::SetCurSel, static_cast<std::uintptr_t>(index));
    MJWndAlive alive(*this);
    NotifyParent(MJDragTabNotification::SelChange);
    // Tells whether the strip outlived the notice, not whether the tab is still selected. After
    // false the caller must not touch a member.
    return static_cast<bool>(alive);
}

void MJDragTabCtrl::LeftMouseDown(MJDrawPoint point, unsigned)
{
    MJWndAlive alive(*this);
    // A label being edited is taken as it stands, as any click away from its box takes it.
    if (IsEditingLabel())
    {
        // Moving the focus can bring the box's notice, and through it LabelEdited to the parent,
        // which may destroy the strip.
        SetFocus();
        if (!alive)
            return;
    }
    // Remembered also when the tab was selected before, since BeginLeftDrag starts from it. A
    // press beside the tabs leaves a negative value, and no drag of a tab begins.
    m_pressTab = GetTabAtPoint(point);
    if (m_pressTab >= 0 && m_pressTab != GetSelectedTab())
        SelectByUser(m_pressTab);
}

void MJDragTabCtrl::LeftMouseDClick(MJDrawPoint point, unsigned flags)
{
    const int index = GetTabAtPoint(point);
    if (index < 0)
        return;
    // EditLabel works on the selected tab, so this one is selected first. The test below looks
    // again because the parent may have chosen another tab during SelChange.
    if (index != GetSelectedTab() && !SelectByUser(index))
        return;
    if ((m_style & MJDragTabStyle::EditLabels) && GetSelectedTab() == index)
        EditLabel();
}

// The box object can outlast its edit: OnNotify clears m_editTab but leaves the box in place, so
// the index has to be tested too.
bool MJDragTabCtrl::IsEditingLabel() const
{
    return m_labelEdit && m_labelEdit->IsWindow() && m_editTab >= 0;
}

bool MJDragTabCtrl::EditLabel()
{
    const int index = GetSelectedTab();
    if (index < 0)
        return false;
    MJWndAlive alive(*this);
    // The order of the operands matters: the parent is asked first, and only then does alive tell
    // whether the strip is still there. An answer of 0 refuses the edit.
    if (NotifyParent(MJDragTabNotification::CanEditLabel) == 0 || !alive)
        return false;
    // The parent may have changed the tabs while it was asked.
    if (index != GetSelectedTab())
        return false;
    DropLabelEdit();
    MJDrawRect tab;
    m_tabs.GetItemRect(index, tab);
    // The box is one text line high. In a horizontal strip it is centred on the tab: a tab from 4
    // to 28 and a line height of 16 put it from 8 to 24.
    const int height = MJInPlaceEditBox::LineHeight(m_font);
    // Over the label, as wide as the tab at least; the box grows to the right as the text does.
    const int top = IsVertical() ? tab.top : tab.top + (tab.Height() - height) / 2;
    const MJDrawRect over(tab.left + 1, top, tab.right - 1, top + height);
    m_labelEdit = std::make_unique<MJInPlaceEditBox>();
    m_editTab = index;
    const std::string text = GetTabText(index);
    if (!m_labelEdit->Create(this, over, LabelEditId, text))
    {
        // The failed box is a member of the strip, so it may be dropped only if the strip still
        // exists.
        if (alive)
            DropLabelEdit();
        return false;
    }
    m_labelEdit->SetFont(m_font, true);
    return true;
}

void MJDragTabCtrl::DropLabelEdit()
{
    // Cleared before the box is destroyed, so that a notice sent during the destruction finds no
    // tab to rename.
    m_editTab = -1;
    m_labelEdit.reset();
}

std::intptr_t MJDragTabCtrl::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // The handle is compared as well as the id, because each box is created with the same id and a
    // notice from an earlier one must not end the present edit.
    if (id != LabelEditId || !m_labelEdit ||
        header.from != static_cast<std::uint32_t>(m_labelEdit->GetHandle()))
        return MJControlBase::OnNotify(id, header);
    // The first notice ends the edit whatever its code. A code other than NotifyAccept, or a tab
    // index that is no longer valid, leaves the labels as they are.
    const int index = m_editTab;
    m_editTab = -1;
    if (header.code != MJInPlaceEditBox::NotifyAccept || index < 0 || index >= GetTabCount())
        return 0;
    const std::string text = m_labelEdit->GetWindowText();
    if (text == GetTabText(index))
        return 0;
    SetTabText(index, text);
    NotifyParent(MJDragTabNotification::LabelEdited);
    return 0;
}

// Dragging.

std::intptr_t MJDragTabCtrl::NotifyDrop(int code, int tab, int position)
{
    // Without a parent the answer is 0, which TrackDrop takes as a refusal. The record lives on
    // the stack, so the receiver must not keep a pointer to it.
    MJWnd* parent = GetParentWindow();
    if (!parent)
        return 0;
    MJDragTabNotify notify;
    notify.header.from = static_cast<std::uint32_t>(GetHandle());
    notify.header.id = GetDlgCtrlID();
    notify.header.code = code;
    notify.tab = tab;
    notify.position = position;
    return parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                               reinterpret_cast<std::intptr_t>(&notify));
}

void MJDragTabCtrl::BeginLeftDrag(MJDrawPoint, unsigned)
{
    // A return before m_dragTab is set leaves it negative, and the update and end hooks then do
    // nothing for the rest of the drag.
    if (!(m_style & MJDragTabStyle::DragTabs) || m_pressTab < 0 || m_pressTab != GetSelectedTab())
        return;
    const int tab = m_pressTab;
    MJWndAlive alive(*this);
    if (NotifyParent(MJDragTabNotification::CanDrag) == 0 || !alive)
        return;
    // Still pressed, and the tab still the selected one, after the parent was asked.
    if (!IsDragging() || tab != GetSelectedTab())
        return;
    DropLabelEdit();
    m_dragTab = tab;
    // No real position is -1, so the first TrackDrop asks the parent wherever the pointer is.
    m_dropPosition = -1;
    m_dropAllowed = false;
}

void MJDragTabCtrl::TrackDrop(MJDrawPoint point)
{
    const int position = GetDropPosition(point);
    // The parent is asked once per change of position, not at each mouse move, and its last answer
    // holds until then.
    if (position == m_dropPosition)
        return;
    m_dropPosition = position;
    // The new position counts as refused until the parent has answered, so the permission for the
    // previous one cannot be used for it.
    m_dropAllowed = false;
    MJWndAlive alive(*this);
    const bool allowed = NotifyDrop(MJDragTabNotification::CanDrop, m_dragTab, position) != 0;
    // The parent may have ended the drag, or the strip, while it was asked.
    if (!alive || m_dragTab < 0 || m_dropPosition != position)
        return;
    m_dropAllowed = allowed;
    ShowMark(allowed ? position : -1);
}

void MJDragTabCtrl::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    if (m_dragTab >= 0)
        TrackDrop(point);
}

void MJDragTabCtrl::EndLeftDrag(MJDrawPoint point, unsigned)
{
    if (m_dragTab < 0)
        return;
    MJWndAlive alive(*this);
    // The release point may lie at a position that no move has reported, so it is put to the
    // parent before the drop is decided.
    TrackDrop(point);
    if (!alive || m_dragTab < 0)
        return;
    const int tab = m_dragTab;
    const int position = m_dropPosition;
    const bool allowed = m_dropAllowed;
    // The values are copied out above because this resets them. The drag is over and the mark
    // hidden before Dropped is sent, so the parent is free to change the tabs or destroy the strip
    // in response.
    EndDrag();
    if (allowed)
        NotifyDrop(MJDragTabNotification::Dropped, tab, position);
}

void MJDragTabCtrl::CancelLeftDrag()
{
    // The parent gets no notice of a cancelled drag from here; the mark just disappears.
    EndDrag();
}

void MJDragTabCtrl::EndDrag()
{
    m_dragTab = -1;
    m_dropPosition = -1;
    m_dropAllowed = false;
    ShowMark(-1);
}

void MJDragTabCtrl::ShowMark(int position)
{
    if (!m_mark.IsWindow())
        return;
    const int count = GetTabCount();
    if (position < 0 || count == 0)
    {
        m_mark.ShowWindow(MJShow::Hide);
        return;
    }
    // The boundary before the tab at the position, or after the last one.
    MJDrawRect tab;
    // With three tabs, position 1 uses the near edge of tab 1, while position 3 has no tab of its
    // own and uses the far edge of tab 2.
    m_tabs.GetItemRect(std::min(position, count - 1), tab);
    MJDrawRect mark;
    if (IsVertical())
    {
        const int y = position < count ? tab.top : tab.bottom;
        // With a MarkWidth of 2, a boundary at 40 gives a mark from 39 to 41. Subtracting the
        // halved width again keeps the full thickness for an odd width as well.
        mark = MJDrawRect(tab.left, y - MarkWidth / 2, tab.right, y + MarkWidth - MarkWidth / 2);
    }
    else
    {
        const int x = position < count ? tab.left : tab.right;
        mark = MJDrawRect(x - MarkWidth / 2, tab.top, x + MarkWidth - MarkWidth / 2, tab.bottom);
    }
    m_mark.SetWindowPos(MJZPlace::Top, nullptr, mark, MJSWP::ShowWindow);
}
