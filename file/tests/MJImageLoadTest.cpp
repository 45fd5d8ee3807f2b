/*
 * Encodes small pictures in memory as PNG, JPEG or BMP, loads them through MJImageLoad and checks
 * the packed bitmap that comes out. Sound PNG and JPEG files come from libpng and libjpeg; BMPs
 * and the odd chunks and headers are put together byte by byte. Pixels and depth are read straight
 * from the bitmap's bytes, so the checks do not lean on accessors of the class for them. Cut,
 * damaged and oversized input must fail with an error text. Many tests load several pictures into
 * one object, so a load must also replace what the one before left.
 */
#include "file/MJImageLoad.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/tests/MJOSTestFolder.h"
#include "tools/testing/OndrelLargestAllocation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// Blue, green, red, alpha of pixel (x, y), y from the top, read straight from
// the packed bitmap (header, then rows bottom-up).
struct Pixel
{
    // The order matters where expected values are written as lists: opaque red is {0, 0, 255,
    // 255}.
    int b, g, r, a;
};

// The image must have loaded, since an empty bitmap has no header bytes to index. The arithmetic
// holds for 24 and 32 bits and a positive height: each pixel is taken as whole bytes and the row
// is counted from the bottom.
Pixel At(const MJImageLoad& image, int x, int y)
{
    const std::vector<uint8_t>& dib = image.GetPackedDIB();
    int32_t width, height;
    uint16_t bits;
    // Width, height and bit count lie at offsets 4, 8 and 14 of the 40-byte header. They are
    // copied out because a byte vector cannot be read as wider integers directly.
    std::memcpy(&width, &dib[4], 4);
    std::memcpy(&height, &dib[8], 4);
    std::memcpy(&bits, &dib[14], 2);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // With a height of 2, y = 0 gives stride * 1, the second stored row, which is the top one.
    const uint8_t* p = &dib[40 + stride * (height - 1 - y) + x * (bits / 8)];
    // A 24-bit pixel has no alpha byte, so it is reported as opaque.
    return {p[0], p[1], p[2], bits == 32 ? p[3] : 255};
}

int Depth(const MJImageLoad& image)
{
    uint16_t bits;
    std::memcpy(&bits, &image.GetPackedDIB()[14], 2);
    return bits;
}

// Calls libpng's simplified writer twice: with a null buffer it only works out the size, then it
// fills a string of that size. A row stride of 0 means tightly packed rows. The colour map and its
// entry count matter only for the colour-mapped formats, where pixels holds indexes.
std::string WritePNG(png_uint_32 format, int width, int height, const void* pixels,
                     const void* colourMap = nullptr, int colours = 0)
{
    png_image image;
    // The simplified interface wants the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colourMap));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colourMap));
    bytes.resize(size);
    return bytes;
}

// Takes rows from the top with no padding, with as many bytes a pixel as there are components.
// Errors go to libjpeg's standard handler, which ends the program, so there is no failure result.
std::string WriteJPEG(int width, int height, int components, const std::vector<uint8_t>& pixels,
                      bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and updates both
    // variables.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that is set first. Quality and progression
    // adjust the defaults and have to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(&pixels[info.next_scanline * width * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out here because the buffer belongs to the caller: destroying the
    // compressor does not release it, hence the free below.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Appends the low byte first whatever the machine's own order: 2835, which is 0x0B13, becomes 13
// 0B 00 00.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i));
}

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

