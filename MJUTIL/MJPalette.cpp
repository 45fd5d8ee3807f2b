/*
 * Turns palette files, colour tables and picture headers into one palette held as a blue-green-red
 * table or a red-green-blue entry list, and dithers pictures to it. Whichever list was not
 * supplied is made from the other on first use, and the 15-bit lookup tables and the ditherer are
 * also made on demand. Loading or setting entries drops all of these first, so no derived table
 * outlives the colours it came from. The ditherer copies the colours when it is built, then for
 * each row unpacks pixels, picks indices through the palette's lookup table and spreads the
 * remaining error to later pixels.
 */
#include "MJUTIL/MJPalette.h"

#include "platform/os/MJOSFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

namespace
{

// The default palette, red, green, blue per entry.
const std::uint8_t ms_default_palette[256][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {164, 200, 240},
    {16, 16, 16},    {24, 24, 24},    {32, 32, 32},    {40, 40, 40},    {56, 56, 56},
    {64, 64, 64},    {72, 72, 72},    {80, 80, 80},    {96, 96, 96},    {104, 104, 104},
    {112, 112, 112}, {152, 152, 152}, {160, 160, 160}, {176, 176, 176}, {184, 184, 184},
    {200, 200, 200}, {216, 216, 216}, {224, 224, 224}, {232, 232, 232}, {240, 240, 240},
    {192, 0, 0},     {24, 8, 8},      {40, 8, 8},      {64, 12, 12},    {80, 16, 16},
    {104, 24, 24},   {128, 24, 24},   {152, 28, 28},   {160, 32, 32},   {184, 36, 36},
    {200, 40, 40},   {224, 44, 44},   {240, 48, 48},   {255, 64, 64},   {255, 80, 80},
    {255, 96, 96},   {255, 112, 112}, {255, 128, 128}, {255, 152, 152}, {255, 160, 160},
    {255, 176, 176}, {255, 192, 192}, {255, 208, 208}, {255, 224, 224}, {255, 240, 240},
    {0, 192, 0},     {8, 24, 8},      {8, 40, 8},      {12, 64, 12},    {16, 80, 16},
    {24, 104, 24},   {24, 128, 24},   {28, 152, 28},   {32, 160, 32},   {36, 184, 36},
    {40, 200, 40},   {44, 224, 44},   {48, 240, 48},   {64, 255, 64},   {80, 255, 80},
    {96, 255, 96},   {112, 255, 112}, {128, 255, 128}, {152, 255, 152}, {160, 255, 160},
    {176, 255, 176}, {192, 255, 192}, {208, 255, 208}, {224, 255, 224}, {240, 255, 240},
    {0, 0, 192},     {8, 8, 24},      {8, 8, 40},      {12, 12, 64},    {16, 16, 80},
    {24, 24, 104},   {24, 24, 128},   {28, 28, 152},   {32, 32, 160},   {36, 36, 184},
    {40, 40, 200},   {44, 44, 224},   {48, 48, 240},   {64, 64, 255},   {80, 80, 255},
    {96, 96, 255},   {112, 112, 255}, {128, 128, 255}, {152, 152, 255}, {160, 160, 255},
    {176, 176, 255}, {192, 192, 255}, {208, 208, 255}, {224, 224, 255}, {240, 240, 255},
    {8, 24, 24},     {224, 255, 255}, {192, 192, 0},   {40, 40, 8},     {64, 64, 12},
    {80, 80, 16},    {104, 104, 24},  {128, 128, 24},  {152, 152, 28},  {160, 160, 32},
    {184, 184, 36},  {200, 200, 40},  {224, 224, 44},  {240, 240, 48},  {255, 255, 64},
    {255, 255, 80},  {255, 255, 96},  {255, 255, 112}, {255, 255, 152}, {255, 255, 160},
    {255, 255, 176}, {255, 255, 192}, {255, 255, 208}, {255, 255, 240}, {192, 0, 192},
    {24, 8, 24},     {40, 8, 40},     {64, 12, 64},    {80, 16, 80},    {104, 24, 104},
    {128, 24, 128},  {152, 28, 152},  {160, 32, 160},  {184, 36, 184},  {200, 40, 200},
    {224, 44, 224},  {240, 48, 240},  {255, 64, 255},  {255, 80, 255},  {255, 96, 255},
    {255, 112, 255}, {255, 128, 255}, {255, 160, 255}, {255, 176, 255}, {255, 192, 255},
    {255, 224, 255}, {255, 240, 255}, {0, 192, 192},   {8, 40, 40},     {12, 64, 64},
    {16, 80, 80},    {24, 104, 104},  {24, 128, 128},  {28, 152, 152},  {32, 160, 160},
    {36, 184, 184},  {40, 200, 200},  {44, 224, 224},  {48, 240, 240},  {64, 255, 255},
    {80, 255, 255},  {96, 255, 255},  {112, 255, 255}, {128, 255, 255}, {152, 255, 255},
    {160, 255, 255}, {176, 255, 255}, {192, 255, 255}, {240, 255, 255}, {8, 16, 24},
    {8, 24, 40},     {12, 32, 64},    {16, 40, 80},    {24, 56, 104},   {24, 64, 128},
    {28, 72, 152},   {32, 80, 160},   {36, 96, 184},   {40, 104, 200},  {44, 112, 224},
    {48, 128, 240},  {255, 152, 255}, {64, 136, 248},  {80, 152, 243},  {96, 152, 244},
    {255, 208, 255}, {112, 160, 248}, {128, 176, 248}, {152, 184, 247}, {160, 190, 248},
    {176, 200, 249}, {208, 255, 255}, {192, 216, 255}, {208, 224, 255}, {224, 232, 255},
    {16, 24, 40},    {24, 36, 64},    {32, 48, 80},    {40, 64, 104},   {48, 72, 128},
    {56, 84, 152},   {64, 96, 160},   {72, 108, 184},  {80, 128, 200},  {92, 132, 217},
    {104, 152, 224}, {116, 156, 223}, {128, 168, 227}, {152, 184, 232}, {152, 192, 233},
    {164, 204, 240}, {176, 216, 239}, {188, 228, 248}, {200, 240, 248}, {212, 248, 248},
    {224, 244, 255}, {240, 248, 255}, {128, 80, 80},   {136, 96, 96},   {152, 104, 104},
    {152, 112, 112}, {160, 128, 128}, {176, 136, 136}, {190, 152, 152}, {200, 152, 152},
    {216, 160, 160}, {224, 176, 176}, {232, 184, 184}, {80, 128, 80},   {96, 136, 96},
    {104, 152, 104}, {112, 152, 112}, {128, 160, 128}, {136, 176, 136}, {152, 190, 152},
    {152, 200, 152}, {160, 216, 160}, {255, 255, 128}, {176, 224, 176}, {184, 232, 184},
    {240, 128, 0},   {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},
    {255, 255, 255},
};

// The length test comes first because size() - 4 would wrap round for a shorter name. Case does
// not matter, and the bare name ".pal" passes.
bool EndsWithPal(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == ".PAL";
}

std::uint32_t ReadWord(const unsigned char* p)
{
    // Bytes are stored lowest first. Only the top byte needs the cast: shifted as an int, a value
    // of 128 or more would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Packs the four characters in the same byte order as ReadWord, so an id read from a file compares
// equal to FourCC of its text. The array of five leaves room for the closing null.
constexpr std::uint32_t FourCC(const char (&id)[5])
{
    return static_cast<std::uint8_t>(id[0]) | static_cast<std::uint8_t>(id[1]) << 8 |
           static_cast<std::uint8_t>(id[2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[3])) << 24;
}

// A RIFF palette: chunks after the 12-byte header, the entries in "data".
bool ReadRiff(std::istream& in, std::vector<MJPaletteEntry>& entries)
{
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8))
    {
        std::uint32_t id = ReadWord(chunk);
        std::uint32_t size = ReadWord(chunk + 4);
        if (id != FourCC("data"))
        {
            in.seekg(size, std::ios::cur);
            if (!in)
                return false;
            continue;
        }
        // The data chunk starts with four bytes that are read and ignored, so the number of
        // entries comes from the chunk size alone: 1028 bytes give (1028 - 4) / 4 = 256. Testing
        // size < 4 first keeps the unsigned subtraction from wrapping.
        if (size < 4 || (size - 4) / 4 > 256)
            return false;
        int count = static_cast<int>((size - 4) / 4);
        unsigned char head[4];
        if (!in.read(reinterpret_cast<char*>(head), 4))
            return false;
        entries.resize(count);
        // The entries are read straight into the structures, which works because MJPaletteEntry is
        // four packed bytes in file order: red, green, blue, flags.
        return count == 0 ||
               static_cast<bool>(in.read(reinterpret_cast<char*>(entries.data()), count * 4));
    }
    return false;
}

