#include "editor-basic/shell/ZANBasicMainFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basic/MJCommand.h"
#include "basic/MJEditObserver.h"
#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "file/MJWin32File.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowFrame.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSFileTypes.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSUserFolders.h"
#include "text/MJATextUIElementSource.h"
#include "tools/testing/OndrelPermissionChecks.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using namespace MJUIStandardCommand;

using Lines = std::vector<std::string>;

// The basic frame with each start-up step written down as it runs, with
// what the step can see of the steps before it.
class LoggingFrame : public ZANBasicMainFrame
{
public:
    static inline Lines* ms_log = nullptr;
    static inline bool ms_failCheck = false;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new LoggingFrame());
    }

    void InitialiseRegistryKey() override
    {
        Log("registry key");
        ZANBasicMainFrame::InitialiseRegistryKey();
    }
    void DisplaySplashScreen() override { Log("splash"); }
    void HideSplashScreen() override { Log("hide splash"); }
    void RegisterFileTypes() override
    {
        // The option sets are made and read before.
        Log(std::string("file types, options ") +
            (ZANGetEditorApp()->GetOptionsManager().GetOptions(ZANBasicOptions::ms_class_GUID)
                 ? "read"
                 : "missing"));
        ZANBasicMainFrame::RegisterFileTypes();
    }
    void InitialiseUIElementSources() override
    {
        Log("element sources");
        ZANBasicMainFrame::InitialiseUIElementSources();
    }
    bool CheckUIComponents() override
    {
        Log("check components");
        return !ms_failCheck && ZANBasicMainFrame::CheckUIComponents();
    }
    void InitialiseIconAndTitle() override
    {
        Log(std::string("icon and title, main window ") +
            (ZANGetEditorApp()->GetMainWnd() == this ? "set" : "not set"));
        ZANBasicMainFrame::InitialiseIconAndTitle();
    }
    void CreateUIElements() override
    {
        Log(std::string("ui elements, window ") + (IsWindow() ? "made" : "missing") + ", files " +
            std::to_string(GetTotalOpenFiles()));
        ZANBasicMainFrame::CreateUIElements();
    }
    void LoadInitialFiles() override
    {
        Log(std::string("initial files, window ") + (IsWindowVisible() ? "shown" : "hidden"));
        ZANBasicMainFrame::LoadInitialFiles();
    }
    void CheckFlashPlayerVersion(bool warn) override
    {
        Log(std::string("player check ") + (warn ? "warns" : "quiet"));
        ZANBasicMainFrame::CheckFlashPlayerVersion(warn);
    }

private:
    void Log(const std::string& line)
    {
        if (ms_log != nullptr)
            ms_log->push_back(line);
    }
};

// A view component of a category, made or not.
class FakeTimelineView : public IZANTimelineView, public MJReferenceClass2
{
public:
    const MJOSGUID& GetComponentGUID() const override { return m_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect&, MJWnd*, unsigned) override { return false; }
    MJWnd* GetWindow() override { return nullptr; }

private:
    MJOSGUID m_GUID = {0x7E570001u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
};

// An editor whose only plug-in is the frame: the basic one, or the logging
// one; optionally with a timeline view factory that makes nothing or a view.
class FrameEditorApp : public ZANEditorApp
{
public:
    bool m_logging = false;
    int m_timelineViews = -1; // -1 no factory, 0 a factory that fails, 1 one that works
    // Runs at each idle call of the message loop.
    std::function<void()> m_idle;

    bool OnIdle(long count) override
    {
        if (m_idle)
            m_idle();
        return ZANEditorApp::OnIdle(count);
    }

protected:
    void LoadPlugIns() override
    {
        if (m_logging)
        {
            MJAutoInterface2<IMJUIComponentFactory> factory(new ZANComponentFactory(
                ZANBasicMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
                "Logging Main Frame", 100, &LoggingFrame::Create));
            GetComponentManager()->RegisterComponent(factory);
        }
        else
            ZANBasicMainFrame::RegisterObjectType(GetComponentManager());
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
        if (m_timelineViews >= 0)
        {
            MJAutoInterface2<IMJUIComponentFactory> views(
                new ZANComponentFactory(MJOSGUID{0x7E570001u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
                                        ZANComponentManager::ms_timeline_view_GUID, "Timeline", 100,
                                        m_timelineViews == 0 ? &NoView : &AView));
            GetComponentManager()->RegisterComponent(views);
        }
    }

private:
    static MJAutoInterface2<IMJUIComponent> NoView() { return {}; }
    static MJAutoInterface2<IMJUIComponent> AView()
    {
        return MJAutoInterface2<IMJUIComponent>(new FakeTimelineView());
    }
};

class ZANBasicMainFrameTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_script = std::make_unique<MJDialogScript>();
        MJDialogService::SetScript(m_script.get());
        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName(
            (std::string("App") + ::testing::UnitTest::GetInstance()->current_test_info()->name())
                .c_str());
        LoggingFrame::ms_log = &m_log;
        LoggingFrame::ms_failCheck = false;
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        LoggingFrame::ms_log = nullptr;
        MJDialogService::SetScript(nullptr);
        m_script.reset();
        MJGuiTest::TearDown();
    }

    ZANBasicMainFrame& Frame() { return dynamic_cast<ZANBasicMainFrame&>(*m_app->GetMainFrame()); }

    // The application's message loop, which should end once the frame has
    // gone. Should the loop go idle with the frame gone and no quit on its
    // way, a quit with another code ends it, so that the fault fails the
    // test instead of hanging it. Answers Run's exit code.
    static constexpr int ms_stuck = 99;
    int RunUntilTheFrameGoes()
    {
        ZANBasicMainFrame& frame = Frame();
        m_app->m_idle = [&frame]
        {
            MJMessage msg;
            if (!frame.IsWindow() && !MJMessageQueue::PeekMessage(msg, MJPeek::NoRemove, nullptr,
                                                                  MJMsg::Quit, MJMsg::Quit))
                MJMessageQueue::PostQuitMessage(ms_stuck);
        };
        return m_app->Run();
    }

    // The ids of a menu's or bar's items, 0 for a separator.
    static std::vector<int> Ids(const MJUIElementMenu& menu)
    {
        std::vector<int> ids;
        for (int i = 0; i < menu.GetTotalItems(); ++i)
            ids.push_back(menu.GetElement(i) != nullptr ? menu.GetElement(i)->GetId() : 0);
        return ids;
    }
    static std::vector<int> Ids(const MJUIToolBar& bar)
    {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetTotalUIElements(); ++i)
            ids.push_back(bar.GetUIElement(i) != nullptr ? bar.GetUIElement(i)->GetId() : 0);
        return ids;
    }

    Lines m_log;
    std::unique_ptr<MJDialogScript> m_script;
    std::unique_ptr<FrameEditorApp> m_app;
};
} // namespace

TEST_F(ZANBasicMainFrameTest, StartUpRunsItsStepsInOrder)
{
    m_app->m_logging = true;
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_log, (Lines{"registry key", "splash", "file types, options read", "element sources",
                            "check components", "icon and title, main window set",
                            "ui elements, window made, files 1", "initial files, window shown",
                            "player check warns", "hide splash"}));
    // The frame is a notification target of the manager from start-up on, and
    // the standard commands' source is there.
    EXPECT_NE(MJUIManager::GetManager()->GetElementSource(MJUIStandardElementSource::ms_guid),
              nullptr);
    // The text format commands are there for the text controllers to answer.
    MJUIElementSource* text =
        MJUIManager::GetManager()->GetElementSource(MJATextUIElementSource::ms_guid);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetElementById(MJATextUIElementSource::BoldId), nullptr);
    EXPECT_STREQ(m_app->GetRegistryKey(), "Brannock Fields");

    // No movie player: version 0 and one message, the program going on.
    EXPECT_EQ(Frame().GetFlashPlayerVersionInstalled(), 0);
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script->GetMessageBoxes()[0].text.rfind(
                  "Flash Player not installed. The preview will be unavailable.\n", 0),
              0u);
    EXPECT_EQ(m_script->GetMessageBoxes()[0].style & 0xF, MJMB::OK);
}

// A view component that cannot be made ends start-up before any window is
// made; one that can be made lets the frame start.
TEST_F(ZANBasicMainFrameTest, StartUpStopsWhenAViewCannotBeMade)
{
    m_app->m_logging = true;
    m_app->m_timelineViews = 0;
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_EQ(m_log.back(), "check components");
    EXPECT_TRUE(m_script->GetMessageBoxes().empty());
    EXPECT_FALSE(Frame().IsWindow());
    m_app->ExitInstance();

    m_log.clear();
    m_app = std::make_unique<FrameEditorApp>();
    m_app->m_timelineViews = 1;
    EXPECT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(Frame().IsWindow());
}

