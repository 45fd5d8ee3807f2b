#pragma once
// What the text effect tests build on: a draw buffer with fixed metrics that
// records what it is asked to draw, a definition that offers its laid-out
// text to the effects, and blank glyphs for the fonts a movie embeds.

#include "editor-core/model/ZANObjectTextSource.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "flash/MJSWFFontGlyphSource.h"
#include "flash/tests/SWFTestDefine.h"
#include "text/MJATextDrawInfo.h"
#include "text/MJATextFormattedFlow.h"
#include "text/MJATextStyle.h"

#include <cstdio>
#include <string>
#include <vector>

// A font of size s (tenths of a point) gives every byte an advance of s / 10
// pixels, an ascent of 8s / 100 and a descent of 2s / 100: size 100 is 10
// pixels a character and 10 high. Its ink reaches a pixel beyond the cells
// on either side.
class ZANFixedFont : public MJATextFontIdentifier
{
public:
    MJString m_face;
    int m_size = 0;
    MJTextMetrics m_metrics;
};

class ZANFixedDrawBuffer final : public MJATextDrawBufferOutput
{
public:
    std::vector<std::string> m_log;

    MJATextFont GetFont(const char* face, int size, bool, bool, bool) override
    {
        for (const MJATextFont& font : m_fonts)
        {
            auto* fixed = static_cast<ZANFixedFont*>(font.Get());
            if (fixed->m_face == face && fixed->m_size == size)
                return font;
        }
        auto* fixed = new ZANFixedFont;
        fixed->m_face = face;
        fixed->m_size = size;
        fixed->m_metrics.ascent = size * 8 / 100;
        fixed->m_metrics.descent = size * 2 / 100;
        fixed->m_metrics.height = fixed->m_metrics.ascent + fixed->m_metrics.descent;
        m_fonts.emplace_back(fixed);
        return m_fonts.back();
    }
    const MJTextMetrics* GetFontMetrics(const MJATextFontIdentifier* font) override
    {
        auto* fixed = dynamic_cast<const ZANFixedFont*>(font);
        return fixed ? &fixed->m_metrics : nullptr;
    }
    void FitCharacters(const MJATextFontIdentifier* font, const MJString& text, int maxWidth,
                       int& fitted, MJAutoArrayPtr2<int>& extents, MJDrawSize& size,
                       MJDrawRect& bounding) override
    {
        const int advance = Advance(font);
        const int n = static_cast<int>(text.GetLength());
        extents.Reset(new int[n + 1]());
        fitted = 0;
        for (int i = 0; i < n; ++i)
        {
            extents[i] = (i + 1) * advance;
            if (extents[i] <= maxWidth && fitted == i)
                fitted = i + 1;
        }
        size = MJDrawSize(n * advance, Height(font));
        bounding = MJDrawRect(-1, 0, n * advance + 1, Height(font));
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
        const int width = static_cast<int>(text.GetLength()) * Advance(font);
        bounding = MJDrawRect(-1, 0, width + 1, Height(font));
        return MJDrawSize(width, Height(font));
    }
    MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text) override
    {
        MJDrawRect scratch;
        return GetTextExtent(font, text, scratch);
    }
    void SetExtentJustificationSpace(int, int) override {}
    void ResetExtentJustificationSpace() override {}

    MJATextFont GetFont() const override { return m_font; }
    void SetFont(MJATextFontIdentifier* font) override { m_font.Assign(font); }
    std::uint32_t GetTextColour() const override { return m_colour; }
    void SetTextColour(std::uint32_t colour) override { m_colour = colour; }
    std::uint32_t GetTextBackgroundColour() const override { return 0; }
    void SetTextBackgroundColour(std::uint32_t) override {}
    void GetUnderlinePosition(int&, int& thickness) const override { thickness = -1; }
    void SetUnderlinePosition(int, int) override {}
    // "text at x,y": the text's top left on the target, under the draw
    // transformation; with the colour transformation's alpha scale.
    void DrawTextA(const MJString& text, const MJDrawRect& rect) override
    {
        const MJGeometry::MJPoint2D at =
            m_transformation.Transform(MJGeometry::MJPoint2D(rect.left, rect.top));
        char line[160];
        std::snprintf(line, sizeof line, "%s at %.0f,%.0f alpha %.2f",
                      static_cast<const char*>(text), at.x, at.y,
                      m_colourTransformation.GetAlphaScale());
        m_log.push_back(line);
    }
    void SetDrawJustificationSpace(int, int) override {}
    void ResetDrawJustificationSpace() override {}
    void DrawInvertedRect(const MJDrawRect&) override {}

    void SetDrawDC(MJDC*, const MJDrawRect&) override {}
    void SetDrawImage(MJImage2*, const MJDrawRect*) override {}
    const MJDrawPoint& GetDrawOffset() const override { return m_offset; }
    void SetDrawOffset(const MJDrawPoint& offset) override { m_offset = offset; }
    const MJGeometry::MJTransformation2D& GetDrawTransformation() const override
    {
        return m_transformation;
    }
    void SetDrawTransformation(const MJGeometry::MJTransformation2D& transformation) override
    {
        m_transformation = transformation;
    }
    const MJGeometry::MJColourTransformation& GetColourTransformation() const override
    {
        return m_colourTransformation;
    }
    void SetColourTransformation(const MJGeometry::MJColourTransformation& transformation) override
    {
        m_colourTransformation = transformation;
    }

