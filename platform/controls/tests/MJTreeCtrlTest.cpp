#include "platform/controls/MJTreeCtrl.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/MJEdit.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowScrollBars.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
const char* ActionName(int code, unsigned action)
{
    if (code == MJTVN::ItemExpanding || code == MJTVN::ItemExpanded)
        return action == MJTVE::Expand ? "expand" : action == MJTVE::Collapse ? "collapse" : "?";
    return action == MJTVC::ByMouse      ? "mouse"
           : action == MJTVC::ByKeyboard ? "keyboard"
                                         : "unknown";
}

// The tree's parent: writes each notification down by name with the items'
// texts ("TVN_SELCHANGED keyboard Fruit>Apple") and answers what the test
// sets for a code (refusals).
class TreeParent : public MJNotificationLogWnd
{
public:
    TreeParent() : MJNotificationLogWnd(MJControlNotificationName) {}

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::ContextMenu)
        {
            m_log.push_back("ContextMenu");
            return 0;
        }
        if (msg.message != MJMsg::Notify)
            return MJNotificationLogWnd::WindowProc(msg);
        const auto* header = reinterpret_cast<const MJNotifyHeader*>(msg.data);
        auto* tree = dynamic_cast<MJTreeCtrl*>(MJWnd::FromHandle(header->from));
        std::string line =
            MJControlNotificationName("TreeView", static_cast<unsigned>(header->code));
        auto text = [tree](MJTreeItem item)
        { return item && tree ? tree->GetItemText(item) : std::string("-"); };
        const auto& data = *reinterpret_cast<const MJNMTreeView*>(msg.data);
        switch (header->code)
        {
        case MJTVN::SelChanging:
        case MJTVN::SelChanged:
            line += std::string(" ") + ActionName(header->code, data.action) + " " +
                    text(data.itemOld.item) + ">" + text(data.itemNew.item);
            break;
        case MJTVN::ItemExpanding:
        case MJTVN::ItemExpanded:
            line += std::string(" ") + ActionName(header->code, data.action) + " " +
                    text(data.itemNew.item);
            break;
        case MJTVN::BeginDrag:
        case MJTVN::BeginRDrag:
            line += " " + text(data.itemNew.item) + " " + std::to_string(data.point.x) + "," +
                    std::to_string(data.point.y);
            break;
        case MJTVN::DeleteItem:
            line += " " + text(data.itemOld.item);
            break;
        case MJTVN::BeginLabelEdit:
        case MJTVN::EndLabelEdit:
        {
            const auto& info = *reinterpret_cast<const MJNMTVDispInfo*>(msg.data);
            line += " " + text(info.item.item) + " " +
                    (info.item.text ? "\"" + *info.item.text + "\"" : std::string("cancelled"));
            break;
        }
        default:
            break;
        }
        m_log.push_back(line);
        if (m_onNotify)
            m_onNotify(*header);
        auto answer = m_answers.find(header->code);
        return answer == m_answers.end() ? 0 : answer->second;
    }

    std::map<int, std::intptr_t> m_answers;
    std::function<void(const MJNotifyHeader&)> m_onNotify;
};

using Log = std::vector<std::string>;
} // namespace

class MJTreeCtrlTest : public MJControlTest
{
protected:
    static constexpr std::uint32_t Classic =
        MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot | MJTVS::ShowSelAlways;

    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, PanelClass, "Parent", MJWS::Popup | MJWS::Visible,
                                      Rect(50, 50, 450, 450), nullptr));
    }
    void TearDown() override
    {
        m_tree.reset();
        m_parent.DestroyWindow();
        MJControlTest::TearDown();
    }

    // A tree of rows rows (client height) over the sample items:
    //   Fruit (Apple, Banana), Vegetables (Carrot, Leek (Young leek)), Nuts
    void Make(std::uint32_t style = Classic, int rows = 12, bool sample = true)
    {
        m_tree = std::make_unique<MJTreeCtrl>();
        ASSERT_TRUE(m_tree->Create(style | MJWS::Visible, Rect(10, 10, 210, 10), &m_parent, 5));
        int height = static_cast<int>(m_tree->SendMessage(MJTVM::GetItemHeight));
        m_tree->MoveWindow(Rect(10, 10, 210, 10 + rows * height));
        if (sample)
        {
            Add("Fruit");
            Add("Apple", "Fruit");
            Add("Banana", "Fruit");
            Add("Vegetables");
            Add("Carrot", "Vegetables");
            Add("Leek", "Vegetables");
            Add("Young leek", "Leek");
            Add("Nuts");
        }
        m_parent.Take();
    }
    MJTreeItem Add(const std::string& text, const std::string& parent = "",
                   MJTreeItem after = MJTVI::Last)
    {
        MJTreeItem item = m_tree->InsertItem(text, parent.empty() ? MJTVI::Root : T(parent), after);
        EXPECT_NE(item, 0u) << text;
        m_items[text] = item;
        return item;
    }
    MJTreeItem T(const std::string& text) { return m_items.at(text); }
    std::string Caret() { return Text(m_tree->GetNextItem(0, MJTVGN::Caret)); }
    std::string Text(MJTreeItem item) { return item ? m_tree->GetItemText(item) : "-"; }
    bool Expanded(const std::string& text)
    {
        return m_tree->GetItemState(T(text), MJTVIS::Expanded) != 0;
    }
    // The texts of the rows in the order shown, from the first in view.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (MJTreeItem item = m_tree->GetNextItem(0, MJTVGN::FirstVisible); item;
             item = m_tree->GetNextItem(item, MJTVGN::NextVisible))
            shown.push_back(Text(item));
        return shown;
    }
    MJDrawRect LabelRect(const std::string& text)
    {
        MJTVItemRect rect;
        rect.item = T(text);
        EXPECT_NE(
            m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect)), 0);
        return rect.rect;
    }
    MJDrawPoint LabelPoint(const std::string& text)
    {
        MJDrawRect rect = LabelRect(text);
        return {rect.left + 5, (rect.top + rect.bottom) / 2};
    }
    // The middle of the item's +/- box.
    MJDrawPoint ButtonPoint(const std::string& text)
    {
        MJDrawRect rect = LabelRect(text);
        return {rect.left - MJTreeCtrl::Indent / 2 - 1, (rect.top + rect.bottom) / 2};
    }
    void Click(MJDrawPoint point)
    {
        Later();
        MJClickAt(*m_tree, point);
    }
    void DoubleClick(MJDrawPoint point)
    {
        Later();
        MJClickAt(*m_tree, point);
        MJClickAt(*m_tree, point);
    }
    void KeyPress(unsigned key)
    {
        Key(key, true);
        Key(key, false);
    }

    TreeParent m_parent;
    MJImageList m_images; // outlives the tree that draws with it
    std::unique_ptr<MJTreeCtrl> m_tree;
    std::map<std::string, MJTreeItem> m_items;
};

