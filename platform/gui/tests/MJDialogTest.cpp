/*
 * Runs modal and modeless dialogs from registered templates and checks their results, focus, owner
 * state, key handling and layout. The fixture registers a control class and template 7 before each
 * test. A test then hands DialogBox or CreateDialog a handler that sees the dialog's messages.
 * Many handlers post App from InitDialog, which puts their real work inside the running message
 * loop instead of the building phase. What they see goes into locals or the shared log and is
 * compared once the dialog has ended.
 */
#include "platform/gui/MJDialog.h"

#include <cstdlib>
#include <functional>

#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Log = std::vector<std::string>;
// A control made by its class's factory, writing into a log all controls share.
std::vector<std::string>* g_controlLog = nullptr;

// The factory takes no arguments, so an instance cannot be handed a log; that is why the log is
// reached through a global pointer. SetFocus and SetFont are noted and still passed on to
// DefWindowProc.
class FactoryControl : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The null check matters for messages that arrive when no test log is set, as during the
        // base class's TearDown.
        if (msg.message == MJMsg::SetFocus && g_controlLog)
            g_controlLog->push_back("focus " + std::to_string(GetDlgCtrlID()));
        if (msg.message == MJMsg::SetFont)
            m_font = reinterpret_cast<const MJFont*>(msg.data);
        // Answers with the very pointer SetFont brought, so a test can compare font identity and
        // not just equal looks.
        if (msg.message == MJMsg::GetFont)
            return reinterpret_cast<std::intptr_t>(m_font);
        return DefWindowProc(msg);
    }

private:
    // Not owned: the sender of SetFont keeps the font alive. Null until a SetFont arrives.
    const MJFont* m_font = nullptr;
};

// Supplies the owner window m_main and template 7, whose two controls differ in one style: field
// 21 is a tab stop and label 20 is not. Several focus checks rest on that difference.
class MJDialogTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        // Set before any dialog exists, so the first focus message of the first control is already
        // logged.
        g_controlLog = &m_log;
        MJWindowClass control;
        control.name = "MJDialogTestControl";
        control.factory = [] { return std::make_unique<FactoryControl>(); };
        // Template items refer to their class by name, so the class has to be registered before a
        // dialog is made from them.
        MJWindowManager::RegisterClass(control);
        MJDialogTemplate t;
        t.caption = "Settings";
        // Here sizes and rectangles are pixels: the client area is expected to come out as exactly
        // 120 x 80. The MJDialogResource templates further down are in dialog units instead.
        t.clientSize = MJDrawSize(120, 80);
        t.items = {{"MJDialogTestControl", "label", 20, MJWS::Child | MJWS::Visible, 0,
                    MJDrawRect(5, 5, 100, 20)},
                   {"MJDialogTestControl", "field", 21, MJWS::Child | MJWS::Visible | MJWS::TabStop,
                    0, MJDrawRect(5, 25, 100, 45)}};
        // Id 7 is the one shared by the tests. Id 8 stays unregistered in this module, because
        // some tests use it as the missing template.
        MJAddDialogTemplate(m_module, 7, t);
        // The owner is visible and enabled from the start, so a later disabled state can be put
        // down to the dialog.
        ASSERT_TRUE(m_main.CreateEx(0, ClassName, "Main", MJWS::OverlappedWindow | MJWS::Visible,
                                    Rect(0, 0, 400, 300), nullptr));
    }
    void TearDown() override
    {
        // The log is a member of the fixture, which is destroyed after TearDown; a pointer left in
        // the global would dangle into the next test.
        g_controlLog = nullptr;
        MJGuiTest::TearDown();
    }

    MJOSModule m_module{"MJDialogTest"};
    MJGuiTestWnd m_main{"M", nullptr};
};

