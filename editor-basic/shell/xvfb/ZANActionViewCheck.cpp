// The action view on a real display through the desktop back-end: it shows a
// frame's actions, and an action type dragged from the palette onto the
// frame's node with the real mouse through the X server (xdotool) becomes
// one undo step. The view is saved as a PNG. Run under xvfb-run (ctest does
// when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANActionViewPaletteControl.h"
#include "editor-basic/shell/ZANActionViewTreeControl.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
using namespace ZANActionTest;

class ZANActionViewCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        m_app.SetAppName("ZANActionViewCheck");
        m_app.InitialiseHostServices();
        RegisterTypes(m_app);
    }

    ZANEditorApp m_app;
    MJDesktopPictures m_pictures{"ZANActionViewCheck"};
};

// Runs xdotool while the loop goes on, so that the program sees the input as it comes.
bool RunXdotool(const QString& xdotool, const QStringList& arguments)
{
    QProcess process;
    process.start(xdotool, arguments);
    if (!process.waitForStarted())
        return false;
    MJDesktopPumpUntil(
        [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); });
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

TEST_F(ZANActionViewCheck, AnActionTypeDraggedOntoTheFrameIsOneStep)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    auto file = std::make_unique<ZANFile>();
    MJAutoInterface2<ZANFrame> frame = file->GetScene(0)->GetTimeline()->GetFrame(0);
    frame->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(0, "first")), 0,
                                        nullptr);
    frame->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(2, "second")), 1,
                                        nullptr);

    MJWindowClass ownerClass;
    ownerClass.name = "ZANActionViewCheckOwner";
    MJWindowManager::RegisterClass(ownerClass);
    MJWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "ZANActionViewCheckOwner", "Owner", MJWS::Popup,
                               MJDrawRect(0, 0, 10, 10), nullptr));
    MJAutoInterface2<ZANActionView> view(new ZANActionView());
    ASSERT_TRUE(view->Create(&owner));
    view->SetFrameActions(frame);
    ZANActionViewTreeControl& tree = view->GetTree();
    ZANActionViewPaletteControl& palette = view->GetPalette();
    // The frame's node selected: the palette offers the action types.
    ZANActionViewTreeControl::NodeItem* node =
        tree.FindNode(ZANActionViewTreeControl::Frame, frame.Get(), 0);
    ASSERT_NE(node, nullptr);
    tree.SelectItem(node->treeItem, false);
    MJDesktopSettle();
    ASSERT_TRUE(view->IsWindowVisible());
    ASSERT_EQ(palette.GetMode(), ZANActionViewPaletteControl::PaletteActionTypes);
    EXPECT_EQ(tree.GetItemText(node->treeItem), "Frame 0");
    EXPECT_EQ(tree.GetTotalNodes(), 3);

    // From the fourth row ("browser/Get URL") to the frame's node.
    const MJDrawPoint from = palette.GetListCtrl()->ClientToScreen(
        MJDrawPoint(40, 3 * ZANActionViewPaletteControl::ms_row_height + 13));
    MJTVItemRect rect;
    rect.item = node->treeItem;
    tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    const MJDrawPoint to = tree.ClientToScreen(MJDrawPoint((rect.rect.left + rect.rect.right) / 2,
                                                           (rect.rect.top + rect.rect.bottom) / 2));
    auto number = [](int value) { return QString::number(value); };
    // The button is held while the program starts the drag, as a hand holds it.
    ASSERT_TRUE(RunXdotool(xdotool, {"mousemove",
                                     number(from.x),
                                     number(from.y),
                                     "mousedown",
                                     "1",
                                     "mousemove",
                                     number(from.x - 10),
                                     number(from.y),
                                     "mousemove",
                                     number(from.x - 40),
                                     number(from.y),
                                     "sleep",
                                     "1",
                                     "mousemove",
                                     number(to.x + 5),
                                     number(to.y),
                                     "sleep",
                                     "0.3",
                                     "mousemove",
                                     number(to.x),
                                     number(to.y),
                                     "sleep",
                                     "0.3",
                                     "mouseup",
                                     "1"}));
    ZANUndoList& undo = file->GetUndoList();
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return undo.GetTotalCommands() == 1; }))
        << "the drop added nothing";
    MJDesktopSettle();
    EXPECT_EQ(Texts(frame->GetActionList()), "first second new");
    EXPECT_EQ(std::string(frame->GetActionList().GetAction(2)->GetDescription()),
              "browser/Get URL new");
    EXPECT_EQ(std::string(undo.GetCommandDescription(0)), "Add Action");
    // The tree shows the new action, selected, and the type's page.
    EXPECT_EQ(tree.GetTotalNodes(), 4);
    ASSERT_NE(tree.GetSelectedNode(), nullptr);
    EXPECT_EQ(tree.GetSelectedNode()->action, frame->GetActionList().GetAction(2));
    EXPECT_EQ(view->GetCurrentTab(), ZANActionView::PropertiesTab);

    const QImage shot = MJDesktopShoot();
    const MJDrawRect window = view->GetWindowRect();
    EXPECT_TRUE(m_pictures.Save(shot.copy(window.left, window.top, window.Width(), window.Height()),
                                "action-view.png"));
    // Undone in one step.
    undo.UndoCommand();
    MJDesktopSettle();
    EXPECT_EQ(Texts(frame->GetActionList()), "first second");
    EXPECT_EQ(tree.GetTotalNodes(), 3);

    view->SetNoActions();
    view = MJAutoInterface2<ZANActionView>();
    owner.DestroyWindow();
    frame = MJAutoInterface2<ZANFrame>();
}
