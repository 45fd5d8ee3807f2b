/*
 * Holds a command's hints in one vector split by two marks: those below m_unroll_mark describe
 * changes taken back, and those from m_temporary_mark on last for one delivery. Clearing either
 * end corrects the other mark, so the two clears work in either order.
 */
#include "basic/MJUpdateHint.h"

namespace MJEditor
{

MJUpdateHint::~MJUpdateHint() = default;

bool MJUpdateHint::Merge(MJUpdateHint*)
{
    return false;
}

MJUpdateHintList::MJUpdateHintList() = default;

MJUpdateHintList::~MJUpdateHintList() = default;

void MJUpdateHintList::AddHint(MJAutoPtr2<MJUpdateHint>& hint)
{
    m_hints.emplace_back(hint.Detach());
}

int MJUpdateHintList::GetTotalHints() const
{
    return static_cast<int>(m_hints.size());
}

const MJUpdateHint* MJUpdateHintList::GetHint(int index, bool& reversed) const
{
    // With the mark at 2, hints 0 and 1 read reversed on a commit and hint 2 does not; on an undo
    // with the mark at 0 every hint does.
    reversed = (index < m_unroll_mark) != (m_command_type == CommandTypeUndo);
    return m_hints[static_cast<size_t>(index)].get();
}

void MJUpdateHintList::MarkUnroll()
{
    m_unroll_mark = GetTotalHints();
}

void MJUpdateHintList::ClearUnrollHints()
{
    // Unroll mark 2 and temporary mark 5 leave a temporary mark of 3.
    m_hints.erase(m_hints.begin(), m_hints.begin() + m_unroll_mark);
    // The temporary hints, if any, moved down with the rest.
    if (m_temporary_mark != -1)
        m_temporary_mark = m_temporary_mark > m_unroll_mark ? m_temporary_mark - m_unroll_mark : 0;
    m_unroll_mark = 0;
}

void MJUpdateHintList::MarkTemporary()
{
    ClearTemporaryHints();
    m_temporary_mark = GetTotalHints();
}

void MJUpdateHintList::ClearTemporaryHints()
{
    if (m_temporary_mark == -1)
        return;
    while (GetTotalHints() > m_temporary_mark)
        m_hints.pop_back();
    m_temporary_mark = -1;
    // An unroll during the delivery may have marked temporary hints too.
    if (m_unroll_mark > GetTotalHints())
        m_unroll_mark = GetTotalHints();
}

} // namespace MJEditor
