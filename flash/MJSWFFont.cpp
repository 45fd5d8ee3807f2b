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

void MJSWFFont::AddLowerCaseLetters()
{
    for (int c = 'a'; c <= 'z'; ++c)
        m_codes.insert(static_cast<uint8_t>(c));
}

void MJSWFFont::AddUpperCaseLetters()
{
    for (int c = 'A'; c <= 'Z'; ++c)
        m_codes.insert(static_cast<uint8_t>(c));
}

void MJSWFFont::AddNumbers()
{
    for (int c = '0'; c <= '9'; ++c)
        m_codes.insert(static_cast<uint8_t>(c));
}

void MJSWFFont::AddAllCharactersInFont()
{
    for (int c = 0x20; c <= 0xFF; ++c)
    {
        // The delete control and the code page's undefined bytes hold no glyph.
        if (c == 0x7F ||
            (c >= 0x80 && c <= 0x9F &&
             MJSWFCodePageToUnicode(static_cast<uint8_t>(c)) == static_cast<uint32_t>(c)))
            continue;
        m_codes.insert(static_cast<uint8_t>(c));
    }
}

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
    {
        uint8_t byte;
        if (!ToCodePage(code_point, byte))
        {
            if (m_error.GetLength() == 0)
                m_error.Format("The character U+%04X has no glyph in an embedded font.",
                               code_point);
            continue;
        }
        m_codes.insert(byte);
    }
}

namespace
{
// The code a font of the version writes for a code page byte.
uint32_t WrittenCode(uint8_t code, int version)
{
    return version >= 6 ? MJSWFCodePageToUnicode(code) : code;
}
} // namespace

int MJSWFFont::GetGlyphIndex(uint8_t code, int version) const
{
    if (m_codes.count(code) == 0)
        return -1;
    const uint32_t key = WrittenCode(code, version);
    int index = 0;
    for (uint8_t other : m_codes)
        index += WrittenCode(other, version) < key ? 1 : 0;
    return index;
}

std::vector<uint8_t> MJSWFFont::GetCodesInOrder(int version) const
{
    std::vector<uint8_t> codes(m_codes.begin(), m_codes.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [version](uint8_t a, uint8_t b)
                     { return WrittenCode(a, version) < WrittenCode(b, version); });
    return codes;
}

bool MJSWFFont::Write(MJSWFFile& file)
{
    if (m_error.GetLength() != 0)
        return file.Fail(m_error);
    if (!m_source)
        return file.Fail("A font has no glyph source.");
    const int version = file.GetVersion();
    if (version < 3)
        return file.Fail("Embedded fonts need a movie of version 3 or later.");
    const bool wide_codes = version >= 6;

    std::vector<std::vector<uint8_t>> shapes;
    std::vector<int> advances;
    std::vector<std::array<int, 4>> bounds;
    const std::vector<uint8_t> codes = GetCodesInOrder(version);
    for (uint8_t code : codes)
    {
        std::unique_ptr<MJFShape> shape;
        int box[4] = {0, 0, 0, 0};
        int advance = 0;
        m_source->GetGlyphShape(shape, code, box, advance);
        MJSWFBitWriter bytes;
        if (shape)
        {
            if (!shape->WriteTo(bytes))
                return file.Fail("A glyph's outline does not fit the font's fields.");
        }
        else
        {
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
    const size_t entry = wide_offsets ? 4 : 2;

    std::string name;
    if (!file.EncodeString(m_source->GetFontName(), name, "A font name"))
        return false;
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
    for (uint8_t code : codes)
        wide_codes ? body.WriteUI16(MJSWFCodePageToUnicode(code)) : body.WriteUI8(code);

    auto clamp16 = [](int v) { return std::clamp(v, -32768, 32767); };
    body.WriteUI16(static_cast<uint32_t>(std::clamp(m_source->GetAscent(), 0, 0xFFFF)));
    body.WriteUI16(static_cast<uint32_t>(std::clamp(m_source->GetDescent(), 0, 0xFFFF)));
    body.WriteSI16(clamp16(m_source->GetLeading()));
    for (int advance : advances)
        body.WriteSI16(clamp16(advance));
    for (const auto& box : bounds)
        body.WriteRect(box[0], box[2], box[1], box[3]);
    struct Pair
    {
        uint8_t first, second;
        int adjustment;
    };
    std::vector<Pair> pairs;
    const int total = m_source->GetTotalKerningPairs();
    for (int i = 0; i < total; ++i)
    {
        int first = 0, second = 0;
        const int adjustment = m_source->GetKerningPair(i, first, second);
        if (first < 0 || first > 255 || second < 0 || second > 255)
            continue;
        // Only pairs of glyphs the font holds mean anything to a player.
        if (m_codes.count(static_cast<uint8_t>(first)) == 0 ||
            m_codes.count(static_cast<uint8_t>(second)) == 0)
            continue;
        pairs.push_back(
            Pair{static_cast<uint8_t>(first), static_cast<uint8_t>(second), adjustment});
    }
    if (pairs.size() > 0xFFFF)
        return file.Fail("A font has more than 65535 kerning pairs.");
    body.WriteUI16(static_cast<uint32_t>(pairs.size()));
    for (const Pair& pair : pairs)
    {
        if (wide_codes)
        {
            body.WriteUI16(MJSWFCodePageToUnicode(pair.first));
            body.WriteUI16(MJSWFCodePageToUnicode(pair.second));
        }
        else
        {
            body.WriteUI8(pair.first);
            body.WriteUI8(pair.second);
        }
        body.WriteSI16(clamp16(pair.adjustment));
    }
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineFont2, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
