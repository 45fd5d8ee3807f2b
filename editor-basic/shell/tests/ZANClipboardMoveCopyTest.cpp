// Moving, copying and reordering dropped items between two open projects:
// what each operation records in which undo list, what it hands back, and
// that a move between projects stays one linked step in both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

// Runs the clipboard handler's move, copy and reorder calls on a live application with two open
// projects and checks what they leave behind. The fixture builds both projects without undo steps,
// so whatever the undo lists hold later comes from the calls under test. A test picks items by
// position into a vector, hands it to the handler, and reads the projects back as short strings of
// names and steps. The vector works both ways: it names the items to take and, after a successful
// move or copy, holds them as they stand at the destination.
extern "C" void ZANRegister();

namespace
{
using Handler = ZANClipboardCommandHandler;
using Clip = ZANOleDataSource;
using Names = std::vector<std::string>;

class BasicEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override { ZANRegister(); }
};

// Two open projects. The first, "P": definitions A (using B), B and C, and
// the scenes S1 (instances a0, b1, c2; actions x, y on frame 0), S2 and S3.
// The second, "Q": the definition D and one scene Q1 with the action q.
class ZANClipboardMoveCopyTest : public MJGuiTest
{
protected:
    // The edits here pass a null last argument, and the two closing checks hold that this left
    // both undo lists empty. The tests compare whole lists, so a step recorded here would break
    // them.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJDialogService::SetScript(&m_script);
        m_app = std::make_unique<BasicEditorApp>();
        m_app->SetAppName("ZANClipboardMoveCopyTest");
        ASSERT_TRUE(m_app->InitInstance());
        ZANCoreOptions::Get()->SetAlwaysCopyObjects(false);
        // Read before File New is sent, because the new project's view becomes the active one. The
        // first project is the one the application opens with.
        m_p = Frame().GetActiveView();
        MJUITestElement fileNew(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::FileNew);
        MJUIEventNotification newFile(&fileNew, MJUIEventNotification::EventCommand);
        Frame().ProcessUINotification(&newFile);
        m_q = Frame().GetActiveView();
        ASSERT_NE(m_p, m_q);

        ZANFile& p = P();
        for (const char* name : {"A", "B", "C"})
            m_defs.push_back(Definition(p, name));
        // A uses B, so copying A into another project has to bring B along. The object counts in
        // the Instances test rest on this.
        m_defs[0]->m_uses = m_defs[1];
        // A new project already has one scene, which is renamed rather than added. S2 and S3 then
        // follow at 1 and 2.
        p.GetScene(0)->SetSceneName("S1", nullptr);
        for (const char* name : {"S2", "S3"})
            AddScene(p, name);
        // The name joins a letter and the index: i = 1 gives "b1", an instance of definition B.
        for (int i = 0; i < 3; ++i)
            AddInstance(*Timeline(p, 0), m_defs[static_cast<std::size_t>(i)],
                        std::string(1, static_cast<char>('a' + i)) + std::to_string(i));
        for (const char* text : {"x", "y"})
            Actions(p).InsertAction(ZANMakeTestAction(text), Actions(p).GetTotalActions(), nullptr);

