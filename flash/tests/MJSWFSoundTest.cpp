#include "flash/MJSWFSound.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFSprite.h"

#include "SWFTestReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A PCM wave file; sample i of every channel is i & 0xFF (8 bits) or i (16 bits).
Bytes Wave(int rate, int channels, int bits, uint32_t samples)
{
    Bytes data;
    for (uint32_t i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            bits == 8 ? data.push_back(static_cast<uint8_t>(i)) : Put16(data, i);
    Bytes b = {'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + 8 + 2 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    Put32(b, 1); // an odd-sized chunk to skip, padded
    b.push_back(0);
    b.push_back(0);
    b.insert(b.end(), {'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint32_t>(channels * bits / 8));
    Put16(b, static_cast<uint32_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swfsoundXXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string Path(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
} // namespace

TEST(MJSWFSoundTest, EventSoundKeepsThePCMSamples)
{
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound());
    ASSERT_TRUE(sound->LoadWave(Wave(22050, 2, 16, 3)));
    EXPECT_EQ(sound->GetSampleCount(), 3u);
    MJSWFFile file(6);
    ASSERT_TRUE(file.Define(sound.Get()));
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    const auto tags = SWFTest::ReadTags(r, file.GetOutput().GetSize());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 14u);
    EXPECT_EQ(tags[0].body, (Bytes{1, 0, 0x3B, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 0, 2, 0}));
}

TEST(MJSWFSoundTest, OtherRatesAreResampledToTheNearestOfTheFormats)
{
    MJSWFSound sound;
    ASSERT_TRUE(sound.LoadWave(Wave(16000, 1, 8, 1600)));
    EXPECT_EQ(sound.GetSampleRate(), 11025);
    EXPECT_EQ(sound.GetSampleCount(), 1103u);
    EXPECT_EQ(sound.GetRateCode(), 1);
    ASSERT_TRUE(sound.LoadWave(Wave(48000, 1, 8, 10)));
    EXPECT_EQ(sound.GetSampleRate(), 44100);
}

TEST(MJSWFSoundTest, StreamingFramesAndBlocks)
{
    MJSWFSound sound;
    ASSERT_TRUE(sound.LoadWave(Wave(22050, 1, 16, 22050)));
    EXPECT_EQ(sound.GetNumberStreamingFrames(12), 12);
    EXPECT_EQ(sound.GetNumberStreamingFrames(25), 25);
    EXPECT_EQ(sound.GetNumberStreamingFrames(0), 0);
    uint32_t first, end;
    sound.GetBlockRange(1, 12, first, end);
    EXPECT_EQ(first, 1837u);
    EXPECT_EQ(end, 3675u);
    sound.GetBlockRange(20, 12, first, end);
    EXPECT_EQ(first, end);
}

TEST(MJSWFSoundTest, StreamBlocksGoIntoTheirFramesAfterTheHead)
{
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound());
    ASSERT_TRUE(sound->LoadWave(Wave(11025, 1, 8, 1500)));
    MJSWFMovie movie("", 10, 10, 11, MJSWFColour());
    MJSWFSequence* scene = movie.AddScene();
    for (int i = 0; i < 3; ++i)
        scene->AddFrame();
    const int frames = sound->GetNumberStreamingFrames(11);
    EXPECT_EQ(frames, 2);
    for (int i = 0; i < frames; ++i)
    {
        MJAutoInterface2<MJSWFSoundStreamBlock> block(new MJSWFSoundStreamBlock(sound.Get()));
        EXPECT_TRUE(scene->AddStreamingSound(block.Get(), i));
    }
    MJAutoInterface2<MJSWFSoundStreamBlock> late(new MJSWFSoundStreamBlock(sound.Get()));
    EXPECT_FALSE(scene->AddStreamingSound(late.Get(), 3)); // no such frame
    Bytes bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes)) << static_cast<const char*>(movie.GetErrorText());
    const auto tags = SWFTest::ReadMovie(bytes).tags;
    ASSERT_EQ(tags.size(), 8u);
    EXPECT_EQ(tags[1].code, 45u);
    EXPECT_EQ(tags[1].body, (Bytes{0x04, 0x34, 0xEA, 0x03})); // 11 kHz, 8-bit mono; 1002
    EXPECT_EQ(tags[2].code, 19u);
    EXPECT_EQ(tags[2].body.size(), 1002u);
    EXPECT_EQ(tags[2].body[5], 5);
    EXPECT_EQ(tags[4].code, 19u);
    EXPECT_EQ(tags[4].body.size(), 498u);
    EXPECT_EQ(tags[6].code, 1u); // the third frame has nothing left
}

TEST(MJSWFSoundTest, FilesThatAreNotPCMWavesAreRefused)
{
    MJSWFSound sound;
    Bytes compressed = Wave(22050, 1, 16, 4);
    compressed[8 + 4 + 8 + 2 + 8] = 2; // ADPCM
    Bytes cut = Wave(22050, 1, 16, 4);
    for (int i = 0; i < 3; ++i)
        cut.pop_back();
    const Bytes cases[] = {Bytes{'R', 'I', 'F', 'F'}, Wave(22050, 3, 16, 4), Wave(22050, 1, 24, 4),
                           compressed, cut};
    for (const Bytes& bytes : cases)
    {
        EXPECT_FALSE(sound.LoadWave(bytes));
        EXPECT_NE(sound.GetErrorText().GetLength(), 0u);
    }
    MJAutoInterface2<MJSWFSound> empty(new MJSWFSound());
    MJSWFFile file(6);
    EXPECT_FALSE(file.Define(empty.Get()));
}

TEST(MJSWFSoundTest, ResourceManagerGivesOneSoundPerFile)
{
    TempFolder folder;
    const std::string path = folder.Path("a.wav");
    const Bytes wave = Wave(44100, 1, 16, 10);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<long>(wave.size()));
    MJSWFResourceManager manager(nullptr);
    const auto sound = manager.GetSound(path.c_str(), 5);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(manager.GetSound(path.c_str(), 5), sound);
    EXPECT_EQ(manager.GetSound(folder.Path("none.wav").c_str(), 5), nullptr);
    EXPECT_NE(manager.GetErrorText().GetLength(), 0u);
}

