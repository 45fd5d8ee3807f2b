/*
 * Keeps a set of pixels in a Qt QRegion hidden behind Impl, so that users of the class need no Qt
 * types. Rectangles go straight into the QRegion; polygons and ellipses become a painter path,
 * which MJDrawRegionFromPath paints into a mask and reads back row by row as runs of pixels.
 * Combining, testing and moving are then left to QRegion. Every constructor makes an Impl and no
 * assignment gives it away, so the methods use m_impl without checking it.
 */
#include "platform/draw/MJRegion.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include "platform/draw/MJDrawQt.h"

struct MJRegion::Impl
{
    QRegion region;
};

MJRegion::MJRegion() : m_impl(std::make_unique<Impl>()) {}

MJRegion::MJRegion(const MJDrawRect& rect) : m_impl(std::make_unique<Impl>())
{
    if (!rect.IsEmpty())
        m_impl->region = QRegion(MJDrawToQt(rect));
}

MJRegion::MJRegion(const MJRegion& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}

MJRegion& MJRegion::operator=(const MJRegion& other)
{
    *m_impl = *other.m_impl;
    return *this;
}

// Copies the pixels instead of taking the pointer, so the region moved from keeps its own Impl and
// stays usable.
MJRegion::MJRegion(MJRegion&& other) noexcept : m_impl(std::make_unique<Impl>(*other.m_impl)) {}

MJRegion& MJRegion::operator=(MJRegion&& other) noexcept
{
    // After the swap the other region holds what this one held. Both keep their Impl, so
    // references handed out by MJDrawRegion stay valid.
    m_impl->region.swap(other.m_impl->region);
    return *this;
}

MJRegion::~MJRegion() = default;

namespace
{

QPolygon ToPolygon(const MJDrawPoint* points, int count)
{
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

} // namespace

QRegion MJDrawRegionFromPath(const QPainterPath& path, const QRect* limit)
{
    // Scan-converted by the raster painter without antialiasing: a pixel is
    // in when its centre is inside the path.
    QRectF bounds = path.controlPointRect();
    // A path with no width or no height encloses no pixel centres.
    if (bounds.isEmpty())
        return QRegion();
    // Without a limit the shape is cut to -2^24 up to 2^24 on both axes, which keeps the integer
    // rectangle below in range.
    QRectF within = limit ? QRectF(*limit) : QRectF(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    if (within.isEmpty())
        return QRegion();
    // Rounded outwards, with one pixel to spare on each side. The area is computed in 64 bits,
    // since 100000 x 100000 does not fit an int. Above 2^26 pixels (8192 x 8192) the result is an
    // empty region, so a path that large needs a limit.
    QRect box = bounds.intersected(within).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.isEmpty() || static_cast<long long>(box.width()) * box.height() > (1LL << 26))
        return QRegion();
    // Small shapes (handles, outlines) are many: they share one scratch
    // picture per thread instead of making a picture each. Only the box is
    // cleared and read; what a shape reaching past it paints outside is
    // never looked at.
    constexpr int kScratchSide = 512;
    thread_local QImage scratch;
    QImage own;
    const bool small = box.width() <= kScratchSide && box.height() <= kScratchSide;
    if (small)
    {
        if (scratch.isNull())
            scratch = QImage(kScratchSide, kScratchSide, QImage::Format_ARGB32_Premultiplied);
        std::uint8_t* bits = scratch.bits();
        for (int y = 0; y < box.height(); ++y)
            std::memset(bits + y * scratch.bytesPerLine(), 0,
                        static_cast<std::size_t>(box.width()) * 4);
    }
    else
    {
        own = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(0);
    }
    QImage& mask = small ? scratch : own;
    {
        // The painter's scope ends before the mask is read, which finishes the painting. The
        // translation puts the box's top left corner at mask pixel (0, 0).
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-box.x(), -box.y());
        painter.fillPath(path, QColor(255, 255, 255));
    }
    std::vector<QRect> runs;
    const int width = box.width();
    const int height = box.height();
    for (int y = 0; y < height; ++y)
    {
        auto row = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y));
        int x = 0;
        while (x < width)
        {
            // Finds the next half-open run [begin, x) of covered pixels. With box.x() = 10, a row
            // 0 0 1 1 1 0 gives begin = 2 and x = 5: a rectangle at 12, 3 wide.
            while (x < width && (row[x] >> 24) < 0x80)
                ++x;
            int begin = x;
            while (x < width && (row[x] >> 24) >= 0x80)
                ++x;
            if (x > begin)
                runs.emplace_back(box.x() + begin, box.y() + y, x - begin, 1);
        }
    }
    QRegion region;
    // The runs lie top to bottom, then left to right, without overlapping, as setRects requires;
    // another scan order would break the region.
    if (!runs.empty())
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

