#include "ui/MJUIMDIClientWnd.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowFrame.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIMDIChildWnd.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"
#include "ui/tests/MJUIMenuTestSupport.h"

namespace
{
using namespace MJUIStandardCommand;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

MJOSGUID StandardGuid()
{
    return MJUIStandardElementSource::ms_guid;
}

MJDrawPoint Centre(const MJDrawRect& r)
{
    return MJDrawPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A frame whose client area the document area fills.
class FrameWnd : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::EraseBkgnd)
            return 1;
        return MJDefFrameProc(*this, m_client, msg);
    }
    MJWnd* m_client = nullptr;
};

// A document window with a title; it counts the objects deleted and can lose
// caption boxes or refuse to be made.
class DocWnd : public MJUIMDIChildWnd
{
public:
    explicit DocWnd(std::string title, std::uint32_t removeStyle = 0)
        : m_title(std::move(title)), m_removeStyle(removeStyle)
    {
    }
    ~DocWnd() override { ms_deleted.push_back(m_title); }

    bool Create(MJUIMDIClientWnd* client, const MJDrawRect& rect) override
    {
        if (m_refuse)
            return false;
        if (!MJUIMDIChildWnd::Create(client, rect))
            return false;
        SetWindowText(m_title);
        if (m_removeStyle != 0)
            ModifyStyle(m_removeStyle, 0);
        return true;
    }

    std::string m_title;
    std::uint32_t m_removeStyle;
    bool m_refuse = false;
    static inline std::vector<std::string> ms_deleted;
};

// Writes down the activations its document windows report.
class TestClient : public MJUIMDIClientWnd
{
public:
    void OnMDIChildActivation(bool activate, MJWnd* activated, MJWnd* deactivated) override
    {
        m_activations.push_back(std::string(activate ? "on " : "off ") + Title(activated) + ">" +
                                Title(deactivated));
    }
    static std::string Title(MJWnd* window) { return window ? window->GetWindowText() : "-"; }

    using MJUIMDIClientWnd::GetFirstMaximised;
    using MJUIMDIClientWnd::ms_event_map;
    using MJUIMDIClientWnd::ms_event_map_total;

    std::vector<std::string> m_activations;
};

class MJUIMDIClientWndTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        DocWnd::ms_deleted.clear();
        // A borderless frame: its client area is 1000 x 600.
        ASSERT_TRUE(m_frame.CreateEx(0, ClassName, "Frame", MJWS::Popup | MJWS::Visible,
                                     Rect(0, 0, 1000, 600), nullptr));
        ASSERT_TRUE(m_client.Create(&m_frame));
        m_frame.m_client = &m_client;
        m_manager->AddNotificationTarget(&m_client, 0);
        BuildWindowMenu();
    }
    void TearDown() override
    {
        m_manager->RemoveNotificationTarget(&m_client);
        MenuTest::TearDown();
    }

    DocWnd* Add(const std::string& title, std::uint32_t removeStyle = 0)
    {
        MJAutoPtr2<MJUIMDIChildWnd> holder(new DocWnd(title, removeStyle));
        auto* doc = static_cast<DocWnd*>(holder.Get());
        if (!m_client.AddChildWindow(holder))
            return nullptr;
        EXPECT_FALSE(holder) << "the area took it over";
        return doc;
    }

    // Window: Next, Previous, -, Cascade, Tile Horizontally, Tile
    // Vertically, -, Close All, Windows..., -, Show Window.
    void BuildWindowMenu()
    {
        m_windowMenu.SetSourceGUID(StandardGuid());
        m_windowMenu.SetId(WindowMenu);
        const std::pair<int, const char*> items[] = {
            {71, "Next Window"}, {72, "Previous Window"},   {0, nullptr},
            {73, "Cascade"},     {74, "Tile Horizontally"}, {75, "Tile Vertically"},
            {0, nullptr},        {77, "Close All"},         {78, "Windows..."},
            {0, nullptr},        {76, "Show Window"},
        };
        for (const auto& [id, text] : items)
        {
            if (text == nullptr)
            {
                m_windowMenu.InsertSeparator(m_windowMenu.GetTotalItems());
                continue;
            }
            MJUIElementCommand* command = AddMenuTestCommand(m_windowMenu, text, id);
            command->SetSourceGUID(StandardGuid());
        }
    }

    // Opens the Window menu as the menu bar does and answers each item as
    // "<text>" or "<text> [disabled]", the window entries with their data.
    std::vector<std::string> OpenWindowMenu()
    {
        m_windowMenu.ShowPopup(MJDrawPoint(20, 20));
        std::vector<std::string> items;
        for (int i = 0; i < m_windowMenu.GetTotalItems(); ++i)
        {
            MJUIElement* element = m_windowMenu.GetElement(i);
            if (element == nullptr)
            {
                items.push_back("-");
                continue;
            }
            std::string item = MenuTestText(m_windowMenu.GetItemSetText(i));
            if (element->GetId() == 76 &&
                element->GetElementIntData() != MJUIElement::NoIntegerData)
                item += " #" + std::to_string(element->GetElementIntData());
            if (!m_windowMenu.GetItemEnabled(i))
                item += " [disabled]";
            items.push_back(item);
        }
        m_windowMenu.HidePopup();
        return items;
    }

    // A command of the standard source offered to the manager's targets.
    bool Command(int id)
    {
        MJUIElementCommand command;
        command.SetSourceGUID(StandardGuid());
        command.SetId(id);
        MJUIEventNotification notification(&command, MJUIEventNotification::EventCommand);
        return m_manager->NotifyTargets(&notification);
    }

    // Clicks a caption button of a document window through the input devices.
    static void ClickCaptionButton(MJWnd& window, int hit)
    {
        for (const MJCaptionButton& button : MJWindowFrame::GetCaptionButtons(window))
        {
            if (button.hit != hit)
                continue;
            const MJDrawPoint origin = window.GetWindowRect().TopLeft();
            const MJDrawPoint centre = Centre(button.rect);
            MJInput::Click(MJMouseButton::Left,
                           MJDrawPoint(origin.x + centre.x, origin.y + centre.y));
            MJGuiPump();
            return;
        }
        ADD_FAILURE() << "no such caption button";
    }

    FrameWnd m_frame;
    TestClient m_client;
    MJUIElementMenu m_windowMenu;
};

