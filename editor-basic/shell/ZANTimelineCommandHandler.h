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
#include "editor-core/model/ZANObjectInstance.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIWysiwygAlignController.h"

class MJUIElement;
class MJUIEventNotification;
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

private:
    ZANTimeline* m_timeline; // not owned, not counted
    // The instances of the current align command, one reference each.
    std::vector<MJAutoInterface2<ZANObjectInstance>> m_alignList;
};
