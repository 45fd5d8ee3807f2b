#pragma once
// The resources of one movie that several characters share: one embedded font
// per glyph source (sources that say they give the same font share it), one
// sound per file and one image per file and settings.

#include "flash/MJSWFFont.h"
#include "flash/MJSWFFontGlyphSource.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFSound.h"

#include "MJUTIL/MJAutoInterface2.h"

#include <utility>
#include <vector>

namespace MJFlash
{

class MJSWFMovie;

class MJSWFResourceManager
{
public:
    explicit MJSWFResourceManager(MJSWFMovie* movie) : m_movie(movie) {}
    MJSWFResourceManager(const MJSWFResourceManager&) = delete;
    MJSWFResourceManager& operator=(const MJSWFResourceManager&) = delete;
    virtual ~MJSWFResourceManager();

    MJSWFMovie* GetMovie() const { return m_movie; }
    // The movie's font for the source, made on first request; none without a
    // source.
    MJAutoInterface2<MJSWFFont> GetFont(MJSWFFontGlyphSource* source);
    // The movie's font already made for that face and style; none when no
    // glyph source has given one yet (the library reads no font files).
    MJAutoInterface2<MJSWFFont> GetFont(const char* face, bool bold, bool italic);
    // Every font the movie embeds.
    const std::vector<MJAutoInterface2<MJSWFFont>>& GetFonts() const { return m_fonts; }

    // The movie's sound of the file, read on first request; none when the file
    // is not a sound that can be read (GetErrorText says why). The mode is
    // kept for callers that pass one; every sound is written uncompressed.
    MJAutoInterface2<MJSWFSound> GetSound(const char* file_name, int mode);

    // Image types a caller asks for: chosen by the file's content (a JPEG file
    // passes through as JPEG data, PNG and BMP files are written losslessly),
    // or forced to one of the outputs.
    enum ImageType
    {
        kImageByFile = 0,
        kImageJPEG = MJSWFImage::kJPEGFromFile,
        kImageLossless = MJSWFImage::kLosslessFromBitmap,
    };
    // The movie's image of the file for those settings (transparent colour
    // 0xFFFFFFFF for none, tolerance, image type, JPEG quality), made on the
    // first request: the same file name, byte for byte, with the same
    // settings gives the same image. None (GetErrorText says why) when the
    // file is not an image that can be read, or not a JPEG file when JPEG
    // output is asked for.
    virtual MJAutoInterface2<MJSWFImage> GetImage(const char* file_name,
                                                  unsigned long transparent_colour, int tolerance,
                                                  int type, int quality);

    const MJString& GetErrorText() const { return m_error; }

private:
    struct ImageEntry
    {
        MJString file_name;
        int type;        // as asked for
        int output_type; // as made: JPEG or lossless
        unsigned long transparent_colour;
        int tolerance;
        int quality;
        MJAutoInterface2<MJSWFImage> image;
    };
    // The image made for the request, or none; the request's type is matched
    // as asked for (by_output false) or as made.
    MJAutoInterface2<MJSWFImage> FindImage(const char* file_name, int type, bool by_output,
                                           unsigned long transparent_colour, int tolerance,
                                           int quality) const;
    MJAutoInterface2<MJSWFImage> FailImage(const char* file_name, const MJString& reason);

    MJSWFMovie* m_movie;
    std::vector<std::pair<MJString, MJAutoInterface2<MJSWFSound>>> m_sounds;
    std::vector<ImageEntry> m_images;
    MJString m_error;
    std::vector<MJAutoInterface2<MJSWFFont>> m_fonts;
};

} // namespace MJFlash
