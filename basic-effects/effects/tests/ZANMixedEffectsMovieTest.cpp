// A movie of many kinds of effect at once (tweens, transitions, mesh morphs
// and text effects, 20 instances over 100 frames) published byte for byte as
// it always has been: the publishing walk may be made faster, never
// different. Published twice, it is the same both times.

#include "basic-effects/effects/tests/ZANMixedEffects.h"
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
#include <type_traits>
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

    void Fill(int frames)
    {
        ZANFillWithMixedEffects(m_file, MJAutoInterface2<ZANObject>(new MixedSquare), frames);
    }

    std::vector<std::uint8_t> Publish(const char* name) { return Publish(m_file, name); }
    std::vector<std::uint8_t> Publish(ZANFile& file, const char* name)
    {
        const std::string path = m_folder.Join(name);
        file.GetPublishOptions().PublishPath = path.c_str();
        EXPECT_TRUE(file.Publish(nullptr, nullptr));
        return ReadBytes(path);
    }

    ZANEditorApp m_app;
    MJOSTestFolder m_folder;
    ZANFile m_file;
};

// Gives the effect a record changed by change when it is of that type.
template <typename Effect, typename Change> void ChangeRecord(ZANEffect& effect, Change change)
{
    auto* typed = dynamic_cast<Effect*>(&effect);
    if (typed == nullptr)
        return;
    using Record = std::remove_cvref_t<decltype(typed->GetProperties())>;
    MJAutoPtr2<Record> record(new Record(typed->GetProperties()));
    change(*record);
    typed->SetProperties(record, nullptr);
}

// Another setting for every text effect of the mix, and each moved by its
// first placement.
void ChangeTextEffects(ZANFile& file)
{
    using Combination = ZANTextCombinationEffectProperties;
    const auto combination = [](Combination& p)
    {
        // Run backwards, the letters start from the characters they ended on.
        p.m_flags |= Combination::Reverse;
        p.m_seed = 5;
        p.m_letterDelay = 3;
    };
    const auto rainbow = [](ZANTextRainbowEffectProperties& p)
    {
        const std::uint32_t colours[] = {0xFF00FF00u, 0xFFFF00FFu, 0xFF0000FFu};
        const std::uint8_t ratios[] = {0, 100, 255};
        p.m_gradient.Set(3, colours, ratios);
    };
    const auto jiggle = [](ZANTextJiggleEffectProperties& p)
    {
        p.m_size = 40;
        p.m_flags |= ZANTextJiggleEffectProperties::ms_rotating;
    };
    const auto explode = [](ZANTextExplodeEffectProperties& p)
    {
        p.m_spread = 60;
        p.m_seed = 9;
    };
    const auto wave = [](ZANTextWaveEffectProperties& p) { p.m_amplitude = 60; };
    const auto transition = [](ZANTextTransitionEffectProperties& p)
    { p.m_flags = ZANTextTransitionEffectProperties::Zoom; };
    const auto tween = [](ZANTextTweenEffectProperties& p) { p.m_transformBlocks = 0; };

    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANEffect> effect = timeline->GetObjectInstance(i)->GetEffect(0);
        if (!dynamic_cast<ZANTextEffect*>(effect.Get()))
            continue;
        ChangeRecord<ZANTextCombinationEffect>(*effect, combination);
        ChangeRecord<ZANTextRainbowEffect>(*effect, rainbow);
        ChangeRecord<ZANTextJiggleEffect>(*effect, jiggle);
        ChangeRecord<ZANTextExplodeEffect>(*effect, explode);
        ChangeRecord<ZANTextWaveEffect>(*effect, wave);
        ChangeRecord<ZANTextTransitionEffect>(*effect, transition);
        ChangeRecord<ZANTextTweenEffect>(*effect, tween);
        MJAutoInterface2<const ZANPlacement> first = effect->GetPlacement(0);
        const MJGeometry::MJTransformation2D at = first->GetTransformation2D();
        effect->RemovePlacement(0, nullptr);
        effect->InsertPlacement(
            ZANPublishPlacement(first->GetFrameIndex(), at.Get(0, 2) + 300, at.Get(1, 2) - 200), 0,
            nullptr);
    }
}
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

// What the text effects keep from frame to frame while a movie is published
// (the matrices their blocks were composed to, the characters and colours
// they last showed, what each block's frames share) is made again for the
// next movie: settings and places changed between two publishes give the
// movie a fresh project gives.
TEST_F(ZANMixedEffectsMovieTest, TextEffectsChangedBetweenPublishesPublishAsNew)
{
    Fill(40);
    const std::vector<std::uint8_t> before = Publish("before.swf");
    ChangeTextEffects(m_file);
    const std::vector<std::uint8_t> changed = Publish("changed.swf");
    EXPECT_NE(changed, before);

    ZANFile fresh;
    ZANFillWithMixedEffects(fresh, MJAutoInterface2<ZANObject>(new MixedSquare), 40);
    ChangeTextEffects(fresh);
    EXPECT_EQ(Publish(fresh, "fresh.swf"), changed);
}
