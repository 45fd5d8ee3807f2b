// The Starfield: the default star's length and growth, stars run backwards,
// no divergence, the draws of a track and their order, facing away from the
// centre, continuing the swarm before, values a file may hold, the record in
// the project file and the panel.

#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "basic-effects/swarm/tests/ZANSwarmPanelTestTypes.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"
#include "basic/MJCommand.h"
#include "geometry/MJRandomGenerator.h"
#include "platform/controls/MJButtonMessages.h"

#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinStarFieldEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;
using Track = ZANMorvelinStarFieldEffect::StarTrack;
constexpr double Pi = std::numbers::pi;

// Opens the Starfield's protected steps to the tests. Most go the whole way through At, which
// refreshes the track lists and then computes every copy for a frame; some build one track with
// Fresh or by hand and pass it to ComputeCopy. Both ways rest on the generator starting from seed
// 1, since expected values are drawn from a second generator with that seed. The tests then
// compare scale, offset, angle and the tracks' start and end frames with the perspective worked
// out by hand.
class StarProbe : public ZANMorvelinStarFieldEffect
{
public:
    using ZANMorvelinStarFieldEffect::ComputeCopy;
    using ZANMorvelinStarFieldEffect::CreateTrack;
    using ZANMorvelinStarFieldEffect::GetNominalTrackLength;
    using ZANMorvelinStarFieldEffect::InitialiseTrack;
    using ZANMorvelinStarFieldEffect::InitialiseTrackFromPrevious;

    std::vector<CopyState> At(int frame)
    {
        // Must precede the sizing below, which counts the track lists the refresh builds.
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
        // The cast relies on this effect making all its tracks as StarTrack.
        return static_cast<const Track&>(*GetTrackLists()[copy][index]);
    }
    // A new track set up from frame 0 with the generator restarted.
    std::unique_ptr<ObjectTrack> Fresh()
    {
        // Restarting here makes each track begin with the generator's first number, whatever was
        // drawn before, so it can be compared with a fresh generator of seed 1.
        GetRandomGenerator().Reseed(1);
        std::unique_ptr<ObjectTrack> track = CreateTrack();
        InitialiseTrack(*track);
        return track;
    }
};

class ZANMorvelinStarFieldEffectTest : public ZANSwarmStageTest
{
protected:
    // Sets the record before the effect joins the instance, and leaves 20 frames of timeline after
    // its end.
    MJAutoInterface2<StarProbe> Probe(int length, const P& record = P(), double x = 0, double y = 0)
    {
        ZANTimeline* timeline = Scene(0, length + 20);
        MJAutoInterface2<StarProbe> probe = ZANSwarmAt<StarProbe>(0, length, x, y);
        probe->Set(record);
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(probe)});
        return probe;
    }
    // One star entering at frame 0, its tracks one after another.
    static P Single()
    {
        P record;
        record.m_numberOfCopies = 1;
        record.m_trackFlags = P::ms_begin_none | P::ms_finish_none;
        return record;
    }
    static double Scale(const CopyState& copy)
    {
        const MJGeometry::MJPoint2D o = copy.m_transformation.Transform({0, 0});
        const MJGeometry::MJPoint2D x = copy.m_transformation.Transform({1, 0});
        // Measuring a transformed unit vector gives the scale regardless of the star's turn and
        // position.
        return std::hypot(x.x - o.x, x.y - o.y);
    }
    static double Angle(const CopyState& copy)
    {
        const MJGeometry::MJPoint2D o = ZANSwarmOffset(copy);
        return std::atan2(o.y, o.x);
    }
};
} // namespace

