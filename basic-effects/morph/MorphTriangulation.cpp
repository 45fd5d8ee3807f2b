/*
 * Works out the corners of a fixed grid's triangles from the index alone, in the unit square, so
 * no points are stored. The caller counts up to GetNumberOfTriangles, and the layer is ignored.
 * Across and down must be at least 1, as both divide.
 */
#include "basic-effects/morph/MorphTriangulation.h"

using MJGeometry::MJPoint2D;

const MJPoint2D& MorphFixedTriangulation::GetPoint(int, int) const
{
    // Static because the caller gets a reference, which must outlive the call.
    static const MJPoint2D zero;
    return zero;
}

void MorphGridTriangulation::GetTriangle(int index, int, MJPoint2D& p0, MJPoint2D& p1,
                                         MJPoint2D& p2) const
{
    // With 5 across, a row holds 10 triangles: index 13 is row 1, k 3, so column 1, second half of
    // the cell.
    const int row = index / (2 * m_across);
    const int k = index % (2 * m_across);
    const int column = k / 2;
    const double x0 = static_cast<double>(column) / m_across;
    const double x1 = static_cast<double>(column + 1) / m_across;
    const double y0 = static_cast<double>(row) / m_down;
    const double y1 = static_cast<double>(row + 1) / m_down;
    const bool even = index % 2 == 0;
    if (m_diagonal == 0)
    {
        if (even)
        {
            p0 = {x0, y0};
            p1 = {x1, y0};
            p2 = {x1, y1};
        }
        else
        {
            p0 = {x0, y0};
            p1 = {x1, y1};
            p2 = {x0, y1};
        }
    }
    else if (m_diagonal == 1)
    {
        if (even)
        {
            p0 = {x1, y1};
            p1 = {x0, y1};
            p2 = {x1, y0};
        }
        else
        {
            p0 = {x0, y0};
            p1 = {x1, y0};
            p2 = {x0, y1};
        }
    }
}

void MorphHexTriangulation::GetTriangle(int index, int, MJPoint2D& p0, MJPoint2D& p1,
                                        MJPoint2D& p2) const
{
    const int n = m_across;
    const int row = index / n;
    const int k = index % n;
    const double y0 = static_cast<double>(row) / m_down;
    const double y1 = static_cast<double>(row + 1) / m_down;
    // Both branches give (n - 1) / 2, so 5 across gives bases 0.5 wide, each half a base on from
    // the last. One across would give 0 and an infinite width.
    const double half = n % 2 == 1 ? (n - 1) / 2.0 : n / 2.0 - 0.5;
    const double w = 1.0 / half;
    const double m = k % 2 == 1 ? (k - 1) / 2.0 : k / 2.0 - 0.5;
    double a = w * m;
    double b = a + w;
    // Taken before the clipping, so the end triangles keep their apex on the square's edge: for k
    // = 0 of 5, a is -0.25, b is 0.25 and the apex 0.
    const double apex = (a + b) / 2;
    if (a < 0)
        a = 0;
    if (b > 1)
        b = 1;
    // The parity flips from row to row, so bases meet bases along the line between two rows.
    if (row % 2 == k % 2)
    {
        p0 = {a, y0};
        p1 = {b, y0};
        p2 = {apex, y1};
    }
    else
    {
        p0 = {b, y1};
        p1 = {a, y1};
        p2 = {apex, y0};
    }
}
