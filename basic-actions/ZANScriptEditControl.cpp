/*
 * Lets the user edit a script, turns each change into an undoable command and reports syntax
 * errors below the text. A change in the edit box is compared with the action's text, and the
 * difference is sent to the action through the file's undo list; hints about the action lead back
 * to RefreshText, which rewrites the box only when the texts differ. Both paths restart a pause,
 * after which the timer checks the syntax and fills the status pane. Double-clicking an error
 * there moves the caret to its line and marks it in the gutter, where clicks and drags select
 * whole lines.
 */
#include "basic-actions/ZANScriptEditControl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANScriptOptions.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "script/MJScriptSyntaxCheck.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIStandardCommands.h"

namespace
{
constexpr auto Command = MJUIEventNotification::EventCommand;
constexpr auto UpdateEvent = MJUIEventNotification::EventUpdate;

// The status pane reads this much of a line for its number.
constexpr std::size_t ms_max_error_line = 1023;

bool IsWordCharacter(char c)
{
    // The cast matters for characters above 127: where char is signed they are negative, and
    // isalnum is undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The number of "(n)" at the start of text; false when there is none or it
// would not fit an int.
bool ReadLineNumber(const std::string& text, std::size_t at, long long& number)
{
    if (at >= text.size() || text[at] != '(')
        return false;
    std::size_t i = at + 1;
    number = 0;
    const std::size_t first = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i)
    {
        number = number * 10 + (text[i] - '0');
        // Testing after each digit keeps number small enough that the next multiplication by ten
        // cannot overflow, however long the row of digits.
        if (number > 0x7FFFFFFF)
            return false;
    }
    // At least one digit and the closing bracket are required: "(12) text" gives 12, while "()"
    // and "(12" fail. On failure number may already have been overwritten, so callers must look at
    // the result first.
    return i > first && i < text.size() && text[i] == ')';
}
} // namespace

// MJUIScriptEditControl

const MJUIEventMapEntry<MJUIScriptEditControl> MJUIScriptEditControl::ms_event_map[] = {
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditDelete, Command,
     &MJUIScriptEditControl::OnDelete},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditDelete, UpdateEvent,
     &MJUIScriptEditControl::OnEnable},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditCut, Command,
     &MJUIScriptEditControl::OnCut},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditCut, UpdateEvent,
     &MJUIScriptEditControl::OnEnable},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditCopy, Command,
     &MJUIScriptEditControl::OnCopy},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditCopy, UpdateEvent,
     &MJUIScriptEditControl::OnEnable},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditPaste, Command,
     &MJUIScriptEditControl::OnPaste},
    {MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditPaste, UpdateEvent,
     &MJUIScriptEditControl::OnPasteUpdate},
};

bool MJUIScriptEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, static_cast<int>(std::size(ms_event_map)),
                               notification);
}

void MJUIScriptEditControl::OnDelete(MJUIElement*)
{
    Delete();
}

void MJUIScriptEditControl::OnCut(MJUIElement*)
{
    Cut();
}

void MJUIScriptEditControl::OnCopy(MJUIElement*)
{
    Copy();
}

void MJUIScriptEditControl::OnPaste(MJUIElement*)
{
    Paste();
}

void MJUIScriptEditControl::OnEnable(MJUIElement* element)
{
    // Enabled even without a selection, since Copy and Cut then work on the caret's line.
    element->Enable(true);
}

void MJUIScriptEditControl::OnPasteUpdate(MJUIElement* element)
{
    element->Enable(MJClipboard::IsFormatAvailable(MJClipboardFormat::Text));
}

void MJUIScriptEditControl::CopyRange(int start, int end)
{
    // The end is exclusive, and an empty range leaves the clipboard as it is.
    if (start >= end)
        return;
    const std::string text = static_cast<const char*>(GetWindowText());
    const std::string part =
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    auto* source = new MJDataSource();
    // One more than the size takes in the terminating zero, which readers of the clipboard's text
    // format rely on to find the end.
    source->CacheData(MJClipboardFormat::Text, std::string(part.c_str(), part.size() + 1));
    source->SetClipboard();
}

