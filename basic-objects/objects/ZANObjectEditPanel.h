#pragma once
// What the definition panels that are windows of their own share: a child
// window of a class named after the panel, registered on first use, moved as
// the editor lays out its panel area.

#include "editor-core/model/ZANObjectEditControl.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class ZANObjectEditPanel : public MJTypedWnd,
                           public ZANObjectEditControl,
                           public MJUINotificationTarget
{
public:
    ZANObjectEditPanel(const ZANObjectEditPanel&) = delete;
    ZANObjectEditPanel& operator=(const ZANObjectEditPanel&) = delete;
    ~ZANObjectEditPanel() override;

    // A child window named after the panel's class; the real result of its
    // creation (a failed one leaves no window behind).
    bool Create(MJWnd* parent, const MJDrawRect& rect) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override { return this; }

protected:
    explicit ZANObjectEditPanel(const char* className);

private:
    const char* m_className;
};
