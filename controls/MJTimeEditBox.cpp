#include "controls/MJTimeEditBox.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/os/MJOSContract.h"
#include "platform/os/MJOSText.h"

namespace
{
constexpr long long MsPerHundredth = 10;
constexpr long long MsPerSecond = 1000;
constexpr long long MsPerMinute = 60 * MsPerSecond;
constexpr long long MsPerHour = 60 * MsPerMinute;

// Reads the digits at the start of text into value (at most ten of them, so
// that nothing overflows); false when there are none or too many.
bool ReadDigits(std::string_view& text, long long& value, std::size_t& count)
{
    count = 0;
    value = 0;
    while (count < text.size() && MJOSText::IsDigit(text[count]))
    {
        if (count == 10)
            return false;
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}
} // namespace

MJTimeEditBox::MJTimeEditBox() = default;

MJTimeEditBox::~MJTimeEditBox()
{
    // The window goes while this part of the object still hears it.
    DestroyWindow();
}

MJString MJTimeEditBox::TimeToString(int hours, int minutes, int seconds, int milliseconds,
                                     int format, int decimals)
{
    (void)format;
    MJ_CONTRACT(decimals == 2, "TimeToString: the time form has hundredths only, not " +
                                   std::to_string(decimals) + " decimals");
    long long total = hours * MsPerHour + minutes * MsPerMinute + seconds * MsPerSecond +
                      static_cast<long long>(milliseconds);
    MJ_CONTRACT(total >= 0, "TimeToString: a negative time (" + std::to_string(total) + " ms)");
    total = std::max(total, 0LL);
    const long long hundredths = (total + MsPerHundredth / 2) / MsPerHundredth;
    MJString text;
    text.Format("%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

bool MJTimeEditBox::StringToTime(const std::string& text, int& milliseconds)
{
    std::string_view rest(text);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);

    long long first = 0;
    std::size_t digits = 0;
    if (!ReadDigits(rest, first, digits))
        return false;
    long long minutes = 0;
    long long seconds = first;
    if (!rest.empty() && rest.front() == ':')
    {
        rest.remove_prefix(1);
        minutes = first;
        if (!ReadDigits(rest, seconds, digits) || digits > 2 || seconds >= 60)
            return false;
    }
    long long fraction = 0;
    if (!rest.empty() && rest.front() == '.')
    {
        rest.remove_prefix(1);
        if (!ReadDigits(rest, fraction, digits) || digits > 2)
            return false;
        // Tenths or hundredths, in milliseconds.
        fraction *= digits == 1 ? 100 : MsPerHundredth;
    }
    if (!rest.empty())
        return false;
    const long long total = minutes * MsPerMinute + seconds * MsPerSecond + fraction;
    if (total > INT_MAX)
        return false;
    milliseconds = static_cast<int>(total);
    return true;
}

void MJTimeEditBox::SetTimeMode(int format, int step, int decimals)
{
    MJ_CONTRACT(decimals == 2, "SetTimeMode: the time form has hundredths only, not " +
                                   std::to_string(decimals) + " decimals");
    MJ_CONTRACT(step >= 1, "SetTimeMode: a step of " + std::to_string(step) + " ms");
    m_format = format;
    m_step = std::max(step, 1);
    ShowValue();
}

bool MJTimeEditBox::CreateSpinButton(int minimum, int maximum)
{
    MJ_CONTRACT(minimum <= maximum, "CreateSpinButton: the range " + std::to_string(minimum) +
                                        " to " + std::to_string(maximum) + " is reversed");
    if (minimum <= maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    if (!IsWindow() || GetParentWindow() == nullptr)
        return false;
    if (GetSpinButton() != nullptr && GetSpinButton()->IsWindow())
        return true;
    // The box writes its own times and takes each step itself; the spin's
    // own position stays in the middle of its range, so it never stops at an
    // end, and a time past the range of a spin position still spins.
    if (!CreateSpin(-1, 1, 0, true))
        return false;
    GetSpinButton()->SendMessage(MJUDM::SetPos32, 0, 0);
    return true;
}

void MJTimeEditBox::SetMilliseconds(int milliseconds, bool update)
{
    m_value = milliseconds;
    m_typed = false;
    if (update)
        ShowValue();
}

int MJTimeEditBox::GetMilliseconds() const
{
    int typed = 0;
    if (m_typed && IsWindow() && StringToTime(GetWindowText(), typed))
        return Clamp(typed);
    return m_value;
}

int MJTimeEditBox::Clamp(long long milliseconds) const
{
    return static_cast<int>(std::clamp(milliseconds, static_cast<long long>(m_minimum),
                                       static_cast<long long>(m_maximum)));
}

bool MJTimeEditBox::TakeTypedTime()
{
    if (!m_typed)
        return true;
    int typed = 0;
    if (!StringToTime(GetWindowText(), typed))
        return false;
    m_value = Clamp(typed);
    m_typed = false;
    return true;
}

void MJTimeEditBox::ShowValue()
{
    m_typed = false;
    if (!IsWindow())
        return;
    MJString text = TimeToString(0, 0, 0, std::max(m_value, 0), m_format, 2);
    if (GetWindowText() == static_cast<const char*>(text))
        return;
    m_showing = true;
    MJWndAlive alive(*this);
    SetWindowText(static_cast<const char*>(text));
    if (alive)
        m_showing = false;
}

bool MJTimeEditBox::Step(int steps)
{
    if (!TakeTypedTime())
        MJMessageBeep(MJBeepSound::Simple); // the step starts from the last good time
    // A time outside the range (set by the program) comes into it with the first step.
    m_value = Clamp(static_cast<long long>(m_value) + static_cast<long long>(steps) * m_step);
    MJWndAlive alive(*this);
    ShowValue();
    return static_cast<bool>(alive);
}

void MJTimeEditBox::SpinStep(int delta)
{
    Step(delta);
}

bool MJTimeEditBox::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    // Every change the user makes is the user's text until it is taken.
    if (msg.message == MJMsg::Command && MJCommandCode(msg.param) == MJEN::Change && !m_showing)
        m_typed = true;
    return MJEditBox::OnChildNotify(msg, result);
}

void MJTimeEditBox::OnKillFocus(MJWindowHandle next)
{
    // The typed time is taken (or refused) before the parent hears that the
    // box was left, so that it reads the time the box shows.
    MJWndAlive alive(*this);
    if (!TakeTypedTime())
        MJMessageBeep(MJBeepSound::Simple);
    ShowValue();
    if (!alive)
        return;
    MJEditBox::OnKillFocus(next);
}
