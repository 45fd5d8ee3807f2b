// The swarm base with a test swarm: the depths it asks for and the layout of
// its published copies under and without the mask, the frames it draws, the
// final copies it hands on, the effect it continues (also from a copy made
// for a preview), the clipped stage, the base record in the project file,
// and motion data that follows the object's size and the effect before.

#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"

namespace
{
using Lines = std::vector<std::string>;
using Swarm = MJAutoInterface2<ZANTestSwarm>;

Swarm TestSwarm(int frame, int length, int copies, bool masked, double x = 0, double y = 0)
{
    Swarm swarm = ZANSwarmAt<ZANTestSwarm>(frame, length, x, y);
    swarm->SetRecord(copies, 4000, 4000);
    swarm->m_masked = masked;
    return swarm;
}

class ZANMorvelinEffectTest : public ZANSwarmStageTest
{
};
} // namespace

TEST(ZANMorvelinEffect, TheDepthsAreTheCopiesAboveAndOneBelowForTheMaskWithFileValuesClamped)
{
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    const struct
    {
        int copies;
        bool masked;
        int below, above;
    } cases[] = {
        {20, false, 0, 20},          {20, true, 1, 20}, {0, true, 1, 0},
        {1000000000, false, 0, 100}, {-5, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        Swarm swarm = TestSwarm(0, 3, c.copies, c.masked);
        int below = -1, above = -1;
        swarm->GetExtraPublishDepthLevels(context, below, above);
        EXPECT_EQ(below, c.below) << c.copies;
        EXPECT_EQ(above, c.above) << c.copies;
        EXPECT_EQ(swarm->GetProperties().m_numberOfCopies, c.copies) << "the stored value stays";
        swarm->CleanUp();
    }
}

TEST_F(ZANMorvelinEffectTest, TheMovieMasksTheCopiesAndPutsTheLargestKeyRightAboveTheInstance)
{
    ZANTimeline* timeline = Scene(0, 4);
    Swarm swarm = TestSwarm(0, 3, 3, true, 100, 0);
    SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(swarm)});
    ASSERT_TRUE(PublishTo(Path("masked.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("masked.swf"));
    // The instance stands at depth 2: the mask under it clips depths 2 to 5.
    // Frame 0 has keys 0, 1, 2 for copies 0, 1, 2: copy 2 (x = 2500) at 3.
    EXPECT_EQ(Frame(movie, 1), "new 1 char 1 at 100,0 clip 5 | new 3 char 2 at 2500,0 | "
                               "new 4 char 2 at 1500,0 | new 5 char 2 at 500,0");
    // Frame 1: keys 1, 2, 0 - copy 1 moves to depth 3, copy 0 to 4, copy 2 to 5.
    EXPECT_EQ(Frame(movie, 2), "move 3 at 1600,0 | move 4 at 600,0 | move 5 at 2600,0");
    EXPECT_EQ(Frame(movie, 3), "move 3 at 700,0 | move 4 at 2700,0 | move 5 at 1700,0");
    // After the effect the copies and the mask stay until the next one.
    EXPECT_EQ(Frame(movie, 4), "");
}

TEST_F(ZANMorvelinEffectTest, WithoutMaskOrCopiesTheInstanceIsOnlyHidden)
{
    ZANTimeline* timeline = Scene(0, 4);
    // Held at frame 0, then a swarm without copies, then one without mask.
    MJAutoInterface2<ZANEffect> hold = ZANPublishHold(0, 1, 100, 0);
    Swarm empty = TestSwarm(1, 1, 0, false);
    Swarm plain = TestSwarm(2, 2, 2, false);
    SwarmInstance(timeline, Square(),
                  {hold, MJAutoInterface2<ZANEffect>(empty), MJAutoInterface2<ZANEffect>(plain)});
    ASSERT_TRUE(PublishTo(Path("plain.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("plain.swf"));
    const std::string first = Frame(movie, 1);
    EXPECT_NE(first.find("at 100,0"), std::string::npos) << first;
    // n = 0: the instance goes and nothing takes its place.
    const std::string hidden = Frame(movie, 2);
    EXPECT_NE(hidden.find("remove"), std::string::npos) << hidden;
    EXPECT_EQ(hidden.find("new"), std::string::npos) << hidden;
    // Unmasked: the instance at 1 and two copies right above it, no clip.
    EXPECT_EQ(Frame(movie, 3), "new 2 char 1 at 1400,0 | new 3 char 1 at 400,0");
}

TEST_F(ZANMorvelinEffectTest, FramesPastTheEndAreDrawnAsTheLastAndNoCopiesDrawNothing)
{
    ZANTimeline* timeline = Scene(0, 12);
    Swarm swarm = TestSwarm(2, 3, 2, false, 200, 400);
    MJAutoInterface2<ZANObjectInstance> instance =
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(swarm)});
    constexpr int W = 160, H = 60;
    const std::vector<std::uint32_t> last = Stage(instance, 4, W, H);
    EXPECT_EQ(Stage(instance, 9, W, H), last);
    EXPECT_NE(Stage(instance, 3, W, H), last);
    // Frame 4 is the effect's third: copy 0 at x = 200 + 400 + 200 twips =
    // 40 px, copy 1 at 90 px, both 20 px wide about their origin at y = 20.
    EXPECT_TRUE(Black(last, W, 40, 20));
    EXPECT_TRUE(Black(last, W, 90, 20));
    EXPECT_FALSE(Black(last, W, 65, 20));

    swarm->SetRecord(0, 4000, 4000);
    const std::vector<std::uint32_t> none = Stage(instance, 4, W, H);
    EXPECT_TRUE(
        std::all_of(none.begin(), none.end(), [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
}

TEST_F(ZANMorvelinEffectTest, TheMaskedStageIsClippedToTheArea)
{
    ZANTimeline* timeline = Scene(0, 2);
    // An area of 800 twips about the square's centre, placed at (1000,
    // 1000): 30 to 70 pixels each way. Copy 0 stands at 1400 twips (60 to 80
    // px), copy 1 at 2400 (110 to 130 px).
    Swarm swarm = TestSwarm(0, 1, 2, true, 1000, 1000);
    swarm->SetRecord(2, 800, 800);
    MJAutoInterface2<ZANObjectInstance> instance =
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(swarm)});
    constexpr int W = 140, H = 100;
    const std::vector<std::uint32_t> stage = Stage(instance, 0, W, H);
    EXPECT_TRUE(Black(stage, W, 65, 50));
    EXPECT_FALSE(Black(stage, W, 45, 50)) << "inside the area, but no copy there";
    EXPECT_FALSE(Black(stage, W, 75, 50)) << "copy 0 is cut at the area's edge";
    EXPECT_FALSE(Black(stage, W, 120, 50)) << "copy 1 lies outside the area";
    EXPECT_FALSE(Black(stage, W, 65, 25));

    swarm->m_masked = false;
    const std::vector<std::uint32_t> open = Stage(instance, 0, W, H);
    EXPECT_TRUE(Black(open, W, 75, 50));
    EXPECT_TRUE(Black(open, W, 120, 50));
}

TEST_F(ZANMorvelinEffectTest, FinalCopiesAreTheLastFrameUnsortedAndTheSameBeforeAndAfterDrawing)
{
    ZANTimeline* timeline = Scene(0, 6);
    Swarm swarm = TestSwarm(1, 4, 3, false, 50, 0);
    MJAutoInterface2<ZANObjectInstance> instance =
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(swarm)});
    std::vector<ZANMorvelinEffect::CopyState> before;
    swarm->GetFinalCopies(before, nullptr);
    ASSERT_EQ(before.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ZANSwarmOffset(before[static_cast<std::size_t>(i)]).x, 1000 * i + 300 + 400 + 50)
            << "copy " << i << " in its own place";
    Stage(instance, 2, 20, 20);
    std::vector<ZANMorvelinEffect::CopyState> after(7);
    swarm->GetFinalCopies(after, nullptr);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].m_transformation, before[i].m_transformation) << i;

    // Seen from a placement at (50, 0) the first copy stands at 700.
    MJGeometry::MJTransformation2D relative;
    relative.SetTranslate(50, 0);
    swarm->GetFinalCopies(after, &relative);
    EXPECT_EQ(ZANSwarmOffset(after[0]).x, 700);
}

