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

#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"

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
        // The source the view's toolbar takes its buttons from.
        if (MJUIManager::GetManager() == nullptr)
            m_manager = std::make_unique<MJUIManager>();
        MJAutoPtr2<MJUIElementSource> standard(new MJUIStandardElementSource);
        MJUIManager::GetManager()->AddElementSource(standard);
    }

    // The hidden window that owns the view, as the main window does.
    static bool CreateOwner(MJWnd& owner)
    {
        MJWindowClass ownerClass;
        ownerClass.name = "ZANActionViewCheckOwner";
        MJWindowManager::RegisterClass(ownerClass);
        return owner.CreateEx(0, "ZANActionViewCheckOwner", "Owner", MJWS::Popup,
                              MJDrawRect(0, 0, 10, 10), nullptr);
    }

    ZANEditorApp m_app;
    std::unique_ptr<MJUIManager> m_manager;
    MJDesktopPictures m_pictures{"ZANActionViewCheck"};
};

// Runs xdotool while the loop goes on, so that the program sees the input as it comes.
bool RunXdotool(const QString& xdotool, const QStringList& arguments,
                const MJDesktopPumpOptions& options = MJDesktopPumpOptions())
{
    QProcess process;
    process.start(xdotool, arguments);
    if (!process.waitForStarted())
        return false;
    MJDesktopPumpUntil(
        [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); },
        options);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Drags the fourth row of the palette ("browser/Get URL") onto the node with
// the real mouse.
bool DragGetUrlOntoFrame(const QString& xdotool, ZANActionView& view,
                         ZANActionViewTreeControl::NodeItem* node)
{
    ZANActionViewTreeControl& tree = view.GetTree();
    ZANActionViewPaletteControl& palette = view.GetPalette();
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
    return RunXdotool(xdotool, {"mousemove",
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
                                "1"});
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

    MJWnd owner;
    ASSERT_TRUE(CreateOwner(owner));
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
    EXPECT_EQ(tree.GetItemText(node->treeItem), "Frame 1");
    EXPECT_EQ(tree.GetTotalNodes(), 3);

    ASSERT_TRUE(DragGetUrlOntoFrame(xdotool, *view, node));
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

namespace
{
using namespace MJUIStandardCommand;

// A view that writes down the commands it is asked to handle.
class RecordingActionView : public ZANActionView
{
public:
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        if (notification->GetType() == MJUIEventNotification::EventCommand &&
            notification->GetElement() != nullptr)
            m_heard.push_back(notification->GetElement()->GetId());
        return ZANActionView::ProcessUINotification(notification);
    }
    std::vector<int> m_heard;
};

// Stands in for the program's main frame: the view comes first while the
// keyboard focus is in it; Undo undoes the document's last step.
class DocumentTarget : public MJUINotificationTarget
{
public:
    DocumentTarget(ZANActionView& view, ZANFile& file) : m_view(view), m_file(file) {}
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        MJWnd* focus = MJWindowManager::GetFocus();
        if (focus != nullptr && (focus == &m_view || m_view.IsChild(focus)) &&
            m_view.ProcessUINotification(notification))
            return true;
        const MJUIElement* element = notification->GetElement();
        if (element == nullptr || element->GetSourceGUID() != SourceGUID ||
            element->GetId() != EditUndo ||
            notification->GetType() != MJUIEventNotification::EventCommand)
            return false;
        m_file.GetUndoList().UndoCommand();
        return true;
    }

private:
    ZANActionView& m_view;
    ZANFile& m_file;
};
} // namespace

