// The Delete command of the clipboard handler: what each item type removes,
// the rules that guard a project (a scene stays, used definitions stay) and
// the one undo step it leaves.

#include "editor-basic/shell/ZANClipboardCommandHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Source = ZANSelectionSource;
using Item = Source::SelectionItem;
using Items = Source::SelectionItems;
namespace Standard = MJUIStandardCommand;

// A project (definitions A, B, C; A uses B) with six scenes named 0 to 5;
// the first scene's timeline holds what a test adds.
class ZANClipboardDeleteTest : public MJGuiTest
{
protected:
    // Turns the clearing of unused definitions off, so that a delete removes no more than was
    // selected unless a test switches the option on. The scenes are added and named with null in
    // the undo argument, which leaves the list of steps empty.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        m_app.SetAppName("ZANClipboardDeleteTest");
        m_app.GetOptionsManager().Initialise();
        ZANCoreOptions::Get()->SetDeleteUnusedObjects(false);
        while (File().GetTotalScenes() < 6)
            File().InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(nullptr)),
                               File().GetTotalScenes(), nullptr);
        // The name of a scene is the index it starts with, so after a delete the string from
        // Scenes shows which ones are left: "0 1 2 4" means that 3 and 5 went.
        for (int i = 0; i < 6; ++i)
            File().GetScene(i)->SetSceneName(std::to_string(i).c_str(), nullptr);
        // From here on message boxes are answered by the script, so a delete that asks the user
        // does not wait for input.
        MJDialogService::SetScript(&m_script);
    }
    void TearDown() override
    {
        // The service holds a pointer to a member of the fixture, so it is cleared before the
        // fixture and its script are destroyed.
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    ZANFile& File() { return *m_project.file; }
    std::string Scenes()
    {
        std::string names;
        for (int i = 0; i < File().GetTotalScenes(); ++i)
            names += (i ? " " : "") + std::string(File().GetScene(i)->GetSceneName());
        return names;
    }
    std::string UndoSteps()
    {
        std::string steps;
        for (int i = 0; i < File().GetUndoList().GetTotalCommands(); ++i)
            steps += (i ? "," : "") + std::string(File().GetUndoList().GetCommandDescription(i));
        return steps;
    }
    void Select(Source::SelectionItemType type, Items items)
    {
        m_selection.Select(type, std::move(items));
    }
    // Keeps the objects in the order given. Some tests pass a used definition before its user on
    // purpose, to show that the handler does not depend on the order of selection.
    void SelectObjects(std::initializer_list<MJAutoInterface2<ZANUsingTestObject>> objects)
    {
        Items items;
        for (const auto& object : objects)
        {
            Item item;
            item.object = object;
            items.push_back(item);
        }
        Select(Source::SelectionItemObject, items);
    }
    // Builds a new handler for each command over the shared selection. No state of the handler
    // passes from one delete to the next; what a test sees afterwards is in the selection and the
    // project.
    void Delete()
    {
        MJUITestElement element(Standard::SourceGUID, Standard::EditDelete);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        ZANClipboardCommandHandler handler(&m_selection);
        handler.ProcessEventMap(&notification);
    }
    // The element's enabling and text after an update: "1 Delete Object(s)".
    std::string Update()
    {
        MJUITestElement element(Standard::SourceGUID, Standard::EditDelete);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        ZANClipboardCommandHandler handler(&m_selection);
        handler.ProcessEventMap(&notification);
        element.SetContainer(nullptr);
        std::string state;
        // The state starts with the digit of the enabling, so this loop runs before the one for
        // the text, whichever the handler logged first.
        for (const std::string& entry : container.m_log)
            if (entry.rfind("Enable", 0) == 0)
                state = entry.substr(entry.size() - 1);
        // The search for a space begins behind "Text " and the space found is kept, so it
        // separates the digit from the menu text. When the handler sets no text the result is the
        // digit alone, as in "0".
        for (const std::string& entry : container.m_log)
            if (entry.rfind("Text", 0) == 0)
                state += entry.substr(entry.find(' ', 5));
        return state;
    }

    ZANEditorApp m_app;
    ZANClipboardProject m_project;
    ZANActionTest::Selection m_selection;
    MJDialogScript m_script;
};

