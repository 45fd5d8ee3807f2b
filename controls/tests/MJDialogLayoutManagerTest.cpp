// The layout manager in a window that resizes: controls follow the change of
// the client size by four fractions, as the preview bar and the options
// dialog register them.

#include "controls/MJDialogLayoutManager.h"

#include <map>
#include <string>

#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJTypedWnd.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
// A dialog that lays out its controls on every size change.
class LayoutPanel : public MJTypedWnd, public MJDialogLayoutManager
{
public:
    LayoutPanel() : MJDialogLayoutManager(static_cast<MJWnd&>(*this)) {}

protected:
    void OnSize(MJSizeKind kind, MJDrawSize size) override
    {
        MJTypedWnd::OnSize(kind, size);
        RepositionControlsFF(kind, size.cx, size.cy);
    }
};

struct Anchored
{
    unsigned id;
    MJDrawRect rect;
    double left, top, right, bottom;
};
} // namespace

class MJDialogLayoutManagerTest : public MJControlTest
{
protected:
    void TearDown() override
    {
        m_controls.clear();
        m_dialog.DestroyWindow();
        MJControlTest::TearDown();
    }
    // The dialog with a client area of 360 by 70 and the controls registered.
    void Make(std::initializer_list<Anchored> controls)
    {
        ASSERT_TRUE(m_dialog.CreateEx(0, PanelClass, "Layout", MJWS::Popup | MJWS::Visible,
                                      Rect(50, 50, 410, 120), nullptr));
        for (const Anchored& a : controls)
        {
            auto control = std::make_unique<MJStatic>();
            ASSERT_TRUE(control->Create("", MJWS::Visible, a.rect, &m_dialog, a.id));
            m_controls[a.id] = std::move(control);
            ASSERT_TRUE(m_dialog.AddControlFF(a.id, a.left, a.top, a.right, a.bottom));
        }
        m_dialog.ControlSetupComplete();
    }
    void Resize(int width, int height)
    {
        m_dialog.MoveWindow(Rect(50, 50, 50 + width, 50 + height));
        Pump();
    }
    MJDrawRect At(unsigned id) { return m_controls[id]->GetPlacement(); }

    LayoutPanel m_dialog;
    std::map<unsigned, std::unique_ptr<MJStatic>> m_controls;
};

TEST_F(MJDialogLayoutManagerTest, ThePreviewBarsThreeColumnsShareTheWidthByThirds)
{
    Make({
        {1000, Rect(9, 10, 33, 31), 0, 0, 0, 0},          // play: keeps its top-left
        {1002, Rect(68, 10, 351, 33), 0, 0, 1, 0},        // slider: stretched
        {1003, Rect(9, 42, 116, 60), 0, 0, 0.33, 0},      // frame
        {1004, Rect(125, 42, 236, 60), 0.33, 0, 0.66, 0}, // time
        {1005, Rect(245, 42, 351, 60), 0.66, 0, 1, 0},    // info
    });
    const struct
    {
        int width, height;
        MJDrawRect play, slider, frame, time, info;
    } cases[] = {
        {660, 70, Rect(9, 10, 33, 31), Rect(68, 10, 651, 33), Rect(9, 42, 215, 60),
         Rect(224, 42, 434, 60), Rect(443, 42, 651, 60)},
        {460, 120, Rect(9, 10, 33, 31), Rect(68, 10, 451, 33), Rect(9, 42, 149, 60),
         Rect(158, 42, 302, 60), Rect(311, 42, 451, 60)},
        {360, 70, Rect(9, 10, 33, 31), Rect(68, 10, 351, 33), Rect(9, 42, 116, 60),
         Rect(125, 42, 236, 60), Rect(245, 42, 351, 60)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        Resize(c.width, c.height);
        EXPECT_EQ(At(1000), c.play);
        EXPECT_EQ(At(1002), c.slider);
        EXPECT_EQ(At(1003), c.frame);
        EXPECT_EQ(At(1004), c.time);
        EXPECT_EQ(At(1005), c.info);
    }
}

TEST_F(MJDialogLayoutManagerTest, WithoutTheInfoColumnTheLabelsKeepThreeFifthsToTwo)
{
    // The bar widened its two labels over the three columns: w = (107 + 226) / 5.
    const int w = 66;
    Make({
        {1003, Rect(9, 42, 9 + 3 * w, 60), 0, 0, 0.6, 0},
        {1004, Rect(351 - 2 * w, 42, 351, 60), 0.6, 0, 1, 0},
    });
    for (int width : {460, 610, 1360})
    {
        SCOPED_TRACE(width);
        Resize(width, 70);
        const int grown = width - 360;
        EXPECT_EQ(At(1003).Width(), 3 * w + grown * 3 / 5);
        EXPECT_EQ(At(1004).Width(), 2 * w + grown * 2 / 5);
        EXPECT_EQ(At(1004).right, width - 9);
    }
}

TEST_F(MJDialogLayoutManagerTest, CornersStayAndNothingMovesWhileMinimisedOrCrossesWhenSmall)
{
    Make({
        {1, Rect(200, 140, 250, 154), 1, 1, 1, 1},  // OK: bottom-right
        {1019, Rect(7, 140, 57, 154), 0, 1, 0, 1},  // Reset Page: bottom-left
        {1013, Rect(120, 7, 350, 130), 0, 0, 1, 1}, // page area
    });
    Resize(460, 170);
    EXPECT_EQ(At(1), Rect(300, 240, 350, 254));
    EXPECT_EQ(At(1019), Rect(7, 240, 57, 254));
    EXPECT_EQ(At(1013), Rect(120, 7, 450, 230));

    m_dialog.RepositionControlsFF(MJSizeMinimized, 0, 0);
    EXPECT_EQ(At(1013), Rect(120, 7, 450, 230));

    // Far smaller than at the start: a stretched control shrinks to nothing, never past it.
    Resize(100, 170);
    EXPECT_EQ(At(1013), Rect(120, 7, 120, 230));
    EXPECT_EQ(At(1), Rect(-60, 240, -10, 254));
}

TEST_F(MJDialogLayoutManagerTest, AMistakenRegistrationRegistersNothing)
{
    Make({{1, Rect(10, 10, 50, 30), 0, 0, 1, 0}});
    // After the setup is complete, and then the other mistakes on a fresh manager.
    {
        MJExpectContractFailure expected("after ControlSetupComplete");
        EXPECT_FALSE(m_dialog.AddControlFF(1, 0, 0, 0, 0));
    }
    MJDialogLayoutManager fresh(static_cast<MJWnd&>(m_dialog));
    {
        MJExpectContractFailure expected("no control 77");
        EXPECT_FALSE(fresh.AddControlFF(77, 0, 0, 0, 0));
    }
    {
        MJExpectContractFailure expected("outside 0 to 1");
        EXPECT_FALSE(fresh.AddControlFF(1, 0, 0, 1.5, 0));
    }
    fresh.ControlSetupComplete();
    fresh.RepositionControlsFF(MJSizeRestored, 1000, 1000);
    EXPECT_EQ(At(1), Rect(10, 10, 50, 30));
    // A registered control that has gone is passed over.
    m_controls[1]->DestroyWindow();
    Resize(500, 100);
}
