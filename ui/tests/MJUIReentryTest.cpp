// A handler may do anything while a menu is tracked, a drop-down is dropped
// or a docking window is dragged: delete the menu, the drop-down or the
// docking window, take the window out of its frame, destroy the window the
// popup was opened from, or run a nested loop of its own. The framework's
// loops and drags must survive each one: no touch of a freed object, no
// window docked again once it was taken out, no capture left stuck, and the
// rest of the program still gets its input. The table has the shape of the
// controls' re-entry table; the objects here are elements and drags.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIToolBar.h"
#include "ui/tests/MJUIDockingTestSupport.h"
#include "ui/tests/MJUIMenuTestSupport.h"

class MJUIReentryTest;

namespace
{
enum class Action
{
    DeleteObject,
    RemoveObject,
    DestroyOwner,
    NestedLoop,
};

const char* ActionName(Action action)
{
    switch (action)
    {
    case Action::DeleteObject:
        return "deletes the object";
    case Action::RemoveObject:
        return "takes the object out of the frame";
    case Action::DestroyOwner:
        return "destroys the window the object runs for";
    case Action::NestedLoop:
        return "runs a nested loop taking capture and focus";
    }
    return "";
}

// Where what happened is written; it outlives the objects of a case.
struct Record
{
    std::vector<std::string> seen;
    bool fired = false;
};

// Hears every element's notifications (as the manager's target) and a timer
// of a window of its own that comes due while the user acts ("Timer"), and
// acts once on the trigger: "<key>" on the first, "<key>#<n>" on the n-th.
class ReentryHandler : public MJUINotificationTarget
{
public:
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        Seen(MenuTestEventName(notification->GetType()));
        // Not handled: the element goes on its default way, if it still can.
        return false;
    }
    void Seen(const std::string& key)
    {
        m_record->seen.push_back(key);
        if (m_trigger.Matches(key) && !m_record->fired)
        {
            m_record->fired = true;
            m_act();
        }
    }

    MJReentryTrigger m_trigger;
    Record* m_record = nullptr;
    std::function<void()> m_act;
};

// A popup of three text rows, 20 pixels high.
class RowsPopup : public MJUIElementDropDownPopup
{
public:
    explicit RowsPopup(MJUIElementDropDown* owner) : MJUIElementDropDownPopup(owner)
    {
        SetPopupSize(MJDrawSize(100, 64));
        int y = 2;
        for (const char* text : {"Red", "Green", "Blue"})
        {
            MJAutoPtr2<Item> item(new Item);
            item->flags = ItemHasText | ItemTextVertCentre;
            item->rect = MJDrawRect(2, y, 98, y + 20);
            item->text = text;
            AddItem(item);
            y += 20;
        }
        UpdateItemRect();
    }
};

class RowsDropDown : public MJUIElementDropDown
{
public:
    RowsDropDown() = default;
    RowsDropDown(const RowsDropDown& other) = default;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override
    {
        copy.Reset(new RowsDropDown(*this));
    }

protected:
    void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup) override
    {
        popup.Reset(new RowsPopup(this));
    }
};

constexpr std::uint32_t TickerDelay = 50;

const MJDrawRect OtherRect(620, 100, 720, 200);
// Where the owner window shows the button a drop-down drops from.
const MJDrawRect ButtonRect(660, 320, 690, 345);

