#include "script/MJScriptPreprocessor.h"

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptStrings.h"

#include "platform/os/MJOSFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The length of the line end at the position: "\r\n", "\n\r", "\r" or "\n".
int LineEndLength(const char* p)
{
    if (*p == '\r')
        return p[1] == '\n' ? 2 : 1;
    if (*p == '\n')
        return p[1] == '\r' ? 2 : 1;
    return 0;
}

// Folder names are separated by "/" or "\".
std::string Slashed(const char* text)
{
    std::string result = text != nullptr ? text : "";
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}
} // namespace

MJScriptPreprocessor::MJScriptPreprocessor(MJScriptCodeNameTable* codeNames,
                                           MJScriptOptions* options)
    : m_codeNames(codeNames), m_options(options)
{
}

MJScriptPreprocessor::~MJScriptPreprocessor() = default;

bool MJScriptPreprocessor::Process(const char* text, MJString& errorText)
{
    m_error = false;
    m_errorText.Empty();
    m_includeStack.clear();
    ProcessScript(text != nullptr ? text : "");
    errorText = m_errorText;
    return !m_error;
}

void MJScriptPreprocessor::AddError(int id, const char* argument)
{
    m_error = true;
    std::string line = MJScriptStrings::Fill(static_cast<MJScriptStrings::Id>(id), argument);
    if (line.size() < 1000)
        m_errorText += line.c_str();
}

void MJScriptPreprocessor::ProcessScript(const char* text)
{
    if (m_options == nullptr ||
        m_options->GetPreprocessorMode() == MJScriptOptions::NoPreprocessing ||
        std::strchr(text, '#') == nullptr)
    {
        CopyLine(text, text + std::strlen(text));
        return;
    }
    bool inComment = false;
    const char* p = text;
    while (*p)
    {
        const char* lineStart = p;
        if (inComment)
        {
            if (FindMultiLineCommentEnd(p))
                inComment = FindLineEnd(p);
            CopyLine(lineStart, p);
            continue;
        }
        const char* q = p;
        while (IsBlank(*q))
            ++q;
        if (*q != '#')
        {
            inComment = FindLineEnd(p);
            CopyLine(lineStart, p);
            continue;
        }
        // The directive runs to the first comment or the line end.
        const char* end = q;
        while (*end && LineEndLength(end) == 0 &&
               !(end[0] == '/' && (end[1] == '/' || end[1] == '*')))
            ++end;
        ProcessDirective(std::string(q, end).c_str());
        p = end;
        inComment = FindLineEnd(p);
        CopyLine(end, p);
        if (m_resume && m_codeNames != nullptr)
        {
            // The including text goes on from its next line.
            m_resume = false;
            const int line = GetOutputLine();
            m_codeNames->InsertCode(line, m_codeNames->GetLineCount() - line, m_resumeAt.m_name,
                                    m_resumeAt.m_line + 1);
        }
    }
}

int MJScriptPreprocessor::GetOutputLine()
{
    // The scanner counts a line at each "\n".
    for (; m_countedTo < m_output.size(); ++m_countedTo)
        if (m_output[m_countedTo] == '\n')
            ++m_lineEnds;
    return m_lineEnds + 1;
}

void MJScriptPreprocessor::ProcessDirective(const char* directive)
{
    if (std::strncmp(directive, "#include", 8) == 0)
    {
        ProcessIncludeDirective(directive);
        return;
    }
    AddError(MJScriptStrings::UndefinedDirective, directive);
}

