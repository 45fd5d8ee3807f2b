// The Organiser: its window and tabs, its tree's modes and the items of the
// movies, scenes and frames, over the edition's main frame with two movies
// in the headless window system.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeItems.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"

namespace
{
using Names = std::vector<std::string>;

// Registers the main frame and the two option sets and nothing else, so the tests of this fixture
// run without the edition's stage, its action view or the built-in object types. Where a
// definition or an action is needed, a test makes one from ZANActionTest directly.
class OrganiserApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<ZANComponentManager> manager = GetComponentManager();
        HLXMainFrame::RegisterObjectType(manager);
        ZANBasicOptions::RegisterObjectType(manager);
        HLXOptions::RegisterObjectType(manager);
    }
};

// An Organiser that counts its saves of the options.
class CountingOrganiser : public HLXDockingTreeWnd
{
public:
    using HLXDockingTreeWnd::HLXDockingTreeWnd;
    // Goes up by one for each call of SaveOptions. The override below does not call its base, so
    // nothing is saved and the count is all that remains of the request.
    int m_saves = 0;

protected:
    void SaveOptions() override { ++m_saves; }
};

class HLXOrganiserTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        // The dialog script is installed before the app starts, so it is already in place for
        // whatever InitInstance brings up. Movies, names and scenes follow, and the rebuild of the
        // tree comes after them because it has to show them all.
        MJGuiTest::SetUp();
        m_script = std::make_unique<MJDialogScript>();
        MJDialogService::SetScript(m_script.get());
        m_app = std::make_unique<OrganiserApp>();
        ASSERT_TRUE(m_app->InitInstance());
        // Tops the open movies up to two, whatever number the app started with. With none open the
        // calls pass 1 and then 2; with one already open the loop runs once and passes 2.
        while (Frame().GetTotalOpenFiles() < 2)
            Frame().CreateNewFile(Frame().GetTotalOpenFiles() + 1);
        Pump();
        Movie(0).SetFilename("/tmp/first/Intro.hlx");
        Movie(1).SetFilename("/tmp/second/Outro.hlx");
        for (int i = 0; i < 2; ++i)
        {
            // Index 1 puts the new scene behind the one the movie begins with. The first movie
            // then reads "Scene 1, Credits" and the second "Scene 1, End", and the tests below
            // rely on both names and on these positions. The null command keeps the insertion out
            // of the undo list.
            MJAutoInterface2<ZANScene> scene(new ZANScene(&Movie(i)));
            scene->SetSceneName(i == 0 ? "Credits" : "End", nullptr);
            Movie(i).InsertScene(scene, 1, nullptr);
        }
        ASSERT_NE(nullptr, Tree());
        // Edits without a command send no hints, as while a movie is read.
        Tree()->Rebuild(true);
        // With both restrictions off, the second and third tabs stand for the full Definitions and
        // Actions modes. A test that needs a restricted mode switches its option on itself.
        Options()->SetRestrictActions(false);
        Options()->SetRestrictDefinitions(false);
    }
    void TearDown() override
    {
        // The app is shut down and destroyed first, while its dialogs can still reach the script.
        // The service was given a raw pointer, so that pointer is withdrawn before the script it
        // names is deleted.
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        MJDialogService::SetScript(nullptr);
        m_script.reset();
        MJGuiTest::TearDown();
    }

    // The cast is to a reference, so a main frame of another class throws std::bad_cast here and
    // never yields a null to check for.
    HLXMainFrame& Frame() { return dynamic_cast<HLXMainFrame&>(*m_app->GetMainFrame()); }
    HLXTreeControl* Tree() { return Frame().GetOrganiserTree(); }
    HLXDockingTreeWnd* Organiser() { return Frame().GetOrganiser(); }
    ZANFile& Movie(int index) { return Frame().GetOpenFile(index); }
    static MJAutoInterface2<HLXOptions> Options() { return HLXOptions::Get(); }

    // The tree as text: labels, children in parentheses, bold marked *.
    std::string Dump(MJTreeItem parent = 0)
    {
        // Walks the siblings with Next and calls itself for a node that has a child, so the
        // nesting of the parentheses is the depth of the tree. Parent 0 starts at the root. With
        // the first movie active the Scenes mode gives "Intro* (Scene 1*, Credits), Outro (Scene
        // 1, End)" if the current scene is bold too. Collapsed branches are listed as well, as the
        // expanded state is not looked at.
        HLXTreeControl& tree = *Tree();
        std::string text;
        MJTreeItem node = parent == 0 ? tree.GetNextItem(0, MJTVGN::Root)
                                      : tree.GetNextItem(parent, MJTVGN::Child);
        for (; node != 0; node = tree.GetNextItem(node, MJTVGN::Next))
        {
            if (!text.empty())
                text += ", ";
            text += tree.GetItemText(node);
            if (tree.GetItemState(node, MJTVIS::Bold) & MJTVIS::Bold)
                text += "*";
            if (tree.GetNextItem(node, MJTVGN::Child) != 0)
                text += " (" + Dump(node) + ")";
        }
        return text;
    }
    MJTreeItem SceneNode(ZANFile& movie, int index)
    {
        // The item on the stack is only a search key: FindItem returns the tree's own item that
        // equals it. Zero stands for a scene without a node, and no tree handle is zero, so
        // callers can compare against it.
        HLXTreeSceneItem key(Tree(), movie.GetScene(index));
        MJStructuredTreeControlItem* item = Tree()->FindItem(&key);
        return item != nullptr ? item->GetNode() : 0;
    }
    MJTreeItem MovieNode(ZANFile& movie)
    {
        HLXTreeFileItem* item = Tree()->FindFileItem(&movie);
        return item != nullptr ? item->GetNode() : 0;
    }
    // A click on a node's label, with Ctrl or Shift held when asked.
    void Click(MJTreeItem node, unsigned key = 0)
    {
        // The node goes in and its rectangle comes back through the same structure. The point
        // taken is three pixels inside the left edge of the label and half way down, which stays
        // on the label however short the text is. The node must be visible, so tests expand its
        // parents first.
        MJTVItemRect rect;
        rect.item = node;
        Tree()->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        const MJDrawPoint at = Tree()->ClientToScreen(
            MJDrawPoint(rect.rect.left + 3, (rect.rect.top + rect.rect.bottom) / 2));
        // The clock moves on by 10000 before each click, so two clicks that follow at once in the
        // code lie far apart in time and do not pair up as a double click. Being static, the value
        // keeps growing from test to test and never steps back.
        static std::uint32_t now = 500000;
        now += 10000;
        MJOSClock::SetTestTime(now);
        if (key != 0)
            MJInput::KeyDown(key);
        MJInput::MouseDown(MJMouseButton::Left, at);
        MJInput::MouseUp(MJMouseButton::Left, at);
        if (key != 0)
            MJInput::KeyUp(key);
        Pump();
    }
    Names SelectedScenes(ZANFile& movie)
    {
        Names names;
        // The names come in the order of the selection and not in that of the movie, so a test can
        // see which scene counts as the first one selected.
        ZANFile::SceneSelection& selection = movie.GetSceneSelection();
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            names.push_back(static_cast<const char*>(selection.GetItem(i)->GetSceneName()));
        return names;
    }
    std::string SceneName(ZANFile& movie, int index)
    {
        return static_cast<const char*>(movie.GetScene(index)->GetSceneName());
    }

    std::unique_ptr<MJDialogScript> m_script;
    std::unique_ptr<OrganiserApp> m_app;
};

