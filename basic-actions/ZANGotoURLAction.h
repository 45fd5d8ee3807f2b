#pragma once
// "Go to URL": the player loads an address into a browser window or frame.
// The address is published as typed: opening it is the player's business,
// under its own policy.

#include "MJUTIL/MJString.h"
#include "basic-actions/ZANBasicAction.h"
#include "platform/os/MJOSGUID.h"

class ZANGotoURLActionProperties
{
public:
    bool operator==(const ZANGotoURLActionProperties& other) const = default;

    // A missing value takes its default.
    void Read(ZANStructuredFile* file, ZANActionList* list);
    void Write(ZANStructuredFile* file, ZANActionList* list) const;

    MJString m_url;
    // "_blank", "_self", "_top", "_parent" or a window name.
    MJString m_target = "_blank";
};

class ZANGotoURLAction : public ZANBasicAction<ZANGotoURLAction, ZANGotoURLActionProperties>
{
public:
    using Properties = ZANGotoURLActionProperties;

    ZANGotoURLAction();
    ~ZANGotoURLAction() override;

    static const MJOSGUID& GetGUID();

    const ZANActionInfo& GetObjectFactory() const override;
    MJString GetDescription() const override;
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control) override;
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance> instance) override;

private:
    static ZANAction* Create();
};
