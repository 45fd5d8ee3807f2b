// The drawing tool base on the stage and in the shape editor: the drag with
// and without the live command, the new object, instance and item, undo,
// snapping with Alt, cancelling and refusing, and the coordinate conversion.

#include "basic-objects/shape/ZANShapeToolPenBase.h"

#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "basic-objects/shape/tests/ZANShapeToolTestSupport.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"

namespace
{
using namespace ZANShapeToolTest;
using Point = ZANShapeItemPolyCurve::Point;

// Draws a line from the drag's start to its current point, and records the
// order of the steps it is asked for.
class LineTool : public ZANShapeToolPenBase
{
public:
    using ZANShapeToolPenBase::GetShapeObjectOffset;
    using ZANShapeToolPenBase::TwipsToView;
    using ZANShapeToolPenBase::ViewToTwips;
    using ZANShapeToolPenBase::ZANShapeToolPenBase;

    // Each step appends one word and a space, so a test compares the whole order of steps with a
    // single string, such as "start update update item finished ".
    std::string m_log;
    MJDrawPoint m_start;
    MJDrawPoint m_current;
    // Answer given to the base's last check at the release. Set to false, it sends the release
    // down the cancelling path instead of the finishing one.
    bool m_final = true;
    // Where the new instance is to stand. It is not subtracted from the points in CreateShapeItem,
    // so it moves the instance and leaves the curve's coordinates alone.
    MJGeometry::MJPoint2D m_offset;
    // Points at an int of the test, which the destructor sets to 0. A tool owned by the editor can
    // be deleted inside its own EndLeftDrag, and the test needs a sign of that which outlives the
    // tool.
    int* m_alive = nullptr;
    ~LineTool() override
    {
        if (m_alive != nullptr)
            *m_alive = 0;
    }

protected:
    // Both ends start at the press, so an item made before any update is a line of no length at
    // that point.
    void StartDrag(const MJDrawPoint& twips, unsigned) override
    {
        m_start = m_current = twips;
        m_log += "start ";
    }
    void UpdateDrag(const MJDrawPoint& twips, unsigned) override
    {
        m_current = twips;
        m_log += "update ";
    }
    void CalculateShapeObjectOffset() override { SetShapeObjectOffset(m_offset); }
    // Builds the line afresh from m_start and m_current at each call. The first number of a point
    // is the one that Points() prints before the colon: a drag from (100, 200) to (300, 400) reads
    // "0:100,200 6:300,400".
    void CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item) override
    {
        auto* curve = new ZANShapeItemPolyCurve;
        auto contour = std::make_unique<ZANShapeItemPolyCurve::Contour>(
            ZANShapeItemPolyCurve::Contour{{0, double(m_start.x), double(m_start.y)},
                                           {6, double(m_current.x), double(m_current.y)}});
        curve->InsertContour(0, contour, nullptr, 0);
        item = MJAutoPtr2<ZANShapeItem>(curve);
        m_log += "item ";
    }
    bool DoFinalCreation() override { return m_final; }
    // The log is written before the base is called, because in the editor the release ends with
    // this tool deleted and m_log gone with it. Nothing may touch a member after the base call.
    void CreationFinished() override
    {
        m_log += "finished ";
        ZANShapeToolPenBase::CreationFinished();
    }
    void CreationCancelled() override
    {
        m_log += "cancelled ";
        ZANShapeToolPenBase::CreationCancelled();
    }
};

class ZANShapeToolPenBaseTest : public Fixture
{
protected:
    // The only item of the shape, as a curve.
    static ZANShapeItemPolyCurve* OnlyCurve(ZANShapeObject* shape)
    {
        // A null shape, a count other than one and an item that is no curve all give null, so one
        // ASSERT_NE in the caller covers the three cases before the pointer is used.
        if (shape == nullptr || shape->GetItemList()->GetTotalItems() != 1)
            return nullptr;
        return dynamic_cast<ZANShapeItemPolyCurve*>(shape->GetItemList()->GetItem(0));
    }
};
} // namespace

