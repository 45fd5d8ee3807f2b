// The plug-in's entry against the host's registries.

#include <gtest/gtest.h>

#include <memory>

#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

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
        m_app.reset();
        MJGuiTest::TearDown();
    }

    std::unique_ptr<ZANEditorApp> m_app;
};
} // namespace

TEST_F(ZANBasicObjectsEntryTest, UnregisterAfterRegisterLeavesTheHostWorking)
{
    const int components = m_app->GetComponentManager()->GetTotalComponents();
    ZANRegister();
    ZANUnregister();
    ZANUnregister();
    EXPECT_GE(m_app->GetComponentManager()->GetTotalComponents(), components);
}
