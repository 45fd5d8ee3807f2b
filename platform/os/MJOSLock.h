#pragma once
// A re-entrant lock: the thread that holds it may take it again, and must
// release it as often as it took it.

#include <mutex>

class MJOSLock
{
public:
    MJOSLock() = default;
    MJOSLock(const MJOSLock&) = delete;
    MJOSLock& operator=(const MJOSLock&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    // False, taking nothing, when another thread holds the lock.
    bool TryLock() { return m_mutex.try_lock(); }

    // The standard names, so that std::lock_guard and std::unique_lock work too.
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a lock for one scope.
class MJOSLockGuard
{
public:
    explicit MJOSLockGuard(MJOSLock& lock) : m_lock(lock) { m_lock.Lock(); }
    MJOSLockGuard(const MJOSLockGuard&) = delete;
    MJOSLockGuard& operator=(const MJOSLockGuard&) = delete;
    ~MJOSLockGuard() { m_lock.Unlock(); }

private:
    MJOSLock& m_lock;
};
