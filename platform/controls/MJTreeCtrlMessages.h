#pragma once
// The tree view control's messages, styles, item fields, notifications and
// the structures they carry, with the numbers of our window system.
//
// Items are named by handles (MJTreeItem): opaque numbers that stay the same
// while the item lives and are never given to another item, so that a
// handle kept after its item was deleted only makes messages fail. Four
// special values name places rather than items: MJTVI::Root (the invisible
// parent of the top-level items) and, as the insert-after of an insertion,
// MJTVI::First, MJTVI::Last and MJTVI::Sort.

#include <cstdint>
#include <string>

#include "platform/controls/MJCommonNotify.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

using MJTreeItem = std::uintptr_t;

namespace MJTVI
{
constexpr MJTreeItem Root = static_cast<MJTreeItem>(-0x10000);
constexpr MJTreeItem First = static_cast<MJTreeItem>(-0x0FFFF);
constexpr MJTreeItem Last = static_cast<MJTreeItem>(-0x0FFFE);
// Among its siblings by text, without regard to case.
constexpr MJTreeItem Sort = static_cast<MJTreeItem>(-0x0FFFD);
} // namespace MJTVI

// Styles.
namespace MJTVS
{
constexpr std::uint32_t HasButtons = 0x0001;
constexpr std::uint32_t HasLines = 0x0002;
// Lines and buttons for the top-level items too.
constexpr std::uint32_t LinesAtRoot = 0x0004;
constexpr std::uint32_t EditLabels = 0x0008;
// No TVN_BEGINDRAG or TVN_BEGINRDRAG.
constexpr std::uint32_t DisableDragDrop = 0x0010;
// The selection shows (grey) while the tree has no focus.
constexpr std::uint32_t ShowSelAlways = 0x0020;
} // namespace MJTVS

// Which fields of an MJTVItem are given or asked for.
namespace MJTVIF
{
constexpr unsigned Text = 0x0001;
constexpr unsigned Image = 0x0002;
constexpr unsigned Param = 0x0004;
constexpr unsigned State = 0x0008;
constexpr unsigned Handle = 0x0010;
constexpr unsigned SelectedImage = 0x0020;
constexpr unsigned Children = 0x0040;
} // namespace MJTVIF

// Item states.
namespace MJTVIS
{
constexpr unsigned Selected = 0x0002;
constexpr unsigned Cut = 0x0004;
constexpr unsigned DropHilited = 0x0008;
constexpr unsigned Bold = 0x0010;
constexpr unsigned Expanded = 0x0020;
// The item has been expanded once by TVM_EXPAND or by the user.
constexpr unsigned ExpandedOnce = 0x0040;
} // namespace MJTVIS

// TVM_EXPAND's codes and the action of TVN_ITEMEXPANDING and TVN_ITEMEXPANDED.
namespace MJTVE
{
constexpr unsigned Collapse = 0x0001;
constexpr unsigned Expand = 0x0002;
constexpr unsigned Toggle = 0x0003;
// With Collapse: the children are deleted and the item counts as never expanded.
constexpr unsigned CollapseReset = 0x8000;
} // namespace MJTVE

// TVM_GETNEXTITEM's and TVM_SELECTITEM's relations.
namespace MJTVGN
{
constexpr unsigned Root = 0x0000;
constexpr unsigned Next = 0x0001;
constexpr unsigned Previous = 0x0002;
constexpr unsigned Parent = 0x0003;
constexpr unsigned Child = 0x0004;
// The first item in view (TVM_SELECTITEM: scrolls it to the top).
constexpr unsigned FirstVisible = 0x0005;
// Next and previous in the order items are shown, whether in view or not.
constexpr unsigned NextVisible = 0x0006;
constexpr unsigned PreviousVisible = 0x0007;
constexpr unsigned DropHilite = 0x0008;
constexpr unsigned Caret = 0x0009;
constexpr unsigned LastVisible = 0x000A;
} // namespace MJTVGN

// Where a point lies (MJTVHitTestInfo::flags).
namespace MJTVHT
{
constexpr unsigned Nowhere = 0x0001;
constexpr unsigned OnItemIcon = 0x0002;
constexpr unsigned OnItemLabel = 0x0004;
constexpr unsigned OnItem = OnItemIcon | OnItemLabel | 0x0040;
// Left of the item: its lines and its ancestors' lines.
constexpr unsigned OnItemIndent = 0x0008;
constexpr unsigned OnItemButton = 0x0010;
constexpr unsigned OnItemRight = 0x0020;
constexpr unsigned Above = 0x0100;
constexpr unsigned Below = 0x0200;
constexpr unsigned ToRight = 0x0400;
constexpr unsigned ToLeft = 0x0800;
} // namespace MJTVHT

// What made the selection change (MJNMTreeView::action of the selection notifications).
namespace MJTVC
{
constexpr unsigned Unknown = 0x0000;
constexpr unsigned ByMouse = 0x0001;
constexpr unsigned ByKeyboard = 0x0002;
} // namespace MJTVC

// Which image list TVM_SETIMAGELIST and TVM_GETIMAGELIST mean: the items' icons.
namespace MJTVSIL
{
constexpr unsigned Normal = 0;
} // namespace MJTVSIL

