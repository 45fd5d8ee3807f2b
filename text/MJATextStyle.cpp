#include "text/MJATextStyle.h"

// ---------------------------------------------------------------------------
// MJATextItemStyle

MJATextItemStyle::MJATextItemStyle(bool allValid)
    : m_valid_bits(allValid ? std::uint32_t(ValidAll) : 0u), m_font_name("Times New Roman")
{
}

MJATextItemStyle::MJATextItemStyle(const MJATextItemStyle& other)
    : MJReferenceClass2(), m_valid_bits(other.m_valid_bits), m_style_bits(other.m_style_bits),
      m_font_name(other.m_font_name), m_font_size(other.m_font_size), m_colour(other.m_colour),
      m_background_colour(other.m_background_colour)
{
}

MJATextItemStyle::MJATextItemStyle(const MJATextItemStyle* other) : MJATextItemStyle(false)
{
    if (other != nullptr)
        *this = *other;
}

MJATextItemStyle& MJATextItemStyle::operator=(const MJATextItemStyle& other)
{
    // The reference count is the object's own and is not copied.
    m_valid_bits = other.m_valid_bits;
    m_style_bits = other.m_style_bits;
    m_font_name = other.m_font_name;
    m_font_size = other.m_font_size;
    m_colour = other.m_colour;
    m_background_colour = other.m_background_colour;
    return *this;
}

MJATextItemStyle::~MJATextItemStyle() = default;

bool MJATextItemStyle::operator==(const MJATextItemStyle& other) const
{
    return m_valid_bits == other.m_valid_bits && m_style_bits == other.m_style_bits &&
           m_font_size == other.m_font_size && m_colour == other.m_colour &&
           m_background_colour == other.m_background_colour && m_font_name == other.m_font_name;
}

void MJATextItemStyle::SetFlag(std::uint32_t bit, bool on)
{
    m_valid_bits |= bit;
    if (on)
        m_style_bits |= bit;
    else
        m_style_bits &= ~bit;
}

bool MJATextItemStyle::GetFlag(std::uint32_t bit, bool& on) const
{
    on = (m_style_bits & bit) != 0;
    return (m_valid_bits & bit) != 0;
}

void MJATextItemStyle::SetFontName(const char* name)
{
    m_font_name = name;
    m_valid_bits |= ValidFontName;
}

bool MJATextItemStyle::GetFontName(MJString& name) const
{
    name = m_font_name;
    return (m_valid_bits & ValidFontName) != 0;
}

void MJATextItemStyle::SetFontSize(int size)
{
    m_font_size = size;
    m_valid_bits |= ValidFontSize;
}

bool MJATextItemStyle::GetFontSize(int& size) const
{
    size = m_font_size;
    return (m_valid_bits & ValidFontSize) != 0;
}

void MJATextItemStyle::SetColour(std::uint32_t colour)
{
    m_colour = colour;
    m_valid_bits |= ValidColour;
}

bool MJATextItemStyle::GetColour(std::uint32_t& colour) const
{
    colour = m_colour;
    return (m_valid_bits & ValidColour) != 0;
}

void MJATextItemStyle::SetBackgroundColour(std::uint32_t colour)
{
    m_background_colour = colour;
    m_valid_bits |= ValidBackgroundColour;
}

bool MJATextItemStyle::GetBackgroundColour(std::uint32_t& colour) const
{
    colour = m_background_colour;
    return (m_valid_bits & ValidBackgroundColour) != 0;
}

void MJATextItemStyle::SetValidBit(std::uint32_t mask, bool on)
{
    if (on)
        m_valid_bits |= mask;
    else
        m_valid_bits &= ~mask;
}

void MJATextItemStyle::SetStyleBit(std::uint32_t mask, bool on)
{
    if (on)
        m_style_bits |= mask;
    else
        m_style_bits &= ~mask;
}

namespace
{
constexpr std::uint32_t ms_item_flags[] = {
    MJATextItemStyle::ValidBold, MJATextItemStyle::ValidItalic, MJATextItemStyle::ValidUnderline,
    MJATextItemStyle::ValidSubscript, MJATextItemStyle::ValidSuperscript};
} // namespace

