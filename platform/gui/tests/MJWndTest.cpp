/*
 * Checks how windows are created, destroyed, placed, stacked, activated and given the focus, and
 * how their messages travel. Test windows append "name:Message" to the shared log m_log for the
 * kinds passed to Record, and a test compares the whole log with the expected sequence, so order
 * and absence both count. Record therefore comes before the action under test, and the log is
 * cleared once set-up has filled it. A window's m_handler can keep a message by returning true,
 * though it is still logged, and m_last holds the latest message of a kind, recorded or not.
 * Simulated keys and clicks take effect when Pump runs.
 */
#include "platform/gui/MJWnd.h"

#include <algorithm>

#include "platform/draw/MJFont.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJLayeredWindow.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Log = std::vector<std::string>;

// Adds nothing to the base fixture, which supplies the log and the pump; it gives these tests a
// suite name of their own.
class MJWndTest : public MJGuiTest
{
};

TEST_F(MJWndTest, CreationSendsItsMessagesInOrderAndRefusesWhatCannotBeMade)
{
    MJGuiTestWnd w("w", &m_log);
    // Set before CreateEx because these messages are sent during that call; recording afterwards
    // would miss them all.
    w.Record({MJMsg::NcCreate, MJMsg::Create, MJMsg::Size, MJMsg::Move, MJMsg::ShowWindow});
    ASSERT_TRUE(w.CreateEx(0, ClassName, "Title", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(10, 20, 210, 170), nullptr));
    EXPECT_EQ(m_log, (Log{"w:NcCreate", "w:Create", "w:Size", "w:Move", "w:ShowWindow"}));
    EXPECT_EQ(w.GetWindowText(), "Title");
    EXPECT_EQ(MJWnd::FromHandle(w.GetHandle()), &w);
    // A visible top-level window becomes the active one as part of its creation, with no further
    // call.
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &w);

    MJGuiTestWnd unknown("u", nullptr);
    {
        // The inner block limits the expected contract failure to this one call. The call must
        // also return false, so a caller gets an answer besides the report.
        MJExpectContractFailure misuse("\"NoSuchClass\" is registered");
        EXPECT_FALSE(unknown.CreateEx(0, "NoSuchClass", "", 0, Rect(0, 0, 10, 10), nullptr));
    }
    // A Child style without a parent is refused by the return value alone; no contract failure is
    // expected here, unlike for the unknown class.
    MJGuiTestWnd orphan("o", nullptr);
    EXPECT_FALSE(orphan.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), nullptr));

    // A window that answers -1 to Create is destroyed again.
    MJGuiTestWnd refused("r", &m_log);
    // Returning true makes the -1 in result the answer to Create. For other messages the handler
    // returns false, which leaves them to the usual handling.
    refused.m_handler = [](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message != MJMsg::Create)
            return false;
        result = -1;
        return true;
    };
    m_log.clear();
    // The refused window must go through the normal teardown messages, so code that frees things
    // in Destroy or NcDestroy also runs after a failed creation.
    refused.Record({MJMsg::Destroy, MJMsg::NcDestroy});
    EXPECT_FALSE(refused.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), &w));
    EXPECT_FALSE(refused.IsWindow());
    EXPECT_EQ(m_log, (Log{"r:Destroy", "r:NcDestroy"}));
    // The parent must not keep a pointer to the child whose creation failed.
    EXPECT_TRUE(w.GetChildren().empty());
}

// Destroy travels from the parent down and NcDestroy from the leaves up, so a window still has its
// children while it handles Destroy and has lost them by its own NcDestroy. Owned windows are
// finished completely before the owner hears anything.
TEST_F(MJWndTest, DestroyingAParentDestroysOwnedWindowsThenItselfAndItsChildren)
{
    MJGuiTestWnd parent("P", &m_log), a("A", &m_log), b("B", &m_log), a1("A1", &m_log),
        owned("O", &m_log);
    for (MJGuiTestWnd* w : {&parent, &a, &b, &a1, &owned})
        w->Record({MJMsg::Destroy, MJMsg::NcDestroy});
    ASSERT_TRUE(
        parent.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 300, 200), nullptr));
    ASSERT_TRUE(a.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 50, 50), &parent, 1));
    ASSERT_TRUE(b.CreateEx(0, ClassName, "", MJWS::Child, Rect(60, 0, 90, 50), &parent, 2));
    ASSERT_TRUE(a1.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 5, 5), &a, 3));
    // The owner passed is the child a1, but ownership belongs to top-level windows, so it is
    // resolved up through a to parent, as the next check shows.
    ASSERT_TRUE(owned.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 20, 20), &a1));
    EXPECT_EQ(owned.GetOwner(), &parent);
    // The latest child is on top.
    EXPECT_EQ(parent.GetChildren(), (std::vector<MJWnd*>{&b, &a}));
    EXPECT_EQ(parent.GetDlgItem(2), &b);
    EXPECT_TRUE(parent.IsChild(&a1));
    EXPECT_FALSE(a.IsChild(&b));

    // The handles are collected while the windows live, so the lookups after destruction use the
    // values that were once valid.
    std::vector<MJWindowHandle> handles;
    for (MJWnd* w : std::initializer_list<MJWnd*>{&parent, &a, &b, &a1, &owned})
        handles.push_back(w->GetHandle());
    ASSERT_TRUE(parent.DestroyWindow());
    // Children are visited from the top of the Z order, so B, made later, comes before A. A1 has
    // its NcDestroy before A because it is A's child, and P is last.
    EXPECT_EQ(m_log,
              (Log{"O:Destroy", "O:NcDestroy", "P:Destroy", "B:Destroy", "A:Destroy", "A1:Destroy",
                   "B:NcDestroy", "A1:NcDestroy", "A:NcDestroy", "P:NcDestroy"}));
    for (MJWindowHandle h : handles)
        EXPECT_EQ(MJWnd::FromHandle(h), nullptr);
    // Destroying a window that is already gone is reported by false and does no harm to the
    // caller.
    EXPECT_FALSE(parent.DestroyWindow());
    EXPECT_TRUE(MJWindowManager::GetTopLevelWindows().empty());
}

