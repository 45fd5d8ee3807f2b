// The records of the morph types in the project file: every field, the
// grid's folder and the lighting's folder back as written, and a record cut
// short giving every default (lighting off where the type starts unlit). A
// value outside the range its panel allows gives that field's default, a
// damaged grid or lighting folder its own defaults, and reading goes on; each
// with one line in the load's report.

#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"
#include "basic/MJReport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A grid with values the reader accepts, so in a sound record it comes back as it is. The triangle
// budget is left at its default.
MorphGridSettings ChangedGrid()
{
    MorphGridSettings grid;
    grid.m_intelligent = false;
    grid.m_gridType = MorphGridSettings::ms_triangular;
    grid.m_across = 7;
    grid.m_down = 3;
    return grid;
}

// Callers pass the opposite of the type's own default for use: true for the types that start
// unlit, false for the explosion, which starts lit. The flag then differs from the default and its
// way through the file is really tested.
MorphLightingSettings ChangedLighting(bool use)
{
    MorphLightingSettings lighting;
    lighting.m_useLighting = use;
    lighting.m_brightness = 80;
    lighting.m_lightColour = 0x102030;
    lighting.m_direction = 10;
    return lighting;
}

// The changed record and the default one come back as written; an empty
// folder, which has not even the first of the record's own fields, gives the
// defaults.
template <typename Properties> void ExpectRecordRoundTrip(const Properties& changed, bool lit)
{
    // Names the record type in a failure, as the same helper runs for several types.
    SCOPED_TRACE(typeid(Properties).name());
    // A record equal to the default would prove nothing, because a failed read gives the default
    // too.
    ASSERT_FALSE(changed == Properties());
    // Three records are read although two are passed in: the third is the empty folder that the
    // callback writes after them.
    const std::vector<Properties> read = MorphRecordsThroughAFile<Properties>(
        {changed, Properties()}, 3,
        [](ZANStructuredFile& file) { ZANStructuredFolder folder(file, 0); });
    EXPECT_TRUE(read[0] == changed);
    EXPECT_TRUE(read[1] == Properties());
    EXPECT_TRUE(read[2] == Properties());
    // A record type without m_lighting skips this check at compile time, and lit then has no
    // effect.
    if constexpr (requires { read[2].m_lighting; })
    {
        EXPECT_EQ(read[2].m_lighting.m_useLighting, lit);
    }
}
} // namespace

// In each block the second argument is whether the type's default record is lit, not whether the
// changed one is.
TEST(MorphEffectRecords, EveryFieldComesBackAndADamagedRecordGivesItsDefaults)
{
    {
        MorphRotate3DEffectProperties p;
        p.m_angle = 250;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphTwistEffectProperties p;
        p.m_style = 1;
        p.m_angle = 330;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphWaveEffectProperties p;
        p.m_style = 2;
        p.m_wavelength = 33;
        p.m_amplitude = 900;
        p.m_angle = 45;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphCurlUpEffectProperties p;
        p.m_style = 0x100;
        p.m_angle = 12;
        p.m_radius = 44;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphExplodeEffectProperties p;
        p.m_flags = 0x31;
        p.m_overlap = 3;
        p.m_randomSeed = 999999;
        p.m_spread = 70;
        // Negative values check that the sign survives the file, and the randomness of 0 below
        // checks that a valid zero is not taken for a missing value and replaced by the default of
        // 10.
        p.m_swirl = -60;
        p.m_spin = -5;
        p.m_randomness = 0;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(false);
        ExpectRecordRoundTrip(p, true);
    }
    {
        MorphSpiralEffectProperties p;
        p.m_style = 4;
        p.m_speed = 77;
        p.m_grid = ChangedGrid();
        ExpectRecordRoundTrip(p, false);
    }
}

