#pragma once
// An audio-CD player device: a disc of tracks whose starts are known in frames
// (75 a second) from the start of the disc, which plays a range of frames and
// says when the play is over. Modern drives seldom wire their analogue
// output, so the default back-end (MJAudioDigitalCD) reads the disc's digital
// audio from the drive and plays it through the program's wave output; with
// no drive it reports that no device exists. MJAudioFakeCD is a disc with a
// track table for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class MJAudioCDDevice
{
public:
    // Answers of the operations: 0 or one of these.
    enum Error
    {
        ErrorNone = 0,
        ErrorNoDevice = 1,
        ErrorNoDisc = 2,
        ErrorBadPosition = 3,
        ErrorNotOpen = 4
    };
    // How a play ended, as told to its completion function.
    enum Notice
    {
        NoticeSuccessful = 1,
        NoticeSuperseded = 2,
        NoticeAborted = 4
    };
    static constexpr uint32_t EndOfDisc = 0xFFFFFFFF;
    static constexpr uint32_t FramesPerSecond = 75;

    virtual ~MJAudioCDDevice();

    // A closed device: the default back-end's unless a test set a maker.
    static std::unique_ptr<MJAudioCDDevice> Create();
    static void SetMaker(std::function<std::unique_ptr<MJAudioCDDevice>()> maker);

    virtual int Open() = 0;
    virtual int GetTrackCount(int& count) = 0;
    // The first frame of a track (1-based); the track after the last one is
    // the end of the disc.
    virtual int GetTrackStart(int track, uint32_t& frame) = 0;
    // Plays frames [from, to) (to EndOfDisc: to the end). done is called once
    // for the play, on any thread: when it reaches its end, or when a later
    // play or a stop ends it.
    virtual int Play(uint32_t fromFrame, uint32_t toFrame,
                     std::function<void(int notice)> done) = 0;
    virtual int Pause() = 0;
    virtual int Stop() = 0;
    virtual void Close() = 0;
};

// A disc for tests: a track table (the first frame of each track, then the
// end of the disc), the plays asked for, and Complete to end the current play
// as a drive would.
class MJAudioFakeCD : public MJAudioCDDevice
{
public:
    struct Play
    {
        uint32_t m_from = 0;
        uint32_t m_to = 0;
    };
    struct Disc
    {
        std::mutex m_lock;
        std::vector<uint32_t> m_trackStarts; // tracks + 1 entries; empty: no disc
        std::vector<Play> m_plays;
        std::function<void(int)> m_pending; // the current play's completion
        int m_openDevices = 0;
        int m_stops = 0;
    };

    explicit MJAudioFakeCD(std::shared_ptr<Disc> disc) : m_disc(std::move(disc)) {}
    ~MJAudioFakeCD() override;

    int Open() override;
    int GetTrackCount(int& count) override;
    int GetTrackStart(int track, uint32_t& frame) override;
    int Play(uint32_t fromFrame, uint32_t toFrame, std::function<void(int notice)> done) override;
    int Pause() override;
    int Stop() override;
    void Close() override;

    // Ends the disc's current play as having reached its end; false when none runs.
    static bool Complete(Disc& disc);

private:
    std::shared_ptr<Disc> m_disc;
    bool m_open = false;
};

// The drive under a digital CD device: its table of contents and its raw
// audio frames, addressed as logical blocks (the first frame of the disc's
// program area is block 0).
class MJAudioCDReader
{
public:
    // Bytes of one frame: 1/75 s of 44.1 kHz 16-bit stereo.
    static constexpr uint32_t BytesPerFrame = 2352;

    virtual ~MJAudioCDReader();
    // The first block of each track, then the block after the last one
    // (tracks + 1 entries); false when there is no disc or no table.
    virtual bool ReadTableOfContents(std::vector<uint32_t>& trackStarts) = 0;
    // Reads count frames from block into out (count × BytesPerFrame bytes).
    virtual bool ReadAudio(uint32_t block, uint32_t count, uint8_t* out) = 0;
};

// The machine's CD drive (/dev/cdrom, else /dev/sr0), opened for reading
// without waiting for a disc; null when there is none.
std::unique_ptr<MJAudioCDReader> MJAudioOpenCDDrive();

// A CD device over a reader: the disc's positions count frames the way a
// drive's minute:second:frame addresses do (block 0 is frame 150, two
// seconds in), and a play reads the range's frames on a worker thread and
// streams them to a wave-output device of the chosen kind (MJAudioWaveOut).
// Pause halts the play where it is and keeps it current, so that a later
// Stop or Play ends it with its notice.
class MJAudioDigitalCD : public MJAudioCDDevice
{
public:
    using ReaderOpener = std::function<std::unique_ptr<MJAudioCDReader>()>;
    static constexpr uint32_t LeadIn = 150;
    // Frames read and queued at a time, and buffers queued at once.
    static constexpr uint32_t FramesPerBuffer = 15;
    static constexpr int BufferCount = 4;

    explicit MJAudioDigitalCD(ReaderOpener opener);
    ~MJAudioDigitalCD() override;

    int Open() override;
    int GetTrackCount(int& count) override;
    int GetTrackStart(int track, uint32_t& frame) override;
    int Play(uint32_t fromFrame, uint32_t toFrame, std::function<void(int notice)> done) override;
    int Pause() override;
    int Stop() override;
    void Close() override;

private:
    // What one play's worker shares with the device: the stop request and
    // the completion, which whoever ends the play first takes.
    struct Session;

    // Ends the worker (waiting for it); answers the play's completion when
    // the worker has not already told it.
    std::function<void(int)> EndWorker();
    static void Run(std::shared_ptr<Session> session, MJAudioCDReader* reader, uint32_t from,
                    uint32_t to);

    ReaderOpener m_opener;
    std::unique_ptr<MJAudioCDReader> m_reader;
    std::vector<uint32_t> m_trackStarts; // in frames, with the lead-in
    bool m_open = false;
    std::shared_ptr<Session> m_session;
    std::thread m_worker;
    std::function<void(int)> m_paused; // the completion of a paused play
};
