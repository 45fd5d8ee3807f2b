/*
 * Drives the shape editor's page, its canvas view and its item tree through real windows, pointer
 * moves, scroll messages and user interface notifications. Each test fills the fixture's shape,
 * calls Show to open the editor at a known pixel size, and then checks geometry, paint counts or
 * the pixels of the draw buffer. Picture forces a repaint before it reads the buffer, and
 * Differences compares two such pictures. Items are added without a command; only the highlight
 * test commits one, and there an observer carries the file's changes to the page.
 */
#include "basic-objects/shape/ZANShapeItemView.h"

#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "basic-objects/shape/ZANShapeEditControl.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeItemSelectionNode.h"
#include "basic-objects/shape/ZANShapeItemTreeCtrl.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/vector/MJVETool.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJScrollInfo.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;

// Stands in for the toolbar or menu that holds a command element and remembers the last enabled
// and checked state it was given. Its other overrides do nothing or return an empty answer.
class CheckContainer : public MJUIElementContainer
{
public:
    void UpdateAppearance(MJUIElement*) override {}
    void EnableElement(MJUIElement*, bool enable) override { m_enabled = enable ? 1 : 0; }
    void CheckElement(MJUIElement*, int check) override { m_checked = check; }
    void SetElementText(MJUIElement*, MJString) override {}
    void SetElementBold(MJUIElement*, bool) override {}
    MJDrawRect GetElementRect(MJUIElement*) override { return MJDrawRect(); }
    MJUINotificationTarget* GetOwnerNotificationTarget() const override { return nullptr; }
    void SetOwnerNotificationTarget(MJUINotificationTarget*) override {}
    // Both start at -1, which neither setter stores for a plain off or on, so a state that was
    // never reported cannot pass for 0 or 1.
    int m_enabled = -1;
    int m_checked = -1;
};

class ZANShapeItemViewTest : public ZANObjectPageTest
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
        ZANObjectPageTest::TearDown();
        // Called through m_shape, so the pointer can be let go only afterwards.
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
    }
    // The editor at a size whose view rectangle is width by height pixels.
    ZANShapeEditControl& Show(int width = 400, int height = 300)
    {
        ShowPage(*m_shape);
        auto& control = static_cast<ZANShapeEditControl&>(*m_page);
        // The scroll bars take their room from the control, so their system sizes are added on
        // top. With the tree hidden, the view itself then measures exactly width by height.
        control.Move(MJDrawRect(0, 0, width + MJGetSystemMetric(MJSysMetric::CxVScroll),
                                height + MJGetSystemMetric(MJSysMetric::CyHScroll)));
        Pump();
        return control;
    }
    // Appends a square that reaches from (x, y) to (x + size, y + size) in shape units. The null
    // command keeps it out of the undo list, and the plain pointer returned serves to find or move
    // the item later.
    ZANShapeItemPolyCurve* AddCurve(ZANShapeItemList& list, double x, double y, double size)
    {
        auto* curve = new ZANShapeItemPolyCurve;
        auto contour = std::make_unique<Contour>(
            Contour{{0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}});
        curve->InsertContour(0, contour, nullptr, 0);
        curve->SetName(MJString("Curve"));
        MJAutoPtr2<ZANShapeItem> held(curve);
        list.InsertItem(held, list.GetTotalItems(), nullptr);
        return curve;
    }
    MJScrollInfo Bar(ZANShapeItemView& view, bool vertical)
    {
        MJScrollInfo info;
        // The mask has to be filled in before the message is sent, since it tells the scroll bar
        // which fields to return.
        info.fMask = MJSIF::All;
        view.GetScrollBar(vertical).SendMessage(MJSBM::GetScrollInfo, 0,
                                                reinterpret_cast<std::intptr_t>(&info));
        return info;
    }

    // The view repainted, as 0x00RRGGBB pixels.
    static std::vector<std::uint32_t> Picture(ZANShapeItemView& view)
    {
        // UpdateWindow paints the invalidated view at once, so the buffer read below shows the
        // present state without waiting for the message loop.
        view.Invalidate(false);
        view.UpdateWindow();
        const MJVEDrawBuffer* buffer = view.GetDrawBuffer();
        std::vector<std::uint32_t> pixels;
        if (buffer == nullptr)
            return pixels;
        const std::uint32_t* p = buffer->GetBufferPtr();
        // The top byte of each pixel is masked off, so that only the colour takes part in a
        // comparison.
        for (int i = 0; i < buffer->Width() * buffer->Height(); ++i)
            pixels.push_back(p[i] & 0xFFFFFFu);
        return pixels;
    }
    static int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
    {
        // Pictures of different sizes give -1, which fails a test for equality with 0 as well as
        // one for more than 0.
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            count += a[i] != b[i] ? 1 : 0;
        return count;
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
};

