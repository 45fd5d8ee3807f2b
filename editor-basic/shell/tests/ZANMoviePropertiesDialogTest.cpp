// The Movie Properties dialog as the view's command opens it: the preset
// sizes following the size boxes, one command for the changes named after
// the one value changed, the repeat count, and the stretching of every
// timeline after a change of frame rate.

#include "editor-basic/shell/ZANMoviePropertiesDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/MJIntegerEditBox.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
using D = ZANMoviePropertiesDialog;

// A definition with a timeline of its own, as sprites and buttons have.
class TimelineObject : public ZANTestObject
{
public:
    // The frame count sets the timeline's starting length, so a test can choose one that does not
    // divide evenly when the rate changes.
    explicit TimelineObject(int frames) : m_timeline(frames) {}
    // Hands out the object's own timeline, which is how a sweep over the file's definitions
    // reaches it as well as the scenes' timelines.
    ZANTimeline* GetObjectTimeline() override { return &m_timeline; }
    ZANInstanceTestTimeline m_timeline;
};

// The tests queue their steps with OnDialog before calling Open. The steps run in order while the
// dialog is up, and the last one clicks OK or Cancel so that Open returns. Results go into locals
// captured by reference, or are read from the file, and are checked after Open.
class ZANMoviePropertiesDialogTest : public ZANBasicViewTest
{
protected:
    // Puts the file into a known state before the dialog opens. The values left out default to 20
    // frames a second, repeat forever (0) and a fixed size, so a test names just what it depends
    // on.
    void SetMovie(int width, int height, int rate = 20, int repeat = 0,
                  ZANMovieProperties::MovieResizeMode mode = ZANMovieProperties::ResizeFixed)
    {
        // Works on a copy of the current properties, so anything not set below keeps the value it
        // had.
        ZANMovieProperties properties = File().GetMovieProperties();
        properties.SetMovieWidth(width);
        properties.SetMovieHeight(height);
        properties.SetFrameRate(rate);
        properties.SetRepeatCount(repeat);
        properties.SetResizeMode(mode);
        // The null command keeps this setup out of the undo list. That is why the first test can
        // still expect an index of 0 after calling SetMovie twice.
        File().SetMovieProperties(properties, nullptr);
    }
    // Goes through the view's command instead of building the dialog directly, so the handler that
    // opens it and applies its result is tested too. Everything the dialog will need, message box
    // answers included, must be queued before this call.
    void Open()
    {
        Command(ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::MoviePropertiesId);
    }

    // The text of the preset list's selected item; empty without one.
    static std::string SelectedPreset(MJWnd& dialog)
    {
        MJWnd* list = dialog.GetDlgItem(D::PresetId);
        const auto index = list->SendMessage(MJCB::GetCurSel);
        // A negative index means no preset is selected. It has to be caught here, because the cast
        // below would turn it into a huge unsigned item number.
        if (index < 0)
            return {};
        std::string text;
        // The item's text is written straight into the std::string whose address travels in the
        // last parameter.
        list->SendMessage(MJCB::GetLBText, static_cast<std::uintptr_t>(index),
                          reinterpret_cast<std::intptr_t>(&text));
        return text;
    }
    // Types the number over the box's text, through the keyboard.
    static void Type(MJWnd& dialog, unsigned id, const std::string& number)
    {
        MJWnd* box = dialog.GetDlgItem(id);
        box->SetFocus();
        // Selecting from 0 to -1 covers the whole text, so the first typed character replaces it.
        // An empty number types nothing and leaves the old text selected, which the range test
        // relies on.
        box->SendMessage(MJEM::SetSel, 0, -1);
        MJInput::TypeText(number);
    }
    // Chooses the preset as the list tells its dialog.
    static void ChoosePreset(MJWnd& dialog, int index)
    {
        MJWnd* list = dialog.GetDlgItem(D::PresetId);
        list->SendMessage(MJCB::SetCurSel, static_cast<std::uintptr_t>(index));
        // The selection was set by message and not by a user's choice, so the change notice is
        // sent by hand, with the list's id and handle as a real one would carry.
        dialog.SendMessage(MJMsg::Command, MJMakeCommandParam(D::PresetId, MJCBN::SelChange),
                           static_cast<std::intptr_t>(list->GetHandle()));
    }
    static void Click(MJWnd& dialog, unsigned id)
    {
        MJWnd* control = dialog.GetDlgItem(id);
        // Aims at the middle of the control. The client point is converted because the input tools
        // take screen coordinates.
        const MJDrawRect rect = control->GetClientRect();
        MJInput::Click(MJMouseButton::Left,
                       control->ClientToScreen(MJDrawPoint(rect.Width() / 2, rect.Height() / 2)));
    }

