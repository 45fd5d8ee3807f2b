#pragma once
// The drop-down that edits a morph's grid settings in a small popup: fit the
// grid to a triangle budget, or choose its type and size. The popup writes
// into the combo's record as the user works and tells the combo's parent:
// code 100 when a value is committed, 101 while one is being typed.

#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphSettingsCombo.h"
#include "controls/MJDialogHelper.h"

class MorphGridCombo : public MorphSettingsCombo<MorphGridSettings, 168>
{
public:
    static constexpr unsigned ms_template_id = 192;
    static constexpr unsigned ms_image_id = 168;

    MorphGridCombo();
    ~MorphGridCombo() override;

protected:
    std::unique_ptr<MJDialogComboPopup> CreatePopup() override;
};

class MorphGridComboPopup : public MorphSettingsComboPopup<MorphGridCombo>, public MJDialogHelper
{
public:
    static constexpr unsigned ms_title_id = 1124;
    static constexpr unsigned ms_intelligent_id = 1094;
    static constexpr unsigned ms_maximum_label_id = 1095;
    static constexpr unsigned ms_maximum_id = 1096;
    static constexpr unsigned ms_type_label_id = 1097;
    static constexpr unsigned ms_type_id = 1098;
    static constexpr unsigned ms_across_label_id = 1103;
    static constexpr unsigned ms_across_id = 1099;
    static constexpr unsigned ms_down_label_id = 1102;
    static constexpr unsigned ms_down_id = 1100;

    MorphGridComboPopup(MorphGridCombo* combo, MorphGridSettings* settings);

protected:
    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    void Store() override;

private:
    void UpdateEnabling();

    bool m_settingUp = false;
};
