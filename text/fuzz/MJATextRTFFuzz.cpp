// libFuzzer target of the RTF reader: any text must read (in full or up to its
// damage) into a flow that keeps its invariants, both as a whole document and
// pasted over a selection, and the flow must write and read back again.

#include "basic/MJReport.h"
#include "text/MJATextFlow.h"
#include "text/MJATextRTF.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    MJReportList report;

    MJATextFlow whole;
    MJATextRTF reader;
    reader.SetReport(&report);
    reader.SetBufferFromBlock(text, size);
    reader.ReadFlow(&whole);
    if (!whole.Check() || reader.GetLengthRead() > whole.GetLength())
        std::abort();

    // Pasted into the middle of two paragraphs, at the other scaling.
    MJATextFlow pasted;
    pasted.ReplaceSelection("ab\ncd");
    pasted.SetSelection(4, 1);
    MJATextRTF paste;
    paste.SetFontSizeScaling(10);
    paste.SetBufferFromBlock(text, size);
    paste.ReadFlowSelection(&pasted);
    if (!pasted.Check() || pasted.GetLength() != 2 + paste.GetLengthRead())
        std::abort();

    MJATextRTF writer;
    writer.WriteFlow(&whole);
    MJATextRTF again(writer);
    MJATextFlow copy;
    if (!again.ReadFlow(&copy) || !copy.Check() || copy.GetLength() != whole.GetLength())
        std::abort();
    return 0;
}
