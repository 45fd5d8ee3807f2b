/*
 * Exercises the selection templates with reference-counted items and with plain ints, using
 * observers that record what they are told. A change to a selection produces hints, which reach
 * the attached observers through Update, where ReadHints turns them into comparable name and kind
 * pairs. While an outer hint list is set, the hints gather there and are delivered by an explicit
 * SendHints. The tests check list order, which calls stay silent, reference counts, and what
 * happens when observers attach, detach or change the selection in the middle of a delivery.
 */
#include "basic/MJSelection.h"

#include "MJUTIL/MJReferenceClass.h"
#include "basic/MJEditObserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using MJEditor::MJUpdateHintList;

namespace
{
class Item : public MJReferenceClass2
{
public:
    explicit Item(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
};

using ItemSelection = MJEditor::MJAutoInterfaceSelection<Item>;
using ItemHint = MJEditor::MJSelectionUpdateHint<Item*>;
using ValueSelection = MJEditor::MJSelection<int>;
using ValueHint = MJEditor::MJSelectionUpdateHint<int>;

// One hint as the observer saw it: the item's name (or value) and the kind.
struct Seen
{
    std::string item;
    // As the expectations show, 0 stands for an added item, 1 for a removed one and 2 for a
    // selected one moved to the front.
    int kind;
    bool operator==(const Seen&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen)
    {
        return out << seen.item << ":" << seen.kind;
    }
};

struct Notification
{
    int type;
    std::vector<Seen> hints;
};

// Names are copied as strings while the hint is being delivered, so a record stays readable after
// its item is destroyed. Hints of other types are skipped, so the result can be shorter than the
// list.
std::vector<Seen> ReadHints(const MJUpdateHintList& hints)
{
    std::vector<Seen> seen;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        // GetHint needs this argument, but its result is not recorded.
        bool reversed = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
        if (auto* item = dynamic_cast<const ItemHint*>(hint))
            seen.push_back({item->GetItem()->m_name, item->GetKind()});
        else if (auto* value = dynamic_cast<const ValueHint*>(hint))
            seen.push_back({std::to_string(value->GetItem()), value->GetKind()});
    }
    return seen;
}

// Observes one object of type T and records what it is told.
template <typename T> class Recorder : public MJEditor::MJEditObserverSingle<T>
{
public:
    void Update(const MJUpdateHintList& hints) override
    {
        // The record is stored before on_update runs, so a callback can read the current
        // notification through notifications.back().
        notifications.push_back({hints.GetCommandType(), ReadHints(hints)});
        if (on_update)
            on_update();
    }
    void OnObserverAttach(T*) override { events.push_back("attach"); }
    void OnObserverDetach(T*) override { events.push_back("detach"); }

    std::vector<Notification> notifications;
    std::vector<std::string> events;
    std::function<void()> on_update;
};

class MJSelectionTest : public ::testing::Test
{
protected:
    MJSelectionTest()
    {
        for (const char* name : {"a", "b", "c", "d"})
            items.emplace_back(new Item(name));
        observer.AttachObserved(&selection);
    }
    // Lends the pointer without adding a reference; the vector keeps the item alive for the whole
    // test.
    Item* I(int i) { return items[static_cast<size_t>(i)].Get(); }
    std::string Names() const
    {
        std::string names;
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            names += selection.GetItem(i)->m_name;
        return names;
    }

    // Members are destroyed in reverse order: the observer detaches while the selection still
    // exists, and the selection goes before the fixture gives up its own references to the items.
    std::vector<MJAutoInterface2<Item>> items;
    ItemSelection selection;
    Recorder<ItemSelection> observer;
};
} // namespace

TEST_F(MJSelectionTest, SelectingAloneRemovesTheOthersInOneNotification)
{
    // With true as second argument the selected items stay, which builds "abc"; the call with
    // false further down drops them.
    selection.SetSelection(I(0), true, false);
    selection.SetSelection(I(1), true, false);
    selection.SetSelection(I(2), true, false);
    EXPECT_EQ("abc", Names());
    // The setup calls sent notifications of their own, which would spoil the count below.
    observer.notifications.clear();
    selection.SetSelection(I(3), false, false);
    EXPECT_EQ("d", Names());
    ASSERT_EQ(1u, observer.notifications.size());
    EXPECT_EQ(MJUpdateHintList::CommandTypeSelection, observer.notifications[0].type);
    // Removals come first, in list order, and the addition comes last.
    EXPECT_EQ((std::vector<Seen>{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 0}}),
              observer.notifications[0].hints);
}

