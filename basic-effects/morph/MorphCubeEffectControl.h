#pragma once
// The Cube's panel: a tab per face with the face's picture, "Change..." to
// choose its object, the face whose picture it shares and the turn of its
// picture; dials for the tilt of the axis and its direction, and a slider
// for the size. The panel keeps a working record and writes every change
// into it at once; the effect and the preview take copies of it.

#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/morph/MorphCubeEffect.h"

#include <memory>

class MJAngleControl2;
class MJBitmapRadioButton;
class MJCustomSliderCtrl;
class MJTabCtrl;
class MJComboBox;
class ZANObjectPreviewWnd;

class MorphCubeEffectControl : public ZANEffectPanelOf<MorphCubeEffectControl, MorphCubeEffect>
{
public:
    static constexpr unsigned ms_template_id = 3022;
    static constexpr unsigned ms_tab_id = 1074;
    static constexpr unsigned ms_preview_id = 1079;
    static constexpr unsigned ms_change_id = 1024;
    static constexpr unsigned ms_same_as_id = 1192;
    static constexpr unsigned ms_rotation_ids[] = {1193, 1194, 1195, 1196};
    static constexpr unsigned ms_angle_x_id = 1232;
    static constexpr unsigned ms_angle_z_id = 1234;
    static constexpr unsigned ms_direction_id = 1235;
    static constexpr unsigned ms_scale_id = 1238;

    MorphCubeEffectControl();
    ~MorphCubeEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(MorphCubeEffect& effect, MJEditor::MJCommand* command) override;

    const MorphCubeEffectProperties& GetWorkingProperties() const { return m_working; }
    // The face the tabs show.
    int GetSelectedFace() const;
    void SelectFace(int face);
    // Runs the object chooser for the selected face.
    void OnChangeObject();

    MJTabCtrl* GetTabs() const;
    MJComboBox* GetSameAsCombo() const;
    ZANObjectPreviewWnd* GetPreview() const { return m_preview.get(); }
    MJAngleControl2* GetAngleControl(unsigned id) const;
    MJCustomSliderCtrl* GetScaleSlider() const { return m_scale.get(); }

private:
    void OnInitPanel() override;
    bool OnOwnCommand(unsigned id, unsigned code) override;
    bool OnOwnNotify(unsigned id, int code) override;

    void UpdateFaceControls();
    // The controls into the working record.
    void UpdateProperties();
    void Change();

    MorphCubeEffectProperties m_working;
    std::unique_ptr<ZANObjectPreviewWnd> m_preview;
    std::unique_ptr<MJAngleControl2> m_angles[3];
    std::unique_ptr<MJCustomSliderCtrl> m_scale;
    std::unique_ptr<MJBitmapRadioButton> m_rotations[4];
};