// Passes the document's changes on to the page, as the definitions page does.
class PageObserver : public MJEditor::MJEditUpdateTarget
{
public:
    PageObserver(ZANFile& file, ZANObjectEditControl& page) : m_file(file), m_page(page)
    {
        // Registered for the observer's whole lifetime. The file and the page are held by
        // reference, so both must outlive it.
        m_file.AddObserver(this);
    }
    ~PageObserver() override { m_file.RemoveObserver(this); }
    void Update(const MJEditor::MJUpdateHintList& hints) override { m_page.Update(hints); }

private:
    ZANFile& m_file;
    ZANObjectEditControl& m_page;
};

// The selection tool outlines the unselected item under the pointer. The
// outline goes when the pointer leaves the canvas, and does not follow the
// item when an undo or a redo takes it from under a resting pointer; it
// comes back when one brings it there.
TEST_F(ZANShapeItemViewTest, TheHighlightStaysWithThePointerNotWithTheItem)
{
    const auto moveTo = [&](MJDrawPoint screen)
    {
        MJInput::MouseMove(screen);
        Pump();
    };
    // Off the page's window altogether, from the start.
    const MJDrawPoint off(5, 5);
    moveTo(off);
    // A 50 pixel square right of and below the origin, moved 150 pixels
    // left by a command.
    ZANShapeItemPolyCurve* curve = AddCurve(*m_shape->GetItemList(), 1000, 1000, 1000);
    ZANShapeEditControl& control = Show(400, 300);
    ASSERT_FALSE(m_host.GetWindowRect().Contains(off));
    ZANShapeItemView& view = control.GetView();
    PageObserver observer(*m_file, control);
    ZANUndoList& undo = m_file->GetUndoList();

    // Taken with the pointer off the page, so neither this picture nor the one of the moved square
    // contains an outline. Every later check measures against these two.
    const std::vector<std::uint32_t> home = Picture(view);
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = undo.StartCommand(made);
    ZANShapeItemSelectionNode::MoveItem(*curve, MJGeometry::MJTransformation2D(),
                                        MJGeometry::MJPoint2D(-3000, 0), command);
    undo.CommitCommand(command);
    const std::vector<std::uint32_t> away = Picture(view);
    ASSERT_GT(Differences(home, away), 0);
    undo.UndoCommand();
    // Makes sure that an undo reproduces the first picture to the pixel; otherwise the later
    // differences could not be put down to the outline.
    ASSERT_EQ(Differences(Picture(view), home), 0);

    // The middle of the square in its first place, view pixel (275, 225). The moved square does
    // not reach it, so redo and undo take the item away from the pointer and bring it back.
    const MJDrawPoint over =
        view.ClientToScreen(view.GetDisplayInfo().ApplicationToView(MJDrawPoint(1500, 1500)));
    moveTo(over);
    // A bound of 40 asks for a real outline and not just a few stray pixels.
    EXPECT_GT(Differences(Picture(view), home), 40);
    // Straight off the page, with no move over empty canvas first.
    moveTo(off);
    EXPECT_EQ(Differences(Picture(view), home), 0);

    moveTo(over);
    ASSERT_GT(Differences(Picture(view), home), 40);
    // The pointer stays where it is. Matching the picture of the moved square exactly means that
    // the outline neither stayed behind nor went along with the item.
    undo.RedoCommand();
    EXPECT_EQ(Differences(Picture(view), away), 0);
    // No pointer move is sent here either: the item's return alone has to bring the outline back.
    undo.UndoCommand();
    EXPECT_GT(Differences(Picture(view), home), 40);
    undo.RedoCommand();
    EXPECT_EQ(Differences(Picture(view), away), 0);
}

