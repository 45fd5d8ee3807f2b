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
