// Keyboard navigation in a dialog made of real buttons and statics: the
// dialog manager steers by the controls' GetDlgCode answers alone.

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// Builds one template line. Rows are 20 pixels apart and 16 high, so row 1 runs from y 25 to 41.
// Child is added here, but Visible is not: an item whose style lacks it is a hidden control, which
// some of the tests need.
MJDialogItem Item(const char* className, const char* text, unsigned id, std::uint32_t style,
                  int row)
{
    MJDialogItem item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.style = MJWS::Child | style;
    item.rect = MJDrawRect(10, 5 + row * 20, 150, 21 + row * 20);
    return item;
}

constexpr std::uint32_t Shown = MJWS::Visible;
constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
} // namespace

class MJDialogNavigationTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        // Builds the dialog that the tests share. The order of the items is the tab order, and
        // each Group style starts a new group. In the radio group 14 to 17 only 14 has the TabStop
        // style while 15 is the checked one, so Tab landing on 15 shows that the check decides.
        // Number 16 is hidden and sits in the middle, so the arrow keys have something to skip.
        MJControlTest::SetUp();
        MJDialogTemplate t;
        t.caption = "Export";
        t.style = MJWS::Popup | MJWS::Caption | MJWS::Visible;
        t.clientSize = {200, 260};
        t.items = {
            Item("Static", "&Name:", 10, Shown, 0),
            Item("Button", "&Apply", 11, Tab | MJWS::Group | MJBS::PushButton, 1),
            Item("Button", "&Loop", 12, Tab | MJWS::Group | MJBS::AutoCheckBox, 2),
            Item("Static", "&Mode:", 13, Shown | MJWS::Group, 3),
            Item("Button", "&Fast", 14, Tab | MJWS::Group | MJBS::AutoRadioButton, 4),
            Item("Button", "&Slow", 15, Shown | MJBS::AutoRadioButton, 5),
            Item("Button", "&Hidden", 16, MJBS::AutoRadioButton, 6),
            Item("Button", "&Best", 17, Shown | MJBS::AutoRadioButton, 7),
            Item("Button", "&Disabled", 18, Tab | MJWS::Group | MJWS::Disabled | MJBS::PushButton,
                 8),
            Item("Button", "&Unseen", 19, MJWS::TabStop | MJBS::PushButton, 9),
            Item("Button", "OK", MJDialog::IdOK, Tab | MJWS::Group | MJBS::DefPushButton, 10),
            Item("Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 11),
        };
        MJAddDialogTemplate(m_module, 1, t);
        // The callback takes every Command, notes its id and returns true. OK and Cancel therefore
        // do not close the dialog, and one dialog can hear many commands in a row.
        m_dialog = MJDialog::CreateDialog(
            m_module, 1, m_panel.get(),
            [this](MJWnd& dialog, MJMessage& msg, std::intptr_t& result)
            {
                if (msg.message == MJMsg::InitDialog)
                {
                    dialog.GetDlgItem(15)->SendMessage(MJBM::SetCheck, MJBST::Checked);
                    // Together with returning true, a result of 1 leaves the first focus to the
                    // dialog, which picks the first tab stop.
                    result = 1;
                    return true;
                }
                if (msg.message != MJMsg::Command)
                    return false;
                m_heard.push_back(MJCommandId(msg.param));
                result = 0;
                return true;
            },
            0);
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs,
        // hence its check for null.
        ASSERT_NE(m_dialog, nullptr);
        Pump();
    }
    void TearDown() override
    {
        // Skipped when a test has destroyed the dialog itself and set the pointer to null. The
        // dialog goes before the base fixture, which provides its owner.
        if (m_dialog)
            m_dialog->DestroyWindow();
        MJControlTest::TearDown();
    }

    // The id of the one button drawn as the default, 0 for none, -1 for more than one.
    int DefaultLook() const
    {
        // The type is a number in the low style bits, not a flag, so it is masked out and compared
        // whole. Once a second default button turns up the result is -1 and stays so, as -1 also
        // counts as found.
        int found = 0;
        for (unsigned id : {11u, 18u, 19u, MJDialog::IdOK, MJDialog::IdCancel})
            if ((m_dialog->GetDlgItem(id)->GetStyle() & MJBS::TypeMask) == MJBS::DefPushButton)
                found = found ? -1 : static_cast<int>(id);
        return found;
    }
    unsigned CheckedRadio() const
    {
        // Answers 0 when no button is checked and 99 when there is more than one. 99 is no radio
        // button's id, so a group that has lost its single check fails the comparison.
        unsigned checked = 0;
        for (unsigned id : {14u, 15u, 16u, 17u})
            if (m_dialog->GetDlgItem(id)->SendMessage(MJBM::GetCheck) == MJBST::Checked)
                checked = checked ? 99 : id;
        return checked;
    }

    MJOSModule m_module{"MJDialogNavigationTest"};
    MJWnd* m_dialog = nullptr;
    std::vector<unsigned> m_heard;
};

