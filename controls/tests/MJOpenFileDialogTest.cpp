/*
 * Tests the file dialog on two levels: the static helpers that parse filter strings and complete
 * file names run as plain tests, while the dialog itself runs against a script in place of a user.
 * The fixture hands its script to the dialog service, a test queues answers in it, and DoModal
 * uses them up in order. What the dialog asked for is then read back from the same script, so
 * answers have to be queued before DoModal is called.
 */
#include "controls/MJOpenFileDialog.h"

#include <gtest/gtest.h>

#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{

MJFileDialogAnswer Chosen(const std::string& path)
{
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    return answer;
}

class MJOpenFileDialogTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        // The service is given the address of a member, so TearDown has to take it back before the
        // fixture goes.
        MJDialogService::SetScript(&m_script);
    }
    void TearDown() override
    {
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }
    MJDialogScript m_script;
};

TEST(MJOpenFileDialogFilter, ParsesClassicFilterStrings)
{
    struct Case
    {
        const char* filter;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    };
    // Bars separate a description from its patterns and semicolons separate the patterns, with
    // blanks trimmed: "*.zan; *.zat" gives two. An empty description ends the list, which is why
    // "Ignored" is not reached, while a pattern field of only " ; " drops just its own pair.
    const Case cases[] = {
        {"Movies (*.zan)|*.zan||", {{"Movies (*.zan)", {"*.zan"}}}},
        {"Movies|*.zan; *.zat|All Files (*.*)|*.*||",
         {{"Movies", {"*.zan", "*.zat"}}, {"All Files (*.*)", {"*.*"}}}},
        // Without the closing bars, and with text after them.
        {"Movies|*.zan", {{"Movies", {"*.zan"}}}},
        {"Movies|*.zan||Ignored|*.x||", {{"Movies", {"*.zan"}}}},
        // A description without patterns is no filter.
        {"Movies|*.zan|Dangling||", {{"Movies", {"*.zan"}}}},
        {"Empty| ; |Movies|*.zan||", {{"Movies", {"*.zan"}}}},
        {"", {}},
        {"||", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        const std::vector<MJFileFilter> filters = MJOpenFileDialog::ParseFilter(c.filter);
        // Stops the test on a mismatch, because the loop below indexes the expected list by the
        // size of the parsed one.
        ASSERT_EQ(filters.size(), c.expected.size());
        for (size_t i = 0; i < filters.size(); ++i)
        {
            EXPECT_EQ(filters[i].name, c.expected[i].first);
            EXPECT_EQ(filters[i].patterns, c.expected[i].second);
        }
    }
    EXPECT_TRUE(MJOpenFileDialog::ParseFilter(nullptr).empty());
}

TEST(MJOpenFileDialogFilter, AddsTheDefaultExtensionOnlyToNamesWithoutOne)
{
    // Only a dot inside the last path component, and not at its start, counts as an extension:
    // "u.d/movie" and ".hidden" both gain ".zan". A trailing dot is used rather than doubled, so
    // "movie." becomes "movie.zan".
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/movie", "/home/u/movie.zan"},     {"/home/u/movie.", "/home/u/movie.zan"},
        {"/home/u/movie.zan", "/home/u/movie.zan"}, {"/home/u/movie.old", "/home/u/movie.old"},
        {"/home/u.d/movie", "/home/u.d/movie.zan"}, {"/home/u/.hidden", "/home/u/.hidden.zan"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_STREQ(static_cast<const char*>(MJOpenFileDialog::AddDefaultExtension(path, "zan")),
                     expected)
            << path;
    EXPECT_STREQ(static_cast<const char*>(MJOpenFileDialog::AddDefaultExtension("/a/b", "")),
                 "/a/b");
}

TEST_F(MJOpenFileDialogTest, SaveFormAsksTheServiceAndCompletesTheName)
{
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeSave, "Document", "Movies (*.zan)|*.zan||",
                            "/home/u/Films/old.zan");
    // The leading dot is dropped on the way in; otherwise the completed name would come out as
    // "new..zan".
    dialog.SetDefaultExtension(".zan");
    EXPECT_STREQ(static_cast<const char*>(dialog.GetDefaultExtension()), "zan");
    m_script.AnswerFileDialog(Chosen("/home/u/Films/new"));
    EXPECT_EQ(dialog.DoModal(), MJID::OK);
    EXPECT_STREQ(static_cast<const char*>(dialog.GetPathName()), "/home/u/Films/new.zan");

    ASSERT_EQ(m_script.GetFileDialogs().size(), 1u);
    const MJFileDialogRequest& request = m_script.GetFileDialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save Document");
    EXPECT_EQ(request.folder, "/home/u/Films");
    EXPECT_EQ(request.fileName, "old.zan");
    EXPECT_EQ(request.defaultExtension, "zan");
    EXPECT_TRUE(request.overwritePrompt);
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*.zan"});
}

TEST_F(MJOpenFileDialogTest, OpenFormAndCancels)
{
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Document", "Movies|*.zan||", "");
    dialog.SetDefaultExtension("zan");
    m_script.AnswerFileDialog(Chosen("/data/movie"));
    EXPECT_EQ(dialog.DoModal(), MJID::OK);
    // An opened name is taken as chosen.
    EXPECT_STREQ(static_cast<const char*>(dialog.GetPathName()), "/data/movie");
    const MJFileDialogRequest& request = m_script.GetFileDialogs()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Open Document");
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(request.folder.empty());
    EXPECT_TRUE(request.fileName.empty());

    // Cancelled, an OK without a path, and no answer at all: Cancel and no
    // path left over from before.
    MJFileDialogAnswer empty;
    empty.ok = true;
    m_script.AnswerFileDialog(MJFileDialogAnswer());
    m_script.AnswerFileDialog(empty);
    // Two answers serve three runs, so the last run finds none and is the one that GetUnanswered
    // counts. The dialog is the one that returned "/data/movie" above, so a path it failed to
    // clear would show here.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(dialog.DoModal(), MJID::Cancel) << i;
        EXPECT_EQ(dialog.GetPathName().GetLength(), 0u) << i;
    }
    EXPECT_EQ(m_script.GetUnanswered(), 1);
}

} // namespace
