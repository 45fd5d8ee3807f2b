/*
 * Drives a divider bar with simulated mouse and key input and checks what its parent window is
 * told. The parent writes a line for each notification, the code and the bar's position at that
 * moment, so "101 115,0" is a move with the bar at x 115. Drag() presses the middle of the bar,
 * moves in two steps and ends the drag in the way a case asks for; the tests then compare the
 * collected lines with the expected 100, the 101 moves and one closing 102. The parent has to
 * outlive the bar, since deleting the bar during a drag still notifies it.
 */
#include "controls/MJDividerControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;

// Logs the divider's notifications with where the divider is at each, and
// may act on them.
class DividerParent : public MJNotificationLogWnd
{
public:
    std::function<void(int code)> m_onNotify;
    // Not owned. While it is null the lines carry the code alone, so a test can delete a bar
    // without the parent reading that object.
    MJDividerControl* m_divider = nullptr;

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message != MJMsg::Notify)
            return MJNotificationLogWnd::WindowProc(msg);
        const int code = reinterpret_cast<MJNotifyHeader*>(msg.data)->code;
        std::string line = std::to_string(code);
        if (m_divider != nullptr && m_divider->IsWindow())
            line += " " + std::to_string(m_divider->GetPlacement().left) + "," +
                    std::to_string(m_divider->GetPlacement().top);
        // Logged before the callback runs, so the line holds the position from before anything the
        // callback does to the bar.
        m_log.push_back(line);
        if (m_onNotify)
            m_onNotify(code);
        return 0;
    }
};
} // namespace

class MJDividerControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_parent = std::make_unique<DividerParent>();
        ASSERT_TRUE(m_parent->CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                       Rect(100, 100, 500, 400), nullptr));
        m_divider = std::make_unique<MJDividerControl>();
        m_parent->m_divider = m_divider.get();
        // The bar is 6 wide in a parent 400 wide, so when held in the parent alone it stops at 400
        // - 6 = 394.
        ASSERT_TRUE(m_divider->CreateDivider(m_parent.get(), Rect(100, 0, 106, 300), 11));
    }
    void TearDown() override
    {
        m_divider.reset();
        m_parent.reset();
        MJGuiTest::TearDown();
    }
    // A drag from the divider's middle by (dx, dy) in steps of a few pixels,
    // then what ends it.
    enum class End
    {
        Release,
        Escape,
        LoseCapture,
        HideIn101,
        DestroyIn101,
    };
    void Drag(int dx, int dy, End end)
    {
        // The middle of the 6 by 300 bar, turned into the screen coordinates that the input calls
        // take.
        const MJDrawPoint start = m_divider->ClientToScreen(MJDrawPoint(3, 150));
        MJInput::MouseMove(start);
        MJInput::MouseDown(MJMouseButton::Left, start);
        Pump();
        if (end == End::HideIn101 || end == End::DestroyIn101)
        {
            // Runs inside the parent's handling of a move, so the bar is hidden or destroyed while
            // its own notification is still in progress.
            m_parent->m_onNotify = [this, end](int code)
            {
                if (code != MJDividerControl::NotifyMove)
                    return;
                m_parent->m_onNotify = {};
                if (end == End::HideIn101)
                    m_divider->ShowWindow(MJShow::Hide);
                else
                    m_divider->DestroyWindow();
            };
        }
        const MJDrawPoint to(start.x + dx, start.y + dy);
        // Half way first, so a free drag by 30 gives two moves, to 115 and 130. A drag by 200 is
        // held at 200 in both steps; the second changes nothing, and a single 101 is expected.
        MJInput::MouseMove(MJDrawPoint(start.x + dx / 2, start.y + dy / 2));
        MJInput::MouseMove(to);
        Pump();
        switch (end)
        {
        case End::Escape:
            MJInput::KeyPress(MJVK::Escape);
            break;
        case End::LoseCapture:
            m_parent->SetCapture();
            break;
        // Release needs nothing here because the button goes up below; hiding and destroying have
        // already happened in the callback.
        default:
            break;
        }
        Pump();
        // Sent after a cancelled drag too, where it must not bring a second 102.
        MJInput::MouseUp(MJMouseButton::Left, to);
        Pump();
    }

    std::unique_ptr<DividerParent> m_parent;
    std::unique_ptr<MJDividerControl> m_divider;
};

