#pragma once
// The list view's messages, notification codes, styles and structures, with
// the numbers of our window system. Texts cross as std::string*, so no
// caller's buffer can be overrun. Every message that takes an index checks
// it: outside the list it answers -1 (or 0 where the answer is a flag or a
// size) and changes nothing.

#include <cstdint>
#include <string>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

// Messages to a list view.
namespace MJLVM
{
// param: MJLVSIL. Answers the MJImageList* in that place (0: none).
constexpr unsigned GetImageList = 0x1002;
// param: MJLVSIL (Normal or Small); data: MJImageList* the caller keeps (0: none). Answers
// the list it had there.
constexpr unsigned SetImageList = 0x1003;
constexpr unsigned GetItemCount = 0x1004;
// data: MJLVItem* (item, subItem, mask) filled where its mask asks. Answers nonzero when done.
constexpr unsigned GetItem = 0x1005;
// data: const MJLVItem*: text of any shown sub-item; image, param and state of sub-item 0.
constexpr unsigned SetItem = 0x1006;
// data: const MJLVItem* with subItem 0; item is where it goes (past the end appends; a
// sorted list puts it in its place). Answers the index it got, -1 when refused.
constexpr unsigned InsertItem = 0x1007;
// param: the index. Answers nonzero when the item was there.
constexpr unsigned DeleteItem = 0x1008;
constexpr unsigned DeleteAllItems = 0x1009;
// param: the index after which to look (-1: from the first); data: MJLVNI flags. Answers the
// first such item, -1 when none.
constexpr unsigned GetNextItem = 0x100C;
// param: the index after which to look (-1: from the first); data: const MJLVFindInfo*.
constexpr unsigned FindItem = 0x100D;
// param: the index; data: MJDrawRect* whose left holds the MJLVIR part on the way in.
constexpr unsigned GetItemRect = 0x100E;
// data: MJLVHitTestInfo*. Answers the item under its point, -1 for none.
constexpr unsigned HitTest = 0x1012;
// param: the index; data: nonzero when a partly visible item will do.
constexpr unsigned EnsureVisible = 0x1013;
// param: MJLVA. The icons are always laid out in index order; this redraws them.
constexpr unsigned Arrange = 0x1016;
// param: the column; data: MJLVColumn*, filled where its mask asks.
constexpr unsigned GetColumn = 0x1019;
constexpr unsigned SetColumn = 0x101A;
// param: where (past the end appends); data: const MJLVColumn*. Answers the index or -1.
constexpr unsigned InsertColumn = 0x101B;
constexpr unsigned DeleteColumn = 0x101C;
// param: the column. Answers its width (0 for no such column).
constexpr unsigned GetColumnWidth = 0x101D;
// param: the column; data: the width (0 or more).
constexpr unsigned SetColumnWidth = 0x101E;
// Answers the header control's handle (0 while there is none).
constexpr unsigned GetHeader = 0x101F;
// Report view: the first visible row; 0 in icon view.
constexpr unsigned GetTopIndex = 0x1027;
// Report view: how many whole rows fit; icon view: the number of items.
constexpr unsigned GetCountPerPage = 0x1028;
// data: MJDrawPoint* of the view's origin (how far it is scrolled, in pixels).
constexpr unsigned GetOrigin = 0x1029;
// param: the index (-1: every item); data: const MJLVItem* with state and stateMask.
constexpr unsigned SetItemState = 0x102B;
// param: the index; data: the MJLVIS bits wanted. Answers those of the item's state.
constexpr unsigned GetItemState = 0x102C;
// param: the index; data: MJLVItem* with subItem and text. Answers the text's length in bytes.
constexpr unsigned GetItemText = 0x102D;
// param: the index; data: const MJLVItem* with subItem and text.
constexpr unsigned SetItemText = 0x102E;
constexpr unsigned GetSelectedCount = 0x1032;
// param: the MJLVSEx bits to change (0: all); data: their new values. Answers the old style.
constexpr unsigned SetExtendedListViewStyle = 0x1036;
constexpr unsigned GetExtendedListViewStyle = 0x1037;
} // namespace MJLVM

// Notification codes a list view sends its parent (Notify).
namespace MJLVN
{
// MJNMListView: an item's state is about to change; a nonzero answer refuses it.
constexpr int ItemChanging = -100;
constexpr int ItemChanged = -101;
// MJNMListView: the item is about to go (its param may be freed).
constexpr int DeleteItem = -103;
// MJNMListView with item -1: every item is about to go. A nonzero answer
// spares the parent one DeleteItem per item.
constexpr int DeleteAllItems = -104;
// MJNMListView: item -1, subItem the column clicked.
constexpr int ColumnClick = -108;
// MJNMListView: the item pressed and the point of the press (client coordinates).
constexpr int BeginDrag = -109;
constexpr int BeginRDrag = -111;
} // namespace MJLVN

// List view styles.
namespace MJLVS
{
constexpr std::uint32_t Icon = 0x0000;
constexpr std::uint32_t Report = 0x0001;
constexpr std::uint32_t SmallIcon = 0x0002;
constexpr std::uint32_t List = 0x0003;
constexpr std::uint32_t TypeMask = 0x0003;
constexpr std::uint32_t SingleSel = 0x0004;
constexpr std::uint32_t ShowSelAlways = 0x0008;
constexpr std::uint32_t SortAscending = 0x0010;
constexpr std::uint32_t SortDescending = 0x0020;
constexpr std::uint32_t NoColumnHeader = 0x4000;
// The header's items are not buttons (no column clicks).
constexpr std::uint32_t NoSortHeader = 0x8000;
} // namespace MJLVS

