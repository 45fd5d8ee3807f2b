#pragma once
// What holds and shows elements (menus, toolbars, the accelerator table).
// The container keeps the visible state of each element it shows; the
// element passes every change to it.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJUIElement;
class MJUINotificationTarget;

class MJUIElementContainer
{
public:
    virtual ~MJUIElementContainer() = default;

    virtual void UpdateAppearance(MJUIElement* element) = 0;
    virtual void EnableElement(MJUIElement* element, bool enable) = 0;
    virtual void CheckElement(MJUIElement* element, int check) = 0;
    virtual void SetElementText(MJUIElement* element, MJString text) = 0;
    virtual void SetElementBold(MJUIElement* element, bool bold) = 0;
    // Where the element shows, in screen coordinates; empty when it does not.
    virtual MJDrawRect GetElementRect(MJUIElement* element) = 0;
    // The target that hears the notifications of the elements held here, or
    // null for the manager's targets.
    virtual MJUINotificationTarget* GetOwnerNotificationTarget() const = 0;
    virtual void SetOwnerNotificationTarget(MJUINotificationTarget* target) = 0;
};
