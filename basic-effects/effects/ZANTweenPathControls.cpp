/*
 * Supplies the orientation list for panels that embed it, as static functions without state of
 * their own. A panel registers the strings and adds the rows to its template first; once the
 * dialog exists it calls Initialise, and after that Show and Read move the value between list and
 * record.
 */
#include "basic-effects/effects/ZANTweenPathControls.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenPathEffect.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJWnd.h"

#include <array>
#include <cstdint>
#include <utility>

namespace
{
using Path = ZANTweenPathEffect;
constexpr unsigned LabelId = 0xFFFF;

// In the order the list offers them, with their string ids.
const std::array<MJDialogHelper::Row, 4> ms_orientation_rows = {{
    {152, Path::OrientationUp},
    {153, Path::OrientationDown},
    {150, Path::OrientationLeft},
    {151, Path::OrientationRight},
}};
} // namespace

void ZANTweenPathControls::RegisterResources()
{
    static const bool registered = []
    {
        // The template uses standard classes such as ComboBox, which need to be registered before
        // a dialog is made from it.
        MJRegisterControlClasses();
        MJOSModule& module = ZANGetBasicEffectsModule();
        module.SetString(150, "Left of path");
        module.SetString(151, "Right of path");
        module.SetString(152, "Up the page");
        module.SetString(153, "Down the page");
        return true;
    }();
    (void)registered;
}

void ZANTweenPathControls::AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y)
{
    constexpr std::uint32_t List =
        MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
    const MJDialogControl rows[] = {
        {"Static", "Orientation:", LabelId, MJWS::Visible, 0, 0, 40, 8},
        {"ComboBox", "", ms_orientation_id, List, 0, 9, 96, 116},
    };
    // Each row is copied so that the offset can be added to it. With y = 20, the list's own 9
    // becomes 29 and stays 9 below the label.
    for (MJDialogControl row : rows)
    {
        row.x += x;
        row.y += y;
        controls.push_back(std::move(row));
    }
}

void ZANTweenPathControls::Initialise(const MJDialogHelper& helper, const MJWnd& dialog)
{
    // Each entry carries its orientation value as data, so the display order can differ from the
    // enum's order. Show and Read depend on that data, not on positions.
    helper.InitialiseCombo(dialog.GetDlgItem(ms_orientation_id), ms_orientation_rows);
}

void ZANTweenPathControls::Show(const MJDialogHelper& helper, const MJWnd& dialog, int orientation)
{
    helper.SelectComboData(dialog.GetDlgItem(ms_orientation_id), orientation, 0);
}

int ZANTweenPathControls::Read(const MJDialogHelper& helper, const MJWnd& dialog, int orientation)
{
    // The given value is both the starting value and the fallback, so an empty selection leaves
    // the caller's orientation unchanged.
    int chosen = orientation;
    helper.GetSelectedComboData(dialog.GetDlgItem(ms_orientation_id), chosen, orientation);
    return chosen;
}
