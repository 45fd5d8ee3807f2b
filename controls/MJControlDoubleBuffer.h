#pragma once
// An off-screen picture the size of a window's client area: a window draws
// into it and copies the result to the screen in one go, so that nothing
// flickers.

#include <memory>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawTypes.h"

class MJWnd;

class MJControlDoubleBuffer
{
public:
    MJControlDoubleBuffer();
    MJControlDoubleBuffer(const MJControlDoubleBuffer&) = delete;
    MJControlDoubleBuffer& operator=(const MJControlDoubleBuffer&) = delete;
    ~MJControlDoubleBuffer();

    // The window whose client area the buffer covers (null: none).
    void SetWindow(MJWnd* window);
    // A context on the buffer, sized to the client area as it is now
    // (the picture is made again when the size changed); null without a
    // window.
    MJDC* GetDC();
    // Copies the buffer (all of it, or the rectangle of the client area) to
    // target, a context on the window.
    void UpdateWindow(MJDC& target, const MJDrawRect* rect = nullptr);

private:
    MJWnd* m_window = nullptr;
    MJBitmap m_bitmap;
    std::unique_ptr<MJDC> m_dc;
};
