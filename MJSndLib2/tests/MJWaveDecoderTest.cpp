#include "MJSndLib2/MJWaveDecoder.h"

#include "MJSndLib2/MJFileWaveSource.h"
#include "MJSndLib2/MJSoundConversionStream.h"
#include "MJSoundTestSupport.h"
#include "MJWaveCodingSamples.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace MJSoundTest;

namespace
{
// Decodes the bytes whole; an empty answer when the decoder refuses them.
std::vector<int16_t> DecodeAll(const MJWaveDecoder& decoder, const std::vector<uint8_t>& in,
                               bool* ok = nullptr)
{
    std::vector<uint8_t> out(decoder.CountFrames(in.size()) *
                             decoder.GetOutputFormat().m_blockAlign);
    bool decoded = decoder.Decode(in.data(), in.size(), out.data());
    if (ok)
        *ok = decoded;
    return Samples(out);
}
} // namespace

TEST(MJWaveDecoderTest, G711CodesGiveTheirLinearValues)
{
    // Both signs, the smallest and the largest magnitudes and a middle segment of each law.
    CodingFormat muLaw = G711Format(WAVE_FORMAT_MULAW, 8000, 2);
    std::unique_ptr<MJWaveDecoder> mu = MJWaveDecoder::Create(muLaw.Get());
    ASSERT_NE(mu, nullptr);
    EXPECT_EQ(mu->GetOutputFormat(), MJAudioFormat::MakePCM(8000, 2, 16));
    EXPECT_EQ(DecodeAll(*mu, {0xFF, 0x7F, 0x80, 0x00, 0xF0, 0x70, 0xCF, 0x4F}),
              (std::vector<int16_t>{0, 0, 32124, -32124, 120, -120, 924, -924}));

    CodingFormat aLaw = G711Format(WAVE_FORMAT_ALAW, 8000, 1);
    std::unique_ptr<MJWaveDecoder> a = MJWaveDecoder::Create(aLaw.Get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(DecodeAll(*a, {0xD5, 0x55, 0xAA, 0x2A, 0xC5, 0xF0}),
              (std::vector<int16_t>{8, -8, 32256, -32256, 264, 688}));
    // A frame cut short is no frame.
    CodingFormat stereo = G711Format(WAVE_FORMAT_ALAW, 8000, 2);
    EXPECT_EQ(MJWaveDecoder::Create(stereo.Get())->CountFrames(5), 2u);
}

TEST(MJWaveDecoderTest, ImaAdpcmBlocksDecodeToKnownSamples)
{
    // Mono: the header's sample, then eight codes, low nibble first.
    CodingFormat mono = ImaFormat(11025, 1, 8, 9);
    std::unique_ptr<MJWaveDecoder> decoder = MJWaveDecoder::Create(mono.Get());
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(DecodeAll(*decoder, ImaMonoBlock()), ImaMonoSamples());

    // Stereo: the left channel is the mono block; the right one starts at
    // the top step and saturates on its first code.
    CodingFormat stereo = ImaFormat(11025, 2, 16, 9);
    decoder = MJWaveDecoder::Create(stereo.Get());
    ASSERT_NE(decoder, nullptr);
    std::vector<int16_t> right{32000, 32767, -28669, -24574, -20850, -17465, -14388, -11590, -9047};
    std::vector<int16_t> expected;
    for (size_t i = 0; i < right.size(); ++i)
    {
        expected.push_back(ImaMonoSamples()[i]);
        expected.push_back(right[i]);
    }
    std::vector<uint8_t> block = ImaStereoBlock();
    EXPECT_EQ(DecodeAll(*decoder, block), expected);

    // Two whole blocks and a cut one: the cut block gives its header's frame
    // (8 bytes) but no part of a group of codes (12 bytes still gives one).
    std::vector<uint8_t> data = block;
    data.insert(data.end(), block.begin(), block.end());
    data.insert(data.end(), block.begin(), block.begin() + 12);
    EXPECT_EQ(decoder->CountFrames(data.size()), 19u);
    std::vector<int16_t> decoded = DecodeAll(*decoder, data);
    ASSERT_EQ(decoded.size(), 38u);
    EXPECT_EQ(decoded[36], 0);
    EXPECT_EQ(decoded[37], 32000);
    EXPECT_EQ(decoder->CountFrames(7), 0u) << "less than the headers";
    EXPECT_EQ(decoder->CountBytes(17), 16u) << "whole blocks only";
    EXPECT_EQ(decoder->CountBytes(8), 0u);

    // A step index beyond the table is refused, not read past.
    std::vector<uint8_t> bad = ImaMonoBlock();
    bad[2] = 89;
    bool ok = true;
    DecodeAll(*MJWaveDecoder::Create(mono.Get()), bad, &ok);
    EXPECT_FALSE(ok);
}

TEST(MJWaveDecoderTest, MsAdpcmBlocksDecodeToKnownSamples)
{
    // Mono, predictor 1: the header's older sample first, then the newer,
    // then four codes, high nibble first.
    CodingFormat mono = MsAdpcmFormat(22050, 1, 9, 6);
    std::unique_ptr<MJWaveDecoder> decoder = MJWaveDecoder::Create(mono.Get());
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(DecodeAll(*decoder, MsAdpcmMonoBlock()),
              (std::vector<int16_t>{50, 100, 166, 264, 346, 540}));

    // Stereo: the left channel's step grows after the code −8; the right
    // one's prediction −320 / 256 truncates to −1 (a floor would give −2).
    CodingFormat stereo = MsAdpcmFormat(22050, 2, 16, 4);
    decoder = MJWaveDecoder::Create(stereo.Get());
    ASSERT_NE(decoder, nullptr);
    std::vector<uint8_t> block{0,    3,    16, 0, 20,   0,    0xE8, 0x03,
                               0xFF, 0xFF, 0,  0, 0xFE, 0xFF, 0x00, 0x81};
    EXPECT_EQ(DecodeAll(*decoder, block),
              (std::vector<int16_t>{0, -2, 1000, -1, 1000, -1, 872, 16}));

    // A cut last block: its header and the codes its bytes hold.
    std::vector<uint8_t> data = MsAdpcmMonoBlock();
    std::vector<uint8_t> cut(data.begin(), data.begin() + 8);
    data.insert(data.end(), cut.begin(), cut.end());
    decoder = MJWaveDecoder::Create(mono.Get());
    EXPECT_EQ(DecodeAll(*decoder, data),
              (std::vector<int16_t>{50, 100, 166, 264, 346, 540, 50, 100, 166, 264}));
    EXPECT_EQ(decoder->CountFrames(9 + 6), 6u) << "a cut header gives nothing";

    // A predictor index the table does not have is refused.
    std::vector<uint8_t> bad = MsAdpcmMonoBlock();
    bad[0] = 7;
    bool ok = true;
    DecodeAll(*decoder, bad, &ok);
    EXPECT_FALSE(ok);
}

TEST(MJWaveDecoderTest, MalformedFormatsHaveNoDecoder)
{
    struct Case
    {
        const char* name;
        CodingFormat format;
    };
    std::vector<Case> cases;
    cases.push_back({"µ-law, block align 0", G711Format(WAVE_FORMAT_MULAW, 8000, 1)});
    cases.back().format.Get()->nBlockAlign = 0;
    cases.push_back({"A-law, two bytes a mono frame", G711Format(WAVE_FORMAT_ALAW, 8000, 1)});
    cases.back().format.Get()->nBlockAlign = 2;
    cases.push_back({"µ-law, 16 bits", G711Format(WAVE_FORMAT_MULAW, 8000, 1)});
    cases.back().format.Get()->wBitsPerSample = 16;
    cases.push_back({"no channels", G711Format(WAVE_FORMAT_MULAW, 8000, 1)});
    cases.back().format.Get()->nChannels = 0;
    cases.push_back({"IMA, block align 0", ImaFormat(11025, 1, 0, 1)});
    cases.push_back({"IMA, no extra bytes", ImaFormat(11025, 1, 256, 505, 0)});
    cases.push_back({"IMA, 0 samples a block", ImaFormat(11025, 1, 256, 0)});
    cases.push_back({"IMA, more samples than a block holds", ImaFormat(11025, 1, 256, 506)});
    cases.push_back({"IMA, 3 bits", ImaFormat(11025, 1, 256, 505)});
    cases.back().format.Get()->wBitsPerSample = 3;
    cases.push_back({"MS, block align 0", MsAdpcmFormat(22050, 1, 0, 2)});
    cases.push_back({"MS, block shorter than its header", MsAdpcmFormat(22050, 2, 13, 2)});
    cases.push_back({"MS, too few extra bytes", MsAdpcmFormat(22050, 1, 256, 500, 7, 2)});
    cases.push_back({"MS, no coefficients", MsAdpcmFormat(22050, 1, 256, 500, 0)});
    cases.push_back({"MS, more coefficients than bytes", MsAdpcmFormat(22050, 1, 256, 500, 8)});
    cases.push_back({"MS, more samples than a block holds", MsAdpcmFormat(22050, 1, 256, 501)});
    cases.push_back({"unknown coding", G711Format(0x55, 8000, 1)});
    for (const Case& c : cases)
        EXPECT_EQ(MJWaveDecoder::Create(c.format.Get()), nullptr) << c.name;

    // The same shapes, well formed, decode.
    EXPECT_NE(MJWaveDecoder::Create(ImaFormat(11025, 1, 256, 505).Get()), nullptr);
    EXPECT_NE(MJWaveDecoder::Create(MsAdpcmFormat(22050, 1, 256, 500).Get()), nullptr);
    EXPECT_NE(MJWaveDecoder::Create(MsAdpcmFormat(22050, 2, 14, 2).Get()), nullptr);
}

TEST(MJWaveDecoderTest, FilesOfAnotherEncoderDecodeAsItsOwnDecoderReadsThem)
{
    // Real encoders' files (large blocks, stereo interleaving, a cut last
    // block) read by the file wave source and decoded, against what the
    // encoding library reads back. It floors the Microsoft ADPCM prediction
    // where the coding's description truncates it, so those samples may
    // drift apart by a little; a wrong code order or interleaving would be
    // far off.
    struct Case
    {
        const char* name;
        int subformat;
        int channels;
        int tolerance;
    } cases[] = {
        {"IMA mono", SF_FORMAT_IMA_ADPCM, 1, 0}, {"IMA stereo", SF_FORMAT_IMA_ADPCM, 2, 0},
        {"MS mono", SF_FORMAT_MS_ADPCM, 1, 256}, {"MS stereo", SF_FORMAT_MS_ADPCM, 2, 256},
        {"µ-law", SF_FORMAT_ULAW, 1, 0},         {"A-law", SF_FORMAT_ALAW, 2, 0},
    };
    OndrelTestFolder folder;
    const int frames = 12345;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> pcm(static_cast<size_t>(frames * c.channels));
        for (int i = 0; i < frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                pcm[static_cast<size_t>(i * c.channels + ch)] = static_cast<int16_t>(
                    12000 * std::sin(i * (0.03 + 0.02 * ch)) + 8000 * std::sin(i * 0.27));
        std::string path = folder.Join("coded.wav");
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = c.channels;
        info.format = SF_FORMAT_WAV | c.subformat;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        sf_writef_short(file, pcm.data(), frames);
        sf_close(file);
        SF_INFO readInfo{};
        file = sf_open(path.c_str(), SFM_READ, &readInfo);
        ASSERT_NE(file, nullptr);
        std::vector<int16_t> reference(static_cast<size_t>(readInfo.frames * c.channels));
        sf_readf_short(file, reference.data(), readInfo.frames);
        sf_close(file);

        MJFileWaveSource* source = new MJFileWaveSource(path.c_str());
        ASSERT_EQ(source->Open(), 1);
        MJWaveFormatPtr own(MJWaveFormatFromAudio(
            MJAudioFormat::MakePCM(22050, static_cast<uint16_t>(c.channels), 16)));
        MJSoundConversionStream stream(source->GetWaveFormat(), own.get());
        ASSERT_EQ(stream.StreamOpen(), 1);
        EXPECT_EQ(stream.GetOpenStreamCount(), 1);
        void* data = nullptr;
        uint32_t size = source->GetDataSize();
        uint32_t block = source->LockBlock(0, data, size);
        ASSERT_NE(block, MJWaveSource::NoBlock);
        std::vector<uint8_t> out(stream.GetOutputSize(size));
        uint32_t produced = 0;
        ASSERT_EQ(stream.Convert(data, size, out.data(), static_cast<uint32_t>(out.size()),
                                 &produced, true),
                  1);
        source->UnlockBlock(block);
        source->Close();
        source->Release();

        std::vector<int16_t> decoded = Samples(out);
        ASSERT_EQ(decoded.size(), reference.size());
        int worst = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            worst = std::max(worst, std::abs(decoded[i] - reference[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}
