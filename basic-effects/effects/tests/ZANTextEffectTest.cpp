// The text effects' shared part: the blocks a text is cut into (letters,
// words, lines), their depths and items, each block's movie text placed
// where the stage draws it, the depth reserve, the stage drawing of the
// blocks and the polygon copy; then the block effects' order tables and
// time slices and their common record in the project file.

#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic/MJImage2.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFText.h"
#include "flash/tests/SWFTestReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace
{

// A block effect whose blocks keep the progress they were given.
class ZANTestBlockEffectProperties : public ZANTextBlockEffectProperties
{
public:
    void Read(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, "Text/Test");
    }
    void Write(ZANStructuredFile* file) const override
    {
        ZANStructuredFolder folder(*file, 0);
        WriteBlockProperties(file);
    }
};

class ZANTestBlockEffect : public ZANTextBlockEffect
{
public:
    using ZANTextEffect::UpdateBlockTransformation;

    const ZANEffectInfo& GetObjectFactory() const override { return ZANPublishTestEffect::Info(); }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadEffect(ZANStructuredFile*) override {}
    void WriteEffect(ZANStructuredFile*) override {}
    ZANTextBlockEffectProperties& GetBlockProperties() override { return m_properties; }
    const ZANTextBlockEffectProperties& GetBlockProperties() const override { return m_properties; }
    void AnimateBlock(ZANTextEffectBlock& block, double t, int) override { m_progress[&block] = t; }
    // The progress of each block at the frame, in text order.
    std::vector<double> Progress(int frame, int length)
    {
        std::vector<ZANTextEffectBlock*> blocks = GetBlocks();
        AnimateBlocks(blocks, frame, length);
        std::vector<double> progress;
        for (ZANTextEffectBlock* block : blocks)
            progress.push_back(m_progress[block]);
        return progress;
    }

    ZANTestBlockEffectProperties m_properties;
    std::map<const ZANTextEffectBlock*, double> m_progress;
};

// The effect on an instance of a text definition, with the instance at the
// depth given as it is while a movie is published.
struct TextOnStage
{
    MJAutoInterface2<ZANTextSourceTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANTestBlockEffect> m_effect;
    MJSWFEditorMovie m_movie;

    TextOnStage(const char* text, int width, int depth = 5)
        : m_object(new ZANTextSourceTestObject(text, width)), m_instance(new ZANObjectInstance),
          m_effect(new ZANTestBlockEffect)
    {
        m_effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_effect->SetEffectLength(10, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
        MJAutoPtr2<ZANObjectInstancePublishInfo> info(new ZANObjectInstancePublishInfo(m_instance));
        info->SetDepths(depth, 0, 100);
        m_instance->SetPublishInfo(info);
    }
    ~TextOnStage()
    {
        m_effect->ClearBlocks();
        m_instance->CleanUp();
    }
    void Build(unsigned division, bool spaces = false, bool publish = false)
    {
        m_effect->m_properties.m_blockSettings.m_division = division;
        ZANPublishContext context(m_movie, nullptr);
        m_effect->BuildBlocks(publish ? &context : nullptr, m_object->m_flow, &m_object->m_buffer,
                              spaces);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ZANTextEffectBlock* block : m_effect->GetBlocks())
            texts.push_back(static_cast<const char*>(block->m_text));
        return texts;
    }
    // The movie records of block i's text.
    std::vector<SWFTest::TextRecord> Records(int i) const
    {
        auto* text = dynamic_cast<MJFlash::MJSWFText*>(
            m_effect->GetBlocks().at(static_cast<size_t>(i))->m_swfObject.Get());
        if (text == nullptr)
            return {};
        MJFlash::MJSWFFile file(8);
        EXPECT_TRUE(file.Define(text)) << static_cast<const char*>(file.GetError());
        SWFTest::BitReader r(file.GetOutput().GetBytes());
        return SWFTest::ReadTextRecords(SWFTest::ReadTags(r, file.GetOutput().GetSize()));
    }
};

using Texts = std::vector<std::string>;

} // namespace

