// The text effects' panels in windows of the headless desktop: what they
// show of a record, which controls they enable, what tells the owner of a
// change, the block settings popup, and the record written back as one
// undoable step.

#include "basic-effects/effects/ZANTextBlockSettingsCombo.h"
#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextCombinationEffectControl.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffectControl.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffectControl.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffectControl.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffectControl.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffectControl.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextTweenEffectControl.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTextWaveEffectControl.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"
#include "basic/MJCommand.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJColourGradientChild.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJDialogComboPopup.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "platform/controls/MJButton.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Every panel test runs on this fixture, which is itself the owner the panel reports to: a test
// passes `this` to Create and then reads the two counters. The panel is not made here. Each test
// asks its effect for one through CreateEditControl(m_panel) and creates it as a child of
// m_parent, so the lookup helpers below work only after that.
class ZANTextEffectPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    // Finished changes and changes still being made go to separate counters, so a test can tell a
    // slider let go from one still being dragged. Neither is reset during a test; the expected
    // counts are running totals.
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetUp() override
    {
        // The order matters: the base brings up the desktop, the application starts its host
        // services on it, and only then is there a window to hold the panel.
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        // At 600 by 400 the parent is larger than the 500 by 340 that each test gives its panel.
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the panel goes while its parent window still exists, the
        // application once both windows are gone, and the base last.
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    // Looks among the direct children of the panel's own window. Controls of the block settings
    // popup are not found here; the popup test asks the popup itself.
    MJWnd* Control(unsigned id) { return m_panel->GetWnd()->GetDlgItem(id); }
    MJButton* Button(unsigned id) { return dynamic_cast<MJButton*>(Control(id)); }
    // An id that is missing, or belongs to something other than a button, counts as unchecked
    // instead of crashing the test. Enabled treats a missing control in the same way.
    bool Checked(unsigned id) { return Button(id) != nullptr && Button(id)->GetCheck() != 0; }
    bool Enabled(unsigned id) { return Control(id) != nullptr && Control(id)->IsWindowEnabled(); }
    // The text of a combo's selected item.
    std::string ComboText(unsigned id)
    {
        std::string text;
        // A negative index means that nothing is selected, and the text then stays empty.
        const auto index = Control(id)->SendMessage(MJCB::GetCurSel);
        // The text message fills a std::string whose address travels in the last parameter, not a
        // character buffer, so the receiver needs no length.
        if (index >= 0)
            Control(id)->SendMessage(MJCB::GetLBText, static_cast<std::uintptr_t>(index),
                                     reinterpret_cast<std::intptr_t>(&text));
        return text;
    }
    // Plays the message a slider sends to its parent. It carries the request and the slider's
    // handle but does not move the slider, so a test that wants a new value calls SetPos first.
    void Scroll(MJWnd& slider, unsigned request)
    {
        m_panel->GetWnd()->SendMessage(MJMsg::HScroll, request, slider.GetHandle());
    }

    // Held by pointer so that it can be built after the base's SetUp and destroyed before the
    // base's TearDown; as a plain member it would outlive the latter.
    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    // Filled by the effect's CreateEditControl. Tests cast it to the concrete panel type when they
    // need that type's own accessors.
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
    int m_changing = 0;
};

using Explode = ZANTextExplodeEffectControl;
using ExplodeRecord = ZANTextExplodeEffectProperties;
using Combination = ZANTextCombinationEffectControl;
using CombinationRecord = ZANTextCombinationEffectProperties;

