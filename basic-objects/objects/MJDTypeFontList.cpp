/*
 * Picks a font for a requested face, weight and slant, then answers its widths, kerning and
 * outlines through a kit that reads the file. Scan, AddFontFile and AddFont list records; FindFont
 * and FindAnyFont go through FindFace, which ranks a face's records and calls Load on its choice
 * to fill in the metrics. Listed records are shared and const, so Load puts a filled copy in the
 * list slot instead of editing the old one. A face lacking the style gets a derived record tied to
 * its base, and ApplyEmulation turns their difference into slant or emboldening. The kit must be
 * set, by SetKit or Scan, before files can be read.
 */
#include "basic-objects/objects/MJDTypeFontList.h"

#include "geometry/MJMultiPolyShape.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;

namespace
{

// Used by FindFont only when no listed record carries the first name.
struct FaceAlias
{
    const char* name;
    const char* installed;
};

// The faces projects name most, and the faces installed with the program
// that measure the same.
const FaceAlias ms_faceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// The words are matched as substrings of a style text already in upper case, so an entry in lower
// case would not be found.
struct StyleWord
{
    const char* word;
    int value;
};

// Tested in this order; every word found sets the value, so the last wins
// ("SEMIBOLD" is followed by "BOLD").
const StyleWord ms_weightWords[] = {
    {"THIN", 1},      {"EXTRALIGHT", 2}, {"EXTRA LIGHT", 2}, {"ULTRALIGHT", 2}, {"ULTRA LIGHT", 2},
    {"LIGHT", 3},     {"LITE", 3},       {"NORMAL", 4},      {"PLAIN", 4},      {"REGULAR", 4},
    {"ROMAN", 4},     {"BOOK", 4},       {"MEDIUM", 5},      {"SEMIBOLD", 6},   {"SEMI BOLD", 6},
    {"SEMI", 6},      {"DEMIBOLD", 6},   {"DEMI BOLD", 6},   {"DEMI", 6},       {"BOLD", 7},
    {"EXTRABOLD", 8}, {"EXTRA BOLD", 8}, {"ULTRABOLD", 8},   {"ULTRA BOLD", 8}, {"HEAVY", 9},
    {"BLACK", 9},
};
// Looked up apart from the weights, so "Bold Oblique" yields weight 7 and slant 2.
const StyleWord ms_slantWords[] = {{"ITALIC", 1}, {"OBLIQUE", 2}};

// The em of a glyph outline at size points: the engine's pixel size is the
// point size × 1.333333, and this factor brings it back to the size.
constexpr double ms_outlineSizeFactor = 0.7500000187500004;

bool SameName(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

// Takes the part after the last slash up to the last dot: "/a/My.Font.ttf" gives "My.Font".
std::string FileStem(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// MJDTypeFontFile

int MJDTypeFontFile::GetTypeFromPath(const MJString& path)
{
    const std::string text = static_cast<const char*>(path);
    const size_t dot = text.find_last_of('.');
    // A dot followed by a slash belongs to a folder, as in "/fonts.d/file", so the file itself has
    // no extension.
    if (dot == std::string::npos || text.find('/', dot) != std::string::npos)
        return -1;
    const char* extension = text.c_str() + dot;
    if (SameName(extension, ".dtf"))
        return 0;
    if (SameName(extension, ".pfb"))
        return 2;
    if (SameName(extension, ".ttf") || SameName(extension, ".otf"))
        return 3;
    return -1;
}

// Needs m_path and m_type set beforehand, since both can change which names are stored. Fields
// that are absent stay empty, and a style without a known word gives weight 4, upright. "Foo Extra
// Bold Italic|Foo|Extra Bold Italic" gives face "Foo", weight 8 and slant 1: BOLD sets 7 first,
// then EXTRA BOLD sets 8.
void MJDTypeFontFile::ParseFontName(const MJString& name)
{
    std::string fields[3];
    const std::string text = static_cast<const char*>(name);
    size_t start = 0;
    // A trailing bar leaves start equal to the text's size, which substr accepts and answers with
    // an empty field; a text without bars fills the first field alone.
    for (int i = 0; i < 3 && start <= text.size(); ++i)
    {
        const size_t bar = text.find('|', start);
        fields[i] = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    // The placeholder name says nothing about the font, so the file's own name serves as both full
    // and face name.
    if (SameName(fields[1].c_str(), "Untitled"))
        fields[0] = fields[1] = FileStem(static_cast<const char*>(m_path));
    // A Type 1 font is found by its full name, which therefore replaces the face field.
    if (m_type == 2)
        fields[1] = fields[0];
    m_fullName = fields[0].c_str();
    m_faceName = fields[1].c_str();
    std::string style = fields[2];
    // The cast to unsigned char matters for bytes above 127: toupper is undefined for negative
    // values other than EOF.
    for (char& c : style)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    m_weight = 4;
    m_slant = 0;
    for (const StyleWord& word : ms_weightWords)
        if (style.find(word.word) != std::string::npos)
            m_weight = word.value;
    for (const StyleWord& word : ms_slantWords)
        if (style.find(word.word) != std::string::npos)
            m_slant = word.value;
    // The flags are derived from the numbers, so semibold (6) already counts as bold and oblique
    // counts as italic.
    m_bold = m_weight >= 6;
    m_italic = m_slant != 0;
}

// For a symbol font, byte 0x41 becomes 0xF041; the mask keeps the sum within 16 bits. Other fonts
// pass the code through unchanged.
unsigned MJDTypeFontFile::GetKitCode(unsigned code) const
{
    return m_symbol ? (0xF000u + code) & 0xFFFFu : code;
}

// Codes up to 255 come from the table filled by Load, higher ones from the kit. Every byte of a
// symbol font maps above 255, so those fonts take the kit's path even for plain text.
int MJDTypeFontFile::GetGlyphAdvance(unsigned code) const
{
    const unsigned kitCode = GetKitCode(code);
    if (kitCode > 255)
    {
        int box[4];
        int advance = 0;
        if (m_kit && m_kit->GetGlyphRecord(*this, kitCode, box, advance))
            return advance;
        // A code without a glyph is given the width of the space (32), or 1000 when the font has
        // no advance table.
        return m_hasAdvances ? m_advances[32] : 1000;
    }
    if (!m_hasAdvances)
        return 1000;
    // A line feed takes no width, whatever the table holds for it.
    if (kitCode == 10)
        return 0;
    return m_advances[kitCode];
}

// Where no glyph record is found, the box becomes a square from the origin whose side is the
// space's advance, so box is filled in every case and callers need not test for failure.
int MJDTypeFontFile::GetGlyphBounds(unsigned code, int box[4]) const
{
    int advance = 0;
    if (m_kit && code < 256)
    {
        GlyphRecords& glyphs = *m_glyphs;
        std::call_once(glyphs.built,
                       [&]
                       {
                           // The table is indexed by the caller's code, while the kit is asked for
                           // the translated one; lookups must therefore use the untranslated code.
                           for (unsigned c = 0; c < 256; ++c)
                               glyphs.found[c] = m_kit->GetGlyphRecord(
                                   *this, GetKitCode(c), glyphs.boxes[c], glyphs.advances[c]);
                       });
        if (glyphs.found[code])
        {
            std::copy(glyphs.boxes[code], glyphs.boxes[code] + 4, box);
            return glyphs.advances[code];
        }
    }
    else if (m_kit && m_kit->GetGlyphRecord(*this, GetKitCode(code), box, advance))
        return advance;
    const int d = m_hasAdvances ? m_advances[32] : 1000;
    box[0] = 0;
    box[1] = 0;
    box[2] = d;
    box[3] = d;
    return d;
}

int MJDTypeFontFile::GetKerning(unsigned first, unsigned second) const
{
    if (!m_kit)
        return 0;
    // Narrowing to signed 16 bits turns a value such as 65486 into -50, and keeps single lookups
    // equal to the values stored in the pair table.
    return static_cast<std::int16_t>(
        m_kit->GetKerning(*this, GetKitCode(first), GetKitCode(second)));
}

// Tries all 65,536 pairs of 8-bit codes on first use and keeps those with a non-zero value,
// ordered by first code and then second. An unloaded record has no kit, so its table comes out
// empty and stays so; Load gives the filled copy a fresh one.
int MJDTypeFontFile::GetTotalKerningPairs() const
{
    std::call_once(m_kerning->built,
                   [this]
                   {
                       for (unsigned first = 0; first < 256; ++first)
                           for (unsigned second = 0; second < 256; ++second)
                               if (const int value = GetKerning(first, second))
                                   m_kerning->pairs.push_back({static_cast<std::uint16_t>(first),
                                                               static_cast<std::uint16_t>(second),
                                                               static_cast<std::int16_t>(value)});
                   });
    return static_cast<int>(m_kerning->pairs.size());
}

int MJDTypeFontFile::GetKerningPair(int index, int& first, int& second) const
{
    // The call to GetTotalKerningPairs also builds the table, so it has to come before the
    // indexing below. For an index out of range, first and second are left untouched.
    if (index < 0 || index >= GetTotalKerningPairs())
        return 0;
    const MJDTypeKerningPair& pair = m_kerning->pairs[index];
    first = pair.first;
    second = pair.second;
    return pair.value;
}

// Compares the record with its base and adds only what the base lacks. With the matrix {s, 0, 0,
// s}, a slant gives {s, -0.2s, 0, s}. A base that is already italic or bold gets nothing more, and
// a record without a base leaves both arguments alone.
void MJDTypeFontFile::ApplyEmulation(double matrix[4], int& emboldening) const
{
    if (!m_base)
        return;
    if (m_slant != 0 && m_base->m_slant == 0)
    {
        matrix[1] -= 0.2 * matrix[0];
        matrix[3] -= 0.2 * matrix[2];
    }
    // The strength follows the matrix's size, measured after the slant, so it grows with the text.
    // At a scale of 0.012 without slant, the root is about 0.01697, and times -1500 gives -25
    // after truncation.
    if (m_weight >= 6 && m_base->m_weight < 6)
        emboldening = static_cast<int>(std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] +
                                                 matrix[2] * matrix[2] + matrix[3] * matrix[3]) *
                                       -1500.0);
}

bool MJDTypeFontFile::IsGlyphDamaged(unsigned code) const
{
    return m_kit != nullptr && m_kit->IsGlyphDamaged(*this, GetKitCode(code));
}

bool MJDTypeFontFile::HasGlyph(unsigned code) const
{
    if (!m_kit)
        return false;
    if (code < 256)
    {
        int box[4];
        GetGlyphBounds(code, box); // reads the 8-bit records together once
        // The call above is made for its side effect; the box it fills is not used.
        return m_glyphs->found[code];
    }
    int box[4];
    int advance = 0;
    return m_kit->GetGlyphRecord(*this, GetKitCode(code), box, advance);
}

bool MJDTypeFontFile::GetGlyphOutline(unsigned code, MJMultiPolyShape& shape, double size) const
{
    // An em of zero or less would make the division below meaningless.
    if (!m_kit || m_unitsPerEmX <= 0)
        return false;
    // The two constants nearly cancel, so the scale is close to size divided by units per em: size
    // 12 with 1000 units gives about 0.012.
    const double scale = size * ms_outlineSizeFactor * 1.333333 / m_unitsPerEmX;
    double matrix[4] = {scale, 0.0, 0.0, scale};
    int emboldening = 0;
    ApplyEmulation(matrix, emboldening);
    return m_kit->GetGlyphShape(*this, GetKitCode(code), matrix, emboldening, shape);
}

// MJDTypeFontKit

bool MJDTypeFontKit::GetGlyphShape(const MJDTypeFontFile& font, unsigned code,
                                   const double matrix[4], int emboldening, MJMultiPolyShape& shape)
{
    // The walk's arrays are kept from glyph to glyph: a text asks for many.
    thread_local MJDTypeFontKit::Outline outline;
    // Clearing empties the arrays but keeps their storage, so later glyphs on the same thread
    // seldom allocate. The origin must be reset as well, or the previous glyph's would carry over.
    outline.commands.clear();
    outline.x.clear();
    outline.y.clear();
    outline.originX = outline.originY = 0.0;
    if (!GetGlyphOutline(font, code, matrix, emboldening, outline) || outline.commands.empty())
        return false;

    // Points in order; a command that runs out of points ends the walk.
    size_t next = 0;
    const size_t total = std::min(outline.x.size(), outline.y.size());
    auto point = [&](MJPoint2D& p)
    {
        if (next >= total)
            return false;
        // The x origin is added and the y origin subtracted; both apply to end points and control
        // points alike.
        p = MJPoint2D(outline.originX + outline.x[next], outline.y[next] - outline.originY);
        ++next;
        return true;
    };
    // Cuts toward zero, so -2.7 becomes -2. Only control points go through it; end points keep
    // their fractions.
    auto truncated = [](MJPoint2D p) { return MJPoint2D(std::trunc(p.x), std::trunc(p.y)); };
    // Each contour is built apart, with room for all its points (one command
    // a point, and the closing line), and then joins the shape.
    const std::vector<std::uint8_t>& commands = outline.commands;
    std::unique_ptr<MJMultiPolyShape::Contour> points;
    // start is where the contour began; current is the end of the last segment, not yet stored.
    // Each segment is written as its own start point, carrying the segment's type, followed by its
    // control points, so an end point is stored only when the next segment or the closing line
    // begins there.
    MJPoint2D start, current;
    auto closeContour = [&]
    {
        // Before the first move there is no contour to close.
        if (!points)
            return;
        // Move (0,0), line (10,0), line (10,10) has stored two points so far; this adds (10,10)
        // with a line back to the start. Had the outline itself returned to (0,0), nothing would
        // be added, so the start is not stored twice.
        if (current != start)
            points->push_back(MJMultiPolyShape::Point(MJMultiPolyShape::PointLine, current));
        shape.InsertContour(points, shape.GetTotalContours());
    };
    auto add = [&](MJMultiPolyShape::PointType type, const MJPoint2D& p)
    { points->push_back(MJMultiPolyShape::Point(type, p)); };
    for (size_t i = 0; i < commands.size(); ++i)
    {
        MJPoint2D a, b, c;
        switch (commands[i])
        {
        case 16:
            // Setting i to the command count ends the loop. What was gathered before that is still
            // closed and added after it.
            if (!point(a))
                i = commands.size();
            else
            {
                closeContour();
                // Counts the commands from this move up to the next one, which bounds the
                // contour's points: a move and two lines give 3.
                size_t end = i + 1;
                while (end < commands.size() && commands[end] != 16)
                    ++end;
                points = std::make_unique<MJMultiPolyShape::Contour>(end - i);
                start = current = a;
            }
            break;
        case 20:
            // A drawing command before any move has no contour to go into and ends the walk.
            if (!points || !point(a))
                i = commands.size();
            else
            {
                add(MJMultiPolyShape::PointLine, current);
                current = a;
            }
            break;
        case 25:
            if (!points || !point(a) || !point(b))
                i = commands.size();
            else
            {
                add(MJMultiPolyShape::PointQuadratic, current);
                add(MJMultiPolyShape::PointQuadraticControl, truncated(a));
                current = b;
                // A quadratic has one command entry for each of its two points, so the second
                // entry is skipped here; a cubic skips two.
                ++i;
            }
            break;
        case 24:
            if (!points || !point(a) || !point(b) || !point(c))
                i = commands.size();
            else
            {
                add(MJMultiPolyShape::PointCubic, current);
                add(MJMultiPolyShape::PointCubicControl1, truncated(a));
                add(MJMultiPolyShape::PointCubicControl2, truncated(b));
                current = c;
                i += 2;
            }
            break;
        default:
            break;
        }
    }
    closeContour();
    return true;
}

// MJDTypeFontList

void MJDTypeFontList::Scan()
{
    m_kit = &MJDTypeFontKit::GetFreeType();
    // The font configuration is the process's, made on first use: engines on
    // several threads list it one at a time.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    FcPattern* pattern = FcPatternCreate();
    // Bitmap fonts have no outlines to draw, so only scalable ones are asked for.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, FC_WIDTH, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    // Faces of the normal width first: a condensed or expanded file of the
    // same face and style is found only when no normal one loads.
    std::vector<std::pair<bool, MJDTypeFontFilePtr>> found;
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            FcChar8* style = nullptr;
            FcChar8* fullName = nullptr;
            int index = 0;
            // The strings fontconfig hands out belong to the set and are not freed here; they are
            // copied into the record before the set is destroyed. A font without a family or a
            // file cannot be listed.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            MJDTypeFontFile font;
            font.m_path = reinterpret_cast<const char*>(file);
            font.m_faceIndex = index;
            font.m_type = MJDTypeFontFile::GetTypeFromPath(font.m_path);
            // Font files the kit does not read are passed over.
            if (font.m_type != 2 && font.m_type != 3)
                continue;
            const char* familyText = reinterpret_cast<const char*>(family);
            // "full|face|style"; a Type 1 face goes by its first field, so it
            // gets the family there.
            std::string name = familyText;
            if (font.m_type == 3 &&
                FcPatternGetString(set->fonts[i], FC_FULLNAME, 0, &fullName) == FcResultMatch)
                name = reinterpret_cast<const char*>(fullName);
            name += std::string("|") + familyText + "|";
            if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch)
                name += reinterpret_cast<const char*>(style);
            font.ParseFontName(name.c_str());
            // Stays normal when the font states no width, so such a font sorts among the normal
            // ones.
            int width = FC_WIDTH_NORMAL;
            FcPatternGetInteger(set->fonts[i], FC_WIDTH, 0, &width);
            // A path already in the list is skipped whatever its face index, so scanning again
            // does not list a file twice. Among the fonts gathered in this scan, path and face
            // index must both match, which keeps several faces of one file.
            bool listed = FindFile(font.m_path) != nullptr;
            for (const auto& other : found)
                listed = listed || (other.second->m_path == font.m_path &&
                                    other.second->m_faceIndex == index);
            if (!listed)
                found.emplace_back(width != FC_WIDTH_NORMAL,
                                   std::make_shared<const MJDTypeFontFile>(font));
        }
        FcFontSetDestroy(set);
    }
    // False sorts before true, putting normal widths first. The sort must be stable, because
    // FindFace settles ties by list order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& font : found)
        m_fonts.push_back(std::move(font.second));
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

