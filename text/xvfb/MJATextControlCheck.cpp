// Opens a frame holding the text edit window on a real display through the
// desktop back-end and drives it with synthetic input: two paragraphs are
// typed, words are made bold, italic and red through the edit controller as
// the format toolbar does (chosen with Shift and the arrow keys), and a
// stretch is selected by dragging the mouse. The screen is pictured (to a
// fresh temporary folder whose path is printed) and the window's part of it
// compared with its reference picture. A second check types characters
// beyond ASCII with real keys through the X server (xdotool), commits some as
// an input method does and pastes more from the desktop's clipboard. Run
// under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QStandardPaths>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextControl.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr const char* FrameClass = "MJATextControlCheckFrame";

// The control's keys go through the pre-translation walk, as in the program's loop.
const MJDesktopPumpOptions Loop = []
{
    MJDesktopPumpOptions options;
    options.preTranslate = true;
    return options;
}();

void Settle()
{
    MJDesktopSettle(10, Loop);
}

class MJATextControlCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());

        MJWindowClass frameClass;
        frameClass.name = FrameClass;
        frameClass.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(frameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Text", MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(60, 60, 480, 300), nullptr));
        const MJDrawRect client = m_frame.GetClientRect();
        ASSERT_TRUE(m_control.Create(MJWS::Visible, client, &m_frame, 100));
    }
    void TearDown() override
    {
        m_control.DestroyWindow();
        m_frame.DestroyWindow();
    }
    MJDrawPoint ScreenPointOf(int index)
    {
        MJATextFormattedFlow& flow = *m_control.GetText();
        const MJDrawRect rect = flow.GetCharacterRect(index, MJATextFlow::IndexStart);
        const MJDrawPoint scroll = m_control.GetScrollPosition();
        return m_control.ClientToScreen(
            MJDrawPoint(rect.left - scroll.x, (rect.top + rect.bottom) / 2 - scroll.y));
    }
    void Key(unsigned key, bool shift = false)
    {
        if (shift)
            MJInput::KeyDown(MJVK::Shift);
        MJInput::KeyPress(key);
        Settle();
        if (shift)
            MJInput::KeyUp(MJVK::Shift);
    }
    // Selects [from, from + length) with the keyboard and gives it the style.
    void Style(int from, int length, const std::function<void(MJATextItemStyle&)>& set)
    {
        MJInput::KeyDown(MJVK::Control);
        MJInput::KeyPress(MJVK::Home);
        Settle();
        MJInput::KeyUp(MJVK::Control);
        for (int i = 0; i < from; ++i)
            MJInput::KeyPress(MJVK::Right);
        Settle();
        MJInput::KeyDown(MJVK::Shift);
        for (int i = 0; i < length; ++i)
            MJInput::KeyPress(MJVK::Right);
        Settle();
        MJInput::KeyUp(MJVK::Shift);
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        set(*style);
        m_control.ChangetItemStyle(style);
        Settle();
    }
    void Save(const QImage& shot, const char* name) { EXPECT_TRUE(m_pictures.Save(shot, name)); }
    std::string Text()
    {
        MJATextFlow copy(*m_control.GetText());
        copy.SetSelection(0, copy.GetLength());
        return static_cast<const char*>(copy.GetSelectedText());
    }
    // Waits until the text is what is expected; answers whether it got there.
    bool TextBecomes(const std::string& expected)
    {
        return MJDesktopPumpUntil([&] { return Text() == expected; }, Loop);
    }

    MJWnd m_frame;
    MJATextControl m_control;
    MJDesktopPictures m_pictures{"MJATextControlCheck"};
};
} // namespace

TEST_F(MJATextControlCheck, StyledTextAndAMouseSelectionOnTheDisplay)
{
    const MJDrawRect client = m_control.GetClientRect();
    const MJDrawPoint middle(client.Width() / 2, client.Height() / 2);
    const MJDrawPoint inside = m_control.ClientToScreen(middle);
    MJInput::MouseMove(inside);
    MJInput::Click(MJMouseButton::Left, inside);
    Settle();
    ASSERT_EQ(MJWindowManager::GetFocus(), &m_control);

    MJInput::TypeText("Styled text: bold, italic and red.");
    MJInput::KeyPress(MJVK::Return);
    MJInput::TypeText("A second paragraph, typed on a real display.");
    Settle();
    MJATextFormattedFlow& flow = *m_control.GetText();
    ASSERT_EQ(flow.GetLength(), 79);

    Style(13, 4, [](MJATextItemStyle& s) { s.SetBold(true); });
    Style(19, 6, [](MJATextItemStyle& s) { s.SetItalic(true); });
    Style(30, 3, [](MJATextItemStyle& s) { s.SetColour(MJRGB(200, 0, 0)); });

    // The mouse selects from "text" to the end of "bold".
    const MJDrawPoint from = ScreenPointOf(7);
    const MJDrawPoint to = ScreenPointOf(17);
    MJDesktopDrag(from, to, Loop);
    EXPECT_EQ(flow.GetSelectionStart(), 7);
    EXPECT_EQ(flow.GetSelectionEnd(), 17);
    // Park the pointer outside, so that it is not in the picture.
    MJInput::MouseMove(MJDrawPoint(700, 700));

    // The selection is inverted: a block of ink behind the selected words.
    const MJDrawRect window = m_control.GetWindowRect();
    const MJDrawRect selected(from.x, from.y - 3, to.x, from.y + 3);
    QImage shot;
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopCount(shot, selected, MJDesktopIsInk) >
                   selected.Width() * selected.Height() / 3;
        },
        Loop))
        << "the selection is not on the display: " << MJDesktopCount(shot, selected, MJDesktopIsInk)
        << " of " << selected.Width() * selected.Height();
    Save(shot, "screen.png");
    const MJDrawRect frame = m_frame.GetWindowRect();
    Save(shot.copy(frame.left, frame.top, frame.Width(), frame.Height()), "window.png");
    const MJDrawRect text(window.left + 2, window.top + 2, window.left + 200, window.top + 40);
    EXPECT_GT(MJDesktopCount(shot, text, MJDesktopIsInk), 200) << "no text on the display";

    std::string why;
    EXPECT_TRUE(MJMatchesReference(MJDesktopCrop(shot, window),
                                   ONDREL_TEXT_REFERENCES "/MJATextControl.desktop.png", &why))
        << why;
}

