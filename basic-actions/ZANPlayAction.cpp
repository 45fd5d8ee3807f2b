/*
 * Adds one record with a fixed code to the caller's action list; there are no values to save or
 * edit, so the rest only identifies, creates and describes the action.
 */
#include "basic-actions/ZANPlayAction.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "flash/MJFAction.h"

namespace
{
const MJOSGUID ms_play_GUID = {
    0x2AE58668, 0x737D, 0x43EC, {0x81, 0x90, 0x37, 0xB1, 0x5E, 0xB9, 0xD6, 0xDA}};
constexpr int IconIndex = 1;
constexpr uint8_t ActionCode = 6;
} // namespace

ZANPlayAction::ZANPlayAction() = default;

ZANPlayAction::~ZANPlayAction() = default;

const MJOSGUID& ZANPlayAction::GetGUID()
{
    return ms_play_GUID;
}

ZANAction* ZANPlayAction::Create()
{
    return new ZANPlayAction;
}

const ZANActionInfo& ZANPlayAction::GetObjectFactory() const
{
    // Built on the first call only; Create is passed as a pointer, so a new action can be made
    // without naming this class.
    static const ZANActionInfo info(ms_play_GUID, &Create, "Play", ZANBasicActionsBitmapIcons, 0,
                                    IconIndex, &ZANGetBasicActionsModule());
    return info;
}

MJString ZANPlayAction::GetDescription() const
{
    return "Play";
}

void ZANPlayAction::Publish(ZANPublishContext&, MJFlash::MJFActionList* actions,
                            MJFlash::MJSWFFrame*, MJAutoInterface2<ZANObjectInstance>)
{
    if (actions != nullptr)
        actions->Append(new MJFlash::MJFSimpleAction(ActionCode));
}
