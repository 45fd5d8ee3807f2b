// The track base with a test type whose tracks last 4 to 6 frames and move
// their copy one twip a frame: where copies enter, finish and loop, the gaps
// that leave a copy hidden, continuing the swarm before, identical rebuilds
// and the record in the project file.

#include "basic-effects/swarm/ZANMorvelinTrackEffect.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"

namespace
{
using P = ZANMorvelinTrackEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;

// The overrides make a copy's position reveal its track: ComputeCopy writes the frames since the
// track began as x and the copy's index as y, so a test can work back from a transformation to a
// start frame. Track lengths come from the base's random generator or, when continuing a previous
// swarm, from a fixed span.
class ZANTestTrackSwarm : public ZANBasicEffect<ZANTestTrackSwarm, P, ZANMorvelinTrackEffect>
{
public:
    static inline const ZANBasicEffectTypeRow ms_type = {
        {0x6B4F22D3, 0x1E5C, 0x4021, {0xAF, 0x32, 0x44, 0x5D, 0x66, 0x7E, 0x88, 0x91}},
        "Swarm/Test Tracks",
        false,
        0,
        0};

    const P& GetTrackProperties() const override { return GetProperties(); }
    bool IsMaskedToArea() const override { return false; }
    void Set(int copies, int flags)
    {
        MJAutoPtr2<P> record(new P);
        record->m_numberOfCopies = copies;
        record->m_trackFlags = flags;
        SetProperties(record, nullptr);
    }
    // The record of every copy at the frame.
    std::vector<CopyState> At(int frame)
    {
        // The track lists must be rebuilt before they are counted, since their number sizes the
        // vector that ComputeCopies fills, one entry per copy.
        RefreshCopies();
        std::vector<CopyState> copies(GetTrackLists().size());
        ComputeCopies(copies, frame, GetEffectLength());
        return copies;
    }

    // Counts InitialiseTrack calls over all rebuilds and is never reset, so tests compare totals.
    int m_draws = 0;

protected:
    // Starting from the same seed at each rebuild makes the random lengths repeat, which the tests
    // that call At several times depend on.
    void BeginTracks() override { GetRandomGenerator().Reseed(1); }
    void InitialiseTrack(ObjectTrack& track) override
    {
        ++m_draws;
        // The end frame is inclusive: a track starting at 0 ends at 3, 4 or 5 and so lasts 4, 5 or
        // 6 frames.
        track.m_endFrame = track.m_startFrame + 3 + GetRandomGenerator().GetRandomInt(0, 2);
    }
    // The copy went on from the previous x: it began x frames ago.
    void InitialiseTrackFromPrevious(ObjectTrack& track, const CopyState& previous) override
    {
        // With a previous x of 4 the track runs from -4 to 1, so frame 0 of this effect shows x =
        // 0 - (-4) = 4 again. No random number is drawn here.
        const int x = static_cast<int>(ZANSwarmOffset(previous).x);
        track.m_startFrame = -x;
        track.m_endFrame = track.m_startFrame + 5;
    }
    void ComputeCopy(const ObjectTrack& track, int frame, CopyState& copy, int index) override
    {
        copy.m_visible = true;
        copy.m_transformation.SetTranslate(frame - track.m_startFrame, index);
        copy.m_depthKey = index;
    }
    std::unique_ptr<ObjectTrack> CreateTrack() override { return std::make_unique<ObjectTrack>(); }
    // The middle of the 4 to 6 frame range; the staggered entries are spaced by it.
    int GetNominalTrackLength() override { return 5; }
};

MJAutoInterface2<ZANTestTrackSwarm> Tracks(int copies, int flags, int length)
{
    MJAutoInterface2<ZANTestTrackSwarm> swarm = ZANSwarmAt<ZANTestTrackSwarm>(0, length);
    swarm->Set(copies, flags);
    return swarm;
}

// Each copy's tracks as "start-end" items.
std::vector<std::string> Plan(const ZANMorvelinTrackEffect& effect)
{
    std::vector<std::string> plan;
    for (const ZANMorvelinTrackEffect::TrackList& tracks : effect.GetTrackLists())
    {
        std::string line;
        for (const auto& track : tracks)
            line += (line.empty() ? "" : " ") + std::to_string(track->m_startFrame) + "-" +
                    std::to_string(track->m_endFrame);
        // A copy without tracks still gets an empty line, so the index in the plan stays the index
        // of the copy.
        plan.push_back(line);
    }
    return plan;
}
} // namespace

