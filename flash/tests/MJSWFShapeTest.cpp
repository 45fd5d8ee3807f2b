/*
 * Checks that shapes drawn through MJSWFShape come out as the right SWF shape tags. The tests draw
 * a shape, mostly let WriteShape define it in an MJSWFFile, and compare the numbers that ReadShape
 * decodes from the bytes, so they judge the written records and not the shape's own state.
 * ReadShape calls ReadStyles at the tag's start and again wherever new styles begin. EndPoint
 * replays the decoded edges where splitting or rounding could move the pen. Coordinates are in
 * twips, a twentieth of a pixel, with y pointing down.
 */
#include "flash/MJSWFShape.h"
#include "flash/MJSWFFile.h"

#include "SWFTestReader.h"

#include <gtest/gtest.h>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

// Only the members that go with type are filled in: rgba for 0, matrix and stops for 0x10 and
// 0x12, bitmap and matrix for the rest. The others keep their defaults.
struct Fill
{
    unsigned type = 0;
    uint8_t rgba[4] = {0, 0, 0, 255};
    SWFTest::BitReader::Matrix matrix;
    std::vector<std::pair<unsigned, uint32_t>> stops; // ratio, 0xRRGGBBAA
    unsigned bitmap = 0;
};

struct Line
{
    unsigned width;
    uint32_t rgba;
};

// For 'm', a and b are the absolute pen position, and for 'l' the deltas. For 'c', a and b lead
// from the pen to the control point, and c and d from there to the end point.
struct Edge
{
    char kind; // 'm' move, 's' style, 'l' line, 'c' curve, 'n' new styles
    int32_t a = 0, b = 0, c = 0, d = 0;
    // -1 means the record did not carry the field, so the earlier style stays in force; 0 means it
    // was carried and selects no style. Styles count from 1.
    int fill1 = -1, fill0 = -1, line = -1;
};

struct Shape
{
    unsigned code = 0;
    unsigned id = 0;
    // Left, top, right, bottom.
    int32_t bounds[4] = {};
    std::vector<std::vector<Fill>> fills;
    std::vector<std::vector<Line>> lines;
    std::vector<Edge> edges;
};

uint32_t ReadColour(SWFTest::BitReader& r, bool alpha)
{
    // Each byte is read in its own statement because the operands of one expression may be
    // evaluated in any order.
    uint32_t c = r.U8() << 24;
    c |= r.U8() << 16;
    c |= r.U8() << 8;
    c |= alpha ? r.U8() : 255;
    return c;
}

void ReadStyles(SWFTest::BitReader& r, Shape& s, bool alpha)
{
    // Both lists are opened even if they stay empty, so fills and lines keep the same index and
    // back() is the list being read.
    s.fills.emplace_back();
    s.lines.emplace_back();
    unsigned n = r.U8();
    // A count byte of 0xFF announces a 16-bit count, except in tag code 2, where it is simply 255.
    if (n == 0xFF && s.code != 2)
        n = r.U16();
    for (unsigned i = 0; i < n; ++i)
    {
        Fill f;
        f.type = r.U8();
        if (f.type == 0)
        {
            const uint32_t c = ReadColour(r, alpha);
            for (int k = 0; k < 4; ++k)
                f.rgba[k] = static_cast<uint8_t>(c >> (24 - 8 * k));
        }
        else if (f.type == 0x10 || f.type == 0x12)
        {
            f.matrix = r.ReadMatrix();
            const unsigned count = r.U8() & 0x0F;
            for (unsigned k = 0; k < count; ++k)
            {
                // The ratio precedes its colour in the tag. Reading it first matters, since the
                // arguments of a call may be evaluated in any order.
                const unsigned ratio = r.U8();
                f.stops.emplace_back(ratio, ReadColour(r, alpha));
            }
        }
        else
        {
            f.bitmap = r.U16();
            f.matrix = r.ReadMatrix();
        }
        s.fills.back().push_back(f);
    }
    n = r.U8();
    if (n == 0xFF && s.code != 2)
        n = r.U16();
    for (unsigned i = 0; i < n; ++i)
    {
        const unsigned width = r.U16();
        s.lines.back().push_back(Line{width, ReadColour(r, alpha)});
    }
}

