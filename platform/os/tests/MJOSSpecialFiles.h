#pragma once
// Names that are not regular files, for the tests of every reader of the
// user's files: a pipe that nobody writes (an ordinary open of it waits for a
// writer for ever), a name linked to the zero device (it never ends) and a
// folder. A reader must refuse each at once, with a reason.

#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct MJOSSpecialFile
{
    std::string m_kind; // "pipe", "zero device" or "folder", for the test's trace
    std::string m_path;
};

inline const char* const ms_specialKinds[] = {"pipe", "zero device", "folder"};

// Makes one special name at the path (its folder must exist).
inline void MakeSpecialFile(const std::string& kind, const std::string& path)
{
    int result = -1;
    if (kind == "pipe")
        result = mkfifo(path.c_str(), 0600);
    else if (kind == "zero device")
        result = symlink("/dev/zero", path.c_str());
    else if (kind == "folder")
        result = mkdir(path.c_str(), 0700);
    EXPECT_EQ(result, 0) << kind << " " << path;
}

// The three special names, each called "<kind>-<name>" in the folder, so
// that a reader that goes by the name's extension takes them too.
inline std::vector<MJOSSpecialFile> MakeSpecialFiles(const MJOSTestFolder& folder,
                                                     const std::string& name)
{
    std::vector<MJOSSpecialFile> files;
    for (const char* kind : ms_specialKinds)
    {
        std::string prefix = kind;
        prefix = prefix.substr(0, prefix.find(' '));
        files.push_back({kind, folder.Join(prefix + "-" + name)});
        MakeSpecialFile(kind, files.back().m_path);
    }
    return files;
}

// A reader under test: its name for the trace, the file name it is given (some
// readers go by the extension) and the read, true when it read the file. A
// reader that gives a reason must say that the name is not a regular file.
struct MJOSSpecialFileReader
{
    MJOSSpecialFileReader(const char* name, const char* fileName,
                          std::function<bool(const std::string& path, std::string& reason)> read)
        : m_name(name), m_fileName(fileName), m_read(std::move(read)), m_givesReason(true)
    {
    }
    MJOSSpecialFileReader(const char* name, const char* fileName,
                          std::function<bool(const std::string& path)> read)
        : m_name(name), m_fileName(fileName),
          m_read([read = std::move(read)](const std::string& path, std::string&)
                 { return read(path); }),
          m_givesReason(false)
    {
    }

    const char* m_name;
    const char* m_fileName;
    std::function<bool(const std::string& path, std::string& reason)> m_read;
    bool m_givesReason;
};

// Gives every reader each special name and expects it refused.
inline void MJOSExpectReadersRefuseSpecialFiles(const std::vector<MJOSSpecialFileReader>& readers)
{
    MJOSTestFolder folder;
    for (const MJOSSpecialFileReader& reader : readers)
    {
        for (const MJOSSpecialFile& special : MakeSpecialFiles(folder, reader.m_fileName))
        {
            SCOPED_TRACE(std::string(reader.m_name) + ", " + special.m_kind);
            std::string reason;
            EXPECT_FALSE(reader.m_read(special.m_path, reason));
            if (reader.m_givesReason)
            {
                EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
            }
        }
    }
}
