/*
 * Edits the four handle styles through a single set of controls, keeping a working copy of each so
 * that nothing reaches the option set before UpdateOptions. The controls stand for the copy that
 * m_shown names; ShowSelection stores them into it, moves m_shown to the list's selection and
 * fills them again. Load refills the copies from an option set, either the real one or a default
 * one. The child window reports list and combo changes to the page, and its initialisation ends by
 * loading the controls.
 */
#include "basic-objects/shape/ZANShapeOptionsEditControl.h"

#include <cstdint>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "controls/MJColourSelector.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Page = ZANShapeOptionsEditControl;

// Shared by the labels that no code looks up. The two colour labels have ids of their own because
// EnableColours switches them together with their selectors.
constexpr unsigned LabelId = 0xFFFF;

// The values are HandleType numbers, which also index m_styles, so the two must stay in step.
const MJDialogHelper::TextRow ms_handles[] = {
    {"Point", 0}, {"Selected Point", 1}, {"Slave Selected Point", 2}, {"Control", 3}};
// These values are style bits already in place: StoreShown ORs them into the style word without a
// shift.
const MJDialogHelper::TextRow ms_shapes[] = {
    {"Square", 0}, {"Circle", 16}, {"Arrow", 32}, {"Barb Same", 48}, {"Barb Opposite", 64}};
const MJDialogHelper::TextRow ms_draw_styles[] = {{"Hollow", 0},           {"Solid", 1},
                                                  {"Outline", 2},          {"Inverse Solid", 3},
                                                  {"Inverse Outline", 4},  {"Highlight Centre", 5},
                                                  {"Highlight Outline", 6}};

// The window classes and the template have to be registered before a page window is created, so
// the constructor calls this.
void RegisterTemplate()
{
    // A static local runs its initialiser once, so further pages do not add the template again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJColourSelector::RegisterControlClass();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Combo =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Box = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        // The Child style lets the page sit inside the parent given to CreateEditControlWindow.
        MJDialogResource page{Page::ms_template_id, "", MJWS::Child | MJDS::SetFont, 0, 0, 250, 140,
                              "MS Sans Serif",      8};
        page.controls = {
            {"Static", "Style For:", LabelId, Shown, 7, 7, 90, 8},
            {"ListBox", "", Page::IdStyleFor,
             MJWS::Visible | MJWS::TabStop | MJWS::Border | MJWS::VScroll | MJLBS::Notify, 7, 17,
             90, 60},
            {"Static", "Shape:", LabelId, Shown, 105, 9, 45, 8},
            {"ComboBox", "", Page::IdShape, Combo, 155, 7, 88, 90},
            {"Static", "Style:", LabelId, Shown, 105, 26, 45, 8},
            {"ComboBox", "", Page::IdStyle, Combo, 155, 24, 88, 90},
            {"Static", "Size:", LabelId, Shown, 105, 43, 45, 8},
            {MJIntegerEditBox::ClassName, "", Page::IdSize, Box, 155, 41, 40, 12},
            {"Static", "Thickness:", LabelId, Shown, 105, 59, 45, 8},
            {MJIntegerEditBox::ClassName, "", Page::IdThickness, Box, 155, 57, 40, 12},
            {"Static", "Colour1:", Page::IdColour1Label, Shown, 105, 75, 45, 8},
            {MJColourSelector::ClassName, "", Page::IdColour1, MJWS::Visible | MJWS::TabStop, 155,
             73, 40, 12},
            {"Static", "Colour2:", Page::IdColour2Label, Shown, 105, 91, 45, 8},
            {MJColourSelector::ClassName, "", Page::IdColour2, MJWS::Visible | MJWS::TabStop, 155,
             89, 40, 12},
            {"Static", "Control Point Stem Colour:", LabelId, Shown, 7, 111, 95, 8},
            {MJColourSelector::ClassName, "", Page::IdStemColour, MJWS::Visible | MJWS::TabStop,
             105, 109, 40, 12},
            {"Button", "Show all control points", Page::IdShowAll,
             MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox, 7, 126, 120, 10},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

// The page's child dialog: the list's and the style combo's changes go to
// the page; Return and Escape belong to the options dialog round it.
class ZANShapeOptionsEditControl::PageWnd : public MJDialogWnd
{
public:
    // The window keeps a plain reference to the page, which owns it through m_dialog and so
    // outlives it.
    PageWnd(Page& page, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicObjectsModule(), Page::ms_template_id, parent), m_page(page)
    {
    }

protected:
    // The rows must be filled before anything is selected, and UpdateControls comes last because
    // it reads the list's selection and sets values in the edit boxes prepared here.
    bool OnInitDialog() override
    {
        m_page.InitialiseListBox(GetDlgItem(Page::IdStyleFor), ms_handles);
        m_page.InitialiseCombo(GetDlgItem(Page::IdShape), ms_shapes);
        m_page.InitialiseCombo(GetDlgItem(Page::IdStyle), ms_draw_styles);
        m_page.SelectListBoxData(GetDlgItem(Page::IdStyleFor), 0);
        if (auto* size = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(Page::IdSize)))
        {
            // The box and its spin button get the same limits, so typing and stepping agree.
            size->SetRange(1, 50);
            size->CreateSpinButton(1, 50);
        }
        if (auto* thickness = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(Page::IdThickness)))
        {
            thickness->SetRange(1, 20);
            thickness->CreateSpinButton(1, 20);
        }
        m_page.UpdateControls();
        return true;
    }
    // Just two changes need an immediate answer. The shape, size, thickness and colours are read
    // from their controls when StoreShown runs.
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        if (id == Page::IdStyleFor && code == MJLBN::SelChange)
        {
            m_page.ShowSelection();
            return 0;
        }
        if (id == Page::IdStyle && code == MJCBN::SelChange)
        {
            m_page.EnableColours();
            return 0;
        }
        return MJDialogWnd::OnCommand(id, code, control);
    }
    void OnOK() override {}
    void OnCancel() override {}

