#include "basic/MJCommand.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// An instance of a test definition standing on a 30-frame timeline.
class ZANEffectTimingTest : public ::testing::Test
{
protected:
    ZANEffectTimingTest() : m_timeline(30)
    {
        m_object = ZANMakeTestObject("Box");
        m_instance->SetObject(m_object);
        m_timeline.InsertObjectInstance(m_instance, 0, nullptr);
    }
    ~ZANEffectTimingTest() override
    {
        m_timeline.CleanUp();
        m_object->CleanUp();
    }

    void Add(MJAutoInterface2<ZANEffect> effect) { m_instance->InsertEffect(effect, -1, nullptr); }
    std::string Effects() const { return ZANDescribeEffects(*m_instance); }

    MJAutoInterface2<ZANTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance{new ZANObjectInstance};
    ZANInstanceTestTimeline m_timeline;
};
} // namespace

// One effect on frames 10 to 14: a frame inside replaces it, the frame after
// it inserts after it, and an effect on 9 to 13 pushes it to start at 14.
TEST_F(ZANEffectTimingTest, SetEffectInsideAfterAndBeforeAnEffect)
{
    struct Case
    {
        int frame;
        int length;
        const char* effects;
    };
    const Case cases[] = {
        {14, 1, "10+1"},
        {15, 1, "10+5 15+1"},
        {9, 5, "9+5 14+5"},
    };
    for (const Case& c : cases)
    {
        m_instance->RemoveAllEffects();
        Add(ZANMakeTimingEffect(false, {10}, 5));
        MJAutoInterface2<ZANEffect> effect(new ZANTimingTestEffect(false));
        effect->SetEffectLength(c.length, nullptr);
        MJEditor::MJCommand command;
        m_instance->SetEffect(effect, c.frame, true, false, &command);
        EXPECT_EQ(Effects(), c.effects) << c.frame;
        EXPECT_GE(m_instance->FindEffectIndex(effect), 0) << c.frame;
        command.Commit();
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(Effects(), "10+5") << c.frame;
        ASSERT_TRUE(command.Do());
        EXPECT_EQ(Effects(), c.effects) << c.frame;
    }
}

TEST_F(ZANEffectTimingTest, SetEffectPastTheEndLengthensTheTimelineUndoably)
{
    MJAutoInterface2<ZANEffect> effect(new ZANTimingTestEffect(false));
    effect->SetEffectLength(5, nullptr);
    MJEditor::MJCommand command;
    m_instance->SetEffect(effect, 28, true, false, &command);
    EXPECT_EQ(m_timeline.GetTotalFrames(), 33);
    EXPECT_EQ(Effects(), "28+5");
    command.Commit();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(m_timeline.GetTotalFrames(), 30);
    EXPECT_EQ(Effects(), "");
}

// Without adjust a one-placement type turns every key of the tween it lands
// in into an effect of its own, running to the next key and the last to the
// tween's end.
TEST_F(ZANEffectTimingTest, SetEffectSplitsATweenIntoOneEffectPerKey)
{
    Add(ZANMakeTimingEffect(true, {10, 14, 18}, 12));
    MJAutoInterface2<ZANEffect> effect(new ZANTimingTestEffect(false));
    MJEditor::MJCommand command;
    m_instance->SetEffect(effect, 12, false, false, &command);
    EXPECT_EQ(Effects(), "10+4 14+4 18+4");
    command.Commit();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(Effects(), "10[10,14,18]+12");
}

// With adjust the effect itself takes the first key; the later keys go to
// copies, so the instance never holds one effect twice.
TEST_F(ZANEffectTimingTest, SetEffectWithAdjustNeverInsertsAnEffectTwice)
{
    Add(ZANMakeTimingEffect(true, {10, 14, 18}, 12));
    MJAutoInterface2<ZANEffect> effect(new ZANTimingTestEffect(false));
    MJEditor::MJCommand command;
    m_instance->SetEffect(effect, 12, true, false, &command);
    EXPECT_EQ(Effects(), "10+1 14+1 18+1");
    std::set<const ZANEffect*> distinct;
    for (int i = 0; i < m_instance->GetTotalEffects(); ++i)
    {
        distinct.insert(m_instance->GetEffect(i).Get());
        EXPECT_EQ(m_instance->GetEffect(i)->GetObjectInstance().Get(), m_instance.Get());
    }
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(m_instance->GetEffect(0).Get(), effect.Get());
    command.Commit();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(Effects(), "10[10,14,18]+12");
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(Effects(), "10+1 14+1 18+1");
}

