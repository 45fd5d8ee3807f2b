// A text object's work on the stage: laying out a 5,000-character text in
// 14-point Arial on a page 900 pixels wide and drawing it antialiased into a
// 1920 x 1080 image through the font-engine draw buffer, beside FreeType
// rendering the same glyphs at the same size into a plain 8-bit buffer, line
// after line, in the same run. Then a long text's life: a text object of
// 10,000, 100,000 and 1,000,000 characters (words of 70 letters) made, drawn,
// saved, loaded and published, each step's time and the peak memory printed;
// every step should grow in proportion to the length. Also the outlines of
// 7,600 glyphs as publishing takes them beside FreeType's own walk of them.

#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic/MJImage2.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFFile.h"
#include "geometry/MJMultiPolyShape.h"
#include "text/MJATextFormattedFlow.h"
#include "text/MJATextStyle.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// The outlines a published text takes, one shape for each of 7,600
// characters of the text, through the font list, beside FreeType loading the
// same glyphs and walking their outlines into one reused array of points.
constexpr int kOutlineGlyphs = 7600;
constexpr double kOutlineSize = 133.0; // the publisher's

std::string OutlineText()
{
    std::string text;
    while (text.size() < kOutlineGlyphs)
        text += Text();
    text.resize(kOutlineGlyphs);
    return text;
}

void BM_GlyphOutlines(benchmark::State& state)
{
    MJDTypeFontFilePtr font = GetThreadEngine()->GetFont("Arial", false, false, 2);
    if (!font)
    {
        state.SkipWithError("no font");
        return;
    }
    const std::string text = OutlineText();
    for (auto _ : state)
    {
        std::size_t contours = 0;
        for (const char c : text)
        {
            MJGeometry::MJMultiPolyShape outline;
            if (font->GetGlyphOutline(static_cast<unsigned char>(c), outline, kOutlineSize))
                contours += static_cast<std::size_t>(outline.GetTotalContours());
        }
        benchmark::DoNotOptimize(contours);
    }
    state.SetItemsProcessed(state.iterations() * kOutlineGlyphs);
}
BENCHMARK(BM_GlyphOutlines)->Unit(benchmark::kMillisecond);

void BM_FreeTypeGlyphOutlines(benchmark::State& state)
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
    struct Points
    {
        std::vector<FT_Vector> points;
        int Add(const FT_Vector* p)
        {
            points.push_back(*p);
            return 0;
        }
    } walk;
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user)
    { return static_cast<Points*>(user)->Add(to); };
    funcs.line_to = funcs.move_to;
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user)
    {
        static_cast<Points*>(user)->Add(control);
        return static_cast<Points*>(user)->Add(to);
    };
    funcs.cubic_to =
        [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        static_cast<Points*>(user)->Add(control1);
        static_cast<Points*>(user)->Add(control2);
        return static_cast<Points*>(user)->Add(to);
    };
    const std::string text = OutlineText();
    for (auto _ : state)
    {
        std::size_t points = 0;
        for (const char c : text)
        {
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
            if (index == 0 ||
                FT_Load_Glyph(face, index,
                              FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
                continue;
            walk.points.clear();
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
            points += walk.points.size();
        }
        benchmark::DoNotOptimize(points);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * kOutlineGlyphs);
}
BENCHMARK(BM_FreeTypeGlyphOutlines)->Unit(benchmark::kMillisecond);

// A text object or edit-text field, drawn as the stage draws it.
template <typename Object> class LongText : public Object
{
public:
    void Draw(const ZANDrawInfo& info) const { this->DrawTransformedInstance(nullptr, info); }
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A pasted chapter: words of 70 letters in a box 600 pixels wide that grows
// downwards, each step once.
template <typename Object> void BM_LongText(benchmark::State& state)
{
    const int characters = static_cast<int>(state.range(0));
    std::string text;
    text.reserve(characters);
    while (static_cast<int>(text.size()) < characters)
        text += std::string(70, static_cast<char>('a' + text.size() % 26)) + ' ';
    text.resize(characters);
    const std::string path =
        "/tmp/ondrel-long-text-" + std::to_string(getpid()) + "-" + std::to_string(characters);
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        MJAutoInterface2<LongText<Object>> object(new LongText<Object>);
        {
            MJAutoPtr2<ZANTextObjectBaseProperties> properties;
            object->GetTextBaseProperties().CreateCopy(properties);
            properties->SetAutoWidth(false);
            properties->SetAutoHeight(true);
            object->SetTextBaseProperties(properties, nullptr);
        }
        object->SetPageRect(MJDrawRect(0, 0, 600, 100), nullptr);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text.c_str());
        object->UpdateSize(nullptr);
        state.counters["make_s"] = Seconds(start);

        start = std::chrono::steady_clock::now();
        MJVEDrawBuffer target;
        target.Create(kWidth, kHeight, 32, nullptr);
        ZANDrawInfo info;
        info.m_drawBuffer = &target;
        info.m_zoom = 500;
        object->Draw(info);
        benchmark::DoNotOptimize(target.GetBufferPtr());
        state.counters["draw_s"] = Seconds(start);

        start = std::chrono::steady_clock::now();
        {
            ZANStructuredFile file(nullptr);
            if (!file.OpenWrite(path.c_str(), nullptr))
            {
                state.SkipWithError("cannot write");
                return;
            }
            object->WriteObject(&file);
            file.Close();
        }
        state.counters["save_s"] = Seconds(start);

        start = std::chrono::steady_clock::now();
        MJAutoInterface2<LongText<Object>> read(new LongText<Object>);
        {
            ZANStructuredFile file(nullptr);
            if (!file.OpenRead(path.c_str(), nullptr))
            {
                state.SkipWithError("cannot read");
                return;
            }
            read->ReadObject(&file);
        }
        state.counters["load_s"] = Seconds(start);
        if (read->GetTextFlow().GetLength() != flow.GetLength())
            state.SkipWithError("the text read back differs");

        start = std::chrono::steady_clock::now();
        {
            MJSWFEditorMovie movie;
            ZANPublishContext context(movie, nullptr);
            MJAutoInterface2<MJFlash::MJSWFObject> published = read->GetFlashObject(context);
            MJFlash::MJSWFFile file(8);
            // Written into a movie, the tall text as several texts: written
            // tells that the movie took it.
            if (!published)
                state.SkipWithError("not published");
            state.counters["written"] = published && file.Define(published.Get()) ? 1 : 0;
            benchmark::DoNotOptimize(file.GetOutput().GetSize());
        }
        state.counters["publish_s"] = Seconds(start);
    }
    std::remove(path.c_str());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK_TEMPLATE(BM_LongText, ZANTextObject)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LongText, ZANEditTextObject)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The text object also lays the text out (measuring every glyph) and
    // composes colour into 32-bit pixels; FreeType only renders and copies
    // coverage. The aim allows for that extra work. Glyph outlines should come
    // at 0.7 or more of FreeType's own rate, at most 1 / 0.7 of its time.
    return BenchRatio::Main(argc, argv,
                            {{"BM_TextObjectLayoutAndDraw", "BM_FreeTypeRenderGlyphs", 4.0},
                             {"BM_GlyphOutlines", "BM_FreeTypeGlyphOutlines", 1.0 / 0.7}});
}
