// The timeline commands on frames and key frames, and the routing of a
// notification through the handler.

#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using Instance = MJAutoInterface2<ZANObjectInstance>;

// A scene timeline of twelve frames. The tests add instances: "still" holds
// one placement from frame 0 for 3 frames; "tween" moves from frame 2 to 8
// (placements at 2 and 8, running to frame 9).
class ZANTimelineCommandHandlerTest : public ::testing::Test
{
protected:
    // Twelve frames are numbered 0 to 11. The tests rely on this: 0 to 11 is the whole timeline in
    // DeleteFrames, and the instance there that starts at 10 for 2 frames ends on the last one.
    void SetUp() override { m_project.Frames(12); }

    ZANTimeline* TimelineOf() { return m_project.Timeline(); }
    // Each pair is a start frame and a length, so {0, 3} covers frames 0 to 2. The edits here get
    // a null undo list, so the setup leaves no steps for UndoSteps to report.
    Instance Add(const char* name, std::initializer_list<std::pair<int, int>> effects = {})
    {
        Instance instance(new ZANObjectInstance);
        instance->SetObject(m_project.c);
        instance->SetInstanceName(name, nullptr);
        for (auto [start, length] : effects)
            instance->InsertEffect(ZANMakeTimingEffect(false, {start}, length), -1, nullptr);
        // Inserting at the current total appends the instance, so instances are indexed in the
        // order they were added. DeleteFrames depends on this when it fetches index 1.
        TimelineOf()->InsertObjectInstance(instance, TimelineOf()->GetTotalObjectInstances(),
                                           nullptr);
        return instance;
    }
    Instance AddTween()
    {
        Instance instance = Add("tween");
        // A start of 2 and a length of 8 cover frames 2 to 9, so the effect goes on one frame past
        // its last key, and frame 10 is the first one free after it.
        instance->InsertEffect(ZANMakeTimingEffect(true, {2, 8}, 8), 0, nullptr);
        return instance;
    }
    // Replaces the previous instance selection, then adds the given ones one by one. The two
    // frames may come in either order, and -1 for both means that no frame is selected.
    void Select(std::initializer_list<Instance> instances, int display, int anchor)
    {
        auto& selection = TimelineOf()->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (const Instance& instance : instances)
            selection.Select(instance.Get(), true, false);
        TimelineOf()->GetFrameSelection().Select(display, anchor);
    }

    // "1" enabled, "0" disabled, "" when nobody took the notification.
    std::string Update(int id)
    {
        ZANTimelineCommandHandler handler(TimelineOf());
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        const bool handled = handler.ProcessUINotification(&notification);
        // The container is declared after the element and so is destroyed first. Detaching it here
        // keeps the element from holding the address of a dead object.
        element.SetContainer(nullptr);
        // The log is checked as well as the result, because back() on an empty vector is
        // undefined.
        if (!handled || container.m_log.empty())
            return "";
        // A log entry ends in the enabled state, as in "Enable 34 1", so its last character is the
        // answer.
        return container.m_log.back().substr(container.m_log.back().size() - 1);
    }
    // The result says that the handler took the notification, not that anything changed: it is
    // true even with a null timeline. Tests that care about the effect look at the timeline or the
    // undo steps.
    bool Command(int id, ZANTimeline* timeline)
    {
        ZANTimelineCommandHandler handler(timeline);
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return handler.ProcessUINotification(&notification);
    }
    bool Command(int id) { return Command(id, TimelineOf()); }
    // Joins the step descriptions with commas, oldest first, and gives an empty string when
    // nothing was recorded. One comparison thus checks both the number of steps and their names.
    std::string UndoSteps()
    {
        ZANUndoList& undo = m_project.file->GetUndoList();
        std::string steps;
        for (int i = 0; i < undo.GetTotalCommands(); ++i)
            steps += (i ? "," : "") + std::string(undo.GetCommandDescription(i));
        return steps;
    }

    ZANClipboardProject m_project;
};
} // namespace

TEST_F(ZANTimelineCommandHandlerTest, PointsAtTheTimelineItIsGiven)
{
    ZANTimelineCommandHandler none;
    EXPECT_EQ(none.GetTimeline(), nullptr);
    EXPECT_FALSE(ZANTimelineCommandHandler::CanDeleteFrames(nullptr));
    // Without a timeline the commands change nothing.
    for (int id : {Timeline::DeleteFramesId, Timeline::InsertKeyFrameId,
                   Timeline::InsertHideFrameId, Timeline::FrameLabelId, Timeline::FrameActionsId})
        EXPECT_TRUE(Command(id, nullptr));

    ZANTimelineCommandHandler handler(TimelineOf());
    EXPECT_EQ(handler.GetTimeline(), TimelineOf());
    handler.SetTimeline(nullptr);
    EXPECT_EQ(handler.GetCommandHandlerTimeline(), nullptr);
}

