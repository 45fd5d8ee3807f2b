#pragma once
// Drop-down elements: an element with the bitmap and command operations of a
// command and a popup. On a toolbar it is a button with an arrow, in a menu
// an item with an arrow; the arrow drops the popup down below the button and
// the button either drops it down too or sends a plain command.
//
// - MJUIElementDropDown: its popup is an MJUIElementDropDownPopup, a window
//   of items that subclasses fill (CreatePopup).
// - MJUIElementDropDownMenu: its popup is an element menu of its own.
// - MJUIElementDropDownCommandMenu: a drop-down menu whose button shows the
//   bitmap of the command last chosen from its menu.
//
// Every popup of the framework is kept inside the work area of the monitor
// it opens on (PushRectOntoScreen).

#include <memory>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIPopup.h"

class MJUIElementCommand;
class MJUIElementDropDownPopup;

// Moves rect (screen coordinates, size kept) into the work area of the
// monitor nearest to point, vertically first and then horizontally, and cuts
// it to the work area when it is larger (so a rectangle larger than the area
// ends aligned with its bottom and right edges before it is cut). Answers
// true when the left or right edge changed: a vertical move alone answers
// false.
bool PushRectOntoScreen(MJDrawRect& rect, const MJDrawPoint& point);

// Where a popup window of the given outer size goes: top-left corner at
// point, pushed onto the screen. With an alternative (sub-popups): when
// pushing moved the first placement sideways, a second one with its top-right
// corner at the alternative is tried and used when it needs no sideways move;
// otherwise the first (pushed) placement stands.
MJDrawRect MJUIPlacePopupRect(const MJDrawSize& size, const MJDrawPoint& point,
                              const MJDrawPoint* alternative = nullptr);

class MJUIElementDropDown : public MJUIElement, public MJUIPopup
{
public:
    // No popup, drop down on command false.
    MJUIElementDropDown();
    // The element part and the drop down on command flag; never the popup.
    MJUIElementDropDown(const MJUIElementDropDown& other);
    ~MJUIElementDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    bool GetDropDownOnCommand() const { return m_dropDownOnCommand; }
    void SetDropDownOnCommand(bool on) { m_dropDownOnCommand = on; }

    // The button's bitmaps. This class offers no sizes and answers any size
    // asked with a bitmap of one colour from a generator of its own;
    // subclasses replace all three.
    virtual int GetTotalBitmapSizes() const;
    virtual MJDrawSize GetBitmapSize(int i);
    virtual bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const;
    // With drop down on command: drops down under the element's rectangle in
    // its container (nothing without a container); otherwise
    // Notify(EventCommand).
    virtual void DoCommand();
    // Drops the popup down at the button's bottom-left corner (screen
    // coordinates) and tracks it in a nested loop until the user chooses or
    // dismisses; the popup's notification (EventSelect, EventCancel) arrives
    // after it has gone and the focus is back.
    virtual void DoDropDown(const MJDrawRect& buttonRect);

    // Popup: a new popup from CreatePopup each time it is shown; the other
    // operations are the popup's (false, or nothing, without one).
    void ShowPopup(const MJDrawPoint& point, const MJDrawPoint& alternative) override;
    void ShowPopup(const MJDrawPoint& point) override;
    void HidePopup() override;
    bool ProcessMouseDown(const MJDrawPoint& screenPoint) override;
    bool ProcessMouseUp(const MJDrawPoint& screenPoint) override;
    bool ProcessMouseMove(const MJDrawPoint& screenPoint) override;
    bool ProcessKeyDown(int virtualKey) override;
    bool IsTrackingDone() override;
    // The popup's notification, after which the popup is deleted.
    void DoTrackingNotification() override;
    // The element's description text.
    MJString GetStatusMessage() override;

    // The open popup, or null.
    MJUIElementDropDownPopup* GetPopup() const { return m_popup.get(); }

protected:
    // Puts a new popup for this element into the holder (deleting what it
    // held). Subclasses answer their own popup class, filled.
    virtual void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup);
    // The popup's notifications: this element's Notify(type).
    virtual void PopupNotify(MJUIEventNotification::EventType type);