TEST_F(ZANBasicMainFrameTest, MenusAndToolbarHoldTheStandardCommands)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ASSERT_NE(frame.GetMenuBarWnd(), nullptr);
    const MJUIToolBar& menuBar = frame.GetMenuBarWnd()->GetToolBar();
    ASSERT_EQ(menuBar.GetTotalUIElements(), 3);
    const auto* file = dynamic_cast<const MJUIElementMenu*>(menuBar.GetUIElement(0));
    const auto* edit = dynamic_cast<const MJUIElementMenu*>(menuBar.GetUIElement(1));
    const auto* scene = dynamic_cast<const MJUIElementMenu*>(menuBar.GetUIElement(2));
    ASSERT_TRUE(file != nullptr && edit != nullptr && scene != nullptr);
    EXPECT_EQ(file->GetElementMenuText(), MJString("File"));
    EXPECT_EQ(edit->GetElementMenuText(), MJString("Edit"));
    EXPECT_EQ(scene->GetElementMenuText(), MJString("Scene"));
    // The basic source's scene commands.
    EXPECT_EQ(Ids(*scene), (std::vector<int>{2, 3, 0, 4, 5, 6, 7}));
    for (int i = 0; i < scene->GetTotalItems(); ++i)
    {
        if (scene->GetElement(i) != nullptr)
        {
            EXPECT_EQ(scene->GetElement(i)->GetSourceGUID(), ZANBasicUIElementSource::ms_guid);
        }
    }
    EXPECT_EQ(Ids(*file), (std::vector<int>{FileNew, FileOpen, FileClose, 0, FileSave, FileSaveAs,
                                            0, FilePublish, FilePublishQuick, 0,
                                            FileRecentFilesMenu, 0, FileExit}));
    EXPECT_EQ(Ids(*edit), (std::vector<int>{EditUndo, EditRedo, 0, EditCut, EditCopy, EditPaste,
                                            EditPasteSpecial, EditDuplicate}));
    for (int i = 0; i < file->GetTotalItems(); ++i)
    {
        if (file->GetElement(i) != nullptr)
        {
            EXPECT_EQ(file->GetElement(i)->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
        }
    }
    // Recent Files lists the names, most recent first, when it opens.
    auto* recent = dynamic_cast<MJUIElementMenu*>(file->GetElement(10));
    ASSERT_NE(recent, nullptr);
    frame.AddFilenameToRecentList("/projects/first.zan");
    frame.AddFilenameToRecentList("/projects/second.zan");
    MJUIEventNotification popup(recent, MJUIEventNotification::EventMenuPopup);
    EXPECT_TRUE(frame.ProcessUINotification(&popup));
    ASSERT_EQ(recent->GetTotalItems(), 2);
    EXPECT_EQ(recent->GetElement(0)->GetElementMenuText(), MJString("&1 /projects/second.zan"));
    EXPECT_EQ(recent->GetElement(1)->GetElementMenuText(), MJString("&2 /projects/first.zan"));
    ASSERT_NE(frame.GetToolBarWnd(), nullptr);
    EXPECT_EQ(Ids(frame.GetToolBarWnd()->GetToolBar()),
              (std::vector<int>{FileNew, FileOpen, FileSave, 0, EditUndo, EditRedo, 0, FilePublish,
                                FilePublishQuick}));
    EXPECT_NE(frame.GetStatusBarWnd(), nullptr);
}

// A button is all picture: every command on the bars has one, or a user sees
// a blank button.
TEST_F(ZANBasicMainFrameTest, EveryCommandOnTheBarsHasAPicture)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    for (const MJUIDockingToolbar* bar : {frame.GetToolBarWnd(), frame.GetBasicBarWnd()})
    {
        ASSERT_NE(bar, nullptr);
        const MJUIToolBar& buttons = bar->GetToolBar();
        ASSERT_GT(buttons.GetTotalUIElements(), 0);
        for (int i = 0; i < buttons.GetTotalUIElements(); ++i)
        {
            const auto* command = dynamic_cast<const MJUIElementCommand*>(buttons.GetUIElement(i));
            if (command == nullptr)
                continue;
            SCOPED_TRACE("command " + std::to_string(command->GetId()));
            MJAutoPtr2<MJBitmap> picture;
            EXPECT_TRUE(command->GetCommandBitmap(MJDrawSize(16, 15), picture));
            EXPECT_TRUE(picture);
        }
    }
}

TEST_F(ZANBasicMainFrameTest, IdentityVersionAndFileType)
{
    MJAutoInterface2<IMJUIComponent> component = ZANBasicMainFrame::Create();
    auto* frame = dynamic_cast<ZANBasicMainFrame*>(component.Get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetAppVersion(), 0x01000000u);
    EXPECT_EQ(frame->GetAppVersionString(), MJString("1.0"));
    EXPECT_EQ(frame->GetAppName(), MJString("ZAN Basic Editor"));
    EXPECT_EQ(frame->GetMaximumRecentFilenames(), 8);
    EXPECT_EQ(frame->GetFileExtension(), MJString("zan"));
    EXPECT_EQ(frame->GetLoadFileFilter(), MJString("ZAN Files (*.zan)|*.zan|All Files (*.*)|*.*|"));
    EXPECT_EQ(frame->GetSaveFileFilter(), MJString("ZAN Files (*.zan)|*.zan|"));
    EXPECT_TRUE(frame->IsMDIApplication());
    EXPECT_EQ(frame->GetTotalOpenFiles(), 0);
    EXPECT_FALSE(frame->CreateData(0));
    EXPECT_EQ(frame->GetNextUndoSequenceNumber(), 1);
    EXPECT_EQ(frame->GetNextUndoSequenceNumber(), 2);

    m_app->InitialiseHostServices();
    ZANBasicMainFrame::RegisterObjectType(m_app->GetComponentManager());
    MJAutoInterface2<ZANComponentManager> manager = m_app->GetComponentManager();
    bool found = false;
    for (int i = 0; i < manager->GetTotalComponents(); ++i)
    {
        MJAutoInterface2<IMJUIComponentFactory> factory = manager->GetComponentFactory(i);
        if (factory->GetClassGUID() != ZANBasicMainFrame::ms_class_GUID)
            continue;
        found = true;
        EXPECT_EQ(factory->GetCategoryGUID(), ZANComponentManager::ms_main_frame_GUID);
        EXPECT_EQ(factory->GetName(), MJString("Basic Main Frame"));
        EXPECT_EQ(factory->GetPriority(), 100);
    }
    EXPECT_TRUE(found);
}

// Start-up registers the project file type with the desktop: a MIME type
// for "*.zan" and an entry that opens such files with this program.
TEST_F(ZANBasicMainFrameTest, TheDesktopOpensProjectFilesWithThisProgram)
{
    // A data folder of its own: other programs of the test run register too.
    OndrelTestFolder dataFolder("ZANBasicFileTypes");
    ASSERT_TRUE(dataFolder.IsCreated());
    // The variable points here for the rest of the program, whose own
    // temporary folder goes at its end.
    dataFolder.Keep();
    const std::string data = dataFolder.GetPath();
    ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
    std::vector<std::vector<std::string>> tools;
    MJOSFileTypes::SetToolRunner(
        [&](const std::vector<std::string>& arguments)
        {
            tools.push_back(arguments);
            return true;
        });
    const bool started = m_app->InitInstance();
    // The desktop is told once the main window is painted and nothing else
    // waits, not before.
    Pump();
    EXPECT_TRUE(tools.empty()) << "the desktop's tools ran before the window was painted";
    MJOSClock::AdvanceTestTime(10);
    Pump();
    MJOSFileTypes::SetToolRunner({});
    ASSERT_TRUE(started);

    const std::string program = MJOSPath::GetApplicationPath();
    std::string entry;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(data + "/applications/ondrel-zan.document.desktop", entry));
    // Named after the application, with the program's picture that lies beside it.
    EXPECT_NE(
        entry.find(std::string("\nName=") + static_cast<const char*>(m_app->GetAppName()) + "\n"),
        std::string::npos)
        << entry;
    const std::string icon = MJOSPath::Join(MJOSPath::GetFolder(program), "ZANEditor.svg");
    EXPECT_NE(entry.find("\nIcon=" + icon + "\n"), std::string::npos) << entry;
    EXPECT_TRUE(MJOSFile::IsFile(icon));
    EXPECT_NE(entry.find("\nExec=\"" + program + "\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-zan.document;\n"), std::string::npos) << entry;
    std::string mime;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(data + "/mime/packages/ondrel-file-types.xml", mime));
    EXPECT_NE(mime.find("<mime-type type=\"application/x-zan.document\">"), std::string::npos);
    EXPECT_NE(mime.find("<comment>ZAN File</comment>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.zan\"/>"), std::string::npos);
    EXPECT_FALSE(tools.empty()) << "the desktop's indexes are brought up to date";
}

