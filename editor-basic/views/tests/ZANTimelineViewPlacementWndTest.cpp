// The placement grid on the headless screen: the hit test, status texts,
// cursors, paint decisions and tool tips; selecting and the dragging edits
// through the input devices, checked against the model; the Edit commands
// and the context menu.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-basic/views/tests/ZANTimelineViewWndTestSupport.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Grid = ZANTimelineViewPlacementWnd;
using Op = Grid::PaintOp;
using Colour = ZANBasicOptions::TimelineColour;

// A still whose length is fixed, and a tween that offers properties.
class ZANFixedTestEffect : public ZANTimingTestEffect
{
public:
    ZANFixedTestEffect() : ZANTimingTestEffect(false) {}
    const ZANEffectInfo& GetObjectFactory() const override
    {
        static const ZANEffectInfo info(MJOSGUID(), nullptr, "Fixed", false, false, 0, 0, -1);
        return info;
    }
};

class ZANEditableTestEffect : public ZANTimingTestEffect
{
public:
    ZANEditableTestEffect() : ZANTimingTestEffect(true) {}
    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>&) override { return true; }
};

MJAutoInterface2<ZANEffect> Placed(MJAutoInterface2<ZANEffect> effect, int frame, int length = 1)
{
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    effect->InsertPlacement(placement, 0, nullptr);
    effect->SetEffectLength(length, nullptr);
    return effect;
}

MJAutoInterface2<ZANEffect> Hold(int frame)
{
    return Placed(MJAutoInterface2<ZANEffect>(new ZANHoldEffect()), frame);
}

MJAutoInterface2<ZANEffect> Hide(int frame)
{
    return Placed(MJAutoInterface2<ZANEffect>(new ZANHideEffect()), frame);
}

MJDrawPoint Off(MJDrawPoint p, int dx)
{
    return MJDrawPoint(p.x + dx, p.y);
}

class ZANTimelineViewPlacementWndTest : public ZANTimelineViewWndTest
{
protected:
    // An instance with the effects, on top of the others.
    ZANObjectInstance& Add(std::vector<MJAutoInterface2<ZANEffect>> effects)
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_file.GetObjectA(0));
        for (auto& effect : effects)
            instance->InsertEffect(effect, -1, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        return *instance;
    }
    Grid& Show()
    {
        ShowView(300);
        return GridWnd();
    }
    Grid& GridWnd() { return *m_view->GetPlacementGrid(); }
    ZANObjectInstance& Instance(int index) { return *m_timeline->GetObjectInstance(index); }
    std::string Effects(int index) { return ZANDescribeEffects(Instance(index)); }
    // The middle of a frame's cell in an instance's row, in screen pixels;
    // dx moves it within the cell.
    MJDrawPoint At(int frame, int instance, int dx = 0)
    {
        const int n = m_timeline->GetTotalObjectInstances();
        return GridWnd().ClientToScreen(
            MJDrawPoint(frame * 10 + 5 + dx, (n - 1 - instance) * 20 + 10));
    }
    void MoveTo(MJDrawPoint screen)
    {
        MJInput::MouseMove(screen);
        MJGuiPump();
    }
    void Drag(MJDrawPoint from, MJDrawPoint to, unsigned modifier = 0)
    {
        Press(from, modifier);
        MoveTo(MJDrawPoint((from.x + to.x) / 2, (from.y + to.y) / 2 + 6));
        MoveTo(to);
        Release(to, modifier);
    }
    void SelectEffects(std::vector<ZANEffect*> effects)
    {
        auto& selection = m_timeline->GetEffectSelection();
        selection.UnselectAll();
        for (ZANEffect* effect : effects)
            selection.Select(effect, true, false);
    }
};

// Layout and drawing ------------------------------------------------------------