// Items go first, last, after a sibling or sorted among their siblings
// without regard to case; a place that is not among the parent's children
// is refused.
TEST_F(MJTreeCtrlTest, InsertionOrder)
{
    Make(Classic, 12, false);
    Add("b");
    Add("c");
    Add("a", "", MJTVI::First);
    Add("b2", "", T("b"));
    Add("Apricot", "", MJTVI::Sort);
    Add("apple", "", MJTVI::Sort);
    Add("Zed", "", MJTVI::Sort);
    Add("child", "a");
    // A sibling of another parent, and a handle that has gone, are no places to insert at.
    EXPECT_EQ(m_tree->InsertItem("x", MJTVI::Root, T("child")), 0u);
    EXPECT_EQ(m_tree->InsertItem("x", T("a"), T("b")), 0u);
    MJTreeItem gone = Add("gone");
    ASSERT_TRUE(m_tree->DeleteItem(gone));
    EXPECT_EQ(m_tree->InsertItem("x", gone), 0u);
    EXPECT_EQ(m_tree->InsertItem("x", MJTVI::Root, gone), 0u);

    std::vector<std::string> roots;
    for (MJTreeItem item = m_tree->GetNextItem(0, MJTVGN::Root); item;
         item = m_tree->GetNextItem(item, MJTVGN::Next))
        roots.push_back(Text(item));
    // Sorted insertion looks for its place among whatever order the siblings are in.
    EXPECT_EQ(roots, (std::vector<std::string>{"a", "apple", "Apricot", "b", "b2", "c", "Zed"}));
    EXPECT_EQ(m_tree->GetCount(), 8u);

    // Sorting the level orders it the same way; equal texts keep their order.
    Add("B", "", MJTVI::First);
    ASSERT_NE(m_tree->SendMessage(MJTVM::SortChildren, 0, static_cast<std::intptr_t>(MJTVI::Root)),
              0);
    roots.clear();
    for (MJTreeItem item = m_tree->GetNextItem(MJTVI::Root, MJTVGN::Child); item;
         item = m_tree->GetNextItem(item, MJTVGN::Next))
        roots.push_back(Text(item));
    EXPECT_EQ(roots,
              (std::vector<std::string>{"a", "apple", "Apricot", "B", "b", "b2", "c", "Zed"}));
}

// The relations TVM_GETNEXTITEM answers, on the sample tree with Vegetables open.
TEST_F(MJTreeCtrlTest, NextItemTable)
{
    Make();
    m_tree->Expand(T("Vegetables"), MJTVE::Expand);
    m_tree->SelectItem(T("Carrot"));
    struct Case
    {
        const char* from;
        unsigned relation;
        const char* expected;
    };
    const Case cases[] = {
        {"Fruit", MJTVGN::Next, "Vegetables"},
        {"Fruit", MJTVGN::Previous, "-"},
        {"Nuts", MJTVGN::Next, "-"},
        {"Leek", MJTVGN::Previous, "Carrot"},
        {"Carrot", MJTVGN::Parent, "Vegetables"},
        {"Fruit", MJTVGN::Parent, "-"},
        {"Leek", MJTVGN::Child, "Young leek"},
        {"Nuts", MJTVGN::Child, "-"},
        // Shown order skips the closed Fruit and Leek.
        {"Fruit", MJTVGN::NextVisible, "Vegetables"},
        {"Leek", MJTVGN::NextVisible, "Nuts"},
        {"Carrot", MJTVGN::PreviousVisible, "Vegetables"},
        {"Apple", MJTVGN::NextVisible, "-"},
        {"Nuts", MJTVGN::Caret, "Carrot"},
        {"Nuts", MJTVGN::Root, "Fruit"},
        {"Nuts", MJTVGN::FirstVisible, "Fruit"},
        {"Fruit", MJTVGN::LastVisible, "Nuts"},
        {"Fruit", MJTVGN::DropHilite, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(m_tree->GetNextItem(T(c.from), c.relation)), c.expected)
            << c.from << " relation " << c.relation;
}

// A handle whose item has gone makes every message fail, and is never given
// to a new item.
TEST_F(MJTreeCtrlTest, DeletedHandleAnswersFailure)
{
    Make();
    MJTreeItem leek = T("Leek");
    MJTreeItem young = T("Young leek");
    ASSERT_TRUE(m_tree->DeleteItem(T("Vegetables")));
    for (MJTreeItem gone : {leek, young})
    {
        MJExpectContractFailure misuse(": no item " + std::to_string(gone));
        std::string text = "kept";
        MJTVItem item;
        item.mask = MJTVIF::Text | MJTVIF::Param;
        item.item = gone;
        item.text = &text;
        EXPECT_EQ(m_tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item)),
                  0);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(m_tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item)),
                  0);
        EXPECT_FALSE(m_tree->Expand(gone, MJTVE::Expand));
        EXPECT_FALSE(m_tree->SelectItem(gone));
        EXPECT_FALSE(m_tree->SelectItem(gone, MJTVGN::DropHilite));
        EXPECT_EQ(m_tree->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(gone)),
                  0);
        for (unsigned relation : {MJTVGN::Next, MJTVGN::Previous, MJTVGN::Parent, MJTVGN::Child,
                                  MJTVGN::NextVisible, MJTVGN::PreviousVisible})
            EXPECT_EQ(m_tree->GetNextItem(gone, relation), 0u);
        MJTVItemRect rect;
        rect.item = gone;
        EXPECT_EQ(
            m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect)), 0);
        EXPECT_EQ(m_tree->GetItemState(gone, ~0u), 0u);
        EXPECT_EQ(m_tree->SendMessage(MJTVM::SortChildren, 0, static_cast<std::intptr_t>(gone)), 0);
        EXPECT_FALSE(m_tree->DeleteItem(gone));
    }
    MJTreeItem fresh = Add("Fresh");
    EXPECT_NE(fresh, leek);
    EXPECT_NE(fresh, young);
    EXPECT_EQ(m_tree->GetCount(), 5u);
}

