#pragma once
// The measuring and drawing interfaces of rich text. Layout measures through
// MJATextDrawInfo and draws through MJATextDrawBuffer; MJATextDrawBufferOutput
// adds the choice of where the output goes. Whoever renders text (the text
// edit window, the text objects with their own font engine) implements them;
// the order of the operations is part of the interface.
//
// Text is a byte string. A "character" of these interfaces is a byte of the
// text: extents arrays hold one entry per byte, and counts are byte counts
// that never cut a multi-byte character.
//
// Coordinates are pixels; text rectangles are in layout coordinates (x = 0
// at the left of the page, y = 0 at the top of the first line). Colours are
// 32-bit: red in bits 0-7, green 8-15, blue 16-23, opacity 24-31 (255 is
// opaque).

#include <cstdint>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"

class MJDC;
class MJImage2;

// A font made by a draw info. It means something only to the draw info that
// made it, which recognises its own fonts by their type.
class MJATextFontIdentifier : public MJReferenceClass2
{
public:
    ~MJATextFontIdentifier() override = default;
};

using MJATextFont = MJAutoInterface2<MJATextFontIdentifier>;

// Measuring. A font that this draw info did not make is ignored: metrics are
// null, extents (0, 0), and fitting changes nothing.
class MJATextDrawInfo
{
public:
    // A font of the face and size (tenths of a point); empty when none can
    // be made.
    virtual MJATextFont GetFont(const char* faceName, int size, bool bold, bool italic,
                                bool underline) = 0;
    // The font's metrics (its ascent and descent place text on a line).
    virtual const MJTextMetrics* GetFontMetrics(const MJATextFontIdentifier* font) = 0;
    // How many leading characters of the text fit in maxWidth pixels. extents
    // is replaced by one entry per character, each the width from the start
    // of the text to the end of that character; size is the extent of the
    // whole text and bounding the rectangle it covers, relative to its origin.
    virtual void FitCharacters(const MJATextFontIdentifier* font, const MJString& text,
                               int maxWidth, int& fitted, MJAutoArrayPtr2<int>& extents,
                               MJDrawSize& size, MJDrawRect& bounding) = 0;
    virtual void FitCharacters(const MJATextFontIdentifier* font, const MJString& text,
                               int maxWidth, int& fitted, MJAutoArrayPtr2<int>& extents,
                               MJDrawSize& size) = 0;
    // Width and height of the text, and the rectangle it covers.
    virtual MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text,
                                     MJDrawRect& bounding) = 0;
    virtual MJDrawSize GetTextExtent(const MJATextFontIdentifier* font, const MJString& text) = 0;
    // Later measuring spreads space extra pixels over count spaces.
    virtual void SetExtentJustificationSpace(int space, int count) = 0;
    virtual void ResetExtentJustificationSpace() = 0;

protected:
    MJATextDrawInfo() = default;
    MJATextDrawInfo(const MJATextDrawInfo&) = default;
    MJATextDrawInfo& operator=(const MJATextDrawInfo&) = default;
    // Objects are deleted through their own class.
    ~MJATextDrawInfo() = default;
};

// Drawing with a current font and colours.
class MJATextDrawBuffer : public MJATextDrawInfo
{
public:
    using MJATextDrawInfo::GetFont;

    virtual MJATextFont GetFont() const = 0;
    virtual void SetFont(MJATextFontIdentifier* font) = 0;
    virtual std::uint32_t GetTextColour() const = 0;
    virtual void SetTextColour(std::uint32_t colour) = 0;
    virtual std::uint32_t GetTextBackgroundColour() const = 0;
    virtual void SetTextBackgroundColour(std::uint32_t colour) = 0;
    // A thickness of -1 means the font draws its own underline.
    virtual void GetUnderlinePosition(int& position, int& thickness) const = 0;
    virtual void SetUnderlinePosition(int position, int thickness) = 0;
    // Draws the text in the current font and colour with its top left at the
    // rectangle's.
    virtual void DrawTextA(const MJString& text, const MJDrawRect& rect) = 0;
    // Later drawing spreads space extra pixels over count spaces of the text.
    virtual void SetDrawJustificationSpace(int space, int count) = 0;
    virtual void ResetDrawJustificationSpace() = 0;
    // Inverts the rectangle (the selection highlight).
    virtual void DrawInvertedRect(const MJDrawRect& rect) = 0;

protected:
    MJATextDrawBuffer() = default;
    MJATextDrawBuffer(const MJATextDrawBuffer&) = default;
    MJATextDrawBuffer& operator=(const MJATextDrawBuffer&) = default;
    ~MJATextDrawBuffer() = default;
};

// Where drawing goes: a device context or an image, moved by an offset (and,
// for buffers that support one, a transformation); text colours pass through
// a colour transformation.
class MJATextDrawBufferOutput : public MJATextDrawBuffer
{
public:
    virtual void SetDrawDC(MJDC* dc, const MJDrawRect& rect) = 0;
    virtual void SetDrawImage(MJImage2* image, const MJDrawRect* rect) = 0;
    virtual const MJDrawPoint& GetDrawOffset() const = 0;
    // Added to layout coordinates when drawing.
    virtual void SetDrawOffset(const MJDrawPoint& offset) = 0;
    virtual const MJGeometry::MJTransformation2D& GetDrawTransformation() const = 0;
    virtual void SetDrawTransformation(const MJGeometry::MJTransformation2D& transformation) = 0;
    virtual const MJGeometry::MJColourTransformation& GetColourTransformation() const = 0;
    virtual void
    SetColourTransformation(const MJGeometry::MJColourTransformation& transformation) = 0;

protected:
    MJATextDrawBufferOutput() = default;
    MJATextDrawBufferOutput(const MJATextDrawBufferOutput&) = default;
    MJATextDrawBufferOutput& operator=(const MJATextDrawBufferOutput&) = default;
    ~MJATextDrawBufferOutput() = default;
};
