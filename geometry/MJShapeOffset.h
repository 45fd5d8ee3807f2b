#pragma once
// Outlines derived from a shape: a contour moved sideways (offset), the band
// of a width around each contour (outline), a contour grown or shrunk
// (expand), the closed outline of one stroked segment with round end caps,
// and the reversal of a contour. The offsets are local: each segment moves
// along its own normals, neighbours are joined by straight edges, and no
// self-intersection is removed.
//
// The normal of a direction d is (-d.y, d.x) / |d| (the zero vector for a
// zero d). With y pointing down it points into a clockwise contour, so a
// positive distance moves such a contour inwards. Curves are offset and
// stroked through the curve approximation.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJLine2D.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <vector>

namespace MJGeometry
{

class MJShapeOffset
{
public:
    // Appends one contour to out holding the offset of the given contour. The
    // closing segment of an open contour gives nothing.
    static void OffsetContour(const MJMultiPolyShape& shape, int contour, double distance,
                              MJMultiPolyShape& out);
    // Appends the segment's two offset points to the contour of out.
    static void OffsetLinearSegment(const MJLineSegment2D& line, double distance,
                                    MJMultiPolyShape& out, int contour);
    // Appends the three points of the offset quadratic: the control point
    // moves with the first normal, the end point with the second.
    static void OffsetQuadraticSegment(const MJQuadraticBezier2D& quadratic, double distance,
                                       MJMultiPolyShape& out, int contour);

    // Appends to out, for each contour, its offset by +width/2 and then its
    // offset by -width/2 reversed.
    static void OutlineShape(const MJMultiPolyShape& shape, double width, MJMultiPolyShape& out);
    // The same in place: the contours are replaced by the pairs, in order.
    static void OutlineShape(MJMultiPolyShape& shape, double width);
    // Appends the offset of each contour by -distance (a clockwise contour
    // grows for a positive distance).
    static void ExpandShape(const MJMultiPolyShape& shape, double distance, MJMultiPolyShape& out);
    static void ExpandShape(MJMultiPolyShape& shape, double distance);

    // Appends one stroke outline per segment of the shape; the closing segment
    // of an open contour gives none. The vector is not emptied first.
    static void OutlineShapeSegments(const MJMultiPolyShape& shape, double width,
                                     std::vector<MJMultiPolyShape>& outlines);
    // Each replaces the contents of out by the closed stroke outline of the
    // segment, with round caps at both ends.
    static void OutlineLinearSegment(const MJLineSegment2D& line, double width,
                                     MJMultiPolyShape& out);
    static void OutlineQuadraticSegment(const MJQuadraticBezier2D& quadratic, double width,
                                        MJMultiPolyShape& out);
    static void OutlineCubicSegment(const MJCubicBezier2D& cubic, double width,
                                    MJMultiPolyShape& out);

    // Appends a round cap as a cubic from point round to point + 2 offset,
    // bulging 1.333 |offset| towards (offset.y, -offset.x), and advances point
    // to point + 2 offset. The width is not used.
    static void AddEndCap(MJMultiPolyShape& shape, int contour, double width, MJPoint2D& point,
                          const MJPoint2D& offset);

    // Reverses the direction of the contour, shifting the point types so that
    // every segment starts at its new start. Every position in the contour
    // stays valid and names the same point. The contour must end with an
    // on-curve point.
    static void ReverseContour(MJMultiPolyShape& shape, int contour);

private:
    static void OutlinePolyline(const std::vector<MJLineSegment2D>& segments, double width,
                                MJMultiPolyShape& out);
};

} // namespace MJGeometry
