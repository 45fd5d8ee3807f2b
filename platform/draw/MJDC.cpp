/*
 * Draws lines, shapes, regions, blits and text into the 32-bit image of a bitmap. A call turns its
 * logical coordinates into surface coordinates, works out the pixels as a QRegion or a pixel list,
 * and combines a colour or pattern into those inside Clip(); text in ordinary fonts goes through
 * QPainter instead. Tools, colours, clip, position and selected bitmap sit together in State,
 * which SaveDC and RestoreDC copy whole. Between BeginPath and EndPath the line, curve and shape
 * calls add to a path instead of drawing; FillPath, StrokePath or StrokeAndFillPath then draws
 * that path and drops it.
 */
#include "platform/draw/MJDC.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/draw/MJDrawQt.h"
#include "platform/draw/MJFontQt.h"
#include "platform/draw/MJSystemTables.h"

namespace
{

// What SaveDC stores and RestoreDC brings back. The bitmap is a plain pointer that is not owned
// here. The path, the origin and the visible region belong to Impl instead, so restoring a state
// leaves them as they are.
struct State
{
    MJPen pen;
    MJBrush brush;
    // Made on first use: a context that draws no text never starts the font
    // machinery.
    std::optional<MJFont> font;
    MJColour textColour = 0;
    MJColour bkColour = MJRGB(255, 255, 255);
    MJBkMode bkMode = MJBkMode::Opaque;
    MJRop2 rop2 = MJRop2::CopyPen;
    MJPolyFillMode fillMode = MJPolyFillMode::Alternate;
    MJDrawPoint viewportOrg;
    MJDrawPoint position;
    // Extra pixels spread over the spaces of text, and how many spaces share them.
    int justifyExtra = 0;
    int justifyCount = 0;
    bool hasClip = false;
    // Because the clip is stored after conversion, a later change of the viewport origin moves
    // what is drawn but not the clip.
    QRegion clip; // surface coordinates
    MJBitmap* bitmap = nullptr;
};

// 8 x 8 hatch patterns: bit 7 of row y is pixel x = 0.
bool HatchBit(MJHatchStyle style, int x, int y)
{
    // Masking also wraps negative coordinates the right way: -1 & 7 is 7, so the pattern runs on
    // unbroken to the left of zero and above it.
    x &= 7;
    y &= 7;
    switch (style)
    {
    case MJHatchStyle::Horizontal:
        return y == 0;
    case MJHatchStyle::Vertical:
        return x == 0;
    case MJHatchStyle::FDiagonal:
        return x == y;
    case MJHatchStyle::BDiagonal:
        return x + y == 7;
    case MJHatchStyle::Cross:
        return x == 0 || y == 0;
    case MJHatchStyle::DiagCross:
        return x == y || x + y == 7;
    }
    return false;
}

// The top byte of a surface pixel has to stay 0xFF. Exclusive or of two such pixels clears it
// (0xFF ^ 0xFF = 0), and so does the inversion, hence the OR in each case. Not leaves the colour
// argument unused.
std::uint32_t Combine(MJRop2 rop, std::uint32_t colour, std::uint32_t dst)
{
    switch (rop)
    {
    case MJRop2::CopyPen:
        return colour | 0xFF000000u;
    case MJRop2::XorPen:
        return (dst ^ colour) | 0xFF000000u;
    case MJRop2::Not:
        return ~dst | 0xFF000000u;
    }
    return dst;
}

// What a brush or pen puts at a surface pixel; nothing for a transparent one.
struct Paint
{
    enum class Kind
    {
        None,
        Solid,
        Hatch,
        Halftone,
    } kind = Kind::None;
    std::uint32_t colour = 0;
    std::uint32_t background = 0;
    bool opaqueBackground = false;
    MJHatchStyle hatch = MJHatchStyle::Horizontal;

    // No value means that the pixel is left untouched, which differs from painting it in the
    // background. x and y are surface coordinates and not offsets into the shape, so patterns of
    // neighbouring fills join without a seam.
    std::optional<std::uint32_t> At(int x, int y) const
    {
        switch (kind)
        {
        case Kind::None:
            return std::nullopt;
        case Kind::Solid:
            return colour;
        case Kind::Hatch:
            if (HatchBit(hatch, x, y))
                return colour;
            if (opaqueBackground)
                return background;
            return std::nullopt;
        case Kind::Halftone:
            // A checkerboard: (0, 0) and (1, 1) take the colour, (1, 0) and (0, 1) the background.
            return ((x + y) & 1) == 0 ? colour : background;
        }
        return std::nullopt;
    }
};

// The pixels an outline closes in: those that no run of steps to the pixel
// above, below, left or right can reach from beyond its bounds without
// entering it.
QRegion Enclosed(const QRegion& outline)
{
    // The box is one pixel larger on each side, so a 10 x 10 outline gets 12 x 12 cells. That free
    // margin lets the flood below go round the whole outline from a single start.
    QRect box = outline.boundingRect().adjusted(-1, -1, 1, 1);
    // One byte is needed per cell, so boxes above 2^26 cells (more than 8192 x 8192, for instance)
    // give up and report no enclosed pixels. The product is taken in 64 bits because it could
    // overflow an int.
    if (outline.isEmpty() || static_cast<long long>(box.width()) * box.height() > (1LL << 26))
        return QRegion();
    int w = box.width();
    int h = box.height();
    // 0: open, 1: outline, 2: reached from outside.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(w) * h, 0);
    for (const QRect& r : outline)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(cells.begin() +
                            (static_cast<std::size_t>(y - box.y()) * w + (r.left() - box.x())),
                        r.width(), 1);
    // The frame of the box lies outside the outline.
    std::vector<std::size_t> todo;
    // A cell is marked when it is queued, not when it is taken out, so it enters the list at most
    // once and the list cannot outgrow the cells.
    auto reach = [&](std::size_t i)
    {
        if (cells[i] == 0)
        {
            cells[i] = 2;
            todo.push_back(i);
        }
    };
    // Cell 0 is the top left corner of the margin, where no outline pixel can be.
    reach(0);
    while (!todo.empty())
    {
        std::size_t i = todo.back();
        todo.pop_back();
        std::size_t x = i % w;
        std::size_t y = i / w;
        // Cells lie row after row in one array, so without the tests on x a step from the end of a
        // row would slip into the next row and leak round the outline.
        if (x > 0)
            reach(i - 1);
        if (x + 1 < static_cast<std::size_t>(w))
            reach(i + 1);
        if (y > 0)
            reach(i - w);
        if (y + 1 < static_cast<std::size_t>(h))
            reach(i + w);
    }
    std::vector<QRect> runs;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;)
        {
            // Whatever still holds 0 was not reached from outside and is therefore enclosed.
            if (cells[static_cast<std::size_t>(y) * w + x] != 0)
            {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && cells[static_cast<std::size_t>(y) * w + x] == 0)
                ++x;
            // Runs are one pixel high, collected from top to bottom and left to right, and never
            // touch within a row. QRegion::setRects takes its rectangles as they come and relies
            // on this sorted, disjoint order.
            runs.emplace_back(box.x() + start, box.y() + y, x - start, 1);
        }
    QRegion region;
    if (!runs.empty())
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

Paint SolidPaint(MJColour colour)
{
    Paint p;
    p.kind = Paint::Kind::Solid;
    p.colour = MJDrawToPixel(colour);
    return p;
}

// True for the operations that read a source picture. StretchBlt demands a source for these and
// ignores its source arguments for the others; PatBlt refuses them.
bool NeedsSource(MJBltRop rop)
{
    switch (rop)
    {
    case MJBltRop::SrcCopy:
    case MJBltRop::SrcAnd:
    case MJBltRop::SrcPaint:
    case MJBltRop::SrcInvert:
    case MJBltRop::NotSrcCopy:
        return true;
    default:
        return false;
    }
}

// Works on whole 32-bit words and does not look after the top byte: SrcInvert of two opaque pixels
// gives 0 there, and Blackness gives 0 throughout. The callers put 0xFF back before they store the
// result.
std::uint32_t BltCombine(MJBltRop rop, std::uint32_t s, std::uint32_t p, std::uint32_t d)
{
    switch (rop)
    {
    case MJBltRop::SrcCopy:
        return s;
    case MJBltRop::SrcAnd:
        return s & d;
    case MJBltRop::SrcPaint:
        return s | d;
    case MJBltRop::SrcInvert:
        return s ^ d;
    case MJBltRop::NotSrcCopy:
        return ~s;
    case MJBltRop::DstInvert:
        return ~d;
    case MJBltRop::PatCopy:
        return p;
    case MJBltRop::PatInvert:
        return p ^ d;
    case MJBltRop::Blackness:
        return 0;
    case MJBltRop::Whiteness:
        return 0xFFFFFFu;
    }
    return d;
}

} // namespace

struct MJDC::Impl
{
    MJBitmap* surface = nullptr; // fixed for window contexts
    bool memory = false;
    MJDrawPoint origin;
    bool hasVisible = false;
    QRegion visible;
    State state;
    // Level 1 of RestoreDC is saved[0]; the size of the list is the current depth.
    std::vector<State> saved;

    // BeginPath sets pathOpen, and the drawing calls that support paths then add to path. EndPath
    // swaps it for pathDone, which the calls that draw the path require.
    bool pathOpen = false;
    bool pathDone = false;
    QPainterPath path; // surface coordinates of pixel indices
    // True while the last figure of the path can be continued. When it is false, LineTo and
    // PolyBezierTo first move the path to the current position.
    bool figureOpen = false;

    // A memory context draws on whatever bitmap is selected, which may be none; other contexts
    // keep the surface given at construction. Image() gives null for no bitmap as well as for an
    // empty one, and drawing code tests for that.
    MJBitmap* Target() const { return memory ? state.bitmap : surface; }
    // A state saved before the font was needed has none stored, so after RestoreDC the default is
    // simply made again here.
    const MJFont& Font()
    {
        if (!state.font)
            state.font = MJFont::DefaultGui();
        return *state.font;
    }
    QImage* Image() const
    {
        MJBitmap* b = Target();
        return b ? MJDrawImage(*b) : nullptr;
    }

