// Publishing from the document view: the page around the movie, the
// overwrite question, the Publish dialog and quick publish, failures shown
// and not recorded, and Run Last Published through the desktop's opener.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANPublishDialog.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSThread.h"
#include "platform/os/MJOSUserFolders.h"
#include "tools/testing/OndrelPermissionChecks.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"
#include "ui/tests/MJUIMenuTestSupport.h"

namespace
{
using namespace MJUIStandardCommand;

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ZANBasicViewPublishTest : public ZANBasicViewTest
{
protected:
    // The sample project: "3D Show", 550 by 400 on orange, right-click menu off.
    void MakeSample(const std::string& projectPath)
    {
        File().SetFilename(projectPath.c_str());
        ZANMovieProperties properties = File().GetMovieProperties();
        properties.SetMovieWidth(550);
        properties.SetMovieHeight(400);
        properties.SetBackgroundColour(0x0080FF); // red 255, green 128, blue 0
        properties.SetDisableRightClick(true);
        File().SetMovieProperties(properties, nullptr);
    }

    void Command(int id) { ZANBasicViewTest::Command(MJUIStandardElementSource::ms_guid, id); }
};
} // namespace

// The page is the template line for line with CR LF, for the sample
// project: the title and its identifier, the colour in hex, the movie's bare
// name beside it, and in the test page its full address.
TEST_F(ZANBasicViewPublishTest, ThePagesOfTheSampleProjectMatchTheGoldenPages)
{
    const std::string folder = m_folder.Join("Movies # 1");
    MakeSample(MJOSPath::Join(folder, "3D Show.zan"));
    const std::string movie = MJOSPath::Join(folder, "3D Show.swf");
    ASSERT_TRUE(MJOSFile::CreateFolders(folder));

    const std::string page = View().CreateHTMLFile(false, movie);
    EXPECT_EQ(page, MJOSPath::Join(folder, "3D Show.html"));
    EXPECT_EQ(ReadFile(page), ReadFile(ONDREL_BASIC_PAGES "/3D Show.html"));

    const std::string testPage = View().CreateHTMLFile(true, movie);
    EXPECT_EQ(testPage, MJOSPath::Join(View().GetTemporaryFolder(), "Ondrel Test.html"));
    const std::string address = MJOSPath::ToFileAddress(m_folder.GetPath()).substr(7);
    EXPECT_EQ(ReadFile(testPage),
              Replace(ReadFile(ONDREL_BASIC_PAGES "/3D Show test.html"), "@FOLDER@", address));
}

// What the project is called reaches the page as text, never as markup, and
// a name that spells a placeholder is written as it is.
TEST_F(ZANBasicViewPublishTest, NamesReachThePageEscaped)
{
    struct Case
    {
        const char* project;
        const char* title;
        const char* identifier;
        const char* movie;
    } cases[] = {
        {"a<b&c\"d.zan", "<title>a&lt;b&amp;c&quot;d</title>", "id=\"a_b_c_d\"",
         "value=\"x&amp;&lt;y&gt;&#39;.swf\""},
        {"insert_width.zan", "<title>insert_width</title>", "id=\"insert_width\"",
         "value=\"x&amp;&lt;y&gt;&#39;.swf\""},
        {"Caf\xC3\xA9 \xE2\x82\xAC.zan", "<title>Caf&#233; &#8364;</title>", "id=\"Caf_",
         "value=\"x&amp;&lt;y&gt;&#39;.swf\""},
    };
    for (const Case& c : cases)
    {
        File().SetFilename(m_folder.Join(c.project).c_str());
        const std::string page = View().CreateHTMLFile(false, m_folder.Join("x&<y>'.swf"));
        ASSERT_FALSE(page.empty()) << c.project;
        const std::string text = ReadFile(page);
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_NE(text.find(c.identifier), std::string::npos) << text;
        EXPECT_NE(text.find(c.movie), std::string::npos) << text;
        EXPECT_NE(text.find("width=\"400\" height=\"300\""), std::string::npos) << text;
    }
}

