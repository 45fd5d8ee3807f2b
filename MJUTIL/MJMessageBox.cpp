#include "MJUTIL/MJMessageBox.h"

#include <cstdio>
#include <mutex>

namespace
{
std::mutex g_handler_lock;

MJMessageBoxHandler& Handler()
{
    // Never freed, so that a box shown during static destruction still works.
    static MJMessageBoxHandler* handler = new MJMessageBoxHandler;
    return *handler;
}

int DefaultMessageBox(const std::string& text, const std::string& caption, unsigned)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return MJMessageBoxResultOK;
}
} // namespace

int MJMessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    MJMessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> guard(g_handler_lock);
        handler = Handler();
    }
    // Called outside the lock: a handler may run a modal loop that shows another box.
    if (!handler)
        return DefaultMessageBox(text, caption, style);
    return handler(text, caption, style);
}

MJMessageBoxHandler MJSetMessageBoxHandler(MJMessageBoxHandler handler)
{
    std::lock_guard<std::mutex> guard(g_handler_lock);
    MJMessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
