#pragma once
// The glyphs, metrics and kerning a movie embeds for a font, in units of 1024
// to the em, from the publishing thread's font engine.
#include "basic-objects/objects/MJDTypeFontList.h"
#include "flash/MJSWFFontGlyphSource.h"

class MJDTypeEngine;

class MJDTypeSWFFontGlyphSource : public MJFlash::MJSWFFontGlyphSource
{
public:
    // The outline form draws each glyph as a ring round its edge.
    MJDTypeSWFFontGlyphSource(const MJString& faceName, bool bold, bool italic, bool outline);

    void GetGlyphShape(std::unique_ptr<MJFlash::MJFShape>& shape, int code, int bounds[4],
                       int& advance) override;
    bool IsGlyphDamaged(int code) override;
    bool HasGlyph(int code) override;
    bool IsSameSource(MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> other) override;
    MJString GetFontName() override;
    bool IsBold() override { return m_bold; }
    bool IsItalic() override { return m_italic; }
    int GetHeight() override;
    int GetAscent() override;
    int GetDescent() override;
    int GetLeading() override;
    int GetLineThickness() override { return m_bold ? 92 : 61; }
    int GetLineOffset() override { return -92; }
    int GetTotalKerningPairs() override;
    int GetKerningPair(int index, int& first, int& second) override;

    // The font the glyphs come from (resolved on first use).
    MJDTypeFontFilePtr GetFontFile();
    bool IsBoldEmulated() { return Resolve(), m_boldEmulated; }
    // For tests: the engine asked instead of the calling thread's.
    void SetEngine(MJDTypeEngine* engine) { m_engine = engine; }

private:
    void Resolve();

    MJString m_faceName;
    bool m_bold;
    bool m_italic;
    bool m_outline;
    MJDTypeEngine* m_engine = nullptr;
    bool m_resolved = false;
    MJDTypeFontFilePtr m_font;
    int m_ascent = 800;
    int m_descent = 300;
    bool m_boldEmulated = false;
    bool m_italicEmulated = false;
};
