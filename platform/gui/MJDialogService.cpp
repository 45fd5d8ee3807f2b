/*
 * Shows message boxes drawn by this code, and answers file, folder and colour dialogs, from a test
 * script when one is set. A message box request becomes a BoxWnd on the stack, which measures its
 * text, makes its window and controls, disables the windows that must wait and runs a modal loop.
 * Clicks and keys end that loop with a button id, which becomes the answer. With a script,
 * requests are recorded and the box receives a posted message that makes it answer itself through
 * simulated input. Without one, a headless backend gets the default button at once, and file and
 * folder dialogs go to the backend.
 */
#include "platform/gui/MJDialogService.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"

// What the message box takes from the script.
struct MJDialogScriptAccess
{
    // These hand out references, so popping an answer or counting an unanswered box changes the
    // script itself.
    static auto& Answers(MJDialogScript& s) { return s.m_boxAnswers; }
    static int& Unanswered(MJDialogScript& s) { return s.m_unanswered; }
    static std::function<void(MJWnd&)>& OnShown(MJDialogScript& s) { return s.m_onShown; }
};

namespace
{
// Not owned. Null means no script, and both MessageBox and a running box decide by it what to do.
MJDialogScript* g_script = nullptr;

const char* const BoxClass = "MJMessageBox";
const char* const ButtonClass = "MJMessageBoxButton";
const char* const CheckClass = "MJMessageBoxCheck";
// The check box reports through the same Command message as the buttons, so its id must differ
// from every button id.
constexpr unsigned CheckId = 100;
// Run posts this to its own box once it is shown, so that the script acts from inside the modal
// loop.
constexpr unsigned ScriptMessage = MJMsg::User + 1;

// The box's measures, in pixels.
constexpr int Margin = 11;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int CheckSize = 13;
// Limits the text only: a long check box label or the row of buttons can still make the box wider.
constexpr int MaxTextWidth = 480;

// Called at the start of every Run, so the same class names are registered again for each box.
void RegisterClasses()
{
    MJWindowClass box;
    box.name = BoxClass;
    box.background = MJSysColour::BtnFace;
    box.cursor = MJStandardCursor::Arrow;
    MJWindowManager::RegisterClass(box);
    MJWindowClass button;
    button.name = ButtonClass;
    button.background = MJSysColour::BtnFace;
    button.cursor = MJStandardCursor::Arrow;
    MJWindowManager::RegisterClass(button);
    // Copies the button's background and cursor; only the name differs.
    MJWindowClass check = button;
    check.name = CheckClass;
    MJWindowManager::RegisterClass(check);
}

// The order is the order on screen from left to right, and the one DefaultIndex counts in. An
// unknown type gives a lone OK, so the list is never empty; SafeAnswer and MoveFocus depend on
// that.
std::vector<int> ButtonsOf(unsigned style)
{
    switch (style & MJMB::TypeMask)
    {
    case MJMB::OKCancel:
        return {MJID::OK, MJID::Cancel};
    case MJMB::AbortRetryIgnore:
        return {MJID::Abort, MJID::Retry, MJID::Ignore};
    case MJMB::YesNoCancel:
        return {MJID::Yes, MJID::No, MJID::Cancel};
    case MJMB::YesNo:
        return {MJID::Yes, MJID::No};
    case MJMB::RetryCancel:
        return {MJID::Retry, MJID::Cancel};
    default:
        return {MJID::OK};
    }
}

bool Has(const std::vector<int>& buttons, int id)
{
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// What Escape (and closing the box) answers; 0 when the box cannot be left that way.
int EscapeAnswer(const std::vector<int>& buttons)
{
    // Cancel wins wherever it is offered, and a lone OK counts as leaving. Yes/No and
    // Abort/Retry/Ignore give 0, so the user has to pick a button.
    if (Has(buttons, MJID::Cancel))
        return MJID::Cancel;
    if (buttons.size() == 1 && buttons[0] == MJID::OK)
        return MJID::OK;
    return 0;
}

// The answer when the box must end without the user: as careful as the box allows.
int SafeAnswer(const std::vector<int>& buttons)
{
    // The order of this list decides: Yes/No/Cancel gives Cancel, Yes/No gives No,
    // Abort/Retry/Ignore gives Abort. A lone OK matches none and is taken by front().
    for (int id : {MJID::Cancel, MJID::No, MJID::Abort})
        if (Has(buttons, id))
            return id;
    return buttons.front();
}

int DefaultIndex(unsigned style, std::size_t count)
{
    // The masked bits hold the index times 256: 0x100 is the second button. An index past the end
    // falls back to the first, so 0x200 on a Yes/No box gives 0, which is Yes.
    std::size_t index = (style & MJMB::DefMask) >> 8;
    return static_cast<int>(index < count ? index : 0);
}

// Splits the text into lines that fit the width: at line breaks, then between
// words, then inside words too long for a line.
std::vector<std::string> WrapText(const MJFont& font, const std::string& text, int width)
{
    // The result has at least one line: empty text gives one empty line, and text that ends in a
    // line break gives an empty last line.
    std::vector<std::string> lines;
    std::string paragraph;
    auto flush = [&](const std::string& para)
    {
        std::string line;
        std::size_t i = 0;
        // The <= lets an empty paragraph through once, with an empty word, so that a blank line in
        // the text stays a blank line in the box.
        while (i <= para.size())
        {
            std::size_t end = para.find(' ', i);
            if (end == std::string::npos)
                end = para.size();
            std::string word = para.substr(i, end - i);
            // An empty line takes the word without a space, so spaces at the start of a line are
            // dropped, while double spaces inside a line are kept.
            std::string candidate = line.empty() ? word : line + " " + word;
            if (font.GetTextExtent(candidate).cx <= width)
                line = candidate;
            else
            {
                // The word does not fit behind the line so far, so that line is finished before
                // the word is looked at alone.
                if (!line.empty())
                    lines.push_back(line);
                while (font.GetTextExtent(word).cx > width && word.size() > 1)
                {
                    // At least one character is taken each time, even when none fits, or the loop
                    // would not end.
                    int fit = std::max(1, font.GetFitCount(word, width));
                    lines.push_back(word.substr(0, static_cast<std::size_t>(fit)));
                    word.erase(0, static_cast<std::size_t>(fit));
                }
                // What is left of a long word starts the next line, and following words may still
                // join it.
                line = word;
            }
            i = end + 1;
        }
        lines.push_back(line);
    };
    for (char c : text)
    {
        // Dropped so that a "\r\n" pair counts as one break.
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            flush(paragraph);
            paragraph.clear();
        }
        else
            paragraph += c;
    }
    flush(paragraph);
    return lines;
}

// SendMessage returns only when the parent has handled the command, so the box has already noted
// the result by then.
void NotifyParent(MJWnd& control)
{
    if (MJWnd* parent = control.GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(control.GetDlgCtrlID(), 0),
                            control.GetHandle());
}

// A push button or check box of the box: pressed by the mouse (with the
// capture while held) or by Space.
class BoxControl : public MJWnd
{
public:
    // Only the look of the default button. Which button Return presses is decided by the box's own
    // m_default.
    bool m_default = false;
    bool m_check = false;
    // Changed here first; the box copies it when the Command arrives.
    bool m_checked = false;

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        switch (msg.message)
        {
        case MJMsg::LButtonDown:
        // The second press of a quick pair comes as a double click and must count as a press too.
        case MJMsg::LButtonDblClk:
            SetFocus();
            SetCapture();
            m_tracking = true;
            SetPressed(true);
            return 0;
        case MJMsg::MouseMove:
            // With the capture held, moves outside the button arrive as well: dragging off it
            // lifts the button, and dragging back presses it again.
            if (m_tracking)
                SetPressed(GetClientRect().Contains(msg.point));
            return 0;
        case MJMsg::LButtonUp:
            if (m_tracking)
            {
                // Read before the capture is released, because the CaptureChanged case clears
                // m_pressed. It is false when the mouse was let go outside the button, and then
                // nothing is clicked.
                bool pressed = m_pressed;
                m_tracking = false;
                MJWindowManager::ReleaseCapture();
                SetPressed(false);
                if (pressed)
                    Clicked();
            }
            return 0;
        // Losing the capture to something else drops the press without a click.
        case MJMsg::CaptureChanged:
            m_tracking = false;
            SetPressed(false);
            return 0;
        // Space acts when it is let go. Return does not get here, since the box takes it in
        // PreTranslateMessage.
        case MJMsg::KeyUp:
            if (msg.param == MJVK::Space)
                Clicked();
            return 0;
        case MJMsg::SetFocus:
        // The frame and the dotted rectangle depend on the focus, so both changes need a repaint.
        case MJMsg::KillFocus:
            Invalidate(false);
            return 0;
        case MJMsg::Paint:
            Paint();
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

    void Clicked()
    {
        MJWndAlive alive(*this);
        if (m_check)
        {
            // Must change before the parent is told, because the box reads m_checked while
            // handling the command.
            m_checked = !m_checked;
            Invalidate(false);
        }
        if (alive)
            NotifyParent(*this);
    }

private:
    void SetPressed(bool pressed)
    {
        // Mouse moves call this again and again; only a real change costs a repaint.
        if (m_pressed == pressed)
            return;
        m_pressed = pressed;
        Invalidate(false);
    }

    void Paint()
    {
        MJPaintDC dc(*this);
        MJDrawRect r = GetClientRect();
        bool focused = MJWindowManager::GetFocus() == this;
        dc.FillSolidRect(r, MJGetSysColour(MJSysColour::BtnFace));
        MJFont font = MJFont::DefaultGui();
        MJFont old = dc.SelectFont(font);
        dc.SetBkMode(MJBkMode::Transparent);
        dc.SetTextColour(MJGetSysColour(MJSysColour::BtnText));
        std::string text = GetWindowText();
        if (m_check)
        {
            // Centres the square in the control: a height of 17 gives a top of 2.
            int top = (r.Height() - CheckSize) / 2;
            MJDrawRect box(0, top, CheckSize, top + CheckSize);
            dc.FillSolidRect(
                box, MJGetSysColour(m_pressed ? MJSysColour::BtnFace : MJSysColour::Window));
            MJDrawRect edge = box;
            dc.DrawEdge(edge, MJEdge::Sunken, MJBorder::Rect);
            if (m_checked)
            {
                // In the Marlett font the letter "a" is a tick. It is made a little smaller than
                // the square to stay inside the edge.
                MJFontDesc marlett;
                marlett.face = "Marlett";
                marlett.height = -(CheckSize - 2);
                MJFont glyphs(marlett);
                MJFont previous = dc.SelectFont(glyphs);
                MJDrawRect inner = box;
                dc.DrawText("a", inner,
                            MJTextFormat::Center | MJTextFormat::VCenter |
                                MJTextFormat::SingleLine);
                // The label below must be drawn in the GUI font again, not in Marlett.
                dc.SelectFont(previous);
            }
            MJDrawRect label(CheckSize + 4, 0, r.right, r.bottom);
            dc.DrawText(text, label,
                        MJTextFormat::Left | MJTextFormat::VCenter | MJTextFormat::SingleLine);
            if (focused)
            {
                MJDrawSize size = font.GetTextExtent(text);
                int y = (r.Height() - size.cy) / 2;
                dc.DrawFocusRect(
                    MJDrawRect(label.left - 1, y - 1, label.left + size.cx + 1, y + size.cy + 1));
            }
        }
        else
        {
            MJDrawRect face = r;
            // A focused button gets the dark frame even when it is not the default, since Return
            // would then press it. The frame takes one pixel on each side, and the edge and label
            // move inside it.
            if (m_default || focused)
            {
                dc.FrameRect(face, MJBrush::Solid(MJGetSysColour(MJSysColour::WindowFrame)));
                face = face.Deflate(1, 1);
            }
            MJDrawRect edge = face;
            if (m_pressed)
                dc.FrameRect(edge, MJBrush::Solid(MJGetSysColour(MJSysColour::BtnShadow)));
            else
                dc.DrawEdge(edge, MJEdge::Raised, MJBorder::Rect);
            MJDrawRect label = face;
            // The one pixel shift makes the button look pushed in.
            if (m_pressed)
                label = label.Offset(1, 1);
            dc.DrawText(text, label,
                        MJTextFormat::Center | MJTextFormat::VCenter | MJTextFormat::SingleLine);
            if (focused)
                dc.DrawFocusRect(face.Deflate(3, 3));
        }
        dc.SelectFont(old);
    }

    bool m_tracking = false;
    bool m_pressed = false;
};

// One message box, used for a single Run. The window procedure and the key handling only report a
// result to m_loop; Run alone takes the window down, after the loop has returned. Button ids
// double as control ids, which links the Command message, the script and the final answer.
class BoxWnd : public MJWnd
{
public:
    BoxWnd(const MJMessageBoxRequest& request) : m_request(request)
    {
        // Worked out before any window exists, so that Run still has an answer when the window
        // cannot be made.
        m_buttons = ButtonsOf(request.style);
        m_checked = request.checked;
    }

