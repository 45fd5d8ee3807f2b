// Go to Frame actions keep the scene they target through save and load,
// whatever was done to the scenes before: in a scene's frames, in a sprite's
// frames and its Initialise handler, in a button's states and in an
// instance's events. The definitions are the object plug-in's own (its
// built module is linked), since it is they that are read before the scenes.

#include "basic-actions/ZANGotoFrameAction.h"
#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Implemented in the linked plug-in module; the C linkage has to match there, or the test does not
// link.
extern "C" void ZANRegister();

namespace
{
using Properties = ZANGotoFrameActionProperties;

// A project of three scenes; a sprite and a button whose frames, states and
// events, and an instance of the sprite whose events, go to frames of them.
class ZANGotoFrameScenesCheck : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        // The application comes first, because the registrations below go to its object manager.
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        ZANRegister();
        ZANButtonObject::RegisterObjectType(m_app->GetObjectManager());
        ZANSpriteObject::RegisterObjectType(m_app->GetObjectManager());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up: the application goes while the base
        // fixture's window support still stands.
        m_app.reset();
        MJGuiTest::TearDown();
    }

    static MJAutoInterface2<ZANScene> NewScene(ZANFile& file, const char* name, int frames)
    {
        MJAutoInterface2<ZANScene> scene(new ZANScene(&file));
        scene->SetSceneName(name, nullptr);
        ZANTimeline* timeline = scene->GetTimeline();
        // ResizeFrames takes a change, not a total: if the timeline starts with one frame and 5
        // are wanted, it is given 4. The scene is not yet in the project; the caller inserts it.
        timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
        return scene;
    }
    // Appends a jump at the end of the list. The frame is the number the description shows, so the
    // second scene with 4 reads "Go to Scene 2 frame 4".
    static void AddJump(ZANActionList& list, const MJAutoInterface2<ZANScene>& scene, int frame)
    {
        MJAutoInterface2<ZANGotoFrameAction> action(new ZANGotoFrameAction);
        list.InsertAction(MJAutoInterface2<ZANAction>(action), list.GetTotalActions(), nullptr);
        Properties jump;
        jump.m_type = Properties::FrameByIndex;
        jump.m_scene = scene;
        jump.m_frame = frame;
        action->SetProperties(jump, nullptr);
    }

    std::unique_ptr<ZANFile> MakeProject()
    {
        auto file = std::make_unique<ZANFile>();
        file->GetScene(0)->SetSceneName("Scene 1", nullptr);
        file->GetScene(0)->GetTimeline()->ResizeFrames(3, nullptr);
        file->InsertScene(NewScene(*file, "Scene 2", 5), 1, nullptr);
        file->InsertScene(NewScene(*file, "Scene 3", 2), 2, nullptr);
        // Looks the scene up at the time of the call, so the three scenes have to be in the
        // project before the first jump is made.
        const auto scene = [&](int index) { return file->GetScene(index); };

        MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
        sprite->SetObjectName("Clip", nullptr);
        file->InsertObject(MJAutoInterface2<ZANObject>(sprite), 0, nullptr);
        ZANTimeline* frames = sprite->GetObjectTimeline();
        // The jumps below need frame indexes 0 and 2. Frame 1 gets no action, which also puts an
        // empty list between two filled ones.
        frames->InsertFrames(2, 1, nullptr);
        AddJump(frames->GetFrame(0)->GetActionList(), scene(1), 3);
        AddJump(frames->GetFrame(2)->GetActionList(), scene(2), 1);
        MJAutoPtr2<ZANObject::EventHandler> initialise(
            new ZANObject::EventHandler(0, MJAutoInterface2<ZANObject>(sprite)));
        // The list is filled before the handler is handed to the sprite, while the local pointer
        // still surely holds it.
        AddJump(initialise->GetActionList(), scene(2), 2);
        sprite->InsertEventHandler(initialise, 0, nullptr);

        MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
        button->SetObjectName("Press", nullptr);
        file->InsertObject(MJAutoInterface2<ZANObject>(button), 1, nullptr);
        // The targets rotate through the scenes: state 0 goes to Scene 1 frame 1, state 1 to Scene
        // 2 frame 2, state 2 to Scene 3 frame 3, and a further state would start again at Scene 1.
        for (int state = 0; state < ZANButtonObject::ms_total_states; ++state)
            AddJump(button->GetTimeline(state)->GetFrame(0)->GetActionList(), scene(state % 3),
                    state + 1);

        // One jump goes forward, to a scene later in the project, and the next goes back to an
        // earlier one. The test of a removed target below finds this first jump by its place and
        // its exact text, so changing it here breaks that test.
        AddJump(scene(0)->GetTimeline()->GetFrame(1)->GetActionList(), scene(1), 4);
        AddJump(scene(2)->GetTimeline()->GetFrame(0)->GetActionList(), scene(0), 1);

        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(MJAutoInterface2<ZANObject>(sprite));
        instance->SetInstanceName("clip", nullptr);
        MJAutoInterface2<ZANHoldEffect> hold(new ZANHoldEffect);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        hold->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(hold), 0, nullptr);
        // In a scene the sprite's own frames name: the project holds a cycle
        // of counted items that closing it must cut.
        scene(1)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
        MJAutoPtr2<ZANObjectInstance::EventHandler> press(
            new ZANObjectInstance::EventHandler(0, instance));
        AddJump(press->GetActionList(), scene(2), 2);
        instance->InsertEventHandler(press, 0, nullptr);
        return file;
    }

    // Every action list of the project in a fixed order, each line the
    // place and the actions' descriptions.
    static std::vector<std::string> Describe(ZANFile& file)
    {
        std::vector<std::string> lines;
        const auto list = [&](const std::string& place, ZANActionList& actions)
        {
            // A place without actions still gives a line, such as "Scene 1 frame 0:", so a lost
            // frame or event handler shows up as well as a lost action. The descriptions carry the
            // target's scene name and frame number, which is what makes a changed target visible.
            std::string line = place + ":";
            for (int i = 0; i < actions.GetTotalActions(); ++i)
                line +=
                    " [" +
                    std::string(static_cast<const char*>(actions.GetAction(i)->GetDescription())) +
                    "]";
            lines.push_back(line);
        };
        const auto timeline = [&](const std::string& place, ZANTimeline& frames)
        {
            for (int f = 0; f < frames.GetTotalFrames(); ++f)
                list(place + " frame " + std::to_string(f), frames.GetFrame(f)->GetActionList());
            for (int i = 0; i < frames.GetTotalObjectInstances(); ++i)
            {
                MJAutoInterface2<ZANObjectInstance> instance = frames.GetObjectInstance(i);
                for (int e = 0; e < instance->GetTotalEventHandlers(); ++e)
                    list(place + " instance " + std::to_string(i) + " event " +
                             std::to_string(instance->GetEventHandler(e).GetIdentifier()),
                         instance->GetEventHandler(e).GetActionList());
            }
        };
        // Scenes and objects are visited by index, so two projects with the same contents in
        // another order describe differently.
        for (int s = 0; s < file.GetTotalScenes(); ++s)
            timeline(std::string(static_cast<const char*>(file.GetScene(s)->GetSceneName())),
                     *file.GetScene(s)->GetTimeline());
        for (int o = 0; o < file.GetTotalObjects(); ++o)
        {
            MJAutoInterface2<ZANObject> object = file.GetObjectA(o);
            const std::string name(static_cast<const char*>(object->GetObjectName()));
            // A button has one timeline for each state and is asked for them separately. The else
            // belongs to this test, not to the loop: another object is described through its
            // single timeline, or skipped here when that is null.
            if (auto* button = dynamic_cast<ZANButtonObject*>(object.Get()))
                for (int state = 0; state < ZANButtonObject::ms_total_states; ++state)
                    timeline(name + " state " + std::to_string(state), *button->GetTimeline(state));
            else if (ZANTimeline* frames = object->GetObjectTimeline())
                timeline(name, *frames);
            for (int e = 0; e < object->GetTotalEventHandlers(); ++e)
                list(name + " event " + std::to_string(object->GetEventHandler(e).GetIdentifier()),
                     object->GetEventHandler(e).GetActionList());
        }
        return lines;
    }

    std::unique_ptr<ZANEditorApp> m_app;
};
} // namespace

