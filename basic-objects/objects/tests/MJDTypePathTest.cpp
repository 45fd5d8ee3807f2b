/*
 * Checks the byte layout that MJDTypePath builds and how that layout survives a transformation.
 * The tests add commands to a path, then either read integers and doubles straight from its bytes
 * at fixed offsets, or replay the bytes through a Walker to get the points back. The expected
 * offsets are written out by hand, so a change of the record layout has to be made here too.
 */
#include "basic-objects/objects/MJDTypePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{

double DoubleAt(const MJDTypePath& path, std::size_t at)
{
    double v;
    // Copying avoids a misaligned read: doubles inside a curve record start at offsets such as
    // HeaderSize + 6. Nothing checks the range, so at + 8 must not exceed GetSize().
    std::memcpy(&v, path.GetData() + at, 8); // the test machine is little-endian
    return v;
}

std::int32_t IntAt(const MJDTypePath& path, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, path.GetData() + at, 4);
    return v;
}

std::vector<MJDTypePath::Step> Walk(const MJDTypePath& path)
{
    std::vector<MJDTypePath::Step> steps;
    // The walker reads the path's own bytes, so the path must stay alive and unchanged during the
    // loop.
    MJDTypePath::Walker walker(path.GetData(), path.GetSize());
    MJDTypePath::Step step;
    while (walker.Next(step))
        steps.push_back(step);
    return steps;
}

} // namespace

TEST(MJDTypePathTest, MoveAndCloseAreTheHeaderBlockAndTheEndByte)
{
    MJDTypePath path;
    path.MoveTo(MJPoint2D(1.5, -2.25));
    path.Close();
    ASSERT_EQ(path.GetSize(), 33u);
    // The header opens with the bounds as integers, rounded outwards: 1.5 gives 1 and 2, -2.25
    // gives -3 and -2. The start point follows as two exact doubles.
    EXPECT_EQ(IntAt(path, 0), 1);
    EXPECT_EQ(IntAt(path, 4), -3);
    EXPECT_EQ(IntAt(path, 8), 2);
    EXPECT_EQ(IntAt(path, 12), -2);
    EXPECT_EQ(DoubleAt(path, 16), 1.5);
    EXPECT_EQ(DoubleAt(path, 24), -2.25);
    EXPECT_EQ(path.GetData()[32], 8);
}

TEST(MJDTypePathTest, EachCommandWritesItsRecord)
{
    struct Case
    {
        const char* name;
        std::function<void(MJDTypePath&)> add;
        std::size_t size;
        std::uint8_t command;
    };
    // The sizes are 2 bytes before the data, 4 more for the integer that curves carry, and 16 per
    // point: 18 for a line, 2 + 4 + 32 = 38 for a quadratic, 2 + 4 + 48 = 54 for a cubic.
    const Case cases[] = {
        {"move", [](MJDTypePath& p) { p.MoveTo(MJPoint2D(7, 8)); }, 18, 16},
        {"line", [](MJDTypePath& p) { p.LineTo(MJPoint2D(7, 8)); }, 18, 20},
        {"quadratic", [](MJDTypePath& p) { p.QuadTo(MJPoint2D(4, 0), MJPoint2D(7, 8), 10); }, 38,
         25},
        {"cubic",
         [](MJDTypePath& p) { p.CubicTo(MJPoint2D(4, 0), MJPoint2D(6, 2), MJPoint2D(7, 8), 10); },
         54, 24},
        {"end", [](MJDTypePath& p) { p.Close(); }, 1, 8},
    };
    for (const Case& c : cases)
    {
        MJDTypePath path;
        // The first move goes into the header, so the command under test, even a second move,
        // starts exactly at HeaderSize.
        path.MoveTo(MJPoint2D(1, 2));
        c.add(path);
        EXPECT_EQ(path.GetSize(), MJDTypePath::HeaderSize + c.size) << c.name;
        EXPECT_EQ(path.GetData()[MJDTypePath::HeaderSize], c.command) << c.name;
    }
}

TEST(MJDTypePathTest, CurvesAreStoredRelativeToThePointBefore)
{
    MJDTypePath path;
    path.MoveTo(MJPoint2D(1, 2));
    path.CubicTo(MJPoint2D(4, 0), MJPoint2D(6, 3), MJPoint2D(7, 8), 5);
    const std::size_t at = MJDTypePath::HeaderSize;
    EXPECT_EQ(IntAt(path, at + 2), 5);
    EXPECT_EQ(DoubleAt(path, at + 6), 3.0); // c1 - start
    EXPECT_EQ(DoubleAt(path, at + 14), -2.0);
    EXPECT_EQ(DoubleAt(path, at + 22), 2.0); // c2 - c1
    EXPECT_EQ(DoubleAt(path, at + 30), 3.0);
    EXPECT_EQ(DoubleAt(path, at + 38), 1.0); // end - c2
    EXPECT_EQ(DoubleAt(path, at + 46), 5.0);
    // The top edge 0 comes from the control point (4, 0), so the box holds control points as well
    // as end points.
    EXPECT_EQ(path.GetBounds(), MJRect(1, 0, 7, 8));
}

TEST(MJDTypePathTest, TransformMapsEveryKindOfCommand)
{
    MJDTypePath path;
    const MJPoint2D points[] = {{1, 2}, {3, 2}, {4, 0}, {5, 5}, {6, 1}, {7, 3}, {8, 8}, {0, 9}};
    path.MoveTo(points[0]);
    path.LineTo(points[1]);
    path.QuadTo(points[2], points[3], 10);
    path.CubicTo(points[4], points[5], points[6], 10);
    path.Close();
    path.MoveTo(points[7]);
    path.LineTo(points[0]);

    MJTransformation2D t;
    t.SetScale(2.0, -3.0);
    t.AppendTranslate(10.0, 100.0);
    path.Transform(t);

    const std::vector<MJDTypePath::Step> steps = Walk(path);
    std::vector<MJPoint2D> mapped;
    for (const auto& step : steps)
    {
        // A quadratic carries two points, a cubic three, anything else counts as one. The end byte
        // must not show up as a step, or it would add a tenth point to the nine expected.
        const int count = step.command == 25 ? 2 : step.command == 24 ? 3 : 1;
        for (int i = 0; i < count; ++i)
            mapped.push_back(step.points[i]);
    }
    const MJPoint2D expected[] = {points[0], points[1], points[2], points[3], points[4],
                                  points[5], points[6], points[7], points[0]};
    ASSERT_EQ(mapped.size(), std::size(expected));
    for (std::size_t i = 0; i < mapped.size(); ++i)
    {
        // The walker's points are compared as absolute positions, so the translation must reach
        // each point once although curves are stored as differences.
        const MJPoint2D e = t.Transform(expected[i]);
        EXPECT_NEAR(mapped[i].x, e.x, 1e-9) << i;
        EXPECT_NEAR(mapped[i].y, e.y, 1e-9) << i;
    }
    // The box of the mapped points: x 10..26, y 100 - 27 .. 100.
    EXPECT_EQ(path.GetBounds(), MJRect(10, 73, 26, 100));
}
