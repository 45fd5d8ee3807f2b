// "3D/Explode": the pieces drawn from the project's generator in their
// order, the same pieces from the same seed, exact settings without
// randomness, the progress by direction, the whole object at the start, the
// pieces gone past the eye at the end of an outward explosion, and the flat
// tint of its default lighting; a record asking for millions of triangles
// publishes the default budget.

#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"
#include "basic/MJReport.h"
#include "editor-core/model/ZANTimeline.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using P = MorphExplodeEffectProperties;
// 2000 by 1000 twips: the reach is twice the larger side, 4000.
const MJDrawRect ms_bounds(0, 0, 2000, 1000);
// Settings become radians as setting * pi / 10 in the expectations below, so a setting of 10 is
// half a turn and the default 20 is a full one.
constexpr double ms_pi = 3.14159265358979323846;

// The tolerance grows with the expected value: 4203.03 may be off by about 4e-9, 0.2 by 2e-13. An
// expected 0 would allow no difference at all, so zero fields are compared with EXPECT_EQ instead.
void ExpectRelative(double value, double expected, const char* what)
{
    EXPECT_NEAR(value, expected, std::fabs(expected) * 1e-12) << what;
}
} // namespace

TEST(MorphExplodeEffect, ANewExplosionSpinsInSpaceLitFlat)
{
    const P properties;
    // Bits 0x10 and 0x20 are clear, so progress runs from 0 to 1, and bit 0x01 is clear, so the
    // depth is positive. With 0x100 set the spin is about X and Y; the test without randomness
    // clears it and gets a spin about Z.
    EXPECT_EQ(properties.m_flags, 0x100u);
    EXPECT_EQ(properties.m_overlap, 50);
    EXPECT_EQ(properties.m_randomSeed, 1);
    EXPECT_EQ(properties.m_spread, 20);
    EXPECT_EQ(properties.m_swirl, 20);
    EXPECT_EQ(properties.m_spin, 20);
    EXPECT_EQ(properties.m_randomness, 10);
    EXPECT_TRUE(properties.m_lighting.m_useLighting);
    MorphExplodeEffect effect;
    EXPECT_FALSE(effect.CanCastShadows());
    EXPECT_TRUE(effect.SortByDepth());
}

TEST(MorphExplodeEffect, TheFirstPieceDrawsFromTheSeededGeneratorInItsOrder)
{
    MorphEffectOnObject<MorphExplodeEffect> effect(ms_bounds);
    effect->BuildTriangles(nullptr);
    // There is one piece per triangle, at the same index, which is what lets piece 0 be compared
    // with triangle 0 below.
    ASSERT_EQ(effect->GetPieces().size(), static_cast<size_t>(effect->GetNumberOfTriangles()));
    ASSERT_FALSE(effect->GetPieces().empty());
    const MorphExplodePiece& piece = effect->GetPieces()[0];
    // The drawn values stay near the exact settings: with a randomness of 10, the spread of 0.2
    // becomes 0.2154, the swirl of 2 pi 6.879 and the depth of 4000 about 4203, each less than 10
    // percent away. Reordering the draws in BuildTriangles would change these numbers, and with
    // them every saved explosion's look.
    ExpectRelative(piece.m_spread, 0.21535463458750273, "spread");
    ExpectRelative(piece.m_swirl, 6.8786064649491117, "swirl");
    ExpectRelative(piece.m_depth, 4203.0330344575996, "depth");
    ExpectRelative(piece.m_spinX, -6.2840394875228487, "spin about X");
    ExpectRelative(piece.m_spinY, -2.5171447942862502, "spin about Y");
    EXPECT_EQ(piece.m_spinZ, 0);
    // X and Y are the two components of a single spin: the square root of 6.284² + 2.517² is
    // 6.769, again within 10 percent of 2 pi.
    ExpectRelative(std::hypot(piece.m_spinX, piece.m_spinY), 6.7694290893803437, "spin");
    const MorphFlashTriangle& triangle = *effect->GetTriangle(0);
    EXPECT_DOUBLE_EQ(piece.m_centreX,
                     (triangle.m_source[0].x + triangle.m_source[1].x + triangle.m_source[2].x) /
                         3.0);
}

