/*
 * Checks the interpolator that writes line and cubic segments, or a fitted stroke of samples, into
 * the first contour of a poly-curve item. The cases with an item start from a contour holding just
 * an open end, a point of kind 6, and read the result back from the item. The interpolator works
 * on the item through a raw pointer, so the test's unique_ptr has to outlive it. The last case
 * passes no item and looks at the settings and the tolerances derived from them.
 */
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using MJGeometry::MJPoint2D;
using Contour = ZANShapeItemPolyCurve::Contour;

// The open end sits at 0,0, so an end position that a test expects elsewhere must have been
// written by the interpolator.
std::unique_ptr<ZANShapeItemPolyCurve> OpenEndAtOrigin()
{
    auto curve = std::make_unique<ZANShapeItemPolyCurve>();
    auto contour = std::make_unique<Contour>(Contour{{6, 0, 0}});
    curve->InsertContour(0, contour, nullptr, 0);
    return curve;
}
} // namespace

TEST(ZANShapePolyCurveInterpolatorTest, EachSegmentGoesInFrontOfTheOpenEndWhichMovesToItsEnd)
{
    auto curve = OpenEndAtOrigin();
    ZANShapePolyCurveInterpolator interpolator(curve.get());
    interpolator.AddLineSegment(MJPoint2D(10, 20), MJPoint2D(100, 20));
    interpolator.AddCubicSegment(MJGeometry::MJCubicBezier2D(MJPoint2D(100, 20), MJPoint2D(150, 0),
                                                             MJPoint2D(200, 0), MJPoint2D(250, 20)),
                                 true);
    interpolator.AddCubicSegment(MJGeometry::MJCubicBezier2D(MJPoint2D(250, 20), MJPoint2D(260, 0),
                                                             MJPoint2D(270, 0), MJPoint2D(280, 20)),
                                 false);
    // The flag passed with a cubic shows in the kind of its start point: true gives 19, which is 3
    // plus 16, and false gives plain 3.
    const Contour expected = {{0, 10, 20},  {19, 100, 20}, {4, 150, 0}, {5, 200, 0},
                              {3, 250, 20}, {4, 260, 0},   {5, 270, 0}, {6, 280, 20}};
    ASSERT_EQ(curve->GetTotalPoints(0), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(curve->GetPoint(0, i), expected[i]) << i;
    // One line adds one point and each cubic three, so 1 + 1 + 3 + 3 = 8 points and the open end
    // has index 7.
    EXPECT_EQ(interpolator.GetPointIndex(), 7);
}

TEST(ZANShapePolyCurveInterpolatorTest, FitsAStrokeIntoAnOpenContourEndingOnItsLastSample)
{
    struct Case
    {
        const char* name;
        std::vector<MJPoint2D> samples;
        int points;
    };
    std::vector<MJPoint2D> straight;
    for (int i = 0; i <= 20; ++i)
        straight.emplace_back(100.0 * i, 50.0);
    const Case cases[] = {
        {"a straight stroke is one line", straight, 2},
        // Nothing to fit: the open end marks the one sample, not the origin.
        {"a single sample", {MJPoint2D(1234, 567)}, 1},
        {"samples on one spot", {MJPoint2D(40, 40), MJPoint2D(40, 40), MJPoint2D(40, 40)}, 2},
    };
    for (const Case& c : cases)
    {
        auto curve = OpenEndAtOrigin();
        ZANShapePolyCurveInterpolator interpolator(curve.get());
        interpolator.Fit(c.samples.data(), static_cast<int>(c.samples.size()), nullptr);
        ASSERT_EQ(curve->GetTotalPoints(0), c.points) << c.name;
        const auto& end = curve->GetPoint(0, c.points - 1);
        EXPECT_EQ(end.GetKind(), 6) << c.name;
        // The comparison is exact, so the end has to be the last sample itself and not a point
        // computed on the fitted curve.
        EXPECT_EQ(end.x, c.samples.back().x) << c.name;
        EXPECT_EQ(end.y, c.samples.back().y) << c.name;
        EXPECT_EQ(curve->GetPoint(0, 0).x, c.samples.front().x) << c.name;
    }
}

TEST(ZANShapePolyCurveInterpolatorTest, WithoutAnItemItOnlyKeepsTheSettings)
{
    ZANShapeInterpolationSettings settings;
    settings.m_smoothness = 80;
    settings.m_cornerDetection = 100;
    settings.m_lineDetection = 100;
    ZANShapePolyCurveInterpolator interpolator(nullptr);
    interpolator.SetSettings(settings);
    EXPECT_EQ(interpolator.GetSettings(), settings);
    EXPECT_DOUBLE_EQ(interpolator.GetFitTolerance(), 25.0);
    EXPECT_DOUBLE_EQ(interpolator.GetLineTolerance(), 50.0);
    EXPECT_DOUBLE_EQ(interpolator.GetCornerDistance(), 100.0);
    const MJPoint2D samples[] = {MJPoint2D(0, 0), MJPoint2D(500, 300), MJPoint2D(900, 0)};
    // There is no result to check here; the call must return without touching the null item.
    interpolator.Fit(samples, 3, nullptr);
}
