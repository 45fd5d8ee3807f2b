/*
 * Maps triangles and fills quadrilaterals on small images in memory, then checks which pixels were
 * written, how often and from which texel. An Image wraps a vector as a surface, and labelled
 * texels carry their own position, so a copied pixel tells where it was read. MapTriangle hands
 * the corner points and a span writer to MJTextureMapper::Map: CopySpan verifies each coordinate
 * before fetching, while CountSpan ignores the texture and counts writes. The tests of Fill use
 * writers called for one pixel at a time. Counting needs a destination that starts at zero, as a
 * new Image does.
 */
#include "gfx/MJTextureMapper.h"
#include "gfx/MJGfxSurfaceDib.h"
#include "gfx/MJTexMapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace
{
// A 32-bit image whose pixels live in a vector of exactly its size, so that
// AddressSanitizer sees any read or write past it.
struct Image
{
    // The default rectangle is far larger than the images used here, which leaves the image's own
    // size as the limit for writing.
    Image(int width, int height, bool bottomUp = false,
          MJRect rect = MJRect(0, 0, 1 << 20, 1 << 20))
        : width(width), height(height), pixels(std::size_t(width) * height), bottomUp(bottomUp)
    {
        info.header.width = width;
        // In a bitmap header a negative height means that the top row comes first in memory.
        info.header.height = bottomUp ? height : -height;
        info.header.bitCount = 32;
        surface = std::make_unique<MJGfxSurfaceDib>(&info, pixels.data(), rect, false);
    }
    // Pixel (x, y) counted from the top, whatever the row order.
    uint32_t& At(int x, int y)
    {
        // In a bottom-up image of 23 rows, y = 0 is row 22 of the vector.
        const int row = bottomUp ? height - 1 - y : y;
        return pixels[std::size_t(row) * width + x];
    }
    // Every pixel says where it is: column in the high half, row in the low.
    void Label()
    {
        // Pixel (3, 1) becomes 0x00030001.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = (uint32_t(x) << 16) | uint32_t(y);
    }

    int width, height;
    std::vector<uint32_t> pixels;
    bool bottomUp;
    MJBitmapInfo info{};
    // Declared last and so destroyed first, before the header and the pixels whose addresses it
    // was given.
    std::unique_ptr<MJGfxSurfaceDib> surface;
};

// What the span writers of the effects do: fetch the texel at (v >> 16,
// u >> 16) with no check of their own. The parameter is the texture's size,
// so that a coordinate outside it fails the test as well as ASan.
struct TextureSize
{
    int width, height;
};

// Coordinates are 16.16 fixed point, and xLast is included, so a span has xLast - xFirst + 1
// pixels. The destination already points at the first of them. rowBytes is signed, which allows
// for an image whose rows run backwards in memory.
void CopySpan(const uint8_t* bits, std::ptrdiff_t rowBytes, uint32_t* destination, int xFirst,
              int xLast, int32_t u, int32_t v, int32_t du, int32_t dv, std::intptr_t parameter)
{
    const auto* size = reinterpret_cast<const TextureSize*>(parameter);
    for (int x = xFirst; x <= xLast; ++x)
    {
        // An expectation, not an assertion, so the fetch below still happens after a failure and
        // AddressSanitizer can report the address. The sign is checked apart from the size because
        // a negative coordinate would pass the upper limit.
        EXPECT_TRUE(u >= 0 && (u >> 16) < size->width && v >= 0 && (v >> 16) < size->height)
            << "u " << u / 65536.0 << " v " << v / 65536.0;
        *destination++ =
            *reinterpret_cast<const uint32_t*>(bits + (v >> 16) * rowBytes + (u >> 16) * 4);
        // After the last pixel this step may lead out of the texture; that position is never
        // fetched.
        u += du;
        v += dv;
    }
}

// Counts the writes of each pixel in its value.
void CountSpan(const uint8_t*, std::ptrdiff_t, uint32_t* destination, int xFirst, int xLast,
               int32_t, int32_t, int32_t, int32_t, std::intptr_t)
{
    // Takes the signature of a span writer but reads no texture, so the source image and its
    // coordinates do not matter to the tests that use it.
    for (int x = xFirst; x <= xLast; ++x)
        ++*destination++;
}

void CountPixel(uint32_t* pixel, std::intptr_t)
{
    ++*pixel;
}

// Inverts the three colour bytes and sets the top byte to 0xFF: 0xFF102030 becomes 0xFFEFDFCF.
void InvertPixel(uint32_t* pixel, std::intptr_t)
{
    *pixel = (~*pixel & 0x00FFFFFF) | 0xFF000000;
}

// Returns what Map returns, so a caller can test for a refusal as well as for a drawing.
bool MapTriangle(Image& source, Image& destination, const MJPoint (&from)[3],
                 const MJPoint (&to)[3], MJTexMapSpanFunction span = CopySpan)
{
    MJTexMapData data(source.surface.get(), destination.surface.get());
    for (int i = 0; i < 3; ++i)
    {
        data.GetSourcePoints()[i] = from[i];
        data.GetDestPoints()[i] = to[i];
    }
    data.DstChanged();
    // The size travels to the span writer as an address in the integer parameter, so it has to
    // live until Map returns.
    TextureSize size{source.width, source.height};
    return MJTextureMapper::Map(data, span, reinterpret_cast<std::intptr_t>(&size), true);
}

// Which side of the line a to b the point is on (doubles; the tests keep
// away from exact ties).
double Side(double ax, double ay, double bx, double by, double px, double py)
{
    // The cross product of the edge and the vector to the point: its sign tells the side, its size
    // is the edge's length times the distance.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// -1 outside, 1 inside, 0 within a hair of an edge.
int CentreInside(const MJPoint (&t)[3], int x, int y)
{
    // A pixel belongs to a triangle by its centre, hence the half.
    const double px = x + 0.5, py = y + 0.5;
    double s[3];
    for (int i = 0; i < 3; ++i)
    {
        const MJPoint& a = t[i];
        const MJPoint& b = t[(i + 1) % 3];
        // Dividing by the edge's length leaves a distance in pixels, so that 1e-9 means the same
        // for long and short edges. Two equal corners would divide by zero, so the triangle needs
        // three different ones.
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        s[i] = Side(a.x, a.y, b.x, b.y, px, py) / length;
    }
    // Either winding is accepted: the centre is inside if it lies on the same side of all three
    // edges.
    const bool positive = s[0] > 1e-9 && s[1] > 1e-9 && s[2] > 1e-9;
    const bool negative = s[0] < -1e-9 && s[1] < -1e-9 && s[2] < -1e-9;
    if (positive || negative)
        return 1;
    // Too close to an edge to say which triangle owns it, so the caller has to accept both
    // answers.
    for (double value : s)
        if (std::fabs(value) <= 1e-9)
            return 0;
    return -1;
}
} // namespace

TEST(MJTextureMapperTest, IdentityMapCopiesPixelForPixel)
{
    // Both row orders are tried on both sides, since a wrong row step in one image could be hidden
    // by the same mistake in the other.
    for (bool sourceBottomUp : {false, true})
    {
        for (bool destinationBottomUp : {false, true})
        {
            Image source(37, 23, sourceBottomUp);
            source.Label();
            Image destination(37, 23, destinationBottomUp);
            // The two triangles share the diagonal from a to c and together make up the whole 37 x
            // 23 image. Pixel centres map to texel centres, so x + 0.5 reads texel x exactly.
            const MJPoint a(0, 0), b(37, 0), c(37, 23), d(0, 23);
            ASSERT_TRUE(MapTriangle(source, destination, {a, b, c}, {a, b, c}));
            ASSERT_TRUE(MapTriangle(source, destination, {a, c, d}, {a, c, d}));
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 37; ++x)
                    ASSERT_EQ(destination.At(x, y), source.At(x, y))
                        << x << "," << y << " bottom-up " << sourceBottomUp << "/"
                        << destinationBottomUp;
        }
    }
}

