#include "script/ui/MJScriptEditControl.h"

#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "script/MJArray.h"
#include "script/MJScriptLexer.h"
#include "script/MJScriptTree.h"
#include "script/MJScriptValue.h"

#include <algorithm>
#include <cstring>

MJColour MJScriptEditControl::m_colours[6];

namespace
{
// Every line end becomes "\r\n".
std::string NormaliseLineEnds(const char* text)
{
    std::string out;
    for (const char* p = text; p != nullptr && *p != 0; ++p)
    {
        if (*p == '\r')
        {
            out += "\r\n";
            if (p[1] == '\n')
                ++p;
        }
        else if (*p == '\n')
            out += "\r\n";
        else
            out += *p;
    }
    return out;
}
} // namespace

MJScriptEditControl::MJScriptEditControl()
{
    m_colours[ColourDefault] = MJRGB(0, 0, 0);
    m_colours[ColourKeyword] = MJRGB(0, 0, 255);
    m_colours[ColourString] = MJRGB(128, 128, 0);
    m_colours[ColourComment] = MJRGB(0, 128, 0);
    m_colours[ColourReserved] = MJRGB(255, 0, 255);
    m_colours[ColourUnrecognised] = MJRGB(255, 0, 0);
    m_line_states.push_back(OutsideComment);
}

MJScriptEditControl::~MJScriptEditControl()
{
    DestroyWindow();
}

// The text side.

int MJScriptEditControl::GetLineCount() const
{
    int count = 1;
    for (std::size_t i = 0; i + 1 < m_text.size(); ++i)
        if (m_text[i] == '\r' && m_text[i + 1] == '\n')
            ++count;
    return count;
}

int MJScriptEditControl::LineIndex(int line) const
{
    if (line < 0)
        return -1;
    int index = 0;
    for (int i = 0; i < line; ++i)
    {
        const std::size_t end = m_text.find("\r\n", static_cast<std::size_t>(index));
        if (end == std::string::npos)
            return -1;
        index = static_cast<int>(end) + 2;
    }
    return index;
}

int MJScriptEditControl::LineFromChar(int index) const
{
    index = std::clamp(index, 0, GetTextLength());
    int line = 0;
    // Each line end wholly before the index starts a line.
    for (int i = 0; i + 2 <= index; ++i)
        if (m_text[static_cast<std::size_t>(i)] == '\r' &&
            m_text[static_cast<std::size_t>(i) + 1] == '\n')
            ++line;
    return line;
}

int MJScriptEditControl::LineLength(int line) const
{
    const int start = LineIndex(line);
    if (start < 0)
        return 0;
    const std::size_t end = m_text.find("\r\n", static_cast<std::size_t>(start));
    return (end == std::string::npos ? GetTextLength() : static_cast<int>(end)) - start;
}

std::string MJScriptEditControl::GetLine(int line, int maxLength) const
{
    const int start = LineIndex(line);
    if (start < 0 || maxLength <= 0)
        return std::string();
    int length = LineLength(line);
    if (start + length < GetTextLength())
        length += 2;
    return m_text.substr(static_cast<std::size_t>(start),
                         static_cast<std::size_t>(std::min(length, maxLength)));
}

void MJScriptEditControl::GetSel(int& start, int& end) const
{
    start = std::min(m_anchor, m_active);
    end = std::max(m_anchor, m_active);
}

void MJScriptEditControl::SetSel(int anchor, int active)
{
    auto place = [this](int index)
    {
        index = std::clamp(index, 0, GetTextLength());
        // Never between the two characters of a line end.
        if (index > 0 && index < GetTextLength() &&
            m_text[static_cast<std::size_t>(index) - 1] == '\r' &&
            m_text[static_cast<std::size_t>(index)] == '\n')
            ++index;
        return index;
    };
    m_anchor = place(anchor);
    m_active = place(active);
}

void MJScriptEditControl::Replace(int position, int length, const std::string& text)
{
    const auto at = static_cast<std::size_t>(position);
    // New characters take the colour of the one before them.
    const MJColour colour = position > 0
                                ? m_text_colours[at - 1]
                                : (m_text_colours.empty() ? m_colours[0] : m_text_colours[0]);
    m_text.replace(at, static_cast<std::size_t>(length), text);
    m_text_colours.erase(m_text_colours.begin() + position,
                         m_text_colours.begin() + position + length);
    m_text_colours.insert(m_text_colours.begin() + position, text.size(), colour);
    if (IsWindow())
        Invalidate(false);
}

