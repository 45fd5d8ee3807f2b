#include "platform/gui/MJMDIClient.h"

#include <memory>

#include "platform/gui/MJWindowFrame.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Log = std::vector<std::string>;

constexpr int ClientWidth = 600;
constexpr int ClientHeight = 400;
constexpr int IconWidth = 112;  // the classic CxMin
constexpr int IconHeight = 27;  // the classic CyMin
constexpr int CascadeStep = 23; // a caption (19) and a sizing border (4)

// A frame whose defaults go through the multiple-document frame procedure.
class FrameWnd : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The area covers the client area: nothing to erase beneath it.
        if (msg.message == MJMsg::EraseBkgnd)
            return 1;
        return MJDefFrameProc(*this, m_client, msg);
    }
    MJWnd* m_client = nullptr;
};

// A document window that writes what the area tells it into the test's log.
class DocWnd : public MJMDIChildWnd
{
public:
    DocWnd(std::string name, Log* log, std::map<MJWindowHandle, std::string>* names)
        : m_name(std::move(name)), m_log(log), m_names(names)
    {
    }

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::NcCreate)
            (*m_names)[GetHandle()] = m_name;
        if (msg.message == MJMsg::GetMinMaxInfo && m_leastSize.cx > 0)
        {
            reinterpret_cast<MJMinMaxInfo*>(msg.data)->minTrackSize = m_leastSize;
            return 0;
        }
        if (msg.message == MJMsg::MDIActivate)
            m_log->push_back(m_name + ":MDIActivate(" +
                             NameOf(static_cast<MJWindowHandle>(msg.param)) + ">" +
                             NameOf(static_cast<MJWindowHandle>(msg.data)) + ")");
        else if (msg.message == MJMsg::NcActivate && m_logNcActivate)
            m_log->push_back(m_name + ":NcActivate(" + std::to_string(msg.param) + ")");
        return MJMDIChildWnd::WindowProc(msg);
    }

    std::string NameOf(MJWindowHandle handle) const
    {
        auto found = m_names->find(handle);
        return found == m_names->end() ? "-" : found->second;
    }

    std::string m_name;
    Log* m_log;
    std::map<MJWindowHandle, std::string>* m_names;
    bool m_logNcActivate = false;
    MJDrawSize m_leastSize{0, 0}; // the window's own least size when set
};

class MJMDIClientTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_frame.CreateEx(0, ClassName, "Frame", MJWS::OverlappedWindow | MJWS::Visible,
                                     Rect(0, 0, 700, 520), nullptr));
        MJMDIClientCreateParams params;
        ASSERT_TRUE(m_client.CreateEx(0, MJMDIClientClassName, "",
                                      MJWS::Child | MJWS::Visible | MJWS::ClipChildren |
                                          MJWS::ClipSiblings | MJMDIS::AllChildStyles,
                                      Rect(0, 0, ClientWidth, ClientHeight), &m_frame, 59648,
                                      &params));
        m_frame.m_client = &m_client;
    }

    DocWnd* Add(const std::string& name, MJDrawRect rect = MJDrawRect(10, 10, 210, 160),
                std::uint32_t style = MJWS::OverlappedWindow | MJWS::Visible)
    {
        m_docs.push_back(std::make_unique<DocWnd>(name, &m_log, &m_names));
        DocWnd* doc = m_docs.back().get();
        doc->m_logNcActivate = m_logNcActivate;
        if (!doc->CreateEx(MJWSEx::MdiChild, ClassName, name, style, rect, &m_client))
            return nullptr;
        return doc;
    }

    MJWnd* Active(bool* maximised = nullptr)
    {
        return MJWnd::FromHandle(static_cast<MJWindowHandle>(m_client.SendMessage(
            MJMsg::MDIGetActive, 0, reinterpret_cast<std::intptr_t>(maximised))));
    }

    std::string ZOrder()
    {
        std::string order;
        for (MJWnd* w : m_client.GetChildren())
            order += m_names[w->GetHandle()];
        return order;
    }

    void Send(unsigned message, const MJWnd* doc, std::intptr_t data = 0)
    {
        m_client.SendMessage(message, doc ? doc->GetHandle() : 0, data);
    }

    // The client's area on the screen.
    MJDrawRect ClientOnScreen() { return m_client.ClientToScreen(m_client.GetClientRect()); }

    FrameWnd m_frame;
    MJGuiTestWnd m_client{"client", &m_log};
    std::map<MJWindowHandle, std::string> m_names;
    std::vector<std::unique_ptr<DocWnd>> m_docs;
    bool m_logNcActivate = false; // for the windows added from now on
};

