#include "platform/audio/MJAudioCDDevice.h"

#include "platform/audio/MJAudioMixer.h"
#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSClock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <string>
#include <vector>

namespace
{
// A disc in memory: a table of blocks and frames whose bytes say which block
// they are.
struct FakeDrive
{
    std::vector<uint32_t> m_blocks{0, 40, 100};
    int m_failAt = -1; // a block whose read fails
    std::mutex m_lock;
    std::vector<uint32_t> m_reads;
};

uint8_t FrameByte(uint32_t block, size_t i)
{
    return static_cast<uint8_t>(block * 7 + i);
}

std::string Frames(uint32_t fromBlock, uint32_t toBlock)
{
    std::string out;
    for (uint32_t block = fromBlock; block < toBlock; ++block)
        for (size_t i = 0; i < MJAudioCDReader::BytesPerFrame; ++i)
            out.push_back(static_cast<char>(FrameByte(block, i)));
    return out;
}

class FakeReader : public MJAudioCDReader
{
public:
    explicit FakeReader(std::shared_ptr<FakeDrive> drive) : m_drive(std::move(drive)) {}
    bool ReadTableOfContents(std::vector<uint32_t>& trackStarts) override
    {
        trackStarts = m_drive->m_blocks;
        return true;
    }
    bool ReadAudio(uint32_t block, uint32_t count, uint8_t* out) override
    {
        std::lock_guard<std::mutex> guard(m_drive->m_lock);
        m_drive->m_reads.push_back(block);
        for (uint32_t f = 0; f < count; ++f)
        {
            if (static_cast<int>(block + f) == m_drive->m_failAt)
                return false;
            for (size_t i = 0; i < BytesPerFrame; ++i)
                out[f * BytesPerFrame + i] = FrameByte(block + f, i);
        }
        return true;
    }

private:
    std::shared_ptr<FakeDrive> m_drive;
};

// The notices of the plays, told on the worker's thread or the caller's.
struct Notices
{
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_got;

    std::function<void(int)> Catch()
    {
        return [this](int notice)
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_got.push_back(notice);
            m_changed.notify_all();
        };
    }
    std::vector<int> Get()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_got;
    }
};

class MJAudioDigitalCDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MJAudioWaveOut::SetKind(MJAudioWaveOut::Kind::Null);
        MJOSClock::SetTestTime(0);
        m_drive = std::make_shared<FakeDrive>();
    }
    void TearDown() override { MJOSClock::UseRealClock(); }

    std::unique_ptr<MJAudioDigitalCD> MakeDevice()
    {
        std::shared_ptr<FakeDrive> drive = m_drive;
        return std::make_unique<MJAudioDigitalCD>([drive]()
                                                  { return std::make_unique<FakeReader>(drive); });
    }

    // Plays the card on the test clock, in step with the worker, until the
    // notices hold count of them.
    static void PlayOut(Notices& notices, size_t count)
    {
        for (int i = 0; i < 100000 && notices.Get().size() < count; ++i)
        {
            if (!MJAudioNullCard::WaitForQueuedOrClosed(20000))
                break;
            MJOSClock::AdvanceTestTime(20);
            MJAudioNullCard::Advance();
        }
        std::unique_lock<std::mutex> guard(notices.m_lock);
        notices.m_changed.wait_for(guard, std::chrono::seconds(20),
                                   [&]() { return notices.m_got.size() >= count; });
    }

    // Waits until the newest device has something queued: the worker is under way.
    static void WaitUntilStreaming() { ASSERT_TRUE(MJAudioNullCard::WaitForQueuedOrClosed(20000)); }

    std::shared_ptr<FakeDrive> m_drive;
};
} // namespace

TEST_F(MJAudioDigitalCDTest, TheDiscsTracksAreCountedInDriveFrames)
{
    std::unique_ptr<MJAudioDigitalCD> device = MakeDevice();
    int count = 0;
    uint32_t frame = 0;
    EXPECT_EQ(device->GetTrackCount(count), MJAudioCDDevice::ErrorNotOpen);
    EXPECT_EQ(device->Play(150, 160, nullptr), MJAudioCDDevice::ErrorNotOpen);
    ASSERT_EQ(device->Open(), MJAudioCDDevice::ErrorNone);
    ASSERT_EQ(device->GetTrackCount(count), MJAudioCDDevice::ErrorNone);
    EXPECT_EQ(count, 2);
    // Block 0 lies two seconds into the disc; the track after the last is its end.
    const uint32_t starts[] = {150, 190, 250};
    for (int track = 1; track <= 3; ++track)
    {
        ASSERT_EQ(device->GetTrackStart(track, frame), MJAudioCDDevice::ErrorNone);
        EXPECT_EQ(frame, starts[track - 1]) << track;
    }
    EXPECT_EQ(device->GetTrackStart(0, frame), MJAudioCDDevice::ErrorBadPosition);
    EXPECT_EQ(device->GetTrackStart(4, frame), MJAudioCDDevice::ErrorBadPosition);
    // Ranges outside the disc, empty or backwards.
    for (auto range : {std::pair<uint32_t, uint32_t>{149, 160},
                       {250, MJAudioCDDevice::EndOfDisc},
                       {160, 251},
                       {160, 160},
                       {200, 190}})
        EXPECT_EQ(device->Play(range.first, range.second, nullptr),
                  MJAudioCDDevice::ErrorBadPosition)
            << range.first << " " << range.second;
    device->Close();
    EXPECT_EQ(device->GetTrackCount(count), MJAudioCDDevice::ErrorNotOpen);

    // No drive, or a drive without a table of contents.
    MJAudioDigitalCD none([]() { return std::unique_ptr<MJAudioCDReader>(); });
    EXPECT_EQ(none.Open(), MJAudioCDDevice::ErrorNoDevice);
    m_drive->m_blocks = {0};
    EXPECT_EQ(MakeDevice()->Open(), MJAudioCDDevice::ErrorNoDisc);
}

