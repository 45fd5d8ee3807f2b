#pragma once
// One scroll bar, whoever shows it: the scroll bar control and a window's own
// bars (MJWS::HScroll, MJWS::VScroll) both run on it.
//
// It keeps a range, a page and a position: the position stays within
// [min, max - max(page - 1, 0)] and the page within [0, max - min + 1]. It
// lays the bar out along its length (two arrows, the track and a thumb as
// long as the page is of the range, never shorter than MinThumb), answers
// which part a point is on, and tracks a press: an arrow or track press
// requests a line or a page at once and again after FirstRepeatMs, then
// every RepeatMs while it is held (a page only while the thumb has not
// reached the pointer); a thumb drag requests ThumbTrack at each new place
// and ThumbPosition on release, and goes back to where it began when the
// pointer goes more than SnapDistance off the bar; every tracking ends with
// MJSB::EndScroll. It never moves itself: its host sends the requests, and
// the owner sets the new position.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJScrollInfo.h"

class MJDC;

class MJScrollBarCore
{
public:
    // The parts of the bar along its length.
    enum class Part
    {
        None,
        UpArrow,
        PageUp,
        Thumb,
        PageDown,
        DownArrow
    };
    struct Layout
    {
        int length = 0;     // of the whole bar
        int arrow = 0;      // each arrow's length
        int thumbStart = 0; // 0 length: no thumb
        int thumbLength = 0;
    };
    // Where the bar lies (in the coordinates of the points it is given and of
    // the DC it draws on), which way, and whether its window takes input.
    struct Place
    {
        MJDrawRect rect;
        bool vertical = false;
        bool enabled = true;
    };
    // What shows the bar. A call that may run the owner's code answers false
    // when the bar's window has gone meanwhile: the bar is not touched again.
    class Host
    {
    public:
        virtual Place GetBarPlace() const = 0;
        virtual bool SendScrollRequest(unsigned code, int pos) = 0;
        virtual bool RedrawBar() = 0;
        virtual void CaptureMouse() = 0;
        // Gives the capture back when the bar still has it.
        virtual bool ReleaseMouse() = 0;
        virtual void SetRepeatTimer(std::uint32_t intervalMs) = 0;
        virtual void KillRepeatTimer() = 0;

    protected:
        ~Host() = default;
    };

    static constexpr std::uint32_t FirstRepeatMs = 400;
    static constexpr std::uint32_t RepeatMs = 100;
    static constexpr int MinThumb = 8;
    static constexpr int SnapDistance = 40;

    // The state. SetInfo takes what the mask names, clamps, and answers the
    // new position; with MJSIF::DisableNoScroll a range or page that cannot
    // scroll disables both arrows until a usable one is set.
    int SetInfo(const MJScrollInfo& info);
    // Fills what info.fMask asks; false when it asks for nothing.
    bool GetInfo(MJScrollInfo& info) const;
    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // The largest position the page leaves.
    int MaxPos() const;
    // The range holds more than a page.
    bool IsUsable() const;
    // Disabled by MJSIF::DisableNoScroll.
    bool IsNoScroll() const { return m_noScroll; }
    // Answers true when that changed the arrows.
    bool EnableArrows(unsigned disabled);
    // The MJESB arrows disabled, by EnableArrows or by DisableNoScroll.
    unsigned DisabledArrows() const;
    bool TakesInput(bool enabled) const;

    // The geometry.
    Layout GetLayout(const Place& place) const;
    Part HitTest(const Place& place, MJDrawPoint point) const;
    MJDrawRect PartRect(const Place& place, int start, int end) const;
    void Draw(MJDC& dc, const Place& place) const;

    // Tracking. Press answers whether it began (the press was on a part that
    // acts).
    bool Press(Host& host, MJDrawPoint point);
    void Move(Host& host, MJDrawPoint point);
    void Release(Host& host);
    void Timer(Host& host);
    // Capture lost, cancel mode, the window disabled: ends the tracking
    // without a ThumbPosition.
    void Cancel(Host& host);
    bool IsTracking() const { return m_pressed != Part::None; }

private:
    Layout LayoutFor(const Place& place, int trackPos) const;
    static int Along(const Place& place, MJDrawPoint point);
    static int Across(const Place& place, MJDrawPoint point);
    // Sends the request of the pressed part if it still applies.
    bool Repeat(Host& host);
    void EndTracking(Host& host, bool released);

    int m_min = 0;
    int m_max = 100;
    std::int64_t m_page = 0; // wide enough for a page over the whole int range
    int m_pos = 0;
    int m_trackPos = 0;
    unsigned m_arrows = MJESB::EnableBoth;
    bool m_noScroll = false;

    Part m_pressed = Part::None;
    bool m_over = false;  // the pointer is over the pressed part
    int m_pointer = 0;    // where along the bar the pointer is while a part is held
    int m_dragOffset = 0; // from the thumb's start to the pointer at the press
    int m_dragStartPos = 0;
    bool m_firstRepeat = false;
};
