/*
 * Checks how ZANTimeline edits its frames and object instances, and how the frame selection,
 * labels, frame actions and effects follow those edits. Small helpers turn a timeline's state into
 * short text, so that one string comparison covers order, position and content together. An edit
 * given nullptr is simply made, while one given an MJCommand is made at once and also recorded
 * there for Undo and Do. A command destroyed uncommitted takes its edits back. The tests with
 * object instances share a fixture, whose timeline gets CleanUp before it is replaced or
 * destroyed.
 */
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/model/tests/ZANHintRecorder.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A timeline with no file behind it, for tests of frames and selection alone. Its capabilities are
// the one thing a test can vary, and they decide whether more than one frame is accepted.
class TestTimeline : public ZANTimeline
{
public:
    explicit TestTimeline(int frames, unsigned capabilities = 7) : m_capabilities(capabilities)
    {
        // This has to run in the constructor body: by then m_capabilities is set and
        // GetTimelineCapabilities resolves to the override below, which would not yet hold inside
        // the base constructor.
        InsertFrames(frames, 0, nullptr);
    }

    ZANFile* GetFile() override { return nullptr; }
    MJDrawSize GetMovieSize() override { return MJDrawSize(); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(); }
    unsigned GetTimelineCapabilities() const override { return m_capabilities; }
    bool TestRemoved(bool) const override { return false; }

private:
    unsigned m_capabilities;
};

// Every frame stands at its index and knows its timeline; the labels in order.
std::string Labels(const ZANTimeline& timeline)
{
    std::string text;
    for (int i = 0; i < timeline.GetTotalFrames(); ++i)
    {
        MJAutoInterface2<const ZANFrame> frame = timeline.GetFrame(i);
        // EXPECT and not ASSERT, because ASSERT leaves the function without a value, which one
        // that returns a string cannot do.
        EXPECT_EQ(frame->GetFrameIndex(), i);
        EXPECT_EQ(frame->GetTimeline(), &timeline);
        // An unlabelled frame gives "-", so with one-letter labels the text has one character per
        // frame: "a--b" is four frames, the middle two unlabelled.
        text += frame->GetLabel().GetLength() ? static_cast<const char*>(frame->GetLabel()) : "-";
    }
    return text;
}

// Gives frame i the i-th character as its label, outside any command, so no Undo takes it back.
// The string must not be longer than the timeline, as the loop stops at the end of the string and
// not at the last frame.
void Label(ZANTimeline& timeline, const char* labels)
{
    for (int i = 0; labels[i] != 0; ++i)
        timeline.GetFrame(i)->SetLabel(std::string(1, labels[i]).c_str(), nullptr);
}

std::string Selection(const ZANFrameSelection& selection)
{
    return std::to_string(selection.GetDisplayFrameIndex()) + "/" +
           std::to_string(selection.GetAnchourFrameIndex());
}

// Writes the hints in order as type, index and frame count: "3 at 1 x2" is type 3 at index 1 with
// 2 frames. A hint of another class replaces the whole text with "other hint", so an unexpected
// one cannot slip through a comparison.
std::string Hints(const MJEditor::MJCommand& command)
{
    std::string text;
    const MJEditor::MJUpdateHintList& hints = command.GetUpdateHintList();
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        auto* hint = dynamic_cast<const ZANTimelineUpdateHint*>(hints.GetHint(i, reversed));
        if (hint == nullptr)
            return "other hint";
        text += (i ? ", " : "") + std::to_string(hint->GetType()) + " at " +
                std::to_string(hint->GetIndex()) + " x" + std::to_string(hint->GetFrameCount());
    }
    return text;
}
} // namespace

