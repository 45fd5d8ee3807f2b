#pragma once
// The font the movie checks write text in: every glyph is a triangle
// standing on the baseline, 500 units wide and 700 high, with an advance of
// 600. Its third side is straight, or a curve that dips 100 below the
// baseline; the font's measures and its one kerning pair (if any) are the
// check's own.

#include "flash/MJFShape.h"
#include "flash/MJSWFFontGlyphSource.h"

#include <memory>

struct MJSWFCheckFontMeasures
{
    int height;
    int ascent;
    int descent;
    int leading;
    int lineThickness;
    int lineOffset;
};

class MJSWFCheckTriangleGlyphs : public MJFlash::MJSWFFontGlyphSource
{
public:
    // With kerned, 'A' before code 0x80 comes 40 units closer.
    MJSWFCheckTriangleGlyphs(bool curved, const MJSWFCheckFontMeasures& measures, bool kerned)
        : m_curved(curved), m_measures(measures), m_kerned(kerned)
    {
    }

    void GetGlyphShape(std::unique_ptr<MJFlash::MJFShape>& shape, int, int bounds[4],
                       int& advance) override
    {
        using namespace MJFlash;
        shape = std::make_unique<MJFShape>(1, 0);
        shape->AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, -700));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(500, 700));
        if (m_curved)
            shape->AddRecord(new MJFShapeCurvedEdgeRecord(-250, 100, -250, -100));
        else
            shape->AddRecord(new MJFShapeStraightEdgeRecord(-500, 0));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(0, -700));
        shape->AddRecord(new MJFShapeEndRecord());
        bounds[0] = 0;
        bounds[1] = -700;
        bounds[2] = 500;
        bounds[3] = m_curved ? 100 : 0;
        advance = 600;
    }
    bool IsSameSource(MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> other) override
    {
        return other.Get() == this;
    }
    MJString GetFontName() override { return "Triangle"; }
    bool IsBold() override { return false; }
    bool IsItalic() override { return false; }
    int GetHeight() override { return m_measures.height; }
    int GetAscent() override { return m_measures.ascent; }
    int GetDescent() override { return m_measures.descent; }
    int GetLeading() override { return m_measures.leading; }
    int GetLineThickness() override { return m_measures.lineThickness; }
    int GetLineOffset() override { return m_measures.lineOffset; }
    int GetTotalKerningPairs() override { return m_kerned ? 1 : 0; }
    int GetKerningPair(int, int& first, int& second) override
    {
        if (!m_kerned)
            return 0;
        first = 'A';
        second = 0x80;
        return -40;
    }

private:
    bool m_curved;
    MJSWFCheckFontMeasures m_measures;
    bool m_kerned;
};
