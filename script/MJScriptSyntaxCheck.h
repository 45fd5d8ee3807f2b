#pragma once
// The syntax check of the script editor, in one place, so that whatever
// checks a script as the user types sees exactly what publishing will compile.

#include "MJUTIL/MJString.h"
#include "script/MJScriptOptions.h"

// Preprocesses (included files looked up, never inserted: the checking mode
// stands in for the inserting one) and parses text. errors receives the
// preprocessor's messages followed by the parser's, as "(line) : message"
// lines. True only when neither step failed and there is no message at all.
bool MJScriptCheckSyntax(const char* text, const MJScriptOptions& options, MJString& errors);
