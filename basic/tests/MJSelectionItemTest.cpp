/*
 * Drives the mouse handling of MJSelectionItem through a subclass that writes each selection
 * operation into a string log, then compares that log with the expected text. A table covers left
 * presses by state and type, reading the log once after the press and again after the click,
 * because some operations wait until the press turns out to be a click. Separate tests cover a
 * press with no click after it, and right presses in each state.
 */
#include "basic/MJSelectionItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Records every selection operation as a short line.
class RecordingItems : public MJSelectionItem
{
public:
    // Each entry ends in a semicolon, so two operations from one press would show up as "select
    // a;edit a;" and fail the comparison.
    void SelectItem(void* item, bool add) override
    {
        m_log += std::string(add ? "add " : "select ") + Name(item) + ";";
    }
    void SelectItemRange(void* item) override { m_log += "range " + Name(item) + ";"; }
    void UnselectItem(void* item) override { m_log += "unselect " + Name(item) + ";"; }
    void UnselectAllItems() override { m_log += "none;"; }
    void EditItemInPlace(void* item) override { m_log += "edit " + Name(item) + ";"; }

    // Items are told apart by address alone and the ints behind them are never read. Null or a
    // foreign pointer is logged as "?".
    std::string Name(void* item) const { return item == &m_a ? "a" : item == &m_b ? "b" : "?"; }

    std::string m_log;
    int m_a = 0;
    int m_b = 0;
};

struct PressCase
{
    int state;
    int type;
    bool no_in_place_edit;
    const char* at_press; // operations done by the press
    const char* at_click; // further operations done when the press ends in a click
};

const PressCase ms_press_cases[] = {
    {0, 0, false, "select a;", ""},
    {0, 1, false, "add a;", ""},
    {1, 0, false, "", "edit a;"},
    {1, 0, true, "", ""},
    {1, 1, false, "", "unselect a;"},
    {2, 0, false, "", "select a;"},
    {2, 1, false, "", "unselect a;"},
    {3, 0, false, "", "select a;"},
    {3, 1, false, "", "add a;"},
    {4, 0, false, "", ""},
    {4, 1, false, "", ""},
    {5, 0, false, "none;", ""},
    {5, 1, false, "", ""},
    // A range press only extends the range, whatever the state.
    {0, 2, false, "range a;", ""},
    {1, 2, false, "range a;", ""},
    {3, 2, true, "range a;", ""},
    {5, 2, false, "range a;", ""},
};
} // namespace

TEST(MJSelectionItemTest, PressAndClickFollowTheStateTable)
{
    for (const PressCase& c : ms_press_cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + " type " + std::to_string(c.type) +
                     (c.no_in_place_edit ? " no in-place edit" : ""));
        // A new recorder for each row keeps an action left pending by one row out of the next.
        RecordingItems items;
        items.SelectionLeftMouseDown(
            static_cast<MJSelectionItem::SelectionState>(c.state), &items.m_a,
            static_cast<MJSelectionItem::SelectionType>(c.type), c.no_in_place_edit);
        EXPECT_EQ(items.m_log, c.at_press);
        // Emptied so that at_click holds only what the click adds. After {0, 0}, the click must
        // not select a second time.
        items.m_log.clear();
        items.SelectionLeftMouseClick();
        EXPECT_EQ(items.m_log, c.at_click);
    }
}

TEST(MJSelectionItemTest, APressThatBecomesADragLeavesTheSelection)
{
    RecordingItems items;
    // The drag ends without a click: nothing happens. The next press forgets
    // the action of the earlier one.
    items.SelectionLeftMouseDown(MJSelectionItem::SelectionState2, &items.m_a,
                                 MJSelectionItem::SelectionTypePlain, false);
    // By the table, state 4 does nothing at press or click, so an empty log proves that the
    // pending "select a;" is gone.
    items.SelectionLeftMouseDown(MJSelectionItem::SelectionState4, &items.m_b,
                                 MJSelectionItem::SelectionTypePlain, false);
    items.SelectionLeftMouseClick();
    EXPECT_EQ(items.m_log, "");
    // The click acts on the item of the last press.
    items.SelectionLeftMouseDown(MJSelectionItem::SelectionState3, &items.m_b,
                                 MJSelectionItem::SelectionTypeExtend, false);
    items.SelectionLeftMouseClick();
    EXPECT_EQ(items.m_log, "add b;");
}

TEST(MJSelectionItemTest, RightPressSelectsOnlyAnUnselectedItem)
{
    RecordingItems items;
    items.SelectionRightMouseDown(MJSelectionItem::SelectionState0, &items.m_b);
    EXPECT_EQ(items.m_log, "select b;");
    // These presses use a while the log already names b, so a wrong selection would append "select
    // a;".
    for (int state = 1; state <= 5; ++state)
        items.SelectionRightMouseDown(static_cast<MJSelectionItem::SelectionState>(state),
                                      &items.m_a);
    EXPECT_EQ(items.m_log, "select b;");
}
