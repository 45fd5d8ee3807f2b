#pragma once
// A drawing read from an enhanced metafile or a placeable Windows metafile:
// its size, and its outlines with the pen and brush they are painted with,
// in drawing order. The reader is written for files from anywhere: every
// record is read within the bytes present, and a damaged file is refused
// with a clear error, never read past or looped over. A drawing of more than
// a few million shapes, figures and segments is refused as too large.
//
// What is converted: paths (begin, end, close figure, fill, stroke, stroke
// and fill), moves, lines, poly-lines, Bézier curves, polygons, rectangles,
// ellipses, pens, brushes, stock objects, the selection and deletion of
// objects, window and viewport origins and extents and the mapping mode.
// Every other record is counted as not converted.

#include "MJUTIL/MJString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct MJMetaFilePoint
{
    double x = 0;
    double y = 0;
    bool operator==(const MJMetaFilePoint&) const = default;
};

struct MJMetaFileRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A pen as the file gives it: style (5 draws nothing), colour 0x00BBGGRR,
// width in the drawing's logical units.
struct MJMetaFilePen
{
    int style = 0;
    uint32_t colour = 0;
    int width = 0;
    bool operator==(const MJMetaFilePen&) const = default;
};

// A brush: style (0 solid, 1 hollow, 2 hatched, others as the file has
// them), colour 0x00BBGGRR, hatch.
struct MJMetaFileBrush
{
    int style = 0;
    uint32_t colour = 0xFFFFFF;
    int hatch = 0;
    bool operator==(const MJMetaFileBrush&) const = default;
};

struct MJMetaFileSegment
{
    enum Kind
    {
        Line,
        Cubic
    };
    Kind kind = Line;
    // A line's end in points[0]; a cubic's two controls and its end.
    MJMetaFilePoint points[3];
};

struct MJMetaFileFigure
{
    MJMetaFilePoint start;
    std::vector<MJMetaFileSegment> segments;
    bool closed = false;
};

// One painted outline: the figures, what paints them and how.
struct MJMetaFileShape
{
    MJMetaFilePen pen;
    MJMetaFileBrush brush;
    bool stroke = true;
    bool fill = false;
    std::vector<MJMetaFileFigure> figures;
};

// What a walk over the drawing calls, in drawing order: the pen and brush
// when they differ from the last ones given (both before the first shape),
// then each shape's figures between StartShape and EndShape.
class MJMetaFileWalker
{
public:
    virtual ~MJMetaFileWalker() = default;
    virtual void SetPen(const MJMetaFilePen& pen) {}
    virtual void SetBrush(const MJMetaFileBrush& brush) {}
    virtual void StartShape(bool stroke, bool fill) {}
    virtual void MoveTo(const MJMetaFilePoint& point) {}
    virtual void LineTo(const MJMetaFilePoint& point) {}
    virtual void CubicTo(const MJMetaFilePoint& control1, const MJMetaFilePoint& control2,
                         const MJMetaFilePoint& end)
    {
    }
    // The figure runs back to its start.
    virtual void CloseFigure() {}
    virtual void EndShape() {}
};

class MJMetaFile
{
public:
    // Reads the file (a regular file only). False, with GetError set and the
    // drawing empty, when it cannot be read or is not a metafile this reader
    // knows, or is damaged.
    bool Load(const MJString& path);
    // The same over bytes in memory.
    bool LoadFromMemory(const uint8_t* data, std::size_t size);

    const MJString& GetError() const { return m_error; }

    // The drawing's size in pixels at 96 dots per inch.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The rectangle the drawing's frame covers, in the units of the outlines'
    // coordinates (the reference device's pixels).
    const MJMetaFileRect& GetBounds() const { return m_bounds; }

    const std::vector<MJMetaFileShape>& GetShapes() const { return m_shapes; }
    // Records that were read but not turned into outlines or styles.
    int GetUnconvertedCount() const { return m_unconverted; }

    void Walk(MJMetaFileWalker& walker) const;

    // Files larger than this are refused unread.
    static constexpr uint64_t kMaxFileSize = 64u << 20;

private:
    friend class MJMetaFileReader;

    void Clear();

    MJString m_error;
    int m_width = 0;
    int m_height = 0;
    MJMetaFileRect m_bounds;
    std::vector<MJMetaFileShape> m_shapes;
    int m_unconverted = 0;
};
