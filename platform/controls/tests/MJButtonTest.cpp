/*
 * Drives button controls with simulated mouse and key input and with messages, then checks what
 * the parent heard, the state left in the button and, in some tests, the pixels drawn. Buttons
 * made by the fixture are children of its panel, which logs what it hears as lines of text; Take
 * hands over the lines gathered so far and starts afresh, so a test calls it once to drop what
 * setup caused and again after the input. Later keeps two clicks apart in time, and leaving it out
 * turns the second into a double click. The last tests reach the same control through a derived
 * class and through a dialog template, and check the names used in the logs.
 */
#include "platform/controls/MJButton.h"

#include <functional>

#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// Points are relative to the button, not the panel: on the 100 by 30 button of the input table, x
// = 10 lies on it and x = 200 lies past its right edge.
constexpr MJDrawPoint Inside{10, 10};
constexpr MJDrawPoint Outside{200, 10};
} // namespace

class MJButtonTest : public MJControlTest
{
protected:
    // The caller owns the button while the panel is only its parent window, so a button made
    // inside a loop is gone before the next one takes the same id. A failed Create is reported,
    // but the object is still returned and the test goes on.
    std::unique_ptr<MJButton> Make(unsigned id, std::uint32_t style, const MJDrawRect& rect,
                                   const char* text = "Button")
    {
        auto button = std::make_unique<MJButton>();
        EXPECT_TRUE(button->Create(text, style | MJWS::Visible, rect, m_panel.get(), id));
        return button;
    }
};