// The display frame keeps its side of the range: display/anchor.
TEST(ZANTimelineTest, InsertingFramesMovesOrGrowsTheSelection)
{
    struct Case
    {
        int m_display, m_anchor, m_count, m_at;
        const char* m_after;
    };
    // An end of the range moves up by the count if it lies on or after the insertion index, and
    // stays otherwise. With 4/1 and 3 frames at 2, 4 becomes 7 and 1 stays; at 1 both move, giving
    // 7/4; at 5 neither does. The ends are treated separately, so 1/4 gives 1/7. The empty
    // selection, -1/-1, is never moved.
    const Case cases[] = {
        {4, 1, 3, 2, "7/1"}, {1, 4, 3, 2, "1/7"}, {4, 1, 3, 5, "4/1"},
        {4, 1, 3, 0, "7/4"}, {4, 1, 3, 1, "7/4"}, {4, 1, 3, 4, "7/1"},
        {3, 3, 1, 3, "4/4"}, {3, 3, 1, 4, "3/3"}, {-1, -1, 2, 0, "-1/-1"},
    };
    for (const Case& c : cases)
    {
        TestTimeline timeline(10);
        timeline.GetFrameSelection().Select(c.m_display, c.m_anchor);
        timeline.InsertFrames(c.m_count, c.m_at, nullptr);
        EXPECT_EQ(timeline.GetTotalFrames(), 10 + c.m_count);
        EXPECT_EQ(Selection(timeline.GetFrameSelection()), c.m_after)
            << c.m_display << "/" << c.m_anchor << " +" << c.m_count << " at " << c.m_at;
    }
}

TEST(ZANTimelineTest, RemovingFramesKeepsTheSelectionOnFramesThatRemain)
{
    struct Case
    {
        int m_frames, m_display, m_anchor, m_at, m_count;
        const char* m_after;
    };
    // Frames 2 to 4 go in these cases. An end above them drops by 3, an end below them stays, and
    // an end among them lands on 2, the index where the gap closed: 8/3 becomes 5/2. With only 5
    // frames, index 2 no longer exists afterwards, so the selection falls back to the last frame,
    // 1.
    const Case cases[] = {
        // Only removed frames selected: the frame now at their place.
        {10, 3, 3, 2, 3, "2/2"},
        {10, 2, 4, 2, 3, "2/2"},
        // ... or the last frame when they were the last.
        {5, 3, 3, 2, 3, "1/1"},
        // Overlap at the upper end.
        {10, 6, 0, 2, 3, "3/0"},
        {10, 0, 6, 2, 3, "0/3"},
        // Overlap at the lower end.
        {10, 8, 3, 2, 3, "5/2"},
        // Removed frames inside the range.
        {10, 1, 8, 2, 3, "1/5"},
        // Wholly after: moves down; wholly before: stays.
        {10, 7, 6, 2, 3, "4/3"},
        {10, 1, 0, 2, 3, "1/0"},
        {10, 5, 5, 2, 3, "2/2"},
        {10, -1, -1, 2, 3, "-1/-1"},
    };
    for (const Case& c : cases)
    {
        TestTimeline timeline(c.m_frames);
        timeline.GetFrameSelection().Select(c.m_display, c.m_anchor);
        ZANTimeline::FrameList removed;
        timeline.RemoveFrames(removed, c.m_at, c.m_count, nullptr);
        EXPECT_EQ(timeline.GetTotalFrames(), c.m_frames - c.m_count);
        EXPECT_EQ(static_cast<int>(removed.size()), c.m_count);
        EXPECT_EQ(Selection(timeline.GetFrameSelection()), c.m_after)
            << c.m_frames << ": " << c.m_display << "/" << c.m_anchor << " -" << c.m_count << " at "
            << c.m_at;
        // No command holds these frames, so the test has to clean them up itself before the list
        // lets go of them.
        for (auto& frame : removed)
            frame->CleanUp();
    }
}

