#pragma once
// The editor's image: a device-independent bitmap that knows a transparent
// colour and whether its 32-bit pixels carry alpha (RGBA format). It may
// instead live in a drawing surface with its own device context, so that
// the drawing layer can draw into it (a DIB section: its pixels are the
// surface's pixels, written directly by the program). It converts between
// depths one row at a time, resizes, pads, sets and scales alpha, lays alpha
// over a checkerboard, fills, looks colours up, scrolls, and draws itself to
// a device context with a transparent colour keyed to another colour.
//
// Colours are 32-bit values, red in the low byte, then green, then blue; with
// RGBA the top byte is alpha. 0x01000000 + i names entry i of the colour
// table. Magenta (0xFF00FF) is the transparent colour of every converted
// image: converting an image with a transparent colour writes its
// transparent pixels as magenta, at every depth.
//
// An image owns its pixels alone: it moves but does not copy.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "MJUTIL/MJDIBBuffer.h"
#include "MJUTIL/MJPalette.h"
#include "MJUTIL/MJRect.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

class MJImage2 : public MJDIBBuffer
{
public:
    static constexpr std::uint32_t NoColour = 0xFFFFFFFFu;
    static constexpr std::uint32_t Magenta = 0xFF00FFu;

    // Reaches the palette's nearest-colour tables, so that the shared
    // dithering palette can leave magenta out of them.
    class MJPalettePlus : public MJPalette
    {
    public:
        // The default palette, with no ordinary colour dithering to magenta.
        void SetupTransparentDitherPalette();
    };

    // The state of writing one row into an 8-bit image.
    struct DitherInfo
    {
        MJPalette* palette = nullptr;
        std::uint32_t transparentColour = NoColour;
        int magentaIndex = -1;
    };

    MJImage2();
    MJImage2(const MJImage2&) = delete;
    MJImage2& operator=(const MJImage2&) = delete;
    MJImage2(MJImage2&& other) noexcept;
    MJImage2& operator=(MJImage2&& other) noexcept;
    ~MJImage2() override;

    // Top-down: the height is stored negated. False when the size or depth
    // is not one a bitmap can have.
    bool Create(int width, int height, int depth, MJPalette* palette);
    // A top-down image whose pixels are a drawing surface's, with a device
    // context on it when withDC is set. Surfaces are 32 bits deep, so only
    // depth 32 can be made; false (leaving the image empty) otherwise.
    bool CreateDIBSection(int width, int height, int depth, MJPalette* palette, bool withDC);
    // Frees the pixels, the surface and its device context.
    void DestroyImage();
    // Hands the picture to the caller as one packed block (header, colour
    // table, rows) and leaves the image empty. Null when the image held no
    // pixels of its own (attached memory is only forgotten).
    std::unique_ptr<std::uint8_t[]> ReleaseDIB();
    bool AttachToDIBOwnHeap(std::unique_ptr<std::uint8_t[]> packed, std::size_t size);

    MJBitmapInfo* GetBitmapInfo() const { return m_header; }
    bool IsPacked() const { return m_one_block; }
    bool GetOwnBits() const { return m_owned != nullptr; }
    bool IsHeapMemory() const { return m_heap_memory; }
    MJBitmap* GetDIBSectionHBITMAP() const { return m_dib_section.get(); }
    MJDC* GetDIBSectionHDC() const { return m_memory_dc.get(); }

    // -1 without a bitmap. The height is the stored one negated: positive
    // for top-down images, negative for bottom-up ones.
    int GetWidth() const;
    int GetHeight() const;
    int GetDepth() const;

    bool GetRGBAFormat() const { return m_rgba; }
    void SetRGBAFormat(bool rgba) { m_rgba = rgba; }

    // Null outside the picture.
    std::uint8_t* GetPtrToPoint(int x, int y) const;
    std::uint8_t* GetPtrToPoint(const MJPoint& point) const
    {
        return GetPtrToPoint(point.x, point.y);
    }

    bool HasTransparentColour() const { return m_transparent_colour != NoColour; }
    std::uint32_t GetTransparentColour() const { return m_transparent_colour; }
    void SetTransparentColour(std::uint32_t colour) { m_transparent_colour = colour; }