TEST_F(ZANShapeToolPenBaseTest, WithoutTheLiveCommandNothingChangesUntilTheRelease)
{
    LineTool tool(m_timeline, &m_stage, false);
    tool.Attach();
    ASSERT_EQ(m_bar.GetOwner(), &tool);
    EXPECT_EQ(m_bar.GetPanelWidth(0), 200);
    // Counts are compared with these starting values rather than with fixed numbers, so the test
    // does not depend on what the fixture puts in the project.
    const int objects = m_file->GetTotalObjects();
    const int instances = m_timeline->GetTotalObjectInstances();

    tool.BeginLeftDrag(MJDrawPoint(100, 200), 0);
    // Read after the press, so that only the two updates are counted. Each of them must ask for
    // exactly one redraw, although the project stays unchanged.
    const int redraws = m_stage.m_redraws;
    tool.UpdateLeftDrag(MJDrawPoint(150, 260), 0);
    tool.UpdateLeftDrag(MJDrawPoint(300, 400), 0);
    EXPECT_EQ(m_file->GetTotalObjects(), objects);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), instances);
    EXPECT_EQ(Undo().GetTotalCommands(), 0);
    EXPECT_EQ(m_stage.m_redraws, redraws + 2);

    tool.EndLeftDrag(MJDrawPoint(300, 400), 0);
    // The item is asked for once, after the last update. The release adds no "update" of its own
    // here, so the line ends at the last point sampled, which the test makes equal to the release
    // point.
    EXPECT_EQ(tool.m_log, "start update update item finished ");
    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(LastUndoText(), "Draw Shape");
    // The new object leads the project's objects; its instance ends the
    // timeline, is selected alone and is placed by a hold effect at frame 0.
    ASSERT_EQ(m_file->GetTotalObjects(), objects + 1);
    ZANShapeObject* made = FirstShape();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<const char*>(made->GetObjectName()), "Shape 1");
    ZANShapeItemPolyCurve* curve = OnlyCurve(made);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Points(*curve), "0:100,200 6:300,400");
    ASSERT_EQ(m_timeline->GetTotalObjectInstances(), instances + 1);
    MJAutoInterface2<ZANObjectInstance> instance = LastInstance();
    EXPECT_EQ(instance->GetObjectA().Get(), made);
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_NE(dynamic_cast<const ZANHoldEffect*>(instance->GetEffect(0).Get()), nullptr);
    EXPECT_EQ(instance->GetEffect(0)->GetPlacement(0)->GetFrameIndex(), 0);
    const auto& selection = m_timeline->GetObjectInstanceSelection();
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_EQ(selection.GetItem(0).Get(), instance.Get());
    // The hand-back of the default tool is counted, so this also catches a release that asks for
    // it twice.
    EXPECT_EQ(m_stage.m_defaultTools, 1);
}