MJDrawPoint Middle(const MJDrawRect& r)
{
    return MJDrawPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The first shown top-level window of that class, or null: found without
// asking the object that made it (which may be gone).
MJWnd* ShownWindow(const char* className)
{
    for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
        if (window->GetClassName() == className && window->IsWindowVisible())
            return window;
    return nullptr;
}

// The middle of row i of the open drop-down popup, on the screen.
MJDrawPoint PopupRow(int i)
{
    MJWnd* popup = ShownWindow("MJUIElementDropDownPopupClass");
    if (popup == nullptr)
        return MJDrawPoint(0, 0);
    return popup->ClientToScreen(MJDrawPoint(50, 12 + 20 * i));
}

// The middle of item i of the topmost open menu pane, on the screen.
MJDrawPoint PaneItem(const char* level, int i)
{
    std::vector<MJWnd*> panes;
    for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
        if (auto* pane = dynamic_cast<MJUIElementMenuPane*>(window))
            if (pane->IsWindowVisible())
                panes.push_back(pane);
    // Top-level windows come topmost first: the sub-menu's pane before its parent's.
    const std::size_t index = std::string(level) == "sub" ? 0 : panes.size() - 1;
    if (panes.empty())
        return MJDrawPoint(0, 0);
    auto* pane = static_cast<MJUIElementMenuPane*>(panes[index]);
    const MJDrawRect rect = pane->GetItemRect(i);
    return Middle(rect);
}

// One object and one user action: make builds the object; act drives the
// user action (through the script of a nested loop, or the input queue);
// triggers are what the action makes the handler hear. check runs after
// the action for what the case must leave behind.
struct Scenario
{
    const char* what;
    std::function<void(MJUIReentryTest&)> make;
    std::function<void(MJUIReentryTest&)> act;
    std::vector<std::string> triggers;
    // The object can be taken out of the frame (only docking windows).
    bool removable = false;
};
} // namespace

class MJUIReentryTest : public MJUIDockingTest,
                        public ::testing::WithParamInterface<std::tuple<int, int, Action>>
{
public:
    using MJGuiTest::Pump;
    using MJUIDockingTest::Centre;
    using MJUIDockingTest::Drag;
    using MJUIDockingTest::EnableAllSides;
    using MJUIDockingTest::Frame;
    using MJUIDockingTest::FrameScreen;
    using MJUIDockingTest::NewTestWindow;

    void SetUp() override
    {
        MJUIDockingTest::SetUp();
        auto backend = std::make_unique<MenuScriptBackend>();
        m_script = backend.get();
        MJWindowManager::SetBackend(std::move(backend));
        Manager().AddNotificationTarget(&m_handler, 0);
        m_handler.m_record = &m_record;

        m_other = std::make_unique<MJGuiTestWnd>("other", nullptr);
        ASSERT_TRUE(m_other->CreateEx(0, ClassName, "Other", MJWS::Popup | MJWS::Visible, OtherRect,
                                      nullptr));
        // The window a menu or drop-down is opened from; it has the focus.
        m_owner = new Owned("owner", nullptr);
        ASSERT_TRUE(m_owner->CreateEx(0, ClassName, "Owner", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(640, 300, 800, 360), nullptr));
        m_owner->SetFocus();
        // A window with a timer of its own, as an editor has.
        m_ticker = std::make_unique<MJGuiTestWnd>("ticker", nullptr);
        ASSERT_TRUE(m_ticker->CreateEx(0, ClassName, "Ticker", MJWS::Popup,
                                       MJDrawRect(0, 0, 10, 10), nullptr));
        m_ticker->m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::Timer)
                return false;
            m_handler.Seen("Timer");
            return true;
        };
        MJMessageQueue::SetTimer(m_ticker.get(), 1, TickerDelay);
        Pump();
    }
    void TearDown() override
    {
        m_script->m_steps.clear();
        m_bar.reset();
        delete m_menu;
        delete m_dropDown;
        m_menu = nullptr;
        m_dropDown = nullptr;
        Manager().RemoveNotificationTarget(&m_handler);
        if (MJWnd* owner = MJWnd::FromHandle(m_ownerHandle))
            owner->DestroyWindow();
        m_ticker.reset();
        m_other.reset();
        MJUIDockingTest::TearDown();
        MJWindowManager::SetBackend(nullptr);
    }

    // A window made with new that deletes itself once its window has gone.
    class Owned : public MJGuiTestWnd
    {
    public:
        using MJGuiTestWnd::MJGuiTestWnd;
        void PostNcDestroy() override
        {
            MJGuiTestWnd::PostNcDestroy();
            delete this;
        }
    };

    // A step the next nested loop runs when it has nothing to do.
    void Step(std::function<void()> step) { m_script->m_steps.push_back(std::move(step)); }
    static void Tick() { MJOSClock::AdvanceTestTime(TickerDelay); }

    MenuScriptBackend* m_script = nullptr;
    ReentryHandler m_handler;
    Record m_record;
    std::unique_ptr<MJGuiTestWnd> m_other;
    Owned* m_owner = nullptr;
    MJWindowHandle m_ownerHandle = 0;
    std::unique_ptr<MJGuiTestWnd> m_ticker;
    // The case's object, whichever kind it is; null once deleted.
    MJUIElementMenu* m_menu = nullptr;
    MJUIElementDropDown* m_dropDown = nullptr;
    MJUITestDockingWnd* m_docking = nullptr;
    // A menu bar in the owner window, and how the case deletes its object
    // when that is not one of the above.
    std::unique_ptr<MJUIToolBar> m_bar;
    std::function<void()> m_deleteObject;
};

