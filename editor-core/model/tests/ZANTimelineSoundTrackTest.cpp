#include "editor-core/model/ZANTimelineSoundTrack.h"

#include "basic/MJReport.h"
#include "editor-core/host/tests/ZANMediaTestFiles.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/model/tests/ZANSWFCheck.h"
#include "flash/MJSWFScript.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFSprite.h"
#include "platform/os/MJOSFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A timeline of its own (a sprite's, say), with its storage steps in reach.
class TrackTimeline : public ZANTimeline
{
public:
    TrackTimeline() { InsertFrames(1, 0, nullptr); }
    ~TrackTimeline() override { CleanUp(); }

    ZANFile* GetFile() override { return nullptr; }
    MJDrawSize GetMovieSize() override { return MJDrawSize(); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(); }
    bool TestRemoved(bool) const override { return false; }

    using ZANTimeline::ReadSoundTrack;
    using ZANTimeline::WriteSoundTrack;
};

MJAutoPtr2<ZANTimelineSoundTrack> NewTrack(const char* path)
{
    MJAutoPtr2<ZANTimelineSoundTrack> track(new ZANTimelineSoundTrack());
    track->SetSoundResource(MJResourceIdentifier(path), nullptr);
    return track;
}

std::string TrackFile(const ZANTimeline& timeline)
{
    const ZANTimelineSoundTrack* track = timeline.GetSoundTrack();
    if (track == nullptr)
        return "none";
    EXPECT_EQ(track->GetTimeline(), &timeline);
    return static_cast<const char*>(track->GetSoundResource().GetFilename());
}

// The kinds of the timeline hints in the command, in order.
std::vector<int> HintKinds(const MJEditor::MJCommand& command, const ZANTimeline* timeline)
{
    std::vector<int> kinds;
    const MJEditor::MJUpdateHintList& hints = command.GetUpdateHintList();
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        auto* hint = dynamic_cast<const ZANTimelineUpdateHint*>(hints.GetHint(i, reversed));
        EXPECT_NE(hint, nullptr);
        if (hint == nullptr)
            continue;
        EXPECT_EQ(hint->GetTimeline(), timeline);
        kinds.push_back(hint->GetType());
    }
    return kinds;
}

const std::vector<int> kOneChange = {ZANTimelineUpdateHint::SoundTrackChanged};
} // namespace

TEST(ZANTimelineSoundTrackTest, ChangingTheSoundUndoesAndRedoes)
{
    TrackTimeline timeline;
    MJAutoPtr2<ZANTimelineSoundTrack> made = NewTrack("/music/a.wav");
    timeline.InsertSoundTrack(made, nullptr);
    EXPECT_FALSE(made);
    ZANTimelineSoundTrack* track = timeline.GetSoundTrack();

    MJEditor::MJCommand command;
    track->SetSoundResource(MJResourceIdentifier("/music/b.wav"), &command);
    EXPECT_EQ(TrackFile(timeline), "/music/b.wav");
    EXPECT_EQ(HintKinds(command, &timeline), kOneChange);
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(TrackFile(timeline), "/music/a.wav");
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(TrackFile(timeline), "/music/b.wav");
    command.Commit();

    // Without a command: replaced, and nobody is told.
    track->SetSoundResource(MJResourceIdentifier(7), nullptr);
    EXPECT_TRUE(track->GetSoundResource().IsInternal());

    // Copies take both fields.
    ZANTimelineSoundTrack copy(*track);
    EXPECT_EQ(copy.GetTimeline(), &timeline);
    EXPECT_EQ(copy.GetSoundResource(), MJResourceIdentifier(7));
}