// The editor opens with the pointer away from it (on the definitions tree
// that opened the shape): the new tool finds no item under it, wherever its
// place lies in the canvas's coordinates, and outlines none.
TEST_F(ZANShapeItemViewTest, AShapeOpensWithNoItemOutlinedForAPointerAwayFromIt)
{
    const MJDrawPoint off(5, 5);
    MJInput::MouseMove(off);
    Pump();
    // A 200 pixel square round the origin, clear of the canvas's corners.
    AddCurve(*m_shape->GetItemList(), -2000, -2000, 4000);
    ZANShapeItemView& view = Show(400, 300).GetView();
    ASSERT_FALSE(m_host.GetWindowRect().Contains(off));
    // Taken before any pointer event has reached the view, so an outline drawn merely by opening
    // the editor would be in this picture.
    const std::vector<std::uint32_t> opened = Picture(view);
    // Over empty canvas and away again: the canvas as a pointer leaves it.
    MJInput::MouseMove(view.ClientToScreen(MJDrawPoint(10, 10)));
    Pump();
    MJInput::MouseMove(off);
    Pump();
    // The second picture follows a real enter and leave and so is free of an outline; equality
    // carries that over to the first.
    EXPECT_EQ(Differences(Picture(view), opened), 0);
}

// A change of the document under a resting pointer moves nothing: a tool
// that works as the pointer moves (the polyline's live segment is a change
// of its own) hears no move of the view's making.
TEST_F(ZANShapeItemViewTest, AChangeUnderARestingPointerIsNoMoveOfTheTool)
{
    // Counts the moves it is told of and does nothing else, so that any call made by the view
    // itself shows up in the number.
    struct MovesTool : MJVETool
    {
        void MouseMove(const MJDrawPoint&, unsigned) override { ++m_moves; }
        int m_moves = 0;
    };
    ZANShapeItemView& view = Show().GetView();
    // The plain pointer is kept because the owning one is handed to the view, while the count is
    // still read afterwards.
    auto* tool = new MovesTool;
    MJAutoPtr2<MJVETool> held(tool);
    view.SetViewTool(held);
    MJInput::MouseMove(view.ClientToScreen(MJDrawPoint(40, 40)));
    Pump();
    // Asserted first, to show that real moves do reach the tool; without that, an unchanged count
    // after the update would prove nothing.
    ASSERT_EQ(tool->m_moves, 1);
    view.Update(MJEditor::MJUpdateHintList());
    EXPECT_EQ(tool->m_moves, 1);
}

TEST_F(ZANShapeItemViewTest, AtFullSizeTheShapeOriginIsTheMiddlePixel)
{
    ZANShapeItemView& view = Show(400, 300).GetView();
    EXPECT_EQ(view.GetViewRect(), MJDrawRect(0, 0, 400, 300));
    EXPECT_EQ(view.GetZoom(), 10000);
    // The canvas reaches 20000 units to each side of the origin. At 20 units to the pixel that is
    // 1000 pixels, hence a scroll range of -1000 to 999 with both ends included.
    EXPECT_EQ(view.GetExtent(), MJDrawRect(-20000, -20000, 20000, 20000));
    const MJScrollInfo horizontal = Bar(view, false);
    EXPECT_EQ(horizontal.nMin, -1000);
    EXPECT_EQ(horizontal.nMax, 999);
    EXPECT_EQ(horizontal.nPage, 400u);
    // The position is the view's left edge in pixels from the shape's origin. Half of the 400
    // pixel page lies left of the middle, which gives -200 here and an origin at pixel 200.
    EXPECT_EQ(horizontal.nPos, -200);
    EXPECT_EQ(view.GetDisplayInfo().m_originX, 200);
    EXPECT_EQ(view.GetDisplayInfo().m_originY, 150);
    EXPECT_EQ(view.GetDisplayInfo().m_zoom, 500);
    EXPECT_EQ(view.GetCentre(), MJDrawPoint(0, 0));
}

