/*
 * Builds shape objects from poly-curves and checks them along each way out: publishing to Flash,
 * drawing into a pixel buffer, and saving to a project. Some tests compare published objects byte
 * for byte with ones assembled by hand, others read a whole published file back through a separate
 * parser. Lengths are in twips, 20 to the pixel. Shapes the tests make directly are held by
 * interface pointers, and most tests end by calling CleanUp on them while those pointers are still
 * alive.
 */
#include "basic-objects/shape/ZANShapeObject.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"

#include <fstream>
#include <iterator>
#include <regex>

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;

// Appends a poly-curve of one contour; lineWidth 0 means no line.
ZANShapeItemPolyCurve* Add(ZANShapeObject& object, const Contour& contour, int lineWidth,
                           int fillKind = ZANShapeFillStyle::KindSolid,
                           const std::string& picture = {})
{
    // The list takes the item over through `owned` below. The plain pointer stays useful to the
    // caller only while the object keeps the item, as in the resizing test, which reads a point
    // from it afterwards.
    auto* item = new ZANShapeItemPolyCurve;
    auto held = std::make_unique<Contour>(contour);
    item->InsertContour(0, held, nullptr, 0);
    ZANShapeLineStyle line;
    line.m_mask = ZANShapeLineStyle::PartAll;
    line.m_style = lineWidth > 0 ? 1 : 0;
    line.m_width = lineWidth;
    item->SetLineStyle(line, nullptr);
    ZANShapeFillStyle fill(true);
    // The kind may carry flag bits as well, such as KindBitmap | BitmapTiled, so it is stored
    // whole. The bitmap part is marked as defined even when no picture is named, which lets a
    // bitmap fill without a picture be tested too.
    fill.m_style = fillKind;
    fill.m_mask |= ZANShapeFillStyle::PartBitmap;
    if (!picture.empty())
        fill.m_bitmap.SetExternal(picture.c_str());
    item->SetFillStyle(fill, nullptr);
    MJAutoPtr2<ZANShapeItem> owned(item);
    object.GetItemList()->InsertItem(owned, object.GetItemList()->GetTotalItems(), nullptr);
    return item;
}

Contour Box(double l, double t, double r, double b)
{
    return {{0, l, t}, {0, r, t}, {0, r, b}, {0, l, b}};
}

// Defines the object alone in a new file and returns the whole output. Since each call starts from
// the same empty file, two results can be compared directly: a difference comes from the objects
// and not from what was defined earlier.
std::vector<uint8_t> Bytes(MJFlash::MJSWFObject* object)
{
    MJFlash::MJSWFFile file(8);
    EXPECT_TRUE(file.Define(object));
    return file.GetOutput().GetBytes();
}

using ZANShapeObjectTest = ZANBasicObjectsTest;
} // namespace

