/*
 * Splits a text into pieces whose records start within 16 bits of the piece's origin, then makes
 * one movie object of them. SetFont and MovePosition both go through At, which picks or opens the
 * piece and widens its line range; AddCharacter then adds to the last piece. SetLine must
 * therefore come before the record it describes. The last style is remembered here because a fresh
 * piece has no record to copy it from. MakeObject comes last and works from the finished list.
 */
#include "flash/MJSWFTextPieces.h"

#include "flash/MJSWFFrame.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFTransformation.h"

#include <algorithm>
#include <utility>

namespace MJFlash
{

namespace
{
// Takes 64 bits because the difference of two ints can overflow an int before it is compared.
bool Fits(std::int64_t value)
{
    return value >= INT16_MIN && value <= INT16_MAX;
}
} // namespace

MJSWFTextPieces::MJSWFTextPieces()
{
    m_pieces.push_back(Piece{MJAutoInterface2<MJSWFText>(new MJSWFText)});
}

void MJSWFTextPieces::SetFont(MJSWFFont* font, int height, bool underline,
                              const MJSWFColour& colour, int x, int y)
{
    m_font.Assign(font);
    m_height = height;
    m_underline = underline;
    m_colour = colour;
    Piece& piece = At(x, y);
    piece.text->SetFont(font, height, underline, colour, MJSWFColour(0, 0, 0, 255), x - piece.x,
                        y - piece.y);
    piece.used = true;
}

void MJSWFTextPieces::MovePosition(int x, int y)
{
    Piece& piece = At(x, y);
    // A new piece starts with the style of the last record.
    if (piece.used)
        piece.text->MovePosition(x - piece.x, y - piece.y);
    else
        piece.text->SetFont(m_font.Get(), m_height, m_underline, m_colour,
                            MJSWFColour(0, 0, 0, 255), x - piece.x, y - piece.y);
    piece.used = true;
}

void MJSWFTextPieces::AddCharacter(std::uint32_t code, int advance)
{
    m_pieces.back().text->AddCharacter(code, advance);
}

MJSWFTextPieces::Piece& MJSWFTextPieces::At(int x, int y)
{
    Piece* piece = &m_pieces.back();
    const bool fitsX = Fits(std::int64_t(x) - piece->x);
    const bool fitsY = Fits(std::int64_t(y) - piece->y);
    if (!fitsX || !fitsY)
    {
        // Records already in a piece are relative to its origin, so a used piece must stay where
        // it is and a new one is opened; an unused piece is simply moved. The pointer is taken
        // again because push_back may move the pieces.
        if (piece->used)
        {
            m_pieces.push_back(
                Piece{MJAutoInterface2<MJSWFText>(new MJSWFText), piece->x, piece->y});
            piece = &m_pieces.back();
        }
        // Only the axis out of reach gets a new origin. From a piece at (0, 0), a record at (100,
        // 40000) gives the origin (0, 40000) and is stored at (100, 0).
        if (!fitsX)
            piece->x = x;
        if (!fitsY)
            piece->y = y;
    }
    piece->top = std::min(piece->top, m_lineTop);
    piece->bottom = std::max(piece->bottom, m_lineBottom);
    return *piece;
}

MJAutoInterface2<MJSWFObject> MJSWFTextPieces::MakeObject(const MJRect& bounds)
{
    // One text at the origin stands alone; one whose lines all lie far from
    // the origin is placed at its own, as the pieces of a longer text are.
    if (m_pieces.size() == 1 && m_pieces[0].x == 0 && m_pieces[0].y == 0)
    {
        MJSWFText* whole = m_pieces[0].text.Get();
        whole->SetRect(bounds);
        MJAutoInterface2<MJSWFShape> underlines = whole->GetDecorationShape();
        if (!underlines)
            return MJAutoInterface2<MJSWFObject>(m_pieces[0].text);
        MJAutoInterface2<MJSWFSprite> sprite(new MJSWFSprite);
        MJSWFFrame* frame = sprite->AddFrame();
        frame->PlaceObject(whole, 2, MJSWFTransformation(), 0, -1, nullptr,
                           MJSWFColourTransformation());
        frame->PlaceObject(underlines.Get(), 3, MJSWFTransformation(), 0, -1, nullptr,
                           MJSWFColourTransformation());
        return MJAutoInterface2<MJSWFObject>(sprite);
    }

    MJAutoInterface2<MJSWFSprite> sprite(new MJSWFSprite);
    MJSWFFrame* frame = sprite->AddFrame();
    // The pointers into m_pieces hold because the list does not change here. Underlines wait until
    // the texts are placed, so they lie above them: two texts take depths 2 and 3, and the first
    // underline 4.
    std::vector<std::pair<MJAutoInterface2<MJSWFShape>, const Piece*>> underlines;
    int depth = 2;
    for (const Piece& piece : m_pieces)
    {
        // Its part of the text's box: the text's width, its own lines.
        piece.text->SetRect(MJRect(bounds.left - piece.x, piece.top - piece.y,
                                   bounds.right - piece.x, piece.bottom - piece.y));
        MJSWFTransformation at;
        at.SetTranslate(piece.x, piece.y);
        frame->PlaceObject(piece.text.Get(), depth++, at, 0, -1, nullptr,
                           MJSWFColourTransformation());
        if (MJAutoInterface2<MJSWFShape> shape = piece.text->GetDecorationShape())
            underlines.emplace_back(shape, &piece);
    }
    for (const auto& [shape, piece] : underlines)
    {
        MJSWFTransformation at;
        at.SetTranslate(piece->x, piece->y);
        frame->PlaceObject(shape.Get(), depth++, at, 0, -1, nullptr, MJSWFColourTransformation());
    }
    return MJAutoInterface2<MJSWFObject>(sprite);
}

} // namespace MJFlash