// DialogBox returns after EndDialog, so the handler saves what can be seen only while the dialog
// is up, and the checks on result, focus and owner follow the call.
TEST_F(MJDialogTest, AModalDialogFromATemplateRunsUntilEndDialog)
{
    bool ownerWaited = false;
    std::intptr_t initParam = 0;
    int result = MJDialog::DialogBox(
        m_module, 7, &m_main,
        [&](MJWnd& dialog, MJMessage& msg, std::intptr_t& answer)
        {
            if (msg.message == MJMsg::InitDialog)
            {
                initParam = msg.data;
                // Posted, not sent: App is handled once the modal loop runs, when the dialog is
                // fully set up.
                dialog.PostMessage(MJMsg::App);
                answer = 1; // the focus goes to the first control that takes it
                return true;
            }
            if (msg.message == MJMsg::App)
            {
                ownerWaited = !m_main.IsWindowEnabled();
                EXPECT_EQ(dialog.GetWindowText(), "Settings");
                EXPECT_EQ(dialog.GetClientRect(), Rect(0, 0, 120, 80));
                // The cast succeeds only if the registered factory made the control; a plain
                // window under the same id would fail here.
                EXPECT_NE(dynamic_cast<FactoryControl*>(dialog.GetDlgItem(21)), nullptr);
                MJDialog::EndDialog(&dialog, 42);
                return true;
            }
            return false;
        },
        99);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(initParam, 99);
    EXPECT_TRUE(ownerWaited);
    // Label 20 comes first in the template but is no tab stop, so the focus skips it. A single
    // entry also shows that the focus did not pass through another control on the way.
    EXPECT_EQ(m_log, (std::vector<std::string>{"focus 21"}));
    EXPECT_TRUE(m_main.IsWindowEnabled());
    // Ending the dialog has to hand activation back to the owner as well as enable it.
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_main);
    // A missing template is reported as -1. A dialog may also end with -1 of its own accord, so
    // that value alone does not tell a caller which of the two happened.
    EXPECT_EQ(MJDialog::DialogBox(m_module, 8, &m_main, {}, 0), -1) << "no such template";
}

// The key is pressed from the App handler, when the loop is running and the dialog has the
// keyboard. The loop turns it into a Command carrying the button's id, although the template has
// no button with that id.
TEST_F(MJDialogTest, ReturnAndEscapeSendOKAndCancel)
{
    for (unsigned key : {MJVK::Return, MJVK::Escape})
    {
        std::vector<unsigned> commands;
        int result = MJDialog::DialogBox(
            m_module, 7, &m_main,
            [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
            {
                if (msg.message == MJMsg::InitDialog)
                    dialog.PostMessage(MJMsg::App);
                else if (msg.message == MJMsg::App)
                    MJInput::KeyPress(key);
                else if (msg.message == MJMsg::Command)
                {
                    commands.push_back(MJCommandId(msg.param));
                    // Ending with the command's own id lets the result be checked against the same
                    // expected value as the logged command.
                    MJDialog::EndDialog(&dialog, static_cast<int>(MJCommandId(msg.param)));
                    return true;
                }
                return false;
            },
            0);
        // Return stands for OK, which is 1, and Escape for Cancel, which is 2.
        unsigned expected = key == MJVK::Return ? MJDialog::IdOK : MJDialog::IdCancel;
        EXPECT_EQ(result, static_cast<int>(expected));
        EXPECT_EQ(commands, (std::vector<unsigned>{expected}));
    }
}

// Three ways out that do not go through EndDialog in a running loop. Each must return from
// DialogBox and leave the owner enabled.
TEST_F(MJDialogTest, EndedDuringSetUpDestroyedOrQuitTheDialogStillEnds)
{
    // The result is set before the loop has started, so it must be remembered; a loop that began
    // by waiting for a message would hang here.
    auto endAtInit = [](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::InitDialog)
            MJDialog::EndDialog(&dialog, 5);
        return false;
    };
    EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, endAtInit, 0), 5);

    // The window goes away with no result given, which counts as Cancel. Posting App first makes
    // this happen inside the loop and not while the dialog is being built.
    auto destroyed = [](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::InitDialog)
            dialog.PostMessage(MJMsg::App);
        else if (msg.message == MJMsg::App)
            dialog.DestroyWindow();
        return false;
    };
    EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, destroyed, 0),
              static_cast<int>(MJDialog::IdCancel));

    // The quit is already waiting when the dialog opens, and the empty handler does nothing to end
    // it, so the quit alone must stop the loop.
    MJMessageQueue::PostQuitMessage(3);
    EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, {}, 0),
              static_cast<int>(MJDialog::IdCancel));
    MJMessage msg;
    // The dialog's loop took the quit, yet it has to be in the queue again, or the caller's own
    // loop would never learn that the program is to end.
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit) << "passed on";
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(MJDialogTest, EndDialogsResultIsAnsweredAsItIs)
{
    // Only a quit stands for Cancel; a result that happens to be the loop's own
    // quit value is still the dialog's result.
    for (int given : {0, 1, 42, -1})
    {
        // The value is captured by copy, so each pass has a handler with its own result.
        auto endAtInit = [given](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::InitDialog)
                MJDialog::EndDialog(&dialog, given);
            return false;
        };
        // The -1 pass gives the same number as a missing template does, and still has to come
        // through unchanged.
        EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, endAtInit, 0), given);
    }
}

