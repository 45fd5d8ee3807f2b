#include "controls/MJControlDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
constexpr MJColour Magenta = MJRGB(255, 0, 255);
constexpr MJColour Red = MJRGB(255, 0, 0);
constexpr MJColour Blue = MJRGB(0, 0, 255);

MJColour Sys(MJSysColour index)
{
    return MJGetSysColour(index);
}

// A scheme where every colour the helpers use differs from every other and
// from the fixed colours pictures are drawn in, so that a pixel tells which
// one was used.
void SetDistinctScheme()
{
    const MJSysColour indices[] = {MJSysColour::BtnText, MJSysColour::BtnShadow,
                                   MJSysColour::BtnFace, MJSysColour::BtnHighlight,
                                   MJSysColour::Light3D, MJSysColour::DkShadow3D};
    const MJColour colours[] = {MJRGB(10, 20, 30),    MJRGB(70, 60, 50),    MJRGB(200, 180, 150),
                                MJRGB(250, 240, 210), MJRGB(225, 215, 190), MJRGB(30, 30, 80)};
    MJSetSysColours(indices, colours, 6);
}

class MJControlDrawTest : public ::testing::Test
{
protected:
    void TearDown() override { MJResetSystemTables(); }
};

const std::map<char, MJColour> ms_rowColours = {
    {'k', MJRGB(0, 0, 0)},
    {'g', MJRGB(128, 128, 128)},
    {'s', MJRGB(192, 192, 192)},
    {'w', MJRGB(255, 255, 255)},
    {'m', Magenta},
    {'r', Red},
    {'b', Blue},
};
} // namespace

TEST_F(MJControlDrawTest, RemapFollowsTheCurrentSystemColours)
{
    MJBitmap source = MJBitmapFromRows({"kgswmrb"}, ms_rowColours);
    // The destination is made the source's size whatever it was before.
    MJBitmap before(3, 9);
    MJControlDraw::RemapSystemColours(source, before);
    EXPECT_EQ(before.GetSize(), source.GetSize());
    // With the classic scheme the fixed colours are the system colours.
    for (int x = 0; x < source.GetWidth(); ++x)
        EXPECT_EQ(before.GetPixel(x, 0), source.GetPixel(x, 0)) << x;

    SetDistinctScheme();
    MJBitmap after;
    MJControlDraw::RemapSystemColours(source, after);
    const MJColour expected[] = {Sys(MJSysColour::BtnText),
                                 Sys(MJSysColour::BtnShadow),
                                 Sys(MJSysColour::BtnFace),
                                 Sys(MJSysColour::BtnHighlight),
                                 Magenta /* transparent stays */,
                                 Red,
                                 Blue};
    for (int x = 0; x < source.GetWidth(); ++x)
        EXPECT_EQ(after.GetPixel(x, 0), expected[x]) << x;
}

