// Opens a frame with a child window on a real display through the desktop
// back-end, clicks the child through the desktop's event path, and checks a
// screenshot of the display. Run under xvfb-run (ctest does when it is
// installed); the screenshot is left in the working folder as
// MJDesktopCheck.png for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
class Recorder : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::KeyDown || msg.message == MJMsg::Char)
            keys.push_back(msg.message == MJMsg::Char ? "Char " + std::to_string(msg.param)
                                                      : "KeyDown " + std::to_string(msg.param));
        if (msg.message == MJMsg::KeyDown && msg.param == 9 && tabTo)
            tabTo->SetFocus();
        if (msg.message == MJMsg::MouseActivate || MJMsg::IsMouse(msg.message) ||
            MJMsg::IsNcMouse(msg.message))
            ++mouse;
        if (msg.message == MJMsg::LButtonDown)
        {
            ++presses;
            at = msg.point;
        }
        if (msg.message == MJMsg::Paint && fill)
        {
            MJPaintDC dc(*this);
            dc.FillSolidRect(GetClientRect(), colour);
            return 0;
        }
        return DefWindowProc(msg);
    }
    bool fill = false;
    MJColour colour = 0;
    int presses = 0;
    int mouse = 0; // every mouse message and activation by the mouse
    MJWnd* tabTo = nullptr;
    MJDrawPoint at;
    std::vector<std::string> keys;
};

QWindow* DesktopWindowAt(QPoint global)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->geometry().contains(global))
            return w;
    return nullptr;
}

