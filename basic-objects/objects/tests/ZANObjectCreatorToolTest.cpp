// The creator tools on a test stage: click and drag creation, the Ctrl and
// Alt keys, live creation inside one command, cancelling, and the status bar.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/tests/ZANTestFrameView.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
// Drives the fill and image creator tools by calling their mouse methods directly, then reads the
// outcome back from the undo list, the file's objects, the timeline and the status bar. The
// fixture joins one ZANFile, its first scene's timeline and a test frame view. A tool receives
// only the view, so its effects on the project have to be found through the file. File choices are
// answered by a scripted dialog service, for which Chosen builds a successful answer with one
// path. Control and Alt are pressed through MJInput, which is not part of the fixture, so TearDown
// releases them.
MJFileDialogAnswer Chosen(const char* path)
{
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    return answer;
}

// The creator tools' protected steps, for the cases that look at the drag
// rectangle and the conversion alone.
class ProbeTool : public ZANGraduatedFillCreatorTool
{
public:
    using ZANGraduatedFillCreatorTool::GetDragRectTwips;
    using ZANGraduatedFillCreatorTool::TwipsFromView;
    using ZANGraduatedFillCreatorTool::ZANGraduatedFillCreatorTool;
    // Writes the two drag points straight into the tool, so the rectangle can be checked without
    // sending a drag that would create an object.
    void SetDrag(MJDrawPoint start, MJDrawPoint current)
    {
        m_dragStart = start;
        m_dragCurrent = current;
    }
};

// A stage at 1 view pixel per twip (zoom 10000, origin 0) unless a case
// changes it, over the first scene's timeline.
class ZANObjectCreatorToolTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the status bar is set and cleared
        // while the base fixture is up.
        MJUIGuiTest::SetUp();
        Manager().SetStatusBar(&m_bar);
        m_timeline = m_file.GetScene(0)->GetTimeline();
        // Selects frame 0, the frame at which the click test expects the new placement and at
        // which Where looks.
        m_timeline->GetFrameSelection().Select(0, 0);
        m_view.m_timeline = m_timeline;
        m_view.m_canvas.m_display = MJVEDisplayInfo{0, 0, 10000};
        MJDialogService::SetScript(&m_dialogs);
    }
    void TearDown() override
    {
        // The script, like the status bar below, is a member of this fixture; both pointers are
        // cleared before the members are destroyed.
        MJDialogService::SetScript(nullptr);
        // A case may end with a key still down, as the Control and Alt cases do; releasing both
        // here keeps the next case from starting with one held.
        MJInput::KeyUp(MJVK::Control);
        MJInput::KeyUp(MJVK::Menu);
        Manager().SetStatusBar(nullptr);
        MJUIGuiTest::TearDown();
    }

    void SetGrid(bool snap, int size)
    {
        MJVEGridSettings grid;
        grid.SetSnapEnabled(snap);
        grid.SetSquareGridSize(size);
        m_view.SetGridSettings(grid);
    }
    void Hold(unsigned key, bool down) { down ? MJInput::KeyDown(key) : MJInput::KeyUp(key); }

    ZANUndoList& Undo() { return m_file.GetUndoList(); }
    // The newest instance is expected at the end of the timeline, while the newest object
    // definition is read from index 0 of the file. Needs at least one instance, since the index is
    // the count less one.
    MJAutoInterface2<ZANObjectInstance> LastInstance()
    {
        return m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1);
    }
    // "x,y" of the instance's key placement at frame 0.
    static std::string Where(const MJAutoInterface2<ZANObjectInstance>& instance)
    {
        // The position is found by sending the origin through the placement's transformation,
        // which leaves its translation; the casts drop any fraction.
        MJAutoInterface2<const ZANPlacement> placement = instance->FindPreviousPlacement(0);
        const MJGeometry::MJPoint2D at =
            placement->GetTransformation2D().Transform(MJGeometry::MJPoint2D(0, 0));
        return std::to_string(static_cast<int>(at.x)) + "," +
               std::to_string(static_cast<int>(at.y));
    }

    MJUIFakeStatusBar m_bar;
    ZANFile m_file;
    // Taken from the first scene of m_file in SetUp and not owned here.
    ZANTimeline* m_timeline = nullptr;
    MJVETest::TestFrameView m_view;
    MJDialogScript m_dialogs;
};
} // namespace

