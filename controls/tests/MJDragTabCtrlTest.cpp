#include "controls/MJDragTabCtrl.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSClock.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned StripId = 12;

// The strip's parent: writes each notification down ("100", "105 3", "106 0 3")
// and answers as the test says (yes unless told otherwise).
class StripOwner : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message != MJMsg::Notify || msg.param != StripId)
            return MJWnd::WindowProc(msg);
        const auto* header = reinterpret_cast<const MJNotifyHeader*>(msg.data);
        std::string line = std::to_string(header->code);
        int position = -1;
        if (header->code == MJDragTabNotification::CanDrop ||
            header->code == MJDragTabNotification::Dropped)
        {
            const auto* drop = reinterpret_cast<const MJDragTabNotify*>(msg.data);
            position = drop->position;
            if (header->code == MJDragTabNotification::Dropped)
                line += " " + std::to_string(drop->tab);
            line += " " + std::to_string(drop->position);
        }
        m_log.push_back(line);
        if (m_onNotify)
            m_onNotify(header->code);
        if (header->code == MJDragTabNotification::CanDrop && m_dropBelow >= 0)
            return position < m_dropBelow ? 1 : 0;
        auto answer = m_answers.find(header->code);
        return answer == m_answers.end() ? 1 : answer->second;
    }
    Lines Take()
    {
        Lines taken;
        taken.swap(m_log);
        return taken;
    }

    Lines m_log;
    std::map<int, std::intptr_t> m_answers;
    // CanDrop is answered yes below this position only (-1: always yes).
    int m_dropBelow = -1;
    std::function<void(int code)> m_onNotify;
};

// The lines of one code.
Lines Only(const Lines& lines, const std::string& code)
{
    Lines kept;
    for (const std::string& line : lines)
        if (line.rfind(code, 0) == 0)
            kept.push_back(line);
    return kept;
}
} // namespace

class MJDragTabCtrlTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(50, 50, 550, 450), nullptr));
    }
    void TearDown() override
    {
        m_strip.reset();
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    // A strip of the scenes of a project and its "Definitions" tab.
    void Make(unsigned style, std::vector<std::string> labels = {"A", "B", "C", "Definitions"})
    {
        m_strip = std::make_unique<MJDragTabCtrl>();
        m_strip->SetStyle(style);
        const MJDrawRect rect =
            (style & MJDragTabStyle::Vertical) ? Rect(0, 0, 24, 400) : Rect(0, 0, 500, 27);
        ASSERT_TRUE(m_strip->Create(MJWS::Visible, rect, &m_owner, StripId));
        m_strip->SetTabHeight((style & MJDragTabStyle::Vertical) ? 20 : 25);
        for (const std::string& label : labels)
            m_strip->AddTab(label);
        m_owner.Take();
    }
    MJDrawRect TabRect(int index)
    {
        MJDrawRect rect;
        EXPECT_TRUE(m_strip->GetTabRect(index, rect));
        return rect;
    }
    // A point in the first or second half of a tab, along the row.
    MJDrawPoint InTab(int index, bool secondHalf)
    {
        const MJDrawRect r = TabRect(index);
        const bool vertical = (m_strip->GetTabStyle() & MJDragTabStyle::Vertical) != 0;
        if (vertical)
            return {r.left + r.Width() / 2,
                    secondHalf ? r.bottom - r.Height() / 4 : r.top + r.Height() / 4};
        return {secondHalf ? r.right - r.Width() / 4 : r.left + r.Width() / 4,
                r.top + r.Height() / 2};
    }
    void Click(MJDrawPoint point)
    {
        Later();
        Press(*m_strip, point);
        Release(*m_strip, point);
    }
    void DoubleClick(MJDrawPoint point)
    {
        Click(point);
        Press(*m_strip, point);
        Release(*m_strip, point);
    }
    // Presses at one point and moves in a few steps towards the other, leaving the button down.
    void DragTo(MJDrawPoint from, MJDrawPoint to)
    {
        Later();
        Press(*m_strip, from);
        for (int step = 1; step <= 4; ++step)
            MoveTo(*m_strip, MJDrawPoint(from.x + (to.x - from.x) * step / 4,
                                         from.y + (to.y - from.y) * step / 4));
    }
    std::string Labels()
    {
        std::string all;
        for (int i = 0; i < m_strip->GetTabCount(); ++i)
            all += (i ? "," : "") + m_strip->GetTabText(i);
        return all;
    }

public:
    StripOwner m_owner;
    std::unique_ptr<MJDragTabCtrl> m_strip;
};

