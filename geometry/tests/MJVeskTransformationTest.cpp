/*
 * Checks the conversion between a transformation held as translation, scale, rotation and skew and
 * one held as a matrix, in both directions, along with the degree accessors. Values that should
 * come from the same arithmetic are compared exactly; those recovered from a matrix through
 * lengths and angles get a small tolerance. A matrix that is not affine must be refused without
 * touching the target.
 */
#include "geometry/MJVeskTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;
using MJGeometry::MJVeskTransformation;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-12;
} // namespace

TEST(MJVeskTransformation, MatrixAddsTheSkewToTheRotation)
{
    MJVeskTransformation form;
    form.SetTranslation(MJPoint2D(5, 6));
    form.SetScale(MJPoint2D(2, 3));
    form.SetRotation(0.3);
    form.SetSkew(MJPoint2D(0.1, -0.2));
    const MJTransformation2D m = form.ConvertToTransformation2D();
    // The first column turns by rotation plus skew.x, the second by rotation plus skew.y, here 0.4
    // and 0.1. EXPECT_EQ on doubles needs the same operations in the same order.
    EXPECT_EQ(m.Get(0, 0), 2 * std::cos(0.3 + 0.1));
    EXPECT_EQ(m.Get(1, 0), 2 * std::sin(0.3 + 0.1));
    EXPECT_EQ(m.Get(0, 1), 3 * -std::sin(0.3 + -0.2));
    EXPECT_EQ(m.Get(1, 1), 3 * std::cos(0.3 + -0.2));
    EXPECT_EQ(m.Transform(MJPoint2D()), MJPoint2D(5, 6));

    MJVeskTransformation other = form;
    EXPECT_EQ(other, form);
    other.SetSkew(MJPoint2D(0.1, -0.25));
    EXPECT_NE(other, form);
}

TEST(MJVeskTransformation, ConversionFromAMatrix)
{
    struct Case
    {
        MJPoint2D xAxis, yAxis;
        MJPoint2D scale;
        double rotation;
        MJPoint2D skew;
    };
    // In the skewed row the y axis (1, 1) lies at pi / 4, a quarter turn from the x axis would be
    // pi / 2, so skew.y is -pi / 4. A zero axis has no angle, so the rotation comes from the other
    // one.
    const Case cases[] = {
        {{0, 2}, {-3, 0}, {2, 3}, kPi / 2, {0, 0}},
        // Skewed: no rotation, the axis angles in the skew pair.
        {{1, 0}, {1, 1}, {1, std::sqrt(2.0)}, 0, {0, -kPi / 4}},
        {{0, -2}, {0, 0}, {2, 0}, -kPi / 2, {0, 0}},
        {{0, 0}, {-4, 0}, {0, 4}, kPi / 2, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, 0, {0, 0}},
        // Mirrored with perpendicular axes: unmirrored.
        {{1, 0}, {0, -1}, {1, 1}, 0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        MJTransformation2D m;
        m.SetAffineTransformation(c.xAxis, c.yAxis, MJPoint2D(7, 8));
        MJVeskTransformation form;
        // Stale values, so that a row expecting zero shows that the conversion overwrites them.
        form.SetRotation(1.0);
        form.SetSkew(MJPoint2D(1, 1));
        EXPECT_TRUE(form.ConvertFromTransformation2D(m));
        EXPECT_EQ(form.GetTranslation(), MJPoint2D(7, 8));
        EXPECT_NEAR(form.GetScale().x, c.scale.x, kTolerance);
        EXPECT_NEAR(form.GetScale().y, c.scale.y, kTolerance);
        EXPECT_NEAR(form.GetRotation(), c.rotation, kTolerance);
        EXPECT_NEAR(form.GetSkew().x, c.skew.x, kTolerance);
        EXPECT_NEAR(form.GetSkew().y, c.skew.y, kTolerance);
    }

    MJVeskTransformation form;
    form.SetRotation(0.5);
    const MJVeskTransformation before = form;
    MJTransformation2D projective;
    projective.Set(2, 2, 2.0);
    EXPECT_FALSE(form.ConvertFromTransformation2D(projective));
    EXPECT_EQ(form, before);
}

TEST(MJVeskTransformation, DegreesAccessors)
{
    MJVeskTransformation form;
    form.SetRotationDegrees(45);
    EXPECT_EQ(form.GetRotation(), 45 * 0.017453292519943295);
    EXPECT_EQ(form.GetRotationDegrees(), form.GetRotation() * 57.29577951308232);
    form.SetSkewDegrees(MJPoint2D(10, 20));
    EXPECT_EQ(form.GetSkew(), MJPoint2D(10 * 0.017453292519943295, 20 * 0.017453292519943295));
    EXPECT_EQ(form.GetSkewDegrees(), MJPoint2D(form.GetSkew().x * 57.29577951308232,
                                               form.GetSkew().y * 57.29577951308232));
}