private:
    friend class MJUIElementDropDownPopup;

    std::unique_ptr<MJUIElementDropDownPopup> m_popup;
    bool m_dropDownOnCommand = false;
};

// A drop-down whose popup is a menu of its own. The menu is held by no
// container: its elements notify the menu's own owner target when one is
// set, otherwise the manager's targets.
class MJUIElementDropDownMenu : public MJUIElementDropDown
{
public:
    MJUIElementDropDownMenu();
    // The drop-down part and a copy of the menu.
    MJUIElementDropDownMenu(const MJUIElementDropDownMenu& other);
    ~MJUIElementDropDownMenu() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    MJUIElementMenu& GetMenu() { return m_menu; }
    const MJUIElementMenu& GetMenu() const { return m_menu; }

    // Tracks the menu at the button's bottom-left corner, or at its top-right
    // corner when the container that shows this element stands docked at the
    // left or right side of its frame (IsContainerDockedAtSide).
    void DoDropDown(const MJDrawRect& buttonRect) override;

    // The menu's: inside a menu the drop-down opens its menu as a cascading
    // sub-menu.
    void ShowPopup(const MJDrawPoint& point, const MJDrawPoint& alternative) override;
    void ShowPopup(const MJDrawPoint& point) override;
    void HidePopup() override;
    bool ProcessMouseDown(const MJDrawPoint& screenPoint) override;
    bool ProcessMouseUp(const MJDrawPoint& screenPoint) override;
    bool ProcessMouseMove(const MJDrawPoint& screenPoint) override;
    bool ProcessKeyDown(int virtualKey) override;
    bool IsTrackingDone() override;
    void DoTrackingNotification() override;
    MJString GetStatusMessage() override;

protected:
    // True when the element's container is a window docked at the left or
    // right edge of its frame: the container answers it through
    // MJUIElementSideDockQuery; false for any other container.
    virtual bool IsContainerDockedAtSide() const;

private:
    MJUIElementMenu m_menu;
};

// Implemented by a container that can stand docked at a side of its frame
// in some other way than a toolbar in a docking window (which the drop-down
// menu asks itself), so a drop-down menu it shows opens beside its button.
class MJUIElementSideDockQuery
{
public:
    virtual ~MJUIElementSideDockQuery() = default;
    // True while docked at the left or right edge.
    virtual bool IsDockedAtSide() const = 0;
};

// A drop-down menu whose button shows the bitmap of the command last chosen
// from its menu; the handler of the drop-down's own command reads it with
// GetSelectedCommand.
class MJUIElementDropDownCommandMenu : public MJUIElementDropDownMenu, public MJUINotificationTarget
{
public:
    // The menu's owner target is this object.
    MJUIElementDropDownCommandMenu();
    // The same for the copied menu; the command of the same source GUID and
    // id as the source's selected command is selected in the copy.
    MJUIElementDropDownCommandMenu(const MJUIElementDropDownCommandMenu& other);
    ~MJUIElementDropDownCommandMenu() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    MJUIElementCommand* GetSelectedCommand() const { return m_selectedCommand; }
    // When it differs: stored, and the container (when there is one) asked
    // to UpdateAppearance this element.
    void SetSelectedCommand(MJUIElementCommand* command);
    // False (nothing changes) when the menu holds no such command.
    bool SetSelectedCommand(const MJOSGUID& source, int id);

    // The selected command's; without one -1 sizes, (0, 0) and a bitmap of
    // the button face colour.
    int GetTotalBitmapSizes() const override;
    MJDrawSize GetBitmapSize(int i) override;
    bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const override;

    // An EventCommand from a command of the menu selects it and sends this
    // element's EventCommand; every notification is answered as handled.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    // Depth-first over the menu's items in order, sub-menus searched where
    // they stand; null when none matches.
    static MJUIElementCommand* FindCommand(const MJUIElementMenu& menu, const MJOSGUID& source,
                                           int id);

private:
    MJUIElementCommand* m_selectedCommand = nullptr; // not owned: held by the menu
};