TEST_F(ZANMorvelinStarFieldEffectTest, TheDefaultStarLastsTwentyOneFramesAndGrowsTwentyFold)
{
    MJAutoInterface2<StarProbe> star = Probe(50, Single());
    star->At(0);
    // 2000 / speed x depth / 100, which is 2000 / 50 x 0.5 = 20 for the defaults.
    EXPECT_EQ(star->GetNominalTrackLength(), 20);
    // Taken as a copy, so the values stay put whatever later calls to At do with the lists.
    const Track track = star->TrackOf(0, 0);
    ASSERT_EQ(track.m_startFrame, 0);
    EXPECT_EQ(track.m_endFrame, 20);
    // The end frame belongs to the track: frames 0 to 20 are 21 frames, and the next track starts
    // on the one after.
    EXPECT_EQ(star->TrackOf(0, 1).m_startFrame, 21);
    // Scale is 0.1 / depth, and the depth runs from 0.5 + 0.001 down by 1/21 of 0.5 a frame. That
    // gives 0.1996 at frame 0 and 0.1 / 0.0248 = 4.03 at frame 20, a growth of about 20 times.
    EXPECT_NEAR(Scale(star->At(0)[0]), 0.1 / 0.501, 1e-12);
    EXPECT_NEAR(Scale(star->At(20)[0]), 0.1 / (0.5 / 21 + 0.001), 1e-9);
    EXPECT_NEAR(Scale(star->At(20)[0]), 4.03, 0.01);
    // Nearer stars get smaller keys and so stand in front.
    EXPECT_NEAR(star->At(0)[0].m_depthKey, 0.501, 1e-12);
    EXPECT_LT(star->At(10)[0].m_depthKey, star->At(0)[0].m_depthKey);
    // Out from the centre along the track's direction, turned by the swirl
    // (10 fiftieths of a radian a frame).
    const double x = 4000 * track.m_directionX * 0.01 / 0.501;
    const double y = 4000 * track.m_directionY * 0.01 / 0.501;
    EXPECT_NEAR(ZANSwarmOffset(star->At(0)[0]).x, x, 1e-9);
    EXPECT_NEAR(ZANSwarmOffset(star->At(0)[0]).y, y, 1e-9);
    // The remainder brings the difference into -pi to pi, so it does not matter if the angle wraps
    // between the two frames. The expected turn of 1 radian lies well within that range.
    const double turned = std::remainder(Angle(star->At(5)[0]) - Angle(star->At(0)[0]), 2 * Pi);
    EXPECT_NEAR(turned, 5 * 10 * 0.02, 1e-9);
}

TEST_F(ZANMorvelinStarFieldEffectTest, BackwardsStarsRecedeWhileTheSwirlKeepsTurning)
{
    P backwards = Single();
    // Clearing ms_forwards is all it takes to run the stars backwards.
    backwards.m_starFlags = 0;
    MJAutoInterface2<StarProbe> star = Probe(50, backwards);
    // At the eye first, far at the end.
    EXPECT_NEAR(Scale(star->At(0)[0]), 100, 1e-9);
    EXPECT_NEAR(Scale(star->At(20)[0]), 0.1 / (0.5 * 20 / 21 + 0.001), 1e-12);
    // The same positive radian as forwards: the swirl follows the frames, not the direction of
    // travel in depth.
    const double turned = std::remainder(Angle(star->At(5)[0]) - Angle(star->At(0)[0]), 2 * Pi);
    EXPECT_NEAR(turned, 5 * 10 * 0.02, 1e-9);
}

TEST_F(ZANMorvelinStarFieldEffectTest, WithoutDivergenceEveryStarStaysOnTheCentre)
{
    P still;
    // Both the value and its variation are zero, so no track can draw a divergence of its own.
    still.m_divergence = ValueWithVariation(0, 0, 10000, 0, 0);
    MJAutoInterface2<StarProbe> star = Probe(30, still, 300, 200);
    for (int frame = 0; frame < 30; frame += 7)
        for (const CopyState& copy : star->At(frame))
        {
            if (!copy.m_visible)
                continue;
            EXPECT_NEAR(ZANSwarmOffset(copy).x, 300, 1e-9) << frame;
            EXPECT_NEAR(ZANSwarmOffset(copy).y, 200, 1e-9) << frame;
        }
    // The stars still travel in depth, so their size changes though their place does not.
    EXPECT_NE(Scale(star->At(0)[0]), Scale(star->At(1)[0]));
}

