/*
 * Checks MJDTypeShapeDrawBuffer from the shape calls to the finished pixels. Some tests only look
 * at the fill path, the stroke paths or the flattened points that the buffer derives, and need no
 * target image. The others set a target and a style, add a square, call Render and then probe
 * single pixels. Probe positions are chosen well inside or outside an edge, so that smoothing at
 * the edge does not decide the result.
 */
#include "basic-objects/objects/MJDTypeShapeDrawBuffer.h"
#include "basic-objects/objects/tests/MJDTypeTestPictures.h"

#include <gtest/gtest.h>

using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{

// How much of the column x the line colour (black on white) covers between
// rows from and to, in pixels.
double CoveredRows(const MJImage2& image, int x, int from, int to)
{
    // The lowest colour byte is enough for black on white: 255 counts as 0 and 0 as a whole pixel,
    // while a half covered edge pixel of 128 adds about 0.5. The row to is not included.
    double covered = 0;
    for (int y = from; y < to; ++y)
        covered += (255 - static_cast<int>(MJDTypeTestPixel(image, x, y) & 0xFF)) / 255.0;
    return covered;
}

void AddSquare(MJDTypeShapeDrawBuffer& buffer, double left, double top, double right, double bottom)
{
    // The last line returns to the start explicitly, so the outline has four strokes without a
    // call to ClosePath.
    buffer.MoveTo(MJPoint2D(left, top));
    buffer.LineTo(MJPoint2D(right, top));
    buffer.LineTo(MJPoint2D(right, bottom));
    buffer.LineTo(MJPoint2D(left, bottom));
    buffer.LineTo(MJPoint2D(left, top));
}

// A 4 by 4 image: red on the left half, blue on the right.
MJAutoInterface2<MJReferenceImage> TwoColourImage()
{
    // The whole image starts red and the loop then overwrites columns 2 and 3 of each row.
    // Indexing by x relies on 32 bits per pixel.
    MJAutoInterface2<MJReferenceImage> image(new MJReferenceImage);
    MJDTypeTestMakeImage(*image, 4, 4, 0xFFFF0000u);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            reinterpret_cast<std::uint32_t*>(image->GetPtrToPoint(0, y))[x] = 0xFF0000FFu;
    return image;
}

} // namespace

TEST(MJDTypeShapeDrawBufferTest, FourLinesUnderScaleThreeAreFourBarsSixPixelsWide)
{
    MJImage2 image;
    MJDTypeTestMakeImage(image, 180, 180, 0xFFFFFFFFu);
    MJDTypeShapeDrawBuffer buffer;
    buffer.SetTarget(&image);
    MJTransformation2D scale;
    scale.SetScale(3.0, 3.0);
    buffer.SetTransformation(scale);
    buffer.SetLineStyle(0xFF000000u, 2.0);
    buffer.SetNoFill();
    AddSquare(buffer, 10, 10, 50, 50);
    // Each line becomes a stroke path of its own, and the width is reported in target pixels: 2 *
    // 3 = 6.
    EXPECT_EQ(buffer.GetTotalStrokePaths(), 4);
    EXPECT_DOUBLE_EQ(buffer.GetStrokeWidth(), 6.0);
    buffer.Render();
    MJDTypeTestSavePicture(image, "four-lines-scale-3");

    // Across the middle of each side: 6 pixels of line centred on 30 or 150.
    EXPECT_NEAR(CoveredRows(image, 90, 0, 60), 6.0, 0.1);
    EXPECT_NEAR(CoveredRows(image, 90, 120, 180), 6.0, 0.1);
    // The top bar is centred on 10 * 3 = 30 and covers rows 27 to 33, so row 28 is black and row
    // 26 still white.
    EXPECT_EQ(MJDTypeTestPixel(image, 90, 28), 0xFF000000u);
    EXPECT_EQ(MJDTypeTestPixel(image, 90, 26), 0xFFFFFFFFu);
    EXPECT_EQ(MJDTypeTestPixel(image, 28, 90), 0xFF000000u);
    EXPECT_EQ(MJDTypeTestPixel(image, 152, 90), 0xFF000000u);
    // No fill inside, and the round ends reach past the corner by half the width.
    EXPECT_EQ(MJDTypeTestPixel(image, 90, 90), 0xFFFFFFFFu);
    // Both bars meeting at (30, 30) stop there without round ends. With a radius of 3, even the
    // far corner of this pixel, about 2.83 away, is covered.
    EXPECT_EQ(MJDTypeTestPixel(image, 28, 28), 0xFF000000u);
}

