// The sprite: its own timeline, the box and drawing of its first frame,
// resizing its content, its events, its record, and the loops it must
// never come to hold, also when a project file brings one.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/tests/ZANNestedTimelineTestSupport.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"

namespace
{
// Each case builds its sprites in the fixture's m_file and fills their timelines through PutIn,
// whose optional last argument is the frame an instance starts in, 0 when left out.
class ZANSpriteObjectTest : public ZANBasicObjectsTest
{
protected:
    // Appends the sprite at the current object count, so indices in the file follow the order of
    // the calls. The save and load case depends on that when it looks objects up by number. The
    // null commands keep this setup out of the undo list, which lets the resize case count exactly
    // one command.
    MJAutoInterface2<ZANSpriteObject> NewSprite(const char* name)
    {
        MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
        sprite->SetObjectName(name, nullptr);
        m_file->InsertObject(MJAutoInterface2<ZANObject>(sprite), m_file->GetTotalObjects(),
                             nullptr);
        return sprite;
    }
};

} // namespace

TEST_F(ZANSpriteObjectTest, ANewSpriteHasOneSelectedFrameAndTheSmallestBox)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    ZANTimeline* timeline = sprite->GetObjectTimeline();
    ASSERT_EQ(timeline, &sprite->GetSpriteTimeline());
    EXPECT_EQ(timeline->GetTotalFrames(), 1);
    EXPECT_EQ(timeline->GetTotalObjectInstances(), 0);
    EXPECT_EQ(timeline->GetFrameSelection().GetMinFrameIndex(), 0);
    EXPECT_EQ(timeline->GetFile(), m_file.get());
    // The movie size is zero while the box below is 200 by 200 twips: an empty sprite still gets a
    // box of that least size, set at the origin.
    EXPECT_EQ(timeline->GetMovieSize(), MJDrawSize(0, 0));
    EXPECT_EQ(sprite->GetBoundingRectTwips(), MJDrawRect(0, 0, 200, 200));
    // Unlike a button's, a sprite's timeline grows.
    timeline->InsertFrames(3, 1, nullptr);
    // Three frames added to the one a new sprite has make four.
    EXPECT_EQ(timeline->GetTotalFrames(), 4);
}

TEST_F(ZANSpriteObjectTest, OnlyInstancesStandingInTheFirstFrameMakeTheBox)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    ZANTimeline& timeline = sprite->GetSpriteTimeline();
    timeline.InsertFrames(4, 1, nullptr);
    // Stands in frame 3 only. At 3000 by 3000 it would swamp the smallest box if later frames were
    // counted, so the unchanged 200 by 200 box shows that they are not.
    ASSERT_TRUE(PutIn(timeline, SizedFill(*m_file, 3000, 3000), 0, 0, 3));
    EXPECT_EQ(sprite->GetBoundingRectTwips(), MJDrawRect(0, 0, 200, 200));
    // In frame 0 the content covers (500, 600, 600, 640), which is 100 by 40. Both sides are short
    // of 200, so each grows evenly about the middle: (200 - 100) / 2 = 50 to the left and right,
    // (200 - 40) / 2 = 80 above and below.
    ASSERT_TRUE(PutIn(timeline, SizedFill(*m_file, 100, 40), 500, 600));
    // Inflated by 50 across and 80 down, about the content.
    EXPECT_EQ(sprite->GetBoundingRectTwips(), MJDrawRect(450, 520, 650, 720));
}

TEST_F(ZANSpriteObjectTest, TheEventsAreNineForInstancesAndInitialiseForTheDefinition)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    // A sample of the nine events. The index is the place in the table and the flag is the
    // identifier stored there. One cannot be worked out from the other: index 0 has 16 while index
    // 5 has 1, so a reordered table would break handlers that are made by index.
    const struct
    {
        int index;
        const char* name;
        int flag;
    } events[] = {{0, "Mouse Down", 16},
                  {2, "Mouse Move", 8},
                  {4, "Key Up", 128},
                  {5, "On Load", 1},
                  {8, "Data", 256}};
    EXPECT_EQ(sprite->GetTotalInstanceEvents(), 9);
    for (const auto& e : events)
    {
        const ZANObject::EventInfo& info = sprite->GetInstanceEventInfo(e.index);
        EXPECT_STREQ(static_cast<const char*>(info.m_name), e.name);
        EXPECT_EQ(info.m_identifier, e.flag) << e.name;
    }
    // Outside the table: an empty record, never a read past it.
    for (int index : {-1, 9, 10, 1000})
        EXPECT_EQ(sprite->GetInstanceEventInfo(index).m_name.GetLength(), 0) << index;
    // The definition's side differs from the instances' at the edge: index 5 is past its single
    // event, yet it gives the same record as index 0 and not an empty one.
    EXPECT_EQ(sprite->GetTotalObjectEvents(), 1);
    for (int index : {0, 5})
        EXPECT_STREQ(static_cast<const char*>(sprite->GetObjectEventInfo(index).m_name),
                     "Initialise");
}

