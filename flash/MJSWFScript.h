#pragma once
// The script compiler: text in the script language, read by the script
// engine's own preprocessor and parser (so that what the editor's syntax check
// accepts is exactly what publishes), turned into SWF action records for
// version 5 and later. A script with any error gives no records at all, so
// that a movie never carries half a script.

#include "MJUTIL/MJString.h"

#include <memory>

class MJScriptOptions;

namespace MJFlash
{

class MJFActionList;
struct MJSWFScriptBlock;

class MJSWFScript
{
public:
    // version: the movie's SWF version. codeName names the code in the parser's
    // positions. options may be null for the default ones; they are followed
    // as the syntax check follows them ("#include" files are inserted in the
    // inserting mode only).
    MJSWFScript(int version, const char* source, const char* codeName,
                const MJScriptOptions* options);
    MJSWFScript(const MJSWFScript&) = delete;
    MJSWFScript& operator=(const MJSWFScript&) = delete;
    ~MJSWFScript();

    // Appends the compiled records to the list and answers true; on any error
    // appends nothing and answers false. errorText receives the errors, one
    // "(line) : message" line each (empty on success).
    bool TransferActionRecords(MJFActionList* list, MJString& errorText);

private:
    int m_version;
    MJString m_errors;
    std::unique_ptr<MJSWFScriptBlock> m_code;
};

} // namespace MJFlash
