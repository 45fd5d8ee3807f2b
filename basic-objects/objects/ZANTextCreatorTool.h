#pragma once
// "Text Tool": a click or a drag on the stage makes a text object with an
// instance on the current timeline, then the stage edits it in place so the
// user types at once. A click makes text that grows with what is typed; a
// drag keeps the dragged width and wraps. While the tool is current, the
// format toolbar sets the style of the text about to be made.

#include "basic-objects/objects/ZANObjectCreatorTool.h"
#include "basic-objects/objects/ZANTextCurrentStyleController.h"

class ZANTextObject;
class ZANTextObjectBase;

class ZANTextCreatorTool : public ZANObjectCreatorTool, public ZANTextCurrentStyleController
{
public:
    explicit ZANTextCreatorTool(IZANFrameView* frameView);
    ~ZANTextCreatorTool() override;

    ZANTextObject* GetTextObject() const { return m_text.Get(); }

    // Gives the empty text of a new object copies of the default styles, so
    // that later changes of the defaults leave it alone.
    static void ApplyDefaultStyles(ZANTextObjectBase& object, bool editText);

protected:
    // "Create Text".
    void InitialiseCommand() override;
    void CreateObject(bool clicked, const MJDrawSize& size) override;
    // In-place editing of the new text where the stage offers it.
    void CreationFinished() override;
    // "Text Tool".
    MJString GetToolName() const override;

private:
    MJAutoInterface2<ZANTextObject> m_text;
};
