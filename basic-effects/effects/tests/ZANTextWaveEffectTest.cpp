// "Text/Wave": the styles and movements on a row of letters, the ends of a
// Pulse and of a Rise & Fall, a Continuous wave that loops, narrow pages and
// the largest amplitude, and the record in the project file.

#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectFixture.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <cmath>

namespace
{
using P = ZANTextWaveEffectProperties;
using Wave = ZANTextEffectFixture<ZANTextWaveEffect>;
// Phases in these tests are counted in whole periods, so a phase of 0.25 times this is a crest.
constexpr double TwoPi = 6.283185307179586;

// Compares all six entries with the identity, so a shift, a stretch or a slant each count as
// movement. Callers pass a wider tolerance where the scale comes out of a division.
bool Unmoved(Wave& wave, std::size_t i, double tolerance = 1e-9)
{
    const MJGeometry::MJTransformation2D& m = wave.Block(i).m_blockTransformation;
    const MJGeometry::MJTransformation2D identity;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m.Get(r, c) - identity.Get(r, c)) > tolerance)
                return false;
    return true;
}
} // namespace

TEST(ZANTextWaveEffect, APulseAndARiseAndFallStandStillAtTheEnds)
{
    // The 0 in the middle sets neither movement bit, which means side to side.
    const int movements[] = {P::ms_up_and_down, 0, P::ms_in_and_out};
    for (const int style : {P::ms_pulse, P::ms_rise_and_fall})
        for (const int movement : movements)
            for (const int frame : {0, 10})
            {
                SCOPED_TRACE(std::to_string(style) + " " + std::to_string(movement) + " frame " +
                             std::to_string(frame));
                // Eleven frames make 0 and 10 the two ends, where the progress is exactly 0 and 1.
                Wave wave(
                    "ab cd", 200, 300, [&](P& p) { p.m_flags = style | movement | P::ms_align; },
                    11);
                // Spaces make no block.
                ASSERT_EQ(wave.Blocks(), 4u);
                wave.Frame(frame, 11);
                for (std::size_t i = 0; i < 4; ++i)
                {
                    EXPECT_TRUE(wave.Block(i).m_show);
                    // Side to side aligned letters are still stretched.
                    if (movement == 0 && style == P::ms_rise_and_fall)
                    {
                        // Only the horizontal scale is checked, and within bounds, since this
                        // combination does not return to the identity at its ends as the others
                        // do.
                        const double stretch = wave.Block(i).m_blockTransformation.Get(0, 0);
                        EXPECT_GE(stretch, 3.0);
                        EXPECT_LE(stretch, 4.5);
                        continue;
                    }
                    EXPECT_TRUE(Unmoved(wave, i)) << i;
                }
            }
}

TEST(ZANTextWaveEffect, APulseLiftsOnlyTheLettersItHasReached)
{
    // Wavelength 50 % of 200: 100. Half way the pulse spans x from
    // 0.5 × 3 × 100 - 100 = 50 to 150: "a" (x = 5) stands, "k" (x = 105)
    // is within.
    Wave wave(
        "abcdefghijklmnop", 200, 300,
        [](P& p)
        {
            p.m_flags = P::ms_pulse | P::ms_up_and_down;
            p.m_wavelength = 50;
        },
        21);
    // Frame 10 of 21 is 10 / 20, exactly half way.
    wave.Frame(10, 21);
    EXPECT_TRUE(Unmoved(wave, 0));
    const double x = 105, A = 60;
    // The phase of "k" is 1.5 - 1.05 = 0.45 of a period, so d = 60 × sin(0.9π), about 18.5. For
    // "a" it would be 1.45, outside the single period of the pulse, so that letter stays put.
    const double d = A * std::sin((0.5 * 3 - x / 100) * TwoPi);
    EXPECT_NEAR(wave.Block(10).m_blockTransformation.Get(1, 2), d, 1e-9);
    EXPECT_NEAR(wave.Block(10).m_blockTransformation.Get(0, 2), 0, 1e-9);
}