// Presses, releases and keys on one button, with what its parent hears and
// the check state left.
TEST_F(MJButtonTest, InputTable)
{
    using Steps = std::function<void(MJButton&)>;
    // Waits first, not last, so that two calls in a row count as two single clicks and not as a
    // double click.
    const auto click = [](MJButton& b)
    {
        Later();
        Press(b, Inside);
        Release(b, Inside);
    };
    // One row of the table: the button's style, the input to play, the exact lines the panel must
    // hear and the check state that must remain.
    struct Case
    {
        const char* name;
        std::uint32_t style;
        Steps steps;
        std::vector<std::string> log;
        unsigned check;
    };
    const std::vector<std::string> clicked = {"Command 10 BN_CLICKED"};
    const std::vector<Case> cases = {
        {"click inside", MJBS::PushButton, click, clicked, 0},
        {"released outside",
         MJBS::PushButton,
         [](MJButton& b)
         {
             Press(b, Inside);
             Release(b, Outside);
         },
         {},
         0},
        {"dragged off and back", MJBS::PushButton,
         [](MJButton& b)
         {
             Press(b, Inside);
             MoveTo(b, Outside);
             MoveTo(b, Inside);
             Release(b, Inside);
         },
         clicked, 0},
        {"capture taken away",
         MJBS::PushButton,
         [](MJButton& b)
         {
             // The cancel ends the press, so the release that follows finds nothing to complete
             // and no click is told.
             Press(b, Inside);
             b.SendMessage(MJMsg::CancelMode);
             Release(b, Inside);
         },
         {},
         0},
        {"space", MJBS::DefPushButton,
         [](MJButton& b)
         {
             // Key names no window and goes to whatever has the focus, so the button must take the
             // focus first.
             b.SetFocus();
             Key(MJVK::Space, true);
             Key(MJVK::Space, true); // a repeat clicks no more
             Key(MJVK::Space, false);
         },
         clicked, 0},
        {"space released after the focus left",
         MJBS::PushButton,
         [](MJButton& b)
         {
             b.SetFocus();
             Key(MJVK::Space, true);
             // With the focus gone, the pending press is dropped: the later release of the key
             // clicks nothing, and the checks after the steps require that the pushed look has
             // gone too.
             MJWindowManager::SetFocus(nullptr);
             Key(MJVK::Space, false);
         },
         {},
         0},
        {"disabled",
         MJBS::PushButton,
         [&](MJButton& b)
         {
             // Both ways in are tried, since the mouse and the click message could be blocked
             // separately; neither may reach the parent.
             b.EnableWindow(false);
             click(b);
             b.SendMessage(MJBM::Click);
         },
         {},
         0},
        {"BM_CLICK", MJBS::PushButton, [](MJButton& b) { b.SendMessage(MJBM::Click); }, clicked, 0},
        {"check box is not automatic", MJBS::CheckBox, click, clicked, 0},
        {"auto check box twice",
         MJBS::AutoCheckBox,
         [&](MJButton& b)
         {
             // Each click is told to the parent, though the state goes 0, 1 and back to 0.
             click(b);
             click(b);
         },
         {clicked[0], clicked[0]},
         0},
        {"auto check box once", MJBS::AutoCheckBox, click, clicked, 1},
        {"three-state cycle, two steps",
         MJBS::AutoThreeState,
         [&](MJButton& b)
         {
             // The states follow in the order unchecked, checked, indeterminate, so two clicks
             // give 0, 1, 2.
             click(b);
             click(b);
         },
         {clicked[0], clicked[0]},
         2},
        {"three-state cycle back to unchecked",
         MJBS::AutoThreeState,
         [&](MJButton& b)
         {
             // Mixes a mouse click with two click messages to show that both advance the same
             // cycle: 1, then 2, then back to 0.
             click(b);
             b.SendMessage(MJBM::Click);
             b.SendMessage(MJBM::Click);
         },
         {clicked[0], clicked[0], clicked[0]},
         0},
        {"space on an auto check box", MJBS::AutoCheckBox,
         [](MJButton& b)
         {
             b.SetFocus();
             Key(MJVK::Space, true);
             Key(MJVK::Space, false);
         },
         clicked, 1},
        {"group box takes no click",
         MJBS::GroupBox,
         [&](MJButton& b)
         {
             click(b);
             b.SendMessage(MJBM::Click);
         },
         {},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto button = Make(10, c.style, Rect(10, 10, 110, 40));
        // Drops anything logged while the button was made, so that the comparison below covers the
        // steps alone.
        m_panel->Take();
        c.steps(*button);
        EXPECT_EQ(m_panel->Take(), c.log);
        EXPECT_EQ(button->SendMessage(MJBM::GetCheck), static_cast<std::intptr_t>(c.check));
        // Holds for every row, including those where the press was cancelled or lost its focus: no
        // button may stay pushed and no capture may be left behind, or it would disturb the next
        // row.
        EXPECT_EQ(button->GetState() & MJBST::Pushed, 0u);
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    }
}

TEST_F(MJButtonTest, ShowsPushedOnlyWhileTheMouseIsOverIt)
{
    auto button = Make(10, MJBS::PushButton, Rect(10, 10, 110, 40));
    Press(*button, Inside);
    // The capture is what lets the button hear moves and the release outside its own rectangle,
    // which the next steps depend on.
    EXPECT_EQ(MJWindowManager::GetCapture(), button.get());
    EXPECT_EQ(button->SendMessage(MJBM::GetState),
              static_cast<std::intptr_t>(MJBST::Pushed | MJBST::Focus | MJBST::Hot));
    // Leaving drops both Pushed and Hot, but the press is still pending and the focus stays;
    // coming back shows it pushed again.
    MoveTo(*button, Outside);
    EXPECT_EQ(button->SendMessage(MJBM::GetState), static_cast<std::intptr_t>(MJBST::Focus));
    MoveTo(*button, Inside);
    EXPECT_NE(button->GetState() & MJBST::Pushed, 0u);
    Release(*button, Inside);
    // The release clears Pushed only. The mouse has not moved, so the button is still hot.
    EXPECT_EQ(button->GetState(), MJBST::Focus | MJBST::Hot);
    // Hot while the mouse is over it, whether pressed or not.
    MoveTo(*button, Outside);
    EXPECT_EQ(button->GetState(), MJBST::Focus);
    MoveTo(*button, Inside);
    EXPECT_EQ(button->GetState(), MJBST::Focus | MJBST::Hot);
}

TEST_F(MJButtonTest, CheckStatesAreCheckedBeforeTheyAreTaken)
{
    auto twoState = Make(1, MJBS::CheckBox, Rect(0, 0, 50, 20));
    auto threeState = Make(2, MJBS::ThreeState, Rect(0, 20, 50, 40));
    auto push = Make(3, MJBS::PushButton, Rect(0, 40, 50, 60));
    // A two-state box has no third state, so the indeterminate value is stored as checked, while
    // the three-state button next to it keeps the value as given.
    twoState->SendMessage(MJBM::SetCheck, MJBST::Indeterminate);
    EXPECT_EQ(twoState->GetCheck(), MJBST::Checked);
    threeState->SendMessage(MJBM::SetCheck, MJBST::Indeterminate);
    EXPECT_EQ(threeState->GetCheck(), MJBST::Indeterminate);
    // Not a state: nothing changes.
    threeState->SendMessage(MJBM::SetCheck, 3);
    // As an unsigned value -1 is the largest number there is, but read as a signed one it would
    // pass a test for "not above 2"; it must be ignored either way.
    threeState->SendMessage(MJBM::SetCheck, static_cast<std::uintptr_t>(-1));
    EXPECT_EQ(threeState->GetCheck(), MJBST::Indeterminate);
    // A push button has no check state: setting one is accepted without effect and reading it
    // gives 0.
    push->SendMessage(MJBM::SetCheck, MJBST::Checked);
    EXPECT_EQ(push->SendMessage(MJBM::GetCheck), 0);
}

TEST_F(MJButtonTest, DialogCodesByKind)
{
    // A group box answers as static text and not as a button, and only the two push button kinds
    // say whether they are the default; an owner-drawn button gives the plain button code.
    const std::vector<std::pair<std::uint32_t, unsigned>> cases = {
        {MJBS::PushButton, MJDlgCode::Button | MJDlgCode::UndefPushButton},
        {MJBS::DefPushButton, MJDlgCode::Button | MJDlgCode::DefPushButton},
        {MJBS::CheckBox, MJDlgCode::Button},
        {MJBS::AutoThreeState, MJDlgCode::Button},
        {MJBS::RadioButton, MJDlgCode::Button | MJDlgCode::RadioButton},
        {MJBS::AutoRadioButton, MJDlgCode::Button | MJDlgCode::RadioButton},
        {MJBS::GroupBox, MJDlgCode::Static},
        {MJBS::OwnerDraw, MJDlgCode::Button},
    };
    for (const auto& [style, code] : cases)
    {
        auto button = Make(1, style, Rect(0, 0, 50, 20));
        EXPECT_EQ(button->SendMessage(MJMsg::GetDlgCode), static_cast<std::intptr_t>(code))
            << "style " << style;
    }
    // BM_SETSTYLE turns a push button into the default one.
    auto button = Make(1, MJBS::PushButton, Rect(0, 0, 50, 20));
    // The dialog code must follow the new style at once, so it cannot be fixed when the button is
    // created.
    button->SendMessage(MJBM::SetStyle, MJBS::DefPushButton, 1);
    EXPECT_EQ(button->SendMessage(MJMsg::GetDlgCode),
              static_cast<std::intptr_t>(MJDlgCode::Button | MJDlgCode::DefPushButton));
}

TEST_F(MJButtonTest, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    // Two groups of radio buttons, made in order, with a push button inside the first.
    auto a1 = Make(1, MJBS::AutoRadioButton | MJWS::Group, Rect(0, 0, 80, 20));
    // Creation order matters here: a group runs from a button with MJWS::Group up to the next one
    // that has it. Ids 1 to 4 form the first group and 5 and 6 the second, whatever their
    // positions on the panel.
    auto a2 = Make(2, MJBS::AutoRadioButton, Rect(0, 20, 80, 40));
    auto push = Make(3, MJBS::PushButton, Rect(0, 40, 80, 60));
    auto a3 = Make(4, MJBS::RadioButton, Rect(0, 60, 80, 80));
    auto b1 = Make(5, MJBS::AutoRadioButton | MJWS::Group, Rect(100, 0, 180, 20));
    auto b2 = Make(6, MJBS::AutoRadioButton, Rect(100, 20, 180, 40));
    // Gives each group a checked button beforehand, so that the click below has one to clear in
    // its own group and one to leave alone in the other.
    b2->SetCheck(MJBST::Checked);
    a3->SetCheck(MJBST::Checked);

    // Button 4 can only be cleared by a search that goes past the push button in between, rather
    // than stopping at the first control that is no radio button.
    MJClickControl(*m_panel, 2);
    EXPECT_EQ(a2->GetCheck(), MJBST::Checked);
    EXPECT_EQ(a3->GetCheck(), MJBST::Unchecked); // a plain radio button of the group too
    EXPECT_EQ(b2->GetCheck(), MJBST::Checked);
    Later();
    MJClickControl(*m_panel, 1);
    EXPECT_EQ(a1->GetCheck(), MJBST::Checked);
    EXPECT_EQ(a2->GetCheck(), MJBST::Unchecked);
    EXPECT_EQ(b1->GetCheck(), MJBST::Unchecked);
    EXPECT_EQ(b2->GetCheck(), MJBST::Checked);
    // Without MJBS::Notify the parent hears the clicks only; the focus moving from one button to
    // the other is not told.
    EXPECT_EQ(m_panel->Take(),
              (std::vector<std::string>{"Command 2 BN_CLICKED", "Command 1 BN_CLICKED"}));

    // A plain radio button only tells its parent.
    Later();
    // Button 4 is of the plain kind, so the click leaves it unchecked and button 1 keeps its
    // check. Changing the states is left to the parent.
    MJClickControl(*m_panel, 4);
    EXPECT_EQ(a3->GetCheck(), MJBST::Unchecked);
    EXPECT_EQ(a1->GetCheck(), MJBST::Checked);
}

TEST_F(MJButtonTest, NotificationOrderWithNotifyStyle)
{
    // With MJBS::Notify the parent also hears focus changes and double clicks. The focus moves on
    // the press and the click comes on the release, hence BN_SETFOCUS before BN_CLICKED, and the
    // button losing the focus speaks before the one gaining it.
    auto first = Make(1, MJBS::PushButton | MJBS::Notify, Rect(0, 0, 80, 20));
    auto radio = Make(2, MJBS::RadioButton | MJBS::Notify, Rect(0, 30, 80, 50));
    MJClickControl(*m_panel, 1);
    Later();
    MJClickControl(*m_panel, 2);
    // The second press of a double click on a radio button is told as such.
    MJClickControl(*m_panel, 2);
    // The double click ends the list: its second press gives BN_DOUBLECLICKED in place of another
    // BN_CLICKED.
    EXPECT_EQ(m_panel->Take(),
              (std::vector<std::string>{"Command 1 BN_SETFOCUS", "Command 1 BN_CLICKED",
                                        "Command 1 BN_KILLFOCUS", "Command 2 BN_SETFOCUS",
                                        "Command 2 BN_CLICKED", "Command 2 BN_DOUBLECLICKED"}));
}

TEST_F(MJButtonTest, OwnerDrawnButtonAsksItsParentForEachChange)
{
    auto button = Make(20, MJBS::OwnerDraw, Rect(10, 10, 40, 30));
    int drawn = 0;
    // The handler sees the button's own coordinates: the rectangle (10,10)-(40,30) on the panel
    // arrives as (0,0)-(30,20).
    m_panel->m_onDrawItem = [&](MJDrawItemStruct& item)
    {
        EXPECT_EQ(item.ctlType, MJOwnerDraw::Button);
        EXPECT_EQ(item.window, button->GetHandle());
        EXPECT_EQ(item.rect, MJDrawRect(0, 0, 30, 20));
        ASSERT_NE(item.dc, nullptr);
        item.dc->FillSolidRect(item.rect, MJRGB(255, 0, 0));
        ++drawn;
    };
    // Activating the panel repaints it: let that happen first.
    m_panel->SetFocus();
    Pump();
    m_panel->Take();
    // Only this full repaint is asked for. Every drawing request up to the disabling comes from
    // the input itself, and the order of these calls is the order of the list below.
    button->Invalidate();
    button->UpdateWindow();
    Press(*button, {5, 5});
    MoveTo(*button, {100, 5});
    // Released off the button, so there is no click, and no further drawing either: the move had
    // already drawn it unpushed.
    Release(*button, {100, 5});
    Later();
    MJClickAt(*button, {5, 5});
    button->EnableWindow(false);
    button->UpdateWindow();
    EXPECT_EQ(m_panel->Take(), (std::vector<std::string>{
                                   "DrawItem 20 DrawEntire -",
                                   "DrawItem 20 Focus Focus",
                                   "DrawItem 20 Select Selected|Focus",
                                   "DrawItem 20 Select Focus",
                                   "DrawItem 20 Select Selected|Focus",
                                   "DrawItem 20 Select Focus",
                                   "Command 20 BN_CLICKED",
                                   // Disabling it takes the focus away.
                                   "DrawItem 20 Focus Disabled",
                                   "DrawItem 20 DrawEntire Disabled",
                               }));
    // The list above holds eight drawing requests, so at least one more must have come from the
    // repaint whose log lines were dropped before the input.
    EXPECT_GE(drawn, 9);
    EXPECT_EQ(MJWindowManager::CaptureWindow(*button).GetPixel(3, 3), MJRGB(255, 0, 0));
}

namespace
{
// Compares the sum of the three channels with 300, an average of 100: a grey of 99 sums to 297 and
// is dark, a grey of 128 sums to 384 and is not.
bool Dark(MJColour colour)
{
    return MJGetRValue(colour) + MJGetGValue(colour) + MJGetBValue(colour) < 3 * 100;
}
// The lowest row and the number of dark pixels.
std::pair<int, int> Ink(const MJBitmap& picture)
{
    // Rows are scanned from the top, so the last dark pixel found gives the lowest row. A picture
    // without dark pixels gives -1 and 0.
    int bottom = -1, count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (Dark(picture.GetPixel(x, y)))
            {
                bottom = y;
                ++count;
            }
    return {bottom, count};
}
} // namespace

TEST_F(MJButtonTest, CaptionMnemonicDisabledTextAndFont)
{
    // Flat faces, so that only the caption is dark.
    const std::uint32_t flat = MJBS::PushButton | MJBS::Flat;
    // The letter E has nothing below its baseline and the first two buttons are the same size, so
    // a lower last row in the second can only come from the mnemonic's underline.
    auto plain = Make(1, flat, Rect(0, 0, 80, 24), "E");
    auto mnemonic = Make(2, flat, Rect(0, 30, 80, 54), "&E");
    auto greyed = Make(3, flat, Rect(0, 60, 80, 84), "E");
    greyed->EnableWindow(false);
    auto large = Make(4, flat, Rect(0, 90, 80, 140), "E");
    MJFont big = MJFont::FromPointSize(200, "DejaVu Sans");
    large->SetFont(&big);
    EXPECT_EQ(large->GetFont(), &big);
    for (MJButton* b : {plain.get(), mnemonic.get(), greyed.get(), large.get()})
        b->UpdateWindow();

    auto [plainBottom, plainCount] = Ink(MJWindowManager::CaptureWindow(*plain));
    auto [mnemonicBottom, mnemonicCount] = Ink(MJWindowManager::CaptureWindow(*mnemonic));
    // Stops here if the plain caption left no ink, since the comparisons below would then prove
    // nothing.
    ASSERT_GT(plainCount, 0);
    EXPECT_GT(mnemonicBottom, plainBottom); // the underline
    EXPECT_GT(mnemonicCount, plainCount);
    EXPECT_EQ(Ink(MJWindowManager::CaptureWindow(*greyed)).second, 0); // embossed, not black
    // The ink of a letter grows roughly with the square of its size, so a factor of three shows
    // that the larger font was really used, without depending on exact glyph shapes.
    EXPECT_GT(Ink(MJWindowManager::CaptureWindow(*large)).second, 3 * plainCount);
}

TEST_F(MJButtonTest, ADerivedButtonOverridesATypedHandlerAndKeepsTheRest)
{
    class Counting : public MJButton
    {
    public:
        void OnLButtonDown(unsigned keys, MJDrawPoint point) override
        {
            ++m_presses;
            // The base handler starts the press. Without this call the release would have nothing
            // to complete, so there would be neither a check nor a click for the parent.
            MJButton::OnLButtonDown(keys, point);
        }
        int m_presses = 0;
    };
    Counting button;
    ASSERT_TRUE(button.Create("Count", MJBS::AutoCheckBox | MJWS::Visible, Rect(0, 0, 80, 20),
                              m_panel.get(), 9));
    MJClickControl(*m_panel, 9);
    EXPECT_EQ(button.m_presses, 1);
    EXPECT_EQ(button.GetCheck(), MJBST::Checked);
    EXPECT_EQ(m_panel->Take(), (std::vector<std::string>{"Command 9 BN_CLICKED"}));
}

TEST_F(MJButtonTest, DialogTemplatesMakeButtonsAndStaticsByClassName)
{
    MJOSModule module{"MJButtonTest"};
    MJDialogTemplate t;
    t.caption = "Options";
    t.style = MJWS::Popup | MJWS::Caption | MJWS::Visible;
    t.clientSize = {200, 100};
    MJDialogItem check;
    check.className = "button"; // found without regard to case
    check.text = "&Loop";
    check.id = 100;
    check.style = MJWS::Child | MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
    check.rect = Rect(10, 10, 110, 26);
    MJDialogItem label;
    label.className = "Static";
    label.text = "Frames:";
    label.id = 101;
    label.style = MJWS::Child | MJWS::Visible | MJSS::Right;
    label.rect = Rect(10, 40, 110, 56);
    t.items = {check, label};
    // The template is stored under the module and the number 1, and CreateDialog must be given the
    // same pair to find it.
    MJAddDialogTemplate(module, 1, t);

    std::vector<std::string> heard;
    MJWnd* dialog = MJDialog::CreateDialog(
        module, 1, m_panel.get(),
        [&](MJWnd&, MJMessage& msg, std::intptr_t& result)
        {
            // Returning false leaves a message to the dialog's own handling; commands are claimed
            // with true and their answer set through result.
            if (msg.message != MJMsg::Command)
                return false;
            heard.push_back(MJControlNotificationName("Button", MJCommandCode(msg.param)) + " " +
                            std::to_string(MJCommandId(msg.param)));
            result = 0;
            return true;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    // The cast shows that the class name in the template made the real control type and not just
    // some window with that id.
    auto* box = dynamic_cast<MJButton*>(dialog->GetDlgItem(100));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<MJStatic*>(dialog->GetDlgItem(101)), nullptr);
    MJClickControl(*dialog, 100);
    EXPECT_EQ(box->GetCheck(), MJBST::Checked);
    EXPECT_EQ(heard, (std::vector<std::string>{"BN_CLICKED 100"}));
    // The handler refers to the local list of heard commands, so the dialog is destroyed before
    // that list goes out of scope.
    dialog->DestroyWindow();
}

TEST(MJControlMessagesTest, NamesForTracesAndTests)
{
    EXPECT_EQ(MJControlMessageName(MJBM::Click), "BM_CLICK");
    EXPECT_EQ(MJControlMessageName(MJBM::SetCheck), "BM_SETCHECK");
    EXPECT_EQ(MJControlMessageName(MJSTM::SetImage), "STM_SETIMAGE");
    // A number without a name is written in decimal after "#": 0x1234 is 4660.
    EXPECT_EQ(MJControlMessageName(0x1234), "#4660");
    EXPECT_EQ(MJControlNotificationName("BUTTON", MJBN::DoubleClicked), "BN_DOUBLECLICKED");
    EXPECT_EQ(MJControlNotificationName("Static", MJSTN::Clicked), "STN_CLICKED");
    // The class name decides which notification names apply. For a class without names here, the
    // result falls back to the number, so 0 gives "#0".
    EXPECT_EQ(MJControlNotificationName("Edit", 0), "#0");
    // The numbers other code and stored templates rely on.
    static_assert(MJBM::GetCheck == 0x00F0 && MJBM::Click == 0x00F5);
    // Checked while compiling, so a changed value stops the build and not just this test.
    static_assert(MJBS::OwnerDraw == 0xB && MJBS::AutoRadioButton == 0x9);
    static_assert(MJSS::EtchedFrame == 0x12 && MJSS::EndEllipsis == 0x4000);
}
