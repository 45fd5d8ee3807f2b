// A morph that leaves every triangle corner where it is, on a shape, an
// image and a text: published as one polygon per triangle, each moved by its
// own matrix, the movie must show in the independent player (tools/swfcheck/
// swfrender.mjs) what the stage draws for the unaffected objects, in both of
// the effect's frames. Every point whose neighbours two pixels around share
// its colour on the stage is compared, and the text's ink must end where the
// stage's does on every side. A solid square cut into many triangles shows
// no seam between them while the triangles are grown; when they only touch,
// the player's canvas renderer, which smooths each triangle's edges on its
// own, shows seams, and the check sees them.
//
// Skips (ctest reports it skipped) when node, the checker's packages or
// chromium are missing; tools/install-deps.sh installs them.

#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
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

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int kWidth = 360;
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
    // two frames, at (left, top) pixels; answers the morph.
    MorphTestEffect* AddMorphed(const MJAutoInterface2<ZANObject>& object, int left, int top)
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
        EXPECT_TRUE(morph->CanApplyTo(object));
        MorphTestEffect* effect = morph.Get();
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(morph), 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        m_placed.push_back({object, left, top});
        return effect;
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

    static std::uint32_t At(const std::vector<std::uint32_t>& stage, int x, int y)
    {
        return stage[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFF;
    }
    static MJSWFCheckSample Sample(int x, int y, std::uint32_t c, int tolerance)
    {
        return {x, y, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, tolerance};
    }

    // The points whose neighbours two pixels around (or as many as asked)
    // share their colour.
    static std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage,
                                                 int around = 2)
    {
        std::vector<MJSWFCheckSample> samples;
        for (int y = around + 1; y < kHeight - around - 1; y += 2)
            for (int x = around + 1; x < kWidth - around - 1; x += 2)
            {
                bool uniform = true;
                for (int dy = -around; dy <= around && uniform; ++dy)
                    for (int dx = -around; dx <= around && uniform; ++dx)
                        uniform = At(stage, x + dx, y + dy) == At(stage, x, y);
                if (uniform)
                    samples.push_back(Sample(x, y, At(stage, x, y), 12));
            }
        return samples;
    }

    // Where the stage's ink inside the region ends, side by side: every point
    // two pixels outside the box of all its ink is background, and on each
    // side the outermost point deep in the ink (its eight neighbours of its
    // colour) is ink.
    static std::vector<MJSWFCheckSample> InkBoxSamples(const std::vector<std::uint32_t>& stage,
                                                       const MJDrawRect& region)
    {
        MJDrawRect box(region.right, region.bottom, region.left, region.top);
        const MJDrawPoint none(-1, -1);
        MJDrawPoint deep[4] = {none, none, none, none}; // left, top, right, bottom
        for (int y = region.top; y < region.bottom; ++y)
            for (int x = region.left; x < region.right; ++x)
            {
                const std::uint32_t c = At(stage, x, y);
                if (c == 0xFFFFFF)
                    continue;
                box = MJDrawRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                 std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
                bool inside = true;
                for (int dy = -1; dy <= 1 && inside; ++dy)
                    for (int dx = -1; dx <= 1 && inside; ++dx)
                        inside = At(stage, x + dx, y + dy) == c;
                if (!inside)
                    continue;
                if (deep[0] == none || x < deep[0].x)
                    deep[0] = {x, y};
                if (deep[1] == none || y < deep[1].y)
                    deep[1] = {x, y};
                if (deep[2] == none || x > deep[2].x)
                    deep[2] = {x, y};
                if (deep[3] == none || y > deep[3].y)
                    deep[3] = {x, y};
            }
        std::vector<MJSWFCheckSample> samples;
        if (box.IsEmpty())
            return samples;
        for (int x = box.left - 2; x < box.right + 2; ++x)
        {
            samples.push_back(Sample(x, box.top - 2, 0xFFFFFF, 12));
            samples.push_back(Sample(x, box.bottom + 1, 0xFFFFFF, 12));
        }
        for (int y = box.top - 2; y < box.bottom + 2; ++y)
        {
            samples.push_back(Sample(box.left - 2, y, 0xFFFFFF, 12));
            samples.push_back(Sample(box.right + 1, y, 0xFFFFFF, 12));
        }
        for (const MJDrawPoint& point : deep)
            if (point != none)
                samples.push_back(Sample(point.x, point.y, At(stage, point.x, point.y), 24));
        return samples;
    }

    // The movie shown in the player at each of the frames, by each renderer
    // (null: the player's choice), checked at the samples; answers the
    // script's exit code (77: no chromium).
    int ShowInPlayer(const char* name, const std::vector<MJSWFCheckSample>& samples,
                     std::initializer_list<int> frames,
                     std::initializer_list<const char*> renderers = {nullptr})
    {
        const std::filesystem::path tools =
            std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
        const std::string movie = m_folder.Join(name);
        std::vector<std::string> arguments;
        for (const char* renderer : renderers)
            for (int frame : frames)
            {
                const std::string file =
                    m_folder.Join((std::string(name) + "." + (renderer ? renderer : "any") + "." +
                                   std::to_string(frame) + ".json")
                                      .c_str());
                std::ofstream(file) << MJSWFCheckSamplesJson(
                    kWidth, kHeight, kFramesPerSecond, frame, samples, std::nullopt, renderer);
                arguments.push_back(movie);
                arguments.push_back(file);
            }
        return MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    }

    // The object in the project with an instance under the effect, placed
    // at (left, top) pixels from frame 0 for the length.
    void AddWithEffect(const MJAutoInterface2<ZANObject>& object,
                       MJAutoInterface2<ZANEffectBase> effect, int left, int top, int length)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->GetTransformation().SetTranslation(
            MJGeometry::MJPoint2D(left * kTwips, top * kTwips));
        effect->InsertPlacement(placement, 0, nullptr);
        effect->SetEffectLength(length, nullptr);
        EXPECT_TRUE(effect->CanApplyTo(object));
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(effect), 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
    }

    // The start object in the project with an instance under a Morph of the
    // length into the end object (added after it), at (left, top) pixels.
    void AddMorphInto(const MJAutoInterface2<ZANObject>& start,
                      const MJAutoInterface2<ZANObject>& end, int left, int top, int length)
    {
        MJAutoInterface2<MorphMorphEffect> morph(new MorphMorphEffect);
        MJAutoPtr2<MorphMorphEffectProperties> record(new MorphMorphEffectProperties);
        record->m_endObject = end;
        morph->SetProperties(record, nullptr);
        AddWithEffect(start, MJAutoInterface2<ZANEffectBase>(morph), left, top, length);
        m_file->InsertObject(end, m_file->GetTotalObjects(), nullptr);
        m_instances.push_back(
            m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1));
    }

    // The object in the project with an instance under a cube of the
    // length at (left, top) pixels; answers the cube.
    MorphCubeEffect* AddCube(const MJAutoInterface2<ZANObject>& object, int left, int top,
                             int length)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<MorphCubeEffect> cube(new MorphCubeEffect);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->GetTransformation().SetTranslation(
            MJGeometry::MJPoint2D(left * kTwips, top * kTwips));
        cube->InsertPlacement(placement, 0, nullptr);
        cube->SetEffectLength(length, nullptr);
        MorphCubeEffect* effect = cube.Get();
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(cube), 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        m_instances.push_back(instance);
        return effect;
    }

    // The stage's picture of every instance at the frame, on white.
    std::vector<std::uint32_t> DrawFrame(int frame)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(kWidth, kHeight, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), kWidth * kHeight, 0xFFFFFFFFu);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance = m_timeline->GetObjectInstance(i);
            instance->GetObjectA()->DrawInstance(
                MJAutoInterface2<const ZANObjectInstance>(instance), info);
        }
        return {buffer.GetBufferPtr(), buffer.GetBufferPtr() + kWidth * kHeight};
    }

    // The stage's picture of the instances added with their effects (in the
    // effects' drawing mode) at the frame, on white.
    std::vector<std::uint32_t> DrawEffectFrame(int frame)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(kWidth, kHeight, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), kWidth * kHeight, 0xFFFFFFFFu);
        for (const MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
        {
            ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
            info.m_drawBuffer = &buffer;
            info.m_mode = 3;
            info.m_frame = frame;
            instance->GetObjectA()->DrawInstance(instance, info);
        }
        return {buffer.GetBufferPtr(), buffer.GetBufferPtr() + kWidth * kHeight};
    }

    std::vector<Placed> m_placed;
    std::vector<MJAutoInterface2<ZANObjectInstance>> m_instances;
};

