/*
 * Draws a bar with a sliding thumb and turns mouse, timer and key input into positions, which the
 * parent hears of as scroll messages. User input moves the thumb through MoveTo, which clamps and
 * repaints, and then calls Notify; positions set by message send no notification. PlaceOf maps a
 * position to a pixel along the bar and PosAt maps it back, while GetAcross lays out the other
 * direction and Oriented swaps the axes, so that the geometry is written once for both
 * orientations. m_pressed holds what the current button press does, from OnLButtonDown until
 * EndTracking clears it.
 */
#include "platform/controls/MJTrackBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr unsigned RepeatTimer = 1;
constexpr int Half = MJTrackBar::ThumbWidth / 2;
// From the client area's edge to the thumb's centre at the minimum.
constexpr int EndMargin = Half + 3;
// Room across the bar for one row of tics: a gap and the longest tic.
constexpr int TicSpace = 6;
constexpr int TicLength = 3;
constexpr int EndTicLength = 4;

// a * b / c rounded to the nearest, for c > 0.
std::int64_t Scale(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Halves round away from zero on both sides: 7 / 2 gives (14 + 2) / 4 = 4, and -7 / 2 gives
    // -4. The negative branch is needed because integer division cuts towards zero.
    std::int64_t n = a * b;
    return n >= 0 ? (2 * n + c) / (2 * c) : -((-2 * n + c) / (2 * c));
}
} // namespace

MJTrackBar::MJTrackBar()
{
    MJRegisterControlClasses();
}

bool MJTrackBar::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "TrackBar", "", style | MJWS::Child, rect, parent, id);
}

std::intptr_t MJTrackBar::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJTBM::GetPos:
        return m_pos;
    case MJTBM::GetRangeMin:
        return m_min;
    case MJTBM::GetRangeMax:
        return m_max;
    case MJTBM::SetPos:
        if (MoveTo(static_cast<int>(msg.data)) && msg.param)
            Redraw();
        return 0;
    case MJTBM::SetRange:
    {
        // Both limits travel as signed 16-bit halves, the minimum in the low one: 0x0064FFF6 sets
        // -10 to 100. Wider limits need SetRangeMin and SetRangeMax.
        auto data = static_cast<std::uint32_t>(msg.data);
        SetRange(static_cast<std::int16_t>(data & 0xFFFF), static_cast<std::int16_t>(data >> 16),
                 msg.param != 0);
        return 0;
    }
    case MJTBM::SetRangeMin:
    {
        // The value just set wins: a maximum below it follows it.
        int min = static_cast<int>(msg.data);
        SetRange(min, std::max(min, m_max), msg.param != 0);
        return 0;
    }
    case MJTBM::SetRangeMax:
    {
        // Here the maximum wins: a minimum above it is pulled down to it.
        int max = static_cast<int>(msg.data);
        SetRange(std::min(m_min, max), max, msg.param != 0);
        return 0;
    }
    case MJTBM::GetTic:
    {
        // The index counts from zero over the sorted inner tics; the tics at the two ends are not
        // among them. An index past the last one answers -1.
        std::vector<int> tics = InnerTics();
        return msg.param < tics.size() ? tics[msg.param] : -1;
    }
    case MJTBM::GetTicPos:
    {
        std::vector<int> tics = InnerTics();
        return msg.param < tics.size() ? PlaceOf(tics[msg.param]) : -1;
    }
    case MJTBM::SetTic:
    {
        int pos = static_cast<int>(msg.data);
        // The ends have their own tics, so only positions strictly between them are taken.
        if (pos <= m_min || pos >= m_max)
            return 0;
        // Inserting at the lower bound keeps m_tics sorted and free of duplicates. A tic that is
        // already there still answers 1.
        auto at = std::lower_bound(m_tics.begin(), m_tics.end(), pos);
        if (at == m_tics.end() || *at != pos)
            m_tics.insert(at, pos);
        Redraw();
        return 1;
    }
    case MJTBM::ClearTics:
        m_tics.clear();
        // Without this the AutoTicks style would bring its tics back at the next paint.
        m_ticFreq = 0;
        if (msg.param)
            Redraw();
        return 0;
    case MJTBM::GetNumTics:
        // The 2 stands for the end tics, which InnerTics leaves out: a range of 0 to 10 with
        // automatic tics each 5 answers 3.
        return (GetStyle() & MJTBS::NoTicks) ? 0
                                             : static_cast<std::intptr_t>(InnerTics().size() + 2);
    case MJTBM::SetTicFreq:
        m_ticFreq = static_cast<int>(msg.param);
        Redraw();
        return 0;
    case MJTBM::SetPageSize:
    {
        int previous = m_page;
        m_page = static_cast<int>(msg.data);
        // From now on SetRange leaves the page size alone instead of deriving it from the range.
        m_pageSet = true;
        return previous;
    }
    case MJTBM::GetPageSize:
        return m_page;
    case MJTBM::SetLineSize:
    {
        int previous = m_line;
        m_line = static_cast<int>(msg.data);
        return previous;
    }
    case MJTBM::GetLineSize:
        return m_line;
    case MJTBM::GetThumbRect:
        if (auto* rect = reinterpret_cast<MJDrawRect*>(msg.data))
            *rect = ThumbRect();
        return 0;
    case MJTBM::GetChannelRect:
        if (auto* rect = reinterpret_cast<MJDrawRect*>(msg.data))
            *rect = ChannelRect();
        return 0;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

