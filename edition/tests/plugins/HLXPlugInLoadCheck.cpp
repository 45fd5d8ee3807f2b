// The built modules as the program loads them: the edition's module and the
// basic editor's, taken on by the plug-in loader from bin/ in either order.
// The edition's module links the basic editor's, and the loader's own load of
// it must find the copy already in the process: one basic editor, whose
// components and the edition's register once each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANPlugInList.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// The classes of the two main frames.
const char* const ms_edition_frame = "FBB265EB-1964-45F0-9551-7A301ED567B8";
const char* const ms_basic_frame = "5F162C34-D69E-4A97-879E-BBEF64BA72E2";

class HLXPlugInLoadCheck : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_list = std::make_unique<ZANPlugInList>(ONDREL_PLUGIN_FOLDER);
    }
    void TearDown() override
    {
        m_list.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    void Load(const std::vector<const char*>& modules)
    {
        for (const char* module : modules)
            m_list->LoadPlugIn(module);
        ASSERT_EQ(m_list->GetTotalPlugIns(), static_cast<int>(modules.size()));
        EXPECT_TRUE(m_list->TakeRegistrationFailures().empty());
    }
    void ExpectTheEditionWins()
    {
        MJAutoInterface2<ZANComponentManager> manager = m_app->GetComponentManager();
        EXPECT_EQ(manager->GetTotalComponentsOfType(ZANComponentManager::ms_main_frame_GUID), 2);
        MJAutoInterface2<IMJUIComponentFactory> winner =
            manager->GetHightestPriorityComponentsOfType(ZANComponentManager::ms_main_frame_GUID);
        ASSERT_TRUE(winner);
        EXPECT_EQ(winner->GetClassGUID().ToString(), ms_edition_frame);
        EXPECT_EQ(winner->GetPriority(), 999);
        MJAutoInterface2<IZANMainFrame> frame = manager->CreateMainFrameView();
        ASSERT_TRUE(frame);
        EXPECT_EQ(std::string(static_cast<const char*>(frame->GetAppName())), "Ondrel 2");
        EXPECT_EQ(std::string(static_cast<const char*>(frame->GetAppVersionString())), "2.1");
        MJAutoInterface2<IMJUIComponentFactory> basic = manager->GetComponentsOfType(
            ZANComponentManager::ms_main_frame_GUID, m_editionFirst ? 1 : 0);
        ASSERT_TRUE(basic);
        EXPECT_EQ(basic->GetClassGUID().ToString(), ms_basic_frame);
        // Both option sets: the basic editor's and "Ondrel Options".
        EXPECT_GE(manager->GetTotalComponentsOfType(ZANComponentManager::ms_options_GUID), 2);
    }

    bool m_editionFirst = true;
    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANPlugInList> m_list;
};
} // namespace

TEST_F(HLXPlugInLoadCheck, TheEditionFirstAsTheLoaderOrdersThem)
{
    m_editionFirst = true;
    Load({"Ondrel2.so", "ZANEditorBasic.so"});
    ExpectTheEditionWins();
}

TEST_F(HLXPlugInLoadCheck, TheBasicEditorFirst)
{
    m_editionFirst = false;
    Load({"ZANEditorBasic.so", "Ondrel2.so"});
    ExpectTheEditionWins();
}

// Loading the edition again registers nothing new.
TEST_F(HLXPlugInLoadCheck, ASecondLoadRegistersNothing)
{
    Load({"Ondrel2.so", "ZANEditorBasic.so"});
    const int total = m_app->GetComponentManager()->GetTotalComponents();
    m_list->LoadPlugIn("Ondrel2.so");
    EXPECT_EQ(m_app->GetComponentManager()->GetTotalComponents(), total);
}