// The expected texel comes from a formula written out for each case, the map from destination back
// to source, and not from the mapper's own arithmetic.
TEST(MJTextureMapperTest, AffineMapsLandWhereTheMapPutsThem)
{
    struct Case
    {
        const char* name;
        MJPoint from[3];
        MJPoint to[3];
        // The texel that destination pixel centre (x + 0.5, y + 0.5) reads.
        double (*u)(double x, double y);
        double (*v)(double x, double y);
    };
    // Scaled: pixel 5 has its centre at 5.5, which reads 2.75, so texel 2. Shrunk: pixel 3 reads
    // (3.5 - 2) * 2 = 3, so every second texel is passed over. Sheared: pixel (8, 8) reads 8.5 -
    // 4.25 = 4.25, so column 4. Flipped: pixel 14 reads 30 - 14.5 = 15.5, the last column, and the
    // destination winds the other way round.
    const Case cases[] = {
        {"translated",
         {{0, 0}, {16, 0}, {0, 16}},
         {{5, 3}, {21, 3}, {5, 19}},
         [](double x, double) { return x - 5; },
         [](double, double y) { return y - 3; }},
        {"scaled",
         {{0, 0}, {16, 0}, {0, 16}},
         {{0, 0}, {32, 0}, {0, 32}},
         [](double x, double) { return x / 2; },
         [](double, double y) { return y / 2; }},
        {"shrunk",
         {{0, 0}, {16, 0}, {16, 16}},
         {{2, 2}, {10, 2}, {10, 10}},
         [](double x, double) { return (x - 2) * 2; },
         [](double, double y) { return (y - 2) * 2; }},
        {"sheared",
         {{0, 0}, {16, 0}, {0, 16}},
         {{0, 0}, {16, 0}, {8, 16}},
         [](double x, double y) { return x - y / 2; },
         [](double, double y) { return y; }},
        {"flipped",
         {{0, 0}, {16, 0}, {0, 16}},
         {{30, 0}, {14, 0}, {30, 16}},
         [](double x, double) { return 30 - x; },
         [](double, double y) { return y; }},
    };
    for (const Case& c : cases)
    {
        Image source(16, 16);
        source.Label();
        Image destination(40, 40);
        // No label can equal this value, since columns and rows stay below 16.
        const uint32_t untouched = 0xDEADBEEF;
        std::fill(destination.pixels.begin(), destination.pixels.end(), untouched);
        ASSERT_TRUE(MapTriangle(source, destination, c.from, c.to)) << c.name;
        for (int y = 0; y < 40; ++y)
        {
            for (int x = 0; x < 40; ++x)
            {
                const int inside = CentreInside(c.to, x, y);
                const uint32_t got = destination.At(x, y);
                if (inside < 0)
                {
                    EXPECT_EQ(got, untouched) << c.name << " wrote outside at " << x << "," << y;
                    continue;
                }
                // For a centre on an edge the mapper may write the pixel or leave it, but if it
                // writes, the texel still has to be right.
                if (inside == 0 && got == untouched)
                    continue;
                ASSERT_NE(got, untouched) << c.name << " missed " << x << "," << y;
                const int u = static_cast<int>(std::floor(c.u(x + 0.5, y + 0.5)));
                const int v = static_cast<int>(std::floor(c.v(x + 0.5, y + 0.5)));
                EXPECT_EQ(got >> 16, static_cast<uint32_t>(std::clamp(u, 0, 15)))
                    << c.name << " u at " << x << "," << y;
                EXPECT_EQ(got & 0xFFFF, static_cast<uint32_t>(std::clamp(v, 0, 15)))
                    << c.name << " v at " << x << "," << y;
            }
        }
    }
}