namespace
{
MJUIElementCommand* AddCommand(MJUIElementMenu& menu, const char* text)
{
    return AddMenuTestCommand(menu, text);
}

std::vector<Scenario> MakeScenarios()
{
    std::vector<Scenario> s;

    // Open, Recent{alpha, beta}, Close: the timer comes due, the sub-menu
    // opens on hover, and alpha is clicked.
    s.push_back({"context menu tracked",
                 [](MJUIReentryTest& t)
                 {
                     t.m_menu = new MJUIElementMenu;
                     AddCommand(*t.m_menu, "Open");
                     MJUIElementMenu* recent = AddMenuTestSubMenu(*t.m_menu, "Recent");
                     AddCommand(*recent, "alpha");
                     AddCommand(*recent, "beta");
                     AddCommand(*t.m_menu, "Close");
                 },
                 [](MJUIReentryTest& t)
                 {
                     t.Step(&MJUIReentryTest::Tick);
                     t.Step([] { MJInput::MouseMove(PaneItem("top", 1)); });
                     t.Step([] { MJOSClock::AdvanceTestTime(MJUIElementMenuPane::HoverDelay); });
                     t.Step([] { MJInput::MouseMove(PaneItem("sub", 0)); });
                     t.Step([] { MJInput::Click(MJMouseButton::Left, PaneItem("sub", 0)); });
                     t.m_menu->TrackPopupMenu(MJDrawPoint(650, 360), false);
                 },
                 {"MenuPopup", "Update", "Timer", "MenuPopup#2", "Command"}});

    // The popup's rows: the timer comes due, the mouse passes over a row and
    // clicks the next.
    s.push_back({"drop-down dropped",
                 [](MJUIReentryTest& t) { t.m_dropDown = new RowsDropDown; },
                 [](MJUIReentryTest& t)
                 {
                     t.Step(&MJUIReentryTest::Tick);
                     t.Step([] { MJInput::MouseMove(PopupRow(0)); });
                     t.Step([] { MJInput::Click(MJMouseButton::Left, PopupRow(1)); });
                     t.m_dropDown->DoDropDown(ButtonRect);
                 },
                 {"Timer", "HotItem", "Select"}});

    s.push_back({"drop-down menu dropped",
                 [](MJUIReentryTest& t)
                 {
                     auto* dropDown = new MJUIElementDropDownMenu;
                     AddCommand(dropDown->GetMenu(), "Red");
                     AddCommand(dropDown->GetMenu(), "Green");
                     t.m_dropDown = dropDown;
                 },
                 [](MJUIReentryTest& t)
                 {
                     t.Step(&MJUIReentryTest::Tick);
                     t.Step([] { MJInput::MouseMove(PaneItem("top", 1)); });
                     t.Step([] { MJInput::Click(MJMouseButton::Left, PaneItem("top", 1)); });
                     t.m_dropDown->DoDropDown(ButtonRect);
                 },
                 {"MenuPopup", "Timer", "Command"}});

    // A window docked at the top is dragged towards the left edge; the timer
    // comes due between two moves.
    s.push_back({"docked window dragged",
                 [](MJUIReentryTest& t)
                 {
                     t.EnableAllSides();
                     t.m_docking = t.NewTestWindow(1);
                     t.Frame().AddDockingWindow(t.m_docking, MJUIFrameWnd::SideTop);
                     MJUIReentryTest::Pump();
                 },
                 [](MJUIReentryTest& t)
                 {
                     const MJDrawPoint start = t.Centre(*t.m_docking);
                     MJInput::MouseMove(start);
                     MJInput::MouseDown(MJMouseButton::Left, start);
                     MJInput::MouseMove(t.FrameScreen(30, 200));
                     MJUIReentryTest::Pump();
                     MJUIReentryTest::Tick();
                     MJUIReentryTest::Pump();
                     MJInput::MouseMove(t.FrameScreen(35, 210));
                     MJUIReentryTest::Pump();
                     MJInput::MouseUp(MJMouseButton::Left, t.FrameScreen(35, 210));
                     MJUIReentryTest::Pump();
                 },
                 {"Timer"},
                 true});
    // The menu bar: File{Open, Recent{alpha, beta}, Close} and Edit{Cut}, in
    // the owner window, opened by the mouse or the keys; the focus goes back
    // to the owner when it closes ("Focus"). The handler deletes the menu the
    // bar tracks, or the sub-menu.
    const auto makeBar = [](bool deleteSubMenu)
    {
        return [deleteSubMenu](MJUIReentryTest& t)
        {
            t.m_bar = std::make_unique<MJUIToolBar>();
            ASSERT_TRUE(t.m_bar->Create(t.m_owner, MJDrawRect(0, 0, 160, 24), 7));
            for (const char* name : {"&File", "&Edit"})
            {
                auto* menu = new MJUIElementMenu;
                menu->SetElementMenuText(name);
                if (name[1] == 'F')
                {
                    AddCommand(*menu, "Open");
                    MJUIElementMenu* recent = AddMenuTestSubMenu(*menu, "Recent");
                    AddCommand(*recent, "alpha");
                    AddCommand(*recent, "beta");
                    AddCommand(*menu, "Close");
                }
                else
                    AddCommand(*menu, "Cut");
                MJAutoPtr2<MJUIElementMenu> holder(menu);
                t.m_bar->InsertUIMenu(holder, t.m_bar->GetTotalUIElements());
            }
            MJUIToolBar* bar = t.m_bar.get();
            if (deleteSubMenu)
                t.m_deleteObject = [bar]
                {
                    if (auto* file = dynamic_cast<MJUIElementMenu*>(bar->GetUIElement(0)))
                        file->DeleteUIElement(1);
                };
            else
                t.m_deleteObject = [bar] { bar->DeleteUIElement(0); };
            t.m_owner->m_handler = [&t](MJMessage& msg, std::intptr_t&)
            {
                if (msg.message == MJMsg::SetFocus)
                    t.m_handler.Seen("Focus");
                return false;
            };
            MJUIReentryTest::Pump();
        };
    };
    const auto byMouse = [](MJUIReentryTest& t)
    {
        MJDrawRect file;
        t.m_bar->SendMessage(MJTB::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&file));
        MJInput::Click(MJMouseButton::Left, t.m_bar->ClientToScreen(Middle(file)));
        MJUIReentryTest::Pump();
        MJUIReentryTest::Tick();
        MJUIReentryTest::Pump();
        MJInput::MouseMove(PaneItem("top", 1));
        MJUIReentryTest::Pump();
        MJOSClock::AdvanceTestTime(MJUIElementMenuPane::HoverDelay);
        MJUIReentryTest::Pump();
        MJInput::MouseMove(PaneItem("sub", 0));
        MJUIReentryTest::Pump();
        MJInput::KeyPress(MJVK::Down);
        MJUIReentryTest::Pump();
        MJInput::Click(MJMouseButton::Left, PaneItem("sub", 0));
        MJUIReentryTest::Pump();
        // Whatever is left open (the item the click met may be gone) closes.
        for (int i = 0; i < 3; ++i)
        {
            MJInput::KeyPress(MJVK::Escape);
            MJUIReentryTest::Pump();
        }
    };
    const auto byKeys = [](MJUIReentryTest& t)
    {
        t.m_bar->TrackKeyboardMenu('F');
        MJUIReentryTest::Pump();
        for (unsigned key : {MJVK::Down, MJVK::Down, MJVK::Right})
        {
            MJInput::KeyPress(key);
            MJUIReentryTest::Pump();
        }
        MJUIReentryTest::Tick();
        MJUIReentryTest::Pump();
        for (unsigned key : {MJVK::Down, MJVK::Return, MJVK::Escape, MJVK::Escape, MJVK::Escape})
        {
            MJInput::KeyPress(key);
            MJUIReentryTest::Pump();
        }
    };
    const std::vector<std::string> barTriggers = {"MenuPopup",   "Update",  "Timer",
                                                  "MenuPopup#2", "Command", "Focus"};
    s.push_back({"menu bar by the mouse", makeBar(false), byMouse, barTriggers});
    s.push_back({"menu bar by the keys", makeBar(false), byKeys, barTriggers});
    s.push_back({"menu bar sub-menu by the mouse", makeBar(true), byMouse, barTriggers});
    s.push_back({"menu bar sub-menu by the keys", makeBar(true), byKeys, barTriggers});

