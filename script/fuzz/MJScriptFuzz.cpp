// libFuzzer target of the script front end: any bytes go through the
// colouring scanner and the parser (an explicit length, so zero bytes are
// ordinary characters), and a text that parses cleanly must write back to a
// text that parses cleanly to the same tree, and to a canonical form that is
// stable. The sanitizers watch every freed node.

#include "script/MJScriptLexer.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptTreeCompare.h"
#include "script/MJScriptWriteScriptVisitor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
std::string Write(MJScriptParser& parser)
{
    MJScriptWriteScriptVisitor writer;
    if (parser.GetTree() != nullptr)
        parser.GetTree()->Accept(writer);
    for (MJScriptFunctionDefinition* definition : parser.GetFunctionList())
        definition->Accept(writer);
    return writer.GetOutput();
}

// The canonical text of a clean parse of text; false when it did not parse cleanly.
bool Canonical(const std::string& text, std::string& written)
{
    MJScriptParser parser;
    MJString errors;
    if (!parser.Parse(text.c_str(), errors) || errors.GetLength() != 0)
        return false;
    written = Write(parser);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    std::string line(text, size); // Tokenise reads up to the first zero

    MJScriptLexer lexer;
    MJArray<int> codes, ends;
    MJArray<MJScriptTreeElement*> values;
    bool inComment = size > 0 && (data[0] & 1) != 0;
    lexer.Tokenise(line.c_str(), codes, ends, values, inComment);
    for (int i = 0; i < values.GetCount(); ++i)
        MJScriptDestroyTreeElement(values[i]);

    MJScriptParser parser;
    MJString errors;
    bool clean = parser.Parse(text, errors, static_cast<int>(size)) && errors.GetLength() == 0;
    if (!clean || line.find('\0') != std::string::npos)
        return 0;
    std::string once = Write(parser);
    MJScriptParser again;
    if (!again.Parse(once.c_str(), errors) || errors.GetLength() != 0 ||
        !MJScriptParsesEqual(parser, again))
        __builtin_trap();
    std::string twice, thrice;
    if (!Canonical(once, twice) || !Canonical(twice, thrice) || twice != thrice)
        __builtin_trap();
    return 0;
}
