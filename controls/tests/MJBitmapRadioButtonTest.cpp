/*
 * Checks two picture buttons that work as one radio group: a click checks one, unchecks the other
 * and draws the checked one pushed in. Both show the same small picture with a red line, and
 * comparing captures from before and after the click shows how the picture moves.
 */
#include "controls/MJBitmapRadioButton.h"

#include <gtest/gtest.h>

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

class MJBitmapRadioButtonTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 300, 200), nullptr));
        MJBitmap arrow(8, 8);
        arrow.Fill(MJRGB(255, 0, 255)); // magenta: the face shows through
        // Centred in a 24 x 24 button, the 8 x 8 picture starts at (8, 8), so this red row lands
        // on y = 12, from x = 8 to 15.
        for (int i = 0; i < 8; ++i)
            arrow.SetPixel(i, 4, MJRGB(255, 0, 0));
        // Only the first button has the Group style; the second, created after it without the
        // style, belongs to the same group.
        ASSERT_TRUE(m_linear.Create(MJWS::Visible | MJWS::Group | MJWS::TabStop,
                                    Rect(10, 10, 34, 34), &m_parent, 1069));
        ASSERT_TRUE(m_radial.Create(MJWS::Visible, Rect(40, 10, 64, 34), &m_parent, 1068));
        m_linear.SetBitmap(arrow);
        m_radial.SetBitmap(arrow);
        m_linear.SetCheck(MJBST::Checked);
    }

    MJNotificationLogWnd m_parent{MJControlNotificationName};
    MJBitmapRadioButton m_linear;
    MJBitmapRadioButton m_radial;
};

// One of the group is checked at a time, and the checked one is drawn pushed in.
TEST_F(MJBitmapRadioButtonTest, ClickChecksOneOfTheGroupAndShowsItPushed)
{
    // Captured before the click, while the radial button is still unchecked.
    const MJBitmap raised = MJWindowManager::CaptureWindow(m_radial);
    m_parent.Take();
    MJClickAt(m_radial, {12, 12});
    EXPECT_EQ(m_radial.GetCheck(), MJBST::Checked);
    EXPECT_EQ(m_linear.GetCheck(), MJBST::Unchecked);
    // Only the clicked button reports a command; the one that loses its check sends none.
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"Command 1068 #0"}));
    const MJBitmap pushed = MJWindowManager::CaptureWindow(m_radial);
    // Pushed in: the top-left edge darkens and the picture moves down and right.
    EXPECT_NE(pushed.GetPixel(0, 0), raised.GetPixel(0, 0));
    EXPECT_EQ(raised.GetPixel(12, 12), MJRGB(255, 0, 0));
    EXPECT_EQ(pushed.GetPixel(13, 13), MJRGB(255, 0, 0));
}