    // Logical to surface coordinates.
    // Surface coordinates are held within +-2^29, so that sums and sizes
    // never leave the int range.
    static int Sum(long long a, long long b, long long c)
    {
        // The sum is formed in 64 bits and then clamped. Two clamped values differ by at most
        // 2^30, so a width taken from them still fits an int.
        return static_cast<int>(std::clamp(a + b + c, -(1LL << 29), 1LL << 29));
    }
    int SX(int x) const { return Sum(x, state.viewportOrg.x, origin.x); }
    int SY(int y) const { return Sum(y, state.viewportOrg.y, origin.y); }
    QPoint S(MJDrawPoint p) const { return QPoint(SX(p.x), SY(p.y)); }
    QRect S(const MJDrawRect& r) const
    {
        // Logical rectangles leave out their right and bottom edge, while QRect built from two
        // corners includes both, hence the - 1. Left 10 and right 15 become columns 10 to 14, a
        // width of 5.
        return QRect(QPoint(SX(r.left), SY(r.top)), QPoint(SX(r.right) - 1, SY(r.bottom) - 1));
    }

    // Where shapes need scan-converting at all.
    QRect ClipLimit() const { return Clip().boundingRect(); }

    // The surface's own rectangle, cut by the window's visible region and by the selected clip.
    // Code that writes rows through raw pointers relies on the first of these: a pixel inside this
    // region is also inside the image. Without an image the region is empty.
    QRegion Clip() const
    {
        QImage* image = Image();
        if (!image)
            return QRegion();
        QRegion clip(image->rect());
        if (hasVisible)
            clip &= visible;
        if (state.hasClip)
            clip &= state.clip;
        return clip;
    }

    // Colours are looked up when the brush is used, not when it is selected. A hatch takes its
    // gaps from the current background colour and leaves them open in transparent mode; a halftone
    // brush ignores its own colour and mixes the text and background colours.
    Paint BrushPaint(const MJBrush& brush) const
    {
        Paint p;
        switch (brush.style)
        {
        case MJBrushStyle::Solid:
            p.kind = Paint::Kind::Solid;
            p.colour = MJDrawToPixel(brush.colour);
            break;
        case MJBrushStyle::Hatch:
            p.kind = Paint::Kind::Hatch;
            p.colour = MJDrawToPixel(brush.colour);
            p.background = MJDrawToPixel(state.bkColour);
            p.opaqueBackground = state.bkMode == MJBkMode::Opaque;
            p.hatch = brush.hatch;
            break;
        case MJBrushStyle::Halftone:
            p.kind = Paint::Kind::Halftone;
            p.colour = MJDrawToPixel(state.textColour);
            p.background = MJDrawToPixel(state.bkColour);
            break;
        case MJBrushStyle::Null:
            break;
        }
        return p;
    }

    // Fills the pixels of a surface region, inside the clip.
    // A blit without stretching: the source pixel (x, y) of the readable
    // part lands at (x, y) + shift. Rows are combined straight from the
    // source's bits; a repaint copies whole view-sized buffers this way.
    bool CopyPixels(const QImage& source, const QRect& readable, QPoint shift, MJBltRop rop)
    {
        QImage* image = Image();
        if (!image)
            return false;
        // readable has to lie within the source already, as StretchBlt makes sure, because source
        // rows are read below without a further test. The target side is bounded here by the clip.
        const QRegion area = QRegion(readable.translated(shift)) & Clip();
        // Within one picture the areas may overlap (scrolling): read a copy.
        QImage copy;
        const QImage* from = &source;
        QPoint origin(0, 0); // of *from in the source's coordinates
        // Without the copy, scrolling down by one row would read rows that were just overwritten
        // and smear the first row over the rest.
        if (&source == image && !area.isEmpty())
        {
            copy = source.copy(readable);
            from = &copy;
            origin = readable.topLeft();
        }
        std::uint8_t* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        const std::uint8_t* sourceBits = from->constBits();
        const qsizetype sourceStride = from->bytesPerLine();
        for (const QRect& r : area)
        {
            // Undoes the shift and then the copy's own offset. With readable starting at 5 and a
            // shift of 10, target column 17 is source column 7, or column 2 of the copy.
            const int sx = r.left() - shift.x() - origin.x();
            for (int y = r.top(); y <= r.bottom(); ++y)
            {
                auto row = reinterpret_cast<std::uint32_t*>(bits + y * stride) + r.left();
                auto in = reinterpret_cast<const std::uint32_t*>(
                              sourceBits + (y - shift.y() - origin.y()) * sourceStride) +
                          sx;
                const int n = r.width();
                // The plain copy has its own loop so that the operation is not looked up for each
                // pixel. The other loop passes 0 as pattern, which is enough because StretchBlt
                // comes here only with operations that use a source.
                if (rop == MJBltRop::SrcCopy)
                    for (int i = 0; i < n; ++i)
                        row[i] = in[i] | 0xFF000000u;
                else
                    for (int i = 0; i < n; ++i)
                        row[i] = BltCombine(rop, in[i], 0, row[i]) | 0xFF000000u;
            }
        }
        return true;
    }

    // Region fills, wide pens and rectangle frames end here. The region may reach outside the
    // surface, since it is cut to Clip() before any row is touched. A paint of kind None, from a
    // null brush, draws nothing.
    void FillPixels(const QRegion& region, const Paint& paint, MJRop2 rop)
    {
        QImage* image = Image();
        if (!image || paint.kind == Paint::Kind::None)
            return;
        QRegion area = region & Clip();
        // The rows are reached once through the bits: scanLine checks for
        // sharing on every call.
        std::uint8_t* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        for (const QRect& r : area)
            for (int y = r.top(); y <= r.bottom(); ++y)
            {
                auto row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
                // The common case needs neither the pattern nor the old pixel, so whole runs are
                // written at once. QRect::right() is the last column itself, hence the + 1 for the
                // end of the range.
                if (paint.kind == Paint::Kind::Solid && rop == MJRop2::CopyPen)
                {
                    std::fill(row + r.left(), row + r.right() + 1, paint.colour | 0xFF000000u);
                    continue;
                }
                for (int x = r.left(); x <= r.right(); ++x)
                    if (auto c = paint.At(x, y))
                        row[x] = Combine(rop, *c, row[x]);
            }
    }

    // clip is expected to come from Clip(): the contains test is also what keeps x and y inside
    // the image.
    void PlotPixel(const QRegion& clip, int x, int y, std::uint32_t colour, MJRop2 rop)
    {
        QImage* image = Image();
        if (!image || !clip.contains(QPoint(x, y)))
            return;
        auto row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
        row[x] = Combine(rop, colour, row[x]);
    }

    // Dash lengths of a one-pixel pen; empty for a solid line.
    std::vector<int> CosmeticDashes(const MJPen& pen) const
    {
        // Lengths alternate between lit and gap, beginning with lit. DashDot lights steps 0 to 8
        // and 15 to 17 of every 24.
        switch (pen.style)
        {
        case MJPenStyle::Dash:
            return {18, 6};
        case MJPenStyle::Dot:
            return {3, 3};
        case MJPenStyle::DashDot:
            return {9, 6, 3, 6};
        case MJPenStyle::DashDotDot:
            return {9, 3, 3, 3, 3, 3};
        case MJPenStyle::UserStyle:
        {
            // Lengths below 1 count as 1, so a style with entries has a total above zero to divide
            // by.
            std::vector<int> d;
            for (int v : pen.userStyle)
                d.push_back(std::max(v, 1));
            return d;
        }
        default:
            return {};
        }
    }

    // Widths of 1 and below, 0 included, are drawn by stepping from pixel to pixel; wider pens are
    // drawn as regions made by the path stroker.
    bool IsWide(const MJPen& pen) const { return pen.width > 1; }

    // The pixels of a one-pixel line from a to b, leaving out b, as they are
    // lit (true) or a gap of a styled pen (false). The style runs on across
    // the segments of one figure through styleStep. Pixels far outside limit
    // are not produced, so that a line of any length costs no more than the
    // part that can show.
    void CosmeticLine(QPoint a, QPoint b, const std::vector<int>& dashes, long long& styleStep,
                      std::vector<std::pair<QPoint, bool>>& out, const QRect& limit) const
    {
        long long dx = static_cast<long long>(b.x()) - a.x();
        long long dy = static_cast<long long>(b.y()) - a.y();
        long long adx = std::llabs(dx), ady = std::llabs(dy);
        // One pixel is produced per step along the longer axis. From (0, 0) to (5, 2) there are 5,
        // at x = 0 to 4; the end is left for the segment that starts there.
        long long n = std::max(adx, ady);
        long long base = styleStep;
        // The step count moves on before the early returns, so a segment that lies outside the
        // limit still shifts the dashes of the next one by its full length.
        styleStep += n;
        if (n == 0 || limit.isEmpty())
            return;
        bool xMajor = adx >= ady;
        long long major0 = xMajor ? a.x() : a.y(), minor0 = xMajor ? a.y() : a.x();
        int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
        int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
        long long dMajor = xMajor ? adx : ady, dMinor = xMajor ? ady : adx;
        long long lo = (xMajor ? limit.left() : limit.top()) - 1;
        long long hi = (xMajor ? limit.right() : limit.bottom()) + 1;
        // Turns the limit into a range of steps. A line going right from x = -100 with the limit
        // starting at 0 has lo = -1 and first = 99, so the 99 steps before it cost nothing.
        long long first = sMajor > 0 ? lo - major0 : major0 - hi;
        long long last = sMajor > 0 ? hi - major0 : major0 - lo;
        if (dMinor > 0)
        {
            // The steps whose minor coordinate can lie within the limit.
            double mlo = (xMajor ? limit.top() : limit.left()) - 2.0;
            double mhi = (xMajor ? limit.bottom() : limit.right()) + 2.0;
            // Solves for the step at which the line's minor coordinate meets each side of the
            // limit. The bounds are widened before and after, because the floating point result
            // and the rounding to pixels may be off by a step; surplus pixels are dropped by the
            // clip later.
            double t1 = (mlo - minor0) * dMajor / (sMinor * static_cast<double>(dMinor));
            double t2 = (mhi - minor0) * dMajor / (sMinor * static_cast<double>(dMinor));
            first = std::max(first, static_cast<long long>(std::floor(std::min(t1, t2))) - 1);
            last = std::min(last, static_cast<long long>(std::ceil(std::max(t1, t2))) + 1);
        }
        else if (minor0 < (xMajor ? limit.top() : limit.left()) ||
                 minor0 > (xMajor ? limit.bottom() : limit.right()))
            return;
        // Holds the range to the segment itself; n - 1 leaves out the end point.
        first = std::max(first, 0LL);
        last = std::min(last, n - 1);
        long long total = 0;
        for (int d : dashes)
            total += d;
        for (long long i = first; i <= last; ++i)
        {
            bool on = true;
            if (total > 0)
            {
                // The position counts from the start of the figure, not from the first visible
                // step, so clipping does not shift the dashes. With {18, 6}, base 20 and i = 5 it
                // is 25 % 24 = 1, which is lit.
                long long pos = (base + i) % total;
                for (std::size_t k = 0; k < dashes.size(); ++k)
                {
                    if (pos < dashes[k])
                    {
                        on = (k % 2) == 0;
                        break;
                    }
                    pos -= dashes[k];
                }
            }
            // step below is i * dMinor / dMajor rounded to the nearest whole, halves upwards. For
            // (0, 0) to (4, 2) it is (4i + 4) / 8, which gives 0, 1, 1, 2 and so the pixels (0,
            // 0), (1, 1), (2, 1) and (3, 2). The sign is applied afterwards, so a line going up
            // mirrors one going down.
            long long major = major0 + sMajor * i;
            // 128 bits: both factors may come near 2^32.
            long long step = static_cast<long long>(
                (2 * static_cast<__int128>(i) * dMinor + dMajor) / (2 * dMajor));
            long long minor = minor0 + sMinor * step;
            QPoint p = xMajor ? QPoint(static_cast<int>(major), static_cast<int>(minor))
                              : QPoint(static_cast<int>(minor), static_cast<int>(major));
            out.emplace_back(p, on);
        }
    }

