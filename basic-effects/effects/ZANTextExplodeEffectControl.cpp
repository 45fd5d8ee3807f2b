/*
 * Builds the settings panel of the exploding text effect and carries values between its controls
 * and the effect's properties. Constructing the panel registers a dialog template with the
 * buttons, labels and seed box; OnInitPanel then adds the sliders and the block settings on the
 * live dialog and fills them in. UpdateFromEffect goes from properties to controls, while
 * ApplyProperties reads the controls into a copy of the properties and hands that copy to the
 * effect with the command. Both directions depend on the same fixed orders of radio buttons and
 * sliders, so a change to one side has to be made on the other.
 */
#include "basic-effects/effects/ZANTextExplodeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextBlockSettingsCombo.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <utility>

namespace
{
using Panel = ZANTextExplodeEffectControl;
using P = ZANTextExplodeEffectProperties;
// Shared by the labels and group boxes, which this code never looks up by id.
constexpr unsigned LabelId = 0xFFFF;
// Indexed by the radio button's place in its group, and the inverse of DirectionIndex: index 2,
// "On-Off", gives 0x20, and 0x20 gives 2 again.
constexpr unsigned ms_directions[] = {0, P::ms_direction_off, P::ms_direction_on_off,
                                      P::ms_direction_off_on};

// The sliders in the panel's order, where they stand (dialog units) and
// their ranges.
struct SliderPlace
{
    unsigned id;
    int x, y;
    int minimum, maximum;
};
// The row order ties a slider to its property: the values array in UpdateFromEffect and the fields
// array in ApplyProperties list spread, swirl, spin, randomness and overlap in this same order.
// Moving a row here without moving it there would attach a slider to the wrong property. Swirl and
// spin run to both sides of zero because their sign is part of the setting.
constexpr SliderPlace ms_sliders[] = {
    {Panel::ms_spread_id, 0, 83, 0, 100},    {Panel::ms_swirl_id, 0, 114, -100, 100},
    {Panel::ms_spin_id, 133, 83, -100, 100}, {Panel::ms_randomness_id, 133, 114, 0, 100},
    {Panel::ms_overlap_id, 0, 144, 0, 100},
};
constexpr int SliderWidth = 120, SliderHeight = 15;

void RegisterResources()
{
    // The initialiser of a static local runs once, so later panels reuse the template instead of
    // adding it again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        // The template below names this class for the seed box, so it has to be registered before
        // a dialog is made from the template.
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        MJDialogResource page{Panel::ms_template_id,
                              "Explode",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The Group style on "On" and on "Outwards" starts a new set of radio buttons, and the
        // order inside each set gives the indexes that UpdateFromEffect and ApplyProperties
        // exchange. The direction ids are not consecutive, so the row order has to be kept along
        // with them. The sliders have no rows here; OnInitPanel makes them.
        page.controls = {
            {"Button", "Direction", LabelId, Group | MJWS::Group, 0, 0, 259, 33},
            {"Button", "On", Panel::ms_direction_ids[0], Radio | MJWS::Group | MJWS::TabStop, 9, 11,
             43, 14},
            {"Button", "Off", Panel::ms_direction_ids[1], Radio, 74, 11, 43, 14},
            {"Button", "On-Off", Panel::ms_direction_ids[2], Radio, 140, 11, 43, 14},
            {"Button", "Off-On", Panel::ms_direction_ids[3], Radio, 206, 11, 43, 14},
            {"Button", "Mode", LabelId, Group | MJWS::Group, 0, 37, 126, 33},
            {"Button", "Outwards", Panel::ms_mode_ids[0], Radio | MJWS::Group | MJWS::TabStop, 9,
             49, 43, 14},
            {"Button", "Inward", Panel::ms_mode_ids[1], Radio, 71, 49, 43, 14},
            {"Static", "Spread", LabelId, Shown | MJWS::Group, 0, 74, 40, 8},
            {"Static", "Swirl", LabelId, Shown, 0, 105, 40, 8},
            {"Static", "Spin", LabelId, Shown, 133, 74, 40, 8},
            {"Button", "3D Spin", Panel::ms_spin_3d_id,
             MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox | MJBS::LeftText, 182, 74, 40, 8},
            {"Static", "Randomness", LabelId, Shown, 133, 105, 50, 8},
            {"Static", "Overlap:", LabelId, Shown, 0, 135, 40, 8},
            {"Static", "Separate", LabelId, Shown, 0, 160, 40, 8},
            {"Static", "Together", LabelId, Shown, 57, 160, 40, 8},
            {"Static", "Block Settings", Panel::ms_block_settings_id, Shown | MJWS::Border, 133,
             143, 38, 16},
            {"Static", "Random Seed:", LabelId, Shown, 205, 135, 50, 8},
            {MJIntegerEditBox::ClassName, "", Panel::ms_seed_id,
             MJWS::Visible | MJWS::TabStop | MJWS::Border, 205, 144, 48, 14},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}

// Masks out the mode and spin bits before choosing, so 0x130 (3D spin with "Off-On") gives 3. A
// direction value without a button of its own, such as 0x50, falls to 0 and is shown as "On".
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

ZANTextExplodeEffectControl::ZANTextExplodeEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    // The base class is given only the template's id; the template itself is in place by the time
    // the constructor returns.
    RegisterResources();
}

ZANTextExplodeEffectControl::~ZANTextExplodeEffectControl()
{
    // Done in the destructor's body, while the slider objects created on the dialog are still
    // alive; the members are destroyed only after it.
    DestroyPanel();
}

// Gives null for an id that is not in the table, and also for a known id until OnInitPanel has
// made its slider.
MJCustomSliderCtrl* ZANTextExplodeEffectControl::GetSlider(unsigned id) const
{
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
        if (ms_sliders[i].id == id)
            return m_sliders[i].get();
    return nullptr;
}

MJIntegerEditBox* ZANTextExplodeEffectControl::SeedBox() const
{
    // The cast gives null when the control is absent or is of another class, which is why the
    // callers test the result.
    return dynamic_cast<MJIntegerEditBox*>(GetControl(ms_seed_id));
}

void ZANTextExplodeEffectControl::OnInitPanel()
{
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
    {
        const SliderPlace& place = ms_sliders[i];
        // The table is in dialog units, which MapDialogRect turns into the dialog's own
        // coordinates before the slider is created. The spin slider, for instance, covers 133, 83
        // to 253, 98 in dialog units.
        MJDrawRect rect(place.x, place.y, place.x + SliderWidth, place.y + SliderHeight);
        GetDialog()->MapDialogRect(rect);
        m_sliders[i] = std::make_unique<MJCustomSliderCtrl>(6, 6);
        m_sliders[i]->Create(rect, GetDialog(), place.id);
        m_sliders[i]->SetRange(place.minimum, place.maximum, false);
    }
    m_blockSettings = std::make_unique<ZANTextBlockSettingsCombo>();
    m_blockSettings->CreateOverPlaceholder(*GetDialog(), ms_block_settings_id);
    if (MJIntegerEditBox* box = SeedBox())
    {
        box->CreateSpinButton(1, 1000000, false);
        box->SetKillFocusOnSpinEnd(true);
        box->SetShowValueTakenOnKillFocus(true);
    }
    // Comes last because UpdateFromEffect passes over controls that do not exist yet, and because
    // the sliders need their ranges before they are given positions.
    UpdateFromEffect();
}

void ZANTextExplodeEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier value is kept and put back at the end instead of a plain false, so a call made
    // during another update does not clear the flag too soon.
    const bool updating = m_updating;
    m_updating = true;
    int direction = DirectionIndex(properties.m_flags);
    int mode = (properties.m_flags & P::ms_mode_mask) == P::ms_mode_inward ? 1 : 0;
    int spin3D = (properties.m_flags & P::ms_spin_3d) ? 1 : 0;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_direction_ids[0], direction);
        exchange.Radio(ms_mode_ids[0], mode);
        exchange.Check(ms_spin_3d_id, spin3D);
    }
    const int values[] = {properties.m_spread, properties.m_swirl, properties.m_spin,
                          properties.m_randomness, properties.m_overlap};
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
        if (m_sliders[i])
            m_sliders[i]->SetPos(values[i], true);
    if (m_blockSettings)
        m_blockSettings->SetSettings(properties.m_blockSettings);
    if (MJIntegerEditBox* box = SeedBox())
        box->SetValue(properties.m_seed, true);
    m_updating = updating;
}

