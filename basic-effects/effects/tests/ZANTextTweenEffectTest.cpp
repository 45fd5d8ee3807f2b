// "Text/Tween": each block travelling the tween in its own time slice, whole
// or only moved; a single key placement; a first key placement of no size;
// the blocks in the published movie; and the record in the project file.

#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>

namespace
{
using P = ZANTextTweenEffectProperties;

// Positions are in twips, 20 to a pixel, so 2000 puts the key 100 pixels from the page's edge. The
// rotation is in radians. One scale serves both axes, and 0 collapses the key to a point.
MJAutoInterface2<ZANPlacement> Key(int frame, double x, double y, double rotation = 0,
                                   double scale = 1)
{
    MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(frame, x, y);
    placement->GetTransformation().SetRotation(rotation);
    placement->GetTransformation().SetScale(MJGeometry::MJPoint2D(scale, scale));
    return placement;
}

// "abc" (letters 10 pixels wide and high, side by side from the page's top
// left) under a text tween over the keys, ten frames long.
struct TextTween
{
    // Held by its concrete type because Draw reads the log of m_buffer, which records each letter
    // drawn.
    MJAutoInterface2<ZANTextSourceTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANTextTweenEffect> m_effect;

    // The keys take their indexes from their order in the list, so callers pass them in frame
    // order. The change callback edits a record that starts from the defaults, so each test sets
    // only the fields it is about.
    TextTween(std::initializer_list<MJAutoInterface2<ZANPlacement>> keys,
              const std::function<void(P&)>& change)
        : m_object(new ZANTextSourceTestObject("abc", 200)), m_instance(new ZANObjectInstance),
          m_effect(new ZANTextTweenEffect)
    {
        int index = 0;
        for (const auto& key : keys)
            m_effect->InsertPlacement(key, index++, nullptr);
        // Ten frames make frame 9 the last one, which is why most tests here put their second key
        // at 9.
        m_effect->SetEffectLength(10, nullptr);
        MJAutoPtr2<P> record(new P);
        change(*record);
        m_effect->SetProperties(record, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
    }
    ~TextTween() { m_instance->CleanUp(); }

    // What the stage draws at the frame: "letter at x,y" in pixels.
    std::vector<std::string> Draw(int frame)
    {
        // The buffer is smaller than the journeys tested, yet letters at 100 pixels and beyond are
        // still expected. The checks compare the logged positions, not pixels.
        MJVEDrawBuffer target;
        EXPECT_TRUE(target.Create(40, 20, 32, nullptr));
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &target.GetDC());
        info.m_drawBuffer = &target;
        info.m_frame = frame;
        // Clearing the log first keeps letters drawn by an earlier call out of this frame's list.
        m_object->m_buffer.m_log.clear();
        m_effect->DrawInstance(info);
        std::vector<std::string> drawn;
        // Everything from " alpha" on is cut off, so the tests compare letter and place only. A
        // line without that text is kept whole, because find then gives npos and substr takes the
        // full length.
        for (const std::string& line : m_object->m_buffer.m_log)
            drawn.push_back(line.substr(0, line.find(" alpha")));
        return drawn;
    }
};

using Drawn = std::vector<std::string>;
} // namespace

