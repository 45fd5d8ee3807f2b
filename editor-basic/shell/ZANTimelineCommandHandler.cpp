/*
 * Carries out the timeline's commands on the selected instances and frames and sets the enabled
 * state of their menu elements. ProcessUINotification offers a notification to the align
 * controller, then to a clipboard handler over the selected instances, then to ms_event_map, and
 * stops at the first that takes it. The key-frame and hide-frame commands and their updates use
 * the same lookups, FindPreviousEffect and Covers, to see what an instance has at the frame.
 * Changes made here are gathered between StartCommand and CommitCommand, so they form one undo
 * step; inserting frames and editing labels are left to dialogs.
 */
#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include <iterator>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-basic/shell/ZANFrameLabelDialog.h"
#include "editor-basic/shell/ZANTimelineCommandSupport.h"
#include "editor-basic/shell/ZANTimelineInsertFramesDialog.h"
#include "editor-basic/shell/ZANTimelineSelectionSource.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/IZANMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIEventNotification.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using Handler = ZANTimelineCommandHandler;
using Event = MJUIEventNotification;
using ZANTimelineCommands::ActionView;
using ZANTimelineCommands::Covers;
using ZANTimelineCommands::SelectedInstances;
using ZANTimelineCommands::SelectedInstancesAtSingleFrame;
using ZANTimelineCommands::SingleFrame;
using ZANTimelineCommands::StartCommand;

// A Hold effect whose one key placement shows the instance as it stands at
// the frame.
MJAutoInterface2<ZANEffect> MakeHoldEffect(const MJAutoInterface2<ZANObjectInstance>& instance,
                                           int frame)
{
    // The instance may have no placement to copy at this frame; a default one is used then.
    MJAutoInterface2<const ZANPlacement> shown = instance->FindCopyPlacement(frame);
    // The key is a new object, so setting its frame and type below does not alter the placement it
    // was copied from.
    MJAutoInterface2<ZANPlacement> key(shown ? new ZANPlacement(*shown) : new ZANPlacement());
    key->SetFrameIndex(frame);
    key->SetType(ZANPlacement::TypeShow);
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    // No undo command is passed, because the effect is not yet part of an instance. The caller's
    // InsertEffect records the finished effect as a whole.
    hold->InsertPlacement(key, 0, nullptr);
    return hold;
}
} // namespace

// Each element's two rows: its command (or its menu, filled as it pops up)
// and then the update of its state.
#define ZAN_TIMELINE_ELEMENT(id, type, handler, update)                                            \
    {Timeline::ms_guid, Timeline::id, Event::type, &Handler::handler},                             \
    {                                                                                              \
        Timeline::ms_guid, Timeline::id, Event::EventUpdate, &Handler::update                      \
    }
#define ZAN_TIMELINE_COMMAND(id, command, update)                                                  \
    ZAN_TIMELINE_ELEMENT(id, EventCommand, command, update)
#define ZAN_TIMELINE_MENU(id, popup, update) ZAN_TIMELINE_ELEMENT(id, EventMenuPopup, popup, update)

