#include "flash/MJSWFResourceManager.h"

#include "flash/MJSWFOutputFile.h"

#include "file/MJImageLoad.h"

#include <memory>

namespace MJFlash
{

namespace
{
bool IsJPEGData(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The loaded picture as the image writes it. A file with its own alpha keeps
// it; a colour the file marks as transparent becomes an alpha of 0, as the
// stage shows it; other pictures stay as they were loaded. Null when the
// picture cannot be held.
std::unique_ptr<MJDIBBuffer> TakePicture(MJImageLoad& loader, bool& alpha)
{
    const uint32_t key = loader.GetTransparentColour();
    alpha = loader.IsRGBA();
    const std::vector<uint8_t> dib = loader.ReleasePackedDIB();
    auto picture = std::make_unique<MJDIBBuffer>();
    if (!picture->CopyFromDIB(dib.data(), dib.size()))
        return nullptr;
    if (alpha || key == MJImageLoad::ms_no_transparent_colour)
        return picture;
    const int width = picture->Width();
    const int height = picture->Height() < 0 ? -picture->Height() : picture->Height();
    auto keyed = std::make_unique<MJDIBBuffer>();
    if (!keyed->Create(width, height, 32, nullptr))
        return nullptr;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const uint32_t colour = picture->GetPixel(x, y) & 0xFFFFFF;
            int shift = 0;
            uint8_t* p = keyed->GetPtrToLocation(x, y, shift);
            if (p == nullptr)
                return nullptr;
            // Stored blue, green, red, alpha.
            p[0] = static_cast<uint8_t>(colour >> 16);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour);
            p[3] = colour == key ? 0 : 255;
        }
    }
    alpha = true;
    return keyed;
}
} // namespace

MJSWFResourceManager::~MJSWFResourceManager() = default;

MJAutoInterface2<MJSWFFont> MJSWFResourceManager::GetFont(MJSWFFontGlyphSource* source)
{
    if (source == nullptr)
        return nullptr;
    for (const auto& font : m_fonts)
    {
        MJAutoInterface2<MJSWFFontGlyphSource> other;
        other.Assign(source);
        if (font->GetGlyphSource() == source || font->GetGlyphSource()->IsSameSource(other))
            return font;
    }
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source));
    m_fonts.push_back(font);
    return font;
}

MJAutoInterface2<MJSWFFont> MJSWFResourceManager::GetFont(const char* face, bool bold, bool italic)
{
    for (const auto& font : m_fonts)
    {
        MJSWFFontGlyphSource* source = font->GetGlyphSource();
        if (source->GetFontName() == (face != nullptr ? face : "") && source->IsBold() == bold &&
            source->IsItalic() == italic)
            return font;
    }
    return nullptr;
}

MJAutoInterface2<MJSWFSound> MJSWFResourceManager::GetSound(const char* file_name, int mode)
{
    for (const auto& entry : m_sounds)
        if (entry.first == file_name)
            return entry.second;
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound());
    if (!sound->LoadFile(file_name))
    {
        m_error = sound->GetErrorText();
        return nullptr;
    }
    m_sounds.emplace_back(MJString(file_name), sound);
    return sound;
}

MJAutoInterface2<MJSWFImage> MJSWFResourceManager::FindImage(const char* file_name, int type,
                                                             bool by_output,
                                                             unsigned long transparent_colour,
                                                             int tolerance, int quality) const
{
    for (const ImageEntry& entry : m_images)
    {
        if ((by_output ? entry.output_type : entry.type) == type && entry.file_name == file_name &&
            entry.transparent_colour == transparent_colour && entry.tolerance == tolerance &&
            entry.quality == quality)
            return entry.image;
    }
    return nullptr;
}

MJAutoInterface2<MJSWFImage> MJSWFResourceManager::FailImage(const char* file_name,
                                                             const MJString& reason)
{
    m_error = "The image ";
    m_error += file_name;
    m_error += " cannot be used: ";
    m_error += reason;
    return nullptr;
}

MJAutoInterface2<MJSWFImage> MJSWFResourceManager::GetImage(const char* file_name,
                                                            unsigned long transparent_colour,
                                                            int tolerance, int type, int quality)
{
    const char* name = file_name != nullptr ? file_name : "";
    if (type != kImageByFile && type != kImageJPEG && type != kImageLossless)
        return FailImage(name, "the image type is none of 0 (by the file), 1 (JPEG) and 2 "
                               "(lossless).");
    if (MJAutoInterface2<MJSWFImage> found =
            FindImage(name, type, false, transparent_colour, tolerance, quality))
        return found;

    std::vector<uint8_t> bytes;
    MJString error;
    if (!MJSWFReadWholeFile(name, bytes, error))
    {
        m_error = error;
        return nullptr;
    }
    const bool jpeg = IsJPEGData(bytes);
    // The content decides, not the name: a file named .jpg that holds another
    // format cannot pass through as JPEG data.
    const int output = type == kImageByFile
                           ? (jpeg ? MJSWFImage::kJPEGFromFile : MJSWFImage::kLosslessFromBitmap)
                           : type;
    if (output == MJSWFImage::kJPEGFromFile && !jpeg)
        return FailImage(name, "it is not a JPEG file.");
    // Asked for by the file and by its output, the image is the same one.
    if (MJAutoInterface2<MJSWFImage> found =
            FindImage(name, output, true, transparent_colour, tolerance, quality))
    {
        m_images.push_back(
            {MJString(name), type, output, transparent_colour, tolerance, quality, found});
        return found;
    }

    // A JPEG file is decoded too, although its data passes through, so that a
    // damaged file is refused here rather than written into the movie.
    MJImageLoad loader;
    if (!loader.LoadImageFromMemory(bytes.data(), bytes.size()))
    {
        MJString reason(loader.GetErrorText());
        reason += ".";
        return FailImage(name, reason);
    }
    MJAutoInterface2<MJSWFImage> image(new MJSWFImage());
    bool alpha = false;
    if (output == MJSWFImage::kJPEGFromFile)
    {
        image->SetFileImage(output, name, transparent_colour, tolerance, quality);
        // The bytes just checked are the ones written, whatever the file holds later.
        image->SetFileData(bytes);
        // The alpha plane of a transparent colour is made from the pixels.
        if (transparent_colour != MJSWFImage::kNoTransparentColour)
        {
            std::unique_ptr<MJDIBBuffer> pixels = TakePicture(loader, alpha);
            if (!pixels)
                return FailImage(name, "its pixels cannot be held.");
            image->SetDecodedPixels(pixels.release());
        }
    }
    else
    {
        std::unique_ptr<MJDIBBuffer> pixels = TakePicture(loader, alpha);
        if (!pixels)
            return FailImage(name, "its pixels cannot be held.");
        image->SetBitmapBufferImage(pixels.release(), transparent_colour, tolerance);
        image->SetAlpha(alpha);
    }
    if (!image->LoadImageDetails())
        return FailImage(name, image->GetErrorText());
    m_images.push_back(
        {MJString(name), type, output, transparent_colour, tolerance, quality, image});
    return image;
}

} // namespace MJFlash
