#pragma once
// What the checks on a real display share: running the loop until the display
// shows what a check waits for, pictures of the whole screen, and counting
// pixels in them. The display runs on its own, so waits are bounded by
// wall-clock time rather than stepped by a test clock.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "tools/testing/OndrelTestFolder.h"

// Starts the window system on the display through the desktop back-end; a
// failure says why (no display, or another back-end).
::testing::AssertionResult MJDesktopStart();

// The folder for a check's pictures of the screen, for a person to look at
// after the run: ONDREL_DESKTOP_PICTURES/<check> when that variable is set,
// else pictures/<check> below the folder the check runs in (ctest runs it in
// the build tree). The test programs' own temporary folder goes when they end,
// so the pictures cannot live there. Its path is printed.
class MJDesktopPictures
{
public:
    explicit MJDesktopPictures(const std::string& check);

    bool IsCreated() const { return !m_folder.empty(); }
    std::string Join(const std::string& name) const;
    // Writes the picture as a PNG under the name; false when it could not.
    bool Save(const QImage& shot, const std::string& name) const;

private:
    std::string m_folder;
};

// How a check's loop takes the messages that wait.
struct MJDesktopPumpOptions
{
    // How long the display has to show what is waited for.
    std::chrono::seconds bound = std::chrono::seconds(10);
    // Each message goes through the pre-translation walk before it is dispatched.
    bool preTranslate = false;
    // A Quit taken out is posted again and ends the pass, for the modal loop
    // around the caller; otherwise it is counted (MJDesktopQuitsTaken) and
    // goes no further.
    bool passQuitOn = false;
    // When set, takes what waits in place of the dispatch above (a check that
    // runs the application's own loop).
    std::function<void()> takeWaiting;
};

// Runs the loop until the condition holds or the bound has passed; answers
// the condition.
bool MJDesktopPumpUntil(const std::function<bool()>& done,
                        const MJDesktopPumpOptions& options = MJDesktopPumpOptions());
// Everything queued dispatched, and the desktop given a few passes to show it.
void MJDesktopSettle(int passes = 10, const MJDesktopPumpOptions& options = MJDesktopPumpOptions());
// How many Quit messages the loop has taken out so far.
int MJDesktopQuitsTaken();

// The left button pressed at one point, moved in four steps to the other and
// released there, then everything settled.
void MJDesktopDrag(MJDrawPoint from, MJDrawPoint to,
                   const MJDesktopPumpOptions& options = MJDesktopPumpOptions());

// A picture of the whole screen.
QImage MJDesktopShoot();
MJColour MJDesktopPixelAt(const QImage& shot, int x, int y);
// How many pixels of the screen rectangle pass the test.
int MJDesktopCount(const QImage& shot, const MJDrawRect& rect,
                   const std::function<bool(MJColour)>& test);
// The screen rectangle as a bitmap.
MJBitmap MJDesktopCrop(const QImage& shot, const MJDrawRect& rect);
// Dark enough to be text or lines, on any of the classic faces.
bool MJDesktopIsInk(MJColour colour);

// The screen rectangle of a window's client area.
MJDrawRect MJDesktopClientOnScreen(const MJWnd& window);
// Registers a window class of the name whose windows are grey (the button
// face): the top-level frame a check puts what it checks in.
void MJDesktopRegisterFrameClass(const char* name);

// A program the checks drive the display with (xdotool, xmodmap), run while
// the loop keeps going so that the program under check takes what it sends as
// it comes; then, with settle, everything it sent settled. True when it ran
// and ended well.
bool MJDesktopRunTool(const QString& program, const QStringList& arguments,
                      const MJDesktopPumpOptions& options = MJDesktopPumpOptions(),
                      bool settle = true);
// Where xdotool is; empty when it is not installed (the check then skips).
QString MJDesktopXdotool();
// The start of a check that drives the display with xdotool: without it the
// check is skipped.
#define MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL()                                                          \
    do                                                                                             \
    {                                                                                              \
        if (MJDesktopXdotool().isEmpty())                                                          \
            GTEST_SKIP() << "xdotool is not installed";                                            \
    } while (false)
// xdotool run as above.
bool MJDesktopXdo(const QStringList& arguments,
                  const MJDesktopPumpOptions& options = MJDesktopPumpOptions(), bool settle = true);
// A click of the left button at a screen point, with a key held ("ctrl",
// "shift") when one is named.
bool MJDesktopClickAt(MJDrawPoint screen, const char* held = nullptr,
                      const MJDesktopPumpOptions& options = MJDesktopPumpOptions());

// One step of working a modal dialog with xdotool: it waits until its
// condition holds on the dialog (the input before it has arrived), then
// answers the xdotool arguments it sends (none: nothing is sent).
template <typename Dialog> struct MJDesktopDialogStep
{
    std::function<bool(Dialog& dialog)> ready;
    std::function<QStringList(Dialog& dialog)> act;
};

// Calls open, which runs a dialog modally, and works the dialog by the steps
// in turn once it shows. A step that waits in vain, or a dialog still open
// long after the last step, fails the check and cancels the dialog, so that
// a failing check ends; patience is how many ticks of 50 ms a step may wait.
// Answers how many steps ran. With throughPopups, the steps also go on while
// a popup that the dialog owns (a dialog combo's) is the active window.
template <typename Dialog>
std::size_t MJDesktopWorkModalDialog(const std::function<void()>& open,
                                     std::vector<MJDesktopDialogStep<Dialog>> steps,
                                     bool throughPopups = false, int patience = 200)
{
    std::unique_ptr<QProcess> process;
    std::size_t next = 0;
    int waited = 0;
    const unsigned timer = MJMessageQueue::SetTimer(
        nullptr, 0, 50,
        [&](MJWindowHandle, unsigned, std::uint32_t)
        {
            if (process && process->state() != QProcess::NotRunning)
                return;
            if (process)
            {
                EXPECT_EQ(process->exitCode(), 0) << "xdotool failed";
                process.reset();
            }
            MJWnd* active = MJWindowManager::GetActiveWindow();
            auto* dialog = dynamic_cast<Dialog*>(active);
            for (MJWnd* owner = active; throughPopups && dialog == nullptr && owner != nullptr;)
            {
                owner = owner->GetOwner() != nullptr ? owner->GetOwner() : owner->GetParentWindow();
                dialog = dynamic_cast<Dialog*>(owner);
            }
            if (dialog == nullptr || !dialog->IsWindowVisible())
                return;
            const bool last = next >= steps.size();
            if (last || (steps[next].ready && !steps[next].ready(*dialog)))
            {
                if (++waited <= patience)
                    return;
                if (last)
                    ADD_FAILURE() << "the dialog stayed open";
                else
                    ADD_FAILURE() << "step " << next << " waited in vain";
                dialog->EndDialog(static_cast<int>(MJDialog::IdCancel));
                return;
            }
            waited = 0;
            const QStringList arguments = steps[next++].act(*dialog);
            if (arguments.isEmpty())
                return;
            process = std::make_unique<QProcess>();
            process->start(MJDesktopXdotool(), arguments);
        });
    EXPECT_NE(timer, 0u);
    open();
    MJMessageQueue::KillTimer(nullptr, timer);
    if (process)
        process->waitForFinished(5000);
    EXPECT_EQ(next, steps.size()) << "the dialog closed before every step ran";
    MJDesktopSettle();
    return next;
}
