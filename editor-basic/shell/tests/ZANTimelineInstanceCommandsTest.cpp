// The timeline commands on instances and definitions, effects and the sound
// track, and the handler's complete command map.

#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using Instance = MJAutoInterface2<ZANObjectInstance>;
using Event = MJUIEventNotification;

// Records the effect dialogs it would run.
class RecordingHandler : public ZANTimelineCommandHandler
{
public:
    using ZANTimelineCommandHandler::CountObjectUses;
    using ZANTimelineCommandHandler::ZANTimelineCommandHandler;

    // One entry per dialog request, in the order the handler made them, so a test can compare the
    // whole run at once and notice a missing or extra request as well as a wrong one.
    std::vector<std::string> m_dialogs;

protected:
    // Replaces the step that would run the dialog, so the commands finish without user input. The
    // instance's name in the entry shows which of several selected instances the handler picked.
    void RunEffectPropertiesForInstance(MJAutoInterface2<ZANObjectInstance> instance) override
    {
        m_dialogs.push_back("new on " +
                            std::string(static_cast<const char*>(instance->GetInstanceName())));
    }
    // The effect is identified by its length alone, so tests that read these entries must give
    // their effects different lengths.
    void RunEffectPropertiesForEffect(MJAutoInterface2<ZANEffect> effect) override
    {
        m_dialogs.push_back("edit " + std::to_string(effect->GetEffectLength()));
    }
};

// An effect type that refuses the definitions that refuse tweens.
class RefusingEffect : public ZANTimingTestEffect
{
public:
    // The true selects the tween variety of the base type, the same flag that SetUp passes to Info
    // for the plain tween.
    RefusingEffect() : ZANTimingTestEffect(true) {}
    static const ZANEffectInfo& Info()
    {
        // A function-local static is built once and keeps its address. The effect manager
        // therefore holds a pointer to the very object that GetObjectFactory returns for each
        // instance of this effect.
        static const ZANEffectInfo info(MJOSGUID(), &Create, "Test Refusing", true, true, 0, 0, -1);
        return info;
    }
    const ZANEffectInfo& GetObjectFactory() const override { return Info(); }
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override
    {
        // The cast gives null for any definition that is not a ZANPickyTestObject, and null counts
        // as acceptance. A picky definition is refused only while its m_refuseTweens flag is set,
        // so a test can hold both kinds at once.
        auto* picky = dynamic_cast<ZANPickyTestObject*>(object.Get());
        return picky == nullptr || !picky->m_refuseTweens;
    }

private:
    static ZANEffect* Create() { return new RefusingEffect(); }
};