TEST(ZANTimelineTest, RemovedFramesComeOutInOrderAndTheRestIsRenumbered)
{
    TestTimeline timeline(6);
    Label(timeline, "abcdef");
    ZANTimeline::FrameList removed;
    // A frame left in the list beforehand shows that RemoveFrames replaces the list's content and
    // does not append to it: three entries are expected afterwards, not four. It is cleaned up
    // here because the list is about to drop it.
    removed.emplace_back(new ZANFrame);
    removed.back()->CleanUp();
    timeline.RemoveFrames(removed, 1, 3, nullptr);
    EXPECT_EQ(Labels(timeline), "aef");
    ASSERT_EQ(removed.size(), 3u);
    EXPECT_STREQ(removed[0]->GetLabel(), "b");
    EXPECT_STREQ(removed[2]->GetLabel(), "d");
    EXPECT_TRUE(removed[0]->TestRemoved(false));
    // Index 3 is the end of "aef", so the frames are appended. The list still holds them after the
    // insertion, which lets the last check ask the same frame again.
    timeline.InsertFrames(removed, 3, nullptr);
    EXPECT_EQ(Labels(timeline), "aefbcd");
    EXPECT_FALSE(removed[0]->TestRemoved(false));
}

TEST(ZANTimelineTest, FrameEditsUnderACommandUndoAndRedo)
{
    TestTimeline timeline(5);
    Label(timeline, "abcde");
    // Held across both commands so that frame c can be recognised by its address and not just by
    // its label. It starts at index 2 and stands at 4 once two frames have gone in before it.
    MJAutoInterface2<ZANFrame> c_frame = timeline.GetFrame(2);
    {
        MJEditor::MJCommand command;
        timeline.InsertFrames(2, 1, &command);
        EXPECT_EQ(Labels(timeline), "a--bcde");
        EXPECT_EQ(Hints(command), "3 at 1 x2");
        // The edit was already made when InsertFrames was called, so Undo comes first and Do then
        // repeats it.
        command.Undo();
        EXPECT_EQ(Labels(timeline), "abcde");
        command.Do();
        EXPECT_EQ(Labels(timeline), "a--bcde");
        // Without Commit the insertion would be taken back at the end of this block, and the next
        // one starts from "a--bcde".
        command.Commit();
    }
    {
        MJEditor::MJCommand command;
        ZANTimeline::FrameList removed;
        timeline.RemoveFrames(removed, 3, 2, &command);
        ASSERT_EQ(removed.size(), 2u);
        EXPECT_STREQ(removed[0]->GetLabel(), "b");
        EXPECT_EQ(Labels(timeline), "a--de");
        EXPECT_EQ(Hints(command), "4 at 3 x2");
        command.Undo();
        EXPECT_EQ(Labels(timeline), "a--bcde");
        // The frames that come back are the same frames.
        EXPECT_EQ(timeline.GetFrame(4).Get(), c_frame.Get());
        command.Do();
        EXPECT_EQ(Labels(timeline), "a--de");
        EXPECT_TRUE(c_frame->TestRemoved(false));
        command.Commit();
    }
}

TEST(ZANTimelineTest, ResizeFramesAtTheEnd)
{
    struct Case
    {
        int m_delta;
        int m_after;
    };
    // The result is 10 plus the delta, but never less than one frame: -9 leaves exactly 1, and
    // -20, which would give -10, is held at 1 as well.
    const Case cases[] = {{0, 10}, {3, 13}, {-5, 5}, {-9, 1}, {-20, 1}};
    for (const Case& c : cases)
    {
        TestTimeline timeline(10);
        Label(timeline, "abcdefghij");
        MJEditor::MJCommand command;
        timeline.ResizeFrames(c.m_delta, &command);
        EXPECT_EQ(timeline.GetTotalFrames(), c.m_after) << c.m_delta;
        // Frames are added and taken at the end, so the first frame keeps its place even when it
        // is the only one left.
        EXPECT_EQ(Labels(timeline).substr(0, 1), "a");
        command.Undo();
        EXPECT_EQ(Labels(timeline), "abcdefghij") << c.m_delta;
        command.Do();
        EXPECT_EQ(timeline.GetTotalFrames(), c.m_after) << c.m_delta;

        // The same resize without a command must reach the same length, since the two ways differ
        // only in whether the change is recorded.
        TestTimeline direct(10);
        direct.ResizeFrames(c.m_delta, nullptr);
        EXPECT_EQ(direct.GetTotalFrames(), c.m_after) << c.m_delta;
        command.Commit();
    }
}

