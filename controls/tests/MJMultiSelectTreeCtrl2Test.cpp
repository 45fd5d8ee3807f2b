/*
 * Drives a multiple-selection tree with simulated clicks, keys and clock steps, and checks its
 * selection, hooks, dragging and edge scrolling. LoggingTree overrides the control's hooks so that
 * calls leave lines in a log, while the fixture builds a small tree and finds its items by label.
 * A test calls Make first, sends input, then compares the selection and the log. Taking the log
 * also empties it, so later checks see only what happened since. Drags go through press, move and
 * release, and the clock moves only when a test advances it where timing matters.
 */
#include "controls/MJMultiSelectTreeCtrl2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSClock.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Names = std::vector<std::string>;

// Writes its hooks down by item text and drops with the answer the test sets.
class LoggingTree : public MJMultiSelectTreeCtrl2
{
public:
    explicit LoggingTree(int mode) : MJMultiSelectTreeCtrl2(mode) {}

    // Item 0 stands for no item and is written "-", so a hook called without an item can still be
    // logged.
    std::string Name(MJTreeItem item) { return item ? GetItemText(item) : "-"; }

    Names m_log;
    // CanDrop returns this unless Ctrl is held, which turns it into DropCopy. DropNone is checked
    // first, so a refusal holds even with Ctrl down.
    unsigned m_dropAnswer = DropMove;
    // False makes CanDrag refuse, so the tree starts no drag of its own.
    bool m_canDrag = true;
    // What GetDragItem answered while CanDrag was asked.
    MJTreeItem m_dragItemAsked = 0;
    // Called as the last act of DoDrop, after the line is logged, so a test may destroy the window
    // from here.
    std::function<void()> m_onDrop;
    // The buttons the drag hooks were last asked with.
    MJMouseButton m_dragButton = MJMouseButton::Left;
    MJMouseButton m_dropButton = MJMouseButton::Left;

protected:
    void OnSelectionChanged() override { m_log.push_back("changed"); }
    void OnItemClicked(MJTreeItem item, unsigned) override
    {
        m_log.push_back("click " + Name(item));
    }
    bool CanDrag(MJMouseButton button) override
    {
        m_dragButton = button;
        // Sampled inside the hook, because after a refusal GetDragItem answers 0 and the value
        // could not be read later.
        m_dragItemAsked = GetDragItem();
        m_log.push_back("can drag");
        return m_canDrag;
    }
    // This hook leaves no log line, so the expected logs need not count how many times a target
    // was asked during a drag.
    unsigned CanDrop(MJTreeItem item, MJMouseButton, unsigned flags) override
    {
        if (m_dropAnswer == DropNone)
            return DropNone;
        return (flags & MJMouseKeys::Control) ? DropCopy : m_dropAnswer;
    }
    // Builds one line from the target, the side and the keys. A Ctrl drop on the lower half of
    // Leek reads "drop Leek after copy".
    void DoDrop(MJTreeItem item, MJMouseButton button, unsigned flags, bool after) override
    {
        m_dropButton = button;
        m_log.push_back("drop " + Name(item) + (after ? " after" : " before") +
                        ((flags & MJMouseKeys::Control) ? " copy" : ""));
        if (m_onDrop)
            m_onDrop();
    }
};

