#pragma once
// Receivers of notifications, and the tables (event maps) through which a
// receiver routes a notification to one of its member functions.
//
// Targets form trees: a target may have a parent and remembers which of its
// children is active. Activation climbs to the top target; a child that is
// destroyed stops being its parent's active child.

#include "platform/os/MJOSGUID.h"
#include "ui/MJUIEventNotification.h"

class MJUIElement;

class MJUINotificationTarget
{
public:
    enum NotificationTargetState : int
    {
        TargetActive = 0,
        TargetInactive = 1,
        TargetDeactivated = 2,
        TargetDestroyed = 3,
    };

    MJUINotificationTarget();
    MJUINotificationTarget(const MJUINotificationTarget&) = delete;
    MJUINotificationTarget& operator=(const MJUINotificationTarget&) = delete;
    // Tells the parent (when there is one) that this target is destroyed.
    virtual ~MJUINotificationTarget();

    // True when the notification was handled.
    virtual bool ProcessUINotification(MJUIEventNotification* notification) = 0;
    virtual void OnTargetStateChange(NotificationTargetState state);
    // Inactive or deactivated when an ancestor says so of this target;
    // otherwise active for the active child and inactive for any other.
    virtual NotificationTargetState GetChildTargetState(const MJUINotificationTarget* child) const;
    // Active: the child becomes the active child (the old one hears Inactive,
    // the new one Active) and this target asks its parent to make it active
    // in turn. Deactivated or Destroyed: only for the active child, which
    // hears the state and stops being active. Anything else: nothing.
    virtual void SetChildTargetState(MJUINotificationTarget* child, NotificationTargetState state);
    virtual MJUINotificationTarget* GetParentTarget() const;
    virtual void SetParentTarget(MJUINotificationTarget* parent);

protected:
    MJUINotificationTarget* GetActiveChild() const { return m_activeChild; }
    void SetActiveChild(MJUINotificationTarget* child) { m_activeChild = child; }

private:
    MJUINotificationTarget* m_parentTarget = nullptr; // not owned
    MJUINotificationTarget* m_activeChild = nullptr;  // not owned
};

// One row of a class's event map: the element (its source's GUID and its id),
// the event type, and the member function that handles it.
template <class T> struct MJUIEventMapEntry
{
    MJOSGUID source;
    int id;
    MJUIEventNotification::EventType type;
    void (T::*handler)(MJUIElement* element);
};

// The search every dispatching class runs over its own table (its static
// ms_event_map of ms_event_map_total rows) in its ProcessEventMap: the rows
// in order, the id compared first and the GUID only on an id match; the
// first row whose element and type match runs and the answer is true.
bool MJUIEventMapMatches(const MJOSGUID& source, int id, MJUIEventNotification::EventType type,
                         const MJUIEventNotification& notification);

template <class T>
bool MJUIProcessEventMap(T& object, const MJUIEventMapEntry<T>* map, int total,
                         MJUIEventNotification* notification)
{
    if (total < 1 || notification == nullptr)
        return false;
    for (int i = 0; i < total; ++i)
    {
        const MJUIEventMapEntry<T>& entry = map[i];
        if (MJUIEventMapMatches(entry.source, entry.id, entry.type, *notification))
        {
            (object.*entry.handler)(notification->GetElement());
            return true;
        }
    }
    return false;
}
