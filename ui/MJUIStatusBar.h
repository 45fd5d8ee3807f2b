#pragma once
// The status bar, and the mix-in of whatever writes to it. One owner holds
// the bar at a time: a new owner's attachment detaches the old one, and on
// each idle pass the bar asks its owner to write its current message.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJUIStatusBarOwner;

class MJUIStatusBar
{
public:
    virtual ~MJUIStatusBar() = default;

    virtual void SetStatusMessage(const MJString& message, int level) = 0;
    virtual void SetStatusMessage(const MJString& message) = 0;
    virtual void SetDefaultMessage(const MJString& message) = 0;
    virtual void ShowDefaultMessage() = 0;
    virtual int OpenMessageLevel() = 0;
    virtual void CloseMessageLevel(int level) = 0;
    virtual int GetTotalPanels() const = 0;
    virtual const MJString& GetPanelText(int index) const = 0;
    virtual int GetPanelWidth(int index) const = 0;
    virtual MJColour GetPanelColour(int index) const = 0;
    virtual void InsertPanel(int index, int width, const MJString& text, MJColour colour) = 0;
    virtual void RemovePanel(int index) = 0;
    virtual void SetPanelText(int index, const MJString& text) = 0;
    virtual void SetPanelWidth(int index, int width) = 0;
    virtual void SetPanelColour(int index, MJColour colour) = 0;
    // Nothing when the owner is attached already; otherwise the current
    // owner is detached, the new one recorded and told StatusBarAttach.
    virtual void AttachOwner(MJUIStatusBarOwner* owner) = 0;
    // Tells the owner StatusBarDetach and forgets it.
    virtual void DetachOwner() = 0;
    virtual MJUIStatusBarOwner* GetOwner() = 0;
};

class MJUIStatusBarOwner
{
public:
    MJUIStatusBarOwner() = default;
    // The bar knows one owner by its address: a copy starts unattached, and
    // assignment leaves the attachment of the object assigned to as it is.
    MJUIStatusBarOwner(const MJUIStatusBarOwner& other);
    MJUIStatusBarOwner& operator=(const MJUIStatusBarOwner& other);
    // Detaches when attached.
    virtual ~MJUIStatusBarOwner();

    virtual void StatusBarAttach(MJUIStatusBar* statusBar);
    virtual void StatusBarDetach(MJUIStatusBar* statusBar);
    // Writes the owner's current message to its bar.
    virtual void UpdateStatusBar() = 0;

    // When not attached and the manager has a status bar: its AttachOwner.
    void AttachToStatusBar();
    // When attached: the bar's DetachOwner (when the bar's owner is this
    // one; otherwise the pointer is only forgotten).
    void DetachFromStatusBar();
    MJUIStatusBar* GetStatusBar() const { return m_statusBar; }

private:
    MJUIStatusBar* m_statusBar = nullptr; // not owned
};

// The attach/detach rules every status bar keeps, for implementations to
// share: remembers the owner and runs the protocol.
class MJUIStatusBarOwnerSlot
{
public:
    explicit MJUIStatusBarOwnerSlot(MJUIStatusBar& bar) : m_bar(bar) {}
    MJUIStatusBarOwnerSlot(const MJUIStatusBarOwnerSlot&) = delete;
    MJUIStatusBarOwnerSlot& operator=(const MJUIStatusBarOwnerSlot&) = delete;
    // A bar detaches its owner when it goes. A bar whose owners may call it
    // back from StatusBarDetach calls Detach in its own destructor, while it
    // is still whole; this is the last resort.
    ~MJUIStatusBarOwnerSlot() { Detach(); }

    // Nothing when the owner holds the slot already; otherwise the holder is
    // detached, and the owner (unless null) recorded and told StatusBarAttach.
    void Attach(MJUIStatusBarOwner* owner);
    // Tells the owner StatusBarDetach and forgets it.
    void Detach();
    MJUIStatusBarOwner* Get() const { return m_owner; }
    // The idle pass: the owner writes its message.
    void UpdateOwner();

private:
    MJUIStatusBar& m_bar;
    MJUIStatusBarOwner* m_owner = nullptr;
};