// A whole decimal number from 0 to 255 at p; false for anything else.
bool ReadChannel(const char*& p, std::uint8_t& value)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    // strtol alone would also take a sign or skip other white space; insisting on a digit here
    // rules both out. A number too long for a long comes back as the largest long and fails the
    // range test below.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (v < 0 || v > 255)
        return false;
    value = static_cast<std::uint8_t>(v);
    p = end;
    return true;
}

// A "RIZA-PAL" text palette. Entries read before a fault are kept.
bool ReadText(std::istream& in, std::vector<MJPaletteEntry>& entries)
{
    std::string line;
    if (!std::getline(in, line) || line.compare(0, 8, "RIZA-PAL") != 0)
        return false;
    if (!std::getline(in, line) || !std::getline(in, line))
        return false;
    char* end = nullptr;
    long count = std::strtol(line.c_str(), &end, 10);
    // end still at the start of the line means that no digits were found, which a count of 0 alone
    // would not show.
    if (end == line.c_str() || count < 0 || count > 256)
        return false;
    for (long i = 0; i < count; ++i)
    {
        if (!std::getline(in, line))
            return false;
        MJPaletteEntry e;
        const char* p = line.c_str();
        // Whatever follows the third number on the line is ignored. A short or faulty line ends
        // the reading, with the earlier entries left in the vector for Load to use.
        if (!ReadChannel(p, e.red) || !ReadChannel(p, e.green) || !ReadChannel(p, e.blue))
            return false;
        entries.push_back(e);
    }
    return true;
}

} // namespace