TEST_F(MJMDIClientTest, TheLayerRegistersTheClientClassAndDocumentWindowsGetIdsFromTheFirstOne)
{
    EXPECT_NE(MJWindowManager::FindClass("mdiclient"), nullptr);
    // Without its parameters the client has no first id and is refused.
    MJWnd bare;
    EXPECT_FALSE(
        bare.CreateEx(0, MJMDIClientClassName, "", MJWS::Child, Rect(0, 0, 10, 10), &m_frame));

    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    ASSERT_TRUE(a && b);
    // A document window is a child of the area although its style did not say so.
    EXPECT_EQ(a->GetParentWindow(), &m_client);
    EXPECT_TRUE(a->GetStyle() & MJWS::Child);
    EXPECT_EQ(a->GetDlgCtrlID(), 0xFF00u);
    EXPECT_EQ(b->GetDlgCtrlID(), 0xFF01u);
    // The lowest free id is handed out again.
    a->DestroyWindow();
    DocWnd* c = Add("C");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetDlgCtrlID(), 0xFF00u);
}

TEST_F(MJMDIClientTest, ActivationTellsTheLosingWindowFirstWithBothHandles)
{
    DocWnd* a = Add("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(m_log, (Log{"A:MDIActivate(->A)"}));
    m_log.clear();
    a->m_logNcActivate = true;
    m_logNcActivate = true;
    DocWnd* b = Add("B", Rect(100, 100, 300, 250));
    ASSERT_TRUE(b);
    // Shown, the new window becomes the active one, on top, with the focus.
    EXPECT_EQ(m_log, (Log{"A:NcActivate(0)", "A:MDIActivate(A>B)", "B:NcActivate(1)",
                          "B:MDIActivate(A>B)"}));
    bool maximised = true;
    EXPECT_EQ(Active(&maximised), b);
    EXPECT_FALSE(maximised);
    EXPECT_EQ(ZOrder(), "BA");
    EXPECT_EQ(MJWindowManager::GetFocus(), b);

    m_log.clear();
    Send(MJMsg::MDIActivate, a);
    EXPECT_EQ(m_log, (Log{"B:NcActivate(0)", "B:MDIActivate(B>A)", "A:NcActivate(1)",
                          "A:MDIActivate(B>A)"}));
    EXPECT_EQ(ZOrder(), "AB");
    EXPECT_EQ(MJWindowManager::GetFocus(), a);
    // Activating the active one again tells nobody.
    m_log.clear();
    Send(MJMsg::MDIActivate, a);
    EXPECT_TRUE(m_log.empty());

    // Giving the frame the focus hands it to the active document window.
    MJWindowManager::SetFocus(&m_frame);
    EXPECT_EQ(MJWindowManager::GetFocus(), a);
    // Giving it to another document window activates that one.
    MJWindowManager::SetFocus(b);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(ZOrder(), "BA");
}

TEST_F(MJMDIClientTest, AClickInAnInactiveDocumentWindowOrInsideItActivatesIt)
{
    DocWnd* a = Add("A", Rect(0, 0, 300, 200));
    DocWnd* b = Add("B", Rect(250, 150, 550, 350));
    ASSERT_TRUE(a && b);
    MJGuiTestWnd view("view", &m_log);
    // Where A does not cover B.
    ASSERT_TRUE(view.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                              Rect(100, 60, 150, 110), b, 1));
    ASSERT_EQ(Active(), b);

    // A's client area where B does not cover it.
    m_log.clear();
    MJInput::Click(MJMouseButton::Left, a->ClientToScreen(MJDrawPoint(20, 20)));
    Pump();
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(m_log, (Log{"B:MDIActivate(B>A)", "A:MDIActivate(B>A)"}));
    EXPECT_EQ(ZOrder(), "AB");

    // A view inside B: B becomes active again.
    m_log.clear();
    MJDrawPoint p = view.ClientToScreen(MJDrawPoint(5, 5));
    ASSERT_EQ(MJWindowManager::WindowFromPoint(p), &view);
    MJInput::Click(MJMouseButton::Left, p);
    Pump();
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(m_log, (Log{"A:MDIActivate(A>B)", "B:MDIActivate(A>B)"}));

    // Clicking the active one changes nothing.
    m_log.clear();
    MJInput::Click(MJMouseButton::Left, b->ClientToScreen(MJDrawPoint(200, 100)));
    Pump();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MJMDIClientTest, NextAndPreviousGoRoundTheZOrderPassingOverHiddenAndDisabledWindows)
{
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    DocWnd* c = Add("C");
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(ZOrder(), "CBA");

    // Next activates the one below and sends the one left to the back.
    Send(MJMsg::MDINext, nullptr);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(ZOrder(), "BAC");
    Send(MJMsg::MDINext, nullptr);
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(ZOrder(), "ACB");
    // Previous takes the one at the back, undoing a step forward.
    Send(MJMsg::MDINext, nullptr, 1);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(ZOrder(), "BAC");
    Send(MJMsg::MDINext, nullptr, 1);
    EXPECT_EQ(Active(), c);
    EXPECT_EQ(ZOrder(), "CBA");

    // From a given window rather than the active one.
    Send(MJMsg::MDINext, b);
    EXPECT_EQ(Active(), a);

    c->EnableWindow(false);
    b->ShowWindow(MJShow::Hide);
    ASSERT_EQ(Active(), a);
    Send(MJMsg::MDINext, nullptr);
    EXPECT_EQ(Active(), a);
    Send(MJMsg::MDINext, nullptr, 1);
    EXPECT_EQ(Active(), a);
}

