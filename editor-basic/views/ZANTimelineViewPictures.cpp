/*
 * Holds the timeline view's pictures as text, one character per pixel, and hands them to a module
 * as a bitmap strip and six cursors. The data is constant and the work happens in a single
 * function, which keeps no state of its own. The row icons are checked at compile time and turned
 * into one strip, while the cursors are built from rows of text, each with a hot spot given as x
 * and y from the top left. One cursor is made at run time by laying a small box over the rows of
 * another. CursorFor in the placement window later loads cursors by the same ids, so registration
 * has to come first.
 */
#include "editor-basic/views/ZANTimelineViewPictures.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/MJDrawResources.h"
#include "ui/MJUICommandBitmaps.h"

namespace
{
// An icon's number is its position in this array, as the strip is built from the array in order.
// The two blank pictures hold places 2 and 3, and removing one would also break the count checked
// below. Each picture is 15 rows of 16 characters.
constexpr MJUICommandPicture ms_row_icons[] = {
    // 0 locked: a shut padlock
    {{
        "................",
        "................",
        ".....kkkkk......",
        "....kk...kk.....",
        "....k.....k.....",
        "....k.....k.....",
        "....k.....k.....",
        "...kkkkkkkkk....",
        "...kyyyyyyyk....",
        "...kyyykyyyk....",
        "...kyyykyyyk....",
        "...kyyyyyyyk....",
        "...kooooooook...",
        "...kkkkkkkkk....",
        "................",
    }},
    // 1 unlocked: the shackle swung open
    {{
        "..........kkkkk.",
        ".........kk...kk",
        ".........k.....k",
        ".........k.....k",
        ".........k......",
        ".........k......",
        ".........k......",
        "...kkkkkkkkk....",
        "...kyyyyyyyk....",
        "...kyyykyyyk....",
        "...kyyykyyyk....",
        "...kyyyyyyyk....",
        "...kooooooook...",
        "...kkkkkkkkk....",
        "................",
    }},
    // 2, 3 not used
    {{
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    }},
    {{
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    }},
};
// Stops the build when the number of pictures changes or one of them is malformed, so a slip in
// the drawings doesn't wait until the icons are shown.
static_assert(std::size(ms_row_icons) == 4 && MJUIIsWellFormedPictures(ms_row_icons, 4));

// clang-format off
// Moving rows: an arrow with a dotted box.
constexpr std::string_view ms_move_rows[] = {
    "                        ",
    " #                      ",
    " ##                     ",
    " #.#                    ",
    " #..#                   ",
    " #...#                  ",
    " #....#                 ",
    " #.....#                ",
    " #......#               ",
    " #.......#              ",
    " #........#             ",
    " #.....#####            ",
    " #..#..#                ",
    " #.# #..#               ",
    " ##  #..#               ",
    " #    #..#              ",
    "      #..#              ",
    "       ##               ",
    "                        ",
    "   .#.#.#.#.#.#.        ",
    "   #           #        ",
    "   .           .        ",
    "   #           #        ",
    "   .           .        ",
    "   #           #        ",
    "   .           .        ",
    "   #.#.#.#.#.#.#        ",
};
// Copying rows: the same with this plus in a box over it at (13, 14).
constexpr std::string_view ms_plus_rows[] = {
    "#########",
    "#.......#",
    "#...#...#",
    "#...#...#",
    "#.#####.#",
    "#...#...#",
    "#...#...#",
    "#.......#",
    "#########",
};
// clang-format on
} // namespace

