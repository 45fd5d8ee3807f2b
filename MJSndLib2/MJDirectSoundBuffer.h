#pragma once
// One secondary buffer of the mixed wave output: sound written at offsets,
// played once or looping from the start, a volume in hundredths of a decibel
// and up to five notification positions that signal an event.

#include "MJSndLib2/MJWaveFormat.h"
#include "MJUTIL/MJReferenceClass.h"

#include <memory>

class MJDirectSound;
class MJAudioSoundBuffer;
class MJOSEvent;

class MJDirectSoundBuffer : public MJReferenceClass
{
public:
    // Keeps the device with a reference.
    explicit MJDirectSoundBuffer(MJDirectSound* directSound);
    ~MJDirectSoundBuffer() override;

    // A buffer of size bytes in the format on the acquired device.
    bool Create(const tWAVEFORMATEX* format, unsigned long size);
    // count − 1 positions evenly spaced from the start, then the stop.
    bool CreateNotify(int count, MJOSEvent* event);
    // Cut at the end of the buffer; false past it.
    bool WriteData(unsigned long offset, const void* data, unsigned long size);
    bool ZeroData(unsigned long offset, unsigned long size);
    bool Play(bool loop);
    bool Stop();
    // Percentages: the mean of both sides, 0 silent, else 1000 × ln (v / 100).
    void SetVolume(int left, int right);
    static int VolumeInHundredths(int left, int right);
    // A volume already in hundredths of a decibel (−10000 silent … 0 full).
    void SetVolumeInHundredths(int hundredths);
    int GetVolumeInHundredths() const;
    // The play cursor in bytes; 0xFFFFFFFF without a buffer.
    unsigned long GetCurrentPosition() const;
    bool IsPlaying() const;
    unsigned long GetSize() const { return m_size; }

private:
    MJDirectSound* m_directSound;
    std::unique_ptr<MJAudioSoundBuffer> m_buffer;
    unsigned long m_size = 0;
    bool m_eightBit = false;
};