TEST(ZANTimelineSoundTrackTest, InsertingAndRemovingTracksUndoes)
{
    TrackTimeline timeline;
    EXPECT_EQ(TrackFile(timeline), "none");
    {
        MJEditor::MJCommand command;
        MJAutoPtr2<ZANTimelineSoundTrack> made = NewTrack("/a.wav");
        timeline.InsertSoundTrack(made, &command);
        EXPECT_FALSE(made);
        EXPECT_EQ(TrackFile(timeline), "/a.wav");
        EXPECT_EQ(HintKinds(command, &timeline), kOneChange);
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(TrackFile(timeline), "none");
        ASSERT_TRUE(command.Do());
        command.Commit();
    }
    {
        // A second track in place of the first: undo brings the first back.
        MJEditor::MJCommand command;
        MJAutoPtr2<ZANTimelineSoundTrack> made = NewTrack("/b.wav");
        timeline.InsertSoundTrack(made, &command);
        EXPECT_EQ(TrackFile(timeline), "/b.wav");
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(TrackFile(timeline), "/a.wav");
        ASSERT_TRUE(command.Do());
        EXPECT_EQ(TrackFile(timeline), "/b.wav");
        command.Commit();
    }
    {
        // Removed under a command: the action keeps the track, out stays as
        // it was.
        MJEditor::MJCommand command;
        MJAutoPtr2<ZANTimelineSoundTrack> out = NewTrack("/kept.wav");
        timeline.RemoveSoundTrack(out, &command);
        EXPECT_EQ(TrackFile(timeline), "none");
        ASSERT_TRUE(out);
        EXPECT_STREQ(out->GetSoundResource().GetFilename(), "/kept.wav");
        EXPECT_EQ(HintKinds(command, &timeline), kOneChange);
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(TrackFile(timeline), "/b.wav");
        command.Commit();
    }
    // Without a command the track comes out to the caller, detached.
    MJAutoPtr2<ZANTimelineSoundTrack> out;
    timeline.RemoveSoundTrack(out, nullptr);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetTimeline(), nullptr);
    EXPECT_EQ(TrackFile(timeline), "none");
    // Nothing to remove: nothing recorded.
    MJEditor::MJCommand empty;
    timeline.RemoveSoundTrack(out, &empty);
    EXPECT_EQ(empty.GetUpdateHintList().GetTotalHints(), 0);
    EXPECT_TRUE(out);
}

TEST(ZANTimelineSoundTrackTest, StorageRoundTripAndADamagedRecord)
{
    ZANMediaTestFolder folder;
    const std::string path = folder.Path("tracks.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        TrackTimeline with;
        MJAutoPtr2<ZANTimelineSoundTrack> made = NewTrack("/music/a b.wav");
        with.InsertSoundTrack(made, nullptr);
        TrackTimeline without;
        with.WriteSoundTrack(&file);
        without.WriteSoundTrack(&file);
        {
            // A track flag with no track folder after it.
            ZANStructuredFolder damaged(file, 0);
            file.WriteUInt(1);
        }
        file.WriteInt(42);
        file.Close();
    }

    ZANStructuredFile file(nullptr);
    MJReportList report;
    ASSERT_TRUE(file.OpenRead(path.c_str(), &report));
    TrackTimeline first;
    first.ReadSoundTrack(&file);
    EXPECT_EQ(TrackFile(first), "/music/a b.wav");
    TrackTimeline second;
    MJAutoPtr2<ZANTimelineSoundTrack> old = NewTrack("/old.wav");
    second.InsertSoundTrack(old, nullptr);
    second.ReadSoundTrack(&file);
    EXPECT_EQ(TrackFile(second), "none");
    EXPECT_EQ(report.GetTotalItems(), 0);

    TrackTimeline third;
    third.ReadSoundTrack(&file);
    EXPECT_EQ(TrackFile(third), "none");
    ASSERT_EQ(report.GetTotalItems(), 1);
    MJReport::ReportLevel level;
    EXPECT_STREQ(report.GetReportItem(0, level),
                 "A damaged sound track was left out of the project");
    // Reading goes on after the damaged record.
    int after = 0;
    file.ReadInt(after);
    EXPECT_EQ(after, 42);
    file.Close();
}

namespace
{
// A project of scenes with the given frame counts and a movie laid out for it
// as the publishing walk lays it out: every scene's frames before anything is
// placed.
class ZANSoundPublishTest : public ::testing::Test
{
protected:
    static constexpr int kRate = 12;