TEST_F(MJDragTabCtrlTest, APressSelectsATabAndTellsTheParentOnce)
{
    Make(MJDragTabStyle::EditLabels | MJDragTabStyle::DragTabs);
    EXPECT_EQ(m_strip->GetSelectedTab(), 0);
    Click(InTab(2, false));
    EXPECT_EQ(m_strip->GetSelectedTab(), 2);
    EXPECT_EQ(m_owner.Take(), Lines{"100"});
    // The selected tab again, or no tab: nothing.
    Click(InTab(2, true));
    Click(MJDrawPoint(480, 10));
    // The program's selection tells nothing.
    EXPECT_TRUE(m_strip->SetSelectedTab(3));
    EXPECT_TRUE(m_owner.Take().empty());
    EXPECT_EQ(m_strip->GetTabAtPoint(InTab(1, true)), 1);
    EXPECT_EQ(m_strip->GetTabAtPoint(MJDrawPoint(480, 10)), -1);
}

TEST_F(MJDragTabCtrlTest, ALabelEditAcceptedRenamesTheTabAndCancelledChangesNothing)
{
    struct Case
    {
        const char* name;
        unsigned style;
        std::intptr_t mayEdit; // the parent's answer to 101
        std::string typed;
        unsigned endKey;
        Lines heard;
        std::string labels;
    };
    const std::string longName(3000, 'n');
    const std::vector<Case> cases = {
        {"accepted",
         MJDragTabStyle::EditLabels,
         1,
         "Intro",
         MJVK::Return,
         {"101", "102"},
         "A,Intro,C,Definitions"},
        {"cancelled",
         MJDragTabStyle::EditLabels,
         1,
         "Intro",
         MJVK::Escape,
         {"101"},
         "A,B,C,Definitions"},
        {"accepted unchanged",
         MJDragTabStyle::EditLabels,
         1,
         "B",
         MJVK::Return,
         {"101"},
         "A,B,C,Definitions"},
        {"accepted empty",
         MJDragTabStyle::EditLabels,
         1,
         "",
         MJVK::Return,
         {"101", "102"},
         "A,,C,Definitions"},
        {"a label of any length",
         MJDragTabStyle::EditLabels,
         1,
         longName,
         MJVK::Return,
         {"101", "102"},
         "A," + longName + ",C,Definitions"},
        {"refused by the parent",
         MJDragTabStyle::EditLabels,
         0,
         "Intro",
         MJVK::Return,
         {"101"},
         "A,B,C,Definitions"},
        {"not editable",
         MJDragTabStyle::DragTabs,
         1,
         "Intro",
         MJVK::Return,
         {},
         "A,B,C,Definitions"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.style);
        m_strip->SetSelectedTab(1);
        m_owner.m_answers[MJDragTabNotification::CanEditLabel] = c.mayEdit;
        DoubleClick(InTab(1, false));
        const bool editing = m_strip->IsEditingLabel();
        EXPECT_EQ(editing, c.mayEdit && (c.style & MJDragTabStyle::EditLabels));
        if (editing)
        {
            // The box shows the label, all of it selected: typing replaces it.
            EXPECT_EQ(MJWindowManager::GetFocus()->GetWindowText(), "B");
            if (c.typed.empty())
                MJPressKey(MJVK::Delete);
            else if (auto* box = dynamic_cast<MJEdit*>(MJWindowManager::GetFocus()))
                box->ReplaceSel(c.typed);
            MJPressKey(c.endKey);
        }
        EXPECT_EQ(m_owner.Take(), c.heard);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_FALSE(m_strip->IsEditingLabel());
    }
}

