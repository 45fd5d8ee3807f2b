// Preview Movie and Preview Scene with the scripted player: the window made
// at 100, 100 and sized to the movie above its bar, made again after a
// close, one kept temporary file per view, the bar driving the player, the
// commands' states and the messages without a player.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/preview/MJFlashPreviewWnd.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANPreviewWindow.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-basic/views/ZANPreviewControls.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSTemp.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Basic = ZANBasicUIElementSource;

// Each test sends commands to the view and then looks at two results kept in different places: the
// preview window, which the frame holds, and the temporary movie file, which the view holds. The
// scripted player stands in for the real one unless a test turns it off.
class ZANBasicViewPreviewTest : public ZANBasicViewTest
{
protected:
    void SetUp() override
    {
        // Switched on before the base fixture sets up and off only after it has torn down, so the
        // switch covers everything the base makes and destroys.
        MJPreviewPlayer::UseScripted(true);
        ZANBasicViewTest::SetUp();
        Frame().CheckFlashPlayerVersion(false);
        // m_before is still empty while this call runs, so nothing is filtered out and the full
        // list is stored. Later calls leave those files out and return only what the test itself
        // added.
        m_before = PreviewFiles();
    }
    void TearDown() override
    {
        ZANBasicViewTest::TearDown();
        MJPreviewPlayer::UseScripted(false);
    }
    void SetMovie(int width, int height, int rate)
    {
        // Changes a copy and hands it back whole, so the movie's other properties keep their
        // values.
        ZANMovieProperties properties = File().GetMovieProperties();
        properties.SetMovieWidth(width);
        properties.SetMovieHeight(height);
        properties.SetFrameRate(rate);
        File().SetMovieProperties(properties, nullptr);
    }
    // Asks the view for the command's state through an update notification and reads the answer
    // from the recording container. True needs exactly one log entry, such as "Enable 7 1" for id
    // 7; any other log, an empty one included, gives false.
    bool Enabled(int id)
    {
        MJUIRecordingContainer container;
        MJUITestElement element(Basic::ms_guid, id);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        View().ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return container.m_log == std::vector<std::string>{"Enable " + std::to_string(id) + " 1"};
    }
    // The files named "MJT..." in the temporary folder that were not there
    // when the test began.
    std::vector<std::string> PreviewFiles() const
    {
        std::vector<std::string> files;
        // Looks at the folder's top level only. The rfind from position 0 is a prefix test, so
        // "MJT" further along a name does not count.
        for (const auto& entry :
             std::filesystem::directory_iterator(MJOSTemp::GetTemporaryFolder()))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("MJT", 0) == 0 &&
                std::find(m_before.begin(), m_before.end(), entry.path().string()) ==
                    m_before.end())
                files.push_back(entry.path().string());
        return files;
    }
    std::vector<std::string> m_before;
    ZANPreviewWindow& Window() { return Frame().GetPreviewWindow(); }
};

TEST_F(ZANBasicViewPreviewTest, PreviewMovieSizesTheWindowToTheMovieAboveItsBar)
{
    SetMovie(550, 400, 12);
    Command(Basic::ms_guid, Basic::PreviewMovieId);
    ASSERT_TRUE(Window().IsWindow());
    EXPECT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(Window().GetWindowText(), "Ondrel - Macromedia Flash Player Preview");
    // The bar's height is read from the window, so the expected sizes below hold whatever it is.
    const int h = Window().GetBarHeight();
    EXPECT_GT(h, 0);
    // The 2-pixel margin on both sides adds 4: 550 + 4 = 554 wide and 400 + 4 = 404 high, with the
    // bar's height below that.
    EXPECT_EQ(Window().GetClientRect(), MJDrawRect(0, 0, 554, 404 + h));
    EXPECT_EQ(Window().GetWindowRect().TopLeft(), MJDrawPoint(100, 100));
    // The player inside a 2-pixel margin, the bar along the bottom.
    EXPECT_EQ(Window().GetPlayer()->GetPlacement(), MJDrawRect(2, 2, 552, 402));
    // The bar starts at 404, where the player's bottom edge at 402 and the lower margin end.
    EXPECT_EQ(Window().GetPreviewBar()->GetPlacement(), MJDrawRect(0, 404, 554, 404 + h));
    EXPECT_GE(Window().GetTotalFrames(), 1);
    EXPECT_EQ(Window().GetFrameRate(), 12);

    // The bar shows the movie's file size and drives the player.
    const MJTempFile* file = View().GetPreviewFile();
    ASSERT_NE(file, nullptr);
    std::uint64_t size = 0;
    ASSERT_TRUE(MJOSFile::GetSize(static_cast<const char*>(*file), size));
    std::string label, value;
    EXPECT_TRUE(Window().GetInfoText(label, value));
    EXPECT_EQ(label, "Filesize:");
    EXPECT_EQ(value, std::to_string(size) + " bytes");
    EXPECT_TRUE(Window().IsPlaying());
    EXPECT_TRUE(MJClickControl(*Window().GetPreviewBar(), ZANPreviewControls::StopId));
    EXPECT_FALSE(Window().IsPlaying());
    // Stop also goes back to the first frame, counted from 0, rather than pausing where the movie
    // was.
    EXPECT_EQ(Window().GetCurrentFrame(), 0);
}

