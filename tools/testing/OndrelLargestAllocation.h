#pragma once
// While one lives, the largest single block the program allocates, so that a
// test can show a claimed length from a file costs nothing until it is real.
// The sanitizer's allocator offers the hook; in builds without it nothing is
// recorded and IsWatching() is false.

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own; this compiler ships no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                  std::size_t),
                                                         void (*)(const volatile void*));
#define ONDREL_ALLOCATION_HOOKS 1
#endif

class OndrelLargestAllocation
{
public:
    OndrelLargestAllocation()
    {
        ms_largest = 0;
        ms_watching = true;
#ifdef ONDREL_ALLOCATION_HOOKS
        // The allocator takes a few hooks for the whole run: one is enough.
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(&OnAllocate, &OnFree) != 0;
        m_hooked = installed;
#endif
    }
    OndrelLargestAllocation(const OndrelLargestAllocation&) = delete;
    OndrelLargestAllocation& operator=(const OndrelLargestAllocation&) = delete;
    ~OndrelLargestAllocation()
    {
        ms_watching = false;
    }

    bool IsWatching() const
    {
        return m_hooked;
    }
    std::size_t GetLargest() const
    {
        return ms_largest;
    }

private:
    static void OnAllocate(const volatile void*, std::size_t size)
    {
        if (!ms_watching)
            return;
        std::size_t largest = ms_largest.load();
        while (size > largest && !ms_largest.compare_exchange_weak(largest, size))
        {
        }
    }
    static void OnFree(const volatile void*) {}

    static inline std::atomic<std::size_t> ms_largest{0};
    static inline std::atomic<bool> ms_watching{false};
    bool m_hooked = false;
};
