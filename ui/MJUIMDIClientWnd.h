#pragma once
// The framework's multiple-document area: the main frame's client window,
// of the window layer's "MDICLIENT" class, holding the document windows
// (MJUIMDIChildWnd). It owns the document window objects, makes and
// arranges the windows, shows the minimise, restore and close buttons of a
// maximised document window on the manager's MDI toolbar (the menu bar),
// and answers the standard Window menu as a notification target: next and
// previous window, cascade, tile, the list of open windows.
//
// Window menu (ids of the standard element source):
//   70 (the menu, EventMenuPopup): lists the open windows from the first
//      "Show Window" item (76) on, as "&1 " ... "&9 ", "1&0 " and the title,
//      then the titles alone;
//   71, 72 next and previous: enabled with two windows or more;
//   73, 74, 75 cascade, tile horizontally, tile vertically;
//   76 "Show Window": activates the window of the item's integer data;
//   77 Close All and 78 Windows...: not offered by this class, so their
//      updates disable them (a subclass that supplies them answers them in
//      its own ProcessUINotification first).
//
// A document window leaves when its window is destroyed through the area
// (MJMsg::MDIDestroy: closing it, DestroyChild); the object is deleted then.
// The maximised state of the last window destroyed is carried over to the
// next one added while no other window is open.

#include <cstdint>
#include <list>

#include "MJUTIL/MJAutoPtr.h"
#include "platform/gui/MJMDIClient.h"
#include "platform/gui/MJWnd.h"
#include "ui/MJUINotificationTarget.h"

class MJUIElement;
class MJUIEventNotification;
class MJUIMDIChildWnd;

class MJUIMDIClientWnd : public MJWnd, public MJUINotificationTarget
{
public:
    using ChildList = std::list<MJUIMDIChildWnd*>;
    using ChildIterator = ChildList::const_iterator;

    // The client's control id and the id of the layer's first document window.
    static constexpr unsigned ClientId = 59648;
    static constexpr unsigned FirstChildId = 0xFF00;
    // A document window added when n are held gets the id ChildIdBase + n.
    static constexpr unsigned ChildIdBase = 65279;

    MJUIMDIClientWnd();
    MJUIMDIClientWnd(const MJUIMDIClientWnd&) = delete;
    MJUIMDIClientWnd& operator=(const MJUIMDIClientWnd&) = delete;
    // Destroys the window, then deletes every document window object.
    ~MJUIMDIClientWnd() override;

    // Makes the visible area over the parent's whole client area, with the
    // id ClientId, and brings it to the top; false when it cannot be made.
    bool Create(MJWnd* parent);

    // Makes the document window 4w/5 by 4h/5 (w, h the area's client size,
    // truncating), at (0, 0) moved down and right by a caption's height for
    // each document window shown neither minimised nor maximised (back to
    // (0, 0) where it would leave the area), maximised when the active one is (or, with
    // none active, when the last one destroyed was), and takes the object
    // over (the holder is emptied). False when the window cannot be made:
    // the holder keeps the object.
    bool AddChildWindow(MJAutoPtr2<MJUIMDIChildWnd>& child);

    void ActivateChild(MJUIMDIChildWnd* child);
    void MaximiseChild(MJUIMDIChildWnd* child);
    // These two then update the menu bar's buttons.
    void RestoreChild(MJUIMDIChildWnd* child);
    void MinimiseChild(MJUIMDIChildWnd* child);
    // Posts a close to it: it goes when the message is handled.
    void CloseChild(MJUIMDIChildWnd* child);
    void DestroyChild(MJUIMDIChildWnd* child);

    // The active document window, when it is one of the framework's.
    MJUIMDIChildWnd* GetActiveChild() const;
    int GetTotalChildWindows() const { return static_cast<int>(m_children.size()); }
    // In the order they were added.
    ChildIterator ChildBegin() const { return m_children.begin(); }
    ChildIterator ChildEnd() const { return m_children.end(); }

    // The flags for the manager's MDI toolbar (MJUIToolBar::MDIButtonFlags):
    // none unless the active
    // document window is maximised; then close, with minimise and restore
    // when its style has the minimise and maximise boxes.
    unsigned GetMDIChildButtonFlags() const;
    // Shows them on the manager's MDI toolbar, when there is one.
    void UpdateMDIChildButtons();
    // The menu bar's three buttons: the active document window, if any, is
    // minimised, restored or closed.
    void OnClickMDIChildMinimise();
    void OnClickMDIChildRestore();
    void OnClickMDIChildClose();

    // A document window was activated (activate true) or deactivated;
    // nothing here, for subclasses.
    virtual void OnMDIChildActivation(bool activate, MJWnd* activated, MJWnd* deactivated);

    // The Window menu through the event map.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    std::intptr_t WindowProc(MJMessage& msg) override;

    using MapEntry = MJUIEventMapEntry<MJUIMDIClientWnd>;

protected:
    bool GetFirstMaximised() const { return m_firstMaximised; }
    void SetFirstMaximised(bool maximised) { m_firstMaximised = maximised; }

    // A document window is being destroyed through the area.
    virtual std::intptr_t OnMDIDestroy(MJMessage& msg);

    void OnWindowMenuPopup(MJUIElement* element);
    void OnWindowNextCommand(MJUIElement* element);
    void OnWindowNextUpdate(MJUIElement* element);
    void OnWindowPreviousCommand(MJUIElement* element);
    void OnWindowPreviousUpdate(MJUIElement* element);
    void OnWindowCascadeCommand(MJUIElement* element);
    void OnWindowCascadeUpdate(MJUIElement* element);
    void OnWindowTileHorizontalCommand(MJUIElement* element);
    void OnWindowTileHorizontalUpdate(MJUIElement* element);
    void OnWindowTileVerticalCommand(MJUIElement* element);
    void OnWindowTileVerticalUpdate(MJUIElement* element);
    void OnWindowShowWindowCommand(MJUIElement* element);
    void OnWindowShowWindowUpdate(MJUIElement* element);
    void OnWindowCloseAllCommand(MJUIElement* element);
    void OnWindowCloseAllUpdate(MJUIElement* element);
    void OnWindowManageWindowsCommand(MJUIElement* element);
    void OnWindowManageWindowsUpdate(MJUIElement* element);

    // The event-map search over ms_event_map; true when a row ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    MJUIMDIChildWnd* FindChild(const MJWnd* window) const;

    ChildList m_children; // owned, in the order added
    bool m_firstMaximised = false;
};
