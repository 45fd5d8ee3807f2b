// Text objects and edit text fields published with the project, read back by
// the independent parser (tools/swfcheck/swfcheck.mjs) and shown by the
// independent player (tools/swfcheck/swfrender.mjs): static text (opaque, half
// transparent, underlined: a sprite of the text and its underlines; one taller
// than a text record reaches, whose bottom lines show) and fields with initial
// text, one of them in a face that is not installed. The player
// must show each text's ink spread over the box where the stage draws ink (so
// the text is the stage's size), white just outside that box, the colour the
// stage shows (alpha included) and the underline on the rows where both the
// stage and the movie put it.
//
// Skips (ctest reports it skipped) when node, the checker's packages or
// chromium are missing; tools/install-deps.sh installs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFText.h"
#include "flash/check/MJSWFCheckRun.h"
#include "text/MJATextStyle.h"

namespace
{
constexpr int kWidth = 540;
constexpr int kHeight = 320;
constexpr int kTwips = 20;
constexpr int kFramesPerSecond = 12;
constexpr int kSize = 480; // 48 points: strokes wide enough to sample inside

using RGB = std::array<int, 3>;

// Where one object lies in the movie, in pixels, and the colour its strokes
// show on white.
struct Placed
{
    MJAutoInterface2<ZANObject> object;
    MJDrawRect box;
    RGB ink;
    bool field = false;     // drawn with a border round its box
    bool underline = false; // the text is underlined
};

// A rectangle of pixels, right and bottom outside.
struct Box
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return right <= left || bottom <= top; }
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

    // The text in the face at kSize, in the colour (as text styles keep it:
    // red in the low byte, alpha on top), underlined or not.
    template <typename Object>
    MJAutoInterface2<Object> Make(const char* text, std::uint32_t colour, bool underline,
                                  const char* face = "Arial")
    {
        MJAutoInterface2<Object> object(new Object);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text);
        flow.SetSelection(0, flow.GetLength());
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        style->SetFontName(face);
        style->SetFontSize(kSize);
        style->SetColour(colour);
        style->SetUnderline(underline);
        flow.SetItemStyle(style);
        flow.SetSelection(0, 0);
        object->UpdateSize(nullptr);
        return object;
    }

    void Add(MJAutoInterface2<ZANObject> object, int left, int top, RGB ink, bool field,
             bool underline = false)
    {
        Place(object, left * kTwips, top * kTwips);
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        m_placed.push_back(
            {object,
             MJDrawRect(left, top, left + bounds.Width() / kTwips, top + bounds.Height() / kTwips),
             ink, field, underline});
    }

    // The stage's picture of every object placed, on the movie's white.
    void DrawStage()
    {
        MJVEDrawBuffer buffer;
        ASSERT_TRUE(buffer.Create(kWidth, kHeight, 32, nullptr));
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
        m_stage.assign(buffer.GetBufferPtr(), buffer.GetBufferPtr() + kWidth * kHeight);
    }

    RGB Stage(int x, int y) const
    {
        const std::uint32_t p = m_stage[y * kWidth + x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    static bool Near(const RGB& a, const RGB& b, int tolerance)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance)
                return false;
        return true;
    }
    // Whether the stage shows the ink all over the 5 by 5 pixels round (x,
    // y), so that a player a pixel or two off still shows it at (x, y).
    bool Inked(int x, int y, const RGB& ink) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!Near(Stage(x + dx, y + dy), ink, 24))
                    return false;
        return true;
    }

    // The box of everything the stage drew that is not white, within the
    // rectangle.
    Box InkBox(const MJDrawRect& within) const
    {
        Box box;
        for (int y = std::max(0, within.top); y < std::min(kHeight, within.bottom); ++y)
            for (int x = std::max(0, within.left); x < std::min(kWidth, within.right); ++x)
                if (!Near(Stage(x, y), {255, 255, 255}, 8))
                {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

    // The text's ink spread over the box where the stage draws it: one
    // sample in each cell of a 3 by 3 grid over that box that has solid ink,
    // with the top and bottom rows of cells among them, so that text drawn
    // smaller, larger or elsewhere fails.
    void AddInkSamples(const Placed& placed, const Box& ink, std::vector<MJSWFCheckSample>& samples)
    {
        int cells = 0;
        bool top = false, bottom = false;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
            {
                const int x0 = ink.left + (ink.right - ink.left) * column / 3;
                const int x1 = ink.left + (ink.right - ink.left) * (column + 1) / 3;
                const int y0 = ink.top + (ink.bottom - ink.top) * row / 3;
                const int y1 = ink.top + (ink.bottom - ink.top) * (row + 1) / 3;
                bool found = false;
                for (int y = std::max(y0, 2); y < std::min(y1, kHeight - 2) && !found; ++y)
                    for (int x = std::max(x0, 2); x < std::min(x1, kWidth - 2) && !found; ++x)
                        if (Inked(x, y, placed.ink))
                        {
                            samples.push_back({x, y, placed.ink, 40});
                            found = true;
                        }
                cells += found ? 1 : 0;
                top = top || (found && row == 0);
                bottom = bottom || (found && row == 2);
            }
        EXPECT_GE(cells, 5) << "the stage drew too little solid ink in (" << ink.left << ", "
                            << ink.top << ", " << ink.right << ", " << ink.bottom << ")";
        EXPECT_TRUE(top && bottom)
            << "no solid ink in the top or bottom third of (" << ink.left << ", " << ink.top << ", "
            << ink.right << ", " << ink.bottom << ")";
    }

    // The underline on the rows of pixels that both the stage's underline
    // (from 0.012 of the size below the baseline, 0.008 of it thick, in
    // pixels) and the movie's (the font's line offset and thickness, in
    // 1024ths of the text height) cover whole, sampled along the stage's run
    // of ink on the middle one of those rows.
    void AddUnderlineSamples(const Placed& placed, std::vector<MJSWFCheckSample>& samples)
    {
        auto* text = dynamic_cast<ZANTextObjectBase*>(placed.object.Get());
        ASSERT_NE(text, nullptr);
        MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
        const MJTextMetrics* metrics =
            text->GetTextDrawBuffer()->GetFontMetrics(line.GetBlockFont().Get());
        ASSERT_NE(metrics, nullptr);
        const double baseline = placed.box.top + line.GetBlockRect().top + metrics->ascent;
        const double stageTop = baseline + 0.012 * kSize;
        const double stageBottom = stageTop + 0.008 * kSize;

        MJDTypeSWFFontGlyphSource source("Arial", false, false, false);
        const double scale = MJFlash::MJSWFText::HeightInTwips(kSize / 10) / 1024.0;
        const int thickness =
            std::max(20, static_cast<int>(std::lround(source.GetLineThickness() * scale)));
        const int centre = static_cast<int>(std::lround(baseline * kTwips)) -
                           static_cast<int>(std::lround(source.GetLineOffset() * scale));
        const double movieTop = (centre - thickness / 2) / double(kTwips);
        const double movieBottom = movieTop + thickness / double(kTwips);

        const int first = static_cast<int>(std::ceil(std::max(stageTop, movieTop)));
        const int last = static_cast<int>(std::floor(std::min(stageBottom, movieBottom))) - 1;
        ASSERT_LE(first, last) << "no row of pixels lies wholly under both underlines: the stage's "
                               << stageTop << " to " << stageBottom << ", the movie's " << movieTop
                               << " to " << movieBottom;
        const int y = (first + last) / 2;
        std::vector<int> run;
        for (int x = placed.box.left; x < placed.box.right; ++x)
            if (Near(Stage(x, y), placed.ink, 24))
                run.push_back(x);
        ASSERT_GE(run.size(), 20u) << "the stage drew no underline on row " << y;
        for (size_t i = 3; i + 3 < run.size(); i += 8)
            samples.push_back({run[i], y, placed.ink, 40});
    }

    // White just outside the box, in the middle of each side.
    static void AddPaperSamples(const MJDrawRect& box, int margin,
                                std::vector<MJSWFCheckSample>& samples)
    {
        const int middleY = (box.top + box.bottom) / 2, middleX = (box.left + box.right) / 2;
        for (const auto& [x, y] :
             {std::pair{box.left - margin, middleY}, std::pair{box.right - 1 + margin, middleY},
              std::pair{middleX, box.top - margin}, std::pair{middleX, box.bottom - 1 + margin}})
            samples.push_back({x, y, {255, 255, 255}, 30});
    }

    std::vector<MJSWFCheckSample> Samples()
    {
        std::vector<MJSWFCheckSample> samples;
        for (const Placed& placed : m_placed)
        {
            const MJDrawRect& b = placed.box;
            if (placed.field)
            {
                // Inside the border, and white round the field.
                const Box ink =
                    InkBox(MJDrawRect(b.left + 3, b.top + 3, b.right - 3, b.bottom - 3));
                EXPECT_FALSE(ink.Empty()) << "the stage drew no text in the field at " << b.left;
                AddInkSamples(placed, ink, samples);
                AddPaperSamples(b, 4, samples);
                continue;
            }
            // Static text: its ink where the stage's is, and white 3 pixels
            // beyond the stage's ink on every side.
            const Box ink = InkBox(MJDrawRect(b.left - 4, b.top - 4, b.right + 4, b.bottom + 4));
            EXPECT_FALSE(ink.Empty()) << "the stage drew no text at " << b.left;
            if (ink.Empty())
                continue;
            AddInkSamples(placed, ink, samples);
            AddPaperSamples(MJDrawRect(ink.left, ink.top, ink.right, ink.bottom), 3, samples);
            if (placed.underline)
                AddUnderlineSamples(placed, samples);
        }
        // A text that reaches beyond the movie is sampled where it shows.
        std::erase_if(
            samples, [](const MJSWFCheckSample& sample)
            { return sample.x < 0 || sample.y < 0 || sample.x >= kWidth || sample.y >= kHeight; });
        return samples;
    }

    std::vector<Placed> m_placed;
    std::vector<std::uint32_t> m_stage;
};
} // namespace

