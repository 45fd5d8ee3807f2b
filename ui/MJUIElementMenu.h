#pragma once
// A menu: an element (so that it can be an item of another menu or a
// toolbar button) that holds its items (commands, drop-downs, sub-menus and
// separators) and keeps each one's visible state. A menu pane window shows
// it while it is open; it is made at each opening from the items.
//
// Opening resets every item to enabled, unchecked and not bold, sends
// EventMenuPopup from the menu (a handler may refill it) and then EventUpdate
// to each element, whose handlers set the state through the element; only
// then does the pane lay itself out.

#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIPopup.h"
#include "ui/MJUIStatusBar.h"

class MJUIElementCommand;
class MJUIElementDropDown;
class MJUIElementMenuPane;
class MJUIElementSource;

class MJUIElementMenu : public MJUIElement,
                        public MJUIElementContainer,
                        public MJUIPopup,
                        public MJUIStatusBarOwner,
                        public MJUINotificationTarget
{
public:
    enum ItemType : int
    {
        ItemCommand = 0,
        ItemDropDown = 1,
        ItemSubMenu = 2,
        ItemSeparator = 3,
    };

    MJUIElementMenu();
    // The element part, a copy of each item's element (separators stay
    // separators), the owner target and the mnemonic flag; no pane.
    MJUIElementMenu(const MJUIElementMenu& other);
    ~MJUIElementMenu() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // For the menu's own events (EventMenuPopup): to its own owner target
    // when set, otherwise as any element.
    bool Notify(MJUIEventNotification::EventType type) override;

    int GetTotalItems() const;
    ItemType GetItemType(int index) const;
    // The item's command, drop-down or sub-menu; null for a separator.
    MJUIElement* GetElement(int index) const;
    MJUIElementCommand* GetCommand(int index) const;
    MJUIElementDropDown* GetDropDown(int index) const;
    MJUIElementMenu* GetMenu(int index) const;
    MJString GetItemSetText(int index) const;
    bool GetItemEnabled(int index) const;
    int GetItemChecked(int index) const;
    bool GetItemBold(int index) const;
    // The index of the item holding exactly that object, or -1.
    int FindElement(const MJUIElement* element) const;

    // By kind: command, drop-down, menu. Any other element is not inserted
    // and stays in the holder.
    void InsertUIElement(MJAutoPtr2<MJUIElement>& element, int index);
    void InsertUIElement(MJUIElementSource* source, int id, int index);
    void InsertUICommand(MJAutoPtr2<MJUIElementCommand>& command, int index);
    void InsertUIDropDown(MJAutoPtr2<MJUIElementDropDown>& dropDown, int index);
    void InsertUIMenu(MJAutoPtr2<MJUIElementMenu>& menu, int index);
    void InsertSeparator(int index);
    void DeleteUIElement(int index);
    void DeleteAllUIElements();

    // Give items without an "&" an access key of their own when shown.
    bool GetAutoGenerateShortCut() const { return m_autoGenerateShortCut; }
    void SetAutoGenerateShortCut(bool on) { m_autoGenerateShortCut = on; }

    // Container: the item's state is stored (an open pane shows it when it
    // is next built); elements not in the menu are ignored.
    void UpdateAppearance(MJUIElement* element) override;
    void EnableElement(MJUIElement* element, bool enable) override;
    void CheckElement(MJUIElement* element, int check) override;
    void SetElementText(MJUIElement* element, MJString text) override;
    void SetElementBold(MJUIElement* element, bool bold) override;
    // The item's place on the screen while the pane is open, else empty.
    MJDrawRect GetElementRect(MJUIElement* element) override;
    // The menu's own owner target, else its container's, else null.
    MJUINotificationTarget* GetOwnerNotificationTarget() const override;
    void SetOwnerNotificationTarget(MJUINotificationTarget* target) override;

    // Popup: everything but ShowPopup does nothing without a pane.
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

    // Status bar owner: the open menu's message.
    void UpdateStatusBar() override;

    // As a target (its own owner during TrackPopupMenu with own
    // notifications): a command is recorded as the tracking select element;
    // everything is answered as handled.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // Opens the menu at the point and tracks it in a nested loop until the
    // user chooses or dismisses; the chosen command is notified after the
    // menu has gone and the focus is back. With own notifications the
    // command reaches only this menu: read GetTrackingSelectElement after.
    void TrackPopupMenu(const MJDrawPoint& point, bool ownNotifications);
    MJUIElement* GetTrackingSelectElement() const { return m_trackingSelectElement; }

    // The open pane, or null.
    MJUIElementMenuPane* GetPane() const { return m_pane.get(); }

protected:
    // Item texts taken again from the elements; every item enabled,
    // unchecked, not bold.
    void UpdateMenuState();

private:
    struct MenuItem
    {
        ItemType type = ItemSeparator;
        std::unique_ptr<MJUIElement> element; // the command, drop-down or sub-menu
        MJString text;
        bool enabled = true;
        int check = 0;
        bool bold = false;
    };

    // A new pane, filled, updated and laid out, with its (hidden) window;
    // false when none could be made.
    bool OpenPane();
    // Takes the element (null for a separator) over at the index.
    void InsertItem(ItemType type, MJUIElement* element, int index);

    std::vector<std::unique_ptr<MenuItem>> m_items;
    std::unique_ptr<MJUIElementMenuPane> m_pane;
    MJUINotificationTarget* m_ownerTarget = nullptr; // not owned
    bool m_autoGenerateShortCut = true;
    MJUIElement* m_trackingSelectElement = nullptr; // not owned
};

