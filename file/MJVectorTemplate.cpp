/*
 * Keeps vertices and moves in two separate lists, each in the order added and indexed from zero.
 */
#include "file/MJVectorTemplate.h"

void MJVectorTemplate::Clear()
{
    // Moves refer to vertices by number, so both lists are emptied together; moves left behind
    // would point into the next outline.
    m_vertices.clear();
    m_moves.clear();
}

void MJVectorTemplate::AddVertex(const MJPoint& point, unsigned char type, unsigned char flag)
{
    m_vertices.push_back(Vertex{point, type, flag});
}

void MJVectorTemplate::AddMove(const MJPoint& move)
{
    m_moves.push_back(move);
}

bool MJVectorTemplate::GetVertexData(uint32_t index, MJPoint& point, unsigned char& type,
                                     unsigned char& flag) const
{
    if (index >= m_vertices.size())
        return false;
    point = m_vertices[index].point;
    type = m_vertices[index].type;
    flag = m_vertices[index].flag;
    return true;
}

bool MJVectorTemplate::GetMoveData(uint32_t index, MJPoint& point) const
{
    if (index >= m_moves.size())
        return false;
    point = m_moves[index];
    return true;
}

bool MJVectorTemplate::operator==(const MJVectorTemplate& other) const
{
    // Order counts: the same vertices or moves added in a different sequence compare unequal.
    return m_vertices == other.m_vertices && m_moves == other.m_moves;
}
