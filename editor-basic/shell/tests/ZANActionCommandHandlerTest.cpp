// Insert Action and Insert Event Handler over a selection: where the new
// action or handler goes, when the commands are offered, the menus they fill
// and the one undo step each leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using namespace ZANActionTest;
using Source = ZANActionUIElementSource;
using Type = ZANSelectionSource::SelectionItemType;
using Item = ZANSelectionSource::SelectionItem;

// Sets up a file whose first scene has a frame and an instance of one definition with three
// instance events and two object events. Update, Command and Popup each send one kind of
// notification through a newly made handler, so what carries over from one call to the next lies
// in m_selection and the file.
class ZANActionCommandHandlerTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        // The types are pushed in the order of ms_action_names, so the action numbers in the tests
        // are indices into that array: 2 is "Go To Frame" and 3 is "browser/Get URL".
        RegisterTypes(*m_app);
        m_file = std::make_unique<ZANFile>();
        m_timeline = m_file->GetScene(0)->GetTimeline();
        m_frame = m_timeline->GetFrame(0);
        // An event's number is its position in these lists: Press 0, Release 1 and Roll Over 2 for
        // instances, Load 0 and Enter Frame 1 for the definition itself.
        m_definition = MJAutoInterface2<Object>(
            new Object({"Press", "Release", "Roll Over"}, {"Load", "Enter Frame"}));
        // The null command here and below keeps the set-up out of the undo list, so tests can
        // count steps from zero.
        m_file->InsertObject(m_definition, 0, nullptr);
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance());
        m_instance->SetObject(m_definition);
        m_timeline->InsertObjectInstance(m_instance, 0, nullptr);
    }
    void TearDown() override
    {
        // The interface pointers are let go while the file and the editor still exist, and the
        // file goes before the editor it was made under.
        m_frame = MJAutoInterface2<ZANFrame>();
        m_instance = MJAutoInterface2<ZANObjectInstance>();
        m_definition = MJAutoInterface2<Object>();
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // Appends one action of type 0 for each character, so "abc" makes three actions that Texts
    // shows as "a b c". No undo step is recorded.
    void FrameActions(const char* texts)
    {
        for (const char* t = texts; *t != '\0'; ++t)
        {
            const char text[2] = {*t, '\0'};
            m_frame->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(0, text)),
                                                  m_frame->GetActionList().GetTotalActions(),
                                                  nullptr);
        }
    }
    Item FrameItem()
    {
        Item item;
        item.frame = m_frame;
        return item;
    }
    Item ActionItem(ZANActionList& list, int index)
    {
        Item item;
        item.action = list.GetAction(index);
        return item;
    }
    // The element's state after an update notification; "" when it was not touched.
    std::string Update(int id)
    {
        // The recording container logs what the handler does to the element. In a line such as
        // "Enable 3 0" the last digit is the state, 0 for disabled and 1 for enabled.
        MJUITestElement element(Source::ms_guid, id);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        ZANActionCommandHandler handler(&m_selection);
        handler.ProcessEventMap(&notification);
        // The container is declared after the element and so is destroyed first; detaching it
        // keeps the element from pointing at a dead container.
        element.SetContainer(nullptr);
        return container.m_log.empty() ? "" : container.m_log.back();
    }
    // Returns what ProcessEventMap returns. Tests of a command that must insert nothing look at
    // the model and the undo list instead of this result.
    bool Command(int id, int data)
    {
        MJUIElementCommand element;
        element.SetSourceGUID(Source::ms_guid);
        element.SetId(id);
        // This number is an action type for Insert Action and an event number for Insert Event
        // Handler, the same number Describe prints after "=".
        element.SetElementIntData(data);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        ZANActionCommandHandler handler(&m_selection);
        return handler.ProcessEventMap(&notification);
    }
    // The menu's items as "text" and sub-menus as "text[items]", with the
    // commands' integer data.
    static std::string Describe(const MJUIElementMenu& menu)
    {
        std::string out;
        for (int i = 0; i < menu.GetTotalItems(); ++i)
        {
            if (!out.empty())
                out += ", ";
            out += static_cast<const char*>(menu.GetItemSetText(i));
            // A sub-menu is described by recursion, as in "Browser[Get URL=3, Load Movie=1]". An
            // item without integer data shows its text alone, which is how "<No event handlers>"
            // appears without a number.
            if (const MJUIElementMenu* sub = menu.GetMenu(i))
                out += "[" + Describe(*sub) + "]";
            else if (menu.GetElement(i) != nullptr &&
                     menu.GetElement(i)->GetElementIntData() != MJUIElement::NoIntegerData)
                out += "=" + std::to_string(menu.GetElement(i)->GetElementIntData());
        }
        return out;
    }
    // The menu starts empty and the handler fills it on the popup notification, so the text
    // returned holds just what the handler added for the current selection.
    std::string Popup(int menuId)
    {
        MJUIElementMenu menu;
        menu.SetSourceGUID(Source::ms_guid);
        menu.SetId(menuId);
        MJUIEventNotification notification(&menu, MJUIEventNotification::EventMenuPopup);
        ZANActionCommandHandler handler(&m_selection);
        EXPECT_TRUE(handler.ProcessEventMap(&notification));
        return Describe(menu);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    // Belongs to the first scene of m_file and is valid only as long as that file is.
    ZANTimeline* m_timeline = nullptr;
    MJAutoInterface2<ZANFrame> m_frame;
    MJAutoInterface2<Object> m_definition;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    // Each handler is given this same object, so the selection one command leaves is what the next
    // command acts on.
    Selection m_selection;
};

