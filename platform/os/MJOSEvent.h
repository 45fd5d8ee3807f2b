#pragma once
// Events that threads wait on. An auto-reset event lets one waiter through per
// Set and clears itself; a manual-reset event stays set until Reset. A wait
// takes a time-out in milliseconds, MJOSEvent::Infinite meaning none.

#include <cstdint>
#include <vector>

class MJOSEvent
{
public:
    static constexpr uint32_t Infinite = 0xFFFFFFFFu;

    explicit MJOSEvent(bool manualReset = false, bool initiallySet = false);
    MJOSEvent(const MJOSEvent&) = delete;
    MJOSEvent& operator=(const MJOSEvent&) = delete;
    ~MJOSEvent();

    void Set();
    void Reset();
    bool IsManualReset() const { return m_manualReset; }

    // True when the event was set within the time-out (an auto-reset event is
    // then cleared again); false on time-out. A time-out of 0 only polls.
    bool Wait(uint32_t timeoutMs = Infinite);

    // Waits until any one of the events is set: its index (clearing it when
    // it is auto-reset, and only it), or -1 on time-out or an empty list. When
    // several are set, the lowest index wins.
    static int WaitAny(const std::vector<MJOSEvent*>& events, uint32_t timeoutMs = Infinite);

private:
    const bool m_manualReset;
    bool m_set; // guarded by the events' common lock
};