// The overwrite question: which files it names, what its buttons answer,
// and that its check box turns it off whichever button closed it.
TEST_F(ZANBasicViewPublishTest, TheOverwriteQuestionNamesTheFilesThatExist)
{
    const std::string movie = m_folder.Join("Show.swf");
    const std::string page = m_folder.Join("Show.html");
    struct Case
    {
        bool movieExists, pageExists, embed;
        int button;
        bool ticked;
        std::string text; // empty: no question
        bool goesOn, warnsAfter;
    } cases[] = {
        {false, false, true, 0, false, "", true, true},
        {false, true, false, 0, false, "", true, true},
        {true, false, true, MJID::OK, false,
         "File '" + movie + "' already exists. Do you want to overwrite it?", true, true},
        {false, true, true, MJID::OK, false,
         "File '" + page + "' already exists. Do you want to overwrite it?", true, true},
        {true, true, true, MJID::OK, true,
         "Files '" + movie + "' and '" + page + "' already exist. Do you want to overwrite them?",
         true, false},
        {true, true, true, MJID::Cancel, true,
         "Files '" + movie + "' and '" + page + "' already exist. Do you want to overwrite them?",
         false, false},
        {true, false, false, MJID::Cancel, false,
         "File '" + movie + "' already exists. Do you want to overwrite it?", false, true},
    };
    for (const Case& c : cases)
    {
        MJOSFile::DeleteFile(movie);
        MJOSFile::DeleteFile(page);
        if (c.movieExists)
        {
            ASSERT_TRUE(MJOSFile::WriteFileAtomically(movie, "old"));
        }
        if (c.pageExists)
        {
            ASSERT_TRUE(MJOSFile::WriteFileAtomically(page, "old"));
        }
        Options().PublishPath = movie.c_str();
        Options().EmbedInHTML = c.embed;
        Options().WarnBeforeOverwrite = true;
        const size_t before = Boxes();
        if (!c.text.empty())
            m_script.AnswerMessageBox(c.button, c.ticked);

        EXPECT_EQ(View().DoOverWriteWarning(), c.goesOn) << c.text;
        EXPECT_EQ(Options().WarnBeforeOverwrite, c.warnsAfter) << c.text;
        ASSERT_EQ(Boxes(), before + (c.text.empty() ? 0 : 1)) << c.text;
        if (c.text.empty())
            continue;
        EXPECT_EQ(LastBox().text, c.text);
        EXPECT_EQ(LastBox().caption, "ZAN Basic Editor");
        EXPECT_EQ(LastBox().checkText, "Do not show this warning again");
        EXPECT_EQ(LastBox().style & MJMB::TypeMask, MJMB::OKCancel);
        EXPECT_EQ(LastBox().owner, nullptr);
    }

    // Cancelled: nothing is written, and the old files stay.
    m_script.AnswerMessageBox(MJID::Cancel);
    Options().WarnBeforeOverwrite = true;
    EXPECT_FALSE(View().Publish());
    EXPECT_EQ(ReadFile(movie), "old");
    EXPECT_EQ(Frame().GetLastPublished(), nullptr);
}

// Publishing writes the movie and its page, records both and the project
// as the last published, and opens the page when asked to test.
TEST_F(ZANBasicViewPublishTest, PublishWritesRecordsAndTests)
{
    MakeSample(m_folder.Join("3D Show.zan"));
    const std::string movie = m_folder.Join("out/3D Show.swf");
    Options().PublishPath = movie.c_str();
    Options().EmbedInHTML = true;
    Options().TestAfterPublish = true;

    EXPECT_TRUE(View().Publish());
    EXPECT_EQ(ReadFile(movie).substr(1, 2), "WS");
    EXPECT_EQ(ReadFile(m_folder.Join("out/3D Show.html")).substr(0, 9), "<!DOCTYPE");
    EXPECT_EQ(View().GetLastMoviePath(), movie);
    EXPECT_EQ(View().GetLastPagePath(), m_folder.Join("out/3D Show.html"));
    EXPECT_EQ(Frame().GetLastPublished(), &File());
    EXPECT_EQ(m_opened, (std::vector<std::string>{m_folder.Join("out/3D Show.html")}));
    EXPECT_EQ(Boxes(), 0u);

    // Without a page the movie is opened.
    m_opened.clear();
    Options().EmbedInHTML = false;
    Options().WarnBeforeOverwrite = false;
    EXPECT_TRUE(View().Publish());
    EXPECT_EQ(View().GetLastPagePath(), "");
    EXPECT_EQ(m_opened, (std::vector<std::string>{movie}));
}