TEST_F(MJControlDrawTest, SolidRingFillsOnlyBetweenTheRectangles)
{
    struct Case
    {
        const char* name;
        MJDrawRect outer, inner;
        MJDrawRect hole; // what stays untouched inside the outer rectangle
    };
    const Case cases[] = {
        {"inside", {2, 2, 18, 16}, {5, 6, 14, 12}, {5, 6, 14, 12}},
        {"one pixel", {0, 0, 20, 20}, {1, 1, 19, 19}, {1, 1, 19, 19}},
        {"touching the left side", {2, 2, 18, 16}, {2, 4, 10, 12}, {2, 4, 10, 12}},
        {"reaching outside", {2, 2, 18, 16}, {-5, 4, 30, 12}, {2, 4, 18, 12}},
        {"empty inner", {2, 2, 18, 16}, {8, 8, 8, 8}, {}},
        {"inner apart", {2, 2, 10, 10}, {12, 12, 16, 16}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJBitmap bitmap(20, 20);
        bitmap.Fill(Blue);
        MJDC dc(bitmap);
        dc.SetBkColour(MJRGB(1, 2, 3));
        MJControlDraw::DrawSolidRing(dc, c.outer, c.inner, Red);
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                bool ring = c.outer.Contains({x, y}) && !c.hole.Contains({x, y});
                if (bitmap.GetPixel(x, y) != (ring ? Red : Blue))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(dc.GetBkColour(), MJRGB(1, 2, 3)); // the caller's background colour is kept
    }
}

TEST_F(MJControlDrawTest, ButtonEdgeRaisedAndSunken)
{
    SetDistinctScheme();
    struct Case
    {
        bool pressed;
        MJSysColour outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
    };
    const Case cases[] = {
        {false, MJSysColour::Light3D, MJSysColour::BtnHighlight, MJSysColour::BtnShadow,
         MJSysColour::DkShadow3D},
        {true, MJSysColour::BtnShadow, MJSysColour::DkShadow3D, MJSysColour::Light3D,
         MJSysColour::BtnHighlight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pressed ? "pressed" : "raised");
        MJBitmap bitmap(16, 14);
        bitmap.Fill(Blue);
        MJDC dc(bitmap);
        MJControlDraw::DrawButtonEdge(dc, {1, 1, 15, 13}, c.pressed);
        EXPECT_EQ(bitmap.GetPixel(1, 1), Sys(c.outerTopLeft));
        EXPECT_EQ(bitmap.GetPixel(2, 2), Sys(c.innerTopLeft));
        EXPECT_EQ(bitmap.GetPixel(13, 11), Sys(c.innerBottomRight));
        EXPECT_EQ(bitmap.GetPixel(14, 12), Sys(c.outerBottomRight));
        // The far corners take the bottom-right colour.
        EXPECT_EQ(bitmap.GetPixel(14, 1), Sys(c.outerBottomRight));
        EXPECT_EQ(bitmap.GetPixel(1, 12), Sys(c.outerBottomRight));
        // Only the edge: the inside and the outside stay as they were.
        EXPECT_EQ(bitmap.GetPixel(3, 3), Blue);
        EXPECT_EQ(bitmap.GetPixel(12, 10), Blue);
        EXPECT_EQ(bitmap.GetPixel(0, 0), Blue);
        EXPECT_EQ(bitmap.GetPixel(15, 13), Blue);
    }
}

TEST_F(MJControlDrawTest, DisabledImageIsEmbossedOnePixelLarger)
{
    SetDistinctScheme();
    const MJColour face = Sys(MJSysColour::BtnFace);
    // A picture as the framework hands it over: remapped, on magenta, with a
    // dark outline, a white (highlight) inside, a red dot and a face pixel.
    MJBitmap picture;
    MJControlDraw::RemapSystemColours(MJBitmapFromRows({"mmmmm", //
                                                        "mkkkm", //
                                                        "mkwkm", //
                                                        "mkkrm", //
                                                        "smmmm"},
                                                       ms_rowColours),
                                      picture);
    MJBitmap disabled;
    MJControlDraw::DrawDisableImage(picture, disabled);
    ASSERT_EQ(disabled.GetSize(), MJDrawSize(6, 6));
    // S shadow where the shape is, H highlight where only its copy one pixel
    // down and right lies, F face elsewhere (magenta, white and the face
    // colour are not part of the shape).
    const char* expected[] = {
        "FFFFFF", //
        "FSSSFF", //
        "FSHSHF", //
        "FSSSHF", //
        "FFHHHF", //
        "FFFFFF", //
    };
    const MJColour highlight = Sys(MJSysColour::BtnHighlight);
    const MJColour shadow = Sys(MJSysColour::BtnShadow);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            char e = expected[y][x];
            MJColour want = e == 'S' ? shadow : e == 'H' ? highlight : face;
            EXPECT_EQ(disabled.GetPixel(x, y), want) << x << "," << y;
        }

    // A destination already of the right size is drawn into as it is; a
    // source of nothing gives nothing.
    MJBitmap sized(6, 6);
    const std::uint8_t* bits = sized.GetBits();
    MJControlDraw::DrawDisableImage(picture, sized);
    EXPECT_EQ(sized.GetBits(), bits);
    EXPECT_EQ(sized.GetPixel(1, 1), shadow);
    MJControlDraw::DrawDisableImage(MJBitmap(), sized);
    EXPECT_TRUE(sized.IsEmpty());
}

