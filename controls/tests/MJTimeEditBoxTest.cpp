/*
 * Exercises an edit box that holds a time in milliseconds but shows it as minutes, seconds and
 * hundredths. The static conversions are tested alone first, then the box with real typing, clicks
 * and key presses. The parent window logs the notifications it hears, and Take() hands over that
 * log and empties it, so tests call it before an action to see only what the action causes. Many
 * case tables run on one box, where each row starts from the time the row before left.
 */
#include "controls/MJTimeEditBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned BoxId = 1271;
constexpr unsigned OtherId = 1272;

std::string Text(const MJString& text)
{
    return static_cast<const char*>(text);
}

class MJTimeEditBoxTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "Panel", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 260), nullptr));
        // Held by pointer so that the fixture can destroy the box before the base teardown.
        m_box = std::make_unique<MJTimeEditBox>();
        ASSERT_TRUE(m_box->Create(MJWS::Visible | MJWS::Border | MJES::AutoHScroll,
                                  Rect(10, 10, 110, 32), &m_parent, BoxId));
        ASSERT_TRUE(m_other.Create(MJWS::Visible | MJWS::Border, Rect(10, 60, 110, 82), &m_parent,
                                   OtherId));
        // The 100 is the step in milliseconds that the spin tests below count on, as in 5000 to
        // 5100.
        m_box->SetTimeMode(55, 100, 2);
        // Drops whatever creating the controls has logged.
        m_parent.Take();
    }
    void TearDown() override
    {
        m_box.reset();
        MJGuiTest::TearDown();
    }

    // Types over the whole text, then leaves the box with a click in the other edit.
    void TypeAndLeave(const std::string& text)
    {
        MJClickAt(*m_box, {5, 5});
        // With everything selected, the first typed character replaces the old text.
        m_box->SetSel(0, -1);
        MJInput::TypeText(text);
        Pump();
        // Typing logs changes of its own; they are dropped here so that the log afterwards holds
        // only what leaving the box causes.
        m_parent.Take();
        MJClickAt(m_other, {5, 5});
    }
    // The middle of the spin button's upper (later) or lower (earlier) half, on the screen.
    MJDrawPoint SpinPoint(bool up) const
    {
        MJUpDown* spin = m_box->GetSpinButton();
        MJDrawRect client = spin->GetClientRect();
        // A quarter of the height for the upper half, three quarters for the lower: in a client
        // area 20 high, y is 5 or 15.
        return spin->ClientToScreen({client.Width() / 2, client.Height() * (up ? 1 : 3) / 4});
    }
    void ClickSpin(bool up)
    {
        MJInput::Click(MJMouseButton::Left, SpinPoint(up));
        Pump();
    }
    std::string Shown() const { return m_box->GetWindowText(); }

    MJNotificationLogWnd m_parent{MJControlNotificationName};
    std::unique_ptr<MJTimeEditBox> m_box;
    MJEdit m_other;
};
} // namespace

TEST_F(MJTimeEditBoxTest, TimeToStringWritesMinutesSecondsAndRoundedHundredths)
{
    // Milliseconds are rounded to the nearest hundredth before the split into minutes and seconds.
    // So 59995 becomes 6000 hundredths and shows as 1:00.00, not as 0:60.00. INT_MAX becomes
    // 214748365 hundredths, that is 35791 minutes and 23.65 seconds, so the rounding must not
    // overflow an int.
    struct Case
    {
        int hours, minutes, seconds, milliseconds;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, "0:00.00"},     {0, 0, 0, 1234, "0:01.23"},
        {0, 0, 0, 1235, "0:01.24"}, // a half goes up
        {0, 0, 0, 1004, "0:01.00"},  {0, 0, 0, 59994, "0:59.99"},
        {0, 0, 0, 59995, "1:00.00"}, // carried into the minutes
        {0, 0, 0, 65250, "1:05.25"}, {0, 0, 0, 3600000, "60:00.00"},
        {1, 2, 3, 4, "62:03.00"}, // the parts are added together
        {0, 0, 75, 0, "1:15.00"},    {0, 0, 0, INT_MAX, "35791:23.65"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Text(MJTimeEditBox::TimeToString(c.hours, c.minutes, c.seconds, c.milliseconds, 55, 2)),
            c.text)
            << c.milliseconds;

    {
        // A negative time is a broken contract, yet the call still returns a text, that of zero.
        MJExpectContractFailure expected("negative time");
        EXPECT_EQ(Text(MJTimeEditBox::TimeToString(0, 0, 0, -10, 55, 2)), "0:00.00");
    }
    {
        // Asking for three decimals breaks the contract too; the text falls back to two.
        MJExpectContractFailure expected("hundredths only");
        EXPECT_EQ(Text(MJTimeEditBox::TimeToString(0, 0, 0, 1500, 55, 3)), "0:01.50");
    }
}