// Restores what the rest relies on: m_min <= m_max, m_pos within them and stored tics strictly
// between them. A maximum below the minimum is raised to it.
void MJTrackBar::SetRange(int min, int max, bool redraw)
{
    m_min = min;
    m_max = std::max(min, max);
    // A fifth of the range, at least 1: 0 to 100 pages by 20, 0 to 3 by 1. The difference is taken
    // in 64 bits because the full int range does not fit in an int.
    if (!m_pageSet)
        m_page = static_cast<int>(std::max<std::int64_t>(1, (std::int64_t{m_max} - m_min) / 5));
    m_pos = std::clamp(m_pos, m_min, m_max);
    // Tics outside the new range go.
    std::erase_if(m_tics, [&](int tic) { return tic <= m_min || tic >= m_max; });
    if (redraw)
        Redraw();
}

// Answers whether the clamped position differs from the old one, which callers use to decide on
// notifying. Any pos may be passed, also one beyond the range.
bool MJTrackBar::MoveTo(int pos)
{
    pos = std::clamp(pos, m_min, m_max);
    if (pos == m_pos)
        return false;
    m_pos = pos;
    Redraw();
    return true;
}

void MJTrackBar::Redraw()
{
    Invalidate(false);
    // Paints at once rather than with a later paint message, so the thumb is already in its new
    // place when the parent is notified.
    UpdateWindow();
}

// Merges the tics set one by one with the automatic ones into a sorted list without duplicates. It
// is built anew at each call, so it follows the size of the window as well as the range.
std::vector<int> MJTrackBar::InnerTics() const
{
    if (GetStyle() & MJTBS::NoTicks)
        return {};
    std::vector<int> tics = m_tics;
    if ((GetStyle() & MJTBS::AutoTicks) && m_ticFreq > 0)
    {
        // More than one tic a pixel would show nothing more (and a wide range would make
        // billions): the step grows to keep them a pixel apart.
        std::int64_t range = std::int64_t{m_max} - m_min;
        // At least 1, since a bar too short for any travel would otherwise divide by zero below.
        std::int64_t pixels = std::max(1, LastPlace() - FirstPlace());
        // Rounded up: a range of 1000 over 100 pixels with frequency 1 gives (1000 + 99) / 100 =
        // 10, so the tics fall on 10, 20 and so on up to 990. The 64-bit loop cannot overflow when
        // m_max is near the int limit.
        std::int64_t step = std::max<std::int64_t>(m_ticFreq, (range + pixels - 1) / pixels);
        for (std::int64_t tic = std::int64_t{m_min} + step; tic < m_max; tic += step)
            tics.push_back(static_cast<int>(tic));
    }
    std::sort(tics.begin(), tics.end());
    tics.erase(std::unique(tics.begin(), tics.end()), tics.end());
    return tics;
}

