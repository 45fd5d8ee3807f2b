/*
 * Supplies the rows for a tween's centre, offset and turning direction to the panels that show
 * them. A panel registers the strings and control classes, appends the rows to its template, fills
 * the controls once its dialog exists, and then shows and reads settings through them. The class
 * holds no state: each call gets the dialog and the settings it works on. Offsets are stored in
 * twips and edited in whole pixels, and Show and Read convert between the two.
 */
#include "basic-effects/effects/ZANTweenSettingsControls.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJIntegerEditBox.h"
#include "geometry/MJSimpleTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJWnd.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
using Controls = ZANTweenSettingsControls;
using Settings = ZANEffectTweenSettings;
using Rotate = MJGeometry::MJSimpleTransformation;

// Shared by all the static texts, which are not looked up by id here.
constexpr unsigned LabelId = 0xFFFF;
constexpr int TwipsPerPixel = 20;
// Integer division rounds towards zero, so the limit turned back into twips cannot exceed
// ms_max_offset.
constexpr int OffsetLimit = Settings::ms_max_offset / TwipsPerPixel;

// The choices in the order the combos offer them, with their string ids.
const std::array<MJDialogHelper::Row, 10> ms_centre_rows = {{
    {160, Settings::CentreCentre},
    {161, Settings::CentreOrigin},
    {162, Settings::CentreTopLeft},
    {163, Settings::CentreTopCentre},
    {164, Settings::CentreTopRight},
    {165, Settings::CentreCentreLeft},
    {166, Settings::CentreCentreRight},
    {167, Settings::CentreBottomLeft},
    {168, Settings::CentreBottomCentre},
    {169, Settings::CentreBottomRight},
}};
// Show and Read exchange the mode in the second column, not the row's position, so the order on
// screen does not decide what is stored.
const std::array<MJDialogHelper::Row, 4> ms_rotation_rows = {{
    {170, Rotate::TweenRotateShortestClockwise},
    {171, Rotate::TweenRotateShortestAnticlockwise},
    {172, Rotate::TweenRotateClockwise},
    {173, Rotate::TweenRotateAnticlockwise},
}};

// Gives null when the dialog has no such control or it is of another class, so callers test the
// result before they use it.
MJIntegerEditBox* Box(const MJWnd& dialog, unsigned id)
{
    return dynamic_cast<MJIntegerEditBox*>(dialog.GetDlgItem(id));
}
} // namespace

void ZANTweenSettingsControls::RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        MJOSModule& module = ZANGetBasicEffectsModule();
        // The ids must agree with those in ms_centre_rows (160 to 169) and ms_rotation_rows (170
        // to 173), or a choice would lose its text.
        const std::pair<unsigned, const char*> strings[] = {
            {160, "Centre of the object"},
            {161, "Origin of the object definition"},
            {162, "Top left of the object definition"},
            {163, "Top centre of the object definition"},
            {164, "Top right of the object definition"},
            {165, "Centre left of the object definition"},
            {166, "Centre right of the object definition"},
            {167, "Bottom left of the object definition"},
            {168, "Bottom centre of the object definition"},
            {169, "Bottom right of the object definition"},
            {170, "Smallest turn, clockwise if 180"},
            {171, "Smallest turn, anticlockwise if 180"},
            {172, "Clockwise"},
            {173, "Anticlockwise"},
        };
        for (const auto& [id, text] : strings)
            module.SetString(id, text);
        return true;
    }();
    (void)registered;
}

void ZANTweenSettingsControls::AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y)
{
    constexpr std::uint32_t Shown = MJWS::Visible;
    // A drop-down list takes no typed text, so the user can pick only from the rows.
    constexpr std::uint32_t List =
        MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
    constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
    // Positions count from the group's own corner. The last combo ends at 77 + 87 = 164 and is 122
    // wide, which are ms_height and ms_width; a change here must be carried over to those.
    const MJDialogControl rows[] = {
        {"Static", "Center of rotation, stretch and skew is:", LabelId, Shown, 0, 0, 127, 8},
        {"ComboBox", "", ms_centre_id, List, 0, 9, 122, 141},
        {"Static", "Plus an offset of", LabelId, Shown, 10, 26, 54, 8},
        {"Static", "Horizontal:", LabelId, Shown, 21, 36, 36, 8},
        {MJIntegerEditBox::ClassName, "", ms_offset_x_id, Number, 21, 45, 40, 14},
        {"Static", "Vertical:", LabelId, Shown, 74, 36, 28, 8},
        {MJIntegerEditBox::ClassName, "", ms_offset_y_id, Number, 74, 45, 40, 14},
        {"Static", "Rotation Direction:", LabelId, Shown, 0, 68, 60, 8},
        {"ComboBox", "", ms_rotation_id, List, 0, 77, 122, 87},
    };
    // Each row is a copy, because the table is const and has to stay unshifted. With the Roll
    // panel's x of 133 the horizontal box at 21 lands at 154.
    for (MJDialogControl row : rows)
    {
        row.x += x;
        row.y += y;
        controls.push_back(std::move(row));
    }
}

