#pragma once
// The classic look every standard control draws with: raised button faces,
// sunken check boxes, round radio buttons, etched lines and frames, the
// dotted focus rectangle and embossed (disabled) text, all in the system
// colours, so that a colour change reaches every control alike.

#include <string_view>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJFrameDraw.h"

class MJDC;

namespace MJClassicDraw
{
// How a button face looks (shared with the window layer's own bars).
namespace Face = MJFrameDraw::Face;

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
using MJFrameDraw::DrawButtonFace;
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
// Scroll bar arrows and tracks and the size grip, drawn as a window's own
// bars draw them.
using MJFrameDraw::ArrowDirection;
using MJFrameDraw::DrawScrollArrow;
using MJFrameDraw::DrawScrollTrack;
using MJFrameDraw::DrawSizeGrip;
// Text of a control through MJDC::DrawText (format: MJTextFormat bits) in the
// current font, on a transparent background: in the given colour when
// enabled, embossed (highlight one pixel down and right under the shadow
// colour) when not. Answers the height drawn.
int DrawControlText(MJDC& dc, std::string_view text, const MJDrawRect& rect, unsigned format,
                    bool enabled, MJColour colour);
} // namespace MJClassicDraw