MJPalette::MJPalette() = default;

MJPalette::MJPalette(const char* fileName)
{
    m_valid = Load(fileName);
}

// A null table or a count outside 0 to 256 leaves the palette empty and not valid; a count of 0
// with a table is valid. Room for 256 quads is allocated whatever the count, and those past it
// stay zero.
MJPalette::MJPalette(const MJRGBQuad* table, int count)
{
    if (table && count >= 0 && count <= 256)
    {
        m_rgb_table = std::make_unique<MJRGBQuad[]>(256);
        std::copy(table, table + count, m_rgb_table.get());
        m_count = count;
        m_valid = true;
    }
}

MJPalette::MJPalette(const MJPaletteEntry* entries, int count)
{
    SetEntries(entries, count);
}

// Takes the colour table that follows a picture header. Pictures of other depths than 1, 4 and 8
// bits leave the palette not valid. The caller must supply as many quads after the header as it
// announces, since they are copied from beyond the one declared in the structure.
MJPalette::MJPalette(const MJBitmapInfo* info)
{
    if (!info)
        return;
    int depth = info->header.bitCount;
    if (depth != 1 && depth != 4 && depth != 8)
        return;
    int maximum = 1 << depth;
    // A clrUsed of 0 stands for the full table, 16 entries at 4 bits for example. Capping at 257
    // before the cast keeps a huge unsigned value from turning negative, yet still leaves it above
    // every maximum, so it is refused below.
    int count = info->header.clrUsed
                    ? static_cast<int>(std::min<std::uint32_t>(info->header.clrUsed, 257))
                    : maximum;
    if (count > maximum)
        return;
    m_rgb_table = std::make_unique<MJRGBQuad[]>(256);
    std::memcpy(m_rgb_table.get(), info->colours, count * sizeof(MJRGBQuad));
    m_count = count;
    m_valid = true;
}

// The members start from their in-class defaults, so the assignment finds nothing old to release.
MJPalette::MJPalette(MJPalette&& other) noexcept
{
    *this = std::move(other);
}

// Leaves the other palette empty and not valid. Pointers from GetDitherer on either palette are
// dead afterwards, while table pointers taken from the other now belong to this one.
MJPalette& MJPalette::operator=(MJPalette&& other) noexcept
{
    if (this != &other)
    {
        m_rgb_table = std::move(other.m_rgb_table);
        m_log_pal = std::move(other.m_log_pal);
        m_lookup = std::move(other.m_lookup);
        m_15bit = std::move(other.m_15bit);
        m_valid = std::exchange(other.m_valid, false);
        m_count = std::exchange(other.m_count, 0);
        // The ditherer points at the palette it was made for: make it anew.
        m_ditherer.reset();
        other.m_ditherer.reset();
    }
    return *this;
}

// Defined where MJBitmapDitherer is a complete type, which deleting it through m_ditherer
// requires.
MJPalette::~MJPalette() = default;

// Every table and the ditherer go together. The on-demand getters build only when their pointer is
// null, so one left behind would go on serving the old colours.
void MJPalette::FreeAll()
{
    m_rgb_table.reset();
    m_log_pal.reset();
    m_lookup.reset();
    m_15bit.reset();
    m_ditherer.reset();
    m_valid = false;
    m_count = 0;
}

void MJPalette::SetEntries(const MJPaletteEntry* entries, int count)
{
    // The old tables are gone before entries is read, so entries must not point into this palette,
    // as the pointer from its own entry conversion does. Bad arguments therefore leave an empty
    // palette, not the former one.
    FreeAll();
    if (!entries || count < 0 || count > 256)
        return;
    m_log_pal = std::make_unique<MJLogPalette>();
    m_log_pal->count = static_cast<std::uint16_t>(count);
    std::copy(entries, entries + count, m_log_pal->entries);
    m_count = count;
    m_valid = true;
}

