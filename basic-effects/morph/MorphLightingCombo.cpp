/*
 * Edits lighting settings in a popup that works directly on the combo's record. The combo
 * registers the popup's template and passes the popup a pointer to m_settings; OnInitDialog fills
 * the controls from it, and Store copies them back. Changes arrive by three ways: the check box,
 * the colours and a turning dial through OnCommand, a dial's final value through OnNotify, and the
 * sliders through OnHScroll. Each calls StoreAndNotify, with NotifyChanging while a value is still
 * moving and NotifyChosen when it is settled.
 */
#include "basic-effects/morph/MorphLightingCombo.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJBigTextStatic.h"
#include "controls/MJColourSelector.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>

namespace
{
using Popup = MorphLightingComboPopup;

// The labels have ids of their own so that UpdateEnabling can grey them together with the controls
// they name.
constexpr unsigned ms_brightness_label_id = 1139;
constexpr unsigned ms_contrast_label_id = 1140;
constexpr unsigned ms_light_colour_label_id = 1141;
constexpr unsigned ms_light_strength_label_id = 1142;
constexpr unsigned ms_shadow_colour_label_id = 1143;
constexpr unsigned ms_shadow_strength_label_id = 1144;
constexpr unsigned ms_direction_label_id = 1145;
constexpr unsigned ms_angle_label_id = 1146;
constexpr int ms_angle_style = 69;
// For the angle dial only; the direction dial is made with mode 0.
constexpr int ms_angle_mode = 4;

// A lit ball on the button face.
MJBitmap LightingImage()
{
    MJBitmap image(16, 16);
    image.Fill(MJRGB(192, 192, 192));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int dx = x - 8, dy = y - 8;
            // Leaves the background outside a disc of radius 6 about (8, 8).
            if (dx * dx + dy * dy > 36)
                continue;
            // Brightest at (5, 5), up and to the left of the middle, and darker with the squared
            // distance from there. At (8, 8) that is 255 - 18 * 6 = 147; at (12, 12) the result
            // would be negative, and the lower limit makes it 40. Halving the blue part gives the
            // ball its yellow tint.
            const int lit = std::clamp(255 - ((x - 5) * (x - 5) + (y - 5) * (y - 5)) * 6, 40, 255);
            image.SetPixel(x, y, MJRGB(lit, lit, lit / 2));
        }
    return image;
}

void RegisterResources()
{
    // A static local is initialised once, so the lambda runs for the first combo and later combos
    // find the classes and the template in place.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJBigTextStatic::RegisterControlClass();
        MJColourSelector::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Slider = Tab | MJTBS::NoTicks;
        // The two dials are not in this template: OnInitDialog creates them in the space left free
        // below y = 150.
        MorphAddComboResources(
            MorphLightingCombo::ms_image_id, LightingImage(), MorphLightingCombo::ms_template_id,
            180, 196,
            {
                {MJBigTextStatic::ClassName, "Lighting Control", Popup::ms_title_id, Shown, 4, 3,
                 172, 12},
                {"Button", "Use lighting", Popup::ms_use_lighting_id, Tab | MJBS::AutoCheckBox, 6,
                 18, 100, 10},
                {"Static", "Brightness:", ms_brightness_label_id, Shown, 6, 34, 50, 8},
                {"TrackBar", "", Popup::ms_brightness_id, Slider, 60, 32, 114, 12},
                {"Static", "Contrast:", ms_contrast_label_id, Shown, 6, 50, 50, 8},
                {"TrackBar", "", Popup::ms_contrast_id, Slider, 60, 48, 114, 12},
                {"Static", "Light colour:", ms_light_colour_label_id, Shown, 6, 68, 50, 8},
                {MJColourSelector::ClassName, "", Popup::ms_light_colour_id, Tab, 60, 65, 30, 14},
                {"Static", "Light strength:", ms_light_strength_label_id, Shown, 6, 86, 50, 8},
                {"TrackBar", "", Popup::ms_light_strength_id, Slider, 60, 84, 114, 12},
                {"Static", "Shadow colour:", ms_shadow_colour_label_id, Shown, 6, 104, 50, 8},
                {MJColourSelector::ClassName, "", Popup::ms_shadow_colour_id, Tab, 60, 101, 30, 14},
                {"Static", "Shadow strength:", ms_shadow_strength_label_id, Shown, 6, 122, 50, 8},
                {"TrackBar", "", Popup::ms_shadow_strength_id, Slider, 60, 120, 114, 12},
                {"Static", "Direction:", ms_direction_label_id, Shown, 6, 140, 50, 8},
                {"Static", "Angle:", ms_angle_label_id, Shown, 92, 140, 50, 8},
            });
        return true;
    }();
    (void)registered;
}