TEST_F(ZANShapeObjectTest, ItemsShareOneShapeUntilALinedItemStartsASprite)
{
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    MJAutoInterface2<ZANShapeObject> plain(new ZANShapeObject);
    Add(*plain, Box(0, 0, 100, 100), 0);
    Add(*plain, Box(50, 50, 200, 200), 0);
    MJAutoInterface2<MJFlash::MJSWFObject> one = plain->GetFlashObject(context);
    EXPECT_NE(dynamic_cast<MJFlash::MJSWFShape*>(one.Get()), nullptr);

    // The line on the first item forces a split: that item is published as one shape and the two
    // unlined items after it share a second, so three items need only two depths.
    MJAutoInterface2<ZANShapeObject> stacked(new ZANShapeObject);
    Add(*stacked, Box(0, 0, 100, 100), 40);
    Add(*stacked, Box(50, 50, 200, 200), 0);
    Add(*stacked, Box(60, 60, 210, 210), 0);
    MJAutoInterface2<MJFlash::MJSWFObject> two = stacked->GetFlashObject(context);
    auto* sprite = dynamic_cast<MJFlash::MJSWFSprite*>(two.Get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TotalFrames(), 1);
    // The same sprite built by hand: the lined item at depth 1, the others
    // together at depth 2.
    MJFlash::MJSWFSprite expected;
    MJFlash::MJSWFFrame* frame = expected.AddFrame();
    // The halves are published through objects of their own, with the same boxes and line width as
    // in `stacked`. The expected bytes therefore depend on the grouping and the depths, not on a
    // second description of the outlines.
    MJAutoInterface2<ZANShapeObject> first(new ZANShapeObject);
    Add(*first, Box(0, 0, 100, 100), 40);
    MJAutoInterface2<ZANShapeObject> rest(new ZANShapeObject);
    Add(*rest, Box(50, 50, 200, 200), 0);
    Add(*rest, Box(60, 60, 210, 210), 0);
    MJAutoInterface2<MJFlash::MJSWFObject> a = first->GetFlashObject(context);
    MJAutoInterface2<MJFlash::MJSWFObject> b = rest->GetFlashObject(context);
    frame->PlaceObject(a.Get(), 1, MJFlash::MJSWFTransformation(), -1, -1, nullptr,
                       MJFlash::MJSWFColourTransformation());
    frame->PlaceObject(b.Get(), 2, MJFlash::MJSWFTransformation(), -1, -1, nullptr,
                       MJFlash::MJSWFColourTransformation());
    EXPECT_EQ(Bytes(sprite), Bytes(&expected));
    for (auto* object : {plain.Get(), stacked.Get(), first.Get(), rest.Get()})
        object->CleanUp();
}

// Follows one lined box through measuring, resizing and cutting. The cuts work on the resized
// outline, so the polygon coordinates below only make sense after the ResizeObject call.
TEST_F(ZANShapeObjectTest, BoundsResizingAndPolygonCuts)
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    // A single point has no extent of its own, so its box reaches 100 twips to each side: 500 -
    // 100 = 400 and 500 + 100 = 600.
    Add(*shape, {{0, 500, 500}}, 0);
    EXPECT_EQ(shape->GetBoundingRectTwips(), MJDrawRect(400, 400, 600, 600))
        << "a point's box is 200 by 200 about it";
    shape->CleanUp();

    // Resizing scales the outline and keeps the line's margin: 1000 wide
    // with a 40-twip line is 1040; asked for 2040 the outline becomes 2000.
    MJAutoInterface2<ZANShapeObject> lined(new ZANShapeObject);
    ZANShapeItemPolyCurve* item = Add(*lined, Box(0, 0, 1000, 500), 40);
    EXPECT_EQ(lined->GetBoundingRectTwips(), MJDrawRect(-20, -20, 1020, 520));
    // The margin is taken off before the scale is worked out: (2040 - 40) / 1000 = 2 across and
    // (1040 - 40) / 500 = 2 down. Scaling the full box instead would give 2040 / 1040 and miss the
    // corner at 2000 checked below.
    lined->ResizeObject(1 | 4, MJDrawSize(2040, 1040), nullptr);
    EXPECT_EQ(lined->GetBoundingRectTwips(), MJDrawRect(-20, -20, 2020, 1020));
    EXPECT_DOUBLE_EQ(item->GetPoint(0, 2).x, 2000.0);

    // A polygon that only touches the outline's box cuts nothing out of it.
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    // The line's outlines reach 20 twips past the outline.
    const MJDrawPoint touching[] = {{2020, 0}, {3000, 0}, {3000, 500}, {2020, 500}};
    const MJDrawPoint inside[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    // Both cuts are made between BeginPublish and EndPublish. The first polygon starts at x =
    // 2020, exactly where the outer half of the line ends (2000 + 20), so the two share an edge
    // but no area.
    lined->BeginPublish();
    MJAutoInterface2<MJFlash::MJSWFObject> none = lined->GetFlashPolygon(context, touching, 4);
    MJAutoInterface2<MJFlash::MJSWFObject> piece = lined->GetFlashPolygon(context, inside, 4);
    lined->EndPublish();
    MJFlash::MJSWFShape empty;
    // A cut that leaves nothing still returns an object, which publishes like a shape with no
    // content. The bytes of an empty shape serve as the measure for both pieces.
    EXPECT_EQ(Bytes(none.Get()), Bytes(&empty));
    EXPECT_GT(Bytes(piece.Get()).size(), Bytes(&empty).size());
    lined->CleanUp();
}

