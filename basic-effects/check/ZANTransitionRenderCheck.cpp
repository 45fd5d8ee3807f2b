// Black squares faded, revealed from the left, scrolled in from the left and
// shown through a grid of turning triangles, and swarms of small squares
// bouncing in a masked area, strung along an oscilloscope's figure, raining
// through a masked area, splatted where the rain left them and flying out of
// a starfield, drawn by the stage and
// published: the independent player (tools/swfcheck/swfrender.mjs) must show
// the first, middle and last frames of the effects as the stage draws them,
// at every point whose neighbours share its colour: the fade's grey within a
// level or two (the movie's alpha is in 256ths), the revealed strip's and the
// scrolled square's edges within a pixel, the triangles where the stage puts
// them and turned the same way. Skipped when node, the checker's packages or
// chromium are missing.

#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include <cstdio>
#include <fstream>

namespace
{
constexpr int Width = 400;
constexpr int Height = 300;
constexpr int FramesPerSecond = 12;

// A black square of 1600 twips (80 pixels) about its origin.
class ZANBlackSquare : public ZANPublishTestObject
{
public:
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetNoLine();
        shape->SetSolidFill(0x000000, 255);
        shape->Rectangle(MJRect(-800, -800, 800, 800));
        return shape;
    }
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-800, -800, 800, 800); }

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        MJTransformedRect corners;
        corners.SetTransformed(MJDrawRect(-800, -800, 800, 800), view);
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 0)));
        dc.Polygon(corners.GetPointsPtr(), 4);
        dc.SelectBrush(brush);
        dc.SelectPen(pen);
    }
};

class ZANTransitionRenderCheck : public ZANPublishTest
{
protected:
    MJAutoInterface2<ZANObjectInstance> Square(ZANTimeline* timeline, const char* name,
                                               const MJAutoInterface2<ZANEffect>& effect)
    {
        MJAutoInterface2<ZANBlackSquare> square(new ZANBlackSquare);
        square->SetObjectName(name, nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    std::vector<std::uint32_t>
    DrawStage(const std::vector<MJAutoInterface2<ZANObjectInstance>>& all, int frame)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(Width, Height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), Width * Height, 0xFFFFFFFFu);
        // 20 twips to the pixel, as the movie shows it.
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        for (const auto& instance : all)
            instance->GetObjectA()->DrawInstance(
                MJAutoInterface2<const ZANObjectInstance>(instance), info);
        return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                          buffer.GetBufferPtr() + Width * Height);
    }

    // Every fourth point around the squares whose neighbours all share its
    // colour.
    static std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage)
    {
        const auto at = [&](int x, int y)
        { return stage[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF; };
        std::vector<MJSWFCheckSample> samples;
        for (int y = 100; y < 200; y += 4)
            for (int x = 40; x < 360; x += 4)
            {
                bool uniform = true;
                for (int dy = -2; dy <= 2 && uniform; ++dy)
                    for (int dx = -2; dx <= 2 && uniform; ++dx)
                        uniform = at(x + dx, y + dy) == at(x, y);
                if (!uniform)
                    continue;
                const std::uint32_t c = at(x, y);
                samples.push_back(
                    {x, y, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, 2});
            }
        return samples;
    }

    // Shows the movie in the player at the frames, sampled where the stage
    // drawn for each frame is uniform.
    void ShowInPlayer(const std::string& movie,
                      const std::vector<MJAutoInterface2<ZANObjectInstance>>& all,
                      std::initializer_list<int> frames)
    {
        std::vector<std::string> arguments;
        for (int frame : frames)
        {
            const std::vector<MJSWFCheckSample> samples = Samples(DrawStage(all, frame));
            ASSERT_GT(samples.size(), 200u);
            const std::string file = Path(("frame" + std::to_string(frame) + ".json").c_str());
            // The movie's frames count from 1.
            std::ofstream(file) << MJSWFCheckSamplesJson(Width, Height, FramesPerSecond, frame + 1,
                                                         samples);
            arguments.push_back(movie);
            arguments.push_back(file);
        }
        std::string output;
        arguments.insert(arguments.begin(), (Tools() / "swfrender.mjs").string());
        const int code = RunNode(arguments, output);
        if (code == 77)
            GTEST_SKIP() << output;
        EXPECT_EQ(code, 0) << output;
        std::printf("%s", output.c_str());
    }
};
} // namespace