TEST(MJDesktopCheck, AFrameWithChildrenIsShownClickedAndSeen)
{
    ASSERT_TRUE(MJDesktopStart());
    std::vector<MJMonitorInfo> monitors = MJWindowManager::GetMonitors();
    ASSERT_FALSE(monitors.empty());

    MJWindowClass plain;
    plain.name = "MJDesktopCheck";
    plain.background = MJSysColour::Window;
    plain.cursor = MJStandardCursor::Arrow;
    ASSERT_TRUE(MJWindowManager::RegisterClass(plain));
    Recorder frame, child, other;
    ASSERT_TRUE(frame.CreateEx(0, "MJDesktopCheck", "Ondrel desktop check",
                               MJWS::OverlappedWindow | MJWS::Visible,
                               MJDrawRect(100, 80, 500, 380), nullptr));
    child.fill = true;
    child.colour = MJRGB(0, 200, 0);
    ASSERT_TRUE(child.CreateEx(MJWSEx::ClientEdge, "MJDesktopCheck", "",
                               MJWS::Child | MJWS::Visible, MJDrawRect(20, 20, 140, 90), &frame));
    other.fill = true;
    other.colour = MJRGB(200, 0, 0);
    ASSERT_TRUE(other.CreateEx(0, "MJDesktopCheck", "", MJWS::Child | MJWS::Visible,
                               MJDrawRect(200, 150, 300, 250), &frame));

    MJDrawPoint target = child.ClientToScreen(MJDrawPoint(30, 25));
    QPoint global(target.x, target.y);
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return DesktopWindowAt(global) != nullptr; }));
    QWindow* window = DesktopWindowAt(global);
    ASSERT_TRUE(window->isExposed() || MJDesktopPumpUntil([&] { return window->isExposed(); }));

    // The click comes in through the desktop window's own events.
    QPointF local = QPointF(global - window->geometry().topLeft());
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &release);
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return child.presses > 0; }));
    EXPECT_EQ(child.at, MJDrawPoint(30, 25));
    EXPECT_EQ(other.presses, 0);
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &frame);

    // Keys from the desktop reach the focus window as virtual keys and characters.
    child.SetFocus();
    QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QGuiApplication::sendEvent(window, &keyPress);
    QKeyEvent keyRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QGuiApplication::sendEvent(window, &keyRelease);
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return child.keys.size() >= 2; }));
    EXPECT_EQ(child.keys, (std::vector<std::string>{"KeyDown 65", "Char 97"}));

    // Keys typed ahead of a focus change, in one burst of the desktop's events,
    // go to the window that has the focus when each is taken from the queue.
    Recorder second;
    ASSERT_TRUE(second.CreateEx(0, "MJDesktopCheck", "", MJWS::Child | MJWS::Visible,
                                MJDrawRect(150, 20, 190, 60), &frame));
    child.tabTo = &second;
    child.keys.clear();
    child.SetFocus();
    QGuiApplication::postEvent(window,
                               new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t"));
    QGuiApplication::postEvent(
        window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t"));
    QGuiApplication::postEvent(window,
                               new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b"));
    QGuiApplication::postEvent(window,
                               new QKeyEvent(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b"));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return second.keys.size() >= 2; }));
    EXPECT_EQ(child.keys, (std::vector<std::string>{"KeyDown 9", "Char 9"}));
    EXPECT_EQ(second.keys, (std::vector<std::string>{"KeyDown 66", "Char 98"}));
    child.tabTo = nullptr;

    // A modal dialog over the frame: clicks on the disabled frame, a drag of its
    // caption and its close box reach nothing of it; the dialog stays up, active.
    MJOSModule module("MJDesktopCheck");
    MJDialogTemplate dialogTemplate;
    dialogTemplate.caption = "Modal";
    dialogTemplate.clientSize = MJDrawSize(160, 60);
    MJAddDialogTemplate(module, 1, dialogTemplate);
    MJDrawRect frameBefore = frame.GetWindowRect();
    int childMouse = child.mouse, frameMouse = frame.mouse;
    MJWnd* modal = nullptr;
    bool ownerDisabled = false, dialogActive = false;
    int tick = 0;
    auto post = [window](QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QGuiApplication::postEvent(
            window, new QMouseEvent(type, QPointF(at - window->geometry().topLeft()), QPointF(at),
                                    Qt::LeftButton, buttons, Qt::NoModifier));
    };
    QPoint ownerGrip(frameBefore.left + 60, frameBefore.top + 10);
    QPoint closeBox(frameBefore.right - 12, frameBefore.top + 12);
    QTimer script;
    QObject::connect(&script, &QTimer::timeout,
                     [&]
                     {
                         if (!modal)
                             return;
                         switch (++tick)
                         {
                         case 2:
                             ownerDisabled = !frame.IsWindowEnabled();
                             post(QEvent::MouseButtonPress, global, Qt::LeftButton);
                             post(QEvent::MouseButtonRelease, global, Qt::NoButton);
                             post(QEvent::MouseButtonPress, ownerGrip, Qt::LeftButton);
                             post(QEvent::MouseMove, ownerGrip + QPoint(40, 30), Qt::LeftButton);
                             post(QEvent::MouseButtonRelease, ownerGrip + QPoint(40, 30),
                                  Qt::NoButton);
                             post(QEvent::MouseButtonPress, closeBox, Qt::LeftButton);
                             post(QEvent::MouseButtonRelease, closeBox, Qt::NoButton);
                             break;
                         case 20:
                             dialogActive = MJWindowManager::GetActiveWindow() == modal;
                             MJDialog::EndDialog(modal, 1);
                             // A message, so that the dialog's loop looks again.
                             modal->PostMessage(MJMsg::Null);
                             break;
                         default:
                             break;
                         }
                     });
    script.start(10);
    int modalAnswer = MJDialog::DialogBox(
        module, 1, &frame,
        [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::InitDialog)
                modal = &dialog;
            return false;
        },
        0);
    script.stop();
    EXPECT_EQ(modalAnswer, 1);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(dialogActive);
    EXPECT_EQ(child.mouse, childMouse);
    EXPECT_EQ(frame.mouse, frameMouse);
    EXPECT_EQ(frame.GetWindowRect(), frameBefore);
    ASSERT_TRUE(frame.IsWindow());
    EXPECT_TRUE(frame.IsWindowEnabled());

    // What the display shows: the child where it belongs, inside the frame.
    QImage shot;
    auto greenAt = [&](QPoint p)
    {
        shot = MJDesktopShoot();
        return shot.pixelColor(p) == QColor(0, 200, 0);
    };
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return greenAt(global); }));
    MJDrawPoint red = other.ClientToScreen(MJDrawPoint(50, 50));
    EXPECT_EQ(shot.pixelColor(red.x, red.y), QColor(200, 0, 0));
    MJDrawRect frameRect = frame.GetWindowRect();
    MJColour caption = MJGetSysColour(MJSysColour::ActiveCaption);
    // Left of the caption buttons.
    EXPECT_EQ(shot.pixelColor(frameRect.right - 80, frameRect.top + 6),
              QColor(MJGetRValue(caption), MJGetGValue(caption), MJGetBValue(caption)));
    MJDrawPoint outside(frameRect.right + 5, frameRect.bottom + 5);
    EXPECT_NE(shot.pixelColor(outside.x, outside.y), QColor(0, 200, 0));
    shot.save("MJDesktopCheck.png");

    // The desktop's file dialog, answered by choosing a file in it; the frame waits meanwhile.
    const OndrelTestFolder folder("MJDesktopCheck");
    ASSERT_TRUE(folder.IsCreated());
    std::string movie = folder.Join("movie.swf");
    FILE* file = std::fopen(movie.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    bool frameWaited = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout,
                     [&]
                     {
                         auto* dialog =
                             qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                         if (!dialog)
                             return;
                         frameWaited = !frame.IsWindowEnabled();
                         dialog->selectFile(QString::fromStdString(movie));
                         static_cast<QDialog*>(dialog)->accept();
                     });
    chooser.start(10);
    MJFileDialogRequest open;
    open.owner = &child;
    open.title = "Open a movie";
    open.folder = folder.GetPath();
    open.filters = {{"Movies", {"*.swf"}}, {"All files (*.*)", {"*.*"}}};
    MJFileDialogAnswer answer = MJDialogService::FileDialog(open);
    chooser.stop();
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.paths, (std::vector<std::string>{movie}));
    EXPECT_EQ(answer.filterIndex, 0);
    EXPECT_TRUE(frameWaited);
    EXPECT_TRUE(frame.IsWindowEnabled());

    // Dragging the caption moves the desktop window with the frame.
    QPoint grip(frameRect.left + 60, frameRect.top + 10);
    QPoint dropped = grip + QPoint(30, 20);
    auto mouse = [window](QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at - window->geometry().topLeft()), QPointF(at),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &event);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    mouse(QEvent::MouseMove, dropped, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, dropped, Qt::NoButton);
    MJDrawRect moved = frameRect.Offset(30, 20);
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return frame.GetWindowRect() == moved; }));
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] { return window->geometry().topLeft() == QPoint(moved.left, moved.top); }));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // Minimised, the desktop window stays on the desktop, minimised there, so
    // that the desktop can give it back; our restore takes it out of that state.
    auto minimised = [window] { return (window->windowStates() & Qt::WindowMinimized) != 0; };
    QRect placed(moved.left, moved.top, moved.Width(), moved.Height());
    frame.CloseWindow();
    ASSERT_TRUE(frame.IsIconic());
    EXPECT_TRUE(MJDesktopPumpUntil(minimised));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frame.IsIconic());
    frame.ShowWindow(MJShow::Restore);
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !minimised() && window->isVisible(); }));
    EXPECT_EQ(window->geometry(), placed);

    // Restored by the desktop (as its task bar does, through the window's state),
    // the frame follows: restored where it was, shown, and drawn again.
    global += QPoint(30, 20);
    frame.ShowWindow(MJShow::Minimize);
    ASSERT_TRUE(MJDesktopPumpUntil(minimised));
    ASSERT_TRUE(frame.IsIconic());
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !frame.IsIconic(); }));
    EXPECT_FALSE(minimised());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frame.GetWindowRect(), moved);
    EXPECT_EQ(window->geometry(), placed);
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return greenAt(global); }));

    // Minimised from maximised, the desktop's restore gives the maximised frame back.
    frame.ShowWindow(MJShow::ShowMaximized);
    ASSERT_TRUE(frame.IsZoomed());
    MJDrawRect maximised = frame.GetWindowRect();
    frame.ShowWindow(MJShow::Minimize);
    ASSERT_TRUE(MJDesktopPumpUntil(minimised));
    window->showNormal();
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !frame.IsIconic(); }));
    EXPECT_TRUE(frame.IsZoomed());
    EXPECT_EQ(frame.GetWindowRect(), maximised);
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            return window->geometry() ==
                   QRect(maximised.left, maximised.top, maximised.Width(), maximised.Height());
        }));
    frame.ShowWindow(MJShow::Restore);
    ASSERT_EQ(frame.GetWindowRect(), moved);

    // A hidden minimised frame stays hidden: the desktop cannot bring back what
    // the program hid, and a state change then leaves our frame as it is.
    frame.ShowWindow(MJShow::Minimize);
    frame.ShowWindow(MJShow::Hide);
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !window->isVisible(); }));
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_FALSE(frame.IsWindowVisible());
    frame.ShowWindow(MJShow::Show);
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return window->isVisible() && minimised(); }));
    EXPECT_TRUE(frame.IsIconic());
    // Restored, it shows where it was. The toolkit's own minimised flag is
    // not looked at here: a window shown minimised from hidden had its state
    // property set while it was unmapped, and without a window manager (as on
    // this display) nobody takes the request to leave that state, so the
    // property keeps saying minimised and the toolkit reads it back whenever
    // that property's change reaches it, before or after our restore. (Restores
    // of a window minimised while shown are held to the flag above.)
    frame.ShowWindow(MJShow::Restore);
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] { return !frame.IsIconic() && window->isVisible() && greenAt(global); }));
    EXPECT_EQ(window->geometry(), placed);

    frame.DestroyWindow();
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return DesktopWindowAt(global) == nullptr; }));
}

