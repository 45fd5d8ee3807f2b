/*
 * Checks how pictures become image tags, from pixels in memory and from JPEG files. Pixel buffers
 * are written as deflated ARGB, which the tests inflate and compare byte by byte, while JPEG data
 * is expected to go into the tag unchanged. A transparent colour on a JPEG adds a deflated alpha
 * plane worked out from decoded pixels, which the tests supply themselves because the small JPEG
 * they use stops at its headers. Sources that cannot be written must give no tag and an error
 * text.
 */
#include "flash/MJSWFImage.h"
#include "flash/MJSWFFile.h"

#include "MJUTIL/MJAutoInterface2.h"

#include "SWFTestDefine.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <array>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace MJFlash;

namespace
{
using SWFTest::Define;
using Bytes = std::vector<uint8_t>;

// A JPEG stream as far as its headers go: 5 by 3 pixels, three components.
const Bytes ms_jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',  'F',  0xFF, 0xC0,
                       0x00, 0x11, 0x08, 0x00, 0x03, 0x00, 0x05, 0x03, 1,    0x22,
                       0,    2,    0x11, 1,    3,    0x11, 1,    0xFF, 0xD9};

// A 2 by 2 picture of 32 bits, pixels given as (blue, green, red, alpha) from the top left.
MJDIBBuffer* Picture(const std::vector<std::array<uint8_t, 4>>& pixels)
{
    auto* buffer = new MJDIBBuffer();
    EXPECT_TRUE(buffer->Create(2, 2, 32, nullptr));
    for (int i = 0; i < 4; ++i)
    {
        int shift = 0;
        // Index 2 is x 0, y 1: the list runs row by row, whatever order the buffer stores its rows
        // in.
        uint8_t* p = buffer->GetPtrToLocation(i % 2, i / 2, shift);
        for (int k = 0; k < 4; ++k)
            p[k] = pixels[i][k];
    }
    // The tests pass the buffer on to an image and do not delete it.
    return buffer;
}
} // namespace

TEST(MJSWFImageTest, LosslessPixelsAreARGBPremultipliedAndDeflated)
{
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    // Opaque red, half-transparent white, opaque pure green (the transparent
    // colour), and a green within the tolerance of it.
    image->SetBitmapBufferImage(
        Picture({{0, 0, 255, 255}, {255, 255, 255, 128}, {0, 255, 0, 255}, {3, 250, 2, 255}}),
        0x00FF00, 5);
    // This makes the fourth byte count; the next test leaves the call out and gets opaque pixels
    // from the same kind of buffer.
    image->SetAlpha(true);
    const auto tags = Define(image.Get());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 36u);
    SWFTest::BitReader r(tags[0].body);
    EXPECT_EQ(r.U16(), 1u);
    EXPECT_EQ(r.U8(), 5u);
    EXPECT_EQ(r.U16(), 2u);
    EXPECT_EQ(r.U16(), 2u);
    // The header takes 7 bytes: id 2, format 1, width 2, height 2. The rest is one zlib stream of
    // 2 x 2 x 4 = 16 bytes.
    const Bytes deflated(tags[0].body.begin() + 7, tags[0].body.end());
    Bytes pixels(16);
    uLongf size = 16;
    ASSERT_EQ(uncompress(pixels.data(), &size, deflated.data(), deflated.size()), Z_OK);
    EXPECT_EQ(size, 16u);
    // Half-transparent white is premultiplied to 255 * 128 / 255 = 128 in each channel. The last
    // green differs from the transparent colour by 3, 5 and 2, no more than the tolerance of 5, so
    // it is cleared to zero like the exact one.
    EXPECT_EQ(pixels, (Bytes{255, 255, 0, 0, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0}));
    int width = 0, height = 0;
    image->GetSize(width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
}

TEST(MJSWFImageTest, WithoutAlphaThe32BitPicturesFourthByteIsIgnored)
{
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    image->SetBitmapBufferImage(Picture({{1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}}),
                                MJSWFImage::kNoTransparentColour, 0);
    auto tag = image->GetLosslessImageTag();
    ASSERT_NE(tag, nullptr);
    Bytes pixels(16);
    uLongf size = 16;
    ASSERT_EQ(
        uncompress(pixels.data(), &size, tag->GetPixelData()->data(), tag->GetPixelData()->size()),
        Z_OK);
    // Alpha is 255 although the buffer holds 0, and the order turns from blue, green, red to red,
    // green, blue.
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 4), (Bytes{255, 3, 2, 1}));
    // Made again under another id, the data is shared, not copied.
    const MJFDefineBitsLossless2Tag again(9, *tag);
    EXPECT_EQ(again.GetCharacterId(), 9);
    EXPECT_EQ(again.GetPixelData(), tag->GetPixelData());
    EXPECT_EQ(again.GetWidth(), 2);
}

