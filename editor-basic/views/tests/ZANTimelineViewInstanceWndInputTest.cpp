// The instance rows' input on the headless screen, through the input devices:
// arrow keys, the click rules, dragging rows to move or copy instances,
// renaming in place, the lock and draw-mode icons, the wheel, the drag
// cursors and auto-scroll, the context menu, and every handler without a
// timeline.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controls/MJInPlaceEditBox.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewInstanceWnd.h"
#include "editor-basic/views/tests/ZANTimelineViewWndTestSupport.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using TL = ZANTimelineUIElementSource;

class ZANTimelineViewInstanceWndInputTest : public ZANTimelineViewWndTest
{
protected:
    void Add(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(m_file.GetObjectA(0));
            const int n = m_timeline->GetTotalObjectInstances();
            instance->SetInstanceName(("I" + std::to_string(n)).c_str(), nullptr);
            instance->InsertEffect(ZANMakeTimingEffect(false, {0}, 5), -1, nullptr);
            m_timeline->InsertObjectInstance(instance, n, nullptr);
        }
    }
    ZANTimelineViewInstanceWnd& Show(int height = 300)
    {
        ShowView(height);
        return *m_view->GetInstanceRows();
    }
    static MJDrawPoint Offset(MJDrawPoint p, int dy) { return MJDrawPoint(p.x, p.y + dy); }
    ZANTimelineViewInstanceWnd& Rows() { return *m_view->GetInstanceRows(); }
    // The middle of a row's name, in screen coordinates.
    MJDrawPoint NamePoint(int index, int x = 50)
    {
        const MJDrawRect row = Rows().GetRowRect(index);
        return Rows().ClientToScreen(MJDrawPoint(x, (row.top + row.bottom) / 2));
    }
    void Drag(MJDrawPoint from, MJDrawPoint to, unsigned modifier = 0)
    {
        Press(from, modifier);
        MJInput::MouseMove(MJDrawPoint(from.x, (from.y + to.y) / 2));
        MJGuiPump();
        MJInput::MouseMove(to);
        MJGuiPump();
        Release(to, modifier);
    }
    void Select(std::initializer_list<int> indices)
    {
        auto& selection = m_timeline->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (int i : indices)
            selection.Select(m_timeline->GetObjectInstance(i).Get(), true, false);
    }
    // The selected indices, first first: "2,3".
    std::string Selected()
    {
        auto& selection = m_timeline->GetObjectInstanceSelection();
        std::string text;
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            text += (i ? "," : "") +
                    std::to_string(m_timeline->FindObjectInstance(selection.GetItem(i).Get()));
        return text;
    }
    std::string Names()
    {
        std::string text;
        for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
            text += (i ? " " : "") + std::string(static_cast<const char*>(
                                         m_timeline->GetObjectInstance(i)->GetInstanceName()));
        return text;
    }
    // Acts once on the first menu pane shown, inside the menu's own loop;
    // the hook goes at the next call or at the end of the test.
    void WhenMenuOpens(std::function<void(MJUIElementMenuPane&)> act)
    {
        MJMessageQueue::SetPreTranslateHook(
            // The queue may call a copy of the hook: the flag is shared.
            [act, done = std::make_shared<bool>(false)](MJMessage& msg)
            {
                for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
                    if (auto* pane = dynamic_cast<MJUIElementMenuPane*>(window))
                        if (pane->IsWindowVisible() && !*done)
                        {
                            *done = true;
                            act(*pane);
                        }
                return MJMessageQueue::PreTranslateMessage(msg);
            });
    }
};
} // namespace