Shape ReadShape(const SWFTest::Tag& tag)
{
    Shape s;
    s.code = tag.code;
    const bool alpha = tag.code == 32;
    SWFTest::BitReader r(tag.body);
    s.id = r.U16();
    // One field width serves all four values, which are stored as left, right, top, bottom; hence
    // the indices 0, 2, 1, 3.
    const unsigned n = r.UB(5);
    s.bounds[0] = r.SB(n);
    s.bounds[2] = r.SB(n);
    s.bounds[1] = r.SB(n);
    s.bounds[3] = r.SB(n);
    // The style lists start on a byte boundary, so the rectangle's padding bits have to be dropped
    // first.
    r.Align();
    ReadStyles(r, s, alpha);
    // These widths of the style fields hold until a record with new styles replaces them.
    unsigned fill_bits = r.UB(4);
    unsigned line_bits = r.UB(4);
    for (;;)
    {
        if (r.UB(1) == 0)
        {
            const unsigned flags = r.UB(5);
            if (flags == 0)
                break;
            if (flags & 0x10)
            {
                EXPECT_EQ(flags, 0x10u) << "new styles come alone";
                r.Align();
                ReadStyles(r, s, alpha);
                fill_bits = r.UB(4);
                line_bits = r.UB(4);
                s.edges.push_back(Edge{'n'});
                continue;
            }
            // A record that moves and also changes styles is kept as 'm', with its style fields
            // filled in below.
            Edge e{(flags & 1) ? 'm' : 's'};
            if (flags & 1)
            {
                const unsigned bits = r.UB(5);
                e.a = r.SB(bits);
                e.b = r.SB(bits);
            }
            // The fields follow each other without markers, so they must be read in this order:
            // fill0, fill1, line.
            if (flags & 2)
                e.fill0 = static_cast<int>(r.UB(fill_bits));
            if (flags & 4)
                e.fill1 = static_cast<int>(r.UB(fill_bits));
            if (flags & 8)
                e.line = static_cast<int>(r.UB(line_bits));
            s.edges.push_back(e);
        }
        else if (r.UB(1) == 1)
        {
            // The stored width is two less than the real one. Fields thus have 2 to 17 bits, and
            // the widest holds -65536 to 65535.
            const unsigned bits = r.UB(4) + 2;
            Edge e{'l'};
            // A set bit means both deltas are stored. Otherwise the next bit picks the one that
            // is, 1 for vertical and 0 for horizontal, and the other stays 0.
            if (r.UB(1))
            {
                e.a = r.SB(bits);
                e.b = r.SB(bits);
            }
            else if (r.UB(1))
                e.b = r.SB(bits);
            else
                e.a = r.SB(bits);
            s.edges.push_back(e);
        }
        else
        {
            const unsigned bits = r.UB(4) + 2;
            Edge e{'c'};
            e.a = r.SB(bits);
            e.b = r.SB(bits);
            e.c = r.SB(bits);
            e.d = r.SB(bits);
            s.edges.push_back(e);
        }
    }
    // Nothing may be left after the padding; this catches a record that was read with wrong widths
    // and ended too early.
    r.Align();
    EXPECT_TRUE(r.AtEnd());
    return s;
}

// Writes the shape's definition (after what it depends on) and reads it back.
Shape WriteShape(MJSWFShape& shape, int version = 6, MJString* error = nullptr)
{
    MJSWFFile file(version);
    if (!file.Define(&shape))
    {
        // The Shape returned on failure has code 0, which sets it apart from an empty shape that
        // was written with code 2.
        if (error != nullptr)
            *error = file.GetError();
        return Shape();
    }
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    const auto tags = SWFTest::ReadTags(r, file.GetOutput().GetSize());
    return ReadShape(tags.back());
}

