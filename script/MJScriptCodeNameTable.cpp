/*
 * Keeps the preprocessed lines as a sorted list of ranges that do not overlap, each with a code
 * name and the line there at which it begins. InsertCode cuts a new range into the list, and
 * GetLineName looks a line up, trying the range of the last hit first.
 */
#include "script/MJScriptCodeNameTable.h"

#include <algorithm>

MJScriptCodeNameTable::MJScriptCodeNameTable(const char* codeName, int lineCount)
    : m_lineCount(lineCount), m_codeName(codeName)
{
    m_entries.push_back(Entry{0, lineCount, MJString(codeName), 0});
}

void MJScriptCodeNameTable::InsertCode(int line, int count, const char* codeName, int firstInCode)
{
    if (count <= 0)
        return;
    const int end = line + count;
    std::vector<Entry> entries;
    for (const Entry& entry : m_entries)
    {
        const int entryEnd = entry.m_first + entry.m_count;
        if (entry.m_first < line)
            entries.push_back(Entry{entry.m_first, std::min(entryEnd, line) - entry.m_first,
                                    entry.m_name, entry.m_firstInCode});
        if (entryEnd > end)
        {
            const int first = std::max(entry.m_first, end);
            entries.push_back(Entry{first, entryEnd - first, entry.m_name,
                                    entry.m_firstInCode + (first - entry.m_first)});
        }
    }
    entries.push_back(Entry{line, count, MJString(codeName), firstInCode});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.m_first < b.m_first; });
    m_entries = std::move(entries);
    // The remembered index belonged to the old list.
    m_lastFound = 0;
}

void MJScriptCodeNameTable::GetLineName(int line, MJScriptCodePosition& position)
{
    auto holds = [line](const Entry& entry)
    { return line >= entry.m_first && line - entry.m_first < entry.m_count; };
    int found = -1;
    if (m_lastFound < static_cast<int>(m_entries.size()) && holds(m_entries[m_lastFound]))
        found = m_lastFound;
    for (int i = 0; found < 0 && i < static_cast<int>(m_entries.size()); ++i)
        if (holds(m_entries[i]))
            found = i;
    if (found < 0)
        return;
    m_lastFound = found;
    const Entry& entry = m_entries[found];
    position.m_name = entry.m_name;
    position.m_line = entry.m_firstInCode + (line - entry.m_first);
}
