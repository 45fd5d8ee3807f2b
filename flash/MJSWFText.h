#pragma once
// Static text: records of glyphs of embedded fonts, each record starting at a
// position with a font, a height and a colour, every glyph with its own
// advance. Written as DefineText, or DefineText2 when a colour has alpha.
// Heights are given in points and drawn at 4/3 pixel per point, as the stage
// draws them; positions and advances are twips.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFShape.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFText : public MJSWFObject
{
public:
    // The text's bounds in twips; without them the bounds are worked out from
    // the records.
    void SetRect(const MJRect& bounds);
    // Starts a record at (x, y) twips, the baseline's left end. The second
    // colour is kept for effects that want one; the file has no use for it.
    void SetFont(MJSWFFont* font, int height, bool underline, const MJSWFColour& colour,
                 const MJSWFColour& second_colour, int x, int y);
    // Starts a record at (x, y) with the font, height and colour of the last one.
    void MovePosition(int x, int y);
    // A character (a Unicode code point; before version 6 one the code page
    // can hold) with the pen's advance after it in twips; the character is
    // embedded in the font.
    void AddCharacter(uint32_t character, int advance);
    // The underlines of the underlined records as one shape; none when
    // nothing is underlined.
    MJAutoInterface2<MJSWFShape> GetDecorationShape() const;

    // The text height in twips of a height in points.
    static int HeightInTwips(int points);

    // Texts of the same records are one character in a movie: a letter that
    // shows the same glyph again and again is defined once.
    bool GetSharedDefinition(MJSWFFile& file, std::vector<uint8_t>& key) override;
    bool Write(MJSWFFile& file) override;
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override;

private:
    struct Glyph
    {
        uint32_t code;
        int advance;
    };
    struct Record
    {
        MJAutoInterface2<MJSWFFont> font;
        int height = 0; // points
        bool underline = false;
        MJSWFColour colour;
        int x = 0;
        int y = 0;
        std::vector<Glyph> glyphs;
    };

    void Refuse(const char* message);
    // The definition after its character id, and whether it needs alpha.
    bool Encode(MJSWFFile& file, bool& alpha, std::vector<uint8_t>& bytes) const;

    std::vector<Record> m_records;
    MJRect m_bounds;
    bool m_has_bounds = false;
    MJString m_error;
    // The definition encoded for GetSharedDefinition, written by the Write
    // that follows it.
    std::vector<uint8_t> m_encoded;
    bool m_encoded_alpha = false;
    bool m_has_encoded = false;
};

} // namespace MJFlash