    void MakeProject(const std::vector<int>& frames)
    {
        for (size_t i = 0; i < frames.size(); ++i)
        {
            if (i > 0)
            {
                MJAutoInterface2<ZANScene> scene(new ZANScene(&m_file));
                m_file.InsertScene(scene, static_cast<int>(i), nullptr);
            }
            Timeline(static_cast<int>(i))->InsertFrames(frames[i] - 1, 0, nullptr);
        }
        m_movie.SetFrameRate(kRate);
        // Version 5 keeps the clip events' flags in the 16 bits the
        // independent parser reads.
        m_movie.SetVersion(5);
        m_movie.SetWidth(100);
        m_movie.SetHeight(100);
    }

    ZANTimeline* Timeline(int scene) { return m_file.GetScene(scene)->GetTimeline(); }

    // A sound of the given length in movie frames, on the scene's timeline.
    ZANTimelineSoundTrack* AddSound(int scene, int frames, const char* name = "sound.wav")
    {
        ZANMediaTestFolder::WriteBytes(
            m_folder.Path(name), ZANMediaTestFolder::MakeWav(11025, 1, frames * 11025 / kRate));
        MJAutoPtr2<ZANTimelineSoundTrack> track = NewTrack(m_folder.Path(name).c_str());
        Timeline(scene)->InsertSoundTrack(track, nullptr);
        return Timeline(scene)->GetSoundTrack();
    }

    // Publishes every track of the scenes in range, scene by scene.
    void Publish(MJAutoInterface2<ZANScene> only = {})
    {
        std::vector<int> scenes;
        for (int i = 0; i < m_file.GetTotalScenes(); ++i)
            if (!only || m_file.GetScene(i).Get() == only.Get())
                scenes.push_back(i);
        for (int index : scenes)
        {
            MJFlash::MJSWFSequence* sequence = m_movie.AddScene();
            for (int f = 0; f < Timeline(index)->GetTotalFrames(); ++f)
                sequence->AddFrame()->SetSimpleMode();
        }
        ZANPublishContext context(m_movie, only);
        for (size_t k = 0; k < scenes.size(); ++k)
        {
            ZANTimelineSoundTrack* track = Timeline(scenes[k])->GetSoundTrack();
            MJFlash::MJSWFSequence* next =
                k + 1 < scenes.size() ? m_movie.GetScene(static_cast<int>(k + 1)) : nullptr;
            if (track != nullptr)
                track->Publish(context, m_movie.GetScene(static_cast<int>(k)), next);
        }
    }

    ~ZANSoundPublishTest() override
    {
        // The project's scenes hold cycles until they are let go.
        while (m_file.GetTotalScenes() > 0)
            m_file.RemoveScene(0, nullptr)->CleanUp();
    }

    ZANMediaTestFolder m_folder;
    ZANFile m_file;
    MJSWFEditorMovie m_movie;
};
} // namespace

TEST_F(ZANSoundPublishTest, WhereEachScenesSoundPlays)
{
    MakeProject({4, 3, 2});
    AddSound(0, 10, "one.wav");
    ZANTimelineSoundTrack* second = AddSound(1, 10, "two.wav");
    ZANTimelineSoundTrack* third = AddSound(2, 10, "three.wav");

    struct Case
    {
        const char* name;
        ZANTimelineSoundTrack* track;
        int only; // the scene published alone, -1 for the movie
        bool sprite;
        int start;
    };
    const Case cases[] = {
        {"first scene", Timeline(0)->GetSoundTrack(), -1, false, 0},
        {"second scene", second, -1, true, 4},
        {"third scene", third, -1, true, 7},
        {"second scene alone", second, 1, true, 0},
        {"second scene while the third is published", second, 2, true, 4},
    };
    for (const Case& test : cases)
    {
        ZANPublishContext context(m_movie, test.only < 0 ? MJAutoInterface2<ZANScene>()
                                                         : m_file.GetScene(test.only));
        int start = -1;
        EXPECT_EQ(test.track->PublishOnSprite(context, start), test.sprite) << test.name;
        EXPECT_EQ(start, test.start) << test.name;
    }

    ZANPublishContext context(m_movie, {});
    int start = -1;
    // A sprite's timeline, and a scene the project no longer lists.
    TrackTimeline sprite;
    MJAutoPtr2<ZANTimelineSoundTrack> made = NewTrack("x.wav");
    sprite.InsertSoundTrack(made, nullptr);
    EXPECT_FALSE(sprite.GetSoundTrack()->PublishOnSprite(context, start));
    EXPECT_EQ(start, 0);
    MJAutoInterface2<ZANScene> gone = m_file.RemoveScene(1, nullptr);
    start = -1;
    EXPECT_FALSE(second->PublishOnSprite(context, start));
    EXPECT_EQ(start, 0);
    gone->CleanUp();
}

