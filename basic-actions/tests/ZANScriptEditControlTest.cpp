// The script editor page in a window of the headless desktop, on the test
// clock: typing into undo steps, the delayed syntax check, the error lines of
// the status pane, the gutter's mark, the commands and the layout.

#include "basic-actions/ZANScriptEditControl.h"
#include "basic-actions/ZANScriptAction.h"
#include "basic-actions/ZANScriptOptions.h"
#include "basic/MJCommand.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Drives the script editor page with key presses, clicks and clock steps, and compares the
// action's text, the edit's text and the status pane. Keys go into the edit, the page carries them
// to the action as undo steps, and the file's updates come back to the page through a relay. The
// syntax check is delayed, so a test must let the test clock run on and pump messages before it
// reads a result. SetUp gives the edit the focus so that typed keys land there, and TearDown takes
// the file apart only after the page.
extern "C" void ZANRegister();

namespace
{
class ZANScriptEditControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        ZANRegister();
        m_file = std::make_unique<ZANFile>();
        ZANTimeline* timeline = m_file->GetScene(0)->GetTimeline();
        timeline->ResizeFrames(2 - timeline->GetTotalFrames(), nullptr);
        m_action = NewAction();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
        ASSERT_TRUE(m_action->CreateEditControl(m_holder));
        ASSERT_TRUE(m_holder->Create(&m_parent, m_file.get()));
        // A plain pointer to the page that m_holder owns, good only as long as the holder keeps
        // that page.
        m_page = dynamic_cast<ZANScriptEditControl*>(m_holder.Get());
        ASSERT_NE(m_page, nullptr);
        m_page->MoveWindow(MJDrawRect(0, 0, 400, 400));
        m_relay.m_page = m_page;
        // Without the relay an undo would change the action's text but not the edit's, as nothing
        // else here hands the file's updates to the page.
        m_file->AddObserver(&m_relay);
        m_page->GetEdit().SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The relay goes first because it has a plain pointer to the page that the next line
        // releases.
        m_file->RemoveObserver(&m_relay);
        m_holder.Reset(nullptr);
        m_parent.DestroyWindow();
        m_action = nullptr;
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    MJAutoInterface2<ZANScriptAction> NewAction()
    {
        MJAutoInterface2<ZANScriptAction> action(new ZANScriptAction);
        ZANActionList& list = m_file->GetScene(0)->GetTimeline()->GetFrame(0)->GetActionList();
        list.InsertAction(MJAutoInterface2<ZANAction>(action), list.GetTotalActions(), nullptr);
        return action;
    }
    std::string Status() { return m_page->GetStatusPane().GetText(); }
    std::string Text() { return static_cast<const char*>(m_page->GetEdit().GetWindowText()); }
    // Lets the clock run on in steps of 100 ms, the window timers firing.
    void Wait(int milliseconds)
    {
        // Time is rounded up to whole steps, so 250 would run for 300. Pumping after each step
        // lets timers fire near their due time and not after one long jump.
        for (int waited = 0; waited < milliseconds; waited += 100)
        {
            MJOSClock::AdvanceTestTime(100);
            Pump();
        }
    }
    // Types text into the edit, as keys through the input devices.
    void Type(const char* text)
    {
        MJInput::TypeText(text);
        Pump();
    }
    // Shows the script as the action's own and waits for its check.
    void Show(const char* script)
    {
        // The null command keeps this text out of the undo list. The wait below is the longest
        // delay the check is allowed, so Status() holds its result on return.
        m_action->ReplaceScriptText(0, m_action->GetScriptText(), script, nullptr);
        m_page->SetAction(m_action);
        Wait(1000);
    }
    // The current index falls back on undo while the total does not: with one step undone it is 0
    // and one command is still listed.
    int Commands() { return m_file->GetUndoList().GetCurrentCommandIndex(); }

    struct Relay : MJEditor::MJEditUpdateTarget
    {
        void Update(const MJEditor::MJUpdateHintList& hints) override
        {
            if (m_page != nullptr)
                m_page->Update(hints);
        }
        ZANActionEditControl* m_page = nullptr;
    };

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    MJAutoInterface2<ZANScriptAction> m_action;
    MJWnd m_parent;
    MJAutoPtr2<ZANActionEditControl> m_holder;
    ZANScriptEditControl* m_page = nullptr;
    Relay m_relay;
};