    // The pixels a pen draws along polylines (surface coordinates): lit ones
    // in the pen colour; gaps in the background colour in opaque mode.
    void DrawCosmetic(const std::vector<QPolygon>& lines, const MJPen& pen)
    {
        // Pixels are kept in drawing order with repeats. A pixel lit twice is therefore combined
        // twice, and under XorPen it returns to its old value.
        std::vector<std::pair<QPoint, bool>> pixels;
        std::vector<int> dashes = CosmeticDashes(pen);
        QRect limit = Clip().boundingRect();
        for (const QPolygon& line : lines)
        {
            // The dash pattern starts afresh with each polyline but runs on round its corners.
            long long step = 0;
            for (int i = 0; i + 1 < line.size(); ++i)
                CosmeticLine(line[i], line[i + 1], dashes, step, pixels, limit);
        }
        QImage* image = Image();
        if (!image || pixels.empty())
            return;
        const QRegion clip = Clip();
        // Outlines come by the thousand: a clip of one rectangle is tested
        // inline, and the rows are reached through the bits once.
        const bool oneRect = clip.rectCount() == 1;
        // With one rectangle the box is the clip itself; otherwise it goes unused. Either test
        // also keeps the raw row access below inside the image.
        const QRect box = clip.boundingRect();
        std::uint8_t* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        const std::uint32_t colour = MJDrawToPixel(pen.colour);
        const std::uint32_t gap = MJDrawToPixel(state.bkColour);
        const bool opaque = state.bkMode == MJBkMode::Opaque;
        const MJRop2 rop = state.rop2;
        for (const auto& [p, on] : pixels)
        {
            if (!on && !opaque)
                continue;
            const int x = p.x();
            const int y = p.y();
            if (oneRect ? (x < box.left() || x > box.right() || y < box.top() || y > box.bottom())
                        : !clip.contains(p))
                continue;
            auto row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
            row[x] = Combine(rop, on ? colour : gap, row[x]);
        }
    }