// A shape of solid upright bands side by side, from the top (0) to the
// height, in twips.
struct Band
{
    double l, r;
    std::uint32_t colour;
};

MJAutoInterface2<ZANObject> Bands(const std::vector<Band>& bands, double height)
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    for (const Band& half : bands)
    {
        auto* item = new ZANShapeItemPolyCurve;
        auto contour =
            std::make_unique<ZANShapeItemPolyCurve::Contour>(ZANShapeItemPolyCurve::Contour{
                {0, half.l, 0}, {0, half.r, 0}, {0, half.r, height}, {0, half.l, height}});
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

// A shape of one item: the contour (in twips) with the fill (none when 0)
// and a solid line of the width (none when 0).
MJAutoInterface2<ZANObject> OneItem(ZANShapeItemPolyCurve::Contour points, std::uint32_t fill,
                                    std::uint32_t line, int lineWidth)
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    auto* item = new ZANShapeItemPolyCurve;
    auto contour = std::make_unique<ZANShapeItemPolyCurve::Contour>(std::move(points));
    item->InsertContour(0, contour, nullptr, 0);
    ZANShapeLineStyle lineStyle;
    lineStyle.m_mask = ZANShapeLineStyle::PartAll;
    lineStyle.m_style = lineWidth > 0 ? ZANShapeLineStyle::StyleSolid : 0;
    lineStyle.m_width = lineWidth;
    lineStyle.m_colour = line;
    item->SetLineStyle(lineStyle, nullptr);
    ZANShapeFillStyle fillStyle(true);
    fillStyle.Set(fill != 0 ? ZANShapeFillStyle::KindSolid : ZANShapeFillStyle::KindNone,
                  fill != 0 ? &fill : nullptr, nullptr, nullptr, nullptr, nullptr);
    item->SetFillStyle(fillStyle, nullptr);
    MJAutoPtr2<ZANShapeItem> owned(item);
    shape->GetItemList()->InsertItem(owned, 0, nullptr);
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

bool PlayerMissing()
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    return std::string(ONDREL_NODE).empty() ||
           !std::filesystem::is_directory(tools / "node_modules");
}
} // namespace

