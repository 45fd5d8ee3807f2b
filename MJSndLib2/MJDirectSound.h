#pragma once
// The mixed wave output: the program's secondary-buffer engine, one mixing
// thread over the wave-output device. Open proves that a device can take the
// format; the first channel that acquires the device starts the engine and
// the last that releases it stops it.

#include "MJSndLib2/MJWaveFormat.h"
#include "MJUTIL/MJReferenceClass.h"
#include "platform/os/MJOSLock.h"

#include <memory>

class MJAudioSoundEngine;
class MJDirectSoundBuffer;

class MJDirectSound : public MJReferenceClass
{
public:
    MJDirectSound();
    ~MJDirectSound() override;

    // format null: 44100 Hz, 16 bits, stereo. False when no device can play it.
    virtual bool Open(const tWAVEFORMATEX* format);
    virtual void Close();
    bool AcquireDevice();
    void ReleaseDevice();
    // A new buffer on the acquired device; null when it cannot be made.
    MJDirectSoundBuffer* CreateDSBuffer(const tWAVEFORMATEX* format, unsigned long size);
    const tWAVEFORMATEX* GetFormat() const { return m_format.get(); }
    int GetUseCount() const { return m_useCount; }
    // The running engine while the device is acquired; null otherwise.
    MJAudioSoundEngine* GetEngine() const { return m_engine.get(); }

private:
    MJWaveFormatPtr m_format;
    std::unique_ptr<MJAudioSoundEngine> m_engine;
    int m_useCount = 0;
    MJOSLock m_lock;
};
