#pragma once
// A temporary plug-in folder for the host's tests: test plug-ins (built by
// tests/plugins) are copied in under the names a test needs, since the host
// takes them on in the order of their names. The plug-ins write what they
// are asked to do to calls.log in the same folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSTemp.h"

class ZANTestPlugInFolder
{
public:
    ZANTestPlugInFolder() { EXPECT_TRUE(MJOSTemp::CreateFolder(m_path, "ZANPlugIns")); }
    ZANTestPlugInFolder(const ZANTestPlugInFolder&) = delete;
    ZANTestPlugInFolder& operator=(const ZANTestPlugInFolder&) = delete;
    // The libraries stay loaded; only their files go.
    ~ZANTestPlugInFolder() { MJOSFile::RemoveFolderRecursively(m_path); }

    const std::string& GetPath() const { return m_path; }

    // Copies the test plug-in built as <fixture>.so into the folder as name.
    void Add(const std::string& fixture, const std::string& name) const
    {
        std::filesystem::copy_file(std::string(ZAN_TEST_PLUGIN_DIR) + "/" + fixture + ".so",
                                   m_path + "/" + name);
    }
    void AddFile(const std::string& name, const std::string& contents) const
    {
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(m_path + "/" + name, contents));
    }

    // The lines of calls.log, "<tag> <call>" each; none when nothing was called.
    std::vector<std::string> ReadLog() const
    {
        std::string text;
        std::vector<std::string> lines;
        if (!MJOSFile::ReadWholeFile(m_path + "/calls.log", text))
            return lines;
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

private:
    std::string m_path;
};
