// The Oscilloscope: a still figure without frequencies, smooth loops, copies
// flying in from the boundary and continuing the swarm before, the begin
// and finish phases in frames at the movie's rate and where they overlap,
// values from a file kept in range, and the record in the project file.

#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"

#include <cmath>

namespace
{
using P = ZANMorvelinOscilliscopeEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;

class OscilloscopeProbe : public ZANMorvelinOscilliscopeEffect
{
public:
    std::vector<CopyState> At(int frame)
    {
        std::vector<CopyState> copies(static_cast<std::size_t>(GetProperties().GetCopiesUsed()));
        ComputeCopies(copies, frame, GetEffectLength());
        return copies;
    }
    void Set(const P& record)
    {
        MJAutoPtr2<P> copy(new P(record));
        SetProperties(copy, nullptr);
    }
};

class ZANMorvelinOscilliscopeEffectTest : public ZANSwarmStageTest
{
protected:
    // On a 400-twip square at (1000, 500), the movie at 12 frames a second.
    MJAutoInterface2<OscilloscopeProbe> Probe(int length, const P& record)
    {
        ZANTimeline* timeline = Scene(0, length + 5);
        MJAutoInterface2<OscilloscopeProbe> probe =
            ZANSwarmAt<OscilloscopeProbe>(0, length, 1000, 500);
        probe->Set(record);
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(probe)});
        return probe;
    }
    static void ExpectSame(const std::vector<CopyState>& a, const std::vector<CopyState>& b,
                           double tolerance = 1e-9)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_NEAR(ZANSwarmOffset(a[i]).x, ZANSwarmOffset(b[i]).x, tolerance) << i;
            EXPECT_NEAR(ZANSwarmOffset(a[i]).y, ZANSwarmOffset(b[i]).y, tolerance) << i;
        }
    }
};
} // namespace

