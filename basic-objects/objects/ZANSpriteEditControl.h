#pragma once
// The panel of a sprite definition: the stage above the timeline, showing
// the sprite's own timeline, so that a sprite is edited like a scene.

#include "basic-objects/objects/ZANNestedTimelineEditControl.h"

class ZANSpriteObject;

class ZANSpriteEditControl : public ZANNestedTimelineEditControl
{
public:
    static constexpr unsigned ms_view_id = 10;

    ZANSpriteEditControl();
    ~ZANSpriteEditControl() override;

    // The sprite shown; one shown before is detached first.
    void AttachSprite(ZANSpriteObject* sprite);
    void DetachSprite();
    ZANSpriteObject* GetSprite() const { return m_sprite; }

    // The view takes the commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;

private:
    ZANSpriteObject* m_sprite = nullptr; // not counted
};
