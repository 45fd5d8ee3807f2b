#pragma once
// What the tests of the document view's dialogs share: the program with the
// basic frame (its movie player of a version the test sets), the view of its
// one project, the desktop's opener and the message boxes answered by the
// test, and steps that a modal dialog runs when it waits for input.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSThread.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIEventNotification.h"
#include "ui/testing/MJUITestSupport.h"
#include "ui/tests/MJUIMenuTestSupport.h"

// The basic frame with a movie player of a version the test sets.
class PlayerFrame : public ZANBasicMainFrame
{
public:
    static inline int ms_player_version = 0x00090000;
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new PlayerFrame());
    }

protected:
    int FindFlashPlayerVersion() override { return ms_player_version; }
};

class BasicViewEditorApp : public ZANEditorApp
{
public:
    // Registers components of the test's own beside the frame's.
    static inline std::function<void(MJAutoInterface2<ZANComponentManager>)> ms_more_components;

protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<IMJUIComponentFactory> frame(new ZANComponentFactory(
            ZANBasicMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
            "Player Frame", 100, &PlayerFrame::Create));
        GetComponentManager()->RegisterComponent(frame);
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
        if (ms_more_components)
            ms_more_components(GetComponentManager());
    }
};

inline std::string ReadFile(const std::string& path)
{
    std::string text;
    MJOSFile::ReadWholeFile(path, text);
    return text;
}

class ZANBasicViewTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        auto backend = std::make_unique<MenuScriptBackend>();
        m_backend = backend.get();
        MJWindowManager::SetBackend(std::move(backend));
        MJDialogService::SetScript(&m_script);
        MJOSDesktop::SetOpener(
            [this](const std::string& target)
            {
                m_opened.push_back(target);
                return m_openAnswers.empty() ? true : TakeOpenAnswer();
            });
        ASSERT_TRUE(m_folder.IsCreated());
        m_app = std::make_unique<BasicViewEditorApp>();
        m_app->SetAppName("ZANBasicViewPublishTest");
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(Frame().GetActiveView(), nullptr);
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        MJOSDesktop::SetOpener({});
        MJDialogService::SetScript(nullptr);
        EXPECT_TRUE(m_backend->m_steps.empty()) << "steps left over";
        MJGuiTest::TearDown();
        MJWindowManager::SetBackend(nullptr);
    }

    bool TakeOpenAnswer()
    {
        const bool answer = m_openAnswers.front();
        m_openAnswers.pop_front();
        return answer;
    }

    ZANBasicMainFrame& Frame() { return dynamic_cast<ZANBasicMainFrame&>(*m_app->GetMainFrame()); }
    ZANBasicView& View() { return *Frame().GetActiveView(); }
    ZANFile& File() { return View().GetFile(); }
    ZANPublishOptions& Options() { return File().GetPublishOptions(); }

    // A command of the view, as the frame passes it on.
    void Command(const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        View().ProcessUINotification(&notification);
    }
    // The next idle wait of a modal loop runs the step on the active window.
    void OnDialog(std::function<void(MJWnd&)> step)
    {
        m_backend->m_steps.push_back(
            [step]
            {
                MJWnd* dialog = MJWindowManager::GetActiveWindow();
                ASSERT_NE(dialog, nullptr);
                step(*dialog);
                // What the step dispatched itself leaves the loop's wait
                // nothing to return with: a message for it to take.
                MJMessageQueue::PostThreadMessage(MJOSThread::GetCurrentThreadId(), MJMsg::Null);
            });
    }
    size_t Boxes() const { return m_script.GetMessageBoxes().size(); }
    const MJMessageBoxRequest& LastBox() const { return m_script.GetMessageBoxes().back(); }

    MenuScriptBackend* m_backend = nullptr;
    MJDialogScript m_script;
    OndrelTestFolder m_folder;
    std::vector<std::string> m_opened;
    std::deque<bool> m_openAnswers;
    std::unique_ptr<BasicViewEditorApp> m_app;
};