// The pen's end point after all edges.
std::pair<int64_t, int64_t> EndPoint(const Shape& s)
{
    // Moves set the pen and edges add to it. A curve adds both of its deltas: with a = 5 and c =
    // 3, x goes on by 8.
    int64_t x = 0, y = 0;
    for (const Edge& e : s.edges)
    {
        if (e.kind == 'm')
        {
            x = e.a;
            y = e.b;
        }
        else if (e.kind == 'l')
        {
            x += e.a;
            y += e.b;
        }
        else if (e.kind == 'c')
        {
            x += e.a + e.c;
            y += e.b + e.d;
        }
    }
    return {x, y};
}

// The least a bitmap fill needs to refer to: a tag with code 36 that holds only the character id.
class Bitmap : public MJSWFEntity
{
public:
    bool Write(MJSWFFile& file) override
    {
        MJSWFBitWriter body;
        body.WriteUI16(file.GetCharacterId(this));
        file.AddDefinitionTag(MJFTag(36, std::move(body.GetBytes())));
        return true;
    }
};
} // namespace

TEST(MJSWFShapeTest, OpaqueRectangleIsADefineShapeWithTheFillOnTheRight)
{
    MJSWFShape shape;
    shape.SetSolidFill(0x0000FF, 255); // red
    shape.Rectangle(MJRect(-1000, -500, 1000, 500));
    const Shape s = WriteShape(shape);
    EXPECT_EQ(s.code, 2u);
    EXPECT_EQ(s.id, 1u);
    EXPECT_EQ(std::vector<int32_t>(s.bounds, s.bounds + 4),
              (std::vector<int32_t>{-1000, -500, 1000, 500}));
    ASSERT_EQ(s.fills[0].size(), 1u);
    // Colours are given as 0xBBGGRR, so the low byte 0xFF is red.
    EXPECT_EQ(s.fills[0][0].rgba[0], 255);
    EXPECT_EQ(s.fills[0][0].rgba[2], 0);
    ASSERT_EQ(s.edges.size(), 5u);
    EXPECT_EQ(s.edges[0].kind, 'm');
    EXPECT_EQ(s.edges[0].a, -1000);
    EXPECT_EQ(s.edges[0].b, -500);
    // Right, down, left, up is clockwise with y pointing down, which keeps the inside on the right
    // of the path, the side that fill1 paints.
    EXPECT_EQ(s.edges[0].fill1, 1);
    EXPECT_EQ(s.edges[0].fill0, -1);
    const int32_t deltas[4][2] = {{2000, 0}, {0, 1000}, {-2000, 0}, {0, -1000}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(s.edges[1 + i].kind, 'l');
        EXPECT_EQ(s.edges[1 + i].a, deltas[i][0]);
        EXPECT_EQ(s.edges[1 + i].b, deltas[i][1]);
    }
}

