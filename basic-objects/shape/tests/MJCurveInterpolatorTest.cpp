/*
 * Checks stroke fitting through a recorder that takes the place of the segment consumer: sampled
 * points go in through Interpolate, and the lines and cubics that come back through the two
 * overridden callbacks are kept in order. Most tests build a stroke, run it through Fit with some
 * settings and then look at how many segments came out, where they join and whether they form an
 * unbroken chain. The prefilter is also called directly. The last two tests leave fitting aside
 * and check that the settings survive a write and a read, and that one bad value turns the whole
 * read into the defaults.
 */
#include "basic-objects/shape/MJCurveInterpolator.h"
#include "basic-objects/shape/ZANShapeInterpolationSettings.h"

#include "basic/MJNamedTreeStorageXML.h"
#include "editor-core/vector/tests/MJVETestSupport.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using MJGeometry::MJCubicBezier2D;
using MJGeometry::MJPoint2D;

namespace
{

// One fitted piece, reduced to what the tests compare. A cubic's inner control points are dropped,
// and a line has smooth_start false, so that flag says something only where cubic is true.
struct Segment
{
    bool cubic;
    MJPoint2D start;
    MJPoint2D end;
    bool smooth_start;
};

// Records the segments, and the tolerances in force while they arrive.
class Recorder : public MJCurveInterpolator
{
public:
    void AddCubicSegment(const MJCubicBezier2D& cubic, bool smooth_start) override
    {
        m_segments.push_back({true, cubic.GetPt1(), cubic.GetPt4(), smooth_start});
        Note();
    }
    void AddLineSegment(const MJPoint2D& start, const MJPoint2D& end) override
    {
        m_segments.push_back({false, start, end, false});
        Note();
    }
    // Runs inside the callbacks because the tolerances can differ during Interpolate from what the
    // getters give afterwards. Each segment overwrites the last reading, so the values of the
    // final segment remain.
    void Note()
    {
        m_fitSeen = GetFitTolerance();
        m_lineSeen = GetLineTolerance();
    }
    // The points where two segments meet: each start but the first, so three segments give two
    // joints and a single one gives none.
    std::vector<MJPoint2D> Joints() const
    {
        std::vector<MJPoint2D> joints;
        for (std::size_t i = 1; i < m_segments.size(); ++i)
            joints.push_back(m_segments[i].start);
        return joints;
    }

