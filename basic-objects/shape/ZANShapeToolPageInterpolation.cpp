/*
 * Lays out a dialog page of three lists, three sliders and two number boxes, and carries their
 * values into a settings record that the page does not own. Building a page registers its dialog
 * template, and opening the window fills the controls from the record. After that, the scroll and
 * command messages that count as edits end in one routine, which reads every control again,
 * overwrites the whole record and drives the tool through its begin, update and end calls. A flag
 * kept between messages joins the steps of a thumb drag into one change.
 */
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"

#include <vector>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANShapeToolMorph.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJTrackBarMessages.h"

namespace
{
using Page = ZANShapeToolPageInterpolation;
using Settings = ZANShapeInterpolationSettings;

void RegisterResources()
{
    // The initialiser of a local static runs once, on the first call, so later pages find the
    // control classes and the template in place.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Combo = Tab | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Slider = Tab | MJTBS::NoTicks;
        constexpr std::uint32_t Number = Tab | MJWS::Border;
        // One id shared by all the captions; no code here looks a caption up.
        constexpr unsigned Label = 0xFFFF;
        MJDialogResource page{Page::ms_template_id,
                              "Smoothing",
                              MJWS::Child | MJDS::SetFont,
                              0,
                              0,
                              190,
                              110,
                              "MS Sans Serif",
                              8};
        // The order of the rows is also the order in which Tab visits the controls. A drop-down
        // list's height, such as 80, includes its opened part.
        page.controls = {
            {"Static", "Method", Label, Shown, 6, 6, 60, 8},
            {"ComboBox", "", Page::ms_method_id, Combo, 70, 4, 114, 60},
            {"Static", "Pre-Filter Points", Label, Shown, 6, 20, 62, 8},
            {"ComboBox", "", Page::ms_prefilter_id, Combo, 70, 18, 114, 80},
            {"Static", "Error Metric", Label, Shown, 6, 34, 60, 8},
            {"ComboBox", "", Page::ms_error_metric_id, Combo, 70, 32, 114, 50},
            {"Static", "Smoothness", Label, Shown, 6, 50, 60, 8},
            {"TrackBar", "", Page::ms_smoothness_id, Slider, 70, 47, 114, 14},
            {"Static", "Corner Detection", Label, Shown, 6, 64, 62, 8},
            {"TrackBar", "", Page::ms_corner_detection_id, Slider, 70, 61, 114, 14},
            {"Static", "Line Detection", Label, Shown, 6, 78, 60, 8},
            {"TrackBar", "", Page::ms_line_detection_id, Slider, 70, 75, 114, 14},
            {"Static", "Depth Limit:", Label, Shown, 6, 95, 42, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_depth_limit_id, Number, 50, 93, 30, 12},
            {"Static", "Smart Split:", Label, Shown, 100, 95, 42, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_smart_split_id, Number, 144, 93, 30, 12},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        return true;
    }();
    (void)registered;
}

// Each row pairs the shown text with the value stored in the settings, so a row's place in the
// list carries no meaning.
const std::vector<MJDialogHelper::TextRow> ms_method_rows = {
    {"Cubic", Settings::METHOD_CUBIC},
    {"Linear", Settings::METHOD_LINEAR},
    {"CubicLinear", Settings::METHOD_CUBIC_LINEAR},
};
const std::vector<MJDialogHelper::TextRow> ms_prefilter_rows = {
    {"None", Settings::PREFILTER_NONE},
    {"Smooth", Settings::PREFILTER_SMOOTH},
    {"Respace", Settings::PREFILTER_RESPACE},
    {"SmoothRespace", Settings::PREFILTER_SMOOTH_RESPACE},
    {"RespaceSmooth", Settings::PREFILTER_RESPACE_SMOOTH},
};
const std::vector<MJDialogHelper::TextRow> ms_error_rows = {
    {"Linear", Settings::ERROR_LINEAR},
    {"Squared", Settings::ERROR_SQUARED},
};
} // namespace

// Either both pointers are kept or both become null, so a test of m_tool alone also covers
// m_settings. The record is edited in place and must outlive the page.
ZANShapeToolPageInterpolation::ZANShapeToolPageInterpolation(ZANShapeTool* tool, Settings* settings)
    : ZANShapeToolPropertyPage(ms_template_id), MJDialogHelper(ZANGetBasicObjectsModule()),
      m_tool(settings != nullptr ? tool : nullptr), m_settings(tool != nullptr ? settings : nullptr)
{
    RegisterResources();
}

// The accessor returns a reference to the tool's own member, so its address stays valid as long as
// the tool does. The null test keeps it from being called without a tool.
ZANShapeToolPageInterpolation::ZANShapeToolPageInterpolation(ZANShapeToolMorph* tool)
    : ZANShapeToolPageInterpolation(tool,
                                    tool != nullptr ? &tool->GetInterpolationSettings() : nullptr)
{
}

// Returns a copy: changing it does not reach the tool.
Settings ZANShapeToolPageInterpolation::GetSettings() const
{
    return m_settings != nullptr ? *m_settings : Settings();
}

ZANShapeToolPageInterpolation::~ZANShapeToolPageInterpolation()
{
    // Destroying the window here, while the object is still whole, lets messages sent during the
    // destruction find its members alive.
    if (IsWindow())
        DestroyWindow();
}

