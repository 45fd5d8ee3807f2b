// "Text/Explode": each block's random amounts, drawn in a fixed order from
// the seed's sequence; when a block is hidden; its fade, its perspective
// size and its path; and the record in the project file.

#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <cmath>
#include <random>
#include <sstream>

namespace
{
using P = ZANTextExplodeEffectProperties;
constexpr double Pi = 3.14159265358979323846;

// Ties a text object, an instance and an effect together and builds the blocks, so that a test can
// set progress by hand instead of playing a movie. A test changes the default record through a
// callback, then calls At and reads what it left in the block.
struct Explosion
{
    MJAutoInterface2<ZANTextSourceTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANTextExplodeEffect> m_effect;

    // The callback alters the record before it is handed to the effect, and the blocks are built
    // last. Nothing here builds them again, so a property changed after construction would not
    // reach the amounts the tests read.
    Explosion(
        const char* text, int width, int height, std::function<void(P&)> change = [](P&) {})
        : m_object(new ZANTextSourceTestObject(text, width, height)),
          m_instance(new ZANObjectInstance), m_effect(new ZANTextExplodeEffect)
    {
        m_effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_effect->SetEffectLength(20, nullptr);
        MJAutoPtr2<P> record(new P);
        change(*record);
        m_effect->SetProperties(record, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
        m_effect->BuildBlocks(nullptr, m_object->m_flow, &m_object->m_buffer, false);
    }
    ~Explosion()
    {
        // The blocks go first, while the object whose flow and buffer they were built from is
        // still held; the members are released only after this body ends.
        m_effect->ClearBlocks();
        m_instance->CleanUp();
    }
    ZANTextEffectBlock& Block(size_t i) { return *m_effect->GetBlocks().at(i); }
    // Sets block i for progress t; answers whether it is shown.
    bool At(size_t i, double t)
    {
        m_effect->AnimateBlock(Block(i), t, static_cast<int>(i));
        return Block(i).m_show;
    }
    // How much block i's transformation scales lengths.
    double Scale(size_t i)
    {
        const MJGeometry::MJTransformation2D& m = Block(i).m_blockTransformation;
        // The root of the determinant's size gives the scale whatever the rotation: shrinking both
        // axes to 1/11 gives a determinant of 1/121 and an answer of 1/11. At must have run for
        // the block beforehand, since this reads the matrix it left.
        return std::sqrt(std::fabs(m.Get(0, 0) * m.Get(1, 1) - m.Get(0, 1) * m.Get(1, 0)));
    }
};

// Builds the generator by writing its state as text and reading it back, because the standard
// constructor fills the 624 words by a different recurrence and would give other numbers for the
// same seed.
std::mt19937 FirstPublicationSequence(std::uint32_t seed)
{
    std::ostringstream text;
    // Each word is the one before times 69069, kept to 32 bits by unsigned wrapping: seed 1 gives
    // 1, 69069, 475559465 and so on.
    for (int i = 0; i < 624; ++i, seed *= 69069u)
        text << seed << ' ';
    // The position after the words: the state is regenerated first.
    text << 624;
    std::istringstream in(text.str());
    std::mt19937 sequence;
    in >> sequence;
    // Reading the last number up to the end of the string sets only the end-of-file bit, so a
    // failure here means that a word could not be read.
    EXPECT_FALSE(in.fail());
    return sequence;
}

// The tolerance is relative above 1 and absolute below it: an expected 594 allows 5.94e-10, an
// expected 0.1 allows 1e-12.
void ExpectNear(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
}

} // namespace

TEST(ZANTextExplodeEffect, EachBlockDrawsItsAmountsInOrderFromTheSeedsSequence)
{
    // Defaults on "abc", a page of 200 by 300: reach 600.
    Explosion explosion("abc", 200, 300);
    const std::vector<ZANTextExplodeBlockParameters>& parameters =
        explosion.m_effect->GetBlockParameters();
    ASSERT_EQ(parameters.size(), 3u);
    // The standard library's MT19937 from the state that the generator's
    // seeding (that of the algorithm's first publication) builds for seed 1.
    std::mt19937 sequence = FirstPublicationSequence(1);
    // Dividing by 2^32 - 1 rather than 2^32 makes both ends of the range reachable. Every call
    // uses up one number, so the order of the calls below is itself under test.
    auto draw = [&](double lo, double hi) { return lo + (hi - lo) * (sequence() / 4294967295.0); };
    const double tenth = 0.3141592653589793;
    for (const ZANTextExplodeBlockParameters& p : parameters)
    {
        // A block takes five numbers: spread, swirl, depth, spin and axis angle. The second block
        // therefore starts at the sixth number, and one draw more or less would upset all that
        // follow. With these defaults the spread lies from 0.09 to 0.11 and the depth from 540 to
        // 594.
        ExpectNear(p.SpreadFactor, draw(0.9 * 10 * 0.01, 1.1 * 10 * 0.01));
        ExpectNear(p.SwirlAngle, draw(0.9 * 10 * tenth, 1.1 * 10 * tenth));
        ExpectNear(p.Depth, draw(0.9 * 600, 0.9 * 1.1 * 600));
        ExpectNear(p.FlatSpin, draw(0.9 * 10 * tenth, 1.1 * 10 * tenth));
        // The unused spin is exactly zero and takes no number from the sequence.
        EXPECT_EQ(p.AxisSpin, 0);
        ExpectNear(p.AxisAngle, draw(0, 2 * Pi));
    }

    // A 3D spin draws the same numbers into the axis spin.
    Explosion axis("abc", 200, 300, [](P& p) { p.m_flags = P::ms_spin_3d; });
    for (size_t i = 0; i < 3; ++i)
    {
        // Exact equality holds only if both kinds of spin use the same draw at the same place in
        // the sequence.
        EXPECT_EQ(axis.m_effect->GetBlockParameters()[i].AxisSpin, parameters[i].FlatSpin);
        EXPECT_EQ(axis.m_effect->GetBlockParameters()[i].FlatSpin, 0);
    }
}

TEST(ZANTextExplodeEffect, ANewSeedChangesOnlyTheOrderAndTheAmounts)
{
    auto make = [](int seed)
    {
        return std::make_unique<Explosion>("abcdef", 200, 300,
                                           [seed](P& p)
                                           {
                                               p.m_seed = seed;
                                               p.m_blockSettings.m_flags =
                                                   ZANTextBlockSettings::OrderRandom;
                                           });
    };
    auto one = make(1), again = make(1), two = make(2);
    // Six blocks have 720 possible orders. Seeds 1 and 2 are fixed, so the inequality below cannot
    // fail by chance from one run to the next.
    EXPECT_EQ(one->m_effect->GetBlockOrder(), again->m_effect->GetBlockOrder());
    EXPECT_NE(one->m_effect->GetBlockOrder(), two->m_effect->GetBlockOrder());
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(one->m_effect->GetBlockParameters()[i].Depth,
                  again->m_effect->GetBlockParameters()[i].Depth);
        EXPECT_NE(one->m_effect->GetBlockParameters()[i].Depth,
                  two->m_effect->GetBlockParameters()[i].Depth);
        // Blocks keep their index in the text whatever the seed; the shuffle lives in the block
        // order alone.
        EXPECT_EQ(one->Block(i).m_layoutRect, two->Block(i).m_layoutRect);
        EXPECT_EQ(one->Block(i).m_text, two->Block(i).m_text);
    }
}

