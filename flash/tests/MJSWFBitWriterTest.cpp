/*
 * Checks the SWF bit writer at the level of single bits: packed fields, byte-aligned integers, and
 * the rectangle, matrix and colour records built from them, along with its rounding and bit-count
 * helpers. Short results are compared with bytes worked out by hand, longer records are read back
 * with SWFTest::BitReader, and the field writers and bit counts are also compared with slow, plain
 * versions written in the tests.
 */
#include "flash/MJSWFBitWriter.h"

#include "SWFTestReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using MJFlash::MJSWFBitWriter;

TEST(MJSWFBitWriterTest, BitFieldsPackFromTheHighBitAndAlignWithZeros)
{
    MJSWFBitWriter w;
    w.WriteUB(5, 3);
    w.WriteSB(-1, 2);
    w.WriteUI8(0xAB); // aligns first
    w.WriteSB(-3, 4);
    w.Align();
    // 5 in three bits and -1 in two give 101 11, filled with zeros to 0xB8. -3 in four bits is
    // 1101, filled to 0xD0.
    EXPECT_EQ(w.GetBytes(), (std::vector<uint8_t>{0xB8, 0xAB, 0xD0}));
}

TEST(MJSWFBitWriterTest, IntegersAreLittleEndian)
{
    MJSWFBitWriter w;
    w.WriteUI16(0x1234);
    w.WriteUI32(0xA1B2C3D4);
    w.WriteSI16(-2);
    EXPECT_EQ(w.GetBytes(), (std::vector<uint8_t>{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF}));
}

TEST(MJSWFBitWriterTest, RectangleOfAStage550By400)
{
    MJSWFBitWriter w;
    // The arguments go x minimum, x maximum, y minimum, y maximum. 11000 needs 14 bits and a sign,
    // so all four fields are 15 wide: 5 + 4 * 15 = 65 bits, which takes nine bytes.
    w.WriteRect(0, 11000, 0, 8000);
    EXPECT_EQ(w.GetBytes(),
              (std::vector<uint8_t>{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}));
}

