#pragma once
// Writes the compressed form of a movie file (version 6 on): the signature
// becomes "CWS", version and length stay, and everything after the first
// eight bytes is deflated as one zlib stream (through libdeflate, which packs
// tighter and faster than zlib at its strongest). The bytes depend on the
// movie only: the same movie gives the same file on every machine and run.

#include "MJUTIL/MJString.h"

#include <cstddef>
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
    // The deflate level of every compressed movie (libdeflate's scale).
    static constexpr int kLevel = 9;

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
    bool CheckHeader(const uint8_t* header, uint64_t size);

    IMJSWFProgress* m_progress;
    MJString m_error;
};

} // namespace MJFlash
