// The Rain: the default swarm's step, arcs and nominal length, straight
// tracks across the travel area, the circle's crossings with the area and the
// arc's end, the draws of a track and their order, where copies enter,
// finish and loop, copies facing their way, continuing the swarm before,
// values a file may hold, the record in the project file and the panel.

#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "basic-effects/swarm/tests/ZANSwarmPanelTestTypes.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"
#include "basic/MJCommand.h"
#include "controls/MJAngleControl2.h"
#include "geometry/MJRandomGenerator.h"
#include "platform/controls/MJButtonMessages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinScrollEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;
using Track = ZANMorvelinScrollEffect::ScrollTrack;
constexpr double Pi = std::numbers::pi;

// The track operations, open to the test.
class RainProbe : public ZANMorvelinScrollEffect
{
public:
    using ZANMorvelinScrollEffect::CreateTrack;
    using ZANMorvelinScrollEffect::GetNominalTrackLength;
    using ZANMorvelinScrollEffect::InitialiseTrack;
    using ZANMorvelinScrollEffect::InitialiseTrackFromPrevious;

    std::vector<CopyState> At(int frame)
    {
        RefreshCopies();
        std::vector<CopyState> copies(GetTrackLists().size());
        ComputeCopies(copies, frame, GetEffectLength());
        return copies;
    }
    void Set(const P& record)
    {
        MJAutoPtr2<P> copy(new P(record));
        SetProperties(copy, nullptr);
    }
    const Track& TrackOf(std::size_t copy, std::size_t index) const
    {
        return static_cast<const Track&>(*GetTrackLists()[copy][index]);
    }
    // How many numbers one track's settings take from the generator.
    int Draws(bool fromPrevious)
    {
        RefreshCopies();
        GetRandomGenerator().Reseed(1);
        std::unique_ptr<ObjectTrack> track = CreateTrack();
        if (fromPrevious)
            InitialiseTrackFromPrevious(*track, CopyState());
        else
            InitialiseTrack(*track);
        const std::uint32_t next = GetRandomGenerator().GetRandomInt();
        MJGeometry::MJRandomGenerator reference(1);
        for (int k = 0; k < 16; ++k)
            if (reference.GetRandomInt() == next)
                return k;
        return -1;
    }
};

class ZANMorvelinScrollEffectTest : public ZANSwarmStageTest
{
protected:
    // A probe on the 400-twip square (about its origin) placed at (x, y).
    MJAutoInterface2<RainProbe> Probe(int length, const P& record = P(), double x = 0, double y = 0)
    {
        ZANTimeline* timeline = Scene(0, length + 20);
        MJAutoInterface2<RainProbe> probe = ZANSwarmAt<RainProbe>(0, length, x, y);
        probe->Set(record);
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(probe)});
        return probe;
    }
    static P Straight(int direction)
    {
        P record;
        record.m_direction.m_value = direction;
        record.m_swirl.m_value = 0;
        return record;
    }
    static MJGeometry::MJPoint2D Linear(const CopyState& copy)
    {
        return MJGeometry::MJPoint2D(copy.m_transformation.Get(0, 0),
                                     copy.m_transformation.Get(0, 1));
    }
};
} // namespace

TEST_F(ZANMorvelinScrollEffectTest, TheDefaultRainStepsTwoHundredTwipsOnClockwiseArcs)
{
    MJAutoInterface2<RainProbe> rain = Probe(40);
    rain->At(0);
    EXPECT_EQ(rain->GetStep(50), 200.0);
    EXPECT_EQ(rain->GetNominalTrackLength(), 10);
    // The 4000-twip area grown by the 400-twip square.
    EXPECT_EQ(rain->GetTravelArea(), MJDrawRect(-2200, -2200, 2200, 2200));
    for (std::size_t i = 0; i < rain->GetTrackLists().size(); ++i)
        for (std::size_t k = 0; k < rain->GetTrackLists()[i].size(); ++k)
        {
            const Track track = rain->TrackOf(i, k);
            ASSERT_TRUE(track.m_curved);
            EXPECT_NEAR(track.m_radius, 20000, 1e-9);
            // Entering at the left edge heading right, the centre lies below.
            EXPECT_EQ(track.m_start.x, -2200);
            EXPECT_NEAR(track.m_centre.x, -2200, 1e-9);
            EXPECT_NEAR(track.m_centre.y - track.m_start.y, 20000, 1e-9);
            EXPECT_GT(track.m_endAngle, track.m_startAngle);
            EXPECT_EQ(track.m_endFrame - track.m_startFrame,
                      static_cast<int>((track.m_endAngle - track.m_startAngle) * 20000 / 200));
        }
}