// A BMP with a 40-byte header (or headerSize with the masks inside it),
// optional colour table or masks, and the rows as given.
std::string WriteBMP(int width, int height, int bits, uint32_t compression,
                     const std::string& extra, const std::string& rows, uint32_t headerSize = 40)
{
    std::string info;
    Put32(info, headerSize);
    Put32(info, static_cast<uint32_t>(width));
    // A negative height goes through the cast as two's complement, the way a BMP says that its
    // rows start at the top: -2 is stored as FE FF FF FF.
    Put32(info, static_cast<uint32_t>(height));
    Put16(info, 1);
    Put16(info, static_cast<uint16_t>(bits));
    Put32(info, compression);
    Put32(info, static_cast<uint32_t>(rows.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, 0);
    Put32(info, 0);
    std::string body = info + extra;
    // Pads with zeros when the fields and extra fall short of the stated header size. Taking the
    // larger size keeps a small headerSize, such as 20, from cutting off fields already written.
    // With 56 and four masks nothing is added, as 40 + 16 is 56 already.
    body.resize(std::max<std::size_t>(body.size(), headerSize), '\0');
    std::string file = "BM";
    Put32(file, static_cast<uint32_t>(14 + body.size() + rows.size()));
    Put32(file, 0);
    // The offset of the rows, which moves back with whatever extra holds: 14 + 40 + 12 = 66 with
    // three masks after a 40-byte header.
    Put32(file, static_cast<uint32_t>(14 + body.size()));
    return file + body + rows;
}

bool Load(MJImageLoad& image, const std::string& bytes)
{
    return image.LoadImageFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The tolerance applies to each channel alone. It stays 0 except for JPEG, where compression loses
// a little.
void ExpectPixel(const MJImageLoad& image, int x, int y, Pixel want, int tolerance = 0)
{
    Pixel got = At(image, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << x << "," << y;
}
} // namespace

// Input is in RGBA order and expectations are in BGRA order. With straight alpha the half-clear
// green keeps its 255, where premultiplied alpha would make it 128, and the clear blue pixel keeps
// its colour as well.
TEST(MJImageLoadTest, PNGWithAlphaIsRGBAWithStraightAlpha)
{
    // red opaque, green half, blue clear, white opaque (RGBA bytes)
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
    MJImageLoad image;
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_RGBA, 2, 2, rgba))) << image.GetErrorText();
    EXPECT_TRUE(image.IsRGBA());
    EXPECT_EQ(image.GetTransparentColour(), MJImageLoad::ms_no_transparent_colour);
    EXPECT_EQ(Depth(image), 32);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    ExpectPixel(image, 0, 0, {0, 0, 255, 255});
    ExpectPixel(image, 1, 0, {0, 255, 0, 128});
    ExpectPixel(image, 0, 1, {255, 0, 0, 0});
    ExpectPixel(image, 1, 1, {255, 255, 255, 255});

    // Grey with alpha too.
    const uint8_t ga[] = {10, 255, 200, 0};
    // One grey value must be spread over blue, green and red while its alpha stays apart.
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_GA, 2, 1, ga)));
    EXPECT_TRUE(image.IsRGBA());
    ExpectPixel(image, 0, 0, {10, 10, 10, 255});
    ExpectPixel(image, 1, 0, {200, 200, 200, 0});
}

TEST(MJImageLoadTest, PNGGreyAndSixteenBitAreOpaqueColour)
{
    const uint8_t grey[] = {0, 100, 255};
    MJImageLoad image;
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_GRAY, 3, 1, grey)));
    EXPECT_FALSE(image.IsRGBA());
    EXPECT_EQ(Depth(image), 24);
    ExpectPixel(image, 1, 0, {100, 100, 100, 255});
    ExpectPixel(image, 2, 0, {255, 255, 255, 255});

    // 16-bit samples come down to 8 bits. Both bytes of each sample are equal, so keeping the high
    // byte and scaling by 255/65535 agree: 0x8080 gives 128 either way. These formats hold linear
    // light, and the expected values have no gamma curve applied.
    const uint16_t grey16[] = {0x0000, 0x8080, 0xFFFF};
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_LINEAR_Y, 3, 1, grey16)));
    EXPECT_FALSE(image.IsRGBA());
    ExpectPixel(image, 0, 0, {0, 0, 0, 255});
    ExpectPixel(image, 1, 0, {128, 128, 128, 255});
    ExpectPixel(image, 2, 0, {255, 255, 255, 255});

    const uint16_t rgb16[] = {0xFFFF, 0x0000, 0x4040, 0x0101, 0xFEFE, 0x8080};
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_LINEAR_RGB, 2, 1, rgb16)));
    // The first pixel is red 0xFFFF, green 0 and blue 0x4040, so it reads as 0x40, 0, 255 from
    // blue to red.
    ExpectPixel(image, 0, 0, {0x40, 0, 255, 255});
    ExpectPixel(image, 1, 0, {0x80, 0xFE, 0x01, 255});
}

