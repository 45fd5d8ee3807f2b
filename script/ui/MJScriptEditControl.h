#pragma once
// The text editor of scripts: it colours every token as the user types, keeps
// tab indentation on Enter, indents or unindents selected lines with Tab and
// Shift+Tab, and tells a caller exactly which stretch of text an edit
// replaced (for typing undo).
//
// Colouring runs the scanner's colouring mode one line at a time, so the
// editor never parses; a block comment spanning lines is followed through a
// per-line comment state. Only the lines an edit touched are coloured again,
// and the run goes on line by line only while a block comment's reach
// changes.
//
// The editor keeps its text the way a rich edit control does: lines end with
// "\r\n" (a line end is never split), every character has a colour, the
// selection has an anchor and an active end, and replacements may be
// undoable. Every change of the text sends the change notification
// (OnChange) that the editor handles itself; it then goes on to the parent
// window as a Command with MJEN::Change.
//
// As a window it shows the text in 10 point Courier with tab stops every 32
// pixels, each character in its colour, and takes the keys, characters and
// mouse of a multi-line editor: arrows (Shift extends the selection, Ctrl
// moves to the text's ends with Home and End), Backspace and Delete, Ctrl+A,
// C, X, V and Z, and the mouse to place the caret and select. Tab and Enter
// are taken before translation (PreTranslateMessage). A right button release
// asks for the context menu, which the parent window shows.
#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJTypedWnd.h"

#include <functional>
#include <string>
#include <vector>

class MJScriptTreeElement;

class MJScriptEditControl : public MJTypedWnd
{
public:
    enum LineState : int
    {
        InsideComment = 0,  // the line starts inside an open block comment
        OutsideComment = 1, // it does not
        NeedsUpdate = 2     // to be recomputed; read as outside a comment
    };

    // What an edit replaced: kind 2 is a replacement (3 a record never
    // filled).
    struct EditChange
    {
        int m_kind = 3;
        int m_position = 0;
        int m_removed = 0;
        int m_inserted = 0;
        MJString m_removedText;
        MJString m_insertedText;
    };

    enum ColourIndex : int
    {
        ColourDefault = 0,
        ColourKeyword = 1,
        ColourString = 2,
        ColourComment = 3,
        ColourReserved = 4,
        ColourUnrecognised = 5
    };
    // Shared by every editor; each constructor sets it afresh.
    static MJColour m_colours[6];

    // Lines are read for colouring up to this many characters.
    static constexpr int MaxLineRead = 1024;
    // The height of a line in client pixels (10 point Courier at 96 dpi).
    static constexpr int LineHeight = 16;

    MJScriptEditControl();
    MJScriptEditControl(const MJScriptEditControl&) = delete;
    MJScriptEditControl& operator=(const MJScriptEditControl&) = delete;
    ~MJScriptEditControl() override;

    static constexpr const char* ClassName = "MJScriptEditControl";
    // Tab stops are this many pixels apart (480 twips).
    static constexpr int TabStop = 32;

    // A child window with scroll bars that keeps Enter (a multi-line editor
    // scrolling both ways).
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Replaces the whole text (not undoable); with format, colours all of it;
    // with keepCaret, puts the caret where the selection started.
    void SetScript(const MJString& text, bool format, bool keepCaret);
    // Marks the whole text, or the selection and the character before it, as
    // changed.
    void ModifiedEverything();
    void Modified();
    void SetModified(int from, int to);
    // Colours the lines that changes left pending.
    void UpdateFormatting();
    // Replaces the selection by the clipboard's plain text, undoably.
    void Paste();
    // Deletes the selection, or the character (or line end) after the caret;
    // beeps at the end of the text.
    void Delete();
    // The line at that height in client coordinates.
    int FindLine(int y) const;
    // From the start of line first to the end of line last and its line end;
    // backwards when first > last.
    void SelectLines(int first, int last);
    // Compares the text before an edit with the text now.
    void CalculateChange(const MJString& oldText, EditChange& change) const;

    // A key going down, before default handling: true when the editor used it.
    bool PreTranslateKeyDown(unsigned key, bool shift, bool control);
    // Tab and Enter of a key going down to this window.
    bool PreTranslateMessage(MJMessage& msg) override;

    // The text side, as a rich edit control has it.
    MJString GetWindowText() const { return MJString(m_text.c_str()); }
    int GetTextLength() const { return static_cast<int>(m_text.size()); }
    int GetLineCount() const;
    // The index of a line's first character; -1 for no such line.
    int LineIndex(int line) const;
    // The line of a character index (clamped to the text).
    int LineFromChar(int index) const;
    // The characters of a line without its line end.
    int LineLength(int line) const;
    // The characters of a line with its line end, at most maxLength.
    std::string GetLine(int line, int maxLength) const;
    void GetSel(int& start, int& end) const;
    // Clamped to the text; an end inside a line end moves past it.
    void SetSel(int anchor, int active);
    // Line ends come as "\r\n" whatever their form in text. An undoable
    // replacement can be taken back with Undo; one that is not ends the undo
    // history, whose positions would no longer hold.
    void ReplaceSel(const MJString& text, bool canUndo);
    bool CanUndo() const { return !m_undo.empty(); }
    // Takes the last undoable replacement back and selects what it restored.
    bool Undo();
    // Sets the colour of the selected characters.
    void SetSelectionColour(MJColour colour);
    MJColour GetCharColour(int index) const;
    int GetFirstVisibleLine() const { return m_first_visible_line; }
    void LineScroll(int lines);

    // Told when a change notification reaches the parent window.
    void SetParentChangeHandler(std::function<void()> handler)
    {
        m_parent_change = std::move(handler);
    }

protected:
    void UpdateFormattingLines(int first, int last);
    static int GetTokenColour(int token, const MJScriptTreeElement* value);
    void SetLineState(int line, LineState state);
    LineState GetLineState(int line);
    void DoBlockIndent(int start, int end, bool unindent);
    // The change notification of the text: swallowed while the editor makes
    // changes of its own.
    void OnChange();
    // The window's font and tab stops.
    void Initialise();

    std::intptr_t WindowProc(MJMessage& msg) override;
    int OnCreate(MJCreateParams& params) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnEnable(bool enabled) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnGetText(std::string& text) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    // The wheel scrolls the text by lines, as the vertical bar's arrows do.
    void OnMouseWheel(unsigned keys, int delta, MJDrawPoint point) override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    struct UndoRecord
    {
        int m_position;
        std::string m_removed;
        std::string m_inserted;
    };

    void Replace(int position, int length, const std::string& text);

    // Window side: where characters are shown (client coordinates).
    int CharacterWidth() const;
    int XOfIndex(int index) const;
    int IndexFromPoint(MJDrawPoint point) const;
    int VisibleLines() const;
    // The caret to the index (the anchor too without extend), kept in view.
    void MoveCaret(int index, bool extend);
    void EnsureCaretVisible();
    void UpdateScrollBars();
    void HandleScroll(bool vertical, unsigned request);
    void CopySelection();

    std::vector<LineState> m_line_states;
    EditChange m_edit_change;
    int m_first_modified = 0;
    int m_untouched_tail = 0;
    bool m_busy = false;

    std::string m_text;
    std::vector<MJColour> m_text_colours;
    int m_anchor = 0;
    int m_active = 0;
    int m_first_visible_line = 0;
    std::vector<UndoRecord> m_undo;
    std::function<void()> m_parent_change;

    MJFont m_font;
    int m_scroll_x = 0;
    MJWheelLines m_wheel;
    bool m_selecting = false;
};
