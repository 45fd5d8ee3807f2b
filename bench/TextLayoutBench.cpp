// Laying out a rich text flow of 10,000 paragraphs on the shipped fonts,
// beside a plain byte scan of the same text (the least any layout must do:
// look at every byte once). Every edit lays the whole flow out again, so the
// layout's time is also the time one keystroke costs in a text that long.
// Prints the ratios at the end; --short for a quick run.

#include "text/MJATextFormattedFlow.h"
#include "text/MJATextGDIDrawBuffer.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const int ms_paragraphs = 10000;

// Sentences of ordinary words, a few paragraphs long enough to wrap.
const MJString& Text()
{
    static const MJString ms_text = []
    {
        const char* sentences[] = {
            "The quick brown fox jumps over the lazy dog.",
            "Pack my box with five dozen liquor jugs, then wrap the rest of the line "
            "well past the right edge of the page.",
            "Sphinx of black quartz, judge my vow.",
            "How vexingly quick daft zebras jump!",
        };
        std::string text;
        for (int i = 0; i < ms_paragraphs; ++i)
        {
            text += sentences[i % 4];
            if (i + 1 < ms_paragraphs)
                text += '\n';
        }
        return MJString(text.c_str());
    }();
    return ms_text;
}

void SetUp(MJATextFormattedFlow& flow)
{
    flow.SetPageRect(MJDrawRect(0, 0, 300, 1000));
    flow.ReplaceSelection(Text());
}

} // namespace

static void BM_ByteScan(benchmark::State& state)
{
    const MJString& text = Text();
    for (auto _ : state)
    {
        // Counts lines and break opportunities: one look at every byte.
        int spaces = 0, newlines = 0;
        const char* p = text;
        for (unsigned i = 0; i < text.GetLength(); ++i)
        {
            spaces += p[i] == ' ';
            newlines += p[i] == '\n';
        }
        benchmark::DoNotOptimize(spaces);
        benchmark::DoNotOptimize(newlines);
    }
    state.SetBytesProcessed(state.iterations() * text.GetLength());
}
BENCHMARK(BM_ByteScan)->Unit(benchmark::kMillisecond);

static void BM_LayoutFlow(benchmark::State& state)
{
    MJATextGDIDrawBuffer buffer;
    MJATextFormattedFlow flow;
    SetUp(flow);
    for (auto _ : state)
    {
        // Setting the draw info lays the whole flow out.
        flow.SetTextDrawInfo(&buffer);
        benchmark::DoNotOptimize(flow.GetTotalLines());
    }
    state.SetBytesProcessed(state.iterations() * Text().GetLength());
    state.counters["lines"] = flow.GetTotalLines();
}
BENCHMARK(BM_LayoutFlow)->Unit(benchmark::kMillisecond);

// One character typed in the middle of the flow, and taken out again.
static void BM_TypeInLongFlow(benchmark::State& state)
{
    MJATextGDIDrawBuffer buffer;
    MJATextFormattedFlow flow;
    SetUp(flow);
    flow.SetTextDrawInfo(&buffer);
    const int middle = flow.GetLength() / 2;
    for (auto _ : state)
    {
        flow.SetSelection(middle, middle);
        flow.ReplaceSelection("x");
        flow.SetSelection(middle, middle + 1);
        flow.ReplaceSelection("");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeInLongFlow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A scan of this text takes about 0.1 ms; a thousand times that is the
    // 100 ms a keystroke may take before typing feels slow.
    return BenchRatio::Main(argc, argv, {{"BM_LayoutFlow", "BM_ByteScan", 1000.0}});
}
