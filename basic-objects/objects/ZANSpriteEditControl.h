#pragma once
// The panel of a sprite definition: the stage above the timeline, showing
// the sprite's own timeline, so that a sprite is edited like a scene.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class IZANTimelineFrameView;
class ZANSpriteObject;

class ZANSpriteEditControl : public MJTypedWnd,
                             public ZANObjectEditControl,
                             public MJUINotificationTarget
{
public:
    static constexpr unsigned ms_view_id = 10;

    ZANSpriteEditControl();
    ZANSpriteEditControl(const ZANSpriteEditControl&) = delete;
    ZANSpriteEditControl& operator=(const ZANSpriteEditControl&) = delete;
    ~ZANSpriteEditControl() override;

    // ZANObjectEditControl. A failed creation leaves no window behind.
    bool Create(MJWnd* parent, const MJDrawRect& rect) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override { return this; }

    // The sprite shown; one shown before is detached first.
    void AttachSprite(ZANSpriteObject* sprite);
    void DetachSprite();
    ZANSpriteObject* GetSprite() const { return m_sprite; }
    IZANTimelineFrameView* GetView() const { return m_view.Get(); }

    // Nested: only the outermost pair locks and unlocks the view.
    int LockUpdate();
    void UnlockUpdate();
    int GetLockCount() const { return m_lockCount; }

    // The view takes the commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    ZANSpriteObject* m_sprite = nullptr; // not counted
    MJAutoInterface2<IZANTimelineFrameView> m_view;
    int m_lockCount = 0;
};