TEST_F(MorphRenderCheck, AnIdentityMorphShowsInThePlayerLikeTheUnaffectedObjects)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    const std::string picture =
        WritePicture("quarters.png", 60, 40,
                     [](int x, int y)
                     {
                         return x < 30 ? (y < 20 ? MJRGB(255, 0, 0) : MJRGB(0, 160, 0))
                                       : (y < 20 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0));
                     });
    AddMorphed(Bands({{0, 1000, 0xFF0000FFu}, {1000, 2000, 0xFFFF0000u}}, 1400), 10, 20);
    AddMorphed(Picture(picture), 130, 20);
    AddMorphed(Text("HOTA"), 210, 20);

    const std::vector<std::uint32_t> stage = DrawUnaffected();
    std::vector<MJSWFCheckSample> samples = Samples(stage);
    ASSERT_GT(samples.size(), 1000u);
    const MJDrawRect text = m_placed.back().object->GetBoundingRectTwips();
    const std::vector<MJSWFCheckSample> ink =
        InkBoxSamples(stage, MJDrawRect(206, 16, std::min(kWidth - 3, 214 + text.Width() / kTwips),
                                        std::min(kHeight - 3, 24 + text.Height() / kTwips)));
    ASSERT_GT(ink.size(), 100u) << "the stage draws no text";
    samples.insert(samples.end(), ink.begin(), ink.end());
    Publish("morph.swf");
    const int status = ShowInPlayer("morph.swf", samples, {1, 2});
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the unaffected objects' (above)";
}

