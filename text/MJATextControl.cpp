/*
 * Shows and edits a formatted text flow in a scrolling child window. Mouse messages are moved from
 * client to text coordinates by adding the scroll position and passed with the keys to the text
 * controller, which calls back here for the caret, cursor, focus and redraw. Painting goes through
 * a back buffer that is then copied to the window. The control works on its own flow and output or
 * on outside ones, and m_textInUse and m_outputInUse say which; they change only between detaching
 * one flow and attaching the next.
 */
#include "text/MJATextControl.h"

#include <algorithm>
#include <cstdlib>

#include "MJUTIL/ui/MJCaret.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "text/MJATextGDIDrawBuffer.h"
#include "ui/MJUIManager.h"

namespace
{
// The contents are this much larger than the page, so that the page's
// border and the caret at its right edge stay in view.
constexpr int ContentsMargin = 10;
// The caret keeps this far from the side edges (half the client width when
// that is less).
constexpr int CaretMargin = 10;
// The caret is drawn as a line of this width whose points lie one pixel in from the left edge of
// its rectangle.
constexpr int CaretWidth = 2;

// The class is registered once for all controls: the first Create does it, and later ones find it
// there.
bool RegisterControlClass()
{
    if (MJWindowManager::FindClass(MJATextControl::ClassName) != nullptr)
        return true;
    MJWindowClass windowClass;
    windowClass.name = MJATextControl::ClassName;
    // Without this style the window would get a second plain press in place of a double click.
    windowClass.style = MJCS::DblClks;
    return MJWindowManager::RegisterClass(windowClass);
}
} // namespace

MJATextControl::MJATextControl() : m_ownOutput(std::make_unique<MJATextGDIDrawBuffer>())
{
    // Drags near the edges scroll 150 pixels a second each way; the window
    // keeps every key from a dialog.
    SetAutoScroll(true);
    SetAutoScrollRates(150.0, 150.0);
    SetDlgCode(MJDlgCode::WantAllKeys);
    // The own flow gets its output before it is attached, so the controller never works on a flow
    // that has nothing to measure with.
    m_outputInUse = m_ownOutput.get();
    m_ownText.SetTextDrawInfo(m_ownOutput.get());
    m_textInUse = &m_ownText;
    AttachText(&m_ownText);
}

MJATextControl::~MJATextControl()
{
    // The manager may already be gone, or never have existed. While it is there, it must drop this
    // target before the object goes.
    if (MJUIManager* manager = MJUIManager::GetManager())
        manager->RemoveNotificationTarget(GetNotificationTarget());
    // Window messages still reach the controller while the window goes.
    DestroyWindow();
    DestroyCaret();
    m_backBuffer.DestroyImage();
    // An outside flow measured by the own buffer must not keep it after it
    // has gone.
    if (m_textInUse != &m_ownText && m_textInUse->GetTextDrawInfo() == m_ownOutput.get())
        m_textInUse->SetTextDrawInfo(nullptr);
    DetachText();
    // The own flow lets go of the output before the output is freed.
    m_ownText.SetTextDrawInfo(nullptr);
    m_ownOutput.reset();
}

// The caller's style is added to; a child window with both scroll bars comes out in any case, as
// the scrolling code works through them.
bool MJATextControl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (!RegisterControlClass())
        return false;
    return CreateEx(0, ClassName, "", style | MJWS::Child | MJWS::HScroll | MJWS::VScroll, rect,
                    parent, id);
}

// Neither the flow nor the output becomes the control's property. The flow must live until it is
// detached or the control is destroyed, as the destructor still asks it for its output. A null
// flow changes nothing, and a null output means that the control's own one measures and draws it.
void MJATextControl::AttachExternalText(MJATextFormattedFlow* text, MJATextDrawBufferOutput* output)
{
    if (text == nullptr)
        return;
    DetachText();
    m_outputInUse = output != nullptr ? output : m_ownOutput.get();
    text->SetTextDrawInfo(m_outputInUse);
    m_textInUse = text;
    AttachText(text);
    if (IsWindow())
        Invalidate(false);
}

void MJATextControl::DetachExternalText()
{
    // With the own flow already in use there is nothing to go back to, so a second call does no
    // harm.
    if (m_textInUse == &m_ownText)
        return;
    DetachText();
    m_textInUse = &m_ownText;
    m_outputInUse = m_ownOutput.get();
    m_ownText.SetTextDrawInfo(m_ownOutput.get());
    AttachText(&m_ownText);
}

void MJATextControl::UpdateFromText()
{
    TextChanged();
}