// Deleting an item tells the parent of it and of everything under it, each
// once, the item before its children, while they can still be read; the
// root deletes all; so does the window's end.
TEST_F(MJTreeCtrlTest, DeleteNotifications)
{
    Make();
    // While a deletion is being told, handlers cannot delete the items' ancestors (which
    // would free the items under the deletion's feet) or anything else.
    m_parent.m_onNotify = [this](const MJNotifyHeader&)
    {
        EXPECT_FALSE(m_tree->DeleteItem(T("Vegetables")));
        EXPECT_FALSE(m_tree->DeleteItem(T("Nuts")));
    };
    ASSERT_TRUE(m_tree->DeleteItem(T("Leek")));
    m_parent.m_onNotify = nullptr;
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Leek", "TVN_DELETEITEM Young leek"}));
    Add("Leek", "Vegetables");
    Add("Young leek", "Leek");
    m_parent.Take();

    ASSERT_TRUE(m_tree->DeleteItem(T("Vegetables")));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Vegetables", "TVN_DELETEITEM Carrot",
                                    "TVN_DELETEITEM Leek", "TVN_DELETEITEM Young leek"}));
    EXPECT_EQ(m_tree->GetCount(), 4u);

    // A handler that deletes the item again, or its parent, meanwhile changes nothing.
    m_parent.m_onNotify = [this](const MJNotifyHeader&)
    {
        EXPECT_FALSE(m_tree->DeleteItem(T("Fruit")));
        EXPECT_FALSE(m_tree->DeleteItem(T("Apple")));
        EXPECT_EQ(m_tree->InsertItem("late", T("Fruit")), 0u);
    };
    ASSERT_TRUE(m_tree->DeleteItem(T("Fruit")));
    m_parent.m_onNotify = nullptr;
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_DELETEITEM Fruit", "TVN_DELETEITEM Apple", "TVN_DELETEITEM Banana"}));

    Add("Seeds", "Nuts");
    ASSERT_TRUE(m_tree->DeleteItem(MJTVI::Root));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Nuts", "TVN_DELETEITEM Seeds"}));
    EXPECT_EQ(m_tree->GetCount(), 0u);
    EXPECT_EQ(m_tree->GetNextItem(0, MJTVGN::Root), 0u);

    Add("Last one");
    Add("Under it", "Last one");
    m_parent.Take();
    m_tree->DestroyWindow();
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Last one", "TVN_DELETEITEM Under it"}));
}

// The selected item's deletion moves the selection to its next sibling, else
// its parent, else its previous sibling; deleting everything clears it quietly.
TEST_F(MJTreeCtrlTest, DeletingTheSelectionMovesIt)
{
    Make();
    m_tree->Expand(T("Vegetables"), MJTVE::Expand);
    m_tree->SelectItem(T("Carrot"));
    m_parent.Take();
    m_tree->DeleteItem(T("Carrot"));
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_SELCHANGING unknown Carrot>Leek", "TVN_SELCHANGED unknown Carrot>Leek",
                   "TVN_DELETEITEM Carrot"}));
    m_tree->DeleteItem(T("Leek"));
    EXPECT_EQ(Caret(), "Vegetables");
    m_tree->SelectItem(T("Nuts"));
    m_tree->DeleteItem(T("Nuts"));
    EXPECT_EQ(Caret(), "Vegetables");
    m_parent.Take();
    m_tree->DeleteItem(MJTVI::Root);
    EXPECT_EQ(Caret(), "-");
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Fruit", "TVN_DELETEITEM Apple",
                                    "TVN_DELETEITEM Banana", "TVN_DELETEITEM Vegetables"}));
}

// TVM_EXPAND notifies while the item has never been expanded; refused, the
// item stays closed; a reset collapse deletes the children and makes the
// next expansion notify again.
TEST_F(MJTreeCtrlTest, ExpandByMessage)
{
    Make();
    m_parent.m_answers[MJTVN::ItemExpanding] = 1;
    EXPECT_FALSE(m_tree->Expand(T("Fruit"), MJTVE::Expand));
    EXPECT_FALSE(Expanded("Fruit"));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_ITEMEXPANDING expand Fruit"}));
    m_parent.m_answers.clear();

    EXPECT_TRUE(m_tree->Expand(T("Fruit"), MJTVE::Expand));
    EXPECT_TRUE(Expanded("Fruit"));
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_ITEMEXPANDING expand Fruit", "TVN_ITEMEXPANDED expand Fruit"}));
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Fruit", "Apple", "Banana", "Vegetables", "Nuts"}));
    // Once expanded, the item opens and closes by message without a word.
    EXPECT_TRUE(m_tree->Expand(T("Fruit"), MJTVE::Toggle));
    EXPECT_TRUE(m_tree->Expand(T("Fruit"), MJTVE::Expand));
    EXPECT_TRUE(m_tree->Expand(T("Fruit"), MJTVE::Collapse));
    EXPECT_EQ(m_parent.Take(), Log{});
    EXPECT_NE(m_tree->GetItemState(T("Fruit"), MJTVIS::ExpandedOnce), 0u);

    // An item without children does not open; announced children let the parent fill it.
    EXPECT_FALSE(m_tree->Expand(T("Nuts"), MJTVE::Expand));
    MJTVItem announce;
    announce.mask = MJTVIF::Children;
    announce.item = T("Nuts");
    announce.children = 1;
    m_tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&announce));
    m_parent.m_onNotify = [this](const MJNotifyHeader& header)
    {
        if (header.code == MJTVN::ItemExpanding)
            Add("Hazel", "Nuts");
    };
    EXPECT_TRUE(m_tree->Expand(T("Nuts"), MJTVE::Expand));
    m_parent.m_onNotify = nullptr;
    EXPECT_EQ(Shown().back(), "Hazel");

    m_tree->Expand(T("Fruit"), MJTVE::Expand);
    m_parent.Take();
    EXPECT_TRUE(m_tree->Expand(T("Fruit"), MJTVE::Collapse | MJTVE::CollapseReset));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_DELETEITEM Apple", "TVN_DELETEITEM Banana"}));
    EXPECT_EQ(m_tree->GetNextItem(T("Fruit"), MJTVGN::Child), 0u);
    Add("Cherry", "Fruit");
    m_parent.Take();
    m_tree->Expand(T("Fruit"), MJTVE::Expand);
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_ITEMEXPANDING expand Fruit", "TVN_ITEMEXPANDED expand Fruit"}));
}