TEST(ZANTextExplodeEffect, BlocksAreHiddenWhereTheyAreNotSeen)
{
    const struct
    {
        // This becomes the whole flags word, so every other flag is clear in these cases.
        unsigned direction;
        double t;
        bool shown;
    } cases[] = {
        {0, 0.0, false},
        {0, 0.5, true},
        {0, 1.0, true},
        {P::ms_direction_off, 1.0, false},
        {P::ms_direction_off, 0.0, true},
        {P::ms_direction_on_off, 0.0, false},
        {P::ms_direction_on_off, 0.5, true},
        {P::ms_direction_on_off, 1.0, false},
        {P::ms_direction_off_on, 0.5, false},
        {P::ms_direction_off_on, 0.0, true},
        // Unknown directions are On.
        {0x70, 0.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.direction) + " at " + std::to_string(c.t));
        Explosion explosion("abc", 200, 300, [&](P& p) { p.m_flags = c.direction; });
        EXPECT_EQ(explosion.At(1, c.t), c.shown);
    }
    // In the middle of On-Off every block is in its place and opaque.
    Explosion middle("abc", 200, 300, [](P& p) { p.m_flags = P::ms_direction_on_off; });
    // Block 2 is the "c", whose cell runs from 20 to 30 across and 0 to 10 down. Two opposite
    // corners are checked because a single point could stay put under a rotation or a scale about
    // it.
    ASSERT_TRUE(middle.At(2, 0.5));
    for (const MJGeometry::MJPoint2D corner :
         {MJGeometry::MJPoint2D(20, 0), MJGeometry::MJPoint2D(30, 10)})
    {
        const MJGeometry::MJPoint2D at = middle.Block(2).m_blockTransformation.Transform(corner);
        EXPECT_NEAR(at.x, corner.x, 1e-9);
        EXPECT_NEAR(at.y, corner.y, 1e-9);
    }
    EXPECT_EQ(middle.Block(2).m_colourTransformation.GetAlphaScale(), 1.0);

    // A page of no size: every block hidden at every progress, no division.
    Explosion flat("abc", 0, 0);
    // Progress 1.0 is included because a page with a size shows the block there under the same
    // default direction.
    for (const double t : {0.0, 0.3, 0.999, 1.0})
        EXPECT_FALSE(flat.At(0, t));
}