TEST_F(ZANTimelineViewPlacementWndTest, HitTestKindsGripsAndTruncation)
{
    // Rows from the top: instance 2 (a fixed-length still 0+4), instance 1
    // (a tween 6[6,9]+4), instance 0 (a tween 2[2,5]+6). Frame width 10, rows 20.
    Add({ZANMakeTimingEffect(true, {2, 5}, 6)});
    Add({ZANMakeTimingEffect(true, {6, 9}, 4)});
    Add({Placed(MJAutoInterface2<ZANEffect>(new ZANFixedTestEffect()), 0, 4)});
    Grid& grid = Show();
    struct Case
    {
        int x, y;
        bool alt;
        int kind, frame, instance, placement;
    };
    const Case cases[] = {
        {15, 45, false, Grid::HitEmpty, 1, 0, -1},
        {25, 45, false, Grid::HitEffect, 2, 0, 0},  // the first placement is the body
        {25, 45, true, Grid::HitKeyFrame, 2, 0, 0}, // unless Alt is down
        {55, 45, false, Grid::HitKeyFrame, 5, 0, 1},
        {77, 45, false, Grid::HitEffect, 7, 0, 1},
        {78, 45, false, Grid::HitEffectEnd, 7, 0, -1}, // the grip: effEndX - 2 .. effEndX
        {80, 45, false, Grid::HitEffectEnd, 8, 0, -1},
        {81, 45, false, Grid::HitEmpty, 8, 0, -1},
        {97, 45, false, Grid::HitEmpty, 9, 0, -1},
        {98, 45, false, Grid::HitTimelineEnd, 9, 0, -1}, // the last two columns
        {103, 45, false, Grid::HitTimelineEnd, 10, 0, -1},
        {104, 45, false, Grid::HitNone, 10, 0, -1},
        {99, 25, false, Grid::HitEffectEnd, 9, 1, -1}, // a grip keeps its kind there
        {38, 5, false, Grid::HitEffect, 3, 2, 0},      // no grip on a fixed length
        {-1, 45, false, Grid::HitEmpty, 0, 0, -1},     // truncated toward zero
        {15, 65, false, Grid::HitNone, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        const Grid::PlacementHit hit = grid.HitTest(MJDrawPoint(c.x, c.y), c.alt);
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(hit.kind, c.kind);
        EXPECT_EQ(hit.frame, c.frame);
        EXPECT_EQ(hit.instanceIndex, c.instance);
        if (c.placement >= 0)
        {
            EXPECT_EQ(hit.placementIndex, c.placement);
        }
        EXPECT_EQ(static_cast<bool>(hit.effect), c.kind == Grid::HitEffect ||
                                                     c.kind == Grid::HitKeyFrame ||
                                                     c.kind == Grid::HitEffectEnd);
    }
    // The selection state of the effect under the point.
    SelectEffects({Instance(1).GetEffect(0).Get(), Instance(0).GetEffect(0).Get()});
    EXPECT_EQ(grid.HitTest(MJDrawPoint(65, 25), false).selectionState, 2);
    EXPECT_EQ(grid.HitTest(MJDrawPoint(35, 45), false).selectionState, 3);
    EXPECT_EQ(grid.HitTest(MJDrawPoint(15, 5), false).selectionState, 0);
    EXPECT_EQ(grid.HitTest(MJDrawPoint(15, 45), false).selectionState, 5);
}

TEST_F(ZANTimelineViewPlacementWndTest, StatusTextsAndCursorsPerKind)
{
    Add({Hold(0), Hide(2), Placed(MJAutoInterface2<ZANEffect>(new ZANEditableTestEffect()), 4, 3),
         ZANMakeTimingEffect(true, {7, 8}, 2)});
    Grid& grid = Show();
    struct Case
    {
        int x;
        bool alt;
        const char* text;
        MJStandardCursor cursor; // None: one of the plug-in's cursors
    };
    const Case cases[] = {
        {5, false, "Timeline - Click and drag to move key frame.", MJStandardCursor::SizeWE},
        {25, false, "Timeline - Click and drag to move hide frame.", MJStandardCursor::SizeWE},
        {45, false, "Timeline - Click and drag to move effect. Double click to edit effect.",
         MJStandardCursor::SizeWE},
        {75, false, "Timeline - Click and drag to move effect.", MJStandardCursor::SizeWE},
        {85, false, "Timeline - Click and drag to move key frame.", MJStandardCursor::None},
        {69, false, "Timeline - Click and drag to change length of effect.",
         MJStandardCursor::None},
        {102, false, "Timeline - Click and drag to change length of timeline.",
         MJStandardCursor::None},
        {150, false, "Timeline", MJStandardCursor::Arrow},
    };
    for (const Case& c : cases)
    {
        const Grid::PlacementHit hit = grid.HitTest(MJDrawPoint(c.x, 10), c.alt);
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Grid::StatusText(hit), c.text);
        const MJCursor cursor = grid.CursorFor(hit, false);
        EXPECT_EQ(cursor.GetStandard(), c.cursor);
        EXPECT_EQ(cursor.GetResource() != nullptr, c.cursor == MJStandardCursor::None);
    }
    // A key placement: the move cursor, the copy cursor with Ctrl or for a
    // first placement grabbed with Alt.
    const auto key = grid.HitTest(MJDrawPoint(85, 10), false);
    const auto first = grid.HitTest(MJDrawPoint(75, 10), true);
    EXPECT_EQ(first.kind, Grid::HitKeyFrame);
    const MJCursor move = grid.CursorFor(key, false);
    ASSERT_TRUE(move.GetResource() && grid.CursorFor(key, true).GetResource());
    EXPECT_NE(move.GetResource()->xorMask, grid.CursorFor(key, true).GetResource()->xorMask);
    EXPECT_EQ(grid.CursorFor(first, false).GetResource()->xorMask,
              grid.CursorFor(key, true).GetResource()->xorMask);
}