TEST(MJImageLoadTest, PNGPaletteWithOneClearEntryGivesATransparentColour)
{
    // Entries 0 and 1 are opaque red and green, entry 2 is fully clear blue. The clear pixels
    // share one colour that no visible pixel uses, so a 24-bit bitmap and that one colour say as
    // much as an alpha channel.
    const uint8_t map[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0};
    const uint8_t indexes[] = {0, 1, 2, 2};
    MJImageLoad image;
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_RGBA_COLORMAP, 2, 2, indexes, map, 3)));
    EXPECT_FALSE(image.IsRGBA());
    EXPECT_EQ(Depth(image), 24);
    // Red sits in the low byte of a colour value and blue in the third, so blue 255 gives
    // 0xFF0000.
    EXPECT_EQ(image.GetTransparentColour(), 0xFF0000u); // blue as a colour value
    ExpectPixel(image, 0, 0, {0, 0, 255, 255});
    ExpectPixel(image, 1, 0, {0, 255, 0, 255});
    // The alpha of 255 only reflects the 24-bit depth; that this pixel is clear is carried by the
    // transparent colour alone.
    ExpectPixel(image, 0, 1, {255, 0, 0, 255});

    // A palette with a half-clear entry keeps its alpha.
    const uint8_t partial[] = {255, 0, 0, 255, 0, 255, 0, 100};
    const uint8_t two[] = {0, 1};
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_RGBA_COLORMAP, 2, 1, two, partial, 2)));
    EXPECT_TRUE(image.IsRGBA());
    ExpectPixel(image, 1, 0, {0, 255, 0, 100});

    // Clear and visible pixels of one colour cannot share a transparent colour.
    const uint8_t clash[] = {0, 0, 255, 255, 0, 0, 255, 0};
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_RGBA_COLORMAP, 2, 1, two, clash, 2)));
    EXPECT_TRUE(image.IsRGBA());
    ExpectPixel(image, 1, 0, {255, 0, 0, 0});

    // A plain palette is opaque.
    const uint8_t rgbMap[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(Load(image, WritePNG(PNG_FORMAT_RGB_COLORMAP, 2, 1, two, rgbMap, 2)));
    EXPECT_FALSE(image.IsRGBA());
    EXPECT_EQ(image.GetTransparentColour(), MJImageLoad::ms_no_transparent_colour);
    ExpectPixel(image, 1, 0, {6, 5, 4, 255});
}

TEST(MJImageLoadTest, JPEGColourAndGrey)
{
    std::vector<uint8_t> rgb;
    // One flat colour leaves little but rounding in the colour conversion and the quantisation,
    // which is why a tolerance of 3 is enough.
    for (int i = 0; i < 16 * 16; ++i)
        rgb.insert(rgb.end(), {200, 40, 90});
    MJImageLoad image;
    ASSERT_TRUE(Load(image, WriteJPEG(16, 16, 3, rgb))) << image.GetErrorText();
    EXPECT_FALSE(image.IsRGBA());
    EXPECT_EQ(image.GetTransparentColour(), MJImageLoad::ms_no_transparent_colour);
    EXPECT_EQ(Depth(image), 24);
    ExpectPixel(image, 0, 0, {90, 40, 200, 255}, 3);
    ExpectPixel(image, 15, 15, {90, 40, 200, 255}, 3);

    std::vector<uint8_t> grey(8 * 8, 77);
    ASSERT_TRUE(Load(image, WriteJPEG(8, 8, 1, grey)));
    ExpectPixel(image, 3, 4, {77, 77, 77, 255}, 2);
}

namespace
{
// The offset of the first marker of that kind in a JPEG stream.
std::size_t FindMarker(const std::string& jpeg, unsigned char kind)
{
    // Starts after the two-byte start marker and steps from segment to segment. A segment's
    // big-endian length counts its own two bytes but not the marker, so a length of 67 puts the
    // next marker at + 69. This holds only up to the first scan, because the coded data after a
    // scan header has no length.
    for (std::size_t at = 2; at + 4 <= jpeg.size();)
    {
        if (static_cast<unsigned char>(jpeg[at + 1]) == kind)
            return at;
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 |
                   static_cast<unsigned char>(jpeg[at + 3]));
    }
    return std::string::npos;
}
} // namespace

