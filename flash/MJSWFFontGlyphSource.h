#pragma once
// What a font is embedded from: its name, style, metrics, glyph outlines,
// advances and kerning, for 8-bit character codes of the Windows-1252 code
// page and, for a character beyond it, its Unicode code point (256 and up).
// Lengths are in units of 1024 per em, y growing downwards.

#include "flash/MJFShape.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"

#include <memory>

namespace MJFlash
{

class MJSWFFontGlyphSource : public MJReferenceClass
{
public:
    // Replaces the shape in the slot with the glyph's outline; bounds receive
    // left, top, right and bottom, advance the pen's advance.
    virtual void GetGlyphShape(std::unique_ptr<MJFShape>& shape, int code, int bounds[4],
                               int& advance) = 0;
    // Whether the font has a glyph for the code (as GetGlyphShape takes it)
    // whose data cannot be read: it is embedded as an empty glyph.
    virtual bool IsGlyphDamaged(int code) { return false; }
    // Whether the font has a glyph for the code at all: one it has not would
    // be embedded as an empty glyph.
    virtual bool HasGlyph(int code) { return true; }
    // Whether the other source gives the same font.
    virtual bool IsSameSource(MJAutoInterface2<MJSWFFontGlyphSource> other) = 0;
    virtual MJString GetFontName() = 0;
    virtual bool IsBold() = 0;
    virtual bool IsItalic() = 0;
    virtual int GetHeight() = 0;
    virtual int GetAscent() = 0;
    virtual int GetDescent() = 0;
    virtual int GetLeading() = 0;
    virtual int GetLineThickness() = 0;
    virtual int GetLineOffset() = 0;
    virtual int GetTotalKerningPairs() = 0;
    // The pair's codes and its adjustment.
    virtual int GetKerningPair(int index, int& first, int& second) = 0;
};

} // namespace MJFlash
