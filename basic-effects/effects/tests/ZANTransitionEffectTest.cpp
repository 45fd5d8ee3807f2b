// The transitions' shared rules (direction, progress); the Fade's opacity on
// the stage, its record in the project file, its panel and its alpha scales
// in the published movie; the Reveal's sliding rectangle, its clipping on the
// stage and its mask in the movie; every transition's picture of an instance
// scaled far beyond the stage. Movies are read back by the independent movie
// checker.

#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffectControl.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffectControl.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/tests/ZANTransitionTestTypes.h"
#include "basic/MJCommand.h"
#include "controls/MJAngleControl2.h"
#include "platform/controls/MJButtonMessages.h"
#include "tools/testing/OndrelLargestAllocation.h"

#include <algorithm>
#include <climits>
#include <fstream>

namespace
{
using Lines = std::vector<std::string>;

MJAutoInterface2<ZANTransitionFadeEffect> Fade(int first, int length, int direction, double x = 0,
                                               double y = 0)
{
    MJAutoInterface2<ZANTransitionFadeEffect> fade(new ZANTransitionFadeEffect);
    fade->InsertPlacement(ZANPublishPlacement(first, x, y), 0, nullptr);
    fade->SetEffectLength(length, nullptr);
    MJAutoPtr2<ZANTransitionFadeEffectProperties> record(new ZANTransitionFadeEffectProperties);
    record->SetDirection(direction);
    fade->SetProperties(record, nullptr);
    return fade;
}

class ZANTransitionFadeTest : public ZANTransitionStageTest
{
};
} // namespace

TEST(ZANTransitionDirection, VisibilityFollowsTheDirectionAndUnknownValuesShow)
{
    const struct
    {
        int direction;
        double p, v;
    } cases[] = {
        {0, 0.0, 0.0}, {0, 0.25, 0.25}, {0, 1.0, 1.0},  {1, 0.0, 1.0}, {1, 0.25, 0.75},
        {1, 1.0, 0.0}, {2, 0.0, 0.0},   {2, 0.25, 0.5}, {2, 0.5, 1.0}, {2, 0.75, 0.5},
        {2, 1.0, 0.0}, {3, 0.0, 1.0},   {3, 0.25, 0.5}, {3, 0.5, 0.0}, {3, 0.75, 0.5},
        {3, 1.0, 1.0}, {7, 0.25, 0.25}, {-1, 0.6, 0.6}, {4, 1.0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZANTransitionVisibility(c.direction, c.p), c.v)
            << "direction " << c.direction << " at " << c.p;
    EXPECT_EQ(ZANTransitionDirectionOf(7), ZANTransitionDirection::Show);
}

TEST(ZANTransitionDirection, ProgressRunsFromZeroToOneAndAOneFrameEffectIsComplete)
{
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(0, 3), 0.0);
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(1, 3), 0.5);
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(2, 3), 1.0);
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(1, 2), 1.0);
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(ZANTransitionProgress(0, 0), 1.0);
}

TEST_F(ZANTransitionFadeTest, TheStageAlphaIsTruncatedAndFollowsTheDirection)
{
    // Three frames of "Show-Hide": gone, whole, gone.
    MJAutoInterface2<ZANTransitionFadeEffect> showHide = Fade(0, 3, 2);
    EXPECT_EQ(showHide->GetStageAlpha(0), 0);
    EXPECT_EQ(showHide->GetStageAlpha(1), 255);
    EXPECT_EQ(showHide->GetStageAlpha(2), 0);
    // 998 / 999 of the way is v = 0.999: 254.7 truncates to 254.
    MJAutoInterface2<ZANTransitionFadeEffect> slow = Fade(0, 1000, 0);
    EXPECT_EQ(slow->GetStageAlpha(998), 254);
    EXPECT_EQ(slow->GetStageAlpha(999), 255);
    // A one-frame fade shows its end.
    MJAutoInterface2<ZANTransitionFadeEffect> in = Fade(0, 1, 0);
    MJAutoInterface2<ZANTransitionFadeEffect> out = Fade(0, 1, 1);
    EXPECT_EQ(in->GetStageAlpha(0), 255);
    EXPECT_EQ(out->GetStageAlpha(0), 0);
    for (auto* effect : {showHide.Get(), slow.Get(), in.Get(), out.Get()})
        effect->CleanUp();
}

