/*
 * Checks the window that shows a drawing tool's property pages: its tabs and title, where it
 * opens, and how edits on a page reach the tool. A recording tool supplies the title and the
 * pages, and notes the begin, update and end calls that the pages make while they change its
 * settings. The tool is given to the window before the window is shown. The place of the window
 * lives in the shape options, so it passes from one window to the next: it is written when a
 * window goes away and read when another opens.
 */
#include "basic-objects/shape/ZANShapeToolProperties.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeTool.h"
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"
#include "basic-objects/shape/tests/ZANShapeToolSliderDrag.h"
#include "editor-core/model/ZANObject.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/testing/MJGuiTestTools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A tool that writes down its property changes.
class RecordingTool : public ZANShapeTool
{
public:
    explicit RecordingTool(int pages) : m_pages(pages) {}
    int GetTotalPropertyPages() override { return m_pages; }
    void CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int) override
    {
        // Every page works on the tool's own m_settings, so a change made on a page can be read
        // from the tool at once.
        page.Reset(new ZANShapeToolPageInterpolation(this, &m_settings));
    }
    MJString GetPropertiesTitle() override { return "Recording Tool"; }
    void BeginPropertyChange() override { m_log += "B"; }
    void UpdatePropertyChange() override
    {
        m_log += "U";
        // Keeps the value as it was at each update, one entry per "U" in the log, so a test can
        // see the course of a drag and not only its end.
        m_smoothness.push_back(m_settings.m_smoothness);
    }
    void EndPropertyChange() override { m_log += "E"; }

    int m_pages;
    ZANShapeInterpolationSettings m_settings;
    std::string m_log;
    std::vector<int> m_smoothness;
};

class ZANShapeToolPropertiesTest : public ZANBasicObjectsTest
{
protected:
    // The options type has to be registered before the options manager is initialised, and both
    // need the m_app that the base class provides.
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
    }
    MJWindowPlacement& Placement()
    {
        // A reference into the shape options themselves, so what a test sets through it is what
        // the next window reads.
        return ZANShapeOptions::GetShapeOptions()->GetToolPropertiesPlacement();
    }
};
} // namespace

TEST_F(ZANShapeToolPropertiesTest, AToolWithoutPagesGivesNoTabsAndItsTitle)
{
    RecordingTool tool(0);
    ZANShapeToolProperties window;
    window.SetTool(&tool);
    ASSERT_TRUE(window.Show());
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.GetWindowText(), "Recording Tool");
    EXPECT_EQ(window.GetTotalPages(), 0);
    MJWnd* tab = window.GetDlgItem(ZANShapeToolProperties::ms_tab_id);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->SendMessage(MJTCM::GetItemCount), 0);
    EXPECT_EQ(window.GetCurrentPage(), -1);

    // Setting a tool with pages again rebuilds them in the window made.
    RecordingTool other(2);
    // The window is already shown. The tab control found before must be reused, as the same
    // pointer is asked for its count again, and the current page goes from -1 to 0.
    window.SetTool(&other);
    EXPECT_EQ(tab->SendMessage(MJTCM::GetItemCount), 2);
    EXPECT_EQ(window.GetCurrentPage(), 0);
    EXPECT_TRUE(window.GetPage(0)->IsWindowVisible());
    EXPECT_FALSE(window.GetPage(1)->IsWindowVisible());

    // Close hides it.
    EXPECT_TRUE(MJClickControl(window, ZANShapeToolProperties::ms_close_id));
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(ZANShapeToolPropertiesTest, NeverPlacedTheWindowOpensOverTheMiddleOfTheMainWindow)
{
    // The shape options' placement before any is kept is not a normal one.
    ASSERT_NE(Placement().GetPlacement(), MJWindowPlacement::Normal);
    MJRegisterControlClasses();
    MJWnd main;
    ASSERT_TRUE(main.CreateEx(0, "Static", "Main", MJWS::Popup | MJWS::Visible,
                              MJDrawRect(100, 50, 900, 650), nullptr));
    // The window has no parent given here; it finds the rectangle to centre on through the main
    // window set in the message queue.
    MJMessageQueue::SetMainWindow(&main);
    RecordingTool tool(1);
    {
        ZANShapeToolProperties window;
        window.SetTool(&tool);
        ASSERT_TRUE(window.Show());
        const MJDrawRect rect = window.GetWindowRect();
        // The main window is 800 wide and 600 high from (100, 50). A window 300 wide would open at
        // 100 + (800 - 300) / 2 = 350.
        EXPECT_EQ(rect.left, 100 + (800 - rect.Width()) / 2);
        EXPECT_EQ(rect.top, 50 + (600 - rect.Height()) / 2);
    }
    // The main window is a local of this test, so the queue must let go of it before it is
    // destroyed.
    MJMessageQueue::SetMainWindow(nullptr);
    main.DestroyWindow();
    // Closed, it keeps a normal place from then on.
    EXPECT_EQ(Placement().GetPlacement(), MJWindowPlacement::Normal);
}

