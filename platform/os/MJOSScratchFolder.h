#pragma once
// A scratch folder of the program's own, for files that matter only while a
// piece of work runs (a movie written whole before it is compressed): made
// under "<temporary folder>/ondrel-<user id>/" and held while the object
// lives, then removed with everything in it. A run that is killed cannot
// remove its folders, but its hold ends with it: RemoveAbandoned, called as
// the program starts, removes every folder no running program holds.

#include <string>

class MJOSScratchFolder
{
public:
    // "<root>/<prefix>XXXXXX"; an empty prefix means "MJT". IsCreated tells
    // whether it could be made (MJOSError::GetLastErrorText says why not).
    explicit MJOSScratchFolder(const std::string& prefix = std::string());
    MJOSScratchFolder(const MJOSScratchFolder&) = delete;
    MJOSScratchFolder& operator=(const MJOSScratchFolder&) = delete;
    ~MJOSScratchFolder();

    bool IsCreated() const { return !m_path.empty(); }
    const std::string& GetPath() const { return m_path; }
    // A new file of its own in the folder ("<folder>/<prefix>XXXXXX").
    bool CreateFile(std::string& path, const std::string& prefix = std::string()) const;

    // The folder that holds every scratch folder of the user's runs, made
    // (open to the user only) when it is not there; empty when it cannot be
    // made or is not the user's own.
    static std::string GetRoot();
    // Removes the scratch folders no running program holds; how many.
    static int RemoveAbandoned();

private:
    std::string m_path;
    int m_hold = -1;
};
