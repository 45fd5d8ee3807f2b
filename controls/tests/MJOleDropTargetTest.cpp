/*
 * Runs real drags between two popup windows and checks which drop target calls arrive, with which
 * effect and in which order. The drag loop blocks the test, so input comes from inside it: the
 * source window posts itself a message whose handler runs the script. DropWnd logs the calls and
 * then passes most of them on to the base class, which decides the effect. Where the clock has to
 * move between mouse moves, the target's own hooks run the next queued step.
 */
#include "controls/MJOleDropTarget.h"

#include <gtest/gtest.h>

#include <deque>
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
// The source permits all three effects, so the result depends on the keys and the target alone.
constexpr unsigned All = MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link;

// A window that mixes the drop target in, as the controls do, and accepts
// the data whose text is "take".
class DropWnd : public MJGuiTestWnd, public MJOleDropTarget
{
public:
    DropWnd(std::vector<std::string>* log) : MJGuiTestWnd("drop", log) {}

    unsigned OnDragEnter(MJWnd& window, MJDataObject& data, unsigned keys,
                         MJDrawPoint point) override
    {
        m_log->push_back("enter");
        unsigned effect = MJOleDropTarget::OnDragEnter(window, data, keys, point);
        // The step runs after the base class has dealt with this move, so any clock change in it
        // counts only for the next one.
        RunNextStep();
        return effect;
    }
    // Writes no line of its own; scrolling shows in the log through the VScroll messages the
    // window receives.
    unsigned OnDragScroll(MJWnd& window, unsigned keys, MJDrawPoint point) override
    {
        unsigned effect = MJOleDropTarget::OnDragScroll(window, keys, point);
        RunNextStep();
        return effect;
    }
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keys,
                        MJDrawPoint point) override
    {
        unsigned effect = MJOleDropTarget::OnDragOver(window, data, keys, point);
        m_log->push_back("over " + std::to_string(effect));
        return effect;
    }
    void OnDragLeave(MJWnd& window) override
    {
        m_log->push_back("leave");
        MJOleDropTarget::OnDragLeave(window);
    }
    // Accepts the effect it is offered and returns it, and DoDragDrop reports it to the source.
    // The point is in client coordinates: screen 345,65 over a window whose left edge is at 300
    // gives 45,65.
    unsigned OnDrop(MJWnd&, MJDataObject&, unsigned effect, unsigned, unsigned,
                    MJDrawPoint point) override
    {
        m_log->push_back("drop " + std::to_string(effect) + " at " + std::to_string(point.x) + "," +
                         std::to_string(point.y));
        return effect;
    }

    unsigned m_format = 0;
    // Input for the drag's next move, run once the last move has been
    // tracked, so that the clock moves on between moves.
    std::deque<std::function<void()>> m_steps;

protected:
    void RunNextStep()
    {
        if (m_steps.empty())
            return;
        // Taken off the queue before it runs, so the queue is already right should the step lead
        // back here.
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    // Refuses both data that lacks the format and data whose text is something else.
    bool CanAcceptDrop(MJWnd&, MJDataObject& data, MJDrawPoint) override
    {
        std::string text;
        return data.GetData(m_format, text) && text == "take";
    }
};

class MJOleDropTargetTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_format = MJClipboard::RegisterFormat("ZANTestOleDrop");
        ASSERT_TRUE(
            m_from.Create({ClassName, "", MJWS::Popup | MJWS::Visible, 0, Rect(0, 0, 200, 200)}));
        // Lies 100 pixels to the right of the source window, so a drag can be over either one or
        // leave the target. It has a vertical scroll bar for the scrolling test.
        ASSERT_TRUE(m_to.Create({ClassName, "", MJWS::Popup | MJWS::Visible | MJWS::VScroll, 0,
                                 Rect(300, 0, 500, 200)}));
        m_to.m_format = m_format;
        // The same object is both the window and its drop target.
        ASSERT_TRUE(m_to.OleRegister(&m_to));
        m_from.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::App || !m_script)
                return false;
            // The script is moved out and the member cleared before the call, so another App
            // message cannot run it twice.
            auto script = std::move(m_script);
            m_script = nullptr;
            script();
            return true;
        };
        m_to.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            // The low word of the parameter is the scroll code. The EndScroll that closes a scroll
            // is left out, so the log holds only actual scroll requests.
            if (msg.message == MJMsg::VScroll && (msg.param & 0xFFFF) != MJSB::EndScroll)
                m_log.push_back("scroll " + std::to_string(msg.param & 0xFFFF));
            return false;
        };
    }
    void TearDown() override
    {
        MJInput::Reset();
        MJGuiTest::TearDown();
    }

    // Drags data with the text given from the source window; the script
    // runs inside the drag's loop.
    unsigned Drag(const std::string& text, std::function<void()> script)
    {
        MJDataSource source;
        source.CacheData(m_format, text);
        // The button must be down before the drag starts, since its release is what drops. The
        // lines this press causes are cleared from the log.
        MJInput::MouseDown(MJMouseButton::Left, {50, 50});
        Pump();
        m_log.clear();
        m_script = std::move(script);
        // Stays in the queue until DoDragDrop's loop dispatches it, so the script runs during the
        // drag.
        m_from.PostMessage(MJMsg::App);
        return source.DoDragDrop(All);
    }

    unsigned m_format = 0;
    MJGuiTestWnd m_from{"from", nullptr};
    // The log is a member of the base fixture and so is constructed before this window takes its
    // address.
    DropWnd m_to{&m_log};
    std::function<void()> m_script;
};