TEST(ZANTextExplodeEffect, OutwardBlocksPastTheEyeVanishBeforeTheEndOfTheirWindow)
{
    // Depths reach 0.9 × (1 + randomness) of the reach: past it from 12.
    auto vanished = [](int randomness)
    {
        // Forty blocks are needed because only some draw a depth near the top of the range. At 11
        // the limit is 0.9 × 1.11 = 0.999 of the reach, at 12 it is 0.9 × 1.12 = 1.008.
        Explosion explosion("abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 1000, 300,
                            [&](P& p)
                            {
                                p.m_randomness = randomness;
                                p.m_flags = P::ms_direction_off;
                            });
        int count = 0;
        // Progress stops just short of 1, where the Off direction hides every block whatever its
        // depth.
        for (size_t i = 0; i < explosion.m_effect->GetBlocks().size(); ++i)
            if (!explosion.At(i, 0.9999))
                ++count;
        return count;
    };
    EXPECT_EQ(vanished(11), 0);
    EXPECT_GT(vanished(12), 0);
}

TEST(ZANTextExplodeEffect, BlocksFadeWithTheSquareOfTheExplosion)
{
    Explosion explosion("abc", 200, 300);
    const struct
    {
        double t, alpha;
    } cases[] = {{1.0, 1.0}, {0.75, 1 - 0.0625}, {0.5, 0.75}, {0.25, 1 - 0.5625}};
    // The alpha is 1 - (1 - t)²: at 0.75 that is 0.9375. Progress runs backwards on one explosion,
    // so the result must depend on t alone and not on the previous call.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(explosion.At(0, c.t));
        ExpectNear(explosion.Block(0).m_colourTransformation.GetAlphaScale(), c.alpha);
        EXPECT_EQ(explosion.Block(0).m_colourTransformation.GetRedScale(), 1.0);
    }
}