TEST(MJSWFShapeTest, TheFormFollowsWhatTheShapeNeeds)
{
    MJSWFShape alpha;
    alpha.SetSolidFill(0x00FF00, 128);
    alpha.Rectangle(MJRect(0, 0, 10, 10));
    const Shape a = WriteShape(alpha);
    EXPECT_EQ(a.code, 32u);
    EXPECT_EQ(a.fills[0][0].rgba[1], 255);
    EXPECT_EQ(a.fills[0][0].rgba[3], 128);

    MJSWFShape fresh; // styles reset before anything is drawn start no new list
    fresh.ResetStyles();
    fresh.SetSolidFill(0, 255);
    fresh.Rectangle(MJRect(0, 0, 10, 10));
    EXPECT_EQ(WriteShape(fresh).code, 2u);

    MJSWFShape two;
    two.SetSolidFill(0x0000FF, 255);
    two.Rectangle(MJRect(0, 0, 10, 10));
    two.ResetStyles();
    two.SetSolidFill(0xFF0000, 255);
    two.Rectangle(MJRect(20, 0, 30, 10));
    const Shape t = WriteShape(two);
    EXPECT_EQ(t.code, 22u);
    ASSERT_EQ(t.fills.size(), 2u);
    EXPECT_EQ(t.fills[1][0].rgba[2], 255);
    // Records 0 to 4 are the first rectangle's move and four lines, so the new styles come at 5.
    EXPECT_EQ(t.edges[5].kind, 'n');
    EXPECT_EQ(t.edges[6].kind, 'm');
    // Numbering starts again in each list, so the second fill is 1 and not 2.
    EXPECT_EQ(t.edges[6].fill1, 1);
    // DefineShape2 needs version 2.
    MJString error;
    MJSWFShape old;
    // An alpha of 100 calls for code 32, as in the first case, and a file of version 2 has to
    // refuse that.
    old.SetSolidFill(0, 100);
    old.Rectangle(MJRect(0, 0, 1, 1));
    EXPECT_EQ(WriteShape(old, 2, &error).code, 0u);
    EXPECT_NE(error.GetLength(), 0u);
}

TEST(MJSWFShapeTest, EqualStylesShareAnEntryAndStyleCallsApplyToTheEdgesAfter)
{
    MJSWFShape shape;
    shape.SetSolidFill(0x123456, 255);
    shape.MoveTo(0, 0);
    shape.LineTo(100, 0);
    shape.SetSolidLine(40, 0x0000FF, 255);
    shape.LineTo(100, 100);
    shape.SetNoLine();
    shape.SetSolidFill(0x123456, 255);
    shape.LineTo(0, 0);
    const Shape s = WriteShape(shape);
    EXPECT_EQ(s.fills[0].size(), 1u);
    ASSERT_EQ(s.lines[0].size(), 1u);
    EXPECT_EQ(s.lines[0][0].width, 40u);
    EXPECT_EQ(s.lines[0][0].rgba, 0xFF0000FFu);
    // Move, line, style, line, style, line: each change has to come before the edge it applies to.
    ASSERT_EQ(s.edges.size(), 6u);
    EXPECT_EQ(s.edges[2].kind, 's');
    EXPECT_EQ(s.edges[2].line, 1);
    EXPECT_EQ(s.edges[4].kind, 's');
    // An explicit 0 is needed here; a record without the field would let the 40 twip line run on.
    EXPECT_EQ(s.edges[4].line, 0);
    EXPECT_EQ(s.edges[4].fill1, 1);
    // Bounds grow by half the widest line.
    EXPECT_EQ(std::vector<int32_t>(s.bounds, s.bounds + 4),
              (std::vector<int32_t>{-20, -20, 120, 120}));
}

TEST(MJSWFShapeTest, LongEdgesAreSplitToFitTheirFields)
{
    MJSWFShape shape;
    shape.SetSolidFill(0, 255);
    shape.MoveTo(-100000, 0);
    // 200000 twips are more than three fields of at most 65536 can cover, so this line takes at
    // least four records.
    shape.LineTo(100000, 7);
    shape.CurveTo(300000, -200000, 100000, 7);
    shape.LineTo(-100000, 0);
    const Shape s = WriteShape(shape);
    for (const Edge& e : s.edges)
    {
        if (e.kind != 'l' && e.kind != 'c')
            continue;
        for (int32_t v : {e.a, e.b, e.c, e.d})
            EXPECT_TRUE(v >= -65536 && v <= 65535) << v;
    }
    // Unsplit, the shape would have four records: a move, two lines and a curve.
    EXPECT_GT(s.edges.size(), 6u);
    EXPECT_EQ(EndPoint(s), (std::pair<int64_t, int64_t>{-100000, 0}));
    // The curve itself turns back near y = -100000, but the bounds must reach its control point at
    // -200000, give or take a twip.
    EXPECT_LE(s.bounds[1], -200000 + 1);
}

