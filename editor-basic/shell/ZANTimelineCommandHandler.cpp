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
    MJAutoInterface2<const ZANPlacement> shown = instance->FindCopyPlacement(frame);
    MJAutoInterface2<ZANPlacement> key(shown ? new ZANPlacement(*shown) : new ZANPlacement());
    key->SetFrameIndex(frame);
    key->SetType(ZANPlacement::TypeShow);
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    hold->InsertPlacement(key, 0, nullptr);
    return hold;
}
} // namespace

// Searched in this order. Rename, the key-frame, hide-frame and effect
// deletions, the frame widths, Compressed and Edit Sound Track are left to
// the timeline view's windows; the paste commands reach the clipboard
// handler first.
const ZANTimelineCommandHandler::MapEntry ZANTimelineCommandHandler::ms_event_map[] = {
    {Timeline::ms_guid, Timeline::NewObjectCopyMenuId, Event::EventMenuPopup,
     &Handler::OnInstanceNewInstanceMenuPopup},
    {Timeline::ms_guid, Timeline::NewObjectCopyMenuId, Event::EventUpdate,
     &Handler::OnInstanceNewInstanceMenuUpdate},
    {Timeline::ms_guid, Timeline::InsertInstanceId, Event::EventCommand,
     &Handler::OnInstanceNewInstanceCommand},
    {Timeline::ms_guid, Timeline::InsertInstanceId, Event::EventUpdate,
     &Handler::OnInstanceNewInstanceUpdate},
    {Timeline::ms_guid, Timeline::NewObjectMenuId, Event::EventMenuPopup,
     &Handler::OnInstanceNewObjectMenuPopup},
    {Timeline::ms_guid, Timeline::NewObjectMenuId, Event::EventUpdate,
     &Handler::OnInstanceNewObjectMenuUpdate},
    {Timeline::ms_guid, Timeline::InsertObjectId, Event::EventCommand,
     &Handler::OnInstanceNewObjectCommand},
    {Timeline::ms_guid, Timeline::InsertObjectId, Event::EventUpdate,
     &Handler::OnInstanceNewObjectUpdate},
    {Timeline::ms_guid, Timeline::ChangeDefinitionMenuId, Event::EventMenuPopup,
     &Handler::OnInstanceChangeObjectMenuPopup},
    {Timeline::ms_guid, Timeline::ChangeDefinitionMenuId, Event::EventUpdate,
     &Handler::OnInstanceChangeObjectMenuUpdate},
    {Timeline::ms_guid, Timeline::ChangeDefinitionId, Event::EventCommand,
     &Handler::OnInstanceChangeObjectCommand},
    {Timeline::ms_guid, Timeline::ChangeDefinitionId, Event::EventUpdate,
     &Handler::OnInstanceChangeObjectUpdate},
    {Timeline::ms_guid, Timeline::SeparateObjectDefinitionId, Event::EventCommand,
     &Handler::OnInstanceDuplicateObjectCommand},
    {Timeline::ms_guid, Timeline::SeparateObjectDefinitionId, Event::EventUpdate,
     &Handler::OnInstanceDuplicateObjectUpdate},
    {Timeline::ms_guid, Timeline::ObjectActionsId, Event::EventCommand,
     &Handler::OnInstanceEventHandlerCommand},
    {Timeline::ms_guid, Timeline::ObjectActionsId, Event::EventUpdate,
     &Handler::OnInstanceEventHandlerUpdate},
    {Timeline::ms_guid, Timeline::SetMaskId, Event::EventCommand,
     &Handler::OnInstanceSetMaskCommand},
    {Timeline::ms_guid, Timeline::SetMaskId, Event::EventUpdate, &Handler::OnInstanceSetMaskUpdate},
    {Timeline::ms_guid, Timeline::UnsetMaskId, Event::EventCommand,
     &Handler::OnInstanceUnsetMaskCommand},
    {Timeline::ms_guid, Timeline::UnsetMaskId, Event::EventUpdate,
     &Handler::OnInstanceUnsetMaskUpdate},
    {Timeline::ms_guid, Timeline::HiddenId, Event::EventCommand,
     &Handler::OnInstanceDrawModeCommand},
    {Timeline::ms_guid, Timeline::HiddenId, Event::EventUpdate, &Handler::OnInstanceDrawModeUpdate},
    {Timeline::ms_guid, Timeline::OutlineId, Event::EventCommand,
     &Handler::OnInstanceDrawModeCommand},
    {Timeline::ms_guid, Timeline::OutlineId, Event::EventUpdate,
     &Handler::OnInstanceDrawModeUpdate},
    {Timeline::ms_guid, Timeline::StaticId, Event::EventCommand,
     &Handler::OnInstanceDrawModeCommand},
    {Timeline::ms_guid, Timeline::StaticId, Event::EventUpdate, &Handler::OnInstanceDrawModeUpdate},
    {Timeline::ms_guid, Timeline::NormalId, Event::EventCommand,
     &Handler::OnInstanceDrawModeCommand},
    {Timeline::ms_guid, Timeline::NormalId, Event::EventUpdate, &Handler::OnInstanceDrawModeUpdate},
    {Timeline::ms_guid, Timeline::LockObjectId, Event::EventCommand,
     &Handler::OnInstanceLockInstanceCommand},
    {Timeline::ms_guid, Timeline::LockObjectId, Event::EventUpdate,
     &Handler::OnInstanceLockInstanceUpdate},
    {Timeline::ms_guid, Timeline::InsertFramesId, Event::EventCommand,
     &Handler::OnFrameInsertFramesCommand},
    {Timeline::ms_guid, Timeline::InsertFramesId, Event::EventUpdate,
     &Handler::OnFrameInsertFramesUpdate},
    {Timeline::ms_guid, Timeline::FrameActionsId, Event::EventCommand,
     &Handler::OnFrameFrameActionsCommand},
    {Timeline::ms_guid, Timeline::FrameActionsId, Event::EventUpdate,
     &Handler::OnFrameFrameActionsUpdate},
    {Timeline::ms_guid, Timeline::FrameLabelId, Event::EventCommand, &Handler::OnFrameLabelCommand},
    {Timeline::ms_guid, Timeline::FrameLabelId, Event::EventUpdate, &Handler::OnFrameLabelUpdate},
    {Timeline::ms_guid, Timeline::DeleteFramesId, Event::EventCommand,
     &Handler::OnFrameDeleteFramesCommand},
    {Timeline::ms_guid, Timeline::DeleteFramesId, Event::EventUpdate,
     &Handler::OnFrameDeleteFramesUpdate},
    {Timeline::ms_guid, Timeline::AddEffectId, Event::EventCommand,
     &Handler::OnEffectChooseEffectCommand},
    {Timeline::ms_guid, Timeline::AddEffectId, Event::EventUpdate,
     &Handler::OnEffectChooseEffectUpdate},
    {Timeline::ms_guid, Timeline::InsertKeyFrameId, Event::EventCommand,
     &Handler::OnInsertKeyFrameCommand},
    {Timeline::ms_guid, Timeline::InsertKeyFrameId, Event::EventUpdate,
     &Handler::OnInsertKeyFrameUpdate},
    {Timeline::ms_guid, Timeline::InsertHideFrameId, Event::EventCommand,
     &Handler::OnInsertRemoveFrameCommand},
    {Timeline::ms_guid, Timeline::InsertHideFrameId, Event::EventUpdate,
     &Handler::OnInsertRemoveFrameUpdate},
    {Timeline::ms_guid, Timeline::SetEffectId, Event::EventCommand, &Handler::OnSetEffectCommand},
    {Timeline::ms_guid, Timeline::SetEffectId, Event::EventUpdate, &Handler::OnSetEffectUpdate},
    {Timeline::ms_guid, Timeline::EditEffectId, Event::EventCommand,
     &Handler::OnEffectEditEffectCommand},
    {Timeline::ms_guid, Timeline::EditEffectId, Event::EventUpdate,
     &Handler::OnEffectEditEffectUpdate},
    {Timeline::ms_guid, Timeline::AddSoundTrackId, Event::EventCommand,
     &Handler::OnTimelineAddSoundTrackCommand},
    {Timeline::ms_guid, Timeline::AddSoundTrackId, Event::EventUpdate,
     &Handler::OnTimelineAddSoundTrackUpdate},
    {Timeline::ms_guid, Timeline::DeleteSoundTrackId, Event::EventCommand,
     &Handler::OnTimelineDeleteSoundTrackCommand},
    {Timeline::ms_guid, Timeline::DeleteSoundTrackId, Event::EventUpdate,
     &Handler::OnTimelineDeleteSoundTrackUpdate},
};
const int ZANTimelineCommandHandler::ms_event_map_total =
    static_cast<int>(std::size(ZANTimelineCommandHandler::ms_event_map));

