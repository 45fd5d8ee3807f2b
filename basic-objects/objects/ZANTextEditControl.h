#pragma once
// The panel of a "Text" definition: the text edit window over the whole
// panel, bound to the object's own flow and draw buffer, so the text is
// edited with the layout and drawing of the stage. Changes made elsewhere
// (undo, redo, editing on the stage) repaint it when they touch its object.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/ZANObjectEditPanel.h"
#include "basic-objects/objects/ZANTextControl.h"

class ZANTextObject;
class ZANTextObjectBase;

// What the text panels share: the window, its text control as a child over
// the area the panel leaves it, and the repaint rules.
class ZANTextEditControlBase : public ZANObjectEditPanel
{
public:
    static constexpr unsigned ms_text_control_id = 11;

    ~ZANTextEditControlBase() override;

    // The options' object background colour, or a repaint when a hint names
    // the object shown.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // The format toolbar and the Edit commands go to the text control.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    ZANTextControl& GetTextControl() { return *m_textControl; }

protected:
    ZANTextEditControlBase(const char* className, ZANTextControl* textControl);

    // The object shown; its text is attached to the text control.
    void SetTextObject(ZANTextObjectBase* object);
    ZANTextObjectBase* GetTextObjectBase() const { return m_textObject.Get(); }
    // The part of the client area the text control fills.
    virtual MJDrawRect GetTextControlRect(MJDrawSize client) const;
    // After a change that names the object.
    virtual void ObjectChanged();

    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    MJAutoInterface2<ZANTextObjectBase> m_textObject;
    std::unique_ptr<ZANTextControl> m_textControl;
};

class ZANTextEditControl : public ZANTextEditControlBase
{
public:
    ZANTextEditControl();
    ~ZANTextEditControl() override;

    // Detaches the object shown first.
    void AttachTextObject(ZANTextObject* object);
    ZANTextObject* GetTextObject() const { return m_object.Get(); }

private:
    MJAutoInterface2<ZANTextObject> m_object;
};
