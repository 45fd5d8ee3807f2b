// The Timeline commands that give the selected instances an effect (through
// the effect properties dialog, or a type set straight at the selected
// frame) and that add, change and delete the timeline's sound track.

#include <algorithm>
#include <vector>

#include "basic/MJCommand.h"
#include "basic/MJResourceIdentifier.h"
#include "controls/MJOpenFileDialog.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/shell/ZANTimelineCommandSupport.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimelineSoundTrack.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"

namespace
{
using ZANTimelineCommands::Covers;
using ZANTimelineCommands::SelectedInstances;
using ZANTimelineCommands::SingleFrame;
using ZANTimelineCommands::StartCommand;

constexpr const char* ms_change_sound_track_text = "Change Sound Track";
// The formats the sound library decodes.
constexpr const char* ms_sound_filter =
    "Sound Files (*.wav;*.aif;*.aiff;*.flac;*.ogg;*.mp3)|*.wav;*.aif;*.aiff;*.flac;*.ogg;*.mp3|"
    "All Files (*.*)|*.*||";

// The registration record of the effect type at the index; null when the
// index names none.
const ZANEffectInfo* EffectType(int index)
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr || index < 0 || index >= static_cast<int>(app->GetEffectManager().size()))
        return nullptr;
    return app->GetEffectManager()[static_cast<std::size_t>(index)];
}

MJAutoInterface2<ZANEffect> CreateEffect(const ZANEffectInfo& info)
{
    MJAutoInterface2<ZANEffect> effect;
    if (info.GetCreateFunction() != nullptr)
        effect.Attach(info.GetCreateFunction()());
    return effect;
}

int StartOf(const ZANEffect& effect)
{
    return effect.GetTotalPlacements() > 0 ? effect.GetPlacement(0)->GetFrameIndex() : 0;
}

// The new effect goes in at index with one key placement at the frame,
// showing the instance as it stands there, and runs up to the effect that
// follows or the timeline's end.
void AddEffectAt(const MJAutoInterface2<ZANObjectInstance>& instance,
                 const MJAutoInterface2<ZANEffect>& effect, int frame, int index,
                 MJEditor::MJCommand* command)
{
    MJAutoInterface2<const ZANPlacement> shown = instance->FindCopyPlacement(frame);
    MJAutoInterface2<ZANPlacement> key(shown ? new ZANPlacement(*shown) : new ZANPlacement());
    key->SetFrameIndex(frame);
    key->SetType(ZANPlacement::TypeShow);
    const int end = index < instance->GetTotalEffects() ? StartOf(*instance->GetEffect(index))
                                                        : instance->GetTimeline()->GetTotalFrames();
    // A frame selected past the timeline's end still gets a frame of effect.
    effect->SetEffectLength(std::max(1, end - frame), nullptr);
    effect->InsertPlacement(key, 0, nullptr);
    instance->InsertEffect(effect, index, command);
}

// The effect at index is replaced by effects of the type that keep its key
// placements: one holding them all when the type takes several, else one
// per placement, each running up to the next.
void ReplaceEffectAt(const MJAutoInterface2<ZANObjectInstance>& instance, int index,
                     const ZANEffectInfo& info, MJEditor::MJCommand* command)
{
    MJAutoInterface2<ZANEffect> replaced = instance->GetEffect(index);
    const int total = replaced->GetTotalPlacements();
    if (total == 0)
        return;
    const int chunk = info.GetMultiplePlacements() ? total : 1;
    const int end = StartOf(*replaced) + replaced->GetEffectLength();
    std::vector<MJAutoInterface2<ZANEffect>> made;
    for (int first = 0; first < total; first += chunk)
    {
        MJAutoInterface2<ZANEffect> effect = CreateEffect(info);
        if (!effect)
            return;
        const int count = std::min(chunk, total - first);
        for (int k = 0; k < count; ++k)
            effect->InsertPlacement(MJAutoInterface2<ZANPlacement>(
                                        new ZANPlacement(*replaced->GetPlacement(first + k))),
                                    k, nullptr);
        const int chunkEnd =
            first + count < total ? replaced->GetPlacement(first + count)->GetFrameIndex() : end;
        effect->SetEffectLength(chunkEnd - effect->GetPlacement(0)->GetFrameIndex(), nullptr);
        made.push_back(effect);
    }
    instance->ChangeEffect(made.front(), index, command);
    for (std::size_t k = 1; k < made.size(); ++k)
        instance->InsertEffect(made[k], index + static_cast<int>(k), command);
}
} // namespace

void ZANTimelineCommandHandler::RunEffectPropertiesForInstance(
    MJAutoInterface2<ZANObjectInstance> instance)
{
    ZANEffectPropertiesDialog::RunForInstance(std::move(instance),
                                              MJWindowManager::GetActiveWindow());
}

void ZANTimelineCommandHandler::RunEffectPropertiesForEffect(MJAutoInterface2<ZANEffect> effect)
{
    ZANEffectPropertiesDialog::RunForEffect(std::move(effect), MJWindowManager::GetActiveWindow());
}