private:
    Page& m_page;
};

// The styles are copied here already, so GetWorkingStyle has the option set's values before a
// window exists. With null options the copies stay default-constructed.
ZANShapeOptionsEditControl::ZANShapeOptionsEditControl(MJAutoInterface2<ZANShapeOptions> options)
    : MJDialogHelper(ZANGetBasicObjectsModule()), m_options(std::move(options))
{
    RegisterTemplate();
    if (m_options)
        for (int i = 0; i < ZANShapeOptions::ms_total_handle_types; ++i)
            m_styles[static_cast<std::size_t>(i)] =
                m_options->GetHandleStyle(static_cast<ZANShapeOptions::HandleType>(i));
}

ZANShapeOptionsEditControl::~ZANShapeOptionsEditControl()
{
    // The window refers back to this page, so it is destroyed while the page's members still
    // exist.
    m_dialog.reset();
}

MJString ZANShapeOptionsEditControl::GetEditControlName() const
{
    return MJString("View/Shape Handle Styles");
}

void ZANShapeOptionsEditControl::GetEditControlBitmap(MJBitmap& bitmap) const
{
    // A square point handle and a round control handle on a stem.
    bitmap = MJBitmap(16, 16);
    bitmap.Fill(MJRGB(255, 0, 255));
    MJDC dc(bitmap);
    dc.FillSolidRect(MJDrawRect(1, 9, 7, 15), MJRGB(0, 0, 128));
    dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0), 1));
    dc.MoveTo(4, 12);
    dc.LineTo(12, 4);
    // Drawn after the stem, so that it covers the stem's upper end near (12, 4).
    dc.FillSolidRect(MJDrawRect(10, 1, 15, 6), MJRGB(255, 0, 0));
}

int ZANShapeOptionsEditControl::GetEditControlOrder() const
{
    return ms_order;
}

