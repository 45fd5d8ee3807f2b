// Writes a movie of text whose font is embedded from the font engine's glyph
// source, has an independent parser read the font and text back
// (tools/swfcheck/swfcheck.mjs) and an independent player show it
// (tools/swfcheck/swfrender.mjs): where the stage draws the same text solidly
// the player must show its colour, and where the stage leaves the text's box
// white (the counters, the space between letters, round the box) so must the
// player. So the text is upright, the right size and in the box the stage
// draws; its colour (red, kept red-low as text styles keep it) is not swapped.
//
//   ZANTextSWFCheck <node> <folder of tools/swfcheck>
//
// Exit 0 when the movie reads and shows as written, 77 when the checker's
// packages or chromium are missing (tools/install-deps.sh installs them), 1
// else.

#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "basic/MJImage2.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "flash/MJSWFText.h"
#include "flash/check/MJSWFCheckRun.h"
#include "tools/testing/OndrelTestFolder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int kFramesPerSecond = 12;
constexpr int kWidth = 320;
constexpr int kHeight = 120;
// The text's top left on the stage, in pixels; 36 points.
constexpr int kLeft = 20;
constexpr int kTop = 20;
constexpr int kSize = 360;
constexpr const char* kText = "HOTA";
// Red, as text styles keep it: red in the low byte, alpha on top.
constexpr std::uint32_t kColour = 0xFF0000FFu;

std::uint32_t Pixel(const MJImage2& image, int x, int y)
{
    return *reinterpret_cast<const std::uint32_t*>(image.GetPtrToPoint(x, y));
}

