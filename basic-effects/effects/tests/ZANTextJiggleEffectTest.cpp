// "Text/Jiggle": each block's waves drawn from a generator of the effect's
// own, what the waves do to a block (moving, stretching, rotating, frozen,
// looping, ending at rest), stored values beyond the panel's, and the record
// in the project file.

#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectFixture.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <cmath>

namespace
{
using P = ZANTextJiggleEffectProperties;
using Jiggle = ZANTextEffectFixture<ZANTextJiggleEffect>;
constexpr double TwoPi = 6.283185307179586;

// The default tolerance covers rounding in a few matrix steps; callers pass a wider one where a
// sine of a large or shifted angle enters.
void ExpectSamePoint(const MJGeometry::MJPoint2D& a, const MJGeometry::MJPoint2D& b,
                     double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
} // namespace

// Rebuilds the waves by hand from an equally seeded generator. The comparison is exact, so the
// calls below must keep the effect's order: both frequencies, then both signs, then both phases.
TEST(ZANTextJiggleEffect, EachBlockDrawsItsWavesFromTheSeedInItsOwnOrder)
{
    Jiggle jiggle("abc", 200, 300, [](P& p) { p.m_seed = 7; });
    const std::vector<ZANTextJiggleBlockParameters>& parameters =
        jiggle.m_effect->GetBlockParameters();
    ASSERT_EQ(parameters.size(), 3u);
    // Per block: two frequencies, two signs, two phases.
    MJGeometry::MJRandomGenerator random(7);
    // One generator runs on through the blocks, six draws for each, so the second block starts at
    // the seventh draw. One draw more or less would shift the values that come after it.
    for (const ZANTextJiggleBlockParameters& p : parameters)
    {
        // 20 is the default speed, so a frequency lies between 16 and 24 before its sign is drawn.
        double fx = random.GetRandom(0.8, 1.2) * 20;
        double fy = random.GetRandom(0.8, 1.2) * 20;
        // The draw is used up whether or not the sign flips; skipping it for a positive frequency
        // would move the later draws.
        if (random.GetRandomInt() & 1u)
            fx = -fx;
        if (random.GetRandomInt() & 1u)
            fy = -fy;
        EXPECT_EQ(p.FrequencyX, fx);
        EXPECT_EQ(p.FrequencyY, fy);
        EXPECT_EQ(p.PhaseX, random.GetRandom() * TwoPi);
        EXPECT_EQ(p.PhaseY, random.GetRandom() * TwoPi);
    }

    // The running order draws from the effect's other generator: the same
    // seed jiggles alike in every order.
    for (const unsigned order :
         {ZANTextBlockSettings::OrderBackward, ZANTextBlockSettings::OrderRandom})
    {
        Jiggle ordered("abc", 200, 300,
                       [&](P& p)
                       {
                           p.m_seed = 7;
                           p.m_blockSettings.m_flags = order;
                       });
        for (std::size_t i = 0; i < 3; ++i)
        {
            // These are a block's first and last draws, so a sequence that slips inside a block or
            // between two blocks shows in one of them.
            EXPECT_EQ(ordered.m_effect->GetBlockParameters()[i].FrequencyX,
                      parameters[i].FrequencyX);
            EXPECT_EQ(ordered.m_effect->GetBlockParameters()[i].PhaseY, parameters[i].PhaseY);
        }
    }
}

TEST(ZANTextJiggleEffect, WithoutMotionBitsTheTextStaysWhereItIs)
{
    Jiggle jiggle("ab", 200, 300,
                  [](P& p)
                  {
                      // The loop bit alone asks for no motion. The largest panel size goes with
                      // it, so that a motion applied without its bit would be plain to see.
                      p.m_flags = P::ms_loop;
                      p.m_size = 100;
                  });
    for (const double t : {0.0, 0.3, 0.77, 1.0})
    {
        jiggle.m_effect->AnimateBlock(jiggle.Block(1), t, 1);
        // Opposite corners of "b". If both stay, the block is neither shifted, turned nor evenly
        // scaled.
        ExpectSamePoint(jiggle.At(1, 10, 0), {10, 0});
        ExpectSamePoint(jiggle.At(1, 20, 10), {20, 10});
        EXPECT_TRUE(jiggle.Block(1).m_show);
    }
}

TEST(ZANTextJiggleEffect, SpeedZeroFreezesAndWithTheLoopBitMakesOneWholeWave)
{
    const int all = P::ms_moving | P::ms_stretching | P::ms_rotating;
    Jiggle frozen("ab", 200, 300,
                  [&](P& p)
                  {
                      p.m_flags = all;
                      p.m_speed = 0;
                  });
    // Speed 0 gives frequency 0, but the random phases remain: the block may stand away from its
    // layout place. That is why the later position is compared with the one at progress 0 and not
    // with (0, 0).
    frozen.m_effect->AnimateBlock(frozen.Block(0), 0.0, 0);
    const MJGeometry::MJPoint2D start = frozen.At(0, 0, 0);
    frozen.m_effect->AnimateBlock(frozen.Block(0), 0.6, 0);
    ExpectSamePoint(frozen.At(0, 0, 0), start);

    Jiggle looped("ab", 200, 300,
                  [&](P& p)
                  {
                      p.m_flags = all | P::ms_loop;
                      p.m_speed = 0;
                  });
    for (const ZANTextJiggleBlockParameters& p : looped.m_effect->GetBlockParameters())
    {
        // Progress runs from 0 to 1, so a frequency of 2π is one whole wave. The random factor of
        // 0.8 to 1.2 must be gone, or the last position would not meet the first; the sign is
        // still random, hence the absolute value.
        EXPECT_DOUBLE_EQ(std::fabs(p.FrequencyX), TwoPi);
        EXPECT_DOUBLE_EQ(std::fabs(p.FrequencyY), TwoPi);
    }
    looped.m_effect->AnimateBlock(looped.Block(0), 0.0, 0);
    const MJGeometry::MJPoint2D first = looped.At(0, 0, 0);
    looped.m_effect->AnimateBlock(looped.Block(0), 1.0, 0);
    // The sines of a phase and of that phase plus 2π differ by rounding, so the tolerance is wider
    // here.
    ExpectSamePoint(looped.At(0, 0, 0), first, 1e-7);
    // Equal ends would also pass for a frozen block; a look at a quarter of the way shows that it
    // moves.
    looped.m_effect->AnimateBlock(looped.Block(0), 0.25, 0);
    const MJGeometry::MJPoint2D quarter = looped.At(0, 0, 0);
    EXPECT_GT(std::fabs(quarter.x - first.x) + std::fabs(quarter.y - first.y), 1e-3);
}

TEST(ZANTextJiggleEffect, AtRestTheBlocksEndInPlaceUnturnedAndStretchedByOneOverK)
{
    const struct
    {
        int flags;
        double scale;
    } cases[] = {
        {P::ms_moving | P::ms_rotating, 1.0},
        // k = 1 + 0.02 × 40.
        {P::ms_moving | P::ms_rotating | P::ms_stretching, 1 / 1.8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Jiggle jiggle("abc", 200, 300,
                      [&](P& p)
                      {
                          // The phases are random and the speed is no special value, so the waves
                          // cannot be counted on to be at zero at progress 1. The rest has to come
                          // from the end-at-rest bit.
                          p.m_flags = c.flags | P::ms_end_at_rest;
                          p.m_size = 40;
                          p.m_speed = 37;
                      });
        // The last frame of any length (one frame too) is progress 1.
        for (const int length : {1, 20})
        {
            jiggle.Frame(length - 1, length);
            const MJGeometry::MJTransformation2D& m = jiggle.Block(2).m_blockTransformation;
            // An equal diagonal with zeros beside it means an even scale and no turn. With
            // stretching the scale is 1 / 1.8, about 0.556.
            EXPECT_NEAR(m.Get(0, 0), c.scale, 1e-9);
            EXPECT_NEAR(m.Get(1, 1), c.scale, 1e-9);
            EXPECT_NEAR(m.Get(0, 1), 0, 1e-9);
            EXPECT_NEAR(m.Get(1, 0), 0, 1e-9);
            // The centre of "c" (20..30, 0..10) stays.
            ExpectSamePoint(jiggle.At(2, 25, 5), {25, 5});
        }
    }
}

TEST(ZANTextJiggleEffect, TheLargestSizeMovesHalfTheHeightAndTurnsAQuarter)
{
    Jiggle jiggle("a", 200, 300,
                  [](P& p)
                  {
                      p.m_flags = P::ms_moving | P::ms_rotating;
                      p.m_size = 100;
                  });
    const ZANTextJiggleBlockParameters& p = jiggle.m_effect->GetBlockParameters()[0];
    // The progress at which the first wave peaks.
    const double t = (TwoPi / 4 - p.PhaseX) / p.FrequencyX;
    jiggle.m_effect->AnimateBlock(jiggle.Block(0), t, 0);
    // The vertical wave has its own frequency and phase, so at this t it can have any value from
    // -1 to 1 and the expected offset is worked out from it.
    const double s2 = std::sin(t * p.FrequencyY + p.PhaseY);
    // The block is 10 high: an offset of 5 at the peak; turned a quarter.
    ExpectSamePoint(jiggle.At(0, 5, 5), {5 + 5, 5 + s2 * 5}, 1e-7);
    // Entry (0, 1) is the sine of the turn up to its sign, so 1 means 90 degrees. The absolute
    // value leaves the direction open.
    EXPECT_NEAR(std::fabs(jiggle.Block(0).m_blockTransformation.Get(0, 1)), 1, 1e-7);
}

TEST(ZANTextJiggleEffect, StoredSizesBeyondThePanelsGiveFinitePlacements)
{
    // With k = 1 + 0.02 × size, -50 gives exactly 0, where 1 / k has no finite value; -60 gives
    // -0.2 and 1000 gives 21.
    for (const int size : {-60, -50, 1000})
    {
        SCOPED_TRACE(size);
        Jiggle jiggle("ab", 200, 300,
                      [&](P& p)
                      {
                          p.m_flags = P::ms_moving | P::ms_stretching | P::ms_rotating;
                          p.m_size = size;
                      });
        for (const double t : {0.0, 0.4, 1.0})
        {
            jiggle.m_effect->AnimateBlock(jiggle.Block(0), t, 0);
            EXPECT_TRUE(jiggle.Finite(0));
        }
        // A limit needed for the calculation must not be written back to the properties.
        EXPECT_EQ(jiggle.m_effect->GetProperties().m_size, size) << "the stored value is kept";
    }
}

TEST(ZANTextJiggleEffect, TheRecordTravelsThroughTheFileAndAFailureGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("jiggle.zan");
    Jiggle written("ab", 100, 100,
                   [](P& p)
                   {
                       // The overlap, seed, flags, size and speed all differ from the defaults
                       // checked at the end, so a field that was not read would show.
                       p.m_overlap = 30;
                       p.m_seed = 33;
                       p.m_blockSettings.m_division = 1;
                       p.m_flags = 0x1F;
                       p.m_size = 60;
                       p.m_speed = 90;
                   });
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written.m_effect->WriteEffect(&file);
        // A record cut after the flags.
        {
            // Builds the same nesting as WriteEffect by hand: the effect's folder with the
            // placements, then the record's folder inside it. The inner scope ends both folders,
            // the record first, before the file is closed.
            ZANStructuredFolder effect(file, 0);
            written.m_effect->WritePlacements(&file);
            ZANStructuredFolder record(file, 0);
            written.m_effect->GetProperties().WriteBlockProperties(&file);
            // The flags are the last value in the record, so reading the size runs into the
            // folder's end.
            file.WriteInt(0x10);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<ZANTextJiggleEffect> whole(new ZANTextJiggleEffect);
    whole->ReadEffect(&file);
    const P& read = whole->GetProperties();
    EXPECT_EQ(read.m_overlap, 30);
    EXPECT_EQ(read.m_seed, 33);
    EXPECT_EQ(read.m_blockSettings.m_division, 1u);
    EXPECT_EQ(read.m_flags, 0x1F);
    EXPECT_EQ(read.m_size, 60);
    EXPECT_EQ(read.m_speed, 90);
    MJAutoInterface2<ZANTextJiggleEffect> cut(new ZANTextJiggleEffect);
    // Reads on from where the first effect ended, so the two reads must keep the order of writing.
    cut->ReadEffect(&file);
    // The cut record does hold overlap 30 and seed 33. The defaults are expected all the same: a
    // record is taken whole or not at all.
    EXPECT_EQ(cut->GetProperties().m_overlap, 100);
    EXPECT_EQ(cut->GetProperties().m_seed, 1);
    EXPECT_EQ(cut->GetProperties().m_flags, 1);
    EXPECT_EQ(cut->GetProperties().m_size, 10);
    EXPECT_EQ(cut->GetProperties().m_speed, 20);
    file.Close();
    whole->CleanUp();
    cut->CleanUp();
}
