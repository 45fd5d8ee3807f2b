// The string's costs beside std::string doing the same: appending text and
// characters, searching, and Format through its fixed buffer. Prints the
// ratios at the end; --short for a quick run.

#include "MJUTIL/MJString.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <string>

// Times MJString operations with Google Benchmark and, for appending and forward searching, the
// same work on std::string. Each paired benchmark runs the same loop on the same text at the same
// sizes, so the two timings differ only by the string class. The BENCHMARK lines register the
// runs, and main hands BenchRatio the pairs to compare by their registered names. Reverse
// searching and the two Format cases have no std::string partner and stay out of that table.
static void BM_AppendText(benchmark::State& state)
{
    const auto count = state.range(0);
    for (auto _ : state)
    {
        // Built inside the timed loop, so each pass starts empty and also pays for construction,
        // growth and destruction. With an argument of 16 the text ends at 80 characters.
        MJString s;
        for (int64_t i = 0; i < count; ++i)
            s += "word ";
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
    // Counts appends rather than passes, so the rates for 16, 256 and 4096 can be compared with
    // each other.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendText)->Arg(16)->Arg(256)->Arg(4096);

static void BM_StdAppendText(benchmark::State& state)
{
    const auto count = state.range(0);
    for (auto _ : state)
    {
        std::string s;
        for (int64_t i = 0; i < count; ++i)
            s += "word ";
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdAppendText)->Arg(16)->Arg(256)->Arg(4096);

static void BM_AppendChar(benchmark::State& state)
{
    const auto count = state.range(0);
    for (auto _ : state)
    {
        MJString s;
        for (int64_t i = 0; i < count; ++i)
            s += 'x';
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendChar)->Arg(16)->Arg(256)->Arg(4096);

static void BM_StdAppendChar(benchmark::State& state)
{
    const auto count = state.range(0);
    for (auto _ : state)
    {
        std::string s;
        for (int64_t i = 0; i < count; ++i)
            s += 'x';
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdAppendChar)->Arg(16)->Arg(256)->Arg(4096);

static void BM_Find(benchmark::State& state)
{
    // The needle sits at the very end of a long haystack.
    std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    text += "needle";
    // Made before the loop so that only the search is timed. The first letter of the needle occurs
    // nowhere in the run of a's, so there are no partial matches on the way.
    MJString haystack(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(haystack.Find("needle", 0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Find)->Arg(64)->Arg(4096)->Arg(65536);

static void BM_StdFind(benchmark::State& state)
{
    // Must stay the same text as in BM_Find, or the ratio compares different searches.
    std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    text += "needle";
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find("needle", 0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StdFind)->Arg(64)->Arg(4096)->Arg(65536);

static void BM_ReverseFind(benchmark::State& state)
{
    // The needle is at the front here, so a search from the back has the whole run of a's to pass.
    std::string text = "needle" + std::string(static_cast<std::size_t>(state.range(0)), 'a');
    MJString haystack(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(haystack.ReverseFind("needle", -1));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReverseFind)->Arg(64)->Arg(4096)->Arg(65536);

static void BM_Format(benchmark::State& state)
{
    MJString s;
    // Kept across passes so that the arguments change each time; the first pass gives "Frame 1 of
    // 1000: Scene 1 at 42.50%".
    int frame = 0;
    for (auto _ : state)
    {
        s.Format("Frame %d of %d: %s at %.2f%%", ++frame, 1000, "Scene 1", 42.5);
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
}
BENCHMARK(BM_Format);

static void BM_FormatTooLong(benchmark::State& state)
{
    // A result that does not fit leaves the old text: the cost of finding out.
    std::string long_text(2000, 'x');
    MJString s("kept");
    for (auto _ : state)
    {
        s.Format("%s", long_text.c_str());
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
}
BENCHMARK(BM_FormatTooLong);

int main(int argc, char** argv)
{
    // Each name is the function name, a slash and the Arg value, so changing an Arg above means
    // changing its row here.
    return BenchRatio::Main(argc, argv,
                            {{"BM_AppendText/16", "BM_StdAppendText/16", 1.5},
                             {"BM_AppendText/256", "BM_StdAppendText/256", 1.5},
                             {"BM_AppendText/4096", "BM_StdAppendText/4096", 1.5},
                             {"BM_AppendChar/16", "BM_StdAppendChar/16", 1.5},
                             {"BM_AppendChar/256", "BM_StdAppendChar/256", 1.5},
                             {"BM_AppendChar/4096", "BM_StdAppendChar/4096", 1.5},
                             {"BM_Find/64", "BM_StdFind/64", 1.5},
                             {"BM_Find/4096", "BM_StdFind/4096", 1.5},
                             {"BM_Find/65536", "BM_StdFind/65536", 1.5}});
}