void MJUIScriptEditControl::Copy()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start != end)
        return CopyRange(start, end);
    // The caret's line, whole; the caret stays where it was.
    const int line = LineFromChar(start);
    const int first = LineIndex(line);
    // The 2 takes in the line break "\r\n", which the last line lacks, hence the limit. In
    // "ab\r\ncd" the first line gives 0 to 4; the second starts at 4 and would end at 8, but is
    // held to the text's length of 6.
    const int last = std::min(GetTextLength(), first + LineLength(line) + 2);
    CopyRange(first, last);
}

void MJUIScriptEditControl::Cut()
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    Copy();
    // Without a selection the line has been copied but stays in the text; only selected text is
    // deleted.
    if (start != end)
        Delete();
}

void MJUIScriptEditControl::OnSetFocus(MJWindowHandle previous)
{
    MJScriptEditControl::OnSetFocus(previous);
    // The parent target learns that this editor is now the active child.
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
}

void MJUIScriptEditControl::OnMouseWheel(unsigned keys, int delta, MJDrawPoint point)
{
    // Ctrl and the wheel zoom elsewhere; here they do nothing.
    if ((keys & MJMouseKeys::Control) != 0)
        return;
    MJScriptEditControl::OnMouseWheel(keys, delta, point);
}

void MJUIScriptEditControl::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    const std::uint32_t now = MJOSClock::GetMilliseconds();
    // A press counts as the second of a double click when it follows the last one within the
    // system's double-click time and no more than 4 pixels away on either axis.
    const bool second = m_pressed && now - m_pressTime <= MJInput::GetDoubleClickTime() &&
                        std::abs(point.x - m_pressPoint.x) <= 4 &&
                        std::abs(point.y - m_pressPoint.y) <= 4;
    // The base handler runs first because it places the caret, from which SelectWord works.
    MJScriptEditControl::OnLButtonDown(keys, point);
    // A second press completes the pair, so a quick third one starts a new pair instead of
    // selecting the word again.
    m_pressed = !second;
    m_pressTime = now;
    m_pressPoint = point;
    if (second)
        SelectWord();
}

void MJUIScriptEditControl::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    MJScriptEditControl::OnLButtonDown(keys, point);
    // This message already stands for a complete double click; the next press must not be paired
    // with it.
    m_pressed = false;
    SelectWord();
}

// Selects the run of word characters around the caret, or a single character of another kind. On
// white space with no word or sign just before it, the selection ends up empty.
void MJUIScriptEditControl::SelectWord()
{
    int caret = 0;
    int unused = 0;
    GetSel(caret, unused);
    const int line = LineFromChar(caret);
    const std::string text = GetLine(line, MaxLineRead);
    const int lineStart = LineIndex(line);
    const int length = LineLength(line);
    // A read that fills the limit may have been cut short, so such a line is left alone rather
    // than selected by incomplete text.
    if (length == 0 || static_cast<int>(text.size()) >= MaxLineRead)
        return;
    const int column = caret - lineStart;
    int start = column;
    int end = column;
    // Columns outside the line read as blanks, which lets the caret stand at the line's end and
    // stops the searches at both edges.
    auto at = [&](int i) { return i >= 0 && i < length ? text[static_cast<std::size_t>(i)] : ' '; };
    // A caret right behind a word still means that word. In "foo = 1" with the caret at column 3,
    // the blank there moves start and end back to 2, and the loops below widen them to 0 and 3.
    if (IsWhite(at(column)) && column > 0 && !IsWhite(at(column - 1)))
    {
        --start;
        --end;
    }
    if (IsWordCharacter(at(start)))
    {
        while (start > 0 && IsWordCharacter(at(start - 1)))
            --start;
        while (end < length && IsWordCharacter(at(end)))
            ++end;
    }
    else if (!IsWhite(at(start)))
        end = start + 1;
    SetSel(lineStart + start, lineStart + end);
    Invalidate(false);
}