// Nobody deletes the dialog through the returned pointer: DestroyWindow does that, so the pointer
// must not be used after it.
TEST_F(MJDialogTest, AModelessDialogBelongsToTheWindowSystem)
{
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 7, &m_main, {}, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "its template does not say visible";
    EXPECT_EQ(dialog->GetOwner(), &m_main);
    dialog->ShowWindow(MJShow::Show);
    // For a modeless dialog EndDialog hides the window and no more. The object is still alive,
    // which is why its handle can be read below.
    EXPECT_TRUE(MJDialog::EndDialog(dialog, 1));
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_FALSE(MJDialog::EndDialog(&m_main, 1)) << "not a dialog";
    // Read while the dialog exists; after DestroyWindow the pointer is dangling and the handle is
    // the one thing left to look it up by.
    MJWindowHandle handle = dialog->GetHandle();
    dialog->DestroyWindow(); // deletes it
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
    // Where DialogBox answers -1 for a missing template, CreateDialog answers null.
    EXPECT_EQ(MJDialog::CreateDialog(m_module, 8, &m_main, {}, 0), nullptr);
}

// The focus is put on label 20, which is not a tab stop. A dialog that merely picked its first tab
// stop on activation would choose 21 and fail, so the old focus must really be remembered.
TEST_F(MJDialogTest, ADialogActivatedAgainGivesTheFocusBackToItsControl)
{
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 7, &m_main, {}, 0);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(MJShow::Show);
    MJWnd* label = dialog->GetDlgItem(20);
    label->SetFocus();
    // Showing a second top-level window takes activation and focus away from the dialog, which the
    // check below confirms before the way back is tried.
    MJGuiTestWnd other("O", nullptr);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(500, 0, 700, 200), nullptr));
    EXPECT_EQ(MJWindowManager::GetFocus(), &other);
    MJWindowManager::SetActiveWindow(dialog);
    EXPECT_EQ(MJWindowManager::GetFocus(), label);
    dialog->DestroyWindow();
}

// The order matters to a handler that opens something or pumps messages in InitDialog: the owner
// must not take input by then.
TEST_F(MJDialogTest, TheOwnerWaitsBeforeTheDialogHearsInitDialog)
{
    // Starts as true, the opposite of what is expected, so a handler that never ran cannot pass.
    bool ownerEnabled = true;
    int result = MJDialog::DialogBox(
        m_module, 7, &m_main,
        [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::InitDialog)
            {
                ownerEnabled = m_main.IsWindowEnabled();
                MJDialog::EndDialog(&dialog, 5);
            }
            return false;
        },
        0);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

// Keys typed while a dialog is still being built are the dialog's, even when
// the queue is looked at meanwhile (a slow build that draws as it goes): the
// owner's focus window, disabled by then, neither takes nor loses them.
TEST_F(MJDialogTest, KeysTypedWhileTheDialogIsBuiltReachIt)
{
    // The first pass leaves the queue alone during the build, the second peeks at it. Both must
    // end the same way.
    for (bool looked : {false, true})
    {
        // Set anew on each pass, so that the key pressed next is aimed at the owner and not at a
        // dialog.
        m_main.SetFocus();
        MJInput::KeyPress(MJVK::Escape);
        int result = MJDialog::DialogBox(
            m_module, 7, &m_main,
            [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
            {
                if (msg.message == MJMsg::InitDialog)
                {
                    MJMessage waiting;
                    if (looked)
                        MJMessageQueue::PeekMessage(waiting, MJPeek::NoRemove);
                    // Due at once, and taken after any input: the key was
                    // lost if the timer ends the dialog.
                    MJMessageQueue::SetTimer(&dialog, 1, 10);
                    MJOSClock::AdvanceTestTime(10);
                }
                else if (msg.message == MJMsg::Command)
                    MJDialog::EndDialog(&dialog, static_cast<int>(MJCommandId(msg.param)));
                else if (msg.message == MJMsg::Timer)
                    MJDialog::EndDialog(&dialog, -7);
                return false;
            },
            0);
        EXPECT_EQ(result, static_cast<int>(MJDialog::IdCancel)) << "looked at: " << looked;
        // The dialog getting the key is not enough: the owner must not have seen it too.
        EXPECT_EQ(m_main.m_last.count(MJMsg::KeyDown), 0u);
    }
}

// A control that wants every key for itself, as a multi-line edit does.
class WantsAllKeys : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // This answer is what makes the dialog leave Return and Escape to the control instead of
        // turning them into commands.
        if (msg.message == MJMsg::GetDlgCode)
            return MJDlgCode::WantAllKeys;
        // The param is the virtual key, so Return is logged as "key 13" and Escape as "key 27".
        if (msg.message == MJMsg::KeyDown && g_controlLog)
            g_controlLog->push_back("key " + std::to_string(msg.param));
        return DefWindowProc(msg);
    }
};

