#pragma once
// The Wave's panel: the movement, the direction, aligning the letters to the
// wave, the style, and sliders for the wavelength and the amplitude.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJCustomSliderCtrl;
class ZANTextWaveEffect;

class ZANTextWaveEffectControl
    : public ZANEffectPanelOf<ZANTextWaveEffectControl, ZANTextWaveEffect>
{
public:
    static constexpr unsigned ms_template_id = 197;
    // "Up and down", "Side to side", "In and out".
    static constexpr unsigned ms_movement_ids[] = {3019, 3020, 3024};
    // "Left to right", "Right to left".
    static constexpr unsigned ms_direction_ids[] = {3021, 3022};
    static constexpr unsigned ms_align_id = 3023;
    static constexpr unsigned ms_style_id = 1220;
    static constexpr unsigned ms_wavelength_id = 1090;
    static constexpr unsigned ms_amplitude_id = 1092;

    ZANTextWaveEffectControl();
    ~ZANTextWaveEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextWaveEffect& effect, MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetSlider(unsigned id) const;

private:
    void OnInitPanel() override;

    std::unique_ptr<MJCustomSliderCtrl> m_wavelength;
    std::unique_ptr<MJCustomSliderCtrl> m_amplitude;
    // What the dialog shows: a stored movement of both bits leaves the
    // movement shown before.
    int m_align = 0;
    int m_movement = -1;
    int m_direction = -1;
};