TEST_F(HLXOrganiserTest, EachTabShowsItsTreeModeByTheRestrictionOptions)
{
    using T = HLXTreeControl;
    struct Case
    {
        int tab;
        bool restrictDefinitions;
        bool restrictActions;
        int mode;
    };
    // Each restriction acts on its own tab: the second row sets both and still expects the plain
    // Scenes mode, and so does the Universal row. The last tab has no tree, which ModeOfTab
    // reports as -1, and the loop then skips the check of the tree's mode.
    const Case cases[] = {
        {0, false, false, T::ScenesTree},      {0, true, true, T::ScenesTree},
        {1, false, false, T::DefinitionsTree}, {1, true, false, T::RestrictedDefinitionsTree},
        {2, false, false, T::ActionsTree},     {2, false, true, T::RestrictedActionsTree},
        {3, true, true, T::UniversalTree},     {4, true, true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(c.mode,
                  HLXDockingTreeWnd::ModeOfTab(c.tab, c.restrictDefinitions, c.restrictActions));
        // The options are set before the tab is chosen so that its mode can take them up.
        // Neighbouring rows name the same tab with different options, so the mode has to change
        // even when SelectTab is given the tab already selected.
        Options()->SetRestrictDefinitions(c.restrictDefinitions);
        Options()->SetRestrictActions(c.restrictActions);
        Organiser()->SelectTab(c.tab);
        EXPECT_EQ(c.tab, Organiser()->GetSelectedTab());
        if (c.mode >= 0)
        {
            EXPECT_EQ(c.mode, Tree()->GetMode());
        }
        // The tree shows for every tab but " Galleries ".
        EXPECT_EQ(c.tab != 4, Tree()->IsWindowVisible());
    }
    EXPECT_EQ(" Object Definitions ", Organiser()->GetTabStrip().GetTabText(1));
}

TEST_F(HLXOrganiserTest, TheOrganiserOpensOnUniversalWhileTheOptionSaysSo)
{
    // The option has to be set before Create, since that is where the new window picks its first
    // tab. The save count of 1 further down also shows that opening on Universal saved nothing by
    // itself.
    Options()->SetAdvancedTreeTab(true);
    CountingOrganiser organiser(&Frame());
    ASSERT_TRUE(organiser.Create(&Frame()));
    EXPECT_EQ(HLXDockingTreeWnd::UniversalTab, organiser.GetSelectedTab());
    EXPECT_EQ(HLXTreeControl::UniversalTree, organiser.GetTree()->GetMode());

    // Leaving Universal clears the option and coming back sets it, with one save for each change
    // of tab.
    organiser.SelectTab(HLXDockingTreeWnd::ActionsTab);
    EXPECT_FALSE(Options()->GetAdvancedTreeTab());
    EXPECT_EQ(1, organiser.m_saves);
    organiser.SelectTab(HLXDockingTreeWnd::UniversalTab);
    EXPECT_TRUE(Options()->GetAdvancedTreeTab());
    EXPECT_EQ(2, organiser.m_saves);

    Options()->SetAdvancedTreeTab(false);
    CountingOrganiser plain(&Frame());
    ASSERT_TRUE(plain.Create(&Frame()));
    EXPECT_EQ(HLXDockingTreeWnd::ScenesTab, plain.GetSelectedTab());
}

TEST_F(HLXOrganiserTest, ADragHeldStillOverATabSwitchesToIt)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    HLXDockingTreeTabControl& tabs = Organiser()->GetTabStrip();
    MJDrawRect rect;
    ASSERT_TRUE(tabs.GetTabRect(HLXDockingTreeWnd::ActionsTab, rect));
    const MJDrawPoint at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // An empty data object is enough: the tabs answer Move and start their wait whatever is being
    // dragged.
    MJDataObject nothing;

    struct Case
    {
        const char* name;
        int dy;
        bool switchedAtFirstTime;
    };
    // Both rounds use the same times. The drag arrives at 0 and moves at 150, and the first check
    // is at 210. One pixel leaves the wait running from 0, so the tab has switched by then. Two
    // pixels start it again at 150, so only 60 have passed and the switch shows at the second
    // check, at 410. The figures fit a wait above 150 and of at most 210.
    for (const Case& c :
         {Case{"one pixel keeps the wait", 1, true}, Case{"two pixels restart it", 2, false}})
    {
        SCOPED_TRACE(c.name);
        // The round before ended on Actions, and over a selected tab no wait would start, so each
        // round goes back to Scenes.
        Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
        EXPECT_EQ(MJDropEffect::Move, tabs.OnDragOver(tabs, nothing, 0, at));
        EXPECT_NE(-1, tabs.GetHoverTimer());
        MJOSClock::AdvanceTestTime(150);
        Pump();
        tabs.OnDragOver(tabs, nothing, 0, MJDrawPoint(at.x, at.y + c.dy));
        MJOSClock::AdvanceTestTime(60);
        Pump();
        EXPECT_EQ(c.switchedAtFirstTime, Organiser()->GetSelectedTab() == 2);
        MJOSClock::AdvanceTestTime(200);
        Pump();
        EXPECT_EQ(HLXDockingTreeWnd::ActionsTab, Organiser()->GetSelectedTab());
        EXPECT_EQ(HLXTreeControl::ActionsTree, Tree()->GetMode());
        EXPECT_EQ(-1, tabs.GetHoverTimer());
    }
    // Over the selected tab nothing waits; leaving ends a wait.
    tabs.OnDragOver(tabs, nothing, 0, at);
    // The point still lies over Actions, which the loop left selected, so there is nothing to
    // switch to and no timer is set.
    EXPECT_EQ(-1, tabs.GetHoverTimer());
    ASSERT_TRUE(tabs.GetTabRect(HLXDockingTreeWnd::ScenesTab, rect));
    tabs.OnDragOver(tabs, nothing, 0, MJDrawPoint(rect.left + 5, rect.top + 5));
    tabs.OnDragLeave(tabs);
    EXPECT_EQ(-1, tabs.GetHoverTimer());
    // A full second after the drag has left, far longer than the wait, the tab is unchanged, so
    // the timer was really stopped and its number not merely forgotten.
    MJOSClock::AdvanceTestTime(1000);
    Pump();
    EXPECT_EQ(HLXDockingTreeWnd::ActionsTab, Organiser()->GetSelectedTab());
}