        ZANFile& q = Q();
        Definition(q, "D");
        q.GetScene(0)->SetSceneName("Q1", nullptr);
        Actions(q).InsertAction(ZANMakeTestAction("q"), 0, nullptr);
        ASSERT_EQ(p.GetUndoList().GetTotalCommands(), 0);
        ASSERT_EQ(q.GetUndoList().GetTotalCommands(), 0);
    }
    // This also runs when an ASSERT stopped SetUp half-way, so it stays clear of m_p and m_q,
    // which may still be null then.
    void TearDown() override
    {
        // The switch is static and would otherwise stay on for the tests that follow.
        Handler::SetFailingPastesForTesting(false);
        // The fixture's own references to the definitions go before the application that holds
        // their project does.
        m_defs.clear();
        MJDataSource::FlushClipboard();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        // The service was given the address of a member, which dies with the fixture. It is taken
        // back after the application has gone, so the script is there for the whole shutdown.
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    // Needs a started application. A main frame of another type makes the reference cast throw
    // instead of returning null.
    ZANBasicMainFrame& Frame() { return dynamic_cast<ZANBasicMainFrame&>(*m_app->GetMainFrame()); }
    ZANFile& P() { return m_p->GetFile(); }
    ZANFile& Q() { return m_q->GetFile(); }
    static ZANTimeline* Timeline(ZANFile& file, int scene)
    {
        return file.GetScene(scene)->GetTimeline();
    }
    // Adds a first frame, without an undo step, when the timeline has none. SetUp has seen to that
    // for the first scene of both projects, so the calls in the tests just read.
    static ZANActionList& Actions(ZANFile& file, int scene = 0)
    {
        ZANTimeline* timeline = Timeline(file, scene);
        if (timeline->GetTotalFrames() == 0)
            timeline->InsertFrames(1, 0, nullptr);
        return timeline->GetFrame(0)->GetActionList();
    }
    // Appends the definition and hands back a reference to it. SetUp keeps those of P in m_defs
    // and drops that of D.
    static MJAutoInterface2<ZANUsingTestObject> Definition(ZANFile& file, const char* name)
    {
        MJAutoInterface2<ZANUsingTestObject> object(new ZANUsingTestObject);
        object->SetObjectName(name, nullptr);
        file.InsertObject(object, file.GetTotalObjects(), nullptr);
        return object;
    }
    static void AddScene(ZANFile& file, const char* name)
    {
        MJAutoInterface2<ZANScene> scene(new ZANScene(nullptr));
        file.InsertScene(scene, file.GetTotalScenes(), nullptr);
        scene->SetSceneName(name, nullptr);
    }
    static void AddInstance(ZANTimeline& timeline, MJAutoInterface2<ZANObject> object,
                            const std::string& name)
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->SetInstanceName(name.c_str(), nullptr);
        // The centring test reads and writes a position through effect 0 and its placement 0, so
        // an instance needs an effect from the start.
        instance->InsertEffect(ZANMakeTimingEffect(false, {0}, 1), -1, nullptr);
        if (timeline.GetTotalFrames() == 0)
            timeline.InsertFrames(1, 0, nullptr);
        // Appending keeps the instances in the order they are added, which the tests then use as
        // their indexes.
        timeline.InsertObjectInstance(instance, timeline.GetTotalObjectInstances(), nullptr);
    }

    static std::string SceneNames(ZANFile& file)
    {
        std::string names;
        for (int i = 0; i < file.GetTotalScenes(); ++i)
            names += (i ? " " : "") + std::string(file.GetScene(i)->GetSceneName());
        return names;
    }
    static std::string InstanceNames(ZANTimeline* timeline)
    {
        std::string names;
        for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
            names +=
                (i ? " " : "") + std::string(timeline->GetObjectInstance(i)->GetInstanceName());
        return names;
    }
    // Joins the descriptions, not the bare texts: the action made from "y" reads "Test 'y'".
    static std::string ActionTexts(ZANActionList& list)
    {
        std::string texts;
        for (int i = 0; i < list.GetTotalActions(); ++i)
            texts += (i ? " " : "") + std::string(list.GetAction(i)->GetDescription());
        return texts;
    }
    // The undo list as "name#sequence,...".
    static std::string Steps(ZANFile& file)
    {
        // A non-zero sequence number shows as "#linked" and not as its value, so the expected
        // strings don't depend on which number was handed out. A linked move followed by a plain
        // reorder reads "Move Scene(s)#linked,Move Scenes".
        std::string steps;
        ZANUndoList& undo = file.GetUndoList();
        for (int i = 0; i < undo.GetTotalCommands(); ++i)
            steps += (i ? "," : "") + std::string(undo.GetCommandDescription(i)) +
                     (undo.GetCommandSequenceNumber(i) != 0 ? "#linked" : "");
        return steps;
    }
    // The current index stands just past the last step done, hence the minus one. At least one
    // step must be done, or the index asked for would be -1.
    static int LastSequence(ZANFile& file)
    {
        ZANUndoList& undo = file.GetUndoList();
        return undo.GetCommandSequenceNumber(undo.GetCurrentCommandIndex() - 1);
    }
    void Send(ZANBasicView* view, int id)
    {
        MJUITestElement element(MJUIStandardElementSource::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        view->ProcessUINotification(&notification);
    }
    // The positions are those at the time of the call. After a move the same index can name
    // another scene, so tests pick afresh before the next operation.
    Clip::SceneVector Scenes(ZANFile& file, std::vector<int> indexes)
    {
        Clip::SceneVector scenes;
        for (int i : indexes)
            scenes.push_back(file.GetScene(i));
        return scenes;
    }
    Clip::InstanceVector Instances(ZANTimeline* timeline, std::vector<int> indexes)
    {
        Clip::InstanceVector instances;
        for (int i : indexes)
            instances.push_back(timeline->GetObjectInstance(i));
        return instances;
    }

    MJDialogScript m_script;
    std::unique_ptr<BasicEditorApp> m_app;
    // Plain pointers to views the application owns. They are set in SetUp and are the way P() and
    // Q() reach the files.
    ZANBasicView* m_p = nullptr;
    ZANBasicView* m_q = nullptr;
    // A, B and C at 0, 1 and 2.
    std::vector<MJAutoInterface2<ZANUsingTestObject>> m_defs;
};
} // namespace

