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
    {MJTVM::InsertItem, "TVM_INSERTITEM"},
    {MJTVM::DeleteItem, "TVM_DELETEITEM"},
    {MJTVM::Expand, "TVM_EXPAND"},
    {MJTVM::GetItemRect, "TVM_GETITEMRECT"},
    {MJTVM::GetCount, "TVM_GETCOUNT"},
    {MJTVM::GetImageList, "TVM_GETIMAGELIST"},
    {MJTVM::SetImageList, "TVM_SETIMAGELIST"},
    {MJTVM::GetNextItem, "TVM_GETNEXTITEM"},
    {MJTVM::SelectItem, "TVM_SELECTITEM"},
    {MJTVM::GetItem, "TVM_GETITEM"},
    {MJTVM::SetItem, "TVM_SETITEM"},
    {MJTVM::GetVisibleCount, "TVM_GETVISIBLECOUNT"},
    {MJTVM::HitTest, "TVM_HITTEST"},
    {MJTVM::SortChildren, "TVM_SORTCHILDREN"},
    {MJTVM::EnsureVisible, "TVM_ENSUREVISIBLE"},
    {MJTVM::GetItemHeight, "TVM_GETITEMHEIGHT"},
    {MJTVM::GetItemState, "TVM_GETITEMSTATE"},
    {MJTVM::EditLabel, "TVM_EDITLABEL"},
    {MJTVM::GetEditControl, "TVM_GETEDITCONTROL"},
    {MJTVM::EndEditLabelNow, "TVM_ENDEDITLABELNOW"},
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

constexpr Named ms_editCodes[] = {
    {MJEN::SetFocus, "EN_SETFOCUS"}, {MJEN::KillFocus, "EN_KILLFOCUS"},
    {MJEN::Change, "EN_CHANGE"},     {MJEN::Update, "EN_UPDATE"},
    {MJEN::MaxText, "EN_MAXTEXT"},   {MJEN::HScroll, "EN_HSCROLL"},
    {MJEN::VScroll, "EN_VSCROLL"},
};

// Notification codes are negative; they travel in the unsigned code as they are.
constexpr Named ms_treeCodes[] = {
    {static_cast<unsigned>(MJTVN::SelChanging), "TVN_SELCHANGING"},
    {static_cast<unsigned>(MJTVN::SelChanged), "TVN_SELCHANGED"},
    {static_cast<unsigned>(MJTVN::ItemExpanding), "TVN_ITEMEXPANDING"},
    {static_cast<unsigned>(MJTVN::ItemExpanded), "TVN_ITEMEXPANDED"},
    {static_cast<unsigned>(MJTVN::BeginDrag), "TVN_BEGINDRAG"},
    {static_cast<unsigned>(MJTVN::BeginRDrag), "TVN_BEGINRDRAG"},
    {static_cast<unsigned>(MJTVN::DeleteItem), "TVN_DELETEITEM"},
    {static_cast<unsigned>(MJTVN::BeginLabelEdit), "TVN_BEGINLABELEDIT"},
    {static_cast<unsigned>(MJTVN::EndLabelEdit), "TVN_ENDLABELEDIT"},
    {static_cast<unsigned>(MJNM::Click), "NM_CLICK"},
    {static_cast<unsigned>(MJNM::DblClk), "NM_DBLCLK"},
    {static_cast<unsigned>(MJNM::Return), "NM_RETURN"},
    {static_cast<unsigned>(MJNM::RClick), "NM_RCLICK"},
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
    if (SameClass(className, "treeview"))
        return Find(ms_treeCodes, code);
    return "#" + std::to_string(code);
}
