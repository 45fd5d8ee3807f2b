/*
 * Draws and runs a tree of labelled items, driven by window messages and reporting to its parent
 * by notifications. A map keyed by handle owns the nodes; child lists, roots, caret, drop target
 * and the cached list of rows hold plain pointers into it. Inserting, deleting and expanding
 * invalidate that row list, then clamp the scroll position, which leaves the scroll bars to be
 * updated at the next paint. A notification runs the parent's code at once, and that code may
 * delete items or the tree itself, so methods carry handles across it, look the node up again and
 * test an alive guard.
 */
#include "platform/controls/MJTreeCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJControlContract.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSClock.h"

namespace
{
// Pixels a horizontal line request scrolls.
constexpr int HScrollLine = 8;

// Case folding for sorting and typed search: ASCII, Latin-1, Greek and
// Cyrillic capitals, the scripts whose capitals users sort with their
// small letters.
char32_t Fold(char32_t c)
{
    // These capitals lie 0x20 below their small letters: U'A' is 0x41 and gives 0x61. 0xD7 is the
    // multiplication sign and 0x3A2 is unassigned, so both are left out of their ranges.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // This Cyrillic block lies 0x50 below its small letters: 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// Folds code point by code point after decoding, so a key has as many elements as the text has
// code points, and keys compare by code point value rather than by a language's alphabet.
std::u32string Folded(const std::string& text)
{
    std::u32string folded = MJDrawDecodeUtf8(text);
    for (char32_t& c : folded)
        c = Fold(c);
    return folded;
}

// The dotted lines: every other pixel, on a pattern fixed to the client
// area so that lines of neighbouring rows join.
void DottedHorizontal(MJDC& dc, int left, int right, int y, MJColour colour)
{
    // The right end is exclusive. On y = 10 the pixels at x = 0, 2, 4 are set, on y = 11 those at
    // 1, 3, 5, whatever left is.
    for (int x = left; x < right; ++x)
        if (((x + y) & 1) == 0)
            dc.SetPixel(x, y, colour);
}
void DottedVertical(MJDC& dc, int x, int top, int bottom, MJColour colour)
{
    for (int y = top; y < bottom; ++y)
        if (((x + y) & 1) == 0)
            dc.SetPixel(x, y, colour);
}
} // namespace

// The edit over a label: Enter ends the edit, Escape cancels it, and losing
// the focus ends it too.
class MJTreeCtrl::LabelEdit : public MJEdit
{
public:
    // Holds a reference to the tree it belongs to, so it must not outlive the tree; m_edit and
    // m_endedEdit own it there.
    explicit LabelEdit(MJTreeCtrl& tree) : m_tree(tree) {}

protected:
    void OnKeyDown(unsigned key, std::uint32_t keyData) override
    {
        // EndEdit destroys this edit's window before it returns, so the key must not go on to
        // MJEdit afterwards.
        if (key == MJVK::Return || key == MJVK::Escape)
        {
            m_tree.EndEdit(key == MJVK::Escape);
            return;
        }
        MJEdit::OnKeyDown(key, keyData);
    }
    void OnChar(std::uint32_t character, std::uint32_t keyData) override
    {
        // The characters of Enter and Escape are no text.
        if (character == '\r' || character == '\n' || character == 0x1B)
            return;
        MJEdit::OnChar(character, keyData);
    }
    void OnKillFocus(MJWindowHandle next) override
    {
        // The base class finishes with the focus change first, because EndEdit destroys the
        // window. The object itself stays alive in the tree's m_endedEdit, so returning from this
        // handler is still valid.
        MJEdit::OnKillFocus(next);
        m_tree.EndEdit(false);
    }
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override
    {
        // Enter and Escape are the edit's, not a dialog's default and cancel buttons.
        return MJEdit::OnGetDlgCode(key, keyMessage) | MJDlgCode::WantAllKeys;
    }

private:
    MJTreeCtrl& m_tree;
};

namespace
{
constexpr unsigned EditTimer = 1;
} // namespace

// The folded text is made on first use and kept, so a sort folds each label once. Whoever changes
// the text must reset key, as SetItem and EndEdit do, or sorting goes on by the old label.
const std::u32string& MJTreeCtrl::Node::SortKey() const
{
    if (!key)
        key = Folded(text);
    return *key;
}

MJTreeCtrl::MJTreeCtrl()
{
    MJRegisterControlClasses();
}

MJTreeCtrl::~MJTreeCtrl()
{
    // The window (and with it the items' notifications) goes first, while
    // this object's handlers still run.
    DestroyWindow();
}

bool MJTreeCtrl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "TreeView", "", style | MJWS::Child, rect, parent, id);
}

// --- Helpers over the messages ---

MJTreeItem MJTreeCtrl::InsertItem(const std::string& text, MJTreeItem parent, MJTreeItem after,
                                  int image, int selectedImage, std::intptr_t param)
{
    // The message carries a pointer to a non-const string, hence the copy. Insert copies the text
    // into the node before SendMessage returns, so a local is enough.
    std::string copy = text;
    MJTVInsertStruct insert;
    insert.parent = parent;
    insert.insertAfter = after;
    insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Param;
    insert.item.text = &copy;
    insert.item.image = image;
    insert.item.selectedImage = selectedImage;
    insert.item.param = param;
    return static_cast<MJTreeItem>(
        SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
}

bool MJTreeCtrl::DeleteItem(MJTreeItem item)
{
    return SendMessage(MJTVM::DeleteItem, 0, static_cast<std::intptr_t>(item)) != 0;
}

bool MJTreeCtrl::Expand(MJTreeItem item, unsigned code)
{
    return SendMessage(MJTVM::Expand, code, static_cast<std::intptr_t>(item)) != 0;
}

// SendMessage is not const, though this request changes no item; the const_cast here and in the
// getters below bridges that.
MJTreeItem MJTreeCtrl::GetNextItem(MJTreeItem item, unsigned relation) const
{
    return static_cast<MJTreeItem>(const_cast<MJTreeCtrl*>(this)->SendMessage(
        MJTVM::GetNextItem, relation, static_cast<std::intptr_t>(item)));
}

bool MJTreeCtrl::SelectItem(MJTreeItem item, unsigned relation)
{
    return SendMessage(MJTVM::SelectItem, relation, static_cast<std::intptr_t>(item)) != 0;
}

// An unknown item leaves the string untouched, so the answer is then empty and cannot be told from
// an empty label.
std::string MJTreeCtrl::GetItemText(MJTreeItem item) const
{
    std::string text;
    MJTVItem info;
    info.mask = MJTVIF::Text;
    info.item = item;
    info.text = &text;
    const_cast<MJTreeCtrl*>(this)->SendMessage(MJTVM::GetItem, 0,
                                               reinterpret_cast<std::intptr_t>(&info));
    return text;
}

unsigned MJTreeCtrl::GetItemState(MJTreeItem item, unsigned mask) const
{
    // This message takes the handle in param and the mask in data, the other way round from the
    // requests that carry the handle in data.
    return static_cast<unsigned>(const_cast<MJTreeCtrl*>(this)->SendMessage(
        MJTVM::GetItemState, item, static_cast<std::intptr_t>(mask)));
}

unsigned MJTreeCtrl::GetCount() const
{
    return static_cast<unsigned>(const_cast<MJTreeCtrl*>(this)->SendMessage(MJTVM::GetCount));
}

// --- The items ---

MJTreeCtrl::Node* MJTreeCtrl::Find(MJTreeItem handle) const
{
    // Handles come from a counter that Insert only raises, so the handle of a deleted item answers
    // null here instead of finding a newer item. This is what makes it sound to keep handles, not
    // pointers, across notifications.
    auto found = m_nodes.find(handle);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

// Answers the live list, not a copy: iterators into it end when a handler inserts or deletes a
// sibling, so fetch them again after each notification.
std::vector<MJTreeCtrl::Node*>& MJTreeCtrl::SiblingsOf(Node* node)
{
    return node->parent ? node->parent->children : m_roots;
}

int MJTreeCtrl::Depth(const Node* node) const
{
    int depth = 0;
    for (const Node* up = node->parent; up; up = up->parent)
        ++depth;
    return depth;
}

// The extra column left of the root items, needed only when there are lines or buttons to put in
// it. It is added to Depth wherever a horizontal place is worked out, so a root item sits at level
// 1 with it and at level 0 without.
int MJTreeCtrl::RootLevels() const
{
    std::uint32_t style = GetStyle();
    return (style & MJTVS::LinesAtRoot) && (style & (MJTVS::HasLines | MJTVS::HasButtons)) ? 1 : 0;
}

bool MJTreeCtrl::HasChildren(const Node* node)
{
    // A positive childrenFlag lets an item show a button before it has children, so that the
    // parent can add them when ItemExpanding arrives.
    return !node->children.empty() || node->childrenFlag > 0;
}

void MJTreeCtrl::ItemInfo(const Node* node, MJTVItem& item)
{
    // Starts from an empty item, so a null node gives handle 0, no state and no param; SetCaret
    // relies on this when there is no old or no new selection.
    item = MJTVItem();
    item.mask = MJTVIF::Handle | MJTVIF::State | MJTVIF::Param;
    if (!node)
        return;
    item.item = node->handle;
    item.state = node->state;
    item.stateMask = ~0u;
    item.param = node->param;
}

// Checks the parent and the sibling to follow before creating anything, so a refused insertion
// answers 0 and leaves the tree as it was.
MJTreeItem MJTreeCtrl::Insert(const MJTVInsertStruct& insert)
{
    Node* parent = nullptr;
    if (insert.parent != 0 && insert.parent != MJTVI::Root)
    {
        parent = Find(insert.parent);
        // A parent that is being deleted takes no new children: Delete has already collected the
        // subtree, and a late child would be left with a freed parent.
        if (!parent || parent->deleting)
            return 0;
    }
    std::vector<Node*>& siblings = parent ? parent->children : m_roots;
    const MJTVItem& item = insert.item;
    std::string text = (item.mask & MJTVIF::Text) && item.text ? *item.text : std::string();

    std::size_t at = siblings.size();
    if (insert.insertAfter == MJTVI::First)
        at = 0;
    else if (insert.insertAfter == MJTVI::Sort)
    {
        // After the siblings that sort before it or the same.
        std::u32string key = Folded(text);
        // With siblings "A", "B", "c" a new "b" compares as a, b, c against b and lands at index
        // 2, after the "B" it equals. The siblings must already be sorted for the place to be
        // right, since the walk stops at the first larger key.
        at = 0;
        while (at < siblings.size() && siblings[at]->SortKey() <= key)
            ++at;
    }
    else if (insert.insertAfter != MJTVI::Last && insert.insertAfter != 0)
    {
        Node* after = Find(insert.insertAfter);
        // The item to follow must be a child of the same parent; with any other the insertion is
        // refused rather than moved to the end.
        if (!after || after->parent != parent)
            return 0;
        at = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), after) -
                                      siblings.begin()) +
             1;
    }

    auto node = std::make_unique<Node>();
    node->handle = m_nextHandle++;
    node->parent = parent;
    node->text = std::move(text);
    if (item.mask & MJTVIF::Image)
        node->image = item.image;
    if (item.mask & MJTVIF::SelectedImage)
        node->selectedImage = item.selectedImage;
    if (item.mask & MJTVIF::Children)
        node->childrenFlag = item.children;
    if (item.mask & MJTVIF::Param)
        node->param = item.param;
    // The drop highlight is the tree's to give (TVM_SELECTITEM).
    if (item.mask & MJTVIF::State)
        node->state = item.state & item.stateMask & ~MJTVIS::DropHilited;
    // The plain pointer is taken before the map becomes the owner, as node is empty after the
    // move.
    Node* raw = node.get();
    m_nodes.emplace(raw->handle, std::move(node));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), raw);
    // The order matters: ClampScroll reads the rows, so the old list has to be declared invalid
    // before it.
    RowsChanged();
    ClampScroll();
    Redraw();
    return raw->handle;
}

