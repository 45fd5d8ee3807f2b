// "Morph/Spiral": where each style has the object at its first and last
// frames and in a one-frame effect, the still object at speed 0, the fixed
// corners of the sway, and one whole turn of "Spin In" at speed 20.

#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using P = MorphSpiralEffectProperties;
// 2000 by 1000 twips, centre (1000, 500).
const MJDrawRect ms_bounds(0, 0, 2000, 1000);
// Points on both sides of the centre and the centre itself, which has no distance to turn or
// shrink; 1234, 567 adds coordinates that are not round.
const int ms_points[][2] = {{1500, 500}, {1000, 500}, {300, 800}, {1800, 100}, {1234, 567}};

MJGeometry::MJPoint2D Map(MorphSpiralEffect& effect, int x, int y, int frame, int length,
                          const MJDrawRect& bounds = ms_bounds)
{
    MJGeometry::MJPoint2D out;
    // The frame is prepared first, with the same frame, length and bounds as the mapping, so that
    // MapPoint never works from an earlier frame's state.
    effect.PrepareFrame(frame, length, bounds);
    effect.MapPoint(out, MJDrawPoint(x, y), frame, length, bounds, 0);
    return out;
}
} // namespace

TEST(MorphSpiralEffect, EachStyleStartsAndEndsWhereItShould)
{
    enum Where
    {
        Unchanged,
        Centre
    };
    const struct
    {
        const char* what;
        int style;
        // Frames count from 0, so the last of 10 is 9. In a one-frame effect frame 0 is first and
        // last at once, and the table expects the style's starting place: Screw Up unchanged,
        // Un-Screw Up at the centre.
        int frame, length;
        Where where;
    } cases[] = {
        {"Washing Machine, frame 0", P::ms_washing_machine, 0, 10, Unchanged},
        {"Washing Machine, one frame", P::ms_washing_machine, 0, 1, Unchanged},
        {"a style from a file, frame 0", 9, 0, 10, Unchanged},
        {"Screw Up, frame 0", P::ms_screw_up, 0, 10, Unchanged},
        {"Screw Up, last frame", P::ms_screw_up, 9, 10, Centre},
        {"Screw Up, one frame", P::ms_screw_up, 0, 1, Unchanged},
        {"Un-Screw Up, frame 0", P::ms_unscrew_up, 0, 10, Centre},
        {"Un-Screw Up, last frame", P::ms_unscrew_up, 9, 10, Unchanged},
        {"Un-Screw Up, one frame", P::ms_unscrew_up, 0, 1, Centre},
        {"Spin In, frame 0", P::ms_spin_in, 0, 10, Unchanged},
        {"Spin In, last frame", P::ms_spin_in, 9, 10, Centre},
        {"Spin In, one frame", P::ms_spin_in, 0, 1, Unchanged},
        {"Spin Out, frame 0", P::ms_spin_out, 0, 10, Centre},
        {"Spin Out, last frame", P::ms_spin_out, 9, 10, Unchanged},
        {"Spin Out, one frame", P::ms_spin_out, 0, 1, Centre},
    };
    for (const auto& c : cases)
    {
        // A new effect for each case, so that nothing carries over from the style before.
        MorphEffectOnObject<MorphSpiralEffect> effect(ms_bounds);
        effect.Change([&](P& p) { p.m_style = c.style; });
        for (const auto& p : ms_points)
        {
            const MJGeometry::MJPoint2D out = Map(*effect, p[0], p[1], c.frame, c.length);
            // Truncation may take a twip off a point that comes back.
            const double x = c.where == Centre ? 1000 : p[0];
            const double y = c.where == Centre ? 500 : p[1];
            // A tolerance of 0 asks for the exact centre: at full shrink all the points must meet
            // in one place, with no twip left over.
            EXPECT_NEAR(out.x, x, c.where == Centre ? 0 : 1) << c.what << " " << p[0];
            EXPECT_NEAR(out.y, y, c.where == Centre ? 0 : 1) << c.what << " " << p[1];
        }
    }
}

TEST(MorphSpiralEffect, TheSwayStandsStillAtSpeedZeroAndNeverMovesTheCorners)
{
    MorphEffectOnObject<MorphSpiralEffect> still(ms_bounds);
    // The style is left as a new effect has it, which is the sway; only the speed differs between
    // the two effects.
    still.Change([](P& p) { p.m_speed = 0; });
    MorphEffectOnObject<MorphSpiralEffect> fast(ms_bounds);
    fast.Change([](P& p) { p.m_speed = 100; });
    for (int frame = 0; frame < 10; ++frame)
    {
        for (const auto& p : ms_points)
        {
            const MJGeometry::MJPoint2D out = Map(*still, p[0], p[1], frame, 10);
            EXPECT_NEAR(out.x, p[0], 1) << frame;
            EXPECT_NEAR(out.y, p[1], 1) << frame;
        }
        // The corners are tried at speed 100, where any movement would be largest, and in each of
        // the ten frames.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{2000, 0}, std::pair{2000, 1000}})
        {
            const MJGeometry::MJPoint2D out = Map(*fast, x, y, frame, 10);
            EXPECT_NEAR(out.x, x, 1) << frame;
            EXPECT_NEAR(out.y, y, 1) << frame;
        }
    }
    // A quarter of the way the sway is at its widest: the middle turns.
    const MJGeometry::MJPoint2D turned = Map(*fast, 1500, 500, 1, 4);
    // The point starts level with the centre, so a turn either way shows as a change in y; the
    // absolute value leaves the direction open.
    EXPECT_GT(std::fabs(turned.y - 500), 10);
}

TEST(MorphSpiralEffect, SpinInAtSpeedTwentyTurnsOnceAsItShrinks)
{
    MorphEffectOnObject<MorphSpiralEffect> effect(ms_bounds);
    effect.Change([](P& p) { p.m_style = P::ms_spin_in; });
    // Half way: half a turn at half the distance.
    const MJGeometry::MJPoint2D half = Map(*effect, 1500, 500, 5, 11);
    EXPECT_NEAR(half.x, 750, 1);
    EXPECT_NEAR(half.y, 500, 1);
}

TEST(MorphSpiralEffect, AnObjectWithoutExtentStaysWhereItIs)
{
    // Left equals right and top equals bottom, so a scale taken from the width or height would
    // divide by zero.
    const MJDrawRect empty(30, 30, 30, 30);
    for (int style : {0, 1, 3})
    {
        MorphEffectOnObject<MorphSpiralEffect> effect(empty);
        effect.Change([&](P& p) { p.m_style = style; });
        const MJGeometry::MJPoint2D out = Map(*effect, 30, 30, 2, 5, empty);
        // Compared exactly, which a result that is not a number would fail as well. Frame 2 of 5
        // is half way, so the point is tried in mid-motion and not at a resting end.
        EXPECT_EQ(out.x, 30);
        EXPECT_EQ(out.y, 30);
    }
}
