#pragma once
// What the tests of the movie's entities share: the tags an entity's
// definition writes, read back by the tests' own reader, and a font source
// of blank glyphs for the texts.

#include <memory>
#include <vector>

#include "MJUTIL/MJString.h"
#include "SWFTestReader.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFFontGlyphSource.h"

namespace SWFTest
{

// The tags the entity's definition writes into a movie of the version; none,
// with the movie's error, when the movie refuses it.
inline std::vector<Tag> Define(MJFlash::MJSWFEntity* entity, int version, MJString* error = nullptr)
{
    MJFlash::MJSWFFile file(version);
    if (!file.Define(entity))
    {
        if (error != nullptr)
            *error = file.GetError();
        return {};
    }
    BitReader r(file.GetOutput().GetBytes());
    return ReadTags(r, file.GetOutput().GetSize());
}

// The same in a movie of version 6.
inline std::vector<Tag> Define(MJFlash::MJSWFEntity* entity, MJString* error = nullptr)
{
    return Define(entity, 6, error);
}

// Glyphs without outlines, half an em wide, of one face ("Blank" unless
// named): two sources of the same face are one font.
class BlankGlyphs : public MJFlash::MJSWFFontGlyphSource
{
public:
    explicit BlankGlyphs(const MJString& face = "Blank") : m_face(face) {}
    void GetGlyphShape(std::unique_ptr<MJFlash::MJFShape>& shape, int, int bounds[4],
                       int& advance) override
    {
        shape = std::make_unique<MJFlash::MJFShape>(1, 0);
        bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0;
        advance = 512;
    }
    bool IsSameSource(MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> other) override
    {
        auto* blank = dynamic_cast<BlankGlyphs*>(other.Get());
        return blank != nullptr && blank->m_face == m_face;
    }
    MJString GetFontName() override { return m_face; }
    bool IsBold() override { return false; }
    bool IsItalic() override { return false; }
    int GetHeight() override { return 1024; }
    int GetAscent() override { return 800; }
    int GetDescent() override { return 224; }
    int GetLeading() override { return 0; }
    int GetLineThickness() override { return 64; }
    int GetLineOffset() override { return -96; }
    int GetTotalKerningPairs() override { return 0; }
    int GetKerningPair(int, int&, int&) override { return 0; }

private:
    MJString m_face;
};

} // namespace SWFTest