TEST_F(HLXOrganiserTest, TheWidthIsClampedStoredAtEachSizeAndSavedOncePerResize)
{
    struct Case
    {
        int stored;
        int width;
    };
    // The limits are 100 and 1000: a stored 50 is raised to the first, 5000 is cut to the second
    // and 190 passes through. The window is not created here, so the size must be computable from
    // the option alone.
    for (const Case& c : {Case{50, 100}, Case{190, 190}, Case{5000, 1000}})
    {
        SCOPED_TRACE(c.stored);
        Options()->SetTreeControlWidth(c.stored);
        CountingOrganiser organiser(&Frame());
        EXPECT_EQ(c.width, organiser.CalculateDockedSize(false, 300).cx);
    }

    Options()->SetTreeControlWidth(190);
    CountingOrganiser organiser(&Frame());
    ASSERT_TRUE(organiser.Create(&Frame()));
    organiser.SetDockedSize(false, MJDrawSize(190, 300), nullptr);
    // Each size reaches the option at once, while the save waits for the message loop. Three moves
    // followed by one Pump therefore give one save and not three.
    for (int width : {220, 260, 300})
    {
        organiser.MoveWindow(MJDrawRect(0, 0, width, 300), true);
        EXPECT_EQ(width, Options()->GetTreeControlWidth());
    }
    EXPECT_EQ(0, organiser.m_saves);
    Pump();
    EXPECT_EQ(1, organiser.m_saves);
    // A height change of the frame saves nothing; a width past the limit is held.
    organiser.MoveWindow(MJDrawRect(0, 0, 300, 500), true);
    organiser.MoveWindow(MJDrawRect(0, 0, 1500, 500), true);
    EXPECT_EQ(1000, Options()->GetTreeControlWidth());
    // A width not yet saved is saved as the window goes.
    organiser.DestroyWindow();
    // One save came from the three resizes and one from the width of 1500. No Pump ran in between,
    // so DestroyWindow itself has to carry out the waiting save. It is called here while the
    // object is whole; from the base class's destructor the counting override would no longer be
    // reached.
    EXPECT_EQ(2, organiser.m_saves);
}