// Two keys 100 pixels apart at the effect's first and last frames.
TEST(ZANTextTweenEffect, BlocksTravelInTheirTimeSlicesSeparateOrTogether)
{
    struct Case
    {
        // A percentage: at 0 the letters' slices follow one another, at 100 all the letters share
        // one slice.
        int overlap;
        int frame;
        Drawn drawn;
    };
    // Progress is the frame divided by 10. At overlap 0 and frame 5 that is 0.5, and "b" owns the
    // slice from 1/3 to 2/3, so it is half way: 10 + 50 = 60. The last frame does not follow this
    // rule. Frame 9 would leave "c" at 0.7 of its journey, but it is expected at the end, 20 + 100
    // = 120.
    const Case cases[] = {
        // One after another: a letter makes the whole journey in its slice
        // of 10/3 frames while the others wait.
        {0, 0, {"a at 0,0", "b at 10,0", "c at 20,0"}},
        {0, 3, {"a at 90,0", "b at 10,0", "c at 20,0"}},
        {0, 5, {"a at 100,0", "b at 60,0", "c at 20,0"}},
        {0, 9, {"a at 100,0", "b at 110,0", "c at 120,0"}},
        // As one piece: progress f / 10, 9 f / 10 frames along the tween.
        {100, 5, {"a at 50,0", "b at 60,0", "c at 70,0"}},
        {100, 8, {"a at 80,0", "b at 90,0", "c at 100,0"}},
        {100, 9, {"a at 100,0", "b at 110,0", "c at 120,0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("overlap " + std::to_string(c.overlap) + " frame " + std::to_string(c.frame));
        // A new fixture for each case, so neither blocks nor properties carry over from one
        // overlap to the next.
        TextTween tween({Key(0, 0, 0), Key(9, 2000, 0)}, [&](P& p) { p.m_overlap = c.overlap; });
        EXPECT_EQ(tween.Draw(c.frame), c.drawn);
    }
}

// Keys turned a quarter turn clockwise and doubled, at (100, 100) and
// (200, 100) pixels; the frame's blocks at progress 0 (frame 0).
TEST(ZANTextTweenEffect, BlocksLeftUntransformedOnlyMoveTheirCentres)
{
    // With y pointing down, a positive angle turns clockwise. Turned and doubled, a point (x, y)
    // goes to (2000 - 2y, 2000 + 2x) twips under the first key.
    const double quarter = std::numbers::pi / 2;
    struct Case
    {
        // 0 moves only the block's centre and keeps the letter upright; 1 puts the block through
        // the key's whole transformation.
        int transform;
        Drawn drawn;
    };
    // "b" covers (10, 0) to (20, 10): its centre (300, 100) twips goes to
    // (1800, 2600) under the first key; whole, its top left (200, 0) goes
    // to (2000, 2400).
    const Case cases[] = {
        {0, {"a at 85,105", "b at 85,125", "c at 85,145"}},
        {1, {"a at 100,100", "b at 100,120", "c at 100,140"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("transform blocks " + std::to_string(c.transform));
        // Both keys share the same rotation and scale, so only the position changes along the
        // tween. That is why the checks below can expect the same matrix entries at every t.
        TextTween tween({Key(0, 2000, 2000, quarter, 2), Key(4, 4000, 2000, quarter, 2)},
                        [&](P& p)
                        {
                            p.m_overlap = 100;
                            p.m_transformBlocks = c.transform;
                        });
        // For "b" untransformed, the centre lands at (1800, 2600) twips. Taking off half a letter,
        // 100 twips each way, gives (1700, 2500), which is 85,125 in pixels.
        EXPECT_EQ(tween.Draw(0), c.drawn);
        // Untransformed blocks stay upright and at the definition's size
        // all along the tween.
        ZANTextTweenEffect& effect = *tween.m_effect;
        // The blocks are built by hand here to reach their matrices, which the drawing log does
        // not show. They must exist before GetBlocks is walked, and AnimateBlock then places each
        // one for a given t.
        effect.BuildBlocks(nullptr, tween.m_object->m_flow, &tween.m_object->m_buffer, false);
        for (const double t : {0.0, 0.5, 1.0})
            for (ZANTextEffectBlock* block : effect.GetBlocks())
            {
                effect.AnimateBlock(*block, t, 0);
                // An assertion rather than an expectation, because the next line dereferences the
                // placement.
                ASSERT_TRUE(block->m_placement);
                const MJGeometry::MJTransformation2D& m = *block->m_placement;
                if (c.transform == 0)
                {
                    // Compared exactly: a block that only moves must have a true identity in its
                    // first two columns, not a rotation undone with rounding left over.
                    EXPECT_EQ(m.Get(0, 0), 1);
                    EXPECT_EQ(m.Get(0, 1), 0);
                    EXPECT_EQ(m.Get(1, 0), 0);
                    EXPECT_EQ(m.Get(1, 1), 1);
                }
                else
                {
                    // A quarter turn at scale 2 sends x into y with factor 2. The sine and the
                    // product may round, hence the tolerance.
                    EXPECT_NEAR(m.Get(1, 0), 2, 1e-12);
                }
            }
        effect.ClearBlocks();
    }
}

// With one key there is no journey to divide, so even at overlap 0 no letter waits or travels.
// Frame 20 lies past the ten frames and must still show the same picture. The key's (1000, 600)
// twips are 50,30 in pixels.
TEST(ZANTextTweenEffect, ASingleKeyHoldsEveryBlock)
{
    TextTween tween({Key(0, 1000, 600)}, [](P& p) { p.m_overlap = 0; });
    for (const int frame : {0, 4, 9, 20})
        EXPECT_EQ(tween.Draw(frame), (Drawn{"a at 50,30", "b at 60,30", "c at 70,30"})) << frame;
}

// A key scaled by 0 has a matrix without an inverse, so any step that tried to undo it would
// divide by zero. Both block modes are run, since each works out its placement differently.
TEST(ZANTextTweenEffect, AFirstKeyOfNoSizePlacesItsBlocksWithoutNaN)
{
    for (const int transform : {0, 1})
    {
        SCOPED_TRACE("transform blocks " + std::to_string(transform));
        TextTween tween({Key(0, 0, 0, 0, 0), Key(9, 2000, 0)},
                        [&](P& p)
                        {
                            p.m_overlap = 100;
                            p.m_transformBlocks = transform;
                        });
        ZANTextTweenEffect& effect = *tween.m_effect;
        effect.BuildBlocks(nullptr, tween.m_object->m_flow, &tween.m_object->m_buffer, false);
        for (const double t : {0.0, 0.5, 1.0})
            for (ZANTextEffectBlock* block : effect.GetBlocks())
            {
                effect.AnimateBlock(*block, t, 0);
                // A block counts as shown even at t = 0, where the key gives it no size.
                EXPECT_TRUE(block->m_show);
                ASSERT_TRUE(block->m_placement);
                // All six entries are checked: two columns of rotation and scale, and the
                // translation in the third.
                for (int row = 0; row < 2; ++row)
                    for (int column = 0; column < 3; ++column)
                        EXPECT_TRUE(std::isfinite(block->m_placement->Get(row, column)));
            }
        effect.ClearBlocks();
        // The hand-built blocks are cleared before the effect draws. The second key has no
        // rotation and scale 1, so both modes must end with the same places.
        EXPECT_EQ(tween.Draw(9), (Drawn{"a at 100,0", "b at 110,0", "c at 120,0"}));
    }
}

TEST(ZANTextTweenEffect, TheRecordTravelsThroughTheFileAndAFailureGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("text-tween.zan");
    // The flag and the centre mode differ from the defaults checked further down, so a field lost
    // on the way through the file shows up as a mismatch.
    P stored;
    stored.m_overlap = 30;
    stored.m_seed = 7;
    stored.m_blockSettings.m_division = ZANTextEffect::DivideWords;
    stored.m_blockSettings.m_flags = ZANTextBlockSettings::OrderBackward;
    stored.m_transformBlocks = 0;
    stored.m_settings.SetCentreMode(ZANEffectTweenSettings::CentreTopRight);
    stored.m_settings.SetCentreOffset(MJDrawPoint(-30, 1010));
    stored.m_settings.SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateClockwise);
    // What a record cut off before its tween settings must read as: everything before them is
    // kept, and the settings fall back to CentreOrigin. A new record starts with CentreCentre
    // instead, so the two fallbacks must not be merged.
    P withoutSettings = stored;
    withoutSettings.m_settings = ZANEffectTweenSettings();
    withoutSettings.m_settings.SetCentreMode(ZANEffectTweenSettings::CentreOrigin);

    struct Case
    {
        const char* name;
        std::function<void(ZANStructuredFile&)> write;
        P expected;
    };
    // Each case writes less than the one before. Losing the settings costs only the settings, but
    // losing the block flag gives up the whole record, including the overlap and seed that were in
    // the file.
    const Case cases[] = {
        {"whole", [&](ZANStructuredFile& file) { stored.Write(&file); }, stored},
        {"no tween settings",
         [&](ZANStructuredFile& file)
         {
             // The folder stays open for as long as this object lives, so the values written below
             // land inside it, and it ends with the lambda, before the file is closed.
             ZANStructuredFolder properties(file, 0);
             stored.WriteBlockProperties(&file);
             file.WriteInt(stored.m_transformBlocks);
         },
         withoutSettings},
        {"no block flag",
         [&](ZANStructuredFile& file)
         {
             ZANStructuredFolder properties(file, 0);
             stored.WriteBlockProperties(&file);
         },
         P()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            // The inner scope ends the writer before the same path is opened for reading; each
            // case overwrites the file of the last.
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            c.write(file);
            file.Close();
        }
        P read;
        // The stored record holds 30, so a Read that left this field untouched would be caught.
        read.m_overlap = 99;
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        read.Read(&file);
        file.Close();
        EXPECT_EQ(read.m_overlap, c.expected.m_overlap);
        EXPECT_EQ(read.m_seed, c.expected.m_seed);
        EXPECT_EQ(read.m_blockSettings, c.expected.m_blockSettings);
        EXPECT_EQ(read.m_transformBlocks, c.expected.m_transformBlocks);
        EXPECT_EQ(read.m_settings, c.expected.m_settings);
    }
    EXPECT_EQ(P().m_transformBlocks, 1);
    EXPECT_EQ(P().m_settings.GetCentreMode(), ZANEffectTweenSettings::CentreCentre);

    // A copy takes the whole record.
    MJAutoInterface2<ZANTextTweenEffect> effect(new ZANTextTweenEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->InsertPlacement(ZANPublishPlacement(4, 20, 0), 1, nullptr);
    // The effect gets a record of its own, and stored stays here to compare the copy with.
    MJAutoPtr2<P> holder(new P(stored));
    effect->SetProperties(holder, nullptr);
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = effect->CreateCopy(map);
    // CreateCopy returns the base type; the cast also proves that the copy is again a text tween.
    auto* tween = dynamic_cast<ZANTextTweenEffect*>(copy.Get());
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->GetTotalPlacements(), 2);
    EXPECT_EQ(tween->GetProperties().m_transformBlocks, 0);
    EXPECT_EQ(tween->GetProperties().m_settings, stored.m_settings);
    EXPECT_EQ(tween->GetProperties().m_overlap, 30);
    copy->CleanUp();
    effect->CleanUp();
}

namespace
{
class ZANTextTweenMovieTest : public ZANPublishTest
{
};
} // namespace

// Blocks of a first key of no size placed without NaN; on the last frame
// every letter stands at the second key, as the stage draws it.
TEST_F(ZANTextTweenMovieTest, TheMovieMovesEachBlockAndNeverWritesNaN)
{
    ZANTimeline* timeline = Scene(0, 5);
    MJAutoInterface2<ZANTextTweenEffect> effect(new ZANTextTweenEffect);
    // The first key has no size and the second stands on the last of the five frames, so the movie
    // passes through the same collapsed start that the stage test covers.
    effect->InsertPlacement(Key(0, 0, 0, 0, 0), 0, nullptr);
    effect->InsertPlacement(Key(4, 2000, 400), 1, nullptr);
    effect->SetEffectLength(5, nullptr);
    MJAutoPtr2<P> record(new P);
    record->m_overlap = 0;
    effect->SetProperties(record, nullptr);
    MJAutoInterface2<ZANTextSourceTestObject> object(new ZANTextSourceTestObject("ab", 400));
    object->SetObjectName("Text", nullptr);
    m_file.InsertObject(object, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    instance->InsertEffect(MJAutoInterface2<ZANEffect>(effect), 0, nullptr);
    timeline->InsertObjectInstance(instance, 0, nullptr);
    const std::string path = Path("text-tween.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();

    const std::vector<std::string> movie = ReadMovie(path);
    // The movie's frames count from 1, the timeline's from 0.
    for (int frame = 1; frame <= 5; ++frame)
    {
        const std::string line = Frame(movie, frame);
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    // The letters' places on the last frame, by depth.
    const std::regex moved(R"((?:new|move) (\d+)(?: char \d+)? at (-?\d+),(-?\d+))");
    // Keyed by depth, with later frames overwriting earlier ones, so each letter's last recorded
    // place remains. Every frame has to be scanned: at overlap 0 the first letter arrives early,
    // and the last frame's line need not mention it again.
    std::map<int, std::pair<int, int>> places;
    for (int frame = 1; frame <= 5; ++frame)
    {
        const std::string line = Frame(movie, frame);
        for (std::sregex_iterator it(line.begin(), line.end(), moved), end; it != end; ++it)
            places[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
    }
    // This must hold before begin and rbegin are dereferenced, which an empty map does not allow.
    ASSERT_EQ(places.size(), 2u) << Frame(movie, 5);
    EXPECT_EQ(places.begin()->second, std::make_pair(2000, 400));
    // The letter at the higher depth is "b", which stands one letter width, 10 pixels or 200
    // twips, to the right of "a".
    EXPECT_EQ(places.rbegin()->second, std::make_pair(2000 + 200, 400));
}
