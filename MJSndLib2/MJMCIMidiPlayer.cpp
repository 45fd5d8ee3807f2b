/*
 * Plays a MIDI file through an inner stream player and repeats it, pass by pass, from completion
 * notices. OpenFile makes the source and the inner player, and Play starts one pass. When that
 * pass ends by itself, the inner player posts a notice that runs DoneMessage, which starts the
 * next pass or stops. The inner player is asked for no loops of its own, so m_loops here is the
 * one repeat count. The source must stay referenced until the inner player is closed, since that
 * holds a bare pointer to it.
 */
#include "MJSndLib2/MJMCIMidiPlayer.h"

#include "MJSndLib2/MJMidiPlayer.h"
#include "MJSndLib2/MJMidiSource.h"
#include "MJSndLib2/MJSoundNotices.h"
#include "platform/audio/MJAudioMidiStream.h"
#include "platform/os/MJOSThread.h"

#include <thread>

// The stream player under the MCI player: its end comes back as a notice to
// the MCI player's thread instead of to the sound manager. It keeps only the
// key and thread of its owner, never touching the owner from its worker.
class MJMCIMidiStreamPlayer : public MJMidiPlayer
{
public:
    MJMCIMidiStreamPlayer(MJMCIMidiPlayer* owner, uint32_t ownerThread)
        : m_owner(owner), m_ownerThread(ownerThread)
    {
    }

protected:
    void NotifyPrePlay() override {}
    // Runs under the inner player's lock and, at a natural end, usually on its worker thread, so
    // the owner is only named in a posted notice and not called here. A stop that was asked for
    // posts nothing.
    void NotifyStopped(bool ended) override
    {
        if (!ended)
            return;
        MJMCIMidiPlayer* owner = m_owner;
        MJSoundNotices::Post(m_ownerThread, owner, [owner]() { owner->DoneMessage(true); });
    }

private:
    MJMCIMidiPlayer* m_owner;
    uint32_t m_ownerThread;
};

MJMCIMidiPlayer::MJMCIMidiPlayer()
    : m_deviceCount(MJAudioMidiStream::GetDeviceCount()), m_owner(MJOSThread::GetCurrentThreadId())
{
}

MJMCIMidiPlayer::~MJMCIMidiPlayer()
{
    CloseMCIDevice();
    MJSoundNotices::Forget(this);
}

void MJMCIMidiPlayer::MidiPrePlay() {}

void MJMCIMidiPlayer::MidiStopped() {}

void MJMCIMidiPlayer::DrainNotices()
{
    MJSoundNotices::Drain(this);
}

bool MJMCIMidiPlayer::Open(MJString& fileName)
{
    m_fileName = fileName;
    return OpenFile(m_fileName);
}

bool MJMCIMidiPlayer::OpenFile(const char* fileName)
{
    if (m_device)
        CloseMCIDevice();
    if (m_deviceCount == 0)
        return false;
    auto* source = new MJFileMidiSource(fileName ? fileName : "");
    auto* device = new MJMCIMidiStreamPlayer(this, m_owner);
    if (!device->Open(source))
    {
        device->Release();
        source->Release();
        return false;
    }
    m_device = device;
    m_source = source;
    m_fileLength = m_playLength = device->GetPlayLength();
    return true;
}

void MJMCIMidiPlayer::Close()
{
    CloseMCIDevice();
}

void MJMCIMidiPlayer::CloseMCIDevice()
{
    // The device is closed: the player no longer plays.
    m_playing = false;
    if (m_device)
    {
        // Closed before the source is released, because closing the inner player calls Close on
        // that source.
        m_device->Close();
        m_device->Release();
        m_device = nullptr;
    }
    if (m_source)
        m_source->Release();
    m_source = nullptr;
    MJSoundNotices::Forget(this);
}

bool MJMCIMidiPlayer::Play(int loops, unsigned long fromMs, unsigned long toMs)
{
    m_loops = 0;
    Stop();
    MidiPrePlay();
    m_from = fromMs;
    m_to = toMs;
    m_loops = loops;
    // A failed start closes the file too, so Play keeps failing until Open has succeeded again.
    if (!m_device || !m_device->Play(0, static_cast<uint32_t>(fromMs), static_cast<uint32_t>(toMs)))
    {
        CloseMCIDevice();
        return false;
    }
    m_playing = true;
    unsigned long length =
        toMs != 0xFFFFFFFF ? toMs - fromMs : (m_fileLength > fromMs ? m_fileLength - fromMs : 0);
    // The length of all passes together: from 500, to 2000 and 2 loops give (2 + 1) * 1500 = 4500
    // ms.
    m_playLength = loops == -1 ? 0xFFFFFFFF : (static_cast<unsigned long>(loops) + 1) * length;
    return true;
}

void MJMCIMidiPlayer::Stop()
{
    if (!m_playing)
        return;
    if (m_device)
        m_device->Stop();
    m_playing = false;
    MidiStopped();
    // The notice of the stopped play finds the player not playing.
    DrainNotices();
}

unsigned long MJMCIMidiPlayer::GetPosition()
{
    if (!m_device)
        return 0;
    unsigned long position = m_device->GetPosition();
    // The inner player counts from the start of the music, so 750 with m_from at 500 answers 250.
    return position > m_from ? position - m_from : 0;
}

void MJMCIMidiPlayer::DoneMessage(bool completed)
{
    // With m_loops at 2, the first two notices start another pass and count down to 0, and the
    // third one stops: three passes in all.
    if (!completed || (m_loops != -1 && m_loops < 1))
    {
        if (m_playing)
            Stop();
        return;
    }
    if (!m_playing)
        return;
    if (!m_device || !m_device->Play(0, static_cast<uint32_t>(m_from), static_cast<uint32_t>(m_to)))
    {
        CloseMCIDevice();
        // CloseMCIDevice clears m_playing without calling the hook, so the hook is called here.
        MidiStopped();
        return;
    }
    if (m_loops != -1)
        --m_loops;
}
