#include "editor-core/model/ZANObjectInstancePublishInfo.h"

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"

#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class TestInstance : public ZANObjectInstance
{
public:
    TestInstance() = default;
};

// A character that says when it goes.
class WatchedShape : public MJFlash::MJSWFShape
{
public:
    explicit WatchedShape(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedShape() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

// An effect that records the frames it is asked to clear.
class RecordingEffect : public ZANHoldEffect
{
public:
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override { m_cleared.push_back(frame); }

    std::vector<MJFlash::MJSWFFrame*> m_cleared;
};

MJAutoInterface2<ZANObjectInstance> MakeInstance()
{
    return MJAutoInterface2<ZANObjectInstance>(new TestInstance);
}

TEST(ZANObjectInstancePublishInfoTest, NewRecordIsUnplacedAtDepthZero)
{
    MJAutoInterface2<ZANObjectInstance> instance = MakeInstance();
    ZANObjectInstancePublishInfo info(instance);
    EXPECT_EQ(info.GetInstance(), instance);
    EXPECT_TRUE(info.GetSWFObject().IsNull());
    EXPECT_EQ(info.GetPlaceName().GetLength(), 0u);
    EXPECT_EQ(info.GetInstanceDepth(), 0);
    EXPECT_EQ(info.GetDepthLevelsBelow(), 0);
    EXPECT_EQ(info.GetDepthLevelsAbove(), 0);
    EXPECT_EQ(info.GetClipDepth(), 0);
    EXPECT_FALSE(info.GetCurrentlyPlaced());
    EXPECT_TRUE(info.GetSWFTransformation().IsIdentity());
    EXPECT_EQ(info.GetSWFColourTransformation(), MJFlash::MJSWFColourTransformation());
    EXPECT_EQ(info.GetLastEffect(), nullptr);

    // Without a last effect there is nothing to clear: not even the frame
    // is looked at.
    info.RemovePreviousEffectSWFObjects(nullptr);
}

TEST(ZANObjectInstancePublishInfoTest, LastEffectClearsItsObjects)
{
    MJAutoInterface2<RecordingEffect> first(new RecordingEffect);
    MJAutoInterface2<RecordingEffect> second(new RecordingEffect);
    MJFlash::MJSWFSequence sequence;
    MJFlash::MJSWFFrame* frame = sequence.AddFrame();

    ZANObjectInstancePublishInfo info(MakeInstance());
    info.SetLastEffect(first.Get());
    info.RemovePreviousEffectSWFObjects(frame);
    EXPECT_EQ(first->m_cleared, std::vector<MJFlash::MJSWFFrame*>{frame});

    // Only the effect that published the instance most recently is asked.
    info.SetLastEffect(second.Get());
    EXPECT_EQ(info.GetLastEffect(), second.Get());
    info.RemovePreviousEffectSWFObjects(frame);
    EXPECT_EQ(first->m_cleared.size(), 1u);
    EXPECT_EQ(second->m_cleared, std::vector<MJFlash::MJSWFFrame*>{frame});
}

TEST(ZANObjectInstancePublishInfoTest, KeepsWhatThePublishingSets)
{
    ZANObjectInstancePublishInfo info(MakeInstance());
    info.SetDepths(0, 2, 3);
    EXPECT_EQ(info.GetInstanceDepth(), 0);
    EXPECT_EQ(info.GetDepthLevelsBelow(), 2);
    EXPECT_EQ(info.GetDepthLevelsAbove(), 3);
    // The instance's own depth moves without the reserved levels.
    info.SetDepth(7);
    EXPECT_EQ(info.GetInstanceDepth(), 7);
    EXPECT_EQ(info.GetDepthLevelsBelow(), 2);
    EXPECT_EQ(info.GetDepthLevelsAbove(), 3);

    info.SetClipDepth(12);
    info.SetPlaceName("Ball");
    info.SetCurrentlyPlaced(true);
    EXPECT_EQ(info.GetClipDepth(), 12);
    EXPECT_STREQ(static_cast<const char*>(info.GetPlaceName()), "Ball");
    EXPECT_TRUE(info.GetCurrentlyPlaced());

    // The last placement's values are updated in place.
    info.GetSWFTransformation().SetTranslate(200, 400);
    info.GetSWFColourTransformation().SetOffset(10, 20, 30, 0);
    MJFlash::MJSWFTransformation moved;
    moved.SetTranslate(200, 400);
    EXPECT_EQ(info.GetSWFTransformation(), moved);
    EXPECT_NE(info.GetSWFColourTransformation(), MJFlash::MJSWFColourTransformation());
}

TEST(ZANObjectInstancePublishInfoTest, CharactersAreCounted)
{
    bool first_gone = false;
    bool second_gone = false;
    {
        ZANObjectInstancePublishInfo info(MakeInstance());
        info.SetSWFObject(MJAutoInterface2<MJFlash::MJSWFObject>(new WatchedShape(first_gone)));
        EXPECT_FALSE(first_gone);

        // A copy holds its own reference.
        auto copy = std::make_unique<ZANObjectInstancePublishInfo>(info);
        EXPECT_EQ(copy->GetSWFObject(), info.GetSWFObject());

        // Setting another character releases the previous one; the copy
        // still holds it.
        info.SetSWFObject(MJAutoInterface2<MJFlash::MJSWFObject>(new WatchedShape(second_gone)));
        EXPECT_FALSE(first_gone);
        copy.reset();
        EXPECT_TRUE(first_gone);

        // Assignment takes the other's character and lets its own go.
        ZANObjectInstancePublishInfo other(MakeInstance());
        other = info;
        EXPECT_EQ(other.GetSWFObject(), info.GetSWFObject());
        info.SetSWFObject(nullptr);
        EXPECT_FALSE(second_gone);
    }
    EXPECT_TRUE(second_gone);
}

} // namespace