TEST_F(MJSelectionTest, MakeFirstPutsTheItemInFront)
{
    // True as last argument puts the item at index 0, so a followed by b gives "ba"; c, added with
    // false, goes to the end.
    selection.SetSelection(I(0), true, true);
    selection.SetSelection(I(1), true, true);
    EXPECT_EQ("ba", Names());
    selection.SetSelection(I(2), true, false);
    EXPECT_EQ("bac", Names());
    observer.notifications.clear();
    // c is already selected, so this is a move from "bac" to "cba" and is reported as kind 2, not
    // as an addition.
    selection.Select(I(2), true, true);
    EXPECT_EQ("cba", Names());
    // Already first, or not asked to move: nothing happens and nobody is told.
    selection.SetSelection(I(2), true, true);
    selection.SetSelection(I(1), true, false);
    ASSERT_EQ(1u, observer.notifications.size());
    EXPECT_EQ((std::vector<Seen>{{"c", 2}}), observer.notifications[0].hints);
    // Alone and moved to the front in one go.
    observer.notifications.clear();
    selection.SetSelection(I(0), false, true);
    EXPECT_EQ("a", Names());
    // a was selected before and is the only one left, so it gets neither an addition nor a move
    // hint; only the removals of c and b are listed.
    EXPECT_EQ((std::vector<Seen>{{"c", 1}, {"b", 1}}), observer.notifications[0].hints);
}

TEST_F(MJSelectionTest, UnselectAndUnselectAll)
{
    for (int i = 0; i < 3; ++i)
        selection.SetSelection(I(i), true, false);
    observer.notifications.clear();
    selection.Unselect(I(1));
    selection.Unselect(I(3));
    EXPECT_EQ("ac", Names());
    selection.UnselectAll();
    EXPECT_EQ("", Names());
    selection.UnselectAll();
    // Four calls but two notifications: d was not selected, and the second UnselectAll found an
    // empty selection.
    ASSERT_EQ(2u, observer.notifications.size());
    EXPECT_EQ((std::vector<Seen>{{"b", 1}}), observer.notifications[0].hints);
    EXPECT_EQ((std::vector<Seen>{{"a", 1}, {"c", 1}}), observer.notifications[1].hints);
}

TEST_F(MJSelectionTest, SelectionHoldsAReferenceToEachItem)
{
    selection.SetSelection(I(0), true, false);
    // One reference belongs to the fixture's vector and one to the selection. Unselecting gives
    // back the second, which brings the count down to 1.
    EXPECT_EQ(2, I(0)->MJReferenceClassCount());
    EXPECT_TRUE(selection.IsSelected(I(0)));
    EXPECT_EQ(0, selection.FindItem(I(0)));
    EXPECT_EQ(-1, selection.FindItem(I(1)));
    selection.UnselectAll();
    EXPECT_EQ(1, I(0)->MJReferenceClassCount());
    // Inserting and removing by index tell nobody.
    observer.notifications.clear();
    // Both go in at index 0, so c lands in front of b and gives "cb"; removing index 1 then takes
    // out b.
    selection.InsertItem(0, I(1));
    selection.InsertItem(0, I(2));
    EXPECT_EQ("cb", Names());
    selection.RemoveItem(1);
    EXPECT_EQ("c", Names());
    EXPECT_TRUE(observer.notifications.empty());
}

TEST_F(MJSelectionTest, UnselectedItemOutlivesTheNotificationNamingIt)
{
    auto* last = new Item("last");
    selection.SetSelection(last, true, false);
    // Gives up the creator's reference, leaving the selection as the sole owner of the item.
    last->Release();
    std::string seen;
    observer.on_update = [&] { seen = observer.notifications.back().hints[0].item; };
    // ReadHints reads the item's name during this call, so the item has to live until the delivery
    // is over. Afterwards no reference is held here, and last must not be dereferenced.
    selection.Unselect(last);
    EXPECT_EQ("last", seen);
}

