#pragma once
// The resources of the movie being published. Besides the library's fonts and
// sounds it keeps the images made from the project's image files during this
// run, so that each file is made into an image once per output kind and
// settings. The images belong to this movie alone: a preview and a movie
// published at the same time never write the same image entity.

#include "flash/MJSWFImage.h"
#include "flash/MJSWFResourceManager.h"

#include "MJUTIL/MJAutoInterface2.h"

#include <vector>

namespace MJFlash
{
class MJSWFMovie;
} // namespace MJFlash

class MJSWFEditorResourceManager : public MJFlash::MJSWFResourceManager
{
public:
    explicit MJSWFEditorResourceManager(MJFlash::MJSWFMovie* movie);
    ~MJSWFEditorResourceManager() override;

    // The image of the file for the two output settings (transparent colour
    // and tolerance, passed on as they are): JPEG data for a JPEG file,
    // lossless data for any other. None when the file gives no image.
    MJAutoInterface2<MJFlash::MJSWFImage>
    GetMorphImage(const char* file_name, unsigned long transparent_colour, int tolerance);
    // The same image as GetMorphImage gives.
    MJAutoInterface2<MJFlash::MJSWFImage> GetImage(const char* file_name,
                                                   unsigned long transparent_colour, int tolerance);
    using MJFlash::MJSWFResourceManager::GetImage;

private:
    struct ImageEntry
    {
        MJString file_name;
        int output_type;
        unsigned long transparent_colour;
        int tolerance;
        MJAutoInterface2<MJFlash::MJSWFImage> image;
    };
    // The images made during the run, in the order they were made.
    std::vector<ImageEntry> m_images;
};
