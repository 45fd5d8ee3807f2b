#pragma once
// The Oscilloscope's panel: the number of copies, facing and looping, the
// four frequency and four phase sliders, how the copies begin and finish
// with the times of those phases, and the effect's area in pixels.

#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJCustomSliderCtrl;
class MJIntegerEditBox;
class MJTimeEditBox;
class ZANMorvelinOscilliscopeEffect;

class ZANMorvelinOscilliscopeEffectControl
    : public ZANEffectPanelOf<ZANMorvelinOscilliscopeEffectControl, ZANMorvelinOscilliscopeEffect>
{
public:
    static constexpr unsigned ms_template_id = 3003;
    static constexpr unsigned ms_number_id = 3051;
    static constexpr unsigned ms_face_direction_id = 3061;
    static constexpr unsigned ms_loop_id = 3065;
    // X1, Y1, X2, Y2.
    static constexpr unsigned ms_frequency_ids[4] = {3071, 3070, 3073, 3072};
    static constexpr unsigned ms_phase_ids[4] = {3082, 3083, 3084, 3085};
    static constexpr unsigned ms_begin_id = 3128;
    static constexpr unsigned ms_start_label_id = 3078;
    static constexpr unsigned ms_start_time_id = 3079;
    static constexpr unsigned ms_width_id = 3080;
    static constexpr unsigned ms_height_id = 3088;
    static constexpr unsigned ms_finish_label_id = 3067;
    static constexpr unsigned ms_finish_id = 3130;
    static constexpr unsigned ms_finish_time_label_id = 3086;
    static constexpr unsigned ms_finish_time_id = 3087;

    ZANMorvelinOscilliscopeEffectControl();
    ~ZANMorvelinOscilliscopeEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANMorvelinOscilliscopeEffect& effect,
                         MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetSlider(unsigned id) const;
    MJTimeEditBox* GetTimeBox(unsigned id) const;

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;

    // Phase X1, Y1, X2, Y2, then frequency X1, Y1, X2, Y2.
    std::unique_ptr<MJCustomSliderCtrl> m_sliders[8];
    std::unique_ptr<MJTimeEditBox> m_startTime;
    std::unique_ptr<MJTimeEditBox> m_finishTime;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
};