TEST_F(ZANObjectCreatorToolTest, AClickMakesTheDefaultSizeAtTheSnappedPointAsOneSelectedStep)
{
    SetGrid(true, 100);
    const int objects = m_file.GetTotalObjects();
    ZANGraduatedFillCreatorTool tool(&m_view);
    tool.Attach();
    tool.LeftMouseClick(MJDrawPoint(130, 260), 0);

    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_STREQ(static_cast<const char*>(Undo().GetCommandDescription(0)), "Create Graduate Fill");
    ASSERT_EQ(m_file.GetTotalObjects(), objects + 1);
    MJAutoInterface2<ZANObject> made = m_file.GetObjectA(0);
    EXPECT_EQ(made->GetBoundingRectTwips(), MJDrawRect(0, 0, 2000, 2000));
    EXPECT_STREQ(static_cast<const char*>(made->GetObjectName()), "Graduated Fill 1");

    MJAutoInterface2<ZANObjectInstance> instance = LastInstance();
    EXPECT_EQ(instance->GetObjectA().Get(), made.Get());
    // With a grid of 100 the click at (130, 260) goes to the nearest crossing: 130 down to 100,
    // 260 up to 300.
    EXPECT_EQ(Where(instance), "100,300");
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_NE(dynamic_cast<const ZANHoldEffect*>(instance->GetEffect(0).Get()), nullptr);
    EXPECT_EQ(instance->GetEffect(0)->GetPlacement(0)->GetFrameIndex(), 0);
    const auto& selection = m_timeline->GetObjectInstanceSelection();
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_EQ(selection.GetItem(0).Get(), instance.Get());
    tool.Detach();
}

TEST_F(ZANObjectCreatorToolTest, TheDragRectangleRunsFromTheStartOrIsCentredOnItWithControl)
{
    ProbeTool tool(&m_view);
    tool.SetDrag(MJDrawPoint(100, 100), MJDrawPoint(60, 40));
    // Dragging up and to the left still gives an ordered rectangle: the smaller coordinates become
    // left and top.
    EXPECT_EQ(tool.GetDragRectTwips(), MJDrawRect(60, 40, 100, 100));
    Hold(MJVK::Control, true);
    // The pointer is 40 left of and 60 above the start, so the opposite corner is mirrored to (100
    // + 40, 100 + 60).
    EXPECT_EQ(tool.GetDragRectTwips(), MJDrawRect(60, 40, 140, 160));
}

TEST_F(ZANObjectCreatorToolTest, AltTurnsSnappingOnAndOffAgainstTheGrid)
{
    // Snapping applies when exactly one of the grid setting and Alt is on. Snapped, (130, 70)
    // becomes (100, 100); otherwise it passes unchanged.
    const struct
    {
        bool snap;
        bool alt;
        MJDrawPoint expected;
    } cases[] = {
        {true, false, MJDrawPoint(100, 100)},
        {true, true, MJDrawPoint(130, 70)},
        {false, false, MJDrawPoint(130, 70)},
        {false, true, MJDrawPoint(100, 100)},
    };
    for (const auto& c : cases)
    {
        SetGrid(c.snap, 100);
        Hold(MJVK::Menu, c.alt);
        ProbeTool tool(&m_view);
        EXPECT_EQ(tool.TwipsFromView(MJDrawPoint(130, 70)), c.expected)
            << "snap " << c.snap << " alt " << c.alt;
    }
}

TEST_F(ZANObjectCreatorToolTest, ViewPointsBecomeTwipsThroughOriginAndZoom)
{
    m_view.m_canvas.m_display = MJVEDisplayInfo{10, 10, 5000};
    ProbeTool tool(&m_view);
    // The origin is subtracted first, then the zoom applied: at 5000 a view pixel covers two
    // twips, so (60 - 10) * 2 = 100 and (30 - 10) * 2 = 40.
    EXPECT_EQ(tool.TwipsFromView(MJDrawPoint(60, 30)), MJDrawPoint(100, 40));
}

TEST_F(ZANObjectCreatorToolTest, ALiveDragHoldsOneCommandAndOneUndoTakesEverythingBack)
{
    const int objects = m_file.GetTotalObjects();
    const int instances = m_timeline->GetTotalObjectInstances();
    ZANGraduatedFillCreatorTool tool(&m_view);
    tool.BeginLeftDrag(MJDrawPoint(100, 100), 0);
    for (int step = 1; step <= 4; ++step)
    {
        tool.UpdateLeftDrag(MJDrawPoint(100 + step * 300, 100 + step * 100), 0);
        // The command stays open for the whole drag and is counted only after EndLeftDrag, so the
        // total remains 0 here.
        EXPECT_TRUE(Undo().IsCommandInProgess());
        EXPECT_EQ(Undo().GetTotalCommands(), 0);
        // Still one object more than at the start, however many updates have come: a live drag
        // must not leave a definition behind for each step.
        EXPECT_EQ(m_file.GetTotalObjects(), objects + 1) << "step " << step;
        EXPECT_EQ(m_timeline->GetTotalObjectInstances(), instances + 1);
        // The definition's rectangle starts at (0, 0) and carries only the size; where the drag
        // began is kept in the instance's placement, checked below as "100,100".
        EXPECT_EQ(m_file.GetObjectA(0)->GetBoundingRectTwips(),
                  MJDrawRect(0, 0, step * 300, step * 100));
    }
    tool.EndLeftDrag(MJDrawPoint(1300, 500), 0);
    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(Where(LastInstance()), "100,100");

    Undo().UndoCommand();
    EXPECT_EQ(m_file.GetTotalObjects(), objects);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), instances);
}