TEST_F(MJMDIClientTest, AMaximisedWindowFillsTheAreaAndPassesItsStateToTheNextActiveOne)
{
    DocWnd* a = Add("A", Rect(10, 10, 210, 160));
    DocWnd* b = Add("B", Rect(50, 60, 350, 260));
    ASSERT_TRUE(a && b);

    Send(MJMsg::MDIMaximize, a);
    bool maximised = false;
    EXPECT_EQ(Active(&maximised), a);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(a->IsZoomed());
    // Its client area is the area's; its caption and borders lie outside, hidden.
    EXPECT_EQ(a->ClientToScreen(a->GetClientRect()), ClientOnScreen());
    EXPECT_LT(a->GetPlacement().top, 0);
    EXPECT_EQ(MJWindowManager::WindowFromPoint(ClientOnScreen().TopLeft()), a);

    // Activating another one restores this one and maximises the other.
    Send(MJMsg::MDIActivate, b);
    EXPECT_TRUE(b->IsZoomed());
    EXPECT_FALSE(a->IsZoomed());
    EXPECT_EQ(a->GetPlacement(), Rect(10, 10, 210, 160));
    EXPECT_EQ(Active(&maximised), b);
    EXPECT_TRUE(maximised);

    // A window opened meanwhile opens maximised.
    DocWnd* c = Add("C", Rect(0, 0, 100, 100));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->IsZoomed());
    EXPECT_FALSE(b->IsZoomed());
    EXPECT_EQ(b->GetPlacement(), Rect(50, 60, 350, 260));

    // Next keeps the area's maximised state too.
    Send(MJMsg::MDINext, nullptr);
    EXPECT_EQ(Active(), b);
    EXPECT_TRUE(b->IsZoomed());
    EXPECT_FALSE(c->IsZoomed());

    Send(MJMsg::MDIRestore, b);
    EXPECT_FALSE(b->IsZoomed());
    EXPECT_EQ(b->GetPlacement(), Rect(50, 60, 350, 260));
    EXPECT_EQ(Active(&maximised), b);
    EXPECT_FALSE(maximised);

    // The maximised window follows the area's size.
    Send(MJMsg::MDIMaximize, b);
    m_client.MoveWindow(Rect(0, 0, 500, 300));
    EXPECT_EQ(b->ClientToScreen(b->GetClientRect()), ClientOnScreen());
    // Maximising a window that is not the active one activates it; one is maximised at a time.
    Send(MJMsg::MDIMaximize, a);
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(a->IsZoomed());
    EXPECT_FALSE(b->IsZoomed());
}