ZANTimelineCommandHandler::ZANTimelineCommandHandler(ZANTimeline* timeline) : m_timeline(timeline)
{
}

ZANTimelineCommandHandler::~ZANTimelineCommandHandler()
{
    while (!m_alignList.empty())
        m_alignList.pop_back();
}

bool ZANTimelineCommandHandler::ProcessUINotification(MJUIEventNotification* notification)
{
    if (MJUIWysiwygAlignController::ProcessEventMap(notification))
        return true;
    ZANTimeline* timeline = GetTimeline();
    ZANTimelineSelectionSource source(timeline, ZANSelectionSource::SelectionItemInstance);
    // The paste mode of the timeline's own clipboard commands.
    ZANClipboardCommandHandler clipboard(&source, static_cast<unsigned int>(-9));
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
    if (!SingleFrame(timeline, frame))
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Insert keyframe");
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(timeline))
    {
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        if (!previous)
            instance->InsertEffect(MakeHoldEffect(instance, frame), 0, command);
        else if (!Covers(*previous, frame))
            instance->InsertEffect(MakeHoldEffect(instance, frame), index + 1, command);
        else
        {
            MJAutoInterface2<ZANEffect> effect = instance->GetEffect(index);
            int placementIndex = -1;
            MJAutoInterface2<const ZANPlacement> before =
                effect->FindPreviousPlacement(frame, placementIndex);
            if (!before)
                continue;
            MJAutoInterface2<ZANPlacement> key(new ZANPlacement(*before));
            key->SetFrameIndex(frame);
            key->SetType(ZANPlacement::TypeShow);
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
    bool enable = !instances.empty();
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        if (!previous || !Covers(*previous, frame))
            continue;
        // Inside an effect a key frame goes only where it can take another
        // placement and has none yet.
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(index);
        int placementIndex = -1;
        MJAutoInterface2<const ZANPlacement> before =
            effect->FindPreviousPlacement(frame, placementIndex);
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
        if (previous && Covers(*previous, frame))
            continue;
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement());
        placement->SetFrameIndex(frame);
        placement->SetType(ZANPlacement::TypeHide);
        MJAutoInterface2<ZANEffect> hide(new ZANHideEffect());
        hide->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(hide, previous ? index + 1 : 0, command);
    }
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
        if (previous && Covers(*previous, frame))
            enable = false;
    }
    element->Enable(enable);
}

