/*
 * Plays wave, MIDI and CD sounds behind numeric handles and keeps their callbacks, master volumes
 * and fades. Waves run in one of two modes: with m_directSound set, each sound is a channel in a
 * slot of m_channels; without it, the single m_wavePlayer plays and slot 0 holds just its handle
 * and callback. Opening takes a handle from a counter, playing and stopping look it up, and the
 * hooks pass start and stop events to the callback stored with it. m_lock guards the slot table.
 * Master levels are percentages of the mixer levels saved at construction and set back at
 * destruction. Update steps the running fades.
 */
#include "MJSndLib2/MJSoundManager.h"

#include "MJSndLib2/MJAudioCDPlayer.h"
#include "MJSndLib2/MJDirectSound.h"
#include "MJSndLib2/MJMidiPlayer.h"
#include "MJSndLib2/MJWaveChannel.h"
#include "MJSndLib2/MJWavePlayer.h"
#include "MJUTIL/MJApp.h"
#include "MJUTIL/MJDebug.h"
#include "MJUTIL/MJReferenceClass.h"
#include "platform/audio/MJAudioMixer.h"
#include "platform/audio/MJAudioTrace.h"

#include <algorithm>

namespace
{
// Re-entry guards, one per operation and per thread: a nested call on the
// same thread does nothing, while a call from another thread waits for the
// manager's lock and then runs.
thread_local bool t_inStopChannel = false;
thread_local bool t_inCloseSlot = false;
thread_local bool t_inCloseHandle = false;
thread_local bool t_inCloseWhenFinished = false;

// Marks an operation as running on this thread. Callers return at once when Entered is false,
// which is how a hook or callback that calls back into the same operation is stopped from
// recursing.
class ReentryGuard
{
public:
    // The initialiser reads the flag before the body sets it, so only the outermost guard on the
    // thread finds it clear.
    explicit ReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    ~ReentryGuard()
    {
        // A nested guard leaves the flag set, because the outer operation is still under way and
        // must go on refusing further nested calls.
        if (m_entered)
            m_flag = false;
    }
    bool Entered() const { return m_entered; }

private:
    bool& m_flag;
    bool m_entered;
};

int Cut(int value)
{
    return std::clamp(value, 0, 100);
}

// Left goes into the low 16 bits and right into the high 16: 100 and 50 give 0x00320064. LowOf and
// HighOf take the two apart again.
uint32_t Pack(int left, int right)
{
    return static_cast<uint32_t>(left & 0xFFFF) | (static_cast<uint32_t>(right & 0xFFFF) << 16);
}

int LowOf(uint32_t packed)
{
    return static_cast<int>(packed & 0xFFFF);
}

int HighOf(uint32_t packed)
{
    return static_cast<int>(packed >> 16);
}

// The first volume control of the kind's line, searched over every device.
template <typename Use> bool WithVolumeControl(unsigned long componentType, Use use)
{
    // The search ends at the first control for which use answers true. When use answers false it
    // goes on with the next control and then the next device, so one control that fails does not
    // end the search.
    MJAudioMixer& mixer = MJAudioMixer::Get();
    int devices = mixer.GetDeviceCount();
    for (int device = 0; device < devices; ++device)
    {
        MJAudioMixer::Line line;
        if (!mixer.GetLine(device, static_cast<uint32_t>(componentType), line))
            continue;
        MJAudioMixer::Control controls[10];
        uint32_t count = 0;
        if (!mixer.GetLineControls(device, line.m_id, controls, 10, count))
            continue;
        // count comes from the mixer, so the index is also held to the ten entries of the array.
        for (uint32_t i = 0; i < count && i < 10; ++i)
        {
            if (controls[i].m_type == MJAudioMixer::ControlVolume &&
                use(mixer, device, line, controls[i]))
                return true;
        }
    }
    return false;
}
} // namespace

MJSoundNotifyCallback::~MJSoundNotifyCallback()
{
    // The manager stores plain pointers to callbacks, so a callback that goes away has itself
    // taken out of the manager's tables; otherwise a later event would reach a destroyed object.
    // With no application or no manager there is nothing to undo.
    if (MJApp* app = GetMJApp())
    {
        if (MJSoundManager* manager = app->GetMJSoundManager())
            manager->UnregisterSoundCallback(this);
    }
}

void MJSoundNotifyCallback::AddRefSoundCallback()
{
    // Only a callback that is also an MJReferenceClass is counted. For another one this call and
    // ReleaseSoundCallback do nothing, and its owner must keep it alive.
    if (auto* counted = dynamic_cast<MJReferenceClass*>(this))
        counted->AddRef();
}

void MJSoundNotifyCallback::ReleaseSoundCallback()
{
    if (auto* counted = dynamic_cast<MJReferenceClass*>(this))
        counted->Release();
}

bool MJSoundManager::TraceSoundSystemMessages()
{
    // What the sound system's own libraries have to say (a machine without
    // a MIDI sequencer, say) belongs in the trace, not on the terminal.
    MJAudioSetTraceHandler([](const std::string& line) { _DBGR("%s", line.c_str()); });
    return true;
}