TEST_F(MJDialogTest, AControlThatWantsAllKeysKeepsReturnAndEscape)
{
    MJWindowClass edit;
    edit.name = "MJDialogTestEdit";
    edit.factory = [] { return std::make_unique<WantsAllKeys>(); };
    MJWindowManager::RegisterClass(edit);
    MJDialogTemplate t;
    t.clientSize = MJDrawSize(120, 80);
    // Control 30 claims all keys and 31 does not, so the two behaviours can be compared within one
    // dialog by moving the focus.
    t.items = {{"MJDialogTestEdit", "", 30, MJWS::Child | MJWS::Visible | MJWS::TabStop, 0,
                MJDrawRect(5, 5, 100, 60)},
               {"MJDialogTestControl", "", 31, MJWS::Child | MJWS::Visible, 0,
                MJDrawRect(5, 62, 100, 75)}};
    MJAddDialogTemplate(m_module, 9, t);
    // Modeless, so the test feeds the keys and pumps the queue itself; the keys must be translated
    // for such a dialog as well.
    MJWnd* dialog = MJDialog::CreateDialog(
        m_module, 9, &m_main,
        [this](MJWnd&, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::Command)
                m_log.push_back("command " + std::to_string(MJCommandId(msg.param)));
            return false;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(MJShow::Show);
    dialog->GetDlgItem(30)->SetFocus();
    m_log.clear();
    MJInput::KeyPress(MJVK::Return);
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    // Exact equality also rules out a command: the keys reach the control and are not acted on a
    // second time by the dialog.
    EXPECT_EQ(m_log, (Log{"key 13", "key 27"}));
    // Any other control leaves them to the dialog.
    dialog->GetDlgItem(31)->SetFocus();
    // Needed because control 31 logs "focus 31" when it gets the focus.
    m_log.clear();
    MJInput::KeyPress(MJVK::Return);
    Pump();
    // Command 1 is OK, sent to the dialog's handler. A FactoryControl does not log keys, so
    // nothing else appears.
    EXPECT_EQ(m_log, (Log{"command 1"}));
    dialog->DestroyWindow();
}

// A dialog inside another (a panel, a page) leaves Return and Escape on its
// controls to the dialog round it: its OK and Cancel, not the inner one's.
TEST_F(MJDialogTest, ReturnAndEscapeInAnInnerDialogAreTheOuterDialogs)
{
    MJDialogTemplate inner;
    // The Child style makes this dialog a part of its parent's surface and not a popup with an
    // owner.
    inner.style = MJWS::Child | MJWS::Visible;
    inner.clientSize = MJDrawSize(100, 40);
    inner.items = {{"MJDialogTestControl", "", 40, MJWS::Child | MJWS::Visible | MJWS::TabStop, 0,
                    MJDrawRect(5, 5, 90, 30)}};
    MJAddDialogTemplate(m_module, 10, inner);
    // Makes a handler that tags commands with the dialog's name. The name is kept as a bare
    // pointer, which is enough for the string literals passed in.
    const auto logCommands = [this](const char* who)
    {
        return [this, who](MJWnd&, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::Command)
                m_log.push_back(std::string(who) + " " + std::to_string(MJCommandId(msg.param)));
            // Commands are reported as handled, everything else is left to the dialog.
            return msg.message == MJMsg::Command;
        };
    };
    MJWnd* outer = MJDialog::CreateDialog(m_module, 7, &m_main, logCommands("outer"), 0);
    ASSERT_NE(outer, nullptr);
    outer->ShowWindow(MJShow::Show);
    MJWnd* panel = MJDialog::CreateDialog(m_module, 10, outer, logCommands("inner"), 0);
    ASSERT_NE(panel, nullptr);
    panel->GetDlgItem(40)->SetFocus();
    m_log.clear();
    MJInput::KeyPress(MJVK::Return);
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    // Both entries carry the outer tag: 1 for Return, 2 for Escape. An "inner" line, alone or in
    // addition, would fail.
    EXPECT_EQ(m_log, (Log{"outer 1", "outer 2"}));
    outer->DestroyWindow();
}