TEST_F(ZANSpriteObjectTest, ASpriteRefusesItselfAndWhatHoldsIt)
{
    MJAutoInterface2<ZANSpriteObject> inner = NewSprite("Inner");
    MJAutoInterface2<ZANSpriteObject> outer = NewSprite("Outer");
    MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
    m_file->InsertObject(MJAutoInterface2<ZANObject>(button), m_file->GetTotalObjects(), nullptr);
    // Builds the chain Outer, button, Inner. Inner is two steps below Outer, and the step between
    // them is a button, so a check that looked only at direct contents, or only at sprites, would
    // miss the loop.
    ASSERT_TRUE(PutIn(outer->GetSpriteTimeline(), MJAutoInterface2<ZANObject>(button), 0, 0));
    ASSERT_TRUE(PutIn(*button->GetTimeline(ZANButtonObject::Over),
                      MJAutoInterface2<ZANObject>(inner), 0, 0));

    // Three ways to close a loop from Inner: by itself, by its direct holder the button, and by
    // Outer, which holds it through the button.
    ZANSpriteTimeline& timeline = inner->GetSpriteTimeline();
    for (const MJAutoInterface2<ZANObject>& refused :
         {MJAutoInterface2<ZANObject>(inner), MJAutoInterface2<ZANObject>(outer),
          MJAutoInterface2<ZANObject>(button)})
        EXPECT_FALSE(timeline.CanInsertObject(refused)) << refused->GetObjectName();
    // The insertion itself has to refuse, not just the question asked beforehand: PutIn gives back
    // an empty instance and the timeline stays without contents.
    EXPECT_FALSE(PutIn(timeline, MJAutoInterface2<ZANObject>(outer), 0, 0));
    EXPECT_EQ(timeline.GetTotalObjectInstances(), 0);
    // The other direction makes no loop. Outer already reaches Inner through the button, and
    // holding it a second time directly is still allowed.
    EXPECT_TRUE(outer->GetSpriteTimeline().CanInsertObject(MJAutoInterface2<ZANObject>(inner)));
}

