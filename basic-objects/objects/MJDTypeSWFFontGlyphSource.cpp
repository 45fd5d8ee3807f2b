/*
 * Looks up a font once, on first need, and answers questions about its glyphs, metrics and kerning
 * with values scaled to 1024 per em. The methods that need the font call Resolve first, which
 * fills m_font, the ascent and descent and the emulation flags; a different engine must therefore
 * be set before any of them runs. Without a usable font the answers fall back to default metrics,
 * zero advances and a shape with no outline.
 */
#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"

#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/shape/MJSWFOutlineConversion.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJShapeOffset.h"

#include <cmath>
#include <cstring>

MJDTypeSWFFontGlyphSource::MJDTypeSWFFontGlyphSource(const MJString& faceName, bool bold,
                                                     bool italic, bool outline)
    : m_faceName(faceName), m_bold(bold), m_italic(italic), m_outline(outline)
{
}

void MJDTypeSWFFontGlyphSource::Resolve()
{
    if (m_resolved)
        return;
    // Set before the lookup, so a failed one is not repeated and the initial ascent of 800 and
    // descent of 300 stay.
    m_resolved = true;
    MJDTypeEngine* engine = m_engine ? m_engine : GetThreadEngine();
    if (!engine)
        return;
    m_font = engine->GetFont(m_faceName, m_bold, m_italic, 2);
    if (!m_font)
        m_font = engine->GetFont("Times New Roman", m_bold, m_italic, 2);
    // Publishing never meets a missing font: any installed face stands in.
    if (!m_font)
        m_font = engine->GetAnyFont(m_bold, m_italic);
    if (!m_font || m_font->m_unitsPerEmY <= 0)
        return;
    // With 2048 units per em, a box top of 1900 gives 950. The descent is negated to be positive
    // below the baseline: a box bottom of -400 gives 120.
    m_ascent = m_font->m_box[3] * 1024 / m_font->m_unitsPerEmY;
    m_descent = static_cast<int>(-(m_font->m_box[1] * 614.4 / m_font->m_unitsPerEmY));
    if (const MJDTypeFontFile* base = m_font->m_base.get())
    {
        // Bold counts as emulated when the font is heavy but the base it is made from is not;
        // slant is judged the same way.
        m_boldEmulated = m_font->m_weight >= 6 && base->m_weight < 6;
        m_italicEmulated = m_font->m_slant != 0 && base->m_slant == 0;
    }
}

MJDTypeFontFilePtr MJDTypeSWFFontGlyphSource::GetFontFile()
{
    Resolve();
    return m_font;
}

void MJDTypeSWFFontGlyphSource::GetGlyphShape(std::unique_ptr<MJFlash::MJFShape>& shape, int code,
                                              int bounds[4], int& advance)
{
    Resolve();
    // A code page byte, or a character beyond the code page (wide codes).
    const unsigned kit = code < 0 ? 0u : static_cast<unsigned>(code);
    advance = m_font && m_font->m_unitsPerEmX > 0
                  ? m_font->GetGlyphAdvance(kit) * 1024 / m_font->m_unitsPerEmX
                  : 0;
    MJGeometry::MJMultiPolyShape outline;
    if (m_font && m_font->GetGlyphOutline(kit, outline, 1024))
    {
        // The ring takes precedence over the plain thickening, so emulated bold shows there only
        // as the larger value, 45 in place of 30.
        if (m_outline)
            MJGeometry::MJShapeOffset::OutlineShape(outline, m_boldEmulated ? 45 : 30);
        else if (m_boldEmulated)
            MJGeometry::MJShapeOffset::ExpandShape(outline, 10.0);
        shape = std::make_unique<MJFlash::MJFShape>(1, 0);
        BuildSWFShapeRecords(*shape, outline);
        const MJGeometry::MJRect2D box = outline.GetBoundingRect();
        bounds[0] = static_cast<int>(box.left);
        bounds[1] = static_cast<int>(box.top);
        bounds[2] = static_cast<int>(box.right);
        bounds[3] = static_cast<int>(box.bottom);
        return;
    }
    // No outline for this code: the caller still gets a shape, with just a style change and an end
    // record, and bounds keeps the values it came with.
    shape = std::make_unique<MJFlash::MJFShape>(1, 0);
    shape->AddRecord(new MJFlash::MJFShapeStyleChangeRecord(-1, -1, 1, false, 0, 0));
    shape->AddRecord(new MJFlash::MJFShapeEndRecord());
}

bool MJDTypeSWFFontGlyphSource::IsGlyphDamaged(int code)
{
    // A negative code is answered with false here, while GetGlyphShape treats it as code 0.
    Resolve();
    return m_font && code >= 0 && m_font->IsGlyphDamaged(static_cast<unsigned>(code));
}

bool MJDTypeSWFFontGlyphSource::HasGlyph(int code)
{
    Resolve();
    return m_font && code >= 0 && m_font->HasGlyph(static_cast<unsigned>(code));
}

// Compares what was asked for, not the font found, so neither side is resolved. The name must
// match byte for byte, case included; a source of another class is never the same.
bool MJDTypeSWFFontGlyphSource::IsSameSource(MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> other)
{
    auto* same = dynamic_cast<MJDTypeSWFFontGlyphSource*>(other.Get());
    return same && same->m_faceName.GetLength() == m_faceName.GetLength() &&
           std::memcmp(static_cast<const char*>(same->m_faceName),
                       static_cast<const char*>(m_faceName), m_faceName.GetLength()) == 0 &&
           same->m_bold == m_bold && same->m_italic == m_italic && same->m_outline == m_outline;
}

MJString MJDTypeSWFFontGlyphSource::GetFontName()
{
    MJString name = m_faceName;
    // The suffix keeps the ring form's name apart from that of the plain face.
    if (m_outline)
        name += "O";
    return name;
}

int MJDTypeSWFFontGlyphSource::GetHeight()
{
    Resolve();
    return m_ascent + m_descent;
}

int MJDTypeSWFFontGlyphSource::GetAscent()
{
    Resolve();
    return m_ascent;
}

int MJDTypeSWFFontGlyphSource::GetDescent()
{
    Resolve();
    return m_descent;
}

int MJDTypeSWFFontGlyphSource::GetLeading()
{
    Resolve();
    // What the line height exceeds the em by; the default metrics give 800 + 300 - 1024 = 76. It
    // is negative for a font lower than its em.
    return m_ascent + m_descent - 1024;
}

int MJDTypeSWFFontGlyphSource::GetTotalKerningPairs()
{
    Resolve();
    return m_font ? m_font->GetTotalKerningPairs() : 0;
}

int MJDTypeSWFFontGlyphSource::GetKerningPair(int index, int& first, int& second)
{
    Resolve();
    // Without a usable font the adjustment is 0 and first and second are not written.
    if (!m_font || m_font->m_unitsPerEmX <= 0)
        return 0;
    return m_font->GetKerningPair(index, first, second) * 1024 / m_font->m_unitsPerEmX;
}