TEST(ZANTimelineTest, SingleFrameTimelineRefusesMoreFrames)
{
    // With no capabilities the timeline holds one frame at most, and it may start with none.
    TestTimeline empty(0, 0);
    EXPECT_EQ(empty.GetTotalFrames(), 0);
    // A request for too many frames is refused whole and not cut down to the one frame that would
    // fit.
    empty.InsertFrames(2, 0, nullptr);
    EXPECT_EQ(empty.GetTotalFrames(), 0);
    empty.InsertFrames(1, 0, nullptr);
    EXPECT_EQ(empty.GetTotalFrames(), 1);

    MJEditor::MJCommand command;
    empty.InsertFrames(1, 1, &command);
    empty.ResizeFrames(4, &command);
    EXPECT_EQ(empty.GetTotalFrames(), 1);
    // A refused edit leaves no hint in the command, so observers are not told of a change that did
    // not happen.
    EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 0);

    TestTimeline many(1, ZANTimeline::EffectsCapability | ZANTimeline::MultipleFramesCapability);
    many.InsertFrames(4, 1, nullptr);
    EXPECT_EQ(many.GetTotalFrames(), 5);
}

TEST(ZANTimelineTest, CanRemoveFrames)
{
    TestTimeline timeline(10);
    struct Case
    {
        int m_first, m_count;
        bool m_can;
    };
    // The range must hold at least one frame, lie wholly within 0 to 9 and leave a frame over. So
    // 9 frames may go from either end but not all 10; 5 +6 would reach index 10, one past the end;
    // and a count of 0 is refused too.
    const Case cases[] = {
        {0, 9, true}, {1, 9, true},   {0, 10, false}, {5, 6, false}, {2, 3, true},
        {9, 1, true}, {10, 1, false}, {-1, 2, false}, {3, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeline.CanRemoveFrames(c.m_first, c.m_count), c.m_can)
            << c.m_first << " +" << c.m_count;
}

// Frames held by an undone insertion belong to nobody once the command goes:
// their cycles are cut and they are freed (the leak check would see them).
TEST(ZANTimelineTest, AbandonedFrameEditsFreeTheirFrames)
{
    TestTimeline timeline(3);
    {
        MJEditor::MJCommand command;
        timeline.InsertFrames(4, 1, &command);
        // Destroyed uncommitted: undone, then the frames are the action's.
    }
    EXPECT_EQ(timeline.GetTotalFrames(), 3);
    {
        // The opposite case: a committed removal stays done. The list is declared after the
        // command and so is destroyed first, which leaves the two removed frames to the command's
        // action.
        MJEditor::MJCommand command;
        ZANTimeline::FrameList removed;
        timeline.RemoveFrames(removed, 0, 2, &command);
        command.Commit();
    }
    EXPECT_EQ(timeline.GetTotalFrames(), 1);
}

namespace
{
class LooseInstance : public ZANObjectInstance
{
};
} // namespace

// After every command event the project drops from each timeline's instance
// selection what no longer stands on the timeline, telling the selection's
// own observers at once and adding nothing to the command's hints.
TEST(ZANTimelineTest, CheckSelectionDropsInstancesThatAreNotOnTheTimeline)
{
    ZANFile file;
    ZANHintRecorder recorder;
    recorder.AttachObserved(&file);
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    ZANHintLog log;
    timeline->GetObjectInstanceSelection().AddObserver(&log);
    MJAutoInterface2<ZANObjectInstance> instance(new LooseInstance);
    // The instance is selected without ever being inserted, so it is exactly what the check after
    // a command has to drop.
    timeline->GetObjectInstanceSelection().Select(instance.Get(), false, true);
    // Empties the log of what the selecting itself caused, so that the later Take shows the
    // command's effect alone.
    log.Take();

    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = file.GetUndoList().StartCommand(made);
    // The edit has nothing to do with instances; it merely provides a command event to set off the
    // check.
    timeline->InsertFrames(1, 1, command);
    file.GetUndoList().CommitCommand(command);
    EXPECT_EQ(timeline->GetObjectInstanceSelection().GetTotalItems(), 0);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"selection: unselected instance"});
    // The dropped selection shows up in the selection's own log above and not here, where the
    // frame insertion is the sole entry.
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"commit: frames inserted 1 x1"});
}