TEST(MJImageLoadTest, AJPEGCutInItsScanDataFailsAsDamaged)
{
    // Noise, so that every block has data of its own.
    std::vector<uint8_t> rgb(48 * 40 * 3);
    // The fixed seed and the wrapping unsigned arithmetic give the same noise on each run.
    uint32_t seed = 12345;
    for (uint8_t& value : rgb)
    {
        seed = seed * 1103515245 + 12345;
        // The value is taken from bit 16 upwards because the low bits of such a generator repeat
        // after short periods.
        value = static_cast<uint8_t>(seed >> 16);
    }
    for (bool progressive : {false, true})
    {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::string jpeg = WriteJPEG(48, 40, 3, rgb, progressive);
        MJImageLoad whole;
        ASSERT_TRUE(Load(whole, jpeg)) << whole.GetErrorText();
        // 0xDA is the start-of-scan marker. A progressive file has several scans and this finds
        // the first, so the cuts below fall in the later ones as well.
        const std::size_t scan = FindMarker(jpeg, 0xDA);
        ASSERT_NE(scan, std::string::npos);
        // Cut anywhere in the scans: a picture only when nothing it shows
        // was missing, never one with grey filled in.
        MJImageLoad image;
        for (std::size_t cut = scan + 2; cut < jpeg.size(); cut += 5)
        {
            if (Load(image, jpeg.substr(0, cut)))
                EXPECT_EQ(image.GetPackedDIB(), whole.GetPackedDIB()) << "cut at " << cut;
            else
                EXPECT_NE(std::string(image.GetErrorText()).find("damaged"), std::string::npos)
                    << "cut at " << cut << ": " << image.GetErrorText();
        }
        // A cut halfway through the scans has to fail outright.
        EXPECT_FALSE(Load(image, jpeg.substr(0, (scan + jpeg.size()) / 2)));
    }
}

TEST(MJImageLoadTest, AJPEGDeclaringMorePixelsThanItsDataHoldsFailsAtOnce)
{
    // A small picture whose frame header claims 4000 x 4000 pixels, as many
    // as may load: it fails where its data runs out instead of filling 64 MB
    // with grey.
    std::vector<uint8_t> grey(16 * 16, 77);
    for (bool progressive : {false, true})
    {
        std::string jpeg = WriteJPEG(16, 16, 1, grey, progressive);
        // 0xC0 marks a baseline frame and 0xC2 a progressive one.
        const std::size_t frame = FindMarker(jpeg, progressive ? 0xC2 : 0xC0);
        ASSERT_NE(frame, std::string::npos);
        // The marker and the segment length take two bytes each and the sample precision one, so
        // the height is at + 5 and the width at + 7, both high byte first. 0x0FA0 is 4000.
        for (std::size_t at : {frame + 5, frame + 7})
        {
            jpeg[at] = static_cast<char>(0x0F);
            jpeg[at + 1] = static_cast<char>(0xA0);
        }
        MJImageLoad image;
        EXPECT_FALSE(Load(image, jpeg)) << jpeg.size() << " bytes";
        EXPECT_NE(std::string(image.GetErrorText()).find("damaged"), std::string::npos)
            << image.GetErrorText();
        EXPECT_TRUE(image.GetPackedDIB().empty());

        // More than can be held is refused from the header alone.
        jpeg[frame + 5] = static_cast<char>(0x20);
        jpeg[frame + 6] = 0;
        // 0x9C40 is 40000 and the height set just before is 0x2000, 8192. The message names the
        // width first, although the frame stores the height first.
        jpeg[frame + 7] = static_cast<char>(0x9C);
        jpeg[frame + 8] = static_cast<char>(0x40);
        EXPECT_FALSE(Load(image, jpeg));
        EXPECT_NE(std::string(image.GetErrorText()).find("too large to load: 40000 x 8192"),
                  std::string::npos)
            << image.GetErrorText();
    }
}