// The manager starts in the single-player mode; OpenMixer is what may switch it to channels. The
// mixer levels are read here, before any master volume is set, so that they are the levels found
// at start-up.
MJSoundManager::MJSoundManager() : m_wavePlayer(new MJWavePlayer), m_midiPlayer(new MJMidiPlayer)
{
    SaveInitialVolumes();
}

MJSoundManager::~MJSoundManager()
{
    // The sounds are closed first, while the devices, the players and the callbacks they use still
    // exist.
    StopAllSounds();
    if (m_directSound)
    {
        m_directSound->Close();
        m_directSound->Release();
    }
    m_midiPlayer->Close();
    m_midiPlayer->JoinWorkers();
    m_midiPlayer->Release();
    if (m_wavePlayer)
    {
        m_wavePlayer->Close();
        m_wavePlayer->Release();
    }
    // The source is let go after the player that was opened on it has been closed and released.
    if (m_midiSource)
        m_midiSource->Release();
    // The CD hooks notify m_cdCallback, so the player goes before the reference to the callback is
    // given up.
    m_cdPlayer.reset();
    if (m_cdCallback)
        m_cdCallback->ReleaseSoundCallback();
    // A master fade still running here just drops its callback's reference; no end event is sent.
    // The fades of the channels were dealt with when their slots were closed.
    for (Fade* fade : {&m_waveFade, &m_midiFade, &m_cdFade})
    {
        if (fade->m_callback)
            fade->m_callback->ReleaseSoundCallback();
    }
    RestoreInitialVolumes();
}

// The events sent from here are 0 and 1 for the start and stop of a wave, 2 and 3 for MIDI, 4 and
// 5 for CD audio. EndFade sends 6 itself. A null callback is allowed and means that nobody
// listens.
void MJSoundManager::Notify(MJSoundNotifyCallback* callback, int event, unsigned long handle)
{
    if (callback)
        callback->SoundNotify(event, handle);
}

// Grows the table on demand; new entries are null. The slot must not be negative, which callers
// test first, and the lock must be held. A reference from here does not outlast a later call that
// grows the table.
std::unique_ptr<MJSoundManager::ChannelData>& MJSoundManager::Slot(int slot)
{
    if (static_cast<size_t>(slot) >= m_channels.size())
        m_channels.resize(static_cast<size_t>(slot) + 1);
    return m_channels[static_cast<size_t>(slot)];
}

// Without an application the time stays 0, so a fade with a duration stands still at its start
// volume.
uint32_t MJSoundManager::Now() const
{
    MJApp* app = GetMJApp();
    return app ? app->GetAppTime() : 0;
}

// ---- Hooks ----

void MJSoundManager::NotifySlot(int slot, int event)
{
    MJSoundNotifyCallback* callback = nullptr;
    unsigned long handle = 0;
    {
        // The callback and handle are copied under the lock and used after this guard has ended,
        // so this method adds no lock of its own around foreign code.
        MJOSLockGuard guard(m_lock);
        if (slot >= 0)
        {
            if (ChannelData* data = Slot(slot).get())
            {
                callback = data->m_callback;
                handle = data->m_handle;
            }
        }
    }
    Notify(callback, event, handle);
}

void MJSoundManager::WavePrePlay(MJWavePlayer*)
{
    NotifySlot(0, 0);
}

void MJSoundManager::WavePrePlay(MJWaveChannel* channel)
{
    // Slot -1 makes NotifySlot find no callback, so a missing channel is passed over quietly.
    NotifySlot(channel ? channel->GetSlot() : -1, 0);
}

void MJSoundManager::WaveStopped(MJWavePlayer*)
{
    NotifySlot(0, 1);
}

void MJSoundManager::WaveStopped(MJWaveChannel* channel)
{
    if (!channel || channel->GetSlot() < 0)
        return;
    const int slot = channel->GetSlot();
    try
    {
        // The callback runs before the channel is closed, so it can still use the handle it is
        // told about.
        NotifySlot(slot, 1);
    }
    catch (...)
    {
        // A callback's failure must not stop the channel from being closed.
    }
    // The entry is looked up afresh because the callback may have closed the slot or put another
    // sound into it. The channel is closed only if it is still the one in the slot and
    // CloseWaveChannelWhenFinished has marked it.
    MJOSLockGuard guard(m_lock);
    ChannelData* data = Slot(slot).get();
    if (data && data->m_closeWhenFinished && data->m_channel == channel)
    {
        // Cleared before Close, so that a further stop report during Close no longer matches this
        // entry and the channel is not released twice.
        data->m_channel = nullptr;
        channel->Close();
        channel->Release();
    }
}

void MJSoundManager::MidiPrePlay(MJMidiPlayer*)
{
    Notify(m_midiCallback, 2, m_currentMidiHandle);
}

void MJSoundManager::MidiStopped(MJMidiPlayer*)
{
    Notify(m_midiCallback, 3, m_currentMidiHandle);
}

void MJSoundManager::CDAudioPrePlay(MJAudioCDPlayer*)
{
    Notify(m_cdCallback, 4, m_cdHandleCounter);
}

