#include "controls/MJCommonCursors.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
// The cursor over a horizontal divider: the bar between two panels, one
// above the other, with arrows up and down. '#' black, '.' white.
const std::vector<std::string_view> ms_splitHorizontalRows = {
    "        .        ", //
    "       .#.       ", //
    "      .###.      ", //
    "     .#####.     ", //
    "     ...#...     ", //
    "       .#.       ", //
    ".................", //
    ".###############.", //
    ".................", //
    ".###############.", //
    ".................", //
    "       .#.       ", //
    "     ...#...     ", //
    "     .#####.     ", //
    "      .###.      ", //
    "       .#.       ", //
    "        .        ", //
};
constexpr MJDrawPoint ms_splitHotSpot(8, 8);

MJCursor MakeSplitHorizontal()
{
    return MJCursor(MJCursorFromRows(ms_splitHorizontalRows, ms_splitHotSpot));
}

// The same picture turned a quarter: a vertical bar with arrows left and right.
MJCursor MakeSplitVertical()
{
    std::vector<std::string> turned(ms_splitHorizontalRows[0].size(),
                                    std::string(ms_splitHorizontalRows.size(), ' '));
    for (std::size_t y = 0; y < ms_splitHorizontalRows.size(); ++y)
        for (std::size_t x = 0; x < ms_splitHorizontalRows[y].size(); ++x)
            turned[x][y] = ms_splitHorizontalRows[y][x];
    std::vector<std::string_view> rows(turned.begin(), turned.end());
    return MJCursor(MJCursorFromRows(rows, {ms_splitHotSpot.y, ms_splitHotSpot.x}));
}
} // namespace

MJCursor MJCommonCursors::Get(int value)
{
    static const MJCursor ms_splitHorizontal = MakeSplitHorizontal();
    static const MJCursor ms_splitVertical = MakeSplitVertical();
    switch (value)
    {
    case CursorSplitHorizontal:
        return ms_splitHorizontal;
    case CursorSplitVertical:
        return ms_splitVertical;
    default:
        return MJStandardCursor::Arrow;
    }
}
