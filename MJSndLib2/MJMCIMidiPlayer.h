#pragma once
// Plays a MIDI file by name and repeats it through completion notices, with
// hooks of its own in place of the sound manager's. It plays on the MIDI
// stream through a stream player of its own; the notices come back to the
// thread that made it (see MJSoundNotices). Nothing in the system makes one;
// hosts may.

#include "MJUTIL/MJString.h"

#include <cstdint>

class MJFileMidiSource;
class MJMCIMidiStreamPlayer;

class MJMCIMidiPlayer
{
public:
    MJMCIMidiPlayer();
    MJMCIMidiPlayer(const MJMCIMidiPlayer&) = delete;
    MJMCIMidiPlayer& operator=(const MJMCIMidiPlayer&) = delete;
    virtual ~MJMCIMidiPlayer();

    virtual void MidiPrePlay();
    virtual void MidiStopped();

    bool Open(MJString& fileName);
    void Close();
    bool Play(int loops, unsigned long fromMs, unsigned long toMs);
    void Stop();
    // Milliseconds since the start of the current pass; 0 without a device.
    unsigned long GetPosition();
    unsigned long GetPlayLength() const { return m_playLength; }
    void GetFilename(MJString& name) const { name = m_fileName; }
    int DevicePresent() const { return m_deviceCount; }
    int IsOpen() const { return m_device != nullptr ? 1 : 0; }
    int IsPlaying() const { return m_playing ? 1 : 0; }
    // Handles this player's waiting completion notices (on the owning thread).
    void DrainNotices();

protected:
    bool OpenFile(const char* fileName);
    void CloseMCIDevice();
    void DoneMessage(bool completed);

private:
    friend class MJMCIMidiStreamPlayer;
    void PostDone(bool completed);

    MJMCIMidiStreamPlayer* m_device = nullptr;
    MJFileMidiSource* m_source = nullptr;
    bool m_playing = false;
    int m_deviceCount = 0;
    int m_loops = 0;
    unsigned long m_from = 0;
    unsigned long m_to = 0xFFFFFFFF;
    unsigned long m_playLength = 0;
    unsigned long m_fileLength = 0;
    MJString m_fileName;
    uint32_t m_owner = 0;
};