namespace
{
// The frames' actions: "frame:texts" for each frame that has any.
std::string Actions(const ZANTimeline& timeline)
{
    std::string text;
    for (int i = 0; i < timeline.GetTotalFrames(); ++i)
    {
        const ZANActionList& actions = timeline.GetFrame(i)->GetActionList();
        if (actions.GetTotalActions() == 0)
            continue;
        text += (text.empty() ? "" : " ") + std::to_string(i) + ":";
        // Joins the texts in list order with nothing between them, so "9:yz" is two actions on
        // frame 9. It works with ZANTestAction actions alone, as the cast relies on that class.
        for (int a = 0; a < actions.GetTotalActions(); ++a)
            text += static_cast<const char*>(
                dynamic_cast<const ZANTestAction*>(actions.GetAction(a).Get())->m_text);
    }
    return text;
}
} // namespace

// Labels and frame actions spread over the new length, frame f of T going to
// (N - 1) * f / (T - 1); shrinking, later frames land on earlier targets and
// their actions follow in order.
TEST(ZANTimelineTest, StretchSpreadsLabelsAndActions)
{
    struct Case
    {
        int m_frames, m_delta;
        const char* m_labels;
        const char* m_actions;
    };
    // From 10 to 20 frames, frame 5 goes to 19 * 5 / 9 = 10 and frame 8 to 16. Down to 2, frames 0
    // to 8 all land on 0, where the last label, i, wins, while actions are kept and gathered. A
    // delta of -20 is held at one frame. With a single frame T - 1 is 0 and the formula does not
    // apply; that frame stays at 0.
    const Case cases[] = {
        {10, 10, "a-b-c-d-e-f-g-h-i--j", "10:x 19:yz"},
        {10, -8, "ij", "0:x 1:yz"},
        {10, -20, "j", "0:xyz"},
        {10, 0, "abcdefghij", "5:x 9:yz"},
        {1, 3, "a---", "0:x"},
    };
    for (const Case& c : cases)
    {
        TestTimeline timeline(c.m_frames);
        const std::string labels = std::string("abcdefghij").substr(0, c.m_frames);
        Label(timeline, labels.c_str());
        // The one-frame case has no frame 5, so its action goes on frame 0; y and z are likewise
        // added only where frame 9 exists.
        const int x_frame = c.m_frames > 5 ? 5 : 0;
        timeline.GetFrame(x_frame)->GetActionList().InsertAction(ZANMakeTestAction("x"), 0,
                                                                 nullptr);
        if (c.m_frames > 9)
        {
            ZANActionList& last = timeline.GetFrame(9)->GetActionList();
            last.InsertAction(ZANMakeTestAction("y"), 0, nullptr);
            last.InsertAction(ZANMakeTestAction("z"), 1, nullptr);
        }
        const std::string actions_before = Actions(timeline);

        MJEditor::MJCommand command;
        timeline.StretchTimeline(c.m_delta, &command);
        EXPECT_EQ(Labels(timeline), c.m_labels) << c.m_delta;
        EXPECT_EQ(Actions(timeline), c.m_actions) << c.m_delta;
        command.Undo();
        EXPECT_EQ(Labels(timeline), labels) << c.m_delta;
        EXPECT_EQ(Actions(timeline), actions_before) << c.m_delta;
        command.Do();
        EXPECT_EQ(Labels(timeline), c.m_labels) << c.m_delta;
        command.Commit();

        TestTimeline direct(c.m_frames);
        Label(direct, labels.c_str());
        direct.StretchTimeline(c.m_delta, nullptr);
        EXPECT_EQ(Labels(direct), c.m_labels) << c.m_delta;
    }
}

