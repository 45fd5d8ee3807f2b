#pragma once
// Writes the compressed form of a movie file (version 6 on): the signature
// becomes "CWS", version and length stay, and everything after the first
// eight bytes is deflated with zlib.

#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

// Told how far a compression has come.
class IMJSWFProgress
{
public:
    virtual ~IMJSWFProgress() = default;
    virtual void SetProgress(int percent) = 0;
};

class MJSWFCompressor
{
public:
    explicit MJSWFCompressor(IMJSWFProgress* progress = nullptr) : m_progress(progress) {}

    // Reads the uncompressed movie file and writes its compressed form; the
    // target is replaced only by a complete file. False with the reason in
    // GetErrorText.
    bool Compress(const char* source, const char* target);
    // The same on bytes in memory.
    bool Compress(const std::vector<uint8_t>& movie, std::vector<uint8_t>& compressed);
    const MJString& GetErrorText() const { return m_error; }

private:
    bool Fail(const char* message);

    IMJSWFProgress* m_progress;
    MJString m_error;
};

} // namespace MJFlash