TEST_F(MJOleDropTargetTest, TheKeysChooseCopyOrMoveAndARefusalGivesNone)
{
    struct Case
    {
        const char* text;
        bool control;
        unsigned effect;
    };
    const Case cases[] = {
        {"take", false, MJDropEffect::Move},
        {"take", true, MJDropEffect::Copy},
        {"refuse", false, MJDropEffect::None},
        {"refuse", true, MJDropEffect::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.control ? " with Ctrl" : ""));
        bool control = c.control;
        unsigned effect = Drag(c.text,
                               [control]
                               {
                                   // Ctrl goes down once the drag is running; without it the
                                   // target chooses a move.
                                   if (control)
                                       MJInput::KeyDown(MJVK::Control);
                                   MJInput::MouseMove({340, 60});
                                   // Releasing at a new point gives the second "over" and then the
                                   // drop, or a leave if the target refused.
                                   MJInput::MouseUp(MJMouseButton::Left, {345, 65});
                               });
        EXPECT_EQ(effect, c.effect);
        const std::string over = "over " + std::to_string(c.effect);
        if (c.effect != MJDropEffect::None)
            EXPECT_EQ(m_log,
                      (std::vector<std::string>{"enter", over, over,
                                                "drop " + std::to_string(c.effect) + " at 45,65"}));
        else
            EXPECT_EQ(m_log, (std::vector<std::string>{"enter", over, over, "leave"}));
        // A script that pressed Ctrl never releases it, so the state is reset before the next
        // case.
        MJInput::Reset();
        Pump();
    }
}

TEST_F(MJOleDropTargetTest, LeavingOrEscapeEndsTheVisitWithALeave)
{
    unsigned effect = Drag("take",
                           []
                           {
                               // Into the target, back over the source, in again and then Escape:
                               // two visits, each closed by its own leave, and no drop.
                               MJInput::MouseMove({340, 60});
                               MJInput::MouseMove({100, 60});
                               MJInput::MouseMove({350, 60});
                               MJInput::KeyPress(MJVK::Escape);
                           });
    EXPECT_EQ(effect, MJDropEffect::None);
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"enter", "over 2", "leave", "enter", "over 2", "leave"}));
}

TEST_F(MJOleDropTargetTest, RestingNearAnEdgeScrollsALineAtATimeOnTheClock)
{
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 10;
    info.nPos = 0;
    m_to.SetScrollInfo(MJSBBar::Vert, info);
    // The client's bottom band is its last ScrollInset pixels.
    const int bottom = m_to.GetClientRect().Height() - 2;
    using I = MJInput;
    m_to.m_steps = {
        [bottom] {
            I::MouseMove({340, bottom});
        }, // into the band: waits
        [bottom]
        {
            // One millisecond short of the delay, so this move only gives an "over"; the single
            // millisecond in the next step completes the delay and scrolls.
            MJOSClock::AdvanceTestTime(MJOleDropTarget::ScrollDelayMs - 1);
            I::MouseMove({341, bottom}); // still waiting
        },
        [bottom]
        {
            MJOSClock::AdvanceTestTime(1);
            I::MouseMove({342, bottom}); // a line down
        },
        [bottom] {
            I::MouseMove({343, bottom});
        }, // too soon for the next
        [bottom]
        {
            MJOSClock::AdvanceTestTime(MJOleDropTarget::ScrollIntervalMs);
            I::MouseMove({344, bottom}); // the next line
        },
        [] {
            I::MouseMove({344, 5});
        }, // the top band, at the top already: nothing
        [] {
            I::MouseUp(MJMouseButton::Left, {344, 5});
        },
    };
    // The first move lands in the middle of the window, outside the bands; entering then sets off
    // the queued steps.
    unsigned effect = Drag("take", [] { I::MouseMove({340, 100}); });
    EXPECT_EQ(effect, MJDropEffect::Move);
    // A move that scrolls logs "scroll 1", a line down, in place of an "over". So the seven moves
    // give five overs and two scrolls, and the release at the last point adds only the drop.
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter", "over 2", "over 2", "over 2", "scroll 1",
                                               "over 2", "scroll 1", "over 2", "drop 2 at 44,5"}));
}
} // namespace
