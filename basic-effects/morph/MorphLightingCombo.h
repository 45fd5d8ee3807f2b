#pragma once
// The drop-down that edits a 3D morph's lighting in a small popup: whether
// to light, brightness and contrast, the light and shadow colours with their
// strengths, and the light's direction and angle. The popup writes into the
// combo's record as the user works and tells the combo's parent: code 100
// when a value is committed, 101 while one is being dragged.

#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphSettingsCombo.h"

#include <memory>

class MJAngleControl2;

class MorphLightingCombo : public MorphSettingsCombo<MorphLightingSettings, 167>
{
public:
    static constexpr unsigned ms_template_id = 166;
    static constexpr unsigned ms_image_id = 167;

    MorphLightingCombo();
    ~MorphLightingCombo() override;

protected:
    std::unique_ptr<MJDialogComboPopup> CreatePopup() override;
    // The picture takes all but the drop button; no text.
    void CalculateRects(const MJDrawRect& client, MJDrawRect& image, MJDrawRect& button,
                        MJDrawRect& text) override;
};

class MorphLightingComboPopup : public MorphSettingsComboPopup<MorphLightingCombo>
{
public:
    static constexpr unsigned ms_title_id = 1123;
    static constexpr unsigned ms_use_lighting_id = 1217;
    static constexpr unsigned ms_brightness_id = 1082;
    static constexpr unsigned ms_contrast_id = 1083;
    static constexpr unsigned ms_light_colour_id = 1084;
    static constexpr unsigned ms_light_strength_id = 1086;
    static constexpr unsigned ms_shadow_colour_id = 1085;
    static constexpr unsigned ms_shadow_strength_id = 1088;
    static constexpr unsigned ms_direction_id = 1087;
    static constexpr unsigned ms_angle_id = 1090;
    // Every label and control that "Use lighting" enables.
    static const unsigned ms_lit_ids[16];

    MorphLightingComboPopup(MorphLightingCombo* combo, MorphLightingSettings* settings);
    ~MorphLightingComboPopup() override;

    MJAngleControl2* GetDirectionControl() const { return m_direction.get(); }
    MJAngleControl2* GetAngleControl() const { return m_angle.get(); }

protected:
    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void Store() override;

private:
    void UpdateEnabling();

    std::unique_ptr<MJAngleControl2> m_direction;
    std::unique_ptr<MJAngleControl2> m_angle;
};
