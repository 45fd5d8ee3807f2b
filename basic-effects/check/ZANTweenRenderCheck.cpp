// A marked square turned and moved by a Normal tween (and squares under a
// Curve and a Roll), drawn by the stage and published: the independent player
// (tools/swfcheck/swfrender.mjs, Ruffle in headless chromium) must show it at
// three tween frames where the stage draws it. The stage's own drawing of each frame gives the sample points: every
// point whose neighbours are all of its colour (white ground, red square,
// blue corner), so that the square's centre and its turn, and the sense of
// the turn, must match to about a pixel. Skipped when node, the checker's
// packages or chromium are missing (tools/install-deps.sh installs them).

#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace
{
constexpr int Width = 400;
constexpr int Height = 300;
constexpr int FramesPerSecond = 12;
constexpr MJColour Red = MJRGB(255, 0, 0);
constexpr MJColour Blue = MJRGB(0, 0, 255);

// A square of 800 twips about its origin, red with its top-left quarter
// blue, drawn on the stage and published as one shape of two fills.
class ZANMarkedSquare : public ZANPublishTestObject
{
public:
    static constexpr MJDrawPoint ms_red[] = {{0, -400},   {400, -400}, {400, 400},
                                             {-400, 400}, {-400, 0},   {0, 0}};
    static constexpr MJDrawPoint ms_blue[] = {{-400, -400}, {0, -400}, {0, 0}, {-400, 0}};

    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetNoLine();
        const auto outline = [&](const auto& points, std::uint32_t colour)
        {
            shape->SetSolidFill(colour, 255);
            shape->MoveTo(points[0].x, points[0].y);
            for (const MJDrawPoint& p : points)
                shape->LineTo(p.x, p.y);
            shape->LineTo(points[0].x, points[0].y);
        };
        outline(ms_red, Red);
        outline(ms_blue, Blue);
        return shape;
    }
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-400, -400, 400, 400); }

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        const auto fill = [&](const auto& points, MJColour colour)
        {
            std::vector<MJDrawPoint> shown;
            for (const MJDrawPoint& p : points)
                shown.push_back(info.ApplicationToViewFloat(
                    info.m_transformation->Transform(MJGeometry::MJPoint2D(p.x, p.y))));
            const MJBrush brush = dc.SelectBrush(MJBrush::Solid(colour));
            dc.Polygon(shown.data(), static_cast<int>(shown.size()));
            dc.SelectBrush(brush);
        };
        fill(ms_red, Red);
        fill(ms_blue, Blue);
        dc.SelectPen(pen);
    }
};

enum Kind
{
    Ground,
    Square,
    Corner,
    Edge
};

Kind KindOf(std::uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (r > 230 && g > 230 && b > 230)
        return Ground;
    if (r > 230 && g < 25 && b < 25)
        return Square;
    if (b > 230 && r < 25 && g < 25)
        return Corner;
    return Edge;
}

// What the stage shows at one frame: the picture, where the square's centre
// lies and which way its blue corner points (degrees, y down).
struct StageFrame
{
    std::vector<std::uint32_t> pixels;
    double centreX = 0, centreY = 0, angle = 0;
    Kind At(int x, int y) const { return KindOf(pixels[static_cast<std::size_t>(y * Width + x)]); }
};