TEST(ZANMorvelinTrackEffect, CopiesThatBeginUnseenEnterOneAfterAnother)
{
    MJAutoInterface2<ZANTestTrackSwarm> swarm = Tracks(4, P::ms_begin_none, 20);
    swarm->At(0);
    const std::vector<std::string> plan = Plan(*swarm);
    ASSERT_EQ(plan.size(), 4u);
    // Copy i enters at 5 i / 4: frames 0, 1, 2 and 3.
    for (int i = 0; i < 4; ++i)
    {
        const ZANMorvelinTrackEffect::TrackList& tracks =
            swarm->GetTrackLists()[static_cast<std::size_t>(i)];
        ASSERT_FALSE(tracks.empty());
        // Integer division gives the entries: 5 / 4 = 1, 10 / 4 = 2 and 15 / 4 = 3.
        EXPECT_EQ(tracks.front()->m_startFrame, 5 * i / 4) << plan[static_cast<std::size_t>(i)];
        for (int frame = 0; frame < 5 * i / 4; ++frame)
            EXPECT_FALSE(swarm->At(frame)[static_cast<std::size_t>(i)].m_visible) << frame;
    }
    swarm->CleanUp();
}

TEST(ZANMorvelinTrackEffect, AFinishUnseenHidesTheLastFrameButForAFallbackTrack)
{
    MJAutoInterface2<ZANTestTrackSwarm> swarm =
        Tracks(6, P::ms_begin_random | P::ms_finish_none, 30);
    // Frame 29 is the last of the 30, as frames count from 0.
    for (const CopyState& copy : swarm->At(29))
        EXPECT_FALSE(copy.m_visible);
    // Two frames: every first middle track ends after the last frame, so each
    // copy gets the one track over the whole effect.
    MJAutoInterface2<ZANTestTrackSwarm> brief = Tracks(3, P::ms_begin_none | P::ms_finish_none, 2);
    // Called only for its rebuild, without which there would be no tracks to plan.
    brief->At(0);
    // InitialiseTrack can't produce this item, as its shortest track from frame 0 is "0-3"; the
    // range 0 to 1 is the whole two-frame effect.
    for (const std::string& line : Plan(*brief))
        EXPECT_EQ(line, "0-1");
    for (const CopyState& copy : brief->At(1))
        EXPECT_TRUE(copy.m_visible);
    swarm->CleanUp();
    brief->CleanUp();
}

TEST(ZANMorvelinTrackEffect, ALoopShowsFrameZeroAgainOneLengthLaterAndRebuildsAreEqual)
{
    MJAutoInterface2<ZANTestTrackSwarm> swarm = Tracks(8, P::ms_loop | P::ms_begin_random, 23);
    const std::vector<CopyState> first = swarm->At(0);
    const std::vector<std::string> plan = Plan(*swarm);
    // Frame 23 lies one past the last frame, 22, where the loop should meet its beginning. A copy
    // whose first track began at -2 has x = 2 at frame 0, so its final track must begin at 21 to
    // give 2 here.
    const std::vector<CopyState> again = swarm->At(23);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        ASSERT_TRUE(first[i].m_visible) << i;
        ASSERT_TRUE(again[i].m_visible) << i;
        EXPECT_EQ(first[i].m_transformation, again[i].m_transformation) << plan[i];
    }
    EXPECT_EQ(Plan(*swarm), plan) << "a rebuild plans the same tracks";
    // A gap before the final track leaves the copy hidden; some copy has one.
    int hidden = 0;
    for (int frame = 0; frame < 23; ++frame)
        for (const CopyState& copy : swarm->At(frame))
            hidden += copy.m_visible ? 0 : 1;
    EXPECT_GT(hidden, 0);
    swarm->CleanUp();
}

