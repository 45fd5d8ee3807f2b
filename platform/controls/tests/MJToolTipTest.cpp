#include "platform/controls/MJToolTip.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"

namespace
{
// A window with tools, as the program's views are: it relays its own and its
// children's mouse messages to its tooltip before handling them, logs the
// tooltip's notifications by name and answers callback texts.
class ToolOwner : public MJNotificationLogWnd
{
public:
    ToolOwner() : MJNotificationLogWnd(MJControlNotificationName) {}

    bool PreTranslateMessage(MJMessage& msg) override
    {
        if (m_tip && MJMsg::IsMouse(msg.message))
            m_tip->SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
        return false;
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message != MJMsg::Notify || !msg.data)
            return MJNotificationLogWnd::WindowProc(msg);
        auto& header = *reinterpret_cast<MJNotifyHeader*>(msg.data);
        std::string name = MJControlNotificationName("ToolTip", static_cast<unsigned>(header.code));
        m_log.push_back(name + " " + std::to_string(header.id));
        if (header.code == MJTTN::NeedText && m_answer)
            m_answer(*reinterpret_cast<MJToolTipDispInfo*>(msg.data));
        return 0;
    }

    MJToolTip* m_tip = nullptr;
    std::function<void(MJToolTipDispInfo&)> m_answer;
};
} // namespace

class MJToolTipTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(100, 100, 400, 300), nullptr));
        ASSERT_TRUE(m_child.CreateEx(0, PanelClass, "Child", MJWS::Child | MJWS::Visible,
                                     Rect(200, 100, 260, 160), &m_owner, 9));
        ASSERT_TRUE(m_tip.Create(&m_owner));
        m_owner.m_tip = &m_tip;
        // Tool 1: a rectangle of the owner with its own text; the child: a whole window.
        AddTool(RectTool(1, Rect(10, 10, 60, 40), "Open"));
        MJToolInfo child;
        child.flags = MJTTF::IdIsHwnd;
        child.window = m_owner.GetHandle();
        child.id = m_child.GetHandle();
        child.text = "Child window";
        AddTool(child);
    }
    void TearDown() override
    {
        m_tip.DestroyWindow();
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    MJToolInfo RectTool(std::uintptr_t id, const MJDrawRect& rect, const std::string& text)
    {
        MJToolInfo tool;
        tool.window = m_owner.GetHandle();
        tool.id = id;
        tool.rect = rect;
        tool.text = text;
        return tool;
    }
    bool AddTool(const MJToolInfo& tool)
    {
        return m_tip.SendMessage(MJTTM::AddTool, 0, reinterpret_cast<std::intptr_t>(&tool)) != 0;
    }
    static void Advance(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    }
    // What shows: "" when hidden.
    std::string Shown() { return m_tip.IsWindowVisible() ? m_tip.GetShownText() : ""; }

    ToolOwner m_owner;
    MJNotificationLogWnd m_child;
    MJToolTip m_tip;
};

TEST_F(MJToolTipTest, ATipShowsAfterTheInitialDelayAndPopsAfterTheAutopopDelay)
{
    EXPECT_EQ(m_tip.SendMessage(MJTTM::GetDelayTime, MJTTDT::Initial), 500);
    MoveTo(m_owner, {20, 20});
    Advance(499);
    EXPECT_EQ(Shown(), "");
    MoveTo(m_owner, {30, 25}); // moving on the same tool does not start again
    Advance(1);
    EXPECT_EQ(Shown(), "Open");
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TTN_SHOW 1"}));
    // Below the pointer, without taking the activation from the owner.
    MJDrawRect tip = m_tip.GetWindowRect();
    EXPECT_EQ(tip.left, 130);
    EXPECT_EQ(tip.top, 125 + MJToolTip::PointerOffset);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_owner);
    EXPECT_TRUE(m_tip.GetExStyle() & MJWSEx::Topmost);
    // The mouse goes through the tip to what lies beneath.
    EXPECT_EQ(MJWindowManager::WindowFromPoint({tip.left + 2, tip.top + 2}), &m_owner);

    Advance(4999);
    EXPECT_EQ(Shown(), "Open");
    Advance(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TTN_POP 1"}));
    // It stays away while the pointer stays on the tool, and comes back after leaving it.
    MoveTo(m_owner, {40, 30});
    Advance(1000);
    EXPECT_EQ(Shown(), "");
    MoveTo(m_owner, {100, 100});
    MoveTo(m_owner, {40, 30});
    Advance(500);
    EXPECT_EQ(Shown(), "Open");
    // A press hides it until the pointer goes to another tool.
    Press(m_owner, {40, 30});
    Release(m_owner, {40, 30});
    EXPECT_EQ(Shown(), "");
    Advance(1000);
    EXPECT_EQ(Shown(), "");
}

