// The Timeline commands that place definitions on the timeline and change
// the selected instances: new instances and objects, another or a separate
// definition, event handlers, masks, draw modes and locks.

#include <string>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/shell/ZANTimelineCommandSupport.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/host/IZANMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using ZANTimelineCommands::SelectedInstances;
using ZANTimelineCommands::StartCommand;
using InstanceSelection = MJEditor::MJAutoInterfaceSelection<ZANObjectInstance>;

// The number looks up the notice in the basic module's string table; the sentences below are held
// here as plain text.
constexpr unsigned ms_no_objects_text = 164;
constexpr const char* ms_caption = "ZAN Editor";
// The command that changes definitions starts its question with this and appends one or both of
// the next two sentences, depending on the bits that were reported.
constexpr const char* ms_change_object_text =
    "For the instance(s) to work with the new definition the following changes must be made\n";
constexpr const char* ms_effects_removed_text =
    "\nSome effects must be removed (and replaced with key frames)\n";
constexpr const char* ms_handlers_removed_text = "\nSome event handlers must be removed\n";

// ChangeObject's report of what the new definition cost.
constexpr unsigned ms_handlers_removed = 1;
// These two are bits, not consecutive codes, because the reports of several instances are joined
// with OR. One instance reporting 1 and another reporting 2 give 3, and both sentences are shown.
constexpr unsigned ms_effects_removed = 2;

// An element of the Timeline source: the registered source's when there is
// one, else one of a source of our own, so that the menus fill either way.
void CreateTimelineElement(int id, MJAutoPtr2<MJUIElement>& element)
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (MJUIElementSource* source =
            manager ? manager->GetElementSource(Timeline::ms_guid) : nullptr)
    {
        source->CreateElement(id, element);
        if (element)
            return;
    }
    // Reached without a manager, without a registered source, or when that source left the element
    // empty. Callers still test the element, and what they get outlives this local source.
    Timeline own;
    own.CreateElement(id, element);
}

// Menu paths use the backslash to separate the type from the name, while the description text
// wants the bare name. Backslashes are dropped, not replaced: Arrow\Left becomes ArrowLeft.
std::string WithoutBackslashes(const MJString& name)
{
    std::string text(static_cast<const char*>(name));
    std::erase(text, '\\');
    return text;
}

// The registry belongs to the application, so callers get a borrowed pointer, null when there is
// no application. The new object menu stores positions in this registry, and the command behind it
// reads them back.
MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* ObjectTypes()
{
    ZANEditorApp* app = ZANGetEditorApp();
    return app != nullptr ? &app->GetObjectManager() : nullptr;
}

// The selected instance when exactly one is selected.
MJAutoInterface2<ZANObjectInstance> OnlyInstance(ZANTimeline* timeline)
{
    // No selection and a selection of several are treated alike: the caller gets an empty pointer
    // and either does nothing or disables its element.
    if (timeline == nullptr || timeline->GetObjectInstanceSelection().GetTotalItems() != 1)
        return {};
    return timeline->GetObjectInstanceSelection().GetItem(0);
}

// Null when there is no timeline or the timeline has no file. Callers test the result before
// StartCommand, which takes the list by reference.
ZANUndoList* UndoListOf(ZANTimeline* timeline)
{
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}

// A new instance starts shown from frame 0 as its definition stands.
void GiveStartingHold(const MJAutoInterface2<ZANObjectInstance>& instance)
{
    // The inserts here get no command because the instance is not on the timeline yet. Callers run
    // this before InsertObjectInstance, which is the recorded step and brings the finished
    // instance with it.
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement());
    placement->SetFrameIndex(0);
    placement->SetType(ZANPlacement::TypeShow);
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
}

