// What every effect type's panel owes the effect dialog, checked over the
// whole registry: shown for an effect and applied untouched it puts no edit
// into the command (so that OK leaves no step that undoes nothing), and every
// label it shows has room for its whole text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic/MJCommand.h"
#include "controls/testing/MJLabelFit.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

extern "C" void ZANRegister();

namespace
{
// A command that tells how many edit actions went into it.
class CountingCommand : public MJEditor::MJCommand
{
public:
    std::size_t GetTotalActions() { return GetActionVector(*this).size(); }
};

class ZANEffectPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override {}
    void EffectChanging(ZANEffectEditControl*) override {}

    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        ZANRegister();
        m_file = std::make_unique<ZANFile>();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 700, 500),
                          nullptr, 0);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // A new effect of the type, placed on an instance of a definition of
    // its own (a text for the text effects) in the project.
    MJAutoInterface2<ZANEffect> Place(const ZANEffectInfo& info)
    {
        const std::string name = static_cast<const char*>(info.GetName());
        MJAutoInterface2<ZANObject> object;
        if (name.rfind("Text/", 0) == 0)
            object.Attach(new ZANTextSourceTestObject("Wave", 2000));
        else
            object.Attach(new ZANPublishTestObject);
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANEffect> effect;
        effect.Attach(info.GetCreateFunction()());
        effect->SetEffectLength(40, nullptr);
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        instance->InsertEffect(effect, 0, nullptr);
        ZANTimeline* timeline = m_file->GetScene(0)->GetTimeline();
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return effect;
    }

    // Shows the panel of every registered type that has one, in the room the
    // effect dialog gives it, and hands it to check; answers how many.
    int ForEachPanel(const std::function<void(ZANEffectEditControl&)>& check)
    {
        int panels = 0;
        auto& registry = m_app->GetEffectManager();
        for (std::size_t i = 0; i < registry.size(); ++i)
        {
            const ZANEffectInfo& info = *registry[i];
            SCOPED_TRACE(static_cast<const char*>(info.GetName()));
            MJAutoInterface2<ZANEffect> effect = Place(info);
            MJAutoPtr2<ZANEffectEditControl> panel;
            effect->CreateEditControl(panel);
            if (!panel)
                continue; // Hold and Hide have none
            ++panels;
            if (!panel->Create(MJDrawRect(10, 10, 460, 300), &m_parent, this))
            {
                ADD_FAILURE() << "the panel could not be made";
                continue;
            }
            panel->UpdateFromEffect();
            check(*panel);
            if (MJWnd* wnd = panel->GetWnd(); wnd != nullptr && wnd->IsWindow())
                wnd->DestroyWindow();
        }
        return panels;
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    MJWnd m_parent;
};
} // namespace

TEST_F(ZANEffectPanelTest, AnUntouchedPanelPutsNoEditIntoTheCommand)
{
    const int panels = ForEachPanel(
        [](ZANEffectEditControl& panel)
        {
            CountingCommand command;
            panel.ApplyToEffect(&command);
            EXPECT_EQ(command.GetTotalActions(), 0u);
        });
    EXPECT_GE(panels, 25);
}

TEST_F(ZANEffectPanelTest, EveryLabelOfEveryPanelShowsItsWholeText)
{
    const int panels = ForEachPanel(
        [](ZANEffectEditControl& panel)
        {
            ASSERT_NE(panel.GetWnd(), nullptr);
            EXPECT_EQ(MJLabelFit::FindCutLabels(*panel.GetWnd()), std::vector<std::string>{});
        });
    EXPECT_GE(panels, 25);
}