// A movie that cannot be written, or a page that cannot, is shown with the
// report; nothing is recorded and nothing is opened.
TEST_F(ZANBasicViewPublishTest, AFailedWriteShowsTheReportAndRecordsNothing)
{
    OndrelPermissionChecks permissions;
    const std::string locked = m_folder.Join("locked");
    ASSERT_TRUE(MJOSFile::CreateFolder(locked));
    ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
    if (!OndrelPermissionChecks::RefusesWriting(locked))
        GTEST_SKIP() << "this system lets the test write into a read-only folder";

    Options().PublishPath = MJOSPath::Join(locked, "Show.swf").c_str();
    Options().TestAfterPublish = true;
    EXPECT_FALSE(View().Publish());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox().text.rfind("The movie could not be published to '" +
                                       MJOSPath::Join(locked, "Show.swf") + "':\n",
                                   0),
              0u)
        << LastBox().text;
    EXPECT_EQ(Frame().GetLastPublished(), nullptr);
    EXPECT_EQ(View().GetLastMoviePath(), "");
    EXPECT_TRUE(m_opened.empty());

    // The movie written, but its page refused: still a failure.
    const std::string movie = m_folder.Join("Show.swf");
    ASSERT_TRUE(MJOSFile::CreateFolder(m_folder.Join("Show.html")));
    Options().PublishPath = movie.c_str();
    Options().EmbedInHTML = true;
    Options().WarnBeforeOverwrite = false;
    EXPECT_FALSE(View().Publish());
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_NE(
        LastBox().text.find("The page '" + m_folder.Join("Show.html") + "' could not be written"),
        std::string::npos)
        << LastBox().text;
    EXPECT_EQ(Frame().GetLastPublished(), nullptr);
    EXPECT_TRUE(m_opened.empty());
    chmod(locked.c_str(), 0700);
}

// The compressed-movie warning is for an installed player of major version
// 1 to 5, and only when the movie will be compressed; publishing goes on.
TEST_F(ZANBasicViewPublishTest, TheCompressedMovieWarningIsForOldPlayersOnly)
{
    Options().PublishPath = m_folder.Join("Show.swf").c_str();
    Options().WarnBeforeOverwrite = false;
    struct Case
    {
        int player, version;
        bool compress, warns;
    } cases[] = {{0x00050000, 6, true, true},  {0x00010000, 7, true, true},
                 {0x00000000, 6, true, false}, {0x00060000, 6, true, false},
                 {0x00050000, 5, true, false}, {0x00050000, 6, false, false}};
    for (const Case& c : cases)
    {
        PlayerFrame::ms_player_version = c.player;
        Frame().CheckFlashPlayerVersion(false);
        ZANMovieProperties properties = File().GetMovieProperties();
        properties.SetSWFVersion(c.version);
        File().SetMovieProperties(properties, nullptr);
        Options().CompressMovie = c.compress;
        const size_t before = Boxes();
        if (c.warns)
            m_script.AnswerMessageBox(MJID::OK);
        EXPECT_TRUE(View().Publish());
        ASSERT_EQ(Boxes(), before + (c.warns ? 1 : 0)) << c.player << " " << c.version;
        if (c.warns)
        {
            EXPECT_EQ(LastBox().text, "You are publishing a compressed SWF file but the version of "
                                      "the Flash Player installed on this machine is not high "
                                      "enough to run it\nA version 6 or above player is required");
        }
    }
    PlayerFrame::ms_player_version = 0x00090000;
}