TEST_F(ZANMorvelinScrollEffectTest, StraightTracksCrossTheTravelAreaInTheirDirection)
{
    const struct
    {
        int direction;
        bool horizontal;
        double from, to;
    } cases[] = {
        {90, true, -2200, 2200},
        {270, true, 2200, -2200},
        {180, false, -2200, 2200},
        {0, false, 2200, -2200},
    };
    for (const auto& c : cases)
    {
        MJAutoInterface2<RainProbe> rain = Probe(60, Straight(c.direction));
        rain->At(0);
        for (std::size_t i = 0; i < rain->GetTrackLists().size(); ++i)
        {
            const Track track = rain->TrackOf(i, 0);
            ASSERT_FALSE(track.m_curved);
            const double from = c.horizontal ? track.m_start.x : track.m_start.y;
            const double to = c.horizontal ? track.m_end.x : track.m_end.y;
            EXPECT_EQ(from, c.from) << c.direction;
            EXPECT_EQ(to, c.to) << c.direction;
            // Across, the ends agree but for the truncation of the edge point.
            EXPECT_NEAR(c.horizontal ? track.m_start.y : track.m_start.x,
                        c.horizontal ? track.m_end.y : track.m_end.x, 1);
            // 4400 twips at 200 a frame.
            EXPECT_EQ(track.m_endFrame - track.m_startFrame, 22) << c.direction;
        }
        rain->CleanUp();
    }
}