bool ZANShapeToolPageInterpolation::OnInitDialog()
{
    // Filling the controls can send notifications to OnCommand. Without this flag they could reach
    // ApplyChange, which would overwrite the tool's settings with the values of a half-filled
    // page.
    m_initialising = true;
    const Settings settings = GetSettings();
    for (unsigned id : {ms_smoothness_id, ms_corner_detection_id, ms_line_detection_id})
        if (MJWnd* slider = GetDlgItem(id))
            slider->SendMessage(MJTBM::SetRange, 0, 100 << 16);
    // The cast gives null for a missing control as well as for one of another class, and such a
    // box is skipped.
    for (unsigned id : {ms_depth_limit_id, ms_smart_split_id})
        if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(id)))
            box->CreateSpinButton(0, 5);
    // The lists need their rows before SelectComboData can pick one below.
    InitialiseCombo(GetDlgItem(ms_method_id), ms_method_rows);
    InitialiseCombo(GetDlgItem(ms_prefilter_id), ms_prefilter_rows);
    InitialiseCombo(GetDlgItem(ms_error_metric_id), ms_error_rows);

    auto position = [&](unsigned id, int value)
    {
        if (MJWnd* slider = GetDlgItem(id))
            slider->SendMessage(MJTBM::SetPos, 1, value);
    };
    position(ms_smoothness_id, settings.m_smoothness);
    position(ms_corner_detection_id, settings.m_cornerDetection);
    position(ms_line_detection_id, settings.m_lineDetection);
    if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(ms_depth_limit_id)))
        box->SetValue(settings.m_depthLimit);
    if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(ms_smart_split_id)))
        box->SetValue(settings.m_smartSplitDepthLimit);
    SelectComboData(GetDlgItem(ms_method_id), settings.m_interpolationMethod);
    SelectComboData(GetDlgItem(ms_prefilter_id), settings.m_prefilterMode);
    SelectComboData(GetDlgItem(ms_error_metric_id), settings.m_errorMode);
    m_initialising = false;
    return ZANShapeToolPropertyPage::OnInitDialog();
}

void ZANShapeToolPageInterpolation::OnHScroll(unsigned request, int position,
                                              MJWindowHandle scrollBar)
{
    // The scroll bar and position passed in are not used for these requests, because ApplyChange
    // reads all three sliders itself. A line or page step is a whole change of its own.
    switch (request)
    {
    case MJTBC::LineUp:
    case MJTBC::LineDown:
    case MJTBC::PageUp:
    case MJTBC::PageDown:
        ApplyChange(false, true);
        return;
    case MJTBC::ThumbTrack:
        ApplyChange(true, false);
        return;
    // Two thumb steps and the release give Begin, Update, Update, Update, End. If no thumb step
    // came before, m_changeStarted is still false and this call opens and closes a change by
    // itself.
    case MJTBC::EndTrack:
        ApplyChange(true, true);
        return;
    default:
        ZANShapeToolPropertyPage::OnHScroll(request, position, scrollBar);
    }
}

std::intptr_t ZANShapeToolPageInterpolation::OnCommand(unsigned id, unsigned code,
                                                       MJWindowHandle control)
{
    if (!m_initialising)
    {
        const bool list =
            (id == ms_method_id || id == ms_prefilter_id || id == ms_error_metric_id) &&
            code == MJCBN::SelChange;
        // A number box counts only once it loses the focus, so a half-typed number does not reach
        // the tool.
        const bool edit =
            (id == ms_depth_limit_id || id == ms_smart_split_id) && code == MJEN::KillFocus;
        if (list || edit)
        {
            ApplyChange(false, true);
            return 0;
        }
    }
    return ZANShapeToolPropertyPage::OnCommand(id, code, control);
}

void ZANShapeToolPageInterpolation::ApplyChange(bool continuing, bool ending)
{
    ZANShapeTool* tool = m_tool;
    if (tool == nullptr)
        return;
    // Begin is skipped only for a later step of a drag already under way. It has to run before the
    // record is overwritten, while the tool still holds the old settings.
    if (!continuing || !m_changeStarted)
    {
        tool->BeginPropertyChange();
        m_changeStarted = true;
    }
    // Starts from the defaults, not from the tool's present values. A missing number box therefore
    // leaves its default, while a missing slider reads as 0.
    Settings settings;
    auto position = [&](unsigned id)
    {
        MJWnd* slider = GetDlgItem(id);
        return slider != nullptr ? static_cast<int>(slider->SendMessage(MJTBM::GetPos)) : 0;
    };
    settings.m_smoothness = position(ms_smoothness_id);
    settings.m_cornerDetection = position(ms_corner_detection_id);
    settings.m_lineDetection = position(ms_line_detection_id);
    if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(ms_depth_limit_id)))
        settings.m_depthLimit = box->GetValue();
    if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetDlgItem(ms_smart_split_id)))
        settings.m_smartSplitDepthLimit = box->GetValue();
    GetSelectedComboData(GetDlgItem(ms_method_id), settings.m_interpolationMethod,
                         settings.m_interpolationMethod);
    GetSelectedComboData(GetDlgItem(ms_prefilter_id), settings.m_prefilterMode,
                         settings.m_prefilterMode);
    GetSelectedComboData(GetDlgItem(ms_error_metric_id), settings.m_errorMode,
                         settings.m_errorMode);
    *m_settings = settings;
    // The new values must be in the record by now, as the call passes none and the tool can only
    // take them from there.
    tool->UpdatePropertyChange();
    // During a drag the change stays open with m_changeStarted set, so the next step adds to it.
    if (continuing && !ending)
        return;
    tool->EndPropertyChange();
    m_changeStarted = false;
}