// The frame thickness depends on both style words. The client rectangle is given in window
// coordinates, so its left and top are the frame's offsets.
TEST_F(MJWndTest, ClientAreaFollowsTheFrameOfEachStyle)
{
    struct Case
    {
        std::uint32_t style;
        std::uint32_t exStyle;
        MJDrawRect client; // within a 200 x 100 window
    };
    // In the first case the sizing frame takes 4 on each side and the caption 19 more at the top:
    // 4 + 19 = 23. Tool windows have a caption of 16, giving 3 + 16 = 19 with the fixed frame and
    // 4 + 16 = 20 with the sizing one. Without a caption, the border takes 1, the dialog frame 3
    // and the client edge 2.
    const Case cases[] = {
        {MJWS::OverlappedWindow, 0, Rect(4, 23, 196, 96)},
        {MJWS::Popup | MJWS::Caption | MJWS::SysMenu, MJWSEx::ToolWindow, Rect(3, 19, 197, 97)},
        {MJWS::Popup | MJWS::Caption | MJWS::ThickFrame, MJWSEx::ToolWindow, Rect(4, 20, 196, 96)},
        {MJWS::Popup | MJWS::Border, 0, Rect(1, 1, 199, 99)},
        {MJWS::Popup, MJWSEx::DlgModalFrame, Rect(3, 3, 197, 97)},
        {MJWS::Popup, MJWSEx::ClientEdge, Rect(2, 2, 198, 98)},
        {MJWS::Popup, 0, Rect(0, 0, 200, 100)},
    };
    for (const Case& c : cases)
    {
        MJGuiTestWnd w("w", nullptr);
        // The rectangle is 200 by 100 to match the table, and lies away from the origin so that a
        // mix-up of window and screen coordinates shows.
        ASSERT_TRUE(w.CreateEx(c.exStyle, ClassName, "", c.style, Rect(50, 60, 250, 160), nullptr));
        // The styles are printed in hex on failure, since the loop gives no other sign of which
        // case went wrong.
        EXPECT_EQ(w.GetClientArea(), c.client) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(w.GetClientRect(), Rect(0, 0, c.client.Width(), c.client.Height()));
        // For the first case the client origin is at (50 + 4, 60 + 23) = (54, 83) on the screen.
        EXPECT_EQ(w.ClientToScreen(MJDrawPoint(0, 0)),
                  MJDrawPoint(50 + c.client.left, 60 + c.client.top));
    }
}

TEST_F(MJWndTest, ChildGeometryIsRelativeToTheParentClientArea)
{
    MJGuiTestWnd frame("F", nullptr), child("C", nullptr);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(100, 100, 400, 300),
                               nullptr));
    ASSERT_TRUE(child.CreateEx(MJWSEx::ClientEdge, ClassName, "", MJWS::Child | MJWS::Visible,
                               Rect(10, 20, 60, 70), &frame));
    // The frame's client area starts at (100 + 4, 100 + 23) = (104, 123). Adding the child's (10,
    // 20) gives (114, 143), and its 50 by 50 size gives the far corner (164, 193).
    EXPECT_EQ(child.GetWindowRect(), Rect(114, 143, 164, 193));
    // The child's client edge adds 2 each way, so its client origin is (116, 145) and the point
    // (1, 1) lies at (117, 146).
    EXPECT_EQ(child.ClientToScreen(MJDrawPoint(1, 1)), MJDrawPoint(117, 146));
    EXPECT_EQ(child.ScreenToClient(MJDrawPoint(117, 146)), MJDrawPoint(1, 1));

    std::vector<std::string> sizes;
    child.m_handler = [&](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::Size)
        {
            // Size carries a pointer to the new size in its data; the handler turns it into text
            // at once and keeps no pointer.
            auto* s = reinterpret_cast<const MJDrawSize*>(msg.data);
            sizes.push_back(std::to_string(s->cx) + "x" + std::to_string(s->cy));
        }
        return false;
    };
    child.MoveWindow(Rect(0, 0, 30, 40));
    // The size reported is that of the client area: 30 by 40 less the 2-wide edge on both sides is
    // 26 by 36.
    EXPECT_EQ(sizes, (std::vector<std::string>{"26x36"}));
    // The window is still 30 by 40, from 35 - 5 and 45 - 5; only its position differs.
    child.MoveWindow(Rect(5, 5, 35, 45));
    EXPECT_EQ(sizes.size(), 1u) << "a move alone sends no Size";
}

