/*
 * Drives an angle dial through simulated mouse and keyboard input and checks both the angle it
 * holds and the messages its parent gets. The parent window logs the dial's Command and Notify
 * messages and appends the angle at that moment, so one expected list covers order and value
 * together. In those lists a change shows as a Command followed by Notify code 101, and the end of
 * a change as Notify code 102. Take() hands over the log and empties it, so a test can call it
 * early to drop what came before.
 */
#include "controls/MJAngleControl2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned DialId = 310;

// Writes down the dial's messages with the angle the dial shows at each.
class DialParent : public MJNotificationLogWnd
{
public:
    MJAngleControl2* m_dial = nullptr;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The base class runs first because it adds the log line that the angle is then appended
        // to. m_dial is null until SetUp has created the dial, so earlier messages stay without an
        // angle.
        const std::intptr_t result = MJNotificationLogWnd::WindowProc(msg);
        if ((msg.message == MJMsg::Command || msg.message == MJMsg::Notify) && m_dial)
            m_log.back() += " @" + std::to_string(m_dial->GetAngle());
        return result;
    }
};
} // namespace

class MJAngleControl2Test : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 300, 300), nullptr));
        m_dial = std::make_unique<MJAngleControl2>(0, 0);
        // A side of 101 gives the dial a middle pixel, (50, 50), from which At() counts its
        // offsets.
        ASSERT_TRUE(m_dial->Create(Rect(0, 0, 101, 101), &m_parent, DialId));
        m_parent.m_dial = m_dial.get();
    }
    void TearDown() override
    {
        m_dial.reset();
        MJGuiTest::TearDown();
    }
    // A screen point at the offset from the dial's centre.
    MJDrawPoint At(int dx, int dy) const { return m_dial->ClientToScreen({50 + dx, 50 + dy}); }

    DialParent m_parent;
    std::unique_ptr<MJAngleControl2> m_dial;
};

TEST_F(MJAngleControl2Test, AnglesAreReducedToOneTurn)
{
    // 725 is two turns and 5 degrees; -725 plus three turns is 355, so negative angles also end up
    // in 0 to 359.
    const int cases[][2] = {{0, 0}, {359, 359}, {360, 0}, {-1, 359}, {725, 5}, {-725, 355}};
    for (const auto& c : cases)
    {
        m_dial->SetAngle(c[0]);
        EXPECT_EQ(m_dial->GetAngle(), c[1]) << c[0];
    }
    EXPECT_TRUE(m_parent.Take().empty()); // setting tells nobody
    // -2147483648 is -5965232 turns with -128 left over, and -128 + 360 = 232.
    EXPECT_EQ(MJAngleControl2::ReduceAngle(-2147483648LL), 232);
}

// A drag points the dial at the pointer (clockwise from the right), with
// each change told both ways and the end once.
TEST_F(MJAngleControl2Test, DragSendsChangesThenTheEnd)
{
    m_parent.Take();
    MJInput::MouseMove(At(30, 0));
    // This press is straight right of the centre, which is angle 0, and the list below expects no
    // message for it: only the two moves change the angle.
    MJInput::MouseDown(MJMouseButton::Left, At(30, 0));
    Pump();
    MJInput::MouseMove(At(0, 30));
    Pump();
    MJInput::MouseMove(At(-30, 0));
    Pump();
    MJInput::MouseUp(MJMouseButton::Left, At(-30, 0));
    Pump();
    EXPECT_EQ(m_parent.Take(),
              (Lines{"Command 310 #0 @90", "Notify 310 101 @90", "Command 310 #0 @180",
                     "Notify 310 101 @180", "Notify 310 102 @180"}));
    EXPECT_EQ(m_dial->GetAngle(), 180);
}

TEST_F(MJAngleControl2Test, ClickAndKeysSetAndEnd)
{
    m_dial->SetAngle(10);
    MJClickAt(*m_dial, {50, 20}); // straight up: 270
    EXPECT_EQ(m_parent.Take(),
              (Lines{"Command 310 #0 @270", "Notify 310 101 @270", "Notify 310 102 @270"}));
    MJPressKey(MJVK::Right);
    MJPressKey(MJVK::Left);
    MJPressKey(MJVK::Left);
    EXPECT_EQ(m_parent.Take(),
              (Lines{"Command 310 #0 @271", "Notify 310 101 @271", "Notify 310 102 @271",
                     "Command 310 #0 @270", "Notify 310 101 @270", "Notify 310 102 @270",
                     "Command 310 #0 @269", "Notify 310 101 @269", "Notify 310 102 @269"}));
    m_dial->SetAngle(0);
    MJPressKey(MJVK::Down);
    EXPECT_EQ(m_dial->GetAngle(), 359);
}

TEST_F(MJAngleControl2Test, EscapeDuringADragPutsTheAngleBack)
{
    m_dial->SetAngle(45);
    MJInput::MouseMove(At(0, 30));
    MJInput::MouseDown(MJMouseButton::Left, At(0, 30));
    Pump();
    MJInput::MouseMove(At(-30, 0));
    Pump();
    EXPECT_EQ(m_dial->GetAngle(), 180);
    m_parent.Take();
    MJPressKey(MJVK::Escape);
    EXPECT_EQ(m_dial->GetAngle(), 45);
    EXPECT_EQ(m_parent.Take(),
              (Lines{"Command 310 #0 @45", "Notify 310 101 @45", "Notify 310 102 @45"}));
    // Escape has already ended the drag and sent its end message, so the release must add nothing.
    MJInput::MouseUp(MJMouseButton::Left, At(-30, 0));
    Pump();
    EXPECT_TRUE(m_parent.Take().empty());
}