namespace
{
void PressKey(unsigned key)
{
    MJInput::KeyPress(key);
    MJGuiPump();
}
void WithKey(unsigned modifier, unsigned key)
{
    // The modifier is down for the whole key press and released before the messages are pumped.
    // With Menu as the modifier the letter arrives as a system key, which is how the tests press
    // Alt and a letter.
    MJInput::KeyDown(modifier);
    MJInput::KeyPress(key);
    MJInput::KeyUp(modifier);
    MJGuiPump();
}
} // namespace

TEST_F(MJDialogNavigationTest, KeysMoveFocusDefaultButtonAndChecks)
{
    // One key action and the whole state expected after it: the focused id, the id with the
    // default look, the checked radio button and the commands heard during this step alone.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        unsigned focus;
        int defaultLook;
        unsigned checked;
        std::vector<unsigned> heard;
    };
    // The steps form one sequence on one dialog, each starting where the one before ended. A step
    // added or removed in the middle changes what the later ones must expect. The default look
    // follows one rule throughout: a focused push button has it, and with any other control
    // focused it is back on OK.
    const std::vector<Step> steps = {
        {"first tab stop at start, a push button, takes the default look", [] {}, 11, 11, 15, {}},
        {"Tab to the check box: the default look goes back to OK",
         [] { PressKey(MJVK::Tab); },
         12,
         1,
         15,
         {}},
        {"Tab into the radio group lands on its checked button",
         [] { PressKey(MJVK::Tab); },
         15,
         1,
         15,
         {}},
        {"Tab skips the disabled and the hidden button", [] { PressKey(MJVK::Tab); }, 1, 1, 15, {}},
        {"Tab to Cancel: it takes the default look", [] { PressKey(MJVK::Tab); }, 2, 2, 15, {}},
        {"Tab wraps to the first tab stop", [] { PressKey(MJVK::Tab); }, 11, 11, 15, {}},
        {"Shift+Tab wraps back", [] { WithKey(MJVK::Shift, MJVK::Tab); }, 2, 2, 15, {}},
        {"Shift+Tab", [] { WithKey(MJVK::Shift, MJVK::Tab); }, 1, 1, 15, {}},
        {"Shift+Tab into the radio group lands on its checked button",
         [] { WithKey(MJVK::Shift, MJVK::Tab); },
         15,
         1,
         15,
         {}},
        {"Shift+Tab leaves the radio group",
         [] { WithKey(MJVK::Shift, MJVK::Tab); },
         12,
         1,
         15,
         {}},
        {"Tab back into it", [] { PressKey(MJVK::Tab); }, 15, 1, 15, {}},
        {"Down skips the hidden radio and checks the next",
         [] { PressKey(MJVK::Down); },
         17,
         1,
         17,
         {17}},
        {"Down wraps inside the group", [] { PressKey(MJVK::Down); }, 14, 1, 14, {14}},
        {"Up wraps back inside the group", [] { PressKey(MJVK::Up); }, 17, 1, 17, {17}},
        {"Left skips the hidden radio", [] { PressKey(MJVK::Left); }, 15, 1, 15, {15}},
        {"Return on a radio presses the default button",
         [] { PressKey(MJVK::Return); },
         15,
         1,
         15,
         {1}},
        {"Alt+L focuses and clicks the check box",
         [] { WithKey(MJVK::Menu, MJVK::KeyA + 'L' - 'A'); },
         12,
         1,
         15,
         {12}},
        {"a plain A presses Apply where it is", [] { PressKey(MJVK::KeyA); }, 12, 1, 15, {11}},
        {"a label's letter goes to the tab stop after it, the checked radio",
         [] { PressKey(MJVK::KeyA + 'M' - 'A'); },
         15,
         1,
         15,
         {}},
        {"letters of a disabled or hidden control do nothing",
         []
         {
             // A letter's key code is its distance from 'A' added to KeyA. D belongs to the
             // disabled button 18 and U to the hidden 19, and neither may take the focus or send a
             // command.
             PressKey(MJVK::KeyA + 'D' - 'A');
             PressKey(MJVK::KeyA + 'U' - 'A');
         },
         15,
         1,
         15,
         {}},
        {"Alt+N on the first label focuses Apply",
         [] { WithKey(MJVK::Menu, MJVK::KeyA + 'N' - 'A'); },
         11,
         11,
         15,
         {}},
        {"Return on a focused push button presses it",
         [] { PressKey(MJVK::Return); },
         11,
         11,
         15,
         {11}},
        {"Escape sends Cancel", [] { PressKey(MJVK::Escape); }, 11, 11, 15, {2}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Cleared before the action, so that heard lists only what this step caused.
        m_heard.clear();
        step.act();
        MJWnd* focus = MJWindowManager::GetFocus();
        EXPECT_EQ(focus ? focus->GetDlgCtrlID() : 0u, step.focus);
        EXPECT_EQ(DefaultLook(), step.defaultLook);
        EXPECT_EQ(CheckedRadio(), step.checked);
        EXPECT_EQ(m_heard, step.heard);
    }
}