namespace
{
// A JPEG of nothing but headers: a frame of the given size and kind, one
// quantisation and one Huffman table of each class, a scan of every
// component, a few bytes of data and the end. Whatever its header claims, it
// is under 200 bytes.
std::string HeaderOnlyJPEG(uint16_t width, uint16_t height, bool progressive, int components)
{
    std::string out = "\xFF\xD8";
    // The stored length includes its own two bytes but not the marker, hence the + 2; it is
    // written high byte first.
    auto segment = [&out](unsigned char marker, const std::string& body)
    {
        out += '\xFF';
        out += static_cast<char>(marker);
        out += static_cast<char>((body.size() + 2) >> 8);
        out += static_cast<char>((body.size() + 2) & 0xFF);
        out += body;
    };
    // The leading zero byte selects table 0 with 8-bit entries, and the 64 entries are all 1.
    segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame = {8,
                         static_cast<char>(height >> 8),
                         static_cast<char>(height & 0xFF),
                         static_cast<char>(width >> 8),
                         static_cast<char>(width & 0xFF),
                         static_cast<char>(components)};
    // Each component has its number, one-by-one sampling (0x11) and quantisation table 0.
    for (int c = 1; c <= components; ++c)
        frame += {static_cast<char>(c), 0x11, 0};
    segment(progressive ? 0xC2 : 0xC0, frame);
    // One code of one bit in each table: a difference of 0, or the block's end.
    std::string table = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    // 0x00 heads DC table 0 and 0x10 heads AC table 0. The zero byte is made with a count because
    // a literal turned into a string would end at it.
    segment(0xC4, std::string(1, '\x00') + table + std::string(1, '\x10') + table);
    std::string scan(1, static_cast<char>(components));
    for (int c = 1; c <= components; ++c)
        scan += {static_cast<char>(c), 0};
    // A baseline scan covers coefficients 0 to 63. In a progressive file a scan that starts at
    // coefficient 0 may hold only that one, so its range ends at 0.
    scan += {0, static_cast<char>(progressive ? 0 : 63), 0};
    segment(0xDA, scan);
    // The eight zero bytes are 64 one-bit codes. A baseline block uses two of them and a block of
    // the progressive scan one, so a grey 64 x 48 picture, 8 x 6 = 48 blocks, is covered in the
    // progressive form but would need 96 bits in the baseline one.
    return out + std::string(8, '\0') + "\xFF\xD9";
}

// A PNG of one pixel whose header claims the given size (its checksum mended).
std::string PNGClaiming(uint32_t width, uint32_t height)
{
    const uint8_t rgba[] = {1, 2, 3, 4};
    std::string png = WritePNG(PNG_FORMAT_RGBA, 1, 1, rgba);
    for (int i = 0; i < 4; ++i)
    {
        // The signature takes 8 bytes and the chunk's length and type 8 more, so the width is at
        // 16 and the height at 20, high byte first.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, and is stored
    // after them at 29. Left as it was, it would no longer match and the file could fail for that
    // reason instead of its size.
    uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const unsigned char*>(png.data()) + 12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}
} // namespace

TEST(MJImageLoadTest, AJPEGHeaderClaimingMoreThanTheLargestPictureIsRefusedBeforeDecoding)
{
    // The decoder sizes its buffers from the header (a progressive file keeps
    // every coefficient of the picture); a claim beyond the largest picture
    // is refused before it asks for any of them, and one within it fails
    // only because the data is not there.
    static_assert(MJImageLoad::ms_max_side == 16384 && MJImageLoad::ms_max_pixels == 4000 * 4000);
    // A case is refused if a side passes 16384 or the area passes 16,000,000 pixels. 4000 x 4001
    // is 16,004,000 and 8192 x 7600 is 62,259,200, both too many although each side would do;
    // 16384 x 976 is 15,990,784 and just fits. 65535 is also over libjpeg's own limit of 65500 a
    // side, and the message about the size is still the one expected.
    const struct
    {
        const char* name;
        uint16_t width, height;
        // True when the header alone rules the picture out. False does not promise a load: it
        // means that only missing data may stop it.
        bool refused;
    } cases[] = {
        {"huge width", 60000, 8, true},
        {"huge height", 8, 60000, true},
        {"huge both", 60000, 60000, true},
        {"beyond what the decoder takes", 65535, 65535, true},
        {"the 188-byte fuzz finding's size", 8192, 7600, true},
        {"a side one beyond", 16385, 1, true},
        {"a pixel row beyond", 4000, 4001, true},
        {"the longest side", 16384, 976, false},
        {"the most pixels", 4000, 4000, false},
        {"small", 64, 48, false},
    };
    for (const auto& c : cases)
    {
        for (int components : {1, 3})
        {
            for (bool progressive : {false, true})
            {
                SCOPED_TRACE(testing::Message() << c.name << ", " << components << " components"
                                                << (progressive ? ", progressive" : ", baseline"));
                const std::string jpeg = HeaderOnlyJPEG(c.width, c.height, progressive, components);
                ASSERT_LT(jpeg.size(), 200u);
                MJImageLoad image;
                const bool loaded = Load(image, jpeg);
                const std::string error(image.GetErrorText());
                if (c.refused)
                {
                    EXPECT_FALSE(loaded);
                    EXPECT_NE(error.find("too large to load: " + std::to_string(c.width) + " x " +
                                         std::to_string(c.height) + " pixels"),
                              std::string::npos)
                        << error;
                }
                else if (loaded)
                {
                    // Only one whose blocks the few bytes cover, a bit or more each.
                    EXPECT_LT(c.width * c.height, 8 * 8 * 8 * jpeg.size());
                    EXPECT_EQ(image.GetWidth(), c.width);
                }
                else
                    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
                // Success and a filled bitmap must go together, both ways round.
                EXPECT_EQ(loaded, !image.GetPackedDIB().empty());
            }
        }
        // The same rule and the same words for a PNG.
        SCOPED_TRACE(testing::Message() << c.name << ", PNG");
        MJImageLoad image;
        // The data holds a single pixel and the smallest claim is 64 x 48, so the sizes within the
        // limits fail here too, as damaged.
        EXPECT_FALSE(Load(image, PNGClaiming(c.width, c.height)));
        const std::string error(image.GetErrorText());
        EXPECT_NE(error.find(c.refused ? "too large to load: " + std::to_string(c.width) + " x " +
                                             std::to_string(c.height) + " pixels"
                                       : std::string("damaged")),
                  std::string::npos)
            << error;
    }
}

namespace
{
// A chunk with its checksum.
std::string PNGChunk(const char* type, const std::string& data)
{
    // The checksum runs over the type and the data, while the length in front counts the data
    // alone. The type must have at least four characters, as four are read.
    std::string body = std::string(type, 4) + data;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    auto big32 = [](uint32_t v)
    {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    return big32(static_cast<uint32_t>(data.size())) + body + big32(crc);
}
} // namespace

TEST(MJImageLoadTest, APNGChunkClaimingMoreThanTheFileIsRefusedWithoutAllocatingIt)
{
    // The signature, a 4 x 2 palette header, then a chunk header claiming
    // about a gigabyte and one byte of its data (the fuzz corpus keeps the
    // suggested-palette one). None of these chunks is used: each is passed
    // over, and the file fails where it ends.
    const std::string head =
        WritePNG(PNG_FORMAT_RGB_COLORMAP, 4, 2, "\0\0\0\0\0\0\0\0", "\1\2\3", 1).substr(0, 33);
    // The 33 bytes are the 8-byte signature and the whole header chunk, 4 + 4 + 13 + 4, so its
    // type is at 12 to 15.
    ASSERT_EQ(head.substr(12, 4), "IHDR");
    for (const char* type :
         {"sPLT", "tEXt", "zTXt", "iTXt", "iCCP", "pCAL", "sCAL", "eXIf", "prVt"})
    {
        SCOPED_TRACE(type);
        // The length 0x3F00000C is 1,056,964,620. Its size of 4 is given because a plain literal
        // would end at the first zero byte.
        const std::string bytes = head + std::string("\x3F\x00\x00\x0C", 4) + type + '\0';
        if (std::string(type) == "sPLT")
        {
            // 33 bytes of head, 4 of length, 4 of type and 1 of data.
            EXPECT_EQ(bytes.size(), 42u);
        }
        // Created before the load, so that the loader's requests fall within its lifetime.
        OndrelLargestAllocation largest;
        MJImageLoad image;
        EXPECT_FALSE(Load(image, bytes));
        EXPECT_NE(std::string(image.GetErrorText()).find("damaged"), std::string::npos)
            << image.GetErrorText();
        // The limit is checked only where allocations are being watched. It is 64 MiB, against a
        // claimed length of about 1008 MiB.
        if (largest.IsWatching())
        {
            EXPECT_LT(largest.GetLargest(), std::size_t(64) << 20);
        }
    }

    // A whole picture with such chunks in it still loads as it is drawn.
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    const std::string plain = WritePNG(PNG_FORMAT_RGB, 2, 1, rgb);
    const std::string text = PNGChunk("tEXt", std::string("Comment\0a picture", 17));
    // A name ended by a zero byte, a depth of 8, then one entry of four channel bytes and a
    // two-byte frequency, 9 bytes in all.
    const std::string palette = PNGChunk("sPLT", std::string("p\0\x08\1\2\3\4\0\0", 9));
    // A lower-case first letter marks a chunk as ancillary, so a decoder that does not know the
    // type may pass over it.
    const std::string unknown = PNGChunk("prVt", std::string(100, 'x'));
    MJImageLoad image;
    // The extra chunks go in right after the header chunk, so the decoder meets them before any
    // image data.
    ASSERT_TRUE(Load(image, plain.substr(0, 33) + text + palette + unknown + plain.substr(33)))
        << image.GetErrorText();
    ExpectPixel(image, 0, 0, {30, 20, 10, 255});
    ExpectPixel(image, 1, 0, {60, 50, 40, 255});
}

TEST(MJImageLoadTest, BMPKinds)
{
    MJImageLoad image;
    // 24 bits, 3 x 2, bottom-up, rows padded to 12 bytes.
    std::string rows24;
    rows24 += std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9) + std::string(3, '\0');
    rows24 += std::string("\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12", 9) + std::string(3, '\0');
    ASSERT_TRUE(Load(image, WriteBMP(3, 2, 24, 0, "", rows24))) << image.GetErrorText();
    EXPECT_FALSE(image.IsRGBA());
    // The first row given is the bottom one, so 1, 2, 3 belong to (0, 1), and 0x10, 0x11, 0x12 end
    // the top row.
    ExpectPixel(image, 0, 1, {1, 2, 3, 255});
    ExpectPixel(image, 2, 0, {0x10, 0x11, 0x12, 255});

