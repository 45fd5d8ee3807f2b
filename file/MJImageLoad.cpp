#include "file/MJImageLoad.h"

#include "MJUTIL/MJPalette.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <memory>
#include <png.h>
#include <string>

namespace
{
using Pixels = MJImageLoad::Pixels;

bool SizeAllowed(uint64_t width, uint64_t height, std::string& error)
{
    if (width == 0 || height == 0)
    {
        error = "The image has no pixels";
        return false;
    }
    if (width > MJImageLoad::ms_max_side || height > MJImageLoad::ms_max_side ||
        width * height > MJImageLoad::ms_max_pixels)
    {
        // Said before any pixel is decoded, whatever the file holds after its header.
        error = "The image is too large to load: " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels, where at most " +
                std::to_string(MJImageLoad::ms_max_side) + " a side and " +
                std::to_string(MJImageLoad::ms_max_pixels) + " in all can be held";
        return false;
    }
    return true;
}

uint32_t ColourValue(const uint8_t* bgra)
{
    return static_cast<uint32_t>(bgra[2]) | static_cast<uint32_t>(bgra[1]) << 8 |
           static_cast<uint32_t>(bgra[0]) << 16;
}

// A PNG transparency chunk on an image without an alpha channel is kept as a
// transparent colour when it marks exactly one colour fully transparent and no
// visible pixel shares that colour; otherwise as alpha.
void ClassifyTransparency(Pixels& pixels)
{
    bool haveKey = false;
    uint32_t key = 0;
    std::size_t count = static_cast<std::size_t>(pixels.m_width) * pixels.m_height;
    for (std::size_t i = 0; i < count; ++i)
    {
        const uint8_t* p = &pixels.m_bgra[i * 4];
        if (p[3] == 255)
            continue;
        if (p[3] != 0 || (haveKey && ColourValue(p) != key))
        {
            pixels.m_alpha = true;
            return;
        }
        haveKey = true;
        key = ColourValue(p);
    }
    if (!haveKey)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        const uint8_t* p = &pixels.m_bgra[i * 4];
        if (p[3] == 255 && ColourValue(p) == key)
        {
            pixels.m_alpha = true;
            return;
        }
    }
    pixels.m_transparent = key;
}

// ---- PNG ----------------------------------------------------------------

struct PNGSource
{
    const uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_at;
    char m_error[200];
};

void PNGError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<PNGSource*>(png_get_error_ptr(png));
    std::snprintf(source->m_error, sizeof(source->m_error), "%s", message);
    png_longjmp(png, 1);
}

void PNGWarning(png_structp, png_const_charp) {}

void PNGRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PNGSource*>(png_get_io_ptr(png));
    if (count > source->m_size - source->m_at)
        png_error(png, "The file ends early");
    std::memcpy(out, source->m_bytes + source->m_at, count);
    source->m_at += count;
}

struct PNGState
{
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    PNGSource m_source{nullptr, 0, 0, {0}};
    std::vector<png_bytep> m_rows;
    bool m_refused = false;
    std::string m_refusal;
    bool m_transparencyChunk = false;
    bool m_alphaChannel = false;
};

// The decoding itself. An error inside libpng jumps from here straight back
// to ReadPNGProtected, so nothing here may own anything: whatever changes
// lives in the state or the pixels.
__attribute__((noinline)) void ReadPNGBody(PNGState* state, Pixels* pixels)
{
    png_structp png = state->m_png;
    png_infop info = state->m_info;
    png_set_read_fn(png, &state->m_source, PNGRead);
    png_set_user_limits(png, MJImageLoad::ms_max_side, MJImageLoad::ms_max_side);
    // Only the header, palette, transparency and pixel chunks are used. The
    // rest (text, colour profiles, suggested palettes, anything unknown) are
    // passed over unread: libpng skips a chunk through a small buffer of its
    // own, so a length claimed by one costs nothing and a chunk longer than
    // the file ends the read where the file ends. libpng would otherwise
    // allocate such a chunk whole first, as far as its claim.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // No chunk read can be longer than the file that holds it.
    png_set_chunk_malloc_max(png, state->m_source.m_size);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height, state->m_refusal))
    {
        state->m_refused = true;
        png_error(png, "refused");
    }
    int colourType = png_get_color_type(png, info);
    state->m_alphaChannel = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    state->m_transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every form becomes 8-bit blue, green, red, alpha.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected pixel layout");
    pixels->m_width = width;
    pixels->m_height = height;
    pixels->m_bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    state->m_rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state->m_rows[y] = &pixels->m_bgra[static_cast<std::size_t>(y) * width * 4];
    png_read_image(png, state->m_rows.data());
    png_read_end(png, nullptr);
}

