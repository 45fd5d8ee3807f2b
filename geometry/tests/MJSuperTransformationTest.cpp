/*
 * Checks a 2D transformation that keeps translation, scale, rotation and a skew pair together with
 * a matrix built from them, where a style decides how the angles are read. Helpers build objects
 * with known parameters, and the expected matrix is rebuilt from the object's own direction
 * vectors, so a comparison shows whether the stored matrix has kept up with the parameters. The
 * tests then convert between styles, forms and matrices, compose, normalise, edit and align, and
 * look at both the parameters and the resulting mapping. Exact comparison is used where a value
 * must be stored untouched or computed by the same arithmetic, and a tolerance where angles are
 * recovered through rounding.
 */
#include "geometry/MJSuperTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJFlashTransformation;
using MJGeometry::MJPoint2D;
using MJGeometry::MJSimpleTransformation;
using MJGeometry::MJSuperTransformation;
using MJGeometry::MJTransformation2D;
using MJGeometry::MJVeskTransformation;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// Compares all nine entries, bottom row included, so a result that became projective fails too.
// The tolerance is absolute, so callers with larger translations or chained products pass a wider
// one.
void ExpectMatrixNear(const MJTransformation2D& actual, const MJTransformation2D& expected,
                      double tolerance = kTolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.Get(r, c), expected.Get(r, c), tolerance) << r << "," << c;
}

// The matrix the parameters describe, from the direction angles of the style.
MJTransformation2D Expected(const MJSuperTransformation& t)
{
    // The direction vectors carry the angles and the scale is applied here, one factor to each
    // column. Because they come from the current parameters and not from the stored matrix, an
    // exact match with GetTransformation2D proves that the last setter rebuilt it.
    MJPoint2D d1, d2;
    t.GetDirectionVectors(d1, d2);
    MJTransformation2D m;
    m.SetAffineTransformation(d1 * t.GetScale().x, d2 * t.GetScale().y, t.GetTranslation());
    return m;
}

// The simple style reads one skew, kept in the x component, so y is passed as 0. The translation
// is nonzero so that a conversion that loses it shows up in the matrix comparisons.
MJSuperTransformation Simple(double rotation, double skew, MJPoint2D scale = MJPoint2D(1, 1))
{
    MJSuperTransformation t(MJSuperTransformation::StyleSimple);
    t.Set(MJPoint2D(10, 20), scale, true, rotation, MJPoint2D(skew, 0.0));
    return t;
}

// With isRotation true the rotation gives both axes and the pair is ignored; with false the pair
// gives the axis angles and the rotation is merely stored. The unequal scale (2, 3) makes swapped
// axes visible.
MJSuperTransformation Flash(bool isRotation, double rotation, MJPoint2D skew)
{
    MJSuperTransformation t(MJSuperTransformation::StyleFlash);
    t.Set(MJPoint2D(10, 20), MJPoint2D(2, 3), isRotation, rotation, skew);
    return t;
}
} // namespace

TEST(MJSuperTransformation, DirectionAnglesByStyle)
{
    struct Case
    {
        MJSuperTransformation::Style style;
        bool isRotation;
        double ax, ay;
    };
    // rotation 0.3, skew (0.1, 0.2)
    const Case cases[] = {
        {MJSuperTransformation::StyleFlash, true, 0.3, 0.3 + kPi / 2},
        {MJSuperTransformation::StyleFlash, false, 0.1, 0.2 + kPi / 2},
        {MJSuperTransformation::StyleVesk, true, 0.3 + 0.1, 0.3 + 0.2 + kPi / 2},
        {MJSuperTransformation::StyleSimple, true, 0.3, 0.3 + 0.1 + kPi / 2},
    };
    for (const Case& c : cases)
    {
        MJSuperTransformation t(c.style);
        // Every style gets the same numbers, so the differences in the table come from the reading
        // alone. For example, a skew.x of 0.1 is the whole x angle in a Flash pair, is added to
        // the x angle in Vesk, and is added to the y angle in Simple.
        t.Set(MJPoint2D(1, 2), MJPoint2D(2, 3), c.isRotation, 0.3, MJPoint2D(0.1, 0.2));
        double ax = 0, ay = 0;
        t.GetDirectionAngles(ax, ay);
        // The comparison is exact, so the order of the additions matters: 0.3 + 0.2 + pi/2 summed
        // in another order may differ in the last bit.
        EXPECT_EQ(ax, c.ax) << c.style;
        EXPECT_EQ(ay, c.ay) << c.style;
        EXPECT_EQ(t.GetTransformation2D(), Expected(t));
        EXPECT_EQ(t.GetTransformation2D().Get(0, 0), 2 * std::cos(c.ax));
        EXPECT_EQ(t.GetTransformation2D().Get(0, 1), 3 * std::cos(c.ay));
    }
}

