/*
 * Tests a grid of selectable items through simulated mouse, keys and clock: layout and hit test,
 * selection, item data, colours and scrolling during a drag. TestGrid overrides the grid's hooks
 * and writes them into the parent window's log, so that one list shows hooks and notifications in
 * the order they came. A press on an unselected item selects at once, while a plain press on a
 * selected one waits for the release; moving on turns a press into a drag, which ends in a release
 * or a cancel. Told empties the log, so each check covers what happened since the last.
 */
#include "controls/MJGridControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJListBox.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;
using Indices = std::vector<int>;
constexpr unsigned GridId = 11;

// The grid tells its parent as a list box does.
std::string GridCodeName(const std::string& className, unsigned code)
{
    // The grid has a class name of its own but sends list box codes; looked up as ListBox, they
    // are logged under names such as LBN_SELCHANGE.
    return MJControlNotificationName(className == "MJGridControl" ? "ListBox" : className, code);
}

// A grid that writes its hooks down in the shared log.
class TestGrid : public MJGridControl
{
public:
    // The hooks go into the parent's log, in order with its notifications.
    explicit TestGrid(Lines& log) : m_hooks(log) {}
    std::function<void()> m_onDrag;
    std::function<void()> m_onSelection;
    // The drag's moves, ends and cancels are written down too.
    bool m_logDrag = false;

protected:
    void UpdateLeftDrag(MJDrawPoint point, unsigned) override
    {
        if (m_logDrag)
            m_hooks.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void EndLeftDrag(MJDrawPoint, unsigned) override
    {
        if (m_logDrag)
            m_hooks.push_back("end");
    }
    void CancelLeftDrag() override
    {
        if (m_logDrag)
            m_hooks.push_back("cancel");
    }
    void BeginLeftDrag(int index, MJDrawPoint) override
    {
        m_hooks.push_back("drag " + std::to_string(index));
        // Must stay the last step: one test destroys the grid in this call, and no member may be
        // touched after it. The same holds for m_onSelection below.
        if (m_onDrag)
            m_onDrag();
    }
    void SelectionChanged() override
    {
        m_hooks.push_back("selection");
        if (m_onSelection)
            m_onSelection();
    }
    void DeleteItemData(int index, std::intptr_t data) override
    {
        m_hooks.push_back("delete " + std::to_string(index) + " " + std::to_string(data));
    }

private:
    // A reference to the parent's log, so the parent must outlive the grid; TearDown destroys the
    // grid first.
    Lines& m_hooks;
};

class MJGridControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "Gallery", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 300), nullptr));
        m_grid = std::make_unique<TestGrid>(m_parent.m_log);
        Make(*m_grid, 12);
    }
    void TearDown() override
    {
        m_grid.reset();
        MJGuiTest::TearDown();
    }
    // 50 x 40 items, four to a row in a client area 200 wide and 100 high
    // (the bar takes the rest when the items need it).
    void Make(MJGridControl& grid, int items)
    {
        grid.SetItemSize({50, 40});
        // The bar's width is added so that 200 pixels are left for the items: twelve of them make
        // three rows of 40, which is 120 in a height of 100, so the bar is needed.
        ASSERT_TRUE(grid.Create(MJWS::Visible, Rect(0, 0, 200 + Bar(), 100), &m_parent, GridId));
        grid.SetMultipleSelection(true);
        for (int i = 0; i < items; ++i)
            grid.AddItem("Item " + std::to_string(i), 100 + i);
        m_parent.Take();
    }
    static int Bar() { return MJGetSystemMetric(MJSysMetric::CxVScroll); }
    // A point of the item that shows without scrolling.
    MJDrawPoint Centre(int index) const
    {
        MJDrawRect rect = m_grid->GetItemRect(index);
        // 10 below the top rather than the middle: the third row starts at 80 and the client area
        // ends at 100, so its items are hit at 90, while their middle at 100 would be outside.
        return {rect.left + rect.Width() / 2, rect.top + 10};
    }
    MJDrawPoint Screen(MJDrawPoint client) const { return m_grid->ClientToScreen(client); }
    void Press(MJDrawPoint client, std::initializer_list<unsigned> held = {})
    {
        for (unsigned key : held)
            MJInput::KeyDown(key);
        MJInput::MouseDown(MJMouseButton::Left, Screen(client));
        // The press is handled while the keys are still down. They go up before Release, so what
        // Ctrl or Shift means must be settled by the press.
        Pump();
        for (unsigned key : held)
            MJInput::KeyUp(key);
    }
    void Release(MJDrawPoint client)
    {
        MJInput::MouseUp(MJMouseButton::Left, Screen(client));
        Pump();
    }
    // Everything the grid told: its hooks and the parent's notifications.
    Lines Told() { return m_parent.Take(); }

    MJNotificationLogWnd m_parent{GridCodeName};
    std::unique_ptr<TestGrid> m_grid;
};
} // namespace