void MJPalette::SetGreyScalePalette()
{
    MJPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                      static_cast<std::uint8_t>(i), 0};
    SetEntries(entries, 256);
}

void MJPalette::SetDefaultPalette()
{
    MJPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {ms_default_palette[i][0], ms_default_palette[i][1], ms_default_palette[i][2],
                      0};
    SetEntries(entries, 256);
}

// Joins the two ends of the default table: entries 0 to 7 come from 0 to 7, and 8 to 15 from 248
// to 255. Entry 9, for instance, is default entry 249, pure red.
void MJPalette::SetVGAPalette()
{
    MJPaletteEntry entries[16];
    for (int i = 0; i < 8; ++i)
    {
        entries[i] = {ms_default_palette[i][0], ms_default_palette[i][1], ms_default_palette[i][2],
                      0};
        entries[8 + i] = {ms_default_palette[248 + i][0], ms_default_palette[248 + i][1],
                          ms_default_palette[248 + i][2], 0};
    }
    SetEntries(entries, 16);
}

// Makes the blue-green-red table from the entry list, once. Does nothing if the table exists or
// there is no list to make it from, so callers may call it freely. The flags of the entries are
// not carried over.
void MJPalette::CreateRgbTable()
{
    if (m_rgb_table || !m_log_pal)
        return;
    m_rgb_table = std::make_unique<MJRGBQuad[]>(256);
    for (int i = 0; i < m_count; ++i)
        m_rgb_table[i] = {m_log_pal->entries[i].blue, m_log_pal->entries[i].green,
                          m_log_pal->entries[i].red, 0};
}

// The reverse of CreateRgbTable, with the same rule of building once. Flags come out as 0, while a
// list given to SetEntries keeps the flags it came with.
void MJPalette::CreateLogPal()
{
    if (m_log_pal || !m_rgb_table)
        return;
    m_log_pal = std::make_unique<MJLogPalette>();
    m_log_pal->count = static_cast<std::uint16_t>(m_count);
    for (int i = 0; i < m_count; ++i)
        m_log_pal->entries[i] = {m_rgb_table[i].red, m_rgb_table[i].green, m_rgb_table[i].blue, 0};
}

// The pointer stays the palette's own and is good only until the entries are replaced or the
// palette is destroyed.
MJPalette::operator const MJRGBQuad*()
{
    if (!m_valid)
        return nullptr;
    CreateRgbTable();
    return m_rgb_table.get();
}

MJPalette::operator const MJPaletteEntry*()
{
    if (!m_valid)
        return nullptr;
    CreateLogPal();
    // CreateLogPal is virtual, so an override may leave the list unbuilt; hence the null test.
    return m_log_pal ? m_log_pal->entries : nullptr;
}

// Does not ask for a valid palette, so the entries kept from a text file that failed part-way can
// still be reached here. Null when there are no entries in either form.
const MJLogPalette* MJPalette::GetLogPal()
{
    CreateLogPal();
    return m_log_pal.get();
}

// Sets count even when out is null, so a caller can ask for the size alone. Only the first count
// quads of out are written, and the result is true in every case, an empty palette included.
bool MJPalette::GetPalette(MJRGBQuad* out, int& count)
{
    CreateRgbTable();
    count = m_count;
    if (out && m_rgb_table)
        std::copy(m_rgb_table.get(), m_rgb_table.get() + m_count, out);
    return true;
}

// Needs an index below m_count: there is no range check, and with an empty palette there would be
// no table to index.
void MJPalette::EntryAt(int i, int& red, int& green, int& blue)
{
    CreateRgbTable();
    const MJRGBQuad& q = m_rgb_table[i];
    red = q.red;
    green = q.green;
    blue = q.blue;
}

