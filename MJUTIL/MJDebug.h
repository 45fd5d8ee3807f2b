#pragma once
// Trace output. _DBGR writes a line to standard error and to the trace file
// (debug.txt in the user's state folder, started afresh by the first line of a
// run); _DBG is the debug-build trace and writes nothing. Callers supply their
// own line ends.

#include <string>

// Lets the compiler check printf-style arguments against their format.
#ifndef MJ_PRINTF_FORMAT
#define MJ_PRINTF_FORMAT(format_index, first_arg)                                                  \
    __attribute__((format(printf, format_index, first_arg)))
#endif

void _DBG(const char* format, ...) MJ_PRINTF_FORMAT(1, 2);
void _DBGR(const char* format, ...) MJ_PRINTF_FORMAT(1, 2);

// Answers its argument unchanged: callers print a source file name with
// "%s(%d): " before a trace line.
const char* DBGSplitFileName(const char* path);

// Stops in an attached debugger.
void __MyDebugBreak();

// debug.txt in $XDG_STATE_HOME/ondrel/ (default ~/.local/state/ondrel/).
std::string MJDefaultTraceFile();
// The trace file from now on (empty: none); the next line starts it afresh.
void MJSetTraceFile(const std::string& path);
// The trace file in use; the default one until MJSetTraceFile is called.
std::string MJGetTraceFile();
