#pragma once
// A font embedded in the movie: the glyphs of the characters marked for it,
// from its glyph source, written as DefineFont2 with its layout (ascent,
// descent, leading, advances, bounds and the kerning pairs among the glyphs
// it holds). From version 6 its codes are Unicode and it may hold any
// character of the basic plane; before that its codes are the code page's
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
    // The characters of the UTF-8 text. From version 6 a font holds any
    // character of the basic plane; before that, one the code page cannot
    // hold fails the write.
    void AddCharacters(const char* text);
    // Marks one character (a Unicode code point).
    void AddCodePoint(uint32_t code_point) { m_codes.insert(code_point); }
    // Marks the character of one code page byte.
    void AddCode(uint8_t code);
    // The code page byte of a character; false for one it cannot hold.
    static bool ToCodePage(uint32_t code_point, uint8_t& byte);
    // Whether a font of a movie of the version can hold the character: those
    // of the code page, and from version 6 any other of the basic plane but
    // the controls.
    static bool CanHold(uint32_t code_point, int version);

    // The glyph's index in the font written for that version; -1 when it is
    // not embedded. The glyphs follow the code table, which is sorted by the
    // codes it holds: from version 6 by Unicode, where the code page's bytes
    // 0x80 to 0x9F (€, ’, “, ™, ...) come after the bytes above them.
    int GetGlyphIndex(uint32_t code_point, int version) const;
    // The marked characters in the order of the font written for that version.
    std::vector<uint32_t> GetCodesInOrder(int version) const;
    // The marked characters.
    const std::set<uint32_t>& GetCodePoints() const { return m_codes; }
    // The code page bytes of the marked characters the code page holds.
    std::set<uint8_t> GetCodes() const;
    // The marked characters whose glyphs the glyph source has but cannot
    // read (they are embedded empty).
    std::vector<uint32_t> GetDamagedCharacters() const;
    // Whether the font's source has a glyph for the character (true without
    // a source to ask).
    bool HasGlyph(uint32_t code_point) const;

    bool Write(MJSWFFile& file) override;

private:
    MJAutoInterface2<MJSWFFontGlyphSource> m_source;
    std::set<uint32_t> m_codes;
    MJString m_error;
};

} // namespace MJFlash