Item SceneItem(ZANFile& file, int index)
{
    Item item;
    item.scene = file.GetScene(index);
    return item;
}
} // namespace

// Enabling and the menu text by item type.
TEST_F(ZANClipboardDeleteTest, EnablingAndTextByType)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c");
    MJAutoInterface2<ZANAction> action = ZANMakeTestAction("x");
    m_project.Timeline()->GetFrame(0)->GetActionList().InsertAction(action, 0, nullptr);
    // Makes a selection of one item from a pointer to the field to fill, so one helper serves
    // objects, instances, actions, frames and effects. The event index matters just for the
    // trigger rows and is 0 there.
    auto item = [](auto field, auto value, int eventIndex = 0)
    {
        Item made;
        made.*field = value;
        made.eventIndex = eventIndex;
        return Items{made};
    };
    Items allScenes;
    for (int i = 0; i < 6; ++i)
        allScenes.push_back(SceneItem(File(), i));
    struct Case
    {
        Source::SelectionItemType type;
        Items items;
        const char* state;
    };
    // Two kinds of refusal differ here. Selecting all six scenes, or no instance at all, disables
    // the command but still sets its text. Frames, effects, no selection and the unknown type 100
    // give "0" with no text.
    const std::vector<Case> cases = {
        {Source::SelectionItemScene, {SceneItem(File(), 2)}, "1 Delete Scene(s)"},
        {Source::SelectionItemScene, allScenes, "0 Delete Scene(s)"},
        {Source::SelectionItemObject, item(&Item::object, m_project.c),
         "1 Delete Object Definition(s)"},
        {Source::SelectionItemObjectEvent, item(&Item::object, m_project.c), "1 Delete Trigger(s)"},
        {Source::SelectionItemInstance, item(&Item::instance, instance), "1 Delete Object(s)"},
        {Source::SelectionItemInstanceEvent, item(&Item::instance, instance),
         "1 Delete Trigger(s)"},
        {Source::SelectionItemAction, item(&Item::action, action), "1 Delete Action(s)"},
        {Source::SelectionItemInstance, {}, "0 Delete Object(s)"},
        {Source::SelectionItemFrame, item(&Item::frame, m_project.Timeline()->GetFrame(0)), "0"},
        {Source::SelectionItemEffect, item(&Item::effect, instance->GetEffect(0)), "0"},
        {Source::SelectionItemNone, {}, "0"},
        {static_cast<Source::SelectionItemType>(100), item(&Item::object, m_project.c), "0"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        Select(test.type, test.items);
        EXPECT_EQ(Update(), test.state);
    }

    // Effects and frames are left alone, with no step.
    Select(Source::SelectionItemEffect, item(&Item::effect, instance->GetEffect(0)));
    // The command is sent although the update disables it, so the handler must refuse by itself
    // and not rely on the menu.
    Delete();
    Select(Source::SelectionItemFrame, item(&Item::frame, m_project.Timeline()->GetFrame(0)));
    Delete();
    EXPECT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_EQ(UndoSteps(), "");
}

// The scenes are selected as 5 and then 3, against their order. The scene selected afterwards is
// 2, the one before the lowest index; going by the first item in the list would have given 4.
TEST_F(ZANClipboardDeleteTest, ScenesLeaveTheOneBeforeTheFirstSelected)
{
    Select(Source::SelectionItemScene, {SceneItem(File(), 5), SceneItem(File(), 3)});
    Delete();
    EXPECT_EQ(Scenes(), "0 1 2 4");
    ASSERT_EQ(m_selection.m_items.size(), 1u);
    EXPECT_EQ(m_selection.m_items[0].scene->GetSceneName(), MJString("2"));
    EXPECT_EQ(UndoSteps(), "Delete");

    // Nothing stands before scene 0, so the selection falls to the scene that is first after the
    // delete, named "1".
    Select(Source::SelectionItemScene, {SceneItem(File(), 0)});
    Delete();
    EXPECT_EQ(m_selection.m_items[0].scene->GetSceneName(), MJString("1"));

    // The two deletes are two steps. Undoing both must bring the scenes back to their old places,
    // not just to the old number.
    File().GetUndoList().UndoCommand();
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(Scenes(), "0 1 2 3 4 5");
}