// Searched in this order. Rename, the key-frame, hide-frame and effect
// deletions, the frame widths, Compressed and Edit Sound Track are left to
// the timeline view's windows; the paste commands reach the clipboard
// handler first.
const ZANTimelineCommandHandler::MapEntry ZANTimelineCommandHandler::ms_event_map[] = {
    ZAN_TIMELINE_MENU(NewObjectCopyMenuId, OnInstanceNewInstanceMenuPopup,
                      OnInstanceNewInstanceMenuUpdate),
    ZAN_TIMELINE_COMMAND(InsertInstanceId, OnInstanceNewInstanceCommand,
                         OnInstanceNewInstanceUpdate),
    ZAN_TIMELINE_MENU(NewObjectMenuId, OnInstanceNewObjectMenuPopup, OnInstanceNewObjectMenuUpdate),
    ZAN_TIMELINE_COMMAND(InsertObjectId, OnInstanceNewObjectCommand, OnInstanceNewObjectUpdate),
    ZAN_TIMELINE_MENU(ChangeDefinitionMenuId, OnInstanceChangeObjectMenuPopup,
                      OnInstanceChangeObjectMenuUpdate),
    ZAN_TIMELINE_COMMAND(ChangeDefinitionId, OnInstanceChangeObjectCommand,
                         OnInstanceChangeObjectUpdate),
    ZAN_TIMELINE_COMMAND(SeparateObjectDefinitionId, OnInstanceDuplicateObjectCommand,
                         OnInstanceDuplicateObjectUpdate),
    ZAN_TIMELINE_COMMAND(ObjectActionsId, OnInstanceEventHandlerCommand,
                         OnInstanceEventHandlerUpdate),
    ZAN_TIMELINE_COMMAND(SetMaskId, OnInstanceSetMaskCommand, OnInstanceSetMaskUpdate),
    ZAN_TIMELINE_COMMAND(UnsetMaskId, OnInstanceUnsetMaskCommand, OnInstanceUnsetMaskUpdate),
    ZAN_TIMELINE_COMMAND(HiddenId, OnInstanceDrawModeCommand, OnInstanceDrawModeUpdate),
    ZAN_TIMELINE_COMMAND(OutlineId, OnInstanceDrawModeCommand, OnInstanceDrawModeUpdate),
    ZAN_TIMELINE_COMMAND(StaticId, OnInstanceDrawModeCommand, OnInstanceDrawModeUpdate),
    ZAN_TIMELINE_COMMAND(NormalId, OnInstanceDrawModeCommand, OnInstanceDrawModeUpdate),
    ZAN_TIMELINE_COMMAND(LockObjectId, OnInstanceLockInstanceCommand, OnInstanceLockInstanceUpdate),
    ZAN_TIMELINE_COMMAND(InsertFramesId, OnFrameInsertFramesCommand, OnFrameInsertFramesUpdate),
    ZAN_TIMELINE_COMMAND(FrameActionsId, OnFrameFrameActionsCommand, OnFrameFrameActionsUpdate),
    ZAN_TIMELINE_COMMAND(FrameLabelId, OnFrameLabelCommand, OnFrameLabelUpdate),
    ZAN_TIMELINE_COMMAND(DeleteFramesId, OnFrameDeleteFramesCommand, OnFrameDeleteFramesUpdate),
    ZAN_TIMELINE_COMMAND(AddEffectId, OnEffectChooseEffectCommand, OnEffectChooseEffectUpdate),
    ZAN_TIMELINE_COMMAND(InsertKeyFrameId, OnInsertKeyFrameCommand, OnInsertKeyFrameUpdate),
    ZAN_TIMELINE_COMMAND(InsertHideFrameId, OnInsertRemoveFrameCommand, OnInsertRemoveFrameUpdate),
    ZAN_TIMELINE_COMMAND(SetEffectId, OnSetEffectCommand, OnSetEffectUpdate),
    ZAN_TIMELINE_COMMAND(EditEffectId, OnEffectEditEffectCommand, OnEffectEditEffectUpdate),
    ZAN_TIMELINE_COMMAND(AddSoundTrackId, OnTimelineAddSoundTrackCommand,
                         OnTimelineAddSoundTrackUpdate),
    ZAN_TIMELINE_COMMAND(DeleteSoundTrackId, OnTimelineDeleteSoundTrackCommand,
                         OnTimelineDeleteSoundTrackUpdate),
};
#undef ZAN_TIMELINE_MENU
#undef ZAN_TIMELINE_COMMAND
#undef ZAN_TIMELINE_ELEMENT
// Counted from the array itself, so a row can be added or removed without a second edit.
const int ZANTimelineCommandHandler::ms_event_map_total =
    static_cast<int>(std::size(ZANTimelineCommandHandler::ms_event_map));

ZANTimelineCommandHandler::ZANTimelineCommandHandler(ZANTimeline* timeline) : m_timeline(timeline)
{
}

ZANTimelineCommandHandler::~ZANTimelineCommandHandler()
{
    // Releases the entries one at a time from the back, which fixes the order instead of leaving
    // it to the container.
    while (!m_alignList.empty())
        m_alignList.pop_back();
}

bool ZANTimelineCommandHandler::ProcessUINotification(MJUIEventNotification* notification)
{
    // The order of the three stages matters: a notification taken by one does not reach the next,
    // so the earlier stage wins for an element that more than one could handle.
    if (MJUIWysiwygAlignController::ProcessEventMap(notification))
        return true;
    ZANTimeline* timeline = GetTimeline();
    // The clipboard handler keeps a pointer to this source. Declared first, the source is
    // destroyed last and outlives it; both exist for this one notification.
    ZANTimelineSelectionSource source(timeline, ZANSelectionSource::SelectionItemInstance);
    // The paste mode of the timeline's own clipboard commands.
    ZANClipboardCommandHandler clipboard(&source, static_cast<unsigned int>(-9));
    // The paste location is set before the map is searched, because a paste command may run inside
    // that ProcessEventMap call.
    clipboard.GetDefaultPasteLocation().timeline = timeline;
    clipboard.GetDefaultPasteLocation().index = -1;
    if (clipboard.ProcessEventMap(notification))
        return true;
    return ProcessEventMap(notification);
}