// The window opens with one untouched new file in a maximised document
// window, titled with the file's name.
TEST_F(ZANBasicMainFrameTest, TheFrameOpensWithANewFile)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    ZANFile& file = frame.GetOpenFile(0);
    EXPECT_TRUE(file.IsNewFile());
    EXPECT_EQ(frame.GetActiveFile(), &file);
    ZANBasicMDIChild* child = frame.GetFileMDIChild(&file);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsZoomed());
    EXPECT_EQ(child->GetWindowText(), std::string(static_cast<const char*>(file.GetFilename())));
    EXPECT_EQ(frame.GetWindowText(), "Untitled 1.zan - ZAN Editor");
    // The window's icon, small and big, is the program's picture.
    const std::intptr_t icon = frame.SendMessage(MJMsg::GetIcon, MJIconBig);
    EXPECT_EQ(frame.SendMessage(MJMsg::GetIcon, MJIconSmall), icon);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(MJGetIconPicture(icon, png));
    MJBitmap picture = MJBitmap::FromEncoded(png.data(), png.size());
    EXPECT_EQ(picture.GetSize(), MJDrawSize(48, 48));
    EXPECT_EQ(frame.GetFileView(&file), frame.GetActiveView());
}

// A main window closed maximised comes back maximised; one closed minimised
// comes back in its normal state.
TEST_F(ZANBasicMainFrameTest, TheWindowPlacementIsRestored)
{
    struct Case
    {
        MJShow state;
        MJWindowPlacement::Placement stored;
        bool zoomed;
    };
    int run = 0;
    for (const Case& c : {Case{MJShow::ShowMaximized, MJWindowPlacement::Maximized, true},
                          Case{MJShow::Minimize, MJWindowPlacement::Minimized, false},
                          Case{MJShow::ShowNormal, MJWindowPlacement::Normal, false}})
    {
        SCOPED_TRACE(c.stored);
        const std::string name = "AppPlacement" + std::to_string(++run);
        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName(name.c_str());
        ASSERT_TRUE(m_app->InitInstance());
        Frame().ShowWindow(c.state);
        Frame().DestroyWindow();
        EXPECT_EQ(ZANBasicOptions::Get()->GetMainWindowPlacement().GetPlacement(), c.stored);
        m_app->ExitInstance();

        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName(name.c_str());
        ASSERT_TRUE(m_app->InitInstance());
        EXPECT_EQ(Frame().IsZoomed(), c.zoomed);
        EXPECT_FALSE(Frame().IsIconic());
        EXPECT_TRUE(Frame().IsWindowVisible());
        m_app->ExitInstance();
        m_app.reset();
    }
    m_app = std::make_unique<FrameEditorApp>();
}

// With no options stored, the main window takes four fifths of the primary
// screen's work area, centred (no less than the stored default where the
// screen has room), and the timeline room for four rows; the next start
// keeps what the first one left.
TEST_F(ZANBasicMainFrameTest, TheFirstStartFillsMostOfTheScreen)
{
    struct Case
    {
        MJDrawRect work;
        MJDrawRect expected;
    };
    int run = 0;
    for (const Case& c : {Case{Rect(0, 40, 2000, 1200), Rect(200, 156, 1800, 1084)},
                          Case{Rect(0, 0, 900, 700), Rect(50, 50, 850, 650)},
                          Case{Rect(0, 0, 640, 480), Rect(0, 0, 640, 480)}})
    {
        SCOPED_TRACE(++run);
        MJMonitorInfo other;
        other.monitor = other.work = Rect(-1000, 0, 0, 800);
        MJMonitorInfo primary;
        primary.monitor = MJDrawRect(c.work.left, 0, c.work.right, c.work.bottom);
        primary.work = c.work;
        primary.primary = true;
        MJWindowManager::SetMonitors({other, primary});
        const std::string name = "AppFirstStart" + std::to_string(run);
        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName(name.c_str());
        ASSERT_TRUE(m_app->InitInstance());
        EXPECT_TRUE(ZANBasicOptions::Get()->IsFirstStart());
        EXPECT_EQ(Frame().GetPlacement(), c.expected);
        EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineHeight(),
                  ZANTimelineView::GetHeightForRows(4));
        Frame().DestroyWindow();
        m_app->ExitInstance();

        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName(name.c_str());
        ASSERT_TRUE(m_app->InitInstance());
        EXPECT_FALSE(ZANBasicOptions::Get()->IsFirstStart());
        EXPECT_EQ(Frame().GetPlacement(), c.expected);
        EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineHeight(),
                  ZANTimelineView::GetHeightForRows(4));
        m_app->ExitInstance();
        m_app.reset();
    }
    m_app = std::make_unique<FrameEditorApp>();
}

// Exit, chosen or typed as Alt+F then X, the close box and a close message
// each take the frame down and end the program's message loop with code 0.
TEST_F(ZANBasicMainFrameTest, ExitAndTheCloseBoxEndTheMessageLoop)
{
    enum class Way
    {
        Exit,
        CloseBox,
        CloseMessage,
        ExitKeys
    };
    for (Way way : {Way::Exit, Way::CloseBox, Way::CloseMessage, Way::ExitKeys})
    {
        SCOPED_TRACE(static_cast<int>(way));
        m_app = std::make_unique<FrameEditorApp>();
        m_app->SetAppName("AppExit");
        ASSERT_TRUE(m_app->InitInstance());
        ZANBasicMainFrame& frame = Frame();
        ASSERT_TRUE(frame.IsWindowVisible());
        switch (way)
        {
        case Way::Exit:
        {
            MJUITestElement exit(MJUIStandardElementSource::ms_guid, FileExit);
            MJUIEventNotification command(&exit, MJUIEventNotification::EventCommand);
            ASSERT_TRUE(MJUIManager::GetManager()->NotifyTargets(&command));
            break;
        }
        case Way::CloseBox:
        {
            MJDrawRect box;
            for (const MJCaptionButton& button : MJWindowFrame::GetCaptionButtons(frame))
                if (button.hit == MJHitClose)
                    box = button.rect;
            ASSERT_GT(box.Width(), 0);
            const MJDrawRect window = frame.GetWindowRect();
            const MJDrawPoint point(window.left + (box.left + box.right) / 2,
                                    window.top + (box.top + box.bottom) / 2);
            MJInput::MouseMove(point);
            MJInput::Click(MJMouseButton::Left, point);
            break;
        }
        case Way::CloseMessage:
            ASSERT_TRUE(frame.PostMessage(MJMsg::Close));
            break;
        case Way::ExitKeys:
            // X waits in the queue for the File menu's own loop.
            frame.SetFocus();
            MJInput::KeyDown(MJVK::Menu);
            MJInput::KeyPress('F');
            MJInput::KeyUp(MJVK::Menu);
            MJInput::KeyPress('X');
            break;
        }
        const MJWindowHandle handle = frame.GetHandle();
        // Run ends with the application's shut-down, which releases the frame.
        EXPECT_EQ(RunUntilTheFrameGoes(), 0);
        EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
        EXPECT_EQ(m_app->GetMainWnd(), nullptr);
        m_app.reset();
    }
    m_app = std::make_unique<FrameEditorApp>();
}

namespace
{
// A command recorded in the file's undo list, with a sequence number.
void Edit(ZANFile& file, int sequence = 0)
{
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand());
    command->SetSequenceNumber(sequence);
    MJEditor::MJCommand* started = file.GetUndoList().StartCommand(command);
    file.GetUndoList().CommitCommand(started);
}

void Notify(ZANBasicMainFrame& frame, int id, MJUIEventNotification::EventType type)
{
    MJUITestElement element(MJUIStandardElementSource::ms_guid, id);
    MJUIEventNotification notification(&element, type);
    frame.ProcessUINotification(&notification);
}
} // namespace