    // Grows over successive Interpolate calls; a test that uses one recorder again has to clear it
    // first.
    std::vector<Segment> m_segments;
    double m_fitSeen = 0.0;
    double m_lineSeen = 0.0;
};

// Samples every step units along the polyline through the corners.
std::vector<MJPoint2D> Polyline(std::initializer_list<MJPoint2D> corners, double step = 20.0)
{
    std::vector<MJPoint2D> points;
    const std::vector<MJPoint2D> c(corners);
    // The first corner is added once here and each leg then starts at k = 1, so a corner shared by
    // two legs is not sampled twice.
    points.push_back(c[0]);
    for (std::size_t i = 1; i < c.size(); ++i)
    {
        const MJPoint2D d = c[i] - c[i - 1];
        // A leg of 2000 at step 20 gives 100 steps. The minimum of one keeps the division below
        // valid and still yields the end of a very short leg. At k == steps the factor is exactly
        // 1, so the corners used here are hit exactly and can be looked up with ==.
        const int steps = std::max(1, static_cast<int>(std::lround(d.Length() / step)));
        for (int k = 1; k <= steps; ++k)
            points.push_back(c[i - 1] + d * (static_cast<double>(k) / steps));
    }
    return points;
}

// Fits with no tangent given at either end, which is what the two zero vectors stand for.
Recorder Fit(const std::vector<MJPoint2D>& points,
             const ZANShapeInterpolationSettings& settings = {})
{
    Recorder recorder;
    recorder.SetParameters(settings);
    recorder.Interpolate(points.data(), static_cast<int>(points.size()), MJPoint2D(), MJPoint2D());
    return recorder;
}

// Segments follow each other; unless the samples were smoothed, the chain
// runs from the first sample to the last.
void ExpectChain(const Recorder& r, const std::vector<MJPoint2D>& points, bool smoothed = false)
{
    // The fatal assertion leaves only this helper, before front() and back() would touch an empty
    // vector; the calling test goes on.
    ASSERT_FALSE(r.m_segments.empty());
    if (!smoothed)
    {
        EXPECT_EQ(r.m_segments.front().start, points.front());
        EXPECT_EQ(r.m_segments.back().end, points.back());
    }
    // Compared exactly: a joint computed twice with different rounding would count as a gap.
    for (std::size_t i = 1; i < r.m_segments.size(); ++i)
        EXPECT_EQ(r.m_segments[i].start, r.m_segments[i - 1].end) << "segment " << i;
}

TEST(MJCurveInterpolatorTest, SettingsMapOntoFittingParameters)
{
    struct Case
    {
        int smoothness, line, corner;
        double fit, line_tolerance, corner_distance, corner_degrees;
    };
    // The rows agree with a fit tolerance of 105 - smoothness and a line tolerance that is the fit
    // tolerance times 0.5, 1 or 2 at line detection 0, 50 and 100. In the first row that is 105 -
    // 50 = 55 and 55 * 1 = 55; in the third, 105 * 0.5 = 52.5. Corner detection 33 shows the
    // truncation: 33 * 40 / 100 is 13, so the angle is 45 - 13 = 32 degrees and not 31.8.
    const Case cases[] = {
        {50, 50, 50, 55.0, 55.0, 260.0, 25.0},
        {100, 100, 100, 5.0, 10.0, 100.0, 5.0},
        {0, 0, 0, 105.0, 52.5, 400.0, 45.0},
        {50, 50, 33, 55.0, 55.0, 320.0, 32.0}, // both divisions are integer divisions
    };
    for (const Case& c : cases)
    {
        ZANShapeInterpolationSettings settings;
        settings.m_smoothness = c.smoothness;
        settings.m_lineDetection = c.line;
        settings.m_cornerDetection = c.corner;
        Recorder r;
        r.SetParameters(settings);
        EXPECT_DOUBLE_EQ(r.GetFitTolerance(), c.fit);
        EXPECT_DOUBLE_EQ(r.GetLineTolerance(), c.line_tolerance);
        EXPECT_DOUBLE_EQ(r.GetCornerDistance(), c.corner_distance);
        // The table holds degrees, the interpolator radians.
        EXPECT_DOUBLE_EQ(r.GetCornerAngle(), c.corner_degrees * std::numbers::pi / 180.0);
        // These two do not depend on the three values varied above.
        EXPECT_DOUBLE_EQ(r.GetTangentDistance(), 200.0);
        EXPECT_EQ(r.GetDepthLimit(), 5);
    }
}

TEST(MJCurveInterpolatorTest, AStraightStrokeIsOneLine)
{
    // Unevenly sampled, slightly noisy.
    std::vector<MJPoint2D> points;
    // The x steps repeat as 29, 29 and 17, and y swings 0.6 to either side of 300.
    for (int i = 0; i <= 80; ++i)
        points.emplace_back(i * 25.0 + (i % 3) * 4.0, 300.0 + (i % 2 ? 0.6 : -0.6));
    const Recorder r = Fit(points);
    ASSERT_EQ(r.m_segments.size(), 1u);
    EXPECT_FALSE(r.m_segments[0].cubic);
    ExpectChain(r, points);
}

TEST(MJCurveInterpolatorTest, ASharpTurnSplitsTheStrokeAtTheTurn)
{
    // Neighbours of the turn turn sharply too; only the turn itself is a
    // corner, and each side is fitted on its own.
    const std::vector<MJPoint2D> points =
        Polyline({MJPoint2D(0, 0), MJPoint2D(2000, 0), MJPoint2D(2000, 2000)});
    // The turn is a sample of its own, 100 steps of 20 from the start, so the joint can be
    // expected at exactly (2000, 0).
    const Recorder r = Fit(points);
    ASSERT_EQ(r.m_segments.size(), 2u);
    EXPECT_FALSE(r.m_segments[0].cubic);
    EXPECT_FALSE(r.m_segments[1].cubic);
    EXPECT_EQ(r.m_segments[0].end, MJPoint2D(2000, 0));
    ExpectChain(r, points);

    // Two curved sides: each is fitted with free tangents at the corner.
    std::vector<MJPoint2D> arcs;
    // A quarter circle from (0, 0) to (2000, 2000), which arrives heading straight along +y.
    for (int i = 0; i <= 60; ++i)
    {
        const double a = std::numbers::pi * i / 120.0;
        arcs.emplace_back(2000.0 * std::sin(a), 2000.0 - 2000.0 * std::cos(a));
    }
    // Starts at 1 because arcs[60] already is the shared point. This side leaves in the direction
    // (-1, 2), so the stroke turns by about 27 degrees there.
    for (int i = 1; i <= 60; ++i)
    {
        const double a = std::numbers::pi * i / 120.0;
        arcs.emplace_back(2000.0 - 2000.0 * std::sin(a) / 2.0, 2000.0 + 1000.0 * std::sin(2 * a));
    }
    ZANShapeInterpolationSettings none;
    // Without a prefilter the samples reach the fitting unmoved, which the exact search for
    // arcs[60] relies on.
    none.m_prefilterMode = ZANShapeInterpolationSettings::PREFILTER_NONE;
    const Recorder curved = Fit(arcs, none);
    ExpectChain(curved, arcs);
    const std::vector<MJPoint2D> joints = curved.Joints();
    EXPECT_NE(std::find(joints.begin(), joints.end(), arcs[60]), joints.end());
    for (const Segment& s : curved.m_segments)
    {
        if (s.start == arcs[0] || s.start == arcs[60])
        {
            EXPECT_FALSE(s.smooth_start);
        }
    }
}

TEST(MJCurveInterpolatorTest, TurnsNearTheEndsAreNotCorners)
{
    struct Case
    {
        double leg;  // how far from the start the turn lies
        bool corner; // whether it becomes a corner
    };
    // Each leg is a multiple of the sampling step of 20, so the turn is a sample in every case:
    // the 5th, 12th or 50th step. Reversing the stroke puts the same short leg at its end, and the
    // outcome must not change.
    const Case cases[] = {{100.0, false}, {240.0, false}, {1000.0, true}};
    for (const Case& c : cases)
    {
        const MJPoint2D turn(c.leg, 0);
        for (bool reversed : {false, true})
        {
            std::vector<MJPoint2D> points =
                Polyline({MJPoint2D(0, 0), turn, MJPoint2D(c.leg, 3000)});
            if (reversed)
                std::reverse(points.begin(), points.end());
            ZANShapeInterpolationSettings none;
            none.m_prefilterMode = ZANShapeInterpolationSettings::PREFILTER_NONE;
            const Recorder r = Fit(points, none);
            ExpectChain(r, points);
            const std::vector<MJPoint2D> joints = r.Joints();
            const bool joined = std::find(joints.begin(), joints.end(), turn) != joints.end();
            EXPECT_EQ(joined, c.corner) << "leg " << c.leg << (reversed ? " reversed" : "");
        }
    }
}

TEST(MJCurveInterpolatorTest, ShortStretchesAreNeverSplit)
{
    Recorder r;
    r.SetPrefilterMode(0);
    // A tolerance of 1 is hopeless for a zigzag 1000 high, so a single cubic for three or four
    // points can only mean that the point count stopped the splitting.
    r.SetFitTolerance(1.0);
    r.SetLineTolerance(1.0);
    const std::vector<MJPoint2D> zigzag = {MJPoint2D(0, 0),   MJPoint2D(100, 1000),
                                           MJPoint2D(200, 0), MJPoint2D(300, 1000),
                                           MJPoint2D(400, 0), MJPoint2D(500, 1000)};
    struct Case
    {
        int count;
        bool one_cubic;
    };
    // Two points give a line, three and four one cubic, six more than one segment. Five is left
    // open.
    const Case cases[] = {{2, false}, {3, true}, {4, true}, {6, false}};
    for (const Case& c : cases)
    {
        r.m_segments.clear();
        // The whole zigzag is about 5 * 1005 = 5025 long, so no point lies 10000 away from an end.
        r.SetCornerDistance(10000.0); // no interior corners
        r.Interpolate(zigzag.data(), c.count, MJPoint2D(), MJPoint2D());
        if (c.count == 2)
        {
            ASSERT_EQ(r.m_segments.size(), 1u);
            EXPECT_FALSE(r.m_segments[0].cubic);
        }
        else if (c.one_cubic)
        {
            ASSERT_EQ(r.m_segments.size(), 1u) << c.count;
            EXPECT_TRUE(r.m_segments[0].cubic);
        }
        else
        {
            EXPECT_GT(r.m_segments.size(), 1u) << c.count;
        }
    }
    // One point, or none, gives nothing.
    r.m_segments.clear();
    r.Interpolate(zigzag.data(), 1, MJPoint2D(), MJPoint2D());
    r.Interpolate(zigzag.data(), 0, MJPoint2D(), MJPoint2D());
    EXPECT_TRUE(r.m_segments.empty());
}

TEST(MJCurveInterpolatorTest, ToleranceSquaredOnlyDuringTheCall)
{
    const std::vector<MJPoint2D> points = Polyline({MJPoint2D(0, 0), MJPoint2D(1000, 0)});
    for (int mode : {0, 1})
    {
        Recorder r;
        r.SetErrorMode(mode);
        r.Interpolate(points.data(), static_cast<int>(points.size()), MJPoint2D(), MJPoint2D());
        // Mode 1 works with squares while segments arrive: 100 becomes 10000 and 5 becomes 25. The
        // getters must show the plain values again afterwards, or a second call would square them
        // once more.
        EXPECT_DOUBLE_EQ(r.m_fitSeen, mode ? 10000.0 : 100.0);
        EXPECT_DOUBLE_EQ(r.m_lineSeen, mode ? 25.0 : 5.0);
        EXPECT_DOUBLE_EQ(r.GetFitTolerance(), 100.0);
        EXPECT_DOUBLE_EQ(r.GetLineTolerance(), 5.0);
    }
}

TEST(MJCurveInterpolatorTest, CurvesAreChainedAndSplitsBounded)
{
    // A circle, a wave and a spiral, fitted under each prefilter; with a
    // given start tangent the first segment starts smoothly.
    std::vector<std::vector<MJPoint2D>> strokes(3);
    // The circle comes back to its start, the wave runs through three periods over a length of
    // 4000, and the spiral makes two turns from radius 0 to 1200.
    for (int i = 0; i <= 400; ++i)
    {
        const double a = 2.0 * std::numbers::pi * i / 400.0;
        strokes[0].emplace_back(1000.0 * std::cos(a), 1000.0 * std::sin(a));
        strokes[1].emplace_back(i * 10.0, 500.0 * std::sin(3.0 * a));
        strokes[2].emplace_back(i * 3.0 * std::cos(2 * a), i * 3.0 * std::sin(2 * a));
    }
    for (const auto& points : strokes)
    {
        for (int prefilter = 0; prefilter <= 5; ++prefilter)
        {
            ZANShapeInterpolationSettings settings;
            settings.m_prefilterMode = prefilter;
            const Recorder r = Fit(points, settings);
            // Modes 1, 3 and 4 average neighbouring samples and so move the ends; for the others
            // the chain must still start and end on the samples.
            ExpectChain(r, points, prefilter == 1 || prefilter == 3 || prefilter == 4);
            EXPECT_LE(r.m_segments.size(), 64u * 8u);
        }
        Recorder r;
        const MJPoint2D tangent = points[1] - points[0];
        r.Interpolate(points.data(), static_cast<int>(points.size()), tangent, MJPoint2D());
        ASSERT_FALSE(r.m_segments.empty());
        // A line is recorded with smooth_start false whatever the tangent, so only a cubic can be
        // checked.
        if (r.m_segments[0].cubic)
        {
            EXPECT_TRUE(r.m_segments[0].smooth_start);
        }
    }
}

TEST(MJCurveInterpolatorTest, PrefiltersKeepCountAndEnds)
{
    const std::vector<MJPoint2D> input = {MJPoint2D(0, 0), MJPoint2D(1, 0), MJPoint2D(5, 0),
                                          MJPoint2D(6, 0), MJPoint2D(30, 0)};
    std::vector<MJPoint2D> out(input.size());
    Recorder r;
    r.SetPrefilterMode(ZANShapeInterpolationSettings::PREFILTER_RESPACE);
    r.PrefilterPoints(input.data(), out.data(), 5);
    // The length of 30 is shared out over four equal gaps of 7.5; the count and both ends stay.
    const double respaced[] = {0.0, 7.5, 15.0, 22.5, 30.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(out[i].x, respaced[i]) << i;

    r.SetPrefilterMode(ZANShapeInterpolationSettings::PREFILTER_SMOOTH);
    r.PrefilterPoints(input.data(), out.data(), 5);
    // The window reaches two samples to each side and is cut off at the ends, so the first sample
    // moves from 0 to 2. The middle one is (0 + 1 + 5 + 6 + 30) / 5 = 8.4.
    EXPECT_DOUBLE_EQ(out[0].x, 2.0); // (0 + 1 + 5) / 3
    EXPECT_DOUBLE_EQ(out[2].x, 8.4); // all five
    EXPECT_DOUBLE_EQ(out[4].x, 41.0 / 3.0);

    // In place, and modes without a filter copy.
    for (int mode : {0, 5, -1})
    {
        r.SetPrefilterMode(mode);
        std::vector<MJPoint2D> same = input;
        r.PrefilterPoints(same.data(), same.data(), 5);
        EXPECT_EQ(same, input);
    }

    // A stroke of no length comes back as it was, under every mode that
    // respaces; the fitting still gives one segment.
    const std::vector<MJPoint2D> still(7, MJPoint2D(40, 40));
    for (int mode : {2, 3, 4})
    {
        r.SetPrefilterMode(mode);
        std::vector<MJPoint2D> filtered(still.size());
        r.PrefilterPoints(still.data(), filtered.data(), 7);
        EXPECT_EQ(filtered, still);
        r.m_segments.clear();
        r.Interpolate(still.data(), 7, MJPoint2D(), MJPoint2D());
        // Seven coinciding points are still a stroke, unlike the single point that gives nothing.
        EXPECT_FALSE(r.m_segments.empty());
    }
}

class ZANShapeInterpolationSettingsTest : public ::testing::Test
{
protected:
    OndrelTestFolder m_folder;
};

TEST_F(ZANShapeInterpolationSettingsTest, RoundTripsThroughAFile)
{
    ZANShapeInterpolationSettings written;
    written.m_smoothness = 7;
    written.m_lineDetection = 99;
    written.m_cornerDetection = 0;
    written.m_depthLimit = 2;
    written.m_smartSplitDepthLimit = 4;
    written.m_interpolationMethod = ZANShapeInterpolationSettings::METHOD_LINEAR;
    written.m_prefilterMode = ZANShapeInterpolationSettings::PREFILTER_RESPACE_SMOOTH;
    written.m_errorMode = ZANShapeInterpolationSettings::ERROR_LINEAR;
    const MJString path = m_folder.Join("interpolation.xml").c_str();
    {
        // The block ends the writing storage before the same path is opened for reading.
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeNew));
        written.WriteSettings(storage, "PenInterpolation");
        storage.CloseStorage();
    }
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeRead));
    ZANShapeInterpolationSettings read;
    // A failed read would return the defaults passed here, whose depth limit is not the 2 that was
    // written.
    read.ReadSettings(storage, "PenInterpolation", ZANShapeInterpolationSettings());
    EXPECT_EQ(read, written);
}