// The toolbar's Undo, clicked with the real mouse, takes back a drop; Delete
// pressed on the real keyboard while the tree has the focus reaches the view.
TEST_F(ZANActionViewCheck, TheToolbarsUndoAndTheKeysReachTheView)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    auto file = std::make_unique<ZANFile>();
    MJAutoInterface2<ZANFrame> frame = file->GetScene(0)->GetTimeline()->GetFrame(0);
    frame->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(0, "first")), 0,
                                        nullptr);

    MJWnd owner;
    ASSERT_TRUE(CreateOwner(owner));
    MJAutoInterface2<RecordingActionView> view(new RecordingActionView());
    ASSERT_TRUE(view->Create(&owner));
    DocumentTarget document(*view, *file);
    MJUIManager::GetManager()->AddNotificationTarget(&document, 0);
    MJUIAcceleratorTable keys;
    const MJUIInitialiser::AcceleratorMapping mappings[] = {
        {{SourceGUID, EditDelete}, MJVK::Delete, 0}};
    MJUIInitialiser::AddAcceleratorMappings(&keys, mappings, static_cast<int>(std::size(mappings)));
    MJUIManager::GetManager()->SetAcceleratorTable(&keys);

    view->SetFrameActions(frame);
    ZANActionViewTreeControl& tree = view->GetTree();
    ZANActionViewTreeControl::NodeItem* node =
        tree.FindNode(ZANActionViewTreeControl::Frame, frame.Get(), 0);
    ASSERT_NE(node, nullptr);
    tree.SelectItem(node->treeItem, false);
    MJDesktopSettle();
    ASSERT_TRUE(DragGetUrlOntoFrame(xdotool, *view, node));
    ZANUndoList& undo = file->GetUndoList();
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return undo.GetTotalCommands() == 1; }))
        << "the drop added nothing";
    MJDesktopSettle();
    ASSERT_EQ(Texts(frame->GetActionList()), "first new");

    const QImage shot = MJDesktopShoot();
    const MJDrawRect window = view->GetWindowRect();
    EXPECT_TRUE(m_pictures.Save(shot.copy(window.left, window.top, window.Width(), window.Height()),
                                "action-view-toolbar.png"));

    // The toolbar's Undo: the view hears it first, then the document takes
    // the drop back.
    MJUIToolBar* bar = view->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const MJDrawRect undoRect = bar->GetElementRect(6);
    const MJDrawPoint undoPoint =
        bar->ClientToScreen(MJDrawPoint(undoRect.left + undoRect.Width() / 2, undoRect.top + 8));
    auto number = [](int value) { return QString::number(value); };
    view->m_heard.clear();
    ASSERT_TRUE(
        RunXdotool(xdotool, {"mousemove", number(undoPoint.x), number(undoPoint.y), "click", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Texts(frame->GetActionList()) == "first"; }))
        << "the toolbar's Undo took nothing back";
    // The view is asked first (the program's handlers may ask it again).
    ASSERT_FALSE(view->m_heard.empty());
    EXPECT_EQ(view->m_heard.front(), EditUndo);

    // Delete on the keyboard with the tree focused by a click on the frame's
    // node, which the undo built again.
    node = tree.FindNode(ZANActionViewTreeControl::Frame, frame.Get(), 0);
    ASSERT_NE(node, nullptr);
    MJTVItemRect rect;
    rect.item = node->treeItem;
    tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
    const MJDrawPoint nodePoint = tree.ClientToScreen(MJDrawPoint(
        (rect.rect.left + rect.rect.right) / 2, (rect.rect.top + rect.rect.bottom) / 2));
    ASSERT_TRUE(
        RunXdotool(xdotool, {"mousemove", number(nodePoint.x), number(nodePoint.y), "click", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            MJWnd* focus = MJWindowManager::GetFocus();
            return focus == &tree;
        }))
        << "the click left the focus elsewhere";
    view->m_heard.clear();
    // Keys go through the pre-translation walk, as the program's loop takes them.
    MJDesktopPumpOptions loop;
    loop.preTranslate = true;
    ASSERT_TRUE(RunXdotool(xdotool, {"key", "Delete"}, loop));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !view->m_heard.empty(); }, loop))
        << "Delete did not reach the view";
    EXPECT_EQ(view->m_heard, std::vector<int>{EditDelete});

    MJUIManager::GetManager()->SetAcceleratorTable(nullptr);
    MJUIManager::GetManager()->RemoveNotificationTarget(&document);
    view->SetNoActions();
    view = MJAutoInterface2<RecordingActionView>();
    owner.DestroyWindow();
    frame = MJAutoInterface2<ZANFrame>();
}
