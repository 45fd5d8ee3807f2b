// "Morph/Lens": where the lens stands along its path in each end mode, the
// inflated bounds of an open path, the points the lens leaves alone, whole
// pixels towards zero, the power 0 a file may hold, the sixteen preset paths,
// and the record with its path in the project file, its values beyond the
// panel's and its damaged parts each replaced alone.

#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"
#include "basic/MJReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using P = MorphLensEffectProperties;
// 2000 by 1000 twips; with a radius of 400 the default path runs from
// (-400, 500) to (2400, 500).
const MJDrawRect ms_bounds(0, 0, 2000, 1000);

MJGeometry::MJPoint2D Centre(MorphLensEffect& effect, int frame, int length,
                             const MJDrawRect& bounds = ms_bounds)
{
    // GetLensCentre answers for the frame prepared last, so the two calls belong together. Tests
    // also call this function just to place the lens before they map points.
    effect.PrepareFrame(frame, length, bounds);
    return effect.GetLensCentre();
}

// Needs a call of Centre first: the lens stands where the last PrepareFrame put it, whatever frame
// is passed here. The last test relies on this, mapping with a fixed frame 5 while the lens moves
// through 11 frames.
MJGeometry::MJPoint2D Map(MorphLensEffect& effect, int x, int y, const MJDrawRect& bounds)
{
    MJGeometry::MJPoint2D out;
    effect.MapPoint(out, MJDrawPoint(x, y), 5, 11, bounds, 0);
    return out;
}
} // namespace

TEST(MorphLensEffect, TheLensRunsAlongItsPathOnceOrThereAndBack)
{
    // The path is 2800 long, from -400 to 2400, and frame 5 of 11 is halfway: -400 + 1400 = 1000.
    // With the return, the same frame is already at the far end and frame 10 is back at the start.
    // A single frame stays at the start, with no interval to divide by, and an unknown end mode
    // such as 7 runs once, like 0.
    const struct
    {
        const char* what;
        int endMode;
        int frame, length;
        double x, y;
    } cases[] = {
        {"one frame", 0, 0, 1, -400, 500},
        {"one frame, return", 1, 0, 1, -400, 500},
        {"first frame", 0, 0, 11, -400, 500},
        {"middle frame", 0, 5, 11, 1000, 500},
        {"last frame", 0, 10, 11, 2400, 500},
        {"return, middle frame", 1, 5, 11, 2400, 500},
        {"return, last frame", 1, 10, 11, -400, 500},
        {"an end mode from a file", 7, 10, 11, 2400, 500},
    };
    for (const auto& c : cases)
    {
        MorphEffectOnObject<MorphLensEffect> effect(ms_bounds);
        effect.Change([&](P& p) { p.m_endMode = c.endMode; });
        const MJGeometry::MJPoint2D centre = Centre(*effect, c.frame, c.length);
        EXPECT_NEAR(centre.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(centre.y, c.y, 1e-9) << c.what;
    }
    // A closed path (the clockwise circle) is laid over the bounds as they
    // are: it starts at the top of its circle.
    MorphEffectOnObject<MorphLensEffect> circle(ms_bounds);
    // The y value tells the two layouts apart: 0.2 of the plain height of 1000 is 200, while
    // bounds widened by the radius would give -400 + 0.2 * 1800 = -40. The x of 1000 is the middle
    // in both.
    circle.Change([](P& p) { p.m_path = *MorphLensPresetPaths()[8]; });
    const MJGeometry::MJPoint2D top = Centre(*circle, 0, 11);
    EXPECT_NEAR(top.x, 1000, 1e-9);
    EXPECT_NEAR(top.y, 200, 1e-9);
}

TEST(MorphLensEffect, PointsMoveByThePowerToWholePixelsTowardsZero)
{
    // The radius is 400, so the rim is at x = 1400 and a point there stays put. Inside, results
    // are cut to multiples of 20 twips, one pixel. Points outside keep their exact place: 1413 is
    // not cut to 1400. Power 0 also leaves a point as it is, even inside the lens, so 513 does not
    // become 500.
    const struct
    {
        const char* what;
        int power;
        int x, y;
        double outX, outY;
    } cases[] = {
        {"the centre", 30, 1000, 500, 1000, 500},
        {"on the rim", 30, 1400, 500, 1400, 500},
        {"outside", 30, 1500, 500, 1500, 500},
        {"outside, unrounded", 30, 1413, 517, 1413, 517},
        {"inside, magnified", 30, 1100, 500, 1140, 500},
        {"inside, reduced", -30, 1100, 500, 1040, 500},
        {"power 0", 0, 1100, 513, 1100, 513},
    };
    for (const auto& c : cases)
    {
        MorphEffectOnObject<MorphLensEffect> effect(ms_bounds);
        effect.Change([&](P& p) { p.m_power = c.power; });
        // The middle frame puts the lens at the centre of the bounds.
        Centre(*effect, 5, 11);
        const MJGeometry::MJPoint2D out = Map(*effect, c.x, c.y, ms_bounds);
        // Exact comparison is right here because results are either untouched integers or whole
        // multiples of 20.
        EXPECT_EQ(out.x, c.outX) << c.what;
        EXPECT_EQ(out.y, c.outY) << c.what;
    }
    // Negative coordinates round towards zero too.
    const MJDrawRect negative(-2000, -1000, 0, 0);
    // The mirror image of the magnified case: 100 twips left of a centre at -1000 must land on
    // -1140, as 1100 landed on 1140. Rounding down instead would take anything between -1160 and
    // -1140 to -1160, and the picture would shift by a pixel on one side of zero.
    MorphEffectOnObject<MorphLensEffect> effect(negative);
    Centre(*effect, 5, 11, negative);
    const MJGeometry::MJPoint2D out = Map(*effect, -1100, -500, negative);
    EXPECT_EQ(out.x, -1140);
    EXPECT_EQ(out.y, -500);
}

TEST(MorphLensEffect, ALensChangedBetweenPublishesMovesAsAFreshOne)
{
    // A point keeps its destination while the lens maps it where it was.
    const MJDrawRect resized(100, -300, 1500, 1500);
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "radius", [](P& p) { p.m_radius = 900; }, ms_bounds, ms_bounds);
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "power", [](P& p) { p.m_power = -60; }, ms_bounds, ms_bounds);
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "there and back", [](P& p) { p.m_endMode = P::ms_return_to_beginning; }, ms_bounds,
        ms_bounds);
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "path", [](P& p) { p.m_path = *MorphLensPresetPaths()[4]; }, ms_bounds, ms_bounds);
    // This change replaces the triangles themselves, not just where the lens sends their corners,
    // so nothing kept from the earlier grid may be reused.
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "grid",
        [](P& p)
        {
            p.m_grid.m_intelligent = false;
            p.m_grid.m_across = 4;
        },
        ms_bounds, ms_bounds);
    // The properties stay the same and the bounds alone change, from 2000 by 1000 to 1400 by 1800
    // with another origin, so a comparison of properties would not notice the difference.
    MorphExpectMovedAsFresh<MorphLensEffect>(
        "resized", [](P&) {}, ms_bounds, resized);
    MorphExpectMovedAgainAsFresh<MorphLensEffect>(ms_bounds);
}