bool ZANTimelineCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANTimelineCommandHandler::OnInsertKeyFrameCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    int frame = -1;
    // This must succeed before the timeline is dereferenced or an undo command is started.
    if (!SingleFrame(timeline, frame))
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    // From here on no path leaves the method before CommitCommand; the continue in the loop skips
    // one instance, not the commit.
    MJEditor::MJCommand* command = StartCommand(undo, "Insert keyframe");
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(timeline))
    {
        int index = -1;
        // FindPreviousEffect also writes the effect's position to index. Take effects over frames
        // 5 to 9 (index 0) and 20 to 24 (index 1). At frame 2 there is no previous effect, so a
        // Hold goes in at 0. At frame 12 the previous one is index 0 and does not cover the frame,
        // so the Hold goes in at 1, between the two. At frame 7 effect 0 covers the frame and gets
        // a key placement inside it instead.
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        if (!previous)
            instance->InsertEffect(MakeHoldEffect(instance, frame), 0, command);
        else if (!Covers(*previous, frame))
            instance->InsertEffect(MakeHoldEffect(instance, frame), index + 1, command);
        else
        {
            // The lookup returned a const effect, so the one to be changed is fetched again by its
            // index.
            MJAutoInterface2<ZANEffect> effect = instance->GetEffect(index);
            int placementIndex = -1;
            MJAutoInterface2<const ZANPlacement> before =
                effect->FindPreviousPlacement(frame, placementIndex);
            // Without an earlier placement there is nothing to copy the key from, and this
            // instance is left as it is.
            if (!before)
                continue;
            // Everything but the frame and the type carries over from the placement before, so the
            // instance keeps that placement's settings at the new key.
            MJAutoInterface2<ZANPlacement> key(new ZANPlacement(*before));
            key->SetFrameIndex(frame);
            key->SetType(ZANPlacement::TypeShow);
            // Inserting right after the earlier placement keeps the list in frame order: with keys
            // at frames 0 and 10, a key at 6 goes to index 1 and the one at 10 moves to index 2.
            // The undo command is passed here, unlike in MakeHoldEffect, because this effect
            // already belongs to the instance.
            effect->InsertPlacement(key, placementIndex + 1, command);
        }
    }
    // Committed also when no instance took a key frame.
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInsertKeyFrameUpdate(MJUIElement* element)
{
    int frame = -1;
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances =
        SelectedInstancesAtSingleFrame(GetTimeline(), frame);
    // The list is empty both when no instance is selected and when there is no single frame, and
    // the element is disabled in either case.
    bool enable = !instances.empty();
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        // Outside an effect there is no objection, since the command adds a new Hold effect there.
        if (!previous || !Covers(*previous, frame))
            continue;
        // Inside an effect a key frame goes only where it can take another
        // placement and has none yet.
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(index);
        int placementIndex = -1;
        MJAutoInterface2<const ZANPlacement> before =
            effect->FindPreviousPlacement(frame, placementIndex);
        // FindPreviousPlacement can return a placement at the frame itself, which the equality
        // test relies on: with a key at frame 10, frame 10 is refused while frame 11 passes. One
        // refusing instance disables the element for the whole selection.
        if (!effect->GetObjectFactory().GetMultiplePlacements() ||
            (before && before->GetFrameIndex() == frame))
            enable = false;
    }
    element->Enable(enable);
}

void ZANTimelineCommandHandler::OnInsertRemoveFrameCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    int frame = -1;
    if (!SingleFrame(timeline, frame))
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Insert hide frame");
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(timeline))
    {
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        // A hide frame goes into gaps between effects. An instance whose effect covers the frame
        // is skipped, while the others still get theirs.
        if (previous && Covers(*previous, frame))
            continue;
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement());
        placement->SetFrameIndex(frame);
        placement->SetType(ZANPlacement::TypeHide);
        // The hide frame is an effect of its own with a single placement of the hide type,
        // completed before it is added so that undo handles it as one unit.
        MJAutoInterface2<ZANEffect> hide(new ZANHideEffect());
        hide->InsertPlacement(placement, 0, nullptr);
        // Goes directly behind the previous effect, or to the front when there is none; index is
        // used only if the lookup found something.
        instance->InsertEffect(hide, previous ? index + 1 : 0, command);
    }
    // Committed also when each instance was skipped.
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInsertRemoveFrameUpdate(MJUIElement* element)
{
    int frame = -1;
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances =
        SelectedInstancesAtSingleFrame(GetTimeline(), frame);
    bool enable = !instances.empty();
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        // Stricter than the command: one covered instance disables the element, although the
        // command would merely pass over that instance.
        if (previous && Covers(*previous, frame))
            enable = false;
    }
    element->Enable(enable);
}

