/*
 * Keeps a 32-bit RGB QImage behind a private Impl and gives the rest of the program its size, raw
 * bytes and single pixels. Every constructor makes an Impl, and an empty bitmap is one whose image
 * is null, so the other methods test the image and not the pointer. Colours pass through
 * MJDrawToPixel and MJDrawFromPixel on their way in and out. MJDrawImage hands the QImage itself
 * to drawing code, or null for an empty bitmap.
 */
#include "platform/draw/MJBitmap.h"

#include <climits>

#include "platform/draw/MJDrawQt.h"

MJBitmap::MJBitmap() : m_impl(std::make_unique<Impl>()) {}

MJBitmap::MJBitmap(int width, int height) : m_impl(std::make_unique<Impl>())
{
    if (width > 0 && height > 0)
    {
        m_impl->image = QImage(width, height, QImage::Format_RGB32);
        m_impl->image.fill(0xFF000000u);
    }
}

MJBitmap::MJBitmap(MJBitmap&& other) noexcept : m_impl(std::move(other.m_impl))
{
    // The moved-from bitmap gets a fresh Impl, because IsEmpty, GetWidth and the others follow
    // m_impl without a null check. It is left as a usable empty bitmap.
    other.m_impl = std::make_unique<Impl>();
}

MJBitmap& MJBitmap::operator=(MJBitmap&& other) noexcept
{
    if (this != &other)
    {
        m_impl = std::move(other.m_impl);
        other.m_impl = std::make_unique<Impl>();
    }
    return *this;
}

MJBitmap::~MJBitmap() = default;

MJBitmap MJBitmap::Clone() const
{
    MJBitmap copy;
    // A deep copy: the two never share pixels, even for a moment.
    copy.m_impl->image = m_impl->image.copy();
    return copy;
}

MJBitmap MJBitmap::Copy(const MJDrawRect& rect) const
{
    MJBitmap copy(rect.Width(), rect.Height());
    if (copy.IsEmpty())
        return copy;
    // Coordinates outside this picture are cut off first, and those pixels keep the black of the
    // constructor. With rect.left = -2, source column 0 lands in column 2 of the copy.
    MJDrawRect inside = rect.Intersect(GetRect());
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            copy.SetPixel(x - rect.left, y - rect.top, GetPixel(x, y));
    return copy;
}

bool MJBitmap::IsEmpty() const
{
    return m_impl->image.isNull();
}
int MJBitmap::GetWidth() const
{
    return m_impl->image.width();
}
int MJBitmap::GetHeight() const
{
    return m_impl->image.height();
}

std::uint8_t* MJBitmap::GetBits()
{
    return IsEmpty() ? nullptr : m_impl->image.bits();
}
const std::uint8_t* MJBitmap::GetBits() const
{
    return IsEmpty() ? nullptr : m_impl->image.constBits();
}
int MJBitmap::GetStride() const
{
    return static_cast<int>(m_impl->image.bytesPerLine());
}

MJColour MJBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return 0xFFFFFFFFu;
    auto row = reinterpret_cast<const std::uint32_t*>(m_impl->image.constScanLine(y));
    return MJDrawFromPixel(row[x]);
}

void MJBitmap::SetPixel(int x, int y, MJColour colour)
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    auto row = reinterpret_cast<std::uint32_t*>(m_impl->image.scanLine(y));
    row[x] = MJDrawToPixel(colour);
}

void MJBitmap::Fill(MJColour colour)
{
    if (!IsEmpty())
        m_impl->image.fill(MJDrawToPixel(colour));
}

MJBitmap MJBitmap::FromEncoded(const void* data, std::size_t size)
{
    MJBitmap bitmap;
    QImage image;
    // The decoder is given its length as an int, so a larger size is refused before the cast could
    // change it.
    if (data && size > 0 && size <= static_cast<std::size_t>(INT_MAX) &&
        image.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size)))
    {
        // Surfaces have no alpha: pictures that need transparency mark it with
        // a colour (magenta), as image lists expect.
        bitmap.m_impl->image = image.convertToFormat(QImage::Format_RGB32);
    }
    return bitmap;
}

bool MJBitmap::SavePNG(const std::string& path) const
{
    return !IsEmpty() && m_impl->image.save(QString::fromStdString(path), "PNG");
}

QImage* MJDrawImage(MJBitmap& bitmap)
{
    return bitmap.IsEmpty() ? nullptr : &bitmap.GetImpl()->image;
}

const QImage* MJDrawImage(const MJBitmap& bitmap)
{
    return bitmap.IsEmpty() ? nullptr : &bitmap.GetImpl()->image;
}
