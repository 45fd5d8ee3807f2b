#pragma once
// The edit control: one line or many (MJES::Multiline) of UTF-8 text that the
// user types into, with a caret, a selection, the clipboard and a one-step
// undo, of the class "Edit".
//
// Keys: arrows (with Ctrl by words), Home and End (with Ctrl the whole
// text's), Page Up and Down; Shift extends the selection. Backspace and
// Delete remove the selection or a character; Ctrl+X, C, V, Z and A (and
// Shift+Delete, Ctrl+Insert, Shift+Insert) cut, copy, paste, undo and
// select all. The mouse places the caret, drags a selection (holding the
// capture) and selects a word with a double click.
//
// What the user types or pastes is refused with a beep where the edit cannot
// take it: anything in a read-only edit, a non-digit in a number-only edit
// (a pasted text with one is refused whole), a line break in a single-line
// edit (a pasted text is taken up to its first line break). Text past the
// limit (or past the width of a single-line edit without MJES::AutoHScroll)
// is cut at a character boundary, with a beep and MJEN::MaxText; the same
// holds for the program's EM_REPLACESEL, without the beep. A password
// edit shows one password character for each character and never lets its
// text go to the clipboard.
//
// The parent hears MJEN::Update before a change is shown and MJEN::Change
// after; a single-line edit also tells it of a new window text (a multi-line
// one does not). A new window text empties the undo step and clears the
// modified flag.
//
// Subclassing: a derived class sees every message first (WindowProc, or the
// typed handlers OnKeyDown, OnChar, OnSetFocus, ...) and passes on what it does
// not take by calling MJEdit's; an edit made by someone else (the field of a
// combo box, made by the class's factory) takes a message hook
// (MJWnd::SetMessageHook) that sees every message before it does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;

class MJEdit : public MJTypedWnd
{
public:
    MJEdit();

    using MJWnd::Create;
    // A child of the class "Edit" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Through the messages.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    void ReplaceSel(const std::string& text, bool canUndo = false);
    int GetLineCount() const;
    int GetFirstVisibleLine() const;

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    void OnSetText(const std::string& text) override;
    void OnGetText(std::string& text) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    // One line as shown: [start, end) is its text, next the start of the
    // line after it (past the line break or the spaces a wrap left on it).
    struct Line
    {
        int start = 0;
        int end = 0;
        int next = 0;
        bool wrapped = false; // ends where a word wrapped, not at a line break
    };

    bool IsMultiline() const;
    bool IsReadOnly() const;
    bool WrapsWords() const;
    const MJFont& Font() const;
    int LineHeight() const;
    MJDrawRect FormatRect() const;
    int VisibleLines() const;
    // The last line that can be the first shown.
    int LastLine() const;

    // Positions.
    int Clamp(std::intptr_t position) const;
    int NextPos(int pos) const;
    int PrevPos(int pos) const;
    int WordLeft(int pos) const;
    int WordRight(int pos) const;
    int SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }

    // Layout.
    void Layout();
    int LineOf(int pos, bool atEnd = false) const;
    int CaretLine() const;
    // The shown width of [from, to) of a line.
    int Extent(int from, int to) const;
    int LineWidth(const Line& line) const { return Extent(line.start, line.end); }
    // Where a line's text starts, in client coordinates before scrolling.
    int LineLeft(const Line& line) const;
    int PosInLine(int line, int x) const;
    int PosFromPoint(MJDrawPoint point, bool& atEnd) const;
    MJDrawPoint PointOf(int pos, bool atEnd) const;

    // Changes.
    // Replaces the selection; fromUser applies the user's refusals. Answers
    // false when it refused the change altogether.
    // typed: one typed character, undone with the ones typed just before it.
    bool Replace(std::string text, bool canUndo, bool fromUser, bool typed = false);
    void MoveCaret(int pos, bool extend, bool atEnd = false);
    void Select(int anchor, int caret);
    void ScrollCaretIntoView();
    bool ScrollTo(int firstLine, int scrollX);
    void Changed(bool notify);
    void Redraw();
    bool Notify(unsigned code);
    void Refuse();

    void Copy();
    void Cut();
    void Paste();
    void Clear();
    bool UndoStep();
    void SelectAll() { Select(0, static_cast<int>(m_text.size())); }
    void VerticalRequest(unsigned request, int thumb);
    void HorizontalRequest(unsigned request, int thumb);
    // The widest line's right end, in client coordinates before scrolling.
    int Widest() const;
    // The scroll that brings the widest line's end, and a caret after it, in.
    int LastScrollX() const;
    // The window's own bars show the lines (vertical) and the pixels (horizontal).
    void UpdateScrollBars();

    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    // The caret sits at the end of a wrapped line rather than at the start of the next.
    bool m_caretAtEnd = false;
    // Up and Down keep to this x (client coordinates before scrolling); -1: the caret's.
    int m_wantedX = -1;
    int m_limit = 30000;
    std::uint32_t m_passwordChar = 0;
    bool m_modified = false;
    bool m_canUndo = false;
    std::string m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
    // The last change was typing, and the caret still stands where it ended.
    bool m_typingRun = false;
    int m_typedEnd = 0;
    std::vector<Line> m_lines;
    int m_firstLine = 0;
    int m_scrollX = 0; // pixels
    // Room left free inside the client area beside the text.
    int m_leftMargin = 2;
    int m_rightMargin = 2;
    MJWheelLines m_wheel;
    bool m_focus = false;
    bool m_mouseDown = false;
    const MJFont* m_font = nullptr;
};