void MJScriptEditControl::ReplaceSel(const MJString& text, bool canUndo)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const std::string inserted = NormaliseLineEnds(text);
    UndoRecord record{
        start,
        m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
        inserted};
    Replace(start, end - start, inserted);
    if (canUndo)
        m_undo.push_back(std::move(record));
    else
        m_undo.clear();
    const int caret = start + static_cast<int>(inserted.size());
    m_anchor = m_active = caret;
    OnChange();
}

bool MJScriptEditControl::Undo()
{
    if (m_undo.empty())
        return false;
    UndoRecord record = std::move(m_undo.back());
    m_undo.pop_back();
    Replace(record.m_position, static_cast<int>(record.m_inserted.size()), record.m_removed);
    m_anchor = record.m_position;
    m_active = record.m_position + static_cast<int>(record.m_removed.size());
    OnChange();
    return true;
}

void MJScriptEditControl::SetSelectionColour(MJColour colour)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    std::fill(m_text_colours.begin() + start, m_text_colours.begin() + end, colour);
    if (IsWindow())
        Invalidate(false);
}

MJColour MJScriptEditControl::GetCharColour(int index) const
{
    if (index < 0 || index >= GetTextLength())
        return m_colours[ColourDefault];
    return m_text_colours[static_cast<std::size_t>(index)];
}

void MJScriptEditControl::LineScroll(int lines)
{
    m_first_visible_line = std::clamp(m_first_visible_line + lines, 0, GetLineCount() - 1);
    if (IsWindow())
    {
        UpdateScrollBars();
        Invalidate(false);
    }
}

// The editor.

void MJScriptEditControl::SetScript(const MJString& text, bool format, bool keepCaret)
{
    // Formatting takes the focus; it goes back where it was.
    MJWnd* focus = MJWindowManager::GetFocus();
    const MJWindowHandle focusHandle = focus ? focus->GetHandle() : 0;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const bool busy = m_busy;
    m_busy = true;
    m_anchor = m_active = 0;
    Replace(0, GetTextLength(), NormaliseLineEnds(text));
    m_undo.clear();
    m_busy = busy;
    if (format)
    {
        ModifiedEverything();
        UpdateFormatting();
    }
    if (keepCaret)
        SetSel(start, start);
    if (IsWindow())
    {
        UpdateScrollBars();
        Invalidate(false);
    }
    if (focusHandle != 0 && focusHandle != GetHandle())
    {
        if (MJWnd* window = MJWnd::FromHandle(focusHandle))
            window->SetFocus();
    }
}

void MJScriptEditControl::ModifiedEverything()
{
    SetModified(0, GetTextLength());
}

void MJScriptEditControl::Modified()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    SetModified(start - 1, end);
}

void MJScriptEditControl::SetModified(int from, int to)
{
    if (m_busy)
        return;
    if (from > to)
        std::swap(from, to);
    const int lineCount = GetLineCount();
    const int first = LineFromChar(from);
    const int last = LineFromChar(to);
    const int tail = lineCount - last - 1;
    m_first_modified = m_first_modified < 0 ? first : std::min(m_first_modified, first);
    m_untouched_tail = m_untouched_tail < 0 ? tail : std::min(m_untouched_tail, tail);

    // The states of the untouched tail stay with their lines.
    const int oldCount = static_cast<int>(m_line_states.size());
    const int keep = std::min(m_untouched_tail, std::min(oldCount, lineCount));
    if (lineCount < oldCount)
    {
        const int removed = oldCount - lineCount;
        for (int i = lineCount - keep; i < lineCount; ++i)
            m_line_states[static_cast<std::size_t>(i)] =
                m_line_states[static_cast<std::size_t>(i + removed)];
        m_line_states.resize(static_cast<std::size_t>(lineCount));
    }
    else if (lineCount > oldCount)
    {
        const int added = lineCount - oldCount;
        m_line_states.resize(static_cast<std::size_t>(lineCount), InsideComment);
        for (int i = lineCount - 1; i >= lineCount - keep; --i)
            m_line_states[static_cast<std::size_t>(i)] =
                m_line_states[static_cast<std::size_t>(i - added)];
    }
    for (int line = m_first_modified + 1; line <= lineCount - m_untouched_tail - 1; ++line)
        SetLineState(line, NeedsUpdate);
}