// Gives the effect a heap copy of the record, so the caller's record stays unchanged and can serve
// as the expected value after an apply or an undo.
MJAutoInterface2<ZANTextExplodeEffect> ExplodeWith(const ExplodeRecord& record)
{
    MJAutoInterface2<ZANTextExplodeEffect> effect(new ZANTextExplodeEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    MJAutoPtr2<ExplodeRecord> holder(new ExplodeRecord(record));
    effect->SetProperties(holder, nullptr);
    return effect;
}

// An effect of the type with the record, placed.
template <typename Effect, typename Record>
MJAutoInterface2<Effect> EffectWith(const Record& record)
{
    // The record type is deduced from the argument, so a call names the effect alone, as in
    // EffectWith<ZANTextJiggleEffect>(record). As in ExplodeWith, the effect gets a copy and the
    // caller keeps the original to compare with.
    MJAutoInterface2<Effect> effect(new Effect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    MJAutoPtr2<Record> holder(new Record(record));
    effect->SetProperties(holder, nullptr);
    return effect;
}
} // namespace

// Follows one record the whole way: shown in the controls, altered by messages, copied into a
// preview, applied to the effect and undone. The counters are checked at each stage, so the order
// of the messages is part of the test.
TEST_F(ZANTextEffectPanelTest, TheExplodePanelShowsTheRecordAndTellsOfChangesAndDrags)
{
    ExplodeRecord record;
    // One choice from each group. The checks below find them at index 3 of the direction buttons,
    // index 1 of the mode buttons and the 3D box.
    record.m_flags = ExplodeRecord::ms_direction_off_on | ExplodeRecord::ms_mode_inward |
                     ExplodeRecord::ms_spin_3d;
    // The five slider values all differ, so a slider wired to the wrong field shows up. The
    // negative swirl also needs a range that reaches below zero.
    record.m_spread = 40;
    record.m_swirl = -20;
    record.m_spin = 70;
    record.m_randomness = 5;
    record.m_overlap = 80;
    record.m_seed = 1234;
    record.m_blockSettings.m_division = 1;
    record.m_blockSettings.m_flags = 0x12;
    record.m_blockSettings.m_factor = 3;
    MJAutoInterface2<ZANTextExplodeEffect> effect = ExplodeWith(record);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Explode*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);

    EXPECT_TRUE(Checked(Explode::ms_direction_ids[3]));
    EXPECT_FALSE(Checked(Explode::ms_direction_ids[0]));
    EXPECT_TRUE(Checked(Explode::ms_mode_ids[1]));
    EXPECT_TRUE(Checked(Explode::ms_spin_3d_id));
    // Swirl and spin run both ways from zero, while the other three are plain percentages from 0
    // to 100.
    const struct
    {
        unsigned id;
        int position, minimum, maximum;
    } sliders[] = {{Explode::ms_spread_id, 40, 0, 100},
                   {Explode::ms_swirl_id, -20, -100, 100},
                   {Explode::ms_spin_id, 70, -100, 100},
                   {Explode::ms_randomness_id, 5, 0, 100},
                   {Explode::ms_overlap_id, 80, 0, 100}};
    for (const auto& s : sliders)
    {
        MJCustomSliderCtrl* slider = panel->GetSlider(s.id);
        ASSERT_NE(slider, nullptr) << s.id;
        EXPECT_EQ(slider->GetPos(), s.position) << s.id;
        EXPECT_EQ(slider->GetRangeMin(), s.minimum) << s.id;
        EXPECT_EQ(slider->GetRangeMax(), s.maximum) << s.id;
    }
    ASSERT_NE(panel->GetBlockSettingsCombo(), nullptr);
    EXPECT_EQ(panel->GetBlockSettingsCombo()->GetSettings(), record.m_blockSettings);
    auto* seed = dynamic_cast<MJIntegerEditBox*>(Control(Explode::ms_seed_id));
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->GetValue(), 1234);
    // Filling the controls from the record must not look like an edit by the user, so both
    // counters are still zero after Create.
    EXPECT_EQ(m_changed, 0);
    EXPECT_EQ(m_changing, 0);

    // A click and a slider let go are changes; a drag is a change being
    // made; the slider run to an end by itself tells nothing.
    Button(Explode::ms_direction_ids[2])->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 1);
    MJCustomSliderCtrl& spin = *panel->GetSlider(Explode::ms_spin_id);
    // Setting the position from code reports nothing; the count of one below comes from the drag
    // message alone.
    spin.SetPos(-30);
    Scroll(spin, MJSB::ThumbTrack);
    EXPECT_EQ(m_changing, 1);
    Scroll(spin, MJSB::EndScroll);
    Scroll(spin, MJSB::LineDown);
    // One from the click, one from the end of the scroll and one from the line step make three.
    EXPECT_EQ(m_changed, 3);
    Scroll(spin, MJSB::Top);
    Scroll(spin, MJSB::Bottom);
    EXPECT_EQ(m_changed, 3);
    EXPECT_EQ(m_changing, 1);

    // The preview is a copy; the effect changes only when applied, undoably.
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANTextExplodeEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    // The direction is the one clicked, at index 2. Mode and spin are as loaded, which shows that
    // the flags are put together from all the groups and not just from the last control touched.
    EXPECT_EQ(copy->GetProperties().m_flags, ExplodeRecord::ms_direction_on_off |
                                                 ExplodeRecord::ms_mode_inward |
                                                 ExplodeRecord::ms_spin_3d);
    EXPECT_EQ(copy->GetProperties().m_spin, -30);
    // The stored record still has the old spin although the preview already shows -30.
    EXPECT_EQ(effect->GetProperties().m_spin, 70);
    preview->CleanUp();
    MJEditor::MJCommand command;
    // The effect is changed through the command, so a single Undo below takes back every field at
    // once, the spin and the flags alike.
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(effect->GetProperties().m_spin, -30);
    EXPECT_EQ(effect->GetProperties().m_seed, 1234);
    EXPECT_EQ(effect->GetProperties().m_blockSettings, record.m_blockSettings);
    command.Undo();
    EXPECT_EQ(effect->GetProperties().m_spin, 70);
    EXPECT_EQ(effect->GetProperties().m_flags, record.m_flags);
    // Each test cleans up the effects it made; TearDown deals only with the panel, the parent
    // window and the application.
    effect->CleanUp();
}

