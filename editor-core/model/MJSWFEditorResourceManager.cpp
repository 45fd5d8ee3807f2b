#include "editor-core/model/MJSWFEditorResourceManager.h"

#include "MJUTIL/MJMediaType.h"

#include <cstring>

namespace
{

// JPEG files go out as their own JPEG data, every other image losslessly.
int OutputTypeOfFile(const char* file_name)
{
    const char* dot = std::strrchr(file_name, '.');
    const char* slash = std::strrchr(file_name, '/');
    if (dot != nullptr && (slash == nullptr || dot > slash) &&
        MJMediaType::GetTypeFromExtension(dot) == MJMediaType::eTypeJPEG)
        return MJFlash::MJSWFImage::kJPEGFromFile;
    return MJFlash::MJSWFImage::kLosslessFromBitmap;
}

// Quality of JPEG data that has to be encoded; JPEG files pass through as they are.
constexpr int kJPEGQuality = 75;

} // namespace

MJSWFEditorResourceManager::MJSWFEditorResourceManager(MJFlash::MJSWFMovie* movie)
    : MJFlash::MJSWFResourceManager(movie)
{
}

MJSWFEditorResourceManager::~MJSWFEditorResourceManager()
{
    m_images.clear();
}

MJAutoInterface2<MJFlash::MJSWFImage>
MJSWFEditorResourceManager::GetMorphImage(const char* file_name, unsigned long transparent_colour,
                                          int tolerance)
{
    if (file_name == nullptr)
        return {};
    const int output_type = OutputTypeOfFile(file_name);
    const MJString name(file_name);
    for (const ImageEntry& entry : m_images)
    {
        if (entry.output_type == output_type && entry.file_name == name &&
            entry.transparent_colour == transparent_colour && entry.tolerance == tolerance)
            return entry.image;
    }
    // The image is made for this movie only; an entity shared with another
    // movie's write would have its character id changed under it.
    MJAutoInterface2<MJFlash::MJSWFImage> image = MJFlash::MJSWFResourceManager::GetImage(
        file_name, transparent_colour, tolerance, output_type, kJPEGQuality);
    if (!image)
        return {};
    image->InitialiseForRewriting();
    m_images.push_back({name, output_type, transparent_colour, tolerance, image});
    return image;
}

MJAutoInterface2<MJFlash::MJSWFImage>
MJSWFEditorResourceManager::GetImage(const char* file_name, unsigned long transparent_colour,
                                     int tolerance)
{
    return GetMorphImage(file_name, transparent_colour, tolerance);
}
