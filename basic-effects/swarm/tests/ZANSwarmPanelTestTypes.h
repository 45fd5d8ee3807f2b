/*
 * Brings up the editor application and its host services, then a parent window, so that a test can
 * open an effect's edit panel with the fixture as its owner. Open has to run before Item or Box,
 * which look up controls in the panel it made. Teardown goes in reverse: panel, parent window,
 * application, base fixture.
 */
#pragma once
// A swarm panel made over a plain popup window, its owner counting the
// changes it reports.

#include "controls/MJIntegerEditBox.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <memory>

class ZANSwarmPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    // The effect's panel made in the popup.
    template <typename Panel, typename Effect> Panel* Open(Effect& effect)
    {
        EXPECT_TRUE(effect.CreateEditControl(m_panel));
        EXPECT_TRUE(m_panel->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
        // Null if the panel is not of the requested type; m_panel keeps it either way.
        return dynamic_cast<Panel*>(m_panel.Get());
    }
    MJWnd* Item(unsigned id) { return m_panel->GetWnd()->GetDlgItem(id); }
    // Null also when the control exists but is not an integer edit box.
    MJIntegerEditBox* Box(unsigned id) { return dynamic_cast<MJIntegerEditBox*>(Item(id)); }

    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
    int m_changing = 0;
};
