/*
 * Carries a text edit from its start to one undo step. Start opens a command on the file's undo
 * list and names it, the edit's actions go into it, and Commit lets the object add its size change
 * before the list takes the command. When the list offers a later command for folding, Merge
 * checks the shape of both and leaves the real decision to their first actions. Objects in no file
 * have no undo list, and the null travels through Start and Commit without harm to the edit.
 */
#include "basic-objects/objects/ZANTextCommand.h"

#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANUndoList.h"

namespace
{
using PageRectAction = MJEditor::MJSetEditAction<MJAutoInterface2<ZANTextObjectBase>, MJDrawRect>;

// One or two actions, a second one only the page-rectangle action.
bool FitsTextPattern(MJEditor::MJCommand::ActionVector& actions)
{
    // The first action may be of any class here; whether it can fold is settled by its own Merge.
    if (actions.empty() || actions.size() > 2)
        return false;
    return actions.size() == 1 || dynamic_cast<PageRectAction*>(actions[1].get()) != nullptr;
}
} // namespace

bool ZANTextCommand::Merge(MJEditor::MJCommand* later, MJAutoPtr2<MergeInfo>& info)
{
    if (later == nullptr)
        return false;
    ActionVector& mine = GetActionVector(*this);
    ActionVector& theirs = GetActionVector(*later);
    if (!FitsTextPattern(mine) || !FitsTextPattern(theirs))
        return false;
    MJString description = GetDescription();
    // This runs before anything is moved, and on a copy of the description, so a refusal leaves
    // both action lists and this command's name as they were.
    if (!mine.front()->Merge(theirs.front().get(), info, description))
        return false;
    SetDescription(description);
    if (mine.size() == 1 && theirs.size() == 2)
    {
        // The move leaves an empty pointer in the later command's vector, so the slot is removed
        // at once.
        mine.push_back(std::move(theirs[1]));
        theirs.pop_back();
    }
    return true;
}

const char* ZANTextCommand::GetTypeDescription(int type)
{
    switch (type)
    {
    case 1:
        return "Delete";
    case 2:
    case 3:
        return "Set Style";
    case 4:
        return "Cut";
    case 5:
        return "Paste";
    case 6:
        return "Drag and Drop";
    default:
        return "Typing";
    }
}

MJEditor::MJCommand* ZANTextCommand::Start(MJEditor::MJUndoList* list, int type,
                                           ZANTextObjectBase* object)
{
    if (list == nullptr)
        return nullptr;
    MJAutoPtr2<MJEditor::MJCommand> made(new ZANTextCommand);
    MJEditor::MJCommand* command = list->StartCommand(made);
    if (command == nullptr)
        return nullptr;
    command->SetDescription(GetTypeDescription(type));
    if (object != nullptr)
    {
        MJAutoInterface2<ZANObject> hinted;
        hinted.Assign(object);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANObjectUpdateHint(hinted, ZANObjectUpdateHint::ObjectChanged, 0));
        command->AddHint(hint);
    }
    return command;
}

MJEditor::MJUndoList* ZANTextCommand::GetUndoList(ZANTextObjectBase* object)
{
    ZANFile* file = object != nullptr ? object->GetFilePointer() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}

void ZANTextCommand::Commit(MJEditor::MJUndoList* list, MJEditor::MJCommand* command,
                            ZANTextObjectBase* object)
{
    // The size action must be inside the command before it is committed. With a null command the
    // object is still told to update its size.
    if (object != nullptr)
        object->UpdateSize(command);
    if (list != nullptr && command != nullptr)
        list->CommitCommand(command);
}
