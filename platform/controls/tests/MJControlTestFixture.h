#pragma once
// A top-level panel that logs its controls' notifications by name.

#include <memory>

#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJControlMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

class MJControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJRegisterControlClasses();
        MJWindowClass panel;
        panel.name = PanelClass;
        panel.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(panel);
        m_panel = std::make_unique<MJNotificationLogWnd>(MJControlNotificationName);
        ASSERT_TRUE(m_panel->CreateEx(0, PanelClass, "Panel", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 500, 400), nullptr));
    }
    void TearDown() override
    {
        m_panel.reset();
        MJGuiTest::TearDown();
    }

    // Mouse steps at points of a control's client area, each dispatched at once.
    static void Press(MJWnd& window, MJDrawPoint client)
    {
        MJInput::MouseDown(MJMouseButton::Left, window.ClientToScreen(client));
        Pump();
    }
    static void MoveTo(MJWnd& window, MJDrawPoint client)
    {
        MJInput::MouseMove(window.ClientToScreen(client));
        Pump();
    }
    static void Release(MJWnd& window, MJDrawPoint client)
    {
        MJInput::MouseUp(MJMouseButton::Left, window.ClientToScreen(client));
        Pump();
    }
    static void Key(unsigned key, bool down)
    {
        if (down)
            MJInput::KeyDown(key);
        else
            MJInput::KeyUp(key);
        Pump();
    }
    // Moves the clock past the double-click time, so that the next press is a single one.
    static void Later()
    {
        static std::uint32_t now = 200000;
        now += 10000;
        MJOSClock::SetTestTime(now);
    }

    static constexpr const char* PanelClass = "MJControlTestPanel";
    std::unique_ptr<MJNotificationLogWnd> m_panel;
};
