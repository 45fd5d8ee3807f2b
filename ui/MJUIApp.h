#pragma once
// The application of every program built on the framework: the application
// object of the user-interface thread (what GetMJApp answers there), the
// owner of the UI manager, the update controller and the sound manager, and
// the message loop that interleaves idle work, timed updates and messages.
//
// The loop (Run):
//   1. Without a main window there is nothing the user could close: a quit
//      (code 0) is posted at once, so the loop ends after what is queued.
//   2. Idle: while the idle flag is set, nothing is waiting and no update is
//      due, OnIdle(count) is called with the count rising from 0; false ends
//      the idle calls.
//   3. Updates: a due update runs (DoUpdate) and the delay is asked again;
//      with one scheduled later and nothing waiting, the loop waits for
//      input or the delay; with none scheduled it goes on to the pump.
//   4. Pump: one message (PumpMessage; a quit ends Run with ExitInstance's
//      answer). A message that restarts idle work (MJMessageQueue::
//      IsIdleMessage) sets the idle flag and the count back to 0. While
//      messages wait and no update is due, the pump goes on; otherwise back
//      to 2.
// With nothing scheduled the thread sleeps inside PumpMessage. Whatever is
// thrown out of a pass is reported once through UnknownException and the
// loop goes on; what UnknownException itself throws is swallowed.
//
// Keys: every message pumped on this thread, by this loop or by a nested one
// (menus, drop-downs, dialogs), is offered to PreTranslateMessage, which
// after the windows' own pre-translation hands key presses made inside the
// main window to the manager's accelerator table.

#include <atomic>
#include <cstdint>

#include "MJUTIL/MJApp.h"
#include "MJUTIL/MJString.h"
#include "platform/gui/MJMessage.h"
#include "platform/gui/MJMessageQueue.h"

class MJUIManager;
class MJUISoundManager;
class MJWnd;

class MJUIApp : public MJApp
{
public:
    // Registers itself as the application object of the calling thread and
    // takes the thread's pre-translation.
    MJUIApp();
    MJUIApp(const MJUIApp&) = delete;
    MJUIApp& operator=(const MJUIApp&) = delete;
    // Deletes what is still held: the update controller, the sound manager,
    // the UI manager.
    ~MJUIApp() override;

    // Makes the UI manager, the update controller and the sound manager (in
    // that order, each replacing and deleting the one held before). A
    // derived application calls it first. Always true.
    virtual bool InitInstance();
    // Deletes the sound manager, the update controller and the UI manager,
    // in that order; answers the exit code of the quit that ended the loop.
    virtual int ExitInstance();
    // The message loop; answers ExitInstance's result once a quit arrives.
    virtual int Run();
    // One message: waits for it, pre-translates it and dispatches it. False
    // for a quit. Anything thrown on the way is reported (UnknownException)
    // and counts as a message handled.
    virtual bool PumpMessage();
    // The windows' pre-translation first; then a KeyDown made while the focus
    // is in the main window or one of its descendants goes to the manager's
    // accelerator table, unless AllowAccelerator refuses. True: handled.
    virtual bool PreTranslateMessage(MJMessage& msg);
    // Idle work with the count of idle calls since the last message that
    // restarted idling; answers whether it wants more. Count 0 sends
    // MJMsg::IdleUpdateCmdUI to a visible main window, its descendants and
    // the windows it owns (floating frames keep their toolbars current);
    // answers false from count 1 on.
    virtual bool OnIdle(long count);

    // Tells the user that something failed in the loop.
    virtual void UnknownException();
    // False keeps every key out of the accelerator table for now.
    virtual bool AllowAccelerator();
    // Milliseconds to the next timed update: -1 when none is scheduled, 0
    // when one is due.
    virtual int GetUpdateDelay();
    // Stamps the application time with the clock and runs one update pass.
    virtual void DoUpdate();

    MJInstanceHandle GetHInstance() override;
    MJUpdateController* GetUpdateController() override;
    MJSoundManager* GetMJSoundManager() override;
    // Nothing to report to: failures of the sound devices are left silent.
    void ReportError(int area, int code) override;

    // The window whose focus makes keys accelerators and whose presence keeps
    // the loop alive (the thread's main window of the window layer).
    MJWnd* GetMainWnd() const;
    void SetMainWnd(MJWnd* window);

    // The folder of the running executable, ending in "/"; empty when it
    // cannot be found.
    static MJString GetAppDirectory();
    // The program's title as the main frame sets it on its window; empty
    // while there is no main window or it has no title yet.
    static MJString GetMainWindowTitle();
    // The caption of the program's own message boxes: the main window's
    // title, else the program file's name.
    static MJString GetProgramTitle();
    // The application's place in the settings store, "Software\<registry
    // key>\<application name>": the company key the main frame sets at
    // start-up and the application's name. Both empty until set.
    void SetRegistryKey(const MJString& key) { m_registryKey = key; }
    const MJString& GetRegistryKey() const { return m_registryKey; }
    void SetAppName(const MJString& name) { m_appName = name; }
    const MJString& GetAppName() const { return m_appName; }

    // Called by the main frame at start-up. Each document the desktop opens
    // starts a program of its own, and there is no channel to a running one
    // to open: nothing to enable.
    void EnableShellOpen();

protected:
    // The wait of the update phase: until input arrives or delayMs pass.
    // Tests replace it to move the injected clock instead of waiting.
    virtual MJWaitResult WaitForInputOrTimeout(std::uint32_t delayMs);

private:
    // Steps 2 to 4 of the loop, until a quit.
    void RunPasses(bool& idle, long& idleCount);

    MJUIManager* m_manager = nullptr;
    MJUpdateController* m_updateController = nullptr;
    // Read by the sound library's worker threads through GetMJSoundManager.
    std::atomic<MJUISoundManager*> m_soundManager{nullptr};
    MJMessage m_currentMessage; // the last message PumpMessage took
    MJString m_registryKey;
    MJString m_appName;
    int m_quitCode = 0;
};