    static QRegion RegionOfPixels(const std::vector<std::pair<QPoint, bool>>& pixels)
    {
        QRegion region;
        std::vector<QRect> rects;
        for (auto& [p, on] : pixels)
            rects.emplace_back(p.x(), p.y(), 1, 1);
        // Lines that cross or turn back yield the same pixel more than once, in any order.
        // setRects needs sorted rectangles that do not overlap, so they are ordered by row and
        // column and repeats are removed.
        std::sort(rects.begin(), rects.end(),
                  [](const QRect& a, const QRect& b)
                  { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
        if (!rects.empty())
            region.setRects(rects.data(), static_cast<int>(rects.size()));
        return region;
    }

    // The pixels a one-pixel pen covers (lit or not), to keep fills from them.
    QRegion CosmeticRegion(const std::vector<QPolygon>& lines) const
    {
        // Passing no dashes makes CosmeticLine report the gaps of a styled pen like lit pixels, so
        // a fill stays out of them too. Pixels far outside the clip are missing, which does no
        // harm because fills are clipped as well.
        std::vector<std::pair<QPoint, bool>> pixels;
        QRect limit = Clip().boundingRect();
        for (const QPolygon& line : lines)
        {
            long long step = 0;
            for (int i = 0; i + 1 < line.size(); ++i)
                CosmeticLine(line[i], line[i + 1], {}, step, pixels, limit);
        }
        return RegionOfPixels(pixels);
    }

    // The region a wide pen covers along a path of pixel centres.
    QRegion WideRegion(const QPainterPath& centres, const MJPen& pen) const
    {
        QPainterPathStroker stroker;
        stroker.setWidth(pen.width);
        stroker.setCapStyle(pen.endCap == MJPenEndCap::Flat     ? Qt::FlatCap
                            : pen.endCap == MJPenEndCap::Square ? Qt::SquareCap
                                                                : Qt::RoundCap);
        stroker.setJoinStyle(pen.join == MJPenJoin::Bevel   ? Qt::BevelJoin
                             : pen.join == MJPenJoin::Miter ? Qt::MiterJoin
                                                            : Qt::RoundJoin);
        // Lengths here are multiples of the pen width, unlike the pixel lengths of CosmeticDashes:
        // at width 4 the Dash style repeats 12 pixels of dash and 4 of gap.
        std::vector<int> dashes;
        switch (pen.style)
        {
        case MJPenStyle::Dash:
            dashes = {3, 1};
            break;
        case MJPenStyle::Dot:
            dashes = {1, 1};
            break;
        case MJPenStyle::DashDot:
            dashes = {3, 1, 1, 1};
            break;
        case MJPenStyle::DashDotDot:
            dashes = {3, 1, 1, 1, 1, 1};
            break;
        case MJPenStyle::UserStyle:
            dashes = pen.userStyle;
            break;
        default:
            break;
        }
        if (!dashes.empty())
        {
            // Our lengths are in pixels for user styles and in pen widths
            // otherwise; the stroker counts in pen widths.
            QList<qreal> pattern;
            for (int d : dashes)
                pattern << (pen.style == MJPenStyle::UserStyle
                                ? std::max(d, 1) / static_cast<qreal>(pen.width)
                                : static_cast<qreal>(d));
            // The stroker reads the pattern in pairs of dash and gap, so an odd list repeats its
            // last entry: {3, 1, 2} becomes {3, 1, 2, 2}.
            if (pattern.size() % 2)
                pattern << pattern.back();
            stroker.setDashPattern(pattern);
        }
        QPainterPath outline = stroker.createStroke(centres);
        QRect limit = ClipLimit();
        // A stroke's outline overlaps itself at joins and where the line crosses itself. The
        // winding rule keeps those overlaps filled, where odd-even would punch holes into them.
        outline.setFillRule(Qt::WindingFill);
        return MJDrawRegionFromPath(outline, &limit);
    }

    // Strokes polylines (surface pixel indices) with the selected pen.
    // Answers the pixels covered, so that a fill can leave them alone; a
    // caller that fills nothing may skip working out a one-pixel pen's.
    QRegion Stroke(const std::vector<QPolygon>& lines, bool closed, bool wantOutline = true)
    {
        const MJPen& pen = state.pen;
        if (pen.IsNull())
            return QRegion();
        if (!IsWide(pen))
        {
            // Closing a figure adds its first point again, because CosmeticLine leaves out the end
            // of a segment. The last side is then drawn and its end pixel, already lit as the
            // start, is not drawn twice.
            std::vector<QPolygon> figures = lines;
            if (closed)
                for (QPolygon& f : figures)
                    if (!f.isEmpty() && f.front() != f.back())
                        f << f.front();
            DrawCosmetic(figures, pen);
            return wantOutline ? CosmeticRegion(figures) : QRegion();
        }
        QPainterPath centres;
        for (const QPolygon& line : lines)
        {
            if (line.isEmpty())
                continue;
            // Moves from pixel indices to pixel centres: index 3 becomes 3.5, and a pen of width 3
            // covers 2 to 5, which is exactly pixels 2, 3 and 4.
            QPolygonF f = QPolygonF(line).translated(0.5, 0.5);
            centres.moveTo(f.front());
            for (int i = 1; i < f.size(); ++i)
                centres.lineTo(f[i]);
            // Closing the subpath gives the starting corner a join like the others instead of two
            // end caps.
            if (closed)
                centres.closeSubpath();
        }
        QRegion region = WideRegion(centres, pen);
        FillPixels(region, SolidPaint(pen.colour), state.rop2);
        return region;
    }

    // The line the selected pen follows along a path of pixel indices: a
    // one-pixel pen steps from whole pixel to whole pixel, so it follows the
    // path's figures with their corners rounded to pixels.
    QPainterPath PenCentres(const QPainterPath& path) const
    {
        if (IsWide(state.pen))
            return path;
        QPainterPath rounded;
        rounded.setFillRule(path.fillRule());
        // toSubpathPolygons flattens curves to short lines, and toPolygon rounds their corners to
        // whole pixels. Stroking and filling both take the line from here, so they agree on where
        // the edge runs.
        for (const QPolygonF& f : path.toSubpathPolygons())
            rounded.addPolygon(QPolygonF(f.toPolygon()));
        return rounded;
    }

    QRegion StrokePath(const QPainterPath& path, bool wantOutline = true)
    {
        const MJPen& pen = state.pen;
        if (pen.IsNull())
            return QRegion();
        if (!IsWide(pen))
        {
            std::vector<QPolygon> lines;
            for (const QPolygonF& f : PenCentres(path).toSubpathPolygons())
                lines.push_back(f.toPolygon());
            DrawCosmetic(lines, pen);
            return wantOutline ? CosmeticRegion(lines) : QRegion();
        }
        // The path holds pixel indices, so it gets the same half-pixel shift to pixel centres as
        // the polylines in Stroke.
        QRegion region = WideRegion(path.translated(0.5, 0.5), pen);
        FillPixels(region, SolidPaint(pen.colour), state.rop2);
        return region;
    }

    // Also passed as wantOutline, so that the outline's region is not worked out when no fill will
    // use it.
    bool Fills() const { return !state.brush.IsNull(); }

    void FillShape(const QRegion& inside, const QRegion& outline)
    {
        if (!Fills())
            return;
        // The fill comes after the pen and must leave the pen's pixels alone. Otherwise CopyPen
        // would paint over the outline, and XorPen or Not would combine its pixels a second time.
        FillPixels(inside - outline, BrushPaint(state.brush), state.rop2);
    }

    // Fills a shape that the pen has outlined along centres (pixel indices,
    // by its fill rule): the pixels whose own index lies inside the line the
    // pen followed, less the outline. A pixel inside that line lies beyond
    // the outline's pixel on its row or column, so the fill meets the
    // outline and never shows past it. holes are pixels the outline closes
    // in outside that line, to be filled as well.
    void FillInsideOutline(const QPainterPath& centres, const QRegion& outline,
                           const QRegion& holes = QRegion())
    {
        if (!Fills())
            return;
        // PenCentres gives the line as the pen really drew it, rounded for a one-pixel pen. The
        // half-pixel shift matches the one used for stroking.
        QRect limit = ClipLimit();
        FillShape(MJDrawRegionFromPath(PenCentres(centres).translated(0.5, 0.5), &limit) | holes,
                  outline);
    }

    void Save(std::vector<State>& stack) const { stack.push_back(state); }
};

// Starts without a bitmap. Until SelectBitmap supplies one, Image() is null and drawing calls
// leave without effect.
MJDC::MJDC() : m_impl(std::make_unique<Impl>())
{
    m_impl->memory = true;
}

// Just the address is kept, so the bitmap has to outlive the context.
MJDC::MJDC(MJBitmap& surface) : m_impl(std::make_unique<Impl>())
{
    m_impl->surface = &surface;
}

MJDC::MJDC(MJBitmap& surface, MJDrawPoint origin, const MJRegion& visible)
    : m_impl(std::make_unique<Impl>())
{
    // visible is used in surface coordinates as given, whereas origin is added to what is drawn
    // later and to regions passed to SelectClipRegion.
    m_impl->surface = &surface;
    m_impl->origin = origin;
    m_impl->hasVisible = true;
    m_impl->visible = MJDrawRegion(visible);
}

MJDC::~MJDC() = default;

MJBitmap* MJDC::SelectBitmap(MJBitmap* bitmap)
{
    // Null is the answer both for a context with a fixed surface and when no bitmap was selected
    // before. The bitmap stays the caller's and has to live as long as it is selected.
    if (!m_impl->memory)
        return nullptr;
    MJBitmap* old = m_impl->state.bitmap;
    m_impl->state.bitmap = bitmap;
    return old;
}

MJBitmap* MJDC::GetBitmap() const
{
    return m_impl->Target();
}

MJPen MJDC::SelectPen(const MJPen& pen)
{
    return std::exchange(m_impl->state.pen, pen);
}
MJBrush MJDC::SelectBrush(const MJBrush& brush)
{
    return std::exchange(m_impl->state.brush, brush);
}
MJFont MJDC::SelectFont(const MJFont& font)
{
    // Asks Font() and not the stored value, so the caller receives a real font to select back even
    // if none was set yet.
    MJFont old = m_impl->Font();
    m_impl->state.font = font;
    return old;
}
const MJPen& MJDC::GetPen() const
{
    return m_impl->state.pen;
}
const MJBrush& MJDC::GetBrush() const
{
    return m_impl->state.brush;
}
const MJFont& MJDC::GetFont() const
{
    return m_impl->Font();
}

MJColour MJDC::SetTextColour(MJColour colour)
{
    return std::exchange(m_impl->state.textColour, MJColourRGBPart(colour));
}
MJColour MJDC::GetTextColour() const
{
    return m_impl->state.textColour;
}
MJColour MJDC::SetBkColour(MJColour colour)
{
    return std::exchange(m_impl->state.bkColour, MJColourRGBPart(colour));
}
MJColour MJDC::GetBkColour() const
{
    return m_impl->state.bkColour;
}
MJBkMode MJDC::SetBkMode(MJBkMode mode)
{
    return std::exchange(m_impl->state.bkMode, mode);
}
MJBkMode MJDC::GetBkMode() const
{
    return m_impl->state.bkMode;
}
MJRop2 MJDC::SetRop2(MJRop2 rop)
{
    return std::exchange(m_impl->state.rop2, rop);
}
MJRop2 MJDC::GetRop2() const
{
    return m_impl->state.rop2;
}
MJPolyFillMode MJDC::SetPolyFillMode(MJPolyFillMode mode)
{
    return std::exchange(m_impl->state.fillMode, mode);
}
MJPolyFillMode MJDC::GetPolyFillMode() const
{
    return m_impl->state.fillMode;
}
MJDrawPoint MJDC::SetViewportOrg(MJDrawPoint origin)
{
    // Takes effect on coordinates converted from now on. The clip and the points already in a path
    // are in surface coordinates and stay where they are.
    return std::exchange(m_impl->state.viewportOrg, origin);
}
MJDrawPoint MJDC::OffsetViewportOrg(int dx, int dy)
{
    MJDrawPoint old = m_impl->state.viewportOrg;
    m_impl->state.viewportOrg = MJDrawPoint(old.x + dx, old.y + dy);
    return old;
}
MJDrawPoint MJDC::GetViewportOrg() const
{
    return m_impl->state.viewportOrg;
}

int MJDC::SaveDC()
{
    m_impl->Save(m_impl->saved);
    // The depth after saving is the level that brings this very state back.
    return static_cast<int>(m_impl->saved.size());
}

bool MJDC::RestoreDC(int level)
{
    int depth = static_cast<int>(m_impl->saved.size());
    // Negative levels count back from the latest: with three saved states, -1 means level 3 and -3
    // means level 1.
    if (level < 0)
        level = depth + 1 + level;
    if (level < 1 || level > depth)
        return false;
    // The state is copied out before the list is cut, because the cut removes that entry together
    // with the later ones. Restoring level 2 of 3 leaves one saved state.
    m_impl->state = m_impl->saved[level - 1];
    m_impl->saved.resize(level - 1);
    return true;
}

void MJDC::SelectClipRegion(const MJRegion* region)
{
    State& s = m_impl->state;
    if (!region)
    {
        s.hasClip = false;
        s.clip = QRegion();
        return;
    }
    s.hasClip = true;
    // Replaces the old clip and adds only the context's origin, not the viewport origin.
    // IntersectClipRect and ExcludeClipRect take logical rectangles, which are shifted by both.
    s.clip = MJDrawRegion(*region).translated(m_impl->origin.x, m_impl->origin.y);
}

void MJDC::IntersectClipRect(const MJDrawRect& rect)
{
    State& s = m_impl->state;
    QRegion r(m_impl->S(rect));
    // An empty rectangle must leave nothing drawable: hasClip with an empty region, which is the
    // opposite of having no clip.
    if (rect.IsEmpty())
        r = QRegion();
    if (s.hasClip)
        s.clip &= r;
    else
    {
        // Without a clip region everything is drawable: start from the surface.
        s.clip = r;
        s.hasClip = true;
    }
}

void MJDC::ExcludeClipRect(const MJDrawRect& rect)
{
    State& s = m_impl->state;
    if (!s.hasClip)
    {
        // Excluding needs a region to take away from, so without a clip the whole surface becomes
        // the clip first. A memory context therefore needs its bitmap selected before this call.
        QImage* image = m_impl->Image();
        s.clip = image ? QRegion(image->rect()) : QRegion();
        s.hasClip = true;
    }
    if (!rect.IsEmpty())
        s.clip -= QRegion(m_impl->S(rect));
}

MJDrawRect MJDC::GetClipBox() const
{
    QRegion clip = m_impl->Clip();
    if (clip.isEmpty())
        return MJDrawRect();
    MJDrawRect box = MJDrawFromQt(clip.boundingRect());
    // SX(0) and SY(0) are the whole offset from logical to surface coordinates, so subtracting
    // them leads back to logical ones.
    return box.Offset(-m_impl->SX(0), -m_impl->SY(0));
}

bool MJDC::PtVisible(MJDrawPoint point) const
{
    return m_impl->Clip().contains(m_impl->S(point));
}

MJColour MJDC::GetPixel(int x, int y) const
{
    QPoint p = m_impl->S(MJDrawPoint(x, y));
    QImage* image = m_impl->Image();
    // The clip counts for reading too: a pixel that exists in the bitmap but is clipped away reads
    // as 0xFFFFFFFF.
    if (!image || !m_impl->Clip().contains(p))
        return 0xFFFFFFFFu;
    return MJDrawFromPixel(
        reinterpret_cast<const std::uint32_t*>(image->constScanLine(p.y()))[p.x()]);
}

void MJDC::SetPixel(int x, int y, MJColour colour)
{
    QPoint p = m_impl->S(MJDrawPoint(x, y));
    // Goes by CopyPen whatever raster operation is selected, and the pixel is dropped if it is
    // clipped.
    m_impl->PlotPixel(m_impl->Clip(), p.x(), p.y(), MJDrawToPixel(colour), MJRop2::CopyPen);
}

MJDrawPoint MJDC::MoveTo(MJDrawPoint point)
{
    Impl& d = *m_impl;
    if (d.pathOpen)
    {
        // Within a path a move starts a new figure. The position is kept in logical coordinates in
        // either mode, so a later change of the viewport origin shifts the point from which LineTo
        // starts.
        d.path.moveTo(d.S(point));
        d.figureOpen = true;
    }
    return std::exchange(d.state.position, point);
}

void MJDC::LineTo(MJDrawPoint point)
{
    Impl& d = *m_impl;
    if (d.pathOpen)
    {
        // After BeginPath or a closed figure there is nothing to continue, so a new figure begins
        // at the current position.
        if (!d.figureOpen)
            d.path.moveTo(d.S(d.state.position));
        d.path.lineTo(d.S(point));
        d.figureOpen = true;
    }
    else
        d.Stroke({QPolygon({d.S(d.state.position), d.S(point)})}, false, false);
    d.state.position = point;
}

MJDrawPoint MJDC::GetCurrentPosition() const
{
    return m_impl->state.position;
}

void MJDC::Polyline(const MJDrawPoint* points, int count)
{
    Impl& d = *m_impl;
    // The current position is neither read nor changed by this call.
    if (!points || count < 2)
        return;
    if (d.pathOpen)
    {
        // In a path the points form a figure of their own, which a following LineTo can extend.
        d.path.moveTo(d.S(points[0]));
        for (int i = 1; i < count; ++i)
            d.path.lineTo(d.S(points[i]));
        d.figureOpen = true;
        return;
    }
    QPolygon line;
    for (int i = 0; i < count; ++i)
        line << d.S(points[i]);
    d.Stroke({line}, false, false);
}

void MJDC::PolyBezier(const MJDrawPoint* points, int count)
{
    Impl& d = *m_impl;
    // One start point and three more per curve, so 4, 7, 10 and so on are accepted. Another count
    // draws nothing.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return;
    QPainterPath curve;
    curve.moveTo(d.S(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        curve.cubicTo(d.S(points[i]), d.S(points[i + 1]), d.S(points[i + 2]));
    if (d.pathOpen)
    {
        d.path.addPath(curve);
        d.figureOpen = true;
        return;
    }
    d.StrokePath(curve);
}

void MJDC::PolyBezierTo(const MJDrawPoint* points, int count)
{
    Impl& d = *m_impl;
    // The current position is the start, so the points come in threes: two control points and an
    // end for each curve.
    if (!points || count < 3 || count % 3 != 0)
        return;
    QPainterPath curve;
    curve.moveTo(d.S(d.state.position));
    for (int i = 0; i + 2 < count; i += 3)
        curve.cubicTo(d.S(points[i]), d.S(points[i + 1]), d.S(points[i + 2]));
    // The curve has taken its start from the old position by now. Below, the path's start is read
    // from the curve's first element because the position already holds the end.
    d.state.position = points[count - 1];
    if (d.pathOpen)
    {
        if (!d.figureOpen)
            d.path.moveTo(curve.elementAt(0).x, curve.elementAt(0).y);
        for (int i = 0; i + 2 < count; i += 3)
            d.path.cubicTo(d.S(points[i]), d.S(points[i + 1]), d.S(points[i + 2]));
        d.figureOpen = true;
        return;
    }
    d.StrokePath(curve);
}

void MJDC::Rectangle(const MJDrawRect& rect)
{
    Impl& d = *m_impl;
    if (rect.IsEmpty())
        return;
    QRect r = d.S(rect);
    if (d.pathOpen)
    {
        // A path holds pixel indices, so a rectangle 5 pixels wide from 10 runs from index 10 to
        // 14, a width of 4.
        d.path.addPolygon(QPolygonF(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1)));
        d.path.closeSubpath();
        d.figureOpen = false;
        return;
    }
    const MJPen& pen = d.state.pen;
    QRegion outline;
    if (pen.IsNull())
    {
        // Without a pen the shape is one pixel smaller each way.
        d.FillPixels(QRegion(r.adjusted(0, 0, -1, -1)), d.BrushPaint(d.state.brush), d.state.rop2);
        return;
    }
    // At two or more pixels each way the ring is the outer rectangle less its inside. Anything
    // thinner is left to the polygon stroke in the last branch, as are the styled pens.
    if (pen.style == MJPenStyle::Solid && pen.width <= 1 && r.width() >= 2 && r.height() >= 2)
    {
        // A one-pixel solid frame lights each pixel of the rectangle's edge
        // once: the same pixels as stepping along its four sides, without
        // the steps.
        outline = QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1));
        d.FillPixels(outline, SolidPaint(pen.colour), d.state.rop2);
    }
    else if (pen.style == MJPenStyle::InsideFrame ||
             (pen.style == MJPenStyle::Solid && pen.width > 1))
    {
        // Solid frames are exact rectangles: inside-frame pens lie within the
        // bounds, other wide pens are centred on the outline.
        int w = std::max(pen.width, 1);
        QRect outer = r;
        if (pen.style != MJPenStyle::InsideFrame)
            outer = r.adjusted(-(w - 1) / 2, -(w - 1) / 2, w / 2, w / 2).adjusted(0, 0, -1, -1);
        // The width is held to half the frame, rounded up. A frame 5 wide allows 3, which leaves
        // inner invalid, so a pen thicker than the rectangle fills it solid.
        w = std::min({w, (outer.width() + 1) / 2, (outer.height() + 1) / 2});
        QRect inner = outer.adjusted(w, w, -w, -w);
        outline = QRegion(outer) - (inner.isValid() ? QRegion(inner) : QRegion());
        d.FillPixels(outline, SolidPaint(pen.colour), d.state.rop2);
    }
    else
    {
        QPolygon frame;
        frame << r.topLeft() << QPoint(r.right(), r.top()) << r.bottomRight()
              << QPoint(r.left(), r.bottom());
        outline = d.Stroke({frame}, true, d.Fills());
    }
    d.FillShape(QRegion(r), outline);
}

void MJDC::Ellipse(const MJDrawRect& rect)
{
    Impl& d = *m_impl;
    if (rect.IsEmpty())
        return;
    QRect r = d.S(rect);
    const MJPen& pen = d.state.pen;
    if (d.pathOpen)
    {
        d.path.addEllipse(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
        // addEllipse makes a closed figure, so a following LineTo has to start a new one.
        d.figureOpen = false;
        return;
    }
    if (pen.IsNull())
    {
        QPainterPath inside;
        inside.addEllipse(QRectF(r.x(), r.y(), r.width(), r.height()));
        QRect limit = d.ClipLimit();
        d.FillShape(MJDrawRegionFromPath(inside, &limit), QRegion());
        return;
    }
    QRegion outline;
    QPainterPath centres;
    if (pen.width > 1)
    {
        // Pixel indices of the outline's middle; an inside-frame pen keeps
        // its outer edge on the bounds.
        double inset = pen.style == MJPenStyle::InsideFrame ? pen.width / 2.0 - 0.5 : 0.0;
        centres.addEllipse(QRectF(r.x() + inset, r.y() + inset, r.width() - 1 - 2 * inset,
                                  r.height() - 1 - 2 * inset));
        MJPen solid = pen;
        if (pen.style == MJPenStyle::InsideFrame)
            solid.style = MJPenStyle::Solid;
        outline = d.WideRegion(centres.translated(0.5, 0.5), solid);
        d.FillPixels(outline, SolidPaint(pen.colour), d.state.rop2);
        // A pen wider than the ellipse's tightest bend leaves a hole in its
        // middle that reaches past the line the pen followed; the hole is
        // filled too.
        double a = std::max(r.width(), r.height()) - 1 - 2 * inset;
        double b = std::min(r.width(), r.height()) - 1 - 2 * inset;
        // An ellipse with axes a and b bends tightest with a radius of b * b / (2 * a). The pen
        // closes over that bend when half its width is larger, which comes down to b * b < a *
        // width. For 41 x 21 pixels a is 40 and b is 20, so pens above 10 are tight. Only then is
        // the costly search for enclosed pixels made.
        bool tight = b <= 0 || b * b < a * pen.width;
        d.FillInsideOutline(centres, outline, tight ? Enclosed(outline) : QRegion());
        return;
    }
    centres.addEllipse(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
    outline = d.StrokePath(centres, d.Fills());
    d.FillInsideOutline(centres, outline);
}

void MJDC::Polygon(const MJDrawPoint* points, int count)
{
    if (points && count >= 2)
        PolyPolygon(points, &count, 1);
}

void MJDC::PolyPolygon(const MJDrawPoint* points, const int* counts, int polygons)
{
    Impl& d = *m_impl;
    // points must hold as many entries as the counts add up to, since no length is passed to test
    // against.
    if (!points || !counts || polygons <= 0)
        return;
    // The figures are kept apart for the pen but joined in one area for the brush, so overlapping
    // polygons cut holes into each other under the alternate rule.
    std::vector<QPolygon> figures;
    QPainterPath area;
    area.setFillRule(d.state.fillMode == MJPolyFillMode::Winding ? Qt::WindingFill
                                                                 : Qt::OddEvenFill);
    int start = 0;
    for (int p = 0; p < polygons; ++p)
    {
        int n = std::max(counts[p], 0);
        QPolygon figure;
        for (int i = 0; i < n; ++i)
            figure << d.S(points[start + i]);
        // start moves on even when the figure is skipped as too short; otherwise the following
        // polygons would read the wrong points.
        start += n;
        if (figure.size() < 2)
            continue;
        figures.push_back(figure);
        QPolygonF closed(figure);
        closed << closed.front();
        area.addPolygon(closed);
    }
    if (d.pathOpen)
    {
        // Only the geometry goes into the path. The fill mode is read when the path is filled, so
        // it may still change until then.
        for (const QPolygon& f : figures)
        {
            d.path.addPolygon(QPolygonF(f));
            d.path.closeSubpath();
        }
        d.figureOpen = false;
        return;
    }
    QRect limit = d.ClipLimit();
    if (d.state.pen.IsNull())
    {
        d.FillShape(MJDrawRegionFromPath(area, &limit), QRegion());
        return;
    }
    QRegion outline = d.Stroke(figures, true, d.Fills());
    d.FillInsideOutline(area, outline);
}

void MJDC::BeginPath()
{
    // Drops a path that was open or finished but not drawn.
    m_impl->path = QPainterPath();
    m_impl->pathOpen = true;
    m_impl->pathDone = false;
    m_impl->figureOpen = false;
}

void MJDC::EndPath()
{
    // Without BeginPath nothing is marked as done, and the calls that draw a path go on answering
    // false.
    if (!m_impl->pathOpen)
        return;
    m_impl->pathOpen = false;
    m_impl->pathDone = true;
}

void MJDC::AbortPath()
{
    // Besides cancelling, this is how the calls that draw a path use it up: a second FillPath
    // without a new path answers false.
    m_impl->path = QPainterPath();
    m_impl->pathOpen = false;
    m_impl->pathDone = false;
}

void MJDC::CloseFigure()
{
    if (m_impl->pathOpen && m_impl->figureOpen)
    {
        // The current position stays at the last point drawn to, not at the start of the closed
        // figure, and the next LineTo begins there.
        m_impl->path.closeSubpath();
        m_impl->figureOpen = false;
    }
}

bool MJDC::FillPath()
{
    Impl& d = *m_impl;
    if (!d.pathDone)
        return false;
    // Points were converted to surface coordinates as they were added, while the brush, fill mode
    // and clip are those of this moment.
    QPainterPath area = d.path;
    area.setFillRule(d.state.fillMode == MJPolyFillMode::Winding ? Qt::WindingFill
                                                                 : Qt::OddEvenFill);
    // Open figures are filled as if closed.
    QRect limit = d.ClipLimit();
    d.FillPixels(MJDrawRegionFromPath(area, &limit), d.BrushPaint(d.state.brush), d.state.rop2);
    AbortPath();
    return true;
}

bool MJDC::StrokePath()
{
    Impl& d = *m_impl;
    if (!d.pathDone)
        return false;
    // Open figures stay open here, whereas StrokeAndFillPath adds the closing side.
    d.StrokePath(d.path);
    AbortPath();
    return true;
}

bool MJDC::StrokeAndFillPath()
{
    Impl& d = *m_impl;
    if (!d.pathDone)
        return false;
    QPainterPath area = d.path;
    area.setFillRule(d.state.fillMode == MJPolyFillMode::Winding ? Qt::WindingFill
                                                                 : Qt::OddEvenFill);
    QRect limit = d.ClipLimit();
    if (d.state.pen.IsNull())
    {
        d.FillShape(MJDrawRegionFromPath(area, &limit), QRegion());
        AbortPath();
        return true;
    }
    QPainterPath closed;
    closed.setFillRule(area.fillRule());
    // Each figure gets its first point again at the end, so the pen draws the side that the fill
    // needs as its boundary. Stroking and filling then use the same closed path.
    for (QPolygonF f : d.path.toSubpathPolygons())
    {
        if (!f.isEmpty() && f.front() != f.back())
            f << f.front();
        closed.addPolygon(f);
    }
    QRegion outline = d.StrokePath(closed, d.Fills());
    d.FillInsideOutline(closed, outline);
    AbortPath();
    return true;
}

void MJDC::FillRegion(const MJRegion& region, const MJBrush& brush)
{
    Impl& d = *m_impl;
    // The region is logical, so the full offset is added. CopyPen is used whatever operation is
    // selected; PaintRegion differs in taking both the selected brush and the selected operation.
    d.FillPixels(MJDrawRegion(region).translated(d.SX(0), d.SY(0)), d.BrushPaint(brush),
                 MJRop2::CopyPen);
}

void MJDC::PaintRegion(const MJRegion& region)
{
    Impl& d = *m_impl;
    d.FillPixels(MJDrawRegion(region).translated(d.SX(0), d.SY(0)), d.BrushPaint(d.state.brush),
                 d.state.rop2);
}

void MJDC::InvertRegion(const MJRegion& region)
{
    Impl& d = *m_impl;
    // Not ignores the colour, but the paint must be a solid one because a paint of kind None draws
    // nothing. Inverting the same region again restores it.
    d.FillPixels(MJDrawRegion(region).translated(d.SX(0), d.SY(0)), SolidPaint(0), MJRop2::Not);
}

void MJDC::FrameRegion(const MJRegion& region, const MJBrush& brush, int width, int height)
{
    Impl& d = *m_impl;
    // The frame is the region less the region shrunk by the frame's size.
    QRegion r = MJDrawRegion(region).translated(d.SX(0), d.SY(0));
    // A pixel stays in shrunk if its neighbours up to width to either side and up to height above
    // and below all belong to the region. A 10 x 10 region with width 2 and height 1 shrinks to 6
    // x 8. Going through each distance, not just the largest, makes narrow gaps inside the region
    // count as edges.
    QRegion shrunk = r;
    for (int i = 1; i <= std::max(width, 0); ++i)
        shrunk &= r.translated(i, 0) & r.translated(-i, 0);
    for (int i = 1; i <= std::max(height, 0); ++i)
        shrunk &= r.translated(0, i) & r.translated(0, -i);
    d.FillPixels(r - shrunk, d.BrushPaint(brush), MJRop2::CopyPen);
}

void MJDC::FillRect(const MJDrawRect& rect, const MJBrush& brush)
{
    if (!rect.IsEmpty())
        m_impl->FillPixels(QRegion(m_impl->S(rect)), m_impl->BrushPaint(brush), MJRop2::CopyPen);
}

void MJDC::FillSolidRect(const MJDrawRect& rect, MJColour colour)
{
    // The background colour stays changed afterwards, even for an empty rectangle. Draw3dRect and
    // DrawEdge therefore save it and put it back.
    SetBkColour(colour);
    if (!rect.IsEmpty())
        m_impl->FillPixels(QRegion(m_impl->S(rect)), SolidPaint(colour), MJRop2::CopyPen);
}

void MJDC::FrameRect(const MJDrawRect& rect, const MJBrush& brush)
{
    if (rect.IsEmpty())
        return;
    QRect r = m_impl->S(rect);
    // In a rectangle one or two pixels wide or high the inner part is empty, and the frame covers
    // it all.
    QRegion frame = QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1));
    m_impl->FillPixels(frame, m_impl->BrushPaint(brush), MJRop2::CopyPen);
}

void MJDC::InvertRect(const MJDrawRect& rect)
{
    if (!rect.IsEmpty())
        m_impl->FillPixels(QRegion(m_impl->S(rect)), SolidPaint(0), MJRop2::Not);
}

void MJDC::Draw3dRect(const MJDrawRect& rect, MJColour topLeft, MJColour bottomRight)
{
    int x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    if (cx <= 0 || cy <= 0)
        return;
    Impl& d = *m_impl;
    MJColour bk = d.state.bkColour;
    // The top and left sides stop one pixel short, so the top right and bottom left corners take
    // the second colour. In a 10 x 10 rectangle the top covers columns 0 to 8 and the right side
    // is column 9 in full.
    FillSolidRect(MJDrawRect(x, y, x + cx - 1, y + 1), topLeft);
    FillSolidRect(MJDrawRect(x, y, x + 1, y + cy - 1), topLeft);
    FillSolidRect(MJDrawRect(x + cx - 1, y, x + cx, y + cy), bottomRight);
    FillSolidRect(MJDrawRect(x, y + cy - 1, x + cx, y + cy), bottomRight);
    d.state.bkColour = bk;
}

bool MJDC::DrawEdge(MJDrawRect& rect, unsigned edge, unsigned borders)
{
    struct Ring
    {
        unsigned raised, sunken;
        MJSysColour raisedTL, raisedBR, sunkenTL, sunkenBR;
    };
    const Ring rings[2] = {
        {MJEdge::RaisedOuter, MJEdge::SunkenOuter, MJSysColour::Light3D, MJSysColour::DkShadow3D,
         MJSysColour::Shadow3D, MJSysColour::Highlight3D},
        {MJEdge::RaisedInner, MJEdge::SunkenInner, MJSysColour::Highlight3D, MJSysColour::Shadow3D,
         MJSysColour::DkShadow3D, MJSysColour::Light3D},
    };
    MJDrawRect r = rect;
    MJColour bk = m_impl->state.bkColour;
    // Rings are drawn from the outside inwards, and r shrinks by one pixel on the sides that were
    // asked for. A ring with neither bit set takes no space, and raised wins if both are set.
    for (const Ring& ring : rings)
    {
        bool raised = (edge & ring.raised) != 0;
        bool sunken = (edge & ring.sunken) != 0;
        if (!raised && !sunken)
            continue;
        if (r.IsEmpty())
            break;
        MJColour tl = MJGetSysColour(raised ? ring.raisedTL : ring.sunkenTL);
        MJColour br = MJGetSysColour(raised ? ring.raisedBR : ring.sunkenBR);
        // Top and left stop one short of a right or bottom side, so that the
        // far corners take the bottom-right colour.
        int topEnd = (borders & MJBorder::Right) ? r.right - 1 : r.right;
        int leftEnd = (borders & MJBorder::Bottom) ? r.bottom - 1 : r.bottom;
        if (borders & MJBorder::Top)
            FillSolidRect(MJDrawRect(r.left, r.top, topEnd, r.top + 1), tl);
        if (borders & MJBorder::Left)
            FillSolidRect(MJDrawRect(r.left, r.top, r.left + 1, leftEnd), tl);
        if (borders & MJBorder::Bottom)
            FillSolidRect(MJDrawRect(r.left, r.bottom - 1, r.right, r.bottom), br);
        if (borders & MJBorder::Right)
            FillSolidRect(MJDrawRect(r.right - 1, r.top, r.right, r.bottom), br);
        r = MJDrawRect(r.left + ((borders & MJBorder::Left) ? 1 : 0),
                       r.top + ((borders & MJBorder::Top) ? 1 : 0),
                       r.right - ((borders & MJBorder::Right) ? 1 : 0),
                       r.bottom - ((borders & MJBorder::Bottom) ? 1 : 0));
    }
    // r is now what lies within the drawn sides: the part filled as the middle and, with Adjust,
    // handed back to the caller.
    if ((borders & MJBorder::Middle) && !r.IsEmpty())
        FillSolidRect(r, MJGetSysColour(MJSysColour::BtnFace));
    m_impl->state.bkColour = bk;
    if (borders & MJBorder::Adjust)
        rect = r;
    return true;
}

void MJDC::DrawFocusRect(const MJDrawRect& rect)
{
    if (rect.IsEmpty())
        return;
    Impl& d = *m_impl;
    QImage* image = d.Image();
    if (!image)
        return;
    QRect r = d.S(rect);
    QRegion frame = QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1));
    frame &= d.Clip();
    for (const QRect& part : frame)
        for (int y = part.top(); y <= part.bottom(); ++y)
        {
            auto row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
            // Every second pixel has its three colour bytes inverted and its top byte left alone,
            // so drawing the same rectangle again removes it. The pattern follows surface
            // coordinates, which means the second call has to hit the same place.
            for (int x = part.left(); x <= part.right(); ++x)
                if (((x + y) & 1) == 0)
                    row[x] ^= 0x00FFFFFFu;
        }
}