TEST_F(MJGridControlTest, ItemsLieRowByRowAndTheHitTestFindsThem)
{
    EXPECT_EQ(m_grid->GetColumnCount(), 4);
    EXPECT_EQ(m_grid->GetItemRect(5), MJDrawRect(50, 40, 100, 80));
    // Left and top edges belong to an item, right and bottom ones to the next: x 49 is item 0 and
    // x 50 is item 1. The point {120, 90} is column 2 of row 2, so 2 x 4 + 2 = 10.
    struct Case
    {
        MJDrawPoint point;
        int index;
    } cases[] = {
        {{0, 0}, 0},  {{49, 39}, 0},   {{50, 0}, 1},  {{199, 0}, 3},
        {{0, 40}, 4}, {{120, 90}, 10}, {{-1, 5}, -1}, {{5, -1}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_grid->HitTest(c.point), c.index) << c.point.x << "," << c.point.y;

    // With spacing the gaps belong to no item; past the last item is none either.
    m_grid->SetItemSpacing({10, 6});
    m_grid->UpdateLayout();
    // Three items and two gaps need 3 x 50 + 2 x 10 = 170 of the 200 pixels; a fourth would need
    // 230. Columns now start at 0, 60 and 120 and rows every 46, so (55, 5) and (5, 42) are in
    // gaps and x 185 is past the last column.
    EXPECT_EQ(m_grid->GetColumnCount(), 3);
    const Case spaced[] = {{{55, 5}, -1}, {{60, 5}, 1},  {{5, 42}, -1},
                           {{5, 46}, 3},  {{125, 5}, 2}, {{185, 5}, -1}};
    for (const Case& c : spaced)
        EXPECT_EQ(m_grid->HitTest(c.point), c.index) << c.point.x << "," << c.point.y;

    // Scrolled by the wheel, the same point finds a lower row.
    m_grid->SetItemSpacing({0, 0});
    m_grid->UpdateLayout();
    m_grid->SetFocus();
    MJInput::MouseWheel(-MJWheel::Delta, Screen({20, 20}));
    Pump();
    // Only 20 of the 120 pixels can scroll away, which puts the point at 40, the top of the second
    // row: item 4. An index divisible by 4 means that the column is still the first.
    EXPECT_GT(m_grid->HitTest({20, 20}), 0);
    EXPECT_EQ(m_grid->HitTest({20, 20}) % 4, 0);
    // An item width of 0 makes one item a row, as wide as the grid.
    m_grid->SetItemSize({0, 20});
    m_grid->UpdateLayout();
    EXPECT_EQ(m_grid->GetColumnCount(), 1);
    EXPECT_EQ(m_grid->GetItemRect(0).Width(), m_grid->GetClientRect().Width());
}

TEST_F(MJGridControlTest, PressesAndClicksSelectAsTheGalleryExpects)
{
    enum Act
    {
        Click,      // press and release on the item
        Drag,       // press on the item and move past the drag distance
        Escape,     // press, Escape, release
        LoseCapture // press, the capture taken away, release
    };
    // The steps run on one grid, each from the selection and focus item the one before left, so
    // their order matters. m_logDrag is off here: a drag shows as its drag line alone, without
    // moves, end or cancel. A plain press on a selected item has to leave the selection until the
    // release, or the drag of item 1 would lose item 3.
    struct Step
    {
        const char* what;
        Act act;
        int item; // -1: below the last item
        std::initializer_list<unsigned> held;
        Indices selected;
        Lines told;
    } steps[] = {
        {"a plain click selects one", Click, 1, {}, {1}, {"selection", "Command 11 LBN_SELCHANGE"}},
        {"Ctrl adds", Click, 3, {MJVK::Control}, {1, 3}, {"selection", "Command 11 LBN_SELCHANGE"}},
        {"a drag of a selected item keeps the selection", Drag, 1, {}, {1, 3}, {"drag 1"}},
        {"a drag of another item selects it first",
         Drag,
         6,
         {},
         {6},
         {"selection", "Command 11 LBN_SELCHANGE", "drag 6"}},
        {"Ctrl adds again",
         Click,
         2,
         {MJVK::Control},
         {2, 6},
         {"selection", "Command 11 LBN_SELCHANGE"}},
        {"a click on a selected item selects it alone",
         Click,
         6,
         {},
         {6},
         {"selection", "Command 11 LBN_SELCHANGE"}},
        {"Shift selects from the focus item",
         Click,
         9,
         {MJVK::Shift},
         {6, 7, 8, 9},
         {"selection", "Command 11 LBN_SELCHANGE"}},
        {"Ctrl unselects a selected item on its click",
         Click,
         8,
         {MJVK::Control},
         {6, 7, 9},
         {"selection", "Command 11 LBN_SELCHANGE"}},
        {"Escape ends a press without its click", Escape, 7, {}, {6, 7, 9}, {}},
        {"so does the loss of the capture", LoseCapture, 7, {}, {6, 7, 9}, {}},
        {"a press on no item unselects all",
         Click,
         -1,
         {},
         {},
         {"selection", "Command 11 LBN_SELCHANGE"}},
        {"and a drag from there starts none", Drag, -1, {}, {}, {}},
        {"nothing changed: nothing told", Click, -1, {}, {}, {}},
    };
    // The grid holds fewer items than its first two rows have room for, so
    // that a point below the last item is no item.
    m_grid->DeleteItem(11);
    // Deleting 11 before 10 keeps both numbers good. Ten items are left, so the third row holds
    // just 8 and 9, and (160, 90) falls in its empty fourth column.
    m_grid->DeleteItem(10);
    m_parent.Take();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        const MJDrawPoint at = s.item >= 0 ? Centre(s.item) : MJDrawPoint(160, 90);
        Press(at, s.held);
        switch (s.act)
        {
        case Click:
            break;
        case Drag:
            MJInput::MouseMove(Screen({at.x + 10, at.y + 10}));
            Pump();
            // Once the drag has begun the press is over, so the release below must not count as a
            // click: the selection {1, 3} survives it.
            EXPECT_FALSE(m_grid->IsPressed());
            break;
        case Escape:
            MJPressKey(MJVK::Escape);
            break;
        case LoseCapture:
            MJWindowManager::ReleaseCapture();
            Pump();
            break;
        }
        // Also sent after Escape or the lost capture, where the release comes too late to make a
        // click.
        Release(at);
        EXPECT_FALSE(m_grid->IsPressed());
        EXPECT_EQ(m_grid->GetSelectedItems(), s.selected);
        EXPECT_EQ(Told(), s.told);
    }

    // With one selection at most, Ctrl and Shift press as plain presses.
    m_grid->SetMultipleSelection(false);
    // With several allowed these two presses would end as {2, 3, 4}; now the second just replaces
    // the first.
    Press(Centre(2), {MJVK::Control});
    Release(Centre(2));
    Press(Centre(4), {MJVK::Shift});
    Release(Centre(4));
    EXPECT_EQ(m_grid->GetSelectedItems(), Indices{4});
}

