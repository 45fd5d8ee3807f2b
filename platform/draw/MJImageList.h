#pragma once
// Image lists: equal-sized small pictures (toolbar buttons, tree and list
// icons) kept with a transparency mask. A list cut from a strip takes one
// colour (usually magenta) as transparent.

#include <cstdint>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

namespace MJImageDraw
{
constexpr unsigned Normal = 0x0;      // transparent pixels leave the picture untouched
constexpr unsigned Transparent = 0x1; // the same
constexpr unsigned Blend25 = 0x2;     // mixed a quarter with the highlight colour
constexpr unsigned Blend50 = 0x4;     // mixed half with the highlight colour
} // namespace MJImageDraw

// The colour that marks transparent pixels in strips and extracted images.
constexpr MJColour MJMaskColour = MJRGB(255, 0, 255);

class MJImageList
{
public:
    MJImageList();
    MJImageList(MJImageList&& other) noexcept;
    MJImageList& operator=(MJImageList&& other) noexcept;
    MJImageList(const MJImageList&) = delete;
    MJImageList& operator=(const MJImageList&) = delete;
    ~MJImageList();

    // An empty list of images of the given size. False for a size below 1.
    bool Create(int width, int height);
    // A list of images width pixels wide cut from a strip as high as they
    // are; pixels of maskColour are transparent. False when the strip is
    // empty or narrower than one image.
    bool Create(const MJBitmap& strip, int width, MJColour maskColour);
    bool IsCreated() const { return m_width > 0; }

    // Appends the images of a strip (as many whole images as it holds);
    // answers the index of the first, or -1. Pixels of maskColour become
    // transparent.
    int Add(const MJBitmap& strip, MJColour maskColour);
    // With a mask picture of the same size: white marks transparent pixels,
    // any other colour opaque ones. Without a mask every pixel is opaque.
    int Add(const MJBitmap& strip, const MJBitmap* mask);
    // Replaces one image; false for an index not in the list.
    bool Replace(int index, const MJBitmap& image, MJColour maskColour);
    // Copies image source over image target, or swaps the two.
    bool Copy(int target, int source, bool swap);
    // Removes one image (the ones after it move up), or all with -1.
    bool Remove(int index);

    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    MJDrawSize GetImageSize() const { return {m_width, m_height}; }
    bool IsTransparent(int index, int x, int y) const;

    bool Draw(MJDC& dc, int index, MJDrawPoint at, unsigned style) const;
    // One image as a bitmap of the list's image size, its transparent pixels
    // in magenta (so that adding it back with magenta keeps them so). An
    // empty bitmap for an index not in the list.
    MJBitmap ExtractBitmap(int index) const;

private:
    struct Image
    {
        MJBitmap pixels;
        std::vector<std::uint8_t> opaque; // one byte per pixel, rows of the image width
    };
    int AddStrip(const MJBitmap& strip, const MJBitmap* mask, const MJColour* maskColour);
    Image Cut(const MJBitmap& strip, int left, const MJBitmap* mask,
              const MJColour* maskColour) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Image> m_images;
};