void ZANTextExplodeEffectControl::ApplyProperties(ZANTextExplodeEffect& effect,
                                                  MJEditor::MJCommand* command)
{
    // Starting from a copy keeps the properties the panel does not show, and without a window the
    // effect gets its present values back unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        int direction = -1, mode = -1, spin3D = 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Radio(ms_direction_ids[0], direction);
            exchange.Radio(ms_mode_ids[0], mode);
            exchange.Check(ms_spin_3d_id, spin3D);
        }
        // An index outside 0 to 3, such as the starting -1, gives 0, which is "On". This assigns
        // instead of adding, so the old flags are dropped and the mode and spin bits must be added
        // after it.
        properties->m_flags = direction >= 0 && direction < 4 ? ms_directions[direction] : 0;
        if (mode == 1)
            properties->m_flags |= P::ms_mode_inward;
        if (spin3D)
            properties->m_flags |= P::ms_spin_3d;
        int* fields[] = {&properties->m_spread, &properties->m_swirl, &properties->m_spin,
                         &properties->m_randomness, &properties->m_overlap};
        for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
            if (m_sliders[i])
                *fields[i] = m_sliders[i]->GetPos();
        if (m_blockSettings)
            properties->m_blockSettings = m_blockSettings->GetSettings();
        if (MJIntegerEditBox* box = SeedBox())
            properties->m_seed = box->GetValue();
    }
    effect.SetProperties(properties, command);
}
