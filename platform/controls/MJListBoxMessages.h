#pragma once
// The list box's messages, notification codes, styles and answers, with the
// numbers of our window system.
//
// Texts cross as std::string (never a caller's buffer). Every message that
// takes an index checks it: an index outside the list answers MJLB::Err and
// changes nothing.

#include <cstdint>

// Messages to a list box, and its answers.
namespace MJLB
{
constexpr int Okay = 0;
constexpr int Err = -1;
constexpr int ErrSpace = -2;

// data: const std::string* of the text (for an owner-drawn list without
// MJLBS::HasStrings: the item data). Sorted lists put it in its place.
// Answers its index.
constexpr unsigned AddString = 0x0180;
// param: the index to insert at (-1: at the end); data as AddString. Never
// sorts. Answers its index.
constexpr unsigned InsertString = 0x0181;
// param: the index. Answers the number of items left.
constexpr unsigned DeleteString = 0x0182;
constexpr unsigned ResetContent = 0x0184;
// Multiple selection only. param: nonzero selects, 0 deselects; data: the
// index, -1 for every item.
constexpr unsigned SetSel = 0x0185;
// Single selection only. param: the index, -1 for none (which answers Err, as
// there is no item to answer). Shows the item.
constexpr unsigned SetCurSel = 0x0186;
// param: the index. Answers a positive number when it is selected, 0 if not.
constexpr unsigned GetSel = 0x0187;
// Single selection: the selected item, Err when none. Multiple: the caret item.
constexpr unsigned GetCurSel = 0x0188;
// param: the index; data: std::string* that receives the text. Answers its
// length in bytes.
constexpr unsigned GetText = 0x0189;
// param: the index. Answers the length of its text in bytes.
constexpr unsigned GetTextLen = 0x018A;
constexpr unsigned GetCount = 0x018B;
// As FindString, and selects what it finds (single selection only).
constexpr unsigned SelectString = 0x018C;
constexpr unsigned GetTopIndex = 0x018E;
// param: the index after which the search starts (-1: from the start); data:
// const std::string*. The first item whose text begins with it, ignoring
// case, searching to the end and on from the start. Answers Err when none.
constexpr unsigned FindString = 0x018F;
// Multiple selection only.
constexpr unsigned GetSelCount = 0x0190;
// Multiple selection only. param: how many the buffer holds; data: int* that
// receives the selected indexes in order. Answers how many were written.
constexpr unsigned GetSelItems = 0x0191;
// param: the index to show at the top (as far as the last page allows).
constexpr unsigned SetTopIndex = 0x0197;
// param: the index; data: MJDrawRect* that receives the item's rectangle in
// client coordinates (outside the client area for items scrolled away).
constexpr unsigned GetItemRect = 0x0198;
constexpr unsigned GetItemData = 0x0199;
// param: the index; data: the item data.
constexpr unsigned SetItemData = 0x019A;
// Multiple selection only. param: nonzero selects, 0 deselects; data: the
// first index in the low 16 bits, the last in the high 16 (either order).
constexpr unsigned SelItemRange = 0x019B;
constexpr unsigned SetAnchorIndex = 0x019C;
constexpr unsigned GetAnchorIndex = 0x019D;
// param: the index of the item with the focus rectangle; shows it.
constexpr unsigned SetCaretIndex = 0x019E;
// The caret item; Err in an empty list.
constexpr unsigned GetCaretIndex = 0x019F;
// param: the index (variable heights; 0 otherwise); data: the height, 1..255.
constexpr unsigned SetItemHeight = 0x01A0;
// param: the index (variable heights; ignored otherwise).
constexpr unsigned GetItemHeight = 0x01A1;
// As FindString, but the whole text must equal the one given, ignoring case.
constexpr unsigned FindStringExact = 0x01A2;
// data: a client point (MJMakePointData). Answers the nearest item in the low
// 16 bits, and 1 in the high 16 when the point lies outside the client area;
// 0xFFFF as the item of an empty list.
constexpr unsigned ItemFromPoint = 0x01A9;
} // namespace MJLB

// Notification codes in the high word of the Command message a list box sends
// its parent.
namespace MJLBN
{
constexpr int ErrSpace = -2;
// The user changed the selection (never sent for the messages above). Only
// with MJLBS::Notify, as DblClk and SelCancel.
constexpr unsigned SelChange = 1;
constexpr unsigned DblClk = 2;
// The user cancelled a choice (a combo box's list closed without one).
constexpr unsigned SelCancel = 3;
constexpr unsigned SetFocus = 4;
constexpr unsigned KillFocus = 5;
} // namespace MJLBN

// List box styles.
namespace MJLBS
{
// Selection changes and double clicks are told to the parent.
constexpr std::uint32_t Notify = 0x0001;
// Items are kept in the order of their texts, ignoring case (owner-drawn
// lists without strings ask their parent with CompareItem).
constexpr std::uint32_t Sort = 0x0002;
// A click toggles the item; Space toggles the caret item.
constexpr std::uint32_t MultipleSel = 0x0008;
// The parent draws the items (DrawItem), all of one height it gives once
// (MeasureItem), or each of its own height (asked for each item added).
constexpr std::uint32_t OwnerDrawFixed = 0x0010;
constexpr std::uint32_t OwnerDrawVariable = 0x0020;
// An owner-drawn list that keeps texts as well.
constexpr std::uint32_t HasStrings = 0x0040;
// The list keeps the height it is given instead of a whole number of items.
constexpr std::uint32_t NoIntegralHeight = 0x0100;
// A click selects one item, Shift extends from the anchor, Ctrl toggles.
constexpr std::uint32_t ExtendedSel = 0x0800;
// With MJWS::VScroll: the bar stays, disabled, when everything fits.
constexpr std::uint32_t DisableNoScroll = 0x1000;
} // namespace MJLBS