TEST(ZANMorvelinTrackEffect, RandomFirstTracksArePartWayAtFrameZeroAndDrawInOrder)
{
    MJAutoInterface2<ZANTestTrackSwarm> swarm = Tracks(5, P::ms_begin_random, 12);
    swarm->At(0);
    // One call of At has rebuilt once so far, so this is the cost of a single rebuild.
    int drawsPerRebuild = swarm->m_draws;
    for (const ZANMorvelinTrackEffect::TrackList& tracks : swarm->GetTrackLists())
    {
        // One track can't cover the effect: it starts at or before frame 0 and lasts at most 6
        // frames, so it ends by frame 5, well short of frame 11.
        ASSERT_GE(tracks.size(), 2u);
        EXPECT_LE(tracks.front()->m_startFrame, 0);
        EXPECT_GE(tracks.front()->m_endFrame, 0);
        // The final track ends at or after the last frame.
        EXPECT_GE(tracks.back()->m_endFrame, 11);
    }
    swarm->At(3);
    EXPECT_EQ(swarm->m_draws, 2 * drawsPerRebuild) << "every rebuild draws the same";
    swarm->CleanUp();
}

TEST_F(ZANSwarmStageTest, TracksContinueFromThePreviousSwarmsLastFrame)
{
    ZANTimeline* timeline = Scene(0, 30);
    // Frames 0 to 9 belong to this swarm and 10 to 19 to the next, so they adjoin without a gap.
    MJAutoInterface2<ZANTestTrackSwarm> before = ZANSwarmAt<ZANTestTrackSwarm>(0, 10);
    before->Set(3, P::ms_begin_random);
    MJAutoInterface2<ZANTestTrackSwarm> after = ZANSwarmAt<ZANTestTrackSwarm>(10, 10);
    after->Set(5, P::ms_begin_previous);
    // Both effects must be on one instance, in this order, for the second to find the first as its
    // previous effect.
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(before), MJAutoInterface2<ZANEffect>(after)});
    std::vector<CopyState> ended;
    before->GetFinalCopies(ended, nullptr);
    after->At(0);
    // Only three copies have a predecessor. The expected start repeats the arithmetic of
    // InitialiseTrackFromPrevious on the copies the first swarm ended with.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(after->GetTrackLists()[i].front()->m_startFrame,
                  -static_cast<int>(ZANSwarmOffset(ended[i]).x))
            << i;
    // The copies beyond the previous three begin part-way, as "Random" does.
    EXPECT_LE(after->GetTrackLists()[4].front()->m_startFrame, 0);
}

TEST_F(ZANSwarmStageTest, TheTrackRecordTravelsAndAShortOneTakesAllDefaults)
{
    const std::string path = Path("tracks.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        P record;
        record.m_numberOfCopies = 7;
        record.m_trackFlags = P::ms_loop | P::ms_begin_none;
        record.Write(&file);
        {
            // The second record is written inside its own folder, whose block ends before the file
            // is closed.
            ZANStructuredFolder cut(file, 0);
            // The qualified call bypasses the override and writes the base part alone, leaving the
            // track fields out.
            record.ZANMorvelinEffectProperties::Write(&file);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 7);
    EXPECT_EQ(read.m_trackFlags, P::ms_loop | P::ms_begin_none);
    P shortened;
    shortened.Read(&file);
    // The short record was written from one with 7 copies, yet 20 is expected: when the track
    // fields are absent, the base fields fall back to their defaults too.
    EXPECT_EQ(shortened.m_numberOfCopies, 20);
    EXPECT_EQ(shortened.m_trackFlags, P::ms_begin_random);
    file.Close();
}
