// The button: its four state timelines, the box, drawing and publishing of
// the content that stands in the first frame, moving all of it, its record,
// and the loops it must never come to hold.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/tests/ZANNestedTimelineTestSupport.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "geometry/MJTransformation2D.h"

namespace
{
using Button = ZANButtonObject;

// Exercises a button object through its four state timelines, from editing to the published movie.
// NewButton puts an empty button into the project, and PutIn then places content on a state's
// timeline. The tests read back boxes, transformations, records and copies, or publish and compare
// the parsed tags with expected values. State numbers run from Normal to Mask without a gap, and
// the loops, the expected positions and the published depths all count on that.
class ZANButtonObjectTest : public ZANBasicObjectsTest
{
protected:
    MJAutoInterface2<ZANButtonObject> NewButton()
    {
        MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
        button->SetObjectName("Button", nullptr);
        m_file->InsertObject(MJAutoInterface2<ZANObject>(button), m_file->GetTotalObjects(),
                             nullptr);
        return button;
    }
    // Works by handing over a fresh properties object, so a property other than the mask flag goes
    // back to its default.
    void SetAutoMask(ZANButtonObject& button, bool on)
    {
        MJAutoPtr2<ZANButtonObjectProperties> p(new ZANButtonObjectProperties);
        p->m_autoMask = on;
        button.SetProperties(p, nullptr);
    }
};

// Reads the horizontal offset, row 0 and column 2 of the matrix, from the first placement of the
// first effect. The instance must already have both, as PutIn's instances do in these tests.
double TranslateX(const ZANObjectInstance& instance)
{
    return instance.GetEffect(0)->GetPlacement(0)->GetTransformation2D().Get(0, 2);
}
} // namespace

TEST_F(ZANButtonObjectTest, ANewButtonHasFourOneFrameStatesNormalCurrentAndTheAutomaticMask)
{
    MJAutoInterface2<Button> button = NewButton();
    // Mask is the last of four consecutive states, which is why index 4 is expected to give no
    // timeline further down.
    for (int state = Button::Normal; state <= Button::Mask; ++state)
    {
        ZANButtonTimeline* timeline = button->GetTimeline(state);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->GetTotalFrames(), 1);
        EXPECT_EQ(timeline->GetButtonState(), state);
        EXPECT_EQ(timeline->GetFile(), m_file.get());
        EXPECT_EQ(timeline->GetMovieBoundingRect(), MJDrawRect(-1500, -1500, 1500, 1500));
    }
    EXPECT_EQ(button->GetTimeline(4), nullptr);
    EXPECT_EQ(button->GetCurrentState(), Button::Normal);
    EXPECT_TRUE(button->GetProperties().m_autoMask);
    EXPECT_EQ(button->GetBoundingRectTwips(), MJDrawRect(0, 0, 200, 200));
    EXPECT_EQ(button->GetObjectTransformModes(), 53u);
    // A state timeline keeps its one frame.
    button->GetTimeline(Button::Over)->InsertFrames(2, 0, nullptr);
    EXPECT_EQ(button->GetTimeline(Button::Over)->GetTotalFrames(), 1);
}

TEST_F(ZANButtonObjectTest, TheBoxIsTheCurrentStatesFirstFrameContentAtLeast200Wide)
{
    MJAutoInterface2<Button> button = NewButton();
    // The Normal content is 80 wide at 1000, so its middle is 1040 and the 200 wide box runs from
    // 940 to 1140. Its height of 300 is over the minimum and stays, from 50 to 350.
    PutIn(*button->GetTimeline(Button::Normal), SizedFill(*m_file, 80, 300), 1000, 50);
    PutIn(*button->GetTimeline(Button::Over), SizedFill(*m_file, 400, 100), -100, 0);
    // Centred on the content across, as high as it.
    EXPECT_EQ(button->GetBoundingRectTwips(), MJDrawRect(940, 50, 1140, 350));
    button->SetCurrentState(Button::Over);
    // Here the width of 400 stays as it is, while the height of 100 is raised to 200 about the
    // middle at 50, giving -50 to 150.
    EXPECT_EQ(button->GetBoundingRectTwips(), MJDrawRect(-100, -50, 300, 150));
    // Down holds nothing.
    button->SetCurrentState(Button::Down);
    EXPECT_EQ(button->GetBoundingRectTwips(), MJDrawRect(0, 0, 200, 200));
    // A state change is editing state: nothing to undo.
    EXPECT_EQ(m_file->GetUndoList().GetTotalCommands(), 0);
}

