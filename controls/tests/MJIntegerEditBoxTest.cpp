// The integer edit box and its spin button, driven through the input route:
// typing and leaving the box, pressing the spin arrows and the arrow keys,
// and what the parent hears of it.

#include "controls/MJIntegerEditBox.h"

#include <string>
#include <vector>

#include "platform/controls/MJUpDown.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
constexpr unsigned BoxId = 100;
constexpr unsigned OtherId = 101;
} // namespace

class MJIntegerEditBoxTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        MJWindowManager::SetActiveWindow(m_panel.get());
        ASSERT_TRUE(m_box.Create(MJWS::Visible | MJWS::Border | MJWS::TabStop | MJES::AutoHScroll,
                                 Rect(10, 10, 90, 30), m_panel.get(), BoxId));
        ASSERT_TRUE(m_other.Create(MJWS::Visible | MJWS::Border | MJWS::TabStop,
                                   Rect(10, 50, 90, 70), m_panel.get(), OtherId));
    }
    void TearDown() override
    {
        m_box.DestroyWindow();
        m_other.DestroyWindow();
        MJControlTest::TearDown();
    }

    // Focused with its text selected, typed over, then left for the other edit.
    void TypeAndLeave(const std::string& text)
    {
        m_box.SetFocus();
        m_box.SetSel(0, -1);
        if (text.empty())
            MJPressKey(MJVK::Delete);
        MJInput::TypeText(text);
        Pump();
        m_other.SetFocus();
        Pump();
    }
    MJUpDown& Spin() { return *m_box.GetSpinButton(); }
    // A click on the spin button's upper (towards the maximum) or lower arrow.
    void ClickArrow(bool up)
    {
        const MJDrawRect client = Spin().GetClientRect();
        MJClickAt(Spin(), MJDrawPoint(client.Width() / 2, up ? 2 : client.Height() - 3));
        Later();
    }
    std::vector<std::string> BoxLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_panel->Take())
            if (line.rfind("Command " + std::to_string(BoxId) + " ", 0) == 0)
                lines.push_back(line.substr(line.rfind(' ') + 1));
        return lines;
    }

    MJIntegerEditBox m_box;
    MJEdit m_other;
};

TEST_F(MJIntegerEditBoxTest, TheValueIsTheTypedNumberBroughtIntoTheRange)
{
    const struct
    {
        int minimum, maximum;
        const char* typed;
        const char* shown; // after leaving: what was typed, for the user to correct
        int value;
    } cases[] = {
        {1, 50, "17", "17", 17},
        {1, 50, "70", "70", 50},
        {1, 50, "0", "0", 1},
        {1, 50, "", "", 20},
        {1, 50, "-5", "5", 5}, // no minus sign without negatives
        {-100, 100, "-5", "-5", -5},
        {-100, 100, "-", "-", 20},
        {0, 9, "99999999999", "99999999999", 9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.minimum) + ".." +
                     std::to_string(c.maximum));
        m_box.SetRange(c.minimum, c.maximum);
        m_box.SetValue(20);
        TypeAndLeave(c.typed);
        EXPECT_EQ(m_box.GetWindowText(), c.shown);
        EXPECT_EQ(m_box.GetValue(), c.value);
    }
}

// A box that is asked to show the value taken shows it once it is left,
// before its parent hears the box was left; text within the range stays.
TEST_F(MJIntegerEditBoxTest, ABoxLeftShowsTheValueTakenWhenAsked)
{
    m_box.SetShowValueTakenOnKillFocus(true);
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"17", "17"}, {"70", "50"}, {"0", "1"}, {"", "20"}, {"007", "007"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        m_box.SetRange(1, 50);
        m_box.SetValue(20);
        m_panel->Take();
        TypeAndLeave(c.typed);
        EXPECT_EQ(m_box.GetWindowText(), c.shown);
        const std::vector<std::string> lines = BoxLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "EN_KILLFOCUS") << "left after it shows the value";
    }
}

TEST_F(MJIntegerEditBoxTest, OnlyDigitsAndAWantedSignAreTyped)
{
    m_box.SetRange(-10, 10);
    m_box.SetValue(0);
    m_box.SetFocus();
    m_box.SetSel(0, -1);
    const unsigned beeps = MJGetMessageBeepCount();
    MJInput::TypeText("x-1.5");
    Pump();
    EXPECT_EQ(m_box.GetWindowText(), "-15");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 2); // 'x' and '.'
    EXPECT_EQ(m_box.GetValue(), -10);
}