TEST_F(HLXOrganiserTest, ObjectDefinitionsSelectsTheFirstDefinitionWithoutAnUndoStep)
{
    ZANFile& movie = *Frame().GetActiveFile();
    MJAutoInterface2<ZANObject> first(new ZANActionTest::Object({}, {}));
    MJAutoInterface2<ZANObject> second(new ZANActionTest::Object({}, {}));
    movie.InsertObject(first, 0, nullptr);
    movie.InsertObject(second, 1, nullptr);
    // Taken after both insertions, so the comparison below covers the change of tab alone.
    const int commands = movie.GetUndoList().GetTotalCommands();

    Organiser()->SelectTab(HLXDockingTreeWnd::DefinitionsTab);
    ASSERT_EQ(1, movie.GetObjectSelection().GetTotalItems());
    EXPECT_EQ(first.Get(), movie.GetObjectSelection().GetItem(0).Get());
    EXPECT_EQ(commands, movie.GetUndoList().GetTotalCommands());

    // A selection already there stays.
    movie.GetObjectSelection().Select(second.Get(), false, true);
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    Organiser()->SelectTab(HLXDockingTreeWnd::DefinitionsTab);
    EXPECT_EQ(second.Get(), movie.GetObjectSelection().GetItem(0).Get());
    movie.GetObjectSelection().UnselectAll();
}