// New adds a document window with the next new file; only the first one is
// maximised. Close takes the active one away.
TEST_F(ZANBasicMainFrameTest, NewAndCloseFiles)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ZANFile& first = frame.GetOpenFile(0);
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    ZANFile& second = frame.GetOpenFile(1);
    EXPECT_EQ(frame.GetActiveFile(), &second);
    EXPECT_NE(first.GetFilename(), second.GetFilename());
    ZANBasicMDIChild* child = frame.GetFileMDIChild(&second);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_EQ(child->GetWindowText(), std::string(static_cast<const char*>(second.GetFilename())));

    // A file that no window shows has no view.
    ZANFile stray;
    EXPECT_EQ(frame.GetFileView(&stray), nullptr);
    EXPECT_EQ(frame.GetFileMDIChild(&stray), nullptr);

    Notify(frame, FileClose, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    EXPECT_EQ(&frame.GetOpenFile(0), &first);
    EXPECT_TRUE(m_script->GetMessageBoxes().size() == 1) << "an untouched file closes unasked";
}

// Closing the frame asks about each modified file in turn: No closes it,
// Cancel stops the close with that file and the ones after it still open.
TEST_F(ZANBasicMainFrameTest, CancelWhileClosingKeepsTheRemainingFiles)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 3);
    for (int i = 0; i < 3; ++i)
        Edit(frame.GetOpenFile(i));
    const size_t before = m_script->GetMessageBoxes().size();

    m_script->AnswerMessageBox(MJID::No);
    m_script->AnswerMessageBox(MJID::Cancel);
    frame.SendMessage(MJMsg::Close);
    EXPECT_TRUE(frame.IsWindow());
    EXPECT_EQ(m_script->GetMessageBoxes().size(), before + 2);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(frame.GetOpenFile(i).IsDirty()) << i;

    // Closing a modified document window on its own asks too; Cancel keeps it.
    MJUIMDIChildWnd* active = frame.GetMDIClientWnd()->GetActiveChild();
    ASSERT_NE(active, nullptr);
    m_script->AnswerMessageBox(MJID::Cancel);
    active->SendMessage(MJMsg::Close);
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), before + 3);

    // A modified window closed from behind the active one is asked about,
    // and comes to the front for the question, though the active file is
    // saved.
    ZANFile* front = frame.GetActiveFile();
    ZANFile* back = front == &frame.GetOpenFile(0) ? &frame.GetOpenFile(1) : &frame.GetOpenFile(0);
    MJUIMDIChildWnd* behind = frame.GetFileMDIChild(back);
    front->GetUndoList().SetSaved();
    ASSERT_FALSE(front->IsDirty());
    ASSERT_TRUE(back->IsDirty());
    m_script->AnswerMessageBox(MJID::Cancel);
    behind->SendMessage(MJMsg::Close);
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), before + 4);
    EXPECT_EQ(frame.GetMDIClientWnd()->GetActiveChild(), behind);
    Edit(*front);

    // No to both: the frame goes.
    m_script->AnswerMessageBox(MJID::No);
    m_script->AnswerMessageBox(MJID::No);
    frame.SendMessage(MJMsg::Close);
    EXPECT_FALSE(frame.IsWindow());
    EXPECT_EQ(m_script->GetMessageBoxes().size(), before + 6);
}

// A command recorded in two files under one sequence number is undone and
// redone in both from either file; a command of its own touches one file.
TEST_F(ZANBasicMainFrameTest, LinkedUndoAndRedoAcrossFiles)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ZANFile& first = frame.GetOpenFile(0);
    ZANFile& second = frame.GetOpenFile(1);
    const int linked = frame.GetNextUndoSequenceNumber();
    Edit(first, linked);
    Edit(second, linked);
    Edit(first, 0);
    ASSERT_EQ(frame.GetActiveFile(), &second);

    // From the second file: both linked commands go; the first file's own
    // later command blocks nothing there, as its last command is another.
    Notify(frame, EditUndo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(second.GetUndoList().GetCurrentCommandIndex(), 0);
    EXPECT_EQ(first.GetUndoList().GetCurrentCommandIndex(), 2);

    Notify(frame, EditRedo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(second.GetUndoList().GetCurrentCommandIndex(), 1);
    EXPECT_EQ(first.GetUndoList().GetCurrentCommandIndex(), 2);

    // From the first file: its own command alone, then the linked pair.
    frame.GetMDIClientWnd()->ActivateChild(frame.GetFileMDIChild(&first));
    ASSERT_EQ(frame.GetActiveFile(), &first);
    Notify(frame, EditUndo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(first.GetUndoList().GetCurrentCommandIndex(), 1);
    EXPECT_EQ(second.GetUndoList().GetCurrentCommandIndex(), 1);
    Notify(frame, EditUndo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(first.GetUndoList().GetCurrentCommandIndex(), 0);
    EXPECT_EQ(second.GetUndoList().GetCurrentCommandIndex(), 0);
    Notify(frame, EditRedo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(first.GetUndoList().GetCurrentCommandIndex(), 1);
    EXPECT_EQ(second.GetUndoList().GetCurrentCommandIndex(), 1);
}

// A file that cannot be read reports why and leaves the open documents as
// they were; naming a file that is open shows its window.
TEST_F(ZANBasicMainFrameTest, OpeningLeavesTheOpenDocumentsAlone)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ZANFile& first = frame.GetOpenFile(0);
    Edit(first);
    const size_t before = m_script->GetMessageBoxes().size();

    frame.LoadFile("/no/such/folder/damaged.zan");
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_TRUE(first.IsDirty());
    ASSERT_EQ(m_script->GetMessageBoxes().size(), before + 1);
    EXPECT_NE(m_script->GetMessageBoxes().back().text.find("damaged.zan"), std::string::npos);

    const std::string name = static_cast<const char*>(first.GetFilename());
    frame.LoadFile(name.c_str());
    EXPECT_EQ(frame.GetActiveFile(), &first);
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), before + 1);
}

// The basic source's elements, as the frames that show them find them.
TEST(ZANBasicUIElementSourceTest, TheBasicCommandsAndTheColourDropDown)
{
    ZANBasicUIElementSource source;
    EXPECT_EQ(source.GetGUID(), ZANBasicMainFrame::ms_basic_source_GUID);
    const struct
    {
        int id;
        const char* name;
    } cases[] = {{30, "Options..."}, {52, "Run Last Published"}, {201, "Background Colour"}};
    for (const auto& expected : cases)
    {
        MJUIElement* element = source.GetElementById(expected.id);
        ASSERT_NE(element, nullptr) << expected.id;
        EXPECT_EQ(element->GetSourceGUID(), ZANBasicUIElementSource::ms_guid);
        EXPECT_STREQ(element->GetElementName(), expected.name);
    }
    EXPECT_NE(dynamic_cast<MJUIColourDropDown*>(source.GetElementById(201)), nullptr);
}

// Run Last Published runs the movie of the file published last while that
// file is open; once its window is closed the frame forgets it and beeps.
TEST_F(ZANBasicMainFrameTest, RunLastPublishedFollowsThePublishedFile)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ZANFile& second = frame.GetOpenFile(1);
    MJUITestElement run(ZANBasicMainFrame::ms_basic_source_GUID,
                        ZANBasicUIElementSource::RunLastPublishedId);
    auto command = [&]
    {
        MJUIEventNotification notification(&run, MJUIEventNotification::EventCommand);
        return frame.ProcessUINotification(&notification);
    };

    // Nothing published: a beep.
    unsigned beeps = MJGetMessageBeepCount();
    EXPECT_TRUE(command());
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Exclamation);

    // Published without a path: the view says the movie cannot be opened.
    frame.SetLastPublished(&second);
    const size_t boxes = m_script->GetMessageBoxes().size();
    EXPECT_TRUE(command());
    ASSERT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
    EXPECT_NE(m_script->GetMessageBoxes().back().text.find("has not been published"),
              std::string::npos);

    // The published file's window goes: the frame no longer holds it.
    frame.GetMDIClientWnd()->ActivateChild(frame.GetFileMDIChild(&second));
    Notify(frame, FileClose, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    EXPECT_EQ(frame.GetLastPublished(), nullptr);
    beeps = MJGetMessageBeepCount();
    EXPECT_TRUE(command());
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
}

namespace
{
// Gives the file a frame rate as the user would, as one command.
void SetFrameRate(ZANFile& file, int rate)
{
    ZANMovieProperties properties = file.GetMovieProperties();
    properties.SetFrameRate(rate);
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand());
    MJEditor::MJCommand* started = file.GetUndoList().StartCommand(command);
    file.SetMovieProperties(properties, started);
    file.GetUndoList().CommitCommand(started);
}

MJFileDialogAnswer Chosen(const std::string& path)
{
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    return answer;
}
} // namespace

