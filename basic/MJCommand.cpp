/*
 * Applies edit actions forwards and backwards while keeping each action's done flag in step with
 * whether its change is in effect. The flag makes a repeated Do or Undo a refusal, and lets a
 * command skip actions already in the wanted state. A command walks its list forwards to do and
 * backwards to undo, and remembers what the current pass changed so that a failure can be
 * reversed. Until Commit is called, destroying the command undoes it.
 */
#include "basic/MJCommand.h"

#include <utility>

namespace MJEditor
{

MJCommand::MergeInfo::~MergeInfo() = default;

MJEditAction::~MJEditAction() = default;

bool MJEditAction::Merge(MJEditAction*, MJAutoPtr2<MJCommand::MergeInfo>&, MJString&)
{
    return false;
}

bool MJEditAction::Do()
{
    if (m_done)
        return false;
    if (!DoAction())
        return false;
    // Reached only after success, so a failed attempt leaves both the flag and the count alone and
    // may be tried again.
    m_done = true;
    ++m_do_count;
    return true;
}

bool MJEditAction::Undo()
{
    if (!m_done)
        return false;
    if (!UndoAction())
        return false;
    m_done = false;
    return true;
}

MJCommand::MJCommand() = default;

MJCommand::~MJCommand()
{
    // A subclass part is already gone here, so this class's own Undo runs even where a subclass
    // overrides it.
    if (!m_committed)
        MJCommand::Undo();
    // Actions go in list order, then the parked ones, then the hints.
    for (auto& action : m_actions)
        action.reset();
    for (auto& action : m_unrolled_actions)
        action.reset();
}

bool MJCommand::InsertDo(MJAutoPtr2<MJEditAction>& action)
{
    // Ownership moves before the action runs, so the caller's holder is empty even when Do fails.
    m_actions.emplace_back(action.Detach());
    return m_actions.back()->Do();
}

void MJCommand::InsertDone(MJAutoPtr2<MJEditAction>& action)
{
    m_actions.emplace_back(action.Detach());
    MJEditAction& added = *m_actions.back();
    if (!added.m_done)
    {
        added.m_done = true;
        ++added.m_do_count;
    }
}

void MJCommand::AddHint(MJAutoPtr2<MJUpdateHint>& hint)
{
    m_hint_list.AddHint(hint);
}

void MJCommand::Unroll()
{
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        (*it)->Undo();
    // Ahead of the actions parked by an earlier unroll, in their order.
    ActionVector parked = std::move(m_actions);
    m_actions.clear();
    for (auto& action : m_unrolled_actions)
        parked.push_back(std::move(action));
    // With A and B just undone and P parked earlier, the list becomes A, B, P.
    m_unrolled_actions = std::move(parked);
    m_hint_list.MarkUnroll();
}

void MJCommand::Commit()
{
    m_committed = true;
    PurgeUnrolledActions();
}

bool MJCommand::Do()
{
    std::vector<MJEditAction*> done_now;
    for (auto& action : m_actions)
    {
        if (action->m_done)
            continue;
        // An action that failed when it was first inserted never took effect,
        // so failing again takes nothing away from the redo.
        const bool had_effect = action->m_do_count > 0;
        if (action->Do())
        {
            done_now.push_back(action.get());
            continue;
        }
        if (!had_effect)
            continue;
        // Only this pass's actions are reversed: if A and B were redone and C fails, B is undone
        // and then A.
        for (auto it = done_now.rbegin(); it != done_now.rend(); ++it)
            (*it)->Undo();
        return false;
    }
    return true;
}

bool MJCommand::Undo()
{
    std::vector<MJEditAction*> undone_now;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
    {
        MJEditAction& action = **it;
        if (!action.m_done)
            continue;
        if (action.Undo())
        {
            undone_now.push_back(&action);
            continue;
        }
        // If C and B were undone and A fails, B is redone before C, restoring the original order.
        for (auto back = undone_now.rbegin(); back != undone_now.rend(); ++back)
            (*back)->Do();
        return false;
    }
    return true;
}

bool MJCommand::Merge(MJCommand* later, MJAutoPtr2<MergeInfo>& info)
{
    if (m_actions.size() != 1 || later == nullptr || later->m_actions.size() != 1)
        return false;
    // The action gets this command's own description, so a merge can rename the step.
    return m_actions.front()->Merge(later->m_actions.front().get(), info, m_description);
}

void MJCommand::PurgeUnrolledActions()
{
    for (auto& action : m_unrolled_actions)
        action.reset();
    m_unrolled_actions.clear();
}

} // namespace MJEditor