    // The index counts the commands currently in effect: recording one moves it up and undoing one
    // moves it down. Tests that loop over cases compare it with a value taken just before Open,
    // since the list keeps growing.
    int Commands() { return File().GetUndoList().GetCurrentCommandIndex(); }
    std::string LastCommand()
    {
        // The latest command sits one below the index. At index 0 there is none, and the result is
        // an empty string.
        const int index = Commands();
        return index > 0
                   ? static_cast<const char*>(File().GetUndoList().GetCommandDescription(index - 1))
                   : "";
    }
};
} // namespace

// The preset list shows the preset of the movie's size, and follows what is
// typed into the size boxes.
TEST_F(ZANMoviePropertiesDialogTest, ThePresetListFollowsTheSize)
{
    SetMovie(468, 60);
    std::string opened, after469, after468;
    OnDialog(
        [&](MJWnd& dialog)
        {
            opened = SelectedPreset(dialog);
            // The effect on the preset list is read in the next step, not in this one, after the
            // dialog has had its turn to react to the typing.
            Type(dialog, D::WidthId, "469");
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            after469 = SelectedPreset(dialog);
            Type(dialog, D::WidthId, "468");
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            after468 = SelectedPreset(dialog);
            Click(dialog, MJDialog::IdCancel);
        });
    Open();
    EXPECT_EQ(opened, "Full Banner (468 x 60)");
    EXPECT_EQ(after469, "");
    EXPECT_EQ(after468, "Full Banner (468 x 60)");
    EXPECT_EQ(Commands(), 0) << "Cancel records nothing";

    // No preset has the size 400 x 300, so the list opens without a selection, and pressing OK
    // must not snap the movie to a preset.
    SetMovie(400, 300);
    OnDialog(
        [&](MJWnd& dialog)
        {
            opened = SelectedPreset(dialog);
            Click(dialog, MJDialog::IdOK);
        });
    Open();
    EXPECT_EQ(opened, "");
    EXPECT_EQ(Commands(), 0) << "OK without a change records nothing";
}

// One changed value names the command after it; several make "Edit Movie
// Properties".
TEST_F(ZANMoviePropertiesDialogTest, TheCommandIsNamedAfterWhatChanged)
{
    // Each row starts from 300 x 250. Preset 15 is 300 x 600, so the height alone changes; preset
    // 12 is 728 x 90, so both sides change and the general name is used. A preset of -1 leaves the
    // size alone and switches from Fill to fixed size instead.
    struct Case
    {
        int preset;
        ZANMovieProperties::MovieResizeMode mode;
        const char* name;
        int width, height;
    } cases[] = {
        {15, ZANMovieProperties::ResizeFixed, "Edit Movie Height", 300, 600},
        {12, ZANMovieProperties::ResizeFixed, "Edit Movie Properties", 728, 90},
        {-1, ZANMovieProperties::ResizeFill, "Edit Resize Mode", 300, 250},
    };
    for (const Case& c : cases)
    {
        SetMovie(300, 250, 20, 0, c.mode);
        OnDialog(
            [&](MJWnd& dialog)
            {
                if (c.preset >= 0)
                    ChoosePreset(dialog, c.preset);
                else
                    Click(dialog, D::FixedSizeId);
                Click(dialog, MJDialog::IdOK);
            });
        const int before = Commands();
        Open();
        EXPECT_EQ(Commands(), before + 1) << c.name;
        EXPECT_EQ(LastCommand(), c.name);
        EXPECT_EQ(File().GetMovieProperties().GetMovieWidth(), c.width);
        EXPECT_EQ(File().GetMovieProperties().GetMovieHeight(), c.height);
        EXPECT_EQ(File().GetMovieProperties().GetResizeMode(), ZANMovieProperties::ResizeFixed);
    }
}

