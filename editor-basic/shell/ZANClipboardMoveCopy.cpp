// Moving, copying and reordering the items dropped on a place: scenes into a
// movie, definitions into a movie or onto a timeline, instances into a
// timeline, actions into an action list. Copies travel through a data source
// of their own, as a paste does; the clipboard is not touched.
#include "editor-basic/shell/ZANClipboardCommandHandler.h"

#include <algorithm>
#include <vector>

#include "basic/MJCommand.h"
#include "basic/MJReorderMap.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"

namespace
{
using Clip = ZANOleDataSource;

// While set, MoveOrCopy fails before it opens a command, so moves and copies leave the receiving
// project as it was. The flag is shared by the whole process; reordering does not look at it.
bool g_failingPastes = false;

// Opens a step on the undo list of file and returns the command the changes are recorded under.
// The caller does not delete it: it must end the step with one CommitCommand or CancelCommand on
// the same undo list. Sequence 0 is what steps within one project pass.
MJEditor::MJCommand* Start(ZANFile& file, const char* description, int sequence)
{
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    holder->SetSequenceNumber(sequence);
    return file.GetUndoList().StartCommand(holder);
}

// The number that links the two halves of a move between projects.
int NextSequenceNumber()
{
    // Without an application, or with a main frame of another type, the cast gives null and the
    // number is 0, the same value unlinked steps carry.
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> frame = app != nullptr ? app->GetMainFrame() : nullptr;
    auto* basic = dynamic_cast<ZANBasicMainFrame*>(frame.Get());
    return basic != nullptr ? basic->GetNextUndoSequenceNumber() : 0;
}

// An insertion index of a list of count items: -1 and anything outside the
// list put the items after the last.
int InsertionIndex(int index, int count)
{
    // With 5 items, 2 stays 2 and 5 stays 5 (after the last item), while -1 and 7 both become 5.
    // In an empty list the answer is 0 whatever the index.
    return index < 0 || index > count ? count : index;
}

// The pointer map is asked with pointers to const items, and the data source's items are wrapped
// again here to match.
template <typename T> MJAutoInterface2<const T> Const(const MJAutoInterface2<T>& item)
{
    MJAutoInterface2<const T> result;
    result.Assign(item.Get());
    return result;
}

// Moves the items standing at the indexes before the item at index in one
// step of the owner's project; nothing when an item is missing or the order
// stays.
template <typename Apply>
void Reorder(ZANFile* file, const std::vector<int>& indexes, int count, int index,
             const char* description, Apply apply)
{
    // One -1 refuses the whole reorder, not just that item: the callers put -1 both for a null
    // entry and for an item its list no longer finds.
    if (file == nullptr || indexes.empty() ||
        std::find(indexes.begin(), indexes.end(), -1) != indexes.end())
        return;
    // The count must be the present length of the list that apply changes, since the map describes
    // an order of exactly that many items.
    MJReorderMap map(count);
    if (!map.SetDrag(indexes, InsertionIndex(index, count)))
        return;
    // The step is opened after SetDrag has accepted the order, so a drop that changes nothing
    // leaves no empty step in the undo list.
    MJEditor::MJCommand* command = Start(*file, description, 0);
    apply(map, command);
    file->GetUndoList().CommitCommand(command);
}

// The common course of a move or a copy between owners. remove takes the
// items out of the source project under a command; paste puts the data
// source's copies in under a command and answers whether it could.
template <typename Remove, typename Paste>
bool MoveOrCopy(ZANFile* from, ZANFile* to, bool copy, const char* moveName, const char* copyName,
                Remove remove, Paste paste)
{
    // No command is open yet here, so there is nothing to cancel. The callers treat this false
    // like a failed paste.
    if (to == nullptr || g_failingPastes)
        return false;
    ZANUndoList& receiving = to->GetUndoList();
    // An item that belongs to no project has nothing to be removed from, so a move of it runs as a
    // copy, under the copy's name, and remove is not called.
    if (copy || from == nullptr)
    {
        MJEditor::MJCommand* command = Start(*to, copyName, 0);
        if (!paste(command))
        {
            receiving.CancelCommand(command);
            return false;
        }
        receiving.CommitCommand(command);
        return true;
    }
    if (from == to)
    {
        // One project: the removal and the paste are one step.
        MJEditor::MJCommand* command = Start(*to, moveName, 0);
        // Removal runs before the paste, so paste must work from what the data source collected
        // beforehand, and an insertion index worked out inside paste counts the list as it is
        // after the removal.
        remove(command);
        if (!paste(command))
        {
            receiving.CancelCommand(command);
            return false;
        }
        receiving.CommitCommand(command);
        return true;
    }
    // Two projects: the receiver first, so that a paste that fails takes
    // nothing from the source.
    const int sequence = NextSequenceNumber();
    // Both projects get a step of the same name and number: the paste is committed in the
    // receiver's undo list, the removal in the source's.
    MJEditor::MJCommand* command = Start(*to, moveName, sequence);
    if (!paste(command))
    {
        receiving.CancelCommand(command);
        return false;
    }
    receiving.CommitCommand(command);
    MJEditor::MJCommand* removal = Start(*from, moveName, sequence);
    remove(removal);
    from->GetUndoList().CommitCommand(removal);
    return true;
}
} // namespace