TEST_F(ZANMorvelinStarFieldEffectTest, ATrackDrawsItsDirectionAndOneNumberPerVariationInOrder)
{
    MJAutoInterface2<StarProbe> star = Probe(30);
    // The direction always costs two draws, and each variation other than zero adds one; a zero
    // variation must draw nothing, or all later numbers would shift.
    const struct
    {
        int speed, spin, swirl, divergence;
        int draws;
    } cases[] = {
        {0, 0, 0, 0, 2}, {5, 0, 0, 0, 3}, {0, 5, 0, 0, 3},
        {0, 0, 5, 0, 3}, {0, 0, 0, 5, 3}, {5, 6, 7, 8, 6},
    };
    for (const auto& c : cases)
    {
        P record;
        record.m_speed.m_variation = c.speed;
        record.m_spin.m_variation = c.spin;
        record.m_swirl.m_variation = c.swirl;
        record.m_divergence.m_variation = c.divergence;
        star->Set(record);
        star->Fresh();
        // The first number the track left unused. Finding it in a fresh sequence tells how many
        // were drawn: after two draws it is the third number, so the loop below passes two and
        // stops.
        const std::uint32_t next = star->GetRandomGenerator().GetRandomInt();
        MJGeometry::MJRandomGenerator reference(1);
        int draws = 0;
        // The limit of 16 ends the search if the number never turns up.
        while (draws < 16 && reference.GetRandomInt() != next)
            ++draws;
        EXPECT_EQ(draws, c.draws) << c.speed << c.spin << c.swirl << c.divergence;
    }
    // Speed, spin, swirl, divergence, then the direction's two components.
    MJGeometry::MJRandomGenerator reference(1);
    // These use the variations 5, 6, 7 and 8 of the last case, whose record the effect still holds
    // after the loop. Changing or reordering the cases means changing these lines too.
    const int speed = 50 + reference.GetRandomInt(-5, 5);
    const int spin = reference.GetRandomInt(-6, 6);
    const int swirl = 10 + reference.GetRandomInt(-7, 7);
    const int divergence = 50 + reference.GetRandomInt(-8, 8);
    const double u = reference.GetRandom();
    const std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> made = star->Fresh();
    const Track& track = static_cast<const Track&>(*made);
    EXPECT_EQ(track.m_speed, speed);
    EXPECT_EQ(track.m_spin, spin);
    EXPECT_EQ(track.m_swirl, swirl);
    EXPECT_EQ(track.m_divergence, divergence);
    // A draw from 0 to 1 becomes -1 to 1 and is widened by the divergence: 50 gives at most 50 /
    // 30 = 1.67 to either side.
    EXPECT_DOUBLE_EQ(track.m_directionX, (2 * u - 1) * divergence / 30.0);
    // The length follows the speed drawn, cut to whole frames: speed 45 gives 22.2 and so 22,
    // speed 55 gives 18.
    EXPECT_EQ(track.m_endFrame, static_cast<int>(2000.0 / speed * 0.5));
    star->CleanUp();
}

