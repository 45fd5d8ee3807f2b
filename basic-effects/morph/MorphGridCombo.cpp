/*
 * Provides a drop-down whose popup edits the settings of a triangle grid. Constructing a combo
 * registers the shared image and dialog template, and CreatePopup then gives the popup a pointer
 * to the combo's own settings. OnInitDialog copies the settings into the controls; after that
 * OnCommand answers each edit by storing and notifying, with Store as the copy back. The
 * m_settingUp flag keeps the first copy from setting off the second.
 */
#include "basic-effects/morph/MorphGridCombo.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJBigTextStatic.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"

#include <array>

namespace
{
using Popup = MorphGridComboPopup;

// The rows pair a caption with a MorphGridSettings value. The popup selects and reads back by that
// value, so the rows can be reordered without changing what is stored.
const std::array<MJDialogHelper::TextRow, 3> ms_type_rows = {{
    {"Rectangular NWSE", MorphGridSettings::ms_rectangular_nwse},
    {"Rectangular NESW", MorphGridSettings::ms_rectangular_nesw},
    {"Triangular", MorphGridSettings::ms_triangular},
}};

// A small grid of two cells cut by their diagonals, on the button face.
MJBitmap GridImage()
{
    MJBitmap image(16, 16);
    image.Fill(MJRGB(192, 192, 192));
    // Pixels 1 to 14 are drawn, leaving a one-pixel margin in the 16 by 16 image. Columns 1, 8 and
    // 14 are the uprights.
    for (int i = 1; i < 15; ++i)
    {
        image.SetPixel(i, 1, 0);
        image.SetPixel(i, 14, 0);
        image.SetPixel(1, i, 0);
        image.SetPixel(14, i, 0);
        image.SetPixel(8, i, 0);
        // Half a column per row, so that each diagonal spans its cell: x runs from 1 to 7 in the
        // left cell and from 8 to 14 in the right one as i goes from 1 to 14.
        image.SetPixel(1 + (i - 1) / 2, i, 0);
        image.SetPixel(8 + (i - 1) / 2, i, 0);
    }
    return image;
}

void RegisterResources()
{
    // A static local is initialised once, so however many combos are constructed, the classes and
    // the template are registered on the first call only.
    static const bool registered = []
    {
        // The control classes come before the template that names them.
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        MJBigTextStatic::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Number = Tab | MJWS::Border;
        MorphAddComboResources(
            MorphGridCombo::ms_image_id, GridImage(), MorphGridCombo::ms_template_id, 140, 112,
            {
                {MJBigTextStatic::ClassName, "Grid Control", Popup::ms_title_id, Shown, 4, 3, 132,
                 12},
                {"Button", "&Intelligently choose grid", Popup::ms_intelligent_id,
                 Tab | MJBS::AutoCheckBox, 6, 18, 128, 10},
                {"Static", "Maximum triangles:", Popup::ms_maximum_label_id, Shown, 16, 32, 64, 8},
                {MJIntegerEditBox::ClassName, "", Popup::ms_maximum_id, Number, 84, 30, 40, 12},
                {"Static", "Grid type:", Popup::ms_type_label_id, Shown, 6, 50, 40, 8},
                {"ComboBox", "", Popup::ms_type_id, Tab | MJWS::VScroll | MJCBS::DropDownList, 50,
                 48, 84, 60},
                {"Static", "Across:", Popup::ms_across_label_id, Shown, 6, 68, 40, 8},
                {MJIntegerEditBox::ClassName, "", Popup::ms_across_id, Number, 50, 66, 40, 12},
                {"Static", "Down:", Popup::ms_down_label_id, Shown, 6, 86, 40, 8},
                {MJIntegerEditBox::ClassName, "", Popup::ms_down_id, Number, 50, 84, 40, 12},
            });
        return true;
    }();
    (void)registered;
}

bool Checked(MJWnd& dialog, unsigned id)
{
    MJWnd* box = dialog.GetDlgItem(id);
    // A missing box counts as unchecked.
    return box != nullptr && box->SendMessage(MJBM::GetCheck) == MJBST::Checked;
}

void SetChecked(MJWnd& dialog, unsigned id, bool checked)
{
    if (MJWnd* box = dialog.GetDlgItem(id))
        box->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
}

MJIntegerEditBox* Box(MJWnd& dialog, unsigned id)
{
    return dynamic_cast<MJIntegerEditBox*>(dialog.GetDlgItem(id));
}
} // namespace

MorphGridCombo::MorphGridCombo()
{
    RegisterResources();
}