// Run Last Published opens the page, else the movie; a movie nothing opens
// gets a test page in the view's own folder, which is then the one opened.
TEST_F(ZANBasicViewPublishTest, RunLastPublishedFallsBackToATestPage)
{
    MakeSample(m_folder.Join("3D Show.zan"));
    const std::string movie = m_folder.Join("3D Show.swf");
    Options().PublishPath = movie.c_str();
    ASSERT_TRUE(View().Publish());

    m_openAnswers = {false, true};
    View().RunLastPublished();
    const std::string testPage = MJOSPath::Join(View().GetTemporaryFolder(), "Ondrel Test.html");
    EXPECT_EQ(m_opened, (std::vector<std::string>{movie, testPage}));
    EXPECT_NE(ReadFile(testPage).find(MJOSPath::ToFileAddress(movie)), std::string::npos);
    EXPECT_EQ(View().GetLastPagePath(), testPage);
    EXPECT_EQ(Boxes(), 0u);

    // From then on the test page is opened; when that fails the user is told.
    m_opened.clear();
    m_openAnswers = {false};
    View().RunLastPublished();
    EXPECT_EQ(m_opened, (std::vector<std::string>{testPage}));
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox().text.rfind("Error running published file.", 0), 0u);
}

// Through the desktop's own opener, on a desktop with no program for movies
// or pages (an opener that says so, as xdg-open does with code 3): the
// movie fails, the test page is made and fails too, and the user is told
// once what could not be opened and why.
TEST_F(ZANBasicViewPublishTest, RunLastPublishedSaysWhatTheDesktopCouldNotOpenAndWhy)
{
    MakeSample(m_folder.Join("3D Show.zan"));
    const std::string movie = m_folder.Join("3D Show.swf");
    Options().PublishPath = movie.c_str();
    ASSERT_TRUE(View().Publish());

    const std::string tools = m_folder.Join("tools");
    ASSERT_TRUE(MJOSFile::CreateFolder(tools));
    const std::string opener = MJOSPath::Join(tools, "xdg-open");
    ASSERT_TRUE(
        MJOSFile::WriteFileAtomically(opener, "#!/bin/sh\necho \"$1\" >> \"$0.log\"\nexit 3\n"));
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    const std::string kept = oldPath != nullptr ? oldPath : "";
    setenv("PATH", (tools + ":" + kept).c_str(), 1);
    MJOSDesktop::SetOpener({});
    View().RunLastPublished();
    setenv("PATH", kept.c_str(), 1);

    const std::string testPage = MJOSPath::Join(View().GetTemporaryFolder(), "Ondrel Test.html");
    EXPECT_EQ(ReadFile(opener + ".log"), movie + "\n" + testPage + "\n");
    ASSERT_EQ(Boxes(), 1u) << "told once";
    EXPECT_EQ(LastBox().text, "Error running published file.\n'" + testPage +
                                  "'\nThis desktop has no program set up for it "
                                  "(\"xdg-open\" found none).");
}

// The Publish dialog proposes the project's path with ".swf" for its
// extension, whatever its length, or Untitled.swf in the documents folder.
TEST_F(ZANBasicViewPublishTest, TheDefaultPathReplacesTheProjectsExtension)
{
    EXPECT_EQ(View().GetDefaultPublishPath(),
              MJOSPath::Join(MJOSUserFolders::GetDocuments(), "Untitled.swf"));
    for (const char* project : {"Show.zan", "Show.project", "Show"})
    {
        File().SetFilename(m_folder.Join(project).c_str());
        EXPECT_EQ(View().GetDefaultPublishPath(), m_folder.Join("Show.swf")) << project;
    }
}