TEST_F(MJDialogNavigationTest, SetDefIdMovesTheDefaultButton)
{
    // The answer packs two values: the id in the low 16 bits and HasDefId above them, which tells
    // a real answer from a plain 0.
    EXPECT_EQ(m_dialog->SendMessage(MJDM::GetDefId), (MJDM::HasDefId << 16) | MJDialog::IdOK);
    m_dialog->SendMessage(MJDM::SetDefId, MJDialog::IdCancel);
    EXPECT_EQ(m_dialog->SendMessage(MJDM::GetDefId), (MJDM::HasDefId << 16) | MJDialog::IdCancel);
    EXPECT_EQ(DefaultLook(), 11) << "the focused push button keeps the look";
    // Tab moves from push button 11 to check box 12. The look then goes to the dialog's default
    // button, which is Cancel by now, and Return on the check box presses that one.
    PressKey(MJVK::Tab);
    EXPECT_EQ(DefaultLook(), static_cast<int>(MJDialog::IdCancel));
    PressKey(MJVK::Return);
    // The log was not cleared since SetUp, so this also shows that SetDefId and the Tab sent no
    // command.
    EXPECT_EQ(m_heard, (std::vector<unsigned>{MJDialog::IdCancel}));

    // The dialog's own WM_NEXTDLGCTL moves like Tab, or to a given control.
    m_dialog->SendMessage(MJMsg::NextDlgCtl, 0, 0);
    // With the last argument 0 the second one gives the direction: 0 goes forward from 12 to 15,
    // and 1 goes back to 12. With the last argument 1 the second is the handle of the control to
    // focus.
    EXPECT_EQ(MJWindowManager::GetFocus(), m_dialog->GetDlgItem(15));
    m_dialog->SendMessage(MJMsg::NextDlgCtl, 1, 0);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_dialog->GetDlgItem(12));
    m_dialog->SendMessage(MJMsg::NextDlgCtl, m_dialog->GetDlgItem(MJDialog::IdOK)->GetHandle(), 1);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_dialog->GetDlgItem(MJDialog::IdOK));
    EXPECT_EQ(DefaultLook(), static_cast<int>(MJDialog::IdOK));
}