TEST_F(MJControlDrawTest, AbbreviateTextFitsWithWholeCharacters)
{
    MJBitmap bitmap(10, 10);
    MJDC dc(bitmap);
    dc.SelectFont(MJFont::DefaultGui());
    const int ellipsis = dc.GetTextExtent("...").cx;
    const std::string texts[] = {
        "Drawing1.ond - Scene 1",
        "Größenänderung übernehmen",   // two-byte characters
        "\xE2\x96\xA0\xE2\x96\xA1 ok", // three-byte characters
        "W",
    };
    for (const std::string& text : texts)
    {
        const int full = dc.GetTextExtent(text).cx;
        for (int width : {full + 10, full, full - 1, full / 2, ellipsis + 1, ellipsis})
        {
            SCOPED_TRACE(text + " in " + std::to_string(width));
            std::string shown(MJControlDraw2::AbbreviateText(text.c_str(), dc, width));
            if (width >= full)
            {
                EXPECT_EQ(shown, text);
                continue;
            }
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
            std::string kept = shown.substr(0, shown.size() - 3);
            EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
            if (width >= ellipsis)
            {
                EXPECT_LE(dc.GetTextExtent(shown).cx, width);
            }
            // Cut before a whole character: the next byte starts one.
            ASSERT_LT(kept.size(), text.size());
            EXPECT_NE(static_cast<unsigned char>(text[kept.size()]) & 0xC0, 0x80);
            // As many characters as fit: one more would not.
            std::size_t next = kept.size() + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            EXPECT_GT(dc.GetTextExtent(text.substr(0, next) + "...").cx, width);
        }
    }
    // Narrower than "..." itself: nothing of the text is left.
    EXPECT_EQ(std::string(MJControlDraw2::AbbreviateText("Scene", dc, 1)), "...");
}

TEST_F(MJControlDrawTest, ImageListCutFromAModuleStrip)
{
    MJOSModule module("MJControlDrawTest");
    // Three 4 x 2 cells on magenta.
    MJAddBitmapResource(module, 300,
                        MJBitmapFromRows({"kmmmmrmmmmbm", //
                                          "mmmmmmrmmmbb"},
                                         ms_rowColours));
    MJImageList images;
    ASSERT_TRUE(MJControlDraw2::CreateImageList(images, module, 300, 4, Magenta));
    ASSERT_EQ(images.GetImageCount(), 3);
    EXPECT_EQ(images.GetImageSize(), MJDrawSize(4, 2));
    EXPECT_FALSE(images.IsTransparent(0, 0, 0));
    EXPECT_TRUE(images.IsTransparent(0, 1, 0));
    EXPECT_FALSE(images.IsTransparent(1, 1, 0));
    EXPECT_FALSE(images.IsTransparent(1, 2, 1));
    EXPECT_TRUE(images.IsTransparent(1, 0, 0));
    EXPECT_FALSE(images.IsTransparent(2, 3, 1));

    // Drawn on a button face: magenta never shows.
    MJBitmap face(12, 2);
    face.Fill(Sys(MJSysColour::BtnFace));
    MJDC dc(face);
    for (int i = 0; i < 3; ++i)
        images.Draw(dc, i, {i * 4, 0}, MJImageDraw::Normal);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_NE(face.GetPixel(x, y), Magenta) << x << "," << y;
    EXPECT_EQ(face.GetPixel(6, 1), Red);

    MJImageList none;
    EXPECT_FALSE(MJControlDraw2::CreateImageList(none, module, 301, 4, Magenta));  // no such id
    EXPECT_FALSE(MJControlDraw2::CreateImageList(none, module, 300, 13, Magenta)); // too wide
}

