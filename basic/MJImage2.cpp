/*
 * Holds a bitmap that can own its pixels, share them with a drawing surface or take over a
 * caller's block, and converts, scales, pads, blends, scrolls and draws it. Conversions share one
 * row path: ReadLine unpacks a row into 32-bit colours, WriteLine packs it for the target depth,
 * dithering at 8 bits, and TakeResult replaces the old picture with the finished one. The target
 * is a separate buffer, so an image can be its own source and stays as it was when the target
 * can't be created. In these colours red is the low byte, then green and blue, with alpha or zero
 * on top.
 */
#include "basic/MJImage2.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

// Pictures larger than this are refused, as the bitmap buffer refuses them.
constexpr long long ms_max_bytes = 1LL << 30;

// Widening before the negation matters: INT_MIN has no positive counterpart in int, but comes out
// here as 2147483648.
long long AbsHeight(int height)
{
    return height < 0 ? -static_cast<long long>(height) : height;
}

// The colour table's length as the header gives it.
int HeaderTableLength(const MJBitmapInfoHeader& header)
{
    // A zero clrUsed means a full table for the depth, so 4 bits gives 16 entries, 8 bits gives
    // 256 and 24 bits gives none. A stated count is capped at 65536, which keeps the cast to int
    // in range.
    if (header.clrUsed)
        return static_cast<int>(std::min<std::uint32_t>(header.clrUsed, 1u << 16));
    return header.bitCount <= 8 ? 1 << header.bitCount : 0;
}

// Red 1, green 2, blue 3 gives 0x030201. The top byte is zero, so results can be compared directly
// with colours that ReadLine returns without alpha.
std::uint32_t QuadColour(const MJRGBQuad& q)
{
    return q.red | (q.green << 8) | (static_cast<std::uint32_t>(q.blue) << 16);
}