void ZANTweenSettingsControls::Initialise(const MJDialogHelper& helper, const MJWnd& dialog)
{
    helper.InitialiseCombo(dialog.GetDlgItem(ms_centre_id), ms_centre_rows);
    helper.InitialiseCombo(dialog.GetDlgItem(ms_rotation_id), ms_rotation_rows);
    for (unsigned id : {ms_offset_x_id, ms_offset_y_id})
        if (MJIntegerEditBox* box = Box(dialog, id))
        {
            // The spin's range is in pixels, like the number in the box.
            box->CreateSpinButton(-OffsetLimit, OffsetLimit, false);
            box->SetKillFocusOnSpinEnd(true);
        }
}

void ZANTweenSettingsControls::Show(const MJDialogHelper& helper, const MJWnd& dialog,
                                    const ZANEffectTweenSettings& settings)
{
    helper.SelectComboData(dialog.GetDlgItem(ms_centre_id), settings.GetCentreMode(), -1);
    // The division drops the part below a pixel: 50 twips show as 2, and -50 as -2. OffsetTwips
    // repeats this division to tell whether the box was changed, so the two must stay alike.
    if (MJIntegerEditBox* box = Box(dialog, ms_offset_x_id))
        box->SetValue(settings.GetCentreOffset().x / TwipsPerPixel, true);
    if (MJIntegerEditBox* box = Box(dialog, ms_offset_y_id))
        box->SetValue(settings.GetCentreOffset().y / TwipsPerPixel, true);
    helper.SelectComboData(dialog.GetDlgItem(ms_rotation_id), settings.GetRotateMode(), -1);
}

void ZANTweenSettingsControls::Read(const MJDialogHelper& helper, const MJWnd& dialog,
                                    ZANEffectTweenSettings& settings)
{
    int centre = settings.GetCentreMode();
    // The current mode goes in both as the variable to fill and as the fallback, so it stays when
    // the combo has no selection.
    helper.GetSelectedComboData(dialog.GetDlgItem(ms_centre_id), centre, centre);
    settings.SetCentreMode(static_cast<Settings::CentreMode>(centre));
    // Starting from the stored offset keeps the value of an axis whose box is missing.
    MJDrawPoint offset = settings.GetCentreOffset();
    if (MJIntegerEditBox* box = Box(dialog, ms_offset_x_id))
        offset.x = OffsetTwips(box->GetValue(), offset.x);
    if (MJIntegerEditBox* box = Box(dialog, ms_offset_y_id))
        offset.y = OffsetTwips(box->GetValue(), offset.y);
    settings.SetCentreOffset(offset);
    int rotate = settings.GetRotateMode();
    helper.GetSelectedComboData(dialog.GetDlgItem(ms_rotation_id), rotate, rotate);
    settings.SetRotateMode(static_cast<Rotate::TweenRotateMode>(rotate));
}

int ZANTweenSettingsControls::OffsetTwips(int pixels, int stored)
{
    // With 50 twips stored the box shows 2: reading 2 gives 50 back, while 3 gives 60. Typing the
    // shown number again therefore also keeps the stored twips.
    return pixels == stored / TwipsPerPixel ? stored : pixels * TwipsPerPixel;
}

bool ZANTweenSettingsControls::IsFinite(const MJGeometry::MJTransformation2D& m)
{
    // The matrix has two rows of three entries, and one that is infinite or not a number is enough
    // to refuse it.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if (!std::isfinite(m.Get(row, column)))
                return false;
    return true;
}