TEST_F(MJMDIClientTest, TheCaptionButtonsGoThroughTheArea)
{
    DocWnd* a = Add("A", Rect(10, 10, 210, 160));
    DocWnd* b = Add("B", Rect(250, 100, 500, 300));
    ASSERT_TRUE(a && b);
    auto press = [](MJWnd& w, int hit)
    {
        for (const MJCaptionButton& button : MJWindowFrame::GetCaptionButtons(w))
            if (button.hit == hit)
            {
                MJDrawRect r = button.rect.Offset(w.GetWindowRect().left, w.GetWindowRect().top);
                MJInput::Click(MJMouseButton::Left,
                               MJDrawPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                Pump();
                return true;
            }
        return false;
    };

    // The maximise box of the window behind: it is activated and maximised.
    ASSERT_TRUE(press(*a, MJHitMaxButton));
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(a->IsZoomed());

    // Its double-clicked caption is out of reach now; restore through the area.
    Send(MJMsg::MDIRestore, a);
    ASSERT_FALSE(a->IsZoomed());
    ASSERT_TRUE(press(*a, MJHitMinButton));
    EXPECT_TRUE(a->IsIconic());
    EXPECT_EQ(Active(), b);

    // The close box destroys the window through the area, which hears it.
    std::vector<unsigned> heard;
    m_client.m_handler = [&heard](MJMessage& msg, std::intptr_t&)
    {
        heard.push_back(msg.message);
        return false;
    };
    ASSERT_TRUE(press(*b, MJHitClose));
    EXPECT_FALSE(b->IsWindow());
    m_client.m_handler = nullptr;
    EXPECT_NE(std::find(heard.begin(), heard.end(), MJMsg::MDIDestroy), heard.end());
    EXPECT_EQ(Active(), a);
}

TEST_F(MJMDIClientTest, CloseWindowMinimisesADocumentWindowToTheBottomOfTheArea)
{
    DocWnd* a = Add("A", Rect(10, 10, 210, 160));
    DocWnd* b = Add("B", Rect(50, 60, 350, 260));
    ASSERT_TRUE(a && b);

    ASSERT_TRUE(b->CloseWindow());
    EXPECT_TRUE(b->IsIconic());
    EXPECT_TRUE(b->IsWindow());
    EXPECT_EQ(b->GetPlacement(), Rect(0, ClientHeight - IconHeight, IconWidth, ClientHeight));
    // The next window that is not minimised takes over.
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(MJWindowManager::GetFocus(), a);

    // The last one minimised stays active; the focus goes to the area.
    ASSERT_TRUE(a->CloseWindow());
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_client);
    EXPECT_EQ(a->GetPlacement(),
              Rect(IconWidth, ClientHeight - IconHeight, 2 * IconWidth, ClientHeight));

    // Restored, a window goes back to its place and becomes active.
    Send(MJMsg::MDIRestore, b);
    EXPECT_FALSE(b->IsIconic());
    EXPECT_EQ(b->GetPlacement(), Rect(50, 60, 350, 260));
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(MJWindowManager::GetFocus(), b);

    // Lined up again, the minimised ones close the gap.
    Send(MJMsg::MDIIconArrange, nullptr);
    EXPECT_EQ(a->GetPlacement(), Rect(0, ClientHeight - IconHeight, IconWidth, ClientHeight));
}

