/*
 * Drives a tree control whose test items take their identity, labels and children from one shared
 * Model keyed by string id. A test changes the model or the id list, refreshes, and then compares
 * node handles, node state and the log of calls made on the items. Changing the model alone is not
 * enough: a refresh or an item update has to follow before the tree shows it. The items hold a
 * plain pointer to the model, so the tree has to be gone before the model is.
 */
#include "edition/MJStructuredTreeControl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSClock.h"

namespace
{
using Names = std::vector<std::string>;

// What the test items stand for: each id's children, its label and what
// the items were asked to do.
struct Model
{
    // Looked up with operator[] during a refresh, so an id without an entry gets an empty list and
    // becomes a leaf.
    std::map<std::string, Names> children;
    // Needed only where the label differs from the id, because GetLabel falls back to the id.
    std::map<std::string, std::string> labels;
    // Entries stand in call order. Selecting an item also writes here, so tests that compare the
    // whole log clear it after their setup steps.
    Names log;
    bool renamable = true;
};

// Two items are the same when control and id agree, whichever object they are. That lets each
// refresh pass new objects, and lets a temporary serve as a search key.
class TestItem : public MJStructuredTreeControlItem
{
public:
    TestItem(MJStructuredTreeControl* control, Model* model, std::string id)
        : MJStructuredTreeControlItem(control), m_model(model), m_id(std::move(id))
    {
    }

    const std::string& Id() const { return m_id; }

    void Clone(Holder& copy) const override { copy.Reset(new TestItem(*this)); }
    MJString GetLabel() override
    {
        // Both branches yield a pointer into a string that outlives this call, one in the model
        // and one in the item itself.
        auto found = m_model->labels.find(m_id);
        return found != m_model->labels.end() ? found->second.c_str() : m_id.c_str();
    }
    // Differs from the expanded image, 5, so a test can tell from the number which of the two a
    // node shows.
    int GetImage() override { return 4; }
    int GetExpandedImage() override { return 5; }
    void UpdateChildren(bool deep) override
    {
        ItemList items;
        for (const std::string& child : m_model->children[m_id])
            items.emplace_back(new TestItem(GetControl(), m_model, child));
        RefreshChildren(items, true, deep);
    }
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override
    {
        // The cast gives null for a null argument as well as for another item type, so both count
        // as different.
        const auto* item = dynamic_cast<const TestItem*>(other);
        return item != nullptr && item->GetControl() == GetControl() && item->m_id == m_id;
    }
    void OnSelect(bool selected) override
    {
        m_model->log.push_back((selected ? "select " : "deselect ") + m_id);
    }
    bool CanRename() override { return m_model->renamable; }
    void Rename(MJString name) override
    {
        m_model->log.push_back("rename " + m_id + " to " + static_cast<const char*>(name));
    }
    void ShowContextMenu(MJDrawPoint point) override
    {
        m_model->log.push_back("menu " + m_id + " at " + std::to_string(point.x) + "," +
                               std::to_string(point.y));
    }

private:
    Model* m_model;
    std::string m_id;
};

class MJStructuredTreeControlTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the tree is created inside m_panel.
        MJControlTest::SetUp();
        m_tree = std::make_unique<MJStructuredTreeControl>();
        ASSERT_TRUE(m_tree->Create(MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot |
                                       MJTVS::EditLabels | MJTVS::ShowSelAlways | MJWS::Visible,
                                   Rect(10, 10, 210, 290), m_panel.get(), 7));
        // Filled in before Top, whose items read their children from here. B and C get no entry
        // and stay leaves.
        m_model.children["A"] = {"a1", "a2", "a3"};
        m_model.children["a2"] = {"a2x"};
        Top({"A", "B", "C"});
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the tree goes before the base fixture it was created in.
        m_tree.reset();
        MJControlTest::TearDown();
    }

    // Refreshes the top level with new items for these ids.
    void Top(const Names& ids, bool deep = true)
    {
        MJStructuredTreeControl::ItemList items;
        for (const std::string& id : ids)
            items.emplace_back(new TestItem(m_tree.get(), &m_model, id));
        m_tree->RefreshChildren(MJTVI::Root, items, true, deep);
    }
    // The labels of a level, in order (0: the top level).
    Names Labels(MJTreeItem parent = 0)
    {
        Names labels;
        // A parent of 0 is no node, so the walk then starts at the first root. A level without
        // nodes gives an empty list.
        MJTreeItem node = parent == 0 ? m_tree->GetNextItem(0, MJTVGN::Root)
                                      : m_tree->GetNextItem(parent, MJTVGN::Child);
        for (; node != 0; node = m_tree->GetNextItem(node, MJTVGN::Next))
            labels.push_back(m_tree->GetItemText(node));
        return labels;
    }
    // Searches with a temporary item that never enters the tree. An id that is not found gives 0,
    // which tests use to show that an item is gone.
    MJTreeItem Node(const std::string& id)
    {
        TestItem key(m_tree.get(), &m_model, id);
        MJStructuredTreeControlItem* item = m_tree->FindItem(&key);
        return item != nullptr ? item->GetNode() : 0;
    }
    bool Expanded(MJTreeItem node)
    {
        // The result is masked again so that other state bits cannot count as expanded.
        return (m_tree->GetItemState(node, MJTVIS::Expanded) & MJTVIS::Expanded) != 0;
    }
    MJTVItem Data(MJTreeItem node)
    {
        MJTVItem data;
        // Only these fields are asked for; a test that needs another one must add its flag here.
        data.mask = MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Children | MJTVIF::Param;
        data.item = node;
        m_tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data));
        return data;
    }
    // The nodes' count agrees with the items the control owns.
    void ExpectItemsMatchNodes()
    {
        // A node deleted without its item, or an item left without its node, would make the two
        // differ.
        EXPECT_EQ(static_cast<int>(m_tree->GetCount()), m_tree->GetTotalItems());
    }

    // Declared before m_tree and so destroyed after it, since the items point here.
    Model m_model;
    std::unique_ptr<MJStructuredTreeControl> m_tree;
};