TEST_F(MJUIMDIClientWndTest, AreaFillsTheFrameAndNewWindowsTakeFourFifthsOfIt)
{
    EXPECT_EQ(m_client.GetParentWindow(), &m_frame);
    EXPECT_EQ(m_client.GetDlgCtrlID(), 59648u);
    EXPECT_EQ(m_client.GetClientRect(), Rect(0, 0, 1000, 600));

    DocWnd* a = Add("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPlacement(), Rect(0, 0, 800, 480));
    EXPECT_EQ(a->GetMDIClientWnd(), &m_client);
    EXPECT_EQ(a->GetParentWindow(), &m_client);
    EXPECT_FALSE(a->IsZoomed());

    // Truncating fifths, a caption's step down and right from the one
    // shown, and ids counting from 65279 by the windows held.
    m_client.MoveWindow(Rect(0, 0, 999, 599));
    DocWnd* b = Add("B");
    ASSERT_NE(b, nullptr);
    const int step =
        MJGetSystemMetric(MJSysMetric::CyCaption) + MJGetSystemMetric(MJSysMetric::CyFrame);
    EXPECT_EQ(b->GetPlacement(), Rect(step, step, step + 799, step + 479));
    EXPECT_EQ(a->GetDlgCtrlID(), 65279u);
    EXPECT_EQ(b->GetDlgCtrlID(), 65280u);
    EXPECT_EQ(m_client.GetActiveChild(), b);
    EXPECT_EQ(m_client.GetTotalChildWindows(), 2);
    EXPECT_THAT(std::vector<MJUIMDIChildWnd*>(m_client.ChildBegin(), m_client.ChildEnd()),
                ElementsAre(a, b));

    // A window that cannot be made stays with the caller.
    MJAutoPtr2<MJUIMDIChildWnd> refused(new DocWnd("refused"));
    static_cast<DocWnd*>(refused.Get())->m_refuse = true;
    EXPECT_FALSE(m_client.AddChildWindow(refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(m_client.GetTotalChildWindows(), 2);
}

TEST_F(MJUIMDIClientWndTest, MaximisedStateCarriesOverToTheNextWindowWhenNoneIsOpen)
{
    // Maximised by its caption's box, closed by the menu bar's close button:
    // the next one opens maximised.
    DocWnd* a = Add("A");
    ASSERT_NE(a, nullptr);
    ClickCaptionButton(*a, MJHitMaxButton);
    ASSERT_TRUE(a->IsZoomed());
    m_client.OnClickMDIChildClose();
    MJGuiPump();
    EXPECT_THAT(DocWnd::ms_deleted, ElementsAre("A")) << "the area deletes the object";
    EXPECT_EQ(m_client.GetTotalChildWindows(), 0);
    EXPECT_TRUE(m_client.GetFirstMaximised());

    DocWnd* b = Add("B");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsZoomed());

    // Restored by the menu bar's restore button and closed by its caption's
    // close box: the next one opens restored.
    m_client.OnClickMDIChildRestore();
    EXPECT_FALSE(b->IsZoomed());
    ClickCaptionButton(*b, MJHitClose);
    EXPECT_THAT(DocWnd::ms_deleted, ElementsAre("A", "B"));
    DocWnd* c = Add("C");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsZoomed());

    // While a window is open its state decides, whatever the last one
    // closed was.
    m_client.MaximiseChild(c);
    DocWnd* d = Add("D");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsZoomed());
    m_client.RestoreChild(d);
    m_client.DestroyChild(c);
    EXPECT_FALSE(m_client.GetFirstMaximised());
    m_client.MaximiseChild(d);
    DocWnd* e = Add("E");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsZoomed());
}

// New windows cascade over the ones shown, and start again at the corner
// before one would leave the area; minimised windows take no step.
TEST_F(MJUIMDIClientWndTest, NewWindowsCascadeWithinTheArea)
{
    const int step =
        MJGetSystemMetric(MJSysMetric::CyCaption) + MJGetSystemMetric(MJSysMetric::CyFrame);
    // 600 high: 120 pixels of room below a window of 480.
    const int places = 120 / step + 1;
    std::vector<DocWnd*> windows;
    for (int i = 0; i <= places; ++i)
    {
        windows.push_back(Add("W" + std::to_string(i)));
        ASSERT_NE(windows.back(), nullptr);
        const int offset = (i % places) * step;
        EXPECT_EQ(windows.back()->GetPlacement(), Rect(offset, offset, offset + 800, offset + 480))
            << i;
        EXPECT_LE(windows.back()->GetPlacement().bottom, 600);
    }
    for (DocWnd* w : windows)
        w->ShowWindow(MJShow::Minimize);
    DocWnd* last = Add("after");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPlacement(), Rect(0, 0, 800, 480));
}

