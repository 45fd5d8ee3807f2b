/*
 * Drives the window system on a real display and reads back what the screen shows. The drag and
 * tool helpers end in one pump loop, which takes the waiting messages, tests a condition and waits
 * a little, until the condition holds or the bound has passed. MJDesktopStart comes first in a
 * check, since the later calls use the window manager it starts. A picture is taken once and then
 * read by the pixel helpers in screen coordinates, so a window's client rectangle has to be
 * converted before it is used on one.
 */
#include "platform/gui/testing/MJDesktopCheckTools.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// Counts for the whole process and is not set back between checks, so compare two readings instead
// of expecting a fixed number. A Quit that is passed on counts as well; one taken by
// options.takeWaiting does not.
int g_quitsTaken = 0;

// Takes what waits; false when a Quit was passed on, which ends the wait.
bool TakeWaiting(const MJDesktopPumpOptions& options)
{
    // A taker of the check's own replaces the whole loop below, so preTranslate, passQuitOn and
    // the Quit count have no effect with it.
    if (options.takeWaiting)
    {
        options.takeWaiting();
        return true;
    }
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        if (msg.message == MJMsg::Quit)
        {
            ++g_quitsTaken;
            if (!options.passQuitOn)
                continue;
            // The pass has to end right after posting: another turn of the loop would find the
            // same Quit again and post it once more.
            MJMessageQueue::PostQuitMessage(static_cast<int>(msg.param));
            return false;
        }
        if (options.preTranslate && MJMessageQueue::PreTranslateMessage(msg))
            continue;
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }
    return true;
}
} // namespace

::testing::AssertionResult MJDesktopStart()
{
    std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
    if (!backend)
        return ::testing::AssertionFailure() << "no display";
    MJWindowManager::Start(std::move(backend));
    // The running back-end is asked for its name, so a check fails here instead of going on
    // against something other than the desktop.
    const std::string name = MJWindowManager::GetBackend().GetName();
    if (name != "desktop")
        return ::testing::AssertionFailure()
               << "the window system runs on the " << name << " back-end";
    return ::testing::AssertionSuccess();
}

MJDesktopPictures::MJDesktopPictures(const std::string& check)
{
    const char* chosen = std::getenv("ONDREL_DESKTOP_PICTURES");
    std::error_code error;
    // An empty variable counts as unset. The error code is written only when the current folder is
    // looked up, so a chosen folder always gets past the next test.
    const std::filesystem::path base = chosen && *chosen
                                           ? std::filesystem::path(chosen)
                                           : std::filesystem::current_path(error) / "pictures";
    if (error)
        return;
    const std::filesystem::path folder = base / check;
    // A folder that already exists is no error, so a later run writes over pictures of the same
    // name.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::printf("%s: no folder for pictures at %s: %s\n", check.c_str(), folder.c_str(),
                    error.message().c_str());
        return;
    }
    m_folder = folder.string();
    std::printf("%s: pictures in %s\n", check.c_str(), m_folder.c_str());
}

// Without a folder this gives the bare name, which would land in the current folder, so ask
// IsCreated first as Save does.
std::string MJDesktopPictures::Join(const std::string& name) const
{
    return (std::filesystem::path(m_folder) / name).string();
}

bool MJDesktopPictures::Save(const QImage& shot, const std::string& name) const
{
    // Qt picks the format from the suffix of the name, so the name needs one that Qt can write.
    return IsCreated() && shot.save(QString::fromStdString(Join(name)));
}

// The condition is tested once a turn, after the messages are taken, and MJDesktopSettle counts
// turns that way. The bound is looked at between turns, so a slow handler can overrun it. The last
// test after the loop catches a condition that came true during the final wait.
bool MJDesktopPumpUntil(const std::function<bool()>& done, const MJDesktopPumpOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < options.bound)
    {
        if (!TakeWaiting(options))
            return done();
        if (done())
            return true;
        MJMessageQueue::WaitForInputOrTimeout(20);
    }
    return done();
}