TEST_F(MJGridControlTest, ArrowsMoveTheFocusItemAndSelectIt)
{
    m_grid->SetFocus();
    m_parent.Take();
    struct Case
    {
        unsigned key;
        int item;
    } cases[] = {{MJVK::Right, 0}, // the first key brings the focus in
                 {MJVK::Right, 1}, {MJVK::Down, 5}, {MJVK::Down, 9}, {MJVK::Down, 11},
                 {MJVK::Left, 10}, {MJVK::Home, 0}, {MJVK::Up, 0},   {MJVK::End, 11}};
    // Right goes one on and Down a row of four, from 1 to 5 to 9. Below 9 there is no item 13, so
    // Down goes to the last item, 11. Up from 0 stays there.
    for (const Case& c : cases)
    {
        MJPressKey(c.key);
        EXPECT_EQ(m_grid->GetFocusItem(), c.item) << c.key;
        EXPECT_EQ(m_grid->GetSelectedItems(), Indices{c.item}) << c.key;
    }
    // The last row was scrolled into view.
    EXPECT_LE(m_grid->GetItemRect(11).bottom, m_grid->GetClientRect().Height());
}

TEST_F(MJGridControlTest, AnIndexOfNoItemChangesNothing)
{
    m_grid->SelectItem(2, false);
    m_grid->SetDropHighlight(4);
    const auto attempt = [&](const char* what, const std::function<void()>& call)
    {
        SCOPED_TRACE(what);
        {
            // In a block of its own, so that the contract failure is expected of the call alone
            // and not of the reads after it.
            MJExpectContractFailure expected("item");
            call();
        }
        EXPECT_EQ(m_grid->GetItemCount(), 12);
        EXPECT_EQ(m_grid->GetSelectedItems(), Indices{2});
        EXPECT_EQ(m_grid->GetDropHighlight(), 4);
        EXPECT_EQ(m_grid->GetItemText(3), "Item 3");
        EXPECT_EQ(m_grid->GetItemData(3), 103);
    };
    attempt("select", [&] { EXPECT_FALSE(m_grid->SelectItem(12, true)); });
    attempt("select a range", [&] { EXPECT_FALSE(m_grid->SelectItemRange(-1)); });
    attempt("unselect", [&] { EXPECT_FALSE(m_grid->UnselectItem(40)); });
    attempt("delete", [&] { EXPECT_FALSE(m_grid->DeleteItem(12)); });
    attempt("insert", [&] { EXPECT_EQ(m_grid->InsertItem(13, "x"), -1); });
    attempt("text", [&] { EXPECT_FALSE(m_grid->SetItemText(-2, "x")); });
    attempt("data", [&] { EXPECT_FALSE(m_grid->SetItemData(12, 7)); });
    attempt("highlight", [&] { EXPECT_FALSE(m_grid->SetDropHighlight(12)); });
    attempt("rectangle", [&] { EXPECT_TRUE(m_grid->GetItemRect(12).IsEmpty()); });
    attempt("read", [&] { EXPECT_EQ(m_grid->GetItemText(99), ""); });
    attempt("scroll", [&] { m_grid->EnsureVisible(12); });
}