bool ReadPNGProtected(PNGState* state, Pixels* pixels)
{
    if (setjmp(png_jmpbuf(state->m_png)))
        return false;
    ReadPNGBody(state, pixels);
    return true;
}

bool DecodePNG(const uint8_t* bytes, std::size_t size, Pixels& pixels, std::string& error)
{
    auto state = std::make_unique<PNGState>();
    state->m_source = PNGSource{bytes, size, 0, {0}};
    state->m_png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->m_source, PNGError, PNGWarning);
    if (state->m_png != nullptr)
        state->m_info = png_create_info_struct(state->m_png);
    if (state->m_png == nullptr || state->m_info == nullptr)
    {
        png_destroy_read_struct(&state->m_png, &state->m_info, nullptr);
        error = "Not enough memory to read the image";
        return false;
    }
    bool ok = ReadPNGProtected(state.get(), &pixels);
    png_destroy_read_struct(&state->m_png, &state->m_info, nullptr);
    // libpng refuses a side beyond the limit while reading the header chunk,
    // before the size reaches us: said as ours is, from that chunk.
    if (!ok && !state->m_refused && size >= 24 && std::memcmp(bytes + 12, "IHDR", 4) == 0)
    {
        auto big32 = [bytes](std::size_t at)
        {
            return static_cast<uint32_t>(bytes[at]) << 24 |
                   static_cast<uint32_t>(bytes[at + 1]) << 16 |
                   static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
        };
        const uint32_t width = big32(16), height = big32(20);
        if (width > MJImageLoad::ms_max_side || height > MJImageLoad::ms_max_side)
        {
            SizeAllowed(width, height, error);
            return false;
        }
    }
    if (!ok)
    {
        error = state->m_refused
                    ? state->m_refusal
                    : std::string("The PNG image is damaged: ") + state->m_source.m_error;
        return false;
    }
    if (state->m_alphaChannel)
        pixels.m_alpha = true;
    else if (state->m_transparencyChunk)
        ClassifyTransparency(pixels);
    return true;
}

// ---- JPEG ---------------------------------------------------------------

struct JPEGErrors
{
    jpeg_error_mgr m_manager;
    jmp_buf m_jump;
    char m_error[JMSG_LENGTH_MAX];
};

void JPEGError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JPEGErrors*>(info->err);
    (*info->err->format_message)(info, errors->m_error);
    longjmp(errors->m_jump, 1);
}

struct JPEGState
{
    jpeg_decompress_struct m_info;
    JPEGErrors m_errors;
    const uint8_t* m_bytes = nullptr;
    std::size_t m_size = 0;
    bool m_refused = false;
    std::string m_refusal;
    bool m_allRowsRead = false;
};

// The decoder only warns when the data runs out, and goes on with grey. Data
// that ends inside a scan, or before every row is out, means pixels are
// missing: the file is damaged, as a cut PNG is. A file that lacks no more
// than its end marker still loads.
void JPEGMessage(j_common_ptr info, int level)
{
    auto* state = static_cast<JPEGState*>(info->client_data);
    int code = info->err->msg_code;
    if (level != -1 ||
        !(code == JWRN_HIT_MARKER || (code == JWRN_JPEG_EOF && !state->m_allRowsRead)))
        return;
    (*info->err->format_message)(info, state->m_errors.m_error);
    longjmp(state->m_errors.m_jump, 1);
}

