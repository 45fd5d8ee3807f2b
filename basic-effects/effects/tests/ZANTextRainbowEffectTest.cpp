// "Text/Rainbow": the colour of each block at its progress, as the movie's
// colour transformation and on the stage, and the record in the project
// file with its gradient.

#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectFixture.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/os/tests/MJOSTestFolder.h"

namespace
{
using P = ZANTextRainbowEffectProperties;
using Rainbow = ZANTextEffectFixture<ZANTextRainbowEffect>;

// The block's colour transformation as (red, green, blue, alpha) offsets
// with every scale 0 but alpha's.
struct Solid
{
    // Each value runs from 0 to 255, alpha too, although the transformation carries alpha as a
    // scale.
    double red, green, blue, alpha;
};
// Scales of 0 drop the text's own colour and the offsets put the gradient's in its place. Alpha is
// multiplied instead, so transparency already in the text still counts: 128 becomes a scale of
// about 0.502.
void ExpectSolid(const MJFlash::MJSWFColourTransformation& c, const Solid& colour)
{
    EXPECT_EQ(c.GetRedScale(), 0);
    EXPECT_EQ(c.GetGreenScale(), 0);
    EXPECT_EQ(c.GetBlueScale(), 0);
    EXPECT_EQ(c.GetRedOffset(), colour.red);
    EXPECT_EQ(c.GetGreenOffset(), colour.green);
    EXPECT_EQ(c.GetBlueOffset(), colour.blue);
    EXPECT_NEAR(c.GetAlphaScale(), colour.alpha / 255, 1e-12);
    EXPECT_EQ(c.GetAlphaOffset(), 0);
}
} // namespace

TEST(ZANTextRainbowEffect, EachBlockTakesTheGradientsColourAtItsProgress)
{
    Rainbow rainbow("abc", 200);
    const struct
    {
        // A stop's ratio out of 255 is its progress. The added 1e-9 keeps rounding from leaving
        // the progress just short of the stop, where the colour would still be a blend with the
        // one before.
        double t;
        Solid colour;
    } cases[] = {
        {0.0, {0, 0, 0, 255}},
        // 84 / 255: yellow, the third stop.
        {84 / 255.0 + 1e-9, {255, 255, 0, 255}},
        {128 / 255.0 + 1e-9, {0, 255, 0, 255}},
        // The last stop's colour at the end: black again.
        {1.0, {0, 0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.t);
        // The same block goes through the cases one after another, so each call has to replace the
        // colour left by the last.
        rainbow.m_effect->AnimateBlock(rainbow.Block(1), c.t, 1);
        ExpectSolid(rainbow.Block(1).m_colourTransformation, c.colour);
        EXPECT_TRUE(rainbow.Block(1).m_show);
        // The effect changes colour alone; the block's placement stays the identity.
        EXPECT_TRUE(rainbow.Block(1).m_blockTransformation == MJGeometry::MJTransformation2D());
    }

    // A half-transparent blue last stop: every block of a one-frame effect
    // is at its end.
    Rainbow blue("ab", 200, 300,
                 [](P& p)
                 {
                     // Colours are packed as alpha, blue, green, red from the high byte down:
                     // 0xFF0000FF is opaque red and 0x80FF0000 is blue with alpha 128.
                     const std::uint32_t colours[] = {0xFF0000FFu, 0x80FF0000u};
                     const std::uint8_t ratios[] = {0, 255};
                     p.m_gradient.Set(2, colours, ratios);
                 });
    blue.Frame(0, 1);
    for (std::size_t i = 0; i < 2; ++i)
        ExpectSolid(blue.Block(i).m_colourTransformation, {0, 0, 255, 128});
}

TEST(ZANTextRainbowEffect, TheStageDrawsTheBlocksInTheirColour)
{
    Rainbow rainbow("ab", 200, 300,
                    [](P& p)
                    {
                        // Green to red: a block drawn before its end would still have some green
                        // in it, which the checks below would catch.
                        const std::uint32_t colours[] = {0xFF00FF00u, 0xFF0000FFu};
                        const std::uint8_t ratios[] = {0, 255};
                        p.m_gradient.Set(2, colours, ratios);
                    });
    // Drops the blocks the fixture has built, so that DrawInstance has to provide its own.
    rainbow.m_effect->ClearBlocks();
    MJVEDrawBuffer target;
    ASSERT_TRUE(target.Create(40, 20, 32, nullptr));
    ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &target.GetDC());
    info.m_drawBuffer = &target;
    info.m_frame = 19;
    rainbow.m_effect->DrawInstance(info);
    // The last block drawn, at the end: red.
    const MJGeometry::MJColourTransformation& drawn =
        rainbow.m_object->m_buffer.GetColourTransformation();
    EXPECT_EQ(drawn.GetRedScale(), 0);
    EXPECT_EQ(drawn.GetGreenScale(), 0);
    EXPECT_EQ(drawn.GetRedOffset(), 255);
    EXPECT_EQ(drawn.GetGreenOffset(), 0);
    EXPECT_EQ(drawn.GetBlueOffset(), 0);
}

