#pragma once
// Device contexts of windows. Each draws on the surface of the window's
// top-level window, at the window's place, and only on what of the window
// can be seen: its ancestors' client areas and shapes cut it, siblings above
// it cut it when it has MJWS::ClipSiblings, and its own children cut it when
// it has MJWS::ClipChildren. So the client context of a window without
// MJWS::ClipChildren draws over its child windows (XOR feedback over a frame).

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJRegion.h"

class MJWnd;

// The context a Paint handler draws with. Making it takes the window's
// invalid part (the window is then valid), sends NcPaint when the frame
// needs it and EraseBkgnd when the invalid part asked for erasing; drawing
// is limited to that part.
class MJPaintDC : public MJDC
{
public:
    explicit MJPaintDC(MJWnd& window);
    ~MJPaintDC();

    // The smallest rectangle around the part being painted (client coordinates).
    const MJDrawRect& GetPaintRect() const { return m_paintRect; }
    // True when the background still needs erasing (EraseBkgnd answered 0).
    bool IsEraseNeeded() const { return m_eraseNeeded; }

private:
    struct Prepared
    {
        MJBitmap* surface;
        MJDrawPoint origin;
        MJRegion clip;
        MJDrawRect paintRect;
        bool erase;
    };
    static Prepared Prepare(MJWnd& window);
    MJPaintDC(MJWnd& window, Prepared prepared);

    MJWnd& m_window;
    MJDrawRect m_paintRect;
    MJRegion m_clip;
    bool m_eraseNeeded = false;
};

// Draws on the client area at any time.
class MJClientDC : public MJDC
{
public:
    explicit MJClientDC(MJWnd& window);
    ~MJClientDC();

private:
    MJWnd& m_window;
};

// Draws on the whole window, frame included; (0, 0) is the window's corner.
class MJWindowDC : public MJDC
{
public:
    explicit MJWindowDC(MJWnd& window);
    ~MJWindowDC();

private:
    MJWnd& m_window;
};
