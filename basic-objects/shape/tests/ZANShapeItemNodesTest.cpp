/*
 * Tests the nodes that the selection tool lays over poly-curves in a shape editor, partly through
 * simulated mouse input and partly by calling node methods directly. The fixture owns one shape
 * placed on a page; curves go into its item list, and View() opens the editor the first time a
 * test needs it. Selections belong to the shape and its curves rather than to the editor, so tests
 * change them there and then ask the tool which nodes it now has. Contour coordinates are twips,
 * and at the zoom used here one view pixel is 20 of them.
 */
#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "basic-objects/shape/ZANShapeEditControl.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeItemPolyCurveNode.h"
#include "basic-objects/shape/ZANShapeItemResizeNode.h"
#include "basic-objects/shape/ZANShapeItemSelectionNode.h"
#include "basic-objects/shape/ZANShapeItemView.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "ui/MJUIManager.h"
#include "ui/testing/MJUITestSupport.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
using Curve = ZANShapeItemPolyCurve;
using Contour = Curve::Contour;
using Point = Curve::Point;
using PointRef = Curve::PointRef;

// Corners run from (x, y) through (x + size, y) and (x + size, y + size) to (x, y + size), so
// index 2 is the corner opposite the start. All have type 0, which gives straight sides and no
// control points.
Contour Square(double x, double y, double size)
{
    return {{0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}};
}