void MJSoundManager::CDAudioStopped(MJAudioCDPlayer*)
{
    Notify(m_cdCallback, 5, m_cdHandleCounter);
}

// ---- Modes ----

void MJSoundManager::OpenMixer(tWAVEFORMATEX* format)
{
    // Channels hold the device of the mixer they were opened on: they are
    // closed before that device goes.
    CloseAllChannels();
    // From here on exactly one of m_wavePlayer and m_directSound ends up set, and that choice is
    // what the wave methods test to know their mode.
    if (m_wavePlayer)
    {
        m_wavePlayer->Close();
        m_wavePlayer->Release();
        m_wavePlayer = nullptr;
    }
    if (m_directSound)
    {
        m_directSound->Close();
        m_directSound->Release();
        m_directSound = nullptr;
    }
    if (format)
    {
        // The caller's structure is changed in place: the derived fields are worked out anew from
        // rate, channels and bits. For 16-bit stereo at 44100 Hz the block align is 16 × 2 / 8 = 4
        // and the byte rate 176400.
        format->wFormatTag = WAVE_FORMAT_PCM;
        format->nBlockAlign = static_cast<uint16_t>(format->wBitsPerSample * format->nChannels / 8);
        format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
    }
    auto* directSound = new MJDirectSound;
    if (directSound->Open(format))
    {
        m_directSound = directSound;
        return;
    }
    // When the mixing device cannot be opened, a plain wave player takes its place, so waves are
    // then played one at a time.
    directSound->Release();
    m_wavePlayer = new MJWavePlayer;
}

// Leaves the manager in the single-player mode: an existing wave player is stopped and closed but
// kept, and one is created if the mixer had replaced it. Channels are closed before the device
// they were opened on.
void MJSoundManager::CloseMixer()
{
    if (m_wavePlayer)
    {
        m_wavePlayer->Stop();
        m_wavePlayer->Close();
    }
    if (m_directSound)
    {
        CloseAllChannels();
        m_directSound->Close();
        m_directSound->Release();
        m_directSound = nullptr;
    }
    if (!m_wavePlayer)
        m_wavePlayer = new MJWavePlayer;
}

// ---- Wave channels ----

MJSoundManager::ChannelData* MJSoundManager::FindChannelData(unsigned long handle, int& slot)
{
    // Callers that already hold the lock come here too, so m_lock has to be recursive. The guard
    // ends on return; whoever goes on to use the returned pointer must hold the lock around both
    // the call and the use.
    MJOSLockGuard guard(m_lock);
    for (size_t i = 0; i < m_channels.size(); ++i)
    {
        if (m_channels[i] && m_channels[i]->m_handle == handle)
        {
            slot = static_cast<int>(i);
            return m_channels[i].get();
        }
    }
    slot = -1;
    return nullptr;
}

// Looks up by slot instead of by handle and reports the handle found there, or 0xFFFFFFFF for a
// negative or empty slot.
MJSoundManager::ChannelData* MJSoundManager::GetChannelData(unsigned long& handle, int slot)
{
    MJOSLockGuard guard(m_lock);
    ChannelData* data = slot >= 0 ? Slot(slot).get() : nullptr;
    handle = data ? data->m_handle : 0xFFFFFFFF;
    return data;
}

// Registers a sound and answers its new handle, or 0 on failure. In channel mode the requested
// slot may be a number, whose present sound is closed, -1 or no pointer for a free slot, or -2 to
// stop all channels first and then take a free slot.
unsigned long MJSoundManager::OpenWaveChannel(MJWaveChannel* channel, int* slotPointer,
                                              MJSoundNotifyCallback* callback, bool)
{
    if (!m_directSound)
    {
        // The literal 0 is an int, so this picks the overload that closes by slot, not the one
        // that closes by handle. The earlier sound's entry goes before slot 0 receives the new
        // handle.
        CloseWaveChannel(0);
        MJOSLockGuard guard(m_lock);
        auto data = std::make_unique<ChannelData>();
        data->m_callback = callback;
        data->m_handle = ++m_waveHandleCounter;
        Slot(0) = std::move(data);
        return m_waveHandleCounter;
    }
    if (!channel)
        return 0;
    int slot = slotPointer ? *slotPointer : -1;
    if (slot == -2)
    {
        StopAllChannels();
        slot = -1;
    }
    if (slot == -1)
    {
        MJOSLockGuard guard(m_lock);
        // Free slots are sought from 8 upwards, so slots 0 to 7 are used only when asked for by
        // number. The search may end just past the table, which Slot then extends.
        slot = 8;
        while (static_cast<size_t>(slot) < m_channels.size() &&
               m_channels[static_cast<size_t>(slot)])
            ++slot;
    }
    if (slot < 0)
        return 0;
    CloseWaveChannel(slot);
    auto owned = std::make_unique<ChannelData>();
    owned->m_channel = channel;
    owned->m_callback = callback;
    unsigned long handle;
    {
        // The entry is in the table before the channel is opened, so that a hook from the channel
        // finds its callback and handle.
        MJOSLockGuard guard(m_lock);
        handle = owned->m_handle = ++m_waveHandleCounter;
        Slot(slot) = std::move(owned);
    }
    channel->SetManager(this);
    channel->SetSlot(slot);
    if (!channel->Open())
    {
        // The manager takes over the caller's reference without adding one: it is given up here on
        // failure, and otherwise when the channel is closed. The slot pointer is written only
        // after success.
        channel->Release();
        MJOSLockGuard guard(m_lock);
        Slot(slot).reset();
        return 0;
    }
    if (slotPointer)
        *slotPointer = slot;
    return handle;
}

