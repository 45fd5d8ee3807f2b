/*
 * Checks a number box from its text functions up to its use with mouse and keys: parsing and
 * formatting, clamping, spin steps and the filter on typed characters. The text in the window is
 * what counts: a value set is written there, and reading parses that text again, clamps it to the
 * range and falls back to the last value set when it is no number. The spin button is made by a
 * separate call that also sets the range and the step.
 */
#include "controls/MJFloatEditBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned BoxId = 1301;
} // namespace

class MJFloatEditBoxTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 260), nullptr));
        m_box = std::make_unique<MJFloatEditBox>();
        ASSERT_TRUE(m_box->Create(MJWS::Visible | MJWS::Border | MJES::AutoHScroll,
                                  Rect(10, 10, 110, 32), &m_parent, BoxId));
    }
    void TearDown() override
    {
        m_box.reset();
        MJGuiTest::TearDown();
    }
    void ClickSpin(bool up)
    {
        MJUpDown* spin = m_box->GetSpinButton();
        const MJDrawRect client = spin->GetClientRect();
        // The upper half steps up and the lower half down, so the click goes to a quarter or three
        // quarters of the height; with a height of 20 that is 5 or 15.
        MJInput::Click(
            MJMouseButton::Left,
            spin->ClientToScreen({client.Width() / 2, client.Height() * (up ? 1 : 3) / 4}));
        Pump();
    }
    std::string Shown() const { return m_box->GetWindowText(); }

    MJNotificationLogWnd m_parent{MJControlNotificationName};
    std::unique_ptr<MJFloatEditBox> m_box;
};

TEST_F(MJFloatEditBoxTest, ParseAndFormat)
{
    struct Case
    {
        const char* text;
        bool number;
        double value;
    };
    // A point needs a digit on one side only, so .25 and 3. pass; exponents, nan, a leading space
    // and a sign after the digits do not.
    const Case cases[] = {{"1.5", true, 1.5},  {"-2", true, -2},  {".25", true, 0.25},
                          {"3.", true, 3},     {"", false, 0},    {"-", false, 0},
                          {"1.2.3", false, 0}, {"1e3", false, 0}, {"nan", false, 0},
                          {" 1", false, 0},    {"1-", false, 0}};
    for (const Case& c : cases)
    {
        const auto parsed = MJFloatEditBox::ParseNumber(c.text);
        EXPECT_EQ(parsed.has_value(), c.number) << c.text;
        if (parsed && c.number)
        {
            EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
        }
    }
    EXPECT_EQ(MJFloatEditBox::Format(1.5, 2), "1.5");
    EXPECT_EQ(MJFloatEditBox::Format(2.0, 2), "2");
    EXPECT_EQ(MJFloatEditBox::Format(0.126, 2), "0.13");
    // Rounds to zero and must lose its sign too, giving 0 and not -0.
    EXPECT_EQ(MJFloatEditBox::Format(-0.001, 2), "0");
}

TEST_F(MJFloatEditBoxTest, ValuesClampToTheRange)
{
    m_box->SetRange(-1.0, 2.5);
    m_box->SetValue(7.0);
    EXPECT_EQ(Shown(), "2.5");
    m_box->SetValue(-3.0);
    EXPECT_DOUBLE_EQ(m_box->GetValue(), -1.0);
    m_box->SetWindowText("9.75"); // typed past the end: kept as typed, read clamped
    EXPECT_DOUBLE_EQ(m_box->GetValue(), 2.5);
    m_box->SetWindowText("abc");
    EXPECT_DOUBLE_EQ(m_box->GetValue(), -1.0); // the last value set
    m_box->SetRange(3, 1);                     // refused
    EXPECT_DOUBLE_EQ(m_box->GetMaximum(), 2.5);
}

// Spin steps move by the step from the value shown and stop at the ends.
TEST_F(MJFloatEditBoxTest, SpinSteps)
{
    ASSERT_TRUE(m_box->CreateSpinButton(0.0, 1.0, 0.1));
    EXPECT_FALSE(m_box->CreateSpinButton(0.0, 1.0, 0.0));
    m_box->SetValue(0.8);
    m_parent.Take();
    ClickSpin(true);
    EXPECT_EQ(Shown(), "0.9");
    ClickSpin(true);
    ClickSpin(true);
    // 0.9 went to 1 and the next click was held there. Nothing is saved up, so one step down gives
    // 0.9 again.
    EXPECT_EQ(Shown(), "1");
    ClickSpin(false);
    EXPECT_EQ(Shown(), "0.9");
    EXPECT_FALSE(m_parent.Take().empty());
    // Up in the box steps too, from what was typed.
    m_box->SetFocus();
    m_box->SetWindowText("0.25");
    MJPressKey(MJVK::Up);
    // 0.25 + 0.1: the step is added to the typed value, which is not first rounded to a multiple
    // of 0.1.
    EXPECT_EQ(Shown(), "0.35");
}

TEST_F(MJFloatEditBoxTest, TypingTakesDecimalsOnly)
{
    m_box->SetRange(0, 100);
    m_box->SetWindowText("");
    m_box->SetFocus();
    // The x and the minus inside the number are dropped; the rest gives 12.5.
    MJInput::TypeText("1x2.-5");
    Pump();
    EXPECT_EQ(Shown(), "12.5");
}
