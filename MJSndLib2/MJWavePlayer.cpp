/*
 * Plays one MJWaveSource on a wave-out device through a ring of locked source blocks. Open checks
 * the range, opens the device and starts a worker that prefills the ring; Play hands the filled
 * blocks over, and from then on the worker releases the ones played, fills their slots with the
 * next data and stops when the data and the ring are both used up. The read position runs up to
 * the end position and goes back to the loop start for a repetition. m_lock covers source, device
 * and ring, while the sound manager is called with the lock released.
 */
#include "MJSndLib2/MJWavePlayer.h"

#include "MJSndLib2/MJSoundManager.h"
#include "MJSndLib2/MJSoundWorker.h"
#include "MJUTIL/MJApp.h"
#include "platform/audio/MJAudioMulDiv.h"
#include "platform/os/MJOSEvent.h"

#include <algorithm>

// Each Open makes its own, shared by the player and the worker. A worker still on its way out
// after Close thus keeps its own event and stop flag and cannot mistake those of the next Open for
// them.
struct MJWavePlayer::Session
{
    MJOSEvent m_event; // auto-reset: the device, DataAvailable and Close set it
    std::atomic<bool> m_stop{false};
    std::unique_ptr<MJSoundWorker> m_worker;
};

namespace
{
MJSoundManager* CurrentSoundManager()
{
    MJApp* app = GetMJApp();
    return app ? app->GetMJSoundManager() : nullptr;
}

void ReportError(int detail)
{
    if (MJApp* app = GetMJApp())
        app->ReportError(101, detail);
}

// Cuts a position or size to whole frames: 4410 with a block align of 4 gives 4408. A step of 0
// leaves the value alone.
uint32_t RoundDown(uint32_t value, uint32_t step)
{
    return step ? value - value % step : value;
}
} // namespace

MJWavePlayer::MJWavePlayer() : m_deviceCount(MJAudioWaveOut::GetDeviceCount()) {}

MJWavePlayer::~MJWavePlayer()
{
    if (m_open)
        Close();
    if (m_source)
    {
        m_source->Close();
        m_source->Release();
        m_source = nullptr;
    }
    // Every worker has released its reference by now (or this is its own
    // thread): joining waits only for the last steps of its start function.
    for (std::shared_ptr<Session>& session : m_sessions)
        session->m_worker.reset();
}

int MJWavePlayer::Open(MJWaveSource* source, int loops, uint32_t startMs, uint32_t endMs)
{
    if (m_open)
        Close();
    m_ended = false;
    if (!source || (endMs != EndOfSound && startMs >= endMs))
        return 0;
    if (!source->Open())
        return 0;
    tWAVEFORMATEX* format = source->GetWaveFormat();
    // Every position below divides by these fields.
    if (!MJWaveFormatIsUsable(format))
    {
        source->Close();
        return 0;
    }
    const uint32_t dataSize = source->GetDataSize();
    const uint32_t blockAlign = format->nBlockAlign;
    const int32_t bytesPerSec = static_cast<int32_t>(format->nAvgBytesPerSec);
    // Milliseconds become bytes by the byte rate: 500 ms at 176400 bytes per second is byte 88200.
    const uint32_t startByte =
        static_cast<uint32_t>(MulDiv(static_cast<int32_t>(startMs), bytesPerSec, 1000));
    if (startByte > dataSize)
    {
        source->Close();
        return 0;
    }
    int count = 0;
    uint32_t size = 0;
    source->GetBlockInfo(count, size);
    // Whole frames only, so that no frame is split between two buffers. A block smaller than one
    // frame comes out as 0 and is refused below.
    size = RoundDown(size, blockAlign);
    if (count <= 0 || size == 0)
    {
        source->Close();
        return 0;
    }

    MJOSLockGuard guard(m_lock);
    auto session = std::make_shared<Session>();
    std::unique_ptr<MJAudioWaveOut> device = MJAudioWaveOut::Create();
    if (!device->Open(MJWaveFormatToAudio(format), &session->m_event))
        return 0; // the source stays open until its owner closes it
    m_device = std::move(device);
    // The player holds its own reference from here until Close releases it.
    source->AddRef();
    m_source = source;
    m_open = true;
    m_loopStart = m_readPosition = RoundDown(startByte, blockAlign);
    m_endPosition = dataSize;
    if (endMs != EndOfSound)
    {
        uint32_t end =
            static_cast<uint32_t>(MulDiv(static_cast<int32_t>(endMs), bytesPerSec, 1000));
        if (end > dataSize)
            end = dataSize;
        // A chosen end is cut to a whole frame here. The plain data size is not; FillBuffer deals
        // with an odd tail when it gets there.
        m_endPosition = RoundDown(end, blockAlign);
    }
    m_startTime = startMs;
    m_endTime = endMs;
    m_loops = loops;
    m_rewinds = 0;
    m_nextToFill = m_nextToFinish = 0;
    m_blockCount = count;
    m_blockSize = size;
    m_headers.reset(new MJAudioBuffer[static_cast<size_t>(count)]);
    m_lockIds.assign(static_cast<size_t>(count), MJWaveSource::NoBlock);
    // Push streams are positioned by time; the other sources are read by byte position.
    if (m_source->GetWaveSourceType() == MJWaveSource::eWaveSourcePushStream)
        m_source->SeekPushStream(startMs);

    m_session = session;
    m_sessions.push_back(session);
    // The lock is still held, and Run begins by taking it, so the worker touches nothing before
    // Open has finished its setup.
    session->m_worker = MJSoundWorker::Start(this, [this, session]() { Run(session); });
    if (!session->m_worker)
    {
        m_sessions.pop_back();
        m_session.reset();
        // Close takes m_lock a second time on this thread, so the code relies on the lock being
        // re-entrant.
        Close();
        return 0;
    }
    return 1;
}

