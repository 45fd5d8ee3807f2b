/*
 * Collects runs of glyphs with their font, height, colour and position, and encodes them as a
 * static text definition. SetFont must come before MovePosition and AddCharacter, as both work
 * from the last record; the first misuse is remembered and fails the file when the text is
 * encoded. GetSharedDefinition encodes all but the character id and keeps the bytes, which the
 * next Write puts behind the id; without them Write encodes for itself. Underlines are not part of
 * this tag: GetDecorationShape draws them as a separate shape.
 */
#include "flash/MJSWFText.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include <algorithm>
#include <cmath>

namespace MJFlash
{

int MJSWFText::HeightInTwips(int points)
{
    // 20 twips per pixel, 4/3 pixel per point.
    return MJSWFBitWriter::RoundSaturate(points * 80.0 / 3.0, 0, 0xFFFF);
}

void MJSWFText::Refuse(const char* message)
{
    if (m_error.GetLength() == 0)
        m_error = message;
}

void MJSWFText::SetRect(const MJRect& bounds)
{
    m_bounds = bounds;
    m_has_bounds = true;
}

void MJSWFText::SetFont(MJSWFFont* font, int height, bool underline, const MJSWFColour& colour,
                        const MJSWFColour& second_colour, int x, int y)
{
    if (font == nullptr)
    {
        Refuse("A text record has no font.");
        return;
    }
    // The conversion stops at 65535, so reaching it counts as too large: 2457 points give 65520
    // twips and pass, 2458 would give 65547. The record is added all the same, so later calls have
    // one to work on.
    if (height < 0 || HeightInTwips(height) >= 0xFFFF)
        Refuse("A text height is out of range.");
    Record record;
    record.font.Assign(font);
    record.height = height;
    record.underline = underline;
    record.colour = colour;
    record.x = x;
    record.y = y;
    m_records.push_back(std::move(record));
}

void MJSWFText::MovePosition(int x, int y)
{
    if (m_records.empty())
    {
        Refuse("A text position is moved before any font is set.");
        return;
    }
    // The new record repeats the style of the last, so Encode finds font, height and colour
    // unchanged and writes only the new position.
    Record record;
    record.font = m_records.back().font;
    record.height = m_records.back().height;
    record.underline = m_records.back().underline;
    record.colour = m_records.back().colour;
    record.x = x;
    record.y = y;
    m_records.push_back(std::move(record));
}

void MJSWFText::AddCharacter(uint32_t character, int advance)
{
    if (m_records.empty())
    {
        Refuse("A character is added before any font is set.");
        return;
    }
    // Whether the movie's version lets the font hold the character is the
    // font's to say when it is written.
    m_records.back().font->AddCodePoint(character);
    m_records.back().glyphs.push_back(Glyph{character, advance});
}

MJAutoInterface2<MJSWFShape> MJSWFText::GetDecorationShape() const
{
    MJAutoInterface2<MJSWFShape> shape;
    for (const Record& record : m_records)
    {
        if (!record.underline || record.glyphs.empty())
            continue;
        // The shape is made at the first underlined record with glyphs, so a text without one
        // gives a null pointer.
        if (!shape)
            shape.Attach(new MJSWFShape());
        int width = 0;
        for (const Glyph& glyph : record.glyphs)
            width += glyph.advance;
        // The font's line offset and thickness are in 1024ths of the height;
        // the offset is negative below the baseline.
        MJSWFFontGlyphSource* source = record.font->GetGlyphSource();
        const double scale = HeightInTwips(record.height) / 1024.0;
        // At 12 points the scale is 0.3125: the fallback thickness of 61 gives 19 and is raised to
        // 20 twips, and the fallback offset of -92 gives -29, so the line's centre lies 29 twips
        // below the baseline.
        const int thickness = std::max(
            20, static_cast<int>(std::lround((source ? source->GetLineThickness() : 61) * scale)));
        const int centre =
            record.y -
            static_cast<int>(std::lround((source ? source->GetLineOffset() : -92) * scale));
        shape->SetSolidFill(record.colour);
        // Adding the whole thickness to the top edge keeps an odd one exact: 21 runs from 10 above
        // the centre to 11 below.
        shape->Rectangle(MJRect(record.x, centre - thickness / 2, record.x + width,
                                centre - thickness / 2 + thickness));
    }
    return shape;
}

void MJSWFText::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    for (const Record& record : m_records)
        if (std::find(dependencies.begin(), dependencies.end(), record.font.Get()) ==
            dependencies.end())
            dependencies.push_back(record.font.Get());
}

bool MJSWFText::GetSharedDefinition(MJSWFFile& file, std::vector<uint8_t>& key)
{
    m_encoded.clear();
    if (!Encode(file, m_encoded_alpha, m_encoded))
    {
        m_encoded.clear();
        return false;
    }
    // The next Write uses these bytes as they stand, so it must follow for the same file and
    // before the text changes.
    m_has_encoded = true;
    key.clear();
    key.reserve(m_encoded.size() + 1);
    // The leading byte keeps texts for different tags apart even if their bytes agree.
    key.push_back(m_encoded_alpha ? 2 : 1);
    key.insert(key.end(), m_encoded.begin(), m_encoded.end());
    return true;
}