    // 8 bits with a colour table, top-down.
    std::string table;
    // The product puts i in each of the three colour bytes and 0 in the fourth, so entry i is grey
    // i.
    for (int i = 0; i < 256; ++i)
        Put32(table, static_cast<uint32_t>(i * 0x010101));
    std::string rows8 = std::string("\x05\xFF\x00\x00", 4) + std::string("\x80\x01\x00\x00", 4);
    // A height of -2 makes the first row given, 05 FF, the top one. Two pixels of 8 bits take two
    // bytes and are padded to four.
    ASSERT_TRUE(Load(image, WriteBMP(2, -2, 8, 0, table, rows8)));
    ExpectPixel(image, 0, 0, {5, 5, 5, 255});
    ExpectPixel(image, 1, 0, {255, 255, 255, 255});
    ExpectPixel(image, 0, 1, {128, 128, 128, 255});

    // 1 bit: black then white; the bits from the top of each byte.
    std::string mono;
    Put32(mono, 0x000000);
    Put32(mono, 0xFFFFFF);
    // 0xA0 is 1010 0000 in binary, so the three pixels use entries 1, 0 and 1: white, black,
    // white.
    ASSERT_TRUE(Load(image, WriteBMP(3, 1, 1, 0, mono, std::string("\xA0\x00\x00\x00", 4))));
    ExpectPixel(image, 0, 0, {255, 255, 255, 255});
    ExpectPixel(image, 1, 0, {0, 0, 0, 255});
    ExpectPixel(image, 2, 0, {255, 255, 255, 255});

