// Text effects in published movies, read back by the independent movie
// checker: one text character per block, Combination's letters exchanged
// for the texts of the characters they show, Explode's blocks hidden,
// faded and at rest where the effect says.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"

#include "flash/MJSWFShape.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace
{
// A text effect that masks its first block (the left half of it, cut on the
// stage by the clip rectangle, in the movie by a mask one depth below it)
// and adds one object of its own (a square) above the blocks.
class ZANMaskedBlockTestEffect : public ZANTextEffect
{
public:
    const ZANEffectInfo& GetObjectFactory() const override { return ZANPublishTestEffect::Info(); }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadEffect(ZANStructuredFile*) override {}
    void WriteEffect(ZANStructuredFile*) override {}
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override
    {
        ZANTextEffect::GetExtraPublishDepthLevels(context, below, above);
        above += 2;
    }
    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override
    {
        ZANTextEffect::BuildBlocks(context, flow, buffer, includeSpaces);
        if (GetBlocks().empty())
            return;
        // The blocks one depth up, the mask below the first.
        int top = 0;
        for (ZANTextEffectBlock* block : GetBlocks())
            top = std::max(top, ++block->m_depth);
        ZANTextEffectBlock& first = *GetBlocks().front();
        const MJDrawRect& r = first.m_layoutRect;
        first.m_drawMode = 1;
        first.m_clipRect = MJDrawRect(r.left, r.top, r.left + r.Width() / 2, r.bottom);
        if (context == nullptr)
            return;
        MJGeometry::MJTransformation2D placement;
        if (GetTotalPlacements() > 0)
            placement = GetPlacement(0)->GetTransformation2D();
        auto mask = std::make_unique<ZANEffectBaseObject>();
        MJAutoInterface2<MJFlash::MJSWFShape> cut(new MJFlash::MJSWFShape);
        cut->SetSolidFill(0, 255);
        cut->Rectangle(MJRect(first.m_clipRect.left * 20, first.m_clipRect.top * 20,
                              first.m_clipRect.right * 20, first.m_clipRect.bottom * 20));
        mask->m_swfObject = cut;
        mask->m_depth = first.m_depth - 1;
        mask->m_clipDepth = first.m_depth;
        ConvertTransformation(placement, mask->m_transformation);
        SetBlockMask(first, std::move(mask));
        auto square = std::make_unique<ZANEffectBaseObject>();
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0xFF0000, 255);
        shape->Rectangle(MJRect(0, 0, 200, 200));
        square->m_swfObject = shape;
        square->m_depth = top + 1;
        ConvertTransformation(placement, square->m_transformation);
        AddEffectObject(std::move(square));
    }
    void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int, int) override
    {
        for (ZANTextEffectBlock* block : blocks)
            UpdateBlockTransformation(*block);
    }
};

// A definition that tells of the characters its own character leaves out, as
// the text object does, once per publishing run.
class ZANTellingTextObject : public ZANTextSourceTestObject
{
public:
    using ZANTextSourceTestObject::ZANTextSourceTestObject;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override
    {
        if (context.FirstLeftOutReport(this) && context.GetReport() != nullptr)
            context.GetReport()->ReportWarning(
                "The text \"%s\" holds characters that a movie cannot show (\"%s\"); they are "
                "left out.",
                static_cast<const char*>(GetObjectName()), "\xE4\xB8\xAD");
        return ZANTextSourceTestObject::GetFlashObject(context);
    }
};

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

