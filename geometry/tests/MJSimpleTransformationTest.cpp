#include "geometry/MJSimpleTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJPoint2D;
using MJGeometry::MJSimpleTransformation;
using MJGeometry::MJTransformation2D;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTolerance = 1e-12;

void ExpectNear(const MJPoint2D& actual, const MJPoint2D& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

MJSimpleTransformation Make(MJPoint2D translation, MJPoint2D scale, double rotation, double skew)
{
    MJSimpleTransformation form;
    form.SetTranslation(translation);
    form.SetScale(scale);
    form.SetRotation(rotation);
    form.SetSkew(skew);
    return form;
}

MJSimpleTransformation Rotation(double rotation)
{
    return Make(MJPoint2D(), MJPoint2D(1, 1), rotation, 0.0);
}
} // namespace

TEST(MJSimpleTransformation, DefaultsAndFields)
{
    MJSimpleTransformation form;
    EXPECT_EQ(form.GetTranslation(), MJPoint2D(0, 0));
    EXPECT_EQ(form.GetScale(), MJPoint2D(1, 1));
    EXPECT_EQ(form.GetRotation(), 0.0);
    EXPECT_EQ(form.GetSkew(), 0.0);

    form.SetRotationDegrees(90.0);
    EXPECT_EQ(form.GetRotation(), 90.0 * 0.017453292519943295);
    EXPECT_EQ(form.GetRotationDegrees(), form.GetRotation() * 57.29577951308232);
    form.SetSkewDegrees(-30.0);
    EXPECT_EQ(form.GetSkew(), -30.0 * 0.017453292519943295);
    EXPECT_EQ(form.GetSkewDegrees(), form.GetSkew() * 57.29577951308232);

    MJSimpleTransformation other = form;
    EXPECT_EQ(other, form);
    other.SetSkew(form.GetSkew() + 1e-15);
    EXPECT_NE(other, form);
}

// A growing angle of the parameter forms turns clockwise on the y-down stage,
// the other way from the matrix's SetRotate. Both are intended.
TEST(MJSimpleTransformation, GrowingAngleTurnsClockwiseOnTheStage)
{
    const MJTransformation2D form = Rotation(kPi / 2).ConvertToTransformation2D();
    ExpectNear(form.Transform(MJPoint2D(1, 0)), MJPoint2D(0, 1));
    MJTransformation2D matrix;
    matrix.SetRotate(kPi / 2);
    ExpectNear(matrix.Transform(MJPoint2D(1, 0)), MJPoint2D(0, -1));
}

TEST(MJSimpleTransformation, MatrixOfTheParameters)
{
    const MJSimpleTransformation form = Make(MJPoint2D(5, -3), MJPoint2D(2, 0.5), 0.3, 0.2);
    const MJTransformation2D m = form.ConvertToTransformation2D();
    EXPECT_TRUE(m.IsAffineTransformation());
    // x axis: scale.x (cos r, sin r); y axis: scale.y at r + skew + pi/2.
    EXPECT_EQ(m.Get(0, 0), 2 * std::cos(0.3));
    EXPECT_EQ(m.Get(1, 0), 2 * std::sin(0.3));
    EXPECT_EQ(m.Get(0, 1), 0.5 * std::cos(0.3 + 0.2 + kPi / 2));
    EXPECT_EQ(m.Get(1, 1), 0.5 * std::sin(0.3 + 0.2 + kPi / 2));
    EXPECT_EQ(m.Transform(MJPoint2D(0, 0)), MJPoint2D(5, -3));
}

TEST(MJSimpleTransformation, ConversionsRoundTrip)
{
    const MJSimpleTransformation forms[] = {
        Make(MJPoint2D(5, -3), MJPoint2D(2, 0.5), 0.3, 0.0),
        Make(MJPoint2D(-7, 11), MJPoint2D(1.5, 3), -2.5, 0.4),
        Make(MJPoint2D(0, 0), MJPoint2D(0.25, 4), 3.0, -1.1),
    };
    for (const MJSimpleTransformation& form : forms)
    {
        MJSimpleTransformation back;
        EXPECT_TRUE(back.ConvertFromTransformation2D(form.ConvertToTransformation2D()));
        EXPECT_EQ(back.GetTranslation(), form.GetTranslation());
        ExpectNear(back.GetScale(), form.GetScale());
        EXPECT_NEAR(back.GetRotation(), form.GetRotation(), kTolerance);
        // The skew comes back unwrapped: atan2 of the y axis less the rotation
        // may differ from the original by a whole turn.
        EXPECT_NEAR(std::remainder(back.GetSkew() - form.GetSkew(), 2 * kPi), 0.0, kTolerance);
        const MJTransformation2D again = back.ConvertToTransformation2D();
        const MJTransformation2D original = form.ConvertToTransformation2D();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(again.Get(r, c), original.Get(r, c), 1e-12);
    }
    // -1.1 comes back as -1.1 - 2 pi.
    MJSimpleTransformation wrapped;
    wrapped.ConvertFromTransformation2D(forms[2].ConvertToTransformation2D());
    EXPECT_NEAR(wrapped.GetSkew(), -1.1 - 2 * kPi, kTolerance);
}

