/*
 * Edits the timeline's colours on a private copy, m_colours, filled from the options and written
 * back by UpdateOptions. The controls show one role at a time, m_currentRole, so its latest edit
 * lives in them until StoreEdit moves it into the copy. PageWnd passes the dialog's set-up and
 * commands to the page, and a new choice in the list goes through ShowSelection, which stores the
 * old role before showing the new one. Code that refills the copy must set m_currentRole to
 * ms_no_role before ShowSelection, or stale controls would overwrite a fresh colour.
 */
#include "editor-basic/shell/ZANBasicOptionsTimelineEditControl.h"

#include <string>
#include <string_view>
#include <vector>

#include "controls/MJColourSelector.h"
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
// OnInitPage casts 0 to 18 to MJWindowsColour::Type for the combo box's rows. The range has to
// stay inside that enum and take in CustomColour, or SelectCustomType would have no row to select.
constexpr int TotalTypes = 19;

// The timeline's clock face on magenta: the page's icon.
MJBitmap MakeIcon()
{
    // Sixteen rows of sixteen letters; each letter used here needs an entry in the palette below.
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

// Called by each page's constructor, but the static's initialiser runs the lambda just once, so
// the template and the icon are not added to the module again.
void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJColourSelector::RegisterControlClass();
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
        // Positions are in dialog units. The group box leaves a margin of 7: 7 + 236 = 243 of 250
        // across, 7 + 126 = 133 of 140 down. The combo box's height of 120 counts its opened list,
        // so 60 + 120 = 180 may pass the page's 140.
        page.controls = {
            {"Button", "Timeline View Colours", LabelId, Shown | MJBS::GroupBox, 7, 7, 236, 126},
            {"Static", "Colour For:", LabelId, Shown, 15, 20, 100, 8},
            {"ListBox", "", Page::ms_role_list_id,
             Tab | MJWS::Border | MJWS::VScroll | MJLBS::Notify, 15, 30, 110, 96},
            {"Static", "Colour:", LabelId, Shown, 133, 20, 100, 8},
            {MJColourSelector::ClassName, "Colour control", Page::ms_colour_id, Tab, 133, 30, 46,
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

// Fills the copy at once, so GetWorkingColour has the options' colours before a window exists. The
// loop reads m_options because the parameter has been moved from.
ZANBasicOptionsTimelineEditControl::ZANBasicOptionsTimelineEditControl(
    MJAutoInterface2<ZANBasicOptions> options)
    : MJDialogHelper(ZANGetBasicModule()), m_options(std::move(options))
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

// A second call replaces the window; the set-up of the new one runs UpdateControls, so edits not
// yet applied are dropped.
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

// Both lists are filled before UpdateControls, because ShowSelection reads the role from the list
// box and selects a type in the combo box. Each row carries its index as data, which the handlers
// use instead of the text.
void ZANBasicOptionsTimelineEditControl::OnInitPage()
{
    std::vector<TextRow> roles;
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        roles.push_back({static_cast<const char*>(ZANBasicOptions::GetTimelineColourLabel(
                             static_cast<ZANBasicOptions::TimelineColour>(i))),
                         i});
    InitialiseListBox(m_dialog->GetDlgItem(ms_role_list_id), roles);
    SelectListBoxData(m_dialog->GetDlgItem(ms_role_list_id), 0);
    std::vector<TextRow> types;
    for (int type = 0; type < TotalTypes; ++type)
        types.push_back({static_cast<const char*>(MJWindowsColour::GetTypeName(
                             static_cast<MJWindowsColour::Type>(type))),
                         type});
    InitialiseCombo(m_dialog->GetDlgItem(ms_colour_type_id), types);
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
        int type = MJWindowsColour::CustomColour;
        GetSelectedComboData(m_dialog->GetDlgItem(ms_colour_type_id), type,
                             MJWindowsColour::CustomColour);
        // Choosing the custom type leaves the well alone, so the user can start from the desktop
        // colour shown last. Nothing reaches m_colours until StoreEdit runs.
        if (type != MJWindowsColour::CustomColour)
            ShowColour(MJWindowsColour(static_cast<MJWindowsColour::Type>(type), 0).GetColour());
        return true;
    }
    // The combo box has to follow a colour picked by hand; otherwise StoreEdit would keep the old
    // desktop type for it.
    if (id == ms_colour_id && code == MJColourSelector::ColourChanged)
    {
        SelectCustomType();
        return true;
    }
    return false;
}

// On a new choice m_currentRole still names the previous role, though the list already has the new
// one. Going from role 2 to role 5, the controls are stored in m_colours[2], m_currentRole becomes
// 5, and the controls are loaded from m_colours[5].
void ZANBasicOptionsTimelineEditControl::ShowSelection()
{
    if (!m_dialog)
        return;
    if (m_currentRole != ms_no_role)
        StoreEdit();
    GetSelectedListBoxData(m_dialog->GetDlgItem(ms_role_list_id), m_currentRole, 0);
    // Data outside 0 to 16 falls back to role 0, which keeps the index below inside the array.
    if (m_currentRole < 0 || m_currentRole >= ZANBasicOptions::ms_total_timeline_colours)
        m_currentRole = 0;
    const MJWindowsColour& colour = m_colours[m_currentRole];
    SelectComboData(m_dialog->GetDlgItem(ms_colour_type_id), colour.GetType());
    ShowColour(colour.GetColour());
}

void ZANBasicOptionsTimelineEditControl::StoreEdit()
{
    // Roles 0 to 16 pass; ms_no_role, 17, means that the controls belong to no role. With no
    // window there is nothing to read and the copy stays as it is.
    if (!m_dialog || m_currentRole < 0 || m_currentRole >= ms_no_role)
        return;
    auto* well = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(ms_colour_id));
    MJWindowsColour& colour = m_colours[m_currentRole];
    // The entry starts as a custom colour with the well's value and takes the combo box's type
    // afterwards. If the well is not found, the role's present colour is used.
    colour = MJWindowsColour(MJWindowsColour::CustomColour,
                             well != nullptr ? well->GetColour() : colour.GetColour());
    int type = MJWindowsColour::CustomColour;
    GetSelectedComboData(m_dialog->GetDlgItem(ms_colour_type_id), type,
                         MJWindowsColour::CustomColour);
    colour.SetWindowsType(static_cast<MJWindowsColour::Type>(type));
}

void ZANBasicOptionsTimelineEditControl::ShowColour(unsigned long colour)
{
    // Only the low 24 bits, the colour itself, go to the well: 0x02AABBCC becomes 0xAABBCC.
    if (auto* well = m_dialog ? dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(ms_colour_id))
                              : nullptr)
        well->SetColour(static_cast<MJColour>(colour & 0xFFFFFF), true);
}

void ZANBasicOptionsTimelineEditControl::SelectCustomType()
{
    if (m_dialog)
        SelectComboData(m_dialog->GetDlgItem(ms_colour_type_id), MJWindowsColour::CustomColour);
}

// StoreEdit comes first because the shown role's edit may still be in the controls alone. The
// options change in memory; nothing is saved here.
void ZANBasicOptionsTimelineEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    StoreEdit();
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_options->SetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i), m_colours[i]);
}

// Drops edits not yet applied. Without a window ShowSelection returns at once and m_currentRole
// stays ms_no_role, so a later UpdateOptions writes the copy unchanged.
void ZANBasicOptionsTimelineEditControl::UpdateControls()
{
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_colours[i] =
            m_options->GetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i));
    m_currentRole = ms_no_role;
    ShowSelection();
}

// The defaults come from a temporary set, so m_options is left alone and UpdateControls can still
// bring its colours back.
void ZANBasicOptionsTimelineEditControl::ResetControls()
{
    MJAutoInterface2<ZANBasicOptions> defaults(new ZANBasicOptions());
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        m_colours[i] = defaults->GetTimelineColour(static_cast<ZANBasicOptions::TimelineColour>(i));
    m_currentRole = ms_no_role;
    ShowSelection();
}