// A scene of 50 frames over definitions A (uses B), B and C; one object type
// and, after the core's Hold and Hide, three effect types registered: a
// one-placement still, a tween, and a tween that picky definitions refuse.
class ZANTimelineInstanceCommandsTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        // The script is installed before any command can run, so message boxes and file dialogs
        // are answered from m_script and can be inspected afterwards.
        MJDialogService::SetScript(&m_script);
        m_app.SetAppName("ZANTimelineInstanceCommandsTest");
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        // These three follow InitialiseHostServices because the tests address effect types by
        // position: Hold and Hide must already occupy 0 and 1 for the new ones to land on 2, 3 and
        // 4. Changing the order here means changing the constants below.
        m_app.GetEffectManager().push_back(&ZANTimingTestEffect::Info(false));
        m_app.GetEffectManager().push_back(&ZANTimingTestEffect::Info(true));
        m_app.GetEffectManager().push_back(&RefusingEffect::Info());
        m_project.Frames(50);
    }
    // Positions in the effect manager's list, passed as the integer data of Set Effect. The
    // highest valid one is 4, which is why the tests use 5 as a stale type.
    static constexpr int ms_still = 2, ms_tween = 3, ms_refusing = 4;

    void TearDown() override
    {
        // The dialog service holds a pointer to m_script, which dies with the fixture object, so
        // the pointer is cleared here while the script still exists.
        MJDialogService::SetScript(nullptr);
        MJUIGuiTest::TearDown();
    }

    ZANTimeline* TimelineOf() { return m_project.Timeline(); }
    Instance Add(const MJAutoInterface2<ZANUsingTestObject>& object, const char* name,
                 std::initializer_list<std::pair<int, int>> effects = {})
    {
        return m_project.AddInstance(object, name, effects);
    }
    // Replaces the instance selection and the frame selection but leaves the effect selection as
    // it was. List order matters, since Add Effect takes the first one selected. Without an anchor
    // both ends of the range equal the frame: Select(x, 25) gives 25 to 25, Select(x, 5, 6) gives
    // 5 to 6, and the defaults give -1 to -1.
    void Select(std::initializer_list<Instance> instances, int frame = -1, int anchor = -1)
    {
        auto& selection = TimelineOf()->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (const Instance& instance : instances)
            selection.Select(instance.Get(), true, false);
        TimelineOf()->GetFrameSelection().Select(frame, anchor < 0 ? frame : anchor);
    }

    // The container's log of one update: "Enable 4 1", "Check 6 2", ...
    std::vector<std::string> UpdateLog(int id, int data = MJUIElement::NoIntegerData)
    {
        // The element is built with no integer data unless the caller passes some, which lets a
        // test tell an update without data from one whose data is stale.
        MJUITestElement element(Timeline::ms_guid, id);
        if (data != MJUIElement::NoIntegerData)
            element.SetElementIntData(data);
        // Declared after the element, the container is destroyed before it. The element must
        // therefore be detached at the end, or it would be left with a pointer to a dead
        // container.
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        Event notification(&element, Event::EventUpdate);
        EXPECT_TRUE(m_handler.ProcessUINotification(&notification));
        element.SetContainer(nullptr);
        return container.m_log;
    }
    // "1" enabled, "0" disabled, "" left alone.
    std::string Enabled(int id, int data = MJUIElement::NoIntegerData)
    {
        // The search from position 0 is a starts-with test, and the state is the last character of
        // the entry: "Enable 4 1" gives "1". Other entries, such as a changed text, are passed
        // over.
        for (const std::string& entry : UpdateLog(id, data))
            if (entry.rfind("Enable", 0) == 0)
                return entry.substr(entry.size() - 1);
        return "";
    }
    // Returns "0" for unchecked, "1" for checked and "2" for a selection whose members differ, or
    // "" when the update sets no check state.
    std::string Checked(int id)
    {
        for (const std::string& entry : UpdateLog(id))
            if (entry.rfind("Check", 0) == 0)
                return entry.substr(entry.size() - 1);
        return "";
    }
    // The expectation inside says only that the handler claimed the notification. It holds for
    // stale data and empty selections too, so a test must look at the undo list or the model to
    // learn whether anything changed.
    void Command(int id, int data = MJUIElement::NoIntegerData)
    {
        MJUITestElement element(Timeline::ms_guid, id);
        if (data != MJUIElement::NoIntegerData)
            element.SetElementIntData(data);
        Event notification(&element, Event::EventCommand);
        EXPECT_TRUE(m_handler.ProcessUINotification(&notification));
    }
    // The caller supplies the menu because the handler fills it in place. Passing the same menu
    // again checks that the old items are dropped first.
    void Popup(MJUIElementMenu& menu, int id)
    {
        menu.SetSourceGUID(Timeline::ms_guid);
        menu.SetId(id);
        Event notification(&menu, Event::EventMenuPopup);
        EXPECT_TRUE(m_handler.ProcessUINotification(&notification));
    }
    // Lists the steps up to the current position, so a step that has been undone no longer
    // appears. A command that records an empty step still shows here, which is how the tests tell
    // "did nothing" from "recorded nothing".
    std::string UndoSteps()
    {
        ZANUndoList& undo = m_project.file->GetUndoList();
        std::string steps;
        for (int i = 0; i < undo.GetCurrentCommandIndex(); ++i)
            steps += (i ? "," : "") + std::string(undo.GetCommandDescription(i));
        return steps;
    }
    // Names in timeline order, parted by spaces that the names may contain themselves: "A A 1 Test
    // Object 1" is the three instances "A", "A 1" and "Test Object 1".
    std::string Names()
    {
        std::string names;
        for (int i = 0; i < TimelineOf()->GetTotalObjectInstances(); ++i)
            names += (i ? " " : "") + std::string(static_cast<const char*>(
                                          TimelineOf()->GetObjectInstance(i)->GetInstanceName()));
        return names;
    }
    void Undo() { m_project.file->GetUndoList().UndoCommand(); }

    MJDialogScript m_script;
    ZANEditorApp m_app;
    ZANClipboardProject m_project;
    // Members are initialised in the order they are declared, so this must stay below m_project,
    // whose timeline it takes.
    RecordingHandler m_handler{m_project.Timeline()};
};

std::string Text(const MJString& text)
{
    return static_cast<const char*>(text);
}

// A menu as text: "Sub>[Item=data 'description']".
std::string Describe(const MJUIElementMenu& menu)
{
    std::string text;
    for (int i = 0; i < menu.GetTotalItems(); ++i)
    {
        if (i > 0)
            text += " ";
        // An entry is either a sub-menu or a plain item, so GetMenu is tried first and GetElement
        // only when it yields null. The recursion handles sub-menus of any depth.
        if (MJUIElementMenu* sub = menu.GetMenu(i))
            text += Text(sub->GetElementMenuText()) + ">[" + Describe(*sub) + "]";
        else if (MJUIElement* item = menu.GetElement(i))
        {
            text += Text(item->GetElementMenuText());
            // Items without data print their text alone, as the notice for an empty project does.
            // The others end with the command id after the description, so "A=0 '...' 1" is
            // definition 0 sent through command 1.
            if (item->GetElementIntData() != MJUIElement::NoIntegerData)
                text += "=" + std::to_string(item->GetElementIntData()) + " '" +
                        Text(item->GetElementDescriptionText()) + "' " +
                        std::to_string(item->GetId());
        }
    }
    return text;
}

// A timeline that takes no definition at all.
class RefusingTimeline : public ZANInstanceTestTimeline
{
public:
    // The file is a real one with definitions in it, so an empty menu can only come from
    // CanInsertObject. The pointer is not owned, and the file must outlive this timeline.
    RefusingTimeline(ZANFile* file) : ZANInstanceTestTimeline(5), m_file(file) {}
    ZANFile* GetFile() override { return m_file; }
    bool CanInsertObject(const MJAutoInterface2<ZANObject>&) override { return false; }
    ZANFile* m_file;
};
} // namespace

