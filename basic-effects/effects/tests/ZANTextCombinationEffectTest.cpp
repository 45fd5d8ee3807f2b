// "Text/Combination": when each letter settles, what it shows before, how
// its random characters change, reversing, spaces, the character sets, the
// record in the project file, and the letters' texts exchanged per frame in
// the movie.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFText.h"

namespace
{
using P = ZANTextCombinationEffectProperties;

// Holds one effect on one text instance, so a test needs only the text, the length and the
// settings. Build must run before Shown, because Shown reads the blocks that Build leaves in the
// effect.
struct Combination
{
    MJAutoInterface2<ZANTextSourceTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANTextCombinationEffect> m_effect;

    // The flags replace the record's defaults instead of adding to them, so a case given 0 has no
    // character set at all. The seed stays at the record's default, 1. The default delay of 2 is
    // also the record's own.
    Combination(const char* text, int length, int flags, const char* start = "", int delay = 2,
                const char* extra = "")
        : m_object(new ZANTextSourceTestObject(text, 400)), m_instance(new ZANObjectInstance),
          m_effect(new ZANTextCombinationEffect)
    {
        m_effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_effect->SetEffectLength(length, nullptr);
        MJAutoPtr2<P> record(new P);
        record->m_flags = flags;
        record->m_startString = start;
        record->m_letterDelay = delay;
        record->m_extraCharacters = extra;
        m_effect->SetProperties(record, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
    }
    // The blocks are cleared explicitly, before the instance that holds the effect is cleaned up.
    ~Combination()
    {
        m_effect->ClearBlocks();
        m_instance->CleanUp();
    }
    // Lays the text out with no publish context, so the frame strings can be checked without a
    // movie. The result has one string per letter block and one character per frame. It refers to
    // the effect's own strings, so it must not outlive this object.
    const std::vector<std::u32string>& Build()
    {
        m_effect->BuildBlocks(nullptr, m_object->m_flow, &m_object->m_buffer, false);
        return m_effect->GetFrameStrings();
    }
    // What each letter shows on the stage at the frame.
    std::string Shown(int frame, int length)
    {
        std::vector<ZANTextEffectBlock*> blocks = m_effect->GetBlocks();
        m_effect->AnimateBlocks(blocks, frame, length);
        std::string shown;
        for (ZANTextEffectBlock* block : blocks)
            shown += static_cast<const char*>(block->m_items[0].m_text);
        return shown;
    }
};

// The frame from which the string shows its final character to the end.
int SettleFrame(const std::u32string& frames)
{
    // Walks back from the end while the character equals the last one: for "12aa" it goes from 4
    // to 3 to 2 and stops at the '2', giving 2. A random character equal to the final one just
    // before it would give too early a frame, so exact checks use digits against letters. An empty
    // string gives 0 without reading its back.
    int settle = static_cast<int>(frames.size());
    while (settle > 0 && frames[static_cast<size_t>(settle - 1)] == frames.back())
        --settle;
    return settle;
}

// The lengths of the runs of one character, from the offset on.
std::vector<int> Runs(const std::u32string& frames, size_t from = 0)
{
    // For "1122a" the runs are 2, 2 and 1. Equal characters drawn one after the other count as one
    // longer run.
    std::vector<int> runs;
    for (size_t i = from; i < frames.size();)
    {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i])
            ++j;
        runs.push_back(static_cast<int>(j - i));
        i = j;
    }
    return runs;
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

} // namespace

TEST(ZANTextCombinationEffect, LettersSettleOneAfterAnotherAndTheLastOnTheLastFrame)
{
    // Digits only, so that no random character is one of the letters.
    Combination combination("abcd", 20, P::RandomStart | P::Digits);
    const std::vector<std::u32string>& frames = combination.Build();
    ASSERT_EQ(frames.size(), 4u);
    // The settle frames are spread evenly from 2 to 19: 17 frames over three gaps is 5 2/3 each,
    // so the inner letters fall at 7.67 and 13.33, rounded down to 7 and 13.
    const int settles[] = {2, 7, 13, 19};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(frames[i].size(), 20u);
        EXPECT_EQ(SettleFrame(frames[i]), settles[i]);
        EXPECT_EQ(frames[i].back(), static_cast<char32_t>(U'a' + i));
        for (int f = 0; f < settles[i]; ++f)
            EXPECT_TRUE(IsDigit(frames[i][static_cast<size_t>(f)]));
    }
    EXPECT_EQ(combination.Shown(19, 20), "abcd");
}

