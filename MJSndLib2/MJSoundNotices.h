#pragma once
// Notices for players that live on one thread: a device says on any thread
// that a play has ended, and the player handles that on the thread that owns
// it. A notice is posted to the owning thread's queue under the player's key
// and runs when that thread drains the player's notices (which the players do
// before they start and stop a play) or all of its notices (which the
// application's message loop does when told that notices wait).

#include <cstdint>
#include <functional>

class MJSoundNotices
{
public:
    using Key = const void*;

    // Queues the notice for the owning thread; the wake handler, when one is
    // set, is told which thread has notices waiting.
    static void Post(uint32_t ownerThread, Key key, std::function<void()> notice);
    // Runs the calling thread's waiting notices of the key, in order, and
    // those posted while they run; answers how many ran.
    static int Drain(Key key);
    // Runs every waiting notice of the calling thread.
    static int DispatchAll();
    // Drops the waiting notices of the key (its player is going away).
    static void Forget(Key key);
    static int GetPendingCount(uint32_t thread);
    // Waits (at most timeoutMs of real time) until the calling thread has a
    // notice waiting; false on time-out.
    static bool WaitForPending(uint32_t timeoutMs);
    static void SetWakeHandler(std::function<void(uint32_t thread)> handler);
};