// The count means extra passes: 3 plays the sound four times, and -1 repeats it until stopped. If
// prefilling has already gone back once, 2 of the 3 remain. During playback a call only changes
// this count.
void MJWavePlayer::Play(uint32_t, uint32_t, int loops)
{
    {
        MJOSLockGuard guard(m_lock);
        if (!m_open)
            return;
        // Passes the worker has already queued while prefilling count
        // towards the repetitions asked for here.
        m_loops = loops == -1 ? -1 : std::max(0, loops - m_rewinds);
        if (m_playing)
            return;
    }
    // The manager is called without the lock, so another thread may stop or close the player
    // meanwhile. That is why the state is tested again below.
    if (MJSoundManager* manager = CurrentSoundManager())
        manager->WavePrePlay(this);
    MJOSLockGuard guard(m_lock);
    if (!m_open || m_playing || !m_device)
        return;
    if (m_source->GetWaveSourceType() == MJWaveSource::eWaveSourcePushStream)
    {
        m_source->SetPushTarget(this);
        m_source->BeginPushStream();
    }
    // Buffers the worker filled before now go out in ring order.
    for (int i = 0; i < m_blockCount; ++i)
    {
        int index = (m_nextToFinish + i) % m_blockCount;
        MJAudioBuffer& header = m_headers[static_cast<size_t>(index)];
        // Buffers the device already has are left out, and so are finished ones, which the worker
        // will release.
        if (HoldsData(index) && !(header.m_flags.load() & MJAudioBuffer::InQueue) &&
            !header.IsDone())
            WriteHeader(index);
    }
    m_playing = true;
}

void MJWavePlayer::Stop()
{
    bool stopped;
    {
        MJOSLockGuard guard(m_lock);
        stopped = StopLocked(false);
    }
    // StopLocked returns true only to the caller that really ended the playback, so the manager
    // hears of it once, whether Stop or the worker got there first.
    if (stopped)
        NotifyStopped();
}

bool MJWavePlayer::StopLocked(bool ended)
{
    if (!m_open || !m_playing)
        return false;
    // Set before the device closes, so that whoever sees the device go sees the end too.
    if (ended)
        m_ended = true;
    if (m_source->GetWaveSourceType() == MJWaveSource::eWaveSourcePushStream)
        m_source->EndPushStream();
    m_playing = false;
    if (m_device)
    {
        // The device gives up its buffers before their headers are unprepared and the source
        // blocks under them unlocked, and it must still exist for the unpreparing. Afterwards it
        // is gone, so Play does nothing until the next Open.
        m_device->Reset();
        for (int i = 0; i < m_blockCount; ++i)
            FinishedWithBuffer(i);
        m_device->Close();
        m_device.reset();
    }
    return true;
}

void MJWavePlayer::NotifyStopped()
{
    if (MJSoundManager* manager = CurrentSoundManager())
        manager->WaveStopped(this);
}

