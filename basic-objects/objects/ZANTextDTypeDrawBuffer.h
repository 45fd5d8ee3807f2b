#pragma once
// Rich text measured and drawn through the font engine of the thread that
// made the buffer: what the layout measures is what the stage draws,
// antialiased into 32-bit images, and what publishing places. Fonts are
// kept in one cache shared by every buffer of the plug-in (locked, since
// text is also published on the preview builder's worker).
//
// Colours are the rich text's: red in the low byte, alpha on top.
#include "basic-objects/objects/MJDTypeFontList.h"
#include "text/MJATextDrawInfo.h"

#include <cstdint>

class MJDTypeEngine;
struct MJDTypeTypeface;

class ZANTextDTypeDrawBuffer : public MJATextDrawBufferOutput
{
public:
    class DTypeFont : public MJATextFontIdentifier
    {
    public:
        DTypeFont(const char* faceName, int size, bool bold, bool italic, bool underline,
                  MJDTypeFontFilePtr font);
        bool Matches(const char* faceName, int size, bool bold, bool italic, bool underline) const;

        const MJString& GetFaceName() const { return m_faceName; }
        // Tenths of a point.
        int GetSize() const { return m_size; }
        bool GetBold() const { return m_bold; }
        bool GetItalic() const { return m_italic; }
        bool GetUnderline() const { return m_underline; }
        // None when the engine has no fonts at all.
        const MJDTypeFontFilePtr& GetFontFile() const { return m_font; }
        // Height, ascent and descent in pixels; the rest 0.
        const MJTextMetrics& GetMetrics() const { return m_metrics; }

    private:
        MJString m_faceName;
        int m_size;
        bool m_bold;
        bool m_italic;
        bool m_underline;
        MJDTypeFontFilePtr m_font;
        MJTextMetrics m_metrics;
    };

    // Beyond this size (tenths of a point: about 1500 points) every size is
    // drawn and published alike, as the drawing layer's own text draws it;
    // the bound keeps the metrics, the layout and the publishing of a size
    // read from a file or pasted within range.
    static constexpr int ms_largest_size = 15000;

    ZANTextDTypeDrawBuffer();
    ZANTextDTypeDrawBuffer(const ZANTextDTypeDrawBuffer&) = delete;
    ZANTextDTypeDrawBuffer& operator=(const ZANTextDTypeDrawBuffer&) = delete;
    virtual ~ZANTextDTypeDrawBuffer();

    MJATextFont GetFont(const char* faceName, int size, bool bold, bool italic,
                        bool underline) override;
    const MJTextMetrics* GetFontMetrics(const MJATextFontIdentifier* font) override;
    void FitCharacters(const MJATextFontIdentifier* font, const MJString& text, int maxWidth,
                       int& fitted, MJAutoArrayPtr2<int>& extents, MJDrawSize& size,
                       MJDrawRect& bounding) override;
    void FitCharacters(const MJATextFontIdentifier* font, const MJString& text, int maxWidth,
                       int& fitted, MJAutoArrayPtr2<int>& extents, MJDrawSize& size) override;
    MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text,
                             MJDrawRect& bounding) override;
    MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text) override;
    void SetExtentJustificationSpace(int space, int count) override {}
    void ResetExtentJustificationSpace() override {}

    MJATextFont GetFont() const override { return m_font; }
    void SetFont(MJATextFontIdentifier* font) override;
    std::uint32_t GetTextColour() const override { return m_colour; }
    void SetTextColour(std::uint32_t colour) override;
    std::uint32_t GetTextBackgroundColour() const override { return 0; }
    void SetTextBackgroundColour(std::uint32_t colour) override {}
    void GetUnderlinePosition(int& position, int& thickness) const override;
    void SetUnderlinePosition(int position, int thickness) override;
    void DrawTextA(const MJString& text, const MJDrawRect& rect) override;
    void SetDrawJustificationSpace(int space, int count) override {}
    void ResetDrawJustificationSpace() override {}
    void DrawInvertedRect(const MJDrawRect& rect) override;

    // There are no device-context targets: this one only ends drawing into
    // the image.
    void SetDrawDC(MJDC* dc, const MJDrawRect& rect) override;
    void SetDrawImage(MJImage2* image, const MJDrawRect* rect) override;
    // The translation of the drawing transformation, truncated; each buffer
    // answers its own.
    const MJDrawPoint& GetDrawOffset() const override { return m_offset; }
    // A pure translation replaces the drawing transformation.
    void SetDrawOffset(const MJDrawPoint& offset) override;
    const MJGeometry::MJTransformation2D& GetDrawTransformation() const override
    {
        return m_transformation;
    }
    void SetDrawTransformation(const MJGeometry::MJTransformation2D& transformation) override;
    const MJGeometry::MJColourTransformation& GetColourTransformation() const override
    {
        return m_colourTransformation;
    }
    void SetColourTransformation(const MJGeometry::MJColourTransformation& transformation) override
    {
        m_colourTransformation = transformation;
    }

    // Releases every cached font that only the cache holds.
    static void CleanFontCache();
    static int GetTotalCachedFonts();

private:
    static const DTypeFont* AsDTypeFont(const MJATextFontIdentifier* font);
    // Measures the text; the extents (one per byte) and the ink box.
    double Measure(const DTypeFont& font, const MJString& text, int* extents, int maxWidth,
                   int& fitted, MJDrawRect& ink) const;
    // Whether ink drawn for a block in the rectangle (layout pixels) may
    // land in the image.
    bool MayReachImage(const DTypeFont& font, const MJDrawRect& rect) const;

    MJDTypeEngine* m_engine;
    MJATextFont m_font;
    MJDTypeTypeface* m_typeface = nullptr;
    MJGeometry::MJTransformation2D m_transformation;
    MJGeometry::MJColourTransformation m_colourTransformation;
    MJImage2* m_image = nullptr;
    std::uint32_t m_colour = 0xFF000000u;
    int m_underlineOffset = 0;
    int m_underlineThickness = -1;
    MJDrawPoint m_offset;
    // The part of the image that drawing reaches, in its pixels.
    MJDrawRect m_clip;
};
