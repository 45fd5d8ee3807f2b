#pragma once
// Update hints: how observers learn what a change did. A command keeps the
// hints its edit actions produce in one list and the undo list delivers that
// list again at every later event of the command (do, commit, undo, redo),
// stamping it with the event's command type each time.

#include "MJUTIL/MJAutoPtr.h"

#include <memory>
#include <vector>

namespace MJEditor
{

// One change notification; subclasses say what changed and receivers tell
// them apart by their run-time type.
class MJUpdateHint
{
public:
    MJUpdateHint() = default;
    virtual ~MJUpdateHint();

    // Hints are never merged by the list; the base refuses.
    virtual bool Merge(MJUpdateHint* later);
};

class MJUpdateHintList
{
public:
    // The event on which the list is being delivered.
    enum CommandType
    {
        CommandTypeNone = 0,
        CommandTypeCommit = 1,
        CommandTypeDo = 2,
        CommandTypeCancel = 3,
        // Every hint of the list then reads as reversed.
        CommandTypeUndo = 4,
        CommandTypeRedo = 5,
        CommandTypeSelection = 6,
        // An empty list telling every view to re-read its settings.
        CommandTypeOptions = 100
    };

    MJUpdateHintList();
    MJUpdateHintList(const MJUpdateHintList&) = delete;
    MJUpdateHintList& operator=(const MJUpdateHintList&) = delete;
    ~MJUpdateHintList();

    // Takes the hint out of the holder, which is empty afterwards.
    void AddHint(MJAutoPtr2<MJUpdateHint>& hint);
    int GetTotalHints() const;
    // The caller keeps 0 <= index < GetTotalHints(). reversed is set when the
    // change the hint describes is not in effect at this delivery: a hint
    // gathered before the last unroll, or any hint while the command is undone.
    const MJUpdateHint* GetHint(int index, bool& reversed) const;

    CommandType GetCommandType() const { return m_command_type; }
    void SetCommandType(CommandType type) { m_command_type = type; }

    // Marks every hint gathered so far as belonging to a change taken back.
    void MarkUnroll();
    // Drops the hints before the unroll mark.
    void ClearUnrollHints();
    // Drops the temporary hints of an earlier delivery; hints added from now
    // on are temporary.
    void MarkTemporary();
    // Drops the hints added since MarkTemporary.
    void ClearTemporaryHints();

private:
    std::vector<std::unique_ptr<MJUpdateHint>> m_hints;
    int m_unroll_mark = 0;
    CommandType m_command_type = CommandTypeNone;
    int m_temporary_mark = -1;
};

// Anything that receives hint lists: views, tools, other observers.
class MJEditUpdateTarget
{
public:
    virtual ~MJEditUpdateTarget() = default;

    virtual void Update(const MJUpdateHintList& hints) = 0;
};

} // namespace MJEditor
