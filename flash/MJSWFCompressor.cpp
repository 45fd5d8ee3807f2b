#include "flash/MJSWFCompressor.h"

#include "flash/MJSWFOutputFile.h"

#include <zlib.h>

namespace MJFlash
{

bool MJSWFCompressor::Fail(const char* message)
{
    m_error = message;
    return false;
}

bool MJSWFCompressor::Compress(const std::vector<uint8_t>& movie, std::vector<uint8_t>& compressed)
{
    m_error.Empty();
    if (movie.size() < 8 || movie[0] != 'F' || movie[1] != 'W' || movie[2] != 'S')
        return Fail("The file to compress is not an uncompressed movie.");
    if (movie[3] < 6)
        return Fail("Movies before version 6 cannot be compressed.");
    const uint32_t length =
        movie[4] | movie[5] << 8 | movie[6] << 16 | static_cast<uint32_t>(movie[7]) << 24;
    if (length != movie.size())
        return Fail("The movie's length field does not match its size.");
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return Fail("The compressor could not be started.");
    const size_t body_size = movie.size() - 8;
    std::vector<uint8_t> result(8 + deflateBound(&stream, static_cast<uLong>(body_size)));
    result[0] = 'C';
    result[1] = 'W';
    result[2] = 'S';
    for (int i = 3; i < 8; ++i)
        result[i] = movie[i];
    stream.next_in = const_cast<Bytef*>(movie.data() + 8);
    stream.avail_in = static_cast<uInt>(body_size);
    stream.next_out = result.data() + 8;
    stream.avail_out = static_cast<uInt>(result.size() - 8);
    const int status = deflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return Fail("The compressor failed.");
    result.resize(8 + produced);
    compressed = std::move(result);
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

bool MJSWFCompressor::Compress(const char* source, const char* target)
{
    std::vector<uint8_t> movie;
    MJString error;
    if (!MJSWFReadWholeFile(source, movie, error))
    {
        m_error = error;
        return false;
    }
    std::vector<uint8_t> compressed;
    if (!Compress(movie, compressed))
        return false;
    if (!MJSWFWriteWholeFile(target, compressed, error))
    {
        m_error = error;
        return false;
    }
    return true;
}

} // namespace MJFlash
