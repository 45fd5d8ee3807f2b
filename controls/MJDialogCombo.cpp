/*
 * Draws a field with a picture, a text and a drop button, and runs the popup that opens from it.
 * DropDown makes, places and shows the popup, which then reports back through PopupChanging,
 * PopupChosen or PopupCancelled; the last two close it before the parent is told. Focus changes,
 * window creation and notifications can run code that ends the combo, so MJWndAlive guards stand
 * around such calls. Closing destroys the popup's window but leaves the object in m_popup, so a
 * set pointer does not mean that a popup is showing.
 */
#include "controls/MJDialogCombo.h"

#include <algorithm>
#include <utility>

#include "controls/MJControlDraw.h"
#include "controls/MJDialogComboPopup.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

MJDialogCombo::MJDialogCombo() = default;

MJDialogCombo::~MJDialogCombo()
{
    // The popup's window goes while the combo's members are still there; the object itself is
    // freed with m_popup.
    ClosePopup();
}

bool MJDialogCombo::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible | MJWS::TabStop, rect, parent, id);
}

void MJDialogCombo::MakeDisabledImage(const MJBitmap& image, MJBitmap& disabled)
{
    MJControlDraw::DrawDisableImage(image, disabled);
}

void MJDialogCombo::SetFaceImage(const MJBitmap& image)
{
    if (image.IsEmpty())
    {
        m_face = MJBitmap();
        m_faceDisabled = MJBitmap();
    }
    else
    {
        MJControlDraw::RemapSystemColours(image, m_face);
        // Made from the recoloured face, not from the image as given: DrawDisableImage leaves out
        // pixels in the current face and highlight colours, and only after the remapping do the
        // picture's light grey and white have them.
        MakeDisabledImage(m_face, m_faceDisabled);
    }
    if (IsWindow())
        Invalidate(false);
}

bool MJDialogCombo::IsDroppedDown() const
{
    return m_popup && m_popup->IsWindow() && m_popup->IsWindowVisible();
}

MJDrawRect MJDialogCombo::PlacePopup(MJDrawSize size) const
{
    const MJDrawRect field = GetWindowRect();
    const bool right = m_popupPosition == BelowRight || m_popupPosition == AboveRight;
    const bool above = m_popupPosition == AboveLeft || m_popupPosition == AboveRight;
    // For a field from 100 to 200 and a popup 150 wide, x is 100 with the left edges lined up and
    // 50 with the right ones.
    int x = right ? field.right - size.cx : field.left;
    int y = above ? field.top - size.cy : field.bottom;
    // Kept on the monitor's work area, flipped to the other side when it
    // does not fit on its own.
    const MJDrawRect work = MJWindowManager::MonitorFromPoint({field.left, field.top}).work;
    if (!work.IsEmpty())
    {
        // The popup flips only when its whole height fits on the other side; otherwise it stays
        // where it was asked for. With a work area from 0 to 1000, a field from 940 to 960 and a
        // popup 100 high, the lower end would be 1060, so the popup goes to 840.
        if (!above && y + size.cy > work.bottom && field.top - size.cy >= work.top)
            y = field.top - size.cy;
        else if (above && y < work.top && field.bottom + size.cy <= work.bottom)
            y = field.bottom;
        // The left limit is applied last, so a popup wider than the work area starts at its left
        // edge and runs over on the right.
        x = std::max(work.left, std::min(x, work.right - size.cx));
    }
    return MJDrawRect(x, y, x + size.cx, y + size.cy);
}

bool MJDialogCombo::DropDown()
{
    if (!IsWindow() || IsDroppedDown() || !IsWindowEnabled())
        return false;
    // A popup closed earlier may still be held here; with its window gone, this frees it.
    ClosePopup();
    std::unique_ptr<MJDialogComboPopup> popup = CreatePopup();
    if (!popup)
        return false;
    // Called before the window is made, so that the value is noted before anything in the popup
    // can change it.
    PopupOpening();
    MJWndAlive alive(*this);
    // Until creation has succeeded only the local pointer holds the popup, so a failure frees it
    // on return, and m_popup is not touched if the combo went meanwhile.
    if (!popup->Create() || !alive)
        return false;
    m_popup = std::move(popup);
    const MJDrawRect rect = m_popup->GetWindowRect();
    m_popup->MoveWindow(PlacePopup(MJDrawSize(rect.Width(), rect.Height())));
    m_popup->ShowWindow(MJShow::Show);
    if (alive)
        Invalidate(false);
    return static_cast<bool>(alive);
}

void MJDialogCombo::ClosePopup()
{
    if (!m_popup)
        return;
    if (m_popup->IsWindow())
    {
        // Destroying the popup window while it is in its own handler is
        // safe; the object stays until the next drop or the combo's end.
        m_popup->ShowWindow(MJShow::Hide);
        // Hiding sends messages whose handlers may already have destroyed the window, so it is
        // tested again.
        if (m_popup->IsWindow())
            m_popup->DestroyWindow();
        if (IsWindow())
            Invalidate(false);
        return;
    }
    m_popup.reset();
}

// Goes through the popup's own Cancel, which lets only one ending through and comes back by
// PopupCancelled; a plain ClosePopup would skip RestoreValue.
void MJDialogCombo::CancelPopup()
{
    if (m_popup && m_popup->IsWindow())
        m_popup->Cancel();
}

void MJDialogCombo::PopupChanging()
{
    if (IsWindow())
        Invalidate(false);
    NotifyParent(NotifyChanging);
}

