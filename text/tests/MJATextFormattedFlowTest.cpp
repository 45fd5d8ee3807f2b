#include "text/MJATextFormattedFlow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basic/MJImage2.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextGDIDrawBuffer.h"

namespace
{

using ItemStyle = MJAutoInterface2<const MJATextItemStyle>;
using ParagraphStyle = MJAutoInterface2<const MJATextParagraphStyle>;
using Type = MJATextFlow::IndexType;

// Fixed metrics: a font of size s (tenths of a point) gives every byte an
// advance of s / 10 pixels, an ascent of 8s / 100 and a descent of 2s / 100.
// Size 100 is 10 pixels a character and 10 high. Its bounding rectangles
// reach one pixel beyond the text on either side, so that they differ from
// the text's rectangle. It also records what is drawn.
class FakeFont : public MJATextFontIdentifier
{
public:
    MJString face;
    int size = 0;
    bool bold = false;
    MJTextMetrics metrics;
};

class FakeDrawBuffer final : public MJATextDrawBuffer
{
public:
    ~FakeDrawBuffer() = default;
    std::vector<MJATextFont> m_fonts;
    std::vector<std::string> log;
    int m_extentSpace = 0, m_extentCount = 0;

    MJATextFont GetFont(const char* face, int size, bool bold, bool italic, bool underline) override
    {
        if (std::strcmp(face, "Missing") == 0)
            return MJATextFont();
        for (const MJATextFont& f : m_fonts)
        {
            auto* fake = static_cast<FakeFont*>(f.Get());
            if (fake->face == face && fake->size == size && fake->bold == bold)
                return f;
        }
        auto* fake = new FakeFont;
        fake->face = face;
        fake->size = size;
        fake->bold = bold;
        fake->metrics.ascent = size * 8 / 100;
        fake->metrics.descent = size * 2 / 100;
        fake->metrics.height = fake->metrics.ascent + fake->metrics.descent;
        m_fonts.emplace_back(fake);
        return m_fonts.back();
    }
    const MJTextMetrics* GetFontMetrics(const MJATextFontIdentifier* font) override
    {
        auto* fake = dynamic_cast<const FakeFont*>(font);
        return fake ? &fake->metrics : nullptr;
    }
    void FitCharacters(const MJATextFontIdentifier* font, const MJString& text, int maxWidth,
                       int& fitted, MJAutoArrayPtr2<int>& extents, MJDrawSize& size,
                       MJDrawRect& bounding) override
    {
        auto* fake = dynamic_cast<const FakeFont*>(font);
        const int n = static_cast<int>(text.GetLength());
        extents.Reset(new int[n + 1]());
        int x = 0, spaces = 0;
        fitted = 0;
        for (int i = 0; i < n; ++i)
        {
            x += Advance(fake, text.GetAt(i), spaces);
            extents[i] = x;
            if (x <= maxWidth && fitted == i)
                fitted = i + 1;
        }
        size = MJDrawSize(x, fake->metrics.height);
        bounding = MJDrawRect(-1, 0, x + 1, fake->metrics.height);
    }
    void FitCharacters(const MJATextFontIdentifier* font, const MJString& text, int maxWidth,
                       int& fitted, MJAutoArrayPtr2<int>& extents, MJDrawSize& size) override
    {
        MJDrawRect scratch;
        FitCharacters(font, text, maxWidth, fitted, extents, size, scratch);
    }
    MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text,
                             MJDrawRect& bounding) override
    {
        auto* fake = dynamic_cast<const FakeFont*>(font);
        int x = 0, spaces = 0;
        for (unsigned i = 0; i < text.GetLength(); ++i)
            x += Advance(fake, text.GetAt(i), spaces);
        bounding = MJDrawRect(-1, 0, x + 1, fake->metrics.height);
        return MJDrawSize(x, fake->metrics.height);
    }
    MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text) override
    {
        MJDrawRect scratch;
        return GetTextExtent(font, text, scratch);
    }
    void SetExtentJustificationSpace(int space, int count) override
    {
        m_extentSpace = space;
        m_extentCount = count;
    }
    void ResetExtentJustificationSpace() override { m_extentSpace = m_extentCount = 0; }

    MJATextFont GetFont() const override { return m_font; }
    void SetFont(MJATextFontIdentifier* font) override
    {
        m_font.Assign(font);
        auto* fake = static_cast<FakeFont*>(font);
        log.push_back("font " + std::string(static_cast<const char*>(fake->face)) + " " +
                      std::to_string(fake->size));
    }
    std::uint32_t GetTextColour() const override { return m_colour; }
    void SetTextColour(std::uint32_t colour) override
    {
        m_colour = colour;
        log.push_back("colour " + std::to_string(colour));
    }
    std::uint32_t GetTextBackgroundColour() const override { return 0; }
    void SetTextBackgroundColour(std::uint32_t) override {}
    void GetUnderlinePosition(int&, int& thickness) const override { thickness = -1; }
    void SetUnderlinePosition(int, int) override {}
    void DrawTextA(const MJString& text, const MJDrawRect& r) override
    {
        log.push_back("text \"" + std::string(static_cast<const char*>(text)) + "\" " + Rect(r));
    }
    void SetDrawJustificationSpace(int space, int count) override
    {
        log.push_back("justify " + std::to_string(space) + " " + std::to_string(count));
    }
    void ResetDrawJustificationSpace() override { log.push_back("justify reset"); }
    void DrawInvertedRect(const MJDrawRect& r) override { log.push_back("invert " + Rect(r)); }

    static std::string Rect(const MJDrawRect& r)
    {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    }

