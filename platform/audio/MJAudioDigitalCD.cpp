/*
 * Plays CD audio by reading the drive digitally and streaming it to the wave output. Open turns
 * the table of contents into track positions, and Play starts a worker that reads, scales and
 * queues buffers until the range ends. Device and worker share a Session holding the stop flag,
 * the wake-up event and the completion. Play, Pause, Stop and Close all go through EndWorker
 * first, so at most one worker uses the reader at a time.
 */
#include "platform/audio/MJAudioCDDevice.h"

#include "platform/audio/MJAudioMixer.h"
#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSEvent.h"

#include <linux/cdrom.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
// The drive through the kernel's CD-ROM interface.
class MJLinuxCDDrive final : public MJAudioCDReader
{
public:
    // Takes over the descriptor, which the destructor closes.
    explicit MJLinuxCDDrive(int descriptor) : m_descriptor(descriptor) {}
    ~MJLinuxCDDrive() override { ::close(m_descriptor); }

    bool ReadTableOfContents(std::vector<uint32_t>& trackStarts) override
    {
        trackStarts.clear();
        cdrom_tochdr header{};
        if (::ioctl(m_descriptor, CDROMREADTOCHDR, &header) != 0 ||
            header.cdth_trk1 < header.cdth_trk0)
            return false;
        // The loop runs one step past the last track, and that step asks for the lead-out. Tracks
        // 1 to 3 therefore give four entries, the last being the end of the disc.
        for (int track = header.cdth_trk0; track <= header.cdth_trk1 + 1; ++track)
        {
            cdrom_tocentry entry{};
            entry.cdte_track =
                static_cast<uint8_t>(track > header.cdth_trk1 ? CDROM_LEADOUT : track);
            entry.cdte_format = CDROM_LBA;
            if (::ioctl(m_descriptor, CDROMREADTOCENTRY, &entry) != 0 || entry.cdte_addr.lba < 0)
                return false;
            trackStarts.push_back(static_cast<uint32_t>(entry.cdte_addr.lba));
        }
        return true;
    }

    bool ReadAudio(uint32_t block, uint32_t count, uint8_t* out) override
    {
        cdrom_read_audio request{};
        request.addr.lba = static_cast<int>(block);
        request.addr_format = CDROM_LBA;
        request.nframes = static_cast<int>(count);
        request.buf = out;
        return ::ioctl(m_descriptor, CDROMREADAUDIO, &request) == 0;
    }

private:
    const int m_descriptor;
};

// The program's CD level on frames of 16-bit stereo, read for each buffer so
// that a change is heard within one.
void ApplyCDLevel(uint8_t* data, size_t bytes)
{
    uint32_t levels[2];
    MJAudioMixer::GetGain(MJAudioMixer::ComponentCompactDisc, levels[0], levels[1]);
    // At full level on both channels the samples are left untouched, which saves the pass over the
    // data.
    if (levels[0] == MJAudioMixer::FullLevel && levels[1] == MJAudioMixer::FullLevel)
        return;
    for (size_t i = 0; i + 1 < bytes; i += 2)
    {
        // The bytes are joined low byte first and then read as signed, so the result does not
        // depend on the machine's byte order.
        const int32_t sample =
            static_cast<int16_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8)));
        // Byte offsets 0, 2, 4 and 6 use levels 0, 1, 0 and 1, as the channels alternate. The
        // product is taken in 64 bits because a sample times a 32-bit level can overflow 32. At
        // half level, -1000 becomes -500.
        const int64_t scaled = static_cast<int64_t>(sample) * levels[(i / 2) % 2] /
                               static_cast<int64_t>(MJAudioMixer::FullLevel);
        const uint16_t bits = static_cast<uint16_t>(static_cast<int16_t>(scaled));
        data[i] = static_cast<uint8_t>(bits);
        data[i + 1] = static_cast<uint8_t>(bits >> 8);
    }
}
} // namespace

MJAudioCDReader::~MJAudioCDReader() = default;

std::unique_ptr<MJAudioCDReader> MJAudioOpenCDDrive()
{
    // Without O_NONBLOCK the open waits for a disc, or fails on an empty tray.
    for (const char* path : {"/dev/cdrom", "/dev/sr0"})
    {
        // A drive that cannot be opened under the first name is tried under the second. O_CLOEXEC
        // keeps the descriptor out of programs started later.
        int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0)
            return std::make_unique<MJLinuxCDDrive>(descriptor);
    }
    return nullptr;
}

