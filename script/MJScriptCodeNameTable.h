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
    // Leaves the position as it is for a line no entry holds.
    void GetLineName(int line, MJScriptCodePosition& position);
    // Included texts keep the numbering of the text they are inserted into:
    // nothing is recorded.
    void InsertCode(int, int, const char*, int) {}

private:
    struct Entry
    {
        int m_first;
        int m_count;
        MJString m_name;
        int m_firstInCode;
    };

    int m_lineCount;
    std::vector<Entry> m_entries;
    int m_lastFound = 0;
};
