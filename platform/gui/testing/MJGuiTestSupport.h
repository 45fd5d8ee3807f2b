/*
 * Gives tests a window whose messages can be logged, kept and answered by a handler, and a fixture
 * that sets up a fixed clock and two window classes around each test. Windows that are handed the
 * fixture's log write into it in the order the messages arrive, so a test pumps the queue and
 * compares the strings. After the test the fixture destroys the windows first, then empties the
 * queue, and then resets the shared hooks, monitors, input and clock.
 */
#pragma once
// Windows that write down what they receive, and a fixture that leaves the
// window system clean for the next test.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSClock.h"

// Readable names of the messages tests look for.
inline std::string MJGuiTestName(unsigned message)
{
    static const std::map<unsigned, std::string> names = {
        {MJMsg::Create, "Create"},
        {MJMsg::NcCreate, "NcCreate"},
        {MJMsg::Destroy, "Destroy"},
        {MJMsg::NcDestroy, "NcDestroy"},
        {MJMsg::Move, "Move"},
        {MJMsg::Size, "Size"},
        {MJMsg::Activate, "Activate"},
        {MJMsg::SetFocus, "SetFocus"},
        {MJMsg::KillFocus, "KillFocus"},
        {MJMsg::Paint, "Paint"},
        {MJMsg::EraseBkgnd, "EraseBkgnd"},
        {MJMsg::ShowWindow, "ShowWindow"},
        {MJMsg::NcActivate, "NcActivate"},
        {MJMsg::KeyDown, "KeyDown"},
        {MJMsg::KeyUp, "KeyUp"},
        {MJMsg::Char, "Char"},
        {MJMsg::SysKeyDown, "SysKeyDown"},
        {MJMsg::SysKeyUp, "SysKeyUp"},
        {MJMsg::SysChar, "SysChar"},
        {MJMsg::Command, "Command"},
        {MJMsg::Timer, "Timer"},
        {MJMsg::MouseMove, "MouseMove"},
        {MJMsg::LButtonDown, "LButtonDown"},
        {MJMsg::LButtonUp, "LButtonUp"},
        {MJMsg::LButtonDblClk, "LButtonDblClk"},
        {MJMsg::RButtonDown, "RButtonDown"},
        {MJMsg::RButtonUp, "RButtonUp"},
        {MJMsg::MouseWheel, "MouseWheel"},
        {MJMsg::CaptureChanged, "CaptureChanged"},
        {MJMsg::MouseActivate, "MouseActivate"},
        {MJMsg::MouseHover, "MouseHover"},
        {MJMsg::MouseLeave, "MouseLeave"},
        {MJMsg::NcLButtonDown, "NcLButtonDown"},
        {MJMsg::NcMouseMove, "NcMouseMove"},
        {MJMsg::NcRButtonUp, "NcRButtonUp"},
        {MJMsg::Enable, "Enable"},
        {MJMsg::Close, "Close"},
        {MJMsg::SysCommand, "SysCommand"},
        {MJMsg::SetCursor, "SetCursor"},
        {MJMsg::SysColourChange, "SysColourChange"},
        {MJMsg::CancelMode, "CancelMode"},
        {MJMsg::DrawItem, "DrawItem"},
        {MJMsg::MeasureItem, "MeasureItem"},
        {MJMsg::DeleteItem, "DeleteItem"},
        {MJMsg::CompareItem, "CompareItem"},
        {MJMsg::SetFont, "SetFont"},
        {MJMsg::GetFont, "GetFont"},
        {MJMsg::Help, "Help"},
        {MJMsg::ContextMenu, "ContextMenu"},
        {MJMsg::GetIcon, "GetIcon"},
        {MJMsg::SetIcon, "SetIcon"},
        {MJMsg::GetDlgCode, "GetDlgCode"},
        {MJMsg::InitDialog, "InitDialog"},
    };
    auto found = names.find(message);
    // A message missing from the table is still usable in a log: number 1234 becomes "#1234".
    return found == names.end() ? "#" + std::to_string(message) : found->second;
}

// Every window of a test writes into one log as "<name>:<message>".
class MJGuiTestWnd : public MJWnd
{
public:
    // The log is borrowed and must outlive the last message the window gets. A null log turns
    // logging off, while m_last and m_handler go on working.
    MJGuiTestWnd(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log)
    {
    }

