#include "flash/MJSWFCompressor.h"

#include "flash/MJSWFOutputFile.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace MJFlash
{

namespace
{
static_assert(MJSWFCompressor::kLevel >= 1 && MJSWFCompressor::kLevel <= 9);

// What a block may refer back to: deflate's whole window.
constexpr size_t kWindow = 32768;
// Blocks read from a file at a time, per thread.
constexpr size_t kBlocksPerThread = 2;

// One block of the body and its deflated form.
struct Block
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    // The bytes before the block that it may refer back to.
    const uint8_t* primer = nullptr;
    size_t primer_size = 0;
    bool last = false;

    std::vector<uint8_t> deflated;
    uLong adler = 1;
    bool ok = false;
};

void DeflateBlock(Block& block)
{
    block.ok = false;
    block.adler = adler32(1, block.data, static_cast<uInt>(block.size));
    z_stream stream{};
    // Raw deflate: the zlib header and trailer are written once around all blocks.
    if (deflateInit2(&stream, MJSWFCompressor::kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return;
    if (block.primer_size != 0 &&
        deflateSetDictionary(&stream, block.primer, static_cast<uInt>(block.primer_size)) != Z_OK)
    {
        deflateEnd(&stream);
        return;
    }
    // The bound and room for the empty stored block a sync flush ends with.
    block.deflated.resize(deflateBound(&stream, static_cast<uLong>(block.size)) + 16);
    stream.next_in = const_cast<Bytef*>(block.data);
    stream.avail_in = static_cast<uInt>(block.size);
    stream.next_out = block.deflated.data();
    stream.avail_out = static_cast<uInt>(block.deflated.size());
    // A block other than the last ends on a byte boundary without the final
    // bit, so that the next block's bits can simply follow.
    const int flush = block.last ? Z_FINISH : Z_SYNC_FLUSH;
    int status = deflate(&stream, flush);
    while (status == Z_OK && stream.avail_out == 0)
    {
        const size_t done = block.deflated.size();
        block.deflated.resize(done * 2);
        stream.next_out = block.deflated.data() + done;
        stream.avail_out = static_cast<uInt>(block.deflated.size() - done);
        status = deflate(&stream, flush);
    }
    block.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    block.ok = block.last ? status == Z_STREAM_END : (status == Z_OK && stream.avail_in == 0);
}

// Deflates the blocks on up to threads threads (the caller's among them).
void DeflateBlocks(std::vector<Block>& blocks, unsigned threads)
{
    std::atomic<size_t> next{0};
    const auto work = [&]()
    {
        for (size_t i = next++; i < blocks.size(); i = next++)
            DeflateBlock(blocks[i]);
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads && i < blocks.size(); ++i)
    {
        try
        {
            helpers.emplace_back(work);
        }
        catch (const std::system_error&)
        {
            break; // fewer threads; the caller's does the rest
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

// The cores this process may run on (a container or a launcher may hold it
// to fewer than the machine has): more threads than that only take turns.
unsigned UsableCores()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
    {
        const int count = CPU_COUNT(&cores);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    return std::thread::hardware_concurrency();
}

// Splits [data, data + size) into blocks; before is how many bytes in front
// of data belong to the body (and may prime the first block).
void SplitIntoBlocks(const uint8_t* data, size_t size, size_t before, bool ends_body,
                     std::vector<Block>& blocks)
{
    blocks.clear();
    size_t at = 0;
    do
    {
        Block block;
        block.data = data + at;
        block.size = std::min(MJSWFCompressor::kBlockSize, size - at);
        const size_t behind = before + at;
        block.primer_size = std::min(kWindow, behind);
        block.primer = block.data - block.primer_size;
        at += block.size;
        block.last = ends_body && at == size;
        blocks.push_back(std::move(block));
    } while (at < size);
}

// The zlib stream header for the level, as deflate itself writes it.
void ZlibHeader(uint8_t header[2])
{
    const unsigned level_flags = MJSWFCompressor::kLevel < 2    ? 0
                                 : MJSWFCompressor::kLevel < 6  ? 1
                                 : MJSWFCompressor::kLevel == 6 ? 2
                                                                : 3;
    unsigned value = (0x78u << 8) | (level_flags << 6);
    value += 31 - value % 31;
    header[0] = static_cast<uint8_t>(value >> 8);
    header[1] = static_cast<uint8_t>(value);
}

void ZlibTrailer(uLong adler, uint8_t trailer[4])
{
    for (int i = 0; i < 4; ++i)
        trailer[i] = static_cast<uint8_t>(adler >> (24 - 8 * i));
}

void SetSystemError(MJString& error, const char* what, const char* path)
{
    const int code = errno;
    error = what;
    error += " ";
    error += path;
    error += ": ";
    error += std::strerror(code);
}

// Reads exactly count bytes unless the file ends; answers how many or -1.
ssize_t ReadFully(int fd, uint8_t* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = read(fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

class FileCloser
{
public:
    explicit FileCloser(int fd) : m_fd(fd) {}
    ~FileCloser()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

private:
    int m_fd;
};
} // namespace

bool MJSWFCompressor::Fail(const char* message)
{
    m_error = message;
    return false;
}

bool MJSWFCompressor::CheckHeader(const uint8_t* header, uint64_t size)
{
    if (size < 8 || header[0] != 'F' || header[1] != 'W' || header[2] != 'S')
        return Fail("The file to compress is not an uncompressed movie.");
    if (header[3] < 6)
        return Fail("Movies before version 6 cannot be compressed.");
    const uint32_t length =
        header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
    if (length != size)
        return Fail("The movie's length field does not match its size.");
    return true;
}

unsigned MJSWFCompressor::ThreadCount(size_t blocks) const
{
    unsigned threads = m_thread_count > 0 ? static_cast<unsigned>(m_thread_count) : UsableCores();
    if (threads == 0)
        threads = 1;
    return static_cast<unsigned>(std::min<size_t>(threads, blocks));
}

bool MJSWFCompressor::Compress(const std::vector<uint8_t>& movie, std::vector<uint8_t>& compressed)
{
    m_error.Empty();
    if (movie.size() < 8)
        return Fail("The file to compress is not an uncompressed movie.");
    if (!CheckHeader(movie.data(), movie.size()))
        return false;
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    std::vector<Block> blocks;
    SplitIntoBlocks(movie.data() + 8, movie.size() - 8, 0, true, blocks);
    DeflateBlocks(blocks, ThreadCount(blocks.size()));
    size_t total = 8 + 2 + 4;
    uLong adler = 1;
    for (const Block& block : blocks)
    {
        if (!block.ok)
            return Fail("The compressor failed.");
        total += block.deflated.size();
        adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.size));
    }
    std::vector<uint8_t> result;
    result.reserve(total);
    result.insert(result.end(), {'C', 'W', 'S'});
    result.insert(result.end(), movie.begin() + 3, movie.begin() + 8);
    uint8_t header[2];
    ZlibHeader(header);
    result.insert(result.end(), header, header + 2);
    for (Block& block : blocks)
    {
        result.insert(result.end(), block.deflated.begin(), block.deflated.end());
        std::vector<uint8_t>().swap(block.deflated);
    }
    uint8_t trailer[4];
    ZlibTrailer(adler, trailer);
    result.insert(result.end(), trailer, trailer + 4);
    compressed = std::move(result);
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

bool MJSWFCompressor::Compress(const char* source, const char* target)
{
    // The movie goes through a few blocks at a time, so that neither it nor
    // its compressed form is ever held whole.
    m_error.Empty();
    const char* path = source != nullptr ? source : "";
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        SetSystemError(m_error, "Cannot open", path);
        return false;
    }
    FileCloser closer(fd);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        m_error = "Not a regular file: ";
        m_error += path;
        return false;
    }
    uint8_t header[8];
    const ssize_t got = ReadFully(fd, header, sizeof header);
    if (got < 0)
    {
        SetSystemError(m_error, "Cannot read", path);
        return false;
    }
    if (got < 8)
        return Fail("The file to compress is not an uncompressed movie.");
    if (!CheckHeader(header, static_cast<uint64_t>(info.st_size)))
        return false;
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    MJSWFFileWriter out;
    MJString error;
    const uint8_t signature[3] = {'C', 'W', 'S'};
    uint8_t zlib_header[2];
    ZlibHeader(zlib_header);
    if (!out.Open(target, error) || !out.Write(signature, 3, error) ||
        !out.Write(header + 3, 5, error) || !out.Write(zlib_header, 2, error))
    {
        m_error = error;
        return false;
    }

    const uint64_t body_size = static_cast<uint64_t>(info.st_size) - 8;
    const size_t total_blocks =
        body_size == 0 ? 1 : static_cast<size_t>((body_size + kBlockSize - 1) / kBlockSize);
    const unsigned threads = ThreadCount(total_blocks);
    const size_t window_blocks = std::max<size_t>(1, threads * kBlocksPerThread);
    // The window of blocks read, behind the last 32 KB of the window before.
    std::vector<uint8_t> buffer(kWindow + window_blocks * kBlockSize);
    size_t kept = 0;
    uint64_t read_so_far = 0;
    uLong adler = 1;
    std::vector<Block> blocks;
    do
    {
        const size_t want = static_cast<size_t>(
            std::min<uint64_t>(window_blocks * kBlockSize, body_size - read_so_far));
        const ssize_t n = ReadFully(fd, buffer.data() + kept, want);
        if (n < 0)
        {
            SetSystemError(m_error, "Cannot read", path);
            return false;
        }
        if (static_cast<size_t>(n) != want)
            return Fail("The movie's length field does not match its size.");
        read_so_far += want;
        SplitIntoBlocks(buffer.data() + kept, want, kept, read_so_far == body_size, blocks);
        DeflateBlocks(blocks, threads);
        for (const Block& block : blocks)
        {
            if (!block.ok)
                return Fail("The compressor failed.");
            if (!out.Write(block.deflated.data(), block.deflated.size(), error))
            {
                m_error = error;
                return false;
            }
            adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.size));
        }
        // The end of this window primes the next one.
        const size_t end = kept + want;
        const size_t next_kept = std::min(kWindow, end);
        std::memmove(buffer.data(), buffer.data() + end - next_kept, next_kept);
        kept = next_kept;
    } while (read_so_far < body_size);
    // Nothing may follow the length the header gives.
    uint8_t extra;
    if (ReadFully(fd, &extra, 1) != 0)
        return Fail("The movie's length field does not match its size.");

    uint8_t trailer[4];
    ZlibTrailer(adler, trailer);
    if (!out.Write(trailer, 4, error) || !out.Commit(error))
    {
        m_error = error;
        return false;
    }
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

} // namespace MJFlash
