#pragma once
// What the timeline view's child windows share: a control-base window of the
// view that knows its owner, creates itself as a visible child and answers
// the view's refresh calls.

#include "controls/MJControlBase.h"

class ZANTimelineView;

class ZANTimelineViewChildWnd : public MJControlBase
{
public:
    explicit ZANTimelineViewChildWnd(ZANTimelineView* owner, const char* name)
        : m_owner(owner), m_name(name)
    {
    }

    // A visible child of the owner with that rectangle and id.
    bool Create(const MJDrawRect& rect, unsigned id);
    // Invalidates without erasing and paints at once.
    virtual void Refresh();
    // The view shows another timeline.
    virtual void TimelineChanged();

    ZANTimelineView* GetOwner() const { return m_owner; }

protected:
    ZANTimelineView* m_owner; // not owned; the owner outlives its children
    const char* m_name;
};