TEST_F(MJGridControlTest, ItemsGoWithTheirDataAndTheSelectionFollows)
{
    m_grid->SelectItem(3, false);
    m_grid->SelectItem(7, true);
    m_grid->SetDropHighlight(9);
    // Indices above the deleted one move down by one: 7 becomes 6, the highlight goes from 9 to 8,
    // and 3 stays. No selection change is told, as the same items are still selected.
    EXPECT_TRUE(m_grid->DeleteItem(5));
    EXPECT_EQ(Told(), Lines{"delete 5 105"});
    EXPECT_EQ(m_grid->GetSelectedItems(), (Indices{3, 6}));
    EXPECT_EQ(m_grid->GetFocusItem(), 6);
    EXPECT_EQ(m_grid->GetDropHighlight(), 8);
    EXPECT_EQ(m_grid->InsertItem(0, "First", 1), 0);
    EXPECT_EQ(m_grid->GetSelectedItems(), (Indices{4, 7}));
    EXPECT_EQ(m_grid->GetItemText(4), "Item 3");

    // The window going lets go of every item's data, once.
    m_grid->DeleteItem(0);
    m_parent.Take();
    // From the end down, so that the indices still to come stay right; items 0 to 2 are left, with
    // data 100 to 102.
    for (int i = m_grid->GetItemCount() - 1; i >= 3; --i)
        m_grid->DeleteItem(i);
    m_parent.Take();
    m_grid->DestroyWindow();
    EXPECT_EQ(Told(), (Lines{"delete 0 100", "delete 1 101", "delete 2 102"}));
    EXPECT_EQ(m_grid->GetItemCount(), 0);
}

