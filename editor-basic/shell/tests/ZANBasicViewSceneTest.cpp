// The document view's scene commands, its undo and redo items, linked undo
// across two projects and its temporary folder, in the program as the
// plug-in starts it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

extern "C" void ZANRegister();

namespace
{
using Names = std::vector<std::string>;
using Basic = ZANBasicUIElementSource;

// The program with the basic editor as its only plug-in.
class BasicEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override { ZANRegister(); }
};

class ZANBasicViewSceneTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJDialogService::SetScript(&m_script);
        m_app = std::make_unique<BasicEditorApp>();
        m_app->SetAppName("ZANBasicViewSceneTest");
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(Frame().GetActiveView(), nullptr);
    }
    void TearDown() override
    {
        MJDataSource::FlushClipboard();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    ZANBasicMainFrame& Frame() { return dynamic_cast<ZANBasicMainFrame&>(*m_app->GetMainFrame()); }
    ZANBasicView& View() { return *Frame().GetActiveView(); }
    ZANFile& File() { return View().GetFile(); }

    // Sends a notification of the element to the view; the element's
    // answers to an update land in the container's log.
    bool Send(ZANBasicView& view, const MJOSGUID& source, int id,
              MJUIEventNotification::EventType kind)
    {
        MJUITestElement element(source, id);
        element.SetContainer(&m_container);
        MJUIEventNotification notification(&element, kind);
        const bool handled = view.ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return handled;
    }
    void Command(int id) { Send(View(), Basic::ms_guid, id, MJUIEventNotification::EventCommand); }
    // Whether the view enables the Basic element now.
    bool Enabled(int id)
    {
        m_container.m_log.clear();
        Send(View(), Basic::ms_guid, id, MJUIEventNotification::EventUpdate);
        return m_container.m_log == Names{"Enable " + std::to_string(id) + " 1"};
    }
    // The state and text the view gives Undo or Redo.
    Names Item(ZANBasicView& view, int id)
    {
        m_container.m_log.clear();
        Send(view, MJUIStandardElementSource::ms_guid, id, MJUIEventNotification::EventUpdate);
        return m_container.m_log;
    }

    Names SceneNames(ZANFile& file)
    {
        Names names;
        for (int i = 0; i < file.GetTotalScenes(); ++i)
            names.emplace_back(static_cast<const char*>(file.GetScene(i)->GetSceneName()));
        return names;
    }
    Names Selected(ZANFile& file)
    {
        Names names;
        const ZANFile::SceneSelection& selection = file.GetSceneSelection();
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            names.emplace_back(static_cast<const char*>(selection.GetItem(i)->GetSceneName()));
        return names;
    }
    // Scenes 1 to count, with the named ones selected in that order.
    void MakeScenes(int count, const std::vector<int>& selected)
    {
        while (File().GetTotalScenes() < count)
            Command(Basic::InsertSceneId);
        for (std::size_t i = 0; i < selected.size(); ++i)
            File().GetSceneSelection().SetSelection(File().GetScene(selected[i]).Get(), i > 0,
                                                    false);
    }

    MJDialogScript m_script;
    MJUIRecordingContainer m_container;
    std::unique_ptr<BasicEditorApp> m_app;
};
} // namespace

// One scene: it may be copied, duplicated or previewed but never deleted
// or cut; with nothing selected none of the one-scene commands is enabled.
TEST_F(ZANBasicViewSceneTest, WhatOneSceneAllows)
{
    ASSERT_EQ(File().GetTotalScenes(), 1);
    File().GetSceneSelection().UnselectAll();
    EXPECT_TRUE(Enabled(Basic::InsertSceneId));
    for (int id : {Basic::DeleteSceneId, Basic::CutId, Basic::CopyId, Basic::DuplicateId})
        EXPECT_FALSE(Enabled(id)) << id;
    MakeScenes(1, {0});
    EXPECT_FALSE(Enabled(Basic::DeleteSceneId));
    EXPECT_FALSE(Enabled(Basic::CutId));
    EXPECT_TRUE(Enabled(Basic::CopyId));
    EXPECT_TRUE(Enabled(Basic::DuplicateId));
    // Delete does nothing either when asked directly.
    Command(Basic::DeleteSceneId);
    EXPECT_EQ(File().GetTotalScenes(), 1);
    EXPECT_EQ(File().GetUndoList().GetTotalCommands(), 0);
}

