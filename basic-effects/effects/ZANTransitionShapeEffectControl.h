#pragma once
// The Shape's panel: the direction, the shape (with its sides, and a star's
// strength), the grid of shapes and the turning. Controls that do not apply
// to the shape or to an unticked option are disabled but keep their values.

#include "basic-effects/effects/ZANTransitionEffectControl.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"

class MJIntegerEditBox;

class ZANTransitionShapeEffectControl : public ZANTransitionEffectControl<ZANTransitionShapeEffect>
{
public:
    static constexpr unsigned ms_template_id = 196;
    static constexpr unsigned ms_shape_id = 3004;
    static constexpr unsigned ms_sides_id = 3098, ms_sides_label_id = 3099;
    static constexpr unsigned ms_star_strength_id = 3008, ms_star_strength_label_id = 3007;
    static constexpr unsigned ms_grid_id = 3009;
    static constexpr unsigned ms_columns_id = 3011, ms_columns_label_id = 3010;
    static constexpr unsigned ms_rows_id = 3013, ms_rows_label_id = 3012;
    static constexpr unsigned ms_rotate_id = 3014;
    static constexpr unsigned ms_speed_id = 3016, ms_speed_label_id = 3015;
    static constexpr unsigned ms_turn_group_id = 3017;
    static constexpr unsigned ms_clockwise_id = 3018, ms_anticlockwise_id = 3019;

    ZANTransitionShapeEffectControl();
    ~ZANTransitionShapeEffectControl() override;

private:
    void OnInitControls() override;
    void ShowProperties(const ZANTransitionShapeEffectProperties& properties) override;
    void ReadProperties(ZANTransitionShapeEffectProperties& properties) override;
    void UpdateEnabledControls() override;

    void ShowBox(unsigned id, int value);
    void SetChecked(unsigned id, bool checked);
    int GetShownShape() const;
};
