#include "geometry/MJAnimationPath2D.h"

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using MJGeometry::MJAnimationPath2D;
using MJGeometry::MJCubicBezier2D;
using MJGeometry::MJPathDrawTarget;
using MJGeometry::MJPoint2D;
using MJGeometry::MJQuadraticBezier2D;
using MJGeometry::MJRect2D;

namespace
{
constexpr double kKappa = 0.5522847498;

void ExpectNear(const MJPoint2D& actual, const MJPoint2D& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Nodes (0, 0) and (100, 0), key frames at times 0 and 10.
MJAnimationPath2D StraightPath()
{
    MJAnimationPath2D path;
    path.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    path.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(100, 0));
    path.InsertKeyFrame(0, 0, 0.0);
    path.InsertKeyFrame(1, 1, 10.0);
    return path;
}

struct IntRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Records the drawing as text: "M x,y", "L x,y", "B x,y x,y x,y x,y".
class RecordingTarget : public MJPathDrawTarget
{
public:
    void MoveTo(int x, int y) override { m_text << "M" << x << "," << y << " "; }
    void LineTo(int x, int y) override { m_text << "L" << x << "," << y << " "; }
    void PolyBezier(const Point* points, int count) override
    {
        m_text << "B";
        for (int i = 0; i < count; ++i)
            m_text << points[i].x << "," << points[i].y << (i + 1 < count ? ";" : " ");
    }
    void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) override
    {
        m_text << "E" << left << "," << top << "," << right << "," << bottom << ":" << std::hex
               << colour << std::dec << " ";
    }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
};
} // namespace

TEST(MJAnimationPath2D, ConstantSpeedAlongStraightSegments)
{
    MJAnimationPath2D path = StraightPath();
    EXPECT_EQ(path.GetPosition(2.5), MJPoint2D(25, 0));
    EXPECT_EQ(path.GetPosition(10.0), MJPoint2D(100, 0));
    EXPECT_EQ(path.GetPosition(0.0), MJPoint2D(0, 0));
    // Before the first key frame: extrapolated backwards along the first segment.
    EXPECT_EQ(path.GetPosition(-2.5), MJPoint2D(-25, 0));

    // A third node, the second key frame moved onto it: both segments at one speed.
    path.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 100));
    path.RemoveKeyFrame(1);
    path.InsertKeyFrame(1, 2, 20.0);
    EXPECT_EQ(path.GetPosition(15.0), MJPoint2D(100, 50));
    EXPECT_EQ(path.GetPosition(5.0), MJPoint2D(50, 0));
    EXPECT_EQ(path.GetKeyFrame(0).length, 200.0);
    EXPECT_EQ(path.GetNode(0).length, 100.0);
}

TEST(MJAnimationPath2D, KeyFramesSplitThePath)
{
    // (0,0) -> (100,0) -> (100,100) with a key frame on every node: the first
    // half in 1 time unit, the second in 9.
    MJAnimationPath2D path;
    path.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    path.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(100, 0));
    path.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 100));
    path.InsertKeyFrame(0, 0, 0.0);
    path.InsertKeyFrame(1, 1, 1.0);
    path.InsertKeyFrame(2, 2, 10.0);
    EXPECT_EQ(path.GetPosition(0.5), MJPoint2D(50, 0));
    EXPECT_EQ(path.GetPosition(1.0), MJPoint2D(100, 0));
    EXPECT_EQ(path.GetPosition(5.5), MJPoint2D(100, 50));
    EXPECT_EQ(path.GetKeyFrame(1).length, 100.0);
}

TEST(MJAnimationPath2D, CurvesFollowTheirParameter)
{
    // A line of 100, then a quarter arc; a key frame at each end only.
    MJAnimationPath2D path;
    path.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    path.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 0));
    path.AddArc(MJPoint2D(100, 0), MJPoint2D(200, 100), MJPoint2D(100, 100), true);
    path.InsertKeyFrame(0, 0, 0.0);
    path.InsertKeyFrame(1, path.GetTotalNodes() - 1, 1.0);
    ASSERT_EQ(path.GetTotalNodes(), 5);
    const MJCubicBezier2D arc(path.GetNode(1).point, path.GetNode(2).point, path.GetNode(3).point,
                              path.GetNode(4).point);
    const double arcLength = arc.Length(-1.0);
    const double total = 100.0 + arcLength;
    // Inside the curve the curve parameter follows the distance.
    const double time = (100.0 + 0.3 * arcLength) / total;
    ExpectNear(path.GetPosition(time), arc.Evaluate(0.3));
    ExpectNear(path.GetPosition(1.0), MJPoint2D(200, 100));

    // A quadratic segment.
    MJAnimationPath2D quadratic;
    quadratic.InsertNode(0, MJAnimationPath2D::NodeQuadratic, MJPoint2D(0, 0));
    quadratic.InsertNode(1, MJAnimationPath2D::NodeQuadraticControl, MJPoint2D(50, 100));
    quadratic.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 0));
    quadratic.InsertKeyFrame(0, 0, 0.0);
    quadratic.InsertKeyFrame(1, 2, 1.0);
    const MJQuadraticBezier2D curve(MJPoint2D(0, 0), MJPoint2D(50, 100), MJPoint2D(100, 0));
    ExpectNear(quadratic.GetPosition(0.25), curve.Evaluate(0.25));
    EXPECT_EQ(quadratic.GetNode(0).length, curve.Length(-1.0));
}

