#pragma once
// Decoding of sound files (WAV with its PCM, ADPCM, µ-law and A-law codecs,
// AIFF, AU, FLAC, Ogg Vorbis and Opus, MP3) into interleaved 16-bit PCM.

#include "platform/audio/MJAudioFormat.h"

#include <cstdint>
#include <memory>
#include <string>

class MJAudioMediaFile
{
public:
    MJAudioMediaFile();
    MJAudioMediaFile(const MJAudioMediaFile&) = delete;
    MJAudioMediaFile& operator=(const MJAudioMediaFile&) = delete;
    ~MJAudioMediaFile();

    // False with a readable message (MJOSError) when the file cannot be read as sound.
    bool Open(const std::string& path);
    // The same over a file's bytes already read (name only for the messages);
    // the bytes must stay in place until Close.
    bool OpenBytes(const void* data, size_t size, const std::string& name);
    void Close();
    bool IsOpen() const;

    // The decoded format: 16-bit PCM at the file's rate and channel count.
    MJAudioFormat GetFormat() const;
    // Frames the decoder announces for the whole file (an estimate for some
    // MP3 files: the real stream may end earlier).
    uint64_t GetFrames() const;

    // Decodes up to frames frames into samples (frames × channels values);
    // answers the frames decoded, 0 at the end of the stream or on failure.
    uint64_t Read(int16_t* samples, uint64_t frames);
    // Moves to a frame; false when the file cannot be positioned there.
    bool Seek(uint64_t frame);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
