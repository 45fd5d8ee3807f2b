// The plug-in's entry against the host's registries: the types it registers,
// in their order, with their records and icons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

// Checks what registering the plug-in adds to a running host. The fixture starts a ZANEditorApp
// with its host services for each test. The first test notes how many object types and components
// exist, calls ZANRegister, and finds the new entries by their offset from those counts, comparing
// icons through IsTile. The second needs no registration: it creates objects directly and compares
// the records they answer.
extern "C" void ZANRegister();
extern "C" void ZANUnregister();

namespace
{
class ZANBasicObjectsEntryTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
    }
    void TearDown() override
    {
        // The host goes before the base fixture is torn down, the reverse of the order in SetUp.
        m_app.reset();
        MJGuiTest::TearDown();
    }

    std::unique_ptr<ZANEditorApp> m_app;
};

// Whether the icon is the tile of the strip at the index.
bool IsTile(const MJBitmap& icon, unsigned strip, int index, int size)
{
    // The strip must be exactly seven tiles wide, so a missing or extra tile fails here before a
    // pixel is read. At size 16, index 6 covers columns 96 to 111 of a strip 112 wide.
    const MJBitmap whole = MJLoadBitmapResource(ZANGetBasicObjectsModule(), strip);
    if (icon.GetWidth() != size || icon.GetHeight() != size || whole.GetWidth() != 7 * size)
        return false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (icon.GetPixel(x, y) != whole.GetPixel(index * size + x, y))
                return false;
    return true;
}
} // namespace

TEST_F(ZANBasicObjectsEntryTest, TheTypesJoinTheRegistryInTheirOrderWithTheirRecords)
{
    auto& registry = m_app->GetObjectManager();
    // Counted before registering, so the checks hold whatever the host has already put into the
    // registry.
    const std::size_t before = registry.size();
    const int components = m_app->GetComponentManager()->GetTotalComponents();
    ZANRegister();

    const struct
    {
        const char* guid;
        const char* name;
        int icon;
    } expected[] = {
        {"4AEAC96E-8B1A-4F69-9F79-184697DD9C65", "Button", 6},
        {"1038712A-5B67-44D2-A77B-4F187F801B53", "Edit Text", 5},
        {"90D2C9E7-5E4D-4F2D-9C1A-D8E46ABB06D5", "Image", 1},
        {"20625528-1EEB-48BC-BE90-8CC0E080443A", "Graduated Fill", 2},
        {"32CC7A78-C8C7-42B4-97B1-7B5E0B3BC97D", "Shape", 3},
        {"A86A7577-BFD7-4872-BC0F-134BDFEB410E", "Sprite", 4},
        {"F912EA51-F48B-4C0C-B5BC-7BC193B9CE6C", "Text", 0},
    };
    // Fatal on a mismatch, because the loop below indexes the registry up to this size.
    ASSERT_EQ(registry.size(), before + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const ZANObjectInfo* record = registry[before + i];
        MJOSGUID guid;
        ASSERT_TRUE(MJOSGUID::Parse(expected[i].guid, guid));
        EXPECT_EQ(record->GetGUID(), guid) << expected[i].name;
        EXPECT_STREQ(static_cast<const char*>(record->GetName()), expected[i].name);
        const MJRegisteredObjectInfo& info = record->GetRegisteredInfo();
        EXPECT_TRUE(IsTile(*info.GetIconBitmap(), ZANBasicObjectsBitmapIcons, expected[i].icon, 16))
            << expected[i].name;
        EXPECT_TRUE(IsTile(*info.GetLargeIconBitmap(), ZANBasicObjectsBitmapLargeIcons,
                           expected[i].icon, 32))
            << expected[i].name;
        // The record makes objects of its own type.
        MJAutoInterface2<ZANObject> made = registry.CreateObject(before + i);
        // Compares addresses: the object must answer the very record held in the registry, not an
        // equal one.
        EXPECT_EQ(&made->GetObjectFactory(), record);
    }
    // The shape options join the options category, and the text options after them.
    ASSERT_EQ(m_app->GetComponentManager()->GetTotalComponents(), components + 2);
    MJAutoInterface2<IMJUIComponentFactory> factory =
        m_app->GetComponentManager()->GetComponentFactory(components);
    EXPECT_STREQ(static_cast<const char*>(factory->GetName()), "Shape Options");
    EXPECT_EQ(factory->GetCategoryGUID(), ZANComponentManager::ms_options_GUID);
    EXPECT_EQ(factory->GetPriority(), 100);
    EXPECT_EQ(factory->GetClassGUID(), ZANShapeOptions::ms_class_GUID);
    factory = m_app->GetComponentManager()->GetComponentFactory(components + 1);
    EXPECT_STREQ(static_cast<const char*>(factory->GetName()), "Text Options");
    EXPECT_EQ(factory->GetCategoryGUID(), ZANComponentManager::ms_options_GUID);
    EXPECT_EQ(factory->GetPriority(), 100);
    // Takes the registration back while the host still exists; TearDown destroys the host
    // afterwards.
    ZANUnregister();
}

TEST_F(ZANBasicObjectsEntryTest, EveryObjectOfATypeAnswersTheOneRecord)
{
    MJAutoInterface2<ZANObject> a(ZANImageObject::Create());
    MJAutoInterface2<ZANObject> b(ZANImageObject::Create());
    MJAutoInterface2<ZANObject> c(ZANGraduatedFillObject::Create());
    // Two images share one record by address, while a graduated fill answers another, so the
    // record identifies the type.
    EXPECT_EQ(&a->GetObjectFactory(), &b->GetObjectFactory());
    EXPECT_NE(&a->GetObjectFactory(), &c->GetObjectFactory());
}