// A window can change parents without being destroyed and made again: its children, user data,
// control id and position relative to the parent must all survive.
TEST_F(MJWndTest, SetParentMovesALiveWindowWithItsChildrenAndState)
{
    MJGuiTestWnd frame("F", nullptr), panel("P", nullptr), docked("D", nullptr),
        inner("I", nullptr), floating("FL", nullptr);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 400, 300), nullptr));
    ASSERT_TRUE(panel.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 100, 200),
                               &frame));
    ASSERT_TRUE(docked.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(5, 5, 95, 95),
                                &panel, 7));
    ASSERT_TRUE(
        inner.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(1, 1, 9, 9), &docked));
    // With neither Child nor Popup in the style, the window passed last becomes the owner rather
    // than the parent, so floating is a top-level window.
    ASSERT_TRUE(floating.CreateEx(MJWSEx::ToolWindow, ClassName, "",
                                  MJWS::Caption | MJWS::SysMenu | MJWS::ThickFrame | MJWS::Visible,
                                  Rect(200, 200, 320, 320), &frame));
    docked.SetUserData(42);
    // The return value is the previous parent, which lets a caller put the window back later.
    EXPECT_EQ(docked.SetParent(&floating), &panel);
    EXPECT_EQ(docked.GetParentWindow(), &floating);
    EXPECT_TRUE(panel.GetChildren().empty());
    EXPECT_EQ(docked.GetChildren(), (std::vector<MJWnd*>{&inner}));
    EXPECT_EQ(docked.GetUserData(), 42);
    EXPECT_EQ(docked.GetDlgCtrlID(), 7u);
    // The offset (5, 5) is kept but now counts from floating's client area, so the window moves on
    // the screen.
    EXPECT_EQ(docked.GetWindowRect().TopLeft(), floating.ClientToScreen(MJDrawPoint(5, 5)));
    EXPECT_EQ(floating.GetOwner(), &frame);
    // The two searches stop at different places: GetTopLevelWindow ends at the window without a
    // parent, floating, while GetTopLevelParent goes on through the owner to frame.
    EXPECT_EQ(inner.GetTopLevelWindow(), &floating);
    EXPECT_EQ(inner.GetTopLevelParent(), &frame);
    // A window cannot go under its own descendant.
    EXPECT_EQ(docked.SetParent(&inner), nullptr);
    EXPECT_EQ(docked.GetParentWindow(), &floating);
}

// The top-level list runs from front to back. Topmost windows form a band ahead of the ordinary
// ones, and an owned window stays in front of its owner.
TEST_F(MJWndTest, TopmostBandAndOwnersKeepTheirPlaceInTheZOrder)
{
    MJGuiTestWnd main("M", nullptr), other("X", nullptr), owned("O", nullptr), top("T", nullptr);
    ASSERT_TRUE(main.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                              Rect(0, 0, 100, 100), nullptr));
    ASSERT_TRUE(owned.CreateEx(MJWSEx::ToolWindow, ClassName, "", MJWS::Popup | MJWS::Visible,
                               Rect(0, 0, 10, 10), &main));
    ASSERT_TRUE(
        top.CreateEx(MJWSEx::Topmost, ClassName, "", MJWS::Popup, Rect(0, 0, 10, 10), nullptr));
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 100, 100), nullptr));
    // The topmost window leads although it is hidden and other was made after it. A new ordinary
    // window goes to the front of the ordinary band, ahead of owned and main.
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &other, &owned, &main}));
    // Raising the owner takes its owned window along, so owned and main pass other together but
    // stay behind top.
    main.BringWindowToTop();
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &owned, &main, &other}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
    // Leaving the topmost band puts the window at the front of the ordinary one. The order
    // therefore looks the same as before, and the change shows in the extended style.
    top.SetWindowPos(MJZPlace::NoTopmost, nullptr, top.GetPlacement(),
                     MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &owned, &main, &other}));
    EXPECT_FALSE(top.GetExStyle() & MJWSEx::Topmost);
    // The NoMove and NoSize flags limit the call to the Z order; entering the topmost band now
    // puts other ahead of top, which has left it.
    other.SetWindowPos(MJZPlace::Topmost, nullptr, other.GetPlacement(),
                       MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&other, &top, &owned, &main}));
}

// The old window is deactivated before the new one is activated, and the focus moves after both.
TEST_F(MJWndTest, ActivationAndFocusMessagesComeInOrder)
{
    MJGuiTestWnd a("A", &m_log), a1("a1", &m_log), b("B", &m_log);
    for (MJGuiTestWnd* w : {&a, &a1, &b})
        w->Record({MJMsg::NcActivate, MJMsg::Activate, MJMsg::SetFocus, MJMsg::KillFocus});
    ASSERT_TRUE(a.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(0, 0, 100, 100), nullptr));
    ASSERT_TRUE(a1.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 10, 10), &a));
    a1.SetFocus();
    // Made hidden, so a stays active and a1 keeps the focus until ShowWindow below.
    ASSERT_TRUE(
        b.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 100, 100), nullptr));
    m_log.clear();
    b.ShowWindow(MJShow::Show);
    EXPECT_EQ(m_log, (Log{"A:NcActivate", "A:Activate", "B:NcActivate", "B:Activate",
                          "a1:KillFocus", "B:SetFocus"}));
    // Data names the other window taking part: the one being activated for A, and the one that
    // lost the focus for B's SetFocus.
    EXPECT_EQ(a.m_last[MJMsg::Activate].data, static_cast<std::intptr_t>(b.GetHandle()));
    EXPECT_EQ(b.m_last[MJMsg::Activate].param, static_cast<std::uintptr_t>(MJActivateActive));
    EXPECT_EQ(b.m_last[MJMsg::SetFocus].data, static_cast<std::intptr_t>(a1.GetHandle()));

    // Focus set into the other window activates it first.
    m_log.clear();
    a1.SetFocus();
    // Activating A first gives A itself the focus, and then the requested move to a1 takes it away
    // again. That is why A hears SetFocus and KillFocus in a row.
    EXPECT_EQ(m_log, (Log{"B:NcActivate", "B:Activate", "A:NcActivate", "A:Activate", "B:KillFocus",
                          "A:SetFocus", "A:KillFocus", "a1:SetFocus"}));
    EXPECT_EQ(MJWindowManager::GetFocus(), &a1);
}

