// "3D/Twist": the axis from A through the centre to B, the continuous
// twist that leaves A's end flat and turns B's end half a turn at frame 0,
// the pulse that lies flat outside its one turn, opposite depths across the
// axis, the style a file may hold, and shadows above the unsorted triangles.

#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

using MJGeometry::MJPoint3D;

namespace
{
// 2000 by 1000 twips, centre (1000, 500); at angle 0 the axis is the
// vertical centre line, A = (1000, 1000) at the bottom, B = (1000, 0).
const MJDrawRect ms_bounds(0, 0, 2000, 1000);

void ExpectFlat(const MorphCorner& c, int x, int y, const char* what)
{
    EXPECT_NEAR(c.position.x, x - 1000, 1e-9) << what;
    EXPECT_NEAR(c.position.y, y - 500, 1e-9) << what;
    EXPECT_NEAR(c.position.z, 0, 1e-9) << what;
    EXPECT_NEAR(c.normal.z, 1, 1e-12) << what;
}
} // namespace

TEST(MorphTwistEffect, ANewEffectTwistsContinuouslyAboutTheVerticalAxisUnlit)
{
    const MorphTwistEffectProperties properties;
    EXPECT_EQ(properties.m_style, 0);
    EXPECT_EQ(properties.m_angle, 0);
    EXPECT_FALSE(properties.m_lighting.m_useLighting);
    MorphTwistEffect effect;
    EXPECT_FALSE(effect.SortByDepth());
    EXPECT_EQ(effect.GetShadowDepthOffset(), 20.0);
    effect.PrepareFrame(0, 10, ms_bounds);
    EXPECT_NEAR(effect.GetAxisStart().x, 1000, 1e-9);
    EXPECT_NEAR(effect.GetAxisStart().y, 1000, 1e-9);
    EXPECT_NEAR(effect.GetAxisEnd().y, 0, 1e-9);
    EXPECT_NEAR(effect.GetAxisLength(), 1000, 1e-9);
}

TEST(MorphTwistEffect, APointOnTheAxisNeverLeavesIt)
{
    MorphTwistEffect effect;
    for (int frame = 0; frame < 10; ++frame)
    {
        const MorphCorner c = MorphCornerAt(effect, 1000, 300, frame, 10, ms_bounds);
        EXPECT_NEAR(c.position.x, 0, 1e-9);
        EXPECT_NEAR(c.position.y, -200, 1e-9);
        EXPECT_NEAR(c.position.z, 0, 1e-9);
    }
}

TEST(MorphTwistEffect, AContinuousTwistStartsFlatAtAAndMirroredAtB)
{
    MorphTwistEffect effect;
    for (int x : {0, 400, 1600, 2000})
    {
        // A's end keeps its place (its normal leans with the twist's slope).
        const MorphCorner a = MorphCornerAt(effect, x, 1000, 0, 10, ms_bounds);
        EXPECT_NEAR(a.position.x, x - 1000, 1e-9) << "A's end";
        EXPECT_NEAR(a.position.y, 500, 1e-9) << "A's end";
        EXPECT_NEAR(a.position.z, 0, 1e-9) << "A's end";
        EXPECT_GT(a.normal.z, 0) << "A's end faces the viewer";
        const MorphCorner b = MorphCornerAt(effect, x, 0, 0, 10, ms_bounds);
        EXPECT_NEAR(b.position.x, 1000 - x, 1e-9) << "B's end mirrored";
        EXPECT_NEAR(b.position.y, -500, 1e-9);
        EXPECT_NEAR(b.position.z, 0, 1e-9);
        EXPECT_LT(b.normal.z, 0) << "and facing away";
    }
}

TEST(MorphTwistEffect, APulseLiesFlatBeforeAndAfterItsTurn)
{
    MorphEffectOnObject<MorphTwistEffect> on(ms_bounds);
    on.Change([](MorphTwistEffectProperties& p)
              { p.m_style = MorphTwistEffectProperties::ms_pulse; });
    // One frame long: t = 0, and every point past A lies flat; the last
    // frame: every point short of B lies flat again.
    for (int y : {999, 700, 500, 0})
        for (int x : {300, 1700})
        {
            ExpectFlat(MorphCornerAt(*on, x, y, 0, 1, ms_bounds), x, y, "one frame");
            if (y > 0)
                ExpectFlat(MorphCornerAt(*on, x, y, 9, 10, ms_bounds), x, y, "last frame");
        }
    // Half way through the effect the middle of the axis (u = 0.5) is half
    // way through its turn: mirrored, facing away.
    const MorphCorner half = MorphCornerAt(*on, 1600, 500, 3, 7, ms_bounds);
    EXPECT_NEAR(half.position.x, -600, 1e-9);
    EXPECT_LT(half.normal.z, 0);
}

TEST(MorphTwistEffect, PointsAcrossTheAxisGetOppositeDepths)
{
    MorphTwistEffect effect;
    // t = 1/4 at A's end: a quarter turn, edge on.
    const MorphCorner left = MorphCornerAt(effect, 400, 1000, 1, 4, ms_bounds);
    const MorphCorner right = MorphCornerAt(effect, 1600, 1000, 1, 4, ms_bounds);
    EXPECT_NEAR(std::fabs(left.position.z), 600, 1e-9);
    EXPECT_NEAR(left.position.z, -right.position.z, 1e-9);
    EXPECT_NEAR(left.position.x, 0, 1e-9);
}

TEST(MorphTwistEffect, AStyleFromAFileTurnsByTheTimeItselfAndAnEmptyAxisStaysFlat)
{
    MorphEffectOnObject<MorphTwistEffect> on(ms_bounds);
    on.Change([](MorphTwistEffectProperties& p) { p.m_style = 7; });
    // θ = t = 0.5 radians for every point.
    const MorphCorner c = MorphCornerAt(*on, 1600, 200, 2, 4, ms_bounds);
    EXPECT_NEAR(c.position.x, 600 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(std::fabs(c.position.z), 600 * std::sin(0.5), 1e-9);

    const MJDrawRect empty(50, 50, 50, 50);
    for (int style : {0, 1})
    {
        MorphEffectOnObject<MorphTwistEffect> e(empty);
        e.Change([&](MorphTwistEffectProperties& p) { p.m_style = style; });
        const MorphCorner z = MorphCornerAt(*e, 50, 50, 1, 4, empty);
        EXPECT_TRUE(MorphIsFinite(z.position) && MorphIsFinite(z.normal));
        EXPECT_EQ(z.position.z, 0);
    }
}

TEST(MorphTwistEffect, ShadowsLieAboveAllTrianglesInTheirOrder)
{
    MorphEffectOnObject<MorphTwistEffect> effect(ms_bounds);
    effect.Change([](MorphTwistEffectProperties& p) { p.m_lighting.m_useLighting = true; });
    effect.Move(2, 8);
    const int n = effect->GetNumberOfTriangles();
    ASSERT_GT(n, 0);
    ASSERT_EQ(effect->GetNumberOfShadows(), n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(effect->GetTriangle(i)->m_depth, effect->GetFirstDepth() + i);
        EXPECT_EQ(effect->GetShadow(i)->m_depth, effect->GetFirstDepth() + n + i);
    }
}
