#pragma once
// The button family: push buttons (default or not), check boxes (two- and
// three-state), radio buttons, group boxes and owner-drawn buttons, all of
// the "Button" class, the kind chosen by the MJBS style.
//
// MJButtonBase owns what every button does with input: a press with the left
// button pushes it and takes the capture; while the mouse is held it shows
// pushed only over the button; releasing there clicks it. Space pushes it
// and its release clicks it. Losing the focus or the capture releases it
// without a click. A click moves an automatic box on (unchecked, checked and,
// for three-state boxes, indeterminate; an automatic radio button checks
// itself and unchecks the other radio buttons of its group: the siblings
// from the closest MJWS::Group one at or before it to the next one) and then
// sends Command with MJBN::Clicked to the parent. A disabled button takes no
// input. While the mouse is over a button its state has MJBST::Hot. MJButton draws each kind in the
// classic look with the font given by SetFont (the default GUI font otherwise); an owner-drawn
// button asks its parent to draw it (DrawItem).

#include <cstdint>
#include <string>

#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;

class MJButtonBase : public MJTypedWnd
{
public:
    MJButtonBase();

    using MJWnd::Create;

    // A child of the class "Button" (MJWS::Child is added to the style).
    bool Create(const std::string& text, std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                unsigned id);

    // Through the BM_ messages.
    unsigned GetCheck() const;
    void SetCheck(unsigned check);
    unsigned GetState() const;

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    std::uint32_t GetButtonType() const { return GetStyle() & MJBS::TypeMask; }
    bool IsPushed() const { return m_pushed; }
    bool IsHot() const { return m_hot; }
    bool HasFocus() const { return m_focus; }
    const MJFont* GetControlFont() const { return m_font; }
    // Shows the current state; called whenever it changes. action: the
    // MJOwnerDraw action that changed it (DrawEntire, Select or Focus).
    virtual void ShowState(unsigned action);

    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnMouseLeave() override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    void OnSetText(const std::string& text) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    bool TakesInput() const;
    void SetPushed(bool pushed);
    // Ends a mouse or key press; a click when it ends pushed and click is true.
    void EndPress(bool click);
    void Click();
    void Notify(unsigned code);
    void UncheckGroupSiblings();

    unsigned m_check = MJBST::Unchecked;
    bool m_pushed = false;
    bool m_focus = false;
    bool m_hot = false;       // the mouse is over it
    bool m_mouseDown = false; // tracking a press of the left button
    bool m_spaceDown = false; // tracking a press of Space
    const MJFont* m_font = nullptr;
};

class MJButton : public MJButtonBase
{
protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void ShowState(unsigned action) override;

private:
    void Draw(MJDC& dc, unsigned action);
    void DrawPush(MJDC& dc);
    void DrawMarked(MJDC& dc);
    void DrawGroup(MJDC& dc);
    void DrawOwner(MJDC& dc, unsigned action);
};