void MJWavePlayer::Close()
{
    // Stopping comes before the lock is taken here, so that a running playback is reported to the
    // manager without it.
    Stop();
    MJOSLockGuard guard(m_lock);
    // Under the lock, so that the worker is never inside the source (or the
    // ring) while they go away; the worker sees the stop before its next step.
    if (m_session)
    {
        m_session->m_stop = true;
        m_session->m_event.Set();
        // Only the player's current reference goes; the worker holds one of its own and can still
        // read the stop flag.
        m_session.reset();
    }
    // Still there when the sound was opened but not played, or was prefilled only.
    if (m_device)
    {
        m_device->Reset();
        for (int i = 0; i < m_blockCount; ++i)
            FinishedWithBuffer(i);
        m_device->Close();
        m_device.reset();
    }
    else if (m_source)
    {
        for (int i = 0; i < m_blockCount; ++i)
            FinishedWithBuffer(i);
    }
    // By now the locked blocks have been given back, which needs the source still open.
    if (m_source)
    {
        m_source->SetPushTarget(nullptr);
        m_source->Close();
        m_source->Release();
        m_source = nullptr;
    }
    m_headers.reset();
    m_lockIds.clear();
    m_blockCount = 0;
    m_open = false;
}

uint32_t MJWavePlayer::GetPlayLength()
{
    MJOSLockGuard guard(m_lock);
    return m_source ? m_source->GetPlayLength() : 0;
}

uint32_t MJWavePlayer::GetPosition()
{
    MJOSLockGuard guard(m_lock);
    if (!m_open || !m_playing || !m_device || !m_source)
        return 0;
    MJAudioPosition position;
    if (!m_device->GetPosition(position))
        return 0;
    tWAVEFORMATEX* format = m_source->GetWaveFormat();
    int32_t value = static_cast<int32_t>(position.m_value);
    // The device chooses the unit of its answer, and each is converted to milliseconds: 88200
    // bytes at 176400 per second give 500. The start time passed to Open is not added.
    switch (position.m_unit)
    {
    case MJAudioPosition::Milliseconds:
        return position.m_value;
    case MJAudioPosition::Samples:
        return static_cast<uint32_t>(
            MulDiv(value, 1000, static_cast<int32_t>(format->nSamplesPerSec)));
    case MJAudioPosition::Bytes:
        return static_cast<uint32_t>(
            MulDiv(value, 1000, static_cast<int32_t>(format->nAvgBytesPerSec)));
    }
    return 0;
}

// Wakes the worker for another try at a slot that found no data before.
void MJWavePlayer::DataAvailable()
{
    MJOSLockGuard guard(m_lock);
    if (m_session)
        m_session->m_event.Set();
}

void MJWavePlayer::Run(const std::shared_ptr<Session>& session)
{
    {
        MJOSLockGuard guard(m_lock);
        if (!session->m_stop)
            InitializeStream();
    }
    while (!session->m_stop)
    {
        session->m_event.Wait();
        {
            MJOSLockGuard guard(m_lock);
            // Close sets the flag under the same lock, so a worker that gets past this test keeps
            // the ring and source until it lets go.
            if (session->m_stop)
                break;
            // Played buffers are released first, so that the filling below finds their slots
            // empty.
            if (m_open)
                CheckForFinishedBuffers();
            if (m_playing)
                FillBuffers();
        }
        // Called after the lock is released, because it may notify the manager.
        CheckIfFinished(session);
    }
}

void MJWavePlayer::InitializeStream()
{
    for (int i = 0; i < m_blockCount; ++i)
    {
        MJAudioBuffer& header = m_headers[static_cast<size_t>(i)];
        header.m_flags.store(header.m_flags.load() | MJAudioBuffer::Done);
    }
    // Before Play the blocks are only locked and prepared, and Play writes them. If Play came
    // first, they go straight to the device.
    FillBuffers();
}

bool MJWavePlayer::HoldsData(int index) const
{
    // The data pointer is the ring's only mark of an occupied slot; FinishedWithBuffer clears it.
    return m_headers[static_cast<size_t>(index)].m_data != nullptr;
}

void MJWavePlayer::FillBuffers()
{
    if (!m_open || !m_source)
        return;
    for (int i = 0; i < m_blockCount; ++i)
    {
        // Stops at the first slot that is occupied or gets no data, and tries that same slot next
        // time, so ring order remains data order.
        if (HoldsData(m_nextToFill) || !FillBuffer(m_nextToFill))
            break;
        if (m_playing && m_device)
            WriteHeader(m_nextToFill);
        m_nextToFill = (m_nextToFill + 1) % m_blockCount;
    }
}

