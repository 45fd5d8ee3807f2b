#pragma once
// The tab control's messages, item structures, hit-test flags and
// notification codes, with the numbers of our window system.

#include <cstdint>
#include <string>

#include "platform/draw/MJDrawTypes.h"

namespace MJTCM
{
// Answer the MJImageList* the tabs draw their images from (0: none).
constexpr unsigned GetImageList = 0x1302;
// data: const MJImageList* (kept by the caller, null: none). Answer the previous one.
constexpr unsigned SetImageList = 0x1303;
constexpr unsigned GetItemCount = 0x1304;
// param: the index; data: MJTCItem*, filled where its mask asks. Answer 1, or 0 for a bad index.
constexpr unsigned GetItem = 0x1305;
// param: the index; data: const MJTCItem*, taken where its mask says. Answer 1, or 0.
constexpr unsigned SetItem = 0x1306;
// param: where (0 to the count); data: const MJTCItem*. Answer the new tab's index, or -1.
constexpr unsigned InsertItem = 0x1307;
// param: the index. Answer 1, or 0 for a bad index.
constexpr unsigned DeleteItem = 0x1308;
constexpr unsigned DeleteAllItems = 0x1309;
// param: the index; data: MJDrawRect* that receives the tab's rectangle (client
// coordinates). Answer 1, or 0 for a bad index.
constexpr unsigned GetItemRect = 0x130A;
// Answer the selected tab's index (-1: none).
constexpr unsigned GetCurSel = 0x130B;
// param: the index. Answer the previously selected one, or -1 for a bad index. Sends no
// notification.
constexpr unsigned SetCurSel = 0x130C;
// data: MJTCHitTestInfo*, its point in client coordinates. Answer the tab's index, or -1.
constexpr unsigned HitTest = 0x130D;
// param: nonzero: from a display area to the window rectangle that holds it; 0: from the
// window rectangle to its display area. data: MJDrawRect*, changed in place.
constexpr unsigned AdjustRect = 0x1328;
// data: a width in the low 16 bits (only kept: tabs are as wide as their labels) and a row
// height in the high 16 (0: as the labels and images need). Answer the previous pair packed
// the same way.
constexpr unsigned SetItemSize = 0x1329;
} // namespace MJTCM

// Tab control styles (the low 16 bits of the window style).
namespace MJTCS
{
// The tabs stand one below the other along the left edge, their labels
// reading upwards, and the page lies to their right.
constexpr std::uint32_t Vertical = 0x0080;
} // namespace MJTCS

// Which fields of an MJTCItem count.
namespace MJTCIF
{
constexpr unsigned Text = 0x0001;
constexpr unsigned Image = 0x0002;
constexpr unsigned Param = 0x0008;
} // namespace MJTCIF

struct MJTCItem
{
    unsigned mask = 0; // MJTCIF
    std::string text;
    int image = -1; // index in the image list (-1: none)
    std::intptr_t param = 0;
};

// Where a hit-test point lies.
namespace MJTCHT
{
constexpr unsigned Nowhere = 0x0001;
constexpr unsigned OnItemIcon = 0x0002;
constexpr unsigned OnItemLabel = 0x0004;
constexpr unsigned OnItem = OnItemIcon | OnItemLabel;
} // namespace MJTCHT

struct MJTCHitTestInfo
{
    MJDrawPoint pt;
    unsigned flags = 0; // MJTCHT, filled in
};

// Notification codes (Notify, with an MJNotifyHeader).
namespace MJTCN
{
// A click or key is about to select another tab: answer nonzero to keep the current one.
constexpr int SelChanging = -552;
// Another tab was selected by a click or key.
constexpr int SelChange = -551;
} // namespace MJTCN