unsigned long MJSoundManager::WavePlay(unsigned long handle, int loops, unsigned long startMs,
                                       unsigned long endMs, int leftVolume, int rightVolume)
{
    if (m_directSound)
        return WavePlayMix(handle, loops, startMs, endMs, leftVolume, rightVolume);
    // The single player holds one sound, so only the newest handle may start it; older ones answer
    // 0.
    if (handle != m_waveHandleCounter || !m_wavePlayer || !m_wavePlayer->IsOpen())
        return 0; // a player with no sound plays nothing
    // This mode has no volume per sound, so the master wave level is set instead; -1 makes the
    // right side follow the left.
    SetWaveVolume(leftVolume, -1);
    m_wavePlayer->Play(static_cast<uint32_t>(startMs), static_cast<uint32_t>(endMs), loops);
    return m_wavePlayer->GetPlayLength();
}

unsigned long MJSoundManager::WavePlayMix(unsigned long& handle, int loops, unsigned long startMs,
                                          unsigned long endMs, int leftVolume, int rightVolume)
{
    int slot = -1;
    MJWaveChannel* channel = nullptr;
    {
        MJOSLockGuard guard(m_lock);
        ChannelData* data = FindChannelData(handle, slot);
        if (!data || !data->m_channel)
            return 0;
        channel = data->m_channel;
        // The extra reference keeps the channel alive while it is started outside the lock, even
        // if another thread closes its slot in the meantime.
        channel->AddRef();
    }
    unsigned long length = 0;
    if (channel->Play(loops, static_cast<uint32_t>(startMs), static_cast<uint32_t>(endMs),
                      leftVolume, rightVolume))
        length = channel->GetPlayLength();
    channel->Release();
    return length;
}

void MJSoundManager::StopChannel(int slot)
{
    // The lock comes before the guard: another thread waits here for its turn, while a nested call
    // on the same thread gets through the recursive lock and is turned away by the flag. Without
    // the mixer the slot does not matter, as there is one player to stop.
    MJOSLockGuard guard(m_lock);
    ReentryGuard reentry(t_inStopChannel);
    if (!reentry.Entered())
        return;
    if (m_directSound)
    {
        ChannelData* data = slot >= 0 ? Slot(slot).get() : nullptr;
        if (data && data->m_channel)
            data->m_channel->Stop();
    }
    else if (m_wavePlayer)
        m_wavePlayer->Stop();
}

// Closes by slot when given an int; the overload for unsigned long closes by handle, so the type
// of the argument decides which one runs.
void MJSoundManager::CloseWaveChannel(int slot)
{
    if (slot < 0)
        return;
    MJOSLockGuard guard(m_lock);
    ReentryGuard reentry(t_inCloseSlot);
    if (!reentry.Entered())
        return;
    // Stopped while the entry is still in its slot, so that the stop event finds its callback.
    // WaveStopped may close a marked channel during this call, which is why m_channel is tested
    // again below.
    StopChannel(slot);
    // Moving the entry out empties the slot and makes the handle unknown before the channel is
    // closed; the entry itself is freed on return.
    std::unique_ptr<ChannelData> data = std::move(Slot(slot));
    if (data && data->m_channel)
    {
        data->m_channel->Close();
        data->m_channel->Release();
    }
    // A fade cut off by the close gives back its callback's reference without sending the end
    // event.
    if (data && data->m_fade.m_callback)
        data->m_fade.m_callback->ReleaseSoundCallback();
}

void MJSoundManager::WaveStop(unsigned long handle)
{
    // The slot keeps its entry after a stop, so the handle remains known until the slot is closed.
    // An unknown handle does nothing.
    int slot = -1;
    if (FindChannelData(handle, slot))
        StopChannel(slot);
}

void MJSoundManager::CloseWaveChannel(unsigned long handle)
{
    MJOSLockGuard guard(m_lock);
    // This needs a flag of its own: it calls the overload by slot, which would find a shared flag
    // already set and return without closing anything.
    ReentryGuard reentry(t_inCloseHandle);
    if (!reentry.Entered())
        return;
    int slot = -1;
    if (FindChannelData(handle, slot))
        CloseWaveChannel(slot);
}

void MJSoundManager::CloseWaveChannelWhenFinished(unsigned long handle)
{
    MJOSLockGuard guard(m_lock);
    ReentryGuard reentry(t_inCloseWhenFinished);
    if (!reentry.Entered())
        return;
    int slot = -1;
    ChannelData* data = FindChannelData(handle, slot);
    if (!data)
        return;
    // A playing channel is only marked, and WaveStopped closes it after its stop event. Anything
    // else would get no such event any more, so it is closed at once.
    if (data->m_channel && data->m_channel->IsPlaying())
        data->m_closeWhenFinished = true;
    else
        CloseWaveChannel(slot);
}

