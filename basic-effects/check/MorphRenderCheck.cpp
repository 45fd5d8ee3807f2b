// A morph that leaves every triangle corner where it is, on a shape, an
// image and a text: published as one polygon per triangle, each moved by its
// own matrix, the movie must show in the independent player (tools/swfcheck/
// swfrender.mjs) what the stage draws for the unaffected objects, in both of
// the effect's frames: the grown polygons overlap, so that no seam shows
// between neighbouring triangles. Every point whose neighbours two pixels
// around share its colour on the stage is compared; over the text only its
// ink is, since the text type's glyph polygons reach up to two pixels beyond
// the glyphs the stage draws (its whole-text character does not).
//
// Skips (ctest reports it skipped) when node, the checker's packages or
// chromium are missing; tools/install-deps.sh installs them.

#include "basic-effects/morph/tests/MorphTestEffects.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"
#include "text/MJATextFormattedFlow.h"
#include "text/MJATextStyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr int kTwips = 20;
constexpr int kFramesPerSecond = 12;

struct Placed
{
    MJAutoInterface2<ZANObject> object;
    int left, top;
};

class MorphRenderCheck : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANMovieProperties properties = m_file->GetMovieProperties();
        properties.SetMovieWidth(kWidth);
        properties.SetMovieHeight(kHeight);
        properties.SetFrameRate(kFramesPerSecond);
        properties.SetBackgroundColour(0xFFFFFF);
        m_file->SetMovieProperties(properties, nullptr);
        m_timeline->ResizeFrames(3 - m_timeline->GetTotalFrames(), nullptr);
    }

    // The object in the project with an instance under an identity morph of
    // two frames, at (left, top) pixels.
    void AddMorphed(const MJAutoInterface2<ZANObject>& object, int left, int top)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<MorphTestEffect> morph(new MorphTestEffect);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->GetTransformation().SetTranslation(
            MJGeometry::MJPoint2D(left * kTwips, top * kTwips));
        morph->InsertPlacement(placement, 0, nullptr);
        morph->SetEffectLength(2, nullptr);
        ASSERT_TRUE(morph->CanApplyTo(object));
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(morph), 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        m_placed.push_back({object, left, top});
    }

    // The stage's picture of the objects without the effect, on white.
    std::vector<std::uint32_t> DrawUnaffected()
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(kWidth, kHeight, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), kWidth * kHeight, 0xFFFFFFFFu);
        for (const Placed& placed : m_placed)
        {
            MJGeometry::MJTransformation2D at;
            at.AppendTranslate(placed.left * kTwips, placed.top * kTwips);
            ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
            info.m_drawBuffer = &buffer;
            info.m_transformation = &at;
            info.m_mode = 3;
            info.m_frame = -1;
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            placed.object->DrawInstance(instance, info);
        }
        return {buffer.GetBufferPtr(), buffer.GetBufferPtr() + kWidth * kHeight};
    }

    // inkOnly: the region where only the stage's ink is compared.
    static std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage,
                                                 const MJDrawRect& inkOnly)
    {
        const auto at = [&](int x, int y)
        { return stage[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFF; };
        std::vector<MJSWFCheckSample> samples;
        for (int y = 3; y < kHeight - 3; y += 2)
            for (int x = 3; x < kWidth - 3; x += 2)
            {
                bool uniform = true;
                for (int dy = -2; dy <= 2 && uniform; ++dy)
                    for (int dx = -2; dx <= 2 && uniform; ++dx)
                        uniform = at(x + dx, y + dy) == at(x, y);
                if (!uniform)
                    continue;
                const std::uint32_t c = at(x, y);
                if (c == 0xFFFFFF && x >= inkOnly.left && x < inkOnly.right && y >= inkOnly.top &&
                    y < inkOnly.bottom)
                    continue;
                samples.push_back(
                    {x, y, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, 12});
            }
        return samples;
    }

    std::vector<Placed> m_placed;
};

MJAutoInterface2<ZANObject> TwoColourShape()
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    const struct
    {
        double l, r;
        std::uint32_t colour;
    } halves[] = {{0, 1000, 0xFF0000FFu}, {1000, 2000, 0xFFFF0000u}};
    for (const auto& half : halves)
    {
        auto* item = new ZANShapeItemPolyCurve;
        auto contour =
            std::make_unique<ZANShapeItemPolyCurve::Contour>(ZANShapeItemPolyCurve::Contour{
                {0, half.l, 0}, {0, half.r, 0}, {0, half.r, 1400}, {0, half.l, 1400}});
        item->InsertContour(0, contour, nullptr, 0);
        ZANShapeLineStyle line;
        line.m_mask = ZANShapeLineStyle::PartAll;
        line.m_style = 0;
        item->SetLineStyle(line, nullptr);
        ZANShapeFillStyle fill(true);
        std::uint32_t colour = half.colour;
        fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
        item->SetFillStyle(fill, nullptr);
        MJAutoPtr2<ZANShapeItem> owned(item);
        shape->GetItemList()->InsertItem(owned, shape->GetItemList()->GetTotalItems(), nullptr);
    }
    return MJAutoInterface2<ZANObject>(shape);
}

MJAutoInterface2<ZANObject> Picture(const std::string& file)
{
    MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
    MJAutoPtr2<ZANImageObjectProperties> p(new ZANImageObjectProperties);
    p->SetImageMode(ZANImageObjectProperties::ModeOriginalSize);
    p->GetImageResource().SetExternal(file.c_str());
    image->SetProperties(p, nullptr);
    return MJAutoInterface2<ZANObject>(image);
}

MJAutoInterface2<ZANObject> Text(const char* text)
{
    MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
    MJATextFormattedFlow& flow = object->GetTextFlow();
    flow.SetSelection(0, 0);
    flow.ReplaceSelection(text);
    flow.SetSelection(0, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    style->SetFontSize(360);
    style->SetColour(0xFF0000FFu);
    flow.SetItemStyle(style);
    flow.SetSelection(0, 0);
    object->UpdateSize(nullptr);
    return MJAutoInterface2<ZANObject>(object);
}
} // namespace

TEST_F(MorphRenderCheck, AnIdentityMorphShowsInThePlayerLikeTheUnaffectedObjects)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    const std::string picture =
        WritePicture("quarters.png", 60, 40,
                     [](int x, int y)
                     {
                         return x < 30 ? (y < 20 ? MJRGB(255, 0, 0) : MJRGB(0, 160, 0))
                                       : (y < 20 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0));
                     });
    AddMorphed(TwoColourShape(), 10, 20);
    AddMorphed(Picture(picture), 130, 20);
    AddMorphed(Text("HOTA"), 210, 20);

    const MJDrawRect text = m_placed.back().object->GetBoundingRectTwips();
    const std::vector<MJSWFCheckSample> samples =
        Samples(DrawUnaffected(),
                MJDrawRect(208, 18, 212 + text.Width() / kTwips, 22 + text.Height() / kTwips));
    ASSERT_GT(samples.size(), 1000u);
    std::unique_ptr<ZANSWFCheck> published = Publish("morph.swf");
    const std::string movie = m_folder.Join("morph.swf");
    std::vector<std::string> arguments;
    for (int frame : {1, 2})
    {
        const std::string file = m_folder.Join(("frame" + std::to_string(frame) + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, frame,
                                                     samples);
        arguments.push_back(movie);
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the unaffected objects' (above)";
}
