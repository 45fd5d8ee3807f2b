/*
 * Turns a JPEG file's data or a bitmap's pixels into the definition tag that a movie stores for
 * it. The setters only record the source; Write picks the tag method from m_type, and that method
 * first runs LoadImageDetails, which fetches JPEG data not yet held and checks the source. JPEG
 * data goes out undecoded, with a separately made alpha plane when a transparent colour is set,
 * while bitmap pixels are converted one by one. Failures leave their text in m_error, which Write
 * hands on to the file.
 */
#include "flash/MJSWFImage.h"

#include "flash/MJSWFFile.h"
#include "flash/MJSWFOutputFile.h"

#include <zlib.h>

#include <cstdlib>

namespace MJFlash
{

namespace
{
// The size a JPEG stream's frame header gives; false when none is found.
bool ReadJPEGSize(const std::vector<uint8_t>& data, int& width, int& height, int& depth)
{
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t pos = 2;
    // Each round needs four bytes in reach: two for the marker and two for its segment length.
    while (pos + 4 <= data.size())
    {
        if (data[pos] != 0xFF)
            return false;
        const uint8_t marker = data[pos + 1];
        // Extra FF bytes may pad the gap before a marker, so step one byte and look again.
        if (marker == 0xFF)
        {
            ++pos;
            continue;
        }
        // These markers stand alone without a length field; reading one would take the bytes that
        // follow for a size.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            pos += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker. With FF E0 00
        // 10 at pos 2 it is 16, and the next marker is sought at 2 + 2 + 16 = 20.
        const size_t length = static_cast<size_t>(data[pos + 2]) << 8 | data[pos + 3];
        if (length < 2 || pos + 2 + length > data.size())
            return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // Eight bytes cover the length, precision, height, width and component count, so the
            // reads up to pos + 9 stay inside the segment checked above.
            if (length < 8)
                return false;
            height = data[pos + 5] << 8 | data[pos + 6];
            width = data[pos + 7] << 8 | data[pos + 8];
            depth = data[pos + 4] * data[pos + 9]; // precision × components
            return width > 0 && height > 0;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image data before any frame header
        pos += 2 + length;
    }
    return false;
}

MJSWFSharedBytes Deflate(const std::vector<uint8_t>& data)
{
    // compressBound gives the worst case for this input; compress2 then sets size to what it
    // really wrote, and the vector is cut to that.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    auto out = std::make_shared<std::vector<uint8_t>>(size);
    if (compress2(out->data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return nullptr;
    out->resize(size);
    return out;
}
} // namespace

MJSWFImage::MJSWFImage() = default;

MJSWFImage::~MJSWFImage() = default;

// Returns false so that a bool method can store the reason and leave in one statement; methods
// that return pointers call it and then return null.
bool MJSWFImage::Fail(const char* message)
{
    m_error = message;
    return false;
}

// Drops pixels and data held from before, which is why SetDecodedPixels and SetFileData must come
// after this call. The file itself is not opened until LoadImageDetails needs it.
void MJSWFImage::SetFileImage(int type, const char* file_name, unsigned long transparent_colour,
                              int tolerance, int quality)
{
    m_type = type;
    m_file_name = file_name;
    m_buffer.reset();
    m_jpeg.reset();
    m_transparent_colour = transparent_colour;
    m_tolerance = tolerance;
    m_quality = quality;
}

void MJSWFImage::SetBitmapBufferImage(MJDIBBuffer* buffer, unsigned long transparent_colour,
                                      int tolerance)
{
    m_type = kLosslessFromBitmap;
    m_buffer.reset(buffer);
    m_jpeg.reset();
    m_transparent_colour = transparent_colour;
    m_tolerance = tolerance;
}

// Marks the size as known, after which LoadImageDetails takes none of width, height and depth from
// a JPEG; the height must then be set too. A bitmap's own size still replaces these values.
void MJSWFImage::SetWidth(int width)
{
    m_width = width;
    m_size_known = true;
}

void MJSWFImage::SetHeight(int height)
{
    m_height = height;
    m_size_known = true;
}

// Does not mark the size as known, so a depth set alone is replaced when LoadImageDetails reads
// the image.
void MJSWFImage::SetBitDepth(int depth)
{
    m_depth = depth;
}

void MJSWFImage::GetSize(int& width, int& height) const
{
    width = m_width;
    height = m_height;
}

bool MJSWFImage::IsTransparent(uint8_t red, uint8_t green, uint8_t blue) const
{
    // Tested before unpacking, since the masks below would turn the value for none into white.
    if (m_transparent_colour == kNoTransparentColour)
        return false;
    const int t[3] = {static_cast<int>(m_transparent_colour & 0xFF),
                      static_cast<int>((m_transparent_colour >> 8) & 0xFF),
                      static_cast<int>((m_transparent_colour >> 16) & 0xFF)};
    // Each channel is compared on its own and the tolerance is inclusive: with red 250 wanted and
    // a tolerance of 10, 240 matches and 239 does not.
    return std::abs(red - t[0]) <= m_tolerance && std::abs(green - t[1]) <= m_tolerance &&
           std::abs(blue - t[2]) <= m_tolerance;
}

bool MJSWFImage::LoadImageDetails()
{
    m_error.Empty();
    if (m_type == kJPEGFromFile)
    {
        // Data given by SetFileData or read by an earlier call is used again.
        if (!m_jpeg)
        {
            std::vector<uint8_t> data;
            MJString error;
            if (!MJSWFReadWholeFile(m_file_name, data, error))
            {
                m_error = error;
                return false;
            }
            m_jpeg = std::make_shared<const std::vector<uint8_t>>(std::move(data));
        }
        int width = 0, height = 0, depth = 0;
        // Parsed even when the size is known, so that data without a usable frame header is
        // refused here.
        if (!ReadJPEGSize(*m_jpeg, width, height, depth))
            return Fail("The image file is not a JPEG file.");
        if (!m_size_known)
        {
            m_width = width;
            m_height = height;
            m_depth = depth;
            m_size_known = true;
        }
        return true;
    }
    if (m_type == kLosslessFromBitmap)
    {
        // The height may be negative, so only zero is refused; its absolute value counts the rows.
        if (!m_buffer || m_buffer->Width() <= 0 || m_buffer->Height() == 0)
            return Fail("The image has no pixels.");
        m_width = m_buffer->Width();
        m_height = std::abs(m_buffer->Height());
        m_depth = m_buffer->Depth();
        m_size_known = true;
        return true;
    }
    return Fail("The image has neither a file nor pixels.");
}

std::unique_ptr<MJFImageTag> MJSWFImage::GetJPEGImageTag()
{
    if (m_type != kJPEGFromFile)
    {
        Fail("The image is not a JPEG file.");
        return nullptr;
    }
    if (!LoadImageDetails())
        return nullptr;
    if (m_transparent_colour != kNoTransparentColour)
    {
        // The alpha plane needs the decoded pixels, which only the caller can give.
        if (!m_buffer)
        {
            Fail("A transparent colour cannot be applied to a JPEG image.");
            return nullptr;
        }
        MJSWFSharedBytes alpha = MakeJPEGAlpha();
        if (!alpha)
            return nullptr;
        return std::make_unique<MJFDefineBitsJPEG3Tag>(GetCharacterId(), m_jpeg, std::move(alpha));
    }
    return std::make_unique<MJFDefineBitsJPEG2Tag>(GetCharacterId(), m_jpeg);
}

// Makes one byte per pixel and deflates the lot. Needs both m_jpeg and m_buffer, which
// GetJPEGImageTag has checked before calling.
MJSWFSharedBytes MJSWFImage::MakeJPEGAlpha()
{
    // Read from the stream again because m_width and m_height may hold values the caller set.
    int jpeg_width = 0, jpeg_height = 0, depth = 0;
    if (!ReadJPEGSize(*m_jpeg, jpeg_width, jpeg_height, depth))
    {
        Fail("The image file is not a JPEG file.");
        return nullptr;
    }
    if (m_buffer->Width() != jpeg_width || std::abs(m_buffer->Height()) != jpeg_height)
    {
        Fail("The decoded pixels are not the size of the JPEG image.");
        return nullptr;
    }
    const bool wide = m_buffer->Depth() == 32;
    std::vector<uint8_t> alpha;
    alpha.reserve(static_cast<size_t>(jpeg_width) * jpeg_height);
    for (int y = 0; y < jpeg_height; ++y)
    {
        for (int x = 0; x < jpeg_width; ++x)
        {
            uint8_t red, green, blue;
            if (wide)
            {
                // Stored blue, green, red, alpha.
                int shift = 0;
                const uint8_t* p = m_buffer->GetPtrToLocation(x, y, shift);
                if (p == nullptr)
                {
                    Fail("The image's pixels cannot be read.");
                    return nullptr;
                }
                blue = p[0];
                green = p[1];
                red = p[2];
            }
            else
            {
                // The colour word has red in the low byte: 0x336699 gives red 0x99, green 0x66 and
                // blue 0x33. The all-ones value is taken as a failed read.
                const uint32_t colour = m_buffer->GetPixel(x, y);
                if (colour == 0xFFFFFFFF)
                {
                    Fail("The image's pixels cannot be read.");
                    return nullptr;
                }
                red = static_cast<uint8_t>(colour);
                green = static_cast<uint8_t>(colour >> 8);
                blue = static_cast<uint8_t>(colour >> 16);
            }
            // The plane is either clear or opaque, with nothing between; a 32-bit buffer's own
            // fourth byte plays no part here.
            alpha.push_back(IsTransparent(red, green, blue) ? 0 : 255);
        }
    }
    MJSWFSharedBytes deflated = Deflate(alpha);
    if (!deflated)
        Fail("The image's alpha could not be compressed.");
    return deflated;
}

std::unique_ptr<MJFDefineBitsLossless2Tag> MJSWFImage::GetLosslessImageTag()
{
    if (m_type != kLosslessFromBitmap)
    {
        Fail("The image has no pixels to write losslessly.");
        return nullptr;
    }
    if (!LoadImageDetails())
        return nullptr;
    // The tag takes 16-bit sizes, and the casts at the end would wrap 65536 to 0.
    if (m_width > 0xFFFF || m_height > 0xFFFF)
    {
        Fail("The image is wider or higher than 65535 pixels.");
        return nullptr;
    }
    const int depth = m_buffer->Depth();
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            uint8_t red, green, blue, alpha = 255;
            if (depth == 32)
            {
                // Stored blue, green, red, alpha.
                int shift = 0;
                const uint8_t* p = m_buffer->GetPtrToLocation(x, y, shift);
                if (p == nullptr)
                {
                    Fail("The image's pixels cannot be read.");
                    return nullptr;
                }
                blue = p[0];
                green = p[1];
                red = p[2];
                // Without SetAlpha the fourth byte is ignored and the pixel stays opaque;
                // otherwise a bitmap that leaves that byte zero would vanish.
                if (m_alpha)
                    alpha = p[3];
            }
            else
            {
                const uint32_t colour = m_buffer->GetPixel(x, y);
                if (colour == 0xFFFFFFFF)
                {
                    Fail("The image's pixels cannot be read.");
                    return nullptr;
                }
                red = static_cast<uint8_t>(colour);
                green = static_cast<uint8_t>(colour >> 8);
                blue = static_cast<uint8_t>(colour >> 16);
            }
            // Compared before premultiplying, while the colours are still the bitmap's own. A
            // match overrides the pixel's alpha, and the products below then become 0.
            if (IsTransparent(red, green, blue))
                alpha = 0;
            // The format wants the colours premultiplied by alpha.
            pixels.push_back(alpha);
            // Adding 127 rounds to the nearest value: red 201 at alpha 128 gives (25728 + 127) /
            // 255 = 101, where plain division would give 100. At alpha 255 the colour is
            // unchanged.
            pixels.push_back(static_cast<uint8_t>((red * alpha + 127) / 255));
            pixels.push_back(static_cast<uint8_t>((green * alpha + 127) / 255));
            pixels.push_back(static_cast<uint8_t>((blue * alpha + 127) / 255));
        }
    }
    MJSWFSharedBytes deflated = Deflate(pixels);
    if (!deflated)
    {
        Fail("The image's pixels could not be compressed.");
        return nullptr;
    }
    return std::make_unique<MJFDefineBitsLossless2Tag>(
        GetCharacterId(), MJFDefineBitsLossless2Tag::kFormatARGB, static_cast<uint16_t>(m_width),
        static_cast<uint16_t>(m_height), std::move(deflated));
}

bool MJSWFImage::Write(MJSWFFile& file)
{
    if (file.GetVersion() < 3)
        return file.Fail("Bitmaps with alpha need a movie of version 3 or later.");
    std::unique_ptr<MJFTag> tag;
    // An image whose source was never set also takes the lossless branch, which refuses it with a
    // message.
    if (m_type == kJPEGFromFile)
        tag = GetJPEGImageTag();
    else
        tag = GetLosslessImageTag();
    if (!tag)
        return file.Fail(m_error);
    file.AddDefinitionTag(*tag);
    return true;
}

} // namespace MJFlash