private:
    int Advance(const FakeFont* font, char c, int& spaces) const
    {
        int advance = font->size / 10;
        if (c == ' ' && m_extentCount > 0 && spaces++ < m_extentCount)
            advance += m_extentSpace / m_extentCount;
        return advance;
    }

    MJATextFont m_font;
    std::uint32_t m_colour = 0;
};

ItemStyle Item(const char* face, int size, std::uint32_t colour = 0xFF000000u)
{
    auto* style = new MJATextItemStyle;
    style->SetFontName(face);
    style->SetFontSize(size);
    style->SetColour(colour);
    return ItemStyle(style);
}

ParagraphStyle Paragraph(MJATextParagraphStyle::JustificationType justification, int left = 0,
                         int right = 0, int indent = 0)
{
    auto* style = new MJATextParagraphStyle;
    style->SetJustification(justification);
    style->SetLeftMargin(left);
    style->SetRightMargin(right);
    style->SetFirstIndent(indent);
    return ParagraphStyle(style);
}

struct Laid
{
    FakeDrawBuffer info;
    MJATextFormattedFlow flow;

    Laid(const char* text, int width, ParagraphStyle style = ParagraphStyle())
    {
        flow.SetTextDrawInfo(&info);
        flow.SetPageRect(MJDrawRect(0, 0, width, 300));
        flow.ReplaceSelection(text);
        if (style)
        {
            flow.SetSelection(0, flow.GetLength());
            flow.SetParagraphStyle(style);
        }
        EXPECT_TRUE(flow.Check()) << flow.Trace();
    }
    std::string Trace() const { return static_cast<const char*>(flow.Trace()); }
    // Each line's rectangle.
    std::vector<MJDrawRect> Lines() const
    {
        std::vector<MJDrawRect> lines;
        if (flow.GetTotalLines() == 0)
            return lines;
        MJATextFormattedFlow::Accessor a(&flow);
        do
            lines.push_back(a.GetLineRect());
        while (a.GotoNextLine());
        return lines;
    }
};

std::string R(const MJDrawRect& r)
{
    return FakeDrawBuffer::Rect(r);
}

} // namespace

