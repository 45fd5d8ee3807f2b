// Cut, Copy, Paste, Duplicate, Clone and the Paste Custom commands over a
// selection source: where a paste goes, what it records and what it selects.

#include "editor-basic/shell/ZANClipboardCommandHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Handler = ZANClipboardCommandHandler;
using Source = ZANSelectionSource;
using Item = Source::SelectionItem;
using Items = Source::SelectionItems;
using Clip = ZANOleDataSource;
using Timeline = ZANTimelineUIElementSource;
namespace Standard = MJUIStandardCommand;

// These five builders fill one field of a default item and leave the others empty. The selection
// type is not stored in the item; a test passes it separately to Select, so the type and the
// filled field have to agree.
Item SceneItem(MJAutoInterface2<ZANScene> scene)
{
    Item item;
    item.scene = std::move(scene);
    return item;
}
Item ObjectItem(MJAutoInterface2<ZANObject> object)
{
    Item item;
    item.object = std::move(object);
    return item;
}
Item InstanceItem(MJAutoInterface2<ZANObjectInstance> instance)
{
    Item item;
    item.instance = std::move(instance);
    return item;
}
Item FrameItem(MJAutoInterface2<ZANFrame> frame)
{
    Item item;
    item.frame = std::move(frame);
    return item;
}
Item ActionItem(MJAutoInterface2<ZANAction> action)
{
    Item item;
    item.action = std::move(action);
    return item;
}

// A project (definitions A, B, C; A uses B) whose first scene holds the
// instances a0, b1 and c2, and two more scenes. Frame 0 carries the actions
// x and y. The options live in a program of the test's own.
class ZANClipboardCommandHandlerTest : public MJGuiTest
{
protected:
    // Pins the options that the paste results depend on, then builds the project with null as the
    // last argument of the insert calls. The set-up leaves no undo step, so a test can compare the
    // whole of UndoSteps with what its own commands recorded.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        m_app.SetAppName("ZANClipboardCommandHandlerTest");
        m_app.GetOptionsManager().Initialise();
        // With no offset and no forced copying of definitions, a plain Paste keeps the position
        // and shares the definition. The pixel offset of 3 still counts for the Paste Custom
        // commands: 20 times 3 gives the 60 that their test expects.
        ZANCoreOptions::Get()->SetOffsetInstances(false);
        ZANCoreOptions::Get()->SetInstancePixelOffset(3);
        ZANCoreOptions::Get()->SetAlwaysCopyObjects(false);