void ZANTimelineCommandHandler::OnFrameDeleteFramesCommand(MJUIElement*)
{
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
    if (view && SingleFrame(timeline, index) && index < timeline->GetTotalFrames())
        view->SetFrameActions(timeline->GetFrame(index));
}
void ZANTimelineCommandHandler::OnFrameFrameActionsUpdate(MJUIElement* element)
{
    OnFrameLabelUpdate(element);
}
void ZANTimelineCommandHandler::OnFrameLabelCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    int index = -1;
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
    if (timeline == nullptr || timeline->GetFile() == nullptr ||
        timeline->GetFrameSelection().IsEmpty())
        return false;
    const ZANFrameSelection& frames = timeline->GetFrameSelection();
    const int start = frames.GetMinFrameIndex();
    return timeline->CanRemoveFrames(start, frames.GetMaxFrameIndex() - start + 1);
}

void ZANTimelineCommandHandler::DeleteFrames(ZANTimeline* timeline)
{
    if (!CanDeleteFrames(timeline))
    {
        MJMessageBeep(MJBeepSound::Exclamation);
        return;
    }
    const ZANFrameSelection& frames = timeline->GetFrameSelection();
    const int start = frames.GetMinFrameIndex();
    const int count = frames.GetMaxFrameIndex() - start + 1;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Delete Frames");
    ZANTimeline::FrameList removed;
    timeline->RemoveFrames(removed, start, count, command);
    undo.CommitCommand(command);
}
