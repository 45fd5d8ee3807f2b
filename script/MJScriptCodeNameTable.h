#pragma once
// Maps a line of preprocessed text to the code it came from and the line
// within that code, for the code positions of tree nodes.

#include "script/MJScriptTree.h"

#include <vector>

class MJScriptCodeNameTable
{
public:
    // One entry: lines 0 to lineCount - 1 are lines of the named code.
    MJScriptCodeNameTable(const char* codeName, int lineCount);

    int GetLineCount() const { return m_lineCount; }
    // The name the table was made with.
    const char* GetCodeName() const { return m_codeName; }
    // Leaves the position as it is for a line no entry holds.
    void GetLineName(int line, MJScriptCodePosition& position);
    // From line on, count lines are lines of the named code from its line
    // firstInCode; what the entries said of those lines before is dropped.
    // The preprocessor records so where it inserts an included file, and
    // where the including text goes on after it.
    void InsertCode(int line, int count, const char* codeName, int firstInCode);

private:
    struct Entry
    {
        int m_first;
        int m_count;
        MJString m_name;
        int m_firstInCode;
    };

    int m_lineCount;
    MJString m_codeName;
    std::vector<Entry> m_entries;
    int m_lastFound = 0;
};