TEST_F(ZANSoundPublishTest, ScenesStreamInTheMainTimelineOrInASyncedSprite)
{
    // Scene 1 streams 4 frames in the main timeline; scene 2's longer sound is
    // cut at its 3 frames, in the sprite; scene 3's short one fills 1 of 3.
    MakeProject({4, 3, 3});
    AddSound(0, 4, "one.wav");
    AddSound(1, 10, "two.wav");
    AddSound(2, 1, "three.wav");
    Publish();

    // The last frame tells where the third scene's sprite stands: in step,
    // it shows its own third frame.
    MJFlash::MJSWFScript script(
        m_movie.GetVersion(), "trace('sprite ' + _MJ_sound_track_sprite._currentframe);\nstop();\n",
        "end", nullptr);
    MJString errors;
    ASSERT_TRUE(script.TransferActionRecords(m_movie.GetScene(2)->GetFrame(2)->GetFrameActionList(),
                                             errors))
        << errors;

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(m_movie.WriteMovie(bytes)) << m_movie.GetErrorText();

    ZANSWFCheck check(m_folder.Path("sound.swf"), bytes);
    if (!check.HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    // Main timeline: 4 + 3 + 3 frames; scene 1's stream head and one block in
    // each of its frames; the sprite defined before scene 2's first frame,
    // placed there at 12321 with its name and its enter-frame script, removed
    // in scene 3's first frame, where scene 3's own sprite is placed again.
    EXPECT_EQ(check.Expect({{"header.frameCount", "10"},
                            {"tagCodes", "[9,45,19,1,19,1,19,1,19,1,"
                                         "39,26,1,1,1,"
                                         "39,28,26,1,1,12,1,0]"}}),
              "");
    // The sprites: as many frames as their scenes, their own stream heads, and
    // blocks as far as each sound reaches.
    const std::string head = "\"SoundStreamHead\"";
    const std::string block = "\"SoundStreamBlock\"";
    const std::string show = "\"ShowFrame\"";
    EXPECT_EQ(check.Expect({{"tags.10.type", "\"DefineSprite\""},
                            {"tags.10.frameCount", "3"},
                            {"tags.10.tags.0.type", head},
                            {"tags.10.tags.1.type", block},
                            {"tags.10.tags.2.type", show},
                            {"tags.10.tags.3.type", block},
                            {"tags.10.tags.4.type", show},
                            {"tags.10.tags.5.type", block},
                            {"tags.10.tags.6.type", show},
                            {"tags.10.tags.length", "7"},
                            {"tags.15.type", "\"DefineSprite\""},
                            {"tags.15.frameCount", "3"},
                            {"tags.15.tags.0.type", head},
                            {"tags.15.tags.1.type", block},
                            {"tags.15.tags.2.type", show},
                            {"tags.15.tags.3.type", show},
                            {"tags.15.tags.length", "5"}}),
              "");
    // Placed at 12321 under its name with one enter-frame handler; the second
    // scene's sprite removed in the third scene's first frame before that
    // scene's own is placed.
    for (const char* tag : {"tags.11", "tags.17"})
    {
        const std::string at = tag;
        EXPECT_EQ(check.Expect({{at + ".type", "\"PlaceObject\""},
                                {at + ".depth", "12321"},
                                {at + ".name", "\"_MJ_sound_track_sprite\""},
                                {at + ".clipActions.length", "1"},
                                {at + ".clipActions.0.events.enterFrame", "true"},
                                {at + ".clipActions.0.events.load", "false"}}),
                  "")
            << tag;
    }
    EXPECT_EQ(check.Expect({{"tags.16.type", "\"RemoveObject\""}, {"tags.16.depth", "12321"}}), "");
    // The sync scripts, each with the movie frame its scene starts at.
    EXPECT_EQ(
        check.Expect({{"tags.11.clipActions.0.actions.4",
                       R"({"action":"Push","values":[{"type":"Sint32","value":4}]})"},
                      {"tags.17.clipActions.0.actions.4",
                       R"({"action":"Push","values":[{"type":"Sint32","value":7}]})"},
                      {"tags.17.clipActions.0.actions.19",
                       R"({"action":"Push","values":[{"type":"String","value":"gotoAndPlay"}]})"},
                      {"tags.17.clipActions.0.actions.length", "22"}}),
        "");

    const ZANSWFCheck::Played played = check.Play(1);
    if (played.skipped)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(played.status, 0) << played.errors;
    EXPECT_EQ(played.lines, std::vector<std::string>{"sprite 3"}) << played.errors;
}

TEST_F(ZANSoundPublishTest, OddCasesOfPublishing)
{
    // The second scene alone: still in the sprite, in step from frame 0. The
    // third scene's track names a file that is no sound, the first one's a
    // file that is not there: neither publishes anything.
    MakeProject({2, 2, 2});
    ZANMediaTestFolder::WriteBytes(m_folder.Path("noise.wav"), {'R', 'I', 'F', 'F', 1, 2, 3});
    MJAutoPtr2<ZANTimelineSoundTrack> broken = NewTrack(m_folder.Path("noise.wav").c_str());
    Timeline(2)->InsertSoundTrack(broken, nullptr);
    MJAutoPtr2<ZANTimelineSoundTrack> missing = NewTrack(m_folder.Path("missing.wav").c_str());
    Timeline(0)->InsertSoundTrack(missing, nullptr);
    AddSound(1, 2);

    {
        Publish(m_file.GetScene(1));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(m_movie.WriteMovie(bytes)) << m_movie.GetErrorText();
        ZANSWFCheck check(m_folder.Path("alone.swf"), bytes);
        if (!check.HasParser())
            GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
        EXPECT_EQ(check.Expect({{"tagCodes", "[9,39,26,1,1,0]"},
                                {"tags.1.frameCount", "2"},
                                {"tags.2.depth", "12321"},
                                {"tags.2.clipActions.0.actions.4",
                                 R"({"action":"Push","values":[{"type":"Sint32","value":0}]})"}}),
                  "");
    }

    // The whole movie: only the second scene's sprite; nothing of the others.
    MJSWFEditorMovie movie;
    movie.SetFrameRate(kRate);
    movie.SetVersion(5);
    std::vector<MJFlash::MJSWFSequence*> scenes;
    for (int i = 0; i < 3; ++i)
    {
        scenes.push_back(movie.AddScene());
        scenes.back()->AddFrame();
        scenes.back()->AddFrame();
    }
    ZANPublishContext context(movie, {});
    MJReportList report;
    context.SetReport(&report);
    Timeline(0)->GetSoundTrack()->Publish(context, scenes[0], scenes[1]);
    Timeline(2)->GetSoundTrack()->Publish(context, scenes[2], nullptr);
    // Neither track goes silently: each one left out is told, by its file.
    ASSERT_EQ(report.GetTotalItems(), 2);
    for (int i = 0; i < 2; ++i)
    {
        MJReport::ReportLevel level;
        const std::string text = static_cast<const char*>(report.GetReportItem(i, level));
        EXPECT_NE(text.find(i == 0 ? "missing.wav" : "noise.wav"), std::string::npos) << text;
        EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes)) << movie.GetErrorText();
    ZANSWFCheck check(m_folder.Path("none.swf"), bytes);
    EXPECT_EQ(check.Expect({{"tagCodes", "[9,1,1,1,1,1,1,0]"}}), "");
}