TEST(MJSWFImageTest, JPEGFileDataPassesThroughWithItsSize)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("photo.jpg");
    // The stream is a temporary, so the file is closed and complete when this statement ends,
    // before the image opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ms_jpeg.data()), static_cast<long>(ms_jpeg.size()));
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    image->SetFileImage(MJSWFImage::kJPEGFromFile, path.c_str(), MJSWFImage::kNoTransparentColour,
                        0, 75);
    ASSERT_TRUE(image->LoadImageDetails());
    EXPECT_EQ(image->GetWidth(), 5);
    EXPECT_EQ(image->GetHeight(), 3);
    EXPECT_EQ(image->GetBitDepth(), 24);
    const auto tags = Define(image.Get());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 21u);
    // The body is the two-byte character id followed by the file's bytes.
    Bytes expected = {1, 0};
    expected.insert(expected.end(), ms_jpeg.begin(), ms_jpeg.end());
    EXPECT_EQ(tags[0].body, expected);
}

TEST(MJSWFImageTest, ImagesThatCannotBeWrittenFailTheWrite)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("photo.jpg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ms_jpeg.data()), static_cast<long>(ms_jpeg.size()));
    const std::string other = folder.Join("not.jpg");
    std::ofstream(other) << "GIF89a";
    struct Case
    {
        std::string file;
        unsigned long transparent;
    };
    // A file that is not there, one whose content is no JPEG despite its name, a folder, and a
    // good JPEG whose transparent colour needs decoded pixels that are not supplied.
    const Case cases[] = {{folder.Join("missing.jpg"), MJSWFImage::kNoTransparentColour},
                          {other, MJSWFImage::kNoTransparentColour},
                          {folder.GetPath(), MJSWFImage::kNoTransparentColour},
                          {path, 0xFFFFFF}};
    for (const Case& c : cases)
    {
        MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
        image->SetFileImage(MJSWFImage::kJPEGFromFile, c.file.c_str(), c.transparent, 0, 75);
        MJString error;
        EXPECT_TRUE(Define(image.Get(), &error).empty()) << c.file;
        EXPECT_NE(error.GetLength(), 0u);
    }
    // An image with no source at all fails in the same way.
    MJAutoInterface2<MJSWFImage> empty(new MJSWFImage());
    EXPECT_TRUE(Define(empty.Get()).empty());
    EXPECT_FALSE(empty->LoadImageDetails());
}

TEST(MJSWFImageTest, JPEGWithATransparentColourTakesItsAlphaFromTheDecodedPixels)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("photo.jpg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ms_jpeg.data()), static_cast<long>(ms_jpeg.size()));
    // 5 by 3 decoded pixels, all grey but for red within the tolerance at (1, 0)
    // and exact red at (4, 2); red just outside the tolerance at (2, 1) stays.
    auto* decoded = new MJDIBBuffer();
    ASSERT_TRUE(decoded->Create(5, 3, 32, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            int shift = 0;
            uint8_t* p = decoded->GetPtrToLocation(x, y, shift);
            // The fourth byte is 0, yet these pixels must come out with alpha 255: the colour
            // match alone decides.
            const uint8_t grey[4] = {128, 128, 128, 0};
            std::copy(grey, grey + 4, p);
        }
    const auto set_red = [&](int x, int y, uint8_t red, uint8_t blue)
    {
        int shift = 0;
        uint8_t* p = decoded->GetPtrToLocation(x, y, shift);
        p[0] = blue;
        p[1] = 0;
        p[2] = red;
    };
    set_red(1, 0, 253, 2);
    set_red(4, 2, 255, 0);
    // The tolerance is 2 per channel: 253 is 2 away from 255 and becomes transparent, 252 is 3
    // away and stays.
    set_red(2, 1, 252, 0);
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    image->SetFileImage(MJSWFImage::kJPEGFromFile, path.c_str(), 0x0000FF, 2, 75);
    image->SetDecodedPixels(decoded);
    const auto tags = Define(image.Get());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 35u);
    const Bytes& body = tags[0].body;
    // Id, the JPEG data's length, the JPEG data as it is, then the deflated alpha.
    Bytes head = {1, 0, static_cast<uint8_t>(ms_jpeg.size()), 0, 0, 0};
    head.insert(head.end(), ms_jpeg.begin(), ms_jpeg.end());
    ASSERT_GT(body.size(), head.size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + static_cast<long>(head.size())), head);
    Bytes alpha(15);
    uLongf alpha_size = alpha.size();
    ASSERT_EQ(
        uncompress(alpha.data(), &alpha_size, body.data() + head.size(), body.size() - head.size()),
        Z_OK);
    EXPECT_EQ(alpha_size, 15u);
    // Row by row, (1, 0) is index 1 and (4, 2) is 2 * 5 + 4 = 14; the near miss at index 7 stays
    // 255.
    EXPECT_EQ(alpha,
              (Bytes{255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0}));
}

TEST(MJSWFImageTest, DecodedPixelsOfAnotherSizeFailTheWrite)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("photo.jpg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ms_jpeg.data()), static_cast<long>(ms_jpeg.size()));
    auto* decoded = new MJDIBBuffer();
    // 3 by 5 has the same 15 pixels as 5 by 3, so comparing the number of pixels would not notice
    // the difference.
    ASSERT_TRUE(decoded->Create(3, 5, 32, nullptr));
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    image->SetFileImage(MJSWFImage::kJPEGFromFile, path.c_str(), 0x0000FF, 0, 75);
    image->SetDecodedPixels(decoded);
    MJString error;
    EXPECT_TRUE(Define(image.Get(), &error).empty());
    EXPECT_NE(error.Find("size"), -1);
}
