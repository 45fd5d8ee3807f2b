#pragma once
// A dynamic library (plug-in module) loaded by its full path. Freed when the
// object goes, unless Release was called.

#include <string>

class MJOSLibrary
{
public:
    MJOSLibrary() = default;
    MJOSLibrary(const MJOSLibrary&) = delete;
    MJOSLibrary& operator=(const MJOSLibrary&) = delete;
    ~MJOSLibrary();

    // Loads the library at that absolute path (never searched for by name).
    // False, with the loader's message in GetErrorText, when it cannot be loaded.
    bool Load(const std::string& path);
    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& GetPath() const { return m_path; }
    // The address of an exported symbol; null (with the message) when missing.
    void* GetSymbol(const std::string& name);
    // Unloads; false (with the message) when the loader refuses.
    bool Free();
    // Leaves the library loaded for the rest of the process.
    void Release();
    // The loader's message for the last failure of this object.
    const std::string& GetErrorText() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_path;
    std::string m_error;
};
