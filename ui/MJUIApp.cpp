#include "ui/MJUIApp.h"
#include "ui/MJUIProgramTitle.h"

#include <utility>

#include "MJUTIL/MJUpdateController.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIManager.h"
#include "ui/MJUISoundManager.h"

MJUIApp::MJUIApp()
{
    SetMJApp(this);
    // Nested loops pump with the layer's PumpMessage, which asks this hook:
    // keys pressed while a menu or a dialog runs meet the same rules.
    MJMessageQueue::SetPreTranslateHook([this](MJMessage& msg)
                                        { return PreTranslateMessage(msg); });
}

MJUIApp::~MJUIApp()
{
    MJMessageQueue::SetPreTranslateHook({});
    delete std::exchange(m_updateController, nullptr);
    delete m_soundManager.exchange(nullptr);
    delete std::exchange(m_manager, nullptr);
}

bool MJUIApp::InitInstance()
{
    // Each field is emptied before its object goes, so that nothing reaches
    // an object being deleted through this application.
    delete std::exchange(m_manager, nullptr);
    m_manager = new MJUIManager;
    delete std::exchange(m_updateController, nullptr);
    m_updateController = new MJUpdateController;
    // After the controller: the sound manager schedules its fades with it.
    delete m_soundManager.exchange(nullptr);
    m_soundManager = new MJUISoundManager;
    return true;
}

int MJUIApp::ExitInstance()
{
    // Sounds stop first, while the controller and the manager still exist.
    delete m_soundManager.exchange(nullptr);
    delete std::exchange(m_updateController, nullptr);
    delete std::exchange(m_manager, nullptr);
    return m_quitCode;
}

int MJUIApp::Run()
{
    // A program without a main window could never be closed by its user.
    if (!GetMainWnd())
        MJMessageQueue::PostQuitMessage(0);

    bool idle = true;
    long idleCount = 0;
    bool quit = false;
    while (!quit)
    {
        try
        {
            try
            {
                RunPasses(idle, idleCount);
                quit = true;
            }
            catch (...)
            {
                UnknownException();
            }
        }
        catch (...)
        {
            // The report failed too; the loop still goes on.
        }
    }
    return ExitInstance();
}

void MJUIApp::RunPasses(bool& idle, long& idleCount)
{
    for (;;)
    {
        // Idle work only while nothing waits and no update is due. The count
        // moves on before the call, so an idle step that throws is not
        // repeated at the same count.
        while (idle && !MJMessageQueue::IsMessageWaiting() && GetUpdateDelay() != 0)
        {
            if (!OnIdle(idleCount++))
                idle = false;
        }

        for (;;)
        {
            int delay = GetUpdateDelay();
            if (delay == 0)
            {
                DoUpdate();
                continue;
            }
            // Nothing scheduled: the pump sleeps until a message comes.
            if (delay < 0 || MJMessageQueue::IsMessageWaiting())
                break;
            if (WaitForInputOrTimeout(static_cast<std::uint32_t>(delay)) == MJWaitResult::Input)
                break;
        }

        do
        {
            if (!PumpMessage())
                return;
            if (MJMessageQueue::IsIdleMessage(m_currentMessage))
            {
                idle = true;
                idleCount = 0;
            }
        } while (MJMessageQueue::IsMessageWaiting() && GetUpdateDelay() != 0);
    }
}

bool MJUIApp::PumpMessage()
{
    try
    {
        MJMessage msg;
        if (!MJMessageQueue::GetMessage(msg))
        {
            m_quitCode = static_cast<int>(msg.param);
            return false;
        }
        m_currentMessage = msg;
        if (!PreTranslateMessage(msg))
        {
            MJMessageQueue::TranslateMessage(msg);
            MJMessageQueue::DispatchMessage(msg);
        }
        return true;
    }
    catch (...)
    {
        UnknownException();
        return true;
    }
}

