// The swarm settings records read from a file that holds values no panel can
// give: each such value becomes its default with one line in the load's
// report, the Rain's direction turns modulo 360, a damaged swarm or track
// part gives that part's defaults, and reading goes on.
#include "basic-effects/effects/tests/ZANRecordReadBack.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"

#include <climits>
#include <initializer_list>
#include <limits>
#include <string>

namespace
{
// The swarm part's values, in any swarm record.
template <typename P> std::vector<ZANRangeCase<P>> SwarmPartCases()
{
    // The explicit int& return types matter: without them these lambdas would return copies, and a
    // bad value could not be put into the record through them. Naming the members through P lets
    // the same four cases serve each record type that has them.
    auto copies = [](P& p) -> int& { return p.m_numberOfCopies; };
    auto width = [](P& p) -> int& { return p.m_areaWidth; };
    auto height = [](P& p) -> int& { return p.m_areaHeight; };
    // The width is tried below the range and the height above it, so each limit is tried on one of
    // the two sides only.
    return {
        ZANOutOfRange<P>("number of copies", copies, 0),
        ZANOutOfRange<P>("number of copies", copies, 2139062143),
        ZANOutOfRange<P>("area width", width, 19),
        ZANOutOfRange<P>("area height", height, 20001),
    };
}

// A value with variation's values beyond what its drop-down offers, for the
// setting of the record reached by get.
template <typename P, typename Get>
std::vector<ZANRangeCase<P>> VariationCases(const std::string& setting, Get get)
{
    // Turns a pointer to a member of ValueWithVariation into an accessor on the whole record: get
    // finds the setting inside the record and .*member picks the number inside the setting. The
    // captures are by value because the inner lambda leaves this function, and references to get
    // or member would then dangle.
    auto field = [=](int ValueWithVariation::*member)
    {
        return [=](P& p) -> int& { return get(p).*member; };
    };
    // The setting's own value is left to the caller, because its range differs from one setting to
    // the next. The names are built from the setting, so "speed" gives "speed variation", "speed
    // period" and "speed amplitude".
    return {
        ZANOutOfRange<P>((setting + " variation").c_str(), field(&ValueWithVariation::m_variation),
                         101),
        ZANOutOfRange<P>((setting + " variation").c_str(), field(&ValueWithVariation::m_variation),
                         -1),
        ZANOutOfRange<P>((setting + " period").c_str(), field(&ValueWithVariation::m_period),
                         100001),
        ZANOutOfRange<P>((setting + " amplitude").c_str(), field(&ValueWithVariation::m_amplitude),
                         -5),
    };
}

// Braced lists at the call sites choose this overload, since an initializer_list is a better match
// for them than a vector that would first have to be built. P comes from the first argument.
template <typename P>
void Add(std::vector<ZANRangeCase<P>>& cases, std::initializer_list<ZANRangeCase<P>> more)
{
    cases.insert(cases.end(), more);
}
// Takes the vectors that VariationCases returns.
template <typename P>
void Add(std::vector<ZANRangeCase<P>>& cases, const std::vector<ZANRangeCase<P>>& more)
{
    cases.insert(cases.end(), more.begin(), more.end());
}

// The marker for records with a separate face-direction flag. The records written by hand further
// down store this flag last, so finding it set after a load shows that reading went on past the
// bad value.
template <typename P> void FaceDirection(P& p)
{
    p.m_faceDirection = true;
}
// The counterpart of FaceDirection: both must use the same field and value, and that field must
// not be one of the cases under test.
template <typename P> bool FacesDirection(const P& p)
{
    return p.m_faceDirection;
}
} // namespace

// Seventeen cases in all: four from the swarm part, five listed here, and four each for the
// variation of speed and of spin. Spin may be negative, as the -30 read back further down shows,
// so its bad value lies beyond -100 and not just below zero.
TEST(ZANMorvelinRecordRange, Bounce)
{
    using P = ZANMorvelinBounceEffectProperties;
    std::vector<ZANRangeCase<P>> cases = SwarmPartCases<P>();
    auto flags = [](P& p) -> int& { return p.m_flags; };
    auto speed = [](P& p) -> int& { return p.m_speed.m_value; };
    auto spin = [](P& p) -> int& { return p.m_spin.m_value; };
    Add(cases, {
                   // Both start bits: no entry of the start list.
                   ZANOutOfRange<P>("start and finish", flags, P::ms_begin_mask),
                   ZANOutOfRange<P>("start and finish", flags, 0x1000),
                   ZANOutOfRange<P>("speed", speed, 0),
                   ZANOutOfRange<P>("speed", speed, 101),
                   ZANOutOfRange<P>("spin", spin, -101),
               });
    Add(cases, VariationCases<P>("speed", [](P& p) -> ValueWithVariation& { return p.m_speed; }));
    Add(cases, VariationCases<P>("spin", [](P& p) -> ValueWithVariation& { return p.m_spin; }));
    ZANCheckRanges<P>("Swarm/Bounce", FaceDirection<P>, FacesDirection<P>, cases);
}