TEST_F(ZANActionCommandHandlerTest, InsertActionGoesWhereTheSelectionSays)
{
    FrameActions("abc");
    // A frame appends; a selected action is pushed behind the new one.
    m_selection.Select(ZANSelectionSource::SelectionItemFrame, {FrameItem()});
    EXPECT_EQ("Enable 3 1", Update(Source::InsertActionId));
    ASSERT_TRUE(Command(Source::InsertActionId, 2));
    EXPECT_EQ("a b c new", Texts(m_frame->GetActionList()));
    // The insertion also moves the selection from the frame to the new action, which sits at index
    // 3 behind the three already there.
    ASSERT_EQ(ZANSelectionSource::SelectionItemAction, m_selection.m_type);
    EXPECT_EQ(m_frame->GetActionList().GetAction(3), m_selection.m_items.at(0).action);
    EXPECT_EQ("Go To Frame new", std::string(m_selection.m_items[0].action->GetDescription()));

    m_selection.Select(ZANSelectionSource::SelectionItemAction,
                       {ActionItem(m_frame->GetActionList(), 1)});
    // Held by pointer so that FindAction can follow it: the new action takes index 1 and "b" moves
    // to 2.
    MJAutoInterface2<ZANAction> b = m_frame->GetActionList().GetAction(1);
    ASSERT_TRUE(Command(Source::InsertActionId, 4));
    EXPECT_EQ("a new b c new", Texts(m_frame->GetActionList()));
    EXPECT_EQ(2, m_frame->GetActionList().FindAction(b.Get()));
    EXPECT_EQ(m_frame->GetActionList().GetAction(1), m_selection.m_items.at(0).action);

    // Each insert is one step "Add Action".
    ZANUndoList& undo = m_file->GetUndoList();
    // The three actions from FrameActions were inserted with a null command, so just the two
    // commands count.
    EXPECT_EQ(2, undo.GetTotalCommands());
    undo.UndoCommand();
    // Undoing once takes back the later insertion before "b" and leaves the action appended first.
    EXPECT_EQ("a b c new", Texts(m_frame->GetActionList()));
}