// Without skew the y axis is built from the x axis: the columns are exactly
// perpendicular.
TEST(MJSuperTransformation, UnskewedMatrixHasExactlyPerpendicularColumns)
{
    // The pair (5, 6) is there to be ignored, since isRotation is true. The scale is reset from
    // the helper's (2, 3) because the column checks below hold just for equal scales.
    MJSuperTransformation flash = Flash(true, -2.2, MJPoint2D(5, 6));
    flash.SetScale(MJPoint2D(1, 1));
    MJVeskTransformation vesk;
    vesk.SetRotation(1.3);
    const MJSuperTransformation transformations[] = {
        Simple(0.7, 0.0),
        flash,
        MJSuperTransformation(vesk),
    };
    for (const MJSuperTransformation& t : transformations)
    {
        const MJTransformation2D& m = t.GetTransformation2D();
        // With x axis (cos, sin) and y axis (-sin, cos) the two products are the same number with
        // opposite signs and cancel to exactly 0. Taking the cosine of the angle plus pi/2 instead
        // would leave a rounding residue.
        EXPECT_EQ(m.Get(0, 0) * m.Get(0, 1) + m.Get(1, 0) * m.Get(1, 1), 0.0);
        EXPECT_EQ(m.Get(0, 1), -m.Get(1, 0));
        EXPECT_EQ(m.Get(1, 1), m.Get(0, 0));
    }
}

// An unturned axis gives +0.0, never -0.0: a matrix taken apart when a file
// is read and built again must be saved with the same bytes it was read from.
TEST(MJSuperTransformation, AnUnturnedMatrixHoldsNoNegativeZero)
{
    MJTransformation2D identity;
    identity.SetIdentity();
    for (const auto style : {MJSuperTransformation::StyleSimple, MJSuperTransformation::StyleFlash,
                             MJSuperTransformation::StyleVesk})
    {
        // Negating a sine of 0 gives -0.0, and multiplying by the scale 3 keeps the sign, so entry
        // (0, 1) is the one at risk. Both ways to an unturned matrix are covered: setting the
        // parameters and taking an identity matrix apart.
        MJSuperTransformation unturned(style);
        unturned.Set(MJPoint2D(0, 0), MJPoint2D(2, 3), true, 0.0, MJPoint2D(0, 0));
        for (const MJSuperTransformation& t : {unturned, MJSuperTransformation(identity, style)})
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_FALSE(std::signbit(t.GetTransformation2D().Get(r, c)))
                        << style << " " << r << "," << c;
    }
}

