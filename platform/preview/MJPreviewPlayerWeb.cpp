#include "platform/preview/MJPreviewPlayerWeb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

#include "platform/draw/MJDrawQt.h"
#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSTemp.h"
#include "platform/preview/MJPreviewPlayer.h"

namespace
{
// The page's clock is ours: requestAnimationFrame and performance.now answer
// to a clock that starts at 0 and moves only when stepClock moves it. It goes
// in before the player's script, so that the player only ever sees it. The
// player draws on a canvas: the web view has no graphics card to offer it.
const char* const ms_page = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; padding: 0; overflow: hidden; background: #ffffff; }
#player { display: block; width: 100vw; height: 100vh; }
</style></head><body><script>
window.clockNow = 0;
const waiting = new Map();
let nextCallback = 1;
performance.now = () => window.clockNow;
window.requestAnimationFrame = (callback) => { waiting.set(nextCallback, callback); return nextCallback++; };
window.cancelAnimationFrame = (id) => { waiting.delete(id); };
window.stepClock = (ms) => {
  window.clockNow += ms;
  const due = [...waiting.values()];
  waiting.clear();
  for (const callback of due) callback(window.clockNow);
  return due.length;
};
</script><script src="ruffle.js"></script><script>
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "off", contextMenu: "off", openUrlMode: "allow", preferredRenderer: "canvas" };
window.loaded = false;
window.started = false;
window.startMovie = () => {
  if (window.started) return;
  window.started = true;
  const player = window.RufflePlayer.newest().createPlayer();
  player.id = "player";
  document.body.appendChild(player);
  player.ruffle().load("movie.swf").then(() => {
    // The frame marks the movie was given tell the program which frame shows.
    player.ruffle().traceObserver = (message) => {
      if (String(message).startsWith("\u0001ondrel-frame:")) console.log(String(message));
    };
    window.loaded = true;
  }, (e) => { window.failed = String(e); });
};
</script></body></html>
)";

bool IsInside(const QString& folder, const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    return path.startsWith(folder + "/");
}

// Addresses a movie goes to are the desktop's to open; only these kinds.
void OpenOutside(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        MJOSDesktop::Open(url.toString(QUrl::FullyEncoded).toStdString());
}

// Refuses every request outside the folders of the players alive.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    void Allow(const QString& folder)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_folders.insert(folder);
    }
    void Forget(const QString& folder)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_folders.erase(folder);
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == "data" || scheme == "blob")
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        for (const QString& folder : m_folders)
            if (IsInside(folder, url))
                return;
        info.block(true);
    }

private:
    std::mutex m_lock;
    std::set<QString> m_folders;
};

// One profile for every player, so that they share the one renderer process
// (a profile of its own each would start a process each). Off the record:
// nothing of the pages is kept on disk. It goes with the application, after
// the players' pages.
QWebEngineProfile* SharedProfile(LocalOnly*& interceptor)
{
    static LocalOnly* filter = nullptr;
    static QWebEngineProfile* profile = nullptr;
    if (profile == nullptr)
    {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        filter = new LocalOnly();
        filter->setParent(profile);
        profile->setUrlRequestInterceptor(filter);
    }
    interceptor = filter;
    return profile;
}

// A window the movie opens: its address goes to the desktop, and the page goes.
class OutsideWindow : public QWebEnginePage
{
public:
    explicit OutsideWindow(QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        OpenOutside(url);
        deleteLater();
        return false;
    }
};

class PlayerPage : public QWebEnginePage
{
public:
    PlayerPage(QWebEngineProfile* profile, QString folder)
        : QWebEnginePage(profile), m_folder(std::move(folder))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && IsInside(m_folder, url))
            return true;
        OpenOutside(url);
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override
    {
        return new OutsideWindow(profile(), this);
    }
    // The movie's trace output is not shown; the frame marks are heard.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override
    {
        const QString marker = QString::fromUtf8(MJPreviewFrameMarker);
        if (!m_onFrame || !message.startsWith(marker))
            return;
        bool number = false;
        const int frame = message.mid(marker.size()).toInt(&number);
        if (number && frame >= 0)
            m_onFrame(frame);
    }