// A top-level window's icon reaches the X server as the window's
// _NET_WM_ICON, transparency and all, where a desktop's task bar reads it.
TEST(MJDesktopCheck, TheWindowIconReachesTheDisplay)
{
    if (!MJWindowManager::IsStarted())
    {
        std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
        ASSERT_TRUE(backend) << "no display";
        MJWindowManager::Start(std::move(backend));
    }
    // 16 x 16: transparent, with an opaque red square in the middle.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    MJOSModule module("MJDesktopCheckIcons");
    MJAddIconResource(module, 7, png.constData(), static_cast<std::size_t>(png.size()));
    const std::intptr_t icon = MJLoadIcon(module, 7);
    ASSERT_NE(icon, 0);

    MJWindowClass plain;
    plain.name = "MJDesktopCheckIcon";
    plain.background = MJSysColour::Window;
    ASSERT_TRUE(MJWindowManager::RegisterClass(plain));
    Recorder frame;
    ASSERT_TRUE(frame.CreateEx(0, "MJDesktopCheckIcon", "Ondrel icon check",
                               MJWS::OverlappedWindow | MJWS::Visible,
                               MJDrawRect(120, 90, 320, 240), nullptr));
    frame.SendMessage(MJMsg::SetIcon, MJIconSmall, icon);
    frame.SendMessage(MJMsg::SetIcon, MJIconBig, icon);
    QWindow* window = nullptr;
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            window = DesktopWindowAt(QPoint(200, 150));
            return window != nullptr && window->title() == "Ondrel icon check";
        }));

    // What the X server holds: width, height, then ARGB pixels row by row.
    std::vector<std::uint32_t> property;
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            xcb_connection_t* x = xcb_connect(nullptr, nullptr);
            const char name[] = "_NET_WM_ICON";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof(name) - 1, name), nullptr);
            if (atom != nullptr)
            {
                xcb_get_property_reply_t* reply = xcb_get_property_reply(
                    x,
                    xcb_get_property(x, 0, static_cast<xcb_window_t>(window->winId()), atom->atom,
                                     XCB_ATOM_CARDINAL, 0, 1 << 16),
                    nullptr);
                if (reply != nullptr && reply->format == 32)
                {
                    auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                    property.assign(values, values + xcb_get_property_value_length(reply) / 4);
                }
                std::free(reply);
            }
            std::free(atom);
            xcb_disconnect(x);
            return property.size() >= 2 + 16 * 16;
        }));
    EXPECT_EQ(property[0], 16u);
    EXPECT_EQ(property[1], 16u);
    EXPECT_EQ(property[2] >> 24, 0u) << "the corner stays transparent";
    EXPECT_EQ(property[2 + 8 * 16 + 8], 0xFFFF0000u) << "the middle is opaque red";

    frame.DestroyWindow();
}
// The desktop's file dialog, worked with real keys only: a name that is not
// there brings the dialog's own "File not found" box; Return closes the box,
// and the dialog has the keyboard again, so Escape closes it.
TEST(MJDesktopCheck, TheFileDialogHasTheKeysAgainAfterItsOwnBox)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();
    if (!MJWindowManager::IsStarted())
    {
        std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
        ASSERT_TRUE(backend) << "no display";
        MJWindowManager::Start(std::move(backend));
    }
    const OndrelTestFolder folder("MJDesktopCheckFileBox");
    ASSERT_TRUE(folder.IsCreated());
    auto keys = [](const QStringList& arguments)
    { return QProcess::execute(MJDesktopXdotool(), arguments) == 0; };
    auto active = [](auto* widget)
    { return widget != nullptr && QApplication::activeWindow() == widget; };

    enum class Stage
    {
        Name,
        Box,
        Back,
        Done
    };
    Stage stage = Stage::Name;
    bool sawBox = false;
    int ticks = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout,
                     [&]
                     {
                         QWidget* modal = QApplication::activeModalWidget();
                         auto* dialog = qobject_cast<QFileDialog*>(modal);
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         if (stage == Stage::Name && active(dialog))
                         {
                             EXPECT_TRUE(keys({"type", "--delay", "20", "nosuch.swf"}));
                             EXPECT_TRUE(keys({"key", "Return"}));
                             stage = Stage::Box;
                         }
                         else if (stage == Stage::Box && active(box))
                         {
                             sawBox = true;
                             EXPECT_TRUE(keys({"key", "Return"}));
                             stage = Stage::Back;
                         }
                         else if (stage == Stage::Back && active(dialog))
                         {
                             EXPECT_TRUE(keys({"key", "Escape"}));
                             stage = Stage::Done;
                         }
                         // Ten seconds at most; then the check ends the dialog itself.
                         if (++ticks > 500)
                         {
                             driver.stop();
                             if (box != nullptr)
                                 box->reject();
                             for (QWidget* w : QApplication::topLevelWidgets())
                                 if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                                     d->reject();
                         }
                     });
    driver.start(20);
    MJFileDialogRequest open;
    open.title = "Open a movie";
    open.folder = folder.GetPath();
    open.filters = {{"Movies", {"*.swf"}}};
    MJFileDialogAnswer answer = MJDialogService::FileDialog(open);
    driver.stop();
    EXPECT_TRUE(sawBox) << "the dialog's own box did not show";
    EXPECT_EQ(stage, Stage::Done) << "the file dialog did not get the keyboard back";
    EXPECT_LE(ticks, 500) << "Escape did not close the file dialog";
    EXPECT_FALSE(answer.ok);
}
} // namespace