TEST(MJSWFShapeTest, EllipseIsEightCurvesBackToItsStart)
{
    MJSWFShape shape;
    shape.SetSolidFill(0x000080, 255);
    shape.Ellipse(MJRect(-1000, -1000, 1000, 1000));
    const Shape s = WriteShape(shape);
    ASSERT_EQ(s.edges.size(), 9u);
    EXPECT_EQ(s.edges[0].a, 1000);
    EXPECT_EQ(s.edges[0].b, 0);
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(s.edges[i].kind, 'c');
    EXPECT_EQ(EndPoint(s), (std::pair<int64_t, int64_t>{1000, 0}));
    EXPECT_LE(s.bounds[0], -1000);
    EXPECT_GE(s.bounds[2], 1000);
    EXPECT_EQ(s.fills[0][0].rgba[0], 128);

    // Also when the centre falls on a half twip, on either axis or both.
    const MJRect rects[] = {MJRect(0, 0, 101, 101), MJRect(-3, -7, 4, 8), MJRect(1, 1, 2, 2),
                            MJRect(-1001, 0, 0, 1000), MJRect(10, -5, 20, 0)};
    for (const MJRect& rect : rects)
    {
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        MJSWFShape odd;
        odd.SetSolidFill(0x000080, 255);
        odd.Ellipse(rect);
        const Shape o = WriteShape(odd);
        ASSERT_EQ(o.edges.size(), 9u);
        // For (0, 0, 101, 101) the centre is 50.5, which whole twips cannot hold. However the
        // start is rounded, the eight curves together must return to it exactly.
        EXPECT_EQ(EndPoint(o), (std::pair<int64_t, int64_t>{o.edges[0].a, o.edges[0].b}));
    }
}

TEST(MJSWFShapeTest, GradientsKeepTheStopLimitTheirRatiosAndTheirSquare)
{
    std::vector<MJSWFColour> colours;
    std::vector<int> ratios;
    // Two stops more than the eight that get written. Red rises by 25 up to 225, the ratio by 28
    // up to 252.
    for (int i = 0; i < 10; ++i)
    {
        colours.emplace_back(static_cast<uint8_t>(i * 25), 0, 0, 255);
        ratios.push_back(i * 28);
    }
    MJSWFShape shape;
    shape.SetLinearGradientFill(colours, MJPoint(0, 0), MJPoint(32768, 0), 32768.0, &ratios);
    shape.Rectangle(MJRect(0, 0, 32768, 100));
    const Shape s = WriteShape(shape);
    const Fill& f = s.fills[0][0];
    EXPECT_EQ(f.type, 0x10u);
    ASSERT_EQ(f.stops.size(), 8u);
    // The first and last stops must survive the cut, so that the gradient keeps its end colours;
    // 0xE1 is the last red, 225.
    EXPECT_EQ(f.stops.front().first, 0u);
    EXPECT_EQ(f.stops.back().first, 252u);
    EXPECT_EQ(f.stops.back().second, 0xE10000FFu);
    for (size_t i = 1; i < f.stops.size(); ++i)
        EXPECT_GT(f.stops[i].first, f.stops[i - 1].first);
    // Scales are 16.16 fixed point, so 65536 is 1.0. The gradient square is 32768 twips wide and
    // centred on the origin, so this length needs no scaling, only a shift of its centre to 16384.
    EXPECT_EQ(f.matrix.sx, 65536);
    EXPECT_EQ(f.matrix.sy, 65536);
    EXPECT_EQ(f.matrix.tx, 16384);

    MJSWFShape radial;
    const std::vector<int> reversed = {255, 0};
    radial.SetRadialGradientFill({MJSWFColour(0xFFFFFF, 255), MJSWFColour(0, 0)}, MJPoint(0, 0),
                                 MJPoint(2000, 1000), 8192.0, &reversed);
    radial.Rectangle(MJRect(0, 0, 2000, 1000));
    const Shape r = WriteShape(radial);
    EXPECT_EQ(r.code, 32u);
    const Fill& g = r.fills[0][0];
    EXPECT_EQ(g.type, 0x12u);
    // A radius of 8192 is half of 16384, the square's half side, so the scale is 0.5. The centre
    // lies midway between the two points.
    EXPECT_EQ(g.matrix.sx, 32768);
    EXPECT_EQ(g.matrix.tx, 1000);
    EXPECT_EQ(g.matrix.ty, 500);
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].first, 0u); // sorted into rising ratios
    EXPECT_EQ(g.stops[0].second, 0x00000000u);
}

