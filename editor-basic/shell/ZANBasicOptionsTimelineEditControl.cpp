#include "editor-basic/shell/ZANBasicOptionsTimelineEditControl.h"

#include <string>
#include <string_view>
#include <vector>

#include "controls/MJColourControl.h"
#include "controls/MJColourDialog.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Page = ZANBasicOptionsTimelineEditControl;

constexpr unsigned LabelId = 0xFFFF;
constexpr int TotalTypes = 19;

// The timeline's clock face on magenta: the page's icon.
MJBitmap MakeIcon()
{
    const std::vector<std::string_view> rows = {
        "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "kkkkkkkkkkkkkkkk", "kwkwkwkwkwkwkwkk",
        "kkkkkkkkkkkkkkkk", "kbbbbbbwwwwwwwwk", "kbbbbbbwwwwwwwwk", "kkkkkkkkkkkkkkkk",
        "kwwwwyyyyyywwwwk", "kwwwwyyyyyywwwwk", "kkkkkkkkkkkkkkkk", "kwkwkwkwkwkwkwkk",
        "kkkkkkkkkkkkkkkk", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
    };
    return MJBitmapFromRows(rows, {{'m', MJRGB(255, 0, 255)},
                                   {'k', MJRGB(64, 64, 64)},
                                   {'w', MJRGB(255, 255, 255)},
                                   {'b', MJRGB(0x96, 0xA7, 0xAD)},
                                   {'y', MJRGB(0x8F, 0xBA, 0xD2)}});
}

void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJColourControl::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        MJDialogResource page{Page::ms_template_id,
                              "Timeline View Colours",
                              MJWS::Child | MJDS::SetFont,
                              0,
                              0,
                              250,
                              140,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Button", "Timeline View Colours", LabelId, Shown | MJBS::GroupBox, 7, 7, 236, 126},
            {"Static", "Colour For:", LabelId, Shown, 15, 20, 100, 8},
            {"ListBox", "", Page::ms_role_list_id,
             Tab | MJWS::Border | MJWS::VScroll | MJLBS::Notify, 15, 30, 110, 96},
            {"Static", "Colour:", LabelId, Shown, 133, 20, 100, 8},
            {MJColourControl::ClassName, "Colour control", Page::ms_colour_id, Tab, 133, 30, 46,
             12},
            {"Static", "Windows Colour:", LabelId, Shown, 133, 50, 100, 8},
            {"ComboBox", "", Page::ms_colour_type_id, Tab | MJWS::VScroll | MJCBS::DropDownList,
             133, 60, 102, 120},
        };
        MJAddDialogResource(ZANGetBasicModule(), page);
        MJAddBitmapResource(ZANGetBasicModule(), Page::ms_bitmap_id, MakeIcon());
        return true;
    }();
    (void)registered;
}

// The data of the selected item; fallback without a selection.
int SelectedData(MJWnd* control, bool combo, int fallback)
{
    if (control == nullptr)
        return fallback;
    const std::intptr_t index = control->SendMessage(combo ? MJCB::GetCurSel : MJLB::GetCurSel);
    if (index < 0)
        return fallback;
    return static_cast<int>(control->SendMessage(combo ? MJCB::GetItemData : MJLB::GetItemData,
                                                 static_cast<std::uintptr_t>(index)));
}

void AddItem(MJWnd* control, bool combo, const std::string& text, int data)
{
    if (control == nullptr)
        return;
    const std::intptr_t index = control->SendMessage(combo ? MJCB::AddString : MJLB::AddString, 0,
                                                     reinterpret_cast<std::intptr_t>(&text));
    if (index >= 0)
        control->SendMessage(combo ? MJCB::SetItemData : MJLB::SetItemData,
                             static_cast<std::uintptr_t>(index), data);
}
} // namespace

// The page's child dialog. Return and Escape belong to the options dialog
// round it, not to the page.
class ZANBasicOptionsTimelineEditControl::PageWnd : public MJDialogWnd
{
public:
    PageWnd(Page& page, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicModule(), Page::ms_template_id, parent), m_page(page)
    {
    }

protected:
    bool OnInitDialog() override
    {
        m_page.OnInitPage();
        return true;
    }
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        if (m_page.OnPageCommand(id, code))
            return 0;
        return MJDialogWnd::OnCommand(id, code, control);
    }

private:
    Page& m_page;
};

ZANBasicOptionsTimelineEditControl::ZANBasicOptionsTimelineEditControl(
    MJAutoInterface2<ZANBasicOptions> options)
    : m_options(std::move(options))
{
    RegisterResources();
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_colours[i] =
            m_options->GetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i));
}

ZANBasicOptionsTimelineEditControl::~ZANBasicOptionsTimelineEditControl()
{
    // The window goes before the page it calls back.
    m_dialog.reset();
}

MJString ZANBasicOptionsTimelineEditControl::GetEditControlName() const
{
    MJString name;
    name.LoadStringA(&ZANGetBasicModule(), ZANBasicStringTimelinePage);
    return name;
}

void ZANBasicOptionsTimelineEditControl::GetEditControlBitmap(MJBitmap& bitmap) const
{
    bitmap = MJLoadBitmapResource(ZANGetBasicModule(), ms_bitmap_id);
}

int ZANBasicOptionsTimelineEditControl::GetEditControlOrder() const
{
    return 150;
}

