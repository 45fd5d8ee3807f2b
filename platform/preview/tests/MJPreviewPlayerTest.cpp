// The player's parts that need no web view: the movie header it counts
// frames from, the scripted stand-in on the program clock, and the probe of
// what is installed.

#include "platform/preview/MJPreviewPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/MJFAction.h"
#include "flash/MJSWFColour.h"
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFSequence.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSTemp.h"
#include "tools/testing/OndrelLargestAllocation.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
// A movie of that many empty frames, written as the publisher writes it.
std::string WriteMovie(const std::string& folder, const std::string& name, int frames, int rate,
                       bool compressed)
{
    // Every movie written here is 550 by 400, and the header test expects that size back, so the
    // two change together.
    MJFlash::MJSWFMovie movie("", 550, 400, rate, MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJFlash::MJSWFSequence* scene = movie.AddScene();
    for (int i = 0; i < frames; ++i)
        scene->AddFrame();
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(movie.WriteMovie(bytes));
    // The whole movie is packed in one go after it is written, so both forms hold the same frames,
    // and a reader must give the same answers for either.
    if (compressed)
    {
        std::vector<uint8_t> packed;
        EXPECT_TRUE(MJFlash::MJSWFCompressor().Compress(bytes, packed));
        bytes = packed;
    }
    const std::string path = MJOSPath::Join(folder, name);
    EXPECT_TRUE(MJOSFile::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())));
    return path;
}

// The scripted switch, the player folder and the clock are set through static calls and outlive a
// test object, so each test's end puts them back. The temporary folder belongs to the fixture,
// which gtest constructs anew for each test, so file names may repeat between tests.
class MJPreviewPlayerTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite constructs its fixture.
    static void SetUpTestSuite() { MJPreviewPlayer::EnsureApplication(); }
    void TearDown() override
    {
        MJPreviewPlayer::UseScripted(false);
        MJPreviewPlayer::SetPlayerFolder({});
        MJOSClock::UseRealClock();
    }
    OndrelTestFolder m_folder;
};

TEST_F(MJPreviewPlayerTest, ReadsFrameCountRateAndSizeFromPlainAndCompressedMovies)
{
    for (bool compressed : {false, true})
    {
        int frames = 0;
        int rate = 0;
        MJDrawSize size;
        const std::string path =
            WriteMovie(m_folder.GetPath(), compressed ? "c.swf" : "p.swf", 7, 15, compressed);
        // Asserted rather than expected: after a refused file the checks below would only compare
        // the starting zeros.
        ASSERT_TRUE(MJPreviewReadMovieHeader(path, frames, rate, size)) << compressed;
        EXPECT_EQ(frames, 7);
        EXPECT_EQ(rate, 15);
        EXPECT_EQ(size, MJDrawSize(550, 400));
    }
    // Not movies: refused, never read past their end.
    const std::string bad = MJOSPath::Join(m_folder.GetPath(), "bad.swf");
    // The explicit lengths 9 and 15 are needed because the literals hold zero bytes, at which a
    // plain conversion to a string would stop. In the nine-byte file, 0xF8 starts the size
    // rectangle with five one bits, a field width of 31. The rectangle would then need 5 + 4 * 31
    // = 129 bits, and the file has 8 left.
    for (const std::string& bytes :
         {std::string("FWS"), std::string("FWS\x06\0\0\0\0\xF8", 9), std::string("GIF89a........"),
          std::string("CWS\x06\0\0\0\0garbage", 15)})
    {
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(bad, bytes));
        int frames = 0, rate = 0;
        MJDrawSize size;
        // The length is printed rather than the bytes, which may hold zeros; 3, 9, 14 and 15 tell
        // the four cases apart.
        EXPECT_FALSE(MJPreviewReadMovieHeader(bad, frames, rate, size)) << bytes.size();
    }
    int frames = 0, rate = 0;
    MJDrawSize size;
    // A file that does not exist is refused by the same false as one that is no movie.
    EXPECT_FALSE(MJPreviewReadMovieHeader(MJOSPath::Join(m_folder.GetPath(), "none.swf"), frames,
                                          rate, size));
}