TEST_F(HLXOrganiserTest, EachModeShowsItsContent)
{
    // A frame with an action and a label, and one with an action only.
    ZANTimeline* timeline = Movie(1).GetScene(0)->GetTimeline();
    // Five frames are appended behind those already there, so indices 2 and 4 exist. Labels count
    // from 1, which makes them "Frame 3" and "Frame 5"; the frames without an action get no node.
    // The edits carry no command, so it is SetMode in the loop that brings them into the tree.
    timeline->InsertFrames(5, timeline->GetTotalFrames(), nullptr);
    timeline->GetFrame(4)->SetLabel("Start", nullptr);
    for (int index : {4, 2})
        timeline->GetFrame(index)->GetActionList().InsertAction(
            MJAutoInterface2<ZANAction>(new ZANActionTest::Action(0, "a")), 0, nullptr);
    // Which of the two movies is active is read from the frame and not assumed. The bold star and
    // the content of the restricted modes are then worked out from it.
    const std::string active = Frame().GetActiveFile() == &Movie(1) ? "Outro*" : "Intro*";
    const std::string intro = active == "Intro*" ? "Intro*" : "Intro";
    const std::string outro = active == "Outro*" ? "Outro*" : "Outro";

    struct Case
    {
        int mode;
        std::string content;
    };
    const std::string scenes = intro + " (Scene 1, Credits), " + outro + " (Scene 1, End)";
    const std::string actions = intro + " (Scene 1, Credits, Definitions), " + outro +
                                " (Scene 1 (Frame 3 (stop a), Frame 5 'Start' (stop a)), End, " +
                                "Definitions)";
    const Case cases[] = {
        {HLXTreeControl::ScenesTree, scenes},
        {HLXTreeControl::DefinitionsTree, intro + ", " + outro},
        {HLXTreeControl::ActionsTree, actions},
        {HLXTreeControl::UniversalTree, actions + ", Galleries"},
        {HLXTreeControl::RestrictedDefinitionsTree, active},
        // The current scene of the edition's document view.
        {HLXTreeControl::RestrictedActionsTree,
         active == "Outro*" ? "Scene 1 (Frame 3 (stop a), Frame 5 'Start' (stop a))" : "Scene 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Tree()->SetMode(static_cast<HLXTreeControl::Mode>(c.mode));
        // The current scene's bold mark is not part of the table.
        std::string dump = Dump();
        // The star follows the seven characters of "Scene 1", so the character at offset 7 is
        // erased until no such pair is left. The stars of the movies stay, since the table does
        // check those.
        for (std::size_t at; (at = dump.find("Scene 1*")) != std::string::npos;)
            dump.erase(at + 7, 1);
        EXPECT_EQ(c.content, dump);
    }

    // Without movies only " Universal " shows something.
    Frame().CloseFile();
    // With both movies closed the same table serves again for its modes alone; its content column
    // is not used.
    Frame().CloseFile();
    Pump();
    ASSERT_EQ(0, Frame().GetTotalOpenFiles());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Tree()->SetMode(static_cast<HLXTreeControl::Mode>(c.mode));
        EXPECT_EQ(c.mode == HLXTreeControl::UniversalTree ? "Galleries" : "", Dump());
    }
}

