/*
 * Checks a line held as two points: evaluation by a parameter running from 0 to 1 between them and
 * beyond, lengths, equality, and a segment type that gives the same answers.
 */
#include "geometry/MJLine2D.h"

#include <gtest/gtest.h>

using MJGeometry::MJLine2D;
using MJGeometry::MJLineSegment2D;
using MJGeometry::MJPoint2D;

TEST(MJLine2D, EvaluateHitsTheEndsExactlyAndExtrapolates)
{
    // These coordinates have no exact binary form, so adding the full difference to the first
    // point could miss the second by a rounding step.
    const MJLine2D line(0.1, 0.7, 3.3, -2.9);
    EXPECT_EQ(line.Evaluate(0.0), line.GetPt1());
    EXPECT_EQ(line.Evaluate(1.0), line.GetPt2());
    EXPECT_EQ(MJLine2D(0, 0, 10, 20).Evaluate(0.5), MJPoint2D(5, 10));
    EXPECT_EQ(MJLine2D(0, 0, 10, 20).Evaluate(-1.0), MJPoint2D(-10, -20));
    EXPECT_EQ(MJLine2D(0, 0, 10, 20).Evaluate(2.0), MJPoint2D(20, 40));
}

TEST(MJLine2D, PointsLengthsAndEquality)
{
    MJLine2D line(MJPoint2D(1, 1), MJPoint2D(4, 5));
    EXPECT_EQ(line.Length(), 5.0);
    EXPECT_EQ(line.SquaredLength(), 25.0);
    line.SetPt2(MJPoint2D(1, 3));
    EXPECT_EQ(line.Length(), 2.0);
    // On a line that is not const GetPt1 gives access to the stored point, so this assignment
    // changes the line itself.
    line.GetPt1().x = 0.0;
    EXPECT_EQ(line, MJLine2D(0, 1, 1, 3));
    EXPECT_NE(line, MJLine2D(0, 1, 1, 3.5));
    EXPECT_EQ(MJLine2D(), MJLine2D(0, 0, 0, 0));
}

TEST(MJLineSegment2D, SharesTheLineOperations)
{
    const MJLine2D line(0, 0, 6, 8);
    const MJLineSegment2D segment(line);
    EXPECT_EQ(segment.GetPt1(), line.GetPt1());
    EXPECT_EQ(segment.GetPt2(), line.GetPt2());
    EXPECT_EQ(segment.Length(), 10.0);
    EXPECT_EQ(segment.Evaluate(0.5), MJPoint2D(3, 4));
    EXPECT_EQ(MJLineSegment2D(1, 2, 3, 4), MJLineSegment2D(MJPoint2D(1, 2), MJPoint2D(3, 4)));
}