// Geometry.

int MJTrackBar::Length() const
{
    MJDrawRect client = GetClientRect();
    return IsVertical() ? client.Height() : client.Width();
}

int MJTrackBar::Thickness() const
{
    MJDrawRect client = GetClientRect();
    return IsVertical() ? client.Width() : client.Height();
}

int MJTrackBar::FirstPlace() const
{
    return EndMargin;
}

int MJTrackBar::LastPlace() const
{
    // Never less than FirstPlace, so on a very short bar the travel is zero, not negative.
    return std::max(EndMargin, Length() - 1 - EndMargin);
}

int MJTrackBar::PlaceOf(int pos) const
{
    // An empty range has a single place; going on would divide by zero.
    if (m_max <= m_min)
        return FirstPlace();
    return FirstPlace() +
           static_cast<int>(Scale(std::int64_t{pos} - m_min, LastPlace() - FirstPlace(),
                                  std::int64_t{m_max} - m_min));
}

int MJTrackBar::PosAt(int place) const
{
    int span = LastPlace() - FirstPlace();
    if (span <= 0)
        return m_min;
    // A pointer dragged past either end thus gives exactly m_min or m_max. In between the nearest
    // position is taken: 51 pixels into a travel of 200, over 0 to 100, is 25.5 and becomes 26.
    place = std::clamp(place, FirstPlace(), LastPlace());
    return static_cast<int>(m_min + Scale(place - FirstPlace(), std::int64_t{m_max} - m_min, span));
}

MJTrackBar::Across MJTrackBar::GetAcross() const
{
    Across across;
    std::uint32_t style = GetStyle();
    bool tics = !(style & MJTBS::NoTicks);
    // Top alone puts the tics before the thumb, Both on either side, and neither flag after it;
    // NoTicks overrides them all.
    across.ticsBefore = tics && (style & (MJTBS::Top | MJTBS::Both));
    across.ticsAfter = tics && (!(style & MJTBS::Top) || (style & MJTBS::Both));
    int sides = (across.ticsBefore ? 1 : 0) + (across.ticsAfter ? 1 : 0);
    int thickness = Thickness();
    // What is left after a margin of 4 and the tic rows, limited to 4 up to MaxThumbLength, but no
    // longer than the bar is thick. With thickness 20 and one row: 20 - 4 - 6 = 10, if the maximum
    // allows it.
    across.thumbLength =
        std::min(thickness, std::clamp(thickness - 4 - sides * TicSpace, 4, MaxThumbLength));
    // Thumb and tic rows are centred as one block, and a row before the thumb pushes it along by
    // TicSpace. In the example above the thumb starts at (20 - 10 - 6) / 2 = 2, or at 8 when the
    // row comes first.
    across.thumbStart = std::max(0, (thickness - across.thumbLength - sides * TicSpace) / 2 +
                                        (across.ticsBefore ? TicSpace : 0));
    // A thumb with tics on one side points at them; the channel runs through its body.
    int point = sides == 1 ? Half : 0;
    int body = across.thumbLength - point;
    across.channelCentre =
        across.thumbStart + (across.ticsBefore && sides == 1 ? point : 0) + body / 2;
    return across;
}

