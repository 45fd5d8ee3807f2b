#include "controls/MJControlDoubleBuffer.h"

#include "platform/gui/MJWnd.h"

MJControlDoubleBuffer::MJControlDoubleBuffer() : m_dc(std::make_unique<MJDC>())
{
    m_dc->SelectBitmap(&m_bitmap);
    m_dc->SaveDC();
}

MJControlDoubleBuffer::~MJControlDoubleBuffer() = default;

void MJControlDoubleBuffer::SetWindow(MJWnd* window)
{
    m_window = window;
}

MJDC* MJControlDoubleBuffer::GetDC()
{
    if (!m_window)
        return nullptr;
    // Each drawing starts from a fresh context: what the last one selected,
    // clipped or moved does not carry over.
    m_dc->RestoreDC(1);
    MJDrawSize size = m_window->GetClientRect().Size();
    if (size != m_bitmap.GetSize())
    {
        m_dc->SelectBitmap(nullptr);
        m_bitmap = MJBitmap(size.cx, size.cy);
        m_dc->SelectBitmap(&m_bitmap);
    }
    m_dc->SaveDC();
    return m_dc.get();
}

void MJControlDoubleBuffer::UpdateWindow(MJDC& target, const MJDrawRect* rect)
{
    if (!m_window || m_bitmap.IsEmpty())
        return;
    MJDrawRect copy = rect ? rect->Intersect(m_bitmap.GetRect()) : m_bitmap.GetRect();
    if (copy.IsEmpty())
        return;
    // The buffer's own context may have been left with a moved origin; the
    // copy reads it from its corner.
    MJDC source(m_bitmap);
    target.BitBlt(copy.left, copy.top, copy.Width(), copy.Height(), &source, copy.left, copy.top,
                  MJBltRop::SrcCopy);
}
