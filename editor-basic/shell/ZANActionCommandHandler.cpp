/*
 * Turns menu notifications into undoable insertions of actions and event handlers at the place the
 * selection source reports. A notification goes through the event map to an OnAction method; the
 * popup methods fill their menus with items carrying a type or event index, and the command
 * methods read that index back. An insertion opens a command on the undo list of the owning file,
 * hands it to the model call, commits it and then selects what was added. The selection is
 * resolved again on each call, so enabling a command and running it may see different selections.
 */
#include "editor-basic/shell/ZANActionCommandHandler.h"

#include <iterator>
#include <string>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANActionInfo.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"

const MJOSGUID ZANActionUIElementSource::ms_guid = {
    0x78CCB2BD, 0xB4EC, 0x4A21, {0x81, 0x51, 0x59, 0x0D, 0x9A, 0xBA, 0x5D, 0x4E}};

namespace
{
using Source = ZANActionUIElementSource;
using Item = ZANSelectionSource::SelectionItem;
using ItemType = ZANSelectionSource::SelectionItemType;

constexpr unsigned ms_insert_action_menu_text = 400;
constexpr unsigned ms_insert_handler_menu_text = 401;
constexpr int ms_category = 404;
constexpr unsigned ms_no_event_handlers_text = 405;

constexpr MJUIElementSource::CommandInfo ms_commands[] = {
    {Source::InsertActionId, ms_category, 402, -1},
    {Source::InsertHandlerId, ms_category, 403, -1},
};

// Timelines whose instances may have event handlers report this capability.
constexpr unsigned ms_instance_events_capability = 4;

// Null when there is no editor host. A type's index in this manager is also its identity in the
// Insert Action menu, so the popup and InsertAction must both go through this one list.
MJRegisteredObjectManager<ZANAction, ZANActionInfo>* ActionTypes()
{
    IZANEditorHost* host = ZANGetEditorHost();
    return host != nullptr ? &host->GetActionManager() : nullptr;
}

// The instance decides when both are set. An instance that lies on no timeline has no file, and
// the null answer makes InsertHandler give up before any command is started.
ZANFile* FileOf(const MJAutoInterface2<ZANObjectInstance>& instance,
                const MJAutoInterface2<ZANObject>& object)
{
    if (instance)
        return instance->GetTimeline() != nullptr ? instance->GetTimeline()->GetFile() : nullptr;
    return object ? &object->GetFile() : nullptr;
}
} // namespace

ZANActionUIElementSource::ZANActionUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(ZANGetBasicModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));
    AddMenu(InsertActionMenuId, ms_insert_action_menu_text, false);
    AddMenu(InsertHandlerMenuId, ms_insert_handler_menu_text, false);
}

ZANActionUIElementSource::~ZANActionUIElementSource() = default;

// Items of the Insert Handler menu have no update entry, unlike those of Insert Action, so
// OnActionInsertHandlerCommand has to test the owner and the index itself when it runs.
const ZANActionCommandHandler::MapEntry ZANActionCommandHandler::ms_event_map[] = {
    {Source::ms_guid, Source::InsertActionMenuId, MJUIEventNotification::EventMenuPopup,
     &ZANActionCommandHandler::OnActionInsertActionMenuPopup},
    {Source::ms_guid, Source::InsertActionMenuId, MJUIEventNotification::EventUpdate,
     &ZANActionCommandHandler::OnActionInsertActionMenuUpdate},
    {Source::ms_guid, Source::InsertActionId, MJUIEventNotification::EventCommand,
     &ZANActionCommandHandler::OnActionInsertActionCommand},
    {Source::ms_guid, Source::InsertActionId, MJUIEventNotification::EventUpdate,
     &ZANActionCommandHandler::OnActionInsertActionUpdate},
    {Source::ms_guid, Source::InsertHandlerMenuId, MJUIEventNotification::EventMenuPopup,
     &ZANActionCommandHandler::OnActionInsertHandlerMenuPopup},
    {Source::ms_guid, Source::InsertHandlerMenuId, MJUIEventNotification::EventUpdate,
     &ZANActionCommandHandler::OnActionInsertHandlerMenuUpdate},
    {Source::ms_guid, Source::InsertHandlerId, MJUIEventNotification::EventCommand,
     &ZANActionCommandHandler::OnActionInsertHandlerCommand},
};
// The header declares the map without a bound, so its size can be taken only here, after the
// definition. An entry added above is counted without further change.
const int ZANActionCommandHandler::ms_event_map_total =
    static_cast<int>(std::size(ZANActionCommandHandler::ms_event_map));

