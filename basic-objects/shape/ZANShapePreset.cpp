#include "basic-objects/shape/ZANShapePreset.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "file/MJVectorFile.h"
#include "file/MJVectorTemplate.h"

namespace
{
constexpr int kTypeLine = 0;
constexpr int kTypeCubic = 1;
constexpr int kTypeJump = 2;

// A vertex of the template, or a record of the walk (mark: the vertex's flag
// for a vertex, "starts a contour" for a record).
struct Record
{
    int x = 0;
    int y = 0;
    int type = 0;
    bool mark = false;
};

// The walk of the vertices into records: each contour begins with its start
// vertex and ends with that vertex again; a jump goes on at the vertex its
// move names. False when the walk cannot go on: a jump without a move, or a
// whole round over the vertices without taking one (only jumps left where a
// contour is due).
bool Walk(const std::vector<Record>& vertices, const std::vector<MJPoint>& moves,
          std::vector<Record>& out)
{
    const std::size_t total = vertices.size();
    if (total == 0)
        return true;
    std::vector<bool> visited(total, false);
    std::size_t consumed = 0;
    std::size_t idle = 0; // steps since a vertex was last taken or a contour started
    std::ptrdiff_t start = -1;
    Record saved;
    bool newContour = true;
    std::size_t i = 0;
    while (consumed < total)
    {
        if (++idle > total + moves.size() + 1)
            return false;
        if (!visited[i])
        {
            const Record& vertex = vertices[i];
            if (newContour && vertex.type == kTypeJump)
            {
                // A jump cannot start a contour: passed over.
            }
            else if (static_cast<std::ptrdiff_t>(i) == start)
            {
                Record closing = saved;
                closing.mark = false;
                out.push_back(closing);
                visited[i] = true;
                ++consumed;
                idle = 0;
                start = -1;
                newContour = true;
            }
            else if (newContour)
            {
                start = static_cast<std::ptrdiff_t>(i);
                saved = Record{vertex.x, vertex.y, vertex.type, false};
                Record opening = saved;
                opening.mark = true;
                out.push_back(opening);
                newContour = false;
                idle = 0;
            }
            else
            {
                visited[i] = true;
                ++consumed;
                idle = 0;
                if (vertex.type == kTypeJump)
                {
                    bool found = false;
                    for (const MJPoint& move : moves)
                    {
                        if (move.x == static_cast<int>(i))
                        {
                            // The reader refuses moves outside the list.
                            if (move.y < 0 || static_cast<std::size_t>(move.y) >= total)
                                return false;
                            i = static_cast<std::size_t>(move.y);
                            found = true;
                            break;
                        }
                    }
                    if (!found)
                        return false;
                    continue;
                }
                out.push_back(Record{vertex.x, vertex.y, vertex.type, false});
            }
        }
        i = i + 1 == total ? 0 : i + 1;
    }
    return true;
}

// The records as contours: a line or a cubic ends at each record and starts
// at the one before. False when a cubic's second control or end record lies
// past the walk's end or in the next contour.
bool Build(const std::vector<Record>& records, MJGeometry::MJMultiPolyShape& shape)
{
    using Shape = MJGeometry::MJMultiPolyShape;
    auto at = [&](std::size_t index)
    {
        return MJGeometry::MJPoint2D(static_cast<double>(records[index].x),
                                     static_cast<double>(records[index].y));
    };
    shape.ClearShape();
    int contour = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const Record& record = records[i];
        if (record.mark)
        {
            contour = shape.AddContour();
            continue;
        }
        if (contour < 0 || i == 0)
            return false;
        if (record.type == kTypeLine)
            shape.AddPoint(contour, Shape::PointLine, at(i - 1));
        else if (record.type == kTypeCubic)
        {
            if (i + 2 >= records.size() || records[i + 1].mark || records[i + 2].mark)
                return false;
            shape.AddPoint(contour, Shape::PointCubic, at(i - 1));
            shape.AddPoint(contour, Shape::PointCubicControl1, at(i));
            shape.AddPoint(contour, Shape::PointCubicControl2, at(i + 1));
            i += 2;
        }
    }
    return true;
}
} // namespace

ZANShapePreset::ZANShapePreset() = default;

ZANShapePreset::~ZANShapePreset() = default;

bool ZANShapePreset::Load(const MJString& path)
{
    MJVectorFile file(path);
    if (file.Open(MJVectorFile::kRead) == 0)
        return false;
    MJVectorTemplateHeader header;
    MJVectorTemplate vectorTemplate;
    std::uint32_t count = 0;
    const bool read = file.ReadHeader(header) && file.Read(vectorTemplate, 0, count);
    file.Close();
    if (!read || !Convert(vectorTemplate, header.GetFlag()))
        return false;
    m_name = header.GetName();
    return true;
}

bool ZANShapePreset::Convert(const MJVectorTemplate& vectorTemplate, unsigned char flag)
{
    std::vector<Record> vertices(vectorTemplate.GetVertexCount());
    for (std::uint32_t i = 0; i < vectorTemplate.GetVertexCount(); ++i)
    {
        MJPoint point;
        unsigned char type = 0;
        unsigned char vertexFlag = 0;
        vectorTemplate.GetVertexData(i, point, type, vertexFlag);
        vertices[i] = Record{point.x, point.y, type, vertexFlag != 0};
    }
    std::vector<MJPoint> moves(vectorTemplate.GetMoveCount());
    for (std::uint32_t j = 0; j < vectorTemplate.GetMoveCount(); ++j)
        vectorTemplate.GetMoveData(j, moves[j]);

    std::vector<Record> records;
    if (!Walk(vertices, moves, records))
        return false;
    if (flag == 0 && !records.empty())
        records.pop_back();
    MJGeometry::MJMultiPolyShape shape;
    if (!Build(records, shape))
        return false;
    m_shape = shape;
    return true;
}