// Characters beyond ASCII typed on the keyboard through the X server, given by
// an input method and pasted from the desktop's clipboard all go into the text.
TEST_F(MJATextControlCheck, TakesCharactersBeyondASCIITypedCommittedAndPasted)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    const QString xmodmap = QStandardPaths::findExecutable("xmodmap");
    if (xdotool.isEmpty() || xmodmap.isEmpty())
        GTEST_SKIP() << "xdotool or xmodmap is not installed";
    auto execute = [](const QString& program, const QStringList& arguments)
    { return MJDesktopRunTool(program, arguments, Loop, false); };
    auto run = [&](const QStringList& arguments) { return execute(xdotool, arguments); };
    // The characters get keys of their own, as on a keyboard that has them:
    // xdotool would otherwise bind each to a spare key only while it types it,
    // too briefly for a program to read the changed map every time.
    for (const char* keysym : {"eacute", "ssharp", "U65E5", "U672C"})
        ASSERT_TRUE(execute(xmodmap, {"-e", QString("keycode any = ") + keysym})) << keysym;
    Settle();

    // A real click gives the control the focus, and the keyboard goes where
    // the pointer is.
    const MJDrawRect client = m_control.GetClientRect();
    const MJDrawPoint inside =
        m_control.ClientToScreen(MJDrawPoint(client.Width() / 2, client.Height() / 2));
    ASSERT_TRUE(
        run({"mousemove", QString::number(inside.x), QString::number(inside.y), "click", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return MJWindowManager::GetFocus() == &m_control; }, Loop))
        << "the click did not reach the control";

    const std::string typed = "\xC3\xA9 \xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC";
    ASSERT_TRUE(run({"type", "--delay", "20", QString::fromUtf8(typed.c_str())}));
    EXPECT_TRUE(TextBecomes(typed)) << "typed: " << Text();

    // What an input method composes arrives as one commit.
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(" \xC3\xBC\xE6\x97\xA5"));
    QCoreApplication::sendEvent(window, &commit);
    EXPECT_TRUE(TextBecomes(typed + " \xC3\xBC\xE6\x97\xA5")) << "committed: " << Text();

    // Pasted from the desktop's clipboard, as the Edit menu's Paste does it.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(" \xC3\xA9\xC3\x9F\xE6\x97\xA5\xE6\x9C\xAC"));
    MJUIStandardElementSource standard;
    MJAutoPtr2<MJUIElement> paste;
    standard.CreateElement(MJUIStandardCommand::EditPaste, paste);
    MJUIEventNotification event(paste.Get(), MJUIEventNotification::EventCommand);
    EXPECT_TRUE(m_control.ProcessUINotification(&event));
    EXPECT_TRUE(
        TextBecomes(typed + " \xC3\xBC\xE6\x97\xA5 \xC3\xA9\xC3\x9F\xE6\x97\xA5\xE6\x9C\xAC"))
        << "pasted: " << Text();

    // And the characters are drawn: ink where the text is.
    run({"mousemove", "700", "700"});
    QImage shot;
    const MJDrawRect window_rect = m_control.GetWindowRect();
    const MJDrawRect line(window_rect.left + 2, window_rect.top + 2, window_rect.left + 200,
                          window_rect.top + 24);
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopCount(shot, line, MJDesktopIsInk) > 100;
        },
        Loop));
    Save(shot, "beyond-ascii.png");
}

// The real wheel over the text, through the X server, scrolls it by three
// lines a notch each way.
TEST_F(MJATextControlCheck, TheRealWheelScrollsTheText)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    const MJDrawRect client = m_control.GetClientRect();
    const MJDrawPoint inside =
        m_control.ClientToScreen(MJDrawPoint(client.Width() / 2, client.Height() / 2));
    ASSERT_TRUE(MJDesktopClickAt(inside, nullptr, Loop));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return MJWindowManager::GetFocus() == &m_control; }, Loop))
        << "the click did not reach the control";
    for (int i = 0; i < 40; ++i)
    {
        MJInput::TypeText("line");
        MJInput::KeyPress(MJVK::Return);
    }
    Settle();
    MJInput::KeyDown(MJVK::Control);
    MJInput::KeyPress(MJVK::Home);
    Settle();
    MJInput::KeyUp(MJVK::Control);
    Settle();
    ASSERT_EQ(m_control.GetScrollPosition().y, 0);

    // Buttons 5 and 4 are the wheel turned towards the user and away.
    const int notch = MJWheel::LinesPerNotch * MJATextControl::ScrollLine;
    ASSERT_TRUE(MJDesktopXdo({"click", "--repeat", "2", "5"}, Loop));
    EXPECT_TRUE(
        MJDesktopPumpUntil([&] { return m_control.GetScrollPosition().y == 2 * notch; }, Loop))
        << "scrolled to " << m_control.GetScrollPosition().y;
    ASSERT_TRUE(MJDesktopXdo({"click", "4"}, Loop));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_control.GetScrollPosition().y == notch; }, Loop))
        << "scrolled to " << m_control.GetScrollPosition().y;
    EXPECT_EQ(m_control.GetScrollPosition().x, 0);
}