TEST(ZANTextEffect, TheTextIsCutIntoLettersWordsOrLinesAtDepthsOverTheInstance)
{
    const struct
    {
        const char* text;
        int width;
        unsigned division;
        bool spaces;
        Texts blocks;
    } cases[] = {
        {"A  b", 200, ZANTextEffect::DivideLetters, false, {"A", "b"}},
        {"A  b", 200, ZANTextEffect::DivideLetters, true, {"A", " ", " ", "b"}},
        {"ab  cd e", 200, ZANTextEffect::DivideWords, false, {"ab", "cd", "e"}},
        // Two lines of a page 60 pixels wide.
        {"abc def ghi", 60, ZANTextEffect::DivideLines, false, {"abc ", "def ", "ghi"}},
        {"ab cd", 200, ZANTextEffect::DivideLines, false, {"ab cd"}},
        // A word longer than the line is cut where the line ends; as words it
        // is one block across the lines.
        {"abcdefgh", 50, ZANTextEffect::DivideWords, false, {"abcdefgh"}},
        {"abcdefgh", 50, ZANTextEffect::DivideLines, false, {"abcde", "fgh"}},
        // Characters of several bytes are one letter each.
        {"\xC3\xA9t\xC3\xA9",
         200,
         ZANTextEffect::DivideLetters,
         false,
         {"\xC3\xA9", "t", "\xC3\xA9"}},
        {"", 200, ZANTextEffect::DivideLetters, false, {}},
        {"ab", 200, 7, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " division " + std::to_string(c.division));
        TextOnStage stage(c.text, c.width);
        stage.Build(c.division, c.spaces);
        EXPECT_EQ(stage.Texts(), c.blocks);
        // From the instance's depth 5 up, one each.
        for (size_t i = 0; i < stage.m_effect->GetBlocks().size(); ++i)
            EXPECT_EQ(stage.m_effect->GetBlocks()[i]->m_depth, 6 + static_cast<int>(i));
    }
}

TEST(ZANTextEffect, AStyleChangeInsideAWordGivesOneBlockWithTwoItemsAndTwoRecords)
{
    TextOnStage stage("abcd ef", 200);
    stage.m_object->Restyle(2, 4, [](MJATextItemStyle& style) { style.SetFontSize(200); });
    stage.Build(ZANTextEffect::DivideWords, false, true);
    ASSERT_EQ(stage.Texts(), (Texts{"abcd", "ef"}));
    const ZANTextEffectBlock& word = *stage.m_effect->GetBlocks()[0];
    ASSERT_EQ(word.m_items.size(), 2u);
    EXPECT_EQ(word.m_items[0].m_layoutRect.left, 0);
    EXPECT_EQ(word.m_items[0].m_layoutRect.right, 20);
    // The larger letters are 20 pixels each.
    EXPECT_EQ(word.m_items[1].m_layoutRect.left, 20);
    EXPECT_EQ(word.m_items[1].m_layoutRect.right, 60);
    EXPECT_EQ(word.m_layoutRect.right, 60);

    const std::vector<SWFTest::TextRecord> records = stage.Records(0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].height, MJFlash::MJSWFText::HeightInTwips(10));
    EXPECT_EQ(records[1].height, MJFlash::MJSWFText::HeightInTwips(20));
    EXPECT_EQ(records[1].x, 20 * 20);
    EXPECT_EQ(records[0].advances, (std::vector<int>{200, 200}));
    EXPECT_EQ(records[1].advances, (std::vector<int>{400, 400}));
    // Both on the line's baseline: the small letters sit lower in their
    // cells, which the line aligns.
    const int baseline = word.m_baseline - word.m_layoutRect.top;
    EXPECT_EQ(records[1].y, baseline * 20);
    EXPECT_EQ(records[0].y, baseline * 20);
}