// These are the depths ReadLine unpacks. 16 bits is absent, and DrawImage handles that depth
// separately through GetPixel.
bool ReadableDepth(int depth)
{
    return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

int Clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

// ---------------------------------------------------------------------------
// The shared dithering palette

void MJImage2::MJPalettePlus::SetupTransparentDitherPalette()
{
    // The order matters: the search for magenta and both tables below read m_rgb_table and
    // m_count, so the palette and its RGB table come first.
    SetDefaultPalette();
    CreateRgbTable();
    int magenta = -1;
    for (int i = 0; i < m_count; ++i)
        if (QuadColour(m_rgb_table[i]) == Magenta)
        {
            magenta = i;
            break;
        }
    // One entry for each colour cut to 5 bits per channel, 32 * 32 * 32 in all. Ordinary colours
    // are matched with the magenta entry left out, so dithering through this table doesn't turn an
    // opaque pixel into the transparent one.
    m_lookup = std::make_unique<std::uint8_t[]>(32768);
    for (std::uint32_t c = 0; c < 32767; ++c)
    {
        // Undoes the index WriteLine builds. Entry 6553 splits into red 25, green 12 and blue 6,
        // which stand for 200, 96 and 48.
        std::uint32_t colour =
            ((c % 32) * 8) | ((((c / 32) % 32) * 8) << 8) | (((c / 1024) * 8) << 16);
        m_lookup[c] = static_cast<std::uint8_t>(FindNearestColourExcept(colour, magenta));
    }
    // The last entry would come out as 248, 248, 248 by the formula above. It is matched against
    // full white instead, so that white pixels find the palette's white.
    m_lookup[32767] = static_cast<std::uint8_t>(FindNearestColourExcept(0xFFFFFF, magenta));
    // The array always has 256 zero-filled slots, so entries from m_count upwards stay zero.
    m_15bit = std::make_unique<std::uint16_t[]>(256);
    for (int i = 0; i < m_count; ++i)
        m_15bit[i] = MJColourKey15(QuadColour(m_rgb_table[i]));
}

// The static local is initialised once even when several threads arrive together. The palette is
// not deleted, so the pointers handed to conversions stay good until the process ends.
MJImage2::MJPalettePlus& MJImage2::SharedPalette()
{
    // Built once per process, on first need: the table takes a moment.
    static MJPalettePlus* palette = []
    {
        auto* p = new MJPalettePlus;
        p->SetupTransparentDitherPalette();
        return p;
    }();
    return *palette;
}

// Collects what WriteLine needs to know for each pixel. The transparent colour must already be a
// plain colour, which is why callers pass it through ResolveColour first. If several entries are
// magenta, the first one is used.
MJImage2::DitherInfo MJImage2::MakeDitherInfo(MJPalette* palette, std::uint32_t transparentColour)
{
    DitherInfo info;
    info.palette = palette;
    info.transparentColour = transparentColour;
    if (palette && palette->IsValid())
    {
        const MJRGBQuad* table = *palette;
        for (int i = 0; table && i < palette->GetEntries(); ++i)
            if (QuadColour(table[i]) == Magenta)
            {
                info.magentaIndex = i;
                break;
            }
    }
    return info;
}

// ---------------------------------------------------------------------------
// Construction and storage

MJImage2::MJImage2() = default;

// Moving the base takes only the base part of other, so its own members can still be read
// afterwards. The flags and the previous bitmap are reset in other, so that its destructor has
// nothing of ours to put back or free.
MJImage2::MJImage2(MJImage2&& other) noexcept
    : MJDIBBuffer(std::move(other)),
      m_transparent_colour(std::exchange(other.m_transparent_colour, NoColour)),
      m_rgba(std::exchange(other.m_rgba, false)), m_dib_section(std::move(other.m_dib_section)),
      m_memory_dc(std::move(other.m_memory_dc)),
      m_previous_bitmap(std::exchange(other.m_previous_bitmap, nullptr)),
      m_heap_memory(std::exchange(other.m_heap_memory, false))
{
}

MJImage2& MJImage2::operator=(MJImage2&& other) noexcept
{
    if (this != &other)
    {
        // The old picture goes first, while m_memory_dc and m_previous_bitmap still belong
        // together. Overwriting them directly would destroy the old surface while it was still
        // selected.
        DestroyImage();
        MJDIBBuffer::operator=(std::move(other));
        m_transparent_colour = std::exchange(other.m_transparent_colour, NoColour);
        m_rgba = std::exchange(other.m_rgba, false);
        m_dib_section = std::move(other.m_dib_section);
        m_memory_dc = std::move(other.m_memory_dc);
        m_previous_bitmap = std::exchange(other.m_previous_bitmap, nullptr);
        m_heap_memory = std::exchange(other.m_heap_memory, false);
    }
    return *this;
}

MJImage2::~MJImage2()
{
    DestroyImage();
}

// Passes the height on negated, and GetHeight negates it again, so callers work with positive
// heights for pictures stored top row first. The old picture is gone even when this returns false.
bool MJImage2::Create(int width, int height, int depth, MJPalette* palette)
{
    DestroyImage();
    // INT_MIN can't be negated in an int.
    if (height == INT_MIN)
        return false;
    return MJDIBBuffer::Create(width, -height, depth, palette);
}

// Makes a 32-bit picture whose pixels live in an MJBitmap, so that the pixel methods here and
// drawing through m_memory_dc work on the same memory. Other depths are refused, and the sign of
// the height is ignored: the rows are stored top first either way.
bool MJImage2::CreateDIBSection(int width, int height, int depth, MJPalette* palette, bool withDC)
{
    DestroyImage();
    long long rows = AbsHeight(height);
    if (depth != 32 || width <= 0 || rows == 0 ||
        static_cast<long long>(width) * rows * 4 > ms_max_bytes)
        return false;
    auto bitmap = std::make_unique<MJBitmap>(width, static_cast<int>(rows));
    // Rows are later stepped through with the byte width that goes with the header, so a surface
    // with any other stride would be read and written askew.
    if (bitmap->IsEmpty() || bitmap->GetStride() != ByteWidth(width, 32))
        return false;
    // A new section is all zero, alpha included: transparent black.
    std::memset(bitmap->GetBits(), 0, static_cast<std::size_t>(bitmap->GetStride()) * rows);

    auto header = std::make_unique<std::uint8_t[]>(sizeof(MJBitmapInfo)); // zero-filled
    auto* info = reinterpret_cast<MJBitmapInfo*>(header.get());
    info->header.size = 40;
    info->header.width = width;
    info->header.height = static_cast<std::int32_t>(-rows);
    info->header.planes = 1;
    info->header.bitCount = 32;
    // Until this succeeds, the local pointers own both the header and the surface, so a failure
    // frees them on return.
    if (!AttachToDIB(info, bitmap->GetBits()))
        return false;
    // The header is ours; the pixels belong to the surface.
    m_owned = std::move(header);
    m_dib_section = std::move(bitmap);
    if (withDC)
    {
        // The bitmap selected before ours is kept, because DestroyImage must put it back before
        // the surface is deleted.
        m_memory_dc = std::make_unique<MJDC>();
        m_previous_bitmap = m_memory_dc->SelectBitmap(m_dib_section.get());
    }
    return true;
}

// Can be called on an empty image, and more than once. The order is fixed: the surface is
// deselected, then the device context goes, then the buffer lets go of its pointers, and last the
// surface that holds the pixels. The transparent colour and the RGBA flag are not reset here.
void MJImage2::DestroyImage()
{
    if (m_memory_dc)
    {
        m_memory_dc->SelectBitmap(m_previous_bitmap);
        m_memory_dc.reset();
    }
    m_previous_bitmap = nullptr;
    Free();
    m_dib_section.reset();
    m_heap_memory = false;
}

// Hands the caller the header, colour table and pixels as one block, and leaves this image empty
// in every case. Returns null when there is no picture, or when its header and pixels are not in
// one block and there is no surface to copy from.
std::unique_ptr<std::uint8_t[]> MJImage2::ReleaseDIB()
{
    std::unique_ptr<std::uint8_t[]> block;
    if (m_dib_section && m_header && m_bits)
    {
        // The pixels belong to the surface: the caller gets them in a block
        // of its own.
        int headerSize = GetHeaderSize();
        // The colour table counts as part of the header size, so the pixels follow directly after
        // it.
        block =
            std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(headerSize) + m_bits_size);
        std::memcpy(block.get(), m_header, headerSize);
        std::memcpy(block.get() + headerSize, m_bits, m_bits_size);
    }
    else if (m_one_block)
        block = ReleaseMemory();
    DestroyImage();
    return block;
}

