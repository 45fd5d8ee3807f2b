#include "MJSndLib2/MJSoundConversionStream.h"

#include "MJWaveCodingSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace MJSoundTest;

namespace
{
MJWaveFormatPtr Pcm(uint32_t rate, uint16_t channels, uint16_t bits)
{
    return MJWaveFormatPtr(MJWaveFormatFromAudio(MJAudioFormat::MakePCM(rate, channels, bits)));
}

MJWaveFormatPtr Float(uint32_t rate, uint16_t channels)
{
    return MJWaveFormatPtr(MJWaveFormatFromAudio(MJAudioFormat::MakeFloat(rate, channels)));
}

template <typename T> std::vector<uint8_t> Bytes(const std::vector<T>& values)
{
    std::vector<uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// Converts in one call, by default as the whole stream; answers the produced bytes.
std::vector<uint8_t> ConvertAll(MJSoundConversionStream& stream, const std::vector<uint8_t>& in,
                                bool end = true)
{
    std::vector<uint8_t> out(stream.GetOutputSize(static_cast<uint32_t>(in.size())));
    uint32_t produced = 0;
    EXPECT_EQ(stream.Convert(in.data(), static_cast<uint32_t>(in.size()), out.data(),
                             static_cast<uint32_t>(out.size()), &produced, end),
              1);
    out.resize(produced);
    return out;
}

std::vector<int16_t> Sine(double frequency, uint32_t rate, size_t frames, double amplitude)
{
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::lround(
            amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate)));
    return out;
}

int RisingZeroCrossings(const std::vector<int16_t>& samples)
{
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}
} // namespace

TEST(MJSoundConversionStreamTest, SampleSizesConvertBothWays)
{
    std::vector<int16_t> values{0, 1, -1, 256, -256, 32767, -32768, 12345};
    std::vector<uint8_t> in = Bytes(values);
    struct Case
    {
        const char* name;
        MJWaveFormatPtr middle;
    } cases[] = {
        {"24-bit", Pcm(8000, 1, 24)},
        {"32-bit", Pcm(8000, 1, 32)},
        {"float", Float(8000, 1)},
    };
    MJWaveFormatPtr pcm16 = Pcm(8000, 1, 16);
    for (const Case& c : cases)
    {
        // Every wider format holds 16-bit samples exactly: there and back is identity.
        MJSoundConversionStream there(pcm16.get(), c.middle.get());
        MJSoundConversionStream back(c.middle.get(), pcm16.get());
        ASSERT_EQ(there.StreamOpen(), 1) << c.name;
        ASSERT_EQ(back.StreamOpen(), 1) << c.name;
        EXPECT_EQ(there.GetIntermediateFormat(), nullptr);
        EXPECT_EQ(there.GetOpenStreamCount(), 1);
        std::vector<uint8_t> wide = ConvertAll(there, in);
        EXPECT_EQ(wide.size(), values.size() * c.middle->nBlockAlign) << c.name;
        EXPECT_EQ(ConvertAll(back, wide), in) << c.name;
    }

    // 8-bit unsigned: 0x80 is silence; 16 → 8 rounds to the nearest step.
    MJWaveFormatPtr pcm8 = Pcm(8000, 1, 8);
    MJSoundConversionStream down(pcm16.get(), pcm8.get());
    ASSERT_EQ(down.StreamOpen(), 1);
    std::vector<uint8_t> eight =
        ConvertAll(down, Bytes(std::vector<int16_t>{0, 32767, -32768, 256, 127, -129}));
    EXPECT_EQ(eight, (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x81, 0x80, 0x7F}));
    MJSoundConversionStream up(pcm8.get(), pcm16.get());
    ASSERT_EQ(up.StreamOpen(), 1);
    EXPECT_EQ(ConvertAll(up, std::vector<uint8_t>{0x80, 0xFF, 0x00}),
              Bytes(std::vector<int16_t>{0, 32512, -32768}));

    // 24-bit byte order, float clipping.
    MJWaveFormatPtr pcm24 = Pcm(8000, 1, 24);
    MJSoundConversionStream to24(pcm16.get(), pcm24.get());
    ASSERT_EQ(to24.StreamOpen(), 1);
    EXPECT_EQ(ConvertAll(to24, Bytes(std::vector<int16_t>{0x1234, -2})),
              (std::vector<uint8_t>{0x00, 0x34, 0x12, 0x00, 0xFE, 0xFF}));
    MJWaveFormatPtr flt = Float(8000, 1);
    MJSoundConversionStream clip(flt.get(), pcm16.get());
    ASSERT_EQ(clip.StreamOpen(), 1);
    EXPECT_EQ(ConvertAll(clip, Bytes(std::vector<float>{2.0f, -2.0f, 0.5f, NAN})),
              Bytes(std::vector<int16_t>{32767, -32768, 16384, 0}));
}