TEST(ZANTextEffect, AWordThatGoesOnIntoTheNextLineIsPublishedWhereTheStageShowsIt)
{
    // "abcde" fills the first line of 50 pixels, "fgh" starts the second.
    TextOnStage stage("abcdefgh", 50);
    stage.Build(ZANTextEffect::DivideWords, false, true);
    ASSERT_EQ(stage.Texts(), (Texts{"abcdefgh"}));
    ZANTextEffectBlock& word = *stage.m_effect->GetBlocks()[0];
    ASSERT_EQ(word.m_items.size(), 2u);
    EXPECT_EQ(word.m_items[0].m_layoutRect, MJDrawRect(0, 0, 50, 10));
    EXPECT_EQ(word.m_items[1].m_layoutRect, MJDrawRect(0, 10, 30, 20));
    EXPECT_EQ(word.m_layoutRect, MJDrawRect(0, 0, 50, 20));

    // The movie puts the text's origin at the block's layout origin; each
    // record starts at its item's cell under it, on its own baseline.
    stage.m_effect->UpdateBlockTransformation(word);
    EXPECT_EQ(word.m_transformation.GetTX(), 0);
    EXPECT_EQ(word.m_transformation.GetTY(), 0);
    const std::vector<SWFTest::TextRecord> records = stage.Records(0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].x, 0);
    EXPECT_EQ(records[0].y, 8 * 20);
    EXPECT_EQ(records[0].advances.size(), 5u);
    EXPECT_EQ(records[1].x, 0);
    EXPECT_EQ(records[1].y, (10 + 8) * 20);
    EXPECT_EQ(records[1].advances.size(), 3u);
}

TEST(ZANTextEffect, ABlockOnALaterPartOfTheLineIsPlacedFromItsOwnOrigin)
{
    TextOnStage stage("ab cd", 200);
    stage.Build(ZANTextEffect::DivideWords, false, true);
    ZANTextEffectBlock& second = *stage.m_effect->GetBlocks()[1];
    stage.m_effect->UpdateBlockTransformation(second);
    EXPECT_EQ(second.m_transformation.GetTX(), 30 * 20);
    const std::vector<SWFTest::TextRecord> records = stage.Records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x, 0);
    EXPECT_EQ(records[0].y, 8 * 20);
}

TEST(ZANTextEffect, TabsAndLineFeedsAddNoGlyphAndAfterATabTheTextGoesOnWhereTheStageDrawsIt)
{
    TextOnStage stage("a\tb\ncd", 200);
    stage.Build(ZANTextEffect::DivideLines, false, true);
    ASSERT_EQ(stage.Texts(), (Texts{"a\tb\n", "cd"}));
    const std::vector<SWFTest::TextRecord> records = stage.Records(0);
    // "a", then "b" in a record of its own past the tab's cell.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].advances, (std::vector<int>{200}));
    EXPECT_TRUE(records[1].hasX);
    EXPECT_EQ(records[1].x, 20 * 20);
    EXPECT_EQ(records[1].advances, (std::vector<int>{200}));
}

// A character the font has no glyph for would be an empty glyph in the
// movie: it is left out, and the next one goes on where the stage draws it.
TEST(ZANTextEffect, ACharacterNoFontHasIsLeftOutAndTheTextGoesOnWhereTheStageDrawsIt)
{
    const char* text = "a\xE6\x97\xA5"
                       "b";
    // With a glyph: one record of three characters.
    TextOnStage whole(text, 200);
    whole.Build(ZANTextEffect::DivideLines, false, true);
    const std::vector<SWFTest::TextRecord> all = whole.Records(0);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].advances.size(), 3u);

    TextOnStage stage(text, 200);
    stage.m_object->m_noGlyphs = U"\u65E5";
    stage.Build(ZANTextEffect::DivideLines, false, true);
    const std::vector<SWFTest::TextRecord> records = stage.Records(0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].advances, (std::vector<int>{all[0].advances[0]}));
    EXPECT_TRUE(records[1].hasX);
    EXPECT_EQ(records[1].x, all[0].advances[0] + all[0].advances[1]);
    EXPECT_EQ(records[1].advances, (std::vector<int>{all[0].advances[2]}));
}

TEST(ZANTextEffect, SubscriptAndSuperscriptArePublishedAtSixTenthsOfTheSize)
{
    for (const bool subscript : {true, false})
    {
        TextOnStage stage("ab", 200);
        stage.m_object->Restyle(0, 2,
                                [&](MJATextItemStyle& style)
                                {
                                    style.SetFontSize(240);
                                    if (subscript)
                                        style.SetSubscript(true);
                                    else
                                        style.SetSuperscript(true);
                                });
        stage.Build(ZANTextEffect::DivideLetters, false, true);
        const std::vector<SWFTest::TextRecord> records = stage.Records(0);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].height, MJFlash::MJSWFText::HeightInTwips(14));
    }
}

