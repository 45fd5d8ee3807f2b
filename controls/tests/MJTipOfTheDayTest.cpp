// The tip of the day as a real modal dialog, and the machine description
// the support mail carries.

#include "controls/MJTipOfTheDay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/MJInfoListCtrl.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
// Runs a check once the dialog is up, inside its own modal loop.
class ShownTip : public MJTipOfTheDay
{
public:
    using MJTipOfTheDay::MJTipOfTheDay;
    // Called from within DoModalForce(); it has to close the dialog, or the modal loop goes on and
    // the test never returns.
    std::function<void(ShownTip&)> m_onShown;

protected:
    bool OnInitDialog() override
    {
        // Posted rather than sent: the message waits in the queue until the modal loop fetches it,
        // by which time the initialisation below has finished.
        PostMessage(MJMsg::App);
        return MJTipOfTheDay::OnInitDialog();
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The message is used up here and does not reach the dialog class, whether or not a check
        // is set.
        if (msg.message == MJMsg::App)
        {
            if (m_onShown)
                m_onShown(*this);
            return 0;
        }
        return MJTipOfTheDay::WindowProc(msg);
    }
};

class MJTipOfTheDayTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJRegisterControlClasses();
        // The next tip is static state that outlives a dialog, so each test starts it again at the
        // first one.
        MJTipOfTheDay::SetNextTip(0);
    }
};
} // namespace

TEST_F(MJTipOfTheDayTest, ShowsOneTipAndOKEndsIt)
{
    ShownTip tip;
    MJBitmap picture;
    std::string shownText;
    bool active = false;
    tip.m_onShown = [&](ShownTip& dialog)
    {
        // Dialog and children are painted at once, because the picture is taken before the loop
        // would get to any paint still waiting.
        dialog.UpdateWindow();
        for (MJWnd* child : dialog.GetChildren())
            child->UpdateWindow();
        picture = MJWindowManager::CaptureWindow(dialog);
        shownText = dialog.GetDlgItem(MJTipOfTheDay::TipId)->GetWindowText();
        active = MJWindowManager::GetActiveWindow() == &dialog;
        // Ends the dialog, so everything the test wants from it must be copied out before this
        // click.
        EXPECT_TRUE(MJClickControl(dialog, MJDialog::IdOK));
    };
    EXPECT_EQ(tip.DoModalForce(), MJDialog::IdOK);
    EXPECT_TRUE(active);
    EXPECT_EQ(shownText, MJTipOfTheDay::GetTip(0));
    EXPECT_FALSE(shownText.empty());
    std::string why;
    // On a mismatch the reason is left in why and printed with the failure.
    EXPECT_TRUE(MJMatchesReference(picture, ONDREL_CONTROLS_REFERENCES "/TipOfTheDay.png", &why))
        << why;
}

TEST_F(MJTipOfTheDayTest, EachShowingTakesTheNextTipAndEscapeCloses)
{
    std::vector<std::string> shown;
    const int total = MJTipOfTheDay::GetTotalTips();
    ASSERT_GE(total, 2);
    // Runs one showing more than there are tips, to see the wrap: with 3 tips the indexes shown
    // are 0, 1, 2, 0.
    for (int i = 0; i <= total; ++i)
    {
        ShownTip tip;
        tip.m_onShown = [&](ShownTip& dialog)
        {
            shown.push_back(dialog.GetTipText());
            MJInput::KeyPress(MJVK::Escape);
        };
        // Escape ends the dialog with IdCancel, and the next tip still moves on.
        EXPECT_EQ(tip.DoModalForce(), MJDialog::IdCancel);
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(total + 1));
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], MJTipOfTheDay::GetTip(i));
    EXPECT_EQ(shown.back(), shown.front()) << "after the last tip the first comes again";
}

TEST(MJInfoListCtrlTest, DescribesTheMachineLineByLine)
{
    MJMachineDescription machine;
    machine.system = "Debian GNU/Linux 12 (bookworm)";
    machine.kernel = "Linux 6.1.0";
    machine.machine = "x86_64";
    machine.processors = 8;
    // The 5 extra bytes check that memory is cut down to whole megabytes: the line must read 16384
    // MB.
    machine.memoryBytes = 16ull * 1024 * 1024 * 1024 + 5;
    // Fields left at their defaults must read "unknown". The single processor checks the singular,
    // against "8 processors" above.
    MJMachineDescription unknown;
    unknown.processors = 1;

    struct Case
    {
        MJMachineDescription machine;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {machine,
         {"System: Debian GNU/Linux 12 (bookworm)", "Kernel: Linux 6.1.0",
          "Processor: x86_64, 8 processors", "Memory: 16384 MB"}},
        {unknown,
         {"System: unknown", "Kernel: unknown", "Processor: unknown, 1 processor",
          "Memory: unknown"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> lines;
        for (const MJInfoListCtrl::Line& line : MJInfoListCtrl::DescribeLines(c.machine))
            lines.push_back(line.name + ": " + line.value);
        EXPECT_EQ(lines, c.lines);
    }

    // Filled from this machine, as one text.
    MJInfoListCtrl list;
    list.Init(false, false, true);
    list.Fill(-1);
    const MJMachineDescription here = MJSystemServices::DescribeMachine();
    std::string expected;
    // The expected text is built from the same DescribeLines() that the cases above have checked,
    // with a line break after each line, the last included.
    for (const MJInfoListCtrl::Line& line : MJInfoListCtrl::DescribeLines(here))
        expected += line.name + ": " + line.value + "\n";
    EXPECT_EQ(std::string(static_cast<const char*>(list.GetText())), expected);
    EXPECT_NE(expected.find("Kernel: " + here.kernel), std::string::npos);
}
