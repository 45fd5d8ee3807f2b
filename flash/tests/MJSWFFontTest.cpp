/*
 * Checks embedded fonts by writing them and reading the resulting tag back field by field. A fake
 * glyph source supplies plain squares whose advance gives away the code they were asked for, so a
 * test can tell which glyph ended up at which index. A font is filled with characters, written
 * through Define for a chosen version, and parsed by ReadFont, which checks the layout of the tag
 * as it goes. Versions 5 and 6 are compared because codes are code-page bytes in the first and
 * 16-bit Unicode in the second. The last test covers how the resource manager shares fonts.
 */
#include "flash/MJSWFFont.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFStringEncoding.h"

#include "SWFTestDefine.h"

#include <gtest/gtest.h>

#include <array>

using namespace MJFlash;

namespace
{
using SWFTest::Define;
using Bytes = std::vector<uint8_t>;

// Every glyph is a square 100 units wide whose advance is 500 + its code.
class SquareGlyphs : public MJSWFFontGlyphSource
{
public:
    explicit SquareGlyphs(const char* name, bool bold = false) : m_name(name), m_bold(bold) {}

    // Draws the outline in y-down coordinates: a move to (0, -100), then right, down, left and up
    // by 100, which ends where it began. Bounds are given as left, top, right, bottom, so the
    // square stands on the baseline.
    void GetGlyphShape(std::unique_ptr<MJFShape>& shape, int code, int bounds[4],
                       int& advance) override
    {
        shape = std::make_unique<MJFShape>(1, 0);
        shape->AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, -100));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(100, 0));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(0, 100));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(-100, 0));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(0, -100));
        shape->AddRecord(new MJFShapeEndRecord());
        bounds[0] = 0;
        bounds[1] = -100;
        bounds[2] = 100;
        bounds[3] = 0;
        // The advance makes a glyph recognisable after the write: 'A' (65) gives 565, the byte
        // 0x80 gives 628.
        advance = 500 + code;
        ++glyph_requests;
    }
    bool IsSameSource(MJAutoInterface2<MJSWFFontGlyphSource> other) override
    {
        // A source of another class casts to null and counts as different. Italic is not compared
        // because it is the same for all sources of this class.
        auto* same = dynamic_cast<SquareGlyphs*>(other.Get());
        return same != nullptr && same->m_name == m_name && same->m_bold == m_bold;
    }
    MJString GetFontName() override { return m_name; }
    bool IsBold() override { return m_bold; }
    bool IsItalic() override { return true; }
    int GetHeight() override { return 1100; }
    int GetAscent() override { return 800; }
    int GetDescent() override { return 300; }
    int GetLeading() override { return 76; }
    int GetLineThickness() override { return 61; }
    int GetLineOffset() override { return -92; }
    int GetTotalKerningPairs() override { return 3; }
    int GetKerningPair(int index, int& first, int& second) override
    {
        // Codes are in code-page form: 0x80 is the euro sign, which a version 6 font has to write
        // as 0x20AC. The pair with z is dropped from a font that has no z.
        const int pairs[3][3] = {{'A', 'V', -80}, {'A', 'z', -5}, {0x80, 'A', 12}};
        first = pairs[index][0];
        second = pairs[index][1];
        return pairs[index][2];
    }

    int glyph_requests = 0;

private:
    MJString m_name;
    bool m_bold;
};

struct Font
{
    unsigned id, flags;
    std::string name;
    unsigned glyphs;
    std::vector<unsigned> codes;
    unsigned ascent, descent;
    int leading;
    std::vector<int> advances;
    std::vector<std::array<int, 3>> kerning;
};

