#include "script/MJScriptCodeNameTable.h"

MJScriptCodeNameTable::MJScriptCodeNameTable(const char* codeName, int lineCount)
    : m_lineCount(lineCount)
{
    m_entries.push_back(Entry{0, lineCount, MJString(codeName), 0});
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
