/*
 * Drives a MIDI stream from a worker thread. Open gives the source's bytes to a converter and
 * starts a worker with a session of its own; Play opens a stream on that session's event and sends
 * out the first buffers. Each time the event is set, the worker refills what has come back, and
 * once nothing is left Finished rewinds for another pass or stops. Callers and worker share the
 * stream, converter and buffers under m_lock, which nested calls such as Close to Stop take again,
 * so it has to be recursive.
 */
#include "MJSndLib2/MJMidiPlayer.h"

#include "MJSndLib2/MJSoundManager.h"
#include "MJSndLib2/MJSoundWorker.h"
#include "MJUTIL/MJApp.h"
#include "platform/os/MJOSEvent.h"

// One opening's worker with its own stop flag and event, so that a worker still on its way out
// after Close cannot take up the work of the next opening.
struct MJMidiPlayer::Session
{
    MJOSEvent m_event; // auto-reset: the stream and Close set it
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
} // namespace

MJMidiPlayer::MJMidiPlayer() : m_deviceCount(MJAudioMidiStream::GetDeviceCount()) {}

// Calls no hook and leaves the source alone: m_source is a bare pointer, and its owner may have
// released it by now.
MJMidiPlayer::~MJMidiPlayer()
{
    {
        MJOSLockGuard guard(m_lock);
        if (m_stream)
        {
            m_stream->Close();
            m_stream.reset();
        }
        if (m_session)
        {
            m_session->m_stop = true;
            m_session->m_event.Set();
        }
    }
    // Done with the lock given up, since a woken worker needs that lock before it can see the stop
    // flag and leave its loop.
    for (std::shared_ptr<Session>& session : m_sessions)
        session->m_worker.reset();
}

bool MJMidiPlayer::Open(MJMidiSource* source)
{
    if (m_deviceCount == 0 || !source)
        return false;
    if (m_open)
        Close();
    if (!source->Open())
        return false;
    unsigned long size = 0;
    unsigned char* data = source->GetData(size);
    auto converter = std::make_unique<MJMidiStreamConverter>();
    // The converter reads the source's bytes in place, so after success the source stays open
    // until Close.
    if (!data || size > 0xFFFFFFFFul || !converter->Init(data, static_cast<uint32_t>(size)))
    {
        source->Close();
        return false;
    }
    MJOSLockGuard guard(m_lock);
    m_converter = std::move(converter);
    m_source = source;
    m_playLength = m_converter->ComputePlayLength();
    // Measuring the length has read the tracks to their ends, so they are put back to the start.
    m_converter->Rewind(0);
    auto session = std::make_shared<Session>();
    m_session = session;
    m_sessions.push_back(session);
    m_open = true;
    session->m_worker = MJSoundWorker::Start(this, [this, session]() { ThreadLoop(session); });
    if (!session->m_worker)
    {
        m_sessions.pop_back();
        m_session.reset();
        m_open = false;
        m_converter.reset();
        m_source = nullptr;
        source->Close();
        return false;
    }
    return true;
}

bool MJMidiPlayer::Play(int loops, uint32_t startMs, uint32_t endMs)
{
    // Comes first so that the hook for the old play's stop is called before the one for the new
    // play's start.
    Stop();
    MJOSLockGuard guard(m_lock);
    if (!m_open || !m_converter || !m_session)
        return false;
    NotifyPrePlay();
    m_converter->Rewind(startMs);
    m_converter->SetEndMs(endMs);
    m_loops = loops;
    m_startMs = startMs;
    m_endMs = endMs;
    m_stream = MJAudioMidiStream::Create();
    if (!m_stream)
        return false;
    if (!m_stream->Open(&m_session->m_event))
    {
        m_stream.reset();
        return false;
    }
    for (StreamBuffer& buffer : m_buffers)
    {
        buffer.m_data.assign(StreamBuffer::Size, 0);
        buffer.m_startOffset = 0;
        buffer.m_maxLength = StreamBuffer::Size;
        buffer.m_bytesWritten = 0;
        buffer.m_startTick = 0;
        buffer.m_timeUp = false;
        buffer.m_header.m_data = nullptr;
        buffer.m_header.m_length = 0;
        // Storing the flag also wipes Prepared, so FillBuffers prepares the header afresh for the
        // new stream.
        buffer.m_header.m_flags.store(MJAudioMidiBuffer::Done); // free for filling
    }
    if (!m_stream->SetTimeDivision(m_converter->GetDivision()))
        return false;
    m_playing = true;
    m_stream->Restart();
    // If the first fill has nothing to play and no loops were asked for, the play ends here at
    // once, and the answer is still true.
    if (!FillBuffers(true))
        Finished();
    return true;
}

