#pragma once
// Pens and brushes: plain values that a device context holds while selected.

#include <vector>

#include "platform/draw/MJDrawTypes.h"

enum class MJPenStyle
{
    Solid,
    Dash,        // 18 on, 6 off
    Dot,         // 3 on, 3 off
    DashDot,     // 9 on, 6 off, 3 on, 6 off
    DashDotDot,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    Null,        // draws nothing
    InsideFrame, // solid; around a rectangle or ellipse it stays inside the bounds
    UserStyle,   // the lengths given, on and off in turn
};

enum class MJPenEndCap
{
    Round,
    Square,
    Flat,
};

enum class MJPenJoin
{
    Round,
    Bevel,
    Miter,
};

struct MJPen
{
    MJPenStyle style = MJPenStyle::Solid;
    // 0 and 1 both draw one-pixel lines.
    int width = 1;
    MJColour colour = 0;
    // Wide pens only: how line ends and corners look.
    MJPenEndCap endCap = MJPenEndCap::Round;
    MJPenJoin join = MJPenJoin::Round;
    // UserStyle: lengths in pixels, the first one drawn.
    std::vector<int> userStyle;

    MJPen() = default;
    MJPen(MJPenStyle s, int w, MJColour c) : style(s), width(w), colour(c) {}

    static MJPen Null() { return MJPen(MJPenStyle::Null, 0, 0); }
    static MJPen Solid(MJColour c, int w = 1) { return MJPen(MJPenStyle::Solid, w, c); }
    static MJPen User(int w, MJColour c, std::vector<int> lengths, MJPenEndCap cap,
                      MJPenJoin penJoin)
    {
        MJPen pen(MJPenStyle::UserStyle, w, c);
        pen.userStyle = std::move(lengths);
        pen.endCap = cap;
        pen.join = penJoin;
        return pen;
    }
    bool IsNull() const { return style == MJPenStyle::Null; }
};

enum class MJHatchStyle
{
    Horizontal, // -----
    Vertical,   // |||||
    FDiagonal,  // \\\\\ (falling to the right)
    BDiagonal,  // ///// (rising to the right)
    Cross,      // +++++
    DiagCross,  // xxxxx
};

enum class MJBrushStyle
{
    Solid,
    Hatch,    // lines in the brush colour; between them the background colour
              // in opaque mode, the picture unchanged in transparent mode
    Halftone, // every other pixel: the text colour where x + y is even, the
              // background colour where it is odd
    Null,
};

struct MJBrush
{
    MJBrushStyle style = MJBrushStyle::Solid;
    MJColour colour = MJRGB(255, 255, 255);
    MJHatchStyle hatch = MJHatchStyle::Horizontal;

    static MJBrush Solid(MJColour c) { return {MJBrushStyle::Solid, c, MJHatchStyle::Horizontal}; }
    static MJBrush Hatch(MJHatchStyle h, MJColour c) { return {MJBrushStyle::Hatch, c, h}; }
    static MJBrush Halftone() { return {MJBrushStyle::Halftone, 0, MJHatchStyle::Horizontal}; }
    static MJBrush Null() { return {MJBrushStyle::Null, 0, MJHatchStyle::Horizontal}; }
    bool IsNull() const { return style == MJBrushStyle::Null; }
};
