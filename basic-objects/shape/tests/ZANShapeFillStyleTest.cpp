/*
 * Checks a fill value through its whole life: setting parts, comparing and merging them, storing
 * them in two formats, and turning them into a shape's published fill. The mask decides which
 * parts count, so most tests compare either mask bits or whole fills built by the small helpers.
 * Round trips write a fill, switch the same storage or file to reading, and read into a fill that
 * starts with no parts defined. The publishing fixture compares bytes: one shape gets its fill
 * from the style, another gets it by direct calls, and the two definitions have to be identical.
 */
#include "basic-objects/shape/ZANShapeFillStyle.h"

#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/MJSWFEditorResourceManager.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/tests/MJVETestSupport.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFFillStyle.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFTransformation.h"
#include "platform/draw/MJBitmap.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <functional>

using MJFlash::MJSWFShape;

namespace
{

using Fill = ZANShapeFillStyle;

// The gradient is first set to no stops, so its count equals the number of pairs given. Each pair
// is a colour, with alpha in the top byte and red in the lowest, and a ratio from 0 to 255.
MJColourGradient Gradient(std::initializer_list<std::pair<std::uint32_t, int>> stops)
{
    MJColourGradient gradient;
    gradient.Set(0, nullptr, nullptr);
    for (const auto& [colour, ratio] : stops)
        gradient.AddStop(colour, ratio);
    return gradient;
}

// Only the colour pointer is given, so the mask is that of style and solid colour, 1 + 2 = 3.
Fill Solid(std::uint32_t colour)
{
    Fill fill;
    fill.Set(Fill::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

// The identity transformation and the angle are passed even when they are trivial, because a null
// pointer would leave those parts undefined and change the mask.
Fill GradientFill(int style, const MJColourGradient& gradient, int angle)
{
    Fill fill;
    ZANTransformation identity;
    fill.Set(style, nullptr, &gradient, nullptr, &identity, &angle);
    return fill;
}

// The angle is left null here, so a bitmap fill never has the parameter bit. The file need not
// exist: the path is only kept as an identifier until the fill is published.
Fill BitmapFill(int style, const char* file)
{
    Fill fill;
    MJResourceIdentifier bitmap(file);
    ZANTransformation identity;
    fill.Set(style, nullptr, nullptr, &bitmap, &identity, nullptr);
    return fill;
}

} // namespace

TEST(ZANShapeFillStyleTest, SetDefinesTheStyleAndThePartsGiven)
{
    Fill fill;
    // A default fill defines style and solid colour (1 + 2), while passing false defines nothing.
    EXPECT_EQ(fill.m_mask, 3u);
    EXPECT_EQ(Fill(false).m_mask, 0u);
    EXPECT_EQ(fill.m_style, Fill::KindSolid);
    EXPECT_EQ(fill.m_solid, 0xFF0000FFu);
    // The gradient already holds one stop although its mask bit is clear, so the count says
    // nothing about whether the part is defined.
    EXPECT_EQ(fill.m_gradient.GetCount(), 1);

    const MJColourGradient gradient = Gradient({{0xFF0000FFu, 0}, {0xFFFF0000u, 255}});
    fill = GradientFill(Fill::KindGradient | Fill::GradientRadial, gradient, 30);
    // Style 1, gradient 4, transformation 16 and parameter 32 make 53. The solid bit 2 is gone
    // although the default fill had it, since Set builds the mask from the pointers it is given.
    EXPECT_EQ(fill.m_mask, 1u | 4u | 16u | 32u);
    EXPECT_EQ(fill.m_solid, 0xFF0000FFu) << "a part not given keeps its value";
    EXPECT_EQ(fill.m_gradient, gradient);
    EXPECT_EQ(BitmapFill(Fill::KindBitmap, "a.png").m_mask, 1u | 8u | 16u);
}

TEST(ZANShapeFillStyleTest, EqualityLooksAtTheMaskAndTheDefinedParts)
{
    Fill a = Solid(0xFF00FF00u), b = Solid(0xFF00FF00u);
    EXPECT_EQ(a, b);
    b.m_parameter = 45; // not defined: not compared
    b.m_gradient = Gradient({{1, 2}});
    EXPECT_EQ(a, b);
    // The values are still those of the undefined part; setting its bit alone is enough to make
    // the fills unequal.
    b.m_mask |= Fill::PartParameter;
    EXPECT_NE(a, b) << "masks differ";
    b.m_mask = a.m_mask;
    // Red differs by nothing but one step of blue or green would do as well: the solid part is
    // defined in both masks, so a change in its lowest byte counts.
    b.m_solid = 0xFF00FF01u;
    EXPECT_NE(a, b);

    // Gradients compare their used stops only.
    Fill g = GradientFill(Fill::KindGradient, Gradient({{0xFF000000u, 0}, {0xFFFFFFFFu, 255}}), 0);
    Fill h = g;
    // The extra stop goes in at index 2 and is taken out again. What it may leave behind the used
    // stops must not affect equality.
    h.m_gradient.AddStop(0xFF123456u, 128);
    h.m_gradient.RemoveStop(2);
    EXPECT_EQ(g, h);
    // The colour stays the same and the ratio goes from 255 to 254, so ratios are compared as well
    // as colours.
    h.m_gradient.SetStop(1, 0xFFFFFFFFu, 254);
    EXPECT_NE(g, h);
}

TEST(ZANShapeFillStyleTest, SetPartsAndIntersectParts)
{
    Fill fill = Solid(0xFF0000FFu);
    const Fill gradient = GradientFill(Fill::KindGradient, Gradient({{1, 0}, {2, 255}}), 90);
    // Merging takes the parts the other fill defines and keeps the rest: mask 3 joined with 53
    // gives 55, which is 63 without the bitmap bit 8. The solid colour survives although the style
    // is now a gradient.
    fill.SetParts(gradient);
    EXPECT_EQ(fill.m_mask, 63u & ~8u);
    EXPECT_EQ(fill.m_style, Fill::KindGradient);
    EXPECT_EQ(fill.m_solid, 0xFF0000FFu);
    EXPECT_EQ(fill.m_parameter, 90);

    // A part the other lacks is cleared too, unlike the line's.
    Fill shared = fill;
    // Mask 55 against 53 leaves 53: the solid bit goes because the gradient fill does not define
    // that part.
    shared.IntersectParts(gradient);
    EXPECT_EQ(shared.m_mask, 1u | 4u | 16u | 32u);
    Fill turned = gradient;
    turned.m_parameter = 45;
    // The angles 90 and 45 differ, so bit 32 is cleared and 53 becomes 21; the equal style,
    // gradient and transformation stay.
    shared.IntersectParts(turned);
    EXPECT_EQ(shared.m_mask, 1u | 4u | 16u);
    // The style is defined in both but differs, and the solid fill lacks the other two parts, so
    // nothing is left.
    shared.IntersectParts(Solid(0xFF0000FFu));
    EXPECT_EQ(shared.m_mask, 0u);
}

class ZANShapeFillStyleFileTest : public ::testing::Test
{
protected:
    // Writes the fill to a file and reads it back through a second file object. The writer is
    // closed first so that the reader finds the complete record.
    Fill RoundTrip(const Fill& fill)
    {
        const std::string path = m_folder.Join("fill.zan");
        {
            ZANStructuredFile file(nullptr);
            EXPECT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            fill.Write(&file);
            file.Close();
        }
        ZANStructuredFile file(nullptr);
        EXPECT_TRUE(file.OpenRead(path.c_str(), nullptr));
        Fill read(false);
        // An impossible style, so that a matching one afterwards can only have come from the file.
        read.m_style = -1;
        read.Read(&file);
        return read;
    }

    OndrelTestFolder m_folder;
};

TEST_F(ZANShapeFillStyleFileTest, EveryKindRoundTrips)
{
    ZANTransformation moved;
    // A translation other than zero shows that the binary record stores the transformation, which
    // the tree format leaves out.
    moved.SetTranslation(MJGeometry::MJPoint2D(30, 40));
    Fill radial =
        GradientFill(Fill::KindGradient | Fill::GradientRadial,
                     Gradient({{0x80FF0000u, 0}, {0xFF00FF00u, 100}, {0xFF0000FFu, 255}}), 33);
    radial.m_transformation = moved;
    Fill tiled = BitmapFill(Fill::KindBitmap | Fill::BitmapTiled, "/pictures/bricks.png");
    tiled.m_transformation = moved;
    Fill none;
    none.Set(Fill::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const Fill& fill : {none, Solid(0x7F123456u), radial, tiled})
        EXPECT_EQ(RoundTrip(fill), fill) << fill.m_style;
}

TEST_F(ZANShapeFillStyleFileTest, AFillOfNoKindIsTheStyleWordAlone)
{
    Fill none;
    none.Set(Fill::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::string path = m_folder.Join("none.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        none.Write(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    // Write puts the fill in a folder of its own, so the test has to enter that folder before it
    // can read the style word.
    ZANStructuredFolder record(file, 0);
    int style = -1, more = 0;
    file.ReadInt(style);
    EXPECT_EQ(style, 0);
    // The second read finds the folder exhausted and returns false, which proves that no further
    // words follow the style.
    EXPECT_FALSE(file.ReadInt(more, 0));
}

// Builds a record by hand with 17 stops, one more than a gradient holds. Its layout is that of a
// gradient fill: style, stop count as a byte, a colour and a ratio byte per stop, the
// transformation and the angle.
TEST_F(ZANShapeFillStyleFileTest, AGradientOfMoreStopsThanItHoldsIsRefused)
{
    const std::string path = m_folder.Join("many.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        {
            // The inner scope ends the folder before the file is closed.
            ZANStructuredFolder record(file, 0);
            file.WriteInt(Fill::KindGradient);
            file.WriteByte(17);
            for (int i = 0; i < 17; ++i)
            {
                file.WriteUInt(0xFF00FF00u);
                // The highest ratio is 16 * 15 = 240, which still fits in a byte, so the count is
                // the sole thing wrong with the record.
                file.WriteByte(static_cast<unsigned char>(i * 15));
            }
            ZANTransformation().Write(&file);
            file.WriteInt(0);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    // The target starts as a two-stop gradient, so both effects can be seen: mask, style and
    // colour go back to the default red solid fill, while the gradient's own stops are left
    // untouched.
    Fill read = GradientFill(Fill::KindGradient, Gradient({{1, 0}, {2, 255}}), 10);
    read.Read(&file);
    EXPECT_EQ(read.m_mask, 3u);
    EXPECT_EQ(read.m_style, Fill::KindSolid);
    EXPECT_EQ(read.m_solid, 0xFF0000FFu);
    EXPECT_EQ(read.m_gradient.GetCount(), 2) << "nothing was copied";
}

TEST(ZANShapeFillStyleTreeTest, EveryKindRoundTripsWithoutItsTransformation)
{
    Fill linear =
        GradientFill(Fill::KindGradient,
                     Gradient({{0x80FF0000u, 0}, {0xFF00FF00u, 100}, {0xFF0000FFu, 255}}), 270);
    ZANTransformation moved;
    moved.SetTranslation(MJGeometry::MJPoint2D(30, 40));
    Fill clipped = BitmapFill(Fill::KindBitmap, "/pictures/a picture.png");
    Fill none;
    none.Set(Fill::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (Fill fill : {none, Solid(0x7F123456u), linear, clipped})
    {
        // One storage serves both directions: the fill is written first, then the flag turns it to
        // reading.
        MJVETest::MemoryStorage storage;
        fill.Write(storage, "Preset1");
        storage.m_reading = true;
        Fill read(false);
        // The default is a transparent solid fill, unlike any fill in the list, so falling back to
        // it would fail the comparison.
        read.Read(storage, "Preset1", Solid(0));
        EXPECT_EQ(read, fill) << fill.m_style;
    }
    MJVETest::MemoryStorage storage;
    linear.Write(storage, "Gradient");
    storage.m_reading = true;
    Fill read(false);
    // The target is given a translation beforehand; reading has to replace it with the identity,
    // since the tree holds no transformation.
    read.m_transformation = moved;
    read.Read(storage, "Gradient", Solid(0));
    EXPECT_EQ(read.m_transformation, ZANTransformation());
    EXPECT_EQ(storage.Get("Gradient\\Style"), "ColourGradient");
    EXPECT_EQ(storage.Get("Gradient\\GradientStyle"), "Linear");
    // The text order is red, green, blue, alpha: 0x80FF0000 has alpha 80 and blue FF, which gives
    // #0000FF80.
    EXPECT_EQ(storage.Get("Gradient\\Colour0"), "#0000FF80");
    EXPECT_EQ(storage.Get("Gradient\\Ratio1"), "100");
    EXPECT_EQ(storage.Get("Gradient\\Parameter1"), "270");
}

// The stop count is checked against the range 0 to 16. Outside it, as with 17 or -1, one stop is
// read; 0 is accepted and gives an empty gradient.
TEST(ZANShapeFillStyleTreeTest, GradientTotalsOutsideTheStopsReadAsOne)
{
    const struct
    {
        const char* total;
        int count;
    } cases[] = {{"17", 1}, {"-1", 1}, {"0", 0}, {"16", 16}};
    for (const auto& c : cases)
    {
        MJVETest::MemoryStorage storage;
        storage.Set("Style", "ColourGradient");
        storage.Set("GradientStyle", "Radial");
        storage.Set("GradientTotal", c.total);
        for (int i = 0; i < 16; ++i)
        {
            storage.Set("Colour" + std::to_string(i), "#FF000080");
            // Ratios of 256 and up do not fit in a byte: 256 becomes 0, which is checked below.
            storage.Set("Ratio" + std::to_string(i), std::to_string(256 + i));
        }
        storage.Set("Parameter1", "0");
        storage.m_reading = true;
        Fill fill;
        // Without a node name the values are read straight from the current level, which is why
        // the keys above have no prefix.
        fill.Read(storage);
        EXPECT_EQ(fill.m_gradient.GetCount(), c.count) << c.total;
        EXPECT_EQ(fill.m_style, Fill::KindGradient | Fill::GradientRadial);
        if (c.count > 0)
        {
            EXPECT_EQ(fill.m_gradient.GetColour(0), 0x800000FFu);
            EXPECT_EQ(fill.m_gradient.GetRatio(0), 0) << "the low 8 bits";
        }
    }
}

// Reading is all or nothing: a value missing late in the node still gives the caller's default,
// with no part of the gradient kept.
TEST(ZANShapeFillStyleTreeTest, AMissingOrUnknownValueGivesTheDefault)
{
    const Fill fallback = Solid(0xFF00FF00u);
    for (const char* broken : {"GradientTotal", "Colour1", "Parameter1"})
    {
        MJVETest::MemoryStorage storage;
        GradientFill(Fill::KindGradient, Gradient({{1, 0}, {2, 255}}), 5).Write(storage, "Fill");
        storage.Erase(std::string("Fill\\") + broken);
        storage.m_reading = true;
        Fill read(false);
        read.Read(storage, "Fill", fallback);
        EXPECT_EQ(read, fallback) << broken;
        // The early return has to leave the node as well, or later reads from the same storage
        // would start one level too deep.
        EXPECT_EQ(storage.Depth(), 0u) << "the node is closed";
    }
    MJVETest::MemoryStorage storage;
    storage.Set("Fill\\Style", "Hatched");
    storage.m_reading = true;
    Fill read(false);
    read.Read(storage, "Fill", fallback);
    EXPECT_EQ(read, fallback);
}

class ZANShapeFillStylePublishTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 4 by 2 picture.
        m_picture = m_folder.Join("picture.png");
        // The size of 4 by 2 gives different scales across and down, so mixing up the axes would
        // show in the matrices.
        ASSERT_TRUE(MJBitmap(4, 2).SavePNG(m_picture));
    }

    // The shape's definition with the fill set, and a square drawn in it.
    std::vector<uint8_t> Written(const std::function<void(MJSWFShape&)>& setFill)
    {
        MJAutoInterface2<MJSWFShape> shape(new MJSWFShape);
        setFill(*shape);
        // Drawn after the fill is set, so the outline uses it. The box is the one Published hands
        // to SetFlashFill.
        shape->Rectangle(MJRect(100, 200, 500, 600));
        MJFlash::MJSWFFile file(8);
        EXPECT_TRUE(file.Define(shape.Get()));
        return file.GetOutput().GetBytes();
    }

    std::vector<uint8_t> Published(const Fill& fill, const MJGeometry::MJTransformation2D& matrix)
    {
        return Written(
            [&](MJSWFShape& shape)
            {
                MJAutoInterface2<MJSWFShape> held(&shape);
                // The holder releases a reference when it goes, and the shape belongs to Written,
                // so one is added to keep the count balanced.
                shape.AddRef();
                fill.SetFlashFill(held, matrix, MJRect(100, 200, 500, 600), m_context);
            });
    }

    MJAutoInterface2<MJFlash::MJSWFImage> Picture()
    {
        // Loaded through the same movie that the publish context refers to, so both sides take the
        // picture from one resource manager.
        return m_movie.GetResourceManager()->GetImage(m_picture.c_str(), 0xFFFFFFFF, 0, 0, 75);
    }

    std::vector<uint8_t> BitmapExpected(int type, double a, double d, double tx, double ty)
    {
        return Written(
            [&](MJSWFShape& shape)
            {
                MJFlash::MJSWFTransformation matrix;
                matrix.SetMatrix(a, 0, 0, d, tx, ty);
                MJFlash::MJSWFFillStyle style(0, 0, 255);
                style.SetBitmapFill(type, Picture().Get(), matrix);
                shape.SetFillStyle(style);
            });
    }

    OndrelTestFolder m_folder;
    std::string m_picture;
    MJSWFEditorMovie m_movie;
    // Declared after m_movie because its initialiser takes a reference to it.
    ZANPublishContext m_context{m_movie, nullptr};
};

TEST_F(ZANShapeFillStylePublishTest, EachKindSetsItsFill)
{
    const MJGeometry::MJTransformation2D identity;
    Fill none;
    none.Set(Fill::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Published(none, identity), Written([](MJSWFShape& s) { s.SetNoFill(); }));
    // The low 24 bits pass through in the same order and the top byte becomes the separate alpha,
    // here 0x80.
    EXPECT_EQ(Published(Solid(0x80FF0000u), identity),
              Written([](MJSWFShape& s) { s.SetSolidFill(0xFF0000u, 0x80); }));
    EXPECT_EQ(
        Published(GradientFill(Fill::KindGradient, Gradient({{0x40123456u, 9}}), 0), identity),
        Written([](MJSWFShape& s) { s.SetSolidFill(0x123456u, 0x40); }))
        << "one stop is a solid fill";

    const MJColourGradient two = Gradient({{0xFF0000FFu, 0}, {0x8000FF00u, 200}});
    const std::vector<MJFlash::MJSWFColour> colours = {MJFlash::MJSWFColour(0x0000FFu, 255),
                                                       MJFlash::MJSWFColour(0x00FF00u, 128)};
    const std::vector<int> ratios = {0, 200};
    EXPECT_EQ(Published(GradientFill(Fill::KindGradient | Fill::GradientRadial, two, 0), identity),
              Written(
                  [&](MJSWFShape& s)
                  {
                      // The radius is half the diagonal of the 400 by 400 box, about 282.8.
                      s.SetRadialGradientFill(colours, MJPoint(100, 200), MJPoint(500, 600),
                                              0.5 * std::sqrt(2.0 * 400 * 400), &ratios);
                  }));
    // At 0 degrees the gradient runs from the left edge to the right one.
    MJGeometry::MJTransformation2D moved;
    moved.SetTranslate(1000, 0);
    EXPECT_EQ(Published(GradientFill(Fill::KindGradient, two, 0), moved),
              Written(
                  [&](MJSWFShape& s) {
                      // The matrix moves the box by 1000, so its left and right edges are at 1100
                      // and 1500; 400 is the middle of 200 and 600.
                      s.SetLinearGradientFill(colours, MJPoint(1100, 400), MJPoint(1500, 400),
                                              1600.0, &ratios);
                  }));
}

// The expected scales follow from the 4 by 2 picture: clipped, 400 / 4 = 100 across and 400 / 2 =
// 200 down. Tiled, the scale is 20 both ways and the origin is the box's corner moved by the
// matrix, 100 + 10 = 110.
TEST_F(ZANShapeFillStylePublishTest, BitmapsWithTheirMatrices)
{
    MJGeometry::MJTransformation2D identity, moved;
    moved.SetTranslate(10, 0);
    // Tiled: one picture pixel per 20 twips from the box's corner.
    EXPECT_EQ(Published(BitmapFill(Fill::KindBitmap | Fill::BitmapTiled, m_picture.c_str()), moved),
              BitmapExpected(MJFlash::MJSWFFillStyle::kTiledBitmap, 20, 20, 110, 200));
    // Clipped: the picture stretched over the 400 by 400 box.
    EXPECT_EQ(Published(BitmapFill(Fill::KindBitmap, m_picture.c_str()), identity),
              BitmapExpected(MJFlash::MJSWFFillStyle::kClippedBitmap, 100, 200, 100, 200));
    // The fill's own transformation acts in the unit square.
    Fill half = BitmapFill(Fill::KindBitmap, m_picture.c_str());
    half.m_transformation.SetScale(MJGeometry::MJPoint2D(0.5, 1.0));
    // Halving the unit square's width halves the horizontal scale from 100 to 50; the corner stays
    // at 100, 200.
    EXPECT_EQ(Published(half, identity),
              BitmapExpected(MJFlash::MJSWFFillStyle::kClippedBitmap, 50, 200, 100, 200));
    // A picture that cannot be read: no fill.
    EXPECT_EQ(
        Published(BitmapFill(Fill::KindBitmap, m_folder.Join("missing.png").c_str()), identity),
        Written([](MJSWFShape& s) { s.SetNoFill(); }));
}