TEST_F(MJWndTest, ShowingWithoutActivationLeavesTheActiveWindowAlone)
{
    MJGuiTestWnd main("M", &m_log), pane("P", &m_log);
    ASSERT_TRUE(main.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                              Rect(0, 0, 300, 300), nullptr));
    ASSERT_TRUE(pane.CreateEx(MJWSEx::Topmost | MJWSEx::ToolWindow, ClassName, "",
                              MJWS::Popup | MJWS::Border, Rect(10, 10, 60, 90), nullptr));
    // Recording starts after both windows exist, so the messages of their creation stay out of the
    // log without a clear.
    main.Record({MJMsg::Activate, MJMsg::NcActivate, MJMsg::KillFocus});
    pane.Record({MJMsg::Activate, MJMsg::NcActivate, MJMsg::ShowWindow, MJMsg::SetFocus});
    pane.ShowWindow(MJShow::ShowNA);
    // No activation or focus message may reach either window. An extra entry from main would mean
    // that it had been disturbed.
    EXPECT_EQ(m_log, (Log{"P:ShowWindow"}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows().front(), &pane);

    // The keys may go to the pane while the main window stays active.
    m_log.clear();
    pane.SetFocus();
    // This pane takes the focus without any activation message, so the active window and the focus
    // window's top-level window may differ.
    EXPECT_EQ(m_log, (Log{"M:KillFocus", "P:SetFocus"}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);

    // Hiding the window that has the focus hands it to the parent (none here).
    pane.ShowWindow(MJShow::Hide);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
}

// Hiding and disabling end differently: a hidden child hands the focus to its parent, while a
// disabled one leaves no window with it.
TEST_F(MJWndTest, HidingOrDisablingTheFocusWindowMovesTheFocus)
{
    MJGuiTestWnd main("M", nullptr), child("C", nullptr);
    ASSERT_TRUE(main.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                              Rect(0, 0, 300, 300), nullptr));
    ASSERT_TRUE(
        child.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 10, 10), &main));
    child.SetFocus();
    child.ShowWindow(MJShow::Hide);
    EXPECT_EQ(MJWindowManager::GetFocus(), &main);
    // The child must be visible again before SetFocus, so that the next step tests disabling
    // alone.
    child.ShowWindow(MJShow::ShowNA);
    child.SetFocus();
    child.EnableWindow(false);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr);
    // Null reports the refusal here, and the following check shows that the focus did not go to
    // the parent instead.
    EXPECT_EQ(child.SetFocus(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr) << "a disabled window takes no focus";
    // Destroying the active window passes activation on.
    MJGuiTestWnd second("S", nullptr);
    // Being created visible makes this window active, which the destruction below needs in order
    // to have an activation to pass on.
    ASSERT_TRUE(second.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                                Rect(0, 0, 30, 30), nullptr));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &second);
    second.DestroyWindow();
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
}

TEST_F(MJWndTest, MaximisingFillsTheWorkAreaAndRestoringGoesBack)
{
    // The work area is 30 shorter than the monitor, so maximising to the full monitor would be
    // noticed. The monitor list is set before the window is maximised.
    MJMonitorInfo monitor;
    monitor.monitor = Rect(0, 0, 800, 600);
    monitor.work = Rect(0, 0, 800, 570);
    monitor.primary = true;
    MJWindowManager::SetMonitors({monitor});
    MJGuiTestWnd w("w", nullptr);
    ASSERT_TRUE(w.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(10, 10, 110, 110), nullptr));
    w.ShowWindow(MJShow::ShowMaximized);
    EXPECT_TRUE(w.IsZoomed());
    // The sizing border lies outside the work area; the caption stays in view.
    EXPECT_EQ(w.GetWindowRect(), Rect(-4, -4, 804, 574));
    EXPECT_EQ(w.m_last[MJMsg::Size].param, static_cast<std::uintptr_t>(MJSizeMaximized));
    w.ShowWindow(MJShow::Restore);
    EXPECT_FALSE(w.IsZoomed());
    // The rectangle from before maximising must come back exactly, so it has to be remembered
    // apart from the current one.
    EXPECT_EQ(w.GetWindowRect(), Rect(10, 10, 110, 110));
}

// A control that deals with one notification code itself and declines the rest, so both paths can
// be tested on one window.
class Control : public MJGuiTestWnd
{
public:
    using MJGuiTestWnd::MJGuiTestWnd;
    // Called with a message that was sent to the parent. True keeps it from the parent and makes
    // result the answer to the sender; false lets the parent handle it.
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override
    {
        if (msg.message != MJMsg::Command || MJCommandCode(msg.param) != 5)
            return false;
        m_log->push_back(m_name + ":reflected");
        result = 9;
        return true;
    }
};

TEST_F(MJWndTest, ControlsHandleTheirOwnNotificationsFirst)
{
    MJGuiTestWnd parent("P", &m_log);
    Control control("C", &m_log);
    ASSERT_TRUE(
        parent.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 100, 100), nullptr));
    ASSERT_TRUE(control.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), &parent, 12));
    parent.Record({MJMsg::Command});
    // The parameter packs control id 12 with code 5. The 9 set by the control comes back from the
    // parent's SendMessage, and the parent, though recording Command, logs nothing.
    EXPECT_EQ(parent.SendMessage(MJMsg::Command, MJMakeCommandParam(12, 5), control.GetHandle()),
              9);
    EXPECT_EQ(m_log, (Log{"C:reflected"}));
    m_log.clear();
    // Code 6 is declined by the control, so this time the parent receives the message.
    parent.SendMessage(MJMsg::Command, MJMakeCommandParam(12, 6), control.GetHandle());
    EXPECT_EQ(m_log, (Log{"P:Command"}));
}

