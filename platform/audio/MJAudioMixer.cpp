/*
 * Keeps two volume levels for each of three kinds of sound line and hands them out by two roads.
 * Callers that search the mixer's table go through Get, which answers the installed test mixer or
 * else the in-process one. The static GetGain and ResetGains go straight to the in-process levels,
 * whichever mixer is installed. A mutex guards only the choice of mixer, while the levels are
 * atomics read and written without it.
 */
#include "platform/audio/MJAudioMixer.h"

#include <atomic>
#include <mutex>

namespace
{
// The position in this table is the line id, the control id and the first index of m_levels, so
// reordering it renumbers all three.
constexpr uint32_t Components[3] = {MJAudioMixer::ComponentWaveOut,
                                    MJAudioMixer::ComponentSynthesizer,
                                    MJAudioMixer::ComponentCompactDisc};

// The in-process mixer: line i (and its one volume control, also numbered i)
// is the kind Components[i]. Levels are atomics: the back-ends read them on
// their own threads.
class GainMixer final : public MJAudioMixer
{
public:
    GainMixer() { Reset(); }

    void Reset()
    {
        for (auto& line : m_levels)
            for (auto& level : line)
                level.store(FullLevel);
    }

    int GetDeviceCount() override { return 1; }

    bool GetLine(int device, uint32_t componentType, Line& line) override
    {
        if (device != 0)
            return false;
        for (uint32_t i = 0; i < 3; ++i)
        {
            if (Components[i] == componentType)
            {
                line.m_id = i;
                line.m_channels = 2;
                line.m_controls = 1;
                return true;
            }
        }
        return false;
    }

    bool GetLineControls(int device, uint32_t lineId, Control* controls, uint32_t room,
                         uint32_t& count) override
    {
        if (device != 0 || lineId >= 3)
            return false;
        count = 0;
        if (room > 0)
        {
            controls[0].m_id = lineId;
            controls[0].m_type = ControlVolume;
            count = 1;
        }
        return true;
    }

    bool GetValues(int device, uint32_t controlId, uint32_t channels, uint32_t* values) override
    {
        if (device != 0 || controlId >= 3)
            return false;
        // Channels past the second are ignored and their entries in values stay untouched, yet the
        // call succeeds.
        for (uint32_t c = 0; c < channels && c < 2; ++c)
            values[c] = m_levels[controlId][c].load();
        return true;
    }

    bool SetValues(int device, uint32_t controlId, uint32_t channels,
                   const uint32_t* values) override
    {
        if (device != 0 || controlId >= 3)
            return false;
        // Each side is clamped and stored on its own: 70000 becomes 65535, and a reader may see
        // the new left level beside the old right one.
        for (uint32_t c = 0; c < channels && c < 2; ++c)
            m_levels[controlId][c].store(values[c] > FullLevel ? FullLevel : values[c]);
        return true;
    }

    void GetGain(uint32_t componentType, uint32_t& left, uint32_t& right)
    {
        left = right = FullLevel;
        for (uint32_t i = 0; i < 3; ++i)
        {
            if (Components[i] == componentType)
            {
                left = m_levels[i][0].load();
                right = m_levels[i][1].load();
            }
        }
    }

private:
    std::atomic<uint32_t> m_levels[3][2];
};

struct Installed
{
    std::mutex m_lock;
    GainMixer m_gain;
    std::unique_ptr<MJAudioMixer> m_test;
};

Installed& GetInstalled()
{
    // Never deleted, so a thread still playing while the program exits can read the levels.
    static Installed* installed = new Installed;
    return *installed;
}
} // namespace

MJAudioMixer::~MJAudioMixer() = default;

MJAudioMixer& MJAudioMixer::Get()
{
    Installed& installed = GetInstalled();
    std::lock_guard<std::mutex> guard(installed.m_lock);
    if (installed.m_test)
        return *installed.m_test;
    return installed.m_gain;
}

void MJAudioMixer::Install(std::unique_ptr<MJAudioMixer> mixer)
{
    Installed& installed = GetInstalled();
    std::lock_guard<std::mutex> guard(installed.m_lock);
    // Destroys the test mixer installed before, so a reference to it got from Get must not be used
    // beyond this point.
    installed.m_test = std::move(mixer);
}

void MJAudioMixer::GetGain(uint32_t componentType, uint32_t& left, uint32_t& right)
{
    GetInstalled().m_gain.GetGain(componentType, left, right);
}

void MJAudioMixer::ResetGains()
{
    GetInstalled().m_gain.Reset();
}