TEST_F(MJUIMDIClientWndTest, WindowMenuNumbersTheFirstTenWindowsAndListsTheRestByTitle)
{
    std::vector<DocWnd*> docs;
    for (int i = 1; i <= 12; ++i)
        docs.push_back(Add("Doc " + std::to_string(i)));
    const std::vector<std::string> head = {"Next Window",
                                           "Previous Window",
                                           "-",
                                           "Cascade",
                                           "Tile Horizontally",
                                           "Tile Vertically",
                                           "-",
                                           "Close All [disabled]",
                                           "Windows... [disabled]",
                                           "-"};
    std::vector<std::string> expected = head;
    for (const char* entry :
         {"&1 Doc 1 #0", "&2 Doc 2 #1", "&3 Doc 3 #2", "&4 Doc 4 #3", "&5 Doc 5 #4", "&6 Doc 6 #5",
          "&7 Doc 7 #6", "&8 Doc 8 #7", "&9 Doc 9 #8", "1&0 Doc 10 #9", "Doc 11 #10", "Doc 12 #11"})
        expected.push_back(entry);
    EXPECT_THAT(OpenWindowMenu(), ElementsAreArray(expected));

    // Opened again after windows went: the entries follow, none left over.
    m_client.DestroyChild(docs[0]);
    m_client.DestroyChild(docs[10]);
    expected = head;
    for (const char* entry :
         {"&1 Doc 2 #0", "&2 Doc 3 #1", "&3 Doc 4 #2", "&4 Doc 5 #3", "&5 Doc 6 #4", "&6 Doc 7 #5",
          "&7 Doc 8 #6", "&8 Doc 9 #7", "&9 Doc 10 #8", "1&0 Doc 12 #9"})
        expected.push_back(entry);
    EXPECT_THAT(OpenWindowMenu(), ElementsAreArray(expected));

    // With no window the placeholder goes too; later entries are appended.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        m_client.DestroyChild(docs[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m_client.GetTotalChildWindows(), 0);
    expected = head;
    expected.front() = "Next Window [disabled]";
    expected[1] = "Previous Window [disabled]";
    EXPECT_THAT(OpenWindowMenu(), ElementsAreArray(expected));
    Add("Alone");
    expected.front() = "Next Window [disabled]";
    expected.push_back("&1 Alone #0");
    EXPECT_THAT(OpenWindowMenu(), ElementsAreArray(expected));
}

TEST_F(MJUIMDIClientWndTest, NextAndPreviousNeedTwoWindowsAndCloseAllStaysDisabled)
{
    struct Case
    {
        int windows;
        bool nextEnabled;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}})
    {
        while (m_client.GetTotalChildWindows() < c.windows)
            Add("W" + std::to_string(m_client.GetTotalChildWindows()));
        const std::vector<std::string> items = OpenWindowMenu();
        const char* suffix = c.nextEnabled ? "" : " [disabled]";
        EXPECT_EQ(items[0], std::string("Next Window") + suffix) << c.windows;
        EXPECT_EQ(items[1], std::string("Previous Window") + suffix) << c.windows;
        // Answered, and shown disabled rather than enabled doing nothing.
        EXPECT_EQ(items[7], "Close All [disabled]") << c.windows;
        EXPECT_EQ(items[8], "Windows... [disabled]") << c.windows;
        EXPECT_EQ(items[3], "Cascade") << c.windows;
    }
    EXPECT_TRUE(Command(WindowCloseAll));
    EXPECT_TRUE(Command(WindowManage));
    EXPECT_EQ(m_client.GetTotalChildWindows(), 3) << "they do nothing";
}

TEST_F(MJUIMDIClientWndTest, ChoosingFromTheWindowMenuActivatesWindows)
{
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    DocWnd* c = Add("C");
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(m_client.GetActiveChild(), c);

    // A window entry, clicked in the open menu.
    Step(
        [this]
        {
            MJUIElement* entry = m_windowMenu.GetElement(m_windowMenu.GetTotalItems() - 3);
            ASSERT_NE(entry, nullptr);
            MJInput::Click(MJMouseButton::Left, Centre(m_windowMenu.GetElementRect(entry)));
        });
    m_windowMenu.TrackPopupMenu(MJDrawPoint(20, 20), false);
    EXPECT_EQ(m_client.GetActiveChild(), a);

    // Next goes down the z-order (C was under A), previous back up.
    Step(
        [this]
        {
            MJInput::Click(MJMouseButton::Left,
                           Centre(m_windowMenu.GetElementRect(m_windowMenu.GetElement(0))));
        });
    m_windowMenu.TrackPopupMenu(MJDrawPoint(20, 20), false);
    EXPECT_EQ(m_client.GetActiveChild(), c);
    EXPECT_TRUE(Command(WindowPrevious));
    EXPECT_EQ(m_client.GetActiveChild(), a);

    // An entry whose window has gone meanwhile does nothing.
    MJUIElementCommand stale;
    stale.SetSourceGUID(StandardGuid());
    stale.SetId(WindowShow);
    stale.SetElementIntData(7);
    MJUIEventNotification notification(&stale, MJUIEventNotification::EventCommand);
    EXPECT_TRUE(m_manager->NotifyTargets(&notification));
    EXPECT_EQ(m_client.GetActiveChild(), a);
}

