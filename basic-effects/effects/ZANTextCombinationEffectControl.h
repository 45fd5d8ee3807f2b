#pragma once
// The Combination's panel: what the letters start at, which characters they
// run through, the order they settle in, reversing, the letter delay with
// its stagger, random spaces and the seed.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"

class MJIntegerEditBox;
class ZANTextCombinationEffect;

class ZANTextCombinationEffectControl
    : public ZANEffectPanelOf<ZANTextCombinationEffectControl, ZANTextCombinationEffect>
{
public:
    static constexpr unsigned ms_template_id = 198;
    // "Start at a random string", "Start at this string".
    static constexpr unsigned ms_start_ids[] = {3040, 3041};
    static constexpr unsigned ms_start_string_id = 3042;
    static constexpr unsigned ms_all_id = 3043;
    static constexpr unsigned ms_lowercase_id = 3044;
    static constexpr unsigned ms_uppercase_id = 3045;
    static constexpr unsigned ms_digits_id = 3046;
    static constexpr unsigned ms_punctuation_id = 3047;
    static constexpr unsigned ms_extra_id = 3048;
    static constexpr unsigned ms_extra_label_id = 3049;
    // "Forward", "Backward", "Random".
    static constexpr unsigned ms_order_ids[] = {3030, 3031, 3032};
    static constexpr unsigned ms_reverse_id = 3050;
    static constexpr unsigned ms_delay_id = 3125;
    static constexpr unsigned ms_stagger_id = 3126;
    static constexpr unsigned ms_spaces_id = 3127;
    static constexpr unsigned ms_seed_id = 3033;

    ZANTextCombinationEffectControl();
    ~ZANTextCombinationEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextCombinationEffect& effect, MJEditor::MJCommand* command) override;

private:
    void OnInitPanel() override;
    // The start string only for "Start at this string"; the character
    // choices only without "All characters"; the stagger only with a delay
    // of 2 or more.
    void UpdateEnabledControls() override;
};
