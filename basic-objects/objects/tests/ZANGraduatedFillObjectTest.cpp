// The graduated fill: its published gradient, its record, its size changes
// and its picture on the stage.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEDrawBuffer.h"

namespace
{
using Properties = ZANGraduatedFillObjectProperties;

// Goes through a private copy, so the caller's properties are left alone. The name "Fill" is what
// the record test later looks for in the object it reads back.
MJAutoInterface2<ZANGraduatedFillObject> Fill(const Properties& properties)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill(new ZANGraduatedFillObject);
    MJAutoPtr2<Properties> set(new Properties(properties));
    fill->SetProperties(set, nullptr);
    fill->SetObjectName("Fill", nullptr);
    return fill;
}

// Fields not listed here, such as the angle or whatever else the type holds, keep the values of a
// default Properties. A test therefore states just what differs from the 2000 x 2000 linear fill.
Properties With(std::vector<Properties::Stop> stops, int type = Properties::Linear,
                int width = 2000, int height = 2000)
{
    Properties p;
    p.m_stops = std::move(stops);
    p.m_type = type;
    p.m_width = width;
    p.m_height = height;
    return p;
}

// A stop colour as the parser prints it.
std::string Rgba(int r, int g, int b, int a)
{
    // The order r, g, b, a and the lack of spaces are part of the expected text. Rgba(255, 0, 0,
    // 128) gives {"r":255,"g":0,"b":0,"a":128}.
    return "{\"r\":" + std::to_string(r) + ",\"g\":" + std::to_string(g) +
           ",\"b\":" + std::to_string(b) + ",\"a\":" + std::to_string(a) + "}";
}

// Whether the pixel's red, green and blue lie within 4 of the colour's
// (both 0x00RRGGBB).
bool Near(std::uint32_t pixel, std::uint32_t colour)
{
    // The shifts 0, 8 and 16 cover blue, green and red; the top byte is skipped, so alpha plays no
    // part. Both bytes become int before the subtraction, as an unsigned difference would wrap
    // when the pixel is the darker one. 0xFC0300 passes against 0xFF0000, being 3 off in red and 3
    // in green.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 4)
            return false;
    return true;
}

// The path of the tag's fill styles, and of what lies under them.
std::string At(int tag, const std::string& rest)
{
    // At(3, "0.type") gives tags.3.shape.initialStyles.fill.0.type. An empty rest names the whole
    // list of fills, which is how tag 4 is shown to have none.
    const std::string fill = "tags." + std::to_string(tag) + ".shape.initialStyles.fill";
    return rest.empty() ? fill : fill + "." + rest;
}
} // namespace

using ZANGraduatedFillObjectTest = ZANBasicObjectsTest;