class MJMultiSelectTreeCtrl2Test : public MJControlTest
{
protected:
    // Fruit (Apple, Banana), Vegetables (Carrot, Leek), Nuts, all expanded.
    void Make(int mode = MJMultiSelectTreeCtrl2::Multiple)
    {
        // Calling Make again in one test replaces the tree: the new object is constructed first,
        // then the old one is destroyed by the assignment. The names in m_items are then
        // overwritten with the new handles.
        m_tree = std::make_unique<LoggingTree>(mode);
        ASSERT_TRUE(m_tree->Create(MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot |
                                       MJTVS::ShowSelAlways | MJWS::Visible,
                                   Rect(10, 10, 210, 290), m_panel.get(), 5));
        // The three top items come first, because the inserts below look their parents up by name.
        for (const char* top : {"Fruit", "Vegetables", "Nuts"})
            m_items[top] = m_tree->InsertItem(top);
        m_items["Apple"] = m_tree->InsertItem("Apple", T("Fruit"));
        m_items["Banana"] = m_tree->InsertItem("Banana", T("Fruit"));
        m_items["Carrot"] = m_tree->InsertItem("Carrot", T("Vegetables"));
        m_items["Leek"] = m_tree->InsertItem("Leek", T("Vegetables"));
        // Both parents are opened after they have children, so that seven rows show from top to
        // bottom: Fruit, Apple, Banana, Vegetables, Carrot, Leek, Nuts. Clicks and Shift ranges in
        // the tests rely on this order.
        m_tree->Expand(T("Fruit"), MJTVE::Expand);
        m_tree->Expand(T("Vegetables"), MJTVE::Expand);
        // Throws away what the panel recorded while the tree was being built.
        m_panel->Take();
    }
    void TearDown() override
    {
        // The tree is a child of the fixture's panel, so it goes before the base class tears its
        // own windows down.
        m_tree.reset();
        MJControlTest::TearDown();
    }
    // at() throws for an unknown label, where operator[] would quietly add a 0 handle to the map.
    MJTreeItem T(const std::string& text) { return m_items.at(text); }
    // A point 3 pixels into the label at its middle height, moved by dy. For a label from y 40 to
    // 56 the middle is 48, so dy -3 gives 45 in the upper half and dy 4 gives 52 in the lower
    // half.
    MJDrawPoint LabelPoint(const std::string& text, int dy = 0)
    {
        MJTVItemRect rect;
        rect.item = T(text);
        // The item is handed over in the same structure that receives the rectangle. The 1 asks
        // for the rectangle of the label alone rather than of the whole row.
        m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        return {rect.rect.left + 3, (rect.rect.top + rect.rect.bottom) / 2 + dy};
    }
    // The held keys go down before the press and come up after the release, so both halves of the
    // click see them.
    void ClickOn(const std::string& text, std::initializer_list<unsigned> held = {})
    {
        Later();
        for (unsigned key : held)
            Key(key, true);
        Press(*m_tree, LabelPoint(text));
        Release(*m_tree, LabelPoint(text));
        for (unsigned key : held)
            Key(key, false);
    }
    // The selection in tree order, with the primary item marked "*".
    Names Selection()
    {
        std::vector<MJTreeItem> items;
        // The control's sorted list gives tree order, whatever order the items were selected in.
        m_tree->BuildSortedSelectionList(items);
        Names names;
        for (MJTreeItem item : items)
        {
            names.push_back(m_tree->Name(item) + (item == m_tree->GetSelectedItem() ? "*" : ""));
            // Also checks that the control's own list agrees with the Selected state the tree view
            // draws from; the count below must match as well.
            EXPECT_NE(m_tree->GetItemState(item, MJTVIS::Selected), 0u) << "shown selected";
        }
        EXPECT_EQ(m_tree->GetSelectionCount(), static_cast<int>(items.size()));
        return names;
    }
    Names TakeLog()
    {
        // A moved-from vector has an unspecified content, so it is cleared explicitly before it
        // collects new lines.
        Names log = std::move(m_tree->m_log);
        m_tree->m_log.clear();
        return log;
    }

    std::unique_ptr<LoggingTree> m_tree;
    std::map<std::string, MJTreeItem> m_items;
};

TEST_F(MJMultiSelectTreeCtrl2Test, ClicksWithCtrlAndShiftExtendTheSelection)
{
    Make();
    struct Step
    {
        const char* item;
        std::initializer_list<unsigned> held;
        Names selection;
    };
    // Each step starts from the selection the one before left. Shift alone replaces the selection
    // with the range from the anchor: Ctrl on Apple made it the anchor even while taking it out,
    // so Shift on Fruit selects Fruit and Apple and drops Carrot. Ctrl with Shift adds the range
    // instead: from anchor Apple to Banana, with Leek and Nuts kept.
    const Step steps[] = {
        {"Apple", {}, {"Apple*"}},
        {"Carrot", {MJVK::Control}, {"Apple", "Carrot*"}},
        {"Apple", {MJVK::Control}, {"Carrot*"}}, // Ctrl on a selected item takes it out
        // The anchor is the item last clicked alone or with Ctrl.
        {"Fruit", {MJVK::Shift}, {"Fruit*", "Apple"}},
        {"Carrot", {}, {"Carrot*"}},
        {"Fruit", {MJVK::Shift}, {"Fruit*", "Apple", "Banana", "Vegetables", "Carrot"}},
        {"Nuts", {}, {"Nuts*"}},
        {"Leek", {MJVK::Shift}, {"Leek*", "Nuts"}},
        {"Apple", {MJVK::Control}, {"Apple*", "Leek", "Nuts"}},
        {"Banana", {MJVK::Control, MJVK::Shift}, {"Apple", "Banana*", "Leek", "Nuts"}},
        {"Leek", {}, {"Leek*"}}, // a plain click on one of several selects it alone
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.item);
        ClickOn(step.item, step.held);
        EXPECT_EQ(Selection(), step.selection);
        Names log = TakeLog();
        // Stops here on an empty log, since front() and back() need at least one element.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "changed") << "once per click";
        EXPECT_EQ(log.back(), std::string("click ") + step.item);
        // Exactly two lines: one change however many items were selected or dropped, then the
        // click itself.
        EXPECT_EQ(log.size(), 2u);
    }
    EXPECT_TRUE(m_panel->Take().size() >= 1u);
    for (const std::string& line : m_panel->Take())
        EXPECT_EQ(line.find("SELCHANG"), std::string::npos) << line;
}

