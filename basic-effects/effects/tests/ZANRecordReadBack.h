#pragma once
// An effect's settings record read back from a project file in which it is
// followed by a marker, with the load's report: what the record holds, what
// the report says about it and whether the reading went on past it. And a
// table of values a file may hold but no panel can give: each read back
// alone in a record that is otherwise whole.

#include "basic/MJReport.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

template <typename Record> struct ZANRecordReadBack
{
    Record m_record;
    std::vector<std::string> m_lines;
    // The marker after the record was read.
    bool m_wentOn = false;
};

// write puts the record, whole or damaged, at the root of the file.
template <typename Record>
ZANRecordReadBack<Record> ZANReadRecordBack(const std::function<void(ZANStructuredFile&)>& write)
{
    constexpr int Marker = 0x5EC0DE;
    MJOSTestFolder folder;
    const std::string path = folder.Join("record.zan");
    {
        ZANStructuredFile file(nullptr);
        EXPECT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        write(file);
        file.WriteInt(Marker);
        file.Close();
    }
    ZANRecordReadBack<Record> back;
    MJReportList report;
    ZANStructuredFile file(nullptr);
    EXPECT_TRUE(file.OpenRead(path.c_str(), &report));
    back.m_record.Read(&file);
    int marker = 0;
    back.m_wentOn = file.ReadInt(marker, 0) && marker == Marker;
    file.Close();
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level;
        back.m_lines.push_back(static_cast<const char*>(report.GetReportItem(i, level)));
    }
    return back;
}

// One value no panel can give: damage stores it, healed checks that the
// record read back holds the default instead.
template <typename Record> struct ZANRangeCase
{
    // As the report names it.
    std::string m_setting;
    std::function<void(Record&)> m_damage;
    std::function<void(const Record& read, const Record& defaults)> m_healed;
};

// A public field reached by get (a lambda giving a reference) and stored as
// value.
template <typename Record, typename Get, typename T>
ZANRangeCase<Record> ZANOutOfRange(const char* setting, Get get, T value)
{
    return {setting, [=](Record& record) { get(record) = value; },
            [=](Record read, Record defaults) { EXPECT_EQ(get(read), get(defaults)); }};
}

// Each case in a record whose other fields are the defaults but for the
// witness (a value the panel can give, set by keep and checked by kept): the
// damaged value reads back as its default, the witness as written, the report
// has one line naming the record and the setting, and what follows the
// record is read.
template <typename Record>
void ZANCheckRanges(const std::string& recordName, const std::function<void(Record&)>& keep,
                    const std::function<bool(const Record&)>& kept,
                    const std::vector<ZANRangeCase<Record>>& cases)
{
    for (const ZANRangeCase<Record>& c : cases)
    {
        SCOPED_TRACE(c.m_setting);
        Record written;
        keep(written);
        c.m_damage(written);
        const ZANRecordReadBack<Record> back =
            ZANReadRecordBack<Record>([&](ZANStructuredFile& file) { written.Write(&file); });
        c.m_healed(back.m_record, Record());
        EXPECT_TRUE(kept(back.m_record));
        EXPECT_TRUE(back.m_wentOn);
        ASSERT_EQ(back.m_lines.size(), 1u);
        EXPECT_EQ(back.m_lines[0].rfind(recordName + ": ", 0), 0u) << back.m_lines[0];
        EXPECT_NE(back.m_lines[0].find("'" + c.m_setting + "'"), std::string::npos)
            << back.m_lines[0];
    }
}