// Scenes between and within projects: taking every scene of a project
// copies them; a move onto their own place records nothing; an index of -1
// or past the end puts them last; a move between projects is one linked step
// in each.
TEST_F(ZANClipboardMoveCopyTest, Scenes)
{
    // Asks for a move, since the copy flag is false, but takes all three scenes of P, so the
    // handler copies instead. Q ends with the three copies in front of Q1, four scenes in all.
    Clip::SceneVector all = Scenes(P(), {0, 1, 2});
    Handler::DoSceneMoveCopy(all, &Q(), 0, false, false);
    EXPECT_EQ(SceneNames(P()), "S1 S2 S3") << "the source keeps its scenes";
    EXPECT_EQ(Steps(P()), "") << "and records nothing";
    EXPECT_EQ(Steps(Q()), "Copy Scene(s)");
    ASSERT_EQ(all.size(), 3u) << "the list holds the copies";
    EXPECT_EQ(all[0]->GetFile(), &Q());
    EXPECT_EQ(Q().FindSceneIndex(all[0].Get()), 0);
    EXPECT_EQ(Q().GetTotalScenes(), 4);

    // The target index counts places before the scene is taken out. For the scene at 1, both 1
    // (before itself) and 2 (right behind itself) therefore mean where it already is.
    for (int index : {1, 2})
    {
        Clip::SceneVector own = Scenes(P(), {1});
        Handler::DoSceneMoveCopy(own, &P(), index, false, false);
        EXPECT_EQ(SceneNames(P()), "S1 S2 S3") << index;
    }
    EXPECT_EQ(Steps(P()), "") << "a move onto its own place is no step";

    // Q has four scenes here, so the copies land at 4 and then at 5.
    for (int index : {-1, 99})
    {
        Clip::SceneVector copy = Scenes(P(), {0});
        Handler::DoSceneMoveCopy(copy, &Q(), index, true, false);
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_EQ(Q().FindSceneIndex(copy[0].Get()), Q().GetTotalScenes() - 1) << index;
    }

    Clip::SceneVector moved = Scenes(P(), {1});
    Handler::DoSceneMoveCopy(moved, &Q(), 1, false, false);
    EXPECT_EQ(SceneNames(P()), "S1 S3");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Q().FindSceneIndex(moved[0].Get()), 1);
    EXPECT_EQ(Steps(P()), "Move Scene(s)#linked");
    EXPECT_EQ(LastSequence(P()), LastSequence(Q()));
    // Two unlinked steps would both have the number 0 and compare as equal, so the match above
    // proves a link only together with this check.
    EXPECT_NE(LastSequence(P()), 0);

    // S2 has left, so index 1 of P is now S3.
    Clip::SceneVector order = Scenes(P(), {1});
    Handler::DoReorderScenes(order, 0);
    EXPECT_EQ(SceneNames(P()), "S3 S1");
    EXPECT_EQ(order[0]->GetSceneName(), MJString("S3")) << "a reorder keeps its list";
    EXPECT_EQ(Steps(P()), "Move Scene(s)#linked,Move Scenes");
}

