// Opens a frame holding the script editor on a real display through the
// desktop back-end and turns the real mouse wheel over it through the X
// server (xdotool): the script scrolls by lines each way. Run under xvfb-run
// (ctest does when it is installed).

#include <gtest/gtest.h>

#include <string>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "script/ui/MJScriptEditControl.h"

namespace
{
constexpr const char* FrameClass = "MJScriptEditControlCheckFrame";

class MJScriptEditControlCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJWindowClass frameClass;
        frameClass.name = FrameClass;
        frameClass.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(frameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Script",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(60, 60, 480, 300), nullptr));
        ASSERT_TRUE(m_edit.Create(m_frame.GetClientRect(), &m_frame, 100));
        m_edit.ShowWindow(MJShow::Show);
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_frame.DestroyWindow();
    }

    MJWnd m_frame;
    MJScriptEditControl m_edit;
};
} // namespace

TEST_F(MJScriptEditControlCheck, TheRealWheelScrollsTheScript)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "trace(" + std::to_string(i) + ");\n";
    m_edit.SetScript(text.c_str(), false, false);
    MJDesktopSettle();
    ASSERT_EQ(m_edit.GetFirstVisibleLine(), 0);

    // The wheel goes where the keyboard focus is: a real click gives it.
    const MJDrawRect client = m_edit.GetClientRect();
    const MJDrawPoint inside =
        m_edit.ClientToScreen(MJDrawPoint(client.Width() / 2, client.Height() / 2));
    ASSERT_TRUE(MJDesktopClickAt(inside));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return MJWindowManager::GetFocus() == &m_edit; }))
        << "the click did not reach the editor";

    // Buttons 5 and 4 are the wheel turned towards the user and away.
    ASSERT_TRUE(MJDesktopXdo({"click", "--repeat", "2", "5"}));
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] { return m_edit.GetFirstVisibleLine() == 2 * MJWheel::LinesPerNotch; }))
        << "scrolled to line " << m_edit.GetFirstVisibleLine();
    ASSERT_TRUE(MJDesktopXdo({"click", "4"}));
    EXPECT_TRUE(
        MJDesktopPumpUntil([&] { return m_edit.GetFirstVisibleLine() == MJWheel::LinesPerNotch; }))
        << "scrolled to line " << m_edit.GetFirstVisibleLine();
}
