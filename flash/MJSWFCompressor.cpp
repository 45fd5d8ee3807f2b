#include "flash/MJSWFCompressor.h"

#include "flash/MJSWFOutputFile.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sched.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace MJFlash
{

namespace
{
static_assert(MJSWFCompressor::kLevel >= 1 && MJSWFCompressor::kLevel <= 12);

// One block of the body and its deflated form: raw deflate, ending on a byte
// boundary after an empty stored block unless it is the last, so that the
// next block's bits can simply follow.
struct Block
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool last = false;

    std::vector<uint8_t> deflated;
    uint32_t adler = 1;
    bool ok = false;
};

// What one thread deflates with: its own compressor and the room to read its
// blocks back in.
class BlockDeflater
{
public:
    BlockDeflater() : m_compressor(libdeflate_alloc_compressor(MJSWFCompressor::kLevel)) {}
    ~BlockDeflater()
    {
        if (m_compressor != nullptr)
            libdeflate_free_compressor(m_compressor);
    }
    BlockDeflater(const BlockDeflater&) = delete;
    BlockDeflater& operator=(const BlockDeflater&) = delete;

    void Deflate(Block& block)
    {
        block.ok = false;
        if (m_compressor == nullptr)
            return;
        block.adler = libdeflate_adler32(1, block.data, block.size);
        // The bound and room for the empty stored block a block ends with.
        block.deflated.resize(libdeflate_deflate_compress_bound(m_compressor, block.size) + 5);
        const size_t written = libdeflate_deflate_compress(
            m_compressor, block.data, block.size, block.deflated.data(), block.deflated.size());
        if (written == 0)
            return;
        block.deflated.resize(written);
        block.ok = block.last || EndWithoutTheFinalBit(block);
    }

private:
    // libdeflate ends what it deflates with a final block: finds where that
    // block starts and where it ends (by inflating the block again), clears
    // its final bit and puts an empty stored block after its end, which brings
    // the stream to a byte boundary.
    bool EndWithoutTheFinalBit(Block& block)
    {
        z_stream stream{};
        if (inflateInit2(&stream, -15) != Z_OK)
            return false;
        m_inflated.resize(std::max<size_t>(block.size, 1));
        stream.next_in = block.deflated.data();
        stream.avail_in = static_cast<uInt>(block.deflated.size());
        stream.next_out = m_inflated.data();
        stream.avail_out = static_cast<uInt>(m_inflated.size());
        // Bit positions from the start of the deflated block.
        size_t final_start = 0;
        size_t end = 0;
        bool found = false;
        while (!found)
        {
            // Stops at the end of every deflate block.
            const int status = inflate(&stream, Z_BLOCK);
            if (status != Z_OK)
                break;
            if ((stream.data_type & 128) == 0)
                continue;
            const size_t at = stream.total_in * 8 - static_cast<size_t>(stream.data_type & 7);
            if ((stream.data_type & 64) != 0)
            {
                end = at;
                found = true;
            }
            else
                final_start = at;
        }
        const bool whole = found && stream.total_out == block.size;
        inflateEnd(&stream);
        if (!whole)
            return false;
        std::vector<uint8_t>& bytes = block.deflated;
        bytes[final_start / 8] &= static_cast<uint8_t>(~(1u << (final_start % 8)));
        // The stored block's three header bits (not final, stored) are zero,
        // as are the bits after them up to the byte boundary.
        bytes.resize((end + 3 + 7) / 8);
        bytes[end / 8] &= static_cast<uint8_t>((1u << (end % 8)) - 1);
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(end / 8 + 1), bytes.end(), 0);
        // Its length, 0, and the length's complement.
        bytes.insert(bytes.end(), {0x00, 0x00, 0xFF, 0xFF});
        return true;
    }

    libdeflate_compressor* m_compressor;
    std::vector<uint8_t> m_inflated;
};

