#include "script/MJScriptSyntaxCheck.h"

#include <set>
#include <string>

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptPreprocessor.h"

namespace
{
// The parser's error text for a reader: a message that repeats one already
// given for the same line is left out (recovery meets the same broken
// statement again further on), and each line the parser placed says at
// which column.
std::string ListParserErrors(const MJScriptParser& parser, const char* errorText)
{
    const std::vector<MJScriptParser::ErrorPlace>& places = parser.GetErrorPlaces();
    std::size_t place = 0;
    std::set<std::string> given;
    std::string listing;
    const std::string text = errorText != nullptr ? errorText : "";
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, next - start);
        start = next;
        int column = 0;
        if (place < places.size() && places[place].line == line)
            column = places[place++].column;
        if (!given.insert(line).second)
            continue;
        if (column > 0 && line.back() == '\n')
            listing +=
                line.substr(0, line.size() - 1) + " at column " + std::to_string(column) + "\n";
        else
            listing += line;
    }
    return listing;
}
} // namespace

bool MJScriptCheckSyntax(const char* text, const MJScriptOptions& options, MJString& errors)
{
    // The options as they are: the compiler follows them too, so that what
    // the check accepts is what publishes (and included files are read).
    MJScriptOptions checking(options);
    MJScriptCodeNameTable names("", 1000000);
    MJScriptPreprocessor preprocessor(&names, &checking);
    MJScriptParser parser(&names);

    MJString preprocessorErrors;
    bool preprocessed = preprocessor.Process(text, preprocessorErrors);
    MJString parserErrors;
    bool parsed = parser.Parse(preprocessor.GetScript(), parserErrors, -1);
    errors = preprocessorErrors;
    errors += ListParserErrors(parser, parserErrors).c_str();
    return preprocessed && parsed && errors.GetLength() == 0;
}
