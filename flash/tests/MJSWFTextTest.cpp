/*
 * Builds static texts from a font of blank glyphs, writes them into a movie and reads the
 * resulting tags back bit by bit. SetFont starts a run with its size, colours and position, and
 * AddCharacter adds a character with its advance to that run. Writing a text also writes its font,
 * which is why the text is the second tag. The cases cover the splitting of long runs, glyph
 * numbering, underlines and refused texts.
 */
#include "flash/MJSWFText.h"
#include "flash/MJSWFFile.h"

#include "SWFTestDefine.h"

#include <gtest/gtest.h>

using namespace MJFlash;

namespace
{
using SWFTest::BlankGlyphs;
using SWFTest::Define;

} // namespace

// A point is 4/3 of a pixel and a pixel is 20 twips: 12 · 4/3 · 20 = 320, while 10 points give
// 266.67, rounded to 267.
TEST(MJSWFTextTest, HeightsInPointsAreDrawnAtFourThirdsOfAPixel)
{
    EXPECT_EQ(MJSWFText::HeightInTwips(12), 320);
    EXPECT_EQ(MJSWFText::HeightInTwips(10), 267);
    EXPECT_EQ(MJSWFText::HeightInTwips(0), 0);
}

TEST(MJSWFTextTest, RunsLongerThan255GlyphsGoOnInFurtherRecords)
{
    MJAutoInterface2<BlankGlyphs> source(new BlankGlyphs());
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    MJAutoInterface2<MJSWFText> text(new MJSWFText());
    // The last two arguments are the run's x and baseline y in twips; they come back below as the
    // offsets 0 and 300.
    text->SetFont(font.Get(), 12, false, MJSWFColour(0, 255), MJSWFColour(0, 255), 0, 300);
    // Three different characters in turn give glyph indices 0, 1 and 2. A record counts its glyphs
    // in one byte, so 300 of them split into 255 and 45.
    for (int i = 0; i < 300; ++i)
        text->AddCharacter('a' + i % 3, 100);
    const auto tags = Define(text.Get());
    ASSERT_EQ(tags.size(), 2u); // the font, then the text
    EXPECT_EQ(tags[1].code, 11u);
    SWFTest::BitReader r(tags[1].body);
    r.U16();
    const unsigned n = r.UB(5);
    for (int i = 0; i < 4; ++i)
        r.SB(n);
    r.ReadMatrix();
    const unsigned glyph_bits = r.U8();
    const unsigned advance_bits = r.U8();
    // Index 2 is the largest and needs two unsigned bits. The advance 100 needs seven bits and a
    // sign bit, hence eight.
    EXPECT_EQ(glyph_bits, 2u);
    EXPECT_EQ(advance_bits, 8u);
    EXPECT_EQ(r.U8(), 0x8Fu); // font, colour, both offsets
    EXPECT_EQ(r.U16(), 1u);
    r.U8();
    r.U8();
    r.U8();
    EXPECT_EQ(r.U16(), 0u);
    EXPECT_EQ(r.U16(), 300u);
    EXPECT_EQ(r.U16(), 320u);
    EXPECT_EQ(r.U8(), 255u);
    for (int i = 0; i < 255; ++i)
    {
        EXPECT_EQ(r.UB(glyph_bits), unsigned(i % 3));
        EXPECT_EQ(r.SB(advance_bits), 100);
    }
    r.Align();
    // Only the record bit is set: font, colour and position carry over from the first record, so
    // the glyph count follows at once.
    EXPECT_EQ(r.U8(), 0x80u); // goes on where the last one stopped
    EXPECT_EQ(r.U8(), 45u);
    for (int i = 0; i < 45; ++i)
    {
        r.UB(glyph_bits);
        r.SB(advance_bits);
    }
    r.Align();
    // A zero flags byte ends the list of records.
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_TRUE(r.AtEnd());
}