// True while at least one buffer is with the stream; false when the pass is over or the stream
// refused a call. If the music fills two buffers, the first scan sends those and leaves two idle.
// When the first comes back the second is still out, so the answer stays true; when that is back
// too, the scan finds four idle buffers and answers false.
bool MJMidiPlayer::FillBuffers(bool first)
{
    MJOSLockGuard guard(m_lock);
    if (!m_stream || !m_converter)
        return false;
    bool result = false;
    bool reset = first;
    bool converted = false; // the conversion has nothing more for this scan
    std::vector<MJAudioMidiBuffer*> idle;
    for (StreamBuffer& buffer : m_buffers)
    {
        MJAudioMidiBuffer& header = buffer.m_header;
        if (!header.IsDone())
        {
            result = true; // still with the stream
            continue;
        }
        if (!converted &&
            m_converter->FillStreamBuffer(reset, buffer) != MJMidiStreamConverter::eResultOK)
        {
            // Buffers further on may still be playing: the play ends only
            // when every one of them has come back.
            converted = true;
        }
        if (converted)
        {
            idle.push_back(&header);
            continue;
        }
        // A buffer that comes back stays prepared while it goes round again.
        header.m_data = buffer.m_data.data() + buffer.m_startOffset;
        header.m_length = buffer.m_bytesWritten;
        result = true;
        // The conversion state is reset for the first buffer of a pass only; the next ones carry
        // on where it stopped.
        reset = false;
        if (!(header.m_flags.load() & MJAudioMidiBuffer::Prepared) && !m_stream->Prepare(header))
            return false;
        if (!m_stream->Out(header))
            return false;
    }
    // While the play goes on, buffers with nothing to play are given up; when
    // it has ended they stay for the next pass or for the stop.
    if (result)
    {
        for (MJAudioMidiBuffer* header : idle)
        {
            if ((header->m_flags.load() & MJAudioMidiBuffer::Prepared) &&
                !m_stream->Unprepare(*header))
                return false;
        }
    }
    return result;
}

void MJMidiPlayer::Finished()
{
    MJOSLockGuard guard(m_lock);
    if (m_loops != 0 && m_converter && m_stream)
    {
        if (m_loops != -1)
            --m_loops;
        // Rewind leaves the converter's end time as Play set it, so each pass covers the same
        // range.
        m_converter->Rewind(m_startMs);
        FillBuffers(true);
        return;
    }
    // Carries through Stop to NotifyStopped that the music ran out by itself.
    m_ending = true;
    Stop();
    m_ending = false;
}

void MJMidiPlayer::FreeBuffers()
{
    for (StreamBuffer& buffer : m_buffers)
    {
        if (m_stream && (buffer.m_header.m_flags.load() & MJAudioMidiBuffer::Prepared))
            m_stream->Unprepare(buffer.m_header);
        buffer.m_header.m_data = nullptr;
        buffer.m_header.m_length = 0;
        buffer.m_data.clear();
        buffer.m_data.shrink_to_fit();
    }
}

void MJMidiPlayer::Stop()
{
    MJOSLockGuard guard(m_lock);
    m_playing = false;
    if (!m_stream)
        return;
    m_stream->Stop();
    // Between the stream's Stop and Close, because unpreparing the buffers needs the stream. A
    // second Stop returns before this and calls no hook.
    FreeBuffers();
    m_stream->Close();
    m_stream.reset();
    NotifyStopped(m_ending);
}

void MJMidiPlayer::NotifyPrePlay()
{
    if (MJSoundManager* manager = CurrentSoundManager())
        manager->MidiPrePlay(this);
}

void MJMidiPlayer::NotifyStopped(bool)
{
    if (MJSoundManager* manager = CurrentSoundManager())
        manager->MidiStopped(this);
}

void MJMidiPlayer::Close()
{
    if (!m_open)
        return;
    MJOSLockGuard guard(m_lock);
    Stop();
    m_open = false;
    if (m_session)
    {
        // The flag is set before the event, so the worker woken by it finds the flag. The worker
        // is not waited for here, since it needs the lock this method holds.
        m_session->m_stop = true;
        m_session->m_event.Set();
        m_session.reset();
    }
    // Dropped before the source is closed, because it points into the source's bytes.
    m_converter.reset();
    if (m_source)
        m_source->Close();
    m_source = nullptr;
}

// Collects the ended sessions under the lock but waits without it: a worker has to take the lock
// once more to leave its loop, so the caller must not hold it either.
void MJMidiPlayer::JoinWorkers()
{
    std::vector<std::shared_ptr<Session>> ended;
    {
        MJOSLockGuard guard(m_lock);
        for (const std::shared_ptr<Session>& session : m_sessions)
        {
            if (session != m_session)
                ended.push_back(session);
        }
    }
    for (const std::shared_ptr<Session>& session : ended)
    {
        if (session->m_worker)
            session->m_worker->Join();
    }
}

uint32_t MJMidiPlayer::GetPosition()
{
    MJOSLockGuard guard(m_lock);
    uint32_t ms = 0;
    if (!m_stream || !m_stream->GetPosition(ms))
        return 0;
    return m_startMs + ms;
}

void MJMidiPlayer::ThreadLoop(const std::shared_ptr<Session>& session)
{
    while (!session->m_stop)
    {
        session->m_event.Wait();
        MJOSLockGuard guard(m_lock);
        // Asked again under the lock, as Close may have run between the wake-up and the lock. One
        // wake-up can serve several returned buffers, because FillBuffers looks at all of them.
        if (session->m_stop)
            break;
        if (m_playing && !FillBuffers(false))
            Finished();
    }
}
