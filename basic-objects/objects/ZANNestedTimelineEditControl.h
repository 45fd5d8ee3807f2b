#pragma once
// What the panels of the definitions that hold timelines of their own (the
// sprite, the button) share: a child window of its own class holding the
// stage-and-timeline view made by the editor's component manager, the view
// taking the focus, and a nested lock of the view's updates.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class IZANTimelineFrameView;

class ZANNestedTimelineEditControl : public MJTypedWnd,
                                     public ZANObjectEditControl,
                                     public MJUINotificationTarget
{
public:
    ZANNestedTimelineEditControl(const ZANNestedTimelineEditControl&) = delete;
    ZANNestedTimelineEditControl& operator=(const ZANNestedTimelineEditControl&) = delete;
    // The panel detaches what it shows and destroys its window first.
    ~ZANNestedTimelineEditControl() override;

    // ZANObjectEditControl. A failed creation leaves no window behind.
    bool Create(MJWnd* parent, const MJDrawRect& rect) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override { return this; }

    IZANTimelineFrameView* GetView() const { return m_view.Get(); }

    // Nested: only the outermost pair locks and unlocks the view.
    int LockUpdate();
    void UnlockUpdate();
    int GetLockCount() const { return m_lockCount; }

protected:
    // The window class is registered under the name on the first creation.
    explicit ZANNestedTimelineEditControl(const char* className);

    // The view's window in the panel, to this panel as its parent target;
    // false when there is no view or its window cannot be made.
    bool CreateView(const MJDrawRect& rect, unsigned id);
    // The view's window once it exists.
    MJWnd* GetViewWindow() const;

    void OnSetFocus(MJWindowHandle previous) override;

    MJAutoInterface2<IZANTimelineFrameView> m_view;

private:
    const char* m_className;
    int m_lockCount = 0;
};
