// "3D/Rotate 3D": the axis through the centre at right angles to the
// record's direction, the object flat at frame 0 and mirrored facing away
// half way, points on the two sides of the axis moving apart in depth, and
// shadows laid above the unsorted triangles.

#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

using MJGeometry::MJPoint3D;

namespace
{
// 2000 by 1000 twips, centre (1000, 500).
const MJDrawRect ms_bounds(0, 0, 2000, 1000);
} // namespace

TEST(MorphRotate3DEffect, ANewEffectTurnsAboutTheVerticalAxisUnlit)
{
    const MorphRotate3DEffectProperties properties;
    EXPECT_EQ(properties.m_angle, 0);
    EXPECT_FALSE(properties.m_lighting.m_useLighting);
    EXPECT_EQ(properties.m_grid, MorphGridSettings());
    MorphRotate3DEffect effect;
    EXPECT_FALSE(effect.SortByDepth());
    EXPECT_TRUE(effect.CanCastShadows());
    EXPECT_EQ(effect.GetShadowDepthOffset(), 20.0);
}

TEST(MorphRotate3DEffect, TheAxisRunsThroughTheCentreAtRightAnglesToTheDirection)
{
    MorphEffectOnObject<MorphRotate3DEffect> effect(ms_bounds);
    const struct
    {
        int angle;
        double x0, y0, x1, y1;
    } cases[] = {
        // The vertical centre line, from the bottom up.
        {0, 1000, 1000, 1000, 0},
        // The horizontal centre line, from the left.
        {90, 0, 500, 2000, 500},
        {180, 1000, 0, 1000, 1000},
    };
    for (const auto& c : cases)
    {
        effect.Change([&](MorphRotate3DEffectProperties& p) { p.m_angle = c.angle; });
        effect->PrepareFrame(0, 10, ms_bounds);
        EXPECT_NEAR(effect->GetAxisStart().x, c.x0, 1e-9) << c.angle;
        EXPECT_NEAR(effect->GetAxisStart().y, c.y0, 1e-9) << c.angle;
        EXPECT_NEAR(effect->GetAxisEnd().x, c.x1, 1e-9) << c.angle;
        EXPECT_NEAR(effect->GetAxisEnd().y, c.y1, 1e-9) << c.angle;
    }
}

TEST(MorphRotate3DEffect, FrameZeroAndOneFrameAreFlatAndHalfWayIsMirroredFacingAway)
{
    MorphEffectOnObject<MorphRotate3DEffect> effect(ms_bounds);
    const int points[][2] = {{0, 0}, {1500, 200}, {1000, 700}, {2000, 1000}, {300, 900}};
    for (const auto& p : points)
    {
        for (const auto& [frame, length] :
             {std::pair{0, 10}, std::pair{0, 1}, std::pair{-1, 10}, std::pair{3, 0}})
        {
            const MorphCorner c = MorphCornerAt(*effect, p[0], p[1], frame, length, ms_bounds);
            EXPECT_NEAR(c.position.x, p[0] - 1000, 1e-9) << frame << "/" << length;
            EXPECT_NEAR(c.position.y, p[1] - 500, 1e-9) << frame << "/" << length;
            EXPECT_NEAR(c.position.z, 0, 1e-9) << frame << "/" << length;
            EXPECT_NEAR(c.normal.z, 1, 1e-12) << frame << "/" << length;
        }
        // Half way: mirrored across the vertical axis x = 1000, at depth 0,
        // facing away.
        const MorphCorner half = MorphCornerAt(*effect, p[0], p[1], 5, 10, ms_bounds);
        EXPECT_NEAR(half.position.x, 1000 - p[0], 1e-9);
        EXPECT_NEAR(half.position.y, p[1] - 500, 1e-9);
        EXPECT_NEAR(half.position.z, 0, 1e-9);
        EXPECT_NEAR(half.normal.z, -1, 1e-12);
    }
}

TEST(MorphRotate3DEffect, TheTwoSidesOfTheAxisMoveApartInDepth)
{
    MorphEffectOnObject<MorphRotate3DEffect> effect(ms_bounds);
    // A quarter of the way: seen edge on, every point at the axis with the
    // depth of its distance from it.
    const MorphCorner left = MorphCornerAt(*effect, 400, 300, 1, 4, ms_bounds);
    const MorphCorner right = MorphCornerAt(*effect, 1600, 300, 1, 4, ms_bounds);
    EXPECT_NEAR(left.position.x, 0, 1e-9);
    EXPECT_NEAR(right.position.x, 0, 1e-9);
    EXPECT_NEAR(std::fabs(left.position.z), 600, 1e-9);
    EXPECT_NEAR(left.position.z, -right.position.z, 1e-9);
    EXPECT_NEAR(left.normal.x, 1, 1e-12) << "(sin θ cos a, sin θ sin a, cos θ) at angle 0";
    const MorphCorner on = MorphCornerAt(*effect, 1000, 300, 1, 4, ms_bounds);
    EXPECT_NEAR(on.position.z, 0, 1e-9);
}

TEST(MorphRotate3DEffect, AnObjectWithoutExtentStaysWhereItIs)
{
    const MJDrawRect empty(100, 100, 100, 100);
    MorphEffectOnObject<MorphRotate3DEffect> effect(empty);
    for (int frame : {0, 3, 5})
    {
        const MorphCorner c = MorphCornerAt(*effect, 100, 100, frame, 10, empty);
        EXPECT_TRUE(MorphIsFinite(c.position) && MorphIsFinite(c.normal));
        EXPECT_NEAR(c.position.z, 0, 1e-12);
    }
}

TEST(MorphRotate3DEffect, ShadowsLieAboveAllTrianglesInTheirOrder)
{
    MorphEffectOnObject<MorphRotate3DEffect> effect(ms_bounds);
    effect.Change([](MorphRotate3DEffectProperties& p) { p.m_lighting.m_useLighting = true; });
    effect.Move(1, 8);
    const int n = effect->GetNumberOfTriangles();
    ASSERT_GT(n, 0);
    ASSERT_EQ(effect->GetNumberOfShadows(), n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(effect->GetTriangle(i)->m_depth, effect->GetFirstDepth() + i);
        EXPECT_EQ(effect->GetShadow(i)->m_depth, effect->GetFirstDepth() + n + i);
        EXPECT_EQ(effect->GetShadow(i)->m_triangle, effect->GetTriangle(i));
    }
}
