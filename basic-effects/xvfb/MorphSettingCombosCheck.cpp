// The morph grid and lighting drop-downs in a small window on a real display,
// worked by mouse and keys sent through the X server (xdotool), as a person's
// would be: a click opens each popup, a change made in it lands in the
// combo's record at once and is told to the window, Return keeps it, and
// Escape or a click elsewhere puts the record back as the popup found it.
// Each open popup is saved as a PNG in the check's picture folder (its path is
// printed). Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "basic-effects/morph/MorphGridCombo.h"
#include "basic-effects/morph/MorphLightingCombo.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
constexpr const char* PanelClass = "MorphSettingCombosCheckPanel";
constexpr unsigned GridId = 10;
constexpr unsigned LightingId = 11;
using Lines = std::vector<std::string>;
using Grid = MorphGridComboPopup;
using Light = MorphLightingComboPopup;

class MorphSettingCombosCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        if (MJDesktopXdotool().isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        MJRegisterControlClasses();
        MJWindowClass panel;
        panel.name = PanelClass;
        panel.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(panel);
        ASSERT_TRUE(m_panel.CreateEx(0, PanelClass, "Morph settings",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 640, 500), nullptr));
        ASSERT_TRUE(m_grid.Create(MJDrawRect(10, 10, 90, 32), &m_panel, GridId));
        ASSERT_TRUE(m_lighting.Create(MJDrawRect(300, 10, 380, 32), &m_panel, LightingId));
        MJDesktopSettle(10, Options());
        m_panel.Take();
    }
    void TearDown() override
    {
        for (MJWnd* window : std::vector<MJWnd*>{&m_lighting, &m_grid, &m_panel})
            if (window->IsWindow())
                window->DestroyWindow();
    }

    // Pre-translated as the program's loop does, so that dialog keys (Return,
    // Escape) reach the popup.
    static MJDesktopPumpOptions Options()
    {
        MJDesktopPumpOptions options;
        options.preTranslate = true;
        return options;
    }
    static bool Run(const QStringList& arguments) { return MJDesktopXdo(arguments, Options()); }
    static QStringList At(MJDrawPoint screen)
    {
        return {"mousemove", QString::number(screen.x), QString::number(screen.y)};
    }
    static bool ClickAt(MJDrawPoint screen) { return MJDesktopClickAt(screen, nullptr, Options()); }
    static MJDrawPoint Centre(const MJWnd& window)
    {
        const MJDrawRect rect = window.GetWindowRect();
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // A point a little inside the left of a control (a check box's box).
    static MJDrawPoint LeftOf(const MJWnd& window)
    {
        const MJDrawRect rect = window.GetWindowRect();
        return {rect.left + 6, (rect.top + rect.bottom) / 2};
    }
    // The codes the window heard from one combo, in order.
    Lines Heard(unsigned id)
    {
        Lines heard;
        const std::string prefix = "Notify " + std::to_string(id) + " ";
        for (const std::string& line : m_panel.Take())
            if (line.rfind(prefix, 0) == 0)
                heard.push_back(line.substr(prefix.size()));
        return heard;
    }

    // Opens the combo's popup by a click on its face, and waits until the
    // display shows the popup's title.
    MJDialogComboPopup* Open(MJDialogCombo& combo, unsigned titleId, const char* picture = nullptr)
    {
        EXPECT_TRUE(ClickAt(Centre(combo)));
        if (!MJDesktopPumpUntil(
                [&] { return combo.IsDroppedDown() && combo.GetPopup()->IsWindowVisible(); }))
        {
            ADD_FAILURE() << "a click did not open the popup";
            return nullptr;
        }
        MJDialogComboPopup* popup = combo.GetPopup();
        const MJDrawRect shown = popup->GetWindowRect();
        EXPECT_EQ(shown.top, combo.GetWindowRect().bottom) << "the popup opens under its combo";
        const MJDrawRect title = popup->GetDlgItem(titleId)->GetWindowRect();
        QImage shot;
        EXPECT_TRUE(MJDesktopPumpUntil(
            [&]
            {
                shot = MJDesktopShoot();
                return MJDesktopCount(shot, title, MJDesktopIsInk) > 40;
            }))
            << "the popup's title does not show";
        if (picture != nullptr)
        {
            EXPECT_TRUE(m_pictures.Save(
                shot.copy(shown.left, shown.top, shown.Width(), shown.Height()), picture));
        }
        m_panel.Take();
        return popup;
    }

    // Opens the combo's popup, clicks its check box, waits for the record to
    // show the click, and closes the popup by close (a key, a click).
    ::testing::AssertionResult ToggleAndClose(MJDialogCombo& combo, unsigned titleId,
                                              unsigned checkId,
                                              const std::function<bool()>& toggled,
                                              const std::function<bool()>& close)
    {
        MJDialogComboPopup* popup = Open(combo, titleId);
        if (popup == nullptr)
            return ::testing::AssertionFailure() << "the popup did not open";
        if (!ClickAt(LeftOf(*popup->GetDlgItem(checkId))) || !MJDesktopPumpUntil(toggled))
            return ::testing::AssertionFailure() << "the check box click did not reach the record";
        if (!close() || !MJDesktopPumpUntil([&] { return !combo.IsDroppedDown(); }))
            return ::testing::AssertionFailure() << "the popup did not close";
        return ::testing::AssertionSuccess();
    }
    static bool Key(const char* key) { return Run({"key", key}); }
    bool ClickElsewhere() { return ClickAt(m_panel.ClientToScreen({500, 400})); }

    MJNotificationLogWnd m_panel;
    MorphGridCombo m_grid;
    MorphLightingCombo m_lighting;
    MJDesktopPictures m_pictures{"MorphSettingCombosCheck"};
};
} // namespace

