// "3D/Wave": the extent along the direction, the depth and slope of the
// wave by style, flat objects where the wave has no height or no length, and
// the shadows above the unsorted triangles.

#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A square of 1000 twips, centre (500, 500).
const MJDrawRect ms_square(0, 0, 1000, 1000);
constexpr double ms_pi = 3.14159265358979323846;
const int ms_points[][2] = {{0, 0}, {1000, 1000}, {250, 700}, {500, 500}, {1000, 0}, {60, 940}};

bool IsFlat(const MorphCorner& c, int x, int y)
{
    return c.position.x == x - 500 && c.position.y == y - 500 && c.position.z == 0 &&
           c.normal.x == 0 && c.normal.y == 0 && c.normal.z == 1;
}
} // namespace

TEST(MorphWaveEffect, ANewWaveRunsDiagonallyAcrossASquareUnlit)
{
    const MorphWaveEffectProperties properties;
    EXPECT_EQ(properties.m_style, 0);
    EXPECT_EQ(properties.m_wavelength, 140);
    EXPECT_EQ(properties.m_amplitude, 100);
    EXPECT_EQ(properties.m_angle, 135);
    EXPECT_FALSE(properties.m_lighting.m_useLighting);
    MorphWaveEffect effect;
    EXPECT_FALSE(effect.SortByDepth());
    effect.PrepareFrame(0, 10, ms_square);
    EXPECT_NEAR(effect.GetExtent(), std::sqrt(2.0) * 1000, 1e-9) << "the diagonal";
    // The wave starts at the top left corner (s = 0) and travels to the
    // bottom right: the centre lies half the diagonal along it.
    const double e = std::sqrt(2.0) * 1000;
    const MorphCorner centre = MorphCornerAt(effect, 500, 500, 0, 10, ms_square);
    EXPECT_NEAR(centre.position.z, 0.1 * e * std::sin(-2 * ms_pi * (e / 2) / (1.4 * e)), 1e-9);
    EXPECT_NEAR(centre.position.x, 0, 1e-12);
}

TEST(MorphWaveEffect, NoHeightOrNoLengthLeavesEveryPointFlat)
{
    const struct
    {
        const char* what;
        int style, amplitude, wavelength;
        int frame;
    } cases[] = {
        {"amplitude 0, continuous", 0, 0, 140, 3},
        {"amplitude 0, pulse", 1, 0, 140, 3},
        {"amplitude 0, rise and fall", 2, 0, 140, 6},
        {"rise and fall, frame 0", 2, 100, 140, 0},
        {"wavelength 0", 0, 100, 0, 3},
        {"wavelength 0, pulse", 1, 100, 0, 3},
    };
    for (const auto& c : cases)
    {
        MorphEffectOnObject<MorphWaveEffect> effect(ms_square);
        effect.Change(
            [&](MorphWaveEffectProperties& p)
            {
                p.m_style = c.style;
                p.m_amplitude = c.amplitude;
                p.m_wavelength = c.wavelength;
            });
        for (const auto& p : ms_points)
        {
            const MorphCorner corner = MorphCornerAt(*effect, p[0], p[1], c.frame, 10, ms_square);
            EXPECT_NEAR(corner.position.z, 0, 1e-12) << c.what;
            EXPECT_NEAR(corner.normal.z, 1, 1e-12) << c.what;
            EXPECT_TRUE(MorphIsFinite(corner.normal)) << c.what;
        }
    }
    // An object without extent has no wave either.
    const MJDrawRect empty(10, 10, 10, 10);
    MorphEffectOnObject<MorphWaveEffect> effect(empty);
    const MorphCorner corner = MorphCornerAt(*effect, 10, 10, 4, 10, empty);
    EXPECT_TRUE(MorphIsFinite(corner.position) && MorphIsFinite(corner.normal));
    EXPECT_EQ(corner.position.z, 0);
}

TEST(MorphWaveEffect, APulseAtFrameZeroHoldsOnlyThePointsAtItsStart)
{
    MorphEffectOnObject<MorphWaveEffect> effect(ms_square);
    effect.Change([](MorphWaveEffectProperties& p)
                  { p.m_style = MorphWaveEffectProperties::ms_pulse; });
    for (const auto& p : ms_points)
    {
        const MorphCorner c = MorphCornerAt(*effect, p[0], p[1], 0, 10, ms_square);
        if (p[0] == 0 && p[1] == 0)
        {
            // θ = 0 at the start of the extent (or a rounding short of it):
            // no depth yet.
            EXPECT_NEAR(c.position.z, 0, 1e-12);
        }
        else
            EXPECT_TRUE(IsFlat(c, p[0], p[1])) << p[0] << "," << p[1];
    }
}

TEST(MorphWaveEffect, ShadowsLieAboveAllTrianglesInTheirOrder)
{
    MorphEffectOnObject<MorphWaveEffect> effect(ms_square);
    effect.Change([](MorphWaveEffectProperties& p) { p.m_lighting.m_useLighting = true; });
    effect.Move(3, 8);
    const int n = effect->GetNumberOfTriangles();
    ASSERT_GT(n, 0);
    ASSERT_EQ(effect->GetNumberOfShadows(), n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(effect->GetTriangle(i)->m_depth, effect->GetFirstDepth() + i);
        EXPECT_EQ(effect->GetShadow(i)->m_depth, effect->GetFirstDepth() + n + i);
    }
}
