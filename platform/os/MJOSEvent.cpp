#include "platform/os/MJOSEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// All events share one lock and one condition: a wait on several events then
// needs no extra machinery, and the system has only a handful of events.
struct EventShared
{
    std::mutex m_lock;
    std::condition_variable m_changed;
};

// Never destroyed, so that threads still waiting at exit do not touch a dead lock.
EventShared& Shared()
{
    static EventShared* shared = new EventShared;
    return *shared;
}
} // namespace

MJOSEvent::MJOSEvent(bool manualReset, bool initiallySet)
    : m_manualReset(manualReset), m_set(initiallySet)
{
}

MJOSEvent::~MJOSEvent() = default;

void MJOSEvent::Set()
{
    EventShared& shared = Shared();
    {
        std::lock_guard<std::mutex> guard(shared.m_lock);
        m_set = true;
    }
    shared.m_changed.notify_all();
}

void MJOSEvent::Reset()
{
    EventShared& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.m_lock);
    m_set = false;
}

bool MJOSEvent::Wait(uint32_t timeoutMs)
{
    std::vector<MJOSEvent*> one{this};
    return WaitAny(one, timeoutMs) == 0;
}

int MJOSEvent::WaitAny(const std::vector<MJOSEvent*>& events, uint32_t timeoutMs)
{
    if (events.empty())
        return -1;
    EventShared& shared = Shared();
    std::unique_lock<std::mutex> guard(shared.m_lock);
    auto ready = [&events]() -> int
    {
        for (size_t i = 0; i < events.size(); ++i)
        {
            if (events[i] != nullptr && events[i]->m_set)
            {
                if (!events[i]->m_manualReset)
                    events[i]->m_set = false;
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    int index = ready();
    if (index >= 0 || timeoutMs == 0)
        return index;
    if (timeoutMs == Infinite)
    {
        while ((index = ready()) < 0)
            shared.m_changed.wait(guard);
        return index;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while ((index = ready()) < 0)
    {
        if (shared.m_changed.wait_until(guard, deadline) == std::cv_status::timeout)
            return ready();
    }
    return index;
}