TEST_F(ZANGraduatedFillObjectTest, PublishedFillsAreTheGradientsTheyStandFor)
{
    // Stop colours hold alpha in the top byte, then blue, green and red, so 0xFF0000FF is opaque
    // red and 0xFFFF0000 opaque blue. This is the reverse of the 0x00RRGGBB that Near takes.
    const Properties::Stop red{0xFF0000FFu, 0};
    const Properties::Stop blue{0xFFFF0000u, 255};
    // One movie, one shape each (tags 1 to 4, in the order placed).
    Place(MJAutoInterface2<ZANObject>(Fill(Properties())), 0, 0);
    // The alpha byte 0x80 is the 128 expected below. The ratio of 100 leaves no trace in a solid
    // fill.
    Place(MJAutoInterface2<ZANObject>(Fill(With({{0x800000FFu, 100}}))), 0, 0);
    // Red at 0 and blue at 255 come out as blue at 255 - 255 = 0 and red at 255 - 0 = 255.
    Place(MJAutoInterface2<ZANObject>(Fill(With({red, blue}, Properties::Radial))), 0, 0);
    Place(MJAutoInterface2<ZANObject>(Fill(With({}))), 0, 0);
    std::unique_ptr<ZANSWFCheck> check = Publish("fills.swf");
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    // An empty string means that each path held its expected text. The radial scale is in 1/65536:
    // half the diagonal of 2000 x 2000 is 1414.2, and 1414.2 / 16384 * 65536 = 5657. The shift of
    // 1000 is half the width and half the height.
    EXPECT_EQ(check->Expect({
                  // The default: opaque red to opaque green over 2000 x 2000.
                  {At(1, "0.type"), "\"LinearGradient\""},
                  {At(1, "0.gradient.colors.0.ratio"), "0"},
                  {At(1, "0.gradient.colors.0.color"), Rgba(255, 0, 0, 255)},
                  {At(1, "0.gradient.colors.1.ratio"), "255"},
                  {At(1, "0.gradient.colors.1.color"), Rgba(0, 255, 0, 255)},
                  {"tags.1.bounds", "{\"xMin\":0,\"xMax\":2000,\"yMin\":0,\"yMax\":2000}"},
                  // One stop: solid, with its alpha.
                  {At(2, "0.type"), "\"Solid\""},
                  {At(2, "0.color"), Rgba(255, 0, 0, 128)},
                  // Radial: reversed, the ratios turned round, about the
                  // centre with half the diagonal (1414.2 twips, 0.0863 of
                  // the gradient square's 16384).
                  {At(3, "0.type"), "\"RadialGradient\""},
                  {At(3, "0.gradient.colors.0.ratio"), "0"},
                  {At(3, "0.gradient.colors.0.color"), Rgba(0, 0, 255, 255)},
                  {At(3, "0.gradient.colors.1.ratio"), "255"},
                  {At(3, "0.gradient.colors.1.color"), Rgba(255, 0, 0, 255)},
                  {At(3, "0.matrix.scaleX"), "5657"},
                  {At(3, "0.matrix.translateX"), "1000"},
                  {At(3, "0.matrix.translateY"), "1000"},
                  // No stops: no gradient record can be written, so no fill.
                  {At(4, ""), "[]"},
              }),
              "");
}

TEST_F(ZANGraduatedFillObjectTest, TheRecordComesBackWithItsStopsInOrderOrAsTheDefaults)
{
    const std::string path = m_folder.Join("fills.mjf");
    // The ratios 200, 10 and 90 are out of order on purpose, so that a reader handing them back as
    // given would fail the comparison.
    MJAutoInterface2<ZANGraduatedFillObject> shuffled = Fill(With(
        {{0xFF00FF00u, 200}, {0xFF0000FFu, 10}, {0xFFFF0000u, 90}}, Properties::Radial, 1200, 800));
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        shuffled->WriteObject(&file);
        // A fill whose stop list is cut short.
        {
            ZANStructuredFolder outer(file, 0);
            // The qualified call skips the fill's own override and writes just the base part of
            // the record. That part is whole, which is why the cut object still gets its name.
            shuffled->ZANObjectBase::WriteObject(&file);
            ZANStructuredFolder properties(file, 0);
            // The size of 500 x 600 differs from the default 2000 x 2000, so values kept from a
            // half-read record would show up in the comparison with Properties().
            for (int value : {500, 600, 1, 45, 3, 0x11223344, 0})
                file.WriteInt(value);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<ZANGraduatedFillObject> sorted(new ZANGraduatedFillObject);
    MJAutoInterface2<ZANGraduatedFillObject> cut(new ZANGraduatedFillObject);
    // The objects must be read in the order they were written: the whole record first, then the
    // cut one.
    sorted->ReadObject(&file);
    cut->ReadObject(&file);

    Properties expected = shuffled->GetProperties();
    // Sorts a copy, giving 10, 90, 200, while the shuffled object keeps its properties.
    expected.SortStops();
    EXPECT_EQ(sorted->GetProperties(), expected);
    EXPECT_EQ(sorted->GetProperties().m_stops.front().ratio, 10);
    // A short stop list discards the entire set of properties, even the size that had already been
    // read in full.
    EXPECT_EQ(cut->GetProperties(), Properties());
    EXPECT_STREQ(static_cast<const char*>(cut->GetObjectName()), "Fill");
}

TEST_F(ZANGraduatedFillObjectTest, ResizingSetsOnlyWhatItsFlagsNameAndUndoes)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill = Fill(Properties());
    Place(MJAutoInterface2<ZANObject>(fill), 0, 0);
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // StartCommand returns the command to record on. The resize gets that pointer, and the command
    // is committed before the undo list is asked to undo it.
    MJEditor::MJCommand* running = undo.StartCommand(command);
    // Flag 1 takes the width alone: 2000 x 2000 becomes 3000 x 2000, and the 500 is ignored.
    fill->ResizeObject(1, MJDrawSize(3000, 500), running);
    undo.CommitCommand(running);
    EXPECT_EQ(fill->GetBoundingRectTwips(), MJDrawRect(0, 0, 3000, 2000));
    // Flag 4 takes the height alone, so the 100 is ignored. With no command given, the step undone
    // below is still the earlier change of width.
    fill->ResizeObject(4, MJDrawSize(100, 700), nullptr);
    EXPECT_EQ(fill->GetBoundingRectTwips(), MJDrawRect(0, 0, 3000, 700));
    undo.UndoCommand();
    EXPECT_EQ(fill->GetBoundingRectTwips().Width(), 2000);
}

