#pragma once
// An audio-CD player device: a disc of tracks whose starts are known in frames
// (75 a second) from the start of the disc, which plays a range of frames and
// says when the play is over. On Linux there is no such device (modern drives
// seldom wire their analogue output), so the default back-end reports that
// none exists; MJAudioFakeCD is a disc with a track table for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