bool ZANShapeOptionsEditControl::CreateEditControlWindow(MJWnd* parent)
{
    m_dialog.reset();
    // The member is set before Create because OnInitDialog reaches the controls through m_dialog.
    // With a null m_dialog, Load and ShowSelection would return early and leave the new controls
    // unfilled.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        // After a failure m_dialog is null again, so GetEditControlWindow returns null.
        m_dialog.reset();
        return false;
    }
    return true;
}

MJWnd* ZANShapeOptionsEditControl::GetEditControlWindow()
{
    return m_dialog.get();
}

// Shape bits are masked off first, so a whole style word may be passed. Draw styles not named in
// the switch, such as the inverse ones, count as using no colour.
int ZANShapeOptionsEditControl::ColoursUsed(std::uint32_t drawStyle)
{
    switch (drawStyle & MJVEHandleStyle::DrawStyleMask)
    {
    case MJVEHandleStyle::Hollow:
    case MJVEHandleStyle::Solid:
        return 1;
    case MJVEHandleStyle::Outline:
    case MJVEHandleStyle::HighlightCentre:
    case MJVEHandleStyle::HighlightOutline:
        return 2;
    default:
        return 0;
    }
}

// Replaces all four working copies, which drops edits not yet applied. Without a window just the
// copies change, since the stem colour and the flag have no working copy and live in their
// controls.
void ZANShapeOptionsEditControl::Load(ZANShapeOptions& options)
{
    for (int i = 0; i < ZANShapeOptions::ms_total_handle_types; ++i)
        m_styles[static_cast<std::size_t>(i)] =
            options.GetHandleStyle(static_cast<ZANShapeOptions::HandleType>(i));
    // Must come before ShowSelection, whose StoreShown would otherwise write the controls' old
    // values over the style just loaded.
    m_shown = ms_none_shown;
    if (m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    ShowSelection();
    // The selector gets the colour without its top byte, which UpdateOptions sets again: the
    // default 0xFF000000 goes in as 0 and is stored as 0xFF000000.
    if (auto* stem = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdStemColour)))
        stem->SetColour(options.GetControlStemColour() & 0xFFFFFFu);
    if (MJWnd* box = m_dialog->GetDlgItem(IdShowAll))
        box->SendMessage(MJBM::SetCheck,
                         options.GetShowAllControlPoints() ? MJBST::Checked : MJBST::Unchecked);
}

void ZANShapeOptionsEditControl::UpdateControls()
{
    if (m_options)
        Load(*m_options);
}

void ZANShapeOptionsEditControl::ResetControls()
{
    // The defaults come from a temporary set, so m_options keeps its values until UpdateOptions.
    ZANShapeOptions defaults;
    Load(defaults);
}

// Copies the controls into the style that m_shown names, which need not be the one now selected in
// the list. With nothing shown the controls belong to no style and are ignored.
void ZANShapeOptionsEditControl::StoreShown()
{
    if (m_shown == ms_none_shown || m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    MJVEHandleStyle& style = m_styles[static_cast<std::size_t>(m_shown)];
    int shape = 0;
    int draw = 0;
    GetSelectedComboData(m_dialog->GetDlgItem(IdShape), shape,
                         static_cast<int>(style.GetStyle() & MJVEHandleStyle::ShapeMask));
    GetSelectedComboData(m_dialog->GetDlgItem(IdStyle), draw,
                         static_cast<int>(style.GetStyle() & MJVEHandleStyle::DrawStyleMask));
    // Bits the page does not show (the align flag) are kept.
    const std::uint32_t kept =
        style.GetStyle() & ~(MJVEHandleStyle::ShapeMask | MJVEHandleStyle::DrawStyleMask);
    // The three parts occupy separate bits, so OR joins them: Arrow (32) and Solid (1) with no
    // kept bits give 33.
    style.SetStyle(kept | static_cast<std::uint32_t>(shape) | static_cast<std::uint32_t>(draw));
    if (auto* size = dynamic_cast<MJIntegerEditBox*>(m_dialog->GetDlgItem(IdSize)))
        style.SetSize(size->GetValue());
    if (auto* thickness = dynamic_cast<MJIntegerEditBox*>(m_dialog->GetDlgItem(IdThickness)))
        style.SetThickness(thickness->GetValue());
    // Sets the top byte that ShowSelection masked off, so 0x112233 is stored as 0xFF112233.
    if (auto* colour = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdColour1)))
        style.SetColour1(colour->GetColour() | 0xFF000000u);
    if (auto* colour = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdColour2)))
        style.SetColour2(colour->GetColour() | 0xFF000000u);
}

