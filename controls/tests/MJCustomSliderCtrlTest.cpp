/*
 * Drives a slider and reads what its parent window hears. The parent logs each HScroll as text
 * with the slider's position at that moment, so the log shows both the order of the codes and
 * whether the position had already changed. The range test uses the setters and expects an empty
 * log, while the drag test sends mouse and key input and compares the entries.
 */
#include "controls/MJCustomSliderCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;

// Writes down each HScroll as "<code> <position>".
class SliderParent : public MJWnd
{
public:
    // Has to be set before the first HScroll arrives, as WindowProc reads the position through it.
    MJCustomSliderCtrl* m_slider = nullptr;
    Lines m_log;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::HScroll)
            m_log.push_back(std::to_string(msg.param & 0xFFFF) + " " +
                            std::to_string(m_slider->GetPos()));
        return DefWindowProc(msg);
    }
};
} // namespace

class MJCustomSliderCtrlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 200), nullptr));
        m_slider = std::make_unique<MJCustomSliderCtrl>(0, 0);
        ASSERT_TRUE(m_slider->Create(Rect(0, 0, 220, 30), &m_parent, 7));
        m_slider->SetStyle(6);
        m_slider->SetBorderStyle(6);
        m_parent.m_slider = m_slider.get();
        m_slider->SetRange(0, 100, false);
    }
    void TearDown() override
    {
        // The slider goes before the base fixture is torn down, while its parent window object
        // still exists.
        m_slider.reset();
        MJGuiTest::TearDown();
    }
    // The thumb rectangle comes in the slider's client coordinates, but mouse input takes screen
    // ones; with the parent at (100, 100) the two differ.
    MJDrawPoint ThumbCentre()
    {
        MJDrawRect thumb;
        m_slider->SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
        return m_slider->ClientToScreen(
            {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    }

    SliderParent m_parent;
    std::unique_ptr<MJCustomSliderCtrl> m_slider;
};

TEST_F(MJCustomSliderCtrlTest, RangeAndPositionClamp)
{
    struct Case
    {
        int minimum;
        int maximum;
        int pos;
        int shown;
    };
    // The last row leaves the range at 5..5, which must still stand after the reversed range below
    // is refused.
    const Case cases[] = {{0, 100, 50, 50},
                          {0, 100, 150, 100},
                          {-20, 20, -50, -20},
                          {200, 300, 0, 200},
                          {5, 5, 9, 5}};
    for (const Case& c : cases)
    {
        m_slider->SetRange(c.minimum, c.maximum);
        m_slider->SetPos(c.pos);
        EXPECT_EQ(m_slider->GetPos(), c.shown) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(m_slider->GetRangeMin(), c.minimum);
        EXPECT_EQ(m_slider->GetRangeMax(), c.maximum);
    }
    // A reversed range is refused.
    m_slider->SetRange(10, 0);
    EXPECT_EQ(m_slider->GetRangeMin(), 5);
    EXPECT_EQ(m_slider->GetRangeMax(), 5);
    EXPECT_TRUE(m_parent.m_log.empty()); // setting tells nobody
}

// A thumb drag reports 5 at each new place and 8 when it ends; keys 8 after their step.
TEST_F(MJCustomSliderCtrlTest, DragAndKeyCodes)
{
    m_slider->SetPos(10);
    const MJDrawPoint start = ThumbCentre();
    MJInput::MouseMove(start);
    MJInput::MouseDown(MJMouseButton::Left, start);
    Pump();
    MJInput::MouseMove({start.x + 40, start.y});
    Pump();
    MJInput::MouseMove({start.x + 80, start.y});
    Pump();
    MJInput::MouseUp(MJMouseButton::Left, {start.x + 80, start.y});
    Pump();
    const Lines log = m_parent.m_log;
    // Two moves give two 5s; a 4 follows before the closing 8, which repeats the last dragged
    // position.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].substr(0, 2), "5 ");
    EXPECT_EQ(log[1].substr(0, 2), "5 ");
    EXPECT_GT(std::stoi(log[1].substr(2)), std::stoi(log[0].substr(2)));
    EXPECT_EQ(log[2].substr(0, 2), "4 ");
    EXPECT_EQ(log[3], "8 " + log[1].substr(2));
    m_parent.m_log.clear();
    MJPressKey(MJVK::End);
    // Both entries carry 100, so the position has already changed when the first code is sent.
    EXPECT_EQ(m_parent.m_log, (Lines{"7 100", "8 100"}));
}