TEST(MJSuperTransformation, ConstructionFromTheForms)
{
    // Each form must survive the trip in and out unchanged, and the matrix built here must agree
    // with the one the form builds for itself.
    MJSimpleTransformation simple;
    simple.SetTranslation(MJPoint2D(1, 2));
    simple.SetScale(MJPoint2D(3, 4));
    simple.SetRotation(0.5);
    simple.SetSkew(0.25);
    const MJSuperTransformation fromSimple(simple);
    EXPECT_EQ(fromSimple.GetStyle(), MJSuperTransformation::StyleSimple);
    EXPECT_TRUE(fromSimple.IsRotation());
    EXPECT_EQ(fromSimple.GetSkew(), MJPoint2D(0.25, 0));
    EXPECT_EQ(fromSimple.GetSimpleTransformation(), simple);
    ExpectMatrixNear(fromSimple.GetTransformation2D(), simple.ConvertToTransformation2D());

    MJFlashTransformation flash;
    flash.SetIsRotation(false);
    // A rotation of 7.0 plays no part in the mapping while isRotation is false, yet it must be
    // kept, or the form handed back would differ from the one put in.
    flash.SetRotation(7.0);
    flash.SetSkew(MJPoint2D(0.1, 0.3));
    const MJSuperTransformation fromFlash(flash);
    EXPECT_EQ(fromFlash.GetStyle(), MJSuperTransformation::StyleFlash);
    EXPECT_FALSE(fromFlash.IsRotation());
    EXPECT_EQ(fromFlash.GetRotation(), 7.0);
    EXPECT_EQ(fromFlash.GetFlashTransformation(), flash);
    ExpectMatrixNear(fromFlash.GetTransformation2D(), flash.ConvertToTransformation2D());

    MJVeskTransformation vesk;
    vesk.SetRotation(0.4);
    vesk.SetSkew(MJPoint2D(0.1, -0.1));
    const MJSuperTransformation fromVesk(vesk);
    EXPECT_EQ(fromVesk.GetStyle(), MJSuperTransformation::StyleVesk);
    EXPECT_TRUE(fromVesk.IsRotation());
    EXPECT_EQ(fromVesk.GetVeskTransformation(), vesk);
    ExpectMatrixNear(fromVesk.GetTransformation2D(), vesk.ConvertToTransformation2D());

    // A projective matrix leaves the identity.
    MJTransformation2D projective;
    // A nonzero entry in the bottom row makes the matrix projective, which these parameters cannot
    // express. The constructor has no return value to report that, so the outcome is an identity
    // in the requested style.
    projective.Set(2, 0, 1.0);
    const MJSuperTransformation identity(projective, MJSuperTransformation::StyleVesk);
    EXPECT_EQ(identity, MJSuperTransformation(MJSuperTransformation::StyleVesk));
    EXPECT_EQ(identity.GetTransformation2D(), MJTransformation2D());
}

TEST(MJSuperTransformation, SetStyleReExpressesTheAngles)
{
    // Without skew both axes turn by 0.3, so the result stays a rotation. The pair is filled in as
    // well, with the same angle twice.
    MJSuperTransformation t = Simple(0.3, 0.0);
    t.SetStyle(MJSuperTransformation::StyleFlash);
    EXPECT_TRUE(t.IsRotation());
    EXPECT_EQ(t.GetRotation(), 0.3);
    EXPECT_EQ(t.GetSkew(), MJPoint2D(0.3, 0.3));

    // The Flash pair holds absolute angles: x is the rotation 0.3, and y is 0.3 + 0.2 = 0.5. They
    // differ, so isRotation goes off, and the rotation keeps the x angle.
    t = Simple(0.3, 0.2);
    const MJTransformation2D before = t.GetTransformation2D();
    t.SetStyle(MJSuperTransformation::StyleFlash);
    EXPECT_FALSE(t.IsRotation());
    EXPECT_EQ(t.GetRotation(), 0.3);
    EXPECT_NEAR(t.GetSkew().x, 0.3, kTolerance);
    EXPECT_NEAR(t.GetSkew().y, 0.5, kTolerance);
    ExpectMatrixNear(t.GetTransformation2D(), before);
    // ...and back: the same mapping up to rounding.
    t.SetStyle(MJSuperTransformation::StyleSimple);
    EXPECT_NEAR(t.GetRotation(), 0.3, kTolerance);
    EXPECT_NEAR(t.GetSkew().x, 0.2, kTolerance);
    ExpectMatrixNear(t.GetTransformation2D(), before);

    t = Simple(0.3, 0.2);
    // Vesk could split the x angle between rotation and skew.x in endless ways. The conversion
    // puts all of it in the rotation, leaving skew.x exactly 0 and the remaining 0.2 in skew.y.
    t.SetStyle(MJSuperTransformation::StyleVesk);
    EXPECT_EQ(t.GetRotation(), 0.3);
    EXPECT_EQ(t.GetSkew().x, 0.0);
    EXPECT_NEAR(t.GetSkew().y, 0.2, kTolerance);
    ExpectMatrixNear(t.GetTransformation2D(), before);

    // The same style changes nothing.
    MJSuperTransformation same = Flash(false, 9.0, MJPoint2D(0.1, 0.2));
    const MJSuperTransformation copy = same;
    same.SetStyle(MJSuperTransformation::StyleFlash);
    EXPECT_EQ(same, copy);
}