void MJDesktopSettle(int passes, const MJDesktopPumpOptions& options)
{
    // With 10 passes the condition is false on turns 1 to 10, each followed by a wait, and true on
    // turn 11. With 0 passes the messages are taken once, without a wait. The bound in the options
    // can end this sooner.
    int pass = 0;
    MJDesktopPumpUntil([&] { return ++pass > passes; }, options);
}

int MJDesktopQuitsTaken()
{
    return g_quitsTaken;
}

void MJDesktopDrag(MJDrawPoint from, MJDrawPoint to, const MJDesktopPumpOptions& options)
{
    MJInput::MouseMove(from);
    MJInput::MouseDown(MJMouseButton::Left, from);
    // Multiplying before dividing makes the fourth step land exactly on the target: from x 10 to
    // 31 the steps are 15, 20, 25 and 31.
    for (int step = 1; step <= 4; ++step)
        MJInput::MouseMove(
            MJDrawPoint(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4));
    MJInput::MouseUp(MJMouseButton::Left, to);
    MJDesktopSettle(10, options);
}

QImage MJDesktopShoot()
{
    // Window 0 means the whole screen to Qt. Only the primary screen is taken, so windows on
    // another monitor are not in the picture.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

MJColour MJDesktopPixelAt(const QImage& shot, int x, int y)
{
    // Outside the picture Qt answers an invalid colour, which reads as black and would pass
    // MJDesktopIsInk, so keep rectangles within the shot.
    const QColor colour = shot.pixelColor(x, y);
    return MJRGB(colour.red(), colour.green(), colour.blue());
}

int MJDesktopCount(const QImage& shot, const MJDrawRect& rect,
                   const std::function<bool(MJColour)>& test)
{
    int count = 0;
    // Right and bottom are excluded: a rectangle from 10 to 13 covers columns 10, 11 and 12, and
    // an empty one counts 0.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += test(MJDesktopPixelAt(shot, x, y)) ? 1 : 0;
    return count;
}

MJBitmap MJDesktopCrop(const QImage& shot, const MJDrawRect& rect)
{
    MJBitmap picture(rect.Width(), rect.Height());
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            picture.SetPixel(x - rect.left, y - rect.top, MJDesktopPixelAt(shot, x, y));
    return picture;
}

bool MJDesktopIsInk(MJColour colour)
{
    // All three channels must be dark: (89, 89, 89) is ink, while pure red (255, 0, 0) is not.
    return MJGetRValue(colour) < 90 && MJGetGValue(colour) < 90 && MJGetBValue(colour) < 90;
}

MJDrawRect MJDesktopClientOnScreen(const MJWnd& window)
{
    const MJDrawRect client = window.GetClientRect();
    const MJDrawPoint origin = window.ClientToScreen(MJDrawPoint(0, 0));
    return client.Offset(origin.x, origin.y);
}

void MJDesktopRegisterFrameClass(const char* name)
{
    MJWindowClass frameClass;
    frameClass.name = name;
    frameClass.background = MJSysColour::BtnFace;
    MJWindowManager::RegisterClass(frameClass);
}

bool MJDesktopRunTool(const QString& program, const QStringList& arguments,
                      const MJDesktopPumpOptions& options, bool settle)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    MJDesktopPumpUntil(
        [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); },
        options);
    if (settle)
        MJDesktopSettle(10, options);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString MJDesktopXdotool()
{
    // Looked up once per process. An empty path is remembered too, and MJDesktopRunTool answers
    // false for it.
    static const QString path = QStandardPaths::findExecutable("xdotool");
    return path;
}

bool MJDesktopXdo(const QStringList& arguments, const MJDesktopPumpOptions& options, bool settle)
{
    return MJDesktopRunTool(MJDesktopXdotool(), arguments, options, settle);
}

bool MJDesktopClickAt(MJDrawPoint screen, const char* held, const MJDesktopPumpOptions& options)
{
    // Everything goes into one xdotool run, which works through it in order, so the key is down
    // during the click and up afterwards: mousemove 40 50 keydown ctrl click 1 keyup ctrl.
    QStringList arguments{"mousemove", QString::number(screen.x), QString::number(screen.y)};
    if (held)
        arguments << "keydown" << held;
    arguments << "click"
              << "1";
    if (held)
        arguments << "keyup" << held;
    return MJDesktopXdo(arguments, options);
}