TEST_F(ZANTransitionFadeTest, TheStageBlendsTheInstanceWithTheFramesOpacity)
{
    ZANTimeline* timeline = Scene(0, 8);
    // At (30, 20) pixels; frames 2 to 4 of a "Show" fade, then held.
    MJAutoInterface2<ZANTransitionFadeEffect> fade = Fade(2, 3, 0, 600, 400);
    MJAutoInterface2<ZANObjectInstance> instance =
        Square(timeline, MJAutoInterface2<ZANEffect>(fade));
    EXPECT_EQ(StageGrey(instance, 2), 255);
    // alpha 127: floor(255 * 128 / 255).
    EXPECT_EQ(StageGrey(instance, 3), 128);
    EXPECT_EQ(StageGrey(instance, 4), 0);
    EXPECT_EQ(StageGrey(instance, 6), 0) << "past the end the last frame shows";

    // A stored direction of 7 fades in as "Show" does.
    MJAutoPtr2<ZANTransitionFadeEffectProperties> odd(new ZANTransitionFadeEffectProperties);
    odd->SetDirection(7);
    fade->SetProperties(odd, nullptr);
    EXPECT_EQ(StageGrey(instance, 2), 255);
    EXPECT_EQ(StageGrey(instance, 3), 128);
}

TEST_F(ZANTransitionFadeTest, TheDirectionTravelsThroughTheProjectFileAndAMissingOneShows)
{
    const std::string path = Path("fade.zan");
    MJAutoInterface2<ZANTransitionFadeEffect> fade = Fade(3, 5, 2);
    for (const bool with_record : {true, false})
    {
        SCOPED_TRACE(with_record ? "whole" : "no properties folder");
        {
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            if (with_record)
            {
                fade->WriteEffect(&file);
            }
            else
            {
                ZANStructuredFolder effect(file, 0);
                fade->WritePlacements(&file);
            }
            file.Close();
        }
        MJAutoInterface2<ZANTransitionFadeEffect> read(new ZANTransitionFadeEffect);
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        read->ReadEffect(&file);
        file.Close();
        EXPECT_EQ(read->GetProperties().GetDirection(), with_record ? 2 : 0);
        ASSERT_EQ(read->GetTotalPlacements(), 1);
        EXPECT_EQ(read->GetPlacement(0)->GetFrameIndex(), 3);
        read->CleanUp();
    }
    fade->CleanUp();
}