class ZANTweenRenderCheck : public ZANPublishTest
{
protected:
    StageFrame DrawStage(const MJAutoInterface2<ZANObjectInstance>& instance, int frame)
    {
        return DrawStage({instance}, frame, MJDrawRect(0, 0, Width, Height));
    }
    // The instances drawn at the frame; the centre and turn of the square
    // found inside the area (pixels).
    StageFrame DrawStage(const std::vector<MJAutoInterface2<ZANObjectInstance>>& instances,
                         int frame, const MJDrawRect& area)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(Width, Height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), Width * Height, 0xFFFFFFFFu);
        // 20 twips to the pixel, as the movie shows it.
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        for (const auto& instance : instances)
            instance->GetObjectA()->DrawInstance(
                MJAutoInterface2<const ZANObjectInstance>(instance), info);
        StageFrame stage;
        stage.pixels.assign(buffer.GetBufferPtr(), buffer.GetBufferPtr() + Width * Height);
        double sx = 0, sy = 0, bx = 0, by = 0;
        int count = 0, corner = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
            {
                const Kind kind = stage.At(x, y);
                if (kind == Ground)
                    continue;
                sx += x;
                sy += y;
                ++count;
                if (kind == Corner)
                {
                    bx += x;
                    by += y;
                    ++corner;
                }
            }
        if (count == 0 || corner == 0)
            return stage;
        stage.centreX = sx / count;
        stage.centreY = sy / count;
        stage.angle = std::atan2(by / corner - stage.centreY, bx / corner - stage.centreX) * 180 /
                      std::numbers::pi;
        return stage;
    }

    // A marked square under the effect, from frame 0.
    MJAutoInterface2<ZANObjectInstance> AddSquare(ZANTimeline* timeline,
                                                  const MJAutoInterface2<ZANEffect>& effect)
    {
        MJAutoInterface2<ZANMarkedSquare> square(new ZANMarkedSquare);
        square->SetObjectName("Square", nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    // Points whose neighbours all share their colour, around the square.
    static std::vector<MJSWFCheckSample> Samples(const StageFrame& stage)
    {
        const int cx = static_cast<int>(stage.centreX), cy = static_cast<int>(stage.centreY);
        return Samples(stage, MJDrawRect(cx - 34, cy - 34, cx + 35, cy + 35));
    }
    // Every other point of the area whose neighbours all share its colour.
    static std::vector<MJSWFCheckSample> Samples(const StageFrame& stage, const MJDrawRect& area)
    {
        const std::array<int, 3> rgb[] = {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
        std::vector<MJSWFCheckSample> samples;
        for (int y = std::max(1, int(area.top)); y < std::min(Height - 1, int(area.bottom)); y += 2)
            for (int x = std::max(1, int(area.left)); x < std::min(Width - 1, int(area.right));
                 x += 2)
            {
                const Kind kind = stage.At(x, y);
                bool uniform = kind != Edge;
                for (int dy = -1; dy <= 1 && uniform; ++dy)
                    for (int dx = -1; dx <= 1 && uniform; ++dx)
                        uniform = stage.At(x + dx, y + dy) == kind;
                if (uniform)
                    samples.push_back({x, y, rgb[kind], 64});
            }
        return samples;
    }
};
} // namespace

TEST_F(ZANTweenRenderCheck, ATurnedSquareShowsInThePlayerWhereTheStageDrawsIt)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 6);
    // A quarter turn clockwise about the square's top-left corner while it
    // moves from (100, 100) to (300, 200) pixels over frames 0 to 4.
    MJAutoInterface2<ZANPlacement> from = ZANPublishPlacement(0, 2000, 2000);
    MJAutoInterface2<ZANPlacement> to = ZANPublishPlacement(4, 6000, 4000);
    to->GetTransformation().SetRotation(std::numbers::pi / 2);
    MJAutoInterface2<ZANTweenEffect> tween(new ZANTweenEffect);
    tween->InsertPlacement(from, 0, nullptr);
    tween->InsertPlacement(to, 1, nullptr);
    tween->SetEffectLength(5, nullptr);
    MJAutoPtr2<ZANTweenEffectProperties> settings(new ZANTweenEffectProperties);
    settings->SetCentreMode(ZANEffectTweenSettings::CentreTopLeft);
    tween->SetProperties(settings, nullptr);

    MJAutoInterface2<ZANMarkedSquare> square(new ZANMarkedSquare);
    square->SetObjectName("Square", nullptr);
    m_file.InsertObject(square, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(square);
    instance->InsertEffect(MJAutoInterface2<ZANEffect>(tween), 0, nullptr);
    timeline->InsertObjectInstance(instance, 0, nullptr);
    const std::string movie = Path("turned.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    std::vector<std::string> arguments;
    for (int frame : {1, 2, 3})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const StageFrame stage = DrawStage(instance, frame);
        // The stage itself: the corner a quarter of the way further round
        // each frame, clockwise on the screen, from straight up-left.
        const MJGeometry::MJPoint2D centre =
            tween->GetTweenTransformation(0, frame / 4.0).Transform(MJGeometry::MJPoint2D(0, 0));
        EXPECT_NEAR(stage.centreX, centre.x / 20, 1.0);
        EXPECT_NEAR(stage.centreY, centre.y / 20, 1.0);
        EXPECT_NEAR(stage.angle, -135 + 22.5 * frame, 2.0);
        std::printf("frame %d: the stage draws the centre at (%.1f, %.1f), the corner at %.1f "
                    "degrees\n",
                    frame, stage.centreX, stage.centreY, stage.angle);
        const std::vector<MJSWFCheckSample> samples = Samples(stage);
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

// A Curve and a Roll in one movie: the Curve's square 50 pixels above its
// chord half-way, the Roll's turned by the distance over its radius (20
// pixels), in the player where the stage draws them at the first, middle
// and last frames.
TEST_F(ZANTweenRenderCheck, ACurvedAndARolledSquareShowInThePlayerWhereTheStageDrawsThem)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    ZANTimeline* timeline = Scene(0, 5);
    // From (40, 150) to (200, 150) pixels, 1000 twips high "Up the page".
    MJAutoInterface2<ZANTweenCurveEffect> curve(new ZANTweenCurveEffect);
    curve->InsertPlacement(ZANPublishPlacement(0, 800, 3000), 0, nullptr);
    curve->InsertPlacement(ZANPublishPlacement(4, 4000, 3000), 1, nullptr);
    curve->SetEffectLength(5, nullptr);
    // From (260, 230) to (360, 230) pixels: 2000 twips over a radius of 400.
    MJAutoInterface2<ZANTweenRollEffect> roll(new ZANTweenRollEffect);
    roll->InsertPlacement(ZANPublishPlacement(0, 5200, 4600), 0, nullptr);
    roll->InsertPlacement(ZANPublishPlacement(4, 7200, 4600), 1, nullptr);
    roll->SetEffectLength(5, nullptr);
    const std::vector<MJAutoInterface2<ZANObjectInstance>> instances = {
        AddSquare(timeline, MJAutoInterface2<ZANEffect>(curve)),
        AddSquare(timeline, MJAutoInterface2<ZANEffect>(roll))};
    const std::string movie = Path("curved.swf");
    ASSERT_TRUE(PublishTo(movie)) << ReportText();

    const MJDrawRect left(0, 0, 240, Height), right(240, 0, Width, Height);
    std::vector<std::string> arguments;
    for (int frame : {0, 2, 4})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const StageFrame curved = DrawStage(instances, frame, left);
        const StageFrame rolled = DrawStage(instances, frame, right);
        // The stage itself: the arc's height over the chord, and the turn
        // of the rolled square's blue corner from straight up-left.
        const double lift = 50.0 * 4 * (frame / 4.0) * (1 - frame / 4.0);
        EXPECT_NEAR(curved.centreX, 40 + 40 * frame, 1.0);
        EXPECT_NEAR(curved.centreY, 150 - lift, 1.0);
        EXPECT_NEAR(rolled.centreX, 260 + 25 * frame, 1.0);
        EXPECT_NEAR(rolled.centreY, 230, 1.0);
        const double turn =
            std::remainder(-135 + 2000.0 / 400 * frame / 4 * 180 / std::numbers::pi, 360.0);
        EXPECT_NEAR(std::remainder(rolled.angle - turn, 360.0), 0, 3.0);
        std::printf("frame %d: the curve's centre at (%.1f, %.1f), the rolled corner at %.1f "
                    "degrees\n",
                    frame, curved.centreX, curved.centreY, rolled.angle);
        std::vector<MJSWFCheckSample> samples = Samples(curved);
        const std::vector<MJSWFCheckSample> more = Samples(rolled);
        samples.insert(samples.end(), more.begin(), more.end());
        ASSERT_GT(samples.size(), 400u);
        const std::string file = Path(("curved" + std::to_string(frame) + ".json").c_str());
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