void ZANShapeOptionsEditControl::ShowSelection()
{
    if (m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    // m_shown still names the previous style here. Going from Point to Control stores the controls
    // into m_styles[0] before m_styles[3] is shown; changing m_shown first would put Point's
    // values into Control.
    StoreShown();
    int index = 0;
    GetSelectedListBoxData(m_dialog->GetDlgItem(IdStyleFor), index, 0);
    // An index outside the array falls back to the first style.
    if (index < 0 || index >= ZANShapeOptions::ms_total_handle_types)
        index = 0;
    m_shown = index;
    const MJVEHandleStyle& style = m_styles[static_cast<std::size_t>(index)];
    SelectComboData(m_dialog->GetDlgItem(IdShape),
                    static_cast<int>(style.GetStyle() & MJVEHandleStyle::ShapeMask), 0);
    SelectComboData(m_dialog->GetDlgItem(IdStyle),
                    static_cast<int>(style.GetStyle() & MJVEHandleStyle::DrawStyleMask), 0);
    if (auto* size = dynamic_cast<MJIntegerEditBox*>(m_dialog->GetDlgItem(IdSize)))
        size->SetValue(style.GetSize());
    if (auto* thickness = dynamic_cast<MJIntegerEditBox*>(m_dialog->GetDlgItem(IdThickness)))
        thickness->SetValue(style.GetThickness());
    if (auto* colour = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdColour1)))
        colour->SetColour(style.GetColour1() & 0xFFFFFFu);
    if (auto* colour = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdColour2)))
        colour->SetColour(style.GetColour2() & 0xFFFFFFu);
    // The draw style was set by code, so the selectors are brought into line directly instead of
    // waiting for a combo notification.
    EnableColours();
}

void ZANShapeOptionsEditControl::EnableColours()
{
    if (m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    int draw = 0;
    GetSelectedComboData(m_dialog->GetDlgItem(IdStyle), draw, 0);
    const int used = ColoursUsed(static_cast<std::uint32_t>(draw));
    // Outline uses two colours and enables both pairs, Solid enables the first pair alone, and a
    // count of 0 disables both.
    EnableControls(*m_dialog, {IdColour1Label, IdColour1}, used >= 1);
    EnableControls(*m_dialog, {IdColour2Label, IdColour2}, used >= 2);
}

void ZANShapeOptionsEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    // Without a window nothing is written, as the stem colour and the flag could not be read.
    if (!m_options || m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    // The latest edits to the shown style exist just in the controls, so they must reach its copy
    // before the copies are written out.
    StoreShown();
    for (int i = 0; i < ZANShapeOptions::ms_total_handle_types; ++i)
        m_options->GetHandleStyle(static_cast<ZANShapeOptions::HandleType>(i)) =
            m_styles[static_cast<std::size_t>(i)];
    if (auto* stem = dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(IdStemColour)))
        m_options->SetControlStemColour(stem->GetColour() | 0xFF000000u);
    if (MJWnd* box = m_dialog->GetDlgItem(IdShowAll))
        m_options->SetShowAllControlPoints((box->SendMessage(MJBM::GetCheck) & MJBST::Checked) !=
                                           0);
}
