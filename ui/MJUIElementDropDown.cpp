/*
 * Opens popups and menus below or beside toolbar buttons and reports what was chosen in them. The
 * basic drop-down makes a fresh popup for each showing, runs its own message loop until tracking
 * ends, then hides the popup, restores the focus and only then notifies. The menu kind sends the
 * same calls to a menu it holds, and the command menu kind also listens to that menu, remembers
 * the last command picked and shows its picture. Handlers can run inside the loop and delete the
 * element, so its state is used only after an alive check.
 */
#include "ui/MJUIElementDropDown.h"

#include "ui/MJUIDockingWnd.h"

#include <random>

#include "MJUTIL/MJRect.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIElementDropDownPopup.h"

// Keeping popups on the screen.

bool PushRectOntoScreen(MJDrawRect& rect, const MJDrawPoint& point)
{
    // The monitor is chosen by the anchor point and not by the rectangle, so a popup that hangs
    // over an edge stays on the screen where it was opened.
    MJDrawRect work = MJWindowManager::MonitorFromPoint(point).work;
    MJRect pushed(rect.left, rect.top, rect.right, rect.bottom);
    pushed.PushOnto(MJRect(work.left, work.top, work.right, work.bottom), 1);
    // Only a sideways move is reported. A popup that was merely moved up or down still counts as
    // fitting at its point.
    bool sideways = pushed.left != rect.left || pushed.right != rect.right;
    rect = MJDrawRect(pushed.left, pushed.top, pushed.right, pushed.bottom);
    return sideways;
}

// Tries the popup with its left edge at point, then with its right edge at the alternative. For a
// work area 1920 wide, a popup 200 wide at x 1800 would reach 2000 and is pushed; with an
// alternative x of 1800 it spans 1600 to 1800 and is used. When both would be pushed sideways, the
// first one is returned in its pushed position.
MJDrawRect MJUIPlacePopupRect(const MJDrawSize& size, const MJDrawPoint& point,
                              const MJDrawPoint* alternative)
{
    MJDrawRect first(point, size);
    if (!PushRectOntoScreen(first, point) || !alternative)
        return first;
    MJDrawRect second(MJDrawPoint(alternative->x - size.cx, alternative->y), size);
    if (!PushRectOntoScreen(second, *alternative))
        return second;
    return first;
}

// MJUIElementDropDown

MJUIElementDropDown::MJUIElementDropDown() = default;

// The popup stays with the original: the copy starts with none, even when the original's is open.
MJUIElementDropDown::MJUIElementDropDown(const MJUIElementDropDown& other)
    : MJUIElement(other), MJUIPopup(), m_dropDownOnCommand(other.m_dropDownOnCommand)
{
}

MJUIElementDropDown::~MJUIElementDropDown() = default;

void MJUIElementDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIElementDropDown(*this));
}

int MJUIElementDropDown::GetTotalBitmapSizes() const
{
    return 0;
}

MJDrawSize MJUIElementDropDown::GetBitmapSize(int)
{
    return MJDrawSize(0, 0);
}

// Fills the bitmap with one random colour. The clock is the seed, so two calls within the same
// millisecond get the same colour. On failure the caller's bitmap is left as it was.
bool MJUIElementDropDown::GetCommandBitmap(const MJDrawSize& size,
                                           MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    // A generator of its own, so that the process-wide one stays as its
    // other users left it.
    std::minstd_rand generator(MJOSClock::GetMilliseconds());
    std::uniform_int_distribution<int> channel(0, 255);
    int red = channel(generator);
    int green = channel(generator);
    int blue = channel(generator);
    MJAutoPtr2<MJBitmap> made(new MJBitmap(MJDC::CreateCompatibleBitmap(size.cx, size.cy)));
    if (made->IsEmpty())
        return false;
    made->Fill(MJRGB(red, green, blue));
    bitmap = made;
    return true;
}

void MJUIElementDropDown::DoCommand()
{
    // Without the drop-down flag a press is an ordinary command; with it the press opens the popup
    // and the notification follows from what is chosen there.
    if (!m_dropDownOnCommand)
    {
        Notify(MJUIEventNotification::EventCommand);
        return;
    }
    // The container knows where the button is; without one there is no place to open the popup,
    // and nothing is sent.
    MJUIElementContainer* container = GetContainer();
    if (!container)
        return;
    DoDropDown(container->GetElementRect(this));
}

