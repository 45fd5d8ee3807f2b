#pragma once
// The stage tools of edit text fields. "Edit Text Tool" makes a field by a
// click (200 twips wide, one line high, growing with its text) or a drag (the
// dragged width; the height follows the text unless the drag was taller than
// a line) and goes straight on to typing into it where the stage allows. The
// in-place tool edits a field's text on the stage. A field without the HTML
// option is published in one font, size and colour, so a style set in it
// applies to its whole text; underline and full justification are offered
// only where a field can show them.

#include "basic-objects/objects/ZANObjectCreatorTool.h"
#include "basic-objects/objects/ZANTextCurrentStyleController.h"
#include "basic-objects/objects/ZANTextEditInPlaceTool.h"

class MJATextFormattedFlow;
class ZANEditTextObject;

namespace ZANEditTextStyling
{
// Runs change over the whole text when the field has no HTML option, over
// the selection otherwise; the selection and insertion type stay as they were.
template <typename Change> void Apply(MJATextFormattedFlow& flow, bool html, Change change)
{
    const int anchor = flow.GetSelectionAnchour();
    const int active = flow.GetSelectionActive();
    const MJATextFlow::IndexType type = flow.GetInsertionType();
    if (!html)
        flow.SetSelection(0, flow.GetLength());
    change();
    flow.SetSelection(anchor, active);
    flow.SetInsertionType(type);
}
// The format toolbar's underline and full justification states for a field:
// underline only with the HTML option, full justification never. False for
// any other notification.
bool UpdateFormatElement(MJUIEventNotification* notification, bool html,
                         MJATextFormatEditController& controller);
} // namespace ZANEditTextStyling

class ZANEditTextCreatorTool : public ZANObjectCreatorTool, public ZANTextCurrentStyleController
{
public:
    explicit ZANEditTextCreatorTool(IZANFrameView* frameView);
    ~ZANEditTextCreatorTool() override;

    ZANEditTextObject* GetEditTextObject() const { return m_editText.Get(); }

    // The tool's own toolbar states first, then the current style's.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void OnUnderlineUpdate(MJUIElement* element);
    void OnFullJustificationUpdate(MJUIElement* element);

protected:
    // "Create Edit Text".
    void InitialiseCommand() override;
    void CreateObject(bool clicked, const MJDrawSize& size) override;
    void CreationFinished() override;
    // "Edit Text Tool".
    MJString GetToolName() const override;

private:
    static const MJUIEventMapEntry<ZANEditTextCreatorTool> ms_event_map[];
    static const int ms_event_map_total;

    MJAutoInterface2<ZANEditTextObject> m_editText;
};

class ZANEditTextEditInPlaceTool : public ZANTextEditInPlaceToolBase
{
public:
    ZANEditTextEditInPlaceTool(ZANEditTextObject* object,
                               MJAutoInterface2<ZANObjectInstance> instance,
                               ZANObjectEditInPlaceController* controller);
    ~ZANEditTextEditInPlaceTool() override;

    // On the whole text of a field without the HTML option.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    bool ProcessUINotification(MJUIEventNotification* notification) override;

private:
    bool IsHTML() const;

    MJAutoInterface2<ZANEditTextObject> m_editText;
};
