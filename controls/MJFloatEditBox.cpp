/*
 * Turns the text of an edit box into a double and back, keeping the answer within a range. While
 * the window exists its text is what counts: GetValue parses and clamps it, and falls back on
 * m_value when it is no number. SetValue, SetRange and the spin button's steps write through Show,
 * which keeps m_value and the text together. OnChar filters single characters only; the text as a
 * whole is judged by ParseNumber.
 */
#include "controls/MJFloatEditBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJWindowManager.h"

void MJFloatEditBox::RegisterControlClass()
{
    if (MJWindowManager::FindClass(ClassName))
        return;
    MJWindowClass windowClass;
    windowClass.name = ClassName;
    windowClass.style = MJCS::DblClks;
    windowClass.cursor = MJCursor(MJStandardCursor::IBeam);
    windowClass.factory = [] { return std::make_unique<MJFloatEditBox>(); };
    MJWindowManager::RegisterClass(windowClass);
}

// lowest() is the most negative double; min() would be the smallest positive one.
MJFloatEditBox::MJFloatEditBox()
    : m_minimum(std::numeric_limits<double>::lowest()),
      m_maximum(std::numeric_limits<double>::max())
{
}

std::optional<double> MJFloatEditBox::ParseNumber(const std::string& text)
{
    // Plain decimals only: no exponent, no "inf" or "nan", no spaces.
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == '.' || (c == '-' && i == 0)))
            return std::nullopt;
    }
    // Refuses an empty text, "-" and "." for want of a digit, and "1.2.3" for its second point.
    if (!digit || std::count(text.begin(), text.end(), '.') > 1)
        return std::nullopt;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string MJFloatEditBox::Format(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
    std::string text = buffer;
    // Zeros go only after a decimal point: "2.50" becomes "2.5" and "3.00" becomes "3", while
    // "100", printed with no decimals, stays whole.
    if (text.find('.') != std::string::npos)
    {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative value such as -0.001 prints as "-0.00" with two decimals and is trimmed to
    // "-0".
    if (text == "-0")
        text = "0";
    return text;
}

double MJFloatEditBox::Clamp(double value) const
{
    // std::clamp would hand a NaN straight back, as its comparisons are all false.
    if (std::isnan(value))
        return m_minimum;
    return std::clamp(value, m_minimum, m_maximum);
}

void MJFloatEditBox::Show(double value, bool redraw)
{
    // Kept even without a window, where GetValue answers from it.
    m_value = value;
    if (!IsWindow())
        return;
    const std::string text = Format(value, m_decimals);
    if (GetWindowText() != text)
        SetWindowText(text);
    // Asked again because the parent hears of the new text and may destroy the box in its handler.
    if (redraw && IsWindow())
        UpdateWindow();
}

void MJFloatEditBox::SetRange(double minimum, double maximum, bool redraw)
{
    if (std::isnan(minimum) || std::isnan(maximum) || minimum > maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    // GetValue already clamps to the new ends: with "15" shown and a range of 0 to 10 it answers
    // 10, which differs from the text, so the box is rewritten. A text of "5.000" stays as typed.
    const double value = GetValue();
    const std::optional<double> shown =
        IsWindow() ? ParseNumber(GetWindowText()) : std::optional<double>(m_value);
    // Only a number outside the new range changes what the user sees.
    if (!shown || *shown != value)
        Show(value, redraw);
    else
        m_value = value;
}

void MJFloatEditBox::SetDecimalPlaces(int decimals)
{
    // The text shown is left alone; the new count applies from the next Show or step.
    m_decimals = std::clamp(decimals, 0, 6);
}

void MJFloatEditBox::SetValue(double value, bool redraw)
{
    Show(Clamp(value), redraw);
}

double MJFloatEditBox::GetValue() const
{
    if (!IsWindow())
        return Clamp(m_value);
    const std::optional<double> number = ParseNumber(GetWindowText());
    return Clamp(number ? *number : m_value);
}

bool MJFloatEditBox::CreateSpinButton(double minimum, double maximum, double step)
{
    // Written as !(step > 0.0) so that a NaN step is refused too.
    if (std::isnan(minimum) || std::isnan(maximum) || minimum > maximum || !(step > 0.0) ||
        !std::isfinite(step))
        return false;
    if (!CreateSpin(-1, 1, 0, true))
        return false;
    m_step = step;
    // Set only after the spin button was made, so a failure leaves the old range in force.
    SetRange(minimum, maximum, false);
    return true;
}

void MJFloatEditBox::SpinStep(int delta)
{
    // Stepped from the value shown, so a typed number steps from itself;
    // rounded to the decimals shown, so that steps of 0.1 do not drift.
    const double scale = std::pow(10.0, m_decimals);
    // With one decimal, 1.0 stepped by 0.25 gives 1.25, scaled to 12.5, rounded to 13 and shown as
    // 1.3. A step under half the last decimal is rounded away and a value already on a shown
    // decimal does not move.
    const double next = std::round((GetValue() + delta * m_step) * scale) / scale;
    Show(Clamp(next), true);
}

void MJFloatEditBox::OnChar(std::uint32_t character, std::uint32_t keyData)
{
    // Control characters are the edit's keys (Backspace, Ctrl+C, Ctrl+V ...).
    const bool control = character < 0x20 || character == 0x7F;
    const bool digit = character >= '0' && character <= '9';
    const bool point = character == '.';
    // Only the character is judged, not its place: "1-2" can be typed, and GetValue then answers
    // from m_value.
    const bool sign = character == '-' && m_minimum < 0;
    if (!control && !digit && !point && !sign)
    {
        MJMessageBeep();
        return;
    }
    MJEditBox::OnChar(character, keyData);
}
