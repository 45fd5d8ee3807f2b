// "Text/Transition": what each type does to a block at a visibility, the
// directions (the Spin types' own), the masks, depths and clip rectangles
// of Reveal and Scroll, and the record in the project file.

#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectFixture.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <cmath>

namespace
{
using P = ZANTextTransitionEffectProperties;
using Transition = ZANTextEffectFixture<ZANTextTransitionEffect>;

// How much block i's transformation scales areas (negative: mirrored).
double Area(Transition& transition, std::size_t i)
{
    const MJGeometry::MJTransformation2D& m = transition.Block(i).m_blockTransformation;
    return m.Get(0, 0) * m.Get(1, 1) - m.Get(0, 1) * m.Get(1, 0);
}
} // namespace

TEST(ZANTextTransitionEffect, TheDirectionsGiveTheVisibilityTheSpinTypesTurnTheirOwnWay)
{
    const struct
    {
        int flags;
        double t, v;
    } cases[] = {
        {P::Fade | P::Show, 0.3, 0.3},
        {P::Fade | P::Hide, 0.3, 0.7},
        {P::Fade | P::ShowHide, 0.25, 0.5},
        {P::Fade | P::ShowHide, 0.75, 0.5},
        {P::Fade | P::HideShow, 0.25, 0.5},
        {P::Fade | P::HideShow, 0.5, 0.0},
        {P::Zoom | P::HideShow, 0.9, 0.8},
        {P::Spin | P::ShowHide, 0.75, 0.75},
        {P::Spin3D | P::HideShow, 0.75, 0.75},
        {P::Roll3D | P::Hide, 0.25, 0.75},
        // Unknown directions are Show; unknown types are Fade.
        {P::Fade | 0x40, 0.3, 0.3},
        {9 | P::ShowHide, 0.75, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZANTextTransitionEffect::Visibility(c.flags, c.t), c.v)
            << c.flags << " at " << c.t;
}

TEST(ZANTextTransitionEffect, EachTypeShowsFadesAndShapesTheBlockByItsVisibility)
{
    const struct
    {
        int flags;
        double t;
        bool shown;
        double alpha;
        // The block's area scale.
        double area;
    } cases[] = {
        // Fade never hides a block, only makes it transparent.
        {P::Fade, 0.0, true, 0.0, 1},
        {P::Fade, 1.0, true, 1.0, 1},
        {P::Fade | P::Hide, 1.0, true, 0.0, 1},
        {P::Fade | P::ShowHide, 0.5, true, 1.0, 1},
        // Zoom and Spin hide a block at visibility 0.
        {P::Zoom, 0.0, false, 0.0, 121},
        {P::Zoom, 1.0, true, 1.0, 1},
        {P::Zoom, 0.45, true, 0.45, 4},
        {P::Spin, 0.0, false, 0.0, 1},
        {P::Spin | P::Hide, 1.0, false, 0.0, 1},
        // Spin with Show-Hide: one whole turn while the block comes and goes.
        {P::Spin | P::ShowHide, 0.25, true, 0.5, 1},
        {P::Spin | P::ShowHide, 0.5, true, 1.0, 1},
        {P::Spin | P::ShowHide, 1.0, false, 0.0, 1},
        // Spin 3D: hidden at 0, whole at 1; with Hide-Show never hidden,
        // squashed to nothing at a quarter and mirrored half way.
        {P::Spin3D, 0.0, false, -1, 0},
        {P::Spin3D, 1.0, true, -1, 1},
        {P::Spin3D | P::HideShow, 0.0, true, -1, 1},
        {P::Spin3D | P::HideShow, 0.25, true, -1, 0},
        {P::Spin3D | P::HideShow, 0.5, true, -1, -1},
        {P::Spin3D | P::HideShow, 0.75, true, -1, 0},
        {P::Spin3D | P::HideShow, 1.0, true, -1, 1},
        {P::Roll3D | P::ShowHide, 0.25, true, -1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags) + " at " + std::to_string(c.t));
        Transition transition("abc", 200, 300, [&](P& p) { p.m_flags = c.flags; });
        transition.m_effect->AnimateBlock(transition.Block(1), c.t, 1);
        const ZANTextEffectBlock& block = transition.Block(1);
        EXPECT_EQ(block.m_show, c.shown);
        if (!c.shown && (c.flags & P::TypeMask) >= P::Spin3D)
            continue;
        if (c.alpha >= 0)
        {
            EXPECT_NEAR(block.m_colourTransformation.GetAlphaScale(), c.alpha, 1e-12);
        }
        else
        {
            EXPECT_TRUE(block.m_colourTransformation.IsIdentity());
        }
        EXPECT_NEAR(Area(transition, 1), c.area, 1e-9);
        // Every type but Scroll keeps the centre of "b" (10..20, 0..10).
        const MJGeometry::MJPoint2D centre = transition.At(1, 15, 5);
        EXPECT_NEAR(centre.x, 15, 1e-9);
        EXPECT_NEAR(centre.y, 5, 1e-9);
    }
}