// Facing the direction is a bit of m_flags in this record, and m_flags is itself under test, so
// phase x1 with the valid value -40 is the marker. A bad frequency from a file becomes its
// default; that differs from one set in memory, which is kept and limited to 100 where the
// movement is computed.
TEST(ZANMorvelinRecordRange, Oscilloscope)
{
    using P = ZANMorvelinOscilliscopeEffectProperties;
    std::vector<ZANRangeCase<P>> cases = SwarmPartCases<P>();
    Add(cases,
        {
            ZANOutOfRange<P>(
                "start and finish", [](P& p) -> int& { return p.m_flags; }, 0x30),
            ZANOutOfRange<P>(
                "start and finish", [](P& p) -> int& { return p.m_flags; }, 0x08),
            ZANOutOfRange<P>(
                "frequency x1", [](P& p) -> int& { return p.m_frequencyX1; }, 101),
            ZANOutOfRange<P>(
                "frequency y2", [](P& p) -> int& { return p.m_frequencyY2; }, -101),
            ZANOutOfRange<P>(
                "phase y1", [](P& p) -> int& { return p.m_phaseY1; }, INT_MAX),
            ZANOutOfRange<P>(
                "phase x2", [](P& p) -> int& { return p.m_phaseX2; }, INT_MIN),
            ZANOutOfRange<P>(
                "start time", [](P& p) -> int& { return p.m_startTime; }, -1),
            ZANOutOfRange<P>(
                "finish time", [](P& p) -> int& { return p.m_finishTime; }, 10001),
        });
    ZANCheckRanges<P>(
        "Swarm/Oscilloscope", [](P& p) { p.m_phaseX1 = -40; },
        [](const P& p) { return p.m_phaseX1 == -40; }, cases);
}

TEST(ZANMorvelinRecordRange, Rain)
{
    using P = ZANMorvelinScrollEffectProperties;
    std::vector<ZANRangeCase<P>> cases = SwarmPartCases<P>();
    auto speed = [](P& p) -> int& { return p.m_speed.m_value; };
    Add(cases,
        {
            ZANOutOfRange<P>(
                "start and finish", [](P& p) -> int& { return p.m_trackFlags; }, 0x30),
            ZANOutOfRange<P>(
                "start and finish", [](P& p) -> int& { return p.m_trackFlags; }, 0x02),
            ZANOutOfRange<P>(
                "mask", [](P& p) -> int& { return p.m_maskFlags; }, 2),
            ZANOutOfRange<P>("speed", speed, 0),
            ZANOutOfRange<P>(
                "swirl", [](P& p) -> int& { return p.m_swirl.m_value; }, 101),
            ZANOutOfRange<P>(
                "spin", [](P& p) -> int& { return p.m_spin.m_value; }, -101),
        });
    // Only the numbers that vary the direction are range cases. The direction's own value has no
    // bad values, because it turns to an angle instead, as checked below.
    Add(cases,
        VariationCases<P>("direction", [](P& p) -> ValueWithVariation& { return p.m_direction; }));
    Add(cases, VariationCases<P>("swirl", [](P& p) -> ValueWithVariation& { return p.m_swirl; }));
    ZANCheckRanges<P>("Swarm/Rain", FaceDirection<P>, FacesDirection<P>, cases);

    // The direction is an angle: it turns, whatever was stored.
    for (const int stored : {-90, 450, INT_MIN})
    {
        SCOPED_TRACE(stored);
        P written;
        written.m_direction.m_value = stored;
        const auto back =
            ZANReadRecordBack<P>([&](ZANStructuredFile& file) { written.Write(&file); });
        // 450 - 360 is 90 and -90 + 360 is 270. INT_MIN is -2147483648, whose remainder by 360 is
        // -128, as C++ division truncates toward zero; adding 360 gives 232. Making the stored
        // value positive first would overflow for INT_MIN.
        EXPECT_EQ(back.m_record.m_direction.m_value, stored == 450   ? 90
                                                     : stored == -90 ? 270
                                                                     : 232);
        // Turning an angle is not damage, so the load's report stays empty.
        EXPECT_TRUE(back.m_lines.empty());
    }
}

