// A dialog written as a class over a template in dialog units, moving its
// members to real controls and back, with a refused number keeping it open.

#include "platform/gui/MJDataExchange.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// A text field: wants characters and writes down the selections it is given.
class TextField : public MJWnd
{
public:
    // The GetDlgCode answer is what makes the dialog select the field's text when the keyboard
    // brings the focus there. The SetSel that follows is noted as a (start, end) pair, where {0,
    // -1} means the whole text, and still goes on to the default handling.
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::GetDlgCode)
            return MJDlgCode::HasSetSel | MJDlgCode::WantChars | MJDlgCode::WantArrows;
        if (msg.message == MJDlgEdit::SetSel)
            m_selections.emplace_back(static_cast<int>(msg.param), static_cast<int>(msg.data));
        return DefWindowProc(msg);
    }
    std::vector<std::pair<int, int>> m_selections;
};

// The template names its text fields by this class, so SetUp has to register it before a dialog is
// created from the template.
const char* const FieldClass = "MJDataExchangeTestField";
constexpr unsigned LabelId = 1014;
constexpr unsigned CountId = 1001;
constexpr unsigned LoopId = 1129;
constexpr unsigned BeforeId = 1002;

constexpr std::uint32_t Shown = MJWS::Visible;
constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;

// The order of the items is the tab order and also forms the groups. The radio group starts at
// "&Before" and ends where OK carries the next Group style, so 1002, 1003 and 1004 are its
// positions 0, 1 and 2. An item put between them would shift what m_position means.
const MJDialogResource ms_insertFrames = {
    132,
    "Insert Frames",
    MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont | MJDS::Center,
    0,
    0,
    172,
    119,
    "MS Sans Serif",
    8,
    {
        {"Static", "&Label:", 1013, Shown, 7, 7, 40, 8},
        {FieldClass, "", LabelId, Tab, 50, 5, 100, 12},
        {"Static", "&Number of Frames to  Insert:", 0xFFFF, Shown, 7, 24, 100, 8},
        {FieldClass, "", CountId, Tab, 110, 22, 40, 12},
        {"Button", "L&oop", LoopId, Tab | MJBS::AutoCheckBox, 7, 40, 60, 10},
        {"Button", "&Before", BeforeId, Tab | MJWS::Group | MJBS::AutoRadioButton, 7, 55, 60, 10},
        {"Button", "&After", 1003, Shown | MJBS::AutoRadioButton, 7, 67, 60, 10},
        {"Button", "At the &end", 1004, Shown | MJBS::AutoRadioButton, 7, 79, 60, 10},
        {"Button", "OK", MJDialog::IdOK, Tab | MJWS::Group | MJBS::DefPushButton, 60, 98, 50, 14},
        {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 115, 98, 50, 14},
    },
};

class InsertFramesDialog : public MJDialogWnd
{
public:
    InsertFramesDialog(const MJOSModule& module, MJWnd* parent)
        : MJDialogWnd(module, ms_insertFrames.id, parent)
    {
    }

    // These starting values are what the tests expect to see in the controls: a checked box for 1
    // and the third radio button for position 2. A position of -1 means that no button of the
    // group is checked.
    std::string m_label = "Intro";
    int m_count = 5;
    int m_loop = 1;
    int m_position = 2;
    std::function<void(InsertFramesDialog&)> m_onShown;

    // The control must exist and be a TextField: the pointer is dereferenced unchecked, and the
    // cast to a reference throws std::bad_cast for another type.
    TextField& Field(unsigned id) { return dynamic_cast<TextField&>(*GetDlgItem(id)); }

protected:
    // One list serves both directions, and the exchange object knows which way the values go.
    // Integer also carries the accepted range, 1 to 1000 with both ends included. Radio is given
    // the first button of its group and works with the position inside it.
    void DoDataExchange(MJDataExchange& exchange) override
    {
        exchange.Text(LabelId, m_label);
        exchange.Integer(CountId, m_count, 1, 1000);
        exchange.Check(LoopId, m_loop);
        exchange.Radio(BeforeId, m_position);
    }
    bool OnInitDialog() override
    {
        // The callback is posted rather than called here, so it runs from the message loop after
        // this method has finished and the members have reached the controls. In a modal dialog
        // that is the way for a test to act while DoModal is still running.
        if (m_onShown)
            PostMessage(MJMsg::App);
        return MJDialogWnd::OnInitDialog();
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::App && m_onShown)
        {
            m_onShown(*this);
            return 0;
        }
        return MJDialogWnd::WindowProc(msg);
    }
};
} // namespace

class MJDataExchangeTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The field class and the dialog resource must both be known
        // before a test creates its dialog, because the template is looked up by id in m_module
        // and its fields by class name.
        MJControlTest::SetUp();
        MJWindowClass field;
        field.name = FieldClass;
        field.factory = [] { return std::make_unique<TextField>(); };
        MJWindowManager::RegisterClass(field);
        MJAddDialogResource(m_module, ms_insertFrames);
        MJDialogService::SetScript(&m_script);
    }
    void TearDown() override
    {
        // The service was given a plain pointer to m_script, so it is taken back before the
        // fixture and its script are destroyed.
        MJDialogService::SetScript(nullptr);
        MJControlTest::TearDown();
    }

    static unsigned Checked(MJWnd& dialog, unsigned id)
    {
        return static_cast<unsigned>(dialog.GetDlgItem(id)->SendMessage(MJBM::GetCheck));
    }

    MJOSModule m_module{"MJDataExchangeTest"};
    MJDialogScript m_script;
};

TEST_F(MJDataExchangeTest, MembersGoToTheControlsAndARefusedNumberKeepsTheDialogOpen)
{
    InsertFramesDialog dialog(m_module, m_panel.get());
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(MJShow::Show);
    Pump();
    // The template's font is on every control.
    EXPECT_EQ(dialog.GetDialogFont().GetFamily(), "DejaVu Sans");
    // Addresses are compared, not font properties: the controls use the dialog's own font object,
    // so the dialog must keep it for as long as they do.
    EXPECT_EQ(dialog.GetDlgItem(MJDialog::IdOK)->GetFont(), &dialog.GetDialogFont());
    EXPECT_EQ(dialog.GetDlgItem(LoopId)->GetFont(), &dialog.GetDialogFont());

    // OnInitDialog sent the members to the controls.
    EXPECT_EQ(dialog.GetDlgItem(LabelId)->GetWindowText(), "Intro");
    EXPECT_EQ(dialog.GetDlgItem(CountId)->GetWindowText(), "5");
    EXPECT_EQ(Checked(dialog, LoopId), MJBST::Checked);
    EXPECT_EQ(Checked(dialog, BeforeId), MJBST::Unchecked);
    EXPECT_EQ(Checked(dialog, 1004), MJBST::Checked) << "the third of the group";
    // The first tab stop, a text field, has the focus with its text selected.
    EXPECT_EQ(MJWindowManager::GetFocus(), dialog.GetDlgItem(LabelId));
    EXPECT_EQ(dialog.Field(LabelId).m_selections, (std::vector<std::pair<int, int>>{{0, -1}}));

    const std::string range = "Enter a whole number between 1 and 1000.";
    // Just below and just above the range, a trailing letter, no digits at all (twice), a number
    // too large for a 32-bit int, and a space between digits. Seven values, which the count of
    // message boxes after the loop has to match.
    for (const char* refused : {"0", "1001", "12a", "", "-", "99999999999", "1 2"})
    {
        SCOPED_TRACE(refused);
        dialog.GetDlgItem(CountId)->SetWindowText(refused);
        // The focus is moved away and the noted selections are cleared, so that finding the focus
        // on the number field with {0, -1} afterwards can only come from the refusal.
        dialog.GetDlgItem(LabelId)->SetFocus();
        dialog.Field(CountId).m_selections.clear();
        // The answer is queued before the key is pressed, because the message box opens and must
        // be answered while Pump is handling Return.
        m_script.AnswerMessageBox(MJID::OK);
        MJInput::KeyPress(MJVK::Return);
        Pump();
        ASSERT_FALSE(m_script.GetMessageBoxes().empty());
        EXPECT_EQ(m_script.GetMessageBoxes().back().text, range);
        EXPECT_EQ(m_script.GetMessageBoxes().back().caption, "Insert Frames");
        EXPECT_TRUE(dialog.IsWindowVisible()) << "OK did not close it";
        EXPECT_EQ(MJWindowManager::GetFocus(), dialog.GetDlgItem(CountId));
        EXPECT_EQ(dialog.Field(CountId).m_selections, (std::vector<std::pair<int, int>>{{0, -1}}));
        EXPECT_EQ(dialog.m_count, 5);
    }
    EXPECT_EQ(m_script.GetMessageBoxes().size(), 7u) << "one box for each refusal";

    // Tabbing into a text field selects its text too.
    dialog.GetDlgItem(LabelId)->SetFocus();
    dialog.Field(CountId).m_selections.clear();
    MJInput::KeyPress(MJVK::Tab);
    Pump();
    EXPECT_EQ(MJWindowManager::GetFocus(), dialog.GetDlgItem(CountId));
    EXPECT_EQ(dialog.Field(CountId).m_selections, (std::vector<std::pair<int, int>>{{0, -1}}));

    // Accepted: the controls come back into the members and OK ends the dialog.
    dialog.GetDlgItem(LabelId)->SetWindowText("Outro");
    // Spaces around the number are accepted, unlike the one inside "1 2", and 1000 is the upper
    // end of the range itself.
    dialog.GetDlgItem(CountId)->SetWindowText(" 1000 ");
    ASSERT_TRUE(MJClickControl(dialog, LoopId));
    ASSERT_TRUE(MJClickControl(dialog, 1003));
    MJInput::KeyPress(MJVK::Return);
    Pump();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.m_label, "Outro");
    EXPECT_EQ(dialog.m_count, 1000);
    EXPECT_EQ(dialog.m_loop, 0);
    EXPECT_EQ(dialog.m_position, 1);
    EXPECT_EQ(m_script.GetMessageBoxes().size(), 7u);

    // No radio button checked is -1, both ways.
    dialog.GetDlgItem(1003)->SendMessage(MJBM::SetCheck, MJBST::Unchecked);
    // True moves the controls into the members, false the members into the controls. Both still
    // work here because OK only hid this modeless dialog, and its controls still exist.
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_position, -1);
    dialog.m_position = 0;
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(Checked(dialog, BeforeId), MJBST::Checked);
    dialog.m_position = -1;
    ASSERT_TRUE(dialog.UpdateData(false));
    for (unsigned id : {BeforeId, 1003u, 1004u})
        EXPECT_EQ(Checked(dialog, id), MJBST::Unchecked) << id;
}

