/*
 * Checks how outlines of lines, quadratics and cubics are turned into Flash shapes. Outline builds
 * the input from short tables of point kinds and positions; the expected result is drawn or
 * assembled by hand, and both sides are written out and compared as bytes, so a difference in any
 * written record shows. Two routes are covered, pen calls on a shape and edge records of a glyph,
 * and they treat an open end differently. The remaining tests check the rounding, the number of
 * quadratics a cubic becomes, and the replacement of cubics by lines within an outline.
 */
#include "basic-objects/shape/MJSWFOutlineConversion.h"

#include "flash/MJSWFFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using MJFlash::MJFShape;
using MJFlash::MJSWFShape;
using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;

namespace
{

using Contour = std::vector<std::pair<int, MJPoint2D>>;

// The kind of a point tells what leaves it: 0 a line, 1 a quadratic whose control follows as kind
// 2, 3 a cubic whose controls follow as 4 and 5. Kind 6 marks an open end. A curve ends on the
// point after its controls, or on the contour's first point if there is none.
MJMultiPolyShape Outline(const std::vector<Contour>& contours)
{
    MJMultiPolyShape shape;
    for (const Contour& contour : contours)
    {
        const int index = shape.AddContour();
        for (const auto& [kind, p] : contour)
            shape.AddPoint(index, MJMultiPolyShape::Point(kind, p));
    }
    return shape;
}

std::vector<uint8_t> ShapeBytes(MJSWFShape& shape)
{
    MJFlash::MJSWFFile file(8);
    EXPECT_TRUE(file.Define(&shape));
    return file.GetOutput().GetBytes();
}

std::vector<uint8_t> GlyphBytes(const MJFShape& glyph)
{
    MJFlash::MJSWFBitWriter out;
    EXPECT_TRUE(glyph.WriteTo(out));
    return out.GetBytes();
}

// Converted and expected shapes both start from this same fill, so their bytes can differ only
// through the outline.
MJAutoInterface2<MJSWFShape> NewShape()
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape);
    shape->SetSolidFill(0x0000FF, 255);
    return shape;
}

} // namespace

// The finite values in range follow floor(v + 0.5): -2.5 gives -2, where std::lround would give
// -3, and -0.51 gives floor(-0.01) = -1. Values too large for an int stop at its limits, and NaN
// becomes 0, since converting either directly is undefined.
TEST(MJSWFOutlineConversionTest, CoordinatesRoundHalvesUpwards)
{
    const struct
    {
        double v;
        int rounded;
    } cases[] = {{2.5, 3},    {-2.5, -2},      {2.49, 2},        {-0.5, 0},
                 {-0.51, -1}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundSWFCoordinate(c.v), c.rounded) << c.v;
}

TEST(MJSWFOutlineConversionTest, OutlinesDrawnWithThePen)
{
    struct Case
    {
        const char* name;
        std::vector<Contour> outline;
        std::function<void(MJSWFShape&)> expected;
    };
    const Case cases[] = {
        {"one point: a move and a line to it",
         {{{0, {2.5, -2.5}}}},
         [](MJSWFShape& s)
         {
             // The point (2.5, -2.5) rounds to (3, -2), and the line to the same place keeps the
             // contour from being a bare move.
             s.MoveTo(3, -2);
             s.LineTo(3, -2);
         }},
        {"lines close back to the first point",
         {{{0, {0, 0}}, {0, {100, 0}}, {0, {100, 100}}}},
         [](MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
             s.LineTo(100, 100);
             s.LineTo(0, 0);
         }},
        {"an open end is not closed",
         {{{0, {0, 0}}, {0, {100, 0}}, {6, {100, 100}}}},
         [](MJSWFShape& s)
         {
             // Kind 6 on the last point suppresses the line back to (0, 0) that the case before
             // has.
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
             s.LineTo(100, 100);
         }},
        {"a quadratic, then two contours",
         {{{1, {0, 0}}, {2, {100, 0}}, {0, {100, 100}}}, {{0, {500, 500}}, {0, {600, 500}}}},
         [](MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.CurveTo(100, 0, 100, 100);
             s.LineTo(0, 0);
             s.MoveTo(500, 500);
             s.LineTo(600, 500);
             s.LineTo(500, 500);
         }},
        {"a straight cubic is one quadratic",
         {{{3, {0, 0}}, {4, {100, 0}}, {5, {200, 0}}, {0, {300, 0}}}},
         [](MJSWFShape& s)
         {
             // The quadratic's control is (3 * (100 + 200) - 0 - 300) / 4 = 150.
             s.MoveTo(0, 0);
             s.CurveTo(150, 0, 300, 0);
             s.LineTo(0, 0);
         }},
    };
    for (const Case& c : cases)
    {
        MJAutoInterface2<MJSWFShape> converted = NewShape();
        AddMultiPolyShapeToSWFShape(converted, Outline(c.outline));
        MJAutoInterface2<MJSWFShape> expected = NewShape();
        c.expected(*expected);
        EXPECT_EQ(ShapeBytes(*converted), ShapeBytes(*expected)) << c.name;
    }
}

