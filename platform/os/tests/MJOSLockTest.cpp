/*
 * Checks that a lock can be taken again by the thread holding it, and by another thread only once
 * each hold is released.
 */
#include "platform/os/MJOSLock.h"

#include <gtest/gtest.h>

#include <thread>

TEST(MJOSLockTest, TheHolderMayTakeItAgainAndOthersWait)
{
    MJOSLock lock;
    lock.Lock();
    {
        MJOSLockGuard again(lock); // re-entry by the holder does not deadlock
        bool otherGotIt = true;
        // TryLock has to run on a second thread, since the holder's own would succeed.
        std::thread other([&]() { otherGotIt = lock.TryLock(); });
        other.join();
        EXPECT_FALSE(otherGotIt);
    }
    lock.Unlock();

    bool otherGotIt = false;
    std::thread other(
        [&]()
        {
            otherGotIt = lock.TryLock();
            if (otherGotIt)
                lock.Unlock();
        });
    other.join();
    EXPECT_TRUE(otherGotIt);
}
