#pragma once
// What the panels of the definitions that hold timelines of their own (the
// sprite, the button) share: the stage-and-timeline view made by the editor's component manager,
// the view taking the focus, and a nested lock of the view's updates.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/ZANObjectEditPanel.h"

class IZANTimelineFrameView;

class ZANNestedTimelineEditControl : public ZANObjectEditPanel
{
public:
    // The panel detaches what it shows and destroys its window first.
    ~ZANNestedTimelineEditControl() override;

    IZANTimelineFrameView* GetView() const { return m_view.Get(); }

    // Nested: only the outermost pair locks and unlocks the view.
    int LockUpdate();
    void UnlockUpdate();
    int GetLockCount() const { return m_lockCount; }

protected:
    explicit ZANNestedTimelineEditControl(const char* className);

    // The view's window in the panel, to this panel as its parent target;
    // false when there is no view or its window cannot be made.
    bool CreateView(const MJDrawRect& rect, unsigned id);
    // The view's window once it exists.
    MJWnd* GetViewWindow() const;

    void OnSetFocus(MJWindowHandle previous) override;

    MJAutoInterface2<IZANTimelineFrameView> m_view;

private:
    int m_lockCount = 0;
};
