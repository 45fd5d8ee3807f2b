/*
 * Simulates drags from a source window to registered drop targets and checks which target hears
 * which call, with which keys, point and effect. The drag blocks in its own message loop, so input
 * is fed from inside: a script is stored, an App message is posted, and the source window's
 * handler runs the script when the loop dispatches it. Targets write their calls into the log
 * shared with the fixture, and tests compare that log and the effect returned. Buttons and keys
 * stay down between steps until released or reset.
 */
#include "platform/gui/MJDropTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Copy is 1, Move 2 and Link 4 in the logged lines, so this appears there as allowed=7.
constexpr unsigned All = MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link;

std::string PointText(MJDrawPoint p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Writes each call into the shared log as "<name> <call> keys=<k> <x,y>";
// by default it copies with Ctrl held and moves otherwise.
class RecordingTarget : public MJDropTarget
{
public:
    // The log is borrowed and has to outlive the target.
    RecordingTarget(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log)
    {
    }
    unsigned OnDragEnter(MJWnd& window, MJDataObject& data, unsigned keys,
                         MJDrawPoint point) override
    {
        // Logged before the hook runs, so the enter line is there even if the hook breaks off the
        // drag.
        Write("enter", keys, point, data);
        if (m_onEnter)
            m_onEnter();
        return Answer(keys);
    }
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keys,
                        MJDrawPoint point) override
    {
        Write("over", keys, point, data);
        return Answer(keys);
    }
    void OnDragLeave(MJWnd&) override { m_log->push_back(m_name + " leave"); }
    unsigned OnDrop(MJWnd&, MJDataObject& data, unsigned effect, unsigned allowed, unsigned keys,
                    MJDrawPoint point) override
    {
        Write("drop effect=" + std::to_string(effect) + " allowed=" + std::to_string(allowed), keys,
              point, data);
        // The capture must be released before the target is called, not after it returns.
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr) << "a drop may track a menu";
        // By default confirms the effect it was given; m_dropAnswer lets a test claim a different
        // one.
        return m_dropAnswer ? m_dropAnswer : effect;
    }

    // Ignores what the source allows, so it can ask for a refused effect. For example, keys=9 has
    // the Control bit and gives Copy, keys=1 does not and gives Move.
    unsigned Answer(unsigned keys) const
    {
        if (m_answer)
            return m_answer;
        return (keys & MJDropKeys::Control) ? MJDropEffect::Copy : MJDropEffect::Move;
    }
    void Write(const std::string& what, unsigned keys, MJDrawPoint point, MJDataObject& data)
    {
        // Stays empty if the format cannot be read, and then the word is missing from the line. A
        // log line ending in "items" thus proves the data was readable in that call.
        std::string text;
        // The data is readable during every call.
        data.GetData(m_format, text);
        m_log->push_back(m_name + " " + what + " keys=" + std::to_string(keys) + " " +
                         PointText(point) + (text.empty() ? "" : " " + text));
    }

    std::string m_name;
    std::vector<std::string>* m_log;
    unsigned m_answer = 0;     // 0: by the keys
    unsigned m_dropAnswer = 0; // 0: the effect given
    // Has to be set once the format is registered; the fixture does so for its own targets.
    unsigned m_format = 0;
    std::function<void()> m_onEnter;
};

