// The Script action: its text under typing and undo, in the project file and
// as a copy.

#include "basic-actions/ZANScriptAction.h"
#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "flash/MJFAction.h"
#include "flash/MJSWFFrame.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Tests the script action on the model itself, without its editor page. The fixture puts one
// action on the second of three frames, so that the tests can change its text, step through the
// project's undo list and publish it from a known place. Changes go through ReplaceScriptText,
// with a null command where no undo step is wanted and a real one where the step is under test.
// Publishing is tried on the action alone and then through the whole file. SetUp starts the
// application before it makes the file, and TearDown lets go in the opposite order.
extern "C" void ZANRegister();

namespace
{
class ZANScriptActionTest : public MJGuiTest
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
        // The argument is a change in the count, not the count: a file that begins with one frame
        // gets 3 - 1 = 2 more.
        timeline->ResizeFrames(3 - timeline->GetTotalFrames(), nullptr);
        m_action = MJAutoInterface2<ZANScriptAction>(new ZANScriptAction);
        // Index 1 is the second frame, which the publish report calls "frame 2". The null command
        // below keeps this insertion out of the undo list, so the tests count only their own
        // steps.
        ZANActionList& list = timeline->GetFrame(1)->GetActionList();
        list.InsertAction(MJAutoInterface2<ZANAction>(m_action), 0, nullptr);
    }
    void TearDown() override
    {
        m_action = nullptr;
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // One change as the editor records it: a command of its own.
    void Type(int position, const char* removed, const char* inserted)
    {
        ZANUndoList& undo = m_file->GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        holder->SetDescription("Edit script");
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        // A failed assertion returns from Type only, not from the test that called it; it keeps a
        // null command from being used below.
        ASSERT_NE(command, nullptr);
        m_action->ReplaceScriptText(position, removed, inserted, command);
        undo.CommitCommand(command);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    MJAutoInterface2<ZANScriptAction> m_action;
};

TEST_F(ZANScriptActionTest, ReplaceScriptTextKeepsWhatLiesAroundTheChange)
{
    struct Case
    {
        const char* text;
        int position;
        const char* removed;
        const char* inserted;
        const char* expected;
    };
    const Case cases[] = {
        // Eleven characters, the two at 4 replaced by three: twelve, the
        // first four and the last five unchanged.
        {"abcdefghijk", 4, "ef", "XYZ", "abcdXYZghijk"},
        {"abcdefghijk", 0, "", "//", "//abcdefghijk"},
        {"abcdefghijk", 11, "", ";", "abcdefghijk;"},
        {"abcdefghijk", 9, "jk", "", "abcdefghi"},
        // Outside the text the change is kept to it.
        {"abc", 7, "", "d", "abcd"},
        {"abc", -2, "a", "x", "xbc"},
        {"abc", 2, "cdef", "", "ab"},
    };
    for (const Case& c : cases)
        for (const bool undoable : {false, true})
        {
            ZANScriptAction action;
            action.ReplaceScriptText(0, "", c.text, nullptr);
            MJEditor::MJCommand command;
            // For the changes that reach outside the text, position 7 in "abc" acts as 3 and gives
            // "abcd", -2 acts as 0 and gives "xbc", and removing "cdef" at 2 takes just the "c"
            // that is there.
            action.ReplaceScriptText(c.position, c.removed, c.inserted,
                                     undoable ? &command : nullptr);
            EXPECT_EQ(std::string(action.GetScriptText()), c.expected)
                << c.text << " at " << c.position << (undoable ? " with a command" : "");
            if (!undoable)
                continue;
            EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 1);
            EXPECT_TRUE(command.Undo());
            // The sign is tested first because adding size() makes the sum unsigned: -2 + 1 would
            // wrap to a huge number. A removal that stops exactly at the end is inside, as 9 + 2
            // <= 11. Where the change had to be fitted to the text, only the success of Undo is
            // checked.
            const bool inside = c.position >= 0 && c.position + std::string(c.removed).size() <=
                                                       std::string(c.text).size();
            if (inside)
            {
                EXPECT_EQ(std::string(action.GetScriptText()), c.text) << c.text;
            }
        }
}