// Reads the body strictly in file order, since the size of later fields depends on the flags and
// glyph count read first. The layout part is read without looking at its flag, so the font must
// have one. Mismatches are reported as test failures, but reading goes on.
Font ReadFont(const SWFTest::Tag& tag)
{
    EXPECT_EQ(tag.code, 48u);
    SWFTest::BitReader r(tag.body);
    Font f;
    f.id = r.U16();
    f.flags = r.U8();
    r.U8();
    const unsigned length = r.U8();
    for (unsigned i = 0; i < length; ++i)
        f.name += static_cast<char>(r.U8());
    f.glyphs = r.U16();
    const bool wide_offsets = f.flags & 0x08;
    const bool wide_codes = f.flags & 0x04;
    const size_t table = r.Position();
    std::vector<uint32_t> offsets;
    // There is one offset more than there are glyphs; the last points past the shapes to the code
    // table. All count from the start of the offset table itself.
    for (unsigned i = 0; i <= f.glyphs; ++i)
        offsets.push_back(wide_offsets ? r.U32() : r.U16());
    // Each glyph: fill bits 1, line bits 0, a square, the end.
    for (unsigned i = 0; i < f.glyphs; ++i)
    {
        EXPECT_EQ(r.Position() - table, offsets[i]);
        EXPECT_EQ(r.UB(4), 1u);
        EXPECT_EQ(r.UB(4), 0u);
        EXPECT_EQ(r.UB(1), 0u);
        EXPECT_EQ(r.UB(5), 0x03u); // FillStyle0 and a move
        // Five bits give the width of the two move coordinates; x is skipped and y must be the
        // square's top, -100.
        const unsigned n = r.UB(5);
        r.SB(n);
        EXPECT_EQ(r.SB(n), -100);
        EXPECT_EQ(r.UB(1), 1u); // FillStyle0 = 1
        for (int k = 0; k < 4; ++k)
        {
            // Two set bits mean a straight edge. The next four hold the width less 2, then comes a
            // 0 for an edge along one axis and a bit choosing the axis, so a single delta follows.
            EXPECT_EQ(r.UB(2), 3u);
            const unsigned bits = r.UB(4) + 2;
            EXPECT_EQ(r.UB(1), 0u);
            r.UB(1);
            r.SB(bits);
        }
        EXPECT_EQ(r.UB(6), 0u);
        r.Align();
    }
    EXPECT_EQ(r.Position() - table, offsets[f.glyphs]);
    for (unsigned i = 0; i < f.glyphs; ++i)
        f.codes.push_back(wide_codes ? r.U16() : r.U8());
    f.ascent = r.U16();
    f.descent = r.U16();
    f.leading = static_cast<int16_t>(r.U16());
    for (unsigned i = 0; i < f.glyphs; ++i)
        f.advances.push_back(static_cast<int16_t>(r.U16()));
    for (unsigned i = 0; i < f.glyphs; ++i)
    {
        // The bounds of each glyph have their own bit width and are padded to a whole byte; the
        // values are read past and not checked.
        const unsigned n = r.UB(5);
        for (int k = 0; k < 4; ++k)
            r.SB(n);
        r.Align();
    }
    const unsigned pairs = r.U16();
    for (unsigned i = 0; i < pairs; ++i)
    {
        const int first = static_cast<int>(wide_codes ? r.U16() : r.U8());
        const int second = static_cast<int>(wide_codes ? r.U16() : r.U8());
        f.kerning.push_back({first, second, static_cast<int16_t>(r.U16())});
    }
    EXPECT_TRUE(r.AtEnd());
    return f;
}

} // namespace

