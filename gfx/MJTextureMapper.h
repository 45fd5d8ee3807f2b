#pragma once
// Maps a triangle of a texture onto a triangle of a destination surface,
// span by span, and fills quadrilaterals pixel by pixel.
//
// A destination pixel belongs to a triangle or quadrilateral when its centre
// lies inside; a centre exactly on an edge belongs to the shape on its right
// (larger x), and one exactly on a horizontal edge to the shape below. So two
// shapes that share an edge cover every pixel along it exactly once.
//
// Nothing is ever written outside the destination surface's rectangle, and
// every texture coordinate handed to a span function lies inside the source
// surface's rectangle: a span writer may index the texel at row v >> 16,
// column u >> 16 without a check.

#include <cstddef>
#include <cstdint>

class MJTexMapData;

// One horizontal span of destination pixels xFirst..xLast (inclusive) of one
// row: destination points at pixel xFirst. textureBits is the texture's top
// row and textureRowBytes the step to the next row down. u, v are the texture
// coordinates of the first pixel in 16.16 fixed point, du, dv their steps
// from one pixel to the next.
using MJTexMapSpanFunction = void (*)(const std::uint8_t* textureBits,
                                      std::ptrdiff_t textureRowBytes, std::uint32_t* destination,
                                      int xFirst, int xLast, std::int32_t u, std::int32_t v,
                                      std::int32_t du, std::int32_t dv, std::intptr_t parameter);
// One destination pixel of a fill.
using MJTexMapPixelFunction = void (*)(std::uint32_t* pixel, std::intptr_t parameter);

class MJTextureMapper
{
public:
    // Maps the data's source triangle onto its destination triangle. False,
    // with nothing drawn, when a surface is missing or not valid, or the
    // destination triangle has no area or coordinates out of range. The
    // destination is always clipped to its surface's rectangle: clip is taken
    // for callers that pass it, and no unclipped form is offered.
    static bool Map(MJTexMapData& data, MJTexMapSpanFunction span, std::intptr_t parameter,
                    bool clip);
    // Calls the function once for every destination pixel of the data's
    // quadrilateral (its vertex count is 4) or triangle (3). Shapes that
    // cross themselves are filled by the even-odd rule. False, with nothing
    // done, when the destination is missing or not valid or a coordinate is
    // out of range; clip as for Map.
    static bool Fill(MJTexMapData& data, MJTexMapPixelFunction pixel, std::intptr_t parameter,
                     bool clip);
};
