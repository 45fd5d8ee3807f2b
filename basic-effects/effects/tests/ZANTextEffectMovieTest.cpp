// Text effects in published movies, read back by the independent movie
// checker: one text character per block, Combination's letters exchanged
// for the texts of the characters they show, Explode's blocks hidden,
// faded and at rest where the effect says.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"

#include <map>
#include <regex>
#include <sstream>

namespace
{
class ZANTextEffectMovieTest : public ZANPublishTest
{
protected:
    MJAutoInterface2<ZANObjectInstance> Text(ZANTimeline* timeline, const char* text,
                                             const MJAutoInterface2<ZANEffect>& effect)
    {
        MJAutoInterface2<ZANTextSourceTestObject> object(new ZANTextSourceTestObject(text, 400));
        object->SetObjectName("Text", nullptr);
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }
    // The frame's items, split.
    static std::vector<std::string> Items(const std::vector<std::string>& movie, int frame)
    {
        std::vector<std::string> items;
        std::stringstream line(Frame(movie, frame));
        for (std::string item; std::getline(line, item, '|');)
        {
            const size_t first = item.find_first_not_of(' ');
            const size_t last = item.find_last_not_of(' ');
            if (first != std::string::npos)
                items.push_back(item.substr(first, last - first + 1));
        }
        return items;
    }
    static int Count(const std::vector<std::string>& movie, const std::string& prefix)
    {
        int count = 0;
        for (const std::string& line : movie)
            count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(ZANTextEffectMovieTest, CombinationExchangesEachLettersTextForTheCharacterItShows)
{
    using P = ZANTextCombinationEffectProperties;
    ZANTimeline* timeline = Scene(0, 6);
    MJAutoInterface2<ZANTextCombinationEffect> effect(new ZANTextCombinationEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->SetEffectLength(6, nullptr);
    MJAutoPtr2<P> record(new P);
    record->m_flags = P::RandomStart | P::Digits;
    record->m_letterDelay = 1;
    effect->SetProperties(record, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance = Text(timeline, "ab", effect);
    const std::string path = Path("combination.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    const std::vector<std::string> movie = ReadMovie(path);

    // The strings the letters run through, as the stage builds them.
    auto* object = dynamic_cast<ZANTextSourceTestObject*>(instance->GetObjectA().Get());
    effect->BuildBlocks(nullptr, object->m_flow, &object->m_buffer, false);
    const std::vector<std::u32string> strings = effect->GetFrameStrings();
    effect->ClearBlocks();
    ASSERT_EQ(strings.size(), 2u);

    // Frame 1 places both letters; the lower depth is the first letter.
    const std::regex placed(R"((new|replace) (\d+) char (\d+).*)");
    std::map<int, int> letterOfDepth;
    std::map<char32_t, int> characterText;
    std::map<int, int> textOfDepth;
    for (int f = 1; f <= 6; ++f)
    {
        SCOPED_TRACE("frame " + std::to_string(f));
        std::map<int, int> replaced;
        for (const std::string& item : Items(movie, f))
        {
            std::smatch match;
            if (!std::regex_match(item, match, placed))
                continue;
            const int depth = std::stoi(match[2]);
            if (f == 1)
            {
                EXPECT_EQ(match[1], "new");
                letterOfDepth.emplace(depth, static_cast<int>(letterOfDepth.size()));
            }
            replaced[depth] = std::stoi(match[3]);
        }
        if (f == 1)
        {
            ASSERT_EQ(letterOfDepth.size(), 2u);
        }
        for (const auto& [depth, letter] : letterOfDepth)
        {
            const std::u32string& string = strings[static_cast<size_t>(letter)];
            const char32_t shown = string[static_cast<size_t>(f - 1)];
            const bool changed = f == 1 || shown != string[static_cast<size_t>(f - 2)];
            EXPECT_EQ(replaced.count(depth) == 1, changed) << "letter " << letter;
            if (replaced.count(depth))
                textOfDepth[depth] = replaced[depth];
            // One text per character, whichever letter shows it.
            const auto [known, fresh] = characterText.emplace(shown, textOfDepth[depth]);
            EXPECT_EQ(known->second, textOfDepth[depth]) << "letter " << letter;
            (void)fresh;
        }
    }
    // The last frame shows the text itself.
    EXPECT_EQ(strings[0].back(), U'a');
    EXPECT_EQ(strings[1].back(), U'b');
    EXPECT_EQ(Count(movie, "define text"), static_cast<int>(characterText.size()));
}

TEST_F(ZANTextEffectMovieTest, ExplodeHidesFadesAndBringsTheBlocksToRest)
{
    using P = ZANTextExplodeEffectProperties;
    ZANTimeline* timeline = Scene(0, 5);
    MJAutoInterface2<ZANTextExplodeEffect> effect(new ZANTextExplodeEffect);
    effect->InsertPlacement(ZANPublishPlacement(0, 1000, 2000), 0, nullptr);
    effect->SetEffectLength(5, nullptr);
    MJAutoPtr2<P> record(new P);
    record->m_overlap = 100;
    record->m_blockSettings.m_division = ZANTextEffect::DivideWords;
    effect->SetProperties(record, nullptr);
    Text(timeline, "ab cd", effect);
    const std::string path = Path("explode.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    const std::vector<std::string> movie = ReadMovie(path);

    EXPECT_EQ(Count(movie, "define text"), 2);
    // Progress 0 with On: nothing shows.
    for (const std::string& item : Items(movie, 1))
        EXPECT_EQ(item.find("char"), std::string::npos) << item;
    // Frame 3 of 5, both blocks at progress 0.4: faded to 1 - 0.6², turned
    // and moved (placed in frame 2).
    const std::regex faded(R"(move (\d+) matrix .* colour 256,256,256,(\d+)\+0,0,0,0)");
    int shown = 0;
    for (const std::string& item : Items(movie, 3))
    {
        std::smatch match;
        if (std::regex_match(item, match, faded))
        {
            ++shown;
            EXPECT_NEAR(std::stoi(match[2]), 164, 1) << item;
        }
    }
    EXPECT_EQ(shown, 2) << Frame(movie, 3);
    // The last frame: every block in its place, whole; "cd" 30 pixels right
    // of "ab", both moved with the placement.
    const std::vector<std::string> last = Items(movie, 5);
    const std::regex rest(R"(move (\d+) at (-?\d+),(-?\d+) colour 256,256,256,256\+0,0,0,0)");
    std::vector<std::pair<int, int>> places;
    for (const std::string& item : last)
    {
        std::smatch match;
        if (std::regex_match(item, match, rest))
            places.emplace_back(std::stoi(match[2]), std::stoi(match[3]));
    }
    ASSERT_EQ(places.size(), 2u) << Frame(movie, 5);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places[0], std::make_pair(1000, 2000));
    EXPECT_EQ(places[1], std::make_pair(1000 + 30 * 20, 2000));
}