// The user opens and closes items with the +/- box and by double-clicking;
// every time is notified and may be refused. Collapsing the branch that
// holds the selection selects the collapsed item.
TEST_F(MJTreeCtrlTest, ExpandByMouse)
{
    Make();
    Click(ButtonPoint("Vegetables"));
    EXPECT_TRUE(Expanded("Vegetables"));
    Click(ButtonPoint("Leek"));
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_ITEMEXPANDING expand Vegetables", "TVN_ITEMEXPANDED expand Vegetables",
                   "TVN_ITEMEXPANDING expand Leek", "TVN_ITEMEXPANDED expand Leek"}));
    Click(LabelPoint("Young leek"));
    m_parent.Take();

    m_parent.m_answers[MJTVN::ItemExpanding] = 1;
    Click(ButtonPoint("Vegetables"));
    EXPECT_TRUE(Expanded("Vegetables"));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_ITEMEXPANDING collapse Vegetables"}));
    m_parent.m_answers.clear();

    Click(ButtonPoint("Vegetables"));
    EXPECT_FALSE(Expanded("Vegetables"));
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_ITEMEXPANDING collapse Vegetables",
                                    "TVN_SELCHANGING unknown Young leek>Vegetables",
                                    "TVN_SELCHANGED unknown Young leek>Vegetables",
                                    "TVN_ITEMEXPANDED collapse Vegetables"}));

    // Double-clicking a label: the parent hears it first and may keep the item as it is.
    DoubleClick(LabelPoint("Fruit"));
    EXPECT_TRUE(Expanded("Fruit"));
    EXPECT_EQ(m_parent.Take(),
              (Log{"NM_CLICK", "TVN_SELCHANGING mouse Vegetables>Fruit",
                   "TVN_SELCHANGED mouse Vegetables>Fruit", "NM_DBLCLK",
                   "TVN_ITEMEXPANDING expand Fruit", "TVN_ITEMEXPANDED expand Fruit"}));
    m_parent.m_answers[MJNM::DblClk] = 1;
    DoubleClick(LabelPoint("Fruit"));
    EXPECT_TRUE(Expanded("Fruit"));
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK", "NM_DBLCLK"}));
}

// Keys move the selection among the rows shown and open and close items.
TEST_F(MJTreeCtrlTest, KeyboardMovesTable)
{
    struct Case
    {
        const char* start; // "-": nothing selected
        std::vector<unsigned> keys;
        const char* caret;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> closed = {"Fruit", "Vegetables", "Nuts"};
    const std::vector<std::string> vegOpen = {"Fruit", "Vegetables", "Carrot", "Leek", "Nuts"};
    const std::vector<Case> cases = {
        {"-", {MJVK::Down}, "Fruit", closed},
        {"Fruit", {MJVK::Down, MJVK::Down}, "Nuts", closed},
        {"Nuts", {MJVK::Down}, "Nuts", closed},
        {"Fruit", {MJVK::Up}, "Fruit", closed},
        {"Vegetables", {MJVK::End}, "Nuts", closed},
        {"Nuts", {MJVK::Home}, "Fruit", closed},
        {"Vegetables", {MJVK::Right}, "Vegetables", vegOpen},
        {"Vegetables", {MJVK::Right, MJVK::Right}, "Carrot", vegOpen},
        {"Vegetables", {MJVK::Right, MJVK::Down, MJVK::Down}, "Leek", vegOpen},
        {"Vegetables", {MJVK::Right, MJVK::Left}, "Vegetables", closed},
        {"Vegetables", {MJVK::Right, MJVK::Right, MJVK::Left}, "Vegetables", vegOpen},
        {"Vegetables", {MJVK::Right, MJVK::End, MJVK::Up, MJVK::Back}, "Vegetables", vegOpen},
        {"Nuts", {MJVK::Right}, "Nuts", closed},
        {"Fruit", {MJVK::Left}, "Fruit", closed},
        {"Vegetables", {MJVK::Add}, "Vegetables", vegOpen},
        {"Vegetables", {MJVK::Add, MJVK::Subtract}, "Vegetables", closed},
        {"Vegetables",
         {MJVK::Multiply},
         "Vegetables",
         {"Fruit", "Vegetables", "Carrot", "Leek", "Young leek", "Nuts"}},
        {"Fruit", {MJVK::Next}, "Nuts", closed},
        {"Nuts", {MJVK::Prior}, "Fruit", closed},
    };
    for (const Case& c : cases)
    {
        Make();
        m_tree->SetFocus();
        if (std::string(c.start) != "-")
            m_tree->SelectItem(T(c.start));
        for (unsigned key : c.keys)
            KeyPress(key);
        std::string steps;
        for (unsigned key : c.keys)
            steps += std::to_string(key) + " ";
        EXPECT_EQ(Caret(), c.caret) << "from " << c.start << " keys " << steps;
        EXPECT_EQ(Shown(), c.shown) << "from " << c.start << " keys " << steps;
        m_tree.reset();
        Pump();
    }
}

// Keyboard moves tell the parent they came from the keyboard, and each
// notification of the user's expansion comes with them; Enter is reported.
TEST_F(MJTreeCtrlTest, KeyboardNotifications)
{
    Make();
    m_tree->SetFocus();
    m_tree->SelectItem(T("Fruit"));
    m_parent.Take();
    KeyPress(MJVK::Down);
    KeyPress(MJVK::Right);
    KeyPress(MJVK::Return);
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_SELCHANGING keyboard Fruit>Vegetables",
                                    "TVN_SELCHANGED keyboard Fruit>Vegetables",
                                    "TVN_ITEMEXPANDING expand Vegetables",
                                    "TVN_ITEMEXPANDED expand Vegetables", "NM_RETURN"}));
    // A refused change keeps the selection.
    m_parent.m_answers[MJTVN::SelChanging] = 1;
    KeyPress(MJVK::Down);
    EXPECT_EQ(Caret(), "Vegetables");
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_SELCHANGING keyboard Vegetables>Carrot"}));
}

// Typed letters go to the next row that starts with them; more letters in a
// row narrow the search, and after a pause it starts afresh.
TEST_F(MJTreeCtrlTest, TypedLettersSearch)
{
    Make();
    m_tree->Expand(T("Vegetables"), MJTVE::Expand);
    m_tree->Expand(T("Fruit"), MJTVE::Expand);
    m_tree->SetFocus();
    m_tree->SelectItem(T("Fruit"));
    struct Case
    {
        const char* typed;
        bool pause;
        const char* caret;
    };
    const Case cases[] = {
        {"b", true, "Banana"},     {"c", true, "Carrot"},  {"f", true, "Fruit"},
        {"l", true, "Leek"},       {"n", true, "Nuts"},    {"a", true, "Apple"},
        {"V", true, "Vegetables"}, {"ca", true, "Carrot"}, {"n", true, "Nuts"},
        {"n", false, "Nuts"},      {"f", true, "Fruit"},   {"ff", false, "Fruit"},
    };
    for (const Case& c : cases)
    {
        if (c.pause)
            MJOSClock::AdvanceTestTime(MJTreeCtrl::SearchTimeoutMs + 1);
        MJInput::TypeText(c.typed);
        Pump();
        EXPECT_EQ(Caret(), c.caret) << c.typed;
    }
}