TEST(MorphExplodeEffect, TheSameSeedGivesTheSamePiecesAndAnotherChangesEveryOne)
{
    MorphEffectOnObject<MorphExplodeEffect> effect(ms_bounds);
    effect->BuildTriangles(nullptr);
    // The pieces are held by value, because the next BuildTriangles works on the same effect and a
    // reference could end up being compared with itself.
    const std::vector<MorphExplodePiece> first = effect->GetPieces();
    // Building again without a change must start the generator afresh from the seed. A generator
    // that ran on from the first build would give other pieces here.
    effect->BuildTriangles(nullptr);
    const std::vector<MorphExplodePiece> again = effect->GetPieces();
    effect.Change([](P& p) { p.m_randomSeed = 2; });
    effect->BuildTriangles(nullptr);
    const std::vector<MorphExplodePiece> other = effect->GetPieces();
    // The loop indexes the three lists by the first one's size, so unequal sizes have to stop the
    // test before it.
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), other.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].m_spread, again[i].m_spread);
        EXPECT_EQ(first[i].m_depth, again[i].m_depth);
        EXPECT_EQ(first[i].m_spinX, again[i].m_spinX);
        EXPECT_NE(first[i].m_spread, other[i].m_spread) << i;
        EXPECT_NE(first[i].m_swirl, other[i].m_swirl) << i;
    }
}

TEST(MorphExplodeEffect, WithoutRandomnessEveryPieceTakesTheSettingsExactly)
{
    for (unsigned mode : {0u, 1u})
    {
        MorphEffectOnObject<MorphExplodeEffect> effect(ms_bounds);
        effect.Change(
            [&](P& p)
            {
                p.m_randomness = 0;
                // Assigning the whole word also clears 0x100, which turns the spin to the Z axis.
                // That is why m_spinZ now holds the full 2 pi and m_spinX is 0.
                p.m_flags = mode;
                p.m_swirl = -30;
            });
        effect->BuildTriangles(nullptr);
        for (const MorphExplodePiece& piece : effect->GetPieces())
        {
            EXPECT_DOUBLE_EQ(piece.m_spread, 0.2);
            EXPECT_DOUBLE_EQ(piece.m_swirl, -30 * ms_pi / 10);
            EXPECT_DOUBLE_EQ(piece.m_spinZ, 20 * ms_pi / 10) << "flat spin";
            EXPECT_EQ(piece.m_spinX, 0);
            // The reach is 2 * 2000 = 4000. Mode 0 takes it as it is, and mode 1 takes ten times
            // as much with the opposite sign.
            EXPECT_DOUBLE_EQ(piece.m_depth, mode == 0 ? 4000.0 : -40000.0);
        }
    }
}

TEST(MorphExplodeEffect, TheDirectionSetsHowFarThePiecesHaveFlown)
{
    const struct
    {
        // 0x10 runs the progress backwards and 0x20 there and back with its peak at the middle
        // frame. Frame 2 of 11 with 0x20 is 2/10 doubled, 0.4. 0x70 is no known direction and runs
        // forwards: frame 4 gives 4/10, where 0x30 would give 0.2. A length of 1 leaves no
        // interval to divide by, so each direction gives its starting value.
        unsigned flags;
        int frame, length;
        double t;
    } cases[] = {
        {0x00, 0, 11, 0.0}, {0x00, 10, 11, 1.0}, {0x10, 0, 11, 1.0},  {0x10, 10, 11, 0.0},
        {0x20, 0, 11, 0.0}, {0x20, 5, 11, 1.0},  {0x20, 10, 11, 0.0}, {0x30, 0, 11, 1.0},
        {0x30, 5, 11, 0.0}, {0x30, 10, 11, 1.0}, {0x00, 0, 1, 0.0},   {0x10, 0, 1, 1.0},
        {0x20, 0, 1, 0.0},  {0x30, 0, 1, 1.0},   {0x70, 4, 11, 0.4},  {0x20, 2, 11, 0.4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MorphExplodeEffect::Progress(c.flags, c.frame, c.length), c.t, 1e-12)
            << std::hex << c.flags << std::dec << " " << c.frame << "/" << c.length;
}

TEST(MorphExplodeEffect, TheObjectStartsWholeAndOutwardPiecesPassTheEyeAtTheEnd)
{
    MorphEffectOnObject<MorphExplodeEffect> effect(ms_bounds);
    effect->BuildTriangles(nullptr);
    // The frame is prepared before any point is asked for, the order the other uses of these
    // effects keep too.
    effect->PrepareFrame(0, 10, ms_bounds);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{2000, 1000}, std::pair{700, 300}})
    {
        MJGeometry::MJPoint3D position, normal;
        effect->Get3DPoint(position, MJDrawPoint(x, y), 0, 10, ms_bounds, normal, 0);
        // Positions are measured from the centre of the bounds, so the corner (0, 0) comes out at
        // (-1000, -500) and (2000, 1000) at (1000, 500), both at depth 0.
        EXPECT_NEAR(position.x, x - 1000, 1e-9);
        EXPECT_NEAR(position.y, y - 500, 1e-9);
        EXPECT_NEAR(position.z, 0, 1e-9);
        EXPECT_NEAR(normal.z, 1, 1e-12);
    }
    // Frame 9 is the last of 10, where the progress reaches 1 and the pieces have flown their full
    // depth.
    effect.Move(9, 10);
    for (int i = 0; i < effect->GetNumberOfTriangles(); ++i)
        EXPECT_FALSE(effect->GetTriangle(i)->m_show) << i;
    // Going back to the first frame must show the pieces again: m_show is worked out anew for a
    // frame and does not stay off once a piece has been hidden.
    effect.Move(0, 10);
    for (int i = 0; i < effect->GetNumberOfTriangles(); ++i)
        EXPECT_TRUE(effect->GetTriangle(i)->m_show) << i;
}

