// The Edit commands the placement grid answers while it has the focus
// (Delete, Cut, Copy, Paste and Duplicate of effects), and its context menu.

#include <iterator>
#include <vector>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using Wnd = ZANTimelineViewPlacementWnd;
using Event = MJUIEventNotification;
using Standard = MJUIStandardElementSource;
using Timeline = ZANTimelineUIElementSource;
// The element the Set Effect sub-menus are made from.
constexpr int ms_set_effect_sub_menu_id = 39;

// Tests the dynamic type, so a class derived from ZANHoldEffect counts as a hold too. The delete
// code relies on this to tell plain key frames from real effects.
bool IsHold(const ZANEffect& effect)
{
    return dynamic_cast<const ZANHoldEffect*>(&effect) != nullptr;
}

bool IsHide(const ZANEffect& effect)
{
    return dynamic_cast<const ZANHideEffect*>(&effect) != nullptr;
}

// The holder gives up the new command to the undo list, and the pointer answered here is a plain
// one the caller does not own. Each caller must end it with exactly one CommitCommand or
// CancelCommand.
MJEditor::MJCommand* StartCommand(ZANUndoList& undo, const char* description)
{
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    return undo.StartCommand(holder);
}

// The index of the key placement of the only selected effect that the
// selected frame names: above 0 (not the effect's start), else -1.
int SelectedKeyPlacement(ZANTimeline& timeline)
{
    // With several effects selected the frame would not say whose key is meant, so anything but
    // one selected effect answers -1.
    ZANTimeline::EffectSelection& selection = timeline.GetEffectSelection();
    if (selection.GetTotalItems() != 1)
        return -1;
    const ZANFrameSelection& frames = timeline.GetFrameSelection();
    // Without exactly one selected frame the search falls back to frame 0, where normally an
    // effect's own start is the only candidate, and index 0 is turned down below.
    const int frame = frames.IsSingle() && !frames.IsEmpty() ? frames.GetDisplayFrameIndex() : 0;
    int index = -1;
    MJAutoInterface2<const ZANPlacement> placement =
        selection.GetItem(0)->FindPreviousPlacement(frame, index);
    // The search answers the nearest placement at or before the frame, so an exact match is
    // checked as well. With placements at 5, 9 and 14, frame 9 gives index 1, while frame 11 finds
    // the one at 9 and gives -1, and frame 5 gives index 0, hence -1.
    return placement && index > 0 && placement->GetFrameIndex() == frame ? index : -1;
}

// The selected effects, in selection order, into a data source.
void FillSource(ZANTimeline& timeline, ZANOleDataSource& source)
{
    // Shared by Copy and Duplicate. The type is set before the first effect is added, and
    // SelectionComplete closes the set, so nothing may be added after it.
    ZANTimeline::EffectSelection& selection = timeline.GetEffectSelection();
    source.SetSelectionType(ZANOleDataSource::SelectionEffects, false);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        source.AddEffect(selection.GetItem(i));
    source.SelectionComplete();
}
} // namespace

// Each command has two rows, one to run it and one to update its menu or toolbar element. Cut,
// Copy and Duplicate share one update handler because all three need nothing but a selected
// effect; Delete also changes its text, and Paste looks at the clipboard.
const Wnd::MapEntry Wnd::ms_event_map[] = {
    {Standard::ms_guid, MJUIStandardCommand::EditDelete, Event::EventCommand,
     &Wnd::OnEditDeleteCommand},
    {Standard::ms_guid, MJUIStandardCommand::EditDelete, Event::EventUpdate,
     &Wnd::OnEditDeleteUpdate},
    {Standard::ms_guid, MJUIStandardCommand::EditCut, Event::EventCommand, &Wnd::OnEditCutCommand},
    {Standard::ms_guid, MJUIStandardCommand::EditCut, Event::EventUpdate,
     &Wnd::OnEditEffectsUpdate},
    {Standard::ms_guid, MJUIStandardCommand::EditCopy, Event::EventCommand,
     &Wnd::OnEditCopyCommand},
    {Standard::ms_guid, MJUIStandardCommand::EditCopy, Event::EventUpdate,
     &Wnd::OnEditEffectsUpdate},
    {Standard::ms_guid, MJUIStandardCommand::EditPaste, Event::EventCommand,
     &Wnd::OnEditPasteCommand},
    {Standard::ms_guid, MJUIStandardCommand::EditPaste, Event::EventUpdate,
     &Wnd::OnEditPasteUpdate},
    {Standard::ms_guid, MJUIStandardCommand::EditDuplicate, Event::EventCommand,
     &Wnd::OnEditDuplicateCommand},
    {Standard::ms_guid, MJUIStandardCommand::EditDuplicate, Event::EventUpdate,
     &Wnd::OnEditEffectsUpdate},
};
// Taken from the table itself, so a new row needs no count to be changed. It must stay below the
// table, whose size is known only there.
const int Wnd::ms_event_map_total = static_cast<int>(std::size(Wnd::ms_event_map));

