#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include <iterator>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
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
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIEventNotification.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using Handler = ZANTimelineCommandHandler;
using Event = MJUIEventNotification;
} // namespace

const ZANTimelineCommandHandler::MapEntry ZANTimelineCommandHandler::ms_event_map[] = {
    {Timeline::ms_guid, Timeline::InsertKeyFrameId, Event::EventCommand,
     &Handler::OnInsertKeyFrameCommand},
    {Timeline::ms_guid, Timeline::InsertKeyFrameId, Event::EventUpdate,
     &Handler::OnInsertKeyFrameUpdate},
    {Timeline::ms_guid, Timeline::InsertHideFrameId, Event::EventCommand,
     &Handler::OnInsertRemoveFrameCommand},
    {Timeline::ms_guid, Timeline::InsertHideFrameId, Event::EventUpdate,
     &Handler::OnInsertRemoveFrameUpdate},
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

void ZANTimelineCommandHandler::OnInsertKeyFrameCommand(MJUIElement*) {}
void ZANTimelineCommandHandler::OnInsertKeyFrameUpdate(MJUIElement* element)
{
    element->Enable(false);
}
void ZANTimelineCommandHandler::OnInsertRemoveFrameCommand(MJUIElement*) {}
void ZANTimelineCommandHandler::OnInsertRemoveFrameUpdate(MJUIElement* element)
{
    element->Enable(false);
}
void ZANTimelineCommandHandler::OnFrameDeleteFramesCommand(MJUIElement*)
{
    DeleteFrames(GetTimeline());
}
void ZANTimelineCommandHandler::OnFrameDeleteFramesUpdate(MJUIElement* element)
{
    element->Enable(CanDeleteFrames(GetTimeline()));
}
void ZANTimelineCommandHandler::OnFrameInsertFramesCommand(MJUIElement*) {}
void ZANTimelineCommandHandler::OnFrameInsertFramesUpdate(MJUIElement* element)
{
    element->Enable(true);
}
void ZANTimelineCommandHandler::OnFrameFrameActionsCommand(MJUIElement*) {}
void ZANTimelineCommandHandler::OnFrameFrameActionsUpdate(MJUIElement* element)
{
    OnFrameLabelUpdate(element);
}
void ZANTimelineCommandHandler::OnFrameLabelCommand(MJUIElement*) {}
void ZANTimelineCommandHandler::OnFrameLabelUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    element->Enable(timeline != nullptr && timeline->GetFrameSelection().IsSingle());
}

bool ZANTimelineCommandHandler::CanDeleteFrames(ZANTimeline* timeline)
{
    if (timeline == nullptr || timeline->GetFrameSelection().IsEmpty())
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
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Delete Frames");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    ZANTimeline::FrameList removed;
    timeline->RemoveFrames(removed, start, count, command);
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::AlignPrepareObjects(MJUIElement*)
{
    m_alignList.clear();
}
int ZANTimelineCommandHandler::AlignGetTotalSelectedObjects()
{
    return 0;
}
MJDrawRect ZANTimelineCommandHandler::AlignGetObjectRect(int)
{
    return {};
}
void ZANTimelineCommandHandler::AlignSetObjectRect(int, const MJDrawRect&, MJEditor::MJCommand*) {}
MJGeometry::MJSuperTransformation ZANTimelineCommandHandler::AlignGetObjectTransformation(int)
{
    return MJGeometry::MJSuperTransformation();
}
void ZANTimelineCommandHandler::AlignSetObjectTransformation(
    int, const MJGeometry::MJSuperTransformation&, MJEditor::MJCommand*)
{
}
MJDrawRect ZANTimelineCommandHandler::AlignGetObjectCentreRect(int)
{
    return {};
}
MJDrawRect ZANTimelineCommandHandler::AlignGetObjectsRandomRect()
{
    return {};
}
void ZANTimelineCommandHandler::AlignGetSelectedObjectIndices(std::vector<int>& indices)
{
    indices.clear();
}
int ZANTimelineCommandHandler::AlignGetTotalObjects()
{
    return 0;
}
void ZANTimelineCommandHandler::AlignReorderObjects(MJReorderMap&, MJEditor::MJCommand*) {}
MJEditor::MJUndoList* ZANTimelineCommandHandler::AlignGetUndoList()
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}
