/*
 * Lets the format toolbar work directly on the default text styles: reading returns the objects
 * ZANTextOptions holds, and changes are merged into those same objects. ZANTextCreatorTool copies
 * them when it next makes a text.
 */
#include "basic-objects/objects/ZANTextCurrentStyleController.h"

#include "basic-objects/objects/ZANTextControl.h"
#include "basic-objects/objects/ZANTextOptions.h"

ZANTextCurrentStyleController::ZANTextCurrentStyleController() = default;

ZANTextCurrentStyleController::~ZANTextCurrentStyleController() = default;

MJAutoInterface2<MJATextItemStyle> ZANTextCurrentStyleController::GetItemStyle()
{
    return ZANTextOptions::Get()->GetItemStyle();
}

MJAutoInterface2<MJATextParagraphStyle> ZANTextCurrentStyleController::GetParagraphStyle()
{
    return ZANTextOptions::Get()->GetParagraphStyle();
}

void ZANTextCurrentStyleController::ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style)
{
    // A null style changes nothing.
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

void ZANTextCurrentStyleController::ChangeParagraphStyle(
    MJAutoInterface2<MJATextParagraphStyle> style)
{
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

bool ZANTextCurrentStyleController::ProcessUINotification(MJUIEventNotification* notification)
{
    // The toolbar's events are resolved by the controller base's event map.
    return MJATextFormatEditController::ProcessEventMap(notification);
}