void MJScriptEditControl::UpdateFormatting()
{
    if (m_first_modified < 0 || m_busy)
        return;
    m_busy = true;
    const int anchor = m_anchor;
    const int active = m_active;
    const int firstVisible = m_first_visible_line;
    const bool window = IsWindow();
    if (window)
        EnableWindow(false);
    const int lastLine = GetLineCount() - std::max(m_untouched_tail, 0) - 1;
    UpdateFormattingLines(m_first_modified, lastLine);
    m_first_modified = -1;
    m_untouched_tail = -1;
    if (window)
    {
        EnableWindow(true);
        SetFocus();
    }
    m_anchor = anchor;
    m_active = active;
    if (m_first_visible_line != firstVisible)
        LineScroll(firstVisible - m_first_visible_line);
    m_busy = false;
}

void MJScriptEditControl::UpdateFormattingLines(int first, int last)
{
    const int lineCount = GetLineCount();
    bool inComment = GetLineState(first) == InsideComment;
    for (int line = first; line <= last && line < lineCount; ++line)
    {
        const std::string text = GetLine(line, MaxLineRead);
        if (text.empty())
            continue;
        MJArray<int> codes;
        MJArray<int> ends;
        MJArray<MJScriptTreeElement*> values;
        MJScriptLexer lexer;
        lexer.Tokenise(text.c_str(), codes, ends, values, inComment);

        const bool hasNext = line + 1 < lineCount;
        if (line == last && hasNext && (GetLineState(line + 1) == InsideComment) != inComment)
            ++last;
        if (hasNext)
            SetLineState(line + 1, inComment ? InsideComment : OutsideComment);

        const int lineStart = LineIndex(line);
        const int total = codes.GetCount();
        std::vector<int> colours(static_cast<std::size_t>(total));
        for (int i = 0; i < total; ++i)
        {
            colours[static_cast<std::size_t>(i)] = GetTokenColour(codes[i], values[i]);
            MJScriptDestroyTreeElement(values[i]);
            values[i] = nullptr;
        }
        for (int i = 0; i < total;)
        {
            const int runStart = i == 0 ? 0 : ends[i - 1];
            const int colour = colours[static_cast<std::size_t>(i)];
            int j = i;
            while (j + 1 < total && colours[static_cast<std::size_t>(j) + 1] == colour)
                ++j;
            const int runEnd = std::min(ends[j], static_cast<int>(text.size()));
            if (runEnd > runStart)
                std::fill(m_text_colours.begin() + lineStart + runStart,
                          m_text_colours.begin() + lineStart + runEnd, m_colours[colour]);
            i = j + 1;
        }
    }
}

int MJScriptEditControl::GetTokenColour(int token, const MJScriptTreeElement* value)
{
    if (token == MJTokenBlanks)
        return ColourDefault;
    if (token == MJTokenComment || token == MJTokenOpenComment)
        return ColourComment;
    if (token >= MJTokenBreak && token <= MJTokenWith)
        return ColourKeyword;
    if (token == MJTokenConstant)
    {
        const auto* constant = dynamic_cast<const MJScriptConstant*>(value);
        if (constant == nullptr)
            return ColourDefault;
        switch (constant->GetValue().GetType())
        {
        case MJScriptValue::Null:
        case MJScriptValue::Boolean:
            return ColourKeyword;
        case MJScriptValue::String:
            return ColourString;
        default:
            return ColourDefault;
        }
    }
    if (token >= MJTokenReservedFirst && token <= MJTokenReservedLast)
        return ColourReserved;
    if (token == MJTokenUnrecognised)
        return ColourUnrecognised;
    return ColourDefault;
}

void MJScriptEditControl::SetLineState(int line, LineState state)
{
    if (line < 0)
        return;
    if (static_cast<std::size_t>(line) >= m_line_states.size())
        m_line_states.resize(static_cast<std::size_t>(line) + 1, InsideComment);
    m_line_states[static_cast<std::size_t>(line)] = state;
}

MJScriptEditControl::LineState MJScriptEditControl::GetLineState(int line)
{
    if (line < 0)
        return OutsideComment;
    if (static_cast<std::size_t>(line) >= m_line_states.size())
        m_line_states.resize(static_cast<std::size_t>(line) + 1, InsideComment);
    return m_line_states[static_cast<std::size_t>(line)];
}