TEST_F(ZANScriptEditControlTest, TypingIsOneEditScriptStepThatTheProjectsUndoTakesBack)
{
    Show("stop();");
    ASSERT_EQ(Commands(), 0);
    m_page->GetEdit().SetSel(0, 0);
    Type("abc");
    EXPECT_EQ(m_action->GetScriptText(), "abcstop();");
    EXPECT_EQ(m_file->GetUndoList().GetTotalCommands(), 1);
    EXPECT_EQ(m_file->GetUndoList().GetCommandDescription(0), "Edit script");

    // Ctrl+Z in the edit itself runs no history of the editor's own.
    MJPressKey('Z', {MJVK::Control});
    EXPECT_EQ(Text(), "abcstop();");

    m_file->GetUndoList().UndoCommand();
    Pump();
    EXPECT_EQ(m_action->GetScriptText(), "stop();");
    EXPECT_EQ(Text(), "stop();");
    // Setting the text from the action made no step.
    EXPECT_EQ(Commands(), 0);
    EXPECT_EQ(m_file->GetUndoList().GetTotalCommands(), 1);

    // Another action shown: its text, and still no step.
    MJAutoInterface2<ZANScriptAction> other = NewAction();
    other->ReplaceScriptText(0, "", "play();", nullptr);
    // The holder already has a page, which is kept and turned to the other action, so m_page stays
    // good and no SetAction is needed.
    ASSERT_TRUE(other->CreateEditControl(m_holder));
    EXPECT_EQ(m_holder.Get(), m_page);
    EXPECT_EQ(Text(), "play();");
    EXPECT_EQ(Commands(), 0);
}

TEST_F(ZANScriptEditControlTest, TheCheckRunsBetweenHalfASecondAndASecondAfterTheLastKey)
{
    Show("");
    // Clears the result of Show's own check, so that text seen later comes from a new one.
    m_page->GetStatusPane().SetText("");
    // Typing every 300 ms for three seconds: never checked meanwhile.
    for (int i = 0; i < 10; ++i)
    {
        Type("x");
        Wait(300);
        EXPECT_EQ(Status(), "") << "after key " << i;
    }
    // Gives "xxxxxxxxxx= ;", which lacks a value; the Left key and the "1" further down make it
    // "xxxxxxxxxx= 1;".
    Type("= ;");
    int waited = 0;
    // Steps of 50 ms set the precision of the measured delay. The limit of 2000 ends the loop if
    // no check comes, and the upper bound below then fails.
    while (Status().empty() && waited < 2000)
    {
        MJOSClock::AdvanceTestTime(50);
        waited += 50;
        Pump();
    }
    EXPECT_GT(waited, 500);
    EXPECT_LE(waited, 1000);
    // With position 0, rfind can match only at the start, so this tests a prefix and leaves the
    // wording of the error open.
    EXPECT_EQ(Status().rfind("Script contains errors\nErrors:\n(1) : ", 0), 0u) << Status();

    MJPressKey(MJVK::Left);
    Type("1");
    Wait(1000);
    EXPECT_EQ(Status(), "Script is OK");
}

TEST_F(ZANScriptEditControlTest, AMissingIncludeIsAnErrorEvenWhenTheRestParses)
{
    Show("#include \"nowhere-to-be-found.as\"\r\ntrace(1);");
    const std::string status = Status();
    EXPECT_EQ(status.rfind("Script contains errors\nErrors:\n", 0), 0u) << status;
    EXPECT_NE(status.find("nowhere-to-be-found.as"), std::string::npos) << status;
}

TEST_F(ZANScriptEditControlTest, ADoubleClickOnAnErrorLineMovesTheCaretThereAndMarksIt)
{
    Show("a = 1;\r\nb = 2;\r\nc = ;\r\nd = 4;");
    MJTextPane& pane = m_page->GetStatusPane();
    int errorLine = -1;
    // The pane also holds heading lines, so the error's own index has to be searched for; -1 left
    // over means there is none.
    for (int i = 0; i < pane.GetLineCount() && errorLine < 0; ++i)
        if (pane.GetLineText(i).rfind("(3) : ", 0) == 0)
            errorLine = i;
    ASSERT_GE(errorLine, 0) << Status();
    m_page->GetEdit().SetSel(0, 0);

    // A real double click on the pane's line.
    const MJDrawPoint point(10, 2 + errorLine * pane.GetLineHeight() + pane.GetLineHeight() / 2);
    ASSERT_EQ(pane.FindLine(point), errorLine);
    MJClickAt(pane, point);
    MJClickAt(pane, point);
    EXPECT_EQ(m_page->GetMarkedLine(), 2);
    int start = 0;
    int end = 0;
    m_page->GetEdit().GetSel(start, end);
    EXPECT_EQ(start, m_page->GetEdit().LineIndex(2));
    EXPECT_EQ(end, start);
    // The next key lands in that line.
    Type("1");
    EXPECT_EQ(m_action->GetScriptText(), "a = 1;\r\nb = 2;\r\n1c = ;\r\nd = 4;");

    // Mended: the next check has no error on line 3 and the mark goes.
    m_page->GetEdit().SetSel(0, m_page->GetEdit().GetTextLength());
    Type("a = 1;");
    Wait(1000);
    EXPECT_EQ(Status(), "Script is OK");
    EXPECT_EQ(m_page->GetMarkedLine(), -1);
}

