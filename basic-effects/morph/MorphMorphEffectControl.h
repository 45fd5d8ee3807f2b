#pragma once
// The Morph's panel: the start mesh over the effect's object and the end
// mesh over the end object in two linked mesh editors, which edit a working
// copy of the record's mesh; zoom buttons for both, "Set Object..." for the
// end object, and whether (and for how long) the morph holds the end shape
// before it returns to the start. The effect takes the working mesh and the
// other values when the panel's values are applied.

#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/morph/MorphMorphEffect.h"

#include <memory>

class MJTimeEditBox;
class MorphMeshCtrl;

class MorphMorphEffectControl : public ZANEffectPanelOf<MorphMorphEffectControl, MorphMorphEffect>
{
public:
    static constexpr unsigned ms_template_id = 3013;
    static constexpr unsigned ms_start_placeholder_id = 1046;
    static constexpr unsigned ms_end_placeholder_id = 1047;
    static constexpr unsigned ms_start_mesh_id = 100;
    static constexpr unsigned ms_end_mesh_id = 101;
    static constexpr unsigned ms_zoom_in_id = 1149;
    static constexpr unsigned ms_zoom_out_id = 1150;
    static constexpr unsigned ms_return_id = 1269;
    static constexpr unsigned ms_hold_time_id = 1271;
    static constexpr unsigned ms_hold_label_id = 1272;
    static constexpr unsigned ms_set_object_id = 3136;
    static constexpr unsigned ms_zoom_in_bitmap_id = 174;
    static constexpr unsigned ms_zoom_out_bitmap_id = 175;

    MorphMorphEffectControl();
    ~MorphMorphEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(MorphMorphEffect& effect, MJEditor::MJCommand* command) override;

    // Runs the object chooser for the end object.
    void SetObject();
    void UpdateControls();

    MorphMeshCtrl* GetStartMesh() const { return m_startMesh.get(); }
    MorphMeshCtrl* GetEndMesh() const { return m_endMesh.get(); }
    MJTimeEditBox* GetHoldTimeBox() const { return m_holdTime.get(); }
    const MorphEditGridTriangulation* GetWorkingMesh() const { return m_mesh.get(); }
    MJAutoInterface2<ZANObject> GetEndObject() const { return m_endObject; }

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override { UpdateControls(); }
    bool OnOwnCommand(unsigned id, unsigned code) override;

    MJAutoInterface2<ZANObject> GetEffectObject() const;
    // What the end editor lays its mesh over: the end object, or the
    // effect's own object that the morph ends with when there is none.
    MJAutoInterface2<ZANObject> GetEndPicture() const;

    std::unique_ptr<MorphMeshCtrl> m_startMesh;
    std::unique_ptr<MorphMeshCtrl> m_endMesh;
    std::unique_ptr<MJTimeEditBox> m_holdTime;
    int m_returnToStart = 0;
    std::unique_ptr<MorphEditGridTriangulation> m_mesh;
    MJAutoInterface2<ZANObject> m_endObject;
};