bool MJUIApp::PreTranslateMessage(MJMessage& msg)
{
    if (MJMessageQueue::PreTranslateMessage(msg))
        return true;
    if (msg.message != MJMsg::KeyDown)
        return false;
    MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
    if (!table)
        return false;
    MJWnd* focus = MJWindowManager::GetFocus();
    MJWnd* main = GetMainWnd();
    if (!main)
        return false;
    // Floating frames and dialogs are top-level windows of their own: their
    // keys are theirs.
    if (focus != main && !main->IsChild(focus))
        return false;
    if (!AllowAccelerator())
        return false;
    return table->TranslateMessage(msg);
}

bool MJUIApp::OnIdle(long count)
{
    if (count <= 0)
    {
        MJWnd* main = GetMainWnd();
        if (main && main->IsWindowVisible())
        {
            MJWndAlive alive(*main);
            main->SendMessage(MJMsg::IdleUpdateCmdUI);
            // Owned windows too: a toolbar in a floating frame is no
            // descendant of the main window but shows its commands.
            if (alive)
                main->SendMessageToDescendants(MJMsg::IdleUpdateCmdUI, 0, 0, true, true);
        }
    }
    return count < 1;
}

void MJUIApp::UnknownException()
{
    MJDialogService::MessageBox(GetMainWnd(), "An unknown error occured",
                                static_cast<const char*>(GetProgramTitle()), MJMB::OK);
}

bool MJUIApp::AllowAccelerator()
{
    return true;
}

int MJUIApp::GetUpdateDelay()
{
    if (!m_updateController || !m_updateController->UpdateRequired())
        return -1;
    // The clock wraps: the signed difference is the distance either way.
    auto left = static_cast<std::int32_t>(m_updateController->GetNextUpdateTime() -
                                          MJOSClock::GetMilliseconds());
    return left < 0 ? 0 : left;
}

void MJUIApp::DoUpdate()
{
    std::uint32_t now = MJOSClock::GetMilliseconds();
    SetAppTime(now);
    if (m_updateController)
        m_updateController->Update(now, false);
}

MJWaitResult MJUIApp::WaitForInputOrTimeout(std::uint32_t delayMs)
{
    return MJMessageQueue::WaitForInputOrTimeout(delayMs);
}

MJInstanceHandle MJUIApp::GetHInstance()
{
    return &MJOSModule::GetProgramModule();
}

MJUpdateController* MJUIApp::GetUpdateController()
{
    return m_updateController;
}

MJSoundManager* MJUIApp::GetMJSoundManager()
{
    return m_soundManager.load();
}

void MJUIApp::ReportError(int, int) {}

MJString MJUIApp::GetMainWindowTitle()
{
    MJWnd* main = MJMessageQueue::GetMainWindow();
    if (main == nullptr || !main->IsWindow())
        return MJString();
    return MJString(main->GetWindowText().c_str());
}

namespace
{
MJString& ProgramTitle()
{
    static MJString title;
    return title;
}
} // namespace

void MJUISetProgramTitle(const MJString& title)
{
    ProgramTitle() = title;
}

MJString MJUIGetSetProgramTitle()
{
    return ProgramTitle();
}

MJString MJUIApp::GetProgramTitle()
{
    if (ProgramTitle().GetLength() > 0)
        return ProgramTitle();
    MJString title = GetMainWindowTitle();
    if (title.GetLength() > 0)
        return title;
    return MJString(MJOSPath::GetFileName(MJOSPath::GetApplicationPath()).c_str());
}

MJWnd* MJUIApp::GetMainWnd() const
{
    return MJMessageQueue::GetMainWindow();
}

void MJUIApp::SetMainWnd(MJWnd* window)
{
    MJMessageQueue::SetMainWindow(window);
}

MJString MJUIApp::GetAppDirectory()
{
    std::string folder = MJOSPath::GetApplicationFolder();
    if (folder.empty())
        return MJString();
    if (folder.back() != '/')
        folder += '/';
    return MJString(folder.c_str());
}

void MJUIApp::EnableShellOpen() {}
