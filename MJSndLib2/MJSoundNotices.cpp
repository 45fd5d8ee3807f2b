/*
 * Keeps one process-wide queue of callbacks, each tagged with the thread that is to run it and a
 * key. Post appends an entry, signals waiting threads and calls the wake handler; Drain and
 * DispatchAll take the calling thread's entries out one by one and run them. Callbacks and the
 * wake handler are called with the lock released, so they may use this class themselves.
 */
#include "MJSndLib2/MJSoundNotices.h"

#include "platform/os/MJOSThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace
{
struct Notice
{
    uint32_t m_thread;
    MJSoundNotices::Key m_key;
    std::function<void()> m_run;
};

struct Queue
{
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<Notice> m_notices;
    std::function<void(uint32_t)> m_wake;
};

Queue& GetQueue()
{
    // Allocated once and never deleted, so threads still running while the process exits do not
    // meet a destroyed mutex.
    static Queue* queue = new Queue;
    return *queue;
}

// Takes the first waiting notice of the thread (and of the key, unless null).
bool TakeNext(uint32_t thread, MJSoundNotices::Key key, bool anyKey, std::function<void()>& run)
{
    Queue& queue = GetQueue();
    std::lock_guard<std::mutex> guard(queue.m_lock);
    for (auto it = queue.m_notices.begin(); it != queue.m_notices.end(); ++it)
    {
        if (it->m_thread == thread && (anyKey || it->m_key == key))
        {
            // The callback is moved out under the lock and the caller runs it later, so from here
            // on Forget no longer reaches it.
            run = std::move(it->m_run);
            queue.m_notices.erase(it);
            return true;
        }
    }
    return false;
}

int Run(MJSoundNotices::Key key, bool anyKey)
{
    uint32_t thread = MJOSThread::GetCurrentThreadId();
    int count = 0;
    std::function<void()> run;
    while (TakeNext(thread, key, anyKey, run))
    {
        ++count;
        // Calling an empty std::function would throw, so an empty notice is only counted.
        if (run)
            run();
    }
    return count;
}
} // namespace

void MJSoundNotices::Post(uint32_t ownerThread, Key key, std::function<void()> notice)
{
    std::function<void(uint32_t)> wake;
    {
        Queue& queue = GetQueue();
        std::lock_guard<std::mutex> guard(queue.m_lock);
        queue.m_notices.push_back({ownerThread, key, std::move(notice)});
        // Copied under the lock and called after it is released, so SetWakeHandler may replace the
        // handler meanwhile.
        wake = queue.m_wake;
    }
    // Threads with different notices share one condition variable; waking just one could pick a
    // thread that has nothing to do.
    GetQueue().m_posted.notify_all();
    if (wake)
        wake(ownerThread);
}

int MJSoundNotices::Drain(Key key)
{
    return Run(key, false);
}

int MJSoundNotices::DispatchAll()
{
    return Run(nullptr, true);
}

void MJSoundNotices::Forget(Key key)
{
    Queue& queue = GetQueue();
    std::lock_guard<std::mutex> guard(queue.m_lock);
    std::erase_if(queue.m_notices, [key](const Notice& notice) { return notice.m_key == key; });
}

int MJSoundNotices::GetPendingCount(uint32_t thread)
{
    Queue& queue = GetQueue();
    std::lock_guard<std::mutex> guard(queue.m_lock);
    int count = 0;
    for (const Notice& notice : queue.m_notices)
        count += notice.m_thread == thread ? 1 : 0;
    return count;
}

bool MJSoundNotices::WaitForPending(uint32_t timeoutMs)
{
    Queue& queue = GetQueue();
    uint32_t thread = MJOSThread::GetCurrentThreadId();
    std::unique_lock<std::mutex> guard(queue.m_lock);
    // The condition is tested before the first wait and after each wake-up, so a notice already
    // queued answers at once and posts for other threads do not end the wait. The notice stays in
    // the queue.
    return queue.m_posted.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                   [&queue, thread]()
                                   {
                                       for (const Notice& notice : queue.m_notices)
                                       {
                                           if (notice.m_thread == thread)
                                               return true;
                                       }
                                       return false;
                                   });
}

void MJSoundNotices::SetWakeHandler(std::function<void(uint32_t)> handler)
{
    Queue& queue = GetQueue();
    std::lock_guard<std::mutex> guard(queue.m_lock);
    queue.m_wake = std::move(handler);
}