// Class names that differ in case alone are one class: lookup finds it, and a second registration
// is refused.
TEST_F(MJWndTest, ClassesAreFoundWithoutRegardToCase)
{
    EXPECT_NE(MJWindowManager::FindClass("mjguitest"), nullptr);
    MJWindowClass again;
    again.name = "MJGUITEST";
    EXPECT_FALSE(MJWindowManager::RegisterClass(again));
    MJGuiTestWnd w("w", nullptr);
    ASSERT_TRUE(w.CreateEx(0, "mjGuiTest", "", MJWS::Popup, Rect(0, 0, 1, 1), nullptr));
    // The window reports the spelling used at registration, not the one passed to CreateEx.
    EXPECT_EQ(w.GetClassName(), "MJGuiTest");
}

// Losing the active window, by hiding it or by activating another, must not take the focus away
// before the new window has handled its Activate.
TEST_F(MJWndTest, TheFocusWindowHearsKillFocusAfterTheNewWindowsActivation)
{
    MJGuiTestWnd a("A", &m_log), a1("a1", &m_log), b("B", &m_log);
    for (MJGuiTestWnd* w : {&a, &a1, &b})
        w->Record({MJMsg::NcActivate, MJMsg::Activate, MJMsg::SetFocus, MJMsg::KillFocus});
    // b is made first and a second, so a ends up active and b is the window left to take over when
    // a is hidden.
    ASSERT_TRUE(b.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(300, 0, 500, 200), nullptr));
    ASSERT_TRUE(a.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(a1.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 50, 50), &a));
    a1.SetFocus();
    // Hiding the active window activates the next one first.
    m_log.clear();
    a.ShowWindow(MJShow::Hide);
    EXPECT_EQ(m_log, (Log{"A:NcActivate", "A:Activate", "B:NcActivate", "B:Activate",
                          "a1:KillFocus", "B:SetFocus"}));

    // A window whose Activate keeps the focus out of it: the old focus window
    // loses it after that Activate, and keys go to the active window.
    a.ShowWindow(MJShow::Show);
    a1.SetFocus();
    // Keeping Activate skips the default handling that would give b the focus, so the expected log
    // has no "B:SetFocus" and the focus ends as null.
    b.m_handler = [](MJMessage& msg, std::intptr_t&) { return msg.message == MJMsg::Activate; };
    m_log.clear();
    MJWindowManager::SetActiveWindow(&b);
    EXPECT_EQ(m_log,
              (Log{"A:NcActivate", "A:Activate", "B:NcActivate", "B:Activate", "a1:KillFocus"}));
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr);
}

TEST_F(MJWndTest, DestroyingTellsOnlyAVisibleChildThatItIsHidden)
{
    MJGuiTestWnd top("T", &m_log), child("C", &m_log), other("O", &m_log);
    for (MJGuiTestWnd* w : {&top, &child, &other})
        w->Record({MJMsg::ShowWindow, MJMsg::Destroy});
    ASSERT_TRUE(top.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                             Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(
        child.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 50, 50), &top));
    ASSERT_TRUE(
        other.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(60, 0, 90, 50), &top));
    // Visible windows also get ShowWindow when they are created; clearing leaves the messages of
    // the destruction alone.
    m_log.clear();
    other.DestroyWindow();
    EXPECT_EQ(m_log, (Log{"O:ShowWindow", "O:Destroy"}));
    // A parameter of 0 means that the window is being hidden rather than shown.
    EXPECT_EQ(other.m_last[MJMsg::ShowWindow].param, 0u);
    m_log.clear();
    top.DestroyWindow();
    // Neither the top-level window nor the child going down with it gets ShowWindow, although both
    // are visible. The hiding message belongs to a visible child destroyed by itself.
    EXPECT_EQ(m_log, (Log{"T:Destroy", "C:Destroy"}));
}

// The windows are all hidden and cover a top-level window, a child, a grandchild, an owned popup
// and the popup's child, so neither visibility nor depth may stop the message.
TEST_F(MJWndTest, ASystemColourChangeReachesEveryWindow)
{
    MJGuiTestWnd a("A", &m_log), a1("a1", &m_log), a2("a2", &m_log), b("B", &m_log),
        b1("b1", &m_log);
    for (MJGuiTestWnd* w : {&a, &a1, &a2, &b, &b1})
        w->Record({MJMsg::SysColourChange});
    ASSERT_TRUE(
        a.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(a1.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 50, 50), &a));
    ASSERT_TRUE(a2.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 5, 5), &a1));
    ASSERT_TRUE(b.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 200, 200), &a));
    ASSERT_TRUE(b1.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 50, 50), &b));
    // A top-level window that does not pass the message on.
    a.m_handler = [](MJMessage& msg, std::intptr_t&)
    { return msg.message == MJMsg::SysColourChange; };
    m_log.clear();
    MJSetSysColour(MJSysColour::Window, MJRGB(1, 2, 3));
    MJResetSystemTables();
    // The order among windows is not part of the test. After sorting, capitals come before small
    // letters, and the two calls above leave two entries for each of the five windows.
    std::sort(m_log.begin(), m_log.end());
    EXPECT_EQ(m_log, (Log{"A:SysColourChange", "A:SysColourChange", "B:SysColourChange",
                          "B:SysColourChange", "a1:SysColourChange", "a1:SysColourChange",
                          "a2:SysColourChange", "a2:SysColourChange", "b1:SysColourChange",
                          "b1:SysColourChange"}));
}

