// libFuzzer target of the image reader (PNG, JPEG, BMP): any bytes must load
// or fail with a message, within the memory a picture of the declared size
// may take (run with -malloc_limit_mb).

#include "file/MJImageLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MJImageLoad image;
    image.LoadImageFromMemory(data, size);
    return 0;
}