// The setting holds for later calls on every handler until it is called again with false.
void ZANClipboardCommandHandler::SetFailingPastesForTesting(bool fail)
{
    g_failingPastes = fail;
}

// The vector goes both ways: it brings the dropped scenes and comes back with the scenes made by
// the paste, or empty when the paste failed. Invalid arguments and a reorder within one movie
// leave it unchanged.
void ZANClipboardCommandHandler::DoSceneMoveCopy(ZANOleDataSource::SceneVector& scenes,
                                                 ZANFile* file, int index, bool copy,
                                                 bool copyDefinitions)
{
    if (scenes.empty() || !scenes.front() || file == nullptr)
        return;
    // The first scene decides which project counts as the source for the whole drop.
    ZANFile* from = scenes.front()->GetFile();
    if (!copy && from == file)
    {
        DoReorderScenes(scenes, index);
        return;
    }
    // The scenes are gathered into the data source before anything is changed. SelectionComplete
    // follows the last Add and comes before the paste, an order the other copying methods here
    // keep too.
    Clip source;
    source.SetSelectionType(Clip::SelectionScenes, false);
    for (const auto& scene : scenes)
        if (scene)
            source.AddScene(scene);
    source.SelectionComplete();
    // A movie keeps its scenes: taking them all copies them.
    if (from != nullptr && static_cast<int>(scenes.size()) >= from->GetTotalScenes())
        copy = true;

    ZANPointerMap map(true);
    // The position is looked up afresh for each scene because every removal shifts those behind
    // it: of scenes at 1 and 2, the second stands at 1 once the first is gone.
    const auto remove = [&scenes](MJEditor::MJCommand* command)
    {
        for (const auto& scene : scenes)
        {
            ZANFile* owner = scene ? scene->GetFile() : nullptr;
            const int at = owner != nullptr ? owner->FindSceneIndex(scene.Get()) : -1;
            if (at >= 0)
                owner->RemoveScene(at, command);
        }
    };
    // The map is filled by this call and read after MoveOrCopy returns, which is why it is
    // declared outside the lambda.
    const auto paste = [&](MJEditor::MJCommand* command)
    {
        return source.PasteScenes(file, InsertionIndex(index, file->GetTotalScenes()), command,
                                  copyDefinitions, map);
    };
    const bool pasted =
        MoveOrCopy(from, file, copy, "Move Scene(s)", "Copy Scene(s)", remove, paste);
    // This may not happen before MoveOrCopy returns: remove holds a reference to this vector and
    // would find nothing to take out.
    scenes.clear();
    if (!pasted)
        return;
    // The data source still names the originals; the map turns each into its copy. An original
    // without a copy in the map is left out, so the result can be shorter than the selection.
    for (int i = 0; i < source.GetTotalSelectedScenes(); ++i)
        if (MJAutoInterface2<ZANScene> scene = map.MapScene(Const(source.GetSelectedScene(i))))
            scenes.push_back(scene);
}

// Works out the present position of each scene and lets Reorder make the step. The scenes stay the
// same objects, so the vector needs no refilling.
void ZANClipboardCommandHandler::DoReorderScenes(ZANOleDataSource::SceneVector& scenes, int index)
{
    ZANFile* file = !scenes.empty() && scenes.front() ? scenes.front()->GetFile() : nullptr;
    if (file == nullptr)
        return;
    std::vector<int> indexes;
    // A null entry or a scene of another movie yields -1, which makes Reorder drop the whole
    // request.
    for (const auto& scene : scenes)
        indexes.push_back(scene ? file->FindSceneIndex(scene.Get()) : -1);
    Reorder(file, indexes, file->GetTotalScenes(), index, "Move Scenes",
            [file](const MJReorderMap& map, MJEditor::MJCommand* command)
            { file->ReorderScenes(map, command); });
}