    MJMessageBoxAnswer Run();

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        switch (msg.message)
        {
        case MJMsg::Command:
        {
            unsigned id = MJCommandId(msg.param);
            // The check box only updates the state to be returned. A button of this box ends the
            // loop, and any other id is ignored.
            if (id == CheckId)
                m_checked = m_checkBox.m_checked;
            else if (Has(m_buttons, static_cast<int>(id)))
                m_loop.End(static_cast<int>(id));
            return 0;
        }
        case MJMsg::Close:
            // A box that cannot be left by Escape ignores closing too. Returning 0 keeps the
            // message from the default handling, so the window stays until Run destroys it.
            if (int answer = EscapeAnswer(m_buttons))
                m_loop.End(answer);
            return 0;
        case MJMsg::Paint:
            Paint();
            return 0;
        case ScriptMessage:
            Script();
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

    // Sees keys before the focused control does; answering true means the key goes no further.
    bool PreTranslateMessage(MJMessage& msg) override
    {
        if (msg.message == MJMsg::KeyDown || msg.message == MJMsg::SysKeyDown)
        {
            if (msg.param == MJVK::Return)
            {
                MJWnd* focus = MJWindowManager::GetFocus();
                int id = m_buttons[static_cast<std::size_t>(m_default)];
                // A focused button is pressed instead of the default one. The check box is left
                // out, so Return there still presses the default button.
                if (focus && focus->GetParentWindow() == this && focus != &m_checkBox)
                    id = static_cast<int>(focus->GetDlgCtrlID());
                m_loop.End(id);
                return true;
            }
            if (msg.param == MJVK::Escape)
            {
                if (int answer = EscapeAnswer(m_buttons))
                    m_loop.End(answer);
                // Swallowed even when Escape has no answer here.
                return true;
            }
            if (msg.param == MJVK::Tab || msg.param == MJVK::Left || msg.param == MJVK::Right)
            {
                // Left and Shift+Tab go back, Right and Tab go forward.
                MoveFocus(msg.param == MJVK::Left ||
                          (msg.param == MJVK::Tab && MJInput::IsKeyStateDown(MJVK::Shift)));
                return true;
            }
            return false;
        }
        if (msg.message == MJMsg::Char || msg.message == MJMsg::SysChar)
        {
            // The underlined letter presses its button.
            std::uint32_t c = static_cast<std::uint32_t>(msg.param);
            // Turns capitals into small letters, so that Shift and Caps Lock make no difference:
            // 'Y' (0x59) becomes 'y' (0x79).
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
            for (int id : m_buttons)
            {
                const char* text = MJDialogService::GetButtonText(id);
                const char* amp = std::strchr(text, '&');
                // Setting bit 0x20 makes the marked letter small for the comparison. Texts without
                // '&', such as OK and Cancel, have no letter key.
                if (amp && amp[1] && static_cast<std::uint32_t>(amp[1] | 0x20) == c)
                {
                    m_loop.End(id);
                    return true;
                }
            }
            // An Alt+letter that matches nothing stops here, while a plain character goes on to
            // the control.
            return msg.message == MJMsg::SysChar;
        }
        return false;
    }

private:
    void Layout(int& width, int& height);
    void Paint();
    void Script();
    // Whether pressing the key ends the box.
    bool KeyCloses(unsigned vk) const
    {
        // These tests have to follow what PreTranslateMessage does with the same keys, because the
        // script relies on them before it presses one.
        if (vk == MJVK::Return)
            return true;
        if (vk == MJVK::Escape)
            return EscapeAnswer(m_buttons) != 0;
        for (int id : m_buttons)
        {
            const char* amp = std::strchr(MJDialogService::GetButtonText(id), '&');
            // Clearing bit 0x20 gives the capital letter, which is also the virtual key code of a
            // letter key.
            if (amp && amp[1] && static_cast<unsigned>(amp[1] & ~0x20) == vk)
                return true;
        }
        return false;
    }
    void MoveFocus(bool back)
    {
        // The buttons from left to right, then the check box when there is one.
        std::vector<MJWnd*> order;
        for (auto& b : m_buttonWnds)
            order.push_back(b.get());
        if (m_checkBox.IsWindow())
            order.push_back(&m_checkBox);
        auto at = std::find(order.begin(), order.end(), MJWindowManager::GetFocus());
        // When the focus is on none of them, the step is counted from the first button.
        std::size_t i = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
        // Adding the size before taking one away keeps the unsigned index from going below zero:
        // with three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2.
        i = back ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
        order[i]->SetFocus();
    }

    MJMessageBoxRequest m_request;
    std::vector<int> m_buttons;
    std::vector<std::unique_ptr<BoxControl>> m_buttonWnds;
    // Has a window only when the request brings a check box text, so other code asks IsWindow
    // first.
    BoxControl m_checkBox;
    // The state handed back. It starts as the request's and follows the check box through Command.
    bool m_checked = false;
    // An index into m_buttons and m_buttonWnds, not a button id.
    int m_default = 0;
    MJModalLoop m_loop;
    std::vector<std::string> m_lines;
    MJDrawRect m_textRect;
    MJDrawRect m_iconRect;
    int m_lineHeight = 0;
};

// Only measures: it answers the client size and keeps the lines and rectangles for Paint. Run
// places the check box and buttons with the same distances, so a change here must be made there
// too.
void BoxWnd::Layout(int& width, int& height)
{
    MJFont font = MJFont::DefaultGui();
    m_lineHeight = font.GetMetrics().height;
    m_lines = WrapText(font, m_request.text, MaxTextWidth);
    int textWidth = 0;
    for (const std::string& line : m_lines)
        textWidth = std::max(textWidth, font.GetTextExtent(line).cx);
    int textHeight = m_lineHeight * static_cast<int>(m_lines.size());
    bool icon = (m_request.style & MJMB::IconMask) != 0;
    int left = Margin + (icon ? IconSize + Margin : 0);
    int top = Margin;
    // Text lower than the icon is centred beside it: 16 pixels of text start at 11 + (32 - 16) / 2
    // = 19.
    if (icon && textHeight < IconSize)
        top += (IconSize - textHeight) / 2;
    m_iconRect =
        icon ? MJDrawRect(Margin, Margin, Margin + IconSize, Margin + IconSize) : MJDrawRect();
    m_textRect = MJDrawRect(left, top, left + textWidth, top + textHeight);
    int contentBottom = std::max(m_textRect.bottom, m_iconRect.bottom);
    int checkWidth = 0;
    if (!m_request.checkText.empty())
        checkWidth = CheckSize + 4 + font.GetTextExtent(m_request.checkText).cx + 2;
    // Each button brings a gap and the last gap is taken off again: three buttons need 3 * 81 - 6
    // = 237 pixels.
    int buttonsWidth = static_cast<int>(m_buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    // The widest of the text, the check box row and the button row decides. The check box starts
    // at the text's left edge, so the icon's space counts for it too.
    width = std::max(
        {m_textRect.right + Margin, left + checkWidth + Margin, buttonsWidth + 2 * Margin});
    // Below the text and icon come 14 + 23 + 11 = 48 pixels for the button row, and 8 + 13 + 4 =
    // 25 more when there is a check box.
    height = contentBottom + (checkWidth ? 8 + CheckSize + 4 : 0) + 14 + ButtonHeight + Margin;
}

void BoxWnd::Paint()
{
    MJPaintDC dc(*this);
    MJFont font = MJFont::DefaultGui();
    MJFont old = dc.SelectFont(font);
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(MJGetSysColour(MJSysColour::WindowText));
    // Draws the lines that Layout wrapped, so the text fills just the space that was measured for
    // it.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        dc.TextOut(m_textRect.left, m_textRect.top + static_cast<int>(i) * m_lineHeight,
                   m_lines[i]);
    unsigned icon = m_request.style & MJMB::IconMask;
    if (icon)
    {
        MJDrawRect r = m_iconRect;
        MJPen outline(MJPenStyle::Solid, 1, MJRGB(0, 0, 0));
        MJPen oldPen = dc.SelectPen(outline);
        // Set up for the exclamation sign; the other icons replace all three below.
        const char* mark = "!";
        MJColour fill = MJRGB(255, 255, 0);
        MJColour ink = MJRGB(0, 0, 0);
        if (icon == MJMB::IconExclamation)
        {
            // With the icon at (11, 11) the corners are (27, 12), (42, 41) and (11, 41).
            const MJDrawPoint triangle[] = {
                {r.left + 16, r.top + 1}, {r.right - 1, r.bottom - 2}, {r.left, r.bottom - 2}};
            MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(fill));
            dc.Polygon(triangle, 3);
            dc.SelectBrush(oldBrush);
        }
        else
        {
            // Stop is a white X on red, the question a blue mark on white, and any other icon
            // value a blue "i" on white.
            fill = icon == MJMB::IconStop ? MJRGB(255, 0, 0) : MJRGB(255, 255, 255);
            ink = icon == MJMB::IconStop ? MJRGB(255, 255, 255) : MJRGB(0, 0, 255);
            mark = icon == MJMB::IconStop ? "X" : icon == MJMB::IconQuestion ? "?" : "i";
            MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(fill));
            dc.Ellipse(r);
            dc.SelectBrush(oldBrush);
        }
        dc.SelectPen(oldPen);
        MJFontDesc bold;
        bold.weight = 700;
        bold.height = -18;
        MJFont markFont(bold);
        // The font this replaces needs no keeping, as the one to restore at the end was saved
        // above.
        dc.SelectFont(markFont);
        dc.SetTextColour(ink);
        // Moves the mark down into the wider part of the triangle.
        MJDrawRect markRect = r.Offset(0, icon == MJMB::IconExclamation ? 4 : 0);
        dc.DrawText(mark, markRect,
                    MJTextFormat::Center | MJTextFormat::VCenter | MJTextFormat::SingleLine);
    }
    dc.SelectFont(old);
}

// Answers the box as the script says, by simulated mouse and keys where possible, so that the same
// handlers run as for a user. Whenever the script has no usable answer, the box is counted as
// unanswered and ended with SafeAnswer, so it cannot wait for ever.
void BoxWnd::Script()
{
    // Paint the box first, so that whoever looks sees it.
    MJMessage m;
    while (MJMessageQueue::PeekMessage(m, MJPeek::Remove, this, MJMsg::Paint, MJMsg::Paint))
    {
        // A quit passes every filter: it belongs to the loops, which must
        // still see it.
        if (m.message == MJMsg::Quit)
        {
            MJMessageQueue::PostQuitMessage(static_cast<int>(m.param));
            // The quit just posted would be found again by the next peek, so the loop has to stop.
            break;
        }
        MJMessageQueue::DispatchMessage(m);
    }
    // The script may have been taken away since the message was posted; the box then stays open
    // for the user.
    MJDialogScript* script = g_script;
    if (!script)
        return;
    if (MJDialogScriptAccess::OnShown(*script))
        MJDialogScriptAccess::OnShown (*script)(*this);
    // Looked at after the callback, which may therefore still add an answer for this very box.
    auto& answers = MJDialogScriptAccess::Answers(*script);
    if (answers.empty())
    {
        ++MJDialogScriptAccess::Unanswered(*script);
        m_loop.End(SafeAnswer(m_buttons));
        return;
    }
    // A copy, because pop_front destroys the element.
    auto answer = answers.front();
    answers.pop_front();
    // A click toggles, so it is made only when the wanted state is given and differs from the
    // present one.
    if (answer.checked && m_checkBox.IsWindow() && *answer.checked != m_checkBox.m_checked)
    {
        MJDrawRect r = m_checkBox.GetWindowRect();
        MJInput::Click(MJMouseButton::Left, {r.left + CheckSize / 2, (r.top + r.bottom) / 2});
    }
    // Button 0 marks an answer given as a key.
    if (answer.button == 0)
    {
        // A key that would leave the box open, such as Tab, is not pressed at all and counts as no
        // answer.
        if (KeyCloses(answer.key))
            MJInput::KeyPress(answer.key);
        else
        {
            ++MJDialogScriptAccess::Unanswered(*script);
            m_loop.End(SafeAnswer(m_buttons));
        }
        return;
    }
    MJWnd* button = GetDlgItem(static_cast<unsigned>(answer.button));
    // Finding a child with the id is not enough, since the check box is a child too and would not
    // end the box.
    if (!button || !Has(m_buttons, answer.button))
    {
        ++MJDialogScriptAccess::Unanswered(*script);
        m_loop.End(SafeAnswer(m_buttons));
        return;
    }
    MJDrawRect r = button->GetWindowRect();
    MJInput::Click(MJMouseButton::Left, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The order matters: measure, make the window, fit it to its frame, add the controls, make the
// other windows wait, then show and loop. Afterwards the others are enabled and one activated
// before the box is destroyed.
MJMessageBoxAnswer BoxWnd::Run()
{
    RegisterClasses();
    m_default = DefaultIndex(m_request.style, m_buttons.size());
    int width = 0, height = 0;
    Layout(width, height);

    // An owner that has no window counts as none. A child window stands for its top-level window,
    // because only top-level windows are disabled below.
    MJWnd* owner = m_request.owner && m_request.owner->IsWindow()
                       ? m_request.owner->GetTopLevelWindow()
                       : nullptr;
    // A box given no owner belongs to the window the user was working in: it
    // waits while the box is up and has the keyboard back afterwards. A
    // task-modal box keeps making every window wait, and still gives the
    // activation back to the window that had it.
    MJWnd* before = MJWindowManager::GetModalOwner();
    if (!owner && !(m_request.style & MJMB::TaskModal))
        owner = before;
    // Handles are kept because these windows may be destroyed while the box is up, and a pointer
    // would then dangle.
    MJWindowHandle ownerHandle = owner ? owner->GetHandle() : 0;
    MJWindowHandle backHandle = owner ? ownerHandle : before ? before->GetHandle() : 0;
    std::string caption = m_request.caption.empty() ? "Error" : m_request.caption;
    std::uint32_t exStyle = MJWSEx::DlgModalFrame;
    if (m_request.style & MJMB::SystemModal)
        exStyle |= MJWSEx::Topmost;
    // Without a window nobody can be asked, so the careful answer goes back with the check state
    // as requested.
    if (!CreateEx(exStyle, BoxClass, caption, MJWS::Popup | MJWS::Caption | MJWS::SysMenu,
                  MJDrawRect(0, 0, width, height), owner))
        return {SafeAnswer(m_buttons), m_checked};
    // Grow the window by its frame so that the client area holds the layout.
    MJDrawRect frame = GetPlacement();
    MJDrawRect client = GetClientArea();
    // Adds what the frame takes: if a window made 300 wide has a client area of 294, it becomes
    // 300 + 300 - 294 = 306.
    int outerWidth = width + frame.Width() - client.Width();
    int outerHeight = height + frame.Height() - client.Height();
    // Centred on the owner, or without one on the monitor that holds the mouse pointer.
    MJDrawRect around =
        owner ? owner->GetWindowRect()
              : MJWindowManager::MonitorFromPoint(MJWindowManager::GetCursorPos()).work;
    MJDrawRect work = MJWindowManager::MonitorFromPoint(
                          {(around.left + around.right) / 2, (around.top + around.bottom) / 2})
                          .work;
    int x = around.left + (around.Width() - outerWidth) / 2;
    int y = around.top + (around.Height() - outerHeight) / 2;
    // The left and top limits are applied last, so a box larger than the work area keeps its top
    // left corner in view: 900 pixels on a 0 to 800 area give -100, then 0.
    x = std::max(work.left, std::min(x, work.right - outerWidth));
    y = std::max(work.top, std::min(y, work.bottom - outerHeight));
    MoveWindow(MJDrawRect(x, y, x + outerWidth, y + outerHeight));

    int buttonsWidth = static_cast<int>(m_buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    int bx = (width - buttonsWidth) / 2;
    int by = height - Margin - ButtonHeight;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
    {
        auto button = std::make_unique<BoxControl>();
        button->m_default = static_cast<int>(i) == m_default;
        int left = bx + static_cast<int>(i) * (ButtonWidth + ButtonGap);
        button->CreateEx(0, ButtonClass, MJDialogService::GetButtonText(m_buttons[i]),
                         MJWS::Child | MJWS::Visible | MJWS::TabStop,
                         MJDrawRect(left, by, left + ButtonWidth, by + ButtonHeight), this,
                         static_cast<unsigned>(m_buttons[i]));
        // Kept in the order of m_buttons, so that m_default fits both lists.
        m_buttonWnds.push_back(std::move(button));
    }
    if (!m_request.checkText.empty())
    {
        // Set before the window is made, so that it is first painted as a check box in the right
        // state.
        m_checkBox.m_check = true;
        m_checkBox.m_checked = m_checked;
        // Counts back from the buttons and so ends up 8 pixels below the text or icon, as Layout
        // planned.
        int top = by - 14 - CheckSize - 4;
        MJFont font = MJFont::DefaultGui();
        int right =
            m_textRect.left + CheckSize + 4 + font.GetTextExtent(m_request.checkText).cx + 2;
        m_checkBox.CreateEx(
            0, CheckClass, m_request.checkText, MJWS::Child | MJWS::Visible | MJWS::TabStop,
            MJDrawRect(m_textRect.left, top, right, top + CheckSize + 4), this, CheckId);
    }

    // The owner, or with a task-modal box every window of the thread, waits.
    std::vector<MJWnd*> disabled;
    for (MJWnd* t : MJWindowManager::GetTopLevelWindows())
    {
        // Windows that are already disabled are left out, or they would be wrongly enabled when
        // the box closes.
        if (t == this || !t->IsWindowEnabled() || !t->IsWindowVisible())
            continue;
        // A known owner is the only window to wait, even with the task-modal style. All the others
        // wait only when that style comes without an owner.
        if (t == owner || (!owner && (m_request.style & MJMB::TaskModal)))
        {
            t->EnableWindow(false);
            disabled.push_back(t);
        }
    }
    // The pointers are not used after the loop, for the same reason as with the owner.
    std::vector<MJWindowHandle> disabledHandles;
    for (MJWnd* w : disabled)
        disabledHandles.push_back(w->GetHandle());

    ShowWindow(MJShow::Show);
    m_buttonWnds[static_cast<std::size_t>(m_default)]->SetFocus();
    // Posted rather than called, so that it is handled when the loop below is running.
    if (g_script)
        PostMessage(ScriptMessage);
    int result = m_loop.Run();
    // A quit ends the loop with no button chosen.
    if (result == MJModalLoop::QuitResult)
        result = SafeAnswer(m_buttons);

    // The owner comes back before the box goes, so that it takes the activation.
    for (MJWindowHandle h : disabledHandles)
        if (MJWnd* w = MJWnd::FromHandle(h))
            w->EnableWindow(true);
    // Comes after the enabling, so that the window can take input when it becomes active.
    if (MJWnd* back = MJWnd::FromHandle(backHandle))
        MJWindowManager::SetActiveWindow(back);
    DestroyWindow();
    return {result, m_checked};
}
} // namespace

// Answers are used in the order they were added, one for each box. Leaving out the check state
// leaves the check box as it is.
void MJDialogScript::AnswerMessageBox(int button, std::optional<bool> checked)
{
    m_boxAnswers.push_back({button, checked});
}

void MJDialogScript::AnswerMessageBoxWithKey(unsigned virtualKey)
{
    // The 0 in place of a button tells the box to use the key.
    m_boxAnswers.push_back({0, {}, virtualKey});
}

// File, folder and colour answers wait in queues of their own, so their order relative to each
// other does not matter.
void MJDialogScript::AnswerFileDialog(MJFileDialogAnswer answer)
{
    m_fileAnswers.push_back(std::move(answer));
}

void MJDialogScript::AnswerFolderDialog(MJFolderDialogAnswer answer)
{
    m_folderAnswers.push_back(std::move(answer));
}

void MJDialogScript::AnswerColourDialog(MJColourDialogAnswer answer)
{
    m_colourAnswers.push_back(answer);
}

// Called when the box has been painted and before its answer is taken. A new function replaces the
// earlier one.
void MJDialogScript::SetOnMessageBoxShown(std::function<void(MJWnd& box)> onShown)
{
    m_onShown = std::move(onShown);
}

MJMessageBoxAnswer MJDialogService::MessageBox(const MJMessageBoxRequest& request)
{
    // Recorded before the box opens, so the script has the request even when no window can be
    // made. With a script the box is really shown, on a headless backend too.
    if (g_script)
        g_script->m_boxes.push_back(request);
    else if (std::strcmp(MJWindowManager::GetBackend().GetName(), "headless") == 0)
    {
        // Nobody can answer: say what was asked and take the default button.
        std::fprintf(stderr, "%s: %s\n",
                     request.caption.empty() ? "Error" : request.caption.c_str(),
                     request.text.c_str());
        // This is the default button and not SafeAnswer: a Yes/No box with no default bits set
        // answers Yes.
        std::vector<int> buttons = ButtonsOf(request.style);
        return {buttons[static_cast<std::size_t>(DefaultIndex(request.style, buttons.size()))],
                request.checked};
    }
    BoxWnd box(request);
    return box.Run();
}

// The short form for callers that need no check box; only the button id comes back.
int MJDialogService::MessageBox(MJWnd* owner, const std::string& text, const std::string& caption,
                                unsigned style)
{
    MJMessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.style = style;
    return MessageBox(request).button;
}

MJFileDialogAnswer MJDialogService::FileDialog(const MJFileDialogRequest& request)
{
    if (g_script)
    {
        g_script->m_files.push_back(request);
        if (g_script->m_fileAnswers.empty())
        {
            // An unexpected dialog is counted and gets an empty answer, so the program goes on
            // without waiting.
            ++g_script->m_unanswered;
            return {};
        }
        MJFileDialogAnswer answer = g_script->m_fileAnswers.front();
        g_script->m_fileAnswers.pop_front();
        return answer;
    }
    MJFileDialogAnswer answer;
    if (!MJWindowManager::GetBackend().RunFileDialog(request, answer))
    {
        // Throws away anything the backend may have filled in before it gave up, so that only the
        // error is reported.
        answer = MJFileDialogAnswer();
        answer.error = "No file dialog can be shown without a desktop.";
    }
    return answer;
}

MJFolderDialogAnswer MJDialogService::FolderDialog(const MJFolderDialogRequest& request)
{
    // Works as FileDialog does, with the folder queue and the same count of unanswered dialogs.
    if (g_script)
    {
        g_script->m_folders.push_back(request);
        if (g_script->m_folderAnswers.empty())
        {
            ++g_script->m_unanswered;
            return {};
        }
        MJFolderDialogAnswer answer = g_script->m_folderAnswers.front();
        g_script->m_folderAnswers.pop_front();
        return answer;
    }
    MJFolderDialogAnswer answer;
    if (!MJWindowManager::GetBackend().RunFolderDialog(request, answer))
    {
        answer = MJFolderDialogAnswer();
        answer.error = "No folder dialog can be shown without a desktop.";
    }
    return answer;
}

MJColourDialogAnswer MJDialogService::ColourDialog(const MJColourDialogRequest& request)
{
    if (!g_script)
        return {};
    // The request is recorded before the queue is looked at, so an unanswered one is listed too.
    g_script->m_colours.push_back(request);
    if (g_script->m_colourAnswers.empty())
    {
        ++g_script->m_unanswered;
        return {};
    }
    MJColourDialogAnswer answer = g_script->m_colourAnswers.front();
    g_script->m_colourAnswers.pop_front();
    return answer;
}

// Only the pointer is kept: the script must outlive its use here, and passing null goes back to
// real dialogs. An earlier script is replaced, not stacked.
void MJDialogService::SetScript(MJDialogScript* script)
{
    g_script = script;
}

MJDialogScript* MJDialogService::GetScript()
{
    return g_script;
}

// The letter after '&' is also the key that presses the button, so buttons shown together need
// different letters; the first match wins.
const char* MJDialogService::GetButtonText(int button)
{
    switch (button)
    {
    case MJID::OK:
        return "OK";
    case MJID::Cancel:
        return "Cancel";
    case MJID::Abort:
        return "&Abort";
    case MJID::Retry:
        return "&Retry";
    case MJID::Ignore:
        return "&Ignore";
    case MJID::Yes:
        return "&Yes";
    case MJID::No:
        return "&No";
    default:
        // Empty rather than null, because callers search the text without checking the pointer.
        return "";
    }
}
