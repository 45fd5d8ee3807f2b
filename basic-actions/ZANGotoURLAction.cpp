/*
 * Saves, describes and publishes a jump to an address in a chosen window. Both values live in one
 * properties object: Read and Write carry it from and to the structured file, the page made by
 * CreateEditControl changes it, and Publish copies it into one get-URL record added to the
 * caller's list.
 */
#include "basic-actions/ZANGotoURLAction.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoURLEditControl.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJFAction.h"

namespace
{
const MJOSGUID ms_goto_url_GUID = {
    0xD2A2E97F, 0xC4D3, 0x4BD7, {0xA1, 0x01, 0xDC, 0x94, 0x98, 0xB2, 0x3E, 0xEF}};
constexpr int IconIndex = 3;
} // namespace

void ZANGotoURLActionProperties::Read(ZANStructuredFile* file, ZANActionList*)
{
    // The address comes before the target here and in Write, so a change to one order must be made
    // in the other too.
    file->ReadString(m_url, MJString());
    file->ReadString(m_target, MJString("_blank"));
}

void ZANGotoURLActionProperties::Write(ZANStructuredFile* file, ZANActionList*) const
{
    file->WriteString(m_url);
    file->WriteString(m_target);
}

ZANGotoURLAction::ZANGotoURLAction() = default;

ZANGotoURLAction::~ZANGotoURLAction() = default;

const MJOSGUID& ZANGotoURLAction::GetGUID()
{
    return ms_goto_url_GUID;
}

ZANAction* ZANGotoURLAction::Create()
{
    return new ZANGotoURLAction;
}

const ZANActionInfo& ZANGotoURLAction::GetObjectFactory() const
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const ZANActionInfo info(ms_goto_url_GUID, &Create, "Go to URL",
                                    ZANBasicActionsBitmapIcons, 0, IconIndex,
                                    &ZANGetBasicActionsModule());
    return info;
}

MJString ZANGotoURLAction::GetDescription() const
{
    MJString text;
    text.Format("Go to URL '%s'", static_cast<const char*>(GetProperties().m_url));
    return text;
}

bool ZANGotoURLAction::CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control)
{
    return MakeEditControl<ZANGotoURLEditControl>(control);
}

void ZANGotoURLAction::Publish(ZANPublishContext&, MJFlash::MJFActionList* actions,
                               MJFlash::MJSWFFrame*, MJAutoInterface2<ZANObjectInstance>)
{
    if (actions == nullptr)
        return;
    const Properties& properties = GetProperties();
    actions->Append(new MJFlash::MJFGetURLAction(properties.m_url, properties.m_target));
}