// Two instances moved between two scenes of one project: one step, undone
// as one; within their own timeline a move reorders ("Move Object"); into
// another project without the paste offset.
TEST_F(ZANClipboardMoveCopyTest, Instances)
{
    Clip::InstanceVector two = Instances(Timeline(P(), 0), {0, 1});
    Handler::DoInstanceMoveCopy(two, Timeline(P(), 1), -1, false, false, 0);
    EXPECT_EQ(InstanceNames(Timeline(P(), 0)), "c2");
    EXPECT_EQ(Timeline(P(), 1)->GetTotalObjectInstances(), 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->GetTimeline(), Timeline(P(), 1));
    // Two timelines change but they belong to one project, so there is a single step without a
    // link.
    EXPECT_EQ(Steps(P()), "Move Object(s)");
    EXPECT_EQ(P().GetTotalObjects(), 3) << "the definitions stay the project's own";
    Send(m_p, MJUIStandardCommand::EditUndo);
    EXPECT_EQ(InstanceNames(Timeline(P(), 0)), "a0 b1 c2");
    EXPECT_EQ(Timeline(P(), 1)->GetTotalObjectInstances(), 0);

    Clip::InstanceVector last = Instances(Timeline(P(), 0), {2});
    Handler::DoInstanceMoveCopy(last, Timeline(P(), 0), 0, false, false, 60);
    EXPECT_EQ(InstanceNames(Timeline(P(), 0)), "c2 a0 b1");
    // The scene now reads "c2 a0 b1", so index 0 is c2, and -1 sends it back to the end.
    Clip::InstanceVector first = Instances(Timeline(P(), 0), {0});
    Handler::DoReorderInstances(first, -1);
    EXPECT_EQ(InstanceNames(Timeline(P(), 0)), "a0 b1 c2");
    EXPECT_EQ(Steps(P()), "Move Object,Move Object") << "the undone move made way";

    Clip::InstanceVector copied = Instances(Timeline(P(), 0), {0});
    Handler::DoInstanceMoveCopy(copied, Timeline(Q(), 0), 0, true, false, 0);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(Timeline(Q(), 0)->FindObjectInstance(copied[0].Get()), 0);
    EXPECT_EQ(Steps(Q()), "Copy Object(s)");
    EXPECT_EQ(Q().GetTotalObjects(), 3) << "D, and copies of A and the B it uses";
}