void MJATextControl::SetBackgroundColour(MJColour colour)
{
    // The colour is kept even before there is a window, and the first painting uses it.
    m_backgroundColour = colour;
    if (IsWindow())
        Invalidate(true);
}

// Scrolling.

MJDrawSize MJATextControl::GetScrollContentsSize()
{
    // A page of 400 by 600 gives contents of 410 by 610.
    const MJDrawRect& page = m_textInUse->GetPageRect();
    return MJDrawSize(page.Width() + ContentsMargin, page.Height() + ContentsMargin);
}

// The caret's rectangle is kept in client coordinates, so it moves against the scrolling: scrolled
// down by 20, a caret at 50 goes to 30. The existing caret is only moved, so its show count stays
// as it is.
void MJATextControl::ScrollPositionChanged(MJDrawPoint moved)
{
    if (!m_caret)
        return;
    m_caretRect = m_caretRect.Offset(-moved.x, -moved.y);
    m_caret->SetPoints(MJPoint(m_caretRect.left + 1, m_caretRect.top),
                       MJPoint(m_caretRect.left + 1, m_caretRect.bottom - 1));
}

// Gives false while there is no window, as there are then no bars to read.
bool MJATextControl::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    info.fMask = MJSIF::All;
    return IsWindow() && GetScrollInfo(vertical ? MJSBBar::Vert : MJSBBar::Horz, info);
}

void MJATextControl::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (!IsWindow())
        return;
    const int bar = vertical ? MJSBBar::Vert : MJSBBar::Horz;
    // The bar may hold the position back to its range, so the text follows the position the bar
    // reports and not the one asked for. With the bar at 120 and the text at 100, the text scrolls
    // by 20.
    const int position = SetScrollInfo(bar, info, true);
    if (vertical)
        Scroll(0, position - GetVScrollPos(), true);
    else
        Scroll(position - GetHScrollPos(), 0, true);
}

// The controller's window side.

void MJATextControl::UpdateCaret(int index, MJATextFlow::IndexType type)
{
    // Only the window with the focus shows a caret; OnSetFocus asks for it again when the focus
    // comes back.
    if (!IsWindow() || MJWindowManager::GetFocus() != this)
        return;
    const MJDrawRect character = m_textInUse->GetCharacterRect(index, type);
    const MJDrawRect inText(character.left, character.top, character.left + CaretWidth,
                            character.bottom);
    MJDrawRect caret = inText.Offset(-GetHScrollPos(), -GetVScrollPos());
    const MJDrawRect client = GetClientRect();

    int dy = 0;
    if (caret.bottom > client.bottom)
        dy = caret.bottom - client.bottom;
    // Tested after the bottom edge so that the top wins when a line is taller than the window:
    // with a height of 10 and a caret from -2 to 12, dy is first 2 and then -2.
    if (caret.top < client.top)
        dy = caret.top - client.top;
    // In a window 12 pixels wide the margin is 6 instead of 10, so that the two side margins never
    // overlap.
    const int margin = std::min(CaretMargin, client.Width() / 2);
    int dx = 0;
    // In a client area 200 wide, a caret whose right edge is at 197 passes the limit of 190 and
    // the text scrolls by 7.
    if (caret.right > client.right - margin)
        dx = caret.right - (client.right - margin);
    if (caret.left < client.left + margin)
        dx = caret.left - (client.left + margin);
    if (dx != 0 || dy != 0)
    {
        Scroll(dx, dy, true);
        // Worked out again from the position actually reached, as the scrolling may stop at the
        // end of the contents.
        caret = inText.Offset(-GetHScrollPos(), -GetVScrollPos());
    }

    const MJPoint start(caret.left + 1, caret.top);
    const MJPoint end(caret.left + 1, caret.bottom - 1);
    // A caret of another size is built anew, while one that only changed place is moved. After
    // scrolling, ScrollPositionChanged may already have put it in the right place, and then
    // nothing is done.
    if (!m_caret || caret.Width() != m_caretRect.Width() || caret.Height() != m_caretRect.Height())
    {
        DestroyCaret();
        m_caret = std::make_unique<MJCaret>(this);
        m_caret->SetWidth(caret.Width());
        m_caret->SetPoints(start, end);
        m_caret->Show(true);
    }
    else if (caret.TopLeft() != m_caretRect.TopLeft())
    {
        m_caret->SetPoints(start, end);
    }
    m_caretRect = caret;
}

// The flow may have changed its size as well as its looks, so the bars are brought up to date with
// the redraw.
void MJATextControl::RedrawText(bool)
{
    if (!IsWindow())
        return;
    Invalidate(false);
    SetScrollbarInformation();
}

