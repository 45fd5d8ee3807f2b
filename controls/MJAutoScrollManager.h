#pragma once
// Scrolls a window while a drag is held near its edges.
//
// The owner of a drag starts it on its window when the drag begins, gives it
// every pointer position of the drag and stops it when the drag ends or is
// cancelled. While the pointer lies outside the auto-scroll rectangle, or
// within EdgeZone pixels inside its edge, a window timer (on the clock the
// layer runs its timers on) moves the scroll position that way at the rate
// set for that direction, in scroll units a second; a direction whose rate
// is 0 never moves. The manager reads and writes the position only through
// GetAutoScrollInfo and SetAutoScrollInfo, so each window decides what its
// units are (pixels, frames, rows). After each step that moved, AutoScrolled
// lets the owner repeat the last move of the drag, so that what the drag
// points at follows the scrolled contents.
//
// The timer is caught by a message hook on the window, so the window's own
// timer handling never sees it.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJMessage.h"
#include "platform/gui/MJObjectAlive.h"
#include "platform/gui/MJScrollInfo.h"

class MJWnd;

class MJAutoScrollManager : public MJLiveObject
{
public:
    // How far inside the rectangle's edges scrolling starts, in pixels.
    static constexpr int EdgeZone = 8;
    // How often a step is taken while the pointer is in the zone.
    static constexpr std::uint32_t StepMs = 50;
    // The timer id unless the owner gives another.
    static constexpr unsigned DefaultTimerId = 0x7A50;

    MJAutoScrollManager() = default;
    MJAutoScrollManager(const MJAutoScrollManager&) = delete;
    MJAutoScrollManager& operator=(const MJAutoScrollManager&) = delete;
    virtual ~MJAutoScrollManager();

    // Settings: whether drags scroll at all (off until switched on), and the
    // speed of each direction in scroll units a second.
    void SetAutoScroll(bool on);
    bool IsAutoScrollOn() const { return m_on; }
    void SetAutoScrollRates(double horizontal, double vertical);
    double GetAutoScrollRate(bool vertical) const { return vertical ? m_rateY : m_rateX; }

    // The window's side. Get: the bar's range, page and position, false when
    // that direction cannot scroll. Set: the bar with its new position.
    virtual bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info);
    virtual void SetAutoScrollInfo(bool vertical, MJScrollInfo& info);
    // The area whose edges scroll, client coordinates; the client area unless
    // overridden.
    virtual MJDrawRect GetAutoScrollRect();

    // A drag's course. Start does nothing while auto-scroll is off; Update and
    // Stop do nothing without a Start.
    void StartAutoScroll(MJWnd& window, unsigned timerId = DefaultTimerId);
    void UpdateAutoScroll(MJDrawPoint client);
    void StopAutoScroll();
    // True while a drag is followed; IsAutoScrolling while the pointer is in
    // the zone and the timer runs.
    bool IsAutoScrollStarted() const { return m_window != 0; }
    bool IsAutoScrolling() const { return m_timerRunning; }

protected:
    // After a step moved the contents.
    virtual void AutoScrolled() {}

private:
    MJWnd* GetAutoScrollWindow() const;
    // -1, 0 or 1 for each direction, as the point lies to the rectangle.
    MJDrawPoint Direction(MJDrawPoint client);
    void OnStep();
    // Moves one direction by whole units; true when the position changed.
    bool Move(bool vertical, int units);
    void KillTimer();

    bool m_on = false;
    double m_rateX = 0.0;
    double m_rateY = 0.0;

    MJWindowHandle m_window = 0;
    unsigned m_timerId = DefaultTimerId;
    bool m_timerRunning = false;
    MJDrawPoint m_point;
    std::uint32_t m_lastStep = 0;
    // What has gathered below a whole unit in each direction.
    double m_carryX = 0.0;
    double m_carryY = 0.0;
};
