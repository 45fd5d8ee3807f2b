/*
 * Checks that MJSWFCompressor turns an uncompressed SWF movie into one with a zlib body, and that
 * MJSWFWriteWholeFile replaces a file properly. The tests make movies with the library's writer or
 * byte by byte, compress them in memory or between files in a temporary folder, and inflate the
 * result with zlib for comparison. The first eight bytes are the header and stay outside the
 * stream, which is why bodies are cut at offset 8 throughout.
 */
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFOutputFile.h"
#include "flash/tests/SWFTestPlacementMovie.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

// The two alternating labels make the body repetitive, so that it is sure to shrink. The version
// matters to the callers, as compression is refused below 6.
Bytes SampleMovie(int version)
{
    MJSWFMovie movie("", 100, 50, 12, MJSWFColour(0x336699, 255));
    movie.SetVersion(version);
    MJSWFSequence* scene = movie.AddScene();
    for (int i = 0; i < 50; ++i)
        scene->AddFrame()->SetLabel(i % 2 == 0 ? "even" : "odd");
    Bytes bytes;
    EXPECT_TRUE(movie.WriteMovie(bytes));
    return bytes;
}

// The size must be at least the true length, or uncompress fails. It also fails on a stream that
// is cut short or has a wrong checksum, and the final resize lets a shorter result show up as a
// difference.
Bytes Inflate(const Bytes& body, size_t size)
{
    Bytes out(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(out.data(), &length, body.data(), static_cast<uLong>(body.size())), Z_OK);
    out.resize(length);
    return out;
}

// A file that cannot be opened gives no bytes rather than an error, so a missing output shows up
// as a mismatch.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An uncompressed movie's header and a body of the size: runs of repeated
// words, which deflate into blocks of codes, between runs of noise, which
// libdeflate stores as they are.
Bytes MovieWithBody(size_t size)
{
    Bytes movie{'F', 'W', 'S', 6};
    // The length field counts the eight header bytes too, and is written low byte first.
    const uint64_t length = size + 8;
    for (int i = 0; i < 4; ++i)
        movie.push_back(static_cast<uint8_t>(length >> (8 * i)));
    static const char* const kWords[] = {"frame ", "place ", "shape ", "move ", "turn "};
    // A fixed start makes the same movie on every run, so a failure can be repeated.
    uint32_t state = 12345;
    const auto next = [&state]()
    {
        state = state * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after very few steps, so they are dropped.
        return state >> 8;
    };
    while (movie.size() < length)
    {
        const size_t run = 1000 + next() % 200000;
        const bool noise = next() % 3 == 0;
        // The length is tested here and again inside the word loop, so the movie ends at exactly
        // the stated size even in the middle of a word.
        for (size_t i = 0; i < run && movie.size() < length; ++i)
        {
            if (noise)
                movie.push_back(static_cast<uint8_t>(next()));
            else
                for (const char* c = kWords[next() % 5]; *c != 0 && movie.size() < length; ++c)
                    movie.push_back(static_cast<uint8_t>(*c));
        }
    }
    return movie;
}

} // namespace

TEST(MJSWFCompressorTest, KeepsTheHeaderAndDeflatesTheRest)
{
    const Bytes movie = SampleMovie(6);
    Bytes compressed;
    MJSWFCompressor compressor;
    ASSERT_TRUE(compressor.Compress(movie, compressed));
    ASSERT_GT(compressed.size(), 8u);
    EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 3), (Bytes{'C', 'W', 'S'}));
    // The length field goes on giving the uncompressed size, as a player needs it before
    // inflating.
    EXPECT_EQ(Bytes(compressed.begin() + 3, compressed.begin() + 8),
              Bytes(movie.begin() + 3, movie.begin() + 8)); // version and full length
    EXPECT_LT(compressed.size(), movie.size());
    const Bytes body(compressed.begin() + 8, compressed.end());
    EXPECT_EQ(Inflate(body, movie.size() - 8), Bytes(movie.begin() + 8, movie.end()));
}