TEST_F(MJDragTabCtrlTest, ALabelEditEndsWithAClickOnTheStripOrAChangeOfTheTabs)
{
    Make(MJDragTabStyle::EditLabels);
    // A click on another tab takes the text as it stands, then selects.
    ASSERT_TRUE(m_strip->EditLabel());
    MJInput::TypeText("Intro");
    Pump();
    Click(InTab(2, false));
    EXPECT_EQ(m_owner.Take(), (Lines{"101", "102", "100"}));
    EXPECT_EQ(Labels(), "Intro,B,C,Definitions");
    // The tabs changing under the edit end it untold.
    ASSERT_TRUE(m_strip->EditLabel());
    MJInput::TypeText("Lost");
    Pump();
    m_strip->DeleteTab(0);
    EXPECT_FALSE(m_strip->IsEditingLabel());
    MJPressKey(MJVK::Return);
    EXPECT_EQ(m_owner.Take(), Lines{"101"});
    EXPECT_EQ(Labels(), "B,C,Definitions");
    // The parent deleting the strip when told of the new label.
    ASSERT_TRUE(m_strip->EditLabel());
    m_owner.m_onNotify = [this](int code)
    {
        if (code == MJDragTabNotification::LabelEdited)
            m_strip.reset();
    };
    MJInput::TypeText("Gone");
    MJPressKey(MJVK::Return);
    EXPECT_EQ(m_strip, nullptr);
    EXPECT_EQ(m_owner.Take(), (Lines{"101", "102"}));
    m_owner.m_onNotify = nullptr;
}

// Dragging a scene tab of the strip of scenes A, B, C and "Definitions", whose
// parent lets nothing drop after "Definitions": the drop position told with
// the dragged tab, along a horizontal and a vertical strip.
TEST_F(MJDragTabCtrlTest, DraggingATabTellsWhereItDrops)
{
    struct Case
    {
        int from;
        int overTab;
        bool secondHalf;
        const char* dropped; // the Dropped line; "" when none
    };
    const std::vector<Case> cases = {
        {0, 2, true, "106 0 3"},  // A after C: B, C, A
        {2, 0, false, "106 2 0"}, // C before A: C, A, B
        {0, 1, true, "106 0 2"},  // A after B
        {1, 0, true, "106 1 1"},  // B on its own place
        {0, 0, false, "106 0 0"}, // A before itself
        {0, 0, true, "106 0 1"},  // A just after itself
        {1, 3, false, "106 1 3"}, // B just before "Definitions"
        {0, 3, true, ""},         // after "Definitions": refused
    };
    for (unsigned style : {0u, unsigned(MJDragTabStyle::Vertical)})
        for (const Case& c : cases)
        {
            SCOPED_TRACE((style ? "vertical: from " : "horizontal: from ") +
                         std::to_string(c.from) + " over " + std::to_string(c.overTab) +
                         (c.secondHalf ? " second half" : " first half"));
            Make(style | MJDragTabStyle::DragTabs);
            m_owner.m_dropBelow = m_strip->GetTabCount();
            m_strip->SetSelectedTab(c.from);
            const MJDrawPoint to = InTab(c.overTab, c.secondHalf);
            // Pressed in the other half of its tab, so that a drag within it moves too.
            DragTo(InTab(c.from, c.overTab == c.from ? !c.secondHalf : true), to);
            EXPECT_TRUE(m_strip->IsDraggingTab());
            Release(*m_strip, to);
            const Lines heard = m_owner.Take();
            EXPECT_EQ(Only(heard, "104"), Lines{"104"});
            EXPECT_EQ(Only(heard, "106"), c.dropped[0] ? Lines{c.dropped} : Lines{});
            // The position is asked about before it is told.
            const std::string position = std::to_string(m_strip->GetDropPosition(to));
            const Lines asked = Only(heard, "105");
            EXPECT_EQ(asked.empty() ? "" : asked.back(), "105 " + position);
            // The strip itself moves nothing.
            EXPECT_EQ(Labels(), "A,B,C,Definitions");
            EXPECT_EQ(m_strip->GetSelectedTab(), c.from);
            EXPECT_FALSE(m_strip->IsDraggingTab());
        }
}