TEST_F(MJWndTest, OwnedWindowsHideWhileTheirOwnerIsMinimisedAndComeBackWithIt)
{
    MJGuiTestWnd owner("O", &m_log), shown("S", &m_log), hidden("H", &m_log);
    ASSERT_TRUE(owner.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(shown.CreateEx(MJWSEx::ToolWindow, ClassName, "",
                               MJWS::Popup | MJWS::Caption | MJWS::Visible, Rect(10, 10, 90, 90),
                               &owner));
    // This one is hidden before the owner is minimised; it must get no message and must still be
    // hidden after the restore.
    ASSERT_TRUE(hidden.CreateEx(0, ClassName, "", MJWS::Popup, Rect(10, 10, 90, 90), &owner));
    shown.Record({MJMsg::ShowWindow});
    hidden.Record({MJMsg::ShowWindow});
    owner.ShowWindow(MJShow::Minimize);
    EXPECT_FALSE(shown.IsWindowVisible());
    EXPECT_EQ(m_log, (Log{"S:ShowWindow"}));
    EXPECT_EQ(shown.m_last[MJMsg::ShowWindow].param, 0u);
    // Data gives the owner's state as the cause, which lets a window tell this from being hidden
    // by its own ShowWindow call.
    EXPECT_EQ(shown.m_last[MJMsg::ShowWindow].data, MJShowParentClosing);
    m_log.clear();
    owner.ShowWindow(MJShow::Restore);
    EXPECT_TRUE(shown.IsWindowVisible());
    // Restoring brings back just the windows that minimising hid, so that set has to be remembered
    // rather than showing all owned windows.
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_EQ(m_log, (Log{"S:ShowWindow"}));
    EXPECT_EQ(shown.m_last[MJMsg::ShowWindow].data, MJShowParentOpening);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &owner);
}

// The keys are aimed at the focused child, but the command goes to its top-level window, whose
// default handling turns SysCommand into Close and Close into destruction.
TEST_F(MJWndTest, AltF4ClosesTheTopLevelWindowOfTheFocus)
{
    MJGuiTestWnd frame("F", &m_log), child("C", nullptr);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(
        child.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 50, 50), &frame));
    child.SetFocus();
    frame.Record({MJMsg::SysCommand, MJMsg::Close});
    // The Alt key stays down around the F4 press, since the combination is recognised by it being
    // held.
    MJInput::KeyDown(MJVK::Menu);
    MJInput::KeyPress(MJVK::Function(4));
    MJInput::KeyUp(MJVK::Menu);
    Pump();
    EXPECT_EQ(m_log, (Log{"F:SysCommand", "F:Close"}));
    EXPECT_FALSE(frame.IsWindow());
}

// A control that may draw, measure, delete and compare its own items.
class OwnerDrawnControl : public MJGuiTestWnd
{
public:
    using MJGuiTestWnd::MJGuiTestWnd;
    // With m_takes set, the control answers whatever it is offered with 7, a value that the
    // parent's default of 0 cannot be mistaken for.
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override
    {
        if (!m_takes)
            return false;
        m_log->push_back(m_name + ":" + MJGuiTestName(msg.message));
        result = 7;
        return true;
    }
    // Starts as false, so that messages sent while the windows are being set up go on to the
    // parent.
    bool m_takes = false;
};

TEST_F(MJWndTest, OwnerDrawMessagesAreOfferedToTheControlFirst)
{
    MJGuiTestWnd parent("P", &m_log);
    OwnerDrawnControl control("C", &m_log);
    ASSERT_TRUE(
        parent.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 200, 200), nullptr));
    ASSERT_TRUE(control.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 50, 50),
                                 &parent, 4));
    parent.Record({MJMsg::DrawItem, MJMsg::MeasureItem, MJMsg::DeleteItem, MJMsg::CompareItem});
    MJDrawItemStruct draw;
    draw.ctlId = 4;
    draw.window = control.GetHandle();
    // This structure is given no window handle, so the control must be found among the parent's
    // children by id 4, the id passed to its CreateEx.
    MJMeasureItemStruct measure;
    measure.ctlId = 4; // named by id alone
    MJDeleteItemStruct remove;
    remove.ctlId = 4;
    remove.window = control.GetHandle();
    MJCompareItemStruct compare;
    compare.ctlId = 4;
    compare.window = control.GetHandle();
    // The four structures are unrelated types, so their addresses are held as void pointers and
    // passed on as integers in the message data.
    const std::pair<unsigned, void*> messages[] = {{MJMsg::DrawItem, &draw},
                                                   {MJMsg::MeasureItem, &measure},
                                                   {MJMsg::DeleteItem, &remove},
                                                   {MJMsg::CompareItem, &compare}};
    // In the first round the control keeps the messages: the log holds "C:" entries and the result
    // is 7. In the second it declines, so the parent logs them and the result is 0.
    for (bool takes : {true, false})
    {
        control.m_takes = takes;
        for (const auto& [message, data] : messages)
        {
            m_log.clear();
            std::intptr_t result =
                parent.SendMessage(message, 4, reinterpret_cast<std::intptr_t>(data));
            std::string name = MJGuiTestName(message);
            EXPECT_EQ(m_log, Log{(takes ? "C:" : "P:") + name});
            EXPECT_EQ(result, takes ? 7 : 0) << name;
        }
    }
}