TEST(ZANTextTransitionEffect, Spin3DSquashesAlongTheAngleAndRoll3DShiftsByHalfTheBlock)
{
    // Roll 3D from the right (angle 0 turns about the vertical): just after
    // the start the block is a line half its width right of its centre.
    Transition roll("a", 200, 300,
                    [](P& p)
                    {
                        p.m_flags = P::Roll3D;
                        p.m_angle = 0;
                    });
    roll.m_effect->AnimateBlock(roll.Block(0), 1e-9, 0);
    EXPECT_NEAR(roll.At(0, 0, 0).x, 10, 1e-6);
    EXPECT_NEAR(roll.At(0, 10, 10).x, 10, 1e-6);
    EXPECT_NEAR(roll.At(0, 10, 10).y, 10, 1e-6);
    roll.m_effect->AnimateBlock(roll.Block(0), 1.0, 0);
    EXPECT_NEAR(roll.At(0, 0, 0).x, 0, 1e-9);

    // Spin 3D at 90 degrees squashes the block vertically.
    Transition spin("a", 200, 300,
                    [](P& p)
                    {
                        p.m_flags = P::Spin3D;
                        p.m_angle = 90;
                    });
    spin.m_effect->AnimateBlock(spin.Block(0), 1e-9, 0);
    EXPECT_NEAR(spin.At(0, 0, 0).y, 5, 1e-6);
    EXPECT_NEAR(spin.At(0, 0, 0).x, 0, 1e-6);
}

TEST(ZANTextTransitionEffect, RevealAndScrollTakeTwoDepthsABlockWithAMaskBelowEach)
{
    for (const int type : {P::Reveal, P::Scroll})
    {
        SCOPED_TRACE(type);
        Transition transition("ab c", 200, 300, [&](P& p) { p.m_flags = type; });
        MJSWFEditorMovie movie;
        ZANPublishContext context(movie, nullptr);
        int below = -1, above = -1;
        transition.m_effect->GetExtraPublishDepthLevels(context, below, above);
        EXPECT_EQ(below, 0);
        // Two depths for each of the four characters.
        EXPECT_EQ(above, 8);
        transition.m_effect->BuildBlocks(&context, transition.m_object->m_flow,
                                         &transition.m_object->m_buffer, false);
        ASSERT_EQ(transition.Blocks(), 3u);
        ASSERT_EQ(transition.m_effect->GetEffectObjects().size(), 6u);
        // Without publish information the first depth is 1.
        for (std::size_t i = 0; i < 3; ++i)
        {
            const ZANTextEffectBlock& block = transition.Block(i);
            EXPECT_EQ(block.m_depth, 3 + 2 * static_cast<int>(i));
            ASSERT_NE(block.m_mask, nullptr);
            EXPECT_EQ(block.m_mask->m_depth, block.m_depth - 1);
            EXPECT_EQ(block.m_mask->m_clipDepth, block.m_depth);
            EXPECT_TRUE(block.m_mask->m_show);
        }
        // The masks' ratio follows the Reveal's visibility.
        transition.m_effect->AnimateBlock(transition.Block(2), 0.5, 2);
        EXPECT_EQ(transition.Block(2).m_mask->m_ratio, type == P::Reveal ? 32767 : -1);
        transition.m_effect->ClearBlocks();
    }
    // Every other type one depth a block, no mask.
    Transition fade("ab c", 200, 300, [](P& p) { p.m_flags = P::Spin3D; });
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    int below = -1, above = -1;
    fade.m_effect->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(above, 4);
    fade.m_effect->BuildBlocks(&context, fade.m_object->m_flow, &fade.m_object->m_buffer, false);
    EXPECT_EQ(fade.m_effect->GetEffectObjects().size(), 3u);
    EXPECT_EQ(fade.Block(2).m_depth, 3);
    EXPECT_EQ(fade.Block(2).m_mask, nullptr);
}

