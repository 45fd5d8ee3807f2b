#include "basic/MJReport.h"

#include <cstdio>

namespace
{
// Formats into a buffer of the report size. A longer message is cut there, and
// back to the start of a character so that no half of one is left at the end.
MJString FormatReport(const char* format, va_list args) MJ_PRINTF_FORMAT(1, 0);

MJString FormatReport(const char* format, va_list args)
{
    char buffer[MJReport::ms_report_buffer_size];
    int written = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    if (written < 0)
        return MJString();
    if (written >= MJReport::ms_report_buffer_size)
    {
        int end = MJReport::ms_report_buffer_size - 1;
        int start = end;
        while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80)
            --start;
        // start - 1 is the lead byte of the last character (or an ASCII byte).
        if (start > 0)
        {
            unsigned char lead = static_cast<unsigned char>(buffer[start - 1]);
            int needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (end - (start - 1) < needed)
                end = start - 1;
        }
        buffer[end] = 0;
    }
    return MJString(buffer);
}
} // namespace

MJReport::~MJReport() = default;

void MJReport::Report(ReportLevel level, const char* format, va_list args)
{
    MJString text = FormatReport(format, args);
    Report(level, static_cast<const char*>(text));
}

void MJReport::ReportID(ReportLevel level, unsigned id, va_list args)
{
    // An id missing from the table leaves the format empty; the empty message
    // is still reported, so that the caller's count of problems stays right.
    MJString format;
    format.LoadStringA(id);
    Report(level, static_cast<const char*>(format), args);
}

#define MJ_REPORT_FORMAT_BODY(level, first)                                                        \
    va_list args;                                                                                  \
    va_start(args, first);                                                                         \
    Report(level, first, args);                                                                    \
    va_end(args)

#define MJ_REPORT_ID_BODY(level, first)                                                            \
    va_list args;                                                                                  \
    va_start(args, first);                                                                         \
    ReportID(level, first, args);                                                                  \
    va_end(args)

void MJReport::ReportNote(const char* format, ...)
{
    MJ_REPORT_FORMAT_BODY(ReportLevelNote, format);
}

void MJReport::ReportWarning(const char* format, ...)
{
    MJ_REPORT_FORMAT_BODY(ReportLevelWarning, format);
}

void MJReport::ReportError(const char* format, ...)
{
    MJ_REPORT_FORMAT_BODY(ReportLevelError, format);
}

void MJReport::ReportFatalError(const char* format, ...)
{
    MJ_REPORT_FORMAT_BODY(ReportLevelFatalError, format);
}

void MJReport::ReportNote(unsigned id, ...)
{
    MJ_REPORT_ID_BODY(ReportLevelNote, id);
}

void MJReport::ReportWarning(unsigned id, ...)
{
    MJ_REPORT_ID_BODY(ReportLevelWarning, id);
}

void MJReport::ReportError(unsigned id, ...)
{
    MJ_REPORT_ID_BODY(ReportLevelError, id);
}

void MJReport::ReportFatalError(unsigned id, ...)
{
    MJ_REPORT_ID_BODY(ReportLevelFatalError, id);
}

MJReportList::~MJReportList() = default;

void MJReportList::Report(ReportLevel level, const char* text)
{
    m_items.push_back(Item{MJString(text), level});
}

const MJString& MJReportList::GetReportItem(int index, ReportLevel& level) const
{
    const Item& item = m_items[static_cast<size_t>(index)];
    level = item.m_level;
    return item.m_text;
}