// Extended list view styles (SetExtendedListViewStyle).
namespace MJLVSEx
{
constexpr std::uint32_t GridLines = 0x0001;
constexpr std::uint32_t FullRowSelect = 0x0020;
} // namespace MJLVSEx

// Which fields of MJLVItem are meant.
namespace MJLVIF
{
constexpr unsigned Text = 0x0001;
constexpr unsigned Image = 0x0002;
constexpr unsigned Param = 0x0004;
constexpr unsigned State = 0x0008;
} // namespace MJLVIF

// Item states.
namespace MJLVIS
{
constexpr unsigned Focused = 0x0001;
constexpr unsigned Selected = 0x0002;
constexpr unsigned Cut = 0x0004;
constexpr unsigned DropHilited = 0x0008;
constexpr unsigned All = Focused | Selected | Cut | DropHilited;
} // namespace MJLVIS

// GetNextItem: the states an item must have (all of them).
namespace MJLVNI
{
constexpr unsigned All = 0x0000;
constexpr unsigned Focused = 0x0001;
constexpr unsigned Selected = 0x0002;
constexpr unsigned Cut = 0x0004;
constexpr unsigned DropHilited = 0x0008;
} // namespace MJLVNI

// Where a point lies (MJLVHitTestInfo::flags).
namespace MJLVHT
{
constexpr unsigned NoWhere = 0x0001;
constexpr unsigned OnItemIcon = 0x0002;
constexpr unsigned OnItemLabel = 0x0004;
constexpr unsigned OnItemStateIcon = 0x0008;
constexpr unsigned OnItem = OnItemIcon | OnItemLabel | OnItemStateIcon;
// Outside the client area (the item is then -1; Above shares its bit with OnItemStateIcon).
constexpr unsigned Above = 0x0008;
constexpr unsigned Below = 0x0010;
constexpr unsigned ToRight = 0x0020;
constexpr unsigned ToLeft = 0x0040;
} // namespace MJLVHT

// Which fields of MJLVColumn are meant.
namespace MJLVCF
{
constexpr unsigned Fmt = 0x0001;
constexpr unsigned Width = 0x0002;
constexpr unsigned Text = 0x0004;
constexpr unsigned SubItem = 0x0008;
} // namespace MJLVCF

// How a column's texts are placed (the first column is always left aligned).
namespace MJLVCFMT
{
constexpr int Left = 0x0000;
constexpr int Right = 0x0001;
constexpr int Center = 0x0002;
constexpr int JustifyMask = 0x0003;
} // namespace MJLVCFMT

// The image lists of a list view.
namespace MJLVSIL
{
constexpr unsigned Normal = 0; // the icons of the icon view
constexpr unsigned Small = 1;  // the icons of the report view; their height sets the rows'
} // namespace MJLVSIL

// Which part of an item GetItemRect answers.
namespace MJLVIR
{
constexpr int Bounds = 0;
constexpr int Icon = 1;
constexpr int Label = 2;
constexpr int SelectBounds = 3;
} // namespace MJLVIR

// How FindItem compares.
namespace MJLVFI
{
constexpr unsigned Param = 0x0001;
// The whole text, without regard to case.
constexpr unsigned String = 0x0002;
// With String: the text begins with it.
constexpr unsigned Partial = 0x0008;
// Goes on from the first item after the last.
constexpr unsigned Wrap = 0x0020;
} // namespace MJLVFI

// Arrange.
namespace MJLVA
{
constexpr unsigned Default = 0x0000;
} // namespace MJLVA

struct MJLVItem
{
    unsigned mask = 0; // MJLVIF
    int item = 0;
    int subItem = 0;
    unsigned state = 0;     // MJLVIS
    unsigned stateMask = 0; // which state bits are meant
    // Set: the text to take; get: receives the text (null: not wanted).
    std::string* text = nullptr;
    int image = -1;
    std::intptr_t param = 0;
};

struct MJLVColumn
{
    unsigned mask = 0; // MJLVCF
    int fmt = MJLVCFMT::Left;
    int cx = 0;
    // Set: the title to take; get: receives it (null: not wanted).
    std::string* text = nullptr;
    int subItem = 0; // the sub-item the column shows
};

struct MJLVFindInfo
{
    unsigned flags = 0; // MJLVFI
    const std::string* text = nullptr;
    std::intptr_t param = 0;
};

struct MJLVHitTestInfo
{
    MJDrawPoint pt; // client coordinates
    unsigned flags = 0;
    int item = -1;
    int subItem = 0;
};

// The data of the list view's own notifications and of its clicks (NM_CLICK,
// NM_DBLCLK, NM_RCLICK: the item under the point, -1 for none).
struct MJNMListView
{
    MJNotifyHeader hdr;
    int item = -1;
    int subItem = 0;
    unsigned newState = 0;
    unsigned oldState = 0;
    unsigned changed = 0; // MJLVIF of what changed
    MJDrawPoint ptAction; // client coordinates
    std::intptr_t lParam = 0;
    unsigned keyFlags = 0; // MJMouseKeys of the click
};