void MJATextControl::TextSetFocus()
{
    if (IsWindow())
        SetFocus();
}

void MJATextControl::SetCursor(CursorType cursor)
{
    switch (cursor)
    {
    case CursorText:
        MJWindowManager::SetCursor(MJStandardCursor::IBeam);
        break;
    case CursorSelection:
    case CursorDragMove:
    case CursorDragCopy:
        MJWindowManager::SetCursor(MJStandardCursor::Arrow);
        break;
    // Other cursor types leave the cursor as it is.
    default:
        break;
    }
}

void MJATextControl::ConvertTextToScreen(MJDrawPoint& point)
{
    // The scroll position comes off first to reach client coordinates, the reverse of ToText, and
    // then the window's place is added.
    point = ClientToScreen(MJDrawPoint(point.x - GetHScrollPos(), point.y - GetVScrollPos()));
}

// Painting.

void MJATextControl::Draw(MJDC& dc)
{
    // From back to front: each step draws over the one before.
    DrawBackground(dc);
    DrawPageBorder(dc);
    DrawTextA(dc);
}

void MJATextControl::DrawBackground(MJDC& dc)
{
    dc.FillSolidRect(GetClientRect(), m_backgroundColour);
}

void MJATextControl::DrawPageBorder(MJDC& dc)
{
    const MJDrawRect page = m_textInUse->GetPageRect().Offset(-GetHScrollPos(), -GetVScrollPos());
    MJPen pen(MJPenStyle::Dot, 1, MJGetSysColour(MJSysColour::Face3D));
    MJPen old = dc.SelectPen(pen);
    // Only the right and bottom edges are drawn, in one stroke from the top right corner to the
    // bottom left.
    dc.MoveTo(page.right, page.top);
    dc.LineTo(page.right, page.bottom);
    dc.LineTo(page.left, page.bottom);
    // The old pen goes back in before the local one is destroyed.
    dc.SelectPen(old);
}

// The output draws into the back buffer itself and not through the given context. The two agree
// because OnPaint passes the context of that same buffer.
void MJATextControl::DrawTextA(MJDC&)
{
    const MJDrawRect client = GetClientRect();
    m_outputInUse->SetDrawImage(&m_backBuffer, &client);
    m_outputInUse->SetDrawOffset(MJDrawPoint(-GetHScrollPos(), -GetVScrollPos()));
    m_textInUse->Draw(m_outputInUse, client, true);
    // Leaves the output without a target after drawing, as OnPaint may replace the buffer before
    // the next time.
    m_outputInUse->SetDrawDC(nullptr, client);
}

void MJATextControl::OnPaint()
{
    // The caret is drawn over the window's pixels: off while they change.
    const bool caretShown = m_caret && m_caret->GetShowCount() > 0;
    if (caretShown)
        m_caret->Hide(false);
    {
        // The inner block ends the paint context before the caret is shown again.
        MJPaintDC dc(*this);
        const MJDrawRect client = GetClientRect();
        const int width = client.Width();
        const int height = client.Height();
        if (width > 0 && height > 0)
        {
            // The buffer is kept from one painting to the next and rebuilt only when the client
            // size changes. Its height is compared without its sign, since a top-down bitmap may
            // report a negative one.
            if (m_backBuffer.GetDIBSectionHDC() == nullptr || m_backBuffer.GetWidth() != width ||
                std::abs(m_backBuffer.GetHeight()) != height)
            {
                m_backBuffer.DestroyImage();
                m_backBuffer.CreateDIBSection(width, height, 32, nullptr, true);
            }
            // If the buffer could not be made there is no context, and nothing is drawn or copied.
            if (MJDC* memory = m_backBuffer.GetDIBSectionHDC())
            {
                Draw(*memory);
                dc.BitBlt(client.left, client.top, width, height, memory, 0, 0, MJBltRop::SrcCopy);
            }
        }
    }
    if (caretShown)
        m_caret->Show(false);
}

bool MJATextControl::OnEraseBkgnd(MJDC&)
{
    // Painting covers the whole client area.
    return true;
}

// Messages.

void MJATextControl::OnHScroll(unsigned request, int, MJWindowHandle)
{
    HandleHScroll(request);
}

void MJATextControl::OnVScroll(unsigned request, int, MJWindowHandle)
{
    HandleVScroll(request);
}

bool MJATextControl::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    HandleMouseWheel(delta);
    return true;
}

void MJATextControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    // A new client size changes the page of the bars, so this follows the base class's handling of
    // the size.
    SetScrollbarInformation();
}

