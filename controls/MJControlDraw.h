#pragma once
// Drawing helpers of the control library that the user-interface framework
// draws its menus, toolbars, combo boxes and status bar with.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJImageList.h"
#include "platform/os/MJOSModule.h"

class MJDC;

class MJControlDraw
{
public:
    // A copy of source in destination (made the source's size when it is
    // another) with the fixed button colours of a picture (black, dark grey,
    // light grey, white) replaced by the current system colours (button
    // text, shadow, face and highlight); every other colour, magenta
    // included, is kept.
    static void RemapSystemColours(const MJBitmap& source, MJBitmap& destination);
    // Fills the area between the outer and the inner rectangle.
    static void DrawSolidRing(MJDC& dc, const MJDrawRect& outer, const MJDrawRect& inner,
                              MJColour colour);
    // A raised button edge round the rectangle, sunken while pressed.
    static void DrawButtonEdge(MJDC& dc, const MJDrawRect& rect, bool pressed);
    // The disabled look of a picture, drawn into a destination one pixel
    // wider and higher than the source (made so when it is another size): on
    // the button face, the picture's shape (every pixel that is neither
    // magenta, the button face nor the highlight colour) in the highlight
    // colour one pixel down and right, then in the shadow colour.
    static void DrawDisableImage(const MJBitmap& source, MJBitmap& destination);
};

// The second set of helpers keeps the first one's too (DrawSolidRing), so
// that callers may name either class.
class MJControlDraw2 : public MJControlDraw
{
public:
    // An independent copy of source in target: the same size and pixels,
    // sharing nothing, so that the caller may change or keep it after the
    // source has gone. False, with target emptied, when the source is empty.
    static bool CreateCopyBitmap(const MJBitmap& source, MJBitmap& target);
    // Images of the given width cut from the module's bitmap resource;
    // pixels of the transparent colour are transparent. False when the
    // module has no such bitmap or it is narrower than one image.
    static bool CreateImageList(MJImageList& images, const MJOSModule& module, unsigned resourceId,
                                int width, MJColour transparent);
    // One image of the list as a new bitmap of the given size; its
    // transparent pixels come out magenta (so that adding it back with a
    // magenta mask keeps them transparent). False for an index not in the
    // list.
    static bool ExtractBitmap(const MJImageList& images, int index, const MJDrawSize& size,
                              MJAutoPtr2<MJBitmap>& bitmap);
    // The text cut to fit the width in the DC's font: as many characters
    // as fit followed by "...", or the whole text when it fits.
    static MJString AbbreviateText(const MJString& text, MJDC& dc, int width);
};