namespace
{
// A grid or lighting folder as written, or damaged: a folder holding one
// bool and no more.
enum class Folder
{
    Whole,
    Damaged
};

// Writes the fields that belong to the type itself, in the type's own order. The grid and lighting
// folders are left to WriteMorphRecord, which can damage them.
template <typename P> using OwnFields = std::function<void(ZANStructuredFile&, const P&)>;

// One record of a morph type laid out as the type writes it, its own fields
// written by own.
template <typename P>
void WriteMorphRecord(ZANStructuredFile& file, const P& record, const OwnFields<P>& own,
                      Folder grid, Folder lighting)
{
    // Writes one sub-folder either through the callback or as a stub. The stub is still a folder
    // of its own, so the damage is confined to it and whatever follows in the record can be read.
    const auto folder = [&](Folder how, const std::function<void()>& write)
    {
        if (how == Folder::Whole)
            write();
        else
        {
            ZANStructuredFolder damaged(file, 0);
            file.WriteBool(true);
        }
    };
    // This folder stays open to the end of the function, so it encloses the own fields, the grid
    // and the lighting. Their order has to match the type's own Write, or a sound record would not
    // read back.
    ZANStructuredFolder recordFolder(file, 0);
    own(file, record);
    folder(grid, [&] { record.m_grid.WriteGridSettings(&file); });
    // For a type without lighting nothing is written here and the lighting argument is ignored.
    if constexpr (requires { record.m_lighting; })
        folder(lighting, [&] { record.m_lighting.WriteLightingSettings(&file); });
}

// What one damaged record is: damage makes it from a sound one, expect
// makes from the sound one what is read back, with lines lines in the
// load's report.
template <typename P> struct RecordCase
{
    // Shown in the trace of a failing case.
    const char* what;
    // Both functions start from a fresh copy of the sound record: damage shapes what is written,
    // expect what should be read. Expect therefore need not undo the damage, it sets just the
    // fields that differ from the sound record.
    std::function<void(P&)> damage;
    std::function<void(P&)> expect;
    // Counts replaced values and damaged folders. It is 0 where a value is accepted, or an angle
    // is turned into the range from 0 to 359 without a report.
    int lines;
    // These two come last and have defaults, so a case that damages no folder can leave them out
    // of its braces.
    Folder grid = Folder::Whole;
    Folder lighting = Folder::Whole;
};

// The cases every morph record has: its grid's and, for a lit type, its
// lighting's fields out of range and their folders damaged.
// An explosion's overlap, seed, spread, swirl, spin and randomness set to
// the values given.
std::function<void(MorphExplodeEffectProperties&)> Explode(int overlap, int seed, int spread,
                                                           int swirl, int spin, int randomness)
{
    // Captures by value, because the arguments are gone by the time the returned function runs.
    return [=](MorphExplodeEffectProperties& p)
    {
        p.m_overlap = overlap;
        p.m_randomSeed = seed;
        p.m_spread = spread;
        p.m_swirl = swirl;
        p.m_spin = spin;
        p.m_randomness = randomness;
    };
}

template <typename P> std::vector<RecordCase<P>> SharedCases()
{
    // The default record supplies the expected replacements. The lambdas take copies of it, since
    // the cases outlive this function.
    const P d;
    std::vector<RecordCase<P>> cases = {
        {"a budget of 16,711,730 triangles", [](P& p) { p.m_grid.m_maximumTriangles = 16711730; },
         [d](P& p) { p.m_grid.m_maximumTriangles = d.m_grid.m_maximumTriangles; }, 1},
        {"a budget of 0 triangles", [](P& p) { p.m_grid.m_maximumTriangles = 0; },
         [d](P& p) { p.m_grid.m_maximumTriangles = d.m_grid.m_maximumTriangles; }, 1},
        {"grid type 4, 0 across, 51 down",
         [](P& p)
         {
             // Three bad fields make three lines. 0 and 51 lie beyond opposite ends of the range
             // for the cell counts.
             p.m_grid.m_gridType = 4;
             p.m_grid.m_across = 0;
             p.m_grid.m_down = 51;
         },
         [d](P& p)
         {
             // The replacements are the type's defaults and not the sound record's 7 across and 3
             // down. Fields that were in range, such as m_intelligent, keep the sound values.
             p.m_grid.m_gridType = d.m_grid.m_gridType;
             p.m_grid.m_across = d.m_grid.m_across;
             p.m_grid.m_down = d.m_grid.m_down;
         },
         3},
        {"a damaged grid folder", [](P&) {}, [d](P& p) { p.m_grid = d.m_grid; }, 1,
         Folder::Damaged},
    };
    if constexpr (requires { d.m_lighting; })
    {
        cases.push_back(
            {"brightness 101, contrast -1, strengths 256 and -5, colours beyond 24 bits",
             [](P& p)
             {
                 // The values leave their ranges at both ends: 101 and 256 above, -1 and -5 below.
                 // 0x1000000 is the first number that needs more than 24 bits.
                 p.m_lighting.m_brightness = 101;
                 p.m_lighting.m_contrast = -1;
                 p.m_lighting.m_lightStrength = 256;
                 p.m_lighting.m_shadowStrength = -5;
                 p.m_lighting.m_lightColour = 0x1000000;
                 p.m_lighting.m_shadowColour = 0xFFFFFFFF;
             },
             [d](P& p)
             {
                 // Six fields return to their defaults, with six lines. The lighting switch and
                 // the direction of 10 were sound and must stay as written.
                 const MorphLightingSettings& l = d.m_lighting;
                 p.m_lighting.m_brightness = l.m_brightness;
                 p.m_lighting.m_contrast = l.m_contrast;
                 p.m_lighting.m_lightStrength = l.m_lightStrength;
                 p.m_lighting.m_shadowStrength = l.m_shadowStrength;
                 p.m_lighting.m_lightColour = l.m_lightColour;
                 p.m_lighting.m_shadowColour = l.m_shadowColour;
             },
             6});
        cases.push_back({"the light at -45 degrees and 400 degrees",
                         [](P& p)
                         {
                             // Angles are wrapped and not replaced: -45 + 360 = 315 and 400 - 360
                             // = 40. Nothing is lost, so the report stays empty.
                             p.m_lighting.m_direction = -45;
                             p.m_lighting.m_angle = 400;
                         },
                         [](P& p)
                         {
                             p.m_lighting.m_direction = 315;
                             p.m_lighting.m_angle = 40;
                         },
                         0});
        // The whole lighting goes back to the type's default, its on/off switch included, but with
        // a single line because the folder is lost as one. Folder::Whole has to be spelled out for
        // the grid to reach the lighting after it.
        cases.push_back({"a damaged lighting folder", [](P&) {},
                         [d](P& p) { p.m_lighting = d.m_lighting; }, 1, Folder::Whole,
                         Folder::Damaged});
    }
    return cases;
}

// Each case: the damaged record and then the sound one through a file; the
// first reads as expected, the second as written, and the report has one
// line for each value replaced.
template <typename P>
void ExpectRangesKept(const P& sound, const OwnFields<P>& own, std::vector<RecordCase<P>> cases)
{
    SCOPED_TRACE(typeid(P).name());
    // The cases are taken by value, so the shared ones can be appended to this function's own
    // copy.
    const std::vector<RecordCase<P>> shared = SharedCases<P>();
    cases.insert(cases.end(), shared.begin(), shared.end());
    {
        // The layout written here is the type's own.
        const std::vector<P> read = MorphRecordsThroughAFile<P>(
            {}, 1,
            [&](ZANStructuredFile& file)
            { WriteMorphRecord(file, sound, own, Folder::Whole, Folder::Whole); });
        // Checks WriteMorphRecord against the type's reader first. If the layouts differed, every
        // case below would fail for a reason unrelated to its damage, so this one is fatal.
        ASSERT_TRUE(read[0] == sound);
    }
    for (const RecordCase<P>& c : cases)
    {
        SCOPED_TRACE(c.what);
        P damaged = sound;
        c.damage(damaged);
        P expected = sound;
        c.expect(expected);
        // A new report for each case keeps the lines of one from being counted in the next.
        MJReportList report;
        const std::vector<P> read = MorphRecordsThroughAFile<P>(
            {}, 2,
            [&](ZANStructuredFile& file)
            {
                WriteMorphRecord(file, damaged, own, c.grid, c.lighting);
                // Written by the type itself straight after the damaged record. It reads back
                // correctly only if the reader left the damaged one at its proper end. Being sound
                // it adds no lines, so the count below belongs to the damaged record.
                sound.Write(&file);
            },
            &report);
        EXPECT_TRUE(read[0] == expected);
        EXPECT_TRUE(read[1] == sound) << "reading goes on";
        EXPECT_EQ(report.GetTotalItems(), c.lines);
    }
}
} // namespace