// Neighbouring triangles run along their common edge in opposite directions. If each decided alone
// what to do with a centre on that edge, the pixel would be missed or drawn twice, which shows as
// a seam or, with blending, as a line.
TEST(MJTextureMapperTest, TrianglesSharingEdgesCoverEachPixelOnce)
{
    // A fan around an inner point and a quadrilateral cut along a slanted
    // diagonal: every pixel of the union is written once, none twice.
    Image source(8, 8);
    struct Polygon
    {
        std::vector<MJPoint> ring;
        MJPoint centre;
    };
    const Polygon polygons[] = {
        {{{1, 1}, {30, 3}, {33, 27}, {12, 31}, {0, 18}}, {13, 14}},
        {{{3, 2}, {29, 7}, {25, 30}, {2, 21}}, {17, 11}},
        {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {20, 20}},
    };
    for (const Polygon& polygon : polygons)
    {
        Image destination(41, 41);
        const std::size_t n = polygon.ring.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            // Each triangle joins the inner point to one side of the ring; the remainder closes
            // the ring from the last corner back to the first.
            const MJPoint to[3] = {polygon.centre, polygon.ring[i], polygon.ring[(i + 1) % n]};
            ASSERT_TRUE(MapTriangle(source, destination, {{0, 0}, {8, 0}, {0, 8}}, to, CountSpan));
        }
        int covered = 0;
        for (uint32_t count : destination.pixels)
        {
            ASSERT_LE(count, 1u);
            covered += static_cast<int>(count);
        }
        // The covered pixels add up to the polygon's area, to within its
        // perimeter's worth of boundary pixels.
        double area = 0;
        // The shoelace sum is twice the signed area: 3200 for the 40 x 40 square, so 1600 pixels.
        // fabs makes the result independent of the ring's direction.
        for (std::size_t i = 0; i < n; ++i)
            area += double(polygon.ring[i].x) * polygon.ring[(i + 1) % n].y -
                    double(polygon.ring[(i + 1) % n].x) * polygon.ring[i].y;
        EXPECT_NEAR(covered, std::fabs(area) / 2, 40);
    }
    // The full square fan covers exactly all of its pixels.
    Image destination(40, 40);
    // The square's diagonals run right through pixel centres: (0.5, 0.5) lies on the line from (0,
    // 0) to (20, 20). Such a tie has to go to exactly one of the two triangles that meet there.
    const MJPoint corners[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    for (int i = 0; i < 4; ++i)
    {
        const MJPoint to[3] = {{20, 20}, corners[i], corners[(i + 1) % 4]};
        ASSERT_TRUE(MapTriangle(source, destination, {{0, 0}, {8, 0}, {0, 8}}, to, CountSpan));
    }
    for (uint32_t count : destination.pixels)
        ASSERT_EQ(count, 1u);
}