TEST_F(MJAudioDigitalCDTest, ARangePlaysItsFramesToTheEndAndTellsOnce)
{
    std::unique_ptr<MJAudioDigitalCD> device = MakeDevice();
    ASSERT_EQ(device->Open(), MJAudioCDDevice::ErrorNone);
    struct Case
    {
        uint32_t from, to, firstBlock, endBlock;
    } cases[] = {
        {160, 200, 10, 50},                         // three buffers, the last one short
        {240, MJAudioCDDevice::EndOfDisc, 90, 100}, // to the end of the disc
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        Notices notices;
        const int opening = MJAudioNullCard::GetOpenCount();
        ASSERT_EQ(device->Play(c.from, c.to, notices.Catch()), MJAudioCDDevice::ErrorNone);
        PlayOut(notices, 1);
        EXPECT_EQ(notices.Get(), std::vector<int>{MJAudioCDDevice::NoticeSuccessful});
        MJAudioNullCard::Recording played = MJAudioNullCard::GetRecording(opening);
        EXPECT_EQ(played.m_format, MJAudioFormat::MakePCM(44100, 2, 16));
        EXPECT_TRUE(played.m_bytes == Frames(c.firstBlock, c.endBlock))
            << played.m_bytes.size() << " bytes played";
        EXPECT_TRUE(played.m_closed);
    }
    // The program's CD level: the left side off, the right one at full level.
    MJAudioMixer& mixer = MJAudioMixer::Get();
    MJAudioMixer::Line line;
    MJAudioMixer::Control control;
    uint32_t count = 0;
    ASSERT_TRUE(mixer.GetLine(0, MJAudioMixer::ComponentCompactDisc, line));
    ASSERT_TRUE(mixer.GetLineControls(0, line.m_id, &control, 1, count));
    const uint32_t levels[2] = {0, MJAudioMixer::FullLevel};
    ASSERT_TRUE(mixer.SetValues(0, control.m_id, 2, levels));
    Notices levelled;
    const int opening = MJAudioNullCard::GetOpenCount();
    ASSERT_EQ(device->Play(160, 161, levelled.Catch()), MJAudioCDDevice::ErrorNone);
    PlayOut(levelled, 1);
    MJAudioMixer::ResetGains();
    std::string expected = Frames(10, 11);
    for (size_t i = 0; i < expected.size(); i += 4)
        expected[i] = expected[i + 1] = 0;
    EXPECT_TRUE(MJAudioNullCard::GetRecording(opening).m_bytes == expected);

    // A Stop after the end tells nothing more.
    ASSERT_EQ(device->Stop(), MJAudioCDDevice::ErrorNone);
    device->Close();
}

TEST_F(MJAudioDigitalCDTest, StopPauseAndALaterPlayEndThePlayWithTheirNotice)
{
    std::unique_ptr<MJAudioDigitalCD> device = MakeDevice();
    ASSERT_EQ(device->Open(), MJAudioCDDevice::ErrorNone);

    // Stop while the frames stream.
    Notices stopped;
    ASSERT_EQ(device->Play(150, 250, stopped.Catch()), MJAudioCDDevice::ErrorNone);
    WaitUntilStreaming();
    ASSERT_EQ(device->Stop(), MJAudioCDDevice::ErrorNone);
    EXPECT_EQ(stopped.Get(), std::vector<int>{MJAudioCDDevice::NoticeAborted});

    // A play superseded by the next, which then plays to its end.
    Notices first, second;
    ASSERT_EQ(device->Play(150, 250, first.Catch()), MJAudioCDDevice::ErrorNone);
    WaitUntilStreaming();
    ASSERT_EQ(device->Play(190, 200, second.Catch()), MJAudioCDDevice::ErrorNone);
    EXPECT_EQ(first.Get(), std::vector<int>{MJAudioCDDevice::NoticeSuperseded});
    PlayOut(second, 1);
    EXPECT_EQ(second.Get(), std::vector<int>{MJAudioCDDevice::NoticeSuccessful});

    // Paused: the play stays current and silent until a Stop ends it.
    Notices paused;
    const int opening = MJAudioNullCard::GetOpenCount();
    ASSERT_EQ(device->Play(150, 250, paused.Catch()), MJAudioCDDevice::ErrorNone);
    WaitUntilStreaming();
    ASSERT_EQ(device->Pause(), MJAudioCDDevice::ErrorNone);
    EXPECT_TRUE(paused.Get().empty());
    EXPECT_TRUE(MJAudioNullCard::GetRecording(opening).m_closed) << "the output is let go";
    ASSERT_EQ(device->Stop(), MJAudioCDDevice::ErrorNone);
    EXPECT_EQ(paused.Get(), std::vector<int>{MJAudioCDDevice::NoticeAborted});
    ASSERT_EQ(device->Stop(), MJAudioCDDevice::ErrorNone);
    EXPECT_EQ(paused.Get().size(), 1u) << "told once";

    // A frame the drive cannot read ends the play as aborted.
    m_drive->m_failAt = 30;
    Notices failed;
    ASSERT_EQ(device->Play(150, 250, failed.Catch()), MJAudioCDDevice::ErrorNone);
    PlayOut(failed, 1);
    EXPECT_EQ(failed.Get(), std::vector<int>{MJAudioCDDevice::NoticeAborted});
    device->Close();
}