TEST(MJSoundConversionStreamTest, ChannelsAreRepeatedOrAveraged)
{
    MJWaveFormatPtr mono = Pcm(11025, 1, 16), stereo = Pcm(11025, 2, 16);
    MJSoundConversionStream widen(mono.get(), stereo.get());
    ASSERT_EQ(widen.StreamOpen(), 1);
    EXPECT_EQ(ConvertAll(widen, Bytes(std::vector<int16_t>{5, -7})),
              Bytes(std::vector<int16_t>{5, 5, -7, -7}));
    MJSoundConversionStream narrow(stereo.get(), mono.get());
    ASSERT_EQ(narrow.StreamOpen(), 1);
    EXPECT_EQ(ConvertAll(narrow, Bytes(std::vector<int16_t>{100, 300, -1000, 1000})),
              Bytes(std::vector<int16_t>{200, 0}));
}

TEST(MJSoundConversionStreamTest, HalvingTheRateKeepsTheFrequencyWithNoStepAtBlockBoundaries)
{
    const size_t frames = 44100;
    std::vector<int16_t> sine = Sine(1000, 44100, frames, 20000);
    std::vector<uint8_t> in = Bytes(sine);
    MJWaveFormatPtr from = Pcm(44100, 1, 16), to = Pcm(22050, 1, 16);

    MJSoundConversionStream whole(from.get(), to.get());
    ASSERT_EQ(whole.StreamOpen(), 1);
    std::vector<uint8_t> once = ConvertAll(whole, in);
    ASSERT_EQ(once.size(), 22050u * 2);
    std::vector<int16_t> out(once.size() / 2);
    std::memcpy(out.data(), once.data(), once.size());
    // One second of 1000 Hz: a thousand periods, give or take the one at the edge.
    EXPECT_NEAR(RisingZeroCrossings(out), 1000, 1);
    // Every output sample is the input sample at twice its index.
    for (size_t i = 0; i < out.size(); i += 997)
        EXPECT_EQ(out[i], sine[2 * i]);

    // Converted block by block (odd sizes that cut frames at odd places), the
    // result is the same sound with no step where the blocks meet.
    for (uint32_t rate : {22050u, 32000u, 48000u})
    {
        MJWaveFormatPtr target = Pcm(rate, 1, 16);
        MJSoundConversionStream reference(from.get(), target.get());
        MJSoundConversionStream blocks(from.get(), target.get());
        ASSERT_EQ(reference.StreamOpen(), 1);
        ASSERT_EQ(blocks.StreamOpen(), 1);
        std::vector<uint8_t> expected = ConvertAll(reference, in);
        std::vector<uint8_t> joined;
        size_t at = 0;
        const size_t sizes[] = {2 * 1001, 2 * 7, 2 * 4410, 2 * 1, 2 * 333};
        for (int i = 0; at < in.size(); ++i)
        {
            size_t size = std::min(sizes[i % 5], in.size() - at);
            std::vector<uint8_t> block(in.begin() + static_cast<std::ptrdiff_t>(at),
                                       in.begin() + static_cast<std::ptrdiff_t>(at + size));
            std::vector<uint8_t> part = ConvertAll(blocks, block, at + size == in.size());
            joined.insert(joined.end(), part.begin(), part.end());
            at += size;
        }
        EXPECT_EQ(joined, expected) << rate;
        std::vector<int16_t> samples(joined.size() / 2);
        std::memcpy(samples.data(), joined.data(), joined.size());
        EXPECT_NEAR(RisingZeroCrossings(samples), 1000, 1) << rate;
        // No jump larger than the sine's own steepest step at this rate.
        double steepest = 20000 * 2 * M_PI * 1000 / rate;
        for (size_t i = 1; i < samples.size(); ++i)
            ASSERT_LE(std::abs(samples[i] - samples[i - 1]), steepest + 2) << rate << " at " << i;
    }
}