void MJDialogCombo::PopupChosen()
{
    MJWndAlive alive(*this);
    // Closed first, so that the parent gets NotifyChosen with the popup gone and the focus asked
    // back to the field.
    ClosePopup();
    if (!alive)
        return;
    SetFocus();
    if (alive)
        NotifyParent(NotifyChosen);
}

void MJDialogCombo::PopupCancelled()
{
    MJWndAlive alive(*this);
    ClosePopup();
    if (!alive)
        return;
    const bool changed = RestoreValue();
    if (IsWindow())
        Invalidate(false);
    // The focus comes back only when the user did not click elsewhere.
    if (MJWindowManager::GetFocus() == nullptr)
        SetFocus();
    // Sent last, so a parent that reads the value now gets the restored one.
    if (changed && alive)
        NotifyParent(NotifyChanging);
}

bool MJDialogCombo::RestoreValue()
{
    return false;
}

void MJDialogCombo::PopupOpening() {}

void MJDialogCombo::CalculateRects(const MJDrawRect& client, MJDrawRect& image, MJDrawRect& button,
                                   MJDrawRect& text)
{
    const int buttonWidth = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const MJDrawRect inside(client.left + 2, client.top + 2, client.right - 2, client.bottom - 2);
    // The button is cut from the right end but does not start left of the inside. A client 100
    // wide with a scroll bar width of 17 gives an inside from 2 to 98 and a button from 81 to 98;
    // without a picture the text then runs from 4 to 79.
    button = MJDrawRect(std::max(inside.left, inside.right - buttonWidth), inside.top, inside.right,
                        inside.bottom);
    int left = inside.left + 2;
    if (!m_face.IsEmpty())
    {
        const int top = inside.top + (inside.Height() - m_face.GetHeight()) / 2;
        // Sized by the enabled face; the disabled one is a pixel larger each way and is drawn from
        // the same corner.
        image = MJDrawRect(left, top, left + m_face.GetWidth(), top + m_face.GetHeight());
        left = image.right + 3;
    }
    else
        image = MJDrawRect(left, inside.top, left, inside.top);
    // In a narrow field the text gets width 0, not a negative one, and Draw then leaves out the
    // focus rectangle.
    text = MJDrawRect(left, inside.top, std::max(left, button.left - 2), inside.bottom);
}

void MJDialogCombo::DrawContents(MJDC& dc, const MJDrawRect& image, const MJDrawRect& text)
{
    const MJBitmap& face = IsWindowEnabled() ? m_face : m_faceDisabled;
    if (!face.IsEmpty() && image.Width() > 0)
    {
        // Magenta lets the field show through, as on the library's buttons.
        MJImageList picture;
        picture.Create(face, face.GetWidth(), MJMaskColour);
        picture.Draw(dc, 0, MJDrawPoint(image.left, image.top), MJImageDraw::Transparent);
    }
    MJDrawRect textRect = text;
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(
        MJGetSysColour(IsWindowEnabled() ? MJSysColour::WindowText : MJSysColour::GrayText));
    // NoPrefix shows an ampersand in the text as it is, instead of underlining the letter after
    // it.
    dc.DrawText(GetWindowText(), textRect,
                MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::EndEllipsis |
                    MJTextFormat::NoPrefix);
}

void MJDialogCombo::Draw(MJDC& dc)
{
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(
        client, MJGetSysColour(IsWindowEnabled() ? MJSysColour::Window : MJSysColour::BtnFace));
    MJDrawRect edge = client;
    dc.DrawEdge(edge, MJEdge::Sunken, MJBorder::Rect);
    MJDrawRect image;
    MJDrawRect button;
    MJDrawRect text;
    CalculateRects(client, image, button, text);
    DrawContents(dc, image, text);
    dc.FillSolidRect(button, MJGetSysColour(MJSysColour::BtnFace));
    // The edge follows the popup's state, which is why DropDown and ClosePopup invalidate the
    // field.
    MJControlDraw::DrawButtonEdge(dc, button, IsDroppedDown());
    // The drop arrow: a small triangle pointing down.
    const MJColour arrow =
        MJGetSysColour(IsWindowEnabled() ? MJSysColour::BtnText : MJSysColour::GrayText);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2 - 1;
    // Rows of 7, 5, 3 and 1 pixels: row 0 runs from cx - 3 up to but not including cx + 4, and row
    // 3 is cx alone.
    for (int row = 0; row < 4; ++row)
        dc.FillSolidRect(MJDrawRect(cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1), arrow);
    if (MJWindowManager::GetFocus() == this && text.Width() > 0)
        dc.DrawFocusRect(text);
}

void MJDialogCombo::LeftMouseDown(MJDrawPoint, unsigned)
{
    MJWndAlive alive(*this);
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
    if (alive)
        DropDown();
}

void MJDialogCombo::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    if (key == MJVK::Function(4) || key == MJVK::Space)
    {
        DropDown();
        return;
    }
    MJControlBase::OnKeyDown(key, keyData);
}

void MJDialogCombo::OnSysKeyDown(unsigned key, std::uint32_t keyData)
{
    // With Alt held, Down arrives as a system key, so it comes here and not to OnKeyDown.
    if (key == MJVK::Down)
    {
        DropDown();
        return;
    }
    MJControlBase::OnSysKeyDown(key, keyData);
}

void MJDialogCombo::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    // Draw paints the focus rectangle, so gaining or losing the focus needs a redraw.
    Invalidate(false);
}

void MJDialogCombo::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    Invalidate(false);
}

void MJDialogCombo::OnDestroy()
{
    // Before the base handler, so that the popup's window does not outlive the field.
    ClosePopup();
    MJControlBase::OnDestroy();
}
