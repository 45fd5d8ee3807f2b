// The placing operations of the effect base and the definition base's
// publishing of an instance, read back by the independent movie checker.

#include "editor-core/model/tests/ZANPublishTestTypes.h"

#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"

namespace
{

using Lines = std::vector<std::string>;
using ZANEffectPublishTest = ZANPublishTest;

MJGeometry::MJTransformation2D Moved(double x, double y)
{
    MJGeometry::MJTransformation2D transformation;
    transformation.SetTranslate(x, y);
    return transformation;
}

// What an effect script writes in each frame, one line per frame.
Lines Frames(const Lines& movie, int count)
{
    // The checker numbers frames from 1 while the scripts' GetFrame counts from 0, so entry 0 of
    // the result is what was written to GetFrame(0). A frame without records gives an empty
    // string.
    Lines frames;
    for (int frame = 1; frame <= count; ++frame)
        frames.push_back(ZANPublishTest::Frame(movie, frame));
    return frames;
}

// One instance is placed frame by frame, and each call is weighed against what was last placed.
// The first writes the character, a call that changes nothing writes no record, and a later change
// writes a "move" with only the part that differs.
TEST_F(ZANEffectPublishTest, PlaceObjectWritesOnlyWhatChanged)
{
    ZANTimeline* timeline = Scene(0, 8);
    MJFlash::MJSWFColourTransformation faded;
    faded.SetScale(1.0, 1.0, 1.0, 0.5);
    const MJGeometry::MJTransformation2D moved = Moved(20, 0);
    auto script = [&](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                      MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        auto frame = [&](int f) { return sequence->GetFrame(f); };
        effect.PlaceObject(context, frame(0), info, nullptr, nullptr, false);
        effect.PlaceObject(context, frame(1), info, nullptr, nullptr, false);
        // The closing true asks for a record even without a change: this frame reads "move 1" with
        // nothing after it, where the same call with false left the frame before empty.
        effect.PlaceObject(context, frame(2), info, nullptr, nullptr, true);
        effect.PlaceObject(context, frame(3), info, &moved, nullptr, false);
        // The translation is the one already in place, so only the colour is written and "at 20,0"
        // does not appear again.
        effect.PlaceObject(context, frame(4), info, &moved, &faded, false);
        effect.HideObject(context, frame(5), info);
        effect.PlaceObject(context, frame(6), info, nullptr, nullptr, false);
        effect.HideObject(context, frame(7), info);
        // A second hide finds nothing placed and adds no record: the frame holds a single "remove
        // 1".
        effect.HideObject(context, frame(7), info);
    };
    Instance(timeline, Object("Box"),
             {MJAutoInterface2<ZANEffect>(new ZANScriptedTestEffect(8, 0, 0, script))});
    ASSERT_TRUE(PublishTo(Path("place.swf"))) << ReportText();

    EXPECT_EQ(Frames(ReadMovie(Path("place.swf")), 8),
              (Lines{"new 1 char 1", "", "move 1", "move 1 at 20,0",
                     "move 1 colour 256,256,256,128+0,0,0,0", "remove 1",
                     // Placed anew: as it was first placed.
                     "new 1 char 1", "remove 1"}));
}

// The named button is hidden without leaving its depth: a colour with all scales at 0 makes it
// invisible, and showing it again is one more move. The unnamed box of the test above is hidden by
// "remove 1" instead.
TEST_F(ZANEffectPublishTest, ANamedInstanceIsHiddenInPlaceAndItsHandlersGoOnOnce)
{
    // A button (the instance has a handler) is named from version 6 on; the
    // first placement carries the name and the clip depth, which reaches the
    // instance after it.
    ZANTimeline* timeline = Scene(0, 4);
    MJFlash::MJSWFColourTransformation identity;
    auto script = [&](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                      MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        effect.HideObject(context, sequence->GetFrame(1), info);
        effect.PlaceObject(context, sequence->GetFrame(2), info, nullptr, &identity, false);
        effect.HideObject(context, sequence->GetFrame(3), info);
    };
    MJAutoInterface2<ZANObjectInstance> masked = Instance(
        timeline, Object("Box"),
        {MJAutoInterface2<ZANEffect>(new ZANScriptedTestEffect(4, 0, 0, script))}, "Masked");
    // The 1 counts instances, not depths: it reaches over the next instance, Under, whose depth 2
    // is what the record shows as "clip 2".
    masked->SetClipDepth(1, nullptr);
    AddHandler(masked, 0, "in");
    Instance(timeline, Object("Under"), {ZANPublishHold(0, 4)});
    ASSERT_TRUE(PublishTo(Path("named.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("named.swf"));
    EXPECT_EQ(
        Frames(movie, 4),
        (Lines{"new 1 char 3 clip 2 name Masked | new 2 char 4", "move 1 colour 0,0,0,0+0,0,0,0",
               "move 1 colour 256,256,256,256+0,0,0,0", "move 1 colour 0,0,0,0+0,0,0,0"}));
    // Counted over the whole movie, not only the four frames' placements, so handlers written
    // again at the second showing would give 2.
    EXPECT_EQ(std::count(movie.begin(), movie.end(), "button 3 on 1: Push 'in'; Trace"), 1);
}

TEST_F(ZANEffectPublishTest, EffectObjectsTakeTheFewestPlacements)
{
    // Four depths under the instance (at 5) for the effect's records.
    ZANTimeline* timeline = Scene(0, 7);
    ZANEffectBaseObject first, second;
    MJAutoInterface2<MJFlash::MJSWFShape> dot(new MJFlash::MJSWFShape);
    dot->SetSolidFill(0xFF0000, 255);
    dot->Ellipse(MJRect(0, 0, 50, 50));
    auto script = [&](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                      MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        std::vector<ZANEffectBaseObject*>& records = effect.m_records;
        records = {&first, &second};
        MJAutoInterface2<MJFlash::MJSWFObject> square = info->GetSWFObject();
        first.m_swfObject = square;
        first.m_depth = 1;
        second.m_swfObject = dot;
        second.m_depth = 2;
        second.m_transformation.SetTranslate(10, 0);
        auto step = [&](int f) { effect.PlaceEffectObjects(records, sequence->GetFrame(f), 1, 4); };
        step(0);
        // A move record cannot change a depth, so going from 1 to 3 costs a "remove 1" and a "new
        // 3".
        first.m_depth = 3; // moves up
        step(1);
        step(2);                // nothing changed
        second.m_clipDepth = 4; // a clip that now reaches over the first
        step(3);
        first.m_show = false;
        step(4);
        // Hiding takes the record off and clears its placed flag, which is why its return at depth
        // 1 in the last step is a plain "new 1" with no removal.
        EXPECT_FALSE(first.m_placed);
        // The depth is kept, so a single "replace 2" does the work of a remove and a new. It
        // restates the translation and the clip depth along with the character.
        second.m_swfObject = square; // another character at the same depth
        step(5);
        first.m_show = true;
        first.m_depth = 1;
        step(6);
    };
    Instance(timeline, Object("Box"),
             {MJAutoInterface2<ZANEffect>(new ZANScriptedTestEffect(7, 4, 0, script))});
    // The next scene's first frame takes the records off.
    Scene(1, 1);
    ASSERT_TRUE(PublishTo(Path("records.swf"))) << ReportText();

    // Eight frames are read for a script of seven: the eighth belongs to the second scene and
    // removes depths 1, 2 and 5, the ones still occupied.
    EXPECT_EQ(
        Frames(ReadMovie(Path("records.swf")), 8),
        (Lines{"new 5 char 1 | new 1 char 1 | new 2 char 2 at 10,0", "remove 1 | new 3 char 1", "",
               "move 2 clip 4 | move 3", "remove 3", "replace 2 char 1 at 10,0 clip 4",
               "new 1 char 1", "remove 1 | remove 2 | remove 5"}));
}

// The six matrix values all differ, so a transposed or misplaced entry shows. The movie's form
// lists the four linear entries row by row and then the translation: 1.5, 0.25, -0.5, 2, then 100,
// -40.
TEST(ZANEffectConversionTest, ConversionsKeepTheMatrixEntriesInTheirPlaces)
{
    MJGeometry::MJTransformation2D transformation;
    transformation.Set(0, 0, 1.5);
    transformation.Set(0, 1, 0.25);
    transformation.Set(0, 2, 100);
    transformation.Set(1, 0, -0.5);
    transformation.Set(1, 1, 2);
    transformation.Set(1, 2, -40);
    MJFlash::MJSWFTransformation swf;
    ZANScriptedTestEffect::ConvertTransformation(transformation, swf);
    EXPECT_EQ(swf, MJFlash::MJSWFTransformation(1.5, 0.25, -0.5, 2, 100, -40));
    // Starts from other values on purpose: the 7s and the 3 in the bottom row must be overwritten,
    // as the loop compares all nine entries with the source.
    MJGeometry::MJTransformation2D back = Moved(7, 7);
    back.Set(2, 0, 3);
    ZANScriptedTestEffect::ConvertTransformation(swf, back);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(back.Get(r, c), transformation.Get(r, c)) << r << "," << c;

    MJFlash::MJSWFColourTransformation colour;
    colour.SetOffset(10, 20, 30, 40);
    colour.SetScale(0.5, 0.25, 2, 1);
    MJGeometry::MJColourTransformation converted;
    ZANScriptedTestEffect::ConvertColourTransformation(colour, converted);
    EXPECT_EQ(converted.GetRedOffset(), 10);
    EXPECT_EQ(converted.GetAlphaOffset(), 40);
    EXPECT_EQ(converted.GetGreenScale(), 0.25);
    EXPECT_EQ(converted.GetBlueScale(), 2);
}

// Bare and Own put nothing in the movie, yet each keeps the depth its place in the timeline gives
// it, so Shown lands at depth 3. It is still character 1, as no number was spent on the other two.
TEST_F(ZANEffectPublishTest, TheDefinitionBasePlacesOnlyWhatItPublishes)
{
    ZANTimeline* timeline = Scene(0, 2);
    // No effects: nothing made, nothing placed.
    MJAutoInterface2<ZANPublishTestObject> bare = Object("Bare");
    Instance(timeline, bare, {});
    // Published in a way of its own: the base leaves it alone.
    MJAutoInterface2<ZANPublishTestObject> own = Object("Own");
    own->m_ownWay = true;
    Instance(timeline, own, {ZANPublishHold(0, 2)});
    Instance(timeline, Object("Shown"), {ZANPublishHold(0, 2)});
    ASSERT_TRUE(PublishTo(Path("base.swf"))) << ReportText();

    EXPECT_EQ(Frames(ReadMovie(Path("base.swf")), 2), (Lines{"new 3 char 1", ""}));
    EXPECT_EQ(bare->m_charactersMade, 0);
    EXPECT_EQ(own->m_charactersMade, 0);
}

TEST_F(ZANEffectPublishTest, ClipDepthReachesTheLastDepthOfTheInstanceItNames)
{
    // Blocks 1, 2, 3 to 4 and 5; the second instance clips 1 instance (to 4,
    // the third's last depth) or 5, which stops at the timeline's last (5).
    struct Case
    {
        int clip;
        const char* firstFrame;
    };
    // With 1 the clip ends at 4, the top of the third instance's block. With 5, more instances
    // than follow, it ends at 5. A negative count reaches over no other instance and yields the
    // clipping instance's own depth, 2.
    const Case cases[] = {
        {1, "new 1 char 1 | new 2 char 1 clip 4 | new 4 char 1 | new 5 char 1"},
        {5, "new 1 char 1 | new 2 char 1 clip 5 | new 4 char 1 | new 5 char 1"},
        {-3, "new 1 char 1 | new 2 char 1 clip 2 | new 4 char 1 | new 5 char 1"},
    };
    ZANTimeline* timeline = Scene(0, 1);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    auto layered = []
    {
        // The second argument asks for one extra depth below the instance, which makes its block 3
        // to 4. The script places only the instance itself, so it appears at 4 and depth 3 stays
        // empty.
        MJAutoInterface2<ZANEffect> effect(new ZANScriptedTestEffect(
            1, 1, 0,
            [](ZANScriptedTestEffect& effect, ZANPublishContext& context,
               MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info) {
                effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
            }));
        return effect;
    };
    Instance(timeline, box, {ZANPublishHold(0, 1)});
    MJAutoInterface2<ZANObjectInstance> clipping = Instance(timeline, box, {ZANPublishHold(0, 1)});
    Instance(timeline, box, {layered()});
    Instance(timeline, box, {ZANPublishHold(0, 1)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clip);
        clipping->SetClipDepth(c.clip, nullptr);
        ASSERT_TRUE(PublishTo(Path("clip.swf"))) << ReportText();
        EXPECT_EQ(Frame(ReadMovie(Path("clip.swf")), 1), c.firstFrame);
    }
}

TEST_F(ZANEffectPublishTest, PlaceNamesForSpritesAlwaysAndButtonsAndTextInputsFromVersion6)
{
    ZANTimeline* timeline = Scene(0, 1);
    MJAutoInterface2<ZANPublishTestObject> sprite = Object("Sprite");
    sprite->m_sprite = true;
    Instance(timeline, sprite, {ZANPublishHold(0, 1)}, "Clip");
    MJAutoInterface2<ZANObjectInstance> button =
        Instance(timeline, Object("Box"), {ZANPublishHold(0, 1)}, "Button");
    // The handler is what turns this instance of a plain box into a button; without it the name
    // would be left out in version 6 too, as it is for Shape.
    AddHandler(button, 3, "click");
    Instance(timeline, Object("Shape"), {ZANPublishHold(0, 1)}, "Shape");
    MJAutoInterface2<ZANPublishTestObject> field = Object("Field");
    field->m_textInput = true;
    Instance(timeline, field, {ZANPublishHold(0, 1)}, "Input");
    struct Case
    {
        int version;
        const char* firstFrame;
    };
    const Case cases[] = {
        {5, "new 1 char 1 name Clip | new 2 char 4 | new 3 char 5 | new 4 char 6"},
        {6, "new 1 char 1 name Clip | new 2 char 4 name Button | new 3 char 5 | new 4 char 6 "
            "name Input"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        SetVersion(c.version);
        ASSERT_TRUE(PublishTo(Path("names.swf"))) << ReportText();
        EXPECT_EQ(Frame(ReadMovie(Path("names.swf")), 1), c.firstFrame);
    }
}

// The records' order in their list: rising depths are walked in the list's
// order, any other through a table of the depths; both write the same.
class ZANEffectObjectsOrderTest : public ZANPublishTest, public ::testing::WithParamInterface<bool>
{
};

// Takes three records at depths 1 to 3 through eight steps, once per list order, against a single
// expected text. They must be written by rising depth even when the list runs from high to low.
TEST_P(ZANEffectObjectsOrderTest, RecordsWriteTheSameWhateverTheirOrder)
{
    const bool rising = GetParam();
    ZANTimeline* timeline = Scene(0, 8);
    ZANEffectBaseObject low, middle, high;
    MJAutoInterface2<MJFlash::MJSWFShape> dot(new MJFlash::MJSWFShape);
    dot->SetSolidFill(0xFF0000, 255);
    dot->Ellipse(MJRect(0, 0, 50, 50));
    MJFlash::MJSWFColourTransformation faded;
    faded.SetScale(1.0, 1.0, 1.0, 0.5);
    auto script = [&](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                      MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        std::vector<ZANEffectBaseObject*>& records = effect.m_records;
        // The null entry stands between real ones in both lists: it must be stepped over and write
        // nothing.
        records = rising ? std::vector<ZANEffectBaseObject*>{&low, nullptr, &middle, &high}
                         : std::vector<ZANEffectBaseObject*>{&high, &middle, nullptr, &low};
        MJAutoInterface2<MJFlash::MJSWFObject> square = info->GetSWFObject();
        low.m_swfObject = square;
        low.m_depth = 1;
        middle.m_swfObject = dot;
        middle.m_depth = 2;
        high.m_swfObject = square;
        high.m_depth = 3;
        auto step = [&](int f) { effect.PlaceEffectObjects(records, sequence->GetFrame(f), 1, 4); };
        step(0);
        step(1); // nothing changed
        middle.m_transformation.SetTranslate(10, 0);
        high.m_colourTransformation = faded;
        step(2);
        middle.m_show = false;
        // The ratio counts as a change although the checker prints no value for it, which leaves a
        // bare "move 3".
        high.m_ratio = 7;
        step(3);
        EXPECT_FALSE(middle.m_placed);
        // Middle was taken off a frame earlier, so it comes back as "new 2", not "replace 2",
        // though its character changes as well. Its translation was kept while hidden and is
        // written with it.
        middle.m_show = true;
        middle.m_swfObject = square;
        step(4);
        low.m_clipDepth = 3; // a clip that now reaches over the record above it
        step(5);
        high.m_swfObject = dot; // another character at the same depth
        step(6);
        low.m_show = false;
        middle.m_show = false;
        high.m_show = false;
        step(7);
    };
    Instance(timeline, Object("Box"),
             {MJAutoInterface2<ZANEffect>(new ZANScriptedTestEffect(8, 4, 0, script))});
    ASSERT_TRUE(PublishTo(Path("order.swf"))) << ReportText();

    EXPECT_EQ(Frames(ReadMovie(Path("order.swf")), 8),
              (Lines{"new 5 char 1 | new 1 char 1 | new 2 char 2 | new 3 char 1", "",
                     "move 2 at 10,0 | move 3 colour 256,256,256,128+0,0,0,0",
                     "remove 2 | move 3", // the ratio changed
                     "new 2 char 1 at 10,0", "move 1 clip 3 | move 2",
                     "replace 3 char 2 colour 256,256,256,128+0,0,0,0",
                     "remove 1 | remove 2 | remove 3"}));
}

// Bool() yields false and then true, so the falling list runs first and the rising one second.
INSTANTIATE_TEST_SUITE_P(RisingAndFalling, ZANEffectObjectsOrderTest, ::testing::Bool());

} // namespace