TEST_F(MJDragTabCtrlTest, AMarkStandsBetweenTheTabsWhereADropIsAllowed)
{
    Make(MJDragTabStyle::DragTabs);
    m_owner.m_dropBelow = m_strip->GetTabCount();
    const MJColour ink = MJGetSysColour(MJSysColour::WindowText);
    const MJDrawRect c = TabRect(2), definitions = TabRect(3);
    const int middle = c.top + c.Height() / 2;
    DragTo(InTab(0, true), InTab(2, true));
    EXPECT_EQ(MJWindowManager::CaptureWindow(*m_strip).GetPixel(c.right, middle), ink);
    // Over a refused position the mark goes.
    MoveTo(*m_strip, InTab(3, true));
    const MJBitmap refused = MJWindowManager::CaptureWindow(*m_strip);
    EXPECT_NE(refused.GetPixel(c.right, middle), ink);
    EXPECT_NE(refused.GetPixel(definitions.right, middle), ink);
    Release(*m_strip, InTab(3, true));
    EXPECT_TRUE(Only(m_owner.Take(), "106").empty());
    EXPECT_NE(MJWindowManager::CaptureWindow(*m_strip).GetPixel(c.right, middle), ink);
}

// A drag ends once, whatever ends it, and never through the strip's freed memory.
TEST_F(MJDragTabCtrlTest, ADragEndsOnceAndACancelDropsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(MJDragTabCtrlTest&)> end;
        const char* after; // the parent's last lines, joined
    };
    const std::vector<Case> cases = {
        {"Escape", [](auto&) { MJPressKey(MJVK::Escape); }, ""},
        {"the capture taken", [](auto& t) { t.m_owner.SetCapture(); }, ""},
        {"the strip hidden", [](auto& t) { t.m_strip->ShowWindow(MJShow::Hide); }, ""},
        {"the strip destroyed", [](auto& t) { t.m_strip->DestroyWindow(); }, ""},
        {"the strip deleted", [](auto& t) { t.m_strip.reset(); }, ""},
        {"the strip deleted while the parent is asked",
         [](auto& t)
         {
             t.m_owner.m_onNotify = [&t](int code)
             {
                 if (code == MJDragTabNotification::CanDrop)
                     t.m_strip.reset();
             };
             MoveTo(t.m_owner, MJDrawPoint(5, 10));
         },
         "105"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(MJDragTabStyle::DragTabs);
        DragTo(InTab(0, true), InTab(2, true));
        ASSERT_TRUE(m_strip->IsDraggingTab());
        m_owner.Take();
        c.end(*this);
        MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(300, 60));
        Pump();
        const Lines heard = m_owner.Take();
        EXPECT_EQ(heard.empty() ? "" : heard.front().substr(0, 3), c.after);
        EXPECT_TRUE(Only(heard, "106").empty());
        EXPECT_FALSE(m_strip && m_strip->IsDraggingTab());
        m_owner.m_onNotify = nullptr;
        MJWindowManager::ReleaseCapture();
    }
}

TEST_F(MJDragTabCtrlTest, OnlyTheSelectedTabDragsAndOnlyWhenTheParentAgrees)
{
    // The parent refuses: nothing is asked about positions, nothing drops.
    Make(MJDragTabStyle::DragTabs);
    m_owner.m_answers[MJDragTabNotification::CanDrag] = 0;
    DragTo(InTab(1, true), InTab(3, false));
    Release(*m_strip, InTab(3, false));
    EXPECT_EQ(m_owner.Take(), (Lines{"100", "104"}));
    // Without the style nothing is asked.
    Make(MJDragTabStyle::EditLabels);
    DragTo(InTab(0, true), InTab(3, false));
    Release(*m_strip, InTab(3, false));
    EXPECT_TRUE(m_owner.Take().empty());
    // A parent that moves the selection when it hears of it: the press's tab no longer drags.
    Make(MJDragTabStyle::DragTabs);
    m_owner.m_onNotify = [this](int code)
    {
        if (code == MJDragTabNotification::SelChange)
            m_strip->SetSelectedTab(0);
    };
    DragTo(InTab(2, true), InTab(0, false));
    Release(*m_strip, InTab(0, false));
    EXPECT_EQ(m_owner.Take(), Lines{"100"});
    m_owner.m_onNotify = nullptr;
}