// Edits made in the popup reach the combo's settings and the preview at once, while the effect
// keeps its own record. Cancelling then has to take back edits that were already reported to the
// owner.
TEST_F(ZANTextEffectPanelTest, TheBlockSettingsPopupEditsTheSettingsAndEscapePutsThemBack)
{
    MJAutoInterface2<ZANTextExplodeEffect> effect = ExplodeWith(ExplodeRecord());
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Explode*>(m_panel.Get());
    ZANTextBlockSettingsCombo& combo = *panel->GetBlockSettingsCombo();
    ASSERT_TRUE(combo.DropDown());
    MJDialogComboPopup* popup = combo.GetPopup();
    ASSERT_NE(popup, nullptr);
    auto button = [&](unsigned id) { return dynamic_cast<MJButton*>(popup->GetDlgItem(id)); };
    // Letters, forward, no groups: the factor is off.
    EXPECT_NE(button(ZANTextBlockSettingsCombo::ms_division_ids[0])->GetCheck(), 0u);
    EXPECT_NE(button(ZANTextBlockSettingsCombo::ms_order_ids[0])->GetCheck(), 0u);
    EXPECT_FALSE(popup->GetDlgItem(ZANTextBlockSettingsCombo::ms_factor_id)->IsWindowEnabled());
    // Opening the popup sets its buttons without reporting a change.
    EXPECT_EQ(m_changed, 0);

    button(ZANTextBlockSettingsCombo::ms_order_ids[1])->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 1);
    button(ZANTextBlockSettingsCombo::ms_division_ids[2])->SendMessage(MJBM::Click);
    button(ZANTextBlockSettingsCombo::ms_alternate_id)->SendMessage(MJBM::Click);
    // One report for each click: the order, then the division and the alternate box.
    EXPECT_EQ(m_changed, 3);
    EXPECT_TRUE(popup->GetDlgItem(ZANTextBlockSettingsCombo::ms_factor_id)->IsWindowEnabled());
    auto* factor =
        dynamic_cast<MJIntegerEditBox*>(popup->GetDlgItem(ZANTextBlockSettingsCombo::ms_factor_id));
    ASSERT_NE(factor, nullptr);
    // Typing the factor is a change being made.
    const int changing = m_changing;
    factor->SetWindowText("7");
    EXPECT_GT(m_changing, changing);
    ZANTextBlockSettings expected;
    expected.m_division = 2;
    expected.m_flags =
        ZANTextBlockSettings::OrderBackward | ZANTextBlockSettings::ms_alternate_flag;
    expected.m_factor = 7;
    EXPECT_EQ(combo.GetSettings(), expected);
    // Still the default settings: nothing has been applied, so the edits live only in the panel
    // and in the previews made from it.
    EXPECT_EQ(effect->GetProperties().m_blockSettings, ZANTextBlockSettings());
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    EXPECT_EQ(dynamic_cast<ZANTextExplodeEffect*>(preview.Get())->GetProperties().m_blockSettings,
              expected);
    preview->CleanUp();

    // A cancel puts back what the popup opened with.
    combo.CancelPopup();
    EXPECT_FALSE(combo.IsDroppedDown());
    // All four edits are gone, the typed factor included, as the settings return to the defaults
    // the popup opened with.
    EXPECT_EQ(combo.GetSettings(), ZANTextBlockSettings());
    effect->CleanUp();
}

