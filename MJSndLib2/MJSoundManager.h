#pragma once
// The sound manager as the players and channels see it: the hooks through
// which they say that a sound is about to play and that it has stopped. The
// application answers its manager from MJApp::GetMJSoundManager; players call
// the hooks on the thread on which the sound starts or stops, often a worker.
// The hooks do nothing here; the manager proper builds on this class.

class MJWavePlayer;
class MJWaveChannel;
class MJMidiPlayer;
class MJAudioCDPlayer;

class MJSoundManager
{
public:
    MJSoundManager() = default;
    MJSoundManager(const MJSoundManager&) = delete;
    MJSoundManager& operator=(const MJSoundManager&) = delete;
    virtual ~MJSoundManager();

    virtual void WavePrePlay(MJWavePlayer* player);
    virtual void WavePrePlay(MJWaveChannel* channel);
    virtual void WaveStopped(MJWavePlayer* player);
    virtual void WaveStopped(MJWaveChannel* channel);
    virtual void MidiPrePlay(MJMidiPlayer* player);
    virtual void MidiStopped(MJMidiPlayer* player);
    virtual void CDAudioPrePlay(MJAudioCDPlayer* player);
    virtual void CDAudioStopped(MJAudioCDPlayer* player);
};