// Up selects the row above, Down the row below; with nothing selected Up
// takes index 0 and Down the top one; past either end, a beep.
TEST_F(ZANTimelineViewInstanceWndInputTest, ArrowKeys)
{
    struct Case
    {
        const char* name;
        int instances;
        std::initializer_list<int> selected;
        unsigned key;
        const char* after;
        bool beep;
    };
    const Case cases[] = {
        {"none selected, up", 3, {}, MJVK::Up, "0", false},
        {"none selected, down", 3, {}, MJVK::Down, "2", false},
        {"one instance, up", 1, {}, MJVK::Up, "0", false},
        {"one instance, down", 1, {}, MJVK::Down, "0", false},
        {"no instances", 0, {}, MJVK::Up, "", true},
        {"up from the top", 3, {2}, MJVK::Up, "2", true},
        {"down from 1", 3, {1}, MJVK::Down, "0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removed instances are cleaned up, as a closing project does.
        while (m_timeline->GetTotalObjectInstances() > 0)
            m_timeline->RemoveObjectInstance(0, nullptr)->CleanUp();
        Add(c.instances);
        Show();
        Select(c.selected);
        Rows().SetFocus();
        const unsigned beeps = MJGetMessageBeepCount();
        MJInput::KeyPress(c.key);
        MJGuiPump();
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(MJGetMessageBeepCount() - beeps, c.beep ? 1u : 0u);
        if (c.beep)
        {
            EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);
        }
        m_view->Detach(m_timeline);
        m_view->DetachObserved();
        m_view.reset();
    }
}

// Shift+Up from index 2 adds index 3 as the first and scrolls it into sight.
TEST_F(ZANTimelineViewInstanceWndInputTest, ShiftUpExtendsAndScrolls)
{
    Add(6);
    Show(110);
    m_view->SetFirstVisibleRow(3);
    Select({2});
    Rows().SetFocus();
    MJInput::KeyDown(MJVK::Shift);
    MJInput::KeyPress(MJVK::Up);
    MJInput::KeyUp(MJVK::Shift);
    MJGuiPump();
    EXPECT_EQ(Selected(), "3,2");
    // Index 3 is row 2 from the top.
    EXPECT_LE(m_view->GetFirstVisibleRow(), 2);
}

// Press selects at once; a release on the only selected name renames;
// Ctrl unselects the first, or makes a following one first; below the last
// row a plain press empties the selection and a Ctrl press keeps it.
TEST_F(ZANTimelineViewInstanceWndInputTest, ClickRules)
{
    Add(3);
    Show();
    Press(NamePoint(1));
    EXPECT_EQ(Selected(), "1") << "selected at the press";
    Release(NamePoint(1));
    EXPECT_EQ(Rows().GetRenameBox(), nullptr) << "the first click only selects";

    Press(NamePoint(1));
    Release(NamePoint(1));
    ASSERT_NE(Rows().GetRenameBox(), nullptr);
    EXPECT_EQ(Rows().GetRenameTarget(), m_timeline->GetObjectInstance(1).Get());
    MJInput::KeyPress(MJVK::Escape);
    MJGuiPump();

    Select({0, 2});
    Press(NamePoint(2), MJVK::Control);
    EXPECT_EQ(Selected(), "0,2") << "decided at the release";
    Release(NamePoint(2), MJVK::Control);
    EXPECT_EQ(Selected(), "2,0");
    Press(NamePoint(2), MJVK::Control);
    Release(NamePoint(2), MJVK::Control);
    EXPECT_EQ(Selected(), "0");

    const MJDrawPoint below = Rows().ClientToScreen(MJDrawPoint(50, 100));
    Press(below, MJVK::Control);
    Release(below, MJVK::Control);
    EXPECT_EQ(Selected(), "0");
    Press(below);
    Release(below);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(UndoSteps(), "");
}

// A drag to the boundary the selection already touches records nothing;
// two rows higher one "Move Object"; with Ctrl one "Copy Object" whose
// copies stand 200 twips off.
TEST_F(ZANTimelineViewInstanceWndInputTest, DragMovesAndCopies)
{
    Add(5);
    Show();
    Select({0, 1});
    // Rows of 20 pixels: index 1 is at y 60..80, the boundary above it at 60.
    Drag(NamePoint(1), Offset(NamePoint(1, 60), -12));
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_EQ(Names(), "I0 I1 I2 I3 I4");

    Select({0, 1});
    Drag(NamePoint(1), Offset(NamePoint(3), -10));
    EXPECT_EQ(UndoSteps(), "Move Object");
    EXPECT_EQ(Names(), "I2 I3 I0 I1 I4");
    EXPECT_EQ(Rows().GetDropIndex(), -1);

    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    const bool offset = options->GetOffsetInstances();
    const int pixels = options->GetInstancePixelOffset();
    options->SetOffsetInstances(true);
    options->SetInstancePixelOffset(10);
    Select({4});
    Drag(NamePoint(4), Offset(NamePoint(0), 10), MJVK::Control);
    options->SetOffsetInstances(offset);
    options->SetInstancePixelOffset(pixels);
    EXPECT_EQ(UndoSteps(), "Move Object,Copy Object");
    ASSERT_EQ(m_timeline->GetTotalObjectInstances(), 6);
    MJAutoInterface2<ZANObjectInstance> copy = m_timeline->GetObjectInstance(0);
    EXPECT_EQ(Selected(), "0") << "the copy is selected";
    const MJGeometry::MJPoint2D at =
        copy->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation();
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 200);
}