TEST_F(ZANTextRenderCheck, ThePlayerShowsTextAndFieldsWhereAndAsTheStageDraws)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";

    // Red; half-transparent blue, which the stage blends with the white
    // under it and the movie must too; green underlined (a sprite of the
    // text and its underlines); a black field; a field whose face is not
    // installed, shown in the face that stands in for it on the stage too.
    Add(Make<ZANTextObject>("HOTA", 0xFF0000FFu, false), 20, 10, {255, 0, 0}, false);
    Add(Make<ZANTextObject>("HIM", 0x80FF0000u, false), 220, 10, {127, 127, 255}, false);
    Add(Make<ZANTextObject>("LINE", 0xFF008000u, true), 20, 110, {0, 128, 0}, false, true);
    Add(Make<ZANEditTextObject>("HELM", 0xFF000000u, false), 20, 210, {0, 0, 0}, true);
    Add(Make<ZANEditTextObject>("HUT", 0xFF000000u, false, "No Such Face 65"), 220, 210, {0, 0, 0},
        true);
    // A text taller than a text record reaches (32,767 twips): its last
    // lines, on the movie's right, come from the last of its pieces.
    std::string tall;
    for (int i = 0; i < 40; ++i)
        tall += "HH\n";
    tall += "HH";
    MJAutoInterface2<ZANObject> tallText = Make<ZANTextObject>(tall.c_str(), 0xFFFF0000u, false);
    ASSERT_GT(tallText->GetBoundingRectTwips().Height(), 40000);
    Add(tallText, 420, kHeight - 10 - tallText->GetBoundingRectTwips().Height() / kTwips,
        {0, 0, 255}, false);

    std::unique_ptr<ZANSWFCheck> published = Publish("text.swf");
    if (!published->HasParser())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // The missing face is reported, and nothing else.
    EXPECT_EQ(m_report.GetTotalItems(), 1) << ReportText();
    // The parser's reading: each kind of text tag, the underline sprite and
    // the fields with their initial text and embedded fonts.
    const std::string dump = published->Dump();
    for (const char* kind : {"\"DefineText\"", "\"DefineSprite\"", "\"DefineDynamicText\""})
        EXPECT_NE(dump.find(kind), std::string::npos) << kind << " missing in\n" << dump;
    for (const char* text : {"\"text\": \"HELM\"", "\"text\": \"HUT\""})
        EXPECT_NE(dump.find(text), std::string::npos) << "no field reading " << text;
    // The raw tag codes: DefineText for the opaque texts, DefineText2 for the
    // see-through one, DefineEditText, DefineSprite and the embedded fonts.
    std::set<int> codes;
    const size_t list = dump.find("\"tagCodes\"");
    ASSERT_NE(list, std::string::npos) << dump;
    {
        std::istringstream in(
            dump.substr(dump.find('[', list) + 1, dump.find(']', list) - dump.find('[', list) - 1));
        for (std::string code; std::getline(in, code, ',');)
            codes.insert(std::stoi(code));
    }
    for (int code : {11, 33, 37, 39, 48})
        EXPECT_EQ(codes.count(code), 1u) << "no tag " << code << " in the movie";

    DrawStage();
    const std::vector<MJSWFCheckSample> samples = Samples();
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