TEST_F(MJUIMDIClientWndTest, CascadeAndTileArrangeThroughTheCommands)
{
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    ASSERT_TRUE(a && b);
    m_client.MaximiseChild(b);
    EXPECT_NE(m_client.GetMDIChildButtonFlags(), 0u);

    // Tiling restores the maximised window; the active one comes first.
    EXPECT_TRUE(Command(WindowTileVertically));
    EXPECT_FALSE(b->IsZoomed());
    EXPECT_EQ(m_client.GetMDIChildButtonFlags(), 0u);
    EXPECT_EQ(b->GetPlacement(), Rect(0, 0, 500, 600));
    EXPECT_EQ(a->GetPlacement(), Rect(500, 0, 1000, 600));
    EXPECT_TRUE(Command(WindowTileHorizontally));
    EXPECT_EQ(b->GetPlacement(), Rect(0, 0, 1000, 300));
    EXPECT_EQ(a->GetPlacement(), Rect(0, 300, 1000, 600));

    // Cascade: from the back, each one a step lower and to the right.
    EXPECT_TRUE(Command(WindowCascade));
    const MJDrawRect back = a->GetPlacement();
    const MJDrawRect front = b->GetPlacement();
    EXPECT_EQ(back.TopLeft(), MJDrawPoint(0, 0));
    EXPECT_GT(front.left, back.left);
    EXPECT_EQ(front.left - back.left, front.top - back.top);
    EXPECT_EQ(front.Size(), back.Size());
}

TEST_F(MJUIMDIClientWndTest, MenuBarButtonsFollowTheMaximisedWindowsStyle)
{
    struct Case
    {
        std::uint32_t removed;
        bool maximise;
        unsigned flags;
    };
    const Case cases[] = {
        {0, false, 0},
        {0, true, MJUIToolBar::MDIClose | MJUIToolBar::MDIMinimise | MJUIToolBar::MDIRestore},
        {MJWS::MaximizeBox, true, MJUIToolBar::MDIClose | MJUIToolBar::MDIMinimise},
        {MJWS::MinimizeBox, true, MJUIToolBar::MDIClose | MJUIToolBar::MDIRestore},
        {MJWS::MinimizeBox | MJWS::MaximizeBox, true, MJUIToolBar::MDIClose},
    };
    for (const Case& c : cases)
    {
        DocWnd* doc = Add("doc", c.removed);
        ASSERT_NE(doc, nullptr);
        if (c.maximise)
            m_client.MaximiseChild(doc);
        EXPECT_EQ(m_client.GetMDIChildButtonFlags(), c.flags) << c.removed;
        m_client.DestroyChild(doc);
        EXPECT_EQ(m_client.GetMDIChildButtonFlags(), 0u);
        // Each case starts restored.
        if (DocWnd* reset = Add("reset"))
        {
            m_client.RestoreChild(reset);
            m_client.DestroyChild(reset);
        }
    }

    // The menu bar's minimise button minimises the active window.
    DocWnd* doc = Add("doc");
    m_client.MaximiseChild(doc);
    m_client.OnClickMDIChildMinimise();
    EXPECT_TRUE(doc->IsIconic());
    EXPECT_EQ(m_client.GetMDIChildButtonFlags(), 0u);
}