TEST_F(MJDialogNavigationTest, AClickMovesTheDefaultLookAsTheKeysDo)
{
    // Leaves the push button that has the focus at the start, so that the look begins on OK and
    // the first click has something to move.
    PressKey(MJVK::Tab);
    ASSERT_EQ(DefaultLook(), static_cast<int>(MJDialog::IdOK));
    struct Step
    {
        unsigned clicked;
        int defaultLook;
    };
    const std::vector<Step> steps = {
        {MJDialog::IdCancel, MJDialog::IdCancel}, // a push button takes the look
        {12, MJDialog::IdOK},                     // a check box gives it back
        {11, 11},
        {15, MJDialog::IdOK}, // so does a radio button
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.clicked);
        m_heard.clear();
        ASSERT_TRUE(MJClickControl(*m_dialog, step.clicked));
        EXPECT_EQ(MJWindowManager::GetFocus(), m_dialog->GetDlgItem(step.clicked));
        EXPECT_EQ(DefaultLook(), step.defaultLook);
        // One click gives exactly one command. That holds for radio button 15 too, which was
        // checked before the click.
        EXPECT_EQ(m_heard, std::vector<unsigned>{step.clicked});
    }
}

TEST_F(MJDialogNavigationTest, InitDialogDecidesWhereTheFocusStarts)
{
    // The shared dialog is destroyed so that its focus cannot be mistaken for that of the dialogs
    // made below. The pointer is set to null because TearDown would otherwise destroy it a second
    // time.
    m_dialog->DestroyWindow();
    m_dialog = nullptr;
    struct Case
    {
        const char* what;
        // Runs during InitDialog and returns the message's result: nonzero lets the dialog choose
        // the first focus, 0 leaves the focus as the function left it.
        std::function<std::intptr_t(MJWnd& dialog)> init;
        unsigned focus; // 0: no control of the dialog
        int defaultLook;
    };
    const std::vector<Case> cases = {
        {"true: the first tab stop", [](MJWnd&) { return 1; }, 11, 11},
        {"true: the first tab stop that can take it once shown",
         [](MJWnd& dialog)
         {
             // Button 11 would be the first tab stop. Disabled here, it is passed over, the focus
             // goes to check box 12, and the default look stays with OK.
             dialog.GetDlgItem(11)->EnableWindow(false);
             return 1;
         },
         12, 1},
        {"false: where InitDialog put it",
         [](MJWnd& dialog)
         {
             dialog.GetDlgItem(12)->SetFocus();
             return 0;
         },
         12, 1},
        {"false: left alone", [](MJWnd&) { return 0; }, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MJWnd* dialog = MJDialog::CreateDialog(
            m_module, 1, m_panel.get(),
            [&c](MJWnd& window, MJMessage& msg, std::intptr_t& result)
            {
                if (msg.message != MJMsg::InitDialog)
                    return false;
                result = c.init(window);
                return true;
            },
            0);
        ASSERT_NE(dialog, nullptr);
        Pump();
        MJWnd* focus = MJWindowManager::GetFocus();
        // A focus somewhere outside the dialog counts as 0, the same as no focus at all.
        EXPECT_EQ(focus && dialog->IsChild(focus) ? focus->GetDlgCtrlID() : 0u, c.focus);
        // DefaultLook reads m_dialog, so the dialog is lent to it for one call. It is taken back
        // before the dialog is destroyed, so that TearDown does not find a dead pointer.
        m_dialog = dialog;
        EXPECT_EQ(DefaultLook(), c.defaultLook);
        m_dialog = nullptr;
        dialog->DestroyWindow();
    }
}

TEST_F(MJDialogNavigationTest, ReturnPressesOnlyAnEnabledPushButton)
{
    struct Case
    {
        unsigned defId;
        std::vector<unsigned> heard;
        int defaultLook;
    };
    const std::vector<Case> cases = {
        {MJDialog::IdCancel, {MJDialog::IdCancel}, MJDialog::IdCancel},
        {12, {}, 0},   // a check box: not clicked, not restyled
        {18, {}, 18},  // a disabled push button: nothing is pressed
        {99, {99}, 0}, // no such control: the dialog still hears the command
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.defId);
        // Each round starts with the focus on the check box. A focused push button would take
        // Return for itself, and the default id would not be tested.
        m_dialog->SendMessage(MJMsg::NextDlgCtl, m_dialog->GetDlgItem(12)->GetHandle(), 1);
        m_dialog->SendMessage(MJDM::SetDefId, c.defId);
        EXPECT_EQ(DefaultLook(), c.defaultLook);
        m_heard.clear();
        PressKey(MJVK::Return);
        EXPECT_EQ(m_heard, c.heard);
        EXPECT_EQ(m_dialog->GetDlgItem(12)->SendMessage(MJBM::GetCheck), MJBST::Unchecked);
        // Giving a button the default look rewrites its type bits. Done to a check box that would
        // turn it into a push button, so its type has to be unchanged even when it was named as
        // the default.
        EXPECT_EQ(m_dialog->GetDlgItem(12)->GetStyle() & MJBS::TypeMask, MJBS::AutoCheckBox);
    }
}