        // The digit in each name is the index the instance starts at, so a string such as "a0 b1"
        // shows at once what moved or went. The first free index is 3, which is where a paste at
        // the end lands.
        m_project.AddInstance(m_project.a, "a0");
        m_project.AddInstance(m_project.b, "b1");
        m_project.AddInstance(m_project.c, "c2");
        for (int i = 0; i < 2; ++i)
            File().InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(nullptr)),
                               File().GetTotalScenes(), nullptr);
        for (const char* text : {"x", "y"})
            Actions().InsertAction(ZANMakeTestAction(text), Actions().GetTotalActions(), nullptr);
        // The default location gets a timeline but no project. With nothing selected, instances
        // can therefore be pasted while definitions and scenes have nowhere to go, and several
        // tests rely on that difference.
        m_handler.GetDefaultPasteLocation().timeline = TimelineOf();
    }
    // The clipboard is shared by the whole process, so it is emptied here. What one test copied
    // would otherwise still be there for the next, and the Duplicate test expects to find it
    // empty. The fixture's project is still alive at this point, because members are destroyed
    // after TearDown.
    void TearDown() override
    {
        MJClipboard::Reset();
        MJGuiTest::TearDown();
    }

    ZANFile& File() { return *m_project.file; }
    ZANTimeline* TimelineOf() { return m_project.Timeline(); }
    // Returns a reference to the list of frame 0 in the first scene, not a copy, so its address
    // can be compared with the list in a paste location.
    ZANActionList& Actions() { return TimelineOf()->GetFrame(0)->GetActionList(); }
    // Looks the instance up by its present index. After a paste or a delete the same number can
    // mean another instance, so a test that needs the original must keep the pointer.
    MJAutoInterface2<ZANObjectInstance> Instance(int i)
    {
        return TimelineOf()->GetObjectInstance(i);
    }
    // Joins the instance names in timeline order with single spaces, so one comparison checks
    // count, order and identity, as in "a0 b1 c2".
    std::string Names()
    {
        std::string names;
        for (int i = 0; i < TimelineOf()->GetTotalObjectInstances(); ++i)
            names += (i ? " " : "") + std::string(Instance(i)->GetInstanceName());
        return names;
    }
    std::string SelectedNames()
    {
        std::string names;
        for (const Item& item : m_selection.m_items)
            names += (names.empty() ? "" : " ") +
                     std::string(item.instance ? item.instance->GetInstanceName()
                                 : item.action ? item.action->GetDescription()
                                               : MJString("?"));
        return names;
    }
    // Joins the descriptions, not the bare texts: the actions x and y read "Test 'x' Test 'y'".
    static std::string Texts(const ZANActionList& list)
    {
        std::string texts;
        for (int i = 0; i < list.GetTotalActions(); ++i)
            texts += (i ? " " : "") + std::string(list.GetAction(i)->GetDescription());
        return texts;
    }
    // Lists the step descriptions in index order, separated by commas. Two pastes give
    // "Paste,Paste", and no step gives an empty string, so a command that recorded one step too
    // many shows up here.
    std::string UndoSteps()
    {
        std::string steps;
        for (int i = 0; i < File().GetUndoList().GetTotalCommands(); ++i)
            steps += (i ? "," : "") + std::string(File().GetUndoList().GetCommandDescription(i));
        return steps;
    }

    // Puts the items on the clipboard through the Copy command.
    void Copy(Source::SelectionItemType type, Items items)
    {
        // This replaces the selection of the test. Callers select the paste target afterwards, or
        // else the paste would go by the items just copied.
        m_selection.Select(type, std::move(items));
        Run(Standard::SourceGUID, Standard::EditCopy);
    }
    // Sends the command as a menu or toolbar element would, through the handler's event map, and
    // returns what the map reports.
    bool Run(const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return m_handler.ProcessEventMap(&notification);
    }
    // "1" enabled, "0" disabled, "" untouched.
    std::string Update(const MJOSGUID& source, int id)
    {
        // The recording container is attached before the update so that the handler's enabling
        // call ends up in its log. The result is the last character of the first entry that starts
        // with "Enable".
        MJUITestElement element(source, id);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        m_handler.ProcessEventMap(&notification);
        // The container is declared after the element and so is destroyed before it. Detaching it
        // here keeps the element from holding a pointer to a container that is gone.
        element.SetContainer(nullptr);
        for (const std::string& entry : container.m_log)
            if (entry.rfind("Enable", 0) == 0)
                return entry.substr(entry.size() - 1);
        return "";
    }

    // The order of these members matters: they are destroyed in reverse. The handler is built with
    // the address of the selection and must go before it, and the program with its options
    // outlives the project.
    ZANEditorApp m_app;
    ZANClipboardProject m_project;
    ZANActionTest::Selection m_selection;
    Handler m_handler{&m_selection};
};
} // namespace

// Converts each selection type from 0 to 11 to its clipboard kind and back. Types without a
// clipboard kind are skipped, so the check is that no two types share a kind and that the way back
// gives the same type.
TEST_F(ZANClipboardCommandHandlerTest, TheTypeTablesMatchOneToOne)
{
    for (int type = 0; type < 12; ++type)
    {
        const auto kind = Handler::GetDataSourceType(static_cast<Source::SelectionItemType>(type));
        if (kind != Clip::SelectionNone)
        {
            EXPECT_EQ(Handler::GetSelectionSourceType(kind), type);
        }
    }
    EXPECT_EQ(Handler::GetDataSourceType(Source::SelectionItemObjectEvent), Clip::SelectionNone);
    // A value that the table does not know must come back as no selection, not as some
    // neighbouring type.
    EXPECT_EQ(Handler::GetSelectionSourceType(static_cast<Clip::SelectionType>(9)),
              Source::SelectionItemNone);
    // Pins the number of entries in the event map. Whoever adds or removes a command of the
    // handler has to change this number too.
    EXPECT_EQ(Handler::ms_event_map_total, 20);
}