TEST_F(ZANMorvelinOscilliscopeEffectTest, WithoutFrequenciesTheFigureStandsStill)
{
    P still;
    still.m_frequencyX1 = still.m_frequencyY1 = 0;
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(20, still);
    const std::vector<CopyState> first = probe->At(0);
    ASSERT_EQ(first.size(), 29u);
    ExpectSame(first, probe->At(13));
    // Copy 0 has spread 0: sin 0 + sin 0 and cos 0 + cos 0 put it at the
    // middle of A's width and its bottom, moved by the placement. A runs
    // from -1800 to 1800 about the square.
    EXPECT_NEAR(ZANSwarmOffset(first[0]).x, -1800 + 3600 * 0.5 + 1000, 1e-9);
    EXPECT_NEAR(ZANSwarmOffset(first[0]).y, -1800 + 3600 * 1.0 + 500, 1e-9);
    // The copies spread along the curve.
    EXPECT_GT(std::abs(ZANSwarmOffset(first[10]).x - ZANSwarmOffset(first[0]).x), 100);
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, ALoopEndsOnItsFirstFrame)
{
    P loop;
    loop.m_flags = P::ms_loop | P::ms_begin_normal;
    loop.m_frequencyX2 = 17;
    loop.m_frequencyY2 = -9;
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(25, loop);
    ExpectSame(probe->At(0), probe->At(24));
    ExpectSame(probe->At(3), probe->At(21));
    // Without the loop the last frame differs.
    loop.m_flags = P::ms_begin_normal;
    probe->Set(loop);
    const std::vector<CopyState> a = probe->At(0), b = probe->At(24);
    EXPECT_GT(std::abs(ZANSwarmOffset(a[0]).x - ZANSwarmOffset(b[0]).x), 1);
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, AnExplodeBeginsAtTheBoundaryAndReachesTheCurve)
{
    P normal;
    P explode;
    explode.m_flags = P::ms_begin_explode;
    explode.m_startTime = 500;
    explode.m_finishTime = 0;
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(20, explode);
    int s = 0, fe = 0;
    probe->GetPhases(20, 12, s, fe);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(fe, 20);
    // At frame 0 every copy stands where the ray from the centre through
    // its curve position leaves the outer range.
    const MJDrawRect outer(-1800 - 400, -1800 - 400, 1800 + 400, 1800 + 400);
    const std::vector<CopyState> start = probe->At(0);
    normal.m_finishTime = 0;
    probe->Set(normal);
    const std::vector<CopyState> curve0 = probe->At(0);
    const std::vector<CopyState> curve6 = probe->At(6);
    for (std::size_t i = 0; i < start.size(); ++i)
    {
        const MJGeometry::MJPoint2D p =
            ZANSwarmOffset(curve0[i]) - MJGeometry::MJPoint2D(1000, 500);
        const int bearing =
            ZANSwarmTruncate(std::atan2(p.x - 0, 0 - p.y) * 180 / 3.141592653589793);
        const MJDrawPoint edge = GetRectBoundaryPoint(
            outer, MJDrawPoint(ZANSwarmTruncate(p.x), ZANSwarmTruncate(p.y)), bearing);
        EXPECT_NEAR(ZANSwarmOffset(start[i]).x, edge.x + 1000, 1e-6) << i;
        EXPECT_NEAR(ZANSwarmOffset(start[i]).y, edge.y + 500, 1e-6) << i;
    }
    probe->Set(explode);
    ExpectSame(probe->At(6), curve6, 1e-6);
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, PhasesCountFramesAtTheMoviesRateAndMeetWhenTheyOverlap)
{
    P record;
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(20, record);
    EXPECT_EQ(probe->GetFrameRate(), 12);
    const struct
    {
        int length, rate, start, finish;
        int s, fe;
    } cases[] = {
        {20, 12, 500, 500, 6, 14},
        // 12 and 10 - 6 = 4 overlap: both meet at 8.
        {10, 12, 1000, 500, 8, 8},
        // The middle is raised to 0 and lowered to the last frame.
        {2, 12, 0, 10000, 0, 0},
        {3, 12, 10000, 0, 2, 2},
        // Values from a file beyond the panel: 10 seconds at most.
        {1000, 12, 2000000000, -5, 120, 1000},
        {20, 1, 500, 500, 0, 20},
    };
    for (const auto& c : cases)
    {
        record.m_startTime = c.start;
        record.m_finishTime = c.finish;
        probe->Set(record);
        int s = -1, fe = -1;
        probe->GetPhases(c.length, c.rate, s, fe);
        EXPECT_EQ(s, c.s) << c.length << " " << c.start << " " << c.finish;
        EXPECT_EQ(fe, c.fe) << c.length << " " << c.start << " " << c.finish;
    }
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, TheBeginPhaseMovesSmoothlyAndAOneFrameFinishEndsOutside)
{
    P explode;
    explode.m_flags = P::ms_begin_explode | P::ms_finish_explode;
    explode.m_startTime = 1000;
    explode.m_finishTime = 100;
    // 12 frames of begin and one of finish (frame 13 of 14).
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(14, explode);
    int s = 0, fe = 0;
    probe->GetPhases(14, 12, s, fe);
    ASSERT_EQ(s, 12);
    ASSERT_EQ(fe, 13);
    // Half way through the begin phase a copy stands half way between its
    // boundary point and its place on the curve: u is 1 - 6 / 12, not a
    // whole-number quotient.
    const std::vector<CopyState> middle = probe->At(6);
    P curve = explode;
    curve.m_flags = P::ms_begin_normal;
    probe->Set(curve);
    const std::vector<CopyState> on = probe->At(6);
    probe->Set(explode);
    const MJDrawRect outer(-2200, -2200, 2200, 2200);
    for (std::size_t i = 0; i < on.size(); ++i)
    {
        const MJGeometry::MJPoint2D p = ZANSwarmOffset(on[i]) - MJGeometry::MJPoint2D(1000, 500);
        const int bearing = ZANSwarmTruncate(std::atan2(p.x, -p.y) * 180 / 3.141592653589793);
        const MJDrawPoint edge = GetRectBoundaryPoint(
            outer, MJDrawPoint(ZANSwarmTruncate(p.x), ZANSwarmTruncate(p.y)), bearing);
        EXPECT_NEAR(ZANSwarmOffset(middle[i]).x, 1000 + (edge.x + p.x) / 2, 1e-6) << i;
        EXPECT_NEAR(ZANSwarmOffset(middle[i]).y, 500 + (edge.y + p.y) / 2, 1e-6) << i;
    }
    for (const CopyState& copy : probe->At(13))
    {
        const MJGeometry::MJPoint2D p = ZANSwarmOffset(copy) - MJGeometry::MJPoint2D(1000, 500);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(std::abs(p.x) >= 2200 - 1e-6 || std::abs(p.y) >= 2200 - 1e-6)
            << p.x << "," << p.y;
    }
    // A one-frame effect: no phase divides by zero.
    MJAutoInterface2<OscilloscopeProbe> one = Probe(1, explode);
    for (const CopyState& copy : one->At(0))
        EXPECT_TRUE(std::isfinite(ZANSwarmOffset(copy).x));
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, FromPreviousStartsWhereTheBounceBeforeEnded)
{
    ZANTimeline* timeline = Scene(0, 30);
    MJAutoInterface2<ZANMorvelinBounceEffect> bounce = ZANSwarmAt<ZANMorvelinBounceEffect>(0, 10);
    MJAutoInterface2<OscilloscopeProbe> scope = ZANSwarmAt<OscilloscopeProbe>(10, 12, 200, 0);
    P record;
    record.m_flags = P::ms_begin_previous;
    scope->Set(record);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(bounce), MJAutoInterface2<ZANEffect>(scope)});
    std::vector<CopyState> ended;
    bounce->GetFinalCopies(ended, nullptr);
    ASSERT_EQ(ended.size(), 20u);
    const std::vector<CopyState> begun = scope->At(0);
    ASSERT_EQ(begun.size(), 29u);
    for (std::size_t i = 0; i < ended.size(); ++i)
    {
        EXPECT_NEAR(ZANSwarmOffset(begun[i]).x, ZANSwarmOffset(ended[i]).x, 1e-6) << i;
        EXPECT_NEAR(ZANSwarmOffset(begun[i]).y, ZANSwarmOffset(ended[i]).y, 1e-6) << i;
    }
    // Copies beyond the Bounce's twenty have no begin phase.
    record.m_flags = P::ms_begin_normal;
    scope->Set(record);
    ExpectSame(std::vector<CopyState>(begun.begin() + 20, begun.end()),
               [&]
               {
                   const std::vector<CopyState> all = scope->At(0);
                   return std::vector<CopyState>(all.begin() + 20, all.end());
               }());
}