TEST(MJDTypeShapeDrawBufferTest, AChangedTransformationKeepsWhatWasAddedInShapeUnits)
{
    MJDTypeShapeDrawBuffer buffer;
    AddSquare(buffer, 10, 10, 20, 30);
    EXPECT_EQ(buffer.GetFillPath().GetBounds(), MJRect(10, 10, 20, 30));
    MJTransformation2D t;
    t.SetScale(2.0, 2.0);
    t.AppendTranslate(5.0, 0.0);
    buffer.SetTransformation(t);
    // Points added before the call are mapped again from their shape units: x becomes 2x + 5 and y
    // becomes 2y, so 10..20 turns into 25..45 and 10..30 into 20..60.
    EXPECT_EQ(buffer.GetFillPath().GetBounds(), MJRect(25, 20, 45, 60));
    EXPECT_DOUBLE_EQ(buffer.GetStrokeWidth(), 4.0);
    // The strokes went along: the top bar now lies around y = 20.
    const MJRect top = buffer.GetStrokePath(0).GetBounds();
    // Half of the width 4 lies on either side of y = 20.
    EXPECT_EQ(top.top, 18);
    EXPECT_EQ(top.bottom, 22);
}

TEST(MJDTypeShapeDrawBufferTest, CubicStrokesFlattenOnlyWhenBent)
{
    std::vector<MJPoint2D> points;
    const MJPoint2D straight[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    MJDTypeShapeDrawBuffer::Flatten(straight, 2.0, points);
    // A straight cubic stays one piece, its four points.
    EXPECT_EQ(points.size(), 4u);

    const MJPoint2D bent[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    MJDTypeShapeDrawBuffer::Flatten(bent, 2.0, points);
    // Pieces share their joints, so n pieces take 3n + 1 points, and the limit of 49 allows 16
    // pieces. The vector still holds four points from the first call; appending to them would give
    // 3n + 5 and fail here, so the result has to replace the old content.
    EXPECT_EQ(points.size() % 3, 1u);
    EXPECT_GT(points.size(), 4u);
    EXPECT_LE(points.size(), 49u);
    EXPECT_EQ(points.back(), bent[3]);
}

TEST(MJDTypeShapeDrawBufferTest, TheOutlineWalkFollowsThePointKinds)
{
    using Shape = MJMultiPolyShape;
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::pair<int, MJPoint2D>>> contours;
        int strokes;
    };
    // A contour is closed by a line back to its first point, which counts as a stroke: four points
    // give three lines and the closing one. The quadratic case keeps just the line to (0, 10) and
    // the closing line. In the broken cubic case the second contour would add two strokes by
    // itself, so a total of 1 shows that it is not walked. PointOpenEnd still draws the line to
    // its own point but drops the closing one.
    const Case cases[] = {
        {"square of lines", {{{0, {0, 0}}, {0, {10, 0}}, {0, {10, 10}}, {0, {0, 10}}}}, 4},
        {"a quadratic is filled, not stroked",
         {{{0, {0, 0}}, {Shape::PointQuadratic, {10, 0}}, {2, {10, 10}}, {0, {0, 10}}}},
         2},
        {"kind 19 is passed over", {{{0, {0, 0}}, {19, {10, 0}}, {0, {10, 10}}}}, 2},
        {"a cubic missing its second control ends every contour",
         {{{0, {0, 0}}, {Shape::PointCubic, {10, 0}}, {4, {10, 10}}}, {{0, {20, 0}}, {0, {30, 0}}}},
         1},
        {"an open end goes back to the start without a line",
         {{{0, {0, 0}}, {0, {10, 0}}, {Shape::PointOpenEnd, {10, 10}}}},
         2},
    };
    for (const Case& c : cases)
    {
        Shape shape;
        for (const auto& contour : c.contours)
        {
            // The count before AddContour is the index of the contour about to be added.
            const int index = shape.GetTotalContours();
            shape.AddContour();
            for (const auto& [kind, p] : contour)
                shape.AddPoint(index, Shape::Point(kind, p));
        }
        MJDTypeShapeDrawBuffer buffer;
        buffer.AddMultiPolyShape(shape);
        EXPECT_EQ(buffer.GetTotalStrokePaths(), c.strokes) << c.name;
    }
}

TEST(MJDTypeShapeDrawBufferTest, ImageFillsTiledAndClipped)
{
    MJAutoInterface2<MJReferenceImage> picture = TwoColourImage();
    // Each image pixel covers 5 by 5 target pixels: the image covers 20 by 20.
    MJTransformation2D placement;
    placement.SetScale(5.0, 5.0);
    const MJDrawRect tile(0, 0, 4, 4);
    for (const bool tiled : {false, true})
    {
        MJImage2 image;
        MJDTypeTestMakeImage(image, 40, 40, 0xFFFFFFFFu);
        MJDTypeShapeDrawBuffer buffer;
        buffer.SetTarget(&image);
        buffer.SetNoLine();
        // The tile is given in image pixels, before the placement scales it, and a null pointer
        // turns repetition off.
        buffer.SetImageFill(picture.Get(), placement, tiled ? &tile : nullptr);
        AddSquare(buffer, 0, 0, 35, 35);
        buffer.Render();
        MJDTypeTestSavePicture(image, tiled ? "image-fill-tiled" : "image-fill-clipped");
        EXPECT_EQ(MJDTypeTestPixel(image, 2, 2), 0xFFFF0000u) << tiled;
        // Target column 12 falls on image column 12 / 5 = 2, the first blue one.
        EXPECT_EQ(MJDTypeTestPixel(image, 12, 2), 0xFF0000FFu) << tiled;
        // Beyond the image: repeated when tiled, untouched when clipped.
        EXPECT_EQ(MJDTypeTestPixel(image, 22, 22), tiled ? 0xFFFF0000u : 0xFFFFFFFFu) << tiled;
        // With a period of 20 target pixels, column 32 repeats column 12 and is blue, just as (22,
        // 22) repeats (2, 2) and is red.
        EXPECT_EQ(MJDTypeTestPixel(image, 32, 2), tiled ? 0xFF0000FFu : 0xFFFFFFFFu) << tiled;
        // Outside the shape nothing is drawn either way.
        EXPECT_EQ(MJDTypeTestPixel(image, 37, 37), 0xFFFFFFFFu) << tiled;
    }
}

TEST(MJDTypeShapeDrawBufferTest, ASolidFillUnderItsLine)
{
    MJImage2 image;
    MJDTypeTestMakeImage(image, 40, 40, 0xFFFFFFFFu);
    MJDTypeShapeDrawBuffer buffer;
    buffer.SetTarget(&image);
    buffer.SetSolidFill(0xFF00FF00u);
    buffer.SetLineStyle(0xFF000000u, 2.0);
    AddSquare(buffer, 10, 10, 30, 30);
    buffer.ClosePath();
    buffer.Render();
    MJDTypeTestSavePicture(image, "solid-fill-and-line");
    EXPECT_EQ(MJDTypeTestPixel(image, 20, 20), 0xFF00FF00u);
    // Row 10 lies inside the fill and also inside the line, which covers rows 9 to 11. Black here
    // means the line is drawn after the fill.
    EXPECT_EQ(MJDTypeTestPixel(image, 20, 10), 0xFF000000u);
    EXPECT_EQ(MJDTypeTestPixel(image, 5, 5), 0xFFFFFFFFu);
}