// Where each kind of clipboard content goes for each selection.
TEST_F(ZANClipboardCommandHandlerTest, PasteLocations)
{
    // The timeline is declared before the sprite that points to it, so it is still alive when the
    // sprite is released at the end of the test.
    ZANActionTest::ButtonTimeline spriteTimeline(&File());
    MJAutoInterface2<ZANActionTest::Object> sprite(new ZANActionTest::Object({"press"}, {}));
    sprite->SetObjectTimeline(&spriteTimeline);
    // Gives c2 one trigger with an empty action list. The item names it by the instance and the
    // event index 0, and the end of the empty list is why the expected paste index for the trigger
    // is 0.
    MJAutoInterface2<ZANObjectInstance> withTrigger = Instance(2);
    MJAutoPtr2<ZANObjectInstance::EventHandler> trigger(
        new ZANObjectInstance::EventHandler(0, withTrigger));
    withTrigger->InsertEventHandler(trigger, 0, nullptr);
    Item triggerItem = InstanceItem(withTrigger);
    triggerItem.eventIndex = 0;
    ZANActionList& triggerActions = withTrigger->GetEventHandler(0).GetActionList();

    struct Case
    {
        const char* what;
        Source::SelectionItemType type;
        Items items;
        Clip::SelectionType clip;
        ZANFile* file;
        ZANTimeline* timeline;
        ZANActionList* actions;
        // An index of -2 marks a row where no location may be found. It is a sign for the loop
        // below, not a value the handler is expected to return.
        int index;
    };
    ZANTimeline* scene0 = TimelineOf();
    // The index depends on what is selected. Instances and actions give their own index, so a
    // paste goes before them: action 1 gives 1. Scenes and definitions give the index after them:
    // B stands at 1 and gives 2. Containers give their end: the first scene has three instances
    // and gives 3, the frame has two actions and gives 2. Two frames, a definition without a
    // timeline and effects on an instance give no location.
    const std::vector<Case> cases = {
        {"nothing, instances",
         Source::SelectionItemNone,
         {},
         Clip::SelectionInstances,
         nullptr,
         scene0,
         nullptr,
         3},
        {"nothing, definitions",
         Source::SelectionItemNone,
         {},
         Clip::SelectionObjects,
         nullptr,
         nullptr,
         nullptr,
         -2},
        {"nothing, scenes",
         Source::SelectionItemNone,
         {},
         Clip::SelectionScenes,
         nullptr,
         nullptr,
         nullptr,
         -2},
        {"an instance, definitions",
         Source::SelectionItemInstance,
         {InstanceItem(Instance(1))},
         Clip::SelectionObjects,
         nullptr,
         scene0,
         nullptr,
         1},
        {"two instances, instances",
         Source::SelectionItemInstance,
         {InstanceItem(Instance(2)), InstanceItem(Instance(0))},
         Clip::SelectionInstances,
         nullptr,
         scene0,
         nullptr,
         2},
        {"a scene, definitions",
         Source::SelectionItemScene,
         {SceneItem(File().GetScene(0))},
         Clip::SelectionObjects,
         nullptr,
         scene0,
         nullptr,
         3},
        {"two scenes, scenes",
         Source::SelectionItemScene,
         {SceneItem(File().GetScene(1)), SceneItem(File().GetScene(0))},
         Clip::SelectionScenes,
         &File(),
         nullptr,
         nullptr,
         2},
        {"a definition, definitions",
         Source::SelectionItemObject,
         {ObjectItem(m_project.b)},
         Clip::SelectionObjects,
         &File(),
         nullptr,
         nullptr,
         2},
        {"a sprite, instances",
         Source::SelectionItemObject,
         {ObjectItem(sprite)},
         Clip::SelectionInstances,
         nullptr,
         &spriteTimeline,
         nullptr,
         0},
        {"a plain definition, instances",
         Source::SelectionItemObject,
         {ObjectItem(m_project.b)},
         Clip::SelectionInstances,
         nullptr,
         nullptr,
         nullptr,
         -2},
        {"one frame, actions",
         Source::SelectionItemFrame,
         {FrameItem(scene0->GetFrame(0))},
         Clip::SelectionActions,
         nullptr,
         nullptr,
         &Actions(),
         2},
        {"two frames, actions",
         Source::SelectionItemFrame,
         {FrameItem(scene0->GetFrame(0)), FrameItem(scene0->GetFrame(0))},
         Clip::SelectionActions,
         nullptr,
         nullptr,
         nullptr,
         -2},
        {"an action, actions",
         Source::SelectionItemAction,
         {ActionItem(Actions().GetAction(1))},
         Clip::SelectionActions,
         nullptr,
         nullptr,
         &Actions(),
         1},
        {"a trigger, actions",
         Source::SelectionItemInstanceEvent,
         {triggerItem},
         Clip::SelectionActions,
         nullptr,
         nullptr,
         &triggerActions,
         0},
        {"an instance, effects",
         Source::SelectionItemInstance,
         {InstanceItem(Instance(0))},
         Clip::SelectionEffects,
         nullptr,
         nullptr,
         nullptr,
         -2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        m_selection.Select(test.type, test.items);
        // A new location for each row, so that nothing found for the row before can make this one
        // pass.
        Handler::PasteLocation location;
        const bool found = m_handler.GetPasteLocation(test.clip, location);
        // An assertion, because the fields below mean nothing when the handler and the table
        // disagree on whether there is a place to paste.
        ASSERT_EQ(found, test.index != -2);
        if (!found)
            continue;
        EXPECT_EQ(location.file, test.file);
        EXPECT_EQ(location.timeline, test.timeline);
        EXPECT_EQ(location.actionList, test.actions);
        EXPECT_EQ(location.index, test.index);
        // The project for undo is set for every location found, also where the file itself is
        // null. A paste into a timeline or an action list needs it to record its step.
        EXPECT_EQ(location.undoFile, &File());
    }
}

// Copies a0 and c2, then clears the selection so that the default timeline is the target. Three
// instances become five, with the new ones at 3 and 4. The selection is compared by pointer, since
// a pasted instance cannot be told from its original by name alone.
TEST_F(ZANClipboardCommandHandlerTest, PastedInstancesGoAfterTheLastAndBecomeTheSelection)
{
    Copy(Source::SelectionItemInstance, {InstanceItem(Instance(0)), InstanceItem(Instance(2))});
    m_selection.Select(Source::SelectionItemNone, {});
    EXPECT_EQ(Update(Standard::SourceGUID, Standard::EditPaste), "1");
    EXPECT_TRUE(Run(Standard::SourceGUID, Standard::EditPaste));
    EXPECT_EQ(TimelineOf()->GetTotalObjectInstances(), 5);
    EXPECT_EQ(UndoSteps(), "Paste");
    ASSERT_EQ(m_selection.m_type, Source::SelectionItemInstance);
    ASSERT_EQ(m_selection.m_items.size(), 2u);
    EXPECT_EQ(m_selection.m_items[0].instance.Get(), Instance(3).Get());
    EXPECT_EQ(m_selection.m_items[1].instance.Get(), Instance(4).Get());

    // One undo takes both pasted instances away, which shows that the paste of several items is a
    // single step.
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(Names(), "a0 b1 c2");
}

// A definition on the clipboard cannot stand in a timeline itself, so pasting it there makes an
// instance of it. With b1 selected the new instance takes index 1 and b1 moves up to 2.
TEST_F(ZANClipboardCommandHandlerTest, DefinitionsPastedOnAnInstanceBecomeNewInstancesAtItsIndex)
{
    Copy(Source::SelectionItemObject, {ObjectItem(m_project.c)});
    // The timeline's default location names no project.
    m_selection.Select(Source::SelectionItemNone, {});
    EXPECT_EQ(Update(Standard::SourceGUID, Standard::EditPaste), "0");

    m_selection.Select(Source::SelectionItemInstance, {InstanceItem(Instance(1))});
    EXPECT_EQ(Update(Standard::SourceGUID, Standard::EditPaste), "1");
    Run(Standard::SourceGUID, Standard::EditPaste);
    ASSERT_EQ(TimelineOf()->GetTotalObjectInstances(), 4);
    ASSERT_EQ(m_selection.m_type, Source::SelectionItemInstance);
    ASSERT_EQ(m_selection.m_items.size(), 1u);
    EXPECT_EQ(m_selection.m_items[0].instance.Get(), Instance(1).Get());
    // Checks just that a0 is still in front; the name given to the new instance is left open.
    EXPECT_EQ(Names().substr(0, 3), "a0 ");
    EXPECT_EQ(UndoSteps(), "Paste");
}

// Pastes the same copy of x twice. On the frame it is appended, giving x y x. Then y at index 1 is
// selected and the second paste goes before it, giving x x y x.
TEST_F(ZANClipboardCommandHandlerTest, ActionsGoAtTheEndOfAFrameOrBeforeASelectedAction)
{
    Copy(Source::SelectionItemAction, {ActionItem(Actions().GetAction(0))});
    m_selection.Select(Source::SelectionItemFrame, {FrameItem(TimelineOf()->GetFrame(0))});
    Run(Standard::SourceGUID, Standard::EditPaste);
    EXPECT_EQ(Texts(Actions()), "Test 'x' Test 'y' Test 'x'");

    m_selection.Select(Source::SelectionItemAction, {ActionItem(Actions().GetAction(1))});
    Run(Standard::SourceGUID, Standard::EditPaste);
    EXPECT_EQ(Texts(Actions()), "Test 'x' Test 'x' Test 'y' Test 'x'");
    ASSERT_EQ(m_selection.m_type, Source::SelectionItemAction);
    ASSERT_EQ(m_selection.m_items.size(), 1u);
    // Index 1 now holds the pasted action and no longer y, so this proves that the selection moved
    // to the new item.
    EXPECT_EQ(m_selection.m_items[0].action.Get(), Actions().GetAction(1).Get());
    EXPECT_EQ(UndoSteps(), "Paste,Paste");
}

// Duplicate copies the definition, Clone shares it; both are one
// "Duplicate" step that puts the copy before the original and selects it.
TEST_F(ZANClipboardCommandHandlerTest, DuplicateCopiesTheDefinitionAndCloneSharesIt)
{
    struct Case
    {
        const MJOSGUID& source;
        int id;
        bool sharesDefinition;
    };
    for (const Case& test :
         {Case{Standard::SourceGUID, Standard::EditDuplicate, false},
          Case{ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId, true}})
    {
        SCOPED_TRACE(test.id);
        // Counted anew in each round, because the expected number is relative: Duplicate adds one
        // definition, Clone none.
        const int definitions = File().GetTotalObjects();
        m_selection.Select(Source::SelectionItemInstance, {InstanceItem(Instance(2))});
        EXPECT_EQ(Update(test.source, test.id), "1");
        Run(test.source, test.id);
        ASSERT_EQ(TimelineOf()->GetTotalObjectInstances(), 4);
        // The original c2 has moved from 2 to 3, so the instance now at 2 is the copy. The checks
        // below look at index 2 for that reason.
        EXPECT_EQ(Instance(3)->GetInstanceName(), MJString("c2"));
        // Compares two truth values, so it tests both ways: Clone must point to C itself and
        // Duplicate must not.
        EXPECT_EQ(Instance(2)->GetObjectA().Get() == m_project.c.Get(), test.sharesDefinition);
        EXPECT_EQ(File().GetTotalObjects(), definitions + (test.sharesDefinition ? 0 : 1));
        ASSERT_EQ(m_selection.m_items.size(), 1u);
        EXPECT_EQ(m_selection.m_items[0].instance.Get(), Instance(2).Get());
        EXPECT_EQ(
            File().GetUndoList().GetCommandDescription(File().GetUndoList().GetTotalCommands() - 1),
            MJString("Duplicate"));
        // Takes the copy back so that the next round starts with three instances again. For
        // Duplicate the undo also has to remove the added definition, which the count below
        // confirms.
        File().GetUndoList().UndoCommand();
        EXPECT_EQ(Names(), "a0 b1 c2");
        EXPECT_EQ(File().GetTotalObjects(), definitions);
    }
    // The clipboard is not touched.
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), 0);

    // Nothing selected: a beep and nothing else.
    m_selection.Select(Source::SelectionItemNone, {});
    // The counter keeps running across commands, so it is read before the command and compared
    // with one more.
    const unsigned beeps = MJGetMessageBeepCount();
    Run(Standard::SourceGUID, Standard::EditDuplicate);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);
}

