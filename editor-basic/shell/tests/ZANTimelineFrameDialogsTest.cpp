// The Insert Frames and Frame Label dialogs as the timeline commands open
// them, driven by keys and clicks on their controls.

#include "controls/testing/MJLabelFit.h"
#include "editor-basic/shell/ZANFrameLabelDialog.h"
#include "editor-basic/shell/ZANMoviePropertiesDialog.h"
#include "editor-basic/shell/ZANPublishDialog.h"
#include "editor-basic/shell/ZANTimelineInsertFramesDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MJIntegerEditBox.h"
#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
using D = ZANTimelineInsertFramesDialog;
using Timeline = ZANTimelineUIElementSource;

// The project's first scene with ten frames labelled 0 to 9.
class ZANTimelineFrameDialogsTest : public ZANBasicViewTest
{
protected:
    void SetUp() override
    {
        BasicViewEditorApp::ms_more_components = [](MJAutoInterface2<ZANComponentManager> manager)
        { ZANActionView::RegisterObjectType(manager); };
        ZANBasicViewTest::SetUp();
        TimelineOf()->InsertFrames(10 - TimelineOf()->GetTotalFrames(), 1, nullptr);
        for (int i = 0; i < 10; ++i)
            TimelineOf()->GetFrame(i)->SetLabel(std::to_string(i).c_str(), nullptr);
    }

    void TearDown() override
    {
        if (m_app)
            if (MJAutoInterface2<IZANActionView> view = Frame().GetActionView(false))
                view->SetNoActions();
        ZANBasicViewTest::TearDown();
        BasicViewEditorApp::ms_more_components = nullptr;
    }

    ZANTimeline* TimelineOf() { return File().GetScene(0)->GetTimeline(); }
    // The labels of the frames, "-" for an unlabelled one.
    std::string Labels()
    {
        std::string labels;
        for (int i = 0; i < TimelineOf()->GetTotalFrames(); ++i)
        {
            const std::string label =
                static_cast<const char*>(TimelineOf()->GetFrame(i)->GetLabel());
            labels += (i ? " " : "") + (label.empty() ? std::string("-") : label);
        }
        return labels;
    }
    void Run(int id)
    {
        ZANTimelineCommandHandler handler(TimelineOf());
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        EXPECT_TRUE(handler.ProcessUINotification(&notification));
    }
    std::string LastStep()
    {
        ZANUndoList& undo = File().GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        return index > 0 ? static_cast<const char*>(undo.GetCommandDescription(index - 1)) : "";
    }
    static MJDrawPoint Centre(MJWnd& control, int yPart = 2)
    {
        const MJDrawRect rect = control.GetClientRect();
        return control.ClientToScreen(MJDrawPoint(rect.Width() / 2, rect.Height() / yPart));
    }
    static MJIntegerEditBox& Box(MJWnd& dialog)
    {
        return dynamic_cast<MJIntegerEditBox&>(*dialog.GetDlgItem(D::NumberId));
    }
    static bool Checked(MJWnd& dialog, unsigned id)
    {
        return dialog.GetDlgItem(id)->SendMessage(MJBM::GetCheck) == 1;
    }
};
} // namespace

