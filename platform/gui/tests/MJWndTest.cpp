#include "platform/gui/MJWnd.h"

#include "platform/gui/MJPaintDC.h"
#include "platform/gui/tests/MJGuiTestSupport.h"

namespace
{
using Log = std::vector<std::string>;

class MJWndTest : public MJGuiTest
{
};

TEST_F(MJWndTest, CreationSendsItsMessagesInOrderAndRefusesWhatCannotBeMade)
{
    MJGuiTestWnd w("w", &m_log);
    w.Record({MJMsg::NcCreate, MJMsg::Create, MJMsg::Size, MJMsg::Move, MJMsg::ShowWindow});
    ASSERT_TRUE(w.CreateEx(0, ClassName, "Title", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(10, 20, 210, 170), nullptr));
    EXPECT_EQ(m_log, (Log{"w:NcCreate", "w:Create", "w:Size", "w:Move", "w:ShowWindow"}));
    EXPECT_EQ(w.GetWindowText(), "Title");
    EXPECT_EQ(MJWnd::FromHandle(w.GetHandle()), &w);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &w);

    MJGuiTestWnd unknown("u", nullptr);
    EXPECT_FALSE(unknown.CreateEx(0, "NoSuchClass", "", 0, Rect(0, 0, 10, 10), nullptr));
    MJGuiTestWnd orphan("o", nullptr);
    EXPECT_FALSE(orphan.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), nullptr));

    // A window that answers -1 to Create is destroyed again.
    MJGuiTestWnd refused("r", &m_log);
    refused.m_handler = [](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message != MJMsg::Create)
            return false;
        result = -1;
        return true;
    };
    m_log.clear();
    refused.Record({MJMsg::Destroy, MJMsg::NcDestroy});
    EXPECT_FALSE(refused.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), &w));
    EXPECT_FALSE(refused.IsWindow());
    EXPECT_EQ(m_log, (Log{"r:Destroy", "r:NcDestroy"}));
    EXPECT_TRUE(w.GetChildren().empty());
}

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
    ASSERT_TRUE(owned.CreateEx(0, ClassName, "", MJWS::Popup, Rect(0, 0, 20, 20), &a1));
    EXPECT_EQ(owned.GetOwner(), &parent);
    // The latest child is on top.
    EXPECT_EQ(parent.GetChildren(), (std::vector<MJWnd*>{&b, &a}));
    EXPECT_EQ(parent.GetDlgItem(2), &b);
    EXPECT_TRUE(parent.IsChild(&a1));
    EXPECT_FALSE(a.IsChild(&b));

    std::vector<MJWindowHandle> handles;
    for (MJWnd* w : std::initializer_list<MJWnd*>{&parent, &a, &b, &a1, &owned})
        handles.push_back(w->GetHandle());
    ASSERT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(m_log,
              (Log{"O:Destroy", "O:NcDestroy", "P:Destroy", "B:Destroy", "A:Destroy", "A1:Destroy",
                   "B:NcDestroy", "A1:NcDestroy", "A:NcDestroy", "P:NcDestroy"}));
    for (MJWindowHandle h : handles)
        EXPECT_EQ(MJWnd::FromHandle(h), nullptr);
    EXPECT_FALSE(parent.DestroyWindow());
    EXPECT_TRUE(MJWindowManager::GetTopLevelWindows().empty());
}

TEST_F(MJWndTest, ClientAreaFollowsTheFrameOfEachStyle)
{
    struct Case
    {
        std::uint32_t style;
        std::uint32_t exStyle;
        MJDrawRect client; // within a 200 x 100 window
    };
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
        ASSERT_TRUE(w.CreateEx(c.exStyle, ClassName, "", c.style, Rect(50, 60, 250, 160), nullptr));
        EXPECT_EQ(w.GetClientArea(), c.client) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(w.GetClientRect(), Rect(0, 0, c.client.Width(), c.client.Height()));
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
    EXPECT_EQ(child.GetWindowRect(), Rect(114, 143, 164, 193));
    EXPECT_EQ(child.ClientToScreen(MJDrawPoint(1, 1)), MJDrawPoint(117, 146));
    EXPECT_EQ(child.ScreenToClient(MJDrawPoint(117, 146)), MJDrawPoint(1, 1));

    std::vector<std::string> sizes;
    child.m_handler = [&](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::Size)
        {
            auto* s = reinterpret_cast<const MJDrawSize*>(msg.data);
            sizes.push_back(std::to_string(s->cx) + "x" + std::to_string(s->cy));
        }
        return false;
    };
    child.MoveWindow(Rect(0, 0, 30, 40));
    EXPECT_EQ(sizes, (std::vector<std::string>{"26x36"}));
    child.MoveWindow(Rect(5, 5, 35, 45));
    EXPECT_EQ(sizes.size(), 1u) << "a move alone sends no Size";
}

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
    ASSERT_TRUE(floating.CreateEx(MJWSEx::ToolWindow, ClassName, "",
                                  MJWS::Caption | MJWS::SysMenu | MJWS::ThickFrame | MJWS::Visible,
                                  Rect(200, 200, 320, 320), &frame));
    docked.SetUserData(42);
    EXPECT_EQ(docked.SetParent(&floating), &panel);
    EXPECT_EQ(docked.GetParentWindow(), &floating);
    EXPECT_TRUE(panel.GetChildren().empty());
    EXPECT_EQ(docked.GetChildren(), (std::vector<MJWnd*>{&inner}));
    EXPECT_EQ(docked.GetUserData(), 42);
    EXPECT_EQ(docked.GetDlgCtrlID(), 7u);
    EXPECT_EQ(docked.GetWindowRect().TopLeft(), floating.ClientToScreen(MJDrawPoint(5, 5)));
    EXPECT_EQ(floating.GetOwner(), &frame);
    EXPECT_EQ(inner.GetTopLevelWindow(), &floating);
    EXPECT_EQ(inner.GetTopLevelParent(), &frame);
    // A window cannot go under its own descendant.
    EXPECT_EQ(docked.SetParent(&inner), nullptr);
    EXPECT_EQ(docked.GetParentWindow(), &floating);
}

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
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &other, &owned, &main}));
    main.BringWindowToTop();
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &owned, &main, &other}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
    top.SetWindowPos(MJZPlace::NoTopmost, nullptr, top.GetPlacement(),
                     MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&top, &owned, &main, &other}));
    EXPECT_FALSE(top.GetExStyle() & MJWSEx::Topmost);
    other.SetWindowPos(MJZPlace::Topmost, nullptr, other.GetPlacement(),
                       MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(),
              (std::vector<MJWnd*>{&other, &top, &owned, &main}));
}

