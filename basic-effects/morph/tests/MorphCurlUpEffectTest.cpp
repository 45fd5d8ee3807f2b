// "3D/Curl Up": the fold line that crosses the object over the effect's
// length, the flat page before it, the roll and the tear behind it, the
// reverse curl, the curl underneath, and the radius of 0 a file may hold.

#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using P = MorphCurlUpEffectProperties;
// A square of 1000 twips, centre (500, 500): at the default 135 degrees the
// fold line starts through the top left corner and travels towards the
// bottom right one. The curl's radius is 150 twips.
const MJDrawRect ms_square(0, 0, 1000, 1000);
constexpr double ms_pi = 3.14159265358979323846;
const int ms_points[][2] = {{0, 0}, {300, 100}, {500, 500}, {1000, 0}, {0, 1000}, {900, 800}};

bool IsFlat(const MorphCorner& c, int x, int y)
{
    return std::fabs(c.position.x - (x - 500)) < 1e-9 &&
           std::fabs(c.position.y - (y - 500)) < 1e-9 && std::fabs(c.position.z) < 1e-9 &&
           std::fabs(c.normal.z - 1) < 1e-12;
}
} // namespace

TEST(MorphCurlUpEffect, ANewCurlRollsUpForwardsAtAHundredAndThirtyFiveDegreesUnlit)
{
    const P properties;
    EXPECT_EQ(properties.m_style, 0x201);
    EXPECT_EQ(properties.m_angle, 135);
    EXPECT_EQ(properties.m_radius, 15);
    EXPECT_FALSE(properties.m_lighting.m_useLighting);
    MorphEffectOnObject<MorphCurlUpEffect> effect(ms_square);
    EXPECT_TRUE(effect->SortByDepth());
    effect->PrepareFrame(0, 10, ms_square);
    EXPECT_NEAR(effect->GetFoldStart().x, 0, 1e-9);
    EXPECT_NEAR(effect->GetFoldStart().y, 0, 1e-9);
    EXPECT_NEAR(effect->GetCurlRadius(), 150, 1e-12);
    EXPECT_NEAR(effect->GetShadowDepthOffset(), 7.5, 1e-12);
}

TEST(MorphCurlUpEffect, AForwardCurlStartsFlatAndAReverseOneEndsFlat)
{
    const struct
    {
        const char* what;
        int style;
        int frame, length;
        bool flat;
    } cases[] = {
        {"forward, frame 0", 0x201, 0, 10, true},
        {"forward, one frame", 0x201, 0, 1, true},
        {"forward, last frame", 0x201, 9, 10, false},
        {"reverse, frame 0", 0x001, 0, 10, false},
        {"reverse, one frame", 0x001, 0, 1, false},
        {"reverse, last frame", 0x001, 9, 10, true},
        {"tear away, forward, frame 0", 0x200, 0, 10, true},
    };
    for (const auto& c : cases)
    {
        MorphEffectOnObject<MorphCurlUpEffect> effect(ms_square);
        effect.Change([&](P& p) { p.m_style = c.style; });
        for (const auto& p : ms_points)
        {
            if (p[0] == 0 && p[1] == 0)
                continue;
            const MorphCorner corner =
                MorphCornerAt(*effect, p[0], p[1], c.frame, c.length, ms_square);
            EXPECT_EQ(IsFlat(corner, p[0], p[1]), c.flat) << c.what << " " << p[0] << "," << p[1];
        }
    }
}

TEST(MorphCurlUpEffect, APointOnTheFoldLineStaysFacingTheViewer)
{
    for (int style : {0x200, 0x201, 0x301})
    {
        MorphEffectOnObject<MorphCurlUpEffect> effect(ms_square);
        effect.Change([&](P& p) { p.m_style = style; });
        // At frame 0 the fold line runs through the top left corner.
        const MorphCorner corner = MorphCornerAt(*effect, 0, 0, 0, 10, ms_square);
        EXPECT_TRUE(IsFlat(corner, 0, 0)) << style;
        EXPECT_NEAR(corner.normal.x, 0, 1e-12);
        EXPECT_NEAR(corner.normal.y, 0, 1e-12);
    }
}

TEST(MorphCurlUpEffect, TornAwayPointsLieFlatOnTopOfTheCurlFacingAway)
{
    // Style 0 tears away, and so does a style a file may hold.
    for (int curl : {0, 7})
    {
        MorphEffectOnObject<MorphCurlUpEffect> effect(ms_square);
        effect.Change([&](P& p) { p.m_style = P::ms_forward | curl; });
        // The last frame: the line has passed every point but the far corner
        // by more than half the curl's circumference.
        for (const auto& p : ms_points)
        {
            const MorphCorner c = MorphCornerAt(*effect, p[0], p[1], 9, 10, ms_square);
            EXPECT_NEAR(c.position.z, 300, 1e-9) << curl << ": " << p[0] << "," << p[1];
            EXPECT_NEAR(c.normal.z, -1, 1e-9) << curl;
        }
    }
}

TEST(MorphCurlUpEffect, AllPointsRollUpAndUnderneathMirrorsTheDepth)
{
    MorphEffectOnObject<MorphCurlUpEffect> over(ms_square);
    MorphEffectOnObject<MorphCurlUpEffect> under(ms_square);
    under.Change([](P& p) { p.m_style |= P::ms_underneath; });
    for (const auto& p : ms_points)
    {
        const MorphCorner a = MorphCornerAt(*over, p[0], p[1], 6, 10, ms_square);
        const MorphCorner b = MorphCornerAt(*under, p[0], p[1], 6, 10, ms_square);
        EXPECT_NEAR(a.position.x, b.position.x, 1e-9);
        EXPECT_NEAR(a.position.y, b.position.y, 1e-9);
        EXPECT_NEAR(a.position.z, -b.position.z, 1e-9);
        EXPECT_NEAR(a.normal.x, -b.normal.x, 1e-12);
        EXPECT_NEAR(a.normal.y, -b.normal.y, 1e-12);
        EXPECT_NEAR(a.normal.z, b.normal.z, 1e-12);
    }
    // The roll: a point δ past the line sits at ρ' sin θ along and
    // ρ'(1 - cos θ) up, with θ = δ / ρ and ρ' = ρ (1 - 0.2 θ). The
    // fold line at frame 3 of 10 has travelled a third of 2r + πρ.
    const double r = 500 * std::sqrt(2.0);
    const double travel = (2 * r + ms_pi * 150) / 3;
    const double theta = travel / 150;
    const double rolled = 150 - 0.2 * theta * 150;
    const MorphCorner corner = MorphCornerAt(*over, 0, 0, 3, 10, ms_square);
    EXPECT_NEAR(corner.position.z, rolled * (1 - std::cos(theta)), 1e-6);
}

TEST(MorphCurlUpEffect, ACurlWithoutARadiusLeavesThePageFlat)
{
    for (const MJDrawRect& bounds : {ms_square, MJDrawRect(40, 40, 40, 40)})
    {
        MorphEffectOnObject<MorphCurlUpEffect> effect(bounds);
        if (bounds.right > bounds.left)
            effect.Change([](P& p) { p.m_radius = 0; });
        for (int frame : {0, 5, 9})
        {
            const MorphCorner c = MorphCornerAt(*effect, 40, 40, frame, 10, bounds);
            EXPECT_TRUE(MorphIsFinite(c.position) && MorphIsFinite(c.normal));
            EXPECT_EQ(c.position.z, 0);
        }
    }
}