// Always a copy, placed after the file's last definition. On return the vector holds the new
// definitions, or nothing if the paste failed.
void ZANClipboardCommandHandler::DoObjectCopy(ZANOleDataSource::ObjectVector& definitions,
                                              ZANFile* file, bool copyDefinitions)
{
    if (definitions.empty() || file == nullptr)
        return;
    Clip source;
    source.SetSelectionType(Clip::SelectionObjects, false);
    for (const auto& definition : definitions)
        if (definition)
            source.AddObject(definition);
    source.SelectionComplete();
    ZANPointerMap map(true);
    // With no source project and copy set, MoveOrCopy takes its copy branch: the empty move name
    // and the empty removal are there to fill the parameters and are not used.
    const bool pasted = MoveOrCopy(
        nullptr, file, true, "", "Copy Object Definition(s)", [](MJEditor::MJCommand*) {},
        [&](MJEditor::MJCommand* command) {
            return source.PasteObjects(file, file->GetTotalObjects(), command, copyDefinitions,
                                       map);
        });
    definitions.clear();
    if (!pasted)
        return;
    for (int i = 0; i < source.GetTotalSelectedObjects(); ++i)
        if (MJAutoInterface2<ZANObject> copy = map.MapObject(Const(source.GetSelectedObject(i))))
            definitions.push_back(copy);
}

// Pastes the definitions and instances of them onto the timeline in one step. New instances are
// appended to newInstances and entries already there are kept; definitions is read but not
// changed. A null centre leaves the instances where the paste put them.
void ZANClipboardCommandHandler::DoAddObjectInstances(
    ZANOleDataSource::ObjectVector& definitions, ZANTimeline* timeline, int index,
    ZANOleDataSource::InstanceVector& newInstances, const MJGeometry::MJPoint2D* centre)
{
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    if (definitions.empty() || file == nullptr)
        return;
    Clip source;
    source.SetSelectionType(Clip::SelectionObjects, false);
    for (const auto& definition : definitions)
        if (definition)
            source.AddObject(definition);
    source.SelectionComplete();
    ZANPointerMap map(true);
    // Marks where the new entries begin. If the caller passes 2 instances and 3 are pasted,
    // entries 2 to 4 are centred and the first two are not touched.
    const std::size_t first = newInstances.size();
    MoveOrCopy(
        nullptr, file, true, "", "Clone Object(s)", [](MJEditor::MJCommand*) {},
        [&](MJEditor::MJCommand* command)
        {
            if (!source.PasteNewInstances(
                    timeline, InsertionIndex(index, timeline->GetTotalObjectInstances()), command,
                    map, newInstances))
                return false;
            // The instances are new in this step: placing them is part of it.
            for (std::size_t i = first; centre != nullptr && i < newInstances.size(); ++i)
                Clip::CentreNewInstance(newInstances[i], *centre);
            return true;
        });
}

// Within one timeline a move is a reorder, and offset, centre and copyDefinitions play no part.
// Otherwise the vector comes back with the pasted instances, or empty if nothing could be pasted,
// including when the timeline has no project.
void ZANClipboardCommandHandler::DoInstanceMoveCopy(ZANOleDataSource::InstanceVector& instances,
                                                    ZANTimeline* timeline, int index, bool copy,
                                                    bool copyDefinitions, int offset,
                                                    const MJGeometry::MJPoint2D* centre)
{
    if (instances.empty() || !instances.front() || timeline == nullptr)
        return;
    ZANTimeline* owner = instances.front()->GetTimeline();
    if (!copy && owner == timeline)
    {
        DoReorderInstances(instances, index);
        return;
    }
    Clip source;
    source.SetSelectionType(Clip::SelectionInstances, false);
    for (const auto& instance : instances)
        if (instance)
            source.AddInstance(instance);
    source.SelectionComplete();
    ZANPointerMap map(true);
    // Each instance is sought in its own timeline at the moment of removal, so shifted positions
    // do no harm and an instance no longer found is passed over.
    const auto remove = [&instances](MJEditor::MJCommand* command)
    {
        for (const auto& instance : instances)
        {
            ZANTimeline* from = instance ? instance->GetTimeline() : nullptr;
            const int at = from != nullptr ? from->FindObjectInstance(instance.Get()) : -1;
            if (at >= 0)
                from->RemoveObjectInstance(at, command);
        }
    };
    const auto paste = [&](MJEditor::MJCommand* command)
    {
        // A given centre replaces the offset: the instances are pasted without a shift and then
        // centred. Otherwise both coordinates are shifted by offset, so an offset of 10 gives a
        // step of (10, 10).
        const MJGeometry::MJPoint2D step =
            centre != nullptr ? MJGeometry::MJPoint2D(0, 0) : MJGeometry::MJPoint2D(offset, offset);
        if (!source.PasteInstances(timeline,
                                   InsertionIndex(index, timeline->GetTotalObjectInstances()),
                                   command, copyDefinitions, step, map))
            return false;
        if (centre == nullptr)
            return true;
        // The pasted instances are new in this step: placing them is part of it.
        ZANOleDataSource::InstanceVector pasted;
        // The copies are collected through the map and handed over together, in one call for the
        // whole group.
        for (int i = 0; i < source.GetTotalSelectedInstances(); ++i)
            if (MJAutoInterface2<ZANObjectInstance> instance =
                    map.MapInstance(Const(source.GetSelectedInstance(i))))
                pasted.push_back(instance);
        Clip::CentreNewInstances(pasted, *centre);
        return true;
    };
    // The projects are compared, not the timelines: a move between two timelines of one project is
    // a single step, and one between projects is two linked steps.
    const bool pasted =
        MoveOrCopy(owner != nullptr ? owner->GetFile() : nullptr, timeline->GetFile(), copy,
                   "Move Object(s)", "Copy Object(s)", remove, paste);
    instances.clear();
    if (!pasted)
        return;
    for (int i = 0; i < source.GetTotalSelectedInstances(); ++i)
        if (MJAutoInterface2<ZANObjectInstance> instance =
                map.MapInstance(Const(source.GetSelectedInstance(i))))
            instances.push_back(instance);
}

