/*
 * Checks how matrices and colour transformations held as doubles become the integers a movie
 * stores. Encode multiplies matrix scales and skews by 65536 and colour multipliers by 256, rounds
 * offsets to whole units and holds every result within the range of its field. Equality and the
 * identity test go by these encoded values, so differences too small to be stored do not count.
 * The last tests cover the colour map and the byte order of colour words.
 */
#include "flash/MJSWFTransformation.h"
#include "flash/MJSWFColourTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using MJFlash::MJSWFColour;
using MJFlash::MJSWFColourTransformation;
using MJFlash::MJSWFTransformation;

TEST(MJSWFTransformationTest, SetMatrixTakesRowsAndMapsOntoTheFileFields)
{
    // x' = m00·x + m01·y + m02: m01 multiplies y in x', the file's RotateSkew1.
    MJSWFTransformation t;
    // Scales and skews are 16.16 fixed point: 0.25 · 65536 = 16384 and -0.5 · 65536 = -32768.
    // Translations are whole units rounded to the nearest, so 100.4 gives 100 and -7.6 gives -8.
    t.SetMatrix(1.0, 0.25, -0.5, 2.0, 100.4, -7.6);
    const auto e = t.Encode();
    EXPECT_EQ(e.scale_x, 65536);
    EXPECT_EQ(e.rotate_skew1, 16384);
    EXPECT_EQ(e.rotate_skew0, -32768);
    EXPECT_EQ(e.scale_y, 131072);
    EXPECT_EQ(e.translate_x, 100);
    EXPECT_EQ(e.translate_y, -8);
    EXPECT_EQ(t.GetB(), 0.25);
    EXPECT_EQ(t.GetC(), -0.5);
}

TEST(MJSWFTransformationTest, DefaultIsTheIdentityAndSettersSetOneTransformationAlone)
{
    MJSWFTransformation t;
    EXPECT_TRUE(t.IsIdentity());
    t.SetScale(2.0, 3.0);
    // Replaces the scale set before instead of adding to it; combining two transformations takes
    // AppendTransform.
    t.SetTranslate(5.0, 6.0);
    EXPECT_EQ(t, MJSWFTransformation(1, 0, 0, 1, 5, 6));
    // The cosine of this double is about 6e-17 and not 0. The comparison below still holds because
    // that encodes as 0.
    t.SetRotate(std::numbers::pi / 2);
    // x' = y, y' = -x.
    EXPECT_EQ(t, MJSWFTransformation(0, 1, -1, 0, 0, 0));
}

TEST(MJSWFTransformationTest, AppendTransformAppliesItselfFirst)
{
    MJSWFTransformation t;
    t.SetTranslate(10, 0);
    MJSWFTransformation scale;
    scale.SetScale(2, 3);
    // The scale also acts on the translation already there, so 10 becomes 20. In the opposite
    // order the translation would stay 10.
    t.AppendTransform(scale);
    // (0, 1) → translate → (10, 1) → scale → (20, 3)
    EXPECT_EQ(t, MJSWFTransformation(2, 0, 0, 3, 20, 0));
    const double x = t.GetA() * 0 + t.GetB() * 1 + t.GetTX();
    const double y = t.GetC() * 0 + t.GetD() * 1 + t.GetTY();
    EXPECT_DOUBLE_EQ(x, 20);
    EXPECT_DOUBLE_EQ(y, 3);
}

TEST(MJSWFTransformationTest, EqualityLooksAtTheEncodedValues)
{
    const MJSWFTransformation a(1.0, 0, 0, 1.0, 10.0, 0);
    // 1e-9 · 65536 is far below one half and vanishes, and 10.2 rounds to 10. Below, 1.0001
    // encodes as 65543 against 65536, and 10.6 rounds to 11.
    EXPECT_EQ(a, MJSWFTransformation(1.0 + 1e-9, 1e-9, 0, 1.0, 10.2, 0));
    EXPECT_NE(a, MJSWFTransformation(1.0001, 0, 0, 1.0, 10.0, 0));
    EXPECT_NE(a, MJSWFTransformation(1.0, 0, 0, 1.0, 10.6, 0));
}

TEST(MJSWFTransformationTest, NaNAndInfinityEncodeAsDefinedValues)
{
    // NaN becomes 0, while the infinities and the finite but huge 1e300 stop at the nearest bound.
    // Converting such doubles straight to an integer would be undefined behaviour.
    const MJSWFTransformation t(std::nan(""), INFINITY, -INFINITY, 1.0, std::nan(""), 1e300);
    const auto e = t.Encode();
    EXPECT_EQ(e.scale_x, 0);
    EXPECT_EQ(e.rotate_skew1, MJFlash::MJSWFBitWriter::kMax31);
    EXPECT_EQ(e.rotate_skew0, MJFlash::MJSWFBitWriter::kMin31);
    EXPECT_EQ(e.translate_x, 0);
    EXPECT_EQ(e.translate_y, MJFlash::MJSWFBitWriter::kMax31);
}