private:
    static int Advance(const MJATextFontIdentifier* font)
    {
        auto* fixed = dynamic_cast<const ZANFixedFont*>(font);
        return fixed ? fixed->m_size / 10 : 0;
    }
    static int Height(const MJATextFontIdentifier* font)
    {
        auto* fixed = dynamic_cast<const ZANFixedFont*>(font);
        return fixed ? fixed->m_metrics.height : 0;
    }

    std::vector<MJATextFont> m_fonts;
    MJATextFont m_font;
    std::uint32_t m_colour = 0;
    MJDrawPoint m_offset;
    MJGeometry::MJTransformation2D m_transformation;
    MJGeometry::MJColourTransformation m_colourTransformation;
};

// A definition whose text is laid out by the fixed draw buffer on a page of
// the given width, in "Sans" of size 100 unless restyled.
class ZANTextSourceTestObject : public ZANPublishTestObject, public ZANObjectTextSource
{
public:
    ZANTextSourceTestObject(const char* text, int width, int height = 300) : m_text(text)
    {
        m_flow.SetTextDrawInfo(&m_buffer);
        m_flow.SetPageRect(MJDrawRect(0, 0, width, height));
        m_flow.ReplaceSelection(text);
        Restyle(0, m_flow.GetLength(), [](MJATextItemStyle&) {});
    }
    // Applies a style built from "Sans" 100 black and the change to the range.
    template <typename Change> void Restyle(int from, int to, Change change)
    {
        auto* style = new MJATextItemStyle;
        style->SetFontName("Sans");
        style->SetFontSize(100);
        style->SetColour(0xFF000000u);
        change(*style);
        m_flow.SetSelection(from, to);
        m_flow.SetItemStyle(MJAutoInterface2<const MJATextItemStyle>(style));
    }

    // Copies (a preview's own project's among them) lay out the same text on
    // the same page, in the default style.
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        const MJDrawRect& page = m_flow.GetPageRect();
        MJAutoInterface2<ZANObject> copy(
            new ZANTextSourceTestObject(m_text.c_str(), page.Width(), page.Height()));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }

    const MJATextFormattedFlow* GetTextSourceFlow() const override { return &m_flow; }
    MJATextDrawBufferOutput* GetTextSourceDrawBuffer() const override { return &m_buffer; }
    // Blank glyphs, of every character but those of m_noGlyphs.
    class SomeBlankGlyphs : public SWFTest::BlankGlyphs
    {
    public:
        SomeBlankGlyphs(const MJString& face, const std::u32string& none)
            : BlankGlyphs(face), m_none(none)
        {
        }
        bool HasGlyph(int code) override
        {
            return m_none.find(static_cast<char32_t>(code)) == std::u32string::npos;
        }

    private:
        std::u32string m_none;
    };
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> CreateGlyphSource(const MJString& face, bool,
                                                                      bool, bool) const override
    {
        return MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>(
            new SomeBlankGlyphs(face, m_noGlyphs));
    }
    MJDrawRect GetBoundingRectTwips() override
    {
        const MJDrawRect& page = m_flow.GetPageRect();
        return MJDrawRect(page.left * 20, page.top * 20, page.right * 20, page.bottom * 20);
    }

    // The text as made, for copies.
    std::string m_text;
    mutable ZANFixedDrawBuffer m_buffer;
    MJATextFormattedFlow m_flow;
    std::u32string m_noGlyphs; // the characters the fonts have no glyph for
};