// Switching an instance to another definition asks its timeline too: an
// instance inside the inner sprite cannot become the sprite, nor the button
// or sprite that hold it; nothing is changed or recorded. An allowed switch
// still undoes.
TEST_F(ZANSpriteObjectTest, SwitchingAnInstanceToAHolderOfItsTimelineIsRefused)
{
    MJAutoInterface2<ZANSpriteObject> inner = NewSprite("Inner");
    MJAutoInterface2<ZANSpriteObject> outer = NewSprite("Outer");
    MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
    m_file->InsertObject(MJAutoInterface2<ZANObject>(button), m_file->GetTotalObjects(), nullptr);
    ASSERT_TRUE(PutIn(outer->GetSpriteTimeline(), MJAutoInterface2<ZANObject>(button), 0, 0));
    // This time Inner sits in the button's Down state, where the insertion case uses Over, so
    // between them the two cases cover holders found through two different states.
    ASSERT_TRUE(PutIn(*button->GetTimeline(ZANButtonObject::Down),
                      MJAutoInterface2<ZANObject>(inner), 0, 0));
    const MJAutoInterface2<ZANObject> fill(SizedFill(*m_file, 100, 100));
    // The instance starts as a harmless fill. The loop could then only come from switching its
    // definition, a path that does not insert anything into the timeline.
    MJAutoInterface2<ZANObjectInstance> instance = PutIn(inner->GetSpriteTimeline(), fill, 0, 0);
    ASSERT_TRUE(instance);

    for (const MJAutoInterface2<ZANObject>& refused :
         {MJAutoInterface2<ZANObject>(inner), MJAutoInterface2<ZANObject>(outer),
          MJAutoInterface2<ZANObject>(button)})
    {
        // A new command for each candidate, so the hint count below speaks for this one refusal
        // alone.
        MJEditor::MJCommand command;
        EXPECT_EQ(instance->ChangeObject(refused, &command), ZANObjectInstance::ChangeRefused)
            << refused->GetObjectName();
        // The refusal must not hang on there being a command to record into: a null command gets
        // the same answer.
        EXPECT_EQ(instance->ChangeObject(refused, nullptr), ZANObjectInstance::ChangeRefused);
        EXPECT_EQ(instance->GetObjectA().Get(), fill.Get());
        EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 0);
    }
    // Asked about itself, a sprite answers 1, although nothing placed inside Outer leads back to
    // it.
    EXPECT_EQ(outer->TestUsesObject(MJAutoInterface2<const ZANObject>(outer), true), 1);

    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    // The pointer StartCommand returns is the one to record into and to commit; holder is not used
    // again after this call.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    const MJAutoInterface2<ZANObject> other(SizedFill(*m_file, 50, 50));
    // An accepted switch answers 0, with the ChangeRefused bit unset.
    EXPECT_EQ(instance->ChangeObject(other, command), 0u);
    undo.CommitCommand(command);
    EXPECT_EQ(instance->GetObjectA().Get(), other.Get());
    // The switch has to go both ways: undo brings back the fill the instance began with, and redo
    // the second one.
    undo.UndoCommand();
    EXPECT_EQ(instance->GetObjectA().Get(), fill.Get());
    undo.RedoCommand();
    EXPECT_EQ(instance->GetObjectA().Get(), other.Get());
}