TEST(ZANTextRainbowEffect, TheRecordKeepsItsStopsAndReservedFieldAndRefusesTooManyStops)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("rainbow.zan");
    // Sixteen stops is the most a record may hold, so this one sits right at the limit.
    P sixteen;
    sixteen.m_overlap = 20;
    sixteen.m_reserved = -12345;
    std::uint32_t colours[16];
    std::uint8_t ratios[16];
    for (int i = 0; i < 16; ++i)
    {
        // The bytes differ within each colour and from stop to stop, up to 0x10203040 for the
        // last, so swapped channels or stops would be noticed.
        colours[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
        // The ratios fall from 255 to 15. They must come back in that order, which sorting on
        // reading would break.
        ratios[i] = static_cast<std::uint8_t>(255 - i * 16);
    }
    ASSERT_TRUE(sixteen.m_gradient.Set(16, colours, ratios));
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        sixteen.Write(&file);
        // The same with a 17th stop.
        {
            // Written field by field, since the gradient itself cannot be used to produce this
            // count. After the count, a stop is an integer for its colour and one byte for its
            // ratio.
            ZANStructuredFolder record(file, 0);
            sixteen.WriteBlockProperties(&file);
            file.WriteInt(0);
            file.WriteInt(17);
            for (int i = 0; i < 17; ++i)
            {
                file.WriteInt(0);
                const char ratio = 0;
                file.WriteData(&ratio, 1);
            }
        }
        // A count below zero.
        {
            // No stops follow: the negative count alone must be enough to refuse the record.
            ZANStructuredFolder record(file, 0);
            sixteen.WriteBlockProperties(&file);
            file.WriteInt(0);
            file.WriteInt(-1);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_overlap, 20);
    EXPECT_EQ(read.m_reserved, -12345);
    EXPECT_TRUE(read.m_gradient == sixteen.m_gradient);
    // Both refused records are read in turn from the same file, so a refusal must leave the file
    // at the start of the next folder.
    for (int refused = 0; refused < 2; ++refused)
    {
        SCOPED_TRACE(refused);
        P damaged;
        // Values found neither in the file nor among the defaults. The expected 80 and 0 therefore
        // show a reset, not fields left as they were or kept from the refused record, whose
        // overlap is 20.
        damaged.m_overlap = 3;
        damaged.m_reserved = 9;
        damaged.Read(&file);
        EXPECT_EQ(damaged.m_overlap, 80);
        EXPECT_EQ(damaged.m_reserved, 0);
        EXPECT_TRUE(damaged.m_gradient == P().m_gradient);
        // Comparing with a fresh P would also pass if the default gradient itself changed, so its
        // count and two of its stops are pinned: ratio 128 in the middle and opaque cyan after it.
        EXPECT_EQ(damaged.m_gradient.GetCount(), 7);
        EXPECT_EQ(damaged.m_gradient.GetRatio(3), 128);
        EXPECT_EQ(damaged.m_gradient.GetColour(4), 0xFFFFFF00u);
    }
    file.Close();
}