// Removes an item and its subtree in stages: mark and collect, end an edit inside it, move the
// selection out, notify for each item, then unlink and free. The nodes stay in the map until the
// last stage, so handlers can still query them. Answers false when refused or when a handler ended
// the window.
bool MJTreeCtrl::Delete(Node* top)
{
    // One deletion at a time: a handler that deleted, say, an ancestor of the
    // items being told would free them under this one.
    if (!top || top->deleting || m_deleting)
        return false;
    // Left set when a handler ended the window (the object may be gone too).
    m_deleting = true;
    // Handles in the order parent before children, which is also the order of the notifications
    // and of the final erasing.
    std::vector<MJTreeItem> doomed;
    auto collect = [&doomed](auto& self, Node* node) -> void
    {
        // From here on Insert, ExpandNode, SetCaret and BeginEdit refuse this node, so handlers
        // cannot attach anything to it while it goes.
        node->deleting = true;
        doomed.push_back(node->handle);
        for (Node* child : node->children)
            self(self, child);
    };
    collect(collect, top);

    MJWndAlive alive(*this);
    if (m_edit && std::find(doomed.begin(), doomed.end(), m_editItem) != doomed.end())
    {
        // Cancelling still sends EndLabelEdit for the item, so it has to come while the node
        // exists.
        EndEdit(true);
        if (!alive)
            return false;
    }
    // The selection moves off the items going: to the next sibling, else the
    // parent, else the previous sibling.
    if (m_caret && m_caret->deleting && !m_deletingAll)
    {
        std::vector<Node*>& siblings = SiblingsOf(top);
        auto at = std::find(siblings.begin(), siblings.end(), top);
        Node* next = nullptr;
        if (at + 1 != siblings.end())
            next = *(at + 1);
        else if (top->parent)
            next = top->parent;
        else if (at != siblings.begin())
            next = *(at - 1);
        // The parent may refuse this selection change; the caret then stays on a node going away
        // and is cleared further down. For siblings a, b, c, deleting b selects c and deleting c
        // selects their parent, or b when they are roots.
        if (next && !next->deleting)
            SetCaret(next, MJTVC::Unknown);
        if (!alive)
            return false;
    }

    // A parent is told before its children; each item is still there while
    // its notification is handled.
    for (MJTreeItem handle : doomed)
    {
        Node* node = Find(handle);
        if (!node)
            continue;
        MJNMTreeView data;
        ItemInfo(node, data.itemOld);
        Notify(MJTVN::DeleteItem, data);
        if (!alive)
            return false;
    }

    // Handlers cannot add items under a deleting one, so the subtree is the one collected.
    std::vector<Node*>& siblings = SiblingsOf(top);
    // The list is looked up again because handlers may have inserted siblings and so moved its
    // elements.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), top), siblings.end());
    // Clears what still points into the subtree before the nodes are freed.
    if (m_caret && m_caret->deleting)
        m_caret = nullptr;
    if (m_drop && m_drop->deleting)
        m_drop = nullptr;
    // Erasing frees the nodes, and the cached rows still point at them until RowsChanged below;
    // nothing that calls Rows() may come between the two.
    for (MJTreeItem handle : doomed)
        m_nodes.erase(handle);
    m_deleting = false;
    RowsChanged();
    ClampScroll();
    Redraw();
    return true;
}

bool MJTreeCtrl::GetItem(MJTVItem& item) const
{
    Node* node = Find(item.item);
    if (!node)
        return false;
    if ((item.mask & MJTVIF::Text) && item.text)
        *item.text = node->text;
    if (item.mask & MJTVIF::Image)
        item.image = node->image;
    if (item.mask & MJTVIF::SelectedImage)
        item.selectedImage = node->selectedImage;
    // Answers 1 also for an item that only has its childrenFlag set and no children yet.
    if (item.mask & MJTVIF::Children)
        item.children = HasChildren(node) ? 1 : 0;
    if (item.mask & MJTVIF::Param)
        item.param = node->param;
    // A zero stateMask asks for all the state bits.
    if (item.mask & MJTVIF::State)
        item.state = node->state & (item.stateMask ? item.stateMask : ~0u);
    return true;
}

bool MJTreeCtrl::SetItem(const MJTVItem& item)
{
    Node* node = Find(item.item);
    // A text change without a string is refused before any field is written, so a failed call
    // changes nothing.
    if (!node || ((item.mask & MJTVIF::Text) && !item.text))
        return false;
    if (item.mask & MJTVIF::Text)
    {
        node->text = *item.text;
        // A width of -1 makes TextWidth measure again, and the sort key is derived from the old
        // text, so both go with it.
        node->width = -1;
        node->key.reset();
    }
    if (item.mask & MJTVIF::Image)
        node->image = item.image;
    if (item.mask & MJTVIF::SelectedImage)
        node->selectedImage = item.selectedImage;
    if (item.mask & MJTVIF::Children)
        node->childrenFlag = item.children;
    if (item.mask & MJTVIF::Param)
        node->param = item.param;
    if (item.mask & MJTVIF::State)
    {
        // Bits outside stateMask keep their value: state 0b0110 with mask 0b0011 and new bits
        // 0b0001 gives 0b0101.
        unsigned state = (node->state & ~item.stateMask) | (item.state & item.stateMask);
        // One item at most carries the drop highlight.
        if ((state & MJTVIS::DropHilited) && m_drop != node)
        {
            if (m_drop)
                m_drop->state &= ~MJTVIS::DropHilited;
            m_drop = node;
        }
        else if (!(state & MJTVIS::DropHilited) && m_drop == node)
            m_drop = nullptr;
        // Bold text is measured with another font, so the stored width no longer holds.
        if ((state ^ node->state) & MJTVIS::Bold)
            node->width = -1;
        node->state = state;
    }
    RowsChanged();
    ClampScroll();
    Redraw();
    return true;
}

