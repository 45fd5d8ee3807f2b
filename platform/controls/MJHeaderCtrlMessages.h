#pragma once
// The header control's messages, notification codes, styles and item
// fields, with the numbers of our window system. Texts cross as
// std::string*, so no caller's buffer can be overrun.

#include <cstdint>
#include <string>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

// Messages to a header.
namespace MJHDM
{
// Answers the number of items.
constexpr unsigned GetItemCount = 0x1200;
// param: where (past the end appends); data: const MJHDItem*. Answers the
// new item's index, -1 for a negative index or no item.
constexpr unsigned InsertItem = 0x1201;
// param: the index. Answers nonzero when the item was there.
constexpr unsigned DeleteItem = 0x1202;
// param: the index; data: MJHDItem*, filled where its mask asks. Answers nonzero when done.
constexpr unsigned GetItem = 0x1203;
// param: the index; data: const MJHDItem*, taken where its mask says. Answers nonzero when done.
constexpr unsigned SetItem = 0x1204;
// data: MJHDHitTestInfo*. Answers the item under its point, -1 for none.
constexpr unsigned HitTest = 0x1206;
// param: the index; data: MJDrawRect* that receives the item's rectangle. Answers nonzero when
// done.
constexpr unsigned GetItemRect = 0x1207;
} // namespace MJHDM

// Notification codes (MJNMHeader) a header sends its parent.
namespace MJHDN
{
// The user dragged a divider: the item's width changed (item->cxy).
constexpr int ItemChanged = -301;
// A press and release on an item (headers with MJHDS::Buttons).
constexpr int ItemClick = -302;
// A press on a divider; a nonzero answer keeps the width as it is.
constexpr int BeginTrack = -306;
// The divider was let go (item->cxy holds the final width).
constexpr int EndTrack = -307;
} // namespace MJHDN

// Header styles.
namespace MJHDS
{
constexpr std::uint32_t Horz = 0x0000;
// The items act as buttons: pressed while the mouse holds them, clicked on release.
constexpr std::uint32_t Buttons = 0x0002;
} // namespace MJHDS

// Which fields of MJHDItem are meant.
namespace MJHDI
{
constexpr unsigned Width = 0x0001;
constexpr unsigned Text = 0x0002;
constexpr unsigned Format = 0x0004;
constexpr unsigned LParam = 0x0008;
} // namespace MJHDI

// How an item's text is placed.
namespace MJHDF
{
constexpr int Left = 0x0000;
constexpr int Right = 0x0001;
constexpr int Center = 0x0002;
constexpr int JustifyMask = 0x0003;
constexpr int String = 0x4000;
} // namespace MJHDF

// Where a point lies (MJHDHitTestInfo::flags).
namespace MJHHT
{
constexpr unsigned NoWhere = 0x0001;
constexpr unsigned OnHeader = 0x0002;
constexpr unsigned OnDivider = 0x0004;
constexpr unsigned Above = 0x0100;
constexpr unsigned Below = 0x0200;
constexpr unsigned ToRight = 0x0400;
constexpr unsigned ToLeft = 0x0800;
} // namespace MJHHT

struct MJHDItem
{
    unsigned mask = 0; // MJHDI
    int cxy = 0;       // the width
    // Set: the text to take; get: receives the text (null: not wanted).
    std::string* text = nullptr;
    int fmt = MJHDF::Left;
    std::intptr_t lParam = 0;
};

struct MJHDHitTestInfo
{
    MJDrawPoint pt; // client coordinates of the header
    unsigned flags = 0;
    int item = -1;
};

struct MJNMHeader
{
    MJNotifyHeader hdr;
    int item = -1;
    int button = 0; // 0: the left mouse button
    const MJHDItem* pitem = nullptr;
};
