/*
 * Checks a transformation form that keeps translation, scale and angles apart, where a flag
 * decides whether one rotation or a pair of skew angles is read. The tests turn the form into a
 * matrix, compare forms under either flag, recover the form from a matrix and convert degrees.
 * Within a test the same form is reused, so later expectations rest on the angles and the flag
 * that earlier steps left behind.
 */
#include "geometry/MJFlashTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJFlashTransformation;
using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-12;
} // namespace

TEST(MJFlashTransformation, MatrixOfRotationOrSkewPair)
{
    MJFlashTransformation form;
    EXPECT_TRUE(form.IsRotation());
    form.SetTranslation(MJPoint2D(5, 6));
    form.SetScale(MJPoint2D(2, 3));
    form.SetRotation(0.3);
    form.SetSkew(MJPoint2D(1.0, 2.0)); // no meaning while isRotation is set
    MJTransformation2D m = form.ConvertToTransformation2D();
    // Get takes the row, then the column: column 0 is the x axis with length 2, column 1 the y
    // axis with length 3. The comparison is exact, so even a different rounding in the product
    // would show.
    EXPECT_EQ(m.Get(0, 0), 2 * std::cos(0.3));
    EXPECT_EQ(m.Get(1, 0), 2 * std::sin(0.3));
    EXPECT_EQ(m.Get(0, 1), 3 * -std::sin(0.3));
    EXPECT_EQ(m.Get(1, 1), 3 * std::cos(0.3));
    EXPECT_EQ(m.Transform(MJPoint2D()), MJPoint2D(5, 6));

    // A rotation r is the skew pair (r, r).
    MJFlashTransformation pair = form;
    pair.SetIsRotation(false);
    pair.SetSkew(MJPoint2D(0.3, 0.3));
    EXPECT_EQ(pair.ConvertToTransformation2D(), m);

    pair.SetSkew(MJPoint2D(0.1, 0.4));
    m = pair.ConvertToTransformation2D();
    // In the skew reading each axis has its own angle: skew.x = 0.1 turns column 0 and skew.y =
    // 0.4 turns column 1.
    EXPECT_EQ(m.Get(0, 0), 2 * std::cos(0.1));
    EXPECT_EQ(m.Get(1, 0), 2 * std::sin(0.1));
    EXPECT_EQ(m.Get(0, 1), 3 * -std::sin(0.4));
    EXPECT_EQ(m.Get(1, 1), 3 * std::cos(0.4));
}

// Only the angles that mean something in the current reading are compared.
TEST(MJFlashTransformation, EqualityFollowsTheFlag)
{
    MJFlashTransformation a;
    a.SetRotation(0.5);
    a.SetSkew(MJPoint2D(1, 2));
    MJFlashTransformation b = a;
    b.SetSkew(MJPoint2D(3, 4));
    EXPECT_EQ(a, b);
    b.SetRotation(0.6);
    EXPECT_NE(a, b);

    // With the flag cleared the roles swap: a rotation of 9.0 goes unnoticed, while a change in
    // the skew pair counts.
    a.SetIsRotation(false);
    b = a;
    b.SetRotation(9.0);
    EXPECT_EQ(a, b);
    b.SetSkew(MJPoint2D(1, 2.5));
    EXPECT_NE(a, b);
    b = a;
    // b differs from a in the flag alone, so the flag itself has to take part in the comparison.
    b.SetIsRotation(true);
    EXPECT_NE(a, b);
}