public:
    // Hears the frame each frame mark tells.
    std::function<void(int)> m_onFrame;

private:
    QString m_folder;
};

std::string WebEngineProcessPath()
{
    if (const char* given = std::getenv("QTWEBENGINEPROCESS_PATH"); given && *given)
        return given;
    return (QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess")
        .toStdString();
}

// The files of the player a page needs: its script, its parts and its code.
QStringList PlayerFiles(const QString& folder)
{
    QDir dir(folder);
    QStringList files = dir.entryList({"ruffle.js", "core.ruffle.*.js", "*.wasm"}, QDir::Files);
    files.removeIf([](const QString& name) { return name.endsWith(".map"); });
    return files;
}

// Tells when the web view paints a picture it was given: the page's frames
// reach the view some time after the script that drew them has returned.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void()> painted) : m_painted(std::move(painted)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_painted;
};

class WebPlayer : public MJPreviewPlayer
{
public:
    // How often a page whose clock stands still is given an animation frame.
    static constexpr int ms_stillFrameMs = 40;
    // How many steps a marked movie may take without entering its first
    // frame before it is counted as stopped.
    static constexpr int ms_startSteps = 4;

    explicit WebPlayer(std::string playerFolder)
        : m_playerFolder(std::move(playerFolder)), m_paintWatch([this] { OnViewPainted(); })
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { OnTick(); });
        m_poller.setInterval(10);
        QObject::connect(&m_poller, &QTimer::timeout, [this] { OnPoll(); });
        m_stillFrames.setInterval(ms_stillFrameMs);
        QObject::connect(&m_stillFrames, &QTimer::timeout, [this] { OnStillFrame(); });
    }
    ~WebPlayer() override
    {
        m_ticker.stop();
        m_poller.stop();
        m_stillFrames.stop();
        if (m_watched)
            m_watched->removeEventFilter(&m_paintWatch);
        // The page answers what is still asked of it, empty, as it goes:
        // those answers are of no generation of ours.
        ++m_generation;
        m_ready = false;
        // The view and page before their profile.
        m_view.reset();
        m_page.reset();
        if (m_interceptor != nullptr)
            m_interceptor->Forget(QString::fromStdString(m_folder));
        if (!m_folder.empty())
            MJOSFile::RemoveFolderRecursively(m_folder);
    }

    bool Load(const std::string& moviePath) override
    {
        int frames = 0;
        int rate = 0;
        MJDrawSize size;
        if (!MJPreviewReadMovieHeader(moviePath, frames, rate, size) || !MakeFolder())
            return false;
        const QString movie = QString::fromStdString(MJOSPath::Join(m_folder, "movie.swf"));
        QFile::remove(movie);
        // A marked copy tells which frame the player shows; a movie that
        // cannot be marked still plays, counted by its frame actions alone.
        m_marked = MJPreviewMarkFrames(moviePath, movie.toStdString());
        if (!m_marked && !QFile::copy(QString::fromStdString(moviePath), movie))
            return false;
        MakeView();
        m_shown = QImage();
        m_total = std::max(frames, 1);
        m_rate = std::max(rate, 1);
        m_scripts.clear();
        MJPreviewReadFrameScripts(moviePath, m_scripts);
        m_current = 0;
        m_seekTarget = 0;
        m_playing = true;
        Reload();
        return true;
    }
    void Play() override
    {
        m_playing = true;
        if (m_ready)
            m_ticker.start(1000 / m_rate);
    }
    void Stop() override
    {
        m_playing = false;
        m_ticker.stop();
    }
    void GotoFrame(int frame) override
    {
        frame = std::clamp(frame, 0, m_total - 1);
        if (frame == m_current)
            return;
        if (m_ready && frame > m_current && m_moviePlaying)
        {
            StepTowards(frame);
            PumpSteps();
            return;
        }
        m_seekTarget = frame;
        m_current = frame;
        Reload();
    }
    // A movie that stopped itself is not playing, whatever was asked.
    bool IsPlaying() const override { return m_playing && m_moviePlaying; }
    int GetCurrentFrame() const override { return m_current; }
    int GetTotalFrames() const override { return m_total; }
    int GetFrameRate() const override { return m_rate; }

    void SetSize(MJDrawSize size) override
    {
        m_size = QSize(std::max(size.cx, 1), std::max(size.cy, 1));
        if (m_view)
            m_view->resize(m_size);
    }
    MJBitmap GetImage() override
    {
        if (!m_view)
            return {};
        // While the movie is loaded again (going back to a frame) the last
        // picture stays, rather than the empty page.
        if (m_ready)
        {
            // Taking the picture paints the view: that paint is not news.
            m_grabbing = true;
            m_shown = m_view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            m_grabbing = false;
        }
        const QImage& shown = m_shown;
        if (shown.isNull())
            return {};
        MJBitmap image(shown.width(), shown.height());
        if (QImage* target = MJDrawImage(image))
            for (int y = 0; y < shown.height(); ++y)
                std::copy_n(shown.constScanLine(y), shown.bytesPerLine(), target->scanLine(y));
        return image;
    }

    void MouseInput(MouseAction action, MJDrawPoint point, unsigned buttons) override
    {
        QWidget* target = InputTarget();
        if (target == nullptr)
            return;
        const QPointF at(point.x, point.y);
        Qt::MouseButtons held;
        if (buttons & 1)
            held |= Qt::LeftButton;
        if (buttons & 2)
            held |= Qt::RightButton;
        if (buttons & 4)
            held |= Qt::MiddleButton;
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        if (action == MouseAction::Down || action == MouseAction::Up)
        {
            type =
                action == MouseAction::Down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
            button = (buttons & 2)   ? Qt::RightButton
                     : (buttons & 4) ? Qt::MiddleButton
                                     : Qt::LeftButton;
            if (action == MouseAction::Up)
                held &= ~Qt::MouseButtons(button);
        }
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    void KeyInput(unsigned virtualKey, bool down, std::uint32_t character) override
    {
        QWidget* target = InputTarget();
        if (target == nullptr)
            return;
        int key = 0;
        QString text;
        if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9') ||
            virtualKey == MJVK::Space)
            key = static_cast<int>(virtualKey);
        else if (virtualKey == MJVK::Left)
            key = Qt::Key_Left;
        else if (virtualKey == MJVK::Right)
            key = Qt::Key_Right;
        else if (virtualKey == MJVK::Up)
            key = Qt::Key_Up;
        else if (virtualKey == MJVK::Down)
            key = Qt::Key_Down;
        else if (virtualKey == MJVK::Return)
            key = Qt::Key_Return;
        else if (virtualKey == MJVK::Escape)
            key = Qt::Key_Escape;
        else if (virtualKey == MJVK::Tab)
            key = Qt::Key_Tab;
        else if (virtualKey == MJVK::Back)
            key = Qt::Key_Backspace;
        if (key == 0)
            return;
        if (character != 0)
            text = QString(QChar(static_cast<char16_t>(character)));
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &event);
    }
    void SetFocus() override
    {
        if (QWidget* target = InputTarget())
            target->setFocus();
    }

    bool WaitUntilIdle(int timeoutMs) override
    {
        QElapsedTimer clock;
        clock.start();
        while (!IsIdle())
        {
            if (m_failed || clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

private:
    bool IsIdle() const { return m_ready && m_pendingSteps == 0 && !m_stepping; }

    QWidget* InputTarget() const
    {
        if (!m_view)
            return nullptr;
        return m_view->focusProxy() ? m_view->focusProxy() : m_view.get();
    }

    bool MakeFolder()
    {
        if (!m_folder.empty())
            return true;
        std::string folder;
        if (!MJOSTemp::CreateFolder(folder, "MJT"))
            return false;
        m_folder = QDir(QString::fromStdString(folder)).canonicalPath().toStdString();
        const QString from = QString::fromStdString(m_playerFolder);
        const QString to = QString::fromStdString(m_folder);
        for (const QString& name : PlayerFiles(from))
            if (!QFile::copy(from + "/" + name, to + "/" + name))
                return false;
        return MJOSFile::WriteFileAtomically(MJOSPath::Join(m_folder, "index.html"), ms_page);
    }

    void MakeView()
    {
        if (m_view)
            return;
        const QString folder = QString::fromStdString(m_folder);
        QWebEngineProfile* profile = SharedProfile(m_interceptor);
        m_interceptor->Allow(folder);
        m_page = std::make_unique<PlayerPage>(profile, folder);
        m_page->m_onFrame = [this](int frame) { OnFrameMarked(frame); };
        QWebEngineSettings* settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        m_view = std::make_unique<QWebEngineView>();
        m_view->setPage(m_page.get());
        // Shown to run its frames, but never on the screen: our windows show
        // copies of it.
        m_view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view->resize(m_size);
        m_view->show();
        QObject::connect(m_page.get(), &QWebEnginePage::loadingChanged,
                         [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); });
    }

    // Each load is a page of its own address (its generation in the query):
    // a load asked for while the last is still on its way replaces it, and
    // the news of the one replaced (its finish, the answers of its document)
    // must not be taken for the new one's. Only the page of the current
    // generation starts its movie, and it starts it itself when asked by the
    // poll, so that a movie is never started in a page that is then replaced.
    void Reload()
    {
        m_ready = false;
        m_failed = false;
        m_pendingSteps = 0;
        m_stage = Stage::Starting;
        m_zeroFrames = 0;
        m_ticker.stop();
        m_stillFrames.stop();
        // What was asked of the page replaced is not waited for: its answers
        // may never come.
        m_asking = false;
        m_stepping = false;
        m_stillFrame = false;
        m_marksSeen = false;
        m_startSteps = 0;
        ++m_generation;
        QUrl address =
            QUrl::fromLocalFile(QString::fromStdString(MJOSPath::Join(m_folder, "index.html")));
        address.setQuery(QString("load=%1").arg(m_generation));
        m_address = address;
        m_page->load(address);
        m_poller.start();
    }

    // Only a page of the current address that failed to load is a failure;
    // the others were replaced.
    void OnLoadingChanged(const QWebEngineLoadingInfo& info)
    {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.url() != m_address ||
            m_ready)
            return;
        m_failed = true;
        m_poller.stop();
    }

    // Waits for the movie to load and the player to play it (it may start a
    // little after loading), then for its animation frames at time 0, which
    // show nothing yet: a few, since the player may set up its frame loop in
    // the first, and a loop that starts on a later step counts that step as
    // its start, a frame behind.
    // A question put to a page while it is replaced by the new one may stay
    // unanswered: after this many polls without an answer it is asked again.
    static constexpr int ms_unansweredPolls = 100;

    void OnPoll()
    {
        if (m_asking && ++m_unanswered < ms_unansweredPolls)
            return;
        m_asking = true;
        m_unanswered = 0;
        const int generation = m_generation;
        // Any other page (the one being replaced, or the new one before its
        // scripts have run) answers 0.
        const QString current = QString("location.search === '?load=%1' && "
                                        "typeof window.startMovie === 'function'")
                                    .arg(generation);
        const QString script =
            m_stage == Stage::Starting
                ? "!(" + current +
                      ") ? 0 : window.failed ? -1 : (window.startMovie(), window.stepClock(0), "
                      "window.loaded && document.getElementById('player').ruffle().isPlaying ? 1 "
                      ": 0)"
                : "(" + current + ") && window.stepClock(0) > 0 ? 1 : 0";
        m_page->runJavaScript(script,
                              [this, generation](const QVariant& answer)
                              {
                                  if (generation != m_generation)
                                      return;
                                  m_asking = false;
                                  const int value = answer.toInt();
                                  if (value < 0)
                                  {
                                      m_failed = true;
                                      m_poller.stop();
                                  }
                                  else if (value > 0 && m_stage == Stage::Starting)
                                      m_stage = Stage::FirstFrame;
                                  else if (value > 0 && m_stage == Stage::FirstFrame &&
                                           ++m_zeroFrames == 3)
                                      OnReady();
                              });
    }

    void OnReady()
    {
        m_poller.stop();
        m_stage = Stage::Ready;
        m_ready = true;
        WatchPaints();
        m_stillFrames.start();
        // The first step shows the first frame; each further step the next,
        // as the movie's own frame actions lead it.
        m_moviePlaying = true;
        m_current = Enter(0);
        m_pendingSteps = 1;
        StepTowards(m_seekTarget);
        PumpSteps();
        if (m_playing && m_moviePlaying)
            m_ticker.start(1000 / m_rate);
    }

    // The view that draws the page is made with the page's first document
    // and may be made again when it is loaded again.
    void WatchPaints()
    {
        QWidget* drawn = InputTarget();
        if (drawn == m_watched)
            return;
        if (m_watched)
            m_watched->removeEventFilter(&m_paintWatch);
        m_watched = drawn;
        if (m_watched)
            m_watched->installEventFilter(&m_paintWatch);
    }

    // A picture of the page arrived in the view: the windows that show the
    // player copy it, whether or not a step of ours is still on its way.
    void OnViewPainted()
    {
        if (m_ready && !m_grabbing)
            NotifyFrame();
    }

    // A browser gives a page animation frames all the time, and the player
    // may draw a frame it ran only on the animation frame after (the movie's
    // first frame often). While the clock does not move (the movie stopped,
    // or between the steps of a slow movie) the page still gets frames, at
    // the same time, so that what it ran is drawn; they never move the movie
    // on.
    void OnStillFrame()
    {
        if (!m_ready || m_stepping || m_pendingSteps > 0 || m_stillFrame)
            return;
        m_stillFrame = true;
        const int generation = m_generation;
        m_page->runJavaScript("window.stepClock(0)",
                              [this, generation](const QVariant&)
                              {
                                  if (generation == m_generation)
                                      m_stillFrame = false;
                              });
    }

    void OnTick()
    {
        if (!m_ready || !m_playing || m_pendingSteps > 0)
            return;
        if (m_moviePlaying)
        {
            m_current = Next(m_current);
            ++m_pendingSteps;
            PumpSteps();
        }
        if (!m_moviePlaying)
            m_ticker.stop();
    }

    // The player entered the frame: what it shows is the truth, whatever the
    // count foresaw (a button's jump, an action the count does not read).
    void OnFrameMarked(int frame)
    {
        if (!m_ready || frame >= m_total)
            return;
        m_marksSeen = true;
        m_markedThisStep = true;
        m_lastMarked = frame;
        if (frame == m_current)
            return;
        m_current = frame;
        NotifyFrame();
    }

    // The frame shown after entering frame, with what its actions (and
    // those of the frames they go to) do: the count follows the movie's own
    // stops and jumps.
    int Enter(int frame)
    {
        for (int hops = 0; hops < 8 && frame >= 0 && frame < static_cast<int>(m_scripts.size());
             ++hops)
        {
            const MJPreviewFrameScript& script = m_scripts[static_cast<std::size_t>(frame)];
            if (script.playing >= 0)
                m_moviePlaying = script.playing == 1;
            if (script.gotoFrame < 0 || script.gotoFrame >= m_total || script.gotoFrame == frame)
                break;
            frame = script.gotoFrame;
        }
        return frame;
    }
    // The frame one step after frame, round to the first after the last.
    int Next(int frame) { return Enter(frame + 1 >= m_total ? 0 : frame + 1); }
    // Steps on until the frame shows or the movie stops itself.
    void StepTowards(int frame)
    {
        for (int guard = 0; m_current != frame && m_moviePlaying && guard < 2 * m_total; ++guard)
        {
            m_current = Next(m_current);
            ++m_pendingSteps;
        }
    }

    // One step at a time, each a hair over a frame's time so that rounding
    // never leaves one just short of it.
    void PumpSteps()
    {
        if (!m_ready || m_stepping || m_pendingSteps == 0)
            return;
        m_stepping = true;
        m_markedThisStep = false;
        const int generation = m_generation;
        const double step = 1000.0 / m_rate * (1 + 1e-6);
        m_page->runJavaScript(QString("window.stepClock(%1)").arg(step, 0, 'g', 17),
                              [this, generation](const QVariant&)
                              {
                                  if (generation != m_generation)
                                      return;
                                  m_stepping = false;
                                  --m_pendingSteps;
                                  // The player's loop may start a step later
                                  // than the page's frames told: a marked
                                  // movie that has not entered its first
                                  // frame yet takes that step again.
                                  if (m_marked && !m_marksSeen && !m_markedThisStep &&
                                      m_startSteps < ms_startSteps)
                                  {
                                      ++m_startSteps;
                                      ++m_pendingSteps;
                                  }
                                  // A marked movie that entered no frame in a
                                  // step has stopped where it was last marked.
                                  else if (m_marksSeen && !m_markedThisStep)
                                  {
                                      m_current = m_lastMarked;
                                      m_moviePlaying = false;
                                  }
                                  NotifyFrame();
                                  PumpSteps();
                              });
    }

    enum class Stage
    {
        Starting,
        FirstFrame,
        Ready,
    };

    std::string m_playerFolder;
    std::string m_folder;
    LocalOnly* m_interceptor = nullptr; // the shared profile's
    std::unique_ptr<PlayerPage> m_page;
    std::unique_ptr<QWebEngineView> m_view;
    QTimer m_ticker;
    QTimer m_poller;
    QTimer m_stillFrames;
    bool m_stillFrame = false; // one asked for and not answered yet
    PaintWatch m_paintWatch;
    QPointer<QWidget> m_watched; // the view's drawing widget that m_paintWatch watches
    bool m_grabbing = false;
    QSize m_size{100, 100};
    QImage m_shown;
    Stage m_stage = Stage::Starting;
    QUrl m_address; // of the page of the current generation
    int m_generation = 0;
    int m_zeroFrames = 0;
    bool m_asking = false;
    int m_unanswered = 0; // polls since the question under way was put
    bool m_stepping = false;
    bool m_ready = false;
    bool m_failed = false;
    int m_pendingSteps = 0;
    int m_total = 1;
    int m_rate = 1;
    int m_current = 0;
    int m_seekTarget = 0;
    bool m_marked = false;         // the movie was given frame marks
    bool m_marksSeen = false;      // the movie's frame marks arrive
    int m_startSteps = 0;          // steps taken again before the first mark
    bool m_markedThisStep = false; // one arrived during the step under way
    int m_lastMarked = 0;
    bool m_playing = false;
    // The movie's own state: its frame actions may stop it.
    bool m_moviePlaying = true;
    std::vector<MJPreviewFrameScript> m_scripts;
};
} // namespace