TEST_F(ZANTransitionFadeTest, TheMovieScalesAlphaAndWritesOnlyWhenItChanges)
{
    if (!CheckerInstalled())
        GTEST_SKIP() << "node or the checker's packages are missing (npm ci in tools/swfcheck)";
    ZANTimeline* timeline = Scene(0, 9);
    // "Show" over frames 0 to 2, a two-frame "Show-Hide" at 4 and 5 (alpha 0
    // twice), and a "Hide-Show" of three frames at 6 to 8.
    Instance(timeline, Object("In"), {MJAutoInterface2<ZANEffect>(Fade(0, 3, 0, 100, 200))});
    Instance(timeline, Object("Blink"), {MJAutoInterface2<ZANEffect>(Fade(4, 2, 2))});
    Instance(timeline, Object("Back"), {MJAutoInterface2<ZANEffect>(Fade(6, 3, 3))});
    ASSERT_TRUE(PublishTo(Path("fade.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("fade.swf"));
    const Lines expected = {"new 1 char 1 at 100,200 colour 256,256,256,0+0,0,0,0",
                            "move 1 colour 256,256,256,128+0,0,0,0",
                            "move 1 colour 256,256,256,256+0,0,0,0",
                            "",
                            "new 2 char 2 colour 256,256,256,0+0,0,0,0",
                            "",
                            "new 3 char 3",
                            "move 3 colour 256,256,256,0+0,0,0,0",
                            "move 3 colour 256,256,256,256+0,0,0,0"};
    for (int frame = 1; frame <= 9; ++frame)
        EXPECT_EQ(Frame(movie, frame), expected[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
}

namespace
{
class ZANTransitionFadePanelTest : public ZANTransitionPanelTest
{
};
} // namespace

TEST_F(ZANTransitionFadePanelTest, TheRadiosShowTheDirectionAndAClickIsAppliedUndoably)
{
    MJAutoInterface2<ZANTransitionFadeEffect> fade = Fade(0, 4, 7);
    ASSERT_TRUE(fade->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
    auto* panel = dynamic_cast<ZANTransitionFadeEffectControl*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Button(i), nullptr);
    EXPECT_STREQ(Button(2)->GetWindowText().c_str(), "Show-Hide");
    // An unknown stored value shows as "Show"; showing it is no change.
    EXPECT_EQ(Checked(), 0);
    EXPECT_EQ(m_changed, 0);

    // A click is previewed on a copy, never written to the effect.
    Button(3)->SendMessage(MJBM::Click);
    EXPECT_EQ(Checked(), 3);
    EXPECT_EQ(m_changed, 1);
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANTransitionFadeEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().GetDirection(), 3);
    EXPECT_EQ(copy->GetTotalPlacements(), 1);
    EXPECT_EQ(fade->GetProperties().GetDirection(), 7);
    preview->CleanUp();

    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(fade->GetProperties().GetDirection(), 3);
    command.Undo();
    EXPECT_EQ(fade->GetProperties().GetDirection(), 7);

    // The same type keeps its panel and reloads it; applying "Show" stores 0.
    MJAutoInterface2<ZANTransitionFadeEffect> other = Fade(0, 4, 1);
    EXPECT_FALSE(other->CreateEditControl(m_panel));
    EXPECT_EQ(m_panel.Get(), panel);
    EXPECT_EQ(Checked(), 1);
    EXPECT_FALSE(fade->CreateEditControl(m_panel));
    panel->ApplyToEffect(nullptr);
    EXPECT_EQ(fade->GetProperties().GetDirection(), 0);
    fade->CleanUp();
    other->CleanUp();
}

TEST(ZANTransitionReveal, TheStartPointStandsOutsideTheBoxOnTheAnglesSide)
{
    const MJDrawRect box(0, 0, 200, 100);
    const struct
    {
        int angle;
        MJDrawPoint start;
    } cases[] = {
        {0, {0, -100}},   {90, {200, 0}},    {180, {0, 100}},        {270, {-200, 0}},
        {30, {57, -100}}, {80, {200, -35}},  {200, {-36, 100}},      {-90, {-200, 0}},
        {630, {-200, 0}}, {-360, {0, -100}}, {INT_MIN, {-127, 100}}, {INT_MAX, {132, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZANTransitionRevealEffect::GetTransitionStartPoint(box, c.angle), c.start)
            << "angle " << c.angle;
    // Close to a side on a huge box the tangent's product is held in range.
    const MJDrawRect huge(0, 0, 1000000000, 1000000000);
    EXPECT_EQ(ZANTransitionRevealEffect::GetTransitionStartPoint(huge, 89).x, 1000000000);
}

TEST(ZANTransitionReveal, TheRevealedRectangleGrowsFromNothingToTheBox)
{
    const MJDrawRect box(0, 0, 200, 100);
    using R = ZANTransitionRevealEffect;
    EXPECT_EQ(R::GetRevealRect(box, 270, 0.0).Width(), 0);
    EXPECT_EQ(R::GetRevealRect(box, 270, 0.5), MJDrawRect(0, 0, 100, 100));
    EXPECT_EQ(R::GetRevealRect(box, 270, 1.0), box);
    EXPECT_EQ(R::GetRevealRect(box, 0, 0.0).Height(), 0);
    EXPECT_EQ(R::GetRevealRect(box, 0, 0.25), MJDrawRect(0, 0, 200, 25));
    EXPECT_EQ(R::GetRevealRect(box, 90, 0.25), MJDrawRect(150, 0, 200, 100));
    EXPECT_EQ(R::GetTransitionOffsetRect(box, 180, 0.5), MJDrawRect(0, 50, 200, 150));
}

TEST_F(ZANTransitionFadeTest, TheRevealShowsTheStripItHasUncovered)
{
    ZANTimeline* timeline = Scene(0, 8);
    // The square over pixels 20 to 40 across; five frames from the left.
    MJAutoInterface2<ZANTransitionRevealEffect> reveal(new ZANTransitionRevealEffect);
    reveal->InsertPlacement(ZANPublishPlacement(1, 600, 400), 0, nullptr);
    reveal->SetEffectLength(5, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance =
        Square(timeline, MJAutoInterface2<ZANEffect>(reveal));
    EXPECT_EQ(Row(instance, 1), "........................");
    EXPECT_EQ(Row(instance, 2), "..#####.................");
    EXPECT_EQ(Row(instance, 3), "..##########............");
    EXPECT_EQ(Row(instance, 5), "..####################..");
    EXPECT_EQ(Row(instance, 7), "..####################..");

    // "Hide" from the right: the strip left over shrinks towards the left
    // edge as the rectangle slides out to the right.
    MJAutoPtr2<ZANTransitionRevealEffectProperties> record(new ZANTransitionRevealEffectProperties);
    record->SetDirection(1);
    record->SetAngle(90);
    reveal->SetProperties(record, nullptr);
    EXPECT_EQ(Row(instance, 2), ".......###############..");
    EXPECT_EQ(Row(instance, 5), "........................");
}

TEST_F(ZANTransitionFadeTest, TheRevealMasksTheInstanceOnceWithARatioPerFrame)
{
    if (!CheckerInstalled())
        GTEST_SKIP() << "node or the checker's packages are missing (npm ci in tools/swfcheck)";
    ZANTimeline* timeline = Scene(0, 6);
    MJAutoInterface2<ZANTransitionRevealEffect> reveal(new ZANTransitionRevealEffect);
    MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(1, 1000, 1000);
    placement->GetColourTransformation().SetScale(1.0, 1.0, 1.0, 0.5);
    reveal->InsertPlacement(placement, 0, nullptr);
    reveal->SetEffectLength(3, nullptr);
    Instance(timeline, Object("Box"), {MJAutoInterface2<ZANEffect>(reveal)});
    ASSERT_TRUE(PublishTo(Path("reveal.swf"))) << ReportText();

    // The instance once at d = 2 with its placement's colour; the mask at
    // d - 1 clipping d, its ratio following v (trunc(0.5 * 65535) halfway).
    const Lines movie = ReadMovie(Path("reveal.swf"));
    EXPECT_EQ(Frame(movie, 2),
              "new 2 char 1 at 1000,1000 colour 256,256,256,128+0,0,0,0 | new 1 char 2 clip 2");
    EXPECT_EQ(Frame(movie, 3), "move 1");
    EXPECT_EQ(Frame(movie, 4), "move 1");
    EXPECT_EQ(Frame(movie, 5), "");
    // From the left: no area at the start (x from 800 to 800), the box in
    // twips at the end.
    const std::string expectations = Path("reveal.json");
    std::ofstream(expectations) << R"({
        "tags.3.type": "DefineMorphShape",
        "tags.3.bounds": {"xMin": 800, "xMax": 800, "yMin": 800, "yMax": 1200},
        "tags.3.morphBounds": {"xMin": 800, "xMax": 1200, "yMin": 800, "yMax": 1200},
        "tags.3.shape.initialStyles.fill.0.color": {"r": 255, "g": 255, "b": 255, "a": 255},
        "tags.5.depth": 1, "tags.5.clipDepth": 2, "tags.5.ratio": 0,
        "tags.7.depth": 1, "tags.7.ratio": 32767, "tags.7.clipDepth": null,
        "tags.9.ratio": 65535})";
    std::string output;
    EXPECT_EQ(
        RunNode({(Tools() / "swfcheck.mjs").string(), Path("reveal.swf"), expectations}, output), 0)
        << output;
}

TEST_F(ZANTransitionFadePanelTest, TheRevealPanelReplacesTheFadesAndItsDialPointsAtTheSide)
{
    MJAutoInterface2<ZANTransitionFadeEffect> fade = Fade(0, 4, 1);
    ASSERT_TRUE(fade->CreateEditControl(m_panel));
    MJAutoInterface2<ZANTransitionRevealEffect> reveal(new ZANTransitionRevealEffect);
    reveal->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    ASSERT_TRUE(reveal->CreateEditControl(m_panel)) << "another type gets a panel of its own";
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
    auto* panel = dynamic_cast<ZANTransitionRevealEffectControl*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    MJAngleControl2* dial = panel->GetAngleControl();
    ASSERT_NE(dial, nullptr);
    // From the left (270 from the top) is 180 on the dial, which counts from
    // the right.
    EXPECT_EQ(Checked(), 0);
    EXPECT_EQ(dial->GetAngle(), 180);

    dial->SetAngle(270);
    Button(2)->SendMessage(MJBM::Click);
    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(reveal->GetProperties().GetAngle(), 0) << "pointing up on the dial: from the top";
    EXPECT_EQ(reveal->GetProperties().GetDirection(), 2);
    command.Undo();
    EXPECT_EQ(reveal->GetProperties().GetAngle(), 270);
    fade->CleanUp();
    reveal->CleanUp();
}

TEST_F(ZANTransitionFadeTest, TheScrollSlidesTheInstanceWithinItsBox)
{
    if (!CheckerInstalled())
        GTEST_SKIP() << "node or the checker's packages are missing (npm ci in tools/swfcheck)";
    ZANTimeline* timeline = Scene(0, 6);
    // "Hide" towards the right over three frames of a box of 400 twips.
    MJAutoInterface2<ZANTransitionScrollEffect> scroll(new ZANTransitionScrollEffect);
    scroll->InsertPlacement(ZANPublishPlacement(1, 1000, 1000), 0, nullptr);
    scroll->SetEffectLength(3, nullptr);
    MJAutoPtr2<ZANTransitionScrollEffectProperties> record(new ZANTransitionScrollEffectProperties);
    record->SetDirection(1);
    record->SetAngle(90);
    scroll->SetProperties(record, nullptr);
    Instance(timeline, Object("Box"), {MJAutoInterface2<ZANEffect>(scroll)});
    ASSERT_TRUE(PublishTo(Path("scroll.swf"))) << ReportText();

    // The box once at d - 1 clipping d; the instance moved by its offset,
    // out of the box in the last frame.
    const Lines movie = ReadMovie(Path("scroll.swf"));
    EXPECT_EQ(Frame(movie, 2), "new 1 char 1 clip 2 | new 2 char 2 at 1000,1000");
    EXPECT_EQ(Frame(movie, 3), "move 2 at 1200,1000");
    EXPECT_EQ(Frame(movie, 4), "move 2 at 1400,1000");
    EXPECT_EQ(Frame(movie, 5), "");
}

TEST_F(ZANTransitionFadeTest, TheScrollDrawsTheInstanceOffsetAndClippedOnTheStage)
{
    ZANTimeline* timeline = Scene(0, 8);
    MJAutoInterface2<ZANTransitionScrollEffect> scroll(new ZANTransitionScrollEffect);
    scroll->InsertPlacement(ZANPublishPlacement(1, 600, 400), 0, nullptr);
    scroll->SetEffectLength(5, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance =
        Square(timeline, MJAutoInterface2<ZANEffect>(scroll));
    EXPECT_EQ(Row(instance, 1), "........................");
    EXPECT_EQ(Row(instance, 3), "..##########............");
    EXPECT_EQ(Row(instance, 5), "..####################..");
    // A huge stored angle is reduced: 630 scrolls in from the left too.
    MJAutoPtr2<ZANTransitionScrollEffectProperties> record(new ZANTransitionScrollEffectProperties);
    record->SetAngle(630);
    scroll->SetProperties(record, nullptr);
    EXPECT_EQ(Row(instance, 3), "..##########............");
}

// A transition draws an instance scaled far beyond the stage only where it
// lies over the picture: its own pictures stay the picture's size, and what
// shows is what the whole instance would show there.
TEST_F(ZANTransitionFadeTest, AnInstanceScaledFarBeyondTheStageIsDrawnOnlyOverThePicture)
{
    ZANTimeline* timeline = Scene(0, 8);
    struct Case
    {
        const char* name;
        MJAutoInterface2<ZANEffectBase> effect;
        // Row 20 from column 18 halfway through, as Row gives it.
        const char* middle;
    };
    const Case cases[] = {
        {"fade", MJAutoInterface2<ZANEffectBase>(new ZANTransitionFadeEffect), nullptr},
        // Half the box slid in from the left: its right edge at the square's
        // centre, column 30.
        {"reveal", MJAutoInterface2<ZANEffectBase>(new ZANTransitionRevealEffect),
         "############............"},
        {"scroll", MJAutoInterface2<ZANEffectBase>(new ZANTransitionScrollEffect),
         "############............"},
        // A circle thousands of pixels across about the square's centre.
        {"shape", MJAutoInterface2<ZANEffectBase>(new ZANTransitionShapeEffect),
         "########################"},
    };
    for (const Case& c : cases)
    {
        // The square of 20 pixels about (30, 20) scaled 300 times: its box
        // reaches 3,000 pixels beyond every side of the 60 by 40 picture.
        MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(1, 600, 400);
        placement->GetTransformation().SetScale(MJGeometry::MJPoint2D(300, 300));
        c.effect->InsertPlacement(placement, 0, nullptr);
        c.effect->SetEffectLength(5, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance =
            Square(timeline, MJAutoInterface2<ZANEffect>(c.effect));
        {
            OndrelLargestAllocation largest;
            const std::vector<std::uint32_t> end = Stage(instance, 5);
            EXPECT_TRUE(std::all_of(end.begin(), end.end(),
                                    [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }))
                << c.name << ": the whole picture lies within the instance";
            // The instance's whole picture would take 144 MB; the drawing
            // layer's first use takes a megabyte of its own.
            if (largest.IsWatching())
            {
                EXPECT_LT(largest.GetLargest(), std::size_t(1) << 24) << c.name;
            }
        }
        if (c.middle != nullptr)
        {
            EXPECT_EQ(Row(instance, 3), c.middle) << c.name;
        }
        else
        {
            const std::vector<std::uint32_t> middle = Stage(instance, 3);
            EXPECT_TRUE(std::all_of(middle.begin(), middle.end(),
                                    [](std::uint32_t pixel)
                                    { return (pixel & 0xFFFFFF) == 0x808080; }))
                << c.name << ": alpha 127 over the whole picture";
        }
    }
}

// An instance partly off the picture shows there what the same part shows in
// a picture that holds the whole instance.
TEST_F(ZANTransitionFadeTest, AnInstancePartlyOffThePictureShowsWhatItsWholeDrawingShows)
{
    ZANTimeline* timeline = Scene(0, 8);
    MJAutoPtr2<ZANTransitionRevealEffectProperties> diagonal(
        new ZANTransitionRevealEffectProperties);
    diagonal->SetAngle(45);
    MJAutoPtr2<ZANTransitionScrollEffectProperties> up(new ZANTransitionScrollEffectProperties);
    up->SetAngle(135);
    MJAutoPtr2<ZANTransitionShapeEffectProperties> stars(new ZANTransitionShapeEffectProperties);
    stars->SetShape(ZANTransitionShapeEffectProperties::Star);
    stars->SetRows(2);
    stars->SetColumns(2);
    stars->SetRotationSpeed(180);
    MJAutoInterface2<ZANTransitionRevealEffect> reveal(new ZANTransitionRevealEffect);
    reveal->SetProperties(diagonal, nullptr);
    MJAutoInterface2<ZANTransitionScrollEffect> scroll(new ZANTransitionScrollEffect);
    scroll->SetProperties(up, nullptr);
    MJAutoInterface2<ZANTransitionShapeEffect> shape(new ZANTransitionShapeEffect);
    shape->SetProperties(stars, nullptr);
    const std::pair<const char*, MJAutoInterface2<ZANEffectBase>> effects[] = {
        {"fade", MJAutoInterface2<ZANEffectBase>(new ZANTransitionFadeEffect)},
        {"reveal", MJAutoInterface2<ZANEffectBase>(reveal)},
        {"scroll", MJAutoInterface2<ZANEffectBase>(scroll)},
        {"shape", MJAutoInterface2<ZANEffectBase>(shape)},
    };
    // A picture of width by height over white, the view's origin at (30, 20).
    const auto draw =
        [](const MJAutoInterface2<ZANObjectInstance>& instance, int frame, int width, int height)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(width, height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), width * height, 0xFFFFFFFFu);
        ZANDrawInfo info(MJVEDisplayInfo{30, 20, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        instance->GetObjectA()->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance),
                                             info);
        return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                          buffer.GetBufferPtr() + width * height);
    };
    for (const auto& [name, effect] : effects)
    {
        effect->InsertPlacement(ZANPublishPlacement(1, 600, 400), 0, nullptr);
        effect->SetEffectLength(5, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance =
            Square(timeline, MJAutoInterface2<ZANEffect>(effect));
        for (int frame = 2; frame <= 5; ++frame)
        {
            // The square over (50, 30) to (70, 50): a quarter of it over the
            // picture of 60 by 40, all of it over one of 120 by 80.
            const std::vector<std::uint32_t> whole = draw(instance, frame, 2 * Width, 2 * Height);
            const std::vector<std::uint32_t> cut = draw(instance, frame, Width, Height);
            int differing = 0, black = 0;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                {
                    const std::uint32_t pixel = cut[static_cast<std::size_t>(y * Width + x)];
                    differing += pixel != whole[static_cast<std::size_t>(y * 2 * Width + x)];
                    black += (pixel & 0xFFFFFF) == 0;
                }
            EXPECT_EQ(differing, 0) << name << " at frame " << frame;
            if (frame == 5)
            {
                EXPECT_EQ(black, 100) << name << ": the quarter over the picture shows whole";
            }
        }
    }
}
