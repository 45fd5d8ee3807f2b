#pragma once
// What the effect dialog's checks on a real display share: the xdotool
// arguments of a click, the category list's chosen text, and the step that
// clicks a category by its name once the list is filled.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

// xdotool's arguments for a left click at a screen point.
inline QStringList ZANCheckClickAt(MJDrawPoint screen)
{
    return {"mousemove", QString::number(screen.x), QString::number(screen.y), "click", "1"};
}

inline MJDrawPoint ZANCheckCentre(const MJDrawRect& rect)
{
    return MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The text of the category chosen in the dialog's list; empty with none.
inline std::string ZANCheckSelectedCategory(ZANEffectPropertiesDialog& dialog)
{
    MJWnd& list = *dialog.GetDlgItem(ZANEffectPropertiesDialog::CategoryListId);
    std::string text;
    const auto index = list.SendMessage(MJLB::GetCurSel);
    if (index >= 0)
        list.SendMessage(MJLB::GetText, static_cast<std::uintptr_t>(index),
                         reinterpret_cast<std::intptr_t>(&text));
    return text;
}

// Once the category list is filled, a click on the category of that name.
inline MJDesktopDialogStep<ZANEffectPropertiesDialog> ZANCheckClickCategory(std::string name)
{
    using D = ZANEffectPropertiesDialog;
    return {[](D& dialog)
            { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
            [name](D& dialog)
            {
                MJWnd& list = *dialog.GetDlgItem(D::CategoryListId);
                const auto index =
                    list.SendMessage(MJLB::FindStringExact, static_cast<std::uintptr_t>(-1),
                                     reinterpret_cast<std::intptr_t>(&name));
                MJDrawRect item;
                list.SendMessage(MJLB::GetItemRect, static_cast<std::uintptr_t>(index),
                                 reinterpret_cast<std::intptr_t>(&item));
                return ZANCheckClickAt(list.ClientToScreen(ZANCheckCentre(item)));
            }};
}