TEST(MJSimpleTransformation, ConversionFromEachKindOfMatrix)
{
    struct Case
    {
        MJPoint2D xAxis, yAxis;
        MJPoint2D scale;
        double rotation, skew;
    };
    const Case cases[] = {
        // Perpendicular axes (a mirrored frame comes back unmirrored).
        {{0, 2}, {-3, 0}, {2, 3}, kPi / 2, 0},
        {{1, 0}, {0, -1}, {1, 1}, 0, 0},
        // Skewed: the y axis at 45 degrees.
        {{1, 0}, {1, 1}, {1, std::sqrt(2.0)}, 0, kPi / 4 - kPi / 2},
        // Only the x axis, only the y axis, neither.
        {{0, -2}, {0, 0}, {2, 0}, -kPi / 2, 0},
        {{0, 0}, {-4, 0}, {0, 4}, kPi / 2, 0},
        {{0, 0}, {0, 0}, {0, 0}, 0, 0},
    };
    for (const Case& c : cases)
    {
        MJTransformation2D m;
        m.SetAffineTransformation(c.xAxis, c.yAxis, MJPoint2D(7, 8));
        MJSimpleTransformation form = Make(MJPoint2D(1, 1), MJPoint2D(9, 9), 1.0, 1.0);
        EXPECT_TRUE(form.ConvertFromTransformation2D(m));
        EXPECT_EQ(form.GetTranslation(), MJPoint2D(7, 8));
        ExpectNear(form.GetScale(), c.scale);
        EXPECT_NEAR(form.GetRotation(), c.rotation, kTolerance) << c.xAxis.x << "," << c.xAxis.y;
        EXPECT_NEAR(form.GetSkew(), c.skew, kTolerance) << c.yAxis.x << "," << c.yAxis.y;
    }

    // The mirror of SetScale (1, -1) reads as no transformation at all.
    MJTransformation2D mirror;
    mirror.SetScale(1, -1);
    MJSimpleTransformation form;
    EXPECT_TRUE(form.ConvertFromTransformation2D(mirror));
    EXPECT_EQ(form, MJSimpleTransformation());
}

TEST(MJSimpleTransformation, ProjectiveMatrixChangesNothing)
{
    const MJSimpleTransformation before = Make(MJPoint2D(3, 4), MJPoint2D(2, 2), 0.5, 0.1);
    MJSimpleTransformation form = before;
    MJTransformation2D projective;
    projective.SetTranslate(100, 100);
    projective.Set(2, 0, 0.001);
    EXPECT_FALSE(form.ConvertFromTransformation2D(projective));
    EXPECT_EQ(form, before);
}

TEST(MJSimpleTransformation, TweenRotationModes)
{
    using Mode = MJSimpleTransformation::TweenRotateMode;
    struct Case
    {
        double from, to;
        Mode mode;
        double t;
        double expected;
    };
    const Case cases[] = {
        {10 * kDegree, 350 * kDegree, MJSimpleTransformation::TweenRotateShortestClockwise, 0.5, 0},
        {10 * kDegree, 350 * kDegree, MJSimpleTransformation::TweenRotateClockwise, 0.5, -kPi},
        {10 * kDegree, 350 * kDegree, MJSimpleTransformation::TweenRotateAnticlockwise, 0.5, 0},
        {350 * kDegree, 10 * kDegree, MJSimpleTransformation::TweenRotateAnticlockwise, 0.5, -kPi},
        // A half turn goes the way the mode names.
        {0, kPi, MJSimpleTransformation::TweenRotateShortestClockwise, 0.5, kPi / 2},
        {0, kPi, MJSimpleTransformation::TweenRotateShortestAnticlockwise, 0.5, -kPi / 2},
        // The shorter way round across the wrap.
        {170 * kDegree, -150 * kDegree, MJSimpleTransformation::TweenRotateShortestClockwise, 0.5,
         -170 * kDegree},
        {-170 * kDegree, 150 * kDegree, MJSimpleTransformation::TweenRotateShortestAnticlockwise,
         0.5, 170 * kDegree},
        // Direct: two whole turns over the tween, nothing wrapped.
        {0, 4 * kPi, MJSimpleTransformation::TweenRotateDirect, 0.5, 2 * kPi},
        {0, 4 * kPi, MJSimpleTransformation::TweenRotateClockwise, 0.5, 0},
        {0, 4 * kPi, MJSimpleTransformation::TweenRotateShortestClockwise, 0.5, 0},
        // An unknown mode turns nothing but still wraps.
        {0, 3 * kPi / 2, static_cast<Mode>(9), 0.5, -kPi / 4},
        // t is not clamped.
        {0, kPi / 4, MJSimpleTransformation::TweenRotateDirect, 2.0, kPi / 2},
    };
    for (const Case& c : cases)
    {
        MJSimpleTransformation form = Rotation(c.from);
        form.TweenWith(Rotation(c.to), c.t, c.mode);
        EXPECT_NEAR(form.GetRotation(), c.expected, 1e-12)
            << c.from << " -> " << c.to << " mode " << c.mode;
    }

    // Clockwise through the half turn: the result is stored as -pi, not pi.
    MJSimpleTransformation half = Rotation(10 * kDegree);
    half.TweenWith(Rotation(350 * kDegree), 0.5, MJSimpleTransformation::TweenRotateClockwise);
    EXPECT_LT(half.GetRotation(), 0.0);
}

