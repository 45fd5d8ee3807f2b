/*
 * Checks 3x3 matrices that map 2D points, mostly by reaching one result along two routes and
 * comparing them. Small helpers build a matrix from nine literals, supply a general affine one, or
 * solve an inverse independently of the matrix under test. Where both routes should do the same
 * arithmetic the comparison is exact, down to the sign of a zero; a tolerance appears where
 * rounding is expected. The later tests exercise the inverse a matrix keeps between calls, so
 * their order of querying, changing and querying again is what gives them their force.
 */
#include "geometry/MJTransformation2D.h"

#include "geometry/MJEquationSolvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

using MJGeometry::MJPoint2D;
using MJGeometry::MJRect2D;
using MJGeometry::MJTransformation2D;

namespace
{
constexpr double kTolerance = 1e-12;

// The tolerance is absolute and applied to x and y separately, so callers working with large
// coordinates pass a wider one.
void ExpectNear(const MJPoint2D& actual, const MJPoint2D& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The running index becomes row i / 3 and column i % 3, so the seventh entry, i = 6, lands at row
// 2, column 0. Callers must pass no more than nine entries, since a tenth would address row 3. A
// shorter list would leave the identity's values in the rest.
MJTransformation2D FromRows(std::initializer_list<double> entries)
{
    MJTransformation2D m;
    int i = 0;
    for (double e : entries)
    {
        m.Set(i / 3, i % 3, e);
        ++i;
    }
    return m;
}

// A general affine matrix: rotation, skew, scale and translation.
MJTransformation2D General()
{
    MJTransformation2D m;
    m.SetRotate(0.4);
    m.AppendSkew(0.3, -0.2);
    m.AppendScale(2.5, 0.75);
    m.AppendTranslate(12.0, -7.0);
    return m;
}
} // namespace

TEST(MJTransformation2D, EntriesAreRowByRow)
{
    MJTransformation2D m;
    EXPECT_EQ(m, FromRows({1, 0, 0, 0, 1, 0, 0, 0, 1}));
    m.Set(0, 2, 7.0);
    m.SetComponent(2, 1, 3.0);
    EXPECT_EQ(m.Get(0, 2), 7.0);
    EXPECT_EQ(m.GetComponent(2, 1), 3.0);
    // The entries set above include one in the bottom row, so this also shows that resetting
    // restores all three rows.
    m.SetIdentity();
    EXPECT_EQ(m, MJTransformation2D());

    m.SetTranslate(5, 6);
    EXPECT_EQ(m, FromRows({1, 0, 5, 0, 1, 6, 0, 0, 1}));
    // Each Set call replaces the whole matrix rather than adding to it: the 5 and 6 of the
    // translation before must be gone from the last column.
    m.SetScale(2, 3);
    EXPECT_EQ(m, FromRows({2, 0, 0, 0, 3, 0, 0, 0, 1}));
    m.SetSkew(0.5, 0.25);
    EXPECT_EQ(m, FromRows({1, 0.5, 0, 0.25, 1, 0, 0, 0, 1}));
    m.SetRotate(0.3);
    EXPECT_EQ(
        m, FromRows({std::cos(0.3), std::sin(0.3), 0, -std::sin(0.3), std::cos(0.3), 0, 0, 0, 1}));
    MJTransformation2D degrees;
    degrees.SetRotateDegrees(30.0);
    MJTransformation2D radians;
    // The comparison below is exact, so the degrees form has to scale by this same constant; a
    // factor differing in its last bit could change the sine or cosine.
    radians.SetRotate(30.0 * 0.017453292519943295);
    EXPECT_EQ(degrees, radians);
}

// Equality is bit for bit: the sign of a zero counts.
TEST(MJTransformation2D, EqualityComparesBits)
{
    MJTransformation2D a;
    MJTransformation2D b;
    // Numerically -0.0 == 0.0, so an entry by entry == on doubles would call these two matrices
    // equal.
    b.Set(0, 1, -0.0);
    EXPECT_NE(a, b);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    a.Set(1, 2, nan);
    // Puts the positive zero back so that the NaN is the only unusual entry left. Both matrices
    // hold the same NaN bits and must compare equal, although a NaN never equals itself under ==.
    b.Set(0, 1, 0.0);
    b.Set(1, 2, nan);
    EXPECT_EQ(a, b);
}

// The matrix's rotation turns anticlockwise on the y-down stage; the
// parameter forms turn clockwise for a growing angle. Both are intended.
TEST(MJTransformation2D, SetRotateTurnsAnticlockwiseOnTheStage)
{
    MJTransformation2D m;
    // The rows are (cos, sin) and (-sin, cos), so (1, 0) goes to (cos, -sin), which is (0, -1):
    // upwards when y grows downwards. The cosine of the rounded quarter turn is tiny but not zero,
    // hence the tolerance.
    m.SetRotate(std::numbers::pi / 2);
    ExpectNear(m.Transform(MJPoint2D(1, 0)), MJPoint2D(0, -1));
    ExpectNear(m.Transform(MJPoint2D(0, 1)), MJPoint2D(1, 0));
}

TEST(MJTransformation2D, AppendAppliesAfterPrependBefore)
{
    MJTransformation2D appended;
    appended.SetScale(2, 2);
    // Scale first, then move: (1, 1) becomes (2, 2) and then (12, 2).
    appended.AppendTranslate(10, 0);
    EXPECT_EQ(appended.Transform(MJPoint2D(1, 1)), MJPoint2D(12, 2));

    MJTransformation2D prepended;
    prepended.SetScale(2, 2);
    // Move first, then scale: (1, 1) becomes (11, 1) and then (22, 2), so the translation is
    // doubled as well.
    prepended.PrependTranslate(10, 0);
    EXPECT_EQ(prepended.Transform(MJPoint2D(1, 1)), MJPoint2D(22, 2));

    // Each Append/Prepend step equals building X and composing with it.
    struct Step
    {
        void (MJTransformation2D::*append)(double, double);
        void (MJTransformation2D::*prepend)(double, double);
        void (MJTransformation2D::*set)(double, double);
    };
    // Translate, scale and skew all take two doubles, which lets one loop drive them through
    // member pointers. Rotation takes a single angle and is checked separately after the loop.
    const Step steps[] = {
        {&MJTransformation2D::AppendTranslate, &MJTransformation2D::PrependTranslate,
         &MJTransformation2D::SetTranslate},
        {&MJTransformation2D::AppendScale, &MJTransformation2D::PrependScale,
         &MJTransformation2D::SetScale},
        {&MJTransformation2D::AppendSkew, &MJTransformation2D::PrependSkew,
         &MJTransformation2D::SetSkew},
    };
    for (const Step& step : steps)
    {
        MJTransformation2D x;
        (x.*step.set)(0.7, -1.3);
        MJTransformation2D byStep = General();
        (byStep.*step.append)(0.7, -1.3);
        MJTransformation2D byMatrix = General();
        byMatrix.AppendTransformation(x);
        EXPECT_EQ(byStep, byMatrix);
        // Both matrices start again from General(), because the append half has already changed
        // them.
        byStep = General();
        (byStep.*step.prepend)(0.7, -1.3);
        byMatrix = General();
        byMatrix.PrependTransformation(x);
        EXPECT_EQ(byStep, byMatrix);
    }

    MJTransformation2D rotated = General();
    rotated.AppendRotateDegrees(45.0);
    MJTransformation2D expected = General();
    expected.AppendRotate(45.0 * 0.017453292519943295);
    EXPECT_EQ(rotated, expected);
    rotated = General();
    rotated.PrependRotateDegrees(45.0);
    expected = General();
    expected.PrependRotate(45.0 * 0.017453292519943295);
    EXPECT_EQ(rotated, expected);

    // Composing with itself uses the old entries throughout.
    MJTransformation2D squared;
    squared.SetScale(3, 3);
    squared.AppendTranslate(1, 0);
    // The argument is the object being written, so entries overwritten too early would spoil the
    // later sums. One pass maps x to 3x + 1 and two passes map it to 9x + 4, which takes 0 to 4.
    squared.AppendTransformation(squared);
    EXPECT_EQ(squared.Transform(MJPoint2D(0, 0)), MJPoint2D(4, 0));
}

TEST(MJTransformation2D, TurnsByEitherZeroKeepTheBitsOfTheFullProduct)
{
    // Negative zeros in the matrix turned, whose sums with the turn's zero
    // terms a shortcut could get wrong.
    const MJTransformation2D base = FromRows({-0.0, 2, -0.0, 1.5, -0.0, -0.0, 0, 0, 1});
    // The two zeros give sines of opposite sign, so the -0.0 falls at (1, 0) for 0.0 and at (0, 1)
    // for -0.0. At 1e-300 the cosine rounds to 1 while the sine is still not zero, so a shortcut
    // chosen by the cosine alone would be caught. The last angle is an ordinary turn.
    for (const double angle : {0.0, -0.0, 1e-300, 0.25})
    {
        const MJTransformation2D turn = FromRows(
            {std::cos(angle), std::sin(angle), 0, -std::sin(angle), std::cos(angle), 0, 0, 0, 1});
        MJTransformation2D set;
        set.SetRotate(angle);
        EXPECT_EQ(set, turn) << angle;
        // The step form may skip work for a zero turn, but it must end with the bits of the full
        // product, including sums such as -0.0 + 0.0, which gives 0.0.
        MJTransformation2D byStep = base;
        byStep.AppendRotate(angle);
        MJTransformation2D byMatrix = base;
        byMatrix.AppendTransformation(turn);
        EXPECT_EQ(byStep, byMatrix) << angle;
        byStep = base;
        byStep.PrependRotate(angle);
        byMatrix = base;
        byMatrix.PrependTransformation(turn);
        EXPECT_EQ(byStep, byMatrix) << angle;
    }
}

TEST(MJTransformation2D, InverseUndoesTheMapping)
{
    const MJTransformation2D m = General();
    bool ok = false;
    const MJTransformation2D inverse = m.Invert(ok);
    EXPECT_TRUE(ok);
    for (const MJPoint2D& p : {MJPoint2D(0, 0), MJPoint2D(3.5, -8), MJPoint2D(-100, 42)})
    {
        // The coordinates reach 100, so the tolerance is widened by the same factor to 1e-10.
        ExpectNear(inverse.Transform(m.Transform(p)), p, 1e-12 * 100);
        bool pointOk = false;
        ExpectNear(m.InverseTransform(m.Transform(p), pointOk), p, 1e-12 * 100);
        EXPECT_TRUE(pointOk);
    }
    // Appending m to its own inverse undoes first and maps afterwards, the opposite order to the
    // point checks above, and must still give the identity.
    MJTransformation2D identity = inverse;
    identity.AppendTransformation(m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(identity.Get(r, c), r == c ? 1.0 : 0.0, 1e-14);

    // A scale by powers of two inverts exactly.
    MJTransformation2D scale;
    scale.SetScale(4, 0.5);
    scale.AppendTranslate(8, -2);
    MJTransformation2D exact;
    // The forward map is x to 4x + 8 and y to 0.5y - 2. Its inverse therefore moves by (-8, 2)
    // first and then scales by (0.25, 2). All these factors are exact in binary, so no tolerance
    // is needed.
    exact.SetTranslate(-8, 2);
    exact.AppendScale(0.25, 2);
    EXPECT_EQ(scale.Invert(), exact);
    MJTransformation2D inPlace = scale;
    EXPECT_TRUE(inPlace.InvertTransformation());
    EXPECT_EQ(inPlace, exact);

    // Here the point itself is overwritten: x is (10 - 8) / 4 = 0.5 and y is (4 + 2) * 2 = 12.
    MJPoint2D p(10, 4);
    EXPECT_TRUE(scale.InverseTransformPoint(p));
    EXPECT_EQ(p, MJPoint2D(0.5, 12));
    EXPECT_EQ(scale.InverseTransform(MJPoint2D(10, 4)), MJPoint2D(0.5, 12));
}

// A projective matrix inverts too; the inverse mapping divides by w.
TEST(MJTransformation2D, ProjectiveMatricesMapAndInvert)
{
    // For (2, 3) the rows give 5, 3 and w = 0.5 * 2 + 1 = 2, so the image is (2.5, 1.5).
    const MJTransformation2D m = FromRows({2, 0, 1, 0, 1, 0, 0.5, 0, 1});
    const MJPoint2D image = m.Transform(MJPoint2D(2, 3));
    EXPECT_EQ(image, MJPoint2D(5.0 / 2.0, 3.0 / 2.0));
    bool ok = false;
    ExpectNear(m.InverseTransform(image, ok), MJPoint2D(2, 3));
    EXPECT_TRUE(ok);
    ExpectNear(m.Invert().Transform(image), MJPoint2D(2, 3));

    // On the line where w is 0 the mapping answers infinities.
    const MJPoint2D infinite = m.Transform(MJPoint2D(-2, 1));
    EXPECT_TRUE(std::isinf(infinite.x));
    EXPECT_TRUE(std::isinf(infinite.y));
}

TEST(MJTransformation2D, SingularMatricesReportIt)
{
    MJTransformation2D singular;
    singular.SetScale(0, 1);
    // The flag starts as true so that only a call that writes false can pass. It is set to true
    // again before the next call for the same reason.
    bool ok = true;
    singular.Invert(ok);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(singular.InverseTransform(MJPoint2D(3, 4), ok), MJPoint2D(3, 4));
    EXPECT_FALSE(ok);
    MJPoint2D p(3, 4);
    EXPECT_FALSE(singular.InverseTransformPoint(p));
    EXPECT_EQ(p, MJPoint2D(3, 4));

    // In place, a singular matrix stays as it was.
    MJTransformation2D kept = FromRows({1, 2, 3, 2, 4, 6, 0, 0, 1});
    const MJTransformation2D before = kept;
    EXPECT_FALSE(kept.InvertTransformation());
    EXPECT_EQ(kept, before);
}

TEST(MJTransformation2D, AffineChecksTheBottomRowExactly)
{
    MJTransformation2D m = General();
    EXPECT_TRUE(m.IsAffineTransformation());
    m.Set(2, 2, 1.0000001);
    EXPECT_FALSE(m.IsAffineTransformation());
    m.Set(2, 2, 1.0);
    // A negative zero in the bottom row still counts as affine, unlike in matrix equality, where
    // the sign of a zero matters.
    m.Set(2, 0, -0.0);
    EXPECT_TRUE(m.IsAffineTransformation());
    // There is no tolerance: even 1e-300 makes the matrix projective.
    m.Set(2, 1, 1e-300);
    EXPECT_FALSE(m.IsAffineTransformation());

    // The nines are markers. They must survive the failed call, which shows that nothing is
    // written to the outputs unless the matrix is affine.
    MJPoint2D xAxis(9, 9), yAxis(9, 9), origin(9, 9);
    EXPECT_FALSE(m.GetAffineTransformation(xAxis, yAxis, origin));
    EXPECT_EQ(xAxis, MJPoint2D(9, 9));
    EXPECT_EQ(yAxis, MJPoint2D(9, 9));
    EXPECT_EQ(origin, MJPoint2D(9, 9));

    MJTransformation2D affine;
    affine.SetAffineTransformation(MJPoint2D(1, 2), MJPoint2D(3, 4), MJPoint2D(5, 6));
    // The axes and the origin are stored as columns: (1, 2) fills the first, (3, 4) the second and
    // (5, 6) the last.
    EXPECT_EQ(affine, FromRows({1, 3, 5, 2, 4, 6, 0, 0, 1}));
    EXPECT_TRUE(affine.GetAffineTransformation(xAxis, yAxis, origin));
    EXPECT_EQ(xAxis, MJPoint2D(1, 2));
    EXPECT_EQ(yAxis, MJPoint2D(3, 4));
    EXPECT_EQ(origin, MJPoint2D(5, 6));
    // Setting the axes clears a projective bottom row.
    m.SetAffineTransformation(MJPoint2D(1, 2), MJPoint2D(3, 4), MJPoint2D(5, 6));
    // Before the call m held -0.0 and 1e-300 in its bottom row. The exact comparison passes only
    // if both were replaced by positive zeros.
    EXPECT_EQ(m, affine);
}

TEST(MJTransformation2D, RectangleOntoRectangle)
{
    MJTransformation2D m;
    // The rectangles are given as two corners. The scale is 200 / 100 = 2 across and 100 / 50 = 2
    // down, so (50, 25) goes to (100 + 10, 50 + 20) = (110, 70).
    m.SetRectRectTransformation(MJRect2D(0, 0, 100, 50), MJRect2D(10, 20, 210, 120));
    EXPECT_EQ(m.Transform(MJPoint2D(0, 0)), MJPoint2D(10, 20));
    EXPECT_EQ(m.Transform(MJPoint2D(100, 50)), MJPoint2D(210, 120));
    EXPECT_EQ(m.Transform(MJPoint2D(50, 25)), MJPoint2D(110, 70));

    // A flipped target mirrors.
    m.SetRectRectTransformation(MJRect2D(0, 0, 10, 10), MJRect2D(10, 0, 0, 10));
    EXPECT_EQ(m.Transform(MJPoint2D(0, 0)), MJPoint2D(10, 0));
    EXPECT_EQ(m.Transform(MJPoint2D(10, 10)), MJPoint2D(0, 10));
}

// The inverse is kept between calls: every kind of change must be followed,
// copies carry it, and a singular matrix answers as it did without a kept one.
TEST(MJTransformation2DTest, InverseFollowsEveryChange)
{
    const MJPoint2D p(123.0, -45.0);
    // Besides checking, each call makes the matrix answer an inverse query, so the change that
    // follows has a kept inverse to outdate. Leaving out a check between two changes would weaken
    // the test of the second one.
    const auto expect_inverse = [&](const MJTransformation2D& m)
    {
        bool ok = false;
        const MJPoint2D back = m.InverseTransform(m.Transform(p), ok);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    };
    MJTransformation2D m;
    expect_inverse(m);
    m.SetRotate(0.4);
    expect_inverse(m);
    m.AppendScale(2.0, 0.5);
    expect_inverse(m);
    m.PrependTranslate(10.0, 20.0);
    expect_inverse(m);
    m.Set(2, 0, 0.001); // projective
    expect_inverse(m);
    m.SetAffineTransformation(MJPoint2D(0.0, 3.0), MJPoint2D(-2.0, 0.0), MJPoint2D(7.0, 8.0));
    expect_inverse(m);
    MJTransformation2D copy(m);
    expect_inverse(copy);
    // The copy changes after both matrices have answered. Checking each one afterwards shows that
    // the copy follows its own change and that the original is not affected.
    copy.SetSkew(0.3, 0.1);
    expect_inverse(copy);
    expect_inverse(m);
    // The target already has an inverse for its old entries, so assignment must replace that along
    // with the entries.
    m = copy;
    expect_inverse(m);

    m.SetScale(0.0, 1.0);
    bool ok = true;
    MJPoint2D same = m.InverseTransform(p, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(same.x, p.x);
    EXPECT_EQ(same.y, p.y);
    ok = true;
    m.InverseTransform(p, ok); // again, from what was kept
    EXPECT_FALSE(ok);
    // A copy of a matrix already found singular must fail too, not pass off some older inverse as
    // its own.
    MJTransformation2D singular_copy(m);
    EXPECT_FALSE(singular_copy.InverseTransformPoint(same));
    // This makes the matrix a scale by (4, 1), which is invertible, so the earlier finding that it
    // was singular must be dropped.
    m.Set(0, 0, 4.0);
    expect_inverse(m);
    EXPECT_TRUE(m.InvertTransformation());
    expect_inverse(m);
}

namespace
{
// The inverse of m solved afresh, row by row, the way the class solves it.
std::vector<double> SolvedInverse(const MJTransformation2D& m, bool& ok)
{
    double system[18];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            system[r * 6 + c] = m.Get(r, c);
            system[r * 6 + 3 + c] = r == c ? 1.0 : 0.0;
        }
    ok = MJGeometry::SolveLinear(system, 3, 6) == 3;
    std::vector<double> inverse;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inverse.push_back(system[r * 6 + 3 + c]);
    return inverse;
}

// Comparing the bits tells 0.0 from -0.0 and lets identical NaNs match, neither of which == on
// doubles does.
bool SameBits(const MJPoint2D& a, const MJPoint2D& b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

// The entries are read row by row. Floating-point sums depend on their order, so the order of the
// terms and the final division by w are part of what the exact comparison checks. With a bottom
// row of 0, 0, 1 and finite points, w is 1 and the division changes nothing.
MJPoint2D MapBy(const std::vector<double>& m, const MJPoint2D& p)
{
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    return MJPoint2D((m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w);
}
} // namespace

// Mapping back answers exactly what a freshly solved inverse gives, however
// the matrix came to be: a kept inverse that missed a change, or one read in
// the wrong order, shows here to the bit.
TEST(MJTransformation2DTest, InverseMappingMatchesAFreshlySolvedInverseToTheBit)
{
    // One matrix is carried through most of the cases and a copy is stored at each stage. Later
    // cases pick earlier ones by position, 1 for the placement and 3 for the projective one, so
    // new cases belong at the end.
    std::vector<std::pair<const char*, MJTransformation2D>> cases;
    MJTransformation2D m;
    cases.emplace_back("identity", m);
    m.SetRotate(0.35);
    m.AppendSkew(0.2, -0.1);
    m.AppendScale(1.25, 0.8);
    m.AppendTranslate(5500.0, 4000.0);
    cases.emplace_back("placement", m);
    m.PrependRotateDegrees(-30.0);
    m.PrependScale(-1.0, 3.0);
    cases.emplace_back("prepended", m);
    m.Set(2, 1, 0.002);
    cases.emplace_back("projective", m);
    m.SetAffineTransformation(MJPoint2D(0.0, 3.0), MJPoint2D(-2.0, 0.0), MJPoint2D(7.0, 8.0));
    cases.emplace_back("axes", m);
    m.SetRectRectTransformation(MJRect2D(0, 0, 10, 10), MJRect2D(10, 0, 0, 10));
    cases.emplace_back("mirrored", m);
    MJTransformation2D inverted = cases[1].second;
    ASSERT_TRUE(inverted.InvertTransformation());
    cases.emplace_back("inverted", inverted);
    MJTransformation2D assigned;
    assigned = cases[3].second;
    cases.emplace_back("assigned", assigned);

    const MJPoint2D points[] = {MJPoint2D(0, 0), MJPoint2D(123.5, -45.25), MJPoint2D(-1e4, 3e3)};
    for (const auto& [name, matrix] : cases)
    {
        bool solved_ok = false;
        const std::vector<double> solved = SolvedInverse(matrix, solved_ok);
        // Stops the test here, since the comparisons below have no meaning without a solved
        // reference.
        ASSERT_TRUE(solved_ok) << name;
        bool invert_ok = false;
        const MJTransformation2D inverse = matrix.Invert(invert_ok);
        EXPECT_TRUE(invert_ok) << name;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(inverse.Get(i / 3, i % 3)),
                      std::bit_cast<std::uint64_t>(solved[i]))
                << name << " entry " << i;
        for (const MJPoint2D& p : points)
        {
            bool ok = false;
            EXPECT_TRUE(SameBits(matrix.InverseTransform(p, ok), MapBy(solved, p)))
                << name << " at " << p.x << ", " << p.y;
            EXPECT_TRUE(ok) << name;
        }
        // The array forms map each point exactly as the single forms do,
        // into another array and in place.
        constexpr size_t kCount = std::size(points);
        MJPoint2D back[kCount];
        MJPoint2D forward[kCount];
        EXPECT_TRUE(matrix.InverseTransformPoints(points, back, kCount)) << name;
        matrix.TransformPoints(points, forward, kCount);
        // Source and destination are the same array here, so each point must be read in full
        // before its result is written over it.
        MJPoint2D inPlace[kCount];
        std::copy(points, points + kCount, inPlace);
        EXPECT_TRUE(matrix.InverseTransformPoints(inPlace, inPlace, kCount)) << name;
        for (size_t i = 0; i < kCount; ++i)
        {
            EXPECT_TRUE(SameBits(back[i], MapBy(solved, points[i]))) << name << " point " << i;
            EXPECT_TRUE(SameBits(inPlace[i], back[i])) << name << " point " << i;
            EXPECT_TRUE(SameBits(forward[i], matrix.Transform(points[i])))
                << name << " point " << i;
        }
    }
}

// A singular matrix maps no array back: the points come through unchanged.
TEST(MJTransformation2DTest, ArraysThroughASingularMatrixComeBackUnchanged)
{
    MJTransformation2D flat;
    flat.SetScale(2.0, 0.0);
    const MJPoint2D points[] = {MJPoint2D(1.5, -2.0), MJPoint2D(300, 40)};
    // The markers differ from the input, so the test tells points copied through to the output
    // from an output array that was merely left alone.
    MJPoint2D back[2] = {MJPoint2D(9, 9), MJPoint2D(9, 9)};
    EXPECT_FALSE(flat.InverseTransformPoints(points, back, 2));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(SameBits(back[i], points[i])) << i;
}

// One matrix read by several threads at once (drawing and publishing share
// placements): every thread maps back exactly what one thread alone does.
// Run under a thread sanitizer, this also shows any write hidden in a read.
TEST(MJTransformation2DTest, ThreadsMappingBackThroughOneMatrixAgree)
{
    MJTransformation2D shared;
    shared.SetRotate(0.35);
    shared.AppendScale(1.25, 0.8);
    shared.AppendTranslate(5500.0, 4000.0);
    const MJTransformation2D& matrix = shared;

    constexpr int kPoints = 2000;
    std::vector<MJPoint2D> expected;
    {
        // The reference answers come from a copy, so the shared matrix has not yet been asked for
        // an inverse when the threads start. They may then all need it for the first time at once,
        // which is the case most likely to go wrong.
        const MJTransformation2D alone(shared);
        for (int i = 0; i < kPoints; ++i)
            expected.push_back(alone.InverseTransform(MJPoint2D(i * 3.0, i * -7.0)));
    }
    constexpr int kThreads = 4;
    // Each thread counts in its own element, so the counters need no lock. They are read only
    // after every thread has been joined.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPoints; ++i)
                {
                    bool ok = false;
                    const MJPoint2D back =
                        matrix.InverseTransform(MJPoint2D(i * 3.0, i * -7.0), ok);
                    if (!ok || !SameBits(back, expected[i]))
                        ++mismatches[t];
                }
            });
    // The threads use local variables by reference, so they must finish before those go out of
    // scope. Destroying a std::thread that is still joinable would also end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(MJTransformation2DTest, AnIdentityKeepsTheInverseThatSolvingGives)
{
    // A new matrix starts with its inverse kept rather than solved; it must
    // be, bit for bit, the one solving the identity gives.
    const MJTransformation2D identity;
    MJTransformation2D solved;
    solved.Set(0, 0, 1.0); // the same matrix, its inverse forgotten
    bool identity_ok = false;
    bool solved_ok = false;
    const MJTransformation2D kept = identity.Invert(identity_ok);
    const MJTransformation2D worked_out = solved.Invert(solved_ok);
    EXPECT_TRUE(identity_ok);
    EXPECT_TRUE(solved_ok);
    EXPECT_EQ(kept, worked_out);
    // The comparison is exact, so the inverse of the identity must not contain a negative zero
    // either.
    EXPECT_EQ(kept, identity);
}