TEST_F(MJDividerControlTest, ADragMovesWithinTheLimitAndNotifiesBeginMovesAndEndInOrder)
{
    struct Case
    {
        const char* what;
        int direction;
        // Bounds the whole bar, not just its left edge: with the right side at 206 and a width of
        // 6, the bar stops at 200.
        MJDrawRect limit;
        // When false the rectangle does not hold the bar: the case that drags by 600 passes a
        // right side of 206 and still reaches 394.
        bool limited;
        int dx, dy;
        End end;
        Lines notifications;
        MJDrawPoint at;
    } cases[] = {
        {"moved right",
         0,
         Rect(50, 0, 206, 300),
         true,
         30,
         7,
         End::Release,
         {"100 100,0", "101 115,0", "101 130,0", "102 130,0"},
         {130, 0}},
        {"held at the limit's right",
         0,
         Rect(50, 0, 206, 300),
         true,
         200,
         0,
         End::Release,
         {"100 100,0", "101 200,0", "102 200,0"},
         {200, 0}},
        {"held at the limit's left",
         0,
         Rect(50, 0, 206, 300),
         true,
         -200,
         0,
         End::Release,
         {"100 100,0", "101 50,0", "102 50,0"},
         {50, 0}},
        {"without a limit, held in the parent",
         0,
         Rect(50, 0, 206, 300),
         false,
         600,
         0,
         End::Release,
         {"100 100,0", "101 394,0", "102 394,0"},
         {394, 0}},
        {"a press that does not drag tells nothing",
         0,
         MJDrawRect(),
         false,
         2,
         2,
         End::Release,
         {},
         {100, 0}},
        {"a lying bar moves up and down",
         1,
         Rect(0, 100, 400, 250),
         true,
         40,
         60,
         End::Release,
         {"100 100,0", "101 100,100", "102 100,100"},
         {100, 100}},
        {"Escape puts it back and ends once",
         0,
         Rect(50, 0, 206, 300),
         true,
         30,
         0,
         End::Escape,
         {"100 100,0", "101 115,0", "101 130,0", "101 100,0", "102 100,0"},
         {100, 0}},
        {"losing the capture puts it back and ends once",
         0,
         Rect(50, 0, 206, 300),
         true,
         -30,
         0,
         End::LoseCapture,
         {"100 100,0", "101 85,0", "101 70,0", "101 100,0", "102 100,0"},
         {100, 0}},
        {"hidden by its parent during the drag",
         0,
         Rect(50, 0, 206, 300),
         true,
         30,
         0,
         End::HideIn101,
         {"100 100,0", "101 115,0", "101 100,0", "102 100,0"},
         {100, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Gives each case a new bar at x 100 and an empty log. The framework has already run SetUp
        // once and runs TearDown after the last case, so calling them in this order keeps the
        // pairs matched.
        TearDown();
        SetUp();
        m_divider->SetDirection(c.direction);
        m_divider->SetDragLimit(c.limit, c.limited);
        Drag(c.dx, c.dy, c.end);
        EXPECT_EQ(m_parent->Take(), c.notifications);
        EXPECT_EQ(m_divider->GetPlacement().TopLeft(), c.at);
        EXPECT_EQ(m_divider->GetPlacement().Width(), 6);
        EXPECT_NE(MJWindowManager::GetCapture(), m_divider.get());
        EXPECT_FALSE(m_divider->IsDragging());
    }
}

// A window going is hidden first: that cancels the drag, which puts the bar back.
TEST_F(MJDividerControlTest, DestroyedDuringItsDragItEndsOnce)
{
    m_divider->SetDragLimit(Rect(50, 0, 206, 300), true);
    Drag(30, 0, End::DestroyIn101);
    // The last two lines still carry a position, so the window existed when the bar went back to
    // 100 and the drag ended.
    EXPECT_EQ(m_parent->Take(), (Lines{"100 100,0", "101 115,0", "101 100,0", "102 100,0"}));
    EXPECT_FALSE(m_divider->IsWindow());
    // Deleting the object mid-drag ends the drag as well.
    m_divider.reset();
    // The new bar below is not given to the parent, which is why the lines expected at the end are
    // bare codes.
    m_parent->m_divider = nullptr;
    auto divider = std::make_unique<MJDividerControl>();
    ASSERT_TRUE(divider->CreateDivider(m_parent.get(), Rect(100, 0, 106, 300), 11));
    const MJDrawPoint start = divider->ClientToScreen(MJDrawPoint(3, 150));
    MJInput::MouseMove(start);
    MJInput::MouseDown(MJMouseButton::Left, start);
    // One move of 20 gives the 100 and the first 101; deleting the bar adds the 101 that puts it
    // back and the 102.
    MJInput::MouseMove(MJDrawPoint(start.x + 20, start.y));
    Pump();
    divider.reset();
    // The button goes up with the bar already deleted, and this must add no line.
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(start.x + 20, start.y));
    Pump();
    EXPECT_EQ(m_parent->Take(), (Lines{"100", "101", "101", "102"}));
}

TEST_F(MJDividerControlTest, AnUnknownDirectionOrModeChangesNothing)
{
    // Known values first, so that the checks at the end can tell a refused call from one that
    // changed the setting.
    m_divider->SetDirection(MJDividerControl::DirectionHorizontal);
    m_divider->SetMode(MJDividerControl::ModeRaised);
    {
        MJExpectContractFailure expected("no direction");
        m_divider->SetDirection(2);
    }
    {
        MJExpectContractFailure expected("no mode");
        m_divider->SetMode(-1);
    }
    EXPECT_EQ(m_divider->GetDirection(), MJDividerControl::DirectionHorizontal);
    EXPECT_EQ(m_divider->GetMode(), MJDividerControl::ModeRaised);
}
