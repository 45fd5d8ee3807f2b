// libFuzzer target of the vector template reader: any bytes must either be
// refused with an error or give a template that, written again, reads back
// equal, with no read outside the input and no allocation larger than the
// input warrants (run with -malloc_limit_mb).

#include "file/MJVectorFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MJVectorTemplateHeader header;
    MJVectorTemplate read;
    MJString error;
    if (!MJVectorFile::Parse(data, size, header, read, error))
    {
        if (error.GetLength() == 0)
            std::abort();
        return 0;
    }
    const std::string again = MJVectorFile::Format(header, read);
    MJVectorTemplateHeader header2;
    MJVectorTemplate read2;
    if (!MJVectorFile::Parse(reinterpret_cast<const uint8_t*>(again.data()), again.size(), header2,
                             read2, error))
        std::abort();
    if (!(read2 == read) || header2.GetFlag() != header.GetFlag() ||
        std::strcmp(header2.GetName(), header.GetName()) != 0 ||
        header2.GetVertexCount() != read.GetVertexCount() ||
        header2.GetMoveCount() != read.GetMoveCount())
        std::abort();
    return 0;
}