TEST(MJATextFormattedFlowTest, ANewFlowHasOneEmptyLineOnceItCanMeasure)
{
    MJATextFormattedFlow flow;
    EXPECT_EQ(flow.GetPageRect(), MJDrawRect(0, 0, 200, 300));
    Type type = MJATextFlow::IndexAny;
    // Without a draw info nothing is laid out.
    EXPECT_EQ(flow.GetTotalLines(), 0);
    EXPECT_EQ(flow.GetIndexFromPoint(MJDrawPoint(5, 5), type), -1);
    EXPECT_EQ(flow.GetCharacterRect(0, MJATextFlow::IndexAny), MJDrawRect());
    EXPECT_EQ(flow.GetTextHeight(), 0);
    EXPECT_EQ(flow.GetMaxLineWidth(), 0);
    int start = 7, characters = 7;
    EXPECT_EQ(flow.GetLineFromIndex(0, start, characters), -1);
    FakeDrawBuffer buffer;
    flow.Draw(&buffer, MJDrawRect(), true);
    EXPECT_TRUE(buffer.log.empty());

    // The default style's font: Times New Roman, 10 points, one space high.
    flow.SetTextDrawInfo(&buffer);
    ASSERT_EQ(flow.GetTotalLines(), 1);
    EXPECT_EQ(flow.Trace(), "\n");
    EXPECT_EQ(flow.GetCharacterRect(0, MJATextFlow::IndexAny), MJDrawRect(0, 0, 0, 10));
    EXPECT_EQ(flow.GetIndexFromPoint(MJDrawPoint(50, 50), type), 0);
    EXPECT_EQ(type, MJATextFlow::IndexStart);
    EXPECT_EQ(flow.GetTextHeight(), 10);
    EXPECT_TRUE(flow.GetBoundingRect().IsEmpty());
    MJATextFormattedFlow::Accessor a(&flow);
    EXPECT_EQ(a.GetBlockText(), "");
    EXPECT_EQ(static_cast<FakeFont*>(a.GetBlockFont().Get())->face, "Times New Roman");
    EXPECT_EQ(static_cast<FakeFont*>(a.GetBlockFont().Get())->size, 100);
}

