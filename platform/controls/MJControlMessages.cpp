#include "platform/controls/MJControlMessages.h"

#include <algorithm>

namespace
{
struct Named
{
    unsigned value;
    const char* name;
};

constexpr Named ms_messages[] = {
    {MJBM::GetCheck, "BM_GETCHECK"},
    {MJBM::SetCheck, "BM_SETCHECK"},
    {MJBM::GetState, "BM_GETSTATE"},
    {MJBM::SetState, "BM_SETSTATE"},
    {MJBM::SetStyle, "BM_SETSTYLE"},
    {MJBM::Click, "BM_CLICK"},
    {MJSTM::SetImage, "STM_SETIMAGE"},
    {MJSTM::GetImage, "STM_GETIMAGE"},
    {MJSBM::SetPos, "SBM_SETPOS"},
    {MJSBM::GetPos, "SBM_GETPOS"},
    {MJSBM::SetRange, "SBM_SETRANGE"},
    {MJSBM::GetRange, "SBM_GETRANGE"},
    {MJSBM::EnableArrows, "SBM_ENABLE_ARROWS"},
    {MJSBM::SetRangeRedraw, "SBM_SETRANGEREDRAW"},
    {MJSBM::SetScrollInfo, "SBM_SETSCROLLINFO"},
    {MJSBM::GetScrollInfo, "SBM_GETSCROLLINFO"},
};
constexpr Named ms_buttonCodes[] = {
    {MJBN::Clicked, "BN_CLICKED"},
    {MJBN::DoubleClicked, "BN_DOUBLECLICKED"},
    {MJBN::SetFocus, "BN_SETFOCUS"},
    {MJBN::KillFocus, "BN_KILLFOCUS"},
};
constexpr Named ms_staticCodes[] = {
    {MJSTN::Clicked, "STN_CLICKED"},
    {MJSTN::DblClk, "STN_DBLCLK"},
};

// Class names match without regard to ASCII case, as the window manager finds them.
bool SameClass(const std::string& a, const char* b)
{
    std::string lowered(a);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c)
                   { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered == b;
}

template <std::size_t N> std::string Find(const Named (&table)[N], unsigned value)
{
    for (const Named& entry : table)
        if (entry.value == value)
            return entry.name;
    return "#" + std::to_string(value);
}
} // namespace

std::string MJControlMessageName(unsigned message)
{
    return Find(ms_messages, message);
}

std::string MJControlNotificationName(const std::string& className, unsigned code)
{
    if (SameClass(className, "button"))
        return Find(ms_buttonCodes, code);
    if (SameClass(className, "static"))
        return Find(ms_staticCodes, code);
    return "#" + std::to_string(code);
}
