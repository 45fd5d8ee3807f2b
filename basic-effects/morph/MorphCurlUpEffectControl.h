#pragma once
// The Curl Up's panel: a dial for the fold line's direction, the curl
// style, "Curl Underneath", "Reverse Curl" and a slider for the radius. A
// commit keeps the record's grid and lighting, which the panel does not
// show, and a stored style that no item carries while no item is chosen.

#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphEffectPanel.h"

class MorphCurlUpEffectControl
    : public MorphEffectPanel<MorphCurlUpEffectControl, MorphCurlUpEffect,
                              MorphCurlUpEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 172;
    static constexpr unsigned ms_angle_id = 1184;
    static constexpr unsigned ms_style_id = 1198;
    static constexpr unsigned ms_underneath_id = 1199;
    static constexpr unsigned ms_reverse_id = 1200;
    static constexpr unsigned ms_radius_id = 1186;

    MorphCurlUpEffectControl();
    ~MorphCurlUpEffectControl() override;

private:
    void OnInitPanel() override;
    void Show(const MorphCurlUpEffectProperties& properties) override;
    void Read(MorphCurlUpEffectProperties& properties) override;
};
