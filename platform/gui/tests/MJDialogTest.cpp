#include "platform/gui/MJDialog.h"

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Log = std::vector<std::string>;
// A control made by its class's factory, writing into a log all controls share.
std::vector<std::string>* g_controlLog = nullptr;

class FactoryControl : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::SetFocus && g_controlLog)
            g_controlLog->push_back("focus " + std::to_string(GetDlgCtrlID()));
        return DefWindowProc(msg);
    }
};

class MJDialogTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        g_controlLog = &m_log;
        MJWindowClass control;
        control.name = "MJDialogTestControl";
        control.factory = [] { return std::make_unique<FactoryControl>(); };
        MJWindowManager::RegisterClass(control);
        MJDialogTemplate t;
        t.caption = "Settings";
        t.clientSize = MJDrawSize(120, 80);
        t.items = {{"MJDialogTestControl", "label", 20, MJWS::Child | MJWS::Visible, 0,
                    MJDrawRect(5, 5, 100, 20)},
                   {"MJDialogTestControl", "field", 21, MJWS::Child | MJWS::Visible | MJWS::TabStop,
                    0, MJDrawRect(5, 25, 100, 45)}};
        MJAddDialogTemplate(m_module, 7, t);
        ASSERT_TRUE(m_main.CreateEx(0, ClassName, "Main", MJWS::OverlappedWindow | MJWS::Visible,
                                    Rect(0, 0, 400, 300), nullptr));
    }
    void TearDown() override
    {
        g_controlLog = nullptr;
        MJGuiTest::TearDown();
    }

    MJOSModule m_module{"MJDialogTest"};
    MJGuiTestWnd m_main{"M", nullptr};
};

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
                dialog.PostMessage(MJMsg::App);
                answer = 1; // the focus goes to the first control that takes it
                return true;
            }
            if (msg.message == MJMsg::App)
            {
                ownerWaited = !m_main.IsWindowEnabled();
                EXPECT_EQ(dialog.GetWindowText(), "Settings");
                EXPECT_EQ(dialog.GetClientRect(), Rect(0, 0, 120, 80));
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
    EXPECT_EQ(m_log, (std::vector<std::string>{"focus 21"}));
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_main);
    EXPECT_EQ(MJDialog::DialogBox(m_module, 8, &m_main, {}, 0), -1) << "no such template";
}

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
                    MJDialog::EndDialog(&dialog, static_cast<int>(MJCommandId(msg.param)));
                    return true;
                }
                return false;
            },
            0);
        unsigned expected = key == MJVK::Return ? MJDialog::IdOK : MJDialog::IdCancel;
        EXPECT_EQ(result, static_cast<int>(expected));
        EXPECT_EQ(commands, (std::vector<unsigned>{expected}));
    }
}

TEST_F(MJDialogTest, EndedDuringSetUpDestroyedOrQuitTheDialogStillEnds)
{
    auto endAtInit = [](MJWnd& dialog, MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::InitDialog)
            MJDialog::EndDialog(&dialog, 5);
        return false;
    };
    EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, endAtInit, 0), 5);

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

    MJMessageQueue::PostQuitMessage(3);
    EXPECT_EQ(MJDialog::DialogBox(m_module, 7, &m_main, {}, 0),
              static_cast<int>(MJDialog::IdCancel));
    MJMessage msg;
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit) << "passed on";
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(MJDialogTest, AModelessDialogBelongsToTheWindowSystem)
{
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 7, &m_main, {}, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "its template does not say visible";
    EXPECT_EQ(dialog->GetOwner(), &m_main);
    dialog->ShowWindow(MJShow::Show);
    EXPECT_TRUE(MJDialog::EndDialog(dialog, 1));
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_FALSE(MJDialog::EndDialog(&m_main, 1)) << "not a dialog";
    MJWindowHandle handle = dialog->GetHandle();
    dialog->DestroyWindow(); // deletes it
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
    EXPECT_EQ(MJDialog::CreateDialog(m_module, 8, &m_main, {}, 0), nullptr);
}

TEST_F(MJDialogTest, ADialogActivatedAgainGivesTheFocusBackToItsControl)
{
    MJWnd* dialog = MJDialog::CreateDialog(m_module, 7, &m_main, {}, 0);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(MJShow::Show);
    MJWnd* label = dialog->GetDlgItem(20);
    label->SetFocus();
    MJGuiTestWnd other("O", nullptr);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(500, 0, 700, 200), nullptr));
    EXPECT_EQ(MJWindowManager::GetFocus(), &other);
    MJWindowManager::SetActiveWindow(dialog);
    EXPECT_EQ(MJWindowManager::GetFocus(), label);
    dialog->DestroyWindow();
}

TEST_F(MJDialogTest, TheOwnerWaitsBeforeTheDialogHearsInitDialog)
{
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

// A control that wants every key for itself, as a multi-line edit does.
class WantsAllKeys : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::GetDlgCode)
            return MJDlgCode::WantAllKeys;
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
    t.items = {{"MJDialogTestEdit", "", 30, MJWS::Child | MJWS::Visible | MJWS::TabStop, 0,
                MJDrawRect(5, 5, 100, 60)},
               {"MJDialogTestControl", "", 31, MJWS::Child | MJWS::Visible, 0,
                MJDrawRect(5, 62, 100, 75)}};
    MJAddDialogTemplate(m_module, 9, t);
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
    EXPECT_EQ(m_log, (Log{"key 13", "key 27"}));
    // Any other control leaves them to the dialog.
    dialog->GetDlgItem(31)->SetFocus();
    m_log.clear();
    MJInput::KeyPress(MJVK::Return);
    Pump();
    EXPECT_EQ(m_log, (Log{"command 1"}));
    dialog->DestroyWindow();
}
} // namespace