TEST(ZANMorvelinScrollEffect, CircleCrossingsAndArcEndsFollowTheDirectionOfTravel)
{
    using R = ZANMorvelinScrollEffect;
    std::vector<double> c;
    // Through the four corners: each counts for both of its edges.
    R::GetCircleCrossings({0, 0}, 5, MJGeometry::MJRect2D(-3, -4, 3, 4), c);
    EXPECT_EQ(c.size(), 8u);
    // Inside the rectangle: no crossing, and the arc ends where it begins.
    R::GetCircleCrossings({0, 0}, 1, MJGeometry::MJRect2D(-2, -2, 2, 2), c);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(R::GetArcEndAngle({0, 0}, 1, MJGeometry::MJRect2D(-2, -2, 2, 2), 0.7, false, true),
              0.7);
    // Across the left and right edges only, at +-pi/3 and +-2pi/3.
    const MJGeometry::MJRect2D tall(-1, -3, 1, 3);
    R::GetCircleCrossings({0, 0}, 2, tall, c);
    ASSERT_EQ(c.size(), 4u);
    const double expected[] = {-2 * Pi / 3, -Pi / 3, Pi / 3, 2 * Pi / 3};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(c[i], expected[i], 1e-12) << i;
    const struct
    {
        double angle;
        bool reverse, nearest;
        double end;
    } cases[] = {
        // Nearest: the crossing the copy stands on, then the next one.
        {-Pi / 3 + 0.01, false, true, Pi / 3},
        {-Pi / 3 + 0.01, true, true, -2 * Pi / 3},
        {2 * Pi / 3, false, true, -2 * Pi / 3},
        {-2 * Pi / 3, true, true, 2 * Pi / 3},
        // Otherwise the first crossing at or past the angle, or before it.
        {0, false, false, Pi / 3},
        {0, true, false, -Pi / 3},
        {3, false, false, -2 * Pi / 3},
        {3, true, false, 2 * Pi / 3},
        {-Pi, true, false, 2 * Pi / 3},
        {Pi / 3, false, false, Pi / 3},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(R::GetArcEndAngle({0, 0}, 2, tall, k.angle, k.reverse, k.nearest), k.end, 1e-12)
            << k.angle << (k.reverse ? " reverse" : "") << (k.nearest ? " nearest" : "");
}

TEST_F(ZANMorvelinScrollEffectTest, ATrackDrawsItsPointAndOneNumberPerVariationInOrder)
{
    const struct
    {
        int direction, speed, spin, swirl;
        int draws, fromPrevious;
    } cases[] = {
        {0, 0, 0, 0, 2, 0}, {5, 0, 0, 0, 3, 1}, {0, 5, 0, 0, 3, 1},
        {0, 0, 5, 0, 3, 1}, {0, 0, 0, 5, 3, 1}, {5, 7, 3, 4, 6, 4},
    };
    MJAutoInterface2<RainProbe> rain = Probe(30);
    for (const auto& c : cases)
    {
        P record;
        record.m_direction.m_variation = c.direction;
        record.m_speed.m_variation = c.speed;
        record.m_spin.m_variation = c.spin;
        record.m_swirl.m_variation = c.swirl;
        rain->Set(record);
        EXPECT_EQ(rain->Draws(false), c.draws) << c.direction << c.speed << c.spin << c.swirl;
        EXPECT_EQ(rain->Draws(true), c.fromPrevious) << c.direction << c.speed << c.spin << c.swirl;
    }
    // Direction, speed, spin and swirl, before the point the track passes.
    MJGeometry::MJRandomGenerator reference(1);
    const int d = 90 + reference.GetRandomInt(-5, 5);
    const int speed = 50 + reference.GetRandomInt(-7, 7);
    const int spin = reference.GetRandomInt(-3, 3);
    const int swirl = 10 + reference.GetRandomInt(-4, 4);
    rain->GetRandomGenerator().Reseed(1);
    std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> made = rain->CreateTrack();
    rain->InitialiseTrack(*made);
    const Track& track = static_cast<const Track&>(*made);
    EXPECT_EQ(track.m_rotation, spin);
    const double r = 1000 * (4000 * speed * 0.001) / swirl;
    EXPECT_NEAR(track.m_radius, std::abs(r), 1e-9);
    const double a = d * Pi / 180;
    EXPECT_NEAR(track.m_centre.x - track.m_start.x, r * std::cos(a), 1e-6);
    EXPECT_NEAR(track.m_centre.y - track.m_start.y, r * std::sin(a), 1e-6);
    rain->CleanUp();
}

TEST_F(ZANMorvelinScrollEffectTest, CopiesEnterFinishAndLoopAsTheirModesSay)
{
    // Unseen at the start and the end: copy i enters at 10 i / 20.
    P none;
    none.m_trackFlags = P::ms_begin_none | P::ms_finish_none;
    MJAutoInterface2<RainProbe> rain = Probe(40, none);
    rain->At(0);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(rain->TrackOf(i, 0).m_startFrame, static_cast<int>(10 * i / 20)) << i;
    EXPECT_FALSE(rain->At(0)[2].m_visible);
    EXPECT_TRUE(rain->At(1)[2].m_visible);

    // Unseen at the end: the last frame shows none.
    P finish;
    finish.m_trackFlags = P::ms_begin_random | P::ms_finish_none;
    rain->Set(finish);
    for (const CopyState& copy : rain->At(39))
        EXPECT_FALSE(copy.m_visible);
    const std::vector<CopyState> before = rain->At(38);
    EXPECT_GT(
        std::count_if(before.begin(), before.end(), [](const CopyState& c) { return c.m_visible; }),
        0);

    // A smooth loop: the frame after the last shows frame 0 again, and a
    // rebuild plans the same.
    P loop;
    loop.m_trackFlags = P::ms_loop | P::ms_begin_random;
    loop.m_speed.m_variation = 20;
    loop.m_direction.m_variation = 30;
    rain->Set(loop);
    const std::vector<CopyState> first = rain->At(0);
    const std::vector<CopyState> again = rain->At(40);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        ASSERT_TRUE(first[i].m_visible) << i;
        ASSERT_TRUE(again[i].m_visible) << i;
        EXPECT_EQ(first[i].m_transformation, again[i].m_transformation) << i;
    }
    const std::vector<CopyState> middle = rain->At(17);
    const std::vector<CopyState> rebuilt = rain->At(17);
    for (std::size_t i = 0; i < middle.size(); ++i)
    {
        EXPECT_EQ(middle[i].m_visible, rebuilt[i].m_visible);
        EXPECT_EQ(middle[i].m_transformation, rebuilt[i].m_transformation);
    }
}

