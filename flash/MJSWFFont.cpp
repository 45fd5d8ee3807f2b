/*
 * Collects a set of characters and writes their glyphs, metrics and kerning as one DefineFont2
 * tag. Characters are kept as Unicode in m_codes; the glyph source is asked by code page byte
 * where there is one, and the tag holds codes in a form that depends on the movie's version.
 * GetGlyphIndex and GetCodesInOrder both go by that written code, so an index matches the position
 * in the tables Write lays out. Characters have to be added before indices are taken, because a
 * new one can shift those behind it.
 */
#include "flash/MJSWFFont.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFStringEncoding.h"

#include <algorithm>
#include <array>
#include <vector>

namespace MJFlash
{

MJSWFFont::MJSWFFont(MJSWFFontGlyphSource* source)
{
    m_source.Assign(source);
}

MJSWFFont::~MJSWFFont() = default;

bool MJSWFFont::ToCodePage(uint32_t code_point, uint8_t& byte)
{
    return MJSWFCodePageByte(code_point, byte);
}

// Below 0xA0 only the code page decides. Above it, version 6 admits the rest of the basic plane
// except the surrogates 0xD800 to 0xDFFF, which are halves of a UTF-16 pair and no characters.
bool MJSWFFont::CanHold(uint32_t code_point, int version)
{
    uint8_t byte = 0;
    if (ToCodePage(code_point, byte))
        return true;
    return version >= 6 && code_point >= 0xA0 && code_point <= 0xFFFF &&
           !(code_point >= 0xD800 && code_point <= 0xDFFF);
}

void MJSWFFont::AddLowerCaseLetters()
{
    for (uint32_t c = 'a'; c <= 'z'; ++c)
        m_codes.insert(c);
}

void MJSWFFont::AddUpperCaseLetters()
{
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
        m_codes.insert(c);
}

void MJSWFFont::AddNumbers()
{
    for (uint32_t c = '0'; c <= '9'; ++c)
        m_codes.insert(c);
}

void MJSWFFont::AddAllCharactersInFont()
{
    // The counter is an int because a uint8_t could never pass 0xFF and end the loop. The source
    // is not asked, so characters it has no glyph for are added as well.
    for (int c = 0x20; c <= 0xFF; ++c)
    {
        // The delete control and the code page's undefined bytes hold no glyph.
        if (c == 0x7F ||
            (c >= 0x80 && c <= 0x9F &&
             MJSWFCodePageToUnicode(static_cast<uint8_t>(c)) == static_cast<uint32_t>(c)))
            continue;
        AddCode(static_cast<uint8_t>(c));
    }
}

// Invalid text adds no characters. Since nothing is returned, the first such error is kept and
// makes Write fail later.
void MJSWFFont::AddCharacters(const char* text)
{
    std::vector<uint32_t> code_points;
    if (!MJSWFDecodeUTF8(text, code_points))
    {
        if (m_error.GetLength() == 0)
            m_error = "Text for a font is not valid UTF-8.";
        return;
    }
    for (uint32_t code_point : code_points)
        AddCodePoint(code_point);
}

void MJSWFFont::AddCode(uint8_t code)
{
    // The set holds Unicode, so a byte is translated first: 0x80 is stored as U+20AC, the euro
    // sign.
    m_codes.insert(MJSWFCodePageToUnicode(code));
}

namespace
{
// The code a font of the version writes for a character: from version 6 the
// character itself, before that its code page byte (0x100 and up for one the
// code page cannot hold, which such a font cannot write).
uint32_t WrittenCode(uint32_t code_point, int version)
{
    if (version >= 6)
        return code_point;
    uint8_t byte = 0;
    // Adding 0x100 keeps such a character apart from every real byte: it sorts behind them, and
    // the 0xFF limit in Write turns it away.
    return MJSWFCodePageByte(code_point, byte) ? byte : 0x100 + code_point;
}

// The code the glyph source knows a character by: the code page byte where
// there is one, else the character itself.
int SourceCode(uint32_t code_point)
{
    uint8_t byte = 0;
    return MJSWFCodePageByte(code_point, byte) ? byte : static_cast<int>(code_point);
}
} // namespace

// Characters without a code page byte are left out, so the result can be smaller than the font's
// own set.
std::set<uint8_t> MJSWFFont::GetCodes() const
{
    std::set<uint8_t> bytes;
    for (uint32_t code_point : m_codes)
    {
        uint8_t byte = 0;
        if (MJSWFCodePageByte(code_point, byte))
            bytes.insert(byte);
    }
    return bytes;
}

std::vector<uint32_t> MJSWFFont::GetDamagedCharacters() const
{
    std::vector<uint32_t> damaged;
    if (m_source)
        for (uint32_t code_point : m_codes)
            if (m_source->IsGlyphDamaged(SourceCode(code_point)))
                damaged.push_back(code_point);
    return damaged;
}

bool MJSWFFont::HasGlyph(uint32_t code_point) const
{
    // Without a source there is nothing to ask, and every character counts as present.
    return !m_source || m_source->HasGlyph(SourceCode(code_point));
}

// The index is the number of characters with a smaller written code, so it depends on the version.
// With é and the euro sign, version 5 compares 0xE9 with 0x80 and puts the euro first; version 6
// compares U+00E9 with U+20AC and puts é first. A character not in the font gives -1.
int MJSWFFont::GetGlyphIndex(uint32_t code_point, int version) const
{
    if (m_codes.count(code_point) == 0)
        return -1;
    const uint32_t key = WrittenCode(code_point, version);
    int index = 0;
    for (uint32_t other : m_codes)
        index += WrittenCode(other, version) < key ? 1 : 0;
    return index;
}

std::vector<uint32_t> MJSWFFont::GetCodesInOrder(int version) const
{
    std::vector<uint32_t> codes(m_codes.begin(), m_codes.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [version](uint32_t a, uint32_t b)
                     { return WrittenCode(a, version) < WrittenCode(b, version); });
    return codes;
}

bool MJSWFFont::Write(MJSWFFile& file)
{
    // An error left by AddCharacters surfaces here, the first place that has a file to report it
    // to.
    if (m_error.GetLength() != 0)
        return file.Fail(m_error);
    if (!m_source)
        return file.Fail("A font has no glyph source.");
    const int version = file.GetVersion();
    if (version < 3)
        return file.Fail("Embedded fonts need a movie of version 3 or later.");
    const bool wide_codes = version >= 6;
    // Wide codes hold any character of the basic plane; the code page's bytes
    // hold only the characters it has.
    for (uint32_t code_point : m_codes)
        if (WrittenCode(code_point, version) > (wide_codes ? 0xFFFFu : 0xFFu))
        {
            MJString message;
            message.Format(wide_codes ? "The character U+%04X is beyond the characters an "
                                        "embedded font holds."
                                      : "The character U+%04X has no glyph in an embedded font.",
                           code_point);
            return file.Fail(message);
        }

    std::vector<std::vector<uint8_t>> shapes;
    std::vector<int> advances;
    std::vector<std::array<int, 4>> bounds;
    const std::vector<uint32_t> codes = GetCodesInOrder(version);
    // Outlines, advances and bounds are gathered in the order of codes. The tag links them by
    // position alone, so each character must add exactly one entry to each list.
    for (uint32_t code : codes)
    {
        std::unique_ptr<MJFShape> shape;
        int box[4] = {0, 0, 0, 0};
        int advance = 0;
        m_source->GetGlyphShape(shape, SourceCode(code), box, advance);
        MJSWFBitWriter bytes;
        if (shape)
        {
            if (!shape->WriteTo(bytes))
                return file.Fail("A glyph's outline does not fit the font's fields.");
        }
        else
        {
            // A glyph without an outline still needs a shape record to keep its position. This is
            // the smallest one: one fill bit, no line bits and the six zero bits that end a shape,
            // 14 bits padded to two bytes.
            bytes.WriteUB(1, 4);
            bytes.WriteUB(0, 4);
            bytes.WriteUB(0, 6);
            bytes.Align();
        }
        shapes.push_back(std::move(bytes.GetBytes()));
        advances.push_back(advance);
        bounds.push_back({box[0], box[1], box[2], box[3]});
    }
    size_t shapes_size = 0;
    for (const auto& shape : shapes)
        shapes_size += shape.size();
    const size_t glyphs = shapes.size();
    // Offsets count from the start of the offset table; 16 bits while they fit.
    const bool wide_offsets = (glyphs + 1) * 2 + shapes_size > 0xFFFF;
    // The last offset is the largest, so the test above, made with two-byte entries, covers the
    // whole table.
    const size_t entry = wide_offsets ? 4 : 2;

    std::string name;
    if (!file.EncodeString(m_source->GetFontName(), name, "A font name"))
        return false;
    // The length is written as a single byte and counts encoded bytes, not characters.
    if (name.size() > 255)
        return file.Fail("A font name is longer than 255 bytes.");

    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    const bool bold = m_source->IsBold();
    const bool italic = m_source->IsItalic();
    // Layout, no Shift-JIS, no small text, the code page before version 6.
    body.WriteUI8(0x80 | (wide_codes ? 0 : 0x10) | (wide_offsets ? 0x08 : 0) |
                  (wide_codes ? 0x04 : 0) | (italic ? 0x02 : 0) | (bold ? 0x01 : 0));
    body.WriteUI8(0); // no language
    body.WriteUI8(static_cast<uint32_t>(name.size()));
    body.WriteBytes(name.data(), name.size());
    body.WriteUI16(static_cast<uint32_t>(glyphs));
    // Offsets start behind the table itself. Two glyphs of 10 and 12 bytes with 16-bit entries
    // give a table of 6 bytes and the offsets 6, 16 and 28, the last being where the codes begin.
    size_t offset = (glyphs + 1) * entry;
    for (size_t i = 0; i <= glyphs; ++i)
    {
        // The last entry is the code table's offset.
        wide_offsets ? body.WriteUI32(static_cast<uint32_t>(offset))
                     : body.WriteUI16(static_cast<uint32_t>(offset));
        if (i < glyphs)
            offset += shapes[i].size();
    }
    for (const auto& shape : shapes)
        body.WriteBytes(shape);
    for (uint32_t code : codes)
        wide_codes ? body.WriteUI16(WrittenCode(code, version))
                   : body.WriteUI8(WrittenCode(code, version));

    // Metrics beyond 16 bits are held at the limit; cutting off their upper bits could turn a
    // large advance into a negative one.
    auto clamp16 = [](int v) { return std::clamp(v, -32768, 32767); };
    body.WriteUI16(static_cast<uint32_t>(std::clamp(m_source->GetAscent(), 0, 0xFFFF)));
    body.WriteUI16(static_cast<uint32_t>(std::clamp(m_source->GetDescent(), 0, 0xFFFF)));
    body.WriteSI16(clamp16(m_source->GetLeading()));
    for (int advance : advances)
        body.WriteSI16(clamp16(advance));
    // The two middle values of the box change places for WriteRect: (0, -700, 500, 200) is passed
    // as 0, 500, -700, 200.
    for (const auto& box : bounds)
        body.WriteRect(box[0], box[2], box[1], box[3]);
    struct Pair
    {
        uint32_t first, second;
        int adjustment;
    };
    std::vector<Pair> pairs;
    const int total = m_source->GetTotalKerningPairs();
    for (int i = 0; i < total; ++i)
    {
        int first = 0, second = 0;
        const int adjustment = m_source->GetKerningPair(i, first, second);
        // The source numbers kerning pairs by code page byte. The range is tested before the cast,
        // which would otherwise turn 321 into 65, the letter A.
        if (first < 0 || first > 255 || second < 0 || second > 255)
            continue;
        // Only pairs of glyphs the font holds mean anything to a player.
        const uint32_t a = MJSWFCodePageToUnicode(static_cast<uint8_t>(first));
        const uint32_t b = MJSWFCodePageToUnicode(static_cast<uint8_t>(second));
        if (m_codes.count(a) == 0 || m_codes.count(b) == 0)
            continue;
        pairs.push_back(Pair{a, b, adjustment});
    }
    // The pairs are filtered before they are counted, because the count stands ahead of them in
    // the tag and has only 16 bits.
    if (pairs.size() > 0xFFFF)
        return file.Fail("A font has more than 65535 kerning pairs.");
    body.WriteUI16(static_cast<uint32_t>(pairs.size()));
    for (const Pair& pair : pairs)
    {
        // Kerning codes have the same width as the code table. They fit it, as both characters are
        // in m_codes and passed the check at the top.
        if (wide_codes)
        {
            body.WriteUI16(WrittenCode(pair.first, version));
            body.WriteUI16(WrittenCode(pair.second, version));
        }
        else
        {
            body.WriteUI8(WrittenCode(pair.first, version));
            body.WriteUI8(WrittenCode(pair.second, version));
        }
        body.WriteSI16(clamp16(pair.adjustment));
    }
    // The tag goes out only after every check has passed, so a font that fails leaves nothing in
    // the movie's stream.
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineFont2, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