bool MJSoundManager::IsWaveHandleValid(unsigned long handle)
{
    int slot = -1;
    return FindChannelData(handle, slot) != nullptr;
}

unsigned long MJSoundManager::GetWavePosition(unsigned long handle)
{
    if (m_directSound)
    {
        // The lock is held until the position has been read, since the entry and its channel could
        // otherwise be closed between the lookup and the call.
        MJOSLockGuard guard(m_lock);
        int slot = -1;
        ChannelData* data = FindChannelData(handle, slot);
        if (data && data->m_channel && data->m_channel->IsPlaying())
            return data->m_channel->GetCurrentPosition();
        return NoPosition;
    }
    if (m_wavePlayer && m_wavePlayer->IsPlaying())
        return m_wavePlayer->GetPosition();
    return NoPosition;
}

void MJSoundManager::SetWaveChannelVolume(unsigned long handle, int left, int right, bool bySlot)
{
    if (right == -1)
        right = left;
    // Tested before bySlot, so AllHandles means the master level in either case. Otherwise bySlot
    // says that the handle argument is really a slot number.
    if (handle == AllHandles)
    {
        SetWaveVolume(left, right);
        return;
    }
    MJOSLockGuard guard(m_lock);
    int slot = -1;
    unsigned long found = 0;
    ChannelData* data =
        bySlot ? GetChannelData(found, static_cast<int>(handle)) : FindChannelData(handle, slot);
    if (data && data->m_channel)
        data->m_channel->SetVolume(left, right);
}

int MJSoundManager::GetWaveChannelVolume(unsigned long handle, bool bySlot)
{
    // The master answer is the mean of both sides, so 100 and 50 give 75, while a single channel
    // answers its left side. An unknown or empty entry gives 0.
    if (handle == AllHandles)
        return (m_waveVolume[0] + m_waveVolume[1]) / 2;
    MJOSLockGuard guard(m_lock);
    int slot = -1;
    unsigned long found = 0;
    ChannelData* data =
        bySlot ? GetChannelData(found, static_cast<int>(handle)) : FindChannelData(handle, slot);
    if (!data || !data->m_channel)
        return 0;
    int left = 0, right = 0;
    data->m_channel->GetVolume(left, right);
    return left;
}

void MJSoundManager::StopAllChannels()
{
    MJOSLockGuard guard(m_lock);
    // The size is read anew on each pass, so slots that a callback adds meanwhile are covered. The
    // table itself is not shortened, and slot numbers keep their meaning.
    for (size_t slot = 0; slot < m_channels.size(); ++slot)
        StopChannel(static_cast<int>(slot));
}

void MJSoundManager::CloseAllChannels()
{
    MJOSLockGuard guard(m_lock);
    for (size_t slot = 0; slot < m_channels.size(); ++slot)
        CloseWaveChannel(static_cast<int>(slot));
}

// ---- MIDI and CD ----

unsigned long MJSoundManager::MidiPlay(MJMidiSource* source, unsigned long& handle, int loops,
                                       unsigned long startMs, unsigned long endMs, int volume, int,
                                       MJSoundNotifyCallback* callback)
{
    // The old source is released only after the player has been stopped and closed on it, and
    // before the new one is opened.
    if (m_midiSource)
    {
        m_midiPlayer->Stop();
        m_midiPlayer->Close();
        m_midiSource->Release();
        m_midiSource = nullptr;
    }
    SetMidiVolume(volume, -1);
    if (!source || !m_midiPlayer->Open(source))
        return 0;
    // The manager holds its own reference while the source is in use. When the open fails none is
    // taken, and the caller's handle is left as it was.
    source->AddRef();
    m_midiSource = source;
    // The handle and callback are stored before Play, because MidiPrePlay reads both. The callback
    // is held without a reference; UnregisterSoundCallback clears it when the callback is
    // destroyed.
    handle = m_currentMidiHandle = ++m_midiHandleCounter;
    m_midiCallback = callback;
    unsigned long length = m_midiPlayer->GetPlayLength();
    m_midiPlayer->Play(loops, static_cast<uint32_t>(startMs), static_cast<uint32_t>(endMs));
    // -1 repeats without end, so no play time can be given.
    if (loops == -1)
        return 0xFFFFFFFF;
    unsigned long end = endMs == 0xFFFFFFFF ? length : endMs;
    // A start beyond the end plays nothing.
    unsigned long span = end > startMs ? end - startMs : 0;
    // loops counts the repeats after the first pass: 2 loops over 1000 to 4000 ms answer 3 × 3000
    // = 9000 ms.
    return (static_cast<unsigned long>(loops) + 1) * span;
}