TEST_F(ZANMorvelinEffectTest, OnlyASwarmRightBeforeIsContinuedAndASetOneComesFirst)
{
    ZANTimeline* timeline = Scene(0, 10);
    Swarm first = TestSwarm(0, 2, 2, false);
    Swarm second = TestSwarm(2, 2, 2, false);
    MJAutoInterface2<ZANEffect> hold = ZANPublishHold(4, 1);
    Swarm third = TestSwarm(5, 2, 2, false);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(first), MJAutoInterface2<ZANEffect>(second), hold,
                   MJAutoInterface2<ZANEffect>(third)});
    EXPECT_EQ(first->GetPreviousEffect(), nullptr);
    EXPECT_EQ(second->GetPreviousEffect(), first.Get());
    EXPECT_EQ(third->GetPreviousEffect(), nullptr) << "a Hold stands between";
    third->SetPreviousEffect(first.Get());
    EXPECT_EQ(third->GetPreviousEffect(), first.Get());

    // The second continues the first's final copies (x 500 + 400 and 1500
    // + 400 at frame 1, where the first ended).
    std::vector<ZANMorvelinEffect::CopyState> copies;
    second->GetFinalCopies(copies, nullptr);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ZANSwarmOffset(copies[0]).y, 500);
    EXPECT_EQ(ZANSwarmOffset(copies[1]).y, 1500);
}

