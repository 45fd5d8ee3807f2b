#pragma once
// The undo step of a text edit: the edit action the text library made
// (typing, deleting, pasting, cutting, dragging or a style change) and,
// when the edit changed the text object's size, the page-rectangle action
// that the object's UpdateSize recorded after it. Consecutive typing folds
// into one step: the first step keeps its own size action, or takes the
// later one's when it had none, so that undoing the run restores the size.

#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"

class ZANTextObjectBase;

class ZANTextCommand : public MJEditor::MJCommand
{
public:
    // Refused unless both commands hold one or two actions, a second action
    // being the page-rectangle action; otherwise the first actions decide.
    bool Merge(MJEditor::MJCommand* later, MJAutoPtr2<MergeInfo>& info) override;

    // The undo text of the text library's command type: "Typing", "Delete",
    // "Set Style" (item or paragraph), "Cut", "Paste", "Drag and Drop", and
    // "Typing" for any other.
    static const char* GetTypeDescription(int type);
    // Starts a text command on the list, named by the type, with an object
    // hint so that the views redraw the object; null without a list.
    static MJEditor::MJCommand* Start(MJEditor::MJUndoList* list, int type,
                                      ZANTextObjectBase* object);
    // The undo list of the object's file; null for an object in no file.
    static MJEditor::MJUndoList* GetUndoList(ZANTextObjectBase* object);
    // Records the object's new size into the command, then commits it.
    static void Commit(MJEditor::MJUndoList* list, MJEditor::MJCommand* command,
                       ZANTextObjectBase* object);
};