// Each font's base units: the average width of the letters and the height.
TEST_F(MJDialogTest, DialogUnitsBecomePixelsOfTheDialogFont)
{
    EXPECT_EQ(MJDialog::GetDialogBaseUnits(), MJDrawSize(7, 13)) << "DejaVu Sans 8";
    // FromPointSize counts in tenths of a point, so 120 is the same size as the pointSize of 12
    // given to the serif template below.
    EXPECT_EQ(MJDialog::GetBaseUnits(MJFont::FromPointSize(120, "Times New Roman")),
              MJDrawSize(9, 17))
        << "Liberation Serif 12";

    // Every value on its own, x * width / 4 and y * height / 8 to the nearest
    // pixel, halves up: a size does not depend on where its control starts.
    struct Case
    {
        // Position and size in dialog units; the two rectangles are the expected left, top, right
        // and bottom in pixels.
        int x, y, cx, cy;
        MJDrawRect gui;   // 7 x 13
        MJDrawRect serif; // 9 x 17
    };
    // The row of threes shows why position and size are rounded apart. With 7-pixel units 3
    // becomes 5.25, so 5, and the right edge is 5 + 5 = 10. Rounding the edge itself, 6 units or
    // 10.5 pixels, would give 11.
    const std::vector<Case> cases = {
        {0, 0, 4, 8, {0, 0, 7, 13}, {0, 0, 9, 17}},
        {1, 1, 1, 1, {2, 2, 4, 4}, {2, 2, 4, 4}},     // 1.75, 1.625 | 2.25, 2.125
        {2, 4, 2, 4, {4, 7, 8, 14}, {5, 9, 10, 18}},  // 3.5, 6.5 | 4.5, 8.5: halves up
        {3, 3, 3, 3, {5, 5, 10, 10}, {7, 6, 14, 12}}, // 5.25, 4.875 | 6.75, 6.375
        {10, 14, 50, 14, {18, 23, 106, 46}, {23, 30, 136, 60}},
    };
    MJDialogResource plain{20,  "Plain", MJWS::Popup | MJWS::Caption | MJDS::ModalFrame, 0, 0,
                           172, 119};
    // Copied before any control is added, so the loop below fills both lists alike and the font
    // remains the one difference besides the id.
    MJDialogResource serif = plain;
    serif.id = 21;
    // The flag says that the template names a font; the plain template lacks it and takes the
    // default.
    serif.style |= MJDS::SetFont;
    serif.fontFace = "Times New Roman";
    serif.pointSize = 12;
    // Ids follow the order of the cases, so case i is found again as control 100 + i.
    unsigned id = 100;
    for (const Case& c : cases)
    {
        MJDialogControl control{
            "MJDialogTestControl", "", id++, MJWS::Visible, c.x, c.y, c.cx, c.cy};
        plain.controls.push_back(control);
        serif.controls.push_back(control);
    }
    MJAddDialogResource(m_module, plain);
    MJAddDialogResource(m_module, serif);

    for (unsigned templateId : {20u, 21u})
    {
        SCOPED_TRACE(templateId);
        MJWnd* dialog = MJDialog::CreateDialog(m_module, templateId, &m_main, {}, 0);
        ASSERT_NE(dialog, nullptr);
        bool isSerif = templateId == 21;
        // The client area follows the same rule: 172 x 119 units are 172 * 7 / 4 = 301 by 193.375,
        // so 193, and in the serif font 387 by 252.875, so 253.
        EXPECT_EQ(dialog->GetClientRect().Size(),
                  isSerif ? MJDrawSize(387, 253) : MJDrawSize(301, 193));
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(dialog->GetDlgItem(100 + static_cast<unsigned>(i))->GetPlacement(),
                      isSerif ? cases[i].serif : cases[i].gui)
                << "case " << i;
        // Each of the four values is mapped: with the default font 2, 4, 10, 14 become 3.5, 6.5,
        // 17.5 and 22.75, so 4, 7, 18 and 23.
        MJDrawRect rect(2, 4, 10, 14);
        ASSERT_TRUE(MJDialog::MapDialogRect(*dialog, rect));
        EXPECT_EQ(rect, isSerif ? MJDrawRect(5, 9, 23, 30) : MJDrawRect(4, 7, 18, 23));

        // The dialog's font is every control's; without one named, the default GUI font.
        const auto* font = reinterpret_cast<const MJFont*>(dialog->SendMessage(MJMsg::GetFont));
        // Pointers are compared: the control shares the dialog's font object and has no copy of
        // its own.
        EXPECT_EQ(dialog->GetDlgItem(100)->GetFont(), font);
        if (isSerif)
        {
            ASSERT_NE(font, nullptr);
            // The requested face is replaced by Liberation Serif, and 12 points at 96 dots per
            // inch are 12 * 96 / 72 = 16 pixels.
            EXPECT_EQ(font->GetFamily(), "Liberation Serif");
            EXPECT_EQ(font->GetPixelSize(), 16);
        }
        else
            EXPECT_EQ(font, nullptr);
        dialog->DestroyWindow();
    }
    // On failure the rectangle must stay as it was, not half converted.
    MJDrawRect untouched(1, 1, 2, 2);
    EXPECT_FALSE(MJDialog::MapDialogRect(m_main, untouched)) << "not a dialog";
    EXPECT_EQ(untouched, MJDrawRect(1, 1, 2, 2));
}