TEST(ZANTextEffect, AnUnderlinedBlockIsASpriteOfItsTextAndItsUnderlines)
{
    TextOnStage stage("ab cd", 200);
    stage.m_object->Restyle(0, 2, [](MJATextItemStyle& style) { style.SetUnderline(true); });
    stage.Build(ZANTextEffect::DivideWords, false, true);
    ASSERT_EQ(stage.Texts(), (Texts{"ab", "cd"}));
    EXPECT_NE(
        dynamic_cast<MJFlash::MJSWFSprite*>(stage.m_effect->GetBlocks()[0]->m_swfObject.Get()),
        nullptr);
    EXPECT_NE(dynamic_cast<MJFlash::MJSWFText*>(stage.m_effect->GetBlocks()[1]->m_swfObject.Get()),
              nullptr);
}

// A text record reaches 32,767 twips (about 1,640 pixels) from its text's
// origin: a line block whose second style run, or whose text after a
// character no font has, starts further along is a sprite of two texts, the
// second placed where those letters start, rather than a movie that cannot
// be written.
TEST(ZANTextEffect, ALongLinesFarRunIsASecondTextPlacedWhereTheRunStarts)
{
    const std::string line(200, 'w'); // 2,000 pixels: 40,000 twips
    for (const bool restyle : {true, false})
    {
        SCOPED_TRACE(restyle ? "a second style run" : "after a character no font has");
        // The last two letters in another colour, or after a letter left out.
        const std::string text = line + (restyle ? "xy" : "\xE6\x97\xA5xy");
        TextOnStage stage(text.c_str(), 3000);
        if (restyle)
            stage.m_object->Restyle(200, 202,
                                    [](MJATextItemStyle& style) { style.SetColour(0xFF0000FFu); });
        else
            stage.m_object->m_noGlyphs = U"\u65E5";
        stage.Build(ZANTextEffect::DivideLines, false, true);
        ASSERT_EQ(stage.m_effect->GetBlocks().size(), 1u);
        const ZANTextEffectBlock& block = *stage.m_effect->GetBlocks()[0];
        // Where the far letters start: their run's cell, or the end of the
        // letter left out (the line's 200 letters and its 3 bytes).
        const ZANTextEffectBlockItem& last = block.m_items.back();
        const int farStart = (last.m_layoutRect.left - block.m_layoutRect.left +
                              (restyle ? 0 : last.m_extents.at(202))) *
                             20;
        ASSERT_GT(farStart, 32767);

        auto* sprite = dynamic_cast<MJFlash::MJSWFSprite*>(block.m_swfObject.Get());
        ASSERT_NE(sprite, nullptr);
        MJFlash::MJSWFFile file(8);
        ASSERT_TRUE(file.Define(sprite)) << static_cast<const char*>(file.GetError());
        SWFTest::BitReader r(file.GetOutput().GetBytes());
        const std::vector<SWFTest::Tag> tags = SWFTest::ReadTags(r, file.GetOutput().GetSize());
        // The texts in the order defined, then where the sprite puts each.
        std::vector<std::vector<SWFTest::TextRecord>> texts;
        std::vector<int> placedX;
        for (const SWFTest::Tag& tag : tags)
        {
            if (tag.code == 11 || tag.code == 33)
                texts.push_back(SWFTest::ReadTextRecords({tag}));
            if (tag.code == 39)
                for (const SWFTest::SpritePlacement& placed : SWFTest::ReadSpritePlacements(tag))
                    placedX.push_back(placed.matrix.tx);
        }
        ASSERT_EQ(texts.size(), 2u);
        ASSERT_EQ(placedX.size(), 2u);
        // The long run from the block's origin; the far letters from their own.
        EXPECT_EQ(placedX[0], 0);
        ASSERT_FALSE(texts[0].empty());
        EXPECT_EQ(texts[0][0].x, 0);
        EXPECT_EQ(texts[0][0].advances.size(), 200u);
        EXPECT_EQ(placedX[1], farStart);
        ASSERT_EQ(texts[1].size(), 1u);
        EXPECT_EQ(texts[1][0].x, 0);
        EXPECT_EQ(texts[1][0].y, texts[0][0].y);
        EXPECT_EQ(texts[1][0].advances, (std::vector<int>{200, 200}));
        if (restyle)
        {
            EXPECT_EQ(texts[1][0].colour, (std::array<int, 4>{255, 0, 0, 255}));
        }
    }
}

