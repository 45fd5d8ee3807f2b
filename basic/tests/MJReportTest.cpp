/*
 * Checks a list that collects formatted messages with a severity level and hands them back by
 * index. Format texts come either straight from the call or by number from the string table of the
 * current application, which StringTableApp stands in for. Message length, the order of items and
 * the independence of copies are covered as well.
 */
#include "basic/MJReport.h"

#include "MJUTIL/MJApp.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class StringTableApp : public MJApp
{
public:
    // Registers itself as the current application, so that numbered texts are looked up in
    // m_module; the destructor clears the pointer again, or later tests would find a dead object.
    StringTableApp() : m_module("reports") { SetMJApp(this); }
    ~StringTableApp() override { SetMJApp(nullptr); }
    MJInstanceHandle GetHInstance() override { return &m_module; }
    MJUpdateController* GetUpdateController() override { return nullptr; }
    MJSoundManager* GetMJSoundManager() override { return nullptr; }
    MJOSModule m_module;
};

// Returns the text and sets level on the way, so callers must read level in a later statement.
std::string Item(const MJReportList& list, int index, MJReport::ReportLevel& level)
{
    return static_cast<const char*>(list.GetReportItem(index, level));
}
} // namespace

TEST(MJReportTest, EveryLevelIsCollectedInOrder)
{
    MJReportList list;
    list.ReportNote("note %d", 1);
    list.ReportWarning("warning %s", "two");
    list.ReportError("error %u", 3u);
    list.ReportFatalError("fatal %c", '4');
    ASSERT_EQ(list.GetTotalItems(), 4);
    const struct
    {
        const char* text;
        int level;
    } expected[] = {{"note 1", 200}, {"warning two", 300}, {"error 3", 400}, {"fatal 4", 500}};
    for (int i = 0; i < 4; ++i)
    {
        MJReport::ReportLevel level = MJReport::ReportLevelNote;
        EXPECT_EQ(Item(list, i, level), expected[i].text);
        EXPECT_EQ(static_cast<int>(level), expected[i].level);
    }
    list.ClearReport();
    EXPECT_EQ(list.GetTotalItems(), 0);
}

TEST(MJReportTest, LongMessagesAreCutAtTheBufferSize)
{
    MJReportList list;
    std::string long_text(3000, 'x');
    list.ReportError("%s", long_text.c_str());
    MJReport::ReportLevel level;
    EXPECT_EQ(Item(list, 0, level), std::string(1023, 'x'));

    // A character that would straddle the cut is left out whole.
    std::string accented = std::string(1022, 'a') + "\xC3\xA9tail";
    // 1022 letters and a two-byte character make 1024 bytes, one over the 1023 that are kept, so
    // the text ends before the character.
    list.ReportNote("%s", accented.c_str());
    EXPECT_EQ(Item(list, 1, level), std::string(1022, 'a'));
    // One that ends exactly at the cut stays.
    std::string fits = std::string(1021, 'a') + "\xC3\xA9tail";
    list.ReportNote("%s", fits.c_str());
    EXPECT_EQ(Item(list, 2, level), std::string(1021, 'a') + "\xC3\xA9");
}

TEST(MJReportTest, FormatTextTakenFromStringTable)
{
    StringTableApp app;
    app.m_module.SetString(7, "Could not read %s (%d)");
    MJReportList list;
    // The unsigned number selects the string table entry. The file name contains %s itself, which
    // must come out as plain text: arguments are not formatted a second time.
    list.ReportWarning(7u, "a%sb.png", 12);
    list.ReportFatalError(99u, "ignored");
    ASSERT_EQ(list.GetTotalItems(), 2);
    MJReport::ReportLevel level;
    EXPECT_EQ(Item(list, 0, level), "Could not read a%sb.png (12)");
    EXPECT_EQ(level, MJReport::ReportLevelWarning);
    // A missing entry still reports, with an empty text and the call's level.
    EXPECT_EQ(Item(list, 1, level), "");
    EXPECT_EQ(level, MJReport::ReportLevelFatalError);
}

TEST(MJReportTest, CopiesKeepTheirOwnItems)
{
    MJReportList list;
    list.ReportNote("first");
    MJReportList copy(list);
    list.ReportError("second");
    EXPECT_EQ(copy.GetTotalItems(), 1);
    // Assignment replaces what the copy held: two items, not three.
    copy = list;
    EXPECT_EQ(copy.GetTotalItems(), 2);
    MJReport::ReportLevel level;
    EXPECT_EQ(Item(copy, 1, level), "second");
    EXPECT_EQ(level, MJReport::ReportLevelError);
}