// Covers two rules. Controls that the current choices make pointless are disabled but keep their
// contents, and applying writes back both those contents and the flag bits that have no control.
TEST_F(ZANTextEffectPanelTest, TheCombinationPanelEnablesByTheChoicesAndKeepsWhatItDoesNotShow)
{
    MJAutoInterface2<ZANTextCombinationEffect> effect(new ZANTextCombinationEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    MJAutoPtr2<CombinationRecord> record(new CombinationRecord);
    // A start string, all characters, backward, delay 1; bit 7 is no choice
    // of the panel.
    record->m_flags = CombinationRecord::AllCharacters | CombinationRecord::Digits |
                      CombinationRecord::OrderBackward | 0x80;
    record->m_startString = "go";
    record->m_extraCharacters = "#";
    record->m_letterDelay = 1;
    record->m_seed = 77;
    effect->SetProperties(record, nullptr);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Combination*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);

    EXPECT_TRUE(Checked(Combination::ms_start_ids[1]));
    EXPECT_TRUE(Checked(Combination::ms_order_ids[1]));
    EXPECT_TRUE(Checked(Combination::ms_all_id));
    EXPECT_TRUE(Checked(Combination::ms_digits_id));
    EXPECT_EQ(Control(Combination::ms_start_string_id)->GetWindowText(), "go");
    EXPECT_TRUE(Enabled(Combination::ms_start_string_id));
    for (unsigned id :
         {Combination::ms_lowercase_id, Combination::ms_uppercase_id, Combination::ms_digits_id,
          Combination::ms_punctuation_id, Combination::ms_extra_label_id, Combination::ms_extra_id})
        EXPECT_FALSE(Enabled(id)) << id;
    // A letter delay of 1 leaves nothing to stagger, so the box starts disabled.
    EXPECT_FALSE(Enabled(Combination::ms_stagger_id));

    // Index 0 is the random start, which has no use for the start string, so that box is disabled
    // while its text stays in it.
    Button(Combination::ms_start_ids[0])->SendMessage(MJBM::Click);
    EXPECT_FALSE(Enabled(Combination::ms_start_string_id));
    Button(Combination::ms_all_id)->SendMessage(MJBM::Click);
    EXPECT_TRUE(Enabled(Combination::ms_extra_id));
    EXPECT_EQ(m_changed, 2);
    auto* delay = dynamic_cast<MJIntegerEditBox*>(Control(Combination::ms_delay_id));
    ASSERT_NE(delay, nullptr);
    // A delay of 2 or more allows the stagger once the box is left.
    delay->SetValue(4, true);
    // SetValue alone is not relied on to refresh the controls. The test sends the notice the edit
    // box gives when it loses the focus, with the control id and the code packed into one
    // parameter.
    m_panel->GetWnd()->SendMessage(MJMsg::Command,
                                   MJMakeCommandParam(Combination::ms_delay_id, MJEN::KillFocus),
                                   delay->GetHandle());
    EXPECT_TRUE(Enabled(Combination::ms_stagger_id));

    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    const CombinationRecord& applied = effect->GetProperties();
    // Random start replaces the start string and the all characters bit is gone. Digits, the
    // backward order and the unshown bit come through as they were loaded.
    EXPECT_EQ(applied.m_flags, CombinationRecord::RandomStart | CombinationRecord::Digits |
                                   CombinationRecord::OrderBackward | 0x80);
    // The start string survives although its box was disabled when the panel was applied, so going
    // back to that choice later finds the old text.
    EXPECT_EQ(std::string(applied.m_startString), "go");
    EXPECT_EQ(std::string(applied.m_extraCharacters), "#");
    EXPECT_EQ(applied.m_letterDelay, 4);
    EXPECT_EQ(applied.m_seed, 77);
    command.Undo();
    // The record is fetched anew instead of read through `applied`, since an undo may put another
    // record object in place.
    EXPECT_EQ(effect->GetProperties().m_letterDelay, 1);
    effect->CleanUp();
}

