#pragma once
// Images for the drawing tests, and their pictures for a person to look at:
// saved beside the test program (the build's bin/ folder) under
// font-engine-pictures/.
#include "basic/MJImage2.h"
#include "platform/draw/MJBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

// A top-down 32-bit image filled with one 0xAARRGGBB colour.
inline void MJDTypeTestMakeImage(MJImage2& image, int width, int height, std::uint32_t argb)
{
    ASSERT_TRUE(image.Create(width, height, 32, nullptr));
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(0, y));
        for (int x = 0; x < width; ++x)
            row[x] = argb;
    }
}

inline std::uint32_t MJDTypeTestPixel(const MJImage2& image, int x, int y)
{
    std::uint32_t pixel;
    std::memcpy(&pixel, image.GetPtrToPoint(x, y), 4);
    return pixel;
}

inline void MJDTypeTestSavePicture(const MJImage2& image, const std::string& name)
{
    const int width = image.GetWidth();
    const int height = std::abs(image.GetHeight());
    MJBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.GetBits() + y * bitmap.GetStride(), image.GetPtrToPoint(0, y),
                    static_cast<std::size_t>(width) * 4);
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "font-engine-pictures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(bitmap.SavePNG((folder / (name + ".png")).string()));
}

// Per channel, within a tolerance.
inline bool MJDTypeTestNear(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int ca = static_cast<int>((a >> shift) & 0xFF),
                  cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}