TEST_F(MJTimeEditBoxTest, StringToTimeReadsWhatIsWrittenAndRefusesTheRest)
{
    // Every written form reads back as its hundredths.
    for (int ms : {0, 10, 1230, 59990, 60000, 65250, 3600000, 2147483640})
    {
        int back = -1;
        const std::string text = Text(MJTimeEditBox::TimeToString(0, 0, 0, ms, 55, 2));
        ASSERT_TRUE(MJTimeEditBox::StringToTime(text, back)) << text;
        EXPECT_EQ(back, ms) << text;
    }

    // Seconds may pass 59 only when no minutes are written, so "65" is read and "1:60" below is
    // refused. A single decimal counts tenths: "65.5" is 65500. Spaces are accepted around the
    // time but not within it.
    struct Good
    {
        const char* text;
        int milliseconds;
    } good[] = {
        {"65", 65000},   {"65.5", 65500},        {"65.05", 65050},
        {"1:05", 65000}, {"1:5.5", 65500},       {" 0:01.23 ", 1230},
        {"0", 0},        {"125:00.50", 7500500}, {"35791:23.64", 2147483640},
    };
    for (const Good& g : good)
    {
        int ms = -1;
        EXPECT_TRUE(MJTimeEditBox::StringToTime(g.text, ms)) << g.text;
        EXPECT_EQ(ms, g.milliseconds) << g.text;
    }

    // Besides malformed text this holds times too large for an int: "35791:23.66" would be
    // 2147483660 milliseconds, above the limit of 2147483647.
    const char* bad[] = {
        "",        " ",           "-1",    "+1",          "1:60",     "1:",  ":30",
        "1.234",   "1.",          ".5",    "abc",         "1:05.25x", "1,5", "1::05",
        "1:05:00", "99999999999", "1:100", "35791:23.66", "1 : 05",   "0x10"};
    for (const char* text : bad)
    {
        // A refused text must leave the caller's variable as it was; the box's fallback to its
        // last good time is tested further down.
        int ms = 777;
        EXPECT_FALSE(MJTimeEditBox::StringToTime(text, ms)) << '"' << text << '"';
        EXPECT_EQ(ms, 777) << text;
    }
}

