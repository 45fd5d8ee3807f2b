// The Insert Frames and Frame Label dialogs on a real display, opened by the
// timeline commands and worked with real keys and mouse clicks through the X
// server (xdotool): typing over the number, the spin's arrows, Tab, a radio
// button and Enter; typing a label and Enter. Each dialog is saved as a PNG
// before it is closed. Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/MJIntegerEditBox.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANFrameLabelDialog.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/shell/ZANTimelineInsertFramesDialog.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIEventNotification.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using D = ZANTimelineInsertFramesDialog;

// Each test works one modal dialog on a project of ten frames labelled 0 to 9, so the labels read
// back show where frames went. A test selects frames, gives RunWithDialog its steps, then checks
// the values the steps recorded, the timeline and the undo list. A step pairs a condition on the
// dialog with an action that returns the next xdotool arguments.
class ZANTimelineDialogsCheck : public ::testing::Test
{
protected:
    // A failed ASSERT ends SetUp, and googletest then leaves out the test body, so no body meets a
    // null m_timeline.
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        // The path stays empty when the tool is not on the PATH; each test then skips itself.
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        m_app.SetAppName("ZANTimelineDialogsCheck");
        m_app.InitialiseHostServices();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        // Nine frames join the one a new scene starts with, which gives the ten that the loop
        // labels.
        m_timeline->InsertFrames(9, 1, nullptr);
        for (int i = 0; i < 10; ++i)
            m_timeline->GetFrame(i)->SetLabel(std::to_string(i).c_str(), nullptr);
    }

    // Runs the timeline command; its modal dialog, once shown, is worked by
    // the steps in turn (the last step's input must close it).
    using Step = MJDesktopDialogStep<MJDialogWnd>;
    // The modal dialog holds ProcessUINotification until it closes, so the steps are worked while
    // that call is still running. The handler, element and notification are its locals and last as
    // long as the dialog does.
    void RunWithDialog(int id, std::vector<Step> steps)
    {
        MJDesktopWorkModalDialog<MJDialogWnd>(
            [&]
            {
                ZANTimelineCommandHandler handler(m_timeline);
                MJUITestElement element(Timeline::ms_guid, id);
                MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
                EXPECT_TRUE(handler.ProcessUINotification(&notification));
            },
            std::move(steps));
    }
    // Returned by value so that a step can append what follows the move, such as click 1, and have
    // xdotool run it all in one call.
    static QStringList At(MJDrawPoint screen)
    {
        return {"mousemove", QString::number(screen.x), QString::number(screen.y)};
    }
    // Picks a point halfway across and the given quarters of the height down: for a top of 100 and
    // a height of 20, 1 gives 105, 2 gives 110 and 3 gives 115. On the spin, 1 falls on the upper
    // arrow and 3 on the lower. Multiplying comes first because quarter / 4 alone would be 0 in
    // whole numbers.
    static MJDrawPoint Centre(const MJWnd& control, int quarter = 2)
    {
        const MJDrawRect rect = control.GetWindowRect();
        return MJDrawPoint((rect.left + rect.right) / 2, rect.top + rect.Height() * quarter / 4);
    }
    void Save(MJWnd& dialog, const std::string& name)
    {
        // The whole desktop is shot and cut down to the dialog's rectangle, so the picture shows
        // what the screen held there, and the dialog must still be open.
        const QImage shot = MJDesktopShoot();
        const MJDrawRect window = dialog.GetWindowRect();
        EXPECT_TRUE(m_pictures.Save(
            shot.copy(window.left, window.top, window.Width(), window.Height()), name));
    }
    // Gives the labels in frame order with a space between them and a dash for an empty one, so
    // that frames without a label can still be counted.
    std::string Labels()
    {
        std::string labels;
        for (int i = 0; i < m_timeline->GetTotalFrames(); ++i)
        {
            const std::string label = static_cast<const char*>(m_timeline->GetFrame(i)->GetLabel());
            labels += (i ? " " : "") + (label.empty() ? std::string("-") : label);
        }
        return labels;
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    QString m_xdotool;
    MJDesktopPictures m_pictures{"ZANTimelineDialogsCheck"};
};
} // namespace