TEST_F(ZANMorvelinOscilliscopeEffectTest, TheRecordTravelsThroughTheFileAndWavesAreClampedWhereUsed)
{
    const std::string path = Path("scope.zan");
    P record;
    record.m_numberOfCopies = 5;
    record.m_flags = P::ms_loop | P::ms_face_direction | P::ms_begin_explode;
    record.m_frequencyX1 = 90;
    record.m_phaseY2 = -7;
    record.m_startTime = 1234;
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        record.Write(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    file.Close();
    EXPECT_EQ(read.m_numberOfCopies, 5);
    EXPECT_EQ(read.m_flags, record.m_flags);
    EXPECT_EQ(read.m_frequencyX1, 90);
    EXPECT_EQ(read.m_phaseY2, -7);
    EXPECT_EQ(read.m_startTime, 1234);
    EXPECT_EQ(read.m_finishTime, 500);

    // A frequency of 1000, set otherwise than from a file, moves as 100 does.
    P fast = read;
    fast.m_frequencyX1 = 1000;
    P clamped = read;
    clamped.m_frequencyX1 = 100;
    MJAutoInterface2<OscilloscopeProbe> probe = Probe(30, fast);
    const std::vector<CopyState> wild = probe->At(20);
    probe->Set(clamped);
    ExpectSame(wild, probe->At(20));
}