// Registers the icon strip first and then the cursors, all into the module passed in. The calls
// don't depend on one another, except that the copy cursor's rows must be composed before they are
// used.
void ZANAddTimelineViewPictures(const MJOSModule& module)
{
    // The count comes from the array itself, so the strip can't fall out of step with the table.
    MJAddBitmapResource(module, ZANTimelineBitmapRowIcons,
                        MJUICommandStrip(ms_row_icons, std::size(ms_row_icons)));
    // The drawings above are views of constant text and can't be edited, so the copy cursor needs
    // strings of its own. The move cursor still uses the untouched rows.
    std::vector<std::string> copy(std::begin(ms_move_rows), std::end(ms_move_rows));
    // Lays the nine rows of the plus box over rows 14 to 22, columns 13 to 21. The drawing has 27
    // rows of 24 columns, so the box fits, and replacing nine characters with nine keeps each
    // row's length. For y = 5 it changes row 19, where it covers the top right corner of the
    // dotted box. A larger box or another position must stay inside these bounds.
    for (std::size_t y = 0; y < std::size(ms_plus_rows); ++y)
        copy[14 + y].replace(13, ms_plus_rows[y].size(), ms_plus_rows[y]);
    // The hot spot is the arrow's tip: row 0 and column 0 are blank, so the first drawn pixel is
    // at (1, 1).
    MJAddCursorResource(
        module, ZANTimelineCursorMoveRows,
        MJCursorFromRows({std::begin(ms_move_rows), std::end(ms_move_rows)}, MJDrawPoint(1, 1)));
    // Has the same hot spot as the move cursor, so the point aimed at doesn't shift when one
    // replaces the other.
    MJAddCursorResource(module, ZANTimelineCursorCopyRows,
                        MJCursorFromRows({copy.begin(), copy.end()}, MJDrawPoint(1, 1)));
    // The drawing is 18 wide and 13 high. Row 6 is the middle row, the shaft of the arrows, and
    // column 8 is the left one of the two middle columns, so the hot spot lies in the gap between
    // the two bars.
    MJAddCursorResource(module, ZANTimelineCursorResizeEnd,
                        MJCursorFromRows(
                            {
                                "      ##  ##      ",
                                "      #.##.#      ",
                                "      #.##.#      ",
                                "   #  #.##.#  #   ",
                                "  ##  #.##.#  ##  ",
                                " #.####.##.####.# ",
                                "#................#",
                                " #.####.##.####.# ",
                                "  ##  #.##.#  ##  ",
                                "   #  #.##.#  #   ",
                                "      #.##.#      ",
                                "      #.##.#      ",
                                "      ##  ##      ",
                            },
                            MJDrawPoint(8, 6)));
    // Here the arrow starts in the corner without a blank margin, so its tip is at (0, 0) and not
    // at (1, 1) as in the row cursors.
    MJAddCursorResource(module, ZANTimelineCursorPlaying,
                        MJCursorFromRows(
                            {
                                "#                ",
                                "##               ",
                                "#.#              ",
                                "#..#             ",
                                "#...#       ##   ",
                                "#....#      #.## ",
                                "#.....#     #..# ",
                                "#......#    #.#  ",
                                "#.......#   #.#  ",
                                "#....#####  #.#  ",
                                "#.##.#    ###.#  ",
                                "##  #.#  #....#  ",
                                "#   #.#  #....#  ",
                                "     #.#  ####   ",
                                "     #.#         ",
                                "      #          ",
                            },
                            MJDrawPoint(0, 0)));
    // Column 7 is the inside of the upright bar and row 5 the shaft of the arrows, so the hot spot
    // is where the two cross.
    MJAddCursorResource(module, ZANTimelineCursorMoveKey,
                        MJCursorFromRows(
                            {
                                "      ##        ",
                                "      #.#       ",
                                "   #  #.#  #    ",
                                "  ##  #.#  ##   ",
                                " #.####.####.#  ",
                                "#.............# ",
                                " #.####.####.#  ",
                                "  ##  #.#  ##   ",
                                "   #  #.#  #    ",
                                "      #.#       ",
                                "      ##        ",
                            },
                            MJDrawPoint(7, 5)));
    // The plus box is drawn straight into these rows, at columns 10 to 18 and rows 9 to 17, and
    // isn't taken from the shared box above. The arrows keep their place from the move cursor, so
    // (7, 5) is still their crossing; a change to one drawing's arrows must be made in both.
    MJAddCursorResource(module, ZANTimelineCursorCopyKey,
                        MJCursorFromRows(
                            {
                                "      ##            ",
                                "      #.#           ",
                                "   #  #.#  #        ",
                                "  ##  #.#  ##       ",
                                " #.####.####.#      ",
                                "#.............#     ",
                                " #.####.####.#      ",
                                "  ##  #.#  ##       ",
                                "   #  #.#  #        ",
                                "      #.# ######### ",
                                "      ##  #.......# ",
                                "          #...#...# ",
                                "          #...#...# ",
                                "          #.#####.# ",
                                "          #...#...# ",
                                "          #...#...# ",
                                "          #.......# ",
                                "          ######### ",
                            },
                            MJDrawPoint(7, 5)));
}
