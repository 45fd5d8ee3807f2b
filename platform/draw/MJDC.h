#pragma once
// Device contexts: drawing on a bitmap with a selected pen, brush and font,
// colours, a raster operation, a viewport origin and a clip region.
//
// Coordinates are whole pixels. A device context draws on a surface (a
// bitmap); a window's context has its own origin in the surface and is
// limited to the window's visible part. Logical coordinates are moved by the
// viewport origin. Shapes follow the classic rules: a rectangle (l, t, r, b)
// covers the pixels l..r-1 and t..b-1, lines leave out their last pixel, and
// brush patterns are aligned to the surface so that neighbouring drawings
// join. Nothing outside the surface or the clip region is ever written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJPen.h"
#include "platform/draw/MJRegion.h"

// How pen and brush colours combine with the picture.
enum class MJRop2
{
    CopyPen, // the colour replaces the picture
    XorPen,  // the colour is XORed into the picture: drawing twice restores it
    Not,     // the picture is inverted where the shape lies
};

// How block transfers combine source (S), brush pattern (P) and picture (D).
enum class MJBltRop
{
    SrcCopy,    // S
    SrcAnd,     // S & D
    SrcPaint,   // S | D
    SrcInvert,  // S ^ D
    NotSrcCopy, // ~S
    DstInvert,  // ~D
    PatCopy,    // P
    PatInvert,  // P ^ D
    Blackness,  // 0
    Whiteness,  // white
};

enum class MJBkMode
{
    Transparent,
    Opaque,
};

// Edges for DrawEdge: each edge is one pixel wide, outer then inner.
namespace MJEdge
{
constexpr unsigned RaisedOuter = 0x1;
constexpr unsigned SunkenOuter = 0x2;
constexpr unsigned RaisedInner = 0x4;
constexpr unsigned SunkenInner = 0x8;
constexpr unsigned Raised = RaisedOuter | RaisedInner;
constexpr unsigned Sunken = SunkenOuter | SunkenInner;
constexpr unsigned Etched = SunkenOuter | RaisedInner;
constexpr unsigned Bump = RaisedOuter | SunkenInner;
} // namespace MJEdge

// Which sides DrawEdge draws, and what else it does.
namespace MJBorder
{
constexpr unsigned Left = 0x1;
constexpr unsigned Top = 0x2;
constexpr unsigned Right = 0x4;
constexpr unsigned Bottom = 0x8;
constexpr unsigned Rect = Left | Top | Right | Bottom;
constexpr unsigned Middle = 0x800;  // fill the inside with the button face colour
constexpr unsigned Adjust = 0x2000; // shrink the rectangle by the edges drawn
} // namespace MJBorder

namespace MJTextOut
{
constexpr unsigned Opaque = 0x2;  // fill the rectangle with the background colour first
constexpr unsigned Clipped = 0x4; // keep the text inside the rectangle
} // namespace MJTextOut

namespace MJTextFormat
{
constexpr unsigned Left = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned Top = 0x0;
constexpr unsigned VCenter = 0x4; // single line only
constexpr unsigned Bottom = 0x8;  // single line only
constexpr unsigned SingleLine = 0x20;
constexpr unsigned NoClip = 0x100;
constexpr unsigned CalcRect = 0x400; // measure into the rectangle, draw nothing
constexpr unsigned NoPrefix = 0x800; // "&" is an ordinary character
constexpr unsigned EndEllipsis = 0x8000;
} // namespace MJTextFormat

class MJDC
{
public:
    // A memory context: it draws nothing until a bitmap is selected.
    MJDC();
    // Draws on the whole bitmap, which must outlive the context.
    explicit MJDC(MJBitmap& surface);
    // Draws on a part of the surface: device (0, 0) lies at origin, and only
    // the pixels of visible (in surface coordinates) are written. This is a
    // window's context.
    MJDC(MJBitmap& surface, MJDrawPoint origin, const MJRegion& visible);
    MJDC(const MJDC&) = delete;
    MJDC& operator=(const MJDC&) = delete;
    ~MJDC();

    // Memory contexts: answers the bitmap selected before (null at first).
    MJBitmap* SelectBitmap(MJBitmap* bitmap);
    MJBitmap* GetBitmap() const;
    // A bitmap of the given size that can be selected into any context.
    static MJBitmap CreateCompatibleBitmap(int width, int height)
    {
        return MJBitmap(width, height);
    }

    // Selecting answers what was selected before, for restoring it.
    MJPen SelectPen(const MJPen& pen);
    MJBrush SelectBrush(const MJBrush& brush);
    MJFont SelectFont(const MJFont& font);
    const MJPen& GetPen() const;
    const MJBrush& GetBrush() const;
    const MJFont& GetFont() const;

    MJColour SetTextColour(MJColour colour);
    MJColour GetTextColour() const;
    MJColour SetBkColour(MJColour colour);
    MJColour GetBkColour() const;
    MJBkMode SetBkMode(MJBkMode mode);
    MJBkMode GetBkMode() const;
    MJRop2 SetRop2(MJRop2 rop);
    MJRop2 GetRop2() const;
    MJPolyFillMode SetPolyFillMode(MJPolyFillMode mode);
    MJPolyFillMode GetPolyFillMode() const;
    MJDrawPoint SetViewportOrg(MJDrawPoint origin);
    MJDrawPoint OffsetViewportOrg(int dx, int dy);
    MJDrawPoint GetViewportOrg() const;