// The box comes from the first frame alone, but the stretch must reach instances in later frames
// too, or the clip would change its proportions while it plays.
TEST_F(ZANSpriteObjectTest, ResizingStretchesEveryPlacementInsideAsOneUndoStep)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    ZANTimeline& timeline = sprite->GetSpriteTimeline();
    timeline.InsertFrames(5, 1, nullptr);
    // One fill placed twice, so what each instance gains from the stretch has to be read from its
    // own placement and not from the definition they share.
    MJAutoInterface2<ZANGraduatedFillObject> fill = SizedFill(*m_file, 1000, 500);
    MJAutoInterface2<ZANObjectInstance> first = PutIn(timeline, fill, 100, 200);
    // Starts in frame 4, so it has no part in the box (100, 200, 1100, 700), which is the first
    // instance's 1000 by 500 moved to (100, 200).
    MJAutoInterface2<ZANObjectInstance> later = PutIn(timeline, fill, 700, 300, 4);
    // Box (100, 200, 1100, 700) to 2000 wide: x' = 100 + 2 (x - 100).
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // With 1 as the first argument only the width counts. The 99 is there to be ignored: the
    // vertical scale stays 1 and the box stays 500 high.
    sprite->ResizeObject(1, MJDrawSize(2000, 99), command);
    undo.CommitCommand(command);
    // Reads the matrix of an instance's first placement. Column 2 holds the translation, and the
    // diagonal holds the scales as long as nothing is turned.
    auto at = [](const MJAutoInterface2<ZANObjectInstance>& i, int r, int c)
    { return i->GetEffect(0)->GetPlacement(0)->GetTransformation2D().Get(r, c); };
    // The box's left edge is the fixed point of the stretch, so an instance standing on it does
    // not move: 100 + 2 (100 - 100) = 100.
    EXPECT_DOUBLE_EQ(at(first, 0, 2), 100.0);
    // 100 + 2 (700 - 100) = 1300. Its place moves away from the box's left edge as well as its own
    // width doubling.
    EXPECT_DOUBLE_EQ(at(later, 0, 2), 1300.0);
    EXPECT_DOUBLE_EQ(at(later, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(at(later, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(at(later, 1, 2), 300.0);
    EXPECT_EQ(sprite->GetBoundingRectTwips(), MJDrawRect(100, 200, 2100, 700));
    // Two instances were changed, yet the user gets a single step to undo.
    EXPECT_EQ(undo.GetTotalCommands(), 1);
    undo.UndoCommand();
    EXPECT_DOUBLE_EQ(at(later, 0, 2), 700.0);
    EXPECT_DOUBLE_EQ(at(later, 0, 0), 1.0);
}

// The order of creation fixes the indices checked after loading: Clip is 0, its fill 1, A 2, B 3
// and the small fill 4.
TEST_F(ZANSpriteObjectTest, TheProjectKeepsTheSpriteAndBreaksALoopAFileBrings)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    sprite->GetSpriteTimeline().InsertFrames(2, 1, nullptr);
    PutIn(sprite->GetSpriteTimeline(), SizedFill(*m_file, 100, 100), 10, 20, 1);
    MJAutoInterface2<ZANSpriteObject> a = NewSprite("A");
    MJAutoInterface2<ZANSpriteObject> b = NewSprite("B");
    ASSERT_TRUE(PutIn(a->GetSpriteTimeline(), MJAutoInterface2<ZANObject>(b), 0, 0));
    // The loop a damaged or hand-made file could hold: B holds A, A holds B
    // (the instance turned to A behind the timeline's back).
    MJAutoInterface2<ZANObjectInstance> closing =
        PutIn(b->GetSpriteTimeline(), SizedFill(*m_file, 10, 10), 0, 0);
    ASSERT_TRUE(closing);
    // SetObject does not ask the timeline. ChangeObject would have refused this switch, since A
    // already holds B.
    closing->SetObject(MJAutoInterface2<ZANObject>(a));
    // Both kinds of object this project contains are registered with the application's object
    // manager before the file is written and read back.
    ZANSpriteObject::RegisterObjectType(m_app->GetObjectManager());
    ZANGraduatedFillObject::RegisterObjectType(m_app->GetObjectManager());
    const std::string path = m_folder.Join("sprites.mjp");
    // The save reports into a list of its own, apart from the m_report that the load is given.
    MJReportList saveReport;
    ASSERT_TRUE(m_file->Save(path.c_str(), &saveReport, nullptr));
    // The loop is gone before the document lets go of it.
    b->GetSpriteTimeline().RemoveObjectInstance(0, nullptr)->CleanUp();

    // The loop now exists in the file only, as it was taken out of memory after the save.
    ZANFile loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), &m_report, nullptr));
    // All five objects come back, also the small fill that no instance uses since its instance was
    // turned to A. Breaking the loop drops an instance and never a definition.
    ASSERT_EQ(loaded.GetTotalObjects(), 5) << ReportText();
    auto* clip = dynamic_cast<ZANSpriteObject*>(loaded.GetObjectA(0).Get());
    auto* la = dynamic_cast<ZANSpriteObject*>(loaded.GetObjectA(2).Get());
    auto* lb = dynamic_cast<ZANSpriteObject*>(loaded.GetObjectA(3).Get());
    ASSERT_TRUE(clip != nullptr && la != nullptr && lb != nullptr);
    // One frame from the start and two inserted; the placement in frame 1 below shows that its
    // place in time is kept too.
    EXPECT_EQ(clip->GetSpriteTimeline().GetTotalFrames(), 3);
    ASSERT_EQ(clip->GetSpriteTimeline().GetTotalObjectInstances(), 1);
    EXPECT_EQ(clip->GetSpriteTimeline()
                  .GetObjectInstance(0)
                  ->GetEffect(0)
                  ->GetPlacement(0)
                  ->GetFrameIndex(),
              1);
    // Read last, B finds it would hold itself: its instance of A is dropped
    // and reported; A keeps B.
    EXPECT_EQ(la->GetSpriteTimeline().GetTotalObjectInstances(), 1);
    EXPECT_EQ(lb->GetSpriteTimeline().GetTotalObjectInstances(), 0);
    EXPECT_NE(ReportText().find("'B' contained itself through 'A'"), std::string::npos)
        << ReportText();
    // The test in the loop header also steps, so the body sees 4 down to 0, and a file without
    // objects would give no pass at all.
    for (int i = loaded.GetTotalObjects(); i-- > 0;)
        loaded.GetObjectA(i)->CleanUp();
}

