#pragma once
// Test doubles for the undo framework's tests: a document of one int that
// edit actions change, a hint that names itself, and an undo list that
// records every delivery instead of sending it to views.

#include "MJUTIL/MJMessageBox.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "basic/MJUpdateHint.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EditTest
{

// A hint with a name; counts how many are alive.
class NamedHint : public MJEditor::MJUpdateHint
{
public:
    explicit NamedHint(std::string name, int* alive = nullptr)
        : m_name(std::move(name)), m_alive(alive)
    {
        if (m_alive != nullptr)
            ++*m_alive;
    }
    ~NamedHint() override
    {
        if (m_alive != nullptr)
            --*m_alive;
    }
    std::string m_name;
    int* m_alive;
};

inline void AddNamedHint(MJEditor::MJCommand& command, const std::string& name)
{
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(new NamedHint(name));
    command.AddHint(hint);
}

// What the document looks like and what happened to it.
struct Document
{
    int value = 0;
    std::vector<std::string> log;
};

// Adds an amount to the document's value. Can be told to fail, and merges
// with a later AddAction when both allow it.
class AddAction : public MJEditor::MJEditAction
{
public:
    AddAction(Document& document, std::string name, int amount)
        : m_document(document), m_name(std::move(name)), m_amount(amount)
    {
    }
    ~AddAction() override { m_document.log.push_back("delete " + m_name); }

    bool Merge(MJEditor::MJEditAction* later, MJAutoPtr2<MJEditor::MJCommand::MergeInfo>& info,
               MJString& description) override
    {
        m_document.log.push_back("merge " + m_name);
        merge_infos.push_back(info.Get());
        auto* next = dynamic_cast<AddAction*>(later);
        if (!m_mergeable || next == nullptr || !next->m_mergeable)
            return false;
        if (info.IsNull())
            info.Reset(new MJEditor::MJCommand::MergeInfo);
        m_amount += next->m_amount;
        m_name += "+" + next->m_name;
        description = m_name.c_str();
        return true;
    }

    int DoCount() const { return GetDoCount(); }
    bool Done() const { return IsActionDone(); }

    bool fail_do = false;
    bool fail_undo = false;
    bool m_mergeable = false;
    // The holder's object at each merge attempt.
    static inline std::vector<MJEditor::MJCommand::MergeInfo*> merge_infos;

protected:
    bool DoAction() override
    {
        m_document.log.push_back("do " + m_name);
        if (fail_do)
            return false;
        m_document.value += m_amount;
        return true;
    }
    bool UndoAction() override
    {
        m_document.log.push_back("undo " + m_name);
        if (fail_undo)
            return false;
        m_document.value -= m_amount;
        return true;
    }

private:
    Document& m_document;
    std::string m_name;
    int m_amount;
};

// Makes an AddAction, inserts it with InsertDo and names it in a hint.
inline AddAction* Apply(MJEditor::MJCommand& command, Document& document, const std::string& name,
                        int amount)
{
    auto* action = new AddAction(document, name, amount);
    MJAutoPtr2<MJEditor::MJEditAction> holder(action);
    command.InsertDo(holder);
    AddNamedHint(command, name);
    return action;
}

// One hint as an observer read it.
struct SeenHint
{
    std::string name;
    bool reversed;
    bool operator==(const SeenHint&) const = default;
};

struct Delivery
{
    int type;
    std::vector<SeenHint> hints;
    // The undo list's current index while the hints went out.
    int current_index;
};

class RecordingUndoList : public MJEditor::MJUndoList
{
public:
    std::vector<Delivery> deliveries;
    // Hints added for each delivery only.
    std::vector<std::string> temporary;

    using MJEditor::MJUndoList::GetCurrentCommand;

protected:
    void AddTemporaryHints(MJEditor::MJUpdateHintList& hints) override
    {
        for (const auto& name : temporary)
        {
            MJAutoPtr2<MJEditor::MJUpdateHint> hint(new NamedHint(name));
            hints.AddHint(hint);
        }
    }
    void SendHints(MJEditor::MJUpdateHintList& hints) override
    {
        Delivery delivery{hints.GetCommandType(), {}, GetCurrentCommandIndex()};
        for (int i = 0; i < hints.GetTotalHints(); ++i)
        {
            bool reversed = false;
            auto* hint = dynamic_cast<const NamedHint*>(hints.GetHint(i, reversed));
            delivery.hints.push_back({hint != nullptr ? hint->m_name : "?", reversed});
        }
        deliveries.push_back(std::move(delivery));
    }
};

// Records the message boxes shown while it lives.
class RecordingMessageBoxes
{
public:
    RecordingMessageBoxes()
    {
        m_previous = MJSetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned)
            {
                texts.push_back(text);
                return MJMessageBoxResultOK;
            });
    }
    ~RecordingMessageBoxes() { MJSetMessageBoxHandler(std::move(m_previous)); }
    RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
    RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

    std::vector<std::string> texts;

private:
    MJMessageBoxHandler m_previous;
};

inline MJAutoPtr2<MJEditor::MJCommand> NewCommand(const char* description)
{
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    command->SetDescription(description);
    return command;
}

} // namespace EditTest