ZANActionCommandHandler::ZANActionCommandHandler(ZANSelectionSource* source)
    : ZANSelectionSourceCommandHandler(source)
{
}

bool ZANActionCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// The type is preset to none in case the source leaves it alone. On a false answer it may still
// name a kind, as when two actions are selected, while item is left untouched; callers must go by
// the result.
bool ZANActionCommandHandler::GetSingleItem(ItemType& type, Item& item) const
{
    ZANSelectionSource::SelectionItems items;
    type = ZANSelectionSource::SelectionItemNone;
    GetSelection(type, items);
    if (items.size() != 1)
        return false;
    item = items.front();
    return true;
}

// Works in two stages: the switch finds the list, and -1 in position means that no particular
// place was found yet. Without exactly one selected item, position is not written at all.
ZANActionList* ZANActionCommandHandler::GetSelectedActionList(int& position) const
{
    ItemType type;
    Item item;
    if (!GetSingleItem(type, item))
        return nullptr;
    position = -1;
    ZANActionList* list = nullptr;
    switch (type)
    {
    case ZANSelectionSource::SelectionItemFrame:
        if (item.frame)
            list = &item.frame->GetActionList();
        break;
    // An object or instance selected as a whole stands for its first event handler. With no
    // handlers there is no list, and the answer is null.
    case ZANSelectionSource::SelectionItemObject:
        if (item.object && item.object->GetTotalEventHandlers() > 0)
            list = &item.object->GetEventHandler(0).GetActionList();
        break;
    case ZANSelectionSource::SelectionItemObjectEvent:
        // The index comes from the selection, so it is checked against the owner's present number
        // of handlers before it is used to fetch one.
        if (item.object && item.eventIndex >= 0 &&
            item.eventIndex < item.object->GetTotalEventHandlers())
            list = &item.object->GetEventHandler(item.eventIndex).GetActionList();
        break;
    case ZANSelectionSource::SelectionItemInstance:
        if (item.instance && item.instance->GetTotalEventHandlers() > 0)
            list = &item.instance->GetEventHandler(0).GetActionList();
        break;
    case ZANSelectionSource::SelectionItemInstanceEvent:
        if (item.instance && item.eventIndex >= 0 &&
            item.eventIndex < item.instance->GetTotalEventHandlers())
            list = &item.instance->GetEventHandler(item.eventIndex).GetActionList();
        break;
    case ZANSelectionSource::SelectionItemAction:
        if (item.action && item.action->GetActionList() != nullptr)
        {
            list = item.action->GetActionList();
            position = list->FindAction(item.action.Get());
        }
        break;
    default:
        break;
    }
    // Turns "no particular place" into the end of the list. With three actions, selecting the
    // frame gives position 3, while selecting the second action gives 1 and skips this step.
    if (list != nullptr && position == -1)
        position = list->GetTotalActions();
    return list;
}