TEST_F(MJMDIClientTest, CascadeStepsFromTheBackAndPassesOverDisabledWindows)
{
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    DocWnd* c = Add("C");
    ASSERT_TRUE(a && b && c);
    b->EnableWindow(false);
    Send(MJMsg::MDIMaximize, c);

    EXPECT_NE(m_client.SendMessage(MJMsg::MDICascade, MJMDITile::SkipDisabled), 0);
    // The maximised one is restored first; the top one lies in front, one step down.
    EXPECT_FALSE(c->IsZoomed());
    int w = ClientWidth - CascadeStep, h = ClientHeight - CascadeStep;
    EXPECT_EQ(a->GetPlacement(), Rect(0, 0, w, h));
    EXPECT_EQ(c->GetPlacement(), Rect(CascadeStep, CascadeStep, ClientWidth, ClientHeight));
    EXPECT_EQ(b->GetPlacement(), Rect(10, 10, 210, 160));
    EXPECT_EQ(Active(), c);

    // Without the flag the disabled one takes part.
    m_client.SendMessage(MJMsg::MDICascade, 0);
    w = ClientWidth - 2 * CascadeStep;
    h = ClientHeight - 2 * CascadeStep;
    EXPECT_EQ(a->GetPlacement(), Rect(0, 0, w, h));
    EXPECT_EQ(b->GetPlacement(), Rect(CascadeStep, CascadeStep, CascadeStep + w, CascadeStep + h));
    EXPECT_EQ(c->GetPlacement(),
              Rect(2 * CascadeStep, 2 * CascadeStep, 2 * CascadeStep + w, 2 * CascadeStep + h));

    // Many windows start again at the corner rather than shrink below half the area.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Add("x"));
    m_client.SendMessage(MJMsg::MDICascade, 0);
    // 11 windows, runs of 9 (8 steps keep 400 - 184 >= 200): the back one and the tenth
    // share the corner.
    EXPECT_EQ(a->GetPlacement().TopLeft(), MJDrawPoint(0, 0));
    EXPECT_EQ(a->GetPlacement().Height(), ClientHeight - 8 * CascadeStep);
    EXPECT_EQ(m_client.GetChildren()[1]->GetPlacement().TopLeft(), MJDrawPoint(0, 0));
    EXPECT_EQ(m_client.GetChildren()[0]->GetPlacement().TopLeft(),
              MJDrawPoint(CascadeStep, CascadeStep));
}

