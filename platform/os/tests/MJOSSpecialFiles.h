#pragma once
// Names that are not regular files, for the tests of every reader of the
// user's files: a pipe that nobody writes (an ordinary open of it waits for a
// writer for ever), a name linked to the zero device (it never ends) and a
// folder. A reader must refuse each at once, with a reason.

#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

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
