#pragma once
// The classic look every standard control draws with: raised button faces,
// sunken check boxes, round radio buttons, etched lines and frames, the
// dotted focus rectangle and embossed (disabled) text, all in the system
// colours, so that a colour change reaches every control alike.

#include <string_view>

#include "platform/draw/MJDrawTypes.h"

class MJDC;

namespace MJClassicDraw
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

// How a check box or radio button looks.
namespace Mark
{
constexpr unsigned Checked = 0x1;
// Three-state boxes: a grey mark on the face colour.
constexpr unsigned Indeterminate = 0x2;
// Held down by the mouse or the Space key: the inside takes the face colour.
constexpr unsigned Pushed = 0x4;
constexpr unsigned Disabled = 0x8;
} // namespace Mark

// The sizes of the marks.
constexpr int CheckBoxSize = 13;
constexpr int RadioButtonSize = 12;

// Draws a button face over the rectangle and answers the rectangle left for
// its contents (already moved down and right by one pixel when pushed).
MJDrawRect DrawButtonFace(MJDC& dc, const MJDrawRect& rect, unsigned face);
// The dotted frame that shows the focus (XORed: drawing it twice removes it).
void DrawFocusRect(MJDC& dc, const MJDrawRect& rect);
// A 13 x 13 check box with its top-left corner at the point.
void DrawCheckBox(MJDC& dc, MJDrawPoint topLeft, unsigned mark);
// A 12 x 12 radio button with its top-left corner at the point.
void DrawRadioButton(MJDC& dc, MJDrawPoint topLeft, unsigned mark);
// Etched lines: a shadow line with a highlight line below (or right of) it.
void DrawEtchedHorizontal(MJDC& dc, int left, int right, int y);
void DrawEtchedVertical(MJDC& dc, int x, int top, int bottom);
void DrawEtchedFrame(MJDC& dc, const MJDrawRect& rect);
// A group box's etched frame, open between gapLeft and gapRight along its top
// edge where the caption goes.
void DrawGroupFrame(MJDC& dc, const MJDrawRect& rect, int gapLeft, int gapRight);
// Text of a control through MJDC::DrawText (format: MJTextFormat bits) in the
// current font, on a transparent background: in the given colour when
// enabled, embossed (highlight one pixel down and right under the shadow
// colour) when not. Answers the height drawn.
// The way a scroll arrow points.
enum class ArrowDirection
{
    Up,
    Down,
    Left,
    Right
};
// A scroll bar's arrow button: a raised face (flat and shadow-framed when
// pushed) with a triangle glyph, embossed when disabled. glyph: the
// triangle's height (0: a quarter of the face's smaller side).
void DrawScrollArrow(MJDC& dc, const MJDrawRect& rect, ArrowDirection direction, bool pushed,
                     bool disabled, int glyph = 0);
// A scroll bar's track: the face colour dithered with the highlight.
void DrawScrollTrack(MJDC& dc, const MJDrawRect& rect);
int DrawControlText(MJDC& dc, std::string_view text, const MJDrawRect& rect, unsigned format,
                    bool enabled, MJColour colour);
} // namespace MJClassicDraw