// Whether the pixels round (x, y) are all of one kind: 3 by 3 of ink (the
// strokes are a few pixels wide), 5 by 5 of paper.
bool Solid(const MJImage2& image, int x, int y, bool ink)
{
    const int r = ink ? 1 : 2;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
        {
            const std::uint32_t p = Pixel(image, x + dx, y + dy);
            const int green = static_cast<int>((p >> 8) & 0xFF);
            if (ink ? green > 30 : p != 0xFFFFFFFFu)
                return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ZANTextSWFCheck <node> <tools/swfcheck folder>\n");
        return 1;
    }
    const std::filesystem::path scripts(argv[2]);
    if (!std::filesystem::is_directory(scripts / "node_modules" / "@ruffle-rs"))
    {
        std::fprintf(stderr, "the checker's npm packages are missing: run tools/install-deps.sh\n");
        return 77;
    }
    const OndrelTestFolder temporary("textswf");
    const std::filesystem::path folder(temporary.GetPath());

    // The stage: the text drawn by the text draw buffer.
    ZANTextDTypeDrawBuffer buffer;
    MJATextFont font = buffer.GetFont("Arial", kSize, false, false, false);
    const auto* dtype = dynamic_cast<const ZANTextDTypeDrawBuffer::DTypeFont*>(font.Get());
    if (!dtype || !dtype->GetFontFile())
    {
        std::fprintf(stderr, "no font to draw with\n");
        return 1;
    }
    MJImage2 stage;
    stage.Create(kWidth, kHeight, 32, nullptr);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            *reinterpret_cast<std::uint32_t*>(stage.GetPtrToPoint(x, y)) = 0xFFFFFFFFu;
    buffer.SetDrawImage(&stage, nullptr);
    buffer.SetDrawOffset(MJDrawPoint(kLeft, kTop));
    buffer.SetFont(font.Get());
    buffer.SetTextColour(kColour);
    MJDrawRect ink;
    const MJDrawSize size = buffer.GetTextExtent(font.Get(), kText, ink);
    buffer.DrawTextA(kText, MJDrawRect(0, 0, size.cx, size.cy));

    // The movie: the same text from the glyph source, its baseline where the
    // stage's is, each glyph advancing as the engine advances it.
    MJSWFEditorMovie movie;
    movie.SetWidth(kWidth);
    movie.SetHeight(kHeight);
    movie.SetFrameRate(kFramesPerSecond);
    movie.SetBackgroundColour(MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(8);
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> source(
        new MJDTypeSWFFontGlyphSource("Arial", false, false, false));
    MJAutoInterface2<MJFlash::MJSWFFont> swfFont =
        movie.GetResourceManager()->GetFont(source.Get());
    MJAutoInterface2<MJFlash::MJSWFText> text(new MJFlash::MJSWFText);
    const MJDTypeFontFile& record = *dtype->GetFontFile();
    const int baseline = kTop + dtype->GetMetrics().ascent;
    text->SetFont(swfFont.Get(), kSize / 10, false,
                  MJFlash::MJSWFColour::FromWordWithAlpha(kColour),
                  MJFlash::MJSWFColour::FromWordWithAlpha(kColour), kLeft * 20, baseline * 20);
    for (const char* c = kText; *c; ++c)
    {
        const double pixels = record.GetGlyphAdvance(static_cast<unsigned char>(*c)) * kSize /
                              10.0 * 1.333333 / record.m_unitsPerEmX;
        text->AddCharacter(static_cast<unsigned char>(*c),
                           static_cast<int>(std::lround(pixels * 20)));
    }
    movie.AddScene()->AddFrame()->PlaceObject(text.Get(), 1, {}, -1, -1, nullptr, {});
    std::vector<uint8_t> bytes;
    if (!movie.WriteMovie(bytes))
    {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(movie.GetErrorText()));
        return 1;
    }

    // Samples: solid ink and solid white inside the ink box, and white round it.
    std::vector<MJSWFCheckSample> samples;
    int inkSamples = 0, paperSamples = 0;
    for (int y = kTop + ink.top + 2; y < kTop + ink.bottom - 2; y += 2)
        for (int x = kLeft + ink.left + 2; x < kLeft + ink.right - 2; x += 2)
        {
            if (Solid(stage, x, y, true) && inkSamples < 40)
            {
                samples.push_back({x, y, {255, 0, 0}, 60});
                ++inkSamples;
            }
            else if (Solid(stage, x, y, false) && paperSamples < 40 && (x + y) % 5 == 0)
            {
                samples.push_back({x, y, {255, 255, 255}, 60});
                ++paperSamples;
            }
        }
    for (const auto& [x, y] : {std::pair{kLeft + ink.left - 6, kTop + ink.top + 10},
                               std::pair{kLeft + ink.right + 6, kTop + ink.top + 10},
                               std::pair{kLeft + ink.left + 10, kTop + ink.top - 6},
                               std::pair{kLeft + ink.left + 10, kTop + ink.bottom + 6}})
        samples.push_back({x, y, {255, 255, 255}, 30});
    std::printf("%d ink and %d paper samples inside the text's box (%d, %d, %d, %d)\n", inkSamples,
                paperSamples, kLeft + ink.left, kTop + ink.top, kLeft + ink.right,
                kTop + ink.bottom);
    if (inkSamples < 10 || paperSamples < 10)
    {
        std::fprintf(stderr, "the stage drew too little to compare\n");
        return 1;
    }

    // The font as the parser reads it: its name, four glyphs in code order
    // with y growing downwards (the A's apex above the baseline), the O of
    // two contours, the font's kerning among them; the text's one record in
    // red at 36 points (960 twips), its baseline where the stage's is.
    const std::string expectations = R"({
 "tags.2.type": "DefineFont",
 "tags.2.fontName": "Arial",
 "tags.2.emSquareSize": 1024,
 "tags.2.glyphs.length": 4,
 "tags.2.codeUnits": [65, 72, 79, 84],
 "tags.2.layout.bounds.0.yMin": -704,
 "tags.2.glyphs.2.records.0.type": "StyleChange",
 "tags.2.glyphs.2.records.17.type": "StyleChange",
 "tags.2.layout.kerning.length": 3,
 "tags.3.type": "DefineText",
 "tags.3.records.0.color": {"r": 255, "g": 0, "b": 0, "a": 255},
 "tags.3.records.0.fontSize": 960,
 "tags.3.records.0.offsetY": )" + std::to_string(baseline * 20) +
                                     R"(
})";
    const std::string moviePath = (folder / "text.swf").string();
    const std::string expectedPath = (folder / "text.expected.json").string();
    const std::string samplesPath = (folder / "text.samples.json").string();
    std::ofstream(moviePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::ofstream(expectedPath) << expectations;
    std::ofstream(samplesPath) << MJSWFCheckSamplesJson(kWidth, kHeight, kFramesPerSecond, 1,
                                                        samples);
    int failures = 0;
    const std::string parser = (scripts / "swfcheck.mjs").string();
    if (MJSWFCheckRunNode(argv[1], parser.c_str(), {moviePath, expectedPath}) != 0)
    {
        std::printf("FAIL text: the parser reads otherwise\n");
        ++failures;
    }
    std::fflush(stdout);
    const std::string player = (scripts / "swfrender.mjs").string();
    const int result = MJSWFCheckRunNode(argv[1], player.c_str(), {moviePath, samplesPath});
    if (result == 77)
        return 77;
    return failures == 0 && result == 0 ? 0 : 1;
}