TEST(MJSWFShapeTest, AGradientWithoutColoursIsNoFillAndMismatchedRatiosFail)
{
    MJSWFShape none;
    none.SetLinearGradientFill({}, MJPoint(0, 0), MJPoint(10, 0), 10.0, nullptr);
    none.Rectangle(MJRect(0, 0, 10, 10));
    const Shape s = WriteShape(none);
    EXPECT_TRUE(s.fills[0].empty());
    EXPECT_EQ(s.edges[0].fill1, 0);

    MJSWFShape bad;
    const std::vector<int> ratios = {0};
    bad.SetLinearGradientFill({MJSWFColour(), MJSWFColour()}, MJPoint(0, 0), MJPoint(10, 0), 10.0,
                              &ratios);
    bad.Rectangle(MJRect(0, 0, 10, 10));
    MJString error;
    WriteShape(bad, 6, &error);
    EXPECT_NE(error.GetLength(), 0u);
}

TEST(MJSWFShapeTest, BitmapFillsDefineTheirImageFirst)
{
    MJAutoInterface2<Bitmap> image(new Bitmap());
    MJSWFShape shape;
    shape.SetClippedBitmapFill(image.Get(), -21, 19, 20.0, 40.0);
    shape.Rectangle(MJRect(0, 0, 100, 100));
    shape.SetTiledBitmapFill(image.Get(), 0, 0, 20.0, 20.0);
    shape.Rectangle(MJRect(200, 0, 300, 100));
    MJSWFFile file(6);
    ASSERT_TRUE(file.Define(&shape));
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    const auto tags = SWFTest::ReadTags(r, file.GetOutput().GetSize());
    // Two fills use the image, yet it is defined only once.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].code, 36u);
    const Shape s = ReadShape(tags[1]);
    ASSERT_EQ(s.fills[0].size(), 2u);
    EXPECT_EQ(s.fills[0][0].type, 0x41u);
    EXPECT_EQ(s.fills[0][0].bitmap, 1u);
    // 20 twips make a pixel, so 20.0 shows the image at its natural width and 40.0 at twice its
    // height.
    EXPECT_EQ(s.fills[0][0].matrix.sx, 20 * 65536);
    EXPECT_EQ(s.fills[0][0].matrix.sy, 40 * 65536);
    EXPECT_EQ(s.fills[0][0].matrix.tx, -21);
    EXPECT_EQ(s.fills[0][1].type, 0x40u);
}

TEST(MJSWFShapeTest, LineWidthOutOfRangeFailsTheWrite)
{
    MJSWFShape shape;
    // The tag stores a width in 16 bits, at most 65535. The error is noted before any write, and
    // the later Rectangle call does not clear it.
    shape.SetSolidLine(70000, 0, 255);
    shape.Rectangle(MJRect(0, 0, 10, 10));
    EXPECT_TRUE(shape.HasError());
    MJString error;
    WriteShape(shape, 6, &error);
    EXPECT_NE(error.GetLength(), 0u);
}

TEST(MJSWFShapeTest, EmptyShapeHasEmptyBounds)
{
    MJSWFShape shape;
    const Shape s = WriteShape(shape);
    EXPECT_EQ(s.code, 2u);
    EXPECT_EQ(std::vector<int32_t>(s.bounds, s.bounds + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(s.edges.empty());
}