// Searches every entry for the least sum of squared differences, skipping the index except; -1
// skips none. Returns -1 when no entry is left to choose. blue arrives as an unmasked colour >> 16
// and can reach 65279, whose square does not fit in an int, so the sums are 64-bit.
int MJPalette::Nearest(int red, int green, long long blue, int except)
{
    if (m_count <= 0 || (!m_rgb_table && !m_log_pal))
        return -1;
    CreateRgbTable();
    int best = -1;
    long long best_distance = std::numeric_limits<long long>::max();
    for (int i = 0; i < m_count; ++i)
    {
        if (i == except)
            continue;
        const MJRGBQuad& q = m_rgb_table[i];
        long long dr = q.red - red, dg = q.green - green, db = q.blue - blue;
        long long distance = dr * dr + dg * dg + db * db;
        // Ties go to the later entry.
        if (distance <= best_distance)
        {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}

int MJPalette::FindNearestColour(std::uint32_t colour)
{
    // A palette index needs no search and comes back as its low byte.
    if (colour & 0x01000000u)
        return colour & 0xFF;
    return Nearest(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16, -1);
}

// An index value is first turned into the colour it refers to, so 0x01000005 with index 5 finds
// the entry most like entry 5 other than itself. An index past the palette gives -1.
int MJPalette::FindNearestColourExcept(std::uint32_t colour, int index)
{
    if (colour & 0x01000000u)
    {
        int i = colour & 0xFF;
        if (i >= m_count)
            return -1;
        int r, g, b;
        EntryAt(i, r, g, b);
        colour = static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
    }
    return Nearest(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16, index);
}

// Runs a full search for each 15-bit key, over eight million comparisons with 256 entries, so the
// result is kept. Both tables are filled here and freed together. In an empty palette the searches
// give -1, stored as 255.
void MJPalette::BuildLookupTable()
{
    m_lookup = std::make_unique<std::uint8_t[]>(32768);
    for (std::uint32_t k = 0; k < 32767; ++k)
    {
        // Undoes MJColourKey15: red from the low five bits, green from the middle, blue from the
        // top, each times 8. Key 31 becomes red 248, green 0, blue 0.
        std::uint32_t colour =
            ((k & 31) << 3) | ((((k >> 5) & 31) << 3) << 8) | ((((k >> 10) & 31) << 3) << 16);
        m_lookup[k] = static_cast<std::uint8_t>(FindNearestColour(colour));
    }
    // By the rule above the last key would stand for 248, 248, 248. Searching for full white
    // instead lets white find a white entry exactly.
    m_lookup[32767] = static_cast<std::uint8_t>(FindNearestColour(0xFFFFFF));
    m_15bit = std::make_unique<std::uint16_t[]>(256);
    CreateRgbTable();
    for (int i = 0; i < m_count; ++i)
        m_15bit[i] = MJColourKey15(m_rgb_table[i].red | (m_rgb_table[i].green << 8) |
                                   (m_rgb_table[i].blue << 16));
}

// Quicker but coarser than FindNearestColour: the low three bits of each channel are dropped, so
// red 15 is looked up as 8. Bit 24 is dropped too, so an index value is taken for a plain colour.
int MJPalette::GetNearestColourFast(std::uint32_t colour)
{
    return GetLookUpTable()[MJColourKey15(colour)];
}

// Finds each entry's nearest neighbour and keeps the closest pair, the first one found on a tie,
// with a below b. Two equal entries count as a pair at distance 0. With fewer than two entries a
// and b are left unchanged, so the caller should set them beforehand.
void MJPalette::FindTwoClosestColours(int& a, int& b)
{
    if (m_count <= 0)
        return;
    CreateRgbTable();
    long long best = std::numeric_limits<long long>::max();
    for (int i = 0; i < m_count; ++i)
    {
        int r, g, bl;
        EntryAt(i, r, g, bl);
        int j = Nearest(r, g, bl, i);
        if (j < 0)
            continue;
        int r2, g2, b2;
        EntryAt(j, r2, g2, b2);
        long long d = (r - r2) * (r - r2) + (g - g2) * (g - g2) + (bl - b2) * (bl - b2);
        if (d < best)
        {
            best = d;
            a = i;
            b = j;
        }
    }
}

// The first call pays for the whole build. The pointer belongs to the palette and ends with its
// current entries.
const std::uint8_t* MJPalette::GetLookUpTable()
{
    if (!m_lookup)
        BuildLookupTable();
    return m_lookup.get();
}

const std::uint16_t* MJPalette::Get15BitPalette()
{
    if (!m_15bit)
        BuildLookupTable();
    return m_15bit.get();
}

// The palette owns the ditherer, which reports no progress. It goes when the entries change, so
// callers should ask for it again and not keep the pointer.
MJBitmapDitherer* MJPalette::GetDitherer()
{
    if (!m_ditherer)
        m_ditherer = std::make_unique<MJBitmapDitherer>(this, nullptr);
    return m_ditherer.get();
}

// Not const, because either side may have to build its table first. Two palettes that are both not
// valid are equal if their counts agree. Whole quads are compared, so the reserved byte counts as
// well as the colours.
bool MJPalette::operator==(MJPalette& other)
{
    if (this == &other)
        return true;
    if (m_count != other.m_count)
        return false;
    const MJRGBQuad* a = *this;
    const MJRGBQuad* b = other;
    if (!a || !b)
        return a == b;
    return std::memcmp(a, b, m_count * sizeof(MJRGBQuad)) == 0;
}

// The former palette is dropped before anything is checked, so a failed load never leaves it in
// place.
bool MJPalette::Load(const char* fileName)
{
    FreeAll();
    if (!fileName || !EndsWithPal(fileName))
        return false;
    // Only a regular file is read: a pipe or a device named ".pal" is refused
    // without waiting on it.
    std::string bytes;
    if (!MJOSFile::ReadWholeFile(fileName, bytes))
        return false;
    std::istringstream in(std::move(bytes), std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12))
        return false;
    std::vector<MJPaletteEntry> entries;
    // Bytes 0 to 3 and 8 to 11 identify the file; the length between them is not looked at.
    bool riff = ReadWord(head) == FourCC("RIFF") && ReadWord(head + 8) == FourCC("PAL ");
    bool ok = false;
    if (riff)
        ok = ReadRiff(in, entries);
    else
    {
        in.clear();
        // The 12 bytes already taken are the start of the first text line, so the text reader must
        // begin again from 0.
        in.seekg(0);
        ok = ReadText(in, entries);
    }
    if (!ok)
    {
        if (!riff && !entries.empty())
        {
            SetEntries(entries.data(), static_cast<int>(entries.size()));
            // SetEntries marks the palette valid, so the flag is cleared after it. The entries
            // stay countable through GetEntries, while the pointer conversions return null.
            m_valid = false;
        }
        return false;
    }
    SetEntries(entries.data(), static_cast<int>(entries.size()));
    if (riff)
        BuildLookupTable();
    return true;
}

namespace
{

// Rows are padded to whole groups of four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) /
// 32 = 8 groups, 32 bytes. The product is formed in 64 bits so that a wide picture does not
// overflow it.
int StrideOf(const MJBitmapInfoHeader& h)
{
    return static_cast<int>(((static_cast<long long>(h.width) * h.bitCount + 31) / 32) * 4);
}

int AbsHeight(const MJBitmapInfoHeader& h)
{
    return h.height < 0 ? -h.height : h.height;
}

// The stored row that holds picture row y (0 at the top).
long long StoredRow(const MJBitmapInfoHeader& h, int y)
{
    return h.height > 0 ? h.height - 1 - y : y;
}

MJDitherRect WholeOf(const MJBitmapInfoHeader& h)
{
    return {0, 0, h.width, AbsHeight(h)};
}

// Empty rectangles pass, since left may equal right and top may equal bottom.
bool Inside(const MJDitherRect& r, const MJBitmapInfoHeader& h)
{
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right <= h.width && r.bottom <= AbsHeight(h);
}

// The number of quads that may be read from the picture's colour table, never more than its depth
// can index. Pictures above 8 bits have none.
int TableLength(const MJBitmapInfoHeader& h)
{
    if (h.bitCount > 8)
        return 0;
    int maximum = 1 << h.bitCount;
    return h.clrUsed ? static_cast<int>(std::min<std::uint32_t>(h.clrUsed, maximum)) : maximum;
}

} // namespace

// Each share is a rounded fraction of what the earlier ones left: 1/16, then 1/5, then 5/12, and
// the last takes the rest, so rounding loses nothing. For e = 16 the shares are 1, 3, 5 and 7. At
// -255 they are -15, -47, -79 and -114, which still fit the signed bytes of m_error.
void MJBitmapDitherer::CalculateErrorTable(int e, int& t1, int& t2, int& t3, int& t4)
{
    t1 = (e + 8) / 16;
    int r1 = e - t1;
    t2 = (2 * r1 + 5) / 10;
    int r2 = r1 - t2;
    t3 = (5 * r2 + 6) / 12;
    t4 = r2 - t3;
}

// Neither pointer is owned, and both must outlive the ditherer. The colours are copied here while
// Run asks the palette for its lookup table, so a ditherer must be made anew after its palette
// changes. With a null or invalid palette m_count stays 0 and Run refuses to work.
MJBitmapDitherer::MJBitmapDitherer(MJPalette* palette, MJDitherProgress* progress)
    : m_palette(palette), m_progress(progress)
{
    if (m_progress)
        m_progress->SetRange(0, 100);
    for (int e = -255; e <= 255; ++e)
    {
        int t[4];
        CalculateErrorTable(e, t[0], t[1], t[2], t[3]);
        // Errors are negative as well as positive, so column e + 255 holds the shares of e: -255
        // is at 0 and 255 at 510.
        for (int k = 0; k < 4; ++k)
            m_error[k][e + 255] = static_cast<std::int8_t>(t[k]);
    }
    if (m_palette && m_palette->IsValid())
    {
        int count = 0;
        MJRGBQuad table[256];
        m_palette->GetPalette(table, count);
        m_count = count;
        for (int i = 0; i < count; ++i)
        {
            m_dither_palette[i][0] = table[i].blue;
            m_dither_palette[i][1] = table[i].green;
            m_dither_palette[i][2] = table[i].red;
        }
    }
}

MJBitmapDitherer::MJBitmapDitherer(const MJBitmapInfo* source, const MJBitmapInfo* target,
                                   MJPalette* palette, MJDitherProgress* progress)
    : MJBitmapDitherer(palette, progress)
{
    m_valid = CheckParams(source, target, nullptr, nullptr);
}

MJBitmapDitherer::~MJBitmapDitherer() = default;

bool MJBitmapDitherer::CheckParams(const MJBitmapInfo* source, const MJBitmapInfo* target,
                                   const MJDitherRect* sourceRect,
                                   const MJDitherRect* targetRect) const
{
    if (!source || !target)
        return false;
    const MJBitmapInfoHeader& s = source->header;
    const MJBitmapInfoHeader& t = target->header;
    // With both rectangles given, only their sizes must agree and the pictures may differ.
    // Otherwise the whole pictures are compared.
    if (sourceRect && targetRect)
        return sourceRect->right - sourceRect->left == targetRect->right - targetRect->left &&
               sourceRect->bottom - sourceRect->top == targetRect->bottom - targetRect->top;
    return s.width == t.width && AbsHeight(s) == AbsHeight(t);
}

bool MJBitmapDitherer::Dither(MJBitmapInfo* source, MJBitmapInfo* target, const void* sourceBits,
                              void* targetBits, const MJDitherRect* sourceRect,
                              const MJDitherRect* targetRect)
{
    return Run(source, target, sourceBits, targetBits, sourceRect, targetRect, false);
}

bool MJBitmapDitherer::DitherFast(MJBitmapInfo* source, MJBitmapInfo* target,
                                  const void* sourceBits, void* targetBits,
                                  const MJDitherRect* sourceRect, const MJDitherRect* targetRect)
{
    return Run(source, target, sourceBits, targetBits, sourceRect, targetRect, true);
}

// Does the work of both Dither and DitherFast. All checks come before the first write, so a
// refused call leaves the target as it was. The caller must provide room for the target's colour
// table as well as its bits.
bool MJBitmapDitherer::Run(MJBitmapInfo* source, MJBitmapInfo* target, const void* sourceBits,
                           void* targetBits, const MJDitherRect* sourceRect,
                           const MJDitherRect* targetRect, bool fast)
{
    if (!CheckParams(source, target, sourceRect, targetRect) || !sourceBits || !targetBits ||
        !m_palette || !m_palette->IsValid() || m_count == 0)
        return false;
    const MJBitmapInfoHeader& sh = source->header;
    const MJBitmapInfoHeader& th = target->header;
    int sd = sh.bitCount, td = th.bitCount;
    bool sourceOk = sd == 1 || sd == 2 || sd == 4 || sd == 8 || sd == 16 || sd == 24 || sd == 32;
    bool targetOk = td == 1 || td == 2 || td == 4 || td == 8;
    if (fast)
        sourceOk = sd == 24, targetOk = td == 8;
    MJDitherRect sr = sourceRect ? *sourceRect : WholeOf(sh);
    MJDitherRect tr = targetRect ? *targetRect : WholeOf(th);
    // Rectangles outside their pictures would read or write past the bits.
    if (!sourceOk || !targetOk || sh.width <= 0 || th.width <= 0 || !Inside(sr, sh) ||
        !Inside(tr, th) || sr.right - sr.left != tr.right - tr.left ||
        sr.bottom - sr.top != tr.bottom - tr.top)
        return false;

    // The palette goes into the target's colour table.
    int entries = std::min(1 << td, m_count);
    for (int i = 0; i < entries; ++i)
    {
        target->colours[i].blue = m_dither_palette[i][0];
        target->colours[i].green = m_dither_palette[i][1];
        target->colours[i].red = m_dither_palette[i][2];
    }

    const std::uint8_t* lookup = m_palette->GetLookUpTable();
    int width = sr.right - sr.left, height = sr.bottom - sr.top;
    int sstride = StrideOf(sh), tstride = StrideOf(th);
    int table_length = TableLength(sh);
    auto sbits = static_cast<const std::uint8_t*>(sourceBits);
    auto tbits = static_cast<std::uint8_t*>(targetBits);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::vector<std::uint8_t> out(width);
    std::vector<int> errors[2][3];
    for (auto& pair : errors)
        for (auto& e : pair)
            e.assign(width + 2, 0);

    for (int done = 0; done < height; ++done)
    {
        // Rows from the source rectangle's last stored row to its first.
        int y = sh.height > 0 ? sr.top + done : sr.bottom - 1 - done;
        const std::uint8_t* in = sbits + StoredRow(sh, y) * sstride;
        for (int i = 0; i < width; ++i)
        {
            int x = sr.left + i;
            std::uint8_t* px = &row[static_cast<std::size_t>(i) * 3];
            if (sd <= 8)
            {
                int per_byte = 8 / sd;
                // The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 5 gives a
                // shift of 7 - 5 = 2; at 8 bits the shift is always 0.
                int shift = (per_byte - 1 - x % per_byte) * sd;
                int index = (in[x / per_byte] >> shift) & ((1 << sd) - 1);
                // An index past the end of the source's table reads as black and not as whatever
                // follows the table.
                MJRGBQuad q = index < table_length ? source->colours[index] : MJRGBQuad();
                px[0] = q.blue;
                px[1] = q.green;
                px[2] = q.red;
            }
            else if (sd == 16)
            {
                // Five bits per channel with blue lowest; the top bit is ignored. Full white
                // becomes 248, 248, 248, which still reaches the lookup entry built for 255, 255,
                // 255.
                int v = in[x * 2] | (in[x * 2 + 1] << 8);
                px[0] = static_cast<std::uint8_t>((v & 31) << 3);
                px[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3);
                px[2] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3);
            }
            else
            {
                const std::uint8_t* p = in + static_cast<std::size_t>(x) * (sd / 8);
                px[0] = p[0];
                px[1] = p[1];
                px[2] = p[2];
            }
        }

        // The two sets of rows swap roles each time: current holds what the row before passed on,
        // and next collects for the one to come. next must be cleared first, as it still holds
        // errors already used.
        std::vector<int>* current = errors[done % 2];
        std::vector<int>* next = errors[(done + 1) % 2];
        for (auto& e : *(errors + (done + 1) % 2))
            std::fill(e.begin(), e.end(), 0);
        // Starting each row at zero keeps the error of one row's end from spilling into the far
        // side of the next.
        int carry[3] = {0, 0, 0};
        for (int i = 0; i < width; ++i)
        {
            int ch[3];
            // The clamp keeps e + 255 below within 0 to 510, the columns of m_error, and each
            // channel within the five bits that the lookup key allows it.
            for (int c = 0; c < 3; ++c)
                ch[c] = std::clamp(row[static_cast<std::size_t>(i) * 3 + c] + carry[c] +
                                       (fast ? 0 : current[c][i + 1]),
                                   0, 255);
            // Channels are in blue, green, red order, so this builds the same key as
            // MJColourKey15.
            int index = lookup[(ch[0] >> 3) << 10 | (ch[1] >> 3) << 5 | (ch[2] >> 3)];
            out[i] = static_cast<std::uint8_t>(index);
            for (int c = 0; c < 3; ++c)
            {
                if (fast)
                {
                    // Only about half the error goes to the next pixel and the rest is dropped:
                    // 200 drawn as 160 carries 100 - 80 = 20.
                    carry[c] = (ch[c] >> 1) - (m_dither_palette[index][c] >> 1);
                    continue;
                }
                int e = ch[c] - m_dither_palette[index][c] + 255;
                // Floyd-Steinberg weights: 7/16 to the right, 3/16 below left, 5/16 below, 1/16
                // below right. Because of the one-slot offset, slot i belongs to pixel i - 1. The
                // sums add up because up to three pixels feed one slot.
                carry[c] = m_error[3][e];
                next[c][i] += m_error[1][e];
                next[c][i + 1] += m_error[2][e];
                next[c][i + 2] += m_error[0][e];
            }
        }

        // The row is matched by its picture position, so source and target may be stored in
        // opposite directions.
        int ty = tr.top + (y - sr.top);
        std::uint8_t* dst = tbits + StoredRow(th, ty) * tstride;
        for (int i = 0; i < width; ++i)
        {
            int x = tr.left + i;
            if (td == 8)
            {
                dst[x] = out[i];
                continue;
            }
            int per_byte = 8 / td;
            int shift = (per_byte - 1 - x % per_byte) * td;
            // Only this pixel's bits are replaced, so neighbours in the same byte outside the
            // rectangle survive. At 2 bits, x = 1 gives a shift of 4 and a mask of 0x30.
            int mask = ((1 << td) - 1) << shift;
            dst[x / per_byte] =
                static_cast<std::uint8_t>((dst[x / per_byte] & ~mask) | ((out[i] << shift) & mask));
        }
        if (m_progress)
            m_progress->SetPos(100 * (done + 1) / height);
    }
    return true;
}