TEST(MorphLensEffect, SixteenPresetsOfWhichTheFirstIsTheDefaultPath)
{
    const auto presets = MorphLensPresetPaths();
    ASSERT_EQ(presets.size(), 16u);
    // The presets are compared by value with a new record's path, so a change to either the first
    // preset or the default has to be made to both.
    EXPECT_TRUE(*presets[0] == P().m_path);
    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_FALSE(*presets[i] == P().m_path) << i;
    for (const auto& preset : presets)
    {
        // Two key frames span the whole path: node 0 at time 0 and the last node at time 1. The
        // last node's index depends on the preset, so it is taken from the node count.
        ASSERT_EQ(preset->GetTotalKeyFrames(), 2);
        EXPECT_EQ(preset->GetKeyFrame(0).node, 0);
        EXPECT_EQ(preset->GetKeyFrame(0).time, 0.0);
        EXPECT_EQ(preset->GetKeyFrame(1).node, preset->GetTotalNodes() - 1);
        EXPECT_EQ(preset->GetKeyFrame(1).time, 1.0);
    }
    // Right to left, and the figure of eight's fifteen nodes.
    EXPECT_NEAR(presets[1]->GetPosition(0.0).x, 1, 1e-12);
    EXPECT_NEAR(presets[1]->GetPosition(1.0).x, 0, 1e-12);
    EXPECT_EQ(presets[12]->GetTotalNodes(), 15);
    // The circles come back to where they start.
    const MJGeometry::MJPoint2D start = presets[9]->GetPosition(0.0);
    const MJGeometry::MJPoint2D end = presets[9]->GetPosition(1.0);
    EXPECT_NEAR(start.x, end.x, 1e-9);
    EXPECT_NEAR(start.y, 0.2, 1e-9);
}