TEST_F(ZANObjectCreatorToolTest, ACancelledDragOrFileChoiceLeavesTheProjectAsItWas)
{
    const int objects = m_file.GetTotalObjects();
    {
        // Each tool lives in its own block, so the checks below also cover whatever its
        // destruction does to the project.
        ZANGraduatedFillCreatorTool fill(&m_view);
        fill.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        fill.UpdateLeftDrag(MJDrawPoint(400, 300), 0);
        fill.CancelLeftDrag();
    }
    {
        ZANImageCreatorTool image(&m_view);
        image.LeftMouseClick(MJDrawPoint(10, 10), 0);
        image.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        image.EndLeftDrag(MJDrawPoint(400, 300), 0);
    }
    // One dialog for the image click and one for the end of the image drag; no answer was queued
    // for either, and neither may leave a command.
    EXPECT_EQ(m_dialogs.GetFileDialogs().size(), 2u);
    EXPECT_FALSE(Undo().IsCommandInProgess());
    EXPECT_EQ(Undo().GetTotalCommands(), 0);
    EXPECT_EQ(m_file.GetTotalObjects(), objects);
}

TEST_F(ZANObjectCreatorToolTest, TheImageToolSetsTheModeForAClickOrADragAndTakesTheChosenFile)
{
    // Answers are used in the order queued: the first goes to the click, the second to the drag.
    m_dialogs.AnswerFileDialog(Chosen("/pictures/one.png"));
    m_dialogs.AnswerFileDialog(Chosen("/pictures/two.png"));
    ZANImageCreatorTool tool(&m_view);
    tool.LeftMouseClick(MJDrawPoint(0, 0), 0);
    MJAutoInterface2<ZANImageObject> clicked;
    // Read before the drag, because the next created object takes index 0.
    clicked.Assign(dynamic_cast<ZANImageObject*>(m_file.GetObjectA(0).Get()));
    tool.BeginLeftDrag(MJDrawPoint(100, 100), 0);
    tool.UpdateLeftDrag(MJDrawPoint(300, 200), 0);
    tool.EndLeftDrag(MJDrawPoint(500, 400), 0);
    MJAutoInterface2<ZANImageObject> dragged;
    dragged.Assign(dynamic_cast<ZANImageObject*>(m_file.GetObjectA(0).Get()));
    ASSERT_TRUE(clicked && dragged);

    EXPECT_EQ(clicked->GetProperties().GetImageMode(), 0x55u);
    EXPECT_STREQ(
        static_cast<const char*>(clicked->GetProperties().GetImageResource().GetFilename()),
        "/pictures/one.png");
    EXPECT_EQ(dragged->GetProperties().GetImageMode(), 0x54u);
    // Measured from the start to the release point, not to the last update: 500 - 100 by 400 -
    // 100.
    EXPECT_EQ(dragged->GetProperties().GetImageSize(), MJDrawSize(400, 300));
    EXPECT_STREQ(
        static_cast<const char*>(dragged->GetProperties().GetImageResource().GetFilename()),
        "/pictures/two.png");
    ASSERT_EQ(Undo().GetTotalCommands(), 2);
    EXPECT_STREQ(static_cast<const char*>(Undo().GetCommandDescription(1)), "Create Image");
    EXPECT_EQ(Where(LastInstance()), "100,100");
}

TEST_F(ZANObjectCreatorToolTest, TheStatusBarShowsTheToolTheMouseAndTheDragInPixels)
{
    ZANImageCreatorTool tool(&m_view);
    tool.MouseMove(MJDrawPoint(100, 100), 0);
    ASSERT_EQ(m_bar.GetTotalPanels(), 1);
    EXPECT_EQ(m_bar.GetPanelWidth(0), 200);
    // Twenty twips make a pixel, so 100 shows as 5.
    EXPECT_STREQ(static_cast<const char*>(m_bar.GetPanelText(0)), "(5, 5)");
    EXPECT_EQ(m_bar.m_messages.back(), "Image Tool - Click, or click and drag to create. Control "
                                       "to centre. Alt toggles grid.");
    tool.BeginLeftDrag(MJDrawPoint(100, 100), 0);
    tool.UpdateLeftDrag(MJDrawPoint(519, 340), 0);
    tool.UpdateStatusBar();
    // Fractions are dropped: 519 / 20 gives 25 and 340 / 20 gives 17. The size is 419 by 240
    // twips, shown as 20 by 12.
    EXPECT_STREQ(static_cast<const char*>(m_bar.GetPanelText(0)), "(5, 5, 25, 17) Size(20, 12)");
    tool.CancelLeftDrag();
    tool.Detach();
    // The tool's panel must be gone once it is detached.
    EXPECT_EQ(m_bar.GetTotalPanels(), 0);
}