bool Wnd::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// The tests run in the order in which OnEditDeleteCommand decides, so the text names what that
// command will do. A selected key placement wins over the kinds of the selected effects.
std::string Wnd::DeleteText() const
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return "Delete Effect(s)";
    if (SelectedKeyPlacement(*timeline) > 0)
        return "Delete Key Frame";
    ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
    const int n = selection.GetTotalItems();
    int holds = 0;
    int hides = 0;
    // Stops at the first effect that is neither hold nor hide. Both counts then stay below n and
    // the general text is used, as it also is for a mix: two holds and one hide give 2 and 1
    // against 3.
    for (int i = 0; i < n; ++i)
    {
        const ZANEffect& effect = *selection.GetItem(i);
        if (IsHold(effect))
            ++holds;
        else if (IsHide(effect))
            ++hides;
        else
            break;
    }
    // With nothing selected this holds as 0 == 0, so the text is the key frame one, on an entry
    // that OnEditDeleteUpdate disables.
    if (holds == n)
        return "Delete Key Frame(s)";
    if (hides == n)
        return "Delete Hide Frame(s)";
    return "Delete Effect(s)";
}

void Wnd::OnEditDeleteUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    // The text is set even when the entry is disabled, since DeleteText copes with a missing
    // timeline.
    element->Enable(timeline != nullptr && timeline->GetEffectSelection().GetTotalItems() > 0);
    element->SetText(MJString(DeleteText().c_str()));
}

// Deletes either one key placement or all selected effects, as one undoable command. An ordinary
// effect leaves a hold effect behind at its start, while hold and hide frames go without a
// replacement.
void Wnd::OnEditDeleteCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetFile() == nullptr)
        return;
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
    MJEditor::MJCommand* command = StartCommand(undo, "Delete Effect");
    // The selection's changes are sent together once the command is done,
    // also when it fails.
    MJEditor::MJUpdateHintList hints;
    // The list in place before is kept so that it can be put back, which lets this run inside a
    // caller that gathers hints itself.
    MJEditor::MJUpdateHintList* outer = selection.GetOuterHintList();
    selection.SetOuterHintList(&hints);
    struct Send
    {
        ZANTimeline::EffectSelection& selection;
        MJEditor::MJUpdateHintList& hints;
        MJEditor::MJUpdateHintList* outer;
        // Runs on each way out, including the early return for a key frame and the rethrow. On a
        // failure the command has already been cancelled by then, so the hints go out when the
        // model is rolled back. The outer list is restored first, so that sending no longer writes
        // to the list being sent.
        ~Send()
        {
            selection.SetOuterHintList(outer);
            selection.SendHints(hints);
        }
    } send{selection, hints, outer};
    try
    {
        // Asked before the selection is emptied below, because the answer depends on the single
        // selected effect.
        const int key = SelectedKeyPlacement(*timeline);
        if (key > 0)
        {
            selection.GetItem(0)->RemovePlacement(key, command);
            // Replaces the text given at the start, so that the undo entry names the smaller edit.
            command->SetDescription("Delete Key Frame");
            undo.CommitCommand(command);
            return;
        }
        // A copy of the selection, holding references. UnselectAll empties the original, and the
        // loop adds the replacement holds to it while it runs.
        std::vector<MJAutoInterface2<ZANEffect>> effects;
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            effects.push_back(selection.GetItem(i));
        selection.UnselectAll();
        for (const MJAutoInterface2<ZANEffect>& effect : effects)
        {
            MJAutoInterface2<ZANObjectInstance> instance = effect->GetObjectInstance();
            // Looked up anew for each effect, because the removals and insertions before it may
            // have shifted the indices of the same instance. An effect that no longer has an
            // instance, or is not found in it, is passed over.
            const int index = instance ? instance->FindEffectIndex(effect) : -1;
            if (index < 0)
                continue;
            instance->RemoveEffect(index, command);
            // Only an effect with a first placement can leave a hold behind, since that placement
            // is what gets copied.
            if (IsHold(*effect) || IsHide(*effect) || effect->GetTotalPlacements() == 0)
                continue;
            // The instance stays where the removed effect began.
            MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
            // No command is passed, because the hold is not part of the model yet. InsertEffect
            // below is the step that undo has to know.
            hold->InsertPlacement(
                MJAutoInterface2<ZANPlacement>(new ZANPlacement(*effect->GetPlacement(0))), 0,
                nullptr);
            // The hold takes the index just freed, so the instance's effects keep their order. An
            // effect with placements at 10 and 15 leaves a hold whose one placement is a copy of
            // that at 10.
            instance->InsertEffect(hold, index, command);
            // The holds are added one by one, so after the command they form the selection. A
            // second Delete then removes them for good.
            selection.SetSelection(hold.Get(), true, true);
        }
        undo.CommitCommand(command);
    }
    catch (...)
    {
        // Rolls back the removals and insertions made so far before the exception goes on, so no
        // half-deleted selection remains.
        undo.CancelCommand(command);
        throw;
    }
}