// Holds two top-level windows without overlap, so a screen position alone decides which window a
// drag is over.
class MJDropTargetTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_format = MJClipboard::RegisterFormat("ZANTestDrag");
        m_source.CacheData(m_format, "items");
        // Side by side: the source window, then the target window with a
        // child that has its own target and one that has none.
        Make(m_from, Rect(0, 0, 200, 200));
        Make(m_to, Rect(300, 0, 500, 200));
        // Child rectangles are relative to m_to, whose corner is at 300,0: the child at 100,100
        // therefore begins at 400,100 on the screen.
        MJCreateParams child{
            ClassName, "", MJWS::Child | MJWS::Visible, 0, Rect(100, 100, 150, 150), &m_to};
        ASSERT_TRUE(m_inner.Create(child));
        // The same parameters serve again with another rectangle; this child gets no target.
        child.rect = Rect(0, 150, 50, 200);
        ASSERT_TRUE(m_plain.Create(child));
        ASSERT_TRUE(m_toTarget.Register(&m_to));
        ASSERT_TRUE(m_innerTarget.Register(&m_inner));
        m_toTarget.m_format = m_innerTarget.m_format = m_format;
        m_from.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::App || !m_script)
                return false;
            // Taken out and cleared before it runs, so a further App message finds no script. A
            // moved-from function need not be empty, hence the explicit null.
            auto script = std::move(m_script);
            m_script = nullptr;
            script();
            return true;
        };
    }
    void TearDown() override
    {
        // Some tests end with a button still held; without this the next test would begin with it
        // down.
        MJInput::Reset();
        MJGuiTest::TearDown();
    }

    // Returns nothing because ASSERT_TRUE needs a void function; a failure leaves this helper, not
    // its caller.
    static void Make(MJWnd& w, const MJDrawRect& rect)
    {
        ASSERT_TRUE(w.Create({ClassName, "", MJWS::Popup | MJWS::Visible, 0, rect}));
    }

    // Presses the left button in the source window and drags: the script runs
    // inside the drag's loop and feeds it input.
    unsigned Drag(std::function<void()> script, unsigned allowed = All,
                  MJMouseButton button = MJMouseButton::Left)
    {
        // The press is pumped through first, so the button is really held when the drag begins,
        // and its messages are cleared from the log.
        MJInput::MouseDown(button, {50, 50});
        Pump();
        m_log.clear();
        m_script = std::move(script);
        // Posted before the drag starts, it waits in the queue until the drag's own loop takes it.
        m_from.PostMessage(MJMsg::App);
        unsigned effect = m_source.DoDragDrop(allowed);
        EXPECT_FALSE(MJDropTarget::IsDragging());
        EXPECT_EQ(MJWindowManager::GetCapture(), m_expectedCapture) << "the drag's own is released";
        // Counts m_from and m_to, so this helper does not suit a test that has a third top-level
        // window open.
        EXPECT_EQ(MJWindowManager::GetTopLevelWindows().size(), 2u) << "no window left behind";
        return effect;
    }

    MJDataSource m_source;
    unsigned m_format = 0;
    MJGuiTestWnd m_from{"from", nullptr};
    MJGuiTestWnd m_to{"to", nullptr};
    MJGuiTestWnd m_inner{"inner", nullptr};
    MJGuiTestWnd m_plain{"plain", nullptr};
    // Declared after the windows, so the targets are destroyed first, while the windows they serve
    // still exist.
    RecordingTarget m_toTarget{"to", &m_log};
    RecordingTarget m_innerTarget{"inner", &m_log};
    std::function<void()> m_script;
    // Null unless a test lets another window take the capture, which the drag must then leave
    // alone.
    MJWnd* m_expectedCapture = nullptr;
};

TEST_F(MJDropTargetTest, DragToAnotherWindowAndDropWithCtrl)
{
    unsigned effect = Drag(
        []
        {
            MJInput::MouseMove({340, 20});
            MJInput::MouseMove({345, 25});
            // Pressing a key without moving the mouse must also reach the target, as the effect
            // may change with it.
            MJInput::KeyDown(MJVK::Control);
            MJInput::MouseUp(MJMouseButton::Left, {345, 25});
        });
    EXPECT_EQ(effect, MJDropEffect::Copy);
    // Points are relative to the target window, so 340,20 on the screen is 40,20. In keys the left
    // button is 1 and Control 8: 9 while both are held, 8 at the drop, when the button is already
    // up.
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "to enter keys=1 40,20 items",
                         "to over keys=1 45,25 items",
                         "to over keys=9 45,25 items",
                         "to drop effect=1 allowed=7 keys=8 45,25 items",
                     }));
    // Otherwise the next drag would still copy.
    MJInput::KeyUp(MJVK::Control);

    // Without Ctrl the same target moves; the release point is where it lands.
    effect = Drag([] { MJInput::MouseUp(MJMouseButton::Left, {350, 30}); });
    EXPECT_EQ(effect, MJDropEffect::Move);
    // With no move before the release, the target is still entered first, with the button counted
    // as held, and dropped on after that.
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "to enter keys=1 50,30 items",
                         "to drop effect=2 allowed=7 keys=0 50,30 items",
                     }));
}