// The dial counts from the right, the stored direction from the top.
int DialFromStored(int angle)
{
    // A stored 90 points to the right and becomes dial 0. The subtraction is done in long long, so
    // that it cannot overflow for an int near its lower limit.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(angle) - 90);
}
int StoredFromDial(int dial)
{
    // The inverse of DialFromStored: dial 0 is stored as 90.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(dial) + 90);
}
} // namespace

// What is greyed while lighting is off: eight labels, each followed by its control. The check box
// is not among them, as it must stay usable to turn lighting on again. A further control needs its
// ids here and a larger array size.
const unsigned MorphLightingComboPopup::ms_lit_ids[16] = {
    ms_brightness_label_id,      ms_brightness_id,
    ms_contrast_label_id,        ms_contrast_id,
    ms_light_colour_label_id,    ms_light_colour_id,
    ms_light_strength_label_id,  ms_light_strength_id,
    ms_shadow_colour_label_id,   ms_shadow_colour_id,
    ms_shadow_strength_label_id, ms_shadow_strength_id,
    ms_direction_label_id,       ms_direction_id,
    ms_angle_label_id,           ms_angle_id};

MorphLightingCombo::MorphLightingCombo()
{
    // Done in the constructor, so the template exists before CreatePopup can be called.
    RegisterResources();
}

MorphLightingCombo::~MorphLightingCombo() = default;

void MorphLightingCombo::CalculateRects(const MJDrawRect& client, MJDrawRect& image,
                                        MJDrawRect& button, MJDrawRect& text)
{
    const int width = MJGetSystemMetric(MJSysMetric::CxVScroll);
    // The maximum keeps the button inside a client narrower than a scroll bar. With a client from
    // 0 to 100 and a width of 17 the button runs from 83 to 100; with a client of 10 it takes all
    // of it and the image is empty.
    button = MJDrawRect(std::max(client.left, client.right - width), client.top, client.right,
                        client.bottom);
    image = MJDrawRect(client.left, client.top, button.left, client.bottom);
    // Empty on purpose of the arithmetic: the image already reaches the button, so left and right
    // are equal and no room remains for text.
    text = MJDrawRect(image.right, client.top, button.left, client.bottom);
}

std::unique_ptr<MJDialogComboPopup> MorphLightingCombo::CreatePopup()
{
    // The popup keeps working on this object's m_settings, so the combo has to outlive it.
    return std::make_unique<MorphLightingComboPopup>(this, &m_settings);
}

MorphLightingComboPopup::MorphLightingComboPopup(MorphLightingCombo* combo,
                                                 MorphLightingSettings* settings)
    : MorphSettingsComboPopup(combo, settings, MorphLightingCombo::ms_template_id)
{
}

MorphLightingComboPopup::~MorphLightingComboPopup()
{
    // Destroys the window while the dials held by this object still exist; once this body has
    // ended, the members go.
    if (IsWindow())
        DestroyWindow();
}

bool MorphLightingComboPopup::OnInitDialog()
{
    const bool result = MorphSettingsComboPopup::OnInitDialog();
    // The dials stand under their labels.
    const struct
    {
        // A reference to the member itself, so the loop below can store the new dial in
        // m_direction or m_angle although the array is const.
        std::unique_ptr<MJAngleControl2>& dial;
        unsigned id;
        int mode, x, value;
    } dials[] = {{m_direction, ms_direction_id, 0, 6, DialFromStored(m_settings->m_direction)},
                 {m_angle, ms_angle_id, ms_angle_mode, 92, m_settings->m_angle}};
    for (const auto& d : dials)
    {
        // In dialog units, like the template: 60 wide and 42 high. MapDialogRect turns them into
        // pixels before the dial is created.
        MJDrawRect rect(d.x, 150, d.x + 60, 192);
        MapDialogRect(rect);
        d.dial = std::make_unique<MJAngleControl2>(ms_angle_style, d.mode);
        d.dial->Create(rect, this, d.id);
        d.dial->SetAngle(d.value);
    }
    if (MJWnd* box = GetDlgItem(ms_use_lighting_id))
        box->SendMessage(MJBM::SetCheck,
                         m_settings->m_useLighting ? MJBST::Checked : MJBST::Unchecked);
    const struct
    {
        unsigned id;
        int highest, value;
    } sliders[] = {{ms_brightness_id, 100, m_settings->m_brightness},
                   {ms_contrast_id, 100, m_settings->m_contrast},
                   {ms_light_strength_id, 255, m_settings->m_lightStrength},
                   {ms_shadow_strength_id, 255, m_settings->m_shadowStrength}};
    for (const auto& s : sliders)
        if (MJWnd* slider = GetDlgItem(s.id))
        {
            // The message takes both ends in one number, the lowest in the low 16 bits and the
            // highest above them, so 255 << 16 means 0 to 255. The range goes before the position
            // because a track bar holds its position within its range.
            slider->SendMessage(MJTBM::SetRange, 0, s.highest << 16);
            slider->SendMessage(MJTBM::SetPos, 1, s.value);
        }
    // The cast gives null for a missing control as well as for one of another class, and either is
    // passed over.
    if (auto* light = dynamic_cast<MJColourSelector*>(GetDlgItem(ms_light_colour_id)))
        light->SetColour(m_settings->m_lightColour);
    if (auto* shadow = dynamic_cast<MJColourSelector*>(GetDlgItem(ms_shadow_colour_id)))
        shadow->SetColour(m_settings->m_shadowColour);
    // Has to follow the setting of the check box, whose state it reads.
    UpdateEnabling();
    return result;
}