TEST_F(ZANMorvelinScrollEffectTest, ACopyIsOnePartShortOfItsTracksEndAtItsLastFrame)
{
    P record = Straight(90);
    record.m_numberOfCopies = 1;
    record.m_trackFlags = P::ms_begin_none | P::ms_finish_none;
    MJAutoInterface2<RainProbe> rain = Probe(60, record, 100, 50);
    rain->At(0);
    const Track track = rain->TrackOf(0, 0);
    ASSERT_EQ(track.m_startFrame, 0);
    ASSERT_EQ(track.m_endFrame, 22);
    const double y = track.m_start.y + 50;
    EXPECT_NEAR(ZANSwarmOffset(rain->At(0)[0]).x, -2200 + 100, 1e-9);
    EXPECT_NEAR(ZANSwarmOffset(rain->At(22)[0]).x, -2200 + 4400.0 * 22 / 23 + 100, 1e-9);
    EXPECT_NEAR(ZANSwarmOffset(rain->At(22)[0]).y, y, 1e-9);
    // The next track starts on the next frame, at its own start.
    EXPECT_NEAR(ZANSwarmOffset(rain->At(23)[0]).x, -2200 + 100, 1e-9);
}

TEST_F(ZANMorvelinScrollEffectTest, CopiesFacingTheirWayTurnOnlyOnArcs)
{
    P straight = Straight(135);
    straight.m_faceDirection = true;
    straight.m_spin.m_value = 7;
    straight.m_numberOfCopies = 3;
    MJAutoInterface2<RainProbe> rain = Probe(30, straight);
    rain->At(0);
    const Track line = rain->TrackOf(0, 0);
    EXPECT_DOUBLE_EQ(line.m_rotation, 135 * Pi / 180) << "the direction, not the spin";
    const MJGeometry::MJPoint2D one = Linear(rain->At(line.m_startFrame + 1)[0]);
    const MJGeometry::MJPoint2D two = Linear(rain->At(line.m_endFrame)[0]);
    EXPECT_NEAR(one.x, two.x, 1e-12);
    EXPECT_NEAR(one.y, two.y, 1e-12);
    EXPECT_NEAR(one.x, std::cos(135 * Pi / 180), 1e-12);

    P curved = straight;
    curved.m_swirl.m_value = 40;
    rain->Set(curved);
    rain->At(0);
    const Track arc = rain->TrackOf(0, 0);
    ASSERT_TRUE(arc.m_curved);
    const MJGeometry::MJPoint2D early = Linear(rain->At(arc.m_startFrame + 1)[0]);
    const MJGeometry::MJPoint2D late = Linear(rain->At(arc.m_endFrame)[0]);
    // Turned on by the arc's angle between the two frames.
    const int frames = arc.m_endFrame - arc.m_startFrame;
    const double turn = (arc.m_endAngle - arc.m_startAngle) * (frames - 1) / (frames + 1);
    EXPECT_GT(std::abs(turn), 0.0);
    EXPECT_NEAR(std::hypot(early.x - late.x, early.y - late.y), 2 * std::sin(std::abs(turn) / 2),
                1e-9);
    // Without facing, the spin turns the copy by u x 7 radians.
    P spinning = Straight(90);
    spinning.m_spin.m_value = 7;
    spinning.m_trackFlags = P::ms_begin_none | P::ms_finish_none;
    rain->Set(spinning);
    rain->At(0);
    ASSERT_EQ(rain->TrackOf(0, 0).m_startFrame, 0);
    ASSERT_EQ(rain->TrackOf(0, 0).m_endFrame, 22);
    EXPECT_NEAR(Linear(rain->At(1)[0]).x, std::cos(7.0 / 23), 1e-12);
    rain->CleanUp();
}