void MJSoundManager::MidiStop(unsigned long handle)
{
    if (handle != m_currentMidiHandle && handle != AllHandles)
        return;
    // Closed before the handle is cleared, so a stop event sent during Close still carries the
    // handle of the sound that ended.
    m_midiPlayer->Close();
    if (m_midiSource)
        m_midiSource->Release();
    m_midiSource = nullptr;
    m_currentMidiHandle = 0;
}

unsigned long MJSoundManager::GetMidiPosition(unsigned long handle)
{
    if (handle == m_currentMidiHandle || handle == AllHandles)
        return m_midiPlayer->GetPosition();
    return NoPosition;
}

unsigned long MJSoundManager::CDAudioPlay(unsigned long& handle, int loops, unsigned long fromTrack,
                                          unsigned long toTrack, int volume,
                                          MJSoundNotifyCallback* callback)
{
    // The player is created at the first play. On later plays it is stopped before the callback is
    // exchanged, so a stop event from that goes to the callback of the earlier play.
    if (!m_cdPlayer)
        m_cdPlayer = std::make_unique<MJAudioCDPlayer>();
    else
        m_cdPlayer->Stop();
    SetCDAudioVolume(volume, -1);
    if (m_cdCallback)
        m_cdCallback->ReleaseSoundCallback();
    m_cdCallback = callback;
    if (m_cdCallback)
        m_cdCallback->AddRefSoundCallback();
    // The play's start is announced with the handle it is given, so the
    // handle is taken first; a play that did not start answers 0, gives no
    // handle and takes none.
    const unsigned long previous = m_cdHandleCounter;
    ++m_cdHandleCounter;
    if (m_cdPlayer->Play(loops, fromTrack, toTrack) != 0)
    {
        // The earlier handle becomes the current one again, so the methods that compare with the
        // counter go on accepting it.
        m_cdHandleCounter = previous;
        return 0;
    }
    handle = m_cdHandleCounter;
    return m_cdPlayer->GetPlayLength();
}

void MJSoundManager::CDAudioStop(unsigned long handle)
{
    if ((handle == AllHandles || handle == m_cdHandleCounter) && m_cdPlayer)
        m_cdPlayer->Stop();
}

// ---- Volumes ----

bool MJSoundManager::SetVolume(unsigned long componentType, int left, int right)
{
    // Percent becomes a 16-bit level, rounded to the nearest: 50 gives (50 × 65535 + 50) / 100 =
    // 32768, and 100 gives 65535.
    uint32_t values[2] = {static_cast<uint32_t>((left * 65535 + 50) / 100),
                          static_cast<uint32_t>((right * 65535 + 50) / 100)};
    return WithVolumeControl(componentType,
                             [&values](MJAudioMixer& mixer, int device,
                                       const MJAudioMixer::Line& line,
                                       const MJAudioMixer::Control& control)
                             {
                                 // A line with one channel receives just the first value, the left
                                 // one.
                                 uint32_t channels = line.m_channels > 1 ? 2 : 1;
                                 return mixer.SetValues(device, control.m_id, channels, values);
                             });
}

bool MJSoundManager::GetVolume(unsigned long componentType, int& left, int& right)
{
    return WithVolumeControl(
        componentType,
        [&left, &right](MJAudioMixer& mixer, int device, const MJAudioMixer::Line& line,
                        const MJAudioMixer::Control& control)
        {
            uint32_t values[2] = {0, 0};
            uint32_t channels = line.m_channels > 1 ? 2 : 1;
            // Answering false lets the search try the next control. left and right are written
            // only after a successful read, so SaveInitialVolumes keeps its preset of 100 when no
            // control can be read.
            if (!mixer.GetValues(device, control.m_id, channels, values))
                return false;
            // The reverse of the scaling in SetVolume, also rounded: 32768 gives (3276800 + 32768)
            // / 65535 = 50. A line with one channel reports its value for both sides.
            left = static_cast<int>((values[0] * 100u + 32768u) / 65535u);
            right =
                static_cast<int>(((channels > 1 ? values[1] : values[0]) * 100u + 32768u) / 65535u);
            return true;
        });
}

namespace
{
// Keeps a master level (percent of the level found at start-up, right -1
// meaning the left one) and sets the component to that share of it.
void SetMasterLevel(unsigned long component, uint32_t saved, int level[2], int left, int right)
{
    if (right == -1)
        right = left;
    level[0] = Cut(left);
    level[1] = Cut(right);
    // With a saved level of 80, a master level of 50 sets the component to 40 percent. The
    // division drops the fraction: 75 at 50 gives 37. The level array keeps the percentage asked
    // for, so rounding does not build up over repeated changes.
    MJSoundManager::SetVolume(component, LowOf(saved) * level[0] / 100,
                              HighOf(saved) * level[1] / 100);
}
} // namespace

void MJSoundManager::SetWaveVolume(int left, int right)
{
    SetMasterLevel(MJAudioMixer::ComponentWaveOut, m_savedWave, m_waveVolume, left, right);
}

void MJSoundManager::SetMidiVolume(int left, int right)
{
    SetMasterLevel(MJAudioMixer::ComponentSynthesizer, m_savedMidi, m_midiVolume, left, right);
}