TEST(ZANMorvelinRecordRange, Splat)
{
    using P = ZANMorvelinSplatEffectProperties;
    std::vector<ZANRangeCase<P>> cases = SwarmPartCases<P>();
    cases.push_back(ZANOutOfRange<P>(
        "splat settings", [](P& p) -> int& { return p.m_flags; }, 0x08));
    // Two passes are needed because a marker cannot be the field under test: here the factor is
    // the marker while the flags and the swarm part go bad. 5.0 is exact in binary, so comparing
    // with == is sound.
    ZANCheckRanges<P>(
        "Swarm/Splat", [](P& p) { p.m_factor = 5.0; }, [](const P& p) { return p.m_factor == 5.0; },
        cases);
    auto factor = [](P& p) -> double& { return p.m_factor; };
    // Now the flags are the marker and the factor goes bad. NaN needs its own case: every ordered
    // comparison with it is false, so a check of the form "below the minimum or above the maximum"
    // would let it through.
    ZANCheckRanges<P>(
        "Swarm/Splat", [](P& p) { p.m_flags = P::ms_inside | P::ms_rotate; },
        [](const P& p) { return p.m_flags == (P::ms_inside | P::ms_rotate); },
        {
            ZANOutOfRange<P>("factor", factor, std::numeric_limits<double>::quiet_NaN()),
            ZANOutOfRange<P>("factor", factor, std::numeric_limits<double>::infinity()),
            ZANOutOfRange<P>("factor", factor, 0.5),
            ZANOutOfRange<P>("factor", factor, 10.01),
        });
}

// Depth is tried on both sides of its range, at 0 and 101. Divergence is refused at 0, unlike spin
// or swirl in the Rain, where 0 is an ordinary value.
TEST(ZANMorvelinRecordRange, Starfield)
{
    using P = ZANMorvelinStarFieldEffectProperties;
    std::vector<ZANRangeCase<P>> cases = SwarmPartCases<P>();
    Add(cases,
        {
            ZANOutOfRange<P>(
                "direction and mask", [](P& p) -> int& { return p.m_starFlags; }, 4),
            ZANOutOfRange<P>(
                "depth", [](P& p) -> int& { return p.m_depth; }, 0),
            ZANOutOfRange<P>(
                "depth", [](P& p) -> int& { return p.m_depth; }, 101),
            ZANOutOfRange<P>(
                "speed", [](P& p) -> int& { return p.m_speed.m_value; }, 1000),
            ZANOutOfRange<P>(
                "divergence", [](P& p) -> int& { return p.m_divergence.m_value; }, 0),
        });
    Add(cases, VariationCases<P>("divergence",
                                 [](P& p) -> ValueWithVariation& { return p.m_divergence; }));
    ZANCheckRanges<P>("Swarm/Starfield", FaceDirection<P>, FacesDirection<P>, cases);
}