// Fills a region of a menu with commands named by paths ("Category\Name";
// "\", "/" and ">" separate the levels), sorted without regard to case,
// making sub-menus for the leading parts.
class MJUIElementMenuInitialiser
{
public:
    enum SubMenuPlacement : int
    {
        SubMenusFirst = 0, // sub-menus together at the top of their region
        SubMenusLast = 1,  // together at the bottom
        SubMenusMixed = 2, // sorted among the commands
    };

    // first and end -1 stand for the item count. With deleteExisting the
    // items first..end-1 go; the items from end on stay below the region.
    MJUIElementMenuInitialiser(MJUIElementMenu* menu, int first, int end, bool deleteExisting);
    MJUIElementMenuInitialiser(const MJUIElementMenuInitialiser&) = delete;
    MJUIElementMenuInitialiser& operator=(const MJUIElementMenuInitialiser&) = delete;
    ~MJUIElementMenuInitialiser();

    void SetCommandElement(MJAutoPtr2<MJUIElement>& element);
    void SetCommandElement(const MJOSGUID& source, int id);
    void SetSubMenuElement(MJAutoPtr2<MJUIElementMenu>& menu);
    void SetSubMenuElement(const MJOSGUID& source, int id);
    SubMenuPlacement GetSubMenuPlacement() const { return m_placement; }
    void SetSubMenuPlacement(SubMenuPlacement placement) { m_placement = placement; }

    // Inserts one command (a copy of the command template with the path's
    // last part as its text and data as its integer data); answers it.
    MJUIElement* InsertCommand(const MJString& path, int data);

private:
    MJUIElement* InsertCommand(MJUIElementMenu* menu, const MJString& path, int data, int start,
                               int after);
    // Finds the sub-menu of that name in the region, or makes it.
    MJUIElementMenu* GetSubMenu(MJUIElementMenu* menu, const MJString& name, int start, int after);
    // The first item of the region (separators passed over) whose text is
    // not before the name; the region's end when none is.
    static int GetInsertPosition(const MJUIElementMenu* menu, const MJString& name, int start,
                                 int after, bool& exact);
    static int RegionEnd(const MJUIElementMenu* menu, int start, int after);

    MJUIElementMenu* m_menu;
    int m_firstPosition = 0;
    int m_itemsAfter = 0;
    std::unique_ptr<MJUIElement> m_commandTemplate;
    std::unique_ptr<MJUIElementMenu> m_subMenuTemplate;
    SubMenuPlacement m_placement = SubMenusFirst;
};