// Twenty long Combinations show the same few characters over and over: each
// character is one text of the movie, placed again wherever a letter shows it,
// so the movie stays far below the characters a movie can hold.
TEST_F(ZANTextEffectMovieTest, LongCombinationsDefineEachCharacterTheyShowOnce)
{
    using P = ZANTextCombinationEffectProperties;
    constexpr int kFrames = 10000;
    constexpr int kInstances = 20;
    ZANTimeline* timeline = Scene(0, kFrames);
    for (int i = 0; i < kInstances; ++i)
    {
        MJAutoInterface2<ZANTextCombinationEffect> effect(new ZANTextCombinationEffect);
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        effect->SetEffectLength(kFrames, nullptr);
        MJAutoPtr2<P> record(new P);
        record->m_flags = P::RandomStart | P::Digits;
        record->m_letterDelay = 1;
        record->m_seed = i + 1;
        effect->SetProperties(record, nullptr);
        Text(timeline, "ab", effect);
    }
    const std::string path = Path("long.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    const std::vector<std::string> movie = ReadMovie(path);
    ASSERT_FALSE(movie.empty());
    EXPECT_NE(movie[0].find("frames " + std::to_string(kFrames)), std::string::npos) << movie[0];
    // The ten digits and the two letters, and each instance's letters as
    // blocks: the same in all twenty.
    EXPECT_LE(Count(movie, "define text"), 14);
    EXPECT_GE(Count(movie, "define text"), 12);
}

// Characters a movie cannot show are told of once for each text, though the
// text's own character and the effect on it both leave them out.
TEST_F(ZANTextEffectMovieTest, CharactersLeftOutAreToldOnceForEachText)
{
    SetVersion(5);
    ZANTimeline* timeline = Scene(0, 3);
    for (const bool ownCharacterTells : {false, true})
    {
        SCOPED_TRACE(ownCharacterTells ? "the text tells too" : "the effect alone tells");
        MJAutoInterface2<ZANTextSourceTestObject> object(
            ownCharacterTells ? new ZANTellingTextObject("a\xE4\xB8\xAD", 400)
                              : new ZANTextSourceTestObject("a\xE4\xB8\xAD", 400));
        object->SetObjectName(ownCharacterTells ? "Telling" : "Silent", nullptr);
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANTextCombinationEffect> effect(new ZANTextCombinationEffect);
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        effect->SetEffectLength(3, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
    }
    ASSERT_TRUE(PublishTo(Path("left-out.swf"))) << ReportText();
    const std::string report = ReportText();
    for (const char* name : {"\"Silent\"", "\"Telling\""})
    {
        const size_t first = report.find(name);
        EXPECT_NE(first, std::string::npos) << name << "\n" << report;
        EXPECT_EQ(report.find(name, first + 1), std::string::npos) << name << "\n" << report;
    }
}

// Each block's text is laid out from the block's own origin, which its
// placement moves to: a text taller than a text record reaches (32,767
// twips) publishes under an effect as it does alone.
TEST_F(ZANTextEffectMovieTest, ATallTextsBlocksArePlacedFromTheirOwnOrigins)
{
    using P = ZANTextTransitionEffectProperties;
    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<ZANTextTransitionEffect> effect(new ZANTextTransitionEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->SetEffectLength(3, nullptr);
    MJAutoPtr2<P> record(new P);
    record->m_flags = P::Fade;
    effect->SetProperties(record, nullptr);
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "w" + std::to_string(i) + "\n";
    MJAutoInterface2<ZANObjectInstance> instance = Text(timeline, text.c_str(), effect);
    auto* source = dynamic_cast<ZANObjectTextSource*>(instance->GetObjectA().Get());
    ASSERT_NE(source, nullptr);
    ASSERT_GT(source->GetTextSourceFlow()->GetBoundingRect().Height() * 20, 32767);
    ASSERT_TRUE(PublishTo(Path("tall.swf"))) << ReportText();
    EXPECT_EQ(ReportText(), "");
    // Every block placed, each letter's text defined once.
    const std::vector<std::string> movie = ReadMovie(Path("tall.swf"));
    EXPECT_GE(Items(movie, 1).size(), 600u) << Frame(movie, 1).substr(0, 2000);
    EXPECT_GE(Count(movie, "define text"), 11);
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

// A derived effect's mask and object travel with the blocks: the mask is a
// clip layer right below the block it cuts, the object above the blocks,
// every one inside the depths the effect reserves; the effect lets all of
// them go when the run completes.
TEST_F(ZANTextEffectMovieTest, ABlocksMaskAndAnObjectOfTheEffectsOwnArePlacedAtTheirDepths)
{
    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<ZANMaskedBlockTestEffect> effect(new ZANMaskedBlockTestEffect);
    effect->InsertPlacement(ZANPublishPlacement(0, 100, 200), 0, nullptr);
    effect->SetEffectLength(2, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance = Text(timeline, "ab", effect);
    const std::string path = Path("masked.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    EXPECT_TRUE(effect->GetEffectObjects().empty()) << "the run's objects are let go";
    const std::vector<std::string> movie = ReadMovie(path);

    // The instance at d = 1: the mask at d + 1 clipping the first letter at
    // d + 2, the second letter at d + 3, the square at d + 4; each placed
    // once, as nothing moves.
    std::map<int, std::string> placed;
    const std::regex item(R"(new (\d+) char \d+(.*))");
    for (const std::string& line : Items(movie, 1))
    {
        std::smatch match;
        if (std::regex_match(line, match, item))
            placed[std::stoi(match[1])] = match[2];
    }
    ASSERT_EQ(placed.size(), 4u) << Frame(movie, 1);
    const int d = placed.begin()->first - 1;
    EXPECT_EQ(placed.count(d + 1), 1u) << Frame(movie, 1);
    EXPECT_NE(placed[d + 1].find("clip " + std::to_string(d + 2)), std::string::npos)
        << Frame(movie, 1);
    for (int depth : {d + 2, d + 3, d + 4})
    {
        ASSERT_EQ(placed.count(depth), 1u) << Frame(movie, 1);
        EXPECT_EQ(placed[depth].find("clip"), std::string::npos) << Frame(movie, 1);
    }
    EXPECT_EQ(Frame(movie, 2).find("new"), std::string::npos) << Frame(movie, 2);

    // The stage: the first letter through its clip rectangle, the second
    // straight onto the target.
    auto* object = dynamic_cast<ZANTextSourceTestObject*>(instance->GetObjectA().Get());
    effect->BuildBlocks(nullptr, object->m_flow, &object->m_buffer, false);
    ASSERT_EQ(effect->GetBlocks().size(), 2u);
    EXPECT_EQ(effect->GetBlocks()[0]->m_drawMode, 1);
    EXPECT_EQ(effect->GetBlocks()[0]->m_mask, nullptr) << "the stage draws no mask";
    EXPECT_EQ(effect->GetEffectObjects().size(), 2u);
    effect->ClearBlocks();
}

// The Marquee's page mask is placed once, on the depth below the lines, and
// clips them all; a line is placed only while it overlaps the page. A text
// without lines has no mask.
TEST_F(ZANTextEffectMovieTest, TheMarqueesMaskClipsItsLinesWhichComeAndGoWithThePage)
{
    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<ZANTextMarqueeEffect> effect(new ZANTextMarqueeEffect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->SetEffectLength(3, nullptr);
    Text(timeline, "ab", effect);
    MJAutoInterface2<ZANTextMarqueeEffect> empty(new ZANTextMarqueeEffect);
    empty->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    empty->SetEffectLength(3, nullptr);
    Text(timeline, "", empty);
    const std::string path = Path("marquee.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    const std::vector<std::string> movie = ReadMovie(path);

    // Frame 1: the line stands at the page's right edge, unseen; only the
    // mask is placed, and nothing of the empty text clips.
    const std::regex mask(R"(new (\d+) char \d+ clip (\d+))");
    int maskDepth = -1;
    for (const std::string& item : Items(movie, 1))
    {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(item, match, mask)) << Frame(movie, 1);
        ASSERT_EQ(maskDepth, -1) << "one mask: " << Frame(movie, 1);
        maskDepth = std::stoi(match[1]);
        EXPECT_EQ(std::stoi(match[2]), maskDepth + 1);
    }
    ASSERT_NE(maskDepth, -1) << Frame(movie, 1);
    // Frame 2: the line half way, 400 - (20 + 400) / 2 = 190 pixels in.
    const std::vector<std::string> middle = Items(movie, 2);
    ASSERT_EQ(middle.size(), 1u) << Frame(movie, 2);
    EXPECT_EQ(middle[0].rfind("new " + std::to_string(maskDepth + 1) + " char", 0), 0u)
        << middle[0];
    EXPECT_NE(middle[0].find(" at 3800,0"), std::string::npos) << middle[0];
    // Frame 3: gone past the left edge.
    EXPECT_EQ(Items(movie, 3), std::vector<std::string>{"remove " + std::to_string(maskDepth + 1)})
        << Frame(movie, 3);
}

// Reveal and Scroll mask every block from the depth right below it; the
// other types take one depth a block.
TEST_F(ZANTextEffectMovieTest, ARevealTransitionMasksEveryBlockFromTheDepthBelowIt)
{
    using P = ZANTextTransitionEffectProperties;
    ZANTimeline* timeline = Scene(0, 3);
    auto transition = [&](int flags)
    {
        MJAutoInterface2<ZANTextTransitionEffect> effect(new ZANTextTransitionEffect);
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        effect->SetEffectLength(3, nullptr);
        MJAutoPtr2<P> record(new P);
        record->m_flags = flags;
        record->m_overlap = 100;
        effect->SetProperties(record, nullptr);
        Text(timeline, "ab", effect);
    };
    transition(P::Reveal);
    transition(P::Fade);
    const std::string path = Path("transition.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    const std::vector<std::string> movie = ReadMovie(path);

    std::map<int, std::string> placed;
    const std::regex item(R"(new (\d+) char \d+(.*))");
    for (const std::string& line : Items(movie, 1))
    {
        std::smatch match;
        if (std::regex_match(line, match, item))
            placed[std::stoi(match[1])] = match[2];
    }
    // The Reveal's masks and blocks, then the Fade's two blocks.
    ASSERT_EQ(placed.size(), 6u) << Frame(movie, 1);
    std::vector<int> depths;
    for (const auto& [depth, rest] : placed)
        depths.push_back(depth);
    const int d = depths[0] - 1;
    EXPECT_NE(placed[d + 1].find("clip " + std::to_string(d + 2)), std::string::npos);
    EXPECT_NE(placed[d + 3].find("clip " + std::to_string(d + 4)), std::string::npos);
    for (int depth : {d + 2, d + 4})
        EXPECT_EQ(placed[depth].find("clip"), std::string::npos) << placed[depth];
    int clips = 0;
    for (const auto& [depth, rest] : placed)
        clips += rest.find("clip") != std::string::npos ? 1 : 0;
    EXPECT_EQ(clips, 2) << Frame(movie, 1);
}
