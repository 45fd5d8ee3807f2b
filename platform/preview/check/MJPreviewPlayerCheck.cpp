// The real player (the web view running the player's files) under the
// offscreen platform: a movie of three coloured frames stepped frame by
// frame, played and stopped, and the addresses a movie goes to. These wait
// on the web view's own processes, so they run apart from the unit tests
// (label "player").

#include "platform/preview/MJPreviewPlayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

#include "flash/MJFAction.h"
#include "flash/MJSWFColour.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

using namespace MJFlash;

namespace
{
constexpr int ms_timeout = 20000;

// Colour words hold red in the low byte.
constexpr std::uint32_t ms_colours[] = {0x0000FF, 0x00FF00, 0xFF0000};

MJAutoInterface2<MJSWFShape> Box(std::uint32_t colour)
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
    shape->SetSolidFill(colour, 255);
    shape->Rectangle(MJRect(0, 0, 2000, 2000));
    return shape;
}

std::string Write(MJSWFMovie& movie, const OndrelTestFolder& folder, const std::string& name)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(movie.WriteMovie(bytes));
    const std::string path = folder.Join(name);
    EXPECT_TRUE(MJOSFile::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())));
    return path;
}

// Red, green and blue frames of 100 by 100 pixels at 12 frames a second;
// the frame actions given go into each frame.
std::string ThreeColours(const OndrelTestFolder& folder, const std::string& name = "colours.swf",
                         const std::vector<std::vector<MJFActionRecord*>>& actions = {})
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    std::vector<MJAutoInterface2<MJSWFShape>> boxes;
    for (int i = 0; i < 3; ++i)
    {
        boxes.push_back(Box(ms_colours[i]));
        MJSWFFrame* frame = scene->AddFrame();
        frame->PlaceObject(boxes.back().Get(), i + 1, {}, -1, -1, nullptr, {});
        if (static_cast<std::size_t>(i) < actions.size())
            for (MJFActionRecord* action : actions[static_cast<std::size_t>(i)])
                frame->GetFrameActionList()->Append(action);
    }
    return Write(movie, folder, name);
}

// Runs the player's work until the condition holds; false when time ran out.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > ms_timeout)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool IsNear(MJColour shown, std::uint32_t expected)
{
    for (int shift : {0, 8, 16})
    {
        const int a = static_cast<int>((shown >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > 8 || b - a > 8)
            return false;
    }
    return true;
}

class MJPreviewPlayerCheck : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(MJPreviewPlayer::EnsureApplication()); }
    void SetUp() override
    {
        ASSERT_NE(MJPreviewPlayer::GetInstalledVersion(), 0) << MJPreviewPlayer::GetMissingPart();
        m_player = MJPreviewPlayer::Create();
        ASSERT_NE(m_player, nullptr);
        m_player->SetSize(MJDrawSize(100, 100));
    }
    void TearDown() override { MJOSDesktop::SetOpener({}); }
    // The colour in the middle of the picture becomes that one.
    bool Shows(std::uint32_t colour)
    {
        const bool shown = WaitFor(
            [&]
            {
                const MJBitmap image = m_player->GetImage();
                return !image.IsEmpty() && IsNear(image.GetPixel(50, 50), colour);
            });
        if (!shown)
        {
            const MJBitmap image = m_player->GetImage();
            ADD_FAILURE() << "shown " << std::hex << image.GetPixel(50, 50) << " size " << std::dec
                          << image.GetWidth() << "x" << image.GetHeight();
        }
        return shown;
    }

    OndrelTestFolder m_folder;
    std::unique_ptr<MJPreviewPlayer> m_player;
};

TEST_F(MJPreviewPlayerCheck, StepsToFramesPlaysAndStops)
{
    ASSERT_TRUE(m_player->Load(ThreeColours(m_folder)));
    m_player->Stop();
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_EQ(m_player->GetTotalFrames(), 3);
    EXPECT_EQ(m_player->GetFrameRate(), 12);
    EXPECT_EQ(m_player->GetCurrentFrame(), 0);
    EXPECT_TRUE(Shows(ms_colours[0]));

    // Forward by steps, back by a reload.
    m_player->GotoFrame(2);
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_EQ(m_player->GetCurrentFrame(), 2);
    EXPECT_TRUE(Shows(ms_colours[2]));
    m_player->GotoFrame(1);
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_TRUE(Shows(ms_colours[1]));

    m_player->Play();
    EXPECT_TRUE(WaitFor([&] { return m_player->GetCurrentFrame() != 1; }));
    m_player->Stop();
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    const int held = m_player->GetCurrentFrame();
    // Half a second of the player's work: a stopped movie stays where it is.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m_player->GetCurrentFrame(), held);
    EXPECT_TRUE(Shows(ms_colours[held]));
}

