// The look at the X server before Qt is started, on a virtual server of its
// own that resets itself whenever its last client leaves (as Xvfb does unless
// told not to, and so under "xvfb-run"): the look keeps its connection until
// it is let go, so that the server does not reset, and perhaps refuse Qt's
// connection, in between.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/gui/MJDesktopDisplay.h"

extern char** environ;

namespace
{
// An environment variable set for the life of the object, then put back.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// An Xvfb of its own on a free display it chooses, started without
// -noreset; ended with the object.
class ResettingServer
{
public:
    ResettingServer()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        const std::string fd = std::to_string(pipe[1]);
        const char* argv[] = {ONDREL_XVFB,  "-displayfd", fd.c_str(), "-nolisten", "tcp",
                              "-screen",    "0",          "64x64x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_pid, ONDREL_XVFB, &actions, nullptr, const_cast<char**>(argv),
                        environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        // The number, and a line end, come once the server listens.
        std::string number;
        char c = 0;
        while (m_pid != 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~ResettingServer()
    {
        if (m_pid == 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    ResettingServer(const ResettingServer&) = delete;
    ResettingServer& operator=(const ResettingServer&) = delete;

    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

xcb_atom_t Mark(xcb_connection_t* connection)
{
    static const char name[] = "ONDREL_DISPLAY_CHECK_MARK";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A client that comes, marks the root window and goes: the mark lasts as
// long as the server does not reset.
void MarkTheRoot(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, Mark(connection),
                        XCB_ATOM_STRING, 8, 4, "mark");
    // A round trip: the mark is made before the client goes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    // Time for a reset to happen, when one does.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

bool RootIsMarked(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0)
    {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, Mark(connection), XCB_ATOM_STRING, 0, 16),
        nullptr);
    const bool marked = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    xcb_disconnect(connection);
    return marked;
}
} // namespace

TEST(MJDesktopDisplayCheck, TheLookKeepsTheServerFromResettingUntilLetGo)
{
    ResettingServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    ScopedVariable display("DISPLAY", server.Display().c_str());
    ScopedVariable platformName("QT_QPA_PLATFORM", nullptr);
    ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);

    MJDesktopPlatform platform = MJChooseDesktopPlatform();
    EXPECT_EQ(platform.refusal, "");
    EXPECT_EQ(platform.name, "xcb");
    ASSERT_TRUE(platform.hold);

    // While the look holds its connection, another client's leaving is not
    // the last one's.
    MarkTheRoot(server.Display());
    EXPECT_TRUE(RootIsMarked(server.Display())) << "the server reset while the look held it";

    // Let go with no other client there, the server resets: what the check
    // above relies on.
    platform.hold.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(RootIsMarked(server.Display())) << "this server does not reset";
}