TEST_F(ZANMorvelinScrollEffectTest, CopiesFromThePreviousSwarmStartPartWayAlongTheirTracks)
{
    ZANTimeline* timeline = Scene(0, 40);
    // The test swarm leaves copy i at x = 1000 i + 100 x 4 + 400, y 0 about
    // its placement (50, 30).
    MJAutoInterface2<ZANTestSwarm> before = ZANSwarmAt<ZANTestSwarm>(0, 5, 50, 30);
    before->SetRecord(2, 4000, 4000);
    P record = Straight(90);
    record.m_numberOfCopies = 3;
    record.m_trackFlags = P::ms_begin_previous;
    MJAutoInterface2<RainProbe> rain = ZANSwarmAt<RainProbe>(5, 20, 0, 0);
    rain->Set(record);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(before), MJAutoInterface2<ZANEffect>(rain)});
    const std::vector<CopyState> start = rain->At(0);
    // Copy 0 at x 850 is 3050 of 4400 twips along a 22-frame track, copy 1
    // at 1850 4050 of them: they began 15 and 20 frames before.
    const int expected[] = {-15, -20};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const Track track = rain->TrackOf(i, 0);
        EXPECT_EQ(track.m_startFrame, expected[i]) << i;
        EXPECT_EQ(track.m_endFrame, expected[i] + 22) << i;
        EXPECT_EQ(track.m_start.y, 30) << i;
        // Within about a step: the frames are whole.
        EXPECT_NEAR(ZANSwarmOffset(start[i]).x, 850 + 1000.0 * i, 300) << i;
        EXPECT_NEAR(ZANSwarmOffset(start[i]).y, 30, 1e-9) << i;
    }
    // The third copy has no previous one and begins part-way as "Random".
    EXPECT_LE(rain->TrackOf(2, 0).m_startFrame, 0);
    EXPECT_TRUE(start[2].m_visible);

    // On an arc the copy also starts near where it was left.
    record.m_swirl.m_value = 10;
    rain->Set(record);
    const std::vector<CopyState> bent = rain->At(0);
    EXPECT_NEAR(ZANSwarmOffset(bent[0]).x, 850, 250);
    EXPECT_NEAR(ZANSwarmOffset(bent[0]).y, 30, 250);
}

TEST_F(ZANMorvelinScrollEffectTest, ASpeedOrAreaOfZeroFromAFileGivesFiniteTracks)
{
    P record;
    record.m_speed = ValueWithVariation(0, 0, 10000, 0, 0);
    record.m_areaWidth = 0;
    record.m_areaHeight = 0;
    record.m_trackFlags = P::ms_begin_none;
    MJAutoInterface2<RainProbe> rain = Probe(12, record);
    // The smallest area (20 twips) at the slowest speed: 10 twips from the
    // middle to the edge at 0.02 a frame.
    EXPECT_EQ(rain->GetNominalTrackLength(), 500);
    for (int frame = 0; frame < 12; ++frame)
        for (const CopyState& copy : rain->At(frame))
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_TRUE(std::isfinite(copy.m_transformation.Get(r, c)));
    EXPECT_EQ(rain->GetProperties().m_speed.m_value, 0) << "the record keeps what it held";
    EXPECT_EQ(rain->GetProperties().m_areaWidth, 0);
}

TEST_F(ZANMorvelinScrollEffectTest, TheRecordTravelsAndAShortOneTakesAllDefaults)
{
    const std::string path = Path("rain.zan");
    P record;
    record.m_numberOfCopies = 9;
    record.m_areaHeight = 3000;
    record.m_trackFlags = P::ms_loop | P::ms_begin_none;
    record.m_maskFlags = P::ms_mask;
    record.m_direction = ValueWithVariation(200, 5, 10000, 1, 2);
    record.m_speed = ValueWithVariation(30, 6, 9000, 0, 0);
    record.m_swirl = ValueWithVariation(-20, 7, 10000, 0, 0);
    record.m_spin = ValueWithVariation(3, 8, 10000, 0, 9);
    record.m_faceDirection = true;
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        record.Write(&file);
        {
            ZANStructuredFolder cut(file, 0);
            record.ZANMorvelinTrackEffectProperties::Write(&file);
            file.WriteInt(P::ms_mask);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 9);
    EXPECT_EQ(read.m_areaHeight, 3000);
    EXPECT_EQ(read.m_trackFlags, P::ms_loop | P::ms_begin_none);
    EXPECT_EQ(read.m_maskFlags, P::ms_mask);
    EXPECT_EQ(read.m_direction, record.m_direction);
    EXPECT_EQ(read.m_speed, record.m_speed);
    EXPECT_EQ(read.m_swirl, record.m_swirl);
    EXPECT_EQ(read.m_spin, record.m_spin);
    EXPECT_TRUE(read.m_faceDirection);
    P shortened;
    shortened.Read(&file);
    EXPECT_EQ(shortened.m_numberOfCopies, 20);
    EXPECT_EQ(shortened.m_trackFlags, P::ms_begin_random);
    EXPECT_EQ(shortened.m_maskFlags, 0);
    EXPECT_EQ(shortened.m_direction.m_value, 90);
    file.Close();
}