TEST(MorphEffectRecords, ValuesBeyondThePanelsAndDamagedFoldersGiveTheirDefaultsAlone)
{
    {
        using P = MorphRotate3DEffectProperties;
        P sound;
        sound.m_angle = 250;
        sound.m_grid = ChangedGrid();
        sound.m_lighting = ChangedLighting(true);
        // Both angles wrap without a report: -45 + 360 = 315, and 720 is two full turns, so 0.
        ExpectRangesKept<P>(sound, [](ZANStructuredFile& f, const P& p) { f.WriteInt(p.m_angle); },
                            {{"an angle of -45 degrees", [](P& p) { p.m_angle = -45; },
                              [](P& p) { p.m_angle = 315; }, 0},
                             {"an angle of 720 degrees", [](P& p) { p.m_angle = 720; },
                              [](P& p) { p.m_angle = 0; }, 0}});
    }
    {
        using P = MorphTwistEffectProperties;
        P sound;
        sound.m_style = 1;
        sound.m_angle = 30;
        sound.m_grid = ChangedGrid();
        sound.m_lighting = ChangedLighting(true);
        // The lowest int tests the wrapping at its limit: 2147483648 = 5965232 * 360 + 128, so the
        // remainder is -128 and adding 360 gives 232. Negating the value first would overflow. It
        // is written as -2147483647 - 1 because 2147483648 does not fit an int.
        ExpectRangesKept<P>(
            sound,
            [](ZANStructuredFile& f, const P& p)
            {
                f.WriteInt(p.m_style);
                f.WriteInt(p.m_angle);
            },
            {{"an angle of -2147483648 degrees", [](P& p) { p.m_angle = -2147483647 - 1; },
              [](P& p) { p.m_angle = 232; }, 0}});
    }
    {
        using P = MorphWaveEffectProperties;
        P sound;
        sound.m_style = 2;
        sound.m_wavelength = 33;
        sound.m_amplitude = 900;
        sound.m_angle = 45;
        sound.m_grid = ChangedGrid();
        sound.m_lighting = ChangedLighting(true);
        ExpectRangesKept<P>(sound,
                            [](ZANStructuredFile& f, const P& p)
                            {
                                f.WriteInt(p.m_style);
                                f.WriteInt(p.m_wavelength);
                                f.WriteInt(p.m_amplitude);
                                f.WriteInt(p.m_angle);
                            },
                            {{"a wavelength of 0 and an amplitude of 1001",
                              [](P& p)
                              {
                                  // 1001 is one past the top of the amplitude slider. Both fields
                                  // fall back to the defaults, 140 and 100, and not to the sound
                                  // record's 33 and 900.
                                  p.m_wavelength = 0;
                                  p.m_amplitude = 1001;
                              },
                              [](P& p)
                              {
                                  p.m_wavelength = 140;
                                  p.m_amplitude = 100;
                              },
                              2},
                             {"an angle of -90 degrees", [](P& p) { p.m_angle = -90; },
                              [](P& p) { p.m_angle = 270; }, 0}});
    }
    {
        using P = MorphCurlUpEffectProperties;
        P sound;
        sound.m_style = 0x100;
        sound.m_angle = 12;
        sound.m_radius = 44;
        sound.m_grid = ChangedGrid();
        sound.m_lighting = ChangedLighting(true);
        // A radius just too small and one far too large both give the default of 15, with one
        // line. The angle wraps instead: -225 + 360 = 135.
        ExpectRangesKept<P>(
            sound,
            [](ZANStructuredFile& f, const P& p)
            {
                f.WriteInt(p.m_style);
                f.WriteInt(p.m_angle);
                f.WriteInt(p.m_radius);
            },
            {{"a radius of 9 percent", [](P& p) { p.m_radius = 9; }, [](P& p) { p.m_radius = 15; },
              1},
             {"a radius of 2,139,062,143 percent", [](P& p) { p.m_radius = 2139062143; },
              [](P& p) { p.m_radius = 15; }, 1},
             {"an angle of -225 degrees", [](P& p) { p.m_angle = -225; },
              [](P& p) { p.m_angle = 135; }, 0}});
    }
    {
        using P = MorphExplodeEffectProperties;
        P sound;
        sound.m_flags = 0x31;
        sound.m_overlap = 3;
        sound.m_randomSeed = 999999;
        sound.m_spread = 70;
        sound.m_swirl = -60;
        sound.m_spin = -5;
        sound.m_randomness = 0;
        sound.m_grid = ChangedGrid();
        sound.m_lighting = ChangedLighting(false);
        // The first case puts six numbers out of range and expects six defaults and six lines. The
        // second uses the end values themselves, which must be accepted unchanged, so the same
        // numbers serve as damage and as expectation.
        ExpectRangesKept<P>(
            sound,
            [](ZANStructuredFile& f, const P& p)
            {
                f.WriteUInt(p.m_flags);
                f.WriteInt(p.m_overlap);
                f.WriteInt(p.m_randomSeed);
                f.WriteInt(p.m_spread);
                f.WriteInt(p.m_swirl);
                f.WriteInt(p.m_spin);
                f.WriteInt(p.m_randomness);
            },
            {{"every number beyond its slider or box", Explode(101, 0, -1, -101, 101, 1000),
              Explode(50, 1, 20, 20, 20, 10), 6},
             {"the far ends of every slider and box", Explode(100, 1000000, 0, -100, 100, 100),
              Explode(100, 1000000, 0, -100, 100, 100), 0}});
    }
    {
        using P = MorphSpiralEffectProperties;
        P sound;
        sound.m_style = 4;
        sound.m_speed = 77;
        sound.m_grid = ChangedGrid();
        // Speed is held to its range, so 101 becomes the default of 20 with a line. Style is not:
        // an unknown 9 is kept without a report.
        ExpectRangesKept<P>(
            sound,
            [](ZANStructuredFile& f, const P& p)
            {
                f.WriteInt(p.m_style);
                f.WriteInt(p.m_speed);
            },
            {{"a speed of 101", [](P& p) { p.m_speed = 101; }, [](P& p) { p.m_speed = 20; }, 1},
             {"a style the list does not have, kept", [](P& p) { p.m_style = 9; },
              [](P& p) { p.m_style = 9; }, 0}});
    }
}