TEST(MJSWFCompressorTest, RefusesWhatIsNotAnUncompressedMovieOfVersion6)
{
    MJSWFCompressor compressor;
    Bytes out{1, 2, 3};
    EXPECT_FALSE(compressor.Compress(SampleMovie(5), out));
    EXPECT_NE(compressor.GetErrorText().GetLength(), 0u);
    // One byte short of what its length field says.
    Bytes truncated = SampleMovie(6);
    truncated.pop_back();
    EXPECT_FALSE(compressor.Compress(truncated, out));
    // These are a movie that already has the compressed signature and one too short to hold a
    // header.
    EXPECT_FALSE(compressor.Compress(Bytes{'C', 'W', 'S', 6, 8, 0, 0, 0}, out));
    EXPECT_FALSE(compressor.Compress(Bytes{'F', 'W'}, out));
    // After all four refusals the caller's buffer must still hold what it held before.
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

TEST(MJSWFCompressorTest, CompressesFromFileToFileAndReportsFailures)
{
    class Progress : public IMJSWFProgress
    {
    public:
        void SetProgress(int percent) override { last = percent; }
        // -1 stands for never called, so a final 100 shows that progress was reported to the end.
        int last = -1;
    } progress;
    OndrelTestFolder folder;
    const Bytes movie = SampleMovie(7);
    {
        // The inner block closes the stream, which flushes the file before the compressor opens
        // it.
        std::ofstream out(folder.Join("in.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    MJSWFCompressor compressor(&progress);
    ASSERT_TRUE(compressor.Compress(folder.Join("in.swf").c_str(), folder.Join("out.swf").c_str()));
    EXPECT_EQ(progress.last, 100);
    const Bytes written = ReadFile(folder.Join("out.swf"));
    Bytes expected;
    ASSERT_TRUE(MJSWFCompressor().Compress(movie, expected));
    EXPECT_EQ(written, expected);

    EXPECT_FALSE(
        compressor.Compress(folder.Join("none.swf").c_str(), folder.Join("out2.swf").c_str()));
    EXPECT_NE(compressor.GetErrorText().GetLength(), 0u);
    // A source that cannot be read must not leave an empty output behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Join("out2.swf")));
    // Here the output's folder does not exist; the next call gives a folder as the input.
    EXPECT_FALSE(
        compressor.Compress(folder.Join("in.swf").c_str(), folder.Join("no/out.swf").c_str()));
    EXPECT_FALSE(compressor.Compress(folder.GetPath().c_str(), folder.Join("out3.swf").c_str()));
}

TEST(MJSWFCompressorTest, AMovieSavedThroughALinkReplacesTheLinkedFile)
{
    OndrelTestFolder folder;
    const Bytes movie = SampleMovie(7);
    std::filesystem::create_directory(folder.Join("site"));
    MJString error;
    ASSERT_TRUE(MJSWFWriteWholeFile(folder.Join("site/movie.swf").c_str(), Bytes{1, 2}, error));
    // A relative link target is resolved from the folder of the link, not from the working
    // directory of the test.
    std::filesystem::create_symlink("site/movie.swf", folder.Join("movie.swf"));
    ASSERT_TRUE(MJSWFWriteWholeFile(folder.Join("movie.swf").c_str(), movie, error))
        << static_cast<const char*>(error);
    // Writing a new file and renaming it over the given path would turn the link into a plain file
    // and leave the old bytes in site.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Join("movie.swf")));
    EXPECT_EQ(ReadFile(folder.Join("site/movie.swf")), movie);
    // Nothing else left beside either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Join("site")),
                            std::filesystem::directory_iterator()),
              1);
    // The two entries are the site folder and the link, so a leftover temporary file would make a
    // third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()),
                            std::filesystem::directory_iterator()),
              2);
}