bool MJImage2::AttachToDIBOwnHeap(std::unique_ptr<std::uint8_t[]> packed, std::size_t size)
{
    DestroyImage();
    // DestroyImage clears m_heap_memory, so the flag can only be set after it. It ends up true
    // just when the block was accepted.
    m_heap_memory = AttachToDIBOwn(std::move(packed), size);
    return m_heap_memory;
}

int MJImage2::GetWidth() const
{
    return m_header ? m_header->header.width : -1;
}

int MJImage2::GetHeight() const
{
    // The header holds a negative height for rows stored top first, so -100 there is reported as
    // 100, and a picture stored bottom row first gives a negative result.
    return m_header ? -m_header->header.height : -1;
}

int MJImage2::GetDepth() const
{
    return m_header ? m_header->header.bitCount : -1;
}

// The bit offset within the byte is dropped, so below 8 bits per pixel the address alone doesn't
// identify the pixel.
std::uint8_t* MJImage2::GetPtrToPoint(int x, int y) const
{
    int shift = 0;
    return GetPtrToLocation(x, y, shift);
}

// A colour with bit 24 set names a palette entry by its low byte: 0x01000005 means entry 5 of this
// image's table. NoColour is tested first so that it passes through whatever bits it has. An index
// outside the table also gives NoColour.
std::uint32_t MJImage2::ResolveColour(std::uint32_t colour) const
{
    if (colour != NoColour && (colour & 0x01000000u))
        return GetPaletteColour(static_cast<int>(colour & 0xFF));
    return colour;
}

// ---------------------------------------------------------------------------
// The row pipeline

void MJImage2::ReadLine(const MJDIBBuffer& source, int y, std::uint32_t* line, int count, bool rgba)
{
    // Fills the first count entries of line, which must have room for them, and leaves the rest
    // alone; PadImage relies on that to keep its padding. If the row can't be read, line keeps its
    // old contents.
    const MJBitmapInfo* info = source;
    int depth = source.Depth();
    int shift = 0;
    const std::uint8_t* row = source.GetPtrToLocation(0, y, shift);
    if (!info || !row || !ReadableDepth(depth))
        return;
    int width = source.Width();
    // A negative count asks for the whole row, and a larger one than the row holds is cut to the
    // width.
    if (count < 0 || count > width)
        count = width;
    if (depth <= 8)
    {
        int table = HeaderTableLength(info->header);
        const MJRGBQuad* colours = info->colours;
        int mask = (1 << depth) - 1;
        for (int x = 0; x < count; ++x)
        {
            long long bit = static_cast<long long>(x) * depth;
            // Pixels are packed from the high bits down. At 4 bits, pixel 2 starts at bit 8 and is
            // shifted by 4, the high half of byte 1; pixel 3 starts at bit 12 and is shifted by 0,
            // the low half.
            int index = (row[bit / 8] >> (8 - depth - bit % 8)) & mask;
            // An index past a short colour table reads as black.
            line[x] = index < table ? QuadColour(colours[index]) : 0;
        }
    }
    else if (depth == 24)
    {
        for (int x = 0; x < count; ++x, row += 3)
            line[x] = row[2] | (row[1] << 8) | (static_cast<std::uint32_t>(row[0]) << 16);
    }
    else
    {
        // Bytes are stored blue, green, red, alpha. Without rgba the fourth byte is dropped, so
        // that stray values there don't spoil colour comparisons.
        for (int x = 0; x < count; ++x, row += 4)
            line[x] = row[2] | (row[1] << 8) | (static_cast<std::uint32_t>(row[0]) << 16) |
                      (rgba ? static_cast<std::uint32_t>(row[3]) << 24 : 0);
    }
}

