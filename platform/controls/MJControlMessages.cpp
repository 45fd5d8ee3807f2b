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

constexpr Named ms_toolBarMessages[] = {
    {MJTB::EnableButton, "TB_ENABLEBUTTON"},
    {MJTB::CheckButton, "TB_CHECKBUTTON"},
    {MJTB::PressButton, "TB_PRESSBUTTON"},
    {MJTB::Indeterminate, "TB_INDETERMINATE"},
    {MJTB::IsButtonEnabled, "TB_ISBUTTONENABLED"},
    {MJTB::IsButtonChecked, "TB_ISBUTTONCHECKED"},
    {MJTB::IsButtonPressed, "TB_ISBUTTONPRESSED"},
    {MJTB::IsButtonIndeterminate, "TB_ISBUTTONINDETERMINATE"},
    {MJTB::SetState, "TB_SETSTATE"},
    {MJTB::GetState, "TB_GETSTATE"},
    {MJTB::AddBitmap, "TB_ADDBITMAP"},
    {MJTB::AddButtons, "TB_ADDBUTTONS"},
    {MJTB::InsertButton, "TB_INSERTBUTTON"},
    {MJTB::DeleteButton, "TB_DELETEBUTTON"},
    {MJTB::GetButton, "TB_GETBUTTON"},
    {MJTB::ButtonCount, "TB_BUTTONCOUNT"},
    {MJTB::CommandToIndex, "TB_COMMANDTOINDEX"},
    {MJTB::GetItemRect, "TB_GETITEMRECT"},
    {MJTB::SetButtonSize, "TB_SETBUTTONSIZE"},
    {MJTB::SetBitmapSize, "TB_SETBITMAPSIZE"},
    {MJTB::AutoSize, "TB_AUTOSIZE"},
    {MJTB::GetToolTips, "TB_GETTOOLTIPS"},
    {MJTB::SetParent, "TB_SETPARENT"},
    {MJTB::GetRows, "TB_GETROWS"},
    {MJTB::ReplaceBitmap, "TB_REPLACEBITMAP"},
    {MJTB::GetButtonSize, "TB_GETBUTTONSIZE"},
    {MJTB::GetButtonInfo, "TB_GETBUTTONINFO"},
    {MJTB::SetButtonInfo, "TB_SETBUTTONINFO"},
    {MJTB::HitTest, "TB_HITTEST"},
    {MJTB::GetHotItem, "TB_GETHOTITEM"},
    {MJTB::SetHotItem, "TB_SETHOTITEM"},
    {MJTB::SetExtendedStyle, "TB_SETEXTENDEDSTYLE"},
    {MJTB::GetExtendedStyle, "TB_GETEXTENDEDSTYLE"},
    {MJTTM::OwnerHitTest, "TTM_OWNERHITTEST"},
};
constexpr Named ms_toolTipMessages[] = {
    {MJTTM::Activate, "TTM_ACTIVATE"},
    {MJTTM::SetDelayTime, "TTM_SETDELAYTIME"},
    {MJTTM::AddTool, "TTM_ADDTOOL"},
    {MJTTM::DelTool, "TTM_DELTOOL"},
    {MJTTM::NewToolRect, "TTM_NEWTOOLRECT"},
    {MJTTM::RelayEvent, "TTM_RELAYEVENT"},
    {MJTTM::GetToolInfo, "TTM_GETTOOLINFO"},
    {MJTTM::UpdateTipText, "TTM_UPDATETIPTEXT"},
    {MJTTM::GetToolCount, "TTM_GETTOOLCOUNT"},
    {MJTTM::GetDelayTime, "TTM_GETDELAYTIME"},
    {MJTTM::Pop, "TTM_POP"},
};
// Notification codes travel as unsigned numbers here.
constexpr Named ms_toolBarCodes[] = {
    {0, "BN_CLICKED"},
    {static_cast<unsigned>(MJNM::Click), "NM_CLICK"},
    {static_cast<unsigned>(MJNM::CustomDraw), "NM_CUSTOMDRAW"},
    {static_cast<unsigned>(MJTBN::DropDown), "TBN_DROPDOWN"},
    {static_cast<unsigned>(MJTTN::NeedText), "TTN_NEEDTEXT"},
};
constexpr Named ms_toolTipCodes[] = {
    {static_cast<unsigned>(MJTTN::NeedText), "TTN_NEEDTEXT"},
    {static_cast<unsigned>(MJTTN::Show), "TTN_SHOW"},
    {static_cast<unsigned>(MJTTN::Pop), "TTN_POP"},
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
    if (SameClass(className, "toolbar"))
        return Find(ms_toolBarCodes, code);
    if (SameClass(className, "tooltip"))
        return Find(ms_toolTipCodes, code);
    return "#" + std::to_string(code);
}

std::string MJControlMessageName(const std::string& className, unsigned message)
{
    if (SameClass(className, "toolbar"))
    {
        std::string name = Find(ms_toolBarMessages, message);
        if (name[0] != '#')
            return name;
    }
    if (SameClass(className, "tooltip"))
    {
        std::string name = Find(ms_toolTipMessages, message);
        if (name[0] != '#')
            return name;
    }
    return MJControlMessageName(message);
}