// Maximising or minimising changes the show command but not the normal rectangle, which is what
// makes a saved placement usable from any state.
TEST_F(MJWndTest, ThePlacementKeepsTheNormalRectangleWhileMaximisedOrMinimised)
{
    MJGuiTestWnd w("W", nullptr);
    const MJDrawRect normal = Rect(10, 20, 210, 170);
    ASSERT_TRUE(
        w.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible, normal, nullptr));
    MJWndPlacement p;
    ASSERT_TRUE(w.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, MJShow::ShowNormal);
    EXPECT_EQ(p.normalPosition, normal);
    w.ShowWindow(MJShow::ShowMaximized);
    ASSERT_TRUE(w.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, MJShow::ShowMaximized);
    EXPECT_EQ(p.normalPosition, normal);
    w.ShowWindow(MJShow::Minimize);
    ASSERT_TRUE(w.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, MJShow::Minimize);
    // The window was maximised when it was minimised, and this flag records that a restore should
    // lead back there.
    EXPECT_EQ(p.flags, MJWPF::RestoreToMaximized);
    EXPECT_EQ(p.normalPosition, normal);

    // Set while minimised: the state stays, the normal rectangle is the new one.
    const MJDrawRect moved = Rect(50, 60, 150, 160);
    p.normalPosition = moved;
    // Without the flag, Restore goes to the normal rectangle instead of back to maximised. The
    // show command in p is still Minimize, so the window stays an icon until then.
    p.flags = 0;
    ASSERT_TRUE(w.SetWindowPlacement(p));
    EXPECT_TRUE(w.IsIconic());
    w.ShowWindow(MJShow::Restore);
    EXPECT_EQ(w.GetPlacement(), moved);

    // Set to the normal state from maximised: restored to the rectangle given.
    w.ShowWindow(MJShow::ShowMaximized);
    p.showCommand = MJShow::ShowNormal;
    p.normalPosition = normal;
    ASSERT_TRUE(w.SetWindowPlacement(p));
    EXPECT_FALSE(w.IsZoomed());
    EXPECT_EQ(w.GetPlacement(), normal);
    MJGuiTestWnd none("N", nullptr);
    // A window that was never created has no placement to give, and the call says so with false.
    EXPECT_FALSE(none.GetWindowPlacement(p));
}

TEST_F(MJWndTest, IconsFontsHelpAndContextMenusTravelAsWindowsExpect)
{
    MJGuiTestWnd frame("F", &m_log), child("C", &m_log);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(100, 100, 300, 300), nullptr));
    ASSERT_TRUE(child.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 50, 50),
                               &frame, 9));
    // Icons are kept by the default; fonts by the windows that draw text.
    EXPECT_EQ(frame.SendMessage(MJMsg::SetIcon, MJIconBig, 0x1234), 0);
    EXPECT_EQ(frame.SendMessage(MJMsg::SetIcon, MJIconBig, 0x5678), 0x1234);
    EXPECT_EQ(frame.SendMessage(MJMsg::GetIcon, MJIconBig), 0x5678);
    EXPECT_EQ(frame.SendMessage(MJMsg::GetIcon, MJIconSmall), 0);
    MJFont font = MJFont::DefaultGui();
    // The default handling keeps no font, so a window must answer SetFont and GetFont itself, as
    // the handler below does.
    EXPECT_EQ(child.GetFont(), nullptr);
    const MJFont* kept = nullptr;
    // Stores the pointer rather than a copy of the font, which is why the check after SetFont can
    // compare addresses.
    child.m_handler = [&kept](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message == MJMsg::SetFont)
            kept = reinterpret_cast<const MJFont*>(msg.data);
        else if (msg.message == MJMsg::GetFont)
            result = reinterpret_cast<std::intptr_t>(kept);
        return msg.message == MJMsg::SetFont || msg.message == MJMsg::GetFont;
    };
    child.SetFont(&font);
    EXPECT_EQ(child.GetFont(), &font);
    child.m_handler = {};

    // F1 and the context menu go up from the child to its parent.
    frame.Record({MJMsg::Help, MJMsg::ContextMenu});
    child.SetFocus();
    MJHelpInfo help;
    // Copies the help data out of the message for the checks after Pump, and returns false so that
    // the message goes on as usual.
    frame.m_handler = [&help](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::Help)
            help = *reinterpret_cast<const MJHelpInfo*>(msg.data);
        return false;
    };
    MJInput::KeyPress(MJVK::F1);
    // The point is given in the child's client area and converted, because both the click and the
    // ContextMenu data use screen coordinates.
    MJDrawPoint at = child.ClientToScreen(MJDrawPoint(5, 6));
    MJInput::Click(MJMouseButton::Right, at);
    Pump();
    EXPECT_EQ(m_log, (Log{"F:Help", "F:ContextMenu"}));
    // The frame receives the message, but the data still names the child with the focus and its
    // id, so a handler higher up knows where the request began.
    EXPECT_EQ(help.window, child.GetHandle());
    EXPECT_EQ(help.ctrlId, 9u);
    EXPECT_EQ(frame.m_last[MJMsg::ContextMenu].param, child.GetHandle());
    EXPECT_EQ(MJPointFromData(frame.m_last[MJMsg::ContextMenu].data), at);
    // From the keyboard: Shift+F10 and the menu key, at (-1, -1).
    for (unsigned key : {MJVK::F10, MJVK::Apps})
    {
        m_log.clear();
        // Shift belongs to F10 alone; the menu key asks for the menu without it, so the two passes
        // differ just in the keys held.
        if (key == MJVK::F10)
            MJInput::KeyDown(MJVK::Shift);
        MJInput::KeyPress(key);
        if (key == MJVK::F10)
            MJInput::KeyUp(MJVK::Shift);
        Pump();
        EXPECT_EQ(m_log, (Log{"F:ContextMenu"})) << key;
        EXPECT_EQ(MJPointFromData(frame.m_last[MJMsg::ContextMenu].data),
                  MJContextMenuKeyboardPoint);
    }
}