// A second click on a label shown selected edits it; the caret left where
// it was when the selection was emptied without it shows unselected, so a
// click on it selects it and edits nothing.
TEST_F(MJMultiSelectTreeCtrl2Test, AClickEditsOnlyALabelShownSelected)
{
    Make();
    // Label editing is turned on for this test only, so that a second click in the other tests
    // cannot open an edit box.
    m_tree->ModifyStyle(0, MJTVS::EditLabels);
    const auto edits = [&]
    {
        // An edit waits until a double click is no longer possible. The clock is moved one
        // millisecond past that time, and Pump then lets the tree act on it.
        MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
        Pump();
        return m_tree->SendMessage(MJTVM::GetEditControl) != 0;
    };
    ClickOn("Carrot");
    EXPECT_FALSE(edits());
    // Empties the selection but leaves the caret on Carrot, which the next check confirms. The
    // tree view still has a current item although no label shows selected.
    m_tree->DeselectAllItems();
    ASSERT_EQ(m_tree->GetNextItem(0, MJTVGN::Caret), T("Carrot"));
    ClickOn("Carrot");
    EXPECT_FALSE(edits()) << "a click on the unselected caret began an edit";
    EXPECT_EQ(Selection(), (Names{"Carrot*"}));
    // The click before has selected Carrot again, so this one lands on a label shown selected and
    // opens the edit.
    ClickOn("Carrot");
    EXPECT_TRUE(edits());
    // Ends the edit; the selection must be the same as before it.
    Key(MJVK::Escape, true);
    Key(MJVK::Escape, false);
    EXPECT_EQ(Selection(), (Names{"Carrot*"}));
}

TEST_F(MJMultiSelectTreeCtrl2Test, SingleAndSameParentModesLimitTheSelection)
{
    Make(MJMultiSelectTreeCtrl2::Single);
    ClickOn("Apple");
    // In Single mode Ctrl adds nothing, so Carrot replaces Apple.
    ClickOn("Carrot", {MJVK::Control});
    EXPECT_EQ(Selection(), (Names{"Carrot*"}));

    Make(MJMultiSelectTreeCtrl2::SameParent);
    ClickOn("Apple");
    // Apple and Banana both lie under Fruit, so they may be selected together. Carrot lies under
    // Vegetables, so Ctrl on it below replaces both of them.
    ClickOn("Banana", {MJVK::Control});
    EXPECT_EQ(Selection(), (Names{"Apple", "Banana*"}));
    ClickOn("Carrot", {MJVK::Control});
    EXPECT_EQ(Selection(), (Names{"Carrot*"}));
}

TEST_F(MJMultiSelectTreeCtrl2Test, ShiftWithTheArrowsExtendsFromTheAnchor)
{
    Make();
    ClickOn("Banana");
    // Without Shift the arrow moves the selection and the anchor together, here from Banana to the
    // next visible row, Vegetables.
    Key(MJVK::Down, true);
    Key(MJVK::Down, false);
    EXPECT_EQ(Selection(), (Names{"Vegetables*"}));
    MJPressKey(MJVK::Down, {MJVK::Shift});
    MJPressKey(MJVK::Down, {MJVK::Shift});
    EXPECT_EQ(Selection(), (Names{"Vegetables", "Carrot", "Leek*"}));
    // The range is worked out anew from the anchor, so going back up shrinks it: Vegetables to
    // Leek becomes Vegetables to Carrot.
    MJPressKey(MJVK::Up, {MJVK::Shift});
    EXPECT_EQ(Selection(), (Names{"Vegetables", "Carrot*"}));
}

