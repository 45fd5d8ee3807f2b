// Whole movies published with the actions on their frames, read back by the
// independent parser and action decoder and played by the independent player
// (tools/swfcheck). Tests skip what needs a tool that is not installed.

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoFrameAction.h"
#include "basic-actions/ZANGotoURLAction.h"
#include "basic-actions/ZANPlayAction.h"
#include "basic-actions/ZANPlaySoundAction.h"
#include "basic-actions/ZANScriptAction.h"
#include "basic-actions/ZANScriptOptions.h"
#include "basic-actions/ZANStopAction.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/tests/ZANMediaTestFiles.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANSWFCheck.h"
#include "flash/MJFAction.h"
#include "flash/MJSWFScript.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" void ZANRegister();

namespace
{
using Properties = ZANGotoFrameActionProperties;

// Traces its text when its frame plays: the test's way of seeing where the
// player went. Not registered; it only publishes.
class TraceAction : public ZANBasicAction<TraceAction, ZANNoActionProperties>
{
public:
    TraceAction() = default;
    explicit TraceAction(std::string text) : m_text(std::move(text)) {}

    const ZANActionInfo& GetObjectFactory() const override
    {
        static const MJOSGUID guid = {
            0x7A1C0E55, 0x2B44, 0x4E0B, {0x9C, 0x11, 0x52, 0x0D, 0x6E, 0x3A, 0x81, 0x07}};
        static const ZANActionInfo info(guid, &Create, "Trace", ZANBasicActionsBitmapIcons, 0, 0,
                                        &ZANGetBasicActionsModule());
        return info;
    }
    MJString GetDescription() const override { return "Trace"; }
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions, MJFlash::MJSWFFrame*,
                 MJAutoInterface2<ZANObjectInstance>) override
    {
        MJFlash::MJSWFScript script(context.GetMovie().GetVersion(), m_text.c_str(), "", nullptr);
        MJString errors;
        EXPECT_TRUE(script.TransferActionRecords(actions, errors))
            << static_cast<const char*>(errors);
    }

private:
    static ZANAction* Create() { return new TraceAction; }
    std::string m_text;
};

class ZANBasicActionsSWFTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        ZANRegister();
        m_file = std::make_unique<ZANFile>();
    }
    void TearDown() override
    {
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // Scenes of the given frame counts, each named "Scene n".
    void MakeScenes(const std::vector<int>& frames)
    {
        for (int s = 0; s < static_cast<int>(frames.size()); ++s)
        {
            if (s >= m_file->GetTotalScenes())
            {
                MJAutoInterface2<ZANScene> scene(new ZANScene(m_file.get()));
                scene->SetSceneName(("Scene " + std::to_string(s + 1)).c_str(), nullptr);
                m_file->InsertScene(scene, s, nullptr);
            }
            ZANTimeline* timeline = m_file->GetScene(s)->GetTimeline();
            timeline->ResizeFrames(frames[s] - timeline->GetTotalFrames(), nullptr);
        }
    }
    template <typename Action>
    MJAutoInterface2<Action> Add(int scene, int frame, MJAutoInterface2<Action> action = {})
    {
        if (!action)
            action = MJAutoInterface2<Action>(new Action);
        ZANActionList& list =
            m_file->GetScene(scene)->GetTimeline()->GetFrame(frame)->GetActionList();
        list.InsertAction(MJAutoInterface2<ZANAction>(action), list.GetTotalActions(), nullptr);
        return action;
    }
    void Trace(int scene, int frame, const std::string& script)
    {
        Add<TraceAction>(scene, frame, MJAutoInterface2<TraceAction>(new TraceAction(script)));
    }
    void Jump(int scene, int frame, int type, int target = -1, int targetFrame = 0)
    {
        Properties jump;
        jump.m_type = type;
        jump.m_play = true;
        jump.m_frame = targetFrame;
        if (target >= 0)
            jump.m_scene = m_file->GetScene(target);
        Add<ZANGotoFrameAction>(scene, frame)->SetProperties(jump, nullptr);
    }

    // The whole movie published as the preview publishes it, then handed to
    // the checker.
    std::unique_ptr<ZANSWFCheck> Publish(const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        MJReportList report;
        EXPECT_TRUE(
            m_file->PublishPreview(path.c_str(), nullptr, &report, ZANFile::PublishModePreview));
        EXPECT_EQ(report.GetTotalItems(), 0);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        EXPECT_FALSE(bytes.empty());
        return std::make_unique<ZANSWFCheck>(path + ".checked.swf", bytes);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    ZANMediaTestFolder m_folder;
};

// A record too long for the movie is refused with the action and the frame
// it comes from named.
TEST_F(ZANBasicActionsSWFTest, AnActionTooLongForTheMovieIsNamedWithItsFrame)
{
    MakeScenes({3});
    ZANGotoURLActionProperties link;
    link.m_url = ("http://example.org/" + std::string(100000, 'a')).c_str();
    Add<ZANGotoURLAction>(0, 2)->SetProperties(link, nullptr);
    MJReportList report;
    EXPECT_FALSE(m_file->PublishPreview(m_folder.Path("long.swf").c_str(), nullptr, &report,
                                        ZANFile::PublishModePreview));
    std::string text;
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level;
        text += std::string(report.GetReportItem(i, level)) + "\n";
    }
    EXPECT_NE(text.find("is longer than 65535 bytes (the action \"Go to URL\" in frame 3)."),
              std::string::npos)
        << text;
}