// The align commands, the clipboard commands over the selected instances
// and the frame commands all answer through one handler.
TEST_F(ZANTimelineCommandHandlerTest, RoutesEachKindOfCommand)
{
    Instance still = Add("still", {{0, 3}});
    Select({still}, 4, 4);
    EXPECT_EQ(Update(Timeline::FrameLabelId), "1");
    EXPECT_EQ(Update(Timeline::InsertFramesId), "1");
    // A command of the timeline source that this handler does not serve.
    EXPECT_EQ(Update(Timeline::TinyId), "");

    // Built by hand because Update sends the timeline source's GUID, while Copy belongs to the
    // standard command source.
    MJUITestElement copy(MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditCopy);
    MJUIRecordingContainer container;
    copy.SetContainer(&container);
    MJUIEventNotification update(&copy, MJUIEventNotification::EventUpdate);
    ZANTimelineCommandHandler handler(TimelineOf());
    EXPECT_TRUE(handler.ProcessUINotification(&update));
    copy.SetContainer(nullptr);
    ASSERT_FALSE(container.m_log.empty());
    EXPECT_EQ(container.m_log.back(), "Enable 34 1");
}

// A key frame goes into a new Hold effect where the instance has none, and
// into the effect itself inside one that takes several placements.
TEST_F(ZANTimelineCommandHandlerTest, InsertKeyFrame)
{
    Instance empty = Add("empty");
    Instance still = Add("still", {{0, 3}});
    Instance tween = AddTween();
    // Frame 5 meets three situations: no effect at all, an effect that ended at frame 2, and a
    // tween running from 2 to 9 with no key at 5.
    Select({empty, still, tween}, 5, 5);
    EXPECT_EQ(Update(Timeline::InsertKeyFrameId), "1");
    Command(Timeline::InsertKeyFrameId);
    // The descriptions read start+length, with the key frames in brackets when there are several.
    // A new effect is one frame long, and the tween gains a key without changing its length of 8.
    EXPECT_EQ(ZANDescribeEffects(*empty), "5+1");
    EXPECT_EQ(ZANDescribeEffects(*still), "0+3 5+1");
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,5,8]+8");
    // The new key copies the placement before it.
    MJAutoInterface2<const ZANPlacement> key = tween->GetEffect(0)->GetPlacement(1);
    // The value is the one held by the key at frame 2, not a position part of the way towards the
    // key at 8.
    EXPECT_EQ(key->GetTransformation().GetTranslation().x, 2);
    EXPECT_EQ(key->GetType(), ZANPlacement::TypeShow);
    EXPECT_EQ(still->GetEffect(1)->GetPlacement(0)->GetType(), ZANPlacement::TypeShow);
    // Three instances changed under a single step, so the one undo below has to restore them all.
    EXPECT_EQ(UndoSteps(), "Insert keyframe");

    m_project.file->GetUndoList().UndoCommand();
    EXPECT_EQ(ZANDescribeEffects(*empty), "");
    EXPECT_EQ(ZANDescribeEffects(*still), "0+3");
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,8]+8");
}

