#pragma once
// A vector template: the outline of a preset shape as a list of vertices
// (a point, a type byte and a flag byte) and a list of moves (x: the vertex
// a jump leaves from, y: the vertex it goes on at), with a header giving the
// template's flag byte, its name and both counts. MJVectorFile reads and
// writes them.

#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

class MJVectorTemplateHeader
{
public:
    unsigned char GetFlag() const { return m_flag; }
    void SetFlag(unsigned char flag) { m_flag = flag; }
    const MJString& GetName() const { return m_name; }
    void SetName(const MJString& name) { m_name = name; }
    // The counts of the template the header belongs to (set when read, and
    // from the template when written).
    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetMoveCount() const { return m_moveCount; }
    void SetCounts(uint32_t vertices, uint32_t moves)
    {
        m_vertexCount = vertices;
        m_moveCount = moves;
    }

private:
    unsigned char m_flag = 0;
    MJString m_name;
    uint32_t m_vertexCount = 0;
    uint32_t m_moveCount = 0;
};

class MJVectorTemplate
{
public:
    void Clear();
    void AddVertex(const MJPoint& point, unsigned char type, unsigned char flag);
    // point.x: the vertex the walk jumps from; point.y: where it goes on.
    void AddMove(const MJPoint& move);

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_vertices.size()); }
    uint32_t GetMoveCount() const { return static_cast<uint32_t>(m_moves.size()); }
    // False, leaving the outputs, for an index past the end.
    bool GetVertexData(uint32_t index, MJPoint& point, unsigned char& type,
                       unsigned char& flag) const;
    bool GetMoveData(uint32_t index, MJPoint& point) const;

    bool operator==(const MJVectorTemplate& other) const;

private:
    struct Vertex
    {
        MJPoint point;
        unsigned char type = 0;
        unsigned char flag = 0;
        bool operator==(const Vertex&) const = default;
    };
    std::vector<Vertex> m_vertices;
    std::vector<MJPoint> m_moves;
};