    // Saves everything above, the clip region, the current position and the
    // selected bitmap; answers the new depth of saved states (1 for the
    // first). RestoreDC(n) goes back to the state saved at depth n, and a
    // negative n counts back from the last save; false for a depth not saved.
    int SaveDC();
    bool RestoreDC(int level);

    // Clip regions are in device coordinates (the viewport origin does not
    // move them); null removes the clip region.
    void SelectClipRegion(const MJRegion* region);
    // These take logical coordinates.
    void IntersectClipRect(const MJDrawRect& rect);
    void ExcludeClipRect(const MJDrawRect& rect);
    // Logical coordinates of the smallest rectangle around what can be drawn.
    MJDrawRect GetClipBox() const;
    bool PtVisible(MJDrawPoint point) const;

    // 0xFFFFFFFF outside the surface or the clip region.
    MJColour GetPixel(int x, int y) const;
    void SetPixel(int x, int y, MJColour colour);

    MJDrawPoint MoveTo(MJDrawPoint point);
    MJDrawPoint MoveTo(int x, int y) { return MoveTo(MJDrawPoint(x, y)); }
    void LineTo(MJDrawPoint point);
    void LineTo(int x, int y) { LineTo(MJDrawPoint(x, y)); }
    MJDrawPoint GetCurrentPosition() const;
    void Polyline(const MJDrawPoint* points, int count);
    // 1 + 3n points: a start, then two control points and an end per curve.
    void PolyBezier(const MJDrawPoint* points, int count);
    // 3n points from the current position, which moves to the last.
    void PolyBezierTo(const MJDrawPoint* points, int count);

    // Outlined with the pen and filled with the brush.
    void Rectangle(const MJDrawRect& rect);
    void Ellipse(const MJDrawRect& rect);
    void Polygon(const MJDrawPoint* points, int count);
    void PolyPolygon(const MJDrawPoint* points, const int* counts, int polygons);

    // Between BeginPath and EndPath, MoveTo, LineTo, Polyline, PolyBezier,
    // PolyBezierTo, Polygon, Rectangle and CloseFigure build a path instead of
    // drawing. FillPath, StrokePath and StrokeAndFillPath draw it and discard
    // it; they answer false without a closed path.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    bool FillPath();
    bool StrokePath();
    bool StrokeAndFillPath();

    // Region operations take logical coordinates. FillRegion and FillRect
    // ignore the raster operation; PaintRegion uses the selected brush and it.
    void FillRegion(const MJRegion& region, const MJBrush& brush);
    void PaintRegion(const MJRegion& region);
    void InvertRegion(const MJRegion& region);
    void FrameRegion(const MJRegion& region, const MJBrush& brush, int width, int height);

    void FillRect(const MJDrawRect& rect, const MJBrush& brush);
    // Fills with a colour; like the classic call it leaves the colour as the
    // background colour.
    void FillSolidRect(const MJDrawRect& rect, MJColour colour);
    void FrameRect(const MJDrawRect& rect, const MJBrush& brush);
    void InvertRect(const MJDrawRect& rect);
    // Top and left lines in one colour, bottom and right in the other; the
    // top-right and bottom-left corners take the second colour.
    void Draw3dRect(const MJDrawRect& rect, MJColour topLeft, MJColour bottomRight);
    // Edges in the system's 3-D colours. With MJBorder::Adjust the rectangle
    // is shrunk by the edges drawn.
    bool DrawEdge(MJDrawRect& rect, unsigned edge, unsigned borders);
    // A dotted frame XORed into the picture: drawing it again removes it.
    void DrawFocusRect(const MJDrawRect& rect);

    // False when there is nothing to draw on or the sizes are not positive.
    bool BitBlt(int x, int y, int width, int height, const MJDC* source, int sourceX, int sourceY,
                MJBltRop rop);
    bool PatBlt(int x, int y, int width, int height, MJBltRop rop);
    // Pixels are repeated or dropped (no smoothing). A negative width or
    // height on one side mirrors the picture.
    bool StretchBlt(int x, int y, int width, int height, const MJDC* source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, MJBltRop rop);

    // Text is placed by the top-left corner of its first character cell. In
    // opaque mode its cells are filled with the background colour.
    bool TextOut(int x, int y, std::string_view text);
    bool ExtTextOut(int x, int y, unsigned options, const MJDrawRect* rect, std::string_view text);
    // Answers the height of the text drawn (or measured).
    int DrawText(std::string_view text, MJDrawRect& rect, unsigned format);
    MJDrawSize GetTextExtent(std::string_view text) const;
    // The extent of the whole text; fit receives how many bytes fit in
    // maxExtent pixels, ends the extent up to the end of each character.
    MJDrawSize GetTextExtentExPoint(std::string_view text, int maxExtent, int* fit,
                                    std::vector<int>* ends) const;
    MJTextMetrics GetTextMetrics() const;
    // Spreads extra pixels over the first count spaces of each later text
    // output and measurement (TextOut, ExtTextOut, GetTextExtent,
    // GetTextExtentExPoint): each such space widens by extra / count, the
    // first extra % count of them by one pixel more. A count of 0 or below
    // (or (0, 0)) turns it off. DrawText does not justify.
    void SetTextJustification(int extra, int count);
    // The text as it is shown in width pixels: whole when it fits, else the
    // characters that fit followed by "...".
    std::string AbbreviateText(std::string_view text, int width) const;

    struct Impl;

private:
    friend struct MJDCAccess;
    std::unique_ptr<Impl> m_impl;
};