// With a centre, instances copied, or moved from another timeline, stand
// as a group centred on it (the paste offset left out) in the same step,
// each where it was in the group; a move within the timeline only reorders.
TEST_F(ZANClipboardMoveCopyTest, InstancesCentredOnAPoint)
{
    auto at = [](const MJAutoInterface2<ZANObjectInstance>& instance)
    { return instance->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation(); };
    ZANTimeline* s1 = Timeline(P(), 0);
    // The two places span a box from (100, 200) to (700, 400) with its middle at (400, 300).
    // Centring on (5000, 3000) shifts both by (4600, 2700), which gives (4700, 2900) and (5300,
    // 3100). The offset of 60 passed below must not show in these numbers.
    s1->GetObjectInstance(0)->GetEffect(0)->GetPlacement(0)->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(100, 200));
    s1->GetObjectInstance(1)->GetEffect(0)->GetPlacement(0)->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(700, 400));
    const MJGeometry::MJPoint2D centre(5000, 3000);
    // A copy into the other project, a copy into the very timeline the instances come from, and a
    // move into another scene of the same project.
    const struct
    {
        bool copy;
        bool otherProject;
        int scene;
        const char* step;
    } cases[] = {{true, true, 0, "Copy Object(s)"},
                 {true, false, 0, "Copy Object(s)"},
                 {false, false, 1, "Move Object(s)"}};
    for (const auto& c : cases)
    {
        ZANTimeline* into = Timeline(c.otherProject ? Q() : P(), c.scene);
        SCOPED_TRACE(c.step);
        Clip::InstanceVector two = Instances(s1, {0, 1});
        Handler::DoInstanceMoveCopy(two, into, -1, c.copy, false, 60, &centre);
        ASSERT_EQ(two.size(), 2u);
        // The test definitions have no size: the group's box runs between
        // the two places.
        EXPECT_DOUBLE_EQ(at(two[0]).x, 4700);
        EXPECT_DOUBLE_EQ(at(two[0]).y, 2900);
        EXPECT_DOUBLE_EQ(at(two[1]).x, 5300);
        EXPECT_DOUBLE_EQ(at(two[1]).y, 3100);
        ZANFile& file = *into->GetFile();
        EXPECT_EQ(std::string(file.GetUndoList().GetCommandDescription(
                      file.GetUndoList().GetCurrentCommandIndex() - 1)),
                  c.step);
        // Undone in the receiver's project, so the next case starts from the same three instances.
        // It also shows that the copying or moving and the centring are one step.
        file.GetUndoList().UndoCommand();
        EXPECT_EQ(InstanceNames(s1), "a0 b1 c2");
        EXPECT_DOUBLE_EQ(at(s1->GetObjectInstance(0)).x, 100) << "the originals stay";
    }

    // The centre is passed here too, but the instance goes to the end of its own timeline and
    // keeps its x of 100.
    Clip::InstanceVector own = Instances(s1, {0});
    Handler::DoInstanceMoveCopy(own, s1, -1, false, false, 0, &centre);
    EXPECT_EQ(InstanceNames(s1), "b1 c2 a0");
    EXPECT_DOUBLE_EQ(at(s1->GetObjectInstance(2)).x, 100);
}

// Actions moved into another project: "Move Action(s)" in both under one
// number, undone from either and redone from the other; reorders are "Move
// Actions".
TEST_F(ZANClipboardMoveCopyTest, ActionsBetweenProjects)
{
    Clip::ActionVector actions{Actions(P()).GetAction(0)};
    // Q's list holds q at 0, so x, appended by -1, is found at 1.
    Handler::DoActionMoveCopy(actions, &Actions(Q()), -1, false);
    EXPECT_EQ(ActionTexts(Actions(P())), "Test 'y'");
    EXPECT_EQ(Actions(Q()).GetTotalActions(), 2);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(Actions(Q()).FindAction(actions[0].Get()), 1);
    EXPECT_EQ(Steps(P()), "Move Action(s)#linked");
    EXPECT_EQ(Steps(Q()), "Move Action(s)#linked");
    EXPECT_EQ(LastSequence(P()), LastSequence(Q()));

    // First undone from Q and redone from P, then the other way round. Each command goes to one
    // view, yet the counts must change in both projects.
    for (auto [undo, redo] : {std::pair{m_q, m_p}, std::pair{m_p, m_q}})
    {
        Send(undo, MJUIStandardCommand::EditUndo);
        EXPECT_EQ(Actions(P()).GetTotalActions(), 2);
        EXPECT_EQ(Actions(Q()).GetTotalActions(), 1);
        Send(redo, MJUIStandardCommand::EditRedo);
        EXPECT_EQ(Actions(P()).GetTotalActions(), 1);
        EXPECT_EQ(Actions(Q()).GetTotalActions(), 2);
    }

    Clip::ActionVector own{Actions(Q()).GetAction(1)};
    Handler::DoActionMoveCopy(own, &Actions(Q()), 0, false);
    EXPECT_EQ(Actions(Q()).GetAction(0), own[0]) << "moved to the front of its own list";
    Clip::ActionVector back{Actions(Q()).GetAction(0)};
    // Index 2 is past the end of this list of two, counted before the action is taken out, so x
    // goes behind q again.
    Handler::DoReorderActions(back, 2);
    EXPECT_EQ(Steps(Q()), "Move Action(s)#linked,Move Actions,Move Actions");
}

