#pragma once
// The slider of property panels: the layer's trackbar with the calls panels
// make. It moves itself and tells its parent by HScroll (VScroll when
// vertical) with the trackbar codes: ThumbTrack (5) at each place while the
// thumb is dragged, EndTrack (8) when any move ends. The position always
// stays within the range.

#include <cstdint>

#include "platform/controls/MJTrackBar.h"

class MJCustomSliderCtrl : public MJTrackBar
{
public:
    // style and border style as SetStyle and SetBorderStyle take them.
    explicit MJCustomSliderCtrl(int style = 0, int borderStyle = 0);

    using MJTrackBar::Create;
    // A horizontal slider without tics.
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Look words of the slider; kept for the caller, the slider looks the
    // trackbar's way.
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void SetBorderStyle(int style) { m_borderStyle = style; }
    int GetBorderStyle() const { return m_borderStyle; }

    // Both ends included; a minimum above the maximum changes nothing. The
    // position is brought into the range.
    void SetRange(int minimum, int maximum, bool redraw = true);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Brought into the range.
    void SetPos(int position, bool redraw = true);
    int GetPos() const;

private:
    int m_style;
    int m_borderStyle;
};
