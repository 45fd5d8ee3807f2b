#pragma once
// Edit actions and commands: the undo record of every change to a document.
// An edit action is one undoable change; a command is one named step of the
// user's undo history, owning its actions and the update hints they produced.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic/MJUpdateHint.h"

#include <memory>
#include <vector>

namespace MJEditor
{

class MJEditAction;

class MJCommand
{
public:
    // State that an edit action's Merge carries from one attempt to the next
    // within one merge pass of the undo list.
    class MergeInfo
    {
    public:
        virtual ~MergeInfo();
    };

    using ActionVector = std::vector<std::unique_ptr<MJEditAction>>;

    MJCommand();
    MJCommand(const MJCommand&) = delete;
    MJCommand& operator=(const MJCommand&) = delete;
    // Undoes the command first when it was never committed, so that a command
    // destroyed while in progress takes its changes back.
    virtual ~MJCommand();

    // Takes the action out of the holder, appends it and does it; answers what
    // its Do answered. An action that failed stays in the command, not done.
    bool InsertDo(MJAutoPtr2<MJEditAction>& action);
    // Takes over an action whose change the caller has already made: it is
    // appended without being done again and counts as done, so that undoing
    // the command takes it back.
    void InsertDone(MJAutoPtr2<MJEditAction>& action);
    void AddHint(MJAutoPtr2<MJUpdateHint>& hint);
    MJUpdateHintList& GetUpdateHintList() { return m_hint_list; }
    const MJUpdateHintList& GetUpdateHintList() const { return m_hint_list; }

    const MJString& GetDescription() const { return m_description; }
    void SetDescription(const char* description) { m_description = description; }
    int GetSequenceNumber() const { return m_sequence_number; }
    void SetSequenceNumber(int number) { m_sequence_number = number; }

    // Undoes what the command has done so far and parks those actions until
    // the next delivery, keeping the command open for new actions.
    virtual void Unroll();
    virtual void Commit();
    // Do every action in order, or undo them from the last to the first. A
    // command answers false when an action that had been in effect could not
    // be brought back (Do) or taken back (Undo); what the pass had already
    // changed is then put back, so the command is left as it was.
    virtual bool Do();
    virtual bool Undo();
    // Folds the later command into this one; only commands of one action each
    // merge, and then only when the action agrees.
    virtual bool Merge(MJCommand* later, MJAutoPtr2<MergeInfo>& info);
    virtual void PurgeUnrolledActions();

protected:
    static ActionVector& GetActionVector(MJCommand& command) { return command.m_actions; }
    ActionVector& GetUnrolledActionVector() { return m_unrolled_actions; }
    bool GetCommited() const { return m_committed; }
    void SetCommited(bool committed) { m_committed = committed; }

private:
    MJString m_description;
    ActionVector m_actions;
    bool m_committed = false;
    MJUpdateHintList m_hint_list;
    // Every action here has been undone.
    ActionVector m_unrolled_actions;
    int m_sequence_number = 0;
};

class MJEditAction
{
public:
    MJEditAction() = default;
    MJEditAction(const MJEditAction&) = default;
    MJEditAction& operator=(const MJEditAction&) = default;
    virtual ~MJEditAction();

    // Folds the later action into this one; may change the command's
    // description. The base refuses and touches nothing.
    virtual bool Merge(MJEditAction* later, MJAutoPtr2<MJCommand::MergeInfo>& info,
                       MJString& description);

    // Refused (false, nothing called) when already done.
    bool Do();
    // Refused (false, nothing called) when not done.
    bool Undo();

protected:
    virtual bool DoAction() = 0;
    virtual bool UndoAction() = 0;

    bool IsActionDone() const { return m_done; }
    // 1 after the first doing, more after redoes: an action can tell them apart.
    int GetDoCount() const { return m_do_count; }

private:
    friend class MJCommand;

    bool m_done = false;
    int m_do_count = 0;
};

} // namespace MJEditor