struct MJAudioDigitalCD::Session
{
    MJOSEvent m_event; // set by the wave output and by a stop
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::function<void(int)> m_done;

    // Moves the completion out under the lock, so the first caller gets it and a later one gets an
    // empty function. This is what keeps a play from being told twice that it ended.
    std::function<void(int)> TakeDone()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::function<void(int)> done = std::move(m_done);
        m_done = nullptr;
        return done;
    }
};

MJAudioDigitalCD::MJAudioDigitalCD(ReaderOpener opener) : m_opener(std::move(opener)) {}

MJAudioDigitalCD::~MJAudioDigitalCD()
{
    Close();
}

int MJAudioDigitalCD::Open()
{
    if (m_open)
        return ErrorNone;
    // An empty opener is treated like a missing drive.
    std::unique_ptr<MJAudioCDReader> reader = m_opener ? m_opener() : nullptr;
    if (!reader)
    {
        MJOSError::Record("There is no CD audio device", ENODEV);
        return ErrorNoDevice;
    }
    std::vector<uint32_t> blocks;
    // At least one track and an end are needed, in rising order. The upper limit keeps the last
    // position, after adding the lead-in, below 0xFFFFFFFF, so it can neither wrap nor equal
    // EndOfDisc.
    if (!reader->ReadTableOfContents(blocks) || blocks.size() < 2 ||
        !std::is_sorted(blocks.begin(), blocks.end()) || blocks.back() > 0xFFFFFFFFu - LeadIn - 1)
    {
        MJOSError::Record("There is no audio disc in the CD drive", ENOMEDIUM);
        return ErrorNoDisc;
    }
    m_trackStarts.clear();
    for (uint32_t block : blocks)
        m_trackStarts.push_back(block + LeadIn);
    // The members change only after every check has passed, so a failed Open leaves the device
    // closed.
    m_reader = std::move(reader);
    m_open = true;
    return ErrorNone;
}

int MJAudioDigitalCD::GetTrackCount(int& count)
{
    if (!m_open)
        return ErrorNotOpen;
    count = static_cast<int>(m_trackStarts.size()) - 1;
    return ErrorNone;
}

int MJAudioDigitalCD::GetTrackStart(int track, uint32_t& frame)
{
    if (!m_open)
        return ErrorNotOpen;
    if (track < 1 || track > static_cast<int>(m_trackStarts.size()))
        return ErrorBadPosition;
    frame = m_trackStarts[static_cast<size_t>(track - 1)];
    return ErrorNone;
}

// Afterwards no worker runs and the session is gone. The result is empty when there was no play or
// the worker had already told its completion.
std::function<void(int)> MJAudioDigitalCD::EndWorker()
{
    if (m_session)
    {
        // The flag is set before the event, so a worker woken by the event finds it on its next
        // test.
        m_session->m_stop = true;
        m_session->m_event.Set();
    }
    if (m_worker.joinable())
        m_worker.join();
    std::function<void(int)> done = m_session ? m_session->TakeDone() : nullptr;
    m_session.reset();
    return done;
}

int MJAudioDigitalCD::Play(uint32_t fromFrame, uint32_t toFrame, std::function<void(int)> done)
{
    if (!m_open)
        return ErrorNotOpen;
    const uint32_t end = m_trackStarts.back();
    if (toFrame == EndOfDisc)
        toFrame = end;
    // Positions include the lead-in: on a disc whose blocks run from 0 to 1000, valid plays lie
    // between 150 and 1150.
    if (fromFrame < LeadIn || fromFrame >= end || toFrame > end || toFrame <= fromFrame)
        return ErrorBadPosition;
    std::function<void(int)> superseded = EndWorker();
    // A paused play has no worker any more, so its completion is found in m_paused instead.
    if (!superseded)
        superseded = std::move(m_paused);
    m_paused = nullptr;
    m_session = std::make_shared<Session>();
    m_session->m_done = std::move(done);
    // The worker holds its own reference to the session but only a plain pointer to the reader,
    // which stays valid because Close joins the worker before it releases the reader.
    m_worker = std::thread(Run, m_session, m_reader.get(), fromFrame, toFrame);
    if (superseded)
        superseded(NoticeSuperseded);
    return ErrorNone;
}