// The dialog stores what the user typed and ticked; a path without an
// extension gets ".swf", and a new path asks before overwriting again.
TEST_F(ZANBasicViewPublishTest, ThePublishDialogStoresTheChoices)
{
    File().SetFilename(m_folder.Join("Show.zan").c_str());
    struct Case
    {
        std::string typed; // empty: as proposed
        std::string stored;
    } cases[] = {{"", m_folder.Join("Show.swf")},
                 {m_folder.Join("Other"), m_folder.Join("Other.swf")},
                 {m_folder.Join("Other.movie"), m_folder.Join("Other.movie")},
                 {m_folder.Join("Other.movie"), m_folder.Join("Other.movie")}};
    for (const Case& c : cases)
    {
        const std::string before = static_cast<const char*>(Options().PublishPath);
        Options().WarnBeforeOverwrite = false;
        std::string shown;
        bool compressEnabled = false;
        OnDialog(
            [&](MJWnd& dialog)
            {
                shown = dialog.GetDlgItem(ZANPublishDialog::PathId)->GetWindowText();
                compressEnabled =
                    dialog.GetDlgItem(ZANPublishDialog::CompressId)->IsWindowEnabled();
                if (!c.typed.empty())
                    dialog.GetDlgItem(ZANPublishDialog::PathId)->SetWindowText(c.typed);
                MJClickControl(dialog, ZANPublishDialog::EmbedId);
                MJClickControl(dialog, MJDialog::IdOK);
            });
        const bool embedBefore = Options().EmbedInHTML;
        Command(FilePublish);
        EXPECT_EQ(shown, before.empty() ? m_folder.Join("Show.swf") : before);
        EXPECT_TRUE(compressEnabled);
        EXPECT_EQ(static_cast<const char*>(Options().PublishPath), c.stored);
        EXPECT_NE(Options().EmbedInHTML, embedBefore);
        EXPECT_EQ(Options().WarnBeforeOverwrite, c.stored != before) << c.stored;
        EXPECT_TRUE(MJOSFile::IsFile(c.stored)) << "published after Publish";
    }

    // Cancel stores nothing and publishes nothing; below version 6 the
    // compress box is off limits.
    ZANMovieProperties properties = File().GetMovieProperties();
    properties.SetSWFVersion(5);
    File().SetMovieProperties(properties, nullptr);
    bool compressEnabled = true;
    OnDialog(
        [&](MJWnd& dialog)
        {
            compressEnabled = dialog.GetDlgItem(ZANPublishDialog::CompressId)->IsWindowEnabled();
            dialog.GetDlgItem(ZANPublishDialog::PathId)->SetWindowText(m_folder.Join("Never"));
            MJClickControl(dialog, MJDialog::IdCancel);
        });
    Command(FilePublish);
    EXPECT_FALSE(compressEnabled);
    EXPECT_EQ(static_cast<const char*>(Options().PublishPath), m_folder.Join("Other.movie"));
    EXPECT_FALSE(MJOSFile::Exists(m_folder.Join("Never.swf")));
}

// Quick publish asks through the dialog only while there is no path.
TEST_F(ZANBasicViewPublishTest, QuickPublishUsesTheDialogOnlyWithoutAPath)
{
    File().SetFilename(m_folder.Join("Show.zan").c_str());
    OnDialog([&](MJWnd& dialog) { MJClickControl(dialog, MJDialog::IdOK); });
    Command(FilePublishQuick);
    EXPECT_TRUE(m_backend->m_steps.empty()) << "the dialog was shown";
    EXPECT_TRUE(MJOSFile::IsFile(m_folder.Join("Show.swf")));

    Options().PublishPath = m_folder.Join("Quick.swf").c_str();
    Command(FilePublishQuick);
    EXPECT_TRUE(MJOSFile::IsFile(m_folder.Join("Quick.swf")));
    EXPECT_EQ(Frame().GetLastPublished(), &File());
}

// Browse asks for a movie file named like the stored path; the file chosen
// replaces the path, and what was typed but not stored gives way to it.
TEST_F(ZANBasicViewPublishTest, BrowseChoosesThePath)
{
    File().SetFilename(m_folder.Join("Show.zan").c_str());
    MJFileDialogAnswer chosen;
    chosen.ok = true;
    chosen.paths = {m_folder.Join("Chosen.swf")};
    m_script.AnswerFileDialog(chosen);
    std::string shown;
    OnDialog(
        [&](MJWnd& dialog)
        {
            dialog.GetDlgItem(ZANPublishDialog::PathId)->SetWindowText(m_folder.Join("Typed"));
            MJClickControl(dialog, ZANPublishDialog::BrowseId);
            shown = dialog.GetDlgItem(ZANPublishDialog::PathId)->GetWindowText();
            MJClickControl(dialog, MJDialog::IdCancel);
        });
    Command(FilePublish);
    EXPECT_EQ(shown, m_folder.Join("Chosen.swf"));
    ASSERT_EQ(m_script.GetFileDialogs().size(), 1u);
    const MJFileDialogRequest& request = m_script.GetFileDialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "Show.swf");
    EXPECT_EQ(request.defaultExtension, "swf");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].name, "Flash Files (*.swf)");
    EXPECT_EQ(request.filters[0].patterns, (std::vector<std::string>{"*.swf"}));
    EXPECT_EQ(Options().PublishPath.GetLength(), 0) << "Cancel stores nothing";
}