// A project keeps at least one scene. A selection of all six is refused as a whole, so not even
// some of them are removed.
TEST_F(ZANClipboardDeleteTest, EveryScenePlainlyRefusedWithABeep)
{
    Items all;
    for (int i = 0; i < 6; ++i)
        all.push_back(SceneItem(File(), i));
    Select(Source::SelectionItemScene, all);
    const unsigned beeps = MJGetMessageBeepCount();
    Delete();
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);
    EXPECT_EQ(Scenes(), "0 1 2 3 4 5");
    EXPECT_EQ(UndoSteps(), "");
    // The refusal must also leave no outer hint list set on the scene selection.
    EXPECT_EQ(File().GetSceneSelection().GetOuterHintList(), nullptr);
}

// A definition in use is named with its first five uses; Cancel deletes
// nothing at all, OK skips it and deletes the rest.
TEST_F(ZANClipboardDeleteTest, UsedDefinitionsAskTheUser)
{
    // Seven uses are more than the message lists: c0 to c4 are named and the other two become "&
    // others...". The line "c0 in 0" reads as instance c0 in the scene named 0.
    for (int i = 0; i < 7; ++i)
        m_project.AddInstance(m_project.c, ("c" + std::to_string(i)).c_str());
    // Answers are queued before the delete, because the box opens and is answered while the
    // command runs.
    m_script.AnswerMessageBox(MJID::Cancel);
    SelectObjects({m_project.c});
    Delete();
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.GetMessageBoxes()[0].text,
              "Object Definition 'C' cannot be deleted because it is used by the following,\n"
              "c0 in 0\nc1 in 0\nc2 in 0\nc3 in 0\nc4 in 0\n& others...\n");
    // The low four bits of a message box style hold the choice of buttons; the mask leaves out the
    // icon and other flags.
    EXPECT_EQ(m_script.GetMessageBoxes()[0].style & 0xF, MJMB::OKCancel);

    // B is used by the definition A.
    m_script.AnswerMessageBox(MJID::Cancel);
    SelectObjects({m_project.b});
    Delete();
    EXPECT_EQ(m_script.GetMessageBoxes().back().text,
              "Object Definition 'B' cannot be deleted because it is used by the following,\n"
              "Definition: A\n");
    EXPECT_EQ(ZANObjectNames(File()), "A B C");
    EXPECT_EQ(UndoSteps(), "");

    // Cancel on the second of two: nothing goes, although A was free.
    m_script.AnswerMessageBox(MJID::Cancel);
    SelectObjects({m_project.c, m_project.a});
    Delete();
    EXPECT_EQ(ZANObjectNames(File()), "A B C");
    EXPECT_EQ(UndoSteps(), "");
}