TEST(MJSWFBitWriterTest, RoundSaturateClampsAndMapsNaNToZero)
{
    struct Case
    {
        double value;
        int32_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3, and infinities and huge values stop at
    // the bounds.
    const Case cases[] = {{std::nan(""), 0}, {inf, 100},   {-inf, -100}, {2.5, 3},
                          {-2.5, -3},        {1e300, 100}, {-0.4, 0},    {99.6, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(MJSWFBitWriter::RoundSaturate(c.value, -100, 100), c.expected) << c.value;
    // NaN with 0 outside the range takes the nearest bound.
    EXPECT_EQ(MJSWFBitWriter::RoundSaturate(std::nan(""), 5, 10), 5);
}

TEST(MJSWFBitWriterTest, SignedAndUnsignedBitCounts)
{
    EXPECT_EQ(MJSWFBitWriter::SignedBits(0), 1u);
    EXPECT_EQ(MJSWFBitWriter::SignedBits(-1), 1u);
    EXPECT_EQ(MJSWFBitWriter::SignedBits(1), 2u);
    // Seven signed bits hold -64 to 63, so -64 fits and 64 needs an eighth.
    EXPECT_EQ(MJSWFBitWriter::SignedBits(-64), 7u);
    EXPECT_EQ(MJSWFBitWriter::SignedBits(64), 8u);
    EXPECT_EQ(MJSWFBitWriter::UnsignedBits(0), 0u);
    EXPECT_EQ(MJSWFBitWriter::UnsignedBits(255), 8u);
}

TEST(MJSWFBitWriterTest, IdentityMatrixIsOneZeroByte)
{
    MJSWFBitWriter w;
    w.WriteMatrix(MJFlash::MJSWFEncodedMatrix());
    // Two zero flags for scale and rotation and a five-bit translation width of 0 make seven bits,
    // filled up to one byte.
    EXPECT_EQ(w.GetBytes(), (std::vector<uint8_t>{0x00}));
}

TEST(MJSWFBitWriterTest, MatrixFieldsReadBack)
{
    MJFlash::MJSWFEncodedMatrix m;
    // Scale and skew are 16.16 fixed point, so 131072 is 2.0 and -32768 is -0.5. Each pair mixes
    // sizes or signs, as both values of a pair share one field width.
    m.scale_x = 131072;
    m.scale_y = -32768;
    m.rotate_skew0 = 5;
    m.rotate_skew1 = -70000;
    m.translate_x = -20;
    m.translate_y = 123456;
    MJSWFBitWriter w;
    w.WriteMatrix(m);
    SWFTest::BitReader r(w.GetBytes());
    const auto back = r.ReadMatrix();
    EXPECT_EQ(back.sx, 131072);
    EXPECT_EQ(back.sy, -32768);
    EXPECT_EQ(back.r0, 5);
    EXPECT_EQ(back.r1, -70000);
    EXPECT_EQ(back.tx, -20);
    EXPECT_EQ(back.ty, 123456);
    // Values alone would not show bytes written past the end of the record.
    EXPECT_TRUE(r.AtEnd());
}

TEST(MJSWFBitWriterTest, ColourTransformationWritesOnlyTheTermsItNeeds)
{
    MJSWFBitWriter identity;
    identity.WriteColourTransformation(MJFlash::MJSWFEncodedColourTransformation(), true);
    EXPECT_EQ(identity.GetBytes(), (std::vector<uint8_t>{0x04})); // no terms, 1 bit

    MJFlash::MJSWFEncodedColourTransformation c;
    c.mult[3] = 128;
    c.add[0] = -255;
    MJSWFBitWriter w;
    w.WriteColourTransformation(c, true);
    SWFTest::BitReader r(w.GetBytes());
    const auto back = r.ReadCXForm(true);
    // 256 is 1.0 in this 8.8 format, the default for a multiplier that was not set.
    EXPECT_EQ(back.mult[0], 256);
    EXPECT_EQ(back.mult[3], 128);
    EXPECT_EQ(back.add[0], -255);
    EXPECT_EQ(back.add[3], 0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(MJSWFBitWriterTest, ActionDoubleWritesTheHighHalfFirst)
{
    MJSWFBitWriter w;
    w.WriteActionDouble(1.5); // 0x3FF8000000000000
    // The two halves are swapped but each is low byte first: 0x3FF80000 and then the zero half.
    EXPECT_EQ(w.GetBytes(), (std::vector<uint8_t>{0x00, 0x00, 0xF8, 0x3F, 0, 0, 0, 0}));
}

// The field writers pack whole runs of bits at once; the result must be what
// writing one bit after another gives, for every width and starting bit.
TEST(MJSWFBitWriterTest, BitFieldsMatchBitByBitWritingAtEveryOffsetAndWidth)
{
    std::vector<uint8_t> expected;
    unsigned used = 0; // bits in the last expected byte
    // The plain version: it adds one bit to the expected bytes, starting a new zero byte whenever
    // the last one is full.
    const auto put_bit = [&](bool bit)
    {
        if (used == 0)
            expected.push_back(0);
        if (bit)
            expected.back() |= static_cast<uint8_t>(0x80 >> used);
        used = (used + 1) & 7;
    };
    MJSWFBitWriter writer;
    uint32_t value = 0x9E3779B9u;
    for (unsigned lead = 0; lead < 8; ++lead)
    {
        for (unsigned bits = 0; bits <= 32; ++bits)
        {
            // Shifts the fields that follow by a lead of zeros ending in a one; a lead of 0 writes
            // nothing.
            writer.WriteUB(1, lead);
            for (unsigned i = lead; i-- > 0;)
                put_bit(i == 0);
            value = value * 1664525u + 1013904223u;
            // The value usually has bits set above the field's width, and these must not leak into
            // its neighbours.
            writer.WriteUB(value, bits);
            for (unsigned i = bits; i-- > 0;)
                put_bit((value >> i) & 1);
            // Keeps the top bits of the value and extends their sign, so the number fits the
            // width. The max avoids a shift by 32, which is undefined, when the width is 0.
            const int32_t signed_value = static_cast<int32_t>(value) >> (32 - std::max(bits, 1u));
            writer.WriteSB(signed_value, bits);
            for (unsigned i = bits; i-- > 0;)
                put_bit((static_cast<uint32_t>(signed_value) >> i) & 1);
        }
        writer.Align();
        // Align has filled the last byte, so the next expected bit must open a new one.
        used = 0;
    }
    EXPECT_EQ(writer.GetBytes(), expected);
}

TEST(MJSWFBitWriterTest, BitCountsAtEveryPowerOfTwo)
{
    // Widens until the value lies in -2^(n-1) to 2^(n-1) - 1. The loop below stops at shift 61 so
    // that neither this nor the sums overflow.
    const auto signed_bits = [](int64_t value)
    {
        unsigned bits = 1;
        while (value < -(int64_t{1} << (bits - 1)) || value >= (int64_t{1} << (bits - 1)))
            ++bits;
        return bits;
    };
    for (int shift = 0; shift < 62; ++shift)
    {
        const int64_t power = int64_t{1} << shift;
        for (int64_t value : {power - 1, power, power + 1, -power - 1, -power, -power + 1})
            EXPECT_EQ(MJSWFBitWriter::SignedBits(value), signed_bits(value)) << value;
        EXPECT_EQ(MJSWFBitWriter::UnsignedBits(static_cast<uint64_t>(power)),
                  static_cast<unsigned>(shift + 1));
        EXPECT_EQ(MJSWFBitWriter::UnsignedBits(static_cast<uint64_t>(power) - 1),
                  static_cast<unsigned>(shift));
    }
    // The extremes are given as numbers, since the plain version would have to shift a one into
    // the sign bit to reach 64.
    EXPECT_EQ(MJSWFBitWriter::SignedBits(std::numeric_limits<int64_t>::min()), 64u);
    EXPECT_EQ(MJSWFBitWriter::SignedBits(std::numeric_limits<int64_t>::max()), 64u);
    EXPECT_EQ(MJSWFBitWriter::UnsignedBits(~uint64_t{0}), 64u);
}
