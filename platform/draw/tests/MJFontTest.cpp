#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/draw/MJDC.h"

namespace
{

const MJColour ms_grey = MJRGB(100, 100, 100);
const MJColour ms_white = MJRGB(255, 255, 255);
const MJColour ms_black = MJRGB(0, 0, 0);
const MJColour ms_yellow = MJRGB(255, 255, 0);

MJBitmap Canvas(int w, int h, MJColour fill = ms_grey)
{
    MJBitmap b(w, h);
    b.Fill(fill);
    return b;
}

MJDrawRect Ink(const MJBitmap& b, MJColour background)
{
    MJDrawRect box;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.GetPixel(x, y) != background)
                box = box.Union(MJDrawRect(x, y, x + 1, y + 1));
    return box;
}

} // namespace

TEST(MJFontTest, FaceNamesMapToTheShippedFamiliesAndSizes)
{
    EXPECT_EQ(MJFont().GetFamily(), "DejaVu Sans");
    EXPECT_EQ(MJFont().GetPixelSize(), 11);
    EXPECT_EQ(MJFont::FromPointSize(100, "Arial").GetFamily(), "Liberation Sans");
    EXPECT_EQ(MJFont::FromPointSize(100, "Arial").GetPixelSize(), 13);
    EXPECT_EQ(MJFont::FromPointSize(90, "times new roman").GetFamily(), "Liberation Serif");
    EXPECT_EQ(MJFont::FromPointSize(90, "Courier New").GetFamily(), "Liberation Mono");
    EXPECT_EQ(MJFont::FromPointSize(90, "No Such Face 123").GetFamily(), "DejaVu Sans");
    EXPECT_TRUE(MJFont::FromPointSize(100, "Marlett").IsSymbolFont());
    EXPECT_FALSE(MJFont().IsSymbolFont());

    MJFontDesc desc;
    desc.face = "Arial";
    desc.height = -14;
    MJFont arial(desc);
    EXPECT_EQ(arial.GetPixelSize(), 14);
    MJTextMetrics m = arial.GetMetrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_EQ(m.internalLeading, m.height - 14);

    // A positive height is the cell height.
    desc.height = 20;
    MJTextMetrics cell = MJFont(desc).GetMetrics();
    EXPECT_NEAR(cell.height, 20, 1);

    desc.height = -14;
    desc.weight = 700;
    EXPECT_GT(MJFont(desc).GetTextExtent("Bold text").cx, arial.GetTextExtent("Bold text").cx);
}

TEST(MJFontTest, ExtentsAddUpOverConcatenationAndFitCountsCutAtCharacters)
{
    for (const MJFont& font : {MJFont(), MJFont::FromPointSize(100, "Arial"),
                               MJFont::FromPointSize(120, "Times New Roman")})
    {
        const std::string parts[] = {"Wa", "ve", "fi", "AV", "To", "\xC3\xA9t\xC3\xA9", " 12"};
        for (const std::string& a : parts)
            for (const std::string& b : parts)
                ASSERT_EQ(font.GetTextExtent(a + b).cx,
                          font.GetTextExtent(a).cx + font.GetTextExtent(b).cx)
                    << a << "|" << b;
    }

    MJBitmap bitmap = Canvas(10, 10);
    MJDC dc(bitmap);
    std::string text = "caf\xC3\xA9 au lait";
    std::vector<int> ends;
    int fit = -1;
    MJDrawSize whole = dc.GetTextExtentExPoint(text, 1000, &fit, &ends);
    EXPECT_EQ(fit, static_cast<int>(text.size()));
    EXPECT_EQ(ends.size(), 12u); // characters, not bytes
    EXPECT_EQ(ends.back(), whole.cx);
    // Up to "caf" and the "é" (bytes 3 and 4) fit exactly at the end of the é.
    dc.GetTextExtentExPoint(text, ends[3], &fit, nullptr);
    EXPECT_EQ(fit, 5);
    dc.GetTextExtentExPoint(text, ends[3] - 1, &fit, nullptr);
    EXPECT_EQ(fit, 3);
    dc.GetTextExtentExPoint(text, 0, &fit, nullptr);
    EXPECT_EQ(fit, 0);
    // Broken UTF-8 measures one replacement character per bad byte.
    EXPECT_EQ(dc.GetTextExtent("\xFF\xFE").cx, 2 * dc.GetTextExtent("\xEF\xBF\xBD").cx);
}

TEST(MJFontTest, AbbreviationFitsItsWidth)
{
    MJBitmap bitmap = Canvas(10, 10);
    MJDC dc(bitmap);
    std::string text = "A rather long layer name that will not fit";
    EXPECT_EQ(dc.AbbreviateText(text, 1000), text);
    for (int width : {200, 120, 60, 25})
    {
        std::string shown = dc.AbbreviateText(text, width);
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_LE(dc.GetTextExtent(shown).cx, width);
        // One character more would not have fitted.
        std::string prefix = shown.substr(0, shown.size() - 3);
        if (prefix.size() < text.size())
        {
            EXPECT_GT(dc.GetTextExtent(text.substr(0, prefix.size() + 1) + "...").cx, width);
        }
    }
    EXPECT_EQ(dc.AbbreviateText(text, 2), "...");
}