TEST_F(ZANShapeObjectTest, ABitmapFilledShapeLeftOfZeroIsShiftedIntoASpriteAndBack)
{
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    // The left edge at -300 together with the bitmap fill brings about the sprite. An unlined box
    // with a solid fill comes out as a plain shape in the first test. The exact shift is checked
    // through the parser further down.
    Add(*shape, Box(-300, 100, 200, 400), 0, ZANShapeFillStyle::KindBitmap);
    MJAutoInterface2<MJFlash::MJSWFObject> published = shape->GetFlashObject(context);
    auto* sprite = dynamic_cast<MJFlash::MJSWFSprite*>(published.Get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TotalFrames(), 1);
    shape->CleanUp();
}

TEST_F(ZANShapeObjectTest, AProjectWithShapesOfEveryPointKindComesBackWhole)
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    Place(MJAutoInterface2<ZANObject>(shape), 0, 0);
    // The first number of each point is its kind, and the list runs through each kind used in
    // these tests, with 4 and 5 appearing twice as pairs of control points. The last point has
    // fractions that binary floating point holds exactly, so the comparison after loading can be
    // exact as well.
    Add(*shape,
        {{0, 0, 0},
         {1, 100, 0},
         {2, 150, 50},
         {3, 200, 100},
         {4, 250, 150},
         {5, 300, 200},
         {19, 350, 250},
         {4, 400, 300},
         {5, 450, 350},
         {6, 500.5, -400.25}},
        40);
    // An empty group goes in at index 0 and pushes the curve to index 1, which is where both
    // objects are looked up after loading. It also shows that an item list nested in another is
    // written and read back as a list.
    MJAutoPtr2<ZANShapeItem> group(new ZANShapeItemList);
    shape->GetItemList()->InsertItem(group, 0, nullptr);
    const std::string path = m_folder.Join("shapes.mjf");
    for (unsigned long version :
         {ZANStructuredFile::ms_basic_editor_version, ZANStructuredFile::ms_edition_version})
    {
        {
            // The inner block ends the writing file's life before the same path is opened for
            // reading, and the next version then writes over it.
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr, version));
            shape->WriteObject(&file);
            file.Close();
        }
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        MJAutoInterface2<ZANShapeObject> read(new ZANShapeObject);
        read->ReadObject(&file);
        ASSERT_EQ(read->GetItemList()->GetTotalItems(), 2);
        EXPECT_NE(dynamic_cast<ZANShapeItemList*>(read->GetItemList()->GetItem(0)), nullptr);
        auto* a = static_cast<ZANShapeItemPolyCurve*>(shape->GetItemList()->GetItem(1));
        auto* b = dynamic_cast<ZANShapeItemPolyCurve*>(read->GetItemList()->GetItem(1));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->GetTotalPoints(0), a->GetTotalPoints(0));
        for (int i = 0; i < a->GetTotalPoints(0); ++i)
            EXPECT_EQ(b->GetPoint(0, i), a->GetPoint(0, i)) << i;
        EXPECT_EQ(b->GetLineStyle().m_width, 40);
        // A loaded item must point back to the object that read it, not to the one that was
        // written.
        EXPECT_EQ(b->GetShapeObjectPointer(), read.Get());
        read->CleanUp();
    }
}

