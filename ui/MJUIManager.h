#pragma once
// The one user-interface manager of the process: it holds the element
// sources, the notification targets in priority order, the docking windows,
// and knows the status bar, the accelerator table and the toolbar that
// carries the MDI child buttons. The application makes it at start-up and
// deletes it at the end.

#include <list>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUIEventNotification.h"

class MJUIAcceleratorTable;
class MJUIDockingWnd;
class MJUIElementSource;
class MJUINotificationTarget;
class MJUIStatusBar;
class MJUIToolBar;

class MJUIManager
{
public:
    // Becomes the manager of the process.
    MJUIManager();
    MJUIManager(const MJUIManager&) = delete;
    MJUIManager& operator=(const MJUIManager&) = delete;
    // Deletes the element sources (last first), then the docking windows
    // (last first); the targets, the status bar, the accelerator table and
    // the MDI toolbar belong to others.
    virtual ~MJUIManager();

    // Null before the application made one and after it went.
    static MJUIManager* GetManager() { return ms_manager; }

    // Takes the source over (the holder is emptied) and appends it. The
    // first source with a GUID is the one found.
    virtual void AddElementSource(MJAutoPtr2<MJUIElementSource>& source);
    // Index of the first source with the GUID, or -1.
    virtual int GetElementSourceId(const MJOSGUID& guid);
    virtual MJUIElementSource* GetElementSource(const MJOSGUID& guid);
    // Null for an index outside the list.
    virtual MJUIElementSource* GetElementSource(int index);
    int GetTotalElementSources() const { return static_cast<int>(m_sources.size()); }

    // The list is in falling priority; among equal priorities the target
    // added last comes first. A target added twice is offered everything
    // twice.
    void AddNotificationTarget(MJUINotificationTarget* target, int priority);
    // Unlinks the first entry of the target; an unknown target is ignored.
    void RemoveNotificationTarget(MJUINotificationTarget* target);
    // Remove and add: the target goes to the front of its priority group.
    void ResetNotificationTargetPriority(MJUINotificationTarget* target, int priority);

    // Offers the notification to the targets in order until one handles it.
    // A handler may add or remove targets (itself too): a target removed
    // during the walk is not offered it any more, one added is not offered it
    // yet.
    bool NotifyTargets(MJUIEventNotification* notification);
    // The same for a fresh copy of the source's element; false without
    // notifying when the source or the element is unknown.
    bool NotifyTargets(const MJOSGUID& source, int id, MJUIEventNotification::EventType type);

    // Takes the window over and appends it.
    void AddDockingWindow(MJAutoPtr2<MJUIDockingWnd>& window);
    // Removes and deletes the first entry of the window; unknown ones are
    // ignored.
    void RemoveDockingWindow(MJUIDockingWnd* window);
    int GetTotalDockingWindows() const { return static_cast<int>(m_dockingWindows.size()); }
    // Null for an index outside the list.
    MJUIDockingWnd* GetDockingWindow(int index);
    MJUIDockingWnd* FindDockingWindow(const MJOSGUID& source, int id);
    // Finds the docking window, or makes it from its source's element and
    // takes it over; null when the source is unknown or the element is not a
    // docking window (which is then deleted).
    MJUIDockingWnd* GetDockingWindow(const MJOSGUID& source, int id);

    // The manager's field, or null without a manager. The manager never
    // deletes these three.
    static MJUIStatusBar* GetStatusBar();
    static MJUIAcceleratorTable* GetAccelerationTable();
    static MJUIToolBar* GetMDIToolBar();
    void SetStatusBar(MJUIStatusBar* statusBar) { m_statusBar = statusBar; }
    void SetAcceleratorTable(MJUIAcceleratorTable* table) { m_acceleratorTable = table; }
    void SetMDIToolBar(MJUIToolBar* toolBar) { m_mdiToolBar = toolBar; }

private:
    static void SetManager(MJUIManager* manager) { ms_manager = manager; }

    // A registration. The serial names the entry for its whole life (a
    // priority reset keeps it), so that a walk can tell which entries are
    // still registered after a handler changed the list.
    struct TargetEntry
    {
        MJUINotificationTarget* target; // not owned
        int priority;
        unsigned serial;
    };
    void InsertTarget(const TargetEntry& entry);
    bool IsRegistered(unsigned serial) const;

    std::vector<MJUIElementSource*> m_sources; // owned
    std::list<TargetEntry> m_targets;          // falling priority
    unsigned m_nextSerial = 0;
    std::vector<MJUIDockingWnd*> m_dockingWindows; // owned
    MJUIStatusBar* m_statusBar = nullptr;
    MJUIAcceleratorTable* m_acceleratorTable = nullptr;
    MJUIToolBar* m_mdiToolBar = nullptr;

    static MJUIManager* ms_manager;
};
