#pragma once
// The undo history of one document: the command being built, the committed
// commands, how many of them are in effect and where the document was saved.
// A subclass delivers the hint lists to the document's observers.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic/MJCommand.h"
#include "basic/MJUpdateHint.h"

#include <memory>
#include <vector>

namespace MJEditor
{

class MJUndoList
{
public:
    MJUndoList();
    MJUndoList(const MJUndoList&) = delete;
    MJUndoList& operator=(const MJUndoList&) = delete;
    virtual ~MJUndoList();

    // Cancels the command in progress, if any, then takes the command out of
    // the holder and makes it the command in progress.
    virtual MJCommand* StartCommand(MJAutoPtr2<MJCommand>& command);
    // The four below answer false and do nothing unless given the command in
    // progress. DoCommand delivers the hints of a live change without
    // committing; UnrollCommand takes back what the command has done so far.
    virtual bool DoCommand(MJCommand* command);
    virtual bool UnrollCommand(MJCommand* command);
    virtual bool CancelCommand(MJCommand* command);
    virtual bool CommitCommand(MJCommand* command);
    bool IsCommandInProgess() const { return static_cast<bool>(m_current_command); }

    // Both are ignored while a command is in progress or at the end of the
    // history; a command that fails shows an error and the history stays.
    void UndoCommand();
    void RedoCommand();
    // Forgets the commands past the current one, as a new command would: a
    // change taken back by its maker (a dialog's Cancel) leaves no redo step.
    void DiscardRedoCommands();

    int GetTotalCommands() const { return static_cast<int>(m_commands.size()); }
    int GetCurrentCommandIndex() const { return m_current_index; }
    // The menus ask for current index - 1 and current index, which lie outside
    // the history at its ends: those answer the empty text and 0.
    MJString GetCommandDescription(int index) const;
    int GetCommandSequenceNumber(int index) const;

    bool IsModified() const { return m_current_index != m_saved_index; }
    void SetSaved() { m_saved_index = m_current_index; }
    // Empties the history; a command in progress is undone without hints.
    void ClearUndoList();

protected:
    // Stamps the command's hint list with the event and sends it.
    virtual void DoHints(MJCommand* command, MJUpdateHintList::CommandType type);
    // Hints added here are sent with this delivery only.
    virtual void AddTemporaryHints(MJUpdateHintList& hints);
    // Hands the list to everyone who observes the document; the list stays the
    // command's.
    virtual void SendHints(MJUpdateHintList& hints) = 0;

    MJAutoPtr2<MJCommand>& GetCurrentCommand() { return m_current_command; }
    const MJAutoPtr2<MJCommand>& GetCurrentCommand() const { return m_current_command; }
    // Offers every neighbouring pair of done commands a merge, newest first.
    void MergeCommands();

private:
    bool IsInProgress(const MJCommand* command) const;

    MJAutoPtr2<MJCommand> m_current_command;
    std::vector<std::unique_ptr<MJCommand>> m_commands;
    int m_current_index = 0;
    // -1 when the saved state can no longer be reached.
    int m_saved_index = 0;
};

} // namespace MJEditor