TEST(MorphLensEffect, TheRecordKeepsItsPathInTheFileAndARecordCutShortItsDefaults)
{
    P changed;
    changed.m_radius = 410;
    changed.m_power = -75;
    changed.m_endMode = 1;
    changed.m_grid.m_across = 9;
    changed.m_grid.m_intelligent = false;
    changed.m_path = *MorphLensPresetPaths()[12];
    // Four records are read: the two of the list, then the two that the function writes by hand in
    // the same file.
    const std::vector<P> read =
        MorphRecordsThroughAFile<P>({changed, P()}, 4,
                                    [](ZANStructuredFile& file)
                                    {
                                        {
                                            // An older record: no end mode and no path.
                                            ZANStructuredFolder folder(file, 0);
                                            // Radius, power and grid settings, in the order they
                                            // are read. The folder then ends, and the reader must
                                            // take that as the end of an older record rather than
                                            // as damage.
                                            file.WriteInt(600);
                                            file.WriteInt(12);
                                            MorphGridSettings().WriteGridSettings(&file);
                                        }
                                        {
                                            // A path cut short.
                                            ZANStructuredFolder folder(file, 0);
                                            file.WriteInt(600);
                                            file.WriteInt(12);
                                            MorphGridSettings().WriteGridSettings(&file);
                                            file.WriteInt(0);
                                            // The inner folder is declared last and so closed
                                            // first, which keeps the path nested in its record.
                                            ZANStructuredFolder path(file, 0);
                                            // The path announces three nodes but holds just the
                                            // type of the first, with no coordinates.
                                            file.WriteInt(3);
                                            file.WriteInt(0);
                                        }
                                    });
    EXPECT_TRUE(read[0] == changed);
    EXPECT_TRUE(read[1] == P());
    // What the older record does hold is kept, and the fields missing at its end take their
    // defaults.
    EXPECT_EQ(read[2].m_radius, 600);
    EXPECT_EQ(read[2].m_power, 12);
    EXPECT_EQ(read[2].m_endMode, 0);
    EXPECT_TRUE(read[2].m_path == P().m_path);
    // Data that runs out in the middle of the path costs the whole record: even the radius of 600
    // and the power of 12, which were read before it, fall back to the defaults.
    EXPECT_TRUE(read[3] == P());
}

