#pragma once
// What the tests of a plug-in's component registration share: an
// application with its host services (and so its component manager) for each
// test, and the check of the factories a registration added.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

class ZANComponentRegistrationTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        RestartApp();
    }
    void TearDown() override
    {
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // A fresh application; one at a time, since the plug-ins find it through
    // the process's current one.
    void RestartApp()
    {
        m_app.reset();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
    }

    MJAutoInterface2<ZANComponentManager> Manager() { return m_app->GetComponentManager(); }

    // One factory a registration is expected to add.
    struct ExpectedFactory
    {
        const char* guid;
        const char* name;
        const MJOSGUID& category;
        int priority;
    };

    // The factories from index first on are exactly the expected ones, in
    // their order, and each makes a new component that knows its class.
    void ExpectFactories(int first, const std::vector<ExpectedFactory>& expected)
    {
        ASSERT_EQ(Manager()->GetTotalComponents(), first + static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(expected[i].name);
            MJAutoInterface2<IMJUIComponentFactory> factory =
                Manager()->GetComponentFactory(first + static_cast<int>(i));
            EXPECT_EQ(factory->GetClassGUID().ToString(), expected[i].guid);
            EXPECT_EQ(std::string(static_cast<const char*>(factory->GetName())), expected[i].name);
            EXPECT_EQ(factory->GetCategoryGUID(), expected[i].category);
            EXPECT_EQ(factory->GetPriority(), expected[i].priority);
            MJAutoInterface2<IMJUIComponent> component = factory->Create();
            ASSERT_TRUE(component);
            EXPECT_EQ(component->GetComponentGUID(), factory->GetClassGUID());
            EXPECT_NE(factory->Create().Get(), component.Get());
        }
    }

    std::unique_ptr<ZANEditorApp> m_app;
};
