#pragma once
// A bar between two panes that the user drags to share the space between
// them.
//
// A drag (past the drag distance) moves the bar with the pointer along its
// direction, keeping its window rectangle within the drag limit, and tells
// the parent with Notify codes: NotifyBegin when the drag begins,
// NotifyMove after each move, NotifyEnd when it ends. The parent reads the
// bar's window rectangle on NotifyMove and lays its panes out again (it may
// move the bar and set a new limit meanwhile). A cancelled drag (Escape, the
// loss of the capture, the bar hidden) puts the bar back where it began,
// with NotifyMove when it had moved, and then ends with NotifyEnd: every
// drag ends once.

#include "controls/MJControlBase.h"

class MJDividerControl : public MJControlBase
{
public:
    static constexpr int NotifyBegin = 100;
    static constexpr int NotifyMove = 101;
    static constexpr int NotifyEnd = 102;

    // A bar standing upright between panes side by side, moved left and
    // right; a bar lying between panes one above the other, moved up and down.
    static constexpr int DirectionVertical = 0;
    static constexpr int DirectionHorizontal = 1;

    // The look: the button face alone, an etched line along the middle, or
    // raised edges.
    static constexpr int ModeFlat = 0;
    static constexpr int ModeEtched = 1;
    static constexpr int ModeRaised = 2;

    MJDividerControl() = default;
    ~MJDividerControl() override;

    // A visible child of parent at rect (parent client coordinates).
    bool CreateDivider(MJWnd* parent, const MJDrawRect& rect, unsigned id);

    void SetDirection(int direction);
    int GetDirection() const { return m_direction; }
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The area of the parent's client area the bar's rectangle stays within
    // while dragged; with limit false the whole client area.
    void SetDragLimit(const MJDrawRect& rect, bool limit);
    MJDrawRect GetDragLimit() const { return m_limit; }
    bool IsDragLimited() const { return m_limited; }

protected:
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void Draw(MJDC& dc) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

private:
    bool IsUpright() const { return m_direction == DirectionVertical; }

    int m_direction = DirectionVertical;
    int m_mode = ModeFlat;
    MJDrawRect m_limit;
    bool m_limited = false;
    // The drag: where the bar and the pointer (screen) were when it began.
    MJDrawRect m_startRect;
    MJDrawPoint m_startScreen;
};