// Fills a menu with one command per definition that the timeline takes, in
// one sub-menu per type; a file without definitions gets the plain notice
// when asked to.
void FillDefinitionMenu(MJUIElement* element, ZANTimeline* timeline, int commandId,
                        bool noticeWhenEmpty)
{
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu == nullptr)
        return;
    // Emptied before the file is looked at, so a menu opened without a file shows no items left
    // from an earlier opening. Rebuilding each time also renews the stored positions, which go
    // stale when definitions are inserted.
    menu->DeleteAllUIElements();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    if (file == nullptr)
        return;
    if (file->GetTotalObjects() == 0)
    {
        if (!noticeWhenEmpty)
            return;
        // A plain item that nothing answers.
        MJAutoPtr2<MJUIElementCommand> item(new MJUIElementCommand());
        std::string text;
        ZANGetBasicModule().GetString(ms_no_objects_text, text);
        item->SetElementMenuText(MJString(text.c_str()));
        menu->InsertUICommand(item, 0);
        return;
    }
    MJUIElementMenuInitialiser initialiser(menu, -1, -1, false);
    MJAutoPtr2<MJUIElement> prototype;
    // The prototype carries the command that the items will send and the description pattern that
    // they share. Without it no item could be made, so the menu stays empty.
    CreateTimelineElement(commandId, prototype);
    if (!prototype)
        return;
    // Kept as a pattern: each item below gets its own copy with the definition's name filled in.
    const std::string description(static_cast<const char*>(prototype->GetElementDescriptionText()));
    initialiser.SetCommandElement(prototype);
    initialiser.SetSubMenuElement(Timeline::ms_guid, 0);
    for (int i = 0; i < file->GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> object = file->GetObjectA(i);
        if (!object || !timeline->CanInsertObject(object))
            continue;
        const MJString path = object->GetObjectFactory().GetName() + "\\" + object->GetObjectName();
        // The number given to the item is the position in the file's list, not in the menu,
        // because the command handlers pass it to GetObjectA. With three definitions of which the
        // second is refused, the two items carry 0 and 2.
        if (MJUIElement* item = initialiser.InsertCommand(path, i))
        {
            const std::string text =
                ZANFillIn(description, {WithoutBackslashes(object->GetObjectName())});
            item->SetElementDescriptionText(MJString(text.c_str()));
        }
    }
}
} // namespace

void ZANTimelineCommandHandler::OnInstanceNewInstanceMenuPopup(MJUIElement* element)
{
    // Asks for the notice, so that a file without definitions explains why there is nothing to
    // choose. The change menu passes false and stays empty instead.
    FillDefinitionMenu(element, GetTimeline(), Timeline::InsertInstanceId, true);
}

void ZANTimelineCommandHandler::OnInstanceNewInstanceMenuUpdate(MJUIElement* element)
{
    // Enabled without any test; the command itself checks the file and the index before it acts.
    element->Enable(true);
}

void ZANTimelineCommandHandler::OnInstanceNewInstanceCommand(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    const int index = element->GetElementIntData();
    // The index was stored when the menu was filled, so it is checked against the present number
    // of definitions before use. With 3 definitions, 0 to 2 pass, while -1 and 3 end the command
    // before an undo step is started.
    if (file == nullptr || index < 0 || index >= file->GetTotalObjects())
        return;
    MJAutoInterface2<ZANObject> object = file->GetObjectA(index);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(object);
    // Named while still outside the timeline, hence without a command: undoing the insertion takes
    // the name away along with the instance.
    instance->SetInstanceName(
        file->GetNewInstanceName(object->GetObjectName(), timeline, object, true), nullptr);
    ZANUndoList& undo = file->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Insert Instance");
    GiveStartingHold(instance);
    // The present count as index appends the instance after the existing ones: with 4 instances it
    // goes in at 4.
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), command);
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceNewInstanceUpdate(MJUIElement* element)
{
    element->Enable(true);
}

void ZANTimelineCommandHandler::OnInstanceNewObjectMenuPopup(MJUIElement* element)
{
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu == nullptr)
        return;
    menu->DeleteAllUIElements();
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* types = ObjectTypes();
    if (types == nullptr)
        return;
    // In registration order, without sub-menus.
    for (std::size_t i = 0; i < types->size(); ++i)
    {
        MJAutoPtr2<MJUIElement> item;
        // A fresh element is made on every pass, since the text, number and description are
        // written into the element that goes into the menu.
        CreateTimelineElement(Timeline::InsertObjectId, item);
        if (!item)
            return;
        const MJString& name = (*types)[i]->GetName();
        item->SetElementMenuText(name);
        // The position in the registry, which the command uses to find the type again. The menu
        // and the command must therefore read the same registry in the same order.
        item->SetElementIntData(static_cast<int>(i));
        item->SetDefaultEnable(true);
        const std::string description =
            ZANFillIn(static_cast<const char*>(item->GetElementDescriptionText()),
                      {static_cast<const char*>(name)});
        item->SetElementDescriptionText(MJString(description.c_str()));
        menu->InsertUIElement(item, static_cast<int>(i));
    }
}

void ZANTimelineCommandHandler::OnInstanceNewObjectMenuUpdate(MJUIElement* element)
{
    element->Enable(true);
}