TEST_F(MJTimeEditBoxTest, ATypedTimeIsTakenWhenTheBoxIsLeft)
{
    m_box->CreateSpinButton(0, 10000);
    m_box->SetMilliseconds(1234, true);
    EXPECT_EQ(Shown(), "0:01.23");
    EXPECT_EQ(m_parent.Take(), (Lines{"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE"}));

    // Leaving the box untouched keeps the time to the millisecond.
    MJClickAt(*m_box, {5, 5});
    MJClickAt(m_other, {5, 5});
    // Reading the shown "0:01.23" back would have given 1230, so an untouched text must not be
    // parsed on leaving.
    EXPECT_EQ(m_box->GetMilliseconds(), 1234);

    // The order of the rows matters: "12" is cut to the maximum of 10000, and the three malformed
    // texts after it fall back to that time.
    struct Case
    {
        const char* typed;
        int milliseconds; // after the box was left
        const char* shown;
        bool beep;
    } cases[] = {
        {"2.5", 2500, "0:02.50", false},      {"0:07", 7000, "0:07.00", false},
        {" 0:03.10", 3100, "0:03.10", false}, {"12", 10000, "0:10.00", false}, // held in the range
        {"1:75", 10000, "0:10.00", true}, // malformed: the last good time
        {"abc", 10000, "0:10.00", true},      {"-3", 10000, "0:10.00", true},
        {"0.07", 70, "0:00.07", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The beep count runs on through the test, so only the difference tells whether this row
        // beeped.
        const unsigned beeps = MJGetMessageBeepCount();
        TypeAndLeave(c.typed);
        EXPECT_EQ(m_box->GetMilliseconds(), c.milliseconds);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(MJGetMessageBeepCount() - beeps, c.beep ? 1u : 0u);
        // The parent hears the box leave once, after the time it shows was set.
        EXPECT_EQ(m_parent.Take(),
                  (Lines{"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE",
                         "Command 1271 EN_KILLFOCUS", "Command 1272 EN_SETFOCUS"}));
    }

    // While typing, the parent reads the typed time when it is good, the last good one otherwise.
    MJClickAt(*m_box, {5, 5});
    m_box->SetSel(0, -1);
    MJInput::TypeText("4");
    Pump();
    EXPECT_EQ(m_box->GetMilliseconds(), 4000);
    MJInput::TypeText(":");
    Pump();
    // "4:" is malformed, and the answer is 70 rather than 4000: reading a time in the middle of
    // typing does not make it the last good one. The 70 was taken when the box was last left.
    EXPECT_EQ(m_box->GetMilliseconds(), 70);
}

TEST_F(MJTimeEditBoxTest, TheSpinStepsWithinTheRangeAndEndsAsAFocusLoss)
{
    ASSERT_TRUE(m_box->CreateSpinButton(0, 10000));
    MJUpDown* spin = m_box->GetSpinButton();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetPlacement().left, m_box->GetPlacement().right);
    m_box->SetMilliseconds(9950, true);
    m_parent.Take();

    // Rows build on one another from 9950: a step up would give 10050 and is cut to 10000, then
    // two steps down give 9900 and 9800. A step that changes nothing logs nothing. With killFocus
    // set, the end of each click is also reported as EN_KILLFOCUS.
    struct Case
    {
        bool killFocus;
        bool up;
        int milliseconds;
        Lines log;
    } cases[] = {
        {false,
         true,
         10000,
         {"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE"}}, // held at the end of the range
        {false, true, 10000, {}},                               // nothing left to move
        {true,
         false,
         9900,
         {"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE", "Command 1271 EN_KILLFOCUS"}},
        {true,
         false,
         9800,
         {"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE", "Command 1271 EN_KILLFOCUS"}},
    };
    for (const Case& c : cases)
    {
        m_box->SetKillFocusOnSpinEnd(c.killFocus);
        ClickSpin(c.up);
        EXPECT_EQ(m_box->GetMilliseconds(), c.milliseconds);
        EXPECT_EQ(Text(MJTimeEditBox::TimeToString(0, 0, 0, c.milliseconds, 55, 2)), Shown());
        EXPECT_EQ(m_parent.Take(), c.log);
    }

    // Up and Down in the box step too; releasing the key ends the step.
    m_box->SetFocus();
    m_parent.Take();
    MJPressKey(MJVK::Up);
    EXPECT_EQ(m_box->GetMilliseconds(), 9900);
    // The kill focus setting is still on from the last rows. The notification only marks the end
    // of the step: the box keeps the real focus, as the typing that follows shows.
    EXPECT_EQ(m_parent.Take(), (Lines{"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE",
                                      "Command 1271 EN_KILLFOCUS"}));

    // A typed time is the start of the next step.
    m_box->SetSel(0, -1);
    MJInput::TypeText("5");
    Pump();
    ClickSpin(true);
    // The typed 5 is read as 5000 before the step of 100 is added.
    EXPECT_EQ(m_box->GetMilliseconds(), 5100);

    // A time the program set outside the range is kept until a step brings it in.
    m_box->SetMilliseconds(20000, true);
    EXPECT_EQ(m_box->GetMilliseconds(), 20000);
    ClickSpin(false);
    // One step down gives 19900, still above the range, so the time is brought to the maximum.
    EXPECT_EQ(m_box->GetMilliseconds(), 10000);
}

TEST_F(MJTimeEditBoxTest, APressEndsOnceByReleaseOrCaptureLoss)
{
    ASSERT_TRUE(m_box->CreateSpinButton(0, 10000));
    m_box->SetKillFocusOnSpinEnd(true);
    m_box->SetMilliseconds(500, true);
    m_parent.Take();

    // The capture taken away in the middle of a press ends it; the release after it does not.
    MJInput::MouseDown(MJMouseButton::Left, SpinPoint(true));
    Pump();
    // The step is made on the press, not on the release; the end of the press has not been
    // reported yet.
    EXPECT_EQ(m_parent.Take(), (Lines{"Command 1271 EN_UPDATE", "Command 1271 EN_CHANGE"}));
    MJWindowManager::ReleaseCapture();
    Pump();
    EXPECT_EQ(m_parent.Take(), Lines{"Command 1271 EN_KILLFOCUS"});
    MJInput::MouseUp(MJMouseButton::Left, SpinPoint(true));
    Pump();
    // The lost capture has already ended the press, so a second EN_KILLFOCUS here would make the
    // parent act twice on one step.
    EXPECT_EQ(m_parent.Take(), Lines{});
    EXPECT_EQ(m_box->GetMilliseconds(), 600);
}

