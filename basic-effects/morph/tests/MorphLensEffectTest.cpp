// "Morph/Lens": where the lens stands along its path in each end mode, the
// inflated bounds of an open path, the points the lens leaves alone, whole
// pixels towards zero, the power 0 a file may hold, the sixteen preset paths,
// and the record with its path in the project file.

#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using P = MorphLensEffectProperties;
// 2000 by 1000 twips; with a radius of 400 the default path runs from
// (-400, 500) to (2400, 500).
const MJDrawRect ms_bounds(0, 0, 2000, 1000);

MJGeometry::MJPoint2D Centre(MorphLensEffect& effect, int frame, int length,
                             const MJDrawRect& bounds = ms_bounds)
{
    effect.PrepareFrame(frame, length, bounds);
    return effect.GetLensCentre();
}

MJGeometry::MJPoint2D Map(MorphLensEffect& effect, int x, int y, const MJDrawRect& bounds)
{
    MJGeometry::MJPoint2D out;
    effect.MapPoint(out, MJDrawPoint(x, y), 5, 11, bounds, 0);
    return out;
}
} // namespace

TEST(MorphLensEffect, TheLensRunsAlongItsPathOnceOrThereAndBack)
{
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
    circle.Change([](P& p) { p.m_path = *MorphLensPresetPaths()[8]; });
    const MJGeometry::MJPoint2D top = Centre(*circle, 0, 11);
    EXPECT_NEAR(top.x, 1000, 1e-9);
    EXPECT_NEAR(top.y, 200, 1e-9);
}

TEST(MorphLensEffect, PointsMoveByThePowerToWholePixelsTowardsZero)
{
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
        EXPECT_EQ(out.x, c.outX) << c.what;
        EXPECT_EQ(out.y, c.outY) << c.what;
    }
    // Negative coordinates round towards zero too.
    const MJDrawRect negative(-2000, -1000, 0, 0);
    MorphEffectOnObject<MorphLensEffect> effect(negative);
    Centre(*effect, 5, 11, negative);
    const MJGeometry::MJPoint2D out = Map(*effect, -1100, -500, negative);
    EXPECT_EQ(out.x, -1140);
    EXPECT_EQ(out.y, -500);
}

TEST(MorphLensEffect, SixteenPresetsOfWhichTheFirstIsTheDefaultPath)
{
    const auto presets = MorphLensPresetPaths();
    ASSERT_EQ(presets.size(), 16u);
    EXPECT_TRUE(*presets[0] == P().m_path);
    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_FALSE(*presets[i] == P().m_path) << i;
    for (const auto& preset : presets)
    {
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
    const std::vector<P> read =
        MorphRecordsThroughAFile<P>({changed, P()}, 4,
                                    [](ZANStructuredFile& file)
                                    {
                                        {
                                            // An older record: no end mode and no path.
                                            ZANStructuredFolder folder(file, 0);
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
                                            ZANStructuredFolder path(file, 0);
                                            file.WriteInt(3);
                                            file.WriteInt(0);
                                        }
                                    });
    EXPECT_TRUE(read[0] == changed);
    EXPECT_TRUE(read[1] == P());
    EXPECT_EQ(read[2].m_radius, 600);
    EXPECT_EQ(read[2].m_power, 12);
    EXPECT_EQ(read[2].m_endMode, 0);
    EXPECT_TRUE(read[2].m_path == P().m_path);
    EXPECT_TRUE(read[3] == P());
}
