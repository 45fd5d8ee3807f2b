#pragma once
// The edit control's messages, styles and notification codes, with the
// numbers of our window system. Positions are byte offsets into the control's
// UTF-8 text, always at a character boundary (a position given inside a
// character is taken back to its start; a line break "\r\n" counts as one).
// Cut, copy, paste, clear and undo are the window messages MJMsg::Cut … Undo.

#include <cstdint>

// Messages to an edit control.
namespace MJEM
{
// param: int* for the selection's start, data: int* for its end (either may
// be null). Answers start | end << 16, or -1 when either is above 0xFFFF.
constexpr unsigned GetSel = 0x00B0;
// param: where the selection starts (the anchor), data: where it ends (the
// caret). An end of -1 is the end of the text; a start of -1 removes the
// selection and leaves the caret where it is. Positions past the end clamp to it.
constexpr unsigned SetSel = 0x00B1;
// Multi-line: param: columns to scroll right (average character widths),
// data: lines to scroll down (either negative). Answers 1; 0 for a single-line edit.
constexpr unsigned LineScroll = 0x00B6;
// Scrolls the caret into view.
constexpr unsigned ScrollCaret = 0x00B7;
// Answers 1 when the text was changed since the control was made, given a
// text or told otherwise by SetModify.
constexpr unsigned GetModify = 0x00B8;
// param: nonzero marks the text modified.
constexpr unsigned SetModify = 0x00B9;
// Answers the number of lines (1 for an empty text).
constexpr unsigned GetLineCount = 0x00BA;
// param: a line (-1: the caret's). Answers the position where it starts, -1
// for a line past the last.
constexpr unsigned LineIndex = 0x00BB;
// param: a position (-1: the bytes not selected on the lines the selection
// touches). Answers the length of its line without the line break; 0 for a
// position past the end.
constexpr unsigned LineLength = 0x00C1;
// param: nonzero when the change can be undone; data: const std::string* of
// the text that replaces the selection. Works on a read-only edit too; text
// past the limit is cut at a whole character (MJEN::MaxText).
constexpr unsigned ReplaceSel = 0x00C2;
// param: a line; data: std::string* that receives its text without the line
// break. Answers its length in bytes; 0 (the string emptied) for a line past the last.
constexpr unsigned GetLine = 0x00C4;
// param: the most bytes the user may type or paste, and ReplaceSel put in
// (0: no limit but the largest int); a new window text is not limited. The
// default is 30000.
constexpr unsigned LimitText = 0x00C5;
constexpr unsigned SetLimitText = LimitText;
constexpr unsigned CanUndo = 0x00C6;
// Undoes the last change; undoing again redoes it. Answers 1 when done.
constexpr unsigned Undo = 0x00C7;
// param: a position (-1: the caret's). Answers its line, -1 past the end.
constexpr unsigned LineFromChar = 0x00C9;
// param: the character (a code point) shown for each character of a
// password; 0 shows the text itself. Single-line edits only.
constexpr unsigned SetPasswordChar = 0x00CC;
constexpr unsigned EmptyUndoBuffer = 0x00CD;
// Answers the top line shown (multi-line) or the first character shown (single-line).
constexpr unsigned GetFirstVisibleLine = 0x00CE;
// param: nonzero makes the edit read-only. Answers 1.
constexpr unsigned SetReadOnly = 0x00CF;
constexpr unsigned GetPasswordChar = 0x00D2;
// param: which margins to set (MJEC::LeftMargin, MJEC::RightMargin); data:
// the left margin in its low word, the right one in its high word, in
// pixels. A margin of MJEC::UseFontInfo is the control's own (2 pixels).
constexpr unsigned SetMargins = 0x00D3;
// Answers the left margin | the right margin << 16.
constexpr unsigned GetMargins = 0x00D4;
constexpr unsigned GetLimitText = 0x00D5;
} // namespace MJEM

// Which margins MJEM::SetMargins sets.
namespace MJEC
{
constexpr unsigned LeftMargin = 0x0001;
constexpr unsigned RightMargin = 0x0002;
constexpr unsigned UseFontInfo = 0xFFFF;
} // namespace MJEC

// Edit styles (the low 16 bits of the window style).
namespace MJES
{
constexpr std::uint32_t Left = 0x0000;
constexpr std::uint32_t Center = 0x0001;
constexpr std::uint32_t Right = 0x0002;
constexpr std::uint32_t AlignMask = 0x0003;
constexpr std::uint32_t Multiline = 0x0004;
constexpr std::uint32_t Password = 0x0020;
constexpr std::uint32_t AutoVScroll = 0x0040;
// The text scrolls sideways to keep the caret in view; without it a
// single-line edit takes only what fits its width, and a multi-line one wraps words.
constexpr std::uint32_t AutoHScroll = 0x0080;
// The selection shows without the focus too.
constexpr std::uint32_t NoHideSel = 0x0100;
constexpr std::uint32_t ReadOnly = 0x0800;
// Multi-line in a dialog: Return breaks the line instead of pressing the default button.
constexpr std::uint32_t WantReturn = 0x1000;
// Only the digits 0 to 9 may be typed or pasted; anything else beeps.
constexpr std::uint32_t Number = 0x2000;
} // namespace MJES

// Notification codes in the high word of the Command message an edit control
// sends its parent (the low word is its id, data its handle).
namespace MJEN
{
constexpr unsigned SetFocus = 0x0100;
constexpr unsigned KillFocus = 0x0200;
// The text changed and is shown.
constexpr unsigned Change = 0x0300;
// The text changed and is about to be shown.
constexpr unsigned Update = 0x0400;
// Typed or pasted text was cut at the limit (or at the width of a
// single-line edit that does not scroll).
constexpr unsigned MaxText = 0x0501;
// The user scrolled with the edit's scroll bars or the wheel.
constexpr unsigned HScroll = 0x0601;
constexpr unsigned VScroll = 0x0602;
} // namespace MJEN
