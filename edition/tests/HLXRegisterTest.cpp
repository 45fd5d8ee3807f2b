// The edition's components beside the basic editor's: the edition's main
// frame wins in either order, its options set sits beside the basic one, and
// a second registration adds nothing.

#include "edition/HLXRegister.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

// The basic editor's entry, linked into this program with its objects.
extern "C" void ZANRegister();

namespace
{
class HLXRegisterTest : public MJGuiTest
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
        m_app.reset();
        MJGuiTest::TearDown();
    }

    MJAutoInterface2<ZANComponentManager> Manager() { return m_app->GetComponentManager(); }
    void RegisterEdition() { HLXRegisterComponents(Manager()); }

    std::unique_ptr<ZANEditorApp> m_app;
};
} // namespace

TEST_F(HLXRegisterTest, TheFactoriesInTheirOrderWithTheirValues)
{
    const int before = Manager()->GetTotalComponents();
    RegisterEdition();
    const struct
    {
        const char* guid;
        const char* name;
        const MJOSGUID& category;
        int priority;
    } expected[] = {
        {"FBB265EB-1964-45F0-9551-7A301ED567B8", "Ondrel Main Frame",
         ZANComponentManager::ms_main_frame_GUID, 999},
        {"A4CFB023-3955-42FB-8A86-7BBCCA0176B2", "Ondrel Options",
         ZANComponentManager::ms_options_GUID, 100},
    };
    ASSERT_EQ(Manager()->GetTotalComponents(), before + 2);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        MJAutoInterface2<IMJUIComponentFactory> factory =
            Manager()->GetComponentFactory(before + i);
        EXPECT_EQ(factory->GetClassGUID().ToString(), expected[i].guid);
        EXPECT_EQ(std::string(static_cast<const char*>(factory->GetName())), expected[i].name);
        EXPECT_EQ(factory->GetCategoryGUID(), expected[i].category);
        EXPECT_EQ(factory->GetPriority(), expected[i].priority);
        // Each makes a new component that knows its class.
        MJAutoInterface2<IMJUIComponent> component = factory->Create();
        ASSERT_TRUE(component);
        EXPECT_EQ(component->GetComponentGUID(), factory->GetClassGUID());
        EXPECT_NE(factory->Create().Get(), component.Get());
    }

    // A second load registers nothing: the class GUIDs are taken.
    RegisterEdition();
    EXPECT_EQ(Manager()->GetTotalComponents(), before + 2);
    // Without a manager nothing happens.
    HLXRegisterComponents(MJAutoInterface2<ZANComponentManager>());
}

// Whichever plug-in registers first, the main frame made is the edition's,
// and both option sets are there.
TEST_F(HLXRegisterTest, TheEditionsMainFrameWinsInEitherOrder)
{
    for (const bool editionFirst : {true, false})
    {
        SCOPED_TRACE(editionFirst ? "edition first" : "basic editor first");
        // One application at a time: the plug-ins find it through the
        // process's current one.
        m_app.reset();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        if (editionFirst)
            RegisterEdition();
        ZANRegister();
        if (!editionFirst)
            RegisterEdition();

        MJAutoInterface2<IMJUIComponentFactory> winner =
            Manager()->GetHightestPriorityComponentsOfType(ZANComponentManager::ms_main_frame_GUID);
        ASSERT_TRUE(winner);
        EXPECT_EQ(winner->GetClassGUID(), HLXMainFrame::ms_class_GUID);
        MJAutoInterface2<IZANMainFrame> frame = Manager()->CreateMainFrameView();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetAppName(), MJString("Ondrel 2"));

        EXPECT_TRUE(Manager()->CreateComponent(HLXOptions::ms_class_GUID));
        EXPECT_TRUE(Manager()->CreateComponent(ZANBasicOptions::ms_class_GUID));
        EXPECT_TRUE(Manager()->CreateComponent(ZANBasicMainFrame::ms_class_GUID));
    }
}