TEST_F(ZANMorvelinStarFieldEffectTest, AStarFacingAwayFromTheCentreTurnsAQuarterBackOnTheRight)
{
    P facing;
    facing.m_faceDirection = true;
    // A spin that would show in the angle if it were still added while facing is on.
    facing.m_spin.m_value = 3;
    MJAutoInterface2<StarProbe> star = Probe(30, facing);
    // The result is not needed; this refreshes the effect before ComputeCopy is called directly
    // with a track made by hand.
    star->At(0);
    Track track;
    track.m_startFrame = 0;
    track.m_endFrame = 20;
    // Straight to the right of the centre, so the angle of the star's place is 0 and only the
    // quarter turn remains.
    track.m_directionX = 1;
    track.m_depthFactor = 0.5;
    track.m_spin = 3;
    CopyState copy;
    star->ComputeCopy(track, 4, copy, 0);
    // rot = -atan2(0, x) - pi/2 = -pi/2, whatever the spin: the object's x
    // axis turned by SetRotate(-pi/2) points down the screen.
    const MJGeometry::MJPoint2D o = copy.m_transformation.Transform({0, 0});
    const MJGeometry::MJPoint2D x = copy.m_transformation.Transform({1, 0});
    const double s = Scale(copy);
    // Dividing by the scale leaves a unit vector, to be compared with the cosine and sine alone.
    EXPECT_NEAR((x.x - o.x) / s, std::cos(-Pi / 2), 1e-12);
    EXPECT_NEAR((x.y - o.y) / s, -std::sin(-Pi / 2), 1e-12);
    EXPECT_GT(o.x, 0);
    EXPECT_NEAR(o.y, 0, 1e-9);
    star->CleanUp();
}

TEST_F(ZANMorvelinStarFieldEffectTest, StarsFromThePreviousSwarmGoOnWhereItLeftThem)
{
    ZANTimeline* timeline = Scene(0, 40);
    // The test swarm leaves its copies unscaled at (850, 30) and (1850, 30).
    MJAutoInterface2<ZANTestSwarm> before = ZANSwarmAt<ZANTestSwarm>(0, 5, 50, 30);
    before->SetRecord(2, 4000, 4000);
    P record;
    // One star more than the swarm before has copies, so the last has no predecessor; only the
    // first two are checked.
    record.m_numberOfCopies = 3;
    record.m_trackFlags = P::ms_begin_previous;
    MJAutoInterface2<StarProbe> star = ZANSwarmAt<StarProbe>(5, 20, 0, 0);
    star->Set(record);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(before), MJAutoInterface2<ZANEffect>(star)});
    const std::vector<CopyState> start = star->At(0);
    for (std::size_t i = 0; i < 2; ++i)
    {
        // A star of scale 1 stands at depth 0.1, 0.802 along a 20-frame
        // track: it began 17 frames before.
        EXPECT_EQ(star->TrackOf(i, 0).m_startFrame, -17) << i;
        EXPECT_EQ(star->TrackOf(i, 0).m_endFrame, 3) << i;
        ASSERT_TRUE(start[i].m_visible);
        // Starting on a whole frame makes the match approximate: 17 of 21 steps leave a depth of
        // 0.0962 and a scale of 1.04 instead of 1. The places are off in the same proportion,
        // hence tolerances that grow with the distance.
        EXPECT_NEAR(Scale(start[i]), 1, 0.1) << i;
        const double x = 850 + 1000.0 * i;
        EXPECT_NEAR(ZANSwarmOffset(start[i]).x, x, 0.1 * x) << i;
        EXPECT_NEAR(ZANSwarmOffset(start[i]).y, 30, 0.1 * x) << i;
    }
    // Run backwards, the star begins near the back of its track instead.
    record.m_starFlags = 0;
    star->Set(record);
    star->At(0);
    // Backwards, depth 0.1 is reached after (0.1 - 0.001) / 0.5 = 0.198 of the track, about 4
    // frames.
    EXPECT_EQ(star->TrackOf(0, 0).m_startFrame, -4);
    EXPECT_NEAR(Scale(star->At(0)[0]), 1, 0.15);
}

