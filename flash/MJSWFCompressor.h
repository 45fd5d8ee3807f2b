#pragma once
// Writes the compressed form of a movie file (version 6 on): the signature
// becomes "CWS", version and length stay, and everything after the first
// eight bytes is deflated as one zlib stream (through libdeflate, which packs
// tighter and faster than zlib at its strongest). A long body is cut into
// blocks deflated side by side on the cores the process may use and joined
// into that one stream. Where it is cut depends on its size alone, so the
// bytes depend on the movie only: the same movie gives the same file on every
// machine, run and number of threads.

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
    // The least size of a block a body is cut into: a body shorter than two
    // of them is one block.
    static constexpr size_t kBlockSize = size_t{512} << 10;

    // The threads a compression uses at most; 0 (the default) for as many as
    // the process has cores to run on. The output does not depend on it.
    void SetThreadCount(unsigned threads) { m_threads = threads; }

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
    unsigned m_threads = 0;
};

} // namespace MJFlash