// As for PNG: an error jumps from inside here back to ReadJPEGProtected.
__attribute__((noinline)) void ReadJPEGBody(JPEGState* state, Pixels* pixels)
{
    jpeg_decompress_struct* info = &state->m_info;
    jpeg_create_decompress(info);
    // The decoder sizes its own buffers from the header (a progressive file
    // keeps the whole picture's coefficients); past the limit it stops
    // instead of allocating.
    info->mem->max_memory_to_use = static_cast<long>(MJImageLoad::ms_max_jpeg_decoder_memory);
    jpeg_mem_src(info, state->m_bytes, static_cast<unsigned long>(state->m_size));
    jpeg_read_header(info, TRUE);
    if (info->num_components != 1 && info->num_components != 3)
    {
        state->m_refused = true;
        state->m_refusal = "Only grey and colour JPEG images can be loaded, not CMYK";
        longjmp(state->m_errors.m_jump, 1);
    }
    if (!SizeAllowed(info->image_width, info->image_height, state->m_refusal))
    {
        state->m_refused = true;
        longjmp(state->m_errors.m_jump, 1);
    }
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    pixels->m_width = info->output_width;
    pixels->m_height = info->output_height;
    // The rows are taken up as they are decoded, so that a file whose data
    // runs out early never fills the memory its header asks for; the room
    // grows by doubling but never beyond the whole picture.
    const std::size_t stride = static_cast<std::size_t>(pixels->m_width) * 4;
    const std::size_t whole = stride * pixels->m_height;
    pixels->m_bgra.clear();
    while (info->output_scanline < info->output_height)
    {
        const std::size_t size = pixels->m_bgra.size() + stride;
        if (size > pixels->m_bgra.capacity())
            pixels->m_bgra.reserve(std::min(whole, std::max(size, 2 * pixels->m_bgra.capacity())));
        pixels->m_bgra.resize(size);
        JSAMPROW row = &pixels->m_bgra[static_cast<std::size_t>(info->output_scanline) * stride];
        jpeg_read_scanlines(info, &row, 1);
    }
    state->m_allRowsRead = true;
    jpeg_finish_decompress(info);
}

bool ReadJPEGProtected(JPEGState* state, Pixels* pixels)
{
    if (setjmp(state->m_errors.m_jump))
        return false;
    ReadJPEGBody(state, pixels);
    return true;
}

bool DecodeJPEG(const uint8_t* bytes, std::size_t size, Pixels& pixels, std::string& error)
{
    auto state = std::make_unique<JPEGState>();
    state->m_bytes = bytes;
    state->m_size = size;
    state->m_info.err = jpeg_std_error(&state->m_errors.m_manager);
    state->m_errors.m_manager.error_exit = JPEGError;
    state->m_errors.m_manager.emit_message = JPEGMessage;
    state->m_info.client_data = state.get();
    state->m_errors.m_error[0] = '\0';
    // The state starts zeroed, so destroying is safe even when creating failed.
    bool ok = ReadJPEGProtected(state.get(), &pixels);
    jpeg_destroy_decompress(&state->m_info);
    if (!ok)
    {
        const int code = state->m_errors.m_manager.msg_code;
        if (state->m_refused)
            error = state->m_refusal;
        else if (code == JERR_IMAGE_TOO_BIG &&
                 !SizeAllowed(state->m_info.image_width, state->m_info.image_height, error))
        {
            // The decoder's own refusal of a size, said as ours is.
        }
        else if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
            error = "The image is too large to load: decoding it would take more than " +
                    std::to_string(MJImageLoad::ms_max_jpeg_decoder_memory / (1024 * 1024)) + " MB";
        else
            error = std::string("The JPEG image is damaged: ") + state->m_errors.m_error;
        return false;
    }
    return true;
}

// ---- BMP ----------------------------------------------------------------

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Mask
{
    uint32_t m_mask = 0;
    int m_shift = 0;
    uint32_t m_max = 0;

    explicit Mask(uint32_t mask) : m_mask(mask)
    {
        if (mask == 0)
            return;
        while (((mask >> m_shift) & 1) == 0)
            ++m_shift;
        m_max = mask >> m_shift;
    }
    uint8_t Apply(uint32_t value, uint8_t absent) const
    {
        if (m_mask == 0)
            return absent;
        return static_cast<uint8_t>(((value & m_mask) >> m_shift) * 255u / m_max);
    }
};

