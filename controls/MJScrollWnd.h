#pragma once
// A child window that scrolls a virtual area: a derived class gives the
// area's size (GetVirtualSize) and draws it shifted by the scroll position
// (DrawScrolled). Its scroll bars, the wheel and size changes move the
// position within the area; UpdateScrollbars sets the bars again after the
// area changed.

#include "controls/MJControlBase.h"
#include "controls/MJScrollManager.h"

class MJScrollWnd : public MJControlBase, public MJScrollManager
{
public:
    // A child with both scroll bars (MJWS::Child and the bars are added).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    void UpdateScrollbars() { SetScrollbarInformation(); }

    // The scroll manager's side.
    MJDrawSize GetScrollContentsSize() override { return GetVirtualSize(); }
    MJWnd* GetWindow() override { return IsWindow() ? this : nullptr; }

protected:
    virtual MJDrawSize GetVirtualSize() const = 0;
    // Draws the area with its point scroll at the client's top left; the
    // default fills with the window colour.
    virtual void DrawScrolled(MJDC& dc, MJDrawPoint scroll);

    void ScrollPositionChanged(MJDrawPoint moved) override;
    void Draw(MJDC& dc) override;
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
};