    // A null source means this image; the result replaces this image's
    // bitmap (a surface it had is released). An 8-bit result without a
    // palette takes the default palette. Results of 1, 2, 4 and 16 bits are
    // made but not written. False when the source is empty or the new bitmap
    // cannot be made.
    bool ConvertBitDepth(int depth, const MJImage2* source, MJPalette* palette);
    // Nearest-neighbour scaling; the height is stored as given (a positive
    // height gives a bottom-up image). Up to 8 bits without a palette, the
    // source's colour table is the palette when it has one.
    bool Resize(int width, int height, int depth, const MJImage2* source, MJPalette* palette);
    // The source unscaled in the top-left corner, the pad colour elsewhere;
    // the height is stored as given and the palette chosen as for Resize.
    bool PadImage(int width, int height, int depth, std::uint32_t padColour, const MJImage2* source,
                  MJPalette* palette);
    // Swaps top-down and bottom-up storage, keeping the picture.
    void InvertImage();

    // These three work on 32-bit RGBA images only.
    void SetRGBAAlpha(std::uint8_t alpha);
    void SetRGBAAlphaFromTransparentColour(std::uint32_t colour);
    void ScaleRGBAAlpha(int factor);

    // Lays the source over a checkerboard of size-by-size squares of colours
    // a and b (a first in the top-left corner) into a new bitmap of the given
    // depth. Sources of fewer than 32 bits count as opaque. The result has
    // neither alpha nor a transparent colour.
    bool ConvertAlpha(int depth, int squareSize, std::uint32_t colourA, std::uint32_t colourB,
                      const MJImage2* source, MJPalette* palette);

    // 24- and 32-bit images only (others are left alone); the part of the
    // rectangle outside the picture is ignored. Right and bottom edges are
    // excluded; with RGBA the colour's top byte is the alpha, else alpha 0.
    void FillSolid(std::uint32_t colour);
    void FillSolidRect(const MJRect& rect, std::uint32_t colour);

    bool ContainsColour(std::uint32_t colour) const;
    bool ContainsTransparentColour() const;
    // NoColour outside the colour table.
    std::uint32_t GetPaletteColour(int index) const;
    int FindPaletteColour(std::uint32_t colour) const;

    // Moves the rows (towards the bottom for a positive distance) or the
    // pixels of each row (towards the right; 8 bits and more); what is left
    // behind keeps its old pixels. Nothing happens unless the distance is
    // smaller than the height or width.
    void ScrollVertical(int rows);
    void ScrollHorizontal(int pixels);

    // Draws the source rectangle of the picture stretched onto the
    // destination rectangle (logical coordinates of the device context;
    // pixels repeated or dropped). With a transparent colour other than the
    // key colour, pixels of the transparent colour (and, by tolerance, near
    // it) are drawn in the key colour, and pixels that already had the key
    // colour move off it by one step of blue. Nothing is drawn for empty or
    // reversed rectangles; source pixels outside the picture are not drawn.
    // Every surface is 32 bits deep, so no palette device needs dithering.
    void DrawImage(MJDC* dc, const MJRect& destination, const MJRect& source,
                   std::uint32_t transparentColour, std::uint32_t keyColour, int tolerance) const;

    // The row pipeline: row y counts from the picture's top whatever the
    // storage order. ReadLine fills count colours (-1: the whole row) from
    // 1- to 8-bit (through the colour table), 24- and 32-bit rows (alpha in
    // the top byte with rgba, else 0); other depths are skipped.
    static void ReadLine(const MJDIBBuffer& source, int y, std::uint32_t* line, int count,
                         bool rgba);
    static void WriteLine(MJDIBBuffer& target, int y, const std::uint32_t* line,
                          const DitherInfo& info, bool rgba);

private:
    static MJPalettePlus& SharedPalette();
    static DitherInfo MakeDitherInfo(MJPalette* palette, std::uint32_t transparentColour);
    static void ConvertAlphaLine(std::uint32_t* line, int width, int squareSize,
                                 std::uint32_t first, std::uint32_t second);
    // The colour a table reference names (unchanged for other colours).
    std::uint32_t ResolveColour(std::uint32_t colour) const;
    // Takes the converted bitmap and the properties that go with it.
    void TakeResult(MJDIBBuffer&& result, bool sourceHadTransparency, bool rgba);

    std::uint32_t m_transparent_colour = NoColour;
    bool m_rgba = false;
    std::unique_ptr<MJBitmap> m_dib_section;
    std::unique_ptr<MJDC> m_memory_dc;
    MJBitmap* m_previous_bitmap = nullptr;
    bool m_heap_memory = false;
};
