// Text objects and an edit text field published with the project, read back by
// the independent parser (tools/swfcheck/swfcheck.mjs) and shown by the
// independent player (tools/swfcheck/swfrender.mjs): static text, underlined
// text (a sprite of the text and its underlines) and a field with initial
// text. Where the stage draws a glyph's stroke solidly the player shows the
// text's colour, and round each object's box it shows the movie's white.
//
// Skips (ctest reports it skipped) when node, the checker's packages or
// chromium are missing; tools/install-deps.sh installs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"
#include "text/MJATextStyle.h"

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 320;
constexpr int kTwips = 20;
constexpr int kFramesPerSecond = 12;
constexpr int kSize = 480; // 48 points: strokes wide enough to sample inside

// Where one object lies in the movie, in pixels, and the colour its strokes
// show on white (-1s: not sampled inside).
struct Placed
{
    MJAutoInterface2<ZANObject> object;
    MJDrawRect box;
    std::array<int, 3> ink;
};

class ZANTextRenderCheck : public ZANBasicObjectsTest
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

    // The text in Arial at kSize, in the colour (as text styles keep it: red
    // in the low byte, alpha on top), underlined or not.
    template <typename Object>
    MJAutoInterface2<Object> Make(const char* text, std::uint32_t colour, bool underline)
    {
        MJAutoInterface2<Object> object(new Object);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text);
        flow.SetSelection(0, flow.GetLength());
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        style->SetFontName("Arial");
        style->SetFontSize(kSize);
        style->SetColour(colour);
        style->SetUnderline(underline);
        flow.SetItemStyle(style);
        flow.SetSelection(0, 0);
        object->UpdateSize(nullptr);
        return object;
    }

    void Add(MJAutoInterface2<ZANObject> object, int left, int top, std::array<int, 3> ink)
    {
        Place(object, left * kTwips, top * kTwips);
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        m_placed.push_back(
            {object,
             MJDrawRect(left, top, left + bounds.Width() / kTwips, top + bounds.Height() / kTwips),
             ink});
    }

    // The stage's picture of every object placed, on the movie's white.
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

    // Inside each box, points whose 5 by 5 neighbourhood the stage fills with
    // the ink (so a player a pixel or two off still shows it there); outside,
    // white 4 pixels beyond each side.
    std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage) const
    {
        const auto inked = [&](int x, int y, const std::array<int, 3>& ink)
        {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    const std::uint32_t p = stage[(y + dy) * kWidth + x + dx];
                    const std::array<int, 3> rgb = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF),
                                                    int(p & 0xFF)};
                    for (int i = 0; i < 3; ++i)
                        if (std::abs(rgb[i] - ink[i]) > 24)
                            return false;
                }
            return true;
        };
        std::vector<MJSWFCheckSample> samples;
        for (const Placed& placed : m_placed)
        {
            const MJDrawRect& b = placed.box;
            int count = placed.ink[0] < 0 ? 12 : 0;
            for (int y = b.top + 3; y < b.bottom - 3 && count < 12; y += 3)
                for (int x = b.left + 3; x < b.right - 3 && count < 12; x += 7)
                    if (inked(x, y, placed.ink))
                    {
                        samples.push_back({x, y, placed.ink, 40});
                        ++count;
                        x += 20;
                    }
            EXPECT_GE(count, 6) << "the stage drew too little ink in (" << b.left << ", " << b.top
                                << ", " << b.right << ", " << b.bottom << ")";
            const int middleY = (b.top + b.bottom) / 2, middleX = (b.left + b.right) / 2;
            for (const auto& [x, y] :
                 {std::pair{b.left - 4, middleY}, std::pair{b.right + 4, middleY},
                  std::pair{middleX, b.top - 4}, std::pair{middleX, b.bottom + 4}})
                samples.push_back({x, y, {255, 255, 255}, 30});
        }
        return samples;
    }

    std::vector<Placed> m_placed;
};
} // namespace

TEST_F(ZANTextRenderCheck, ThePlayerShowsTextAndFieldsWhereAndAsTheStageDraws)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";

    // Red, half-transparent blue, green underlined (a sprite of the text
    // and its underlines), a black field. Static text is published opaque
    // whatever the style's alpha, so the half-transparent one is checked for
    // its place only (white round its box), and so is the underlined one.
    Add(Make<ZANTextObject>("HOTA", 0xFF0000FFu, false), 20, 10, {255, 0, 0});
    Add(Make<ZANTextObject>("HIM", 0x80FF0000u, false), 220, 10, {-1, -1, -1});
    Add(Make<ZANTextObject>("LINE", 0xFF008000u, true), 20, 110, {-1, -1, -1});
    Add(Make<ZANEditTextObject>("HELM", 0xFF000000u, false), 20, 210, {0, 0, 0});

    std::unique_ptr<ZANSWFCheck> published = Publish("text.swf");
    if (!published->HasParser())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // The parser's reading: each kind of text tag, the underline sprite and
    // the field with its initial text and an embedded font.
    const std::string dump = published->Dump();
    for (const char* kind : {"\"DefineText\"", "\"DefineSprite\"", "\"DefineDynamicText\""})
        EXPECT_NE(dump.find(kind), std::string::npos) << kind << " missing in\n" << dump;
    EXPECT_NE(dump.find("\"text\": \"HELM\""), std::string::npos) << "no field reading HELM";

    const std::vector<MJSWFCheckSample> samples = Samples(DrawStage());
    const std::string movie = m_folder.Join("text.swf");
    const std::string samplesFile = m_folder.Join("text.json");
    std::ofstream(samplesFile) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, 1,
                                                        samples);
    const int status =
        MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").c_str(), {movie, samplesFile});
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the stage's (above)";
}