TEST(MorphLensEffect, APowerRadiusPathOrGridBeyondThePanelOrDamagedGivesOnlyItsDefault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each field set here differs from its default, for instance 600 against a radius of 400 and
    // -40 against a power of 30. A repair that reset more than the damaged part would therefore
    // show in the comparison.
    P sound;
    sound.m_radius = 600;
    sound.m_power = -40;
    sound.m_endMode = 1;
    sound.m_grid.m_intelligent = false;
    sound.m_grid.m_across = 9;
    sound.m_path = *MorphLensPresetPaths()[10];
    // One kind of damage. Both functions start from the sound record: damage gives what is
    // written, expect what must be read back, and lines is the number of report entries, one per
    // replaced part.
    struct Case
    {
        const char* what;
        std::function<void(P&)> damage, expect;
        int lines;
        // Set when the damage cannot be expressed in the properties and the record has to be
        // written by hand.
        bool damagedGrid = false;
    };
    // Power and radius set to the values given.
    const auto lens = [](int power, int radius)
    {
        // Captured by value because the returned function outlives the parameters of this call.
        return [power, radius](P& p)
        {
            p.m_power = power;
            p.m_radius = radius;
        };
    };
    // Powers from -100 to 100 are accepted, and a radius up to 20000 but not 0. In the first two
    // cases both fields are wrong, so two lines are reported; the end values themselves pass
    // without any.
    const Case cases[] = {
        {"a power of 1,000,000 and a radius of 0", lens(1000000, 0), lens(30, 400), 2},
        {"a power of -101 and a radius of 20,020", lens(-101, 20020), lens(30, 400), 2},
        {"the far ends of both sliders", lens(-100, 20000), lens(-100, 20000), 0},
        {"a path node at no number",
         [nan](P& p)
         {
             // Every ordered comparison with a quiet NaN is false, so a check that merely asks
             // whether a value is too small or too large would let this node through.
             p.m_path.InsertNode(1, MJGeometry::MJAnimationPath2D::NodeLine,
                                 MJGeometry::MJPoint2D(nan, 0.5));
         },
         [](P& p) { p.m_path = P().m_path; }, 1},
        {"a path node a thousand bounds away",
         [](P& p)
         {
             // A finite number this time, but 1000 times the width of the bounds: being finite is
             // not enough for a node to be kept.
             p.m_path.InsertNode(1, MJGeometry::MJAnimationPath2D::NodeLine,
                                 MJGeometry::MJPoint2D(1000, 0.5));
         },
         [](P& p) { p.m_path = P().m_path; }, 1},
        {"a key frame at no time",
         [nan](P& p)
         {
             p.m_path.RemoveKeyFrame(1);
             p.m_path.InsertKeyFrame(1, 4, nan);
         },
         [](P& p) { p.m_path = P().m_path; }, 1},
        {"key frames going back in time",
         [](P& p)
         {
             p.m_path.RemoveKeyFrame(1);
             // The second key frame is replaced by two at 0.5 and 0.25, so the times fall where
             // they must rise. One bad pair costs the whole path, which goes back to the default.
             p.m_path.InsertKeyFrame(1, 2, 0.5);
             p.m_path.InsertKeyFrame(2, 4, 0.25);
         },
         [](P& p) { p.m_path = P().m_path; }, 1},
        {"a first key frame after time 0, whose first segment reaches back anywhere",
         [](P& p)
         {
             p.m_path.RemoveKeyFrame(0);
             p.m_path.InsertKeyFrame(0, 0, 0.5);
         },
         [](P& p) { p.m_path = P().m_path; }, 1},
        {"a budget of 2,139,062,143 triangles",
         [](P& p) { p.m_grid.m_maximumTriangles = 2139062143; },
         [](P& p) { p.m_grid.m_maximumTriangles = 50; }, 1},
        {"a damaged grid folder", [](P&) {}, [](P& p) { p.m_grid = MorphGridSettings(); }, 1, true},
    };
    for (const Case& c : cases)
    {
        // Names the case in any failure below, as the checks are the same for all of them.
        SCOPED_TRACE(c.what);
        P damaged = sound;
        c.damage(damaged);
        P expected = sound;
        c.expect(expected);
        MJReportList report;
        // The list is empty and both records come from the function: first the damaged one, then
        // the sound one. The second shows that the reader finds the start of the next record after
        // a repair.
        const std::vector<P> read = MorphRecordsThroughAFile<P>(
            {}, 2,
            [&](ZANStructuredFile& file)
            {
                if (c.damagedGrid)
                {
                    // Write's layout with a grid folder of one bool.
                    ZANStructuredFolder folder(file, 0);
                    file.WriteInt(damaged.m_radius);
                    file.WriteInt(damaged.m_power);
                    {
                        // The inner braces close the grid folder before the end mode is written;
                        // without them the end mode and the path would land inside the grid.
                        ZANStructuredFolder grid(file, 0);
                        file.WriteBool(true);
                    }
                    file.WriteInt(damaged.m_endMode);
                    ZANStructuredFolder path(file, 0);
                    // The count comes first so that the reader knows how many nodes follow, each
                    // as a type and two coordinates. The key frames below are laid out the same
                    // way, with a node and a time.
                    file.WriteInt(damaged.m_path.GetTotalNodes());
                    for (int i = 0; i < damaged.m_path.GetTotalNodes(); ++i)
                    {
                        file.WriteInt(damaged.m_path.GetNode(i).type);
                        file.WriteDouble(damaged.m_path.GetNode(i).point.x);
                        file.WriteDouble(damaged.m_path.GetNode(i).point.y);
                    }
                    file.WriteInt(damaged.m_path.GetTotalKeyFrames());
                    for (int i = 0; i < damaged.m_path.GetTotalKeyFrames(); ++i)
                    {
                        file.WriteInt(damaged.m_path.GetKeyFrame(i).node);
                        file.WriteDouble(damaged.m_path.GetKeyFrame(i).time);
                    }
                }
                else
                    damaged.Write(&file);
                sound.Write(&file);
            },
            &report);
        EXPECT_TRUE(read[0] == expected);
        EXPECT_TRUE(read[1] == sound) << "reading goes on";
        // Reading the sound record must add no line, so the count belongs to the damaged one
        // alone.
        EXPECT_EQ(report.GetTotalItems(), c.lines);

        // What is read maps every point inside the lens to whole pixels.
        MorphEffectOnObject<MorphLensEffect> lens(ms_bounds, 11);
        lens.Change([&](P& p) { p = read[0]; });
        for (int frame = 0; frame < 11; ++frame)
        {
            const MJGeometry::MJPoint2D centre = Centre(*lens, frame, 11);
            // This has to stop the test before the casts below, because converting a NaN or an
            // infinity to int is undefined.
            ASSERT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y)) << frame;
            // Seven twips beside the centre is well inside the smallest radius here, 400, and away
            // from the fixed point at the centre.
            const MJGeometry::MJPoint2D p =
                Map(*lens, static_cast<int>(centre.x) + 7, static_cast<int>(centre.y), ms_bounds);
            // A point outside the lens would come back unrounded, so a multiple of 20 also shows
            // that the lens reached it. fmod keeps the sign of a negative x, but -0.0 still equals
            // 0.0.
            EXPECT_EQ(std::fmod(p.x, 20.0), 0.0) << frame;
        }
    }
}
