/*
 * Decides which CD device the program gets and plays the part of a drive for tests. Create uses
 * the maker if one is set, else a digital CD over the machine's drive. Fake devices keep their
 * state in a shared Disc, where Play parks its completion until Complete, Stop or a later Play
 * moves it out under the disc's lock and calls it once the lock is released.
 */
#include "platform/audio/MJAudioCDDevice.h"

#include "platform/os/MJOSError.h"

#include <cerrno>

namespace
{
struct Maker
{
    std::mutex m_lock;
    std::function<std::unique_ptr<MJAudioCDDevice>()> m_maker;
};

Maker& GetMaker()
{
    // The object is never deleted, so it remains usable while other statics are being destroyed at
    // exit.
    static Maker* maker = new Maker;
    return *maker;
}
} // namespace

MJAudioCDDevice::~MJAudioCDDevice() = default;

std::unique_ptr<MJAudioCDDevice> MJAudioCDDevice::Create()
{
    std::function<std::unique_ptr<MJAudioCDDevice>()> maker;
    {
        std::lock_guard<std::mutex> guard(GetMaker().m_lock);
        maker = GetMaker().m_maker;
    }
    // The copy is called without the lock, so a maker may itself use Create or SetMaker.
    if (maker)
        return maker();
    return std::make_unique<MJAudioDigitalCD>(MJAudioOpenCDDrive);
}

void MJAudioCDDevice::SetMaker(std::function<std::unique_ptr<MJAudioCDDevice>()> maker)
{
    std::lock_guard<std::mutex> guard(GetMaker().m_lock);
    GetMaker().m_maker = std::move(maker);
}

MJAudioFakeCD::~MJAudioFakeCD()
{
    Close();
}

int MJAudioFakeCD::Open()
{
    std::lock_guard<std::mutex> guard(m_disc->m_lock);
    // One track needs two entries, its start and the end of the disc.
    if (m_disc->m_trackStarts.size() < 2)
        return ErrorNoDisc;
    // Opening an open device again is not counted, which keeps the count in step with the single
    // decrement in Close.
    if (!m_open)
        ++m_disc->m_openDevices;
    m_open = true;
    return ErrorNone;
}

int MJAudioFakeCD::GetTrackCount(int& count)
{
    std::lock_guard<std::mutex> guard(m_disc->m_lock);
    if (!m_open)
        return ErrorNotOpen;
    count = static_cast<int>(m_disc->m_trackStarts.size()) - 1;
    return ErrorNone;
}

int MJAudioFakeCD::GetTrackStart(int track, uint32_t& frame)
{
    std::lock_guard<std::mutex> guard(m_disc->m_lock);
    if (!m_open)
        return ErrorNotOpen;
    if (track < 1 || track > static_cast<int>(m_disc->m_trackStarts.size()))
        return ErrorBadPosition;
    frame = m_disc->m_trackStarts[static_cast<size_t>(track - 1)];
    return ErrorNone;
}

int MJAudioFakeCD::Play(uint32_t fromFrame, uint32_t toFrame, std::function<void(int)> done)
{
    std::function<void(int)> superseded;
    {
        std::lock_guard<std::mutex> guard(m_disc->m_lock);
        if (!m_open)
            return ErrorNotOpen;
        uint32_t end = m_disc->m_trackStarts.back();
        // With starts 0 and 1000, a play from 0 to 1000 is accepted, while from 1000, or from 500
        // to 500, is refused.
        if (fromFrame >= end || (toFrame != EndOfDisc && (toFrame > end || toFrame <= fromFrame)))
            return ErrorBadPosition;
        superseded = std::move(m_disc->m_pending);
        m_disc->m_plays.push_back({fromFrame, toFrame == EndOfDisc ? end : toFrame});
        m_disc->m_pending = std::move(done);
    }
    // The mutex is not recursive, so a completion that calls back into the device would deadlock
    // if it were called under the lock.
    if (superseded)
        superseded(NoticeSuperseded);
    return ErrorNone;
}

int MJAudioFakeCD::Pause()
{
    std::lock_guard<std::mutex> guard(m_disc->m_lock);
    return m_open ? ErrorNone : ErrorNotOpen;
}

int MJAudioFakeCD::Stop()
{
    std::function<void(int)> aborted;
    {
        std::lock_guard<std::mutex> guard(m_disc->m_lock);
        if (!m_open)
            return ErrorNotOpen;
        ++m_disc->m_stops;
        aborted = std::move(m_disc->m_pending);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep
        // the completion from being called twice.
        m_disc->m_pending = nullptr;
    }
    if (aborted)
        aborted(NoticeAborted);
    return ErrorNone;
}

void MJAudioFakeCD::Close()
{
    std::lock_guard<std::mutex> guard(m_disc->m_lock);
    if (!m_open)
        return;
    m_open = false;
    --m_disc->m_openDevices;
}

bool MJAudioFakeCD::Complete(Disc& disc)
{
    std::function<void(int)> done;
    {
        std::lock_guard<std::mutex> guard(disc.m_lock);
        done = std::move(disc.m_pending);
        disc.m_pending = nullptr;
    }
    if (!done)
        return false;
    done(NoticeSuccessful);
    return true;
}