bool ZANBasicOptionsTimelineEditControl::CreateEditControlWindow(MJWnd* parent)
{
    m_dialog.reset();
    // The page's set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    return true;
}

MJWnd* ZANBasicOptionsTimelineEditControl::GetEditControlWindow()
{
    return m_dialog.get();
}

void ZANBasicOptionsTimelineEditControl::OnInitPage()
{
    MJWnd* roles = m_dialog->GetDlgItem(ms_role_list_id);
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        AddItem(roles, false,
                static_cast<const char*>(ZANBasicOptions::GetTimelineColourLabel(
                    static_cast<ZANBasicOptions::TimelineColour>(i))),
                i);
    if (roles != nullptr)
        roles->SendMessage(MJLB::SetCurSel, 0);
    MJWnd* types = m_dialog->GetDlgItem(ms_colour_type_id);
    for (int type = 0; type < TotalTypes; ++type)
        AddItem(types, true,
                static_cast<const char*>(
                    MJWindowsColour::GetTypeName(static_cast<MJWindowsColour::Type>(type))),
                type);
    UpdateControls();
}

bool ZANBasicOptionsTimelineEditControl::OnPageCommand(unsigned id, unsigned code)
{
    if (id == ms_role_list_id && code == MJLBN::SelChange)
    {
        ShowSelection();
        return true;
    }
    if (id == ms_colour_type_id && code == MJCBN::SelChange)
    {
        const auto type = static_cast<MJWindowsColour::Type>(SelectedData(
            m_dialog->GetDlgItem(ms_colour_type_id), true, MJWindowsColour::CustomColour));
        if (type != MJWindowsColour::CustomColour)
            ShowColour(MJWindowsColour(type, 0).GetColour());
        return true;
    }
    if (id == ms_colour_id && code == MJBN::Clicked)
    {
        ChooseColour();
        return true;
    }
    return false;
}

void ZANBasicOptionsTimelineEditControl::ShowSelection()
{
    if (!m_dialog)
        return;
    if (m_currentRole != ms_no_role)
        StoreEdit();
    m_currentRole = SelectedData(m_dialog->GetDlgItem(ms_role_list_id), false, 0);
    if (m_currentRole < 0 || m_currentRole >= ZANBasicOptions::ms_total_timeline_colours)
        m_currentRole = 0;
    const MJWindowsColour& colour = m_colours[m_currentRole];
    if (MJWnd* types = m_dialog->GetDlgItem(ms_colour_type_id))
    {
        const int count = static_cast<int>(types->SendMessage(MJCB::GetCount));
        for (int i = 0; i < count; ++i)
            if (types->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(i)) ==
                colour.GetType())
                types->SendMessage(MJCB::SetCurSel, static_cast<std::uintptr_t>(i));
    }
    ShowColour(colour.GetColour());
}

void ZANBasicOptionsTimelineEditControl::StoreEdit()
{
    if (!m_dialog || m_currentRole < 0 || m_currentRole >= ms_no_role)
        return;
    auto* well = dynamic_cast<MJColourControl*>(m_dialog->GetDlgItem(ms_colour_id));
    MJWindowsColour& colour = m_colours[m_currentRole];
    colour = MJWindowsColour(MJWindowsColour::CustomColour,
                             well != nullptr ? well->GetColour().colour : colour.GetColour());
    colour.SetWindowsType(static_cast<MJWindowsColour::Type>(SelectedData(
        m_dialog->GetDlgItem(ms_colour_type_id), true, MJWindowsColour::CustomColour)));
}

void ZANBasicOptionsTimelineEditControl::ShowColour(unsigned long colour)
{
    if (auto* well =
            m_dialog ? dynamic_cast<MJColourControl*>(m_dialog->GetDlgItem(ms_colour_id)) : nullptr)
        well->SetColour(static_cast<MJColour>(colour & 0xFFFFFF));
}

void ZANBasicOptionsTimelineEditControl::ChooseColour()
{
    auto* well = dynamic_cast<MJColourControl*>(m_dialog->GetDlgItem(ms_colour_id));
    if (well == nullptr)
        return;
    MJColourDialog dialog(well->GetColour().colour, m_dialog.get());
    if (dialog.DoModal() != MJDialog::IdOK)
        return;
    well->SetColour(dialog.GetColour() & 0xFFFFFF);
    // A colour picked by hand is the role's own colour.
    if (MJWnd* types = m_dialog->GetDlgItem(ms_colour_type_id))
    {
        const int count = static_cast<int>(types->SendMessage(MJCB::GetCount));
        for (int i = 0; i < count; ++i)
            if (types->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(i)) ==
                MJWindowsColour::CustomColour)
                types->SendMessage(MJCB::SetCurSel, static_cast<std::uintptr_t>(i));
    }
}

void ZANBasicOptionsTimelineEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    StoreEdit();
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_options->SetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i), m_colours[i]);
}

void ZANBasicOptionsTimelineEditControl::UpdateControls()
{
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_colours[i] =
            m_options->GetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i));
    m_currentRole = ms_no_role;
    ShowSelection();
}

void ZANBasicOptionsTimelineEditControl::ResetControls()
{
    MJAutoInterface2<ZANBasicOptions> defaults(new ZANBasicOptions());
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_colours[i] = defaults->GetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i));
    m_currentRole = ms_no_role;
    ShowSelection();
}
