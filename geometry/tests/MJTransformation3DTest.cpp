/*
 * Checks 4x4 matrices that map 3D points, and the vector arithmetic of the points themselves.
 * Expected values are mostly worked out by hand, while composed matrices are compared with the
 * same steps done another way. Exact comparison is used where the arithmetic should agree to the
 * bit, and a tolerance where sines and cosines of rounded angles come in.
 */
#include "geometry/MJTransformation3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJPoint3D;
using MJGeometry::MJTransformation3D;

namespace
{
void ExpectNear(const MJPoint3D& actual, const MJPoint3D& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(MJTransformation3D, AppendAppliesAfterPrependBefore)
{
    MJTransformation3D prepended;
    prepended.SetScale(2, 2, 2);
    // Moving first puts the origin at z = 5, and the scale then doubles it to 10. Appending the
    // same move below leaves it at 5, because the scale has already been applied.
    prepended.PrependTranslate(0, 0, 5);
    EXPECT_EQ(prepended.Transform(MJPoint3D()), MJPoint3D(0, 0, 10));

    MJTransformation3D appended;
    appended.SetScale(2, 2, 2);
    appended.AppendTranslate(0, 0, 5);
    EXPECT_EQ(appended.Transform(MJPoint3D()), MJPoint3D(0, 0, 5));
    EXPECT_EQ(appended.Transform(MJPoint3D(1, 2, 3)), MJPoint3D(2, 4, 11));
}

TEST(MJTransformation3D, RotationsFollowTheirTables)
{
    const double quarter = std::numbers::pi / 2;
    MJTransformation3D m;
    m.SetRotateZ(quarter);
    ExpectNear(m.Transform(MJPoint3D(1, 0, 0)), MJPoint3D(0, -1, 0));
    m.SetRotateX(quarter);
    ExpectNear(m.Transform(MJPoint3D(0, 1, 0)), MJPoint3D(0, 0, -1));
    // The signs for y are placed the other way round from z and x: -sin is above the diagonal at
    // (0, 2) and sin below it at (2, 0). That is why (1, 0, 0) goes to positive z here, while the
    // two turns before give a negative coordinate.
    m.SetRotateY(quarter);
    ExpectNear(m.Transform(MJPoint3D(1, 0, 0)), MJPoint3D(0, 0, 1));
    EXPECT_EQ(m.GetComponent(0, 2), -std::sin(quarter));
    EXPECT_EQ(m.GetComponent(2, 0), std::sin(quarter));

    MJTransformation3D degrees;
    degrees.SetRotateYDegrees(90.0);
    MJTransformation3D radians;
    radians.SetRotateY(90.0 * 0.017453292519943295);
    EXPECT_EQ(degrees, radians);

    MJTransformation3D composed;
    composed.AppendRotateXDegrees(30.0);
    composed.AppendRotateYDegrees(40.0);
    // Prepending puts the z turn ahead of the x and y turns although it is called last. The
    // radians version repeats the same order, since rotations about different axes do not commute.
    composed.PrependRotateZDegrees(50.0);
    MJTransformation3D expected;
    expected.AppendRotateX(30.0 * 0.017453292519943295);
    expected.AppendRotateY(40.0 * 0.017453292519943295);
    expected.PrependRotateZ(50.0 * 0.017453292519943295);
    EXPECT_EQ(composed, expected);
}

TEST(MJTransformation3D, SkewIgnoresItsThirdFactor)
{
    MJTransformation3D a;
    a.SetSkew(0.5, 0.25, 0.0);
    MJTransformation3D b;
    b.SetSkew(0.5, 0.25, 99.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetComponent(0, 1), 0.5);
    EXPECT_EQ(a.GetComponent(1, 0), 0.25);
    // x gains half of y, 2 + 0.5 * 4 = 4, and y gains a quarter of x, 4 + 0.25 * 2 = 4.5. Both use
    // the original coordinates, and z is unchanged.
    EXPECT_EQ(a.Transform(MJPoint3D(2, 4, 6)), MJPoint3D(4, 4.5, 6));
}

TEST(MJTransformation3D, EqualityAndProjection)
{
    MJTransformation3D a;
    MJTransformation3D b;
    // A zero of the other sign is enough to make two matrices differ.
    b.SetComponent(3, 0, -0.0);
    EXPECT_NE(a, b);
    b.SetIdentity();
    EXPECT_EQ(a, b);

    // w = m32 z + m33 divides every coordinate.
    MJTransformation3D perspective;
    perspective.SetComponent(3, 2, 0.5);
    // Here w = 0.5 * 2 + 1 = 2, so (4, 6, 2) is halved to (2, 3, 1).
    EXPECT_EQ(perspective.Transform(MJPoint3D(4, 6, 2)), MJPoint3D(2, 3, 1));
}

TEST(MJTransformation3D, AMatrixComposedWithItselfMatchesOneComposedWithACopy)
{
    MJTransformation3D m;
    m.SetRotateXDegrees(30.0);
    m.AppendTranslate(1, 2, 3);
    m.SetComponent(3, 2, 0.25);
    // The separate copy gives a reference in which source and target do not overlap. When the
    // matrix is its own argument, an entry overwritten too early would make the result differ.
    const MJTransformation3D copy = m;
    MJTransformation3D appended = m;
    appended.AppendTransformation(copy);
    MJTransformation3D prepended = m;
    prepended.PrependTransformation(copy);
    MJTransformation3D self = m;
    self.AppendTransformation(self);
    EXPECT_EQ(self, appended);
    self = m;
    self.PrependTransformation(self);
    EXPECT_EQ(self, prepended);
}

// The way the plane z = 0 faces after a mapping: turned with the mapping,
// untouched by moves and by scaling, and left at length 0 when the plane is
// flattened along z.
TEST(MJTransformation3D, TransformedNormal)
{
    const struct
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Each one
        // receives a fresh identity matrix.
        void (*build)(MJTransformation3D&);
        MJPoint3D expected;
    } cases[] = {
        {"identity", [](MJTransformation3D&) {}, MJPoint3D(0, 0, 1)},
        {"moved", [](MJTransformation3D& m) { m.SetTranslate(5, -7, 9); }, MJPoint3D(0, 0, 1)},
        {"scaled", [](MJTransformation3D& m) { m.SetScale(3, 4, 5); }, MJPoint3D(0, 0, 1)},
        {"turned about x", [](MJTransformation3D& m) { m.SetRotateXDegrees(90.0); },
         MJPoint3D(0, 1, 0)},
        {"turned about y then moved",
         [](MJTransformation3D& m)
         {
             // The turn takes (0, 0, 1) to (-sin, 0, cos), which is (-1, 0, 0) at 90 degrees. The
             // move after it must leave that direction alone.
             m.SetRotateYDegrees(90.0);
             m.AppendTranslate(10, 20, 30);
         },
         MJPoint3D(-1, 0, 0)},
        {"flattened", [](MJTransformation3D& m) { m.SetScale(1, 1, 0); }, MJPoint3D(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJTransformation3D m;
        c.build(m);
        // For the flattened case this also rules out dividing by a zero length, because a NaN
        // would fail the near comparison.
        ExpectNear(m.TransformedNormal(), c.expected);
    }
}

TEST(MJPoint3D, VectorOperations)
{
    const MJPoint3D a(1, 2, 3);
    const MJPoint3D b(4, -5, 6);
    EXPECT_EQ(a + b, MJPoint3D(5, -3, 9));
    EXPECT_EQ(a - b, MJPoint3D(-3, 7, -3));
    EXPECT_EQ(a * 2.0, MJPoint3D(2, 4, 6));
    // Division multiplies by the reciprocal, and the expected value is written the same way
    // because 3 * (1 / 5) and 3 / 5 differ in the last bit.
    EXPECT_EQ((MJPoint3D(3, 3, 3) / 5.0).x, 3.0 * (1.0 / 5.0));
    EXPECT_EQ(a.Dot(b), 4 - 10 + 18);
    EXPECT_EQ(a.Cross(b), MJPoint3D(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    EXPECT_EQ(MJPoint3D(2, 3, 6).Length(), 7.0);
    EXPECT_EQ(MJPoint3D(2, 3, 6).SquaredLength(), 49.0);
    // The comparison is strict: a difference of 0 is not below a tolerance of 0, so even a point
    // against itself fails. In the next check the largest difference, 0.5, is below 0.6.
    EXPECT_FALSE(a.CompareDelta(a, 0.0));
    EXPECT_TRUE(a.CompareDelta(MJPoint3D(1, 2, 3.5), 0.6));

    MJPoint3D c = a;
    c += b;
    c -= b;
    EXPECT_EQ(c, a);
    c *= 3.0;
    c /= 3.0;
    EXPECT_EQ(c, MJPoint3D(3.0 * (1.0 / 3.0), 6.0 * (1.0 / 3.0), 9.0 * (1.0 / 3.0)));
    c.SetPoint(0, 0, 0);
    // A vector of length 0 has no direction and must stay zero rather than become NaN.
    c.Normalise();
    EXPECT_EQ(c, MJPoint3D());
    c.SetPoint(0, 0, -4);
    c.Normalise();
    EXPECT_EQ(c, MJPoint3D(0, 0, -1));
}
