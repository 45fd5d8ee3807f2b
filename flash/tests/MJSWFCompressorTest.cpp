#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFOutputFile.h"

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

Bytes Inflate(const Bytes& body, size_t size)
{
    Bytes out(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(out.data(), &length, body.data(), static_cast<uLong>(body.size())), Z_OK);
    out.resize(length);
    return out;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swfzipXXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string Path(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
} // namespace

TEST(MJSWFCompressorTest, KeepsTheHeaderAndDeflatesTheRest)
{
    const Bytes movie = SampleMovie(6);
    Bytes compressed;
    MJSWFCompressor compressor;
    ASSERT_TRUE(compressor.Compress(movie, compressed));
    ASSERT_GT(compressed.size(), 8u);
    EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 3), (Bytes{'C', 'W', 'S'}));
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
    Bytes truncated = SampleMovie(6);
    truncated.pop_back();
    EXPECT_FALSE(compressor.Compress(truncated, out));
    EXPECT_FALSE(compressor.Compress(Bytes{'C', 'W', 'S', 6, 8, 0, 0, 0}, out));
    EXPECT_FALSE(compressor.Compress(Bytes{'F', 'W'}, out));
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

TEST(MJSWFCompressorTest, CompressesFromFileToFileAndReportsFailures)
{
    class Progress : public IMJSWFProgress
    {
    public:
        void SetProgress(int percent) override { last = percent; }
        int last = -1;
    } progress;
    TempFolder folder;
    const Bytes movie = SampleMovie(7);
    {
        std::ofstream out(folder.Path("in.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    MJSWFCompressor compressor(&progress);
    ASSERT_TRUE(compressor.Compress(folder.Path("in.swf").c_str(), folder.Path("out.swf").c_str()));
    EXPECT_EQ(progress.last, 100);
    const Bytes written = ReadFile(folder.Path("out.swf"));
    Bytes expected;
    ASSERT_TRUE(MJSWFCompressor().Compress(movie, expected));
    EXPECT_EQ(written, expected);

    EXPECT_FALSE(
        compressor.Compress(folder.Path("none.swf").c_str(), folder.Path("out2.swf").c_str()));
    EXPECT_NE(compressor.GetErrorText().GetLength(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out2.swf")));
    EXPECT_FALSE(
        compressor.Compress(folder.Path("in.swf").c_str(), folder.Path("no/out.swf").c_str()));
    EXPECT_FALSE(compressor.Compress(folder.Path("").c_str(), folder.Path("out3.swf").c_str()));
}

TEST(MJSWFCompressorTest, AMovieSavedThroughALinkReplacesTheLinkedFile)
{
    TempFolder folder;
    const Bytes movie = SampleMovie(7);
    std::filesystem::create_directory(folder.Path("site"));
    MJString error;
    ASSERT_TRUE(MJSWFWriteWholeFile(folder.Path("site/movie.swf").c_str(), Bytes{1, 2}, error));
    std::filesystem::create_symlink("site/movie.swf", folder.Path("movie.swf"));
    ASSERT_TRUE(MJSWFWriteWholeFile(folder.Path("movie.swf").c_str(), movie, error))
        << static_cast<const char*>(error);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("movie.swf")));
    EXPECT_EQ(ReadFile(folder.Path("site/movie.swf")), movie);
    // Nothing else left beside either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("site")),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")),
                            std::filesystem::directory_iterator()),
              2);
}

// A body of many blocks is deflated in parallel; the file must be one zlib
// stream of the whole body, and the same bytes whatever the number of
// threads, in memory and from file to file.
TEST(MJSWFCompressorTest, ManyBlocksGiveTheSameStreamOnAnyNumberOfThreads)
{
    MJSWFMovie source("", 100, 50, 12, MJSWFColour(0x336699, 255));
    MJSWFSequence* scene = source.AddScene();
    for (int i = 0; i < 40000; ++i)
    {
        MJString label;
        label.Format("frame %d, scene %d, take %d", i, i % 7, (i * 7919) % 10007);
        scene->AddFrame()->SetLabel(label);
    }
    Bytes movie;
    ASSERT_TRUE(source.WriteMovie(movie));
    ASSERT_GT(movie.size(), 5 * MJSWFCompressor::kBlockSize);

    const auto digest = [](const Bytes& bytes)
    {
        return adler32(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())), bytes.data(),
                       static_cast<uInt>(bytes.size()));
    };
    MJSWFCompressor compressor;
    compressor.SetThreadCount(1);
    Bytes first;
    ASSERT_TRUE(compressor.Compress(movie, first));
    EXPECT_EQ(Inflate(Bytes(first.begin() + 8, first.end()), movie.size() - 8),
              Bytes(movie.begin() + 8, movie.end()));
    for (int threads : {0, 2, 3, 8, 0})
    {
        compressor.SetThreadCount(threads);
        Bytes again;
        ASSERT_TRUE(compressor.Compress(movie, again));
        EXPECT_EQ(digest(again), digest(first)) << threads << " threads";
    }

    TempFolder folder;
    {
        std::ofstream out(folder.Path("in.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    for (int threads : {1, 3})
    {
        compressor.SetThreadCount(threads);
        ASSERT_TRUE(
            compressor.Compress(folder.Path("in.swf").c_str(), folder.Path("out.swf").c_str()));
        EXPECT_EQ(digest(ReadFile(folder.Path("out.swf"))), digest(first)) << threads;
    }

    // A file longer or shorter than its length field is refused.
    movie.push_back(0);
    {
        std::ofstream out(folder.Path("long.swf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<long>(movie.size()));
    }
    EXPECT_FALSE(
        compressor.Compress(folder.Path("long.swf").c_str(), folder.Path("out2.swf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out2.swf")));
}