    // 16 bits, 5-6-5 masks after the header.
    std::string masks565;
    Put32(masks565, 0xF800);
    Put32(masks565, 0x07E0);
    Put32(masks565, 0x001F);
    std::string px565;
    Put16(px565, 0xF800);
    Put16(px565, 0x07E0);
    // Compression 3 says that masks are given. A full field has to widen to 255, though it has 5
    // or 6 bits: shifting 31 or 63 up would only reach 248 or 252.
    ASSERT_TRUE(Load(image, WriteBMP(2, 1, 16, 3, masks565, px565)));
    ExpectPixel(image, 0, 0, {0, 0, 255, 255});
    ExpectPixel(image, 1, 0, {0, 255, 0, 255});

    // 32 bits with an alpha mask in a 56-byte header.
    std::string masks32;
    Put32(masks32, 0x00FF0000);
    Put32(masks32, 0x0000FF00);
    Put32(masks32, 0x000000FF);
    Put32(masks32, 0xFF000000);
    std::string px32;
    // Under these masks 0x80102030 is alpha 0x80, red 0x10, green 0x20 and blue 0x30.
    Put32(px32, 0x80102030);
    Put32(px32, 0xFF405060);
    ASSERT_TRUE(Load(image, WriteBMP(2, 1, 32, 3, masks32, px32, 56)));
    EXPECT_TRUE(image.IsRGBA());
    ExpectPixel(image, 0, 0, {0x30, 0x20, 0x10, 0x80});
    // The same with every alpha byte zero is taken as opaque.
    std::string zero32;
    Put32(zero32, 0x00102030);
    Put32(zero32, 0x00405060);
    ASSERT_TRUE(Load(image, WriteBMP(2, 1, 32, 3, masks32, zero32, 56)));
    EXPECT_FALSE(image.IsRGBA());
    ExpectPixel(image, 1, 0, {0x60, 0x50, 0x40, 255});
}

TEST(MJImageLoadTest, FromAFile)
{
    MJOSTestFolder folder;
    const uint8_t grey[] = {9};
    std::string path = folder.Join("one.png");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, WritePNG(PNG_FORMAT_GRAY, 1, 1, grey)));
    MJImageLoad image;
    ASSERT_TRUE(image.LoadImage(path.c_str()));
    ExpectPixel(image, 0, 0, {9, 9, 9, 255});
    EXPECT_FALSE(image.LoadImage(folder.Join("none.png").c_str()));
    // The same object held one.png a moment ago, so a failed load must also drop the earlier
    // picture.
    EXPECT_TRUE(image.GetPackedDIB().empty());
    EXPECT_GT(image.GetErrorText().GetLength(), 0u);
}