    // A window floated away from the frame is dragged by its frame's caption
    // (the timer comes due between two moves), or just floats while the
    // timer comes due.
    const auto makeFloating = [](MJUIReentryTest& t)
    {
        t.EnableAllSides();
        t.m_docking = t.NewTestWindow(1);
        t.Frame().AddDockingWindow(t.m_docking, MJUIFrameWnd::SideTop);
        MJUIReentryTest::Pump();
        MJUIReentryTest::Drag(t.Centre(*t.m_docking), {t.FrameScreen(230, 200)});
        ASSERT_EQ(t.m_docking->GetDockingState(), MJUIDockingWnd::StateFloating);
    };
    s.push_back({"floating window dragged",
                 makeFloating,
                 [](MJUIReentryTest& t)
                 {
                     const MJDrawRect frame = t.m_docking->GetFloatingFrame()->GetWindowRect();
                     const MJDrawPoint caption((frame.left + frame.right) / 2,
                                               frame.top + MJGetSystemMetric(MJSysMetric::CyFrame) +
                                                   MJGetSystemMetric(MJSysMetric::CyCaption) / 2);
                     MJInput::MouseMove(caption);
                     MJInput::MouseDown(MJMouseButton::Left, caption);
                     MJInput::MouseMove(t.FrameScreen(240, 210));
                     MJUIReentryTest::Pump();
                     MJUIReentryTest::Tick();
                     MJUIReentryTest::Pump();
                     MJInput::MouseMove(t.FrameScreen(30, 200));
                     MJUIReentryTest::Pump();
                     MJInput::MouseUp(MJMouseButton::Left, t.FrameScreen(30, 200));
                     MJUIReentryTest::Pump();
                 },
                 {"Timer"},
                 true});
    s.push_back({"floating window shown",
                 makeFloating,
                 [](MJUIReentryTest&)
                 {
                     MJUIReentryTest::Tick();
                     MJUIReentryTest::Pump();
                 },
                 {"Timer"},
                 true});
    return s;
}

