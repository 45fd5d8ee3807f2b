#pragma once
// A module's resources: the stand-in for a library's instance handle. Each
// library owns one module and fills its string table when it loads; code that
// loads a text by id is handed the module (or finds it through the thread's
// application object).

#include <map>
#include <mutex>
#include <string>

class MJOSModule
{
public:
    explicit MJOSModule(std::string name);
    MJOSModule(const MJOSModule&) = delete;
    MJOSModule& operator=(const MJOSModule&) = delete;
    virtual ~MJOSModule();

    const std::string& GetName() const { return m_name; }

    // The executable's own module: what a null instance handle stands for.
    static MJOSModule& GetProgramModule();

    // String table: UTF-8 texts by id.
    void SetString(unsigned id, std::string text);
    // False, leaving text untouched, when the table has no entry for id.
    bool GetString(unsigned id, std::string& text) const;

private:
    std::string m_name;
    mutable std::mutex m_lock;
    std::map<unsigned, std::string> m_strings;
};

// What the system passes where a library's instance handle is expected.
using MJInstanceHandle = MJOSModule*;