MJRegion MJRegion::FromPolygon(const MJDrawPoint* points, int count, MJPolyFillMode mode)
{
    return FromPolyPolygon(points, &count, 1, mode);
}

MJRegion MJRegion::FromPolyPolygon(const MJDrawPoint* points, const int* counts, int polygons,
                                   MJPolyFillMode mode)
{
    // One path, so that the fill rule works across the polygons (a polygon
    // inside another makes a hole in alternate mode).
    QPainterPath path;
    path.setFillRule(mode == MJPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    int start = 0;
    for (int p = 0; points && p < polygons; ++p)
    {
        // Fewer than three points enclose nothing and are skipped, but start still moves past
        // them: with counts {2, 4} the second polygon begins at point 2.
        if (counts[p] >= 3)
        {
            QPolygonF polygon(ToPolygon(points + start, counts[p]));
            polygon << polygon.first();
            path.addPolygon(polygon);
        }
        start += std::max(counts[p], 0);
    }
    MJRegion result;
    result.m_impl->region = MJDrawRegionFromPath(path);
    return result;
}

MJRegion MJRegion::FromEllipse(const MJDrawRect& bounds)
{
    MJRegion result;
    if (!bounds.IsEmpty())
    {
        QPainterPath path;
        path.addEllipse(QRectF(bounds.left, bounds.top, bounds.Width(), bounds.Height()));
        result.m_impl->region = MJDrawRegionFromPath(path);
    }
    return result;
}

MJRegion MJRegion::Combine(const MJRegion& a, const MJRegion& b, MJRegionCombine mode)
{
    MJRegion result;
    // The inputs are only read and the result has its own Impl, so a and b may be the same region.
    const QRegion& ra = a.m_impl->region;
    const QRegion& rb = b.m_impl->region;
    switch (mode)
    {
    case MJRegionCombine::And:
        result.m_impl->region = ra.intersected(rb);
        break;
    case MJRegionCombine::Or:
        result.m_impl->region = ra.united(rb);
        break;
    case MJRegionCombine::Xor:
        result.m_impl->region = ra.xored(rb);
        break;
    case MJRegionCombine::Diff:
        result.m_impl->region = ra.subtracted(rb);
        break;
    case MJRegionCombine::Copy:
        result.m_impl->region = ra;
        break;
    }
    return result;
}

bool MJRegion::IsEmpty() const
{
    return m_impl->region.isEmpty();
}
bool MJRegion::Contains(MJDrawPoint point) const
{
    return m_impl->region.contains(QPoint(point.x, point.y));
}
bool MJRegion::Intersects(const MJDrawRect& rect) const
{
    return !rect.IsEmpty() && m_impl->region.intersects(MJDrawToQt(rect));
}
MJDrawRect MJRegion::GetBox() const
{
    return IsEmpty() ? MJDrawRect() : MJDrawFromQt(m_impl->region.boundingRect());
}
std::vector<MJDrawRect> MJRegion::GetRects() const
{
    std::vector<MJDrawRect> rects;
    for (const QRect& r : m_impl->region)
        rects.push_back(MJDrawFromQt(r));
    return rects;
}
void MJRegion::Offset(int dx, int dy)
{
    m_impl->region.translate(dx, dy);
}
bool MJRegion::operator==(const MJRegion& other) const
{
    // The same pixels, however the rectangles are split.
    return m_impl->region.xored(other.m_impl->region).isEmpty();
}

// The reference leads to the live pixels: changes through it change the region, and it must not
// outlive the region.
QRegion& MJDrawRegion(MJRegion& region)
{
    return region.GetImpl()->region;
}
const QRegion& MJDrawRegion(const MJRegion& region)
{
    return region.GetImpl()->region;
}
