#pragma once
// The syntax check of the script editor, in one place, so that whatever
// checks a script as the user types sees exactly what publishing will compile.

#include "MJUTIL/MJString.h"
#include "script/MJScriptOptions.h"

// Preprocesses with the options as they are (as the SWF script compiler does,
// so that included files are inserted and checked too) and parses text.
// errors receives the preprocessor's messages followed by the parser's, as
// "(line) : message at column n" lines, or "name(line) : message at column n"
// for a line of an included file; a parser message that repeats one for the
// same line is given once. True only when neither step failed and there is no
// message.
bool MJScriptCheckSyntax(const char* text, const MJScriptOptions& options, MJString& errors);