namespace
{
// A timeline of the given length with one instance of a test definition.
class ZANTimelineInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { m_object = ZANMakeTestObject("Box"); }
    void TearDown() override
    {
        // The timeline is empty here if the test never made one. It is cleaned up before the
        // object, because its instances still use that object.
        if (m_timeline)
            m_timeline->CleanUp();
        m_object->CleanUp();
    }

    // Makes a new timeline and puts one instance of the test object on it, without a command. The
    // assignment destroys the previous timeline, so a test that calls this in a loop cleans that
    // one up first.
    MJAutoInterface2<ZANObjectInstance> Place(int frames, unsigned capabilities = 7)
    {
        m_timeline = std::make_unique<ZANInstanceTestTimeline>(frames, capabilities);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_object);
        m_timeline->InsertObjectInstance(instance, 0, nullptr);
        return instance;
    }

    MJAutoInterface2<ZANTestObject> m_object;
    std::unique_ptr<ZANInstanceTestTimeline> m_timeline;
};
} // namespace

// Frames inserted inside an effect lengthen it and move its later keys; an
// effect starting on the insertion frame moves whole; one ending before it
// stays. Undo puts every effect back before taking the frames out.
TEST_F(ZANTimelineInstanceTest, InsertingFramesKeepsEffectsInStep)
{
    MJAutoInterface2<ZANObjectInstance> instance = Place(20);
    instance->InsertEffect(ZANMakeTimingEffect(false, {0}, 2), -1, nullptr);
    instance->InsertEffect(ZANMakeTimingEffect(true, {2, 5, 9}, 8), -1, nullptr);
    instance->InsertEffect(ZANMakeTimingEffect(false, {10}, 3), -1, nullptr);
    const std::string before = ZANDescribeEffects(*instance);

    MJEditor::MJCommand command;
    m_timeline->InsertFrames(3, 5, &command);
    // The texts read start, keys in brackets, then "+" and length. The second effect covers frames
    // 2 to 9, so 3 frames at 5 make its length 8 + 3 = 11; its key on 5 moves to 8 and the one on
    // 9 to 12, while key 2 stays. The third effect moves from 10 to 13.
    EXPECT_EQ(ZANDescribeEffects(*instance), "0+2 2[2,8,12]+11 13+3");
    EXPECT_EQ(m_timeline->GetTotalFrames(), 23);
    command.Commit();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(ZANDescribeEffects(*instance), before);
    EXPECT_EQ(m_timeline->GetTotalFrames(), 20);

    // Removing frames an effect covers shortens it by what it covered only.
    EXPECT_FALSE(m_timeline->CanRemoveFrames(4, 2)); // frame 5 holds a key
    EXPECT_TRUE(m_timeline->CanRemoveFrames(6, 2));
    MJEditor::MJCommand removal;
    ZANTimeline::FrameList removed;
    m_timeline->RemoveFrames(removed, 6, 2, &removal);
    // Frames 6 and 7 lie inside the second effect and between its keys, so its length falls from 8
    // to 6 and its last key moves from 9 to 7. The third effect keeps its length and moves from 10
    // to 8.
    EXPECT_EQ(ZANDescribeEffects(*instance), "0+2 2[2,5,7]+6 8+3");
    removal.Commit();
    ASSERT_TRUE(removal.Undo());
    EXPECT_EQ(ZANDescribeEffects(*instance), before);
}

