/*
 * Links a combo box window to the toolbar element that owns it: user actions come in through
 * OnChildNotify or the edit field's key handlers and leave as element notifications. Element and
 * window point at each other, so the element detaches the window before ending it, and a detached
 * window drops what it would have sent. Because a handler may delete the element, code that
 * notifies either leaves its members alone afterwards or checks an alive guard first. Values go
 * the other way through SetText, which picks a matching item or shows free text.
 */
#include "ui/MJUIElementComboControl.h"

#include <string>

#include "platform/draw/MJFont.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// Tests key codes in OnKeyUp and characters in OnChar alike, which relies on these three keys
// having the same number in both, as on Windows (9, 13 and 27). A key without that property cannot
// simply be added here.
bool IsFieldKey(std::uint32_t key)
{
    return key == MJVK::Tab || key == MJVK::Return || key == MJVK::Escape;
}
} // namespace

// ---------------------------------------------------------------------------
// The edit field

MJUIElementComboControlComboEdit::MJUIElementComboControlComboEdit(
    MJUIElementComboControlCombo& combo)
    : m_combo(combo)
{
}

void MJUIElementComboControlComboEdit::OnSetFocus(MJWindowHandle previous)
{
    // Taken before the base class handles the focus, so that Escape has the text from before any
    // typing to go back to.
    m_text = GetWindowText().c_str();
    MJEdit::OnSetFocus(previous);
}

// The text is remembered first because the notification comes last: its handler may delete the
// element, and the window and this field with it. Nothing may touch a member after the call.
void MJUIElementComboControlComboEdit::UseText()
{
    m_text = GetWindowText().c_str();
    m_combo.NotifyElement(MJUIEventNotification::EventChange);
}

void MJUIElementComboControlComboEdit::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    switch (key)
    {
    case MJVK::Tab:
    case MJVK::Return:
        UseText();
        return;
    case MJVK::Escape:
    {
        // Writing the text may already run handlers that end this field, so the guard is checked
        // before UseText, which reads and notifies through members.
        MJWndAlive alive(*this);
        SetWindowText(static_cast<const char*>(m_text));
        if (alive)
            UseText();
        return;
    }
    default:
        MJEdit::OnKeyDown(key, keyData);
    }
}

void MJUIElementComboControlComboEdit::OnKeyUp(unsigned key, std::uint32_t keyData)
{
    // The press of these keys was kept from the base edit, so their release is kept from it as
    // well.
    if (!IsFieldKey(key))
        MJEdit::OnKeyUp(key, keyData);
}

void MJUIElementComboControlComboEdit::OnChar(std::uint32_t character, std::uint32_t keyData)
{
    // Tab, Return and Escape were used on the key's press: the field neither
    // inserts nor refuses (beeps at) them.
    if (!IsFieldKey(character))
        MJEdit::OnChar(character, keyData);
}

// ---------------------------------------------------------------------------
// The window

MJUIElementComboControlCombo::MJUIElementComboControlCombo(MJUIElementComboControl& element)
    : m_element(&element)
{
}

MJUIElementComboControlCombo::~MJUIElementComboControlCombo()
{
    // Ended here, while this class's OnChildNotify and m_element still exist to deal with messages
    // sent during the destruction.
    if (IsWindow())
        DestroyWindow();
}

std::unique_ptr<MJEdit> MJUIElementComboControlCombo::MakeEdit()
{
    auto edit = std::make_unique<MJUIElementComboControlComboEdit>(*this);
    // Only a plain pointer stays here, to reach the field's own type later; ownership leaves with
    // the return value.
    m_comboEdit = edit.get();
    return edit;
}

MJString MJUIElementComboControlCombo::GetText() const
{
    int selected = GetCurSel();
    if (selected != MJCB::Err)
        return GetLBText(selected).c_str();
    return GetWindowText().c_str();
}

void MJUIElementComboControlCombo::SetText(const MJString& text, bool exact)
{
    const std::string wanted(static_cast<const char*>(text));
    // The search starts before the first item (-1) and covers the whole list. With items "8", "10"
    // and "12", the text "1" selects "10" when exact is false; when exact is true nothing matches,
    // so the selection is cleared and "1" is shown. The message carries the address of the local
    // string, which outlives the call.
    const int found = static_cast<int>(SendMessage(exact ? MJCB::FindStringExact : MJCB::FindString,
                                                   static_cast<std::uintptr_t>(-1),
                                                   reinterpret_cast<std::intptr_t>(&wanted)));
    if (found != MJCB::Err)
    {
        // An item that is already selected is left alone, since choosing it again would select the
        // field's text anew.
        if (GetCurSel() != found)
            SetCurSel(found);
    }
    else
    {
        // The selection goes first and the text is written after it, so whatever clearing does to
        // the field, the wanted text is what remains.
        if (GetCurSel() != MJCB::Err)
            SetCurSel(-1);
        if (GetWindowText() != wanted)
            SetWindowText(wanted);
    }
    // Choosing an item selects the field's text, which scrolls a narrow field
    // to its end; a field the user is not in shows its text from the start.
    if (m_comboEdit && m_comboEdit->IsWindow() && !HasFocusInside())
        m_comboEdit->SetSel(0, 0);
}