void MJScriptEditControl::OnChange()
{
    if (m_busy)
        return;
    Modified();
    UpdateFormatting();
    if (IsWindow())
    {
        UpdateScrollBars();
        EnsureCaretVisible();
        MJWndAlive alive(*this);
        if (MJWnd* parent = GetParentWindow())
            parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), MJEN::Change),
                                static_cast<std::intptr_t>(GetHandle()));
        if (!alive)
            return;
    }
    if (m_parent_change)
        m_parent_change();
}

void MJScriptEditControl::Paste()
{
    ModifiedEverything();
    std::string data;
    if (!MJClipboard::GetData(MJClipboardFormat::Text, data))
        return;
    // The block ends with a zero byte; take the text up to the first one.
    data.resize(std::strlen(data.c_str()));
    ReplaceSel(data.c_str(), true);
}

void MJScriptEditControl::Delete()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start == end)
    {
        if (start >= GetTextLength())
        {
            MJMessageBeep();
            return;
        }
        const bool lineEnd = m_text.compare(static_cast<std::size_t>(start), 2, "\r\n") == 0;
        SetSel(start, start + (lineEnd ? 2 : 1));
    }
    ReplaceSel("", true);
}

int MJScriptEditControl::FindLine(int y) const
{
    const int count = GetLineCount();
    if (count < 2)
        return 0;
    return std::clamp(m_first_visible_line + y / LineHeight, 0, count - 1);
}

void MJScriptEditControl::SelectLines(int first, int last)
{
    if (first <= last)
        SetSel(LineIndex(first), LineIndex(last) + LineLength(last) + 2);
    else
        SetSel(LineIndex(first) + LineLength(first) + 2, LineIndex(last));
}

bool MJScriptEditControl::PreTranslateKeyDown(unsigned key, bool shift, bool control)
{
    if (key == MJVK::Tab && !control)
    {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        if (start == end)
            ReplaceSel("\t", true);
        else
            DoBlockIndent(start, end, shift);
        return true;
    }
    if (key == MJVK::Return)
    {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        const std::string line = GetLine(LineFromChar(start), MaxLineRead);
        std::string inserted = "\r\n";
        for (char c : line)
        {
            if (c != '\t')
                break;
            inserted += '\t';
        }
        ReplaceSel(inserted.c_str(), false);
        return true;
    }
    return false;
}

void MJScriptEditControl::DoBlockIndent(int start, int end, bool unindent)
{
    m_busy = true;
    const int firstLine = LineFromChar(start);
    const int lastLine = LineFromChar(std::max(start, end - 1));
    bool changed = false;
    for (int line = firstLine; line <= lastLine; ++line)
    {
        const int lineStart = LineIndex(line);
        if (unindent)
        {
            if (lineStart < GetTextLength() && m_text[static_cast<std::size_t>(lineStart)] == '\t')
            {
                SetSel(lineStart, lineStart + 1);
                ReplaceSel("", false);
                changed = true;
            }
        }
        else
        {
            SetSel(lineStart, lineStart);
            ReplaceSel("\t", false);
            changed = true;
        }
    }
    m_busy = false;
    if (changed)
    {
        // One ordinary change notification, so that the parent sees the whole
        // indent as one change.
        SetModified(LineIndex(firstLine), LineIndex(lastLine) + LineLength(lastLine));
        SetSel(0, 1);
        int first = 0;
        int last = 0;
        GetSel(first, last);
        ReplaceSel(m_text.substr(0, static_cast<std::size_t>(last)).c_str(), false);
    }
    SetSel(LineIndex(firstLine), LineIndex(lastLine) + LineLength(lastLine) + 2);
}

