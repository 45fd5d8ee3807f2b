/*
 * Reads and sets the left and right levels of three kinds of mixer line through one helper, which
 * searches the devices afresh on each call. The constructor stores the levels it finds in one pair
 * per kind, the percent methods scale by those pairs, and the destructor writes them back. The
 * public setters and getters only choose a component type and, for percentages, the saved pair;
 * the shared methods below them do the work. Setters drop the result of the write, so a kind
 * without a volume control is passed over silently.
 */
#include "MJSndLib2/MJSoundMixer.h"

#include "platform/audio/MJAudioMixer.h"

namespace
{
// Reads or writes the first volume control of the kind's line on the first
// device that has one; at most 10 controls and 2 channels are looked at.
bool Access(unsigned long componentType, bool set, uint32_t values[2], uint32_t& channels)
{
    MJAudioMixer& mixer = MJAudioMixer::Get();
    for (int device = 0; device < mixer.GetDeviceCount(); ++device)
    {
        MJAudioMixer::Line line;
        if (!mixer.GetLine(device, static_cast<uint32_t>(componentType), line))
            continue;
        MJAudioMixer::Control controls[10];
        uint32_t count = 0;
        if (!mixer.GetLineControls(device, line.m_id, controls, 10, count))
            continue;
        // Lines with more than two channels are handled as stereo and the rest as mono, so
        // channels stays within the two entries of values.
        channels = line.m_channels > 1 ? 2 : 1;
        // The index is checked against 10 as well as count, in case the mixer reports more
        // controls than the array holds.
        for (uint32_t i = 0; i < count && i < 10; ++i)
        {
            if (controls[i].m_type != MJAudioMixer::ControlVolume)
                continue;
            // A control that fails the call does not end the search: the line's next volume
            // control is tried, then the next device.
            if (set ? mixer.SetValues(device, controls[i].m_id, channels, values)
                    : mixer.GetValues(device, controls[i].m_id, channels, values))
                return true;
        }
    }
    return false;
}
} // namespace

MJSoundMixer::MJSoundMixer()
{
    SaveInitialVolumes();
}

MJSoundMixer::~MJSoundMixer()
{
    RestoreInitialVolumes();
}

bool MJSoundMixer::SetVolume(unsigned long componentType, int left, int right)
{
    // Negative levels become 0 first, because the cast to unsigned would turn −1 into a huge
    // level.
    uint32_t values[2] = {static_cast<uint32_t>(left < 0 ? 0 : left),
                          static_cast<uint32_t>(right < 0 ? 0 : right)};
    uint32_t channels = 0;
    return Access(componentType, true, values, channels);
}

bool MJSoundMixer::GetVolume(unsigned long componentType, int& left, int& right)
{
    uint32_t values[2] = {0, 0};
    uint32_t channels = 0;
    // On failure left and right stay untouched, which is how SaveInitialVolumes keeps the in-class
    // defaults.
    if (!Access(componentType, false, values, channels))
        return false;
    left = static_cast<int>(values[0]);
    // A mono line fills only the first value, so it is answered for both sides.
    right = static_cast<int>(channels > 1 ? values[1] : values[0]);
    return true;
}

void MJSoundMixer::SaveInitialVolumes()
{
    // A kind without a control keeps the full level.
    GetVolume(MJAudioMixer::ComponentWaveOut, m_wave[0], m_wave[1]);
    GetVolume(MJAudioMixer::ComponentSynthesizer, m_midi[0], m_midi[1]);
    GetVolume(MJAudioMixer::ComponentCompactDisc, m_cd[0], m_cd[1]);
}

void MJSoundMixer::RestoreInitialVolumes()
{
    SetVolume(MJAudioMixer::ComponentWaveOut, m_wave[0], m_wave[1]);
    SetVolume(MJAudioMixer::ComponentSynthesizer, m_midi[0], m_midi[1]);
    SetVolume(MJAudioMixer::ComponentCompactDisc, m_cd[0], m_cd[1]);
}

void MJSoundMixer::SetWaveVolume(int left, int right)
{
    // −1 has to be replaced here, since SetVolume would clamp it to 0 and mute the right side.
    SetVolume(MJAudioMixer::ComponentWaveOut, left, right == -1 ? left : right);
}

void MJSoundMixer::SetMidiVolume(int left, int right)
{
    SetVolume(MJAudioMixer::ComponentSynthesizer, left, right == -1 ? left : right);
}

void MJSoundMixer::SetCDAudioVolume(int left, int right)
{
    SetVolume(MJAudioMixer::ComponentCompactDisc, left, right == -1 ? left : right);
}

void MJSoundMixer::SetPercent(unsigned long componentType, const int* initial, int left, int right)
{
    if (right == -1)
        right = left;
    // Multiplying before dividing keeps the precision: a saved level of 40000 at 50 percent gives
    // 20000, while 50 / 100 alone would be 0.
    SetVolume(componentType, initial[0] * left / 100, initial[1] * right / 100);
}

void MJSoundMixer::SetWaveVolumePercent(int left, int right)
{
    SetPercent(MJAudioMixer::ComponentWaveOut, m_wave, left, right);
}

void MJSoundMixer::SetMidiVolumePercent(int left, int right)
{
    SetPercent(MJAudioMixer::ComponentSynthesizer, m_midi, left, right);
}

void MJSoundMixer::SetCDAudioVolumePercent(int left, int right)
{
    SetPercent(MJAudioMixer::ComponentCompactDisc, m_cd, left, right);
}

int MJSoundMixer::Get(unsigned long componentType, int* left, int* right)
{
    int l = 0, r = 0;
    // Each reference is bound to the caller's variable or, for a null pointer, to a local one, so
    // the code below needs no further null checks.
    int& leftValue = left ? *left : l;
    int& rightValue = right ? *right : r;
    GetVolume(componentType, leftValue, rightValue);
    return (leftValue + rightValue) / 2;
}

int MJSoundMixer::GetPercent(unsigned long componentType, const int* initial, int* left, int* right)
{
    int l = 0, r = 0;
    int& leftValue = left ? *left : l;
    int& rightValue = right ? *right : r;
    GetVolume(componentType, leftValue, rightValue);
    // The variable holds the raw level first and is then turned into a percentage. Division
    // truncates, so a set value can come back one lower: 50 percent of 65535 is stored as 32767,
    // which reads back as 49.
    leftValue = initial[0] ? leftValue * 100 / initial[0] : 0;
    rightValue = initial[1] ? rightValue * 100 / initial[1] : 0;
    return (leftValue + rightValue) / 2;
}

int MJSoundMixer::GetWaveVolume(int* left, int* right)
{
    return Get(MJAudioMixer::ComponentWaveOut, left, right);
}

int MJSoundMixer::GetMidiVolume(int* left, int* right)
{
    return Get(MJAudioMixer::ComponentSynthesizer, left, right);
}

int MJSoundMixer::GetCDAudioVolume(int* left, int* right)
{
    return Get(MJAudioMixer::ComponentCompactDisc, left, right);
}

int MJSoundMixer::GetWaveVolumePercent(int* left, int* right)
{
    return GetPercent(MJAudioMixer::ComponentWaveOut, m_wave, left, right);
}

int MJSoundMixer::GetMidiVolumePercent(int* left, int* right)
{
    return GetPercent(MJAudioMixer::ComponentSynthesizer, m_midi, left, right);
}

int MJSoundMixer::GetCDAudioVolumePercent(int* left, int* right)
{
    return GetPercent(MJAudioMixer::ComponentCompactDisc, m_cd, left, right);
}