class ZANShapeItemNodesTest : public ZANObjectPageTest
{
protected:
    void SetUp() override
    {
        ZANObjectPageTest::SetUp();
        m_app->GetOptionsManager().Initialise();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
    }
    void TearDown() override
    {
        // The base fixture is torn down while the shape is still intact; the shape's own contents
        // are cleaned up after that, and the last step lets go of the reference.
        ZANObjectPageTest::TearDown();
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
    }
    // Returns a raw pointer that tests go on using after the local holder is gone, which works
    // because the item list keeps the curve. Inserting at GetTotalItems() appends, so curves stand
    // in the list in the order they were added. The null commands keep this setup out of the undo
    // steps.
    Curve* AddCurve(const Contour& contour, const char* name)
    {
        auto* curve = new Curve;
        auto held_contour = std::make_unique<Contour>(contour);
        curve->InsertContour(0, held_contour, nullptr, 0);
        curve->SetName(MJString(name));
        MJAutoPtr2<ZANShapeItem> held(curve);
        Root().InsertItem(held, Root().GetTotalItems(), nullptr);
        return curve;
    }
    ZANShapeItemList& Root() { return *m_shape->GetItemList(); }
    MJEditor::MJSelection<ZANShapeItem*>& Selection() { return m_shape->GetItemSelection(); }
    ZANShapeItemView& View()
    {
        // The page is created on the first call and again after a test has reset m_page.
        // ShowPage() has to set m_page before the nested View() calls below run, or they would
        // recurse without end. Snapping is switched off so that a drag moves points by exactly the
        // distance the mouse travelled.
        if (m_page.Get() == nullptr)
        {
            ShowPage(*m_shape);
            MJVEGridSettings grid = View().GetGridSettings();
            grid.SetSnapEnabled(false);
            View().SetGridSettings(grid);
        }
        return static_cast<ZANShapeEditControl&>(*m_page).GetView();
    }
    ZANShapeToolSelection& Tool()
    {
        auto* tool = dynamic_cast<ZANShapeToolSelection*>(View().GetShapeTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    // Walks the tool's node list, where GetNextNode() advances the position, and keeps the nodes
    // that cast to the wanted type. The result is a snapshot: a change of selection adds and
    // removes nodes, so call this again after one instead of reusing the old pointers.
    template <typename Node> std::vector<Node*> Nodes()
    {
        std::vector<Node*> nodes;
        ZANShapeToolSelection& tool = Tool();
        for (MJVENodePosition p = tool.GetNodeHeadPosition(); p != nullptr;)
            if (auto* node = dynamic_cast<Node*>(tool.GetNextNode(p).Get()))
                nodes.push_back(node);
        return nodes;
    }
    // Gives null when the point has no node at the moment, as for a control point whose anchor is
    // not selected. Callers therefore check the result before using it.
    ZANShapeItemPolyCurveNode* PointNode(const PointRef& ref)
    {
        for (ZANShapeItemPolyCurveNode* node : Nodes<ZANShapeItemPolyCurveNode>())
            if (node->GetPointRef() == ref)
                return node;
        return nullptr;
    }
    // The view's client point of a twips position of the shape.
    MJDrawPoint ViewPoint(double x, double y)
    {
        return View().GetDisplayInfo().ApplicationToView(
            MJDrawPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    // Moves to the point before pressing, and pumps after each event so that the editor has
    // handled one before the next arrives.
    void Click(const MJDrawPoint& point)
    {
        MJInput::MouseMove(View().ClientToScreen(point));
        Pump();
        MJInput::MouseDown(MJMouseButton::Left, View().ClientToScreen(point));
        Pump();
        MJInput::MouseUp(MJMouseButton::Left, View().ClientToScreen(point));
        Pump();
    }
    // The offsets are in view pixels, not twips. The mouse first goes to the start and is pumped
    // there, so the node under it can be found before the button goes down.
    void DragBy(const MJDrawPoint& from, int dx, int dy)
    {
        MJInput::MouseMove(View().ClientToScreen(from));
        Pump();
        Drag(View(), from, MJDrawPoint(from.x + dx, from.y + dy));
    }

    // Held here as well as placed on the page, so the shape and the selections in it outlast an
    // editor that a test closes.
    MJAutoInterface2<ZANShapeObject> m_shape;
};

// Selection nodes exist for every item regardless of selection, while resize and point nodes come
// and go with it. The deselection is made on the shape directly, which shows that the tool follows
// the selection itself and not just its own clicks.
TEST_F(ZANShapeItemNodesTest, NodesFollowTheItemAndPointSelections)
{
    Curve* a = AddCurve(Square(0, 0, 2000), "A");
    AddCurve(Square(4000, 0, 2000), "B");
    View();
    // Each item can be clicked: a selection node each, nothing more.
    EXPECT_EQ(Nodes<ZANShapeItemSelectionNode>().size(), 2u);
    EXPECT_TRUE(Nodes<ZANShapeItemResizeNode>().empty());
    EXPECT_TRUE(Nodes<ZANShapeItemPolyCurveNode>().empty());

    // A click inside the first selects it: its eight handles and a node per
    // corner come.
    Click(ViewPoint(1000, 1000));
    // Stops the test here if the click selected nothing, since the next line reads item 0.
    ASSERT_EQ(Selection().GetTotal(), 1);
    EXPECT_EQ(Selection().GetItem(0), a);
    const std::vector<ZANShapeItemResizeNode*> handles = Nodes<ZANShapeItemResizeNode>();
    ASSERT_EQ(handles.size(), 8u);
    for (ZANShapeItemResizeNode* handle : handles)
        EXPECT_EQ(handle->GetItem(), a);
    EXPECT_EQ(Nodes<ZANShapeItemPolyCurveNode>().size(), 4u);

    // Deselecting takes them away again.
    Selection().DeselectAll();
    EXPECT_TRUE(Nodes<ZANShapeItemResizeNode>().empty());
    EXPECT_TRUE(Nodes<ZANShapeItemPolyCurveNode>().empty());
    EXPECT_EQ(Nodes<ZANShapeItemSelectionNode>().size(), 2u);
}

// An editor closed and opened again over the same shape: the new tool gets
// nodes of its own, whether or not it lives where the old one did.
TEST_F(ZANShapeItemNodesTest, AReopenedEditorRegistersTheItemsAgain)
{
    Curve* a = AddCurve(Square(0, 0, 2000), "A");
    View();
    Selection().Select(a, false);
    ASSERT_EQ(Nodes<ZANShapeItemResizeNode>().size(), 8u);
    for (int round = 0; round < 3; ++round)
    {
        // The page goes first, then its window, and the pump lets pending messages drain. With
        // m_page null, the View() call that follows builds a new editor. The item is still
        // selected in the shape, so the new tool has to make the 8 handles and 4 corner nodes from
        // the existing state, with no selection change to prompt it.
        m_page.Reset(nullptr);
        m_host.DestroyWindow();
        Pump();
        View();
        EXPECT_EQ(Nodes<ZANShapeItemSelectionNode>().size(), 1u) << round;
        EXPECT_EQ(Nodes<ZANShapeItemResizeNode>().size(), 8u) << round;
        EXPECT_EQ(Nodes<ZANShapeItemPolyCurveNode>().size(), 4u) << round;
    }
}

TEST_F(ZANShapeItemNodesTest, HandlesShowBesideSelectedAnchorsAndAreNeverSelected)
{
    // Two cubics meeting at a symmetric anchor.
    Curve* curve = AddCurve({{3, 0, 0},
                             {4, 0, 1000},
                             {5, 1000, 1000},
                             {19, 2000, 0},
                             {4, 3000, -1000},
                             {5, 4000, -1000},
                             {6, 4000, 0}},
                            "Wave");
    View();
    Selection().Select(curve, false);
    // Anchors only, before any is selected.
    EXPECT_EQ(Nodes<ZANShapeItemPolyCurveNode>().size(), 3u);
    // Selecting anchor 3 brings in the control points on both sides of it, 2 and 4, so the 3
    // anchor nodes (0, 3 and 6) become 5. Controls 1 and 5 stay hidden because their own anchors
    // are not selected.
    curve->GetPointSelection().Select(PointRef{curve, 0, 3}, false);
    EXPECT_EQ(Nodes<ZANShapeItemPolyCurveNode>().size(), 5u);
    ZANShapeItemPolyCurveNode* anchor = PointNode({curve, 0, 3});
    ZANShapeItemPolyCurveNode* handle = PointNode({curve, 0, 4});
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(PointNode({curve, 0, 2}), nullptr);
    // One stem for each neighbouring control point, 2 and 4.
    EXPECT_EQ(anchor->GetTotalStems(), 2);
    EXPECT_EQ(anchor->GetPointSelectionState(), MJVESelectionItem::SelectionSingle);
    // Even named in the selection, a control point says it cannot be.
    curve->GetPointSelection().Select(PointRef{curve, 0, 4}, true);
    EXPECT_EQ(handle->GetPointSelectionState(), MJVESelectionItem::SelectionInactive);
}

// Calls the static MovePoints() directly, so no editor is opened and no mouse is involved. The
// rules checked are that an anchor carries the handles next to it, and that a symmetric anchor
// keeps its two handles in line while each keeps its own length.
TEST_F(ZANShapeItemNodesTest, DraggingAPointMovesItsHandlesAndMirrorsSymmetricOnes)
{
    // Anchor 3 (symmetric) sits between two cubics; anchor 0 is free.
    const Contour wave = {{3, 0, 0},      {4, 0, 100},    {5, 100, 100}, {19, 200, 0},
                          {4, 300, -100}, {5, 400, -100}, {6, 400, 0}};
    struct Case
    {
        const char* what;
        std::vector<int> dragged;
        double dx, dy;
        Contour expected;
    };
    const double r = std::sqrt(2.0) * 100; // the handles' length at anchor 3
    // In the second case handle 4 goes from (300, -100) to (200, -200), straight above anchor
    // (200, 0), so handle 2 swings to the opposite side at distance r: (200, r). In the third,
    // handle 2 lands on the anchor itself, which leaves no direction to mirror, and handle 4 is
    // expected to stay at (300, -100).
    const Case cases[] = {
        {"an anchor between two cubics carries both its handles",
         {3},
         10,
         20,
         {{3, 0, 0},
          {4, 0, 100},
          {5, 110, 120},
          {19, 210, 20},
          {4, 310, -80},
          {5, 400, -100},
          {6, 400, 0}}},
        {"the outgoing handle of a symmetric anchor turns the incoming one, keeping its length",
         {4},
         -100,
         -100,
         {{3, 0, 0},
          {4, 0, 100},
          {5, 200, r},
          {19, 200, 0},
          {4, 200, -200},
          {5, 400, -100},
          {6, 400, 0}}},
        {"the incoming handle of a symmetric anchor turns the outgoing one",
         {2},
         100,
         -100,
         {{3, 0, 0},
          {4, 0, 100},
          {5, 200, 0},
          {19, 200, 0},
          {4, 300, -100},
          {5, 400, -100},
          {6, 400, 0}}},
        {"a handle of a free anchor moves alone",
         {1},
         50,
         0,
         {{3, 0, 0},
          {4, 50, 100},
          {5, 100, 100},
          {19, 200, 0},
          {4, 300, -100},
          {5, 400, -100},
          {6, 400, 0}}},
        {"the first point of an open contour takes only its own handle",
         {0},
         0,
         10,
         {{3, 0, 10},
          {4, 0, 110},
          {5, 100, 100},
          {19, 200, 0},
          {4, 300, -100},
          {5, 400, -100},
          {6, 400, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, because MovePoints() changes the curve in place.
        Curve* curve = AddCurve(wave, "Wave");
        std::vector<PointRef> refs;
        for (int p : c.dragged)
            refs.push_back(PointRef{curve, 0, p});
        // With an identity transformation the offsets apply directly in contour units, and the
        // null command means no undo is recorded.
        ZANShapeItemPolyCurveNode::MovePoints(*curve, refs, MJGeometry::MJTransformation2D(), c.dx,
                                              c.dy, nullptr);
        for (int i = 0; i < curve->GetTotalPoints(0); ++i)
        {
            EXPECT_EQ(curve->GetPoint(0, i).type, c.expected[i].type) << i;
            EXPECT_NEAR(curve->GetPoint(0, i).x, c.expected[i].x, 1e-9) << i;
            EXPECT_NEAR(curve->GetPoint(0, i).y, c.expected[i].y, 1e-9) << i;
        }
    }
}

TEST_F(ZANShapeItemNodesTest, DraggingASelectedAnchorMovesEverySelectedPointInOneEditStep)
{
    Curve* curve = AddCurve(Square(0, 0, 2000), "Box");
    View();
    Selection().Select(curve, false);
    // The second argument decides whether the earlier selection is kept: false replaces it with
    // corner 2, then true adds corner 1. Both are selected when corner 1 is dragged.
    curve->GetPointSelection().Select(PointRef{curve, 0, 2}, false);
    curve->GetPointSelection().Select(PointRef{curve, 0, 1}, true);

    // The status bar shows where the dragged point is, in pixels, while
    // the button is held.
    std::unique_ptr<MJUIManager> manager;
    // A manager is made only if none exists yet, and is then kept until the end of the test.
    if (MJUIManager::GetManager() == nullptr)
        manager = std::make_unique<MJUIManager>();
    MJUIFakeStatusBar bar;
    MJUIManager::GetManager()->SetStatusBar(&bar);
    const size_t before = Steps().size();
    const MJDrawPoint from = ViewPoint(2000, 0);
    MJInput::MouseMove(View().ClientToScreen(from));
    Pump();
    // The final false leaves the button down, so the status text can be read in mid-drag; the
    // release is sent separately below.
    Drag(View(), from, MJDrawPoint(from.x + 10, from.y + 5), false);
    // On the message level the drag opened, above the tool's own texts.
    ASSERT_EQ(bar.m_openLevels.size(), 1u);
    // The bar logs messages of all levels, so this keeps the latest one on the level the drag
    // opened. The corner starts at 2000 / 20 = 100 pixels across and 0 down, and moving by (10, 5)
    // gives (110, 5).
    std::string shown;
    for (size_t i = 0; i < bar.m_messages.size(); ++i)
        if (bar.m_levels[i] == bar.m_openLevels[0])
            shown = bar.m_messages[i];
    EXPECT_EQ(shown, "(110, 5)   Alt - to snap to grid");
    MJInput::MouseUp(MJMouseButton::Left,
                     View().ClientToScreen(MJDrawPoint(from.x + 10, from.y + 5)));
    Pump();
    EXPECT_TRUE(bar.m_openLevels.empty());
    // The bar is a local declared after the manager and is destroyed before it, so the manager
    // must drop its pointer first.
    MJUIManager::GetManager()->SetStatusBar(nullptr);
    ASSERT_EQ(Steps().size(), before + 1);
    EXPECT_EQ(Steps().back(), "Edit Box");
    // 10 and 5 pixels are 200 and 100 twips, added to corners 1 and 2 alike; corners 0 and 3 stay
    // where they were.
    const Contour moved = {{0, 0, 0}, {0, 2200, 100}, {0, 2200, 2100}, {0, 0, 2000}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(curve->GetPoint(0, i).x, moved[i].x) << i;
        EXPECT_EQ(curve->GetPoint(0, i).y, moved[i].y) << i;
    }
    // A single undo has to bring back both corners, as they moved in one step.
    UndoLast();
    EXPECT_EQ(curve->GetPoint(0, 1).x, 2000.0);
    EXPECT_EQ(curve->GetPoint(0, 2).y, 2000.0);
}

TEST_F(ZANShapeItemNodesTest, AResizeDragIsOneCommandThatUndoesForEverySelectedItem)
{
    Curve* a = AddCurve(Square(0, 0, 2000), "A");
    Curve* b = AddCurve(Square(4000, 0, 1000), "B");
    View();
    Selection().Select(b, false);
    Selection().Select(a, true);
    // Both selected items have eight handles, so the search needs the item as well as the
    // position.
    ZANShapeItemResizeNode* corner = nullptr;
    for (ZANShapeItemResizeNode* node : Nodes<ZANShapeItemResizeNode>())
        if (node->GetItem() == a && node->GetNodePosition() == MJVEResizeNode::PositionBottomRight)
            corner = node;
    ASSERT_NE(corner, nullptr);
    const MJDrawRect box = corner->GetBoundingRect();
    // The middle of the handle's box, in view coordinates, so that the press lands on the handle.
    const MJDrawPoint start((box.left + box.right) / 2, (box.top + box.bottom) / 2);

    const size_t before = Steps().size();
    DragBy(start, 20, 20);
    ASSERT_EQ(Steps().size(), before + 1);
    EXPECT_EQ(Steps().back(), "Resize A");
    // Both grew; each keeps its top left corner, the points took the change.
    EXPECT_GT(a->GetPoint(0, 2).x, 2000.0);
    EXPECT_GT(b->GetPoint(0, 2).x, 5000.0);
    // The tolerance of 60 twips is 3 pixels, well below the 400 twips of the drag.
    EXPECT_NEAR(a->GetPoint(0, 0).x, 0.0, 60.0);
    EXPECT_NEAR(b->GetPoint(0, 0).x, 4000.0, 60.0);
    // The resize is written into the points, leaving the item's own transformation at identity.
    EXPECT_TRUE(a->GetTransformation().GetTransformation2D() == MJGeometry::MJTransformation2D());

    UndoLast();
    for (Curve* curve : {a, b})
    {
        const Contour expected = curve == a ? Square(0, 0, 2000) : Square(4000, 0, 1000);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(curve->GetPoint(0, i).x, expected[i].x, 1e-9);
            EXPECT_NEAR(curve->GetPoint(0, i).y, expected[i].y, 1e-9);
        }
    }
}

TEST_F(ZANShapeItemNodesTest, StatusTexts)
{
    Curve* curve = AddCurve({{0, 1010, 2030}, {0, 3000, 2030}, {0, -10, -30}}, "Tri");
    View();
    Selection().Select(curve, false);
    ZANShapeItemResizeNode* handle = Nodes<ZANShapeItemResizeNode>().front();
    // A position away from the handle: the two texts below differ by node state alone.
    const MJDrawPoint far(-5000, -5000);
    EXPECT_EQ(std::string(handle->GetStatusMessage(MJVENode::StateOver, far)),
              "Click and drag to resize the shape item");
    EXPECT_EQ(std::string(handle->GetStatusMessage(MJVENode::StateDown, far)),
              "Drag to resize the shape item. Shift maitains aspect. Control about centre. Alt "
              "toggles snap");

    // The point's place in pixels, rounded down.
    ZANShapeItemPolyCurveNode* first = PointNode({curve, 0, 0});
    ZANShapeItemPolyCurveNode* last = PointNode({curve, 0, 2});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // 1010 / 20 = 50.5 gives 50 and 2030 / 20 = 101.5 gives 101. For the last point -0.5 gives -1
    // and -1.5 gives -2, which tells rounding down apart from cutting off the fraction.
    EXPECT_EQ(std::string(first->GetMoveStatusMessage()), "(50, 101)   Alt - to snap to grid");
    EXPECT_EQ(std::string(last->GetMoveStatusMessage()), "(-1, -2)   Alt - to snap to grid");
    MJVEGridSettings grid = View().GetGridSettings();
    grid.SetSnapEnabled(true);
    View().SetGridSettings(grid);
    // The same node gives the new text, so the grid setting is read when the message is asked for.
    EXPECT_EQ(std::string(first->GetMoveStatusMessage()), "(50, 101)   Alt - to NOT snap to grid");
}
} // namespace
