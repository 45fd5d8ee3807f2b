// Writes movies of shapes published the way shape items publish (fills set
// from fill styles, outlines drawn with the pen), has an independent parser
// read them back (tools/swfcheck/swfcheck.mjs) and an independent player show
// them (tools/swfcheck/swfrender.mjs), comparing colours at sample points.
//
//   ZANShapeSWFCheck <node> <folder of tools/swfcheck>
//
// Exit 0 when every movie reads and shows as written, 77 when the checker's
// packages or chromium are missing (tools/install-deps.sh installs them), 1
// else.

#include "basic-objects/shape/MJSWFOutlineConversion.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "flash/MJSWFSprite.h"
#include "flash/check/MJSWFCheckRun.h"
#include "platform/draw/MJBitmap.h"
#include "tools/testing/OndrelTestFolder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using MJFlash::MJSWFShape;
using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;

namespace
{

// Set on both movies and passed on with their samples, so movie and player work at the same rate.
constexpr int kFramesPerSecond = 12;
// A pixel is 20 twips in SWF. Coordinates here are written in pixels and multiplied once, in
// Square, Circle or TwipsRect; a value that is already in twips must not pass through them again.
constexpr int kTwips = 20;

using Expectations = std::vector<std::pair<std::string, std::string>>;

// One movie and what it is checked against. Shapes and Hole fill in the bytes and samples; main
// sets the name, size and expectations and then writes them all to files for the two scripts.
struct Movie
{
    // Also the stem of the movie's three files, so it must differ between movies.
    std::string name;
    // Repeats the size that Shapes or Hole gives its movie; the two must be changed together.
    int width = 0, height = 0; // pixels
    std::vector<uint8_t> bytes;
    // Pairs of a path into the parser's reading and the value expected there. The value is raw
    // JSON, so an expected string carries its own quotes.
    Expectations expectations;
    std::vector<MJSWFCheckSample> samples;
};

// Takes pixels and returns twips. Only the four corners are added, with no closing point: the
// expected record count in main relies on the conversion writing the closing edge, so that a
// square makes one move and four edges.
MJMultiPolyShape Square(double left, double top, double right, double bottom)
{
    MJMultiPolyShape shape;
    const int c = shape.AddContour();
    for (const MJPoint2D& p : {MJPoint2D(left, top), MJPoint2D(right, top),
                               MJPoint2D(right, bottom), MJPoint2D(left, bottom)})
        shape.AddPoint(c, MJMultiPolyShape::PointLine, p * kTwips);
    return shape;
}

// A circle of four cubics.
MJMultiPolyShape Circle(double cx, double cy, double r)
{
    // The usual handle length for drawing a quarter circle as one cubic. With r = 28 the handles
    // are about 15.46 pixels long.
    const double k = 0.5522847498 * r;
    MJMultiPolyShape shape;
    const int c = shape.AddContour();
    const MJPoint2D points[] = {{cx + r, cy}, {cx + r, cy + k}, {cx + k, cy + r},
                                {cx, cy + r}, {cx - k, cy + r}, {cx - r, cy + k},
                                {cx - r, cy}, {cx - r, cy - k}, {cx - k, cy - r},
                                {cx, cy - r}, {cx + k, cy - r}, {cx + r, cy - k}};
    // The kinds repeat along the points: 3 for a point on the circle, then 4 and 5 for the two
    // handles leading to the next one. The last two handles lead back to the first point. The
    // numbers are cast to PointType, so they must keep matching that enum.
    const int kinds[] = {3, 4, 5};
    for (int i = 0; i < 12; ++i)
        shape.AddPoint(c, static_cast<MJMultiPolyShape::PointType>(kinds[i % 3]),
                       points[i] * kTwips);
    return shape;
}

MJRect TwipsRect(int left, int top, int right, int bottom)
{
    return MJRect(left * kTwips, top * kTwips, right * kTwips, bottom * kTwips);
}

// A shape item's publishing: the fill of the style over the item's box, the
// line, then the outline.
MJAutoInterface2<MJSWFShape> Publish(const ZANShapeFillStyle& fill, const MJRect& box,
                                     const MJMultiPolyShape& outline, ZANPublishContext& context,
                                     int lineWidth = 0)
{
    // The outline is added last because a SWF shape's edges are drawn in the styles selected
    // before them. The line width is in twips, unlike the pixel coordinates of the callers: 80
    // gives a line of 4 pixels.
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape);
    fill.SetFlashFill(shape, MJGeometry::MJTransformation2D(), box, context);
    if (lineWidth > 0)
        shape->SetSolidLine(lineWidth, 0x000000, 255);
    else
        shape->SetNoLine();
    AddMultiPolyShapeToSWFShape(shape, outline);
    return shape;
}