TEST(MorphEffectRecords, ALineInTheReportNamesTheTypeTheSettingAndWhatIsUsed)
{
    MorphExplodeEffectProperties damaged;
    // The one field out of range, so exactly one line is due and its text can be checked.
    damaged.m_grid.m_maximumTriangles = 16711730;
    MJReportList report;
    MorphRecordsThroughAFile<MorphExplodeEffectProperties>({damaged}, 1, {}, &report);
    ASSERT_EQ(report.GetTotalItems(), 1);
    MJReport::ReportLevel level;
    const std::string line(report.GetReportItem(0, level));
    // The line must hold the type, the setting, the rejected value and the value used instead. The
    // digits 50 do not occur in 16711730, so the last search cannot be met by the rejected number.
    EXPECT_NE(line.find("3D/Explode"), std::string::npos) << line;
    EXPECT_NE(line.find("maximum triangles"), std::string::npos) << line;
    EXPECT_NE(line.find("16711730"), std::string::npos) << line;
    EXPECT_NE(line.find("50"), std::string::npos) << line;

    // A record whose own fields are cut short loses them all, with a line.
    report.ClearReport();
    // The folder holds one int where a wave record has four fields of its own. The loss is
    // reported as one line for the record and not one for each absent field.
    MorphRecordsThroughAFile<MorphWaveEffectProperties>(
        {}, 1,
        [](ZANStructuredFile& file)
        {
            ZANStructuredFolder folder(file, 0);
            file.WriteInt(1);
        },
        &report);
    ASSERT_EQ(report.GetTotalItems(), 1);
    EXPECT_NE(std::string(report.GetReportItem(0, level)).find("3D/Wave"), std::string::npos);
}
