// A movie of many kinds of effect at once (tweens, transitions, mesh morphs
// and text effects, 20 instances over 100 frames) published byte for byte as
// it always has been: the publishing walk may be made faster, never
// different. Published twice, it is the same both times.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJSWFShape.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace
{
constexpr int kSide = 2000;

// A square the morphs cut into triangles.
class MixedSquare : public ZANObjectBase
{
public:
    const ZANObjectInfo& GetObjectFactory() const override
    {
        static const ZANObjectInfo info(MJOSGUID(), &Create, "Mixed Square", 0, 0, -1);
        return info;
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadObject(ZANStructuredFile*) override {}
    void WriteObject(ZANStructuredFile*) override {}
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(0, 0, kSide, kSide); }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x0000FF, 255);
        shape->Rectangle(MJRect(0, 0, kSide, kSide));
        return shape;
    }

private:
    static ZANObject* Create() { return nullptr; }
};

using MakeEffect = std::function<MJAutoInterface2<ZANEffect>()>;

template <typename Effect> MakeEffect Make()
{
    return [] { return MJAutoInterface2<ZANEffect>(new Effect); };
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

class ZANMixedEffectsMovieTest : public ::testing::Test
{
protected:
    ZANMixedEffectsMovieTest() { m_app.InitialiseHostServices(); }

    // Tweens go from a key at the start to one at the end; the other
    // effects stand at one place for the whole length.
    void Fill(int frames)
    {
        MJAutoInterface2<ZANObject> square(new MixedSquare);
        MJAutoInterface2<ZANObject> text(
            new ZANTextSourceTestObject("lorem ipsum dolor sit amet", 2000, 300));
        m_file.InsertObject(square, 0, nullptr);
        m_file.InsertObject(text, 1, nullptr);
        ZANTimeline* timeline = m_file.GetScene(0)->GetTimeline();
        timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
        const std::vector<std::pair<MakeEffect, bool>> tweens = {
            {Make<ZANTweenEffect>(), false},     {Make<ZANTweenCurveEffect>(), false},
            {Make<ZANTweenRollEffect>(), false}, {Make<ZANTweenEffect>(), true},
            {Make<ZANTextTweenEffect>(), true},
        };
        const std::vector<std::pair<MakeEffect, bool>> others = {
            {Make<ZANTransitionFadeEffect>(), false},   {Make<ZANTransitionRevealEffect>(), false},
            {Make<ZANTransitionScrollEffect>(), false}, {Make<ZANTransitionShapeEffect>(), false},
            {Make<MorphWaveEffect>(), false},           {Make<MorphLensEffect>(), false},
            {Make<MorphRotate3DEffect>(), false},       {Make<MorphTwistEffect>(), false},
            {Make<ZANTextCombinationEffect>(), true},   {Make<ZANTextJiggleEffect>(), true},
            {Make<ZANTextTransitionEffect>(), true},    {Make<ZANTextRainbowEffect>(), true},
            {Make<ZANTextWaveEffect>(), true},          {Make<ZANTextMarqueeEffect>(), true},
            {Make<ZANTextExplodeEffect>(), true},
        };
        int index = 0;
        const auto add = [&](const MakeEffect& make, bool onText, bool tween)
        {
            MJAutoInterface2<ZANEffect> effect = make();
            const double x = 500 + (index % 5) * 2500, y = 500 + (index / 5) * 2000;
            effect->InsertPlacement(ZANPublishPlacement(0, x, y), 0, nullptr);
            if (tween)
                effect->InsertPlacement(ZANPublishPlacement(frames - 1, x + 1500, y + 800), 1,
                                        nullptr);
            effect->SetEffectLength(frames, nullptr);
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(onText ? text : square);
            instance->InsertEffect(effect, 0, nullptr);
            timeline->InsertObjectInstance(instance, index++, nullptr);
        };
        for (const auto& [make, onText] : tweens)
            add(make, onText, true);
        for (const auto& [make, onText] : others)
            add(make, onText, false);
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetSWFVersion(6);
        m_file.SetMovieProperties(properties, nullptr);
    }

    std::vector<std::uint8_t> Publish(const char* name)
    {
        const std::string path = m_folder.Join(name);
        m_file.GetPublishOptions().PublishPath = path.c_str();
        EXPECT_TRUE(m_file.Publish(nullptr, nullptr));
        return ReadBytes(path);
    }

    ZANEditorApp m_app;
    MJOSTestFolder m_folder;
    ZANFile m_file;
};
} // namespace

TEST_F(ZANMixedEffectsMovieTest, PublishesTheBytesItAlwaysHas)
{
    Fill(100);
    const std::vector<std::uint8_t> first = Publish("first.swf");
    // What this project has published since before the walk kept what did
    // not change from frame to frame.
    EXPECT_EQ(first.size(), 356677u);
    EXPECT_EQ(Checksum(first), 2345075079u);
    EXPECT_EQ(Publish("second.swf"), first);
}
