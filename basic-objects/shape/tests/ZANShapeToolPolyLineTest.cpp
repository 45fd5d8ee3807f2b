// The polyline tool: one command per point, the rubber-band segment rebuilt
// at every move, the stage object's origin at the first segment's middle,
// cancelling a press, and finishing with a right click.

#include "basic-objects/shape/ZANShapeToolPolyLine.h"

#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "basic-objects/shape/tests/ZANShapeToolTestSupport.h"

namespace
{
using namespace ZANShapeToolTest;

// Drives the tool by plain mouse calls, without the drag calls that the cancelling test adds.
class ZANShapeToolPolyLineTest : public Fixture
{
protected:
    // A press, moves and the release at view points.
    static void Click(ZANShapeToolPolyLine& tool, std::initializer_list<MJDrawPoint> path)
    {
        // The path needs at least one point, as the first is read without a check. One point alone
        // means a press and a release on the spot with no move between; with more, the last is
        // both moved to and released at.
        const MJDrawPoint* p = path.begin();
        tool.LeftMouseDown(*p, 0);
        for (++p; p != path.end(); ++p)
            tool.MouseMove(*p, 0);
        tool.LeftMouseClick(path.end()[-1], 0);
    }
};
} // namespace

// The press alone must create the object, with both ends on the same point. The middle of such a
// segment is the point itself, so the instance stands at (100, 120) and both curve points are 0,0.
TEST_F(ZANShapeToolPolyLineTest, APressWithoutMovingMakesAZeroLengthFirstSegmentUndoneInOneStep)
{
    const int objects = m_file->GetTotalObjects();
    const int instances = m_timeline->GetTotalObjectInstances();
    ZANShapeToolPolyLine tool(m_timeline, &m_stage);
    tool.Attach();
    Click(tool, {MJDrawPoint(100, 120)});

    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(LastUndoText(), "Create Polyline");
    ASSERT_EQ(m_file->GetTotalObjects(), objects + 1);
    ZANShapeObject* made = FirstShape();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<const char*>(made->GetObjectName()), "Shape 1");
    ASSERT_EQ(made->GetItemList()->GetTotalItems(), 1);
    auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(made->GetItemList()->GetItem(0));
    // GetPolylineItem must give the very item held by the new shape, since the other tests read
    // the curve through it.
    ASSERT_EQ(curve, tool.GetPolylineItem());
    EXPECT_STREQ(static_cast<const char*>(curve->GetName()), "Polyline");
    EXPECT_EQ(Points(*curve), "0:0,0 6:0,0");
    // No fill; the style bit alone is set.
    EXPECT_EQ(curve->GetFillStyle().m_style & ZANShapeFillStyle::KindMask,
              ZANShapeFillStyle::KindNone);
    const MJGeometry::MJPoint2D at = Where(LastInstance());
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 120);

    // Object, instance and item were made by one command, so one undo takes them all back.
    Undo().UndoCommand();
    EXPECT_EQ(m_file->GetTotalObjects(), objects);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), instances);
    tool.Detach();
}

// Three clicks give three commands. The first creates the object and fixes its origin; the other
// two only append a point, measured from that same origin.
TEST_F(ZANShapeToolPolyLineTest, EveryPointIsItsOwnStepRelativeToTheRoundedMiddleOfTheFirstSegment)
{
    ZANShapeToolPolyLine tool(m_timeline, &m_stage);
    tool.Attach();
    const int objects = m_file->GetTotalObjects();
    // The first segment follows the mouse: one object throughout.
    tool.LeftMouseDown(MJDrawPoint(101, 100), 0);
    // Each move changes the middle of the segment, and so the origin, yet the object count must
    // stay at one more than before.
    for (const MJDrawPoint p : {MJDrawPoint(200, 150), MJDrawPoint(300, 101)})
    {
        tool.MouseMove(p, 0);
        EXPECT_EQ(m_file->GetTotalObjects(), objects + 1);
    }
    tool.LeftMouseClick(MJDrawPoint(300, 101), 0);
    // Moves between a release and the next press change nothing.
    tool.MouseMove(MJDrawPoint(350, 350), 0);
    Click(tool, {MJDrawPoint(380, 290), MJDrawPoint(400, 300)});
    Click(tool, {MJDrawPoint(50, 60)});

    ASSERT_EQ(m_file->GetTotalObjects(), objects + 1);
    ZANShapeItemPolyCurve* curve = tool.GetPolylineItem();
    ASSERT_NE(curve, nullptr);
    // The middle (200.5, 100.5) places the instance; the points are relative
    // to (201, 101), the later ones as much as the first two.
    const MJGeometry::MJPoint2D at = Where(LastInstance());
    EXPECT_EQ(at.x, 200.5);
    EXPECT_EQ(at.y, 100.5);
    // Measured from (201, 101): 101 - 201 = -100 and 100 - 101 = -1 for the first point, 400 - 201
    // = 199 and 300 - 101 = 199 for the third. Only the last point carries a 6; the ones before it
    // carry 0.
    EXPECT_EQ(Points(*curve), "0:-100,-1 0:99,0 0:199,199 6:-151,-41");

    ASSERT_EQ(Undo().GetTotalCommands(), 3);
    EXPECT_EQ(static_cast<const char*>(Undo().GetCommandDescription(0)),
              std::string("Create Polyline"));
    EXPECT_EQ(static_cast<const char*>(Undo().GetCommandDescription(1)),
              std::string("Add Polyline Point"));
    EXPECT_EQ(static_cast<const char*>(Undo().GetCommandDescription(2)),
              std::string("Add Polyline Point"));
    // Each undo takes off one point and gives the 6 back to the point that is now last. The
    // creating command is not undone, so the curve stays in place to be read.
    Undo().UndoCommand();
    EXPECT_EQ(Points(*curve), "0:-100,-1 0:99,0 6:199,199");
    Undo().UndoCommand();
    EXPECT_EQ(Points(*curve), "0:-100,-1 6:99,0");
    tool.Detach();
}