void MJScriptPreprocessor::ProcessIncludeDirective(const char* directive)
{
    const char* p = directive + 8;
    while (IsBlank(*p))
        ++p;
    const char* close = *p == '"' ? std::strchr(p + 1, '"') : nullptr;
    const char* rest = close != nullptr ? close + 1 : nullptr;
    while (rest != nullptr && IsBlank(*rest))
        ++rest;
    if (close == nullptr || *rest != 0)
    {
        AddError(MJScriptStrings::ErrorInInclude, nullptr);
        return;
    }
    std::string name(p + 1, close);

    MJString content;
    bool found = false;
    const std::vector<MJString>& paths = m_options->GetIncludePaths();
    if (paths.empty())
        found = ReadIncludeFile("", name.c_str(), content);
    for (const MJString& path : paths)
        if (!found)
            found = ReadIncludeFile(path, name.c_str(), content);
    if (!found)
    {
        AddError(MJScriptStrings::CannotOpenInclude, name.c_str());
        return;
    }
    if (m_options->GetPreprocessorMode() != MJScriptOptions::InsertIncludes)
        return;

    // Inserting a file into itself, or too deep or too much, would never end
    // or exhaust memory.
    if (std::find(m_includeStack.begin(), m_includeStack.end(), m_lastReadPath) !=
        m_includeStack.end())
    {
        AddError(MJScriptStrings::RecursiveInclude, name.c_str());
        return;
    }
    if (static_cast<int>(m_includeStack.size()) >= ms_max_include_depth)
    {
        AddError(MJScriptStrings::IncludeTooDeep, name.c_str());
        return;
    }
    if (m_output.size() + content.GetLength() > ms_max_output_size)
    {
        AddError(MJScriptStrings::IncludeTooLarge, name.c_str());
        return;
    }
    m_includeStack.push_back(m_lastReadPath);
    if (m_codeNames != nullptr)
    {
        // The file's lines are its own, named after it, so that a message
        // about one of them says where it is; the including text's numbering
        // goes on after it (see ProcessScript).
        const int line = GetOutputLine();
        MJScriptCodePosition here;
        m_codeNames->GetLineName(line, here);
        m_codeNames->InsertCode(line, m_codeNames->GetLineCount() - line, name.c_str(), 1);
        ProcessScript(content);
        m_resume = here.m_line >= 0;
        m_resumeAt = here;
    }
    else
    {
        ProcessScript(content);
    }
    m_includeStack.pop_back();
}

bool MJScriptPreprocessor::FindCommentStart(const char*& position)
{
    const char* p = position;
    for (; *p; ++p)
    {
        int end = LineEndLength(p);
        if (end > 0)
        {
            position = p + end;
            return false;
        }
        if (p[0] == '/' && (p[1] == '/' || p[1] == '*'))
        {
            position = p;
            return true;
        }
    }
    position = p;
    return false;
}

bool MJScriptPreprocessor::FindMultiLineCommentEnd(const char*& position)
{
    const char* p = position;
    for (; *p; ++p)
    {
        int end = LineEndLength(p);
        if (end > 0)
        {
            position = p + end;
            return false;
        }
        if (p[0] == '*' && p[1] == '/')
        {
            position = p + 2;
            return true;
        }
    }
    position = p;
    return false;
}

bool MJScriptPreprocessor::FindLineEnd(const char*& position)
{
    for (;;)
    {
        if (!FindCommentStart(position))
            return false;
        if (position[1] == '/')
        {
            // A line comment runs to the line end.
            while (*position && LineEndLength(position) == 0)
                ++position;
            position += LineEndLength(position);
            return false;
        }
        // Searched from the "*" of "/*", so that "/*/" is a whole comment.
        ++position;
        if (!FindMultiLineCommentEnd(position))
            return true;
    }
}

void MJScriptPreprocessor::CopyLine(const char* from, const char* to)
{
    // A removed directive can bring a lone "\r" and a "\n" (or "\n" and
    // "\r") together, which would read as one line end where the script has
    // two; a blank between them keeps both lines and means nothing to the parser.
    if (from != to && !m_output.empty())
    {
        char last = m_output[m_output.size() - 1];
        if ((last == '\r' && *from == '\n') || (last == '\n' && *from == '\r'))
            m_output += ' ';
    }
    m_output.append(from, static_cast<std::size_t>(to - from));
}

bool MJScriptPreprocessor::ReadIncludeFile(const char* path, const char* name, MJString& content)
{
    std::string folder = Slashed(path);
    std::string file = Slashed(name);
    std::string full;
    if (!file.empty() && file[0] == '/')
        full = file;
    else if (!folder.empty() && folder.back() == '/')
        full = folder + file;
    else
        full = folder + "/" + file; // an empty path gives the root folder
    // Only a regular file of bounded size is read, so that a device or a pipe
    // named in a script cannot hang or flood the editor.
    std::string bytes;
    if (!MJOSFile::ReadWholeFile(full, bytes, ms_max_include_size))
        return false;
    // The content is a zero-terminated text.
    content = bytes.c_str();
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(full, error);
    m_lastReadPath = error ? full : canonical.string();
    return true;
}