// The main window's title names the active movie, by its file's name
// without the folder, before the program's: it follows a new file, the
// activation of another window, Save As and closing, and is the program's
// name alone once no movie is open. Messages keep the program's name.
TEST_F(ZANBasicMainFrameTest, TheMainWindowNamesTheActiveMovie)
{
    const OndrelTestFolder temporary("ZANBasicTitle");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string path = temporary.GetPath() + "/banner.zan";
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    EXPECT_EQ(frame.GetWindowText(), "Untitled 1.zan - ZAN Editor");
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    EXPECT_EQ(frame.GetWindowText(), "Untitled 2.zan - ZAN Editor");
    frame.GetMDIClientWnd()->ActivateChild(frame.GetFileMDIChild(&frame.GetOpenFile(0)));
    EXPECT_EQ(frame.GetWindowText(), "Untitled 1.zan - ZAN Editor");

    m_script->AnswerFileDialog(Chosen(path));
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(frame.GetWindowText(), "banner.zan - ZAN Editor");

    const size_t boxes = m_script->GetMessageBoxes().size();
    frame.LoadFile("/no/such/folder/missing.zan");
    ASSERT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(m_script->GetMessageBoxes().back().caption, "ZAN Editor");

    Notify(frame, FileClose, MJUIEventNotification::EventCommand);
    EXPECT_EQ(frame.GetWindowText(), "Untitled 2.zan - ZAN Editor");
    frame.GetFileMDIChild(&frame.GetOpenFile(0))->SendMessage(MJMsg::Close);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 0);
    EXPECT_EQ(frame.GetWindowText(), "ZAN Editor");
}

// Save As writes the project under the chosen name, which the file then
// bears; opening that name again, once it is closed, reads it back into the
// untouched new file's window, or into a window of its own when the active
// file has been edited.
TEST_F(ZANBasicMainFrameTest, SaveAsThenOpenReadsTheProjectBack)
{
    const OndrelTestFolder temporary("ZANBasicSaveAs");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    const std::string path = folder + "/movie.zan";
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    ZANFile& second = frame.GetOpenFile(1);
    SetFrameRate(second, 12);
    ASSERT_TRUE(second.IsDirty());

    const size_t boxes = m_script->GetMessageBoxes().size();
    m_script->AnswerFileDialog(Chosen(path));
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_FALSE(m_script->GetFileDialogs().empty());
    EXPECT_TRUE(m_script->GetFileDialogs().back().save);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), boxes) << m_script->GetMessageBoxes().back().text;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(second.IsDirty());
    EXPECT_FALSE(second.IsDefaultFilename());
    EXPECT_EQ(std::string(static_cast<const char*>(second.GetFilename())), path);
    EXPECT_EQ(frame.GetFileMDIChild(&second)->GetWindowText(), path);
    ASSERT_NE(frame.RecentFilenameBegin(), frame.RecentFilenameEnd());
    EXPECT_EQ(std::string(static_cast<const char*>(*frame.RecentFilenameBegin())), path);

    // Closed, then opened again: the untouched first file's window takes it.
    Notify(frame, FileClose, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    ZANFile& first = frame.GetOpenFile(0);
    ASSERT_TRUE(first.IsNewFile());
    frame.LoadFile(path.c_str());
    EXPECT_EQ(m_script->GetMessageBoxes().size(), boxes);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    EXPECT_EQ(&frame.GetOpenFile(0), &first);
    EXPECT_EQ(first.GetMovieProperties().GetFrameRate(), 12);
    EXPECT_EQ(std::string(static_cast<const char*>(first.GetFilename())), path);
    EXPECT_FALSE(first.IsDirty());
    EXPECT_EQ(frame.GetFileMDIChild(&first)->GetWindowText(), path);

    // An edited active file keeps its window: a copy saved elsewhere opens
    // beside it.
    const std::string copy = folder + "/copy.zan";
    std::filesystem::copy_file(path, copy);
    SetFrameRate(first, 30);
    frame.LoadFile(copy.c_str());
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_EQ(first.GetMovieProperties().GetFrameRate(), 30);
    ZANFile* opened = frame.GetActiveFile();
    ASSERT_NE(opened, &first);
    EXPECT_EQ(opened->GetMovieProperties().GetFrameRate(), 12);
}

// Files that are not projects, or not there, are refused with a message
// that says why on its second line, and every open document stays as it
// was: the untouched new file too.
TEST_F(ZANBasicMainFrameTest, AFileThatCannotBeReadLeavesTheDocumentsAlone)
{
    const OndrelTestFolder temporary("ZANBasicForeign");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    std::vector<size_t> cuts;
    {
        std::ofstream(folder + "/text.zan") << "These are not the frames you are looking for.\n";
        std::ofstream(folder + "/short.zan") << "hi\n";
        std::ofstream(folder + "/empty.zan");
        std::filesystem::create_directory(folder + "/folder.zan");
        // A project cut short, as a full disk or a broken copy leaves it: in
        // its tag, in its header, half way and by its last byte.
        ZANFile project;
        ASSERT_TRUE(project.Save((folder + "/whole.zan").c_str(), nullptr));
        std::string whole;
        ASSERT_TRUE(MJOSFile::ReadWholeFile(folder + "/whole.zan", whole));
        cuts = {2, 11, 12, whole.size() / 2, whole.size() - 1};
        for (size_t cut : cuts)
            std::ofstream(folder + "/cut" + std::to_string(cut) + ".zan", std::ios::binary)
                << whole.substr(0, cut);
        // Not readable: the file itself, and a file in a folder that may not
        // be searched.
        std::filesystem::copy_file(folder + "/whole.zan", folder + "/locked.zan");
        std::filesystem::permissions(folder + "/locked.zan", std::filesystem::perms::none);
        std::filesystem::create_directory(folder + "/closed");
        std::filesystem::copy_file(folder + "/whole.zan", folder + "/closed/inside.zan");
        std::filesystem::permissions(folder + "/closed", std::filesystem::perms::none);
    }
    const std::string opening = "An error occured opening the file '";
    const std::string missing = "The file '";
    struct Case
    {
        std::string name;
        std::string first; // the message's start, before the path
        std::string reason;
        bool needsRefusal = false;
    };
    std::vector<Case> cases = {
        {"text.zan", opening, "It is not a project file."},
        {"short.zan", opening, "It is not a project file."},
        {"empty.zan", opening, "The file is empty."},
        {"folder.zan", opening, "It is a folder, not a file."},
        {"missing.zan", missing, "The folder is there, but it has no file of that name."},
        {"gone/missing.zan", missing, "The folder does not exist."},
        {"text.zan/inside.zan", missing, "The folder does not exist."},
        {"locked.zan", opening, "You do not have permission to read it.", true},
        // The file is there, though its status cannot be read.
        {"closed/inside.zan", opening, "You do not have permission to read it.", true},
    };
    for (size_t cut : cuts)
        cases.push_back(
            {"cut" + std::to_string(cut) + ".zan", opening, "The file is cut short or damaged."});

    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ZANFile& first = frame.GetOpenFile(0);
    const MJString untitled = first.GetFilename();
    // Root meets the permission checks too.
    OndrelPermissionChecks checks;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        if (c.needsRefusal && !OndrelPermissionChecks::RefusesReading(path))
        {
            std::cout << "Not checked, the file can be read here: " << c.name << "\n";
            continue;
        }
        const size_t boxes = m_script->GetMessageBoxes().size();
        frame.LoadFile(path.c_str());
        ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
        EXPECT_EQ(&frame.GetOpenFile(0), &first);
        EXPECT_TRUE(first.IsNewFile());
        EXPECT_TRUE(first.IsDefaultFilename());
        EXPECT_EQ(first.GetFilename(), untitled);
        EXPECT_EQ(first.GetTotalScenes(), 1);
        ASSERT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
        EXPECT_NE(m_script->GetMessageBoxes().back().text.find(path), std::string::npos);
        const std::string tail = c.first == missing ? "' does not exist" : "'";
        EXPECT_EQ(m_script->GetMessageBoxes().back().text, c.first + path + tail + "\n" + c.reason);
        EXPECT_EQ(frame.RecentFilenameBegin(), frame.RecentFilenameEnd());
    }
    std::filesystem::permissions(folder + "/closed", std::filesystem::perms::owner_all);
}

