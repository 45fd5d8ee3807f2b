#pragma once
// The combo box's messages, notification codes, styles and answers, with the
// numbers of our window system.
//
// The list messages take what the list box's take (MJListBoxMessages.h):
// texts as std::string, every index checked (outside the list: MJCB::Err,
// nothing changed).

#include <cstdint>

// Messages to a combo box, and its answers.
namespace MJCB
{
constexpr int Okay = 0;
constexpr int Err = -1;
constexpr int ErrSpace = -2;

// The edit field's selection. param: std::uint32_t* for the start (may be
// null), data: std::uint32_t* for the end (may be null). Answers the start in
// the low 16 bits, the end in the high 16. Err without an edit field.
constexpr unsigned GetEditSel = 0x0140;
// param: the most bytes the edit field takes (0: no limit). Err without one.
constexpr unsigned LimitText = 0x0141;
// data: the start in the low 16 bits, the end in the high 16 (-1 start: no
// selection, -1 end: to the end of the text). Err without an edit field.
constexpr unsigned SetEditSel = 0x0142;
// As MJLB::AddString; sorted with MJCBS::Sort.
constexpr unsigned AddString = 0x0143;
// param: the index. Answers the number of items left.
constexpr unsigned DeleteString = 0x0144;
constexpr unsigned GetCount = 0x0146;
// The selected item; Err when none.
constexpr unsigned GetCurSel = 0x0147;
// param: the index; data: std::string* that receives its text. Answers the length.
constexpr unsigned GetLBText = 0x0148;
constexpr unsigned GetLBTextLen = 0x0149;
// param: the index to insert at (-1: at the end); data as AddString.
constexpr unsigned InsertString = 0x014A;
constexpr unsigned ResetContent = 0x014B;
// param: the index after which the search starts (-1: from the start); data:
// const std::string*. The first item whose text begins with it, ignoring
// case, on to the end and round from the start. Err when none.
constexpr unsigned FindString = 0x014C;
// As FindString, and selects what it finds (the edit field shows it).
constexpr unsigned SelectString = 0x014D;
// param: the index, -1 for none (which answers Err). Tells nobody.
constexpr unsigned SetCurSel = 0x014E;
// param: nonzero drops the list down (MJCBN::DropDown first), 0 closes it.
constexpr unsigned ShowDropDown = 0x014F;
constexpr unsigned GetItemData = 0x0150;
// param: the index; data: the item data.
constexpr unsigned SetItemData = 0x0151;
// data: MJDrawRect* that receives where the dropped list lies (or would) on the screen.
constexpr unsigned GetDroppedControlRect = 0x0152;
// param: -1 for the selection field, 0 for the list items; data: the height, 1..255.
constexpr unsigned SetItemHeight = 0x0153;
// param: -1 for the selection field, 0 for the list items.
constexpr unsigned GetItemHeight = 0x0154;
// Nonzero while the list is dropped down.
constexpr unsigned GetDroppedState = 0x0157;
// As FindString, but the whole text must equal the one given, ignoring case.
constexpr unsigned FindStringExact = 0x0158;
constexpr unsigned GetTopIndex = 0x015B;
constexpr unsigned SetTopIndex = 0x015C;
} // namespace MJCB

// Notification codes in the high word of the Command message a combo box
// sends its parent.
namespace MJCBN
{
constexpr int ErrSpace = -1;
// The user changed the selection: a click in the list, or a key (an arrow,
// a letter) with the list dropped down or closed. Never for messages.
constexpr unsigned SelChange = 1;
// A double click on an item of a simple combo box's list.
constexpr unsigned DblClk = 2;
constexpr unsigned SetFocus = 3;
constexpr unsigned KillFocus = 4;
// The user changed the edit field's text: after it is shown (EditChange) and
// before (EditUpdate).
constexpr unsigned EditChange = 5;
constexpr unsigned EditUpdate = 6;
// The list is about to drop down (the parent may still fill it).
constexpr unsigned DropDown = 7;
// The list has closed.
constexpr unsigned CloseUp = 8;
// The list closes with a choice (a click on an item, Return, F4, Alt+Down) or
// without one (Escape, a click outside, the focus leaving): before CloseUp.
constexpr unsigned SelEndOk = 9;
constexpr unsigned SelEndCancel = 10;
} // namespace MJCBN

// Combo box styles: one kind in the low two bits, and flags.
namespace MJCBS
{
// The list always shown below an edit field.
constexpr std::uint32_t Simple = 0x1;
// An edit field (a child "Edit" control, id 1001) with a list that drops down.
constexpr std::uint32_t DropDown = 0x2;
// A field that shows the selected item, with a list that drops down.
constexpr std::uint32_t DropDownList = 0x3;
constexpr std::uint32_t TypeMask = 0x3;
// The parent draws the items and the field (DrawItem; MeasureItem for the
// field, item -1, and for the items, item 0).
constexpr std::uint32_t OwnerDrawFixed = 0x10;
// The edit field scrolls sideways instead of refusing text wider than itself.
constexpr std::uint32_t AutoHScroll = 0x40;
// Items are kept in the order of their texts, ignoring case.
constexpr std::uint32_t Sort = 0x100;
// An owner-drawn combo box that keeps texts as well.
constexpr std::uint32_t HasStrings = 0x200;
// With MJWS::VScroll: the list's bar stays, disabled, when everything fits.
constexpr std::uint32_t DisableNoScroll = 0x800;
} // namespace MJCBS
