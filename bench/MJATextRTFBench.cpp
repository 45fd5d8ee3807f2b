// Reading and writing a rich text document of about 1 MB of RTF (paragraphs
// of plain text with a bold and a coloured word in each), in bytes of RTF per
// second, beside a plain scan of the same bytes that counts the RTF's special
// characters. Prints the ratios at the end; --short for a quick run.

#include "text/MJATextFlow.h"
#include "text/MJATextRTF.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr unsigned kDocumentBytes = 1u << 20;

// A flow whose RTF is at least kDocumentBytes long, built at its end as a user
// types, and that RTF.
struct Document
{
    MJATextFlow flow;
    MJString rtf;
};

const Document& GetDocument()
{
    static const Document* document = []
    {
        auto* built = new Document;
        MJATextFlow& flow = built->flow;
        MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle);
        bold->SetBold(true);
        MJAutoInterface2<MJATextItemStyle> plain(new MJATextItemStyle);
        plain->SetBold(false);
        plain->SetColour(0xFF000000u);
        MJAutoInterface2<MJATextItemStyle> red(new MJATextItemStyle);
        red->SetColour(0xFF0000FFu);
        const char* const words[] = {"The ",   "quick ",    "brown ",      "fox ",
                                     "jumps ", "over ",     "the ",        "lazy ",
                                     "dog; ",  "{braces} ", "and \\ back "};
        for (int paragraph = 0;; ++paragraph)
        {
            for (int word = 0; word < 24; ++word)
            {
                const int at = flow.GetLength();
                flow.SetSelection(at, at);
                flow.ReplaceSelection(words[(paragraph + word) % 11]);
                flow.SetSelection(at, flow.GetLength());
                flow.SetItemStyle(word == 5 ? bold : word == 11 ? red : plain);
            }
            flow.SetSelection(flow.GetLength(), flow.GetLength());
            flow.ReplaceSelection("\n");
            if (paragraph % 64 == 63)
            {
                MJATextRTF writer;
                writer.WriteFlow(&flow);
                if (writer.GetBuffer().GetLength() >= kDocumentBytes)
                {
                    built->rtf = writer.GetBuffer();
                    break;
                }
            }
        }
        return built;
    }();
    return *document;
}

void BM_ReadRTF(benchmark::State& state)
{
    const Document& document = GetDocument();
    for (auto _ : state)
    {
        MJATextRTF reader;
        reader.GetBuffer() = document.rtf;
        MJATextFlow flow;
        reader.ReadFlow(&flow);
        benchmark::DoNotOptimize(flow.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * document.rtf.GetLength());
}
BENCHMARK(BM_ReadRTF)->Unit(benchmark::kMillisecond);

void BM_WriteRTF(benchmark::State& state)
{
    const Document& document = GetDocument();
    for (auto _ : state)
    {
        MJATextRTF writer;
        writer.WriteFlow(&document.flow);
        benchmark::DoNotOptimize(writer.GetBuffer().GetLength());
    }
    state.SetBytesProcessed(state.iterations() * document.rtf.GetLength());
}
BENCHMARK(BM_WriteRTF)->Unit(benchmark::kMillisecond);

// The least any reader of the bytes does: look at each once.
void BM_ByteScan(benchmark::State& state)
{
    const Document& document = GetDocument();
    const char* text = document.rtf;
    const unsigned length = document.rtf.GetLength();
    for (auto _ : state)
    {
        unsigned special = 0;
        for (unsigned i = 0; i < length; ++i)
        {
            const char c = text[i];
            special += (c == '\\') | (c == '{') | (c == '}');
        }
        benchmark::DoNotOptimize(special);
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_ByteScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchRatio::Main(
        argc, argv, {{"BM_ReadRTF", "BM_ByteScan", 600}, {"BM_WriteRTF", "BM_ByteScan", 60}});
}