TEST_F(MorphSettingCombosCheck, TheGridPopupWritesTheRecordAndACancelPutsItBack)
{
    MJDialogComboPopup* popup = Open(m_grid, Grid::ms_title_id, "grid-popup.png");
    ASSERT_NE(popup, nullptr);
    // Unchecking "Intelligently choose grid" commits at once and enables the
    // size boxes.
    ASSERT_TRUE(ClickAt(LeftOf(*popup->GetDlgItem(Grid::ms_intelligent_id))));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_grid.GetSettings().m_intelligent; }));
    EXPECT_EQ(Heard(GridId), (Lines{"100"}));
    MJWnd& across = *popup->GetDlgItem(Grid::ms_across_id);
    EXPECT_TRUE(across.IsWindowEnabled());
    EXPECT_FALSE(popup->GetDlgItem(Grid::ms_maximum_id)->IsWindowEnabled());

    // "Triangular" chosen from the type list by two clicks: stored at once,
    // the popup stays open.
    MJWnd& type = *popup->GetDlgItem(Grid::ms_type_id);
    ASSERT_TRUE(ClickAt(Centre(type)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return type.SendMessage(MJCB::GetDroppedState) != 0; }))
        << "a click did not drop the type list";
    MJDrawRect list;
    type.SendMessage(MJCB::GetDroppedControlRect, 0, reinterpret_cast<std::intptr_t>(&list));
    const int item = static_cast<int>(type.SendMessage(MJCB::GetItemHeight, 0));
    ASSERT_TRUE(ClickAt({list.left + 20, list.top + 1 + 2 * item + item / 2}));
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] { return m_grid.GetSettings().m_gridType == MorphGridSettings::ms_triangular; }))
        << "the record holds grid type " << m_grid.GetSettings().m_gridType;
    EXPECT_TRUE(m_grid.IsDroppedDown()) << "a choice in the list keeps the popup open";
    EXPECT_EQ(Heard(GridId), (Lines{"100"}));

    // Typing in the across box: each change is told as it comes; Return
    // closes the popup and keeps what was typed.
    ASSERT_TRUE(ClickAt(Centre(across)));
    ASSERT_TRUE(Run({"key", "--delay", "50", "End", "BackSpace", "BackSpace", "8"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_grid.GetSettings().m_across == 8; }))
        << "the record holds " << m_grid.GetSettings().m_across << " across";
    const Lines typed = Heard(GridId);
    EXPECT_FALSE(typed.empty());
    for (const std::string& code : typed)
        EXPECT_EQ(code, "101");
    ASSERT_TRUE(Run({"key", "Return"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_grid.IsDroppedDown(); }))
        << "Return did not close the popup";
    EXPECT_FALSE(m_grid.GetSettings().m_intelligent);
    EXPECT_EQ(m_grid.GetSettings().m_gridType, MorphGridSettings::ms_triangular);
    EXPECT_EQ(m_grid.GetSettings().m_across, 8);
    m_panel.Take();

    // Opened again, changed, and cancelled by Escape: the record is as the
    // popup found it, and the window hears of the change back.
    const auto intelligent = [&] { return m_grid.GetSettings().m_intelligent; };
    EXPECT_TRUE(ToggleAndClose(m_grid, Grid::ms_title_id, Grid::ms_intelligent_id, intelligent,
                               [] { return Key("Escape"); }));
    EXPECT_FALSE(m_grid.GetSettings().m_intelligent);
    EXPECT_EQ(m_grid.GetSettings().m_across, 8);
    EXPECT_EQ(Heard(GridId), (Lines{"100", "101"}));

    // A click elsewhere cancels as well.
    EXPECT_TRUE(ToggleAndClose(m_grid, Grid::ms_title_id, Grid::ms_intelligent_id, intelligent,
                               [&] { return ClickElsewhere(); }));
    EXPECT_FALSE(m_grid.GetSettings().m_intelligent);
    EXPECT_EQ(Heard(GridId), (Lines{"100", "101"}));
}

