// A picture of a frame with its menu bar and a toolbar of command pictures:
// above, the File menu open with its Export sub-menu; below, the colour
// drop-down open. Pixel checks find each of them where it belongs.

#include <string>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"
#include "ui/tests/MJUIToolBarTestSupport.h"

namespace
{
constexpr MJDrawRect Screen(0, 0, 640, 440);
// The corners are left, top, right and bottom, so the frame is 500 by 200 and leaves free screen
// below it for the colour popup.
constexpr MJDrawRect FrameRect(20, 20, 520, 220);

// Everything shows enabled.
class EnablingTarget : public MJUINotificationTarget
{
public:
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        // Anything but an update, a chosen command included, is turned down with false.
        if (notification->GetType() != MJUIEventNotification::EventUpdate)
            return false;
        notification->GetElement()->Enable(true);
        return true;
    }
};

class MJUIMenuBarShowcaseTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        MJMonitorInfo monitor;
        monitor.monitor = Screen;
        monitor.work = Screen;
        monitor.primary = true;
        // The monitor is set before a window is created, so that screen captures and pointer
        // positions relate to a screen of known size.
        MJWindowManager::SetMonitors({monitor});
        MJAutoPtr2<MJUIElementSource> standard(new MJUIStandardElementSource());
        // The plain pointer is taken before the holder is handed over, because the menus and the
        // toolbar look their commands up in this source later.
        m_source = standard.Get();
        Manager().AddElementSource(standard);
        // The manager is given the address of a fixture member, which is why TearDown must take it
        // out again before the fixture goes.
        Manager().AddNotificationTarget(&m_enabler, 0);

        MJWindowClass frameClass;
        frameClass.name = "MJUIShowcaseFrame";
        frameClass.background = MJSysColour::AppWorkspace;
        MJWindowManager::RegisterClass(frameClass);
        m_frame = std::make_unique<MJGuiTestWnd>("frame", nullptr);
        ASSERT_TRUE(m_frame->CreateEx(0, "MJUIShowcaseFrame", "Ondrel 2",
                                      MJWS::OverlappedWindow | MJWS::Visible, FrameRect, nullptr));
        MJMessageQueue::SetMainWindow(m_frame.get());
        int width = m_frame->GetClientRect().Width();

        // The menu bar: File (with an Export sub-menu), Edit, Window, Help.
        ASSERT_TRUE(m_menuBar.Create(m_frame.get(), MJDrawRect(0, 0, width, 22), 1));
        // A 0 in the list stands for a separator. With the sub-menu put in at 3, File holds 1, 2,
        // 3, Export, separator, 4, 5, and the test relies on Export having index 3.
        AddMenu("&File", {1, 2, 3, 0, 4, 5}, true);
        AddMenu("&Edit", {30, 31, 32, 0, 33, 34, 35}, false);
        AddMenu("&Window", {71, 72, 73}, false);
        AddMenu("&Help", {50, 51}, false);

        // The toolbar: file and edit commands, and the colour drop-down.
        ASSERT_TRUE(m_toolBar.Create(m_frame.get(), MJDrawRect(0, 23, width, 49), 2));
        for (int id : {1, 2, 4, 0, 30, 31, 32, 0, 35, 36})
        {
            if (id == 0)
                m_toolBar.InsertSeparator(m_toolBar.GetTotalUIElements());
            else
                m_toolBar.InsertUIElement(m_source, id, m_toolBar.GetTotalUIElements());
        }
        m_toolBar.InsertSeparator(m_toolBar.GetTotalUIElements());
        // The drop-down goes in last, and the test finds its button as the last element. The plain
        // pointer is kept to reach its popup and colours later.
        m_colour = new MJUIColourDropDown();
        // This green is what the last check counts in the toolbar button, so the two values must
        // stay the same.
        m_colour->SetSelectedColour(MJRGB(0, 128, 0), MJUIColourDropDown::ColourTypeColour);
        MJAutoPtr2<MJUIElementDropDown> colour(m_colour);
        m_toolBar.InsertUIDropDown(colour, m_toolBar.GetTotalUIElements());
        m_toolBar.UpdateUIElements();
        Pump();
    }
    void TearDown() override
    {
        // The test's hook refers to local variables of the test body, so it must not stay
        // installed once that body has ended, however it ended.
        MJMessageQueue::SetPreTranslateHook({});
        // The bars are children of the frame and are taken down before it; the base class, set up
        // first, comes last.
        m_menuBar.DestroyWindow();
        m_toolBar.DestroyWindow();
        m_frame.reset();
        Manager().RemoveNotificationTarget(&m_enabler);
        MJUIGuiTest::TearDown();
    }

    // Builds one menu from command ids and appends it to the bar, so the order of the calls is the
    // order of the buttons from left to right.
    void AddMenu(const char* text, std::vector<int> ids, bool withExport)
    {
        auto* menu = new MJUIElementMenu();
        menu->SetElementMenuText(text);
        for (int id : ids)
        {
            if (id == 0)
                menu->InsertSeparator(menu->GetTotalItems());
            else
                menu->InsertUIElement(m_source, id, menu->GetTotalItems());
        }
        if (withExport)
        {
            auto* sub = new MJUIElementMenu();
            sub->SetElementMenuText("&Export");
            for (int id : {6, 7, 8})
                sub->InsertUIElement(m_source, id, sub->GetTotalItems());
            MJAutoPtr2<MJUIElementMenu> subHolder(sub);
            // Inserting at 3 pushes the separator and what follows it one place down; appending
            // would put Export at the end instead.
            menu->InsertUIMenu(subHolder, 3);
            m_export = sub;
        }
        MJAutoPtr2<MJUIElementMenu> holder(menu);
        m_menuBar.InsertUIMenu(holder, m_menuBar.GetTotalUIElements());
    }
    MJDrawRect ItemOnScreen(MJUIToolBar& bar, int index)
    {
        // The bar fills in the rectangle through the pointer in the message, in its own client
        // coordinates. Separators count in the index.
        MJDrawRect rect;
        bar.SendMessage(MJTB::GetItemRect, static_cast<std::uintptr_t>(index),
                        reinterpret_cast<std::intptr_t>(&rect));
        return bar.ClientToScreen(rect);
    }
    static MJDrawPoint Centre(const MJDrawRect& r)
    {
        return MJDrawPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // How many pixels of the rectangle have the colour.
    static int Count(const MJBitmap& picture, const MJDrawRect& rect, MJColour colour)
    {
        // The right and bottom edges are left out, and a matching pixel adds 1. The rectangle is
        // not clipped here, so callers pass one that lies within the picture.
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += picture.GetPixel(x, y) == colour;
        return count;
    }
    static MJBitmap Crop(const MJBitmap& picture, const MJDrawRect& rect)
    {
        return picture.Copy(rect);
    }

    EnablingTarget m_enabler;
    MJUIElementSource* m_source = nullptr;
    std::unique_ptr<MJGuiTestWnd> m_frame;
    MJUIToolBar m_menuBar;
    MJUIToolBar m_toolBar;
    MJUIColourDropDown* m_colour = nullptr;
    // Set by the one AddMenu call that asks for the sub-menu, and used to find its pane once it is
    // open.
    MJUIElementMenu* m_export = nullptr;
};
} // namespace