TEST_F(MJDataExchangeTest, TheOKButtonEndsAModalDialogWithItsValuesAndCancelKeepsTheMembers)
{
    for (unsigned button : {MJDialog::IdOK, MJDialog::IdCancel})
    {
        SCOPED_TRACE(button);
        // A new dialog for each button, so m_count starts from 5 both times. The 40 typed below
        // reaches the member with OK only; Cancel leaves the 5.
        InsertFramesDialog dialog(m_module, m_panel.get());
        bool ownerWaited = false;
        dialog.m_onShown = [&](InsertFramesDialog& shown)
        {
            // Noted inside the callback, because the owner is disabled only while DoModal runs and
            // is enabled again by the time it returns.
            ownerWaited = !m_panel->IsWindowEnabled();
            shown.GetDlgItem(CountId)->SetWindowText("40");
            MJClickControl(shown, button);
        };
        EXPECT_EQ(dialog.DoModal(), static_cast<int>(button));
        EXPECT_TRUE(ownerWaited);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(dialog.m_count, button == MJDialog::IdOK ? 40 : 5);
        EXPECT_TRUE(m_panel->IsWindowEnabled());
    }
    // No template was added under 999. DoModal then answers -1, a value no button id gives, and
    // the owner must not be left disabled.
    MJDialogWnd missing(m_module, 999, m_panel.get());
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create());
    EXPECT_TRUE(m_panel->IsWindowEnabled());
}