// The Paste Custom commands offset by 20 times the pixel offset whatever
// the option to offset says; Paste follows that option.
TEST_F(ZANClipboardCommandHandlerTest, PasteCustomOffsetsAndDefinitions)
{
    struct Case
    {
        const MJOSGUID& source;
        int id;
        double shift;
        bool copies;
    };
    // The first row is plain Paste under the options of SetUp, hence no shift and no new
    // definition. The other four are the combinations of offset and copy.
    const std::vector<Case> cases = {
        {Standard::SourceGUID, Standard::EditPaste, 0, false},
        {Timeline::ms_guid, Timeline::PasteNoOffsetNoCopyId, 0, false},
        {Timeline::ms_guid, Timeline::PasteOffsetNoCopyId, 60, false},
        {Timeline::ms_guid, Timeline::PasteNoOffsetCopyId, 0, true},
        {Timeline::ms_guid, Timeline::PasteOffsetCopyId, 60, true},
    };
    // The starting x of c2 is read once before the pastes. Its y is not read: the loop expects y
    // to equal the shift alone, which holds as long as c2 starts at y 0.
    const double x =
        Instance(2)->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation().x;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        // A fresh copy: repeated pastes of one copy cascade.
        Copy(Source::SelectionItemInstance, {InstanceItem(Instance(2))});
        // Without a selection the paste goes to the end of the default timeline, so the pasted
        // instance is found at index 3 in each round.
        m_selection.Select(Source::SelectionItemNone, {});
        EXPECT_EQ(Update(test.source, test.id), "1");
        const int definitions = File().GetTotalObjects();
        Run(test.source, test.id);
        ASSERT_EQ(TimelineOf()->GetTotalObjectInstances(), 4);
        const ZANTransformation& moved =
            Instance(3)->GetEffect(0)->GetPlacement(0)->GetTransformation();
        EXPECT_EQ(moved.GetTranslation().x, x + test.shift);
        EXPECT_EQ(moved.GetTranslation().y, test.shift);
        EXPECT_EQ(File().GetTotalObjects(), definitions + (test.copies ? 1 : 0));
        // Removes the pasted instance and any definition copied for it. Without this the next
        // round would count five instances and look at the wrong one.
        File().GetUndoList().UndoCommand();
    }
    // Definitions on the clipboard: no Paste Custom.
    Copy(Source::SelectionItemObject, {ObjectItem(m_project.c)});
    m_selection.Select(Source::SelectionItemNone, {});
    EXPECT_EQ(Update(Timeline::ms_guid, Timeline::PasteOffsetCopyId), "0");
}

