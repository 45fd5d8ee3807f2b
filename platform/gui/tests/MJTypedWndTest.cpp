#include "platform/gui/MJTypedWnd.h"

#include <gtest/gtest.h>

#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Writes down the arguments its handlers receive; lets the rest reach the defaults.
class DecodingWnd : public MJTypedWnd
{
public:
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override
    {
        m_log.push_back("down " + std::to_string(keys) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
        MJTypedWnd::OnLButtonDown(keys, point);
    }
    void OnSize(MJSizeKind kind, MJDrawSize size) override
    {
        m_log.push_back("size " + std::to_string(kind) + " " + std::to_string(size.cx) + "x" +
                        std::to_string(size.cy));
    }
    void OnKeyDown(unsigned key, std::uint32_t keyData) override
    {
        m_log.push_back("key " + std::to_string(key) + " repeat " +
                        std::to_string(keyData & MJKeyData::RepeatCountMask) +
                        ((keyData & MJKeyData::PreviousState) ? " held" : ""));
    }
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        m_log.push_back("command " + std::to_string(id) + " " + std::to_string(code) + " " +
                        (control == m_expectedControl ? "from child" : "from elsewhere"));
        return 77;
    }
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override
    {
        return MJDlgCode::WantArrows | (keyMessage ? MJDlgCode::WantChars : 0);
    }
    std::vector<std::string> m_log;
    MJWindowHandle m_expectedControl = 0;
};
} // namespace

class MJTypedWndTest : public MJGuiTest
{
};

TEST_F(MJTypedWndTest, HandlersReceiveDecodedArgumentsThroughTheRealRoute)
{
    DecodingWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "Typed", MJWS::Popup | MJWS::Visible,
                               Rect(100, 100, 300, 250), nullptr));
    EXPECT_EQ(frame.m_log, (std::vector<std::string>{"size 0 200x150"}));
    frame.m_log.clear();

    MJInput::Click(MJMouseButton::Left, {130, 140});
    frame.SetFocus();
    MJInput::KeyDown(MJVK::Down);
    MJInput::KeyDown(MJVK::Down);
    Pump();
    MJInput::KeyUp(MJVK::Down);
    Pump();

    MJGuiTestWnd child("child", nullptr);
    ASSERT_TRUE(child.CreateEx(0, ClassName, "", MJWS::Child, Rect(0, 0, 10, 10), &frame, 5));
    frame.m_expectedControl = child.GetHandle();
    EXPECT_EQ(frame.SendMessage(MJMsg::Command, MJMakeCommandParam(5, 2), child.GetHandle()), 77);

    EXPECT_EQ(frame.m_log,
              (std::vector<std::string>{"down 1 30,40", "key 40 repeat 1", "key 40 repeat 1 held",
                                        "command 5 2 from child"}));
    MJMessage key;
    EXPECT_EQ(
        frame.SendMessage(MJMsg::GetDlgCode, MJVK::Down, reinterpret_cast<std::intptr_t>(&key)),
        static_cast<std::intptr_t>(MJDlgCode::WantArrows | MJDlgCode::WantChars));
}

TEST_F(MJTypedWndTest, WhatNoHandlerTakesReachesTheDefaults)
{
    // A class that overrides nothing behaves as a plain window: text is kept,
    // painting validates, the capture taken by a press is released by CancelMode.
    MJTypedWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, ClassName, "first", MJWS::Popup | MJWS::Visible,
                               Rect(0, 0, 50, 50), nullptr));
    plain.SetWindowText("second");
    EXPECT_EQ(plain.GetWindowText(), "second");
    plain.Invalidate();
    plain.UpdateWindow();
    EXPECT_TRUE(plain.GetUpdateRegion().IsEmpty());
    plain.SetCapture();
    plain.SendMessage(MJMsg::CancelMode);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(plain.SendMessage(MJMsg::User + 1), 0);
}

TEST_F(MJTypedWndTest, AHandlerThatDestroysItsWindowIsSafe)
{
    class SelfDeleting : public MJTypedWnd
    {
    public:
        void OnLButtonUp(unsigned, MJDrawPoint) override { DestroyWindow(); }
        void PostNcDestroy() override { delete this; }
    };
    auto* window = new SelfDeleting;
    ASSERT_TRUE(window->CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, Rect(0, 0, 50, 50),
                                 nullptr));
    MJWindowHandle handle = window->GetHandle();
    MJInput::Click(MJMouseButton::Left, {10, 10});
    Pump();
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
}

TEST_F(MJTypedWndTest, DefaultBelongsToTheMessageBeingHandledWhenHandlersNest)
{
    class Nesting : public MJTypedWnd
    {
    public:
        void OnSetText(const std::string& text) override
        {
            // A message sent from inside a handler has its own default...
            std::string before = GetWindowText();
            m_seen.push_back(before + "->" + text);
            // ...and the outer one's default still applies to the outer message.
            MJTypedWnd::OnSetText(text);
            m_inside = GetCurrentMessage() ? GetCurrentMessage()->message : 0;
        }
        void OnLButtonUp(unsigned, MJDrawPoint) override { DestroyWindow(); }
        std::vector<std::string> m_seen;
        unsigned m_inside = 0;
        using MJTypedWnd::GetCurrentMessage;
    };
    Nesting window;
    ASSERT_TRUE(window.CreateEx(0, ClassName, "one", MJWS::Popup | MJWS::Visible,
                                Rect(0, 0, 50, 50), nullptr));
    window.SetWindowText("two");
    EXPECT_EQ(window.GetWindowText(), "two");
    EXPECT_EQ(window.m_seen, (std::vector<std::string>{"one->two"}));
    EXPECT_EQ(window.m_inside, MJMsg::SetText);
    EXPECT_EQ(window.GetCurrentMessage(), nullptr);
    // A handler that ends its own window leaves nothing behind.
    MJInput::Click(MJMouseButton::Left, {10, 10});
    Pump();
    EXPECT_FALSE(window.IsWindow());
    EXPECT_EQ(window.GetCurrentMessage(), nullptr);
}
