/*
 * Covers the path from a poly-curve to samples and back: an iterator walks the contours segment by
 * segment, the tracer turns the segments into samples, and a rebuild fits the moved samples into
 * the curve again. The order is Trace, then SetSample, then Rebuild, because the rebuild depends
 * on the marks of moved samples. Where a run is fitted, the expected points come from a second fit
 * on a scratch curve and not from literals. The fixture at the end adds a shape and an undo list,
 * where a refit swaps the item for a new one made from an earlier copy.
 */
#include "basic-objects/shape/ZANShapePolyCurveTracer.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANUndoList.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using MJGeometry::MJPoint2D;
using Point = ZANShapeItemPolyCurve::Point;
using Contour = ZANShapeItemPolyCurve::Contour;

// Contours are inserted at the current total, which appends them, so their indices match the order
// in the argument.
std::unique_ptr<ZANShapeItemPolyCurve> Curve(std::vector<Contour> contours)
{
    auto curve = std::make_unique<ZANShapeItemPolyCurve>();
    for (Contour& points : contours)
    {
        auto contour = std::make_unique<Contour>(std::move(points));
        curve->InsertContour(curve->GetTotalContours(), contour, nullptr, 0);
    }
    return curve;
}

// Four line points without an open end: the fourth side runs from the last point back to the
// first, so four points make four segments.
Contour Square(double size)
{
    return {{0, 0, 0}, {0, size, 0}, {0, size, size}, {0, 0, size}};
}

// Records the walk of the iterator.
class RecordingIterator : public ZANShapePolyCurveIterator
{
public:
    using ZANShapePolyCurveIterator::ZANShapePolyCurveIterator;
    // One letter per callback, so a whole walk compares as one string.
    std::string m_log;

protected:
    void BeginContour() override { m_log += "("; }
    void EndContour() override { m_log += ")"; }
    void LineSegment(const MJPoint2D[2]) override { m_log += "L"; }
    void ClosingSegment(const MJPoint2D[2]) override { m_log += "Z"; }
    void QuadraticSegment(const MJGeometry::MJQuadraticBezier2D&) override { m_log += "Q"; }
    void CubicSegment(const MJGeometry::MJCubicBezier2D&) override { m_log += "C"; }
};

// Returns copies, so a snapshot taken before a rebuild can be compared with the curve after it.
std::vector<Point> Points(const ZANShapeItemPolyCurve& curve, int c)
{
    std::vector<Point> points;
    for (int i = 0; i < curve.GetTotalPoints(c); ++i)
        points.push_back(curve.GetPoint(c, i));
    return points;
}

// What the fitting makes of the samples first to last of the tracer's
// contour, with the tracer's settings: the points it writes in front of the
// open end it starts from.
std::vector<Point> FitOf(const ZANShapePolyCurveTracer& tracer, int c, int first, int last)
{
    auto scratch = Curve({{{6, 0, 0}}});
    ZANShapePolyCurveInterpolator interpolator(scratch.get());
    interpolator.SetSettings(tracer.GetSettings());
    // Both ends are included: first 5 and last 10 pass six samples.
    interpolator.Fit(tracer.GetSamples(c) + first, last - first + 1, nullptr);
    std::vector<Point> points = Points(*scratch, 0);
    // In a rebuilt contour the point after the run is a kept corner, so the scratch curve's open
    // end must not be part of the comparison.
    points.pop_back();
    return points;
}
} // namespace

TEST(ZANShapePolyCurveIteratorTest, WalksEverySegmentKindAndStopsTheWholeWalkAtAPointThatStartsNone)
{
    struct Case
    {
        const char* name;
        std::vector<Contour> contours;
        bool complete;
        const char* log;
    };
    // A quadratic takes one control point after its start and a cubic two, so the seven points of
    // the first row make four segments. An open end yields a closing segment, Z, while the last
    // side of a closed square is an ordinary L.
    const Case cases[] = {
        {"line, quadratic, cubic, open end",
         {{{0, 0, 0}, {1, 10, 0}, {2, 20, 5}, {3, 30, 0}, {4, 35, 5}, {5, 40, 5}, {6, 50, 0}}},
         true,
         "(LQCZ)"},
        {"two contours", {Square(10), {{6, 0, 0}}}, true, "(LLLL)(Z)"},
        {"an empty contour", {{}, Square(10)}, true, "()(LLLL)"},
        {"a control point where a segment starts",
         {Square(10), {{0, 0, 0}, {4, 5, 5}, {0, 9, 9}}, Square(10)},
         false,
         "(LLLL)(L"},
    };
    for (const Case& c : cases)
    {
        auto curve = Curve(c.contours);
        RecordingIterator iterator(curve.get());
        EXPECT_EQ(iterator.Iterate(), c.complete) << c.name;
        // A walk that stops early never ends its contour: the last row's log breaks off after "(L"
        // with no bracket, and the good square behind it is not begun.
        EXPECT_EQ(iterator.m_log, c.log) << c.name;
    }
}