TEST_F(ZANTimelineViewPlacementWndTest, PaintDecisions)
{
    // Instance 0: a key frame at 1 (selected), a hide frame at 4, a tween 6+3.
    Add({Hold(1), Hide(4), ZANMakeTimingEffect(true, {6}, 3)});
    Grid& grid = Show();
    SelectEffects({Instance(0).GetEffect(0).Get()});
    std::vector<Op> ops;
    grid.BuildPaintOps(ops);
    auto has = [&](int kind, MJDrawRect rect, int colour)
    {
        for (const Op& op : ops)
            if (op.kind == kind && op.rect == rect && (kind != Op::Fill || op.colour == colour))
                return true;
        return false;
    };
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(0, 0, 10, 19), Colour::UnplacedColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(10, 0, 20, 19), Colour::SelectedEffectColour));
    EXPECT_TRUE(has(Op::KeyMark, MJDrawRect(10, 0, 20, 19), 0));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(20, 0, 40, 19), Colour::PlacedColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(40, 0, 50, 19), Colour::UnplacedColour));
    EXPECT_TRUE(has(Op::HideMark, MJDrawRect(40, 0, 50, 19), 0));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(50, 0, 60, 19), Colour::UnplacedColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(60, 0, 90, 19), Colour::EffectColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(88, 0, 89, 19), Colour::EffectColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(87, 0, 88, 19), Colour::OutlineColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(90, 0, 100, 19), Colour::PlacedColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(0, 19, 100, 20), Colour::OutlineColour));
    EXPECT_TRUE(has(Op::Fill, MJDrawRect(100, 0, 100 + 1, 20), Colour::OutlineColour));
    // The label of a one-placement effect ends 3 pixels before its end.
    bool label = false;
    for (const Op& op : ops)
        label = label || (op.kind == Op::Label && op.rect.left == 70 && op.rect.right == 87 &&
                          op.text == "Test Tween");
    EXPECT_TRUE(label);
    const MJDrawRect client = grid.GetClientRect();
    EXPECT_TRUE(
        has(Op::Fill, MJDrawRect(0, 20, client.right, client.bottom), Grid::ms_button_face));

    // No rows: button face below the top and no grip.
    m_timeline->RemoveObjectInstance(0, nullptr)->CleanUp();
    grid.BuildPaintOps(ops);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].rect, client);
    EXPECT_EQ(ops[0].colour, Grid::ms_button_face);
}

TEST_F(ZANTimelineViewPlacementWndTest, ToolTipsForLabelsThatDoNotFit)
{
    // A tween 0[0,2]+9 labels up to its second placement; a still 3+1 that
    // fits no name.
    Add({ZANMakeTimingEffect(true, {0, 2}, 3), ZANMakeTimingEffect(false, {3}, 1),
         ZANMakeTimingEffect(false, {5}, 5)});
    Grid& grid = Show();
    grid.Refresh();
    const auto& tools = grid.GetTools();
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0].rect, MJDrawRect(0, 0, 20, 20));
    EXPECT_EQ(tools[0].text, "Test Tween");
    EXPECT_EQ(tools[1].rect, MJDrawRect(30, 0, 40, 20));
    EXPECT_EQ(tools[2].rect, MJDrawRect(50, 0, 100, 20));
    EXPECT_EQ(tools[2].id, 3);
}

// The wheel over the grid, which holds the focus after a click, scrolls the
// rows as over the instance names: a row a notch, down the list when turned
// toward the user, never past the last row or above the first.
TEST_F(ZANTimelineViewPlacementWndTest, WheelOverTheGridScrollsTheRows)
{
    for (int i = 0; i < 8; ++i)
        Add({ZANMakeTimingEffect(true, {0, 5}, 6)});
    ShowView(110);
    MJScrollInfo info;
    ASSERT_TRUE(m_view->GetRowScrollInfo(info));
    const int last = info.nMax - static_cast<int>(info.nPage) + 1;
    ASSERT_GT(last, 1);
    const MJDrawPoint over = GridWnd().ClientToScreen(MJDrawPoint(15, 10));
    Press(over);
    Release(over);
    ASSERT_EQ(MJWindowManager::GetFocus(), &GridWnd());
    const struct
    {
        int delta;
        int first;
    } turns[] = {{-120, 1}, {-120 * 20, last}, {-120, last}, {120, last - 1}, {120 * 20, 0}};
    for (const auto& turn : turns)
    {
        MJInput::MouseWheel(turn.delta, over);
        MJGuiPump();
        EXPECT_EQ(m_view->GetFirstVisibleRow(), turn.first) << turn.delta;
    }
}