TEST_F(ZANSoundPublishTest, ASpritesTrackStreamsInTheSpriteItself)
{
    MakeProject({1});
    AddSound(0, 5);
    TrackTimeline timeline;
    MJAutoPtr2<ZANTimelineSoundTrack> track = NewTrack(m_folder.Path("sound.wav").c_str());
    timeline.InsertSoundTrack(track, nullptr);

    MJAutoInterface2<MJFlash::MJSWFSprite> sprite(new MJFlash::MJSWFSprite());
    for (int i = 0; i < 3; ++i)
        sprite->AddFrame();
    MJFlash::MJSWFSequence* main = m_movie.AddScene();
    main->AddFrame()->PlaceObject(sprite.Get(), 1, MJFlash::MJSWFTransformation(), -1, -1, "",
                                  MJFlash::MJSWFColourTransformation());
    ZANPublishContext context(m_movie, {});
    timeline.GetSoundTrack()->Publish(context, sprite->GetSequence(), main);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(m_movie.WriteMovie(bytes)) << m_movie.GetErrorText();
    ZANSWFCheck check(m_folder.Path("sprite.swf"), bytes);
    if (!check.HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    // No second sprite and nothing removed: the blocks are the sprite's own,
    // cut at its three frames.
    EXPECT_EQ(check.Expect({{"tagCodes", "[9,39,26,1,0]"},
                            {"tags.1.tags.length", "7"},
                            {"tags.1.tags.0.type", "\"SoundStreamHead\""},
                            {"tags.1.tags.5.type", "\"SoundStreamBlock\""}}),
              "");
}

namespace
{
using ZANSoundTrackFilePublishTest = ZANPublishTest;
} // namespace

TEST_F(ZANSoundTrackFilePublishTest, APublishedProjectPlaysEachScenesSound)
{
    // Scenes of 4, 3 and 2 frames; the first two have sounds long enough for
    // their scenes, the third none; the movie stops at its end and traces
    // where the second scene's sprite stood when it left.
    ZANTimeline* scenes[] = {Scene(0, 4), Scene(1, 3), Scene(2, 2)};
    SetVersion(5);
    SetRepeatCount(1);
    for (int i = 0; i < 2; ++i)
    {
        const std::string name = Path(i == 0 ? "one.wav" : "two.wav");
        ZANMediaTestFolder::WriteBytes(name, ZANMediaTestFolder::MakeWav(11025, 1, 5 * 11025 / 12));
        MJAutoPtr2<ZANTimelineSoundTrack> track = NewTrack(name.c_str());
        scenes[i]->InsertSoundTrack(track, nullptr);
    }
    AddFrameTrace(scenes[2], 1, "end");

    const std::string path = Path("sound.swf");
    ASSERT_TRUE(PublishTo(path)) << ReportText();
    EXPECT_EQ(ReportText(), "");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(MJOSFile::ReadWholeFile(path, bytes));
    ZANSWFCheck check(path, bytes);
    // Scene 1 streams in the main timeline, one block a frame; scene 2's
    // sprite is defined and placed in its first frame and removed in scene 3's.
    EXPECT_EQ(check.Expect({{"header.frameCount", "9"},
                            {"tagCodes", "[9,45,19,1,19,1,19,1,19,1,39,26,1,1,1,28,1,12,1,0]"},
                            {"tags.10.frameCount", "3"},
                            {"tags.10.tags.length", "7"},
                            {"tags.11.depth", "12321"},
                            {"tags.11.name", "\"_MJ_sound_track_sprite\""},
                            {"tags.11.clipActions.0.events.enterFrame", "true"},
                            {"tags.11.clipActions.0.actions.4",
                             R"({"action":"Push","values":[{"type":"Sint32","value":4}]})"},
                            {"tags.15.depth", "12321"}}),
              "");
    const ZANSWFCheck::Played played = check.Play(1);
    if (played.skipped)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(played.status, 0) << played.errors;
    EXPECT_EQ(played.lines, std::vector<std::string>{"end"}) << played.errors;
}