TEST(ZANTextEffect, TheDepthReserveIsTheTextsLengthAndNothingForAnObjectWithoutText)
{
    TextOnStage stage("A  b\ncd", 200);
    ZANPublishContext context(stage.m_movie, nullptr);
    int below = -7, above = -7;
    stage.m_effect->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 7);

    MJAutoInterface2<ZANObjectInstance> square(new ZANObjectInstance);
    MJAutoInterface2<ZANTestBlockEffect> effect(new ZANTestBlockEffect);
    square->SetObject(MJAutoInterface2<ZANObject>(new ZANPublishTestObject));
    square->InsertEffect(effect, 0, nullptr);
    below = above = -7;
    effect->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 0);
    EXPECT_FALSE(effect->CanApplyTo(square->GetObjectA()));
    EXPECT_TRUE(effect->CanApplyTo(stage.m_instance->GetObjectA()));
    square->CleanUp();
}

TEST(ZANTextEffect, TheStageDrawsEveryShownBlockAtItsFrameAndPastTheEndAtTheLast)
{
    TextOnStage stage("ab", 200);
    stage.m_effect->m_properties.m_overlap = 0;
    MJVEDrawBuffer target;
    ASSERT_TRUE(target.Create(40, 20, 32, nullptr));
    ZANDrawInfo info(MJVEDisplayInfo{3, 4, 500}, &target.GetDC());
    info.m_drawBuffer = &target;
    // Frame 30 is past the effect's ten frames: the last frame, every block
    // at progress 1.
    info.m_frame = 30;
    stage.m_object->m_buffer.m_log.clear();
    stage.m_effect->DrawInstance(info);
    EXPECT_EQ(stage.m_object->m_buffer.m_log,
              (std::vector<std::string>{"a at 3,4 alpha 1.00", "b at 13,4 alpha 1.00"}));
    for (const auto& [block, t] : stage.m_effect->m_progress)
        EXPECT_EQ(t, 1.0);
    // Nothing stays from a drawing.
    EXPECT_TRUE(stage.m_effect->GetBlocks().empty());
}

TEST(ZANTextEffect, APolygonCopiesTheSourceInsideItBlendedByTheSourcesAlpha)
{
    MJImage2 source, target;
    ASSERT_TRUE(source.Create(8, 8, 32, nullptr));
    ASSERT_TRUE(target.Create(10, 10, 32, nullptr));
    auto pixel = [](const MJImage2& image, int x, int y) -> std::uint32_t&
    { return *reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(x, y)); };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixel(source, x, y) = x < 4 ? 0xFF0000FFu : 0x80FF0000u;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            pixel(target, x, y) = 0xFF000000u;
    // A square of the source from (2, 2) to (6, 6), drawn one pixel right
    // and down; either winding.
    for (const bool clockwise : {true, false})
    {
        const MJDrawPoint square[4] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
        const MJDrawPoint reversed[4] = {{2, 2}, {2, 6}, {6, 6}, {6, 2}};
        MJImage2 copy;
        ASSERT_TRUE(copy.Create(10, 10, 32, nullptr));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                pixel(copy, x, y) = pixel(target, x, y);
        ZANTextEffect::BlitPolygon(source, copy, clockwise ? square : reversed, 4,
                                   MJDrawPoint(1, 1));
        EXPECT_EQ(pixel(copy, 3, 3), 0xFF0000FFu);
        // Half covered: red over black at 128/255.
        EXPECT_EQ(pixel(copy, 6, 3), 0xFF800000u);
        // The right and bottom edges are left out.
        EXPECT_EQ(pixel(copy, 7, 3), 0xFF000000u);
        EXPECT_EQ(pixel(copy, 3, 7), 0xFF000000u);
        EXPECT_EQ(pixel(copy, 2, 3), 0xFF000000u);
    }
    // Fewer than three corners copy nothing.
    const MJDrawPoint line[2] = {{0, 0}, {5, 5}};
    ZANTextEffect::BlitPolygon(source, target, line, 2, MJDrawPoint(0, 0));
    EXPECT_EQ(pixel(target, 1, 1), 0xFF000000u);
}

