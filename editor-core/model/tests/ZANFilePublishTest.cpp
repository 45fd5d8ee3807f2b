// Publishing whole projects, read back by the independent movie checker.

#include "editor-core/model/tests/ZANPublishTestTypes.h"

#include "editor-core/model/ZANFrame.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFText.h"
#include "flash/check/MJSWFCheckGlyphs.h"
#include "platform/os/MJOSSaveFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{

using Lines = std::vector<std::string>;

// Reads through istreambuf_iterator on a binary stream, which passes on the raw bytes;
// istream_iterator would skip those that look like white space. A path that cannot be opened gives
// an empty vector and no failure, so a caller comparing two results must check that one of them is
// not empty.
std::vector<char> Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

using ZANFilePublishTest = ZANPublishTest;

// Triangles, but for 'B', which the font maps to a glyph it cannot read.
class DamagedGlyphs : public MJSWFCheckTriangleGlyphs
{
public:
    DamagedGlyphs() : MJSWFCheckTriangleGlyphs(false, {1000, 800, 200, 0, 50, -100}, false) {}
    // 'B' is code point 0x42, which the report in the test below names as U+0042. 'A' and 'C'
    // answer false, so they must not be listed there.
    bool IsGlyphDamaged(int code) override { return code == 'B'; }
};

// A definition that publishes "ABC" in that font.
class TextObject : public ZANPublishTestObject
{
public:
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override
    {
        MJAutoInterface2<DamagedGlyphs> glyphs(new DamagedGlyphs);
        MJAutoInterface2<MJFlash::MJSWFFont> font =
            context.GetMovie().GetResourceManager()->GetFont(glyphs.Get());
        MJAutoInterface2<MJFlash::MJSWFText> text(new MJFlash::MJSWFText);
        text->SetFont(font.Get(), 20, false, MJFlash::MJSWFColour(0, 0, 0, 255),
                      MJFlash::MJSWFColour(0, 0, 0, 255), 0, 0);
        // The literal is an array of four elements, A, B, C and the closing zero, and the loop
        // visits all four; the test for zero keeps the terminator out of the text.
        for (char32_t c : U"ABC")
            if (c != 0)
                text->AddCharacter(c, 200);
        text->SetRect(MJRect(0, 0, 600, 400));
        return text;
    }
};

// A damaged glyph is reported without failing the publish: PublishTo must answer true and the
// report must still hold the message. The whole text is compared, so a second report, or another
// character in the list, would fail the test.
TEST_F(ZANFilePublishTest, GlyphsAFontCannotReadAreReported)
{
    ZANTimeline* timeline = Scene(0, 2);
    MJAutoInterface2<TextObject> text(new TextObject);
    text->SetObjectName("Text", nullptr);
    m_file.InsertObject(text, m_file.GetTotalObjects(), nullptr);
    Instance(timeline, MJAutoInterface2<ZANPublishTestObject>(text),
             {ZANPublishHold(0, 2, 100, 200)});
    ASSERT_TRUE(PublishTo(Path("damaged-glyphs.swf"))) << ReportText();
    EXPECT_EQ(ReportText(), "The font 'Triangle' has glyphs that cannot be read (U+0042): the "
                            "movie shows those characters as nothing.\n");
}

