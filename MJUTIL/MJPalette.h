#pragma once
// Colour palettes of up to 256 entries, in the two forms that pictures and
// palette files store (a blue-green-red table and a red-green-blue entry
// list), with nearest-colour search, a 32768-entry lookup table from 15-bit
// colours to indices, and error-diffusion dithering to palette indices.
//
// Colour values are 32-bit: red in bits 0-7, green 8-15, blue 16-23. A value
// with bit 24 set is a palette index (its low byte).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The layouts of picture headers and colour tables as device-independent
// bitmaps store them.
#pragma pack(push, 1)
struct MJRGBQuad
{
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};

struct MJPaletteEntry
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

struct MJBitmapInfoHeader
{
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // above 0: rows stored bottom-up; below 0: top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0; // 3: three colour masks follow the header
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// A header and the start of its colour table; the table runs on past the
// structure for as many entries as the header says.
struct MJBitmapInfo
{
    MJBitmapInfoHeader header;
    MJRGBQuad colours[1];
};
#pragma pack(pop)

static_assert(sizeof(MJBitmapInfoHeader) == 40);
static_assert(sizeof(MJRGBQuad) == 4 && sizeof(MJPaletteEntry) == 4);

// A logical palette: version 0x300, the count, then the entries.
struct MJLogPalette
{
    std::uint16_t version = 0x300;
    std::uint16_t count = 0;
    MJPaletteEntry entries[256];
};

// What the ditherer reports its progress to (0 to 100).
class MJDitherProgress
{
public:
    virtual ~MJDitherProgress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int pos) = 0;
};

class MJBitmapDitherer;

// The 15-bit key of a colour value: blue, green, red, five bits each.
constexpr std::uint16_t MJColourKey15(std::uint32_t colour)
{
    return static_cast<std::uint16_t>((((colour >> 16) & 0xFF) >> 3) << 10 |
                                      (((colour >> 8) & 0xFF) >> 3) << 5 | ((colour & 0xFF) >> 3));
}

class MJPalette
{
public:
    MJPalette();
    explicit MJPalette(const char* fileName);
    MJPalette(const MJRGBQuad* table, int count);
    MJPalette(const MJPaletteEntry* entries, int count);
    explicit MJPalette(const MJBitmapInfo* info);
    // A palette owns its tables alone: it moves but does not copy.
    MJPalette(const MJPalette&) = delete;
    MJPalette& operator=(const MJPalette&) = delete;
    MJPalette(MJPalette&& other) noexcept;
    MJPalette& operator=(MJPalette&& other) noexcept;
    virtual ~MJPalette();

    void SetEntries(const MJPaletteEntry* entries, int count);
    void SetGreyScalePalette();
    void SetVGAPalette();
    void SetDefaultPalette();

    // Null when the palette is not valid.
    operator const MJRGBQuad*();
    operator const MJPaletteEntry*();
    const MJLogPalette* GetLogPal();
    // out must hold 256 entries.
    bool GetPalette(MJRGBQuad* out, int& count);
    int GetEntries() const { return m_count; }
    bool IsValid() const { return m_valid; }

    int FindNearestColour(std::uint32_t colour);
    int FindNearestColourExcept(std::uint32_t colour, int index);
    int GetNearestColourFast(std::uint32_t colour);
    void FindTwoClosestColours(int& a, int& b);
    const std::uint8_t* GetLookUpTable();
    const std::uint16_t* Get15BitPalette();
    MJBitmapDitherer* GetDitherer();

    bool operator==(MJPalette& other);

    // Reads a ".PAL" file: a RIFF palette or a "RIZA-PAL" text palette.
    bool Load(const char* fileName);

protected:
    virtual void CreateLogPal();
    void CreateRgbTable();
    void FreeAll();
    void BuildLookupTable();

    std::unique_ptr<MJRGBQuad[]> m_rgb_table;
    std::unique_ptr<MJLogPalette> m_log_pal;
    std::unique_ptr<std::uint8_t[]> m_lookup;
    std::unique_ptr<std::uint16_t[]> m_15bit;
    bool m_valid = false;
    int m_count = 0;
    std::unique_ptr<MJBitmapDitherer> m_ditherer;

private:
    int Nearest(int red, int green, long long blue, int except);
    void EntryAt(int i, int& red, int& green, int& blue);
};

// A rectangle of a picture: x to the right, y downward from the picture's top
// row; right and bottom exclusive.
struct MJDitherRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class MJBitmapDitherer
{
public:
    MJBitmapDitherer(const MJBitmapInfo* source, const MJBitmapInfo* target, MJPalette* palette,
                     MJDitherProgress* progress);
    MJBitmapDitherer(MJPalette* palette, MJDitherProgress* progress);
    MJBitmapDitherer(const MJBitmapDitherer&) = delete;
    MJBitmapDitherer& operator=(const MJBitmapDitherer&) = delete;
    ~MJBitmapDitherer();

    // Error-diffusion dithering of a picture of 1 to 32 bits into one of 1,
    // 2, 4 or 8 bits; null rectangles mean the whole source. False, leaving
    // the target alone, when the pictures do not fit together.
    bool Dither(MJBitmapInfo* source, MJBitmapInfo* target, const void* sourceBits,
                void* targetBits, const MJDitherRect* sourceRect, const MJDitherRect* targetRect);
    // 24 bits to 8, carrying error only along the row.
    bool DitherFast(MJBitmapInfo* source, MJBitmapInfo* target, const void* sourceBits,
                    void* targetBits, const MJDitherRect* sourceRect,
                    const MJDitherRect* targetRect);
    bool IsValid() const { return m_valid; }
    void SetAvoidColour(int index) { m_avoid = index; }
    bool CheckParams(const MJBitmapInfo* source, const MJBitmapInfo* target,
                     const MJDitherRect* sourceRect, const MJDitherRect* targetRect) const;

    // The four shares of an error e (-255..255): about 1/16, 3/16, 5/16 and
    // 7/16, adding up to e exactly.
    static void CalculateErrorTable(int e, int& t1, int& t2, int& t3, int& t4);

private:
    bool Run(MJBitmapInfo* source, MJBitmapInfo* target, const void* sourceBits, void* targetBits,
             const MJDitherRect* sourceRect, const MJDitherRect* targetRect, bool fast);

    std::uint8_t m_dither_palette[256][3] = {}; // blue, green, red
    std::int8_t m_error[4][511] = {};
    bool m_valid = false;
    int m_count = 0;
    int m_avoid = -1;
    MJPalette* m_palette;
    MJDitherProgress* m_progress;
};
