/*
 * Connects the inherited text format commands to the text objects selected on the view's timeline.
 * The base class asks for the text flows and the undo list, then brackets each edit with
 * TextStartCommand and TextCommitCommand. The selection is read again at each of these steps, so
 * it has to stay the same from start to commit for the hints and the size updates to cover the
 * same objects.
 */
#include "edition/views/HLXTextGlobalEditController.h"

#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic/MJCommand.h"
#include "edition/views/HLXSelectedObjects.h"
#include "editor-core/model/ZANObjectUpdateHint.h"

namespace
{
using TextObjects = std::vector<MJAutoInterface2<ZANTextObjectBase>>;
} // namespace

HLXTextGlobalEditController::~HLXTextGlobalEditController() = default;

void HLXTextGlobalEditController::TextGetFlows(std::vector<MJATextFlow*>& flows)
{
    TextObjects texts;
    HLXGetSelectedObjects(GetTimeline(), texts);
    for (const MJAutoInterface2<ZANTextObjectBase>& text : texts)
        flows.push_back(&text->GetTextFlow());
}

MJEditor::MJUndoList* HLXTextGlobalEditController::TextGetUndoList()
{
    return HLXGetUndoList(GetTimeline());
}

MJEditor::MJCommand* HLXTextGlobalEditController::TextStartCommand(CommandType type, int number)
{
    MJEditor::MJCommand* command = MJATextGlobalEditController::TextStartCommand(type, number);
    // Without a command there is nothing to attach hints to, and the null is passed back to the
    // caller.
    if (command == nullptr)
        return nullptr;
    TextObjects texts;
    HLXGetSelectedObjects(GetTimeline(), texts);
    for (const MJAutoInterface2<ZANTextObjectBase>& text : texts)
    {
        // One hint per text object, however many of its instances are selected, because the list
        // holds each definition once.
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANObjectUpdateHint(
            MJAutoInterface2<ZANObject>(text), ZANObjectUpdateHint::ObjectChanged, 0));
        command->AddHint(hint);
    }
    return command;
}

void HLXTextGlobalEditController::TextCommitCommand(MJEditor::MJCommand* command)
{
    TextObjects texts;
    HLXGetSelectedObjects(GetTimeline(), texts);
    // Sizes are updated after the edit but before the commit, while the command is still open to
    // take them in. Moved below the commit, they would no longer belong to the same undo step.
    for (const MJAutoInterface2<ZANTextObjectBase>& text : texts)
        text->UpdateSize(command);
    MJATextGlobalEditController::TextCommitCommand(command);
}