// Both modules use id 132, so a lookup by id alone would give one of the two dialogs the other's
// caption.
TEST_F(MJDialogTest, ATemplateIsFoundByItsModuleAndIdAndPlacedAsItSays)
{
    MJOSModule other("MJDialogTestOther");
    const std::uint32_t popup = MJWS::Popup | MJWS::Caption | MJWS::Visible;
    MJAddDialogResource(m_module, {132, "Insert Frames", popup | MJDS::ModalFrame, 10, 20, 40, 16});
    MJAddDialogResource(other, {132, "Frame Label", popup | MJDS::Center, 0, 0, 80, 16});

    MJWnd* mine = MJDialog::CreateDialog(m_module, 132, &m_main, {}, 0);
    MJWnd* theirs = MJDialog::CreateDialog(other, 132, &m_main, {}, 0);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->GetWindowText(), "Insert Frames");
    EXPECT_EQ(theirs->GetWindowText(), "Frame Label");
    EXPECT_TRUE(mine->IsWindowVisible());
    // At its place in the owner's client area (10, 20 units are 18, 33 pixels) ...
    EXPECT_EQ(mine->GetWindowRect().TopLeft(), m_main.ClientToScreen(MJDrawPoint(18, 33)));
    // 40 x 16 units are 70 x 26 pixels with nothing to round. The template's size is that of the
    // client area; caption and frame come on top.
    EXPECT_EQ(mine->GetClientRect().Size(), MJDrawSize(70, 26));
    // The ModalFrame template style shows up as an extended window style, and only on the dialog
    // that asked for it.
    EXPECT_TRUE(mine->GetExStyle() & MJWSEx::DlgModalFrame);
    EXPECT_FALSE(theirs->GetExStyle() & MJWSEx::DlgModalFrame);
    // ... or centred on the owner.
    MJDrawRect owner = m_main.GetWindowRect();
    MJDrawRect centred = theirs->GetWindowRect();
    // The sum of two opposite edges is twice the centre, which avoids halves. One pixel of slack
    // covers odd differences: a width of 141 in an owner from 0 to 400 can lie from 129 to 270,
    // sum 399.
    EXPECT_LE(std::abs((owner.left + owner.right) - (centred.left + centred.right)), 1);
    EXPECT_LE(std::abs((owner.top + owner.bottom) - (centred.top + centred.bottom)), 1);
    mine->DestroyWindow();
    theirs->DestroyWindow();

    EXPECT_EQ(MJDialog::DialogBox(other, 133, &m_main, {}, 0), -1);
    EXPECT_EQ(MJDialog::CreateDialog(other, 133, &m_main, {}, 0), nullptr);
    // A DialogBox that fails must not leave the owner disabled, as no dialog would be there to
    // enable it again.
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

