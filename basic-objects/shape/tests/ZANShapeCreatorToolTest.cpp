// The shape creator tool: the drag rectangle with Control and Shift for
// rectangles and presets, the unit outlines, the item and object it makes on
// the stage and in the editor, and its status texts.

#include "basic-objects/shape/ZANShapeCreatorTool.h"

#include <cmath>

#include "basic-objects/shape/tests/ZANShapeToolTestSupport.h"

namespace
{
using namespace ZANShapeToolTest;
using Shape = MJGeometry::MJMultiPolyShape;

// Gives the tests the two inner steps of a drag without the button handling around them. Drag()
// starts and moves but does not finish, so the tool still holds its rectangle when
// GetDragRectTwips() is read, and no item is made.
class Probe : public ZANShapeCreatorTool
{
public:
    using ZANShapeCreatorTool::ZANShapeCreatorTool;
    void Drag(MJDrawPoint start, MJDrawPoint current)
    {
        StartDrag(start, 0);
        UpdateDrag(current, 0);
    }
};

// A preset outline: a closed box of the size at (10, 10).
Shape Preset(double width, double height)
{
    // The box starts at (10, 10) and not at the origin, so a tool that forgot to take off the
    // preset's own position would place its item too far right and down. With height 0 the four
    // points fall on one horizontal line, the flat preset of the tests below.
    Shape shape;
    const int c = shape.AddContour();
    shape.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(10, 10));
    shape.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(10 + width, 10));
    shape.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(10 + width, 10 + height));
    shape.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(10, 10 + height));
    return shape;
}

using ZANShapeCreatorToolTest = Fixture;
} // namespace

TEST_F(ZANShapeCreatorToolTest, TheDragRectangleFollowsControlShiftAndThePresetsProportions)
{
    // Rectangles are left, top, right, bottom, and a drag to the left still puts the smaller x
    // first. Control makes the start the centre: 60 and 200 twips to either side of (100, 100)
    // give (40, -100, 160, 300). Shift fits a square around the middle of the dragged box: 60
    // wide, so 170 to 230 about y = 200. A preset keeps its proportions without a key and Shift
    // lets go of them: 2 : 1 in 400 × 400 is 400 × 200.
    const struct
    {
        const char* what;
        int presetWidth; // 0: the rectangle tool
        int presetHeight;
        bool control;
        bool shift;
        MJDrawPoint start;
        MJDrawPoint current;
        MJDrawRect expected;
    } cases[] = {
        {"no keys", 0, 0, false, false, {100, 100}, {40, 300}, {40, 100, 100, 300}},
        {"control", 0, 0, true, false, {100, 100}, {40, 300}, {40, -100, 160, 300}},
        {"shift", 0, 0, false, true, {100, 100}, {40, 300}, {40, 170, 100, 230}},
        {"preset", 200, 100, false, false, {0, 0}, {400, 400}, {0, 100, 400, 300}},
        {"preset, shift", 200, 100, false, true, {0, 0}, {400, 400}, {0, 0, 400, 400}},
        {"flat preset", 200, 0, false, false, {0, 0}, {400, 400}, {200, 200, 200, 200}},
        {"odd halves truncate", 0, 0, false, true, {0, 0}, {-15, 40}, {-15, 12, 0, 27}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new tool for each case, so that no preset carries over into the next.
        Probe tool(m_timeline, &m_stage);
        if (c.presetWidth > 0)
            tool.SetPresetShape(Preset(c.presetWidth, c.presetHeight));
        Hold(MJVK::Control, c.control);
        Hold(MJVK::Shift, c.shift);
        tool.Drag(c.start, c.current);
        // With no height to keep in proportion, the flat preset shrinks to the middle point (200,
        // 200). In the odd case a side of 15 about y = 20 gives 12.5 and 27.5, cut to 12 and 27.
        EXPECT_EQ(tool.GetDragRectTwips(), c.expected);
        // The held keys outlive the tool, so they are released before the next case.
        Hold(MJVK::Control, false);
        Hold(MJVK::Shift, false);
    }
}

TEST_F(ZANShapeCreatorToolTest, TheUnitOutlinesAreASquareAndACircleOfTwelveCubicPoints)
{
    Shape square;
    ZANShapeCreatorTool::MakeRect(square);
    ASSERT_EQ(square.GetTotalContours(), 1);
    std::vector<std::tuple<int, double, double>> points;
    for (auto p = square.GetContourBegin(0); p != square.GetContourEnd(0); ++p)
        points.emplace_back(p->GetType(), p->m_position.x, p->m_position.y);
    // The contour does not repeat its first point: the edge back to (0, 0) is implied.
    EXPECT_EQ(points, (std::vector<std::tuple<int, double, double>>{
                          {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}));

    Shape circle;
    ZANShapeCreatorTool::MakeCircle(circle);
    ASSERT_EQ(circle.GetTotalContours(), 1);
    std::vector<int> kinds;
    for (auto p = circle.GetContourBegin(0); p != circle.GetContourEnd(0); ++p)
    {
        kinds.push_back(p->GetType());
        // Every anchor lies on the circle.
        if (p->GetType() == Shape::PointCubic)
        {
            EXPECT_NEAR(std::hypot(p->m_position.x - 0.5, p->m_position.y - 0.5), 0.5, 1e-9);
        }
    }
    // Four quarter arcs, each an anchor and two controls. The outline starts at its right-most
    // point (1, 0.5), which the stage test relies on when it looks for point 0 at the right edge.
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5}));
    const auto first = circle.GetContourBegin(0)->m_position;
    EXPECT_NEAR(first.x, 1.0, 1e-12);
    EXPECT_NEAR(first.y, 0.5, 1e-12);
    const MJGeometry::MJRect2D box = circle.GetBoundingRect();
    EXPECT_NEAR(box.Width(), 1.0, 0.2);
}