// Frames 3 to 6 selected: 2 typed over the 5, stepped up and down again with
// the spin's arrows, Tab to the positions, After clicked, Enter: two frames
// after frame 6.
TEST_F(ZANTimelineDialogsCheck, InsertFramesThroughItsControls)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    m_timeline->GetFrameSelection().Select(6, 3);
    // The starting values differ from the expected ones, so a step that never ran shows up as a
    // failure.
    int opened = 0, typed = 0, stepped = 0, back = 0;
    bool after = false;
    auto box = [](MJWnd& dialog) -> MJIntegerEditBox&
    { return dynamic_cast<MJIntegerEditBox&>(*dialog.GetDlgItem(D::NumberId)); };
    // Makes the condition for a step. The number is captured by copy because the parameter is gone
    // by the time the condition runs; box is a local of the test and outlives the dialog.
    auto value = [&box](int wanted)
    { return [&box, wanted](MJWnd& dialog) { return box(dialog).GetValue() == wanted; }; };
    RunWithDialog(Timeline::InsertFramesId,
                  {{nullptr,
                    [&](MJWnd& dialog)
                    {
                        opened = box(dialog).GetValue();
                        // Ctrl+A selects the old number, so the 2 replaces it instead of joining
                        // it.
                        return QStringList{"key", "--delay", "30", "ctrl+a", "2"};
                    }},
                   {value(2),
                    [&](MJWnd& dialog)
                    {
                        typed = box(dialog).GetValue();
                        // This step's condition is that the box holds 2, so the upper arrow steps
                        // from the typed number, 2 to 3.
                        return At(Centre(*box(dialog).GetSpinButton(), 1)) << "click"
                                                                           << "1";
                    }},
                   {value(3),
                    [&](MJWnd& dialog)
                    {
                        stepped = box(dialog).GetValue();
                        return At(Centre(*box(dialog).GetSpinButton(), 3)) << "click"
                                                                           << "1";
                    }},
                   {value(2),
                    [&](MJWnd& dialog)
                    {
                        back = box(dialog).GetValue();
                        return At(Centre(*dialog.GetDlgItem(D::AfterId))) << "key"
                                                                          << "Tab"
                                                                          << "click"
                                                                          << "1";
                    }},
                   {[](MJWnd& dialog)
                    { return dialog.GetDlgItem(D::AfterId)->SendMessage(MJBM::GetCheck) == 1; },
                    [&](MJWnd& dialog)
                    {
                        after = dialog.GetDlgItem(D::AfterId)->SendMessage(MJBM::GetCheck) == 1;
                        Save(dialog, "insert-frames.png");
                        return QStringList{"key", "Return"};
                    }}});
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(typed, 2);
    EXPECT_EQ(stepped, 3);
    EXPECT_EQ(back, 2);
    EXPECT_TRUE(after);
    // The two new frames show as dashes after frame 6, and the old 7 to 9 move along by two.
    EXPECT_EQ(Labels(), "0 1 2 3 4 5 6 - - 7 8 9");
    EXPECT_EQ(std::string(m_file.GetUndoList().GetCommandDescription(0)), "Insert frames");
}

// Frame 4's label typed over and confirmed with Enter; undone in one step.
TEST_F(ZANTimelineDialogsCheck, FrameLabelThroughItsControls)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    m_timeline->GetFrameSelection().Select(4, 4);
    std::string shown;
    auto edit = [](MJWnd& dialog) { return dialog.GetDlgItem(ZANFrameLabelDialog::LabelId); };
    RunWithDialog(Timeline::FrameLabelId,
                  {{nullptr,
                    [&](MJWnd& dialog)
                    {
                        shown = edit(dialog)->GetWindowText();
                        // In xdotool, type takes the remaining arguments as text, so it has to
                        // come last in the chain.
                        return QStringList{"key", "ctrl+a", "type", "--delay", "30", "intro"};
                    }},
                   {[&](MJWnd& dialog) { return edit(dialog)->GetWindowText() == "intro"; },
                    [&](MJWnd& dialog)
                    {
                        Save(dialog, "frame-label.png");
                        return QStringList{"key", "Return"};
                    }}});
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(std::string(m_timeline->GetFrame(4)->GetLabel()), "intro");
    EXPECT_EQ(std::string(m_file.GetUndoList().GetCommandDescription(0)), "Set Frame Label");
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(std::string(m_timeline->GetFrame(4)->GetLabel()), "4");
}