TEST_F(MJToolTipTest, AWholeWindowToolShowsOverItAndTheNextTipFollowsQuickly)
{
    MoveTo(m_child, {5, 5});
    Advance(500);
    EXPECT_EQ(Shown(), "Child window");
    // Straight from one tool to another: the reshow delay.
    MoveTo(m_owner, {20, 20});
    EXPECT_EQ(Shown(), "");
    Advance(100);
    EXPECT_EQ(Shown(), "Open");
    // Off every tool: hidden at once, no timer left to bring it back.
    MoveTo(m_owner, {150, 150});
    Advance(1000);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(m_owner.Take(),
              (std::vector<std::string>{"TTN_SHOW " + std::to_string(m_child.GetHandle()),
                                        "TTN_POP " + std::to_string(m_child.GetHandle()),
                                        "TTN_SHOW 1", "TTN_POP 1"}));
}

TEST_F(MJToolTipTest, CallbackTextIsCutOnAWholeCharacterWithinTheBuffer)
{
    // 79 bytes fit with the terminator; a character that would cross that is left out whole.
    struct Case
    {
        const char* name;
        std::string text;
        std::size_t shown;
    };
    const std::string a78(78, 'a'), a77(77, 'a'), a76(76, 'a');
    const Case cases[] = {
        {"short", "Save", 4},
        {"exactly 79", std::string(79, 'a'), 79},
        {"long ASCII", std::string(100, 'a'), 79},
        {"two bytes ending at 79", a77 + "\xC3\xA9" + "tail", 79},
        {"two bytes across 79", a78 + "\xC3\xA9" + "tail", 78},
        {"three bytes across 79", a77 + "\xE2\x82\xAC" + "tail", 77},
        {"four bytes across 79", a76 + "\xF0\x9F\x8E\xAC" + "tail", 76},
    };
    MJToolInfo tool = RectTool(5, Rect(100, 10, 150, 40), "");
    tool.textCallback = true;
    ASSERT_TRUE(AddTool(tool));
    int x = 110;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJToolTipDispInfo info;
        info.SetText(c.text);
        EXPECT_EQ(std::strlen(info.text), c.shown);
        EXPECT_EQ(info.GetText(), c.text.substr(0, c.shown));

        m_owner.m_answer = [&](MJToolTipDispInfo& asked) { asked.SetText(c.text); };
        MoveTo(m_owner, {150, 150});
        MoveTo(m_owner, {x++, 20});
        Advance(500);
        EXPECT_EQ(Shown(), c.text.substr(0, c.shown));
    }
    // A receiver that fills the whole buffer without a terminator: at most 79 bytes are read.
    m_owner.m_answer = [](MJToolTipDispInfo& asked)
    { std::memset(asked.text, 'x', MJToolTipDispInfo::TextSize); };
    MoveTo(m_owner, {150, 150});
    MoveTo(m_owner, {x++, 20});
    Advance(500);
    EXPECT_EQ(Shown(), std::string(79, 'x'));
    // An empty answer shows nothing.
    m_owner.m_answer = [](MJToolTipDispInfo&) {};
    MoveTo(m_owner, {150, 150});
    MoveTo(m_owner, {x++, 20});
    Advance(500);
    EXPECT_EQ(Shown(), "");
}