TEST(MJFontTest, OpaqueAndClippedTextStaysInsideItsRectangle)
{
    MJBitmap b = Canvas(120, 30);
    MJDC dc(b);
    dc.SetTextColour(ms_black);
    dc.SetBkColour(ms_yellow);
    MJDrawRect box(10, 5, 60, 20);
    dc.ExtTextOut(4, 3, MJTextOut::Opaque | MJTextOut::Clipped, &box,
                  "Clipped text that runs far beyond its box");
    EXPECT_EQ(Ink(b, ms_grey), box);
    // Some of the text was drawn inside.
    int dark = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            dark += b.GetPixel(x, y) != ms_yellow;
    EXPECT_GT(dark, 20);

    // In opaque mode a plain text fills exactly its cells.
    MJBitmap c = Canvas(200, 30);
    MJDC dcc(c);
    dcc.SetBkColour(ms_white);
    dcc.TextOut(7, 4, "Cells");
    MJDrawSize extent = dcc.GetTextExtent("Cells");
    EXPECT_EQ(Ink(c, ms_grey), MJDrawRect(MJDrawPoint(7, 4), extent));

    // Transparent: only the glyphs, within the cells.
    MJBitmap t = Canvas(200, 30);
    MJDC dct(t);
    dct.SetBkMode(MJBkMode::Transparent);
    dct.TextOut(7, 4, "Cells");
    MJDrawRect ink = Ink(t, ms_grey);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_EQ(ink.Intersect(MJDrawRect(MJDrawPoint(7, 4), extent)), ink);
}

TEST(MJFontTest, DrawTextAlignsAbbreviatesAndUnderlinesThePrefix)
{
    MJBitmap b = Canvas(200, 40);
    MJDC dc(b);
    dc.SetBkMode(MJBkMode::Transparent);
    MJDrawRect box(20, 5, 180, 35);
    int height = dc.DrawText(
        "Middle", box, MJTextFormat::SingleLine | MJTextFormat::Center | MJTextFormat::VCenter);
    EXPECT_EQ(height, dc.GetTextMetrics().height);
    MJDrawRect ink = Ink(b, ms_grey);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 3);

    // The ellipsis form keeps within the rectangle.
    MJBitmap e = Canvas(200, 20);
    MJDC dce(e);
    dce.SetBkMode(MJBkMode::Transparent);
    MJDrawRect narrow(5, 2, 70, 18);
    dce.DrawText("Something much too long for the space", narrow,
                 MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::EndEllipsis);
    EXPECT_EQ(Ink(e, ms_grey).Intersect(narrow), Ink(e, ms_grey));

    // Measuring only.
    MJDrawRect measure(0, 0, 0, 0);
    dce.DrawText("Two\nlines", measure, MJTextFormat::CalcRect);
    EXPECT_EQ(measure.Height(), 2 * dce.GetTextMetrics().height);
    EXPECT_EQ(measure.Width(), dce.GetTextExtent("lines").cx);

    // "&F" underlines the F one pixel below the ascent; "&&" is an "&".
    MJBitmap u = Canvas(100, 20);
    MJDC dcu(u);
    dcu.SetBkMode(MJBkMode::Transparent);
    MJDrawRect line(0, 0, 100, 20);
    dcu.DrawText("&File", line, MJTextFormat::SingleLine);
    int underline = dcu.GetTextMetrics().ascent + 1;
    int f = dcu.GetTextExtent("F").cx;
    for (int x = 0; x < f; ++x)
        EXPECT_EQ(u.GetPixel(x, underline), ms_black) << x;
    EXPECT_EQ(u.GetPixel(f + 1, underline), ms_grey);
    MJDrawRect calc(0, 0, 0, 0);
    dcu.DrawText("A&&B", calc, MJTextFormat::CalcRect | MJTextFormat::SingleLine);
    EXPECT_EQ(calc.Width(), dcu.GetTextExtent("A&B").cx);
}

TEST(MJFontTest, TheFiveSymbolGlyphsAreCentredInTheirCells)
{
    MJFontDesc desc;
    desc.face = "Marlett";
    desc.height = -20;
    MJFont symbols(desc);
    const char glyphs[] = {'a', '8', '0', '2', 'r'};
    for (char g : glyphs)
    {
        SCOPED_TRACE(g);
        MJBitmap b = Canvas(40, 30);
        MJDC dc(b);
        dc.SelectFont(symbols);
        dc.SetBkColour(ms_white);
        dc.SetTextColour(ms_black);
        std::string text(1, g);
        EXPECT_EQ(dc.GetTextExtent(text), MJDrawSize(20, 20));
        dc.TextOut(10, 5, text);
        // The cell is filled with the background; the glyph sits centred.
        EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(10, 5, 30, 25));
        MJDrawRect glyph = Ink(b.Copy(MJDrawRect(10, 5, 30, 25)), ms_white);
        ASSERT_FALSE(glyph.IsEmpty());
        EXPECT_NEAR(glyph.left + glyph.right, 20, 2);
        EXPECT_GE(glyph.Width(), 5);
        if (g != '0') // the minimise bar sits low in its cell
        {
            EXPECT_NEAR(glyph.top + glyph.bottom, 20, 2);
        }
        else
        {
            EXPECT_GT(glyph.top, 10);
        }
    }
}

TEST(MJFontTest, FamiliesListTheShippedFacesAsTrueType)
{
    std::vector<MJFontFamily> families = MJEnumFontFamilies();
    for (const char* name :
         {"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Liberation Mono"})
    {
        auto found = std::find_if(families.begin(), families.end(),
                                  [name](const MJFontFamily& f) { return f.name == name; });
        ASSERT_NE(found, families.end()) << name;
        EXPECT_TRUE(found->trueType);
        EXPECT_EQ(found->charSet, 0);
    }
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                               [](const MJFontFamily& a, const MJFontFamily& b)
                               { return a.name < b.name; }));
}