TEST_F(ZANShapeCreatorToolTest, OnTheStageTheShapeIsCentredOnANamedObjectAsOneStep)
{
    struct Case
    {
        const char* what;
        int type;
        const char* name;
    };
    for (const Case& c : {Case{"rectangle", 0, "Rectangle 1"}, Case{"circle", 1, "Circle 1"},
                          Case{"preset", 2, "Shape 1"}})
    {
        SCOPED_TRACE(c.what);
        // Takes back the object of the case before, so that each case starts from the same stage.
        while (Undo().GetCurrentCommandIndex() > 0)
            Undo().UndoCommand();
        MJAutoPtr2<MJVETool> owned(new ZANShapeCreatorTool(m_timeline, &m_stage));
        auto* tool = static_cast<ZANShapeCreatorTool*>(owned.Get());
        if (c.type == 1)
            tool->SetShapeCircle();
        else if (c.type == 2)
            tool->SetPresetShape(Preset(200, 100));
        tool->Attach();
        // Read after Attach(), so that the check below sees the drag alone: two updates and the
        // end together make one step.
        const int commands = Undo().GetCurrentCommandIndex();
        tool->BeginLeftDrag(MJDrawPoint(100, 100), 0);
        tool->UpdateLeftDrag(MJDrawPoint(300, 200), 0);
        tool->UpdateLeftDrag(MJDrawPoint(501, 300), 0);
        tool->EndLeftDrag(MJDrawPoint(501, 300), 0);
        tool->Detach();

        EXPECT_EQ(Undo().GetCurrentCommandIndex(), commands + 1);
        EXPECT_EQ(LastUndoText(), "Draw Shape");
        ZANShapeObject* made = FirstShape();
        // m_shape is the fixture's own object; finding it here would mean the drag made no object
        // of its own.
        ASSERT_NE(made, m_shape.Get());
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(static_cast<const char*>(made->GetObjectName()), c.name);
        // The origin at the rectangle's centre, truncated to whole twips.
        const MJGeometry::MJPoint2D at = Where(LastInstance());
        // The drag spans 100 to 501 across, so its middle 300.5 is cut to 300. The item's points
        // are relative to this origin, which is why the odd twip shows on the right side: -200 to
        // 201.
        EXPECT_EQ(at.x, 300);
        EXPECT_EQ(at.y, 200);
        ASSERT_EQ(made->GetItemList()->GetTotalItems(), 1);
        auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(made->GetItemList()->GetItem(0));
        ASSERT_NE(curve, nullptr);
        const MJDrawRect box = curve->GetControlBoundingRect();
        if (c.type == 0)
            EXPECT_EQ(Points(*curve), "0:-200,-100 0:201,-100 0:201,100 0:-200,100");
        else if (c.type == 1)
        {
            EXPECT_EQ(curve->GetTotalPoints(0), 12);
            // Point 0 is the right-most of the unit circle: 501 - 300 = 201, at the middle height
            // 0.
            EXPECT_NEAR(curve->GetPoint(0, 0).x, 201, 1e-9);
            EXPECT_NEAR(curve->GetPoint(0, 0).y, 0, 1e-9);
        }
        else // 401 × 200 keeps 2 : 1
            EXPECT_EQ(box, MJDrawRect(-200, -100, 200, 100));
        owned = MJAutoPtr2<MJVETool>();
    }
}