// The centre offset is stored in twips but shown in whole pixels, so the test first applies an
// untouched panel to catch rounding losses, and only then edits the overlap and the block flag.
TEST_F(ZANTextEffectPanelTest, TheTextTweenPanelShowsItsBlockFlagBandAndSettings)
{
    using Tween = ZANTextTweenEffectControl;
    using Settings = ZANTweenSettingsControls;
    MJAutoInterface2<ZANTextTweenEffect> effect(new ZANTextTweenEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->InsertPlacement(ZANPublishPlacement(5, 100, 0), 1, nullptr);
    MJAutoPtr2<ZANTextTweenEffectProperties> record(new ZANTextTweenEffectProperties);
    record->m_overlap = 20;
    record->m_seed = 55;
    // Neither part is a whole number of pixels at 20 twips each: 30 is 1.5 pixels and -1010 is
    // -50.5. Writing the displayed numbers back would therefore change the record.
    record->m_settings.SetCentreOffset(MJDrawPoint(30, -1010));
    record->m_settings.SetCentreMode(ZANEffectTweenSettings::CentreBottomLeft);
    // Copied before the record is handed to the effect, so that the comparison after the untouched
    // apply does not rest on the holder.
    const ZANTextTweenEffectProperties stored = *record;
    effect->SetProperties(record, nullptr);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Tween*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Checked(Tween::ms_transform_blocks_id));
    ASSERT_NE(panel->GetOverlapSlider(), nullptr);
    EXPECT_EQ(panel->GetOverlapSlider()->GetPos(), 20);
    EXPECT_EQ(dynamic_cast<MJIntegerEditBox*>(Control(Tween::ms_seed_id))->GetValue(), 55);
    // -1010 / 20 is -50.5, shown as -50 with the fraction cut towards zero. Converted back that
    // would be -1000, ten twips off, which the untouched apply below must not store.
    EXPECT_EQ(dynamic_cast<MJIntegerEditBox*>(Control(Settings::ms_offset_y_id))->GetValue(), -50);
    EXPECT_EQ(Control(Settings::ms_centre_id)->GetWindowText(),
              "Bottom left of the object definition");
    // The sum is zero only if both counters are, as neither ever goes down.
    EXPECT_EQ(m_changed + m_changing, 0);

    // Untouched: the stored twips stay.
    MJEditor::MJCommand untouched;
    panel->ApplyToEffect(&untouched);
    untouched.Commit();
    EXPECT_EQ(effect->GetProperties().m_settings, stored.m_settings);
    EXPECT_EQ(effect->GetProperties().m_transformBlocks, 1);

    // The flag clicked and the slider dragged and let go.
    Button(Tween::ms_transform_blocks_id)->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 1);
    panel->GetOverlapSlider()->SetPos(90);
    Scroll(*panel->GetOverlapSlider(), MJSB::ThumbTrack);
    EXPECT_EQ(m_changing, 1);
    Scroll(*panel->GetOverlapSlider(), MJSB::EndScroll);
    // The click and the release count as changes; the drag in between went to the other counter.
    EXPECT_EQ(m_changed, 2);
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANTextTweenEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().m_transformBlocks, 0);
    EXPECT_EQ(copy->GetProperties().m_overlap, 90);
    // The preview carries the placements as well as the record, so it can be run without the
    // original effect.
    EXPECT_EQ(copy->GetTotalPlacements(), 2);
    EXPECT_EQ(effect->GetProperties().m_transformBlocks, 1);
    preview->CleanUp();
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(effect->GetProperties().m_transformBlocks, 0);
    EXPECT_EQ(effect->GetProperties().m_overlap, 90);
    EXPECT_EQ(effect->GetProperties().m_seed, 55);
    command.Undo();
    EXPECT_EQ(effect->GetProperties().m_transformBlocks, 1);
    EXPECT_EQ(effect->GetProperties().m_overlap, 20);
    effect->CleanUp();
}

