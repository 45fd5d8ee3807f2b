/*
 * Builds the Curve tween's settings page and carries values between its controls and the effect's
 * property record. The constructor makes sure the dialog template exists, OnInitPanel sets up the
 * controls and their ranges, and UpdateFromEffect then fills them from the effect. ApplyProperties
 * goes the other way: it copies the effect's record, changes the copy from the controls and hands
 * it back with the command. The Shown helpers link the two directions, since they tell an edited
 * box from one that merely shows a rounded or clamped value.
 */
#include "basic-effects/effects/ZANTweenCurveEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "controls/MJFloatEditBox.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <optional>

namespace
{
using Panel = ZANTweenCurveEffectControl;
using P = ZANTweenCurveEffectProperties;
constexpr unsigned HeightLabelId = 3112;
// The record keeps the height in twips while the box works in whole pixels. Integer division drops
// the remainder, so 50 twips show as 2.
constexpr int TwipsPerPixel = 20;
// Where the tween settings stand (dialog units).
constexpr int SettingsX = 133;
// The turns box shows the default count of decimals.
constexpr int ms_turns_decimals = 2;

// What a box shows for a stored value: a box that still shows it was not
// touched, and the stored value stays exactly (twips that are no whole
// pixel, more decimals than the box shows, a value beyond the box's range).
int Shown(const MJIntegerEditBox& box, int value)
{
    // In a box limited to 0 to 100, a stored 150 counts as shown when the box reads 100.
    return std::clamp(value, box.GetMinimum(), box.GetMaximum());
}
double Shown(const MJFloatEditBox& box, double value)
{
    // Formatting and parsing again gives the value the box's text stands for: with two decimals, a
    // stored 1.234 compares as 1.23. Comparing with the raw 1.234 would make an untouched box look
    // edited.
    const std::optional<double> shown =
        MJFloatEditBox::ParseNumber(MJFloatEditBox::Format(value, ms_turns_decimals));
    // Text that does not parse back to a number counts as the box's minimum, and the clamp comes
    // last so that the result lies in the box's range.
    return std::clamp(shown.value_or(box.GetMinimum()), box.GetMinimum(), box.GetMaximum());
}

void RegisterResources()
{
    // The static's initialiser runs on the first call only, so creating more panels does not add
    // the template and classes again.
    static const bool registered = []
    {
        ZANTweenSettingsControls::RegisterResources();
        ZANTweenPathControls::RegisterResources();
        MJIntegerEditBox::RegisterControlClass();
        MJFloatEditBox::RegisterControlClass();
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        MJDialogResource page{Panel::ms_template_id,
                              "Curve",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        ZANTweenPathControls::AddTemplateRows(page.controls, 0, 0);
        page.controls.push_back(
            {"Static", "Curve Height:", HeightLabelId, MJWS::Visible, 0, 29, 46, 8});
        page.controls.push_back(
            {MJIntegerEditBox::ClassName, "", Panel::ms_height_id, Number, 0, 38, 40, 14});
        page.controls.push_back({"Button", "Spin object", Panel::ms_spin_id,
                                 MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox, 0, 63, 51,
                                 10});
        page.controls.push_back(
            {MJFloatEditBox::ClassName, "", Panel::ms_turns_id, Number, 14, 75, 40, 14});
        // The settings rows start at x 133, to the right of the curve's own controls, which share
        // the page's left part.
        ZANTweenSettingsControls::AddTemplateRows(page.controls, SettingsX, 0);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTweenCurveEffectControl::ZANTweenCurveEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    // The base constructor gets just the template id; the template behind that id has to be
    // registered before a window is made from it.
    RegisterResources();
}

ZANTweenCurveEffectControl::~ZANTweenCurveEffectControl()
{
    // Done here and not left to the base destructor, because virtual calls made during the
    // teardown still reach this class at this point.
    DestroyPanel();
}

void ZANTweenCurveEffectControl::OnInitPanel()
{
    ZANTweenPathControls::Initialise(*this, *GetDialog());
    if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
    {
        // The limit is converted to pixels as well, to match what the box shows.
        height->CreateSpinButton(0, P::ms_max_height / TwipsPerPixel, false);
        height->SetKillFocusOnSpinEnd(true);
    }
    if (auto* turns = dynamic_cast<MJFloatEditBox*>(GetControl(ms_turns_id)))
    {
        turns->CreateSpinButton(-P::ms_max_turns, P::ms_max_turns, 0.1);
        turns->SetKillFocusOnSpinEnd(true);
    }
    ZANTweenSettingsControls::Initialise(*this, *GetDialog());
    // Comes last, when the list has its choices and the boxes have their ranges; values set
    // earlier would meet unprepared controls.
    UpdateFromEffect();
}

void ZANTweenCurveEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The former state is put back at the end, not plain false, so a call nested in another update
    // leaves the outer one's flag set.
    const bool updating = m_updating;
    m_updating = true;
    ZANTweenPathControls::Show(*this, *GetDialog(), properties.m_orientation);
    if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
        height->SetValue(properties.m_height / TwipsPerPixel, true);
    int spin = properties.m_spin ? 1 : 0;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Check(ms_spin_id, spin);
    }
    if (auto* turns = dynamic_cast<MJFloatEditBox*>(GetControl(ms_turns_id)))
        turns->SetValue(properties.m_spinTurns, true);
    ZANTweenSettingsControls::Show(*this, *GetDialog(), properties.m_settings);
    // Has to follow the exchange above, because it reads the check box itself and not the effect's
    // record.
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANTweenCurveEffectControl::UpdateEnabledControls()
{
    if (!HasWindow())
        return;
    int spin = 0;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Check(ms_spin_id, spin);
    }
    // The number of turns can be edited only while the spin box is ticked.
    EnableControls(*GetDialog(), {ms_turns_id}, spin != 0);
}

void ZANTweenCurveEffectControl::ApplyProperties(ZANTweenCurveEffect& effect,
                                                 MJEditor::MJCommand* command)
{
    // Work starts from a copy of the stored record, so whatever no control changes keeps its
    // value, and without a window the record is passed on as it was.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_orientation =
            ZANTweenPathControls::Read(*this, *GetDialog(), properties->m_orientation);
        // With 50 twips stored the box shows 2. If it still reads 2, the 50 stays; if it reads 3,
        // the height becomes 60. Writing back without the test would turn 50 into 40.
        if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
            if (height->GetValue() != Shown(*height, properties->m_height / TwipsPerPixel))
                properties->m_height = height->GetValue() * TwipsPerPixel;
        int spin = properties->m_spin ? 1 : 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Check(ms_spin_id, spin);
        }
        properties->m_spin = spin != 0;
        // The same test for the turns: a stored 1.234 survives while the box reads 1.23, and 1.5
        // in the box replaces it.
        if (auto* turns = dynamic_cast<MJFloatEditBox*>(GetControl(ms_turns_id)))
            if (turns->GetValue() != Shown(*turns, properties->m_spinTurns))
                properties->m_spinTurns = turns->GetValue();
        ZANTweenSettingsControls::Read(*this, *GetDialog(), properties->m_settings);
    }
    effect.SetProperties(properties, command);
}