// Draws each fill into a small buffer and turns two pixel rows into text, so that a wrong pixel
// can be seen by its place in the string.
TEST_F(ZANShapeObjectTest, OnTheStageABitmapFillShowsItsPictureTiledOrStretchedOverTheItem)
{
    // The item is 8 by 4 view pixels (20 twips to the pixel) from the
    // origin. Tiled, a picture of a red and a blue column repeats; clipped,
    // one as large as the item is stretched over it.
    const std::string columns =
        WritePicture("columns.png", 2, 2,
                     [](int x, int) { return x < 1 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255); });
    const std::string halves = WritePicture(
        "halves.png", 8, 4, [](int x, int) { return x < 4 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255); });
    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(10, 6, 32, nullptr));
    const auto row = [&](int fillKind, const std::string& picture)
    {
        // The buffer is shared by the three calls, so it is painted black first. Otherwise pixels
        // of the last picture could pass for the result when a fill draws nothing.
        std::fill_n(buffer.GetBufferPtr(), 10 * 6, 0xFF000000u);
        MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
        Add(*shape, Box(0, 0, 160, 80), 0, fillKind, picture);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        shape->DrawInstance(MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance), info);
        shape->CleanUp();
        std::string colours;
        // Rows 0 and 3 are the first and last that the item covers, since 80 / 20 = 4. Nine
        // columns are read although the item is 8 wide, so the ninth must stay '.' and shows that
        // nothing spills over the right edge.
        for (int y : {0, 3})
        {
            for (int x = 0; x < 9; ++x)
            {
                // Alpha is masked off, so only the colour counts. Black stands for an untouched
                // pixel, and any other colour, such as a blend of red and blue, becomes '?' and
                // fails the comparison.
                const std::uint32_t p = buffer.GetBufferPtr()[y * 10 + x] & 0xFFFFFFu;
                colours += p == 0xFF0000u ? 'r' : p == 0x0000FFu ? 'b' : p == 0 ? '.' : '?';
            }
            colours += y == 0 ? "|" : "";
        }
        return colours;
    };
    // A picture two pixels wide fits four times into the eight pixels, which gives "rb" four times
    // in both rows.
    EXPECT_EQ(row(ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled, columns),
              "rbrbrbrb.|rbrbrbrb.");
    EXPECT_EQ(row(ZANShapeFillStyle::KindBitmap, halves), "rrrrbbbb.|rrrrbbbb.");
    EXPECT_EQ(row(ZANShapeFillStyle::KindBitmap, m_folder.Join("gone.png")), ".........|.........")
        << "a picture that cannot be read leaves the item unfilled";
}

