/*
 * Defines an action that publishes as one simple Flash action made from a code alone. No method
 * here reads data of an instance, so the description is a fixed word.
 */
#include "basic-actions/ZANStopAction.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "flash/MJFAction.h"

namespace
{
const MJOSGUID ms_stop_GUID = {
    0x5B6E21FB, 0x53CE, 0x47A2, {0xAE, 0xB9, 0x13, 0x72, 0x6B, 0x95, 0xB4, 0x70}};
constexpr int IconIndex = 2;
constexpr uint8_t ActionCode = 7;
} // namespace

ZANStopAction::ZANStopAction() = default;

ZANStopAction::~ZANStopAction() = default;

const MJOSGUID& ZANStopAction::GetGUID()
{
    return ms_stop_GUID;
}

ZANAction* ZANStopAction::Create()
{
    return new ZANStopAction;
}

const ZANActionInfo& ZANStopAction::GetObjectFactory() const
{
    // Built on the first call and shared by later ones; Create is passed along so that new actions
    // can be made from the info.
    static const ZANActionInfo info(ms_stop_GUID, &Create, "Stop", ZANBasicActionsBitmapIcons, 0,
                                    IconIndex, &ZANGetBasicActionsModule());
    return info;
}

MJString ZANStopAction::GetDescription() const
{
    return "Stop";
}

void ZANStopAction::Publish(ZANPublishContext&, MJFlash::MJFActionList* actions,
                            MJFlash::MJSWFFrame*, MJAutoInterface2<ZANObjectInstance>)
{
    // Without a list, publishing adds nothing.
    if (actions != nullptr)
        actions->Append(new MJFlash::MJFSimpleAction(ActionCode));
}