void ZANTimelineCommandHandler::OnFrameDeleteFramesCommand(MJUIElement*)
{
    // DeleteFrames makes the same test that the update below shows, so the enabled state and the
    // action follow one rule.
    DeleteFrames(GetTimeline());
}
void ZANTimelineCommandHandler::OnFrameDeleteFramesUpdate(MJUIElement* element)
{
    element->Enable(CanDeleteFrames(GetTimeline()));
}
void ZANTimelineCommandHandler::OnFrameInsertFramesCommand(MJUIElement*)
{
    // The dialog makes the insertion.
    ZANTimelineInsertFramesDialog dialog(GetTimeline(), MJWindowManager::GetActiveWindow());
    dialog.DoModal();
}
void ZANTimelineCommandHandler::OnFrameInsertFramesUpdate(MJUIElement* element)
{
    element->Enable(true);
}
void ZANTimelineCommandHandler::OnFrameFrameActionsCommand(MJUIElement*)
{
    // Made on first use, also when no single frame can be shown.
    MJAutoInterface2<IZANActionView> view = ActionView();
    ZANTimeline* timeline = GetTimeline();
    int index = -1;
    // A selected index can lie beyond the frames that exist. In a timeline of 10 frames the last
    // valid index is 9, so index 10 leaves the action view unchanged.
    if (view && SingleFrame(timeline, index) && index < timeline->GetTotalFrames())
        view->SetFrameActions(timeline->GetFrame(index));
}
void ZANTimelineCommandHandler::OnFrameFrameActionsUpdate(MJUIElement* element)
{
    // Frame actions and the frame label share one condition, exactly one selected frame, so a
    // change to the label's update changes this element too.
    OnFrameLabelUpdate(element);
}
void ZANTimelineCommandHandler::OnFrameLabelCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    int index = -1;
    // The update looks at the selection and not at the frame count, so the upper bound has to be
    // tested here before GetFrame is called.
    if (!SingleFrame(timeline, index) || index >= timeline->GetTotalFrames())
        return;
    // The dialog sets the label.
    ZANFrameLabelDialog dialog(timeline->GetFrame(index), MJWindowManager::GetActiveWindow());
    dialog.DoModal();
}
void ZANTimelineCommandHandler::OnFrameLabelUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    element->Enable(timeline != nullptr && timeline->GetFrameSelection().IsSingle());
}

bool ZANTimelineCommandHandler::CanDeleteFrames(ZANTimeline* timeline)
{
    // The timeline is tested before it is used. The file is required as well, because DeleteFrames
    // takes the undo list from it.
    if (timeline == nullptr || timeline->GetFile() == nullptr ||
        timeline->GetFrameSelection().IsEmpty())
        return false;
    const ZANFrameSelection& frames = timeline->GetFrameSelection();
    const int start = frames.GetMinFrameIndex();
    // Both ends are included, hence the + 1: frames 3 to 7 give 7 - 3 + 1 = 5. The range runs from
    // the lowest to the highest selected index, so a frame between them counts even if it is not
    // selected itself.
    return timeline->CanRemoveFrames(start, frames.GetMaxFrameIndex() - start + 1);
}

void ZANTimelineCommandHandler::DeleteFrames(ZANTimeline* timeline)
{
    // The test is made again here so that a caller need not ask CanDeleteFrames first. A refusal
    // is signalled by a beep and leaves the undo list untouched.
    if (!CanDeleteFrames(timeline))
    {
        MJMessageBeep(MJBeepSound::Exclamation);
        return;
    }
    const ZANFrameSelection& frames = timeline->GetFrameSelection();
    // The selection is held by reference, so start and count are worked out before RemoveFrames
    // changes the timeline beneath it.
    const int start = frames.GetMinFrameIndex();
    const int count = frames.GetMaxFrameIndex() - start + 1;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Delete Frames");
    // RemoveFrames needs a list to fill; its contents are not used here and the list ends with
    // this method.
    ZANTimeline::FrameList removed;
    timeline->RemoveFrames(removed, start, count, command);
    undo.CommitCommand(command);
}