TEST_F(ZANTimelineInstanceTest, StretchTimelineRescalesEffects)
{
    struct Case
    {
        int delta;
        const char* effects;
    };
    // Key 5 goes to 19 * 5 / 9 = 10 in 20 frames and to 17 * 5 / 9 = 9 in 18. In 2 frames the
    // starts 3 and 6 both come out as 0; the second effect is moved on to frame 1, and after that
    // no frame is left for the third.
    const Case cases[] = {
        // Grown to 20: frame f goes to 19 * f / 9.
        {10, "0[0,10,19]+20"},
        {8, "0[0,9,17]+18"},
        // Squeezed into 2 frames: the second effect starts behind the first's
        // end and is pushed after it, the third no longer fits.
        {-8, "0+1 1+1"},
    };
    for (const Case& c : cases)
    {
        MJAutoInterface2<ZANObjectInstance> instance = Place(10);
        if (c.delta > 0)
            instance->InsertEffect(ZANMakeTimingEffect(true, {0, 5, 9}, 10), -1, nullptr);
        else
        {
            instance->InsertEffect(ZANMakeTimingEffect(false, {0}, 3), -1, nullptr);
            instance->InsertEffect(ZANMakeTimingEffect(false, {3}, 3), -1, nullptr);
            instance->InsertEffect(ZANMakeTimingEffect(false, {6}, 4), -1, nullptr);
        }
        const std::string before = ZANDescribeEffects(*instance);
        // The label marks the last frame, which the stretch must carry to the new last frame, 9 +
        // delta.
        m_timeline->GetFrame(9)->SetLabel("z", nullptr);
        MJEditor::MJCommand command;
        m_timeline->StretchTimeline(c.delta, &command);
        EXPECT_EQ(m_timeline->GetTotalFrames(), 10 + c.delta);
        EXPECT_EQ(ZANDescribeEffects(*instance), c.effects) << c.delta;
        EXPECT_EQ(m_timeline->GetFrame(9 + c.delta)->GetLabel(), MJString("z"));
        command.Commit();
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(ZANDescribeEffects(*instance), before) << c.delta;
        EXPECT_EQ(m_timeline->GetTotalFrames(), 10);
        // Place destroys this timeline in the next round, so it is cleaned up now. After the last
        // round TearDown calls CleanUp on the same timeline again, so CleanUp has to allow a
        // second call.
        m_timeline->CleanUp();
    }
}

TEST_F(ZANTimelineInstanceTest, ResizeFramesKeepsEveryEffectWhole)
{
    struct Case
    {
        int delta;
        int frames;
    };
    // The last effect ends on frame 7.
    const Case cases[] = {{-5, 8}, {-1, 9}, {-20, 8}, {3, 13}};
    for (const Case& c : cases)
    {
        MJAutoInterface2<ZANObjectInstance> instance = Place(10);
        instance->InsertEffect(ZANMakeTimingEffect(false, {2}, 3), -1, nullptr);
        instance->InsertEffect(ZANMakeTimingEffect(false, {5}, 3), -1, nullptr);
        MJEditor::MJCommand command;
        // The effects cover frames 2 to 4 and 5 to 7, so at least 8 frames must remain. A delta of
        // -5 asks for 5 and -20 for fewer than none, and both stop at 8; -1 gives 9, as only a
        // free frame goes.
        m_timeline->ResizeFrames(c.delta, &command);
        EXPECT_EQ(m_timeline->GetTotalFrames(), c.frames) << c.delta;
        command.Commit();
        m_timeline->CleanUp();
    }
}