bool MJSWFText::Write(MJSWFFile& file)
{
    bool alpha = m_encoded_alpha;
    std::vector<uint8_t> rest;
    // The swap uses up the kept encoding, so a further Write encodes afresh.
    if (m_has_encoded)
        rest.swap(m_encoded);
    else if (!Encode(file, alpha, rest))
        return false;
    m_has_encoded = false;
    m_encoded.clear();
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    body.WriteBytes(rest);
    file.AddDefinitionTag(MJFTag(alpha ? MJFTag::kDefineText2 : MJFTag::kDefineText,
                                 std::move(body.GetBytes()), true));
    return true;
}

bool MJSWFText::Encode(MJSWFFile& file, bool& alpha, std::vector<uint8_t>& bytes) const
{
    if (m_error.GetLength() != 0)
        return file.Fail(m_error);
    // A first pass finds the bit widths and the bounds, which go out ahead of the records; the
    // second pass below writes the records.
    alpha = false;
    int max_index = 0;
    int min_advance = 0, max_advance = 0;
    int64_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    for (const Record& record : m_records)
    {
        alpha = alpha || !record.colour.IsOpaque();
        const int height = HeightInTwips(record.height);
        int64_t pen = record.x;
        for (const Glyph& glyph : record.glyphs)
        {
            const int index = record.font->GetGlyphIndex(glyph.code, file.GetVersion());
            if (index < 0)
                return file.Fail("A text's glyph is missing from its font.");
            max_index = std::max(max_index, index);
            min_advance = std::min(min_advance, glyph.advance);
            max_advance = std::max(max_advance, glyph.advance);
            pen += glyph.advance;
        }
        left = std::min<int64_t>(left, record.x);
        right = std::max<int64_t>(right, pen);
        // The height of the bounds is an estimate, not taken from glyph outlines: 12 points (320
        // twips) at y 1000 give 680 to 1106.
        top = std::min<int64_t>(top, record.y - height);
        bottom = std::max<int64_t>(bottom, record.y + height / 3);
        if (record.x < -32768 || record.x > 32767 || record.y < -32768 || record.y > 32767)
            return file.Fail("A text record's position is outside -32768 to 32767 twips.");
    }
    const int version_needed = alpha ? 3 : 1;
    if (file.GetVersion() < version_needed)
        return file.Fail("Text with alpha needs a movie of version 3 or later.");

    // Everything after the character id, which the file gives.
    MJSWFBitWriter body;
    if (m_has_bounds)
        body.WriteRect(m_bounds.left, m_bounds.right, m_bounds.top, m_bounds.bottom);
    else if (m_records.empty())
        body.WriteRect(0, 0, 0, 0);
    else
        body.WriteRect(static_cast<int32_t>(left), static_cast<int32_t>(right),
                       static_cast<int32_t>(top), static_cast<int32_t>(bottom));
    body.WriteMatrix(MJSWFEncodedMatrix());
    // The width is at least 1 bit, even when 0 is the highest index used.
    const unsigned glyph_bits = std::max(1u, MJSWFBitWriter::UnsignedBits(max_index));
    const unsigned advance_bits =
        std::max(MJSWFBitWriter::SignedBits(min_advance), MJSWFBitWriter::SignedBits(max_advance));
    body.WriteUI8(glyph_bits);
    body.WriteUI8(advance_bits);
    const MJSWFFont* last_font = nullptr;
    int last_height = -1;
    bool first = true;
    MJSWFColour last_colour;
    for (const Record& record : m_records)
    {
        // Font and height share one flag, so a new height alone writes the font id again.
        const bool new_font = record.font.Get() != last_font || record.height != last_height;
        // The first record writes its colour whatever it is, since last_colour does not yet hold
        // one that was written.
        const bool new_colour = first || !(record.colour == last_colour);
        // At most 255 glyphs a record: longer runs go on from where they stand.
        size_t done = 0;
        bool position = true;
        // The body runs at least once, so a record with no glyphs still writes its position and
        // any new style. 600 glyphs go out as 255, 255 and 90, with style and position on the
        // first part alone.
        do
        {
            const size_t count = std::min<size_t>(255, record.glyphs.size() - done);
            uint32_t flags = 0x80;
            if (position && new_font)
                flags |= 0x08;
            if (position && new_colour)
                flags |= 0x04;
            if (position)
                flags |= 0x03;
            body.WriteUI8(flags);
            if (flags & 0x08)
            {
                const uint16_t id = file.GetCharacterId(record.font.Get());
                if (id == 0)
                    return file.Fail("A text's font has no definition.");
                body.WriteUI16(id);
            }
            if (flags & 0x04)
                alpha ? body.WriteRGBA(record.colour) : body.WriteRGB(record.colour);
            if (position)
            {
                body.WriteSI16(record.x);
                body.WriteSI16(record.y);
            }
            if (flags & 0x08)
                body.WriteUI16(static_cast<uint32_t>(HeightInTwips(record.height)));
            body.WriteUI8(static_cast<uint32_t>(count));
            for (size_t i = done; i < done + count; ++i)
            {
                body.WriteUB(static_cast<uint32_t>(record.font->GetGlyphIndex(record.glyphs[i].code,
                                                                              file.GetVersion())),
                             glyph_bits);
                body.WriteSB(record.glyphs[i].advance, advance_bits);
            }
            // The glyph entries are packed in bits, while the next record starts on a byte.
            body.Align();
            done += count;
            position = false;
        } while (done < record.glyphs.size());
        last_font = record.font.Get();
        last_height = record.height;
        last_colour = record.colour;
        first = false;
    }
    // A zero byte ends the records; it cannot be taken for one, as their first byte has 0x80 set.
    body.WriteUI8(0);
    bytes = std::move(body.GetBytes());
    return true;
}

} // namespace MJFlash
