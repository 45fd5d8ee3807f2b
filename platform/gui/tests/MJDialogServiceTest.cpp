/*
 * Tests message boxes and the file, folder and colour dialogs without a user. The fixture installs
 * a script, and a test queues its answers there before making the call, because the call returns
 * only when the dialog is over. The script also records the requests and counts those it had no
 * fitting answer for. Two tests take the script away: one to see the headless default answers, the
 * other to let a box wait in its message loop until a quit message ends it. The last test stands
 * apart and checks when the window manager runs its start listeners.
 */
#include "platform/gui/MJDialogService.h"

#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
class MJDialogServiceTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJDialogService::SetScript(&m_script);
        // Rect takes edges, not sizes, so the window's centre is ((100 + 700) / 2, (100 + 500) /
        // 2) = (400, 300), where the first test expects the box.
        ASSERT_TRUE(m_main.CreateEx(0, ClassName, "Main", MJWS::OverlappedWindow | MJWS::Visible,
                                    Rect(100, 100, 700, 500), nullptr));
    }
    void TearDown() override
    {
        // The service holds only a pointer to m_script, so it is cleared before the fixture and
        // its script are destroyed.
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    MJDialogScript m_script;
    MJGuiTestWnd m_main{"M", nullptr};
};

// Takes each child for a button, so it suits only boxes that have no other child windows.
std::vector<std::string> ButtonTexts(MJWnd& box)
{
    std::vector<std::string> texts;
    auto children = box.GetChildren();
    // Children are kept topmost first; the buttons were made left to right.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        texts.push_back((*it)->GetWindowText());
    return texts;
}

TEST_F(MJDialogServiceTest, AScriptedBoxIsShownAndAnsweredThroughItsButton)
{
    bool ownerDisabled = false;
    std::vector<std::string> buttons;
    std::string caption;
    MJDrawRect boxRect;
    MJBitmap screen;
    // Runs while MessageBox is still waiting. The box is gone once that call returns, so what the
    // later checks need is copied into locals here.
    m_script.SetOnMessageBoxShown(
        [&](MJWnd& box)
        {
            ownerDisabled = !m_main.IsWindowEnabled();
            buttons = ButtonTexts(box);
            caption = box.GetWindowText();
            boxRect = box.GetWindowRect();
            screen = MJWindowManager::CaptureScreen();
            EXPECT_EQ(MJWindowManager::GetActiveWindow(), &box);
            EXPECT_EQ(box.GetOwner(), &m_main);
        });
    m_script.AnswerMessageBox(MJID::No);
    EXPECT_EQ(MJDialogService::MessageBox(&m_main, "Save the changes?", "Ondrel",
                                          MJMB::YesNoCancel | MJMB::IconQuestion),
              MJID::No);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(caption, "Ondrel");
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.GetMessageBoxes()[0].text, "Save the changes?");
    EXPECT_EQ(m_script.GetUnanswered(), 0);
    // Centred on its owner, drawn on the screen, and gone afterwards.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 400, 1);
    // One pixel of tolerance allows for the rounding when the box has an odd width or height.
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 300, 1);
    // The window rectangle and the captured screen share coordinates, so the box's corners can be
    // used to pick pixels. The first point must fall on the caption, the second on the face of the
    // box.
    EXPECT_EQ(screen.GetPixel(boxRect.left + 4, boxRect.top + 4),
              MJGetSysColour(MJSysColour::ActiveCaption));
    EXPECT_EQ(screen.GetPixel(boxRect.right - 8, boxRect.bottom - 8),
              MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_main);
    // Comparing the whole list shows that the box was destroyed and not merely hidden.
    EXPECT_EQ(MJWindowManager::GetTopLevelWindows(), (std::vector<MJWnd*>{&m_main}));
}

TEST_F(MJDialogServiceTest, TheCheckBoxIsAnsweredToo)
{
    // The second argument is the state the script leaves the check box in. Without it, as further
    // down, the box keeps the state the request gave it.
    m_script.AnswerMessageBox(MJID::OK, true);
    MJMessageBoxRequest request;
    request.owner = &m_main;
    request.text = "The file was saved.";
    request.checkText = "Do not show this again";
    MJMessageBoxAnswer answer = MJDialogService::MessageBox(request);
    EXPECT_EQ(answer.button, MJID::OK);
    EXPECT_TRUE(answer.checked);

    request.checked = true;
    m_script.AnswerMessageBox(MJID::OK);
    EXPECT_TRUE(MJDialogService::MessageBox(request).checked) << "left as it was";
}