void MJTreeCtrl::SortChildren(Node* parent, bool recurse)
{
    std::vector<Node*>& children = parent ? parent->children : m_roots;
    // Stable, so items whose folded texts are equal keep their order, as insertion with
    // MJTVI::Sort also does.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->SortKey() < b->SortKey(); });
    if (recurse)
        for (Node* child : children)
            SortChildren(child, true);
    RowsChanged();
    Redraw();
}

// Answers a handle, or 0 when there is no such item. The relations in the first switch ignore the
// given handle; the others need it to name an item, except that Child of 0 or of the root answers
// the first root item.
MJTreeItem MJTreeCtrl::Next(MJTreeItem handle, unsigned relation)
{
    auto handleOf = [](const Node* node) { return node ? node->handle : MJTreeItem{0}; };
    switch (relation)
    {
    case MJTVGN::Root:
        return m_roots.empty() ? 0 : m_roots.front()->handle;
    case MJTVGN::Caret:
        return handleOf(m_caret);
    case MJTVGN::DropHilite:
        return handleOf(m_drop);
    case MJTVGN::FirstVisible:
        // The item at the top of the window, while LastVisible below is the last row of the whole
        // expanded tree, scrolled into view or not.
        return m_top < static_cast<int>(Rows().size()) ? Rows()[m_top]->handle : 0;
    case MJTVGN::LastVisible:
        return Rows().empty() ? 0 : Rows().back()->handle;
    default:
        break;
    }
    if (relation == MJTVGN::Child && (handle == 0 || handle == MJTVI::Root))
        return m_roots.empty() ? 0 : m_roots.front()->handle;
    Node* node = Find(handle);
    if (!node)
        return 0;
    switch (relation)
    {
    case MJTVGN::Child:
        return node->children.empty() ? 0 : node->children.front()->handle;
    case MJTVGN::Parent:
        return handleOf(node->parent);
    case MJTVGN::Next:
    case MJTVGN::Previous:
    {
        std::vector<Node*>& siblings = SiblingsOf(node);
        auto at = std::find(siblings.begin(), siblings.end(), node);
        if (relation == MJTVGN::Next)
            return at + 1 == siblings.end() ? 0 : (*(at + 1))->handle;
        return at == siblings.begin() ? 0 : (*(at - 1))->handle;
    }
    case MJTVGN::NextVisible:
    case MJTVGN::PreviousVisible:
    {
        // Visible here means that all ancestors are expanded, wherever the window is scrolled. An
        // item inside a collapsed branch has no row and answers 0.
        int row = RowOf(node);
        if (row < 0)
            return 0;
        row += relation == MJTVGN::NextVisible ? 1 : -1;
        return row >= 0 && row < static_cast<int>(Rows().size()) ? Rows()[row]->handle : 0;
    }
    default:
        return 0;
    }
}

// --- Selection, expansion, visibility ---

std::intptr_t MJTreeCtrl::Notify(int code, MJNMTreeView& data)
{
    MJWnd* parent = GetParentWindow();
    if (!parent)
        return 0;
    data.header.from = GetHandle();
    data.header.id = GetDlgCtrlID();
    data.header.code = code;
    return parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                               reinterpret_cast<std::intptr_t>(&data));
}

std::intptr_t MJTreeCtrl::NotifyCode(int code)
{
    MJNMTreeView data;
    return Notify(code, data);
}

// Moves the selection in three steps: SelChanging, which the parent refuses with a nonzero answer,
// then the state change, then SelChanged. Answers whether the selection is now on node; a null
// node clears it.
bool MJTreeCtrl::SetCaret(Node* node, unsigned action)
{
    // Selecting the selected item again sends nothing, it just brings it back into view.
    if (node == m_caret)
    {
        if (node)
            EnsureVisible(node);
        return true;
    }
    // Both handles are kept because either node may be freed by the handlers called below.
    MJTreeItem oldHandle = m_caret ? m_caret->handle : 0;
    MJTreeItem newHandle = node ? node->handle : 0;
    MJNMTreeView data;
    data.action = action;
    ItemInfo(m_caret, data.itemOld);
    ItemInfo(node, data.itemNew);
    MJWndAlive alive(*this);
    if (Notify(MJTVN::SelChanging, data) != 0 || !alive)
        return false;
    // The handler may have deleted either item.
    node = newHandle ? Find(newHandle) : nullptr;
    if (newHandle && (!node || node->deleting))
        return false;
    if (Node* old = Find(oldHandle))
        old->state &= ~MJTVIS::Selected;
    m_caret = node;
    if (node)
    {
        node->state |= MJTVIS::Selected;
        // This can expand ancestors and so notify the parent in the middle of the change; hence
        // the alive test and the fresh look-ups that follow.
        EnsureVisible(node);
        if (!alive)
            return false;
    }
    Redraw();
    node = newHandle ? Find(newHandle) : nullptr;
    ItemInfo(Find(oldHandle), data.itemOld);
    // If the old item was deleted meanwhile, ItemInfo has left its handle 0; the parent is still
    // told which item it was.
    data.itemOld.item = oldHandle;
    ItemInfo(node, data.itemNew);
    Notify(MJTVN::SelChanged, data);
    return true;
}

// A null node clears the caret or the drop highlight but is refused for FirstVisible, which needs
// a row.
bool MJTreeCtrl::Select(Node* node, unsigned relation, unsigned action)
{
    switch (relation)
    {
    case MJTVGN::Caret:
        return SetCaret(node, action);
    case MJTVGN::DropHilite:
        if (node != m_drop)
        {
            if (m_drop)
                m_drop->state &= ~MJTVIS::DropHilited;
            // m_drop and the DropHilited bit are kept in step, here and in SetItem: at most one
            // node has the bit and m_drop points at it.
            m_drop = node;
            if (node)
                node->state |= MJTVIS::DropHilited;
            Redraw();
        }
        return true;
    case MJTVGN::FirstVisible:
    {
        if (!node)
            return false;
        MJTreeItem handle = node->handle;
        EnsureVisible(node);
        node = Find(handle);
        int row = node ? RowOf(node) : -1;
        if (row < 0)
            return false;
        // ScrollTo clamps, so an item near the end of the tree may not reach the top row.
        ScrollTo(row, m_scrollX);
        return true;
    }
    default:
        return false;
    }
}

// Expands or collapses after asking the parent. Answers true when the item is already expanded as
// asked or has been changed, false when there is nothing to expand or collapse, when the parent
// refuses or when a handler ended the window. Changes by the user are announced each time, those
// by the program only until the item has been expanded once.
bool MJTreeCtrl::ExpandNode(Node* node, unsigned code, bool byUser)
{
    if (!node || node->deleting)
        return false;
    // Toggle doubles as the mask of the action bits, which separates them from the CollapseReset
    // flag.
    unsigned action = code & MJTVE::Toggle;
    bool reset = (code & MJTVE::CollapseReset) != 0;
    bool expanded = (node->state & MJTVIS::Expanded) != 0;
    if (action == MJTVE::Toggle)
        action = expanded ? MJTVE::Collapse : MJTVE::Expand;
    if (action == MJTVE::Expand)
    {
        if (expanded)
            return true;
        if (!HasChildren(node))
            return false;
    }
    else if (action == MJTVE::Collapse)
    {
        // With the reset flag an item that is already collapsed still goes on, to lose its
        // children.
        if (!expanded && !reset)
            return false;
    }
    else
        return false;

    MJTreeItem handle = node->handle;
    MJWndAlive alive(*this);
    // Worked out before the state changes. An item with ExpandedOnce set that the program
    // collapses and opens again gives false both times; the same by the user gives true. A reset
    // of an already collapsed item changes no expansion and gives false.
    bool notify =
        expanded != (action == MJTVE::Expand) && (byUser || !(node->state & MJTVIS::ExpandedOnce));
    MJNMTreeView data;
    data.action = action;
    if (notify)
    {
        ItemInfo(node, data.itemNew);
        if (Notify(MJTVN::ItemExpanding, data) != 0 || !alive)
            return false;
        // A handler commonly fills in the children here, and it may also have deleted the item, so
        // the pointer is fetched again.
        node = Find(handle);
        if (!node || node->deleting)
            return false;
    }

    if (action == MJTVE::Expand)
        node->state |= MJTVIS::Expanded | MJTVIS::ExpandedOnce;
    else
    {
        node->state &= ~MJTVIS::Expanded;
        if (reset)
        {
            // Forgetting ExpandedOnce makes the next expansion by the program notify again, so the
            // parent can refill the branch.
            node->state &= ~MJTVIS::ExpandedOnce;
            // The handles are copied because each Delete takes a node out of the children list.
            std::vector<MJTreeItem> children;
            for (Node* child : node->children)
                children.push_back(child->handle);
            for (MJTreeItem child : children)
            {
                Delete(Find(child));
                if (!alive)
                    return false;
            }
            node = Find(handle);
            if (!node)
                return false;
        }
        // The selection does not stay hidden in a collapsed branch.
        bool caretInside = false;
        // Walks up from the caret's parent, so a caret on the collapsed item itself does not count
        // as inside.
        for (Node* up = m_caret ? m_caret->parent : nullptr; up; up = up->parent)
            caretInside = caretInside || up == node;
        if (caretInside)
        {
            SetCaret(node, MJTVC::Unknown);
            if (!alive)
                return false;
            node = Find(handle);
            if (!node)
                return false;
        }
    }
    // The row list still holds the rows from before the change; it must be invalid before RowOf
    // and ClampScroll use it.
    RowsChanged();
    if (action == MJTVE::Expand && byUser && !node->children.empty())
    {
        // Bring as much of the opened branch into view as fits, keeping the item itself in view.
        int row = RowOf(node);
        // Follows the last child through expanded items to find the branch's last row, which may
        // lie several levels down.
        const Node* last = node;
        while (!last->children.empty() && (last->state & MJTVIS::Expanded))
            last = last->children.back();
        int lastRow = RowOf(last);
        // With 6 rows to a page and the item on row 5, a branch ending on row 9 scrolls to min(5,
        // 4) = 4 and shows rows 4 to 9. One ending on row 14 scrolls to min(5, 9) = 5: the item
        // stays, at the top.
        if (row >= 0 && lastRow >= m_top + PageRows())
            ScrollTo(std::min(row, lastRow - PageRows() + 1), m_scrollX);
    }
    ClampScroll();
    Redraw();
    if (notify)
    {
        ItemInfo(node, data.itemNew);
        Notify(MJTVN::ItemExpanded, data);
    }
    return true;
}