void MorphLightingComboPopup::UpdateEnabling()
{
    MJWnd* box = GetDlgItem(ms_use_lighting_id);
    // Asks the box and not the record, because OnCommand calls this before the new state is
    // stored. Without a box everything counts as unlit.
    const bool lit = box != nullptr && box->SendMessage(MJBM::GetCheck) == MJBST::Checked;
    for (unsigned id : ms_lit_ids)
        if (MJWnd* control = GetDlgItem(id))
            control->EnableWindow(lit);
}

// Copies all controls whichever of them changed. A control that is missing leaves its field as it
// was.
void MorphLightingComboPopup::Store()
{
    if (MJWnd* box = GetDlgItem(ms_use_lighting_id))
        m_settings->m_useLighting = box->SendMessage(MJBM::GetCheck) == MJBST::Checked;
    const auto position = [&](unsigned id, int& value)
    {
        if (MJWnd* slider = GetDlgItem(id))
            value = static_cast<int>(slider->SendMessage(MJTBM::GetPos));
    };
    position(ms_brightness_id, m_settings->m_brightness);
    position(ms_contrast_id, m_settings->m_contrast);
    position(ms_light_strength_id, m_settings->m_lightStrength);
    position(ms_shadow_strength_id, m_settings->m_shadowStrength);
    if (auto* light = dynamic_cast<MJColourSelector*>(GetDlgItem(ms_light_colour_id)))
        m_settings->m_lightColour = light->GetColour();
    if (auto* shadow = dynamic_cast<MJColourSelector*>(GetDlgItem(ms_shadow_colour_id)))
        m_settings->m_shadowColour = shadow->GetColour();
    // The dials exist only after OnInitDialog has made them. The direction is converted back to
    // the stored form; the angle is kept as the dial gives it.
    if (m_direction)
        m_settings->m_direction = StoredFromDial(m_direction->GetAngle());
    if (m_angle)
        m_settings->m_angle = m_angle->GetAngle();
}

std::intptr_t MorphLightingComboPopup::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    switch (id)
    {
    case ms_use_lighting_id:
        // An automatic check box has already changed its state when this code arrives, so both
        // calls below see the new one.
        if (code == MJBN::Clicked)
        {
            UpdateEnabling();
            StoreAndNotify(MJDialogCombo::NotifyChosen);
            return 0;
        }
        break;
    case ms_light_colour_id:
    case ms_shadow_colour_id:
        if (code == MJColourSelector::ColourChanged)
        {
            StoreAndNotify(MJDialogCombo::NotifyChosen);
            return 0;
        }
        break;
    case ms_direction_id:
    case ms_angle_id:
        // A dial reports its movement with code 0; the value that counts as chosen comes through
        // OnNotify.
        if (code == 0)
        {
            StoreAndNotify(MJDialogCombo::NotifyChanging);
            return 0;
        }
        break;
    default:
        break;
    }
    // Reached by the cases that break, so codes not handled above still get to the base class.
    return MorphSettingsComboPopup::OnCommand(id, code, control);
}

std::intptr_t MorphLightingComboPopup::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_direction_id || id == ms_angle_id)
    {
        // Other codes from the dials end here too and are not passed to the base class.
        if (header.code == MJAngleControl2::NotifyChanged)
            StoreAndNotify(MJDialogCombo::NotifyChosen);
        return 0;
    }
    return MorphSettingsComboPopup::OnNotify(id, header);
}

void MorphLightingComboPopup::OnHScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    // Which slider moved does not matter, since Store reads all four.
    switch (request)
    {
    case MJTBC::ThumbTrack:
        // While the thumb is dragged the value is stored but reported as not yet final.
        StoreAndNotify(MJDialogCombo::NotifyChanging);
        return;
    case MJTBC::Top:
    case MJTBC::Bottom:
        // Home and End: the end of the track that follows commits.
        return;
    default:
        // Covers the line and page steps, whose numbers lie below ThumbPosition, the release of
        // the thumb, and the end of a movement. One key press can therefore commit twice, at its
        // step and at EndTrack, with the same value.
        if (request <= MJTBC::ThumbPosition || request == MJTBC::EndTrack)
            StoreAndNotify(MJDialogCombo::NotifyChosen);
        return;
    }
}