TEST(MJSWFTextTest, GlyphIndicesFollowTheFontsCodeTable)
{
    // In version 6 the font holds a, é, ’ in that order (by Unicode), not in
    // the order of their code page bytes (a, ’, é).
    MJAutoInterface2<BlankGlyphs> source(new BlankGlyphs());
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    MJAutoInterface2<MJSWFText> text(new MJSWFText());
    text->SetFont(font.Get(), 12, false, MJSWFColour(0, 255), MJSWFColour(0, 255), 0, 300);
    // Added in falling Unicode order, so that the expected indices 2, 1, 0 differ from the order
    // of adding as well as from the code page order.
    for (uint32_t character : {0x2019u, 0xE9u, uint32_t('a')})
        text->AddCharacter(character, 100);
    const auto tags = Define(text.Get());
    ASSERT_EQ(tags.size(), 2u);
    SWFTest::BitReader r(tags[1].body);
    r.U16();
    const unsigned n = r.UB(5);
    for (int i = 0; i < 4; ++i)
        r.SB(n);
    r.ReadMatrix();
    const unsigned glyph_bits = r.U8();
    const unsigned advance_bits = r.U8();
    EXPECT_EQ(r.U8(), 0x8Fu);
    r.U16();
    r.U8();
    r.U8();
    r.U8();
    r.U16();
    r.U16();
    r.U16();
    ASSERT_EQ(r.U8(), 3u);
    for (unsigned expected : {2u, 1u, 0u})
    {
        EXPECT_EQ(r.UB(glyph_bits), expected);
        r.SB(advance_bits);
    }
}

TEST(MJSWFTextTest, UnderlinesFollowTheUnderlinedRecords)
{
    MJAutoInterface2<BlankGlyphs> source(new BlankGlyphs());
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    MJSWFText text;
    text.SetFont(font.Get(), 12, false, MJSWFColour(0, 255), MJSWFColour(0, 255), 0, 300);
    text.AddCharacter('a', 100);
    // With no underlined run so far there is no shape at all, rather than an empty one.
    EXPECT_EQ(text.GetDecorationShape(), nullptr);
    text.SetFont(font.Get(), 12, true, MJSWFColour(0x0000FF, 255), MJSWFColour(0, 255), 100, 300);
    text.AddCharacter('b', 150);
    text.AddCharacter('c', 150);
    const auto shape = text.GetDecorationShape();
    ASSERT_NE(shape, nullptr);
    // 320 twips high: offset 96/1024 → 30 below the baseline, 64/1024 → 20 thick.
    const MJRect bounds = shape->GetBounds();
    // The underlined run starts at x 100 and its two advances of 150 end it at 400; the plain run
    // before it adds nothing. The line is centred 30 below the baseline at 300, so 330 ± 10 gives
    // 320 and 340.
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.right, 400);
    EXPECT_EQ(bounds.top, 320);
    EXPECT_EQ(bounds.bottom, 340);
}

TEST(MJSWFTextTest, TextThatCannotBeWrittenFailsTheWrite)
{
    MJAutoInterface2<BlankGlyphs> source(new BlankGlyphs());
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    MJAutoInterface2<MJSWFText> noFont(new MJSWFText());
    noFont->AddCharacter('a', 10);
    MJAutoInterface2<MJSWFText> cjk(new MJSWFText());
    cjk->SetFont(font.Get(), 12, false, MJSWFColour(0, 255), MJSWFColour(0, 255), 0, 0);
    cjk->AddCharacter(0x4E2D, 10);
    MJAutoInterface2<MJSWFText> far(new MJSWFText());
    // An offset is stored as a signed 16-bit number, which ends at 32767.
    far->SetFont(font.Get(), 12, false, MJSWFColour(0, 255), MJSWFColour(0, 255), 40000, 0);
    for (MJSWFText* text : {noFont.Get(), cjk.Get(), far.Get()})
    {
        // Declared inside the loop so that a message left by one text cannot satisfy the check for
        // the next.
        MJString error;
        // Before version 6 a font holds only the code page's characters.
        EXPECT_TRUE(Define(text, 5, &error).empty());
        EXPECT_NE(error.GetLength(), 0u);
    }
    // From version 6 the character goes in by its wide code.
    MJString error;
    // This text was refused for version 5 just above, so the check also shows that a refusal does
    // not spoil it for a later write.
    EXPECT_FALSE(Define(cjk.Get(), 6, &error).empty()) << static_cast<const char*>(error);
}
