#pragma once
// The rich-text edit window bound to one text object: it edits the object's
// own laid-out flow through the object's draw buffer, so the text looks as it
// does on the stage. Every edit is one command of the object's file that also
// records the object's new size, consecutive typing folds into one step, and a
// style set here also becomes the style new text starts with.

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/gui/MJCursor.h"
#include "text/MJATextControl.h"

class ZANTextObjectBase;

class ZANTextControl : public MJATextControl
{
public:
    ZANTextControl();
    ZANTextControl(const ZANTextControl&) = delete;
    ZANTextControl& operator=(const ZANTextControl&) = delete;
    ~ZANTextControl() override;

    // Lets go of the object shown (its text detached), then shows this one
    // on the object background colour of the options; null shows none.
    void AttachTextObject(ZANTextObjectBase* object);
    ZANTextObjectBase* GetTextObject() const { return m_textObject.Get(); }
    // The object background colour again, after the options changed.
    void RefreshColours();

    // The selection's style undoably, then the defaults for new text.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    // The I-beam over text, the arrow over the selection, and the plug-in's
    // move and copy cursors while the selection is dragged.
    void SetCursor(CursorType cursor) override;
    // The library's items, then a separator and the stage's background
    // colour drop-down.
    void InitialiseContextMenu(MJUIElementMenu& menu, const MJDrawPoint& point) override;
    MJEditor::MJUndoList* GetUndoList() override;
    MJEditor::MJCommand* StartCommand(CommandType type) override;
    void CommitCommand(MJEditor::MJCommand* command) override;

protected:
    // The library's own style change, without touching the defaults.
    void ChangeStyleOnly(MJAutoInterface2<MJATextItemStyle> style);
    void ChangeStyleOnly(MJAutoInterface2<MJATextParagraphStyle> style);

private:
    MJAutoInterface2<ZANTextObjectBase> m_textObject;
};

// What the text editing windows and tools share: the cursor of a type and
// the defaults taking a style change.
namespace ZANTextEditing
{
// The cursor for the type; false for a type that has none.
bool GetCursor(MJATextEditController::CursorType type, MJCursor& cursor);
void MergeIntoDefaults(const MJATextItemStyle& style);
void MergeIntoDefaults(const MJATextParagraphStyle& style);
// The basic editor's background colour drop-down at the menu's end.
void AppendBackgroundColourItem(MJUIElementMenu& menu);
} // namespace ZANTextEditing
