// The effect types' pictures: each type the plug-in registers shows a
// picture of its own in the effect chooser and the presets, never the core's
// default nor another type's.

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "editor-core/base/MJRegisteredObjectInfo.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

extern "C" void ZANRegister();

namespace
{
class ZANBasicEffectsIconsTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        const std::size_t core = m_app->GetEffectManager().size();
        ZANRegister();
        const auto& registry = m_app->GetEffectManager();
        m_types.assign(registry.begin() + static_cast<std::ptrdiff_t>(core), registry.end());
    }
    void TearDown() override
    {
        m_app.reset();
        MJGuiTest::TearDown();
    }

    std::unique_ptr<ZANEditorApp> m_app;
    // The plug-in's types, in registration order.
    std::vector<const ZANEffectInfo*> m_types;
};
} // namespace

TEST_F(ZANBasicEffectsIconsTest, EveryTypeHasAPictureOfItsOwn)
{
    ASSERT_EQ(m_types.size(), 29u);
    MJBitmap standard;
    MJRegisteredObjectInfo::LoadBitmapA(standard, 0, -1, 1, 32);
    ASSERT_FALSE(standard.IsEmpty());
    for (std::size_t i = 0; i < m_types.size(); ++i)
    {
        const std::string name = static_cast<const char*>(m_types[i]->GetName());
        SCOPED_TRACE(name);
        const MJBitmap& icon = *m_types[i]->GetRegisteredInfo().GetLargeIconBitmap();
        ASSERT_EQ(icon.GetSize(), MJDrawSize(32, 32));
        EXPECT_GT(MJDifferentPixels(icon, standard), 0) << "the core's default picture";
        // A picture on a transparent ground, not a few dots nor a full square.
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                drawn += (icon.GetPixel(x, y) & 0xFFFFFF) != MJMaskColour;
        EXPECT_GT(drawn, 60);
        EXPECT_EQ(icon.GetPixel(0, 0) & 0xFFFFFF, MJMaskColour);
        EXPECT_EQ(icon.GetPixel(31, 31) & 0xFFFFFF, MJMaskColour);
        // Told apart at a glance: an eighth of the picture differs at least,
        // not a few dots.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(
                MJDifferentPixels(icon, *m_types[j]->GetRegisteredInfo().GetLargeIconBitmap()),
                32 * 32 / 8)
                << "much as " << static_cast<const char*>(m_types[j]->GetName());
    }
}

// Every type's picture under its name, for people to look at:
// docs/pictures/effect-type-pictures.png.
TEST_F(ZANBasicEffectsIconsTest, ThePicturesAsASheet)
{
    std::vector<MJLabelledPicture> pictures;
    for (const ZANEffectInfo* type : m_types)
        pictures.push_back({static_cast<const char*>(type->GetName()),
                            type->GetRegisteredInfo().GetLargeIconBitmap()});
    const MJBitmap sheet = MJPictureSheet(pictures, 6, 2);
    std::string why;
    EXPECT_TRUE(MJMatchesReference(sheet, ONDREL_DOCS_PICTURES "/effect-type-pictures.png", &why))
        << why;
}
