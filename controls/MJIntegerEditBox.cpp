/*
 * Holds a whole number both as the edit's text and as m_value, and brings it into a range. While
 * the window exists the text leads: GetValue parses and clamps it, and falls back on m_value when
 * it is no number. SetRange, SetValue and ShowValueTaken write the text through Show, which
 * updates both. Typing leaves m_value alone, so the current number has to be read through
 * GetValue.
 */
#include "controls/MJIntegerEditBox.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

void MJIntegerEditBox::RegisterControlClass()
{
    if (MJWindowManager::FindClass(ClassName))
        return;
    MJWindowClass windowClass;
    windowClass.name = ClassName;
    windowClass.style = MJCS::DblClks;
    windowClass.cursor = MJCursor(MJStandardCursor::IBeam);
    windowClass.factory = [] { return std::make_unique<MJIntegerEditBox>(); };
    MJWindowManager::RegisterClass(windowClass);
}

MJIntegerEditBox::MJIntegerEditBox() : m_minimum(INT_MIN), m_maximum(INT_MAX) {}

int MJIntegerEditBox::Clamp(long long value) const
{
    // std::clamp needs m_minimum <= m_maximum, which SetRange keeps by returning before it stores
    // a reversed pair. The result lies between two ints, so the cast loses nothing.
    return static_cast<int>(std::clamp<long long>(value, m_minimum, m_maximum));
}

void MJIntegerEditBox::Show(int value, bool redraw)
{
    m_value = value;
    if (!IsWindow())
        return;
    const std::string text = std::to_string(value);
    // Equal text is not set again, which spares the parent a change notice for nothing.
    if (GetWindowText() != text)
        SetWindowText(text);
    // Setting the text notifies the parent, whose handler may destroy the window, so it is tested
    // again before painting.
    if (redraw && IsWindow())
        UpdateWindow();
}

void MJIntegerEditBox::SetRange(int minimum, int maximum, bool redraw)
{
    MJ_CONTRACT(minimum <= maximum, "SetRange: minimum " + std::to_string(minimum) +
                                        " above maximum " + std::to_string(maximum));
    if (minimum > maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    if (MJUpDown* spin = GetSpinButton())
        spin->SendMessage(MJUDM::SetRange32, static_cast<std::uintptr_t>(minimum), maximum);
    // Only a number outside the new range changes what the user sees.
    const int value = GetValue();
    // This is the number as typed, while value is already clamped. Text 150 under a new range of 0
    // to 100 gives 150 against 100, so the box is rewritten; text 50 stays untouched.
    const std::optional<int> shown =
        IsWindow() ? MJUpDown::ParseNumber(GetWindowText()) : std::optional<int>(m_value);
    if (!shown || *shown != value)
        Show(value, redraw);
    else
        m_value = value;
}

void MJIntegerEditBox::SetValue(int value, bool redraw)
{
    Show(Clamp(value), redraw);
}

int MJIntegerEditBox::GetValue() const
{
    if (!IsWindow())
        return Clamp(m_value);
    const std::optional<int> number = MJUpDown::ParseNumber(GetWindowText());
    return Clamp(number ? *number : m_value);
}

void MJIntegerEditBox::ShowValueTaken()
{
    if (!IsWindow())
        return;
    const int value = GetValue();
    const std::optional<int> shown = MJUpDown::ParseNumber(GetWindowText());
    if (!shown || *shown != value)
        Show(value, true);
}

void MJIntegerEditBox::OnKillFocus(MJWindowHandle next)
{
    if (m_showTakenOnKillFocus)
    {
        // ShowValueTaken may change the text, and the parent's handler for that may delete this
        // box; the base class must not be called on it then.
        MJWndAlive alive(*this);
        ShowValueTaken();
        if (!alive)
            return;
    }
    MJEditBox::OnKillFocus(next);
}

bool MJIntegerEditBox::CreateSpinButton(int minimum, int maximum, bool wrap)
{
    MJ_CONTRACT(minimum <= maximum, "CreateSpinButton: minimum " + std::to_string(minimum) +
                                        " above maximum " + std::to_string(maximum));
    if (minimum > maximum || !CreateSpin(minimum, maximum, wrap ? MJUDS::Wrap : 0))
        return false;
    // Runs only once the spin button is made, so a failure leaves the box's range as it was.
    SetRange(minimum, maximum, false);
    return true;
}

void MJIntegerEditBox::OnChar(std::uint32_t character, std::uint32_t keyData)
{
    // Control characters are the edit's keys (Backspace, Ctrl+C, Ctrl+V ...).
    const bool control = character < 0x20 || character == 0x7F;
    const bool digit = character >= '0' && character <= '9';
    // Only the character is judged, not where it lands in the text; GetValue deals with a text
    // that does not parse.
    const bool sign = character == '-' && m_minimum < 0;
    if (!control && !digit && !sign)
    {
        MJMessageBeep();
        return;
    }
    MJEditBox::OnChar(character, keyData);
}