// B is used by A and C by an instance, so two boxes come up and two answers are queued. D has no
// use and is the one definition that goes, in a single step.
TEST_F(ZANClipboardDeleteTest, OkSkipsTheUsedAndDeletesTheFree)
{
    m_project.AddInstance(m_project.c, "c");
    MJAutoInterface2<ZANUsingTestObject> d(new ZANUsingTestObject);
    d->SetObjectName("D", nullptr);
    File().InsertObject(d, 3, nullptr);
    m_script.AnswerMessageBox(MJID::OK);
    m_script.AnswerMessageBox(MJID::OK);
    SelectObjects({m_project.b, m_project.c, d});
    Delete();
    EXPECT_EQ(m_script.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(ZANObjectNames(File()), "A B C");
    EXPECT_EQ(UndoSteps(), "Delete");

    // Only used ones, OK: no step at all.
    m_script.AnswerMessageBox(MJID::OK);
    // The step list still reads "Delete" once, from the delete above. A second, empty step would
    // have made it "Delete,Delete".
    SelectObjects({m_project.c});
    Delete();
    EXPECT_EQ(UndoSteps(), "Delete");
}

// A user goes before what it uses, so both go in one step.
TEST_F(ZANClipboardDeleteTest, AUserAndWhatOnlyItUsesGoTogether)
{
    // B is selected before A, which uses it. Taken in that order B would count as used and bring
    // up a box; none appears, because its one user is being deleted too.
    SelectObjects({m_project.b, m_project.a});
    Delete();
    EXPECT_TRUE(m_script.GetMessageBoxes().empty());
    EXPECT_EQ(ZANObjectNames(File()), "C");
    EXPECT_EQ(UndoSteps(), "Delete");
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(ZANObjectNames(File()), "A B C");
}

TEST_F(ZANClipboardDeleteTest, InstancesTakeUnusedDefinitionsOnlyWhenTheOptionSays)
{
    // Runs the same delete with the option off and on. In both rounds a single undo must bring
    // back the instance together with whatever definitions went with it.
    for (bool option : {false, true})
    {
        SCOPED_TRACE(option);
        ZANCoreOptions::Get()->SetDeleteUnusedObjects(option);
        MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c");
        Item item;
        item.instance = instance;
        Select(Source::SelectionItemInstance, {item});
        Delete();
        EXPECT_EQ(m_project.Timeline()->GetTotalObjectInstances(), 0);
        // A and B are unused too: the option clears every unused definition.
        EXPECT_EQ(ZANObjectNames(File()), option ? "" : "A B C");
        File().GetUndoList().UndoCommand();
        EXPECT_EQ(ZANObjectNames(File()), "A B C");
        EXPECT_EQ(m_project.Timeline()->GetTotalObjectInstances(), 1);
        // Takes the restored instance out again without an undo step, so that the second round
        // also starts from an empty timeline and ends with no instances after its delete.
        m_project.Timeline()->RemoveObjectInstance(0, nullptr)->CleanUp();
    }
}

// The last two of three triggers: removed from the highest index down, so
// each removal takes the trigger that was selected.
TEST_F(ZANClipboardDeleteTest, TriggersFromTheHighestIndex)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c");
    // The identifier of each trigger equals its index at the start, so the one left over can be
    // recognised after the others have moved.
    for (int event = 0; event < 3; ++event)
    {
        MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
            new ZANObjectInstance::EventHandler(event, instance));
        instance->InsertEventHandler(handler, event, nullptr);
    }
    // Selects the triggers 1 and 2 in rising order. Removed in that order, taking out 1 would move
    // 2 down to index 1, and the second removal would look past the end.
    Items items(2);
    for (int i = 0; i < 2; ++i)
    {
        items[static_cast<size_t>(i)].instance = instance;
        items[static_cast<size_t>(i)].eventIndex = i + 1;
    }
    Select(Source::SelectionItemInstanceEvent, items);
    Delete();
    ASSERT_EQ(instance->GetTotalEventHandlers(), 1);
    EXPECT_EQ(instance->GetEventHandler(0).GetIdentifier(), 0);
    EXPECT_EQ(UndoSteps(), "Delete");
}

// The items hold the actions themselves and no index. Selecting z before x therefore needs no
// special order of removal, and y is what stays.
TEST_F(ZANClipboardDeleteTest, ActionsLeaveTheirLists)
{
    ZANActionList& list = m_project.Timeline()->GetFrame(0)->GetActionList();
    for (const char* text : {"x", "y", "z"})
        list.InsertAction(ZANMakeTestAction(text), list.GetTotalActions(), nullptr);
    Items items(2);
    items[0].action = list.GetAction(2);
    items[1].action = list.GetAction(0);
    Select(Source::SelectionItemAction, items);
    Delete();
    ASSERT_EQ(list.GetTotalActions(), 1);
    EXPECT_EQ(list.GetAction(0)->GetDescription(), MJString("Test 'y'"));
    // One undo returns both actions, so the delete of two was one step.
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(list.GetTotalActions(), 3);
}