// Hooks run in the order they were set, before the window; the first to return true ends the
// journey and supplies the result.
TEST_F(MJWndTest, MessageHooksSeeMessagesFirstAndMayKeepThem)
{
    MJGuiTestWnd w("w", &m_log);
    ASSERT_TRUE(w.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 50, 50), nullptr));
    w.Record({MJMsg::KeyDown, MJMsg::Char});
    // These two are used for their addresses, which serve as keys for the hooks; their values do
    // not matter.
    int first = 0, second = 0;
    w.SetMessageHook(&first,
                     [&](MJMessage& msg, std::intptr_t& result)
                     {
                         // Logs before deciding, so the log shows that the hook was asked even
                         // when it lets the message pass.
                         m_log.push_back("first");
                         result = 7;
                         return msg.message == MJMsg::KeyDown && msg.param == MJVK::Up;
                     });
    w.SetMessageHook(&second,
                     [&](MJMessage&, std::intptr_t&)
                     {
                         m_log.push_back("second");
                         return false;
                     });
    m_log.clear();
    // Kept by the first hook: neither the second nor the window sees it.
    EXPECT_EQ(w.SendMessage(MJMsg::KeyDown, MJVK::Up), 7);
    w.SendMessage(MJMsg::KeyDown, MJVK::Down);
    // The first "first" comes from the Up key, which stops there. The other three entries come
    // from Down, which passes both hooks and reaches the window.
    EXPECT_EQ(m_log, (Log{"first", "first", "second", "w:KeyDown"}));
    // Set again under its key, a hook is replaced; an empty one removes it.
    w.SetMessageHook(&first, {});
    m_log.clear();
    w.SendMessage(MJMsg::KeyDown, MJVK::Up);
    EXPECT_EQ(m_log, (Log{"second", "w:KeyDown"}));
    // A window made again starts without hooks.
    w.DestroyWindow();
    // The same C++ object is given a new window: what it records is still in force, but the hook
    // set before the destruction is not.
    ASSERT_TRUE(w.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 50, 50), nullptr));
    m_log.clear();
    w.SendMessage(MJMsg::KeyDown, MJVK::Up);
    EXPECT_EQ(m_log, Log{"w:KeyDown"});
}

// A translucent window lays its own picture, faded by the window's opacity,
// over what is beneath, within its shape; on a desktop that cannot show
// translucency its painting shows instead. Its settings go with it.
TEST_F(MJWndTest, TranslucentWindowsShowTheirPictureWhereTheDesktopCan)
{
    EXPECT_TRUE(MJLayeredWindow::CanShowTranslucency());
    // The desktop's background colour is what shows wherever the window lets light through, so it
    // is the reference for the pixels below.
    const MJColour beneath = MJGetSysColour(MJSysColour::Background);
    auto picture = std::make_shared<MJLayeredPicture>();
    picture->m_width = 3;
    picture->m_height = 1;
    // Opaque red, transparent, and half-transparent blue (premultiplied).
    picture->m_bgra = {0, 0, 255, 255, 0, 0, 0, 0, 128, 0, 0, 128};
    // Four bytes per pixel in the order blue, green, red, alpha. The window made next is 3 by 1,
    // so the three pixels fall at x = 20, 21 and 22.
    auto window = std::make_unique<MJGuiTestWnd>("t", nullptr);
    ASSERT_TRUE(window->CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                 Rect(20, 30, 23, 31), nullptr));
    MJLayeredWindow::SetPicture(*window, picture);
    EXPECT_EQ(picture, MJLayeredWindow::GetPicture(*window));
    EXPECT_EQ(255, MJLayeredWindow::GetAlpha(*window));
    // Captures the screen anew at each call, so a pixel reflects the settings at that moment; x
    // counts from the window's left edge.
    auto at = [](int x) { return MJWindowManager::CaptureScreen().GetPixel(20 + x, 30); };
    // One channel of the half-transparent pixel: its own premultiplied part is added as it is, and
    // the colour beneath is scaled by (255 - 128) / 255. With 200 beneath and 128 of its own, 200
    // * 127 / 255 gives 99, and the sum is 227.
    auto half = [&](int shift, int own)
    { return static_cast<int>(own + ((beneath >> shift) & 0xFF) * 127 / 255); };
    EXPECT_EQ(MJRGB(255, 0, 0), at(0));
    EXPECT_EQ(beneath, at(1));
    // The shifts 0, 8 and 16 pick red, green and blue; blue alone has a part of its own, 128.
    EXPECT_EQ(MJRGB(half(0, 0), half(8, 0), half(16, 128)), at(2));

    // An opacity of 0 must hide even the opaque red pixel, so the window's alpha multiplies that
    // of the picture.
    MJLayeredWindow::SetAlpha(*window, 0);
    EXPECT_EQ(beneath, at(0));
    // Full opacity is set again first; otherwise the pixel would stay hidden whatever the region
    // did.
    MJLayeredWindow::SetAlpha(*window, 255);
    // The region begins at x = 1 in the window's own coordinates, so the red pixel at 0 is cut
    // off.
    window->SetWindowRegion(MJRegion(Rect(1, 0, 3, 1)));
    EXPECT_EQ(beneath, at(0));

    // Without translucency the window's own painting shows.
    MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>(false));
    EXPECT_FALSE(MJLayeredWindow::CanShowTranslucency());
    // Removes the shape, since pixel 0 would otherwise still lie outside the window and show the
    // desktop.
    window->SetWindowRegion(std::nullopt);
    // Paints the window before the capture, so that its background colour rather than the picture
    // is found at pixel 0.
    window->UpdateWindow();
    EXPECT_EQ(MJGetSysColour(MJSysColour::Window), at(0));
    MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>());

    // Destroys the window while the default backend is in place again. The window made next must
    // start without a picture and at full opacity.
    window.reset();
    MJGuiTestWnd next("n", nullptr);
    ASSERT_TRUE(next.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 3, 1), nullptr));
    EXPECT_EQ(nullptr, MJLayeredWindow::GetPicture(next));
    EXPECT_EQ(255, MJLayeredWindow::GetAlpha(next));
}
} // namespace
