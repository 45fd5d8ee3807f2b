// What a user waits for in the editor's main window: from the start of the
// editor's application object to its main window painted, and from a click
// on the File menu's title to its menu pane painted. The clicks travel the
// input route of the window layer, as the desktop's clicks do.
//
// Under a display (xvfb-run -a build/release/bin/EditorStartBench) the
// desktop back-end shows the windows; without one the headless back-end
// does. "Painted" is our pixels drawn for every window of the frame (the
// desktop's copy of them follows in its next pass). Settings and the
// desktop's file types go to a temporary folder of the run, never to the
// user's own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/controls/MJToolBarMessages.h"
#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"

namespace
{
using Clock = std::chrono::steady_clock;

// The editor with the basic plug-in's components registered directly.
class BenchEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        ZANBasicMainFrame::RegisterObjectType(GetComponentManager());
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
    }
};

// Once a run: the user's folders pointed into a temporary folder, the
// window system started on the display when there is one, and the start-up
// message about the missing movie player answered.
class BenchSession
{
public:
    static BenchSession& Get()
    {
        static BenchSession session;
        return session;
    }
    const char* GetBackendName() const { return m_backend; }
    ~BenchSession() { MJDialogService::SetScript(nullptr); }

private:
    BenchSession()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"})
        {
            const std::string folder = m_folder.Join(name);
            MJOSFile::CreateFolder(folder);
            setenv(name, folder.c_str(), 1);
        }
        const char* display = std::getenv("DISPLAY");
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::unique_ptr<MJGuiBackend> backend;
        if (display && *display && !(platform && std::string(platform) == "offscreen"))
            backend = MJCreateDesktopBackend();
        m_backend = backend ? "desktop" : "headless";
        MJWindowManager::Start(std::move(backend));
        MJDialogService::SetScript(&m_script);
    }

    OndrelTestFolder m_folder{"editor-bench."};
    const char* m_backend = "headless";
    MJDialogScript m_script;
};

// Dispatches until nothing waits, paints included.
void PumpAll()
{
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        if (msg.message == MJMsg::Quit)
            continue;
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }
}

bool IsPainted(const MJWnd& window)
{
    if (!window.IsWindowVisible() || !window.GetUpdateRegion().IsEmpty())
        return false;
    for (const MJWnd* child : window.GetChildren())
        if (child->IsWindowVisible() && !IsPainted(*child))
            return false;
    return true;
}
} // namespace

static void BM_StartToMainWindowPainted(benchmark::State& state)
{
    BenchSession& session = BenchSession::Get();
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        auto app = std::make_unique<BenchEditorApp>();
        app->SetAppName("EditorStartBench");
        if (!app->InitInstance())
        {
            state.SkipWithError("the editor did not start");
            break;
        }
        // Until the main window is painted: what the program does once its
        // window is on the screen (timers, deferred work) is not waited for.
        auto* frame = dynamic_cast<MJWnd*>(app->GetMainFrame().Get());
        bool painted = false;
        MJMessage msg;
        while (frame != nullptr && !(painted = IsPainted(*frame)) &&
               MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
        {
            if (msg.message == MJMsg::Quit)
                continue;
            MJMessageQueue::TranslateMessage(msg);
            MJMessageQueue::DispatchMessage(msg);
        }
        const Clock::time_point end = Clock::now();
        PumpAll();
        if (!painted)
        {
            state.SkipWithError("the main window is not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        app->ExitInstance();
        app.reset();
        PumpAll();
    }
    state.SetLabel(session.GetBackendName());
}
BENCHMARK(BM_StartToMainWindowPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_MenuTitleClickToMenuPainted(benchmark::State& state)
{
    BenchSession& session = BenchSession::Get();
    BenchEditorApp app;
    app.SetAppName("EditorStartBench");
    if (!app.InitInstance())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    PumpAll();
    auto& frame = dynamic_cast<ZANBasicMainFrame&>(*app.GetMainFrame());
    MJUIToolBar& menus = frame.GetMenuBarWnd()->GetToolBar();
    auto* file = dynamic_cast<MJUIElementMenu*>(menus.GetUIElement(0));
    MJDrawRect title;
    menus.SendMessage(MJTB::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&title));
    title = menus.ClientToScreen(title);
    const MJDrawPoint point((title.left + title.right) / 2, (title.top + title.bottom) / 2);

    for (auto _ : state)
    {
        // A timer due at every turn of the menu's own loop looks at the pane
        // once the messages before it, its paint included, are dispatched;
        // then Escape closes the menu.
        bool painted = false;
        Clock::time_point end;
        const unsigned timer = MJMessageQueue::SetTimer(
            nullptr, 0, 0,
            [&](MJWindowHandle, unsigned, std::uint32_t)
            {
                if (painted || file->GetPane() == nullptr || !IsPainted(*file->GetPane()))
                    return;
                end = Clock::now();
                painted = true;
                MJInput::KeyPress(MJVK::Escape);
            });
        MJInput::MouseMove(point);
        const Clock::time_point start = Clock::now();
        MJInput::Click(MJMouseButton::Left, point);
        for (int turn = 0; !painted && turn < 100000; ++turn)
        {
            MJMessage msg;
            if (MJMessageQueue::PeekMessage(msg, MJPeek::Remove) && msg.message != MJMsg::Quit)
            {
                MJMessageQueue::TranslateMessage(msg);
                MJMessageQueue::DispatchMessage(msg);
            }
        }
        MJMessageQueue::KillTimer(nullptr, timer);
        PumpAll();
        if (!painted)
        {
            state.SkipWithError("the File menu did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel(session.GetBackendName());
    app.ExitInstance();
    PumpAll();
}
BENCHMARK(BM_MenuTitleClickToMenuPainted)->UseManualTime()->Unit(benchmark::kMillisecond);
