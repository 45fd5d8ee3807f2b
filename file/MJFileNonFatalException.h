#pragma once
// The failure the file library reports from its reads, writes and folder
// operations: the file is damaged, short or cannot be written. Callers that
// read with defaults catch it and keep their defaults. Thrown by value, so
// that no unwinding path has an object to free.

#include "MJUTIL/MJString.h"

class MJFileNonFatalException
{
public:
    explicit MJFileNonFatalException(const char* text) : m_text(text) {}

    // What went wrong, for a report or a trace line.
    const MJString& GetText() const { return m_text; }

private:
    MJString m_text;
};