TEST_F(MJMDIClientTest, TileSharesTheAreaAboveTheMinimisedWindowsInZOrder)
{
    struct Case
    {
        int windows;
        unsigned flags;
        std::vector<MJDrawRect> expected; // in z-order, the active one first
    };
    const std::vector<Case> cases = {
        {3,
         MJMDITile::Vertical,
         {Rect(0, 0, 200, 400), Rect(200, 0, 400, 400), Rect(400, 0, 600, 400)}},
        {3,
         MJMDITile::Horizontal,
         {Rect(0, 0, 600, 133), Rect(0, 133, 600, 266), Rect(0, 266, 600, 400)}},
        // Two columns of two and three: the last strip takes the one left over.
        {5,
         MJMDITile::Vertical,
         {Rect(0, 0, 300, 200), Rect(0, 200, 300, 400), Rect(300, 0, 600, 133),
          Rect(300, 133, 600, 266), Rect(300, 266, 600, 400)}},
        {4,
         MJMDITile::Horizontal | MJMDITile::SkipDisabled,
         {Rect(0, 0, 300, 200), Rect(300, 0, 600, 200), Rect(0, 200, 300, 400),
          Rect(300, 200, 600, 400)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.windows << " windows, flags " << c.flags);
        for (MJWnd* w : m_client.GetChildren())
            w->DestroyWindow();
        for (int i = 0; i < c.windows; ++i)
            ASSERT_TRUE(Add(std::string(1, static_cast<char>('A' + i))));
        EXPECT_NE(m_client.SendMessage(MJMsg::MDITile, c.flags), 0);
        std::vector<MJDrawRect> placed;
        for (MJWnd* w : m_client.GetChildren())
            placed.push_back(w->GetPlacement());
        EXPECT_EQ(placed, c.expected);
    }

    // A disabled window is passed over with the flag; minimised ones keep their row.
    for (MJWnd* w : m_client.GetChildren())
        w->DestroyWindow();
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    DocWnd* c = Add("C");
    ASSERT_TRUE(a && b && c);
    b->EnableWindow(false);
    a->CloseWindow();
    m_client.SendMessage(MJMsg::MDITile, MJMDITile::Horizontal | MJMDITile::SkipDisabled);
    int above = ClientHeight - IconHeight;
    EXPECT_EQ(c->GetPlacement(), Rect(0, 0, ClientWidth, above));
    EXPECT_EQ(b->GetPlacement(), Rect(10, 10, 210, 160));
    EXPECT_EQ(a->GetPlacement(), Rect(0, above, IconWidth, ClientHeight));

    // Nothing to arrange.
    c->CloseWindow();
    EXPECT_EQ(m_client.SendMessage(MJMsg::MDITile, MJMDITile::SkipDisabled), 0);
}

// Tile and Cascade make no window smaller than the least size it answers:
// where the shares are smaller, the windows overlap from their places.
TEST_F(MJMDIClientTest, ArrangingKeepsEachWindowsLeastSize)
{
    for (int i = 0; i < 6; ++i)
    {
        DocWnd* doc = Add(std::string(1, static_cast<char>('A' + i)));
        ASSERT_TRUE(doc);
        doc->m_leastSize = MJDrawSize(250, 180);
    }
    EXPECT_NE(m_client.SendMessage(MJMsg::MDITile, MJMDITile::Vertical), 0);
    std::vector<MJDrawRect> placed;
    for (MJWnd* w : m_client.GetChildren())
        placed.push_back(w->GetPlacement());
    // Three columns of two, each share 200 by 200: as high, wider.
    EXPECT_EQ(placed, (std::vector<MJDrawRect>{Rect(0, 0, 250, 200), Rect(0, 200, 250, 400),
                                               Rect(200, 0, 450, 200), Rect(200, 200, 450, 400),
                                               Rect(400, 0, 650, 200), Rect(400, 200, 650, 400)}));
    EXPECT_NE(m_client.SendMessage(MJMsg::MDICascade, 0), 0);
    for (MJWnd* w : m_client.GetChildren())
    {
        EXPECT_GE(w->GetPlacement().Width(), 250);
        EXPECT_GE(w->GetPlacement().Height(), 180);
    }
}

TEST_F(MJMDIClientTest, DestroyingTheActiveWindowActivatesTheNextOneMaximisedWhenItWas)
{
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    DocWnd* c = Add("C");
    ASSERT_TRUE(a && b && c);
    Send(MJMsg::MDIMaximize, c);
    ASSERT_EQ(ZOrder(), "CBA");

    m_log.clear();
    Send(MJMsg::MDIDestroy, c);
    EXPECT_FALSE(c->IsWindow());
    EXPECT_EQ(m_log, (Log{"C:MDIActivate(C>B)", "B:MDIActivate(C>B)"}));
    bool maximised = false;
    EXPECT_EQ(Active(&maximised), b);
    EXPECT_TRUE(maximised);

    // Destroyed without the area's help, the active one hands over the same way.
    b->DestroyWindow();
    EXPECT_EQ(Active(&maximised), a);
    EXPECT_TRUE(maximised);

    // A window that is not the active one leaves the activation alone.
    DocWnd* d = Add("D");
    ASSERT_TRUE(d);
    Send(MJMsg::MDIActivate, a);
    m_log.clear();
    Send(MJMsg::MDIDestroy, d);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(Active(), a);

    // The last one leaves no active window behind.
    m_log.clear();
    Send(MJMsg::MDIDestroy, a);
    EXPECT_EQ(m_log, (Log{"A:MDIActivate(A>-)"}));
    EXPECT_EQ(Active(&maximised), nullptr);
    EXPECT_FALSE(maximised);
    // Messages about windows that are not the area's do nothing.
    MJGuiTestWnd stranger("s", nullptr);
    ASSERT_TRUE(stranger.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible, Rect(0, 0, 10, 10),
                                  &m_frame));
    for (unsigned message : {MJMsg::MDIActivate, MJMsg::MDIMaximize, MJMsg::MDIRestore,
                             MJMsg::MDIDestroy, MJMsg::MDINext})
        Send(message, &stranger);
    EXPECT_TRUE(stranger.IsWindow());
    EXPECT_FALSE(stranger.IsZoomed());
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(MJMDIClientTest, TheFrameProcedureSizesTheAreaAndShowsTheActiveCaptionWithTheFrame)
{
    DocWnd* a = Add("A", Rect(10, 10, 210, 160));
    DocWnd* b = Add("B", Rect(250, 10, 450, 160));
    ASSERT_TRUE(a && b);
    b->m_logNcActivate = true;
    // A point of the caption bar away from the title and the buttons.
    auto caption = [](MJWnd& w)
    {
        Pump();
        MJDrawRect window = w.GetWindowRect();
        MJDrawRect client = w.GetClientArea();
        return MJWindowManager::CaptureScreen().GetPixel(
            window.left + client.left + client.Width() / 3, window.top + client.top - 8);
    };
    const MJColour active = MJGetSysColour(MJSysColour::ActiveCaption);
    const MJColour inactive = MJGetSysColour(MJSysColour::InactiveCaption);
    EXPECT_EQ(caption(*b), active);
    EXPECT_EQ(caption(*a), inactive);

    // Another frame takes the activation: the active document window looks inactive.
    MJGuiTestWnd other("other", nullptr);
    m_log.clear();
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(600, 0, 800, 200), nullptr));
    EXPECT_EQ(m_log, (Log{"B:NcActivate(0)"}));
    EXPECT_EQ(caption(*b), inactive);

    // Back again, with the focus handed to the active document window.
    m_log.clear();
    MJWindowManager::SetActiveWindow(&m_frame);
    EXPECT_EQ(m_log, (Log{"B:NcActivate(1)"}));
    EXPECT_EQ(MJWindowManager::GetFocus(), b);
    EXPECT_EQ(caption(*b), active);

    m_frame.MoveWindow(Rect(0, 0, 500, 400));
    EXPECT_EQ(m_client.GetPlacement(), m_frame.GetClientRect());
    EXPECT_EQ(caption(*b), active);
}
} // namespace