TEST_F(MJToolTipTest, ToolsAreAddedChangedAndRemoved)
{
    EXPECT_EQ(m_tip.SendMessage(MJTTM::GetToolCount), 2);
    EXPECT_FALSE(AddTool(RectTool(1, Rect(0, 0, 5, 5), "again"))); // same window and id
    MJToolInfo nowhere = RectTool(3, Rect(0, 0, 5, 5), "x");
    nowhere.window = 0;
    EXPECT_FALSE(AddTool(nowhere));
    EXPECT_EQ(m_tip.SendMessage(MJTTM::GetToolCount), 2);

    MJToolInfo changed = RectTool(1, Rect(100, 100, 140, 140), "Close");
    m_tip.SendMessage(MJTTM::NewToolRect, 0, reinterpret_cast<std::intptr_t>(&changed));
    m_tip.SendMessage(MJTTM::UpdateTipText, 0, reinterpret_cast<std::intptr_t>(&changed));
    MJToolInfo read;
    read.window = m_owner.GetHandle();
    read.id = 1;
    ASSERT_TRUE(m_tip.SendMessage(MJTTM::GetToolInfo, 0, reinterpret_cast<std::intptr_t>(&read)));
    EXPECT_EQ(read.text, "Close");
    EXPECT_EQ(read.rect.left, 100);
    MoveTo(m_owner, {20, 20});
    Advance(500);
    EXPECT_EQ(Shown(), "");
    MoveTo(m_owner, {120, 120});
    Advance(500);
    EXPECT_EQ(Shown(), "Close");
    // A new text shows at once on the open tip; deleting the tool hides it.
    changed.text = "Close all";
    m_tip.SendMessage(MJTTM::UpdateTipText, 0, reinterpret_cast<std::intptr_t>(&changed));
    EXPECT_EQ(Shown(), "Close all");
    m_tip.SendMessage(MJTTM::DelTool, 0, reinterpret_cast<std::intptr_t>(&changed));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(m_tip.SendMessage(MJTTM::GetToolCount), 1);
    read.id = 1;
    EXPECT_FALSE(m_tip.SendMessage(MJTTM::GetToolInfo, 0, reinterpret_cast<std::intptr_t>(&read)));
}

TEST_F(MJToolTipTest, DelaysActivationAndPop)
{
    struct Case
    {
        unsigned kind;
        std::intptr_t ms;
        int initial, autopop, reshow;
    };
    const Case cases[] = {
        {MJTTDT::Automatic, 1000, 1000, 10000, 200},
        {MJTTDT::AutoPop, 3000, 1000, 3000, 200},
        {MJTTDT::Reshow, 50, 1000, 3000, 50},
        {MJTTDT::Automatic, -1, 500, 5000, 100}, // the standard delays again
    };
    for (const Case& c : cases)
    {
        m_tip.SendMessage(MJTTM::SetDelayTime, c.kind, c.ms);
        EXPECT_EQ(m_tip.SendMessage(MJTTM::GetDelayTime, MJTTDT::Initial), c.initial);
        EXPECT_EQ(m_tip.SendMessage(MJTTM::GetDelayTime, MJTTDT::AutoPop), c.autopop);
        EXPECT_EQ(m_tip.SendMessage(MJTTM::GetDelayTime, MJTTDT::Reshow), c.reshow);
    }
    // Inactive: no tips until activated again.
    m_tip.SendMessage(MJTTM::Activate, 0);
    MoveTo(m_owner, {20, 20});
    Advance(1000);
    EXPECT_EQ(Shown(), "");
    m_tip.SendMessage(MJTTM::Activate, 1);
    MoveTo(m_owner, {21, 20});
    Advance(500);
    EXPECT_EQ(Shown(), "Open");
    m_tip.SendMessage(MJTTM::Pop);
    EXPECT_EQ(Shown(), "");
    Advance(1000);
    EXPECT_EQ(Shown(), "");
}

TEST_F(MJToolTipTest, TheTipStaysOnTheScreen)
{
    MJMonitorInfo monitor;
    monitor.monitor = Rect(0, 0, 640, 480);
    monitor.work = Rect(0, 0, 640, 450);
    monitor.primary = true;
    MJWindowManager::SetMonitors({monitor});
    m_owner.MoveWindow(Rect(560, 380, 640, 450));
    MJToolInfo corner = RectTool(7, Rect(0, 0, 80, 70), "A tip near the corner of the screen");
    ASSERT_TRUE(AddTool(corner));
    MoveTo(m_owner, {75, 65}); // the screen point (635, 445)
    Advance(500);
    ASSERT_NE(Shown(), "");
    MJDrawRect tip = m_tip.GetWindowRect();
    EXPECT_EQ(tip.right, 640);
    EXPECT_EQ(tip.bottom, 445); // above the pointer, where there is room
    EXPECT_GE(tip.left, 0);
}