    // The log and m_last are written before the handler runs, so a message that the handler
    // consumes is on record too. When the handler answers true, its result is returned; when it
    // answers false, the default handling follows.
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (m_log && (m_recordAll || m_record.count(msg.message)))
            m_log->push_back(m_name + ":" + MJGuiTestName(msg.message));
        // Kept as it arrived, before the handler can change it. A later message of the same number
        // replaces it, and a structure that its data points to is not copied along.
        m_last[msg.message] = msg;
        if (m_handler)
        {
            // The handler may end the window (and a window made with new with it).
            MJWndAlive alive(*this);
            // A local, so it can still be returned after the handler has ended the window.
            std::intptr_t result = 0;
            if (m_handler(msg, result))
                return result;
            // Past this point a member of a window that is gone would be touched, so the default
            // handling is left out.
            if (!alive)
                return 0;
        }
        return DefWindowProc(msg);
    }
    bool PreTranslateMessage(MJMessage& msg) override
    {
        // Logged for whatever message comes by, whatever Record says. When m_eatPreTranslate is
        // set, MJGuiPump does not dispatch the message, so WindowProc does not get it from there.
        if (m_log && m_logPreTranslate)
            m_log->push_back("pre:" + m_name);
        return m_eatPreTranslate;
    }

    // Records only these messages (all when empty and recordAll).
    void Record(std::initializer_list<unsigned> messages)
    {
        m_recordAll = false;
        // Adds to the set: a second call widens what is recorded and does not replace the first
        // choice.
        m_record.insert(messages.begin(), messages.end());
    }

    std::string m_name;
    std::vector<std::string>* m_log;
    // While this is off and m_record is empty, the window logs nothing.
    bool m_recordAll = false;
    std::set<unsigned> m_record;
    bool m_logPreTranslate = false;
    bool m_eatPreTranslate = false;
    std::map<unsigned, MJMessage> m_last;
    // Answers true when it has dealt with the message; the second argument is then the result,
    // which starts at 0.
    std::function<bool(MJMessage&, std::intptr_t&)> m_handler;
};

// A derived fixture that overrides SetUp or TearDown has to call these as well, or the classes are
// missing and state leaks into the next test.
class MJGuiTest : public ::testing::Test
{
protected:
    static constexpr const char* ClassName = "MJGuiTest";
    static constexpr const char* DblClkClass = "MJGuiTestDbl";

    void SetUp() override
    {
        MJOSClock::SetTestTime(100000);
        MJInput::Reset();
        MJWindowClass plain;
        plain.name = ClassName;
        plain.background = MJSysColour::Window;
        MJWindowManager::RegisterClass(plain);
        MJWindowClass dbl;
        dbl.name = DblClkClass;
        // Only this class carries the double-click style, so a test picks the behaviour by the
        // class it creates its window with.
        dbl.style = MJCS::DblClks;
        MJWindowManager::RegisterClass(dbl);
    }
    void TearDown() override
    {
        // Windows go before the queue is emptied, so messages left behind by their destruction are
        // removed as well.
        for (MJWnd* w : MJWindowManager::GetTopLevelWindows())
            w->DestroyWindow();
        MJMessage msg;
        // The messages are dropped without dispatch, as their windows have been destroyed. The
        // limit of 1000 ends the loop even if the queue keeps filling.
        for (int i = 0; i < 1000 && MJMessageQueue::PeekMessage(msg, MJPeek::Remove); ++i)
        {
        }
        MJMessageQueue::SetMainWindow(nullptr);
        MJMessageQueue::SetPreTranslateHook({});
        MJWindowManager::SetMonitors({});
        MJInput::Reset();
        MJOSClock::UseRealClock();
    }

    static MJDrawRect Rect(int l, int t, int r, int b) { return MJDrawRect(l, t, r, b); }

    // Pumps every waiting message through pre-translation and dispatch.
    static int Pump() { return MJGuiPump(); }

    // Each test gets a new fixture object, so this starts empty. It also outlives TearDown, so
    // windows destroyed there can still write into it.
    std::vector<std::string> m_log;
};
