#pragma once
// Test helpers for stored layouts: write something into a project file and
// read back the value bytes of the first unnamed folder at its root, or make
// a file whose first unnamed folder holds given bytes.

#include "editor-core/model/ZANStructuredFile.h"
#include "file/MJCompiledFile.h"
#include "file/MJWin32File.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ZANFolderBytes
{
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// The value bytes of the first unnamed folder that write made at the root.
inline std::string Written(const MJOSTestFolder& folder,
                           const std::function<void(ZANStructuredFile&)>& write)
{
    const std::string path = folder.Join("written.zan");
    {
        ZANStructuredFile file(nullptr);
        EXPECT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        write(file);
        file.Close();
    }
    MJCompiledFile container(new MJWin32File(path.c_str()), 0, true,
                             MJCompiledFile::MakeTag('Z', 'A', 'N', '1'));
    EXPECT_TRUE(container.Open(false, false));
    container.OpenFolder(nullptr, 0, false);
    std::string bytes(container.GetBytesLeft(), '\0');
    container.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// Opens for reading a file whose root holds one unnamed folder of these value
// bytes (none at all when withFolder is false), and hands it to read; what
// the reading reports goes to report when one is given.
inline void Read(const MJOSTestFolder& folder, const std::string& values,
                 const std::function<void(ZANStructuredFile&)>& read, bool withFolder = true,
                 MJReport* report = nullptr)
{
    const std::string path = folder.Join("stored.zan");
    {
        ZANStructuredFile file(nullptr);
        EXPECT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        if (withFolder)
        {
            ZANStructuredFolder unnamed(file, 0);
            file.WriteData(values.data(), static_cast<int>(values.size()));
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), report));
    read(file);
    file.Close();
}
} // namespace ZANFolderBytes