// A click on a label tells the parent first, then selects by mouse; either
// may be refused. A click beside the items selects nothing.
TEST_F(MJTreeCtrlTest, SelectionNotifications)
{
    Make();
    Click(LabelPoint("Vegetables"));
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK", "TVN_SELCHANGING mouse ->Vegetables",
                                    "TVN_SELCHANGED mouse ->Vegetables"}));
    EXPECT_EQ(m_tree->GetItemState(T("Vegetables"), MJTVIS::Selected), MJTVIS::Selected);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_tree.get());

    m_parent.m_answers[MJTVN::SelChanging] = 1;
    Click(LabelPoint("Nuts"));
    EXPECT_EQ(Caret(), "Vegetables");
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK", "TVN_SELCHANGING mouse Vegetables>Nuts"}));
    m_parent.m_answers = {{MJNM::Click, 1}};
    Click(LabelPoint("Nuts"));
    EXPECT_EQ(Caret(), "Vegetables");
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK"}));
    m_parent.m_answers.clear();

    Click({150, LabelPoint("Nuts").y});
    Click({5, 150});
    EXPECT_EQ(Caret(), "Vegetables");
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK", "NM_CLICK"}));

    // By message: the cause is unknown; the old item loses its selected state; once the
    // change is accepted the new item's branch opens to show it.
    EXPECT_TRUE(m_tree->SelectItem(T("Young leek")));
    EXPECT_EQ(
        m_parent.Take(),
        (Log{"TVN_SELCHANGING unknown Vegetables>Young leek", "TVN_ITEMEXPANDING expand Vegetables",
             "TVN_ITEMEXPANDED expand Vegetables", "TVN_ITEMEXPANDING expand Leek",
             "TVN_ITEMEXPANDED expand Leek", "TVN_SELCHANGED unknown Vegetables>Young leek"}));
    EXPECT_EQ(m_tree->GetItemState(T("Vegetables"), MJTVIS::Selected), 0u);
    EXPECT_TRUE(m_tree->SelectItem(0));
    EXPECT_EQ(Caret(), "-");
    EXPECT_EQ(m_tree->GetItemState(T("Young leek"), MJTVIS::Selected), 0u);

    // The right button: NM_RCLICK, then a context menu unless the parent answered it.
    Later();
    MJInput::Click(MJMouseButton::Right, m_tree->ClientToScreen(LabelPoint("Nuts")));
    Pump();
    m_parent.m_answers[MJNM::RClick] = 1;
    Later();
    MJInput::Click(MJMouseButton::Right, m_tree->ClientToScreen(LabelPoint("Nuts")));
    Pump();
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_SELCHANGING unknown Young leek>-", "TVN_SELCHANGED unknown Young leek>-",
                   "NM_RCLICK", "ContextMenu", "NM_RCLICK"}));
}

// Where points lie: the rows' parts, the space below the last row and
// outside the client area.
TEST_F(MJTreeCtrlTest, HitTestTable)
{
    Make(Classic, 8);
    ASSERT_TRUE(m_images.Create(16, 16));
    MJBitmap tile(16, 16);
    tile.Fill(MJRGB(0, 128, 0));
    m_images.Add(tile, nullptr);
    m_tree->SendMessage(MJTVM::SetImageList, MJTVSIL::Normal,
                        reinterpret_cast<std::intptr_t>(&m_images));
    m_tree->Expand(T("Vegetables"), MJTVE::Expand);
    int h = static_cast<int>(m_tree->SendMessage(MJTVM::GetItemHeight));
    const int indent = MJTreeCtrl::Indent;
    // Rows: Fruit, Vegetables, Carrot, Leek, Nuts. A top-level item's button column is
    // 0..indent, its icon indent..indent+16, its label from indent+17.
    MJDrawRect carrot = LabelRect("Carrot");
    ASSERT_EQ(carrot.left, 2 * indent + 17);
    struct Case
    {
        MJDrawPoint point;
        unsigned flags;
        const char* item;
    };
    const Case cases[] = {
        {{indent / 2, h / 2}, MJTVHT::OnItemButton, "Fruit"},
        {{indent + 3, h / 2}, MJTVHT::OnItemIcon, "Fruit"},
        {{indent + 20, h / 2}, MJTVHT::OnItemLabel, "Fruit"},
        {{190, h / 2}, MJTVHT::OnItemRight, "Fruit"},
        // Carrot has no children: its column is indent, not a button.
        {{indent + indent / 2, 2 * h + 1}, MJTVHT::OnItemIndent, "Carrot"},
        {{3, 2 * h + 1}, MJTVHT::OnItemIndent, "Carrot"},
        {{carrot.left, 2 * h + h - 1}, MJTVHT::OnItemLabel, "Carrot"},
        {{carrot.right - 1, 2 * h}, MJTVHT::OnItemLabel, "Carrot"},
        {{carrot.right, 2 * h}, MJTVHT::OnItemRight, "Carrot"},
        {{indent + indent / 2, 3 * h + h / 2}, MJTVHT::OnItemButton, "Leek"},
        {{50, 5 * h}, MJTVHT::Nowhere, "-"},
        {{50, -1}, MJTVHT::Above, "-"},
        {{50, 8 * h}, MJTVHT::Below, "-"},
        {{-1, 5}, MJTVHT::ToLeft, "-"},
        {{200, 5}, MJTVHT::ToRight, "-"},
        {{200, -3}, MJTVHT::ToRight | MJTVHT::Above, "-"},
    };
    for (const Case& c : cases)
    {
        MJTVHitTestInfo info;
        info.point = c.point;
        MJTreeItem item = static_cast<MJTreeItem>(
            m_tree->SendMessage(MJTVM::HitTest, 0, reinterpret_cast<std::intptr_t>(&info)));
        EXPECT_EQ(info.flags, c.flags) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Text(item), c.item) << c.point.x << "," << c.point.y;
        EXPECT_EQ(info.item, item);
    }
    // The whole row spans the client width; a hidden item has no rectangle.
    MJTVItemRect row;
    row.item = T("Carrot");
    ASSERT_NE(m_tree->SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&row)), 0);
    EXPECT_EQ(row.rect, Rect(0, 2 * h, 200, 3 * h));
    row.item = T("Apple");
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&row)), 0);
}