TEST_F(ZANButtonObjectTest, AButtonNeverComesToHoldItself)
{
    MJAutoInterface2<Button> button = NewButton();
    MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
    m_file->InsertObject(MJAutoInterface2<ZANObject>(sprite), m_file->GetTotalObjects(), nullptr);
    // Builds the indirect case: the sprite holds the button, so putting the sprite into the button
    // would close a loop. Fatal, because the refusals below mean nothing unless the sprite really
    // holds it.
    ASSERT_TRUE(PutIn(sprite->GetSpriteTimeline(), MJAutoInterface2<ZANObject>(button), 0, 0));

    ZANButtonTimeline& normal = *button->GetTimeline(Button::Normal);
    // The direct loop is refused first, then the one that runs through the sprite.
    EXPECT_FALSE(normal.CanInsertObject(MJAutoInterface2<ZANObject>(button)));
    EXPECT_FALSE(normal.CanInsertObject(MJAutoInterface2<ZANObject>(sprite)));
    // An insertion tried in spite of that answer must give back no instance and leave the timeline
    // empty.
    EXPECT_FALSE(PutIn(normal, MJAutoInterface2<ZANObject>(sprite), 0, 0));
    EXPECT_EQ(normal.GetTotalObjectInstances(), 0);
    // Content that leads back to nothing is still accepted, so the refusal concerns loops and not
    // objects in general.
    EXPECT_TRUE(normal.CanInsertObject(MJAutoInterface2<ZANObject>(SizedFill(*m_file, 10, 10))));
}

TEST_F(ZANButtonObjectTest, TransformingTheButtonMovesEveryPlacementOfEveryStateUndoably)
{
    MJAutoInterface2<Button> button = NewButton();
    MJAutoInterface2<ZANGraduatedFillObject> fill = SizedFill(*m_file, 100, 100);
    std::vector<MJAutoInterface2<ZANObjectInstance>> instances;
    // The same fill goes into each state at its own offset, 100, 200, 300 and 400, so a state left
    // out or moved twice shows up by its number.
    for (int state = Button::Normal; state <= Button::Mask; ++state)
        instances.push_back(PutIn(*button->GetTimeline(state), MJAutoInterface2<ZANObject>(fill),
                                  100 * (state + 1), 0));
    MJGeometry::MJTransformation2D scale;
    scale.AppendScale(2, 2);
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    // Edits given this command are gathered under it, and the commit turns them into one step.
    // Passing nullptr instead, as elsewhere in these tests, makes the change without a command.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    button->TransformButton(scale, command);
    undo.CommitCommand(command);
    // Doubling about the origin takes the offsets to 200, 400, 600 and 800.
    for (int state = Button::Normal; state <= Button::Mask; ++state)
        EXPECT_DOUBLE_EQ(TranslateX(*instances[state]), 200.0 * (state + 1)) << state;
    // The four moves count as one command, so the single undo below has to restore the four states
    // together.
    EXPECT_EQ(undo.GetTotalCommands(), 1);
    undo.UndoCommand();
    for (int state = Button::Normal; state <= Button::Mask; ++state)
        EXPECT_DOUBLE_EQ(TranslateX(*instances[state]), 100.0 * (state + 1)) << state;

    // Resizing the Normal content (100 x 100 at 100) to 400 wide: about its
    // box's left edge (50, the box widened to 200).
    button->ResizeObject(1, MJDrawSize(400, 0), nullptr);
    // The content spans 100 to 200, so its box is 200 wide from 50 to 250. Going to 400 doubles
    // distances from the left edge: 50 + 2 * (100 - 50) = 150.
    EXPECT_DOUBLE_EQ(TranslateX(*instances[Button::Normal]), 150.0);
    // The vertical scale stays at 1, although the size passed in has a height of 0.
    EXPECT_DOUBLE_EQ(
        instances[Button::Normal]->GetEffect(0)->GetPlacement(0)->GetTransformation2D().Get(1, 1),
        1.0);
}