TEST(MJSWFOutlineConversionTest, CubicsBecomeAFewQuadratics)
{
    // A quarter circle of radius r: bigger circles need more pieces, never
    // more than the approximator's depth allows, and the pieces end on the
    // cubic's end.
    const double k = 0.5522847498;
    int previous = 0;
    // The outline is a pie slice: the arc from (r, 0) to (0, r), a line to the centre and the
    // closing line. Those two lines, the style change and the end are the four records taken off
    // the count below.
    for (const double r : {10.0, 1000.0, 100000.0})
    {
        MJFShape glyph(1, 0);
        BuildSWFShapeRecords(
            glyph,
            Outline({{{3, {r, 0}}, {4, {r, k * r}}, {5, {k * r, r}}, {0, {0, r}}, {0, {0, 0}}}}));
        // Style change, the curves, two lines and the end.
        const int curves = static_cast<int>(glyph.GetRecords().size()) - 4;
        // At least one curve, and never fewer than the smaller radius before it needed.
        EXPECT_GE(curves, std::max(previous, 1)) << r;
        EXPECT_LE(curves, 8) << r;
        previous = curves;
    }
    // previous now holds the count for the largest radius. Without this check, one curve for every
    // radius would pass the loop.
    EXPECT_GT(previous, 1);
}

TEST(MJSWFOutlineConversionTest, GlyphRecordsAreIntegerDeltasFromThePen)
{
    struct Case
    {
        const char* name;
        std::vector<Contour> outline;
        std::function<void(MJFShape&)> expected;
    };
    using namespace MJFlash;
    const Case cases[] = {
        {"no contours: the end alone", {}, [](MJFShape& g) { g.AddRecord(new MJFShapeEndRecord); }},
        {"one point: a move and an empty edge",
         {{{0, {2.5, -2.5}}}},
         [](MJFShape& g)
         {
             g.AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 3, -2));
             g.AddRecord(new MJFShapeStraightEdgeRecord(0, 0));
             g.AddRecord(new MJFShapeEndRecord);
         }},
        {"fractions: each delta from the whole pen",
         {{{0, {0.4, 0}}, {0, {10.6, 0}}, {0, {10.6, 10.4}}}},
         [](MJFShape& g)
         {
             g.AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, 0));
             // Each delta is the exact target minus the rounded pen, rounded again. From pen 0,
             // 10.6 gives 11; the next x is 10.6 - 11 = -0.4, which gives 0; closing gives 0.4 -
             // 11 = -10.6, so -11. The deltas add up to zero, and rounding errors do not pile up
             // along the contour.
             g.AddRecord(new MJFShapeStraightEdgeRecord(11, 0));
             g.AddRecord(new MJFShapeStraightEdgeRecord(0, 10));
             g.AddRecord(new MJFShapeStraightEdgeRecord(-11, -10));
             g.AddRecord(new MJFShapeEndRecord);
         }},
        {"a quadratic's anchor from the unrounded control; later contours keep the fill",
         {{{1, {0, 0}}, {2, {10.4, 0.4}}, {1, {20, 20}}, {2, {0, 20}}},
          {{0, {100, 100}}, {0, {110, 100}}}},
         [](MJFShape& g)
         {
             g.AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, 0));
             // The control is (10.4, 0.4) from the pen, rounded to (10, 0). The anchor is (20, 20)
             // - (10.4, 0.4) = (9.6, 19.6), rounded to (10, 20).
             g.AddRecord(new MJFShapeCurvedEdgeRecord(10, 0, 10, 20));
             // The contour ends on a control, so this curve itself returns to the first point and
             // no closing line follows.
             g.AddRecord(new MJFShapeCurvedEdgeRecord(-20, 0, 0, -20));
             // The third argument is 1 for the first contour and -1 here, which leaves the fill as
             // it is. The move is to an absolute position, unlike the edges.
             g.AddRecord(new MJFShapeStyleChangeRecord(-1, -1, -1, true, 100, 100));
             g.AddRecord(new MJFShapeStraightEdgeRecord(10, 0));
             g.AddRecord(new MJFShapeStraightEdgeRecord(-10, 0));
             g.AddRecord(new MJFShapeEndRecord);
         }},
        {"an open end is closed all the same",
         {{{0, {0, 0}}, {0, {100, 0}}, {6, {100, 100}}}},
         [](MJFShape& g)
         {
             g.AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, 0));
             g.AddRecord(new MJFShapeStraightEdgeRecord(100, 0));
             g.AddRecord(new MJFShapeStraightEdgeRecord(0, 100));
             // With the pen, the same outline stays open; glyph records add the closing edge.
             g.AddRecord(new MJFShapeStraightEdgeRecord(-100, -100));
             g.AddRecord(new MJFShapeEndRecord);
         }},
    };
    for (const Case& c : cases)
    {
        MJFShape converted(1, 0), expected(1, 0);
        BuildSWFShapeRecords(converted, Outline(c.outline));
        c.expected(expected);
        // Tells a wrong number of records apart from wrong contents, which the bytes alone would
        // not.
        EXPECT_EQ(converted.GetRecords().size(), expected.GetRecords().size()) << c.name;
        EXPECT_EQ(GlyphBytes(converted), GlyphBytes(expected)) << c.name;
    }
}

