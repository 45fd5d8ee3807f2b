// The shape fill drop-down in a toolbar on a real display, worked with real
// mouse input through the X server (xdotool): a click on the toolbar button
// opens the popup, a click on the third gradient preset chooses it, and the
// owner hears the choice with the element holding that gradient; Escape
// pressed on the keyboard closes the popup with nothing chosen. The open
// popup is pictured as a PNG (in the check's picture folder, whose path is
// printed). Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeFillDropDown.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJToolBarMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIToolBar.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
constexpr const char* FrameClass = "ZANShapeFillDropDownCheck";

class ZANShapeFillDropDownCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_manager = std::make_unique<MJUIManager>();
        m_target.m_answer = true;
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            if (notification.GetType() == MJUIEventNotification::EventSelect)
                m_chosen.push_back(m_fill->GetFillStyle());
        };
        m_manager->AddNotificationTarget(&m_target, 0);

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Shape", MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 440, 240), nullptr));
        ASSERT_TRUE(m_toolBar.Create(&m_frame, MJDrawRect(0, 0, 400, 26), 1));
        m_fill = new ZANShapeFillDropDown();
        m_fill->SetId(63);
        m_fill->ScanBitmapPresets(m_pictures.Join("no presets").c_str());
        MJAutoPtr2<MJUIElementDropDown> element(m_fill);
        m_toolBar.InsertUIDropDown(element, 0);
        m_toolBar.UpdateUIElements();
        MJDesktopSettle();
    }
    void TearDown() override
    {
        m_toolBar.DestroyWindow();
        m_frame.DestroyWindow();
        if (m_manager)
            m_manager->RemoveNotificationTarget(&m_target);
        m_manager.reset();
    }

    MJDrawRect ButtonOnScreen()
    {
        MJDrawRect rect;
        m_toolBar.SendMessage(MJTB::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&rect));
        return m_toolBar.ClientToScreen(rect);
    }

    MJDesktopPictures m_pictures{"ZANShapeFillDropDownCheck"};
    std::unique_ptr<MJUIManager> m_manager;
    MJUIRecordingTarget m_target;
    MJWnd m_frame;
    MJUIToolBar m_toolBar;
    ZANShapeFillDropDown* m_fill = nullptr; // the toolbar's
    std::vector<ZANShapeFillStyle> m_chosen;
};

TEST_F(ZANShapeFillDropDownCheck, AGradientPresetIsChosenFromTheToolbar)
{
    const MJDrawRect button = ButtonOnScreen();
    ASSERT_FALSE(button.IsEmpty());
    // The popup tracks the mouse in a loop of its own, inside the click that
    // opened it: a timer works it from within that loop, and closes it if
    // nothing comes of it, so that a failing check ends.
    bool pictured = false;
    bool clicked = false;
    int ticks = 0;
    int shownTicks = 0;
    std::unique_ptr<QProcess> process;
    const unsigned timer = MJMessageQueue::SetTimer(
        nullptr, 0, 50,
        [&](MJWindowHandle, unsigned, std::uint32_t)
        {
            MJUIElementDropDownPopup* popup = m_fill->GetPopup();
            if (++ticks > 200 && popup != nullptr)
            {
                ADD_FAILURE() << "the popup stayed open";
                m_fill->HidePopup();
                return;
            }
            if (clicked || popup == nullptr || !popup->IsWindowVisible())
                return;
            // Shown for half a second, so that its picture has reached the
            // display.
            if (++shownTicks < 10)
                return;
            clicked = true;
            EXPECT_EQ(popup->GetClientRect().Width(), 146);
            popup->UpdateWindow();
            const MJDrawRect shown = popup->GetWindowRect();
            const QImage shot = MJDesktopShoot();
            pictured = m_pictures.Save(
                shot.copy(shown.left, shown.top, shown.Width(), shown.Height()), "open-popup.png");
            // The third gradient well: the palette, its two text rows and a
            // separator lie above the gradients' row at y 253.
            const MJDrawPoint well = popup->ClientToScreen(MJDrawPoint(3 + 2 * 28 + 14, 253 + 14));
            // A rainbow shows there, not the face colour.
            EXPECT_NE(MJDesktopPixelAt(shot, well.x, well.y), MJGetSysColour(MJSysColour::BtnFace));
            process = std::make_unique<QProcess>();
            process->start(MJDesktopXdotool(), {"mousemove", QString::number(well.x),
                                                QString::number(well.y), "click", "1"});
        });
    ASSERT_NE(timer, 0u);
    // The button's arrow part drops the popup down.
    EXPECT_TRUE(MJDesktopClickAt(MJDrawPoint(button.right - 4, button.top + 6)));
    MJDesktopPumpUntil([&] { return !m_chosen.empty() || ticks > 220; });
    MJMessageQueue::KillTimer(nullptr, timer);
    if (process)
        process->waitForFinished(5000);
    EXPECT_TRUE(pictured);
    ASSERT_EQ(m_chosen.size(), 1u);
    EXPECT_EQ(m_fill->GetFillStyle(), ZANShapeFillDropDownPopup::GradientPresets()[2]);
    MJDesktopSettle();
    EXPECT_TRUE(m_fill->GetPopup() == nullptr || !m_fill->GetPopup()->IsWindowVisible());
}

} // namespace

TEST_F(ZANShapeFillDropDownCheck, EscapeClosesThePopupWithNothingChosen)
{
    const MJDrawRect button = ButtonOnScreen();
    ASSERT_FALSE(button.IsEmpty());
    const ZANShapeFillStyle before = m_fill->GetFillStyle();
    bool pressed = false;
    bool cancelled = false;
    m_target.m_onNotification = [&](MJUIEventNotification& notification)
    {
        cancelled |= notification.GetType() == MJUIEventNotification::EventCancel;
        if (notification.GetType() == MJUIEventNotification::EventSelect)
            m_chosen.push_back(m_fill->GetFillStyle());
    };
    int ticks = 0;
    int shownTicks = 0;
    std::unique_ptr<QProcess> process;
    const unsigned timer = MJMessageQueue::SetTimer(
        nullptr, 0, 50,
        [&](MJWindowHandle, unsigned, std::uint32_t)
        {
            MJUIElementDropDownPopup* popup = m_fill->GetPopup();
            if (++ticks > 200 && popup != nullptr)
            {
                ADD_FAILURE() << "Escape left the popup open";
                m_fill->HidePopup();
                return;
            }
            if (pressed || popup == nullptr || !popup->IsWindowVisible() || ++shownTicks < 10)
                return;
            pressed = true;
            process = std::make_unique<QProcess>();
            process->start(MJDesktopXdotool(), {"key", "Escape"});
        });
    ASSERT_NE(timer, 0u);
    EXPECT_TRUE(MJDesktopClickAt(MJDrawPoint(button.right - 4, button.top + 6)));
    MJDesktopPumpUntil([&] { return cancelled || ticks > 220; });
    MJMessageQueue::KillTimer(nullptr, timer);
    if (process)
        process->waitForFinished(5000);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(m_chosen.empty());
    EXPECT_EQ(m_fill->GetFillStyle(), before);
    MJDesktopSettle();
    EXPECT_TRUE(m_fill->GetPopup() == nullptr || !m_fill->GetPopup()->IsWindowVisible());
}