TEST_F(MJTimeEditBoxTest, ABoxDestroyedByItsParentDuringASpinIsLeftAlone)
{
    // The parent ends the box (object and all) when it hears the first change.
    class Closing : public MJNotificationLogWnd
    {
    public:
        std::intptr_t WindowProc(MJMessage& msg) override
        {
            // The box dies inside its own notification, while the code that changed the time is
            // still on the call stack. That code must not touch the box once this returns. reset()
            // empties the pointer before it deletes, so a further change heard during the
            // destruction finds nothing to delete.
            if (msg.message == MJMsg::Command && MJCommandCode(msg.param) == MJEN::Change && m_box)
                m_box->reset();
            return MJNotificationLogWnd::WindowProc(msg);
        }
        std::unique_ptr<MJTimeEditBox>* m_box = nullptr;
    };
    Closing parent;
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "Closing", MJWS::Popup | MJWS::Visible,
                                Rect(420, 100, 600, 200), nullptr));
    auto box = std::make_unique<MJTimeEditBox>();
    ASSERT_TRUE(box->Create(MJWS::Visible, Rect(10, 10, 100, 30), &parent, 5));
    ASSERT_TRUE(box->CreateSpinButton(0, 1000));
    MJUpDown* spin = box->GetSpinButton();
    // Worked out in advance because the spin button is destroyed with the box, and the release
    // below still needs the point.
    const MJDrawPoint up = spin->ClientToScreen({spin->GetClientRect().Width() / 2, 2});
    // Connected only now, so that changes heard while the box is being set up do not destroy it.
    parent.m_box = &box;
    MJInput::MouseDown(MJMouseButton::Left, up);
    Pump();
    EXPECT_EQ(box, nullptr);
    // The release arrives when neither box nor spin button exists any more.
    MJInput::MouseUp(MJMouseButton::Left, up);
    Pump();
}

TEST_F(MJTimeEditBoxTest, AReversedRangeIsRefused)
{
    ASSERT_TRUE(m_box->CreateSpinButton(0, 10000));
    {
        MJExpectContractFailure expected("reversed");
        // The call still returns true, so a caller cannot learn of the refusal from the result;
        // the range set before stays in force.
        EXPECT_TRUE(m_box->CreateSpinButton(500, 100));
    }
    EXPECT_EQ(m_box->GetMinimum(), 0);
    EXPECT_EQ(m_box->GetMaximum(), 10000);
}

TEST_F(MJTimeEditBoxTest, TheSpinButtonFollowsTheBoxAndGoesWithIt)
{
    // The edit box's spin: it stands beside the box without narrowing it, is
    // enabled, shown and moved with it, and goes with it.
    ASSERT_TRUE(m_box->CreateSpinButton(0, 10000));
    MJUpDown* spin = m_box->GetSpinButton();
    // The box keeps its full width, as the spin button is placed outside its right edge.
    EXPECT_EQ(m_box->GetPlacement(), Rect(10, 10, 110, 32));
    m_box->EnableWindow(false);
    EXPECT_FALSE(spin->IsWindowEnabled());
    m_box->EnableWindow(true);
    EXPECT_TRUE(spin->IsWindowEnabled());
    m_box->ShowWindow(MJShow::Hide);
    EXPECT_FALSE(spin->IsWindowVisible());
    m_box->ShowWindow(MJShow::Show);
    m_box->MoveWindow(Rect(20, 100, 120, 122));
    EXPECT_EQ(spin->GetPlacement().left, 120);
    EXPECT_EQ(spin->GetPlacement().top, 100);

    // Kept as a handle because the spin pointer must not be used after the box's window is
    // destroyed.
    const MJWindowHandle handle = spin->GetHandle();
    m_box->SetKillFocusOnSpinEnd(true);
    m_box->DestroyWindow();
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
    m_parent.Take();
    // Plays a late end of scroll from the destroyed spin button. With the kill focus setting on, a
    // box still listening would answer with EN_KILLFOCUS, so the log must stay empty.
    m_parent.SendMessage(MJMsg::VScroll, MJSB::EndScroll, static_cast<std::intptr_t>(handle));
    EXPECT_EQ(m_parent.Take(), Lines{});
}
