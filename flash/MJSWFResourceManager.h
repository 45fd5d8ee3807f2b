#pragma once
// The resources of one movie that several characters share: one embedded font
// per glyph source (sources that say they give the same font share it).

#include "flash/MJSWFFont.h"
#include "flash/MJSWFFontGlyphSource.h"

#include "MJUTIL/MJAutoInterface2.h"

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

private:
    MJSWFMovie* m_movie;
    std::vector<MJAutoInterface2<MJSWFFont>> m_fonts;
};

} // namespace MJFlash