// Each case makes a fresh project, edits it, saves it and loads it into a second one. Comparing
// descriptions catches a jump whose target changed; comparing the bytes of a second save catches
// differences that the descriptions do not show.
TEST_F(ZANGotoFrameScenesCheck, EveryEditOfTheScenesSavesAProjectThatLoadsAsItWas)
{
    using Edit = std::function<void(ZANFile&)>;
    const auto insert = [](int index) -> Edit
    {
        // The index is captured by value, because the returned edit runs long after this call has
        // ended.
        return [index](ZANFile& file)
        { file.InsertScene(NewScene(file, "Inserted", 4), index, nullptr); };
    };
    // Scenes removed without a command are the caller's to clean up.
    std::vector<MJAutoInterface2<ZANScene>> removed;
    const auto remove = [&removed](int index) -> Edit
    {
        // The vector is captured by reference, so it has to outlive the edits; it is declared
        // before them for that reason.
        return [index, &removed](ZANFile& file)
        { removed.push_back(file.RemoveScene(index, nullptr)); };
    };
    const auto move = [](int from, int to) -> Edit
    {
        // The destination counts in the list after the removal. Moving 0 to 2 in a project of
        // three leaves two scenes and inserts behind both, so the first becomes the last. The
        // scene returns to the project and so does not go into the removed list.
        return [from, to](ZANFile& file)
        { file.InsertScene(file.RemoveScene(from, nullptr), to, nullptr); };
    };
    // Removed under a command and the removal undone: the targets come back.
    const Edit removeUndone = [](ZANFile& file)
    {
        ZANUndoList& undo = file.GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
        MJEditor::MJCommand* command = undo.StartCommand(made);
        file.RemoveScene(1, command);
        // The removal has to be committed before the undo, so that it is the step which
        // UndoCommand takes back.
        undo.CommitCommand(command);
        undo.UndoCommand();
    };
    struct Case
    {
        const char* name;
        std::vector<Edit> edits;
    };
    // Each index applies to what the edits before it left. In "every scene but one removed",
    // taking out 2 and then 0 leaves Scene 2. In "removed, inserted and moved", Scenes 1, 2, 3
    // become 1, 3, then Inserted, 1, 3, and finally 1, 3, Inserted.
    const Case cases[] = {
        {"as made", {}},
        {"a scene inserted first", {insert(0)}},
        {"a scene inserted between", {insert(2)}},
        {"the last scene removed", {remove(2)}},
        {"the first scene removed", {remove(0)}},
        {"every scene but one removed", {remove(2), remove(0)}},
        {"the last scene moved first", {move(2, 0)}},
        {"the first scene moved last", {move(0, 2)}},
        {"removed, inserted and moved", {remove(1), insert(0), move(0, 2)}},
        {"a removal undone", {removeUndone}},
    };
    OndrelTestFolder folder;
    const std::string path = folder.Join("scenes.zan");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZANFile> project = MakeProject();
        for (const Edit& edit : c.edits)
            edit(*project);
        MJReportList report;
        ASSERT_TRUE(project->Save(path.c_str(), &report));
        std::string saved;
        ASSERT_TRUE(MJOSFile::ReadWholeFile(path, saved));

        ZANFile loaded;
        ASSERT_TRUE(loaded.Load(path.c_str(), &report));
        // The same report was given to the save, so an item added there fails this check too.
        EXPECT_EQ(report.GetTotalItems(), 0);
        // The comparison is with the edited project in memory, not with the project as first made:
        // a jump whose scene was removed must read the same on both sides.
        EXPECT_EQ(Describe(loaded), Describe(*project));
        // Saved again, the loaded project is the same file, byte for byte.
        ASSERT_TRUE(loaded.Save(path.c_str(), &report));
        std::string again;
        ASSERT_TRUE(MJOSFile::ReadWholeFile(path, again));
        EXPECT_TRUE(again == saved) << "the loaded project saves differently";
        // Done after the last comparison, because actions in the project can still refer to these
        // scenes until then.
        for (const MJAutoInterface2<ZANScene>& scene : removed)
            scene->CleanUp();
        // Emptied so that the next case does not clean up the same scenes again.
        removed.clear();
    }
}