TEST_F(ZANEffectTimingTest, FindCopyPlacementLooksPastHideEffects)
{
    // Nothing at all: a new shown placement.
    MJAutoInterface2<const ZANPlacement> made = m_instance->FindCopyPlacement(5);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetType(), ZANPlacement::TypeShow);

    MJAutoInterface2<ZANEffect> hide(new ZANHideEffect);
    MJAutoInterface2<ZANPlacement> hidden(new ZANPlacement);
    hidden->SetFrameIndex(0);
    hide->InsertPlacement(hidden, 0, nullptr);
    hide->SetEffectLength(4, nullptr);
    Add(hide);
    Add(ZANMakeTimingEffect(true, {6, 8}, 4));
    MJAutoInterface2<ZANEffect> later_hide(new ZANHideEffect);
    MJAutoInterface2<ZANPlacement> later(new ZANPlacement);
    later->SetFrameIndex(12);
    later_hide->InsertPlacement(later, 0, nullptr);
    Add(later_hide);

    // Only a Hide before the frame: the first later effect's first key.
    EXPECT_EQ(m_instance->FindCopyPlacement(2)->GetFrameIndex(), 6);
    // Inside a Hide that follows the tween: the tween's last key before it.
    EXPECT_EQ(m_instance->FindCopyPlacement(13)->GetFrameIndex(), 8);
    EXPECT_EQ(m_instance->FindCopyPlacement(7)->GetFrameIndex(), 6);
}

TEST_F(ZANEffectTimingTest, TransformEffectAnchoredAtTheLastKeyEndsOnTheReference)
{
    MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(true, {0, 4}, 5);
    MJAutoInterface2<ZANPlacement> reference(new ZANPlacement);
    reference->SetFrameIndex(10);
    reference->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(100, 50));
    m_instance->TransformEffect(effect, reference, true);
    EXPECT_EQ(effect->GetPlacement(0)->GetFrameIndex(), 10);
    EXPECT_EQ(effect->GetPlacement(1)->GetFrameIndex(), 14);
    EXPECT_EQ(effect->GetPlacement(1)->GetTransformation().GetTranslation().x, 100);
    EXPECT_EQ(effect->GetPlacement(1)->GetTransformation().GetTranslation().y, 50);
    // The first key keeps its distance to the anchor: 4 to the left.
    EXPECT_NEAR(effect->GetPlacement(0)->GetTransformation().GetTranslation().x, 96, 1e-9);
    EXPECT_NEAR(effect->GetPlacement(0)->GetTransformation().GetTranslation().y, 50, 1e-9);
    effect->CleanUp();
}

TEST_F(ZANEffectTimingTest, OverlapFitTestNeedsAStrictlyWiderGap)
{
    ZANObjectInstance::EffectList list{ZANMakeTimingEffect(false, {0}, 5),
                                       ZANMakeTimingEffect(false, {10}, 5)};
    struct Case
    {
        int start;
        int length;
        int index;
        int plain;
        int fit;
    };
    const Case cases[] = {
        // The gap between the neighbours, 5 frames, equals the length: no fit.
        {6, 5, 1, ZANObjectInstance::OverlapNext, ZANObjectInstance::OverlapNext},
        {7, 4, 1, ZANObjectInstance::OverlapNext, ZANObjectInstance::NoOverlap},
        {3, 8, 1, 3, 3},
        {8, 5, 1, ZANObjectInstance::OverlapNext, ZANObjectInstance::OverlapNext},
        {12, 5, 2, ZANObjectInstance::OverlapPrevious, ZANObjectInstance::NoOverlap},
    };
    for (const Case& c : cases)
    {
        MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(false, {c.start}, c.length);
        EXPECT_EQ(m_instance->GetEffectOverlap(list, effect, c.index, false), c.plain) << c.start;
        EXPECT_EQ(m_instance->GetEffectOverlap(list, effect, c.index, true), c.fit) << c.start;
        effect->CleanUp();
    }
    for (auto& effect : list)
        effect->CleanUp();
}