// A save that fails says so and leaves the file modified under its old
// name; the name it was to take goes nowhere, not into the recent list.
TEST_F(ZANBasicMainFrameTest, AFailedSaveKeepsTheFileModifiedUnderItsOldName)
{
    const OndrelTestFolder temporary("ZANBasicSaveFails");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ZANFile& file = frame.GetOpenFile(0);
    SetFrameRate(file, 15);
    const MJString untitled = file.GetFilename();

    // A folder, not a file, bears the second name; the third folder may not
    // be written; the disk fills up while the fourth is written.
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/taken.zan"));
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/locked"));
    std::filesystem::permissions(folder + "/locked", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    struct Case
    {
        std::string target;
        std::string reason;
        bool diskFull = false;
    };
    const Case cases[] = {
        {folder + "/no/such/folder/movie.zan", "The folder does not exist."},
        {folder + "/taken.zan", "It is a folder, not a file."},
        {folder + "/locked/movie.zan", "You do not have permission to write there."},
        {folder + "/full.zan", "The disk is full.", true},
        // A system folder that is there but takes no new file.
        {"/proc/sys/movie.zan", "You do not have permission to write there."},
    };
    // Root meets the permission checks too.
    OndrelPermissionChecks checks;
    for (const Case& c : cases)
    {
        const std::string& target = c.target;
        SCOPED_TRACE(target);
        if (c.target.find("/locked/") != std::string::npos &&
            !OndrelPermissionChecks::RefusesWriting(folder + "/locked"))
        {
            std::cout << "Not checked, the folder can be written here: " << target << "\n";
            continue;
        }
        if (c.target.rfind("/proc/", 0) == 0 && !std::filesystem::is_directory("/proc/sys"))
        {
            std::cout << "Not checked, this system has no " << target << "\n";
            continue;
        }
        const size_t boxes = m_script->GetMessageBoxes().size();
        m_script->AnswerFileDialog(Chosen(target));
        if (c.diskFull)
            MJWin32File::SetTestWriteLimit(100);
        Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
        MJWin32File::SetTestWriteLimit(-1);
        ASSERT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
        EXPECT_NE(m_script->GetMessageBoxes().back().text.find(target), std::string::npos);
        EXPECT_EQ(m_script->GetMessageBoxes().back().text,
                  "An error occured saving file '" + target + "'\n" + c.reason);
        EXPECT_FALSE(std::filesystem::exists(target) && !std::filesystem::is_directory(target));
        EXPECT_TRUE(file.IsDirty());
        EXPECT_TRUE(file.IsDefaultFilename());
        EXPECT_EQ(file.GetFilename(), untitled);
        EXPECT_EQ(frame.GetFileMDIChild(&file)->GetWindowText(),
                  std::string(static_cast<const char*>(untitled)));
        EXPECT_EQ(frame.RecentFilenameBegin(), frame.RecentFilenameEnd());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/taken.zan"));
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/locked"));

    // Saved once under a name, a later failing save keeps that name and the
    // file on disk as it was.
    const std::string path = folder + "/movie.zan";
    m_script->AnswerFileDialog(Chosen(path));
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_FALSE(file.IsDirty());
    std::string before;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(path, before));
    SetFrameRate(file, 16);
    const size_t boxes = m_script->GetMessageBoxes().size();
    m_script->AnswerFileDialog(Chosen(folder + "/gone/movie.zan"));
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    EXPECT_EQ(m_script->GetMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(m_script->GetMessageBoxes().back().text, "An error occured saving file '" + folder +
                                                           "/gone/movie.zan'\nThe folder does not "
                                                           "exist.");
    EXPECT_TRUE(file.IsDirty());
    EXPECT_EQ(std::string(static_cast<const char*>(file.GetFilename())), path);
    std::string after;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(path, after));
    EXPECT_EQ(after, before);
}

// A project named on the command line opens, once the window is shown, in
// the untouched new file's window; without one the new file stays.
TEST_F(ZANBasicMainFrameTest, TheCommandLineFileOpensInTheFirstWindow)
{
    const OndrelTestFolder temporary("ZANBasicCommandLine");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    const std::string path = folder + "/movie.zan";
    {
        ZANFile project;
        SetFrameRate(project, 7);
        ASSERT_TRUE(project.Save(path.c_str(), nullptr));
    }
    m_app->SetCommandLine({"-v", path});
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    EXPECT_EQ(frame.GetOpenFile(0).GetMovieProperties().GetFrameRate(), 7);
    EXPECT_EQ(std::string(static_cast<const char*>(frame.GetOpenFile(0).GetFilename())), path);
    EXPECT_TRUE(frame.GetFileMDIChild(&frame.GetOpenFile(0))->IsZoomed());

    // A name relative to the working folder is opened under its full path,
    // so that the recent list still finds it from elsewhere.
    m_app->ExitInstance();
    m_app = std::make_unique<FrameEditorApp>();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    m_app->SetCommandLine({"movie.zan"});
    const bool started = m_app->InitInstance();
    std::filesystem::current_path(here);
    ASSERT_TRUE(started);
    EXPECT_EQ(std::string(static_cast<const char*>(Frame().GetOpenFile(0).GetFilename())), path);
}

// Every project named on the command line opens, each in a window of its
// own, in the order given; one that cannot be read says so, and the others
// still open.
TEST_F(ZANBasicMainFrameTest, EveryFileOnTheCommandLineOpens)
{
    const OndrelTestFolder temporary("ZANBasicCommandLineFiles");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    for (int rate : {5, 6})
    {
        ZANFile project;
        SetFrameRate(project, rate);
        ASSERT_TRUE(project.Save((folder + "/" + std::to_string(rate) + ".zan").c_str(), nullptr));
    }
    const std::string missing = folder + "/missing.zan";
    m_app->SetCommandLine({folder + "/5.zan", missing, "-x", folder + "/6.zan"});
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_EQ(frame.GetOpenFile(0).GetMovieProperties().GetFrameRate(), 5);
    EXPECT_EQ(frame.GetOpenFile(1).GetMovieProperties().GetFrameRate(), 6);
    EXPECT_EQ(frame.GetActiveFile(), &frame.GetOpenFile(1));
    // The missing file's message, then the one about the movie player.
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 2u);
    EXPECT_NE(m_script->GetMessageBoxes()[0].text.find(missing), std::string::npos);
    std::vector<std::string> recent;
    for (auto it = frame.RecentFilenameBegin(); it != frame.RecentFilenameEnd(); ++it)
        recent.push_back(static_cast<const char*>(*it));
    EXPECT_EQ(recent, (std::vector<std::string>{folder + "/6.zan", folder + "/5.zan"}));
}

// New projects bear the extension the frame opens and saves. Save As
// proposes that name in the documents folder, and once a project has been
// saved, in the folder it went to.
TEST_F(ZANBasicMainFrameTest, NewProjectsAreNamedForTheProjectType)
{
    const OndrelTestFolder temporary("ZANBasicNewNames");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    EXPECT_STREQ(frame.GetOpenFile(0).GetFilename(), "Untitled 1.zan");
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 2);
    EXPECT_STREQ(frame.GetOpenFile(1).GetFilename(), "Untitled 2.zan");
    EXPECT_TRUE(frame.GetOpenFile(1).IsDefaultFilename());
    EXPECT_EQ(frame.GetFileMDIChild(&frame.GetOpenFile(1))->GetWindowText(), "Untitled 2.zan");

    m_script->AnswerFileDialog(MJFileDialogAnswer());
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_EQ(m_script->GetFileDialogs().size(), 1u);
    EXPECT_EQ(m_script->GetFileDialogs()[0].fileName, "Untitled 2.zan");
    EXPECT_EQ(m_script->GetFileDialogs()[0].folder, MJOSUserFolders::GetDocuments());

    m_script->AnswerFileDialog(Chosen(folder + "/Untitled 2.zan"));
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_TRUE(std::filesystem::exists(folder + "/Untitled 2.zan"));
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    EXPECT_STREQ(frame.GetActiveFile()->GetFilename(), "Untitled 3.zan");
    m_script->AnswerFileDialog(MJFileDialogAnswer());
    Notify(frame, FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_EQ(m_script->GetFileDialogs().size(), 3u);
    EXPECT_EQ(m_script->GetFileDialogs()[2].fileName, "Untitled 3.zan");
    EXPECT_EQ(m_script->GetFileDialogs()[2].folder, folder);
}