// Copy has to come first, because Delete empties the selection that Copy reads. Both do nothing
// without a timeline or a selection.
void Wnd::OnEditCutCommand(MJUIElement* element)
{
    OnEditCopyCommand(element);
    OnEditDeleteCommand(element);
}

void Wnd::OnEditCopyCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetEffectSelection().GetTotalItems() == 0)
        return;
    // The clipboard owns the source from here on.
    auto* source = new ZANOleDataSource();
    // The source is filled completely before it is handed over, as it is not ours to change
    // afterwards.
    FillSource(*timeline, *source);
    source->SetClipboard();
}

void Wnd::OnEditEffectsUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    element->Enable(timeline != nullptr && timeline->GetEffectSelection().GetTotalItems() > 0);
}

// Asks only for the type of the clipboard's contents, without opening the data. The command checks
// again, since the clipboard can change between the update and the click.
void Wnd::OnEditPasteUpdate(MJUIElement* element)
{
    element->Enable(m_owner->GetTimeline() != nullptr &&
                    ZANOleDataSource::GetCurrentClipboardType() ==
                        ZANOleDataSource::SelectionEffects);
}

void Wnd::OnEditPasteCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetFile() == nullptr)
        return;
    MJDataObject clipboard;
    clipboard.AttachClipboard();
    // Data in a foreign format ends the command silently. The beep below is for data in our format
    // that holds something other than effects.
    if (!clipboard.IsDataAvailable(ZANOleDataSource::GetClipboardFormat()))
        return;
    // The source belongs to the lock, so the lock has to stay in scope until the paste is done.
    ZANOleDataSource::DataLock lock(&clipboard);
    ZANOleDataSource* source = lock.GetDataSource();
    if (source == nullptr || source->GetSelectionType() != ZANOleDataSource::SelectionEffects)
    {
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    ZANTimeline::InstanceSelection& instances = timeline->GetObjectInstanceSelection();
    // The first selected instance is the target row. With none selected, or one the timeline does
    // not find (-1), the paste goes to instance 0.
    const int instance = instances.GetTotalItems() > 0
                             ? std::max(0, timeline->FindObjectInstance(instances.GetItem(0).Get()))
                             : 0;
    // A negative index, as with no frame selected, becomes frame 0.
    const int frame = std::max(0, timeline->GetFrameSelection().GetDisplayFrameIndex());
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Paste");
    try
    {
        ZANPointerMap map(true);
        source->PasteEffects(timeline, instance, frame, command,
                             ZANCoreOptions::Get()->GetAlwaysCopyObjects(), map);
    }
    catch (...)
    {
        undo.CancelCommand(command);
        throw;
    }
    undo.CommitCommand(command);
}