TEST_F(MJIntegerEditBoxTest, TheProgramsValuesAndRangesAreHeldInRange)
{
    m_box.SetRange(1, 2000);
    m_box.SetValue(5000);
    EXPECT_EQ(m_box.GetWindowText(), "2000");
    m_box.SetValue(-3);
    EXPECT_EQ(m_box.GetValue(), 1);
    m_box.SetValue(640);
    m_box.SetRange(1, 50); // narrowed under the value
    EXPECT_EQ(m_box.GetWindowText(), "50");
    m_box.SetRange(1, 1000); // widened: the value stays
    EXPECT_EQ(m_box.GetWindowText(), "50");
    {
        MJExpectContractFailure expected("above maximum");
        m_box.SetRange(10, 5);
    }
    EXPECT_EQ(m_box.GetMinimum(), 1);
    EXPECT_EQ(m_box.GetMaximum(), 1000);
    // Each value set tells the parent of the new text.
    m_panel->Take();
    m_box.SetValue(7);
    m_box.SetValue(7);
    EXPECT_EQ(BoxLines(), (std::vector<std::string>{"EN_UPDATE", "EN_CHANGE"}));
}

TEST_F(MJIntegerEditBoxTest, TheSpinButtonStepsWithinItsRange)
{
    const struct
    {
        bool wrap;
        int start;
        std::vector<bool> arrows; // true: up
        std::vector<int> values;  // after each
    } cases[] = {
        {false, 2, {true, true, true, false}, {3, 3, 3, 2}},
        {false, 1, {false, true}, {1, 2}},
        {true, 3, {true, false, false}, {1, 3, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wrap ? "wrapping" : "stopping");
        ASSERT_TRUE(m_box.CreateSpinButton(1, 3, c.wrap));
        EXPECT_EQ(m_box.GetMinimum(), 1);
        EXPECT_EQ(m_box.GetMaximum(), 3);
        m_box.SetValue(c.start);
        for (std::size_t i = 0; i < c.arrows.size(); ++i)
        {
            ClickArrow(c.arrows[i]);
            EXPECT_EQ(m_box.GetValue(), c.values[i]) << "step " << i;
        }
    }
    // The spin sits at the box's right edge, and steps from what was typed.
    EXPECT_EQ(Spin().GetPlacement().left, m_box.GetPlacement().right);
    EXPECT_EQ(Spin().GetPlacement().right, 90);
    m_box.SetFocus();
    m_box.SetSel(0, -1);
    MJInput::TypeText("2");
    Pump();
    MJPressKey(MJVK::Up);
    EXPECT_EQ(m_box.GetWindowText(), "3");
}

TEST_F(MJIntegerEditBoxTest, ASpinEndTellsTheParentTheBoxWasLeftWhenAsked)
{
    const struct
    {
        bool killFocus;
        bool byKey;
        std::vector<std::string> heard;
    } cases[] = {
        {false, false, {"EN_UPDATE", "EN_CHANGE"}},
        {true, false, {"EN_UPDATE", "EN_CHANGE", "EN_KILLFOCUS"}},
        {true, true, {"EN_UPDATE", "EN_CHANGE", "EN_KILLFOCUS"}},
    };
    ASSERT_TRUE(m_box.CreateSpinButton(0, 100));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.killFocus ? "asked" : "not asked") + (c.byKey ? ", key" : ""));
        m_box.SetKillFocusOnSpinEnd(c.killFocus);
        m_box.SetValue(10);
        m_box.SetFocus();
        Pump();
        m_panel->Take();
        if (c.byKey)
            MJPressKey(MJVK::Up);
        else
            ClickArrow(true);
        EXPECT_EQ(BoxLines(), c.heard);
        EXPECT_EQ(m_box.GetValue(), 11);
        // The focus stays in the box.
        EXPECT_EQ(MJWindowManager::GetFocus(), &m_box);
    }
}

TEST_F(MJIntegerEditBoxTest, TheSpinButtonFollowsTheBoxAndGoesWithIt)
{
    ASSERT_TRUE(m_box.CreateSpinButton(0, 10));
    m_box.SetKillFocusOnSpinEnd(true);
    m_box.EnableWindow(false);
    EXPECT_FALSE(Spin().IsWindowEnabled());
    m_box.EnableWindow(true);
    EXPECT_TRUE(Spin().IsWindowEnabled());
    m_box.ShowWindow(MJShow::Hide);
    EXPECT_FALSE(Spin().IsWindowVisible());
    m_box.ShowWindow(MJShow::Show);
    EXPECT_TRUE(Spin().IsWindowVisible());
    m_box.MoveWindow(Rect(100, 100, 150, 120));
    EXPECT_EQ(Spin().GetPlacement().left, 150);
    EXPECT_EQ(Spin().GetPlacement().top, 100);

    // Made again, the first spin goes; destroyed, the box takes its spin along and
    // the parent no longer hears of spin ends for it.
    ASSERT_TRUE(m_box.CreateSpinButton(0, 10));
    const MJWindowHandle spin = Spin().GetHandle();
    int spins = 0;
    for (MJWnd* child : m_panel->GetChildren())
        spins += child->GetClassName() == "UpDown" ? 1 : 0;
    EXPECT_EQ(spins, 1);
    m_box.DestroyWindow();
    EXPECT_EQ(MJWnd::FromHandle(spin), nullptr);
    m_panel->Take();
    m_panel->SendMessage(MJMsg::VScroll, MJSB::EndScroll, static_cast<std::intptr_t>(spin));
    EXPECT_TRUE(m_panel->Take().empty());
}
