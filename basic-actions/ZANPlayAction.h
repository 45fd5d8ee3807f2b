/*
 * Declares an action that adds only its identity, factory entry, description and publishing step
 * to ZANBasicAction, which takes the class itself as a template argument.
 */
#pragma once
// "Play": starts the player's timeline. No values and no property page.

#include "basic-actions/ZANBasicAction.h"
#include "platform/os/MJOSGUID.h"

class ZANPlayAction : public ZANBasicAction<ZANPlayAction, ZANNoActionProperties>
{
public:
    ZANPlayAction();
    ~ZANPlayAction() override;

    static const MJOSGUID& GetGUID();

    const ZANActionInfo& GetObjectFactory() const override;
    MJString GetDescription() const override;
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance> instance) override;

private:
    // Private, since it is handed out only as a pointer through GetObjectFactory.
    static ZANAction* Create();
};