void ZANTimelineCommandHandler::OnInstanceNewObjectCommand(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* types = ObjectTypes();
    const int index = element->GetElementIntData();
    if (file == nullptr || types == nullptr || index < 0 ||
        index >= static_cast<int>(types->size()))
        return;
    const ZANObjectInfo* info = (*types)[static_cast<std::size_t>(index)];
    // A type may have no create function, and the function may return null. Both cases leave
    // before StartCommand, so a failed creation puts nothing on the undo list.
    ZANObject* made = info->GetCreateFunction() ? info->GetCreateFunction()() : nullptr;
    if (made == nullptr)
        return;
    MJAutoInterface2<ZANObject> object;
    object.Attach(made);
    ZANUndoList& undo = file->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Insert object");
    // The name is derived from the type's name, and the instance below takes the same one. Neither
    // call needs a command, because the definition is not yet in the file and the instance not yet
    // on the timeline.
    object->SetObjectName(file->GetNewInstanceName(info->GetName(), timeline, {}, false), nullptr);
    // The definition goes into the file before the instance that refers to it goes onto the
    // timeline. Both share one command, so a single undo takes back the pair. Position 0 moves the
    // existing definitions up by one: the one at 2 is then at 3.
    file->InsertObject(object, 0, command);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(object);
    instance->SetInstanceName(object->GetObjectName(), nullptr);
    GiveStartingHold(instance);
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), command);
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceNewObjectUpdate(MJUIElement* element)
{
    element->Enable(true);
}

void ZANTimelineCommandHandler::OnInstanceChangeObjectMenuPopup(MJUIElement* element)
{
    FillDefinitionMenu(element, GetTimeline(), Timeline::ChangeDefinitionId, false);
}

void ZANTimelineCommandHandler::OnInstanceChangeObjectMenuUpdate(MJUIElement* element)
{
    // The sub-menu follows the same rule as its items: at least one instance must be selected.
    OnInstanceChangeObjectUpdate(element);
}

void ZANTimelineCommandHandler::OnInstanceChangeObjectCommand(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    const int index = element->GetElementIntData();
    // Taken before the checks; without a timeline the list is simply empty, which the test below
    // catches as well.
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances = SelectedInstances(timeline);
    if (file == nullptr || instances.empty() || index < 0 || index >= file->GetTotalObjects())
        return;
    MJAutoInterface2<ZANObject> object = file->GetObjectA(index);
    ZANUndoList& undo = file->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Change Object");
    unsigned lost = 0;
    // Instances that already use the chosen definition are passed over, so they lose nothing and
    // add no bits to the report.
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
        if (instance->GetObjectA().Get() != object.Get())
            lost |= instance->ChangeObject(object, command);
    // The changes have already been made at this point, because what they cost is known only from
    // ChangeObject's result. The user is asked afterwards, and only if something was lost; with 0
    // the command is committed without a question.
    if (lost != 0)
    {
        std::string text = ms_change_object_text;
        if (lost & ms_effects_removed)
            text += ms_effects_removed_text;
        if (lost & ms_handlers_removed)
            text += ms_handlers_removed_text;
        // Any answer other than OK counts as a refusal. Cancelling the command, rather than just
        // returning, is what takes the changes back and ends the command that was started.
        if (MJDialogService::MessageBox(MJWindowManager::GetActiveWindow(), text, ms_caption,
                                        MJMB::OKCancel) != MJID::OK)
        {
            undo.CancelCommand(command);
            return;
        }
    }
    undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceChangeObjectUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    element->Enable(timeline != nullptr &&
                    timeline->GetObjectInstanceSelection().GetTotalItems() > 0);
}

// Adds the uses in every scene's timeline to those that the file's other definitions report. Two
// uses in a scene and one reported by another definition give 3. A null definition or a missing
// file gives 0, which callers comparing with 1 treat as not shared.
int ZANTimelineCommandHandler::CountObjectUses(MJAutoInterface2<ZANObject> object)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    if (file == nullptr || !object)
        return 0;
    // The counting functions take a pointer to a const definition, so the same object is held a
    // second time under that type.
    MJAutoInterface2<const ZANObject> counted;
    counted.Assign(object.Get());
    int uses = 0;
    for (int i = 0; i < file->GetTotalScenes(); ++i)
        if (MJAutoInterface2<ZANScene> scene = file->GetScene(i))
            uses += scene->GetTimeline()->CountObjectUses(counted, true);
    for (int i = 0; i < file->GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> other = file->GetObjectA(i);
        // The definition itself is left out: the question is who else refers to it.
        if (other && other.Get() != object.Get())
            uses += other->TestUsesObject(counted, true);
    }
    return uses;
}