// A moved effect on 10 to 19: one on 15 to 24 is pushed after it; one on 5
// to 12 fits the gap before it and is moved earlier, to 2 to 9.
TEST_F(ZANEffectTimingTest, AdjustEffectsForOverlapMakesTheOthersGiveWay)
{
    struct Case
    {
        int start;
        int length;
        const char* effects;
    };
    const Case cases[] = {
        {15, 10, "10+10 20+10"},
        {5, 8, "2+8 10+10"},
        {22, 3, "10+10 22+3"},
    };
    for (const Case& c : cases)
    {
        m_instance->RemoveAllEffects();
        MJAutoInterface2<ZANEffect> moved = ZANMakeTimingEffect(false, {10}, 10);
        Add(moved);
        Add(ZANMakeTimingEffect(false, {c.start}, c.length));
        MJEditor::MJCommand command;
        m_instance->AdjustEffectsForOverlap({moved}, &command);
        m_instance->FixEffectsOrder(&command);
        EXPECT_EQ(Effects(), c.effects) << c.start;
        command.Commit();
    }
}

// Placements at 0, 5 and 10 of an 11-frame effect: squeezed to 2 frames the
// middle one falls on the first and goes; to 3 they land on 0, 1 and 2.
TEST_F(ZANEffectTimingTest, ScaleEffectLengthMovesAndMergesKeys)
{
    struct Case
    {
        int length;
        const char* effect;
    };
    const Case cases[] = {{2, "0[0,1]+2"}, {3, "0[0,1,2]+3"}, {21, "0[0,10,20]+21"}};
    for (const Case& c : cases)
    {
        for (bool with_command : {true, false})
        {
            m_instance->RemoveAllEffects();
            MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(true, {0, 5, 10}, 11);
            Add(effect);
            MJEditor::MJCommand command;
            ZANObjectInstance::ScaleEffectLength(effect, c.length,
                                                 with_command ? &command : nullptr);
            EXPECT_EQ(Effects(), c.effect) << c.length << " " << with_command;
            command.Commit();
            if (with_command)
            {
                ASSERT_TRUE(command.Undo());
                EXPECT_EQ(Effects(), "0[0,5,10]+11");
            }
        }
    }
}

// An effect one frame long has no scale to apply: its keys stay put and
// only its length changes.
TEST_F(ZANEffectTimingTest, ScaleEffectLengthOfAOneFrameEffectKeepsItsKeys)
{
    MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(true, {4, 6}, 1);
    Add(effect);
    MJEditor::MJCommand command;
    ZANObjectInstance::ScaleEffectLength(effect, 5, &command);
    EXPECT_EQ(Effects(), "4[4,6]+5");
    command.Commit();
}

TEST_F(ZANEffectTimingTest, MoveEffectStopsAtTheTimelineEdges)
{
    struct Case
    {
        int offset;
        const char* effect;
        int frames;
    };
    const Case cases[] = {
        {-3, "2[2,6]+5", 30}, // the first key would fall below 0: nothing moves
        {-2, "0[0,4]+5", 30},
        {25, "27[27,31]+5", 32}, // lengthened to hold the last frame
    };
    for (const Case& c : cases)
    {
        m_instance->RemoveAllEffects();
        m_timeline.ResizeFrames(30 - m_timeline.GetTotalFrames(), nullptr);
        MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(true, {2, 6}, 5);
        Add(effect);
        MJEditor::MJCommand command;
        m_instance->MoveEffect(effect, c.offset, &command);
        EXPECT_EQ(Effects(), c.effect) << c.offset;
        EXPECT_EQ(m_timeline.GetTotalFrames(), c.frames) << c.offset;
        command.Commit();
    }
}

// Effects that start on the same frame keep their order, however many there
// are, and a sorted list adds nothing to the command.
TEST_F(ZANEffectTimingTest, FixEffectsOrderIsStable)
{
    std::vector<const ZANEffect*> expected;
    std::vector<MJAutoInterface2<ZANEffect>> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(ZANMakeTimingEffect(false, {(i * 7) % 5}, 1));
    for (int frame = 0; frame < 5; ++frame)
        for (auto& effect : made)
            if (effect->GetPlacement(0)->GetFrameIndex() == frame)
                expected.push_back(effect.Get());
    for (int i = 0; i < 40; ++i)
        m_instance->InsertEffect(made[static_cast<size_t>(i)], i, nullptr);

    MJEditor::MJCommand command;
    m_instance->FixEffectsOrder(&command);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(m_instance->GetEffect(i).Get(), expected[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 1);
    command.Commit();

    MJEditor::MJCommand sorted;
    m_instance->FixEffectsOrder(&sorted);
    EXPECT_EQ(sorted.GetUpdateHintList().GetTotalHints(), 0);
    sorted.Commit();
}