// One item's fields. mask says which are given (set, insert) or asked for (get).
struct MJTVItem
{
    unsigned mask = 0; // MJTVIF
    MJTreeItem item = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    // Setting and inserting read the text; getting writes it (null: not asked).
    std::string* text = nullptr;
    int image = 0;
    int selectedImage = 0;
    // 1: the item shows a button though it has no children yet; 0: only when it has some.
    int children = 0;
    std::intptr_t param = 0;
};

struct MJTVInsertStruct
{
    MJTreeItem parent = MJTVI::Root; // 0 is taken as the root too
    MJTreeItem insertAfter = MJTVI::Last;
    MJTVItem item;
};

struct MJTVHitTestInfo
{
    MJDrawPoint point;   // client coordinates
    unsigned flags = 0;  // MJTVHT, filled in
    MJTreeItem item = 0; // filled in (0: none)
};

// TVM_GETITEMRECT's question and answer.
struct MJTVItemRect
{
    MJTreeItem item = 0;
    MJDrawRect rect; // client coordinates, filled in
};

// Messages to a tree view.
namespace MJTVM
{
// data: const MJTVInsertStruct*. Answers the new item's handle (0: failed).
constexpr unsigned InsertItem = 0x1100;
// data: the item (MJTVI::Root: every item). Answers nonzero when deleted.
constexpr unsigned DeleteItem = 0x1101;
// param: MJTVE code; data: the item. Answers nonzero when the item is (now) so.
constexpr unsigned Expand = 0x1102;
// param: nonzero for the label alone, 0 for the whole row; data: MJTVItemRect*.
// Answers nonzero when the item is shown (its ancestors expanded), in view or not.
constexpr unsigned GetItemRect = 0x1104;
constexpr unsigned GetCount = 0x1105;
// param: MJTVSIL::Normal. Answers the MJImageList* (0: none).
constexpr unsigned GetImageList = 0x1108;
// param: MJTVSIL::Normal; data: MJImageList*, kept by the caller (0: none). Answers the
// previous one; 0 and nothing changed for another list.
constexpr unsigned SetImageList = 0x1109;
// param: MJTVGN relation; data: the item it starts from. Answers the item (0: none).
constexpr unsigned GetNextItem = 0x110A;
// param: MJTVGN::Caret, DropHilite or FirstVisible; data: the item (0: none).
// Answers nonzero when done.
constexpr unsigned SelectItem = 0x110B;
// data: MJTVItem* with the item and the mask of what to fill. Answers nonzero when done.
constexpr unsigned GetItem = 0x110C;
// data: const MJTVItem*. Answers nonzero when done.
constexpr unsigned SetItem = 0x110D;
// data: the item. Starts editing its label in an edit control over it (the
// tree takes the focus). Answers the edit's window handle (0: refused).
constexpr unsigned EditLabel = 0x110E;
// Answers the window handle of the label's edit while a label is edited (0: none).
constexpr unsigned GetEditControl = 0x110F;
// Answers the number of whole rows the client area holds.
constexpr unsigned GetVisibleCount = 0x1110;
// data: MJTVHitTestInfo*. Answers the item under the point (0: none).
constexpr unsigned HitTest = 0x1111;
// param: nonzero sorts every level below too; data: the parent (MJTVI::Root: the top level).
constexpr unsigned SortChildren = 0x1113;
// data: the item. Expands its ancestors and scrolls it into view.
constexpr unsigned EnsureVisible = 0x1114;
// param: nonzero cancels. Ends the label edit now. Answers nonzero when one was going on.
constexpr unsigned EndEditLabelNow = 0x1116;
// Answers the height of a row.
constexpr unsigned GetItemHeight = 0x111C;
// param: the item; data: the MJTVIS bits asked for. Answers those of its state.
constexpr unsigned GetItemState = 0x1127;
} // namespace MJTVM

// Notifications (MJNotifyHeader::code), sent to the parent in Notify.
namespace MJTVN
{
// MJNMTreeView with action MJTVC, itemOld and itemNew. Answer nonzero to refuse.
constexpr int SelChanging = -401;
constexpr int SelChanged = -402;
// MJNMTreeView with action MJTVE::Expand or Collapse and itemNew. Answer nonzero to refuse.
constexpr int ItemExpanding = -405;
constexpr int ItemExpanded = -406;
// MJNMTreeView with itemNew (the item pressed) and point (where the drag began).
constexpr int BeginDrag = -407;
constexpr int BeginRDrag = -408;
// MJNMTreeView with itemOld: the item is going (its data may be freed).
constexpr int DeleteItem = -409;
// MJNMTVDispInfo with the item and its text; the edit exists (TVM_GETEDITCONTROL).
// Answer nonzero to refuse the edit.
constexpr int BeginLabelEdit = -410;
// MJNMTVDispInfo with the item and the new text (null: the edit was cancelled).
// Answer nonzero for the item to take the new text.
constexpr int EndLabelEdit = -411;
} // namespace MJTVN

// The data of the tree's notifications. The items carry their handle, state
// and data (mask Handle | State | Param), never a text.
struct MJNMTreeView
{
    MJNotifyHeader header;
    unsigned action = 0;
    MJTVItem itemOld;
    MJTVItem itemNew;
    MJDrawPoint point; // client coordinates
};

// The data of the label-edit notifications: the item's handle, state and
// data, and a text (mask Handle | State | Param | Text).
struct MJNMTVDispInfo
{
    MJNotifyHeader header;
    MJTVItem item;
};