TEST_F(ZANMorvelinStarFieldEffectTest, ZerosFromAFileAndACollapsedCopyGiveFiniteStars)
{
    P record;
    // The track length divides by the speed, so a zero must be replaced before use; the expected
    // 20 is what the default speed and depth give.
    record.m_speed = ValueWithVariation(0, 0, 10000, 0, 0);
    record.m_depth = 0;
    record.m_areaWidth = 0;
    record.m_areaHeight = 0;
    MJAutoInterface2<StarProbe> star = Probe(12, record);
    EXPECT_EQ(star->GetNominalTrackLength(), 20);
    // Checks all nine matrix elements, as one division by zero would spread an infinity or a NaN
    // into the copy.
    const auto finite = [](const CopyState& copy)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (!std::isfinite(copy.m_transformation.Get(r, c)))
                    return false;
        return true;
    };
    for (int frame = 0; frame < 12; ++frame)
        for (const CopyState& copy : star->At(frame))
            EXPECT_TRUE(finite(copy)) << frame;
    // A previous copy scaled to nothing starts at the back of the field.
    CopyState collapsed;
    // Depth is 0.1 / scale for a copy taken over, which has no finite value at scale 0.
    collapsed.m_transformation.SetScale(0, 0);
    collapsed.m_transformation.AppendTranslate(500, 500);
    std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> track = star->CreateTrack();
    star->InitialiseTrackFromPrevious(*track, collapsed);
    CopyState copy;
    star->ComputeCopy(*track, 0, copy, 0);
    EXPECT_TRUE(finite(copy));
    // Substitutes for zeros are used in the calculation only, so saving the project again writes
    // the same zero.
    EXPECT_EQ(star->GetProperties().m_depth, 0) << "the record keeps what it held";
}

TEST_F(ZANMorvelinStarFieldEffectTest, TheRecordTravelsAndAShortOneTakesAllDefaults)
{
    const std::string path = Path("starfield.zan");
    P record;
    record.m_numberOfCopies = 11;
    record.m_areaWidth = 5000;
    record.m_trackFlags = P::ms_begin_previous | P::ms_finish_none;
    record.m_starFlags = P::ms_mask;
    record.m_depth = 70;
    // The four quantities differ from each other and from the defaults, so a field that was
    // skipped or read in the wrong order would show.
    record.m_speed = ValueWithVariation(30, 6, 9000, 0, 0);
    record.m_swirl = ValueWithVariation(-20, 7, 10000, 0, 0);
    record.m_spin = ValueWithVariation(3, 8, 10000, 0, 9);
    record.m_divergence = ValueWithVariation(40, 1, 10000, 2, 0);
    record.m_faceDirection = true;
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        record.Write(&file);
        {
            ZANStructuredFolder cut(file, 0);
            // Writes only the part shared by the track effects; the star flags and a depth follow,
            // and the quantities are missing.
            record.ZANMorvelinTrackEffectProperties::Write(&file);
            file.WriteInt(P::ms_mask);
            file.WriteInt(80);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 11);
    EXPECT_EQ(read.m_areaWidth, 5000);
    EXPECT_EQ(read.m_trackFlags, P::ms_begin_previous | P::ms_finish_none);
    EXPECT_EQ(read.m_starFlags, P::ms_mask);
    EXPECT_EQ(read.m_depth, 70);
    EXPECT_EQ(read.m_speed, record.m_speed);
    EXPECT_EQ(read.m_swirl, record.m_swirl);
    EXPECT_EQ(read.m_spin, record.m_spin);
    EXPECT_EQ(read.m_divergence, record.m_divergence);
    EXPECT_TRUE(read.m_faceDirection);
    P shortened;
    shortened.Read(&file);
    // The 11 copies, the mask and the depth of 80 were all there to be read, yet a record that
    // ends early must leave none of them behind.
    EXPECT_EQ(shortened.m_numberOfCopies, 20);
    EXPECT_EQ(shortened.m_trackFlags, P::ms_begin_random);
    EXPECT_EQ(shortened.m_starFlags, P::ms_forwards);
    EXPECT_EQ(shortened.m_depth, 50);
    file.Close();
}

namespace
{
using StarPanel = ZANMorvelinStarFieldEffectControl;
using ZANMorvelinStarFieldPanelTest = ZANSwarmPanelTest;
} // namespace

