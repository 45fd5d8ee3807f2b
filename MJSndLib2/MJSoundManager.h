#pragma once
// The application's one place for sound. It plays wave sounds on numbered
// channels that callers address by handles, one MIDI sound and one CD range at
// a time; fades channel and master volumes on the application's timed updates;
// sets the program's wave, synthesizer and CD levels relative to those found at
// start-up and puts them back at the end; and hears, through its virtual hooks,
// whenever a player or channel starts or stops, which it passes on to the
// callers' notification callbacks.
//
// Wave output has two modes: a single wave player serving slot 0, or, after
// OpenMixer, mixed channels on the secondary-buffer engine (MJDirectSound).
// The application answers its manager from MJApp::GetMJSoundManager; players
// call the hooks on the thread on which a sound starts or stops, often a worker.

#include "MJUTIL/MJUpdateController.h"
#include "platform/os/MJOSLock.h"

#include <cstdint>
#include <memory>
#include <vector>

class MJWavePlayer;
class MJWaveChannel;
class MJMidiPlayer;
class MJMidiSource;
class MJAudioCDPlayer;
class MJDirectSound;
struct tWAVEFORMATEX;

// The callers' notification interface. Events: 0 a wave channel is about to
// play, 1 it has stopped, 2 and 3 the same for MIDI, 4 and 5 for CD, 6 a fade
// has ended (handle 0).
class MJSoundNotifyCallback
{
public:
    virtual void SoundNotify(int event, unsigned long handle) = 0;
    // Unregisters from the calling thread's sound manager, if any.
    virtual ~MJSoundNotifyCallback();
    // Counts the callback when it is also reference counted.
    void AddRefSoundCallback();
    void ReleaseSoundCallback();
};

class MJSoundManager : public MJUpdateTarget
{
public:
    static constexpr unsigned long AllHandles = 0xFFFFFFFF;
    static constexpr unsigned long NoPosition = 0xFFFFFFFF;

    struct Fade
    {
        bool m_running = false; // apart from the start time, which may read 0
        uint32_t m_start = 0;
        uint32_t m_duration = 0;
        int m_startVolume = 0;
        int m_targetVolume = 0;
        MJSoundNotifyCallback* m_callback = nullptr; // counted
    };

    struct ChannelData
    {
        MJWaveChannel* m_channel = nullptr; // the manager's reference; null in single-player mode
        MJSoundNotifyCallback* m_callback = nullptr; // not counted
        unsigned long m_handle = 0;
        Fade m_fade;
        bool m_closeWhenFinished = false;
    };

    MJSoundManager();
    MJSoundManager(const MJSoundManager&) = delete;
    MJSoundManager& operator=(const MJSoundManager&) = delete;
    ~MJSoundManager() override;

    void Update(uint32_t now, bool& repeat) override;

    // Hooks of the players and channels.
    virtual void WavePrePlay(MJWavePlayer* player);
    virtual void WavePrePlay(MJWaveChannel* channel);
    virtual void WaveStopped(MJWavePlayer* player);
    virtual void WaveStopped(MJWaveChannel* channel);
    virtual void MidiPrePlay(MJMidiPlayer* player);
    virtual void MidiStopped(MJMidiPlayer* player);
    virtual void CDAudioPrePlay(MJAudioCDPlayer* player);
    virtual void CDAudioStopped(MJAudioCDPlayer* player);

    // Modes.
    void OpenMixer(tWAVEFORMATEX* format);
    void CloseMixer();
    bool IsMixingEnabled() const { return m_directSound != nullptr; }

    // Wave channels. slot: the wanted slot (−1 any from 8 up, −2 stop all first).
    unsigned long OpenWaveChannel(MJWaveChannel* channel, int* slot,
                                  MJSoundNotifyCallback* callback, bool unused = false);
    unsigned long WavePlay(unsigned long handle, int loops, unsigned long startMs,
                           unsigned long endMs, int leftVolume, int rightVolume);
    void WaveStop(unsigned long handle);
    void CloseWaveChannel(unsigned long handle);
    void CloseWaveChannelWhenFinished(unsigned long handle);
    bool IsWaveHandleValid(unsigned long handle);
    unsigned long GetWavePosition(unsigned long handle);
    void SetWaveChannelVolume(unsigned long handle, int left, int right, bool bySlot);
    int GetWaveChannelVolume(unsigned long handle, bool bySlot);