TEST(ZANTextTransitionEffect, RevealUncoversAndScrollSlidesEachBlockInsideItsPlace)
{
    // From the left (270): half of "b" (10..20) at visibility 0.5.
    Transition reveal("ab", 200, 300, [](P& p) { p.m_flags = P::Reveal; });
    for (const auto& [t, right] : {std::pair{0.0, 10}, {0.5, 15}, {1.0, 20}})
    {
        reveal.m_effect->AnimateBlock(reveal.Block(1), t, 1);
        EXPECT_EQ(reveal.Block(1).m_drawMode, 1);
        EXPECT_EQ(reveal.Block(1).m_clipRect.left, 10);
        EXPECT_EQ(reveal.Block(1).m_clipRect.right, right) << t;
        EXPECT_TRUE(reveal.Block(1).m_show);
    }
    // Scroll from the top (0): "b" comes down from its own height above.
    Transition scroll("ab", 200, 300,
                      [](P& p)
                      {
                          p.m_flags = P::Scroll;
                          p.m_angle = 360;
                      });
    EXPECT_EQ(scroll.Block(1).m_drawMode, 1);
    EXPECT_EQ(scroll.Block(1).m_clipRect, scroll.Block(1).m_layoutRect);
    for (const auto& [t, y] : {std::pair{0.0, -10.0}, {0.5, -5.0}, {1.0, 0.0}})
    {
        scroll.m_effect->AnimateBlock(scroll.Block(1), t, 1);
        const MJGeometry::MJPoint2D corner = scroll.At(1, 10, 0);
        EXPECT_NEAR(corner.x, 10, 1e-9);
        EXPECT_NEAR(corner.y, y, 1e-9) << t;
    }
    // The last frame of any length shows every block whole.
    reveal.Frame(0, 1);
    EXPECT_EQ(reveal.Block(0).m_clipRect, reveal.Block(0).m_layoutRect);
}

TEST(ZANTextTransitionEffect, TheRecordTravelsThroughTheFileAndAFailureGivesTheDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("transition.zan");
    P written;
    written.m_overlap = 10;
    written.m_seed = 4;
    written.m_flags = P::HideShow | P::Roll3D;
    written.m_angle = -725;
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written.Write(&file);
        {
            ZANStructuredFolder record(file, 0);
            written.WriteBlockProperties(&file);
            file.WriteInt(P::Reveal);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_overlap, 10);
    EXPECT_EQ(read.m_seed, 4);
    EXPECT_EQ(read.GetType(), P::Roll3D);
    EXPECT_EQ(read.GetDirection(), P::HideShow);
    // The angle turns as stored, within one turn.
    EXPECT_EQ(read.m_angle, 355);
    P cut;
    cut.m_angle = 5;
    cut.Read(&file);
    EXPECT_EQ(cut.m_flags, 0);
    EXPECT_EQ(cut.m_angle, 270);
    EXPECT_EQ(cut.m_overlap, 50);
    file.Close();
}