// What a timeline does not allow is cut from an instance before it goes in.
TEST_F(ZANTimelineInstanceTest, InsertingAnInstanceTrimsItToTheCapabilities)
{
    using T = ZANTimeline;
    struct Case
    {
        unsigned capabilities;
        const char* effects;
        int handlers;
    };
    // The effects beyond the one at frame 0 stay only if both the effects and the multiple-frames
    // capability are there; lacking either one leaves "0+1". Event handlers depend on their own
    // capability alone.
    const Case cases[] = {
        {7, "0+1 3+2 8[8,9]+4", 1},
        {T::EffectsCapability | T::EventHandlersCapability, "0+1", 1},
        {T::MultipleFramesCapability | T::EventHandlersCapability, "0+1", 1},
        {T::MultipleFramesCapability | T::EffectsCapability, "0+1 3+2 8[8,9]+4", 0},
        {0, "0+1", 0},
    };
    for (const Case& c : cases)
    {
        // One frame is enough here: with 7 the effect on frames 8 to 11 is still kept, so the
        // capabilities and not the timeline's length decide what is cut.
        m_timeline = std::make_unique<ZANInstanceTestTimeline>(1, c.capabilities);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_object);
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        hold->InsertPlacement(placement, 0, nullptr);
        // The instance is filled while it stands on no timeline, so nothing limits it yet and all
        // the trimming falls to InsertObjectInstance below.
        instance->InsertEffect(hold, -1, nullptr);
        instance->InsertEffect(ZANMakeTimingEffect(false, {3}, 2), -1, nullptr);
        instance->InsertEffect(ZANMakeTimingEffect(true, {8, 9}, 4), -1, nullptr);
        MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
            new ZANObjectInstance::EventHandler(1, instance));
        instance->InsertEventHandler(handler, 0, nullptr);

        MJEditor::MJCommand command;
        m_timeline->InsertObjectInstance(instance, 0, &command);
        EXPECT_EQ(ZANDescribeEffects(*instance), c.effects) << c.capabilities;
        EXPECT_EQ(instance->GetTotalEventHandlers(), c.handlers) << c.capabilities;
        EXPECT_EQ(m_timeline->GetTotalObjectInstances(), 1);
        EXPECT_EQ(instance->GetTimeline(), m_timeline.get());
        command.Commit();
        m_timeline->CleanUp();
    }
}

TEST_F(ZANTimelineInstanceTest, InstanceEditsAreUndoable)
{
    MJAutoInterface2<ZANObjectInstance> first = Place(5);
    MJAutoInterface2<ZANObjectInstance> second(new ZANObjectInstance);
    second->SetObject(m_object);
    MJEditor::MJCommand command;
    m_timeline->InsertObjectInstance(second, 1, &command);
    // Exchanging two entries gives the same map whichever way it is read, so the result does not
    // depend on whether it maps old to new or new to old.
    MJReorderMap swap(2);
    swap.SetMap(0, 1);
    swap.SetMap(1, 0);
    m_timeline->ReorderObjectInstances(swap, &command);
    EXPECT_EQ(m_timeline->GetObjectInstance(0).Get(), second.Get());
    // The swap has put the first instance at index 1, so that is the one removed and returned.
    EXPECT_EQ(m_timeline->RemoveObjectInstance(1, &command).Get(), first.Get());
    // In order these are the insertion at 1, the reordering and the removal at 1; instance hints
    // carry a frame count of 0.
    EXPECT_EQ(Hints(command), "0 at 1 x0, 2 at 0 x0, 1 at 1 x0");
    // Both instances use the same object, but only the one still on the timeline counts.
    EXPECT_EQ(m_timeline->CountObjectUses(m_object, true), 1);
    command.Commit();
    // One Undo takes back all three edits: the first instance returns, the order is restored and
    // the second instance leaves, so a single instance remains.
    ASSERT_TRUE(command.Undo());
    ASSERT_EQ(m_timeline->GetTotalObjectInstances(), 1);
    EXPECT_EQ(m_timeline->GetObjectInstance(0).Get(), first.Get());
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(m_timeline->GetObjectInstance(0).Get(), second.Get());
}
