/*
 * Connects the program's own window system to a Qt desktop. The backend keeps one Qt window for
 * each top-level window, keyed by handle: WindowChanged copies state outwards, SurfaceChanged asks
 * for a repaint, and paintEvent takes the pixels from our surface or layered picture. In the other
 * direction, the Qt window's handlers turn mouse, keyboard, focus and geometry events into MJInput
 * and MJWindowManager calls. Both directions compare before they set, so a change does not echo
 * back and forth. The application object must exist before the backend, which
 * MJCreateDesktopBackend sees to; a shared flag keeps event processing from nesting.
 */
#include "platform/gui/MJDesktopBackend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/gui/MJDesktopClipboard.h"
#include "platform/gui/MJDesktopDisplay.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiInternal.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJLayeredWindow.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/os/MJOSPath.h"

namespace
{
// Wraps the window's pixels without copying them, so the image is valid only while the surface
// keeps its buffer: use it at once and do not store it. A window with no surface yet, or an empty
// one, gives a null image, which draws nothing.
QImage SurfaceImage(MJWnd& top)
{
    MJBitmap* surface = MJGuiSurface(top);
    if (!surface || surface->IsEmpty())
        return QImage();
    // Our pixels are blue, green, red and an opaque byte: Qt's 32-bit RGB.
    return QImage(surface->GetBits(), surface->GetWidth(), surface->GetHeight(),
                  surface->GetStride(), QImage::Format_RGB32);
}

MJMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button)
    {
    case Qt::RightButton:
        return MJMouseButton::Right;
    case Qt::MiddleButton:
        return MJMouseButton::Middle;
    default:
        return MJMouseButton::Left;
    }
}

// Positions are global, not relative to the window that got the event, and the cast drops the
// fraction: 100.8 becomes 100.
MJDrawPoint ScreenPoint(const QPointF& global)
{
    return {static_cast<int>(global.x()), static_cast<int>(global.y())};
}

// A press, with the time the desktop says it happened: a busy program takes
// the second press of a double click long after it was made. A press the
// desktop gives no time is timed as it is taken.
void Press(const QMouseEvent* e)
{
    const MJMouseButton button = ButtonOf(e->button());
    const MJDrawPoint point = ScreenPoint(e->globalPosition());
    if (e->timestamp() != 0)
        MJGuiButtonInput(button, true, point, static_cast<std::uint32_t>(e->timestamp()));
    else
        MJInput::MouseDown(button, point);
}

// Declared ahead because TopWindow::focusInEvent needs it, while its body comes after the class.
void ReleaseModifiersUpOnTheDesktop();