TEST_F(MJSelectionTest, OuterHintListCollectsInsteadOfSending)
{
    MJUpdateHintList outer;
    // The selection keeps a pointer to this list, so it is set back to null before the list goes
    // out of scope.
    selection.SetOuterHintList(&outer);
    EXPECT_EQ(&outer, selection.GetOuterHintList());
    selection.SetSelection(I(0), false, true);
    // Selecting b alone first removes a and then adds b. With the addition of a before it and the
    // UnselectAll after it, that makes the four hints expected below.
    selection.SetSelection(I(1), false, true);
    selection.UnselectAll();
    EXPECT_TRUE(observer.notifications.empty());
    selection.SetOuterHintList(nullptr);
    EXPECT_EQ((std::vector<Seen>{{"a", 0}, {"a", 1}, {"b", 0}, {"b", 1}}), ReadHints(outer));
    // Hints gathered from three separate calls go out as one notification with four entries.
    selection.SendHints(outer);
    ASSERT_EQ(1u, observer.notifications.size());
    EXPECT_EQ(MJUpdateHintList::CommandTypeSelection, observer.notifications[0].type);
    EXPECT_EQ(4u, observer.notifications[0].hints.size());
}

TEST_F(MJSelectionTest, EveryObserverGetsTheListInOrder)
{
    Recorder<ItemSelection> second;
    // Attached after the fixture's observer, so it has to be called after it too.
    second.AttachObserved(&selection);
    std::vector<std::string> order;
    observer.on_update = [&] { order.push_back("first"); };
    second.on_update = [&] { order.push_back("second"); };
    selection.SetSelection(I(0), true, false);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), order);
    EXPECT_EQ(2, selection.GetTotalObservers());
}

TEST_F(MJSelectionTest, ObserverDetachedDuringADeliveryIsNotCalledLater)
{
    Recorder<ItemSelection> second;
    second.AttachObserved(&selection);
    // Runs inside the first observer's Update, when the delivery has not yet reached second. The
    // detached observer must be skipped in that same delivery, not just in later ones.
    observer.on_update = [&] { second.DetachObserved(); };
    selection.SetSelection(I(0), true, false);
    EXPECT_EQ(1u, observer.notifications.size());
    EXPECT_TRUE(second.notifications.empty());
    EXPECT_EQ((std::vector<std::string>{"attach", "detach"}), second.events);
    EXPECT_EQ(1, selection.GetTotalObservers());
}

TEST_F(MJSelectionTest, DeliveryStartedByAnObserverDoesNotCutTheOuterOne)
{
    Recorder<ItemSelection> second;
    second.AttachObserved(&selection);
    bool nested = false;
    // The flag limits this to one nested change: the first call selects b, and the call caused by
    // that selection returns at once.
    observer.on_update = [&]
    {
        if (nested)
            return;
        nested = true;
        selection.SetSelection(I(1), true, false);
    };
    selection.SetSelection(I(0), true, false);
    // Both observers got both notifications.
    EXPECT_EQ(2u, observer.notifications.size());
    // The inner delivery for b starts before second has heard about a. Only the number of
    // notifications is checked, not the order in which second receives them.
    EXPECT_EQ(2u, second.notifications.size());
}

TEST_F(MJSelectionTest, SingleObserverAttachesToOneObjectAtATime)
{
    ItemSelection other;
    EXPECT_TRUE(observer.IsObserving(&selection));
    // Attaching to another object leaves the old one first, hence "detach" between the two
    // "attach" events; the first of those comes from the fixture's constructor.
    observer.AttachObserved(&other);
    EXPECT_TRUE(observer.IsObserving(&other));
    EXPECT_FALSE(observer.IsObserving(&selection));
    EXPECT_EQ(0, selection.GetTotalObservers());
    EXPECT_EQ(1, other.GetTotalObservers());
    EXPECT_EQ((std::vector<std::string>{"attach", "detach", "attach"}), observer.events);
    // Attaching again to the same object must not register the observer twice.
    observer.AttachObserved(&other);
    EXPECT_EQ(1, other.GetTotalObservers());
    {
        Recorder<ItemSelection> short_lived;
        short_lived.AttachObserved(&other);
        EXPECT_EQ(2, other.GetTotalObservers());
    }
    // Its destructor took it out.
    EXPECT_EQ(1, other.GetTotalObservers());
    // other is a local and is destroyed before the fixture's observer, so the observer lets go of
    // it here.
    observer.DetachObserved();
    EXPECT_EQ(nullptr, observer.GetObserved());
    EXPECT_EQ(0, other.GetTotalObservers());
}