TEST_F(ZANShapeItemViewTest, ZoomIsClampedAndKeepsThePointUnderTheMiddle)
{
    ZANShapeItemView& view = Show(400, 300).GetView();
    // Scroll away from the origin first, so that the kept point is not 0.
    view.SendMessage(MJMsg::HScroll, MJSB::PageRight,
                     static_cast<std::intptr_t>(view.GetScrollBar(false).GetHandle()));
    Pump();
    const MJDrawPoint centre = view.GetCentre();
    // One page to the right is 400 pixels, and 400 * 20 = 8000 units.
    EXPECT_EQ(centre.x, 8000);
    view.SetZoom(20000);
    EXPECT_EQ(view.GetZoom(), 20000);
    EXPECT_EQ(view.GetCentre(), centre);
    // Twice the size puts the kept point 8000 * 2 / 20 = 800 pixels from the origin. For that
    // point to stay at the middle pixel 200, the origin moves to -600.
    EXPECT_EQ(view.GetDisplayInfo().m_originX, 200 - 8000 * 2 / 20);

    // Requests are held between 1000 and 100000. The last case leaves the zoom at the lower limit,
    // which the check for repaints below builds on.
    const std::pair<int, int> cases[] = {{500, 1000}, {200000, 100000}, {1000, 1000}};
    for (auto [asked, zoom] : cases)
    {
        view.SetZoom(asked);
        EXPECT_EQ(view.GetZoom(), zoom) << asked;
    }
    // The zoom it has already: nothing is painted.
    const int paints = view.GetPaintCount();
    view.SetZoom(1000);
    // Below the limit, so it is clamped to the zoom already set and counts as no change either.
    view.SetZoom(500);
    EXPECT_EQ(view.GetPaintCount(), paints);
}

TEST_F(ZANShapeItemViewTest, NestedLocksRepaintOnceAtTheLastUnlock)
{
    ZANShapeEditControl& control = Show();
    ZANShapeItemView& view = control.GetView();
    const int paints = view.GetPaintCount();
    // The value returned is the depth of nesting. The lock is taken on the page, yet the view's
    // own count and painting follow it.
    EXPECT_EQ(control.LockUpdates(), 1);
    EXPECT_EQ(control.LockUpdates(), 2);
    // Both requests arrive while locked, one with an empty rectangle and one with a small one.
    // They are held back and end in a single paint at the last unlock.
    view.ViewRedrawRect(MJDrawRect());
    view.ViewRedrawRect(MJDrawRect(1, 1, 2, 2));
    control.UnlockUpdates();
    EXPECT_EQ(view.GetLockCount(), 1);
    EXPECT_EQ(view.GetPaintCount(), paints);
    control.UnlockUpdates();
    EXPECT_EQ(view.GetLockCount(), 0);
    EXPECT_EQ(view.GetPaintCount(), paints + 1);
}