// Repeat forever shows 1 in a disabled box; choosing a count enables it;
// forever stores 0 whatever the box shows.
TEST_F(ZANMoviePropertiesDialogTest, RepeatForeverStoresZero)
{
    SetMovie(400, 300, 20, 0);
    std::string shown;
    // Both flags start as the opposite of what is expected, so a step that never ran fails the
    // test.
    bool enabledAtFirst = true, enabledAfterChoice = false;
    OnDialog(
        [&](MJWnd& dialog)
        {
            shown = dialog.GetDlgItem(D::RepeatCountId)->GetWindowText();
            enabledAtFirst = dialog.GetDlgItem(D::RepeatCountId)->IsWindowEnabled();
            Click(dialog, D::RepeatTimesId);
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            enabledAfterChoice = dialog.GetDlgItem(D::RepeatCountId)->IsWindowEnabled();
            Type(dialog, D::RepeatCountId, "5");
        });
    // Going back to forever after typing 5 must store 0 again. That equals the starting value, so
    // OK records no command.
    OnDialog([&](MJWnd& dialog) { Click(dialog, D::RepeatForeverId); });
    OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
    Open();
    EXPECT_EQ(shown, "1");
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_TRUE(enabledAfterChoice);
    EXPECT_EQ(File().GetMovieProperties().GetRepeatCount(), 0);
    EXPECT_EQ(Commands(), 0);

    OnDialog([&](MJWnd& dialog) { Click(dialog, D::RepeatTimesId); });
    OnDialog([&](MJWnd& dialog) { Type(dialog, D::RepeatCountId, "3"); });
    OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
    Open();
    EXPECT_EQ(File().GetMovieProperties().GetRepeatCount(), 3);
    EXPECT_EQ(LastCommand(), "Edit Repeat Count");
}