// Does not return until the popup is done, pumping messages itself meanwhile. Callers must expect
// that this element may be gone when it returns.
void MJUIElementDropDown::DoDropDown(const MJDrawRect& buttonRect)
{
    MJWnd* focus = MJWindowManager::GetFocus();
    // The handle is kept and not the pointer, because the window may be destroyed while the popup
    // is open; looking the handle up again later then gives null and the focus is left alone.
    MJWindowHandle focusHandle = focus ? focus->GetHandle() : 0;

    // A handler that runs while the popup is open may delete this element
    // (its popup with it): the element is looked at again only while it lives.
    MJObjectAlive alive(*this);
    ShowPopup(MJDrawPoint(buttonRect.left, buttonRect.bottom));
    MJUIElementDropDownPopup* popup = alive ? m_popup.get() : nullptr;
    // If the popup's window could not be made, the loop is skipped, but the hiding, focus and
    // notification steps below still run.
    if (popup && popup->IsWindow())
    {
        popup->SetCapture();
        // The keys go to the popup too, so that Escape closes it; the focus
        // comes back below.
        popup->SetFocus();
        // The order of the tests matters: popup is dereferenced only after it is known that the
        // element lives and still holds this same popup. A handler that opens the drop-down again
        // replaces m_popup, which ends this loop.
        while (alive && m_popup.get() == popup && !popup->IsTrackingDone())
        {
            if (!MJMessageQueue::PumpMessage())
            {
                // The program is ending: stop tracking, and post the quit
                // again so that the loops outside end too.
                MJMessageQueue::PostQuitMessage(MJMessageQueue::GetQuitCode());
                break;
            }
        }
        // The capture is released only if the popup still has it; another window may have taken it
        // in the meantime and must keep it.
        if (alive && m_popup.get() == popup && MJWindowManager::GetCapture() == popup)
            MJWindowManager::ReleaseCapture();
    }
    if (alive)
        HidePopup();
    if (focusHandle)
    {
        if (MJWnd* window = MJWnd::FromHandle(focusHandle))
            window->SetFocus();
    }
    // Notifying comes last, with the popup hidden and the focus back, so a handler that moves the
    // focus or opens a window is not undone by the steps above. The guard is asked again because
    // the focus change may have run handlers too.
    if (alive)
        DoTrackingNotification();
}

void MJUIElementDropDown::ShowPopup(const MJDrawPoint& point, const MJDrawPoint& alternative)
{
    // The old window is destroyed before its successor is created; the old object itself is
    // deleted by the reset below.
    if (m_popup)
        m_popup->DestroyWindow();
    MJAutoPtr2<MJUIElementDropDownPopup> holder;
    CreatePopup(holder);
    // Ownership passes from the holder to m_popup without a moment in which both would delete the
    // popup. If Create then fails, m_popup still holds an object without a window, which is why
    // users of it check IsWindow.
    m_popup.reset(holder.Detach());
    if (m_popup && m_popup->Create())
        m_popup->Show(point, alternative);
}

void MJUIElementDropDown::ShowPopup(const MJDrawPoint& point)
{
    if (m_popup)
        m_popup->DestroyWindow();
    MJAutoPtr2<MJUIElementDropDownPopup> holder;
    CreatePopup(holder);
    m_popup.reset(holder.Detach());
    if (m_popup && m_popup->Create())
        m_popup->Show(point);
}

void MJUIElementDropDown::HidePopup()
{
    if (m_popup)
        m_popup->Hide();
}

// The mouse and key calls go straight to the popup and answer false while there is none.
bool MJUIElementDropDown::ProcessMouseDown(const MJDrawPoint& screenPoint)
{
    return m_popup ? m_popup->ProcessMouseDown(screenPoint) : false;
}

bool MJUIElementDropDown::ProcessMouseUp(const MJDrawPoint& screenPoint)
{
    return m_popup ? m_popup->ProcessMouseUp(screenPoint) : false;
}

bool MJUIElementDropDown::ProcessMouseMove(const MJDrawPoint& screenPoint)
{
    return m_popup ? m_popup->ProcessMouseMove(screenPoint) : false;
}

bool MJUIElementDropDown::ProcessKeyDown(int virtualKey)
{
    return m_popup ? m_popup->ProcessKeyDown(virtualKey) : false;
}

// False also when there is no popup, so a loop must not wait on this alone; DoDropDown compares
// m_popup as well.
bool MJUIElementDropDown::IsTrackingDone()
{
    return m_popup ? m_popup->IsTrackingDone() : false;
}

void MJUIElementDropDown::DoTrackingNotification()
{
    if (!m_popup)
        return;
    // The popup leaves this element before it tells what was chosen, so that
    // a handler that opens the drop-down again gets a fresh one; it is
    // deleted once the notification has been handled.
    std::unique_ptr<MJUIElementDropDownPopup> popup = std::move(m_popup);
    popup->DoTrackingNotification();
}

