/*
 * Builds the dialog page of the panel and carries values between its controls and the effect's
 * properties record. The page template is registered when the first panel is constructed, and
 * OnInitPanel then gives the number boxes their ranges and fills the page. UpdateFromEffect copies
 * the record into the controls, while ApplyProperties reads them back into a copy of the record
 * and hands that to the effect together with the command. One table of check boxes and flags
 * serves both directions, so a box reads and writes the same bit.
 */
#include "basic-effects/effects/ZANTextCombinationEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <string>
#include <utility>

namespace
{
using Panel = ZANTextCombinationEffectControl;
using P = ZANTextCombinationEffectProperties;
// Shared by the group boxes and plain labels, which no code here looks up by id.
constexpr unsigned LabelId = 0xFFFF;
constexpr unsigned RandomSeedLabelId = 3034;
// Indexed by the position of the chosen radio button, so the sequence has to match ms_order_ids
// and the numbers that OrderIndex returns.
constexpr int ms_orders[] = {0, P::OrderBackward, P::OrderRandom};

// The check boxes and the flag each one sets.
struct FlagBox
{
    unsigned id;
    int flag;
};
// RandomStart and the two order bits are missing here because radio buttons set them;
// ApplyProperties handles those apart from this table.
constexpr FlagBox ms_flag_boxes[] = {
    {Panel::ms_all_id, P::AllCharacters},       {Panel::ms_lowercase_id, P::Lowercase},
    {Panel::ms_uppercase_id, P::Uppercase},     {Panel::ms_digits_id, P::Digits},
    {Panel::ms_punctuation_id, P::Punctuation}, {Panel::ms_reverse_id, P::Reverse},
    {Panel::ms_stagger_id, P::StaggerDelay},    {Panel::ms_spaces_id, P::RandomiseSpaces},
};

void RegisterResources()
{
    // The initialiser of a local static runs once, at the first call, so later panels neither
    // register the classes again nor add a second copy of the template.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        constexpr std::uint32_t Check =
            MJWS::Visible | MJWS::Group | MJWS::TabStop | MJBS::AutoCheckBox;
        constexpr std::uint32_t Edit = MJWS::Visible | MJWS::Group | MJWS::TabStop | MJWS::Border;
        MJDialogResource page{Panel::ms_template_id,
                              "Combination",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The Group style on the first radio button of a set and on the control after the set
        // bounds it. Without it the Start and Resolve Order buttons would not be kept apart, and
        // choosing one could clear a button of the other set.
        page.controls = {
            {"Button", "Start", LabelId, Group | MJWS::Group, 0, 0, 125, 52},
            {"Button", "Start at a random string", Panel::ms_start_ids[0],
             Radio | MJWS::Group | MJWS::TabStop, 6, 10, 115, 10},
            {"Button", "Start at this string", Panel::ms_start_ids[1], Radio, 6, 23, 115, 10},
            {"Edit", "", Panel::ms_start_string_id, Edit, 16, 35, 100, 12},
            {"Button", "Characters", LabelId, Group | MJWS::Group, 132, 0, 127, 92},
            {"Button", "All characters", Panel::ms_all_id, Check, 138, 10, 115, 10},
            {"Button", "Lowercase letters (a-z)", Panel::ms_lowercase_id, Check, 138, 22, 115, 10},
            {"Button", "Uppercase letters (A-Z)", Panel::ms_uppercase_id, Check, 138, 34, 115, 10},
            {"Button", "Numbers (0-9)", Panel::ms_digits_id, Check, 138, 46, 115, 10},
            {"Button", "Punctuation (!@#$ etc)", Panel::ms_punctuation_id, Check, 138, 58, 115, 10},
            {"Static", "Plus these characters", Panel::ms_extra_label_id, Shown | MJWS::Group, 138,
             72, 70, 8},
            {"Edit", "", Panel::ms_extra_id, Edit, 210, 70, 44, 12},
            {"Button", "Resolve Order", LabelId, Group | MJWS::Group, 0, 56, 125, 36},
            {"Button", "Forward", Panel::ms_order_ids[0], Radio | MJWS::Group | MJWS::TabStop, 6,
             70, 36, 10},
            {"Button", "Backward", Panel::ms_order_ids[1], Radio, 44, 70, 41, 10},
            {"Button", "Random", Panel::ms_order_ids[2], Radio, 86, 70, 36, 10},
            {"Button", "Reverse effect", Panel::ms_reverse_id, Check, 0, 98, 80, 10},
            {"Static", "Letter Delay (frames):", LabelId, Shown | MJWS::Group, 0, 114, 72, 8},
            {MJIntegerEditBox::ClassName, "", Panel::ms_delay_id, Edit, 76, 112, 40, 14},
            {"Button", "Stagger Delay", Panel::ms_stagger_id, Check, 0, 130, 80, 10},
            {"Button", "Randomise spaces", Panel::ms_spaces_id, Check, 132, 98, 80, 10},
            {"Static", "Random Seed:", RandomSeedLabelId, Shown | MJWS::Group, 132, 114, 50, 8},
            {MJIntegerEditBox::ClassName, "", Panel::ms_seed_id, Edit, 186, 112, 60, 14},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}

// The inverse of ms_orders. A record with both order bits set (0x300) matches neither case and
// shows as Forward.
int OrderIndex(int flags)
{
    switch (flags & P::OrderMask)
    {
    case P::OrderBackward:
        return 1;
    case P::OrderRandom:
        return 2;
    default:
        return 0;
    }
}
} // namespace

ZANTextCombinationEffectControl::ZANTextCombinationEffectControl()
    : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

// The window is taken down while the overrides of this class still exist; once the base destructor
// runs, virtual calls no longer reach them.
ZANTextCombinationEffectControl::~ZANTextCombinationEffectControl()
{
    DestroyPanel();
}

// The limits come from the properties class, so the panel and the record share one definition of
// the valid range. The boxes have their limits before UpdateFromEffect puts the first values in.
void ZANTextCombinationEffectControl::OnInitPanel()
{
    if (MJIntegerEditBox* box = GetIntegerBox(ms_delay_id))
    {
        box->CreateSpinButton(P::ms_min_letter_delay, P::ms_max_letter_delay, false);
        box->SetKillFocusOnSpinEnd(true);
        box->SetShowValueTakenOnKillFocus(true);
    }
    if (MJIntegerEditBox* box = GetIntegerBox(ms_seed_id))
    {
        box->CreateSpinButton(P::ms_min_seed, P::ms_max_seed, false);
        box->SetKillFocusOnSpinEnd(true);
        box->SetShowValueTakenOnKillFocus(true);
    }
    UpdateFromEffect();
}

void ZANTextCombinationEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The former state is put back at the end instead of false, so a call made during another
    // update does not end that one's guard early.
    const bool updating = m_updating;
    m_updating = true;
    {
        // With false the exchange writes the variables into the controls; with true, as in
        // ApplyProperties, it reads the controls into the variables.
        MJDataExchange exchange(*GetWnd(), false);
        int start = (properties.m_flags & P::RandomStart) ? 0 : 1;
        exchange.Radio(ms_start_ids[0], start);
        std::string text = static_cast<const char*>(properties.m_startString);
        exchange.Text(ms_start_string_id, text);
        text = static_cast<const char*>(properties.m_extraCharacters);
        exchange.Text(ms_extra_id, text);
        int order = OrderIndex(properties.m_flags);
        exchange.Radio(ms_order_ids[0], order);
        for (const FlagBox& box : ms_flag_boxes)
        {
            int checked = (properties.m_flags & box.flag) ? 1 : 0;
            exchange.Check(box.id, checked);
        }
    }
    if (MJIntegerEditBox* box = GetIntegerBox(ms_delay_id))
        box->SetValue(properties.m_letterDelay, true);
    if (MJIntegerEditBox* box = GetIntegerBox(ms_seed_id))
        box->SetValue(properties.m_seed, true);
    // Has to come after the values are in, because it decides from what the controls show.
    UpdateEnabledControls();
    m_updating = updating;
}

// Asks the controls and not the effect's record, so the result also fits choices that have not
// been applied yet.
void ZANTextCombinationEffectControl::UpdateEnabledControls()
{
    if (!HasWindow())
        return;
    int start = 0, all = 0;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_start_ids[0], start);
        exchange.Check(ms_all_id, all);
    }
    MJWnd& dialog = *GetWnd();
    EnableControls(dialog, {ms_start_string_id}, start == 1);
    EnableControls(dialog,
                   {ms_lowercase_id, ms_uppercase_id, ms_digits_id, ms_punctuation_id,
                    ms_extra_label_id, ms_extra_id},
                   all == 0);
    const MJIntegerEditBox* delay = GetIntegerBox(ms_delay_id);
    // At a delay of 1 the stagger box is greyed. If the delay box cannot be found, stagger stays
    // available.
    EnableControls(dialog, {ms_stagger_id}, delay == nullptr || delay->GetValue() >= 2);
}