// With the live command the object and its instance exist from the first update on. Every later
// update must replace the drawing rather than add to it, and the undo list receives its entry only
// at the release.
TEST_F(ZANShapeToolPenBaseTest, TheLiveCommandKeepsOneDrawingDuringTheDragAndUndoesInOneStep)
{
    LineTool tool(m_timeline, &m_stage, true);
    // Chosen different from any point of the drag, so that a mix-up of the instance's place and
    // the curve's points would show.
    tool.m_offset = MJGeometry::MJPoint2D(40, 60);
    tool.Attach();
    const int objects = m_file->GetTotalObjects();
    const int instances = m_timeline->GetTotalObjectInstances();

    tool.BeginLeftDrag(MJDrawPoint(100, 200), 0);
    for (int step = 1; step <= 3; ++step)
    {
        tool.UpdateLeftDrag(MJDrawPoint(100 + 50 * step, 200 + 20 * step), 0);
        SCOPED_TRACE(step);
        // One more than before at every step, not one more per step: after the third update the
        // count is still objects + 1.
        ASSERT_EQ(m_file->GetTotalObjects(), objects + 1);
        ASSERT_EQ(m_timeline->GetTotalObjectInstances(), instances + 1);
        ZANShapeItemPolyCurve* curve = OnlyCurve(FirstShape());
        ASSERT_NE(curve, nullptr);
        // The end follows the mouse, with x at 150, 200 and then 250. The offset of 40 does not
        // appear in it.
        EXPECT_EQ(curve->GetPoint(0, 1).x, 100 + 50 * step);
        // The command is still open during the drag, so it does not count as an undo step yet.
        EXPECT_EQ(Undo().GetTotalCommands(), 0);
    }
    tool.EndLeftDrag(MJDrawPoint(250, 260), 0);
    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(LastUndoText(), "Draw Shape");
    // The offset arrives as the place of the instance, (40, 60).
    const MJGeometry::MJPoint2D at = Where(LastInstance());
    EXPECT_EQ(at.x, 40);
    EXPECT_EQ(at.y, 60);

    // A single undo must take back both the object and its instance, however many updates rebuilt
    // them.
    Undo().UndoCommand();
    EXPECT_EQ(m_file->GetTotalObjects(), objects);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), instances);
    Undo().RedoCommand();
    EXPECT_EQ(m_file->GetTotalObjects(), objects + 1);
    // The shape is looked up again after the redo, so the check does not rely on a pointer taken
    // before the undo.
    EXPECT_NE(OnlyCurve(FirstShape()), nullptr);
}

// No update comes between press and release, so there is no drawing yet when the button goes up.
// The release has to make it and use its own point, (70, 90), or the line would have no length.
TEST_F(ZANShapeToolPenBaseTest, ALiveDragReleasedWithoutAMoveStillDrawsAtTheReleasePoint)
{
    LineTool tool(m_timeline, &m_stage, true);
    tool.BeginLeftDrag(MJDrawPoint(10, 20), 0);
    tool.EndLeftDrag(MJDrawPoint(70, 90), 0);
    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    ZANShapeItemPolyCurve* curve = OnlyCurve(FirstShape());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Points(*curve), "0:10,20 6:70,90");
}

// Snapping is in force when exactly one of the grid setting and Alt is on. On a grid of 100 the
// press (130, 170) goes to (100, 200) and the move (320, 380) to (300, 400); otherwise the points
// pass unchanged.
TEST_F(ZANShapeToolPenBaseTest, AltInvertsTheGridSnappingOfEverySampledPoint)
{
    const struct
    {
        bool snap;
        bool alt;
        MJDrawPoint start;
        MJDrawPoint end;
    } cases[] = {
        {true, false, MJDrawPoint(100, 200), MJDrawPoint(300, 400)},
        {true, true, MJDrawPoint(130, 170), MJDrawPoint(320, 380)},
        {false, false, MJDrawPoint(130, 170), MJDrawPoint(320, 380)},
        {false, true, MJDrawPoint(100, 200), MJDrawPoint(300, 400)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "snap " << c.snap << " alt " << c.alt);
        SetGrid(c.snap, 100);
        // Alt is held before the press, so that it applies to the start point as well as to the
        // update.
        Hold(MJVK::Menu, c.alt);
        LineTool tool(m_timeline, &m_stage, false);
        tool.BeginLeftDrag(MJDrawPoint(130, 170), 0);
        tool.UpdateLeftDrag(MJDrawPoint(320, 380), 0);
        EXPECT_EQ(tool.m_start, c.start);
        EXPECT_EQ(tool.m_current, c.end);
        tool.CancelLeftDrag();
        // The key is let go in every round, so no held Alt reaches the next case or a later test.
        Hold(MJVK::Menu, false);
    }
}

