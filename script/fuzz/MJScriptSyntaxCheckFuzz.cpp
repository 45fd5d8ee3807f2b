// libFuzzer target of the script syntax check: the preprocessor in its
// checking mode, then the parser, over any text (zero bytes end it, as they
// end the editor's text). Include directives look along a path that holds
// one small file.

#include "platform/os/fuzz/MJOSFuzzFolder.h"
#include "script/MJScriptOptions.h"
#include "script/MJScriptSyntaxCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string includes = []
    {
        const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
        const char text[] = "function included() { return 1; }\n";
        folder.Put("include/lib.as", reinterpret_cast<const uint8_t*>(text), sizeof(text) - 1);
        return folder.Join("include");
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto mode : {MJScriptOptions::CheckDirectives, MJScriptOptions::InsertIncludes})
    {
        MJScriptOptions options;
        options.SetPreprocessorMode(mode);
        options.GetIncludePaths().push_back(includes.c_str());
        MJString errors;
        MJScriptCheckSyntax(text.c_str(), options, errors);
    }
    return 0;
}