TEST(ZANTextExplodeEffect, InwardBlocksShrinkToAnEleventhAndTheirPathByItsPower)
{
    // With no randomness, spread, swirl or spin, only the perspective and the pull towards the
    // centre are left to measure.
    Explosion explosion("a    b", 200, 300,
                        [](P& p)
                        {
                            p.m_flags = P::ms_mode_inward | P::ms_direction_off;
                            p.m_randomness = 0;
                            p.m_spread = 0;
                            p.m_swirl = 0;
                            p.m_spin = 0;
                        });
    // At exactly 1 the block would be hidden, so the end is approached to within 1e-9 and the
    // tolerances below absorb the rest.
    const double t = 1 - 1e-9;
    ASSERT_TRUE(explosion.At(0, t));
    EXPECT_NEAR(explosion.Scale(0), 1.0 / 11, 1e-6);
    // The block's centre moves towards the text's centre (100, 150) by the
    // scale to the power 0.7.
    const MJDrawRect& rect = explosion.Block(0).m_layoutRect;
    const MJGeometry::MJPoint2D centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const MJGeometry::MJPoint2D moved = explosion.Block(0).m_blockTransformation.Transform(centre);
    // The factor is about 0.187, so a centre at (5, 5) would end near (82.3, 122.9).
    const double factor = std::pow(1.0 / 11, 0.7);
    EXPECT_NEAR(moved.x, 100 + (centre.x - 100) * factor, 1e-4);
    EXPECT_NEAR(moved.y, 150 + (centre.y - 150) * factor, 1e-4);

    // A block at the very centre stays there and still shrinks.
    Explosion centred("ab", 20, 10,
                      [](P& p)
                      {
                          p.m_flags = P::ms_mode_inward | P::ms_direction_off;
                          p.m_randomness = 0;
                          p.m_blockSettings.m_division = ZANTextEffect::DivideWords;
                      });
    ASSERT_TRUE(centred.At(0, t));
    const MJGeometry::MJPoint2D middle =
        centred.Block(0).m_blockTransformation.Transform(MJGeometry::MJPoint2D(10, 5));
    EXPECT_NEAR(middle.x, 10, 1e-9);
    EXPECT_NEAR(middle.y, 5, 1e-9);
    EXPECT_NEAR(centred.Scale(0), 1.0 / 11, 1e-6);
}

TEST(ZANTextExplodeEffect, TheRecordTravelsThroughTheFileAndAFailureGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("explode.zan");
    // The values checked below for both records differ from the defaults, so a field that was not
    // read back shows up.
    Explosion written("ab", 100, 100,
                      [](P& p)
                      {
                          p.m_overlap = 80;
                          p.m_seed = 33;
                          p.m_blockSettings.m_division = 2;
                          p.m_flags = 0x121;
                          p.m_spread = 90;
                          p.m_swirl = -40;
                          p.m_spin = 7;
                          p.m_randomness = 99;
                      });
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written.m_effect->WriteEffect(&file);
        // A record cut after the flags.
        {
            // The second effect is written by hand in the same file. The braces end both folder
            // objects, the record's first, before the file is closed.
            ZANStructuredFolder effect(file, 0);
            written.m_effect->WritePlacements(&file);
            ZANStructuredFolder record(file, 0);
            written.m_effect->GetProperties().WriteBlockProperties(&file);
            // These flags are not the default 0, so a reader that kept what it had read before the
            // cut would be caught.
            file.WriteUInt(0x10);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<ZANTextExplodeEffect> whole(new ZANTextExplodeEffect);
    whole->ReadEffect(&file);
    const P& read = whole->GetProperties();
    EXPECT_EQ(read.m_overlap, 80);
    EXPECT_EQ(read.m_seed, 33);
    EXPECT_EQ(read.m_blockSettings.m_division, 2u);
    EXPECT_EQ(read.m_flags, 0x121u);
    EXPECT_EQ(read.m_spread, 90);
    EXPECT_EQ(read.m_swirl, -40);
    EXPECT_EQ(read.m_spin, 7);
    EXPECT_EQ(read.m_randomness, 99);
    // Effects are read in the order they were written, so this must follow the reading of the
    // whole one.
    MJAutoInterface2<ZANTextExplodeEffect> cut(new ZANTextExplodeEffect);
    cut->ReadEffect(&file);
    EXPECT_EQ(cut->GetProperties().m_seed, 1);
    EXPECT_EQ(cut->GetProperties().m_overlap, 50);
    // The flags were present in the cut record, yet 0 is expected: a failure drops the entire
    // record, not just the fields after the cut.
    EXPECT_EQ(cut->GetProperties().m_flags, 0u);
    EXPECT_EQ(cut->GetProperties().m_spread, 10);
    file.Close();
    // These two effects were never inserted into an instance, so no Explosion cleans them up.
    whole->CleanUp();
    cut->CleanUp();
}