TEST_F(ZANScriptActionTest, TypedCharactersMergeIntoOneEditScriptStepThatUndoesWhole)
{
    m_action->ReplaceScriptText(0, "", "stop();", nullptr);
    Type(0, "", "a");
    Type(1, "", "b");
    Type(2, "", "c");
    ZANUndoList& undo = m_file->GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 1);
    EXPECT_EQ(undo.GetTotalCommands(), 1);
    EXPECT_EQ(undo.GetCommandDescription(0), "Edit script");
    EXPECT_EQ(m_action->GetScriptText(), "abcstop();");

    undo.UndoCommand();
    EXPECT_EQ(m_action->GetScriptText(), "stop();");
    EXPECT_EQ(undo.GetCurrentCommandIndex(), 0);
    undo.RedoCommand();
    EXPECT_EQ(m_action->GetScriptText(), "abcstop();");

    // A line break ends the word: the next typing is a step of its own, and
    // typing into another action never joins this one's.
    Type(3, "", "\r\n");
    // The line break takes two characters, so the text after it begins at 3 + 2 = 5.
    Type(5, "", "x");
    MJAutoInterface2<ZANScriptAction> other(new ZANScriptAction);
    m_file->GetScene(0)->GetTimeline()->GetFrame(2)->GetActionList().InsertAction(
        MJAutoInterface2<ZANAction>(other), 0, nullptr);
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Edit script");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    other->ReplaceScriptText(0, "", "y", command);
    undo.CommitCommand(command);
    // A lower bound: "abc", "x" and "y" must be steps apart, while the line break may count with
    // the first or stand alone.
    EXPECT_GE(undo.GetTotalCommands(), 3);
    undo.UndoCommand();
    EXPECT_EQ(other->GetScriptText(), "");
    EXPECT_EQ(m_action->GetScriptText(), "abc\r\nxstop();");
}

TEST_F(ZANScriptActionTest, ACopyTakesTheTextAndTheDescriptionIsScript)
{
    m_action->ReplaceScriptText(0, "", "gotoAndPlay(2);", nullptr);
    ZANPointerMap map;
    MJAutoInterface2<ZANAction> copy = m_action->CreateCopy(map);
    // CreateCopy answers with the base type, so the cast both checks the kind of the copy and
    // gives access to its text.
    auto* script = dynamic_cast<ZANScriptAction*>(copy.Get());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetScriptText(), "gotoAndPlay(2);");
    EXPECT_EQ(script->GetDescription(), "Script");
}
TEST_F(ZANScriptActionTest, AScriptThatDoesNotCompilePublishesNothingReportsItsPlaceAndFails)
{
    struct Case
    {
        const char* script;
        bool compiles;
        const char* errorLine; // a line the report must hold
    };
    const Case cases[] = {
        {"trace(\"one\");\r\ntrace(1 + 2);\r\nstop();", true, nullptr},
        {"trace(1);\r\ntrace(2 +);\r\n", false, "(2) : "},
        {"#include \"nowhere.as\"\r\ntrace(1);", false, "nowhere.as"},
    };
    for (const Case& c : cases)
    {
        // The whole current text is named as removed, so each script replaces the one before
        // instead of being put in front of it.
        m_action->ReplaceScriptText(0, m_action->GetScriptText(), c.script, nullptr);
        MJSWFEditorMovie movie;
        MJReportList report;
        ZANPublishContext context(movie, {});
        context.SetReport(&report);
        MJFlash::MJFActionList list;
        MJFlash::MJSWFFrame frame;
        m_action->Publish(context, &list, &frame, {});
        // A failed script leaves the list quite empty: in the second case not even the good first
        // line "trace(1);" adds an action.
        EXPECT_EQ(list.IsEmpty(), !c.compiles) << c.script;
        EXPECT_EQ(context.HasPublishFailed(), !c.compiles) << c.script;
        // Stops here if the count is off, since item 0 is read below. The compiling case leaves
        // the loop before its null errorLine could reach find.
        ASSERT_EQ(report.GetTotalItems(), c.compiles ? 0 : 1) << c.script;
        if (c.compiles)
            continue;
        MJReport::ReportLevel level;
        const std::string text(static_cast<const char*>(report.GetReportItem(0, level)));
        EXPECT_EQ(level, MJReport::ReportLevelError);
        EXPECT_NE(text.find("frame 2 of the scene"), std::string::npos) << text;
        EXPECT_NE(text.find(c.errorLine), std::string::npos) << text;
    }
}

TEST_F(ZANScriptActionTest, APublishWithABadScriptAnswersFailureAndLeavesTheOldMovie)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("movie.swf");
    m_action->ReplaceScriptText(0, "", "stop();", nullptr);
    MJReportList report;
    ASSERT_TRUE(m_file->PublishPreview(path.c_str(), nullptr, &report, ZANFile::PublishModeMovie));
    // The size stands for the movie on disk. file_size throws when the path does not exist, so the
    // second call also catches a failed publish that removed the file.
    const auto size = std::filesystem::file_size(path);

    m_action->ReplaceScriptText(0, "stop();", "stop(;", nullptr);
    EXPECT_FALSE(m_file->PublishPreview(path.c_str(), nullptr, &report, ZANFile::PublishModeMovie));
    ASSERT_EQ(report.GetTotalItems(), 1);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}
} // namespace
