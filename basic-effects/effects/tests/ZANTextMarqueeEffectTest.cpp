// "Text/Marquee": the lines in one row on a common baseline, the row's way
// across the page from right to left, which lines are shown, the page's
// mask and the depths when publishing, and the empty record.

#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectFixture.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

namespace
{
using Marquee = ZANTextEffectFixture<ZANTextMarqueeEffect>;
} // namespace

TEST(ZANTextMarqueeEffect, AOneLineTextRunsFromTheRightEdgeToItsOwnWidthLeftOfTheLeft)
{
    // "abc", 30 wide, on a page 200 wide, over 5 frames: 230 in 4 steps.
    Marquee marquee("abc", 200, 300, {}, 5);
    ASSERT_EQ(marquee.Blocks(), 1u);
    EXPECT_EQ(marquee.m_effect->GetStripWidth(), 30);
    EXPECT_EQ(marquee.Block(0).m_drawMode, 1);
    EXPECT_EQ(marquee.Block(0).m_clipRect, MJDrawRect(0, 0, 200, 300));
    const struct
    {
        int frame;
        double left;
        bool shown;
    } cases[] = {
        // Touching the right edge, and at the end the left one: not shown.
        {0, 200, false}, {1, 142, true}, {2, 85, true}, {3, 27, true}, {4, -30, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        marquee.Frame(c.frame, 5);
        EXPECT_NEAR(marquee.At(0, 0, 0).x, c.left, 1e-9);
        EXPECT_NEAR(marquee.At(0, 0, 0).y, 0, 1e-9);
        EXPECT_EQ(marquee.Block(0).m_show, c.shown);
    }
    // A one-frame Marquee stands where the first frame puts it.
    marquee.Frame(0, 1);
    EXPECT_NEAR(marquee.At(0, 0, 0).x, 200, 1e-9);
}

TEST(ZANTextMarqueeEffect, TheLinesFollowOneAnotherInOneRowOnACommonBaseline)
{
    // Three lines, the last twice the size: ascents 8, 8 and 16.
    Marquee marquee("abc def ghi", 60, 300);
    marquee.m_object->Restyle(8, 11, [](MJATextItemStyle& style) { style.SetFontSize(200); });
    marquee.Build();
    ASSERT_EQ(marquee.Blocks(), 3u);
    EXPECT_EQ(marquee.m_effect->GetMaxAscent(), 16);
    const std::vector<int>& offsets = marquee.m_effect->GetLineOffsets();
    marquee.Frame(3, 20);
    double end = 0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const ZANTextEffectBlock& block = marquee.Block(i);
        const MJGeometry::MJPoint2D left = marquee.At(i, block.m_layoutRect.left, block.m_baseline);
        if (i > 0)
        {
            EXPECT_NEAR(left.x, end, 1e-9) << "no gap";
        }
        EXPECT_NEAR(left.y, 16, 1e-9) << "the baseline";
        end = marquee.At(i, block.m_layoutRect.right, 0).x;
        if (i + 1 < 3)
        {
            EXPECT_EQ(offsets[i + 1] - offsets[i], block.m_layoutRect.Width());
        }
    }
    EXPECT_EQ(marquee.m_effect->GetStripWidth(),
              offsets[2] + marquee.Block(2).m_layoutRect.Width());
}

TEST(ZANTextMarqueeEffect, PublishingMasksTheLinesWithThePageOnTheDepthBelowThem)
{
    Marquee marquee("abc def ghi", 60, 300);
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    int below = -1, above = -1;
    marquee.m_effect->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 12);
    marquee.m_effect->BuildBlocks(&context, marquee.m_object->m_flow, &marquee.m_object->m_buffer,
                                  false);
    const std::vector<ZANEffectBaseObject*>& objects = marquee.m_effect->GetEffectObjects();
    ASSERT_EQ(objects.size(), 4u);
    // Without publish information the lines start at depth 1: the mask takes
    // it and clips the lines above it.
    const ZANEffectBaseObject& mask = *objects.back();
    EXPECT_EQ(mask.m_depth, 1);
    EXPECT_EQ(mask.m_clipDepth, 4);
    EXPECT_TRUE(mask.m_show);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(marquee.Block(i).m_depth, 2 + static_cast<int>(i));

    // A text without lines has no mask.
    Marquee empty("", 60, 300);
    empty.m_effect->BuildBlocks(&context, empty.m_object->m_flow, &empty.m_object->m_buffer, false);
    EXPECT_TRUE(empty.m_effect->GetEffectObjects().empty());
}

TEST(ZANTextMarqueeEffect, TheEmptyRecordIsAFolderAndAFileWithoutItReadsToo)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("marquee.zan");
    Marquee marquee("ab", 100);
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        marquee.m_effect->WriteEffect(&file);
        // The effect's folder with the placements alone.
        {
            ZANStructuredFolder effect(file, 0);
            marquee.m_effect->WritePlacements(&file);
        }
        marquee.m_effect->WriteEffect(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        MJAutoInterface2<ZANTextMarqueeEffect> read(new ZANTextMarqueeEffect);
        read->ReadEffect(&file);
        EXPECT_EQ(read->GetTotalPlacements(), 1);
        read->CleanUp();
    }
    file.Close();
}
