/*
 * Checks how a text pane splits its text into lines, maps a point to a line and reports a double
 * click to its parent. The fixture fills a small pane with 22 lines under a parent window that
 * turns the point of each double click back into a line's text. Real mouse input goes through the
 * message queue, so results are read only after Pump().
 */
#include "controls/MJTextPane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls/MJCommonNotify.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
constexpr unsigned PaneId = 11;

// Keeps the line found at each double click, as a script editor does.
class PaneParent : public MJWnd
{
public:
    MJTextPane* m_pane = nullptr;
    std::vector<std::string> m_lines;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Notify && msg.param == PaneId)
        {
            // The cast relies on the id check above: only this pane's notifications are known to
            // carry an MJTextPaneNotify behind msg.data.
            const auto* notify = reinterpret_cast<const MJTextPaneNotify*>(msg.data);
            if (notify->header.code == MJNM::DblClk)
                m_lines.push_back(m_pane->GetLineText(m_pane->FindLine(notify->point)));
            return 0;
        }
        return DefWindowProc(msg);
    }
};
} // namespace

class MJTextPaneTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 300), nullptr));
        m_pane = std::make_unique<MJTextPane>();
        ASSERT_TRUE(m_pane->Create(MJWS::Visible, Rect(0, 0, 200, 80), &m_parent, PaneId));
        m_parent.m_pane = m_pane.get();
        std::string text = "Script contains errors\r\nErrors:";
        // Two heading lines come first, so error n stands at line index n + 1 and the count is 22.
        for (int i = 1; i <= 20; ++i)
            text += "\n(" + std::to_string(i) + ") missing ;";
        m_pane->SetText(text);
    }
    void TearDown() override
    {
        // The pane goes while its parent window is still there, ahead of the base fixture's own
        // teardown.
        m_pane.reset();
        MJGuiTest::TearDown();
    }
    // The middle of a line as it is shown now.
    MJDrawPoint LineCentre(int line) const
    {
        const int h = m_pane->GetLineHeight();
        // The 2 is the pane's top margin. Scrolling moves a line up, so the scroll position is
        // subtracted.
        return {20, 2 + line * h + h / 2 - m_pane->GetVScrollPos()};
    }
    void DoubleClick(MJDrawPoint client)
    {
        const MJDrawPoint screen = m_pane->ClientToScreen(client);
        // Both clicks are queued at one point before the messages are pumped, so they count as a
        // double click.
        MJInput::Click(MJMouseButton::Left, screen);
        MJInput::Click(MJMouseButton::Left, screen);
        Pump();
    }

    PaneParent m_parent;
    std::unique_ptr<MJTextPane> m_pane;
};

TEST_F(MJTextPaneTest, LinesAndFindLine)
{
    EXPECT_EQ(m_pane->GetLineCount(), 22);
    EXPECT_EQ(m_pane->GetLineText(0), "Script contains errors"); // "\r" dropped
    EXPECT_EQ(m_pane->GetLineText(22), "");
    EXPECT_EQ(m_pane->FindLine(LineCentre(0)), 0);
    EXPECT_EQ(m_pane->FindLine(LineCentre(3)), 3);
    EXPECT_EQ(m_pane->FindLine({20, 0}), -1); // the margin
    EXPECT_EQ(m_pane->FindLine({20, 2 + 22 * m_pane->GetLineHeight()}), -1);
    m_pane->SetText("");
    EXPECT_EQ(m_pane->GetLineCount(), 1);
    EXPECT_EQ(m_pane->FindLine(LineCentre(1)), -1);
}

// The double click carries its point; after scrolling the same point is a later line.
TEST_F(MJTextPaneTest, DoubleClickCarriesThePoint)
{
    DoubleClick(LineCentre(2));
    m_pane->Scroll(0, 5 * m_pane->GetLineHeight(), true);
    EXPECT_EQ(m_pane->GetVScrollPos(), 5 * m_pane->GetLineHeight());
    DoubleClick({20, 2 + m_pane->GetLineHeight() / 2});
    EXPECT_EQ(m_parent.m_lines, (std::vector<std::string>{"(1) missing ;", "(4) missing ;"}));
}