TEST_F(ZANTextEffectPanelTest, TheJigglePanelShowsItsBitsAndSlidersAndWritesThemBack)
{
    using Jiggle = ZANTextJiggleEffectControl;
    using Record = ZANTextJiggleEffectProperties;
    Record record;
    // Two of the five boxes are set, and the overlap is left at its default, which the slider
    // check below expects to be 100.
    record.m_flags = Record::ms_stretching | Record::ms_loop;
    record.m_size = 45;
    record.m_speed = 60;
    record.m_seed = 99;
    MJAutoInterface2<ZANTextJiggleEffect> effect = EffectWith<ZANTextJiggleEffect>(record);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Jiggle*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Checked(Jiggle::ms_moving_id));
    EXPECT_TRUE(Checked(Jiggle::ms_stretching_id));
    EXPECT_FALSE(Checked(Jiggle::ms_rotating_id));
    EXPECT_TRUE(Checked(Jiggle::ms_loop_id));
    EXPECT_FALSE(Checked(Jiggle::ms_end_at_rest_id));
    EXPECT_EQ(panel->GetSlider(Jiggle::ms_size_id)->GetPos(), 45);
    EXPECT_EQ(panel->GetSlider(Jiggle::ms_speed_id)->GetPos(), 60);
    EXPECT_EQ(panel->GetSlider(Jiggle::ms_speed_id)->GetRangeMax(), 100);
    EXPECT_EQ(panel->GetSlider(Jiggle::ms_overlap_id)->GetPos(), 100);

    Button(Jiggle::ms_rotating_id)->SendMessage(MJBM::Click);
    Button(Jiggle::ms_end_at_rest_id)->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 2);
    MJCustomSliderCtrl& size = *panel->GetSlider(Jiggle::ms_size_id);
    // Dragged but never released. The apply below still takes 80, so the panel reads the slider's
    // present position and does not wait for a finished change.
    size.SetPos(80);
    Scroll(size, MJSB::ThumbTrack);
    EXPECT_EQ(m_changing, 1);
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    // The two bits loaded and the two clicked, with the moving bit still clear: a click on one box
    // leaves the others alone.
    EXPECT_EQ(effect->GetProperties().m_flags, Record::ms_stretching | Record::ms_rotating |
                                                   Record::ms_loop | Record::ms_end_at_rest);
    EXPECT_EQ(effect->GetProperties().m_size, 80);
    EXPECT_EQ(effect->GetProperties().m_speed, 60);
    EXPECT_EQ(effect->GetProperties().m_seed, 99);
    command.Undo();
    EXPECT_EQ(effect->GetProperties().m_flags, record.m_flags);
    EXPECT_EQ(effect->GetProperties().m_size, 45);
    effect->CleanUp();
}

