/*
 * Lays out the panel's controls and carries values both ways between them and a record. The
 * constructor hands its base class the list of plain controls; OnInitPanel adds what that list
 * lacks, the sliders and the lighting drop-down, and then asks for the values to be shown. Show
 * writes a record to the controls and Read does the reverse, so a new setting has to be added to
 * both. The direction travels as a radio index, with DirectionIndex and ms_directions as the two
 * halves of the mapping.
 */
#include "basic-effects/morph/MorphExplodeEffectControl.h"

#include "basic-effects/morph/MorphLightingCombo.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = MorphExplodeEffectControl;
using P = MorphExplodeEffectProperties;
constexpr unsigned ms_label_id = MorphEffectPanelBase::ms_label_id;
constexpr std::uint32_t ms_label = MJWS::Visible | MJWS::Group;
constexpr std::uint32_t ms_radio = MJWS::Visible | MJBS::AutoRadioButton;
constexpr std::uint32_t ms_group_box = MJWS::Visible | MJWS::Group | MJBS::GroupBox;
// Indexed by the position of the radio button, so the order has to follow ms_direction_ids and the
// cases of DirectionIndex. Off-On, for example, is flag 0x30, index 3 and entry 3 here.
constexpr unsigned ms_directions[] = {0, P::ms_direction_off, P::ms_direction_on_off,
                                      P::ms_direction_off_on};
constexpr int ms_seed_minimum = 1, ms_seed_maximum = 1000000;

std::vector<MJDialogControl> Controls()
{
    // The seed box below is created by class name, so its class has to be registered before the
    // dialog is built. The constructor calls this function while preparing the base class's
    // arguments, which is early enough.
    MJIntegerEditBox::RegisterControlClass();
    return {
        {"Button", "Direction", ms_label_id, ms_group_box, 0, 0, 257, 33},
        {"Button", "On", Panel::ms_direction_ids[0], ms_radio | MJWS::Group | MJWS::TabStop, 9, 11,
         43, 14},
        {"Button", "Off", Panel::ms_direction_ids[1], ms_radio, 74, 11, 43, 14},
        {"Button", "On-Off", Panel::ms_direction_ids[2], ms_radio, 140, 11, 43, 14},
        {"Button", "Off-On", Panel::ms_direction_ids[3], ms_radio, 206, 11, 43, 14},
        {"Button", "Mode", ms_label_id, ms_group_box, 0, 37, 126, 33},
        {"Button", "Outwards", Panel::ms_mode_ids[0], ms_radio | MJWS::Group | MJWS::TabStop, 9, 49,
         43, 14},
        {"Button", "Inward", Panel::ms_mode_ids[1], ms_radio, 71, 49, 43, 14},
        {"Static", "Spread", ms_label_id, ms_label, 0, 74, 24, 8},
        {"Static", "Swirl", ms_label_id, ms_label, 0, 105, 16, 8},
        {"Static", "Overlap:", ms_label_id, ms_label, 0, 135, 28, 8},
        {"Static", "Separate", 1251, ms_label, 0, 160, 30, 8},
        {"Static", "Together", 1253, ms_label, 90, 160, 30, 8},
        {"Static", "Spin", ms_label_id, ms_label, 133, 74, 15, 8},
        {"Button", "3D Spin", Panel::ms_spin_3d_id,
         MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox | MJBS::LeftText, 182, 74, 40, 8},
        {"Static", "Randomness", ms_label_id, ms_label, 133, 105, 42, 8},
        {"Static", "Random Seed:", 3034, ms_label, 205, 135, 48, 8},
        {MJIntegerEditBox::ClassName, "", Panel::ms_seed_id,
         MJWS::Visible | MJWS::TabStop | MJWS::Border, 205, 144, 48, 14},
    };
}

// The inverse of ms_directions. Direction bits that match none of the three cases select "On", as
// they do in MorphExplodeEffect::Progress.
int DirectionIndex(unsigned flags)
{
    switch (flags & P::ms_direction_mask)
    {
    case P::ms_direction_off:
        return 1;
    case P::ms_direction_on_off:
        return 2;
    case P::ms_direction_off_on:
        return 3;
    default:
        return 0;
    }
}
} // namespace

MorphExplodeEffectControl::MorphExplodeEffectControl()
    : MorphEffectPanel(ms_template_id, "Explode", Controls())
{
}

MorphExplodeEffectControl::~MorphExplodeEffectControl()
{
    // Called in the destructor's body, while m_lighting still exists: members are destroyed only
    // after the body ends.
    DestroyPanel();
}