TEST_F(ZANShapeObjectTest, PublishedShapesReadBackByTheIndependentParser)
{
    const std::string file = WritePicture(
        "halves.png", 2, 2, [](int x, int) { return x < 1 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255); });
    MJAutoInterface2<ZANShapeObject> plain(new ZANShapeObject);
    Add(*plain, Box(0, 0, 100, 100), 0);
    Add(*plain, Box(50, 50, 200, 200), 0);
    Place(MJAutoInterface2<ZANObject>(plain), 0, 0);
    MJAutoInterface2<ZANShapeObject> stacked(new ZANShapeObject);
    Add(*stacked, Box(0, 0, 100, 100), 40);
    Add(*stacked, Box(50, 50, 200, 200), 0);
    Add(*stacked, Box(60, 60, 210, 210), 0);
    Place(MJAutoInterface2<ZANObject>(stacked), 0, 0);
    MJAutoInterface2<ZANShapeObject> bitmap(new ZANShapeObject);
    // The box spans -300 to 200 across and 100 to 400 down, so the shift has a different sign in
    // each direction and the two offsets cannot be mixed up unnoticed.
    Add(*bitmap, Box(-300, 100, 200, 400), 0,
        ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled, file);
    Place(MJAutoInterface2<ZANObject>(bitmap), 0, 0);
    MJAutoInterface2<ZANShapeObject> bent(new ZANShapeObject);
    // Both anchors sit at the origin and the control points lie far out on opposite sides, so the
    // cubic makes one large loop with its lowest y at -15000.
    Add(*bent, {{3, 0, 0}, {4, 20000, -20000}, {5, -20000, -20000}, {6, 0, 0}}, 40);
    Place(MJAutoInterface2<ZANObject>(bent), 0, 0);
    std::unique_ptr<ZANSWFCheck> check = Publish("shapes.swf");
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    // Scales are 16.16 fixed point, where 65536 is 1.0, so this part of the matrix leaves the size
    // and direction alone.
    const std::string identity = R"("scaleX":65536,"scaleY":65536,"rotateSkew0":0,"rotateSkew1":0)";
    // Tags follow the order in which the objects were placed: `plain` gives tag 1, `stacked` tags
    // 2 to 4 and `bitmap` tags 5 to 7. For the last, -300..200 moves by 299 to -1..499 and
    // 100..400 moves by -101 to -1..299. The sprite's matrix undoes both with -299 and 101.
    EXPECT_EQ(
        check->Expect({
            // Items without lines: one shape.
            {"tags.1.type", R"("DefineShape")"},
            {"tags.1.bounds", R"({"xMin":0,"xMax":200,"yMin":0,"yMax":200})"},
            // The lined item alone at depth 1, the two after it together at
            // depth 2.
            {"tags.2.shape.initialStyles.line.0.width", "40"},
            {"tags.3.bounds", R"({"xMin":50,"xMax":210,"yMin":50,"yMax":210})"},
            {"tags.4.type", R"("DefineSprite")"},
            {"tags.4.frameCount", "1"},
            {"tags.4.tags.0.depth", "1"},
            {"tags.4.tags.0.characterId", "2"},
            {"tags.4.tags.1.depth", "2"},
            {"tags.4.tags.1.characterId", "3"},
            // Left of 0 with a bitmap fill: shifted to −1 and placed back at
            // (left + 1, top + 1).
            {"tags.5.type", R"("DefineBitmap")"},
            {"tags.6.bounds", R"({"xMin":-1,"xMax":499,"yMin":-1,"yMax":299})"},
            {"tags.7.type", R"("DefineSprite")"},
            {"tags.7.tags.0.depth", "1"},
            {"tags.7.tags.0.matrix", "{" + identity + R"(,"translateX":-299,"translateY":101})"},
        }),
        "");

    // The bent cubic as quadratics: at most 16, back at its start, every
    // anchor on the cubic and every curve within a fraction of a pixel of it.
    const auto cubic = [](double u)
    {
        // These are the weights of the two control points. The anchors' terms are left out because
        // both are at the origin. At u = 0.5 both weights are 0.375, which gives (0, -15000).
        const double a = 3 * u * (1 - u) * (1 - u), b = 3 * u * u * (1 - u);
        return MJGeometry::MJPoint2D(20000 * a - 20000 * b, -20000 * a - 20000 * b);
    };
    // The distance to the cubic is taken as the distance to the nearest of 20001 points on it. A
    // parameter that is a multiple of 1/16 falls exactly on one of them, since 20000 / 16 = 1250.
    std::vector<MJGeometry::MJPoint2D> samples;
    for (int k = 0; k <= 20000; ++k)
        samples.push_back(cubic(k / 20000.0));
    const auto away = [&](const MJGeometry::MJPoint2D& p)
    {
        double nearest = 1e9;
        for (const MJGeometry::MJPoint2D& q : samples)
            nearest = std::min(nearest, (p - q).Length());
        return nearest;
    };
    const std::string dump = check->Dump();
    // Matches edges that have a control point. The boxes of the other shapes have straight sides
    // only, so the matches are taken to be the bent curve's, in drawing order.
    const std::regex edge(
        R"re("controlDelta":\s*\{\s*"x":\s*(-?\d+),\s*"y":\s*(-?\d+)\s*\},\s*"delta":\s*\{\s*"x":\s*(-?\d+),\s*"y":\s*(-?\d+))re");
    MJGeometry::MJPoint2D at(0, 0);
    int curves = 0;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), edge);
         it != std::sregex_iterator(); ++it, ++curves)
    {
        // Control and end are both relative to the edge's start, so each is added to `at` and the
        // end is not added to the control. `at` moves on only after the whole curve has been
        // checked.
        const MJGeometry::MJPoint2D control =
            at + MJGeometry::MJPoint2D(std::stod((*it)[1]), std::stod((*it)[2]));
        const MJGeometry::MJPoint2D end =
            at + MJGeometry::MJPoint2D(std::stod((*it)[3]), std::stod((*it)[4]));
        // Edges hold whole twips, and rounding x and y can move an anchor by about 0.7, so a
        // little slack is needed.
        EXPECT_LE(away(end), 1.5) << "anchor " << curves;
        // The quadratic is evaluated between its anchors, where it strays furthest. The limit of
        // 16 twips is 16 / 20 = 0.8 of a pixel.
        for (double q : {0.25, 0.5, 0.75})
            EXPECT_LE(away(at * ((1 - q) * (1 - q)) + control * (2 * q * (1 - q)) + end * (q * q)),
                      16.0)
                << "curve " << curves << " at " << q;
        at = end;
    }
    // One quadratic that starts and ends at the same point only runs out and back along a straight
    // line, so the loop needs at least two. This also fails when the pattern finds no edge.
    EXPECT_GE(curves, 2);
    EXPECT_LE(curves, 16);
    EXPECT_EQ(at, MJGeometry::MJPoint2D(0, 0));
    for (auto* object : {plain.Get(), stacked.Get(), bitmap.Get(), bent.Get()})
        object->CleanUp();
}