// What the program keeps in its settings lasts from one run to the next:
// the second run of the same application, over the same settings folder,
// lists the project the first saved in Recent Files and opens it from
// there, and puts the window where the first left it.
TEST_F(ZANBasicMainFrameTest, SettingsLastFromOneRunToTheNext)
{
    const OndrelTestFolder temporary("ZANBasicSettings");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    // The settings folder of both runs, put back when the test ends.
    struct ConfigHome
    {
        explicit ConfigHome(const std::string& path)
        {
            if (const char* old = std::getenv("XDG_CONFIG_HOME"))
                m_old = old;
            ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        }
        ~ConfigHome()
        {
            if (m_old)
                ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
            else
                ::unsetenv("XDG_CONFIG_HOME");
        }
        std::optional<std::string> m_old;
    } home(folder + "/config");
    const std::string project = folder + "/first.zan";
    const MJDrawRect place(30, 40, 730, 540);

    m_app = std::make_unique<FrameEditorApp>();
    m_app->SetAppName("AppSettingsLast");
    ASSERT_TRUE(m_app->InitInstance());
    Frame().MoveWindow(place);
    SetFrameRate(Frame().GetOpenFile(0), 9);
    m_script->AnswerFileDialog(Chosen(project));
    Notify(Frame(), FileSaveAs, MJUIEventNotification::EventCommand);
    ASSERT_TRUE(std::filesystem::exists(project));
    Notify(Frame(), FileExit, MJUIEventNotification::EventCommand);
    EXPECT_EQ(RunUntilTheFrameGoes(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/config/Brannock Fields/AppSettingsLast"));

    m_app = std::make_unique<FrameEditorApp>();
    m_app->SetAppName("AppSettingsLast");
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    EXPECT_EQ(frame.GetWindowRect(), place);
    ASSERT_NE(frame.RecentFilenameBegin(), frame.RecentFilenameEnd());
    EXPECT_EQ(std::string(static_cast<const char*>(*frame.RecentFilenameBegin())), project);
    auto* file =
        dynamic_cast<MJUIElementMenu*>(frame.GetMenuBarWnd()->GetToolBar().GetUIElement(0));
    ASSERT_NE(file, nullptr);
    auto* recent = dynamic_cast<MJUIElementMenu*>(file->GetElement(10));
    ASSERT_NE(recent, nullptr);
    MJUIEventNotification popup(recent, MJUIEventNotification::EventMenuPopup);
    EXPECT_TRUE(frame.ProcessUINotification(&popup));
    ASSERT_EQ(recent->GetTotalItems(), 1);
    EXPECT_EQ(recent->GetElement(0)->GetElementMenuText(), MJString(("&1 " + project).c_str()));
    MJUIEventNotification choose(recent->GetElement(0), MJUIEventNotification::EventCommand);
    EXPECT_TRUE(frame.ProcessUINotification(&choose));
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    EXPECT_EQ(std::string(static_cast<const char*>(frame.GetOpenFile(0).GetFilename())), project);
    EXPECT_EQ(frame.GetOpenFile(0).GetMovieProperties().GetFrameRate(), 9);

    m_app->ExitInstance();
    m_app = std::make_unique<FrameEditorApp>();
}

// Each file's view shows a tab per scene and a last "Definitions" tab along
// its top; a click on a tab selects that scene, and the tabs follow scenes
// added, undone and selected.
TEST_F(ZANBasicMainFrameTest, SceneTabsFollowTheFileAndSelectScenes)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    auto* view = dynamic_cast<ZANBasicTabbedView*>(frame.GetActiveView());
    ASSERT_NE(view, nullptr);
    ZANSceneTabCtrl* tabs = view->GetSceneTabs();
    ASSERT_NE(tabs, nullptr);
    ZANFile& file = view->GetFile();
    auto labels = [&]
    {
        std::vector<std::string> texts;
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            texts.push_back(tabs->GetTabText(i));
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Scene 1", "Definitions"}));
    EXPECT_EQ(tabs->GetSelectedTab(), 0) << "a new file shows its first scene";
    // The strip of tabs along the top, the page below it left to the view.
    const MJDrawRect strip = tabs->GetWindowRect();
    const MJDrawRect page = view->GetWindowRect();
    EXPECT_EQ(strip.top, page.top);
    EXPECT_EQ(strip.Width(), page.Width());
    EXPECT_GT(strip.Height(), 10);
    EXPECT_LT(strip.Height(), 40);

    // A second scene, added as one command.
    MJAutoInterface2<ZANScene> second(new ZANScene(&file));
    second->SetSceneName("Titles", nullptr);
    {
        MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand());
        MJEditor::MJCommand* started = file.GetUndoList().StartCommand(command);
        file.InsertScene(second, 1, started);
        file.GetUndoList().CommitCommand(started);
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"Scene 1", "Titles", "Definitions"}));

    // The user clicks the second tab.
    MJDrawRect tab;
    ASSERT_TRUE(tabs->GetTabRect(1, tab));
    MJClickAt(*tabs, MJDrawPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    Pump();
    ASSERT_EQ(file.GetSceneSelection().GetTotalItems(), 1);
    EXPECT_EQ(file.GetSceneSelection().GetItem(0).Get(), second.Get());
    EXPECT_EQ(tabs->GetSelectedTab(), 1);

    // Selected elsewhere, the tab follows.
    file.GetSceneSelection().SetSelection(file.GetScene(0).Get(), false, true);
    EXPECT_EQ(tabs->GetSelectedTab(), 0);

    // Undone, the scene's tab goes.
    Notify(frame, EditUndo, MJUIEventNotification::EventCommand);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Scene 1", "Definitions"}));
}

namespace
{
// An observer of a file that counts the option-change lists it is sent.
class OptionsObserver : public MJEditor::MJEditUpdateTarget
{
public:
    void Update(const MJEditor::MJUpdateHintList& hints) override
    {
        if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeOptions &&
            hints.GetTotalHints() == 0)
            ++m_count;
    }
    int m_count = 0;
};
} // namespace

// An ordinary colour chosen in the drop-down reaches every open file's
// views, not only the active one's, and is saved at once; other choices, or
// another element, change nothing.
TEST_F(ZANBasicMainFrameTest, TheBackgroundColourReachesEveryFileAndIsSaved)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    Notify(frame, FileNew, MJUIEventNotification::EventCommand);
    OptionsObserver observers[2];
    for (int i = 0; i < 2; ++i)
        frame.GetOpenFile(i).AddObserver(&observers[i]);
    const unsigned long before = ZANCoreOptions::Get()->GetObjectBackgroundColour();

    MJUIColourDropDown dropDown;
    dropDown.SetSourceGUID(ZANBasicMainFrame::ms_basic_source_GUID);
    dropDown.SetId(ZANBasicMainFrame::ms_object_background_colour_id);
    auto select = [&](MJUIElement& element)
    {
        MJUIEventNotification notification(&element, MJUIEventNotification::EventSelect);
        return frame.ProcessUINotification(&notification);
    };
    for (auto type : {MJUIColourDropDown::ColourTypeUndefined, MJUIColourDropDown::ColourTypeNone,
                      MJUIColourDropDown::ColourTypeCopySelection})
    {
        dropDown.SetSelectedColour(0x123456, type);
        EXPECT_TRUE(select(dropDown));
    }
    MJUITestElement notADropDown(ZANBasicMainFrame::ms_basic_source_GUID,
                                 ZANBasicMainFrame::ms_object_background_colour_id);
    EXPECT_TRUE(select(notADropDown));
    EXPECT_EQ(ZANCoreOptions::Get()->GetObjectBackgroundColour(), before);
    EXPECT_EQ(observers[0].m_count + observers[1].m_count, 0);

    dropDown.SetSelectedColour(0x00C0FFEE, MJUIColourDropDown::ColourTypeColour);
    EXPECT_TRUE(select(dropDown));
    EXPECT_EQ(ZANCoreOptions::Get()->GetObjectBackgroundColour(), 0x00C0FFEEu);
    EXPECT_EQ(observers[0].m_count, 1);
    EXPECT_EQ(observers[1].m_count, 1);
    for (int i = 0; i < 2; ++i)
        frame.GetOpenFile(i).RemoveObserver(&observers[i]);

    // A new run reads it back.
    const std::string name = static_cast<const char*>(m_app->GetAppName());
    m_app->ExitInstance();
    m_app = std::make_unique<FrameEditorApp>();
    m_app->SetAppName(name.c_str());
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(ZANCoreOptions::Get()->GetObjectBackgroundColour(), 0x00C0FFEEu);
}

namespace
{
// An action view that writes down what it is offered and handles Delete.
class RecordingActionView : public IZANActionView,
                            public MJUINotificationTarget,
                            public MJReferenceClass2
{
public:
    static inline Lines* ms_log = nullptr;
    static inline MJGuiTestWnd* ms_window = nullptr;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new RecordingActionView());
    }
    const MJOSGUID& GetComponentGUID() const override { return m_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect&, MJWnd*, unsigned) override { return true; }
    MJWnd* GetWindow() override { return ms_window; }
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        if (ms_log != nullptr)
            ms_log->push_back("action view:" + std::to_string(notification->GetElement()->GetId()));
        return true;
    }