// The four blocks share one fixture, so the count of hand-backs runs on from 1 to 3. The checks
// after the last block cover all four together: no object, no undo step, no open command and no
// selection may be left by any of them.
TEST_F(ZANShapeToolPenBaseTest, CancellingOrRefusingLeavesNothingAndHandsBackTheDefaultTool)
{
    const int objects = m_file->GetTotalObjects();
    {
        // No command was started: no change, and still the hand-back.
        LineTool tool(m_timeline, &m_stage, false);
        tool.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        tool.UpdateLeftDrag(MJDrawPoint(50, 50), 0);
        tool.CancelLeftDrag();
        EXPECT_EQ(tool.m_log, "start update cancelled ");
        EXPECT_EQ(m_stage.m_defaultTools, 1);
    }
    {
        // The live command is cancelled with what it made.
        LineTool tool(m_timeline, &m_stage, true);
        tool.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        tool.UpdateLeftDrag(MJDrawPoint(50, 50), 0);
        // Shows that the live drawing was really there, without which the cancel would have
        // nothing to take back.
        ASSERT_EQ(m_file->GetTotalObjects(), objects + 1);
        tool.CancelLeftDrag();
        EXPECT_EQ(m_stage.m_defaultTools, 2);
    }
    {
        // The final check refuses: the command is cancelled, nothing selected.
        LineTool tool(m_timeline, &m_stage, false);
        tool.m_final = false;
        tool.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        tool.EndLeftDrag(MJDrawPoint(50, 50), 0);
        // The item is made before the check refuses it, and "finished" never appears. There was no
        // move, and the release logs no update.
        EXPECT_EQ(tool.m_log, "start item cancelled ");
        EXPECT_EQ(m_stage.m_defaultTools, 3);
    }
    {
        // A tool dropped in the middle of a live drag takes its drawing along.
        LineTool tool(m_timeline, &m_stage, true);
        tool.BeginLeftDrag(MJDrawPoint(10, 10), 0);
        // The tool leaves scope here with its command still open. Its destruction must close that
        // command, or IsCommandInProgess below would still be true.
        tool.UpdateLeftDrag(MJDrawPoint(50, 50), 0);
    }
    EXPECT_EQ(m_file->GetTotalObjects(), objects);
    EXPECT_EQ(Undo().GetTotalCommands(), 0);
    EXPECT_FALSE(Undo().IsCommandInProgess());
    EXPECT_EQ(m_timeline->GetObjectInstanceSelection().GetTotalItems(), 0);
}