TEST_F(MJControlDrawTest, ExtractBitmapRoundTripsTransparency)
{
    MJImageList images;
    ASSERT_TRUE(images.Create(MJBitmapFromRows({"kmmmmrmm", //
                                                "mmmmmmrm"},
                                               ms_rowColours),
                              4, Magenta));
    MJAutoPtr2<MJBitmap> extracted;
    ASSERT_TRUE(MJControlDraw2::ExtractBitmap(images, 1, {4, 2}, extracted));
    ASSERT_TRUE(extracted);
    EXPECT_EQ(extracted->GetSize(), MJDrawSize(4, 2));
    EXPECT_EQ(extracted->GetPixel(0, 0), Magenta);
    EXPECT_EQ(extracted->GetPixel(1, 0), Red);

    // Added back with a magenta mask, the same pixels are transparent.
    MJImageList copy;
    ASSERT_TRUE(copy.Create(4, 2));
    ASSERT_EQ(copy.Add(*extracted, Magenta), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(copy.IsTransparent(0, x, y), images.IsTransparent(1, x, y)) << x << "," << y;

    // Another size: the image at the top left, the rest transparent.
    MJAutoPtr2<MJBitmap> larger;
    ASSERT_TRUE(MJControlDraw2::ExtractBitmap(images, 1, {6, 3}, larger));
    EXPECT_EQ(larger->GetSize(), MJDrawSize(6, 3));
    EXPECT_EQ(larger->GetPixel(2, 1), Red);
    EXPECT_EQ(larger->GetPixel(5, 2), Magenta);

    // An index not in the list leaves the holder as it was.
    MJBitmap* held = extracted.Get();
    EXPECT_FALSE(MJControlDraw2::ExtractBitmap(images, 2, {4, 2}, extracted));
    EXPECT_FALSE(MJControlDraw2::ExtractBitmap(images, -1, {4, 2}, extracted));
    EXPECT_EQ(extracted.Get(), held);
}

TEST_F(MJControlDrawTest, CopyBitmapIsAnIndependentCopyOfEveryPixel)
{
    const MJBitmap source = MJBitmapFromRows({"kgswm", //
                                              "rbmmk", "wwrbg"},
                                             ms_rowColours);
    // Whatever the target held before, of whatever size, is replaced.
    MJBitmap target(9, 1);
    target.Fill(Blue);
    ASSERT_TRUE(MJControlDraw2::CreateCopyBitmap(source, target));
    ASSERT_EQ(target.GetSize(), source.GetSize());
    for (int y = 0; y < source.GetHeight(); ++y)
        for (int x = 0; x < source.GetWidth(); ++x)
            EXPECT_EQ(target.GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
    EXPECT_NE(target.GetBits(), source.GetBits());

    // The copy is the caller's: drawing on it leaves the source alone.
    target.SetPixel(0, 0, Red);
    EXPECT_EQ(source.GetPixel(0, 0), MJRGB(0, 0, 0));

    // Added to a list with a magenta mask, its magenta pixels are transparent,
    // as the views that list type icons rely on.
    MJImageList list;
    ASSERT_TRUE(list.Create(5, 3));
    MJBitmap icon;
    ASSERT_TRUE(MJControlDraw2::CreateCopyBitmap(source, icon));
    ASSERT_EQ(list.Add(icon, Magenta), 0);
    EXPECT_TRUE(list.IsTransparent(0, 4, 0));
    EXPECT_FALSE(list.IsTransparent(0, 0, 0));

    // A bitmap copied onto itself stays whole.
    ASSERT_TRUE(MJControlDraw2::CreateCopyBitmap(icon, icon));
    EXPECT_EQ(icon.GetPixel(1, 1), Blue);

    // Nothing to copy: false, and no stale picture is left in the target.
    EXPECT_FALSE(MJControlDraw2::CreateCopyBitmap(MJBitmap(), target));
    EXPECT_TRUE(target.IsEmpty());
}

TEST_F(MJControlDrawTest, HelpersAsAPicture)
{
    // Ring, raised and pressed edges, an enabled and a disabled picture and a
    // cut text, in the classic colours, for a person to look at.
    MJBitmap canvas(160, 48);
    canvas.Fill(Sys(MJSysColour::BtnFace));
    MJDC dc(canvas);
    MJControlDraw::DrawSolidRing(dc, {4, 4, 28, 28}, {8, 8, 24, 24}, MJRGB(0, 0, 128));
    MJControlDraw::DrawButtonEdge(dc, {34, 4, 56, 26}, false);
    MJControlDraw::DrawButtonEdge(dc, {60, 4, 82, 26}, true);
    MJBitmap picture = MJBitmapFromRows({"mmmmmmmmmm", //
                                         "mkkkkkkkkm", //
                                         "mkwwwwwwkm", //
                                         "mkwbbbbwkm", //
                                         "mkwbbbbwkm", //
                                         "mkwwwwwwkm", //
                                         "mkkkkkkkkm", //
                                         "mmmmmmmmmm"},
                                        ms_rowColours);
    MJImageList list;
    ASSERT_TRUE(list.Create(picture, 10, Magenta));
    list.Draw(dc, 0, {88, 8}, MJImageDraw::Normal);
    MJBitmap disabled;
    MJControlDraw::DrawDisableImage(picture, disabled);
    MJDC source(disabled);
    dc.BitBlt(104, 8, disabled.GetWidth(), disabled.GetHeight(), &source, 0, 0, MJBltRop::SrcCopy);
    dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    dc.TextOut(4, 30, std::string(MJControlDraw2::AbbreviateText("Status message", dc, 60)));
    // Three times as large, so that single pixels can be seen.
    MJBitmap enlarged(3 * canvas.GetWidth(), 3 * canvas.GetHeight());
    MJDC large(enlarged);
    large.StretchBlt(0, 0, enlarged.GetWidth(), enlarged.GetHeight(), &dc, 0, 0, canvas.GetWidth(),
                     canvas.GetHeight(), MJBltRop::SrcCopy);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(enlarged, ONDREL_CONTROLS_REFERENCES "/ControlDrawHelpers.png", &why))
        << why;
}
