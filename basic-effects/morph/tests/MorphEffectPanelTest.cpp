// The morph types' panels in windows of the headless desktop: what they show
// of a record, what a commit writes back, and what it keeps of what they do
// not show (the grid, the lighting, a style no item carries, a path no
// preset equals, a radius between whole pixels).

#include "basic-effects/morph/MorphAnimationPathCombo.h"
#include "basic-effects/morph/MorphCurlUpEffectControl.h"
#include "basic-effects/morph/MorphExplodeEffectControl.h"
#include "basic-effects/morph/MorphLensEffectControl.h"
#include "basic-effects/morph/MorphLightingCombo.h"
#include "basic-effects/morph/MorphRotate3DEffectControl.h"
#include "basic-effects/morph/MorphSpiralEffectControl.h"
#include "basic-effects/morph/MorphTwistEffectControl.h"
#include "basic-effects/morph/MorphWaveEffectControl.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The fixture makes itself the owner of the panel under test. Open gives an effect a record and
// builds its panel in m_parent; a test then reads or sets the controls, calls ApplyToEffect and
// compares the effect's properties with the record it expects.
class MorphEffectPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    // The base fixture comes first here and last in TearDown, so the application object and the
    // windows exist entirely within its lifetime.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        // The order matters: the panel goes before the effect it edits is cleaned up and before
        // its parent window is destroyed, and the clean-ups run while the application object still
        // exists.
        m_panel.Reset(nullptr);
        for (const auto& cleanUp : m_cleanUps)
            cleanUp();
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // The effect with the record, and its panel made and shown.
    template <typename Effect, typename Properties>
    MJAutoInterface2<Effect> Open(const Properties& record)
    {
        // Drops the panel of an earlier Open, since one test opens several effects in turn. Any
        // reference taken from Panel before this is dangling afterwards.
        m_panel.Reset(nullptr);
        MJAutoInterface2<Effect> effect(new Effect);
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        // The effect is given a copy, so a test can go on changing its own record and use it as
        // the expected value.
        MJAutoPtr2<Properties> holder(new Properties(record));
        effect->SetProperties(holder, nullptr);
        // The captured pointer keeps the effect alive after the test's own variable has left its
        // block, until TearDown has run the clean-up.
        m_cleanUps.push_back([effect] { effect->CleanUp(); });
        // These are EXPECT and not ASSERT because a fatal assertion needs a function that returns
        // void.
        EXPECT_TRUE(effect->CreateEditControl(m_panel));
        EXPECT_TRUE(m_panel->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
        return effect;
    }
    // Gives -1 when no item is chosen, which is how a panel shows a style that its list does not
    // have.
    int ListSelection(unsigned id)
    {
        return static_cast<int>(m_panel->GetWnd()->GetDlgItem(id)->SendMessage(MJCB::GetCurSel));
    }
    void SelectListItem(unsigned id, int index)
    {
        m_panel->GetWnd()->GetDlgItem(id)->SendMessage(MJCB::SetCurSel,
                                                       static_cast<std::uintptr_t>(index));
    }
    // Needs an Open before it. A panel of another type makes the reference cast throw
    // std::bad_cast, which fails the test instead of giving a null pointer.
    template <typename Control> Control& Panel() { return dynamic_cast<Control&>(*m_panel); }

    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    // Every effect opened lets go of its placements at the end.
    std::vector<std::function<void()>> m_cleanUps;
    int m_changed = 0;
    int m_changing = 0;
};

// The tests compare this grid after a commit, so a panel that built a new record instead of
// starting from the effect's own would be caught.
MorphGridSettings OddGrid()
{
    MorphGridSettings grid;
    grid.m_intelligent = false;
    grid.m_across = 9;
    return grid;
}

MorphLightingSettings OddLighting()
{
    MorphLightingSettings lighting;
    lighting.m_brightness = 11;
    lighting.m_direction = 300;
    return lighting;
}
} // namespace