void Wnd::OnEditDuplicateCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetFile() == nullptr ||
        timeline->GetEffectSelection().GetTotalItems() == 0)
        return;
    // A source on the stack that is not put on the clipboard, so duplicating leaves what the user
    // copied earlier in place.
    ZANOleDataSource source;
    FillSource(*timeline, source);
    int highInstance = 0, lowInstance = 0, lastFrame = 0, firstFrame = 0;
    // Gives the corners of the selected effects. Only the low instance and the first frame are
    // used: pasting there puts the copies at the place of the originals. Effects on instances 2
    // and 4 starting at frames 7 and 12 are pasted from instance 2, frame 7.
    source.GetEffectsSpan(timeline, highInstance, lowInstance, lastFrame, firstFrame);
    ZANUndoList& undo = timeline->GetFile()->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Duplicate");
    try
    {
        ZANPointerMap map(true);
        source.PasteEffects(timeline, lowInstance, firstFrame, command,
                            ZANCoreOptions::Get()->GetAlwaysCopyObjects(), map);
    }
    catch (...)
    {
        undo.CancelCommand(command);
        throw;
    }
    undo.CommitCommand(command);
}

// Context menu ----------------------------------------------------------------------

void Wnd::FillContextMenu(MJUIElementMenu& menu)
{
    MJUIManager* manager = MJUIManager::GetManager();
    // A source that is not registered leaves its items out.
    auto add = [&](const MJOSGUID& guid, int id)
    {
        // The item goes to the current end of the menu, so the order of the calls below is the
        // order on screen.
        if (MJUIElementSource* source = manager ? manager->GetElementSource(guid) : nullptr)
            menu.InsertUIElement(source, id, menu.GetTotalItems());
    };
    auto separator = [&]() { menu.InsertSeparator(menu.GetTotalItems()); };
    add(Timeline::ms_guid, Timeline::AddEffectId);
    separator();
    add(Standard::ms_guid, MJUIStandardCommand::EditCut);
    add(Standard::ms_guid, MJUIStandardCommand::EditCopy);
    add(Standard::ms_guid, MJUIStandardCommand::EditPaste);
    add(Standard::ms_guid, MJUIStandardCommand::EditDelete);
    add(Standard::ms_guid, MJUIStandardCommand::EditDuplicate);
    add(ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId);
    separator();
    add(Timeline::ms_guid, Timeline::InsertKeyFrameId);
    add(Timeline::ms_guid, Timeline::InsertHideFrameId);

    MJAutoPtr2<MJUIElementMenu> effects(new MJUIElementMenu());
    // The menu's own text and enable: SetText and Enable would only reach a
    // container, which the sub-menu has not yet, and nobody updates it.
    effects->SetElementMenuText("Set Effect");
    effects->SetDefaultEnable(true);
    {
        // The initialiser lives in its own block and is finished before the sub-menu is put into
        // the menu.
        MJUIElementMenuInitialiser initialiser(effects.Get(), 0, -1, true);
        Timeline source;
        MJAutoPtr2<MJUIElement> prototype;
        source.CreateElement(Timeline::SetEffectId, prototype);
        // Copied to a string before the prototype is handed on. It is the pattern that each item's
        // own description is filled from; without a prototype it is empty.
        const std::string description =
            prototype ? static_cast<const char*>(prototype->GetElementDescriptionText()) : "";
        initialiser.SetCommandElement(prototype);
        initialiser.SetSubMenuElement(Timeline::ms_guid, ms_set_effect_sub_menu_id);
        initialiser.SetSubMenuPlacement(MJUIElementMenuInitialiser::SubMenusLast);
        if (ZANEditorApp* app = ZANGetEditorApp())
        {
            auto& types = app->GetEffectManager();
            for (std::size_t i = 0; i < types.size(); ++i)
            {
                const ZANEffectInfo* info = types[i];
                // Hold and hide effects have their own entries above, Insert Key Frame and Insert
                // Hide Frame, and are left out here.
                if (info == nullptr || info->GetGUID() == ZANHoldEffect::GetGUID() ||
                    info->GetGUID() == ZANHideEffect::GetGUID())
                    continue;
                // The command number is the index in the effect manager, not the position in the
                // menu. If types 0 and 1 are skipped, the first item still carries 2.
                if (MJUIElement* item =
                        initialiser.InsertCommand(info->GetName(), static_cast<int>(i)))
                {
                    const std::string text =
                        ZANFillIn(description, {static_cast<const char*>(info->GetName())});
                    item->SetElementDescriptionText(MJString(text.c_str()));
                }
            }
        }
    }
    menu.InsertUIMenu(effects, menu.GetTotalItems());
    add(Timeline::ms_guid, Timeline::EditEffectId);
}

void Wnd::ShowContextMenu(MJDrawPoint screen)
{
    MJUIElementMenu menu;
    FillContextMenu(menu);
    menu.TrackPopupMenu(screen, false);
}
