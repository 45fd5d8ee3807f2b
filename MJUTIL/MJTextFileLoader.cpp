#include "MJUTIL/MJTextFileLoader.h"

#include "platform/os/MJOSFile.h"

#include <cstdint>
#include <cstring>
#include <string>

MJTextFileLoader::~MJTextFileLoader()
{
    Free();
}

void MJTextFileLoader::Free()
{
    delete[] m_text;
    m_text = nullptr;
}

bool MJTextFileLoader::Load(const char* fileName)
{
    Free();
    if (fileName == nullptr)
        return false;
    uint64_t size = 0;
    std::string contents;
    if (!MJOSFile::GetSize(fileName, size) || !MJOSFile::ReadWholeFile(fileName, contents))
        return false;
    // The buffer is as large as the file read (which may have grown since its
    // size was taken), plus the terminator; dropping CRs only shortens the text.
    m_text = new char[contents.size() + 1]();
    size_t out = 0;
    for (size_t i = 0; i < contents.size(); ++i)
    {
        if (contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
            continue;
        m_text[out++] = contents[i];
    }
    return true;
}