// Reads only the name; metrics wait until FindFace picks the record and Load runs.
bool MJDTypeFontList::AddFontFile(const MJString& path, int faceIndex)
{
    for (const MJDTypeFontFilePtr& font : m_fonts)
        if (SameName(font->m_path, path) && font->m_faceIndex == faceIndex)
            return true;
    MJDTypeFontFile font;
    font.m_path = path;
    font.m_faceIndex = faceIndex;
    font.m_type = MJDTypeFontFile::GetTypeFromPath(path);
    MJString name;
    // The kit is tested before ReadName is called on it, so a list without a kit adds nothing
    // here.
    if ((font.m_type != 2 && font.m_type != 3) || !m_kit ||
        !m_kit->ReadName(font.m_type, path, faceIndex, name))
        return false;
    font.ParseFontName(name);
    m_fonts.push_back(std::make_shared<const MJDTypeFontFile>(font));
    return true;
}

// Brings flags and numbers into agreement in both directions: a bold flag with weight 4 raises the
// weight to 7, while weight 9 without the flag sets it. Matching reads the numbers, so a flag
// alone would otherwise be ignored.
void MJDTypeFontList::AddFont(const MJDTypeFontFile& font)
{
    auto added = std::make_shared<MJDTypeFontFile>(font);
    if (added->m_bold && added->m_weight < 6)
        added->m_weight = 7;
    if (added->m_italic && added->m_slant == 0)
        added->m_slant = 1;
    added->m_bold = added->m_weight >= 6;
    added->m_italic = added->m_slant != 0;
    m_fonts.push_back(std::move(added));
}