// One sub-menu per type, a backslash making a deeper one while the
// description drops it, and the notice for a project without definitions.
TEST_F(ZANTimelineInstanceCommandsTest, TheDefinitionMenus)
{
    // One backslash in the name, written as two in the source. It puts the item C inside a
    // sub-menu Deep, and the description reads 'DeepC'. The item keeps data 2, its index in the
    // file, although it now stands first in the menu.
    m_project.c->SetObjectName("Deep\\C", nullptr);
    MJUIElementMenu copyMenu;
    Popup(copyMenu, Timeline::NewObjectCopyMenuId);
    const std::string a = "A=0 'Insert a new object based on the definition 'A'' 1";
    const std::string b = "B=1 'Insert a new object based on the definition 'B'' 1";
    // Sub-menus stand before the commands of their level.
    EXPECT_EQ(Describe(copyMenu), "Test Object>[Deep>[C=2 'Insert a new object based on the "
                                  "definition 'DeepC'' 1] " +
                                      a + " " + b + "]");

    // Change Definition offers the same definitions under its own command,
    // filling again from empty each time.
    MJUIElementMenu changeMenu;
    Popup(changeMenu, Timeline::ChangeDefinitionMenuId);
    Popup(changeMenu, Timeline::ChangeDefinitionMenuId);
    ASSERT_EQ(changeMenu.GetTotalItems(), 1);
    MJUIElementMenu* types = changeMenu.GetMenu(0);
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->GetTotalItems(), 3);
    // Item 0 is the sub-menu Deep, so definition A is found at position 1 although its data is 0.
    EXPECT_EQ(types->GetElement(1)->GetId(), Timeline::ChangeDefinitionId);
    EXPECT_EQ(Text(types->GetElement(1)->GetElementDescriptionText()),
              "Change the selected object to use the definition 'A'");

    // The registered Timeline source serves the items when there is one.
    MJAutoPtr2<MJUIElementSource> source(new ZANTimelineUIElementSource());
    Manager().AddElementSource(source);
    Popup(copyMenu, Timeline::NewObjectCopyMenuId);
    EXPECT_EQ(copyMenu.GetMenu(0)->GetTotalItems(), 3);

    // A timeline that refuses every definition: an empty menu.
    RefusingTimeline refusing(m_project.file.get());
    // From here the handler works on another timeline than the fixture's. The copy menu still
    // holds items from the last popup, so the check also shows that a refill with nothing to offer
    // empties it.
    m_handler.SetTimeline(&refusing);
    Popup(copyMenu, Timeline::NewObjectCopyMenuId);
    EXPECT_EQ(copyMenu.GetTotalItems(), 0);

    // A new file has a scene, and so a timeline, but no definitions. That is a different case from
    // definitions that are all refused: here the copy menu shows the notice.
    ZANFile empty;
    m_handler.SetTimeline(empty.GetScene(0)->GetTimeline());
    Popup(copyMenu, Timeline::NewObjectCopyMenuId);
    EXPECT_EQ(Describe(copyMenu), "<There are no objects yet>");
    // The change menu gets no notice and ends up empty, although it held one sub-menu before.
    Popup(changeMenu, Timeline::ChangeDefinitionMenuId);
    EXPECT_EQ(changeMenu.GetTotalItems(), 0);

    // The object types, in registration order.
    MJUIElementMenu objectMenu;
    // This menu is built from the registered object types and not from the project's definitions,
    // so it is filled even while the handler serves the empty file.
    Popup(objectMenu, Timeline::NewObjectMenuId);
    EXPECT_EQ(Describe(objectMenu), "Test Object=0 'Insert a new Test Object object' 2");

    // An element that is no menu changes nothing.
    EXPECT_EQ(Enabled(Timeline::NewObjectCopyMenuId), "1");
    // It carries the menu's id and source but is not an MJUIElementMenu, so there is nothing to
    // fill. The handler still has to claim the notification.
    MJUITestElement plain(Timeline::ms_guid, Timeline::NewObjectCopyMenuId);
    Event notification(&plain, Event::EventMenuPopup);
    EXPECT_TRUE(m_handler.ProcessUINotification(&notification));
}

