#pragma once
// Threads of the system's own: started with a function, ended by that function
// returning, and joined. There is no forced termination: a thread that must stop
// is told to (a flag and an event) and then joined.

#include <cstdint>
#include <functional>
#include <memory>

class MJOSEvent;

class MJOSThread
{
public:
    MJOSThread();
    MJOSThread(const MJOSThread&) = delete;
    MJOSThread& operator=(const MJOSThread&) = delete;
    // Joins a thread that is still attached, so that it never outlives what it uses.
    ~MJOSThread();

    // The calling thread's identifier: unique among live threads of the machine,
    // the same for the whole life of the thread.
    static uint32_t GetCurrentThreadId();

    // Starts the function on a new thread. False when a thread is still attached
    // or the system cannot start one. The identifier is known when Start answers.
    bool Start(std::function<void()> function);
    // The started thread's identifier; 0 before Start.
    uint32_t GetId() const { return m_id; }
    // True from Start until the function has returned.
    bool IsRunning() const;
    // Waits at most the time-out for the function to return: true when it has
    // (the thread is then joined), false on time-out (it is still attached).
    bool Wait(uint32_t timeoutMs);
    // Waits for the function to return and joins; nothing when none is attached.
    void Join();
    // Lets the thread run on by itself; this object forgets it.
    void Detach();
    bool IsAttached() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint32_t m_id = 0;
};