TEST_F(ZANGraduatedFillObjectTest, TheStagePictureIs200PixelsWideStretchedOverTheBox)
{
    // The height follows the box's proportions: 4000 * 200 / 1000 = 800. A box without width has
    // no proportions to follow and gives an empty size.
    EXPECT_EQ(ZANGraduatedFillObject::GetStageImageSize(1000, 4000), MJDrawSize(200, 800));
    EXPECT_EQ(ZANGraduatedFillObject::GetStageImageSize(2000, 2000), MJDrawSize(200, 200));
    EXPECT_EQ(ZANGraduatedFillObject::GetStageImageSize(0, 2000), MJDrawSize(0, 0));

    // A 2000 x 1000 twips fill, red to green, at (200, 200) twips on a stage
    // of 20 twips to the pixel: 100 x 50 pixels from (10, 10).
    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(200, 100, 32, nullptr));
    // Opaque black marks the pixels that nothing has drawn on, which the checks outside the box
    // rely on.
    std::fill_n(buffer.GetBufferPtr(), 200 * 100, 0xFF000000u);
    MJGeometry::MJTransformation2D placed;
    // The shift is in twips: 200 / 20 puts the corner at pixel 10 both ways.
    placed.AppendTranslate(200, 200);
    ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
    // The info keeps the addresses of the buffer and the transformation, so both must outlive the
    // drawing calls.
    info.m_drawBuffer = &buffer;
    info.m_transformation = &placed;
    const auto pixel = [&](int x, int y) { return buffer.GetBufferPtr()[y * 200 + x]; };

    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    info.m_mode = 3;
    info.m_frame = -1;
    // This has to run before the visible fill, as the buffer is not cleared between the two.
    Fill(With(Properties().m_stops, 0, 0, 1000))->DrawInstance(instance, info);
    EXPECT_EQ(pixel(10, 10), 0xFF000000u) << "a fill without width draws nothing";

    Fill(With(Properties().m_stops, 0, 2000, 1000))->DrawInstance(instance, info);
    // The box covers columns 10 to 109 and rows 10 to 59, so columns 9 and 110 and row 60 must
    // stay black. The end colours are compared through Near because one column spans about 2.6 of
    // the 255 levels, and an edge pixel need not hold the exact stop colour.
    EXPECT_EQ(pixel(9, 20), 0xFF000000u);
    EXPECT_TRUE(Near(pixel(10, 20), 0xFF0000u)) << std::hex << pixel(10, 20);
    EXPECT_TRUE(Near(pixel(109, 59), 0x00FF00u)) << std::hex << pixel(109, 59);
    EXPECT_EQ(pixel(110, 59), 0xFF000000u);
    EXPECT_EQ(pixel(50, 60), 0xFF000000u);
}