TEST_F(ZANSpriteObjectTest, ACopyHoldsCopiesOfTheTimelineWithFrameZeroSelected)
{
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    sprite->GetSpriteTimeline().InsertFrames(1, 1, nullptr);
    PutIn(sprite->GetSpriteTimeline(), SizedFill(*m_file, 100, 100), 0, 0);
    ZANPointerMap map(true);
    MJAutoInterface2<ZANObject> copy = sprite->CreateCopy(map);
    ZANTimeline* timeline = copy->GetObjectTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->GetTotalFrames(), 2);
    ASSERT_EQ(timeline->GetTotalObjectInstances(), 1);
    // Different instances in the two timelines: moving something in the copy must not move it in
    // the original.
    EXPECT_NE(timeline->GetObjectInstance(0).Get(),
              sprite->GetSpriteTimeline().GetObjectInstance(0).Get());
    // The original had a frame inserted before it was copied; the copy's selection is expected at
    // frame 0 all the same.
    EXPECT_EQ(timeline->GetFrameSelection().GetMinFrameIndex(), 0);
}

TEST_F(ZANSpriteObjectTest, PublishedSpritesPlayTheirFramesWithClipEventsAndInitActions)
{
    // Version 5 (whose 16-bit clip-event flags the parser reads) for the
    // instance's Key Up; version 6 for the definition's "Initialise", which
    // only movies from version 6 on can carry.
    for (int version : {5, 6})
    {
        m_file = std::make_unique<ZANFile>();
        // The properties are read, changed and set back, so that nothing but the version differs
        // from a new file's.
        ZANMovieProperties properties = m_file->GetMovieProperties();
        properties.SetSWFVersion(version);
        m_file->SetMovieProperties(properties, nullptr);
        // The fixture's timeline pointer belonged to the file just replaced, so it has to be
        // fetched again before PutIn uses it.
        m_timeline = m_file->GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(2, 1, nullptr);
        MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
        sprite->GetSpriteTimeline().InsertFrames(2, 1, nullptr);
        PutIn(sprite->GetSpriteTimeline(), SizedFill(*m_file, 100, 100), 0, 0);
        if (version == 6)
        {
            // Made for the sprite definition itself, not for an instance. This is the handler that
            // becomes the DoInitAction tag checked below.
            MJAutoPtr2<ZANObject::EventHandler> own(
                new ZANObject::EventHandler(0, MJAutoInterface2<ZANObject>(sprite)));
            sprite->InsertEventHandler(own, 0, nullptr);
        }
        // Placed from the main timeline's second frame, reacting to Key Up.
        MJAutoInterface2<ZANObjectInstance> instance =
            PutIn(*m_timeline, MJAutoInterface2<ZANObject>(sprite), 0, 0, 1);
        ASSERT_TRUE(instance);
        // Index 4 is Key Up in the table of instance events. The published flags must show keyUp
        // set and keyDown clear.
        MJAutoPtr2<ZANObjectInstance::EventHandler> keyUp(
            new ZANObjectInstance::EventHandler(4, instance));
        instance->InsertEventHandler(keyUp, 0, nullptr);
        std::unique_ptr<ZANSWFCheck> check = Publish("sprite.swf");
        // Skipping leaves the whole test, so without the parser version 6 is not tried either.
        if (!check->HasParser())
            GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
        // Expect answers with an empty text when all the paths match. Without initialisation
        // actions the placement follows DefineSprite directly as tag 4; in version 6 DoInitAction
        // takes that place and the placement becomes tag 5. The frame count of 3 is the sprite's
        // one frame and the two inserted.
        if (version == 5)
            EXPECT_EQ(check->Expect({
                          {"tags.3.type", "\"DefineSprite\""},
                          {"tags.3.frameCount", "3"},
                          {"tags.4.type", "\"PlaceObject\""},
                          {"tags.4.characterId", "2"},
                          {"tags.4.clipActions.length", "1"},
                          {"tags.4.clipActions.0.events.keyUp", "true"},
                          {"tags.4.clipActions.0.events.keyDown", "false"},
                      }),
                      "");
        else
            // The initialisation actions in the frame of the first placement
            // (after the first frame's end), before the sprite is placed.
            EXPECT_EQ(check->Expect({
                          {"tags.1.type", "\"ShowFrame\""},
                          {"tags.3.type", "\"DefineSprite\""},
                          {"tags.4.type", "\"DoInitAction\""},
                          {"tags.4.spriteId", "2"},
                          {"tags.5.type", "\"PlaceObject\""},
                          {"tags.5.clipActions.length", "1"},
                      }),
                      "");
        // The instance is cleaned up before the next pass replaces the file whose timeline holds
        // it.
        instance->CleanUp();
    }
}
