#pragma once
// The drop indicator of a window drag: a top-most pop-up shaped as a frame
// that shows the outline a dragged docking window would have where it
// would land, thin when it would dock and thick when it would float. Only
// the outline is part of the window; what lies inside shows through.
//
// The drag itself is the frame's (MJUIFrameWnd::BeginWindowDrag): each
// panel proposes where the window would dock for the mouse position, the
// nearest panel takes it unless it lies farther than the frame's float
// distance, and then the window floats in a frame of its own.

#include <optional>

#include "platform/draw/MJRegion.h"
#include "platform/gui/MJTypedWnd.h"

class MJUIDockDropIndicatorWnd : public MJTypedWnd
{
public:
    static constexpr int FloatingOutline = 4;
    static constexpr int DockingOutline = 1;

    MJUIDockDropIndicatorWnd() = default;

    using MJWnd::Create;
    // A hidden top-most pop-up at the rectangle (on the screen).
    bool Create(const MJDrawRect& rect, MJWnd* owner);
    bool IsFloating() const { return m_floating; }
    // The outline's width follows at once.
    void SetFloating(bool floating);

protected:
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;

private:
    void UpdateShape();

    bool m_floating = false;
};
