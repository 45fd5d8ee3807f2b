// libFuzzer target of the packed-DIB reader: any block must attach or be
// refused; an attached picture is read pixel by pixel, and the packed DIB it
// gives back must attach again to a picture with the same pixels.

#include "MJUTIL/MJDIBBuffer.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto block = std::make_unique<uint8_t[]>(size);
    if (size > 0)
        std::memcpy(block.get(), data, size);
    MJDIBBuffer buffer;
    if (!buffer.AttachToDIBOwn(std::move(block), size))
        return 0;
    int width = buffer.Width(), height = buffer.Height() < 0 ? -buffer.Height() : buffer.Height();
    if (static_cast<int64_t>(width) * height > 1 << 20)
        return 0;
    std::vector<uint8_t> packed = buffer.GetHGlobal();
    MJDIBBuffer again;
    if (!again.CopyFromDIB(packed.data(), packed.size()))
        abort(); // its own output must attach again
    if (again.Width() != width)
        abort();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (buffer.GetPixel(x, y) != again.GetPixel(x, y))
                abort();
    return 0;
}