// One item at a time carries the drop highlight; it shows in the highlight
// colour and takes the selection's look away while it lasts.
TEST_F(MJTreeCtrlTest, DropHighlight)
{
    Make();
    m_tree->SetFocus();
    m_tree->SelectItem(T("Fruit"));
    ASSERT_TRUE(m_tree->SelectItem(T("Nuts"), MJTVGN::DropHilite));
    ASSERT_TRUE(m_tree->SelectItem(T("Vegetables"), MJTVGN::DropHilite));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::DropHilite)), "Vegetables");
    EXPECT_EQ(m_tree->GetItemState(T("Nuts"), MJTVIS::DropHilited), 0u);
    EXPECT_EQ(m_tree->GetItemState(T("Vegetables"), MJTVIS::DropHilited), MJTVIS::DropHilited);
    EXPECT_EQ(Caret(), "Fruit");
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_SELCHANGING unknown ->Fruit", "TVN_SELCHANGED unknown ->Fruit"}));

    m_tree->UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(*m_tree);
    auto at = [&](MJDrawPoint p) { return shot.GetPixel(p.x, p.y) & 0xFFFFFF; };
    MJDrawRect drop = LabelRect("Vegetables");
    MJDrawRect selected = LabelRect("Fruit");
    EXPECT_EQ(at({drop.right - 2, drop.top + 1}), MJGetSysColour(MJSysColour::Highlight));
    EXPECT_EQ(at({selected.right - 2, selected.top + 1}), MJGetSysColour(MJSysColour::Window));

    // Deleting the highlighted item clears it; 0 clears it.
    m_tree->DeleteItem(T("Vegetables"));
    EXPECT_EQ(m_tree->GetNextItem(0, MJTVGN::DropHilite), 0u);
    m_tree->SelectItem(T("Nuts"), MJTVGN::DropHilite);
    ASSERT_TRUE(m_tree->SelectItem(0, MJTVGN::DropHilite));
    EXPECT_EQ(m_tree->GetItemState(T("Nuts"), MJTVIS::DropHilited), 0u);
    m_tree->UpdateWindow();
    shot = MJWindowManager::CaptureWindow(*m_tree);
    EXPECT_EQ(at({selected.right - 2, selected.top + 1}), MJGetSysColour(MJSysColour::Highlight));
}

// TVM_ENSUREVISIBLE opens the item's ancestors and scrolls as little as it
// takes; the first row in view can be set; the wheel and the scroll requests move it.
TEST_F(MJTreeCtrlTest, EnsureVisibleScrolls)
{
    Make(Classic, 4, false);
    for (int i = 0; i < 10; ++i)
        Add("Item " + std::to_string(i));
    Add("Deep", "Item 8");
    Add("Deeper", "Deep");
    m_parent.Take();
    // Already in view: nothing to do.
    EXPECT_EQ(m_tree->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(T("Item 2"))),
              0);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 0");
    // Scrolled only: nonzero.
    EXPECT_EQ(m_tree->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(T("Item 5"))),
              1);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 2");
    // With ancestors to open: they open (announced the first time) and the answer is 0.
    EXPECT_EQ(m_tree->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(T("Deeper"))),
              0);
    EXPECT_EQ(m_parent.Take(),
              (Log{"TVN_ITEMEXPANDING expand Item 8", "TVN_ITEMEXPANDED expand Item 8",
                   "TVN_ITEMEXPANDING expand Deep", "TVN_ITEMEXPANDED expand Deep"}));
    // Deeper is now the last row in view; Item 9 lies below.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Item 7", "Item 8", "Deep", "Deeper", "Item 9"}));
    // Upwards it brings the item to the top.
    m_tree->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(T("Item 1")));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 1");

    ASSERT_TRUE(m_tree->SelectItem(T("Item 6"), MJTVGN::FirstVisible));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 6");
    // Never past the last page.
    ASSERT_TRUE(m_tree->SelectItem(T("Item 9"), MJTVGN::FirstVisible));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 8");

    m_tree->SetFocus();
    MJInput::MouseWheel(120, m_tree->ClientToScreen(MJDrawPoint(20, 20)));
    Pump();
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 5");
    m_tree->SendMessage(MJMsg::VScroll, MJSB::LineDown);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 6");
    m_tree->SendMessage(MJMsg::VScroll, MJSB::Top);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 0");
    m_tree->SendMessage(MJMsg::VScroll, MJSB::PageDown);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 3");
    m_tree->SendMessage(MJMsg::VScroll, MJSB::ThumbPosition | (5u << 16));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 5");

    // The tree's own vertical bar follows: a row a line, the rows in view a page. Its
    // down arrow scrolls a row.
    MJScrollInfo info;
    info.fMask = MJSIF::All;
    ASSERT_TRUE(m_tree->GetScrollInfo(MJSBBar::Vert, info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 11);
    EXPECT_EQ(info.nPage, 4u);
    EXPECT_EQ(info.nPos, 5);
    EXPECT_TRUE(m_tree->GetStyle() & MJWS::VScroll);
    EXPECT_FALSE(m_tree->GetStyle() & MJWS::HScroll);
    MJDrawRect bar = MJWindowScrollBars::GetBarRect(*m_tree, MJSBBar::Vert);
    MJDrawRect window = m_tree->GetWindowRect();
    Later();
    MJInput::Click(MJMouseButton::Left, MJDrawPoint(window.left + (bar.left + bar.right) / 2,
                                                    window.top + bar.bottom - 3));
    Pump();
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 6");
    EXPECT_EQ(m_tree->GetScrollPos(MJSBBar::Vert), 6);

    // Keys keep the selection in view.
    m_tree->SelectItem(T("Item 0"));
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 0");
    KeyPress(MJVK::End);
    EXPECT_EQ(Text(m_tree->GetNextItem(0, MJTVGN::FirstVisible)), "Item 8");
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetVisibleCount), 4);
}

// A press on an item that moves past the drag distance starts a drag instead
// of a click; the right button starts a right drag; the style can forbid both,
// and then the press stays a click.
TEST_F(MJTreeCtrlTest, BeginDrag)
{
    struct Case
    {
        std::uint32_t style;
        MJMouseButton button;
        int dx;
        Log log;
    };
    // Past the drag distance a press becomes a drag; at it, it stays a click.
    const int far = MJGetSystemMetric(MJSysMetric::CxDrag) + 1;
    const std::vector<Case> cases = {
        {Classic, MJMouseButton::Left, far, {"TVN_BEGINDRAG Nuts P"}},
        {Classic, MJMouseButton::Right, far, {"TVN_BEGINRDRAG Nuts P"}},
        // Without drags the press stays a click.
        {Classic | MJTVS::DisableDragDrop,
         MJMouseButton::Left,
         far,
         {"NM_CLICK", "TVN_SELCHANGING mouse ->Nuts", "TVN_SELCHANGED mouse ->Nuts"}},
        {Classic | MJTVS::DisableDragDrop, MJMouseButton::Right, far, {"NM_RCLICK"}},
        {Classic,
         MJMouseButton::Left,
         far - 1,
         {"NM_CLICK", "TVN_SELCHANGING mouse ->Nuts", "TVN_SELCHANGED mouse ->Nuts"}},
    };
    for (const Case& c : cases)
    {
        Make(c.style);
        MJDrawPoint start = LabelPoint("Nuts");
        Later();
        MJInput::MouseDown(c.button, m_tree->ClientToScreen(start));
        Pump();
        MJInput::MouseMove(m_tree->ClientToScreen(MJDrawPoint(start.x + c.dx, start.y)));
        Pump();
        MJInput::MouseUp(c.button, m_tree->ClientToScreen(MJDrawPoint(start.x + c.dx, start.y)));
        Pump();
        Log expected;
        for (std::string line : c.log)
        {
            auto p = line.find(" P");
            if (p != std::string::npos)
                line = line.substr(0, p) + " " + std::to_string(start.x) + "," +
                       std::to_string(start.y);
            expected.push_back(line);
        }
        Log log = m_parent.Take();
        // A right release that made no drag asks for a menu; that is not what is looked at here.
        std::erase(log, "ContextMenu");
        EXPECT_EQ(log, expected) << c.style << " dx " << c.dx;
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
        m_tree.reset();
        Pump();
    }
}