TEST_F(ZANMorvelinStarFieldPanelTest, ThePanelShowsTheRecordAndAppliesItsControlsUndoably)
{
    MJAutoInterface2<ZANMorvelinStarFieldEffect> star =
        ZANSwarmAt<ZANMorvelinStarFieldEffect>(0, 10);
    MJAutoPtr2<P> stored(new P);
    stored->m_areaHeight = 4010;
    stored->m_depth = 35;
    // The 8 is a bit beyond the two flags the panel has controls for here; it shows what applying
    // does with it.
    stored->m_starFlags = P::ms_forwards | P::ms_mask | 8;
    stored->m_divergence = ValueWithVariation(60, 12, 10000, 0, 0);
    star->SetProperties(stored, nullptr);
    auto* panel = Open<StarPanel>(*star);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Box(StarPanel::ms_depth_id)->GetValue(), 35);
    // 4010 twips are 200.5 pixels at 20 twips each, and the box shows 200.
    EXPECT_EQ(Box(StarPanel::ms_height_id)->GetValue(), 200);
    EXPECT_EQ(Box(StarPanel::ms_divergence_id)->GetValue(), 60);
    EXPECT_EQ(panel->GetDivergenceCombo()->GetValue().m_variation, 12);
    EXPECT_EQ(Item(StarPanel::ms_mode_ids[0])->SendMessage(MJBM::GetCheck), MJBST::Checked);
    EXPECT_EQ(Item(StarPanel::ms_mask_id)->SendMessage(MJBM::GetCheck), MJBST::Checked);

    Item(StarPanel::ms_face_direction_id)->SendMessage(MJBM::Click);
    // A star facing away from the centre takes its angle from its place, so the spin has no effect
    // and its boxes go grey.
    EXPECT_FALSE(Item(StarPanel::ms_spin_id)->IsWindowEnabled());
    EXPECT_FALSE(Item(StarPanel::ms_spin_variation_id)->IsWindowEnabled());
    Item(StarPanel::ms_loop_id)->SendMessage(MJBM::Click);
    // A looping field has no ending to choose.
    EXPECT_FALSE(Item(StarPanel::ms_finish_id)->IsWindowEnabled());
    Item(StarPanel::ms_mode_ids[1])->SendMessage(MJBM::Click);
    // Exactly one change for each of the three clicks.
    EXPECT_EQ(m_changed, 3);

    // Changes the combo's own value in place through the reference it returns, so only the
    // variation moves and the 50 stays.
    panel->GetSpeedCombo()->GetValue().m_variation = 25;
    Box(StarPanel::ms_depth_id)->SetValue(80, true);
    MJEditor::MJCommand command;
    m_panel->ApplyToEffect(&command);
    const P& applied = star->GetProperties();
    EXPECT_EQ(applied.m_starFlags, P::ms_mask) << "backwards, masked, other bits cleared";
    EXPECT_EQ(applied.m_depth, 80);
    EXPECT_EQ(applied.m_areaHeight, 4010) << "an untouched box keeps the twips";
    EXPECT_EQ(applied.m_speed, ValueWithVariation(50, 25, 10000, 0, 0));
    // Neither the box nor the combo was touched, so value and variation come back as stored.
    EXPECT_EQ(applied.m_divergence, ValueWithVariation(60, 12, 10000, 0, 0));
    EXPECT_EQ(applied.m_trackFlags, P::ms_loop | P::ms_begin_random);
    EXPECT_TRUE(applied.m_faceDirection);
    command.Undo();
    // The record is fetched again after Undo, not read through the earlier reference. The stray
    // bit 8 must return with the rest, so Undo restores the record itself and not what the
    // controls can express.
    EXPECT_EQ(star->GetProperties().m_depth, 35);
    EXPECT_EQ(star->GetProperties().m_starFlags, P::ms_forwards | P::ms_mask | 8);
    star->CleanUp();
}