TEST_F(ZANTextEffectPanelTest, TheRainbowPanelEditsTheGradientInItsOwnControl)
{
    using Rainbow = ZANTextRainbowEffectControl;
    using Record = ZANTextRainbowEffectProperties;
    Record record;
    // No control shows this field. A value other than the default proves that applying carries it
    // over from the effect's record.
    record.m_reserved = 5;
    MJAutoInterface2<ZANTextRainbowEffect> effect = EffectWith<ZANTextRainbowEffect>(record);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Rainbow*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    MJColourGradientChild* gradient = panel->GetGradientControl();
    ASSERT_NE(gradient, nullptr);
    EXPECT_TRUE(gradient->GetGradient() == record.m_gradient);
    EXPECT_EQ(gradient->GetDlgCtrlID(), Rainbow::ms_gradient_id);
    EXPECT_EQ(panel->GetBand().GetOverlapSlider()->GetPos(), 80);

    // The gradient's committed change is a change, its drag a change being
    // made.
    MJNotifyHeader header{gradient->GetHandle(), Rainbow::ms_gradient_id,
                          MJColourGradientChild::NotifyChanging};
    m_panel->GetWnd()->SendMessage(MJMsg::Notify, Rainbow::ms_gradient_id,
                                   reinterpret_cast<std::intptr_t>(&header));
    EXPECT_EQ(m_changing, 1);
    header.code = MJColourGradientChild::NotifyChanged;
    m_panel->GetWnd()->SendMessage(MJMsg::Notify, Rainbow::ms_gradient_id,
                                   reinterpret_cast<std::intptr_t>(&header));
    EXPECT_EQ(m_changed, 1);

    MJColourGradient two;
    const std::uint32_t colours[] = {0xFF112233u, 0xFF445566u};
    const std::uint8_t ratios[] = {10, 200};
    ASSERT_TRUE(two.Set(2, colours, ratios));
    // Applying reads the gradient from its control, so setting it there is enough to get it into
    // the record.
    gradient->SetGradient(two);
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_TRUE(effect->GetProperties().m_gradient == two);
    EXPECT_EQ(effect->GetProperties().m_reserved, 5);
    command.Undo();
    EXPECT_TRUE(effect->GetProperties().m_gradient == record.m_gradient);
    effect->CleanUp();
}

TEST_F(ZANTextEffectPanelTest, TheTransitionPanelEnablesTheAngleOnlyForTheTypesThatUseIt)
{
    using Transition = ZANTextTransitionEffectControl;
    using Record = ZANTextTransitionEffectProperties;
    Record record;
    record.m_flags = Record::Reveal | Record::HideShow;
    // A full turn more than 90. The dial can show only the direction, so this value reveals
    // whether an untouched angle is written back as stored or reduced to a single turn.
    record.m_angle = 450;
    MJAutoInterface2<ZANTextTransitionEffect> effect = EffectWith<ZANTextTransitionEffect>(record);
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Transition*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Checked(Transition::ms_type_ids[1]));
    EXPECT_TRUE(Checked(Transition::ms_direction_ids[3]));
    ASSERT_NE(panel->GetAngleControl(), nullptr);
    // The dial counts from the right: the stored 90 (from the top) is 0.
    EXPECT_EQ(panel->GetAngleControl()->GetAngle(), 0);

    // The angle and its label are enabled for types 1, 2, 5 and 6 and disabled for 0, 3 and 4. The
    // loop visits the types in order, so both states are entered and left more than once.
    const struct
    {
        int type;
        bool angled;
    } types[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, true}};
    int changes = 0;
    for (const auto& t : types)
    {
        // The record was loaded with type 1, so even the first click, on type 0, is a real change,
        // and the seven clicks give seven reports.
        Button(Transition::ms_type_ids[t.type])->SendMessage(MJBM::Click);
        EXPECT_EQ(m_changed, ++changes);
        EXPECT_EQ(Enabled(Transition::ms_angle_id), t.angled) << t.type;
        EXPECT_EQ(Enabled(Transition::ms_angle_label_id), t.angled) << t.type;
    }
    // The dial's steps are changes being made, its release the change.
    MJNotifyHeader header{panel->GetAngleControl()->GetHandle(), Transition::ms_angle_id,
                          MJAngleControl2::NotifyChanging};
    m_panel->GetWnd()->SendMessage(MJMsg::Notify, Transition::ms_angle_id,
                                   reinterpret_cast<std::intptr_t>(&header));
    EXPECT_EQ(m_changing, 1);
    EXPECT_EQ(m_changed, changes);

    // Index 4 is the spin, which does not use the angle. The stored 450 must survive the apply
    // even so, with the dial disabled.
    Button(Transition::ms_type_ids[4])->SendMessage(MJBM::Click);
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(effect->GetProperties().m_flags, Record::Spin | Record::HideShow);
    EXPECT_EQ(effect->GetProperties().m_angle, 450) << "the angle as it was";
    // The dial lies a quarter turn behind the stored angle, so 90 on the dial is stored as 180.
    // Now that the dial has moved, the old 450 is given up.
    panel->GetAngleControl()->SetAngle(90, false);
    MJEditor::MJCommand turned;
    panel->ApplyToEffect(&turned);
    turned.Commit();
    EXPECT_EQ(effect->GetProperties().m_angle, 180);
    effect->CleanUp();
}