// The counterpart of DoReorderScenes for one timeline: the first instance names the timeline, and
// an instance that is not on it makes Reorder refuse the drop.
void ZANClipboardCommandHandler::DoReorderInstances(ZANOleDataSource::InstanceVector& instances,
                                                    int index)
{
    ZANTimeline* timeline =
        !instances.empty() && instances.front() ? instances.front()->GetTimeline() : nullptr;
    if (timeline == nullptr)
        return;
    std::vector<int> indexes;
    for (const auto& instance : instances)
        indexes.push_back(instance ? timeline->FindObjectInstance(instance.Get()) : -1);
    Reorder(timeline->GetFile(), indexes, timeline->GetTotalObjectInstances(), index, "Move Object",
            [timeline](const MJReorderMap& map, MJEditor::MJCommand* command)
            { timeline->ReorderObjectInstances(map, command); });
}

// Follows the course of the instance move, but finds the copies afterwards by their position in
// the list instead of through the pointer map.
void ZANClipboardCommandHandler::DoActionMoveCopy(ZANOleDataSource::ActionVector& actions,
                                                  ZANActionList* actionList, int index, bool copy)
{
    if (actions.empty() || !actions.front() || actionList == nullptr)
        return;
    ZANActionList* owner = actions.front()->GetActionList();
    if (!copy && owner == actionList)
    {
        DoReorderActions(actions, index);
        return;
    }
    Clip source;
    source.SetSelectionType(Clip::SelectionActions, false);
    for (const auto& action : actions)
        if (action)
            source.AddAction(action);
    source.SelectionComplete();
    ZANPointerMap map(true);
    // Set when the paste runs and needed after it to read the copies back. With 4 actions in the
    // list and index -1 it becomes 4, so two pasted actions are fetched from 4 and 5.
    int at = 0;
    const auto remove = [&actions](MJEditor::MJCommand* command)
    {
        for (const auto& action : actions)
        {
            ZANActionList* from = action ? action->GetActionList() : nullptr;
            const int found = from != nullptr ? from->FindAction(action.Get()) : -1;
            if (found >= 0)
                from->RemoveAction(found, command);
        }
    };
    const auto paste = [&](MJEditor::MJCommand* command)
    {
        at = InsertionIndex(index, actionList->GetTotalActions());
        return source.PasteActions(actionList, at, command, map);
    };
    const bool pasted =
        MoveOrCopy(owner != nullptr ? owner->GetFile() : nullptr, actionList->GetFile(), copy,
                   "Move Action(s)", "Copy Action(s)", remove, paste);
    actions.clear();
    if (!pasted)
        return;
    // The copies stand where they were pasted, in order.
    for (int i = 0; i < source.GetTotalSelectedActions() && at + i < actionList->GetTotalActions();
         ++i)
        actions.push_back(actionList->GetAction(at + i));
}

// Reorders within the list of the first action. Like the other reorders it keeps the same objects,
// so the vector stays valid for the caller.
void ZANClipboardCommandHandler::DoReorderActions(ZANOleDataSource::ActionVector& actions,
                                                  int index)
{
    ZANActionList* list =
        !actions.empty() && actions.front() ? actions.front()->GetActionList() : nullptr;
    if (list == nullptr)
        return;
    std::vector<int> indexes;
    for (const auto& action : actions)
        indexes.push_back(action ? list->FindAction(action.Get()) : -1);
    Reorder(list->GetFile(), indexes, list->GetTotalActions(), index, "Move Actions",
            [list](const MJReorderMap& map, MJEditor::MJCommand* command)
            { list->ReorderActions(map, command); });
}