// Which selections Copy, Cut and Duplicate take.
TEST_F(ZANClipboardCommandHandlerTest, CopyCutAndDuplicateEnabling)
{
    Item trigger = InstanceItem(Instance(0));
    Item effect;
    effect.effect = Instance(0)->GetEffect(0);
    struct Case
    {
        Source::SelectionItemType type;
        Items items;
        // Three digits in the order Copy, Cut, Duplicate, with 1 for enabled: "100" means that the
        // items can be copied but neither cut nor duplicated.
        const char* copyCutDuplicate;
    };
    // The type alone is not enough: an instance selection without items disables all three
    // commands. Triggers and frames cannot be copied, although a paste of actions accepts them as
    // a target.
    const std::vector<Case> cases = {
        {Source::SelectionItemNone, {}, "000"},
        {Source::SelectionItemInstance, {}, "000"},
        {Source::SelectionItemScene, {SceneItem(File().GetScene(1))}, "111"},
        {Source::SelectionItemObject, {ObjectItem(m_project.c)}, "111"},
        {Source::SelectionItemInstance, {InstanceItem(Instance(0))}, "111"},
        {Source::SelectionItemAction, {ActionItem(Actions().GetAction(0))}, "111"},
        {Source::SelectionItemInstanceEvent, {trigger}, "000"},
        {Source::SelectionItemFrame, {FrameItem(TimelineOf()->GetFrame(0))}, "000"},
        // Delete leaves effects to the timeline, so Cut would only copy.
        {Source::SelectionItemEffect, {effect}, "100"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        m_selection.Select(test.type, test.items);
        // If the handler left one command untouched, Update would return an empty string and the
        // joined text would be too short to match.
        EXPECT_EQ(Update(Standard::SourceGUID, Standard::EditCopy) +
                      Update(Standard::SourceGUID, Standard::EditCut) +
                      Update(Standard::SourceGUID, Standard::EditDuplicate),
                  test.copyCutDuplicate);
    }
}

// Cut deletes by the same path as the Delete command, so its undo step is called "Delete". The
// clipboard type afterwards shows that the instance was copied before it went.
TEST_F(ZANClipboardCommandHandlerTest, CutCopiesThenDeletes)
{
    m_selection.Select(Source::SelectionItemInstance, {InstanceItem(Instance(2))});
    Run(Standard::SourceGUID, Standard::EditCut);
    EXPECT_EQ(Names(), "a0 b1");
    EXPECT_EQ(UndoSteps(), "Delete");
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), Clip::SelectionInstances);

    // The definition that went with the instance comes back with it.
    m_selection.Select(Source::SelectionItemNone, {});
    Run(Standard::SourceGUID, Standard::EditPaste);
    ASSERT_EQ(TimelineOf()->GetTotalObjectInstances(), 3);
    // Three definitions and not four: the paste adds no second C. The pasted instance's definition
    // stands at index 2, the place C had before the cut.
    EXPECT_EQ(File().GetTotalObjects(), 3);
    EXPECT_EQ(File().FindObjectIndex(Instance(2)->GetObjectA().Get()), 2);
}