TEST_F(MJDropTargetTest, TargetsFollowTheWindowTree)
{
    Drag(
        []
        {
            MJInput::MouseMove({410, 110}); // the child with its own target
            MJInput::MouseMove({310, 160}); // a child without one: its parent's
            MJInput::MouseMove({100, 100}); // the source window has none
            MJInput::MouseUp(MJMouseButton::Left, {100, 100});
        });
    // The point belongs to the window that has the target: over the plain child it is 10,160 in
    // the parent, not 10,10 in the child. Releasing over the source window gives no drop.
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "inner enter keys=1 10,10 items",
                         "inner leave",
                         "to enter keys=1 10,160 items",
                         "to leave",
                     }));

    // A shaped window over the target: its hole shows the target beneath.
    MJGuiTestWnd shaped("shaped", nullptr);
    Make(shaped, Rect(300, 0, 400, 100));
    RecordingTarget shapedTarget("shaped", &m_log);
    shapedTarget.m_format = m_format;
    ASSERT_TRUE(shapedTarget.Register(&shaped));
    // Only the left 50 pixels remain. At 320,20 the shaped window is hit; 380,20 is inside its
    // rectangle but outside the region, so m_to hears it at 80,20.
    shaped.SetWindowRegion(MJRegion(MJDrawRect(0, 0, 50, 100)));
    m_log.clear();
    // The drag is set up by hand because the shaped window is a third top-level window, which
    // Drag's check would count.
    MJInput::MouseDown(MJMouseButton::Left, {50, 50});
    Pump();
    m_script = []
    {
        MJInput::MouseMove({320, 20});
        MJInput::MouseMove({380, 20});
        MJInput::KeyPress(MJVK::Escape);
    };
    m_from.PostMessage(MJMsg::App);
    EXPECT_EQ(m_source.DoDragDrop(All), MJDropEffect::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "shaped enter keys=1 20,20 items",
                         "shaped leave",
                         "to enter keys=1 80,20 items",
                         "to leave",
                     }));
}

TEST_F(MJDropTargetTest, EscapeTheOtherButtonOrALostCaptureCancels)
{
    unsigned effect = Drag(
        []
        {
            MJInput::MouseMove({340, 20});
            MJInput::KeyPress(MJVK::Escape);
            // The release comes after Escape and must not turn into a drop; the log ends with the
            // leave.
            MJInput::MouseUp(MJMouseButton::Left, {340, 20});
        });
    EXPECT_EQ(effect, MJDropEffect::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{"to enter keys=1 40,20 items", "to leave"}));
    // Clears away messages left over from the cancelled drag before the next one begins.
    Pump();

    // A drag with the right button: the left one cancels it.
    effect = Drag(
        []
        {
            MJInput::MouseMove({340, 20});
            MJInput::MouseDown(MJMouseButton::Left, {340, 20});
        },
        All, MJMouseButton::Right);
    EXPECT_EQ(effect, MJDropEffect::None);
    // The right button shows as keys=2; the left press ends the drag with a leave and no drop.
    EXPECT_EQ(m_log, (std::vector<std::string>{"to enter keys=2 40,20 items", "to leave"}));
    // Both buttons are still down here, and the next drag needs to start from a clean press.
    MJInput::Reset();

    // Another window takes the capture away.
    m_toTarget.m_onEnter = [this] { m_to.SetCapture(); };
    // The capture is taken during the enter call. The drag has to end without releasing a capture
    // that is no longer its own.
    m_expectedCapture = &m_to;
    effect = Drag([] { MJInput::MouseMove({340, 20}); });
    m_toTarget.m_onEnter = nullptr;
    EXPECT_EQ(effect, MJDropEffect::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{"to enter keys=1 40,20 items", "to leave"}));
}

TEST_F(MJDropTargetTest, EffectsOutsideTheAllowedOnesAreRefused)
{
    // Only copying is allowed; a target that would move has no effect, so
    // releasing over it leaves rather than drops.
    unsigned effect = Drag(
        [] {
            MJInput::MouseUp(MJMouseButton::Left, {340, 20});
        },
        MJDropEffect::Copy);
    // The target answers Move, 2, and the source allows Copy, 1; they share no bit, so nothing is
    // left to drop with.
    EXPECT_EQ(effect, MJDropEffect::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{"to enter keys=1 40,20 items", "to leave"}));

    // A drop that claims a move the source did not allow is not a move.
    m_toTarget.m_answer = MJDropEffect::Copy;
    // The hover answer is allowed, so the drop does take place; its claimed Move, 2, is then
    // checked against Copy and Link, 5, and comes out as None.
    m_toTarget.m_dropAnswer = MJDropEffect::Move;
    effect = Drag(
        [] {
            MJInput::MouseUp(MJMouseButton::Left, {340, 20});
        },
        MJDropEffect::Copy | MJDropEffect::Link);
    EXPECT_EQ(effect, MJDropEffect::None);
}

