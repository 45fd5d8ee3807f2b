#include "MJSndLib2/MJWaveDataSource.h"

#include "MJSoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace MJSoundTest;

TEST(MJWaveDataSourceTest, LocksPointIntoTheImageAndAreCutAtTheEnd)
{
    // One second of 16-bit stereo at 44100 Hz.
    std::string image = Wave(Fmt(), Ramp16(88200));
    MJWaveDataSource* source =
        new MJWaveDataSource(image.data(), static_cast<uint32_t>(image.size()));
    ASSERT_EQ(source->Open(), 1);
    EXPECT_EQ(source->GetDataSize(), 176400u);
    EXPECT_EQ(source->GetPlayLength(), 1000u);
    int count = 0;
    uint32_t blockSize = 0;
    source->GetBlockInfo(count, blockSize);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(blockSize, 176400u);

    void* data = nullptr;
    uint32_t size = 4096;
    EXPECT_NE(source->LockBlock(176400 - 100, data, size), MJWaveSource::NoBlock);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(data, image.data() + 44 + 176400 - 100) << "no copy: a pointer into the image";
    source->UnlockBlock(1);
    EXPECT_EQ(source->CreateCopy(), nullptr);
    source->Close();
    EXPECT_EQ(source->GetWaveFormat(), nullptr);
    source->Release();
}

TEST(MJWaveDataSourceTest, DataChunkRunningPastTheImageIsCutToTheImage)
{
    // The data chunk's size is within the RIFF size (which fits the buffer),
    // but its header's offset puts its end past the buffer: a truncated image.
    std::string image = Riff(Chunk("fmt ", FmtBody(Fmt())) + Chunk("data", Ramp16(501)));
    std::vector<uint8_t> bytes(image.begin(), image.end());
    ASSERT_EQ(bytes.size(), 44u + 1002);
    uint32_t riffSize = static_cast<uint32_t>(bytes.size() - 8);
    std::memcpy(&bytes[40], &riffSize, 4); // the data claims the whole RIFF size
    MJWaveDataSource source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_EQ(source.Open(), 1);
    EXPECT_EQ(source.GetDataSize(), 1000u) << "cut to whole frames within the buffer";
    void* data = nullptr;
    uint32_t size = 1u << 20;
    EXPECT_NE(source.LockBlock(0, data, size), MJWaveSource::NoBlock);
    EXPECT_EQ(size, 1000u);
}