bool MJUIElementComboControlCombo::HasFocusInside() const
{
    MJWnd* focus = MJWindowManager::GetFocus();
    return focus && (focus == this || IsChild(focus));
}

void MJUIElementComboControlCombo::NotifyElement(MJUIEventNotification::EventType type)
{
    if (m_element)
        m_element->Notify(type);
}

bool MJUIElementComboControlCombo::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    switch (msg.message)
    {
    case MJMsg::Command:
    {
        // A handler may delete the element, and this window with it.
        MJWndAlive alive(*this);
        switch (MJCommandCode(msg.param))
        {
        case MJCBN::SelChange:
            NotifyElement(MJUIEventNotification::EventSelectionChange);
            if (alive)
                NotifyElement(MJUIEventNotification::EventChange);
            break;
        case MJCBN::CloseUp:
            NotifyElement(MJUIEventNotification::EventCloseUp);
            break;
        case MJCBN::DropDown:
            NotifyElement(MJUIEventNotification::EventDropDown);
            break;
        case MJCBN::KillFocus:
            NotifyElement(MJUIEventNotification::EventKillFocus);
            if (alive)
                NotifyElement(MJUIEventNotification::EventChange);
            break;
        default:
            return MJComboBox::OnChildNotify(msg, result);
        }
        // Reached even when a handler has deleted this window: from here on only the caller's
        // result is written, no member.
        result = 0;
        return true;
    }
    case MJMsg::DrawItem:
        DrawItem(*reinterpret_cast<MJDrawItemStruct*>(msg.data));
        result = 1;
        return true;
    case MJMsg::MeasureItem:
        MeasureItem(*reinterpret_cast<MJMeasureItemStruct*>(msg.data));
        result = 1;
        return true;
    case MJMsg::DeleteItem:
        DeleteItem(*reinterpret_cast<MJDeleteItemStruct*>(msg.data));
        result = 1;
        return true;
    default:
        return MJComboBox::OnChildNotify(msg, result);
    }
}

// The three item hooks are empty for a plain combo; OnChildNotify still reports their messages as
// handled with result 1.
void MJUIElementComboControlCombo::DrawItem(MJDrawItemStruct&) {}

void MJUIElementComboControlCombo::MeasureItem(MJMeasureItemStruct&) {}

void MJUIElementComboControlCombo::DeleteItem(MJDeleteItemStruct&) {}

// ---------------------------------------------------------------------------
// The element

MJUIElementComboControl::MJUIElementComboControl() = default;

MJUIElementComboControl::MJUIElementComboControl(const MJOSGUID& source, int id,
                                                 const MJString& category, const MJString& name)
    : MJUIElementControl(source, id, category, name)
{
}

MJUIElementComboControl::MJUIElementComboControl(const MJUIElementComboControl& other)
    : MJUIElementControl(other), m_comboSize(other.m_comboSize)
{
}

MJUIElementComboControl::~MJUIElementComboControl()
{
    ReleaseCombo();
}

void MJUIElementComboControl::ReleaseCombo()
{
    if (!m_combo)
        return;
    // Detaching must come before the reset: a focus loss during the window's end would otherwise
    // notify an element that may be in its own destructor.
    m_combo->DetachElement();
    m_combo.Reset();
}

const MJFont& MJUIElementComboControl::GetComboFont()
{
    // Windows are given the font by address, so it has to outlive them; the function's static
    // object is made on first use and lasts until the program ends.
    static const MJFont font = MJFont::DefaultGui();
    return font;
}

void MJUIElementComboControl::UpdateState()
{
    if (m_combo && m_combo->IsWindow() && m_combo->GetDroppedState())
        return;
    MJUIElementControl::UpdateState();
}

void MJUIElementComboControl::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIElementComboControl(*this));
}

void MJUIElementComboControl::CreateControlWindow(MJWnd* parent, int, int id)
{
    // A failure is not reported here; it shows as a null GetControlWindow.
    MJAutoPtr2<MJUIElementComboControlCombo> combo(new MJUIElementComboControlCombo(*this));
    CreateComboWindow(combo, ComboStyle, parent, id);
}

bool MJUIElementComboControl::CreateComboWindow(MJAutoPtr2<MJUIElementComboControlCombo>& combo,
                                                std::uint32_t style, MJWnd* parent, int id)
{
    // The old window goes before the new one is tried, so after a failure the element has no
    // window at all, and the caller's pointer is emptied too.
    ReleaseCombo();
    if (!combo || !combo->Create(style, MJDrawRect(0, 0, m_comboSize.cx, m_comboSize.cy), parent,
                                 static_cast<unsigned>(id)))
    {
        combo.Reset();
        return false;
    }
    combo->SetFont(&GetComboFont(), true);
    // The field scrolls sideways: a narrow box (the font size's holds about
    // one digit in the GUI font) would otherwise refuse the keys it cannot
    // show, and "36" would arrive as "3".
    if (MJUIElementComboControlComboEdit* edit = combo->GetComboEdit())
        edit->ModifyStyle(0, MJES::AutoHScroll);
    m_combo = combo;
    return true;
}

MJWnd* MJUIElementComboControl::GetControlWindow()
{
    return m_combo.Get();
}