MorphGridCombo::~MorphGridCombo() = default;

std::unique_ptr<MJDialogComboPopup> MorphGridCombo::CreatePopup()
{
    // The popup works directly on m_settings, so the combo has to outlive it.
    return std::make_unique<MorphGridComboPopup>(this, &m_settings);
}

MorphGridComboPopup::MorphGridComboPopup(MorphGridCombo* combo, MorphGridSettings* settings)
    : MorphSettingsComboPopup(combo, settings, MorphGridCombo::ms_template_id),
      MJDialogHelper(ZANGetBasicEffectsModule())
{
}

bool MorphGridComboPopup::OnInitDialog()
{
    // Filling a box can raise a Change notice. Without this flag, filling the first box would run
    // a store while the others are still empty, and overwrite the settings about to be shown.
    m_settingUp = true;
    const bool result = MorphSettingsComboPopup::OnInitDialog();
    SetChecked(*this, ms_intelligent_id, m_settings->m_intelligent);
    const struct
    {
        unsigned id;
        int value, lowest, highest;
    } boxes[] = {{ms_maximum_id, m_settings->m_maximumTriangles, 10, 200},
                 {ms_across_id, m_settings->m_across, 1, 15},
                 {ms_down_id, m_settings->m_down, 1, 15}};
    for (const auto& b : boxes)
        if (MJIntegerEditBox* box = Box(*this, b.id))
        {
            box->CreateSpinButton(b.lowest, b.highest);
            box->SetKillFocusOnSpinEnd(true);
            box->SetValue(b.value);
        }
    InitialiseCombo(GetDlgItem(ms_type_id), ms_type_rows);
    SelectComboData(GetDlgItem(ms_type_id), m_settings->m_gridType);
    // Reads the check box, so it comes after SetChecked.
    UpdateEnabling();
    m_settingUp = false;
    return result;
}

// Enables one of two exclusive sets: the triangle limit when the grid is chosen intelligently, or
// the type and the cell counts when it is set by hand.
void MorphGridComboPopup::UpdateEnabling()
{
    const bool intelligent = Checked(*this, ms_intelligent_id);
    EnableControls(*this, {ms_maximum_label_id, ms_maximum_id}, intelligent);
    EnableControls(*this,
                   {ms_type_label_id, ms_type_id, ms_across_label_id, ms_across_id,
                    ms_down_label_id, ms_down_id},
                   !intelligent);
}

// Copies all the controls, disabled ones included, so the values of the set not in use survive
// switching the check box and back. A number box that is missing leaves its setting alone.
void MorphGridComboPopup::Store()
{
    m_settings->m_intelligent = Checked(*this, ms_intelligent_id);
    if (MJIntegerEditBox* box = Box(*this, ms_maximum_id))
        m_settings->m_maximumTriangles = box->GetValue();
    if (MJIntegerEditBox* box = Box(*this, ms_across_id))
        m_settings->m_across = box->GetValue();
    if (MJIntegerEditBox* box = Box(*this, ms_down_id))
        m_settings->m_down = box->GetValue();
    // Starts from the present type, and is written back only if the list reports a selection.
    int type = m_settings->m_gridType;
    if (GetSelectedComboData(GetDlgItem(ms_type_id), type, type))
        m_settings->m_gridType = type;
}

std::intptr_t MorphGridComboPopup::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    switch (id)
    {
    case ms_intelligent_id:
        if (code == MJBN::Clicked)
        {
            // An automatic check box has already changed its state when Clicked arrives, so both
            // calls see the new one.
            UpdateEnabling();
            StoreAndNotify(MJDialogCombo::NotifyChosen);
            return 0;
        }
        break;
    case ms_maximum_id:
    case ms_across_id:
    case ms_down_id:
        // Typing reports each change as still in progress; leaving the box, handled below, reports
        // the value as chosen. A Change during set-up matches neither test and goes on to the base
        // class.
        if (code == MJEN::Change && !m_settingUp)
        {
            StoreAndNotify(MJDialogCombo::NotifyChanging);
            return 0;
        }
        if (code == MJEN::KillFocus)
        {
            StoreAndNotify(MJDialogCombo::NotifyChosen);
            return 0;
        }
        break;
    case ms_type_id:
        if (code == MJCBN::SelChange)
        {
            StoreAndNotify(MJDialogCombo::NotifyChosen);
            return 0;
        }
        break;
    default:
        break;
    }
    // Reached by commands and notice codes not answered above; the handled ones have returned 0.
    return MorphSettingsComboPopup::OnCommand(id, code, control);
}