TEST_F(MorphRenderCheck, GrownTrianglesHideTheSeamsThatTouchingOnesShow)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // A solid square of 120 pixels cut into 50 triangles, on white: every
    // pixel inside it, two pixels from its border, shows its colour.
    constexpr std::uint32_t Blue = 0xFFFF0000u;
    MorphTestEffect* morph = AddMorphed(Bands({{0, 2400, Blue}}, 2400), 20, 20);
    ASSERT_EQ(morph->GetGridSettings().m_expand, 20);
    const std::vector<std::uint32_t> stage = DrawUnaffected();
    std::vector<MJSWFCheckSample> samples;
    for (int y = 22; y < 138; ++y)
        for (int x = 22; x < 138; ++x)
        {
            ASSERT_EQ(At(stage, x, y), 0x0000FFu) << x << ", " << y;
            samples.push_back(Sample(x, y, 0x0000FF, 12));
        }
    Publish("grown.swf");
    morph->m_grid.m_expand = 0;
    Publish("touching.swf");

    // The player's own renderer draws triangles that only touch without a
    // seam; its canvas renderer smooths the edges of each triangle on its
    // own, as players that smooth by coverage do, and there a seam shows
    // where triangles only touch.
    const int grown = ShowInPlayer("grown.swf", samples, {1}, {nullptr, "canvas"});
    if (grown == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(grown, 0) << "a seam shows between the grown triangles (above)";
    std::printf("Triangles that only touch must show seams: the misses below are expected.\n");
    EXPECT_EQ(ShowInPlayer("touching.swf", samples, {1}, {"canvas"}), 1)
        << "no seam shows between triangles that only touch: the check cannot see seams";
}

