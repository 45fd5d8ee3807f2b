#pragma once
// The edit action of typing into a text: at a position it replaces some
// characters by others. Consecutive keystrokes merge word by word into one
// undo step; the text itself is the subclass's business.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic/MJCommand.h"

namespace MJEditor
{

class MJTypingEditAction : public MJEditAction
{
public:
    // What one merge pass has seen of the texts it walked over, newest first:
    // a line break seen lets an older word ending in a space join.
    class TypingMergeInfo : public MJCommand::MergeInfo
    {
    public:
        enum
        {
            StateNothing = 0,
            StateSpace = 1,
            StateNewline = 2
        };
        int m_state = StateNothing;
    };

    MJTypingEditAction(int position, const MJString& replace, const MJString& insert);
    MJTypingEditAction(const MJTypingEditAction&) = default;
    MJTypingEditAction& operator=(const MJTypingEditAction&) = default;
    ~MJTypingEditAction() override;

    // The description is left as it is.
    bool Merge(MJEditAction* later, MJAutoPtr2<MJCommand::MergeInfo>& info,
               MJString& description) override;

protected:
    bool DoAction() override;
    bool UndoAction() override;
    // In the text, replace the characters of remove found at the position by
    // insert.
    virtual void ApplyTyping(int position, const MJString& remove, const MJString& insert) = 0;
    // True when the other action is a typing action on the same text.
    virtual bool IsSameText(const MJEditAction* other) const = 0;

    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    const MJString& GetReplaceCharacters() const { return m_replace; }
    MJString& GetReplaceCharacters() { return m_replace; }
    const MJString& GetInsertCharacters() const { return m_insert; }
    MJString& GetInsertCharacters() { return m_insert; }

    bool IsInsert() const { return m_replace.GetLength() == 0; }
    bool IsDelete() const { return m_insert.GetLength() == 0 && m_replace.GetLength() != 0; }
    // Of the action's own text: the removed characters, or the inserted ones
    // for a pure insertion.
    bool EndsInSpace() const;
    bool EndsInNewline() const;

private:
    const MJString& GetOwnText() const;

    int m_position;
    MJString m_replace;
    MJString m_insert;
};

} // namespace MJEditor