bool MJDC::StretchBlt(int x, int y, int width, int height, const MJDC* source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, MJBltRop rop)
{
    Impl& d = *m_impl;
    QImage* image = d.Image();
    bool usesSource = NeedsSource(rop);
    // Stays null when the operation needs no source, even if one was passed, so PatBlt can hand
    // over a null source and zero sizes.
    const QImage* sourceImage = usesSource && source ? source->m_impl->Image() : nullptr;
    if (!image || width == 0 || height == 0 ||
        (usesSource && (!sourceImage || sourceWidth == 0 || sourceHeight == 0)))
        return false;
    // Opposite signs of the two extents mirror the picture; two negative ones cancel out.
    bool mirrorX = (width < 0) != (usesSource && sourceWidth < 0);
    bool mirrorY = (height < 0) != (usesSource && sourceHeight < 0);
    // A negative extent runs back from the given pixel: (3, -4) covers 3 to 0.
    auto first = [](int at, int extent) { return extent < 0 ? at + extent + 1 : at; };
    QRect dst = d.S(MJDrawRect(first(x, width), first(y, height), first(x, width) + std::abs(width),
                               first(y, height) + std::abs(height)));
    int sw = std::abs(sourceWidth), sh = std::abs(sourceHeight);
    QPoint s0;
    if (usesSource)
        s0 = source->m_impl->S(
            MJDrawPoint(first(sourceX, sourceWidth), first(sourceY, sourceHeight)));
    QRect readable;
    // Cut to the source's image, so nothing outside it is read. The source context's clip plays no
    // part.
    if (usesSource)
        readable = QRect(s0.x(), s0.y(), sw, sh) & sourceImage->rect();
    // With equal sizes and no mirroring each pixel maps to one other, so the faster row copy does
    // the work.
    if (usesSource && !mirrorX && !mirrorY && sw == dst.width() && sh == dst.height())
        return d.CopyPixels(*sourceImage, readable, dst.topLeft() - s0, rop);
    // Read the source first: it may be the same picture (scrolling). Only
    // the part inside the source picture is read.
    QImage from;
    if (usesSource)
        from = sourceImage->copy(readable);
    Paint pattern = d.BrushPaint(d.state.brush);
    // Hatch gaps take the background colour in a blit whatever the background mode. A null brush
    // still yields no pattern.
    pattern.opaqueBackground = true;
    QRegion area = QRegion(dst) & d.Clip();
    // The readable part in the source rectangle's own coordinates.
    QRect sourceBounds = usesSource ? readable.translated(-s0.x(), -s0.y()) : QRect();
    for (const QRect& r : area)
        for (int py = r.top(); py <= r.bottom(); ++py)
        {
            auto row = reinterpret_cast<std::uint32_t*>(image->scanLine(py));
            int j = py - dst.top();
            if (mirrorY)
                j = dst.height() - 1 - j;
            // Samples the source at the middle of the target row, in 64 bits against overflow. Two
            // source rows over four target rows give 2/8, 6/8, 10/8 and 14/8, that is rows 0, 0, 1
            // and 1. The result stays below sh because 2j + 1 is less than twice the height.
            int fy = usesSource ? static_cast<int>((2LL * j + 1) * sh / (2LL * dst.height())) : 0;
            for (int px = r.left(); px <= r.right(); ++px)
            {
                std::uint32_t s = 0;
                if (usesSource)
                {
                    int i = px - dst.left();
                    if (mirrorX)
                        i = dst.width() - 1 - i;
                    int fx = static_cast<int>((2LL * i + 1) * sw / (2LL * dst.width()));
                    // Pixels from outside the source picture are not drawn.
                    if (!sourceBounds.contains(fx, fy))
                        continue;
                    // from holds just the readable part, so its offset within the source rectangle
                    // is subtracted from both coordinates.
                    s = reinterpret_cast<const std::uint32_t*>(
                        from.constScanLine(fy - sourceBounds.top()))[fx - sourceBounds.left()];
                }
                std::uint32_t p = 0;
                if (rop == MJBltRop::PatCopy || rop == MJBltRop::PatInvert)
                {
                    auto c = pattern.At(px, py);
                    // With a null brush the target pixel stays as it was.
                    if (!c)
                        continue;
                    p = *c;
                }
                row[px] = BltCombine(rop, s, p, row[px]) | 0xFF000000u;
            }
        }
    return true;
}