void MJUIScriptEditControl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    const bool control = MJInput::IsKeyStateDown(MJVK::Control);
    const bool shift = MJInput::IsKeyStateDown(MJVK::Shift);
    // Combinations with Shift as well as Ctrl are left to the base editor.
    if (control && !shift)
    {
        switch (key)
        {
        case 'Z':
        case 'Y':
            // Undo belongs to the project's list, which the program's own
            // keys reach; the editor's history would change the text behind
            // its back.
            return;
        // Cut and copy are handled here so that the keys follow the same rule as the commands,
        // taking the caret's line when nothing is selected.
        case 'X':
            Cut();
            return;
        case 'C':
            Copy();
            return;
        default:
            break;
        }
    }
    MJScriptEditControl::OnKeyDown(key, keyData);
}

// ZANScriptEditControl

ZANScriptEditControl::ZANScriptEditControl()
{
    m_edit.SetParentTarget(this);
}

ZANScriptEditControl::~ZANScriptEditControl()
{
    // The children go with the window, before the members they are.
    if (IsWindow())
        DestroyWindow();
}

// The file is taken over in every case. If the window already stands under the same parent,
// nothing is rebuilt and the result is false; under another parent it is destroyed and made anew.
bool ZANScriptEditControl::Create(MJWnd* parent, ZANFile* file)
{
    m_file = file;
    if (IsWindow())
    {
        if (GetParentWindow() == parent)
            return false;
        DestroyWindow();
    }
    if (!CreateControl(MJWS::Child | MJWS::Visible, MJDrawRect(0, 0, 200, 200), parent, 0))
        return false;
    SetWindowText("ZANScriptEditControl");
    return true;
}

void ZANScriptEditControl::SetAction(MJAutoInterface2<ZANScriptAction> action)
{
    m_action = std::move(action);
    // Before there is a window the action is only remembered; OnCreate then shows its text.
    if (IsWindow())
        RefreshText();
}

void ZANScriptEditControl::Update(const MJEditor::MJUpdateHintList& hints)
{
    if (!m_action)
        return;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const auto* hint = dynamic_cast<const ZANActionUpdateHint*>(hints.GetHint(i, reversed));
        // One matching hint is enough, because RefreshText compares the whole text. The editor's
        // own changes come back this way too and find the texts already equal.
        if (hint != nullptr && hint->GetAction().Get() == m_action.Get())
        {
            if (IsWindow())
                RefreshText();
            return;
        }
    }
}

bool ZANScriptEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    return m_edit.ProcessUINotification(notification);
}

// Builds the edit box, the status pane and the divider between them. A result of -1 makes the
// creation of the window fail, so the steps after it can count on all three children.
int ZANScriptEditControl::OnCreate(MJCreateParams& params)
{
    if (MJControlBase::OnCreate(params) != 0)
        return -1;
    const MJDrawRect client = GetClientRect();
    if (!m_edit.Create(MJWS::Child | MJWS::Visible | MJWS::VScroll | MJWS::HScroll |
                           MJES::WantReturn | MJES::AutoVScroll | MJES::AutoHScroll |
                           MJES::Multiline,
                       client, this, ms_edit_id))
        return -1;
    if (!m_pane.Create(MJWS::Child | MJWS::VScroll | MJWS::HScroll, client, this, ms_pane_id))
        return -1;
    m_pane.ShowWindow(MJShow::Show);
    if (!m_divider.CreateDivider(this, MJDrawRect(0, 0, client.Width(), ms_divider_height),
                                 ms_divider_id))
        return -1;
    m_divider.SetDirection(MJDividerControl::DirectionHorizontal);
    m_divider.SetMode(MJDividerControl::ModeFlat);
    if (m_action)
        RefreshText();
    // The timer ticks at the same interval that OnTimer requires as a pause, so a check comes
    // roughly one to two intervals after the last change.
    MJMessageQueue::SetTimer(this, ms_timer_id, ms_check_interval);
    return 0;
}

