#pragma once
// A software mixer: several wave channels, each fed by its owner with buffers
// of sample data, mixed into one stream on one wave-output device.
// MJStdWaveMixer keeps ten 25 ms output buffers queued, refills each as the
// device returns it by copying the first playing channel and adding the others
// with 16-bit saturation, converts channels of another format, and mixes a
// channel that starts late into buffers already queued (from two after the
// oldest one) so that it is heard at once. A worker thread does all mixing.
// The library offers it to hosts; nothing in the system makes one.

#include "MJSndLib2/MJSoundConversionStream.h"
#include "MJSndLib2/MJWaveFormat.h"
#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSEvent.h"
#include "platform/os/MJOSLock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class MJWaveMixer
{
public:
    struct Buffer
    {
        uint32_t m_sourceSize = 0;
        const void* m_sourceData = nullptr;
        uint32_t m_user = 0;
        std::atomic<bool> m_done{false};
        bool m_prepared = false;
        bool m_held = false;
        bool m_cued = false;
        bool m_ownsOutput = false;
        uint8_t* m_outputData = nullptr;
        uint32_t m_outputSize = 0;
        uint32_t m_consumed = 0;
        Buffer* m_next = nullptr;
    };

    virtual ~MJWaveMixer();
    virtual bool Open(const tWAVEFORMATEX* format, int channels) = 0;
    virtual bool Open(int samplesPerSec, bool stereo, int channels) = 0;
    virtual void Close() = 0;
    virtual bool OpenChannel(int channel, const tWAVEFORMATEX* format, unsigned long,
                             MJOSEvent* event, bool& flag) = 0;
    virtual void PlayChannel(int channel, int) = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, int left, int right) = 0;
    virtual void GetChannelVolume(int channel, int& left, int& right) = 0;
    virtual unsigned long GetChannelPosition(int channel) = 0;
    virtual bool PrepareBuffer(int channel, Buffer* buffer) = 0;
    virtual bool CueBuffer(int channel, Buffer* buffer) = 0;
    virtual bool PlayBuffer(int channel, Buffer* buffer) = 0;
    virtual void ResetChannel(int channel) = 0;
    virtual void ChannelFinished(int channel) = 0;
    virtual bool IsPlaybackFinished(int channel) = 0;
    virtual Buffer* CreateBuffer();
    virtual void DestroyBuffer(Buffer* buffer);
    virtual void DataAvailable(int channel);
};

class MJStdWaveMixer : public MJWaveMixer
{
public:
    static constexpr int BufferCount = 10;
    static constexpr uint32_t FullVolume = 0x7FFF7FFF;

    MJStdWaveMixer();
    ~MJStdWaveMixer() override;

    bool Open(const tWAVEFORMATEX* format, int channels) override;
    bool Open(int samplesPerSec, bool stereo, int channels) override;
    // Ends the mixing thread (waiting for it), closes the device and the channels.
    void Close() override;
    bool OpenChannel(int channel, const tWAVEFORMATEX* format, unsigned long, MJOSEvent* event,
                     bool& flag) override;
    void PlayChannel(int channel, int) override;
    void CloseChannel(int channel) override;
    void SetChannelVolume(int channel, int left, int right) override;
    void GetChannelVolume(int channel, int& left, int& right) override;
    unsigned long GetChannelPosition(int channel) override;
    bool PrepareBuffer(int channel, Buffer* buffer) override;
    bool CueBuffer(int channel, Buffer* buffer) override;
    bool PlayBuffer(int channel, Buffer* buffer) override;
    void ResetChannel(int channel) override;
    void ChannelFinished(int channel) override;
    bool IsPlaybackFinished(int channel) override;

    bool IsOpen() const { return m_open; }
    // True from PlayChannel until the mixing thread has mixed the new channel
    // into the buffers already queued.
    bool IsCatchUpPending() const { return m_newChannel.load() != -1; }
    uint32_t GetBufferBytes() const { return m_bufferBytes; }
    // Bytes of 25 ms of the format: whole frames, then up to a multiple of 8.
    static uint32_t ComputeBufferBytes(const tWAVEFORMATEX* format);
    // The mixing of count samples of one chunk (left first): copy or add, at
    // the volume word, on the plain or the MMX path.
    static void MixSamples(int16_t* out, const int16_t* in, uint32_t count, uint32_t volume,
                           bool copy, bool mmx);
    // The process-wide MMX choice (0xFFFF: not yet known).
    static uint32_t GetMMXWord();

private:
    struct ChannelState
    {
        Buffer* m_queue = nullptr;
        std::unique_ptr<MJSoundConversionStream> m_conversion;
        MJOSEvent* m_event = nullptr;
        uint32_t m_playedBytes = 0;
        std::atomic<uint32_t> m_volume{FullVolume};
        std::atomic<bool> m_playing{false};
        std::atomic<bool> m_finished{false};
        std::atomic<bool> m_playbackFinished{false};
    };

    void ThreadLoop();
    // Copy the first playing channel into a buffer, or add a further one.
    void CopyChannel(int channel, uint8_t* out, uint32_t bytes);
    void MixChannel(int channel, uint8_t* out, uint32_t bytes);
    void TakeChannel(int channel, uint8_t* out, uint32_t bytes, bool copy);
    void BufferFinished(ChannelState& state, Buffer* buffer);
    ChannelState* Channel(int channel);

    MJOSLock m_lock;
    std::unique_ptr<MJAudioWaveOut> m_device;
    bool m_open = false;
    MJAudioBuffer m_headers[BufferCount];
    std::vector<std::vector<uint8_t>> m_buffers;
    uint32_t m_bufferBytes = 0;
    MJWaveFormatPtr m_format;
    std::thread m_thread;
    std::unique_ptr<MJOSEvent> m_event;
    int m_nextToQueue = 0;
    int m_oldestQueued = -1;
    std::atomic<int> m_newChannel{-1};
    std::vector<std::unique_ptr<ChannelState>> m_channels;
    std::atomic<bool> m_stop{false};
};