TEST_F(MJUIMDIClientWndTest, WindowsReportActivationAndTakeTheMainWindowsIcons)
{
    m_frame.SendMessage(MJMsg::SetIcon, MJIconSmall, 11);
    m_frame.SendMessage(MJMsg::SetIcon, MJIconBig, 22);
    MJMessageQueue::SetMainWindow(&m_frame);
    DocWnd* a = Add("A");
    DocWnd* b = Add("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->SendMessage(MJMsg::GetIcon, MJIconSmall), 11);
    EXPECT_EQ(b->SendMessage(MJMsg::GetIcon, MJIconBig), 22);

    // A click inside the inactive window activates it.
    b->MoveWindow(Rect(500, 300, 900, 580));
    m_client.m_activations.clear();
    MJClickAt(*a, MJDrawPoint(40, 40));
    EXPECT_EQ(m_client.GetActiveChild(), a);
    EXPECT_THAT(m_client.m_activations, ElementsAre("off A>B", "on A>B"));
}

TEST_F(MJUIMDIClientWndTest, EventMapAnswersTheWindowMenuOfTheStandardSource)
{
    ASSERT_EQ(TestClient::ms_event_map_total, 17);
    EXPECT_EQ(TestClient::ms_event_map[0].id, 70);
    EXPECT_EQ(TestClient::ms_event_map[0].type, MJUIEventNotification::EventMenuPopup);
    for (int i = 1; i < 17; ++i)
    {
        const auto& row = TestClient::ms_event_map[i];
        EXPECT_EQ(row.source.ToString(), "2A32777B-2B6A-4CD4-9BBC-603CDEF8329D");
        EXPECT_EQ(row.source, StandardGuid());
        EXPECT_EQ(row.id, 71 + (i - 1) / 2);
        EXPECT_EQ(row.type, i % 2 == 1 ? MJUIEventNotification::EventCommand
                                       : MJUIEventNotification::EventUpdate);
    }
    // Another source's element with the same id is not the Window menu's.
    MJUIElementCommand other;
    MJOSGUID guid = StandardGuid();
    guid.m_data4[7] ^= 1;
    other.SetSourceGUID(guid);
    other.SetId(WindowNext);
    MJUIEventNotification notification(&other, MJUIEventNotification::EventCommand);
    EXPECT_FALSE(m_client.ProcessUINotification(&notification));
}

TEST_F(MJUIMDIClientWndTest, MenuBarShowsTheButtonsOfTheMaximisedWindow)
{
    MJGuiTestWnd holder("holder", &m_log);
    ASSERT_TRUE(holder.CreateEx(0, ClassName, "holder", MJWS::Popup | MJWS::Visible,
                                Rect(0, 650, 400, 700), nullptr));
    MJUIToolBar bar;
    ASSERT_TRUE(bar.Create(&holder, Rect(0, 0, 400, 24), 1));
    m_manager->SetMDIToolBar(&bar);
    // "<minimise><restore><close>", each 1 when its button shows.
    auto shown = [&bar]
    {
        std::string flags;
        for (unsigned type : {1u, 2u, 3u})
        {
            MJWnd* button = bar.GetDlgItem(type);
            flags +=
                button != nullptr && button->GetClassName() == "Button" && button->IsWindowVisible()
                    ? "1"
                    : "0";
        }
        return flags;
    };

    DocWnd* a = Add("A", MJWS::MinimizeBox);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(shown(), "000");
    ClickCaptionButton(*a, MJHitMaxButton);
    EXPECT_EQ(shown(), "011") << "no minimise box: restore and close";
    m_client.OnClickMDIChildRestore();
    EXPECT_EQ(shown(), "000");

    DocWnd* b = Add("B");
    ASSERT_NE(b, nullptr);
    m_client.MaximiseChild(b);
    EXPECT_EQ(shown(), "111");
    // Tiling restores it; so does destroying it.
    EXPECT_TRUE(Command(WindowTileVertically));
    EXPECT_EQ(shown(), "000");
    m_client.MaximiseChild(b);
    m_client.DestroyChild(b);
    EXPECT_EQ(shown(), "011") << "A took over maximised";
    m_client.OnClickMDIChildMinimise();
    EXPECT_EQ(shown(), "000");

    // Clicked on the menu bar, the buttons act on the maximised window.
    DocWnd* c = Add("C");
    ASSERT_NE(c, nullptr);
    m_client.MaximiseChild(c);
    ASSERT_EQ(shown(), "111");
    MJClickControl(bar, 2);
    EXPECT_FALSE(c->IsZoomed()) << "restore";
    EXPECT_EQ(shown(), "000");
    m_client.MaximiseChild(c);
    MJClickControl(bar, 1);
    EXPECT_TRUE(c->IsIconic()) << "minimise";
    m_client.RestoreChild(c);
    m_client.MaximiseChild(c);
    MJWndAlive alive(*c);
    MJClickControl(bar, 3);
    MJGuiPump();
    EXPECT_FALSE(alive) << "close";

    m_manager->SetMDIToolBar(nullptr);
}

// A document window whose own handlers write down what reaches them; it
// keeps its window on a close unless told to let it go.
class HandlingDoc : public DocWnd
{
public:
    using DocWnd::DocWnd;
    std::vector<std::string> m_log;
    bool m_closes = false;

protected:
    void OnClose() override
    {
        m_log.push_back("close");
        if (m_closes)
            DocWnd::OnClose();
    }
    void OnSize(MJSizeKind kind, MJDrawSize size) override
    {
        m_log.push_back("size " + std::to_string(kind));
        DocWnd::OnSize(kind, size);
    }
    void OnMDIActivate(bool activate, MJWnd* activated, MJWnd* deactivated) override
    {
        m_log.push_back(activate ? "activate" : "deactivate");
        DocWnd::OnMDIActivate(activate, activated, deactivated);
    }
};

TEST_F(MJUIMDIClientWndTest, ADocumentWindowsHandlersRunAndWhatTheyLeaveReachesTheDocumentDefault)
{
    MJAutoPtr2<MJUIMDIChildWnd> holder(new HandlingDoc("A"));
    auto* a = static_cast<HandlingDoc*>(holder.Get());
    ASSERT_TRUE(m_client.AddChildWindow(holder));
    DocWnd* b = Add("B");
    ASSERT_NE(b, nullptr);
    a->m_log.clear();
    m_client.m_activations.clear();

    // Activation: the handler runs and the framework's part still tells the area.
    m_client.ActivateChild(a);
    EXPECT_THAT(a->m_log, ElementsAre("activate"));
    EXPECT_THAT(m_client.m_activations, ElementsAre("off A>B", "on A>B"));

    // Maximised by its caption box: the document default asks the area, and
    // the size handler hears the new state.
    a->m_log.clear();
    ClickCaptionButton(*a, MJHitMaxButton);
    EXPECT_TRUE(a->IsZoomed());
    EXPECT_THAT(a->m_log, ::testing::Contains("size " + std::to_string(MJSizeMaximized)));
    m_client.RestoreChild(a);

    // Closed by its caption box: kept while the handler keeps it; let go, the
    // area destroys it and the other window takes over.
    a->m_log.clear();
    ClickCaptionButton(*a, MJHitClose);
    EXPECT_THAT(a->m_log, ElementsAre("close"));
    EXPECT_EQ(m_client.GetTotalChildWindows(), 2);
    EXPECT_TRUE(DocWnd::ms_deleted.empty());
    a->m_closes = true;
    ClickCaptionButton(*a, MJHitClose);
    EXPECT_THAT(DocWnd::ms_deleted, ElementsAre("A"));
    EXPECT_EQ(m_client.GetActiveChild(), b);
}

} // namespace
