/*
 * Keeps the script messages in one constant table, which is both scanned for a message's text and
 * copied into the module's string table, so a text edited here changes in both.
 */
#include "script/MJScriptStrings.h"

namespace
{
struct Entry
{
    MJScriptStrings::Id id;
    const char* text;
};

const Entry ms_strings[] = {
    {MJScriptStrings::SyntaxError, "Syntax Error"},
    {MJScriptStrings::MissingBracket, "Missing Bracket"},
    {MJScriptStrings::EOFInComment, "EOF in comment"},
    {MJScriptStrings::UnrecognisedCharacters, "Unrecognised Characters '%s'"},
    {MJScriptStrings::StackOverflow, "yacc stack overflow"},
    {MJScriptStrings::UndefinedDirective, "Undefined directive '%s'\n"},
    {MJScriptStrings::ErrorInInclude, "Error in #include\n"},
    {MJScriptStrings::CannotOpenInclude, "Cannot open include file '%s'\n"},
    {MJScriptStrings::RecursiveInclude, "Include file '%s' includes itself\n"},
    {MJScriptStrings::IncludeTooDeep, "Include files nested too deeply at '%s'\n"},
    {MJScriptStrings::IncludeTooLarge, "Script too large at include file '%s'\n"},
    {MJScriptStrings::NestedTooDeeply, "Statements or expressions nested too deeply"},
};
} // namespace

const char* MJScriptStrings::GetText(Id id)
{
    for (const Entry& entry : ms_strings)
        if (entry.id == id)
            return entry.text;
    return "";
}

std::string MJScriptStrings::Fill(Id id, const char* argument)
{
    std::string text = GetText(id);
    // Only the first %s is replaced and the inserted text is not searched again: an argument
    // "a%sb" stays as it is inside the message. A text without %s comes back unchanged.
    std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument != nullptr ? argument : "");
    return text;
}

MJOSModule& MJScriptStrings::GetModule()
{
    // Filled once, on the first call; later calls skip the loop. The module is never deleted, so
    // the reference stays valid until the process ends.
    static MJOSModule* module = []
    {
        auto* made = new MJOSModule("MJLibRes");
        for (const Entry& entry : ms_strings)
            made->SetString(entry.id, entry.text);
        return made;
    }();
    return *module;
}