TEST(MJSuperTransformation, ForceSetStyleOnlyStoresTheStyle)
{
    // After ForceSetStyle the parameters and the matrix disagree until another setter rebuilds the
    // matrix. The old reading has the axes at 0.3 and 0.5 + pi/2; read as Vesk, the same numbers
    // put them at 0.3 + 0.2 = 0.5 and 0.3 + pi/2.
    MJSuperTransformation t = Simple(0.3, 0.2);
    const MJTransformation2D before = t.GetTransformation2D();
    t.ForceSetStyle(MJSuperTransformation::StyleVesk);
    EXPECT_EQ(t.GetStyle(), MJSuperTransformation::StyleVesk);
    EXPECT_EQ(t.GetSkew(), MJPoint2D(0.2, 0.0));
    EXPECT_EQ(t.GetTransformation2D(), before); // still the old reading
    // Setting the translation to its own value changes no parameter; it is done for the rebuild it
    // causes.
    t.SetTranslation(t.GetTranslation());
    EXPECT_EQ(t.GetTransformation2D(), Expected(t)); // now the Vesk reading
    EXPECT_NE(t.GetTransformation2D(), before);
}

// Styles outside the three read back as the simple style.
TEST(MJSuperTransformation, UnknownStyleIsTakenAsSimple)
{
    // Each entry point that accepts a style is tried in turn: the constructor, SetStyle,
    // ForceSetStyle and the conversion from a matrix. SetStyle must still re-express the angles,
    // so the mapping of the Flash pair survives the change.
    const auto unknown = static_cast<MJSuperTransformation::Style>(7);
    EXPECT_EQ(MJSuperTransformation(unknown).GetStyle(), MJSuperTransformation::StyleSimple);
    MJSuperTransformation t = Flash(false, 0.0, MJPoint2D(0.1, 0.4));
    const MJTransformation2D before = t.GetTransformation2D();
    t.SetStyle(unknown);
    EXPECT_EQ(t.GetStyle(), MJSuperTransformation::StyleSimple);
    ExpectMatrixNear(t.GetTransformation2D(), before);
    t.ForceSetStyle(unknown);
    EXPECT_EQ(t.GetStyle(), MJSuperTransformation::StyleSimple);
    MJTransformation2D m;
    m.SetScale(2, 2);
    EXPECT_TRUE(t.ConvertFromTransformation2D(m, unknown));
    EXPECT_EQ(t.GetStyle(), MJSuperTransformation::StyleSimple);
}

