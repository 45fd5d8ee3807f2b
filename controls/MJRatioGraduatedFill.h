#pragma once
// Graduated fills drawn from colour stops (colour words 0xAABBGGRR, positions
// 0..255): the picture a gradient makes in a rectangle, the points a movie's
// linear gradient runs between, and the colour table both are built from.
//
// A linear fill runs along the angle (radians, clockwise on the screen from
// the x axis): position 0 at the rectangle's corner furthest back along that
// direction, 255 at the one furthest forward. A radial fill puts position 0
// at the corners (half the diagonal from the centre) and 255 at the centre.

#include <cstdint>
#include <vector>

#include "MJUTIL/MJRect.h"
#include "platform/draw/MJDrawTypes.h"

class MJRatioGraduatedFill
{
public:
    static constexpr int KindRadial = 5;
    static constexpr int KindLinear = 15;

    // Fills rect (clipped to the image) of a 32-bit image whose pixels are
    // 0xAARRGGBB words (bytes blue, green, red, alpha), stride bytes apart.
    // False, drawing nothing, for an unknown kind, no stop, no image or a
    // rectangle with no pixel in it.
    static bool DrawRatioFill(std::uint8_t* bits, int width, int height, int stride,
                              const MJDrawRect& rect, int kind, const std::uint32_t* colours,
                              const int* ratios, int count, double angle);

    // The ends of a linear gradient over rect at the angle: the extreme
    // projections of the rectangle's corners on the gradient's direction,
    // rounded to whole units.
    static void GetGradientStartEndPoints(MJPoint& start, MJPoint& end, const MJRect& rect,
                                          double angle);

    // Brings every ratio into 0..255; with ascending, a ratio below the one
    // before it is raised to it, so that the stops keep their colours and
    // run in order.
    static void RepairRatios(int* ratios, int count, bool ascending);

    // size pixels (0xAARRGGBB) from position 0 at index 0 to 255 at the last
    // index, interpolated between the stops (ratios in order); all 0 with no
    // stop, empty for a size below 1.
    static std::vector<std::uint32_t> Make32BitColourTable(const std::uint32_t* colours, int count,
                                                           const int* ratios, int size);

    // The colour word at a position (fractions allowed), each byte
    // interpolated between the stops on either side in position order; the
    // end stops' colours beyond them, 0 with no stop.
    static std::uint32_t GetColourAt(const std::uint32_t* colours, const int* ratios, int count,
                                     double position);

    // A colour word as a pixel of those images.
    static std::uint32_t ColourToPixel(std::uint32_t colour);
};