bool MJDC::BitBlt(int x, int y, int width, int height, const MJDC* source, int sourceX, int sourceY,
                  MJBltRop rop)
{
    // Negative sizes are refused here, whereas StretchBlt accepts them and mirrors.
    if (width <= 0 || height <= 0)
        return false;
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool MJDC::PatBlt(int x, int y, int width, int height, MJBltRop rop)
{
    if (NeedsSource(rop) || width <= 0 || height <= 0)
        return false;
    return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

namespace
{

// A window's frame in whole pixels: a title bar of twice the line width.
QRegion WindowFrameGlyph(const QRect& r, int line)
{
    QRegion frame(r);
    QRect hole = r.adjusted(line, 2 * line, -line, -line);
    if (hole.isValid())
        frame -= QRegion(hole);
    return frame;
}

// The six symbols in a square cell. The window buttons' symbols are laid out
// on whole pixels, so that even in a small button the frames keep their
// holes and the cross its arms.
QRegion SymbolRegion(MJSymbolGlyph glyph, QRectF cell)
{
    // The cell is taken to be square: its width scales both directions.
    double s = cell.width();
    auto at = [&cell, s](double fx, double fy)
    { return QPointF(cell.x() + fx * s, cell.y() + fy * s); };
    double stroke = std::max(1.5, s / 8.0);
    // The square the window symbols fill, and their line width.
    QRect c = cell.toRect();
    // A cell of 16 gives a margin of 2, a box of n = 12 and a line width of 1. The figures in the
    // cases below use this cell.
    int margin = std::max(1, c.width() / 8);
    QRect box = c.adjusted(margin, margin, -margin, -margin);
    int n = box.width();
    int lineWidth = std::max(1, static_cast<int>(std::lround(c.width() / 14.0)));
    bool windowSymbol = glyph == MJSymbolGlyph::Minimise || glyph == MJSymbolGlyph::Maximise ||
                        glyph == MJSymbolGlyph::Restore || glyph == MJSymbolGlyph::Close;
    if (windowSymbol && n < 2)
        return QRegion(); // too small a cell to show one
    QPainterPath path;
    switch (glyph)
    {
    case MJSymbolGlyph::Check:
    {
        QPainterPath line;
        line.moveTo(at(0.25, 0.5));
        line.lineTo(at(0.42, 0.7));
        line.lineTo(at(0.75, 0.3));
        QPainterPathStroker stroker;
        stroker.setWidth(stroke);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        // The stroke is turned into an area here so that the check mark can be filled like the
        // other symbols.
        path = stroker.createStroke(line);
        break;
    }
    case MJSymbolGlyph::RightArrow:
    {
        QPolygonF triangle;
        triangle << at(0.35, 0.2) << at(0.65, 0.5) << at(0.35, 0.8);
        path.addPolygon(triangle);
        path.closeSubpath();
        break;
    }
    case MJSymbolGlyph::Minimise:
    {
        // A bar along the bottom of the square, centred.
        int width = std::max(2, (3 * n + 2) / 4);
        // With n = 12 the bar is (36 + 2) / 4 = 9 wide and starts 3 pixels into the cell. Its
        // lower edge lies on the bottom of the box, and it is two line widths high.
        int left = c.x() + (c.width() - width) / 2;
        return QRegion(left, box.bottom() + 1 - 2 * lineWidth, width, 2 * lineWidth);
    }
    case MJSymbolGlyph::Maximise:
        return WindowFrameGlyph(box, lineWidth);
    case MJSymbolGlyph::Restore:
    {
        // Two windows, the front one lower left over the back one.
        int side = n - std::max(2, n / 4);
        // With n = 12 both windows are 9 pixels square and offset by 3. The front window's whole
        // square is taken out of the back one first, so the back frame does not show through the
        // front one's hole.
        QRect back(box.right() + 1 - side, box.y(), side, side);
        QRect front(box.x(), box.bottom() + 1 - side, side, side);
        return (WindowFrameGlyph(back, lineWidth) - QRegion(front)) |
               WindowFrameGlyph(front, lineWidth);
    }
    case MJSymbolGlyph::Close:
    {
        // Two diagonals, each row of them a few pixels wide.
        int thick = std::max(2, (n + 2) / 5);
        // With n = 12 the arms are 2 wide over 11 rows. The last row starts at offset 10 and
        // covers 10 and 11, so the cross ends exactly at the box's right edge.
        int rows = std::max(1, n - thick + 1);
        int top = box.y() + (n - rows) / 2;
        QRegion cross;
        for (int i = 0; i < rows; ++i)
        {
            cross |= QRegion(box.x() + i, top + i, thick, 1);
            cross |= QRegion(box.x() + rows - 1 - i, top + i, thick, 1);
        }
        return cross;
    }
    }
    path.setFillRule(Qt::WindingFill);
    return MJDrawRegionFromPath(path);
}

} // namespace

namespace
{

// The advance of each character with the justification space added: the
// first `count` spaces share `extra` pixels, each taking extra / count and
// the first extra % count of them one more.
std::vector<int> JustifiedAdvances(const MJFont& font, const std::u32string& chars, int extra,
                                   int count)
{
    std::vector<int> advances;
    advances.reserve(chars.size());
    int spaces = 0;
    for (char32_t c : chars)
    {
        int advance = font.GetAdvance(c);
        if (c == U' ' && count > 0 && extra != 0 && spaces < count)
        {
            // Seven extra pixels over three spaces become 3, 2 and 2. A negative extra works
            // alike, since division rounds towards zero and leaves a negative remainder: -7 gives
            // -3, -2 and -2. The parts therefore add up to extra.
            advance +=
                extra / count + (spaces < std::abs(extra % count) ? (extra < 0 ? -1 : 1) : 0);
            ++spaces;
        }
        advances.push_back(advance);
    }
    return advances;
}

} // namespace

bool MJDC::ExtTextOut(int x, int y, unsigned options, const MJDrawRect* rect, std::string_view text)
{
    Impl& d = *m_impl;
    QImage* image = d.Image();
    if (!image)
        return false;
    const MJFont& font = d.Font();
    const MJFont::Impl& f = *font.GetImpl();
    std::vector<int> offsets;
    std::u32string chars = MJDrawDecodeUtf8(text, &offsets);
    std::vector<int> advances =
        JustifiedAdvances(font, chars, d.state.justifyExtra, d.state.justifyCount);
    int width = 0;
    for (int advance : advances)
        width += advance;
    // Stops at the largest int, because text far to the right or of great width would otherwise
    // overflow the sum.
    auto far = [](int at, int extent)
    { return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(at) + extent)); };
    QRect cells = d.S(MJDrawRect(x, y, far(x, width), far(y, f.metrics.height)));

    // Narrowed by the rectangle when asked, this clip then holds for the background as well as the
    // characters.
    QRegion clip = d.Clip();
    if (rect && (options & MJTextOut::Clipped))
        clip &= QRegion(d.S(*rect));
    Paint background = SolidPaint(d.state.bkColour);
    // An opaque rectangle replaces the background behind the character cells; it is not drawn in
    // addition to it. Both have to come before the characters, which they would otherwise cover.
    if (rect && (options & MJTextOut::Opaque))
        d.FillPixels(QRegion(d.S(*rect)) & clip, background, MJRop2::CopyPen);
    else if (d.state.bkMode == MJBkMode::Opaque)
        d.FillPixels(QRegion(cells) & clip, background, MJRop2::CopyPen);
    // Tested after the background, so an empty text with an opaque rectangle still clears that
    // rectangle.
    if (chars.empty() || clip.isEmpty())
        return true;

    if (f.symbol)
    {
        int cx = cells.x();
        for (std::size_t i = 0; i < chars.size(); ++i)
        {
            char32_t c = chars[i];
            // The character's code is passed on as the glyph, so this list and the values of
            // MJSymbolGlyph have to agree. Other characters draw nothing but still take up their
            // advance.
            if (c == 'a' || c == '8' || c == '0' || c == '1' || c == '2' || c == 'r')
            {
                QRegion glyph = SymbolRegion(static_cast<MJSymbolGlyph>(c),
                                             QRectF(cx, cells.y(), f.pixelSize, f.pixelSize));
                d.FillPixels(glyph & clip, SolidPaint(d.state.textColour), MJRop2::CopyPen);
            }
            cx += advances[i];
        }
        return true;
    }

    QPainter painter(image);
    painter.setClipRegion(clip);
    painter.setFont(f.font);
    painter.setPen(QColor(MJGetRValue(d.state.textColour), MJGetGValue(d.state.textColour),
                          MJGetBValue(d.state.textColour)));
    // y is the top of the text, while QPainter places text by its baseline, so the ascent is
    // added.
    int baseline = cells.y() + f.metrics.ascent;
    int cx = cells.x();
    for (std::size_t i = 0; i < chars.size(); ++i)
    {
        // Characters are drawn one at a time at positions summed from the advances. A single call
        // for the whole string would let Qt space them, and the result could differ from the
        // measured extents and drop the justification.
        painter.drawText(QPoint(cx, baseline), QString::fromUcs4(&chars[i], 1));
        cx += advances[i];
    }
    return true;
}