// In the editor the points stay as they were clicked, with no origin taken off, so (100, 0) reads
// as 100,0.
TEST_F(ZANShapeToolPolyLineTest, ACancelledPressTakesBackOnlyItsOwnPoint)
{
    ZANShapeToolPolyLine tool(&m_editor);
    tool.Attach();
    Click(tool, {MJDrawPoint(0, 0), MJDrawPoint(100, 0)});
    tool.LeftMouseDown(MJDrawPoint(100, 100), 0);
    tool.MouseMove(MJDrawPoint(120, 100), 0);
    // The press has already added a point and opened a command. Cancelling must remove that point,
    // make (100, 0) the end again with its 6, and leave the first command as the only undo step.
    tool.CancelLeftDrag();
    ASSERT_EQ(Root().GetTotalItems(), 1);
    EXPECT_EQ(Points(*tool.GetPolylineItem()), "0:0,0 6:100,0");
    EXPECT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_FALSE(Undo().IsCommandInProgess());
    // A drag pulls the point along as moves do, and its release ends the
    // point like a click.
    tool.LeftMouseDown(MJDrawPoint(0, 100), 0);
    // The drag begins after LeftMouseDown has added the point, so it must carry on with that point
    // and not add a second one.
    tool.BeginLeftDrag(MJDrawPoint(0, 100), 0);
    tool.UpdateLeftDrag(MJDrawPoint(0, 95), 0);
    EXPECT_EQ(Points(*tool.GetPolylineItem()), "0:0,0 0:100,0 6:0,95");
    // The release is 5 away from the last update, which shows that its own position counts: y ends
    // at 90 and not at 95.
    tool.EndLeftDrag(MJDrawPoint(0, 90), 0);
    EXPECT_EQ(Points(*tool.GetPolylineItem()), "0:0,0 0:100,0 6:0,90");
    EXPECT_EQ(Undo().GetTotalCommands(), 2);
    tool.Detach();
}

TEST_F(ZANShapeToolPolyLineTest, ARightClickSelectsTheShapeAndHandsBackTheDefaultTool)
{
    {
        // Before any press: nothing selected.
        ZANShapeToolPolyLine tool(m_timeline, &m_stage);
        tool.Attach();
        // No shape has been made yet, so the right click has nothing to select, but it must still
        // hand back the default tool without leaving an undo step.
        tool.RightMouseDown(MJDrawPoint(5, 5), 0);
        tool.RightMouseClick(MJDrawPoint(5, 5), 0);
        EXPECT_EQ(m_stage.m_defaultTools, 1);
        EXPECT_EQ(m_timeline->GetObjectInstanceSelection().GetTotalItems(), 0);
        EXPECT_EQ(Undo().GetTotalCommands(), 0);
        tool.Detach();
    }
    {
        ZANShapeToolPolyLine tool(m_timeline, &m_stage);
        tool.Attach();
        Click(tool, {MJDrawPoint(0, 0), MJDrawPoint(60, 0)});
        Click(tool, {MJDrawPoint(60, 60)});
        tool.RightMouseClick(MJDrawPoint(60, 60), 0);
        // The stage is shared with the block above, so 2 means one more hand-back.
        EXPECT_EQ(m_stage.m_defaultTools, 2);
        const auto& selection = m_timeline->GetObjectInstanceSelection();
        ASSERT_EQ(selection.GetTotalItems(), 1);
        EXPECT_EQ(selection.GetItem(0).Get(), LastInstance().Get());
        tool.Detach();
    }
    // In the editor: the item alone selected, the selection tool back.
    MJAutoPtr2<MJVETool> owned(new ZANShapeToolPolyLine(&m_editor));
    // The plain pointer is taken before the editor receives the tool.
    auto* tool = static_cast<ZANShapeToolPolyLine*>(owned.Get());
    m_editor.SetShapeTool(owned);
    Click(*tool, {MJDrawPoint(0, 0), MJDrawPoint(60, 0)});
    // Fetched before the right click, because the editor has another tool afterwards and this one
    // must not be asked any more.
    ZANShapeItem* drawn = tool->GetPolylineItem();
    tool->RightMouseClick(MJDrawPoint(0, 0), 0);
    EXPECT_NE(dynamic_cast<ZANShapeToolSelection*>(m_editor.GetShapeTool()), nullptr);
    ASSERT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), drawn);
}

// Detaching ends the work on the current polyline. The first press after attaching again must open
// a "Create Polyline" command and a second item, where a tool left attached would add a point to
// the first.
TEST_F(ZANShapeToolPolyLineTest, AttachingAgainStartsANewShape)
{
    ZANShapeToolPolyLine tool(&m_editor);
    tool.Attach();
    Click(tool, {MJDrawPoint(0, 0), MJDrawPoint(10, 0)});
    tool.Detach();
    tool.Attach();
    Click(tool, {MJDrawPoint(0, 50), MJDrawPoint(10, 50)});
    EXPECT_EQ(Root().GetTotalItems(), 2);
    EXPECT_EQ(LastUndoText(), "Create Polyline");
    tool.Detach();
}