TEST_F(ZANTimelineViewPlacementWndTest, NoTimelineEveryHandlerDoesNothing)
{
    Add({Hold(0)});
    Grid& grid = Show();
    m_view->Detach(m_timeline);
    MJGuiPump();
    EXPECT_EQ(grid.HitTest(MJDrawPoint(5, 10), true).kind, Grid::HitNone);
    std::vector<Op> ops;
    grid.BuildPaintOps(ops);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].colour, Grid::ms_button_face);
    Drag(grid.ClientToScreen(MJDrawPoint(5, 10)), grid.ClientToScreen(MJDrawPoint(55, 10)));
    MJUIElementMenu menu;
    grid.OnEditDeleteCommand(&menu);
    grid.OnEditPasteCommand(&menu);
    grid.OnEditDuplicateCommand(&menu);
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_TRUE(grid.GetTools().empty());
}

// Selecting and dragging -----------------------------------------------------------

TEST_F(ZANTimelineViewPlacementWndTest, MoveEffectsClampAtZeroAndLengthenAtTheEnd)
{
    Add({ZANMakeTimingEffect(true, {2, 4}, 4)});
    Add({ZANMakeTimingEffect(false, {6}, 3)});
    Show();
    // A press selects the frame, the instance and the effect.
    Press(At(3, 0));
    Release(At(3, 0));
    EXPECT_EQ(m_timeline->GetFrameSelection().GetDisplayFrameIndex(), 3);
    EXPECT_EQ(m_timeline->GetObjectInstanceSelection().GetItem(0).Get(), &Instance(0));
    EXPECT_EQ(UndoSteps(), ""); // a press and release is no command
    SelectEffects({Instance(0).GetEffect(0).Get(), Instance(1).GetEffect(0).Get()});

    Drag(At(3, 0), Off(At(0, 0), -25));
    EXPECT_EQ(Effects(0), "0[0,2]+4");
    EXPECT_EQ(Effects(1), "4+3");
    Drag(At(3, 0), At(9, 0));
    EXPECT_EQ(Effects(0), "6[6,8]+4");
    EXPECT_EQ(Effects(1), "10+3");
    EXPECT_EQ(m_timeline->GetTotalFrames(), 13);
    EXPECT_EQ(UndoSteps(), "Move Effect,Move Effect");
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(m_timeline->GetTotalFrames(), 10);
    EXPECT_EQ(Effects(0), "0[0,2]+4");
}

TEST_F(ZANTimelineViewPlacementWndTest, EscapeCancelsADragAndRestoresTheModel)
{
    Add({ZANMakeTimingEffect(true, {2, 4}, 4)});
    Show();
    Press(At(3, 0));
    MoveTo(At(5, 0));
    MoveTo(At(6, 0));
    EXPECT_EQ(Effects(0), "5[5,7]+4"); // the model shows the drag so far
    MJInput::KeyPress(MJVK::Escape);
    MJGuiPump();
    Release(At(6, 0));
    EXPECT_EQ(Effects(0), "2[2,4]+4");
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_FALSE(m_file.GetUndoList().IsCommandInProgess());
}

TEST_F(ZANTimelineViewPlacementWndTest, ResizeStopsAtTheLastKeyOrScalesWithShift)
{
    Add({ZANMakeTimingEffect(true, {0, 4}, 8)});
    Show();
    SelectEffects({Instance(0).GetEffect(0).Get()});
    const MJDrawPoint grip = GridWnd().ClientToScreen(MJDrawPoint(79, 10));
    Drag(grip, Off(grip, -70));
    EXPECT_EQ(Effects(0), "0[0,4]+5");
    Drag(Off(grip, -30), Off(grip, -100), MJVK::Shift);
    EXPECT_EQ(Effects(0), "0+1"); // the key placements meet at the start
    EXPECT_EQ(UndoSteps(), "Resize Effect,Resize Effect");
    m_file.GetUndoList().UndoCommand();
    m_file.GetUndoList().UndoCommand();
    // Longer than the timeline: frames are added.
    Drag(grip, Off(grip, 40));
    EXPECT_EQ(Effects(0), "0[0,4]+12");
    EXPECT_EQ(m_timeline->GetTotalFrames(), 12);
}

