/*
 * Works out new scroll positions from bar requests, wheel turns and thumb drags, without moving
 * anything itself. The request and wheel functions add their step in 64 bits and pass the sum
 * through one clamp, so an overshoot or an int overflow does not reach the caller. The thumb
 * functions read the window's own bar to recover a position that a request carries only in part.
 */
#include "platform/controls/MJScrollSteps.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/gui/MJScrollBarCore.h"
#include "platform/gui/MJWnd.h"

namespace
{
// Wide enough for a position plus or minus a page over the whole int range.
int Within(std::int64_t pos, const MJScrollSteps& steps)
{
    // std::clamp needs an upper bound not below the lower one, so an inverted range such as 0 to
    // -1 shrinks to min alone.
    const int last = std::max(steps.min, steps.max);
    return static_cast<int>(std::clamp<std::int64_t>(pos, steps.min, last));
}
} // namespace

int MJScrollSteps::LastPosition(int min, int max, int page)
{
    // The bar's own rule, so that a view and its bar end at the same place.
    MJScrollBarCore bar;
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page;
    info.nMin = min;
    info.nMax = max;
    // A negative page would turn into a huge unsigned one, so it counts as 0.
    info.nPage = static_cast<std::uint32_t>(std::max(page, 0));
    bar.SetInfo(info);
    return bar.MaxPos();
}

MJScrollSteps MJScrollSteps::OfBar(const MJScrollInfo& info)
{
    MJScrollSteps steps;
    steps.page = static_cast<int>(info.nPage);
    steps.min = info.nMin;
    // A range of 0 to 99 with a page of 10 ends at 90, where 90 to 99 still fill the page.
    steps.max = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{info.nMax} - info.nPage + 1,
                                                          std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    return steps;
}

std::optional<int> MJScrollRequestTarget(unsigned request, int pos, int thumb,
                                         const MJScrollSteps& steps)
{
    const std::int64_t from = pos;
    switch (request)
    {
    case MJSB::LineUp:
        return Within(from - steps.line, steps);
    case MJSB::LineDown:
        return Within(from + steps.line, steps);
    case MJSB::PageUp:
        return Within(from - steps.page, steps);
    case MJSB::PageDown:
        return Within(from + steps.page, steps);
    case MJSB::ThumbPosition:
    case MJSB::ThumbTrack:
        return Within(thumb, steps);
    case MJSB::Top:
        return Within(steps.min, steps);
    case MJSB::Bottom:
        return Within(steps.max, steps);
    default:
        return std::nullopt;
    }
}

int MJScrollWheelTarget(MJWheelLines& wheel, int delta, int pos, const MJScrollSteps& steps,
                        int linesPerNotch)
{
    const int lines = wheel.Take(delta, linesPerNotch);
    if (lines == 0)
        return pos;
    return Within(pos + std::int64_t{lines} * steps.line, steps);
}

int MJScrollTrackPosition(const MJWnd& window, int bar, int otherwise)
{
    MJScrollInfo info;
    info.fMask = MJSIF::TrackPos;
    return window.GetScrollInfo(bar, info) ? info.nTrackPos : otherwise;
}

int MJScrollThumbPosition(const MJWnd& window, int bar, int thumb)
{
    const int whole = MJScrollTrackPosition(window, bar, thumb);
    // With thumb 4464 and a bar at 70000 the low 16 bits agree, so 70000 is the answer; where they
    // differ, thumb stands.
    return (whole & 0xFFFF) == (thumb & 0xFFFF) ? whole : thumb;
}