TEST(ZANTextWaveEffect, AContinuousWaveCoversAllButOneStepOfAPeriod)
{
    // Wavelength 100 %: 200; amplitude 30 %: 60; "a" at x = 5.
    const int length = 8;
    // A lone letter keeps x at 5, so its offset depends on the frame alone.
    Wave wave(
        "a", 200, 300,
        [](P& p)
        {
            p.m_flags = P::ms_continuous | P::ms_up_and_down;
            p.m_wavelength = 100;
        },
        length);
    // Animates the block again for the frame asked for, so calls can come in any order; entry (1,
    // 2) is the vertical shift.
    auto offset = [&](int frame)
    {
        wave.Frame(frame, length);
        return wave.Block(0).m_blockTransformation.Get(1, 2);
    };
    // The progress is frame / length, not frame / (length - 1) as in the other two styles.
    // Otherwise the last frame would repeat the first and a loop would pause there. At frame 0 the
    // offset is 60 × sin(-0.025 × 2π), about -9.4, so this style does not start at rest.
    for (int frame = 0; frame < length; ++frame)
        EXPECT_NEAR(offset(frame), 60 * std::sin((frame / double(length) - 5 / 200.0) * TwoPi),
                    1e-9);
    // The frame after the last, as a repeat plays it, is the first again.
    EXPECT_NEAR(60 * std::sin((length / double(length) - 5 / 200.0) * TwoPi), offset(0), 1e-9);
    // A style beyond the three is Continuous.
    Wave other(
        "a", 200, 300,
        [](P& p)
        {
            p.m_flags = 7 | P::ms_up_and_down;
            p.m_wavelength = 100;
        },
        length);
    other.Frame(3, length);
    // Checked against the first wave rather than the formula, so the two styles must agree almost
    // to the last digit.
    EXPECT_NEAR(other.Block(0).m_blockTransformation.Get(1, 2), offset(3), 1e-12);
}

TEST(ZANTextWaveEffect, BothMovementBitsLeaveTheLettersAlone)
{
    for (const int style : {P::ms_continuous, P::ms_pulse, P::ms_rise_and_fall})
    {
        Wave wave(
            "abc", 200, 300,
            [&](P& p) { p.m_flags = style | P::ms_up_and_down | P::ms_in_and_out; }, 11);
        // Frames 3 and 5 lie inside the effect. The ends alone would prove little, because a Pulse
        // stands still there anyway.
        for (const int frame : {0, 3, 5, 10})
        {
            wave.Frame(frame, 11);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_TRUE(Unmoved(wave, i)) << style << " frame " << frame;
        }
    }
}

TEST(ZANTextWaveEffect, InAndOutGrowsAtACrestAndShrinksInATrough)
{
    // Continuous, not aligned, wavelength 200: s = W / (W - d) on "a" at
    // x = 5.
    Wave wave(
        "a", 200, 300,
        [](P& p)
        {
            p.m_flags = P::ms_continuous | P::ms_in_and_out;
            p.m_wavelength = 100;
        },
        8);
    for (int frame = 0; frame < 8; ++frame)
    {
        wave.Frame(frame, 8);
        // At frame 2 the phase is 0.25 - 0.025 = 0.225, so d is about 59.3 and the scale 200 /
        // 140.7, about 1.42.
        const double d = 60 * std::sin((frame / 8.0 - 5 / 200.0) * TwoPi);
        const double s = wave.Block(0).m_blockTransformation.Get(0, 0);
        EXPECT_NEAR(s, 200 / (200 - d), 1e-9);
        // The phase is never a multiple of half a period at these eight frames, so d is never 0
        // and the comparison has no borderline case.
        EXPECT_EQ(s > 1, d > 0);
    }
}

