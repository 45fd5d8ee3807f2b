// The smooth resizer: a window lays out its children through it, and every
// child moves when the resizer goes, none before.

#include "controls/MJSmoothResizer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJTypedWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Three panes side by side, laid out through a resizer.
class PaneWnd : public MJTypedWnd, public MJSmoothResizeWnd
{
public:
    void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) override
    {
        // Whole pixels only: a client 300 wide gives panes of 100, and one 301 wide would leave
        // its last column uncovered.
        const int third = client.Width() / 3;
        for (int i = 0; i < static_cast<int>(m_panes.size()); ++i)
            resizer.MoveWindow(*m_panes[i],
                               MJDrawRect(client.left + i * third, client.top,
                                          client.left + (i + 1) * third, client.bottom));
        // Queued only: nothing has moved yet.
        for (auto& pane : m_panes)
            m_movedBeforeEnd = m_movedBeforeEnd || pane->GetPlacement() != MJDrawRect(0, 0, 5, 5);
    }
    void SmoothUpdate() override
    {
        // Runs once, after every move.
        ++m_updates;
        for (auto& pane : m_panes)
            m_seenByUpdate.push_back(pane->GetPlacement());
    }

    std::vector<std::unique_ptr<MJGuiTestWnd>> m_panes;
    // Stays true once a pane is found away from 0,0 - 5,5, the rectangle SetUp creates it with;
    // the two have to match.
    bool m_movedBeforeEnd = false;
    int m_updates = 0;
    // Holds the placements at the moment of SmoothUpdate, so a call made before the last move
    // would show as a wrong rectangle.
    std::vector<MJDrawRect> m_seenByUpdate;
};
} // namespace

class MJSmoothResizerTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_window.CreateEx(0, ClassName, "Panes", MJWS::Popup | MJWS::Visible,
                                      Rect(0, 0, 300, 100), nullptr));
        for (int i = 0; i < 3; ++i)
        {
            auto pane = std::make_unique<MJGuiTestWnd>("pane" + std::to_string(i), &m_log);
            // Only these two messages reach the log, which keeps the expected lists free of other
            // window traffic.
            pane->Record({MJMsg::Move, MJMsg::Size});
            ASSERT_TRUE(pane->CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                                       Rect(0, 0, 5, 5), &m_window, 10 + i));
            m_window.m_panes.push_back(std::move(pane));
        }
        // Creating the panes may already have logged moves and sizes; the tests count only those
        // from the layout.
        m_log.clear();
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        MJGuiTest::TearDown();
    }

    PaneWnd m_window;
};

TEST_F(MJSmoothResizerTest, EveryChildMovesWhenTheResizerGoesAndNoneBefore)
{
    {
        // The inner block matters: the queued moves are carried out by the resizer's destructor,
        // which then calls SmoothUpdate on the window given here.
        MJSmoothResizer resizer(10, &m_window);
        m_window.SmoothResize(Rect(0, 0, 300, 100), resizer);
        EXPECT_EQ(resizer.GetQueuedCount(), 3u);
        // No pane has been sent a message yet, so queueing alone does not touch the windows.
        EXPECT_TRUE(m_log.empty());
    }
    EXPECT_FALSE(m_window.m_movedBeforeEnd);
    const std::vector<MJDrawRect> placed = {Rect(0, 0, 100, 100), Rect(100, 0, 200, 100),
                                            Rect(200, 0, 300, 100)};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_window.m_panes[i]->GetPlacement(), placed[i]);
    EXPECT_EQ(m_window.m_updates, 1);
    EXPECT_EQ(m_window.m_seenByUpdate, placed);
    // The first pane keeps its top-left: it is only sized.
    EXPECT_EQ(m_log, (std::vector<std::string>{"pane0:Size", "pane1:Move", "pane1:Size",
                                               "pane2:Move", "pane2:Size"}));
}

TEST_F(MJSmoothResizerTest, ALaterMoveWinsAndAWindowThatWentIsLeftOut)
{
    MJGuiTestWnd& first = *m_window.m_panes[0];
    MJGuiTestWnd& second = *m_window.m_panes[1];
    MJGuiTestWnd& third = *m_window.m_panes[2];
    // The first pane's move ends the third, which is queued after it.
    first.m_handler = [&](MJMessage& msg, std::intptr_t&)
    {
        // The size message arrives while the resizer is working through its queue, so the third
        // pane is destroyed after it was queued and before its turn. The resizer has to check each
        // window when it comes to it, not only when it is queued.
        if (msg.message == MJMsg::Size)
            third.DestroyWindow();
        return false;
    };
    {
        // Three windows are queued although 2 is passed, so the number does not limit the queue.
        MJSmoothResizer resizer(2);
        resizer.MoveWindow(first, Rect(0, 0, 50, 50));
        resizer.MoveWindow(second, Rect(10, 10, 20, 20));
        resizer.MoveWindow(third, Rect(60, 0, 90, 50));
        // Replaces the rectangle queued for this pane instead of adding an entry: four calls leave
        // three queued, and 10,10 - 20,20 is never applied.
        resizer.MoveWindow(second, Rect(50, 0, 80, 50));
        EXPECT_EQ(resizer.GetQueuedCount(), 3u);
    }
    // The first pane still gets its full placement although its handler destroyed another window
    // in the middle of the move.
    EXPECT_EQ(first.GetPlacement(), Rect(0, 0, 50, 50));
    EXPECT_EQ(second.GetPlacement(), Rect(50, 0, 80, 50));
    EXPECT_FALSE(third.IsWindow());
    // One move for the pane queued twice.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "pane1:Size"), 1);
}