private:
    MJOSGUID m_GUID = {0x7E570002u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
};

// The active document view's target, recording, in front of the frame's own.
class RecordingView : public ZANBasicTabbedView
{
public:
    explicit RecordingView(ZANBasicMainFrame* frame) : ZANBasicTabbedView(frame) {}
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        if (RecordingActionView::ms_log != nullptr &&
            notification->GetType() == MJUIEventNotification::EventCommand)
            RecordingActionView::ms_log->push_back(
                "document view:" + std::to_string(notification->GetElement()->GetId()));
        return ZANBasicTabbedView::ProcessUINotification(notification);
    }
};

class RecordingFrame : public ZANBasicMainFrame
{
public:
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new RecordingFrame());
    }
    void CreateBasicView(MJAutoPtr2<ZANBasicView>& view) override
    {
        view = MJAutoPtr2<ZANBasicView>(new RecordingView(this));
    }
};

class RoutingEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<IMJUIComponentFactory> frame(new ZANComponentFactory(
            ZANBasicMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID, "Routing",
            100, &RecordingFrame::Create));
        GetComponentManager()->RegisterComponent(frame);
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
        MJAutoInterface2<IMJUIComponentFactory> view(
            new ZANComponentFactory(MJOSGUID{0x7E570002u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
                                    ZANComponentManager::ms_action_view_GUID, "Actions", 100,
                                    &RecordingActionView::Create));
        GetComponentManager()->RegisterComponent(view);
    }
};
} // namespace

// With the keyboard focus in the action view, a command reaches it before
// the active document view; with the focus elsewhere the document view is
// asked first and the action view not at all. The frame makes one action
// view and keeps it.
TEST_F(ZANBasicMainFrameTest, RoutingFollowsTheKeyboardFocus)
{
    m_app.reset();
    RoutingEditorApp app;
    app.SetAppName("AppRouting");
    ASSERT_TRUE(app.InitInstance());
    auto& frame = dynamic_cast<ZANBasicMainFrame&>(*app.GetMainFrame());
    MJGuiTestWnd actionWindow("actions", nullptr);
    ASSERT_TRUE(actionWindow.CreateEx(0, ClassName, "Actions",
                                      MJWS::OverlappedWindow | MJWS::Visible,
                                      MJDrawRect(10, 10, 200, 200), nullptr));
    MJGuiTestWnd inner("inner", nullptr);
    ASSERT_TRUE(inner.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                               MJDrawRect(0, 0, 50, 50), &actionWindow));
    Lines log;
    RecordingActionView::ms_log = &log;
    RecordingActionView::ms_window = &actionWindow;
    MJAutoInterface2<IZANActionView> view = frame.GetActionView(false);
    ASSERT_TRUE(view);
    EXPECT_EQ(frame.GetActionView(true).Get(), view.Get());

    inner.SetFocus();
    Notify(frame, EditDelete, MJUIEventNotification::EventCommand);
    EXPECT_EQ(log, (Lines{"action view:32"}));

    log.clear();
    frame.GetActiveView()->SetFocus();
    Notify(frame, EditDelete, MJUIEventNotification::EventCommand);
    EXPECT_EQ(log, (Lines{"document view:32"}));

    RecordingActionView::ms_window = nullptr;
    RecordingActionView::ms_log = nullptr;
    view = nullptr;
    app.ExitInstance();
}

namespace
{
// Keys typed into the frame, each burst queued whole before the first is
// taken: Ctrl+N makes a new file; Alt with a menu's first letter opens it.
TEST_F(ZANBasicMainFrameTest, FileKeysAndMenuLettersWorkFromTheKeyboard)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    const MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < table->GetTotalKeyMappings(); ++i)
    {
        const MJUIAcceleratorTable::KeyMapping* mapping = table->GetKeyMapping(i);
        EXPECT_EQ(mapping->command->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
        keys.push_back(std::to_string(mapping->modifiers) + "+" +
                       std::string(1, static_cast<char>(mapping->key)) + ":" +
                       std::to_string(mapping->command->GetId()));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"2+N:1", "2+O:2", "2+S:4", "2+Z:30", "2+Y:31"}));

    // The application's own loop, which offers keys to the table.
    auto pump = [&]
    {
        while (MJMessageQueue::IsMessageWaiting())
            m_app->PumpMessage();
    };
    frame.SetFocus();
    pump();
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);
    MJInput::KeyDown(MJVK::Control);
    MJInput::KeyPress('N');
    MJInput::KeyUp(MJVK::Control);
    pump();
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);

    MJUIToolBar& bar = frame.GetMenuBarWnd()->GetToolBar();
    for (int index : {0, 1})
    {
        auto* menu = dynamic_cast<MJUIElementMenu*>(bar.GetUIElement(index));
        ASSERT_NE(menu, nullptr);
        SCOPED_TRACE(static_cast<const char*>(menu->GetElementMenuText()));
        MJInput::KeyDown(MJVK::Menu);
        MJInput::KeyPress(index == 0 ? 'F' : 'E');
        MJInput::KeyUp(MJVK::Menu);
        pump();
        EXPECT_TRUE(menu->GetPane() != nullptr && menu->GetPane()->IsWindowVisible());
        MJInput::KeyPress(MJVK::Escape);
        pump();
        EXPECT_TRUE(menu->GetPane() == nullptr || !menu->GetPane()->IsWindowVisible());
    }
    EXPECT_EQ(frame.GetTotalOpenFiles(), 2);
}
} // namespace

namespace
{
// Writes down where the focus is once the basic frame's own focus handler
// has run.
class FocusFrame : public ZANBasicMainFrame
{
public:
    static inline Lines* ms_log = nullptr;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new FocusFrame());
    }

protected:
    void OnSetFocus(MJWindowHandle previous) override
    {
        ZANBasicMainFrame::OnSetFocus(previous);
        MJWnd* focus = MJWindowManager::GetFocus();
        if (ms_log != nullptr)
            ms_log->push_back(focus == GetActiveView() ? "focus in the view"
                              : focus == this          ? "focus in the frame"
                                                       : "focus elsewhere");
    }
};

class FocusEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<IMJUIComponentFactory> frame(new ZANComponentFactory(
            ZANBasicMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID, "Focus", 100,
            &FocusFrame::Create));
        GetComponentManager()->RegisterComponent(frame);
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
    }
};

// The frame's focus handler runs (the document area's frame default used to
// take the message before it) and hands the keys on to the active file's view.
TEST_F(ZANBasicMainFrameTest, TheFramesFocusHandlerRunsAndHandsTheKeysToTheActiveView)
{
    m_app.reset();
    FocusEditorApp app;
    app.SetAppName("AppFocus");
    ASSERT_TRUE(app.InitInstance());
    auto& frame = dynamic_cast<ZANBasicMainFrame&>(*app.GetMainFrame());
    ASSERT_TRUE(frame.IsMDIApplication());
    MJGuiTestWnd other("other", nullptr);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "Other", MJWS::OverlappedWindow | MJWS::Visible,
                               MJDrawRect(10, 10, 200, 200), nullptr));
    other.SetFocus();
    Lines log;
    FocusFrame::ms_log = &log;

    // Activating the frame on the way sets its focus too: each time ends in the view.
    frame.SetFocus();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log, Lines(log.size(), "focus in the view"));
    EXPECT_EQ(MJWindowManager::GetFocus(), frame.GetActiveView());

    FocusFrame::ms_log = nullptr;
    app.ExitInstance();
}
} // namespace

// The program's own boxes carry the title the frame shows, whoever asks:
// the file workflow, the help commands and the start-up check alike.
TEST_F(ZANBasicMainFrameTest, MessageBoxesCarryTheFramesTitle)
{
    ASSERT_TRUE(m_app->InitInstance());
    ZANBasicMainFrame& frame = Frame();
    ASSERT_EQ(frame.GetWindowText(), "Untitled 1.zan - ZAN Editor");
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 1u); // no movie player
    EXPECT_EQ(m_script->GetMessageBoxes()[0].caption, "ZAN Editor");

    frame.LoadFile("/no/such/folder/missing.zan");
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 2u);
    EXPECT_EQ(m_script->GetMessageBoxes()[1].caption, "ZAN Editor");

    Notify(frame, HelpAbout, MJUIEventNotification::EventCommand);
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 3u);
    EXPECT_EQ(m_script->GetMessageBoxes()[2].text, "Do an About Box!");
    EXPECT_EQ(m_script->GetMessageBoxes()[2].caption, "ZAN Editor");
}