TEST_F(ZANTextEffectPanelTest, TheWavePanelBuildsItsFlagsFromTheChoicesShown)
{
    using Wave = ZANTextWaveEffectControl;
    using Record = ZANTextWaveEffectProperties;
    // A default record, so the checks that follow also pin down the defaults: the first movement,
    // the first direction, alignment on, the pulse style and a wavelength of 300.
    MJAutoInterface2<ZANTextWaveEffect> effect = EffectWith<ZANTextWaveEffect>(Record());
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    auto* panel = dynamic_cast<Wave*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Checked(Wave::ms_movement_ids[0]));
    EXPECT_TRUE(Checked(Wave::ms_direction_ids[0]));
    EXPECT_TRUE(Checked(Wave::ms_align_id));
    EXPECT_EQ(ComboText(Wave::ms_style_id), "Pulse");
    EXPECT_EQ(panel->GetSlider(Wave::ms_wavelength_id)->GetPos(), 300);
    EXPECT_EQ(panel->GetSlider(Wave::ms_wavelength_id)->GetRangeMin(), 10);
    EXPECT_EQ(panel->GetSlider(Wave::ms_amplitude_id)->GetRangeMax(), 100);

    Button(Wave::ms_movement_ids[2])->SendMessage(MJBM::Click);
    Button(Wave::ms_direction_ids[1])->SendMessage(MJBM::Click);
    Button(Wave::ms_align_id)->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 3);
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    // The alignment bit is absent because its box was cleared, and the style stays as loaded.
    EXPECT_EQ(effect->GetProperties().m_flags,
              Record::ms_pulse | Record::ms_in_and_out | Record::ms_right_to_left);

    // Both movement bits: the movement shown before stays, the other bits
    // the panel does not offer are dropped.
    Record both;
    // With both movement bits set no single button matches, so the panel leaves its selection at
    // index 2, where the earlier click put it. Applying then writes that one movement, and 0x100
    // is lost, unlike the unshown bit that the Combination panel keeps.
    both.m_flags = Record::ms_rise_and_fall | 0x90 | 0x100;
    MJAutoInterface2<ZANTextWaveEffect> other = EffectWith<ZANTextWaveEffect>(both);
    // The same panel is turned to another effect without being created again; the next apply goes
    // to `other` and no longer to the first one.
    panel->SetEffect(other);
    EXPECT_TRUE(Checked(Wave::ms_movement_ids[2]));
    EXPECT_EQ(ComboText(Wave::ms_style_id), "Rise & Fall");
    MJEditor::MJCommand again;
    panel->ApplyToEffect(&again);
    again.Commit();
    EXPECT_EQ(other->GetProperties().m_flags, Record::ms_rise_and_fall | Record::ms_in_and_out);
    other->CleanUp();
    effect->CleanUp();
}

TEST_F(ZANTextEffectPanelTest, TheMarqueePanelSaysItHasNothingAndApplyingChangesNothing)
{
    using Marquee = ZANTextMarqueeEffectControl;
    MJAutoInterface2<ZANTextMarqueeEffect> effect =
        EffectWith<ZANTextMarqueeEffect>(ZANTextMarqueeEffectProperties());
    ASSERT_TRUE(effect->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 340), &m_parent, this));
    EXPECT_EQ(Control(Marquee::ms_message_id)->GetWindowText(),
              "The Marquee effect has no properties to set");
    // The address is kept, not a copy, because the check is about identity: a replaced record
    // would lie elsewhere even if its contents were equal.
    const ZANTextMarqueeEffectProperties* before = &effect->GetProperties();
    MJEditor::MJCommand command;
    m_panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(&effect->GetProperties(), before) << "an equal record is no change";
    // No hints in the command means that nothing is told to refresh, so an apply without a change
    // stays unnoticed by the views.
    EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 0);
    EXPECT_EQ(m_changed, 0);
    effect->CleanUp();
}