void ZANScriptEditControl::OnDestroy()
{
    MJMessageQueue::KillTimer(this, ms_timer_id);
    MJControlBase::OnDestroy();
}

void ZANScriptEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    Layout();
}

// Places everything from the bottom up: pane, divider, then gutter and edit box side by side in
// what is left. Sizes can arrive before the edit box exists or while the client area is empty, and
// are then ignored.
void ZANScriptEditControl::Layout()
{
    const MJDrawRect client = GetClientRect();
    if (client.Width() <= 0 || client.Height() <= 0 || !m_edit.IsWindow())
        return;
    const int half = client.Height() / 2;
    // The minimum is applied after the half, so it wins in a very low window. With a client height
    // of 400, a pane of 250 is cut to 200, given a smaller minimum. The cut value is stored, so
    // the pane does not grow back by itself when the window does.
    if (m_paneHeight > half)
        m_paneHeight = half;
    if (m_paneHeight < ms_minimum_pane_height)
        m_paneHeight = ms_minimum_pane_height;
    const int paneTop = client.bottom - m_paneHeight;
    const int dividerTop = paneTop - ms_divider_height;
    m_gutter = MJDrawRect(client.left, client.top, client.left + ms_gutter_width, dividerTop);
    m_edit.MoveWindow(
        MJDrawRect(client.left + ms_gutter_width, client.top, client.right, dividerTop));
    m_divider.MoveWindow(MJDrawRect(client.left, dividerTop, client.right, paneTop));
    m_pane.MoveWindow(MJDrawRect(client.left, paneTop, client.right, client.bottom));
    // The pane may grow to half the height and shrink to its minimum.
    const MJDrawRect limit(client.left, dividerTop - std::max(0, half - m_paneHeight), client.right,
                           paneTop + std::max(0, m_paneHeight - ms_minimum_pane_height));
    // The limit surrounds the divider's present place: with half at 200 and a pane of 120, it
    // reaches 80 above the divider. The std::max calls keep it from turning inside out when the
    // minimum is larger than half.
    m_divider.SetDragLimit(limit, true);
    m_edit.Invalidate();
    m_divider.Invalidate();
    m_pane.Invalidate();
    Invalidate();
}

void ZANScriptEditControl::OnSetFocus(MJWindowHandle)
{
    if (m_edit.IsWindow())
        m_edit.SetFocus();
}

void ZANScriptEditControl::RefreshText()
{
    if (!m_action || !m_edit.IsWindow())
        return;
    const MJString& text = m_action->GetScriptText();
    // Equal text must not be set again: after each keystroke's command the hint leads here, and a
    // rewrite could disturb the caret and selection while the user types.
    if (m_edit.GetWindowText() == text)
        return;
    // SetScript can raise the same change notification as typing. The flag makes OnEditChange
    // return before it records the program's own update as a user's edit.
    m_settingText = true;
    m_edit.SetScript(text, true, true);
    m_settingText = false;
    // The status is of the text shown: it is checked again after the pause.
    m_pending = true;
    m_pendingSince = MJOSClock::GetMilliseconds();
}

std::intptr_t ZANScriptEditControl::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_edit_id && code == MJEN::Change)
    {
        OnEditChange();
        return 0;
    }
    return MJControlBase::OnCommand(id, code, control);
}

