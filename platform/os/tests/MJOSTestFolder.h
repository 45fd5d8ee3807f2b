#pragma once
// A fresh folder for one test, removed afterwards, with the user's folders and
// the temporary folder pointed into it so that no test touches the real ones.

#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class MJOSTestFolder
{
public:
    MJOSTestFolder()
    {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/mjos-test.XXXXXX";
        std::vector<char> text(pattern.begin(), pattern.end());
        text.push_back('\0');
        if (mkdtemp(text.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        m_path = text.data();
        for (const char* sub : {"tmp", "config", "state", "data", "home"})
            MJOSFile::CreateFolder(Join(sub));
        for (const char* name :
             {"TMPDIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "HOME", "TEMP"})
        {
            const char* value = getenv(name);
            m_saved.push_back({name, value != nullptr, value ? value : ""});
        }
        setenv("TMPDIR", Join("tmp").c_str(), 1);
        setenv("XDG_CONFIG_HOME", Join("config").c_str(), 1);
        setenv("XDG_STATE_HOME", Join("state").c_str(), 1);
        setenv("XDG_DATA_HOME", Join("data").c_str(), 1);
        setenv("HOME", Join("home").c_str(), 1);
        unsetenv("TEMP");
    }
    ~MJOSTestFolder()
    {
        MJOSFile::RemoveFolderRecursively(m_path);
        // The next test of the same program starts from the environment it had.
        for (const Saved& saved : m_saved)
        {
            if (saved.m_set)
                setenv(saved.m_name.c_str(), saved.m_value.c_str(), 1);
            else
                unsetenv(saved.m_name.c_str());
        }
    }

    const std::string& Path() const { return m_path; }
    std::string Join(const std::string& name) const { return MJOSPath::Join(m_path, name); }

private:
    struct Saved
    {
        std::string m_name;
        bool m_set;
        std::string m_value;
    };
    std::string m_path;
    std::vector<Saved> m_saved;
};