// New Object Copy puts an instance after the last with a Hold from frame
// 0; New Object puts the definition first and its instance last, both
// undone by one undo; stale indices do nothing.
TEST_F(ZANTimelineInstanceCommandsTest, NewInstancesAndObjects)
{
    Add(m_project.a, "A");
    // The data 0 is the index of definition A. The name "A" is already taken by the first
    // instance, so the new one is called "A 1".
    Command(Timeline::InsertInstanceId, 0);
    EXPECT_EQ(Names(), "A A 1");
    Instance made = TimelineOf()->GetObjectInstance(1);
    EXPECT_EQ(made->GetObjectA().Get(), m_project.a.Get());
    ASSERT_EQ(made->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> hold = made->GetEffect(0);
    EXPECT_NE(dynamic_cast<ZANHoldEffect*>(hold.Get()), nullptr);
    ASSERT_EQ(hold->GetTotalPlacements(), 1);
    EXPECT_EQ(hold->GetPlacement(0)->GetFrameIndex(), 0);
    EXPECT_EQ(hold->GetPlacement(0)->GetType(), ZANPlacement::TypeShow);

    // Here 0 is the index of the object type. The new definition goes to the front of the file,
    // which moves A, B and C up to 1, 2 and 3 until the step is undone.
    Command(Timeline::InsertObjectId, 0);
    EXPECT_EQ(ZANObjectNames(*m_project.file), "Test Object 1 A B C");
    EXPECT_EQ(Names(), "A A 1 Test Object 1");
    Instance object = TimelineOf()->GetObjectInstance(2);
    EXPECT_EQ(object->GetObjectA().Get(), m_project.file->GetObjectA(0).Get());
    EXPECT_NE(dynamic_cast<ZANHoldEffect*>(object->GetEffect(0).Get()), nullptr);
    EXPECT_EQ(UndoSteps(), "Insert Instance,Insert object");

    // A single undo removes both the definition and its instance, because the command records them
    // as one step.
    Undo();
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    EXPECT_EQ(Names(), "A A 1");

    // After the undo the file holds definitions 0 to 2 and there is one object type, so 4 is past
    // the end for both commands. The last value is the marker for an element without data.
    for (int stale : {-1, 4, MJUIElement::NoIntegerData})
    {
        Command(Timeline::InsertInstanceId, stale);
        Command(Timeline::InsertObjectId, stale);
    }
    EXPECT_EQ(UndoSteps(), "Insert Instance");
    EXPECT_EQ(Enabled(Timeline::InsertInstanceId), "1");
    EXPECT_EQ(Enabled(Timeline::InsertObjectId), "1");
}

// Changing to the definition in use records an empty step without a word;
// a change that costs effects asks first, and Cancel leaves everything.
TEST_F(ZANTimelineInstanceCommandsTest, ChangeDefinition)
{
    Instance tween = Add(m_project.c, "tween");
    // The keys stand at 2 and 8 and the effect is 8 frames long, which ZANDescribeEffects writes
    // as "2[2,8]+8": start, keys in brackets, then length.
    tween->InsertEffect(ZANMakeTimingEffect(true, {2, 8}, 8), 0, nullptr);
    Instance still = Add(m_project.c, "still", {{0, 3}});
    MJAutoInterface2<ZANPickyTestObject> picky(new ZANPickyTestObject);
    picky->SetObjectName("Picky", nullptr);
    picky->m_refuseTweens = true;
    // Index 3 places it after A, B and C, which is the data the commands below send. Passing
    // nullptr keeps the setup out of the undo list, so UndoSteps shows only what the commands
    // recorded.
    m_project.file->InsertObject(picky, 3, nullptr);

    Select({});
    EXPECT_EQ(Enabled(Timeline::ChangeDefinitionId), "0");
    EXPECT_EQ(Enabled(Timeline::ChangeDefinitionMenuId), "0");
    Command(Timeline::ChangeDefinitionId, 3);
    EXPECT_EQ(UndoSteps(), "");

    Select({tween, still});
    EXPECT_EQ(Enabled(Timeline::ChangeDefinitionId), "1");
    Command(Timeline::ChangeDefinitionId, 2);
    EXPECT_EQ(UndoSteps(), "Change Object");
    EXPECT_TRUE(m_script.GetMessageBoxes().empty());

    // The answer has to be queued before the command, since the box is asked and answered while
    // the command runs.
    m_script.AnswerMessageBox(MJID::Cancel);
    Command(Timeline::ChangeDefinitionId, 3);
    // One question covers the whole selection, although only the tween would lose an effect. The
    // size is asserted because the next lines read the first entry.
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.GetMessageBoxes()[0].text,
              "For the instance(s) to work with the new definition the following changes must "
              "be made\n\nSome effects must be removed (and replaced with key frames)\n");
    // Only the button set is compared, so other bits in the style do not matter to the test.
    EXPECT_EQ(m_script.GetMessageBoxes()[0].style & MJMB::TypeMask, MJMB::OKCancel);
    EXPECT_EQ(tween->GetObjectA().Get(), m_project.c.Get());
    EXPECT_EQ(still->GetObjectA().Get(), m_project.c.Get());
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,8]+8");
    EXPECT_EQ(UndoSteps(), "Change Object");

    m_script.AnswerMessageBox(MJID::OK);
    Command(Timeline::ChangeDefinitionId, 3);
    EXPECT_EQ(tween->GetObjectA().Get(), picky.Get());
    EXPECT_EQ(still->GetObjectA().Get(), picky.Get());
    EXPECT_EQ(UndoSteps(), "Change Object,Change Object");
    // One step covers both instances and the effects the change removed, so the tween comes back
    // with its keys as well as its old definition.
    Undo();
    EXPECT_EQ(tween->GetObjectA().Get(), m_project.c.Get());
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,8]+8");
}