    // MIDI and CD.
    unsigned long MidiPlay(MJMidiSource* source, unsigned long& handle, int loops,
                           unsigned long startMs, unsigned long endMs, int volume, int unused,
                           MJSoundNotifyCallback* callback);
    void MidiStop(unsigned long handle);
    unsigned long GetMidiPosition(unsigned long handle);
    bool IsCurrentMidiHandle(unsigned long handle) const { return handle == m_midiHandleCounter; }
    unsigned long CDAudioPlay(unsigned long& handle, int loops, unsigned long fromTrack,
                              unsigned long toTrack, int volume, MJSoundNotifyCallback* callback);
    void CDAudioStop(unsigned long handle);
    bool IsCurrentCDAudioHandle(unsigned long handle) const { return handle == m_cdHandleCounter; }

    // Volumes.
    void SetMidiVolume(unsigned long handle, int volume);
    void SetCDAudioVolume(unsigned long handle, int volume);
    void GetWaveVolume(int& left, int& right) const;
    void GetMidiVolume(int& left, int& right) const;
    void GetCDAudioVolume(int& left, int& right) const;
    int GetWaveVolume() const;
    int GetMidiVolume() const;
    int GetCDAudioVolume() const;
    void SaveInitialVolumes();
    void RestoreInitialVolumes();
    void UnregisterSoundCallback(MJSoundNotifyCallback* callback);
    void StopAllSounds();

    // Fades.
    bool BeginWaveFade(unsigned long durationMs, int target, unsigned long handle,
                       MJSoundNotifyCallback* callback, bool bySlot);
    bool BeginMidiFade(unsigned long durationMs, int target, unsigned long handle,
                       MJSoundNotifyCallback* callback);
    bool BeginCDAudioFade(unsigned long durationMs, int target, unsigned long handle,
                          MJSoundNotifyCallback* callback);

    // The program's mixer levels of a kind (component type) in percent.
    static bool SetVolume(unsigned long componentType, int left, int right);
    static bool GetVolume(unsigned long componentType, int& left, int& right);

    MJWavePlayer* GetWavePlayer() const { return m_wavePlayer; }
    MJMidiPlayer* GetMidiPlayer() const { return m_midiPlayer; }
    MJAudioCDPlayer* GetCDPlayer() const { return m_cdPlayer.get(); }

protected:
    unsigned long WavePlayMix(unsigned long& handle, int loops, unsigned long startMs,
                              unsigned long endMs, int leftVolume, int rightVolume);
    void StopChannel(int slot);
    void CloseWaveChannel(int slot);
    ChannelData* FindChannelData(unsigned long handle, int& slot);
    ChannelData* GetChannelData(unsigned long& handle, int slot);
    void StopAllChannels();
    void CloseAllChannels();
    void SetWaveVolume(int left, int right);
    void SetMidiVolume(int left, int right);
    void SetCDAudioVolume(int left, int right);
    bool KickFadeWav();
    bool KickFadeMidi();
    bool KickFadeCDAudio();

private:
    // The slot's entry, growing the table so that the slot exists.
    std::unique_ptr<ChannelData>& Slot(int slot);
    uint32_t Now() const;
    void BeginFade(Fade& fade, int startVolume, int target, unsigned long duration,
                   MJSoundNotifyCallback* callback);
    void EndFade(Fade& fade);
    // One step; applies the volume through apply. True while the fade runs.
    template <typename Apply> bool StepFade(Fade& fade, uint32_t now, Apply apply);
    static void Notify(MJSoundNotifyCallback* callback, int event, unsigned long handle);
    // Tells the callback of the channel in the slot (none for a negative or empty slot).
    void NotifySlot(int slot, int event);

    // Set first, as the players look for their devices when they are made.
    bool m_messagesTraced = TraceSoundSystemMessages();
    static bool TraceSoundSystemMessages();
    MJWavePlayer* m_wavePlayer = nullptr;
    MJDirectSound* m_directSound = nullptr;
    MJMidiPlayer* m_midiPlayer = nullptr;
    MJSoundNotifyCallback* m_midiCallback = nullptr;
    std::unique_ptr<MJAudioCDPlayer> m_cdPlayer;
    MJSoundNotifyCallback* m_cdCallback = nullptr;
    std::vector<std::unique_ptr<ChannelData>> m_channels;
    unsigned long m_waveHandleCounter = 10;
    MJMidiSource* m_midiSource = nullptr;
    unsigned long m_currentMidiHandle = 0;
    unsigned long m_midiHandleCounter = 10;
    unsigned long m_cdHandleCounter = 10;
    uint32_t m_savedWave = 100 | (100u << 16);
    uint32_t m_savedMidi = 100 | (100u << 16);
    uint32_t m_savedCD = 100 | (100u << 16);
    int m_waveVolume[2] = {100, 100};
    int m_cdVolume[2] = {100, 100};
    int m_midiVolume[2] = {100, 100};
    Fade m_waveFade;
    Fade m_midiFade;
    Fade m_cdFade;
    MJOSLock m_lock;
};