TEST_F(ZANShapeItemViewTest, GridPixelsStayInsideTheBufferForAnyOrigin)
{
    struct Case
    {
        int originX, originY, spacing;
        int firstX, firstY;
    };
    // The first grid pixel is the origin modulo the spacing, brought into the range from 0 to
    // spacing - 1: 150 with 20 gives 10, -35 with 20 gives 5, and -13 with 10 gives 7.
    const Case cases[] = {
        {200, 150, 20, 0, 10},  {-35, -35, 20, 5, 5}, {-1, 0, 7, 6, 0},
        {-400, -300, 50, 0, 0}, {13, -13, 10, 3, 7},
    };
    for (const Case& c : cases)
    {
        std::set<std::pair<int, int>> pixels;
        bool inside = true;
        ZANShapeItemView::ForEachGridPixel(c.originX, c.originY, c.spacing, 50, 40,
                                           [&](int x, int y)
                                           {
                                               inside =
                                                   inside && x >= 0 && x < 50 && y >= 0 && y < 40;
                                               pixels.insert({x, y});
                                           });
        EXPECT_TRUE(inside) << c.originX;
        ASSERT_FALSE(pixels.empty()) << c.originX;
        // The set sorts by x and then by y, so its first element is the grid pixel nearest the top
        // left corner.
        EXPECT_EQ(*pixels.begin(), std::make_pair(c.firstX, c.firstY)) << c.originX;
    }
    int calls = 0;
    // A spacing of 0 has to yield no pixel at all, and the call has to return.
    ZANShapeItemView::ForEachGridPixel(-5, -5, 0, 50, 40, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);

    // Painted scrolled far right and down, the origin lies left of and above
    // the buffer: the grid is still drawn, in the buffer only.
    MJVEGridSettings grid = ZANCoreOptions::Get()->GetGridSettings();
    grid.SetGridVisible(true);
    // 200 units at 20 to the pixel put the dots 10 pixels apart, the spacing used in the checks
    // below.
    grid.SetSquareGridSize(200);
    grid.SetGridColour(0x000000);
    ZANCoreOptions::Get()->SetObjectBackgroundColour(0xFFFFFF);
    ZANCoreOptions::Get()->SetGridSettings(grid);
    ZANShapeItemView& view = Show(400, 300).GetView();
    view.ApplyGridOptions(true);
    for (int i = 0; i < 3; ++i)
        view.SendMessage(MJMsg::HScroll, MJSB::PageRight,
                         static_cast<std::intptr_t>(view.GetScrollBar(false).GetHandle()));
    view.Invalidate(false);
    view.UpdateWindow();
    // Confirms that the scrolling really took the origin out of the buffer, which is the case this
    // part is about.
    ASSERT_LT(view.GetDisplayInfo().m_originX, 0);
    const MJVEDrawBuffer* buffer = view.GetDrawBuffer();
    ASSERT_NE(buffer, nullptr);
    const int spacing = 10;
    // In C++ the remainder of a negative number is not positive, so the spacing is added and the
    // remainder taken again: -605 gives -5, then 5.
    const int x = ((view.GetDisplayInfo().m_originX % spacing) + spacing) % spacing;
    const int y = ((view.GetDisplayInfo().m_originY % spacing) + spacing) % spacing;
    const auto pixel = [&](int px, int py)
    { return buffer->GetBufferPtr()[py * buffer->Width() + px] & 0xFFFFFFu; };
    // Grid dots at the origin's phase, background between them.
    EXPECT_EQ(pixel(x, y), pixel(x + spacing, y + spacing));
    EXPECT_EQ(pixel(x, y), pixel(x + 3 * spacing, y + 2 * spacing));
    EXPECT_NE(pixel(x, y), pixel(x + 1, y));
    EXPECT_NE(pixel(x, y), pixel(x, y + 1));
}

