/*
 * Turns target coordinates into an index in the bottom-up buffer to read one pixel's transparency.
 */
#include "basic-objects/objects/MJDTypeAlphaImage.h"

std::uint8_t MJDTypeAlphaImage::GetTransparency(int x, int y) const
{
    const int column = x - m_bitmap.x;
    const int fromTop = y + m_bitmap.y;
    if (!m_bitmap.buffer || column < 0 || column >= m_bitmap.rowLength || fromTop < 0 ||
        fromTop >= m_bitmap.rowCount)
        return 255;
    // With 10 rows, fromTop 0 gives row 9, the last in memory.
    const int row = m_bitmap.rowCount - 1 - fromTop;
    return m_bitmap.buffer[static_cast<std::size_t>(row) * m_bitmap.rowLength + column];
}