void MJWebPlayerPrepareProcess()
{
    MJDesktopPrepareWebView();
}

bool MJWebPlayerEnsureApplication()
{
    if (!QCoreApplication::instance())
    {
        MJDesktopPrepareWebView();
        static int argc = 1;
        static char name[] = "ondrel";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        const char* chosen = std::getenv("QT_QPA_PLATFORM");
        argc = chosen && *chosen ? 1 : 3;
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

std::string MJWebPlayerMissingPart(const std::string& playerFolder)
{
    // A web view needs a widget application and the engine's own process.
    if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return "Qt WebEngine";
    if (!QFileInfo(QString::fromStdString(WebEngineProcessPath())).isExecutable())
        return "Qt WebEngine";
    const QStringList files = PlayerFiles(QString::fromStdString(playerFolder));
    const bool script = files.contains("ruffle.js");
    const bool code = std::any_of(files.begin(), files.end(),
                                  [](const QString& name) { return name.endsWith(".wasm"); });
    if (!script || !code)
        return "the player's files in " + playerFolder;
    return {};
}

std::unique_ptr<MJPreviewPlayer> MJCreateWebPlayer(const std::string& playerFolder)
{
    if (!MJWebPlayerEnsureApplication())
        return nullptr;
    return std::make_unique<WebPlayer>(playerFolder);
}
