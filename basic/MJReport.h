#pragma once
// Report sinks. Long operations that meet problems and carry on (loading,
// saving, publishing) write their messages here instead of stopping.
// MJReport formats a message and hands it, with its severity, to Report;
// MJReportList keeps every message it receives.

#include "MJUTIL/MJString.h"

#include <cstdarg>
#include <vector>

class MJReport
{
public:
    enum ReportLevel
    {
        ReportLevelNote = 200,
        ReportLevelWarning = 300,
        ReportLevelError = 400,
        ReportLevelFatalError = 500
    };

    // Formatted messages are cut at this many bytes, terminator included.
    static constexpr int ms_report_buffer_size = 1024;

    MJReport() = default;
    MJReport(const MJReport&) = default;
    MJReport& operator=(const MJReport&) = default;
    virtual ~MJReport();

    // Receives one finished message.
    virtual void Report(ReportLevel level, const char* text) = 0;

    void ReportNote(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    void ReportWarning(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    void ReportError(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    void ReportFatalError(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);

    // The format is the string-table entry id of the application's module; an
    // id that the table lacks reports an empty message.
    void ReportNote(unsigned id, ...);
    void ReportWarning(unsigned id, ...);
    void ReportError(unsigned id, ...);
    void ReportFatalError(unsigned id, ...);

    // Formats an argument list that the caller has started.
    void Report(ReportLevel level, const char* format, va_list args) MJ_PRINTF_FORMAT(3, 0);

private:
    void ReportID(ReportLevel level, unsigned id, va_list args);
};

class MJReportList : public MJReport
{
public:
    MJReportList() = default;
    MJReportList(const MJReportList&) = default;
    MJReportList& operator=(const MJReportList&) = default;
    ~MJReportList() override;

    using MJReport::Report;
    void Report(ReportLevel level, const char* text) override;

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    // No range check: the caller keeps the index below GetTotalItems.
    const MJString& GetReportItem(int index, ReportLevel& level) const;
    void ClearReport() { m_items.clear(); }

private:
    struct Item
    {
        MJString m_text;
        ReportLevel m_level;
    };
    std::vector<Item> m_items;
};
