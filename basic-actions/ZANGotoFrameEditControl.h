#pragma once
// The property page of a Go to Frame action: the kind of jump, the scene and
// frame number, the label, and whether the player plays on or stops. In a
// sprite's or button's timeline there is no scene to choose.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-actions/ZANActionEditDialog.h"

class MJIntegerEditBox;
class ZANGotoFrameAction;

class ZANGotoFrameEditControl : public ZANActionEditDialog
{
public:
    static constexpr unsigned ms_template_id = 4002;
    static constexpr unsigned ms_play_id = 4004;
    static constexpr unsigned ms_stop_id = 4005;
    static constexpr unsigned ms_type_id = 4006;
    static constexpr unsigned ms_scene_id = 4007;
    static constexpr unsigned ms_scene_label_id = 4008;
    static constexpr unsigned ms_label_id = 4009;
    static constexpr unsigned ms_label_label_id = 4010;
    static constexpr unsigned ms_frame_label_id = 4011;
    static constexpr unsigned ms_frame_id = 4012;
    static constexpr unsigned ms_group_id = 4013;

    ZANGotoFrameEditControl();
    ~ZANGotoFrameEditControl() override;

    // The action the page edits (the one held before is let go); the page
    // shows it at once when it has its window.
    void SetAction(MJAutoInterface2<ZANGotoFrameAction> action);
    ZANGotoFrameAction* GetAction() const { return m_action.Get(); }

    // Reads the controls into a record and stores it as one "Edit Go to
    // Frame" command; an unchanged record enters nothing into the undo list.
    bool Commit();
    // True when the action lies in no timeline or in a scene's.
    bool IsSceneTimeline() const;

private:
    const ZANAction* GetEditedAction() const override;
    void OnInitPage() override;
    void Refresh() override;
    void OnControlCommand(unsigned id, unsigned code) override;
    void UpdateEnabling();
    MJIntegerEditBox* FrameBox() const;

    MJAutoInterface2<ZANGotoFrameAction> m_action;
    // The frame the box was last given, so that a value the box had to
    // bring into range is not taken for the user's change.
    int m_shownFrame = 0;
    // Set once the box's text changes after it was given the frame: what the
    // user typed or stepped counts even when it equals the value brought into
    // range.
    bool m_frameEdited = false;
    // The scene list's data shown in place of no scene; -2 when a scene was
    // shown.
    int m_sceneShownForNone = -2;
};