TEST_F(ZANShapeToolPenBaseTest,
       InTheEditorTheItemJoinsTheShapeSelectedAloneAndTheSelectionToolReturns)
{
    auto* earlier = new ZANShapeItemPolyCurve;
    MJAutoPtr2<ZANShapeItem> held(earlier);
    Root().InsertItem(held, 0, nullptr);
    // The earlier item is selected beforehand, so that the test can tell a selection that is
    // replaced from one that is added to. It was inserted without a command, which is why the undo
    // count at the end is 1.
    m_shape->GetItemSelection().Select(earlier, false);
    const int objects = m_file->GetTotalObjects();

    // The styles are set before the tool exists and differ from each other, so a swap of line and
    // fill colour would be noticed.
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    options->GetCurrentLineStyle().m_width = 60;
    options->GetCurrentLineStyle().m_colour = 0xFF112233;
    options->GetCurrentFillStyle().m_solid = 0xFF445566;
    MJAutoPtr2<MJVETool> owned(new LineTool(&m_editor, true));
    // The plain pointer is taken while owned still holds the tool, before the editor gets it. It
    // may be used only until the EndLeftDrag below.
    auto* tool = static_cast<LineTool*>(owned.Get());
    int alive = 1;
    tool->m_alive = &alive;
    m_editor.SetShapeTool(owned);
    tool->BeginLeftDrag(MJDrawPoint(0, 0), 0);
    tool->UpdateLeftDrag(MJDrawPoint(40, 50), 0);
    tool->UpdateLeftDrag(MJDrawPoint(60, 70), 0);
    // Two updates have run, yet there is only the earlier item and one drawn item: the second
    // update replaced the first one's curve.
    ASSERT_EQ(Root().GetTotalItems(), 2);
    // The tool is deleted within this call, so from here on the test reads alive and the editor,
    // not the tool.
    tool->EndLeftDrag(MJDrawPoint(60, 70), 0);

    EXPECT_EQ(alive, 0) << "the controller replaced the tool";
    EXPECT_NE(dynamic_cast<ZANShapeToolSelection*>(m_editor.GetShapeTool()), nullptr);
    // In the editor the drawing becomes an item of the shape being edited, so the project gains no
    // object.
    EXPECT_EQ(m_file->GetTotalObjects(), objects);
    ASSERT_EQ(Root().GetTotalItems(), 2);
    EXPECT_EQ(Root().GetItem(0), earlier);
    auto* drawn = dynamic_cast<ZANShapeItemPolyCurve*>(Root().GetItem(1));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(Points(*drawn), "0:0,0 6:60,70");
    ASSERT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), drawn);
    // The current style of the shape options.
    EXPECT_EQ(drawn->GetLineStyle().m_width, 60);
    EXPECT_EQ(drawn->GetLineStyle().m_colour, 0xFF112233u);
    EXPECT_EQ(drawn->GetFillStyle().m_solid, 0xFF445566u);

    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(LastUndoText(), "Draw Shape");
    Undo().UndoCommand();
    // The undo removes the drawn item alone; the earlier one was not part of the command.
    EXPECT_EQ(Root().GetTotalItems(), 1);
}

TEST_F(ZANShapeToolPenBaseTest, ViewPointsBecomeTwipsOfTheShapeAndBack)
{
    // Two view pixels per 10 twips, the origin at (30, 40); the shape is
    // shown shifted by (1000, 2000).
    m_stage.m_canvas.m_display = MJVEDisplayInfo{30, 40, 2000};
    m_editor.m_transformation.SetTranslate(1000, 2000);
    LineTool editor(&m_editor, false);
    LineTool stage(m_timeline, &m_stage, false);

    // One pixel is 5 twips here: x is (33 - 30) * 5 = 15 and y is (41 - 40) * 5 = 5. The stage
    // tool applies no shift.
    const MJGeometry::MJPoint2D free = stage.ViewToTwips(MJDrawPoint(33, 41), false);
    EXPECT_DOUBLE_EQ(free.x, 15.0);
    EXPECT_DOUBLE_EQ(free.y, 5.0);
    // The same view point, with the shape's shift taken off afterwards: 15 - 1000 = -985 and 5 -
    // 2000 = -1995. TwipsToView has to add it back to reach (33, 41) again.
    const MJGeometry::MJPoint2D inShape = editor.ViewToTwips(MJDrawPoint(33, 41), false);
    EXPECT_DOUBLE_EQ(inShape.x, 15.0 - 1000);
    EXPECT_DOUBLE_EQ(inShape.y, 5.0 - 2000);
    EXPECT_EQ(editor.TwipsToView(inShape), MJDrawPoint(33, 41));
    // Half-way values round up.
    EXPECT_EQ(stage.TwipsToView(MJGeometry::MJPoint2D(12.5, -2.5)), MJDrawPoint(33, 40));

    // Snapping rounds to whole twips first, then snaps on the grid.
    SetGrid(true, 100);
    // The point is (65, 60) in twips before snapping, and both values go to 100 on the grid. The
    // shift is taken off after that, which gives (-900, -1900).
    const MJGeometry::MJPoint2D snapped = editor.ViewToTwips(MJDrawPoint(43, 52), true);
    EXPECT_DOUBLE_EQ(snapped.x, 100.0 - 1000);
    EXPECT_DOUBLE_EQ(snapped.y, 100.0 - 2000);
}