namespace
{
// A document window that deletes itself once its window is gone, and may act
// on one message.
class SelfDeletingDoc : public MJMDIChildWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (m_onMessage)
        {
            // The handler may take this window down with the area.
            MJWindowHandle self = GetHandle();
            auto handler = m_onMessage;
            if (handler(msg))
            {
                if (MJWnd::FromHandle(self) == this)
                    m_onMessage = nullptr;
                return 0;
            }
        }
        return MJMDIChildWnd::WindowProc(msg);
    }
    void PostNcDestroy() override { delete this; }
    std::function<bool(MJMessage&)> m_onMessage;
};

// Arranging sends Size and Move to one window after another; a handler that
// destroys another document window (or the area itself) ends nothing badly.
TEST_F(MJMDIClientTest, ArrangingSurvivesAHandlerThatDestroysAnotherWindow)
{
    struct Case
    {
        const char* name;
        unsigned message;
        std::uintptr_t param;
        int actor;  // the window whose Size handler acts: 0 front ... 2 back
        int victim; // the window it destroys; -1 the area
    };
    const Case cases[] = {
        {"tile, a later window", MJMsg::MDITile, MJMDITile::Vertical, 0, 2},
        {"cascade, a later window", MJMsg::MDICascade, 0, 2, 0},
        {"tile, the area", MJMsg::MDITile, MJMDITile::Horizontal, 0, -1},
        {"cascade, the area", MJMsg::MDICascade, 0, 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!m_client.IsWindow())
        {
            MJMDIClientCreateParams params;
            ASSERT_TRUE(m_client.CreateEx(
                0, MJMDIClientClassName, "", MJWS::Child | MJWS::Visible | MJWS::ClipChildren,
                Rect(0, 0, ClientWidth, ClientHeight), &m_frame, 59648, &params));
        }
        SelfDeletingDoc* docs[3];
        for (int i = 2; i >= 0; --i)
        {
            docs[i] = new SelfDeletingDoc;
            ASSERT_TRUE(docs[i]->CreateEx(MJWSEx::MdiChild, ClassName, "d",
                                          MJWS::OverlappedWindow | MJWS::Visible,
                                          MJDrawRect(10, 10, 210, 160), &m_client));
        }
        MJWindowHandle victim = c.victim < 0 ? m_client.GetHandle() : docs[c.victim]->GetHandle();
        docs[c.actor]->m_onMessage = [victim](MJMessage& msg)
        {
            if (msg.message != MJMsg::Size)
                return false;
            if (MJWnd* w = MJWnd::FromHandle(victim))
                w->DestroyWindow();
            return true;
        };
        m_client.SendMessage(c.message, c.param);
        EXPECT_EQ(MJWnd::FromHandle(victim), nullptr);
        if (m_client.IsWindow())
            for (MJWnd* w : m_client.GetChildren())
                w->DestroyWindow();
    }
}