void ZANTimelineCommandHandler::OnInstanceDuplicateObjectCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances = SelectedInstances(timeline);
    if (file == nullptr || instances.empty())
        return;
    ZANUndoList& undo = file->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(undo, "Duplicate Object Definition");
    int separated = 0;
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        // Counted afresh: an instance separated before may have left this
        // definition to the last one that uses it.
        MJAutoInterface2<ZANObject> object = instance->GetObjectA();
        // With exactly two uses, both selected, the first instance counts 2 and gets a copy; the
        // second then counts 1 and keeps the original. A definition used once is already separate,
        // so it is not copied.
        if (!object || CountObjectUses(object) <= 1)
            continue;
        // The copy is made by the route of copy and paste: the source takes up the definition,
        // then pastes it into the same file. A new source for each instance keeps its copy map
        // limited to the one definition.
        ZANOleDataSource source;
        source.SetSelectionType(ZANOleDataSource::SelectionObjects, false);
        source.AddObject(object);
        ZANPointerMap pasted(true);
        // Pasted behind the existing definitions and under the running command, so undoing removes
        // the copies together with the changes to the instances.
        if (!source.PasteObjects(file, file->GetTotalObjects(), command, true, pasted))
            continue;
        MJAutoInterface2<const ZANObject> original;
        original.Assign(object.Get());
        // The new definition is found in two steps. The source's copy map leads from the original
        // to the source's copy, and the pasted map leads from that copy to the definition now in
        // the file. Either lookup may come back empty, and then the instance keeps its old
        // definition.
        MJAutoInterface2<ZANObject> copy = source.GetCopyMap().MapObject(original);
        MJAutoInterface2<const ZANObject> copied;
        copied.Assign(copy.Get());
        MJAutoInterface2<ZANObject> added = copy ? pasted.MapObject(copied) : copy;
        if (!added)
            continue;
        instance->ChangeObject(added, command);
        ++separated;
    }
    // Cancelled when no instance got a copy, so that the undo list gains no step that changes
    // nothing.
    if (separated == 0)
        undo.CancelCommand(command);
    else
        undo.CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceDuplicateObjectUpdate(MJUIElement* element)
{
    bool shared = false;
    // Uses the same limit as the command, more than one use, and one shared definition among the
    // selected instances is enough. Each count walks the file's scenes and definitions, so the
    // cost grows with the selection.
    for (const MJAutoInterface2<ZANObjectInstance>& instance : SelectedInstances(GetTimeline()))
        if (CountObjectUses(instance->GetObjectA()) > 1)
            shared = true;
    element->Enable(shared);
}

void ZANTimelineCommandHandler::OnInstanceEventHandlerCommand(MJUIElement*)
{
    // Made on first use, also when no single instance can be shown.
    MJAutoInterface2<IZANActionView> view = ZANTimelineCommands::ActionView();
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(GetTimeline());
    // With no instance or several selected, the view keeps what it was showing.
    if (view && instance)
        view->SetInstanceEventActions(instance);
}

void ZANTimelineCommandHandler::OnInstanceEventHandlerUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(timeline);
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    // The test of object must stay first: an object can only have come from a timeline, so it also
    // guards the use of the timeline pointer after it.
    element->Enable(object &&
                    (timeline->GetTimelineCapabilities() & ZANTimeline::EventHandlersCapability) &&
                    object->GetTotalInstanceEvents() > 0);
}

void ZANTimelineCommandHandler::OnInstanceSetMaskCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(timeline);
    ZANUndoList* undo = UndoListOf(timeline);
    if (!instance || undo == nullptr)
        return;
    MJEditor::MJCommand* command = StartCommand(*undo, "Set Mask");
    // Depth 1 turns the instance into a mask and 0 makes it an ordinary one again. The two update
    // handlers read the same value, so only one of the two commands is enabled at a time.
    instance->SetClipDepth(1, command);
    undo->CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceSetMaskUpdate(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(GetTimeline());
    element->Enable(instance && instance->GetClipDepth() == 0);
}

void ZANTimelineCommandHandler::OnInstanceUnsetMaskCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(timeline);
    ZANUndoList* undo = UndoListOf(timeline);
    if (!instance || undo == nullptr)
        return;
    MJEditor::MJCommand* command = StartCommand(*undo, "Unset Mask");
    instance->SetClipDepth(0, command);
    undo->CommitCommand(command);
}

void ZANTimelineCommandHandler::OnInstanceUnsetMaskUpdate(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance = OnlyInstance(GetTimeline());
    // Any depth other than 0 counts as a mask here, not just the 1 that the set command writes.
    element->Enable(instance && instance->GetClipDepth() != 0);
}

