#include "platform/os/MJOSThread.h"

#include "platform/os/MJOSEvent.h"

#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

struct MJOSThread::Impl
{
    std::thread m_thread;
    // Shared with the thread, which sets it when its function has returned; a
    // detached thread keeps it alive by itself.
    std::shared_ptr<MJOSEvent> m_finished;
};

MJOSThread::MJOSThread() : m_impl(std::make_unique<Impl>()) {}

MJOSThread::~MJOSThread()
{
    Join();
}

uint32_t MJOSThread::GetCurrentThreadId()
{
    thread_local uint32_t id = static_cast<uint32_t>(syscall(SYS_gettid));
    return id;
}

bool MJOSThread::Start(std::function<void()> function)
{
    if (m_impl->m_thread.joinable() || !function)
        return false;
    auto finished = std::make_shared<MJOSEvent>(true, false);
    auto started = std::make_shared<MJOSEvent>(true, false);
    auto id = std::make_shared<uint32_t>(0);
    try
    {
        m_impl->m_thread = std::thread(
            [function = std::move(function), finished, started, id]()
            {
                *id = GetCurrentThreadId();
                started->Set();
                // A function that throws must not take the process down with it
                // through std::terminate; it simply ends its thread.
                try
                {
                    function();
                }
                catch (...)
                {
                }
                finished->Set();
            });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    started->Wait(MJOSEvent::Infinite);
    m_id = *id;
    m_impl->m_finished = finished;
    return true;
}

bool MJOSThread::IsRunning() const
{
    return m_impl->m_finished && !m_impl->m_finished->Wait(0);
}

bool MJOSThread::Wait(uint32_t timeoutMs)
{
    if (!m_impl->m_thread.joinable())
        return true;
    if (!m_impl->m_finished->Wait(timeoutMs))
        return false;
    Join();
    return true;
}

void MJOSThread::Join()
{
    if (!m_impl->m_thread.joinable())
        return;
    if (m_impl->m_thread.get_id() == std::this_thread::get_id())
    {
        // A thread cannot join itself; it lets itself run out instead.
        m_impl->m_thread.detach();
        return;
    }
    m_impl->m_thread.join();
}

void MJOSThread::Detach()
{
    if (m_impl->m_thread.joinable())
        m_impl->m_thread.detach();
}

bool MJOSThread::IsAttached() const
{
    return m_impl->m_thread.joinable();
}
