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
    {MJEM::GetSel, "EM_GETSEL"},
    {MJEM::SetSel, "EM_SETSEL"},
    {MJEM::LineScroll, "EM_LINESCROLL"},
    {MJEM::ScrollCaret, "EM_SCROLLCARET"},
    {MJEM::GetModify, "EM_GETMODIFY"},
    {MJEM::SetModify, "EM_SETMODIFY"},
    {MJEM::GetLineCount, "EM_GETLINECOUNT"},
    {MJEM::LineIndex, "EM_LINEINDEX"},
    {MJEM::LineLength, "EM_LINELENGTH"},
    {MJEM::ReplaceSel, "EM_REPLACESEL"},
    {MJEM::GetLine, "EM_GETLINE"},
    {MJEM::LimitText, "EM_LIMITTEXT"},
    {MJEM::CanUndo, "EM_CANUNDO"},
    {MJEM::Undo, "EM_UNDO"},
    {MJEM::LineFromChar, "EM_LINEFROMCHAR"},
    {MJEM::SetPasswordChar, "EM_SETPASSWORDCHAR"},
    {MJEM::EmptyUndoBuffer, "EM_EMPTYUNDOBUFFER"},
    {MJEM::GetFirstVisibleLine, "EM_GETFIRSTVISIBLELINE"},
    {MJEM::SetReadOnly, "EM_SETREADONLY"},
    {MJEM::GetPasswordChar, "EM_GETPASSWORDCHAR"},
    {MJEM::GetLimitText, "EM_GETLIMITTEXT"},
    {MJTCM::GetImageList, "TCM_GETIMAGELIST"},
    {MJTCM::SetImageList, "TCM_SETIMAGELIST"},
    {MJTCM::GetItemCount, "TCM_GETITEMCOUNT"},
    {MJTCM::GetItem, "TCM_GETITEM"},
    {MJTCM::SetItem, "TCM_SETITEM"},
    {MJTCM::InsertItem, "TCM_INSERTITEM"},
    {MJTCM::DeleteItem, "TCM_DELETEITEM"},
    {MJTCM::DeleteAllItems, "TCM_DELETEALLITEMS"},
    {MJTCM::GetItemRect, "TCM_GETITEMRECT"},
    {MJTCM::GetCurSel, "TCM_GETCURSEL"},
    {MJTCM::SetCurSel, "TCM_SETCURSEL"},
    {MJTCM::HitTest, "TCM_HITTEST"},
    {MJTCM::AdjustRect, "TCM_ADJUSTRECT"},
    {MJTCM::SetItemSize, "TCM_SETITEMSIZE"},
    // The trackbar's and the progress bar's numbers overlap (and those of other
    // classes' private messages): the trackbar's names come first.
    {MJTBM::GetPos, "TBM_GETPOS"},
    {MJTBM::GetRangeMin, "TBM_GETRANGEMIN"},
    {MJTBM::GetRangeMax, "TBM_GETRANGEMAX"},
    {MJTBM::GetTic, "TBM_GETTIC"},
    {MJTBM::SetTic, "TBM_SETTIC"},
    {MJTBM::SetPos, "TBM_SETPOS"},
    {MJTBM::SetRange, "TBM_SETRANGE"},
    {MJTBM::SetRangeMin, "TBM_SETRANGEMIN"},
    {MJTBM::SetRangeMax, "TBM_SETRANGEMAX"},
    {MJTBM::ClearTics, "TBM_CLEARTICS"},
    {MJTBM::GetTicPos, "TBM_GETTICPOS"},
    {MJTBM::GetNumTics, "TBM_GETNUMTICS"},
    {MJTBM::SetTicFreq, "TBM_SETTICFREQ"},
    {MJTBM::SetPageSize, "TBM_SETPAGESIZE"},
    {MJTBM::GetPageSize, "TBM_GETPAGESIZE"},
    {MJTBM::SetLineSize, "TBM_SETLINESIZE"},
    {MJTBM::GetLineSize, "TBM_GETLINESIZE"},
    {MJTBM::GetThumbRect, "TBM_GETTHUMBRECT"},
    {MJTBM::GetChannelRect, "TBM_GETCHANNELRECT"},
    {MJPBM::SetRange32, "PBM_SETRANGE32"},
    {MJUDM::SetRange, "UDM_SETRANGE"},
    {MJUDM::GetRange, "UDM_GETRANGE"},
    {MJUDM::SetPos, "UDM_SETPOS"},
    {MJUDM::GetPos, "UDM_GETPOS"},
    {MJUDM::SetBuddy, "UDM_SETBUDDY"},
    {MJUDM::GetBuddy, "UDM_GETBUDDY"},
    {MJUDM::SetRange32, "UDM_SETRANGE32"},
    {MJUDM::GetRange32, "UDM_GETRANGE32"},
    {MJUDM::SetPos32, "UDM_SETPOS32"},
    {MJUDM::GetPos32, "UDM_GETPOS32"},
};
constexpr Named ms_buttonCodes[] = {
    {MJBN::Clicked, "BN_CLICKED"},
    {MJBN::DoubleClicked, "BN_DOUBLECLICKED"},
    {MJBN::SetFocus, "BN_SETFOCUS"},
    {MJBN::KillFocus, "BN_KILLFOCUS"},
};
constexpr Named ms_tabCodes[] = {
    {static_cast<unsigned>(MJTCN::SelChanging), "TCN_SELCHANGING"},
    {static_cast<unsigned>(MJTCN::SelChange), "TCN_SELCHANGE"},
};
constexpr Named ms_upDownCodes[] = {
    {static_cast<unsigned>(MJUDN::DeltaPos), "UDN_DELTAPOS"},
};
constexpr Named ms_staticCodes[] = {
    {MJSTN::Clicked, "STN_CLICKED"},
    {MJSTN::DblClk, "STN_DBLCLK"},
};

constexpr Named ms_editCodes[] = {
    {MJEN::SetFocus, "EN_SETFOCUS"}, {MJEN::KillFocus, "EN_KILLFOCUS"},
    {MJEN::Change, "EN_CHANGE"},     {MJEN::Update, "EN_UPDATE"},
    {MJEN::MaxText, "EN_MAXTEXT"},   {MJEN::HScroll, "EN_HSCROLL"},
    {MJEN::VScroll, "EN_VSCROLL"},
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
    if (SameClass(className, "edit"))
        return Find(ms_editCodes, code);
    if (SameClass(className, "tabcontrol"))
        return Find(ms_tabCodes, code);
    if (SameClass(className, "updown"))
        return Find(ms_upDownCodes, code);
    return "#" + std::to_string(code);
}