// Takes two captures, one with the menus open and one with the colour popup, and joins them into
// one picture for the reference. The position and pixel checks afterwards use the separate
// captures, whose coordinates are still those of the screen.
TEST_F(MJUIMenuBarShowcaseTest, AFrameWithItsMenusAndTheColourDropDown)
{
    // The frame, and below it room for the colour popup.
    MJDrawRect area(FrameRect.left - 10, FrameRect.top - 10, FrameRect.right + 60,
                    FrameRect.bottom + 10);
    // With the frame at 20, 20, 520, 220 the area is 10, 10, 580, 230 and the tall one reaches
    // down to 430, just inside the screen's height of 440.
    MJDrawRect tallArea(area.left, area.top, area.right, area.bottom + 200);

    // The File menu, and its Export sub-menu after the pointer rests on it.
    auto* file = static_cast<MJUIElementMenu*>(m_menuBar.GetUIElement(0));
    MJDrawPoint fileButton = Centre(ItemOnScreen(m_menuBar, 0));
    MJInput::MouseMove(fileButton);
    MJInput::Click(MJMouseButton::Left, fileButton);
    Pump();
    ASSERT_NE(file->GetPane(), nullptr);
    // This rectangle is already in screen coordinates, so unlike a toolbar item it needs no
    // conversion before the pointer moves there.
    MJDrawRect exportItem = file->GetElementRect(file->GetElement(3));
    MJInput::MouseMove(Centre(exportItem));
    Pump();
    // The sub-menu waits for the pointer to rest. The move is pumped first, then the test clock
    // steps on, so no real time passes.
    MJOSClock::AdvanceTestTime(600);
    Pump();
    ASSERT_NE(m_export->GetPane(), nullptr);
    // Rectangles and picture must be taken now, as the Escapes below close both panes.
    MJDrawRect filePane = file->GetPane()->GetWindowRect();
    MJDrawRect exportPane = m_export->GetPane()->GetWindowRect();
    MJBitmap menus = MJWindowManager::CaptureScreen();
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(file->GetPane(), nullptr);

    // The colour drop-down, pictured from inside its own loop.
    int colourIndex = m_toolBar.GetTotalUIElements() - 1;
    MJDrawRect colourButton = ItemOnScreen(m_toolBar, colourIndex);
    // Near the right edge of the button, to hit its arrow and not the part that shows the colour.
    MJDrawPoint arrow(colourButton.right - 4, colourButton.top + 6);
    MJBitmap colours;
    MJDrawRect colourPopup;
    // The popup runs its own message loop, so the Pump below does not return while it is open. The
    // hook is called from within that loop, which makes it the place to take the picture and to
    // close the popup.
    MJMessageQueue::SetPreTranslateHook(
        [&](MJMessage& msg)
        {
            MJUIElementDropDownPopup* popup = m_colour->GetPopup();
            // The empty bitmap makes this happen once; later messages find it filled and just pass
            // through.
            if (colours.IsEmpty() && popup && popup->IsWindowVisible())
            {
                // Painting is forced first, or the capture could show a popup not yet drawn.
                popup->UpdateWindow();
                colourPopup = popup->GetWindowRect();
                colours = MJWindowManager::CaptureScreen();
                // A press outside closes it.
                MJInput::Click(MJMouseButton::Left, MJDrawPoint(600, 380));
            }
            return MJMessageQueue::PreTranslateMessage(msg);
        });
    MJInput::MouseMove(arrow);
    MJInput::Click(MJMouseButton::Left, arrow);
    Pump();
    MJMessageQueue::SetPreTranslateHook({});
    // Still empty if the popup was never seen visible, and then there is nothing to compare.
    ASSERT_FALSE(colours.IsEmpty());

    // One picture: the menus above, the colour drop-down below.
    MJBitmap picture(area.Width(), area.Height() + tallArea.Height());
    {
        // The inner block ends the drawing contexts before the picture is compared.
        MJDC dc(picture);
        MJBitmap top = Crop(menus, area), bottom = Crop(colours, tallArea);
        MJDC topDC(top), bottomDC(bottom);
        dc.BitBlt(0, 0, area.Width(), area.Height(), &topDC, 0, 0, MJBltRop::SrcCopy);
        dc.BitBlt(0, area.Height(), tallArea.Width(), tallArea.Height(), &bottomDC, 0, 0,
                  MJBltRop::SrcCopy);
    }
    std::string why;
    EXPECT_TRUE(MJMatchesReference(
        picture, std::string(ONDREL_UI_REFERENCES) + "/MenuBarShowcase.png", &why))
        << why;

    // The File pane hangs from its button, two pixels lower; its sub-menu
    // stands at its right beside the Export item.
    MJDrawRect fileItem = ItemOnScreen(m_menuBar, 0);
    EXPECT_EQ(filePane.TopLeft(), MJDrawPoint(fileItem.left, fileItem.bottom + 2));
    // The sub-menu may overlap the File pane by up to 4 pixels, and its vertical span has to meet
    // the Export item's row.
    EXPECT_GE(exportPane.left, filePane.right - 4);
    EXPECT_LT(exportPane.top, exportItem.bottom);
    EXPECT_GE(exportPane.bottom, exportItem.top);
    // The panes show the menu face.
    MJColour face = MJGetSysColour(MJSysColour::Menu);
    // The 3 pixels taken off at the sides keep the border out of the count. The face must fill
    // over a third of the pane, which leaves room for text and pictures.
    EXPECT_GT(Count(menus, filePane.Deflate(3, 3), face), filePane.Width() * filePane.Height() / 3);
    EXPECT_GT(Count(menus, exportPane.Deflate(3, 3), face),
              exportPane.Width() * exportPane.Height() / 3);
    // The menu bar's File button is pressed: its bottom-right edge is light.
    EXPECT_EQ(menus.GetPixel(fileItem.right - 1, fileItem.top + 5),
              MJGetSysColour(MJSysColour::BtnHighlight));
    // The colour popup drops from the arrow's button with the green well in it.
    EXPECT_EQ(colourPopup.TopLeft(), MJDrawPoint(colourButton.left, colourButton.bottom));
    EXPECT_GT(Count(colours, colourPopup, m_colour->GetColour(0)), 20);
    EXPECT_GT(Count(colours, colourButton, MJRGB(0, 128, 0)), 20);
}