TEST_F(MJMultiSelectTreeCtrl2Test, CallsSelectInSelectionOrderAndSortInTreeOrder)
{
    Make();
    {
        // While this object lives, OnSelectionChanged is held back. The four changes in this block
        // come out as a single call when the block ends.
        MJMultiSelectTreeCtrl2::SelectionNotificationDisabler quiet(*m_tree);
        // Without the second argument SelectItem replaces the selection; with true it adds to it.
        EXPECT_TRUE(m_tree->SelectItem(T("Leek")));
        EXPECT_TRUE(m_tree->SelectItem(T("Apple"), true));
        EXPECT_TRUE(m_tree->SelectItem(T("Nuts"), true));
        EXPECT_TRUE(m_tree->DeselectItem(T("Nuts")));
        EXPECT_TRUE(TakeLog().empty());
    }
    EXPECT_EQ(TakeLog(), (Names{"changed"})) << "once, when the last disabler goes";
    Names walked;
    // GetNextSelectedItem returns the item at pos and moves pos on; it becomes 0 after the last
    // one, which ends the loop.
    for (auto pos = m_tree->GetHeadSelectedPosition(); pos;)
        walked.push_back(m_tree->Name(m_tree->GetNextSelectedItem(pos)));
    // Leek was selected first, so it is walked first, although Apple stands above it in the tree.
    EXPECT_EQ(walked, (Names{"Leek", "Apple"}));
    // The caret left the selection with Nuts: the first selected is the primary one.
    EXPECT_EQ(Selection(), (Names{"Apple", "Leek*"}));
    EXPECT_TRUE(m_tree->IsSelectedItem(T("Leek")));
    EXPECT_FALSE(m_tree->IsSelectedItem(T("Nuts")));
    m_tree->DeselectAllItems();
    EXPECT_EQ(Selection(), Names{});
    EXPECT_EQ(m_tree->GetSelectedItem(), 0u);
}

TEST_F(MJMultiSelectTreeCtrl2Test, DeletedItemsLeaveTheSelection)
{
    Make();
    m_tree->SelectItem(T("Apple"));
    // Carrot is selected but its parent is not, so deleting Vegetables must find the selected item
    // among the descendants.
    m_tree->SelectItem(T("Carrot"), true);
    m_tree->SelectItem(T("Nuts"), true);
    TakeLog();
    // Deleting a parent deletes its selected child with it.
    const MJTreeItem carrot = T("Carrot");
    m_tree->DeleteItem(T("Vegetables"));
    EXPECT_EQ(Selection(), (Names{"Apple", "Nuts*"}));
    // One notification for the whole deletion, not one for each deleted item.
    EXPECT_EQ(TakeLog(), (Names{"changed"}));
    {
        // The scope expects contract failures that mention "no tree item". The handle of the
        // deleted Carrot must be refused with false by both calls, and the selection left as it
        // was.
        MJExpectContractFailure expected("no tree item");
        EXPECT_FALSE(m_tree->SelectItem(carrot, true));
        EXPECT_FALSE(m_tree->SetDropHighlight(carrot));
    }
    EXPECT_EQ(Selection(), (Names{"Apple", "Nuts*"}));
    // Root stands for the whole tree, so this removes every item and with them the rest of the
    // selection.
    m_tree->DeleteItem(MJTVI::Root);
    EXPECT_EQ(m_tree->GetSelectionCount(), 0);
    EXPECT_EQ(m_tree->GetHeadSelectedPosition(), 0u);
}

TEST_F(MJMultiSelectTreeCtrl2Test, HitTestNearestAnswersTheClosestRow)
{
    Make();
    const MJDrawPoint apple = LabelPoint("Apple");
    EXPECT_EQ(m_tree->HitTestNearest(apple), T("Apple"));
    EXPECT_EQ(m_tree->HitTestNearest({150, apple.y}), T("Apple")) << "right of the label";
    EXPECT_EQ(m_tree->HitTestNearest({5, -20}), T("Fruit")) << "above the first";
    EXPECT_EQ(m_tree->HitTestNearest({5, 260}), T("Nuts")) << "past the last";
    // With true as the second argument a point below the last row finds no item, instead of
    // falling back to Nuts.
    EXPECT_EQ(m_tree->HitTestNearest({5, 260}, true), 0u);
    // A label of any length.
    const std::string longText(5000, 'x');
    // Inserted at the top level after Nuts, so it becomes the last row and now answers for points
    // below the rows.
    m_items["Long"] = m_tree->InsertItem(longText);
    EXPECT_EQ(m_tree->GetItemText(T("Long")), longText);
    EXPECT_EQ(m_tree->HitTestNearest({5, 270}), T("Long"));
}