void MJATextControl::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    if (MJUINotificationTarget* parent = GetNotificationTarget()->GetParentTarget())
        parent->SetChildTargetState(GetNotificationTarget(), TargetActive);
    // Named with its class because the UpdateCaret with parameters declared here hides the
    // controller's one without any.
    MJATextEditController::UpdateCaret();
}

void MJATextControl::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    // The caret lasts only as long as the focus, so its remembered place is cleared with it.
    m_caretRect = MJDrawRect();
    DestroyCaret();
}

void MJATextControl::DestroyCaret()
{
    if (!m_caret)
        return;
    // Shows may have been counted more than once, so it is hidden until the count is used up.
    while (m_caret->GetShowCount() > 0)
        m_caret->Hide(true);
    m_caret.reset();
}

void MJATextControl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // Escape alone goes on to the base class; the text controller gets all other keys.
    if (key != MJVK::Escape)
        return TextKeyDown(key);
    MJControlBase::OnKeyDown(key, keyData);
}

void MJATextControl::OnKeyUp(unsigned key, std::uint32_t)
{
    TextKeyUp(key);
}

void MJATextControl::OnChar(std::uint32_t character, std::uint32_t)
{
    TextChar(character);
}

// With the text scrolled down by 100, a click at (30, 8) in the window is (30, 108) in the text.
// The mouse handlers below that carry a point use this before calling the controller.
MJDrawPoint MJATextControl::ToText(MJDrawPoint client) const
{
    return MJDrawPoint(client.x + GetHScrollPos(), client.y + GetVScrollPos());
}

void MJATextControl::LeftMouseDown(MJDrawPoint point, unsigned flags)
{
    TextLeftMouseDown(ToText(point), flags);
}

void MJATextControl::LeftMouseClick(MJDrawPoint point, unsigned flags)
{
    TextLeftMouseClick(ToText(point), flags);
}

void MJATextControl::LeftMouseDClick(MJDrawPoint point, unsigned flags)
{
    TextLeftMouseDClick(ToText(point), flags);
}

void MJATextControl::BeginLeftDrag(MJDrawPoint point, unsigned flags)
{
    TextBeginLeftDrag(ToText(point), flags);
}

void MJATextControl::UpdateLeftDrag(MJDrawPoint point, unsigned flags)
{
    TextUpdateLeftDrag(ToText(point), flags);
}

void MJATextControl::EndLeftDrag(MJDrawPoint point, unsigned flags)
{
    TextEndLeftDrag(ToText(point), flags);
}

void MJATextControl::CancelLeftDrag()
{
    TextCancelLeftDrag();
}

void MJATextControl::RightMouseClick(MJDrawPoint point, unsigned flags)
{
    TextRightMouseClick(ToText(point), flags);
}

void MJATextControl::RightMouseDClick(MJDrawPoint, unsigned)
{
    // Only remembered here; the click itself is passed on when the button comes up.
    m_rightDoubleClick = true;
}

void MJATextControl::OnRButtonUp(unsigned keys, MJDrawPoint point)
{
    // Read before the base class handles the release, which ends the press.
    const bool menu = m_rightDoubleClick && GetButtonDown() == Button::Right;
    m_rightDoubleClick = false;
    MJWndAlive alive(*this);
    MJControlBase::OnRButtonUp(keys, point);
    // The base class's handling may have destroyed the control, so alive is asked before any
    // member is used.
    if (alive && menu)
        TextRightMouseClick(ToText(point), keys);
}

void MJATextControl::MouseMove(MJDrawPoint point, unsigned flags)
{
    TextMouseMove(ToText(point), flags);
}

// Runs a base class handler that may end a left press which had not become a drag. If the button
// counted as down before and no longer does, the drag operation the press had prepared is cleared.
// A drag already under way is left alone, and nothing is touched if the handler destroyed the
// control.
template <typename End> void MJATextControl::EndingPress(End end)
{
    const bool pressOnly = GetButtonDown() == Button::Left && !IsDragging();
    MJWndAlive alive(*this);
    end();
    if (alive && pressOnly && !IsButtonDown())
        SetDragOperation(DragNone);
}

void MJATextControl::OnCaptureChanged(MJWindowHandle newCapture)
{
    EndingPress([&] { MJControlBase::OnCaptureChanged(newCapture); });
}

void MJATextControl::OnCancelMode()
{
    EndingPress([&] { MJControlBase::OnCancelMode(); });
}

// Showing the window comes through here too; as long as the base class keeps the press, the drag
// operation stays.
void MJATextControl::OnShowWindow(bool show, std::intptr_t reason)
{
    EndingPress([&] { MJControlBase::OnShowWindow(show, reason); });
}