TEST_F(ZANButtonObjectTest, TheRecordComesBackAndAShortOneKeepsTheAutomaticMask)
{
    MJAutoInterface2<Button> button = NewButton();
    // Set to the opposite of the default, so that a true value read from the short record can come
    // only from the default.
    SetAutoMask(*button, false);
    MJAutoInterface2<ZANGraduatedFillObject> fill = SizedFill(*m_file, 100, 100);
    // Content goes into Down and Mask alone, which gives the counts 0, 0, 1, 1 expected after
    // reading.
    PutIn(*button->GetTimeline(Button::Down), MJAutoInterface2<ZANObject>(fill), 30, 40);
    PutIn(*button->GetTimeline(Button::Mask), MJAutoInterface2<ZANObject>(fill), 0, 0);
    const std::string path = m_folder.Join("button.mjf");
    {
        ZANStructuredFile file(m_file.get());
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        // Two records go into one file, the full one first, and they must be read back in the same
        // order.
        button->WriteObject(&file);
        // Without the properties' folder.
        {
            // The folder lives in a block of its own, so that it ends before the file is closed.
            ZANStructuredFolder outer(file, 0);
            // The qualified call writes just the base part. The four timelines follow by hand in
            // state order, and the record stops where the properties would come.
            button->ZANObjectBase::WriteObject(&file);
            for (int state = Button::Normal; state <= Button::Mask; ++state)
                button->GetTimeline(state)->WriteTimeline(&file);
        }
        file.Close();
    }
    ZANStructuredFile file(m_file.get());
    // The file is opened against the same project, so object references in the records can lead
    // back to objects it holds.
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<Button> read(new ZANButtonObject);
    MJAutoInterface2<Button> shortRead(new ZANButtonObject);
    read->ReadObject(&file);
    shortRead->ReadObject(&file);
    EXPECT_FALSE(read->GetProperties().m_autoMask);
    EXPECT_TRUE(shortRead->GetProperties().m_autoMask);
    EXPECT_STREQ(static_cast<const char*>(read->GetObjectName()), "Button");
    for (int state = Button::Normal; state <= Button::Mask; ++state)
    {
        const int expected = state >= Button::Down ? 1 : 0;
        EXPECT_EQ(read->GetTimeline(state)->GetTotalObjectInstances(), expected) << state;
        EXPECT_EQ(read->GetTimeline(state)->GetTotalFrames(), 1) << state;
    }
    // The instance read back must refer to the project's own fill, by address, and not to a second
    // fill made while reading.
    EXPECT_EQ(read->GetTimeline(Button::Down)->GetObjectInstance(0)->GetObjectA().Get(),
              fill.Get());
    EXPECT_EQ(read->GetCurrentState(), Button::Normal);

    // A copy holds copies of the content and the properties.
    ZANPointerMap map(true);
    MJAutoInterface2<ZANObject> copy = button->CreateCopy(map);
    auto* copied = dynamic_cast<ZANButtonObject*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->GetProperties().m_autoMask);
    EXPECT_EQ(copied->GetTimeline(Button::Down)->GetTotalObjectInstances(), 1);
    // Different addresses show that the copy has its own instance, so editing one button's content
    // leaves the other's alone.
    EXPECT_NE(copied->GetTimeline(Button::Down)->GetObjectInstance(0).Get(),
              button->GetTimeline(Button::Down)->GetObjectInstance(0).Get());
}