// A number outside its box's range is refused on OK with a message naming
// the range; the dialog stays, its box has the focus and keeps the text to
// be corrected, and nothing changes until a number within the range is
// given.
TEST_F(ZANMoviePropertiesDialogTest, ANumberOutOfRangeIsRefusedNamingTheRange)
{
    // The refused numbers lie outside the range or are missing, and most corrections sit exactly
    // on a limit, such as 2001 corrected to 2000. Each correction differs from the starting 400 x
    // 300 at 12 frames a second, so it must record one command.
    struct Case
    {
        unsigned id;
        const char* typed;
        const char* message;
        const char* corrected;
    } cases[] = {
        {D::FrameRateId, "0", "Enter a whole number between 1 and 50.", "1"},
        {D::FrameRateId, "99999", "Enter a whole number between 1 and 50.", "50"},
        {D::FrameRateId, "", "Enter a whole number between 1 and 50.", "24"},
        {D::WidthId, "2001", "Enter a whole number between 1 and 2000.", "2000"},
        {D::HeightId, "0", "Enter a whole number between 1 and 2000.", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SetMovie(400, 300, 12);
        const int before = Commands();
        // The count before opening is also the position of the next message box in the script's
        // list, which is how the refusal is found afterwards.
        const size_t boxes = Boxes();
        bool open = false, focused = false;
        std::string kept;
        // Answers the refusal. Answers are used in the order given, so this one must come before
        // the No for the stretch question below.
        m_script.AnswerMessageBox(MJID::OK);
        OnDialog(
            [&](MJWnd& dialog)
            {
                Type(dialog, c.id, c.typed);
                // Type has left the old text selected and typed nothing over it, so one Backspace
                // empties the box.
                if (*c.typed == '\0')
                    MJInput::KeyPress(MJVK::Back);
            });
        OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
        OnDialog(
            [&](MJWnd& dialog)
            {
                open = dialog.IsWindowVisible();
                focused = MJWindowManager::GetFocus() == dialog.GetDlgItem(c.id);
                kept = dialog.GetDlgItem(c.id)->GetWindowText();
                EXPECT_EQ(Commands(), before) << "nothing changed yet";
                // Typed without setting the focus or a selection first. The number comes out right
                // only if the refusal left the box focused with its text selected; otherwise 2000
                // would be added to 2001.
                MJInput::TypeText(c.corrected);
            });
        if (c.id == D::FrameRateId)
            m_script.AnswerMessageBox(MJID::No); // keep the timelines as they are
        OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
        Open();
        // At least one box and not exactly one, because a frame rate case also asks about
        // stretching. The assertion stops the test before the list is indexed past its end.
        ASSERT_GE(Boxes(), boxes + 1);
        EXPECT_EQ(m_script.GetMessageBoxes()[boxes].text, c.message);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(kept, c.typed);
        const ZANMovieProperties& movie = File().GetMovieProperties();
        const int taken = std::stoi(c.corrected);
        EXPECT_EQ(c.id == D::FrameRateId ? movie.GetFrameRate()
                  : c.id == D::WidthId   ? movie.GetMovieWidth()
                                         : movie.GetMovieHeight(),
                  taken);
        EXPECT_EQ(Commands(), before + 1);
    }
}

// A new frame rate, after Yes, stretches every scene's timeline and every
// definition's own by f * new / old - f frames, as a second command; No
// keeps the new rate and the timelines.
TEST_F(ZANMoviePropertiesDialogTest, ANewFrameRateStretchesTheTimelinesOnYes)
{
    ZANTimeline* scene = File().GetScene(0)->GetTimeline();
    auto* sprite = new TimelineObject(7);
    // The holder keeps a reference to the object, while the raw pointer gives the test access to
    // its timeline member.
    MJAutoInterface2<ZANObject> holder(sprite);
    File().InsertObject(holder, 0, nullptr);
    // The scene is set to its length for each row, but the sprite carries its length from row to
    // row, so the order matters: 7 becomes 7 * 20 / 12 = 11, then 11 * 10 / 20 = 5, then 5 * 20 /
    // 12 = 8, rounded down each time. A scene of 1 frame stays at 1 for the same reason.
    struct Case
    {
        int oldRate, newRate, sceneFrames;
        int answer;
        int sceneAfter, spriteAfter;
        bool warnsOfLoss;
    } cases[] = {
        {12, 20, 7, MJID::Yes, 11, 11, false},
        {20, 10, 100, MJID::Yes, 50, 5, true},
        {12, 20, 1, MJID::Yes, 1, 8, false},
        {20, 10, 8, MJID::No, 8, 8, true},
    };
    for (const Case& c : cases)
    {
        SetMovie(400, 300, c.oldRate);
        // ResizeFrames takes a difference, not a length: going from 11 frames to 100 passes 89,
        // and a negative number shortens the timeline.
        scene->ResizeFrames(c.sceneFrames - scene->GetTotalFrames(), nullptr);
        const int spriteBefore = sprite->m_timeline.GetTotalFrames();
        m_script.AnswerMessageBox(c.answer);
        OnDialog([&](MJWnd& dialog) { Type(dialog, D::FrameRateId, std::to_string(c.newRate)); });
        OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
        const int before = Commands();
        const size_t boxes = Boxes();
        Open();

        EXPECT_EQ(File().GetMovieProperties().GetFrameRate(), c.newRate);
        ASSERT_EQ(Boxes(), boxes + 1);
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // message begins.
        EXPECT_EQ(LastBox().text.rfind("You have changed the frame rate of the movie.", 0), 0u);
        EXPECT_EQ(LastBox().text.find("Because you have reduced") != std::string::npos,
                  c.warnsOfLoss);
        // The mask keeps the button type and drops other style bits, such as an icon.
        EXPECT_EQ(LastBox().style & MJMB::TypeMask, MJMB::YesNo);
        EXPECT_EQ(scene->GetTotalFrames(), c.sceneAfter) << c.oldRate << "->" << c.newRate;
        EXPECT_EQ(sprite->m_timeline.GetTotalFrames(),
                  c.answer == MJID::Yes ? c.spriteAfter : spriteBefore);
        // Yes gives two commands, the rate and then the stretch, so the stretch is the last one;
        // No gives the rate alone.
        EXPECT_EQ(Commands(), before + (c.answer == MJID::Yes ? 2 : 1));
        EXPECT_EQ(LastCommand(),
                  c.answer == MJID::Yes ? "Stretch for Frame Rate" : "Edit Frame Rate");
    }

    // Undo takes back the stretch first, then the rate.
    const int frames = scene->GetTotalFrames();
    // Going from 10 to 20 doubles the length exactly, with nothing lost to rounding: the 8 frames
    // left by the last row become 16.
    SetMovie(400, 300, 10);
    m_script.AnswerMessageBox(MJID::Yes);
    OnDialog([&](MJWnd& dialog) { Type(dialog, D::FrameRateId, "20"); });
    OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdOK); });
    Open();
    EXPECT_EQ(scene->GetTotalFrames(), frames * 2);
    // This takes back the stretch alone: the frames return while the rate is still 20. The second
    // undo then restores 10.
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(scene->GetTotalFrames(), frames);
    EXPECT_EQ(File().GetMovieProperties().GetFrameRate(), 20);
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(File().GetMovieProperties().GetFrameRate(), 10);
}