TEST(ZANShapePolyCurveTracerTest, SamplesEachSegmentAboutOneStepApartEndingOnItsEndPoint)
{
    // A 1000-twip line, a 50-twip line and the closing segment back over
    // 1050 twips.
    auto curve = Curve({{{0, 0, 0}, {0, 1000, 0}, {6, 1050, 0}}});
    ZANShapePolyCurveTracer tracer(curve.get());
    ASSERT_TRUE(tracer.Trace());
    ASSERT_EQ(tracer.GetTotalContours(), 1);
    ASSERT_EQ(tracer.GetTotalSegments(0), 3);
    // The default step is 200 twips, so the 1000-twip line gets 1000 / 200 = 5 samples. Sample 0
    // is the contour's start, which makes 5 the index of the line's last sample.
    EXPECT_EQ(tracer.GetSegmentLastSample(0, 0), 5);
    // Shorter than the step: one sample, its end point.
    EXPECT_EQ(tracer.GetSegmentLastSample(0, 1), 6);
    // The closing segment: one sample however far its ends are apart.
    EXPECT_EQ(tracer.GetSegmentLastSample(0, 2), 7);
    ASSERT_EQ(tracer.GetTotalSamples(0), 8);
    // The start, five samples on the long line, one on the short line and one for the closing
    // segment, which lands on the start again.
    const double expected_x[] = {0, 200, 400, 600, 800, 1000, 1050, 0};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_DOUBLE_EQ(tracer.GetSample(0, i).x, expected_x[i]) << i;
        EXPECT_DOUBLE_EQ(tracer.GetSample(0, i).y, 0.0) << i;
        EXPECT_FALSE(tracer.IsSampleMoved(0, i));
    }

    // A longer step gives fewer samples.
    tracer.SetStepLength(300.0);
    ASSERT_TRUE(tracer.Trace());
    // 1000 / 300 is cut to 3, so the spacing becomes a third of the line, slightly more than the
    // step asked for.
    EXPECT_EQ(tracer.GetTotalSamples(0), 1 + 3 + 1 + 1);
}

TEST(ZANShapePolyCurveTracerTest, SamplesCurvesAtTheirParameter)
{
    auto curve = Curve({{{3, 0, 0}, {4, 0, 400}, {5, 400, 400}, {6, 400, 0}}});
    ZANShapePolyCurveTracer tracer(curve.get());
    tracer.SetStepLength(100.0);
    ASSERT_TRUE(tracer.Trace());
    const MJGeometry::MJCubicBezier2D cubic(MJPoint2D(0, 0), MJPoint2D(0, 400), MJPoint2D(400, 400),
                                            MJPoint2D(400, 0));
    const int last = tracer.GetSegmentLastSample(0, 0);
    // The count is the length over the step, cut to a whole number. For the first segment it
    // equals the last sample's index, since sample 0 is the start.
    ASSERT_EQ(last, static_cast<int>(cubic.Length(-1.0) / 100.0));
    for (int i = 1; i <= last; ++i)
    {
        // Samples lie at equal steps of the curve's parameter, not of its arc length, so their
        // distances can differ. At i == last the parameter is 1, which is the end point.
        const MJPoint2D expected = cubic.Evaluate(static_cast<double>(i) / last);
        EXPECT_DOUBLE_EQ(tracer.GetSample(0, i).x, expected.x) << i;
        EXPECT_DOUBLE_EQ(tracer.GetSample(0, i).y, expected.y) << i;
    }
}

