/*
 * Turns the bytes of an enhanced or a placeable Windows metafile into a list of shapes in device
 * units, which Walk replays to a walker. Load hands the file's bytes to LoadFromMemory, whose
 * reader picks the format from the first bytes and plays the records in order against a small
 * device context: mapping, pen, brush, position, path and object table. Points are mapped as their
 * record is read, so later mapping changes leave them alone. Records it cannot convert are counted
 * and passed over; structural damage or too much output refuses the file and leaves just the error
 * text.
 */
#include "gfx/MJMetaFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace
{
// Little-endian values read within a block. A read past its end answers 0
// and marks the block short, which the reader turns into a refusal.
class Cursor
{
public:
    Cursor(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // m_at never passes m_size, so this cannot wrap. Skip and Take compare a count with it instead
    // of adding to m_at first, which could overflow for a large count.
    std::size_t Left() const { return m_size - m_at; }
    bool IsShort() const { return m_short; }
    void Skip(std::size_t count)
    {
        if (count > Left())
        {
            // Moving to the end makes later reads fall short too, so one check of IsShort after a
            // row of reads covers them all.
            m_short = true;
            m_at = m_size;
        }
        else
            m_at += count;
    }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
    int16_t I16() { return static_cast<int16_t>(U16()); }

private:
    // Puts the first byte lowest: the bytes 78 56 34 12 in hexadecimal give 0x12345678. A count
    // above 8 would shift past the 64-bit value.
    uint64_t Take(std::size_t count)
    {
        if (count > Left())
        {
            m_short = true;
            m_at = m_size;
            return 0;
        }
        uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<uint64_t>(m_data[m_at + i]) << (8 * i);
        m_at += count;
        return value;
    }

    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_short = false;
};

// The values are the numbers the map mode records carry, because SetMapMode casts them straight
// across. kLoMetric to kTwips must stay consecutive: ToDevice indexes its table of units by the
// distance from kLoMetric.
enum MapMode
{
    kText = 1,
    kLoMetric = 2,
    kHiMetric = 3,
    kLoEnglish = 4,
    kHiEnglish = 5,
    kTwips = 6,
    kIsotropic = 7,
    kAnisotropic = 8
};

constexpr int kNullPenStyle = 5;
constexpr int kNullBrushStyle = 1;
// The control points of a quarter ellipse drawn with one cubic.
constexpr double kKappa = 0.5522847498307936;

// One entry of the object table. kind tells which of pen and brush counts; with Other the place is
// occupied, but selecting it converts nothing.
struct GdiObject
{
    enum Kind
    {
        None,
        Pen,
        Brush,
        Other
    };
    Kind kind = None;
    MJMetaFilePen pen;
    MJMetaFileBrush brush;
};

// The figures and the point lists of the drawing records, in logical units.
struct LogicalPoint
{
    // Doubles hold both 16-bit and 32-bit coordinates exactly, so one list type serves both record
    // sizes.
    double x, y;
};
} // namespace

// Reads one file into an MJMetaFile: the state of the device context the
// records change, and the path being built.
class MJMetaFileReader
{
public:
    explicit MJMetaFileReader(MJMetaFile& file) : m_file(file) {}

    // Both formats are recognised by their leading value; an enhanced file must also carry its
    // signature at byte 40, hence the minimum of 44 bytes. Anything under 4 bytes falls through to
    // the refusal.
    bool Read(const uint8_t* data, std::size_t size)
    {
        if (size >= 4)
        {
            Cursor c(data, size);
            const uint32_t first = c.U32();
            if (first == 1 && size >= 44)
            {
                Cursor s(data + 40, 4);
                if (s.U32() == 0x464D4520)
                    return ReadEnhanced(data, size);
            }
            if (first == 0x9AC6CDD7)
                return ReadPlaceable(data, size);
        }
        return Fail("The file is not a metafile");
    }

private:
    bool Fail(const std::string& text)
    {
        m_file.m_error = MJString(text.c_str());
        return false;
    }
    bool TooLarge() { return Fail("The drawing is too large to read"); }
    // The index counts the header as record 0, and the offset is the byte where the record starts,
    // not the field that failed.
    bool Damaged(const char* what, uint64_t index, uint64_t offset)
    {
        return Fail("The metafile is damaged: record " + std::to_string(index) + " at byte " +
                    std::to_string(offset) + " " + what);
    }

    // --- mapping --------------------------------------------------------

    MJMetaFilePoint ToDevice(double x, double y) const
    {
        // The result is (logical - window origin) * scale + viewport origin. Text mode keeps a
        // scale of 1 but still applies both origins.
        double sx = 1, sy = 1;
        switch (m_mapMode)
        {
        case kLoMetric:
        case kHiMetric:
        case kLoEnglish:
        case kHiEnglish:
        case kTwips:
        {
            // Millimetres per logical unit, in MapMode order. In kHiMetric, 1000 units are 10 mm,
            // which at 96 / 25.4 pixels per millimetre is about 37.8 pixels.
            static const double millimetres[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
            const double unit = millimetres[m_mapMode - kLoMetric];
            sx = unit * m_pixelsPerMmX;
            // The metric modes count y upwards while device y runs down, hence the minus.
            sy = -unit * m_pixelsPerMmY;
            break;
        }
        case kIsotropic:
        case kAnisotropic:
            // Neither divisor can be zero: the extents start at 1 and the setters refuse zero.
            sx = m_viewportExtX / m_windowExtX;
            sy = m_viewportExtY / m_windowExtY;
            if (m_mapMode == kIsotropic)
            {
                // Isotropic takes the smaller magnitude for both axes and keeps their signs:
                // scales of 2 and -0.5 become 0.5 and -0.5.
                const double s = std::min(std::fabs(sx), std::fabs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        default:
            break;
        }
        return {(x - m_windowOrgX) * sx + m_viewportOrgX, (y - m_windowOrgY) * sy + m_viewportOrgY};
    }

    // --- drawing --------------------------------------------------------

    static bool HasSegments(const MJMetaFileFigure& figure) { return !figure.segments.empty(); }

    // Makes one shape from the figures with the pen and brush of this moment, so a path gets what
    // is selected when it is painted, not when it was built. Figures without segments are dropped,
    // and if none remains no shape is made.
    void Paint(std::vector<MJMetaFileFigure>&& figures, bool stroke, bool fill)
    {
        std::erase_if(figures, [](const MJMetaFileFigure& f) { return !HasSegments(f); });
        if (figures.empty())
            return;
        MJMetaFileShape shape;
        shape.pen = m_pen;
        shape.brush = m_brush;
        shape.stroke = stroke;
        shape.fill = fill;
        shape.figures = std::move(figures);
        ++m_made;
        m_file.m_shapes.push_back(std::move(shape));
    }

    // Figures that stand alone (poly-lines, polygons, rectangles, ellipses):
    // into the path while one is open, else painted at once.
    void Draw(std::vector<MJMetaFileFigure>&& figures, bool closedShape)
    {
        if (m_inPath)
        {
            for (MJMetaFileFigure& figure : figures)
                m_path.push_back(std::move(figure));
            // The last figure in m_path is now a complete one. Leaving the flag set would make the
            // next line extend it; cleared, that line starts a new figure at m_position, which the
            // figures just added have not moved.
            m_figureOpen = false;
            return;
        }
        Paint(std::move(figures), true, closedShape);
    }

    // Opens a figure on first use, not at the move itself, so several moves in a row leave no
    // empty figures behind. The reference points into m_path and holds just until something is
    // next added there.
    MJMetaFileFigure& PathFigure()
    {
        if (!m_figureOpen)
        {
            ++m_made;
            m_path.push_back(MJMetaFileFigure{m_position, {}, false});
            m_figureOpen = true;
        }
        return m_path.back();
    }

    // Lines and curves from the current position (LineTo, PolylineTo,
    // PolyBezierTo): they continue the path's figure, or are painted alone.
    void DrawFromPosition(std::vector<MJMetaFileSegment>&& segments)
    {
        if (segments.empty())
            return;
        // The last point drawn: a cubic ends at its third point, a line at its first. It is taken
        // before segments is moved from below.
        const MJMetaFilePoint end =
            segments.back().points[segments.back().kind == MJMetaFileSegment::Cubic ? 2 : 0];
        if (m_inPath)
        {
            std::vector<MJMetaFileSegment>& to = PathFigure().segments;
            to.insert(to.end(), segments.begin(), segments.end());
        }
        else
        {
            std::vector<MJMetaFileFigure> figures(1);
            figures[0].start = m_position;
            figures[0].segments = std::move(segments);
            Paint(std::move(figures), true, false);
        }
        m_position = end;
    }

    // Line, Cubic, Polyline, Bezier, PathFigure and Paint add what they make to m_made, and the
    // record loops compare the sum with kMaxMade.
    MJMetaFileSegment Line(const MJMetaFilePoint& to)
    {
        ++m_made;
        MJMetaFileSegment segment;
        segment.points[0] = to;
        return segment;
    }
    MJMetaFileSegment Cubic(const MJMetaFilePoint& c1, const MJMetaFilePoint& c2,
                            const MJMetaFilePoint& end)
    {
        ++m_made;
        MJMetaFileSegment segment;
        segment.kind = MJMetaFileSegment::Cubic;
        segment.points[0] = c1;
        segment.points[1] = c2;
        segment.points[2] = end;
        return segment;
    }

    // The first point becomes the start and the others lines, so n points count as n pieces: one
    // figure and n - 1 segments. A closed figure does not repeat its first point. With no points
    // the figure has no segments, and Paint drops it.
    MJMetaFileFigure Polyline(const std::vector<LogicalPoint>& points, bool closed)
    {
        ++m_made;
        MJMetaFileFigure figure;
        figure.closed = closed;
        if (points.empty())
            return figure;
        figure.start = ToDevice(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            figure.segments.push_back(Line(ToDevice(points[i].x, points[i].y)));
        return figure;
    }

    // 1 + 3n points: a start and n cubics.
    MJMetaFileFigure Bezier(const std::vector<LogicalPoint>& points)
    {
        // Needs at least one point, because points[0] is read unchecked; the poly-Bézier record
        // tests its count first.
        ++m_made;
        MJMetaFileFigure figure;
        figure.start = ToDevice(points[0].x, points[0].y);
        for (std::size_t i = 1; i + 2 < points.size(); i += 3)
            figure.segments.push_back(Cubic(ToDevice(points[i].x, points[i].y),
                                            ToDevice(points[i + 1].x, points[i + 1].y),
                                            ToDevice(points[i + 2].x, points[i + 2].y)));
        return figure;
    }

    MJMetaFileFigure Rectangle(double left, double top, double right, double bottom)
    {
        return Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true);
    }

    // Four cubics, starting at the right-hand end of the middle line and
    // running as a rectangle's corners do.
    MJMetaFileFigure Ellipse(double left, double top, double right, double bottom)
    {
        // For the box 0, 0 to 200, 100 the centre is (100, 50), the radii are 100 and 50, and the
        // control points lie about 55.2 and 27.6 from the middle lines. Thirteen points make a
        // start and four cubics; the last equals the first, so the curve meets itself.
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double rx = (right - left) / 2, ry = (bottom - top) / 2;
        const double kx = rx * kKappa, ky = ry * kKappa;
        std::vector<LogicalPoint> points = {{cx + rx, cy}, {cx + rx, cy - ky}, {cx + kx, cy - ry},
                                            {cx, cy - ry}, {cx - kx, cy - ry}, {cx - rx, cy - ky},
                                            {cx - rx, cy}, {cx - rx, cy + ky}, {cx - kx, cy + ry},
                                            {cx, cy + ry}, {cx + kx, cy + ry}, {cx + rx, cy + ky},
                                            {cx + rx, cy}};
        MJMetaFileFigure figure = Bezier(points);
        figure.closed = true;
        return figure;
    }

    // --- objects --------------------------------------------------------

    void Select(const GdiObject& object)
    {
        // The object is copied into the state, so deleting or replacing its place later does not
        // change the current pen or brush.
        if (object.kind == GdiObject::Pen)
            m_pen = object.pen;
        else if (object.kind == GdiObject::Brush)
            m_brush = object.brush;
        else
            ++m_file.m_unconverted;
    }

    // The stock objects an enhanced metafile names by number.
    void SelectStock(uint32_t number)
    {
        static const uint32_t brushes[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
        GdiObject object;
        if (number <= 4)
        {
            object.kind = GdiObject::Brush;
            object.brush = MJMetaFileBrush{0, brushes[number], 0};
        }
        else if (number == 5)
        {
            object.kind = GdiObject::Brush;
            object.brush = MJMetaFileBrush{kNullBrushStyle, 0, 0};
        }
        else if (number == 6 || number == 7)
        {
            object.kind = GdiObject::Pen;
            object.pen = MJMetaFilePen{0, number == 6 ? 0xFFFFFFu : 0u, 0};
        }
        else if (number == 8)
        {
            object.kind = GdiObject::Pen;
            object.pen = MJMetaFilePen{kNullPenStyle, 0, 0};
        }
        // Numbers above 8 leave the object at None, which Select counts as unconverted.
        Select(object);
    }

    // --- mapping records ------------------------------------------------

    void SetMapMode(uint32_t mode)
    {
        // An unknown mode leaves the current one in force, which keeps the index in ToDevice
        // within its table.
        if (mode >= kText && mode <= kAnisotropic)
            m_mapMode = static_cast<int>(mode);
        else
            ++m_file.m_unconverted;
    }
    // An extent of zero would divide by zero: such a record is left out.
    void SetWindowExt(double x, double y)
    {
        if (x == 0 || y == 0)
        {
            ++m_file.m_unconverted;
            return;
        }
        m_windowExtX = x;
        m_windowExtY = y;
    }
    void SetViewportExt(double x, double y)
    {
        if (x == 0 || y == 0)
        {
            ++m_file.m_unconverted;
            return;
        }
        m_viewportExtX = x;
        m_viewportExtY = y;
    }

    // --- path records ---------------------------------------------------

    void BeginPath()
    {
        // Drops a path that was ended but not painted.
        m_path.clear();
        m_inPath = true;
        m_figureOpen = false;
    }
    void EndPath()
    {
        // The figures stay in m_path, waiting for PaintPath to use them or for the next BeginPath
        // to drop them.
        m_inPath = false;
        m_figureOpen = false;
    }
    void CloseFigure()
    {
        if (m_inPath && m_figureOpen)
        {
            m_path.back().closed = true;
            // Drawing goes on from the figure's start, and the next line opens a new figure there.
            m_position = m_path.back().start;
            m_figureOpen = false;
        }
    }
    void PaintPath(bool stroke, bool fill)
    {
        // Ends the path first, so a paint record also works while the path is still open.
        EndPath();
        Paint(std::move(m_path), stroke, fill);
        m_path.clear();
    }
    void MoveTo(const MJMetaFilePoint& point)
    {
        m_position = point;
        // The next line in a path begins a new figure at this point.
        m_figureOpen = false;
    }

    // --- enhanced metafiles ---------------------------------------------

    bool ReadEnhanced(const uint8_t* data, std::size_t size)
    {
        // The fields are read in file order up to byte 88, which is why a header that declares
        // less is refused.
        Cursor header(data, size);
        header.Skip(4);
        const uint32_t headerSize = header.U32();
        const int32_t bounds[4] = {header.I32(), header.I32(), header.I32(), header.I32()};
        const int32_t frame[4] = {header.I32(), header.I32(), header.I32(), header.I32()};
        header.Skip(4 + 4 + 4 + 4); // signature, version, bytes, records
        const uint16_t handles = header.U16();
        header.Skip(2 + 4 + 4 + 4);
        const int32_t deviceX = header.I32(), deviceY = header.I32();
        const int32_t millimetresX = header.I32(), millimetresY = header.I32();
        if (header.IsShort() || headerSize < 88 || headerSize % 4 != 0 || headerSize > size)
            return Damaged("(the header) is too short", 0, 0);
        // Without a usable device size the default of 96 pixels per inch stays.
        if (deviceX > 0 && deviceY > 0 && millimetresX > 0 && millimetresY > 0)
        {
            m_pixelsPerMmX = double(deviceX) / millimetresX;
            m_pixelsPerMmY = double(deviceY) / millimetresY;
        }
        MJMetaFileRect& box = m_file.m_bounds;
        if (frame[2] > frame[0] && frame[3] > frame[1])
        {
            // The frame is in hundredths of a millimetre.
            box = {frame[0] * m_pixelsPerMmX / 100, frame[1] * m_pixelsPerMmY / 100,
                   frame[2] * m_pixelsPerMmX / 100, frame[3] * m_pixelsPerMmY / 100};
            // The size is worked out at 96 pixels per inch whatever the device: a frame 2540 wide,
            // one inch, gives 96, while the box above stays in device pixels. Subtracting as
            // doubles keeps edges far apart from overflowing.
            m_file.m_width =
                static_cast<int>(std::lround((double(frame[2]) - frame[0]) * 96 / 2540));
            m_file.m_height =
                static_cast<int>(std::lround((double(frame[3]) - frame[1]) * 96 / 2540));
        }
        else if (bounds[2] >= bounds[0] && bounds[3] >= bounds[1])
        {
            // The inclusive bounds of what is drawn, in device pixels.
            box = {double(bounds[0]), double(bounds[1]), double(bounds[2]) + 1,
                   double(bounds[3]) + 1};
            m_file.m_width = static_cast<int>(std::lround(box.right - box.left));
            m_file.m_height = static_cast<int>(std::lround(box.bottom - box.top));
        }
        else
            return Fail("The metafile gives no size");
        m_tableSize = handles;

        std::size_t at = headerSize;
        for (uint64_t index = 1;; ++index)
        {
            // at starts no further than size and grows by sizes checked against size - at, so this
            // difference cannot wrap.
            if (size - at < 8)
                return Damaged("is cut short: the file ends without its end record", index, at);
            Cursor head(data + at, 8);
            const uint32_t type = head.U32();
            const uint32_t recordSize = head.U32();
            if (recordSize < 8 || recordSize % 4 != 0)
                return Damaged("has a wrong size", index, at);
            if (recordSize > size - at)
                return Damaged("runs past the end of the file", index, at);
            // Tested after the size checks, so a malformed end record is refused as well. Bytes
            // after it are not looked at.
            if (type == 14) // the end
                return true;
            // Limited to this record, so that a read beyond its fields marks the cursor short
            // instead of taking bytes from the next record.
            Cursor body(data + at + 8, recordSize - 8);
            if (!EnhancedRecord(type, body))
                return false;
            // m_tooLarge covers records that gave up before making anything; m_made covers what
            // the record just played has added.
            if (m_tooLarge || m_made > kMaxMade)
                return TooLarge();
            if (body.IsShort())
                return Damaged("is too short for what it holds", index, at);
            at += recordSize;
        }
    }

    // The points of a poly record: 32-bit or 16-bit pairs, the count bounded
    // by the bytes the record holds and by what the drawing may still make.
    bool ReadPoints(Cursor& body, uint32_t count, bool small, std::vector<LogicalPoint>& points)
    {
        // Dividing the bytes left avoids the overflow that count * each could have. Skipping one
        // byte too many marks the cursor short, so the record loop reports the damage; the false
        // result just tells the caller to stop.
        const std::size_t each = small ? 4 : 8;
        if (count > body.Left() / each)
        {
            body.Skip(body.Left() + 1);
            return false;
        }
        // Checked before the resize, so that a refused count takes no memory.
        if (m_made + count > kMaxMade)
        {
            m_tooLarge = true;
            return false;
        }
        points.resize(count);
        for (LogicalPoint& point : points)
        {
            if (small)
            {
                point.x = body.I16();
                point.y = body.I16();
            }
            else
            {
                point.x = body.I32();
                point.y = body.I32();
            }
        }
        return true;
    }

    // The place of an enhanced metafile's object (made on first use), or
    // null for one past the table the header declares.
    GdiObject* Handle(uint32_t index) { return index < m_tableSize ? &m_objects[index] : nullptr; }

    // Plays one record. False means that an error text has been set; a record that ran short or
    // grew too large still returns true, and the loop finds that in body and in the counters.
    // Bytes left unread in a record are no error.
    bool EnhancedRecord(uint32_t type, Cursor& body)
    {
        std::vector<LogicalPoint> points;
        switch (type)
        {
        case 2:  // poly-Bézier
        case 85: // 16-bit
        case 3:  // polygon
        case 86:
        case 4: // poly-line
        case 87:
        case 5: // poly-Bézier from the current position
        case 88:
        case 6: // poly-line from the current position
        case 89:
        {
            const bool small = type >= 85;
            body.Skip(16); // the bounds
            if (!ReadPoints(body, body.U32(), small, points))
                return true;
            // Folds the 16-bit types onto the 32-bit ones: 85 becomes 2 and 89 becomes 6.
            const uint32_t kind = small ? type - 83 : type;
            if (kind == 2)
            {
                if (points.empty() || (points.size() - 1) % 3 != 0)
                    ++m_file.m_unconverted;
                else
                    Draw({Bezier(points)}, false);
            }
            else if (kind == 3)
                Draw({Polyline(points, true)}, true);
            else if (kind == 4)
                Draw({Polyline(points, false)}, false);
            else if (kind == 5)
            {
                // The start is the current position, so the points come in threes with none extra.
                // Zero points pass and draw nothing.
                if (points.size() % 3 != 0)
                {
                    ++m_file.m_unconverted;
                    return true;
                }
                std::vector<MJMetaFileSegment> segments;
                for (std::size_t i = 0; i + 2 < points.size(); i += 3)
                    segments.push_back(Cubic(ToDevice(points[i].x, points[i].y),
                                             ToDevice(points[i + 1].x, points[i + 1].y),
                                             ToDevice(points[i + 2].x, points[i + 2].y)));
                DrawFromPosition(std::move(segments));
            }
            else
            {
                std::vector<MJMetaFileSegment> segments;
                for (const LogicalPoint& point : points)
                    segments.push_back(Line(ToDevice(point.x, point.y)));
                DrawFromPosition(std::move(segments));
            }
            return true;
        }
        case 7: // poly-poly-line
        case 90:
        case 8: // poly-polygon
        case 91:
        {
            const bool small = type >= 90;
            const bool closed = type == 8 || type == 91;
            body.Skip(16);
            const uint32_t polygons = body.U32();
            const uint32_t total = body.U32();
            // A count takes 4 bytes, so this bounds the vector below by the record's own size.
            if (polygons > body.Left() / 4)
            {
                body.Skip(body.Left() + 1);
                return true;
            }
            if (m_made + polygons > kMaxMade)
            {
                m_tooLarge = true;
                return true;
            }
            std::vector<uint32_t> counts(polygons);
            // Summed in 64 bits, so that the counts cannot wrap round to the declared total. Their
            // equality is what keeps the slices below inside points.
            uint64_t sum = 0;
            for (uint32_t& count : counts)
            {
                count = body.U32();
                sum += count;
            }
            if (sum != total)
                return Fail("The metafile is damaged: a poly-polygon's counts do not add up");
            if (!ReadPoints(body, total, small, points))
                return true;
            std::vector<MJMetaFileFigure> figures;
            std::size_t first = 0;
            for (uint32_t count : counts)
            {
                // Counts of 3 and 4 cut out points 0 to 2 and then 3 to 6.
                std::vector<LogicalPoint> part(points.begin() + first,
                                               points.begin() + first + count);
                figures.push_back(Polyline(part, closed));
                first += count;
            }
            // Handed over together, so that outside a path they make one shape and not several.
            Draw(std::move(figures), closed);
            return true;
        }
        case 9:
        {
            // Separate variables fix the order of the two reads, which the arguments of one call
            // would not.
            const int32_t x = body.I32(), y = body.I32();
            SetWindowExt(x, y);
            return true;
        }
        case 10:
            m_windowOrgX = body.I32();
            m_windowOrgY = body.I32();
            return true;
        case 11:
        {
            const int32_t x = body.I32(), y = body.I32();
            SetViewportExt(x, y);
            return true;
        }
        case 12:
            m_viewportOrgX = body.I32();
            m_viewportOrgY = body.I32();
            return true;
        case 17:
            SetMapMode(body.U32());
            return true;
        case 27: // move to
        {
            const int32_t x = body.I32(), y = body.I32();
            MoveTo(ToDevice(x, y));
            return true;
        }
        case 54: // line to
        {
            const int32_t x = body.I32(), y = body.I32();
            DrawFromPosition({Line(ToDevice(x, y))});
            return true;
        }
        case 42: // ellipse
        case 43: // rectangle
        {
            const int32_t l = body.I32(), t = body.I32(), r = body.I32(), b = body.I32();
            Draw({type == 42 ? Ellipse(l, t, r, b) : Rectangle(l, t, r, b)}, true);
            return true;
        }
        case 37: // select object
        {
            const uint32_t index = body.U32();
            // The top bit marks a stock object: 0x80000007 selects stock number 7, the black pen.
            if (index & 0x80000000u)
                SelectStock(index & 0x7FFFFFFFu);
            else if (const auto found = m_objects.find(index); found != m_objects.end())
                Select(found->second);
            else
                ++m_file.m_unconverted;
            return true;
        }
        case 40: // delete object
            m_objects.erase(body.U32());
            return true;
        case 38: // create pen
        {
            // This may create the place before the other fields are read. If the record turns out
            // short, the loop refuses the file, so a half-read object is not drawn with.
            GdiObject* object = Handle(body.U32());
            GdiObject pen;
            pen.kind = GdiObject::Pen;
            pen.pen.style = static_cast<int>(body.U32() & 0x0F);
            pen.pen.width = body.I32();
            body.Skip(4);
            pen.pen.colour = body.U32() & 0xFFFFFF;
            if (object == nullptr)
                ++m_file.m_unconverted;
            else
                *object = pen;
            return true;
        }
        case 95: // extended create pen
        {
            GdiObject* object = Handle(body.U32());
            body.Skip(16); // the pattern bitmap's place
            GdiObject pen;
            pen.kind = GdiObject::Pen;
            pen.pen.style = static_cast<int>(body.U32() & 0x0F);
            // Clamped before the cast, as an unsigned width above INT32_MAX would not fit the
            // signed field.
            pen.pen.width = static_cast<int>(std::min<uint32_t>(body.U32(), INT32_MAX));
            body.Skip(4); // the brush style
            pen.pen.colour = body.U32() & 0xFFFFFF;
            if (object == nullptr)
                ++m_file.m_unconverted;
            else
                *object = pen;
            return true;
        }
        case 39: // create brush
        {
            GdiObject* object = Handle(body.U32());
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brush.style = static_cast<int>(body.U32());
            brush.brush.colour = body.U32() & 0xFFFFFF;
            brush.brush.hatch = static_cast<int>(body.U32());
            if (object == nullptr)
                ++m_file.m_unconverted;
            else
                *object = brush;
            return true;
        }
        case 93: // pattern brushes: the handle is taken, the brush not converted
        case 94:
        {
            // Replacing what was at this place keeps a later select from finding an old pen or
            // brush there.
            if (GdiObject* object = Handle(body.U32()))
            {
                *object = GdiObject();
                object->kind = GdiObject::Other;
            }
            ++m_file.m_unconverted;
            return true;
        }
        case 59:
            BeginPath();
            return true;
        case 60:
            EndPath();
            return true;
        case 61:
            CloseFigure();
            return true;
        case 62:
            PaintPath(false, true);
            return true;
        case 63:
            PaintPath(true, true);
            return true;
        case 64:
            PaintPath(true, false);
            return true;
        default:
            ++m_file.m_unconverted;
            return true;
        }
    }

    // --- placeable Windows metafiles ------------------------------------

    bool ReadPlaceable(const uint8_t* data, std::size_t size)
    {
        // The placeable header takes 22 bytes and the standard one 18, and the reads go through
        // both. A cursor that is not short therefore proves 40 bytes, which keeps size - at from
        // wrapping at the first record.
        Cursor header(data, size);
        header.Skip(4 + 2);
        const int16_t left = header.I16(), top = header.I16();
        const int16_t right = header.I16(), bottom = header.I16();
        const uint16_t inch = header.U16();
        header.Skip(4 + 2);
        const uint16_t fileType = header.U16();
        const uint16_t headerWords = header.U16();
        header.Skip(2 + 4);
        const uint16_t objects = header.U16();
        header.Skip(4 + 2);
        if (header.IsShort() || (fileType != 1 && fileType != 2) || headerWords != 9)
            return Damaged("(the header) is not one this reader knows", 0, 0);
        if (inch == 0 || right <= left || bottom <= top)
            return Fail("The metafile gives no size");
        const double width = double(right) - left, height = double(bottom) - top;
        m_file.m_bounds = {double(left), double(top), double(right), double(bottom)};
        // inch is the number of box units to an inch: a width of 2880 at 1440 gives 192 pixels.
        m_file.m_width = static_cast<int>(std::lround(width * 96 / inch));
        m_file.m_height = static_cast<int>(std::lround(height * 96 / inch));
        // The drawing is played into its bounding box: the window starts as
        // the box, in the box's own units.
        m_mapMode = kAnisotropic;
        // Window and viewport start equal, so points map to themselves. If a record then sets a
        // window extent twice the box's, the scale becomes 0.5 and a drawing of that extent still
        // fits the box.
        m_windowOrgX = m_viewportOrgX = left;
        m_windowOrgY = m_viewportOrgY = top;
        m_windowExtX = m_viewportExtX = width;
        m_windowExtY = m_viewportExtY = height;
        m_pixelsPerMmX = m_pixelsPerMmY = inch / 25.4;
        m_tableSize = objects;

        std::size_t at = 22 + 18;
        for (uint64_t index = 1;; ++index)
        {
            if (size - at < 6)
                return Damaged("is cut short: the file ends without its end record", index, at);
            Cursor head(data + at, 6);
            // The size is counted in 16-bit words and includes the 6-byte head. Doubling it in 64
            // bits keeps a large count from wrapping to a small size.
            const uint64_t recordSize = uint64_t(head.U32()) * 2;
            const uint16_t function = head.U16();
            if (recordSize < 6)
                return Damaged("has a wrong size", index, at);
            if (recordSize > size - at)
                return Damaged("runs past the end of the file", index, at);
            if (function == 0) // the end
                return true;
            Cursor body(data + at + 6, static_cast<std::size_t>(recordSize - 6));
            if (!WindowsRecord(function, body))
                return false;
            if (m_tooLarge || m_made > kMaxMade)
                return TooLarge();
            if (body.IsShort())
                return Damaged("is too short for what it holds", index, at);
            at += static_cast<std::size_t>(recordSize);
        }
    }

    // A new object takes the lowest free place in the table.
    GdiObject* NewObject()
    {
        // After places 0, 1 and 2 are made and 1 is deleted, the next object goes to 1 and the one
        // after it to 3. Records select by place number, so this order must be kept or later
        // selects find the wrong object. Null means that the table is full.
        uint32_t index = m_neverUsed;
        if (!m_freed.empty())
        {
            index = *m_freed.begin();
            m_freed.erase(m_freed.begin());
        }
        else if (m_neverUsed < m_tableSize)
            ++m_neverUsed;
        else
            return nullptr;
        return &m_objects[index];
    }

    // Follows the same rules for its result as EnhancedRecord. Coordinates are 16-bit here and
    // come in reverse, y before x.
    bool WindowsRecord(uint16_t function, Cursor& body)
    {
        std::vector<LogicalPoint> points;
        switch (function)
        {
        case 0x0103:
            SetMapMode(body.U16());
            return true;
        case 0x020B:
            m_windowOrgY = body.I16();
            m_windowOrgX = body.I16();
            return true;
        case 0x020C:
        {
            const int16_t y = body.I16(), x = body.I16();
            SetWindowExt(x, y);
            return true;
        }
        case 0x020D:
            m_viewportOrgY = body.I16();
            m_viewportOrgX = body.I16();
            return true;
        case 0x020E:
        {
            const int16_t y = body.I16(), x = body.I16();
            SetViewportExt(x, y);
            return true;
        }
        case 0x0214: // move to
        {
            const int16_t y = body.I16(), x = body.I16();
            MoveTo(ToDevice(x, y));
            return true;
        }
        case 0x0213: // line to
        {
            const int16_t y = body.I16(), x = body.I16();
            DrawFromPosition({Line(ToDevice(x, y))});
            return true;
        }
        case 0x0324: // polygon
        case 0x0325: // poly-line
        {
            const uint16_t count = body.U16();
            if (!ReadPoints(body, count, true, points))
                return true;
            const bool closed = function == 0x0324;
            Draw({Polyline(points, closed)}, closed);
            return true;
        }
        case 0x0538: // poly-polygon
        {
            const uint16_t polygons = body.U16();
            // A 16-bit count asks for at most 65535 entries, so no check comes first. Their sum,
            // at most 65535 * 65535, fits 32 bits.
            std::vector<uint16_t> counts(polygons);
            uint32_t total = 0;
            for (uint16_t& count : counts)
            {
                count = body.U16();
                total += count;
            }
            // Counts past the record's end would have read as zeros; stopping here leaves the
            // report to the loop.
            if (body.IsShort() || !ReadPoints(body, total, true, points))
                return true;
            std::vector<MJMetaFileFigure> figures;
            std::size_t first = 0;
            for (uint16_t count : counts)
            {
                std::vector<LogicalPoint> part(points.begin() + first,
                                               points.begin() + first + count);
                figures.push_back(Polyline(part, true));
                first += count;
            }
            Draw(std::move(figures), true);
            return true;
        }
        case 0x041B: // rectangle
        case 0x0418: // ellipse
        {
            // The edges come in reverse too: bottom, right, top, left.
            const int16_t b = body.I16(), r = body.I16(), t = body.I16(), l = body.I16();
            Draw({function == 0x0418 ? Ellipse(l, t, r, b) : Rectangle(l, t, r, b)}, true);
            return true;
        }
        case 0x02FA: // create pen
        {
            GdiObject pen;
            pen.kind = GdiObject::Pen;
            pen.pen.style = body.U16() & 0x0F;
            pen.pen.width = body.I16();
            body.Skip(2);
            pen.pen.colour = body.U32() & 0xFFFFFF;
            Create(pen);
            return true;
        }
        case 0x02FC: // create brush
        {
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brush.style = body.U16();
            brush.brush.colour = body.U32() & 0xFFFFFF;
            brush.brush.hatch = body.U16();
            Create(brush);
            return true;
        }
        case 0x00F7: // objects that take a place in the table but are not converted
        case 0x01F9:
        case 0x0142:
        case 0x02FB:
        case 0x06FF:
        {
            GdiObject other;
            other.kind = GdiObject::Other;
            // The place has to be taken even so, or the objects created after it would land at the
            // wrong numbers.
            Create(other);
            ++m_file.m_unconverted;
            return true;
        }
        case 0x012D: // select object
        {
            const uint16_t index = body.U16();
            const auto found = m_objects.find(index);
            if (found != m_objects.end())
                Select(found->second);
            else
                ++m_file.m_unconverted;
            return true;
        }
        case 0x01F0: // delete object
        {
            const uint16_t index = body.U16();
            // Freed just if something was there. Otherwise a place not yet handed out could be
            // given out twice, from m_freed and from m_neverUsed.
            if (m_objects.erase(index) != 0)
                m_freed.insert(index);
            return true;
        }
        default:
            ++m_file.m_unconverted;
            return true;
        }
    }

    void Create(const GdiObject& object)
    {
        // With a full table the object is dropped. One of kind Other is not counted here, because
        // its record counts it already.
        if (GdiObject* place = NewObject())
            *place = object;
        else if (object.kind != GdiObject::Other)
            ++m_file.m_unconverted;
    }

    // Filled directly while reading, so a refusal midway leaves shapes behind; LoadFromMemory
    // clears them.
    MJMetaFile& m_file;

    int m_mapMode = kText;
    double m_windowOrgX = 0, m_windowOrgY = 0, m_windowExtX = 1, m_windowExtY = 1;
    double m_viewportOrgX = 0, m_viewportOrgY = 0, m_viewportExtX = 1, m_viewportExtY = 1;
    // The reference device's resolution, for the metric mapping modes.
    double m_pixelsPerMmX = 96 / 25.4, m_pixelsPerMmY = 96 / 25.4;

    // A device context's defaults: a black pen and a white brush.
    MJMetaFilePen m_pen;
    MJMetaFileBrush m_brush;
    // The object table, by place; places with nothing are absent.
    std::map<uint32_t, GdiObject> m_objects;
    // The number of places the header declares. Enhanced files test an index against it in Handle,
    // Windows files in NewObject.
    uint32_t m_tableSize = 0;
    // A Windows metafile's free places: those freed again, lowest first,
    // and the places from m_neverUsed on.
    std::set<uint32_t> m_freed;
    uint32_t m_neverUsed = 0;

    // Held in device units, so a mapping change between a move and the next line does not shift
    // the line's start.
    MJMetaFilePoint m_position;
    bool m_inPath = false;
    // While true, m_path is not empty and its last figure may still be extended.
    bool m_figureOpen = false;
    std::vector<MJMetaFileFigure> m_path;

    // Shapes, figures and segments made so far: a file that would make more
    // than this is refused before it takes the memory of many times its size.
    static constexpr uint64_t kMaxMade = 2u << 20;
    // 64 bits wide, so adding a record's 32-bit count to it cannot wrap.
    uint64_t m_made = 0;
    bool m_tooLarge = false;
};

void MJMetaFile::Clear()
{
    m_error = MJString();
    m_width = m_height = 0;
    m_bounds = MJMetaFileRect();
    m_shapes.clear();
    m_unconverted = 0;
}

bool MJMetaFile::LoadFromMemory(const uint8_t* data, std::size_t size)
{
    Clear();
    MJMetaFileReader reader(*this);
    if (reader.Read(data, size))
        return true;
    // Clear wipes the error as well, so it is kept aside while the partly read drawing goes.
    const MJString error = m_error;
    Clear();
    m_error = error;
    return false;
}

bool MJMetaFile::Load(const MJString& path)
{
    Clear();
    std::vector<uint8_t> bytes;
    if (!MJOSFile::ReadWholeFile(static_cast<const char*>(path), bytes, kMaxFileSize))
    {
        m_error = MJString(MJOSError::GetLastErrorText().c_str());
        return false;
    }
    return LoadFromMemory(bytes.data(), bytes.size());
}

// Replays the shapes in file order. Pen and brush are sent before StartShape, when they differ
// from the last ones sent; the first shape sends both even if they equal the defaults, so the
// walker need not assume a starting state. The figures follow, and EndShape comes last.
void MJMetaFile::Walk(MJMetaFileWalker& walker) const
{
    bool first = true;
    MJMetaFilePen pen;
    MJMetaFileBrush brush;
    for (const MJMetaFileShape& shape : m_shapes)
    {
        if (first || !(shape.pen == pen))
            walker.SetPen(pen = shape.pen);
        if (first || !(shape.brush == brush))
            walker.SetBrush(brush = shape.brush);
        first = false;
        walker.StartShape(shape.stroke, shape.fill);
        for (const MJMetaFileFigure& figure : shape.figures)
        {
            walker.MoveTo(figure.start);
            for (const MJMetaFileSegment& segment : figure.segments)
            {
                if (segment.kind == MJMetaFileSegment::Cubic)
                    walker.CubicTo(segment.points[0], segment.points[1], segment.points[2]);
                else
                    walker.LineTo(segment.points[0]);
            }
            if (figure.closed)
                walker.CloseFigure();
        }
        walker.EndShape();
    }
}