// Frames 3 to 6 selected, two frames: before puts them at 3 and 4, after at
// 7 and 8; with nothing selected only the end can be chosen.
TEST_F(ZANTimelineFrameDialogsTest, InsertFramesWhereThePositionSays)
{
    struct Case
    {
        const char* what;
        int display, anchor;
        unsigned position; // 0: leave the dialog's choice
        const char* labels;
    };
    const std::vector<Case> cases = {
        {"before", 6, 3, D::BeforeId, "0 1 2 - - 3 4 5 6 7 8 9"},
        {"before, other way", 3, 6, 0, "0 1 2 - - 3 4 5 6 7 8 9"},
        {"after", 3, 6, D::AfterId, "0 1 2 3 4 5 6 - - 7 8 9"},
        {"after, other way", 6, 3, D::AfterId, "0 1 2 3 4 5 6 - - 7 8 9"},
        {"at the end", 6, 3, D::AtEndId, "0 1 2 3 4 5 6 7 8 9 - -"},
        {"nothing selected", -1, -1, 0, "0 1 2 3 4 5 6 7 8 9 - -"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        TimelineOf()->GetFrameSelection().Select(test.display, test.anchor);
        bool beforeEnabled = false;
        bool atEnd = false;
        OnDialog(
            [&](MJWnd& dialog)
            {
                beforeEnabled = dialog.GetDlgItem(D::BeforeId)->IsWindowEnabled();
                atEnd = Checked(dialog, D::AtEndId);
                // The input is queued: the keys reach the box before the
                // click moves the focus to the radio button.
                Box(dialog).SetFocus();
                MJInput::KeyPress(MJVK::End);
                MJInput::KeyPress(MJVK::Back);
                MJInput::TypeText("2");
                if (test.position != 0)
                    MJInput::Click(MJMouseButton::Left, Centre(*dialog.GetDlgItem(test.position)));
                MJInput::KeyPress(MJVK::Return);
            });
        Run(Timeline::InsertFramesId);
        EXPECT_EQ(Labels(), test.labels);
        EXPECT_EQ(beforeEnabled, test.display != -1);
        EXPECT_EQ(atEnd, test.display == -1);
        EXPECT_EQ(LastStep(), "Insert frames");
        File().GetUndoList().UndoCommand();
        EXPECT_EQ(Labels(), "0 1 2 3 4 5 6 7 8 9");
    }
}

// The box opens at 5; the spin steps by one between 1 and 1000; a count
// typed past 1000 is refused on OK, naming the range, with the box focused
// to correct it, and 1000 inserts 1000.
TEST_F(ZANTimelineFrameDialogsTest, TheNumberOfFrames)
{
    TimelineOf()->GetFrameSelection().Select(9, 9);
    int opened = 0, up = 0, down = 0, low = 0;
    // Input is queued: each step reads what the step before it did.
    auto spinPoint = [](MJWnd& dialog, int quarter)
    {
        MJWnd& spin = *Box(dialog).GetSpinButton();
        const MJDrawRect rect = spin.GetClientRect();
        return spin.ClientToScreen(MJDrawPoint(rect.Width() / 2, rect.Height() * quarter / 4));
    };
    OnDialog(
        [&](MJWnd& dialog)
        {
            opened = Box(dialog).GetValue();
            MJInput::Click(MJMouseButton::Left, spinPoint(dialog, 1));
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            up = Box(dialog).GetValue();
            MJInput::Click(MJMouseButton::Left, spinPoint(dialog, 3));
            MJInput::Click(MJMouseButton::Left, spinPoint(dialog, 3));
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            down = Box(dialog).GetValue();
            Box(dialog).SetValue(1);
            MJInput::Click(MJMouseButton::Left, spinPoint(dialog, 3));
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            low = Box(dialog).GetValue();
            // Typed past the top and left: OK refuses it.
            Box(dialog).SetFocus();
            Box(dialog).SendMessage(MJEM::SetSel, 0, -1);
            MJInput::TypeText("5000");
            MJInput::KeyPress(MJVK::Tab);
            MJInput::KeyPress(MJVK::Return);
        });
    bool refusedInBox = false;
    std::string kept;
    OnDialog(
        [&](MJWnd& dialog)
        {
            refusedInBox = MJWindowManager::GetFocus() == &Box(dialog);
            kept = Box(dialog).GetWindowText();
            MJInput::TypeText("1000");
            MJInput::KeyPress(MJVK::Return);
        });
    const size_t boxes = m_script.GetMessageBoxes().size();
    m_script.AnswerMessageBox(MJID::OK);
    Run(Timeline::InsertFramesId);
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(up, 6);
    EXPECT_EQ(down, 4);
    EXPECT_EQ(low, 1);
    ASSERT_EQ(m_script.GetMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(m_script.GetMessageBoxes().back().text, "Enter a whole number between 1 and 1000.");
    EXPECT_TRUE(refusedInBox);
    EXPECT_EQ(kept, "5000");
    EXPECT_EQ(TimelineOf()->GetTotalFrames(), 1010);
    EXPECT_EQ(TimelineOf()->GetFrame(1009)->GetLabel(), MJString("9"));

    // Cancel inserts nothing and records nothing.
    File().GetUndoList().UndoCommand();
    const int steps = File().GetUndoList().GetCurrentCommandIndex();
    OnDialog([&](MJWnd&) { MJInput::KeyPress(MJVK::Escape); });
    Run(Timeline::InsertFramesId);
    EXPECT_EQ(TimelineOf()->GetTotalFrames(), 10);
    EXPECT_EQ(File().GetUndoList().GetCurrentCommandIndex(), steps);
}

TEST_F(ZANTimelineFrameDialogsTest, FrameLabelShowsAndSetsTheLabel)
{
    TimelineOf()->GetFrameSelection().Select(4, 4);
    std::string shown;
    OnDialog(
        [&](MJWnd& dialog)
        {
            MJWnd* edit = dialog.GetDlgItem(ZANFrameLabelDialog::LabelId);
            shown = edit->GetWindowText();
            edit->SetFocus();
            edit->SendMessage(MJEM::SetSel, 0, -1);
            MJInput::TypeText("intro");
            MJInput::KeyPress(MJVK::Return);
        });
    Run(Timeline::FrameLabelId);
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(TimelineOf()->GetFrame(4)->GetLabel(), MJString("intro"));
    EXPECT_EQ(LastStep(), "Set Frame Label");
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(TimelineOf()->GetFrame(4)->GetLabel(), MJString("4"));

    // Cancel keeps the label; two frames selected open nothing.
    OnDialog(
        [&](MJWnd&)
        {
            MJInput::TypeText("x");
            MJInput::KeyPress(MJVK::Escape);
        });
    Run(Timeline::FrameLabelId);
    EXPECT_EQ(TimelineOf()->GetFrame(4)->GetLabel(), MJString("4"));
    TimelineOf()->GetFrameSelection().Select(4, 5);
    Run(Timeline::FrameLabelId);
}

// A label another frame of the timeline has is refused with a message and
// the dialog stays open; the frame's own label and another text are taken.
TEST_F(ZANTimelineFrameDialogsTest, FrameLabelRefusesALabelAnotherFrameHas)
{
    TimelineOf()->GetFrameSelection().Select(4, 4);
    const auto type = [](const char* text)
    {
        return [text](MJWnd& dialog)
        {
            MJWnd* edit = dialog.GetDlgItem(ZANFrameLabelDialog::LabelId);
            edit->SetFocus();
            edit->SendMessage(MJEM::SetSel, 0, -1);
            MJInput::TypeText(text);
            MJInput::KeyPress(MJVK::Return);
        };
    };
    m_script.AnswerMessageBox(MJDialog::IdOK);
    OnDialog(type("7"));
    OnDialog(type("outro"));
    Run(Timeline::FrameLabelId);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox().text,
              "Frame 8 of this timeline already has the label \"7\". Choose another label.");
    EXPECT_EQ(Labels(), "0 1 2 3 outro 5 6 7 8 9");
    EXPECT_EQ(LastStep(), "Set Frame Label");

    // Its own label again is no clash.
    OnDialog(type("outro"));
    Run(Timeline::FrameLabelId);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(Labels(), "0 1 2 3 outro 5 6 7 8 9");
}

// Frame Actions makes the action view when there is none, and shows the
// actions of the one selected frame.
TEST_F(ZANTimelineFrameDialogsTest, FrameActionsShowsTheSelectedFrame)
{
    TimelineOf()->GetFrameSelection().Select(4, 5);
    Run(Timeline::FrameActionsId);
    MJAutoInterface2<IZANActionView> view = Frame().GetActionView(false);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetActionType(), IZANActionView::NoActions);

    TimelineOf()->GetFrameSelection().Select(4, 4);
    Run(Timeline::FrameActionsId);
    EXPECT_EQ(view->GetActionType(), IZANActionView::FrameActions);
    EXPECT_EQ(view->GetFrame().Get(), TimelineOf()->GetFrame(4).Get());
}

// Every label of the basic editor's own dialogs shows its whole text at the
// default font: the frame dialogs, the movie properties and publishing.
TEST_F(ZANTimelineFrameDialogsTest, EveryLabelOfTheDialogsShowsItsWholeText)
{
    ZANTimelineInsertFramesDialog insert(TimelineOf());
    ZANFrameLabelDialog label(TimelineOf()->GetFrame(3));
    ZANMoviePropertiesDialog movie(&File(), &Frame());
    ZANPublishDialog publish(File(), "", &Frame());
    const std::pair<const char*, MJDialogWnd*> dialogs[] = {
        {"Insert Frames", &insert},
        {"Frame Label", &label},
        {"Movie Properties", &movie},
        {"Publish", &publish},
    };
    for (const auto& [name, dialog] : dialogs)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dialog->Create());
        dialog->ShowWindow(MJShow::ShowNormal);
        EXPECT_EQ(MJLabelFit::FindCutLabels(*dialog), std::vector<std::string>{});
        dialog->DestroyWindow();
    }
}
