#pragma once
// Writes the compressed form of a movie file (version 6 on): the signature
// becomes "CWS", version and length stay, and everything after the first
// eight bytes is deflated with zlib.
//
// The body is deflated in blocks of a fixed size on all the machine's cores,
// each block primed with the 32 KB before it and ended on a byte boundary, so
// that the pieces join into one ordinary zlib stream. The blocks depend on
// the bytes only, never on the number of threads: the same movie gives the
// same file on every machine and every run.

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
    // The deflate level of every compressed movie.
    static constexpr int kLevel = 9;
    // The body is deflated in blocks of this size.
    static constexpr size_t kBlockSize = 256 * 1024;

    explicit MJSWFCompressor(IMJSWFProgress* progress = nullptr) : m_progress(progress) {}

    // How many threads deflate; 0 (the default) uses every core the process
    // may run on. The result is the same for any count.
    void SetThreadCount(int count) { m_thread_count = count < 0 ? 0 : count; }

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
    unsigned ThreadCount(size_t blocks) const;

    IMJSWFProgress* m_progress;
    int m_thread_count = 0;
    MJString m_error;
};

} // namespace MJFlash