// A compressed movie's header claims its length: eight bytes can claim 4 GB.
// The body is made as it inflates, never from the claim alone.
TEST_F(MJPreviewPlayerTest, AClaimedLengthIsNotMadeBeforeItInflates)
{
    {
        // The watch sees a block of 2 MB.
        OndrelLargestAllocation probe;
#ifdef __SANITIZE_ADDRESS__
        // With the address sanitizer the watch has to work. In other builds it may be absent, and
        // the size checks are then skipped.
        EXPECT_TRUE(probe.IsWatching());
#endif
        std::vector<char> block(std::size_t(1) << 21);
        if (probe.IsWatching())
        {
            // Shows that the watch really reports large blocks. Without this, the upper bound
            // checked further down would also hold for a watch that sees nothing.
            EXPECT_GE(probe.GetLargest(), block.size());
        }
    }
    const std::string claim = MJOSPath::Join(m_folder.GetPath(), "claim.swf");
    std::vector<uint8_t> small;
    const std::string whole = WriteMovie(m_folder.GetPath(), "whole.swf", 3, 12, true);
    ASSERT_TRUE(MJOSFile::ReadWholeFile(whole, small));
    std::string lying(small.begin(), small.end());
    // Bytes 4 to 7 hold the length, lowest byte first, so four 0xFF bytes claim 4,294,967,295
    // bytes. The packed body behind them is still the whole three-frame movie.
    lying[4] = lying[5] = lying[6] = lying[7] = '\xFF';
    // The first file is a bare eight-byte header with no body to inflate; the second has a false
    // length before a good body.
    for (const std::string& bytes : {std::string("CWS\x06\xFF\xFF\xFF\xFF", 8), lying})
    {
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(claim, bytes));
        // Constructed after the file is written, so the watch covers the reading and not the
        // writing.
        OndrelLargestAllocation largest;
        std::vector<MJPreviewFrameScript> frames;
        const bool read = MJPreviewReadFrameScripts(claim, frames);
        // Longer than eight bytes is true only of the second file. Its wrong length does not make
        // the reading fail, because the body itself inflates to a movie.
        EXPECT_EQ(read, bytes.size() > 8);
        if (read)
        {
            EXPECT_EQ(frames.size(), 3u);
        }
        if (largest.IsWatching())
        {
            // The bound is 1,048,576 bytes, half of the block the watch was shown to notice and
            // far below the claimed 4 GB.
            EXPECT_LT(largest.GetLargest(), std::size_t(1) << 20) << bytes.size();
        }
    }
}

// The plain frame actions of the main timeline: Stop, Play and Go to Frame,
// which stops unless Play follows; a sprite's own actions are not the
// movie's.
TEST_F(MJPreviewPlayerTest, ReadsWhatEachFramesActionsDoToTheTimeline)
{
    using MJFlash::MJFGotoFrameAction;
    using MJFlash::MJFSimpleAction;
    MJFlash::MJSWFMovie movie("", 100, 100, 12, MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJFlash::MJSWFSequence* scene = movie.AddScene();
    // Frame 0 has no actions, which gives the -1 pair in the table below.
    scene->AddFrame();
    scene->AddFrame()->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    MJFlash::MJSWFFrame* jump = scene->AddFrame();
    // The order of the two actions matters: the jump alone would leave the movie stopped at its
    // target, and the Play after it sets it going again.
    jump->GetFrameActionList()->Append(new MJFGotoFrameAction(1));
    jump->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    scene->AddFrame()->GetFrameActionList()->Append(new MJFGotoFrameAction(0));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes));
    for (bool compressed : {false, true})
    {
        // Starts as the plain bytes and is packed only on the second pass, so both passes must
        // give the same table.
        std::vector<uint8_t> file = bytes;
        if (compressed)
        {
            ASSERT_TRUE(MJFlash::MJSWFCompressor().Compress(bytes, file));
        }
        const std::string path = MJOSPath::Join(m_folder.GetPath(), "actions.swf");
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, std::string(file.begin(), file.end())));
        std::vector<MJPreviewFrameScript> frames;
        ASSERT_TRUE(MJPreviewReadFrameScripts(path, frames));
        // The loop below indexes four entries, so a wrong count has to end the test here.
        ASSERT_EQ(frames.size(), 4u) << compressed;
        // Each pair is the frame to go to, then the playing state, with -1 where the frame changes
        // nothing. Frame 2 goes to 1 and plays, {1, 1}; frame 3 goes to 0 and stops, {0, 0}.
        const std::pair<int, int> expected[] = {{-1, -1}, {-1, 0}, {1, 1}, {0, 0}};
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(frames[i].gotoFrame, expected[i].first) << i;
            EXPECT_EQ(frames[i].playing, expected[i].second) << i;
        }
    }
    // A cut-off file ends the reading, never reads past the end.
    const std::string cut = MJOSPath::Join(m_folder.GetPath(), "cut.swf");
    // Cuts the plain bytes, so what remains is a readable header whose length claims more than the
    // 40 bytes present.
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(cut, std::string(bytes.begin(), bytes.begin() + 40)));
    std::vector<MJPreviewFrameScript> frames;
    // The reading still succeeds with the frames found before the cut. Only the upper bound is
    // checked, so the test does not depend on which tag the cut falls in.
    EXPECT_TRUE(MJPreviewReadFrameScripts(cut, frames));
    EXPECT_LE(frames.size(), 4u);
}

