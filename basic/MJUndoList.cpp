/*
 * Keeps a linear history in which the commands below m_current_index are in effect and those from
 * it on wait for a redo. One command at a time is built in m_current_command; committing moves it
 * into m_commands, cancelling destroys it, and undo and redo are ignored while it exists. The do,
 * cancel, commit, undo and redo events go through DoHints, which stamps and sends the command's
 * own hint list.
 */
#include "basic/MJUndoList.h"

#include "MJUTIL/MJMessageBox.h"

namespace MJEditor
{

MJUndoList::MJUndoList() = default;

MJUndoList::~MJUndoList()
{
    ClearUndoList();
}

bool MJUndoList::IsInProgress(const MJCommand* command) const
{
    return command != nullptr && command == m_current_command.Get();
}

MJCommand* MJUndoList::StartCommand(MJAutoPtr2<MJCommand>& command)
{
    if (m_current_command)
        CancelCommand(m_current_command.Get());
    m_current_command = command;
    return m_current_command.Get();
}

bool MJUndoList::DoCommand(MJCommand* command)
{
    if (!IsInProgress(command))
        return false;
    DoHints(command, MJUpdateHintList::CommandTypeDo);
    command->PurgeUnrolledActions();
    return true;
}

bool MJUndoList::UnrollCommand(MJCommand* command)
{
    if (!IsInProgress(command))
        return false;
    command->Unroll();
    return true;
}

bool MJUndoList::CancelCommand(MJCommand* command)
{
    if (!IsInProgress(command))
        return false;
    // Unrolling first marks the hints gathered so far, so observers of the cancel read them as
    // reversed.
    command->Unroll();
    DoHints(command, MJUpdateHintList::CommandTypeCancel);
    m_current_command.Reset();
    return true;
}

bool MJUndoList::CommitCommand(MJCommand* command)
{
    if (!IsInProgress(command))
        return false;
    // The index must equal the size before the append, or the increment below would count an
    // undone command as done and leave the new one out.
    DiscardRedoCommands();
    // Detaching empties m_current_command, but the raw pointer stays valid because m_commands now
    // owns the object.
    m_commands.emplace_back(m_current_command.Detach());
    ++m_current_index;
    command->Commit();
    DoHints(command, MJUpdateHintList::CommandTypeCommit);
    // Merging comes last because it may destroy the command just committed.
    MergeCommands();
    return true;
}

void MJUndoList::UndoCommand()
{
    if (m_current_command || m_current_index == 0)
        return;
    MJCommand* command = m_commands[static_cast<size_t>(m_current_index - 1)].get();
    if (!command->Undo())
    {
        MJMessageBox("Error during Undo", "", MJMessageBoxOK);
        return;
    }
    // Observers still read the old index while the hints go out.
    DoHints(command, MJUpdateHintList::CommandTypeUndo);
    --m_current_index;
}

void MJUndoList::RedoCommand()
{
    if (m_current_command || m_current_index >= GetTotalCommands())
        return;
    MJCommand* command = m_commands[static_cast<size_t>(m_current_index)].get();
    if (!command->Do())
    {
        MJMessageBox("Error during Redo", "", MJMessageBoxOK);
        return;
    }
    DoHints(command, MJUpdateHintList::CommandTypeRedo);
    ++m_current_index;
}

void MJUndoList::DiscardRedoCommands()
{
    if (GetTotalCommands() <= m_current_index)
        return;
    while (GetTotalCommands() > m_current_index)
        m_commands.pop_back();
    // The saved state was among the dropped commands.
    if (m_saved_index > m_current_index)
        m_saved_index = -1;
}

MJString MJUndoList::GetCommandDescription(int index) const
{
    if (index < 0 || index >= GetTotalCommands())
        return MJString();
    return m_commands[static_cast<size_t>(index)]->GetDescription();
}

int MJUndoList::GetCommandSequenceNumber(int index) const
{
    if (index < 0 || index >= GetTotalCommands())
        return 0;
    return m_commands[static_cast<size_t>(index)]->GetSequenceNumber();
}

void MJUndoList::ClearUndoList()
{
    // Newest first; letting the vector clear itself would leave the order of destruction open.
    while (!m_commands.empty())
        m_commands.pop_back();
    // Its destructor undoes it; nobody is told.
    m_current_command.Reset();
    m_current_index = 0;
    m_saved_index = 0;
}

void MJUndoList::DoHints(MJCommand* command, MJUpdateHintList::CommandType type)
{
    MJUpdateHintList& hints = command->GetUpdateHintList();
    hints.SetCommandType(type);
    hints.MarkTemporary();
    AddTemporaryHints(hints);
    SendHints(hints);
    hints.ClearTemporaryHints();
    hints.ClearUnrollHints();
}

void MJUndoList::AddTemporaryHints(MJUpdateHintList&) {}

void MJUndoList::MergeCommands()
{
    MJAutoPtr2<MJCommand::MergeInfo> info;
    // With three done commands the pairs are (1,2) and then (0,1). If 1 absorbs 2, command 2 is
    // erased and the index drops to 2; a saved index of 2 becomes -1, one of 3 becomes 2 and one
    // of 1 stays.
    for (int i = m_current_index - 2; i >= 0; --i)
    {
        MJCommand* earlier = m_commands[static_cast<size_t>(i)].get();
        MJCommand* later = m_commands[static_cast<size_t>(i + 1)].get();
        if (!earlier->Merge(later, info))
            continue;
        m_commands.erase(m_commands.begin() + i + 1);
        --m_current_index;
        // The state between the two commands no longer exists.
        if (m_saved_index == i + 1)
            m_saved_index = -1;
        else if (m_saved_index > i + 1)
            --m_saved_index;
    }
    if (m_current_index > GetTotalCommands())
        m_current_index = GetTotalCommands();
}

} // namespace MJEditor
