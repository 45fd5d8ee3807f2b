#pragma once
// What the common controls (toolbar, tooltip, tab, tree, list view, trackbar,
// up-down) share: the general notification codes they send in Notify
// messages, and the custom-draw exchange with which a parent takes over the
// drawing of the whole control or of single items.
//
// Custom draw: before painting, the control sends NM_CUSTOMDRAW with the stage
// PrePaint; the parent's answer says whether it wants the item stages
// (NotifyItemDraw), a PostPaint stage (NotifyPostPaint) or to do all the
// drawing itself (SkipDefault). The codes have their Win32 values.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

class MJDC;

namespace MJNM
{
constexpr int Click = -2;
constexpr int DblClk = -3;
constexpr int Return = -4;
constexpr int RClick = -5;
constexpr int RDblClk = -6;
constexpr int SetFocus = -7;
constexpr int KillFocus = -8;
constexpr int CustomDraw = -12;
constexpr int Hover = -13;
} // namespace MJNM

namespace MJCDDS
{
constexpr std::uint32_t PrePaint = 0x00000001;
constexpr std::uint32_t PostPaint = 0x00000002;
constexpr std::uint32_t PreErase = 0x00000003;
constexpr std::uint32_t PostErase = 0x00000004;
constexpr std::uint32_t Item = 0x00010000;
constexpr std::uint32_t ItemPrePaint = Item | PrePaint;
constexpr std::uint32_t ItemPostPaint = Item | PostPaint;
constexpr std::uint32_t SubItem = 0x00020000;
} // namespace MJCDDS

// The parent's answers (combined with |).
namespace MJCDRF
{
constexpr std::intptr_t DoDefault = 0x00;
constexpr std::intptr_t NewFont = 0x02;
constexpr std::intptr_t SkipDefault = 0x04;
constexpr std::intptr_t NotifyPostPaint = 0x10;
constexpr std::intptr_t NotifyItemDraw = 0x20;
constexpr std::intptr_t NotifySubItemDraw = 0x20;
constexpr std::intptr_t NotifyPostErase = 0x40;
} // namespace MJCDRF

// An item's state in a custom-draw stage.
namespace MJCDIS
{
constexpr unsigned Selected = 0x0001;
constexpr unsigned Grayed = 0x0002;
constexpr unsigned Disabled = 0x0004;
constexpr unsigned Checked = 0x0008;
constexpr unsigned Focus = 0x0010;
constexpr unsigned Default = 0x0020;
constexpr unsigned Hot = 0x0040;
constexpr unsigned Marked = 0x0080;
constexpr unsigned Indeterminate = 0x0100;
} // namespace MJCDIS

// The data of NM_CUSTOMDRAW; a control's own form extends it.
struct MJCustomDrawHeader
{
    MJNotifyHeader header;
    std::uint32_t drawStage = 0;
    MJDC* dc = nullptr;
    MJDrawRect rect;             // the control's client area, or the item's
    std::uintptr_t itemSpec = 0; // the item's index or id
    unsigned itemState = 0;      // MJCDIS bits
    std::intptr_t itemParam = 0; // the item's data
};

// The list view's NM_CUSTOMDRAW data. In ItemPrePaint the colours are those
// the item would be drawn in; the parent may change them, or clear
// MJCDIS::Selected in itemState to have the item drawn unselected.
struct MJNMLVCustomDraw
{
    MJCustomDrawHeader nmcd;
    MJColour textColour = 0;
    MJColour textBkColour = 0;
    int subItem = 0;
};
