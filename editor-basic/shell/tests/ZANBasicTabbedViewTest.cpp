// The document window with its scene tabs on the headless screen, worked
// through the input devices: a tab per scene and "Definitions", the page each
// tab shows, the scene selection the tabs follow, and scenes renamed and
// reordered on their tabs as undoable commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-basic/views/ZANTimelineFrameView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Basic = ZANBasicUIElementSource;
using Strings = std::vector<std::string>;

class ZANBasicTabbedViewTest : public MJUIGuiTest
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
        auto manager = m_app.GetComponentManager();
        ZANBasicOptions::RegisterObjectType(manager);
        ZANTimelineFrameView::RegisterObjectType(manager);
        ZANTimelineView::RegisterObjectType(manager);
        ZANFrameView::RegisterObjectType(manager);
        ZANObjectView::RegisterObjectType(manager);
        m_app.GetOptionsManager().Initialise();
        MJAutoPtr2<MJUIElementSource> basic(new ZANBasicUIElementSource);
        Manager().AddElementSource(basic);
    }
    void TearDown() override
    {
        m_view.reset();
        m_parent.reset();
        MJUIGuiTest::TearDown();
    }

    // The view of a new file with these scenes (the file's first is renamed).
    ZANBasicTabbedView& Show(Strings scenes = {"Scene 1"})
    {
        m_parent = std::make_unique<MJWnd>();
        EXPECT_TRUE(m_parent->CreateEx(0, ClassName, "Document", MJWS::Popup | MJWS::Visible,
                                       MJDrawRect(10, 10, 610, 460), nullptr));
        m_view = std::make_unique<ZANBasicTabbedView>(nullptr);
        ZANFile& file = m_view->GetFile();
        file.GetScene(0)->SetSceneName(scenes[0].c_str(), nullptr);
        for (size_t i = 1; i < scenes.size(); ++i)
        {
            MJAutoInterface2<ZANScene> scene(new ZANScene(nullptr));
            scene->SetSceneName(scenes[i].c_str(), nullptr);
            file.InsertScene(scene, static_cast<int>(i), nullptr);
        }
        EXPECT_TRUE(m_view->CreateViewWindow(m_parent.get()));
        MJGuiPump();
        return *m_view;
    }
    ZANFile& File() { return m_view->GetFile(); }
    ZANSceneTabCtrl& Tabs() { return *m_view->GetSceneTabs(); }
    Strings Labels()
    {
        Strings labels;
        for (int i = 0; i < Tabs().GetTabCount(); ++i)
            labels.push_back(Tabs().GetTabText(i));
        return labels;
    }
    Strings SceneNames()
    {
        Strings names;
        for (int i = 0; i < File().GetTotalScenes(); ++i)
            names.push_back(static_cast<const char*>(File().GetScene(i)->GetSceneName()));
        return names;
    }
    bool Shown(IMJUIWindowedComponent* page) { return page->GetWindow()->IsWindowVisible(); }
    MJDrawPoint TabPoint(int index, int dx = 0)
    {
        MJDrawRect rect;
        EXPECT_TRUE(Tabs().GetTabRect(index, rect));
        return Tabs().ClientToScreen(MJDrawPoint(
            dx == 0 ? (rect.left + rect.right) / 2 : (dx > 0 ? rect.right - dx : rect.left - dx),
            (rect.top + rect.bottom) / 2));
    }
    static void Later()
    {
        static std::uint32_t now = 300000;
        now += 10000;
        MJOSClock::SetTestTime(now);
    }
    void Click(MJDrawPoint screen)
    {
        Later();
        MJInput::MouseMove(screen);
        MJInput::MouseDown(MJMouseButton::Left, screen);
        MJInput::MouseUp(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    void DoubleClick(MJDrawPoint screen)
    {
        Click(screen);
        MJInput::MouseDown(MJMouseButton::Left, screen);
        MJInput::MouseUp(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    void Drag(MJDrawPoint from, MJDrawPoint to)
    {
        Later();
        MJInput::MouseMove(from);
        MJInput::MouseDown(MJMouseButton::Left, from);
        MJGuiPump();
        for (int step = 1; step <= 4; ++step)
        {
            MJInput::MouseMove(MJDrawPoint(from.x + (to.x - from.x) * step / 4, to.y));
            MJGuiPump();
        }
        MJInput::MouseUp(MJMouseButton::Left, to);
        MJGuiPump();
    }
    Strings Update(int id)
    {
        MJUIRecordingContainer container;
        MJUITestElement element(Basic::ms_guid, id);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        m_view->ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return container.m_log;
    }
    void Command(int id)
    {
        MJUITestElement element(Basic::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        m_view->ProcessUINotification(&notification);
    }
    std::string LastUndo()
    {
        ZANUndoList& undo = File().GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        return index > 0 ? static_cast<const char*>(undo.GetCommandDescription(index - 1)) : "";
    }

    ZANEditorApp m_app;
    std::unique_ptr<MJWnd> m_parent;
    std::unique_ptr<ZANBasicTabbedView> m_view;
};
} // namespace

// A new file with one scene: its tab and "Definitions", the scene's tab
// selected and its page, the stage above the timeline, shown under the strip.
TEST_F(ZANBasicTabbedViewTest, OneSceneGivesTwoTabsAndShowsTheScenesPage)
{
    ZANBasicTabbedView& view = Show();
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Definitions"}));
    EXPECT_EQ(Tabs().GetSelectedTab(), 0);
    ASSERT_EQ(File().GetSceneSelection().GetTotalItems(), 1);
    EXPECT_EQ(File().GetSceneSelection().GetItem(0).Get(), File().GetScene(0).Get());
    IZANTimelineFrameView* page = view.GetTimelineFrameView();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(view.GetObjectView(), nullptr);
    EXPECT_EQ(page->GetTimeline(), File().GetScene(0)->GetTimeline());
    EXPECT_TRUE(Shown(page));
    EXPECT_FALSE(Shown(view.GetObjectView()));
    EXPECT_EQ(view.ScreenToClient(Tabs().GetWindowRect()), MJDrawRect(0, 0, 600, 27));
    EXPECT_EQ(view.ScreenToClient(page->GetWindow()->GetWindowRect()), MJDrawRect(0, 27, 600, 450));
    EXPECT_EQ(view.ScreenToClient(view.GetObjectView()->GetWindow()->GetWindowRect()),
              MJDrawRect(0, 27, 600, 450));
}

// "Definitions" empties the scene selection and shows the definitions; the
// scene commands that need one scene are disabled there; a scene's tab
// brings its timeline back.
TEST_F(ZANBasicTabbedViewTest, DefinitionsEmptiesTheSceneSelection)
{
    ZANBasicTabbedView& view = Show({"A", "B"});
    Click(TabPoint(2));
    EXPECT_EQ(File().GetSceneSelection().GetTotalItems(), 0);
    EXPECT_EQ(Tabs().GetSelectedTab(), 2);
    EXPECT_TRUE(Shown(view.GetObjectView()));
    EXPECT_FALSE(Shown(view.GetTimelineFrameView()));
    EXPECT_EQ(Update(Basic::DeleteSceneId), (Strings{"Enable 3 0"}));
    EXPECT_EQ(Update(Basic::CopyId), (Strings{"Enable 5 0"}));

    Click(TabPoint(1));
    ASSERT_EQ(File().GetSceneSelection().GetTotalItems(), 1);
    EXPECT_EQ(File().GetSceneSelection().GetItem(0).Get(), File().GetScene(1).Get());
    EXPECT_EQ(view.GetTimelineFrameView()->GetTimeline(), File().GetScene(1)->GetTimeline());
    EXPECT_TRUE(Shown(view.GetTimelineFrameView()));
    EXPECT_FALSE(Shown(view.GetObjectView()));

    // The program asks for the definitions.
    view.ShowObjectDefinitions();
    EXPECT_EQ(Tabs().GetSelectedTab(), 2);
    EXPECT_TRUE(Shown(view.GetObjectView()));
}

// A double click on a scene's tab and typing renames the scene as one
// "Rename Scenes"; "Definitions" refuses the edit; the tab follows undo.
TEST_F(ZANBasicTabbedViewTest, ScenesAreRenamedOnTheirTabs)
{
    Show({"A", "B"});
    const int before = File().GetUndoList().GetTotalCommands();
    DoubleClick(TabPoint(1));
    ASSERT_TRUE(Tabs().IsEditingLabel());
    MJInput::TypeText("Titles");
    MJInput::KeyPress(MJVK::Return);
    MJGuiPump();
    EXPECT_EQ(SceneNames(), (Strings{"A", "Titles"}));
    EXPECT_EQ(Labels(), (Strings{"A", "Titles", "Definitions"}));
    EXPECT_EQ(File().GetUndoList().GetTotalCommands(), before + 1);
    EXPECT_EQ(LastUndo(), "Rename Scenes");

    File().GetUndoList().UndoCommand();
    EXPECT_EQ(Labels(), (Strings{"A", "B", "Definitions"}));
    File().GetUndoList().RedoCommand();
    EXPECT_EQ(Labels(), (Strings{"A", "Titles", "Definitions"}));

    DoubleClick(TabPoint(2));
    EXPECT_FALSE(Tabs().IsEditingLabel());
    EXPECT_EQ(File().GetUndoList().GetTotalCommands(), before + 1);
}

// A tab dragged to another place reorders the scenes as one "Reorder
// Scenes"; a drop on its own place, just after itself or after
// "Definitions" changes nothing and adds no command.
TEST_F(ZANBasicTabbedViewTest, ScenesAreReorderedByDraggingTheirTabs)
{
    struct Case
    {
        int tab;
        int position; // the insertion point the drop aims at
        Strings order;
    };
    for (const Case& c :
         {Case{0, 3, {"B", "C", "A"}}, Case{2, 0, {"C", "A", "B"}}, Case{0, 2, {"B", "A", "C"}},
          Case{1, 1, {"A", "B", "C"}}, Case{1, 2, {"A", "B", "C"}}, Case{0, 4, {"A", "B", "C"}}})
    {
        Show({"A", "B", "C"});
        const int before = File().GetUndoList().GetTotalCommands();
        // Left of a tab's middle drops before it; right of the last's, after it.
        const MJDrawPoint to = c.position < Tabs().GetTabCount() ? TabPoint(c.position, -4)
                                                                 : TabPoint(c.position - 1, 4);
        Drag(TabPoint(c.tab), to);
        EXPECT_EQ(SceneNames(), c.order) << c.tab << " to " << c.position;
        EXPECT_EQ(Labels(), (Strings{c.order[0], c.order[1], c.order[2], "Definitions"}));
        const bool moved = c.order != Strings{"A", "B", "C"};
        EXPECT_EQ(File().GetUndoList().GetTotalCommands(), before + (moved ? 1 : 0)) << c.tab;
        if (moved)
        {
            EXPECT_EQ(LastUndo(), "Reorder Scenes");
            File().GetUndoList().UndoCommand();
            EXPECT_EQ(Labels(), (Strings{"A", "B", "C", "Definitions"}));
        }
        m_view.reset();
    }
}

// With one scene there is nothing to reorder: its tab does not drag.
TEST_F(ZANBasicTabbedViewTest, OneSceneDoesNotDrag)
{
    Show({"Only"});
    Drag(TabPoint(0), TabPoint(1, 4));
    EXPECT_FALSE(Tabs().IsDraggingTab());
    EXPECT_EQ(SceneNames(), (Strings{"Only"}));
    EXPECT_EQ(File().GetUndoList().GetTotalCommands(), 0);
}

// Deleting the selected scene shows its neighbour; undone, its tab is back.
TEST_F(ZANBasicTabbedViewTest, UndoingADeletionRestoresTheTab)
{
    ZANBasicTabbedView& view = Show({"A", "B", "C"});
    Click(TabPoint(1));
    Command(Basic::DeleteSceneId);
    EXPECT_EQ(Labels(), (Strings{"A", "C", "Definitions"}));
    EXPECT_EQ(Tabs().GetSelectedTab(), 0);
    EXPECT_EQ(view.GetTimelineFrameView()->GetTimeline(), File().GetScene(0)->GetTimeline());
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(Labels(), (Strings{"A", "B", "C", "Definitions"}));
}