void MJScriptEditControl::CalculateChange(const MJString& oldTextIn, EditChange& change) const
{
    const std::string oldText = static_cast<const char*>(oldTextIn);
    const std::string& newText = m_text;
    const int oldLength = static_cast<int>(oldText.size());
    const int newLength = static_cast<int>(newText.size());
    int p = 0;
    while (p < oldLength && p < newLength &&
           oldText[static_cast<std::size_t>(p)] == newText[static_cast<std::size_t>(p)])
        ++p;
    int s = 0;
    while (s < oldLength && s < newLength &&
           oldText[static_cast<std::size_t>(oldLength - 1 - s)] ==
               newText[static_cast<std::size_t>(newLength - 1 - s)])
        ++s;
    int removed = oldLength - p - s;
    int inserted = newLength - p - s;
    if (removed < 0 || inserted < 0)
    {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        if (start == end && start <= p + 1 && start >= 1)
        {
            const int moved = start - 1;
            removed += p - moved;
            inserted += p - moved;
            p = moved;
        }
        if (removed < 0 || inserted < 0)
        {
            const int deficit = std::max(-removed, -inserted);
            removed += deficit;
            inserted += deficit;
        }
    }
    const bool rebuilds =
        p >= 0 && p <= oldLength && removed >= 0 && inserted >= 0 && p + removed <= oldLength &&
        p + inserted <= newLength && newLength - oldLength == inserted - removed &&
        oldText.compare(0, static_cast<std::size_t>(p), newText, 0, static_cast<std::size_t>(p)) ==
            0 &&
        oldText.compare(static_cast<std::size_t>(p + removed), std::string::npos, newText,
                        static_cast<std::size_t>(p + inserted), std::string::npos) == 0;
    if (rebuilds)
    {
        change.m_kind = 2;
        change.m_position = p;
        change.m_removed = removed;
        change.m_inserted = inserted;
        change.m_removedText =
            oldText.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(removed)).c_str();
        change.m_insertedText =
            newText.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(inserted)).c_str();
    }
    else
    {
        change.m_kind = 2;
        change.m_position = 0;
        change.m_removed = oldLength;
        change.m_inserted = newLength;
        change.m_removedText = oldText.c_str();
        change.m_insertedText = newText.c_str();
    }
}

// The window.

namespace
{
// Text starts this far from the client's left edge.
constexpr int LeftMargin = 2;

bool RegisterEditorClass()
{
    if (MJWindowManager::FindClass(MJScriptEditControl::ClassName) != nullptr)
        return true;
    MJWindowClass windowClass;
    windowClass.name = MJScriptEditControl::ClassName;
    windowClass.cursor = MJStandardCursor::IBeam;
    return MJWindowManager::RegisterClass(windowClass);
}
} // namespace

bool MJScriptEditControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return Create(MJWS::Child | MJWS::VScroll | MJWS::HScroll | MJES::WantReturn |
                      MJES::AutoVScroll | MJES::AutoHScroll | MJES::Multiline,
                  rect, parent, id);
}

bool MJScriptEditControl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                                 unsigned id)
{
    if (!RegisterEditorClass())
        return false;
    const bool busy = m_busy;
    m_busy = true;
    const bool made = CreateEx(0, ClassName, "", style | MJWS::Child, rect, parent, id);
    m_busy = busy;
    return made;
}

int MJScriptEditControl::OnCreate(MJCreateParams& params)
{
    const int result = MJTypedWnd::OnCreate(params);
    if (result != -1)
        Initialise();
    return result;
}

void MJScriptEditControl::Initialise()
{
    m_font = MJFont::FromPointSize(100, "Courier");
    UpdateScrollBars();
}

int MJScriptEditControl::CharacterWidth() const
{
    return std::max(1, m_font.GetAdvance(U'M'));
}

int MJScriptEditControl::XOfIndex(int index) const
{
    const int line = LineFromChar(index);
    const int start = LineIndex(line);
    const int width = CharacterWidth();
    int x = 0;
    for (int i = start; i < index && i < GetTextLength(); ++i)
    {
        const char c = m_text[static_cast<std::size_t>(i)];
        if (c == '\r' || c == '\n')
            break;
        x = c == '\t' ? (x / TabStop + 1) * TabStop : x + width;
    }
    return LeftMargin + x - m_scroll_x;
}

int MJScriptEditControl::IndexFromPoint(MJDrawPoint point) const
{
    const int line = std::clamp(m_first_visible_line + (point.y < 0 ? -1 : point.y / LineHeight), 0,
                                GetLineCount() - 1);
    const int start = LineIndex(line);
    const int end = start + LineLength(line);
    const int width = CharacterWidth();
    const int target = point.x - LeftMargin + m_scroll_x;
    int x = 0;
    for (int i = start; i < end; ++i)
    {
        const char c = m_text[static_cast<std::size_t>(i)];
        const int next = c == '\t' ? (x / TabStop + 1) * TabStop : x + width;
        // The nearer side of the character.
        if (target < (x + next) / 2)
            return i;
        x = next;
    }
    return end;
}

