#pragma once
// The script engine's message texts: one string table, held in a module named
// "MJLibRes" so that a report by string id finds them.

#include "platform/os/MJOSModule.h"

#include <string>

class MJScriptStrings
{
public:
    enum Id
    {
        SyntaxError = 1,
        MissingBracket,
        EOFInComment,
        UnrecognisedCharacters, // one %s: the characters
        StackOverflow,
        UndefinedDirective, // one %s: the directive
        ErrorInInclude,
        CannotOpenInclude, // one %s: the file name
        RecursiveInclude,  // one %s: the file name
        IncludeTooDeep,    // one %s: the file name
        IncludeTooLarge,   // one %s: the file name
        NestedTooDeeply,
    };

    // The text of a message; "" for an unknown id.
    static const char* GetText(Id id);
    // The text with its %s replaced by the argument (never read as a format).
    static std::string Fill(Id id, const char* argument);
    // The module whose string table holds the texts.
    static MJOSModule& GetModule();
};