TEST_F(ZANTransitionRenderCheck, AFadeAndARevealShowInThePlayerAsTheStageDrawsThem)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 6);
    // Five frames each: the fade about (100, 150) pixels, the reveal about
    // (280, 150).
    MJAutoInterface2<ZANTransitionFadeEffect> fade(new ZANTransitionFadeEffect);
    fade->InsertPlacement(ZANPublishPlacement(0, 2000, 3000), 0, nullptr);
    fade->SetEffectLength(5, nullptr);
    MJAutoInterface2<ZANTransitionRevealEffect> reveal(new ZANTransitionRevealEffect);
    reveal->InsertPlacement(ZANPublishPlacement(0, 5600, 3000), 0, nullptr);
    reveal->SetEffectLength(5, nullptr);
    const std::vector<MJAutoInterface2<ZANObjectInstance>> all = {
        Square(timeline, "Faded", MJAutoInterface2<ZANEffect>(fade)),
        Square(timeline, "Revealed", MJAutoInterface2<ZANEffect>(reveal))};
    const std::string movie = Path("transitions.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    for (int frame : {0, 2, 4})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<std::uint32_t> stage = DrawStage(all, frame);
        // The stage itself: the fade's grey, the reveal's strip up to x.
        const int grey = static_cast<int>(stage[150 * Width + 100] >> 16 & 0xFF);
        const int expected_grey[] = {255, 128, 0};
        EXPECT_EQ(grey, expected_grey[frame / 2]);
        int strip = 0;
        for (int x = 240; x < 320; ++x)
            strip += (stage[150 * Width + x] & 0xFFFFFF) == 0 ? 1 : 0;
        EXPECT_EQ(strip, 20 * frame);
        std::printf("frame %d: the stage draws the fade's grey %d and a strip of %d pixels\n",
                    frame, grey, strip);
    }
    ShowInPlayer(movie, all, {0, 2, 4});
}

TEST_F(ZANTransitionRenderCheck, AScrollAndAShapeShowInThePlayerAsTheStageDrawsThem)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 6);
    ASSERT_EQ(m_file.GetMovieProperties().GetFrameRate(), FramesPerSecond);
    // Five frames each: the scroll from the left about (100, 150) pixels;
    // about (280, 150) a 2 x 2 grid of triangles turning clockwise, 150
    // degrees over the effect's 5 / 12 second.
    MJAutoInterface2<ZANTransitionScrollEffect> scroll(new ZANTransitionScrollEffect);
    scroll->InsertPlacement(ZANPublishPlacement(0, 2000, 3000), 0, nullptr);
    scroll->SetEffectLength(5, nullptr);
    MJAutoInterface2<ZANTransitionShapeEffect> shape(new ZANTransitionShapeEffect);
    shape->InsertPlacement(ZANPublishPlacement(0, 5600, 3000), 0, nullptr);
    shape->SetEffectLength(5, nullptr);
    MJAutoPtr2<ZANTransitionShapeEffectProperties> record(new ZANTransitionShapeEffectProperties);
    record->SetShape(ZANTransitionShapeEffectProperties::Polygon);
    record->SetSides(3);
    record->SetRows(2);
    record->SetColumns(2);
    record->SetRotationSpeed(720);
    shape->SetProperties(record, nullptr);
    const std::vector<MJAutoInterface2<ZANObjectInstance>> all = {
        Square(timeline, "Scrolled", MJAutoInterface2<ZANEffect>(scroll)),
        Square(timeline, "Shaped", MJAutoInterface2<ZANEffect>(shape))};
    const std::string movie = Path("scroll-shape.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    for (int frame : {0, 2, 4})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<std::uint32_t> stage = DrawStage(all, frame);
        const auto black = [&](int x, int y)
        { return (stage[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF) == 0; };
        // The scrolled square's right edge comes in from the box's left edge.
        int run = 0;
        for (int x = 60; x < 140; ++x)
            run += black(x, 150) ? 1 : 0;
        EXPECT_EQ(run, 20 * frame);
        EXPECT_TRUE(frame == 0 || black(60, 150)) << "the square's right part shows first";
        // The triangles' covered part of each 40-pixel cell.
        std::printf("frame %d: the scroll shows %d pixels; the triangles cover", frame, run);
        for (int cell = 0; cell < 4; ++cell)
        {
            const int left = 240 + 40 * (cell % 2), top = 110 + 40 * (cell / 2);
            int covered = 0;
            for (int y = top; y < top + 40; ++y)
                for (int x = left; x < left + 40; ++x)
                    covered += black(x, y) ? 1 : 0;
            std::printf(" %.3f", covered / 1600.0);
            if (frame == 0)
            {
                EXPECT_EQ(covered, 0);
            }
            if (frame == 4)
            {
                EXPECT_EQ(covered, 1600);
            }
        }
        std::printf("\n");
    }
    ShowInPlayer(movie, all, {0, 2, 4});
}