TEST_F(MJMultiSelectTreeCtrl2Test, DraggingDropsOnceBeforeOrAfterTheNearestItem)
{
    Make();
    // Apple and Carrot are both selected, so a drag that begins on Apple carries a selection with
    // two items.
    ClickOn("Apple");
    ClickOn("Carrot", {MJVK::Control});
    TakeLog();
    struct Case
    {
        const char* target;
        int dy;
        bool control;
        Names log;
    };
    // A negative dy aims at the upper half of the row and means before; a positive one aims at the
    // lower half and means after. No "changed" line is expected, since pressing on the selected
    // Apple keeps the selection, and no "click" line, since the button's release ends a drag.
    const Case cases[] = {
        {"Leek", -3, false, {"can drag", "drop Leek before"}},
        {"Leek", 4, false, {"can drag", "drop Leek after"}},
        {"Nuts", -3, true, {"can drag", "drop Nuts before copy"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        Later();
        Press(*m_tree, LabelPoint("Apple"));
        // Moving from Apple's row to Banana's is far enough to turn the press into a drag.
        MoveTo(*m_tree, LabelPoint("Banana"));
        EXPECT_TRUE(m_tree->IsDragging());
        EXPECT_EQ(m_tree->GetDragItem(), T("Apple"));
        MoveTo(*m_tree, LabelPoint(c.target, c.dy));
        EXPECT_NE(m_tree->GetItemState(T(c.target), MJTVIS::DropHilited), 0u);
        // Ctrl goes down only after the drag has reached its target, so the copy must follow from
        // the keys held at the drop, not at the press.
        if (c.control)
            Key(MJVK::Control, true);
        Release(*m_tree, LabelPoint(c.target, c.dy));
        if (c.control)
            Key(MJVK::Control, false);
        EXPECT_EQ(TakeLog(), c.log);
        EXPECT_FALSE(m_tree->IsDragging());
        EXPECT_EQ(m_tree->GetItemState(T(c.target), MJTVIS::DropHilited), 0u);
        EXPECT_EQ(Selection(), (Names{"Apple", "Carrot*"})) << "the dragged selection stays";
    }
}

TEST_F(MJMultiSelectTreeCtrl2Test, ADragEndsOnceWhenCancelledOrRefused)
{
    Make();
    // What cancels a drag that is over an accepting item.
    const std::vector<std::pair<std::string, std::function<void()>>> cancels = {
        {"Escape", [] { MJPressKey(MJVK::Escape); }},
        {"capture lost", [this] { m_panel->SetCapture(); }},
        {"hidden", [this] { m_tree->ShowWindow(MJShow::Hide); }},
        {"right button",
         [this]
         {
             MJInput::MouseDown(MJMouseButton::Right, m_tree->ClientToScreen(LabelPoint("Nuts")));
             Pump();
         }},
    };
    for (const auto& [name, cancel] : cancels)
    {
        SCOPED_TRACE(name);
        // The "hidden" round leaves the tree hidden, and a hidden tree cannot be pressed in the
        // next one.
        m_tree->ShowWindow(MJShow::Show);
        Later();
        Press(*m_tree, LabelPoint("Apple"));
        MoveTo(*m_tree, LabelPoint("Nuts"));
        ASSERT_TRUE(m_tree->IsDragging());
        cancel();
        EXPECT_FALSE(m_tree->IsDragging());
        // After the "capture lost" round the panel holds the capture, which would draw the next
        // press away from the tree.
        MJWindowManager::ReleaseCapture();
        EXPECT_EQ(m_tree->GetItemState(T("Nuts"), MJTVIS::DropHilited), 0u);
        // These rounds never release the left button, so the simulated input is reset before the
        // next press.
        MJInput::Reset();
        Pump();
        EXPECT_EQ(TakeLog(), (Names{"changed", "can drag"})) << "no drop";
        // With nothing selected, the next press on Apple selects it again and logs "changed", so
        // every round expects the same two lines. The line this call itself causes is thrown away.
        m_tree->DeselectAllItems();
        TakeLog();
    }
    // A target that refuses gets no highlight and no drop.
    m_tree->ShowWindow(MJShow::Show);
    m_tree->m_dropAnswer = MJMultiSelectTreeCtrl2::DropNone;
    Later();
    Press(*m_tree, LabelPoint("Apple"));
    MoveTo(*m_tree, LabelPoint("Nuts"));
    EXPECT_EQ(m_tree->GetItemState(T("Nuts"), MJTVIS::DropHilited), 0u);
    Release(*m_tree, LabelPoint("Nuts"));
    EXPECT_EQ(TakeLog(), (Names{"changed", "can drag"}));
}

// A subclass that runs a drag of its own from CanDrag (and refuses the
// tree's) still learns which item is being dragged while it runs.
TEST_F(MJMultiSelectTreeCtrl2Test, TheDragItemIsKnownWhileCanDragRuns)
{
    Make();
    m_tree->m_canDrag = false;
    Later();
    Press(*m_tree, LabelPoint("Banana"));
    MoveTo(*m_tree, LabelPoint("Nuts"));
    // The hook stored the item while it ran; the two checks below show that no drag and no drag
    // item remain after the refusal.
    EXPECT_EQ(m_tree->m_dragItemAsked, T("Banana"));
    EXPECT_FALSE(m_tree->IsDragging());
    EXPECT_EQ(m_tree->GetDragItem(), 0u) << "none once CanDrag has answered";
    Release(*m_tree, LabelPoint("Nuts"));
}

TEST_F(MJMultiSelectTreeCtrl2Test, ARightButtonDragDropsWithTheRightButtonAndNoMenu)
{
    Make();
    ClickOn("Apple");
    ClickOn("Carrot", {MJVK::Control});
    TakeLog();
    m_panel->Take();
    // Presses or releases the right button at a label. MJInput takes screen coordinates, so the
    // client point is converted first.
    const auto right = [&](bool down, const std::string& text, int dy)
    {
        const MJDrawPoint at = m_tree->ClientToScreen(LabelPoint(text, dy));
        if (down)
            MJInput::MouseDown(MJMouseButton::Right, at);
        else
            MJInput::MouseUp(MJMouseButton::Right, at);
        Pump();
    };
    // Ctrl copies with the right button as with the left.
    for (bool control : {false, true})
    {
        SCOPED_TRACE(control ? "copy" : "move");
        Later();
        right(true, "Apple", 0);
        MoveTo(*m_tree, LabelPoint("Banana"));
        ASSERT_TRUE(m_tree->IsDragging());
        // The hook is told which button began the drag, so a subclass can treat right-button drags
        // differently.
        EXPECT_EQ(m_tree->m_dragButton, MJMouseButton::Right);
        MoveTo(*m_tree, LabelPoint("Leek", 4));
        EXPECT_NE(m_tree->GetItemState(T("Leek"), MJTVIS::DropHilited), 0u);
        // The left button's release is not the drag's end.
        if (control)
            Key(MJVK::Control, true);
        right(false, "Leek", 4);
        if (control)
            Key(MJVK::Control, false);
        EXPECT_FALSE(m_tree->IsDragging());
        EXPECT_EQ(TakeLog(),
                  (Names{"can drag", control ? "drop Leek after copy" : "drop Leek after"}));
        EXPECT_EQ(m_tree->m_dropButton, MJMouseButton::Right);
        EXPECT_EQ(Selection(), (Names{"Apple", "Carrot*"})) << "the dragged selection stays";
        // A drag's release is no right click: no menu is asked for.
        for (const std::string& line : m_panel->Take())
            EXPECT_EQ(line.find(" " + std::to_string(MJNM::RClick)), std::string::npos) << line;
        // The tree must let go of the mouse when the drop ends the drag.
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    }
}

TEST_F(MJMultiSelectTreeCtrl2Test, ADragNearTheTopOrBottomEdgeScrollsOnTheClock)
{
    Make();
    // Thirty more top-level rows make 37 in all, far more than fit in the control's height of 280
    // pixels, so there is something to scroll.
    for (int i = 0; i < 30; ++i)
        m_items["Extra " + std::to_string(i)] = m_tree->InsertItem("Extra " + std::to_string(i));
    // Moves the clock and then pumps, so that timers now due are handled before the next check.
    const auto advance = [](std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    };
    // The position counts rows, so a scroll of one line changes it by 1.
    const auto position = [&] { return m_tree->GetScrollPos(MJSBBar::Vert); };
    const MJDrawRect client = m_tree->GetClientRect();
    // Three pixels above the lower edge of the client area, inside the zone that scrolls.
    const MJDrawPoint bottom(40, client.bottom - 3);
    ASSERT_EQ(position(), 0);

    Later();
    Press(*m_tree, LabelPoint("Apple"));
    MoveTo(*m_tree, LabelPoint("Banana"));
    ASSERT_TRUE(m_tree->IsDragging());
    // In the middle nothing scrolls, however long the drag rests.
    advance(1000);
    EXPECT_EQ(position(), 0);

    // Within the edge zone: a line each 50 ms, and the drop highlight follows
    // the rows that scroll under the pointer.
    MoveTo(*m_tree, bottom);
    // Remembered as an item, because the same point lies over another row once the tree has
    // scrolled.
    const MJTreeItem before = m_tree->HitTestNearest(bottom);
    EXPECT_NE(m_tree->GetItemState(before, MJTVIS::DropHilited), 0u);
    advance(50);
    EXPECT_EQ(position(), 1);
    // 200 ms at 50 ms a line are four more lines, from 1 to 5.
    advance(200);
    EXPECT_EQ(position(), 5);
    const MJTreeItem after = m_tree->HitTestNearest(bottom);
    EXPECT_NE(after, before);
    EXPECT_NE(m_tree->GetItemState(after, MJTVIS::DropHilited), 0u);
    EXPECT_EQ(m_tree->GetItemState(before, MJTVIS::DropHilited), 0u);

    // Back in the middle it stops; at the top edge it goes back up.
    MoveTo(*m_tree, {40, client.Height() / 2});
    advance(1000);
    EXPECT_EQ(position(), 5);
    MoveTo(*m_tree, {40, client.top + 2});
    // 100 ms in the top zone are two lines back, from 5 to 3.
    advance(100);
    EXPECT_EQ(position(), 3);

    // The drop ends the scrolling with the drag; the log shows one drop.
    const MJTreeItem target = m_tree->HitTestNearest({40, client.top + 2});
    // Two pixels below the top edge is the upper half of the first visible row, hence "before" in
    // the log.
    Release(*m_tree, {40, client.top + 2});
    EXPECT_EQ(TakeLog(),
              (Names{"changed", "can drag", "drop " + m_tree->Name(target) + " before"}));
    advance(1000);
    EXPECT_EQ(position(), 3);

    // Escape cancels the drag and its scrolling.
    Later();
    // The tree stays scrolled by three rows, so the press goes to whatever row is in the middle
    // instead of to a fixed label, which might be out of view.
    Press(*m_tree, LabelPoint(m_tree->Name(m_tree->HitTestNearest({40, client.Height() / 2}))));
    MoveTo(*m_tree, {40, client.Height() / 2 + 10});
    MoveTo(*m_tree, bottom);
    advance(50);
    // One line on from 3, where the drop before had left it.
    EXPECT_EQ(position(), 4);
    MJPressKey(MJVK::Escape);
    EXPECT_FALSE(m_tree->IsDragging());
    advance(1000);
    EXPECT_EQ(position(), 4);
}

TEST_F(MJMultiSelectTreeCtrl2Test, DestroyingTheTreeDuringADragTouchesNothingFreed)
{
    Make();
    Later();
    Press(*m_tree, LabelPoint("Apple"));
    MoveTo(*m_tree, LabelPoint("Nuts"));
    ASSERT_TRUE(m_tree->IsDragging());
    // Destroys the control while the button is still down and the drag is running. The release
    // then goes to the panel, and no window may hold the capture afterwards.
    m_tree.reset();
    Release(*m_panel, {100, 100});
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // A drop handler that destroys the tree.
    Make();
    // DestroyWindow ends the window from inside DoDrop, but m_tree still owns the C++ object, so
    // the control can finish its drop code and be asked for its state below.
    m_tree->m_onDrop = [this] { m_tree->DestroyWindow(); };
    Later();
    Press(*m_tree, LabelPoint("Apple"));
    MoveTo(*m_tree, LabelPoint("Nuts"));
    Release(*m_tree, LabelPoint("Nuts"));
    EXPECT_FALSE(m_tree->IsWindow());
    EXPECT_FALSE(m_tree->IsDragging());
}
} // namespace