TEST(MJSoundConversionStreamTest, SizeQueriesBoundWhatConvertProduces)
{
    MJWaveFormatPtr from = Pcm(44100, 2, 16), to = Pcm(22050, 1, 8);
    MJSoundConversionStream stream(from.get(), to.get());
    EXPECT_EQ(stream.GetOutputSize(4000), 0u) << "nothing open yet";
    ASSERT_EQ(stream.StreamOpen(), 1);
    EXPECT_EQ(stream.GetOutputSize(4000), 500u); // 1000 frames → 500
    EXPECT_EQ(stream.GetSourceSize(500), 4000u);
    EXPECT_EQ(stream.GetOutputSize(0), 0u);
    EXPECT_EQ(stream.GetOutputSize(0xFFFFFFFF), 0x20000000u);

    // The destination is sized by the query; what was not produced is silence.
    std::vector<uint8_t> in(4000, 0);
    std::vector<uint8_t> out(stream.GetOutputSize(4000), 0x11);
    uint32_t produced = 0;
    ASSERT_EQ(
        stream.Convert(in.data(), 4000, out.data(), static_cast<uint32_t>(out.size()), &produced),
        1);
    EXPECT_EQ(produced, 500u);

    // A destination too small for the result is a failure, not a short success.
    uint32_t small = 0;
    EXPECT_EQ(stream.Convert(in.data(), 4000, out.data(), 100, &small), 0);
    EXPECT_EQ(small, 0u);
}

TEST(MJSoundConversionStreamTest, AStreamsEndGivesEveryFrameOfItsLength)
{
    // A whole stream of n frames at rate a gives ceil(n × b / a) frames at
    // rate b, the frames after the last input position holding the last
    // sample; the size query answers exactly that, also at equal rates. In
    // blocks, the last one marked as the end, the sum is the same, and a
    // stream ended once starts again from its first frame.
    const struct
    {
        uint32_t from, to, frames, expected;
    } cases[] = {
        {22050, 44100, 22050, 44100}, {44100, 44100, 1000, 1000}, {44100, 22050, 1001, 501},
        {8000, 44100, 8000, 44100},   {11025, 44100, 3, 12},      {44100, 8000, 441, 80},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " → " << c.to << ", " << c.frames);
        MJWaveFormatPtr from = Pcm(c.from, 1, 16), to = Pcm(c.to, 1, 16);
        std::vector<int16_t> ramp(c.frames);
        for (uint32_t i = 0; i < c.frames; ++i)
            ramp[i] = static_cast<int16_t>(10 * i + 10);
        std::vector<uint8_t> in = Bytes(ramp);
        MJSoundConversionStream whole(from.get(), to.get());
        ASSERT_EQ(whole.StreamOpen(), 1);
        EXPECT_EQ(whole.GetOutputSize(static_cast<uint32_t>(in.size())), c.expected * 2);
        for (int pass = 0; pass < 2; ++pass)
        {
            std::vector<uint8_t> out = ConvertAll(whole, in);
            ASSERT_EQ(out.size(), c.expected * 2) << "pass " << pass;
            int16_t first, last;
            std::memcpy(&first, out.data(), 2);
            std::memcpy(&last, out.data() + out.size() - 2, 2);
            EXPECT_EQ(first, ramp.front());
            if (c.to >= c.from)
            {
                EXPECT_EQ(last, ramp.back());
            }
        }
        MJSoundConversionStream blocks(from.get(), to.get());
        ASSERT_EQ(blocks.StreamOpen(), 1);
        size_t total = 0;
        for (size_t at = 0; at < in.size(); at += 2 * 7)
        {
            size_t size = std::min<size_t>(2 * 7, in.size() - at);
            std::vector<uint8_t> block(in.begin() + static_cast<std::ptrdiff_t>(at),
                                       in.begin() + static_cast<std::ptrdiff_t>(at + size));
            total += ConvertAll(blocks, block, at + size == in.size()).size();
        }
        EXPECT_EQ(total, c.expected * 2);
    }
}