void ZANScriptEditControl::OnEditChange()
{
    // The pause restarts before the tests below, so text set by the program is checked as well,
    // and each further keystroke puts the check off again.
    m_pending = true;
    m_pendingSince = MJOSClock::GetMilliseconds();
    if (m_settingText || !m_action || m_file == nullptr)
        return;
    MJScriptEditControl::EditChange change;
    // The action still holds the text from before the edit, so comparing it with the box yields
    // the position and the removed and inserted parts.
    m_edit.CalculateChange(m_action->GetScriptText(), change);
    // A notification without a real difference must not leave an empty step in the undo list.
    if (change.m_removed == 0 && change.m_inserted == 0)
        return;
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Edit script");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    if (command == nullptr)
        return;
    // Given the command, the action adds a typing step and a hint to it instead of changing its
    // text directly.
    m_action->ReplaceScriptText(change.m_position, change.m_removedText, change.m_insertedText,
                                command);
    undo.CommitCommand(command);
}

void ZANScriptEditControl::OnTimer(unsigned id)
{
    if (id == ms_timer_id && m_pending &&
        MJOSClock::GetMilliseconds() - m_pendingSince > ms_check_interval)
    {
        m_pending = false;
        CheckSyntax();
    }
    MJControlBase::OnTimer(id);
}

void ZANScriptEditControl::CheckSyntax()
{
    // The options as publishing takes them, so that the check and the movie
    // agree on what compiles.
    MJAutoInterface2<ZANScriptOptions> options = ZANScriptOptions::Get();
    MJString errors;
    // The text comes from the edit box, so what is checked is what the user sees, even if the
    // action holds something else.
    const bool correct =
        MJScriptCheckSyntax(m_edit.GetWindowText(), options->GetScriptOptions(), errors);
    std::string status = static_cast<const char*>(ZANLoadBasicActionsString(
        correct ? ZANBasicActionsStringScriptOK : ZANBasicActionsStringScriptErrors));
    // Messages are listed whenever there are some, whatever the result of the check.
    if (errors.GetLength() != 0)
    {
        status += "\nErrors:\n";
        status += static_cast<const char*>(errors);
    }
    m_pane.SetText(status);
    m_edit.UpdateFormatting();
    if (m_markedLine < 0)
        return;
    // The mark stays while an error still names its line.
    bool named = false;
    for (std::size_t at = status.find("\n("); at != std::string::npos && !named;
         at = status.find("\n(", at + 1))
    {
        // Each "\n(" may begin an error line, and at + 1 is the bracket itself. The status counts
        // lines from 1 and m_markedLine from 0, so a mark at 4 stays as long as some line starts
        // with "(5)".
        long long number = 0;
        named = ReadLineNumber(status, at + 1, number) && number == m_markedLine + 1;
    }
    if (!named)
    {
        m_markedLine = -1;
        InvalidateGutter();
    }
}

// Takes a line of the status pane and works only if it begins with a bracketed number. For "(3)
// ..." the caret goes to the start of line index 2, which becomes the marked line; otherwise caret
// and mark stay as they are.
bool ZANScriptEditControl::GoToErrorLine(const std::string& text)
{
    long long number = 0;
    if (!ReadLineNumber(text.substr(0, ms_max_error_line), 0, number))
        return false;
    // Only a line of the script: a number past its end or 0 names none.
    if (number < 1 || number > m_edit.GetLineCount())
        return false;
    const int line = static_cast<int>(number) - 1;
    m_edit.SetFocus();
    const int start = m_edit.LineIndex(line);
    // Equal ends make an empty selection, which just places the caret.
    m_edit.SetSel(start, start);
    m_edit.Invalidate(false);
    m_markedLine = line;
    InvalidateGutter();
    return true;
}

