/*
 * Tests the docking status bar inside a real frame: its messages, panels, sizes, owner and
 * copying. The fixture docks a bar at the bottom and counts its paint messages through a hook, so
 * tests can tell a change that repaints from one that does not. Paints dispatches the waiting
 * messages and resets the count, while reading m_paints directly shows only what was painted
 * without that dispatch. CountingOwner takes the place of a real owner and is asked for its
 * message by the idle message sent to the frame's descendants.
 */
#include "ui/MJUIDockingStatusBar.h"

#include <gmock/gmock.h>

#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "ui/tests/MJUIDockingTestSupport.h"

namespace
{
class MJUIDockingStatusBarTest : public MJUIDockingTest
{
protected:
    void SetUp() override
    {
        MJUIDockingTest::SetUp();
        EnableAllSides();
        m_bar = Own(new MJUIDockingStatusBar());
        Frame().AddDockingWindow(m_bar, MJUIFrameWnd::SideBottom);
        // The hook only counts and answers false, so that counting a message does not pass for
        // handling it.
        m_bar->SetMessageHook(this,
                              [this](MJMessage& msg, std::intptr_t&)
                              {
                                  if (msg.message == MJMsg::Paint)
                                      ++m_paints;
                                  return false;
                              });
        // The paints caused by docking are dispatched and forgotten here; otherwise the first
        // count of a test would include them.
        Pump();
        m_paints = 0;
    }

    // Dispatches what waits and answers how often the bar painted.
    int Paints()
    {
        Pump();
        const int paints = m_paints;
        m_paints = 0;
        return paints;
    }

    // Measures in the default GUI font, which is the width expected of a panel inserted with width
    // -1.
    static int TextWidth(const char* text) { return MJFont::DefaultGui().GetTextExtent(text).cx; }

