#pragma once
// Time as the system reads it: a monotonic millisecond count, unsigned 32-bit,
// that wraps after about 49.7 days. Callers compare two readings by unsigned
// difference, so the wrap is harmless. Tests replace the source so that no test
// waits for real time to pass.

#include <cstdint>
#include <functional>
#include <string>

class MJOSClock
{
public:
    using Source = std::function<uint32_t()>;

    // Milliseconds now: the test source while one is set, else the monotonic clock.
    static uint32_t GetMilliseconds();
    // The monotonic clock itself, whatever source is set.
    static uint32_t GetRealMilliseconds();

    // Tests: answer a fixed value from now on, moved on only by AdvanceTestTime.
    static void SetTestTime(uint32_t milliseconds);
    // Tests: move the fixed value on (wrapping); switches to the fixed value when
    // a function or the real clock was in use, starting from the current reading.
    static void AdvanceTestTime(uint32_t milliseconds);
    // Tests: answer whatever the function answers; an empty function restores the real clock.
    static void SetTestSource(Source source);
    // Back to the monotonic clock.
    static void UseRealClock();

    // The local wall-clock time in the classic 25-character form
    // "Wed Jun 30 21:49:08 1993\n", for banners in logs.
    static std::string GetLocalTimeText();
};