MJDrawRect MJTrackBar::Oriented(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const
{
    if (IsVertical())
        return MJDrawRect(acrossStart, alongStart, acrossEnd, alongEnd);
    return MJDrawRect(alongStart, acrossStart, alongEnd, acrossEnd);
}

MJDrawRect MJTrackBar::ThumbRect() const
{
    Across across = GetAcross();
    int place = PlaceOf(m_pos);
    // The right edge is exclusive, hence the + 1: the thumb covers Half pixels on either side of
    // its centre pixel.
    return Oriented(place - Half, place + Half + 1, across.thumbStart,
                    across.thumbStart + across.thumbLength);
}

MJDrawRect MJTrackBar::ChannelRect() const
{
    Across across = GetAcross();
    // Reaches Half past the first and last centres, so the channel is as long as all the thumb can
    // cover.
    return Oriented(FirstPlace() - Half, LastPlace() + Half + 1, across.channelCentre - 2,
                    across.channelCentre + 2);
}

// Input.

void MJTrackBar::Notify(unsigned code, int pos)
{
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(IsVertical() ? MJMsg::VScroll : MJMsg::HScroll,
                            (static_cast<std::uintptr_t>(pos & 0xFFFF) << 16) | code, GetHandle());
}

void MJTrackBar::Step(unsigned code, int pos)
{
    // A step that ends where the thumb already stands, such as one at the end of the range, sends
    // nothing.
    if (MoveTo(pos))
        Notify(code);
}

void MJTrackBar::OnLButtonDown(unsigned, MJDrawPoint point)
{
    if (!IsWindowEnabled() || m_pressed != Press::None)
        return;
    // Changing the focus runs other handlers, which may destroy this window; its members must not
    // be touched then.
    MJWndAlive alive(*this);
    SetFocus();
    if (!alive)
        return;
    m_pointer = Along(point);
    SetCapture();
    if (ThumbRect().Contains(point))
    {
        m_pressed = Press::Thumb;
        // Keeps the grabbed spot of the thumb under the pointer: taken 3 pixels right of the
        // centre, a pointer at 103 later puts the centre at 100.
        m_dragOffset = m_pointer - PlaceOf(m_pos);
        return;
    }
    m_pressed = m_pointer < PlaceOf(m_pos) ? Press::PageUp : Press::PageDown;
    m_firstRepeat = true;
    // Started before the first page, because the parent's handler may end the press, and
    // EndTracking must find the timer in order to stop it.
    MJMessageQueue::SetTimer(this, RepeatTimer, FirstRepeatMs);
    PageTowardsPointer();
}

void MJTrackBar::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    // The second press of a quick pair arrives as a double click; it has to page or grab like any
    // other.
    OnLButtonDown(keys, point);
}

void MJTrackBar::PageTowardsPointer()
{
    // Pages go on until the thumb reaches the pointer.
    int place = PlaceOf(m_pos);
    // The direction is the one chosen at the press, so a thumb that jumps past the pointer stays
    // there instead of swinging back and forth. The timer keeps running, and paging resumes if the
    // pointer moves further that way.
    if (m_pressed == Press::PageUp && m_pointer < place - Half)
        Step(MJTBC::PageUp,
             static_cast<int>(std::max<std::int64_t>(INT32_MIN, std::int64_t{m_pos} - m_page)));
    else if (m_pressed == Press::PageDown && m_pointer > place + Half)
        Step(MJTBC::PageDown,
             static_cast<int>(std::min<std::int64_t>(INT32_MAX, std::int64_t{m_pos} + m_page)));
}

void MJTrackBar::OnTimer(unsigned id)
{
    if (id != RepeatTimer || (m_pressed != Press::PageUp && m_pressed != Press::PageDown))
        return;
    // The first tick comes after the longer wait of FirstRepeatMs; from then on the timer runs at
    // RepeatMs.
    if (m_firstRepeat)
    {
        m_firstRepeat = false;
        MJMessageQueue::SetTimer(this, RepeatTimer, RepeatMs);
    }
    PageTowardsPointer();
}

void MJTrackBar::OnMouseMove(unsigned, MJDrawPoint point)
{
    if (m_pressed == Press::None)
        return;
    // During a paging press this only moves the target that PageTowardsPointer compares with; the
    // thumb itself waits for the timer.
    m_pointer = Along(point);
    if (m_pressed == Press::Thumb && MoveTo(PosAt(m_pointer - m_dragOffset)))
        Notify(MJTBC::ThumbTrack, m_pos);
}

void MJTrackBar::OnLButtonUp(unsigned, MJDrawPoint)
{
    if (m_pressed != Press::None)
        EndTracking(true);
}