TEST_F(MJWndTest, ActivationAndFocusMessagesComeInOrder)
{
    MJGuiTestWnd a("A", &m_log), a1("a1", &m_log), b("B", &m_log);
    for (MJGuiTestWnd* w : {&a, &a1, &b})
        w->Record({MJMsg::NcActivate, MJMsg::Activate, MJMsg::SetFocus, MJMsg::KillFocus});
    ASSERT_TRUE(a.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(0, 0, 100, 100), nullptr));
    ASSERT_TRUE(a1.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 10, 10), &a));
    a1.SetFocus();
    ASSERT_TRUE(
        b.CreateEx(0, ClassName, "", MJWS::OverlappedWindow, Rect(0, 0, 100, 100), nullptr));
    m_log.clear();
    b.ShowWindow(MJShow::Show);
    EXPECT_EQ(m_log, (Log{"A:NcActivate", "A:Activate", "B:NcActivate", "B:Activate",
                          "a1:KillFocus", "B:SetFocus"}));
    EXPECT_EQ(a.m_last[MJMsg::Activate].data, static_cast<std::intptr_t>(b.GetHandle()));
    EXPECT_EQ(b.m_last[MJMsg::Activate].param, static_cast<std::uintptr_t>(MJActivateActive));
    EXPECT_EQ(b.m_last[MJMsg::SetFocus].data, static_cast<std::intptr_t>(a1.GetHandle()));

    // Focus set into the other window activates it first.
    m_log.clear();
    a1.SetFocus();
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
    main.Record({MJMsg::Activate, MJMsg::NcActivate, MJMsg::KillFocus});
    pane.Record({MJMsg::Activate, MJMsg::NcActivate, MJMsg::ShowWindow, MJMsg::SetFocus});
    pane.ShowWindow(MJShow::ShowNA);
    EXPECT_EQ(m_log, (Log{"P:ShowWindow"}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows().front(), &pane);

    // The keys may go to the pane while the main window stays active.
    m_log.clear();
    pane.SetFocus();
    EXPECT_EQ(m_log, (Log{"M:KillFocus", "P:SetFocus"}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);

    // Hiding the window that has the focus hands it to the parent (none here).
    pane.ShowWindow(MJShow::Hide);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
}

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
    child.ShowWindow(MJShow::ShowNA);
    child.SetFocus();
    child.EnableWindow(false);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr);
    EXPECT_EQ(child.SetFocus(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), nullptr) << "a disabled window takes no focus";
    // Destroying the active window passes activation on.
    MJGuiTestWnd second("S", nullptr);
    ASSERT_TRUE(second.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                                Rect(0, 0, 30, 30), nullptr));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &second);
    second.DestroyWindow();
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &main);
}

TEST_F(MJWndTest, MaximisingFillsTheWorkAreaAndRestoringGoesBack)
{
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
    EXPECT_EQ(w.GetWindowRect(), Rect(10, 10, 110, 110));
}

class Control : public MJGuiTestWnd
{
public:
    using MJGuiTestWnd::MJGuiTestWnd;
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
    EXPECT_EQ(parent.SendMessage(MJMsg::Command, MJMakeCommandParam(12, 5), control.GetHandle()),
              9);
    EXPECT_EQ(m_log, (Log{"C:reflected"}));
    m_log.clear();
    parent.SendMessage(MJMsg::Command, MJMakeCommandParam(12, 6), control.GetHandle());
    EXPECT_EQ(m_log, (Log{"P:Command"}));
}

TEST_F(MJWndTest, ClassesAreFoundWithoutRegardToCase)
{
    EXPECT_NE(MJWindowManager::FindClass("mjguitest"), nullptr);
    MJWindowClass again;
    again.name = "MJGUITEST";
    EXPECT_FALSE(MJWindowManager::RegisterClass(again));
    MJGuiTestWnd w("w", nullptr);
    ASSERT_TRUE(w.CreateEx(0, "mjGuiTest", "", MJWS::Popup, Rect(0, 0, 1, 1), nullptr));
    EXPECT_EQ(w.GetClassName(), "MJGuiTest");
}
} // namespace
