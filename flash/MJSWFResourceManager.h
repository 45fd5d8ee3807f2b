#pragma once
// The resources of one movie that several characters share: one embedded font
// per glyph source (sources that say they give the same font share it).

#include "flash/MJSWFFont.h"
#include "flash/MJSWFFontGlyphSource.h"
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

    // The movie's sound of the file, read on first request; none when the file
    // is not a sound that can be read (GetErrorText says why). The mode is
    // kept for callers that pass one; every sound is written uncompressed.
    MJAutoInterface2<MJSWFSound> GetSound(const char* file_name, int mode);
    const MJString& GetErrorText() const { return m_error; }

private:
    MJSWFMovie* m_movie;
    std::vector<std::pair<MJString, MJAutoInterface2<MJSWFSound>>> m_sounds;
    MJString m_error;
    std::vector<MJAutoInterface2<MJSWFFont>> m_fonts;
};

} // namespace MJFlash