TEST_F(ZANBasicActionsSWFTest, JumpsSoundAndPageOfAPublishedMovieReadBackAndPlayInOrder)
{
    // Movie frames 1–3, 4–5 and 6–8. Scene 1 goes on to the next scene, scene
    // 2's last frame to scene 3's second; the last frame starts a sound of
    // one second, traces its length, opens a page and stops.
    MakeScenes({3, 2, 3});
    const std::string wave = m_folder.Path("ding.wav");
    ZANMediaTestFolder::WriteBytes(wave, ZANMediaTestFolder::MakeWav(11025, 1, 11025));
    Trace(0, 0, "trace(1);");
    Jump(0, 0, Properties::NextScene);
    Trace(1, 0, "trace(4);");
    Trace(1, 1, "trace(5);");
    Jump(1, 1, Properties::FrameByIndex, 2, 2);
    Trace(2, 1, "trace(7);");
    Jump(2, 1, Properties::NextFrame);
    Trace(2, 2, "trace(8);");
    ZANPlaySoundActionProperties sound;
    sound.m_sound.SetExternal(wave.c_str());
    Add<ZANPlaySoundAction>(2, 2)->SetProperties(sound, nullptr);
    Trace(2, 2, "trace(snd.duration);");
    ZANGotoURLActionProperties link;
    link.m_url = "http://example.org/page.html";
    Add<ZANGotoURLAction>(2, 2)->SetProperties(link, nullptr);
    Add<ZANStopAction>(2, 2);
    Add<ZANPlayAction>(2, 0);

    std::unique_ptr<ZANSWFCheck> check = Publish("jumps.swf");
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (npm ci in tools/swfcheck)";
    // One action list per frame that has actions, in the order the frame
    // lists them: the jump to the next scene pushes movie frame 4, the jump
    // to scene 3's second frame movie frame 7, the URL goes out as typed.
    auto push = [](const char* type, const char* value)
    {
        return std::string(R"({"action":"Push","values":[{"type":")") + type + R"(","value":)" +
               value + "}]}";
    };
    const std::string jump = R"({"action":"GotoFrame2","play":true,"sceneBias":0})";
    EXPECT_EQ(
        check->Expect(
            {{"header.frameCount", "8"},
             {"tagCodes", "[9,12,1,1,1,12,1,12,1,12,1,12,1,14,56,12,1,0]"},
             {"tags.1.actions.2", push("Sint32", "4")},
             {"tags.1.actions.3", jump},
             {"tags.7.actions.2", push("Sint32", "7")},
             {"tags.7.actions.3", jump},
             {"tags.9.actions", R"([{"action":"Play"}])"},
             {"tags.11.actions.2", R"({"action":"NextFrame"})"},
             {"tags.15.actions.20",
              R"({"action":"GetUrl","url":"http://example.org/page.html","target":"_blank"})"},
             {"tags.15.actions.21", R"({"action":"Stop"})"},
             {"tags.15.actions.length", "22"}}),
        "");

    // The sound: the WAVE as it is (format 3, little-endian PCM), exported
    // before the last frame under the name its script attaches.
    EXPECT_EQ(check->Expect({{"tags.13.soundType", "0"},
                             {"tags.13.soundSize", "16"},
                             {"tags.13.soundRate", "11000"},
                             {"tags.13.format", "3"},
                             {"tags.13.sampleCount", "11025"},
                             {"tags.14.assets", R"([{"id":1,"name":"PlaySound"}])"},
                             {"tags.15.actions.5",
                              R"({"action":"Push","values":[{"type":"String","value":"PlaySound"},)"
                              R"({"type":"Sint32","value":1},{"type":"String","value":"snd"}]})"}}),
              "");

    // One player start for the whole movie: the frames trace in the order
    // the jumps take, the sound's length in milliseconds, the page asked for.
    const ZANSWFCheck::Played played = check->Play(7);
    if (played.skipped)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(played.status, 0) << played.errors;
    const std::vector<std::string> expected = {
        "1", "4", "5", "7", "8", "1000", "getURL http://example.org/page.html _blank"};
    EXPECT_EQ(played.lines, expected) << played.errors;
}

// A frame script that includes a file from the folder set on the "Script"
// page of Options: read back, and played in the order it traces.
TEST_F(ZANBasicActionsSWFTest, AFrameScriptWithAnIncludedFilePlaysWhatItTraces)
{
    MakeScenes({2});
    const std::string folder = m_folder.Path("include");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/greet.as") << "function greet() {\n  trace(\"included\");\n}\n";
    m_app->GetOptionsManager().Initialise();
    {
        MJWnd parent;
        ASSERT_TRUE(
            parent.CreateEx(0, ClassName, "", MJWS::Popup, MJDrawRect(0, 0, 600, 400), nullptr, 0));
        MJAutoPtr2<ZANOptionsEditControl> page;
        ZANScriptOptions::Get()->CreateEditControl(0, page);
        ASSERT_TRUE(page->CreateEditControlWindow(&parent));
        page->GetEditControlWindow()
            ->GetDlgItem(ZANScriptOptionsEditControl::ms_folder_id)
            ->SetWindowText(folder);
        MJEditor::MJUpdateHintList hints;
        page->UpdateOptions(hints);
    }
    Add<ZANScriptAction>(0, 0)->ReplaceScriptText(
        0, "", "#include \"greet.as\"\r\ntrace(\"one\");\r\ntrace(1 + 2);\r\ngreet();\r\nstop();",
        nullptr);
    std::unique_ptr<ZANSWFCheck> check = Publish("script.swf");
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (npm ci in tools/swfcheck)";
    EXPECT_EQ(check->Expect(
                  {{"header.frameCount", "2"}, {"tags.1.actions.0.action", R"("DefineFunction")"}}),
              "")
        << check->Dump();
    const ZANSWFCheck::Played played = check->Play(3);
    if (played.skipped)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(played.status, 0) << played.errors;
    const std::vector<std::string> expected = {"one", "3", "included"};
    EXPECT_EQ(played.lines, expected) << played.errors;
}
} // namespace
