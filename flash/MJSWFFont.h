#pragma once
// A font embedded in the movie: the glyphs of the characters marked for it,
// from its glyph source, written as DefineFont2 with its layout (ascent,
// descent, leading, advances, bounds and the kerning pairs among the glyphs
// it holds). From version 6 its codes are Unicode, before that the code page's
// bytes.

#include "flash/MJSWFFontGlyphSource.h"
#include "flash/MJSWFObject.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <set>
#include <vector>

namespace MJFlash
{

class MJSWFFont : public MJSWFEntity
{
public:
    explicit MJSWFFont(MJSWFFontGlyphSource* source);
    ~MJSWFFont() override;

    MJSWFFontGlyphSource* GetGlyphSource() const { return m_source.Get(); }

    void AddLowerCaseLetters();
    void AddUpperCaseLetters();
    void AddNumbers();
    // Every character of the code page.
    void AddAllCharactersInFont();
    // The characters of the UTF-8 text; one the code page cannot hold fails
    // the write.
    void AddCharacters(const char* text);
    // Marks one code page byte.
    void AddCode(uint8_t code) { m_codes.insert(code); }
    // The code page byte of a character; false for one it cannot hold.
    static bool ToCodePage(uint32_t code_point, uint8_t& byte);

    // The glyph's index in the font written for that version; -1 when it is
    // not embedded. The glyphs follow the code table, which is sorted by the
    // codes it holds: from version 6 by Unicode, where the code page's bytes
    // 0x80 to 0x9F (€, ’, “, ™, ...) come after the bytes above them.
    int GetGlyphIndex(uint8_t code, int version) const;
    // The marked code page bytes in the order of the font written for that version.
    std::vector<uint8_t> GetCodesInOrder(int version) const;
    const std::set<uint8_t>& GetCodes() const { return m_codes; }

    bool Write(MJSWFFile& file) override;

private:
    MJAutoInterface2<MJSWFFontGlyphSource> m_source;
    std::set<uint8_t> m_codes;
    MJString m_error;
};

} // namespace MJFlash