TEST(MJSuperTransformation, ConversionFromAMatrixKeepsMirroring)
{
    // The reflection ends up in the sign of scale.y, with no rotation or skew.
    // MJSimpleTransformation reads this same matrix as scale (1, 1) and loses the mirroring.
    MJTransformation2D mirror;
    mirror.SetScale(1, -1);
    MJSuperTransformation t;
    EXPECT_TRUE(t.ConvertFromTransformation2D(mirror, MJSuperTransformation::StyleSimple));
    EXPECT_EQ(t.GetScale(), MJPoint2D(1, -1));
    EXPECT_EQ(t.GetRotation(), 0.0);
    EXPECT_EQ(t.GetSkew(), MJPoint2D(0, 0));
    ExpectMatrixNear(t.GetTransformation2D(), mirror);

    // Into every style: the same mapping.
    MJTransformation2D general;
    // Rotation, skew, unequal scale with one negative factor, and translation are combined so that
    // a style that drops any of them fails the comparison.
    general.SetRotate(0.4);
    general.AppendSkew(0.3, 0.1);
    general.AppendScale(2, -1.5);
    general.AppendTranslate(5, 6);
    for (MJSuperTransformation::Style style :
         {MJSuperTransformation::StyleFlash, MJSuperTransformation::StyleVesk,
          MJSuperTransformation::StyleSimple})
    {
        MJSuperTransformation converted(general, style);
        EXPECT_EQ(converted.GetStyle(), style);
        ExpectMatrixNear(converted.GetTransformation2D(), general);
    }

    // isRotation and ky keep their values; a projective matrix changes nothing.
    MJSuperTransformation kept(MJSuperTransformation::StyleSimple);
    // The simple style uses neither isRotation nor skew.y, so the values false and 0.7 do not
    // affect the mapping. They are set away from their usual values to show that the conversion
    // leaves them alone.
    kept.Set(MJPoint2D(), MJPoint2D(1, 1), false, 0.0, MJPoint2D(0.0, 0.7));
    EXPECT_TRUE(kept.ConvertFromTransformation2D(mirror, MJSuperTransformation::StyleSimple));
    EXPECT_FALSE(kept.IsRotation());
    EXPECT_EQ(kept.GetSkew().y, 0.7);
    const MJSuperTransformation before = kept;
    MJTransformation2D projective;
    projective.Set(2, 1, 0.1);
    // The conversion asks for a different style as well, so the equality below also proves that a
    // refused matrix does not change the style.
    EXPECT_FALSE(kept.ConvertFromTransformation2D(projective, MJSuperTransformation::StyleFlash));
    EXPECT_EQ(kept, before);
}

TEST(MJSuperTransformation, AppendTransformationComposesTheMappings)
{
    MJTransformation2D step;
    // Scaling unequally after a turn pushes the axes out of square, so each style has to find a
    // skew as well as a new rotation and scale.
    step.SetRotate(0.5);
    step.AppendScale(1.5, 0.5);
    step.AppendTranslate(-3, 4);
    for (MJSuperTransformation::Style style :
         {MJSuperTransformation::StyleFlash, MJSuperTransformation::StyleVesk,
          MJSuperTransformation::StyleSimple})
    {
        MJSuperTransformation t(style);
        t.Set(MJPoint2D(10, 20), MJPoint2D(2, 3), true, 0.3, MJPoint2D(0.0, 0.0));
        // The expected matrix is taken before t changes, and step is appended to it in the same
        // way, so step acts after the existing mapping in both.
        MJTransformation2D expected = t.GetTransformation2D();
        expected.AppendTransformation(step);
        t.AppendTransformation(step);
        EXPECT_EQ(t.GetStyle(), style);
        ExpectMatrixNear(t.GetTransformation2D(), expected, 1e-12 * 100);
    }

    // Mirroring in the SWF style: the axes end up a right angle apart the
    // other way round, which is no rotation.
    MJSuperTransformation flash = Flash(true, 0.3, MJPoint2D());
    MJTransformation2D mirror;
    mirror.SetScale(1, -1);
    // The flip takes the x axis from 0.3 to -0.3 and the y axis from 0.3 + pi/2 to -0.3 - pi/2. A
    // rotation by -0.3 would need the y axis at -0.3 + pi/2, so the result has to be stored as a
    // pair.
    flash.AppendTransformation(mirror);
    EXPECT_FALSE(flash.IsRotation());

    MJSuperTransformation moved = Simple(0.3, 0.2);
    moved.AppendTranslate(MJPoint2D(1, -1));
    EXPECT_EQ(moved.GetTranslation(), MJPoint2D(11, 19));
    EXPECT_EQ(moved.GetTransformation2D(), Expected(moved));
}