TEST_F(MorphRenderCheck, TheMeshEffectsShowInThePlayerAsTheStageDrawsThem)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // Ten objects of 40 by 30 pixels, each in a cell of 72 by 80 pixels
    // (room for what perspective brings nearer), under effects of four
    // frames, all unlit: frame 0 of each is the object itself; Rotate 3D at
    // frame 2 is its mirror image; a wave of no height and a spiral of no
    // speed are the object at every frame; the Explode's pieces recede
    // without spreading.
    m_timeline->ResizeFrames(4 - m_timeline->GetTotalFrames(), nullptr);
    std::vector<MJAutoInterface2<ZANEffectBase>> effects;
    effects.emplace_back(new MorphRotate3DEffect);
    effects.emplace_back(new MorphTwistEffect);
    effects.emplace_back(new MorphWaveEffect);
    {
        MJAutoInterface2<MorphWaveEffect> flat(new MorphWaveEffect);
        MJAutoPtr2<MorphWaveEffectProperties> p(new MorphWaveEffectProperties);
        p->m_amplitude = 0;
        flat->SetProperties(p, nullptr);
        effects.emplace_back(flat);
    }
    effects.emplace_back(new MorphCurlUpEffect);
    {
        MJAutoInterface2<MorphExplodeEffect> explode(new MorphExplodeEffect);
        // Pieces that only recede, all alike, so that none flies over the
        // other cells: the object shrinks as a whole.
        MJAutoPtr2<MorphExplodeEffectProperties> p(new MorphExplodeEffectProperties);
        p->m_lighting.m_useLighting = false;
        p->m_flags = MorphExplodeEffectProperties::ms_mode_inward;
        p->m_randomness = 0;
        p->m_spread = 0;
        p->m_swirl = 0;
        p->m_spin = 0;
        explode->SetProperties(p, nullptr);
        effects.emplace_back(explode);
    }
    effects.emplace_back(new MorphLensEffect);
    // In the last cell the same Explode under its default lighting, which
    // the movie shows as a flat tint and the stage does not show.
    const auto tinted = [](int channel)
    { return static_cast<int>(std::lround(channel * (255.0 - 34) / 255 + 186 * 34 / 255.0)); };
    effects.emplace_back(new MorphSpiralEffect);
    {
        MJAutoInterface2<MorphSpiralEffect> still(new MorphSpiralEffect);
        MJAutoPtr2<MorphSpiralEffectProperties> p(new MorphSpiralEffectProperties);
        p->m_speed = 0;
        still->SetProperties(p, nullptr);
        effects.emplace_back(still);
    }
    {
        MJAutoInterface2<MorphExplodeEffect> explode(new MorphExplodeEffect);
        MJAutoPtr2<MorphExplodeEffectProperties> p(new MorphExplodeEffectProperties);
        p->m_flags = MorphExplodeEffectProperties::ms_mode_inward;
        p->m_randomness = 0;
        p->m_spread = 0;
        p->m_swirl = 0;
        p->m_spin = 0;
        ASSERT_TRUE(p->m_lighting.m_useLighting);
        explode->SetProperties(p, nullptr);
        effects.emplace_back(explode);
    }
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        const int left = 16 + static_cast<int>(i % 5) * 72;
        const int top = 25 + static_cast<int>(i / 5) * 80;
        AddWithEffect(Bands({{0, 400, 0xFF0000FFu}, {400, 800, 0xFFFF0000u}}, 600), effects[i],
                      left, top, 4);
    }
    Publish("mesh.swf");

    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    std::vector<std::string> arguments;
    for (int frame : {0, 1, 2})
    {
        const std::vector<std::uint32_t> stage = DrawFrame(frame);
        // A turned triangle's growth (one pixel of the object) can show a
        // pixel further out where perspective brings it nearer.
        std::vector<MJSWFCheckSample> samples = Samples(stage, frame == 0 ? 2 : 3);
        for (MJSWFCheckSample& sample : samples)
            if (sample.x >= 16 + 4 * 72 && sample.y >= 25 + 80 &&
                At(stage, sample.x, sample.y) != 0xFFFFFF)
                for (int& channel : sample.rgb)
                    channel = tinted(channel);
        ASSERT_GT(samples.size(), 500u) << frame;
        if (frame == 2)
        {
            // The Rotate 3D's cell shows the object mirrored: red on the left.
            EXPECT_EQ(At(stage, 16 + 10, 25 + 15), 0x0000FFu);
            EXPECT_EQ(At(stage, 16 + 30, 25 + 15), 0xFF0000u);
        }
        if (frame == 0)
        {
            EXPECT_EQ(At(stage, 16 + 10, 25 + 15), 0xFF0000u);
            EXPECT_EQ(At(stage, 16 + 30, 25 + 15), 0x0000FFu);
        }
        const std::string file = m_folder.Join(("mesh." + std::to_string(frame) + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, frame + 1,
                                                     samples);
        arguments.push_back(m_folder.Join("mesh.swf"));
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the stage's (above)";
}

TEST_F(MorphRenderCheck, ACubeShowsInThePlayerAsTheStageDrawsItsFrames)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // A tilted cube of a two-coloured square, and an upright one whose front
    // shows a chosen object of its own; both turn once over four frames.
    constexpr int kLength = 4;
    AddCube(Bands({{0, 1200, 0xFF0000FFu}, {1200, 2400, 0xFFFF0000u}}, 2400), 20, 20, kLength);
    MorphCubeEffect* upright = AddCube(Bands({{0, 2400, 0xFF808080u}}, 2400), 200, 20, kLength);
    const MJAutoInterface2<ZANObject> chosen =
        Bands({{0, 800, 0xFF00A000u}, {800, 1600, 0xFF00C8FFu}}, 1600);
    m_file->InsertObject(chosen, m_file->GetTotalObjects(), nullptr);
    MJAutoPtr2<MorphCubeEffectProperties> record(
        new MorphCubeEffectProperties(upright->GetProperties()));
    record->m_axisAngleX = 0;
    record->m_axisAngleZ = 0;
    MorphCubeFace& front = record->m_faces[MorphCubeEffectProperties::Front];
    front.m_usesEffectObject = false;
    front.m_object = chosen;
    front.m_sameAs = MorphCubeFace::ms_own_picture;
    upright->SetProperties(record, nullptr);

    // Frame 0 and the half turn, each against the stage's drawing of it.
    std::vector<std::string> arguments;
    Publish("cube.swf");
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    for (int frame : {0, 2})
    {
        const std::vector<std::uint32_t> stage = DrawEffectFrame(frame);
        const std::vector<MJSWFCheckSample> samples = Samples(stage);
        ASSERT_GT(samples.size(), 500u) << "frame " << frame;
        if (frame == 0)
        {
            // The upright cube's front is the chosen object, seen from in
            // front: its green and its orange both show.
            int green = 0, orange = 0;
            for (const MJSWFCheckSample& sample : samples)
            {
                green += sample.x > 180 && sample.rgb[1] == 0xA0 && sample.rgb[0] == 0;
                orange += sample.x > 180 && sample.rgb[0] == 0xFF && sample.rgb[1] == 0xC8;
            }
            EXPECT_GT(green, 50);
            EXPECT_GT(orange, 50);
        }
        const std::string file = m_folder.Join(("cube." + std::to_string(frame) + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, frame + 1,
                                                     samples, std::nullopt, nullptr);
        arguments.push_back(m_folder.Join("cube.swf"));
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's cube differs from the stage's (above)";
}

TEST_F(MorphRenderCheck, AMorphEndsOnItsEndPictureInThePlayerAsOnTheStage)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // Two bands into a square of two other colours, over three frames: the
    // last shows the end picture fully opaque, and nothing shows outside
    // the object's rectangle.
    constexpr int kLength = 3;
    AddMorphInto(Bands({{0, 1200, 0xFF0000FFu}, {1200, 2400, 0xFFFF0000u}}, 2400),
                 Bands({{0, 800, 0xFF00A000u}, {800, 1600, 0xFF00C8FFu}}, 1600), 100, 20, kLength);

    const std::vector<std::uint32_t> stage = DrawEffectFrame(kLength - 1);
    const std::vector<MJSWFCheckSample> samples = Samples(stage);
    int green = 0, orange = 0, red = 0;
    for (const MJSWFCheckSample& sample : samples)
    {
        green += sample.rgb[0] == 0 && sample.rgb[1] == 0xA0;
        orange += sample.rgb[0] == 0xFF && sample.rgb[1] == 0xC8;
        red += sample.rgb[0] == 0xFF && sample.rgb[1] == 0;
    }
    EXPECT_GT(green, 100) << "the end picture";
    EXPECT_GT(orange, 100) << "the end picture";
    EXPECT_EQ(red, 0) << "the start picture is covered";
    Publish("morphmorph.swf");
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    const std::string file = m_folder.Join("morphmorph.json");
    std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, kLength,
                                                 samples, std::nullopt, nullptr);
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(),
                                         {m_folder.Join("morphmorph.swf"), file});
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's last frame differs from the stage's (above)";
}

