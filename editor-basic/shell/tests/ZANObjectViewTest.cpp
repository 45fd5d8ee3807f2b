// The page of a project's definitions on the headless screen: the tree by
// type following insertions, removals, undo and renames; labels edited in
// place as one command; the edit panel of the one selected definition; Export
// Name; and the tree's width.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Strings = std::vector<std::string>;
using Basic = ZANBasicUIElementSource;

// A panel that is a plain child window and takes every command it is given.
class TestEditControl : public ZANObjectEditControl, public MJUINotificationTarget
{
public:
    explicit TestEditControl(bool fails = false) : m_fails(fails) {}
    bool Create(MJWnd* parent, const MJDrawRect& rect) override
    {
        if (m_fails)
            return false;
        return m_window.CreateEx(0, "MJGuiTest", "Panel", MJWS::Child | MJWS::Visible, rect,
                                 parent);
    }
    void Move(const MJDrawRect& rect) override { m_window.MoveWindow(rect); }
    MJWnd* GetWnd() override { return &m_window; }
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        if (notification->GetType() == MJUIEventNotification::EventCommand)
            ++m_commands;
        return true;
    }

    MJWnd m_window;
    bool m_fails;
    int m_commands = 0;
};

// Types of definition, by their registered names; shapes have a panel, and
// the panel of the third kind fails to make its window.
template <int Kind> class TypedObject : public ZANTestObject
{
public:
    static ZANObject* Create() { return new TypedObject; }
    static const ZANObjectInfo& Info()
    {
        static const MJOSGUID guid = {0x5A000000u + Kind, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
        static const char* const names[] = {"Test Shape", "Test Text", "Test Broken"};
        static const ZANObjectInfo info(guid, &Create, names[Kind], 0, 0, -1);
        return info;
    }
    const ZANObjectInfo& GetObjectFactory() const override { return Info(); }
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override
    {
        if (Kind == 1)
            return false;
        control = MJAutoPtr2<ZANObjectEditControl>(new TestEditControl(Kind == 2));
        return true;
    }
};
using Shape = TypedObject<0>;
using Text = TypedObject<1>;
using Broken = TypedObject<2>;

class ZANObjectViewTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        m_app.SetAppName(
            (std::string("App") + ::testing::UnitTest::GetInstance()->current_test_info()->name())
                .c_str());
        // Text first: the groups sort by name, not by registration.
        m_app.GetObjectManager().push_back(&Text::Info());
        m_app.GetObjectManager().push_back(&Shape::Info());
        m_app.GetObjectManager().push_back(&Broken::Info());
        ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
        m_app.GetOptionsManager().Initialise();
    }
    void TearDown() override
    {
        if (m_view)
            m_view->DetachObserved();
        m_view.Free();
        m_parent.reset();
        for (int i = m_file.GetTotalObjects(); i-- > 0;)
            m_file.GetObjectA(i)->CleanUp();
        MJUIGuiTest::TearDown();
    }

    template <class T> MJAutoInterface2<ZANObject> Add(const char* name, bool command = false)
    {
        MJAutoInterface2<ZANObject> object(new T);
        object->SetObjectName(name, nullptr);
        if (!command)
        {
            m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
            return object;
        }
        ZANUndoList& undo = m_file.GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        holder->SetDescription("New Object");
        MJEditor::MJCommand* started = undo.StartCommand(holder);
        m_file.InsertObject(object, m_file.GetTotalObjects(), started);
        undo.CommitCommand(started);
        return object;
    }
    ZANObjectView& Show(int width = 500, int height = 300)
    {
        m_parent = std::make_unique<MJWnd>();
        EXPECT_TRUE(m_parent->CreateEx(0, ClassName, "Definitions", MJWS::Popup | MJWS::Visible,
                                       MJDrawRect(10, 10, 10 + width, 10 + height), nullptr));
        m_view.Attach(new ZANObjectView);
        EXPECT_TRUE(
            m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), m_parent.get(), 11));
        m_view->AttachObserved(&m_file);
        MJGuiPump();
        return *m_view;
    }
    ZANObjectTreeControl& Tree() { return m_view->GetTree(); }
    // The tree as "Group: child, child" lines.
    Strings Outline()
    {
        Strings lines;
        for (MJTreeItem group = Tree().GetNextItem(0, MJTVGN::Root); group != 0;
             group = Tree().GetNextItem(group, MJTVGN::Next))
        {
            std::string line = Tree().GetItemText(group) + ":";
            for (MJTreeItem item = Tree().GetNextItem(group, MJTVGN::Child); item != 0;
                 item = Tree().GetNextItem(item, MJTVGN::Next))
                line += " " + Tree().GetItemText(item);
            EXPECT_TRUE(Tree().GetItemState(group, MJTVIS::Expanded) != 0) << line;
            lines.push_back(line);
        }
        return lines;
    }
    MJDrawPoint ItemPoint(MJTreeItem item)
    {
        MJTVItemRect rect;
        rect.item = item;
        EXPECT_NE(Tree().SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect)),
                  0);
        return Tree().ClientToScreen(
            MJDrawPoint(rect.rect.left + 4, (rect.rect.top + rect.rect.bottom) / 2));
    }
    void Click(MJDrawPoint screen)
    {
        static std::uint32_t now = 400000;
        now += 10000;
        MJOSClock::SetTestTime(now);
        MJInput::MouseMove(screen);
        MJInput::MouseDown(MJMouseButton::Left, screen);
        MJInput::MouseUp(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    Strings Update()
    {
        MJUIRecordingContainer container;
        MJUITestElement element(Basic::ms_guid, Basic::ExportNameId);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        m_view->ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return container.m_log;
    }
    void ExportName()
    {
        MJUITestElement element(Basic::ms_guid, Basic::ExportNameId);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        EXPECT_TRUE(m_view->ProcessUINotification(&notification));
    }
    std::string LastUndo()
    {
        ZANUndoList& undo = m_file.GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        return index > 0 ? static_cast<const char*>(undo.GetCommandDescription(index - 1)) : "";
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    std::unique_ptr<MJWnd> m_parent;
    MJAutoInterface2<ZANObjectView> m_view;
};
} // namespace

// Groups under the types' names, sorted, each expanded with its definitions
// sorted by name; a group goes with its last definition and comes back with
// a new one; an undone insertion takes its item away and a redo brings it back.
TEST_F(ZANObjectViewTest, DefinitionsByTypeFollowTheFile)
{
    Add<Shape>("Square");
    MJAutoInterface2<ZANObject> title = Add<Text>("Title");
    Add<Shape>("Circle");
    Show();
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square", "Test Text: Title"}));

    {
        ZANUndoList& undo = m_file.GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* started = undo.StartCommand(holder);
        m_file.RemoveObject(m_file.FindObjectIndex(title.Get()), started);
        undo.CommitCommand(started);
    }
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square"}));
    EXPECT_EQ(Tree().GetGroupItem(&Text::Info()), 0u);
    Add<Text>("Caption", true);
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square", "Test Text: Caption"}));

    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square"}));
    m_file.GetUndoList().RedoCommand();
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square", "Test Text: Caption"}));
    title->CleanUp();
}

// A label edited in place renames its definition as one "Rename Definition"
// and sorts it again among its group; a group refuses the edit, and a
// cancelled edit changes nothing.
TEST_F(ZANObjectViewTest, RenamingInPlace)
{
    MJAutoInterface2<ZANObject> square = Add<Shape>("Square");
    Add<Shape>("Circle");
    Show();
    const int before = m_file.GetUndoList().GetTotalCommands();
    ASSERT_NE(
        Tree().SendMessage(MJTVM::EditLabel, 0,
                           static_cast<std::intptr_t>(Tree().GetDefinitionItem(square.Get()))),
        0);
    MJInput::KeyPress(MJVK::End);
    for (int i = 0; i < 6; ++i)
        MJInput::KeyPress(MJVK::Back);
    MJInput::TypeText("Arrow");
    MJInput::KeyPress(MJVK::Return);
    MJGuiPump();
    EXPECT_EQ(std::string(static_cast<const char*>(square->GetObjectName())), "Arrow");
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Arrow Circle"}));
    EXPECT_EQ(m_file.GetUndoList().GetTotalCommands(), before + 1);
    EXPECT_EQ(LastUndo(), "Rename Definition");
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square"}));

    EXPECT_EQ(Tree().SendMessage(MJTVM::EditLabel, 0,
                                 static_cast<std::intptr_t>(Tree().GetGroupItem(&Shape::Info()))),
              0);
    ASSERT_NE(
        Tree().SendMessage(MJTVM::EditLabel, 0,
                           static_cast<std::intptr_t>(Tree().GetDefinitionItem(square.Get()))),
        0);
    MJInput::TypeText("Lost");
    MJInput::KeyPress(MJVK::Escape);
    MJGuiPump();
    EXPECT_EQ(Outline(), (Strings{"Test Shape: Circle Square"}));
    EXPECT_EQ(m_file.GetUndoList().GetCurrentCommandIndex(), before);
}

// A click on a definition leaves it the file's only selected one and puts
// the focus in its panel; two selected elsewhere take the panel away and the
// area shows the button face.
TEST_F(ZANObjectViewTest, SelectionAndTheEditPanel)
{
    MJAutoInterface2<ZANObject> square = Add<Shape>("Square");
    MJAutoInterface2<ZANObject> circle = Add<Shape>("Circle");
    MJAutoInterface2<ZANObject> title = Add<Text>("Title");
    ZANObjectView& view = Show();
    ZANFile::ObjectSelection& selection = m_file.GetObjectSelection();
    selection.SetSelection(square.Get(), false, true);
    selection.SetSelection(circle.Get(), true, false);
    selection.SetSelection(title.Get(), true, false);
    EXPECT_EQ(view.GetEditControl(), nullptr);

    Click(ItemPoint(Tree().GetDefinitionItem(circle.Get())));
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_EQ(selection.GetItem(0).Get(), circle.Get());
    ASSERT_NE(view.GetEditControl(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), view.GetEditControl()->GetWnd());
    EXPECT_EQ(view.ScreenToClient(view.GetEditControl()->GetWnd()->GetWindowRect()),
              view.GetEditArea());

    selection.SetSelection(square.Get(), true, false);
    EXPECT_EQ(view.GetEditControl(), nullptr);
    view.UpdateWindow();
    const MJBitmap picture = MJWindowManager::CaptureWindow(view);
    const MJDrawRect area = view.GetEditArea();
    EXPECT_EQ(picture.GetPixel(area.left + 5, area.top + 5), MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_EQ(picture.GetPixel(area.right - 5, area.bottom - 5),
              MJGetSysColour(MJSysColour::BtnFace));
}

// A panel whose window cannot be made is dropped: the view holds none,
// paints the area itself, and the next definition's panel comes as usual.
TEST_F(ZANObjectViewTest, APanelThatFailsToOpenLeavesNone)
{
    MJAutoInterface2<ZANObject> square = Add<Shape>("Square");
    MJAutoInterface2<ZANObject> broken = Add<Broken>("Broken");
    ZANObjectView& view = Show();
    ZANFile::ObjectSelection& selection = m_file.GetObjectSelection();
    selection.SetSelection(square.Get(), false, true);
    ASSERT_NE(view.GetEditControl(), nullptr);

    selection.SetSelection(broken.Get(), false, true);
    EXPECT_EQ(view.GetEditControl(), nullptr);
    view.UpdateWindow();
    const MJDrawRect area = view.GetEditArea();
    EXPECT_EQ(MJWindowManager::CaptureWindow(view).GetPixel(area.left + 5, area.top + 5),
              MJGetSysColour(MJSysColour::BtnFace));

    selection.SetSelection(square.Get(), false, true);
    ASSERT_NE(view.GetEditControl(), nullptr);
    EXPECT_TRUE(view.GetEditControl()->GetWnd()->IsWindow());
}

// Export Name is checked only when every selected definition exports its
// name; the command makes all export, or none when all did, as one step.
TEST_F(ZANObjectViewTest, ExportNameOverTheSelection)
{
    MJAutoInterface2<ZANObject> square = Add<Shape>("Square");
    MJAutoInterface2<ZANObject> circle = Add<Shape>("Circle");
    Show();
    EXPECT_EQ(Update(), (Strings{"Enable 200 0", "Check 200 0"}));
    circle->SetExportName(true, nullptr);
    ZANFile::ObjectSelection& selection = m_file.GetObjectSelection();
    selection.SetSelection(square.Get(), false, true);
    selection.SetSelection(circle.Get(), true, false);
    EXPECT_EQ(Update(), (Strings{"Enable 200 1", "Check 200 0"}));
    const int before = m_file.GetUndoList().GetTotalCommands();
    ExportName();
    EXPECT_TRUE(square->GetExportName());
    EXPECT_TRUE(circle->GetExportName());
    EXPECT_EQ(m_file.GetUndoList().GetTotalCommands(), before + 1);
    EXPECT_EQ(LastUndo(), "Set Export Name");
    EXPECT_EQ(Update(), (Strings{"Enable 200 1", "Check 200 1"}));
    ExportName();
    EXPECT_FALSE(square->GetExportName());
    EXPECT_FALSE(circle->GetExportName());
    m_file.GetUndoList().UndoCommand();
    EXPECT_TRUE(square->GetExportName());
}

// The tree keeps 100 pixels and at most half the width; its width is kept in
// the options when the page closes.
TEST_F(ZANObjectViewTest, TreeWidth)
{
    struct Case
    {
        int width, treeWidth;
    };
    for (const Case& c : {Case{180, 100}, Case{500, 150}, Case{260, 130}})
    {
        ZANObjectView& view = Show(c.width);
        EXPECT_EQ(view.GetTreeWidth(), c.treeWidth) << c.width;
        EXPECT_EQ(view.ScreenToClient(Tree().GetWindowRect()).Width(), c.treeWidth);
        EXPECT_EQ(view.GetEditArea().left, c.treeWidth + 6);
        m_view->DetachObserved();
        m_view.Free();
        ZANBasicOptions::Get()->SetObjectTreeWidth(150);
    }
}

// A panel shown fresh (a definition just inserted and selected, as Insert
// Sprite does) takes the first command, a drawing tool's, without a click on
// it first; while the tree has the keyboard, the commands stay with the tree's
// handler; a page that is not its parent's active one takes none.
TEST_F(ZANObjectViewTest, AFreshPanelTakesTheFirstCommand)
{
    struct Case
    {
        const char* name;
        bool treeFocused;
        bool pageActive;
        bool panelTakes;
    };
    const Case cases[] = {
        {"focus elsewhere", false, true, true},
        {"focus in the tree", true, true, false},
        {"page not the active one", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJUIRecordingTarget parent;
        ZANObjectView& view = Show();
        view.SetParentTarget(&parent);
        MJUIRecordingTarget other;
        other.SetParentTarget(&parent);
        parent.SetChildTargetState(c.pageActive ? static_cast<MJUINotificationTarget*>(&view)
                                                : &other,
                                   MJUINotificationTarget::TargetActive);
        if (c.treeFocused)
            Tree().SetFocus();
        else
            m_parent->SetFocus();
        MJAutoInterface2<ZANObject> sprite = Add<Shape>("Sprite", true);
        m_file.GetObjectSelection().SetSelection(sprite.Get(), false, true);
        auto* panel = dynamic_cast<TestEditControl*>(view.GetEditControl());
        ASSERT_NE(panel, nullptr);

        MJUITestElement tool(Basic::ms_guid, Basic::ExportNameId);
        MJUIEventNotification notification(&tool, MJUIEventNotification::EventCommand);
        view.ProcessUINotification(&notification);
        EXPECT_EQ(panel->m_commands, c.panelTakes ? 1 : 0);
        // The view goes while its parent target is still there to hear it.
        m_view->DetachObserved();
        m_view.Free();
    }
}