TEST_F(ZANTimelineViewPlacementWndTest, TimelineEndResizesOrStretchesWithShift)
{
    Add({ZANMakeTimingEffect(true, {0, 4}, 5)});
    Show();
    const MJDrawPoint end = GridWnd().ClientToScreen(MJDrawPoint(101, 10));
    Drag(end, Off(end, 30));
    EXPECT_EQ(m_timeline->GetTotalFrames(), 13);
    EXPECT_EQ(Effects(0), "0[0,4]+5");
    const MJDrawPoint end2 = GridWnd().ClientToScreen(MJDrawPoint(131, 10));
    Drag(end2, Off(end2, -60));
    EXPECT_EQ(m_timeline->GetTotalFrames(), 7);
    m_file.GetUndoList().UndoCommand();
    Drag(end2, Off(end2, 130), MJVK::Shift);
    EXPECT_EQ(m_timeline->GetTotalFrames(), 26);
    EXPECT_NE(Effects(0), "0[0,4]+5"); // stretched with the timeline
    EXPECT_EQ(UndoSteps(), "Resize Timeline,Resize Timeline");
}

// The x translations of an effect's placements: each was made equal to the
// frame the placement started on, so they tell which placement went where.
std::string Origins(ZANEffect& effect)
{
    std::string text;
    for (int i = 0; i < effect.GetTotalPlacements(); ++i)
        text += (i ? "," : "") +
                std::to_string(static_cast<int>(
                    effect.GetPlacement(i)->GetTransformation2D().Transform({0, 0}).x));
    return text;
}

TEST_F(ZANTimelineViewPlacementWndTest, KeyPlacementDropPushesTheRunBeforeIt)
{
    Add({ZANMakeTimingEffect(true, {0, 1, 2, 3, 6}, 8)});
    Add({ZANMakeTimingEffect(true, {2, 3, 4}, 6)});
    Show();
    // Rightward onto 3: lands after it; 3 and 2 move one frame left each.
    Drag(At(1, 0), At(3, 0));
    EXPECT_EQ(Effects(0), "0[0,1,2,3,6]+8");
    EXPECT_EQ(Origins(*Instance(0).GetEffect(0)), "0,2,3,1,6");
    // A copy onto 4 pushes 4, 3 and 2; the one pushed before the start goes.
    Drag(At(3, 1), At(4, 1), MJVK::Control);
    EXPECT_EQ(Effects(1), "2[2,3,4]+6");
    EXPECT_EQ(Origins(*Instance(1).GetEffect(0)), "3,4,3");
    EXPECT_EQ(UndoSteps(), "Move Key Frame,Move Key Frame");
}

TEST_F(ZANTimelineViewPlacementWndTest, KeyPlacementMovesCopiesAndRefuses)
{
    Add({ZANMakeTimingEffect(true, {0, 3, 4, 6}, 8)});
    Add({ZANMakeTimingEffect(false, {2}, 4)});
    Show();
    // Into an empty stretch of the same row: a key frame there.
    Drag(At(6, 0), At(9, 0));
    EXPECT_EQ(Effects(0), "0[0,3,4]+8 9+1");
    m_file.GetUndoList().UndoCommand();
    // With Ctrl a copy.
    Drag(At(6, 0), At(5, 0), MJVK::Control);
    EXPECT_EQ(Effects(0), "0[0,3,4,5,6]+8");
    m_file.GetUndoList().UndoCommand();
    // Inside a one-placement effect: refused except on its first frame.
    Drag(At(6, 0), At(4, 1));
    EXPECT_EQ(Effects(0), "0[0,3,4,6]+8");
    EXPECT_EQ(Effects(1), "2+4");
    Drag(At(6, 0), At(2, 1));
    EXPECT_EQ(Effects(0), "0[0,3,4]+8");
    EXPECT_EQ(Effects(1), "2+4");
    EXPECT_EQ(Instance(1)
                  .GetEffect(0)
                  ->GetPlacement(0)
                  ->GetTransformation2D()
                  .Transform(MJGeometry::MJPoint2D(0, 0))
                  .x,
              6);
    const std::string steps = UndoSteps();
    EXPECT_EQ(steps.substr(steps.rfind(',') + 1), "Move Key Frame");
}

TEST_F(ZANTimelineViewPlacementWndTest, RubberBandSelectsTogglesAndCancelRestores)
{
    auto a = ZANMakeTimingEffect(true, {0, 1}, 3);
    auto b = ZANMakeTimingEffect(false, {5}, 2);
    Add({a, b});
    auto c = ZANMakeTimingEffect(false, {1}, 3);
    Add({c});
    Show();
    Drag(At(8, 1), At(4, 0));
    auto& selection = m_timeline->GetEffectSelection();
    EXPECT_EQ(selection.GetTotalItems(), 1);
    EXPECT_TRUE(selection.IsSelected(b.Get()));
    // Ctrl toggles against the start.
    Drag(At(8, 1), At(0, 0), MJVK::Control);
    EXPECT_EQ(selection.GetTotalItems(), 2);
    EXPECT_TRUE(selection.IsSelected(a.Get()));
    EXPECT_TRUE(selection.IsSelected(c.Get()));
    // Escape brings the selection back, order and primary included. Shift
    // keeps the selection at the press.
    const ZANEffect* primary = selection.GetItem(0).Get();
    Press(At(8, 1), MJVK::Shift);
    MoveTo(At(7, 0));
    MoveTo(At(0, 0));
    EXPECT_EQ(selection.GetTotalItems(), 3);
    MJInput::KeyPress(MJVK::Escape);
    MJGuiPump();
    Release(At(0, 0), MJVK::Shift);
    ASSERT_EQ(selection.GetTotalItems(), 2);
    EXPECT_EQ(selection.GetItem(0).Get(), primary);
    EXPECT_FALSE(selection.IsSelected(b.Get()));
    EXPECT_EQ(UndoSteps(), "");
}

