#pragma once
// The script preprocessor: a line pass that handles "#include" directives
// (looking the file up along the include paths, and inserting its own
// preprocessed text when the options say so) and reports any other directive.
// Lines keep their numbering in the checking mode: a directive line is reduced
// to its trailing comment and line end.

#include "MJUTIL/MJString.h"
#include "script/MJScriptOptions.h"
#include "script/MJScriptTree.h"

#include <string>
#include <vector>

class MJScriptCodeNameTable;

class MJScriptPreprocessor
{
public:
    // Neither is owned; the options must be there for Process.
    MJScriptPreprocessor(MJScriptCodeNameTable* codeNames, MJScriptOptions* options);
    MJScriptPreprocessor(const MJScriptPreprocessor&) = delete;
    MJScriptPreprocessor& operator=(const MJScriptPreprocessor&) = delete;
    virtual ~MJScriptPreprocessor();

    // True when nothing was reported. The output is not cleared first: one
    // preprocessor serves one text.
    virtual bool Process(const char* text, MJString& errorText);
    const char* GetScript() const { return m_output.c_str(); }
    MJScriptOptions* GetOptions() const { return m_options; }
    void SetOptions(MJScriptOptions* options) { m_options = options; }

    // Included files are nested at most this deep.
    static constexpr int ms_max_include_depth = 16;
    // No included file may be larger than this, nor the output grow past it.
    static constexpr std::size_t ms_max_include_size = 16 * 1024 * 1024;
    static constexpr std::size_t ms_max_output_size = 64 * 1024 * 1024;

protected:
    virtual void ProcessScript(const char* text);
    virtual void ProcessDirective(const char* directive);
    virtual void ProcessIncludeDirective(const char* directive);

    // Scanning one line from a position (each line end form counts once).
    static bool FindCommentStart(const char*& position);
    static bool FindMultiLineCommentEnd(const char*& position);
    // Past the line end; true when the line leaves a block comment open.
    static bool FindLineEnd(const char*& position);
    void CopyLine(const char* from, const char* to);

    // Reads name found along path (only a regular file of bounded size).
    bool ReadIncludeFile(const char* path, const char* name, MJString& content);

    // The line (from 1) at the end of the output so far, as the scanner
    // will number it.
    int GetOutputLine();

private:
    // Adds one message, formatted as MJString::Format would (nothing when the
    // line would not fit in 1000 bytes).
    void AddError(int id, const char* argument);

    std::string m_output;
    MJScriptCodeNameTable* m_codeNames;
    MJScriptOptions* m_options;
    bool m_error = false;
    MJString m_errorText;
    // The files being inserted, outermost first, to refuse one that includes itself.
    std::vector<std::string> m_includeStack;
    std::string m_lastReadPath;
    // Counting the output's lines: how far, and how many line ends so far.
    std::size_t m_countedTo = 0;
    int m_lineEnds = 0;
    // After an inserted file: the code and line the including text goes on
    // with, recorded once the directive's line has ended.
    bool m_resume = false;
    MJScriptCodePosition m_resumeAt;
};