MJIntegerEditBox* MorphExplodeEffectControl::GetSeedBox() const
{
    // Null when the control is absent or is of another class, so callers test the result.
    return dynamic_cast<MJIntegerEditBox*>(GetControl(ms_seed_id));
}

void MorphExplodeEffectControl::OnInitPanel()
{
    // Positions are in the same dialog units as the list in Controls, each slider sitting 9 units
    // below its caption. The limits repeat the ranges in MorphExplodeEffectProperties::Read and
    // have to change along with them.
    MakeSlider(ms_spread_id, 0, 83, 120, 0, 100);
    MakeSlider(ms_swirl_id, 0, 114, 120, -100, 100);
    MakeSlider(ms_overlap_id, 0, 144, 120, 0, 100);
    MakeSlider(ms_spin_id, 133, 83, 120, -100, 100);
    MakeSlider(ms_randomness_id, 133, 114, 120, 0, 100);
    if (MJIntegerEditBox* box = GetSeedBox())
    {
        box->SetRange(ms_seed_minimum, ms_seed_maximum, false);
        box->CreateSpinButton(ms_seed_minimum, ms_seed_maximum, false);
    }
    MJDrawRect rect(133, 143, 133 + 38, 143 + 16);
    // The rectangle is in dialog units until here; the drop-down is created directly and needs
    // pixels.
    GetDialog()->MapDialogRect(rect);
    m_lighting = std::make_unique<MorphLightingCombo>();
    m_lighting->Create(rect, GetDialog(), ms_lighting_id);
    m_lighting->SetPopupPosition(3);
    // Last, because showing the record needs the sliders, the seed range and the lighting
    // drop-down in place.
    UpdateFromEffect();
}

void MorphExplodeEffectControl::Show(const MorphExplodeEffectProperties& properties)
{
    int direction = DirectionIndex(properties.m_flags);
    int mode = (properties.m_flags & P::ms_mode_mask) == P::ms_mode_inward ? 1 : 0;
    {
        // False sends values to the controls; Read passes true to fetch them. Each Radio call
        // names the first button of its group and works with a position counted from 0.
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_direction_ids[0], direction);
        exchange.Radio(ms_mode_ids[0], mode);
    }
    ShowChecks({{ms_spin_3d_id, (properties.m_flags & P::ms_spin_3d) != 0}});
    ShowSlider(ms_spread_id, properties.m_spread);
    ShowSlider(ms_swirl_id, properties.m_swirl);
    ShowSlider(ms_overlap_id, properties.m_overlap);
    ShowSlider(ms_spin_id, properties.m_spin);
    ShowSlider(ms_randomness_id, properties.m_randomness);
    if (MJIntegerEditBox* box = GetSeedBox())
        box->SetValue(properties.m_randomSeed, true);
    // The drop-down exists only once OnInitPanel has made it, so both Show and Read test for it.
    if (m_lighting)
        m_lighting->SetSettings(properties.m_lighting);
}

void MorphExplodeEffectControl::Read(MorphExplodeEffectProperties& properties)
{
    // The value -1 stands for no button chosen. The direction then falls back to 0, which is "On",
    // and the mode to outward.
    int direction = -1, mode = -1;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_direction_ids[0], direction);
        exchange.Radio(ms_mode_ids[0], mode);
    }
    // The flags are built from nothing, so bits without a control on the panel are dropped.
    // Off-On, Inward and 3D Spin together give 0x30 | 0x01 | 0x100 = 0x131.
    unsigned flags = direction >= 0 && direction < 4 ? ms_directions[direction] : 0;
    if (mode == 1)
        flags |= P::ms_mode_inward;
    if (IsChecked(ms_spin_3d_id))
        flags |= P::ms_spin_3d;
    properties.m_flags = flags;
    properties.m_spread = GetSliderPosition(ms_spread_id, properties.m_spread);
    properties.m_swirl = GetSliderPosition(ms_swirl_id, properties.m_swirl);
    properties.m_overlap = GetSliderPosition(ms_overlap_id, properties.m_overlap);
    properties.m_spin = GetSliderPosition(ms_spin_id, properties.m_spin);
    properties.m_randomness = GetSliderPosition(ms_randomness_id, properties.m_randomness);
    // Without the box the seed already in the record stays, and the lighting below is treated the
    // same way.
    if (MJIntegerEditBox* box = GetSeedBox())
        properties.m_randomSeed = box->GetValue();
    if (m_lighting)
        properties.m_lighting = m_lighting->GetSettings();
}