// A dialog that opens another from its own control's command, as Browse buttons do.
TEST_F(MJDialogTest, AModalDialogInsideAModalDialog)
{
    // Every field starts with a value the checks reject, so a step that was never reached shows up
    // as a failure.
    struct Seen
    {
        bool outerEnabled = true;
        MJWnd* innerOwner = nullptr;
        bool outerBackEnabled = false;
        bool outerBackActive = false;
        unsigned focusBack = 0;
        int innerResult = 0;
    } seen;
    // Filled in by the outer dialog's InitDialog, which runs before the inner handler reads it.
    MJWnd* outerWindow = nullptr;
    auto inner = [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::InitDialog)
            dialog.PostMessage(MJMsg::App);
        else if (msg.message == MJMsg::App)
        {
            seen.outerEnabled = outerWindow->IsWindowEnabled();
            seen.innerOwner = dialog.GetOwner();
            MJDialog::EndDialog(&dialog, 7);
        }
        return false;
    };
    int outerResult = MJDialog::DialogBox(
        m_module, 7, &m_main,
        [&](MJWnd& dialog, MJMessage& msg, std::intptr_t& result)
        {
            if (msg.message == MJMsg::InitDialog)
            {
                outerWindow = &dialog;
                dialog.PostMessage(MJMsg::App);
                // Lets the outer dialog focus field 21, the control expected to have the focus
                // again after the inner dialog.
                result = 1;
                return true;
            }
            if (msg.message != MJMsg::App)
                return false;
            // Runs a second modal loop inside the outer dialog's handler; the outer loop goes on
            // when this handler returns.
            seen.innerResult = MJDialog::DialogBox(m_module, 7, &dialog, inner, 0);
            // Taken straight after the inner call and before EndDialog, since ending the outer
            // dialog changes activation and focus once more.
            seen.outerBackEnabled = dialog.IsWindowEnabled();
            seen.outerBackActive = MJWindowManager::GetActiveWindow() == &dialog;
            MJWnd* focus = MJWindowManager::GetFocus();
            // Gives 0 if the focus is nowhere or outside this dialog, so an equal id in another
            // dialog cannot pass for the right control.
            seen.focusBack = focus && dialog.IsChild(focus) ? focus->GetDlgCtrlID() : 0;
            MJDialog::EndDialog(&dialog, 3);
            return true;
        },
        0);
    EXPECT_EQ(outerResult, 3);
    EXPECT_EQ(seen.innerResult, 7);
    EXPECT_FALSE(seen.outerEnabled) << "the outer dialog waits for the inner one";
    EXPECT_EQ(seen.innerOwner, outerWindow);
    EXPECT_TRUE(seen.outerBackEnabled);
    EXPECT_TRUE(seen.outerBackActive);
    EXPECT_EQ(seen.focusBack, 21u) << "its focus control again";
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_main);
}

// No handler calls EndDialog here. The quit ends the inner loop, is passed on, ends the outer loop
// and is passed on again to the test.
TEST_F(MJDialogTest, AQuitPostedInAnInnerDialogEndsEveryDialogAndReachesTheCallerOnce)
{
    Log order;
    bool outerEnabledAfterInner = false;
    auto inner = [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::InitDialog)
            dialog.PostMessage(MJMsg::App);
        else if (msg.message == MJMsg::App)
            MJMessageQueue::PostQuitMessage(9);
        else if (msg.message == MJMsg::Destroy)
            order.push_back("inner destroyed");
        return false;
    };
    int outerResult = MJDialog::DialogBox(
        m_module, 7, &m_main,
        [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::InitDialog)
                dialog.PostMessage(MJMsg::App);
            else if (msg.message == MJMsg::App)
            {
                // This call returns with the quit passed on but not yet handled by the outer loop,
                // so the outer dialog is still there to be looked at.
                int innerResult = MJDialog::DialogBox(m_module, 7, &dialog, inner, 0);
                order.push_back("inner answered " + std::to_string(innerResult));
                outerEnabledAfterInner = dialog.IsWindowEnabled();
            }
            else if (msg.message == MJMsg::Destroy)
                order.push_back("outer destroyed");
            return false;
        },
        0);
    order.push_back("outer answered " + std::to_string(outerResult));
    // Each dialog is destroyed before its DialogBox answers, the inner one first, and both answer
    // 2, which is Cancel.
    EXPECT_EQ(order,
              (Log{"inner destroyed", "inner answered 2", "outer destroyed", "outer answered 2"}));
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_TRUE(m_main.IsWindowEnabled());
    MJMessage msg;
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit);
    // The exit code has to survive being passed on twice.
    EXPECT_EQ(msg.param, 9u);
    int quits = 0;
    // Drains what is left and counts further quits; the bound of 100 stops the loop even if
    // messages keep coming.
    for (int i = 0; i < 100 && MJMessageQueue::PeekMessage(msg, MJPeek::Remove); ++i)
        quits += msg.message == MJMsg::Quit;
    EXPECT_EQ(quits, 0) << "one quit only";
}
} // namespace