bool MJATextItemStyle::EqualForValid(const MJATextItemStyle& other) const
{
    // Everything valid here must be valid there too.
    if ((m_valid_bits & ~other.m_valid_bits & ValidAll) != 0)
        return false;
    for (std::uint32_t bit : ms_item_flags)
        if ((m_valid_bits & bit) != 0 && (m_style_bits & bit) != (other.m_style_bits & bit))
            return false;
    if ((m_valid_bits & ValidFontName) != 0 && m_font_name != other.m_font_name)
        return false;
    if ((m_valid_bits & ValidFontSize) != 0 && m_font_size != other.m_font_size)
        return false;
    if ((m_valid_bits & ValidColour) != 0 && m_colour != other.m_colour)
        return false;
    if ((m_valid_bits & ValidBackgroundColour) != 0 &&
        m_background_colour != other.m_background_colour)
        return false;
    return true;
}

void MJATextItemStyle::MergeFromUnion(const MJATextItemStyle& other)
{
    for (std::uint32_t bit : ms_item_flags)
        if ((other.m_valid_bits & bit) != 0)
            SetFlag(bit, (other.m_style_bits & bit) != 0);
    if ((other.m_valid_bits & ValidFontName) != 0)
        SetFontName(other.m_font_name);
    if ((other.m_valid_bits & ValidFontSize) != 0)
        SetFontSize(other.m_font_size);
    if ((other.m_valid_bits & ValidColour) != 0)
        SetColour(other.m_colour);
    if ((other.m_valid_bits & ValidBackgroundColour) != 0)
        SetBackgroundColour(other.m_background_colour);
}

void MJATextItemStyle::MergeFromIntersection(const MJATextItemStyle& other)
{
    std::uint32_t keep = m_valid_bits & other.m_valid_bits;
    for (std::uint32_t bit : ms_item_flags)
        if ((m_style_bits & bit) != (other.m_style_bits & bit))
            keep &= ~bit;
    if (m_font_name != other.m_font_name)
        keep &= ~ValidFontName;
    if (m_font_size != other.m_font_size)
        keep &= ~ValidFontSize;
    if (m_colour != other.m_colour)
        keep &= ~ValidColour;
    if (m_background_colour != other.m_background_colour)
        keep &= ~ValidBackgroundColour;
    m_valid_bits = keep;
}

MJString MJATextItemStyle::Trace() const
{
    MJString text;
    MJString part;
    if ((m_valid_bits & ValidFontName) != 0)
        text += m_font_name;
    else
        text += "<No Font>";
    if ((m_valid_bits & ValidFontSize) != 0)
    {
        part.Format(" %dpt", m_font_size);
        text += part;
    }
    else
        text += "<No Size>";
    const struct
    {
        std::uint32_t bit;
        const char* on;
        const char* invalid;
    } flags[] = {{ValidBold, " Bold", "<No Bold>"},
                 {ValidItalic, " Italic", "<No Italic>"},
                 {ValidUnderline, " Underline", "<No Underline>"}};
    for (const auto& flag : flags)
    {
        if ((m_valid_bits & flag.bit) == 0)
            text += flag.invalid;
        else if ((m_style_bits & flag.bit) != 0)
            text += flag.on;
    }
    if ((m_valid_bits & ValidColour) != 0)
    {
        part.Format(" RGBA:%08X", static_cast<unsigned>(m_colour));
        text += part;
    }
    else
        text += "<No Colour>";
    return text;
}

// ---------------------------------------------------------------------------
// MJATextParagraphStyle

MJATextParagraphStyle::MJATextParagraphStyle(bool allValid)
    : m_valid_bits(allValid ? std::uint32_t(ValidAll) : 0u)
{
}

MJATextParagraphStyle::MJATextParagraphStyle(const MJATextParagraphStyle& other)
    : MJReferenceClass2(), m_valid_bits(other.m_valid_bits), m_justification(other.m_justification),
      m_line_space(other.m_line_space), m_left_margin(other.m_left_margin),
      m_right_margin(other.m_right_margin), m_first_indent(other.m_first_indent)
{
}

MJATextParagraphStyle::MJATextParagraphStyle(const MJATextParagraphStyle* other)
    : MJATextParagraphStyle(false)
{
    if (other != nullptr)
        *this = *other;
}

MJATextParagraphStyle& MJATextParagraphStyle::operator=(const MJATextParagraphStyle& other)
{
    m_valid_bits = other.m_valid_bits;
    m_justification = other.m_justification;
    m_line_space = other.m_line_space;
    m_left_margin = other.m_left_margin;
    m_right_margin = other.m_right_margin;
    m_first_indent = other.m_first_indent;
    return *this;
}

MJATextParagraphStyle::~MJATextParagraphStyle() = default;