TEST(MJSoundConversionStreamTest, OpenAndCloseCountAndUndecodableSourcesFail)
{
    MJWaveFormatPtr pcm = Pcm(22050, 1, 16);
    MJSoundConversionStream stream(pcm.get(), pcm.get());
    uint8_t byte[2] = {0, 0};
    EXPECT_EQ(stream.Convert(byte, 2, byte, 2), 0) << "not open";
    ASSERT_EQ(stream.StreamOpen(), 1);
    EXPECT_EQ(stream.StreamClose(), 1);
    EXPECT_EQ(stream.GetOpenStreamCount(), 0);
    EXPECT_EQ(stream.Convert(byte, 2, byte, 2), 0);
    ASSERT_EQ(stream.StreamOpen(), 1) << "open again after a close";

    // A coding with no decoder: no converter goes straight to PCM, so the
    // intermediate 16-bit format at the source's rate and channels is built,
    // and the open fails, also when tried again.
    CodingFormat mpeg = G711Format(0x55, 22050, 2);
    mpeg.Get()->nBlockAlign = 1;
    MJWaveFormatPtr target = Pcm(44100, 2, 16);
    MJSoundConversionStream compressed(mpeg.Get(), target.get());
    ASSERT_NE(compressed.GetIntermediateFormat(), nullptr);
    EXPECT_EQ(compressed.GetIntermediateFormat()->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(compressed.GetIntermediateFormat()->nChannels, 2);
    EXPECT_EQ(compressed.GetIntermediateFormat()->nSamplesPerSec, 22050u);
    EXPECT_EQ(compressed.GetIntermediateFormat()->nBlockAlign, 4);
    EXPECT_EQ(compressed.GetIntermediateFormat()->nAvgBytesPerSec, 88200u);
    EXPECT_EQ(compressed.StreamOpen(), 0);
    EXPECT_EQ(compressed.StreamOpen(), 0);
    EXPECT_EQ(compressed.GetOutputSize(1024), 0u);

    // A malformed compressed format fails the same way.
    CodingFormat noTable = MsAdpcmFormat(22050, 1, 256, 500, 0);
    MJSoundConversionStream malformed(noTable.Get(), target.get());
    EXPECT_EQ(malformed.StreamOpen(), 0);
}

TEST(MJSoundConversionStreamTest, ACompressedSourceGoesStraightToItsOwnPcm)
{
    // 16-bit PCM at the coding's rate and channels is what its decoder gives:
    // one stream, no intermediate format.
    CodingFormat ima = ImaFormat(11025, 1, 8, 9);
    MJWaveFormatPtr own = Pcm(11025, 1, 16);
    MJSoundConversionStream stream(ima.Get(), own.get());
    EXPECT_EQ(stream.GetIntermediateFormat(), nullptr);
    ASSERT_EQ(stream.StreamOpen(), 1);
    EXPECT_EQ(stream.GetOpenStreamCount(), 1);
    std::vector<uint8_t> block = ImaMonoBlock();
    EXPECT_EQ(Samples(ConvertAll(stream, block, false)), ImaMonoSamples());

    // A block the decoder refuses fails the conversion and leaves silence.
    std::vector<uint8_t> bad = block;
    bad[2] = 200;
    std::vector<uint8_t> out(18, 0x55);
    uint32_t produced = 7;
    EXPECT_EQ(stream.Convert(bad.data(), 8, out.data(), 18, &produced), 0);
    EXPECT_EQ(produced, 0u);
    EXPECT_EQ(out, std::vector<uint8_t>(18, 0));

    // Whole blocks answer exactly; a source size asked for an output that
    // ends inside a block answers the whole blocks before it.
    CodingFormat big = ImaFormat(22050, 2, 2048, 2041);
    MJWaveFormatPtr bigOwn = Pcm(22050, 2, 16);
    MJSoundConversionStream sizes(big.Get(), bigOwn.get());
    ASSERT_EQ(sizes.StreamOpen(), 1);
    EXPECT_EQ(sizes.GetOutputSize(3 * 2048), 3u * 2041 * 4);
    EXPECT_EQ(sizes.GetSourceSize(3 * 2041 * 4), 3u * 2048);
    EXPECT_EQ(sizes.GetSourceSize(3 * 2041 * 4 - 4), 2u * 2048);
    EXPECT_EQ(sizes.GetSourceSize(2040 * 4), 0u) << "less than one block";
    // A cut last block: its header's frame and 8 frames per whole group.
    EXPECT_EQ(sizes.GetOutputSize(2048 + 8 + 20), (2041u + 1 + 16) * 4);
}

TEST(MJSoundConversionStreamTest, ACompressedSourceReachesAnotherRateThroughTheIntermediate)
{
    // Each coding at 11025 Hz to 22050 Hz: decoded to 16-bit PCM at 11025 Hz,
    // then doubled, so every other output frame is a decoded sample.
    struct Case
    {
        const char* name;
        CodingFormat format;
        std::vector<uint8_t> data;
        std::vector<int16_t> decoded;
    };
    Case cases[] = {
        {"IMA ADPCM", ImaFormat(11025, 1, 8, 9), ImaMonoBlock(), ImaMonoSamples()},
        {"MS ADPCM",
         MsAdpcmFormat(11025, 1, 9, 6),
         MsAdpcmMonoBlock(),
         {50, 100, 166, 264, 346, 540}},
        {"µ-law",
         G711Format(WAVE_FORMAT_MULAW, 11025, 1),
         {0xFF, 0x80, 0xCF, 0x4F},
         {0, 32124, 924, -924}},
        {"A-law", G711Format(WAVE_FORMAT_ALAW, 11025, 1), {0xD5, 0xAA, 0xC5}, {8, 32256, 264}},
    };
    MJWaveFormatPtr target = Pcm(22050, 1, 16);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJSoundConversionStream stream(c.format.Get(), target.get());
        ASSERT_NE(stream.GetIntermediateFormat(), nullptr);
        ASSERT_EQ(stream.StreamOpen(), 1);
        EXPECT_EQ(stream.GetOpenStreamCount(), 2);
        const uint32_t size = static_cast<uint32_t>(c.data.size());
        EXPECT_EQ(stream.GetOutputSize(size), c.decoded.size() * 4);
        std::vector<int16_t> out = Samples(ConvertAll(stream, c.data));
        ASSERT_EQ(out.size(), c.decoded.size() * 2);
        for (size_t i = 0; i < c.decoded.size(); ++i)
        {
            EXPECT_EQ(out[2 * i], c.decoded[i]) << i;
            if (i + 1 < c.decoded.size())
            {
                EXPECT_EQ(out[2 * i + 1], std::nearbyint(0.5 * (c.decoded[i] + c.decoded[i + 1])))
                    << i;
            }
        }
        EXPECT_EQ(stream.StreamClose(), 1);
        EXPECT_EQ(stream.GetOpenStreamCount(), 0);
    }

    // Another sample type at the same rate goes through the intermediate too.
    CodingFormat muLaw = G711Format(WAVE_FORMAT_MULAW, 8000, 1);
    MJWaveFormatPtr flt = Float(8000, 1);
    MJSoundConversionStream toFloat(muLaw.Get(), flt.get());
    ASSERT_EQ(toFloat.StreamOpen(), 1);
    EXPECT_EQ(toFloat.GetOpenStreamCount(), 2);
    EXPECT_EQ(ConvertAll(toFloat, {0x80, 0xFF}), Bytes(std::vector<float>{32124 / 32768.0f, 0.0f}));
}
