#pragma once
// How a script is preprocessed: whether "#include" directives are looked at,
// and whether included files are inserted, and where they are searched.

#include "MJUTIL/MJString.h"

#include <vector>

class MJScriptOptions
{
public:
    enum PreprocessorMode
    {
        // The text goes through unchanged.
        NoPreprocessing = 0,
        // Directives are checked and removed; included files must exist.
        CheckDirectives = 1,
        // As CheckDirectives, and included files are inserted.
        InsertIncludes = 2,
    };

    MJScriptOptions();
    MJScriptOptions(const MJScriptOptions& other);
    MJScriptOptions& operator=(const MJScriptOptions& other);
    ~MJScriptOptions();

    // Folders searched in order; "/" and "\" both separate folder names.
    std::vector<MJString>& GetIncludePaths() { return m_includePaths; }
    const std::vector<MJString>& GetIncludePaths() const { return m_includePaths; }
    PreprocessorMode GetPreprocessorMode() const { return m_mode; }
    void SetPreprocessorMode(PreprocessorMode mode) { m_mode = mode; }

private:
    PreprocessorMode m_mode = NoPreprocessing;
    std::vector<MJString> m_includePaths;
};