bool MJDC::TextOut(int x, int y, std::string_view text)
{
    return ExtTextOut(x, y, 0, nullptr, text);
}

MJDrawSize MJDC::GetTextExtent(std::string_view text) const
{
    const State& s = m_impl->state;
    // Has to measure as ExtTextOut draws: the font's plain extent without justification, the
    // justified advances with it.
    if (s.justifyExtra == 0 || s.justifyCount <= 0)
        return m_impl->Font().GetTextExtent(text);
    int width = 0;
    for (int advance :
         JustifiedAdvances(m_impl->Font(), MJDrawDecodeUtf8(text), s.justifyExtra, s.justifyCount))
        width += advance;
    return {width, m_impl->Font().GetMetrics().height};
}

MJDrawSize MJDC::GetTextExtentExPoint(std::string_view text, int maxExtent, int* fit,
                                      std::vector<int>* ends) const
{
    const State& s = m_impl->state;
    if (s.justifyExtra == 0 || s.justifyCount <= 0)
    {
        int n = m_impl->Font().GetFitCount(text, maxExtent, ends);
        if (fit)
            *fit = n;
        // The last end is the whole extent: no need to measure twice.
        if (ends)
            return {ends->empty() ? 0 : ends->back(), m_impl->Font().GetMetrics().height};
        return GetTextExtent(text);
    }
    std::vector<int> offsets;
    // offsets holds the byte at which each character starts, needed because fit is counted in
    // bytes and ends has one entry per character.
    std::u32string chars = MJDrawDecodeUtf8(text, &offsets);
    std::vector<int> advances =
        JustifiedAdvances(m_impl->Font(), chars, s.justifyExtra, s.justifyCount);
    if (ends)
        ends->clear();
    int width = 0;
    int n = 0;
    for (std::size_t i = 0; i < chars.size(); ++i)
    {
        width += advances[i];
        if (ends)
            ends->push_back(width);
        // n equals offsets[i] only while all earlier characters have fitted, so a later drop in
        // width, as from a negative extra, cannot resume the count. If "a" and a two-byte letter
        // fit, n goes from 0 to 1 and then to 3.
        if (width <= maxExtent && n == offsets[i])
            n = i + 1 < chars.size() ? offsets[i + 1] : static_cast<int>(text.size());
    }
    if (fit)
        *fit = n;
    return {width, m_impl->Font().GetMetrics().height};
}