TEST_F(ZANFilePublishTest, TwoScenesWithARepeatCountInACompressedMovie)
{
    // Scenes of 10 and 5 frames, one instance on each, three passes.
    ZANTimeline* a = Scene(0, 10);
    ZANTimeline* b = Scene(1, 5);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    MJAutoInterface2<ZANPublishTestObject> ball = Object("Ball");
    Instance(a, box, {ZANPublishHold(0, 10, 100, 200)});
    Instance(b, ball, {ZANPublishHold(0, 5, 300, 400)});
    a->GetFrame(0)->SetLabel("Start", nullptr);
    SetRepeatCount(3);
    m_file.GetPublishOptions().CompressMovie = true;

    // Into a folder that does not exist yet.
    const std::string path = Path("out/movies/two.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    EXPECT_EQ(ReportText(), "");
    // Counters in the test definition. One publish begins and ends the definition once and asks it
    // for one character, although the movie is to play three times: the repeat is done by a script
    // and not by writing the scenes again.
    EXPECT_EQ(box->m_begun, 1);
    EXPECT_EQ(box->m_ended, 1);
    EXPECT_EQ(box->m_charactersMade, 1);
    // The movie went through a temporary file, which is gone.
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());

    const Lines movie = ReadMovie(path);
    ASSERT_FALSE(movie.empty());
    // 10 + 5 = 15 frames; three written passes would have given 45. CWS is the signature of a
    // compressed movie, FWS that of a plain one.
    EXPECT_EQ(movie[0], "movie CWS version 6 frames 15 size 400x300 rate 12");
    // The checker's lines read 'new', then the depth, then the character: here depth 1 shows
    // character 1. Changes within one frame are joined by ' | '.
    EXPECT_EQ(Frame(movie, 1), "label Start | new 1 char 1 at 100,200");
    for (int frame = 2; frame <= 10; ++frame)
        EXPECT_EQ(Frame(movie, frame), "") << "frame " << frame;
    // A's instance leaves as B begins; B's takes depth 1 again.
    EXPECT_EQ(Frame(movie, 11), "remove 1 | new 1 char 2 at 300,400");
    EXPECT_EQ(Frame(movie, 14), "");
    // The counter, compiled into the movie's last frame.
    const std::string last = Frame(movie, 15);
    EXPECT_EQ(last.compare(0, 8, "actions "), 0) << last;
    for (const char* part : {"'_MJ_repeat_count'", "Push 3", "Stop"})
        EXPECT_NE(last.find(part), std::string::npos) << part << " in " << last;
}