int MJAudioDigitalCD::Pause()
{
    if (!m_open)
        return ErrorNotOpen;
    // A play that already reached its end has told so; one halted here
    // keeps its completion for the Stop or Play that ends it.
    std::function<void(int)> done = EndWorker();
    // The test matters when Pause is called twice: the second call gets nothing from EndWorker and
    // must not wipe the completion already kept.
    if (done)
        m_paused = std::move(done);
    return ErrorNone;
}

int MJAudioDigitalCD::Stop()
{
    if (!m_open)
        return ErrorNotOpen;
    std::function<void(int)> aborted = EndWorker();
    if (!aborted)
        aborted = std::move(m_paused);
    m_paused = nullptr;
    if (aborted)
        aborted(NoticeAborted);
    return ErrorNone;
}

void MJAudioDigitalCD::Close()
{
    // The worker must end first, since it may be in the middle of a read through m_reader.
    EndWorker();
    m_paused = nullptr;
    m_reader.reset();
    m_trackStarts.clear();
    m_open = false;
}

void MJAudioDigitalCD::Run(std::shared_ptr<Session> session, MJAudioCDReader* reader, uint32_t from,
                           uint32_t to)
{
    // The worker owns the wave output and the buffers; it shares only the
    // session with the device, and reads the drive while the device waits
    // for it before anything else touches the reader.
    std::unique_ptr<MJAudioWaveOut> output = MJAudioWaveOut::Create();
    // The output signals the same event as a stop request does, so the worker needs just one wait
    // for both.
    bool failed = !output->Open(MJAudioFormat::MakePCM(44100, 2, 16), &session->m_event);
    bool completed = false;
    // Each header points into the vector of the same index, so a vector may be resized only while
    // its buffer is not queued.
    std::vector<uint8_t> data[BufferCount];
    MJAudioBuffer headers[BufferCount];
    bool queued[BufferCount] = {};
    uint32_t next = from;
    while (!failed && !session->m_stop)
    {
        bool busy = false;
        for (int i = 0; i < BufferCount && !failed; ++i)
        {
            // A finished buffer is released here and can be refilled in the same pass, which keeps
            // the queue full.
            if (queued[i] && headers[i].IsDone())
            {
                output->Unprepare(headers[i]);
                queued[i] = false;
            }
            if (!queued[i] && next < to)
            {
                // The last buffer may be shorter: 1000 frames make 66 buffers of 15 and one of 10.
                // A full one is 35280 bytes or 0.2 s, so four hold 0.8 s.
                const uint32_t count = std::min(FramesPerBuffer, to - next);
                data[i].resize(static_cast<size_t>(count) * MJAudioCDReader::BytesPerFrame);
                // Positions include the lead-in but the drive counts from block 0, so frame 150 is
                // read as block 0.
                if (!reader->ReadAudio(next - LeadIn, count, data[i].data()))
                {
                    failed = true;
                    break;
                }
                ApplyCDLevel(data[i].data(), data[i].size());
                headers[i].m_data = data[i].data();
                headers[i].m_length = static_cast<uint32_t>(data[i].size());
                if (!output->Prepare(headers[i]) || !output->Write(headers[i]))
                {
                    failed = true;
                    break;
                }
                queued[i] = true;
                next += count;
            }
            busy = busy || queued[i];
        }
        // Having read the whole range is not enough: the play is complete only when no buffer is
        // still queued.
        if (!failed && !busy && next >= to)
        {
            completed = true;
            break;
        }
        if (!failed)
            session->m_event.Wait();
    }
    // Every buffer comes back before its memory goes.
    output->Close();
    // When neither is set, the worker was told to stop, and the completion is left for EndWorker
    // to hand to whoever stopped it.
    if (completed || failed)
    {
        // A failed open, read or write is told as aborted, so the caller still hears that the play
        // is over.
        if (std::function<void(int)> done = session->TakeDone())
            done(completed ? NoticeSuccessful : NoticeAborted);
    }
}