// The copy the player plays traces each frame's number first thing in the
// frame: plain, with a length that is its size, and its frames doing what
// they did.
TEST_F(MJPreviewPlayerTest, TheMarkedCopyTellsEachFrameAndKeepsItsActions)
{
    using MJFlash::MJFGotoFrameAction;
    using MJFlash::MJFSimpleAction;
    MJFlash::MJSWFMovie movie("", 100, 100, 12, MJFlash::MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJFlash::MJSWFSequence* scene = movie.AddScene();
    scene->AddFrame();
    scene->AddFrame()->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    scene->AddFrame()->GetFrameActionList()->Append(new MJFGotoFrameAction(0));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes));
    std::vector<uint8_t> packed;
    // The source is packed on purpose: that the copy comes out plain shows only with a compressed
    // original.
    ASSERT_TRUE(MJFlash::MJSWFCompressor().Compress(bytes, packed));
    const std::string path = MJOSPath::Join(m_folder.GetPath(), "packed.swf");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, std::string(packed.begin(), packed.end())));
    const std::string marked = MJOSPath::Join(m_folder.GetPath(), "marked.swf");
    ASSERT_TRUE(MJPreviewMarkFrames(path, marked));

    std::vector<std::uint8_t> copy;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(marked, copy));
    // Compared with the unpacked movie, not the packed file, so the growth is that of the marks
    // and not of the inflating.
    ASSERT_GT(copy.size(), bytes.size());
    EXPECT_EQ(std::string(copy.begin(), copy.begin() + 3), "FWS");
    // Puts the length together from its lowest byte up: 2C 01 00 00 would be 44 + 256 = 300. The
    // top byte is widened before the shift, as a value of 128 or more shifted by 24 does not fit
    // an int.
    EXPECT_EQ(copy[4] | (copy[5] << 8) | (copy[6] << 16) | (std::size_t(copy[7]) << 24),
              copy.size());
    const std::string text(copy.begin(), copy.end());
    std::size_t at = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        // The closing zero byte belongs to the mark: without it, the search for frame 1 would also
        // accept a mark for frame 10.
        const std::string mark = std::string(MJPreviewFrameMarker) + std::to_string(frame) + '\0';
        const std::size_t found = text.find(mark, at);
        ASSERT_NE(found, std::string::npos) << frame;
        // The next search starts behind this mark, so the marks must stand in frame order and not
        // merely be present.
        at = found + mark.size();
    }
    // Three frames are numbered 0 to 2, so a mark beginning with 3 would be one too many.
    EXPECT_EQ(text.find(std::string(MJPreviewFrameMarker) + "3"), std::string::npos);
    std::vector<MJPreviewFrameScript> frames;
    ASSERT_TRUE(MJPreviewReadFrameScripts(marked, frames));
    ASSERT_EQ(frames.size(), 3u);
    // The Stop of frame 1 and the jump of frame 2 are still read from the copy, so the added
    // traces neither replace the frames' actions nor hide them.
    EXPECT_EQ(frames[1].playing, 0);
    EXPECT_EQ(frames[2].gotoFrame, 0);
    int count = 0, rate = 0;
    MJDrawSize size;
    ASSERT_TRUE(MJPreviewReadMovieHeader(marked, count, rate, size));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rate, 12);

    // What is no movie is not marked.
    const std::string text2 = MJOSPath::Join(m_folder.GetPath(), "note.txt");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(text2, "not a movie at all"));
    // Given a target name of its own, so a refused marking cannot touch the copy checked above.
    EXPECT_FALSE(MJPreviewMarkFrames(text2, marked + "2"));
}