TEST(MJATextFormattedFlowTest, LinesBreakAfterSpacesOrWhereTheLineEnds)
{
    struct Case
    {
        const char* text;
        int width;
        const char* lines;
    };
    const Case cases[] = {
        // After the last space that fits; the space stays on the upper line.
        {"abc def ghi", 75, "abc \ndef ghi\n"},
        {"abc def ghi", 110, "abc def ghi\n"},
        {"a b c d", 35, "a \nb \nc d\n"},
        // A word longer than the line is cut where the line ends.
        {"abcdefghij", 35, "abc\ndef\nghi\nj\n"},
        {"ab abcdefgh", 45, "ab \nabcd\nefgh\n"},
        // At least one character a line, however narrow the page.
        {"ab", 5, "a\nb\n"},
        {"ab", 0, "a\nb\n"},
        {"ab", -20, "a\nb\n"},
        // A newline ends its paragraph's last line and is measured there.
        {"ab\ncd", 200, "ab\\n\ncd\n"},
        {"ab\n\ncd", 200, "ab\\n\n\\n\ncd\n"},
        {"ab\n", 200, "ab\\n\n\n"},
        // Spaces only break: a line full of them still breaks after the last.
        {"    x", 25, "  \n  \nx\n"},
        // A tab ends a block but is measured like any character.
        {"a\tb c", 200, "a\t|b c\n"},
        // Without a space on the line, it ends where fitting stopped.
        {"a\tbc d", 35, "a\t|b\nc d\n"},
    };
    for (const Case& c : cases)
    {
        Laid laid(c.text, c.width);
        EXPECT_EQ(laid.Trace(), c.lines) << c.text << " in " << c.width;
    }

    // Lines longer than the measurer is first handed break where short ones
    // do: a word longer than the line is cut at the line's end, and words
    // break after the last space that fits.
    const auto repeat = [](const std::string& piece, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    const struct
    {
        std::string text;
        int width;
        std::string lines;
    } longCases[] = {
        {repeat("x", 900), 3000, repeat(repeat("x", 300) + "\n", 3)},
        {repeat("abcdef ", 100), 3000,
         repeat(repeat("abcdef ", 42) + "\n", 2) + repeat("abcdef ", 16) + "\n"},
        {repeat("ab ", 30) + repeat("y", 2000), 8000,
         repeat("ab ", 30) + "\n" + repeat("y", 800) + "\n" + repeat("y", 800) + "\n" +
             repeat("y", 400) + "\n"},
    };
    for (const auto& c : longCases)
    {
        Laid laid(c.text.c_str(), c.width);
        EXPECT_EQ(laid.Trace(), c.lines) << c.text.size() << " in " << c.width;
    }
}

TEST(MJATextFormattedFlowTest, AlignmentPlacesLinesAndCollapsesTheBreakingSpace)
{
    using J = MJATextParagraphStyle;
    struct Case
    {
        J::JustificationType justification;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The final space of a broken line takes no width, so right and
        // centred lines align on their last visible character.
        {J::Left, "abc def ghi", 75, {"(0,0,30,10)", "(0,10,70,20)"}},
        {J::Right, "abc def ghi", 75, {"(45,0,75,10)", "(5,10,75,20)"}},
        {J::Centre, "abc def ghi", 75, {"(22,0,52,10)", "(2,10,72,20)"}},
        // A forced character wider than the page starts a right line left of 0.
        {J::Right, "W", 4, {"(-6,0,4,10)"}},
        {J::Centre, "W", 5, {"(-2,0,8,10)"}},
        // A paragraph's newline has its width, and its last line keeps a final space.
        {J::Right, "ab\ncd ", 100, {"(70,0,100,10)", "(70,10,100,20)"}},
    };
    for (const Case& c : cases)
    {
        Laid laid(c.text, c.width, Paragraph(c.justification));
        std::vector<std::string> lines;
        for (const MJDrawRect& r : laid.Lines())
            lines.push_back(R(r));
        EXPECT_EQ(lines, c.lines) << c.text << " justified " << c.justification;
    }
}

TEST(MJATextFormattedFlowTest, FullLinesSpreadTheirSpareWidthOverTheirSpaces)
{
    // Full paragraphs fit a word (with its spaces) a block.
    Laid laid("aa bb cc dd ee ff", 95, Paragraph(MJATextParagraphStyle::Full));
    EXPECT_EQ(laid.Trace(), "aa |bb |cc \ndd |ee |ff\n");
    // 15 spare pixels over the first line's two spaces that keep their
    // width: the first takes (2/2 + 15) / 2 = 8, the last with spaces the
    // remaining 7; the collapsed final space takes nothing. The line is
    // exactly as wide as the page; the paragraph's last line stays left.
    std::vector<std::vector<int>> expected = {{8, 7, 0}, {0, 0, 0}};
    MJATextFormattedFlow::Accessor a(&laid.flow);
    std::vector<std::vector<int>> shares;
    std::vector<std::string> rects;
    do
    {
        shares.emplace_back();
        do
        {
            shares.back().push_back(a.GetBlockJustificationSpace());
            rects.push_back(R(a.GetBlockRect()));
        } while (a.GotoNextBlock());
    } while (a.GotoNextLine());
    EXPECT_EQ(shares, expected);
    EXPECT_EQ(rects, (std::vector<std::string>{"(0,0,38,10)", "(38,0,75,10)", "(75,0,95,10)",
                                               "(0,10,30,20)", "(30,10,60,20)", "(60,10,80,20)"}));
    EXPECT_EQ(laid.Lines()[0].Width(), 95);

    // A justified block's last extent takes its share, and it is drawn with
    // its share over its spaces; a block without a share is drawn plain.
    MJATextFormattedFlow::Accessor first(&laid.flow);
    EXPECT_EQ(first.GetBlockExtents()[2], 38);
    FakeDrawBuffer buffer;
    laid.flow.Draw(&buffer, MJDrawRect(), false);
    std::vector<std::string> justify;
    for (const std::string& entry : buffer.log)
        if (entry.rfind("justify", 0) == 0 || entry.rfind("text", 0) == 0)
            justify.push_back(entry);
    EXPECT_EQ(justify,
              (std::vector<std::string>{
                  "justify reset", "justify 8 1", "text \"aa \" (0,0,38,10)", "justify 7 1",
                  "text \"bb \" (38,0,75,10)", "justify reset", "text \"cc \" (75,0,95,10)",
                  "justify reset", "justify reset", "text \"dd \" (0,10,30,20)", "justify reset",
                  "text \"ee \" (30,10,60,20)", "justify reset", "text \"ff\" (60,10,80,20)"}));

    // A line that ends its paragraph is left aligned even when it is full.
    Laid paragraphs("aa bb\ncc dd", 60, Paragraph(MJATextParagraphStyle::Full));
    EXPECT_EQ(paragraphs.Trace(), "aa |bb\\n\ncc |dd\n");
    EXPECT_EQ(paragraphs.Lines()[0], MJDrawRect(0, 0, 60, 10));
}

TEST(MJATextFormattedFlowTest, MarginsAndFirstIndentPlaceTheLines)
{
    struct Case
    {
        int left, right, indent;
        const char* text;
        const char* lines;
        std::vector<int> starts;
    };
    const Case cases[] = {
        // The first indent applies to each paragraph's first line only.
        {20, 0, 10, "aa bb cc\ndd", "aa bb \ncc\\n\ndd\n", {30, 20, 30}},
        // A negative first indent starts the first line left of the margin.
        {20, 0, -15, "aa bb cc dd", "aa bb cc \ndd\n", {5, 20}},
        {0, 0, -15, "aa", "aa\n", {-15}},
        // The right margin narrows every line.
        {0, 40, 0, "aa bb cc", "aa bb \ncc\n", {0, 0}},
    };
    for (const Case& c : cases)
    {
        Laid laid(c.text, 100, Paragraph(MJATextParagraphStyle::Left, c.left, c.right, c.indent));
        EXPECT_EQ(laid.Trace(), c.lines) << c.text;
        std::vector<int> starts;
        for (const MJDrawRect& r : laid.Lines())
            starts.push_back(r.left);
        EXPECT_EQ(starts, c.starts) << c.text;
    }
}

TEST(MJATextFormattedFlowTest, BaselinesAlignAndFontsFollowTheItemStyles)
{
    Laid laid("ab CD", 200);
    laid.flow.SetSelection(3, 5);
    laid.flow.SetItemStyle(Item("Arial", 200, 0xFF0000FFu));
    // Layout follows every style change.
    EXPECT_EQ(laid.Trace(), "ab |CD\n");
    MJATextFormattedFlow::Accessor a(&laid.flow);
    EXPECT_EQ(a.GetLineMaxAscent(), 16);
    EXPECT_EQ(a.GetLineMaxDescent(), 4);
    EXPECT_EQ(a.GetBlockRect(), MJDrawRect(0, 8, 30, 18));
    ASSERT_TRUE(a.GotoNextBlock());
    EXPECT_EQ(a.GetBlockRect(), MJDrawRect(30, 0, 70, 20));
    EXPECT_EQ(a.GetItemStyle()->GetColour(), 0xFF0000FFu);
    EXPECT_EQ(a.GetBlockTextItemIndex(), 0);
    EXPECT_EQ(a.GetLineRect(), MJDrawRect(0, 0, 70, 20));
    EXPECT_FALSE(a.GotoNextBlock());
    EXPECT_FALSE(a.GotoNextBlock());
    EXPECT_FALSE(a.GotoNextLine());
    EXPECT_FALSE(a.GotoNextLine());
    EXPECT_EQ(laid.flow.GetTextHeight(), 20);
    EXPECT_EQ(laid.flow.GetMaxLineWidth(), 70);

    // A face the draw info cannot make falls back to the default face and size.
    laid.flow.SetSelection(0, 2);
    laid.flow.SetItemStyle(Item("Missing", 300));
    MJATextFormattedFlow::Accessor b(&laid.flow);
    ASSERT_TRUE(b.GetBlockFont());
    EXPECT_EQ(static_cast<FakeFont*>(b.GetBlockFont().Get())->face, "Times New Roman");
    EXPECT_EQ(b.GetBlockRect().Width(), 20);
}

TEST(MJATextFormattedFlowTest, CaretAndHitTestsAtLineEndsFollowTheIndexType)
{
    // "abc " wraps, "def\n" ends its paragraph, "xy" is the last line.
    Laid laid("abc def\nxy", 45);
    ASSERT_EQ(laid.Trace(), "abc \ndef\\n\nxy\n");
    const Type Any = MJATextFlow::IndexAny, Start = MJATextFlow::IndexStart,
               End = MJATextFlow::IndexEnd;
    struct Caret
    {
        int index;
        Type type;
        MJDrawRect rect;
    };
    const Caret carets[] = {
        {0, Any, {0, 0, 0, 10}},
        {2, End, {20, 0, 20, 10}},
        // On the boundary of a wrapped line: the end of the upper line (its
        // collapsed space takes no width) or the start of the lower one.
        {4, End, {30, 0, 30, 10}},
        {4, Start, {0, 10, 0, 20}},
        {4, Any, {0, 10, 0, 20}},
        // After a paragraph's newline.
        {8, End, {40, 10, 40, 20}},
        {8, Start, {0, 20, 0, 30}},
        // The end of the flow is the end of the last line whatever the type.
        {10, Start, {20, 20, 20, 30}},
        {99, Any, {20, 20, 20, 30}},
        {-5, End, {0, 0, 0, 10}},
    };
    for (const Caret& c : carets)
        EXPECT_EQ(laid.flow.GetCharacterRect(c.index, c.type), c.rect)
            << c.index << " type " << c.type;

    struct Hit
    {
        MJDrawPoint point;
        int index;
        Type type;
    };
    const Hit hits[] = {
        // Characters split at their midpoints.
        {{4, 5}, 0, Start},
        {{5, 5}, 1, Any},
        {{14, 5}, 1, Any},
        {{15, 5}, 2, Any},
        // Right of a wrapped line: after its last character, at its end.
        {{200, 5}, 4, End},
        // Right of a line ending a paragraph: the newline, at the next start.
        {{200, 15}, 7, Start},
        {{-30, 15}, 4, Start},
        // Below the lines: the last line; at its end, the end.
        {{200, 250}, 10, End},
        {{12, 250}, 9, Any},
        {{0, -40}, 0, Start},
    };
    for (const Hit& h : hits)
    {
        Type type = MJATextFlow::IndexAny;
        EXPECT_EQ(laid.flow.GetIndexFromPoint(h.point, type), h.index)
            << h.point.x << ", " << h.point.y;
        EXPECT_EQ(type, h.type) << h.point.x << ", " << h.point.y;
    }

    // Line lookups clamp their line numbers and indexes.
    struct Size
    {
        int line, start, characters;
    };
    const Size sizes[] = {{0, 0, 4}, {1, 4, 4}, {2, 8, 2}, {99, 8, 2}, {-3, 0, 4}};
    for (const Size& s : sizes)
    {
        int start = -1, characters = -1;
        laid.flow.GetLineSize(s.line, start, characters);
        EXPECT_EQ(start, s.start) << s.line;
        EXPECT_EQ(characters, s.characters) << s.line;
    }
    const int lineOfIndex[][2] = {{-5, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {10, 2}, {99, 2}};
    for (const auto& l : lineOfIndex)
    {
        int start = -1, characters = -1;
        EXPECT_EQ(laid.flow.GetLineFromIndex(l[0], start, characters), l[1]) << l[0];
    }
    Type type = MJATextFlow::IndexAny;
    EXPECT_EQ(laid.flow.GetIndexFromLinePosition(99, 200, type), 10);
    EXPECT_EQ(type, MJATextFlow::IndexEnd);
    EXPECT_EQ(laid.flow.GetIndexFromLinePosition(1, 15, type), 6);
    EXPECT_EQ(type, MJATextFlow::IndexAny);
}

TEST(MJATextFormattedFlowTest, ABrokenBlockKeepsTheBoundsOfAllItMeasured)
{
    Laid laid("abc def ghi", 75);
    MJATextFormattedFlow::Accessor a(&laid.flow);
    EXPECT_EQ(a.GetBlockText(), "abc ");
    // It measured "abc def ghi" before the break moved "def ghi" down.
    EXPECT_EQ(a.GetBlockBoundingRect(), MJDrawRect(-1, 0, 111, 10));
    EXPECT_EQ(laid.flow.GetBoundingRect(), MJDrawRect(-1, 0, 111, 20));
}

TEST(MJATextFormattedFlowTest, DrawingGivesEachBlockItsStyleAndInvertsTheSelection)
{
    Laid laid("abc def\nxy", 45);
    laid.flow.SetSelection(6, 9);
    laid.flow.SetItemStyle(Item("Times New Roman", 100, 0xFF0000FFu));
    laid.flow.SetSelection(2, 9);
    FakeDrawBuffer buffer;
    laid.flow.Draw(&buffer, MJDrawRect(1000, 1000, 1001, 1001), true);
    const std::string red = std::to_string(0xFF0000FFu), black = std::to_string(0xFF000000u);
    EXPECT_EQ(
        buffer.log,
        (std::vector<std::string>{
            "justify reset", "colour " + black, "font Times New Roman 100", "justify reset",
            "text \"abc \" (0,0,30,10)", "invert (20,0,30,10)", "justify reset", "colour " + black,
            "font Times New Roman 100", "justify reset", "text \"de\" (0,10,20,20)",
            "invert (0,10,20,20)", "colour " + red, "font Times New Roman 100", "justify reset",
            // The newline is not drawn, but selected it is inverted.
            "text \"f\" (20,10,40,20)", "invert (20,10,40,20)", "justify reset", "colour " + red,
            "font Times New Roman 100", "justify reset", "text \"x\" (0,20,10,30)",
            "invert (0,20,10,30)", "colour " + black, "font Times New Roman 100", "justify reset",
            "text \"y\" (10,20,20,30)"}));
    // Without drawSelection, or without a selection, nothing is inverted.
    buffer.log.clear();
    laid.flow.Draw(&buffer, MJDrawRect(), false);
    laid.flow.SetSelection(3, 3);
    laid.flow.Draw(&buffer, MJDrawRect(), true);
    for (const std::string& entry : buffer.log)
        EXPECT_EQ(entry.rfind("invert", 0), std::string::npos) << entry;
}

TEST(MJATextFormattedFlowTest, CopiesAreLaidOutAndLinesNeverOutliveTheirDrawInfo)
{
    Laid laid("abc def ghi", 75);
    MJATextFormattedFlow copy(laid.flow);
    EXPECT_EQ(copy.GetPageRect(), MJDrawRect(0, 0, 75, 300));
    EXPECT_EQ(copy.GetTextDrawInfo(), &laid.info);
    EXPECT_EQ(copy.Trace(), "abc \ndef ghi\n");
    MJATextFormattedFlow assigned;
    assigned = laid.flow;
    EXPECT_EQ(assigned.Trace(), "abc \ndef ghi\n");
    EXPECT_TRUE(assigned.Check());
    assigned.SetPageRect(MJDrawRect(10, 10, 200, 20));
    EXPECT_EQ(assigned.Trace(), "abc def ghi\n");

    // Taking the draw info away takes the layout with it, so that no line is
    // left pointing at text that later edits delete.
    laid.flow.SetTextDrawInfo(nullptr);
    EXPECT_EQ(laid.flow.GetTotalLines(), 0);
    laid.flow.SetSelection(0, laid.flow.GetLength());
    laid.flow.ReplaceSelection("x");
    Type type = MJATextFlow::IndexAny;
    EXPECT_EQ(laid.flow.GetIndexFromPoint(MJDrawPoint(0, 0), type), -1);
    EXPECT_EQ(laid.flow.GetCharacterRect(0, MJATextFlow::IndexEnd), MJDrawRect());
    FakeDrawBuffer buffer;
    laid.flow.Draw(&buffer, MJDrawRect(), true);
    EXPECT_TRUE(buffer.log.empty());
}

TEST(MJATextFormattedFlowTest, RandomEditsKeepEveryCharacterInOneBlock)
{
    FakeDrawBuffer info;
    MJATextFormattedFlow flow;
    flow.SetTextDrawInfo(&info);
    const char* pieces[] = {"a", " ", "word ", "\n", "\t", "longerword", "  ", "x y z"};
    const MJATextParagraphStyle::JustificationType kinds[] = {
        MJATextParagraphStyle::Left, MJATextParagraphStyle::Right, MJATextParagraphStyle::Centre,
        MJATextParagraphStyle::Full};
    unsigned seed = 12345;
    auto next = [&seed](unsigned n)
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 400; ++step)
    {
        const int length = flow.GetLength();
        flow.SetSelection(static_cast<int>(next(length + 1)), static_cast<int>(next(length + 1)));
        switch (next(4))
        {
        case 0:
        case 1:
            flow.ReplaceSelection(pieces[next(8)]);
            break;
        case 2:
            flow.SetItemStyle(Item(next(2) ? "Arial" : "Times New Roman", 50 + 50 * next(4)));
            break;
        default:
            flow.SetParagraphStyle(
                Paragraph(kinds[next(4)], next(30), next(30), static_cast<int>(next(40)) - 20));
            break;
        }
        if (next(10) == 0)
            flow.SetPageRect(MJDrawRect(0, 0, static_cast<int>(next(120)), 100));
        ASSERT_TRUE(flow.Check()) << "step " << step << ": " << flow.Trace();
        // Every index has a caret on a laid-out line.
        for (int i = 0; i <= flow.GetLength(); ++i)
            ASSERT_GT(flow.GetCharacterRect(i, MJATextFlow::IndexEnd).Height(), 0)
                << "step " << step << " index " << i;
    }
}

// The edit window's buffer on the shipped fonts: a character of several bytes
// is one character to the caret and to the mouse.
TEST(MJATextFormattedFlowTest, CaretsAndHitsNeverFallInsideACharacter)
{
    MJATextGDIDrawBuffer buffer;
    MJATextFormattedFlow flow;
    flow.SetTextDrawInfo(&buffer);
    flow.ReplaceSelection("a\xC3\xA9"
                          "b");
    ASSERT_EQ(flow.GetTotalLines(), 1);
    const int a = flow.GetCharacterRect(1, MJATextFlow::IndexAny).left;
    const int e = flow.GetCharacterRect(3, MJATextFlow::IndexAny).left;
    ASSERT_GT(e, a);
    // Inside the é: before its middle its start, from its middle on its end.
    for (int x = a; x < e + 1; ++x)
    {
        Type type = MJATextFlow::IndexAny;
        const int index = flow.GetIndexFromPoint(MJDrawPoint(x, 2), type);
        EXPECT_EQ(index, x < (a + e + 1) / 2 ? 1 : 3) << x;
    }
    // Wrapping takes whole characters: a line too narrow for one takes the
    // whole é.
    flow.SetPageRect(MJDrawRect(0, 0, 1, 100));
    EXPECT_EQ(flow.Trace(), "a\n\xC3\xA9\nb\n");
}

// A picture for a person: one flow with every justification, a negative
// first indent, mixed fonts and a selection, drawn by the edit window's
// buffer into an RGBA image (shown over white).
TEST(MJATextFormattedFlowTest, PictureOfALaidOutFlow)
{
    MJATextGDIDrawBuffer buffer;
    MJATextFormattedFlow flow;
    flow.SetTextDrawInfo(&buffer);
    flow.SetPageRect(MJDrawRect(0, 0, 180, 400));
    flow.ReplaceSelection("Left aligned text that wraps onto a second line.\n"
                          "Right aligned text that wraps.\n"
                          "Centred text, centred lines.\n"
                          "Full text spreads its spare room over its spaces until the last "
                          "line.\n"
                          "A hanging first line over the margin.");
    using J = MJATextParagraphStyle;
    const struct
    {
        int from, to;
        ParagraphStyle style;
    } paragraphs[] = {
        {60, 60, Paragraph(J::Right)},
        {90, 90, Paragraph(J::Centre)},
        {120, 120, Paragraph(J::Full, 4, 4)},
        {190, 190, Paragraph(J::Left, 30, 0, -26)},
    };
    for (const auto& p : paragraphs)
    {
        flow.SetSelection(p.from, p.to);
        flow.SetParagraphStyle(p.style);
    }
    flow.SetSelection(5, 12);
    flow.SetItemStyle(Item("Arial", 140, 0xFF0000C0u));
    flow.SetSelection(0, 4);
    auto* bold = new MJATextItemStyle;
    bold->SetBold(true);
    bold->SetUnderline(true);
    flow.SetItemStyle(ItemStyle(bold));
    flow.SetSelection(30, 75);
    ASSERT_TRUE(flow.Check());

    const int height = flow.GetTextHeight() + 4;
    MJImage2 image;
    ASSERT_TRUE(image.Create(184, height, 32, nullptr));
    std::memset(image.GetPtrToBits(), 0, image.GetBitmapSize());
    buffer.SetDrawImage(&image, nullptr);
    buffer.SetDrawOffset(MJDrawPoint(2, 2));
    flow.Draw(&buffer, MJDrawRect(), true);

    MJBitmap picture(184, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 184; ++x)
        {
            const std::uint8_t* p = image.GetPtrToPoint(x, y);
            auto over = [&](int c) { return (c * p[3] + 255 * (255 - p[3])) / 255; };
            picture.SetPixel(x, y, MJRGB(over(p[2]), over(p[1]), over(p[0])));
        }
    std::string why;
    EXPECT_TRUE(MJMatchesReference(
        picture, std::string(ONDREL_TEXT_REFERENCES) + "/MJATextFormattedFlow.layout.png", &why))
        << why;
}