TEST_F(HLXOrganiserTest, ComingBackToATabRestoresItsExpansion)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    // The two tabs get opposite states for the two movies. Had they shared one state, the later
    // tab would have overwritten the earlier one and the checks after each return would fail.
    Tree()->Expand(MovieNode(Movie(1)), MJTVE::Expand);
    Tree()->Expand(MovieNode(Movie(0)), MJTVE::Collapse);
    Organiser()->SelectTab(HLXDockingTreeWnd::ActionsTab);
    Tree()->Expand(MovieNode(Movie(0)), MJTVE::Expand);
    Tree()->Expand(MovieNode(Movie(1)), MJTVE::Collapse);
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    auto expanded = [&](ZANFile& movie)
    { return (Tree()->GetItemState(MovieNode(movie), MJTVIS::Expanded) & MJTVIS::Expanded) != 0; };
    EXPECT_TRUE(expanded(Movie(1)));
    EXPECT_FALSE(expanded(Movie(0)));
    Organiser()->SelectTab(HLXDockingTreeWnd::ActionsTab);
    EXPECT_TRUE(expanded(Movie(0)));
    EXPECT_FALSE(expanded(Movie(1)));
}

TEST_F(HLXOrganiserTest, TheActiveMovieIsBoldAlsoAfterTheActiveOneCloses)
{
    Tree()->ActivateFile(&Movie(0));
    Pump();
    EXPECT_EQ(
        "Intro*",
        Tree()->GetItemText(MovieNode(Movie(0))) +
            ((Tree()->GetItemState(MovieNode(Movie(0)), MJTVIS::Bold) & MJTVIS::Bold) ? "*" : ""));
    EXPECT_EQ(0u, Tree()->GetItemState(MovieNode(Movie(1)), MJTVIS::Bold) & MJTVIS::Bold);
    // CloseFile takes the active movie, which is Intro, so from here on index 0 means the movie
    // that was index 1 before. That is why Movie(0) is expected to read "Outro".
    Frame().CloseFile();
    Pump();
    ASSERT_EQ(1, Frame().GetTotalOpenFiles());
    EXPECT_EQ(0u, MovieNode(Movie(0)) == 0);
    EXPECT_EQ("Outro", Tree()->GetItemText(MovieNode(Movie(0))));
    EXPECT_NE(0u, Tree()->GetItemState(MovieNode(Movie(0)), MJTVIS::Bold) & MJTVIS::Bold);
    EXPECT_EQ(Tree()->GetActiveFileItem(), Tree()->FindFileItem(&Movie(0)));
}

TEST_F(HLXOrganiserTest, TheTreeFollowsTheMoviesHintsAndTheirUndo)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    ZANFile& movie = Movie(0);
    ZANUndoList& undo = movie.GetUndoList();
    // The handle is kept to show that a rename changes the label of the same node; a node removed
    // and made again could read the same and still lose its place or its expansion.
    const MJTreeItem credits = SceneNode(movie, 1);
    auto labels = [&] { return Dump(MovieNode(movie)); };
    auto plain = [&]
    {
        std::string text = labels();
        for (std::size_t at; (at = text.find('*')) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };

    // Renamed: the node keeps its place and takes the name, both ways.
    {
        // An undoable edit goes in three steps: StartCommand takes the holder and returns the
        // command, the edit receives that pointer, and CommitCommand closes it. Passing the
        // command is also what makes the movie send hints, so the tree follows here without a
        // Rebuild.
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        movie.GetScene(1)->SetSceneName("Titles", command);
        undo.CommitCommand(command);
    }
    EXPECT_EQ("Scene 1, Titles", plain());
    EXPECT_EQ(credits, SceneNode(movie, 1));
    undo.UndoCommand();
    EXPECT_EQ("Scene 1, Credits", plain());
    undo.RedoCommand();
    EXPECT_EQ("Scene 1, Titles", plain());

    // Inserted, then undone (a removal) and redone.
    {
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        MJAutoInterface2<ZANScene> scene(new ZANScene(&movie));
        scene->SetSceneName("Middle", nullptr);
        movie.InsertScene(scene, 1, command);
        undo.CommitCommand(command);
    }
    EXPECT_EQ("Scene 1, Middle, Titles", plain());
    undo.UndoCommand();
    EXPECT_EQ("Scene 1, Titles", plain());
    undo.RedoCommand();
    EXPECT_EQ("Scene 1, Middle, Titles", plain());

    // Removed, then undone (an insertion).
    {
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        // The scene taken out is the first one, so the undo has to insert in front of the others;
        // appending it would give "Middle, Titles, Scene 1".
        movie.RemoveScene(0, command);
        undo.CommitCommand(command);
    }
    EXPECT_EQ("Middle, Titles", plain());
    undo.UndoCommand();
    EXPECT_EQ("Scene 1, Middle, Titles", plain());

    // A sound-track change leaves every node as it was.
    const std::string before = Dump();
    Tree()->Expand(MovieNode(movie), MJTVE::Expand);
    const unsigned expanded = Tree()->GetItemState(MovieNode(movie), MJTVIS::Expanded);
    {
        // The hint is sent straight to the movie's observers, with no edit behind it. Text and
        // expansion are compared because a rebuild of the branch could bring back the same labels
        // and yet fold it up.
        MJEditor::MJUpdateHintList hints;
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANTimelineUpdateHint(
            movie.GetScene(0)->GetTimeline(), ZANTimelineUpdateHint::SoundTrackChanged, 0, 0));
        hints.AddHint(hint);
        movie.SendHintsToObservers(hints);
    }
    EXPECT_EQ(before, Dump());
    EXPECT_EQ(expanded, Tree()->GetItemState(MovieNode(movie), MJTVIS::Expanded));

    // A new file name relabels the movie.
    const MJTreeItem node = MovieNode(movie);
    movie.SetFilename("/elsewhere/Opening.hlx");
    EXPECT_EQ("Opening", Tree()->GetItemText(node));
}

