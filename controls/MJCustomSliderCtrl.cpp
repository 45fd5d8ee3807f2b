/*
 * Turns range and position calls into trackbar messages and keeps only the two style words itself.
 * Range and position live in the window, so they can be set only after it has been created: before
 * that the setters do nothing and the getters answer 0.
 */
#include "controls/MJCustomSliderCtrl.h"

MJCustomSliderCtrl::MJCustomSliderCtrl(int style, int borderStyle)
    : m_style(style), m_borderStyle(borderStyle)
{
}

bool MJCustomSliderCtrl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return MJTrackBar::Create(MJWS::Visible | MJWS::TabStop | MJTBS::Horz | MJTBS::NoTicks, rect,
                              parent, id);
}

void MJCustomSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    if (minimum > maximum || !IsWindow())
        return;
    // The trackbar lets the value just set win, so the maximum set last
    // leaves both ends as asked.
    SendMessage(MJTBM::SetRangeMin, 0, minimum);
    // Only this second message carries the redraw flag, so a change of range asks for one redraw
    // at most, with both ends already in place.
    SendMessage(MJTBM::SetRangeMax, redraw ? 1 : 0, maximum);
}

int MJCustomSliderCtrl::GetRangeMin() const
{
    // The cast is there because SendMessage is not const.
    return IsWindow() ? static_cast<int>(const_cast<MJCustomSliderCtrl*>(this)->SendMessage(
                            MJTBM::GetRangeMin, 0, 0))
                      : 0;
}

int MJCustomSliderCtrl::GetRangeMax() const
{
    return IsWindow() ? static_cast<int>(const_cast<MJCustomSliderCtrl*>(this)->SendMessage(
                            MJTBM::GetRangeMax, 0, 0))
                      : 0;
}

void MJCustomSliderCtrl::SetPos(int position, bool redraw)
{
    if (IsWindow())
        SendMessage(MJTBM::SetPos, redraw ? 1 : 0, position);
}

int MJCustomSliderCtrl::GetPos() const
{
    return IsWindow() ? static_cast<int>(
                            const_cast<MJCustomSliderCtrl*>(this)->SendMessage(MJTBM::GetPos, 0, 0))
                      : 0;
}