TEST_F(ZANBasicViewPreviewTest, TwoPreviewsKeepOneFileAndAClosedWindowComesBackAt100)
{
    SetMovie(300, 200, 12);
    Command(Basic::ms_guid, Basic::PreviewMovieId);
    // Copied into a string because the second preview replaces the view's file.
    const std::string first = static_cast<const char*>(*View().GetPreviewFile());
    EXPECT_EQ(PreviewFiles(), std::vector<std::string>{first});

    // Moved and closed by the user: the next preview makes a new window.
    Window().MoveWindow(MJDrawRect(300, 250, 500, 400));
    Window().SendMessage(MJMsg::Close);
    ASSERT_FALSE(Window().IsWindow());
    SetMovie(200, 100, 12);
    Command(Basic::ms_guid, Basic::PreviewMovieId);
    ASSERT_TRUE(Window().IsWindow());
    EXPECT_EQ(Window().GetWindowRect().TopLeft(), MJDrawPoint(100, 100));
    // The new movie's size counts, not the closed window's: 200 + 4 = 204 and 100 + 4 = 104.
    EXPECT_EQ(Window().GetClientRect(), MJDrawRect(0, 0, 204, 104 + Window().GetBarHeight()));

    const std::string second = static_cast<const char*>(*View().GetPreviewFile());
    EXPECT_NE(second, first);
    EXPECT_EQ(PreviewFiles(), std::vector<std::string>{second});
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(ZANBasicViewPreviewTest, PreviewSceneOnlyWithOneSceneSelected)
{
    Command(Basic::ms_guid, Basic::InsertSceneId);
    ASSERT_EQ(File().GetTotalScenes(), 2);
    ZANFile::SceneSelection& selection = File().GetSceneSelection();
    // With false as the second argument the selection is replaced, so null empties it; true, as
    // used below for the second scene, adds to it.
    selection.SetSelection(nullptr, false, false);
    EXPECT_TRUE(Enabled(Basic::PreviewMovieId));
    EXPECT_FALSE(Enabled(Basic::PreviewSceneId)) << "no scene";
    selection.SetSelection(File().GetScene(0).Get(), false, false);
    selection.SetSelection(File().GetScene(1).Get(), true, false);
    EXPECT_FALSE(Enabled(Basic::PreviewSceneId)) << "two scenes";
    // Sent although the command is disabled: the handler has to refuse by itself, leaving neither
    // a window nor a file.
    Command(Basic::ms_guid, Basic::PreviewSceneId);
    EXPECT_FALSE(Window().IsWindow());
    EXPECT_EQ(View().GetPreviewFile(), nullptr);

    selection.SetSelection(File().GetScene(1).Get(), false, false);
    EXPECT_TRUE(Enabled(Basic::PreviewSceneId));
    Command(Basic::ms_guid, Basic::PreviewSceneId);
    EXPECT_TRUE(Window().IsWindow());
    EXPECT_NE(View().GetPreviewFile(), nullptr);
}

TEST_F(ZANBasicViewPreviewTest, WithoutPlayerSaysWhatIsMissingAndMakesNoFile)
{
    MJPreviewPlayer::UseScripted(false);
    std::string empty;
    ASSERT_TRUE(MJOSTemp::CreateFolder(empty, "MJT", m_folder.GetPath()));
    MJPreviewPlayer::SetPlayerFolder(empty);
    PlayerFrame::ms_player_version = 0;
    // The empty folder and the zero version are in force for this check only; both are set again
    // before the preview command is sent.
    Frame().CheckFlashPlayerVersion(false);
    PlayerFrame::ms_player_version = 0x00090000;
    MJPreviewPlayer::SetPlayerFolder({});
    // Counted after the check, so only a box brought up by the command itself makes up the
    // difference of one.
    const size_t before = Boxes();
    Command(Basic::ms_guid, Basic::PreviewMovieId);
    ASSERT_EQ(Boxes(), before + 1);
    // Only the start of the message is compared; the text after "Missing: " may vary and is
    // printed if the test fails.
    EXPECT_EQ(
        LastBox().text.rfind(
            "The preview is not available because the Flash Player is not installed.\nMissing: ",
            0),
        0u)
        << LastBox().text;
    EXPECT_EQ(View().GetPreviewFile(), nullptr);
    EXPECT_FALSE(Window().IsWindow());
}
} // namespace