const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios = MakeScenarios();
    return scenarios;
}

std::vector<std::tuple<int, int, Action>> Cases()
{
    std::vector<std::tuple<int, int, Action>> cases;
    for (std::size_t i = 0; i < Scenarios().size(); ++i)
        for (std::size_t t = 0; t < Scenarios()[i].triggers.size(); ++t)
        {
            for (Action action : {Action::DeleteObject, Action::DestroyOwner, Action::NestedLoop})
                cases.emplace_back(static_cast<int>(i), static_cast<int>(t), action);
            if (Scenarios()[i].removable)
                cases.emplace_back(static_cast<int>(i), static_cast<int>(t), Action::RemoveObject);
        }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int, Action>>& info)
{
    const auto [scenario, trigger, action] = info.param;
    const Scenario& sc = Scenarios()[static_cast<std::size_t>(scenario)];
    std::string name = std::string(sc.what) + "_" + sc.triggers[static_cast<std::size_t>(trigger)] +
                       "_" +
                       (action == Action::DeleteObject   ? "DeleteObject"
                        : action == Action::RemoveObject ? "RemoveObject"
                        : action == Action::DestroyOwner ? "DestroyOwner"
                                                         : "NestedLoop");
    std::string out;
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}
} // namespace

TEST_P(MJUIReentryTest, TheLoopSurvivesWhatAHandlerDoesWhileItRuns)
{
    const auto [scenarioIndex, triggerIndex, action] = GetParam();
    const Scenario& sc = Scenarios()[static_cast<std::size_t>(scenarioIndex)];
    const std::string& trigger = sc.triggers[static_cast<std::size_t>(triggerIndex)];
    SCOPED_TRACE(std::string(sc.what) + ": on " + trigger + " the handler " + ActionName(action));
    m_ownerHandle = m_owner->GetHandle();
    sc.make(*this);
    const int dockingBefore = MJUITestDockingWnd::ms_alive;
    m_handler.m_trigger = MJReentryTrigger(trigger);
    m_handler.m_act = [this, action]
    {
        switch (action)
        {
        case Action::DeleteObject:
            if (m_deleteObject)
            {
                m_deleteObject();
                break;
            }
            if (m_menu != nullptr)
                delete std::exchange(m_menu, nullptr);
            if (m_dropDown != nullptr)
                delete std::exchange(m_dropDown, nullptr);
            if (m_docking != nullptr)
                Manager().RemoveDockingWindow(std::exchange(m_docking, nullptr));
            break;
        case Action::RemoveObject:
            Frame().RemoveDockingWindow(m_docking);
            break;
        case Action::DestroyOwner:
            // The drag runs for the frame; a menu or drop-down for the window
            // that had the focus.
            if (m_docking != nullptr)
                Frame().DestroyWindow();
            else if (MJWnd* owner = MJWnd::FromHandle(m_ownerHandle))
                owner->DestroyWindow();
            break;
        case Action::NestedLoop:
            // A modal step: another window takes the focus and the capture,
            // the loop runs, and lets the capture go.
            m_other->SetFocus();
            m_other->SetCapture();
            Pump();
            MJWindowManager::ReleaseCapture();
            break;
        }
    };

    sc.act(*this);
    m_script->m_steps.clear();
    Pump();
    std::string seen;
    for (const std::string& line : m_record.seen)
        seen += line + " ";
    EXPECT_TRUE(m_record.fired) << "seen: " << seen;

    if (action == Action::DeleteObject && sc.removable)
    {
        EXPECT_EQ(MJUITestDockingWnd::ms_alive, dockingBefore - 1);
        // The frame lays its panels out without the window.
        Frame().MoveWindow(MJDrawRect(100, 100, 580, 480));
        Pump();
    }
    if (action == Action::RemoveObject)
    {
        // Taken out, it stays out: the release docks nothing.
        EXPECT_EQ(m_docking->GetDockingState(), MJUIDockingWnd::StateHidden);
        EXPECT_FALSE(m_docking->IsWindow());
        EXPECT_TRUE(FloatingFrames().empty());
    }
    EXPECT_EQ(DropIndicator(), nullptr);
    EXPECT_EQ(ShownWindow("MJUIElementDropDownPopupClass"), nullptr);
    EXPECT_EQ(ShownWindow(MJUIElementMenuPane::ClassName), nullptr);

    // No capture is left with a window that cannot let it go, and another
    // window still gets its input.
    MJWnd* capture = MJWindowManager::GetCapture();
    EXPECT_TRUE(capture == nullptr || capture == m_other.get());
    MJWindowManager::ReleaseCapture();
    Pump();
    std::vector<std::string> log;
    m_other->m_log = &log;
    m_other->Record({MJMsg::LButtonDown});
    MJInput::Click(MJMouseButton::Left, Middle(OtherRect));
    Pump();
    m_other->m_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"other:LButtonDown"}));
}

INSTANTIATE_TEST_SUITE_P(Table, MJUIReentryTest, ::testing::ValuesIn(Cases()), CaseName);
