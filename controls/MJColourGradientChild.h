#pragma once
// The gradient editor of effect and fill pages: a bar showing the gradient
// with a marker under it for each stop. The user
//   - drags a marker along the bar to move its stop;
//   - clicks under the bar where there is no marker to add a stop of the
//     colour the gradient has there;
//   - double-clicks a marker to pick its colour (the colour selectors'
//     dialog);
//   - removes the selected stop with Delete, or by dragging its marker away
//     below the control (a gradient keeps one stop at least);
//   - moves the selected stop with Left and Right.
// The parent hears Notify NotifyChanging (101) at each change during a drag
// and NotifyChanged (100) when a change is complete. Escape or a lost
// capture during a drag puts the gradient back as the press found it
// (NotifyChanged follows when the drag had changed it). SetGradient tells
// nobody.

#include <cstdint>

#include "controls/MJColourGradient.h"
#include "controls/MJControlBase.h"

class MJColourGradientChild : public MJControlBase
{
public:
    static constexpr int NotifyChanged = 100;
    static constexpr int NotifyChanging = 101;
    // The marker strip under the bar, and how far below the control a
    // dragged marker goes to be removed.
    static constexpr int MarkerHeight = 9;
    static constexpr int RemoveDistance = 20;

    // Made in the place of a placeholder control (its rectangle, id and
    // parent), which is hidden; false without a placeholder or its parent.
    bool CreateOver(MJWnd* placeholder);
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    void SetGradient(const MJColourGradient& gradient);
    const MJColourGradient& GetGradient() const { return m_gradient; }
    // The selected stop, -1 for none.
    int GetSelectedStop() const { return m_selected; }

    // Client geometry: the bar, and the x of a ratio along it.
    MJDrawRect GetBarRect() const;
    int RatioToX(int ratio) const;
    int XToRatio(int x) const;
    // The stop whose marker is under the point, -1 for none (the selected
    // one first where markers overlap).
    int MarkerAt(MJDrawPoint point) const;

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void Draw(MJDC& dc) override;

private:
    // Tells the parent; false when the control went meanwhile.
    bool Tell(int code);
    // Where a drag would leave the dragged stop.
    void DragTo(MJDrawPoint point);

    MJColourGradient m_gradient;
    MJColourGradient m_pressGradient;
    int m_selected = -1;
    int m_pressSelected = -1;
    int m_dragStop = -1;
    bool m_dragRemoved = false;
};