// The same name records nothing; a new one "Rename", and the definition
// bearing the old name follows when the option links them.
TEST_F(ZANTimelineViewInstanceWndInputTest, RenameInPlace)
{
    Add(2);
    m_file.GetObjectA(0)->SetObjectName("I1", nullptr);
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    const bool link = options->GetLinkObjectInstanceNames();
    options->SetLinkObjectInstanceNames(true);
    Show();
    Select({1});
    Rows().StartRename(1);
    ASSERT_NE(Rows().GetRenameBox(), nullptr);
    MJInput::KeyPress(MJVK::Return);
    MJGuiPump();
    EXPECT_EQ(UndoSteps(), "");
    EXPECT_EQ(Rows().GetRenameTarget(), nullptr);

    Press(NamePoint(1));
    Release(NamePoint(1));
    ASSERT_NE(Rows().GetRenameBox(), nullptr);
    MJInput::TypeText("Ball");
    MJInput::KeyPress(MJVK::Return);
    MJGuiPump();
    options->SetLinkObjectInstanceNames(link);
    EXPECT_EQ(UndoSteps(), "Rename");
    EXPECT_EQ(Names(), "I0 Ball");
    EXPECT_STREQ(static_cast<const char*>(m_file.GetObjectA(0)->GetObjectName()), "Ball");
}

// The lock icon of an unselected row toggles that row alone; of a selected
// row, every selected instance. "Outline" from an unselected row's menu
// sets only that instance and keeps the selection.
TEST_F(ZANTimelineViewInstanceWndInputTest, LockAndDrawModeOnARow)
{
    Add(3);
    Show();
    Select({0, 1});
    m_timeline->GetObjectInstance(0)->SetInstanceLocked(true, nullptr);
    auto locks = [&]
    {
        std::string text;
        for (int i = 0; i < 3; ++i)
            text += m_timeline->GetObjectInstance(i)->GetInstanceLocked() ? "L" : "-";
        return text;
    };
    const MJDrawRect row2 = Rows().GetRowRect(2);
    const int lockX = row2.right - 24;
    Press(NamePoint(2, lockX));
    Release(NamePoint(2, lockX));
    EXPECT_EQ(locks(), "L-L");
    EXPECT_EQ(Selected(), "0,1");
    Press(NamePoint(1, lockX));
    Release(NamePoint(1, lockX));
    EXPECT_EQ(locks(), "LLL");
    EXPECT_EQ(UndoSteps(), "Toggle Lock,Toggle Lock");

    // While the menu is open, "Outline" is chosen.
    bool chosen = false;
    WhenMenuOpens(
        [&](MJUIElementMenuPane&)
        {
            chosen = true;
            MJUITestElement outline(TL::ms_guid, TL::OutlineId);
            MJUIEventNotification command(&outline, MJUIEventNotification::EventCommand);
            EXPECT_TRUE(Rows().ProcessUINotification(&command));
            MJInput::KeyPress(MJVK::Escape);
        });
    Rows().ShowDrawModeMenu(2);
    MJMessageQueue::SetPreTranslateHook({});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(m_timeline->GetObjectInstance(2)->GetDrawMode().GetType(),
              ZANObjectInstanceDrawMode::Outline);
    EXPECT_EQ(m_timeline->GetObjectInstance(0)->GetDrawMode().GetType(),
              ZANObjectInstanceDrawMode::Normal);
    EXPECT_EQ(Selected(), "0,1");
    EXPECT_EQ(UndoSteps(), "Toggle Lock,Toggle Lock,Set Draw Mode");
}