TEST_F(MJGridControlTest, AGridDestroyedByItsHooksIsLeftAlone)
{
    // In the middle of a press (the selection hook) and at a drag's start.
    for (bool atDrag : {false, true})
    {
        SCOPED_TRACE(atDrag ? "drag" : "selection");
        auto grid = std::make_unique<TestGrid>(m_parent.m_log);
        grid->SetItemSize({50, 40});
        ASSERT_TRUE(grid->Create(MJWS::Visible, Rect(0, 110, 200, 190), &m_parent, 12));
        grid->AddItem("one", 1);
        (atDrag ? grid->m_onDrag : grid->m_onSelection) = [&] { grid.reset(); };
        // Worked out now, as the move and the release need the point when the grid may be gone
        // already.
        const MJDrawPoint at = grid->ClientToScreen({10, 10});
        MJInput::MouseDown(MJMouseButton::Left, at);
        Pump();
        // In the selection round the grid is gone by now; in the drag round this move starts the
        // drag, whose hook destroys the grid.
        MJInput::MouseMove({at.x + 20, at.y});
        Pump();
        MJInput::MouseUp(MJMouseButton::Left, {at.x + 20, at.y});
        Pump();
        EXPECT_EQ(grid, nullptr);
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
        m_parent.Take();
    }
}

TEST_F(MJGridControlTest, MadeOverAPlaceholderTakesItsPlaceAndId)
{
    MJListBox placeholder;
    ASSERT_TRUE(placeholder.Create(MJWS::Visible, Rect(10, 110, 250, 190), &m_parent, 1027));
    const MJDrawRect place = placeholder.GetPlacement();
    MJGridControl presets;
    presets.SetItemSize({0, 20});
    ASSERT_TRUE(presets.CreateOver(&m_parent, 1027, true));
    EXPECT_FALSE(placeholder.IsWindow());
    EXPECT_EQ(m_parent.GetDlgItem(1027), &presets);
    EXPECT_EQ(presets.GetPlacement(), place);
    presets.AddItem("Slow", 0);
    presets.AddItem("Fast", 1);
    presets.SelectItem(0, false); // the program's choice is not told
    m_parent.Take();
    // Rows are 20 high, so y 30 is in the second one, Fast.
    MJClickAt(presets, {20, 30});
    EXPECT_EQ(presets.GetSelectedItem(), 1);
    EXPECT_EQ(presets.GetItemData(presets.GetSelectedItem()), 1);
    // presets is a plain MJGridControl without the logging hooks, so the notification stands
    // alone.
    EXPECT_EQ(m_parent.Take(), Lines{"Command 1027 LBN_SELCHANGE"});

    // Kept but hidden when asked to.
    MJListBox kept;
    ASSERT_TRUE(kept.Create(MJWS::Visible, Rect(260, 110, 290, 190), &m_parent, 1030));
    MJGridControl other;
    ASSERT_TRUE(other.CreateOver(&m_parent, 1030, false));
    EXPECT_TRUE(kept.IsWindow());
    EXPECT_FALSE(kept.IsWindowVisible());
    // Both windows exist now, and the id must lead to the grid and not to the hidden list box.
    EXPECT_EQ(m_parent.GetDlgItem(1030), &other);
    EXPECT_FALSE(other.CreateOver(&m_parent, 4242, false));
}