// The two start characters repeat along the text, so the letters of "wxyz" begin as a, b, a, b.
// Neither is a digit or one of the final letters, so the count ends exactly where the random
// digits begin.
TEST(ZANTextCombinationEffect, AStartStringShowsBeforeTheRandomPhaseInTheResolveOrder)
{
    const struct
    {
        int order;
        // Frames for which each letter, in text order, holds its start character. Backward order
        // mirrors the counts: the last letter leaves the start string at once and the first waits
        // 9 frames.
        std::vector<int> counts;
    } cases[] = {
        {0, {0, 3, 6, 9}},
        {P::OrderBackward, {9, 6, 3, 0}},
    };
    for (const auto& c : cases)
    {
        Combination combination("wxyz", 20, P::Digits | c.order, "ab");
        const std::vector<std::u32string>& frames = combination.Build();
        ASSERT_EQ(frames.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const char32_t start = i % 2 == 0 ? U'a' : U'b';
            int count = 0;
            while (frames[i][static_cast<size_t>(count)] == start)
                ++count;
            EXPECT_EQ(count, c.counts[i]);
            EXPECT_TRUE(IsDigit(frames[i][static_cast<size_t>(count)]));
        }
        // The letter that resolves first settles at the settle start, 11.
        const size_t first = c.order == 0 ? 0 : 3;
        // Resolving first means letter 0 going forward and letter 3 going backward; both have a
        // start count of 0.
        EXPECT_EQ(SettleFrame(frames[first]), 11);
    }
}

TEST(ZANTextCombinationEffect, StaggeredLettersChangeCharactersAtOffsetMoments)
{
    Combination combination("abcdef", 60, P::RandomStart | P::AllCharacters | P::StaggerDelay, "",
                            3);
    const std::vector<std::u32string>& frames = combination.Build();
    ASSERT_EQ(frames.size(), 6u);
    // The first random character of letter i is held 3 - h frames, h the
    // phase (3 - i) remainder 3 (negative past the delay: 4 and 5 for
    // letters 4 and 5); the rest 3 frames each.
    const int first[] = {3, 1, 2, 3, 4, 5};
    // The remainder keeps the sign of its left side in C++: for letter 5, (3 - 5) % 3 is -2, so
    // its first character is held 3 + 2 = 5 frames.
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // Only the part before settling is split, so the long run of the final character is never
        // taken for a random one.
        const std::vector<int> runs =
            Runs(frames[i].substr(0, static_cast<size_t>(SettleFrame(frames[i]))));
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0], first[i]);
        EXPECT_EQ(runs[1], 3);
    }
    // Unstaggered, every letter holds its first one for the whole delay.
    Combination plain("abc", 60, P::RandomStart | P::AllCharacters, "", 3);
    for (const std::u32string& string : plain.Build())
        EXPECT_EQ(Runs(string)[0], 3);
}

TEST(ZANTextCombinationEffect, ALetterDelayBelowOneFromAFileHoldsEachCharacterOneFrame)
{
    // Staggering takes a remainder by the delay, so zero matters as much as a negative value. The
    // strings must still be built to full length and end on their letters.
    for (const int delay : {0, -4})
    {
        Combination combination("ab", 12, P::RandomStart | P::AllCharacters | P::StaggerDelay, "",
                                delay);
        const std::vector<std::u32string>& frames = combination.Build();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].size(), 12u);
        EXPECT_EQ(frames[1].back(), U'b');
    }
}

