/*
 * Stores the settings of an edit text field and turns them into one DefineEditText tag. Ranges are
 * not checked when a value is set but in Write, so a bad value shows up as a failure of the whole
 * movie. CollectDependencies names the field's own font and the fonts its HTML uses, and by the
 * time Write runs the field's font must have a character id. The sequence of writes in Write is
 * the tag's layout: flag bits first, then the optional values they announce.
 */
#include "flash/MJSWFTextInput.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include <algorithm>

namespace MJFlash
{

void MJSWFTextInput::SetFont(MJSWFFont* font, int height)
{
    m_font.Assign(font);
    m_height = height;
}

void MJSWFTextInput::SetTextColour(const MJSWFColour& colour)
{
    m_colour = colour;
    m_has_colour = true;
}

void MJSWFTextInput::AddFontUsed(MJSWFFont* font)
{
    if (font == nullptr)
        return;
    // Fonts are compared as objects, so adding the same one again changes nothing, while two
    // separate objects for one typeface are both kept.
    for (const auto& used : m_fonts_used)
        if (used.Get() == font)
            return;
    MJAutoInterface2<MJSWFFont> held;
    held.Assign(font);
    m_fonts_used.push_back(held);
}

void MJSWFTextInput::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    if (m_font)
        dependencies.push_back(m_font.Get());
    for (const auto& font : m_fonts_used)
        dependencies.push_back(font.Get());
}

bool MJSWFTextInput::Write(MJSWFFile& file)
{
    if (file.GetVersion() < 4)
        return file.Fail("Edit text needs a movie of version 4 or later.");
    auto in16 = [](int v) { return v >= 0 && v <= 0xFFFF; };
    // The height matters only with a font, as it is written beside the font's id. For the length
    // -1 means no limit, while 0 is a real limit and is written. Leading alone may be negative.
    if ((m_font && !in16(m_height)) || (m_max_length != -1 && !in16(m_max_length)) ||
        !in16(m_left_margin) || !in16(m_right_margin) || !in16(m_indent) || m_leading < -32768 ||
        m_leading > 32767 || m_alignment < 0 || m_alignment > 3)
        return file.Fail("A value of an edit text field is out of range.");
    std::string variable;
    std::string text;
    if (!file.EncodeString(m_variable, variable, "An edit text variable name") ||
        !file.EncodeString(m_text, text, "An edit text's text"))
        return false;
    const bool has_text = m_text.GetLength() != 0;
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    body.WriteRect(m_bounds.left, m_bounds.right, m_bounds.top, m_bounds.bottom);
    // These sixteen bits fill two bytes, so the values after them start on a byte boundary. A flag
    // that disagrees with what is written below would shift the rest of the tag for a reader.
    body.WriteUB(has_text, 1);
    body.WriteUB(m_word_wrap, 1);
    body.WriteUB(m_multiline, 1);
    body.WriteUB(m_password, 1);
    body.WriteUB(m_read_only, 1);
    body.WriteUB(m_has_colour, 1);
    body.WriteUB(m_max_length != -1, 1);
    body.WriteUB(static_cast<bool>(m_font), 1);
    body.WriteUB(0, 1); // no font class
    body.WriteUB(0, 1); // no automatic size
    body.WriteUB(1, 1); // layout
    body.WriteUB(m_no_select, 1);
    body.WriteUB(m_border, 1);
    body.WriteUB(0, 1); // not made from static text
    body.WriteUB(m_html, 1);
    body.WriteUB(m_use_outlines, 1);
    if (m_font)
    {
        const uint16_t id = file.GetCharacterId(m_font.Get());
        if (id == 0)
            return file.Fail("An edit text's font has no definition.");
        body.WriteUI16(id);
        body.WriteUI16(static_cast<uint32_t>(m_height));
    }
    if (m_has_colour)
        body.WriteRGBA(m_colour);
    if (m_max_length != -1)
        body.WriteUI16(static_cast<uint32_t>(m_max_length));
    body.WriteUI8(static_cast<uint32_t>(m_alignment));
    body.WriteUI16(static_cast<uint32_t>(m_left_margin));
    body.WriteUI16(static_cast<uint32_t>(m_right_margin));
    body.WriteUI16(static_cast<uint32_t>(m_indent));
    body.WriteSI16(m_leading);
    body.WriteTerminated(variable);
    if (has_text)
        body.WriteTerminated(text);
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineEditText, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