namespace
{
// Marks every streaming tag it is given: the head's samples per frame become
// 0x1234, every block grows by the byte 0x7F.
class PatchingMovie : public MJSWFMovie
{
public:
    PatchingMovie() : MJSWFMovie("", 10, 10, 11, MJSWFColour()) {}
    void PatchStreamingTag(MJFTag& tag) override
    {
        m_seen.push_back(tag.GetCode());
        std::vector<uint8_t>& body = tag.GetBody();
        if (tag.GetCode() == MJFTag::kSoundStreamHead2 && body.size() == 4)
        {
            body[2] = 0x34;
            body[3] = 0x12;
        }
        else
            body.push_back(0x7F);
    }
    std::vector<unsigned> m_seen;
};
} // namespace

TEST(MJSWFSoundTest, ADerivedMovieAdjustsEachStreamingTagOnce)
{
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound());
    ASSERT_TRUE(sound->LoadWave(Wave(11025, 1, 8, 1500)));
    PatchingMovie movie;
    MJSWFSequence* scene = movie.AddScene();
    scene->AddFrame();
    scene->AddFrame();
    // A sprite streams the sound's first block as well.
    MJAutoInterface2<MJSWFSprite> sprite(new MJSWFSprite());
    sprite->AddFrame();
    MJAutoInterface2<MJSWFSoundStreamBlock> sprite_block(new MJSWFSoundStreamBlock(sound.Get()));
    ASSERT_TRUE(sprite->GetFrame(0)->AddStreamingSound(sprite_block.Get(), 0));
    scene->GetFrame(0)->PlaceObject(sprite.Get(), 1, {}, -1, -1, nullptr, {});
    for (int i = 0; i < 2; ++i)
    {
        MJAutoInterface2<MJSWFSoundStreamBlock> block(new MJSWFSoundStreamBlock(sound.Get()));
        ASSERT_TRUE(scene->AddStreamingSound(block.Get(), i));
    }
    Bytes bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes)) << static_cast<const char*>(movie.GetErrorText());
    // The sprite's head and block, then the main timeline's.
    EXPECT_EQ(movie.m_seen, (std::vector<unsigned>{45, 19, 45, 19, 19}));

    const auto tags = SWFTest::ReadMovie(bytes).tags;
    std::vector<SWFTest::Tag> streamed;
    for (const auto& tag : tags)
    {
        if (tag.code == 39)
        {
            SWFTest::BitReader r(tag.body.data() + 4, tag.body.size() - 4);
            for (auto& inner : SWFTest::ReadTags(r, tag.body.size() - 4))
                if (inner.code == 45 || inner.code == 19)
                    streamed.push_back(std::move(inner));
        }
        if (tag.code == 45 || tag.code == 19)
            streamed.push_back(tag);
    }
    ASSERT_EQ(streamed.size(), 5u);
    for (size_t i : {0u, 2u})
        EXPECT_EQ(streamed[i].body, (Bytes{0x04, 0x34, 0x34, 0x12}));
    for (auto [i, size] : {std::pair<size_t, size_t>{1, 1003}, {3, 1003}, {4, 499}})
    {
        ASSERT_EQ(streamed[i].body.size(), size);
        EXPECT_EQ(streamed[i].body.back(), 0x7F);
    }
}