// Opens the collapsed ancestors, then scrolls as little as needed. Answers true only when it
// scrolled, so false covers an item already in view as well as one that is gone or still hidden
// because the parent refused an expansion.
bool MJTreeCtrl::EnsureVisible(Node* node, bool* expandedAny)
{
    MJTreeItem handle = node->handle;
    // Handles from the root downwards; each expansion may notify the parent, and that may delete
    // any of them.
    std::vector<MJTreeItem> ancestors;
    for (Node* up = node->parent; up; up = up->parent)
        ancestors.insert(ancestors.begin(), up->handle);
    MJWndAlive alive(*this);
    for (MJTreeItem ancestor : ancestors)
    {
        Node* up = Find(ancestor);
        if (up && !(up->state & MJTVIS::Expanded))
        {
            ExpandNode(up, MJTVE::Expand, false);
            if (!alive)
                return false;
            if (expandedAny)
                *expandedAny = true;
        }
    }
    node = Find(handle);
    int row = node ? RowOf(node) : -1;
    if (row < 0)
        return false;
    int top = m_top;
    if (row < m_top)
        top = row;
    else if (row >= m_top + PageRows())
        top = row - PageRows() + 1;
    // With 6 rows to a page and row 3 on top, rows 3 to 8 show; for row 12 the new top is 12 - 6 +
    // 1 = 7, which puts it last on the page.
    if (top == m_top)
        return false;
    ScrollTo(top, m_scrollX);
    return true;
}

// --- Rows and geometry ---

const std::vector<MJTreeCtrl::Node*>& MJTreeCtrl::Rows()
{
    // Rebuilt on demand, each item before its children and with collapsed branches left out. The
    // answer is a reference to the cache: the next call after RowsChanged refills it, so code that
    // lets handlers run and then goes on with the rows needs a copy.
    if (!m_rowsValid)
    {
        m_rows.clear();
        auto add = [this](auto& self, const std::vector<Node*>& level) -> void
        {
            for (Node* node : level)
            {
                m_rows.push_back(node);
                if (node->state & MJTVIS::Expanded)
                    self(self, node->children);
            }
        };
        add(add, m_roots);
        m_rowsValid = true;
    }
    return m_rows;
}

int MJTreeCtrl::RowOf(const Node* node)
{
    const std::vector<Node*>& rows = Rows();
    auto found = std::find(rows.begin(), rows.end(), node);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// Call this after any change to the item lists or to an Expanded bit, before anything asks for
// rows again.
void MJTreeCtrl::RowsChanged()
{
    m_rowsValid = false;
}

int MJTreeCtrl::ItemHeight() const
{
    // Zero means not worked out yet; a new font or image list sets it back to zero. A font height
    // of 14 gives 17 and is rounded up to 18; with icons 20 pixels high the row needs 21 and
    // becomes 22.
    if (m_itemHeight == 0)
    {
        MJFont font = m_font ? *m_font : MJFont::DefaultGui();
        int height = font.GetMetrics().height + 3;
        if (m_images)
            height = std::max(height, m_images->GetImageSize().cy + 1);
        // Even, so that the dotted lines of neighbouring rows join.
        m_itemHeight = height + (height & 1);
    }
    return m_itemHeight;
}

int MJTreeCtrl::PageRows() const
{
    // Counts whole rows: 100 pixels at 16 each give 6. At least 1, so that paging and scrolling
    // into view still move in a very low window.
    return std::max(1, GetClientRect().Height() / ItemHeight());
}

int MJTreeCtrl::TextWidth(const Node* node) const
{
    if (node->width < 0)
        node->width = MeasureText(node);
    return node->width;
}

int MJTreeCtrl::MeasureText(const Node* node) const
{
    MJFont font = m_font ? *m_font : MJFont::DefaultGui();
    if (node->state & MJTVIS::Bold)
    {
        // The same weight as OnPaint uses for bold items; if the two differ, labels no longer fit
        // their highlight.
        MJFontDesc desc = font.GetDesc();
        desc.weight = 700;
        font = MJFont(desc);
    }
    return font.GetTextExtent(node->text).cx;
}

// Gives a row's rectangles in client coordinates with both scroll positions applied. Painting, hit
// testing and the label edit share it, which keeps what is drawn and what reacts to the mouse in
// the same place.
MJTreeCtrl::RowLayout MJTreeCtrl::LayoutRow(const Node* node, int row) const
{
    std::uint32_t style = GetStyle();
    int level = Depth(node) + RootLevels();
    int height = ItemHeight();
    RowLayout layout;
    int top = (row - m_top) * height;
    layout.row = MJDrawRect(0, top, GetClientRect().right, top + height);
    int x = level * Indent - m_scrollX;
    layout.hasColumn = level > 0 && (style & (MJTVS::HasLines | MJTVS::HasButtons));
    // The middle of the column just left of the icon. Were Indent 20, an unscrolled item at level
    // 2 would start at x = 40 with its button centred on 40 - 20 + 10 = 30.
    layout.buttonX = x - Indent + Indent / 2;
    if (m_images)
    {
        MJDrawSize size = m_images->GetImageSize();
        int iconTop = top + (height - size.cy) / 2;
        layout.icon = MJDrawRect(x, iconTop, x + size.cx, iconTop + size.cy);
        x += size.cx + 1;
    }
    // Two pixels of margin on either side of the text; OnPaint takes them off again with
    // Deflate(2, 0).
    layout.label = MJDrawRect(x, top, x + TextWidth(node) + 4, top + height);
    return layout;
}

// Outside the client area the flags alone are set, two of them at a corner, and the item stays 0.
// Inside, the row follows from y and the part of it from comparing x with the layout's edges from
// left to right.
void MJTreeCtrl::HitTest(MJTVHitTestInfo& info)
{
    info.flags = 0;
    info.item = 0;
    MJDrawRect client = GetClientRect();
    MJDrawPoint p = info.point;
    if (p.y < 0)
        info.flags |= MJTVHT::Above;
    if (p.y >= client.bottom)
        info.flags |= MJTVHT::Below;
    if (p.x < 0)
        info.flags |= MJTVHT::ToLeft;
    if (p.x >= client.right)
        info.flags |= MJTVHT::ToRight;
    if (info.flags)
        return;
    // With row 3 on top and rows 16 pixels high, y = 40 is row 3 + 2 = 5.
    int row = m_top + p.y / ItemHeight();
    if (row >= static_cast<int>(Rows().size()))
    {
        info.flags = MJTVHT::Nowhere;
        return;
    }
    Node* node = Rows()[row];
    RowLayout layout = LayoutRow(node, row);
    info.item = node->handle;
    int iconLeft = layout.icon.IsEmpty() ? layout.label.left : layout.icon.left;
    if (p.x < iconLeft)
    {
        // The button reacts over the whole indent column and the full row height, not just over
        // the small box that is drawn. Further left, or on an item without children, the press
        // counts as indent.
        bool onButton = (GetStyle() & MJTVS::HasButtons) && layout.hasColumn && HasChildren(node) &&
                        p.x >= iconLeft - Indent;
        info.flags = onButton ? MJTVHT::OnItemButton : MJTVHT::OnItemIndent;
    }
    else if (p.x < layout.label.left)
        info.flags = MJTVHT::OnItemIcon;
    else if (p.x < layout.label.right)
        info.flags = MJTVHT::OnItemLabel;
    else
        info.flags = MJTVHT::OnItemRight;
}

// The widest right edge among the rows, so collapsing a branch can shrink the scroll range. The
// sum must match LayoutRow: indent, icon and its gap, text and 4 pixels of margin.
int MJTreeCtrl::ContentWidth()
{
    int width = 0;
    for (const Node* node : Rows())
    {
        int right = (Depth(node) + RootLevels()) * Indent + TextWidth(node) + 4 +
                    (m_images ? m_images->GetImageSize().cx + 1 : 0);
        width = std::max(width, right);
    }
    return width;
}

// Call this when the rows, the client size or the font change: the same position is passed through
// the limits again.
void MJTreeCtrl::ClampScroll()
{
    ScrollTo(m_top, m_scrollX);
}

int MJTreeCtrl::MaxTop()
{
    int rows = static_cast<int>(Rows().size());
    // The division drops a partly shown row, so the last row can be brought fully into view: 10
    // rows with room for 6 whole ones let the top go to 4.
    return std::max(0, rows - GetClientRect().Height() / ItemHeight());
}

int MJTreeCtrl::MaxScrollX()
{
    return std::max(0, ContentWidth() - GetClientRect().Width());
}

void MJTreeCtrl::ScrollTo(int topRow, int scrollX)
{
    // Both limits are at least 0, so the clamps are valid for an empty tree too and give 0 there.
    topRow = std::clamp(topRow, 0, MaxTop());
    scrollX = std::clamp(scrollX, 0, MaxScrollX());
    if (topRow != m_top || scrollX != m_scrollX)
    {
        // The edit would no longer lie over its label.
        if (m_edit)
            EndEdit(false);
        m_top = topRow;
        m_scrollX = scrollX;
        Invalidate(false);
    }
    UpdateScrollBars();
}

void MJTreeCtrl::UpdateScrollBars()
{
    // The bars catch up when the tree paints, so that a run of insertions
    // does not redraw them each time.
    if (!m_barsDirty)
    {
        m_barsDirty = true;
        Invalidate(false);
    }
}

void MJTreeCtrl::FlushScrollBars()
{
    // Showing or hiding a bar resizes the client area, which may call for
    // the other bar: a few passes settle it.
    if (m_updatingBars || !m_barsDirty)
        return;
    m_barsDirty = false;
    // SetScrollInfo can resize the client area and so bring on further handlers; the flag keeps
    // this function from running inside itself.
    m_updatingBars = true;
    for (int pass = 0; pass < 3; ++pass)
    {
        MJDrawRect client = GetClientRect();
        MJScrollInfo vertical;
        vertical.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
        // The last row's index, with the rows that fit as the page: 10 rows with room for 6 give 9
        // and 6. An empty tree gives -1.
        vertical.nMax = static_cast<int>(Rows().size()) - 1;
        vertical.nPage = static_cast<std::uint32_t>(std::max(0, client.Height() / ItemHeight()));
        vertical.nPos = m_top;
        SetScrollInfo(MJSBBar::Vert, vertical);
        MJScrollInfo horizontal;
        horizontal.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
        horizontal.nMax = ContentWidth() - 1;
        horizontal.nPage = static_cast<std::uint32_t>(std::max(0, client.Width()));
        horizontal.nPos = m_scrollX;
        SetScrollInfo(MJSBBar::Horz, horizontal);
        // When the client area kept its size the bars agree with it and further passes would
        // change nothing.
        if (GetClientRect() == client)
            break;
        // The new client area may leave the rows scrolled too far.
        int maxTop =
            std::max(0, static_cast<int>(Rows().size()) - GetClientRect().Height() / ItemHeight());
        // Set directly and not by ScrollTo, which would mark the bars as out of date again while
        // they are being settled.
        m_top = std::clamp(m_top, 0, maxTop);
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, ContentWidth() - GetClientRect().Width()));
    }
    m_updatingBars = false;
}