TEST_F(ZANMorvelinEffectTest, AChangedObjectOrPreviousSwarmIsSeenByTheNextDrawingAndMovie)
{
    ZANTimeline* timeline = Scene(0, 4);
    MJAutoInterface2<ZANSwarmSquare> square = Square();
    Swarm first = TestSwarm(0, 2, 1, false);
    Swarm second = TestSwarm(2, 2, 1, false);
    SwarmInstance(timeline, square,
                  {MJAutoInterface2<ZANEffect>(first), MJAutoInterface2<ZANEffect>(second)});
    std::vector<ZANMorvelinEffect::CopyState> copies;
    second->GetFinalCopies(copies, nullptr);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ZANSwarmOffset(copies[0]), MJGeometry::MJPoint2D(500, 500));

    // The object grows to 1000 twips: both effects see it.
    square->m_bounds = MJDrawRect(-500, -500, 500, 500);
    second->GetFinalCopies(copies, nullptr);
    EXPECT_EQ(ZANSwarmOffset(copies[0]), MJGeometry::MJPoint2D(1100, 1100));
    // The first effect moves its copies: the second follows at once.
    MJAutoInterface2<ZANPlacement> moved = ZANPublishPlacement(0, 30, 0);
    first->ChangePlacement(moved, 0, nullptr);
    second->GetFinalCopies(copies, nullptr);
    EXPECT_EQ(ZANSwarmOffset(copies[0]).y, 1130);

    ASSERT_TRUE(PublishTo(Path("resized.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("resized.swf"));
    EXPECT_NE(Frame(movie, 1).find("at 1030,0"), std::string::npos) << Frame(movie, 1);
    EXPECT_NE(Frame(movie, 3).find("at 1000,1130"), std::string::npos) << Frame(movie, 3);
}

TEST_F(ZANMorvelinEffectTest, ACopyCarriesTheFinalCopiesOfThePreviousSwarmAsData)
{
    ZANTimeline* timeline = Scene(0, 4);
    Swarm first = TestSwarm(0, 2, 2, false);
    Swarm second = TestSwarm(2, 2, 2, false, 100, 0);
    MJAutoInterface2<ZANObjectInstance> instance =
        SwarmInstance(timeline, Square(),
                      {MJAutoInterface2<ZANEffect>(first), MJAutoInterface2<ZANEffect>(second)});
    std::vector<ZANMorvelinEffect::CopyState> expected;
    second->GetPreviousCopies(expected);
    ASSERT_EQ(expected.size(), 2u);

    // A copy of a copy (the panel's, then the preview builder's) still has
    // them, and holds no pointer to the document's effect.
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> panelCopy = second->CreateCopy(map);
    MJAutoInterface2<ZANEffect> previewCopy = panelCopy->CreateCopy(map);
    auto& preview = static_cast<ZANTestSwarm&>(*previewCopy);
    EXPECT_EQ(preview.GetPreviousEffect(), nullptr);
    // The document's effects change and go: the copy keeps what it took.
    first->SetRecord(0, 4000, 4000);
    instance->RemoveEffect(0, nullptr);
    first->CleanUp();
    first = nullptr;
    std::vector<ZANMorvelinEffect::CopyState> carried;
    preview.GetPreviousCopies(carried);
    ASSERT_EQ(carried.size(), expected.size());
    for (std::size_t i = 0; i < carried.size(); ++i)
        EXPECT_EQ(ZANSwarmOffset(carried[i]), ZANSwarmOffset(expected[i])) << i;
    panelCopy->CleanUp();
    previewCopy->CleanUp();
}

TEST(ZANMorvelinEffect, ThePreviewRectangleGrowsOrShrinksToTheArea)
{
    Swarm swarm = TestSwarm(0, 2, 2, false);
    // No instance: the placements' bounds are empty at the origin.
    swarm->SetRecord(2, 4000, 1000);
    const MJDrawRect r = swarm->GetPreviewBoundingRect();
    EXPECT_EQ(r.Width(), 4000);
    EXPECT_EQ(r.Height(), 1000);
    swarm->CleanUp();
}

TEST_F(ZANMorvelinEffectTest, TheBaseRecordTravelsFirstAndAFailedOneGivesTenCopies)
{
    const std::string path = Path("record.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        ZANMorvelinEffectProperties record;
        record.m_numberOfCopies = 7;
        record.m_areaWidth = 4010;
        record.m_areaHeight = -3;
        record.Write(&file);
        // A second record cut short after its count.
        {
            ZANStructuredFolder folder(file, 0);
            file.WriteInt(33);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    ZANMorvelinEffectProperties read;
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 7);
    EXPECT_EQ(read.m_areaWidth, 4010);
    // A side no panel gives reads as the default; one set otherwise is used
    // within the panels' range.
    EXPECT_EQ(read.m_areaHeight, 4000);
    ZANMorvelinEffectProperties set;
    set.m_areaHeight = -3;
    EXPECT_EQ(set.GetAreaHeightUsed(), ZANMorvelinEffectProperties::ms_min_area);
    ZANMorvelinEffectProperties cut;
    cut.m_areaWidth = 1234;
    cut.Read(&file);
    EXPECT_EQ(cut.m_numberOfCopies, 10);
    EXPECT_EQ(cut.m_areaWidth, 1234) << "the area keeps what it had";
    EXPECT_EQ(cut.m_areaHeight, 4000);
    file.Close();
}
