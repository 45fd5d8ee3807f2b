/*
 * Builds a path as a flat byte buffer, keeps its box up to date, and maps or reads back the
 * records. The first point goes into the header; later calls append records whose offsets are
 * taken from m_current, which each call then moves to its own end point. The box is held both in
 * m_box and in the first 16 bytes, and WriteHeaderBox copies the one to the other. Transform and
 * Walker step through the same records and sum the offsets to get absolute points, so a change of
 * layout has to be made in writers and readers together.
 */
#include "basic-objects/objects/MJDTypePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using MJGeometry::MJPoint2D;

namespace
{

// Box values saturate, so that a point far outside any picture gives a box
// that still clips, never an overflowed one.
std::int32_t ToBox(double v)
{
    // NaN alone differs from itself. std::clamp would let it through, and converting it to an
    // integer is undefined.
    if (!(v == v))
        return 0;
    const double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::clamp(v, -limit, limit));
}

// Builds the value from the highest byte down, so host byte order and alignment do not matter:
// bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513.
std::int32_t GetInt(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

double GetDouble(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void SetDouble(std::uint8_t* p, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        p[i] = static_cast<std::uint8_t>(bits);
}

MJPoint2D GetPoint(const std::uint8_t* p)
{
    return MJPoint2D(GetDouble(p), GetDouble(p + 8));
}

void SetPoint(std::uint8_t* p, const MJPoint2D& v)
{
    SetDouble(p, v.x);
    SetDouble(p + 8, v.y);
}

} // namespace

void MJDTypePath::PutInt(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        m_data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void MJDTypePath::PutPoint(const MJPoint2D& p)
{
    const std::size_t at = m_data.size();
    m_data.resize(at + 16);
    // The pointer is taken after the resize, which may move the buffer.
    SetPoint(m_data.data() + at, p);
}

// Moves an edge only when the point lies beyond it, so the box never shrinks here: with a right
// edge of 10, x = 10.2 makes it 11 and x = 9.7 leaves it. Control points are passed in too, so the
// box can be larger than the curve itself.
void MJDTypePath::Widen(const MJPoint2D& p)
{
    if (m_box[0] > p.x)
        m_box[0] = ToBox(std::floor(p.x));
    if (m_box[1] > p.y)
        m_box[1] = ToBox(std::floor(p.y));
    if (m_box[2] < p.x)
        m_box[2] = ToBox(std::ceil(p.x));
    if (m_box[3] < p.y)
        m_box[3] = ToBox(std::ceil(p.y));
    WriteHeaderBox();
}

void MJDTypePath::WriteHeaderBox()
{
    if (m_data.size() < HeaderSize)
        return;
    for (int i = 0; i < 4; ++i)
    {
        const auto u = static_cast<std::uint32_t>(m_box[i]);
        for (int b = 0; b < 4; ++b)
            m_data[i * 4 + b] = static_cast<std::uint8_t>(u >> (8 * b));
    }
}

void MJDTypePath::MoveTo(const MJPoint2D& p)
{
    if (m_data.empty())
    {
        m_data.reserve(HeaderSize + LineSize * 4 + 1);
        // The first point sets the box outright; widening from the initial zeros would pull the
        // origin in. A start at (5.2, 7) gives 5, 7, 6, 7.
        m_box[0] = ToBox(std::floor(p.x));
        m_box[1] = ToBox(std::floor(p.y));
        m_box[2] = ToBox(std::ceil(p.x));
        m_box[3] = ToBox(std::ceil(p.y));
        for (std::int32_t v : m_box)
            PutInt(v);
        PutPoint(p);
    }
    else
    {
        PutByte(CommandMove);
        PutByte(0);
        PutPoint(p);
        Widen(p);
    }
    m_current = p;
}

void MJDTypePath::LineTo(const MJPoint2D& p)
{
    if (m_data.empty())
        return MoveTo(p);
    PutByte(CommandLine);
    PutByte(0);
    // Reads m_current before it is moved: from (10, 10) to (13, 14) the record holds (3, 4).
    PutPoint(p - m_current);
    Widen(p);
    m_current = p;
}

void MJDTypePath::QuadTo(const MJPoint2D& control, const MJPoint2D& end, int segments)
{
    // The header has to come before any record, so a curve on an empty path first writes the
    // current point as its start.
    if (m_data.empty())
        MoveTo(m_current);
    PutByte(CommandQuadratic);
    PutByte(0);
    PutInt(segments);
    PutPoint(control - m_current);
    PutPoint(end - control);
    Widen(control);
    Widen(end);
    m_current = end;
}

void MJDTypePath::CubicTo(const MJPoint2D& control1, const MJPoint2D& control2,
                          const MJPoint2D& end, int segments)
{
    if (m_data.empty())
        MoveTo(m_current);
    PutByte(CommandCubic);
    PutByte(0);
    PutInt(segments);
    PutPoint(control1 - m_current);
    PutPoint(control2 - control1);
    PutPoint(end - control2);
    Widen(control1);
    Widen(control2);
    Widen(end);
    m_current = end;
}

// Leaves m_current alone, so a LineTo after it goes on from the last point, not from the contour's
// start. An empty path stays empty.
void MJDTypePath::Close()
{
    if (!m_data.empty())
        PutByte(CommandEnd);
}

MJRect MJDTypePath::GetBounds() const
{
    if (m_data.size() < HeaderSize)
        return MJRect(0, 0, 0, 0);
    return MJRect(m_box[0], m_box[1], m_box[2], m_box[3]);
}

void MJDTypePath::Transform(const MJGeometry::MJTransformation2D& t)
{
    if (m_data.size() < HeaderSize)
        return;
    MJGeometry::MJTransformation2D linear(t);
    // Clears the translation, which an offset between two points must not receive.
    linear.Set(0, 2, 0.0);
    linear.Set(1, 2, 0.0);
    std::uint8_t* data = m_data.data();
    const std::size_t size = m_data.size();
    double box[4];
    auto include = [&box](const MJPoint2D& p, bool first)
    {
        if (first)
        {
            box[0] = box[2] = p.x;
            box[1] = box[3] = p.y;
            return;
        }
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    };
    MJPoint2D current = t.Transform(GetPoint(data + 16));
    SetPoint(data + 16, current);
    include(current, true);
    // Relative vectors map through the linear part only: the sum of mapped
    // vectors is the mapped sum.
    auto relative = [&](std::size_t at)
    {
        const MJPoint2D v = linear.Transform(GetPoint(data + at));
        SetPoint(data + at, v);
        current += v;
        include(current, false);
    };
    std::size_t at = HeaderSize;
    while (at < size)
    {
        const std::uint8_t command = data[at];
        if (command == CommandEnd)
        {
            ++at;
            continue;
        }
        // The size tests keep a cut-off record from being read: it falls to the last branch, which
        // ends the loop with the points met so far in the box.
        if (command == CommandMove && at + MoveSize <= size)
        {
            current = t.Transform(GetPoint(data + at + 2));
            SetPoint(data + at + 2, current);
            include(current, false);
            at += MoveSize;
        }
        else if (command == CommandLine && at + LineSize <= size)
        {
            relative(at + 2);
            at += LineSize;
        }
        else if (command == CommandQuadratic && at + QuadraticSize <= size)
        {
            relative(at + 6);
            relative(at + 22);
            at += QuadraticSize;
        }
        else if (command == CommandCubic && at + CubicSize <= size)
        {
            relative(at + 6);
            relative(at + 22);
            relative(at + 38);
            at += CubicSize;
        }
        else
            break;
    }
    m_box[0] = ToBox(std::floor(box[0]));
    m_box[1] = ToBox(std::floor(box[1]));
    m_box[2] = ToBox(std::ceil(box[2]));
    m_box[3] = ToBox(std::ceil(box[3]));
    WriteHeaderBox();
}

// Keeps the bare pointer, so the buffer must outlive the walker and must not be reallocated during
// the walk.
MJDTypePath::Walker::Walker(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size)
{
}

bool MJDTypePath::Walker::Next(Step& step)
{
    // Offset 0 means not started. The header's start point has no command byte, so it is reported
    // as a move.
    if (m_offset == 0)
    {
        if (m_size < HeaderSize)
            return false;
        m_current = GetPoint(m_data + 16);
        m_offset = HeaderSize;
        step.command = CommandMove;
        step.points[0] = m_current;
        return true;
    }
    while (m_offset < m_size && m_data[m_offset] == CommandEnd)
        ++m_offset;
    if (m_offset >= m_size)
        return false;
    const std::uint8_t* p = m_data + m_offset;
    const std::size_t left = m_size - m_offset;
    step.command = p[0];
    switch (p[0])
    {
    case CommandMove:
        // A cut-off record leaves m_offset in place, so further calls return false as well.
        if (left < MoveSize)
            return false;
        m_current = GetPoint(p + 2);
        step.points[0] = m_current;
        m_offset += MoveSize;
        return true;
    case CommandLine:
        if (left < LineSize)
            return false;
        m_current += GetPoint(p + 2);
        step.points[0] = m_current;
        m_offset += LineSize;
        return true;
    case CommandQuadratic:
        if (left < QuadraticSize)
            return false;
        step.segments = GetInt(p + 2);
        // Each offset is added to m_current, so the points come out absolute: from (0, 0), offsets
        // (10, 0) and (0, 10) give (10, 0) and (10, 10).
        for (int i = 0; i < 2; ++i)
            step.points[i] = m_current += GetPoint(p + 6 + 16 * i);
        m_offset += QuadraticSize;
        return true;
    case CommandCubic:
        if (left < CubicSize)
            return false;
        step.segments = GetInt(p + 2);
        for (int i = 0; i < 3; ++i)
            step.points[i] = m_current += GetPoint(p + 6 + 16 * i);
        m_offset += CubicSize;
        return true;
    default:
        return false;
    }
}
