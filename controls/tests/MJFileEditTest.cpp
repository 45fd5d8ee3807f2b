/*
 * Drives a file edit field and a folder browser while a script answers in place of the system's
 * dialogs. An answer is given to m_script before the step that opens a dialog; afterwards the
 * script's record shows which folder, name and title the dialog was asked for. The parent window
 * logs the notifications it gets, and Take both returns and empties that log, so each check sees
 * what came since the last one.
 */
#include "controls/MJFileEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/MJDirectoryBrowser.h"
#include "controls/MJOpenFileDialog.h"
#include "platform/controls/MJButton.h"
#include "platform/controls/MJControlMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned FieldId = 501;

MJFileDialogAnswer Chosen(const std::string& path)
{
    // A default-made answer means a cancel, so ok must be set as well as the path.
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    return answer;
}
} // namespace

class MJFileEditTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        // The service is given a pointer to this fixture's own script, so TearDown sets it back to
        // null before m_script goes.
        MJDialogService::SetScript(&m_script);
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 200), nullptr));
        m_field = std::make_unique<MJFileEdit>();
        ASSERT_TRUE(m_field->Create(MJWS::Visible | MJWS::Border | MJES::AutoHScroll,
                                    Rect(10, 10, 210, 32), &m_parent, FieldId));
        ASSERT_TRUE(m_field->CreateBrowseButton(MJOpenFileDialog::TypeOpen, "Sound",
                                                "Sounds|*.wav;*.mp3||"));
        m_parent.Take();
    }
    void TearDown() override
    {
        m_field.reset();
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    MJDialogScript m_script;
    MJNotificationLogWnd m_parent{MJControlNotificationName};
    std::unique_ptr<MJFileEdit> m_field;
};

TEST_F(MJFileEditTest, TheButtonSitsAtTheRightEdge)
{
    MJButton* button = m_field->GetBrowseButton();
    ASSERT_NE(button, nullptr);
    // The field was made from 10 to 210. The button takes its width out of that, so its right edge
    // is at 210 and the field now ends where the button begins.
    EXPECT_EQ(button->GetWindowRect().right, m_parent.ClientToScreen(MJDrawPoint(210, 0)).x);
    EXPECT_EQ(button->GetWindowRect().left, m_field->GetWindowRect().right);
    m_field->EnableWindow(false);
    EXPECT_FALSE(button->IsWindowEnabled());
}

// A click on the button opens the dialog at the name shown; a name chosen
// replaces the text and the parent hears the change; a cancel keeps it.
TEST_F(MJFileEditTest, BrowseThroughAScriptedDialog)
{
    m_field->SetFilename("/music/old.wav");
    m_parent.Take();
    m_script.AnswerFileDialog(Chosen("/music/new.mp3"));
    ASSERT_TRUE(MJClickControl(m_parent, 0));
    ASSERT_EQ(m_script.GetFileDialogs().size(), 1u);
    // The name shown is split for the dialog: /music/old.wav gives the folder /music and the name
    // old.wav.
    EXPECT_EQ(m_script.GetFileDialogs()[0].folder, "/music");
    EXPECT_EQ(m_script.GetFileDialogs()[0].fileName, "old.wav");
    EXPECT_FALSE(m_script.GetFileDialogs()[0].save);
    EXPECT_EQ(std::string(m_field->GetFilename()), "/music/new.mp3");
    const Lines log = m_parent.Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "Command 501 EN_CHANGE"), log.end());

    m_script.AnswerFileDialog(MJFileDialogAnswer{}); // cancelled
    ASSERT_TRUE(MJClickControl(m_parent, 0));
    EXPECT_EQ(std::string(m_field->GetFilename()), "/music/new.mp3");
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(MJFileEditTest, DirectoryBrowser)
{
    MJFolderDialogAnswer answer;
    answer.ok = true;
    answer.path = "/home/me/movies";
    m_script.AnswerFolderDialog(answer);
    MJDirectoryBrowser browser("Choose a folder", "/home/me", &m_parent);
    EXPECT_EQ(browser.DoModal(), MJID::OK);
    EXPECT_EQ(std::string(browser.GetDirectory()), "/home/me/movies");
    ASSERT_EQ(m_script.GetFolderDialogs().size(), 1u);
    EXPECT_EQ(m_script.GetFolderDialogs()[0].folder, "/home/me");
    EXPECT_EQ(m_script.GetFolderDialogs()[0].title, "Choose a folder");
    // The same browser runs again: a cancel must clear the folder chosen before, not leave
    // /home/me/movies to be read.
    m_script.AnswerFolderDialog(MJFolderDialogAnswer{});
    EXPECT_EQ(browser.DoModal(), MJID::Cancel);
    EXPECT_TRUE(std::string(browser.GetDirectory()).empty());
}