namespace
{
// Keeps one list of hints for each Update call, so the size of lists is also the number of
// notifications.
class MultiRecorder : public MJEditor::MJEditObserverMultiple<ValueSelection>
{
public:
    void Update(const MJUpdateHintList& hints) override { lists.push_back(ReadHints(hints)); }
    void OnObserverAttach(ValueSelection*) override { events.push_back("attach"); }
    void OnObserverDetach(ValueSelection*) override { events.push_back("detach"); }
    std::vector<std::vector<Seen>> lists;
    std::vector<std::string> events;
};
} // namespace

TEST(MJValueSelectionTest, MultipleObserverHearsEveryObject)
{
    ValueSelection one;
    ValueSelection two;
    {
        MultiRecorder observer;
        observer.AttachObserved(&one);
        observer.AttachObserved(&two);
        // The repeated attachment counts once: two observed objects, one observer on two, and no
        // third "attach" event.
        observer.AttachObserved(&two);
        EXPECT_EQ(2, observer.GetTotalObserved());
        EXPECT_EQ(1, two.GetTotalObservers());
        one.Select(1, false);
        two.Select(2, false);
        EXPECT_EQ((std::vector<std::vector<Seen>>{{{"1", 0}}, {{"2", 0}}}), observer.lists);
        // Only one is detached by hand. two stays attached until the block ends, so its final
        // count of 0 shows that the observer's destructor detaches.
        observer.DetachObserved(&one);
        EXPECT_FALSE(observer.IsObserving(&one));
        EXPECT_EQ(0, one.GetTotalObservers());
        EXPECT_EQ((std::vector<std::string>{"attach", "attach", "detach"}), observer.events);
    }
    EXPECT_EQ(0, two.GetTotalObservers());
}

TEST(MJValueSelectionTest, MostRecentlySelectedComesFirst)
{
    ValueSelection selection;
    MultiRecorder observer;
    observer.AttachObserved(&selection);
    selection.Select(1, true);
    selection.Select(2, true);
    selection.Select(3, true);
    EXPECT_EQ(3, selection.GetTotal());
    EXPECT_EQ(3, selection.GetItem(0));
    // The list goes from 3, 2, 1 to 1, 3, 2 and a move is reported. The same call again changes
    // nothing and sends nothing.
    selection.Select(1, true);
    EXPECT_EQ(1, selection.GetItem(0));
    selection.Select(1, true);
    // False drops the others, 1 and then 3 in list order. 2 was selected already, so no hint names
    // it.
    selection.Select(2, false);
    EXPECT_EQ(1, selection.GetTotal());
    EXPECT_TRUE(selection.IsSelected(2));
    EXPECT_EQ((std::vector<std::vector<Seen>>{
                  {{"1", 0}}, {{"2", 0}}, {{"3", 0}}, {{"1", 2}}, {{"1", 1}, {"3", 1}}}),
              observer.lists);
}

TEST(MJValueSelectionTest, DeselectAndTheOuterList)
{
    ValueSelection selection;
    MultiRecorder observer;
    observer.AttachObserved(&selection);
    selection.Select(5, true);
    selection.Select(6, true);
    observer.lists.clear();
    // 7 is not selected, so this sends nothing, and the single list expected below comes from 5.
    selection.Deselect(7);
    selection.Deselect(5);
    EXPECT_EQ((std::vector<std::vector<Seen>>{{{"5", 1}}}), observer.lists);
    MJUpdateHintList outer;
    selection.SetOuterHintList(&outer);
    selection.DeselectAll();
    selection.Select(8, true);
    // Still the one notification from before: the removal of 6 and the addition of 8 went to the
    // outer list instead.
    EXPECT_EQ(1u, observer.lists.size());
    EXPECT_EQ((std::vector<Seen>{{"6", 1}, {"8", 0}}), ReadHints(outer));
    selection.SetOuterHintList(nullptr);
    selection.SendHints(outer);
    // Once sent, the list itself carries the selection command type.
    EXPECT_EQ(MJUpdateHintList::CommandTypeSelection, outer.GetCommandType());
    EXPECT_EQ(2u, observer.lists.size());
}