// One top-level window on the desktop.
class TopWindow : public QRasterWindow
{
public:
    // Only the handle is kept, never a pointer: each handler looks the window up again with
    // FromHandle and gives up on null, since a Qt event can still arrive when our window is gone.
    explicit TopWindow(MJWindowHandle handle) : m_handle(handle)
    {
        connect(this, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) { DesktopStateChanged(state); });
    }

    bool IsMinimised() const { return windowStates() & Qt::WindowMinimized; }

    // A window with a picture of its own alpha needs an alpha channel on the
    // desktop, which can only be asked for before the desktop's window exists.
    void SetTranslucent(bool translucent)
    {
        // Once handle() is non-null the desktop's window exists and the format can no longer take
        // effect, so the request is dropped and m_translucent keeps telling what the window was
        // really made with. paintEvent relies on that. WindowChanged therefore has to call this
        // before it shows the window.
        if (translucent == m_translucent || handle() != nullptr)
            return;
        QSurfaceFormat surface = format();
        surface.setAlphaBufferSize(translucent ? 8 : 0);
        setFormat(surface);
        m_translucent = translucent;
    }

    // Shows our window's icons (MJLoadIcon handles) to the desktop when they changed.
    void SetIcons(std::intptr_t small, std::intptr_t big)
    {
        // WindowChanged runs for every kind of change, so the pictures are decoded again only when
        // one of the two handles differs from what is shown.
        if (small == m_icons[0] && big == m_icons[1])
            return;
        m_icons[0] = small;
        m_icons[1] = big;
        // Equal handles are loaded once. With small 5 and big 5 the list is {5}; with small 5 and
        // big 9 it is {5, 9}, and the QIcon then holds both pictures for the desktop to choose
        // from by size.
        std::vector<std::intptr_t> handles = {small};
        if (big != small)
            handles.push_back(big);
        QIcon icon;
        for (std::intptr_t handle : handles)
        {
            // A handle with no picture, or with data Qt cannot load, is left out; if none loads,
            // the empty icon is set and replaces the earlier one.
            std::vector<std::uint8_t> png;
            QPixmap picture;
            if (MJGetIconPicture(handle, png) &&
                picture.loadFromData(png.data(), static_cast<uint>(png.size())))
                icon.addPixmap(picture);
        }
        setIcon(icon);
    }

    // The desktop (its task bar, a window manager) changed the window's state. The
    // minimise box is ours, so leaving the minimised state is the one change that
    // matters: our window is restored, as if its own restore command had been chosen.
    void DesktopStateChanged(Qt::WindowState state)
    {
        if (state & Qt::WindowMinimized)
            return;
        // When WindowChanged itself clears the minimised state, this runs too, but our window is
        // no longer iconic by then, so Restore is not issued a second time.
        MJWnd* top = MJWnd::FromHandle(m_handle);
        if (top && top->IsIconic() && top->IsWindowVisible())
            top->ShowWindow(MJShow::Restore);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        MJWnd* top = MJWnd::FromHandle(m_handle);
        if (!top)
            return;
        // Both conditions are needed: a picture on a window made without an alpha channel cannot
        // be shown as such, and the ordinary surface is painted instead.
        if (const auto layered = MJLayeredWindow::GetPicture(*top); layered && m_translucent)
        {
            // The picture's colours are already multiplied by its alpha.
            const QImage picture(layered->m_bgra.data(), layered->m_width, layered->m_height,
                                 layered->m_width * 4, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(this);
            // Source mode replaces the window's pixels, alpha included, instead of blending with
            // what was painted before. The fill comes first so that any part of the window the
            // picture does not cover is transparent rather than left over from an earlier paint.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(QPoint(0, 0), size()), Qt::transparent);
            painter.drawImage(0, 0, picture);
            return;
        }
        QImage image = SurfaceImage(*top);
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Only the exposed rectangles are copied, each from the same place in the surface, because
        // window and surface share one origin.
        for (const QRect& r : event->region())
            painter.drawImage(r, image, r);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        MJInput::MouseMove(ScreenPoint(e->globalPosition()));
    }
    void mousePressEvent(QMouseEvent* e) override { Press(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Our own double-click rules decide; a second press is a press.
        Press(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        MJInput::MouseUp(ButtonOf(e->button()), ScreenPoint(e->globalPosition()));
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // The vertical angle is handed on in Qt's unit of an eighth of a degree, in which a usual
        // wheel notch is 120; the sign gives the direction.
        MJInput::MouseWheel(e->angleDelta().y(), ScreenPoint(e->globalPosition()));
    }
    // Sends a key press as a virtual key, a character, or both. Plain S gives the code KeyA + 18
    // with the character 's'. Ctrl+S has the text 0x13, which is cleared to 0, and goes out as the
    // key alone. A symbol with no entry in our key table goes out as key 0 with its character.
    void keyPressEvent(QKeyEvent* e) override
    {
        unsigned vk = MJDesktopVirtualKey(e->key());
        // The text is split into whole code points, so a character outside the 16-bit range is one
        // entry and not two surrogates. For a key without text, value(0) yields 0 instead of
        // reading past the end.
        const QList<uint> characters = e->text().toUcs4();
        std::uint32_t character = characters.value(0);
        if (character < 0x20 && character != 0x1B && character != '\r' && character != '\t' &&
            character != 0x08)
            character = 0; // Ctrl combinations: our own key table makes those
        // Neither a key we know nor a character: there is nothing to report.
        if (vk == 0 && character == 0)
            return;
        // With Ctrl held and a known key, the character is withheld. A key of code 0 has nothing
        // but its character, so that one is sent whatever the modifiers.
        if (vk == 0 || !(e->modifiers() & Qt::ControlModifier))
        {
            MJInput::KeyDown(vk, character);
            // A key that gives several characters gives the rest as typed alone.
            if (character != 0)
                TypeCharacters(characters.mid(1));
        }
        else
            MJInput::KeyDown(vk);
    }
    // Text an input method composed (accents, other scripts) arrives whole
    // when it is committed, each character as if typed on a key of its own.
    bool event(QEvent* e) override
    {
        // Qt asks the focus object whether it takes input-method text before it delivers any.
        // Answering yes to ImEnabled is what makes the InputMethod events below arrive; the other
        // queries are left without a value.
        if (e->type() == QEvent::InputMethodQuery)
        {
            auto* query = static_cast<QInputMethodQueryEvent*>(e);
            if (query->queries() & Qt::ImEnabled)
                query->setValue(Qt::ImEnabled, true);
            query->accept();
            return true;
        }
        if (e->type() == QEvent::InputMethod)
        {
            // Only committed text is typed. While a composition is still in progress the commit
            // string is empty, and the loop does nothing.
            TypeCharacters(static_cast<QInputMethodEvent*>(e)->commitString().toUcs4());
            e->accept();
            return true;
        }
        return QRasterWindow::event(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (e->isAutoRepeat())
            return; // a held key repeats its presses only
        // Mirrors keyPressEvent: a key known only by its text went down as key 0 and must come up
        // as key 0. A key with neither code nor text was not reported as pressed, so its release
        // is not reported either.
        unsigned vk = MJDesktopVirtualKey(e->key());
        if (vk || !e->text().isEmpty())
            MJInput::KeyUp(vk);
    }
    void focusInEvent(QFocusEvent*) override
    {
        // Done before the activation, so that whatever runs because of it already sees the true
        // state of Shift, Ctrl and Alt.
        ReleaseModifiersUpOnTheDesktop();
        // The desktop activated this window (a click on it, the task switcher).
        MJWnd* top = MJWnd::FromHandle(m_handle);
        // The test against the active window stops a loop: SetActiveWindow may lead back to
        // ActiveWindowChanged, which asks the desktop for activation. A disabled window, such as
        // one waiting behind a dialog, is not made active even though the desktop gave it the
        // keyboard.
        if (top && MJWindowManager::GetActiveWindow() != top && top->IsWindowEnabled() &&
            !(top->GetExStyle() & MJWSEx::NoActivate))
            MJWindowManager::SetActiveWindow(top);
    }
    void moveEvent(QMoveEvent*) override { FollowDesktop(); }
    void resizeEvent(QResizeEvent*) override { FollowDesktop(); }
    void focusOutEvent(QFocusEvent*) override
    {
        // Another application took the keyboard: the capture goes with it.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive &&
            MJWindowManager::GetCapture())
            MJWindowManager::ReleaseCapture();
    }

private:
    // Sends each character as a complete press and release with key code 0. Codes below 0x20 are
    // skipped, so a line break or tab within composed text is not typed.
    static void TypeCharacters(const QList<uint>& characters)
    {
        for (uint c : characters)
            if (c >= 0x20)
            {
                MJInput::KeyDown(0, c);
                MJInput::KeyUp(0);
            }
    }
    // The desktop moved or sized the window: ours follows.
    void FollowDesktop()
    {
        MJWnd* top = MJWnd::FromHandle(m_handle);
        // Where a minimised window is put by the desktop is not where it is restored to.
        if (!top || !isVisible() || top->IsIconic() || IsMinimised())
            return;
        QRect g = geometry();
        // Our rectangles hold the right and bottom edges just past the last pixel: a window at
        // (10, 20) sized 300 by 200 becomes (10, 20, 310, 220). WindowChanged converts the other
        // way.
        MJDrawRect r(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
        // A move that began on our side comes back here with the rectangle we already have, and
        // stops. NoActivate keeps a window the desktop merely moved from taking the activation.
        if (r != top->GetWindowRect())
            top->SetWindowPos(MJZPlace::Keep, nullptr, r, MJSWP::NoActivate);
    }

    bool m_translucent = false;
    MJWindowHandle m_handle;
    std::intptr_t m_icons[2] = {0, 0}; // shown: small, big
};

// Qt names the diagonals by their slant: FDiag runs from top left to bottom right (NWSE), BDiag
// from top right to bottom left (NESW). A cursor not listed is shown as the arrow.
Qt::CursorShape ShapeOf(MJStandardCursor cursor)
{
    switch (cursor)
    {
    case MJStandardCursor::IBeam:
        return Qt::IBeamCursor;
    case MJStandardCursor::Wait:
        return Qt::WaitCursor;
    case MJStandardCursor::Cross:
        return Qt::CrossCursor;
    case MJStandardCursor::UpArrow:
        return Qt::UpArrowCursor;
    case MJStandardCursor::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case MJStandardCursor::SizeNESW:
        return Qt::SizeBDiagCursor;
    case MJStandardCursor::SizeWE:
        return Qt::SizeHorCursor;
    case MJStandardCursor::SizeNS:
        return Qt::SizeVerCursor;
    case MJStandardCursor::SizeAll:
        return Qt::SizeAllCursor;
    case MJStandardCursor::No:
        return Qt::ForbiddenCursor;
    case MJStandardCursor::Hand:
        return Qt::PointingHandCursor;
    case MJStandardCursor::AppStarting:
        return Qt::BusyCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Builds a Qt cursor from the two one-bit masks of a cursor resource, or takes a standard shape
// when there is no resource or its size is not positive.
QCursor ToQt(const MJCursor& cursor)
{
    const MJCursorResource* r = cursor.GetResource();
    if (!r || r->width <= 0 || r->height <= 0)
        return QCursor(ShapeOf(cursor.GetStandard()));
    QImage image(r->width, r->height, QImage::Format_ARGB32);
    // Each mask row is padded to a whole byte and the leftmost pixel is the highest bit. For a
    // width of 20 a row takes 3 bytes, so the pixel x = 10, y = 2 is in byte 2 * 3 + 1 = 7 under
    // the bit 0x80 >> 2 = 0x20.
    int rowBytes = (r->width + 7) / 8;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
        {
            std::size_t at = static_cast<std::size_t>(y * rowBytes + x / 8);
            int bit = 0x80 >> (x % 8);
            // A mask shorter than the size calls for reads as zero bits past its end. The pair
            // (and, xor) then selects the pixel: (1, 0) is transparent, (0, 1) white, and (0, 0)
            // as well as (1, 1) opaque black.
            bool andBit = at < r->andMask.size() && (r->andMask[at] & bit);
            bool xorBit = at < r->xorMask.size() && (r->xorMask[at] & bit);
            // An inverted pixel cannot be shown by every desktop: it is drawn black.
            QRgb pixel = andBit && !xorBit   ? qRgba(0, 0, 0, 0)
                         : !andBit && xorBit ? qRgba(255, 255, 255, 255)
                                             : qRgba(0, 0, 0, 255);
            image.setPixel(x, y, pixel);
        }
    return QCursor(QPixmap::fromImage(image), r->hotSpot.x, r->hotSpot.y);
}

// A modifier let go while a window that is not ours had the keyboard (a file
// dialog, another program) never reaches us: without this it would stay down,
// and F10 after Ctrl+S would arrive as Ctrl+F10.
void ReleaseModifiersUpOnTheDesktop()
{
    // Asks the desktop for the keys as they are now; keyboardModifiers() would only repeat what
    // the last event delivered to us said, which is the stale state to be corrected.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const std::pair<Qt::KeyboardModifier, unsigned> modifiers[] = {
        {Qt::ShiftModifier, MJVK::Shift},
        {Qt::ControlModifier, MJVK::Control},
        {Qt::AltModifier, MJVK::Menu},
    };
    // Works in one direction only: a modifier we hold to be down is let go, but one that is down
    // on the desktop and unknown to us is not pressed.
    for (const auto& [modifier, key] : modifiers)
        if (!(held & modifier) && MJInput::IsKeyDown(key))
            MJInput::KeyUp(key);
}

// The owner's top-level window waits (disabled) while a desktop dialog is up.
// While the desktop's file dialog runs, a box it opens itself ("File not
// found", the overwrite question) hands the keyboard back to the dialog when
// it closes. A window manager would; without one nobody does, and the dialog
// stayed deaf to Return and Escape until it was clicked.
class KeysBackAfterOwnBoxes : public QObject
{
public:
    explicit KeysBackAfterOwnBoxes(QWidget& dialog) : m_dialog(dialog)
    {
        // Installed on the application, the filter sees the events of all its objects, including
        // boxes the dialog creates later, whose pointers we never get. It stays in place for
        // exactly the life of this object.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeysBackAfterOwnBoxes() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysBackAfterOwnBoxes(const KeysBackAfterOwnBoxes&) = delete;
    KeysBackAfterOwnBoxes& operator=(const KeysBackAfterOwnBoxes&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every path returns false, so the filter only observes and no event is withheld from its
        // receiver.
        if (event->type() != QEvent::Hide)
            return false;
        auto* box = qobject_cast<QWidget*>(watched);
        // Passes over hidden child widgets, the dialog itself, and windows that do not descend
        // from it. Objects that are not widgets give null in the cast above and are passed over as
        // well.
        if (box == nullptr || box == &m_dialog || !box->isWindow() || !OpenedByTheDialog(*box))
            return false;
        // Put off to the next turn of the event loop, so that the box has finished hiding. The
        // state is tested then, not now: the dialog may have closed meanwhile, or another box may
        // be modal and must keep the keyboard. With the dialog as context, the timer does not fire
        // once the dialog is destroyed.
        QTimer::singleShot(0, &m_dialog,
                           [this]
                           {
                               if (m_dialog.isVisible() &&
                                   QApplication::activeModalWidget() == &m_dialog)
                                   m_dialog.activateWindow();
                           });
        return false;
    }

private:
    bool OpenedByTheDialog(const QWidget& box) const
    {
        for (const QWidget* w = box.parentWidget(); w != nullptr; w = w->parentWidget())
            if (w == &m_dialog)
                return true;
        return false;
    }

    QWidget& m_dialog;
};

// Disables the owner's top-level window for the life of this object, then enables and activates it
// again. The handle is stored instead of the pointer because the window may be destroyed while the
// dialog runs its event loop.
class ModalOver
{
public:
    explicit ModalOver(MJWnd* owner)
    {
        MJWnd* top = owner && owner->IsWindow() ? owner->GetTopLevelWindow() : nullptr;
        // A window that is already disabled is waiting for somebody else, for example an outer
        // dialog. It is not recorded here, so the destructor does not enable it too early.
        if (top && top->IsWindowEnabled())
        {
            m_handle = top->GetHandle();
            top->EnableWindow(false);
        }
    }
    ~ModalOver()
    {
        if (MJWnd* top = MJWnd::FromHandle(m_handle))
        {
            // Enabled first, then activated: focusInEvent likewise refuses to activate a disabled
            // window.
            top->EnableWindow(true);
            MJWindowManager::SetActiveWindow(top);
        }
        // Runs even without an owner, since the dialog had the keyboard in either case and may
        // have swallowed the release of a modifier.
        ReleaseModifiersUpOnTheDesktop();
    }
    ModalOver(const ModalOver&) = delete;
    ModalOver& operator=(const ModalOver&) = delete;

private:
    MJWindowHandle m_handle = 0;
};

class DesktopBackend : public MJGuiBackend
{
public:
    // The dispatcher belongs to the thread that creates the backend, and instance() answers for
    // the calling thread. Keeping the pointer lets Wake reach the right event loop from another
    // thread.
    DesktopBackend() : m_dispatcher(QAbstractEventDispatcher::instance()) {}
    // Members are destroyed in reverse order of declaration, which would end the clipboard before
    // the windows; clearing the map here makes the windows go first.
    ~DesktopBackend() override { m_windows.clear(); }

    const char* GetName() const override { return "desktop"; }

    void Beep(unsigned) override { QApplication::beep(); }

    // A Wayland desktop composes its windows; on X only a running compositing
    // manager (the owner of the screen's _NET_WM_CM_S selection) does.
    bool CanShowTranslucency() const override
    {
        if (QGuiApplication::platformName().startsWith("wayland"))
            return true;
        // The interface is null when Qt does not run on X, and the answer is then no.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
        if (connection == nullptr)
            return false;
        // The program's windows are on the display's first screen.
        const std::string name = "_NET_WM_CM_S0";
        // Each reply call waits for the X server, so the test costs two round trips. The replies
        // are allocated by xcb and belong to the caller, hence the two free calls; free accepts
        // the null of a failed owner query.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr);
        if (atom == nullptr)
            return false;
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        const bool composited = owner != nullptr && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
        return composited;
    }
    bool SharesClipboard() const override { return true; }
    void PublishClipboard(const MJClipboardText& content) override { m_clipboard.Publish(content); }
    bool TakeForeignClipboard(MJClipboardText& content) override
    {
        return m_clipboard.TakeForeign(content);
    }

    // Brings the Qt window in line with ours, creating it on first sight. It may be called for any
    // change and as often as wanted, since most properties are compared before they are set. The
    // order matters: flags, alpha channel, geometry and mask are settled before the window is
    // shown, and stacking follows once it is visible.
    void WindowChanged(MJWnd& top) override
    {
        MJWindowHandle handle = top.GetHandle();
        auto found = m_windows.find(handle);
        if (found == m_windows.end())
            found = m_windows.emplace(handle, std::make_unique<TopWindow>(handle)).first;
        TopWindow& w = *found->second;
        Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
        // Owned windows and tool windows are marked as tools, so that the desktop treats them as
        // helpers of the program and not as main windows.
        if (top.GetExStyle() & MJWSEx::ToolWindow || top.GetOwner())
            flags |= Qt::Tool;
        if (top.GetExStyle() & MJWSEx::Topmost)
            flags |= Qt::WindowStaysOnTopHint;
        if (top.GetExStyle() & MJWSEx::NoActivate)
            flags |= Qt::WindowDoesNotAcceptFocus;
        // A popup without a caption, such as a menu would be, is placed exactly where we say, with
        // no window manager in between.
        if ((top.GetStyle() & MJWS::Popup) && !(top.GetStyle() & MJWS::Caption))
            flags |= Qt::BypassWindowManagerHint;
        if (w.flags() != flags)
            w.setFlags(flags);
        w.setTitle(QString::fromStdString(top.GetWindowText()));
        w.SetIcons(top.GetIconHandle(MJIconSmall), top.GetIconHandle(MJIconBig));
        // The picture is tested first, so ordinary windows are spared the questions to the X
        // server.
        const bool translucent =
            MJLayeredWindow::GetPicture(top) != nullptr && CanShowTranslucency();
        w.SetTranslucent(translucent);
        // The window's overall alpha runs from 0 to 255 and Qt's opacity from 0 to 1: 255 gives
        // 1.0 and 51 gives 0.2. It applies on top of the alpha held in the picture.
        const qreal opacity = translucent ? MJLayeredWindow::GetAlpha(top) / 255.0 : 1.0;
        if (w.opacity() != opacity)
            w.setOpacity(opacity);
        MJDrawRect r = top.GetWindowRect();
        // A width or height of zero is raised to 1, because the desktop window needs a real size;
        // our own rectangle stays as it is.
        QRect geometry(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
        if (w.geometry() != geometry)
            w.setGeometry(geometry);
        // The region limits the window to its rectangles. When it is taken away, an empty QRegion
        // removes the mask and the whole window counts again.
        if (const auto& region = top.GetWindowRegion())
        {
            QRegion mask;
            for (const MJDrawRect& part : region->GetRects())
                mask += QRect(part.left, part.top, part.Width(), part.Height());
            w.setMask(mask);
        }
        else if (!w.mask().isEmpty())
            w.setMask(QRegion());
        // A minimised window stays on the desktop, minimised there, so that the
        // desktop lists it and can give it back (see DesktopStateChanged). Our
        // restore leaves the desktop's minimised state before the window is shown.
        bool visible = top.IsWindowVisible();
        bool minimised = top.IsIconic();
        if (!minimised && w.IsMinimised())
            w.setWindowStates(w.windowStates() & ~Qt::WindowMinimized);
        // Qt counts a minimised window as visible, so one already minimised falls through both
        // branches untouched, and hiding it still works through the second.
        if (visible && minimised && !w.IsMinimised())
            w.showMinimized();
        else if (visible != w.isVisible())
            w.setVisible(visible);
        if (visible && !minimised)
            Restack();
        w.update();
    }

    void WindowRemoved(MJWindowHandle handle) override { m_windows.erase(handle); }

    void ActiveWindowChanged(MJWnd* active) override
    {
        if (!active)
            return;
        // The isActive test ends the circle that begins when the desktop activates a window and
        // focusInEvent passes that on to our window manager.
        auto found = m_windows.find(active->GetHandle());
        // Activating a minimised window would make many desktops restore it.
        if (found != m_windows.end() && found->second->isVisible() &&
            !found->second->IsMinimised() && !found->second->isActive())
            found->second->requestActivate();
    }

    void SurfaceChanged(MJWnd& top, const MJDrawRect& rect) override
    {
        auto found = m_windows.find(top.GetHandle());
        // Only schedules a repaint of this part; the pixels are read later in paintEvent, so
        // several changes in a row can be painted together.
        if (found != m_windows.end())
            found->second->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    }

    void CursorChanged(const MJCursor& cursor) override
    {
        QCursor shape = ToQt(cursor);
        for (auto& [handle, w] : m_windows)
            w->setCursor(shape);
    }

    // Sleeps until an event, a Wake or the timeout, and handles what arrived. It returns false
    // when called from inside event processing or when the thread has no dispatcher; no waiting
    // took place then, and the caller must not take it for an elapsed timeout.
    bool WaitForEvents(std::uint32_t timeoutMs) override
    {
        if (m_processing)
            return false;
        m_processing = true;
        QTimer timer;
        // The value 0xFFFFFFFF means no time limit, so no timer is started. Other values are
        // capped at the largest int, which start() takes: 0x80000000 would turn negative without
        // the cap. The timer needs no slot, as its firing alone ends the wait.
        if (timeoutMs != 0xFFFFFFFFu)
        {
            timer.setSingleShot(true);
            timer.start(static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
        }
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        if (d)
            d->processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        m_processing = false;
        return d != nullptr;
    }

    void ProcessEvents() override
    {
        // Input handlers may look at the queue again: Qt is not entered twice.
        if (m_processing)
            return;
        m_processing = true;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_processing = false;
    }

    void Wake() override
    {
        if (m_dispatcher)
            m_dispatcher->wakeUp();
    }

    // Shows the desktop's file dialog and waits for it. The result tells whether a dialog could be
    // shown at all; cancelling also returns true, with answer.ok left false. File dialogs are
    // widgets, so a plain QGuiApplication is not enough.
    bool RunFileDialog(const MJFileDialogRequest& r, MJFileDialogAnswer& answer) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        QFileDialog dialog;
        dialog.setWindowTitle(QString::fromStdString(r.title));
        dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving, or opening without the demand that the file exists, accepts any name. Otherwise
        // the choice is limited to existing files, several or one.
        dialog.setFileMode(r.save || !r.fileMustExist ? QFileDialog::AnyFile
                           : r.multiple               ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
        QStringList filters;
        for (const MJFileFilter& f : r.filters)
        {
            QString name = QString::fromStdString(f.name);
            QStringList patterns;
            for (const std::string& p : f.patterns)
                patterns << QString::fromStdString(p);
            // The dialog reads the patterns from the parentheses that end the name.
            filters << (name.endsWith(')') ? name : name + " (" + patterns.join(' ') + ")");
        }
        if (!filters.isEmpty())
        {
            dialog.setNameFilters(filters);
            // The index counts from 0. One outside the list is ignored, and the dialog keeps its
            // own first choice.
            if (r.filterIndex >= 0 && r.filterIndex < filters.size())
                dialog.selectNameFilter(filters[r.filterIndex]);
        }
        if (!r.folder.empty())
            dialog.setDirectory(QString::fromStdString(r.folder));
        if (!r.fileName.empty())
            dialog.selectFile(QString::fromStdString(r.fileName));
        if (!r.defaultExtension.empty())
            dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
        // Both guards are declared after the dialog and so end before it: the filter is removed
        // while the dialog it refers to still exists, then the owner is enabled again.
        ModalOver owner(r.owner);
        KeysBackAfterOwnBoxes keys(dialog);
        answer = MJFileDialogAnswer();
        if (dialog.exec() != QDialog::Accepted)
            return true;
        answer.ok = true;
        for (const QString& path : dialog.selectedFiles())
            answer.paths.push_back(path.toStdString());
        // If the dialog reports a filter that is not in our list, or there were no filters,
        // indexOf gives -1, which is raised to 0.
        answer.filterIndex =
            std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
        answer.ok = !answer.paths.empty();
        return true;
    }

    // Follows the same contract as RunFileDialog: false means no dialog could be shown, while a
    // cancelled one returns true with an empty path and ok false.
    bool RunFolderDialog(const MJFolderDialogRequest& r, MJFolderDialogAnswer& answer) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        ModalOver owner(r.owner);
        QString path = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(r.title),
                                                         QString::fromStdString(r.folder));
        answer = MJFolderDialogAnswer();
        answer.ok = !path.isEmpty();
        answer.path = path.toStdString();
        return true;
    }

    std::vector<MJMonitorInfo> GetMonitors() const override
    {
        std::vector<MJMonitorInfo> monitors;
        QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* screen : QGuiApplication::screens())
        {
            QRect g = screen->geometry();
            QRect a = screen->availableGeometry();
            MJMonitorInfo m;
            // The edges are computed from position and size because QRect::right() is one less
            // than x + width. A 1920 by 1080 screen to the right of another of the same size
            // becomes (1920, 0, 3840, 1080).
            m.monitor = MJDrawRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
            m.work = MJDrawRect(a.x(), a.y(), a.x() + a.width(), a.y() + a.height());
            m.primary = screen == primary;
            monitors.push_back(m);
        }
        return monitors;
    }

private:
    // The desktop's stacking follows ours, from the bottom up.
    void Restack()
    {
        const auto& list = MJGui().topLevels;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
        {
            auto found = m_windows.find((*it)->GetHandle());
            if (found != m_windows.end() && found->second->isVisible() &&
                !found->second->IsMinimised())
                found->second->raise();
        }
    }

    QAbstractEventDispatcher* m_dispatcher;
    std::map<MJWindowHandle, std::unique_ptr<TopWindow>> m_windows;
    // Set while Qt handles events; shared by WaitForEvents and ProcessEvents, so neither can be
    // entered from a handler the other is running.
    bool m_processing = false;
    MJDesktopClipboard m_clipboard;
};
} // namespace

// Creates the Qt application if there is none yet, then the backend, whose constructor needs the
// application's event dispatcher. When no usable platform is found, the reason goes to stderr and
// the result is null, which the caller must expect.
std::unique_ptr<MJGuiBackend> MJCreateDesktopBackend()
{
    if (!QGuiApplication::instance())
    {
        MJDesktopPlatform platform = MJChooseDesktopPlatform();
        if (!platform.refusal.empty())
        {
            const std::string program = MJOSPath::GetFileName(MJOSPath::GetApplicationPath());
            std::fprintf(stderr, "%s: %s\n", program.empty() ? "ondrel" : program.c_str(),
                         platform.refusal.c_str());
            return nullptr;
        }
        // Qt keeps the arguments for the life of the application.
        static std::string platformName = platform.name;
        static char name[] = "ondrel";
        static char option[] = "-platform";
        static char* argv[4] = {name, nullptr, nullptr, nullptr};
        static int argc = 1;
        if (!platformName.empty())
        {
            argv[argc++] = option;
            argv[argc++] = platformName.data();
        }
        // Has to come before the application is constructed; afterwards it does nothing.
        MJDesktopPrepareWebView();
        // A widget application, so that the desktop's file dialogs can be shown.
        new QApplication(argc, argv);
        // Qt holds a connection of its own now.
        platform.hold.reset();
    }
    return std::make_unique<DesktopBackend>();
}

// Prepares the environment and the attribute a web view needs. Both are read when the application
// or the web engine starts, so a call made once an application exists returns without effect. The
// once flag keeps repeated early calls from adding the same options again.
void MJDesktopPrepareWebView()
{
    if (QCoreApplication::instance())
        return;
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       // Options already set by the user are kept and ours are appended. Chromium
                       // refuses to start as root with its sandbox on, so only then is the sandbox
                       // option added.
                       const char* given = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
                       std::string flags = given ? given : "";
                       flags += " --renderer-process-limit=1";
                       if (::geteuid() == 0)
                           flags += " --no-sandbox";
                       ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
                       // The web view shares its drawing contexts with the application's.
                       QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
                   });
}

// Translates a Qt key code to our virtual key, or 0 when there is none, which keyPressEvent takes
// as "character only". Letters, digits and function keys are contiguous in both numberings and are
// computed: Key_C becomes KeyA + 2 and Key_F5 becomes F1 + 4.
unsigned MJDesktopVirtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return MJVK::KeyA + static_cast<unsigned>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return MJVK::Key0 + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return MJVK::F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    // Qt names a key by the symbol it produced, so the plain and shifted symbols of one key, such
    // as Key_Equal and Key_Plus, lead to the same code. The pairs follow the US keyboard layout.
    // The table is built on the first call; a Qt code may stand in it only once, as a map keeps a
    // single entry per key.
    static const std::map<int, unsigned> keys = {
        {Qt::Key_Backspace, MJVK::Back},
        {Qt::Key_Tab, MJVK::Tab},
        {Qt::Key_Backtab, MJVK::Tab},
        {Qt::Key_Return, MJVK::Return},
        {Qt::Key_Enter, MJVK::Return},
        {Qt::Key_Shift, MJVK::Shift},
        {Qt::Key_Control, MJVK::Control},
        {Qt::Key_Alt, MJVK::Menu},
        {Qt::Key_AltGr, MJVK::Menu},
        {Qt::Key_Pause, MJVK::Pause},
        {Qt::Key_CapsLock, MJVK::Capital},
        {Qt::Key_Escape, MJVK::Escape},
        {Qt::Key_Space, MJVK::Space},
        {Qt::Key_PageUp, MJVK::Prior},
        {Qt::Key_PageDown, MJVK::Next},
        {Qt::Key_End, MJVK::End},
        {Qt::Key_Home, MJVK::Home},
        {Qt::Key_Left, MJVK::Left},
        {Qt::Key_Up, MJVK::Up},
        {Qt::Key_Right, MJVK::Right},
        {Qt::Key_Down, MJVK::Down},
        {Qt::Key_Print, MJVK::Snapshot},
        {Qt::Key_Insert, MJVK::Insert},
        {Qt::Key_Delete, MJVK::Delete},
        {Qt::Key_Help, MJVK::Help},
        {Qt::Key_Meta, MJVK::LWin},
        {Qt::Key_Menu, MJVK::Apps},
        {Qt::Key_NumLock, MJVK::NumLock},
        {Qt::Key_ScrollLock, MJVK::Scroll},
        {Qt::Key_Asterisk, MJVK::Multiply},
        {Qt::Key_Plus, MJVK::OemPlus},
        {Qt::Key_Equal, MJVK::OemPlus},
        {Qt::Key_Comma, MJVK::OemComma},
        {Qt::Key_Less, MJVK::OemComma},
        {Qt::Key_Minus, MJVK::OemMinus},
        {Qt::Key_Underscore, MJVK::OemMinus},
        {Qt::Key_Period, MJVK::OemPeriod},
        {Qt::Key_Greater, MJVK::OemPeriod},
        {Qt::Key_Slash, MJVK::OemSlash},
        {Qt::Key_Question, MJVK::OemSlash},
        {Qt::Key_Semicolon, MJVK::OemSemicolon},
        {Qt::Key_Colon, MJVK::OemSemicolon},
        {Qt::Key_QuoteLeft, MJVK::OemTilde},
        {Qt::Key_AsciiTilde, MJVK::OemTilde},
        {Qt::Key_BracketLeft, MJVK::OemOpenBracket},
        {Qt::Key_BraceLeft, MJVK::OemOpenBracket},
        {Qt::Key_Backslash, MJVK::OemBackslash},
        {Qt::Key_Bar, MJVK::OemBackslash},
        {Qt::Key_BracketRight, MJVK::OemCloseBracket},
        {Qt::Key_BraceRight, MJVK::OemCloseBracket},
        {Qt::Key_Apostrophe, MJVK::OemQuote},
        {Qt::Key_QuoteDbl, MJVK::OemQuote},
        // Shifted digits arrive as their symbols: the key is the digit's.
        {Qt::Key_Exclam, MJVK::Key0 + 1},
        {Qt::Key_At, MJVK::Key0 + 2},
        {Qt::Key_NumberSign, MJVK::Key0 + 3},
        {Qt::Key_Dollar, MJVK::Key0 + 4},
        {Qt::Key_Percent, MJVK::Key0 + 5},
        {Qt::Key_AsciiCircum, MJVK::Key0 + 6},
        {Qt::Key_Ampersand, MJVK::Key0 + 7},
        {Qt::Key_ParenLeft, MJVK::Key0 + 9},
        {Qt::Key_ParenRight, MJVK::Key0},
    };
    auto found = keys.find(qtKey);
    return found == keys.end() ? 0 : found->second;
}