TEST_F(HLXOrganiserTest, LabelsOfMoviesAndFrames)
{
    EXPECT_EQ("Intro", Tree()->GetItemText(MovieNode(Movie(0))));
    EXPECT_EQ("Intro", std::string(static_cast<const char*>(
                           HLXTreeFileItem::LabelOf("C:\\movies\\Intro.hlx"))));
    EXPECT_EQ("", std::string(static_cast<const char*>(HLXTreeFileItem::LabelOf(""))));
    // A new movie: its default name without the extension.
    Frame().CreateNewFile(3);
    ZANFile* fresh = Frame().GetActiveFile();
    ASSERT_TRUE(fresh != nullptr && fresh->IsDefaultFilename());
    std::string name = static_cast<const char*>(fresh->GetFilename());
    // When the name holds no slash, find_last_of returns npos, and adding 1 wraps it to 0, so the
    // whole name is kept.
    name = name.substr(name.find_last_of('/') + 1);
    ASSERT_EQ(".hlx", name.substr(name.size() - 4));
    EXPECT_EQ(name.substr(0, name.size() - 4), Tree()->GetItemText(MovieNode(*fresh)));

    ZANTimeline* timeline = Movie(0).GetScene(0)->GetTimeline();
    timeline->InsertFrames(5, timeline->GetTotalFrames(), nullptr);
    MJAutoInterface2<ZANFrame> frame = timeline->GetFrame(4);
    // This item is built by hand and has no node. Its label is worked out when asked for, so the
    // second call shows the new frame label without any update.
    HLXTreeFrameItem item(Tree(), frame);
    // The fifth frame, counted from 1 as the timeline's ruler counts.
    EXPECT_EQ("Frame 5", std::string(static_cast<const char*>(item.GetLabel())));
    frame->SetLabel("Start", nullptr);
    EXPECT_EQ("Frame 5 'Start'", std::string(static_cast<const char*>(item.GetLabel())));
}

