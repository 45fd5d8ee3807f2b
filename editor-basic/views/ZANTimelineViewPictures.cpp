#include "editor-basic/views/ZANTimelineViewPictures.h"

#include <iterator>

#include "platform/draw/MJDrawResources.h"
#include "ui/MJUICommandBitmaps.h"

namespace
{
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
static_assert(std::size(ms_row_icons) == 4 && MJUIIsWellFormedPictures(ms_row_icons, 4));
} // namespace

void ZANAddTimelineViewPictures(const MJOSModule& module)
{
    MJAddBitmapResource(module, ZANTimelineBitmapRowIcons,
                        MJUICommandStrip(ms_row_icons, std::size(ms_row_icons)));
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