TEST_F(MJDragTabCtrlTest, ABadTabIndexIsReportedAndChangesNothing)
{
    Make(MJDragTabStyle::DragTabs, {"A", "B"});
    struct Case
    {
        const char* name;
        std::function<bool(MJDragTabCtrl&)> call;
    };
    const std::vector<Case> cases = {
        {"DeleteTab", [](MJDragTabCtrl& s) { return s.DeleteTab(2); }},
        {"InsertTab", [](MJDragTabCtrl& s) { return s.InsertTab(3, "X") >= 0; }},
        {"SetTabText", [](MJDragTabCtrl& s) { return s.SetTabText(-1, "X"); }},
        {"GetTabText", [](MJDragTabCtrl& s) { return !s.GetTabText(5).empty(); }},
        {"SetSelectedTab", [](MJDragTabCtrl& s) { return s.SetSelectedTab(-1); }},
        {"GetTabRect",
         [](MJDragTabCtrl& s)
         {
             MJDrawRect rect;
             return s.GetTabRect(2, rect);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJExpectContractFailure expected(std::string("MJDragTabCtrl::") + c.name + ": no tab");
        EXPECT_FALSE(c.call(*m_strip));
    }
    EXPECT_EQ(Labels(), "A,B");
    EXPECT_EQ(m_strip->GetSelectedTab(), 0);
    EXPECT_TRUE(m_owner.Take().empty());
}

// A label far longer than the strip (a scene renamed to 216 characters)
// never pushes the other tabs out of reach: the long tabs are shortened so
// that the row fits, short ones keep their width, and resting the pointer on
// a shortened tab shows its whole label as a tip. A strip wide enough for
// everything shortens nothing.
TEST_F(MJDragTabCtrlTest, LongLabelsAreShortenedSoThatEveryTabStaysReachable)
{
    const std::string longName(216, 'W');
    struct Case
    {
        const char* name;
        std::vector<std::string> labels;
        std::vector<bool> shortened;
    };
    const Case cases[] = {
        {"one long scene",
         {"Scene 1", longName, "Scene 3", "Definitions"},
         {false, true, false, false}},
        {"two long scenes",
         {longName, "Scene 2", longName + "x", "Definitions"},
         {true, false, true, false}},
        {"short scenes", {"Scene 1", "Scene 2", "Definitions"}, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(MJDragTabStyle::EditLabels | MJDragTabStyle::DragTabs, c.labels);
        const MJDrawRect client = m_strip->GetClientRect();
        for (int i = 0; i < m_strip->GetTabCount(); ++i)
        {
            SCOPED_TRACE(i);
            const MJDrawRect tab = TabRect(i);
            EXPECT_LE(tab.right, client.right);
            EXPECT_GE(tab.Width(), MJTabCtrl::MinTabWidth);
            // Reachable: a click on it selects it.
            Click(InTab(i, false));
            EXPECT_EQ(m_strip->GetSelectedTab(), i);
        }
        // The tip of each tab: the whole label where it is shortened, none elsewhere.
        MJToolTip* tip = m_strip->GetToolTip();
        ASSERT_NE(tip, nullptr);
        for (int i = 0; i < m_strip->GetTabCount(); ++i)
        {
            SCOPED_TRACE(i);
            MoveTo(*m_strip, InTab(i, true));
            MJOSClock::AdvanceTestTime(5000);
            Pump();
            EXPECT_EQ(tip->GetShownText(), c.shortened[static_cast<std::size_t>(i)]
                                               ? c.labels[static_cast<std::size_t>(i)]
                                               : std::string());
            MoveTo(*m_strip, MJDrawPoint(client.right - 2, client.bottom - 1));
            MJOSClock::AdvanceTestTime(5000);
            Pump();
        }
    }
    // Shortened only while the strip is too narrow: widened, the labels come back whole.
    Make(MJDragTabStyle::EditLabels, {"Scene 1", std::string(60, 'W'), "Definitions"});
    const MJDrawRect narrow = TabRect(1);
    m_strip->MoveWindow(Rect(0, 0, 3000, 27));
    EXPECT_GT(TabRect(1).Width(), narrow.Width());
}
