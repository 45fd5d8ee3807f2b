/*
 * Shows the "Organiser" options page, four check boxes that mirror four settings of a shared
 * HLXOptions object. CreateEditControlWindow makes the child dialog, whose set-up calls
 * UpdateControls to copy the settings into the boxes. UpdateOptions copies them back, and until it
 * is called the user's clicks live only in the window. ResetControls shows the default settings in
 * the boxes.
 */
#include "edition/HLXOndrelOptionsEditControl.h"

#include <cstdint>

#include "edition/HLXModule.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Page = HLXOndrelOptionsEditControl;

// Shared by both group boxes, which is possible because no code here looks them up by id.
constexpr unsigned LabelId = 0xFFFF;

// Adds the page's template to the module once per run; later pages find it there.
void RegisterTemplate()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
        MJDialogResource page{Page::ms_template_id, "", MJWS::Child | MJDS::SetFont, 0, 0, 250, 140,
                              "MS Sans Serif",      8};
        page.controls = {
            {"Button", "Actions", LabelId, Shown | MJBS::GroupBox, 0, 0, 250, 45},
            {"Button", "Display selected action in the main view window",
             Page::ms_actions_main_view_id, Check, 9, 13, 167, 10},
            {"Button", "Display action in the action view window when double clicked",
             Page::ms_actions_action_view_id, Check, 9, 27, 211, 10},
            {"Button", "Start Up", LabelId, Shown | MJBS::GroupBox, 0, 49, 250, 42},
            {"Button", "Load previous movies", Page::ms_load_previous_movies_id, Check, 9, 61, 85,
             10},
            {"Button", "Load previous galleries", Page::ms_load_previous_galleries_id, Check, 9, 75,
             88, 10},
        };
        MJAddDialogResource(HLXGetModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

// The page's child dialog. Return and Escape belong to the options dialog
// round it, not to the page.
class HLXOndrelOptionsEditControl::PageWnd : public MJDialogWnd
{
public:
    // Keeps a plain reference to the page, so this window must not outlive it.
    PageWnd(Page& page, MJWnd* parent)
        : MJDialogWnd(HLXGetModule(), Page::ms_template_id, parent), m_page(page)
    {
    }

protected:
    bool OnInitDialog() override
    {
        // Runs inside Create, so the boxes are right before CreateEditControlWindow returns.
        m_page.UpdateControls();
        return true;
    }
    void OnOK() override {}
    void OnCancel() override {}

private:
    Page& m_page;
};

// The options must not be null, as UpdateControls and UpdateOptions use them without a check.
// Registering the template in the body is early enough, since the dialog that needs it is made
// only in CreateEditControlWindow.
HLXOndrelOptionsEditControl::HLXOndrelOptionsEditControl(MJAutoInterface2<HLXOptions> options)
    : MJDialogHelper(HLXGetModule()), m_options(std::move(options))
{
    RegisterTemplate();
}

HLXOndrelOptionsEditControl::~HLXOndrelOptionsEditControl()
{
    // The window goes before the page it calls back.
    m_dialog.reset();
}

MJString HLXOndrelOptionsEditControl::GetEditControlName() const
{
    return HLXLoadString(HLXStringOptionsPage);
}

void HLXOndrelOptionsEditControl::GetEditControlBitmap(MJBitmap& bitmap) const
{
    bitmap = MJLoadBitmapResource(HLXGetModule(), HLXBitmapOptionsPage);
}

int HLXOndrelOptionsEditControl::GetEditControlOrder() const
{
    return ms_order;
}

bool HLXOndrelOptionsEditControl::CreateEditControlWindow(MJWnd* parent)
{
    // A second call replaces the earlier window instead of adding one.
    m_dialog.reset();
    // The page's set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        // After a failure GetEditControlWindow gives null rather than a dialog without a window.
        m_dialog.reset();
        return false;
    }
    return true;
}

MJWnd* HLXOndrelOptionsEditControl::GetEditControlWindow()
{
    // The page keeps ownership; the pointer is good until the window is made again or the page is
    // destroyed.
    return m_dialog.get();
}

// A missing window or box counts as unchecked, so callers that store the answer must first make
// sure the window exists.
bool HLXOndrelOptionsEditControl::IsChecked(unsigned id) const
{
    MJWnd* box = m_dialog != nullptr ? m_dialog->GetDlgItem(id) : nullptr;
    return box != nullptr && (box->SendMessage(MJBM::GetCheck) & MJBST::Checked) != 0;
}

void HLXOndrelOptionsEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    // Without this test a page that was never opened would read four unchecked boxes and switch
    // all four settings off.
    if (m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    m_options->SetActionsInMainView(IsChecked(ms_actions_main_view_id));
    m_options->SetActionsInActionView(IsChecked(ms_actions_action_view_id));
    m_options->SetLoadPreviousMovies(IsChecked(ms_load_previous_movies_id));
    m_options->SetLoadPreviousGalleries(IsChecked(ms_load_previous_galleries_id));
}

// Takes the options as a parameter so that the current settings and the defaults go through the
// same code.
void HLXOndrelOptionsEditControl::ShowChecks(const HLXOptions& options)
{
    if (m_dialog == nullptr || !m_dialog->IsWindow())
        return;
    auto show = [this](unsigned id, bool checked)
    {
        if (MJWnd* box = m_dialog->GetDlgItem(id))
            box->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
    };
    show(ms_actions_main_view_id, options.GetActionsInMainView());
    show(ms_actions_action_view_id, options.GetActionsInActionView());
    show(ms_load_previous_movies_id, options.GetLoadPreviousMovies());
    show(ms_load_previous_galleries_id, options.GetLoadPreviousGalleries());
}

void HLXOndrelOptionsEditControl::UpdateControls()
{
    ShowChecks(*m_options);
}

void HLXOndrelOptionsEditControl::ResetControls()
{
    // A newly constructed HLXOptions supplies the defaults. m_options keeps its values until
    // UpdateOptions is called.
    ShowChecks(HLXOptions());
}