// The use counts take every scene and the definitions that use one; a
// separated instance lowers the count for the next.
TEST_F(ZANTimelineInstanceCommandsTest, SeparateDefinition)
{
    Instance first = Add(m_project.c, "first");
    Instance second = Add(m_project.c, "second");
    Instance onlyB = Add(m_project.b, "b");
    EXPECT_EQ(m_handler.CountObjectUses(m_project.c), 2);
    // One instance, and A's use.
    EXPECT_EQ(m_handler.CountObjectUses(m_project.b), 2);
    EXPECT_EQ(m_handler.CountObjectUses(m_project.a), 0);

    // Only one instance uses B, but definition A uses it too. That makes two uses, enough for B to
    // count as shared.
    Select({onlyB});
    EXPECT_EQ(Enabled(Timeline::SeparateObjectDefinitionId), "1");
    Select({});
    EXPECT_EQ(Enabled(Timeline::SeparateObjectDefinitionId), "0");

    Select({first, second});
    EXPECT_EQ(Enabled(Timeline::SeparateObjectDefinitionId), "1");
    Command(Timeline::SeparateObjectDefinitionId);
    // One copy is made and not two. C starts with two uses, so the first instance gets a duplicate
    // at index 3; that leaves C with one use, and the second instance keeps the original.
    EXPECT_EQ(m_project.file->GetTotalObjects(), 4);
    EXPECT_EQ(first->GetObjectA().Get(), m_project.file->GetObjectA(3).Get());
    EXPECT_EQ(second->GetObjectA().Get(), m_project.c.Get());
    EXPECT_EQ(UndoSteps(), "Duplicate Object Definition");
    // Nothing is shared any more: nothing to record.
    EXPECT_EQ(Enabled(Timeline::SeparateObjectDefinitionId), "0");
    Command(Timeline::SeparateObjectDefinitionId);
    EXPECT_EQ(UndoSteps(), "Duplicate Object Definition");

    Undo();
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    EXPECT_EQ(first->GetObjectA().Get(), m_project.c.Get());
}

// Lock with mixed and uniform states, draw modes with their check states,
// and masks for one instance only.
TEST_F(ZANTimelineInstanceCommandsTest, LockDrawModeAndMask)
{
    Instance one = Add(m_project.c, "one");
    Instance two = Add(m_project.c, "two");
    Select({});
    EXPECT_EQ(Enabled(Timeline::LockObjectId), "0");
    EXPECT_EQ(Enabled(Timeline::OutlineId), "0");
    Command(Timeline::LockObjectId);
    Command(Timeline::OutlineId);
    EXPECT_EQ(UndoSteps(), "");

    // Set directly with no undo list, so the selection is mixed without a step being recorded.
    one->SetInstanceLocked(true, nullptr);
    Select({one, two});
    EXPECT_EQ(Checked(Timeline::LockObjectId), "2");
    // A mixed selection is locked as a whole; the states are not flipped one by one. Only when
    // every instance is locked does the same command unlock them.
    Command(Timeline::LockObjectId);
    EXPECT_TRUE(one->GetInstanceLocked() && two->GetInstanceLocked());
    EXPECT_EQ(Checked(Timeline::LockObjectId), "1");
    Command(Timeline::LockObjectId);
    EXPECT_FALSE(one->GetInstanceLocked() || two->GetInstanceLocked());
    EXPECT_EQ(Checked(Timeline::LockObjectId), "0");
    EXPECT_EQ(UndoSteps(), "Toggle Lock,Toggle Lock");

    EXPECT_EQ(Checked(Timeline::NormalId), "1");
    EXPECT_EQ(Checked(Timeline::HiddenId), "0");
    Select({one});
    Command(Timeline::StaticId);
    EXPECT_EQ(one->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Static);
    Select({one, two});
    // One instance is Static and the other still Normal, so the check state is mixed while the
    // command stays enabled.
    EXPECT_EQ(Checked(Timeline::StaticId), "2");
    EXPECT_EQ(Enabled(Timeline::StaticId), "1");
    Command(Timeline::HiddenId);
    EXPECT_EQ(one->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Hidden);
    EXPECT_EQ(two->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Hidden);
    EXPECT_EQ(Checked(Timeline::HiddenId), "1");
    // Undo gives each instance its own former mode back, Static for one and Normal for the other,
    // so the step must remember them separately.
    Undo();
    EXPECT_EQ(one->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Static);
    EXPECT_EQ(two->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Normal);

    // The static forms serve a selection of the rows' own.
    ZANTimeline::InstanceSelection rows;
    // Only the second instance is in this selection, while the timeline's own still holds both.
    // The first one staying Static below proves that the static forms act on the selection they
    // are given.
    rows.Select(two.Get(), true, false);
    ZANTimelineCommandHandler::DoInstanceDrawModeCommand(rows, Timeline::OutlineId);
    ZANTimelineCommandHandler::DoLockInstanceCommand(rows);
    EXPECT_EQ(two->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Outline);
    EXPECT_TRUE(two->GetInstanceLocked());
    EXPECT_EQ(one->GetDrawMode().GetType(), ZANObjectInstanceDrawMode::Static);

    // Masks: one instance, and only the state it lacks.
    EXPECT_EQ(Enabled(Timeline::SetMaskId) + Enabled(Timeline::UnsetMaskId), "00");
    // The two results joined read as a pair, Set Mask first: "10" means it can be set, "01" that
    // it can be removed, "00" that neither applies, as with two instances selected.
    Select({one});
    EXPECT_EQ(Enabled(Timeline::SetMaskId) + Enabled(Timeline::UnsetMaskId), "10");
    Command(Timeline::SetMaskId);
    EXPECT_EQ(one->GetClipDepth(), 1);
    EXPECT_EQ(Enabled(Timeline::SetMaskId) + Enabled(Timeline::UnsetMaskId), "01");
    Command(Timeline::UnsetMaskId);
    EXPECT_EQ(one->GetClipDepth(), 0);
    // The command is sent although it is disabled for two instances. It must refuse by itself, and
    // the clip depth stays 0.
    Select({one, two});
    Command(Timeline::SetMaskId);
    EXPECT_EQ(one->GetClipDepth(), 0);
    // The step that set both to Hidden was undone and is missing here. The second "Set Draw Mode"
    // is the Outline from the static form.
    EXPECT_EQ(UndoSteps(), "Toggle Lock,Toggle Lock,Set Draw Mode,Set Draw Mode,Toggle Lock,"
                           "Set Mask,Unset Mask");
}