void MJImage2::WriteLine(MJDIBBuffer& target, int y, const std::uint32_t* line,
                         const DitherInfo& info, bool rgba)
{
    // Packs one row, for which line must hold the target's full width. At 8 bits each pixel's
    // error is carried to the next one on its right; no error passes from row to row, so rows can
    // be written independently.
    int depth = target.Depth();
    int shift = 0;
    std::uint8_t* row = target.GetPtrToLocation(0, y, shift);
    if (!row)
        return;
    int width = target.Width();
    // Alpha is masked off, so a pixel counts as transparent by its colour alone.
    auto transparent = [&info](std::uint32_t pixel)
    { return info.transparentColour != NoColour && (pixel & 0xFFFFFF) == info.transparentColour; };
    if (depth == 8)
    {
        if (!info.palette || !info.palette->IsValid())
            return;
        const std::uint8_t* lookup = info.palette->GetLookUpTable();
        const MJRGBQuad* entries = *info.palette;
        int errorRed = 0, errorGreen = 0, errorBlue = 0;
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t pixel = line[x];
            // A transparent pixel gets the magenta entry exactly. The error is dropped as well, so
            // that colour from one side of a gap doesn't tint the other. Without a magenta entry
            // the pixel is dithered like any other.
            if (transparent(pixel) && info.magentaIndex >= 0)
            {
                row[x] = static_cast<std::uint8_t>(info.magentaIndex);
                errorRed = errorGreen = errorBlue = 0;
                continue;
            }
            // The clamp keeps each channel at 31 or less after the division by 8, and so the index
            // below 32768. It also keeps the error from building up where the palette can't reach
            // a colour.
            int red = Clamp255(static_cast<int>(pixel & 0xFF) + errorRed);
            int green = Clamp255(static_cast<int>((pixel >> 8) & 0xFF) + errorGreen);
            int blue = Clamp255(static_cast<int>((pixel >> 16) & 0xFF) + errorBlue);
            // Red 200, green 100, blue 50 gives 6 * 1024 + 12 * 32 + 25 = 6553.
            std::uint8_t index = lookup[(blue / 8) * 1024 + (green / 8) * 32 + red / 8];
            row[x] = index;
            // If red was 100 and the chosen entry has 96, the next pixel's red is raised by 4.
            errorRed = red - entries[index].red;
            errorGreen = green - entries[index].green;
            errorBlue = blue - entries[index].blue;
        }
    }
    else if (depth == 24 || depth == 32)
    {
        int step = depth / 8;
        for (int x = 0; x < width; ++x, row += step)
        {
            std::uint32_t pixel = line[x];
            // Transparent pixels take the converted image's transparent
            // colour at every depth, so that they stay transparent.
            std::uint32_t colour = transparent(pixel) ? Magenta : pixel;
            row[0] = static_cast<std::uint8_t>(colour >> 16);
            row[1] = static_cast<std::uint8_t>(colour >> 8);
            row[2] = static_cast<std::uint8_t>(colour);
            // Alpha comes from the source pixel and not from colour, so a transparent pixel that
            // was turned magenta keeps its own alpha.
            if (depth == 32)
                row[3] = rgba ? static_cast<std::uint8_t>(pixel >> 24) : 0;
        }
    }
}

// The last step of each conversion. The old picture is destroyed only here, so result must not
// share its memory. WriteLine has turned transparent pixels into Magenta, so that becomes the
// transparent colour whatever it was in the source.
void MJImage2::TakeResult(MJDIBBuffer&& result, bool sourceHadTransparency, bool rgba)
{
    DestroyImage();
    MJDIBBuffer::operator=(std::move(result));
    m_transparent_colour = sourceHadTransparency ? Magenta : NoColour;
    m_rgba = rgba;
}

// ---------------------------------------------------------------------------
// Conversions

bool MJImage2::ConvertBitDepth(int depth, const MJImage2* source, MJPalette* palette)
{
    // With no source given the image converts itself. All reading is done before TakeResult, so
    // both cases follow the same path.
    const MJImage2& from = source ? *source : *this;
    if (!from.m_header || !from.m_bits)
        return false;
    if (!palette && depth == 8)
        palette = &SharedPalette();
    MJDIBBuffer target;
    if (!target.Create(from.Width(), from.Height(), depth, palette))
        return false;
    // The transparent colour is resolved against the source's table, because an index into it
    // would mean nothing in the target's palette.
    DitherInfo info = MakeDitherInfo(palette, from.ResolveColour(from.m_transparent_colour));
    bool rgba = from.m_rgba;
    std::vector<std::uint32_t> line(from.Width());
    long long rows = AbsHeight(from.Height());
    for (int y = 0; y < rows; ++y)
    {
        ReadLine(from, y, line.data(), -1, rgba);
        WriteLine(target, y, line.data(), info, rgba);
    }
    // The source's state is read while the arguments are worked out, before TakeResult changes
    // this image, which may be the source itself. Alpha survives only into a 32-bit target.
    TakeResult(std::move(target), from.HasTransparentColour(), rgba && depth == 32);
    return true;
}