// A long body is one zlib stream of the whole body, no larger than zlib's
// strongest deflate gives, and the same bytes in memory and from file to file.
TEST(MJSWFCompressorTest, ALongBodyIsOneStreamAndTheSameFromMemoryAndFromAFile)
{
    MJSWFMovie source("", 100, 50, 12, MJSWFColour(0x336699, 255));
    MJSWFSequence* scene = source.AddScene();
    for (int i = 0; i < 40000; ++i)
    {
        MJString label;
        // The mixed numbers keep the labels from being mere repeats, so the body is long and still
        // gives the compressor real work.
        label.Format("frame %d, scene %d, take %d", i, i % 7, (i * 7919) % 10007);
        scene->AddFrame()->SetLabel(label);
    }
    Bytes movie;
    ASSERT_TRUE(source.WriteMovie(movie));
    ASSERT_GT(movie.size(), 1000000u);

    // The CRC-32 is the starting value of the Adler-32, giving one number for both. A mismatch
    // then prints two numbers instead of a megabyte of bytes.
    const auto digest = [](const Bytes& bytes)
    {
        return adler32(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())), bytes.data(),
                       static_cast<uInt>(bytes.size()));
    };
    MJSWFCompressor compressor;
    Bytes first;
    ASSERT_TRUE(compressor.Compress(movie, first));
    EXPECT_EQ(Inflate(Bytes(first.begin() + 8, first.end()), movie.size() - 8),
              Bytes(movie.begin() + 8, movie.end()));
    Bytes zlib(compressBound(static_cast<uLong>(movie.size())));
    uLongf zlib_size = static_cast<uLongf>(zlib.size());
    ASSERT_EQ(compress2(zlib.data(), &zlib_size, movie.data() + 8,
                        static_cast<uLong>(movie.size() - 8), 9),
              Z_OK);
    // The header's eight bytes are taken off because zlib was given the body alone.
    EXPECT_LE(first.size() - 8, zlib_size);
    Bytes again;
    // The same object is used again, so anything left over from the first run would change the
    // digest.
    ASSERT_TRUE(compressor.Compress(movie, again));
    EXPECT_EQ(digest(again), digest(first));

    OndrelTestFolder folder;
    {
        std::ofstream out(folder.Join("in.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    ASSERT_TRUE(compressor.Compress(folder.Join("in.swf").c_str(), folder.Join("out.swf").c_str()));
    EXPECT_EQ(digest(ReadFile(folder.Join("out.swf"))), digest(first));

    // A file longer or shorter than its length field is refused.
    movie.push_back(0);
    {
        std::ofstream out(folder.Join("long.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    EXPECT_FALSE(
        compressor.Compress(folder.Join("long.swf").c_str(), folder.Join("out2.swf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.Join("out2.swf")));
}

// A body is cut into blocks by its size alone and the blocks joined into one
// zlib stream: around each place a cut can fall, the stream inflates to the
// body (its Adler-32 checked) and is the same bytes on 1, 2 and 4 threads.
TEST(MJSWFCompressorTest, BlocksJoinIntoOneStreamTheSameOnAnyNumberOfThreads)
{
    // The sizes below are taken from the compressor's own constant, so they follow the cuts if it
    // changes.
    constexpr size_t kBlock = MJSWFCompressor::kBlockSize;
    const struct
    {
        const char* name;
        size_t size;
    } cases[] = {
        {"empty", 0},
        {"1 byte", 1},
        {"one block", kBlock},
        {"the longest one block", 2 * kBlock - 1},
        {"two blocks", 2 * kBlock},
        {"two blocks, one a byte longer", 2 * kBlock + 1},
        {"the longest two blocks", 4 * kBlock - 1},
        {"four blocks", 4 * kBlock},
        {"many blocks", 9 * kBlock + 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes movie = MovieWithBody(c.size);
        Bytes first;
        for (unsigned threads : {1u, 2u, 4u})
        {
            MJSWFCompressor compressor;
            compressor.SetThreadCount(threads);
            Bytes compressed;
            ASSERT_TRUE(compressor.Compress(movie, compressed));
            // The single-threaded result is the reference, so 1 has to stay first in the list.
            if (threads == 1)
                first = compressed;
            else
                EXPECT_TRUE(compressed == first) << threads << " threads";
        }
        ASSERT_GT(first.size(), 8u);
        const Bytes body(first.begin() + 8, first.end());
        // Nothing follows the stream.
        z_stream stream{};
        ASSERT_EQ(inflateInit(&stream), Z_OK);
        // One byte more than the body, so a stream that inflates to too much shows in total_out,
        // and an empty body still has an output buffer.
        Bytes inflated(c.size + 1);
        stream.next_in = const_cast<Bytef*>(body.data());
        stream.avail_in = static_cast<uInt>(body.size());
        stream.next_out = inflated.data();
        stream.avail_out = static_cast<uInt>(inflated.size());
        // Z_STREAM_END comes only when the stream is complete and its checksum matches. Input left
        // over after that would be bytes behind the stream.
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
        EXPECT_EQ(stream.avail_in, 0u);
        inflated.resize(stream.total_out);
        inflateEnd(&stream);
        EXPECT_TRUE(inflated == Bytes(movie.begin() + 8, movie.end()));
    }
}

// The writer's benchmark movie, placements nearly all of it, comes out no
// larger than zlib's strongest deflate makes it, on any number of threads.
TEST(MJSWFCompressorTest, APlacementMovieComesOutNoLargerThanZlibsLevel9)
{
    Bytes movie;
    ASSERT_TRUE(SWFTest::PlacementMovie(1000, 200)->WriteMovie(movie));
    // With at least three blocks' worth of data the movie really is cut, so the size check below
    // includes what the joins cost.
    ASSERT_GE(movie.size(), 3 * MJSWFCompressor::kBlockSize);
    Bytes zlib(compressBound(static_cast<uLong>(movie.size())));
    uLongf zlib_size = static_cast<uLongf>(zlib.size());
    ASSERT_EQ(compress2(zlib.data(), &zlib_size, movie.data() + 8,
                        static_cast<uLong>(movie.size() - 8), 9),
              Z_OK);
    for (unsigned threads : {1u, 2u})
    {
        MJSWFCompressor compressor;
        compressor.SetThreadCount(threads);
        Bytes compressed;
        ASSERT_TRUE(compressor.Compress(movie, compressed));
        // Cutting the body and sharing it among threads must not cost more than zlib's single pass
        // at level 9 gives.
        EXPECT_LE(compressed.size() - 8, zlib_size) << threads << " threads";
    }
}
