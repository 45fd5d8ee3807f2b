#pragma once
// The commands that add actions and event handlers: Insert Action (a menu of
// every registered action type) and Insert Event Handler (a menu of the
// events the selected instance or definition offers). The handler works on
// whatever its selection source has selected, and only when exactly one item
// is; it is made for one notification and discarded.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-basic/shell/ZANSelectionSource.h"
#include "ui/MJUIElementSource.h"
#include "ui/MJUINotificationTarget.h"

class MJUIElement;
class MJUIEventNotification;
class ZANActionList;
class ZANFile;

// The element source of the two commands and their two menus.
class ZANActionUIElementSource : public MJUIElementSource
{
public:
    // 78CCB2BD-B4EC-4A21-8151-590D9ABA5D4E
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        InsertActionMenuId = 1,
        // Only the identity of the Insert Action menu's generated sub-menus.
        InsertActionSubMenuId = 2,
        InsertActionId = 3,
        InsertHandlerMenuId = 4,
        InsertHandlerSubMenuId = 5,
        InsertHandlerId = 6
    };

    ZANActionUIElementSource();
    ~ZANActionUIElementSource() override;
};

class ZANActionCommandHandler : public ZANSelectionSourceCommandHandler
{
public:
    using MapEntry = MJUIEventMapEntry<ZANActionCommandHandler>;

    explicit ZANActionCommandHandler(ZANSelectionSource* source = nullptr);

    // Runs the first entry of the event map that matches; true when one ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    // A new action of the registered type at that index, in the selected
    // list, selected afterwards. False when nothing fits.
    bool InsertAction(int typeIndex);
    // A new handler of the event for the selected instance (or definition),
    // whose definition must be of the given object's type. Undone as "Add
    // Trigger". False when nothing fits or the owner refused the handler.
    bool InsertInstanceEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex);
    bool InsertObjectEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex);

    // The list Insert Action would insert into and where (the selected
    // action's place, else the end); null when nothing fits.
    ZANActionList* GetSelectedActionList(int& position) const;
    // The owner a new event handler would go to: one of the two is set.
    bool GetEventHandlerObject(MJAutoInterface2<ZANObjectInstance>& instance,
                               MJAutoInterface2<ZANObject>& object) const;

    void OnActionInsertActionMenuPopup(MJUIElement* element);
    void OnActionInsertActionMenuUpdate(MJUIElement* element);
    void OnActionInsertActionCommand(MJUIElement* element);
    void OnActionInsertActionUpdate(MJUIElement* element);
    void OnActionInsertHandlerMenuPopup(MJUIElement* element);
    void OnActionInsertHandlerMenuUpdate(MJUIElement* element);
    void OnActionInsertHandlerCommand(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // Adds a handler of the event at the end of the owner's handlers in one
    // command of that name and selects it. A handler the owner does not take
    // cancels the command: no empty step is left, and false is answered.
    bool InsertHandler(const MJAutoInterface2<ZANObjectInstance>& instance,
                       const MJAutoInterface2<ZANObject>& object, int eventIndex,
                       const char* description);
    // The number of events the owner offers.
    static int CountEvents(const MJAutoInterface2<ZANObjectInstance>& instance,
                           const MJAutoInterface2<ZANObject>& object);
    // The one selected item and its type; false unless exactly one is selected.
    bool GetSingleItem(ZANSelectionSource::SelectionItemType& type,
                       ZANSelectionSource::SelectionItem& item) const;
};