TEST_F(MJMDIClientTest,
       DocumentWindowsShowTheirFramesFromTheFirstLoopAndLeaveNothingBehindWhenMoved)
{
    // A frame that erases its client area, made with its area and document
    // windows before any message is pumped, as a program starts.
    MJGuiTestWnd frame("F", nullptr), client("client", nullptr);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "Frame", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 700, 520), nullptr));
    MJMDIClientCreateParams params;
    ASSERT_TRUE(
        client.CreateEx(0, MJMDIClientClassName, "",
                        MJWS::Child | MJWS::Visible | MJWS::ClipChildren | MJWS::ClipSiblings,
                        Rect(0, 0, ClientWidth, ClientHeight), &frame, 59648, &params));
    DocWnd a("A", &m_log, &m_names), b("B", &m_log, &m_names);
    ASSERT_TRUE(a.CreateEx(MJWSEx::MdiChild, ClassName, "A", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(10, 10, 210, 160), &client));
    ASSERT_TRUE(b.CreateEx(MJWSEx::MdiChild, ClassName, "B", MJWS::OverlappedWindow | MJWS::Visible,
                           Rect(100, 100, 300, 250), &client));
    Pump();
    auto pixel = [](MJWnd& w, int x, int y)
    {
        MJDrawPoint p = w.ClientToScreen(MJDrawPoint(x, y));
        return MJWindowManager::CaptureScreen().GetPixel(p.x, p.y);
    };
    // A point of each caption bar away from the title and the buttons.
    auto caption = [&pixel](MJWnd& w) { return pixel(w, w.GetClientRect().Width() / 3, -8); };
    EXPECT_EQ(caption(b), MJGetSysColour(MJSysColour::ActiveCaption));
    EXPECT_EQ(caption(a), MJGetSysColour(MJSysColour::InactiveCaption));

    // Moved away, the active window's image does not stay on the one below or on the area.
    MJDrawPoint oldCaption = b.ClientToScreen(MJDrawPoint(20, -8));
    MJDrawPoint oldClient = b.ClientToScreen(MJDrawPoint(150, 100));
    b.MoveWindow(Rect(350, 10, 550, 160));
    Pump();
    MJBitmap screen = MJWindowManager::CaptureScreen();
    EXPECT_EQ(screen.GetPixel(oldCaption.x, oldCaption.y), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(screen.GetPixel(oldClient.x, oldClient.y), MJGetSysColour(MJSysColour::AppWorkspace));
    EXPECT_EQ(caption(b), MJGetSysColour(MJSysColour::ActiveCaption));
}
} // namespace