// A message box or a modal dialog given no owner (the utility library's
// boxes, a dialog made without a parent) belongs to the dialog the user was
// working in: that dialog waits while it is up, and afterwards is active
// again with the keyboard in the control that had it, so that Return and
// Escape reach it at once.
TEST_F(MJDialogTest, ANestedBoxOrDialogGivenNoOwnerGivesTheKeyboardBack)
{
    MJDialogScript script;
    // The service now points at a local object, so it must be reset before this test returns.
    MJDialogService::SetScript(&script);
    MJWnd* outer = MJDialog::CreateDialog(
        m_module, 7, &m_main,
        [this](MJWnd&, MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::Command)
                m_log.push_back("outer command " + std::to_string(MJCommandId(msg.param)));
            return false;
        },
        0);
    ASSERT_NE(outer, nullptr);
    outer->ShowWindow(MJShow::Show);
    MJWnd* field = outer->GetDlgItem(21);
    field->SetFocus();
    bool outerWaited = false;
    struct Case
    {
        const char* name;
        unsigned key;
        const char* heard;
        std::function<void()> run;
    };
    // Each case pairs a way of opening something without an owner with the key tried afterwards
    // and the line it should produce.
    const Case cases[] = {
        {"message box", MJVK::Return, "outer command 1",
         [&]
         {
             // The look at the outer dialog has to happen while the box is up, so it is hooked to
             // the moment the box is shown; the scripted answer then closes it.
             script.SetOnMessageBoxShown([&](MJWnd&) { outerWaited = !outer->IsWindowEnabled(); });
             script.AnswerMessageBox(MJID::OK);
             EXPECT_EQ(MJDialogService::MessageBox(nullptr, "File not found", "Open", MJMB::OK),
                       MJID::OK);
         }},
        {"dialog", MJVK::Escape, "outer command 2",
         [&]
         {
             EXPECT_EQ(MJDialog::DialogBox(
                           m_module, 7, nullptr,
                           [&](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
                           {
                               if (msg.message == MJMsg::InitDialog)
                               {
                                   outerWaited = !outer->IsWindowEnabled();
                                   // Stands in for an OK press: being posted, it is handled by the
                                   // modal loop after InitDialog is over.
                                   dialog.PostMessage(MJMsg::Command,
                                                      MJMakeCommandParam(MJDialog::IdOK, 0), 0);
                               }
                               if (msg.message == MJMsg::Command &&
                                   MJCommandId(msg.param) == MJDialog::IdOK)
                               {
                                   MJDialog::EndDialog(&dialog, 1);
                                   return true;
                               }
                               return false;
                           },
                           0),
                       1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting state for every case, so the second does not depend on how the first left the
        // focus or the flag.
        outer->ShowWindow(MJShow::Show);
        field->SetFocus();
        outerWaited = false;
        c.run();
        EXPECT_TRUE(outerWaited);
        EXPECT_TRUE(outer->IsWindowEnabled());
        EXPECT_EQ(MJWindowManager::GetActiveWindow(), outer);
        EXPECT_EQ(MJWindowManager::GetFocus(), field);
        // Drops the focus lines logged when the keyboard came back, leaving the key's command to
        // be compared alone.
        m_log.clear();
        MJInput::KeyPress(c.key);
        Pump();
        EXPECT_EQ(m_log, Log{c.heard});
    }
    // Undone before the local script goes out of scope.
    MJDialogService::SetScript(nullptr);
    outer->DestroyWindow();
}
