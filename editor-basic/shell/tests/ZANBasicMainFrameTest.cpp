#include "editor-basic/shell/ZANBasicMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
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
    ASSERT_EQ(menuBar.GetTotalUIElements(), 2);
    const auto* file = dynamic_cast<const MJUIElementMenu*>(menuBar.GetUIElement(0));
    const auto* edit = dynamic_cast<const MJUIElementMenu*>(menuBar.GetUIElement(1));
    ASSERT_TRUE(file != nullptr && edit != nullptr);
    EXPECT_EQ(file->GetElementMenuText(), MJString("File"));
    EXPECT_EQ(edit->GetElementMenuText(), MJString("Edit"));
    EXPECT_EQ(Ids(*file), (std::vector<int>{1, 2, 3, 0, 4, 5, 0, 11, 12, 0, 7}));
    EXPECT_EQ(Ids(*edit), (std::vector<int>{30, 31, 0, 33, 34, 35, 36, 37}));
    for (int i = 0; i < file->GetTotalItems(); ++i)
    {
        if (file->GetElement(i) != nullptr)
        {
            EXPECT_EQ(file->GetElement(i)->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
        }
    }
    ASSERT_NE(frame.GetToolBarWnd(), nullptr);
    EXPECT_EQ(Ids(frame.GetToolBarWnd()->GetToolBar()),
              (std::vector<int>{1, 2, 4, 0, 30, 31, 0, 11, 12}));
    EXPECT_NE(frame.GetStatusBarWnd(), nullptr);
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
    EXPECT_EQ(frame.GetWindowText(), "ZAN Editor");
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