TEST_F(MJPreviewPlayerTest, StandInPlaysStopsAndGoesToFramesOnTheProgramClock)
{
    MJPreviewPlayer::UseScripted(true);
    // From here time moves only by AdvanceTestTime, which makes the frame numbers below exact.
    MJOSClock::SetTestTime(5000);
    auto player = MJPreviewPlayer::Create();
    ASSERT_NE(player, nullptr);
    // Before a movie is loaded the player answers one frame, not zero.
    EXPECT_EQ(player->GetTotalFrames(), 1);
    EXPECT_FALSE(player->Load(MJOSPath::Join(m_folder.GetPath(), "none.swf")));
    int shown = 0;
    player->SetFrameCallback([&] { ++shown; });
    ASSERT_TRUE(player->Load(WriteMovie(m_folder.GetPath(), "m.swf", 4, 10, false)));
    EXPECT_EQ(player->GetTotalFrames(), 4);
    EXPECT_EQ(player->GetFrameRate(), 10);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame(), 0);
    // Ten frames a second is 100 ms each, so 250 ms lies within frame 2.
    MJOSClock::AdvanceTestTime(250);
    EXPECT_EQ(player->GetCurrentFrame(), 2);
    // 450 ms in all is the fifth frame time, number 4, and 4 modulo 4 frames is frame 0.
    MJOSClock::AdvanceTestTime(200); // past the end: round again
    EXPECT_EQ(player->GetCurrentFrame(), 0);

    player->Stop();
    // Ten frame times pass. Had the movie run on, it would be at frame 2, so staying at 0 shows
    // that the stop holds.
    MJOSClock::AdvanceTestTime(1000);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame(), 0);
    player->GotoFrame(3);
    EXPECT_EQ(player->GetCurrentFrame(), 3);
    // A number outside the movie goes to the nearest end: 99 to frame 3, and -5 to frame 0.
    player->GotoFrame(99);
    EXPECT_EQ(player->GetCurrentFrame(), 3);
    player->GotoFrame(-5);
    EXPECT_EQ(player->GetCurrentFrame(), 0);
    // Playing counts on from the frame held, not from the time that passed while stopped: frame 0
    // and 100 ms give frame 1.
    player->Play();
    MJOSClock::AdvanceTestTime(100);
    EXPECT_EQ(player->GetCurrentFrame(), 1);
    EXPECT_GE(shown, 1);
    EXPECT_TRUE(player->WaitUntilIdle(0));
}

TEST_F(MJPreviewPlayerTest, ProbeNamesWhatIsMissing)
{
    // The stand-in counts as installed.
    MJPreviewPlayer::UseScripted(true);
    EXPECT_EQ(MJPreviewPlayer::GetInstalledVersion(), MJPreviewPlayer::ms_major_version << 16);
    EXPECT_EQ(MJPreviewPlayer::GetMissingPart(), "");
    MJPreviewPlayer::UseScripted(false);

    // A folder without the player's files.
    std::string empty;
    ASSERT_TRUE(MJOSTemp::CreateFolder(empty, "MJT", m_folder.GetPath()));
    MJPreviewPlayer::SetPlayerFolder(empty);
    // Zero stands for not installed, and the missing part's text names the folder that was
    // searched.
    EXPECT_EQ(MJPreviewPlayer::GetInstalledVersion(), 0);
    EXPECT_EQ(MJPreviewPlayer::GetMissingPart(), "the player's files in " + empty);
    // Creating a player fails with null here, so a caller has to test the result before using it.
    EXPECT_EQ(MJPreviewPlayer::Create(), nullptr);

    // The script alone is not enough: its code must be there too.
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(MJOSPath::Join(empty, "ruffle.js"), "//"));
    EXPECT_EQ(MJPreviewPlayer::GetInstalledVersion(), 0);
    // The name a.wasm shows that the probe does not insist on one fixed name for the code file.
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(MJOSPath::Join(empty, "a.wasm"), "\0asm"));
    EXPECT_EQ(MJPreviewPlayer::GetMissingPart(), "");
    // Written as the number 32 rather than the class's constant, so a change of that constant has
    // to be made here as well.
    EXPECT_EQ(MJPreviewPlayer::GetInstalledVersion(), 32 << 16);
}
} // namespace