TEST_F(MorphEffectPanelTest, CommitsKeepTheGridTheLightingAndStylesNoItemCarries)
{
    {
        MorphRotate3DEffectProperties record;
        record.m_angle = 200;
        record.m_grid = OddGrid();
        record.m_lighting = OddLighting();
        auto effect = Open<MorphRotate3DEffect>(record);
        EXPECT_EQ(Panel<MorphRotate3DEffectControl>().GetDial()->GetAngle(), 200);
        // A commit with nothing touched must give back the same record. The second one, after the
        // dial is turned to 40, may differ from it in the angle alone.
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record);
        Panel<MorphRotate3DEffectControl>().GetDial()->SetAngle(40, false);
        m_panel->ApplyToEffect(nullptr);
        record.m_angle = 40;
        EXPECT_TRUE(effect->GetProperties() == record);
    }
    {
        MorphTwistEffectProperties record;
        // Style 5 has no item, so the list shows -1. The untouched commit must keep 5 and not
        // write the -1; choosing item 1 then does replace it.
        record.m_style = 5;
        record.m_grid = OddGrid();
        record.m_lighting = OddLighting();
        auto effect = Open<MorphTwistEffect>(record);
        EXPECT_EQ(ListSelection(MorphTwistEffectControl::ms_style_id), -1);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record);
        SelectListItem(MorphTwistEffectControl::ms_style_id, 1);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_EQ(effect->GetProperties().m_style, 1);
        EXPECT_EQ(effect->GetProperties().m_grid, OddGrid());
    }
    {
        MorphWaveEffectProperties record;
        record.m_style = 2;
        // 321 and 45 lie inside the slider ranges checked below, so the sliders can show them
        // unchanged. The angle is not set here, so the dial shows the default of 135.
        record.m_wavelength = 321;
        record.m_amplitude = 45;
        record.m_grid = OddGrid();
        record.m_lighting = OddLighting();
        auto effect = Open<MorphWaveEffect>(record);
        auto& panel = Panel<MorphWaveEffectControl>();
        EXPECT_EQ(ListSelection(MorphWaveEffectControl::ms_style_id), 2);
        EXPECT_EQ(panel.GetSlider(MorphWaveEffectControl::ms_wavelength_id)->GetPos(), 321);
        EXPECT_EQ(panel.GetSlider(MorphWaveEffectControl::ms_wavelength_id)->GetRangeMin(), 10);
        EXPECT_EQ(panel.GetSlider(MorphWaveEffectControl::ms_amplitude_id)->GetRangeMax(), 1000);
        EXPECT_EQ(panel.GetDial()->GetAngle(), 135);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record);
    }
    {
        MorphCurlUpEffectProperties record;
        // The low part, 9, matches no item, while 0x100 is the underneath flag. Without the 0x200
        // bit the curl runs in reverse.
        record.m_style = 0x100 | 9;
        record.m_radius = 33;
        record.m_grid = OddGrid();
        record.m_lighting = OddLighting();
        auto effect = Open<MorphCurlUpEffect>(record);
        EXPECT_EQ(ListSelection(MorphCurlUpEffectControl::ms_style_id), -1);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record) << effect->GetProperties().m_style;
        SelectListItem(MorphCurlUpEffectControl::ms_style_id, 1);
        m_panel->ApplyToEffect(nullptr);
        // Choosing item 1 replaces the low part alone: 0x109 becomes 0x101, with the underneath
        // flag kept and the forward bit still clear.
        EXPECT_EQ(effect->GetProperties().m_style, 0x101) << "roll up, underneath, reverse";
    }
    {
        MorphSpiralEffectProperties record;
        record.m_style = 12;
        record.m_speed = 64;
        record.m_grid = OddGrid();
        auto effect = Open<MorphSpiralEffect>(record);
        EXPECT_EQ(Panel<MorphSpiralEffectControl>()
                      .GetSlider(MorphSpiralEffectControl::ms_speed_id)
                      ->GetPos(),
                  64);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record);
    }
    {
        MorphExplodeEffectProperties record;
        record.m_flags = 0x21;
        record.m_randomSeed = 4321;
        record.m_overlap = 7;
        record.m_grid = OddGrid();
        record.m_lighting = OddLighting();
        auto effect = Open<MorphExplodeEffect>(record);
        auto& panel = Panel<MorphExplodeEffectControl>();
        // Fatal, because the next line goes through the pointer.
        ASSERT_NE(panel.GetLightingCombo(), nullptr);
        EXPECT_EQ(panel.GetLightingCombo()->GetSettings(), OddLighting());
        EXPECT_EQ(panel.GetSeedBox()->GetValue(), 4321);
        m_panel->ApplyToEffect(nullptr);
        EXPECT_TRUE(effect->GetProperties() == record);
    }
}

TEST_F(MorphEffectPanelTest, TheLensPanelKeepsARadiusBetweenPixelsAndAPathNoPresetEquals)
{
    MorphLensEffectProperties record;
    // The slider counts in steps of 20: 410 shows as 20, which converted back would give 400. The
    // untouched commit must therefore keep the record's 410, while moving the slider to 30 writes
    // 30 * 20 = 600.
    record.m_radius = 410;
    record.m_power = -40;
    record.m_endMode = 1;
    record.m_grid = OddGrid();
    auto effect = Open<MorphLensEffect>(record);
    auto& panel = Panel<MorphLensEffectControl>();
    EXPECT_EQ(panel.GetSlider(MorphLensEffectControl::ms_radius_id)->GetPos(), 20);
    EXPECT_EQ(panel.GetSlider(MorphLensEffectControl::ms_power_id)->GetPos(), -40);
    ASSERT_NE(panel.GetPathCombo(), nullptr);
    EXPECT_EQ(panel.GetPathCombo()->GetWellCount(), 16);
    EXPECT_EQ(panel.GetPathCombo()->GetSelection(), 0) << "the default path is preset 0";
    m_panel->ApplyToEffect(nullptr);
    EXPECT_TRUE(effect->GetProperties() == record) << effect->GetProperties().m_radius;
    panel.GetSlider(MorphLensEffectControl::ms_radius_id)->SetPos(30, false);
    m_panel->ApplyToEffect(nullptr);
    EXPECT_EQ(effect->GetProperties().m_radius, 600);
    EXPECT_EQ(effect->GetProperties().m_grid, OddGrid());

    // A path that no preset equals: no well chosen, and the path kept.
    MorphLensEffectProperties own;
    // The default path equals preset 0, so one extra node at (0.3, 0.3) is enough to make it match
    // none.
    own.m_path.InsertNode(2, MJGeometry::MJAnimationPath2D::NodeLine,
                          MJGeometry::MJPoint2D(0.3, 0.3));
    // This Open destroys the first panel, so the reference named panel must not be used from here
    // on; the new one is fetched through Panel again.
    auto other = Open<MorphLensEffect>(own);
    // A null path stands for no choice. The commit must take it as "leave the path alone" and not
    // as a path to store.
    EXPECT_EQ(Panel<MorphLensEffectControl>().GetPathCombo()->GetSelectedPath(), nullptr);
    m_panel->ApplyToEffect(nullptr);
    EXPECT_TRUE(other->GetProperties().m_path == own.m_path);
}