namespace
{
using RainPanel = ZANMorvelinScrollEffectControl;
using ZANMorvelinScrollPanelTest = ZANSwarmPanelTest;
} // namespace

TEST_F(ZANMorvelinScrollPanelTest, ThePanelShowsTheRecordAndAppliesItsControlsUndoably)
{
    MJAutoInterface2<ZANMorvelinScrollEffect> rain = ZANSwarmAt<ZANMorvelinScrollEffect>(0, 10);
    MJAutoPtr2<P> stored(new P);
    stored->m_areaWidth = 4010;
    stored->m_trackFlags = P::ms_begin_none | 64;
    stored->m_direction = ValueWithVariation(120, 9, 10000, 0, 0);
    stored->m_swirl = ValueWithVariation(-30, 0, 10000, 0, 0);
    rain->SetProperties(stored, nullptr);
    auto* panel = Open<RainPanel>(*rain);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetDirectionDial(), nullptr);
    // The dial counts from the right: 120 from the top is 30 on it.
    EXPECT_EQ(panel->GetDirectionDial()->GetAngle(), 30);
    EXPECT_EQ(panel->GetDirectionCombo()->GetValue().m_variation, 9);
    EXPECT_EQ(Box(RainPanel::ms_width_id)->GetValue(), 200);
    EXPECT_EQ(Box(RainPanel::ms_swirl_id)->GetValue(), -30);
    EXPECT_EQ(Item(RainPanel::ms_begin_id)->GetWindowText(), "None visible");
    EXPECT_EQ(Item(RainPanel::ms_finish_id)->GetWindowText(), "Random");

    // Untouched, the area keeps its twips; the flags come from the controls.
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANMorvelinScrollEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().m_areaWidth, 4010);
    EXPECT_EQ(copy->GetProperties().m_trackFlags, P::ms_begin_none);
    EXPECT_EQ(copy->GetProperties().m_direction, ValueWithVariation(120, 9, 10000, 0, 0));
    preview->CleanUp();

    // Facing the way of travel disables the spin; looping the finish.
    Item(RainPanel::ms_face_direction_id)->SendMessage(MJBM::Click);
    EXPECT_FALSE(Item(RainPanel::ms_spin_id)->IsWindowEnabled());
    EXPECT_FALSE(Item(RainPanel::ms_spin_variation_id)->IsWindowEnabled());
    Item(RainPanel::ms_loop_id)->SendMessage(MJBM::Click);
    EXPECT_FALSE(Item(RainPanel::ms_finish_id)->IsWindowEnabled());
    EXPECT_FALSE(Item(RainPanel::ms_finish_label_id)->IsWindowEnabled());
    EXPECT_EQ(m_changed, 2);

    panel->GetDirectionDial()->SetAngle(90, false);
    panel->GetSwirlCombo()->GetValue().m_variation = 15;
    Box(RainPanel::ms_width_id)->SetValue(150, true);
    Box(RainPanel::ms_speed_id)->SetValue(70, true);
    MJEditor::MJCommand command;
    m_panel->ApplyToEffect(&command);
    const P& applied = rain->GetProperties();
    EXPECT_EQ(applied.m_direction, ValueWithVariation(180, 9, 10000, 0, 0));
    EXPECT_EQ(applied.m_swirl, ValueWithVariation(-30, 15, 10000, 0, 0));
    EXPECT_EQ(applied.m_speed.m_value, 70);
    EXPECT_EQ(applied.m_areaWidth, 3000);
    EXPECT_EQ(applied.m_trackFlags, P::ms_loop | P::ms_begin_none);
    EXPECT_TRUE(applied.m_faceDirection);
    command.Undo();
    EXPECT_EQ(rain->GetProperties().m_direction.m_value, 120);
    EXPECT_EQ(rain->GetProperties().m_areaWidth, 4010);
    rain->CleanUp();
}