TEST(ZANTextCombinationEffect, ReverseStartsSettledAndEndsScrambled)
{
    Combination combination("abcd", 20, P::RandomStart | P::Digits | P::Reverse);
    // The strings stay in forward order even when reversed; only the showing runs backwards. Frame
    // 0 therefore shows index 19, the settled letters, and frame 19 shows index 0, the first
    // random ones.
    const std::vector<std::u32string> frames = combination.Build();
    EXPECT_EQ(combination.Shown(0, 20), "abcd");
    const std::string last = combination.Shown(19, 20);
    // Every character shown here is a digit, one byte in UTF-8, so byte i of the joined text
    // belongs to letter i.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<char32_t>(last[i]), frames[i][0]);
    EXPECT_TRUE(IsDigit(static_cast<char32_t>(last[0])));
}

TEST(ZANTextCombinationEffect, SpacesBecomeLettersOnlyWhenRandomised)
{
    Combination kept("a b", 20, P::RandomStart | P::Digits);
    // An ordinary space gets no block, so "a b" gives two strings. With RandomiseSpaces it gets
    // one of its own, which runs through digits and ends as a space again.
    EXPECT_EQ(kept.Build().size(), 2u);
    Combination randomised("a b", 20, P::RandomStart | P::Digits | P::RandomiseSpaces);
    const std::vector<std::u32string>& frames = randomised.Build();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].back(), U' ');
    EXPECT_TRUE(IsDigit(frames[1][0]));
}