// The wheel toward the user at the last position does not scroll; away
// from the user it scrolls one row a notch.
TEST_F(ZANTimelineViewInstanceWndInputTest, Wheel)
{
    Add(8);
    Show(110);
    MJScrollInfo info;
    ASSERT_TRUE(m_view->GetRowScrollInfo(info));
    m_view->SetFirstVisibleRow(info.nMax - static_cast<int>(info.nPage) + 1);
    const int last = m_view->GetFirstVisibleRow();
    Rows().SetFocus();
    ASSERT_GT(last, 0);
    MJInput::MouseMove(NamePoint(7 - last));
    MJInput::MouseWheel(-120, NamePoint(7 - last));
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleRow(), last);
    MJInput::MouseWheel(120, NamePoint(7 - last));
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleRow(), last - 1);
}

// With no timeline shown, presses, keys, the wheel and the commands change
// nothing and do not fail.
TEST_F(ZANTimelineViewInstanceWndInputTest, NoTimeline)
{
    Add(2);
    Show();
    Select({0});
    m_view->Detach(m_timeline);
    MJGuiPump();
    const MJDrawPoint point = Rows().ClientToScreen(MJDrawPoint(50, 10));
    Drag(point, Offset(point, 30));
    Press(point);
    Release(point);
    Rows().SetFocus();
    MJInput::KeyPress(MJVK::Up);
    MJInput::MouseWheel(120, point);
    MJGuiPump();
    for (int id : {TL::RenameId, TL::OutlineId})
        for (auto kind : {MJUIEventNotification::EventUpdate, MJUIEventNotification::EventCommand})
        {
            MJUITestElement element(TL::ms_guid, id);
            MJUIEventNotification notification(&element, kind);
            Rows().ProcessUINotification(&notification);
        }
    Rows().MoveSelectedInstances(0);
    Rows().CopySelectedInstances(0);
    Rows().ToggleLock(0);
    Rows().EditDefinition(0);
    Rows().StartRename(0);
    EXPECT_EQ(Rows().GetRenameBox(), nullptr);
    EXPECT_EQ(Selected(), "0");
    EXPECT_EQ(UndoSteps(), "");
    m_view->Attach(m_timeline);
}

// Inside the window a row drag shows the move cursor, with Ctrl the copy
// cursor; outside it the forbidden one, and a release there records nothing.
TEST_F(ZANTimelineViewInstanceWndInputTest, DragCursors)
{
    Add(3);
    Show();
    const MJCursor& move = Rows().GetMoveCursor();
    const MJCursor& copy = Rows().GetCopyCursor();
    ASSERT_NE(move.GetResource(), nullptr);
    ASSERT_NE(copy.GetResource(), nullptr);
    EXPECT_EQ(move.GetResource()->hotSpot, MJDrawPoint(1, 1));
    EXPECT_EQ(copy.GetResource()->hotSpot, MJDrawPoint(1, 1));
    EXPECT_NE(move.GetResource()->andMask, copy.GetResource()->andMask);

    Press(NamePoint(2));
    MJInput::MouseMove(NamePoint(1));
    MJGuiPump();
    EXPECT_EQ(MJWindowManager::GetCursor(), move);
    MJInput::KeyDown(MJVK::Control);
    MJInput::MouseMove(NamePoint(0));
    MJGuiPump();
    EXPECT_EQ(MJWindowManager::GetCursor(), copy);
    MJInput::KeyUp(MJVK::Control);
    const MJDrawPoint outside = Rows().ClientToScreen(MJDrawPoint(-40, 10));
    MJInput::MouseMove(outside);
    MJGuiPump();
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::No));
    EXPECT_EQ(Rows().GetDropIndex(), -1);
    Release(outside);
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::Arrow));
    EXPECT_EQ(UndoSteps(), "");
}