TEST(MJSWFFontTest, Version6FontHasUnicodeCodesLayoutAndTheKerningOfItsGlyphs)
{
    MJAutoInterface2<SquareGlyphs> source(new SquareGlyphs("Caf\xC3\xA9", true));
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    font->AddCharacters("VA\xE2\x82\xAC"); // V, A, €
    font->AddNumbers();
    // Glyphs are ordered by code, not by the order of adding: the ten digits take 0 to 9, then A
    // is 10, V 11 and the euro sign 12.
    EXPECT_EQ(font->GetGlyphIndex('0', 6), 0);
    EXPECT_EQ(font->GetGlyphIndex('A', 6), 10);
    EXPECT_EQ(font->GetGlyphIndex(0x20AC, 6), 12);
    EXPECT_EQ(font->GetGlyphIndex('z', 6), -1);
    const auto tags = Define(font.Get(), 6);
    ASSERT_EQ(tags.size(), 1u);
    const Font f = ReadFont(tags[0]);
    EXPECT_EQ(f.flags, 0x80u | 0x04u | 0x02u | 0x01u); // layout, wide codes, italic, bold
    EXPECT_EQ(f.name, "Caf\xC3\xA9");
    EXPECT_EQ(f.glyphs, 13u);
    EXPECT_EQ(f.codes.front(), unsigned('0'));
    EXPECT_EQ(f.codes[10], unsigned('A'));
    EXPECT_EQ(f.codes[11], unsigned('V'));
    EXPECT_EQ(f.codes[12], 0x20ACu);
    EXPECT_EQ(f.ascent, 800u);
    EXPECT_EQ(f.descent, 300u);
    EXPECT_EQ(f.leading, 76);
    EXPECT_EQ(f.advances[10], 500 + 'A');
    // A-z is left out: no z in the font. € is written by its Unicode code.
    ASSERT_EQ(f.kerning.size(), 2u);
    EXPECT_EQ(f.kerning[0], (std::array<int, 3>{'A', 'V', -80}));
    EXPECT_EQ(f.kerning[1], (std::array<int, 3>{0x20AC, 'A', 12}));
    // Thirteen glyphs, thirteen requests: neither the lookups above nor the write asks for a glyph
    // twice.
    EXPECT_EQ(source->glyph_requests, 13);
}

TEST(MJSWFFontTest, Version5FontUsesTheCodePage)
{
    MJAutoInterface2<SquareGlyphs> source(new SquareGlyphs("Caf\xC3\xA9"));
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    font->AddCharacters("\xE2\x82\xAC");
    const Font f = ReadFont(Define(font.Get(), 5).at(0));
    EXPECT_EQ(f.flags, 0x80u | 0x10u | 0x02u); // layout, ANSI, italic
    // The é is one byte here, against two in the version 6 name.
    EXPECT_EQ(f.name, "Caf\xE9");
    EXPECT_EQ(f.codes, (std::vector<unsigned>{0x80}));
}

