/*
 * Shows a morph tool's brush settings as three sliders and two check boxes, and writes them back
 * when a slider moves. Sliders hold whole numbers, so opening the page scales the settings into
 * slider units and a scroll message scales them back; the two sets of factors must stay inverse.
 * Each handled scroll message stores the settings and has the tool trace its curves again, with no
 * begin or end around a drag.
 */
#include "basic-objects/shape/ZANShapeToolPageMorph.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANShapeToolMorph.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"

namespace
{
using Page = ZANShapeToolPageMorph;

void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
        constexpr std::uint32_t Slider = Tab | MJTBS::NoTicks;
        constexpr unsigned Label = 0xFFFF;
        MJDialogResource page{
            Page::ms_template_id, "Morphing", MJWS::Child | MJDS::SetFont, 0, 0, 190, 110,
            "MS Sans Serif",      8};
        // Control ids need to be unique only within one page, since GetDlgItem searches the page's
        // own window. The smoothing page uses 2023 to 2026 for other controls.
        page.controls = {
            {"Static", "Radius", Label, Shown, 6, 8, 60, 8},
            {"TrackBar", "", Page::ms_radius_id, Slider, 70, 5, 114, 14},
            {"Static", "Power", Label, Shown, 6, 26, 60, 8},
            {"TrackBar", "", Page::ms_power_id, Slider, 70, 23, 114, 14},
            {"Static", "Tracing Step Size", Label, Shown, 6, 44, 62, 8},
            {"TrackBar", "", Page::ms_step_id, Slider, 70, 41, 114, 14},
            {"Button", "Show radius", Page::ms_show_radius_id, Check, 6, 64, 170, 10},
            {"Button", "Preserve linear segments", Page::ms_preserve_linear_id, Check, 6, 80, 170,
             10},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANShapeToolPageMorph::ZANShapeToolPageMorph(ZANShapeToolMorph* tool)
    : ZANShapeToolPropertyPage(ms_template_id), m_tool(tool)
{
    // Registers the template before the finished page reaches a caller who could open its window.
    RegisterResources();
}

ZANShapeToolPageMorph::~ZANShapeToolPageMorph()
{
    if (IsWindow())
        DestroyWindow();
}

bool ZANShapeToolPageMorph::OnInitDialog()
{
    const ZANShapeMorphSettings settings =
        m_tool != nullptr ? m_tool->GetMorphSettings() : ZANShapeMorphSettings();
    // A track bar takes its range as one number, the maximum in the high word and the minimum in
    // the low: 50 to 300 is (300 << 16) | 50. The range goes first because a track bar keeps its
    // position within it. A radius of 500 twips becomes position 25, and a power of 0.5 becomes
    // 50.
    auto set = [&](unsigned id, int minimum, int maximum, double position)
    {
        MJWnd* slider = GetDlgItem(id);
        if (slider == nullptr)
            return;
        slider->SendMessage(MJTBM::SetRange, 0, (maximum << 16) | minimum);
        slider->SendMessage(MJTBM::SetPos, 1, static_cast<int>(position));
    };
    set(ms_radius_id, 1, 100, settings.m_radius * 0.05);
    set(ms_power_id, 1, 100, settings.m_power * 100.0);
    set(ms_step_id, 50, 300, settings.m_stepLength);
    if (MJWnd* box = GetDlgItem(ms_show_radius_id))
        box->SendMessage(MJBM::SetCheck,
                         settings.m_circleMode == ZANShapeMorphSettings::CircleShowButton
                             ? MJBST::Checked
                             : MJBST::Unchecked);
    if (MJWnd* box = GetDlgItem(ms_preserve_linear_id))
        box->SendMessage(MJBM::SetCheck,
                         settings.m_preserveLinear ? MJBST::Checked : MJBST::Unchecked);
    return ZANShapeToolPropertyPage::OnInitDialog();
}

// A missing slider reads as 0, which lies below the minimum of each range set above.
int ZANShapeToolPageMorph::GetPosition(unsigned id) const
{
    MJWnd* slider = GetDlgItem(id);
    return slider != nullptr ? static_cast<int>(slider->SendMessage(MJTBM::GetPos)) : 0;
}

bool ZANShapeToolPageMorph::IsChecked(unsigned id) const
{
    MJWnd* box = GetDlgItem(id);
    return box != nullptr && box->SendMessage(MJBM::GetCheck) == MJBST::Checked;
}

void ZANShapeToolPageMorph::OnHScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    // All six requests take the same path, so a thumb drag stores the settings and traces again at
    // each step, and once more at its end.
    switch (request)
    {
    case MJTBC::LineUp:
    case MJTBC::LineDown:
    case MJTBC::PageUp:
    case MJTBC::PageDown:
    case MJTBC::ThumbTrack:
    case MJTBC::EndTrack:
        break;
    default:
        ZANShapeToolPropertyPage::OnHScroll(request, position, scrollBar);
        return;
    }
    if (m_tool == nullptr)
        return;
    // Starts from the tool's present settings, so a field that the page does not show keeps its
    // value.
    ZANShapeMorphSettings settings = m_tool->GetMorphSettings();
    // Undoes the scaling of OnInitDialog: position 25 gives 25 * 20 = 500 twips, and position 50
    // gives a power of 0.5.
    settings.m_radius = GetPosition(ms_radius_id) * 20.0;
    settings.m_power = GetPosition(ms_power_id) * 0.01;
    settings.m_stepLength = GetPosition(ms_step_id);
    settings.m_circleMode = IsChecked(ms_show_radius_id) ? ZANShapeMorphSettings::CircleShowButton
                                                         : ZANShapeMorphSettings::CircleHide;
    settings.m_preserveLinear = IsChecked(ms_preserve_linear_id);
    // The settings must be stored before Retrace, which traces with the step length the tool then
    // holds.
    m_tool->SetMorphSettings(settings);
    m_tool->Retrace();
}