TEST_F(MJDialogServiceTest, KeysAnswerTheWayTheBoxAllows)
{
    struct Case
    {
        unsigned style;
        unsigned key;
        int answer;
        int unanswered;
    };
    // Escape gives Cancel where there is such a button, and OK in a box with nothing else. Return
    // presses the default button, here the second. A letter presses the button whose label marks
    // it with &, as N does for "&No".
    const Case cases[] = {
        {MJMB::OKCancel, MJVK::Escape, MJID::Cancel, 0},
        {MJMB::OK, MJVK::Escape, MJID::OK, 0},
        {MJMB::YesNo | MJMB::DefButton2, MJVK::Return, MJID::No, 0},
        {MJMB::YesNoCancel, 'N', MJID::No, 0},
        {MJMB::AbortRetryIgnore, 'R', MJID::Retry, 0},
        // Escape cannot leave a Yes/No box: the script is told, and the box says No.
        {MJMB::YesNo, MJVK::Escape, MJID::No, 1},
    };
    for (const Case& c : cases)
    {
        // A new script for each case starts the count at 0, so c.unanswered concerns that one box.
        MJDialogScript script;
        MJDialogService::SetScript(&script);
        script.AnswerMessageBoxWithKey(c.key);
        EXPECT_EQ(MJDialogService::MessageBox(&m_main, "Text", "Caption", c.style), c.answer)
            << c.style << " " << c.key;
        EXPECT_EQ(script.GetUnanswered(), c.unanswered);
    }
}

TEST_F(MJDialogServiceTest, WithoutAnAnswerTheBoxTakesTheCarefulButton)
{
    // Nothing is queued, so the box falls back to No, and the request is counted as unanswered.
    EXPECT_EQ(MJDialogService::MessageBox(nullptr, "Delete it?", "", MJMB::YesNo), MJID::No);
    EXPECT_EQ(m_script.GetUnanswered(), 1);
    EXPECT_EQ(m_script.GetMessageBoxes().at(0).caption, "");
    m_script.AnswerMessageBox(MJID::Retry); // not a button of an OK box
    EXPECT_EQ(MJDialogService::MessageBox(nullptr, "Done", "", MJMB::OK), MJID::OK);
    // Two in all: the box with no answer queued and the box whose queued answer was not one of its
    // buttons.
    EXPECT_EQ(m_script.GetUnanswered(), 2);
}

// A back-end that is not headless: a box is shown and waits for its user.
class UnattendedDesktop : public MJGuiBackend
{
public:
    const char* GetName() const override { return "unattended"; }
};

// A task-modal box has no owner to disable, so it disables the top-level windows and enables them
// again when it ends.
TEST_F(MJDialogServiceTest, ATaskModalBoxDisablesEveryWindowAndQuitEndsIt)
{
    MJGuiTestWnd other("O", &m_log);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(0, 0, 50, 50), nullptr));
    m_main.m_name = "M";
    // The fixture creates this window without a log. Both windows now write to the same one, which
    // makes their order visible.
    m_main.m_log = &m_log;
    m_main.Record({MJMsg::Enable});
    other.Record({MJMsg::Enable});
    // With neither a script nor a headless back-end nothing answers for the user, so the box
    // really runs its message loop.
    MJDialogService::SetScript(nullptr);
    MJWindowManager::SetBackend(std::make_unique<UnattendedDesktop>());
    // The application is ending while the box is up: the box ends with the careful
    // answer and passes the quit on.
    MJMessageQueue::PostQuitMessage(4);
    int answer = MJDialogService::MessageBox(
        nullptr, "Out of memory", "", MJMB::OKCancel | MJMB::IconExclamation | MJMB::TaskModal);
    MJWindowManager::SetBackend(nullptr);
    EXPECT_EQ(answer, MJID::Cancel);
    // The first pair comes from disabling the windows, the second from enabling them again.
    EXPECT_EQ(m_log, (std::vector<std::string>{"O:Enable", "M:Enable", "O:Enable", "M:Enable"}));
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_TRUE(other.IsWindowEnabled());
    MJMessage msg;
    // The box took the quit message out of the queue to end itself, so it has to post it again
    // with the same exit code, 4. Otherwise the program's main loop would not learn of it.
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit);
    EXPECT_EQ(msg.param, 4u);
}