// The repeat count picks one of three endings: 0 adds nothing to the last frame, 1 adds a plain
// Stop, and 4 adds a counter that pushes the number. The frame's own actions come first in all
// three, so a script of the project still runs before the movie stops or goes round.
TEST_F(ZANFilePublishTest, RepeatCountScript)
{
    ZANTimeline* timeline = Scene(0, 3);
    // Frame index 2 is the last of the three frames, counted from 0; the checker's Frame(movie, 3)
    // is the same one counted from 1.
    AddFrameTrace(timeline, 2, "own");
    struct Case
    {
        int repeat;
        const char* lastFrame; // the start of the last frame's line
        const char* count;     // the count pushed, when there is a counter
    };
    const Case cases[] = {
        {0, "actions Push 'own'; Trace", nullptr},
        {1, "actions Push 'own'; Trace; Stop", nullptr},
        {4, "actions Push 'own'; Trace; Push '_MJ_repeat_count'", "Push 4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.repeat);
        SetRepeatCount(c.repeat);
        const std::string path = Path("repeat.swf");
        ASSERT_TRUE(PublishTo(path)) << ReportText();
        const Lines movie = ReadMovie(path);
        ASSERT_FALSE(movie.empty());
        const std::string last = Frame(movie, 3);
        // This check takes just the beginning of the line, which is enough for the counter with
        // its longer script. Where no counter is due, the whole line must match as well, so
        // nothing may follow Trace or Stop.
        EXPECT_EQ(last.compare(0, std::string(c.lastFrame).size(), c.lastFrame), 0) << last;
        if (c.count == nullptr)
            EXPECT_EQ(last, c.lastFrame);
        else
            EXPECT_NE(last.find(c.count), std::string::npos) << last;
        EXPECT_EQ(Frame(movie, 1), "");
    }
}

// A published movie waits for the disk (its file and its folder), however it
// is written; a preview, which is made again when wanted, never does.
TEST_F(ZANFilePublishTest, OnlyAPublishedMovieOfVersion6OnIsCompressed)
{
    Instance(Scene(0, 2), Object("Box"), {ZANPublishHold(0, 2)});
    struct Case
    {
        ZANFile::PublishMode mode;
        int version;
        bool compress;
        const char* signature;
    };
    // Compression needs three things at once: a published movie, version 6 or later, and the
    // option. Each of the last three rows takes the first row and changes one of them, and so
    // falls back to FWS.
    const Case cases[] = {
        {ZANFile::PublishModeMovie, 6, true, "CWS"},   {ZANFile::PublishModeMovie, 7, true, "CWS"},
        {ZANFile::PublishModePreview, 6, true, "FWS"}, {ZANFile::PublishModeMovie, 5, true, "FWS"},
        {ZANFile::PublishModeMovie, 6, false, "FWS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.signature) + " version " + std::to_string(c.version));
        SetVersion(c.version);
        m_file.GetPublishOptions().CompressMovie = c.compress;
        const std::string path = Path("movie.swf");
        // The flush count is static and keeps growing over the cases, so the test looks at the
        // difference across one publish.
        const unsigned long flushes = MJOSSaveFile::GetTestFlushCount();
        ASSERT_TRUE(PublishTo(path, c.mode)) << ReportText();
        EXPECT_EQ(MJOSSaveFile::GetTestFlushCount() - flushes,
                  c.mode == ZANFile::PublishModeMovie ? 2u : 0u);
        const Lines movie = ReadMovie(path);
        ASSERT_FALSE(movie.empty());
        // 'movie ' is 6 characters, the signature 3, ' version ' 9 and the version 1, which makes
        // 19. A version of two digits would need a longer piece.
        EXPECT_EQ(movie[0].substr(0, 19),
                  "movie " + std::string(c.signature) + " version " + std::to_string(c.version));
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
    }
}

TEST_F(ZANFilePublishTest, EachInstanceTakesABlockOfDepthsAboveTheOnesBefore)
{
    // Levels 1, 3 and 1: blocks 1, 2 to 4 and 5; the middle instance stands at
    // 3 with its effect's markers at 2 and 4.
    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    // Makes an effect over the scene's three frames that takes below + 1 + above levels, so
    // layered(1, 1) takes three and layered(0, 0) one.
    auto layered = [](int below, int above)
    {
        MJAutoInterface2<ZANEffect> effect(new ZANPublishTestEffect(below, above));
        effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        effect->SetEffectLength(3, nullptr);
        return effect;
    };
    MJAutoInterface2<ZANObjectInstance> low = Instance(timeline, box, {layered(0, 0)});
    MJAutoInterface2<ZANObjectInstance> middle = Instance(timeline, box, {layered(1, 1)});
    MJAutoInterface2<ZANObjectInstance> high = Instance(timeline, box, {layered(0, 0)});
    ASSERT_TRUE(PublishTo(Path("depths.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("depths.swf"));
    ASSERT_FALSE(movie.empty());
    // The three instances share character 1, the box. Within the middle block the object at depth
    // 3 is written first, then its markers, which are characters 2 and 3.
    EXPECT_EQ(Frame(movie, 1), "new 1 char 1 | new 3 char 1 | new 2 char 2 | new 4 char 3 | "
                               "new 5 char 1");
    // The markers stay as they are: nothing more is written.
    EXPECT_EQ(Frame(movie, 2), "");
    EXPECT_EQ(Frame(movie, 3), "");
    // Nothing of the run is left on the timeline or its instances.
    int levels = 0;
    // levels starts at 0, so the 1 has to come from the call. Instance 1 is the middle one, which
    // took three levels during the run; that number must not be remembered.
    EXPECT_EQ(timeline->GetInstancePublishDepth(1, levels), 1);
    EXPECT_EQ(levels, 1);
    for (const auto& instance : {low, middle, high})
        EXPECT_EQ(instance->GetPublishInfo(), nullptr);
}

TEST_F(ZANFilePublishTest, HoldPlacesOnceAndMovesOnlyOnChange)
{
    ZANTimeline* timeline = Scene(0, 12);
    MJAutoInterface2<ZANEffect> faded = ZANPublishHold(9, 3, 300, 0);
    // Half the alpha: the checker shows the factors in 256ths, so 1.0 reads 256 and 0.5 reads 128,
    // followed by the four added amounts, which stay 0.
    faded->GetPlacement(0)->GetColourTransformation().SetScale(1.0, 1.0, 1.0, 0.5);
    // Four effects of three frames each. The second repeats the first one's placement, so its
    // start writes nothing; the third moves the instance, and the fourth keeps the place and
    // changes the colour alone.
    Instance(timeline, Object("Box"),
             {ZANPublishHold(0, 3, 100, 0), ZANPublishHold(3, 3, 100, 0),
              ZANPublishHold(6, 3, 300, 0), faded});
    ASSERT_TRUE(PublishTo(Path("hold.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("hold.swf"));
    ASSERT_FALSE(movie.empty());
    const Lines expected = {"new 1 char 1 at 100,0",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "move 1 at 300,0",
                            "",
                            "",
                            "move 1 colour 256,256,256,128+0,0,0,0",
                            "",
                            ""};
    for (int frame = 1; frame <= 12; ++frame)
        EXPECT_EQ(Frame(movie, frame), expected[static_cast<size_t>(frame - 1)])
            << "frame " << frame;
}

TEST_F(ZANFilePublishTest, HideRemovesAndTheNextEffectPlacesAnew)
{
    ZANTimeline* timeline = Scene(0, 6);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    Instance(timeline, box,
             {ZANPublishHold(0, 2, 100, 0), ZANPublishHide(2, 2), ZANPublishHold(4, 2, 100, 0)});
    // Hidden from the start: nothing to take off.
    Instance(timeline, box, {ZANPublishHide(0, 3), ZANPublishHold(3, 3)});
    ASSERT_TRUE(PublishTo(Path("hide.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("hide.swf"));
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(Frame(movie, 1), "new 1 char 1 at 100,0");
    EXPECT_EQ(Frame(movie, 2), "");
    // Hiding takes the character off depth 1, so there is nothing left to move: when the third
    // effect starts, it must be written as 'new' and not as 'move', even though it stands where
    // the first one did.
    EXPECT_EQ(Frame(movie, 3), "remove 1");
    EXPECT_EQ(Frame(movie, 4), "new 2 char 1");
    EXPECT_EQ(Frame(movie, 5), "new 1 char 1 at 100,0");
    EXPECT_EQ(Frame(movie, 6), "");
}

TEST_F(ZANFilePublishTest, EventHandlersGoOnAButtonOfTheInstanceOnce)
{
    ZANTimeline* timeline = Scene(0, 6);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    // Placed twice (a Hide between), with two handlers: Enter and Mouse Click.
    MJAutoInterface2<ZANObjectInstance> clicker =
        Instance(timeline, box, {ZANPublishHold(0, 2), ZANPublishHide(2, 2), ZANPublishHold(4, 2)},
                 "Clicker");
    // Handler 0 comes out as condition 1 and handler 3 as condition 8 in the button's lines, the
    // values of bits 0 and 3.
    AddHandler(clicker, 0, "in");
    AddHandler(clicker, 3, "click");
    // Another instance of the definition, without handlers, shows the shared
    // character itself.
    Instance(timeline, box, {ZANPublishHold(0, 6)}, "Plain");
    ASSERT_TRUE(PublishTo(Path("button.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("button.swf"));
    ASSERT_FALSE(movie.empty());
    const Lines definitions(movie.begin() + 1, movie.begin() + 7);
    // Shape 2 is the box itself, which the plain instance places directly as character 2. Shape 1
    // is used by the button alone, which is character 3 and refers to both shapes.
    EXPECT_EQ(definitions,
              (Lines{"define shape 1", "define shape 2", "define button 3", "button 3 8:1@1 7:2@2",
                     "button 3 on 1: Push 'in'; Trace", "button 3 on 8: Push 'click'; Trace"}));
    // Buttons are named for scripts from version 6 on; plain shapes never.
    EXPECT_EQ(Frame(movie, 1), "new 1 char 3 name Clicker | new 2 char 2");
    EXPECT_EQ(Frame(movie, 3), "remove 1");
    EXPECT_EQ(Frame(movie, 5), "new 1 char 3 name Clicker");
    // One header, six definitions and six frames make 13 lines. A second button made for the
    // second placement would add lines and fail here.
    EXPECT_EQ(movie.size(), 1u + definitions.size() + 6u);
}

TEST_F(ZANFilePublishTest, ExportedCharacterAtItsFirstPlacement)
{
    ZANTimeline* timeline = Scene(0, 5);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    box->SetExportName(true, nullptr);
    // The first instance in timeline order makes the character: the export
    // goes with its first placement, although the second shows earlier.
    Instance(timeline, box, {ZANPublishHold(3, 2)});
    Instance(timeline, box, {ZANPublishHold(0, 5)});
    ASSERT_TRUE(PublishTo(Path("export.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("export.swf"));
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(Frame(movie, 1), "new 2 char 1");
    EXPECT_EQ(Frame(movie, 4), "export 1 Box | new 1 char 1");
    EXPECT_EQ(std::count_if(movie.begin(), movie.end(),
                            [](const std::string& line)
                            { return line.find("export") != std::string::npos; }),
              1);
}

TEST_F(ZANFilePublishTest, OneSceneAlone)
{
    ZANTimeline* a = Scene(0, 4);
    ZANTimeline* b = Scene(1, 3);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    Instance(a, box, {ZANPublishHold(0, 4)});
    Instance(b, box, {ZANPublishHold(1, 2)});
    SetRepeatCount(1);
    const std::string path = Path("scene.swf");
    // Publishes scene 1 by itself: its three frames make the movie instead of seven, and the
    // instance that starts on its frame index 1 shows in movie frame 2. Depth and character
    // numbers start at 1 as well, as if scene 0 were not there.
    ASSERT_TRUE(m_file.PublishPreviewScene(m_file.GetScene(1), path.c_str(), nullptr, &m_report,
                                           ZANFile::PublishModePreview))
        << ReportText();

    const Lines movie = ReadMovie(path);
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(movie[0], "movie FWS version 6 frames 3 size 400x300 rate 12");
    EXPECT_EQ(Frame(movie, 1), "");
    EXPECT_EQ(Frame(movie, 2), "new 1 char 1");
    EXPECT_EQ(Frame(movie, 3), "actions Stop");

    // A scene of another project is refused with a report.
    MJAutoInterface2<ZANScene> stranger(new ZANScene(nullptr));
    EXPECT_FALSE(m_file.PublishPreviewScene(stranger, path.c_str(), nullptr, &m_report,
                                            ZANFile::PublishModePreview));
    EXPECT_NE(ReportText().find("not in the project"), std::string::npos) << ReportText();
    stranger->CleanUp();
}

TEST_F(ZANFilePublishTest, ScenesWithoutFramesWriteNothingAndKeepTheirNeighboursApart)
{
    // The middle scene has no frame; its instance has nowhere to go, A's
    // leaves in C's first frame, and the counter goes on C's last.
    ZANTimeline* a = Scene(0, 2);
    ZANTimeline* b = Scene(1, 1);
    ZANTimeline* c = Scene(2, 2);
    // RemoveFrames hands the removed frames over in these lists, one list per call. They stay here
    // until the end, where the test calls CleanUp on each frame.
    std::vector<ZANTimeline::FrameList> removed(3);
    b->RemoveFrames(removed[0], 0, 1, nullptr);
    ASSERT_EQ(b->GetTotalFrames(), 0);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    Instance(a, box, {ZANPublishHold(0, 2)});
    Instance(b, box, {ZANPublishHold(0, 1)});
    Instance(c, box, {ZANPublishHold(1, 1)});
    SetRepeatCount(1);
    ASSERT_TRUE(PublishTo(Path("gap.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("gap.swf"));
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(movie[0], "movie FWS version 6 frames 4 size 400x300 rate 12");
    EXPECT_EQ(Frame(movie, 1), "new 1 char 1");
    // Movie frame 3 is the last scene's first frame. That scene's own instance begins one frame
    // later, so the removal stands alone here and is not mixed with the placement in frame 4.
    EXPECT_EQ(Frame(movie, 3), "remove 1");
    EXPECT_EQ(Frame(movie, 4), "new 1 char 1 | actions Stop");

    // When the last scenes have no frame, the counter goes on the last frame
    // there is; a movie without any frame has nowhere to put it.
    c->RemoveFrames(removed[1], 0, 2, nullptr);
    ASSERT_TRUE(PublishTo(Path("gap.swf"))) << ReportText();
    EXPECT_EQ(Frame(ReadMovie(Path("gap.swf")), 2), "actions Stop");
    a->RemoveFrames(removed[2], 0, 2, nullptr);
    ASSERT_TRUE(PublishTo(Path("gap.swf"))) << ReportText();
    // A movie of 0 frames is still written and can be read. at() throws when the checker returned
    // no lines, which takes the place of the ASSERT used above.
    EXPECT_EQ(ReadMovie(Path("gap.swf")).at(0),
              "movie FWS version 6 frames 0 size 400x300 rate 12");
    for (ZANTimeline::FrameList& frames : removed)
    {
        for (MJAutoInterface2<ZANFrame>& frame : frames)
            frame->CleanUp();
    }
}

TEST_F(ZANFilePublishTest, FailuresReachTheReport)
{
    Instance(Scene(0, 2), Object("Box"), {ZANPublishHold(0, 2)});
    std::ofstream(Path("a-file")) << "not a folder";
    std::filesystem::create_directories(Path("a-folder"));
    struct Case
    {
        const char* what;
        std::string path;
        bool compress;
        const char* report;
    };
    // 'a-file' is a plain file, so no folder of that name can be made for the movie. 'a-folder' is
    // a folder, so no movie can take its name; there the message tells whether writing or
    // compressing failed.
    const Case cases[] = {
        {"folder cannot be made", Path("a-file/movie.swf"), false,
         "Could not create the folder to publish"},
        {"movie cannot be written", Path("a-folder"), false, "Could not write the movie"},
        {"compressed movie cannot be written", Path("a-folder"), true,
         "Could not compress the movie into"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_file.GetPublishOptions().CompressMovie = c.compress;
        EXPECT_FALSE(PublishTo(c.path));
        EXPECT_NE(ReportText().find(c.report), std::string::npos) << ReportText();
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
    }

    // A depth out of the format's range fails the write, with the reason.
    ZANTimeline* deep = Scene(1, 1);
    // 70000 levels below the object push its depth past 65535, the most a 16-bit depth can hold.
    MJAutoInterface2<ZANEffect> layered(new ZANPublishTestEffect(70000, 0));
    layered->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    Instance(deep, Object("Deep"), {layered});
    // Compression is on, yet the message expected is the one for writing: the depth is refused
    // before compressing comes into it.
    m_file.GetPublishOptions().CompressMovie = true;
    EXPECT_FALSE(PublishTo(Path("deep.swf")));
    EXPECT_NE(ReportText().find("Could not write the movie"), std::string::npos) << ReportText();
    EXPECT_FALSE(std::filesystem::exists(Path("deep.swf")));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
}

TEST_F(ZANFilePublishTest, AThrowingTypeLeavesNoTemporaryFileNorPublishState)
{
    ZANTimeline* timeline = Scene(0, 2);
    MJAutoInterface2<ZANObjectInstance> fine =
        Instance(timeline, Object("Fine"), {ZANPublishHold(0, 2)});
    // The instance that works goes on the timeline before the throwing one, so it may already hold
    // publish state when the exception comes, and that state has to be taken back.
    MJAutoInterface2<ZANPublishTestObject> broken = Object("Broken");
    broken->m_throw = true;
    MJAutoInterface2<ZANObjectInstance> failing =
        Instance(timeline, broken, {ZANPublishHold(0, 2)});
    m_file.GetPublishOptions().CompressMovie = true;
    EXPECT_THROW(PublishTo(Path("thrown.swf")), std::runtime_error);
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
    EXPECT_FALSE(std::filesystem::exists(Path("thrown.swf")));
    EXPECT_EQ(fine->GetPublishInfo(), nullptr);
    EXPECT_EQ(failing->GetPublishInfo(), nullptr);
    int levels = 0;
    EXPECT_EQ(timeline->GetInstancePublishDepth(1, levels), 1);
}

TEST_F(ZANFilePublishTest, PublishingTwiceGivesTheSameBytes)
{
    ZANTimeline* a = Scene(0, 6);
    ZANTimeline* b = Scene(1, 4);
    MJAutoInterface2<ZANPublishTestObject> box = Object("Box");
    box->SetExportName(true, nullptr);
    MJAutoInterface2<ZANObjectInstance> clicker =
        Instance(a, box, {ZANPublishHold(0, 2, 10, 20), ZANPublishHide(2, 2), ZANPublishHold(4, 2)},
                 "Clicker");
    AddHandler(clicker, 2, "down");
    // With an export, a button, a layered effect, a frame script and a repeat counter, the project
    // lets character numbers, depths and scripts all be compared between the two runs.
    MJAutoInterface2<ZANEffect> layered(new ZANPublishTestEffect(2, 1));
    layered->InsertPlacement(ZANPublishPlacement(1, 50, 50), 0, nullptr);
    layered->SetEffectLength(3, nullptr);
    Instance(a, Object("Ball"), {layered});
    Instance(b, box, {ZANPublishHold(0, 4)});
    AddFrameTrace(b, 3, "end");
    SetRepeatCount(2);
    for (bool compress : {false, true})
    {
        SCOPED_TRACE(compress ? "compressed" : "uncompressed");
        m_file.GetPublishOptions().CompressMovie = compress;
        ASSERT_TRUE(PublishTo(Path("first.swf"))) << ReportText();
        ASSERT_TRUE(PublishTo(Path("second.swf"))) << ReportText();
        const std::vector<char> first = Bytes(Path("first.swf"));
        // Bytes() gives an empty vector for a file it cannot open, and two of those would compare
        // equal.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, Bytes(Path("second.swf")));
    }
}

TEST_F(ZANFilePublishTest, TheIndependentPlayerPlaysTheRepeatCounterToItsEnd)
{
    if (access("/usr/bin/chromium", X_OK) != 0)
        GTEST_SKIP() << "chromium is missing (tools/install-deps.sh installs it)";
    // Two scenes; the last frame traces before the counter runs.
    ZANTimeline* a = Scene(0, 3);
    ZANTimeline* b = Scene(1, 2);
    Instance(a, Object("Box"), {ZANPublishHold(0, 3)});
    AddFrameTrace(a, 0, "start");
    AddFrameTrace(b, 1, "end");
    SetRepeatCount(3);
    ZANMovieProperties properties = m_file.GetMovieProperties();
    // Three passes of 5 frames are 15 frames: half a second at 30 a second, against 1.25 seconds
    // at the rate of 12 seen in the tests above.
    properties.SetFrameRate(30);
    m_file.SetMovieProperties(properties, nullptr);
    m_file.GetPublishOptions().CompressMovie = true;
    ASSERT_TRUE(PublishTo(Path("played.swf"))) << ReportText();

    std::string output;
    const int code =
        RunNode({(Tools() / "swftrace.mjs").string(), Path("played.swf"), "6"}, output);
    if (code == 77)
        GTEST_SKIP() << "the player cannot run here";
    ASSERT_EQ(code, 0) << output;
    // Three passes, and then the movie stands still.
    EXPECT_EQ(output, "start\nend\nstart\nend\nstart\nend\n");
}

} // namespace