// A square, a circle and filled boxes (solid, picture, gradient) made as the
// editor makes them; the project saved, loaded and saved again gives the same
// file at once.
TEST_F(ZANShapeObjectTest, AProjectOfShapesSavedAgainAfterALoadIsTheSameFile)
{
    // The type is registered before the load below, which has to create shape objects from what
    // the file says.
    ZANShapeObject::RegisterObjectType(m_app->GetObjectManager());
    for (const auto make : {&ZANShapeCreatorTool::MakeRect, &ZANShapeCreatorTool::MakeCircle})
    {
        MJGeometry::MJMultiPolyShape outline;
        make(outline);
        MJGeometry::MJTransformation2D size;
        size.SetIdentity();
        // The outline is scaled about the origin by 400 in both directions before it becomes the
        // curve's shape.
        size.AppendScale(400, 400);
        outline.Transform(size);
        MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(shape), 100, 100);
        auto* curve = new ZANShapeItemPolyCurve;
        curve->SetShape(outline);
        MJAutoPtr2<ZANShapeItem> owned(curve);
        shape->GetItemList()->InsertItem(owned, 0, nullptr);
    }
    for (int kind : {ZANShapeFillStyle::KindSolid, ZANShapeFillStyle::KindBitmap,
                     ZANShapeFillStyle::KindGradient})
    {
        MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(shape), 0, 0);
        Add(*shape, Box(0, 0, 100, 100), 20, kind);
    }
    const std::string path = m_folder.Join("shapes.hlx");
    const auto saved = [&]
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(m_file->Save(path.c_str(), nullptr));
    // The bytes are kept in memory because the second save goes to the same path and replaces the
    // file.
    const std::string first = saved();
    ZANFile loaded;
    MJReportList report;
    ASSERT_TRUE(loaded.Load(path.c_str(), &report));
    EXPECT_EQ(report.GetTotalItems(), 0);
    // Two outlines and three filled boxes were placed, which makes five.
    ASSERT_EQ(loaded.GetTotalObjects(), 5);
    ASSERT_TRUE(loaded.Save(path.c_str(), nullptr));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole project files.
    EXPECT_TRUE(saved() == first);
}
