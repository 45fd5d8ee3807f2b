#pragma once
// The Timeline commands carried out on one timeline: a scene's timeline or the
// timeline a sprite or button definition owns. The timeline frame view owns
// one handler and points it at the timeline it shows; other views make one
// per notification. The frame ruler and the instance rows call the static
// operations directly.
//
// A notification goes first to the align commands of the base, then to the
// clipboard commands over the timeline's selected instances, then to this
// handler's own event map.

#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJSelection.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIWysiwygAlignController.h"

class MJUIElement;
class MJUIEventNotification;
class ZANEffect;
class ZANObject;
class ZANTimeline;

class ZANTimelineCommandHandler : public MJUIWysiwygAlignController
{
public:
    using MapEntry = MJUIEventMapEntry<ZANTimelineCommandHandler>;

    explicit ZANTimelineCommandHandler(ZANTimeline* timeline = nullptr);
    ~ZANTimelineCommandHandler() override;

    // The align list is kept: it belongs to the align command in progress.
    void SetTimeline(ZANTimeline* timeline) { m_timeline = timeline; }
    // Every command reaches its timeline through here, so that a derived
    // handler can supply it its own way.
    ZANTimeline* GetTimeline() { return GetCommandHandlerTimeline(); }
    virtual ZANTimeline* GetCommandHandlerTimeline() { return m_timeline; }

    // True when the notification was handled.
    bool ProcessUINotification(MJUIEventNotification* notification);

    // Delete Frames on the selected range: refused (with the exclamation
    // beep) when nothing is selected, the range holds a placement, or it
    // would leave the timeline without frames.
    static bool CanDeleteFrames(ZANTimeline* timeline);
    static void DeleteFrames(ZANTimeline* timeline);

    void OnInsertKeyFrameCommand(MJUIElement* element);
    void OnInsertKeyFrameUpdate(MJUIElement* element);
    void OnInsertRemoveFrameCommand(MJUIElement* element);
    void OnInsertRemoveFrameUpdate(MJUIElement* element);
    void OnFrameDeleteFramesCommand(MJUIElement* element);
    void OnFrameDeleteFramesUpdate(MJUIElement* element);
    void OnFrameInsertFramesCommand(MJUIElement* element);
    void OnFrameInsertFramesUpdate(MJUIElement* element);
    void OnFrameFrameActionsCommand(MJUIElement* element);
    void OnFrameFrameActionsUpdate(MJUIElement* element);
    void OnFrameLabelCommand(MJUIElement* element);
    void OnFrameLabelUpdate(MJUIElement* element);

    // Instances and definitions (ZANTimelineCommandHandlerInstance.cpp).
    void OnInstanceNewInstanceMenuPopup(MJUIElement* element);
    void OnInstanceNewInstanceMenuUpdate(MJUIElement* element);
    void OnInstanceNewInstanceCommand(MJUIElement* element);
    void OnInstanceNewInstanceUpdate(MJUIElement* element);
    void OnInstanceNewObjectMenuPopup(MJUIElement* element);
    void OnInstanceNewObjectMenuUpdate(MJUIElement* element);
    void OnInstanceNewObjectCommand(MJUIElement* element);
    void OnInstanceNewObjectUpdate(MJUIElement* element);
    void OnInstanceChangeObjectMenuPopup(MJUIElement* element);
    void OnInstanceChangeObjectMenuUpdate(MJUIElement* element);
    void OnInstanceChangeObjectCommand(MJUIElement* element);
    void OnInstanceChangeObjectUpdate(MJUIElement* element);
    void OnInstanceDuplicateObjectCommand(MJUIElement* element);
    void OnInstanceDuplicateObjectUpdate(MJUIElement* element);
    void OnInstanceEventHandlerCommand(MJUIElement* element);
    void OnInstanceEventHandlerUpdate(MJUIElement* element);
    void OnInstanceSetMaskCommand(MJUIElement* element);
    void OnInstanceSetMaskUpdate(MJUIElement* element);
    void OnInstanceUnsetMaskCommand(MJUIElement* element);
    void OnInstanceUnsetMaskUpdate(MJUIElement* element);
    void OnInstanceDrawModeCommand(MJUIElement* element);
    void OnInstanceDrawModeUpdate(MJUIElement* element);
    void OnInstanceLockInstanceCommand(MJUIElement* element);
    void OnInstanceLockInstanceUpdate(MJUIElement* element);

    // The draw mode (element ids 6 to 9: hidden, outline, static, normal)
    // and the lock of a selection of instances, one undoable step on the
    // project of the first one's timeline. The instance rows run them on a
    // selection of their own.
    static void
    DoInstanceDrawModeCommand(MJEditor::MJAutoInterfaceSelection<ZANObjectInstance>& selection,
                              int id);
    static void
    DoInstanceDrawModeUpdate(MJEditor::MJAutoInterfaceSelection<ZANObjectInstance>& selection,
                             MJUIElement* element);
    static void
    DoLockInstanceCommand(MJEditor::MJAutoInterfaceSelection<ZANObjectInstance>& selection);

    // Effects and the sound track (ZANTimelineCommandHandlerEffect.cpp).
    void OnEffectChooseEffectCommand(MJUIElement* element);
    void OnEffectChooseEffectUpdate(MJUIElement* element);
    void OnEffectEditEffectCommand(MJUIElement* element);
    void OnEffectEditEffectUpdate(MJUIElement* element);
    void OnSetEffectCommand(MJUIElement* element);
    void OnSetEffectUpdate(MJUIElement* element);
    void OnTimelineAddSoundTrackCommand(MJUIElement* element);
    void OnTimelineAddSoundTrackUpdate(MJUIElement* element);
    void OnTimelineDeleteSoundTrackCommand(MJUIElement* element);
    void OnTimelineDeleteSoundTrackUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    // Searches this handler's own event map; true when an entry ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    // The align hooks: the selected instances showing a key placement at the
    // current frame (ZANTimelineCommandHandlerAlign.cpp).
    void AlignPrepareObjects(MJUIElement* element) override;
    int AlignGetTotalSelectedObjects() override;
    MJDrawRect AlignGetObjectRect(int index) override;
    void AlignSetObjectRect(int index, const MJDrawRect& rect,
                            MJEditor::MJCommand* command) override;
    MJGeometry::MJSuperTransformation AlignGetObjectTransformation(int index) override;
    void AlignSetObjectTransformation(int index,
                                      const MJGeometry::MJSuperTransformation& transformation,
                                      MJEditor::MJCommand* command) override;
    MJDrawRect AlignGetObjectCentreRect(int index) override;
    MJDrawRect AlignGetObjectsRandomRect() override;
    void AlignGetSelectedObjectIndices(std::vector<int>& indices) override;
    int AlignGetTotalObjects() override;
    void AlignReorderObjects(MJReorderMap& map, MJEditor::MJCommand* command) override;
    MJEditor::MJUndoList* AlignGetUndoList() override;

    // The uses of the definition on every scene of the timeline's project
    // and by the project's other definitions.
    int CountObjectUses(MJAutoInterface2<ZANObject> object);
    // Runs the modal effect properties dialog for a new effect on the
    // instance, or on the effect itself.
    virtual void RunEffectPropertiesForInstance(MJAutoInterface2<ZANObjectInstance> instance);
    virtual void RunEffectPropertiesForEffect(MJAutoInterface2<ZANEffect> effect);

private:
    ZANTimeline* m_timeline; // not owned, not counted
    // The instances of the current align command, one reference each.
    std::vector<MJAutoInterface2<ZANObjectInstance>> m_alignList;
};