TEST(MJSWFFontTest, TheCodeTableIsSortedByTheCodesItWrites)
{
    // From version 6 the bytes 0x80 to 0x9F stand for characters far above
    // the bytes after them: the glyphs are ordered by Unicode there, by byte
    // before, and the glyph indices follow.
    MJAutoInterface2<SquareGlyphs> source(new SquareGlyphs("F"));
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    // a é ÿ € Š Œ ’ ™ Ÿ
    font->AddCharacters(
        "a\xC3\xA9\xC3\xBF\xE2\x82\xAC\xC5\xA0\xC5\x92\xE2\x80\x99\xE2\x84\xA2\xC5\xB8");
    const struct
    {
        int version;
        std::vector<unsigned> codes;
    } cases[] = {
        {6, {'a', 0xE9, 0xFF, 0x152, 0x160, 0x178, 0x2019, 0x20AC, 0x2122}},
        {5, {'a', 0x80, 0x8A, 0x8C, 0x92, 0x99, 0x9F, 0xE9, 0xFF}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        const Font f = ReadFont(Define(font.Get(), c.version).at(0));
        EXPECT_EQ(f.codes, c.codes);
        ASSERT_EQ(f.advances.size(), c.codes.size());
        for (uint8_t code : font->GetCodes())
        {
            const uint32_t character = MJSWFCodePageToUnicode(code);
            const int index = font->GetGlyphIndex(character, c.version);
            ASSERT_GE(index, 0);
            EXPECT_EQ(font->GetCodesInOrder(c.version)[static_cast<size_t>(index)], character);
            // The advance follows the glyph, not the index: the euro sign is at index 7 in version
            // 6 and 1 in version 5, with 628 both times.
            EXPECT_EQ(f.advances[static_cast<size_t>(index)], 500 + code) << int(code);
        }
    }
}

TEST(MJSWFFontTest, AllCharactersLeaveOutTheCodePagesHoles)
{
    MJAutoInterface2<SquareGlyphs> source(new SquareGlyphs("F"));
    MJSWFFont font(source.Get());
    font.AddAllCharactersInFont();
    font.AddLowerCaseLetters();
    font.AddUpperCaseLetters();
    // 0x20 to 0x7E are 95 codes, 0x80 to 0x9F give 27 of 32 because five are unassigned, and 0xA0
    // to 0xFF are 96. The letters added again after that do not count twice.
    EXPECT_EQ(font.GetCodes().size(), 95u + 27u + 96u);
    EXPECT_EQ(font.GetGlyphIndex(0x81, 6), -1);
    EXPECT_EQ(font.GetGlyphIndex(0x7F, 6), -1);
    EXPECT_NE(font.GetGlyphIndex(0x178, 6), -1); // Ÿ, the code page's 0x9F
}

// From version 6 a font holds characters beyond the code page by their wide
// codes, the glyph source asked for them by their Unicode code points; before
// version 6 such a character fails the write.
TEST(MJSWFFontTest, CharactersBeyondTheCodePageNeedVersion6)
{
    MJAutoInterface2<SquareGlyphs> source(new SquareGlyphs("F"));
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source.Get()));
    font->AddCharacters("a\xCE\xA9\xD0\x96\xE4\xB8\xAD"); // a, Ω, Ж and a CJK character
    EXPECT_EQ(font->GetGlyphIndex('a', 6), 0);
    EXPECT_EQ(font->GetGlyphIndex(0x3A9, 6), 1);
    EXPECT_EQ(font->GetGlyphIndex(0x416, 6), 2);
    EXPECT_EQ(font->GetGlyphIndex(0x4E2D, 6), 3);
    const Font f = ReadFont(Define(font.Get(), 6).at(0));
    EXPECT_EQ(f.codes, (std::vector<unsigned>{'a', 0x3A9, 0x416, 0x4E2D}));
    EXPECT_EQ(f.advances, (std::vector<int>{500 + 'a', 500 + 0x3A9, 500 + 0x416, 500 + 0x4E2D}));
    EXPECT_TRUE(MJSWFFont::CanHold(0x4E2D, 6));
    EXPECT_FALSE(MJSWFFont::CanHold(0x4E2D, 5));
    // U+1F600 needs more than the 16 bits of a wide code.
    EXPECT_FALSE(MJSWFFont::CanHold(0x1F600, 6));
    EXPECT_TRUE(MJSWFFont::CanHold(0xE9, 5));

    MJString error;
    EXPECT_TRUE(Define(font.Get(), 5, &error).empty());
    // The message names the first character in code order that version 5 cannot hold.
    EXPECT_EQ(std::string(error), "The character U+03A9 has no glyph in an embedded font.");
    MJAutoInterface2<MJSWFFont> astral(new MJSWFFont(source.Get()));
    astral->AddCharacters("\xF0\x9F\x98\x80");
    EXPECT_TRUE(Define(astral.Get(), 6, &error).empty());
    EXPECT_NE(error.GetLength(), 0u);
}

TEST(MJSWFFontTest, ResourceManagerSharesAFontBetweenSourcesOfTheSameFont)
{
    MJSWFResourceManager manager(nullptr);
    MJAutoInterface2<SquareGlyphs> a(new SquareGlyphs("Serif"));
    MJAutoInterface2<SquareGlyphs> b(new SquareGlyphs("Serif"));
    MJAutoInterface2<SquareGlyphs> bold(new SquareGlyphs("Serif", true));
    // The two plain Serif sources are separate objects, so getting the same font back depends on
    // IsSameSource, which compares name and weight.
    const auto first = manager.GetFont(a.Get());
    EXPECT_EQ(manager.GetFont(b.Get()), first);
    EXPECT_NE(manager.GetFont(bold.Get()), first);
    EXPECT_EQ(manager.GetFont(nullptr), nullptr);
    // By face and style: the font a source gave, or none.
    EXPECT_EQ(manager.GetFont("Serif", false, true), first);
    EXPECT_EQ(manager.GetFont("Serif", true, true), manager.GetFont(bold.Get()));
    // All sources here are italic, so asking for upright finds nothing even though the face is
    // known.
    EXPECT_EQ(manager.GetFont("Serif", false, false), nullptr);
    EXPECT_EQ(manager.GetFont("Sans", false, true), nullptr);
}