TEST_F(MJDropTargetTest, NoDragWithoutAHeldButton)
{
    // The click is over before the drag is asked for. With no button held there would be no
    // release to wait for, so the call must return at once.
    MJInput::Click(MJMouseButton::Left, {50, 50});
    Pump();
    EXPECT_EQ(m_source.DoDragDrop(All), MJDropEffect::None);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MJDropTargetTest, ASourceTheClipboardHoldsIsNotDragged)
{
    // Not deleted here, as the clipboard holds it from SetClipboard on; emptying the clipboard at
    // the end lets it go.
    auto* held = new MJDataSource;
    held->CacheData(m_format, "items");
    held->SetClipboard();
    MJInput::MouseDown(MJMouseButton::Left, {50, 50});
    Pump();
    m_log.clear();
    // What a drag would do, were it started: a drop on the target.
    m_script = [] { MJInput::MouseUp(MJMouseButton::Left, {345, 25}); };
    m_from.PostMessage(MJMsg::App);
    EXPECT_EQ(held->DoDragDrop(All), MJDropEffect::None);
    EXPECT_FALSE(MJDropTarget::IsDragging());
    // The script was never run by a drag, so it runs now, and its release over the target must go
    // unheard.
    Pump();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), held);
    MJClipboard::Open(nullptr);
    MJClipboard::Empty();
    MJClipboard::Close();
}

TEST_F(MJDropTargetTest, QuitEndsTheDragAndIsPassedOn)
{
    unsigned effect = Drag(
        []
        {
            MJInput::MouseMove({340, 20});
            MJMessageQueue::PostQuitMessage(3);
        });
    EXPECT_EQ(effect, MJDropEffect::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{"to enter keys=1 40,20 items", "to leave"}));
    MJMessage msg;
    // GetMessage returns false for a quit, and the exit code 3 must have survived the drag.
    EXPECT_FALSE(MJMessageQueue::GetMessage(msg));
    EXPECT_EQ(msg.param, 3u);
}

TEST_F(MJDropTargetTest, TimersRunDuringTheDrag)
{
    // A target that opens what it hovers over after a while: its timer fires
    // while the mouse rests, and the drop comes after.
    ASSERT_NE(MJMessageQueue::SetTimer(&m_to, 2, 400), 0u);
    // The handler itself releases the button, so the drag can end only if timers are dispatched
    // inside its loop.
    m_to.m_handler = [this](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message != MJMsg::Timer)
            return false;
        m_log.push_back("to timer " + std::to_string(msg.param));
        // The timer repeats unless stopped, and a second firing would add a line to the log.
        MJMessageQueue::KillTimer(&m_to, 2);
        MJInput::MouseUp(MJMouseButton::Left, {340, 20});
        return true;
    };
    unsigned effect = Drag(
        []
        {
            MJInput::MouseMove({340, 20});
            // Moves the test clock past the 400 of the timer, so it falls due without real
            // waiting.
            MJOSClock::AdvanceTestTime(500);
        });
    EXPECT_EQ(effect, MJDropEffect::Move);
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "to enter keys=1 40,20 items",
                         "to timer 2",
                         "to drop effect=2 allowed=7 keys=0 40,20 items",
                     }));
}

TEST_F(MJDropTargetTest, RegistrationEndsWithTheWindow)
{
    RecordingTarget other("other", &m_log);
    // A window has one target at most and a target serves one window at a time; a refused
    // registration must leave the existing pair as it was.
    EXPECT_FALSE(other.Register(&m_to)) << "the window has a target";
    EXPECT_FALSE(m_toTarget.Register(&m_from)) << "the target serves a window";
    EXPECT_FALSE(other.Register(nullptr));
    EXPECT_EQ(MJDropTarget::FromWindow(&m_to), &m_toTarget);
    EXPECT_EQ(m_toTarget.GetWindow(), &m_to);

    m_inner.DestroyWindow();
    // The target outlives its window here, so it must forget it and not keep a pointer to a window
    // that has gone.
    EXPECT_EQ(m_innerTarget.GetWindow(), nullptr);
    EXPECT_TRUE(m_innerTarget.Register(&m_from)) << "free again once its window has gone";
    m_innerTarget.Revoke();
    EXPECT_EQ(MJDropTarget::FromWindow(&m_from), nullptr);
    {
        // Goes out of scope while still registered, with no Revoke, so the window would be left
        // with a dangling target if the destructor did not remove it.
        RecordingTarget shortLived("short", &m_log);
        ASSERT_TRUE(shortLived.Register(&m_from));
    }
    EXPECT_EQ(MJDropTarget::FromWindow(&m_from), nullptr) << "revoked by its destructor";
}
} // namespace
