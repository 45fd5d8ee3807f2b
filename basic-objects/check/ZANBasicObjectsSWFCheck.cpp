// Images and graduated fills published and shown by the independent player
// (tools/swfcheck/swfrender.mjs): the colours the player shows at the
// corners of each picture and at the corners and centre of each fill are the
// colours the stage draws there for the same objects at the same scale. A
// button shows its Over layer once the pointer is over it, and a sprite runs
// its own frames while the movie's one frame stays.
//
// Skips (ctest reports it skipped) when node, the checker's packages or
// chromium are missing; tools/install-deps.sh installs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/objects/tests/ZANNestedTimelineTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"

namespace
{
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kTwips = 20;
constexpr int kFramesPerSecond = 12;

// Where one object lies in the movie, in pixels, and how closely the player
// has to agree with the stage inside it.
struct Placed
{
    MJAutoInterface2<ZANObject> object;
    MJDrawRect box;
    int tolerance;
};

class ZANBasicObjectsSWFCheck : public ZANBasicObjectsTest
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
    }

    void Add(MJAutoInterface2<ZANObject> object, int left, int top, int tolerance)
    {
        Place(object, left * kTwips, top * kTwips);
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        m_placed.push_back(
            {object,
             MJDrawRect(left, top, left + bounds.Width() / kTwips, top + bounds.Height() / kTwips),
             tolerance});
    }

    // The stage's picture of every object placed, on the movie's white, at
    // 20 twips to the pixel.
    std::vector<std::uint32_t> DrawStage()
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(kWidth, kHeight, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), kWidth * kHeight, 0xFFFFFFFFu);
        for (const Placed& placed : m_placed)
        {
            MJGeometry::MJTransformation2D at;
            at.AppendTranslate(placed.box.left * kTwips, placed.box.top * kTwips);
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

    // Inside each box, 2 pixels in from each corner, and its centre; outside,
    // 2 pixels beyond the top left corner. Each expects the stage's colour.
    std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage) const
    {
        std::vector<MJSWFCheckSample> samples;
        const auto add = [&](int x, int y, int tolerance)
        {
            const std::uint32_t pixel = stage[y * kWidth + x];
            samples.push_back({x,
                               y,
                               {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)},
                               tolerance});
        };
        for (const Placed& placed : m_placed)
        {
            const MJDrawRect& b = placed.box;
            add(b.left + 2, b.top + 2, placed.tolerance);
            add(b.right - 3, b.top + 2, placed.tolerance);
            add(b.left + 2, b.bottom - 3, placed.tolerance);
            add(b.right - 3, b.bottom - 3, placed.tolerance);
            add((b.left + b.right) / 2, (b.top + b.bottom) / 2, placed.tolerance);
            add(b.left - 2, b.top - 2, 8);
        }
        return samples;
    }

    std::vector<Placed> m_placed;
};

MJAutoInterface2<ZANObject> Image(unsigned mode, MJDrawSize box, const std::string& file)
{
    MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
    MJAutoPtr2<ZANImageObjectProperties> p(new ZANImageObjectProperties);
    p->SetImageMode(mode);
    p->SetImageSize(box);
    p->GetImageResource().SetExternal(file.c_str());
    image->SetProperties(p, nullptr);
    return MJAutoInterface2<ZANObject>(image);
}

MJAutoInterface2<ZANObject> Fill(std::vector<ZANGraduatedFillObjectProperties::Stop> stops,
                                 int type, int width, int height)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill(new ZANGraduatedFillObject);
    MJAutoPtr2<ZANGraduatedFillObjectProperties> p(new ZANGraduatedFillObjectProperties);
    p->m_stops = std::move(stops);
    p->m_type = type;
    p->m_width = width;
    p->m_height = height;
    fill->SetProperties(p, nullptr);
    return MJAutoInterface2<ZANObject>(fill);
}
} // namespace