// A new scene goes at the end, named for the count, alone in the selection;
// undo takes it away and leaves the selection to the file. The undo and
// redo items follow each step.
TEST_F(ZANBasicViewSceneTest, InsertSceneAndTheUndoAndRedoItems)
{
    EXPECT_EQ(Item(View(), MJUIStandardCommand::EditUndo),
              (Names{"Enable 30 0", "Text 30 Can't Undo\tCtrl+Z"}));
    EXPECT_EQ(Item(View(), MJUIStandardCommand::EditRedo),
              (Names{"Enable 31 0", "Text 31 Can't Redo\tCtrl+Y"}));
    MakeScenes(3, {0, 2});
    EXPECT_EQ(SceneNames(File()), (Names{"Scene 1", "Scene 2", "Scene 3"}));

    const int commands = File().GetUndoList().GetTotalCommands();
    Command(Basic::InsertSceneId);
    EXPECT_EQ(SceneNames(File()), (Names{"Scene 1", "Scene 2", "Scene 3", "Scene 4"}));
    EXPECT_EQ(Selected(File()), (Names{"Scene 4"}));
    EXPECT_EQ(File().GetUndoList().GetTotalCommands(), commands + 1);
    EXPECT_EQ(Item(View(), MJUIStandardCommand::EditUndo),
              (Names{"Enable 30 1", "Text 30 &Undo Insert Scene\tCtrl+Z"}));

    Send(View(), MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo,
         MJUIEventNotification::EventCommand);
    EXPECT_EQ(SceneNames(File()), (Names{"Scene 1", "Scene 2", "Scene 3"}));
    // The selection of before the insertion does not come back.
    EXPECT_NE(Selected(File()), (Names{"Scene 1", "Scene 3"}));
    EXPECT_EQ(Item(View(), MJUIStandardCommand::EditRedo),
              (Names{"Enable 31 1", "Text 31 &Redo Insert Scene\tCtrl+Y"}));

    // Undone to the start: nothing left to undo.
    while (File().GetUndoList().GetCurrentCommandIndex() > 0)
        File().GetUndoList().UndoCommand();
    EXPECT_EQ(Item(View(), MJUIStandardCommand::EditUndo),
              (Names{"Enable 30 0", "Text 30 Can't Undo\tCtrl+Z"}));
}

// Which scene is selected after a deletion: the one before the lowest
// removed, or the new first one.
TEST_F(ZANBasicViewSceneTest, DeleteScenesSelectsTheOneBefore)
{
    const struct
    {
        std::vector<int> selected;
        Names left;
        Names selectedAfter;
    } cases[] = {
        {{1, 2}, {"Scene 1", "Scene 4"}, {"Scene 1"}},
        {{2, 1}, {"Scene 1", "Scene 4"}, {"Scene 1"}},
        {{0}, {"Scene 2", "Scene 3", "Scene 4"}, {"Scene 2"}},
        {{3}, {"Scene 1", "Scene 2", "Scene 3"}, {"Scene 3"}},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(expected.selected));
        MakeScenes(4, expected.selected);
        ASSERT_TRUE(Enabled(Basic::DeleteSceneId));
        Command(Basic::DeleteSceneId);
        EXPECT_EQ(SceneNames(File()), expected.left);
        EXPECT_EQ(Selected(File()), expected.selectedAfter);
        EXPECT_EQ(static_cast<const char*>(File().GetUndoList().GetCommandDescription(
                      File().GetUndoList().GetCurrentCommandIndex() - 1)),
                  std::string("Delete Scene"));
        // One undo brings every deleted scene back in its place.
        File().GetUndoList().UndoCommand();
        EXPECT_EQ(SceneNames(File()), (Names{"Scene 1", "Scene 2", "Scene 3", "Scene 4"}));
    }
    // Every scene selected: nothing may go.
    MakeScenes(4, {0, 1, 2, 3});
    EXPECT_FALSE(Enabled(Basic::DeleteSceneId));
    Command(Basic::DeleteSceneId);
    EXPECT_EQ(File().GetTotalScenes(), 4);
}

// Copy, Cut and Paste through the clipboard, Duplicate without it: the
// copies go straight after the selected scene.
TEST_F(ZANBasicViewSceneTest, CopyCutPasteAndDuplicateScenes)
{
    MakeScenes(3, {0});
    EXPECT_FALSE(Enabled(Basic::PasteId));
    const unsigned beeps = MJGetMessageBeepCount();
    Command(Basic::PasteId);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1) << "nothing to paste";
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);
    EXPECT_EQ(File().GetTotalScenes(), 3);

    Command(Basic::CopyId);
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), ZANOleDataSource::SelectionScenes);
    EXPECT_TRUE(Enabled(Basic::PasteId));
    MakeScenes(3, {1});
    Command(Basic::PasteId);
    Names names = SceneNames(File());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Scene 1");
    EXPECT_EQ(names[1], "Scene 2");
    EXPECT_EQ(names[3], "Scene 3");
    EXPECT_NE(names[2], "Scene 1") << "a pasted scene takes a name of its own";

    MakeScenes(4, {0});
    Command(Basic::DuplicateId);
    EXPECT_EQ(File().GetTotalScenes(), 5);
    EXPECT_EQ(SceneNames(File())[0], "Scene 1");
    EXPECT_EQ(SceneNames(File())[2], "Scene 2");
    EXPECT_EQ(static_cast<const char*>(File().GetUndoList().GetCommandDescription(
                  File().GetUndoList().GetCurrentCommandIndex() - 1)),
              std::string("Duplicate"));

    // Cut: a copy on the clipboard, the scene gone.
    MJDataSource::FlushClipboard();
    MakeScenes(5, {4});
    const std::string cut = SceneNames(File())[4];
    ASSERT_TRUE(Enabled(Basic::CutId));
    Command(Basic::CutId);
    EXPECT_EQ(File().GetTotalScenes(), 4);
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), ZANOleDataSource::SelectionScenes);
    const Names left = SceneNames(File());
    EXPECT_EQ(std::count(left.begin(), left.end(), cut), 0);
    MakeScenes(4, {0});
    Command(Basic::PasteId);
    EXPECT_EQ(File().GetTotalScenes(), 5);
    EXPECT_EQ(SceneNames(File())[2], left[1]) << "pasted straight after the first";
}

