#pragma once
// The progress bar ("Progress"): a range (0 to 100 at first), a position kept
// within it, and a step (10 at first) that StepIt adds, going round to the
// start past the end. It shows the part of the range up to the position as
// blocks in the highlight colour, or as one bar with MJPBS::Smooth. A range
// given with its minimum above its maximum is taken as empty at the minimum.

#include <cstdint>

#include "platform/controls/MJProgressMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJProgress : public MJTypedWnd
{
public:
    MJProgress();

    using MJWnd::Create;

    // A child of the class "Progress" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;

private:
    std::intptr_t PackedRange() const;
    void SetRange(int min, int max);
    int SetPosition(int pos);
    void Redraw();

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_step = 10;
};
