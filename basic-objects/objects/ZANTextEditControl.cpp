/*
 * Hosts a text control as the child window of an edit panel and keeps the panel and the control on
 * the same text object. The child is made while the panel is being created, then follows its size
 * and takes its focus. Update hints reach the child as a colour refresh or a repaint, and
 * interface notifications go straight through to it. The derived panel adds a reference of the
 * concrete object type beside the base's own.
 */
#include "basic-objects/objects/ZANTextEditControl.h"

#include "basic-objects/objects/ZANTextObject.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "platform/gui/MJWindowManager.h"

ZANTextEditControlBase::ZANTextEditControlBase(const char* className, ZANTextControl* textControl)
    : ZANObjectEditPanel(className), m_textControl(textControl)
{
}

ZANTextEditControlBase::~ZANTextEditControlBase()
{
    // The control lets go of the object while this reference still keeps it alive. The derived
    // destructor has freed only its own reference by now.
    if (m_textObject)
        m_textControl->AttachTextObject(nullptr);
    m_textObject.Free();
    if (m_textControl->IsWindow())
        m_textControl->SetParentTarget(nullptr);
    if (IsWindow())
        DestroyWindow();
}

MJDrawRect ZANTextEditControlBase::GetTextControlRect(MJDrawSize client) const
{
    return MJDrawRect(0, 0, client.cx, client.cy);
}

int ZANTextEditControlBase::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    const MJDrawRect client = GetClientRect();
    // A failed child fails the panel's creation too, through the same -1 that is tested above.
    if (!m_textControl->Create(MJWS::Child | MJWS::Visible,
                               GetTextControlRect(MJDrawSize(client.Width(), client.Height())),
                               this, ms_text_control_id))
        return -1;
    m_textControl->SetWindowText("TextControl");
    m_textControl->SetParentTarget(this);
    return 0;
}

void ZANTextEditControlBase::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    // A size can arrive while there is no child window, so the child is tested first.
    if (m_textControl->IsWindow())
        m_textControl->MoveWindow(GetTextControlRect(size), true);
}

void ZANTextEditControlBase::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (m_textControl->IsWindow())
        m_textControl->SetFocus();
}

void ZANTextEditControlBase::SetTextObject(ZANTextObjectBase* object)
{
    m_textObject.Assign(object);
    m_textControl->AttachTextObject(object);
}

void ZANTextEditControlBase::Update(const MJEditor::MJUpdateHintList& hints)
{
    // Handled before the object test, so the colours are refreshed even when no object is shown.
    if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeOptions)
    {
        m_textControl->RefreshColours();
        return;
    }
    if (!m_textObject)
        return;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const auto* hint = dynamic_cast<const ZANObjectUpdateHint*>(hints.GetHint(i, reversed));
        // Hints of other kinds cast to null and are passed over. Objects are compared by identity,
        // and one match is enough because the whole control is repainted.
        if (hint != nullptr && hint->GetObjectA().Get() == m_textObject.Get())
        {
            ObjectChanged();
            return;
        }
    }
}

void ZANTextEditControlBase::ObjectChanged()
{
    if (m_textControl->IsWindow())
        m_textControl->InvalidateRect(nullptr, false);
}

bool ZANTextEditControlBase::ProcessUINotification(MJUIEventNotification* notification)
{
    return m_textControl->ProcessUINotification(notification);
}

ZANTextEditControl::ZANTextEditControl()
    : ZANTextEditControlBase("ZANTextEditControl", new ZANTextControl)
{
}

ZANTextEditControl::~ZANTextEditControl()
{
    m_object.Free();
}

void ZANTextEditControl::AttachTextObject(ZANTextObject* object)
{
    m_object.Assign(object);
    SetTextObject(object);
}
