#pragma once
// A path under construction for the font engine, as a byte buffer the engine
// reads directly. All values are little-endian, doubles IEEE 8-byte:
//   header (written by the first MoveTo): int32 xmin, ymin, xmax, ymax (the
//     box of every point written), then the start point as two doubles;
//   move: 16, 0, x, y (absolute; 18 bytes);
//   line: 20, 0, dx, dy from the current point (18 bytes);
//   quadratic: 25, 0, int32 segments, control - current, end - control (38 bytes);
//   cubic: 24, 0, int32 segments, c1 - current, c2 - c1, end - c2 (54 bytes);
//   end: 8 (1 byte), written by Close.
// Every contour is filled as closed, whether or not Close ends it.
#include "MJUTIL/MJRect.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class MJDTypePath
{
public:
    enum Command : std::uint8_t
    {
        CommandEnd = 8,
        CommandMove = 16,
        CommandLine = 20,
        CommandCubic = 24,
        CommandQuadratic = 25,
    };
    static constexpr std::size_t HeaderSize = 32;
    static constexpr std::size_t MoveSize = 18;
    static constexpr std::size_t LineSize = 18;
    static constexpr std::size_t QuadraticSize = 38;
    static constexpr std::size_t CubicSize = 54;

    void MoveTo(const MJGeometry::MJPoint2D& p);
    void LineTo(const MJGeometry::MJPoint2D& p);
    void QuadTo(const MJGeometry::MJPoint2D& control, const MJGeometry::MJPoint2D& end,
                int segments);
    void CubicTo(const MJGeometry::MJPoint2D& control1, const MJGeometry::MJPoint2D& control2,
                 const MJGeometry::MJPoint2D& end, int segments);
    void Close();

    const std::uint8_t* GetData() const { return m_data.data(); }
    std::size_t GetSize() const { return m_data.size(); }
    bool IsEmpty() const { return m_data.size() < HeaderSize; }
    // The header's box (right and bottom are the ceilings of the largest
    // coordinates); empty (0, 0, 0, 0) before the first MoveTo.
    MJRect GetBounds() const;
    const MJGeometry::MJPoint2D& GetCurrentPoint() const { return m_current; }
    // Maps every point, curves of both kinds included, and recomputes the box.
    void Transform(const MJGeometry::MJTransformation2D& t);

    // One step of a walk over a buffer: the command and its absolute points
    // (a move or line has one, a quadratic two, a cubic three). The walk ends
    // at the buffer's end or at a byte that is no command.
    struct Step
    {
        int command = 0;
        int segments = 0;
        MJGeometry::MJPoint2D points[3];
    };
    class Walker
    {
    public:
        Walker(const std::uint8_t* data, std::size_t size);
        // The start point (a move) first, then each command; false at the end.
        bool Next(Step& step);

    private:
        const std::uint8_t* m_data;
        std::size_t m_size;
        std::size_t m_offset = 0;
        MJGeometry::MJPoint2D m_current;
    };

private:
    void Widen(const MJGeometry::MJPoint2D& p);
    void WriteHeaderBox();
    void PutByte(std::uint8_t b) { m_data.push_back(b); }
    void PutInt(std::int32_t v);
    void PutPoint(const MJGeometry::MJPoint2D& p);

    std::vector<std::uint8_t> m_data;
    MJGeometry::MJPoint2D m_current;
    std::int32_t m_box[4] = {0, 0, 0, 0};
};