// Set Effect fills up to the next effect or the end, or splits the effect
// it lands in at its key placements.
TEST_F(ZANTimelineInstanceCommandsTest, SetEffect)
{
    constexpr int still = ms_still, tween = ms_tween;
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> effects; // start, length of stills
        bool keyed;                               // a tween with keys 10, 20, 30 to 40
        int type;
        const char* after;
    };
    // Every case acts at frame 25 of 50. After 0+5 the new effect runs to the end, 25+25. Before
    // an effect at 30 it stops there, 25+5. Inside the tween, which runs from 10 to 40, a
    // one-placement type cuts it at its keys into 10+10, 20+10 and 30+10, while a type with
    // several placements keeps the keys as a single effect.
    const std::vector<Case> cases = {
        {"after the last effect", {{0, 5}}, false, still, "0+5 25+25"},
        {"before the first effect", {{30, 5}}, false, tween, "25+5 30+5"},
        {"without any effect", {}, false, still, "25+25"},
        {"a one-placement type in a tween", {}, true, still, "10+10 20+10 30+10"},
        {"a several-placement type in a tween", {}, true, tween, "10[10,20,30]+30"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each case adds a further instance and the earlier ones stay on the timeline. Only the
        // new one is selected, so the cases do not disturb each other.
        Instance instance = Add(m_project.c, "i");
        for (auto [start, length] : test.effects)
            instance->InsertEffect(ZANMakeTimingEffect(false, {start}, length), -1, nullptr);
        if (test.keyed)
            instance->InsertEffect(ZANMakeTimingEffect(true, {10, 20, 30}, 30), 0, nullptr);
        const std::string before = ZANDescribeEffects(*instance);
        Select({instance}, 25);
        EXPECT_EQ(Enabled(Timeline::SetEffectId, test.type), "1");
        Command(Timeline::SetEffectId, test.type);
        EXPECT_EQ(ZANDescribeEffects(*instance), test.after);
        // Each key keeps where it stood.
        for (int e = 0; e < instance->GetTotalEffects(); ++e)
        {
            // The test's own effects have placements whose x equals their frame, so a key that was
            // moved or rebuilt from another frame would show a mismatch. Only the first placement
            // of each effect is checked.
            MJAutoInterface2<const ZANPlacement> key = instance->GetEffect(e)->GetPlacement(0);
            // A placement at 25 was made by the command and not by the test, so it is not held to
            // that rule.
            if (key->GetFrameIndex() != 25)
            {
                EXPECT_EQ(key->GetTransformation().GetTranslation().x, key->GetFrameIndex());
            }
        }
        Undo();
        EXPECT_EQ(ZANDescribeEffects(*instance), before);
    }
    // Every case undid its own step, and the setup recorded none, so the position is back at the
    // start.
    EXPECT_EQ(UndoSteps(), "");
}

// Set Effect needs a single frame and a type that every selected instance accepts to be enabled.
// The command itself is more lenient: it skips instances that refuse, yet it ignores a range of
// frames or a type index outside the list without recording a step.
TEST_F(ZANTimelineInstanceCommandsTest, SetEffectRefusalsAndStaleTypes)
{
    Instance plain = Add(m_project.c, "plain");
    MJAutoInterface2<ZANPickyTestObject> picky(new ZANPickyTestObject);
    picky->m_refuseTweens = true;
    m_project.file->InsertObject(picky, 3, nullptr);
    Instance refusing(new ZANObjectInstance);
    refusing->SetObject(picky);
    TimelineOf()->InsertObjectInstance(refusing, 1, nullptr);

    // Frames 5 to 6 make a range of two, which disables the command even for a type both instances
    // accept. Sending it anyway leaves the undo list empty, as checked further down.
    Select({plain, refusing}, 5, 6);
    EXPECT_EQ(Enabled(Timeline::SetEffectId, ms_still), "0");
    Command(Timeline::SetEffectId, ms_still);
    Select({plain, refusing}, 5);
    EXPECT_EQ(Enabled(Timeline::SetEffectId, ms_tween), "1");
    EXPECT_EQ(Enabled(Timeline::SetEffectId, ms_refusing), "0");
    // Types run from 0 to 4. For an index past the end the update leaves the element's state
    // alone, which is neither enabled nor disabled.
    EXPECT_EQ(Enabled(Timeline::SetEffectId, 5), "");
    Command(Timeline::SetEffectId, 5);
    Command(Timeline::SetEffectId, -1);
    EXPECT_EQ(UndoSteps(), "");
    // The refusing instance is passed over; the step stands.
    Command(Timeline::SetEffectId, ms_refusing);
    // The new effect starts at the selected frame 5 and reaches the end of the 50 frames, hence a
    // length of 45.
    EXPECT_EQ(ZANDescribeEffects(*plain), "5+45");
    EXPECT_EQ(ZANDescribeEffects(*refusing), "");
    // With only the refusing instance selected nothing can change, but a second "Set effect" step
    // is recorded all the same.
    Select({refusing}, 5);
    Command(Timeline::SetEffectId, ms_refusing);
    EXPECT_EQ(UndoSteps(), "Set effect,Set effect");
    // Nothing selected: enabled, and an empty step.
    Select({}, 5);
    EXPECT_EQ(Enabled(Timeline::SetEffectId, ms_refusing), "1");
}