TEST_F(ZANActionCommandHandlerTest, ADefinitionFillsItsFirstHandlerOrDisablesInsertAction)
{
    Item definition;
    definition.object = m_definition;
    m_selection.Select(ZANSelectionSource::SelectionItemObject, {definition});
    // A definition without handlers has no action list to insert into, so the command is disabled
    // and a direct call fails without an undo step.
    EXPECT_EQ("Enable 3 0", Update(Source::InsertActionId));
    ZANActionCommandHandler handler(&m_selection);
    EXPECT_FALSE(handler.InsertAction(0));
    EXPECT_EQ(0, m_file->GetUndoList().GetTotalCommands());

    // Event 1 is appended before event 0, so position and event number differ. The action must
    // land in the handler at position 0, which is the one for event 1.
    for (int event : {1, 0})
    {
        MJAutoPtr2<ZANObject::EventHandler> h(
            new ZANObject::EventHandler(event, MJAutoInterface2<ZANObject>(m_definition)));
        m_definition->InsertEventHandler(h, m_definition->GetTotalEventHandlers(), nullptr);
    }
    EXPECT_EQ("Enable 3 1", Update(Source::InsertActionId));
    ASSERT_TRUE(Command(Source::InsertActionId, 0));
    EXPECT_EQ("new", Texts(m_definition->GetEventHandler(0).GetActionList()));
    EXPECT_EQ("", Texts(m_definition->GetEventHandler(1).GetActionList()));

    // Out of range types do nothing.
    EXPECT_FALSE(handler.InsertAction(-1));
    // Valid types run from 0 to 4, so 5 is the first one past the end. The selection offers a
    // valid target by now, which leaves the type as the reason for the refusal.
    EXPECT_FALSE(handler.InsertAction(ms_total_action_types));
}

