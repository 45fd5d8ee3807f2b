#include "platform/audio/MJAudioWaveOut.h"

#include "platform/audio/MJAudioBackends.h"
#include "platform/os/MJOSError.h"

#include <cerrno>
#include <mutex>

namespace
{
struct Choice
{
    std::mutex m_lock;
    MJAudioWaveOut::Kind m_kind = MJAudioWaveOut::Kind::Default;
    std::string m_filePath;
};

Choice& GetChoice()
{
    static Choice* choice = new Choice;
    return *choice;
}

MJAudioWaveOut::Kind Resolve(MJAudioWaveOut::Kind kind)
{
    if (kind == MJAudioWaveOut::Kind::Default)
        return MJAudioAlsaCardCount() > 0 ? MJAudioWaveOut::Kind::Alsa : MJAudioWaveOut::Kind::Null;
    return kind;
}
} // namespace

MJAudioWaveOut::~MJAudioWaveOut() = default;

void MJAudioWaveOut::SetKind(Kind kind, const std::string& target)
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    choice.m_kind = kind;
    choice.m_filePath = target;
}

MJAudioWaveOut::Kind MJAudioWaveOut::GetKind()
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    return choice.m_kind;
}

std::unique_ptr<MJAudioWaveOut> MJAudioWaveOut::Create()
{
    Kind kind;
    std::string path;
    {
        Choice& choice = GetChoice();
        std::lock_guard<std::mutex> guard(choice.m_lock);
        kind = choice.m_kind;
        path = choice.m_filePath;
    }
    return Create(kind, path);
}

std::unique_ptr<MJAudioWaveOut> MJAudioWaveOut::Create(Kind kind, const std::string& target)
{
    switch (Resolve(kind))
    {
    case Kind::File:
        return MJAudioCreateFileDevice(target);
    case Kind::Alsa:
    {
        std::unique_ptr<MJAudioWaveOut> device =
            MJAudioCreateAlsaDevice(target.empty() ? "default" : target);
        if (device)
            return device;
        return MJAudioCreateNullDevice();
    }
    default:
        return MJAudioCreateNullDevice();
    }
}

int MJAudioWaveOut::GetDeviceCount()
{
    Kind kind = Resolve(GetKind());
    if (kind == Kind::Alsa)
        return MJAudioAlsaCardCount() > 0 ? 1 : 0;
    return 1;
}

bool MJAudioWaveOut::Prepare(MJAudioBuffer& buffer)
{
    uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
    if (flags & MJAudioBuffer::InQueue)
        return MJOSError::Record("The buffer is still playing", EBUSY);
    buffer.m_flags.store((flags | MJAudioBuffer::Prepared) & ~MJAudioBuffer::Done,
                         std::memory_order_release);
    return true;
}

bool MJAudioWaveOut::Unprepare(MJAudioBuffer& buffer)
{
    uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
    if (flags & MJAudioBuffer::InQueue)
        return MJOSError::Record("The buffer is still playing", EBUSY);
    buffer.m_flags.store(flags & ~MJAudioBuffer::Prepared, std::memory_order_release);
    return true;
}
