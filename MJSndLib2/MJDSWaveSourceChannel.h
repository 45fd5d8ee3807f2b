#pragma once
// Wave channels of the mixed output over a wave source: MJDSWaveSourceChannel
// loads the whole range into one buffer when it opens; the streaming channel
// streams a sound of any length through a buffer of two to four seconds in
// four segments that its worker refills. A source that is not PCM plays as
// 16-bit PCM through a conversion stream. The range is fixed when the
// channel is made.

#include "MJSndLib2/MJSoundConversionStream.h"
#include "MJSndLib2/MJWaveChannel.h"
#include "MJSndLib2/MJWaveFormat.h"
#include "MJSndLib2/MJWaveSource.h"
#include "platform/os/MJOSEvent.h"
#include "platform/os/MJOSLock.h"

#include <atomic>
#include <memory>
#include <vector>

class MJAudioSoundWaiter;
class MJDirectSound;
class MJDirectSoundBuffer;
class MJSoundWorker;

// What both kinds share: the device, the source, the buffer, the formats and
// the range, the loop count and the volumes.
class MJDSSourceChannelBase : public MJWaveChannel
{
public:
    MJDSSourceChannelBase(MJDirectSound* directSound, MJWaveSource* source, uint32_t startMs,
                          uint32_t endMs);
    ~MJDSSourceChannelBase() override;

    void SetVolume(int left, int right) override;
    void GetVolume(int& left, int& right) override;
    uint32_t GetPlayLength() override;
    bool IsPlaying() override { return m_playing.load(); }
    void Stop() override;
    void Close() override;

    const tWAVEFORMATEX* GetOutputFormat() const { return m_outputFormat.get(); }
    MJDirectSoundBuffer* GetBuffer() const { return m_buffer; }

protected:
    // Opens the source and the conversion; false (the source closed again) on failure.
    bool OpenSourceAndFormats();
    // Before a new opening starts its worker: the worker of an earlier one
    // ends (Close has told it to), so that two never share the event.
    void EndEarlierWorker();
    // The first steps of an Open: the earlier worker ended, the device taken,
    // the source and formats opened (the device given back when they fail).
    bool BeginOpen();
    // Byte offsets of the range in the output and source formats.
    void ComputeRange();
    // Tells the manager (a channel inside another may tell its owner instead).
    virtual void NotifyStopped();
    void NotifyPrePlay();

    MJDirectSound* m_directSound;
    MJWaveSource* m_source;
    MJDirectSoundBuffer* m_buffer = nullptr;
    MJWaveFormatPtr m_outputFormat;
    std::unique_ptr<MJSoundConversionStream> m_conversion;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_playing{false};
    bool m_acquired = false;
    uint32_t m_startMs;
    uint32_t m_endMs;
    int m_loops = 0;
    int m_left = 100;
    int m_right = 100;
    MJOSLock m_lock;
    MJOSEvent m_event; // auto-reset
    std::unique_ptr<MJSoundWorker> m_worker;
    uint32_t m_sourceRangeLength = 0;
    uint32_t m_outputRangeLength = 0;
    uint32_t m_outputStart = 0, m_outputEnd = 0, m_sourceStart = 0, m_sourceEnd = 0;
};

class MJDSWaveSourceChannel : public MJDSSourceChannelBase
{
public:
    using MJDSSourceChannelBase::MJDSSourceChannelBase;

    bool Open() override;
    bool Play(int loops, uint32_t, uint32_t, int left, int right) override;
    uint32_t GetCurrentPosition() override;

private:
    void Run(MJAudioSoundWaiter& waiter);
};

class MJDSStreamingWaveSourceChannel : public MJDSSourceChannelBase
{
public:
    using MJDSSourceChannelBase::MJDSSourceChannelBase;
    ~MJDSStreamingWaveSourceChannel() override;

    bool Open() override;
    bool Play(int loops, uint32_t, uint32_t, int left, int right) override;
    uint32_t GetCurrentPosition() override;
    void Close() override;

    uint32_t GetBufferSize() const { return m_bufferSize; }
    uint32_t GetWaitTimeout() const { return m_waitTimeout.load(); }

    // The buffer size for a range: at most 4 seconds, rounded down to whole
    // blocks of four frames, at least 2 seconds rounded the same way.
    static uint32_t ComputeBufferSize(uint32_t outputRangeLength, const tWAVEFORMATEX* format);

private:
    void Run(MJAudioSoundWaiter& waiter);
    void FillSegment(int segment);
    void FillBuffer();
    void TestFinished();
    bool SourceExhausted() const;

    std::vector<uint8_t> m_conversionBuffer;
    uint32_t m_conversionRead = 0;
    uint32_t m_conversionBytes = 0;
    uint32_t m_outputPosition = 0;
    uint32_t m_sourcePosition = 0;
    uint32_t m_bufferSize = 0;
    uint32_t m_segmentWrittenAtStart = 0;
    std::atomic<uint32_t> m_waitTimeout{MJOSEvent::Infinite};
    int m_lastSegment = 0;
    int m_nextSegment = 0;
    uint32_t m_segmentsPassed = 0;
    uint32_t m_bytesToPlay = 0;
    uint32_t m_bytesPlayed = 0;
    bool m_filledAtOpen = false; // the buffer holds the opening's fill, not yet played
    // Passes still to be written into the buffer. The filling runs ahead of
    // what is heard, so it counts down on its own: the loop count kept by
    // Play stays what the play length is reckoned from.
    int m_loopsToFill = 0;
};