void MJTreeCtrl::Redraw()
{
    Invalidate(false);
}

// --- Messages ---

std::intptr_t MJTreeCtrl::WindowProc(MJMessage& msg)
{
    // An item the caller names must exist (a deleted one does not); what the
    // tree answers otherwise stays.
    auto callerItem = [this, &msg](MJTreeItem handle)
    {
        // Answers null for an unknown item after reporting it, and the cases below turn null into
        // an answer of 0.
        Node* node = Find(handle);
        MJCheckCallerItem(*this, msg.message, handle, node != nullptr);
        return node;
    };
    switch (msg.message)
    {
    case MJTVM::InsertItem:
    {
        const auto* insert = reinterpret_cast<const MJTVInsertStruct*>(msg.data);
        return insert ? static_cast<std::intptr_t>(Insert(*insert)) : 0;
    }
    case MJTVM::DeleteItem:
    {
        MJTreeItem handle = static_cast<MJTreeItem>(msg.data);
        if (handle != MJTVI::Root && handle != 0)
            return Delete(callerItem(handle)) ? 1 : 0;
        // Everything goes quietly: the selection is not moved from item to item on the way.
        MJWndAlive alive(*this);
        m_deletingAll = true;
        // Copied first, since each Delete removes its node from m_roots.
        std::vector<MJTreeItem> roots;
        for (Node* root : m_roots)
            roots.push_back(root->handle);
        for (MJTreeItem root : roots)
        {
            Delete(Find(root));
            // Nothing of the object may be touched once it is gone, not even m_deletingAll.
            if (!alive)
                return 1;
        }
        m_deletingAll = false;
        return 1;
    }
    case MJTVM::Expand:
        // The false marks a change by the program, so the parent is told only while the item has
        // not yet been expanded once.
        return ExpandNode(callerItem(static_cast<MJTreeItem>(msg.data)),
                          static_cast<unsigned>(msg.param), false)
                   ? 1
                   : 0;
    case MJTVM::GetItemRect:
    {
        auto* rect = reinterpret_cast<MJTVItemRect*>(msg.data);
        Node* node = rect ? callerItem(rect->item) : nullptr;
        int row = node ? RowOf(node) : -1;
        if (row < 0)
            return 0;
        RowLayout layout = LayoutRow(node, row);
        // A nonzero param asks for the label alone, zero for the row across the client area.
        rect->rect = msg.param ? layout.label : layout.row;
        return 1;
    }
    case MJTVM::GetCount:
        return static_cast<std::intptr_t>(m_nodes.size());
    case MJTVM::GetImageList:
        return msg.param == MJTVSIL::Normal ? reinterpret_cast<std::intptr_t>(m_images) : 0;
    case MJTVM::SetImageList:
    {
        // The tree draws one list, its items' icons.
        if (msg.param != MJTVSIL::Normal)
            return 0;
        const MJImageList* previous = m_images;
        // The pointer is kept, not the list: the caller's image list must stay alive until another
        // one, or null, is set.
        m_images = reinterpret_cast<const MJImageList*>(msg.data);
        // Icons take part in the row height, so it is worked out again on next use, which is in
        // ClampScroll.
        m_itemHeight = 0;
        ClampScroll();
        Invalidate(false);
        return reinterpret_cast<std::intptr_t>(previous);
    }
    case MJTVM::GetNextItem:
        return static_cast<std::intptr_t>(
            Next(static_cast<MJTreeItem>(msg.data), static_cast<unsigned>(msg.param)));
    case MJTVM::SelectItem:
    {
        MJTreeItem handle = static_cast<MJTreeItem>(msg.data);
        Node* node = callerItem(handle);
        if (handle != 0 && !node)
            return 0;
        return Select(node, static_cast<unsigned>(msg.param), MJTVC::Unknown) ? 1 : 0;
    }
    case MJTVM::GetItem:
    {
        auto* item = reinterpret_cast<MJTVItem*>(msg.data);
        return item && callerItem(item->item) && GetItem(*item) ? 1 : 0;
    }
    case MJTVM::SetItem:
    {
        const auto* item = reinterpret_cast<const MJTVItem*>(msg.data);
        return item && callerItem(item->item) && SetItem(*item) ? 1 : 0;
    }
    case MJTVM::GetVisibleCount:
        return GetClientRect().Height() / ItemHeight();
    case MJTVM::HitTest:
    {
        auto* info = reinterpret_cast<MJTVHitTestInfo*>(msg.data);
        if (!info)
            return 0;
        HitTest(*info);
        return static_cast<std::intptr_t>(info->item);
    }
    case MJTVM::SortChildren:
    {
        MJTreeItem handle = static_cast<MJTreeItem>(msg.data);
        Node* node = handle == MJTVI::Root ? nullptr : callerItem(handle);
        // Both 0 and the root sort the root items; any other handle without an item is refused, or
        // it would sort the roots by mistake.
        if (!node && handle != 0 && handle != MJTVI::Root)
            return 0;
        SortChildren(node, msg.param != 0);
        return 1;
    }
    case MJTVM::EnsureVisible:
    {
        Node* node = callerItem(static_cast<MJTreeItem>(msg.data));
        if (!node)
            return 0;
        bool expanded = false;
        bool scrolled = EnsureVisible(node, &expanded);
        // Answers 1 only when the tree scrolled without an ancestor having to be opened.
        return scrolled && !expanded ? 1 : 0;
    }
    case MJTVM::EditLabel:
        return static_cast<std::intptr_t>(BeginEdit(callerItem(static_cast<MJTreeItem>(msg.data))));
    case MJTVM::GetEditControl:
        return m_edit ? static_cast<std::intptr_t>(m_edit->GetHandle()) : 0;
    case MJTVM::EndEditLabelNow:
        return EndEdit(msg.param != 0) ? 1 : 0;
    case MJTVM::GetItemHeight:
        return ItemHeight();
    case MJTVM::GetItemState:
    {
        Node* node = callerItem(static_cast<MJTreeItem>(msg.param));
        return node ? static_cast<std::intptr_t>(node->state & static_cast<unsigned>(msg.data)) : 0;
    }
    case MJMsg::VScroll:
    case MJMsg::HScroll:
    {
        // The request code is in the low 16 bits and the thumb position in the high 16, so pos by
        // itself reaches no further than 65535.
        unsigned code = msg.param & 0xFFFF;
        int pos = static_cast<int>((msg.param >> 16) & 0xFFFF);
        bool vertical = msg.message == MJMsg::VScroll;
        MJScrollSteps steps;
        steps.line = vertical ? 1 : HScrollLine;
        // A vertical page leaves one row in common: with 6 rows showing it moves by 5.
        steps.page = vertical ? std::max(1, PageRows() - 1) : GetClientRect().Width();
        steps.max = vertical ? MaxTop() : MaxScrollX();
        std::optional<int> to = MJScrollRequestTarget(
            code, vertical ? m_top : m_scrollX,
            MJScrollThumbPosition(*this, vertical ? MJSBBar::Vert : MJSBBar::Horz, pos), steps);
        if (!to)
            return 0;
        if (vertical)
            ScrollTo(*to, m_scrollX);
        else
            ScrollTo(m_top, *to);
        // A bar that is being pressed looks at its position after each request.
        FlushScrollBars();
        return 0;
    }
    case MJMsg::MouseWheel:
    {
        MJScrollSteps steps;
        steps.max = MaxTop();
        ScrollTo(MJScrollWheelTarget(m_wheel, static_cast<int>(msg.data), m_top, steps), m_scrollX);
        return 0;
    }
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

int MJTreeCtrl::OnCreate(MJCreateParams& params)
{
    return MJTypedWnd::OnCreate(params);
}

void MJTreeCtrl::OnDestroy()
{
    // First the things that refer to single items, the pending edit and the open one, then the
    // items themselves, and the base class last.
    MJMessageQueue::KillTimer(this, EditTimer);
    EndEdit(true);
    // Every item goes, each with its notification, while the parent is still there.
    SendMessage(MJTVM::DeleteItem, 0, static_cast<std::intptr_t>(MJTVI::Root));
    MJTypedWnd::OnDestroy();
}

void MJTreeCtrl::OnSize(MJSizeKind, MJDrawSize)
{
    // A larger window leaves less to scroll, so the old position may now be past the limit.
    ClampScroll();
    Invalidate(false);
}

void MJTreeCtrl::OnSetFocus(MJWindowHandle)
{
    m_focus = true;
    Invalidate(false);
}

void MJTreeCtrl::OnKillFocus(MJWindowHandle)
{
    m_focus = false;
    Invalidate(false);
}

void MJTreeCtrl::OnSetFont(const MJFont* font, bool redraw)
{
    // Keeps the pointer, so the font must live as long as it is set; null stands for the default
    // font.
    m_font = font;
    m_itemHeight = 0;
    // Widths and row height were measured with the old font and must go before ClampScroll, which
    // reads both.
    for (auto& entry : m_nodes)
        entry.second->width = -1;
    ClampScroll();
    if (redraw)
        Invalidate(false);
}

const MJFont* MJTreeCtrl::OnGetFont()
{
    return m_font;
}

unsigned MJTreeCtrl::OnGetDlgCode(unsigned, const MJMessage*)
{
    return MJDlgCode::WantArrows | MJDlgCode::WantChars;
}

// --- Keyboard ---

void MJTreeCtrl::MoveCaretTo(Node* node)
{
    // Null is ignored, so the callers can pass the parent of a root item and the selection stays
    // where it is.
    if (node)
        SetCaret(node, MJTVC::ByKeyboard);
}

void MJTreeCtrl::OnKeyDown(unsigned key, std::uint32_t)
{
    // A copy, as moving the selection or expanding runs handlers that can make Rows() refill its
    // list.
    const std::vector<Node*> rows = Rows();
    if (rows.empty())
        return;
    int count = static_cast<int>(rows.size());
    // Is -1 without a selection; Up, Down and Home then all go to the first row, since max(0, -2)
    // and -1 + 1 are both 0.
    int at = m_caret ? RowOf(m_caret) : -1;
    int page = std::max(1, PageRows() - 1);
    Node* caret = m_caret;
    switch (key)
    {
    case MJVK::Up:
        MoveCaretTo(rows[std::max(0, at - 1)]);
        break;
    case MJVK::Down:
        MoveCaretTo(rows[std::min(count - 1, at + 1)]);
        break;
    case MJVK::Home:
        MoveCaretTo(rows.front());
        break;
    case MJVK::End:
        MoveCaretTo(rows.back());
        break;
    case MJVK::Prior:
        MoveCaretTo(rows[std::max(0, at - page)]);
        break;
    case MJVK::Next:
        // Without a selection this counts from row 0; with 4 rows left and a page of 5 it stops at
        // the last row.
        MoveCaretTo(rows[std::min(count - 1, std::max(0, at) + page)]);
        break;
    case MJVK::Left:
        if (!caret)
            MoveCaretTo(rows.front());
        else if ((caret->state & MJTVIS::Expanded) && HasChildren(caret))
            ExpandNode(caret, MJTVE::Collapse, true);
        else
            MoveCaretTo(caret->parent);
        break;
    case MJVK::Right:
        if (!caret)
            MoveCaretTo(rows.front());
        else if (!(caret->state & MJTVIS::Expanded) && HasChildren(caret))
            ExpandNode(caret, MJTVE::Expand, true);
        else if (!caret->children.empty())
            MoveCaretTo(caret->children.front());
        break;
    case MJVK::Back:
        if (caret)
            MoveCaretTo(caret->parent);
        break;
    case MJVK::Add:
        if (caret)
            ExpandNode(caret, MJTVE::Expand, true);
        break;
    case MJVK::Subtract:
        if (caret)
            ExpandNode(caret, MJTVE::Collapse, true);
        break;
    case MJVK::Multiply:
        if (caret)
        {
            // The whole branch opens, each item with its notifications.
            std::vector<MJTreeItem> branch;
            // Collects the children of collapsed items as well. Items that handlers add while the
            // branch opens are not in the list and keep the state they were given.
            auto collect = [&branch](auto& self, Node* node) -> void
            {
                branch.push_back(node->handle);
                for (Node* child : node->children)
                    self(self, child);
            };
            collect(collect, caret);
            MJWndAlive alive(*this);
            for (MJTreeItem handle : branch)
            {
                Node* node = Find(handle);
                if (node && HasChildren(node))
                    ExpandNode(node, MJTVE::Expand, true);
                if (!alive)
                    return;
            }
        }
        break;
    case MJVK::Return:
        NotifyCode(MJNM::Return);
        break;
    default:
        break;
    }
}

void MJTreeCtrl::OnChar(std::uint32_t character, std::uint32_t)
{
    // Control characters, such as those of Enter, Backspace and Escape, are not search text; a
    // space is.
    if (character < 0x20 || character == 0x7F)
        return;
    SearchTyped(static_cast<char32_t>(character));
}

void MJTreeCtrl::SearchTyped(char32_t character)
{
    std::uint32_t now = MJOSClock::GetMilliseconds();
    // Unsigned subtraction gives the right distance also when the millisecond counter has wrapped
    // round to 0.
    if (now - m_searchTime > SearchTimeoutMs)
        m_search.clear();
    m_searchTime = now;
    m_search += Fold(character);
    const std::vector<Node*> rows = Rows();
    if (rows.empty())
        return;
    // One letter typed again and again steps through the items that start
    // with it; several letters look for an item that starts with them all,
    // from the selected one on.
    bool sameLetter = std::all_of(m_search.begin(), m_search.end(),
                                  [this](char32_t c) { return c == m_search.front(); });
    std::u32string prefix = sameLetter ? m_search.substr(0, 1) : m_search;
    int count = static_cast<int>(rows.size());
    int at = m_caret ? RowOf(m_caret) : -1;
    // Typing "a", "a" looks for "a" from the row after the selected one. Typing "a", "b" looks for
    // "ab" from the selected row itself, so an item found by "a" stays selected if it fits.
    int start = (sameLetter || at < 0) ? at + 1 : at;
    for (int step = 0; step < count; ++step)
    {
        // The remainder carries the search past the end: of 5 rows with row 4 selected, start is 5
        // and the first one tried is row 0.
        Node* node = rows[(start + step + count) % count];
        std::u32string text = Folded(node->text);
        if (text.compare(0, prefix.size(), prefix) == 0)
        {
            MoveCaretTo(node);
            return;
        }
    }
}

// --- Mouse ---

bool MJTreeCtrl::OnMouseDown(bool right, MJDrawPoint point)
{
    MJWndAlive alive(*this);
    // A click that brings the focus into the tree only selects: the caret
    // may have been chosen elsewhere (a selection the program mirrors), and
    // the label edit it would arm opens under the next click.
    const bool focused = MJWindowManager::GetFocus() == this;
    if (!focused)
        SetFocus();
    if (!alive)
        return false;
    // A new press cancels an edit that an earlier click had armed.
    MJMessageQueue::KillTimer(this, EditTimer);
    m_editPending = 0;
    MJTVHitTestInfo info;
    info.point = point;
    HitTest(info);
    // Recorded at the press, before anything is selected; at the release the item would be the
    // caret whether or not it was so before.
    m_pressOnCaretLabel = focused && !right && (info.flags & MJTVHT::OnItemLabel) && m_caret &&
                          m_caret->handle == info.item;
    if (!right && (info.flags & MJTVHT::OnItemButton))
    {
        // Buttons act on the press itself. No press is recorded and no capture taken, so the
        // release that follows is ignored.
        ExpandNode(Find(info.item), MJTVE::Toggle, true);
        return false;
    }
    m_press = right ? Press::Right : Press::Left;
    // A press beside the label or on empty ground leaves 0 here: it still counts as a click for
    // the parent but selects and drags nothing.
    m_pressItem = (info.flags & (MJTVHT::OnItemIcon | MJTVHT::OnItemLabel)) ? info.item : 0;
    m_pressPoint = point;
    SetCapture();
    return true;
}

void MJTreeCtrl::OnLButtonDown(unsigned, MJDrawPoint point)
{
    OnMouseDown(false, point);
}

void MJTreeCtrl::OnRButtonDown(unsigned, MJDrawPoint point)
{
    OnMouseDown(true, point);
}

void MJTreeCtrl::OnMouseMove(unsigned, MJDrawPoint point)
{
    // Without drags a press stays a click however far the mouse goes.
    if (m_press == Press::None || !m_pressItem || (GetStyle() & MJTVS::DisableDragDrop))
        return;
    if (!MJInput::IsPastDragDistance(m_pressPoint, point))
        return;
    // Past the drag distance the press becomes a drag: no click follows.
    bool right = m_press == Press::Right;
    // Looked up before EndPress, which clears m_pressItem.
    Node* node = Find(m_pressItem);
    MJDrawPoint start = m_pressPoint;
    // The capture is released before the parent hears of the drag, so that the handler can take it
    // for itself.
    EndPress();
    if (!node)
        return;
    MJNMTreeView data;
    data.action = 0;
    ItemInfo(node, data.itemNew);
    data.point = start;
    Notify(right ? MJTVN::BeginRDrag : MJTVN::BeginDrag, data);
}

void MJTreeCtrl::OnMouseUp(bool right, MJDrawPoint point)
{
    // Ignores a release that belongs to no press here: one of the other button, one after a drag
    // began, or the second release of a double click.
    if (m_press != (right ? Press::Right : Press::Left))
        return;
    MJTreeItem item = m_pressItem;
    EndPress();
    MJWndAlive alive(*this);
    if (right)
    {
        // Unrefused, the right click asks for a context menu, which goes on to the parent.
        if (NotifyCode(MJNM::RClick) == 0 && alive)
            SendMessage(MJMsg::ContextMenu, GetHandle(), MJMakePointData(ClientToScreen(point)));
        return;
    }
    // The parent hears the click before the selection moves; nonzero keeps it where it is.
    if (NotifyCode(MJNM::Click) != 0 || !alive)
        return;
    // The handler of the click may have deleted the item, so it is looked up only now.
    Node* node = Find(item);
    if (!node)
        return;
    // Compared again with the caret, which the click's handler may have moved since the press.
    bool editLater = m_pressOnCaretLabel && m_caret == node;
    SetCaret(node, MJTVC::ByMouse);
    if (alive && editLater && (GetStyle() & MJTVS::EditLabels))
    {
        // A second click on the selected label edits it, unless it turns out to be a double click.
        m_editPending = item;
        MJMessageQueue::SetTimer(this, EditTimer, MJInput::GetDoubleClickTime());
    }
}

void MJTreeCtrl::OnTimer(unsigned id)
{
    if (id != EditTimer)
        return;
    // Stops the timer at its first tick; it would otherwise fire again after each interval.
    MJMessageQueue::KillTimer(this, EditTimer);
    MJTreeItem item = m_editPending;
    m_editPending = 0;
    Node* node = Find(item);
    // The selection may have moved while the timer ran; then no edit opens.
    if (node && node == m_caret)
        BeginEdit(node);
}

// Opens the edit over a label and answers its handle, or 0 if it did not open. The parent is asked
// while the edit exists but is hidden, and only its consent shows it. No edit begins while another
// is being ended.
MJWindowHandle MJTreeCtrl::BeginEdit(Node* node)
{
    if (!node || node->deleting || m_endingEdit)
        return 0;
    MJWndAlive alive(*this);
    if (m_edit)
    {
        EndEdit(false);
        if (!alive)
            return 0;
    }
    MJTreeItem handle = node->handle;
    if (!EnsureVisible(node) && !alive)
        return 0;
    // Scrolling into view may have expanded ancestors and so run handlers. The item must still
    // exist and have a row to lie over.
    node = Find(handle);
    int row = node ? RowOf(node) : -1;
    if (row < 0)
        return 0;
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
    if (!alive)
        return 0;
    // The previous edit was kept by EndEdit because it might have been inside one of its own
    // handlers; it is freed here, when the next one begins.
    m_endedEdit.reset();

    // The edit exists (hidden) when the parent hears of it, so that it can set it up.
    RowLayout layout = LayoutRow(node, row);
    MJDrawRect rect(layout.label.left, layout.row.top,
                    std::max(layout.label.right + 8, GetClientRect().right), layout.row.bottom);
    auto edit = std::make_unique<LabelEdit>(*this);
    if (!edit->Create(MJWS::Border | MJES::AutoHScroll, rect, this, 1))
        return 0;
    edit->SetFont(m_font, false);
    edit->SetWindowText(node->text);
    m_edit = std::move(edit);
    // Set together with m_edit before the notification, so that an EndEdit from within the
    // handler, or a deletion of the item, finds both.
    m_editItem = handle;

    std::string text = node->text;
    MJNMTVDispInfo data;
    ItemInfo(node, data.item);
    data.item.mask |= MJTVIF::Text;
    data.item.text = &text;
    data.header.from = GetHandle();
    data.header.id = GetDlgCtrlID();
    data.header.code = MJTVN::BeginLabelEdit;
    std::intptr_t refused = 0;
    if (MJWnd* parent = GetParentWindow())
        refused = parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                                      reinterpret_cast<std::intptr_t>(&data));
    // An empty m_edit means the handler already ended the edit, and EndEdit has tidied up.
    if (!alive || !m_edit)
        return 0;
    node = Find(handle);
    if (refused || !node)
    {
        m_edit->DestroyWindow();
        m_edit.reset();
        m_editItem = 0;
        return 0;
    }
    m_edit->ShowWindow(MJShow::ShowNA);
    m_edit->SetSel(0, -1);
    m_edit->SetFocus();
    // Taking the focus runs handlers, and these may have ended the edit again.
    return m_edit ? m_edit->GetHandle() : 0;
}

// Ends the edit, taking over the text only if it was not cancelled and the parent answers nonzero.
// Answers whether there was an edit to end; a call made while one is already ending does nothing
// and answers false.
bool MJTreeCtrl::EndEdit(bool cancel)
{
    if (!m_edit || m_endingEdit)
        return false;
    // Taking the focus away or destroying the window below can bring the edit's OnKillFocus back
    // here; the flag turns such calls away.
    m_endingEdit = true;
    MJWndAlive alive(*this);
    // Read before the parent is told and before the window goes.
    std::string text = m_edit->GetWindowText();
    MJTreeItem handle = m_editItem;
    Node* node = Find(handle);
    std::intptr_t accepted = 0;
    if (node)
    {
        MJNMTVDispInfo data;
        ItemInfo(node, data.item);
        data.item.mask |= MJTVIF::Text;
        // A null text tells the parent that the edit was cancelled.
        data.item.text = cancel ? nullptr : &text;
        data.header.from = GetHandle();
        data.header.id = GetDlgCtrlID();
        data.header.code = MJTVN::EndLabelEdit;
        if (MJWnd* parent = GetParentWindow())
            accepted = parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                                           reinterpret_cast<std::intptr_t>(&data));
        if (!alive)
            return true;
    }
    node = Find(handle);
    if (node && !cancel && accepted)
    {
        node->text = text;
        node->width = -1;
        node->key.reset();
        ClampScroll();
    }
    // The edit may be ending inside one of its own handlers: its window goes
    // now, the object later.
    std::unique_ptr<LabelEdit> edit = std::move(m_edit);
    m_editItem = 0;
    // The focus returns to the tree only if the edit still had it. When the edit ends because the
    // user moved to another window, the focus must stay there.
    bool hadFocus = MJWindowManager::GetFocus() == edit.get();
    if (hadFocus)
        SetFocus();
    if (edit->IsWindow())
        edit->DestroyWindow();
    m_endedEdit = std::move(edit);
    m_endingEdit = false;
    Redraw();
    return true;
}

