/*
 * Checks how sound files become SWF sound data: loading and resampling, event sounds in a single
 * tag, streamed sounds cut into one block per frame, and the refusal of bad input. Wave builds PCM
 * files in memory whose samples equal their index, so a byte in the output tells which sample it
 * came from. WriteSoundFile has libsndfile write the other formats to a test folder, from where
 * the resource manager loads them. Written files and movies are split into tags again with
 * SWFTestReader. PatchingMovie overrides a hook of the movie and records the streaming tags that
 * pass through it.
 */
#include "flash/MJSWFSound.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFSprite.h"

#include "SWFTestReader.h"
#include "platform/audio/MJAudioMediaFile.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

// RIFF numbers have their low byte first: 0x1234 becomes 34 12 00 00.
void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Only the low 16 bits are kept, which also lets negative samples through: -2000 becomes 30 F8.
void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A PCM wave file; sample i of every channel is i & 0xFF (8 bits) or i (16 bits).
Bytes Wave(int rate, int channels, int bits, uint32_t samples)
{
    Bytes data;
    // Channels are the inner loop because wave files interleave them, one value per channel for
    // each sample.
    for (uint32_t i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            bits == 8 ? data.push_back(static_cast<uint8_t>(i)) : Put16(data, i);
    Bytes b = {'R', 'I', 'F', 'F'};
    // In order: the word WAVE, the format chunk's head and body, the heads of the LIST and data
    // chunks, the LIST body with its padding, and the samples.
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + 8 + 2 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    Put32(b, 1); // an odd-sized chunk to skip, padded
    // One byte is declared but two are written, since chunks start at even offsets. A loader that
    // skipped only the declared size would look for the format chunk one byte too early.
    b.push_back(0);
    b.push_back(0);
    b.insert(b.end(), {'f', 'm', 't', ' '});
    Put32(b, 16);
    // 1 stands for PCM. The code lands at offset 30, where the test for refused files overwrites
    // it.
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
    // The id 1, a format byte, the count 3 in four bytes, then left and right of samples 0, 1 and
    // 2. In 0x3B the upper four bits are 3 for uncompressed little-endian samples, the next two
    // are rate code 2 for 22050 Hz, and the last two stand for 16 bits and stereo.
    EXPECT_EQ(tags[0].body, (Bytes{1, 0, 0x3B, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 0, 2, 0}));
}

TEST(MJSWFSoundTest, OtherRatesAreResampledToTheNearestOfTheFormats)
{
    MJSWFSound sound;
    ASSERT_TRUE(sound.LoadWave(Wave(16000, 1, 8, 1600)));
    // 16000 is 4975 away from 11025 but 6050 away from 22050. The 1600 samples become 1102.5,
    // rounded up to 1103.
    EXPECT_EQ(sound.GetSampleRate(), 11025);
    EXPECT_EQ(sound.GetSampleCount(), 1103u);
    EXPECT_EQ(sound.GetRateCode(), 1);
    // Loading again replaces the earlier sound and its rate.
    ASSERT_TRUE(sound.LoadWave(Wave(48000, 1, 8, 10)));
    EXPECT_EQ(sound.GetSampleRate(), 44100);
}

TEST(MJSWFSoundTest, StreamingFramesAndBlocks)
{
    MJSWFSound sound;
    ASSERT_TRUE(sound.LoadWave(Wave(22050, 1, 16, 22050)));
    // The sound lasts one second, so it fills as many frames as the movie shows in a second. A
    // frame rate of 0 has to give 0 frames.
    EXPECT_EQ(sound.GetNumberStreamingFrames(12), 12);
    EXPECT_EQ(sound.GetNumberStreamingFrames(25), 25);
    EXPECT_EQ(sound.GetNumberStreamingFrames(0), 0);
    uint32_t first, end;
    sound.GetBlockRange(1, 12, first, end);
    // A frame takes 22050 / 12 = 1837.5 samples. Block 1 starts at 1837.5, cut to 1837, and ends
    // at 3675. Adding up a rounded length of 1837 would give 3674 and let the sound drift from the
    // frames.
    EXPECT_EQ(first, 1837u);
    EXPECT_EQ(end, 3675u);
    sound.GetBlockRange(20, 12, first, end);
    // Frame 20 lies past the end of the sound, so its range is empty.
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
    // 11025 / 11 is about 1002.3 samples a frame, so 1500 samples fill one frame and part of a
    // second.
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
    // One tag before the head, the head, a block and a frame end for each of two frames, the third
    // frame's end, and the end tag.
    ASSERT_EQ(tags.size(), 8u);
    EXPECT_EQ(tags[1].code, 45u);
    EXPECT_EQ(tags[1].body, (Bytes{0x04, 0x34, 0xEA, 0x03})); // 11 kHz, 8-bit mono; 1002
    EXPECT_EQ(tags[2].code, 19u);
    EXPECT_EQ(tags[2].body.size(), 1002u);
    // Sample 5 has the value 5, so the block's samples start at its very first byte.
    EXPECT_EQ(tags[2].body[5], 5);
    EXPECT_EQ(tags[4].code, 19u);
    // What the first block's 1002 samples leave of the 1500.
    EXPECT_EQ(tags[4].body.size(), 498u);
    EXPECT_EQ(tags[6].code, 1u); // the third frame has nothing left
}

TEST(MJSWFSoundTest, FilesThatAreNotSoundsAreRefused)
{
    MJSWFSound sound;
    // ADPCM declared over a format block without the coding's own fields.
    Bytes compressed = Wave(22050, 1, 16, 4);
    // The sum walks past the RIFF head, WAVE, the LIST chunk's head and padded body, and the
    // format chunk's head, to the format code at 30. 2 is the code for ADPCM.
    compressed[8 + 4 + 8 + 2 + 8] = 2;
    // A format chunk cut short, and a samples chunk with not one sample.
    Bytes cut = Wave(22050, 1, 16, 4);
    // Leaves 10 of the format chunk's 16 bytes.
    cut.resize(12 + 8 + 2 + 8 + 10);
    Bytes silent = Wave(22050, 1, 16, 4);
    // The four samples are the last eight bytes; taking seven away leaves half a sample.
    silent.resize(silent.size() - 7);
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    const Bytes cases[] = {Bytes{'R', 'I', 'F', 'F'}, compressed, cut, silent, text, Bytes{}};
    for (const Bytes& bytes : cases)
    {
        EXPECT_FALSE(sound.LoadWave(bytes, "x.wav"));
        EXPECT_NE(sound.GetErrorText().GetLength(), 0u);
    }
    // A sound that never loaded anything has nothing to define, so the file has to refuse it.
    MJAutoInterface2<MJSWFSound> empty(new MJSWFSound());
    MJSWFFile file(6);
    EXPECT_FALSE(file.Define(empty.Get()));
}

// A file whose samples chunk declares 4 GB but holds 2,000 samples gives the
// movie the 2,000 samples the editor plays from it, with one warning.
TEST(MJSWFSoundTest, ASoundCutShortGivesTheSamplesTheEditorPlays)
{
    OndrelTestFolder folder;
    Bytes bytes = Wave(22050, 1, 16, 2000);
    // Both the RIFF size and the samples chunk's size become 0xF0F0F0F0, which is 4042322160. The
    // second field sits just before the 4000 bytes of samples and is found by counting from the
    // end, so this has to happen before the odd byte is added.
    for (int i = 0; i < 4; ++i)
    {
        bytes[4 + i] = 0xF0;
        bytes[bytes.size() - 4000 - 4 + i] = 0xF0;
    }
    // An odd byte at the end is half a sample.
    bytes.push_back(0x7F);
    const std::string path = folder.Join("cut.wav");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadFile opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound);
    ASSERT_TRUE(sound->LoadFile(path.c_str())) << static_cast<const char*>(sound->GetErrorText());
    EXPECT_EQ(sound->GetSampleCount(), 2000u);
    // 1999 is 0x07CF, low byte first. The last whole sample is intact and the odd byte has not
    // shifted it.
    EXPECT_EQ(sound->GetSampleBytes(1999, 2000), (Bytes{0xCF, 0x07}));
    EXPECT_EQ(std::string(sound->TakeWarningText()),
              "The sound file is cut short: it holds 4000 of the 4042322160 bytes of samples it "
              "declares, and only those are used.");
    // Taking the warning also clears it, so it is reported only once.
    EXPECT_EQ(sound->TakeWarningText().GetLength(), 0u);

    // The editor reads the file through the audio layer.
    MJAudioMediaFile media;
    ASSERT_TRUE(media.Open(path));
    EXPECT_EQ(media.GetFrames(), 2000u);
}