TEST_F(ZANScriptEditControlTest, ErrorLinesOutsideTheScriptMoveAndMarkNothing)
{
    Show("a = 1;\r\nb = 2;\r\nc = 3;");
    // Position 3 is not the start of a line, so an unwanted jump would show.
    m_page->GetEdit().SetSel(3, 3);
    for (const char* line : {"(0) : zero", "(4) : one past the end", "(99999) : far",
                             "(4294967296) : too large for an int", "(-1) : negative", "() : none",
                             "(2 : unclosed", "name(2) : in an included file"})
    {
        EXPECT_FALSE(m_page->GoToErrorLine(line)) << line;
        EXPECT_EQ(m_page->GetMarkedLine(), -1) << line;
        int start = 0;
        int end = 0;
        m_page->GetEdit().GetSel(start, end);
        EXPECT_EQ(start, 3) << line;
    }
    EXPECT_TRUE(m_page->GoToErrorLine("(3) : the last line"));
    EXPECT_EQ(m_page->GetMarkedLine(), 2);
}

TEST_F(ZANScriptEditControlTest, CutWithoutASelectionCopiesTheLineAndLeavesTheText)
{
    Show("first();\r\nsecond();\r\nthird();");
    MJUIScriptEditControl& edit = m_page->GetEdit();
    // Position 12 lies in "second();", whose line starts at 10, after eight characters and the
    // line break.
    edit.SetSel(12, 12);
    MJUIElementCommand element;
    element.SetSourceGUID(MJUIStandardCommand::SourceGUID);
    element.SetId(MJUIStandardCommand::EditCut);
    MJUIEventNotification cut(&element, MJUIEventNotification::EventCommand);
    EXPECT_TRUE(m_page->ProcessUINotification(&cut));
    std::string copied;
    ASSERT_TRUE(MJClipboard::GetData(MJClipboardFormat::Text, copied));
    // Going through c_str() ends the text at its first zero, so a terminator kept in the clipboard
    // data does not upset the comparison.
    EXPECT_EQ(std::string(copied.c_str()), "second();\r\n");
    EXPECT_EQ(Text(), "first();\r\nsecond();\r\nthird();");
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 12);
    EXPECT_EQ(Commands(), 0);

    // With a selection, the selection goes, as one step.
    edit.SetSel(0, 8);
    EXPECT_TRUE(m_page->ProcessUINotification(&cut));
    ASSERT_TRUE(MJClipboard::GetData(MJClipboardFormat::Text, copied));
    EXPECT_EQ(std::string(copied.c_str()), "first();");
    EXPECT_EQ(m_action->GetScriptText(), "\r\nsecond();\r\nthird();");
    EXPECT_EQ(Commands(), 1);
}

TEST_F(ZANScriptEditControlTest, ADoubleClickSelectsTheWordOrTheOneCharacterThere)
{
    Show("alpha beta_2 (x);");
    MJUIScriptEditControl& edit = m_page->GetEdit();
    // Where a click puts the caret before a character, found by clicking.
    auto pointBefore = [&](int index)
    {
        for (int x = 0; x < 300; ++x)
        {
            // A second between the probes keeps two of them from being taken for a double click.
            MJOSClock::AdvanceTestTime(1000);
            MJClickAt(edit, MJDrawPoint(x, 8));
            int start = 0;
            int end = 0;
            edit.GetSel(start, end);
            if (start == index)
                return MJDrawPoint(x + 1, 8);
        }
        ADD_FAILURE() << "no point before character " << index;
        return MJDrawPoint(0, 8);
    };
    struct Case
    {
        int at;
        int start;
        int end;
    };
    // Inside a word; on the space after one (the word before); on a
    // parenthesis (that character alone).
    for (const Case& c : {Case{8, 6, 12}, Case{12, 6, 12}, Case{13, 13, 14}})
    {
        const MJDrawPoint point = pointBefore(c.at);
        MJOSClock::AdvanceTestTime(1000);
        MJClickAt(edit, point);
        MJClickAt(edit, point);
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        EXPECT_EQ(start, c.start) << c.at;
        EXPECT_EQ(end, c.end) << c.at;
    }
    EXPECT_EQ(Commands(), 0);
}

TEST_F(ZANScriptEditControlTest, ThePaneKeepsBetweenFiftyPixelsAndHalfTheHeight)
{
    struct Step
    {
        int height;
        int pane;
    };
    // The order counts. Half of 90 is 45, below the minimum, so 50 wins; back at 400 the pane
    // keeps its 50 and does not return to 80.
    for (const Step& step : {Step{400, 80}, Step{90, 50}, Step{400, 50}})
    {
        m_page->MoveWindow(MJDrawRect(0, 0, 300, step.height));
        Pump();
        EXPECT_EQ(m_page->GetPaneHeight(), step.pane) << step.height;
        EXPECT_EQ(m_page->GetStatusPane().GetWindowRect().Height(), step.pane) << step.height;
        EXPECT_EQ(m_page->GetGutterRect().Width(), 20);
        EXPECT_TRUE(m_page->GetEdit().IsWindowVisible());
        EXPECT_TRUE(m_page->GetStatusPane().IsWindowVisible());
        EXPECT_EQ(m_page->GetEdit().GetWindowRect().left - m_page->GetWindowRect().left, 20);
        // In numbers: 400 - 80 - 7 = 313, then 90 - 50 - 7 = 33, then 400 - 50 - 7 = 343.
        EXPECT_EQ(m_page->GetGutterRect().bottom, step.height - step.pane - 7);
    }
}
} // namespace