int MJScriptEditControl::VisibleLines() const
{
    return std::max(1, GetClientRect().Height() / LineHeight);
}

void MJScriptEditControl::MoveCaret(int index, bool extend)
{
    SetSel(extend ? m_anchor : index, index);
    EnsureCaretVisible();
    Invalidate(false);
}

void MJScriptEditControl::EnsureCaretVisible()
{
    if (!IsWindow())
        return;
    const int line = LineFromChar(m_active);
    const int visible = VisibleLines();
    if (line < m_first_visible_line)
        m_first_visible_line = line;
    else if (line >= m_first_visible_line + visible)
        m_first_visible_line = line - visible + 1;
    const MJDrawRect client = GetClientRect();
    const int x = XOfIndex(m_active);
    if (x < LeftMargin)
        m_scroll_x = std::max(0, m_scroll_x - (LeftMargin - x) - client.Width() / 4);
    else if (x >= client.right - CharacterWidth())
        m_scroll_x += x - client.right + CharacterWidth() + client.Width() / 4;
    UpdateScrollBars();
    Invalidate(false);
}

void MJScriptEditControl::UpdateScrollBars()
{
    if (!IsWindow())
        return;
    // The bars stay shown (disabled while there is nothing to scroll), so that
    // the client area never changes under the text.
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos | MJSIF::DisableNoScroll;
    if (GetStyle() & MJWS::VScroll)
    {
        info.nMax = GetLineCount() - 1;
        info.nPage = static_cast<std::uint32_t>(VisibleLines());
        info.nPos = m_first_visible_line;
        SetScrollInfo(MJSBBar::Vert, info);
    }
    if (GetStyle() & MJWS::HScroll)
    {
        int widest = 0;
        for (int line = 0; line < GetLineCount(); ++line)
            widest = std::max(widest, XOfIndex(LineIndex(line) + LineLength(line)) + m_scroll_x);
        info.nMax = widest + CharacterWidth();
        info.nPage = static_cast<std::uint32_t>(std::max(0, GetClientRect().Width()));
        info.nPos = m_scroll_x;
        SetScrollInfo(MJSBBar::Horz, info);
    }
}

void MJScriptEditControl::HandleScroll(bool vertical, unsigned request)
{
    const int bar = vertical ? MJSBBar::Vert : MJSBBar::Horz;
    const int position = vertical ? m_first_visible_line : m_scroll_x;
    MJScrollSteps steps;
    steps.line = vertical ? 1 : CharacterWidth();
    steps.page = vertical ? VisibleLines() : std::max(1, GetClientRect().Width());
    if (vertical)
    {
        // The last line may come up to the top.
        steps.max = GetLineCount() - 1;
    }
    else
    {
        MJScrollInfo info;
        info.fMask = MJSIF::Range | MJSIF::Page;
        GetScrollInfo(MJSBBar::Horz, info);
        steps.max = MJScrollSteps::LastPosition(info.nMin, info.nMax, static_cast<int>(info.nPage));
    }
    const std::optional<int> to = MJScrollRequestTarget(
        request, position, MJScrollTrackPosition(*this, bar, position), steps);
    if (!to)
        return;
    if (vertical)
    {
        LineScroll(*to - m_first_visible_line);
        return;
    }
    m_scroll_x = *to;
    UpdateScrollBars();
    Invalidate(false);
}

void MJScriptEditControl::OnMouseWheel(unsigned, int delta, MJDrawPoint)
{
    MJScrollSteps steps;
    steps.page = VisibleLines();
    // The last line may come up to the top, as with the bar.
    steps.max = GetLineCount() - 1;
    const int to = MJScrollWheelTarget(m_wheel, delta, m_first_visible_line, steps);
    if (to != m_first_visible_line)
        LineScroll(to - m_first_visible_line);
}

std::intptr_t MJScriptEditControl::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::VScroll:
    case MJMsg::HScroll:
        HandleScroll(msg.message == MJMsg::VScroll, static_cast<unsigned>(msg.param & 0xFFFF));
        return 0;
    case MJMsg::ContextMenu:
        // The parent shows the menu, for this window and at this point.
        if (MJWnd* parent = GetParentWindow())
            return parent->SendMessage(MJMsg::ContextMenu, msg.param, msg.data);
        return 0;
    default:
        return MJTypedWnd::WindowProc(msg);
    }
}