TEST(MJAnimationPath2D, AddArcJoinsTheLastNode)
{
    MJAnimationPath2D path = StraightPath();
    path.AddArc(MJPoint2D(100, 0), MJPoint2D(0, 100), MJPoint2D(0, 0), true);
    ASSERT_EQ(path.GetTotalNodes(), 5);
    EXPECT_EQ(path.GetNode(1).type, MJAnimationPath2D::NodeCubic);
    EXPECT_EQ(path.GetNode(2).type, MJAnimationPath2D::NodeCubicControl1);
    EXPECT_EQ(path.GetNode(3).type, MJAnimationPath2D::NodeCubicControl2);
    EXPECT_EQ(path.GetNode(4).type, MJAnimationPath2D::NodeLine);
    // Clockwise on the y-down stage: from the right of the centre downwards.
    EXPECT_EQ(path.GetNode(2).point, MJPoint2D(100, kKappa * 100));
    EXPECT_EQ(path.GetNode(3).point, MJPoint2D(kKappa * 100, 100));
    EXPECT_EQ(path.GetNode(4).point, MJPoint2D(0, 100));
    // The key frame at the end of the path stays at its end.
    EXPECT_EQ(path.GetKeyFrame(1).node, 4);
    EXPECT_EQ(path.GetKeyFrame(0).node, 0);

    // Anticlockwise, on a path that ends elsewhere: four nodes.
    MJAnimationPath2D other = StraightPath();
    other.AddArc(MJPoint2D(200, 0), MJPoint2D(100, -100), MJPoint2D(100, 0), false);
    ASSERT_EQ(other.GetTotalNodes(), 6);
    EXPECT_EQ(other.GetNode(1).type, MJAnimationPath2D::NodeLine);
    EXPECT_EQ(other.GetNode(2).type, MJAnimationPath2D::NodeCubic);
    EXPECT_EQ(other.GetNode(2).point, MJPoint2D(200, 0));
    EXPECT_EQ(other.GetNode(3).point, MJPoint2D(200, -kKappa * 100));
    EXPECT_EQ(other.GetNode(4).point, MJPoint2D(100 + kKappa * 100, -100));
    EXPECT_EQ(other.GetKeyFrame(1).node, 5);

    MJAnimationPath2D empty;
    empty.AddArc(MJPoint2D(0, 0), MJPoint2D(1, 1), MJPoint2D(0, 1), true);
    EXPECT_EQ(empty.GetTotalNodes(), 4);
    EXPECT_EQ(empty.GetNode(0).type, MJAnimationPath2D::NodeCubic);
}

TEST(MJAnimationPath2D, KeyFramesFollowTheirNodes)
{
    MJAnimationPath2D path;
    for (int i = 0; i < 4; ++i)
        path.InsertNode(i, MJAnimationPath2D::NodeLine, MJPoint2D(i * 10.0, 0));
    path.InsertKeyFrame(0, 0, 0.0);
    path.InsertKeyFrame(1, 2, 1.0);
    path.InsertKeyFrame(2, 3, 2.0);

    // Inserting before a key frame's node moves the key frame with it.
    path.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(5, 0));
    EXPECT_EQ(path.GetKeyFrame(0).node, 0);
    EXPECT_EQ(path.GetKeyFrame(1).node, 3);
    EXPECT_EQ(path.GetKeyFrame(2).node, 4);
    // Appending moves nothing.
    path.InsertNode(5, MJAnimationPath2D::NodeBreak, MJPoint2D(99, 0));
    EXPECT_EQ(path.GetKeyFrame(2).node, 4);

    // Removing a key frame's node leaves it on the node that follows.
    path.RemoveNode(3);
    EXPECT_EQ(path.GetKeyFrame(1).node, 3);
    EXPECT_EQ(path.GetNode(3).point, MJPoint2D(30, 0));
    EXPECT_EQ(path.GetKeyFrame(2).node, 3);
    path.RemoveNode(0);
    EXPECT_EQ(path.GetKeyFrame(0).node, 0);
    EXPECT_EQ(path.GetKeyFrame(1).node, 2);
}

