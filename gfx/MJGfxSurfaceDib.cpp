/*
 * Turns a bitmap description and a pixel pointer into a top row plus a signed step, so that
 * callers can count rows from the top whichever way the image is stored. An early return leaves
 * the surface invalid; m_valid is set last, once the clipped rectangle proves non-empty.
 */
#include "gfx/MJGfxSurfaceDib.h"

#include "platform/os/MJOSContract.h"

#include <algorithm>
#include <cstdlib>

MJGfxSurfaceDib::MJGfxSurfaceDib(const MJBitmapInfo* info, void* bits, const MJRect& rect,
                                 bool ownsBits)
    : m_rect(0, 0, 0, 0)
{
    MJ_CONTRACT(!ownsBits, "MJGfxSurfaceDib: the surface never owns the image");
    if (info == nullptr || bits == nullptr || info->header.bitCount != 32 ||
        (info->header.compression != 0 && info->header.compression != 3))
        return;
    const int width = info->header.width;
    // The most negative height has no positive counterpart.
    if (width <= 0 || width > kMaxSide || info->header.height == 0 ||
        info->header.height < -kMaxSide || info->header.height > kMaxSide)
        return;
    const int height = std::abs(info->header.height);
    m_width = width;
    m_height = height;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(width) * 4;
    auto* base = static_cast<std::uint8_t*>(bits);
    if (info->header.height < 0)
    {
        m_top = base;
        m_rowBytes = stride;
    }
    else
    {
        // A 4 by 3 image has a stride of 16: its top row starts at byte 32 and the step is -16.
        m_top = base + (height - 1) * stride;
        m_rowBytes = -stride;
    }
    m_rect.SetRect(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                   std::min(rect.bottom, height));
    if (m_rect.left >= m_rect.right || m_rect.top >= m_rect.bottom)
    {
        m_rect.SetRect(0, 0, 0, 0);
        return;
    }
    m_valid = true;
}