bool MJATextParagraphStyle::operator==(const MJATextParagraphStyle& other) const
{
    return m_valid_bits == other.m_valid_bits && m_justification == other.m_justification &&
           m_line_space == other.m_line_space && m_left_margin == other.m_left_margin &&
           m_right_margin == other.m_right_margin && m_first_indent == other.m_first_indent;
}

void MJATextParagraphStyle::SetJustification(JustificationType justification)
{
    m_justification = justification;
    m_valid_bits |= ValidJustification;
}

bool MJATextParagraphStyle::GetJustification(JustificationType& justification) const
{
    justification = m_justification;
    return (m_valid_bits & ValidJustification) != 0;
}

void MJATextParagraphStyle::SetLineSpace(int space)
{
    m_line_space = space;
    m_valid_bits |= ValidLineSpace;
}

bool MJATextParagraphStyle::GetLineSpace(int& space) const
{
    space = m_line_space;
    return (m_valid_bits & ValidLineSpace) != 0;
}

void MJATextParagraphStyle::SetLeftMargin(int margin)
{
    m_left_margin = margin;
    m_valid_bits |= ValidLeftMargin;
}

bool MJATextParagraphStyle::GetLeftMargin(int& margin) const
{
    margin = m_left_margin;
    return (m_valid_bits & ValidLeftMargin) != 0;
}

void MJATextParagraphStyle::SetRightMargin(int margin)
{
    m_right_margin = margin;
    m_valid_bits |= ValidRightMargin;
}

bool MJATextParagraphStyle::GetRightMargin(int& margin) const
{
    margin = m_right_margin;
    return (m_valid_bits & ValidRightMargin) != 0;
}

void MJATextParagraphStyle::SetFirstIndent(int indent)
{
    m_first_indent = indent;
    m_valid_bits |= ValidFirstIndent;
}

bool MJATextParagraphStyle::GetFirstIndent(int& indent) const
{
    indent = m_first_indent;
    return (m_valid_bits & ValidFirstIndent) != 0;
}

bool MJATextParagraphStyle::EqualForValid(const MJATextParagraphStyle& other) const
{
    if ((m_valid_bits & ~other.m_valid_bits & ValidAll) != 0)
        return false;
    if ((m_valid_bits & ValidJustification) != 0 && m_justification != other.m_justification)
        return false;
    if ((m_valid_bits & ValidLineSpace) != 0 && m_line_space != other.m_line_space)
        return false;
    if ((m_valid_bits & ValidLeftMargin) != 0 && m_left_margin != other.m_left_margin)
        return false;
    if ((m_valid_bits & ValidRightMargin) != 0 && m_right_margin != other.m_right_margin)
        return false;
    if ((m_valid_bits & ValidFirstIndent) != 0 && m_first_indent != other.m_first_indent)
        return false;
    return true;
}

void MJATextParagraphStyle::MergeFromUnion(const MJATextParagraphStyle& other)
{
    if ((other.m_valid_bits & ValidJustification) != 0)
        SetJustification(other.m_justification);
    if ((other.m_valid_bits & ValidLineSpace) != 0)
        SetLineSpace(other.m_line_space);
    if ((other.m_valid_bits & ValidLeftMargin) != 0)
        SetLeftMargin(other.m_left_margin);
    if ((other.m_valid_bits & ValidRightMargin) != 0)
        SetRightMargin(other.m_right_margin);
    if ((other.m_valid_bits & ValidFirstIndent) != 0)
        SetFirstIndent(other.m_first_indent);
}

void MJATextParagraphStyle::MergeFromIntersection(const MJATextParagraphStyle& other)
{
    std::uint32_t keep = m_valid_bits & other.m_valid_bits;
    if (m_justification != other.m_justification)
        keep &= ~ValidJustification;
    if (m_line_space != other.m_line_space)
        keep &= ~ValidLineSpace;
    if (m_left_margin != other.m_left_margin)
        keep &= ~ValidLeftMargin;
    if (m_right_margin != other.m_right_margin)
        keep &= ~ValidRightMargin;
    if (m_first_indent != other.m_first_indent)
        keep &= ~ValidFirstIndent;
    m_valid_bits = keep;
}

MJString MJATextParagraphStyle::Trace() const
{
    if ((m_valid_bits & ValidJustification) == 0)
        return MJString("<No Just>");
    switch (m_justification)
    {
    case Left:
        return MJString("Left");
    case Right:
        return MJString("Right");
    case Centre:
        return MJString("Centre");
    case Full:
        return MJString("Full");
    }
    return MJString();
}