TEST(ZANShapePolyCurveTracerTest, ABrokenContourStopsTheWholeTraceAndLeavesNoSamples)
{
    auto curve = Curve({Square(1000), {{0, 0, 0}, {5, 500, 500}, {0, 900, 900}}});
    ZANShapePolyCurveTracer tracer(curve.get());
    // The square in front of the broken contour is sound, yet its samples go too: a failed trace
    // reports no contours at all.
    EXPECT_FALSE(tracer.Trace());
    EXPECT_EQ(tracer.GetTotalContours(), 0);
    EXPECT_EQ(tracer.GetTotalSamples(0), 0);
    // With no contours traced, index 0 is already out of range, and the getters must answer with
    // zero and null.
    EXPECT_EQ(tracer.GetSamples(0), nullptr);
    // Nothing to rebuild from: the curve stays as it is.
    const std::vector<Point> before = Points(*curve, 1);
    tracer.Rebuild(nullptr);
    EXPECT_EQ(Points(*curve, 1), before);

    // A good curve traced after it starts from nothing left over.
    auto good = Curve({Square(1000)});
    ZANShapePolyCurveTracer second(good.get());
    EXPECT_TRUE(second.Trace());
    // The start and five samples for each of the four 1000-twip sides, 21 in all.
    EXPECT_EQ(second.GetTotalSamples(0), 1 + 4 * 5);
}

