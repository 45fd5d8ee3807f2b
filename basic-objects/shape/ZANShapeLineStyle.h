#pragma once
// How a shape item's outline is stroked. The mask says which parts the value
// defines, so that one value can stand for what several items share or for a
// change of one part only.
#include <cstdint>

class ZANStructuredFile;

class ZANShapeLineStyle
{
public:
    enum Part : unsigned
    {
        PartStyle = 1,
        PartWidth = 2,
        PartColour = 4,
        PartAll = 7,
    };
    enum Style
    {
        StyleNone = 0,
        StyleSolid = 1,
    };
    static constexpr int DefaultWidth = 100;
    static constexpr std::uint32_t DefaultColour = 0xFF000000u;

    // No part defined; the values are the default line.
    ZANShapeLineStyle() = default;

    // Copies each part the other defines and marks it defined here.
    void SetParts(const ZANShapeLineStyle& other);
    // Unmarks each part both define with different values; a part only this
    // value defines stays.
    void IntersectParts(const ZANShapeLineStyle& other);

    // The project-file record, in an unnamed folder. Reading never fails
    // outward: a damaged record gives the default line, every part defined.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    unsigned m_mask = 0;
    int m_style = StyleSolid;
    // Twips.
    int m_width = DefaultWidth;
    // Red in the low byte, alpha in the top byte.
    std::uint32_t m_colour = DefaultColour;
};