bool MJImage2::Resize(int width, int height, int depth, const MJImage2* source, MJPalette* palette)
{
    const MJImage2& from = source ? *source : *this;
    if (!from.m_header || !from.m_bits)
        return false;
    // Declared outside the block because palette and info.palette may point to it until the last
    // row is written. Between paletted depths the source's own colours are kept when no palette is
    // given.
    std::unique_ptr<MJPalette> sourcePalette;
    if (!palette && depth <= 8 && from.Depth() <= 8)
    {
        sourcePalette = std::make_unique<MJPalette>(from.m_header);
        if (sourcePalette->IsValid())
            palette = sourcePalette.get();
    }
    if (!palette && depth == 8)
        palette = &SharedPalette();
    MJDIBBuffer target;
    // The height goes to the buffer with its sign as given, whereas Create negates it first.
    if (!target.Create(width, height, depth, palette))
        return false;
    DitherInfo info = MakeDitherInfo(palette, from.ResolveColour(from.m_transparent_colour));
    bool rgba = from.m_rgba;
    int sourceWidth = from.Width();
    long long sourceRows = AbsHeight(from.Height());
    long long targetRows = AbsHeight(height);
    std::vector<std::uint32_t> in(sourceWidth), out(width);
    long long lastRead = -1;
    for (long long y = 0; y < targetRows; ++y)
    {
        // Takes the nearest earlier row, without blending. Going from 3 rows to 6 reads rows 0, 0,
        // 1, 1, 2, 2, and from 4 to 2 reads rows 0 and 2. The result stays below sourceRows
        // because y stays below targetRows.
        long long sourceY = y * sourceRows / targetRows;
        // When enlarging, consecutive rows often share a source row, which is then unpacked only
        // once.
        if (sourceY != lastRead)
        {
            ReadLine(from, static_cast<int>(sourceY), in.data(), -1, rgba);
            lastRead = sourceY;
        }
        for (int x = 0; x < width; ++x)
            out[x] = in[static_cast<long long>(x) * sourceWidth / width];
        WriteLine(target, static_cast<int>(y), out.data(), info, rgba);
    }
    TakeResult(std::move(target), from.HasTransparentColour(), rgba && depth == 32);
    return true;
}

bool MJImage2::PadImage(int width, int height, int depth, std::uint32_t padColour,
                        const MJImage2* source, MJPalette* palette)
{
    const MJImage2& from = source ? *source : *this;
    if (!from.m_header || !from.m_bits)
        return false;
    // The colours dithered to are the colours of the new colour table.
    std::unique_ptr<MJPalette> sourcePalette;
    if (!palette && depth <= 8 && from.Depth() <= 8)
    {
        sourcePalette = std::make_unique<MJPalette>(from.m_header);
        if (sourcePalette->IsValid())
            palette = sourcePalette.get();
    }
    if (!palette && depth == 8)
        palette = &SharedPalette();
    MJDIBBuffer target;
    if (!target.Create(width, height, depth, palette))
        return false;
    DitherInfo info = MakeDitherInfo(palette, from.ResolveColour(from.m_transparent_colour));
    bool rgba = from.m_rgba;
    long long sourceRows = AbsHeight(from.Height());
    long long targetRows = AbsHeight(height);
    // The picture keeps its place in the top left corner. A smaller target crops it on the right
    // and at the bottom, and a larger one is padded there.
    int common = std::min(width, from.Width());
    // ReadLine overwrites only the first common pixels, so the padding on the right is set once
    // and survives from row to row.
    std::vector<std::uint32_t> line(width, padColour);
    for (long long y = 0; y < targetRows; ++y)
    {
        // With 3 source rows and 5 target rows, rows 0 to 2 are read, row 3 refills the line with
        // padding, and row 4 uses it again unchanged. Padding in the source's transparent colour
        // becomes transparent too, since WriteLine treats it like any pixel.
        if (y < sourceRows)
            ReadLine(from, static_cast<int>(y), line.data(), common, rgba);
        else if (y == sourceRows)
            std::fill(line.begin(), line.end(), padColour);
        WriteLine(target, static_cast<int>(y), line.data(), info, rgba);
    }
    TakeResult(std::move(target), from.HasTransparentColour(), rgba && depth == 32);
    return true;
}