// Answers the first record with the path, whatever its face index, and possibly one not loaded
// yet.
MJDTypeFontFilePtr MJDTypeFontList::FindFile(const MJString& path) const
{
    for (const MJDTypeFontFilePtr& font : m_fonts)
        if (SameName(font->m_path, path))
            return font;
    return nullptr;
}

// The index must be valid. A record that already has a kit, or a list without one, needs no
// reading and counts as loaded. A failure leaves the slot as it was, so the file is tried again at
// the next request.
bool MJDTypeFontList::Load(int index)
{
    const MJDTypeFontFile& font = *m_fonts[index];
    if (!m_kit || font.m_kit)
        return true;
    MJDTypeFontKit::Info info;
    if (!m_kit->LoadFont(font, info))
        return false;
    // A copy is filled because others may hold the present record, which must not change under
    // them.
    auto loaded = std::make_shared<MJDTypeFontFile>(font);
    loaded->m_kit = m_kit;
    loaded->m_unitsPerEmX = info.unitsPerEmX;
    loaded->m_unitsPerEmY = info.unitsPerEmY;
    std::copy(info.box, info.box + 4, loaded->m_box);
    loaded->m_symbol = info.symbol;
    loaded->m_hasAdvances = info.hasAdvances;
    std::copy(info.advances, info.advances + 256, loaded->m_advances);
    // Fresh tables are needed because the copy shares those of the unloaded record, whose once
    // flag may already be spent on an empty result.
    loaded->m_kerning = std::make_shared<MJDTypeFontFile::Kerning>();
    loaded->m_glyphs = std::make_shared<MJDTypeFontFile::GlyphRecords>();
    // This may destroy the old record that font refers to, so font must not be used after it.
    m_fonts[index] = std::move(loaded);
    return true;
}