// Colours hold red in the low byte and alpha in the top one, so 0xFF0000FF is opaque red and
// 0xFFFF0000 opaque blue. The samples list red first.
ZANShapeFillStyle Solid(std::uint32_t colour)
{
    ZANShapeFillStyle fill;
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

// Two stops at the ends of the range 0 to 255. The style carries the kind plus optional flags such
// as GradientRadial. At angle 0 the first colour is expected on the left of a linear fill, and in
// the middle of a radial one.
ZANShapeFillStyle Gradient(int style, std::uint32_t from, std::uint32_t to, int angle)
{
    MJColourGradient gradient;
    gradient.Set(0, nullptr, nullptr);
    gradient.AddStop(from, 0);
    gradient.AddStop(to, 255);
    ZANShapeFillStyle fill;
    ZANTransformation identity;
    fill.Set(style, nullptr, &gradient, nullptr, &identity, &angle);
    return fill;
}

// With BitmapTiled the picture repeats at its own size; without it the picture is stretched over
// the box. The matrix scales expected in main show this as 16.16 fixed point twips per picture
// pixel: 1310720 / 65536 = 20 when tiled, and 3932160 / 65536 = 60 when 20 pixels are stretched
// over 60.
ZANShapeFillStyle Bitmap(int style, const std::string& file)
{
    ZANShapeFillStyle fill;
    MJResourceIdentifier bitmap(file.c_str());
    ZANTransformation identity;
    fill.Set(style, nullptr, nullptr, &bitmap, &identity, nullptr);
    return fill;
}

// A picture of 20 by 20 pixels: red on the left half, blue on the right.
std::string WritePicture(const std::filesystem::path& folder)
{
    // The two unlike halves let a single row of samples tell a tiled fill from a stretched one.
    MJBitmap picture(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.SetPixel(x, y, x < 10 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255));
    const std::string file = (folder / "halves.png").string();
    // An empty name reports that saving failed; main tests for it before building any movie.
    return picture.SavePNG(file) ? file : std::string();
}

bool Shapes(Movie& m, const std::string& picture)
{
    MJSWFEditorMovie movie;
    movie.SetWidth(400);
    movie.SetHeight(200);
    movie.SetFrameRate(kFramesPerSecond);
    movie.SetBackgroundColour(MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(8);
    // Shared by all the shapes of this movie. Both bitmap fills use the same file, and main
    // expects a single picture tag (36) for the two of them.
    ZANPublishContext context(movie, nullptr);
    MJFlash::MJSWFFrame* frame = movie.AddScene()->AddFrame();
    // The order here fixes the tag numbers expected in main: the first shape is tags.2, and the
    // picture takes tags.6 just before the tiled shape at tags.7. Inserting or moving a shape
    // shifts those paths.
    std::vector<MJAutoInterface2<MJSWFShape>> shapes = {
        // Filled and stroked, a line 4 pixels wide.
        Publish(Solid(0xFF0000FFu), TwipsRect(10, 10, 70, 70), Square(10, 10, 70, 70), context, 80),
        // A curve.
        Publish(Solid(0xFF00FF00u), TwipsRect(82, 12, 138, 68), Circle(110, 40, 28), context),
        Publish(Gradient(ZANShapeFillStyle::KindGradient, 0xFF0000FFu, 0xFFFF0000u, 0),
                TwipsRect(150, 10, 210, 70), Square(150, 10, 210, 70), context),
        Publish(Gradient(ZANShapeFillStyle::KindGradient | ZANShapeFillStyle::GradientRadial,
                         0xFF00FF00u, 0xFF000000u, 0),
                TwipsRect(230, 10, 290, 70), Square(230, 10, 290, 70), context),
        Publish(Bitmap(ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled, picture),
                TwipsRect(10, 100, 70, 160), Square(10, 100, 70, 160), context),
        Publish(Bitmap(ZANShapeFillStyle::KindBitmap, picture), TwipsRect(90, 100, 150, 160),
                Square(90, 100, 150, 160), context),
    };
    // Depths run from 1 to 6, which leaves 10 free for the sprite. Together these make the seven
    // placements (tag 26) expected on the main timeline.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        frame->PlaceObject(shapes[i].Get(), static_cast<int>(i) + 1, {}, -1, -1, nullptr, {});
    // Two shapes stacked in a sprite.
    MJAutoInterface2<MJFlash::MJSWFSprite> sprite(new MJFlash::MJSWFSprite);
    auto under = Publish(Solid(0xFF00FFFFu), TwipsRect(170, 100, 230, 160),
                         Square(170, 100, 230, 160), context);
    auto over = Publish(Solid(0xFFFF00FFu), TwipsRect(190, 120, 210, 140),
                        Square(190, 120, 210, 140), context);
    MJFlash::MJSWFFrame* inside = sprite->AddFrame();
    inside->PlaceObject(under.Get(), 1, {}, -1, -1, nullptr, {});
    // The higher depth shows on top, so (200, 130) must be magenta while (175, 105), outside the
    // small square, stays yellow.
    inside->PlaceObject(over.Get(), 2, {}, -1, -1, nullptr, {});
    frame->PlaceObject(sprite.Get(), 10, {}, -1, -1, nullptr, {});

    // (10, 40) lies on the first square's edge, where the line covers x from 8 to 12. (110, 8) is
    // just above the circle, whose top is at 12. In the tiled box x = 25 is 15 pixels in, on the
    // blue half, and 35 is red again in the second tile. In the stretched box 105 is also 15
    // pixels in, but that is picture pixel 5, so red.
    m.samples = {
        {40, 40, {255, 0, 0}, 10},     {10, 40, {0, 0, 0}, 10},      {110, 40, {0, 255, 0}, 10},
        {110, 8, {255, 255, 255}, 10}, {153, 40, {255, 0, 0}, 40},   {207, 40, {0, 0, 255}, 40},
        {260, 40, {0, 255, 0}, 40},    {15, 130, {255, 0, 0}, 30},   {25, 130, {0, 0, 255}, 30},
        {35, 130, {255, 0, 0}, 30},    {105, 130, {255, 0, 0}, 30},  {135, 130, {0, 0, 255}, 30},
        {175, 105, {255, 255, 0}, 10}, {200, 130, {255, 0, 255}, 10}};
    // On failure the comma expression prints the movie's error and then yields false.
    return movie.WriteMovie(m.bytes) ||
           (std::fprintf(stderr, "%s\n", static_cast<const char*>(movie.GetErrorText())), false);
}

bool Hole(Movie& m)
{
    MJSWFEditorMovie movie;
    movie.SetWidth(100);
    movie.SetHeight(100);
    movie.SetFrameRate(kFramesPerSecond);
    movie.SetBackgroundColour(MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(8);
    ZANPublishContext context(movie, nullptr);
    // Both contours run the same way: the inner one is a hole all the same.
    MJMultiPolyShape outline = Square(10, 10, 90, 90);
    const MJMultiPolyShape inner = Square(30, 30, 70, 70);
    // The inner square's points are already in twips and are copied as they are. The second
    // contour follows the outer one's five records, so its move is record 5 and goes to 30 * 20 =
    // 600 on both axes, and the two contours make ten records.
    const int c = outline.AddContour();
    for (auto it = inner.GetContourBegin(0); it != inner.GetContourEnd(0); ++it)
        outline.AddPoint(c, *it);
    auto shape = Publish(Solid(0xFFFF0000u), TwipsRect(10, 10, 90, 90), outline, context);
    movie.AddScene()->AddFrame()->PlaceObject(shape.Get(), 1, {}, -1, -1, nullptr, {});
    // Two points on the 20 pixel wide ring, one in the hole and one outside the shape. The hole
    // must show the white background.
    m.samples = {{20, 50, {0, 0, 255}, 10},
                 {50, 20, {0, 0, 255}, 10},
                 {50, 50, {255, 255, 255}, 10},
                 {5, 5, {255, 255, 255}, 10}};
    return movie.WriteMovie(m.bytes);
}

// Values are inserted unquoted and nothing is escaped, so both parts of each pair must already be
// fit for JSON. An empty list still gives a valid empty object.
std::string ExpectationsJson(const Expectations& expectations)
{
    std::string json = "{\n";
    for (size_t i = 0; i < expectations.size(); ++i)
    {
        json += " \"" + expectations[i].first + "\": " + expectations[i].second;
        json += i + 1 < expectations.size() ? ",\n" : "\n";
    }
    return json + "}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ZANShapeSWFCheck <node> <tools/swfcheck folder>\n");
        return 1;
    }
    const std::filesystem::path scripts(argv[2]);
    // Tested before anything is written, so a machine without the packages exits with 77 and not
    // with a failure.
    if (!std::filesystem::is_directory(scripts / "node_modules" / "@ruffle-rs"))
    {
        std::fprintf(stderr, "the checker's npm packages are missing: run tools/install-deps.sh\n");
        return 77;
    }
    // Stays in scope until main returns, because the player reads the files in it after the loop.
    const OndrelTestFolder temporary("shapeswf");
    const std::filesystem::path folder(temporary.GetPath());
    const std::string picture = WritePicture(folder);

    std::vector<Movie> movies(2);
    movies[0].name = "shapes";
    movies[0].width = 400;
    movies[0].height = 200;
    movies[1].name = "hole";
    movies[1].width = 100;
    movies[1].height = 100;
    // The tests run in order and stop at the first failure, so Shapes never gets an empty picture
    // name.
    if (picture.empty() || !Shapes(movies[0], picture) || !Hole(movies[1]))
    {
        std::printf("FAIL: the movies were not written\n");
        return 1;
    }
    // The parser: the shapes, the picture before the first shape that fills
    // with it, the sprite after its two shapes.
    movies[0].expectations = {{"tagCodes", "[69,9,2,2,2,2,36,2,2,2,2,39,26,26,26,26,26,26,26,1,0]"},
                              {"tags.2.shape.initialStyles.line.0.width", "80"},
                              {"tags.3.shape.records.1.controlDelta", R"({"x":0,"y":560})"},
                              {"tags.4.shape.initialStyles.fill.0.type", R"("LinearGradient")"},
                              {"tags.5.shape.initialStyles.fill.0.type", R"("RadialGradient")"},
                              {"tags.7.shape.initialStyles.fill.0.repeating", "true"},
                              {"tags.7.shape.initialStyles.fill.0.matrix.scaleX", "1310720"},
                              {"tags.8.shape.initialStyles.fill.0.repeating", "false"},
                              {"tags.8.shape.initialStyles.fill.0.matrix.scaleX", "3932160"},
                              {"tags.11.frameCount", "1"},
                              {"tags.11.tags.1.depth", "2"}};
    // The hole: a second contour started with a move, in the same fill.
    movies[1].expectations = {{"tags.2.shape.records.length", "10"},
                              {"tags.2.shape.records.5.moveTo", R"({"x":600,"y":600})"},
                              {"tags.2.shape.records.5.rightFill", "null"}};

    // A parser mismatch is counted without leaving the loop, so the other movie is still checked
    // and the player still runs.
    int failures = 0;
    // Alternates movie and samples file, in the order the player is given them.
    std::vector<std::string> shown;
    for (const Movie& m : movies)
    {
        const std::string movie = (folder / (m.name + ".swf")).string();
        const std::string expected = (folder / (m.name + ".expected.json")).string();
        const std::string samples = (folder / (m.name + ".samples.json")).string();
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before node opens them. Binary mode keeps the bytes from being changed as line
        // ends on Windows.
        std::ofstream(movie, std::ios::binary)
            .write(reinterpret_cast<const char*>(m.bytes.data()),
                   static_cast<std::streamsize>(m.bytes.size()));
        std::ofstream(expected) << ExpectationsJson(m.expectations);
        std::ofstream(samples) << MJSWFCheckSamplesJson(m.width, m.height, kFramesPerSecond, 1,
                                                        m.samples);
        const std::string parser = (scripts / "swfcheck.mjs").string();
        if (MJSWFCheckRunNode(argv[1], parser.c_str(), {movie, expected}) != 0)
        {
            std::printf("FAIL %s: the parser reads otherwise\n", m.name.c_str());
            ++failures;
        }
        shown.push_back(movie);
        shown.push_back(samples);
    }
    // Pushes out the FAIL lines held in this process's buffer before the player starts, so they
    // come ahead of its output.
    std::fflush(stdout);
    const std::string player = (scripts / "swfrender.mjs").string();
    // One run shows both movies.
    const int result = MJSWFCheckRunNode(argv[1], player.c_str(), shown);
    // Handled before the verdict, which would otherwise turn a missing chromium into exit code 1.
    if (result == 77)
        return 77;
    return failures == 0 && result == 0 ? 0 : 1;
}