// Definitions copied into their own project land after the last one and
// come back in the list; new instances of definitions are one "Clone
// Object(s)" step, centred on a point when one is given.
TEST_F(ZANClipboardMoveCopyTest, DefinitionsAndNewInstances)
{
    Clip::ObjectVector definitions{m_defs[2]};
    Handler::DoObjectCopy(definitions, &P(), false);
    EXPECT_EQ(P().GetTotalObjects(), 4);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_NE(definitions[0].Get(), m_defs[2].Get());
    EXPECT_EQ(P().FindObjectIndex(definitions[0].Get()), 3);
    EXPECT_EQ(Steps(P()), "Copy Object Definition(s)");

    // Scene S2 has no instances yet, so the new one is found at 0 although -1 was asked for.
    Clip::ObjectVector used{m_defs[1]};
    Clip::InstanceVector made;
    const MJGeometry::MJPoint2D centre(2000, 1000);
    Handler::DoAddObjectInstances(used, Timeline(P(), 1), -1, made, &centre);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Timeline(P(), 1)->FindObjectInstance(made[0].Get()), 0);
    EXPECT_EQ(Steps(P()), "Copy Object Definition(s),Clone Object(s)");
    // The box is relative to the object's origin, which the translation places. The middle on the
    // stage is therefore translation + left + half the width: a box from 0 to 400 would need x =
    // 1800 to be centred on 2000.
    const MJDrawRect bounds = m_defs[1]->GetBoundingRectTwips();
    const MJGeometry::MJPoint2D at =
        made[0]->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation();
    EXPECT_DOUBLE_EQ(at.x + bounds.left + (bounds.right - bounds.left) / 2.0, 2000);
    EXPECT_DOUBLE_EQ(at.y + bounds.top + (bounds.bottom - bounds.top) / 2.0, 1000);
    Send(m_p, MJUIStandardCommand::EditUndo);
    EXPECT_EQ(Timeline(P(), 1)->GetTotalObjectInstances(), 0) << "one step";
}

// A paste that fails leaves both projects and both undo lists as they were:
// the receiver is pasted before anything leaves the source.
TEST_F(ZANClipboardMoveCopyTest, AFailedPasteChangesNeitherProject)
{
    // Stays on for the four operations below: a scene, an instance and an action into the other
    // project, and an instance between two scenes of the same one.
    Handler::SetFailingPastesForTesting(true);
    Clip::SceneVector scenes = Scenes(P(), {1});
    Handler::DoSceneMoveCopy(scenes, &Q(), 0, false, false);
    Clip::InstanceVector instances = Instances(Timeline(P(), 0), {0});
    Handler::DoInstanceMoveCopy(instances, Timeline(Q(), 0), 0, false, false, 0);
    Clip::ActionVector actions{Actions(P()).GetAction(0)};
    Handler::DoActionMoveCopy(actions, &Actions(Q()), 0, false);
    Clip::InstanceVector between = Instances(Timeline(P(), 0), {1});
    Handler::DoInstanceMoveCopy(between, Timeline(P(), 2), 0, false, false, 0);

    EXPECT_EQ(SceneNames(P()), "S1 S2 S3");
    EXPECT_EQ(InstanceNames(Timeline(P(), 0)), "a0 b1 c2");
    EXPECT_EQ(Actions(P()).GetTotalActions(), 2);
    EXPECT_EQ(SceneNames(Q()), "Q1");
    EXPECT_EQ(Timeline(Q(), 0)->GetTotalObjectInstances(), 0);
    EXPECT_EQ(Actions(Q()).GetTotalActions(), 1);
    EXPECT_EQ(Steps(P()), "");
    EXPECT_EQ(Steps(Q()), "");
    // After a failure the lists come back empty instead of still naming the originals, so a caller
    // can't take the untouched items for moved ones.
    EXPECT_TRUE(scenes.empty() && instances.empty() && actions.empty() && between.empty());
}