TEST_F(ZANTimelineCommandHandlerTest, WhenInsertKeyFrameAndInsertHideFrameAreEnabled)
{
    Instance still = Add("still", {{0, 3}});
    Instance tween = AddTween();
    Instance later = Add("later", {{10, 2}});
    struct Case
    {
        const char* what;
        std::vector<Instance> instances;
        int display, anchor;
        // Two characters: the state of Insert Key Frame, then that of Insert Hide Frame. "10"
        // means that a key can go in but a hide frame cannot, as between the keys of a tween,
        // where the frame already lies inside an effect.
        const char* keyHide;
    };
    const std::vector<Case> cases = {
        {"inside a one-placement effect", {still}, 1, 1, "00"},
        {"on a key of a tween", {tween}, 8, 8, "00"},
        {"between keys of a tween", {tween}, 4, 4, "10"},
        {"after every effect", {still, tween}, 10, 10, "11"},
        {"before the first effect", {later}, 4, 4, "11"},
        {"two frames", {later}, 4, 5, "00"},
        {"no frame", {later}, -1, -1, "00"},
        {"no instance", {}, 4, 4, "00"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The selection is made by hand because Select takes an initializer list and the case
        // holds a vector.
        auto& selection = TimelineOf()->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (const Instance& instance : test.instances)
            selection.Select(instance.Get(), true, false);
        TimelineOf()->GetFrameSelection().Select(test.display, test.anchor);
        // An update that nobody took would add an empty string, leaving the result too short to
        // match, so this also proves that both commands are served.
        EXPECT_EQ(Update(Timeline::InsertKeyFrameId) + Update(Timeline::InsertHideFrameId),
                  test.keyHide);
    }
    // Invoked anyway with two frames: no step.
    Select({later}, 4, 5);
    // The commands must check the selection themselves, since they can be invoked without regard
    // to the enabled state.
    Command(Timeline::InsertKeyFrameId);
    Command(Timeline::InsertHideFrameId);
    EXPECT_EQ(UndoSteps(), "");
}

// A hide frame skips the instances the frame lies inside an effect of; the
// step stands even when every instance was skipped.
TEST_F(ZANTimelineCommandHandlerTest, InsertHideFrame)
{
    Instance still = Add("still", {{0, 3}});
    Instance later = Add("later", {{10, 2}});
    Instance tween = AddTween();
    Select({still, later, tween}, 4, 4);
    // Frame 4 is past the end of "still" (0 to 2), before the start of "later" (10) and inside
    // "tween" (2 to 9), so two instances get a one-frame effect and the third is left alone.
    Command(Timeline::InsertHideFrameId);
    EXPECT_EQ(ZANDescribeEffects(*still), "0+3 4+1");
    // The new effect goes in front of the existing one, keeping the effects ordered by start
    // frame.
    EXPECT_EQ(ZANDescribeEffects(*later), "4+1 10+2");
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,8]+8");
    EXPECT_EQ(still->GetEffect(1)->GetPlacement(0)->GetType(), ZANPlacement::TypeHide);

    Select({tween}, 4, 4);
    Command(Timeline::InsertHideFrameId);
    EXPECT_EQ(ZANDescribeEffects(*tween), "2[2,8]+8");
    EXPECT_EQ(UndoSteps(), "Insert hide frame,Insert hide frame");
}

// Delete Frames refuses a range that holds a placement or the whole
// timeline, with a beep and no step.
TEST_F(ZANTimelineCommandHandlerTest, DeleteFrames)
{
    Add("still", {{0, 3}});
    Add("later", {{10, 2}});
    struct Case
    {
        int display, anchor;
        bool allowed;
    };
    // Placements sit at frames 0 and 10. The range 4 to 9 misses both and passes in either
    // direction, 0 to 3 and 8 to 10 each contain one, and 0 to 11 takes in the whole timeline.
    for (const Case& test : {Case{4, 9, true}, Case{9, 4, true}, Case{0, 3, false},
                             Case{8, 10, false}, Case{0, 11, false}, Case{-1, -1, false}})
    {
        SCOPED_TRACE(std::to_string(test.display) + "-" + std::to_string(test.anchor));
        TimelineOf()->GetFrameSelection().Select(test.display, test.anchor);
        EXPECT_EQ(ZANTimelineCommandHandler::CanDeleteFrames(TimelineOf()), test.allowed);
        EXPECT_EQ(Update(Timeline::DeleteFramesId), test.allowed ? "1" : "0");
    }

    TimelineOf()->GetFrameSelection().Select(0, 3);
    // The beep count is cumulative, so the test compares it with the value read just before the
    // command.
    const unsigned beeps = MJGetMessageBeepCount();
    Command(Timeline::DeleteFramesId);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Exclamation);
    EXPECT_EQ(TimelineOf()->GetTotalFrames(), 12);
    EXPECT_EQ(UndoSteps(), "");

    // Selected backwards, frames 4 to 9 are still six frames: 12 - 6 leaves 6, and the effect that
    // started at 10 moves to 10 - 6 = 4 with its length of 2 unchanged.
    TimelineOf()->GetFrameSelection().Select(9, 4);
    Command(Timeline::DeleteFramesId);
    EXPECT_EQ(TimelineOf()->GetTotalFrames(), 6);
    EXPECT_EQ(ZANDescribeEffects(*TimelineOf()->GetObjectInstance(1)), "4+2");
    EXPECT_EQ(UndoSteps(), "Delete Frames");
    // Undo has to bring back both the removed frames and the old start of the effect that moved.
    m_project.file->GetUndoList().UndoCommand();
    EXPECT_EQ(TimelineOf()->GetTotalFrames(), 12);
    EXPECT_EQ(ZANDescribeEffects(*TimelineOf()->GetObjectInstance(1)), "10+2");
}
