#pragma once
// The text edit window: a scrolling child window that edits one laid-out
// flow. It owns a flow and a draw buffer of its own, or shows an outside flow
// through an outside draw buffer; it paints into a back buffer, keeps the
// caret on the active end of the selection and scrolls it into view, and
// turns its mouse, key, focus and scroll messages into calls of the edit
// controller.
//
// Text coordinates are client coordinates plus the scroll position; the
// flow's page rectangle is in text coordinates.
//
// The mouse comes through the control base's hooks: a press goes to
// TextLeftMouseDown at once; moving past the drag distance with the button
// down begins a drag (TextBeginLeftDrag, then TextUpdateLeftDrag on every
// move) that the release ends (TextEndLeftDrag); a release without a drag is
// a click. Losing the capture or Escape during a drag cancels it
// (TextCancelLeftDrag). A right button click opens the context menu. A drag
// held near the window's edges scrolls it (the auto-scroll part, 150 pixels
// a second each way).
#include <cstdint>
#include <memory>

#include "basic/MJImage2.h"
#include "controls/MJControlBase.h"
#include "controls/MJScrollManager.h"
#include "text/MJATextEditController.h"
#include "text/MJATextFormattedFlow.h"

class MJCaret;
class MJATextGDIDrawBuffer;

class MJATextControl : public MJControlBase, public MJATextEditController, public MJScrollManager
{
public:
    static constexpr const char* ClassName = "MJATextControl";
    // The scroll bars' line step, in pixels.
    static constexpr int ScrollLine = MJScrollManager::DefaultLine;

    MJATextControl();
    ~MJATextControl() override;

    // A child window with both scroll bars added to the style.
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Shows and edits an outside flow, measured and drawn through output (the
    // control's own draw buffer when null). Neither is freed by the control.
    void AttachExternalText(MJATextFormattedFlow* text, MJATextDrawBufferOutput* output);
    // Back to the control's own flow and draw buffer; nothing is redrawn.
    void DetachExternalText();
    // The flow in use.
    MJATextFormattedFlow* GetText() const { return m_textInUse; }
    MJATextDrawBufferOutput* GetOutput() const { return m_outputInUse; }
    // Caret and redraw after the flow was changed from outside.
    void UpdateFromText();

    MJColour GetBackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(MJColour colour);

    // For registering the control with the user-interface framework.
    MJUINotificationTarget* GetNotificationTarget() { return this; }

    // Where the caret was last shown (client coordinates); empty when there
    // is no caret.
    const MJDrawRect& GetCaretRect() const { return m_caretRect; }
    const MJImage2& GetBackBuffer() const { return m_backBuffer; }

    // Scrolling (the scroll manager): the contents are the page plus a
    // margin of 10 pixels.
    MJDrawSize GetScrollContentsSize() override;
    MJWnd* GetWindow() override { return this; }

    // The auto-scroll part: the window's own bars.
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;

    // The controller's window side.
    void UpdateCaret(int index, MJATextFlow::IndexType type) override;
    using MJATextEditController::UpdateCaret;
    void RedrawText(bool selectionOnly) override;
    void TextSetFocus() override;
    void SetCursor(CursorType cursor) override;
    void ConvertTextToScreen(MJDrawPoint& point) override;

protected:
    // Paints the client area: background, page border and text, in that order.
    void Draw(MJDC& dc) override;
    virtual void DrawBackground(MJDC& dc);
    virtual void DrawPageBorder(MJDC& dc);
    virtual void DrawTextA(MJDC& dc);

    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnShowWindow(bool show, std::intptr_t reason) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    // The wheel scrolls the page up and down.
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;

    // The control base's mouse hooks, passed on in text coordinates.
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void RightMouseClick(MJDrawPoint point, unsigned flags) override;
    // The second click of a double click opens the menu too, on its release.
    void RightMouseDClick(MJDrawPoint point, unsigned flags) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;

    // The caret moves with the text under it.
    void ScrollPositionChanged(MJDrawPoint moved) override;

private:
    MJDrawPoint ToText(MJDrawPoint client) const;
    // A left press that ended without a click or a drag leaves the
    // controller's pending drag operation behind: it is dropped.
    template <typename End> void EndingPress(End end);
    void DestroyCaret();

    MJATextFormattedFlow* m_textInUse = nullptr;
    MJATextFormattedFlow m_ownText;
    MJATextDrawBufferOutput* m_outputInUse = nullptr;
    std::unique_ptr<MJATextGDIDrawBuffer> m_ownOutput;
    MJDrawRect m_caretRect;
    MJColour m_backgroundColour = 0xFFFFFF;
    MJImage2 m_backBuffer;

    std::unique_ptr<MJCaret> m_caret;
    bool m_rightDoubleClick = false;
};