// Block effects: order and time slices.

TEST(ZANTextBlockEffect, TheOrderTableFollowsTheOrderAndTheGroups)
{
    const struct
    {
        unsigned flags;
        int factor;
        std::vector<int> order;
    } cases[] = {
        {ZANTextBlockSettings::OrderForward, 2, {0, 1, 2, 3, 4}},
        {ZANTextBlockSettings::OrderBackward, 2, {4, 3, 2, 1, 0}},
        {ZANTextBlockSettings::OrderBackward | ZANTextBlockSettings::ms_alternate_flag,
         2,
         {0, 1, 0, 1, 0}},
        {ZANTextBlockSettings::OrderForward | ZANTextBlockSettings::ms_alternate_flag,
         2,
         {0, 1, 0, 1, 0}},
        // A factor below 1 from a file runs everything as one group.
        {ZANTextBlockSettings::OrderBackward | ZANTextBlockSettings::ms_alternate_flag,
         0,
         {0, 0, 0, 0, 0}},
        {ZANTextBlockSettings::OrderRandom | ZANTextBlockSettings::ms_alternate_flag,
         -3,
         {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags) + " factor " + std::to_string(c.factor));
        TextOnStage stage("abcde", 200);
        stage.m_effect->m_properties.m_blockSettings.m_flags = c.flags;
        stage.m_effect->m_properties.m_blockSettings.m_factor = c.factor;
        stage.Build(ZANTextEffect::DivideLetters);
        EXPECT_EQ(stage.m_effect->GetBlockOrder(), c.order);
        // Nothing divides by zero on the way.
        for (const double t : stage.m_effect->Progress(3, 10))
            EXPECT_TRUE(t >= 0 && t <= 1);
    }
}

TEST(ZANTextBlockEffect, RandomOrderRepeatsForItsSeedAndGroupsLargerThanTheTextFit)
{
    auto order = [](int seed, unsigned flags, int factor)
    {
        TextOnStage stage("abcdefgh", 200);
        stage.m_effect->m_properties.m_seed = seed;
        stage.m_effect->m_properties.m_blockSettings.m_flags = flags;
        stage.m_effect->m_properties.m_blockSettings.m_factor = factor;
        stage.Build(ZANTextEffect::DivideLetters);
        std::vector<int> first = stage.m_effect->GetBlockOrder();
        stage.Build(ZANTextEffect::DivideLetters);
        EXPECT_EQ(stage.m_effect->GetBlockOrder(), first) << "the same on every build";
        return first;
    };
    const unsigned random = ZANTextBlockSettings::OrderRandom;
    const std::vector<int> one = order(1, random, 2);
    std::vector<int> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(one, sorted);
    EXPECT_NE(order(2, random, 2), one);

    // Forty groups over eight letters: the places shuffled are forty, the
    // table holds the letters' eight.
    const std::vector<int> groups = order(1, random | ZANTextBlockSettings::ms_alternate_flag, 40);
    ASSERT_EQ(groups.size(), 8u);
    for (const int place : groups)
        EXPECT_TRUE(place >= 0 && place < 40) << place;
    // Three groups over eight letters repeat the shuffled three.
    const std::vector<int> three = order(1, random | ZANTextBlockSettings::ms_alternate_flag, 3);
    for (size_t i = 3; i < three.size(); ++i)
        EXPECT_EQ(three[i], three[i % 3]);
}

