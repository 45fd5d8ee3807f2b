#pragma once
// The classic look of what the window layer draws itself and the standard
// controls share with it: raised and pushed button faces, scroll bar arrows,
// tracks and thumbs, and the size grip, all in the system colours.

#include "platform/draw/MJDrawTypes.h"

class MJDC;

namespace MJFrameDraw
{
// How a button face looks.
namespace Face
{
constexpr unsigned Pushed = 0x1;
// The default button of a dialog: a black frame around the face.
constexpr unsigned Default = 0x2;
// A one-pixel frame instead of the raised edge.
constexpr unsigned Flat = 0x4;
} // namespace Face

// Draws a button face over the rectangle and answers the rectangle left for
// its contents (already moved down and right by one pixel when pushed).
MJDrawRect DrawButtonFace(MJDC& dc, const MJDrawRect& rect, unsigned face);

// The way a scroll arrow points.
enum class ArrowDirection
{
    Up,
    Down,
    Left,
    Right
};
// A scroll bar's arrow button: a raised face (flat and shadow-framed when
// pushed) with a triangle glyph, embossed when disabled.
void DrawScrollArrow(MJDC& dc, const MJDrawRect& rect, ArrowDirection direction, bool pushed,
                     bool disabled);
// A scroll bar's track: the face colour dithered with the highlight.
void DrawScrollTrack(MJDC& dc, const MJDrawRect& rect);
// The grip in the bottom-right corner of a sizable window: the face colour
// with three pairs of diagonal highlight and shadow lines.
void DrawSizeGrip(MJDC& dc, const MJDrawRect& rect);
} // namespace MJFrameDraw