// The classic look: dotted lines, +/- boxes, icons (the selected image for the
// selected item), an open and a closed branch, the focused selection with its
// focus frame, a bold item and the drop highlight.
TEST_F(MJTreeCtrlTest, ClassicLook)
{
    Make(Classic, 9);
    // Two 16 x 16 icons on magenta: a yellow folder and a white page.
    MJBitmap strip(48, 16);
    {
        MJDC dc(strip);
        dc.FillSolidRect(Rect(0, 0, 48, 16), MJMaskColour);
        dc.FillSolidRect(Rect(1, 3, 15, 14), MJRGB(128, 128, 0));
        dc.FillSolidRect(Rect(2, 5, 14, 13), MJRGB(255, 255, 128));
        dc.FillSolidRect(Rect(19, 1, 29, 15), MJRGB(0, 0, 0));
        dc.FillSolidRect(Rect(20, 2, 28, 14), MJRGB(255, 255, 255));
        dc.FillSolidRect(Rect(33, 1, 43, 15), MJRGB(0, 0, 128));
        dc.FillSolidRect(Rect(34, 2, 42, 14), MJRGB(128, 192, 255));
    }
    ASSERT_TRUE(m_images.Create(strip, 16, MJMaskColour));
    m_tree->SendMessage(MJTVM::SetImageList, MJTVSIL::Normal,
                        reinterpret_cast<std::intptr_t>(&m_images));
    for (const char* page : {"Apple", "Banana", "Carrot", "Young leek"})
    {
        MJTVItem item;
        item.mask = MJTVIF::Image | MJTVIF::SelectedImage;
        item.item = T(page);
        item.image = 1;
        item.selectedImage = 2;
        m_tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    }
    MJTVItem bold;
    bold.mask = MJTVIF::State;
    bold.item = T("Nuts");
    bold.state = bold.stateMask = MJTVIS::Bold;
    m_tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&bold));
    m_tree->Expand(T("Vegetables"), MJTVE::Expand);
    m_tree->Expand(T("Leek"), MJTVE::Expand);
    m_tree->SetFocus();
    m_tree->SelectItem(T("Carrot"));
    m_tree->SelectItem(T("Fruit"), MJTVGN::DropHilite);
    m_parent.UpdateWindow();
    m_tree->UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(*m_tree);

    auto at = [&](MJDrawPoint p) { return shot.GetPixel(p.x, p.y) & 0xFFFFFF; };
    int h = static_cast<int>(m_tree->SendMessage(MJTVM::GetItemHeight));
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    // The drop highlight on Fruit, while the selected Carrot shows only its focus frame.
    MJDrawRect fruit = LabelRect("Fruit");
    MJDrawRect carrot = LabelRect("Carrot");
    EXPECT_EQ(at({fruit.right - 2, fruit.top + 2}), highlight);
    EXPECT_EQ(at({carrot.right - 2, carrot.top + 2}), MJGetSysColour(MJSysColour::Window));
    EXPECT_NE(at({carrot.left + 1, carrot.top}), MJGetSysColour(MJSysColour::Window));
    // Closed Fruit has a plus (a vertical bar), open Vegetables a minus only.
    int cx = MJTreeCtrl::Indent / 2;
    EXPECT_EQ(at({cx, h / 2 - 2}), MJGetSysColour(MJSysColour::WindowText));
    EXPECT_EQ(at({cx, h + h / 2 - 2}), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(at({cx - 2, h + h / 2}), MJGetSysColour(MJSysColour::WindowText));
    // The selected page shows its selected image (blue), the others their own (white).
    EXPECT_EQ(at({carrot.left - 9, carrot.top + h / 2}), MJRGB(128, 192, 255));
    // Dotted lines run down the top-level column between Vegetables and Nuts.
    int dots = 0;
    for (int y = 2 * h; y < 5 * h; ++y)
        dots += at({cx, y}) == MJGetSysColour(MJSysColour::GrayText) ? 1 : 0;
    EXPECT_GT(dots, h);

    // Without the focus the selection turns grey (the tree shows it always).
    m_tree->SelectItem(0, MJTVGN::DropHilite);
    m_parent.SetFocus();
    m_tree->UpdateWindow();
    MJBitmap unfocused = MJWindowManager::CaptureWindow(*m_tree);
    EXPECT_EQ(unfocused.GetPixel(carrot.right - 2, carrot.top + 2) & 0xFFFFFF,
              MJGetSysColour(MJSysColour::BtnFace));

    std::string why;
    EXPECT_TRUE(MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/TreeViewClassic.png", &why))
        << why;
}

// A row wider than the tree brings up the horizontal bar, which moves the
// rows sideways within the widest row.
TEST_F(MJTreeCtrlTest, WideRowsScrollSideways)
{
    Make(Classic, 6, false);
    Add("Short");
    MJTreeItem wide = Add("A label much too long to fit in two hundred pixels of tree");
    // The bars catch up when the tree paints.
    EXPECT_FALSE(m_tree->GetStyle() & MJWS::HScroll);
    m_tree->UpdateWindow();
    EXPECT_TRUE(m_tree->GetStyle() & MJWS::HScroll);
    EXPECT_FALSE(m_tree->GetStyle() & MJWS::VScroll);
    MJScrollInfo info;
    info.fMask = MJSIF::All;
    ASSERT_TRUE(m_tree->GetScrollInfo(MJSBBar::Horz, info));
    MJTVItemRect rect;
    rect.item = wide;
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    EXPECT_EQ(info.nMax, rect.rect.right - 1);
    EXPECT_EQ(static_cast<int>(info.nPage), m_tree->GetClientRect().Width());
    int left = rect.rect.left;

    m_tree->SendMessage(MJMsg::HScroll, MJSB::LineDown);
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    EXPECT_EQ(rect.rect.left, left - 8);
    m_tree->SendMessage(MJMsg::HScroll, MJSB::Bottom);
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    EXPECT_EQ(rect.rect.right, m_tree->GetClientRect().Width());
    EXPECT_EQ(m_tree->GetScrollPos(MJSBBar::Horz), info.nMax + 1 - static_cast<int>(info.nPage));

    // Without the wide row there is nothing to scroll: the bar goes and the rows come back.
    m_tree->DeleteItem(wide);
    m_tree->UpdateWindow();
    EXPECT_FALSE(m_tree->GetStyle() & MJWS::HScroll);
    rect.item = T("Short");
    m_tree->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    EXPECT_EQ(rect.rect.left, left);
}

// Label edits: the edit comes over the label with its text selected; Enter
// ends it and the parent's answer decides whether the item takes the text;
// Escape cancels; the parent may refuse to start.
TEST_F(MJTreeCtrlTest, LabelEditing)
{
    Make(Classic | MJTVS::EditLabels);
    auto edit = [this]()
    {
        return MJWnd::FromHandle(
            static_cast<MJWindowHandle>(m_tree->SendMessage(MJTVM::GetEditControl)));
    };
    struct Case
    {
        const char* name;
        std::intptr_t beginAnswer;
        std::intptr_t endAnswer;
        unsigned endKey;
        Log log;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"accepted",
         0,
         1,
         MJVK::Return,
         {"TVN_BEGINLABELEDIT Nuts \"Nuts\"", "TVN_ENDLABELEDIT Nuts \"Pecans\""},
         "Pecans"},
        {"not taken",
         0,
         0,
         MJVK::Return,
         {"TVN_BEGINLABELEDIT Nuts \"Nuts\"", "TVN_ENDLABELEDIT Nuts \"Pecans\""},
         "Nuts"},
        {"cancelled",
         0,
         1,
         MJVK::Escape,
         {"TVN_BEGINLABELEDIT Nuts \"Nuts\"", "TVN_ENDLABELEDIT Nuts cancelled"},
         "Nuts"},
        {"refused", 1, 1, 0, {"TVN_BEGINLABELEDIT Nuts \"Nuts\""}, "Nuts"},
    };
    for (const Case& c : cases)
    {
        m_tree->SetFocus();
        m_parent.m_answers = {{MJTVN::BeginLabelEdit, c.beginAnswer},
                              {MJTVN::EndLabelEdit, c.endAnswer}};
        MJWindowHandle handle = static_cast<MJWindowHandle>(
            m_tree->SendMessage(MJTVM::EditLabel, 0, static_cast<std::intptr_t>(T("Nuts"))));
        if (c.beginAnswer)
        {
            EXPECT_EQ(handle, 0u) << c.name;
            EXPECT_EQ(edit(), nullptr) << c.name;
        }
        else
        {
            ASSERT_NE(edit(), nullptr) << c.name;
            EXPECT_EQ(edit()->GetHandle(), handle);
            EXPECT_EQ(MJWindowManager::GetFocus(), edit()) << c.name;
            EXPECT_EQ(edit()->GetPlacement().left, LabelRect("Nuts").left) << c.name;
            // The text is selected: typing replaces it.
            MJInput::TypeText("Pecans");
            Pump();
            KeyPress(c.endKey);
            EXPECT_EQ(edit(), nullptr) << c.name;
            EXPECT_EQ(MJWindowManager::GetFocus(), m_tree.get()) << c.name;
        }
        EXPECT_EQ(m_parent.Take(), c.log) << c.name;
        EXPECT_EQ(Text(T("Nuts")), c.label) << c.name;
        MJTVItem restore;
        std::string nuts = "Nuts";
        restore.mask = MJTVIF::Text;
        restore.item = T("Nuts");
        restore.text = &nuts;
        m_tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&restore));
    }
    m_parent.m_answers = {{MJTVN::EndLabelEdit, 1}};

    // The edit ends with its text when the focus goes elsewhere, and at once by message.
    m_tree->SendMessage(MJTVM::EditLabel, 0, static_cast<std::intptr_t>(T("Fruit")));
    MJInput::TypeText("Berries");
    Pump();
    m_parent.SetFocus();
    EXPECT_EQ(edit(), nullptr);
    EXPECT_EQ(Text(T("Fruit")), "Berries");
    m_tree->SendMessage(MJTVM::EditLabel, 0, static_cast<std::intptr_t>(T("Fruit")));
    MJInput::TypeText("Figs");
    Pump();
    EXPECT_NE(m_tree->SendMessage(MJTVM::EndEditLabelNow, 1), 0);
    EXPECT_EQ(Text(T("Fruit")), "Berries");
    EXPECT_EQ(m_tree->SendMessage(MJTVM::EndEditLabelNow, 0), 0);
    m_parent.Take();

    // Deleting the item being edited cancels the edit first.
    m_tree->SendMessage(MJTVM::EditLabel, 0, static_cast<std::intptr_t>(T("Nuts")));
    m_parent.Take();
    m_tree->DeleteItem(T("Nuts"));
    EXPECT_EQ(edit(), nullptr);
    EXPECT_EQ(m_parent.Take(), (Log{"TVN_ENDLABELEDIT Nuts cancelled", "TVN_DELETEITEM Nuts"}));
}