// Runs one table of selections against both commands. Selecting two items of a kind disables what
// a single one allows, even when both entries are the same object.
TEST_F(ZANActionCommandHandlerTest, WhatEachSelectionOffers)
{
    Item instance;
    instance.instance = m_instance;
    Item definition;
    definition.object = m_definition;
    // This timeline reports no capabilities. Its instance uses the same definition as the one on
    // the scene, so the differing results for Insert Event Handler come from the timeline and not
    // from the object.
    ButtonTimeline button(m_file.get());
    MJAutoInterface2<ZANObjectInstance> inButton(new ZANObjectInstance());
    inButton->SetObject(m_definition);
    button.InsertObjectInstance(inButton, 0, nullptr);
    Item buttonInstance;
    buttonInstance.instance = inButton;

    struct Case
    {
        const char* name;
        Type type;
        std::vector<Item> items;
        // The last recorded line expected for the Insert Action command and, in the next field,
        // for the Insert Event Handler menu.
        const char* insertAction;
        const char* insertHandler;
    };
    const Case cases[] = {
        {"frame",
         ZANSelectionSource::SelectionItemFrame,
         {FrameItem()},
         "Enable 3 1",
         "Enable 4 0"},
        {"two frames",
         ZANSelectionSource::SelectionItemFrame,
         {FrameItem(), FrameItem()},
         "Enable 3 0",
         "Enable 4 0"},
        {"instance on a scene",
         ZANSelectionSource::SelectionItemInstance,
         {instance},
         "Enable 3 0",
         "Enable 4 1"},
        {"instance in a button",
         ZANSelectionSource::SelectionItemInstance,
         {buttonInstance},
         "Enable 3 0",
         "Enable 4 0"},
        {"definition",
         ZANSelectionSource::SelectionItemObject,
         {definition},
         "Enable 3 0",
         "Enable 4 1"},
        {"two definitions",
         ZANSelectionSource::SelectionItemObject,
         {definition, definition},
         "Enable 3 0",
         "Enable 4 0"},
        {"nothing", ZANSelectionSource::SelectionItemNone, {}, "Enable 3 0", "Enable 4 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_selection.Select(c.type, c.items);
        EXPECT_EQ(c.insertAction, Update(Source::InsertActionId));
        EXPECT_EQ(c.insertHandler, Update(Source::InsertHandlerMenuId));
    }
    // The Insert Action menu itself is always there to open.
    EXPECT_EQ("Enable 1 1", Update(Source::InsertActionMenuId));
    // The timeline is a local that was never put into the file, so the test cleans it up itself.
    button.CleanUp();
}

TEST_F(ZANActionCommandHandlerTest, InsertEventHandlerIsOneStepAndSelectsTheHandler)
{
    Item instance;
    instance.instance = m_instance;
    m_selection.Select(ZANSelectionSource::SelectionItemInstance, {instance});
    // Event 2 is Roll Over. The handler's identifier is the event number 2, while eventIndex below
    // is its position among the instance's handlers, here 0.
    ASSERT_TRUE(Command(Source::InsertHandlerId, 2));
    ASSERT_EQ(1, m_instance->GetTotalEventHandlers());
    EXPECT_EQ(2, m_instance->GetEventHandler(0).GetIdentifier());
    ASSERT_EQ(ZANSelectionSource::SelectionItemInstanceEvent, m_selection.m_type);
    EXPECT_EQ(m_instance, m_selection.m_items.at(0).instance);
    EXPECT_EQ(0, m_selection.m_items[0].eventIndex);

    // An action in the new handler's list finds the instance as the owner.
    ASSERT_TRUE(Command(Source::InsertActionId, 1));
    // The selection is now the action just inserted, so the command has to find its way from that
    // action back to the instance. The new handler is appended, at position 1.
    ASSERT_TRUE(Command(Source::InsertHandlerId, 0));
    EXPECT_EQ(2, m_instance->GetTotalEventHandlers());
    EXPECT_EQ(1, m_selection.m_items.at(0).eventIndex);

    ZANUndoList& undo = m_file->GetUndoList();
    // Handler, action and handler make three steps; undoing all three must leave the instance as
    // it began.
    ASSERT_EQ(3, undo.GetTotalCommands());
    undo.UndoCommand();
    undo.UndoCommand();
    undo.UndoCommand();
    EXPECT_EQ(0, m_instance->GetTotalEventHandlers());

    // An event the object does not have does nothing.
    m_selection.Select(ZANSelectionSource::SelectionItemInstance, {instance});
    // The definition has instance events 0 to 2, so 3 is the first number outside.
    Command(Source::InsertHandlerId, 3);
    EXPECT_EQ(0, m_instance->GetTotalEventHandlers());
}

TEST_F(ZANActionCommandHandlerTest, AHandlerTheOwnerRefusesLeavesNoStepAndBeeps)
{
    // Makes Object::InsertEventHandler return without taking the handler, so the refusal only
    // shows after the insertion has been tried.
    m_definition->m_refuseHandlers = true;
    Item definition;
    definition.object = m_definition;
    m_selection.Select(ZANSelectionSource::SelectionItemObject, {definition});
    // The beep count keeps running, so the test compares it with the value read just before the
    // command.
    const unsigned beeps = MJGetMessageBeepCount();
    Command(Source::InsertHandlerId, 0);
    EXPECT_EQ(0, m_definition->GetTotalEventHandlers());
    EXPECT_EQ(0, m_file->GetUndoList().GetTotalCommands());
    // An empty undo list is not enough: the command begun for the insertion must not be left open
    // either.
    EXPECT_FALSE(m_file->GetUndoList().IsCommandInProgess());
    EXPECT_EQ(beeps + 1, MJGetMessageBeepCount());
    EXPECT_EQ(MJBeepSound::Exclamation, MJGetLastMessageBeep());
    // The selection still names the definition, not a handler that does not exist.
    EXPECT_EQ(ZANSelectionSource::SelectionItemObject, m_selection.m_type);
    ZANActionCommandHandler handler(&m_selection);
    // Called directly, the method reports the same refusal as false.
    EXPECT_FALSE(handler.InsertObjectEventHandler(m_definition, 0));
}

TEST_F(ZANActionCommandHandlerTest, TriggersNeedTheSameObjectType)
{
    Item instance;
    instance.instance = m_instance;
    m_selection.Select(ZANSelectionSource::SelectionItemInstance, {instance});
    // A different object from m_definition, but with the same factory info, while otherType
    // returns OtherInfo. What must match is the type, not the object.
    MJAutoInterface2<ZANObject> sameType(new Object({"Press"}, {}));
    MJAutoInterface2<ZANObject> otherType(new Object({"Press"}, {}, true));
    ZANActionCommandHandler handler(&m_selection);
    EXPECT_FALSE(handler.InsertInstanceEventHandler(otherType, 0));
    // Event 3 is past the three events of the selected instance's object. The next call fails for
    // another reason: an instance is selected, not a definition.
    EXPECT_FALSE(handler.InsertInstanceEventHandler(sameType, 3));
    EXPECT_FALSE(handler.InsertObjectEventHandler(sameType, 0));
    // sameType itself has just event 0, yet 1 is accepted, because the number is measured against
    // the selected instance's object.
    ASSERT_TRUE(handler.InsertInstanceEventHandler(sameType, 1));
    EXPECT_EQ(1, m_instance->GetEventHandler(0).GetIdentifier());
    EXPECT_EQ("Add Trigger", std::string(m_file->GetUndoList().GetCommandDescription(0)));

    Item definition;
    definition.object = m_definition;
    m_selection.Select(ZANSelectionSource::SelectionItemObject, {definition});
    EXPECT_FALSE(handler.InsertObjectEventHandler(otherType, 0));
    // Again the selected definition counts: its event 1 is Enter Frame, while sameType has no
    // object events at all.
    ASSERT_TRUE(handler.InsertObjectEventHandler(sameType, 1));
    EXPECT_EQ(ZANSelectionSource::SelectionItemObjectEvent, m_selection.m_type);
    // Neither object was put into the file, so the test cleans them up itself.
    otherType->CleanUp();
    sameType->CleanUp();
}

TEST_F(ZANActionCommandHandlerTest, TheMenusListTypesAndEventsSortedWithSubMenus)
{
    m_selection.Select(ZANSelectionSource::SelectionItemFrame, {FrameItem()});
    // "Browser/Load Movie" and "browser/Get URL" share one sub-menu although their group names
    // differ in case, and it shows the spelling registered first. The numbers stay registry
    // indices whatever the sorted position.
    EXPECT_EQ("Browser[Get URL=3, Load Movie=1], Go To Frame=2, Play=4, stop=0",
              Popup(Source::InsertActionMenuId));

    Item instance;
    instance.instance = m_instance;
    m_selection.Select(ZANSelectionSource::SelectionItemInstance, {instance});
    EXPECT_EQ("Press=0, Release=1, Roll Over=2", Popup(Source::InsertHandlerMenuId));
    Item definition;
    definition.object = m_definition;
    m_selection.Select(ZANSelectionSource::SelectionItemObject, {definition});
    // Enter Frame comes first by name but keeps its number 1, so choosing it inserts the right
    // event.
    EXPECT_EQ("Enter Frame=1, Load=0", Popup(Source::InsertHandlerMenuId));

    // With no events of either kind, this definition gives the same placeholder item as a frame,
    // which cannot have handlers.
    MJAutoInterface2<Object> quiet(new Object({}, {}));
    definition.object = quiet;
    m_selection.Select(ZANSelectionSource::SelectionItemObject, {definition});
    EXPECT_EQ("<No event handlers>", Popup(Source::InsertHandlerMenuId));
    m_selection.Select(ZANSelectionSource::SelectionItemFrame, {FrameItem()});
    EXPECT_EQ("<No event handlers>", Popup(Source::InsertHandlerMenuId));
    quiet->CleanUp();
}
} // namespace