TEST(MorphExplodeEffect, TheDefaultLightingTintsAFaceOnPieceFlat)
{
    MorphEffectOnObject<MorphExplodeEffect> effect(ms_bounds);
    effect.Move(0, 10);
    EXPECT_EQ(effect->GetNumberOfShadows(), 0);
    const auto& tint = effect->GetTriangle(0)->m_colourTransformation;
    // The tint mixes 34/255 of a grey of 186 into the colour: the scale is 221/255, about 0.867,
    // and the offset 24.8. Black becomes 24.8, a channel of 186 stays 186, and the opacity is
    // untouched.
    EXPECT_NEAR(tint.GetRedScale(), (255.0 - 34) / 255, 1e-12);
    EXPECT_NEAR(tint.GetBlueScale(), (255.0 - 34) / 255, 1e-12);
    EXPECT_NEAR(tint.GetAlphaScale(), 1, 1e-12);
    EXPECT_NEAR(tint.GetRedOffset(), 186 * 34 / 255.0, 1e-9);
}

namespace
{
class MorphExplodePublishTest : public ZANPublishTest
{
};
} // namespace

TEST_F(MorphExplodePublishTest, ARecordAskingForMillionsOfTrianglesPublishesTheDefaultBudget)
{
    P damaged;
    damaged.m_grid.m_maximumTriangles = 16711730;
    MJReportList report;
    // The record is written to a project file and read back. The reader puts the default 50 in
    // place of the excessive budget and adds one line to the report.
    const std::vector<P> read = MorphRecordsThroughAFile<P>({damaged}, 1, {}, &report);
    ASSERT_EQ(read[0].m_grid.m_maximumTriangles, 50);
    EXPECT_EQ(report.GetTotalItems(), 1);

    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<MorphExplodeEffect> explode(new MorphExplodeEffect);
    explode->InsertPlacement(ZANPublishPlacement(0, 1000, 1000), 0, nullptr);
    explode->SetEffectLength(3, nullptr);
    // The effect gets the record as it was read, not the damaged one, so the publish below runs
    // with the repaired budget.
    MJAutoPtr2<P> record(new P(read[0]));
    explode->SetProperties(record, nullptr);
    MJAutoInterface2<ZANPublishTestObject> object = Object("Exploded");
    Instance(timeline, object, {MJAutoInterface2<ZANEffect>(explode)});
    ASSERT_TRUE(PublishTo(Path("explode.swf"))) << ReportText();
    const std::vector<std::string> movie = ReadMovie(Path("explode.swf"));
    const std::string first = Frame(movie, 1);
    // A piece shows up in the frame's listing as a newly placed character, so counting these
    // matches counts the pieces on the first frame, where the object is still whole and no piece
    // is hidden.
    const std::regex placed(R"(new \d+ char \d+)");
    const auto pieces = std::distance(std::sregex_iterator(first.begin(), first.end(), placed),
                                      std::sregex_iterator());
    // As many pieces as the default budget cuts the object into.
    MJAutoPtr2<MorphTriangulation> cut;
    // The expected count comes from cutting the same bounds with default settings, so it follows
    // the triangulation if that changes, rather than being fixed at 50.
    CreateIntelligentTriangular(MorphGridSettings(), object->GetBoundingRectTwips(), cut, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(pieces, cut->GetNumberOfTriangles()) << first;
}