// Ends a press of either kind. released is false when the press was broken off by lost capture,
// cancel mode or disabling: ThumbPosition is then left out, but EndTrack is still sent and the
// thumb stays where it was dragged.
void MJTrackBar::EndTracking(bool released)
{
    Press pressed = m_pressed;
    // Cleared before the capture is released, since that can call OnCaptureChanged, which would
    // otherwise come back in here and notify twice.
    m_pressed = Press::None;
    MJMessageQueue::KillTimer(this, RepeatTimer);
    MJWndAlive alive(*this);
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    if (!alive)
        return;
    if (pressed == Press::Thumb && released)
        Notify(MJTBC::ThumbPosition, m_pos);
    // Asked again because the parent may have destroyed the bar while handling ThumbPosition.
    if (alive)
        Notify(MJTBC::EndTrack);
}

void MJTrackBar::OnCaptureChanged(MJWindowHandle newCapture)
{
    // The bar's own handle means that it took the capture itself, which must not end the press.
    if (m_pressed != Press::None && newCapture != GetHandle())
        EndTracking(false);
}

void MJTrackBar::OnCancelMode()
{
    if (m_pressed != Press::None)
        EndTracking(false);
}

namespace
{
// Shared by OnKeyDown and OnKeyUp, so that EndTrack is sent for the same keys that can move the
// thumb.
bool IsTrackKey(unsigned key)
{
    switch (key)
    {
    case MJVK::Left:
    case MJVK::Up:
    case MJVK::Right:
    case MJVK::Down:
    case MJVK::Prior:
    case MJVK::Next:
    case MJVK::Home:
    case MJVK::End:
        return true;
    default:
        return false;
    }
}

int Offset(int pos, int by)
{
    // Stops at the int limits: a wrapped sum would change sign, and MoveTo would then clamp it to
    // the wrong end of the range.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{pos} + by, INT32_MIN, INT32_MAX));
}
} // namespace

void MJTrackBar::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    if (!IsWindowEnabled() || !IsTrackKey(key))
        return MJTypedWnd::OnKeyDown(key, keyData);
    switch (key)
    {
    case MJVK::Left:
    case MJVK::Up:
        Step(MJTBC::LineUp, Offset(m_pos, -m_line));
        break;
    case MJVK::Right:
    case MJVK::Down:
        Step(MJTBC::LineDown, Offset(m_pos, m_line));
        break;
    case MJVK::Prior:
        Step(MJTBC::PageUp, Offset(m_pos, -m_page));
        break;
    case MJVK::Next:
        Step(MJTBC::PageDown, Offset(m_pos, m_page));
        break;
    case MJVK::Home:
        Step(MJTBC::Top, m_min);
        break;
    case MJVK::End:
        Step(MJTBC::Bottom, m_max);
        break;
    default:
        break;
    }
}

void MJTrackBar::OnKeyUp(unsigned key, std::uint32_t keyData)
{
    if (!IsWindowEnabled() || !IsTrackKey(key))
        return MJTypedWnd::OnKeyUp(key, keyData);
    // A held key repeats OnKeyDown and steps each time, while the release closes the series with
    // one EndTrack, even if no step moved the thumb.
    Notify(MJTBC::EndTrack);
}

void MJTrackBar::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    m_focus = true;
    Redraw();
}

void MJTrackBar::OnKillFocus(MJWindowHandle next)
{
    MJTypedWnd::OnKillFocus(next);
    m_focus = false;
    Redraw();
}

void MJTrackBar::OnEnable(bool enabled)
{
    // A disabled bar must not go on paging or dragging, so a press in progress is broken off
    // before the repaint.
    if (!enabled && m_pressed != Press::None)
        EndTracking(false);
    Redraw();
}

unsigned MJTrackBar::OnGetDlgCode(unsigned, const MJMessage*)
{
    // In a dialog the arrow keys would otherwise move the focus to another control.
    return MJDlgCode::WantArrows;
}

// Drawing.

bool MJTrackBar::OnEraseBkgnd(MJDC&)
{
    // Claims the erasing as done: OnPaint fills the whole client area, and erasing first would
    // only flicker.
    return true;
}

