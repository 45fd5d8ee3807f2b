/*
 * Combines, compares and stores a line's style, width and colour, with m_mask recording which of
 * the three hold a value. A field whose bit is clear must not be relied on.
 */
#include "basic-objects/shape/ZANShapeLineStyle.h"

#include "editor-core/model/ZANStructuredFile.h"

void ZANShapeLineStyle::SetParts(const ZANShapeLineStyle& other)
{
    if (other.m_mask & PartStyle)
        m_style = other.m_style;
    if (other.m_mask & PartWidth)
        m_width = other.m_width;
    if (other.m_mask & PartColour)
        m_colour = other.m_colour;
    // Bits add up: parts set here before stay set.
    m_mask |= other.m_mask & PartAll;
}

void ZANShapeLineStyle::IntersectParts(const ZANShapeLineStyle& other)
{
    // Parts that differ lose their bit but keep their old value, so 20 against 40 leaves the width
    // unset.
    const unsigned both = m_mask & other.m_mask;
    if ((both & PartStyle) && m_style != other.m_style)
        m_mask &= ~PartStyle;
    if ((both & PartWidth) && m_width != other.m_width)
        m_mask &= ~PartWidth;
    if ((both & PartColour) && m_colour != other.m_colour)
        m_mask &= ~PartColour;
}

void ZANShapeLineStyle::Read(ZANStructuredFile* file)
{
    m_mask = PartAll;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int colour = 0;
        file->ReadInt(m_style, StyleSolid);
        file->ReadInt(m_width, DefaultWidth);
        file->ReadInt(colour, static_cast<int>(DefaultColour));
        m_colour = static_cast<std::uint32_t>(colour);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // A failure at any field resets all three, so no half-read mixture remains.
        m_style = StyleSolid;
        m_width = DefaultWidth;
        m_colour = DefaultColour;
    }
}

void ZANShapeLineStyle::Write(ZANStructuredFile* file) const
{
    // The order must match Read; the mask is not stored.
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_style);
    file->WriteInt(m_width);
    file->WriteInt(static_cast<int>(m_colour));
}
