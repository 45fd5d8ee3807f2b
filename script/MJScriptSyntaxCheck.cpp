#include "script/MJScriptSyntaxCheck.h"

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptPreprocessor.h"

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
    errors += parser.ListErrors(parserErrors).c_str();
    return preprocessed && parsed && errors.GetLength() == 0;
}