    // Owned by the manager since Own, so the fixture never deletes it.
    MJUIDockingStatusBar* m_bar = nullptr;
    int m_paints = 0;
};

// Leaves two traces of each request, a higher count and the text "Owner" in the bar, so a test can
// check that it was asked and that its answer arrived.
class CountingOwner : public MJUIStatusBarOwner
{
public:
    void UpdateStatusBar() override
    {
        ++m_updates;
        // Needs an attached bar, since the pointer is used directly.
        GetStatusBar()->SetStatusMessage("Owner");
    }
    int m_updates = 0;
};

TEST_F(MJUIDockingStatusBarTest, MessagesStartWithReadyAndTheDefaultComesBackOnRequest)
{
    EXPECT_EQ(m_bar->GetCurrentStatusMessage(), MJString("Ready"));
    m_bar->SetStatusMessage("Saving");
    // A new default does not replace the message on show; it waits for ShowDefaultMessage.
    m_bar->SetDefaultMessage("Idle");
    EXPECT_EQ(m_bar->GetCurrentStatusMessage(), MJString("Saving"));
    m_bar->ShowDefaultMessage();
    EXPECT_EQ(m_bar->GetCurrentStatusMessage(), MJString("Idle"));
    // Message levels are not kept.
    EXPECT_EQ(m_bar->OpenMessageLevel(), 0);
    m_bar->SetStatusMessage("Level", 1);
    m_bar->CloseMessageLevel(1);
    EXPECT_EQ(m_bar->GetCurrentStatusMessage(), MJString("Idle"));
}

TEST_F(MJUIDockingStatusBarTest, RepaintsOnlyWhenTheMessageChanges)
{
    m_bar->SetStatusMessage("Drawing");
    EXPECT_EQ(Paints(), 1);
    m_bar->SetStatusMessage("Drawing");
    EXPECT_EQ(Paints(), 0);
    m_bar->SetDefaultMessage("Idle");
    EXPECT_EQ(Paints(), 0);
    m_bar->ShowDefaultMessage();
    EXPECT_EQ(Paints(), 1);
    // Panels repaint at once when they change, and not when they stay.
    m_bar->InsertPanel(0, 40, "A", MJRGB(1, 2, 3));
    // Read without Pump, so this paint must have happened inside InsertPanel itself.
    EXPECT_EQ(m_paints, 1);
    m_bar->SetPanelText(0, "A");
    m_bar->SetPanelWidth(0, 40);
    m_bar->SetPanelColour(0, MJRGB(1, 2, 3));
    // Still the one paint of the insertion: setting the same text, width and colour again added
    // none.
    EXPECT_EQ(Paints(), 1);
    m_bar->SetPanelText(0, "B");
    EXPECT_EQ(Paints(), 1);
}

// Panel 0 lies at the right end; each later panel to the left of the one
// before. A panel's width is fixed when it is inserted.
TEST_F(MJUIDockingStatusBarTest, PanelsRunFromTheRightAndKeepTheirWidth)
{
    m_bar->InsertPanel(0, 40, "First", MJRGB(255, 0, 0));
    m_bar->InsertPanel(1, 30, "Second", MJRGB(0, 255, 0));
    // Inserting at 0 moves "First" to 1 and "Second" to 2, and the width -1 asks the bar to
    // measure the text.
    m_bar->InsertPanel(0, -1, "Measured", MJRGB(0, 0, 255));
    ASSERT_EQ(m_bar->GetTotalPanels(), 3);
    EXPECT_EQ(m_bar->GetPanelText(0), MJString("Measured"));
    EXPECT_EQ(m_bar->GetPanelText(1), MJString("First"));
    EXPECT_EQ(m_bar->GetPanelText(2), MJString("Second"));
    EXPECT_EQ(m_bar->GetPanelColour(2), MJRGB(0, 255, 0));
    const int measured = TextWidth("Measured");
    EXPECT_EQ(m_bar->GetPanelWidth(0), measured);
    m_bar->SetPanelText(0, "Measured, and much longer now");
    EXPECT_EQ(m_bar->GetPanelWidth(0), measured);

    // Each panel's sunken edge starts one pixel inside its place: the
    // shadow colour on its top row from its left corner (texts are not
    // clipped to their panels, so the rows they cover are not looked at).
    const MJBitmap picture = MJWindowManager::CaptureWindow(*m_bar);
    const MJColour shadow = MJGetSysColour(MJSysColour::Shadow3D);
    const int w = picture.GetWidth();
    int right = w;
    // Walks panels 0, 1 and 2 from the right. The left end of one panel, its width plus PanelExtra
    // further in, is the right end of the next.
    for (int width : {measured, 40, 30})
    {
        const int left = right - width - MJUIDockingStatusBar::PanelExtra;
        EXPECT_EQ(picture.GetPixel(left + 1, 1), shadow) << width;
        EXPECT_NE(picture.GetPixel(left, 1), shadow) << width;
        right = left;
    }

    m_bar->RemovePanel(1);
    EXPECT_EQ(m_bar->GetPanelText(1), MJString("Second"));
    EXPECT_EQ(m_bar->GetTotalPanels(), 2);
}

TEST_F(MJUIDockingStatusBarTest, SizesFollowTheSideAndFloatingIsFixed)
{
    const int w = Frame().GetClientRect().Width();
    EXPECT_EQ(m_bar->GetPlacement(), MJDrawRect(0, 0, w, 20));
    // The given length runs along the bar and the other dimension stays 20, so only the flag
    // decides which of the two is the width.
    EXPECT_EQ(m_bar->CalculateDockedSize(true, 321), MJDrawSize(321, 20));
    EXPECT_EQ(m_bar->CalculateDockedSize(false, 321), MJDrawSize(20, 321));
    EXPECT_EQ(m_bar->CalculateFloatingSize(MJDrawSize(10, 10)), MJDrawSize(300, 20));
    EXPECT_EQ(m_bar->GetStyle().horizontal.flags, 0u);
    EXPECT_EQ(m_bar->GetStyle().vertical.flags, 0u);
}

// Each idle pass asks the bar's owner for its message; the bar's end
// detaches the owner.
TEST_F(MJUIDockingStatusBarTest, TheIdlePassAsksTheOwnerAndTheBarDetachesItWhenItGoes)
{
    // The manager must know the bar first, because AttachToStatusBar is not told which bar to use.
    Manager().SetStatusBar(m_bar);
    CountingOwner owner;
    owner.AttachToStatusBar();
    ASSERT_EQ(m_bar->GetOwner(), &owner);
    Frame().SendMessageToDescendants(MJMsg::IdleUpdateCmdUI, 0, 0, true, true);
    EXPECT_EQ(owner.m_updates, 1);
    EXPECT_EQ(m_bar->GetCurrentStatusMessage(), MJString("Owner"));

    // A new owner detaches the old one.
    CountingOwner second;
    m_bar->AttachOwner(&second);
    EXPECT_EQ(owner.GetStatusBar(), nullptr);
    Frame().SendMessageToDescendants(MJMsg::IdleUpdateCmdUI, 0, 0, true, true);
    EXPECT_EQ(owner.m_updates, 1);
    EXPECT_EQ(second.m_updates, 1);

    // The manager lets go of the bar before the bar is removed, and the second owner outlives it
    // to show that its pointer was cleared.
    Manager().SetStatusBar(nullptr);
    Manager().RemoveDockingWindow(m_bar);
    EXPECT_EQ(second.GetStatusBar(), nullptr);
}

TEST_F(MJUIDockingStatusBarTest, ACopyKeepsTheDefaultMessageOnly)
{
    m_bar->SetDefaultMessage("Idle");
    m_bar->SetStatusMessage("Busy");
    m_bar->InsertPanel(0, 10, "P", 0);
    CountingOwner owner;
    m_bar->AttachOwner(&owner);
    MJAutoPtr2<MJUIElement> copy;
    m_bar->CreateCopy(copy);
    auto* bar = dynamic_cast<MJUIDockingStatusBar*>(copy.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDefaultMessage(), MJString("Idle"));
    // The copy has the default text but does not show it, as nothing has called ShowDefaultMessage
    // on it.
    EXPECT_EQ(bar->GetCurrentStatusMessage(), MJString());
    EXPECT_EQ(bar->GetTotalPanels(), 0);
    EXPECT_EQ(bar->GetOwner(), nullptr);
    EXPECT_FALSE(bar->IsWindow());
}
} // namespace