TEST(MJSWFOutlineConversionTest, CubicsBecomeLinesInPlace)
{
    // A square whose right side bulges as a cubic, a quadratic on the bottom,
    // and a contour that is a closing cubic alone.
    MJMultiPolyShape outline = Outline({{{0, {0, 0}},
                                         {3, {1000, 0}},
                                         {4, {3000, 300}},
                                         {5, {3000, 700}},
                                         {1, {1000, 1000}},
                                         {2, {500, 1500}},
                                         {0, {0, 1000}}},
                                        {{3, {0, 0}}, {4, {0, 5000}}, {5, {5000, 5000}}}});
    ConvertCubicToLinear(outline);
    std::vector<int> kinds;
    std::vector<MJPoint2D> points;
    for (auto it = outline.GetContourBegin(0); it != outline.GetContourEnd(0); ++it)
    {
        kinds.push_back(it->GetType());
        points.push_back(it->m_position);
    }
    // Six points is the least: the corner, the cubic's start, one or more points on the curve, and
    // the quadratic's start, control and end.
    ASSERT_GE(kinds.size(), 6u);
    EXPECT_EQ(points.front(), MJPoint2D(0, 0));
    EXPECT_EQ(points[1], MJPoint2D(1000, 0));
    // The lines of the cubic, then the quadratic left as it was.
    const std::size_t n = kinds.size();
    // Covers the cubic's former start and the points put in for its controls; the last three
    // points belong to the quadratic and are checked below.
    for (std::size_t i = 1; i + 3 < n; ++i)
        EXPECT_EQ(kinds[i], 0) << i;
    EXPECT_EQ(kinds[n - 3], 1);
    EXPECT_EQ(points[n - 3], MJPoint2D(1000, 1000));
    EXPECT_EQ(kinds[n - 2], 2);
    EXPECT_EQ(kinds[n - 1], 0);

    int total = 0;
    for (auto it = outline.GetContourBegin(1); it != outline.GetContourEnd(1); ++it, ++total)
        EXPECT_EQ(it->GetType(), 0);
    // This cubic starts and ends at (0, 0), so a single point would have lost the whole loop.
    EXPECT_GE(total, 2);
    EXPECT_EQ(outline.GetContourBegin(1)->m_position, MJPoint2D(0, 0));
}