// A drag held at the top edge scrolls the rows on the clock, five rows a
// second; the drop follows the scrolled rows, so the release moves the
// instance to a row that was out of sight when the drag began.
TEST_F(ZANTimelineViewInstanceWndInputTest, DragAutoScrollsTheRows)
{
    Add(12);
    Show(110);
    MJScrollInfo info;
    ASSERT_TRUE(m_view->GetRowScrollInfo(info));
    const int last = info.nMax - static_cast<int>(info.nPage) + 1;
    ASSERT_GE(last, 6);
    m_view->SetFirstVisibleRow(last);
    // The bottom visible row holds index 0.
    const int bottom = 0;
    Select({bottom});
    Press(NamePoint(bottom));
    // Inside the window, within the edge zone at the top.
    const MJDrawPoint edge = Rows().ClientToScreen(MJDrawPoint(50, 2));
    MJInput::MouseMove(Offset(NamePoint(bottom), -10));
    MJGuiPump();
    MJInput::MouseMove(edge);
    MJGuiPump();
    MJOSClock::AdvanceTestTime(600);
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleRow(), last - 3);
    // The drop index was taken again after each step: the boundary at the
    // top of the scrolled rows, above every row in sight when the drag began.
    const int drop = Rows().GetDropIndex();
    EXPECT_EQ(drop, std::max(0, Rows().DropRowIndex(2 - m_view->GetRowHeight() / 2)));
    const int topAtStart = 12 - 1 - last;
    EXPECT_GT(drop - 1, topAtStart);
    Release(edge);
    EXPECT_EQ(UndoSteps(), "Move Object");
    EXPECT_EQ(m_timeline->GetObjectInstance(drop - 1)->GetInstanceName(), MJString("I0"));
    // A quiet clock after the release scrolls nothing.
    const int after = m_view->GetFirstVisibleRow();
    MJOSClock::AdvanceTestTime(1000);
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleRow(), after);
}

// The context menu's "Draw Mode" sub-menu shows its text, is enabled and
// holds the four modes; the menu is filled from the registered sources.
TEST_F(ZANTimelineViewInstanceWndInputTest, ContextMenuDrawModeSubMenu)
{
    auto manager = std::make_unique<MJUIManager>();
    MJAutoPtr2<MJUIElementSource> sources[] = {
        MJAutoPtr2<MJUIElementSource>(new MJUIStandardElementSource),
        MJAutoPtr2<MJUIElementSource>(new ZANBasicUIElementSource),
        MJAutoPtr2<MJUIElementSource>(new ZANFrameUIElementSource),
        MJAutoPtr2<MJUIElementSource>(new TL)};
    for (auto& source : sources)
        manager->AddElementSource(source);
    Add(2);
    Show();

    MJUIElementMenu model;
    Rows().FillContextMenu(model);
    int subMenu = -1;
    for (int i = 0; i < model.GetTotalItems(); ++i)
        if (model.GetItemType(i) == MJUIElementMenu::ItemSubMenu)
            subMenu = i;
    ASSERT_NE(subMenu, -1);
    EXPECT_STREQ(static_cast<const char*>(model.GetItemSetText(subMenu)), "Draw Mode");
    MJUIElementMenu* modes = model.GetMenu(subMenu);
    std::string texts;
    for (int i = 0; i < modes->GetTotalItems(); ++i)
        texts += (i ? "," : "") + std::string(static_cast<const char*>(modes->GetItemSetText(i)));
    EXPECT_EQ(texts, "Hidden,Outline,Static,Normal");

    // As the right button shows it.
    std::string shown;
    WhenMenuOpens(
        [&](MJUIElementMenuPane& pane)
        {
            for (int i = 0; i < pane.GetTotalItems(); ++i)
            {
                const auto& item = pane.GetItem(i);
                if (item.hasPopup)
                    shown += (shown.empty() ? "" : ",") +
                             std::string(static_cast<const char*>(item.label)) +
                             (item.disabled ? " (disabled)" : "");
            }
            MJInput::KeyPress(MJVK::Escape);
        });
    const MJDrawPoint at = NamePoint(1);
    MJInput::MouseMove(at);
    MJInput::MouseDown(MJMouseButton::Right, at);
    MJInput::MouseUp(MJMouseButton::Right, at);
    MJGuiPump();
    MJMessageQueue::SetPreTranslateHook({});
    // With no command handler the two object menus stay disabled.
    EXPECT_EQ(shown, "New Object (disabled),New Object Copy (disabled),Draw Mode");
    manager.reset();
}