// Deflates the blocks on up to threads threads (the caller's among them).
// Each block is taken by one thread, which alone touches it until all are
// joined.
void DeflateBlocks(std::vector<Block>& blocks, unsigned threads)
{
    std::atomic<size_t> next{0};
    const auto work = [&]()
    {
        BlockDeflater deflater;
        for (size_t i = next++; i < blocks.size(); i = next++)
        {
            // Out of memory fails the block, and with it the compression,
            // rather than ending the program from a helper thread.
            try
            {
                deflater.Deflate(blocks[i]);
            }
            catch (const std::bad_alloc&)
            {
                blocks[i].ok = false;
            }
        }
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
    return std::max(1u, std::thread::hardware_concurrency());
}

// The zlib stream header for the level, as libdeflate writes it.
void ZlibHeader(std::vector<uint8_t>& out)
{
    const unsigned level_flags = MJSWFCompressor::kLevel < 2    ? 0
                                 : MJSWFCompressor::kLevel < 6  ? 1
                                 : MJSWFCompressor::kLevel == 6 ? 2
                                                                : 3;
    unsigned value = (0x78u << 8) | (level_flags << 6);
    value += 31 - value % 31;
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// How many blocks a body of the size is cut into: one below two blocks'
// worth, then two, then a multiple of four, so that two and four cores share
// them evenly. Each is kBlockSize or more, all the same size give or take a
// byte.
size_t BlockCount(size_t size)
{
    const size_t fit = size / MJSWFCompressor::kBlockSize;
    if (fit < 2)
        return 1;
    if (fit < 4)
        return 2;
    return fit - fit % 4;
}

// The body deflated as one zlib stream (header, blocks, Adler-32 trailer),
// appended to out; false when a compressor could not be made or failed.
bool DeflateBody(const uint8_t* body, size_t size, unsigned threads, std::vector<uint8_t>& out)
{
    const size_t count = BlockCount(size);
    if (count == 1)
    {
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(MJSWFCompressor::kLevel);
        if (compressor == nullptr)
            return false;
        const size_t start = out.size();
        out.resize(start + libdeflate_zlib_compress_bound(compressor, size));
        const size_t written = libdeflate_zlib_compress(compressor, body, size, out.data() + start,
                                                        out.size() - start);
        libdeflate_free_compressor(compressor);
        out.resize(start + written);
        return written != 0;
    }

    std::vector<Block> blocks(count);
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
    {
        blocks[i].data = body + at;
        blocks[i].size = size / count + (i < size % count ? 1 : 0);
        at += blocks[i].size;
    }
    blocks.back().last = true;
    DeflateBlocks(blocks, threads != 0 ? threads : UsableCores());

    size_t total = 2 + 4;
    for (const Block& block : blocks)
    {
        if (!block.ok)
            return false;
        total += block.deflated.size();
    }
    out.reserve(out.size() + total);
    ZlibHeader(out);
    uLong adler = 1;
    for (const Block& block : blocks)
    {
        out.insert(out.end(), block.deflated.begin(), block.deflated.end());
        adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.size));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(adler >> shift));
    return true;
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

bool MJSWFCompressor::Compress(const std::vector<uint8_t>& movie, std::vector<uint8_t>& compressed)
{
    m_error.Empty();
    if (movie.size() < 8)
        return Fail("The file to compress is not an uncompressed movie.");
    if (!CheckHeader(movie.data(), movie.size()))
        return false;
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    std::vector<uint8_t> result;
    result.insert(result.end(), {'C', 'W', 'S'});
    result.insert(result.end(), movie.begin() + 3, movie.begin() + 8);
    if (!DeflateBody(movie.data() + 8, movie.size() - 8, m_threads, result))
        return Fail("The compressor failed.");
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

    // The deflater takes the body whole; read, not mapped, so that a file cut
    // short while it is read is a failure and not a fault.
    const size_t size = static_cast<size_t>(info.st_size);
    std::vector<uint8_t> body(size - 8);
    const ssize_t read_bytes = ReadFully(fd, body.data(), body.size());
    if (read_bytes < 0)
    {
        SetSystemError(m_error, "Cannot read", path);
        return false;
    }
    // Nothing may follow the length the header gives, and nothing may lack.
    uint8_t extra;
    if (static_cast<size_t>(read_bytes) != body.size() || ReadFully(fd, &extra, 1) != 0)
        return Fail("The movie's length field does not match its size.");
    std::vector<uint8_t> compressed;
    compressed.insert(compressed.end(), {'C', 'W', 'S'});
    compressed.insert(compressed.end(), header + 3, header + 8);
    if (!DeflateBody(body.data(), body.size(), m_threads, compressed))
        return Fail("The compressor failed.");
    std::vector<uint8_t>().swap(body);
    MJSWFFileWriter out;
    MJString error;
    if (!out.Open(target, error) || !out.Write(compressed.data(), compressed.size(), error) ||
        !out.Commit(error))
    {
        m_error = error;
        return false;
    }
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

} // namespace MJFlash