TEST_F(MJDialogNavigationTest, AltLettersAreTheDialogsAndOnlyAChildDialogPassesOnUnmatchedOnes)
{
    // What gets past the dialogs, as the main frame with menus would see it.
    struct Frame : MJWnd
    {
        bool PreTranslateMessage(MJMessage& msg) override
        {
            // Notes letters pressed with Alt, as key and as character, but not the Alt key itself,
            // which arrives as a system key as well. Returning false below lets the message go on
            // as if it had not been looked at.
            if ((msg.message == MJMsg::SysKeyDown || msg.message == MJMsg::SysChar) &&
                msg.param != MJVK::Menu)
                seen.push_back(msg.message == MJMsg::SysChar ? "char" : "key");
            return false;
        }
        std::vector<std::string> seen;
    } frame;
    ASSERT_TRUE(frame.CreateEx(0, PanelClass, "Frame", MJWS::Popup | MJWS::Visible,
                               Rect(0, 400, 300, 600), nullptr));
    // The queue keeps a pointer to a local window, so it is set back to null at the end, before
    // the frame goes out of scope.
    MJMessageQueue::SetMainWindow(&frame);
    MJDialogTemplate t;
    t.style = MJWS::Child | MJWS::Visible;
    t.clientSize = {100, 40};
    t.items = {Item("Button", "&Go", 40, Tab | MJBS::PushButton, 0)};
    MJAddDialogTemplate(m_module, 3, t);
    // A panel of the frame, as property pages are.
    MJWnd* child = MJDialog::CreateDialog(
        m_module, 3, &frame,
        [this](MJWnd&, MJMessage& msg, std::intptr_t&)
        {
            // Both dialogs write to the same m_heard, so the table can list the commands without
            // saying which dialog sent them.
            if (msg.message == MJMsg::Command)
                m_heard.push_back(MJCommandId(msg.param));
            return false;
        },
        0);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->GetStyle() & MJWS::Child);
    Pump();

    struct Case
    {
        const char* what;
        MJWnd* focus;
        char letter;
        std::vector<unsigned> heard;
        std::vector<std::string> frame;
    };
    // The letters are chosen against the templates: L is the check box of the first dialog, G the
    // only button of the child, and Q is in neither. Both dialogs are open throughout, and the
    // focused control decides which of them gets the letter.
    const std::vector<Case> cases = {
        {"a match", m_dialog->GetDlgItem(11), 'L', {12}, {}},
        {"no match in a dialog", m_dialog->GetDlgItem(11), 'Q', {}, {}},
        {"a match in a child dialog", child->GetDlgItem(40), 'G', {40}, {}},
        {"no match in a child dialog: on to the frame",
         child->GetDlgItem(40),
         'Q',
         {},
         {"key", "char"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.focus->SetFocus();
        m_heard.clear();
        frame.seen.clear();
        WithKey(MJVK::Menu, MJVK::KeyA + c.letter - 'A');
        EXPECT_EQ(m_heard, c.heard);
        EXPECT_EQ(frame.seen, c.frame);
    }
    child->DestroyWindow();
    MJMessageQueue::SetMainWindow(nullptr);
}

TEST_F(MJDialogNavigationTest, AStaticWithoutPrefixesMarksNoLetter)
{
    MJDialogTemplate t;
    t.style = MJWS::Popup | MJWS::Caption | MJWS::Visible;
    t.clientSize = {200, 100};
    // The static stands directly before "Ca&ption". If its '&' counted, N would move on to 32, the
    // next tab stop after it, and not to 31, whose own letter is N.
    t.items = {
        Item("Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 0),
        Item("Static", "&Name && size", 30, Shown | MJSS::NoPrefix, 1),
        Item("Button", "Ca&ption", 32, Tab | MJBS::AutoCheckBox, 2),
        Item("Button", "&Numbers", 31, Tab | MJBS::AutoCheckBox, 3),
    };
    MJAddDialogTemplate(m_module, 2, t);
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 2, m_panel.get(), {}, 0);
    ASSERT_NE(dialog, nullptr);
    dialog->GetDlgItem(MJDialog::IdOK)->SetFocus();
    // No Alt is needed: the focus is on a push button, which does not ask for characters, so the
    // dialog takes the plain letter.
    PressKey(MJVK::KeyA + 'N' - 'A');
    EXPECT_EQ(MJWindowManager::GetFocus(), dialog->GetDlgItem(31)) << "not the label's next";
    EXPECT_EQ(dialog->GetDlgItem(31)->SendMessage(MJBM::GetCheck), MJBST::Checked);
    EXPECT_EQ(dialog->GetDlgItem(32)->SendMessage(MJBM::GetCheck), MJBST::Unchecked);
    dialog->DestroyWindow();
}

// What the user typed into an edit or a combo box is no label: its '&' marks no letter.
TEST_F(MJDialogNavigationTest, TypedTextMarksNoLetter)
{
    MJDialogTemplate t;
    t.style = MJWS::Popup | MJWS::Caption | MJWS::Visible;
    t.clientSize = {200, 140};
    t.items = {
        Item("Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 0),
        Item("Edit", "R&D", 40, Tab | MJWS::Border, 1),
        Item("ComboBox", "", 41, Tab | MJCBS::DropDown, 2),
        Item("Button", "&Draft", 42, Tab | MJBS::AutoCheckBox, 3),
        Item("Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 4),
    };
    MJAddDialogTemplate(m_module, 4, t);
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 4, m_panel.get(), {}, 0);
    ASSERT_NE(dialog, nullptr);
    // The text is given after creation and read back, to be sure that the '&' really is in the
    // combo box when G is pressed.
    dialog->GetDlgItem(41)->SetWindowText("&Go");
    ASSERT_EQ(dialog->GetDlgItem(41)->GetWindowText(), "&Go");
    struct Case
    {
        char letter;
        unsigned focus;
        unsigned draft;
    };
    const Case cases[] = {
        {'D', 42, MJBST::Checked},               // past the edit to the check box
        {'G', MJDialog::IdOK, MJBST::Unchecked}, // the combo box's text marks nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.letter);
        // Both the check and the focus are reset for each letter. G must leave the focus on OK, so
        // the round has to start there.
        dialog->GetDlgItem(42)->SendMessage(MJBM::SetCheck, MJBST::Unchecked);
        dialog->GetDlgItem(MJDialog::IdOK)->SetFocus();
        WithKey(MJVK::Menu, MJVK::KeyA + c.letter - 'A');
        MJWnd* focus = MJWindowManager::GetFocus();
        EXPECT_EQ(focus && dialog->IsChild(focus) ? focus->GetDlgCtrlID() : 0u, c.focus);
        EXPECT_EQ(dialog->GetDlgItem(42)->SendMessage(MJBM::GetCheck), c.draft);
        EXPECT_EQ(dialog->GetDlgItem(40)->GetWindowText(), "R&D");
    }
    dialog->DestroyWindow();
}