TEST(MJAnimationPath2D, EqualityIgnoresTheCachedLengths)
{
    const MJAnimationPath2D a = StraightPath();
    MJAnimationPath2D b = StraightPath();
    b.GetPosition(3.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(MJAnimationPath2D(b), a);

    b.InsertKeyFrame(2, 1, 11.0);
    EXPECT_NE(a, b);
    b.RemoveKeyFrame(2);
    EXPECT_EQ(a, b);
    b.RemoveNode(1);
    b.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 0));
    EXPECT_NE(a, b); // the type differs
    MJAnimationPath2D c = StraightPath();
    c.RemoveKeyFrame(1);
    c.InsertKeyFrame(1, 1, 10.5);
    EXPECT_NE(a, c);
}

// Times after the last key frame count as its time instead of reading past
// the key frames.
TEST(MJAnimationPath2D, LaterTimesStayAtTheEnd)
{
    const MJAnimationPath2D path = StraightPath();
    EXPECT_EQ(path.GetPosition(10.5), MJPoint2D(100, 0));
    EXPECT_EQ(path.GetPosition(1e300), MJPoint2D(100, 0));
    EXPECT_EQ(path.GetPosition(INFINITY), MJPoint2D(100, 0));
}

// A segment of length 0 must not divide by zero: at the end of an interval
// its start is the answer, elsewhere it is stepped over.
TEST(MJAnimationPath2D, ZeroLengthSegmentsAreSkipped)
{
    MJAnimationPath2D endsTwice;
    endsTwice.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    endsTwice.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(100, 0));
    endsTwice.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 0));
    endsTwice.InsertKeyFrame(0, 0, 0.0);
    endsTwice.InsertKeyFrame(1, 2, 10.0);
    EXPECT_EQ(endsTwice.GetPosition(10.0), MJPoint2D(100, 0));
    EXPECT_EQ(endsTwice.GetPosition(5.0), MJPoint2D(50, 0));

    MJAnimationPath2D startsTwice;
    startsTwice.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    startsTwice.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    startsTwice.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(100, 0));
    startsTwice.InsertKeyFrame(0, 0, 0.0);
    startsTwice.InsertKeyFrame(1, 2, 10.0);
    // Before the start the first segment with a length extrapolates.
    EXPECT_EQ(startsTwice.GetPosition(-1.0), MJPoint2D(-10, 0));
    EXPECT_EQ(startsTwice.GetPosition(2.0), MJPoint2D(20, 0));

    // A whole interval of length 0.
    MJAnimationPath2D still;
    still.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(7, 7));
    still.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(7, 7));
    still.InsertKeyFrame(0, 0, 0.0);
    still.InsertKeyFrame(1, 1, 1.0);
    EXPECT_EQ(still.GetPosition(0.5), MJPoint2D(7, 7));
}

// Paths come from project files: odd key frames and nodes give a position
// (or (0, 0)), never a read outside the path.
TEST(MJAnimationPath2D, MalformedPathsAnswerWithoutReadingOutside)
{
    MJAnimationPath2D path;
    EXPECT_EQ(path.GetPosition(1.0), MJPoint2D(0, 0));
    path.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(3, 4));
    path.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(13, 4));
    EXPECT_EQ(path.GetPosition(1.0), MJPoint2D(0, 0));
    // One key frame pins the object to its node.
    path.InsertKeyFrame(0, 1, 0.0);
    EXPECT_EQ(path.GetPosition(5.0), MJPoint2D(13, 4));

    // The start node not below the end node.
    path.InsertKeyFrame(1, 1, 2.0);
    EXPECT_EQ(path.GetPosition(1.0), MJPoint2D(0, 0));

    // Key frames on nodes the path does not have.
    MJAnimationPath2D beyond = StraightPath();
    beyond.RemoveNode(1); // the last key frame now points past the end
    EXPECT_EQ(beyond.GetKeyFrame(1).node, 1);
    EXPECT_EQ(beyond.GetPosition(5.0), MJPoint2D(0, 0));
    MJAnimationPath2D negative;
    negative.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0));
    negative.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(1, 0));
    negative.InsertKeyFrame(0, -3, 0.0);
    negative.InsertKeyFrame(1, 1, 1.0);
    EXPECT_EQ(negative.GetPosition(0.5), MJPoint2D(0, 0));

    // A cubic whose nodes run past the end has no segment.
    MJAnimationPath2D cut;
    cut.InsertNode(0, MJAnimationPath2D::NodeCubic, MJPoint2D(0, 0));
    cut.InsertNode(1, MJAnimationPath2D::NodeCubicControl1, MJPoint2D(1, 0));
    cut.InsertKeyFrame(0, 0, 0.0);
    cut.InsertKeyFrame(1, 1, 1.0);
    EXPECT_EQ(cut.GetPosition(0.5), MJPoint2D(0, 0));
    RecordingTarget target;
    cut.DrawPath(target, IntRect{0, 0, 10, 10}, MJRect2D(0, 0, 1, 1));
    EXPECT_EQ(target.Text(), "");

    // Key frames with the same time.
    MJAnimationPath2D sameTime = StraightPath();
    sameTime.RemoveKeyFrame(0);
    sameTime.InsertKeyFrame(0, 0, 10.0);
    EXPECT_EQ(sameTime.GetPosition(10.0), MJPoint2D(0, 0));
    EXPECT_EQ(sameTime.GetPosition(3.0), MJPoint2D(0, 0));

    // Unknown node types count as no segment.
    MJAnimationPath2D unknown;
    unknown.InsertNode(0, static_cast<MJAnimationPath2D::NodeType>(42), MJPoint2D(0, 0));
    unknown.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(1, 0));
    unknown.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(2, 0));
    unknown.InsertKeyFrame(0, 0, 0.0);
    unknown.InsertKeyFrame(1, 2, 1.0);
    EXPECT_EQ(unknown.GetPosition(0.5), MJPoint2D(1.5, 0));
}