// A target scene removed from the project is none: in the action's text as
// in the file and in the page, while the action keeps it for an undo.
TEST_F(ZANGotoFrameScenesCheck, AnActionWhoseSceneWasRemovedReadsAsNoScene)
{
    std::unique_ptr<ZANFile> project = MakeProject();
    // The second frame of Scene 1 holds the jump to Scene 2. Scene 1 itself stays in the project,
    // so the reference remains good through the removal and the undo.
    ZANActionList& list = project->GetScene(0)->GetTimeline()->GetFrame(1)->GetActionList();
    ASSERT_EQ(list.GetAction(0)->GetDescription(), "Go to Scene 2 frame 4");
    ZANUndoList& undo = project->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = undo.StartCommand(made);
    // Removed under a command, so the undo list can bring the same scene back; a removal without
    // one could not be undone below.
    project->RemoveScene(1, command);
    undo.CommitCommand(command);
    EXPECT_EQ(list.GetAction(0)->GetDescription(), "Go to <no scene> frame 4");
    undo.UndoCommand();
    // Nothing has touched the action in between. Its text follows from whether its target is in
    // the project, so the old name returns with the scene.
    EXPECT_EQ(list.GetAction(0)->GetDescription(), "Go to Scene 2 frame 4");
}

// A sprite or a button whose actions go to the scene that holds its instance
// is freed with the project, whether the project was made or loaded: closing
// it cuts the cycle through the definition's timelines.
TEST_F(ZANGotoFrameScenesCheck, ADefinitionWhoseActionsNameTheSceneHoldingItIsFreedWithTheProject)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("cycle.zan");
    // Both ways of building the project are tried, since loading makes its own objects and
    // references instead of using the ones set up here.
    for (const bool loaded : {false, true})
    {
        SCOPED_TRACE(loaded ? "loaded" : "made");
        auto project = std::make_unique<ZANFile>();
        MJAutoInterface2<ZANScene> scene = project->GetScene(0);
        scene->GetTimeline()->ResizeFrames(2, nullptr);

        MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
        project->InsertObject(MJAutoInterface2<ZANObject>(sprite), 0, nullptr);
        // This closes the cycle: the scene's timeline holds an instance, the instance its
        // definition, the definition's timeline this action, and the action the scene again. The
        // button below makes a second such cycle through its Over state.
        AddJump(sprite->GetObjectTimeline()->GetFrame(0)->GetActionList(), scene, 2);
        MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
        project->InsertObject(MJAutoInterface2<ZANObject>(button), 1, nullptr);
        AddJump(button->GetTimeline(ZANButtonObject::Over)->GetFrame(0)->GetActionList(), scene, 1);
        for (const MJAutoInterface2<ZANObject>& object :
             {MJAutoInterface2<ZANObject>(sprite), MJAutoInterface2<ZANObject>(button)})
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(object);
            MJAutoInterface2<ZANHoldEffect> hold(new ZANHoldEffect);
            hold->InsertPlacement(MJAutoInterface2<ZANPlacement>(new ZANPlacement), 0, nullptr);
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(hold), 0, nullptr);
            scene->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
        }
        // The test's own reference has to go before the project is closed; otherwise it would keep
        // the scene alive, and through its instances the two definitions.
        scene = nullptr;
        if (loaded)
        {
            MJReportList report;
            ASSERT_TRUE(project->Save(path.c_str(), &report));
            // Replacing the pointer closes the first project, so what is loaded next comes from
            // the file alone.
            project = std::make_unique<ZANFile>();
            ASSERT_TRUE(project->Load(path.c_str(), &report));
            ASSERT_EQ(project->GetTotalObjects(), 2);
            // The indexes follow the order of insertion above. Assign lets go of the definition
            // made earlier and takes the loaded one; a wrong type gives null, which the assertion
            // below catches.
            sprite.Assign(dynamic_cast<ZANSpriteObject*>(project->GetObjectA(0).Get()));
            button.Assign(dynamic_cast<ZANButtonObject*>(project->GetObjectA(1).Get()));
            ASSERT_TRUE(sprite && button);
            // Proves that the loaded sprite has its jump again. Without it there would be no
            // cycle, and the count at the end would be right without showing anything.
            ASSERT_EQ(sprite->GetObjectTimeline()
                          ->GetFrame(0)
                          ->GetActionList()
                          .GetAction(0)
                          ->GetDescription(),
                      "Go to Scene 1 frame 2");
        }
        project.reset();
        // Only the test's own references are left.
        EXPECT_EQ(sprite->MJReferenceClassCount(), 1);
        EXPECT_EQ(button->MJReferenceClassCount(), 1);
    }
}