// Changes the storage order between top row first and bottom row first. The header's sign and the
// rows in memory are both reversed, so the picture itself looks the same.
void MJImage2::InvertImage()
{
    if (!m_header || !m_bits)
        return;
    long long rows = AbsHeight(m_header->header.height);
    m_header->header.height = -m_header->header.height;
    std::vector<std::uint8_t> swap(m_byte_width);
    // With 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays where it is.
    for (long long top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    {
        std::uint8_t* a = m_bits + top * m_byte_width;
        std::uint8_t* b = m_bits + bottom * m_byte_width;
        std::memcpy(swap.data(), a, m_byte_width);
        std::memcpy(a, b, m_byte_width);
        std::memcpy(b, swap.data(), m_byte_width);
    }
}

// ---------------------------------------------------------------------------
// Alpha

namespace
{

// Calls f with the address of each pixel's four bytes: blue, green, red, alpha. Rows are visited
// in memory order, which may be bottom row first, so f must not depend on position.
template <typename F>
void ForEachPixel32(std::uint8_t* bits, int width, long long rows, int stride, F f)
{
    for (long long y = 0; y < rows; ++y)
    {
        std::uint8_t* p = bits + y * stride;
        for (int x = 0; x < width; ++x, p += 4)
            f(p);
    }
}

} // namespace

void MJImage2::SetRGBAAlpha(std::uint8_t alpha)
{
    if (!m_rgba || Depth() != 32 || !m_bits)
        return;
    ForEachPixel32(m_bits, Width(), AbsHeight(Height()), m_byte_width,
                   [alpha](std::uint8_t* p) { p[3] = alpha; });
}

// Overwrites the old alpha with 0 for pixels of the given colour and 255 for the others. The
// colour must be a plain one, as palette references are not resolved here.
void MJImage2::SetRGBAAlphaFromTransparentColour(std::uint32_t colour)
{
    if (!m_rgba || Depth() != 32 || !m_bits)
        return;
    std::uint8_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    ForEachPixel32(m_bits, Width(), AbsHeight(Height()), m_byte_width,
                   [=](std::uint8_t* p)
                   { p[3] = p[0] == blue && p[1] == green && p[2] == red ? 0 : 255; });
}

void MJImage2::ScaleRGBAAlpha(int factor)
{
    if (!m_rgba || Depth() != 32 || !m_bits)
        return;
    ForEachPixel32(m_bits, Width(), AbsHeight(Height()), m_byte_width,
                   [factor](std::uint8_t* p)
                   {
                       // A factor of 255 leaves alpha as it is, and 128 turns 200 into 25600 / 255
                       // = 100. Larger factors raise it up to the limit of 255, and negative ones
                       // give 0. The product needs long long because factor can be any int.
                       long long a = static_cast<long long>(p[3]) * factor / 255;
                       p[3] = static_cast<std::uint8_t>(std::clamp<long long>(a, 0, 255));
                   });
}

// Blends one row in place over squares that alternate between first and second. The results have a
// zero top byte. squareSize must be at least 1, which ConvertAlpha checks before any row is
// blended.
void MJImage2::ConvertAlphaLine(std::uint32_t* line, int width, int squareSize, std::uint32_t first,
                                std::uint32_t second)
{
    for (int x = 0; x < width; ++x)
    {
        std::uint32_t background = (x / squareSize) % 2 == 0 ? first : second;
        std::uint32_t pixel = line[x];
        int a = static_cast<int>(pixel >> 24);
        std::uint32_t result = 0;
        // The two ends give the same values as the formula below and skip its arithmetic for fully
        // opaque and fully transparent pixels.
        if (a == 255)
            result = pixel & 0xFFFFFF;
        else if (a == 0)
            result = background & 0xFFFFFF;
        else
        {
            for (int c = 0; c < 3; ++c)
            {
                int p = static_cast<int>((pixel >> (8 * c)) & 0xFF);
                int b = static_cast<int>((background >> (8 * c)) & 0xFF);
                // With a pixel value of 200, alpha 64 and background 100 this is (12800 + 19100) /
                // 255 = 125. The weights add up to 255, so the result can't exceed a byte.
                result |= static_cast<std::uint32_t>((p * a + b * (255 - a)) / 255) << (8 * c);
            }
        }
        line[x] = result;
    }
}

bool MJImage2::ConvertAlpha(int depth, int squareSize, std::uint32_t colourA, std::uint32_t colourB,
                            const MJImage2* source, MJPalette* palette)
{
    const MJImage2& from = source ? *source : *this;
    if (!from.m_header || !from.m_bits || squareSize < 1)
        return false;
    if (!palette && depth == 8)
        palette = &SharedPalette();
    MJDIBBuffer target;
    if (!target.Create(from.Width(), from.Height(), depth, palette))
        return false;
    // Passing NoColour makes WriteLine treat no pixel as transparent. The blended picture has
    // neither a transparent colour nor alpha.
    DitherInfo info = MakeDitherInfo(palette, NoColour);
    bool opaque = from.Depth() != 32;
    int width = from.Width();
    std::vector<std::uint32_t> line(width);
    long long rows = AbsHeight(from.Height());
    for (int y = 0; y < rows; ++y)
    {
        // The fourth byte is read as alpha for any 32-bit source, whether or not m_rgba is set.
        ReadLine(from, y, line.data(), -1, true);
        // ReadLine leaves the top byte zero at other depths, which would read as fully transparent
        // and show nothing but the squares.
        if (opaque)
            for (auto& pixel : line)
                pixel |= 0xFF000000u;
        // The two colours swap places with each band of rows, which makes a chequerboard. With
        // squares of 8, the squares at (0,0) and (8,8) use colourA, and those at (8,0) and (0,8)
        // use colourB.
        bool even = (y / squareSize) % 2 == 0;
        ConvertAlphaLine(line.data(), width, squareSize, even ? colourA : colourB,
                         even ? colourB : colourA);
        WriteLine(target, y, line.data(), info, false);
    }
    TakeResult(std::move(target), false, false);
    return true;
}

// ---------------------------------------------------------------------------
// Fills and colours

void MJImage2::FillSolid(std::uint32_t colour)
{
    if (m_header)
        FillSolidRect(MJRect(0, 0, Width(), static_cast<int>(AbsHeight(Height()))), colour);
}

// The right and bottom edges are not filled, so a rectangle from 2 to 5 covers columns 2, 3 and 4.
// At depths other than 24 and 32 nothing is written.
void MJImage2::FillSolidRect(const MJRect& rect, std::uint32_t colour)
{
    int depth = Depth();
    if (!m_bits || (depth != 24 && depth != 32))
        return;
    // Only the part inside the picture is written.
    int left = std::max(rect.left, 0);
    int top = std::max(rect.top, 0);
    int right = std::min(rect.right, Width());
    int bottom = static_cast<int>(std::min<long long>(rect.bottom, AbsHeight(Height())));
    // The colour's top byte counts only in an RGBA picture; any other 32-bit picture gets zero
    // there.
    std::uint8_t alpha = m_rgba && depth == 32 ? static_cast<std::uint8_t>(colour >> 24) : 0;
    int step = depth / 8;
    for (int y = top; y < bottom; ++y)
    {
        std::uint8_t* p = GetPtrToPoint(left, y);
        for (int x = left; p && x < right; ++x, p += step)
        {
            p[0] = static_cast<std::uint8_t>(colour >> 16);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour);
            if (depth == 32)
                p[3] = alpha;
        }
    }
}