void ZANTimelineCommandHandler::OnEffectChooseEffectCommand(MJUIElement*)
{
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances =
        SelectedInstances(GetTimeline());
    if (!instances.empty())
        RunEffectPropertiesForInstance(instances.front());
}

void ZANTimelineCommandHandler::OnEffectChooseEffectUpdate(MJUIElement* element)
{
    OnInstanceChangeObjectUpdate(element);
}

namespace
{
// The selected effect when it is the only one, has properties to edit and
// is where the user works: the selected frames reach into it and its
// instance is among the selected ones. A right press on an empty cell of
// the grid selects that cell's frame and instance and leaves the effect
// selected before, which then lies under no selected frame.
MJAutoInterface2<ZANEffect> EditableEffect(ZANTimeline* timeline)
{
    if (timeline == nullptr || timeline->GetEffectSelection().GetTotalItems() != 1)
        return {};
    MJAutoInterface2<ZANEffect> effect = timeline->GetEffectSelection().GetItem(0);
    if (!effect || dynamic_cast<ZANHoldEffect*>(effect.Get()) != nullptr ||
        dynamic_cast<ZANHideEffect*>(effect.Get()) != nullptr)
        return {};
    const ZANFrameSelection& frames = timeline->GetFrameSelection();
    const int start = StartOf(*effect);
    if (!frames.IsEmpty() && (frames.GetMaxFrameIndex() < start ||
                              frames.GetMinFrameIndex() >= start + effect->GetEffectLength()))
        return {};
    auto& instances = timeline->GetObjectInstanceSelection();
    if (instances.GetTotalItems() > 0 && !instances.IsSelected(effect->GetObjectInstance().Get()))
        return {};
    return effect;
}
} // namespace

void ZANTimelineCommandHandler::OnEffectEditEffectCommand(MJUIElement*)
{
    if (MJAutoInterface2<ZANEffect> effect = EditableEffect(GetTimeline()))
        RunEffectPropertiesForEffect(effect);
}

void ZANTimelineCommandHandler::OnEffectEditEffectUpdate(MJUIElement* element)
{
    element->Enable(static_cast<bool>(EditableEffect(GetTimeline())));
}

void ZANTimelineCommandHandler::OnSetEffectCommand(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    int frame = -1;
    if (!SingleFrame(timeline, frame))
        return;
    const ZANEffectInfo* info = EffectType(element->GetElementIntData());
    if (info == nullptr)
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Set effect");
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(timeline))
    {
        MJAutoInterface2<ZANEffect> effect = CreateEffect(*info);
        if (!effect || !effect->CanApplyTo(instance->GetObjectA()))
            continue;
        int index = -1;
        MJAutoInterface2<const ZANEffect> previous = instance->FindPreviousEffect(frame, index);
        if (!previous)
            AddEffectAt(instance, effect, frame, 0, command);
        else if (!Covers(*previous, frame))
            AddEffectAt(instance, effect, frame, index + 1, command);
        else
            ReplaceEffectAt(instance, index, *info, command);
    }
    // Committed also when every instance was skipped.
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnSetEffectUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    int frame = -1;
    if (!SingleFrame(timeline, frame))
    {
        element->Enable(false);
        return;
    }
    const ZANEffectInfo* info = EffectType(element->GetElementIntData());
    if (info == nullptr)
        return;
    MJAutoInterface2<ZANEffect> trial = CreateEffect(*info);
    bool enable = static_cast<bool>(trial);
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(timeline))
        if (enable && !trial->CanApplyTo(instance->GetObjectA()))
            enable = false;
    element->Enable(enable);
}

void ZANTimelineCommandHandler::OnTimelineAddSoundTrackCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr || timeline->GetFile() == nullptr)
        return;
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Sound", ms_sound_filter, "",
                            MJWindowManager::GetActiveWindow());
    if (dialog.DoModal() != MJID::OK || dialog.GetPathName().GetLength() == 0)
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Add Sound Track");
    MJAutoPtr2<ZANTimelineSoundTrack> track(new ZANTimelineSoundTrack());
    track->SetSoundResource(MJResourceIdentifier(dialog.GetPathName()), nullptr);
    timeline->InsertSoundTrack(track, command);
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnTimelineAddSoundTrackUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline != nullptr && timeline->GetSoundTrack() != nullptr)
        element->SetText(ms_change_sound_track_text);
    element->Enable(true);
}

void ZANTimelineCommandHandler::OnTimelineDeleteSoundTrackCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr || timeline->GetFile() == nullptr ||
        timeline->GetSoundTrack() == nullptr)
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Delete Sound Track");
    MJAutoPtr2<ZANTimelineSoundTrack> removed;
    timeline->RemoveSoundTrack(removed, command);
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnTimelineDeleteSoundTrackUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    element->Enable(timeline != nullptr && timeline->GetSoundTrack() != nullptr);
}
