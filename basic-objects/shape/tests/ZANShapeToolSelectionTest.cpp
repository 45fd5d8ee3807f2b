/*
 * Drives the shape editor's selection tool through a real view and checks what ends up selected,
 * linked, moved or written to the status bar. Changes to the project file or to the shape's item
 * selection leave as hints, pass through a relay into the view, and so reach the tool the view
 * owns. The fixture therefore needs the view and relay built before the relay is registered as an
 * observer, and unregistered before either goes. Cases share one shape, whose item list they fill
 * with square curves, and fetch the tool on demand, before or after adding items.
 */
#include "basic-objects/shape/ZANShapeToolSelection.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeItemView.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/testing/MJUITestSupport.h"

#include <memory>

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;
using PointRef = ZANShapeItemPolyCurve::PointRef;

// Forwards the document's hints to the view, as the shape's panel does.
class HintRelay : public MJEditor::MJEditUpdateTarget
{
public:
    explicit HintRelay(ZANShapeItemView& view) : m_view(view) {}
    void Update(const MJEditor::MJUpdateHintList& hints) override { m_view.Update(hints); }

private:
    // Borrowed: the relay must get no more hints once the view is gone.
    ZANShapeItemView& m_view;
};

class ZANShapeToolSelectionTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        m_view = std::make_unique<ZANShapeItemView>();
        m_relay = std::make_unique<HintRelay>(*m_view);
        // Both subjects are watched, because item changes are reported through the file and
        // selection changes through the shape's own selection object.
        m_file->AddObserver(m_relay.get());
        m_shape->GetItemSelection().AddObserver(m_relay.get());
    }
    void TearDown() override
    {
        // The relay is taken off both subjects first, since a hint arriving after the view is
        // reset would be forwarded through a dangling reference.
        m_shape->GetItemSelection().RemoveObserver(m_relay.get());
        m_file->RemoveObserver(m_relay.get());
        // The view goes while the shape it shows still exists; the shape is cleaned up and
        // released after it.
        m_view.reset();
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
        ZANBasicObjectsTest::TearDown();
    }
    // Appends a square curve at the end of the root list and returns a borrowed pointer to it.
    // When a command is passed, the insertion becomes part of it, so undoing that command takes
    // the curve out again.
    ZANShapeItemPolyCurve* AddCurve(double x, double y, double size,
                                    MJEditor::MJCommand* command = nullptr)
    {
        auto* curve = new ZANShapeItemPolyCurve;
        // Four corners in order round the square: AddCurve(200, 0, 100) gives (200,0), (300,0),
        // (300,100) and (200,100).
        auto contour = std::make_unique<Contour>(
            Contour{{0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}});
        curve->InsertContour(0, contour, nullptr, 0);
        MJAutoPtr2<ZANShapeItem> held(curve);
        Root().InsertItem(held, Root().GetTotalItems(), command);
        return curve;
    }
    // The shape shown, with a fresh selection tool.
    ZANShapeToolSelection& Tool()
    {
        // The shape is handed over on the first call alone; later calls in the same test return
        // the view's current tool with the state it has built up.
        if (m_view->GetShapeObject() == nullptr)
            m_view->SetShapeObject(m_shape.Get());
        auto* tool = dynamic_cast<ZANShapeToolSelection*>(m_view->GetShapeTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    ZANShapeItemList& Root() { return *m_shape->GetItemList(); }
    MJEditor::MJSelection<ZANShapeItem*>& Selection() { return m_shape->GetItemSelection(); }
    // Null both for an empty and for a multiple selection, so comparing the result with an item
    // also proves that nothing else is selected.
    ZANShapeItem* Selected()
    {
        return Selection().GetTotal() == 1 ? Selection().GetItem(0) : nullptr;
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
    std::unique_ptr<ZANShapeItemView> m_view;
    std::unique_ptr<HintRelay> m_relay;
};

TEST_F(ZANShapeToolSelectionTest, TabCyclesThroughTheItemsAndBeepsWithNowhereToGo)
{
    const auto tab = [&](bool shift)
    {
        // OnKeyDown receives just the key, so Shift has to be held in the simulated keyboard. It
        // is released afterwards so that the next call starts without it.
        if (shift)
            MJInput::KeyDown(MJVK::Shift);
        Tool().OnKeyDown(MJVK::Tab);
        if (shift)
            MJInput::KeyUp(MJVK::Shift);
    };
    // No items: a beep.
    unsigned beeps = MJGetMessageBeepCount();
    tab(false);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);

    // One item: selected first, then a beep.
    ZANShapeItem* a = AddCurve(0, 0, 100);
    tab(false);
    EXPECT_EQ(Selected(), a);
    // The beep counter is cumulative, so a new reading is taken before the step that should beep.
    beeps = MJGetMessageBeepCount();
    tab(false);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(Selected(), a);

    // Three items: round the list both ways.
    ZANShapeItem* b = AddCurve(200, 0, 100);
    ZANShapeItem* c = AddCurve(400, 0, 100);
    // From c, the last of a, b and c, Tab wraps to a; Shift+Tab then wraps back to c and next
    // steps down to b.
    Selection().Select(c, false);
    tab(false);
    EXPECT_EQ(Selected(), a);
    tab(true);
    EXPECT_EQ(Selected(), c);
    tab(true);
    EXPECT_EQ(Selected(), b);
    // With nothing selected, Shift+Tab too starts at the first item.
    Selection().DeselectAll();
    tab(true);
    EXPECT_EQ(Selected(), a);
}

TEST_F(ZANShapeToolSelectionTest, RubberBandTakesOnlyItemsWhollyInside)
{
    ZANShapeItem* a = AddCurve(0, 0, 100);
    ZANShapeItem* b = AddCurve(1000, 0, 100);
    ZANShapeToolSelection& tool = Tool();
    // Band edges come from the items' own rectangles, so the exact-fit case below matches them to
    // the unit.
    const MJDrawRect boxA = a->GetUntransformedBoundingRect(nullptr);
    const MJDrawRect boxB = b->GetUntransformedBoundingRect(nullptr);
    // Partly over a: nothing.
    EXPECT_TRUE(tool.SelectInRect(
        MJDrawRect(boxA.left + 10, boxA.top - 10, boxA.right + 10, boxA.bottom + 10), 0));
    // The band began 10 units to the right of a's left edge, so it overlapped a without enclosing
    // it. The call still returned true.
    EXPECT_EQ(Selection().GetTotal(), 0);
    // Exactly over a: a.
    tool.SelectInRect(boxA, 0);
    // Edges that coincide count as inside.
    EXPECT_EQ(Selected(), a);
    // Over b with Shift: a stays, b joins; without it only b.
    tool.SelectInRect(boxB, MJMouseKeys::Shift);
    EXPECT_EQ(Selection().GetTotal(), 2);
    tool.SelectInRect(boxB, 0);
    EXPECT_EQ(Selected(), b);
}

TEST_F(ZANShapeToolSelectionTest, UndoneInsertionUnlinksLikeARemoval)
{
    // The tool is running before the curve exists, so the link tested below is made by the later
    // selection and not when the tool starts.
    ZANShapeToolSelection& tool = Tool();
    MJAutoPtr2<MJEditor::MJCommand> start(new MJEditor::MJCommand);
    start->SetDescription("Add");
    MJEditor::MJCommand* command = m_file->GetUndoList().StartCommand(start);
    ZANShapeItemPolyCurve* curve = AddCurve(0, 0, 100, command);
    // Committed before the curve is selected, so the undo below reverses the insertion while the
    // curve is still selected and linked.
    m_file->GetUndoList().CommitCommand(command);
    Selection().Select(curve, false);
    EXPECT_TRUE(tool.IsLinked(curve));
    // A point selected in the linked curve reaches the tool.
    curve->GetPointSelection().Select(PointRef{curve, 0, 1}, false);
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(Root().GetTotalItems(), 0);
    EXPECT_FALSE(tool.IsLinked(curve));
}

TEST_F(ZANShapeToolSelectionTest, ReorderLinksEverySelectedCurveAndRemovalsStillUnlink)
{
    ZANShapeItemPolyCurve* a = AddCurve(0, 0, 100);
    ZANShapeItemPolyCurve* b = AddCurve(200, 0, 100);
    ZANShapeToolSelection& tool = Tool();
    Selection().Select(a, false);
    Selection().Select(b, true);
    ASSERT_TRUE(tool.IsLinked(a));
    ASSERT_TRUE(tool.IsLinked(b));
    // One command: the two swapped, then b removed.
    MJAutoPtr2<MJEditor::MJCommand> start(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = m_file->GetUndoList().StartCommand(start);
    // The map covers both list entries; switching 0 and 1 turns a, b into b, a.
    MJReorderMap swap(2);
    swap.AppendSwitch(0, 1);
    Root().ReorderItems(swap, command);
    MJAutoPtr2<ZANShapeItem> gone;
    // The index is looked up after the swap, which moved b from 1 to 0; the old index would remove
    // a.
    Root().RemoveItem(gone, Root().FindItem(b), command);
    m_file->GetUndoList().CommitCommand(command);
    // The reorder touched both curves, yet a stays in the list and keeps its link; the removal in
    // the same command must still be noticed for b.
    EXPECT_TRUE(tool.IsLinked(a));
    EXPECT_FALSE(tool.IsLinked(b));
}

TEST_F(ZANShapeToolSelectionTest, NudgingMovesEverySelectedItemByTheFirstOnesStep)
{
    ZANShapeItem* a = AddCurve(0, 0, 100);
    ZANShapeItem* b = AddCurve(333, 777, 100);
    ZANShapeToolSelection& tool = Tool();
    Selection().Select(a, false);
    Selection().Select(b, true);
    MJDrawPoint step(1, -2);
    // The step is scaled in place: one unit becomes 20, so (1, -2) turns into (20, -40).
    tool.AdjustNudgeDelta(step, false);
    EXPECT_EQ(step, MJDrawPoint(20, -40));
    // The step is the one that puts the first selected item's corner (b's,
    // the most recent) on the base grid; a takes the same step.
    const MJDrawRect box = b->GetUntransformedBoundingRect(nullptr);
    const MJDrawPoint target(box.left + 20, box.top - 40);
    const MJDrawPoint snapped = m_view->SnapToGrid(target, false);
    // The raw step plus the correction made by snapping. If target.x were 353 and snapped to 360,
    // the x step would be 20 + 360 - 353 = 27.
    const MJGeometry::MJPoint2D expected(20 + snapped.x - target.x, -40 + snapped.y - target.y);
    tool.KeyNudgeMove(step, false);
    EXPECT_EQ(b->GetTransformation().GetTranslation(), expected);
    // Snapping a by its own corner could give another step and change the distance between the two
    // items.
    EXPECT_EQ(a->GetTransformation().GetTranslation(), expected);
}

TEST_F(ZANShapeToolSelectionTest, StatusBarNamesTheFirstSelectedItemsPlace)
{
    ZANShapeItem* a = AddCurve(0, 0, 100);
    ZANShapeToolSelection& tool = Tool();
    MJUIFakeStatusBar bar;
    bar.AttachOwner(&tool);
    tool.UpdateStatusBar();
    EXPECT_STREQ(static_cast<const char*>(bar.GetPanelText(0)), "No shape item selected");
    Selection().Select(a, false);
    tool.UpdateStatusBar();
    // The expected text is built with the transformation's own Format, so the case pins which
    // item's placement is shown and not the wording.
    ZANTransformation t = a->GetTransformation();
    EXPECT_EQ(bar.GetPanelText(0), t.Format(nullptr, false, false, false));
    // The bar ends with this test body, before TearDown drops the view, so the two are parted
    // while both still exist.
    bar.DetachOwner();
}

} // namespace