TEST(ZANShapePolyCurveTracerTest, EmptyAndZeroLengthContoursAreSampledWithoutStrayPoints)
{
    auto curve = Curve({{}, {{6, 300, 400}}, {{0, 7, 7}, {6, 7, 7}}});
    ZANShapePolyCurveTracer tracer(curve.get());
    ASSERT_TRUE(tracer.Trace());
    ASSERT_EQ(tracer.GetTotalContours(), 3);
    // The empty contour still takes its index, so contour numbers in the tracer keep matching
    // those of the curve.
    EXPECT_EQ(tracer.GetTotalSamples(0), 0);
    // A lone open end gives its start and the one sample of its closing segment, both on 300,400.
    ASSERT_EQ(tracer.GetTotalSamples(1), 2);
    EXPECT_DOUBLE_EQ(tracer.GetSample(1, 1).x, 300.0);
    // A zero-length line still gets one sample although 0 / 200 is 0, so there are three: start,
    // line end and closing segment.
    ASSERT_EQ(tracer.GetTotalSamples(2), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(tracer.GetSample(2, i).x, 7.0);

    // Moved samples of a zero-length line are fitted again without harm.
    tracer.SetSample(2, 1, MJPoint2D(7, 50));
    tracer.Rebuild(nullptr);
    ASSERT_GE(curve->GetTotalPoints(2), 2);
    EXPECT_EQ(curve->GetPoint(2, curve->GetTotalPoints(2) - 1).GetKind(), 6);
    // Contour 1 had no moved sample, so the rebuild of contour 2 must leave its single point as it
    // was.
    EXPECT_EQ(curve->GetTotalPoints(1), 1);
}

TEST(ZANShapePolyCurveTracerTest, OnlyAChangedPositionMarksASampleMoved)
{
    auto curve = Curve({Square(1000)});
    ZANShapePolyCurveTracer tracer(curve.get());
    ASSERT_TRUE(tracer.Trace());
    // Writing a sample's own position back must not mark it, because a mark alone would make the
    // rebuild fit that segment again.
    tracer.SetSample(0, 3, tracer.GetSample(0, 3));
    EXPECT_FALSE(tracer.IsSampleMoved(0, 3));
    // Sample 3 lies at 600,0, so one twip is enough to mark it.
    tracer.SetSample(0, 3, MJPoint2D(600, 1));
    EXPECT_TRUE(tracer.IsSampleMoved(0, 3));
    // Out of range: ignored.
    tracer.SetSample(0, 999, MJPoint2D(1, 1));
    tracer.SetSample(5, 0, MJPoint2D(1, 1));

    // With no moved sample a rebuild leaves the curve alone.
    auto other = Curve({Square(1000)});
    ZANShapePolyCurveTracer untouched(other.get());
    ASSERT_TRUE(untouched.Trace());
    untouched.SetSample(0, 2, untouched.GetSample(0, 2));
    untouched.Rebuild(nullptr);
    EXPECT_EQ(Points(*other, 0), Points(*Curve({Square(1000)}), 0));
}

TEST(ZANShapePolyCurveTracerTest, RebuildFitsOnlyTheRunsOfSegmentsWhoseSamplesMoved)
{
    struct Case
    {
        const char* name;
        // Neighbouring moved segments are fitted together, so the second row expects one run over
        // both and not two separate fits.
        std::vector<int> moved_segments;
        // The segments fitted in one run, and the square's corners that stay.
        int run_first, run_last;
        std::vector<Point> kept_before, kept_after;
    };
    const Case cases[] = {
        {"one segment", {1}, 1, 1, {{0, 0, 0}}, {{0, 1000, 1000}, {0, 0, 1000}}},
        {"two neighbours in one fit", {1, 2}, 1, 2, {{0, 0, 0}}, {{0, 0, 1000}}},
    };
    for (const Case& c : cases)
    {
        auto curve = Curve({Square(1000)});
        ZANShapePolyCurveTracer tracer(curve.get());
        ASSERT_TRUE(tracer.Trace());
        for (int s : c.moved_segments)
        {
            // Bow the segment's middle sample outwards.
            const int middle = tracer.GetSegmentLastSample(0, s) - 2;
            const MJPoint2D p = tracer.GetSample(0, middle);
            tracer.SetSample(0, middle, MJPoint2D(p.x + 150, p.y + 150));
        }
        // Fitted before the rebuild, from the samples as moved. A run starts on the last sample of
        // the segment before it, the corner they share: samples 5 to 10 for the first row, 5 to 15
        // for the second.
        const std::vector<Point> fitted =
            FitOf(tracer, 0, tracer.GetSegmentLastSample(0, c.run_first - 1),
                  tracer.GetSegmentLastSample(0, c.run_last));
        tracer.Rebuild(nullptr);

        // The corner where the run starts comes from the fit as its first point, so it is missing
        // from the kept points. The corner where the run ends is among those kept after it.
        std::vector<Point> expected = c.kept_before;
        expected.insert(expected.end(), fitted.begin(), fitted.end());
        expected.insert(expected.end(), c.kept_after.begin(), c.kept_after.end());
        EXPECT_EQ(Points(*curve, 0), expected) << c.name;
        // The comparison above would also hold if both fits had lost the bow, so the curve must
        // differ from the plain square as well.
        EXPECT_NE(Points(*curve, 0), Points(*Curve({Square(1000)}), 0)) << c.name;
        EXPECT_FALSE(curve->IsContourOpen(0)) << c.name;
    }
}

TEST(ZANShapePolyCurveTracerTest, RebuildKeepsOpenContoursOpenAndClosedContoursClosed)
{
    // Every sample of an open line moved, the closing one included.
    auto open = Curve({{{0, 0, 0}, {6, 1000, 0}}});
    ZANShapePolyCurveTracer tracer(open.get());
    ASSERT_TRUE(tracer.Trace());
    // The line has seven samples, shifted by 30 to 36 twips, so the first and the closing one,
    // which shared a place, end up 6 twips apart.
    for (int i = 0; i < tracer.GetTotalSamples(0); ++i)
        tracer.SetSample(0, i, tracer.GetSample(0, i) + MJPoint2D(0, 30 + i));
    tracer.Rebuild(nullptr);
    EXPECT_TRUE(open->IsContourOpen(0));
    EXPECT_EQ(open->GetPoint(0, open->GetTotalPoints(0) - 1).GetKind(), 6);

    // Every segment of a square moved: still a closed contour through the
    // moved samples.
    auto closed = Curve({Square(1000)});
    ZANShapePolyCurveTracer all(closed.get());
    ASSERT_TRUE(all.Trace());
    for (int s = 0; s < 4; ++s)
    {
        // The sample before each corner moves and the corner itself stays: on the first side
        // sample 4 goes from 800,0 to 880,0.
        const int i = all.GetSegmentLastSample(0, s) - 1;
        all.SetSample(0, i, all.GetSample(0, i) * 1.1);
    }
    all.Rebuild(nullptr);
    ASSERT_GT(closed->GetTotalPoints(0), 1);
    EXPECT_FALSE(closed->IsContourOpen(0));
    RecordingIterator walk(closed.get());
    // A complete walk shows that the refitted points still form whole segments, with no control
    // point where a segment should start.
    EXPECT_TRUE(walk.Iterate());
}

// Places a shape with two squares, of 1000 and 2000 twips, in the test's document, so that refits
// can be committed and undone. The tests work on index 1, which shows whether a replaced item
// keeps its place in the list.
class ZANShapePolyCurveTracerFileTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        for (double size : {1000.0, 2000.0})
        {
            // The item list takes its items through MJAutoPtr2, so the unique_ptr has to give up
            // ownership first.
            MJAutoPtr2<ZANShapeItem> item(Curve({Square(size)}).release());
            m_shape->GetItemList()->InsertItem(item, m_shape->GetItemList()->GetTotalItems(),
                                               nullptr);
        }
    }
    void TearDown() override
    {
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
        ZANBasicObjectsTest::TearDown();
    }
    MJEditor::MJCommand* Start()
    {
        // The returned pointer is the command as started by the undo list; the test hands it to
        // the tracer and then to CommitCommand.
        MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
        return m_file->GetUndoList().StartCommand(command);
    }
    ZANShapeItemPolyCurve* Item(int index)
    {
        return dynamic_cast<ZANShapeItemPolyCurve*>(m_shape->GetItemList()->GetItem(index));
    }
    MJAutoInterface2<ZANShapeObject> m_shape;
};