// A window copies the player's picture only when told that a frame is shown.
// The picture of a step reaches the web view some time after the step, and a
// stopped movie takes no further step: the last picture the window was told
// of must still come to show the first frame, and the movie stays on it.
TEST_F(MJPreviewPlayerCheck, StoppedMovieTellsTheWindowOfItsFirstPicture)
{
    MJColour told = 0xFFFFFFFF;
    int tellings = 0;
    m_player->SetFrameCallback(
        [&]
        {
            ++tellings;
            const MJBitmap image = m_player->GetImage();
            if (!image.IsEmpty())
                told = image.GetPixel(50, 50);
        });
    ASSERT_TRUE(m_player->Load(ThreeColours(m_folder)));
    m_player->Stop();
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_TRUE(WaitFor([&] { return IsNear(told, ms_colours[0]); }))
        << "the window was last told of " << std::hex << told;

    // Half a second of the player's work once the picture is there: the
    // movie is where it was and its window is not told again and again.
    const int before = tellings;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m_player->GetCurrentFrame(), 0);
    EXPECT_TRUE(IsNear(told, ms_colours[0])) << std::hex << told;
    EXPECT_LE(tellings - before, 2);
}

// The count follows the movie's own frame actions: one that stops itself on
// its second frame, and one whose last frame goes back to the second and
// plays on.
TEST_F(MJPreviewPlayerCheck, MovieThatStopsOrJumpsReportsItsRealFrame)
{
    ASSERT_TRUE(m_player->Load(
        ThreeColours(m_folder, "stops.swf", {{}, {new MJFSimpleAction(MJFSimpleAction::kStop)}})));
    EXPECT_TRUE(WaitFor([&] { return !m_player->IsPlaying(); }));
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_EQ(m_player->GetCurrentFrame(), 1);
    EXPECT_TRUE(Shows(ms_colours[1]));
    // Going to the last frame of a movie that stops on the second ends there.
    m_player->GotoFrame(2);
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_EQ(m_player->GetCurrentFrame(), 1);
    EXPECT_TRUE(Shows(ms_colours[1]));

    ASSERT_TRUE(m_player->Load(ThreeColours(
        m_folder, "jumps.swf",
        {{}, {}, {new MJFGotoFrameAction(1), new MJFSimpleAction(MJFSimpleAction::kPlay)}})));
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    // The last frame goes to the second before it is drawn: the movie plays
    // on, showing the second frame, whenever it is stopped.
    for (int round = 0; round < 3; ++round)
    {
        m_player->Play();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300 + 100 * round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(m_player->IsPlaying());
        m_player->Stop();
        ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
        EXPECT_EQ(m_player->GetCurrentFrame(), 1) << round;
        EXPECT_TRUE(Shows(ms_colours[1])) << round;
    }
}

// A jump the count cannot foresee from the frame actions it reads (a goto
// whose frame comes from the stack, as a button's or a script's does): the
// frame the player shows is what the movie reports.
TEST_F(MJPreviewPlayerCheck, AJumpTheCountCannotForeseeIsFollowed)
{
    auto* push = new MJFPushAction(1.0, MJFPushAction::kAutomaticNumber);
    ASSERT_TRUE(m_player->Load(
        ThreeColours(m_folder, "back.swf", {{}, {}, {push, new MJFGotoFrame2Action(false)}})));
    m_player->Play();
    // The last frame goes back to the first and stops there.
    EXPECT_TRUE(WaitFor([&] { return m_player->GetCurrentFrame() == 0 && !m_player->IsPlaying(); }))
        << "frame " << m_player->GetCurrentFrame();
    m_player->Stop();
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_EQ(m_player->GetCurrentFrame(), 0);
    EXPECT_TRUE(Shows(ms_colours[0]));
}

TEST_F(MJPreviewPlayerCheck, GoToURLOpensWebAndMailAddressesOnly)
{
    std::vector<std::string> opened;
    MJOSDesktop::SetOpener(
        [&](const std::string& target)
        {
            opened.push_back(target);
            return true;
        });
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->GetFrameActionList()->Append(new MJFGetURLAction("file:///etc/passwd", "_blank"));
    frame->GetFrameActionList()->Append(new MJFGetURLAction("javascript:alert(1)", "_blank"));
    frame->GetFrameActionList()->Append(
        new MJFGetURLAction("https://example.org/a b?x=1&y=2", "_blank"));
    frame->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    ASSERT_TRUE(m_player->Load(Write(movie, m_folder, "url.swf")));
    ASSERT_TRUE(m_player->WaitUntilIdle(ms_timeout));
    EXPECT_TRUE(WaitFor([&] { return !opened.empty(); }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/a%20b?x=1&y=2");
}
} // namespace

// A movie loaded while the last is still loading, after a pause from none to
// half a second (the effect dialog loads each preview as it comes): the
// player shows the new movie, never the page it replaced nor nothing.
TEST_F(MJPreviewPlayerCheck, AMovieLoadedWhileTheLastIsLoadingIsShown)
{
    const std::string red = ThreeColours(m_folder, "red.swf");
    // The same frames, stopped on the green one.
    const std::string green =
        ThreeColours(m_folder, "green.swf",
                     {{new MJFGotoFrameAction(1), new MJFSimpleAction(MJFSimpleAction::kStop)}});
    for (const int pause : {0, 3, 10, 30, 60, 120, 250, 500})
    {
        ASSERT_TRUE(m_player->Load(red));
        m_player->Stop();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < pause)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(m_player->Load(green));
        m_player->Stop();
        EXPECT_TRUE(Shows(ms_colours[1])) << "after " << pause << " ms";
        // The frame's number follows its picture once the page has told
        // which frame it entered, which a busy machine may take a while to.
        EXPECT_TRUE(WaitFor([&] { return m_player->GetCurrentFrame() == 1; }))
            << "after " << pause << " ms, at frame " << m_player->GetCurrentFrame();
    }
}