// Compares colours without alpha, so a colour with anything in its top byte, other than a palette
// reference, is not found.
bool MJImage2::ContainsColour(std::uint32_t colour) const
{
    if (!m_bits || !ReadableDepth(Depth()) || colour == NoColour)
        return false;
    colour = ResolveColour(colour);
    if (colour == NoColour)
        return false;
    // A colour missing from the table can be ruled out without scanning the pixels. Finding it
    // there is not enough, as no pixel may use that entry.
    if (Depth() <= 8 && FindPaletteColour(colour) < 0)
        return false;
    std::vector<std::uint32_t> line(Width());
    long long rows = AbsHeight(Height());
    for (int y = 0; y < rows; ++y)
    {
        ReadLine(*this, y, line.data(), -1, false);
        if (std::find(line.begin(), line.end(), colour) != line.end())
            return true;
    }
    return false;
}

bool MJImage2::ContainsTransparentColour() const
{
    return HasTransparentColour() && ContainsColour(m_transparent_colour);
}

// Gives NoColour for an index outside the table, for a depth without a table and for an empty
// image, so callers must test for it before using the result.
std::uint32_t MJImage2::GetPaletteColour(int index) const
{
    if (!m_header || index < 0 || index >= HeaderTableLength(m_header->header))
        return NoColour;
    const MJRGBQuad* colours = m_header->colours;
    return QuadColour(colours[index]);
}