TEST(MJSimpleTransformation, TweenInterpolatesTheOtherFieldsStraight)
{
    MJSimpleTransformation form = Make(MJPoint2D(0, 10), MJPoint2D(1, 2), 0, 3.0);
    const MJSimpleTransformation other = Make(MJPoint2D(20, -10), MJPoint2D(3, 4), 0, -3.0);
    MJSimpleTransformation start = form;
    start.TweenWith(other, 0.0, MJSimpleTransformation::TweenRotateShortestClockwise);
    EXPECT_EQ(start, form);
    form.TweenWith(other, 0.25, MJSimpleTransformation::TweenRotateShortestClockwise);
    EXPECT_EQ(form.GetTranslation(), MJPoint2D(5, 5));
    EXPECT_EQ(form.GetScale(), MJPoint2D(1.5, 2.5));
    // The skew is never wrapped: from 3 to -3 it passes 1.5, not pi.
    EXPECT_EQ(form.GetSkew(), 1.5);
}

TEST(MJSimpleTransformation, MulDivCarriesAChange)
{
    // Pure translations move the transformation by a - b.
    MJSimpleTransformation form = Make(MJPoint2D(1, 2), MJPoint2D(2, 2), 0.5, 0.0);
    const MJSimpleTransformation a = Make(MJPoint2D(10, 10), MJPoint2D(1, 1), 0, 0);
    const MJSimpleTransformation b = Make(MJPoint2D(4, 15), MJPoint2D(1, 1), 0, 0);
    form.MulDiv(a, b);
    EXPECT_EQ(form, Make(MJPoint2D(7, -3), MJPoint2D(2, 2), 0.5, 0.0));

    // MulDiv (a, a) leaves it exactly unchanged for a pure translation...
    const MJSimpleTransformation before = form;
    EXPECT_TRUE(form.MulDiv(a, a));
    EXPECT_EQ(form, before);
    // ...and up to rounding otherwise.
    const MJSimpleTransformation turned = Make(MJPoint2D(3, 3), MJPoint2D(2, 1), 0.7, 0.2);
    EXPECT_TRUE(form.MulDiv(turned, turned));
    ExpectNear(form.GetTranslation(), before.GetTranslation(), 1e-12);
    ExpectNear(form.GetScale(), before.GetScale(), 1e-12);
    EXPECT_NEAR(form.GetRotation(), before.GetRotation(), 1e-12);
    EXPECT_NEAR(form.GetSkew(), before.GetSkew(), 1e-12);

    // In general this becomes a * b^-1 * this.
    MJSimpleTransformation general = Make(MJPoint2D(1, 2), MJPoint2D(2, 3), 0.1, 0.0);
    const MJSimpleTransformation ga = Make(MJPoint2D(5, 0), MJPoint2D(1, 2), 0.4, 0.0);
    const MJSimpleTransformation gb = Make(MJPoint2D(-2, 1), MJPoint2D(0.5, 0.5), -0.3, 0.0);
    MJTransformation2D expected = general.ConvertToTransformation2D();
    expected.AppendTransformation(gb.ConvertToTransformation2D().Invert());
    expected.AppendTransformation(ga.ConvertToTransformation2D());
    EXPECT_TRUE(general.MulDiv(ga, gb));
    const MJTransformation2D result = general.ConvertToTransformation2D();
    for (const MJPoint2D& p : {MJPoint2D(0, 0), MJPoint2D(10, -4), MJPoint2D(-3, 7)})
        ExpectNear(result.Transform(p), expected.Transform(p), 1e-9);
}

// A b that cannot be inverted (scaled to nothing) has no change to carry: the
// transformation stays as it was instead of turning into garbage.
TEST(MJSimpleTransformation, MulDivWithASingularReferenceChangesNothing)
{
    const MJSimpleTransformation before = Make(MJPoint2D(1, 2), MJPoint2D(2, 3), 0.1, 0.2);
    const MJSimpleTransformation a = Make(MJPoint2D(5, 0), MJPoint2D(1, 2), 0.4, 0.0);
    for (const MJPoint2D& singularScale : {MJPoint2D(0, 1), MJPoint2D(1, 0), MJPoint2D(0, 0)})
    {
        MJSimpleTransformation form = before;
        const MJSimpleTransformation b = Make(MJPoint2D(3, 3), singularScale, 0.5, 0.0);
        EXPECT_FALSE(form.MulDiv(a, b));
        EXPECT_EQ(form, before);
    }
}