TEST(MJImageLoadTest, AnythingElseFailsWithAReason)
{
    const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::string png = WritePNG(PNG_FORMAT_RGBA, 2, 2, rgba);
    std::vector<uint8_t> rgb(8 * 8 * 3, 50);
    const std::string jpeg = WriteJPEG(8, 8, 3, rgb);
    const std::string bmp = WriteBMP(1, 1, 24, 0, "", std::string(4, '\x7F'));

    // Each entry is a label for the failure message and the bytes to load. The run-length BMP has
    // a full table of 1024 bytes, so its compression is what rules it out. The one with no room
    // states 100 rows of 300 bytes and brings 10 bytes.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "hello, this is not a picture"},
        {"GIF", "GIF89a\x01\x00\x01\x00"},
        {"RLE BMP", WriteBMP(1, 1, 8, 1, std::string(1024, '\0'), std::string(4, '\0'))},
        {"huge BMP", WriteBMP(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, "", "")},
        {"BMP with no room for its rows", WriteBMP(100, 100, 24, 0, "", std::string(10, 0))},
        {"BMP with a bad header size", WriteBMP(1, 1, 24, 0, "", std::string(4, 0), 20)},
        {"BMP of 2 bits", WriteBMP(1, 1, 2, 0, "", std::string(4, 0))},
    };
    for (std::size_t cut = 0; cut < png.size(); cut += 3)
        cases.push_back({"PNG cut at " + std::to_string(cut), png.substr(0, cut)});
    for (std::size_t cut = 0; cut < jpeg.size(); cut += 7)
        cases.push_back({"JPEG cut at " + std::to_string(cut), jpeg.substr(0, cut)});
    // Each length short of the whole 58 bytes is tried. At 57 only the padding byte of the single
    // row is gone, and that must fail as well.
    for (std::size_t cut = 0; cut < bmp.size(); ++cut)
        cases.push_back({"BMP cut at " + std::to_string(cut), bmp.substr(0, cut)});
    // A PNG claiming a huge size (its header checksum mended to match).
    std::string huge = png;
    // Only the top byte of each side changes, so the 2 x 2 picture now claims 0x7F000002 each way.
    huge[16] = 0x7F;
    huge[20] = 0x7F;
    uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const unsigned char*>(huge.data()) + 12, 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    cases.push_back({"huge PNG", huge});

    MJImageLoad image;
    for (const auto& [name, bytes] : cases)
    {
        bool loaded = Load(image, bytes);
        EXPECT_FALSE(loaded) << name;
        EXPECT_GT(image.GetErrorText().GetLength(), 0u) << name;
        EXPECT_TRUE(image.GetPackedDIB().empty()) << name;
    }
}