MJString MJUIElementDropDown::GetStatusMessage()
{
    return GetElementDescriptionText();
}

// ShowPopup calls this for each showing and takes over the object placed in popup.
void MJUIElementDropDown::CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup)
{
    popup.Reset(new MJUIElementDropDownPopup(this));
}

void MJUIElementDropDown::PopupNotify(MJUIEventNotification::EventType type)
{
    Notify(type);
}

// MJUIElementDropDownMenu

MJUIElementDropDownMenu::MJUIElementDropDownMenu() = default;

// The copy gets a menu of its own, so a later change to one element's menu object is not made
// through the other.
MJUIElementDropDownMenu::MJUIElementDropDownMenu(const MJUIElementDropDownMenu& other)
    : MJUIElementDropDown(other), m_menu(other.m_menu)
{
}

MJUIElementDropDownMenu::~MJUIElementDropDownMenu() = default;

void MJUIElementDropDownMenu::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIElementDropDownMenu(*this));
}

// A button from (10, 40) to (34, 64) opens its menu at (34, 40) when docked at a side and at (10,
// 64) otherwise. The menu does its own tracking, so the message loop of the base class is not
// used.
void MJUIElementDropDownMenu::DoDropDown(const MJDrawRect& buttonRect)
{
    MJDrawPoint point = IsContainerDockedAtSide() ? MJDrawPoint(buttonRect.right, buttonRect.top)
                                                  : MJDrawPoint(buttonRect.left, buttonRect.bottom);
    m_menu.TrackPopupMenu(point, false);
}

bool MJUIElementDropDownMenu::IsContainerDockedAtSide() const
{
    // A container that can answer the question itself is asked first; otherwise the answer is
    // worked out from its parent window. With no container both casts give null and the result is
    // false.
    MJUIElementContainer* container = GetContainer();
    if (auto* query = dynamic_cast<MJUIElementSideDockQuery*>(container))
        return query->IsDockedAtSide();
    // A toolbar stands in a docking window; docked at the left or right edge
    // of the frame, its menus open beside their buttons.
    auto* window = dynamic_cast<MJWnd*>(container);
    auto* docking = window ? dynamic_cast<MJUIDockingWnd*>(window->GetParent()) : nullptr;
    return docking && docking->GetDockingState() == MJUIDockingWnd::StateDockedVertical;
}

// This and the following overrides turn to m_menu. Showing the menu does not fill m_popup, so the
// base versions would find no popup and do nothing or answer false.
void MJUIElementDropDownMenu::ShowPopup(const MJDrawPoint& point, const MJDrawPoint& alternative)
{
    m_menu.ShowPopup(point, alternative);
}

void MJUIElementDropDownMenu::ShowPopup(const MJDrawPoint& point)
{
    m_menu.ShowPopup(point);
}

void MJUIElementDropDownMenu::HidePopup()
{
    m_menu.HidePopup();
}

bool MJUIElementDropDownMenu::ProcessMouseDown(const MJDrawPoint& screenPoint)
{
    return m_menu.ProcessMouseDown(screenPoint);
}

bool MJUIElementDropDownMenu::ProcessMouseUp(const MJDrawPoint& screenPoint)
{
    return m_menu.ProcessMouseUp(screenPoint);
}

bool MJUIElementDropDownMenu::ProcessMouseMove(const MJDrawPoint& screenPoint)
{
    return m_menu.ProcessMouseMove(screenPoint);
}

bool MJUIElementDropDownMenu::ProcessKeyDown(int virtualKey)
{
    return m_menu.ProcessKeyDown(virtualKey);
}

bool MJUIElementDropDownMenu::IsTrackingDone()
{
    return m_menu.IsTrackingDone();
}

void MJUIElementDropDownMenu::DoTrackingNotification()
{
    m_menu.DoTrackingNotification();
}

MJString MJUIElementDropDownMenu::GetStatusMessage()
{
    return m_menu.GetStatusMessage();
}

// MJUIElementDropDownCommandMenu

MJUIElementDropDownCommandMenu::MJUIElementDropDownCommandMenu()
{
    // Makes the commands picked in the menu arrive at ProcessUINotification of this element.
    GetMenu().SetOwnerNotificationTarget(this);
}

MJUIElementDropDownCommandMenu::MJUIElementDropDownCommandMenu(
    const MJUIElementDropDownCommandMenu& other)
    : MJUIElementDropDownMenu(other), MJUINotificationTarget()
{
    // Set again for the copied menu, so that a pick in the copy reaches the copy and not the
    // original.
    GetMenu().SetOwnerNotificationTarget(this);
    // The other's pointer leads into the other's menu and may not be copied. The same command is
    // looked up in this menu by source and id, giving null if it is not there.
    if (other.m_selectedCommand)
        m_selectedCommand = FindCommand(GetMenu(), other.m_selectedCommand->GetSourceGUID(),
                                        other.m_selectedCommand->GetId());
}