std::intptr_t ZANScriptEditControl::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_divider_id)
    {
        if (header.code == MJDividerControl::NotifyMove)
        {
            const MJDrawRect divider = ScreenToClient(m_divider.GetWindowRect());
            // The pane begins where the divider ends, so its height follows from the divider's
            // lower edge once that is converted from screen to client coordinates. Layout then
            // applies the height limits and moves the other children.
            m_paneHeight = GetClientRect().bottom - divider.bottom;
            Layout();
        }
        return 0;
    }
    if (id == ms_pane_id && header.code == MJNM::DblClk)
    {
        // The header is the leading part of the pane's larger record. The cast holds only for this
        // id and code, which is why both are tested first.
        const auto& notify = reinterpret_cast<const MJTextPaneNotify&>(header);
        const int line = m_pane.FindLine(notify.point);
        if (line >= 0)
            GoToErrorLine(m_pane.GetLineText(line));
        return 0;
    }
    return MJControlBase::OnNotify(id, header);
}

std::intptr_t ZANScriptEditControl::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::SetCursor && static_cast<int>(msg.param) == MJHitClient)
    {
        const MJDrawPoint point = ScreenToClient(MJWindowManager::GetCursorPos());
        // During a drag the arrow stays even when the pointer leaves the gutter. Returning 1 marks
        // the message as handled, so that default handling does not replace the cursor.
        if (m_dragging || m_gutter.Contains(point))
        {
            MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
            return 1;
        }
    }
    return MJControlBase::WindowProc(msg);
}

void ZANScriptEditControl::InvalidateGutter()
{
    if (IsWindow())
        InvalidateRect(&m_gutter, false);
}

void ZANScriptEditControl::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    dc.FillSolidRect(m_gutter, MJRGB(224, 224, 224));
    if (m_markedLine < 0)
        return;
    const int b = m_gutter.top +
                  (m_markedLine - m_edit.GetFirstVisibleLine()) * MJScriptEditControl::LineHeight;
    const MJDrawPoint arrow[] = {{m_gutter.left + 4, b + 3},
                                 {m_gutter.right - 7, b + 3},
                                 {m_gutter.right - 4, b + 6},
                                 {m_gutter.right - 8, b + 10},
                                 {m_gutter.left + 4, b + 10}};
    // The null pen leaves the arrow without an outline. The previous pen and brush are put back
    // afterwards because the drawing context belongs to the caller.
    const MJPen oldPen = dc.SelectPen(MJPen::Null());
    const MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(MJRGB(128, 0, 0)));
    dc.Polygon(arrow, 5);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

int ZANScriptEditControl::LineAt(MJDrawPoint point) const
{
    // Layout gives the gutter and the edit box the same top, so subtracting it turns a point of
    // this window into a height within the edit box.
    return m_edit.FindLine(point.y - m_gutter.top);
}

void ZANScriptEditControl::LeftMouseDown(MJDrawPoint point, unsigned)
{
    m_edit.SetFocus();
    if (m_gutter.Contains(point))
    {
        const int line = LineAt(point);
        m_edit.SelectLines(line, line);
        m_edit.Invalidate(false);
    }
}

// Only a drag that starts in the gutter selects lines. The line under the starting point stays the
// fixed end, and the first update selects it at once.
void ZANScriptEditControl::BeginLeftDrag(MJDrawPoint point, unsigned flags)
{
    if (!m_gutter.Contains(point))
        return;
    m_dragging = true;
    m_dragLine = LineAt(point);
    UpdateLeftDrag(point, flags);
}

void ZANScriptEditControl::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    if (!m_dragging)
        return;
    // The pointer may be above the starting line, so the second line can be the smaller one.
    m_edit.SelectLines(m_dragLine, LineAt(point));
    m_edit.Invalidate(false);
}

void ZANScriptEditControl::EndLeftDrag(MJDrawPoint, unsigned)
{
    // The selection made by the last update stays.
    m_dragging = false;
}

void ZANScriptEditControl::CancelLeftDrag()
{
    // Without a drag in progress the user's selection must not be touched. Otherwise it collapses
    // to a caret at the start of the line where the drag began.
    if (!m_dragging)
        return;
    const int start = m_edit.LineIndex(m_dragLine);
    m_edit.SetSel(start, start);
    m_edit.Invalidate(false);
    m_dragging = false;
}