void MJTreeCtrl::OnLButtonUp(unsigned, MJDrawPoint point)
{
    OnMouseUp(false, point);
}

void MJTreeCtrl::OnRButtonUp(unsigned, MJDrawPoint point)
{
    OnMouseUp(true, point);
}

void MJTreeCtrl::OnLButtonDblClk(unsigned, MJDrawPoint point)
{
    // The first click of the pair may have armed a label edit; the double click takes its place.
    MJMessageQueue::KillTimer(this, EditTimer);
    m_editPending = 0;
    MJTVHitTestInfo info;
    info.point = point;
    HitTest(info);
    if (info.flags & MJTVHT::OnItemButton)
    {
        ExpandNode(Find(info.item), MJTVE::Toggle, true);
        return;
    }
    MJWndAlive alive(*this);
    // A nonzero answer means the parent handled the double click, and the item is not toggled.
    if (NotifyCode(MJNM::DblClk) != 0 || !alive)
        return;
    if (info.flags & (MJTVHT::OnItemIcon | MJTVHT::OnItemLabel))
        ExpandNode(Find(info.item), MJTVE::Toggle, true);
}

void MJTreeCtrl::EndPress()
{
    // Cleared before the capture is released, so that OnCaptureChanged finds nothing left to end.
    m_press = Press::None;
    m_pressItem = 0;
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
}