// Commands ---------------------------------------------------------------------------

TEST_F(ZANTimelineViewPlacementWndTest, DeleteTextsAndDeletingATweenLeavesASelectedKeyFrame)
{
    auto tween = ZANMakeTimingEffect(true, {0, 3}, 5);
    auto hold = Hold(6);
    auto hide = Hide(8);
    auto hold2 = Hold(9);
    Add({tween, hold, hide, hold2});
    Grid& grid = Show();
    struct Case
    {
        std::vector<ZANEffect*> selected;
        int frame;
        const char* text;
    };
    const Case cases[] = {
        {{tween.Get()}, 3, "Delete Key Frame"},
        {{tween.Get()}, 0, "Delete Effect(s)"},
        {{hold.Get(), hold2.Get()}, 0, "Delete Key Frame(s)"},
        {{hide.Get()}, 0, "Delete Hide Frame(s)"},
        {{hold.Get(), hide.Get()}, 0, "Delete Effect(s)"},
    };
    for (const Case& c : cases)
    {
        SelectEffects(c.selected);
        m_timeline->GetFrameSelection().Select(c.frame, c.frame);
        MJUIRecordingContainer container;
        MJUITestElement element(MJUIStandardElementSource::ms_guid, 32);
        element.SetContainer(&container);
        grid.OnEditDeleteUpdate(&element);
        EXPECT_EQ(container.m_log.back(), std::string("Text 32 ") + c.text);
    }
    MJUIElementMenu element;
    SelectEffects({tween.Get()});
    m_timeline->GetFrameSelection().Select(3, 3);
    grid.OnEditDeleteCommand(&element);
    EXPECT_EQ(Effects(0), "0+5 6+1 8+1 9+1");
    m_timeline->GetFrameSelection().Select(0, 0);
    SelectEffects({tween.Get(), hide.Get()});
    grid.OnEditDeleteCommand(&element);
    EXPECT_EQ(Effects(0), "0+1 6+1 9+1");
    auto& selection = m_timeline->GetEffectSelection();
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_NE(dynamic_cast<ZANHoldEffect*>(selection.GetItem(0).Get()), nullptr);
    EXPECT_EQ(selection.GetItem(0).Get(), Instance(0).GetEffect(0).Get());
    EXPECT_EQ(UndoSteps(), "Delete Key Frame,Delete Effect");
}

TEST_F(ZANTimelineViewPlacementWndTest, CopyPasteAndDuplicateTargets)
{
    auto still = ZANMakeTimingEffect(false, {4}, 2);
    Add({});
    Add({still});
    Grid& grid = Show();
    MJUIRecordingContainer container;
    MJUITestElement element(MJUIStandardElementSource::ms_guid, 35);
    element.SetContainer(&container);
    SelectEffects({still.Get()});
    grid.OnEditCopyCommand(&element);
    grid.OnEditPasteUpdate(&element);
    EXPECT_EQ(container.m_log.back(), "Enable 35 1");
    // No instance and no frame selected: instance 0 at frame 0.
    m_timeline->GetObjectInstanceSelection().UnselectAll();
    m_timeline->GetFrameSelection().ClearSelection();
    grid.OnEditPasteCommand(&element);
    EXPECT_EQ(Effects(0), "0+2");
    // Duplicate pastes at the copied effects' own first frame and instance.
    m_file.GetUndoList().UndoCommand();
    SelectEffects({still.Get()});
    m_timeline->GetFrameSelection().Select(8, 8);
    m_timeline->GetObjectInstanceSelection().Select(&Instance(0), false, true);
    grid.OnEditDuplicateCommand(&element);
    EXPECT_EQ(Effects(0), "");
    EXPECT_EQ(Instance(1).GetTotalEffects(), 2);
    EXPECT_EQ(UndoSteps().substr(UndoSteps().rfind(',') + 1), "Duplicate");
}