void MJSoundManager::SetCDAudioVolume(int left, int right)
{
    SetMasterLevel(MJAudioMixer::ComponentCompactDisc, m_savedCD, m_cdVolume, left, right);
}

void MJSoundManager::SetMidiVolume(unsigned long handle, int volume)
{
    if (handle == AllHandles || handle == m_midiHandleCounter)
        SetMidiVolume(volume, volume);
}

void MJSoundManager::SetCDAudioVolume(unsigned long handle, int volume)
{
    if (handle == AllHandles || handle == m_cdHandleCounter)
        SetCDAudioVolume(volume, volume);
}

void MJSoundManager::GetWaveVolume(int& left, int& right) const
{
    left = m_waveVolume[0];
    right = m_waveVolume[1];
}

void MJSoundManager::GetMidiVolume(int& left, int& right) const
{
    left = m_midiVolume[0];
    right = m_midiVolume[1];
}

void MJSoundManager::GetCDAudioVolume(int& left, int& right) const
{
    left = m_cdVolume[0];
    right = m_cdVolume[1];
}

int MJSoundManager::GetWaveVolume() const
{
    return (m_waveVolume[0] + m_waveVolume[1]) / 2;
}

int MJSoundManager::GetMidiVolume() const
{
    return (m_midiVolume[0] + m_midiVolume[1]) / 2;
}

int MJSoundManager::GetCDAudioVolume() const
{
    return (m_cdVolume[0] + m_cdVolume[1]) / 2;
}

void MJSoundManager::SaveInitialVolumes()
{
    // A kind the mixer has no control for keeps full level. The master
    // percentages start at 100: they are relative to the saved levels, so
    // setting back a value read from them never lowers the sound.
    struct Kind
    {
        unsigned long m_type;
        uint32_t* m_saved;
        int* m_volume;
    };
    for (Kind kind : {Kind{MJAudioMixer::ComponentSynthesizer, &m_savedMidi, m_midiVolume},
                      Kind{MJAudioMixer::ComponentWaveOut, &m_savedWave, m_waveVolume},
                      Kind{MJAudioMixer::ComponentCompactDisc, &m_savedCD, m_cdVolume}})
    {
        int left = 100, right = 100;
        GetVolume(kind.m_type, left, right);
        *kind.m_saved = Pack(left, right);
        kind.m_volume[0] = kind.m_volume[1] = 100;
    }
}

void MJSoundManager::RestoreInitialVolumes()
{
    // Goes straight to SetVolume, because the saved values are already mixer levels and must not
    // be scaled by the master percentages.
    SetVolume(MJAudioMixer::ComponentSynthesizer, LowOf(m_savedMidi), HighOf(m_savedMidi));
    SetVolume(MJAudioMixer::ComponentWaveOut, LowOf(m_savedWave), HighOf(m_savedWave));
    SetVolume(MJAudioMixer::ComponentCompactDisc, LowOf(m_savedCD), HighOf(m_savedCD));
}

void MJSoundManager::UnregisterSoundCallback(MJSoundNotifyCallback* callback)
{
    // The channel table may be in use on another thread, so the search is made under the lock. The
    // sounds go on playing; they just have nobody to notify any more.
    MJOSLockGuard guard(m_lock);
    if (m_midiCallback == callback)
        m_midiCallback = nullptr;
    if (m_cdCallback == callback)
    {
        m_cdCallback = nullptr;
        // The callback is going away: its count is not touched any more.
    }
    for (std::unique_ptr<ChannelData>& data : m_channels)
    {
        if (data && data->m_callback == callback)
            data->m_callback = nullptr;
    }
}

void MJSoundManager::StopAllSounds()
{
    // An exception thrown while the channels close must not keep MIDI and CD from being stopped,
    // nor leave the manager's destructor, which starts with this call.
    try
    {
        CloseAllChannels();
    }
    catch (...)
    {
    }
    m_midiPlayer->Close();
    if (m_cdPlayer)
        m_cdPlayer->Stop();
}

// ---- Fades ----

void MJSoundManager::EndFade(Fade& fade)
{
    if (!fade.m_running)
        return;
    // The fade is cleared completely before the callback runs, so the callback may begin a new
    // fade on the same object, and a nested EndFade does not notify a second time.
    fade.m_running = false;
    fade.m_start = 0;
    MJSoundNotifyCallback* callback = fade.m_callback;
    fade.m_callback = nullptr;
    if (callback)
    {
        // The reference taken by BeginFade is given back only after the call, so the fade does not
        // drop its hold on the callback while the callback is running.
        callback->SoundNotify(6, 0);
        callback->ReleaseSoundCallback();
    }
}

void MJSoundManager::BeginFade(Fade& fade, int startVolume, int target, unsigned long duration,
                               MJSoundNotifyCallback* callback)
{
    // A fade that is replaced ends first: its callback gets the end event even though its target
    // volume was not reached.
    EndFade(fade);
    fade.m_running = true;
    fade.m_start = Now();
    fade.m_duration = static_cast<uint32_t>(duration);
    fade.m_startVolume = startVolume;
    fade.m_targetVolume = target;
    fade.m_callback = callback;
    if (callback)
        callback->AddRefSoundCallback();
}