void ZANTextCombinationEffectControl::ApplyProperties(ZANTextCombinationEffect& effect,
                                                      MJEditor::MJCommand* command)
{
    // The changes go into a copy, so the effect's own record stays as it was until SetProperties
    // receives the new one. Without a window the copy is handed over unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        MJDataExchange exchange(*GetWnd(), true);
        int start = 0, order = 0;
        exchange.Radio(ms_start_ids[0], start);
        exchange.Radio(ms_order_ids[0], order);
        // The flags the panel does not show are kept.
        int flags = properties->m_flags & ~(P::RandomStart | P::OrderMask);
        // Anything but the second button, also no button at all, counts as a random start.
        if (start != 1)
            flags |= P::RandomStart;
        // With the default flags 0x100F, clearing start and order leaves 0x100E; choosing a fixed
        // string and Random then gives 0x120E. An index outside 0 to 2 falls back to Forward.
        flags |= ms_orders[order >= 0 && order <= 2 ? order : 0];
        // Greyed boxes are read too, so Lowercase, for example, keeps its flag while All
        // characters is ticked and is back when that is cleared.
        for (const FlagBox& box : ms_flag_boxes)
        {
            int checked = 0;
            exchange.Check(box.id, checked);
            flags = checked ? (flags | box.flag) : (flags & ~box.flag);
        }
        properties->m_flags = flags;
        std::string text;
        exchange.Text(ms_start_string_id, text);
        properties->m_startString = text.c_str();
        exchange.Text(ms_extra_id, text);
        properties->m_extraCharacters = text.c_str();
        if (MJIntegerEditBox* box = GetIntegerBox(ms_delay_id))
            properties->m_letterDelay = box->GetValue();
        if (MJIntegerEditBox* box = GetIntegerBox(ms_seed_id))
            properties->m_seed = box->GetValue();
    }
    effect.SetProperties(properties, command);
}