TEST_F(ZANButtonObjectTest, PublishedStatesCarryTheirLayerFlagsAtInterleavedDepths)
{
    // Records in the order added: Normal's two instances, Over's second,
    // Down, Mask; each as depth 4 (i + 1) + state, i its index in its state,
    // and its (up, over, down, hit) layers.
    const struct
    {
        bool autoMask;
        std::vector<std::pair<int, const char*>> records;
    } cases[] = {
        {true, {{4, "1001"}, {8, "1001"}, {9, "0101"}, {6, "0011"}}},
        {false, {{4, "1000"}, {8, "1000"}, {9, "0100"}, {6, "0010"}, {7, "0001"}}},
    };
    for (const auto& c : cases)
    {
        // Each case starts with a new project, so the button is again at the same tag position.
        // The timeline pointer belongs to the old project and has to be fetched again.
        m_file = std::make_unique<ZANFile>();
        m_timeline = m_file->GetScene(0)->GetTimeline();
        MJAutoInterface2<Button> button = NewButton();
        SetAutoMask(*button, c.autoMask);
        const MJAutoInterface2<ZANObject> fill(SizedFill(*m_file, 100, 100));
        PutIn(*button->GetTimeline(Button::Normal), fill, 0, 0);
        PutIn(*button->GetTimeline(Button::Normal), fill, 200, 0);
        // Not shown: its first placement lies at frame 3 (as a file may
        // hold it; inserting would have moved it to the only frame).
        PutIn(*button->GetTimeline(Button::Over), fill, 0, 0)
            ->GetEffect(0)
            ->GetPlacement(0)
            ->SetFrameIndex(3);
        // The hidden instance before it still counts as index 0, so this one has index 1 and depth
        // 4 * 2 + 1 = 9. It is nevertheless the third record, since the hidden one writes none.
        PutIn(*button->GetTimeline(Button::Over), fill, 0, 0);
        PutIn(*button->GetTimeline(Button::Down), fill, 0, 0);
        // With the automatic mask this content gives no record, and the records of the other
        // states carry the hit layer instead. Without it, the content is the sole hit record, at
        // depth 4 * 1 + 3 = 7.
        PutIn(*button->GetTimeline(Button::Mask), fill, 0, 0);
        Place(MJAutoInterface2<ZANObject>(button), 1000, 1000);
        std::unique_ptr<ZANSWFCheck> check = Publish("button.swf");
        if (!check->HasParser())
            GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
        // The second record's offset is 200, its place inside the button. The 1000 at which the
        // button stands on the stage does not enter it.
        std::vector<std::pair<std::string, std::string>> expected = {
            {"tags.2.type", "\"DefineButton\""},
            {"tags.2.records.length", std::to_string(c.records.size())},
            {"tags.2.records.1.matrix.translateX", "200"},
        };
        const char* layers[] = {"stateUp", "stateOver", "stateDown", "stateHitTest"};
        for (std::size_t i = 0; i < c.records.size(); ++i)
        {
            // Adds five expectations for each record: its depth, and the four layers read from the
            // string by position. "0101" thus means over and hit, but neither up nor down.
            const std::string at = "tags.2.records." + std::to_string(i) + ".";
            expected.push_back({at + "depth", std::to_string(c.records[i].first)});
            for (int l = 0; l < 4; ++l)
                expected.push_back(
                    {at + layers[l], c.records[i].second[l] == '1' ? "true" : "false"});
        }
        // An empty answer means that the parsed movie agreed with the whole list.
        EXPECT_EQ(check->Expect(expected), "") << "automatic mask " << c.autoMask;
    }
}

// Without the automatic mask, two Normal instances and one Over: depths 4
// and 8, then 5. The instance's "Mouse Click" handler becomes the button's
// condition action on release inside (a button of its own).
TEST_F(ZANButtonObjectTest, HandlersBecomeConditionActionsOfAPlainButton)
{
    MJAutoInterface2<Button> button = NewButton();
    SetAutoMask(*button, false);
    const MJAutoInterface2<ZANObject> fill(SizedFill(*m_file, 100, 100));
    PutIn(*button->GetTimeline(Button::Normal), fill, 0, 0);
    PutIn(*button->GetTimeline(Button::Normal), fill, 200, 0);
    PutIn(*button->GetTimeline(Button::Over), fill, 0, 0);
    // Placed with PutIn and not Place, because the instance is needed afterwards to receive the
    // handlers.
    MJAutoInterface2<ZANObjectInstance> instance =
        PutIn(*m_timeline, MJAutoInterface2<ZANObject>(button), 1000, 1000);
    ASSERT_TRUE(instance);
    // "Mouse Click", then "Enter".
    for (int event : {0, 3})
    {
        MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
            new ZANObjectInstance::EventHandler(event, instance));
        instance->InsertEventHandler(handler, 0, nullptr);
    }
    std::unique_ptr<ZANSWFCheck> check = Publish("handlers.swf");
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    // The Over record stays out of the hit layer, as the automatic mask is off. The click handler
    // is expected as the first action and Enter as the second, each with its own condition, and
    // the next tag places character 2, the button.
    EXPECT_EQ(check->Expect({
                  {"tags.2.type", "\"DefineButton\""},
                  {"tags.2.records.length", "3"},
                  {"tags.2.records.0.depth", "4"},
                  {"tags.2.records.1.depth", "8"},
                  {"tags.2.records.2.depth", "5"},
                  {"tags.2.records.2.stateOver", "true"},
                  {"tags.2.records.2.stateHitTest", "false"},
                  {"tags.2.actions.length", "2"},
                  {"tags.2.actions.0.conditions.overDownToOverUp", "true"},
                  {"tags.2.actions.0.conditions.idleToOverUp", "false"},
                  {"tags.2.actions.1.conditions.idleToOverUp", "true"},
                  {"tags.3.type", "\"PlaceObject\""},
                  {"tags.3.characterId", "2"},
              }),
              "");
    // Each handler was made with the instance that now holds it, so the instance is told to clean
    // up before the test lets go of it.
    instance->CleanUp();
}