// When a colour appears more than once in the table, the lowest index is returned.
int MJImage2::FindPaletteColour(std::uint32_t colour) const
{
    if (!m_header)
        return -1;
    int length = HeaderTableLength(m_header->header);
    const MJRGBQuad* colours = m_header->colours;
    for (int i = 0; i < length; ++i)
        if (QuadColour(colours[i]) == colour)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Scrolling

void MJImage2::ScrollVertical(int rows)
{
    if (!m_bits)
        return;
    long long height = AbsHeight(Height());
    long long distance = rows < 0 ? -static_cast<long long>(rows) : rows;
    if (distance == 0 || distance >= height)
        return;
    auto row = [this](long long y) { return GetPtrToPoint(0, static_cast<int>(y)); };
    if (rows > 0)
        for (long long y = height - 1 - distance; y >= 0; --y)
            std::memcpy(row(y + distance), row(y), m_byte_width);
    else
        for (long long y = distance; y < height; ++y)
            std::memcpy(row(y - distance), row(y), m_byte_width);
}

void MJImage2::ScrollHorizontal(int pixels)
{
    int depth = Depth();
    if (!m_bits || depth < 8)
        return;
    long long width = Width();
    long long distance = pixels < 0 ? -static_cast<long long>(pixels) : pixels;
    if (distance == 0 || distance >= width)
        return;
    long long step = depth / 8;
    long long rows = AbsHeight(Height());
    for (long long y = 0; y < rows; ++y)
    {
        std::uint8_t* p = m_bits + y * m_byte_width;
        if (pixels > 0)
            std::memmove(p + distance * step, p, (width - distance) * step);
        else
            std::memmove(p, p + distance * step, (width - distance) * step);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void MJImage2::DrawImage(MJDC* dc, const MJRect& destination, const MJRect& source,
                         std::uint32_t transparentColour, std::uint32_t keyColour,
                         int tolerance) const
{
    int depth = Depth();
    if (!dc || !m_bits || (!ReadableDepth(depth) && depth != 16))
        return;
    long long destWidth = static_cast<long long>(destination.right) - destination.left;
    long long destHeight = static_cast<long long>(destination.bottom) - destination.top;
    long long sourceWidth = static_cast<long long>(source.right) - source.left;
    long long sourceHeight = static_cast<long long>(source.bottom) - source.top;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
        destWidth * destHeight > ms_max_bytes / 4)
        return;

    // Which picture column and row each destination pixel shows (nearest
    // pixel, no smoothing); the mapping only grows, so the pixels that show
    // the picture form one block.
    int width = Width();
    long long height = AbsHeight(Height());
    auto span = [](long long count, long long from, long long length, long long limit,
                   std::vector<int>& map, long long& first, long long& last)
    {
        map.resize(count);
        first = -1;
        last = -1;
        for (long long i = 0; i < count; ++i)
        {
            long long s = from + i * length / count;
            map[i] = static_cast<int>(s);
            if (s >= 0 && s < limit)
            {
                if (first < 0)
                    first = i;
                last = i + 1;
            }
        }
    };
    std::vector<int> columns, rows;
    long long left, right, top, bottom;
    span(destWidth, source.left, sourceWidth, width, columns, left, right);
    span(destHeight, source.top, sourceHeight, height, rows, top, bottom);
    if (left < 0 || top < 0)
        return;

    int outWidth = static_cast<int>(right - left), outHeight = static_cast<int>(bottom - top);
    MJDIBBuffer out;
    if (!out.Create(outWidth, -outHeight, 24, nullptr))
        return;
    std::vector<std::uint32_t> line(width);
    int lastRead = -1;
    for (int j = 0; j < outHeight; ++j)
    {
        int y = rows[top + j];
        if (y != lastRead)
        {
            if (depth == 16)
                for (int x = 0; x < width; ++x)
                    line[x] = GetPixel(x, y);
            else
                ReadLine(*this, y, line.data(), -1, false);
            lastRead = y;
        }
        std::uint8_t* p = out.GetPtrToBits() + static_cast<long long>(j) * out.GetByteWidth();
        for (int i = 0; i < outWidth; ++i, p += 3)
        {
            std::uint32_t c = line[columns[left + i]];
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
        }
    }

    transparentColour = ResolveColour(transparentColour);
    if (transparentColour != NoColour && transparentColour != keyColour)
    {
        if (keyColour != NoColour)
        {
            // Pixels that already have the key colour move off it, so that
            // afterwards only transparent pixels carry it.
            std::uint8_t red = keyColour & 0xFF, green = (keyColour >> 8) & 0xFF,
                         blue = (keyColour >> 16) & 0xFF;
            for (int j = 0; j < outHeight; ++j)
            {
                std::uint8_t* p =
                    out.GetPtrToBits() + static_cast<long long>(j) * out.GetByteWidth();
                for (int i = 0; i < outWidth; ++i, p += 3)
                    if (p[0] == blue && p[1] == green && p[2] == red)
                        p[0] = blue != 0 ? blue - 1 : blue + 1;
            }
        }
        out.FlattenTolerance(transparentColour, tolerance);
        out.RemapColour(transparentColour, keyColour);
    }

    MJBitmap surface(outWidth, outHeight);
    if (surface.IsEmpty())
        return;
    for (int j = 0; j < outHeight; ++j)
    {
        const std::uint8_t* from =
            out.GetPtrToBits() + static_cast<long long>(j) * out.GetByteWidth();
        std::uint8_t* to = surface.GetBits() + static_cast<long long>(j) * surface.GetStride();
        for (int i = 0; i < outWidth; ++i, from += 3, to += 4)
        {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 0xFF;
        }
    }
    MJDC sourceDC(surface);
    dc->BitBlt(static_cast<int>(destination.left + left), static_cast<int>(destination.top + top),
               outWidth, outHeight, &sourceDC, 0, 0, MJBltRop::SrcCopy);
}
