/*
 * Keeps a range, a position and a step, and paints the position as a filled share of the client
 * area. The messages that change the range or position end in SetRange or SetPosition, which hold
 * the position between the two ends and redraw. OnPaint relies on that and does not check the
 * position again.
 */
#include "platform/controls/MJProgress.h"

#include <algorithm>

#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"

namespace
{
// The gap between blocks.
constexpr int BlockGap = 2;
} // namespace

MJProgress::MJProgress()
{
    MJRegisterControlClasses();
}

bool MJProgress::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "Progress", "", style | MJWS::Child, rect, parent, id);
}

std::intptr_t MJProgress::PackedRange() const
{
    // Each end keeps just its low 16 bits: 0 to 100 packs as 0x00640000, and a minimum of -1 reads
    // back as 65535.
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(m_min) & 0xFFFF) |
                                      ((static_cast<std::uint32_t>(m_max) & 0xFFFF) << 16));
}

void MJProgress::SetRange(int min, int max)
{
    m_min = min;
    // std::clamp needs a lower bound that is not above the upper one, so 20 to 5 must become 20 to
    // 20 before the next line.
    m_max = std::max(min, max);
    m_pos = std::clamp(m_pos, m_min, m_max);
    Redraw();
}

int MJProgress::SetPosition(int pos)
{
    int previous = m_pos;
    m_pos = std::clamp(pos, m_min, m_max);
    if (m_pos != previous)
        Redraw();
    return previous;
}

std::intptr_t MJProgress::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJPBM::SetRange:
    {
        std::intptr_t previous = PackedRange();
        auto data = static_cast<std::uint32_t>(msg.data);
        SetRange(static_cast<int>(data & 0xFFFF), static_cast<int>(data >> 16));
        return previous;
    }
    case MJPBM::SetRange32:
    {
        std::intptr_t previous = PackedRange();
        SetRange(static_cast<int>(msg.param), static_cast<int>(msg.data));
        return previous;
    }
    case MJPBM::GetRange:
        if (auto* range = reinterpret_cast<MJPBRange*>(msg.data))
        {
            range->iLow = m_min;
            range->iHigh = m_max;
        }
        return msg.param ? m_min : m_max;
    case MJPBM::SetPos:
        return SetPosition(static_cast<int>(msg.param));
    case MJPBM::DeltaPos:
        // Added in 64 bits and clamped before narrowing, so a huge change stops at an end instead
        // of overflowing.
        return SetPosition(static_cast<int>(std::clamp<std::int64_t>(
            std::int64_t{m_pos} + static_cast<int>(msg.param), m_min, m_max)));
    case MJPBM::SetStep:
    {
        int previous = m_step;
        m_step = static_cast<int>(msg.param);
        return previous;
    }
    case MJPBM::StepIt:
    {
        // Past either end the bar starts over from the other one, as far past it as the step
        // went.
        std::int64_t span = std::int64_t{m_max} - m_min;
        std::int64_t next = std::int64_t{m_pos} + m_step;
        // With 0 to 100, a step of 10 takes 95 to 105 and so to 5; a step of -10 takes 5 to -5 and
        // so to 95. Landing on 100 exactly stays there. An empty range goes first, as the
        // remainder would divide by zero.
        if (span == 0)
            next = m_min;
        else if (next > m_max)
            next = m_min + (next - m_min) % span;
        else if (next < m_min)
            next = m_max - (m_min - next) % span;
        return SetPosition(static_cast<int>(next));
    }
    case MJPBM::GetPos:
        return m_pos;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

void MJProgress::Redraw()
{
    Invalidate(false);
    UpdateWindow();
}

bool MJProgress::OnEraseBkgnd(MJDC&)
{
    // OnPaint fills the whole client area, so erasing first would only flicker.
    return true;
}

void MJProgress::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    dc.Draw3dRect(client, MJGetSysColour(MJSysColour::BtnShadow),
                  MJGetSysColour(MJSysColour::BtnHighlight));
    MJDrawRect inside = client.Deflate(2, 2);
    if (inside.IsEmpty() || m_max <= m_min)
        return;
    // The product needs 64 bits. A width of 98 at position 50 of 0 to 100 gives 49.
    int filled = static_cast<int>(std::int64_t{inside.Width()} * (std::int64_t{m_pos} - m_min) /
                                  (std::int64_t{m_max} - m_min));
    MJColour bar = MJGetSysColour(MJSysColour::Highlight);
    if (GetStyle() & MJPBS::Smooth)
    {
        dc.FillSolidRect(MJDrawRect(inside.left, inside.top, inside.left + filled, inside.bottom),
                         bar);
        return;
    }
    // Blocks two thirds as wide as the bar is high; the last one may be cut by the edge.
    int block = std::max(1, inside.Height() * 2 / 3);
    // A block that starts in the filled part is drawn whole: a height of 12 gives blocks of 8
    // every 10 pixels, so 41 filled pixels show five, the last ending at 48.
    for (int x = inside.left; x < inside.left + filled; x += block + BlockGap)
        dc.FillSolidRect(
            MJDrawRect(x, inside.top, std::min(x + block, inside.right), inside.bottom), bar);
}
