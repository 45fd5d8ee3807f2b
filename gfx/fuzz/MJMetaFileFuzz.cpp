// libFuzzer target of the metafile reader: any bytes must either be refused
// with an error or give a drawing whose every coordinate is a finite number,
// with no read outside the input and no allocation larger than the input
// warrants (run with -malloc_limit_mb).

#include "gfx/MJMetaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
class Checker : public MJMetaFileWalker
{
public:
    void MoveTo(const MJMetaFilePoint& point) override { Check(point); }
    void LineTo(const MJMetaFilePoint& point) override { Check(point); }
    void CubicTo(const MJMetaFilePoint& a, const MJMetaFilePoint& b,
                 const MJMetaFilePoint& c) override
    {
        Check(a);
        Check(b);
        Check(c);
    }

private:
    static void Check(const MJMetaFilePoint& point)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            std::abort();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MJMetaFile file;
    if (!file.LoadFromMemory(data, size))
    {
        if (file.GetError().GetLength() == 0 || !file.GetShapes().empty())
            std::abort();
        return 0;
    }
    const MJMetaFileRect& bounds = file.GetBounds();
    if (!std::isfinite(bounds.left) || !std::isfinite(bounds.right) || !std::isfinite(bounds.top) ||
        !std::isfinite(bounds.bottom) || file.GetUnconvertedCount() < 0)
        std::abort();
    Checker checker;
    file.Walk(checker);
    return 0;
}