MJUIElementDropDownCommandMenu::~MJUIElementDropDownCommandMenu()
{
    // The menu belongs to the base class and outlives this part of the object, so it must let go
    // of the target before that target is gone.
    GetMenu().SetOwnerNotificationTarget(nullptr);
}

void MJUIElementDropDownCommandMenu::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIElementDropDownCommandMenu(*this));
}

// The command is not owned and should be one the menu holds, since the pointer is used later for
// the picture. Null is allowed and means no selection.
void MJUIElementDropDownCommandMenu::SetSelectedCommand(MJUIElementCommand* command)
{
    if (command == m_selectedCommand)
        return;
    m_selectedCommand = command;
    // The button shows the selected command's picture, so a change has to reach the container;
    // without a container there is nothing to refresh.
    if (MJUIElementContainer* container = GetContainer())
        container->UpdateAppearance(this);
}

bool MJUIElementDropDownCommandMenu::SetSelectedCommand(const MJOSGUID& source, int id)
{
    MJUIElementCommand* command = FindCommand(GetMenu(), source, id);
    // An unknown command leaves the present selection as it is. Choosing the one already selected
    // still returns true.
    if (!command)
        return false;
    SetSelectedCommand(command);
    return true;
}

// Searches in menu order and goes into each submenu where it stands, so of two equal commands the
// one in an earlier submenu wins over a later one at the top level. An id is only unique within
// its source, hence both are compared.
MJUIElementCommand* MJUIElementDropDownCommandMenu::FindCommand(const MJUIElementMenu& menu,
                                                                const MJOSGUID& source, int id)
{
    for (int i = 0; i < menu.GetTotalItems(); ++i)
    {
        switch (menu.GetItemType(i))
        {
        case MJUIElementMenu::ItemCommand:
            if (MJUIElementCommand* command = menu.GetCommand(i))
            {
                if (command->GetId() == id && command->GetSourceGUID() == source)
                    return command;
            }
            break;
        case MJUIElementMenu::ItemSubMenu:
            if (MJUIElementMenu* subMenu = menu.GetMenu(i))
            {
                if (MJUIElementCommand* found = FindCommand(*subMenu, source, id))
                    return found;
            }
            break;
        default:
            break;
        }
    }
    return nullptr;
}

int MJUIElementDropDownCommandMenu::GetTotalBitmapSizes() const
{
    // With nothing selected the answer is -1, unlike the 0 of the base class, so it cannot be
    // taken directly as a loop count or array size.
    return m_selectedCommand ? m_selectedCommand->GetTotalBitmapSizes() : -1;
}

MJDrawSize MJUIElementDropDownCommandMenu::GetBitmapSize(int i)
{
    return m_selectedCommand ? m_selectedCommand->GetBitmapSize(i) : MJDrawSize(0, 0);
}

bool MJUIElementDropDownCommandMenu::GetCommandBitmap(const MJDrawSize& size,
                                                      MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (m_selectedCommand)
        return m_selectedCommand->GetCommandBitmap(size, bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    MJAutoPtr2<MJBitmap> made(new MJBitmap(MJDC::CreateCompatibleBitmap(size.cx, size.cy)));
    if (made->IsEmpty())
        return false;
    // With nothing selected the picture is a plain area in the button face colour, which blends
    // into the button, in place of the base class's random colour.
    made->Fill(MJGetSysColour(MJSysColour::BtnFace));
    bitmap = made;
    return true;
}

// Turns a pick in the menu into a command of this element, the same event DoCommand sends for a
// plain press. Every notification, null included, is answered with true.
bool MJUIElementDropDownCommandMenu::ProcessUINotification(MJUIEventNotification* notification)
{
    if (notification && notification->GetType() == MJUIEventNotification::EventCommand)
    {
        if (auto* command = dynamic_cast<MJUIElementCommand*>(notification->GetElement()))
        {
            // The command the menu holds, whatever copy the notification
            // names, so that the pointer lasts as long as the menu.
            if (MJUIElementCommand* held =
                    FindCommand(GetMenu(), command->GetSourceGUID(), command->GetId()))
                SetSelectedCommand(held);
            // Sent after the selection is set, so a handler that asks for the selected command
            // sees the new one. It is sent even when the menu does not hold the command, in which
            // case the old selection stays.
            Notify(MJUIEventNotification::EventCommand);
        }
    }
    return true;
}