TEST_F(ZANBasicObjectsSWFCheck, ThePlayerShowsPicturesAndFillsWhereAndAsTheStageDraws)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";

    // A picture of four quarters, one colour each, so that each corner shows
    // whether the picture lies the right way round.
    const std::string file =
        WritePicture("quarters.png", 40, 20,
                     [](int x, int y)
                     {
                         if (y < 10)
                             return x < 20 ? MJRGB(255, 0, 0) : MJRGB(0, 160, 0);
                         return x < 20 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0);
                     });
    using Props = ZANImageObjectProperties;
    using Fills = ZANGraduatedFillObjectProperties;
    Add(Image(Props::ModeOriginalSize, {}, file), 20, 20, 12);
    Add(Image(Props::ModeStretch, {1600, 800}, file), 100, 20, 12);
    Add(Image(Props::ModeTile, {2400, 800}, file), 200, 20, 12);
    Add(Fill({{0xFF0000FFu, 0}, {0xFFFF0000u, 255}}, Fills::Linear, 2000, 1600), 20, 100, 24);
    Add(Fill({{0xFF00FF00u, 0}, {0xFF000000u, 255}}, Fills::Radial, 1600, 1600), 150, 100, 24);

    const std::vector<MJSWFCheckSample> samples = Samples(DrawStage());
    std::unique_ptr<ZANSWFCheck> published = Publish("objects.swf");
    const std::string movie = m_folder.Join("objects.swf");
    const std::string samplesFile = m_folder.Join("objects.json");
    std::ofstream(samplesFile) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, 1,
                                                        samples);
    const int status =
        MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), {movie, samplesFile});
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the stage's (above)";
}

// A button whose Normal layer is green and whose Over layer is magenta, and a
// sprite that is magenta on its first frame and green on its second, in a
// movie of one frame (colours that read the same either way round, so that
// only the layer or frame shown decides them).
TEST_F(ZANBasicObjectsSWFCheck, AButtonShowsOverUnderThePointerAndASpriteRunsItsOwnFrames)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";

    constexpr std::uint32_t green = 0xFF00FF00u;
    constexpr std::uint32_t magenta = 0xFFFF00FFu;
    const auto solid = [&](std::uint32_t colour)
    {
        MJAutoInterface2<ZANGraduatedFillObject> fill = SizedFill(*m_file, 1600, 1600);
        MJAutoPtr2<ZANGraduatedFillObjectProperties> p(
            new ZANGraduatedFillObjectProperties(fill->GetProperties()));
        p->m_stops = {{colour, 0}, {colour, 255}};
        fill->SetProperties(p, nullptr);
        return MJAutoInterface2<ZANObject>(fill);
    };
    ASSERT_EQ(m_timeline->GetTotalFrames(), 1);

    MJAutoInterface2<ZANButtonObject> button(new ZANButtonObject);
    ASSERT_TRUE(PutIn(*button->GetTimeline(ZANButtonObject::Normal), solid(green), 0, 0));
    ASSERT_TRUE(PutIn(*button->GetTimeline(ZANButtonObject::Over), solid(magenta), 0, 0));
    Place(MJAutoInterface2<ZANObject>(button), 20 * kTwips, 20 * kTwips);

    MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
    ZANTimeline& frames = sprite->GetSpriteTimeline();
    frames.InsertFrames(1, 1, nullptr);
    ASSERT_EQ(frames.GetTotalFrames(), 2);
    ASSERT_TRUE(PutIn(frames, solid(magenta), 0, 0));
    // Over the magenta from the second frame on.
    ASSERT_TRUE(PutIn(frames, solid(green), 0, 0, 1));
    Place(MJAutoInterface2<ZANObject>(sprite), 160 * kTwips, 20 * kTwips);

    std::unique_ptr<ZANSWFCheck> published = Publish("nested.swf");
    const std::string movie = m_folder.Join("nested.swf");
    // The button's centre, the sprite's centre, and white between them.
    const std::array<int, 2> buttonAt = {60, 60};
    const auto samples = [&](std::uint32_t buttonColour, std::uint32_t spriteColour)
    {
        const auto rgb = [](std::uint32_t c) {
            return std::array<int, 3>{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
        };
        return std::vector<MJSWFCheckSample>{{buttonAt[0], buttonAt[1], rgb(buttonColour), 24},
                                             {200, 60, rgb(spriteColour), 24},
                                             {130, 60, {255, 255, 255}, 8}};
    };
    const struct
    {
        const char* name;
        int frame;
        bool pointer;
        std::uint32_t button, sprite;
    } shows[] = {
        {"first", 1, false, green, magenta},
        {"second", 2, false, green, green},
        {"over", 2, true, magenta, green},
        // The sprite's two frames go round again.
        {"third", 3, true, magenta, magenta},
    };
    std::vector<std::string> arguments;
    for (const auto& show : shows)
    {
        const std::string file =
            m_folder.Join((std::string("nested-") + show.name + ".json").c_str());
        std::ofstream(file) << MJSWFCheckSamplesJson(
            kWidth, kHeight, kFramesPerSecond, show.frame, samples(show.button, show.sprite),
            show.pointer ? std::optional(buttonAt) : std::nullopt);
        arguments.push_back(movie);
        arguments.push_back(file);
    }
    const int status = MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), arguments);
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player showed another layer or frame (above)";
}