TEST(ZANTextWaveEffect, NarrowPagesTheLargestAmplitudeAndOneFrameGiveFinitePlacements)
{
    const struct
    {
        // Wavelength and amplitude are percentages of the page width. At width 5 a wavelength of
        // 10 comes to 0.5, which truncates to 0 and must not end up as a divisor.
        int width, flags, wavelength, amplitude, length;
    } cases[] = {
        // A wavelength that truncates to nothing.
        {5, P::ms_continuous | P::ms_up_and_down | P::ms_align, 10, 30, 9},
        {0, P::ms_rise_and_fall | P::ms_in_and_out | P::ms_align, 10, 100, 9},
        // A crest that reaches the viewer, and stored values beyond the panel.
        {200, P::ms_continuous | P::ms_in_and_out | P::ms_align, 100, 100, 4},
        {200, P::ms_continuous | P::ms_in_and_out, 0, 500, 4},
        {200, P::ms_pulse | P::ms_up_and_down | P::ms_align, -3, -10, 9},
        // One frame: the end of a Pulse and a Rise & Fall.
        {200, P::ms_pulse | P::ms_up_and_down | P::ms_align, 300, 30, 1},
        {200, P::ms_rise_and_fall | P::ms_in_and_out, 300, 30, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.flags));
        Wave wave(
            "abc", c.width, 300,
            [&](P& p)
            {
                p.m_flags = c.flags;
                p.m_wavelength = c.wavelength;
                p.m_amplitude = c.amplitude;
            },
            c.length);
        // Every frame is visited, since a bad value may appear only where a crest passes a letter.
        for (int frame = 0; frame < c.length; ++frame)
        {
            wave.Frame(frame, c.length);
            for (std::size_t i = 0; i < wave.Blocks(); ++i)
                EXPECT_TRUE(wave.Finite(i)) << "frame " << frame << " letter " << i;
        }
        // A single frame counts as progress 1, so both styles must already be at rest.
        if (c.length == 1)
        {
            for (std::size_t i = 0; i < wave.Blocks(); ++i)
                EXPECT_TRUE(Unmoved(wave, i, 1e-6));
        }
        // Values such as 500 and -10 must come back as they were set, so any limit belongs in the
        // calculation and not in the stored record.
        EXPECT_EQ(wave.m_effect->GetProperties().m_amplitude, c.amplitude) << "stored as it was";
    }
    // At amplitude 100 the crest (d = W) scales by the width at most.
    Wave crest(
        "a", 200, 300,
        [](P& p)
        {
            p.m_flags = P::ms_continuous | P::ms_in_and_out;
            p.m_wavelength = 100;
            p.m_amplitude = 100;
        },
        200);
    // Frame 55 of 200: phase (55 / 200 - 5 / 200) × 2π = π / 2.
    crest.Frame(55, 200);
    // Here the sine is 1 and d = 200, so W / (W - d) would divide by zero. The expected 200 is
    // what a divisor of 1 gives.
    EXPECT_NEAR(crest.Block(0).m_blockTransformation.Get(0, 0), 200, 1e-6);
}

TEST(ZANTextWaveEffect, TheRecordTravelsThroughTheFileAndAFailureGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("wave.zan");
    P written;
    written.m_flags = P::ms_rise_and_fall | P::ms_in_and_out | P::ms_right_to_left;
    written.m_wavelength = 10;
    written.m_amplitude = 100;
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written.Write(&file);
        {
            // A second record holding one number, too short for the three fields. It follows the
            // complete one, so the reader below meets them in that order.
            ZANStructuredFolder record(file, 0);
            file.WriteInt(2);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    // Reading moves on through the file: this call takes the complete record, and the next Read
    // finds the short one.
    read.Read(&file);
    EXPECT_EQ(read.m_flags, written.m_flags);
    EXPECT_EQ(read.m_wavelength, 10);
    EXPECT_EQ(read.m_amplitude, 100);
    P cut;
    cut.Read(&file);
    // The 2 that could be read is not kept: once a field is missing, all three go back to their
    // defaults, so no half-read mixture is left.
    EXPECT_EQ(cut.m_flags, 49);
    EXPECT_EQ(cut.m_wavelength, 300);
    EXPECT_EQ(cut.m_amplitude, 30);
    file.Close();
}