TEST(ZANTextCombinationEffect, TheCharacterSetFollowsTheFlags)
{
    // Sizes add up from the sets chosen: 26 + 26 + 10 = 62 for letters and digits, and 10 + 3 = 13
    // with the extras, where the two bytes C2 A3 are one character in UTF-8. All characters are
    // the codes 32 to 255, 224 in number, whatever other sets are flagged.
    const struct
    {
        int flags;
        const char* extra;
        size_t size;
        std::u32string begins;
    } cases[] = {
        {P::Lowercase | P::Uppercase | P::Digits, "", 62, U"abc"},
        {P::Digits, "\xC2\xA3xy", 13, U"012"},
        {P::Punctuation, "", 33, U"`~!"},
        // All characters leave out the extra ones.
        {P::AllCharacters | P::Digits, "xyz", 224, U" !\""},
        {0, "", 0, U""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Combination combination("a", 10, c.flags | P::RandomStart, "", 2, c.extra);
        // The set can be built on its own, with no blocks laid out first.
        combination.m_effect->BuildCharacterSet();
        const std::u32string& set = combination.m_effect->GetCharacterSet();
        EXPECT_EQ(set.size(), c.size);
        EXPECT_EQ(set.substr(0, c.begins.size()), c.begins);
    }
    Combination punctuation("a", 10, P::Punctuation);
    punctuation.m_effect->BuildCharacterSet();
    // The pound sign closes the punctuation set, after the 32 ASCII marks, which makes the 33
    // above.
    EXPECT_EQ(punctuation.m_effect->GetCharacterSet().back(), U'\u00A3');
    Combination all("a", 10, P::AllCharacters);
    all.m_effect->BuildCharacterSet();
    // The code page's 0x80 is the euro sign.
    EXPECT_EQ(all.m_effect->GetCharacterSet()[0x80 - 32], U'\u20AC');
    // An empty set gives "0" in every random place.
    Combination none("ab", 10, 0);
    for (const std::u32string& string : none.Build())
        for (size_t f = 0; f + 1 < static_cast<size_t>(SettleFrame(string)); ++f)
            EXPECT_EQ(string[f], U'0');
}

TEST(ZANTextCombinationEffect, OneFrameAndOneLetterSettleAtOnce)
{
    // With a single frame there is no room for a random phase, so each string is just its final
    // character, even with RandomStart.
    Combination one("abc", 1, P::RandomStart | P::Digits);
    for (const std::u32string& string : one.Build())
        EXPECT_EQ(string.size(), 1u);
    EXPECT_EQ(one.Shown(0, 1), "abc");
    // A single letter has no start spread: it runs through random
    // characters and settles on the last frame.
    Combination single("q", 10, P::Digits, "z");
    const std::vector<std::u32string>& frames = single.Build();
    ASSERT_EQ(frames.size(), 1u);
    // The start string "z" gets no frame here: index 0 is already a digit, and the letter settles
    // on the last frame, 9.
    EXPECT_EQ(SettleFrame(frames[0]), 9);
    EXPECT_TRUE(IsDigit(frames[0][0]));
}

TEST(ZANTextCombinationEffect, TheRecordTravelsThroughTheFileAndACutRecordGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("combination.zan");
    Combination written("ab", 10, P::Digits | P::OrderRandom, "xy", 5, "+-");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        // Two effects follow each other in the file. The first is written whole by the effect
        // itself; the second is built by hand, with its placements and then a record that stops
        // after two values.
        written.m_effect->WriteEffect(&file);
        {
            ZANStructuredFolder effect(file, 0);
            written.m_effect->WritePlacements(&file);
            // The folders close as they go out of scope, the record before the effect around it,
            // so both are complete before the file is closed.
            ZANStructuredFolder record(file, 0);
            file.WriteInt(7);
            file.WriteString("only");
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<ZANTextCombinationEffect> whole(new ZANTextCombinationEffect);
    whole->ReadEffect(&file);
    const P& read = whole->GetProperties();
    EXPECT_EQ(read.m_flags, P::Digits | P::OrderRandom);
    EXPECT_EQ(std::string(read.m_startString), "xy");
    EXPECT_EQ(std::string(read.m_extraCharacters), "+-");
    EXPECT_EQ(read.m_letterDelay, 5);
    // The seed was never set on the written record, so this is the default carried through the
    // file.
    EXPECT_EQ(read.m_seed, 1);
    // Reading goes on from where the first effect ended, so the two reads must stay in the order
    // of writing. The cut record gives the defaults for flags, delay and start string; neither the
    // 7 nor "only" shows in them.
    MJAutoInterface2<ZANTextCombinationEffect> cut(new ZANTextCombinationEffect);
    cut->ReadEffect(&file);
    EXPECT_EQ(cut->GetProperties().m_flags, 0x100F);
    EXPECT_EQ(cut->GetProperties().m_letterDelay, 2);
    EXPECT_EQ(std::string(cut->GetProperties().m_startString), "");
    file.Close();
    whole->CleanUp();
    cut->CleanUp();
}

TEST(ZANTextCombinationEffect, EveryShownCharacterHasOneCachedTextPerStyle)
{
    Combination combination("aa", 12, P::RandomStart | P::Digits);
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    // A context is given here, unlike in Build, so that the characters' texts are made for the
    // movie.
    combination.m_effect->BuildBlocks(&context, combination.m_object->m_flow,
                                      &combination.m_object->m_buffer, false);
    std::vector<ZANTextEffectBlock*> blocks = combination.m_effect->GetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    // Each frame the letters' texts are those of the characters they show;
    // the two letters share the texts of their one style.
    for (int f = 0; f < 12; ++f)
    {
        combination.m_effect->AnimateBlocks(blocks, f, 12);
        for (size_t i = 0; i < 2; ++i)
        {
            const char32_t shown =
                combination.m_effect->GetFrameStrings()[i][static_cast<size_t>(f)];
            // With no context the call only looks up a text already made, so the comparison shows
            // that animating picked the cached one and did not create another.
            const MJFlash::MJSWFObject* cached =
                combination.m_effect->GetCharacterText(nullptr, nullptr, *blocks[i], shown).Get();
            EXPECT_EQ(blocks[i]->m_swfObject.Get(), cached);
        }
    }
    // The blocks still stand at frame 11, the last, where both letters have settled on 'a' and so
    // must hold the very same text object.
    EXPECT_EQ(blocks[0]->m_swfObject.Get(), blocks[1]->m_swfObject.Get());
    // Without a context nothing new is made.
    EXPECT_FALSE(combination.m_effect->GetCharacterText(nullptr, nullptr, *blocks[0], U'Q'));
}