namespace
{
// A black square of 200 twips (10 pixels) about its origin: a swarm's copy.
class ZANSmallSquare : public ZANBlackSquare
{
public:
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetNoLine();
        shape->SetSolidFill(0x000000, 255);
        shape->Rectangle(MJRect(-100, -100, 100, 100));
        return shape;
    }
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-100, -100, 100, 100); }

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        MJTransformedRect corners;
        corners.SetTransformed(MJDrawRect(-100, -100, 100, 100), view);
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 0)));
        dc.Polygon(corners.GetPointsPtr(), 4);
        dc.SelectBrush(brush);
        dc.SelectPen(pen);
    }
};
} // namespace

// Swarms of small squares: a masked Bounce followed by an Oscilloscope that
// begins from it, and an Oscilloscope of its own. The player must show the
// copies where the stage draws them in the middle of the Bounce, where the
// Bounce ended when the Oscilloscope after it begins, and nothing of the
// masked copies outside their area.
TEST_F(ZANTransitionRenderCheck, SwarmsShowInThePlayerAsTheStageDrawsThem)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 12);
    // About (100, 150) pixels: six frames of a Bounce masked to 120 x 60
    // pixels whose copies fly in from outside it, then six of an
    // Oscilloscope that begins from it.
    MJAutoInterface2<ZANMorvelinBounceEffect> bounce(new ZANMorvelinBounceEffect);
    bounce->InsertPlacement(ZANPublishPlacement(0, 2000, 3000), 0, nullptr);
    bounce->SetEffectLength(6, nullptr);
    MJAutoPtr2<ZANMorvelinBounceEffectProperties> bouncing(new ZANMorvelinBounceEffectProperties);
    bouncing->m_numberOfCopies = 12;
    bouncing->m_areaWidth = 2400;
    bouncing->m_areaHeight = 1200;
    bouncing->m_flags = ZANMorvelinBounceEffectProperties::ms_begin_none |
                        ZANMorvelinBounceEffectProperties::ms_mask;
    bouncing->m_speed = ValueWithVariation(120, 0, 10000, 0, 0);
    bounce->SetProperties(bouncing, nullptr);
    MJAutoInterface2<ZANMorvelinOscilliscopeEffect> after(new ZANMorvelinOscilliscopeEffect);
    after->InsertPlacement(ZANPublishPlacement(6, 2000, 3000), 0, nullptr);
    after->SetEffectLength(6, nullptr);
    MJAutoPtr2<ZANMorvelinOscilliscopeEffectProperties> following(
        new ZANMorvelinOscilliscopeEffectProperties);
    following->m_numberOfCopies = 12;
    following->m_areaWidth = 2400;
    following->m_areaHeight = 1200;
    following->m_flags = ZANMorvelinOscilliscopeEffectProperties::ms_begin_previous;
    after->SetProperties(following, nullptr);
    // About (280, 150): an Oscilloscope of ten copies over all twelve frames.
    MJAutoInterface2<ZANMorvelinOscilliscopeEffect> scope(new ZANMorvelinOscilliscopeEffect);
    scope->InsertPlacement(ZANPublishPlacement(0, 5600, 3000), 0, nullptr);
    scope->SetEffectLength(12, nullptr);
    MJAutoPtr2<ZANMorvelinOscilliscopeEffectProperties> own(
        new ZANMorvelinOscilliscopeEffectProperties);
    own->m_numberOfCopies = 10;
    own->m_areaWidth = 2400;
    own->m_areaHeight = 2000;
    scope->SetProperties(own, nullptr);

    std::vector<MJAutoInterface2<ZANObjectInstance>> all;
    for (int i = 0; i < 2; ++i)
    {
        MJAutoInterface2<ZANSmallSquare> square(new ZANSmallSquare);
        square->SetObjectName(i == 0 ? "Bounced" : "Traced", nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        if (i == 0)
        {
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(bounce), 0, nullptr);
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(after), 1, nullptr);
        }
        else
        {
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(scope), 0, nullptr);
        }
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        all.push_back(instance);
    }
    const std::string movie = Path("swarms.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    // The stage itself: the masked Bounce leaves everything outside its area
    // (40 to 160 by 120 to 180 pixels) white.
    const std::vector<std::uint32_t> middle = DrawStage(all, 3);
    int inside = 0, outside = 0;
    for (int y = 80; y < 220; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const bool black = (middle[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF) == 0;
            const bool in = x >= 40 && x < 160 && y >= 120 && y < 180;
            (in ? inside : outside) += black ? 1 : 0;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    std::printf("frame 3: the masked Bounce covers %d pixels of its area\n", inside);
    ShowInPlayer(movie, all, {3, 6, 9});
}

// Small squares raining through a masked area for six frames, then splatted
// one by one where the rain left them, and a starfield beside them. The
// player must show the rain's copies where the stage draws them in its
// middle frame and nothing of them outside the area, as many splatted
// copies as the stage shows and where it shows them, and the stars.
TEST_F(ZANTransitionRenderCheck, RainSplatAndStarfieldShowInThePlayerAsTheStageDrawsThem)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 12);
    // About (100, 150) pixels: a Rain masked to 120 x 60 pixels, then a
    // Splat that takes over its copies.
    MJAutoInterface2<ZANMorvelinScrollEffect> rain(new ZANMorvelinScrollEffect);
    rain->InsertPlacement(ZANPublishPlacement(0, 2000, 3000), 0, nullptr);
    rain->SetEffectLength(6, nullptr);
    MJAutoPtr2<ZANMorvelinScrollEffectProperties> raining(new ZANMorvelinScrollEffectProperties);
    raining->m_numberOfCopies = 12;
    raining->m_areaWidth = 2400;
    raining->m_areaHeight = 1200;
    raining->m_maskFlags = ZANMorvelinScrollEffectProperties::ms_mask;
    raining->m_direction = ValueWithVariation(120, 20, 10000, 0, 0);
    rain->SetProperties(raining, nullptr);
    MJAutoInterface2<ZANMorvelinSplatEffect> splat(new ZANMorvelinSplatEffect);
    splat->InsertPlacement(ZANPublishPlacement(6, 2000, 3000), 0, nullptr);
    splat->SetEffectLength(6, nullptr);
    MJAutoPtr2<ZANMorvelinSplatEffectProperties> splatting(new ZANMorvelinSplatEffectProperties);
    splatting->m_numberOfCopies = 12;
    splatting->m_areaWidth = 2400;
    splatting->m_areaHeight = 1200;
    splatting->m_flags = 0;
    splat->SetProperties(splatting, nullptr);
    // About (320, 150): a Starfield of twelve stars over all twelve frames.
    MJAutoInterface2<ZANMorvelinStarFieldEffect> stars(new ZANMorvelinStarFieldEffect);
    stars->InsertPlacement(ZANPublishPlacement(0, 6400, 3000), 0, nullptr);
    stars->SetEffectLength(12, nullptr);
    MJAutoPtr2<ZANMorvelinStarFieldEffectProperties> starry(
        new ZANMorvelinStarFieldEffectProperties);
    starry->m_numberOfCopies = 12;
    starry->m_areaWidth = 1600;
    starry->m_areaHeight = 1600;
    stars->SetProperties(starry, nullptr);

    std::vector<MJAutoInterface2<ZANObjectInstance>> all;
    for (int i = 0; i < 2; ++i)
    {
        MJAutoInterface2<ZANSmallSquare> square(new ZANSmallSquare);
        square->SetObjectName(i == 0 ? "Rained" : "Starred", nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        if (i == 0)
        {
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(rain), 0, nullptr);
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(splat), 1, nullptr);
        }
        else
        {
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(stars), 0, nullptr);
        }
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        all.push_back(instance);
    }
    const std::string movie = Path("rain-splat-starfield.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    // The stage itself: the masked Rain leaves everything outside its area
    // (40 to 160 by 120 to 180 pixels) white.
    const std::vector<std::uint32_t> middle = DrawStage(all, 3);
    int inside = 0, outside = 0;
    for (int y = 80; y < 220; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const bool black = (middle[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF) == 0;
            const bool in = x >= 40 && x < 160 && y >= 120 && y < 180;
            (in ? inside : outside) += black ? 1 : 0;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    std::printf("frame 3: the masked Rain covers %d pixels of its area\n", inside);
    // The Splat shows 0, 2, 4, 7, 9 and 12 of its copies, where the Rain
    // left them: the centre of each shown copy is black on the stage.
    std::vector<ZANMorvelinEffect::CopyState> left;
    rain->GetFinalCopies(left, nullptr);
    ASSERT_EQ(left.size(), 12u);
    for (int frame : {8, 10})
    {
        const int shown = splat->GetVisibleCount(frame - 6, 6);
        EXPECT_EQ(shown, frame == 8 ? 4 : 9);
        const std::vector<std::uint32_t> stage = DrawStage(all, frame);
        for (int i = 0; i < shown; ++i)
        {
            const MJGeometry::MJPoint2D p =
                left[static_cast<std::size_t>(i)].m_transformation.Transform({0, 0});
            const int x = static_cast<int>(p.x / 20), y = static_cast<int>(p.y / 20);
            if (x < 0 || x >= Width || y < 0 || y >= Height)
                continue;
            EXPECT_EQ(stage[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF, 0u)
                << "frame " << frame << " copy " << i;
        }
    }
    ShowInPlayer(movie, all, {3, 8, 10});
}
