/*
 * Carries the lens settings between the record and the panel's controls. OnInitPanel makes the
 * sliders and fills the path list before the record is shown; Show sets the controls from a
 * record, and Read takes their values back into one. The two share m_shownRadius, by which Read
 * tells whether the radius slider was moved.
 */
#include "basic-effects/morph/MorphLensEffectControl.h"

#include "basic-effects/morph/MorphAnimationPathCombo.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

namespace
{
constexpr std::uint32_t ms_label = MJWS::Visible | MJWS::Group;
// Only the first of the two radio buttons adds the Group style, so both belong to one group and
// checking one clears the other.
constexpr std::uint32_t ms_radio = MJWS::Visible | MJBS::AutoRadioButton;
constexpr int ms_twips_per_pixel = 20;
} // namespace

MorphLensEffectControl::MorphLensEffectControl()
    : MorphEffectPanel(
          ms_template_id, "Lens",
          {{"Static", "&Lens Power:", 1117, ms_label, 0, 0, 45, 8},
           {"Static", "Reduce", 1223, ms_label, 0, 25, 30, 8},
           {"Static", "Magnify", 1222, ms_label, 72, 25, 30, 8},
           {"Static", "Lens &Radius:", 1116, ms_label, 0, 40, 45, 8},
           {"Static", "Lens &Path:", 1118, ms_label, 133, 0, 45, 8},
           {"Button", "At end of path", 1119, MJWS::Visible | MJWS::Group | MJBS::GroupBox, 133, 40,
            120, 40},
           {"Button", "Reset to &beginning", ms_reset_id, ms_radio | MJWS::Group | MJWS::TabStop,
            140, 52, 100, 10},
           {"Button", "R&eturn to beginning", ms_return_id, ms_radio, 140, 64, 100, 10}})
{
}

MorphLensEffectControl::~MorphLensEffectControl()
{
    // Done here and not left to the base class, because m_path still exists while this body runs.
    DestroyPanel();
}

void MorphLensEffectControl::OnInitPanel()
{
    MakeSlider(ms_power_id, 0, 9, 100, -100, 100);
    MakeSlider(ms_radius_id, 0, 49, 100, 1, 1000);
    MJDrawRect rect(133, 9, 133 + 40, 9 + 28);
    GetDialog()->MapDialogRect(rect);
    m_path = std::make_unique<MorphAnimationPathCombo>();
    m_path->Create(rect, GetDialog(), ms_path_id);
    for (std::unique_ptr<MJGeometry::MJAnimationPath2D>& preset : MorphLensPresetPaths())
    {
        // Ownership passes from the unique_ptr to the pointer type that AddPath takes.
        MJAutoPtr2<MJGeometry::MJAnimationPath2D> path(preset.release());
        m_path->AddPath(path);
    }
    // Sixteen presets make four rows of four.
    m_path->SetWellsAcross(4);
    UpdateFromEffect();
}

void MorphLensEffectControl::Show(const MorphLensEffectProperties& properties)
{
    ShowSlider(ms_power_id, properties.m_power);
    ShowSlider(ms_radius_id, properties.m_radius / ms_twips_per_pixel);
    // Asks the slider where it really stands, because the twips may not be whole pixels: 410 twips
    // show as 20.
    m_shownRadius = GetSliderPosition(ms_radius_id, properties.m_radius / ms_twips_per_pixel);
    if (m_path)
        m_path->SelectPath(properties.m_path);
    // End modes other than 1 show as the first button, and Read stores them as 0.
    int endMode = properties.m_endMode == MorphLensEffectProperties::ms_return_to_beginning ? 1 : 0;
    MJDataExchange exchange(*GetWnd(), false);
    exchange.Radio(ms_reset_id, endMode);
}

void MorphLensEffectControl::Read(MorphLensEffectProperties& properties)
{
    properties.m_power = GetSliderPosition(ms_power_id, properties.m_power);
    // A slider left where the record put it keeps the record's twips.
    const int position = GetSliderPosition(ms_radius_id, m_shownRadius);
    // With 410 twips shown as 20, an untouched slider keeps 410 and not 400; moved to 21 it gives
    // 420.
    if (position != m_shownRadius)
        properties.m_radius = position * ms_twips_per_pixel;
    if (m_path && m_path->GetSelectedPath() != nullptr)
        properties.m_path = *m_path->GetSelectedPath();
    int endMode = -1;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_reset_id, endMode);
    }
    // The starting value -1 also ends up as 0 if no button sets it.
    properties.m_endMode = endMode == 1 ? MorphLensEffectProperties::ms_return_to_beginning : 0;
}