// The grid's menu, with the effect types of the test registered after the
// core's key frame and hide frame: the entries in their order, Set Effect
// without the key-frame and hide-frame types, a "/" in a type's name making
// a sub-menu, and each type's entry carrying its registry index.
TEST_F(ZANTimelineViewPlacementWndTest, ContextMenuEntriesAndTheSetEffectSubMenu)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    ASSERT_EQ(app.GetEffectManager().size(), 2u) << "the core's key frame and hide frame";
    for (int kind = 0; kind < ZANTestKinds; ++kind)
        app.GetEffectManager().push_back(&ZANTestEffect::Info(kind));
    auto manager = std::make_unique<MJUIManager>();
    MJAutoPtr2<MJUIElementSource> sources[] = {
        MJAutoPtr2<MJUIElementSource>(new MJUIStandardElementSource),
        MJAutoPtr2<MJUIElementSource>(new ZANBasicUIElementSource),
        MJAutoPtr2<MJUIElementSource>(new ZANTimelineUIElementSource)};
    for (auto& source : sources)
        manager->AddElementSource(source);
    Add({Hold(0)});
    Grid& grid = Show();

    // "source:id" per command, "-" per separator, "name[...]" per sub-menu;
    // a Set Effect entry as "name=registry index".
    std::function<std::string(MJUIElementMenu&, bool)> describe =
        [&](MJUIElementMenu& menu, bool types)
    {
        std::string text;
        for (int i = 0; i < menu.GetTotalItems(); ++i)
        {
            text += i ? " " : "";
            MJUIElement* element = menu.GetElement(i);
            switch (menu.GetItemType(i))
            {
            case MJUIElementMenu::ItemSeparator:
                text += "-";
                break;
            case MJUIElementMenu::ItemSubMenu:
                text += std::string(static_cast<const char*>(menu.GetItemSetText(i))) + "[" +
                        describe(*menu.GetMenu(i), true) + "]";
                break;
            default:
                if (types)
                {
                    EXPECT_EQ(element->GetId(), ZANTimelineUIElementSource::SetEffectId);
                    text += std::string(static_cast<const char*>(element->GetElementMenuText())) +
                            "=" + std::to_string(element->GetElementIntData());
                }
                else
                {
                    const MJOSGUID& guid = element->GetSourceGUID();
                    text += guid == ZANTimelineUIElementSource::ms_guid  ? "T"
                            : guid == MJUIStandardElementSource::ms_guid ? "S"
                            : guid == ZANBasicUIElementSource::ms_guid   ? "B"
                                                                         : "?";
                    text += std::to_string(element->GetId());
                }
            }
        }
        return text;
    };
    MJUIElementMenu menu;
    grid.FillContextMenu(menu);
    EXPECT_EQ(describe(menu, false),
              "T37 - S33 S34 S35 S32 S37 B8 - T31 T33 "
              "Set Effect[Fade=3 [Rooted=5] A[B[C=6]] Tweens[Curve=2 Lower=4]] T38");
    const int setEffect = menu.GetTotalItems() - 2;
    ASSERT_EQ(menu.GetItemType(setEffect), MJUIElementMenu::ItemSubMenu);
    EXPECT_TRUE(menu.GetItemEnabled(setEffect));
    MJUIElement* fade = menu.GetMenu(setEffect)->GetElement(0);
    EXPECT_STREQ(static_cast<const char*>(fade->GetElementDescriptionText()),
                 "Set the effect to 'Fade'");

    // A right click on the grid shows it, with the focus in the grid.
    std::string shown;
    MJMessageQueue::SetPreTranslateHook(
        [&shown, done = std::make_shared<bool>(false)](MJMessage& msg)
        {
            for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
                if (auto* pane = dynamic_cast<MJUIElementMenuPane*>(window))
                    if (pane->IsWindowVisible() && !*done)
                    {
                        *done = true;
                        for (int i = 0; i < pane->GetTotalItems(); ++i)
                            if (pane->GetItem(i).hasPopup)
                                shown += static_cast<const char*>(pane->GetItem(i).label);
                        MJInput::KeyPress(MJVK::Escape);
                    }
            return MJMessageQueue::PreTranslateMessage(msg);
        });
    MJInput::MouseMove(At(3, 0));
    MJInput::Click(MJMouseButton::Right, At(3, 0));
    MJGuiPump();
    MJMessageQueue::SetPreTranslateHook({});
    EXPECT_EQ(shown, "Set Effect");
    EXPECT_EQ(MJWindowManager::GetFocus(), &grid);
    manager.reset();
}

