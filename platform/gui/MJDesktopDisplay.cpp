#include "platform/gui/MJDesktopDisplay.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty when the X server on DISPLAY accepts us, with the connection made
// in hold; else what went wrong. A server that refuses at the first try (its
// queue of connections full, or resetting, on a busy machine) is tried again
// for a moment before it counts as absent.
std::string OpenX(std::shared_ptr<void>& hold)
{
    const std::string display = Environment("DISPLAY");
    if (display.empty())
        return "DISPLAY is empty";
    int error = 0;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        error = xcb_connection_has_error(connection);
        if (error == 0)
        {
            hold.reset(connection, [](void* kept)
                       { xcb_disconnect(static_cast<xcb_connection_t*>(kept)); });
            break;
        }
        xcb_disconnect(connection);
        if (error != XCB_CONN_ERROR)
            break;
    }
    switch (error)
    {
    case 0:
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "DISPLAY \"" + display + "\" is not the name of a display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X server of \"" + display + "\" has no such screen";
    default:
        return "no X server on \"" + display + "\" accepts a connection (connection error " +
               std::to_string(error) + ")";
    }
}

// Whether Qt has a Wayland platform plug-in where it looks for plug-ins.
bool HasWaylandPlugin()
{
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders << own;
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : folders)
    {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// Empty when a Wayland compositor answers on WAYLAND_DISPLAY and Qt can talk
// to it; else what went wrong.
std::string OpenWayland()
{
    const std::string display = Environment("WAYLAND_DISPLAY");
    if (display.empty())
        return "WAYLAND_DISPLAY is empty";
    // A name of a socket in XDG_RUNTIME_DIR: without that folder the library
    // would complain on standard error of its own.
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (display[0] != '/' && (runtime.empty() || runtime[0] != '/'))
        return "no Wayland compositor answers on \"" + display + "\" (XDG_RUNTIME_DIR is not set)";
    wl_display* connection = wl_display_connect(display.c_str());
    if (!connection)
        return "no Wayland compositor answers on \"" + display + "\"";
    wl_display_disconnect(connection);
    if (!HasWaylandPlugin())
        return "Qt's Wayland plug-in is not installed (Debian package qt6-wayland) for the "
               "Wayland display \"" +
               display + "\"";
    return {};
}

bool IsWayland(const std::string& platform)
{
    return platform == "wayland" || platform.rfind("wayland-", 0) == 0;
}
} // namespace

MJDesktopPlatform MJChooseDesktopPlatform()
{
    MJDesktopPlatform chosen;
    std::vector<std::string> asked; // "name" or "name:options", in order
    const std::string requested = Environment("QT_QPA_PLATFORM");
    if (requested.empty())
    {
        if (Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty())
        {
            chosen.refusal = "no display to show windows on: DISPLAY and WAYLAND_DISPLAY are "
                             "empty (without a desktop, run it under xvfb-run -a)";
            return chosen;
        }
        // Only the displays the session names.
        if (!Environment("DISPLAY").empty())
            asked.push_back("xcb");
        if (!Environment("WAYLAND_DISPLAY").empty())
            asked.push_back("wayland");
    }
    else
    {
        // "name:options;name:options": Qt tries them in turn.
        std::size_t start = 0;
        while (start <= requested.size())
        {
            std::size_t end = requested.find(';', start);
            if (end == std::string::npos)
                end = requested.size();
            const std::string entry = requested.substr(start, end - start);
            const std::string name = entry.substr(0, entry.find(':'));
            if (name != "xcb" && !IsWayland(name))
                return chosen; // a platform without a display of ours to look at
            asked.push_back(entry);
            start = end + 1;
        }
    }

    std::string reasons;
    for (const std::string& entry : asked)
    {
        const std::string reason =
            entry.rfind("xcb", 0) == 0 ? OpenX(chosen.hold) : OpenWayland();
        if (reason.empty())
        {
            chosen.name = entry;
            return chosen;
        }
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    chosen.refusal = "no display to show windows on: " + reasons;
    return chosen;
}