bool DecodeBMP(const uint8_t* bytes, std::size_t size, Pixels& pixels, std::string& error)
{
    error = "The BMP image is damaged";
    if (size < 26)
        return false;
    uint64_t offBits = U32(bytes + 10);
    uint32_t headerSize = U32(bytes + 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
        headerSize != 108 && headerSize != 124)
    {
        error = "This kind of BMP image cannot be loaded";
        return false;
    }
    if (size < 14 + static_cast<uint64_t>(headerSize))
        return false;
    const uint8_t* h = bytes + 14;
    int64_t width, height;
    int bits;
    uint32_t compression = 0;
    uint32_t colours = 0;
    bool core = headerSize == 12;
    if (core)
    {
        width = U16(h + 4);
        height = static_cast<int16_t>(U16(h + 6));
        bits = U16(h + 10);
    }
    else
    {
        width = static_cast<int32_t>(U32(h + 4));
        height = static_cast<int32_t>(U32(h + 8));
        bits = U16(h + 14);
        compression = U32(h + 16);
        colours = U32(h + 32);
    }
    bool topDown = height < 0;
    uint64_t rows = static_cast<uint64_t>(topDown ? -height : height);
    if (width <= 0 || !SizeAllowed(static_cast<uint64_t>(width), rows, error))
        return false;
    if (compression != 0 && compression != 3)
    {
        error = "Compressed BMP images cannot be loaded";
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    {
        error = "This kind of BMP image cannot be loaded";
        return false;
    }
    if (compression == 3 && bits != 16 && bits != 32)
        return false;

    // Colour masks: in the header from 52 bytes on, else right after it.
    uint32_t masks[4] = {0, 0, 0, 0};
    if (compression == 3)
    {
        uint64_t at = headerSize >= 52 ? 14 + 40 : 14 + static_cast<uint64_t>(headerSize);
        if (at + 12 > size)
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(bytes + at + 4 * i);
        if (headerSize >= 56)
            masks[3] = U32(bytes + at + 12);
    }
    else if (bits == 16)
    {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    }
    else if (bits == 32)
    {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    for (uint32_t mask : masks)
    {
        // A mask must be one run of bits, or the channel is not there.
        if (mask != 0)
        {
            uint32_t low = mask & (~mask + 1);
            if (((mask + low) & mask) != 0)
                return false;
        }
    }

    std::vector<uint8_t> table;
    if (bits <= 8)
    {
        uint64_t entries = colours == 0 ? (1u << bits) : colours;
        if (entries > (1u << bits))
            entries = 1u << bits;
        uint64_t entrySize = core ? 3 : 4;
        uint64_t at = 14 + static_cast<uint64_t>(headerSize);
        if (at + entries * entrySize > size)
            return false;
        table.assign(static_cast<std::size_t>(1u << bits) * 4, 0);
        for (uint64_t i = 0; i < entries; ++i)
            for (int c = 0; c < 3; ++c)
                table[i * 4 + c] = bytes[at + i * entrySize + c];
    }

    uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    if (offBits > size || stride * rows > size - offBits)
        return false;

    pixels.m_width = static_cast<uint32_t>(width);
    pixels.m_height = static_cast<uint32_t>(rows);
    pixels.m_bgra.assign(static_cast<std::size_t>(width) * rows * 4, 0);
    Mask red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    bool anyAlpha = false, anyVisible = false;
    for (uint64_t y = 0; y < rows; ++y)
    {
        const uint8_t* row = bytes + offBits + stride * (topDown ? y : rows - 1 - y);
        uint8_t* out = &pixels.m_bgra[y * static_cast<uint64_t>(width) * 4];
        for (int64_t x = 0; x < width; ++x, out += 4)
        {
            if (bits <= 8)
            {
                int perByte = 8 / bits;
                uint8_t byte = row[x / perByte];
                int shift = 8 - bits * (1 + static_cast<int>(x % perByte));
                unsigned index = (byte >> shift) & ((1u << bits) - 1);
                std::memcpy(out, &table[index * 4], 3);
                out[3] = 255;
                continue;
            }
            if (bits == 24)
            {
                std::memcpy(out, row + x * 3, 3);
                out[3] = 255;
                continue;
            }
            uint32_t value = bits == 16 ? U16(row + x * 2) : U32(row + x * 4);
            out[0] = blue.Apply(value, 0);
            out[1] = green.Apply(value, 0);
            out[2] = red.Apply(value, 0);
            out[3] = alpha.Apply(value, 255);
            anyAlpha |= out[3] != 255;
            anyVisible |= out[3] != 0;
        }
    }
    // Many writers leave an alpha mask over bytes they never fill: an image
    // that would be wholly invisible is taken as opaque.
    if (anyAlpha && !anyVisible)
    {
        for (std::size_t i = 3; i < pixels.m_bgra.size(); i += 4)
            pixels.m_bgra[i] = 255;
        anyAlpha = false;
    }
    pixels.m_alpha = anyAlpha;
    return true;
}
} // namespace

void MJImageLoad::Clear()
{
    m_dib.clear();
    m_dib.shrink_to_fit();
    m_transparent = ms_no_transparent_colour;
    m_rgba = false;
    m_width = 0;
    m_height = 0;
    m_error.Empty();
}

std::vector<uint8_t> MJImageLoad::ReleasePackedDIB()
{
    std::vector<uint8_t> dib = std::move(m_dib);
    Clear();
    return dib;
}

bool MJImageLoad::LoadImage(const char* path)
{
    Clear();
    std::string bytes;
    if (path == nullptr || !MJOSFile::ReadWholeFile(path, bytes))
    {
        m_error = MJOSError::GetLastErrorText().c_str();
        if (m_error.GetLength() == 0)
            m_error = "Could not read the image file";
        return false;
    }
    return LoadImageFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool MJImageLoad::LoadImageFromMemory(const uint8_t* bytes, std::size_t size)
{
    Clear();
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Pixels pixels;
    std::string error;
    bool ok = false;
    try
    {
        if (size >= 8 && std::memcmp(bytes, pngSignature, 8) == 0)
            ok = DecodePNG(bytes, size, pixels, error);
        else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
            ok = DecodeJPEG(bytes, size, pixels, error);
        else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
            ok = DecodeBMP(bytes, size, pixels, error);
        else
            error = "The file is not a PNG, JPEG or BMP image";
        if (ok)
            Build(pixels);
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
        error = "Not enough memory to load the image";
        m_dib.clear();
    }
    if (!ok)
    {
        m_error = error.c_str();
        return false;
    }
    return true;
}

void MJImageLoad::Build(const Pixels& pixels)
{
    int depth = pixels.m_alpha ? 32 : 24;
    std::size_t stride = ((static_cast<std::size_t>(pixels.m_width) * depth + 31) / 32) * 4;
    MJBitmapInfoHeader header;
    header.width = static_cast<int32_t>(pixels.m_width);
    header.height = static_cast<int32_t>(pixels.m_height);
    header.bitCount = static_cast<uint16_t>(depth);
    header.sizeImage = static_cast<uint32_t>(stride * pixels.m_height);
    m_dib.assign(sizeof(header) + stride * pixels.m_height, 0);
    std::memcpy(m_dib.data(), &header, sizeof(header));
    for (uint32_t y = 0; y < pixels.m_height; ++y)
    {
        // Bottom-up: the picture's top row is stored last.
        uint8_t* out = m_dib.data() + sizeof(header) + stride * (pixels.m_height - 1 - y);
        const uint8_t* in = &pixels.m_bgra[static_cast<std::size_t>(y) * pixels.m_width * 4];
        for (uint32_t x = 0; x < pixels.m_width; ++x, in += 4)
        {
            std::memcpy(out, in, depth / 8);
            out += depth / 8;
        }
    }
    m_rgba = pixels.m_alpha;
    m_transparent = pixels.m_alpha ? ms_no_transparent_colour : pixels.m_transparent;
    m_width = static_cast<int>(pixels.m_width);
    m_height = static_cast<int>(pixels.m_height);
}