TEST_F(MorphRenderCheck, AMorphFromAFreeHandCurveToAStarShowsEachAloneAtItsEnds)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // A free-hand curve (open, two cubic segments, a thick red line and no
    // fill) morphs into a blue star, whose points leave clear corners in its
    // rectangle, over six frames. The first frame shows the curve as the
    // stage draws it, smooth; the last shows the star alone, on the stage
    // and in the player: nothing of the curve in the star's clear corners.
    constexpr int kLength = 6;
    m_timeline->ResizeFrames(kLength - m_timeline->GetTotalFrames(), nullptr);
    using Contour = ZANShapeItemPolyCurve::Contour;
    const MJAutoInterface2<ZANObject> curve = OneItem(Contour{{3, 120, 1320},
                                                              {4, 360, -360},
                                                              {5, 1080, -120},
                                                              {19, 1320, 720},
                                                              {4, 1560, 1560},
                                                              {5, 2280, 1440},
                                                              {6, 2520, 240}},
                                                      0, 0xFF0000FFu, 200);
    Contour starPoints;
    for (int k = 0; k < 10; ++k)
    {
        const double angle = 3.14159265358979323846 * (k / 5.0 - 0.5);
        const double radius = k % 2 == 0 ? 1500 : 600;
        starPoints.push_back({0, 1500 + radius * std::cos(angle), 1500 + radius * std::sin(angle)});
    }
    const MJAutoInterface2<ZANObject> star = OneItem(starPoints, 0xFFFF0000u, 0, 0);
    AddMorphInto(curve, star, 60, 30, kLength);
    m_placed.push_back({curve, 60, 30});

    // The first frame against the curve drawn by itself.
    const std::vector<std::uint32_t> first = DrawUnaffected();
    const std::vector<MJSWFCheckSample> firstSamples = Samples(first);
    int red = 0;
    for (const MJSWFCheckSample& sample : firstSamples)
        red += sample.rgb[0] == 0xFF && sample.rgb[2] == 0;
    EXPECT_GT(red, 100) << "the curve's line";

    // The last frame: blue and white only, as many blue points as the star
    // drawn by itself (scaled into the curve's rectangle) has.
    const std::vector<std::uint32_t> last = DrawEffectFrame(kLength - 1);
    const std::vector<MJSWFCheckSample> lastSamples = Samples(last);
    int blue = 0, other = 0;
    for (std::size_t p = 0; p < last.size(); ++p)
    {
        const std::uint32_t c = last[p] & 0xFFFFFF;
        blue += c == 0x0000FFu;
        // Anything with more red than blue is the curve showing through.
        other += (c >> 16 & 0xFF) > (c & 0xFF);
    }
    EXPECT_GT(blue, 1000) << "the star";
    EXPECT_EQ(other, 0) << "the curve shows at the last frame on the stage";

    Publish("freehand-star.swf");
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    std::vector<std::string> arguments;
    const struct
    {
        int frame;
        const std::vector<MJSWFCheckSample>& samples;
    } frames[] = {{1, firstSamples}, {kLength, lastSamples}};
    for (const auto& f : frames)
    {
        const std::string file =
            m_folder.Join(("freehand-star." + std::to_string(f.frame) + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, f.frame,
                                                     f.samples, std::nullopt, nullptr);
        arguments.push_back(m_folder.Join("freehand-star.swf"));
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's first or last frame differs from the stage's (above)";
}

TEST_F(MorphRenderCheck, ALitRotate3DLaysItsShadingOverEveryTriangleInThePlayer)
{
    if (PlayerMissing())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // A Rotate 3D of eight frames under its default lighting, with a shading
    // triangle over each triangle, on two bands. The stage draws no lighting:
    // the player shows the stage's picture under each frame's shading, which
    // a plane turning as a whole has even over every triangle (its corners
    // share one normal): facing the viewer at frame 0, and turned three
    // eighths of the way round at frame 3, its back dark in the light.
    constexpr int kLength = 8;
    m_timeline->ResizeFrames(kLength - m_timeline->GetTotalFrames(), nullptr);
    MJAutoInterface2<MorphRotate3DEffect> rotate(new MorphRotate3DEffect);
    MJAutoPtr2<MorphRotate3DEffectProperties> p(new MorphRotate3DEffectProperties);
    p->m_lighting.m_useLighting = true;
    const MorphLightingSettings lighting = p->m_lighting;
    rotate->SetProperties(p, nullptr);
    ASSERT_TRUE(rotate->IsShading());
    AddWithEffect(Bands({{0, 800, 0xFF0000FFu}, {800, 1600, 0xFFFF0000u}}, 1200),
                  MJAutoInterface2<ZANEffectBase>(rotate), 140, 50, kLength);
    Publish("shaded.swf");
    EXPECT_GT(rotate->GetShadowShapeCount(), 1) << "the published movie holds no shading shapes";

    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    std::vector<std::string> arguments;
    for (const int frame : {0, 3})
    {
        const double theta = 2 * 3.14159265358979323846 * frame / kLength;
        const double level = Morph3DEffect::LightLevel(
            MJGeometry::MJPoint3D(std::sin(theta), 0, std::cos(theta)), lighting);
        const std::uint32_t shade = Morph3DEffect::LightingColour(level, lighting);
        const double alpha = (shade >> 24) / 255.0;
        if (frame == 3)
        {
            EXPECT_EQ(shade, 0x64000000u) << "the turned back is in full shadow";
        }
        const std::vector<std::uint32_t> stage = DrawFrame(frame);
        std::vector<MJSWFCheckSample> samples = Samples(stage, frame == 0 ? 2 : 3);
        int shaded = 0;
        for (MJSWFCheckSample& sample : samples)
        {
            if (At(stage, sample.x, sample.y) == 0xFFFFFF)
                continue;
            ++shaded;
            for (int c = 0; c < 3; ++c)
                sample.rgb[c] = static_cast<int>(
                    std::lround(sample.rgb[c] * (1 - alpha) + (shade >> (8 * c) & 0xFF) * alpha));
        }
        ASSERT_GT(shaded, 300) << "frame " << frame;
        const std::string file =
            m_folder.Join(("shaded." + std::to_string(frame) + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, frame + 1,
                                                     samples);
        arguments.push_back(m_folder.Join("shaded.swf"));
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0)
        << "the player's shading differs from the stage's picture under it (above)";
}