void MJTrackBar::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    Across across = GetAcross();

    MJDrawRect channel = ChannelRect();
    dc.DrawEdge(channel, MJEdge::Sunken, MJBorder::Rect);

    MJColour ink = MJGetSysColour(MJSysColour::BtnText);
    auto tic = [&](int pos, int length)
    {
        int place = PlaceOf(pos);
        if (across.ticsAfter)
        {
            // A gap of 2 plus EndTicLength fills the 6 pixels of TicSpace that GetAcross set
            // aside.
            int from = across.thumbStart + across.thumbLength + 2;
            dc.FillSolidRect(Oriented(place, place + 1, from, from + length), ink);
        }
        if (across.ticsBefore)
        {
            int to = across.thumbStart - 2;
            dc.FillSolidRect(Oriented(place, place + 1, to - length, to), ink);
        }
    };
    if (across.ticsBefore || across.ticsAfter)
    {
        tic(m_min, EndTicLength);
        tic(m_max, EndTicLength);
        for (int pos : InnerTics())
            tic(pos, TicLength);
    }

    // Drawn after the channel, which runs beneath it.
    DrawThumb(dc, ThumbRect(), across);
    if (m_focus)
        MJClassicDraw::DrawFocusRect(dc, client);
}

void MJTrackBar::DrawThumb(MJDC& dc, const MJDrawRect& thumb, const Across& across) const
{
    bool vertical = IsVertical();
    bool pointAfter = across.ticsAfter && !across.ticsBefore;
    bool pointBefore = across.ticsBefore && !across.ticsAfter;
    int length = across.thumbLength;
    // Whether a pixel (client coordinates) lies on the thumb: a body and, towards a single
    // row of tics, a point.
    auto inside = [&](int x, int y)
    {
        if (!thumb.Contains(MJDrawPoint(x, y)))
            return false;
        // u runs along the bar and v across it, from the flat end of the thumb to its point; for a
        // point on the near side v is mirrored so that one formula serves both.
        int u = vertical ? y - thumb.top : x - thumb.left;
        int v = vertical ? x - thumb.left : y - thumb.top;
        if (pointBefore)
            v = length - 1 - v;
        else if (!pointAfter)
            return true;
        int body = length - Half;
        // Past the body each row is narrower by a pixel on both sides. With Half 5 and length 20
        // the body is rows 0 to 14, row 15 allows 4 pixels off the centre and row 19 only the tip.
        return v < body || std::abs(u - Half) <= length - 1 - v;
    };
    MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    MJColour dark = MJGetSysColour(MJSysColour::DkShadow3D);
    // Light falls from the top left: edges facing up or left are light, the others dark
    // with a shadow inside them.
    for (int y = thumb.top; y < thumb.bottom; ++y)
        for (int x = thumb.left; x < thumb.right; ++x)
        {
            if (!inside(x, y))
                continue;
            MJColour colour = face;
            // The order of the tests decides the corners: a pixel on both a light and a dark edge,
            // such as the bottom left one, comes out light.
            if (!inside(x - 1, y) || !inside(x, y - 1))
                colour = light;
            else if (!inside(x + 1, y) || !inside(x, y + 1))
                colour = dark;
            else if (!inside(x + 2, y) || !inside(x, y + 2) || !inside(x + 1, y + 1))
                colour = shadow;
            dc.SetPixel(x, y, colour);
        }
    if (!IsWindowEnabled())
    {
        // A disabled thumb shows the dithered face of a track inside its edges.
        MJDrawRect inner = thumb.Deflate(2, 2);
        // The start of each row makes x + y even, which gives a checkerboard: with left 3 and y 4
        // it begins at x 4. The tests two pixels to the right and below keep the dots off the dark
        // edge and its shadow.
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left + ((inner.left + y) & 1); x < inner.right; x += 2)
                if (inside(x, y) && inside(x + 2, y) && inside(x, y + 2))
                    dc.SetPixel(x, y, light);
    }
}