TEST_F(MorphSettingCombosCheck, TheLightingPopupWritesTheRecordAndACancelPutsItBack)
{
    const MorphLightingSettings defaults;
    MJDialogComboPopup* popup = Open(m_lighting, Light::ms_title_id, "lighting-popup.png");
    ASSERT_NE(popup, nullptr);
    // The brightness thumb dragged to the right: changes while it moves, a
    // commit when it is let go.
    MJWnd& slider = *popup->GetDlgItem(Light::ms_brightness_id);
    MJDrawRect thumb;
    slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint grip =
        slider.ClientToScreen({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    ASSERT_TRUE(Run(At(grip) << "mousedown"
                             << "1"
                             << "sleep"
                             << "0.05" << At({grip.x + 30, grip.y}) << "sleep"
                             << "0.05" << At({grip.x + 60, grip.y}) << "sleep"
                             << "0.05"
                             << "mouseup"
                             << "1"));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_lighting.GetSettings().m_brightness > 70; }))
        << "the record holds brightness " << m_lighting.GetSettings().m_brightness;
    Lines dragged = Heard(LightingId);
    ASSERT_FALSE(dragged.empty());
    EXPECT_EQ(dragged.front(), "101");
    EXPECT_EQ(dragged.back(), "100");

    // Unchecking "Use lighting" greys every lit control.
    ASSERT_TRUE(ClickAt(LeftOf(*popup->GetDlgItem(Light::ms_use_lighting_id))));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_lighting.GetSettings().m_useLighting; }));
    EXPECT_EQ(Heard(LightingId), (Lines{"100"}));
    for (unsigned id : Light::ms_lit_ids)
        EXPECT_FALSE(popup->GetDlgItem(id)->IsWindowEnabled()) << id;

    // Escape: everything the popup changed goes back.
    ASSERT_TRUE(Run({"key", "Escape"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_lighting.IsDroppedDown(); }))
        << "Escape did not close the popup";
    EXPECT_TRUE(m_lighting.GetSettings() == defaults);
    EXPECT_EQ(Heard(LightingId), (Lines{"101"}));

    // Changed again and chosen by Return: kept. Then changed and cancelled
    // by a click elsewhere: back to what Return kept.
    const auto unlit = [&] { return !m_lighting.GetSettings().m_useLighting; };
    EXPECT_TRUE(ToggleAndClose(m_lighting, Light::ms_title_id, Light::ms_use_lighting_id, unlit,
                               [] { return Key("Return"); }));
    EXPECT_FALSE(m_lighting.GetSettings().m_useLighting);
    EXPECT_EQ(m_lighting.GetSettings().m_brightness, defaults.m_brightness);
    m_panel.Take();

    EXPECT_TRUE(ToggleAndClose(
        m_lighting, Light::ms_title_id, Light::ms_use_lighting_id, [&] { return !unlit(); },
        [&] { return ClickElsewhere(); }));
    EXPECT_FALSE(m_lighting.GetSettings().m_useLighting);
    EXPECT_EQ(Heard(LightingId), (Lines{"100", "101"}));
}
