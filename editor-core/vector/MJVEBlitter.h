#pragma once
// Software composition of 32-bit pixels with per-pixel alpha into a 32-bit
// buffer: copies of a rectangle (with a global opacity or an 8-bit mask) and
// copies through a 2D transformation (with a key colour, a colour range or an
// 8-bit transparency plane, and optionally repeating the source as a tile).
//
// Pixels are 0xAARRGGBB words, alpha 255 opaque. A buffer is a pointer to its
// first pixel and a row length in pixels; pixel (x, y) is word y * width + x.
// A source pixel s lands on a destination pixel d with an effective alpha a:
// nothing changes for a <= 0, d becomes s for a = 255, and otherwise each
// colour channel becomes floor((d * (255 - a) + s * a) / 255) with alpha 255.
//
// Nothing is written or read outside the rectangles the caller names, nor
// outside the rows of the given lengths: a destination or source rectangle
// reaching past the left or right end of its rows, or above the first row,
// is cut to the rows. Empty rectangles, empty images, tiles without area and
// transformations that cannot be inverted draw nothing.

#include <cstdint>

#include "basic/MJImage2.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"

class MJVEBlitter
{
public:
    // Plain blits. The source pixel at sourcePoint lands on the destination
    // rectangle's top-left corner; the area is the destination rectangle cut
    // to the destination bounds and to the source bounds moved to match.
    // Bounds name the coordinates of a buffer that exist (right and bottom
    // excluded).
    static void BlitRGBA(std::uint32_t* destination, int destinationWidth,
                         const MJDrawRect& destinationBounds, const std::uint32_t* source,
                         int sourceWidth, const MJDrawRect& sourceBounds,
                         const MJDrawRect& destinationRect, const MJDrawPoint& sourcePoint);
    // The source's alpha scaled by min(opacity, 255) / 255.
    static void BlitRGBATrans(std::uint32_t* destination, int destinationWidth,
                              const MJDrawRect& destinationBounds, const std::uint32_t* source,
                              int sourceWidth, const MJDrawRect& sourceBounds,
                              const MJDrawRect& destinationRect, const MJDrawPoint& sourcePoint,
                              unsigned opacity);
    // The source's alpha scaled by the mask byte / 255; the mask byte at
    // maskPoint belongs to the destination rectangle's top-left corner, and
    // the area is cut to the mask's bounds too.
    static void BlitRGBAAlphaMask(std::uint32_t* destination, int destinationWidth,
                                  const MJDrawRect& destinationBounds, const std::uint32_t* source,
                                  int sourceWidth, const MJDrawRect& sourceBounds,
                                  const MJDrawRect& destinationRect, const MJDrawPoint& sourcePoint,
                                  const std::uint8_t* mask, int maskWidth,
                                  const MJDrawRect& maskBounds, const MJDrawPoint& maskPoint);

    // The same on images: their whole pictures are the bounds. Images must be
    // 32 bits deep (the mask 8 bits); others draw nothing.
    static void BlitRGBA(MJImage2* destination, MJImage2* source, const MJDrawRect& destinationRect,
                         const MJDrawPoint& sourcePoint);
    static void BlitRGBATrans(MJImage2* destination, MJImage2* source,
                              const MJDrawRect& destinationRect, const MJDrawPoint& sourcePoint,
                              unsigned opacity);
    static void BlitRGBAAlphaMask(MJImage2* destination, MJImage2* source,
                                  const MJDrawRect& destinationRect, const MJDrawPoint& sourcePoint,
                                  MJImage2* mask, const MJDrawPoint& maskPoint);

    // Transformed blits. t maps destination coordinates to source ones (the
    // inverse of the picture's placement): destination pixel (x, y) shows the
    // source pixel nearest t(x, y), when that lies in the source rectangle.
    // Within the destination rectangle only the pixels the source can reach
    // are visited. With a tile, the source rectangle is the area the tile
    // repeats over: a position in it is wrapped into the tile (a negative
    // offset wraps to the tile's far end), and a pixel the wrap lands on
    // outside the source rectangle or its rows is left out.
    static void TransBlit32(std::uint32_t* destination, int destinationWidth,
                            const MJDrawRect& destinationRect, const std::uint32_t* source,
                            int sourceWidth, const MJDrawRect& sourceRect,
                            const MJGeometry::MJTransformation2D& t, const MJDrawRect* tile);
    // Leaves out source pixels equal to the key, a 0xAABBGGRR value compared
    // with the whole pixel (its top byte with the alpha).
    static void TransBlit32Transparent(std::uint32_t* destination, int destinationWidth,
                                       const MJDrawRect& destinationRect,
                                       const std::uint32_t* source, int sourceWidth,
                                       const MJDrawRect& sourceRect,
                                       const MJGeometry::MJTransformation2D& t,
                                       std::uint32_t keyColour, const MJDrawRect* tile);
    // Leaves out source pixels whose red, green and blue each lie between
    // those of low and high (0x00BBGGRR values), both ends included.
    static void TransBlit32Transparent2(std::uint32_t* destination, int destinationWidth,
                                        const MJDrawRect& destinationRect,
                                        const std::uint32_t* source, int sourceWidth,
                                        const MJDrawRect& sourceRect,
                                        const MJGeometry::MJTransformation2D& t,
                                        std::uint32_t lowColour, std::uint32_t highColour,
                                        const MJDrawRect* tile);
    // The source's alpha scaled by (255 - transparency) / 255, the plane's
    // first byte belonging to the destination rectangle's top-left pixel and
    // its rows planeWidth bytes apart.
    static void TransBlit32Alpha(std::uint32_t* destination, int destinationWidth,
                                 const MJDrawRect& destinationRect, const std::uint32_t* source,
                                 int sourceWidth, const MJDrawRect& sourceRect,
                                 const MJGeometry::MJTransformation2D& t, const MJDrawRect* tile,
                                 const std::uint8_t* transparency, int planeWidth);
};