void MJWavePlayer::WriteHeader(int index)
{
    MJAudioBuffer& header = m_headers[static_cast<size_t>(index)];
    if (m_device->Write(header))
        return;
    ReportError(1);
    // The device will never give it back: count it as played, so that the
    // ring moves on with the remaining buffers and the sound still ends.
    header.m_flags.store(header.m_flags.load() | MJAudioBuffer::Done);
    if (m_session)
        m_session->m_event.Set();
}

void MJWavePlayer::Rewind()
{
    // An endless repetition keeps its -1. The passes are counted separately, so that Play can take
    // off those done during prefilling.
    if (m_loops != -1)
        --m_loops;
    ++m_rewinds;
    m_readPosition = m_loopStart;
    if (m_source->GetWaveSourceType() == MJWaveSource::eWaveSourcePushStream)
        m_source->SeekPushStream(m_startTime);
}

int MJWavePlayer::FillBuffer(int index)
{
    MJAudioBuffer& header = m_headers[static_cast<size_t>(index)];
    // Going back waits until a slot needs data, so a loop count changed by Play before then still
    // applies.
    if (m_readPosition >= m_endPosition && m_loops != 0)
        Rewind();
    if (m_readPosition >= m_endPosition)
        return 0;
    uint32_t size = m_blockSize;
    // The last block is shortened to the end: with 10000 bytes and blocks of 4096 the sizes are
    // 4096, 4096 and 1808.
    if (size > m_endPosition - m_readPosition)
        size = m_endPosition - m_readPosition;
    if (size == 0)
        return 0;
    void* data = nullptr;
    uint32_t block = m_source->LockBlock(m_readPosition, data, size);
    const uint32_t blockAlign = m_source->GetWaveFormat()->nBlockAlign;
    if (block != MJWaveSource::NoBlock)
    {
        size = RoundDown(size, blockAlign);
        // A tail shorter than a frame also ends up here: 2 bytes left at a block align of 4 round
        // down to 0.
        if (size == 0 || !data)
        {
            // The data ends before its announced size (a short file): its real
            // end is here.
            m_source->UnlockBlock(block);
            m_endPosition = m_readPosition;
            header.m_length = 0;
            return 0;
        }
        m_lockIds[static_cast<size_t>(index)] = block;
        header.m_data = data;
        header.m_length = size;
        if (!m_device || !m_device->Prepare(header))
            ReportError(2);
        m_readPosition += size;
        return 1;
    }
    header.m_length = 0;
    if (m_source->StreamEnded())
    {
        // A push stream shorter than announced ends where its data ends.
        m_endPosition = m_readPosition;
        // Done at once, so that CheckIfFinished, which runs next, sees data still to come instead
        // of the end of the sound.
        if (m_loops != 0)
            Rewind();
    }
    return 0;
}

void MJWavePlayer::FinishedWithBuffer(int index)
{
    // Empty slots are passed over, so the stop and close paths can run this over the whole ring,
    // even twice.
    if (!HoldsData(index))
        return;
    MJAudioBuffer& header = m_headers[static_cast<size_t>(index)];
    // The header points into the source's block, so it is unprepared before that block is
    // unlocked.
    if (m_device && !m_device->Unprepare(header))
        ReportError(3);
    uint32_t& block = m_lockIds[static_cast<size_t>(index)];
    if (block != MJWaveSource::NoBlock && m_source)
        m_source->UnlockBlock(block);
    block = MJWaveSource::NoBlock;
    header.m_data = nullptr;
    header.m_length = 0;
    header.m_flags.store(0);
}

void MJWavePlayer::CheckForFinishedBuffers()
{
    for (int i = 0; i < m_blockCount; ++i)
    {
        MJAudioBuffer& header = m_headers[static_cast<size_t>(m_nextToFinish)];
        // Slots are released in the order they were filled; one that is still playing holds back
        // those behind it.
        if (!header.IsDone() || !HoldsData(m_nextToFinish))
            break;
        FinishedWithBuffer(m_nextToFinish);
        m_nextToFinish = (m_nextToFinish + 1) % m_blockCount;
    }
}

void MJWavePlayer::CheckIfFinished(const std::shared_ptr<Session>& session)
{
    bool stopped = false;
    {
        MJOSLockGuard guard(m_lock);
        // Reading to the end is not enough: the slots must be empty as well, since an occupied one
        // means sound not yet played out.
        if (session->m_stop || !m_playing || m_readPosition < m_endPosition)
            return;
        for (int i = 0; i < m_blockCount; ++i)
        {
            if (HoldsData(i))
                return;
        }
        // Passing true sets m_ended, which tells a sound that ran out from one that was stopped.
        stopped = StopLocked(true);
    }
    if (stopped)
        NotifyStopped();
}