void MJScriptEditControl::OnPaint()
{
    if (m_busy)
        return;
    MJPaintDC dc(*this);
    const MJDrawRect client = GetClientRect();
    const bool enabled = IsWindowEnabled();
    dc.FillSolidRect(client, MJGetSysColour(enabled ? MJSysColour::Window : MJSysColour::BtnFace));
    const bool focus = MJWindowManager::GetFocus() == this;
    int selStart = 0;
    int selEnd = 0;
    GetSel(selStart, selEnd);
    if (!focus)
        selEnd = selStart;
    MJFont old = dc.SelectFont(m_font);
    dc.SetBkMode(MJBkMode::Transparent);
    const int width = CharacterWidth();
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    const MJColour highlightText = MJGetSysColour(MJSysColour::HighlightText);
    const int lines = GetLineCount();
    for (int line = m_first_visible_line; line < lines; ++line)
    {
        const int top = (line - m_first_visible_line) * LineHeight;
        if (top >= client.bottom)
            break;
        const int start = LineIndex(line);
        const int end = start + LineLength(line);
        int x = 0;
        for (int i = start; i < end; ++i)
        {
            const char c = m_text[static_cast<std::size_t>(i)];
            const int next = c == '\t' ? (x / TabStop + 1) * TabStop : x + width;
            const int left = LeftMargin + x - m_scroll_x;
            const bool selected = i >= selStart && i < selEnd;
            if (selected)
                dc.FillSolidRect(
                    MJDrawRect(left, top, LeftMargin + next - m_scroll_x, top + LineHeight),
                    highlight);
            if (c != '\t' && c != ' ' && left + width > 0 && left < client.right)
            {
                dc.SetTextColour(selected ? highlightText : GetCharColour(i));
                dc.TextOut(left, top, std::string_view(&m_text[static_cast<std::size_t>(i)], 1));
            }
            x = next;
        }
        // A selected line end shows as one character's width.
        if (end < selEnd && end >= selStart && end < GetTextLength())
        {
            const int left = LeftMargin + x - m_scroll_x;
            dc.FillSolidRect(MJDrawRect(left, top, left + width, top + LineHeight), highlight);
        }
    }
    if (focus)
    {
        const int line = LineFromChar(m_active);
        const int top = (line - m_first_visible_line) * LineHeight;
        const int x = XOfIndex(m_active);
        dc.InvertRect(MJDrawRect(x, top, x + 1, top + LineHeight));
    }
    dc.SelectFont(old);
}

bool MJScriptEditControl::OnEraseBkgnd(MJDC&)
{
    return true;
}

void MJScriptEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    UpdateScrollBars();
}

void MJScriptEditControl::OnEnable(bool enabled)
{
    if (m_busy)
        return;
    MJTypedWnd::OnEnable(enabled);
    Invalidate(false);
}

void MJScriptEditControl::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    Invalidate(false);
}

void MJScriptEditControl::OnKillFocus(MJWindowHandle next)
{
    MJTypedWnd::OnKillFocus(next);
    Invalidate(false);
}

void MJScriptEditControl::OnGetText(std::string& text)
{
    text = m_text;
}

unsigned MJScriptEditControl::OnGetDlgCode(unsigned, const MJMessage*)
{
    return MJDlgCode::WantAllKeys | MJDlgCode::WantChars | MJDlgCode::WantArrows |
           MJDlgCode::WantTab;
}

bool MJScriptEditControl::PreTranslateMessage(MJMessage& msg)
{
    if (msg.message == MJMsg::KeyDown && msg.window == GetHandle() &&
        PreTranslateKeyDown(static_cast<unsigned>(msg.param), MJInput::IsKeyStateDown(MJVK::Shift),
                            MJInput::IsKeyStateDown(MJVK::Control)))
        return true;
    return MJTypedWnd::PreTranslateMessage(msg);
}

void MJScriptEditControl::CopySelection()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start == end)
        return;
    MJDataSource* source = new MJDataSource();
    const std::string text =
        m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    source->CacheData(MJClipboardFormat::Text, std::string(text.c_str(), text.size() + 1));
    source->SetClipboard();
}

