// Opens a frame holding the text edit window on a real display through the
// desktop back-end and drives it with synthetic input: two paragraphs are
// typed, words are made bold, italic and red through the edit controller as
// the format toolbar does (chosen with Shift and the arrow keys), and a
// stretch is selected by dragging the mouse. The screen is pictured (to a
// fresh temporary folder whose path is printed) and the window's part of it
// compared with its reference picture. Run under xvfb-run (ctest does when
// it is installed).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextControl.h"

namespace
{
constexpr const char* FrameClass = "MJATextControlCheckFrame";

// Runs the loop until the condition holds or the display has had its time.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    {
        MJMessage msg;
        while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
        {
            if (msg.message == MJMsg::Quit)
                continue;
            if (!MJMessageQueue::PreTranslateMessage(msg))
            {
                MJMessageQueue::TranslateMessage(msg);
                MJMessageQueue::DispatchMessage(msg);
            }
        }
        if (done())
            return true;
        MJMessageQueue::WaitForInputOrTimeout(20);
    }
    return done();
}

// Everything queued dispatched, and the desktop given a few passes to show it.
void Settle()
{
    int passes = 0;
    PumpUntil([&] { return ++passes > 10; });
}

QImage Shoot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

MJColour PixelAt(const QImage& shot, int x, int y)
{
    const QColor colour = shot.pixelColor(x, y);
    return MJRGB(colour.red(), colour.green(), colour.blue());
}

int Count(const QImage& shot, const MJDrawRect& rect, const std::function<bool(MJColour)>& test)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += test(PixelAt(shot, x, y)) ? 1 : 0;
    return count;
}

MJBitmap Crop(const QImage& shot, const MJDrawRect& rect)
{
    MJBitmap picture(rect.Width(), rect.Height());
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            picture.SetPixel(x - rect.left, y - rect.top, PixelAt(shot, x, y));
    return picture;
}

bool IsInk(MJColour colour)
{
    return MJGetRValue(colour) < 90 && MJGetGValue(colour) < 90 && MJGetBValue(colour) < 90;
}

class MJATextControlCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
        ASSERT_TRUE(backend) << "no display";
        MJWindowManager::Start(std::move(backend));
        ASSERT_STREQ(MJWindowManager::GetBackend().GetName(), "desktop");
        std::string folder = (std::filesystem::temp_directory_path() / "MJATextControlCheckXXXXXX");
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_folder = folder;
        std::printf("MJATextControlCheck: pictures in %s\n", m_folder.c_str());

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
    void Save(const QImage& shot, const char* name)
    {
        EXPECT_TRUE(shot.save(QString::fromStdString(m_folder + "/" + name)));
    }

    MJWnd m_frame;
    MJATextControl m_control;
    std::string m_folder;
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
    MJInput::MouseMove(from);
    MJInput::MouseDown(MJMouseButton::Left, from);
    for (int step = 1; step <= 4; ++step)
        MJInput::MouseMove(
            MJDrawPoint(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4));
    MJInput::MouseUp(MJMouseButton::Left, to);
    Settle();
    EXPECT_EQ(flow.GetSelectionStart(), 7);
    EXPECT_EQ(flow.GetSelectionEnd(), 17);
    // Park the pointer outside, so that it is not in the picture.
    MJInput::MouseMove(MJDrawPoint(700, 700));

    // The selection is inverted: a block of ink behind the selected words.
    const MJDrawRect window = m_control.GetWindowRect();
    const MJDrawRect selected(from.x, from.y - 3, to.x, from.y + 3);
    QImage shot;
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            shot = Shoot();
            return Count(shot, selected, IsInk) > selected.Width() * selected.Height() / 3;
        }))
        << "the selection is not on the display: " << Count(shot, selected, IsInk) << " of "
        << selected.Width() * selected.Height();
    Save(shot, "screen.png");
    const MJDrawRect frame = m_frame.GetWindowRect();
    Save(shot.copy(frame.left, frame.top, frame.Width(), frame.Height()), "window.png");
    const MJDrawRect text(window.left + 2, window.top + 2, window.left + 200, window.top + 40);
    EXPECT_GT(Count(shot, text, IsInk), 200) << "no text on the display";

    std::string why;
    EXPECT_TRUE(MJMatchesReference(Crop(shot, window),
                                   ONDREL_TEXT_REFERENCES "/MJATextControl.desktop.png", &why))
        << why;
}