void ZANTimelineCommandHandler::OnInstanceDrawModeCommand(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    // One handler serves all the draw mode commands; the element's id tells which mode is meant.
    if (timeline != nullptr)
        DoInstanceDrawModeCommand(timeline->GetObjectInstanceSelection(), element->GetId());
}

void ZANTimelineCommandHandler::OnInstanceDrawModeUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr)
        element->Enable(false);
    else
        DoInstanceDrawModeUpdate(timeline->GetObjectInstanceSelection(), element);
}

void ZANTimelineCommandHandler::OnInstanceLockInstanceCommand(MJUIElement*)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline != nullptr)
        DoLockInstanceCommand(timeline->GetObjectInstanceSelection());
}

void ZANTimelineCommandHandler::OnInstanceLockInstanceUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = GetTimeline();
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances = SelectedInstances(timeline);
    if (instances.empty())
    {
        element->Enable(false);
        return;
    }
    // Enabled again here: the element may have been disabled while nothing
    // was selected.
    element->Enable(true);
    // The first instance sets the state that the others are compared with. One that differs gives
    // the mixed check, 2; otherwise the check is 1 for locked and 0 for unlocked.
    const bool locked = instances.front()->GetInstanceLocked();
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
        if (instance->GetInstanceLocked() != locked)
        {
            element->SetCheck(2);
            return;
        }
    element->SetCheck(locked ? 1 : 0);
}

void ZANTimelineCommandHandler::DoInstanceDrawModeCommand(InstanceSelection& selection, int id)
{
    // The mode is the distance of the id from HiddenId, so the ids of the draw mode commands must
    // run on in the order of the draw mode types. An id of HiddenId + 1 gives mode 1.
    const int mode = id - Timeline::HiddenId;
    // The empty selection has to be ruled out before item 0 is read below, and the range check
    // before the number is cast to a type.
    if (selection.GetTotalItems() == 0 || mode < ZANObjectInstanceDrawMode::Hidden ||
        mode > ZANObjectInstanceDrawMode::Normal)
        return;
    ZANUndoList* undo = UndoListOf(selection.GetItem(0)->GetTimeline());
    if (undo == nullptr)
        return;
    std::vector<MJAutoInterface2<ZANObjectInstance>> instances;
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        instances.push_back(selection.GetItem(i));
    MJEditor::MJCommand* command = StartCommand(*undo, "Set Draw Mode");
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        // Read, changed and written back as a whole, so that whatever else the draw mode holds
        // besides its type is kept for each instance.
        ZANObjectInstanceDrawMode drawMode = instance->GetDrawMode();
        drawMode.SetType(static_cast<ZANObjectInstanceDrawMode::Type>(mode));
        instance->SetDrawMode(drawMode, command);
    }
    undo->CommitCommand(command);
}

void ZANTimelineCommandHandler::DoInstanceDrawModeUpdate(InstanceSelection& selection,
                                                         MJUIElement* element)
{
    if (selection.GetTotalItems() == 0)
    {
        element->Enable(false);
        return;
    }
    element->Enable(true);
    const int mode = selection.GetItem(0)->GetDrawMode().GetType();
    // Starts at 1 because item 0 supplied the mode to compare with. One differing instance is
    // enough for the mixed check, whichever draw mode this element stands for.
    for (int i = 1; i < selection.GetTotalItems(); ++i)
        if (selection.GetItem(i)->GetDrawMode().GetType() != mode)
        {
            element->SetCheck(2);
            return;
        }
    // Uses the same distance from HiddenId as the command. If all instances have mode 1, the
    // element with id HiddenId + 1 is checked and the others are cleared.
    element->SetCheck(mode == element->GetId() - Timeline::HiddenId ? 1 : 0);
}

void ZANTimelineCommandHandler::DoLockInstanceCommand(InstanceSelection& selection)
{
    if (selection.GetTotalItems() == 0)
        return;
    ZANUndoList* undo = UndoListOf(selection.GetItem(0)->GetTimeline());
    if (undo == nullptr)
        return;
    std::vector<MJAutoInterface2<ZANObjectInstance>> instances;
    // Stays true only while every instance so far is locked; a single unlocked one turns it false
    // for good.
    bool allLocked = true;
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        instances.push_back(selection.GetItem(i));
        allLocked = allLocked && instances.back()->GetInstanceLocked();
    }
    MJEditor::MJCommand* command = StartCommand(*undo, "Toggle Lock");
    // All instances get the same state instead of each being flipped. Locked, unlocked, locked
    // makes allLocked false, so all three end up locked, and using the command again unlocks all
    // three.
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
        instance->SetInstanceLocked(!allLocked, command);
    undo->CommitCommand(command);
}