TEST(MJFlashTransformation, ConversionFromAMatrix)
{
    // Perpendicular: a rotation; the skew pair is left as it was.
    MJFlashTransformation form;
    form.SetSkew(MJPoint2D(7, 8));
    MJTransformation2D m;
    // The arguments are the x axis, the y axis and the translation. The axes have dot product 0
    // and lengths 2 and 3, and the x axis points along +y, hence the angle pi / 2.
    m.SetAffineTransformation(MJPoint2D(0, 2), MJPoint2D(-3, 0), MJPoint2D(1, 2));
    EXPECT_TRUE(form.ConvertFromTransformation2D(m));
    EXPECT_TRUE(form.IsRotation());
    EXPECT_EQ(form.GetRotation(), kPi / 2);
    EXPECT_EQ(form.GetScale(), MJPoint2D(2, 3));
    EXPECT_EQ(form.GetTranslation(), MJPoint2D(1, 2));
    EXPECT_EQ(form.GetSkew(), MJPoint2D(7, 8));

    // Skewed: the two axis angles; the rotation is left as it was.
    form.SetRotation(5.0);
    // The y axis (1, 1) stands at pi / 4 instead of the upright pi / 2, so its skew is pi / 4 - pi
    // / 2 = -pi / 4. Its length sqrt(2) times -sin(-pi / 4) gives back the 1.0 checked below.
    m.SetAffineTransformation(MJPoint2D(1, 0), MJPoint2D(1, 1), MJPoint2D());
    EXPECT_TRUE(form.ConvertFromTransformation2D(m));
    EXPECT_FALSE(form.IsRotation());
    EXPECT_EQ(form.GetRotation(), 5.0);
    EXPECT_NEAR(form.GetSkew().x, 0.0, kTolerance);
    EXPECT_NEAR(form.GetSkew().y, -kPi / 4, kTolerance);
    EXPECT_NEAR(form.ConvertToTransformation2D().Get(0, 1), 1.0, kTolerance);

    // Only one axis, or none: a rotation.
    m.SetAffineTransformation(MJPoint2D(0, 0), MJPoint2D(-4, 0), MJPoint2D());
    // The x axis has no direction, so the angle comes from the y axis: (-4, 0) lies at pi, and pi
    // - pi / 2 = pi / 2.
    EXPECT_TRUE(form.ConvertFromTransformation2D(m));
    EXPECT_TRUE(form.IsRotation());
    EXPECT_EQ(form.GetRotation(), kPi / 2);
    m.SetAffineTransformation(MJPoint2D(0, 0), MJPoint2D(0, 0), MJPoint2D());
    EXPECT_TRUE(form.ConvertFromTransformation2D(m));
    EXPECT_TRUE(form.IsRotation());
    EXPECT_EQ(form.GetRotation(), 0.0);
    EXPECT_EQ(form.GetScale(), MJPoint2D(0, 0));

    // Mirrored with perpendicular axes: comes back unmirrored.
    m.SetScale(1, -1);
    // Scales are recovered as lengths, which carry no sign, so the -1 is lost and this matrix does
    // not survive a round trip.
    EXPECT_TRUE(form.ConvertFromTransformation2D(m));
    EXPECT_EQ(form.GetScale(), MJPoint2D(1, 1));
    EXPECT_EQ(form.GetRotation(), 0.0);

    // Projective: nothing changes.
    const MJFlashTransformation before = form;
    // A nonzero entry in the bottom row, left of the corner, makes the matrix projective, which
    // scale, angles and translation cannot express.
    m.Set(2, 1, 0.5);
    EXPECT_FALSE(form.ConvertFromTransformation2D(m));
    EXPECT_EQ(form, before);
    EXPECT_EQ(form.GetTranslation(), before.GetTranslation());
}

TEST(MJFlashTransformation, DegreesConvertBothSkewAngles)
{
    MJFlashTransformation form;
    form.SetSkewDegrees(MJPoint2D(90, -45));
    // The expected values multiply by the same rounded factor, so equality is exact; computing the
    // angle by another route could differ in the last bit.
    EXPECT_EQ(form.GetSkew(), MJPoint2D(90 * 0.017453292519943295, -45 * 0.017453292519943295));
    EXPECT_EQ(form.GetSkewDegrees(), MJPoint2D(form.GetSkew().x * 57.29577951308232,
                                               form.GetSkew().y * 57.29577951308232));
    form.SetRotationDegrees(30);
    EXPECT_EQ(form.GetRotation(), 30 * 0.017453292519943295);
    EXPECT_EQ(form.GetRotationDegrees(), form.GetRotation() * 57.29577951308232);
}
