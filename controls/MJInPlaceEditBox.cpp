#include "controls/MJInPlaceEditBox.h"

#include <algorithm>

#include "platform/draw/MJFont.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// Room after the text for the caret and the next character or two.
constexpr int TypingRoom = 12;
// The edit's own margins and the box's border, on each side.
constexpr int FrameWidth = 4;
} // namespace

MJInPlaceEditBox::MJInPlaceEditBox() = default;

MJInPlaceEditBox::~MJInPlaceEditBox()
{
    // Deleted by its owner: the edit ends without a word, and the focus
    // leaving the window as it goes is no acceptance.
    m_ended = true;
    DestroyWindow();
}

int MJInPlaceEditBox::LineHeight(const MJFont* font)
{
    const MJFont shown = font ? *font : MJFont::DefaultGui();
    return shown.GetMetrics().height + FrameWidth;
}

bool MJInPlaceEditBox::Create(MJWnd* parent, MJDrawPoint topLeft, unsigned id,
                              const std::string& text)
{
    const MJDrawRect rect(topLeft.x, topLeft.y, topLeft.x, topLeft.y + LineHeight(nullptr));
    return Create(parent, rect, id, text);
}

bool MJInPlaceEditBox::Create(MJWnd* parent, const MJDrawRect& rect, unsigned id,
                              const std::string& text)
{
    if (!parent || IsWindow())
        return false;
    m_ended = false;
    m_minimumWidth = std::max(0, rect.Width());
    if (!MJEdit::Create(MJWS::Visible | MJWS::Border | MJES::AutoHScroll, rect, parent, id))
        return false;
    MJWndAlive alive(*this);
    SetWindowText(text);
    if (!alive)
        return false;
    FitText();
    SetSel(0, -1);
    SetFocus();
    return alive && !m_ended;
}

void MJInPlaceEditBox::FitText()
{
    MJWnd* parent = GetParentWindow();
    if (!parent)
        return;
    const MJFont* font = GetFont();
    const MJFont shown = font ? *font : MJFont::DefaultGui();
    const MJDrawRect placed = GetPlacement();
    int width =
        std::max(m_minimumWidth, shown.GetTextExtent(GetWindowText()).cx + FrameWidth + TypingRoom);
    // No further than the parent's edge, yet always with room to type.
    const int room = parent->GetClientRect().right - placed.left;
    width = std::max(std::min(width, room), TypingRoom + FrameWidth);
    if (width != placed.Width())
        MoveWindow(MJDrawRect(placed.left, placed.top, placed.left + width, placed.bottom));
}

bool MJInPlaceEditBox::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    // Its own change notice, on the way to the parent: fit the new text.
    if (msg.message == MJMsg::Command && (msg.param >> 16) == MJEN::Change)
        FitText();
    return MJEdit::OnChildNotify(msg, result);
}

void MJInPlaceEditBox::OnSetFont(const MJFont* font, bool redraw)
{
    MJEdit::OnSetFont(font, redraw);
    FitText();
}

void MJInPlaceEditBox::End(bool accept)
{
    if (m_ended)
        return;
    m_ended = true;
    MJWndAlive alive(*this);
    if (MJWnd* parent = GetParentWindow())
    {
        MJNotifyHeader header;
        header.from = static_cast<std::uint32_t>(GetHandle());
        header.id = GetDlgCtrlID();
        header.code = accept ? NotifyAccept : NotifyCancel;
        parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                            reinterpret_cast<std::intptr_t>(&header));
    }
    // The parent may have destroyed the window, or deleted the box, meanwhile.
    if (alive)
        DestroyWindow();
}

void MJInPlaceEditBox::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    if (key == MJVK::Return)
        return End(true);
    if (key == MJVK::Escape)
        return End(false);
    MJEdit::OnKeyDown(key, keyData);
}

void MJInPlaceEditBox::OnChar(std::uint32_t character, std::uint32_t keyData)
{
    // Return and Escape end the edit on their key press; their characters are no text.
    if (character == '\r' || character == '\n' || character == 0x1B)
        return;
    MJEdit::OnChar(character, keyData);
}

void MJInPlaceEditBox::OnKillFocus(MJWindowHandle next)
{
    MJWndAlive alive(*this);
    MJEdit::OnKillFocus(next);
    // A box being hidden or destroyed loses the focus as it goes: that ends nothing.
    if (alive && IsWindowVisible())
        End(true);
}

unsigned MJInPlaceEditBox::OnGetDlgCode(unsigned key, const MJMessage* keyMessage)
{
    // Return and Escape are the box's, not the dialog's buttons'.
    return MJEdit::OnGetDlgCode(key, keyMessage) | MJDlgCode::WantAllKeys;
}