TEST(MJTextureMapperTest, SourcePointsOnAndPastTheLastRowAndColumnStayInside)
{
    // Texture coordinates come within a hair of the far edges, or past them;
    // the copy writer checks each one and ASan watches the texture's memory.
    const MJPoint sources[][3] = {
        {{0, 0}, {15, 0}, {15, 11}},    // the last column and row exactly
        {{0, 0}, {16, 0}, {16, 12}},    // one past them: the image's edge
        {{-4, -4}, {22, -1}, {19, 30}}, // well outside
        {{15, 11}, {15, 11}, {15, 0}},  // a source of no area
    };
    for (bool bottomUp : {false, true})
    {
        for (const auto& from : sources)
        {
            Image source(16, 12, bottomUp);
            source.Label();
            Image destination(64, 48);
            // The two triangles cover the whole 64 x 48 destination. A source without area still
            // has to map, unlike a destination without area, which is refused.
            ASSERT_TRUE(MapTriangle(source, destination, from, {{0, 0}, {64, 0}, {64, 48}}));
            ASSERT_TRUE(MapTriangle(source, destination, from, {{64, 48}, {0, 48}, {0, 0}}));
        }
    }
    // A source rectangle keeps the coordinates inside that rectangle.
    Image texture(16, 12, false, MJRect(4, 2, 8, 6));
    texture.Label();
    Image destination(20, 20);
    ASSERT_TRUE(
        MapTriangle(texture, destination, {{0, 0}, {16, 0}, {0, 12}}, {{0, 0}, {20, 0}, {0, 20}}));
    // The slanted edge is x + y = 20. Centres of pixels with x + y below 19 add up to less than 20
    // and lie strictly inside; those at 19 lie on the edge and are left out.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x + y < 19; ++x)
        {
            const uint32_t texel = destination.At(x, y);
            // The rectangle holds columns 4 to 7 and rows 2 to 5. A pixel the mapper missed would
            // still be 0 and fail as column 0, so this checks the coverage too.
            EXPECT_TRUE((texel >> 16) >= 4 && (texel >> 16) < 8 && (texel & 0xFFFF) >= 2 &&
                        (texel & 0xFFFF) < 6)
                << x << "," << y;
        }
}