// Add Effect opens the dialog for the first instance; Edit Effect only for
// one effect that is neither a Hold nor a Hide.
TEST_F(ZANTimelineInstanceCommandsTest, AddAndEditEffect)
{
    // The lengths 3 and 7 differ so that "edit 7" in the dialog log can only mean the second
    // instance's effect.
    Instance first = Add(m_project.c, "first", {{0, 3}});
    Instance second = Add(m_project.c, "second", {{5, 7}});
    // These two are selected without belonging to any instance. The type alone must be enough to
    // disable Edit Effect.
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
    MJAutoInterface2<ZANEffect> hide(new ZANHideEffect());
    auto& effects = TimelineOf()->GetEffectSelection();

    Select({});
    EXPECT_EQ(Enabled(Timeline::AddEffectId), "0");
    Command(Timeline::AddEffectId);
    // Selected in reverse of their timeline order, so "new on second" shows that the first one
    // selected counts and not the first on the timeline.
    Select({second, first});
    EXPECT_EQ(Enabled(Timeline::AddEffectId), "1");
    Command(Timeline::AddEffectId);

    // The effect selected stays when a right press on an empty cell selects
    // another frame or instance: it is then no effect under the frame.
    struct Case
    {
        const char* what;
        std::vector<MJAutoInterface2<ZANEffect>> selected;
        std::vector<Instance> instances;
        int frame;
        const char* enabled;
    };
    // The selected effect starts at 5 and is 7 long, so it covers frames 5 to 11. Frame 6 is
    // inside, 4 and 12 just miss it on either side, and a range of 2 to 5 touches its first frame.
    // A frame of -1 puts no limit on it, and neither does an empty instance selection.
    const std::vector<Case> cases = {
        {"none", {}, {second, first}, -1, "0"},
        {"a Hold", {hold}, {second, first}, -1, "0"},
        {"a Hide", {hide}, {second, first}, -1, "0"},
        {"two effects", {first->GetEffect(0), second->GetEffect(0)}, {second, first}, -1, "0"},
        {"one effect", {second->GetEffect(0)}, {second, first}, -1, "1"},
        {"one effect, a frame in it", {second->GetEffect(0)}, {second}, 6, "1"},
        {"one effect, frames reaching into it", {second->GetEffect(0)}, {}, 2, "1"},
        {"one effect, a frame after it", {second->GetEffect(0)}, {second}, 12, "0"},
        {"one effect, a frame before it", {second->GetEffect(0)}, {second}, 4, "0"},
        {"one effect, another instance", {second->GetEffect(0)}, {first}, -1, "0"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        auto& instances = TimelineOf()->GetObjectInstanceSelection();
        instances.UnselectAll();
        for (const Instance& instance : test.instances)
            instances.Select(instance.Get(), true, false);
        // "Reaching into it": frames 2 to 5 against an effect from frame 5.
        TimelineOf()->GetFrameSelection().Select(test.frame, test.frame == 2 ? 5 : test.frame);
        effects.UnselectAll();
        for (const MJAutoInterface2<ZANEffect>& effect : test.selected)
            effects.Select(effect.Get(), true, false);
        EXPECT_EQ(Enabled(Timeline::EditEffectId), test.enabled);
        // Sent for the disabled cases as well. The log below holds three "edit 7" entries, one for
        // each enabled case, so the command makes the same check as the update.
        Command(Timeline::EditEffectId);
    }
    effects.UnselectAll();
    EXPECT_EQ(m_handler.m_dialogs,
              (std::vector<std::string>{"new on second", "edit 7", "edit 7", "edit 7"}));
}

// Add Sound Track reads "Change Sound Track" once there is one and replaces
// it; a cancelled dialog records nothing; Delete takes it away undoably.
TEST_F(ZANTimelineInstanceCommandsTest, SoundTrack)
{
    // The whole log is compared here: without a sound track the update must not touch the
    // element's text.
    EXPECT_EQ(UpdateLog(Timeline::AddSoundTrackId), (std::vector<std::string>{"Enable 100 1"}));
    EXPECT_EQ(Enabled(Timeline::DeleteSoundTrackId), "0");
    Command(Timeline::DeleteSoundTrackId);
    // No file answer has been queued yet, so the dialog counts as cancelled and neither a track
    // nor a step results.
    Command(Timeline::AddSoundTrackId);
    EXPECT_EQ(TimelineOf()->GetSoundTrack(), nullptr);
    EXPECT_EQ(UndoSteps(), "");

    // The first pass adds a track to an empty timeline, and the second replaces it through the
    // same command.
    for (const char* path : {"/music/first.wav", "/music/second.ogg"})
    {
        MJFileDialogAnswer answer;
        answer.ok = true;
        answer.paths = {path};
        m_script.AnswerFileDialog(answer);
        Command(Timeline::AddSoundTrackId);
        // Asserted and not just expected, because the next lines dereference the track.
        ASSERT_NE(TimelineOf()->GetSoundTrack(), nullptr);
        EXPECT_TRUE(TimelineOf()->GetSoundTrack()->GetSoundResource().IsExternal());
        EXPECT_EQ(Text(TimelineOf()->GetSoundTrack()->GetSoundResource().GetFilename()), path);
    }
    ASSERT_FALSE(m_script.GetFileDialogs().empty());
    // The dialog must be one for opening a file, not for saving.
    EXPECT_FALSE(m_script.GetFileDialogs().back().save);
    EXPECT_EQ(UpdateLog(Timeline::AddSoundTrackId),
              (std::vector<std::string>{"Text 100 Change Sound Track", "Enable 100 1"}));
    EXPECT_EQ(Enabled(Timeline::DeleteSoundTrackId), "1");

    Command(Timeline::DeleteSoundTrackId);
    EXPECT_EQ(TimelineOf()->GetSoundTrack(), nullptr);
    // A replacement is recorded under the same description as a first track, although the menu
    // text differs.
    EXPECT_EQ(UndoSteps(), "Add Sound Track,Add Sound Track,Delete Sound Track");
    // The first undo brings back the deleted second.ogg and the next one first.wav, so a replaced
    // track has to survive in its undo step.
    Undo();
    Undo();
    ASSERT_NE(TimelineOf()->GetSoundTrack(), nullptr);
    EXPECT_EQ(Text(TimelineOf()->GetSoundTrack()->GetSoundResource().GetFilename()),
              "/music/first.wav");
}

// The 52 entries, in the order they are searched, and each one answered.
TEST_F(ZANTimelineInstanceCommandsTest, TheCommandMapReachesEveryHandler)
{
    // Short names to keep the table readable: command, update and menu popup.
    constexpr int C = Event::EventCommand, U = Event::EventUpdate, P = Event::EventMenuPopup;
    // There are 26 ids with two entries each: a command, or a popup for the menus 10, 11 and 12,
    // followed by its update. A new command needs its pair here at the position it has in the map,
    // and the total below has to grow by two.
    const std::vector<std::pair<int, int>> expected = {
        {10, P}, {10, U}, {1, C},  {1, U},   {11, P},  {11, U},  {2, C},  {2, U},  {12, P},
        {12, U}, {13, C}, {13, U}, {16, C},  {16, U},  {3, C},   {3, U},  {4, C},  {4, U},
        {5, C},  {5, U},  {6, C},  {6, U},   {7, C},   {7, U},   {8, C},  {8, U},  {9, C},
        {9, U},  {14, C}, {14, U}, {60, C},  {60, U},  {61, C},  {61, U}, {71, C}, {71, U},
        {72, C}, {72, U}, {37, C}, {37, U},  {31, C},  {31, U},  {33, C}, {33, U}, {35, C},
        {35, U}, {38, C}, {38, U}, {100, C}, {100, U}, {101, C}, {101, U}};
    // Asserted because the loop uses the map's total to index the expected list, which would be
    // read past its end if the map had grown.
    ASSERT_EQ(ZANTimelineCommandHandler::ms_event_map_total, 52);
    for (int i = 0; i < ZANTimelineCommandHandler::ms_event_map_total; ++i)
    {
        const auto& entry = ZANTimelineCommandHandler::ms_event_map[i];
        // Failure messages count the entries from 1.
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(entry.source == Timeline::ms_guid);
        EXPECT_EQ(std::make_pair(entry.id, static_cast<int>(entry.type)), expected[i]);
    }

    // Every entry answers, with nothing selected (Insert Frames opens its
    // dialog and is left out).
    Instance instance = Add(m_project.c, "i", {{0, 3}});
    // The instance stays on the timeline unselected, so a command that wrongly acted without a
    // selection would have something to change.
    Select({});
    for (auto [id, kind] : expected)
    {
        if (id == Timeline::InsertFramesId && kind == C)
            continue;
        SCOPED_TRACE(std::to_string(id) + "/" + std::to_string(kind));
        // Popups need a real menu to fill, while the other kinds take a plain test element. Both
        // are built anew for each entry so nothing carries over.
        MJUIElementMenu menu;
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIElement* target = &element;
        if (kind == P)
        {
            menu.SetSourceGUID(Timeline::ms_guid);
            menu.SetId(id);
            target = &menu;
        }
        Event notification(target, static_cast<Event::EventType>(kind));
        EXPECT_TRUE(m_handler.ProcessUINotification(&notification));
    }
    // The elements carry no integer data, nothing is selected and no file answer is queued, so
    // each command that was sent must leave the undo list empty.
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_EQ(TimelineOf()->GetTotalObjectInstances(), 1);
}
