// The mesh editors: the picture area and its zoom, picking and dragging
// points with the mouse (the threshold, corners, borders, rows), the
// context menu's enabling and commands, and the two editors linked in
// selection, scrolling and zoom.

#include "basic-effects/morph/MorphMeshCtrl.h"
#include "basic-effects/morph/MorphEditGrid.h"
#include "basic-effects/morph/MorphEditGridTriangulation.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using MJGeometry::MJPoint2D;

namespace
{
// Reports whatever bounds a test gives it, so the proportions of the picture area can be chosen:
// 4000 by 3000 makes a 4 to 3 picture, 1000 by 3000 a tall one, and a width of 0 none.
class MeshTestObject : public ZANPublishTestObject
{
public:
    explicit MeshTestObject(MJDrawRect rect) : m_rect(rect) {}
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    MJDrawRect m_rect;
};

// Two editors in one parent window work on the same mesh, one on each layer, and each knows the
// other as its partner. The parent collects the command messages, so a test can see which editor
// reported a change and how often.
class MorphMeshCtrlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_object = MJAutoInterface2<ZANObject>(new MeshTestObject(MJDrawRect(0, 0, 4000, 3000)));
        // Command messages are how an editor tells its parent that the mesh has changed, and the
        // recorded value carries the editor's id: 100 for the start, 101 for the end.
        m_parent.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::Command)
                m_commands.push_back(static_cast<unsigned>(msg.param));
            return false;
        };
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "Panel", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(0, 0, 600, 400), nullptr, 0));
        ASSERT_TRUE(m_start.Create(MJWS::Visible | MJWS::Border, MJDrawRect(10, 10, 250, 200),
                                   &m_parent, 100));
        ASSERT_TRUE(m_end.Create(MJWS::Visible | MJWS::Border, MJDrawRect(260, 10, 500, 200),
                                 &m_parent, 101));
        // The partners refer to each other, so both windows are created before they are linked.
        // The same mesh goes to both, with layer 0 for the start and layer 1 for the end.
        m_start.SetMesh(&m_mesh, 0, m_object, &m_end);
        m_end.SetMesh(&m_mesh, 1, m_object, &m_start);
        MJGuiPump();
    }
    void TearDown() override
    {
        // A test that stops early can leave a key down, and the next one would then start with
        // Ctrl held and drag whole rows.
        MJInput::KeyUp(MJVK::Control);
        MJInput::KeyUp(MJVK::Shift);
        // The child windows go before their parent.
        m_start.DestroyWindow();
        m_end.DestroyWindow();
        m_parent.DestroyWindow();
        MJGuiTest::TearDown();
    }

    // The point is read from the editor's own layer, so the same index can lie at different places
    // in the two editors once a point has been moved.
    MJDrawPoint Screen(MorphMeshCtrl& editor, int index)
    {
        return editor.ClientToScreen(
            editor.UnitToWindow(m_mesh.GetPoint(index, editor.GetLayer())));
    }
    static MJDrawPoint By(MJDrawPoint p, int dx, int dy) { return MJDrawPoint(p.x + dx, p.y + dy); }
    void Press(MJDrawPoint screen)
    {
        // The event is pumped through at once, so the editor has dealt with it before the test
        // checks anything or sends the next one. MoveTo and Release do the same.
        MJInput::MouseDown(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    void MoveTo(MJDrawPoint screen)
    {
        MJInput::MouseMove(screen);
        MJGuiPump();
    }
    void Release(MJDrawPoint screen)
    {
        MJInput::MouseUp(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    // A press, moves by the steps and a release.
    void Drag(MJDrawPoint from, std::initializer_list<MJDrawPoint> steps)
    {
        // The steps are offsets from the starting point, not from one another: {10, 0}, {20, 20}
        // ends 20 right and 20 down. The release happens at the last step's place, or at the start
        // if there are none.
        Press(from);
        MJDrawPoint at = from;
        for (MJDrawPoint step : steps)
            MoveTo(at = By(from, step.x, step.y));
        Release(at);
    }
    // The menu the editor shows at a right-click on the client point: each
    // command's text and enabled state as its update leaves it; a command
    // of that id is then chosen (0: none).
    std::map<std::string, bool> RightClick(MorphMeshCtrl& editor, MJDrawPoint client,
                                           int choose = 0)
    {
        std::map<std::string, bool> shown;
        // The runner stands in for the menu's own loop, which would wait for a user. It captures
        // locals by reference, so it is taken off again before this function returns.
        editor.SetMenuRunner(
            [&](MJUIElementMenu& menu, MJDrawPoint)
            {
                MJUIElementCommand* chosen = nullptr;
                for (int i = 0; i < menu.GetTotalItems(); ++i)
                    if (MJUIElementCommand* command = menu.GetCommand(i))
                    {
                        // The update must come first, since it sets the enabled state that is read
                        // next. Items without a command are passed over and do not count in the
                        // result.
                        command->UpdateState();
                        shown[static_cast<const char*>(menu.GetItemSetText(i))] =
                            menu.GetItemEnabled(i);
                        if (command->GetId() == choose)
                            chosen = command;
                    }
                // The command runs after the loop, so the recorded states are those from before it
                // changed the mesh. It runs whatever its enabled state is.
                if (chosen != nullptr)
                    chosen->DoCommand();
            });
        // If the editor shows no menu the runner is not called and the map stays empty, which is
        // how the tests recognise a click that offers nothing.
        MJInput::Click(MJMouseButton::Right, editor.ClientToScreen(client));
        MJGuiPump();
        editor.SetMenuRunner({});
        return shown;
    }
    MJDrawPoint CellCentre(MorphMeshCtrl& editor, double u, double v)
    {
        // Takes any place on the picture, in fractions of its size. On the 4 by 4 grid a cell is
        // 0.25 wide, so (0.1, 0.15) lies in the first one.
        return editor.UnitToWindow(MJPoint2D(u, v));
    }

    MJGuiTestWnd m_parent{"parent", nullptr};
    MorphMeshCtrl m_start;
    MorphMeshCtrl m_end;
    MorphEditGridTriangulation m_mesh{2};
    MJAutoInterface2<ZANObject> m_object;
    std::vector<unsigned> m_commands;
};
} // namespace

TEST_F(MorphMeshCtrlTest, ThePictureAreaKeepsTheObjectsProportionsAndZoomsByTwoUpToFour)
{
    const MJDrawRect client = m_start.GetClientRect();
    const MJDrawRect area = m_start.GetPictureArea();
    EXPECT_NEAR(static_cast<double>(area.Width()) / area.Height(), 4.0 / 3.0, 0.02);
    // The picture is as large as the client area allows: it fills one direction completely and
    // leaves its margin in the other.
    EXPECT_TRUE(area.Width() == client.Width() || area.Height() == client.Height());
    EXPECT_EQ(area.left, (client.Width() - area.Width()) / 2) << "centred";
    EXPECT_FALSE(m_start.CanZoomOut());

    m_start.ZoomIn(true);
    EXPECT_EQ(m_start.GetZoom(), 2);
    EXPECT_EQ(m_end.GetZoom(), 2) << "the partner zooms along";
    // Whole-pixel rounding at zoom 1 is multiplied along with the width, so the tolerance is as
    // large as the zoom.
    EXPECT_NEAR(m_start.GetPictureArea().Width(), 2 * area.Width(), 2);
    m_start.ZoomIn(true);
    EXPECT_EQ(m_end.GetZoom(), 4);
    EXPECT_NEAR(m_start.GetPictureArea().Width(), 4 * area.Width(), 4);
    // At this size the picture is wider than the window, so the margin that centred it is gone.
    EXPECT_EQ(m_start.GetPictureArea().left, 0);
    EXPECT_FALSE(m_start.CanZoomIn());
    m_start.ZoomIn(true);
    EXPECT_EQ(m_start.GetZoom(), 4) << "no zoom past four";

    // Scrolling one editor scrolls the other to the same place.
    m_start.Scroll(30, 40, true);
    EXPECT_EQ(m_start.GetScrollPosition(), MJDrawPoint(30, 40));
    EXPECT_EQ(m_end.GetScrollPosition(), MJDrawPoint(30, 40));
    // The scroll comes from the other side this time, as a scroll bar message to the end editor,
    // and the start editor has to follow.
    m_end.SendMessage(MJMsg::HScroll, MJSB::LineLeft, 0);
    EXPECT_EQ(m_start.GetScrollPosition(), m_end.GetScrollPosition());
    // A point keeps its place on the picture under the scroll.
    const MJPoint2D p = m_mesh.GetPoint(6, 0);
    const MJPoint2D back = m_start.WindowToUnit(m_start.UnitToWindow(p));
    // Window positions are whole pixels, so the way there and back can lose up to a pixel, which
    // is 1 / width as a fraction of the picture.
    EXPECT_NEAR(back.x, p.x, 1.0 / m_start.GetPictureArea().Width());

    // Two steps take the zoom from 4 over 2 to 1. The picture then fits its window again, so the
    // scroll of before must be gone in both editors.
    m_start.ZoomOut(true);
    m_start.ZoomOut(true);
    EXPECT_EQ(m_end.GetZoom(), 1);
    EXPECT_EQ(m_start.GetScrollPosition(), MJDrawPoint(0, 0));
    EXPECT_EQ(m_end.GetScrollPosition(), MJDrawPoint(0, 0));
}

TEST_F(MorphMeshCtrlTest, AClickBesideAPointSelectsItInBothEditorsAndMovesNothing)
{
    // Point 6: column 1, row 1 of the 4 by 4 grid.
    const MJPoint2D before = m_mesh.GetPoint(6, 0);
    // The press is 3 pixels off in each direction and must still pick the point.
    const MJDrawPoint at = By(Screen(m_start, 6), 3, -3);
    Press(at);
    // Three pixels is just short of the four that start a drag, as the next test shows.
    MoveTo(By(at, 3, 3));
    Release(By(at, 3, 3));
    EXPECT_EQ(m_start.GetSelection(), 6);
    EXPECT_EQ(m_end.GetSelection(), 6) << "the end editor shows the same point selected";
    // The comparison is exact because a click may not write the point back at all, not even
    // rounded to the pixel under the mouse.
    EXPECT_EQ(m_mesh.GetPoint(6, 0).x, before.x);
    EXPECT_EQ(m_mesh.GetPoint(6, 0).y, before.y);
    EXPECT_TRUE(m_commands.empty()) << "no drag, no change";
    // A click on nothing selects nothing.
    const MJDrawPoint empty = m_start.ClientToScreen(CellCentre(m_start, 0.12, 0.12));
    Press(empty);
    Release(empty);
    EXPECT_EQ(m_start.GetSelection(), -1);
    EXPECT_EQ(m_end.GetSelection(), -1);
}

TEST_F(MorphMeshCtrlTest, AMoveOfFourPixelsDragsThePointOfItsLayerOnlyAndReportsAtTheRelease)
{
    const MJPoint2D before = m_mesh.GetPoint(6, 0);
    const MJDrawPoint at = Screen(m_start, 6);
    Press(at);
    // The fourth pixel starts the drag, even when the movement is in one direction alone.
    MoveTo(By(at, 0, 4));
    EXPECT_TRUE(m_start.IsDragging());
    MoveTo(By(at, 10, 12));
    EXPECT_TRUE(m_commands.empty()) << "only the release reports";
    Release(By(at, 10, 12));
    ASSERT_EQ(m_commands.size(), 1u);
    // The message carries the id of the editor that was dragged in, 100, with a notification code
    // of 0.
    EXPECT_EQ(m_commands[0], MJMakeCommandParam(100, 0));
    const MJDrawPoint now = m_start.UnitToWindow(m_mesh.GetPoint(6, 0));
    const MJDrawPoint was = m_start.UnitToWindow(before);
    // The mouse moves in whole pixels while the mesh holds fractions, hence a pixel of tolerance.
    EXPECT_NEAR(now.x - was.x, 10, 1);
    EXPECT_NEAR(now.y - was.y, 12, 1);
    // Both layers start out equal, so the start layer's old position also serves as the expected
    // one for the end layer.
    EXPECT_EQ(m_mesh.GetPoint(6, 1).x, before.x) << "the end layer stays";
    EXPECT_EQ(m_mesh.GetPoint(6, 1).y, before.y);
}

TEST_F(MorphMeshCtrlTest, CornersStayBorderPointsSlideAndCtrlMovesTheRow)
{
    // The top-left corner.
    Drag(Screen(m_start, 0), {{10, 0}, {20, 20}});
    EXPECT_EQ(m_mesh.GetPoint(0, 0).x, 0.0);
    EXPECT_EQ(m_mesh.GetPoint(0, 0).y, 0.0);
    // Point 1 on the top border slides along it.
    const double x1 = m_mesh.GetPoint(1, 0).x;
    // The drag goes 15 right and 20 down. The rightward part is kept and the downward one dropped,
    // since it would pull the point off the border.
    Drag(Screen(m_start, 1), {{10, 0}, {15, 20}});
    EXPECT_EQ(m_mesh.GetPoint(1, 0).y, 0.0);
    EXPECT_GT(m_mesh.GetPoint(1, 0).x, x1);

    // Ctrl: point 7 (column 2, row 1) takes its row along by as much.
    std::vector<MJPoint2D> row;
    // Four columns make five points per row, so row 1 holds the points 5 to 9 and point 7 is its
    // third. The positions are saved before the drag to measure each point's own move.
    for (int c = 0; c <= 4; ++c)
        row.push_back(m_mesh.GetPoint(5 + c, 0));
    // Ctrl stays down for the whole drag and is let go after the release.
    MJInput::KeyDown(MJVK::Control);
    Drag(Screen(m_start, 7), {{0, 6}, {0, 10}});
    MJInput::KeyUp(MJVK::Control);
    // The shift is measured on the dragged point itself rather than worked out from the 10 pixels,
    // so rounding cannot disturb the strict comparison with the rest of the row.
    const MJPoint2D by = m_mesh.GetPoint(7, 0) - row[2];
    EXPECT_GT(by.y, 0.0);
    for (int c = 0; c <= 4; ++c)
    {
        const MJPoint2D moved = m_mesh.GetPoint(5 + c, 0) - row[static_cast<size_t>(c)];
        EXPECT_NEAR(moved.y, by.y, 1e-9) << "column " << c;
        // Border points of the row slide along their borders.
        EXPECT_NEAR(moved.x, c == 0 || c == 4 ? 0.0 : by.x, 1e-9) << "column " << c;
    }
    // One report for each of the three drags. The corner's counts as well, although the corner did
    // not move.
    EXPECT_EQ(m_commands.size(), 3u);
}

TEST_F(MorphMeshCtrlTest, TheMenuOffersSplitInTheTopGridAndUnsplitInASubGrid)
{
    std::map<std::string, bool> menu =
        RightClick(m_start, CellCentre(m_start, 0.1, 0.15), MorphMeshCtrl::ms_split_grid_id);
    // Counted before the lookups below, because operator[] adds an entry that is false for any
    // text it does not find.
    EXPECT_EQ(menu.size(), 9u);
    EXPECT_TRUE(menu["Split Grid"]);
    EXPECT_FALSE(menu["Unsplit Grid"]);
    EXPECT_TRUE(menu["Reverse Diagonal"]);
    EXPECT_TRUE(menu["Insert Column"]);
    EXPECT_TRUE(menu["Delete Column"]);
    EXPECT_TRUE(menu["Reset Uniform Grid"]);
    EXPECT_FALSE(menu["Snap Point"]) << "no point selected";
    // The menu states above date from before the split, and this looks at the mesh after it. The
    // child has to exist before its columns can be read.
    ASSERT_NE(m_mesh.GetRoot()->GetChild(0, 0), nullptr) << "split";
    EXPECT_EQ(m_mesh.GetRoot()->GetChild(0, 0)->GetColumns(), 2);
    EXPECT_EQ(m_commands.size(), 1u);

    // Inside the sub-grid: split no more, unsplit.
    menu = RightClick(m_end, CellCentre(m_end, 0.1, 0.15), MorphMeshCtrl::ms_unsplit_grid_id);
    EXPECT_FALSE(menu["Split Grid"]);
    EXPECT_TRUE(menu["Unsplit Grid"]);
    EXPECT_EQ(m_mesh.GetRoot()->GetChild(0, 0), nullptr);
    EXPECT_EQ(m_commands.back(), MJMakeCommandParam(101, 0));

    // Outside the mesh (the ring beside a tall picture): no menu.
    m_start.SetObject(
        MJAutoInterface2<ZANObject>(new MeshTestObject(MJDrawRect(0, 0, 1000, 3000))));
    // A tall picture in this window leaves a margin on both sides, and half of area.left lies in
    // the left one. The assertion makes sure that the margin is wide enough for that.
    const MJDrawRect area = m_start.GetPictureArea();
    ASSERT_GT(area.left, 4);
    EXPECT_TRUE(RightClick(m_start, MJDrawPoint(area.left / 2, 20)).empty());
}

TEST_F(MorphMeshCtrlTest, DeleteColumnOnTheLastColumnTakesTheLineBeforeItAndStopsAtOne)
{
    m_mesh.GetRoot()->Reset(3, 1);
    // The mesh was reset behind the editor's back, so the selection has to be checked against the
    // new, smaller set of points.
    m_start.ValidateSelection();
    // The place 0.9 is in the third column, which has no line after it but the border. The line at
    // 2/3 goes, and the one at 1/3 stays.
    RightClick(m_start, CellCentre(m_start, 0.9, 0.5), MorphMeshCtrl::ms_delete_column_id);
    ASSERT_EQ(m_mesh.GetRoot()->GetColumns(), 2);
    EXPECT_NEAR(m_mesh.GetRoot()->GetPoint(1, 0, 0).x, 1.0 / 3.0, 1e-9)
        << "the line between the second and third columns went";
    // Two columns are left, split at 1/3, so 0.7 is again in the last one.
    RightClick(m_start, CellCentre(m_start, 0.7, 0.2), MorphMeshCtrl::ms_delete_column_id);
    ASSERT_EQ(m_mesh.GetRoot()->GetColumns(), 1);
    // The map is const and read with at(), which throws for a missing text, so a command that is
    // absent cannot pass for a disabled one.
    const std::map<std::string, bool> menu = RightClick(m_start, CellCentre(m_start, 0.5, 0.5));
    EXPECT_FALSE(menu.at("Delete Column"));
    EXPECT_TRUE(menu.at("Delete Row") == false) << "one row";
    EXPECT_TRUE(menu.at("Insert Row"));
}

TEST_F(MorphMeshCtrlTest, SnapPointAndReverseDiagonalOnlyWhereTheyLeaveAValidMesh)
{
    // An interior point whose end position differs: snapped to it.
    MJPoint2D end(0.3, 0.3);
    // Only layer 1 is moved, so the start position differs from the end position and there is
    // something to snap to.
    m_mesh.MovePoint(6, 1, end);
    m_start.SetSelection(6);
    std::map<std::string, bool> menu =
        RightClick(m_start, CellCentre(m_start, 0.6, 0.6), MorphMeshCtrl::ms_snap_point_id);
    EXPECT_TRUE(menu["Snap Point"]);
    EXPECT_NEAR(m_mesh.GetPoint(6, 0).x, 0.3, 1e-12);
    EXPECT_NEAR(m_mesh.GetPoint(6, 0).y, 0.3, 1e-12);

    // A border point of the start layer whose end place lies off its
    // border cannot be snapped; the test leaves the mesh as it was.
    m_mesh.SetPoint(1, 1, MJPoint2D(0.25, 0.05));
    const MJPoint2D kept = m_mesh.GetPoint(1, 0);
    m_start.SetSelection(1);
    menu = RightClick(m_start, CellCentre(m_start, 0.6, 0.6));
    EXPECT_FALSE(menu["Snap Point"]);
    EXPECT_EQ(m_mesh.GetPoint(1, 0).x, kept.x);
    EXPECT_EQ(m_mesh.GetPoint(1, 0).y, kept.y);

    // A cell whose other diagonal would turn a triangle over.
    m_mesh.GetRoot()->Reset(1, 1);
    m_mesh.GetRoot()->InsertColumn(0);
    m_mesh.GetRoot()->InsertRow(0);
    MJPoint2D pulled(0.9, 0.9);
    ASSERT_TRUE(m_mesh.MovePoint(4, 0, pulled));
    // FindMenuCell must succeed first: the menu node, column and row used below describe the cell
    // it found.
    ASSERT_TRUE(m_start.FindMenuCell(CellCentre(m_start, 0.2, 0.2)));
    const bool flag =
        m_start.GetMenuNode()->GetDiagonal(m_start.GetMenuColumn(), m_start.GetMenuRow());
    const bool enabled = m_start.IsMenuCommandEnabled(MorphMeshCtrl::ms_reverse_diagonal_id);
    // The result of the command must agree with the enabling check, whichever way that turns out:
    // an enabled command flips the diagonal, a disabled one returns false and leaves it alone.
    EXPECT_EQ(m_start.DoMenuCommand(MorphMeshCtrl::ms_reverse_diagonal_id), enabled);
    EXPECT_EQ(m_start.GetMenuNode()->GetDiagonal(m_start.GetMenuColumn(), m_start.GetMenuRow()),
              enabled ? !flag : flag);
    // Holds on both branches: no reversal may leave a triangle turned over.
    EXPECT_TRUE(m_mesh.GetRoot()->IsValid());
}

TEST_F(MorphMeshCtrlTest, AnObjectOfNoWidthOrNoneLaysNoMeshAndTakesNoClicks)
{
    // The first object has a height but no width, the second is a null pointer. Both must behave
    // like an empty picture.
    for (MJAutoInterface2<ZANObject> object :
         {MJAutoInterface2<ZANObject>(new MeshTestObject(MJDrawRect(0, 0, 0, 3000))),
          MJAutoInterface2<ZANObject>()})
    {
        m_start.SetObject(object);
        EXPECT_TRUE(m_start.GetPictureArea().IsEmpty());
        EXPECT_EQ(m_start.GetScrollContentsSize().cx, 0);
        const MJPoint2D unit = m_start.WindowToUnit(MJDrawPoint(50, 50));
        // Turning a window position into a fraction divides by the picture's width, so a width of
        // 0 has to be caught before it yields an infinity or a NaN.
        EXPECT_FALSE(std::isnan(unit.x) || std::isinf(unit.x));
        // The mesh still has a point at (0, 0), but it may not be hit while no picture is laid
        // out.
        EXPECT_EQ(m_start.HitTestPoint(MJPoint2D(0, 0)), -1);
        const MJDrawPoint at = m_start.ClientToScreen(MJDrawPoint(50, 50));
        Press(at);
        // Far beyond the four pixels that start a drag elsewhere, and still nothing may be
        // reported.
        MoveTo(By(at, 20, 20));
        Release(By(at, 20, 20));
        EXPECT_TRUE(m_commands.empty());
        EXPECT_TRUE(RightClick(m_start, MJDrawPoint(50, 50)).empty());
        // Nothing is checked afterwards; the call itself has to get through painting without a
        // picture.
        m_start.RepaintNow();
    }
}