TEST(MJSuperTransformation, Normalising)
{
    // Exactly half a turn counts as outside the range at both ends, so pi and -pi each turn into
    // the other. Applying the function twice to such an angle therefore gives the first value
    // back.
    EXPECT_EQ(MJSuperTransformation::NormaliseAngle(kPi), -kPi);
    EXPECT_EQ(MJSuperTransformation::NormaliseAngle(-kPi), kPi);
    EXPECT_NEAR(MJSuperTransformation::NormaliseAngle(3 * kPi / 2), -kPi / 2, kTolerance);
    EXPECT_NEAR(MJSuperTransformation::NormaliseAngle(-3 * kPi / 2), kPi / 2, kTolerance);
    EXPECT_EQ(MJSuperTransformation::NormaliseAngle(0.5), 0.5);

    // Simple style: a skew beyond a right angle flips the y axis instead.
    MJSuperTransformation t = Simple(0.0, 2.0, MJPoint2D(1, 3));
    const MJTransformation2D before = t.GetTransformation2D();
    // The skew 2.0 exceeds pi/2, about 1.571, so half a turn comes off and leaves about -1.142.
    // Turning the y axis by half a turn and negating its length, 3 to -3, cancel out, which keeps
    // the mapping the same.
    t.NormaliseSkew();
    EXPECT_NEAR(t.GetSkew().x, 2.0 - kPi, kTolerance);
    EXPECT_EQ(t.GetScale().y, -3.0);
    ExpectMatrixNear(t.GetTransformation2D(), before);

    MJSuperTransformation flash = Flash(false, 0.0, MJPoint2D(2.0, 2.5));
    const MJSuperTransformation flashBefore = flash;
    // In a Flash pair these are absolute axis angles, so 2.0 and 2.5 stay as they are although
    // both exceed a right angle.
    flash.NormaliseSkew();
    EXPECT_EQ(flash, flashBefore);

    MJSuperTransformation turned = Simple(7.0, 2.0);
    // Both steps happen here: the rotation loses a whole turn, 7.0 to about 0.717, and the skew
    // loses half a turn, paid for by the sign of scale.y.
    turned.Normalise();
    EXPECT_NEAR(turned.GetRotation(), 7.0 - 2 * kPi, kTolerance);
    EXPECT_NEAR(turned.GetSkew().x, 2.0 - kPi, kTolerance);
    EXPECT_EQ(turned.GetScale().y, -1.0);
    EXPECT_EQ(turned.GetTransformation2D(), Expected(turned));
}

