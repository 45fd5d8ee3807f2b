#include "editor-core/vector/MJVESelectionItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/MJGuiMessages.h"

namespace
{
// Writes "<call> <item name>" for each call it receives.
class RecordingItem : public MJVESelectionItem
{
public:
    void SelectItem(void* item, bool extend) override
    {
        m_log.push_back((extend ? "SelectExtend " : "SelectOnly ") + Name(item));
    }
    void UnselectItem(void* item) override { m_log.push_back("Unselect " + Name(item)); }
    void UnselectAllItems() override { m_log.push_back("UnselectAll"); }
    void EditItemInPlace(void* item) override { m_log.push_back("Edit " + Name(item)); }

    static std::string Name(void* item)
    {
        return item == nullptr ? "null" : *static_cast<std::string*>(item);
    }

    std::vector<std::string> m_log;
};

using State = MJVESelectionItem::SelectionState;
constexpr unsigned kCtrl = MJMouseKeys::Control;
constexpr unsigned kShift = MJMouseKeys::Shift;
} // namespace

TEST(MJVESelectionItemTest, ThePressDecidesAndTheClickCarriesOut)
{
    const struct
    {
        State state;
        unsigned flags;
        bool noEditInPlace;
        std::vector<std::string> atPress;
        std::vector<std::string> atClick;
    } cases[] = {
        // An unselected item is selected at the press, Ctrl or Shift keeping the others.
        {MJVESelectionItem::SelectionNone, 0, false, {"SelectOnly p"}, {}},
        {MJVESelectionItem::SelectionNone, kCtrl, false, {"SelectExtend p"}, {}},
        {MJVESelectionItem::SelectionNone, kShift, false, {"SelectExtend p"}, {}},
        // The only selected item is edited in place, or unselected with a modifier.
        {MJVESelectionItem::SelectionSingle, 0, false, {}, {"Edit p"}},
        {MJVESelectionItem::SelectionSingle, 0, true, {}, {}},
        {MJVESelectionItem::SelectionSingle, kCtrl, true, {}, {"Unselect p"}},
        // The master of several stays alone, or leaves with Ctrl.
        {MJVESelectionItem::SelectionMaster, 0, false, {}, {"SelectOnly p"}},
        {MJVESelectionItem::SelectionMaster, kCtrl, false, {}, {"Unselect p"}},
        // Another selected item stays alone, or becomes the master with Shift.
        {MJVESelectionItem::SelectionSlave, 0, false, {}, {"SelectOnly p"}},
        {MJVESelectionItem::SelectionSlave, kShift, false, {}, {"SelectExtend p"}},
        {MJVESelectionItem::SelectionInactive, 0, false, {}, {}},
        {MJVESelectionItem::SelectionInactive, kCtrl, false, {}, {}},
        {MJVESelectionItem::SelectionBackground, 0, false, {"UnselectAll"}, {}},
        {MJVESelectionItem::SelectionBackground, kCtrl, false, {}, {}},
    };
    std::string pressed = "p";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + " flags " + std::to_string(c.flags));
        RecordingItem item;
        item.SelectionLeftMouseDown(c.state, c.flags | MJMouseKeys::LButton, &pressed,
                                    c.noEditInPlace);
        EXPECT_EQ(item.m_log, c.atPress);
        item.m_log.clear();
        item.SelectionLeftMouseClick();
        EXPECT_EQ(item.m_log, c.atClick);
    }
}

TEST(MJVESelectionItemTest, EachPressForgetsTheActionOfTheOneBefore)
{
    std::string first = "first";
    std::string second = "second";
    RecordingItem item;
    // A press that became a drag leaves its action unused; the next press
    // starts afresh with its own item.
    item.SelectionLeftMouseDown(MJVESelectionItem::SelectionMaster, 0, &first, false);
    item.SelectionLeftMouseDown(MJVESelectionItem::SelectionInactive, 0, &second, false);
    item.SelectionLeftMouseClick();
    EXPECT_TRUE(item.m_log.empty());
    item.SelectionLeftMouseDown(MJVESelectionItem::SelectionSlave, kCtrl, &second, false);
    item.SelectionLeftMouseClick();
    EXPECT_EQ(item.m_log, (std::vector<std::string>{"SelectExtend second"}));
}

TEST(MJVESelectionItemTest, ARightPressSelectsOnlyAnUnselectedItem)
{
    std::string pressed = "p";
    RecordingItem item;
    item.SelectionRightMouseDown(MJVESelectionItem::SelectionNone, kCtrl, &pressed);
    item.SelectionRightMouseDown(MJVESelectionItem::SelectionMaster, 0, &pressed);
    item.SelectionRightMouseDown(MJVESelectionItem::SelectionBackground, 0, &pressed);
    EXPECT_EQ(item.m_log, (std::vector<std::string>{"SelectOnly p"}));
}
