#pragma once
// A movie's text record starts at 16-bit twips, a little over 1,600 pixels
// each way from its text's origin. A text whose records reach further is
// written as several texts, each holding the records that lie round its own
// origin and placed at that origin in a sprite, so that together they show
// every line where it belongs. A text that fits is one text at the origin.
//
// Records are given as to one MJSWFText, in twips from the whole text's
// origin, with the line each record lies on (SetLine) so that each piece's
// bounds take in its own lines.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFText.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJRect.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFTextPieces
{
public:
    struct Piece
    {
        MJAutoInterface2<MJSWFText> text;
        int x = 0; // the origin in the whole text, twips
        int y = 0;
        int top = INT_MAX; // the lines it holds, twips
        int bottom = INT_MIN;
        bool used = false;
    };

    MJSWFTextPieces();

    // The line that the records to come are on, in twips.
    void SetLine(int top, int bottom)
    {
        m_lineTop = top;
        m_lineBottom = bottom;
    }
    void SetFont(MJSWFFont* font, int height, bool underline, const MJSWFColour& colour, int x,
                 int y);
    void MovePosition(int x, int y);
    void AddCharacter(std::uint32_t code, int advance);
    const std::vector<Piece>& GetPieces() const { return m_pieces; }

    // The movie's object of the whole text, whose bounds (twips) are given:
    // one text at the origin, with its underlines in a sprite beside it when
    // it has any; otherwise a sprite of the pieces, each moved to its origin,
    // and then their underlines, each moved with its text.
    MJAutoInterface2<MJSWFObject> MakeObject(const MJRect& bounds);

private:
    // The piece that holds a record at (x, y): the last one when the record
    // lies within its reach, else a new one from there.
    Piece& At(int x, int y);

    std::vector<Piece> m_pieces;
    MJAutoInterface2<MJSWFFont> m_font;
    int m_height = 0;
    bool m_underline = false;
    MJSWFColour m_colour;
    int m_lineTop = 0;
    int m_lineBottom = 0;
};

} // namespace MJFlash