// Sets one of the two references and leaves the other as it came in, so callers must pass both in
// empty: later steps decide between instance and definition by testing the instance.
bool ZANActionCommandHandler::GetEventHandlerObject(MJAutoInterface2<ZANObjectInstance>& instance,
                                                    MJAutoInterface2<ZANObject>& object) const
{
    ItemType type;
    Item item;
    if (!GetSingleItem(type, item))
        return false;
    switch (type)
    {
    case ZANSelectionSource::SelectionItemObject:
    case ZANSelectionSource::SelectionItemObjectEvent:
        if (!item.object)
            return false;
        object = item.object;
        return true;
    case ZANSelectionSource::SelectionItemInstance:
        // The capabilities are a bit mask. A value of 6 contains the bit 4 and passes; a value of
        // 3 does not and is refused. An item that is already an event of an instance is accepted
        // below without this test.
        if (!item.instance || item.instance->GetTimeline() == nullptr ||
            (item.instance->GetTimeline()->GetTimelineCapabilities() &
             ms_instance_events_capability) == 0)
            return false;
        instance = item.instance;
        return true;
    case ZANSelectionSource::SelectionItemInstanceEvent:
        if (!item.instance)
            return false;
        instance = item.instance;
        return true;
    case ZANSelectionSource::SelectionItemAction:
    {
        // For an action the owner is found through the list that holds it. A list belonging to
        // neither an instance event nor an object event, such as a frame's, gives false.
        ZANActionList* list = item.action ? item.action->GetActionList() : nullptr;
        if (list == nullptr)
            return false;
        if (list->IsInstanceEventActionList() && list->GetInstance())
        {
            instance = list->GetInstance();
            return true;
        }
        if (list->IsObjectEventActionList() && list->GetObjectA())
        {
            object = list->GetObjectA();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Every check that can refuse comes before StartCommand, so a refusal leaves the undo list as it
// was. The index is tested first because it is used directly as a subscript below.
bool ZANActionCommandHandler::InsertAction(int typeIndex)
{
    MJRegisteredObjectManager<ZANAction, ZANActionInfo>* types = ActionTypes();
    if (types == nullptr || typeIndex < 0 || typeIndex >= static_cast<int>(types->size()))
        return false;
    int position = -1;
    ZANActionList* list = GetSelectedActionList(position);
    ZANFile* file = list != nullptr ? list->GetFile() : nullptr;
    if (file == nullptr)
        return false;
    MJAutoInterface2<ZANAction> action(
        (*types)[static_cast<std::size_t>(typeIndex)]->GetCreateFunction()());
    if (!action)
        return false;
    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Add Action");
    // From here on the pointer that StartCommand returns is used, not the holder. The insertion
    // must receive this same command to become part of the undo step that is committed after it.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    list->InsertAction(action, position, command);
    undo.CommitCommand(command);
    Item item;
    item.action = action;
    SetSelection(ZANSelectionSource::SelectionItemAction, item);
    return true;
}

// An instance and a definition offer separate sets of events, though both are described by the
// definition. An instance without a definition offers none, and so does a call with both
// references empty.
int ZANActionCommandHandler::CountEvents(const MJAutoInterface2<ZANObjectInstance>& instance,
                                         const MJAutoInterface2<ZANObject>& object)
{
    if (instance)
        return instance->GetObjectA() ? instance->GetObjectA()->GetTotalInstanceEvents() : 0;
    return object ? object->GetTotalObjectEvents() : 0;
}

// An instance takes precedence over a definition. The index names a kind of event, not a place
// among the handlers: an owner offering three events accepts 0 to 2.
bool ZANActionCommandHandler::InsertHandler(const MJAutoInterface2<ZANObjectInstance>& instance,
                                            const MJAutoInterface2<ZANObject>& object,
                                            int eventIndex, const char* description)
{
    ZANFile* file = FileOf(instance, object);
    if (file == nullptr || eventIndex < 0 || eventIndex >= CountEvents(instance, object))
        return false;
    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    Item item;
    int index = 0;
    bool taken = false;
    if (instance)
    {
        // The present count serves as the append position and then as the test of success, since
        // InsertEventHandler returns nothing. With two handlers the new one goes to index 2, and a
        // count of 3 afterwards shows that the owner took it.
        index = instance->GetTotalEventHandlers();
        MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
            new ZANObjectInstance::EventHandler(eventIndex, instance));
        instance->InsertEventHandler(handler, index, command);
        taken = instance->GetTotalEventHandlers() == index + 1;
        item.instance = instance;
    }
    else
    {
        index = object->GetTotalEventHandlers();
        MJAutoPtr2<ZANObject::EventHandler> handler(
            new ZANObject::EventHandler(eventIndex, object));
        object->InsertEventHandler(handler, index, command);
        taken = object->GetTotalEventHandlers() == index + 1;
        item.object = object;
    }
    // An owner that refused the handler leaves nothing to undo and nothing
    // to select.
    if (!taken)
    {
        undo.CancelCommand(command);
        return false;
    }
    undo.CommitCommand(command);
    // The selection wants the handler's place among the owner's handlers, which differs from the
    // eventIndex parameter. Event 4 added as the third handler is selected with index 2.
    item.eventIndex = index;
    SetSelection(instance ? ZANSelectionSource::SelectionItemInstanceEvent
                          : ZANSelectionSource::SelectionItemObjectEvent,
                 item);
    return true;
}

// The object passed in serves only as a check of type; the handler goes to the instance found from
// the selection.
bool ZANActionCommandHandler::InsertInstanceEventHandler(MJAutoInterface2<ZANObject> object,
                                                         int eventIndex)
{
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<ZANObject> owner;
    if (!object || !GetEventHandlerObject(instance, owner) || !instance || !instance->GetObjectA())
        return false;
    // Factories are compared by identity. An event index has a meaning only within one object
    // type, so with another factory the same number could stand for a different event.
    if (&instance->GetObjectA()->GetObjectFactory() != &object->GetObjectFactory())
        return false;
    return InsertHandler(instance, {}, eventIndex, "Add Trigger");
}

bool ZANActionCommandHandler::InsertObjectEventHandler(MJAutoInterface2<ZANObject> object,
                                                       int eventIndex)
{
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<ZANObject> owner;
    if (!object || !GetEventHandlerObject(instance, owner) || !owner)
        return false;
    if (&owner->GetObjectFactory() != &object->GetObjectFactory())
        return false;
    // The empty instance reference steers FileOf, CountEvents and InsertHandler to the definition.
    return InsertHandler({}, owner, eventIndex, "Add Trigger");
}

void ZANActionCommandHandler::OnActionInsertActionMenuPopup(MJUIElement* element)
{
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu == nullptr)
        return;
    MJUIElementMenuInitialiser initialiser(menu, 0, -1, true);
    ZANActionUIElementSource source;
    MJAutoPtr2<MJUIElement> prototype;
    source.CreateElement(Source::InsertActionId, prototype);
    initialiser.SetCommandElement(prototype);
    initialiser.SetSubMenuElement(Source::ms_guid, Source::InsertActionSubMenuId);
    // The types are fetched after the menu has been prepared, so without an editor host it simply
    // receives no commands.
    MJRegisteredObjectManager<ZANAction, ZANActionInfo>* types = ActionTypes();
    if (types == nullptr)
        return;
    // The loop index is stored with the item and comes back through GetElementIntData as the type
    // index for InsertAction.
    for (std::size_t i = 0; i < types->size(); ++i)
        initialiser.InsertCommand((*types)[i]->GetName(), static_cast<int>(i));
}

// The menu can be opened whatever is selected; the items inside are enabled one by one in
// OnActionInsertActionUpdate.
void ZANActionCommandHandler::OnActionInsertActionMenuUpdate(MJUIElement* element)
{
    element->Enable(true);
}

void ZANActionCommandHandler::OnActionInsertActionCommand(MJUIElement* element)
{
    InsertAction(element->GetElementIntData());
}

void ZANActionCommandHandler::OnActionInsertActionUpdate(MJUIElement* element)
{
    int position = -1;
    // The position is needed for the call and then dropped; having a list to insert into is what
    // enables the item.
    element->Enable(GetSelectedActionList(position) != nullptr);
}

void ZANActionCommandHandler::OnActionInsertHandlerMenuPopup(MJUIElement* element)
{
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu != nullptr)
        menu->DeleteAllUIElements();
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<ZANObject> object;
    // No single owner and an owner without events both come out as zero here, and so lead to the
    // same placeholder item.
    const bool found = GetEventHandlerObject(instance, object);
    const int events = found ? CountEvents(instance, object) : 0;
    if (menu == nullptr)
        return;
    if (events == 0)
    {
        // A plain item that nothing answers.
        MJAutoPtr2<MJUIElementCommand> item(new MJUIElementCommand());
        std::string text;
        ZANGetBasicModule().GetString(ms_no_event_handlers_text, text);
        item->SetElementMenuText(MJString(text.c_str()));
        menu->InsertUICommand(item, 0);
        return;
    }
    MJUIElementMenuInitialiser initialiser(menu, 0, -1, true);
    ZANActionUIElementSource source;
    MJAutoPtr2<MJUIElement> prototype;
    source.CreateElement(Source::InsertHandlerId, prototype);
    initialiser.SetCommandElement(prototype);
    initialiser.SetSubMenuElement(Source::ms_guid, Source::InsertHandlerSubMenuId);
    // For an instance the definition cannot be null here, because CountEvents answers 0 without
    // one and the method has then already returned.
    const ZANObject* definition = instance ? instance->GetObjectA().Get() : object.Get();
    for (int i = 0; i < events; ++i)
    {
        // The same index picks the description and becomes the item's data. It must run over the
        // set that CountEvents counted, hence the same choice between instance and object events.
        const ZANObject::EventInfo& info =
            instance ? definition->GetInstanceEventInfo(i) : definition->GetObjectEventInfo(i);
        initialiser.InsertCommand(info.m_name, i);
    }
}

void ZANActionCommandHandler::OnActionInsertHandlerMenuUpdate(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<ZANObject> object;
    // Having an owner is enough to enable the menu, even when it offers no events; the popup then
    // shows its placeholder.
    element->Enable(GetEventHandlerObject(instance, object));
}

void ZANActionCommandHandler::OnActionInsertHandlerCommand(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance;
    MJAutoInterface2<ZANObject> object;
    // The owner is resolved again because the selection may have changed since the menu was
    // filled. That is also why the index is measured against this owner's events, and a mismatch
    // ends the command quietly.
    if (!GetEventHandlerObject(instance, object))
        return;
    const int eventIndex = element->GetElementIntData();
    if (eventIndex < 0 || eventIndex >= CountEvents(instance, object))
        return;
    // The index was offered by the menu: only an owner refusing the handler
    // fails here, and the user hears of it.
    if (!InsertHandler(instance, object, eventIndex, "Add Event Handler"))
        MJMessageBeep(MJBeepSound::Exclamation);
}