TEST_F(ZANShapeCreatorToolTest, AFlatPresetDrawnFreeLiesOnTheMiddleInsteadOfBecomingNaN)
{
    Probe tool(&m_editor);
    tool.SetPresetShape(Preset(200, 0));
    // Shift frees the preset from its proportions. The width then scales from 200 to 400, but a
    // height of 0 gives nothing to divide by, so all four points go to the middle of the drag, y =
    // 150.
    Hold(MJVK::Shift, true);
    tool.BeginLeftDrag(MJDrawPoint(0, 0), 0);
    tool.UpdateLeftDrag(MJDrawPoint(400, 300), 0);
    tool.EndLeftDrag(MJDrawPoint(400, 300), 0);
    ASSERT_EQ(Root().GetTotalItems(), 1);
    auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(Root().GetItem(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Points(*curve), "0:0,150 0:400,150 0:400,150 0:0,150");
}

TEST_F(ZANShapeCreatorToolTest, InTheEditorTheItemIsInTheShapesOwnCoordinates)
{
    m_editor.m_transformation.SetTranslate(1000, 500);
    MJAutoPtr2<MJVETool> owned(new ZANShapeCreatorTool(&m_editor));
    // The raw pointer is taken before the editor is given the tool, and the drag below goes
    // through it.
    auto* tool = static_cast<ZANShapeCreatorTool*>(owned.Get());
    m_editor.SetShapeTool(owned);
    tool->BeginLeftDrag(MJDrawPoint(1100, 600), 0);
    tool->UpdateLeftDrag(MJDrawPoint(1300, 700), 0);
    tool->EndLeftDrag(MJDrawPoint(1300, 700), 0);
    ASSERT_EQ(Root().GetTotalItems(), 1);
    auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(Root().GetItem(0));
    ASSERT_NE(curve, nullptr);
    // The drag comes in view coordinates and the editor's offset is taken off: 1100 - 1000 = 100
    // and 600 - 500 = 100.
    EXPECT_EQ(Points(*curve), "0:100,100 0:300,100 0:300,200 0:100,200");
    EXPECT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
}

TEST_F(ZANShapeCreatorToolTest, TheStatusBarNamesTheToolAndShowsTheRectangleInPixels)
{
    Probe tool(m_timeline, &m_stage);
    tool.SetShapeCircle();
    // At 20 twips to the pixel, 410 and 239 are 20.5 and 11.95, shown cut to (20, 11).
    tool.MouseMove(MJDrawPoint(410, 239), 0);
    ASSERT_EQ(m_bar.GetOwner(), &tool);
    EXPECT_EQ(m_bar.GetPanelWidth(0), 200);
    ASSERT_FALSE(m_bar.m_messages.empty());
    EXPECT_EQ(m_bar.m_messages.back(), "Circle Tool - Click, or click and drag to create. Shift "
                                       "toggle aspect. Control to centre. Alt toggles grid.");
    EXPECT_STREQ(static_cast<const char*>(m_bar.GetPanelText(0)), "(20, 11)");

    tool.SetShapeRect();
    tool.BeginLeftDrag(MJDrawPoint(100, 100), 0);
    tool.UpdateLeftDrag(MJDrawPoint(40, 300), 0);
    EXPECT_EQ(m_bar.m_messages.back(), "Rectangle Tool - Click, or click and drag to create. "
                                       "Shift toggle aspect. Control to centre. Alt toggles grid.");
    // The rectangle (40, 100, 100, 300) in pixels, followed by its size of 60 × 200 twips.
    EXPECT_STREQ(static_cast<const char*>(m_bar.GetPanelText(0)), "(2, 5, 5, 15) Size(3, 10)");
    tool.CancelLeftDrag();
    tool.SetPresetShape(Preset(10, 10));
    // Renews the text for the new shape without waiting for a mouse move.
    tool.UpdateStatusBar();
    EXPECT_EQ(m_bar.m_messages.back().substr(0, 13), "Shape Tool - ");
}