// With editable labels, a click on the label of the item already selected
// edits it once the double-click time has passed; a double click does not.
TEST_F(MJTreeCtrlTest, ClickOnTheSelectedLabelEditsIt)
{
    Make(Classic | MJTVS::EditLabels);
    Click(LabelPoint("Vegetables"));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetEditControl), 0);
    m_parent.Take();

    // The double click: the first click arms the edit, the second disarms it.
    DoubleClick(LabelPoint("Vegetables"));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetEditControl), 0);
    m_parent.Take();

    Click(LabelPoint("Vegetables"));
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetEditControl), 0);
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    EXPECT_NE(m_tree->SendMessage(MJTVM::GetEditControl), 0);
    EXPECT_EQ(m_parent.Take(), (Log{"NM_CLICK", "TVN_BEGINLABELEDIT Vegetables \"Vegetables\""}));
    KeyPress(MJVK::Escape);

    // With the focus elsewhere a click on the selected label only brings
    // the focus back (the selection may have been made elsewhere); the next
    // click edits, the whole label selected.
    m_parent.SetFocus();
    ASSERT_NE(MJWindowManager::GetFocus(), m_tree.get());
    Click(LabelPoint("Vegetables"));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetEditControl), 0);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_tree.get());
    Click(LabelPoint("Vegetables"));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    auto* box = dynamic_cast<MJEdit*>(
        MJWnd::FromHandle(static_cast<MJWindowHandle>(m_tree->SendMessage(MJTVM::GetEditControl))));
    ASSERT_NE(box, nullptr);
    int start = -1;
    int end = -1;
    box->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, static_cast<int>(std::string("Vegetables").size()));
    KeyPress(MJVK::Escape);
    m_parent.Take();

    // Without the style a click never edits.
    m_tree->ModifyStyle(MJTVS::EditLabels, 0);
    Click(LabelPoint("Vegetables"));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Pump();
    EXPECT_EQ(m_tree->SendMessage(MJTVM::GetEditControl), 0);
}
