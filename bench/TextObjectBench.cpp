// A text object's work on the stage: laying out a 5,000-character text in
// 14-point Arial on a page 900 pixels wide and drawing it antialiased into a
// 1920 x 1080 image through the font-engine draw buffer, beside FreeType
// rendering the same glyphs at the same size into a plain 8-bit buffer, line
// after line, in the same run.

#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "basic/MJImage2.h"
#include "text/MJATextFormattedFlow.h"
#include "text/MJATextStyle.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "BenchRatio.h"

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCharacters = 5000;
constexpr int kPageWidth = 900;
constexpr int kSize = 140; // tenths of a point

std::string Text()
{
    const char* words[] = {"the ",  "quick ", "brown ", "fox ",    "jumps ", "over ",
                           "lazy ", "dogs, ", "and ",   "Ondrel ", "draws ", "TEXT. "};
    std::string text;
    for (int i = 0; text.size() < kCharacters; ++i)
        text += words[(i * 7) % 12];
    text.resize(kCharacters);
    return text;
}

void BM_TextObjectLayoutAndDraw(benchmark::State& state)
{
    MJImage2 image;
    image.Create(kWidth, kHeight, 32, nullptr);
    ZANTextDTypeDrawBuffer buffer;
    MJATextFormattedFlow flow;
    flow.SetTextDrawInfo(&buffer);
    flow.ReplaceSelection(Text().c_str());
    flow.SetSelection(0, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    style->SetFontSize(kSize);
    flow.SetItemStyle(style);
    flow.SetSelection(0, 0);
    int width = kPageWidth;
    for (auto _ : state)
    {
        // A page one pixel wider or narrower each time: laid out afresh.
        width = width == kPageWidth ? kPageWidth + 1 : kPageWidth;
        flow.SetPageRect(MJDrawRect(0, 0, width, kHeight));
        buffer.SetDrawImage(&image, nullptr);
        buffer.SetDrawOffset(MJDrawPoint(10, 10));
        flow.Draw(&buffer, MJDrawRect(0, 0, 0, 0), false);
        benchmark::DoNotOptimize(image.GetPtrToBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_TextObjectLayoutAndDraw)->Unit(benchmark::kMillisecond);

void BM_FreeTypeRenderGlyphs(benchmark::State& state)
{
    MJDTypeFontFilePtr font = GetThreadEngine()->GetFont("Arial", false, false, 2);
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    if (!font || FT_New_Face(library, font->m_path, font->m_faceIndex, &face) != 0)
    {
        state.SkipWithError("no font");
        return;
    }
    // The engine's pixel size: points × 1.333333.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kSize / 10.0 * 1.333333 * 64), 72, 72);
    const std::string text = Text();
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    for (auto _ : state)
    {
        int penX = 10, baseline = 10 + static_cast<int>(face->size->metrics.ascender >> 6);
        for (const char c : text)
        {
            if (FT_Load_Char(face, static_cast<unsigned char>(c),
                             FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            const int advance = static_cast<int>(glyph->advance.x >> 6);
            if (penX + advance > 10 + kPageWidth)
            {
                penX = 10;
                baseline += lineHeight;
            }
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row)
            {
                const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
                if (y < 0 || y >= kHeight)
                    continue;
                for (unsigned column = 0; column < bitmap.width; ++column)
                {
                    const int x = penX + glyph->bitmap_left + static_cast<int>(column);
                    if (x >= 0 && x < kWidth)
                    {
                        unsigned char& p = pixels[std::size_t(y) * kWidth + x];
                        p = std::max(p, bitmap.buffer[row * bitmap.pitch + column]);
                    }
                }
            }
            penX += advance;
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_FreeTypeRenderGlyphs)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The text object also lays the text out (measuring every glyph) and
    // composes colour into 32-bit pixels; FreeType only renders and copies
    // coverage. The aim allows for that extra work.
    return BenchRatio::Main(argc, argv,
                            {{"BM_TextObjectLayoutAndDraw", "BM_FreeTypeRenderGlyphs", 4.0}});
}