TEST(MJSuperTransformation, EditValuesByStyle)
{
    // SWF style with a rotation: all three values are the rotation.
    MJSuperTransformation flash = Flash(true, 0.3, MJPoint2D(9, 9));
    // The stored pair (9, 9) must not show through while the object is a rotation.
    EXPECT_EQ(flash.GetEditRotation(), 0.3);
    EXPECT_EQ(flash.GetEditSkewX(), 0.3);
    EXPECT_EQ(flash.GetEditSkewY(), 0.3);
    flash.SetEditRotation(0.5);
    EXPECT_EQ(flash.GetRotation(), 0.5);
    EXPECT_TRUE(flash.IsRotation());
    // Setting one axis angle splits the rotation into a pair.
    flash.SetEditSkewX(0.7);
    // The y axis keeps the old rotation 0.5 while x moves to 0.7. The rotation field follows the x
    // angle, so GetEditRotation reports 0.7 as well.
    EXPECT_FALSE(flash.IsRotation());
    EXPECT_EQ(flash.GetSkew(), MJPoint2D(0.7, 0.5));
    EXPECT_EQ(flash.GetRotation(), 0.7);
    EXPECT_EQ(flash.GetEditRotation(), 0.7);
    EXPECT_EQ(flash.GetEditSkewY(), 0.5);
    // Turning a pair turns both axes together.
    flash.SetEditRotation(1.0);
    // The x angle becomes the requested 1.0, and y moves by the same 0.3, from 0.5 to 0.8, so the
    // angle between the axes is kept.
    EXPECT_EQ(flash.GetSkew().x, 1.0);
    EXPECT_NEAR(flash.GetSkew().y, 0.8, kTolerance);
    // Bringing the axes together makes it a rotation again.
    flash.SetEditSkewY(1.0);
    EXPECT_TRUE(flash.IsRotation());
    EXPECT_EQ(flash.GetRotation(), 1.0);
    EXPECT_EQ(flash.GetTransformation2D(), Expected(flash));
    // With a rotation, setting the y angle to the same value keeps the rotation.
    flash.SetEditSkewY(1.0);
    EXPECT_TRUE(flash.IsRotation());
    flash.SetEditSkewY(1.2);
    EXPECT_FALSE(flash.IsRotation());
    EXPECT_EQ(flash.GetSkew(), MJPoint2D(1.0, 1.2));
    flash.SetEditSkewX(1.2);
    EXPECT_TRUE(flash.IsRotation());

    MJSuperTransformation vesk(MJSuperTransformation::StyleVesk);
    // In the Vesk style the three edit values are the three stored fields, so setting one leaves
    // the other two alone.
    vesk.Set(MJPoint2D(), MJPoint2D(1, 1), true, 0.3, MJPoint2D(0.1, 0.2));
    EXPECT_EQ(vesk.GetEditRotation(), 0.3);
    EXPECT_EQ(vesk.GetEditSkewX(), 0.1);
    EXPECT_EQ(vesk.GetEditSkewY(), 0.2);
    vesk.SetEditRotation(0.4);
    vesk.SetEditSkewX(0.5);
    vesk.SetEditSkewY(0.6);
    EXPECT_EQ(vesk.GetRotation(), 0.4);
    EXPECT_EQ(vesk.GetSkew(), MJPoint2D(0.5, 0.6));
    EXPECT_EQ(vesk.GetTransformation2D(), Expected(vesk));

    // Simple style: the x skew keeps the y axis where it was, the y skew the
    // x axis.
    MJSuperTransformation simple = Simple(0.3, 0.1);
    // This style has a single skew, so both edit values read the same field; they differ in which
    // axis stays put when they are set.
    EXPECT_EQ(simple.GetEditSkewX(), 0.1);
    EXPECT_EQ(simple.GetEditSkewY(), 0.1);
    double ax = 0, ay = 0;
    simple.GetDirectionAngles(ax, ay);
    // The y axis lies at rotation + skew + pi/2, and that sum 0.3 + 0.1 = 0.4 must hold. A skew of
    // 0.25 therefore forces the rotation to 0.4 - 0.25 = 0.15, which turns the x axis.
    simple.SetEditSkewX(0.25);
    double ax2 = 0, ay2 = 0;
    simple.GetDirectionAngles(ax2, ay2);
    EXPECT_NEAR(ay2, ay, kTolerance);
    EXPECT_NEAR(simple.GetRotation(), 0.15, kTolerance);
    // Here the rotation stays at 0.15, so the x angle is exactly unchanged and the y axis alone
    // moves, to 0.15 + 0.5 + pi/2.
    simple.SetEditSkewY(0.5);
    double ax3 = 0, ay3 = 0;
    simple.GetDirectionAngles(ax3, ay3);
    EXPECT_EQ(ax3, ax2);
    EXPECT_EQ(simple.GetSkew().x, 0.5);
    simple.SetEditRotation(1.0);
    EXPECT_EQ(simple.GetRotation(), 1.0);
    EXPECT_EQ(simple.GetTransformation2D(), Expected(simple));
}