void MJDC::SetTextJustification(int extra, int count)
{
    // A count of zero or below switches justification off. Both values are cleared together, so no
    // division by a zero count can follow.
    m_impl->state.justifyExtra = count > 0 ? extra : 0;
    m_impl->state.justifyCount = count > 0 ? count : 0;
}

MJTextMetrics MJDC::GetTextMetrics() const
{
    return m_impl->Font().GetMetrics();
}

std::string MJDC::AbbreviateText(std::string_view text, int width) const
{
    return m_impl->Font().AbbreviateText(text, width);
}

int MJDC::DrawText(std::string_view text, MJDrawRect& rect, unsigned format)
{
    Impl& d = *m_impl;
    // Formatted text lays itself out: justification is for text outputs.
    struct JustificationOff
    {
        // s has to be declared first: members are initialised in order of declaration, and the
        // next two read through it. The constructor's body clears the values only after they are
        // saved, and the destructor puts them back on each way out.
        State& s;
        int extra = s.justifyExtra;
        int count = s.justifyCount;
        explicit JustificationOff(State& state) : s(state) { s.justifyExtra = s.justifyCount = 0; }
        ~JustificationOff()
        {
            s.justifyExtra = extra;
            s.justifyCount = count;
        }
    } off(d.state);
    const MJTextMetrics metrics = d.Font().GetMetrics();
    // Lines, with "&" prefixes resolved: the byte offset of the character to
    // underline in each line, or -1.
    struct Line
    {
        std::string text;
        int underline = -1;
    };
    // There is one line from the start, so an empty text still counts as one line high.
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        // "\r\n" counts as one break, and a lone '\r' or '\n' as one too. With SingleLine they
        // stay in the text as characters.
        if (!(format & MJTextFormat::SingleLine) && (c == '\n' || c == '\r'))
        {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        // "&&" becomes a plain '&', and a single '&' vanishes and marks the character after it:
        // "Sa&ve" turns into "Save" with underline 2. At the end of the text it is just dropped,
        // and if a line has several marks the last one counts.
        if (!(format & MJTextFormat::NoPrefix) && c == '&')
        {
            if (i + 1 < text.size() && text[i + 1] == '&')
            {
                lines.back().text += '&';
                ++i;
            }
            else if (i + 1 < text.size())
                lines.back().underline = static_cast<int>(lines.back().text.size());
            continue;
        }
        lines.back().text += c;
    }
    int width = rect.Width();
    if (format & MJTextFormat::EndEllipsis)
        for (Line& line : lines)
        {
            std::string shown = AbbreviateText(line.text, width);
            // The mark goes if its character was cut off or falls into the last three bytes, where
            // the dots are: in "Docu..." that is from offset 4. The size is made signed first,
            // since subtracting 3 from a shorter unsigned size would wrap to a huge number.
            if (shown != line.text && line.underline >= static_cast<int>(shown.size()) - 3)
                line.underline = -1;
            line.text = shown;
        }
    int textHeight = metrics.height * static_cast<int>(lines.size());
    // Measures after prefixes and ellipses are dealt with, so the size is that of the text as
    // shown. Only the right and bottom of rect change, and nothing is drawn.
    if (format & MJTextFormat::CalcRect)
    {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, GetTextExtent(line.text).cx);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + textHeight;
        return textHeight;
    }
    int top = rect.top;
    if (format & MJTextFormat::SingleLine)
    {
        if (format & MJTextFormat::VCenter)
            top = rect.top + (rect.Height() - metrics.height) / 2;
        else if (format & MJTextFormat::Bottom)
            top = rect.bottom - metrics.height;
    }
    unsigned options = (format & MJTextFormat::NoClip) ? 0 : MJTextOut::Clipped;
    for (const Line& line : lines)
    {
        int lineWidth = GetTextExtent(line.text).cx;
        int left = rect.left;
        // A line wider than the rectangle gives a negative offset and starts left of it, so both
        // ends are cut alike when clipping is on.
        if (format & MJTextFormat::Center)
            left = rect.left + (width - lineWidth) / 2;
        else if (format & MJTextFormat::Right)
            left = rect.right - lineWidth;
        ExtTextOut(left, top, options, &rect, line.text);
        if (line.underline >= 0)
        {
            std::string_view all(line.text);
            // The bar runs from the width of the text before the marked character to the width
            // including it, so it follows the same measuring that placed the text.
            int from = left + GetTextExtent(all.substr(0, line.underline)).cx;
            std::vector<int> offsets;
            MJDrawDecodeUtf8(all.substr(line.underline), &offsets);
            // offsets[1] is where the second character starts, and so the byte length of the
            // marked one. When nothing follows it, the end of the line is used.
            std::size_t next = offsets.size() > 1 ? line.underline + offsets[1] : all.size();
            int to = left + GetTextExtent(all.substr(0, next)).cx;
            QRegion bar(
                d.S(MJDrawRect(from, top + metrics.ascent + 1, to, top + metrics.ascent + 2)));
            // The bar does not go through ExtTextOut, so the clipping to the rectangle is repeated
            // here.
            if (options & MJTextOut::Clipped)
                bar &= QRegion(d.S(rect));
            d.FillPixels(bar, SolidPaint(d.state.textColour), MJRop2::CopyPen);
        }
        top += metrics.height;
    }
    return textHeight;
}

void MJDCAccess::Compose(MJDC& dc, int x, int y, const QImage& image, const QRect& source,
                         const std::uint8_t* opaque, MJColour blendColour, int blendPercent)
{
    MJDC::Impl& d = *dc.m_impl;
    QImage* target = d.Image();
    // Cuts off what the image does not have, so the row reads below stay inside it. The image is
    // read as 32-bit pixels and has to be in such a format.
    QRect from = source & image.rect();
    if (!target || from.isEmpty())
        return;
    QPoint at = d.S(MJDrawPoint(x, y));
    // Taken from source and not from the cut rectangle, so cutting does not shift the rest. With
    // source.x() = -2 and a target of 10, dx is 12 and image column 0 lands at 12.
    int dx = at.x() - source.x(), dy = at.y() - source.y();
    QRegion area = QRegion(from.translated(dx, dy)) & d.Clip();
    // The share of the picture that remains: a blend of 25 percent keeps 75. At 100 the mixing
    // below is skipped altogether.
    int keep = 100 - std::clamp(blendPercent, 0, 100);
    std::uint32_t blend = MJDrawToPixel(blendColour);
    for (const QRect& r : area)
        for (int ty = r.top(); ty <= r.bottom(); ++ty)
        {
            int sy = ty - dy;
            auto row = reinterpret_cast<std::uint32_t*>(target->scanLine(ty));
            auto in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(sy));
            for (int tx = r.left(); tx <= r.right(); ++tx)
            {
                int sx = tx - dx;
                // The mask has one byte per pixel of the whole image, in rows of image.width()
                // without padding. Zero leaves the target pixel alone.
                if (opaque && !opaque[static_cast<std::size_t>(sy) * image.width() + sx])
                    continue;
                std::uint32_t p = in[sx];
                if (keep < 100)
                {
                    std::uint32_t mixed = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8)
                    {
                        // Each colour byte is mixed separately, and the 50 rounds to nearest: 201
                        // and 100 at keep = 75 give (15075 + 2500 + 50) / 100 = 176. The shares
                        // add up to 100, so the result cannot exceed 255 and spill into the next
                        // byte.
                        int a = (p >> shift) & 0xFF, b = (blend >> shift) & 0xFF;
                        mixed |=
                            static_cast<std::uint32_t>((a * keep + b * (100 - keep) + 50) / 100)
                            << shift;
                    }
                    p = mixed;
                }
                row[tx] = p | 0xFF000000u;
            }
        }
}
