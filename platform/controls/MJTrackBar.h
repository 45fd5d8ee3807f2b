#pragma once
// The trackbar ("TrackBar"), a slider: a thumb that moves along a channel
// over a range (0 to 100 at first), horizontal or vertical (MJTBS::Vert, the
// minimum at the top), with tics beside the channel (below or right of it,
// above or left of it with MJTBS::Top, both sides with MJTBS::Both, none with
// MJTBS::NoTicks): the two ends always, one every tic frequency with
// MJTBS::AutoTicks (further apart when they would come closer than a pixel),
// and those set one by one.
//
// Unlike a scroll bar it moves itself and then tells its parent, by HScroll
// (VScroll when vertical) with an MJTBC code and its handle: dragging the
// thumb (with the capture) sends ThumbTrack at each new position and
// ThumbPosition on release; a press beside the thumb pages towards the
// pointer, repeating on a timer until the thumb reaches it; the arrow keys
// move a line (Left and Up towards the minimum), Page Up and Page Down a page,
// Home and End to the ends. Every tracking ends with EndTrack, also when the
// capture is lost. The position always stays within the range; a range whose
// minimum would pass its maximum is taken as empty at the value just set.
// The page is a fifth of the range until it is set.

#include <cstdint>
#include <vector>

#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJTrackBar : public MJTypedWnd
{
public:
    MJTrackBar();

    using MJWnd::Create;

    // A child of the class "TrackBar" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The delay before a held press beside the thumb repeats, and the repeat interval.
    static constexpr std::uint32_t FirstRepeatMs = 400;
    static constexpr std::uint32_t RepeatMs = 100;
    // The thumb's size along the channel, and its largest size across it.
    static constexpr int ThumbWidth = 11;
    static constexpr int MaxThumbLength = 20;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnTimer(unsigned id) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    enum class Press
    {
        None,
        Thumb,
        PageUp,
        PageDown
    };
    // Where things lie across the bar.
    struct Across
    {
        int thumbStart = 0;
        int thumbLength = 0;
        int channelCentre = 0;
        bool ticsBefore = false;
        bool ticsAfter = false;
    };

    bool IsVertical() const { return (GetStyle() & MJTBS::Vert) != 0; }
    int Length() const;
    int Thickness() const;
    int Along(MJDrawPoint point) const { return IsVertical() ? point.y : point.x; }
    // The first and last places of the thumb's centre along the bar.
    int FirstPlace() const;
    int LastPlace() const;
    int PlaceOf(int pos) const;
    int PosAt(int place) const;
    Across GetAcross() const;
    MJDrawRect Oriented(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const;
    MJDrawRect ThumbRect() const;
    MJDrawRect ChannelRect() const;
    // The tics between the ends, in order.
    std::vector<int> InnerTics() const;

    void SetRange(int min, int max, bool redraw);
    // Moves to pos (kept in the range); answers whether it moved.
    bool MoveTo(int pos);
    void Notify(unsigned code, int pos = 0);
    // Moves and tells the parent; nothing when the position stays.
    void Step(unsigned code, int pos);
    void PageTowardsPointer();
    void EndTracking(bool released);
    void Redraw();
    void DrawThumb(MJDC& dc, const MJDrawRect& thumb, const Across& across) const;

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    int m_page = 20;
    bool m_pageSet = false; // the page was given: it no longer follows the range
    int m_ticFreq = 1;
    std::vector<int> m_tics; // set one by one, sorted
    bool m_focus = false;

    Press m_pressed = Press::None;
    int m_pointer = 0;    // where along the bar the pointer is while held
    int m_dragOffset = 0; // from the thumb's centre to the pointer at the press
    bool m_firstRepeat = false;
};