TEST_F(ZANShapeItemViewTest, TheTreeShowsTheItemsAndSelectsOnlyTheSelectedOnes)
{
    ZANShapeItemList& root = *m_shape->GetItemList();
    AddCurve(root, 0, 0, 100);
    auto* group = new ZANShapeItemList;
    group->SetName(MJString("Group"));
    MJAutoPtr2<ZANShapeItem> held(group);
    root.InsertItem(held, 1, nullptr);
    ZANShapeItemPolyCurve* nested = AddCurve(*group, 200, 0, 100);
    // Selected before the editor exists, so the tree has to take over a selection it was never
    // told about as a change.
    m_shape->GetItemSelection().Select(nested, false);

    ZANShapeEditControl& control = Show();
    ZANShapeItemTreeCtrl& tree = control.GetTree();
    EXPECT_FALSE(tree.IsWindowVisible());
    control.ToggleTree();
    EXPECT_TRUE(tree.IsWindowVisible());
    // The curve, the group and the curve inside it. The shape's root list gets no entry of its
    // own.
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_TRUE(tree.IsSelectedItem(tree.FindEntry(nested)));
    EXPECT_FALSE(tree.IsSelectedItem(tree.FindEntry(group)));
    EXPECT_EQ(tree.GetSelectionCount(), 1);
    // Rebuilding did not reorder or change the shape's selection.
    EXPECT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
    // The view gives up the tree's width and the divider's.
    EXPECT_EQ(control.GetView().GetWindowRect().left - control.GetWindowRect().left,
              control.GetTreeWidth() + ZANShapeEditControl::DividerWidth);

    // Selecting an entry selects its item in addition.
    tree.SelectItem(tree.FindEntry(group), true);
    EXPECT_TRUE(m_shape->GetItemSelection().IsSelected(group));
    EXPECT_TRUE(m_shape->GetItemSelection().IsSelected(nested));
}

TEST_F(ZANShapeItemViewTest, ShowTreeViewTogglesAndItsCheckFollows)
{
    ZANShapeEditControl& control = Show();
    MJUIElementCommand element;
    element.SetSourceGUID(ZANShapeFormatEditController::ms_element_source_GUID);
    element.SetId(ZANShapeEditController::ShowTreeViewId);
    CheckContainer container;
    element.SetContainer(&container);
    // Sends the element to the page as a command, which acts, or as an update, which only reports
    // the state to the container.
    const auto send = [&](MJUIEventNotification::EventType type)
    {
        MJUIEventNotification notification(&element, type);
        return control.ProcessUINotification(&notification);
    };
    const MJDrawRect whole = control.GetView().GetWindowRect();
    // The first round shows the tree and the second hides it. The view must leave its full
    // rectangle and then return to exactly the same one.
    for (bool shown : {true, false})
    {
        EXPECT_TRUE(send(MJUIEventNotification::EventCommand));
        EXPECT_TRUE(send(MJUIEventNotification::EventUpdate));
        EXPECT_EQ(container.m_checked, shown ? 1 : 0);
        EXPECT_EQ(control.GetTree().IsWindowVisible(), shown);
        EXPECT_EQ(control.GetView().GetWindowRect() == whole, !shown);
    }
    // The container is declared after the element and so is destroyed first; detaching it keeps
    // the element from pointing to a dead object.
    element.SetContainer(nullptr);
}

TEST_F(ZANShapeItemViewTest, GridCommandTogglesSnapAndShowTogether)
{
    ZANShapeItemView& view = Show().GetView();
    MJUIElementCommand element;
    element.SetSourceGUID(ZANShapeEditController::ms_frame_source_GUID);
    element.SetId(60);
    CheckContainer container;
    element.SetContainer(&container);
    const bool before = view.GetGridSettings().GetSnapEnabled();
    // Beginning with the opposite of the present state makes the test work from either setting,
    // and the second round returns to the one it found.
    for (bool snap : {!before, before})
    {
        MJUIEventNotification command(&element, MJUIEventNotification::EventCommand);
        EXPECT_TRUE(view.ProcessUINotification(&command));
        EXPECT_EQ(view.GetGridSettings().GetSnapEnabled(), snap);
        EXPECT_EQ(view.GetGridSettings().GetGridVisible(), snap);
        MJUIEventNotification update(&element, MJUIEventNotification::EventUpdate);
        EXPECT_TRUE(view.ProcessUINotification(&update));
        EXPECT_EQ(container.m_checked, snap ? 1 : 0);
    }
    // The options changing keep the view's own choice.
    MJEditor::MJUpdateHintList options;
    options.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    view.Update(options);
    EXPECT_EQ(view.GetGridSettings().GetSnapEnabled(), before);
    // Detached for the same reason of lifetime: the container goes out of scope before the element
    // does.
    element.SetContainer(nullptr);
}

} // namespace