void MJTreeCtrl::OnCaptureChanged(MJWindowHandle newCapture)
{
    // Losing the capture to another window drops the press without a click; taking it for the tree
    // itself must not.
    if (newCapture != GetHandle())
    {
        m_press = Press::None;
        m_pressItem = 0;
    }
}

void MJTreeCtrl::OnCancelMode()
{
    EndPress();
}

// --- Painting ---

bool MJTreeCtrl::OnEraseBkgnd(MJDC&)
{
    // Reports the background as done, because OnPaint fills the whole client area; erasing it
    // separately would flicker.
    return true;
}

void MJTreeCtrl::OnPaint()
{
    // Comes before the paint DC and the client rectangle, since showing or hiding a bar changes
    // the area to be painted.
    FlushScrollBars();
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::Window));
    MJFont font = m_font ? *m_font : MJFont::DefaultGui();
    MJFontDesc boldDesc = font.GetDesc();
    boldDesc.weight = 700;
    MJFont bold(boldDesc);
    MJFont previousFont = dc.SelectFont(font);
    dc.SetBkMode(MJBkMode::Transparent);

    std::uint32_t style = GetStyle();
    int rootLevels = RootLevels();
    MJColour lineColour = MJGetSysColour(MJSysColour::GrayText);
    int height = ItemHeight();
    const std::vector<Node*> rows = Rows();
    for (int row = m_top; row < static_cast<int>(rows.size()); ++row)
    {
        const Node* node = rows[row];
        RowLayout layout = LayoutRow(node, row);
        // Ends at the first row wholly below the window; a row that shows in part is still
        // painted.
        if (layout.row.top >= client.bottom)
            break;
        int cy = layout.row.top + height / 2;
        if (style & MJTVS::HasLines)
        {
            // The item's own connector, then the lines its ancestors run past it.
            if (layout.hasColumn)
            {
                const std::vector<Node*>& siblings =
                    node->parent ? node->parent->children : m_roots;
                bool first = siblings.front() == node;
                bool last = siblings.back() == node;
                int cx = layout.buttonX;
                DottedHorizontal(dc, cx, cx + Indent / 2 + 1, cy, lineColour);
                // The line up joins the parent or the sibling above. The very first root item has
                // neither and gets no upper half.
                if (!first || node->parent)
                    DottedVertical(dc, cx, layout.row.top, cy, lineColour);
                if (!last)
                    DottedVertical(dc, cx, cy, layout.row.bottom, lineColour);
            }
            // Each ancestor with a sibling below it runs its line past this row.
            int cx = layout.buttonX;
            for (const Node* up = node->parent; up; up = up->parent)
            {
                // One indent further left for each level up, which is that ancestor's own button
                // column.
                cx -= Indent;
                const std::vector<Node*>& siblings = up->parent ? up->parent->children : m_roots;
                // At level 0 an ancestor has no column, so no line is drawn for it; a last
                // sibling's line ends at its own connector.
                if (Depth(up) + rootLevels > 0 && siblings.back() != up)
                    DottedVertical(dc, cx, layout.row.top, layout.row.bottom, lineColour);
            }
        }
        if ((style & MJTVS::HasButtons) && layout.hasColumn && HasChildren(node))
        {
            // Were ButtonSize 9, half would be 4 and the box would run from buttonX - 4 up to but
            // not including buttonX + 5, with the centre pixel on the dotted lines.
            int half = ButtonSize / 2;
            MJDrawRect box(layout.buttonX - half, cy - half, layout.buttonX + half + 1,
                           cy + half + 1);
            // Drawn after the lines, so that the fill covers them inside the box.
            dc.FillSolidRect(box, MJGetSysColour(MJSysColour::Window));
            dc.FrameRect(box, MJBrush::Solid(MJGetSysColour(MJSysColour::BtnShadow)));
            MJColour mark = MJGetSysColour(MJSysColour::WindowText);
            for (int x = box.left + 2; x < box.right - 2; ++x)
                dc.SetPixel(x, cy, mark);
            // The vertical stroke turns the minus of an expanded item into the plus of a collapsed
            // one.
            if (!(node->state & MJTVIS::Expanded))
                for (int y = box.top + 2; y < box.bottom - 2; ++y)
                    dc.SetPixel(layout.buttonX, y, mark);
        }
        // While a drop target is marked the selection loses its highlight, so one item stands out.
        // Without the focus the selection shows only with ShowSelAlways, and then in the button
        // colour with normal text.
        bool highlighted =
            (node->state & MJTVIS::DropHilited) || ((node->state & MJTVIS::Selected) && !m_drop &&
                                                    (m_focus || (style & MJTVS::ShowSelAlways)));
        bool selectedLook = (node->state & (MJTVIS::Selected | MJTVIS::DropHilited)) != 0;
        // The icon follows the selection itself and not the highlight, so the selected image stays
        // when the focus leaves.
        if (m_images && !layout.icon.IsEmpty())
            m_images->Draw(dc, selectedLook ? node->selectedImage : node->image,
                           layout.icon.TopLeft(), MJImageDraw::Normal);
        MJColour text = MJGetSysColour(MJSysColour::WindowText);
        if (highlighted)
        {
            bool strong = (node->state & MJTVIS::DropHilited) || m_focus;
            dc.FillSolidRect(layout.label, MJGetSysColour(strong ? MJSysColour::Highlight
                                                                 : MJSysColour::BtnFace));
            if (strong)
                text = MJGetSysColour(MJSysColour::HighlightText);
        }
        dc.SelectFont((node->state & MJTVIS::Bold) ? bold : font);
        dc.SetTextColour(text);
        MJDrawRect textRect = layout.label.Deflate(2, 0);
        dc.DrawText(node->text, textRect,
                    MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::NoPrefix |
                        MJTextFormat::NoClip);
        if (node == m_caret && m_focus)
            MJClassicDraw::DrawFocusRect(dc, layout.label);
    }
    dc.SelectFont(previousFont);
}