// The triangle is far larger than the surface and covers it completely, so the surface's rectangle
// alone decides which pixels are written: one write inside it, none outside.
TEST(MJTextureMapperTest, NothingIsWrittenOutsideTheDestinationRectangle)
{
    Image source(8, 8);
    for (const MJRect rect : {MJRect(0, 0, 30, 20), MJRect(5, 4, 17, 9), MJRect(-10, -10, 99, 99)})
    {
        Image destination(30, 20, false, rect);
        // Corners far off every side of the surface.
        ASSERT_TRUE(MapTriangle(source, destination, {{0, 0}, {8, 0}, {0, 8}},
                                {{-500, -300}, {900, -20}, {10, 700}}, CountSpan));
        // The surface's own rectangle is used, because the one passed in may reach past the image,
        // as (-10, -10, 99, 99) does with 30 x 20 pixels.
        const MJRect& clip = destination.surface->GetRect();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                EXPECT_EQ(destination.At(x, y), clip.PtInRect(MJPoint(x, y)) ? 1u : 0u)
                    << x << "," << y;
    }
}

// A refusal must come before the first span: Map returns false and the destination keeps its
// zeros. The one destination serves all the cases, so the count after each also covers those
// before it.
TEST(MJTextureMapperTest, TrianglesThatCannotBeMappedMapNothing)
{
    Image source(8, 8);
    Image destination(20, 20);
    const MJPoint from[3] = {{0, 0}, {8, 0}, {0, 8}};
    struct Case
    {
        const char* name;
        MJPoint to[3];
    };
    // The first three have no area and so no map back to the source. In the last, the product of
    // the two extents is close to 2^62, before any fraction bits are added.
    const Case cases[] = {
        {"one point", {{5, 5}, {5, 5}, {5, 5}}},
        {"on a line", {{0, 0}, {10, 10}, {19, 19}}},
        {"two equal corners", {{0, 0}, {19, 0}, {0, 0}}},
        {"beyond the range", {{0, 0}, {INT32_MAX, 0}, {0, INT32_MIN}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(MapTriangle(source, destination, from, c.to, CountSpan)) << c.name;
        for (uint32_t count : destination.pixels)
            ASSERT_EQ(count, 0u) << c.name;
    }
    // Surfaces that are not 32-bit images.
    MJBitmapInfo info{};
    info.header.width = 4;
    info.header.height = 4;
    info.header.bitCount = 24;
    uint32_t bits[16] = {};
    MJGfxSurfaceDib notThirtyTwo(&info, bits, MJRect(0, 0, 4, 4), false);
    EXPECT_FALSE(notThirtyTwo.IsValid());
    MJTexMapData data(&notThirtyTwo, destination.surface.get());
    // Corner 0 is left at its starting value. The triangle itself could be mapped, so the refusal
    // has to come from the source surface.
    data.GetDestPoints()[1] = MJPoint(10, 0);
    data.GetDestPoints()[2] = MJPoint(0, 10);
    EXPECT_FALSE(MJTextureMapper::Map(data, CountSpan, 0, true));
    info.header.bitCount = 32;
    // The rectangle starts at (4, 4), just past the last pixel (3, 3) of a 4 x 4 image, so the two
    // have nothing in common.
    EXPECT_FALSE(MJGfxSurfaceDib(&info, bits, MJRect(4, 4, 9, 9), false).IsValid());
    EXPECT_FALSE(MJGfxSurfaceDib(&info, nullptr, MJRect(0, 0, 4, 4), false).IsValid());
}

TEST(MJTextureMapperTest, MovedDestinationPointsAreMappedAfresh)
{
    // The map follows the points even when the owner forgets DstChanged.
    Image source(16, 16);
    source.Label();
    Image destination(40, 40);
    MJTexMapData data(source.surface.get(), destination.surface.get());
    const MJPoint from[3] = {{0, 0}, {16, 0}, {0, 16}};
    for (int i = 0; i < 3; ++i)
        data.GetSourcePoints()[i] = from[i];
    // Corner 0 is not set: the test relies on it starting at (0, 0).
    data.GetDestPoints()[1] = MJPoint(16, 0);
    data.GetDestPoints()[2] = MJPoint(0, 16);
    data.DstChanged();
    TextureSize size{16, 16};
    ASSERT_TRUE(MJTextureMapper::Map(data, CopySpan, reinterpret_cast<std::intptr_t>(&size), true));
    for (MJPoint& point : std::span<MJPoint>(data.GetDestPoints(), 3))
        point = point + MJPoint(20, 20);
    ASSERT_TRUE(MJTextureMapper::Map(data, CopySpan, reinterpret_cast<std::intptr_t>(&size), true));
    // Moved by 20, pixel (23, 21) is where (3, 1) was and must read that texel. With the old map
    // it would read outside the 16 x 16 texture.
    EXPECT_EQ(destination.At(23, 21), (3u << 16) | 1u);
}

// Fill takes no texture, so the source surface is null, and it works on four corners, which has to
// be said through SetVertexCount.
TEST(MJTextureMapperTest, FillVisitsEachPixelOfAQuadrilateralOnce)
{
    struct Case
    {
        const char* name;
        MJPoint corners[4];
        int pixels; // -1: only checked for no pixel twice
    };
    // The rectangles hold 5 * 4 pixels in either winding. The rotated square has diagonals of 20,
    // so its area is 20 * 20 / 2 = 200; its sides pass through pixel centres, and the count comes
    // out right only if opposite sides share those ties evenly.
    const Case cases[] = {
        {"rectangle", {{2, 1}, {7, 1}, {7, 5}, {2, 5}}, 20},
        {"rectangle the other way round", {{2, 5}, {7, 5}, {7, 1}, {2, 1}}, 20},
        {"rotated", {{10, 0}, {20, 10}, {10, 20}, {0, 10}}, 200},
        {"concave", {{0, 0}, {20, 10}, {0, 20}, {8, 10}}, -1},
        {"crossing itself", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, -1},
    };
    for (const Case& c : cases)
    {
        Image destination(24, 24);
        MJTexMapData data(nullptr, destination.surface.get());
        data.SetVertexCount(4);
        for (int i = 0; i < 4; ++i)
            data.GetDestPoints()[i] = c.corners[i];
        ASSERT_TRUE(MJTextureMapper::Fill(data, CountPixel, 0, true)) << c.name;
        int visited = 0;
        for (uint32_t count : destination.pixels)
        {
            ASSERT_LE(count, 1u) << c.name;
            visited += static_cast<int>(count);
        }
        // Where no exact number is given, something must still have been visited, or a Fill that
        // does nothing would pass.
        if (c.pixels >= 0)
            EXPECT_EQ(visited, c.pixels) << c.name;
        else
            EXPECT_GT(visited, 0) << c.name;
    }
    // The rectangle's pixels are exactly those of (2, 1) to (6, 4).
    Image destination(10, 10);
    std::fill(destination.pixels.begin(), destination.pixels.end(), 0xFF102030u);
    MJTexMapData data(nullptr, destination.surface.get());
    data.SetVertexCount(4);
    const MJPoint corners[4] = {{2, 1}, {7, 1}, {7, 5}, {2, 5}};
    std::copy(corners, corners + 4, data.GetDestPoints());
    ASSERT_TRUE(MJTextureMapper::Fill(data, InvertPixel, 0, true));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(destination.At(x, y),
                      x >= 2 && x < 7 && y >= 1 && y < 5 ? 0xFFEFDFCFu : 0xFF102030u)
                << x << "," << y;
    // Off the surface, or out of range: nothing.
    for (MJPoint& point : std::span<MJPoint>(data.GetDestPoints(), 4))
        point = point + MJPoint(100, 0);
    // Success does not mean that a pixel was visited: a shape wholly beside the surface is still a
    // valid one, while a coordinate out of range is an error.
    EXPECT_TRUE(MJTextureMapper::Fill(data, CountPixel, 0, true));
    data.GetDestPoints()[0] = MJPoint(INT32_MIN, 0);
    EXPECT_FALSE(MJTextureMapper::Fill(data, CountPixel, 0, true));
}