TEST_F(ZANShapeToolPropertiesTest, TheWindowOpensWhereItWasKeptOnAMonitorAndKeepsWhereItIs)
{
    RecordingTool tool(1);
    // Only a normal placement makes Show use the stored rectangle; otherwise it would centre the
    // window.
    Placement().SetPlacement(MJWindowPlacement::Normal);
    // Far off every monitor: brought back on one.
    Placement().SetNormalRect(MJDrawRect(-20000, -20000, -19000, -19000));
    {
        ZANShapeToolProperties window;
        window.SetTool(&tool);
        ASSERT_TRUE(window.Show());
        const MJDrawRect rect = window.GetWindowRect();
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        // Its own size, not the stored one.
        EXPECT_NE(rect.Width(), 1000);
        // Moved by hand to a place that is neither the stored one nor a corner, keeping its size.
        // The end of the block destroys the window, and that writes the new place to the options.
        window.MoveWindow(MJDrawRect(120, 80, 120 + rect.Width(), 80 + rect.Height()), true);
    }
    // Destroying it kept its place.
    EXPECT_EQ(Placement().GetNormalRect().left, 120);
    EXPECT_EQ(Placement().GetNormalRect().top, 80);
    ZANShapeToolProperties again;
    again.SetTool(&tool);
    ASSERT_TRUE(again.Show());
    EXPECT_EQ(again.GetWindowRect().left, 120);
    EXPECT_EQ(again.GetWindowRect().top, 80);
}

// A drag sends many values, but they must lie between one begin and one end, so that the tool can
// treat them as a single change.
TEST_F(ZANShapeToolPropertiesTest, AThumbDragIsOneChangeAndEveryOtherControlOneEach)
{
    RecordingTool tool(1);
    ZANShapeToolProperties window;
    window.SetTool(&tool);
    ASSERT_TRUE(window.Show());
    MJGuiPump();
    MJWnd* page = window.GetPage(0);
    MJWnd* slider = page->GetDlgItem(ZANShapeToolPageInterpolation::ms_smoothness_id);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->SendMessage(MJTBM::GetPos), 50);

    // The thumb dragged from end to end through the input devices.
    DragThumbEndToEnd(*slider);
    ASSERT_FALSE(tool.m_log.empty());
    EXPECT_EQ(tool.m_log.front(), 'B');
    EXPECT_EQ(tool.m_log.back(), 'E');
    EXPECT_EQ(std::count(tool.m_log.begin(), tool.m_log.end(), 'B'), 1) << tool.m_log;
    EXPECT_EQ(std::count(tool.m_log.begin(), tool.m_log.end(), 'E'), 1) << tool.m_log;
    EXPECT_EQ(tool.m_settings.m_smoothness, 100);
    EXPECT_EQ(tool.m_smoothness.front(), 0);

    // A list choice is a change of its own.
    tool.m_log.clear();
    MJWnd* method = page->GetDlgItem(ZANShapeToolPageInterpolation::ms_method_id);
    method->SendMessage(MJCB::SetCurSel, 0);
    // The new choice is set first and then announced to the page by the message a list sends when
    // the user picks an entry, so the page reads the new index when it handles it.
    page->SendMessage(
        MJMsg::Command,
        MJMakeCommandParam(ZANShapeToolPageInterpolation::ms_method_id, MJCBN::SelChange),
        static_cast<std::intptr_t>(method->GetHandle()));
    EXPECT_EQ(tool.m_log, "BUE");
    EXPECT_EQ(tool.m_settings.m_interpolationMethod, ZANShapeInterpolationSettings::METHOD_CUBIC);
}
