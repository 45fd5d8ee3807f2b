/*
 * Drives the shape edit controller's point and contour commands through the UI notifications it
 * answers, and checks the poly-curve's points, the selection and the undo list afterwards. A test
 * builds a curve with AddCurve(), selects it and some of its points, then sends a command or asks
 * with Enabled() whether it is offered. ExpectContour() compares the result point by point. The
 * order of selection matters throughout, since the item or point selected last stands first and is
 * taken first. Many tests end with Undo() to show that one step restores the old state.
 */
#include "basic-objects/shape/tests/ZANShapeEditControllerTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANUndoList.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

#include <cmath>
#include <memory>

namespace
{
using namespace ZANShapeEditControllerTesting;
using Curve = ZANShapeItemPolyCurve;
using Contour = Curve::Contour;
using Point = Curve::Point;
using PointRef = Curve::PointRef;
using Controller = ZANShapeEditController;
// Shape commands are found by source and id together; Send() puts this source on its element,
// while the standard Delete command has another.
const MJOSGUID& ShapeSource = ZANShapeFormatEditController::ms_element_source_GUID;

// A closed contour of two symmetric cubic anchors at (0, 0) and (300, 0).
Contour Lens()
{
    // The first number of a point is its type. In these tests 0 is a line anchor, 1 a quadratic
    // anchor with control 2, 3 a cubic anchor with controls 4 and 5, and 19 a symmetric cubic
    // anchor. A 6 is the last point of an open contour; a contour without it is closed, as here,
    // where the last two controls lead back to the first point. An anchor's type tells the kind of
    // the segment that follows it.
    return {{19, 0, 0}, {4, 100, -100}, {5, 200, -100}, {19, 300, 0}, {4, 200, 100}, {5, 100, 100}};
}

class ZANShapeEditControllerPointsTest : public Fixture
{
protected:
    // Builds the curve and puts it at the end of the shape's root list. Nothing here adds an undo
    // step, so Undo() in a test takes back the command under test and leaves the curve standing.
    // The returned pointer is borrowed: the item is handed to the list through held.
    Curve* AddCurve(std::vector<Contour> contours, const char* name = "Curve")
    {
        auto* curve = new Curve;
        for (Contour& c : contours)
        {
            // InsertContour() takes a contour held by pointer, so each one is moved into its own
            // allocation first.
            auto contour = std::make_unique<Contour>(std::move(c));
            curve->InsertContour(curve->GetTotalContours(), contour, nullptr, 0);
        }
        curve->SetName(MJString(name));
        MJAutoPtr2<ZANShapeItem> held(curve);
        Root().InsertItem(held, Root().GetTotalItems(), nullptr);
        return curve;
    }
    ZANShapeItemList& Root() { return *m_shape->GetItemList(); }
    MJEditor::MJSelection<ZANShapeItem*>& Selection() { return m_shape->GetItemSelection(); }
    // Selected in the order given: the last stands first.
    void Select(std::initializer_list<ZANShapeItem*> items)
    {
        // Starts from an empty selection, since the true below adds to what is already there. It
        // does not touch the point selections of the curves; a test that needs those empty clears
        // them itself.
        Selection().DeselectAll();
        for (ZANShapeItem* item : items)
            Selection().Select(item, true);
    }
    // The curve alone selected, with these points selected in this order.
    void SelectPoints(Curve* curve, std::initializer_list<int> points, int contour = 0)
    {
        Select({curve});
        // Clears the points of an earlier selection on the same curve, which would otherwise be
        // edited too.
        curve->GetPointSelection().DeselectAll();
        for (int p : points)
            curve->GetPointSelection().Select(PointRef{curve, contour, p}, true);
    }
    // Sends one notification as if a UI element with this id had raised it. EventCommand runs the
    // command; EventUpdate asks for its state, and the answer goes to the container, so Enabled()
    // passes one and Command() does not.
    bool Send(int id, MJUIEventNotification::EventType type,
              MJUIElementContainer* container = nullptr)
    {
        MJUIElementCommand element;
        element.SetSourceGUID(ShapeSource);
        element.SetId(id);
        element.SetContainer(container);
        MJUIEventNotification notification(&element, type);
        const bool handled = m_controller.ProcessUINotification(&notification);
        // The container belongs to the caller, so the element lets go of it before it is
        // destroyed.
        element.SetContainer(nullptr);
        return handled;
    }
    void Command(int id) { Send(id, MJUIEventNotification::EventCommand); }
    // 1 enabled, 0 disabled, -1 not told.
    int Enabled(int id)
    {
        // The controller's answer is read from the container's log, as an entry like "Enable 12
        // 1". The space that ends the prefix keeps id 1 from matching the entry of id 12. If there
        // are several entries for the id, the last one counts. The -1 keeps a command the
        // controller did not answer from passing as disabled.
        MJUIRecordingContainer container;
        Send(id, MJUIEventNotification::EventUpdate, &container);
        const std::string prefix = "Enable " + std::to_string(id) + " ";
        int enabled = -1;
        for (const std::string& entry : container.m_log)
            if (entry.rfind(prefix, 0) == 0)
                enabled = entry.substr(prefix.size()) == "1" ? 1 : 0;
        return enabled;
    }
    int Steps() { return m_file->GetUndoList().GetTotalCommands(); }
    // Needs at least one step in the list, so it is called after a command that commits one.
    std::string LastStep()
    {
        return std::string(m_file->GetUndoList().GetCommandDescription(Steps() - 1));
    }
    void Undo() { m_file->GetUndoList().UndoCommand(); }
};

// Types must match exactly, coordinates within 1e-9, because split points and handles are
// computed.
void ExpectContour(const Curve* curve, int c, const Contour& expected)
{
    // Ends this helper on a wrong count, so that the loop cannot read past the end of expected.
    // The calling test goes on.
    ASSERT_EQ(curve->GetTotalPoints(c), static_cast<int>(expected.size()));
    for (int i = 0; i < curve->GetTotalPoints(c); ++i)
    {
        const Point& p = curve->GetPoint(c, i);
        EXPECT_EQ(p.type, expected[i].type) << "point " << i;
        EXPECT_NEAR(p.x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-9) << "point " << i;
    }
}

TEST_F(ZANShapeEditControllerPointsTest, InsertPointSplitsTheSegmentAtItsMiddle)
{
    struct Case
    {
        const char* what;
        Contour contour;
        std::vector<int> selected;
        Contour expected;
    };
    // Curves are split by halving their control lines. For the symmetric case (0, 0), (0, 100),
    // (300, 100), (300, 0) the first halves are (0, 50), (150, 100), (300, 50), the next (75, 75),
    // (225, 75), and the new anchor is (150, 75). The quadratic does the same with one control:
    // (50, 50) and (150, 50) give (100, 50). The last point of an open contour has no segment
    // after it, so the one before is split.
    const Case cases[] = {
        {"the first point of a closed square",
         Square(0, 0, 100),
         {0},
         {{0, 0, 0}, {0, 50, 0}, {0, 100, 0}, {0, 100, 100}, {0, 0, 100}}},
        {"the last point of an open polyline splits the last segment",
         {{0, 0, 0}, {0, 100, 0}, {6, 100, 200}},
         {2},
         {{0, 0, 0}, {0, 100, 0}, {0, 100, 100}, {6, 100, 200}}},
        {"a cubic anchor with controls at a third and two thirds of a straight chord",
         {{3, 0, 0}, {4, 100, 0}, {5, 200, 0}, {6, 300, 0}},
         {0},
         {{3, 0, 0}, {4, 50, 0}, {5, 100, 0}, {3, 150, 0}, {4, 200, 0}, {5, 250, 0}, {6, 300, 0}}},
        {"a control point splits the segment it belongs to; a symmetric anchor stays so",
         {{19, 0, 0}, {4, 0, 100}, {5, 300, 100}, {6, 300, 0}},
         {1},
         {{19, 0, 0},
          {4, 0, 50},
          {5, 75, 75},
          {19, 150, 75},
          {4, 225, 75},
          {5, 300, 50},
          {6, 300, 0}}},
        {"a quadratic",
         {{1, 0, 0}, {2, 100, 100}, {6, 200, 0}},
         {0},
         {{1, 0, 0}, {2, 50, 50}, {1, 100, 50}, {2, 150, 50}, {6, 200, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case adds a further curve to the same shape; selecting it alone keeps the earlier
        // ones out of the command.
        Curve* curve = AddCurve({c.contour});
        Select({curve});
        for (int p : c.selected)
            curve->GetPointSelection().Select(PointRef{curve, 0, p}, true);
        EXPECT_EQ(Enabled(Controller::InsertPointId), 1);
        Command(Controller::InsertPointId);
        EXPECT_EQ(LastStep(), "Insert Point(s)");
        ExpectContour(curve, 0, c.expected);
        Undo();
        ExpectContour(curve, 0, c.contour);
    }
}

// The command's own insertions renumber the points selected after the
// first: each is still split where it was selected.
TEST_F(ZANShapeEditControllerPointsTest, InsertPointFollowsSelectedPointsItsOwnEditsRenumber)
{
    Curve* curve = AddCurve({Square(0, 0, 100)});
    // Point 0 is visited first; its new point renumbers point 2 to 3.
    SelectPoints(curve, {2, 0});
    Command(Controller::InsertPointId);
    // Both horizontal edges are split, at (50, 0) and (50, 100). Had the second insertion used the
    // old index 2, by then the corner (100, 0), it would have split the right edge at (100, 50)
    // instead.
    ExpectContour(curve, 0,
                  {{0, 0, 0}, {0, 50, 0}, {0, 100, 0}, {0, 100, 100}, {0, 50, 100}, {0, 0, 100}});
    // The selection names the same two corners.
    ASSERT_EQ(curve->GetPointSelection().GetTotal(), 2);
    EXPECT_EQ(curve->GetPointSelection().GetItem(0), (PointRef{curve, 0, 0}));
    EXPECT_EQ(curve->GetPointSelection().GetItem(1), (PointRef{curve, 0, 3}));
}

TEST_F(ZANShapeEditControllerPointsTest, DeletingPointsNeverLeavesAContourOfFewerThanTwoAnchors)
{
    // A triangle's corner: two anchors stay, and the point after it is
    // selected.
    Curve* triangle = AddCurve({{{0, 0, 0}, {0, 100, 0}, {0, 50, 100}}}, "Triangle");
    SelectPoints(triangle, {1});
    // Through the standard Delete command the controller answers.
    Curve* curve = triangle;
    // Send() cannot be used here, as it sets the shape commands' source; Delete comes from the
    // standard source.
    const auto deleteCommand = [&]
    {
        MJUIElementCommand element;
        element.SetSourceGUID(MJUIStandardElementSource::ms_guid);
        element.SetId(MJUIStandardCommand::EditDelete);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        m_controller.ProcessUINotification(&notification);
    };
    deleteCommand();
    ExpectContour(curve, 0, {{0, 0, 0}, {0, 50, 100}});
    // The point after the deleted one was number 2 and has moved down to 1.
    ASSERT_EQ(curve->GetPointSelection().GetTotal(), 1);
    EXPECT_EQ(curve->GetPointSelection().GetItem(0), (PointRef{curve, 0, 1}));

    // A point of a two-anchor contour takes the contour; the other stays.
    Curve* two = AddCurve({{{0, 0, 0}, {6, 100, 0}}, Square(0, 0, 100)}, "Two");
    SelectPoints(two, {0});
    deleteCommand();
    // Deleting one of two anchors would leave a single one, so contour 0 goes as a whole and the
    // square moves from index 1 to 0.
    ASSERT_EQ(two->GetTotalContours(), 1);
    ExpectContour(two, 0, Square(0, 0, 100));

    // The last contour takes the whole item.
    Curve* line = AddCurve({{{0, 0, 0}, {6, 100, 0}}}, "Line");
    SelectPoints(line, {1});
    deleteCommand();
    // The pointer is compared with the list's entries here, not followed. Undo puts the same item
    // back, so it is found again below.
    EXPECT_EQ(Root().FindItem(line), -1);
    Undo();
    EXPECT_GE(Root().FindItem(line), 0);
}

TEST_F(ZANShapeEditControllerPointsTest, MakePointLinearTwiceChangesNothingTheSecondTime)
{
    // Point 3 sits between two cubic segments.
    const Contour start = {{3, 0, 0},    {4, 50, -50}, {5, 100, -50}, {3, 150, 0},
                           {4, 200, 50}, {5, 250, 50}, {6, 300, 0}};
    Curve* curve = AddCurve({start});
    SelectPoints(curve, {3});
    Command(Controller::MakePointLinearId);
    EXPECT_EQ(LastStep(), "Change Point(s)");
    // Both segments at the point become lines and lose their controls. Point 0 changes from 3 to 0
    // as well, because its type describes the segment after it, while the end point keeps its 6.
    // With two controls gone before it, the selected point moves from 3 to 1.
    const Contour linear = {{0, 0, 0}, {0, 150, 0}, {6, 300, 0}};
    ExpectContour(curve, 0, linear);
    EXPECT_EQ(curve->GetPointSelection().GetItem(0), (PointRef{curve, 0, 1}));

    const int before = Steps();
    Command(Controller::MakePointLinearId);
    // A step is committed, and it holds no change.
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), "Change Point(s)");
    ExpectContour(curve, 0, linear);
    // The first undo takes back the step without a change, so the contour stays linear; the second
    // brings the curves back.
    Undo();
    ExpectContour(curve, 0, linear);
    Undo();
    ExpectContour(curve, 0, start);
}

TEST_F(ZANShapeEditControllerPointsTest, AsymmetricCurveGivesHandlesOfAThirdOfTheChordAlongTheSlope)
{
    Curve* curve = AddCurve({{{0, 0, 0}, {0, 300, 0}, {6, 300, 300}}});
    SelectPoints(curve, {1});
    const MJGeometry::MJPoint2D slope = TestController::GetPointSlope(curve, {curve, 0, 1});
    // The corner is entered along (1, 0) and left along (0, 1). The slope lies halfway between
    // them and has length 1, so both parts are the square root of one half.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(slope.x, h, 1e-12);
    EXPECT_NEAR(slope.y, h, 1e-12);

    Command(Controller::MakePointAsymmetricId);
    // Both chords are 300 long, so the handles are 100. Those at the selected point lie along the
    // slope, one to each side; those at the far ends lie on the chords, at (100, 0) and (300,
    // 200). The first anchor turns from 0 to 3 because its segment is now cubic.
    ExpectContour(curve, 0,
                  {{3, 0, 0},
                   {4, 100, 0},
                   {5, 300 - 100 * h, -100 * h},
                   {3, 300, 0},
                   {4, 300 + 100 * h, 100 * h},
                   {5, 300, 200},
                   {6, 300, 300}});
}

// On segments that already are cubic, the symmetric form re-aims the
// point's handles along its slope and keeps their lengths.
TEST_F(ZANShapeEditControllerPointsTest, SymmetricCurveReaimsExistingHandlesKeepingTheirLengths)
{
    const Contour start = {{3, 0, 0},    {4, 0, 100},  {5, 100, 100}, {3, 200, 0},
                           {4, 200, 50}, {5, 300, 50}, {6, 400, 0}};
    Curve* curve = AddCurve({start});
    SelectPoints(curve, {3});
    // Read before the command, while the handles still stand as in start.
    const MJGeometry::MJPoint2D slope = TestController::GetPointSlope(curve, {curve, 0, 3});
    Command(Controller::MakePointSymmetricId);
    const Point& anchor = curve->GetPoint(0, 3);
    // Symmetric here means that the handles lie on one line through the anchor, not that they are
    // equally long: about 141.4 comes in and 50 goes out.
    EXPECT_EQ(anchor.type, 19);
    const Point& in = curve->GetPoint(0, 2);
    const Point& out = curve->GetPoint(0, 4);
    // Incoming handle: length sqrt(100^2 + 100^2), against the slope.
    EXPECT_NEAR(in.x, 200 - std::sqrt(20000.0) * slope.x, 1e-9);
    EXPECT_NEAR(in.y, 0 - std::sqrt(20000.0) * slope.y, 1e-9);
    EXPECT_NEAR(out.x, 200 + 50 * slope.x, 1e-9);
    EXPECT_NEAR(out.y, 0 + 50 * slope.y, 1e-9);
    // The previous anchor was not symmetric and stays as it was.
    EXPECT_EQ(curve->GetPoint(0, 0).type, 3);
    EXPECT_EQ(curve->GetPoint(0, 1).x, 0.0);
    EXPECT_EQ(curve->GetPoint(0, 1).y, 100.0);
}

TEST_F(ZANShapeEditControllerPointsTest, OpenContourEndsItAtTheSelectedAnchor)
{
    Curve* curve = AddCurve({Square(0, 0, 100)});
    SelectPoints(curve, {2});
    EXPECT_EQ(Enabled(Controller::OpenContourId), 1);
    EXPECT_EQ(Enabled(Controller::CloseContourId), 0);
    Command(Controller::OpenContourId);
    EXPECT_EQ(LastStep(), "Open Contour");
    // The contour is turned so that it ends at the selected corner (100, 100), now of type 6, and
    // starts at the next one, (0, 100). The edge between these two is the one that disappears.
    ExpectContour(curve, 0, {{0, 0, 100}, {0, 0, 0}, {0, 100, 0}, {6, 100, 100}});
    // The open contour can be closed again, and no longer opened.
    EXPECT_EQ(Enabled(Controller::OpenContourId), 0);
    EXPECT_EQ(Enabled(Controller::CloseContourId), 1);

    // On a curved contour the turned segments keep their controls.
    Curve* lens = AddCurve({Lens()});
    SelectPoints(lens, {0});
    Command(Controller::OpenContourId);
    // The segment leaving point 0, with its controls at y = -100, is dropped. Point 0 becomes the
    // end and loses its 19 for a 6, which Undo() must give back.
    ExpectContour(lens, 0, {{19, 300, 0}, {4, 200, 100}, {5, 100, 100}, {6, 0, 0}});
    Undo();
    ExpectContour(lens, 0, Lens());
}

TEST_F(ZANShapeEditControllerPointsTest, CloseContourWithOneOpenContourNeedsNoSelectedPoint)
{
    Curve* curve = AddCurve({{{0, 0, 0}, {0, 100, 0}, {6, 100, 100}}});
    Select({curve});
    EXPECT_EQ(Enabled(Controller::CloseContourId), 1);
    Command(Controller::CloseContourId);
    EXPECT_EQ(LastStep(), "Close Contour");
    // No point is added: the last one changes from 6 to 0, and the edge back to the start is
    // implied.
    ExpectContour(curve, 0, {{0, 0, 0}, {0, 100, 0}, {0, 100, 100}});

    // Closed already: disabled, and no step.
    EXPECT_EQ(Enabled(Controller::CloseContourId), 0);
    // The command is sent although it is disabled, so the controller itself must refuse it.
    const int before = Steps();
    Command(Controller::CloseContourId);
    EXPECT_EQ(Steps(), before);

    // With several contours only those of selected points close.
    Curve* two = AddCurve({{{0, 0, 0}, {6, 100, 0}}, {{0, 0, 50}, {6, 100, 50}}});
    Select({two});
    // Two open contours and no selected point leave it unclear which to close, so the command is
    // off.
    EXPECT_EQ(Enabled(Controller::CloseContourId), 0);
    two->GetPointSelection().Select(PointRef{two, 1, 0}, false);
    Command(Controller::CloseContourId);
    EXPECT_TRUE(two->IsContourOpen(0));
    EXPECT_FALSE(two->IsContourOpen(1));
}

TEST_F(ZANShapeEditControllerPointsTest, ConnectMovesTheOtherContoursIntoTheFirstSelectedItem)
{
    Curve* square = AddCurve({Square(0, 0, 100)}, "Square");
    Curve* circle = AddCurve({Lens()}, "Circle");
    ZANTransformation moved;
    moved.AppendTranslate(MJGeometry::MJPoint2D(1000, 0));
    circle->SetTransformation(moved, nullptr);
    // The circle is selected last and so stands first: it receives the contours, and the square's
    // item is removed.
    Select({square, circle});
    EXPECT_EQ(Enabled(Controller::ConnectContoursId), 1);
    Command(Controller::ConnectContoursId);
    EXPECT_EQ(LastStep(), "Connect Contours");
    EXPECT_EQ(Root().FindItem(square), -1);
    ASSERT_EQ(circle->GetTotalContours(), 2);
    ExpectContour(circle, 0, Lens());
    // In the circle's coordinates.
    ExpectContour(circle, 1, Square(-1000, 0, 100));

    Undo();
    EXPECT_EQ(Root().FindItem(square), 0);
    EXPECT_EQ(circle->GetTotalContours(), 1);

    // One item, or an item that is not a poly-curve: disabled.
    Select({circle});
    EXPECT_EQ(Enabled(Controller::ConnectContoursId), 0);
    // An item list is a shape item too, so it can stand in the selection beside a curve.
    auto* group = new ZANShapeItemList;
    MJAutoPtr2<ZANShapeItem> held(group);
    Root().InsertItem(held, Root().GetTotalItems(), nullptr);
    Select({square, group});
    EXPECT_EQ(Enabled(Controller::ConnectContoursId), 0);
}

TEST_F(ZANShapeEditControllerPointsTest, DisconnectMakesAnItemOfEachContourAfterTheFirst)
{
    Curve* curve = AddCurve({Square(0, 0, 100), Square(200, 0, 100), Lens()}, "Three");
    ZANTransformation place;
    place.AppendTranslate(MJGeometry::MJPoint2D(40, 60));
    curve->SetTransformation(place, nullptr);
    ZANShapeLineStyle line = curve->GetLineStyle();
    line.m_width = 300;
    curve->SetLineStyle(line, nullptr);
    Select({curve});
    EXPECT_EQ(Enabled(Controller::DisconnectContoursId), 1);
    Command(Controller::DisconnectContoursId);
    EXPECT_EQ(LastStep(), "Disconnect Contours");

    ASSERT_EQ(Root().GetTotalItems(), 3);
    ASSERT_EQ(curve->GetTotalContours(), 1);
    ExpectContour(curve, 0, Square(0, 0, 100));
    // The contours keep their own coordinates. What holds them in place is the transformation
    // copied to each new item, checked below with the line and fill styles.
    const Contour expected[] = {Square(200, 0, 100), Lens()};
    for (int i = 1; i <= 2; ++i)
    {
        auto* split = dynamic_cast<Curve*>(Root().GetItem(i));
        ASSERT_NE(split, nullptr);
        ASSERT_EQ(split->GetTotalContours(), 1);
        ExpectContour(split, 0, expected[i - 1]);
        EXPECT_EQ(split->GetTransformation().GetTranslation(), MJGeometry::MJPoint2D(40, 60));
        EXPECT_EQ(split->GetLineStyle().m_width, 300);
        EXPECT_EQ(split->GetFillStyle().m_style, curve->GetFillStyle().m_style);
    }
    // The new items join the selection in front, the split one stays.
    ASSERT_EQ(Selection().GetTotal(), 3);
    // The items are added in contour order, each in front of the one before, so the last contour's
    // item comes first and the split curve last.
    EXPECT_EQ(Selection().GetItem(0), Root().GetItem(2));
    EXPECT_EQ(Selection().GetItem(1), Root().GetItem(1));
    EXPECT_EQ(Selection().GetItem(2), curve);

    // Now no selected item has two contours.
    EXPECT_EQ(Enabled(Controller::DisconnectContoursId), 0);
    Undo();
    EXPECT_EQ(Root().GetTotalItems(), 1);
    EXPECT_EQ(curve->GetTotalContours(), 3);
}

TEST_F(ZANShapeEditControllerPointsTest, CommandsAreEnabledByTheSelection)
{
    Curve* a = AddCurve({Square(0, 0, 100)});
    Curve* b = AddCurve({Square(0, 0, 100), Square(200, 0, 100)});
    const int pointIds[] = {Controller::InsertPointId, Controller::MakePointLinearId,
                            Controller::MakePointSymmetricId, Controller::MakePointAsymmetricId};
    // Nothing selected.
    Select({});
    for (int id : pointIds)
        EXPECT_EQ(Enabled(id), 0) << id;
    EXPECT_EQ(Enabled(Controller::DisconnectContoursId), 0);
    EXPECT_EQ(Enabled(Controller::OpenContourId), 0);
    // One curve without points, then with one.
    Select({a});
    for (int id : pointIds)
        EXPECT_EQ(Enabled(id), 0) << id;
    a->GetPointSelection().Select(PointRef{a, 0, 1}, false);
    for (int id : pointIds)
        EXPECT_EQ(Enabled(id), 1) << id;
    EXPECT_EQ(Enabled(Controller::OpenContourId), 1);
    // Two points: no Open Contour.
    a->GetPointSelection().Select(PointRef{a, 0, 2}, true);
    EXPECT_EQ(Enabled(Controller::OpenContourId), 0);
    // Two items: no point command, but Connect and Disconnect.
    Select({a, b});
    for (int id : pointIds)
        EXPECT_EQ(Enabled(id), 0) << id;
    EXPECT_EQ(Enabled(Controller::ConnectContoursId), 1);
    EXPECT_EQ(Enabled(Controller::DisconnectContoursId), 1);
    // Without a point selected, the commands change nothing.
    Select({a});
    // Select() leaves the points of a as they were, so they are cleared here.
    a->GetPointSelection().DeselectAll();
    const int before = Steps();
    for (int id : pointIds)
        Command(id);
    Command(Controller::OpenContourId);
    // Unlike Make Point Linear on a point that is already linear, which commits a step without a
    // change, commands with no point to work on commit no step at all.
    EXPECT_EQ(Steps(), before);
}
} // namespace