TEST(MJSWFTransformationTest, EncodingRoundsEveryFieldAsTheWriterRounds)
{
    // The encodings round two fields at once; each must still be what the
    // writer's rounding makes of it, halves, bounds and NaN included.
    using MJFlash::MJSWFBitWriter;
    // 0.49999999999999994 is the largest double below one half; adding 0.5 to it and cutting off
    // the fraction would wrongly give 1. The values near 16383 and 1073741823 lie on both sides of
    // the bounds of signed 15-bit and 31-bit fields.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  16383.5,
                                  -16384.5,
                                  16382.6,
                                  -16383.6,
                                  1e9,
                                  -1e9,
                                  1073741822.5,
                                  -1073741823.5,
                                  1073741823.0,
                                  -1073741824.0,
                                  1073741823.4,
                                  -1073741824.4,
                                  1e300,
                                  -1e300,
                                  INFINITY,
                                  -INFINITY,
                                  std::nan(""),
                                  -std::nan(""),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min()};
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(116);
    std::uniform_real_distribution<double> wide(-70000.0, 70000.0);
    for (int i = 0; i < 2000; ++i)
        values.push_back(wide(random));
    // Scaled down by 65536 these lie within about ±1.07, so the matrix scales get values inside
    // their range. The unscaled ones above mostly exceed it once multiplied by 65536 and test the
    // bounds instead.
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(wide(random), -16));
    const auto round31 = [](double v)
    { return MJSWFBitWriter::RoundSaturate(v, MJSWFBitWriter::kMin31, MJSWFBitWriter::kMax31); };
    // A colour transformation gives the width of its fields in four bits, so a field has at most
    // 15 bits: -16384 to 16383.
    const auto round15 = [](double v) { return MJSWFBitWriter::RoundSaturate(v, -16384, 16383); };
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Each value in every field, beside a different one.
        const double v = values[i];
        // With 4030 values, i · 7 + 3 reaches every index once, since 7 and 4030 share no factor.
        // It cannot hit i itself: the difference 6i + 3 is odd and 4030 is even. So w also takes
        // each value once, always from another position.
        const double w = values[(i * 7 + 3) % values.size()];
        const auto m = MJSWFTransformation(v, w, w, v, v, w).Encode();
        EXPECT_EQ(m.scale_x, round31(v * 65536.0)) << v;
        EXPECT_EQ(m.rotate_skew1, round31(w * 65536.0)) << w;
        EXPECT_EQ(m.rotate_skew0, round31(w * 65536.0)) << w;
        EXPECT_EQ(m.scale_y, round31(v * 65536.0)) << v;
        EXPECT_EQ(m.translate_x, round31(v)) << v;
        EXPECT_EQ(m.translate_y, round31(w)) << w;
        MJSWFColourTransformation c;
        // The offsets below take v and w in the opposite order, so each channel gets both values.
        c.SetScale(v, w, w, v);
        c.SetOffset(w, v, v, w);
        const auto e = c.Encode();
        EXPECT_EQ(e.mult[0], round15(v * 256.0)) << v;
        EXPECT_EQ(e.mult[1], round15(w * 256.0)) << w;
        EXPECT_EQ(e.mult[2], round15(w * 256.0)) << w;
        EXPECT_EQ(e.mult[3], round15(v * 256.0)) << v;
        EXPECT_EQ(e.add[0], round15(w)) << w;
        EXPECT_EQ(e.add[1], round15(v)) << v;
        EXPECT_EQ(e.add[2], round15(v)) << v;
        EXPECT_EQ(e.add[3], round15(w)) << w;
    }
}

TEST(MJSWFColourTransformationTest, ScalesAreEightEightFixedPointAndOffsetsColourUnits)
{
    MJSWFColourTransformation c;
    EXPECT_TRUE(c.IsIdentity());
    // Multipliers are scaled by 256: 0.5 gives 128 and -1.0 gives -256, so negative ones are kept.
    c.SetScale(0.5, 1.0, -1.0, 0.0);
    c.SetOffset(10.4, 0, 255, -255);
    const auto e = c.Encode();
    EXPECT_EQ(e.mult[0], 128);
    EXPECT_EQ(e.mult[2], -256);
    EXPECT_EQ(e.mult[3], 0);
    EXPECT_EQ(e.add[0], 10);
    EXPECT_EQ(e.add[2], 255);
    EXPECT_EQ(e.add[3], -255);
    EXPECT_FALSE(c.IsIdentity());
    MJSWFColourTransformation near;
    // 1.0001 · 256 = 256.03 rounds to 256, the multiplier of the identity.
    near.SetScale(1.0001, 1, 1, 1);
    EXPECT_EQ(near, MJSWFColourTransformation());
}

TEST(MJSWFColourTransformationTest, BlackWhiteMapOfOneColourPaintsThatColourKeepingTransparency)
{
    const MJSWFColour c(0x0080FF, 128); // red 255, green 128, blue 0
    MJSWFColourTransformation t;
    // Black and white map to the same colour, so nothing of the source's red, green and blue
    // remains: their multipliers are 0 and the offsets carry the colour. Alpha is multiplied
    // instead, with offset 0, so fully transparent parts stay transparent.
    t.SetBlackWhiteMap(c, c);
    const auto e = t.Encode();
    EXPECT_EQ(e.mult[0], 0);
    EXPECT_EQ(e.add[0], 255);
    EXPECT_EQ(e.add[1], 128);
    EXPECT_EQ(e.add[2], 0);
    EXPECT_EQ(e.mult[3], 129); // 128/255 in 8.8 fixed point, rounded
    EXPECT_EQ(e.add[3], 0);
}

TEST(MJSWFColourTest, ColourWordHoldsRedInTheLowByte)
{
    const MJSWFColour red(0x000000FF, 255);
    EXPECT_EQ(red.GetRed(), 255);
    EXPECT_EQ(red.GetBlue(), 0);
    // Here alpha comes from the top byte of the word, above blue, whereas the constructor takes it
    // as a separate argument.
    const MJSWFColour text = MJSWFColour::FromWordWithAlpha(0x80FF0000);
    EXPECT_EQ(text.GetBlue(), 255);
    EXPECT_EQ(text.GetAlpha(), 0x80);
}
