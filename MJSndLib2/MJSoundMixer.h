#pragma once
// The program's mixer levels of wave output, the synthesizer and CD audio in
// the mixer's own units (0 to 65535 per side): saved when made, put back when
// destroyed, with absolute and relative setters. Nothing in the system makes
// one; hosts may.

#include <cstdint>

class MJSoundMixer
{
public:
    MJSoundMixer();
    MJSoundMixer(const MJSoundMixer&) = delete;
    MJSoundMixer& operator=(const MJSoundMixer&) = delete;
    ~MJSoundMixer();

    // right −1 means left.
    void SetWaveVolume(int left, int right);
    void SetMidiVolume(int left, int right);
    void SetCDAudioVolume(int left, int right);
    // Percentages of the levels found when the mixer was made.
    void SetWaveVolumePercent(int left, int right);
    void SetMidiVolumePercent(int left, int right);
    void SetCDAudioVolumePercent(int left, int right);
    // Both answer (left + right) / 2; null pointers are allowed.
    int GetWaveVolume(int* left, int* right);
    int GetMidiVolume(int* left, int* right);
    int GetCDAudioVolume(int* left, int* right);
    // In percent of the levels found when made; a side found at 0 answers 0.
    int GetWaveVolumePercent(int* left, int* right);
    int GetMidiVolumePercent(int* left, int* right);
    int GetCDAudioVolumePercent(int* left, int* right);

protected:
    void SaveInitialVolumes();
    void RestoreInitialVolumes();
    bool SetVolume(unsigned long componentType, int left, int right);
    bool GetVolume(unsigned long componentType, int& left, int& right);

private:
    void SetPercent(unsigned long componentType, const int* initial, int left, int right);
    int Get(unsigned long componentType, int* left, int* right);
    int GetPercent(unsigned long componentType, const int* initial, int* left, int* right);

    int m_wave[2] = {65535, 65535};
    int m_midi[2] = {65535, 65535};
    int m_cd[2] = {65535, 65535};
};