TEST(MJSuperTransformation, AlignmentWithADominantObject)
{
    // SWF style: a skewed object aligned to a rotation becomes a rotation by
    // its former x angle.
    MJSuperTransformation skewed = Flash(false, 5.0, MJPoint2D(0.4, 0.9));
    skewed.AlignSkew(Flash(true, 1.0, MJPoint2D()));
    EXPECT_TRUE(skewed.IsRotation());
    // The unused rotation 5.0 is replaced by the x angle, so the x axis does not jump when the
    // object becomes a rotation.
    EXPECT_EQ(skewed.GetRotation(), 0.4);

    // Aligned to a pair: the angle between the axes is copied, the x axis stays.
    MJSuperTransformation rotated = Flash(true, 0.2, MJPoint2D());
    // The dominant pair is 1.3 - 1.0 = 0.3 apart, so x stays at 0.2 and y becomes 0.2 + 0.3 = 0.5.
    rotated.AlignSkew(Flash(false, 0.0, MJPoint2D(1.0, 1.3)));
    EXPECT_FALSE(rotated.IsRotation());
    EXPECT_EQ(rotated.GetSkew().x, 0.2);
    EXPECT_NEAR(rotated.GetSkew().y, 0.5, kTolerance);
    EXPECT_EQ(rotated.GetTransformation2D(), Expected(rotated));

    MJSuperTransformation flash = Flash(false, 0.0, MJPoint2D(0.1, 0.3));
    // Aligning the rotation turns the pair without closing it: x goes from 0.1 to 0.5, and y
    // follows by the same 0.4, from 0.3 to 0.7.
    flash.AlignRotation(Flash(true, 0.5, MJPoint2D()));
    EXPECT_EQ(flash.GetSkew().x, 0.5);
    EXPECT_NEAR(flash.GetSkew().y, 0.7, kTolerance);

    MJSuperTransformation simple = Simple(0.3, 0.1);
    const MJSuperTransformation dominant = Simple(1.0, 0.4);
    simple.AlignRotation(dominant);
    EXPECT_EQ(simple.GetRotation(), 1.0);
    simple = Simple(0.3, 0.1);
    simple.AlignSkew(dominant);
    EXPECT_EQ(simple.GetSkew(), dominant.GetSkew());
    simple = Simple(0.3, 0.1);
    // The skew is taken over with the y axis held, as in SetEditSkewX: 0.3 + 0.1 = 0.4 must equal
    // the new rotation plus 0.4, so the rotation drops to 0.
    simple.AlignHorizontalSkew(dominant);
    EXPECT_EQ(simple.GetSkew().x, 0.4);
    EXPECT_NEAR(simple.GetRotation(), 0.0, kTolerance);
    simple = Simple(0.3, 0.1);
    // Here the x axis is held instead, so the rotation keeps 0.3 and the y axis moves.
    simple.AlignVerticalSkew(dominant);
    EXPECT_EQ(simple.GetSkew().x, 0.4);
    EXPECT_EQ(simple.GetRotation(), 0.3);

    MJSuperTransformation copy = Simple(0.3, 0.1, MJPoint2D(5, 6));
    const MJSuperTransformation source = Flash(false, 2.0, MJPoint2D(0.7, 0.8));
    // The flag, rotation and pair are copied as raw numbers, without translating between the
    // styles. The source has its x axis at 0.7, while the copy, read in the simple style, has it
    // at 2.0, so the two mappings differ.
    copy.AlignRotationSkew(source);
    EXPECT_EQ(copy.GetStyle(), MJSuperTransformation::StyleSimple);
    EXPECT_EQ(copy.GetScale(), MJPoint2D(5, 6));
    EXPECT_FALSE(copy.IsRotation());
    EXPECT_EQ(copy.GetRotation(), 2.0);
    EXPECT_EQ(copy.GetSkew(), MJPoint2D(0.7, 0.8));
    EXPECT_EQ(copy.GetTransformation2D(), Expected(copy));
}

TEST(MJSuperTransformation, IdentityAndEquality)
{
    MJSuperTransformation t = Flash(false, 2.0, MJPoint2D(0.7, 0.8));
    // Resetting clears the parameters but keeps the style, so the result equals a fresh object of
    // the Flash style.
    t.SetIdentity();
    EXPECT_EQ(t.GetStyle(), MJSuperTransformation::StyleFlash);
    EXPECT_EQ(t, MJSuperTransformation(MJSuperTransformation::StyleFlash));
    EXPECT_EQ(t.GetTransformation2D(), MJTransformation2D());
    // The matrix is not compared, the style is.
    MJSuperTransformation forced = t;
    forced.ForceSetStyle(MJSuperTransformation::StyleVesk);
    EXPECT_NE(forced, t);
    forced.ForceSetStyle(MJSuperTransformation::StyleFlash);
    EXPECT_EQ(forced, t);

    // The other forms seen from one style.
    const MJSuperTransformation simple = Simple(0.3, 0.2);
    // These getters re-express the angles into a separate form, as a pair of 0.3 and 0.5 for
    // Flash, and leave the object and its style untouched.
    ExpectMatrixNear(simple.GetFlashTransformation().ConvertToTransformation2D(),
                     simple.GetTransformation2D());
    ExpectMatrixNear(simple.GetVeskTransformation().ConvertToTransformation2D(),
                     simple.GetTransformation2D());
    EXPECT_EQ(simple.GetStyle(), MJSuperTransformation::StyleSimple);
}