TEST(MJSWFSoundTest, ARateNoSoundHasIsRefusedBeforeResampling)
{
    // 20 KB declared at 1 Hz would become 110 million samples at 5512 Hz.
    MJSWFSound sound;
    // 999 and 384001 lie just outside the accepted range, whose ends 1000 and 384000 are loaded
    // further down.
    for (int rate : {1, 999, 384001})
    {
        EXPECT_FALSE(sound.LoadWave(Wave(rate, 1, 8, 20000))) << rate;
        EXPECT_NE(std::string(sound.GetErrorText()).find("sample rate of " + std::to_string(rate)),
                  std::string::npos)
            << static_cast<const char*>(sound.GetErrorText());
        EXPECT_EQ(sound.GetSampleCount(), 0u);
    }
    // The lowest rate a sound may have: at most 44.1 times the samples.
    ASSERT_TRUE(sound.LoadWave(Wave(1000, 1, 8, 20000)));
    EXPECT_EQ(sound.GetSampleRate(), 5512);
    // 20000 * 5512 / 1000 = 110240.
    EXPECT_EQ(sound.GetSampleCount(), 110240u);
    ASSERT_TRUE(sound.LoadWave(Wave(384000, 1, 8, 3840)));
    EXPECT_EQ(sound.GetSampleRate(), 44100);
}