TEST_F(ZANShapePolyCurveTracerFileTest, ARefitStartsFromTheCurveAsTracedAndReplacesItInPlace)
{
    ZANShapeItemPolyCurve* original = Item(1);
    const std::vector<Point> traced = Points(*original, 0);
    ZANShapePolyCurveTracer tracer(original);
    ASSERT_TRUE(tracer.Trace());
    // The copy has to be taken before the first rebuild, which changes the item in place;
    // afterwards the traced shape could not be had from the item.
    tracer.MakeWorkingCopy();
    // A side of this square has ten samples, so segment 1 ends on sample 20 and this is sample 16
    // at 2000,1200, which moves to 2300,1200.
    const int middle = tracer.GetSegmentLastSample(0, 1) - 4;
    tracer.SetSample(0, middle, tracer.GetSample(0, middle) + MJPoint2D(300, 0));

    MJEditor::MJCommand* morph = Start();
    tracer.Rebuild(morph);
    m_file->GetUndoList().CommitCommand(morph);
    const std::vector<Point> morphed = Points(*original, 0);
    ASSERT_NE(morphed, traced);

    // Other settings, fitted again from the copy taken at the trace.
    ZANShapeInterpolationSettings settings;
    settings.m_smoothness = 100;
    settings.m_lineDetection = 100;
    tracer.SetSettings(settings);
    tracer.MarkOriginal();
    MJEditor::MJCommand* refit = Start();
    tracer.RefitFromCopy(refit);
    m_file->GetUndoList().CommitCommand(refit);

    ZANShapeItemPolyCurve* replaced = Item(1);
    // Unlike the rebuild, a refit puts a new object at the same index. The tracer and the
    // selection must both follow to it, or they would keep pointing at an item no longer in the
    // list.
    ASSERT_NE(replaced, original);
    EXPECT_EQ(tracer.GetItem(), replaced);
    EXPECT_EQ(m_shape->GetItemList()->GetTotalItems(), 2);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), replaced);
    // The copy is the traced curve with the moved run fitted anew: the
    // corners that did not move are where the square had them.
    EXPECT_EQ(replaced->GetPoint(0, 0), traced[0]);
    EXPECT_EQ(replaced->GetPoint(0, replaced->GetTotalPoints(0) - 1), traced[3]);
    // Builds the expected result in one go from the traced points, the moved samples and the new
    // settings. Equality shows that the refit did not start from the already morphed curve.
    auto expected = Curve({traced});
    ZANShapePolyCurveTracer direct(expected.get());
    ASSERT_TRUE(direct.Trace());
    // Copying all the samples is harmless, since those with an unchanged position are not marked
    // as moved.
    for (int i = 0; i < direct.GetTotalSamples(0); ++i)
        direct.SetSample(0, i, tracer.GetSample(0, i));
    direct.SetSettings(settings);
    direct.Rebuild(nullptr);
    EXPECT_EQ(Points(*replaced, 0), Points(*expected, 0));

    // One undo brings the morphed item back in its place.
    m_file->GetUndoList().UndoCommand();
    // The undo restores the very same object with its morphed points, so pointers to it taken
    // before the refit are good again.
    EXPECT_EQ(Item(1), original);
    EXPECT_EQ(Points(*original, 0), morphed);
}