// An unwanted style is worst: a candidate with one never wins, and a best with one loses to any
// candidate without. Otherwise each style counts 1 for the side that has what was asked, and a tie
// goes to the slanted one. For bold italic, with a bold upright best and a regular italic
// candidate, the scores are -1 and 1, so the candidate wins and only the bold is emulated.
bool MJDTypeFontList::IsBetterMatch(const MJDTypeFontFile& best, const MJDTypeFontFile& candidate,
                                    bool bold, bool italic)
{
    const bool candidateBold = candidate.m_weight >= 6;
    const bool candidateItalic = candidate.m_slant != 0;
    const bool bestBold = best.m_weight >= 6;
    const bool bestItalic = best.m_slant != 0;
    if ((candidateBold && !bold) || (candidateItalic && !italic))
        return false;
    if ((bestBold && !bold) || (bestItalic && !italic))
        return true;
    const int boldScore = bestBold == candidateBold ? 0 : (bestBold == bold ? -1 : 1);
    const int italicScore = bestItalic == candidateItalic ? 0 : (bestItalic ? -1 : 1);
    const int sum = boldScore + italicScore;
    return sum > 0 || (sum == 0 && italicScore > 0);
}

MJDTypeFontFilePtr MJDTypeFontList::FindFace(const MJString& faceName, bool bold, bool italic)
{
    // Files of the wanted style (the one nearest the plain weight of that
    // style first, then in list order), and the face's other files.
    std::vector<int> exact, candidates;
    const int plainWeight = bold ? 7 : 4;
    for (int i = 0; i < GetTotalFonts(); ++i)
    {
        const MJDTypeFontFile& font = *m_fonts[i];
        if (!SameName(font.m_faceName, faceName))
            continue;
        if ((font.m_weight >= 6) == bold && (font.m_slant != 0) == italic)
            exact.push_back(i);
        // A stand-in is only ever reused as it is: one made from it would
        // lose the style it stands in for.
        else if (!font.IsDerived())
            candidates.push_back(i);
    }
    // For bold, weights 9, 6 and 8 lie 2, 1 and 1 from 7, so 6 and 8 come before 9 and keep their
    // list order between them.
    std::stable_sort(exact.begin(), exact.end(),
                     [&](int a, int b)
                     {
                         return std::abs(m_fonts[a]->m_weight - plainWeight) <
                                std::abs(m_fonts[b]->m_weight - plainWeight);
                     });
    // A file that does not load leaves the request to the next one.
    for (const int i : exact)
        if (Load(i))
            return m_fonts[i];
    while (!candidates.empty())
    {
        // The first candidate stays best when no other beats it, even if it has an unwanted style.
        // ApplyEmulation cannot take a style away, so an upright request met only by an italic
        // file is still drawn slanted.
        size_t best = 0;
        for (size_t c = 0; c < candidates.size(); ++c)
            if (IsBetterMatch(*m_fonts[candidates[best]], *m_fonts[candidates[c]], bold, italic))
                best = c;
        if (!Load(candidates[best]))
        {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
            continue;
        }
        // Refers into m_fonts, whose storage the push_back below may move, so it must not be used
        // after that call.
        const MJDTypeFontFilePtr& base = m_fonts[candidates[best]];
        auto derived = std::make_shared<MJDTypeFontFile>(*base);
        derived->m_base = base;
        derived->m_weight = bold ? 7 : 4;
        derived->m_slant = italic ? 1 : 0;
        derived->m_bold = bold;
        derived->m_italic = italic;
        // The copy goes on sharing the base's glyph records, but gets a kerning table of its own.
        derived->m_kerning = std::make_shared<MJDTypeFontFile::Kerning>();
        m_fonts.push_back(derived);
        return derived;
    }
    return nullptr;
}

// With no "Arial" listed, a request for "arial" looks for "Liberation Sans"; once a record named
// Arial is listed, the request keeps its own name.
MJDTypeFontFilePtr MJDTypeFontList::FindFont(const MJString& faceName, bool bold, bool italic)
{
    MJString name = faceName;
    for (const FaceAlias& alias : ms_faceAliases)
        if (SameName(faceName, alias.name))
        {
            bool installed = false;
            for (const MJDTypeFontFilePtr& font : m_fonts)
                installed = installed || SameName(font->m_faceName, alias.name);
            if (!installed)
                name = alias.installed;
        }
    return FindFace(name, bold, italic);
}

MJDTypeFontFilePtr MJDTypeFontList::FindAnyFont(bool bold, bool italic)
{
    if (MJDTypeFontFilePtr font = FindFace("DejaVu Sans", bold, italic))
        return font;
    for (int i = 0; i < GetTotalFonts(); ++i)
    {
        // Copied rather than referred to, because FindFace can replace this record or grow the
        // list while it still reads the name.
        const MJString face = m_fonts[i]->m_faceName;
        if (MJDTypeFontFilePtr font = FindFace(face, bold, italic))
            return font;
    }
    return nullptr;
}