TEST_F(MJGridControlTest, ItemsAreDrawnInTheColoursOfTheirState)
{
    const MJColour drop = MJRGB(10, 200, 30);
    m_grid->SetColours(MJGridControl::ColourPair::DropTarget, {MJRGB(0, 0, 0), drop});
    m_grid->SelectItem(1, false);
    m_grid->SetDropHighlight(2);
    const auto pixel = [&](int index)
    {
        m_parent.UpdateWindow();
        m_grid->UpdateWindow();
        MJBitmap picture = MJWindowManager::CaptureWindow(m_parent);
        MJDrawRect rect = m_grid->GetItemRect(index);
        // The picture is of the parent, so the point goes from the grid to the screen and on to
        // the parent. It lies 2 pixels in from the item's corner, where the background is read and
        // not the text.
        MJDrawPoint at =
            m_parent.ScreenToClient(m_grid->ClientToScreen({rect.left + 2, rect.top + 2}));
        return picture.GetPixel(at.x, at.y);
    };
    EXPECT_EQ(pixel(0), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(pixel(1), MJGetSysColour(MJSysColour::BtnFace)); // selected, no focus
    EXPECT_EQ(pixel(2), drop);
    m_grid->SetFocus();
    EXPECT_EQ(pixel(1), MJGetSysColour(MJSysColour::Highlight));
}

TEST_F(MJGridControlTest, ADragNearTheTopOrBottomEdgeScrollsOnTheClock)
{
    // Ten rows of 40 in a client area 100 high: 300 pixels to scroll.
    for (int i = 12; i < 40; ++i)
        m_grid->AddItem("Item " + std::to_string(i), 100 + i);
    m_grid->m_logDrag = true;
    const auto move = [&](MJDrawPoint client)
    {
        MJInput::MouseMove(Screen(client));
        Pump();
    };
    const auto advance = [&](std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    };
    const auto top = [&] { return -m_grid->GetItemRect(0).top; };

    Press(Centre(1));
    // 20 pixels down from (75, 10): far enough to start the drag, and too far from both edges to
    // scroll.
    move({75, 30});
    m_parent.Take();
    // In the middle nothing scrolls, however long the drag rests there.
    advance(1000);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(m_grid->IsAutoScrolling());

    // Near the bottom edge: each step scrolls at the rate and repeats the
    // drag's last move, so that what it points at follows.
    move({75, 96});
    EXPECT_TRUE(m_grid->IsAutoScrolling());
    EXPECT_EQ(Told(), Lines{"move 75,96"});
    advance(50);
    // 10 pixels in 50 ms is 200 a second, so the 450 ms that follow bring 90 more and a total of
    // 100.
    EXPECT_EQ(top(), 10);
    EXPECT_EQ(Told(), Lines{"move 75,96"});
    advance(450);
    EXPECT_EQ(top(), 100);
    // 100 + 96 = 196 is in row 4 and x 75 in column 1: 4 x 4 + 1 = 17.
    EXPECT_EQ(m_grid->HitTest({75, 96}), 17);
    // Held at the last row, then upwards above the top edge.
    advance(5000);
    // 5000 ms at that rate would be 1000 pixels; the end of the rows holds it at 300.
    EXPECT_EQ(top(), 300);
    move({75, -20});
    advance(250);
    EXPECT_EQ(top(), 250);

    // Escape cancels the drag once, and the scrolling with it.
    Told();
    MJPressKey(MJVK::Escape);
    EXPECT_FALSE(m_grid->IsAutoScrollStarted());
    EXPECT_EQ(Told(), Lines{"cancel"});
    advance(1000);
    EXPECT_EQ(top(), 250);
    // The button goes up after the cancel, and no end may follow.
    Release({75, -20});
    EXPECT_EQ(Told(), Lines{});

    // A release ends a drag once and stops the scrolling too; the selection
    // the drag began with stays.
    m_grid->EnsureVisible(30);
    // Kept from before the drag, since Centre(30) gives another y once the rows have scrolled.
    const MJDrawPoint at = Centre(30);
    Press(at);
    move({at.x, 2});
    advance(100);
    Release({at.x, 2});
    EXPECT_FALSE(m_grid->IsAutoScrollStarted());
    const int stopped = top();
    advance(1000);
    EXPECT_EQ(top(), stopped);
    const Lines told = Told();
    // Not compared line by line, as the number of repeated moves depends on the scroll steps; the
    // end must be the last line and come once.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.back(), "end");
    EXPECT_EQ(std::count(told.begin(), told.end(), "end"), 1);
    EXPECT_EQ(m_grid->GetSelectedItems(), Indices{30});
}

TEST_F(MJGridControlTest, ARightClickStillAsksTheParentForItsMenu)
{
    int menus = 0;
    MJDrawPoint where;
    m_parent.SetMessageHook(&menus,
                            [&](MJMessage& msg, std::intptr_t&)
                            {
                                if (msg.message == MJMsg::ContextMenu)
                                {
                                    ++menus;
                                    where = MJPointFromData(msg.data);
                                }
                                return false;
                            });
    MJInput::Click(MJMouseButton::Right, Screen(Centre(2)));
    Pump();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(where, Screen(Centre(2)));
    EXPECT_FALSE(m_grid->IsButtonDown());
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    // The hook refers to menus and where, which end with this function while m_parent lives on, so
    // it is replaced by an empty one under the same key.
    m_parent.SetMessageHook(&menus, {});
}