TEST(ZANTextBlockEffect, BlocksRunOnOverlappingSlicesAndAllEndOnTheLastFrame)
{
    // Overlap 50, four places, 25 frames: slices of 10 frames, 5 apart.
    const int starts[] = {0, 5, 10, 15};
    for (int place = 0; place < 4; ++place)
    {
        SCOPED_TRACE(place);
        EXPECT_EQ(ZANTextBlockEffect::BlockProgress(place, 4, starts[place], 25, 50), 0.0);
        EXPECT_DOUBLE_EQ(ZANTextBlockEffect::BlockProgress(place, 4, starts[place] + 5, 25, 50),
                         0.5);
        EXPECT_EQ(ZANTextBlockEffect::BlockProgress(place, 4, starts[place] + 10, 25, 50), 1.0);
        EXPECT_EQ(ZANTextBlockEffect::BlockProgress(place, 4, 24, 25, 50), 1.0);
    }
    // Before its slice exactly 0, after it exactly 1.
    EXPECT_EQ(ZANTextBlockEffect::BlockProgress(3, 4, 2, 25, 50), 0.0);
    EXPECT_EQ(ZANTextBlockEffect::BlockProgress(0, 4, 20, 25, 50), 1.0);
    // Together: every block over the whole length; separate: one after
    // another.
    EXPECT_DOUBLE_EQ(ZANTextBlockEffect::BlockProgress(3, 4, 10, 25, 100), 0.4);
    EXPECT_DOUBLE_EQ(ZANTextBlockEffect::BlockProgress(1, 4, 10, 20, 0), 1.0);
    EXPECT_DOUBLE_EQ(ZANTextBlockEffect::BlockProgress(2, 4, 10, 20, 0), 0.0);
    // A one-frame effect is complete at once; no places at all is no
    // division by zero.
    EXPECT_EQ(ZANTextBlockEffect::BlockProgress(2, 4, 0, 1, 50), 1.0);
    EXPECT_FALSE(std::isnan(ZANTextBlockEffect::BlockProgress(0, 0, 0, 5, 0)));

    // The effect gives each block the progress of its place.
    TextOnStage stage("abcd", 200);
    stage.m_effect->m_properties.m_blockSettings.m_flags = ZANTextBlockSettings::OrderBackward;
    stage.Build(ZANTextEffect::DivideLetters);
    const std::vector<double> at10 = stage.m_effect->Progress(10, 25);
    EXPECT_EQ(at10, (std::vector<double>{0.0, 0.0, 0.5, 1.0}));
}

TEST(ZANTextBlockEffect, TheCommonRecordTravelsThroughTheFileAndOutOfRangeValuesAreMended)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("blocks.zan");
    // Whole; overlap 150 and seed 0; cut after the overlap; without the
    // settings' own folder.
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        ZANTestBlockEffectProperties whole;
        whole.m_overlap = 30;
        whole.m_seed = 77;
        whole.m_blockSettings.m_division = 1;
        whole.m_blockSettings.m_flags = 0x12;
        whole.m_blockSettings.m_factor = 5;
        whole.Write(&file);
        ZANTestBlockEffectProperties wild = whole;
        wild.m_overlap = 150;
        wild.m_seed = 0;
        wild.Write(&file);
        {
            ZANStructuredFolder record(file, 0);
            ZANStructuredFolder common(file, 0);
            file.WriteInt(20);
        }
        {
            ZANStructuredFolder record(file, 0);
            ZANStructuredFolder common(file, 0);
            file.WriteInt(-4);
            file.WriteInt(9);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    const struct
    {
        int overlap, seed;
        unsigned division, flags;
        int factor;
    } expected[] = {{30, 77, 1, 0x12, 5}, {100, 1, 1, 0x12, 5}, {50, 1, 2, 3, 4}, {0, 9, 0, 0, 2}};
    for (const auto& e : expected)
    {
        ZANTestBlockEffectProperties read;
        // Settings there before: a failed overlap or seed keeps them.
        read.m_blockSettings.m_division = 2;
        read.m_blockSettings.m_flags = 3;
        read.m_blockSettings.m_factor = 4;
        read.Read(&file);
        EXPECT_EQ(read.m_overlap, e.overlap);
        EXPECT_EQ(read.m_seed, e.seed);
        EXPECT_EQ(read.m_blockSettings.m_division, e.division);
        EXPECT_EQ(read.m_blockSettings.m_flags, e.flags);
        EXPECT_EQ(read.m_blockSettings.m_factor, e.factor);
    }
    file.Close();
}