TEST_F(HLXOrganiserTest, SceneNodesSelectScenesByTheirRules)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    ZANFile& movie = Movie(0);
    // Click needs the rectangle of a visible node, so both movies are opened up before their
    // scenes are clicked.
    Tree()->Expand(MovieNode(movie), MJTVE::Expand);
    Tree()->Expand(MovieNode(Movie(1)), MJTVE::Expand);

    // A click alone selects only that scene, and its movie becomes active.
    Click(SceneNode(movie, 1));
    EXPECT_EQ((Names{"Credits"}), SelectedScenes(movie));
    EXPECT_EQ(&movie, Frame().GetActiveFile());
    // Ctrl adds the other and makes it first.
    Click(SceneNode(movie, 0), MJVK::Control);
    EXPECT_EQ((Names{"Scene 1", "Credits"}), SelectedScenes(movie));
    // Ctrl again takes it out; the last one stays selected in the movie.
    Click(SceneNode(movie, 0), MJVK::Control);
    EXPECT_EQ((Names{"Credits"}), SelectedScenes(movie));
    // Taking the node out of the tree's selection does not empty the movie's, which goes on naming
    // Credits.
    Tree()->DeselectItem(SceneNode(movie, 1));
    EXPECT_EQ((Names{"Credits"}), SelectedScenes(movie));

    // Ctrl on a movie never extends: from a movie it starts afresh, from a
    // scene (another level) it is refused with a beep, as is a range
    // ending on a movie.
    Click(MovieNode(movie));
    Click(MovieNode(Movie(1)), MJVK::Control);
    EXPECT_EQ(1, Tree()->GetSelectionCount());
    EXPECT_TRUE(Tree()->IsSelectedItem(MovieNode(Movie(1))));
    Click(SceneNode(movie, 1));
    for (unsigned key : {MJVK::Control, MJVK::Shift})
    {
        SCOPED_TRACE(key);
        // The count runs on through the program, so the test compares with its value just before
        // the click. After the refused click the scene is still the selected node, which lets the
        // second key start from the same state.
        const unsigned beeps = MJGetMessageBeepCount();
        Click(MovieNode(Movie(1)), key);
        EXPECT_EQ(beeps + 1, MJGetMessageBeepCount());
        EXPECT_EQ(MJBeepSound::Exclamation, MJGetLastMessageBeep());
        EXPECT_TRUE(Tree()->IsSelectedItem(SceneNode(movie, 1)));
        EXPECT_FALSE(Tree()->IsSelectedItem(MovieNode(Movie(1))));
    }
    // A scene of the other movie activates that movie.
    Click(SceneNode(Movie(1), 1));
    EXPECT_EQ(&Movie(1), Frame().GetActiveFile());
    EXPECT_EQ((Names{"End"}), SelectedScenes(Movie(1)));
}

TEST_F(HLXOrganiserTest, RenamingASceneIsOneUndoableStep)
{
    ZANFile& movie = Movie(0);
    Tree()->Expand(MovieNode(movie), MJTVE::Expand);
    HLXTreeSceneItem* item =
        dynamic_cast<HLXTreeSceneItem*>(Tree()->GetItemObject(SceneNode(movie, 1)));
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->CanRename());
    ZANUndoList& undo = movie.GetUndoList();
    const int commands = undo.GetTotalCommands();
    item->Rename("Finale");
    EXPECT_EQ("Finale", SceneName(movie, 1));
    // Descriptions are counted from 0, so the old total is the index of the command just added.
    ASSERT_EQ(commands + 1, undo.GetTotalCommands());
    EXPECT_EQ("Rename Scene",
              std::string(static_cast<const char*>(undo.GetCommandDescription(commands))));
    EXPECT_EQ("Finale", Tree()->GetItemText(SceneNode(movie, 1)));
    undo.UndoCommand();
    EXPECT_EQ("Credits", SceneName(movie, 1));
    EXPECT_EQ("Credits", Tree()->GetItemText(SceneNode(movie, 1)));

    // Through the label edit: Escape renames nothing, Enter renames.
    Tree()->SetFocus();
    Tree()->SelectItem(SceneNode(movie, 1));
    Tree()->EditLabel(SceneNode(movie, 1));
    // The key is pressed without Shift and replaces the text being edited, which is why the name
    // ends up as a lower-case "z" and not as "Creditsz".
    MJInput::KeyDown('Z');
    MJInput::KeyUp('Z');
    MJInput::KeyDown(MJVK::Escape);
    MJInput::KeyUp(MJVK::Escape);
    Pump();
    EXPECT_EQ("Credits", SceneName(movie, 1));
    Tree()->EditLabel(SceneNode(movie, 1));
    MJInput::KeyDown('Z');
    MJInput::KeyUp('Z');
    MJInput::KeyDown(MJVK::Return);
    MJInput::KeyUp(MJVK::Return);
    Pump();
    EXPECT_EQ("z", SceneName(movie, 1));
    EXPECT_EQ("z", Tree()->GetItemText(SceneNode(movie, 1)));
}
} // namespace