template <typename Apply> bool MJSoundManager::StepFade(Fade& fade, uint32_t now, Apply apply)
{
    if (!fade.m_running)
        return false;
    // Unsigned subtraction stays right when the clock wraps around: a start of 0xFFFFFFF0 and a
    // time of 0x10 give 32.
    uint32_t elapsed = now - fade.m_start;
    if (elapsed < fade.m_duration)
    {
        // A straight line from start to target: from 100 to 0 over 2000 ms, 500 ms in, gives 100 +
        // (-100 × 500 / 2000) = 75. The signed casts matter, since a downward fade multiplied by
        // an unsigned time would turn into a huge positive number.
        int volume =
            fade.m_startVolume +
            static_cast<int>(static_cast<int32_t>(fade.m_targetVolume - fade.m_startVolume) *
                             static_cast<int32_t>(elapsed) / static_cast<int32_t>(fade.m_duration));
        apply(volume);
        return true;
    }
    // The exact target is set here, because the last step before it may have fallen short. A
    // duration of 0 comes straight here. The callback is told after the volume has arrived.
    apply(fade.m_targetVolume);
    EndFade(fade);
    return false;
}

bool MJSoundManager::KickFadeWav()
{
    // Read once, so that all channel fades and the master fade are stepped to the same moment.
    uint32_t now = Now();
    bool running = false;
    if (m_directSound)
    {
        MJOSLockGuard guard(m_lock);
        for (std::unique_ptr<ChannelData>& data : m_channels)
        {
            if (!data || !data->m_channel || !data->m_fade.m_running)
                continue;
            MJWaveChannel* channel = data->m_channel;
            if (StepFade(data->m_fade, now, [channel](int v) { channel->SetVolume(v, v); }))
                running = true;
        }
    }
    // The master fade is separate from the channel fades and runs in both modes; the two can go on
    // at the same time.
    if (StepFade(m_waveFade, now, [this](int v) { SetWaveVolume(v, -1); }))
        running = true;
    return running;
}

bool MJSoundManager::KickFadeMidi()
{
    return StepFade(m_midiFade, Now(), [this](int v) { SetMidiVolume(v, -1); });
}

bool MJSoundManager::KickFadeCDAudio()
{
    return StepFade(m_cdFade, Now(), [this](int v) { SetCDAudioVolume(v, -1); });
}

void MJSoundManager::Update(uint32_t, bool& repeat)
{
    // Each result goes into its own variable so that all three fades are stepped. Joining the
    // calls with || would skip the later ones while an earlier fade was running.
    bool wave = KickFadeWav();
    bool midi = KickFadeMidi();
    bool cd = KickFadeCDAudio();
    repeat = wave || midi || cd;
}

bool MJSoundManager::BeginWaveFade(unsigned long durationMs, int target, unsigned long handle,
                                   MJSoundNotifyCallback* callback, bool bySlot)
{
    if (handle == AllHandles)
    {
        BeginFade(m_waveFade, m_waveVolume[0], target, durationMs, callback);
        // The first step is made at once, so a fade with no duration reaches its target and
        // notifies its callback before this returns.
        KickFadeWav();
        SetUpdate(true, 50);
        return true;
    }
    {
        MJOSLockGuard guard(m_lock);
        int slot = -1;
        unsigned long found = 0;
        ChannelData* data = bySlot ? GetChannelData(found, static_cast<int>(handle))
                                   : FindChannelData(handle, slot);
        if (!data || !data->m_channel)
            return false;
        // The fade starts from the channel's left volume, and each step sets both sides to the
        // same value, so a difference between left and right is gone from the first step on.
        int left = 0, right = 0;
        data->m_channel->GetVolume(left, right);
        BeginFade(data->m_fade, left, target, durationMs, callback);
    }
    KickFadeWav();
    SetUpdate(true, 10);
    return true;
}

bool MJSoundManager::BeginMidiFade(unsigned long durationMs, int target, unsigned long handle,
                                   MJSoundNotifyCallback* callback)
{
    // A handle that is not the current one is refused before anything changes: a running fade goes
    // on and the given callback is neither kept nor called.
    if (handle != AllHandles && handle != m_currentMidiHandle)
        return false;
    // The target is cut to 0 to 100 beforehand so that the fade's slope is worked out from a level
    // that can be reached; with 200 the volume would arrive at 100 well before the end.
    BeginFade(m_midiFade, m_midiVolume[0], Cut(target), durationMs, callback);
    KickFadeMidi();
    SetUpdate(true, 50);
    return true;
}

bool MJSoundManager::BeginCDAudioFade(unsigned long durationMs, int target, unsigned long handle,
                                      MJSoundNotifyCallback* callback)
{
    if (handle != AllHandles && handle != m_cdHandleCounter)
        return false;
    // Like the MIDI fade, this starts from the left master level and replaces a CD fade already
    // running, whose callback is told that it ended.
    BeginFade(m_cdFade, m_cdVolume[0], Cut(target), durationMs, callback);
    KickFadeCDAudio();
    SetUpdate(true, 50);
    return true;
}