// A double click opens the effect dialog on the effect when it is the only
// one selected, in edit mode; with no effect under the mouse, or with two
// selected, it opens nothing. Escape closes the dialog with the document as
// it was.
TEST_F(ZANTimelineViewPlacementWndTest, DoubleClickEditsTheOnlySelectedEffect)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANTestObject::RegisterObjectType(app.GetObjectManager());
    ZANTestEffect::RegisterAll(app);
    MJPreviewPlayer::UseScripted(true);
    OndrelTestFolder presets;
    ASSERT_TRUE(presets.IsCreated());
    ZANEffectPresetStore::DestroyStore();
    ZANEffectPresetStore::SetPresetsFolder(presets.GetPath());
    struct Restore
    {
        ~Restore()
        {
            MJMessageQueue::SetPreTranslateHook({});
            ZANEffectPresetStore::DestroyStore();
            ZANEffectPresetStore::SetPresetsFolder(std::string());
            MJPreviewPlayer::UseScripted(false);
        }
    } restore;

    auto tween = ZANMakeTestEffect(ZANTestCurve, {0, 3}, 5, 2);
    auto still = ZANMakeTestEffect(ZANTestFade, {6}, 2, 0);
    Add({tween, still});
    Grid& grid = Show();
    const std::string before = Effects(0);

    struct Opened
    {
        int count = 0;
        int mode = -1;
        ZANEffect* effect = nullptr;
    };
    auto doubleClick = [&](MJDrawPoint at, unsigned modifier)
    {
        auto opened = std::make_shared<Opened>();
        MJMessageQueue::SetPreTranslateHook(
            [opened](MJMessage& msg)
            {
                for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
                    if (auto* dialog = dynamic_cast<ZANEffectPropertiesDialog*>(window))
                        if (dialog->IsWindowVisible() && opened->effect == nullptr)
                        {
                            ++opened->count;
                            opened->mode = dialog->GetMode();
                            opened->effect = dialog->GetEffect().Get();
                            MJInput::KeyPress(MJVK::Escape);
                        }
                return MJMessageQueue::PreTranslateMessage(msg);
            });
        MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
        if (modifier)
            MJInput::KeyDown(modifier);
        MJInput::MouseMove(at);
        MJInput::Click(MJMouseButton::Left, at);
        MJInput::Click(MJMouseButton::Left, at);
        if (modifier)
            MJInput::KeyUp(modifier);
        MJGuiPump();
        MJMessageQueue::SetPreTranslateHook({});
        return *opened;
    };

    const Opened onTween = doubleClick(At(1, 0), 0);
    EXPECT_EQ(onTween.count, 1);
    EXPECT_EQ(onTween.mode, ZANEffectPropertiesDialog::EditMode);
    EXPECT_EQ(onTween.effect, tween.Get());
    EXPECT_EQ(Effects(0), before);
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_FALSE(grid.IsBandActive());

    // Right of the timeline's end nothing is under the mouse: the press
    // empties the selection.
    EXPECT_EQ(doubleClick(At(15, 0), 0).count, 0);
    // The tween selected, then Ctrl adds the still: two selected.
    SelectEffects({tween.Get()});
    EXPECT_EQ(doubleClick(At(6, 0), MJVK::Control).count, 0);
    EXPECT_EQ(m_timeline->GetEffectSelection().GetTotalItems(), 2);
    EXPECT_EQ(UndoSteps(), "");
}

// Dragging an effect against the grid's right edge scrolls the frames on the
// clock, and the effect follows the point under the mouse; the drag stays
// one command.
TEST_F(ZANTimelineViewPlacementWndTest, DragAgainstTheEdgeScrollsAndTheEffectFollows)
{
    m_timeline->InsertFrames(200, 1, nullptr);
    Add({ZANMakeTimingEffect(false, {2}, 3)});
    Grid& grid = Show();
    const int right = grid.GetClientRect().right;
    const MJDrawPoint edge = grid.ClientToScreen(MJDrawPoint(right - 2, 10));
    Press(At(3, 0));
    MoveTo(At(5, 0));
    MoveTo(edge);
    const int edgeFrame = (right - 2) / m_view->GetFrameWidth();
    const int scrolled = m_view->GetFirstVisibleFrame();
    MJOSClock::AdvanceTestTime(500);
    MJGuiPump();
    const int first = m_view->GetFirstVisibleFrame();
    EXPECT_GT(first, scrolled + 10) << "the frames scrolled on the clock";
    // The effect keeps up with the frame under the mouse (grabbed one frame
    // in), within the scroll step the last tick made.
    const int start = Instance(0).GetEffect(0)->GetPlacement(0)->GetFrameIndex();
    EXPECT_GT(start, edgeFrame + 10);
    EXPECT_LE(start, first + edgeFrame - 1);
    EXPECT_GE(start, first + edgeFrame - 1 - 5);
    Release(edge);
    EXPECT_EQ(UndoSteps(), "Move Effect");
    const int stopped = m_view->GetFirstVisibleFrame();
    MJOSClock::AdvanceTestTime(500);
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleFrame(), stopped) << "the release stops the scrolling";
}

} // namespace