TEST(MJAnimationPath2D, DrawPathMapsTheAreaOntoTheDevice)
{
    // A straight segment across the middle of the unit square, drawn into
    // 100 x 100 pixels: the line, then an arrow at its middle.
    MJAnimationPath2D line;
    line.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0.5));
    line.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(1, 0.5));
    RecordingTarget target;
    line.DrawPath(target, IntRect{0, 0, 100, 100}, MJRect2D(0, 0, 1, 1));
    EXPECT_EQ(target.Text(), "M0,50 L100,50 M50,50 L45,45 M50,50 L45,54 ");

    // Coordinates truncate; the device rectangle may sit anywhere.
    MJAnimationPath2D offset;
    offset.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0.5, 0.999));
    offset.InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(0.5, 0.999));
    RecordingTarget offsetTarget;
    offset.DrawPath(offsetTarget, IntRect{10, 20, 110, 70}, MJRect2D(0, 0, 1, 1));
    // A segment of no length has no direction for an arrow.
    EXPECT_EQ(offsetTarget.Text(), "M60,69 L60,69 ");

    // A cubic: one Bezier call and an arrow at its middle along its slope.
    MJAnimationPath2D arc;
    arc.AddArc(MJPoint2D(1, 0.5), MJPoint2D(0.5, 1), MJPoint2D(0.5, 0.5), true);
    RecordingTarget arcTarget;
    arc.DrawPath(arcTarget, IntRect{0, 0, 100, 100}, MJRect2D(0, 0, 1, 1));
    EXPECT_EQ(arcTarget.Text().rfind("B100,50;100,77;77,100;50,100 M", 0), 0u) << arcTarget.Text();
    const MJCubicBezier2D drawn(100, 50, 100, 77, 77, 100, 50, 100);
    const MJPoint2D tip = drawn.Evaluate(0.5);
    std::ostringstream expectedTip;
    expectedTip << "M" << std::floor(tip.x + 0.5) << "," << std::floor(tip.y + 0.5) << " ";
    EXPECT_NE(arcTarget.Text().find(expectedTip.str()), std::string::npos);

    // Quadratic segments are not drawn; an empty area draws nothing.
    MJAnimationPath2D quadratic;
    quadratic.InsertNode(0, MJAnimationPath2D::NodeQuadratic, MJPoint2D(0, 0));
    quadratic.InsertNode(1, MJAnimationPath2D::NodeQuadraticControl, MJPoint2D(1, 1));
    quadratic.InsertNode(2, MJAnimationPath2D::NodeBreak, MJPoint2D(1, 0));
    RecordingTarget quadraticTarget;
    quadratic.DrawPath(quadraticTarget, IntRect{0, 0, 100, 100}, MJRect2D(0, 0, 1, 1));
    EXPECT_EQ(quadraticTarget.Text(), "");
    RecordingTarget emptyTarget;
    line.DrawPath(emptyTarget, IntRect{0, 0, 100, 100}, MJRect2D(0, 0, 0, 1));
    EXPECT_EQ(emptyTarget.Text(), "");
}

TEST(MJAnimationPath2D, ADotIsACircleFilledRoundItsCentre)
{
    // The right and bottom edges lie outside the fill: one pixel more on each
    // side keeps the dot centred.
    RecordingTarget target;
    MJAnimationPath2D::DrawDot(target, {10, 20}, 3, 0x0000FF);
    MJAnimationPath2D::DrawDot(target, {-5, 0}, 0, 0x123456);
    EXPECT_EQ(target.Text(), "E7,17,14,24:ff E-5,0,-4,1:123456 ");
}