TEST_F(MJDialogServiceTest, LongTextIsWrappedIntoTheBox)
{
    MJDrawRect boxRect;
    m_script.SetOnMessageBoxShown([&](MJWnd& box) { boxRect = box.GetWindowRect(); });
    m_script.AnswerMessageBox(MJID::OK);
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word ";
    MJDialogService::MessageBox(&m_main, text + "\nSecond paragraph", "Caption", MJMB::OK);
    // The text is 60 words of 5 characters, 300 in one paragraph. The box may be at most 480 + 22
    // + 6 = 508 pixels wide, so the text must go on to further lines, which the height check
    // confirms.
    EXPECT_LE(boxRect.Width(), 480 + 2 * 11 + 2 * 3);
    EXPECT_GT(boxRect.Height(), 100);
}

TEST_F(MJDialogServiceTest, HeadlessWithoutAScriptTheDefaultButtonAnswers)
{
    MJDialogService::SetScript(nullptr);
    // Capturing must begin before the call: without a script the headless service writes the
    // caption and text to standard error. The answer is the default button, the second one here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        MJDialogService::MessageBox(&m_main, "Overwrite?", "Save", MJMB::YesNo | MJMB::DefButton2),
        MJID::No);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Save: Overwrite?\n");
    MJFileDialogRequest open;
    // A file dialog has no default button to fall back on, so it fails and gives the reason in
    // error.
    MJFileDialogAnswer none = MJDialogService::FileDialog(open);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.empty());
    EXPECT_FALSE(MJDialogService::FolderDialog({}).ok);
    EXPECT_FALSE(MJDialogService::ColourDialog({}).ok);
}

TEST_F(MJDialogServiceTest, FileAndFolderDialogsAreAnsweredByTheScript)
{
    MJFileDialogAnswer chosen;
    chosen.ok = true;
    chosen.paths = {"/home/user/movie.swf"};
    chosen.filterIndex = 1;
    m_script.AnswerFileDialog(chosen);
    MJFileDialogRequest save;
    save.save = true;
    save.owner = &m_main;
    save.filters = {{"Movies (*.swf)", {"*.swf"}}, {"All files (*.*)", {"*.*"}}};
    save.defaultExtension = "swf";
    MJFileDialogAnswer answer = MJDialogService::FileDialog(save);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.paths, chosen.paths);
    ASSERT_EQ(m_script.GetFileDialogs().size(), 1u);
    EXPECT_TRUE(m_script.GetFileDialogs()[0].save);
    // Each queued answer serves one request. The second call finds none, reports failure and
    // raises the unanswered count to 1.
    EXPECT_FALSE(MJDialogService::FileDialog(save).ok) << "no answer left";
    EXPECT_EQ(m_script.GetUnanswered(), 1);

    m_script.AnswerFolderDialog({true, "/home/user", ""});
    MJFolderDialogRequest folder;
    folder.title = "Choose a folder";
    EXPECT_EQ(MJDialogService::FolderDialog(folder).path, "/home/user");
}

TEST_F(MJDialogServiceTest, TheColourDialogIsAnsweredByTheScript)
{
    m_script.AnswerColourDialog({true, 0x00336699});
    MJColourDialogRequest request;
    // Differs from the scripted answer on purpose: the result must carry the script's colour,
    // while the recorded request keeps this one.
    request.colour = 0x00FF0000;
    request.customColoursKey = "Company\\Program\\ColourDialog";
    MJColourDialogAnswer answer = MJDialogService::ColourDialog(request);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.colour, 0x00336699u);
    ASSERT_EQ(m_script.GetColourDialogs().size(), 1u);
    EXPECT_EQ(m_script.GetColourDialogs()[0].colour, 0x00FF0000u);
    EXPECT_EQ(m_script.GetColourDialogs()[0].customColoursKey, "Company\\Program\\ColourDialog");
    EXPECT_FALSE(MJDialogService::ColourDialog(request).ok) << "no answer left: cancelled";
    EXPECT_EQ(m_script.GetUnanswered(), 1);
}
} // namespace

namespace
{
// Uses TEST without the GUI fixture because it must begin with a window manager that has not been
// started.
TEST(MJWindowManagerStartTest, ListenersRunAtStartOrAtOnceAfterIt)
{
    std::vector<std::string> calls;
    MJWindowManager::AddStartListener([&] { calls.push_back("early"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(MJWindowManager::IsStarted());
    MJWindowManager::Start();
    EXPECT_TRUE(MJWindowManager::IsStarted());
    EXPECT_EQ(std::string(MJWindowManager::GetBackend().GetName()), "headless");
    // After the start there is nothing left to wait for, so this listener runs inside the call
    // itself and "late" follows "early".
    MJWindowManager::AddStartListener([&] { calls.push_back("late"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
}
} // namespace