TEST_F(MJStructuredTreeControlTest, RefreshingBySearchKeepsTheNodesThatStandForTheSameThings)
{
    struct Case
    {
        const char* name;
        Names next;
        Names labels;
        // The ids whose nodes are the ones from before.
        Names kept;
    };
    const Case cases[] = {
        {"all the same", {"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"a child missing", {"A", "C"}, {"A", "C"}, {"A", "C"}},
        {"new ones before a match", {"X", "Y", "B", "C"}, {"X", "Y", "B", "C"}, {"B", "C"}},
        {"new ones between and after", {"A", "X", "C", "Z"}, {"A", "X", "C", "Z"}, {"A", "C"}},
        {"an empty list", {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptying the tree first removes the previous case's nodes, so their expansion and
        // selection cannot leak into this one.
        Top({});
        Top({"A", "B", "C"});
        // Gives A and B a state that a rebuilt node would lose, so the checks below show more than
        // equal handles.
        m_tree->Expand(Node("A"), MJTVE::Expand);
        m_tree->SelectItem(Node("B"));
        std::map<std::string, MJTreeItem> before;
        for (const char* id : {"A", "B", "C"})
            before[id] = Node(id);

        Top(c.next);
        EXPECT_EQ(c.labels, Labels());
        for (const std::string& id : c.kept)
            EXPECT_EQ(before[id], Node(id)) << id;
        // Where the new list lacks A, Node gives 0, which differs from the recorded handle, and
        // the check is skipped. The same goes for B.
        if (Node("A") == before["A"])
        {
            EXPECT_TRUE(Expanded(Node("A")));
        }
        if (Node("B") == before["B"])
        {
            EXPECT_TRUE(m_tree->IsSelectedItem(Node("B")));
        }
        ExpectItemsMatchNodes();
    }
}

TEST_F(MJStructuredTreeControlTest, RefreshingByPositionReplacesOnlyTheChangedItem)
{
    const MJTreeItem a = Node("A");
    m_tree->Expand(a, MJTVE::Expand);
    const MJTreeItem a1 = Node("a1"), a2 = Node("a2"), a3 = Node("a3");
    m_tree->Expand(a2, MJTVE::Expand);
    EXPECT_EQ(1, Data(a2).children);

    // The second child now stands for something else with a child of its own.
    m_model.children["A"] = {"a1", "b2", "a3"};
    m_model.children["b2"] = {"b2x"};
    // The deep refresh also reaches the level below, which is why b2x replaces a2x further down.
    m_tree->GetItemObject(a)->UpdateChildren(true);
    EXPECT_EQ((Names{"a1", "b2", "a3"}), Labels(a));
    EXPECT_EQ(a1, Node("a1"));
    // The list keeps its length, so the second node stays and takes b2 as its item. Its expansion
    // belongs to the node and survives too.
    EXPECT_EQ(a2, Node("b2"));
    EXPECT_EQ(a3, Node("a3"));
    EXPECT_EQ(0u, Node("a2"));
    EXPECT_TRUE(Expanded(a2));
    EXPECT_EQ((Names{"b2x"}), Labels(a2));
    ExpectItemsMatchNodes();

    // More, then fewer.
    m_model.children["A"] = {"a1", "b2", "a3", "a4"};
    m_tree->GetItemObject(a)->UpdateChildren(false);
    EXPECT_EQ((Names{"a1", "b2", "a3", "a4"}), Labels(a));
    m_model.children["A"] = {"a1"};
    m_tree->GetItemObject(a)->UpdateChildren(false);
    EXPECT_EQ((Names{"a1"}), Labels(a));
    EXPECT_EQ(a1, Node("a1"));

    // An empty list deletes every child and clears the children count.
    m_model.children["A"] = {};
    m_tree->GetItemObject(a)->UpdateChildren(false);
    EXPECT_TRUE(Labels(a).empty());
    EXPECT_EQ(0, Data(a).children);
    ExpectItemsMatchNodes();
}

TEST_F(MJStructuredTreeControlTest, TheStateSaverPutsExpansionAndSelectionBackOnRebuiltNodes)
{
    // The first two flags are what the case does to the saver, the last two what the tree should
    // show once the saver is gone.
    struct Case
    {
        const char* name;
        bool restoreSelection;
        bool discard;
        bool expanded;
        bool selected;
    };
    const Case cases[] = {
        {"restored", true, false, true, true},
        {"expansion only", false, false, true, false},
        {"discarded", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Top({});
        Top({"A", "B", "C"});
        m_tree->Expand(Node("A"), MJTVE::Expand);
        m_tree->Expand(Node("a2"), MJTVE::Expand);
        m_tree->SelectItem(Node("a3"));
        {
            MJTreeStateSaver saver;
            saver.SetRestoreSelection(c.restoreSelection);
            saver.Capture(m_tree.get());
            EXPECT_FALSE(saver.IsEmpty());
            // Deletes every captured node, and the rebuild uses another order, so neither old
            // handles nor positions can lead the saver to the right nodes.
            Top({});
            Top({"C", "A", "B"});
            // The new A starts collapsed, which shows that nothing is restored while the saver is
            // still in scope.
            EXPECT_FALSE(Expanded(Node("A")));
            if (c.discard)
                saver.Discard();
            // Going out of scope restores what is still held.
        }
        EXPECT_EQ(c.expanded, Expanded(Node("A")));
        // a2 sits one level down, so its expansion has to be restored below A's.
        EXPECT_EQ(c.expanded, Expanded(Node("a2")));
        EXPECT_FALSE(Expanded(Node("B")));
        EXPECT_EQ(c.selected, m_tree->IsSelectedItem(Node("a3")));
        // A must not be selected in place of its child a3, not even when the selection is not
        // restored.
        EXPECT_FALSE(m_tree->IsSelectedItem(Node("A")));
    }
}

TEST_F(MJStructuredTreeControlTest, ExpandingShowsTheExpandedImageUntilTheNextLabelUpdate)
{
    const MJTreeItem a = Node("A");
    EXPECT_EQ(4, Data(a).image);
    m_tree->Expand(a, MJTVE::Expand);
    EXPECT_EQ(5, Data(a).image);
    EXPECT_EQ(5, Data(a).selectedImage);

    // A label update brings the normal image back, with a label of any length.
    m_model.labels["A"] = std::string(3000, 'x') + "A";
    m_tree->UpdateItem(m_tree->GetItemObject(a));
    // The node was not collapsed in between, so the return from 5 to 4 is due to the update alone.
    EXPECT_EQ(4, Data(a).image);
    EXPECT_EQ(m_model.labels["A"], m_tree->GetItemText(a));

    m_tree->Expand(a, MJTVE::Collapse);
    EXPECT_EQ(4, Data(a).image);
}

TEST_F(MJStructuredTreeControlTest, ADragRestingOnACollapsedNodeOpensItOnlyOnItsOwnTimer)
{
    const MJTreeItem a = Node("A");
    MJTVItemRect rect;
    // The structure carries the node in and brings its rectangle back.
    rect.item = a;
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    // Four pixels in and halfway down the row, so the small sideways moves below stay on the same
    // node.
    const MJDrawPoint at(rect.rect.left + 4, (rect.rect.top + rect.rect.bottom) / 2);
    MJDataObject nothing;

    struct Case
    {
        const char* name;
        int dx;
        bool expandedAtFirstTime;
    };
    for (const Case& c :
         {Case{"one pixel keeps the wait", 1, true}, Case{"two pixels restart it", 2, false}})
    {
        SCOPED_TRACE(c.name);
        // The previous case leaves the node open, and only a collapsed node starts the wait.
        m_tree->Expand(a, MJTVE::Collapse);
        m_tree->OnDragOver(*m_tree, nothing, 0, at);
        EXPECT_EQ(2, m_tree->GetHoverTimer());
        MJOSClock::AdvanceTestTime(300);
        Pump();
        // The clock stands at 300 here and at 450 after the next advance. A move of one pixel
        // keeps the first wait, which has run out by 450. A move of two starts again, so only 150
        // have passed at the first check and 450 at the second. The cases therefore hold only for
        // a delay above 300 and up to 450.
        m_tree->OnDragOver(*m_tree, nothing, 0, MJDrawPoint(at.x + c.dx, at.y));
        MJOSClock::AdvanceTestTime(150);
        Pump();
        EXPECT_EQ(c.expandedAtFirstTime, Expanded(a));
        MJOSClock::AdvanceTestTime(300);
        Pump();
        EXPECT_TRUE(Expanded(a));
        // -1 means no wait is running, so the timer is given up once it has opened the node.
        EXPECT_EQ(-1, m_tree->GetHoverTimer());
    }

    // Resting on an expanded node starts nothing.
    m_tree->OnDragOver(*m_tree, nothing, 0, at);
    EXPECT_EQ(-1, m_tree->GetHoverTimer());

    // Another timer's tick does not open the node.
    m_tree->Expand(a, MJTVE::Collapse);
    m_tree->OnDragOver(*m_tree, nothing, 0, at);
    // 7 is not the hover timer's id, 2, so the wait has to go on untouched.
    m_tree->SendMessage(MJMsg::Timer, 7, 0);
    EXPECT_FALSE(Expanded(a));
    EXPECT_EQ(2, m_tree->GetHoverTimer());

    // Leaving stops the wait.
    m_tree->OnDragLeave(*m_tree);
    EXPECT_EQ(-1, m_tree->GetHoverTimer());
    // Far beyond the delay, so a timer still running would have opened the node.
    MJOSClock::AdvanceTestTime(1000);
    Pump();
    EXPECT_FALSE(Expanded(a));
}

TEST_F(MJStructuredTreeControlTest, TheContextMenuKeyOpensTheSelectedItemsMenuBelowIt)
{
    m_tree->SetFocus();
    Key(MJVK::Apps, true);
    Key(MJVK::Apps, false);
    // Nothing is selected yet, so the key has no item to open a menu for.
    EXPECT_TRUE(m_model.log.empty());

    const MJTreeItem b = Node("B");
    m_tree->SelectItem(b);
    // Drops the entry that selecting B has just written.
    m_model.log.clear();
    Key(MJVK::Apps, true);
    Key(MJVK::Apps, false);
    MJTVItemRect rect;
    rect.item = b;
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    // The rectangle is in client coordinates while the item receives a screen point, ten pixels in
    // from the left at the row's lower edge.
    const MJDrawPoint below =
        m_tree->ClientToScreen(MJDrawPoint(rect.rect.left + 10, rect.rect.bottom));
    EXPECT_EQ((Names{"menu B at " + std::to_string(below.x) + "," + std::to_string(below.y)}),
              m_model.log);
}

TEST_F(MJStructuredTreeControlTest, ALabelEditRenamesOnlyWhenAcceptedAndAllowed)
{
    const MJTreeItem b = Node("B");
    m_tree->SetFocus();
    m_tree->SelectItem(b);
    m_model.log.clear();

    // Escape ends the edit with no rename.
    m_tree->EditLabel(b);
    // Stops the test here if no editor opened, as the keys below would then go to the tree.
    ASSERT_NE(0, m_tree->SendMessage(MJTVM::GetEditControl, 0, 0));
    Key('Q', true);
    Key('Q', false);
    Key(MJVK::Escape, true);
    Key(MJVK::Escape, false);
    EXPECT_EQ(0, m_tree->SendMessage(MJTVM::GetEditControl, 0, 0));
    EXPECT_TRUE(m_model.log.empty());
    EXPECT_EQ("B", m_tree->GetItemText(b));

    // Enter renames, and the node keeps the typed text.
    m_tree->EditLabel(b);
    Key('Q', true);
    Key('Q', false);
    Key(MJVK::Return, true);
    Key(MJVK::Return, false);
    // Typing replaces the old label instead of adding to it, and without Shift the letter is lower
    // case, hence q and not Bq.
    EXPECT_EQ((Names{"rename B to q"}), m_model.log);
    // The model still has no label for B, so GetLabel would answer B; the q is the node's own
    // text.
    EXPECT_EQ("q", m_tree->GetItemText(b));

    // An item that cannot be renamed refuses the edit.
    m_model.renamable = false;
    m_tree->EditLabel(b);
    EXPECT_EQ(0, m_tree->SendMessage(MJTVM::GetEditControl, 0, 0));
}

TEST_F(MJStructuredTreeControlTest, SelectionGoesToTheItemsAndThePartsOfTheTreeAgree)
{
    m_tree->SelectItem(Node("A"));
    // The second argument adds C to the selection, which is why the log has no deselect entry for
    // A.
    m_tree->SelectItem(Node("C"), true);
    EXPECT_EQ((Names{"select A", "select C"}), m_model.log);
    std::vector<MJStructuredTreeControlItem*> items;
    m_tree->GetSelectedItemObjects(items);
    // Has to stop the test on a wrong count, because the next lines index the list.
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("A", static_cast<TestItem*>(items[0])->Id());
    EXPECT_EQ("C", static_cast<TestItem*>(items[1])->Id());
    m_tree->Expand(Node("A"), MJTVE::Expand);
    EXPECT_EQ(m_tree->GetItemObject(Node("A")),
              m_tree->GetParentItemObject(m_tree->GetItemObject(Node("a1"))));
    // A top-level item has no parent item, so the answer is null and not an object for the root.
    EXPECT_EQ(nullptr, m_tree->GetParentItemObject(m_tree->GetItemObject(Node("A"))));
}
} // namespace