void MJScriptEditControl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    const bool shift = MJInput::IsKeyStateDown(MJVK::Shift);
    const bool control = MJInput::IsKeyStateDown(MJVK::Control);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const int length = GetTextLength();
    const auto lineEndBefore = [this](int index)
    { return index >= 2 && m_text.compare(static_cast<std::size_t>(index) - 2, 2, "\r\n") == 0; };
    const auto lineEndAt = [this](int index)
    { return m_text.compare(static_cast<std::size_t>(index), 2, "\r\n") == 0; };
    switch (key)
    {
    case MJVK::Left:
        if (!shift && start != end)
            return MoveCaret(start, false);
        return MoveCaret(std::max(0, m_active - (lineEndBefore(m_active) ? 2 : 1)), shift);
    case MJVK::Right:
        if (!shift && start != end)
            return MoveCaret(end, false);
        return MoveCaret(std::min(length, m_active + (lineEndAt(m_active) ? 2 : 1)), shift);
    case MJVK::Up:
    case MJVK::Down:
    case MJVK::Prior:
    case MJVK::Next:
    {
        const int line = LineFromChar(m_active);
        const int step = key == MJVK::Up      ? -1
                         : key == MJVK::Down  ? 1
                         : key == MJVK::Prior ? -VisibleLines()
                                              : VisibleLines();
        const int target = std::clamp(line + step, 0, GetLineCount() - 1);
        const int x = XOfIndex(m_active);
        const int y = (target - m_first_visible_line) * LineHeight;
        return MoveCaret(IndexFromPoint(MJDrawPoint(x, y)), shift);
    }
    case MJVK::Home:
        return MoveCaret(control ? 0 : LineIndex(LineFromChar(m_active)), shift);
    case MJVK::End:
    {
        const int line = LineFromChar(m_active);
        return MoveCaret(control ? length : LineIndex(line) + LineLength(line), shift);
    }
    case MJVK::Back:
        if (start == end)
        {
            if (start == 0)
                return MJMessageBeep();
            SetSel(start - (lineEndBefore(start) ? 2 : 1), start);
        }
        ReplaceSel("", true);
        return EnsureCaretVisible();
    case MJVK::Delete:
        Delete();
        return EnsureCaretVisible();
    default:
        break;
    }
    if (control && !shift)
    {
        switch (key)
        {
        case 'A':
            SetSel(0, length);
            return Invalidate(false);
        case 'C':
            return CopySelection();
        case 'X':
            if (start == end)
                return;
            CopySelection();
            ReplaceSel("", true);
            return EnsureCaretVisible();
        case 'V':
            Paste();
            return EnsureCaretVisible();
        case 'Z':
            Undo();
            return EnsureCaretVisible();
        default:
            break;
        }
    }
    MJTypedWnd::OnKeyDown(key, keyData);
}

void MJScriptEditControl::OnChar(std::uint32_t character, std::uint32_t)
{
    // Tab and Enter were taken before translation; other control characters
    // come with Ctrl and are keys, not text.
    if (character < 32 || character == 127)
        return;
    // The editor moves over single bytes: a character beyond them is refused
    // out loud rather than stored in part.
    if (character > 127)
        return MJMessageBeep();
    const char text[2] = {static_cast<char>(character), 0};
    ReplaceSel(text, true);
}

void MJScriptEditControl::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    SetFocus();
    SetCapture();
    m_selecting = true;
    MoveCaret(IndexFromPoint(point), (keys & MJMouseKeys::Shift) != 0);
}

void MJScriptEditControl::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    if (m_selecting)
        MoveCaret(IndexFromPoint(point), true);
    MJTypedWnd::OnMouseMove(keys, point);
}

void MJScriptEditControl::OnLButtonUp(unsigned, MJDrawPoint)
{
    if (!m_selecting)
        return;
    m_selecting = false;
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
}

void MJScriptEditControl::OnCaptureChanged(MJWindowHandle newCapture)
{
    MJTypedWnd::OnCaptureChanged(newCapture);
    if (newCapture != GetHandle())
        m_selecting = false;
}

void MJScriptEditControl::OnRButtonUp(unsigned, MJDrawPoint point)
{
    SendMessage(MJMsg::ContextMenu, GetHandle(), MJMakePointData(ClientToScreen(point)));
}