namespace
{
// A sine of 441 Hz at 22050 Hz in two channels (the right one negated),
// written by libsndfile in the given format; false when this libsndfile
// cannot write it.
bool WriteSoundFile(const std::string& path, int format, std::vector<short>& samples)
{
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    // A tenth of a second. At 22050 Hz a 441 Hz wave repeats every 50 samples, which is the
    // divisor in the sine below.
    const int frames = 2205;
    samples.assign(frames * 2, 0);
    for (int i = 0; i < frames; ++i)
    {
        const auto v = static_cast<short>(std::lround(10000 * std::sin(2 * M_PI * i / 50.0)));
        samples[2 * i] = v;
        samples[2 * i + 1] = static_cast<short>(-v);
    }
    // sf_writef_short counts frames, not single values, so it is compared with 2205 and not 4410.
    // The file is closed before returning even if the write fell short.
    const bool written = sf_writef_short(file, samples.data(), frames) == frames;
    sf_close(file);
    return written;
}
} // namespace

TEST(MJSWFSoundTest, EveryFormatTheAudioLayerReadsIsPublished)
{
    // Lossless codings keep every sample; the others keep the sound: its
    // length, give or take the coder's blocks and delays, and its loudness.
    const struct
    {
        const char* name;
        int format;
        // Set where 16-bit samples must come back bit for bit. The 24-bit file qualifies because
        // widening to 24 bits and narrowing again loses nothing.
        bool lossless;
    } cases[] = {
        {"ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, false},
        {"ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, false},
        {"ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, false},
        {"alaw.wav", SF_FORMAT_WAV | SF_FORMAT_ALAW, false},
        {"24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, true},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, false},
        {"extensible.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, true},
        {"sound.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, true},
        {"sound.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
        {"sound.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
        {"sound.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false},
    };
    OndrelTestFolder folder;
    MJSWFResourceManager manager(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Join(c.name);
        std::vector<short> samples;
        if (!WriteSoundFile(path, c.format, samples))
        {
            // Fails the test but goes on with the next format, whereas a failed ASSERT below ends
            // the whole test.
            ADD_FAILURE() << "libsndfile cannot write " << c.name;
            continue;
        }
        const auto sound = manager.GetSound(path.c_str(), 5);
        ASSERT_NE(sound, nullptr) << static_cast<const char*>(manager.GetErrorText());
        EXPECT_EQ(sound->GetSampleRate(), 22050);
        EXPECT_EQ(sound->GetChannels(), 2);
        EXPECT_EQ(sound->GetBitsPerSample(), 16);
        const uint32_t count = sound->GetSampleCount();
        const Bytes bytes = sound->GetSampleBytes(0, count);
        // A sample here is a left and right pair of two bytes each, hence four bytes per count.
        ASSERT_EQ(bytes.size(), count * 4u);
        // i counts single values, left and right in turn. The cast to int16_t restores the sign:
        // the bytes F0 D8 give -10000.
        auto at = [&](size_t i)
        { return static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
        if (c.lossless)
        {
            ASSERT_EQ(count, 2205u);
            for (size_t i = 0; i < samples.size(); ++i)
                ASSERT_EQ(at(i), samples[i]) << i;
            continue;
        }
        // The count may lie between 1984 and 6301, and the peak must keep more than 7000 of the
        // 10000 written, so silence or a sound at half its level fails.
        EXPECT_GE(count, 2205u * 9 / 10);
        EXPECT_LE(count, 2205u + 4096);
        int16_t peak = 0;
        for (size_t i = 0; i < count * 2u; ++i)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(at(i))));
        EXPECT_GT(peak, 7000);
    }
    // A file that no decoder reads reaches the caller with its reason.
    const std::string junk = folder.Join("junk.wav");
    std::ofstream(junk) << "not a sound at all";
    EXPECT_EQ(manager.GetSound(junk.c_str(), 5), nullptr);
    EXPECT_NE(std::string(manager.GetErrorText()).find("junk.wav"), std::string::npos)
        << static_cast<const char*>(manager.GetErrorText());
}

TEST(MJSWFSoundTest, MoreThanTwoChannelsAreFoldedIntoTwo)
{
    // Channels 0 and 2 make the left, 1 and 3 the right, as means.
    Bytes data;
    // Wave gives every channel the same value, which would hide a wrong pairing. This file is
    // therefore put together by hand with a different value in each channel.
    const int values[4] = {1000, -2000, 3000, 5600};
    for (int i = 0; i < 10; ++i)
        for (int v : values)
            Put16(data, static_cast<uint32_t>(v));
    Bytes b = {'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, 22050);
    // Four channels of two bytes make 8 bytes per sample.
    Put32(b, 22050 * 8);
    Put16(b, 8);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    MJSWFSound sound;
    ASSERT_TRUE(sound.LoadWave(b)) << static_cast<const char*>(sound.GetErrorText());
    EXPECT_EQ(sound.GetChannels(), 2);
    EXPECT_EQ(sound.GetSampleCount(), 10u);
    const Bytes bytes = sound.GetSampleBytes(0, 1);
    EXPECT_EQ(bytes, (Bytes{0xD0, 0x07, 0x08, 0x07})); // 2000 and 1800
}

TEST(MJSWFSoundTest, ResourceManagerGivesOneSoundPerFile)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("a.wav");
    const Bytes wave = Wave(44100, 1, 16, 10);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<long>(wave.size()));
    MJSWFResourceManager manager(nullptr);
    const auto sound = manager.GetSound(path.c_str(), 5);
    ASSERT_NE(sound, nullptr);
    // The very same object has to come back, not an equal copy.
    EXPECT_EQ(manager.GetSound(path.c_str(), 5), sound);
    EXPECT_EQ(manager.GetSound(folder.Join("none.wav").c_str(), 5), nullptr);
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
        // Noted once per call, so a tag passed in twice would show up twice in m_seen.
        m_seen.push_back(tag.GetCode());
        std::vector<uint8_t>& body = tag.GetBody();
        if (tag.GetCode() == MJFTag::kSoundStreamHead2 && body.size() == 4)
        {
            // Bytes 2 and 3 hold the samples per frame, low byte first.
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
    // Placing the sprite makes the movie depend on it, so its definition, with its own head and
    // block, is written ahead of the main timeline's streaming tags.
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
            // A sprite's body opens with its id and its frame count, two bytes each. The sprite's
            // own tags start after these four bytes.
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
    // The blocks hold 1002, 1002 and 498 samples, plus one added byte each. A second pass through
    // the hook would make them 1004, 1004 and 500.
    for (auto [i, size] : {std::pair<size_t, size_t>{1, 1003}, {3, 1003}, {4, 499}})
    {
        ASSERT_EQ(streamed[i].body.size(), size);
        EXPECT_EQ(streamed[i].body.back(), 0x7F);
    }
}