// A change recorded in two projects under one sequence number is undone and
// redone in both from either project's view.
TEST_F(ZANBasicViewSceneTest, LinkedUndoFromEitherProject)
{
    ZANBasicView& first = View();
    MJUITestElement fileNew(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::FileNew);
    MJUIEventNotification newFile(&fileNew, MJUIEventNotification::EventCommand);
    Frame().ProcessUINotification(&newFile);
    ZANBasicView* second = Frame().GetActiveView();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, &first);

    // A scene moved from the first project to the second, as one command in
    // each with the same sequence number.
    const int linked = Frame().GetNextUndoSequenceNumber();
    auto record = [&](ZANFile& file, const char* name, auto change)
    {
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        holder->SetDescription(name);
        holder->SetSequenceNumber(linked);
        MJEditor::MJCommand* command = file.GetUndoList().StartCommand(holder);
        change(command);
        file.GetUndoList().CommitCommand(command);
    };
    first.GetFile().GetSceneSelection().UnselectAll();
    Send(first, Basic::ms_guid, Basic::InsertSceneId, MJUIEventNotification::EventCommand);
    MJAutoInterface2<ZANScene> moved = first.GetFile().GetScene(1);
    record(first.GetFile(), "Move Scenes",
           [&](MJEditor::MJCommand* command) { first.GetFile().RemoveScene(1, command); });
    record(second->GetFile(), "Move Scenes",
           [&](MJEditor::MJCommand* command) { second->GetFile().InsertScene(moved, 1, command); });
    moved = nullptr;
    ASSERT_EQ(first.GetFile().GetTotalScenes(), 1);
    ASSERT_EQ(second->GetFile().GetTotalScenes(), 2);

    for (ZANBasicView* from : {&first, second})
    {
        SCOPED_TRACE(from == &first ? "from the first" : "from the second");
        EXPECT_EQ(Item(*from, MJUIStandardCommand::EditUndo),
                  (Names{"Enable 30 1", "Text 30 &Undo Move Scenes\tCtrl+Z"}));
        Send(*from, MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo,
             MJUIEventNotification::EventCommand);
        EXPECT_EQ(first.GetFile().GetTotalScenes(), 2);
        EXPECT_EQ(second->GetFile().GetTotalScenes(), 1);
        Send(*from, MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditRedo,
             MJUIEventNotification::EventCommand);
        EXPECT_EQ(first.GetFile().GetTotalScenes(), 1);
        EXPECT_EQ(second->GetFile().GetTotalScenes(), 2);
    }
}

// The view's temporary folder is private and goes with the view; where none
// can be made the user is told, and no folder is named.
TEST_F(ZANBasicViewSceneTest, TheTemporaryFolder)
{
    const char* folder = View().GetTemporaryFolder();
    ASSERT_NE(folder, nullptr);
    const std::string path = folder;
    EXPECT_TRUE(MJOSFile::IsFolder(path));
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the owner's alone";
    EXPECT_TRUE(m_script.GetMessageBoxes().size() <= 1u) << "only the player message";
    const std::size_t before = m_script.GetMessageBoxes().size();

    // A temporary folder that is not there.
    OndrelTestFolder scratch("ZANBasicViewSceneTest");
    ASSERT_TRUE(scratch.IsCreated());
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved != nullptr ? saved : "";
    const std::string missing = scratch.Join("missing");
    ASSERT_EQ(setenv("TMPDIR", missing.c_str(), 1), 0);
    {
        ZANBasicView view(&Frame());
        EXPECT_EQ(view.GetTemporaryFolder(), nullptr);
        ASSERT_EQ(m_script.GetMessageBoxes().size(), before + 1);
        EXPECT_NE(m_script.GetMessageBoxes().back().text.find(missing), std::string::npos)
            << m_script.GetMessageBoxes().back().text;
        EXPECT_FALSE(MJOSFile::Exists(missing));
    }
    if (saved != nullptr)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");

    Frame().SendMessage(MJMsg::Close);
    EXPECT_FALSE(MJOSFile::Exists(path)) << "removed with its view";
}