TEST_F(ZANShapeInterpolationSettingsTest, ReadsAllOrNothing)
{
    ZANShapeInterpolationSettings stored;
    stored.m_smoothness = 10;
    stored.m_prefilterMode = 0;
    ZANShapeInterpolationSettings defaults;
    defaults.m_smoothness = 77;

    struct Case
    {
        const char* key;
        const char* text; // nullptr: the value is missing
    };
    // Each row spoils one value of an otherwise complete node: missing, an unknown word, text in
    // place of a number, or a number outside the accepted range.
    const Case cases[] = {
        {"CornerDetection", nullptr}, {"ErrorMode", nullptr},      {"ErrorMode", "Cubed"},
        {"DepthLimit", "six"},        {"DepthLimit", "6"},         {"Smoothness", "-1"},
        {"LineDetection", "101"},     {"PrefilterMode", "smooth"},
    };
    for (const Case& c : cases)
    {
        MJVETest::MemoryStorage storage;
        stored.WriteSettings(storage, "MorphInterpolation");
        const std::string key = std::string("MorphInterpolation\\") + c.key;
        if (c.text)
            storage.Set(key, c.text);
        else
            storage.Erase(key);
        storage.m_reading = true;
        ZANShapeInterpolationSettings read = stored;
        // The target starts with values that differ from the defaults, such as smoothness 10
        // against 77, so a field left untouched or taken from the storage shows up.
        read.m_depthLimit = 1;
        read.ReadSettings(storage, "MorphInterpolation", defaults);
        EXPECT_EQ(read, defaults) << c.key;
        // Giving up halfway must still leave every node that was entered.
        EXPECT_EQ(storage.Depth(), 0u);
    }
    // A missing node reads as the defaults too.
    MJVETest::MemoryStorage empty;
    empty.m_reading = true;
    ZANShapeInterpolationSettings read = stored;
    read.ReadSettings(empty, "MorphInterpolation", defaults);
    EXPECT_EQ(read, defaults);
}

} // namespace