// A swarm part whose folder is empty gives 10 copies (the area as it was)
// with one line; the rest of the record is read.
TEST(ZANMorvelinRecordRange, ADamagedSwarmPartGivesItsDefaultsAlone)
{
    // The folder object lives only for this body, so the folder is closed again with nothing in
    // it.
    auto damagedSwarm = [](ZANStructuredFile& file) { ZANStructuredFolder swarm(file, 0); };
    // Writes one value with variation as five integers, the value first. The other four must be in
    // range, or they would add lines to the report and break the count of one.
    auto variation = [](ZANStructuredFile& file, int value)
    {
        for (int field : {value, 0, 10000, 0, 0})
            file.WriteInt(field);
    };
    // Generic because each record type gives a different result type. A failed ASSERT_EQ leaves
    // only this lambda, so m_lines[0] is not touched when the report is empty, while the caller's
    // own checks still run.
    auto check = [](const auto& back, const char* record)
    {
        SCOPED_TRACE(record);
        // Not the count of a new record: a Rain record starts with 20 copies, yet a damaged swarm
        // part gives 10.
        EXPECT_EQ(back.m_record.m_numberOfCopies, 10);
        EXPECT_EQ(back.m_record.m_areaWidth, 4000);
        EXPECT_TRUE(back.m_record.m_faceDirection);
        EXPECT_TRUE(back.m_wentOn);
        ASSERT_EQ(back.m_lines.size(), 1u);
        EXPECT_EQ(back.m_lines[0], std::string(record) +
                                       ": the setting 'number of copies and area' was damaged; "
                                       "its default is used");
    };
    {
        const auto back = ZANReadRecordBack<ZANMorvelinBounceEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                // Stays open to the end of the lambda, so all that follows lies inside the
                // record's folder. The order of writing is the file's layout: swarm part, flags,
                // speed, spin, face direction.
                ZANStructuredFolder record(file, 0);
                damagedSwarm(file);
                file.WriteInt(ZANMorvelinBounceEffectProperties::ms_loop);
                variation(file, 70);
                variation(file, -30);
                file.WriteBool(true);
            });
        check(back, "Swarm/Bounce");
        // Different values for speed and spin would show up a reader that had slipped by some
        // fields after the empty folder.
        EXPECT_EQ(back.m_record.m_speed.m_value, 70);
        EXPECT_EQ(back.m_record.m_spin.m_value, -30);
    }
    {
        const auto back = ZANReadRecordBack<ZANMorvelinScrollEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                {
                    // The Rain nests one level deeper: the swarm part lies in a track part, which
                    // also holds the start and finish flags. The inner block closes the track
                    // folder before the mask flags are written, as those belong to the record
                    // itself.
                    ZANStructuredFolder track(file, 0);
                    damagedSwarm(file);
                    file.WriteInt(ZANMorvelinTrackEffectProperties::ms_begin_none);
                }
                file.WriteInt(0);
                // The direction comes first and the spin last, so checking 180 and 6 covers both
                // ends of the run.
                for (int value : {180, 40, 5, 6})
                    variation(file, value);
                file.WriteBool(true);
            });
        check(back, "Swarm/Rain");
        EXPECT_EQ(back.m_record.m_trackFlags, ZANMorvelinTrackEffectProperties::ms_begin_none);
        EXPECT_EQ(back.m_record.m_direction.m_value, 180);
        EXPECT_EQ(back.m_record.m_spin.m_value, 6);
    }
    {
        const auto back = ZANReadRecordBack<ZANMorvelinStarFieldEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                {
                    ZANStructuredFolder track(file, 0);
                    damagedSwarm(file);
                    file.WriteInt(0);
                }
                file.WriteInt(0);
                // The depth is a plain integer without variation, so it takes one field where each
                // of the four values after it takes five.
                file.WriteInt(80);
                for (int value : {40, 5, 6, 7})
                    variation(file, value);
                file.WriteBool(true);
            });
        check(back, "Swarm/Starfield");
        EXPECT_EQ(back.m_record.m_depth, 80);
        EXPECT_EQ(back.m_record.m_divergence.m_value, 7);
    }
}

// A track part without its flags gives the whole part its defaults with one
// line; the Starfield's own values are read after it.
TEST(ZANMorvelinRecordRange, ADamagedTrackPartGivesItsDefaultsAlone)
{
    using P = ZANMorvelinStarFieldEffectProperties;
    // The swarm part is whole here, with 7 copies on 800 by 900, but the track folder ends before
    // its flags. Those readable numbers are dropped too: the part is taken as a unit.
    const auto back = ZANReadRecordBack<P>(
        [&](ZANStructuredFile& file)
        {
            ZANStructuredFolder record(file, 0);
            {
                ZANStructuredFolder track(file, 0);
                ZANStructuredFolder swarm(file, 0);
                for (int value : {7, 800, 900})
                    file.WriteInt(value);
            }
            file.WriteInt(0);
            file.WriteInt(80);
            for (int value : {40, 5, 6, 7})
                for (int field : {value, 0, 10000, 0, 0})
                    file.WriteInt(field);
            file.WriteBool(true);
        });
    // The expected values come from a new record, not from the fixed 10 copies that a damaged
    // swarm part gives.
    const P defaults;
    EXPECT_EQ(back.m_record.m_numberOfCopies, defaults.m_numberOfCopies);
    EXPECT_EQ(back.m_record.m_areaWidth, defaults.m_areaWidth);
    EXPECT_EQ(back.m_record.m_trackFlags, defaults.m_trackFlags);
    EXPECT_EQ(back.m_record.m_starFlags, 0);
    EXPECT_EQ(back.m_record.m_depth, 80);
    EXPECT_TRUE(back.m_record.m_faceDirection);
    EXPECT_TRUE(back.m_wentOn);
    // One line for the whole track part, with none for the swarm part inside it.
    ASSERT_EQ(back.m_lines.size(), 1u);
    EXPECT_EQ(back.m_lines[0],
              "Swarm/Starfield: the setting 'track settings' was damaged; its default is used");
}
