// The actions plug-in: its types in the registry, the records of each action
// type in the project file and under undo, the SWF action records each
// publishes, and the property pages in windows of the headless desktop.

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoFrameAction.h"
#include "basic-actions/ZANGotoFrameEditControl.h"
#include "basic-actions/ZANGotoURLAction.h"
#include "basic-actions/ZANGotoURLEditControl.h"
#include "basic-actions/ZANPlayAction.h"
#include "basic-actions/ZANPlaySoundAction.h"
#include "basic-actions/ZANPlaySoundEditControl.h"
#include "basic-actions/ZANScriptAction.h"
#include "basic-actions/ZANStopAction.h"
#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "controls/MJIntegerEditBox.h"
#include "controls/testing/MJLabelFit.h"
#include "editor-core/base/MJRegisteredObjectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANResourceIterator.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Puts each action type through registration, publishing, saving, undo and its property page,
// against a real editor application and a small project. One fixture builds the application and a
// project of three scenes, adds actions to frames and turns what a single action publishes into
// bytes, which the tests compare with records written out by hand. A second fixture adds a parent
// window, opens a page on an action and passes the project's change hints on to it, so a page can
// be driven by control messages and checked against the action and the undo list. Both depend on
// teardown running in the reverse order of setup.
extern "C" void ZANRegister();

namespace
{
using Bytes = std::vector<uint8_t>;
using Properties = ZANGotoFrameActionProperties;

// Serialises a list the way a movie of the given version would, so that tests compare finished
// bytes and not record objects. The version matters because it decides how values are encoded: the
// expected bytes in these tests are those of version 6. A failed write is recorded without
// stopping the test, and whatever was written so far is still returned.
Bytes Encode(const MJFlash::MJFActionList& list, int version = 6)
{
    MJFlash::MJSWFFile file(version);
    MJFlash::MJSWFBitWriter out;
    EXPECT_TRUE(list.WriteTo(file, out, false)) << static_cast<const char*>(file.GetError());
    return out.GetBytes();
}

// The push of the 1-based frame N as the writer gives an integral number in
// a version 6 movie, then GotoFrame2 with the play flag.
Bytes JumpBytes(int frame, bool play)
{
    // Converted to unsigned before shifting, so the four bytes come out lowest first by plain
    // truncation. Frame 11 gives 0B 00 00 00 and frame 17 gives 11 00 00 00.
    const auto n = static_cast<uint32_t>(frame);
    // The first length, 5, covers the type byte and the four bytes of the number; the second, 1,
    // covers the flag byte alone. Both lengths are stored in two bytes, low byte first.
    return {0x96,
            0x05,
            0x00,
            0x07,
            static_cast<uint8_t>(n),
            static_cast<uint8_t>(n >> 8),
            static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 24),
            0x9F,
            0x01,
            0x00,
            static_cast<uint8_t>(play ? 1 : 0)};
}

// A project of three scenes of 10, 5 and 8 frames.
class ZANBasicActionsTest : public MJGuiTest
{
protected:
    // The application and its host services come up before the types are registered, and the
    // project is made last. The scenes get 10, 5 and 8 frames, so in the whole movie they occupy
    // frames 1 to 10, 11 to 15 and 16 to 23. The jump tests count on exactly these numbers.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        ZANRegister();
        m_file = std::make_unique<ZANFile>();
        const int frames[] = {10, 5, 8};
        for (int s = 0; s < 3; ++s)
        {
            // Only scenes the new project lacks are added. One it already has keeps the name it
            // was made with, and the tests expect that name to fit the same "Scene n" pattern.
            if (s >= m_file->GetTotalScenes())
            {
                MJAutoInterface2<ZANScene> scene(new ZANScene(m_file.get()));
                scene->SetSceneName(("Scene " + std::to_string(s + 1)).c_str(), nullptr);
                m_file->InsertScene(scene, s, nullptr);
            }
            ZANTimeline* timeline = m_file->GetScene(s)->GetTimeline();
            // ResizeFrames takes the change in length and not the new length, hence the
            // subtraction. A timeline that has 1 frame and needs 10 is passed 9.
            timeline->ResizeFrames(frames[s] - timeline->GetTotalFrames(), nullptr);
        }
    }
    // The reverse of SetUp: the project goes while the application still exists, and the
    // application goes before the base class takes down the GUI support.
    void TearDown() override
    {
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // Both indices count from 0, while messages and published jumps count from 1: FrameActions(1,
    // 3) is frame 4 of "Scene 2". The list belongs to the frame, so the reference is good only as
    // long as the frame stays in the project.
    ZANActionList& FrameActions(int scene, int frame)
    {
        return m_file->GetScene(scene)->GetTimeline()->GetFrame(frame)->GetActionList();
    }
    // Appends to the frame's list, so the order of calls is the order of the actions. Without an
    // action passed in, a fresh one is made with its default properties. The action is returned
    // after insertion, which lets a test set properties on it when it already stands in a scene;
    // jumps to the next or previous scene need that.
    template <typename Action>
    MJAutoInterface2<Action> Add(int scene, int frame, MJAutoInterface2<Action> action = {})
    {
        if (!action)
            action = MJAutoInterface2<Action>(new Action);
        ZANActionList& list = FrameActions(scene, frame);
        list.InsertAction(MJAutoInterface2<ZANAction>(action), list.GetTotalActions(), nullptr);
        return action;
    }
    // What the action publishes, alone, in a run of the whole movie (or of
    // the one scene given).
    Bytes Published(ZANAction& action, int publishedScene = -1)
    {
        // Movie, context and list are new on each call, so nothing that one publish leaves in
        // them, such as an export name already taken, reaches the next. Tests about actions
        // sharing a movie have to build their own context. Only the report is shared, and it
        // gathers the messages of all calls in a test.
        MJSWFEditorMovie movie;
        MJAutoInterface2<ZANScene> scene;
        // For the whole movie the scene pointer stays empty, which the context takes as no
        // restriction to one scene.
        if (publishedScene >= 0)
            scene = m_file->GetScene(publishedScene);
        ZANPublishContext context(movie, scene);
        context.SetReport(&m_report);
        MJFlash::MJFActionList list;
        MJFlash::MJSWFFrame frame;
        action.Publish(context, &list, &frame, {});
        return Encode(list);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    // Collects messages from publishing, saving and loading. The test framework makes a new
    // fixture object for each test, so a test may check the total number of items without clearing
    // it first.
    MJReportList m_report;
};

// The table is in the order the registry yields the types, so a type added or renamed moves the
// entries after it and the table has to follow.
TEST_F(ZANBasicActionsTest, TheTypesAreRegisteredInOrderWithTheirGUIDsNamesAndIcons)
{
    const auto& registry = m_app->GetActionManager();
    struct Expected
    {
        const char* name;
        MJOSGUID guid;
    };
    const Expected expected[] = {
        {"Go to Frame",
         {0xFE26D381, 0xC8CB, 0x43BF, {0xAD, 0x49, 0xE9, 0xD3, 0x25, 0x78, 0x76, 0xFD}}},
        {"Go to URL",
         {0xD2A2E97F, 0xC4D3, 0x4BD7, {0xA1, 0x01, 0xDC, 0x94, 0x98, 0xB2, 0x3E, 0xEF}}},
        {"Play", {0x2AE58668, 0x737D, 0x43EC, {0x81, 0x90, 0x37, 0xB1, 0x5E, 0xB9, 0xD6, 0xDA}}},
        {"Play Sound",
         {0x4C708A5E, 0xC2F0, 0x4026, {0x9D, 0x74, 0x78, 0x14, 0x0C, 0x6D, 0xFF, 0xBF}}},
        {"Script", {0x6CF85BD7, 0xEB96, 0x4454, {0xA1, 0x7B, 0x5B, 0x79, 0x3B, 0x26, 0x0B, 0x5A}}},
        {"Stop", {0x5B6E21FB, 0x53CE, 0x47A2, {0xAE, 0xB9, 0x13, 0x72, 0x6B, 0x95, 0xB4, 0x70}}},
    };
    // Stops the test if the sizes differ, because the loop below indexes the table by counting
    // registry entries and would otherwise run past its end.
    ASSERT_EQ(registry.size(), std::size(expected));
    int index = 0;
    for (const ZANActionInfo* info : registry)
    {
        const Expected& e = expected[index++];
        EXPECT_STREQ(info->GetName(), e.name);
        EXPECT_TRUE(info->GetGUID() == e.guid) << e.name;
        // An action made by the registered function must lead back to the very same info object.
        // The addresses are compared, so an equal copy of the info would fail.
        MJAutoInterface2<ZANAction> made(info->GetCreateFunction()());
        ASSERT_TRUE(made);
        EXPECT_EQ(&made->GetObjectFactory(), info);
    }
}

// The Actions palette and tree show each type by its small picture: one of
// its own, not the core's default nor another type's. The sheet is for
// people to look at: docs/pictures/action-type-pictures.png.
TEST_F(ZANBasicActionsTest, EveryTypeHasAPictureOfItsOwn)
{
    const auto& registry = m_app->GetActionManager();
    ASSERT_EQ(registry.size(), 6u);
    MJBitmap standard;
    MJRegisteredObjectInfo::LoadBitmapA(standard, 0, -1, 1, 16);
    // Without a loaded default picture the comparison in the loop would say nothing, so the test
    // stops here.
    ASSERT_FALSE(standard.IsEmpty());
    std::vector<MJLabelledPicture> sheet;
    for (std::size_t i = 0; i < registry.size(); ++i)
    {
        const char* name = registry[i]->GetName();
        SCOPED_TRACE(name);
        const MJBitmap& icon = *registry[i]->GetRegisteredInfo().GetIconBitmap();
        ASSERT_EQ(icon.GetSize(), MJDrawSize(16, 16));
        EXPECT_GT(MJDifferentPixels(icon, standard), 0) << "the core's default picture";
        // Counts the pixels that are not the mask colour, out of 256; the mask 0xFFFFFF leaves the
        // top byte out of the comparison. More than 20 are required, so an almost blank picture
        // fails. The later comparison looks only at earlier entries, which covers each pair once,
        // and asks for 16 * 16 / 8 = 32 differing pixels.
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += (icon.GetPixel(x, y) & 0xFFFFFF) != MJMaskColour;
        EXPECT_GT(drawn, 20);
        EXPECT_EQ(icon.GetPixel(0, 15) & 0xFFFFFF, MJMaskColour) << "a transparent ground";
        // Told apart at a glance: an eighth of the picture differs at least.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(MJDifferentPixels(icon, *registry[j]->GetRegisteredInfo().GetIconBitmap()),
                      16 * 16 / 8)
                << "much as " << registry[j]->GetName();
        // The sheet holds a pointer to the picture, so icon has to stay a reference to the
        // registry's own bitmap. A copy local to the loop body would be gone by the time the sheet
        // is drawn.
        sheet.push_back({name, &icon});
    }
    std::string why;
    // The sheet is drawn again from the registered icons and compared with the stored picture, so
    // a changed icon or a changed order of types also calls for a new reference picture. On a
    // mismatch, why holds the text shown with the failure.
    EXPECT_TRUE(MJMatchesReference(MJPictureSheet(sheet, 6, 4),
                                   ONDREL_DOCS_PICTURES "/action-type-pictures.png", &why))
        << why;
}

TEST_F(ZANBasicActionsTest, GoToFramePublishesEveryJumpKindCountedOverThePublishedScenes)
{
    struct Case
    {
        // The scene numbers in this table count from 0, whereas frame is the number stored in the
        // action and counts from 1 within its scene.
        int scene; // where the action stands
        int type;
        int target; // scene index of FrameByIndex, -1 none
        int frame;
        bool play;
        int published; // scene published alone, -1 the whole movie
        // The complete expected output. An empty value means that the action must publish no
        // record, which differs from a jump to some default place.
        Bytes bytes;
    };
    // The numbers follow from scene lengths 10, 5 and 8. The next scene after the first starts at
    // 10 + 1 = 11, which is also where the scene before the third starts, and frame 2 of the third
    // scene is 10 + 5 + 2 = 17. Without a target scene the stored number is used unchanged: 3
    // stays 3 although the action stands in the second scene. An unknown type, 99, publishes the
    // same record as a jump to the next frame.
    const Case cases[] = {
        {0, Properties::NextFrame, -1, 0, true, -1, {0x04}},
        {1, Properties::PreviousFrame, -1, 0, true, -1, {0x05}},
        {0, Properties::NextScene, -1, 0, true, -1, JumpBytes(11, true)},
        {2, Properties::PreviousScene, -1, 0, false, -1, JumpBytes(11, false)},
        {0, Properties::FrameByIndex, 2, 2, true, -1, JumpBytes(17, true)},
        {1, Properties::FrameByIndex, -1, 3, true, -1, JumpBytes(3, true)},
        // Nothing past the ends.
        {2, Properties::NextScene, -1, 0, true, -1, {}},
        {0, Properties::PreviousScene, -1, 0, true, -1, {}},
        // A scene published alone starts at its own first frame, and the
        // other scenes are not in that movie.
        {2, Properties::FrameByIndex, 2, 2, true, 2, JumpBytes(2, true)},
        {1, Properties::NextScene, -1, 0, true, 1, {}},
        {0, Properties::FrameByIndex, 2, 2, true, 0, {}},
        {0, 99, -1, 0, true, -1, {0x04}},
    };
    for (const Case& c : cases)
    {
        // Each case adds one more action to the same frame and leaves the earlier ones there. They
        // don't disturb the result, because Published runs only the action it is given. The action
        // stands on the second frame of its scene, so a scene jump that counted from the action's
        // own frame would show up as a wrong number.
        MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(c.scene, 1);
        Properties properties;
        properties.m_type = c.type;
        properties.m_play = c.play;
        properties.m_frame = c.frame;
        if (c.target >= 0)
            properties.m_scene = m_file->GetScene(c.target);
        action->SetProperties(properties, nullptr);
        EXPECT_EQ(Published(*action, c.published), c.bytes)
            << "type " << c.type << " in scene " << c.scene + 1;
    }

    // A label is published as text and not looked up at publishing time, so a label that exists
    // nowhere in the project still gives a complete jump.
    Properties label;
    label.m_type = Properties::FrameByLabel;
    label.m_label = "No such label";
    label.m_play = false;
    MJAutoInterface2<ZANGotoFrameAction> byLabel = Add<ZANGotoFrameAction>(0, 0);
    byLabel->SetProperties(label, nullptr);
    // The length 0x0F is 15: one type byte, the 13 characters of the label and the closing zero.
    // The last byte is 0 because this jump stops at its target.
    const Bytes text = {0x96, 0x0F, 0x00, 0x00, 'N', 'o', ' ',  's',  'u',  'c',  'h',
                        ' ',  'l',  'a',  'b',  'e', 'l', 0x00, 0x9F, 0x01, 0x00, 0x00};
    EXPECT_EQ(Published(*byLabel), text);

    // A list in no scene (a sprite's) has no next scene.
    ZANGotoFrameAction loose;
    Properties next;
    next.m_type = Properties::NextScene;
    loose.SetProperties(next, nullptr);
    EXPECT_EQ(Published(loose), Bytes());
}

TEST_F(ZANBasicActionsTest, PlayAndStopWriteOneRecordEachAndHaveNoPage)
{
    MJAutoInterface2<ZANPlayAction> play = Add<ZANPlayAction>(0, 0);
    MJAutoInterface2<ZANStopAction> stop = Add<ZANStopAction>(0, 0);
    // Each of these records is a single byte with no length after it, so the whole output is one
    // byte.
    EXPECT_EQ(Published(*play), Bytes{0x06});
    EXPECT_EQ(Published(*stop), Bytes{0x07});
    EXPECT_EQ(play->GetDescription(), "Play");
    EXPECT_EQ(stop->GetDescription(), "Stop");

    // The holder starts with a page of an unrelated type. An action without a page must return
    // false and leave the holder alone, which the pointer kept in page proves; an empty holder
    // couldn't show the difference between untouched and cleared.
    MJAutoPtr2<ZANActionEditControl> holder(new ZANGotoURLEditControl);
    ZANActionEditControl* page = holder.Get();
    EXPECT_FALSE(play->CreateEditControl(holder));
    EXPECT_FALSE(stop->CreateEditControl(holder));
    EXPECT_EQ(holder.Get(), page);
}

TEST_F(ZANBasicActionsTest, DescriptionsTakeTheirTextsAsArgumentsNeverAsFormats)
{
    ZANGotoFrameAction frame;
    Properties properties;
    // The last entry is a type outside the known ones and must read as the next frame, matching
    // what such a type publishes. The percent signs in the label would be swallowed or replaced if
    // the label were ever used as a format string.
    const std::pair<int, const char*> types[] = {
        {Properties::NextFrame, "Go to next frame"},
        {Properties::PreviousFrame, "Go to previous frame"},
        {Properties::NextScene, "Go to next scene"},
        {Properties::PreviousScene, "Go to previous scene"},
        {Properties::FrameByIndex, "Go to <no scene> frame 4"},
        {Properties::FrameByLabel, "Go to label '%s%n'"},
        {42, "Go to next frame"},
    };
    // Set once for all types. The frame appears as stored, with nothing added, and only the jump
    // by index mentions it.
    properties.m_frame = 4;
    properties.m_label = "%s%n";
    for (const auto& [type, text] : types)
    {
        properties.m_type = type;
        frame.SetProperties(properties, nullptr);
        EXPECT_EQ(frame.GetDescription(), text);
    }
    properties.m_type = Properties::FrameByIndex;
    properties.m_scene = m_file->GetScene(1);
    frame.SetProperties(properties, nullptr);
    EXPECT_EQ(frame.GetDescription(), "Go to Scene 2 frame 4");

    ZANGotoURLAction url;
    ZANGotoURLActionProperties link;
    link.m_url = "http://example.org/%d%s";
    url.SetProperties(link, nullptr);
    EXPECT_EQ(url.GetDescription(), "Go to URL 'http://example.org/%d%s'");

    ZANPlaySoundAction sound;
    ZANPlaySoundActionProperties file;
    // Before a file is chosen the quotes are simply empty. Afterwards only the last part of the
    // path is shown, so the folder never appears in the description.
    EXPECT_EQ(sound.GetDescription(), "Play Sound ''");
    file.m_sound.SetExternal("/home/someone/sounds/ding %s.wav");
    sound.SetProperties(file, nullptr);
    EXPECT_EQ(sound.GetDescription(), "Play Sound 'ding %s.wav'");
}

TEST_F(ZANBasicActionsTest, ActionsRoundTripThroughTheProjectFile)
{
    Properties jump;
    jump.m_type = Properties::FrameByIndex;
    jump.m_scene = m_file->GetScene(2);
    jump.m_frame = 2;
    jump.m_play = false;
    jump.m_label = "End";
    Add<ZANGotoFrameAction>(0, 0)->SetProperties(jump, nullptr);
    ZANGotoURLActionProperties link;
    link.m_url = "http://example.org/";
    link.m_target = "main";
    Add<ZANGotoURLAction>(0, 0)->SetProperties(link, nullptr);
    ZANPlaySoundActionProperties sound;
    sound.m_sound.SetExternal("ding.wav");
    Add<ZANPlaySoundAction>(0, 0)->SetProperties(sound, nullptr);
    Add<ZANPlayAction>(0, 0);
    Add<ZANStopAction>(0, 0);
    // Mixes both line ends and a tab, since the text must come back byte for byte, with no line
    // end converted.
    const MJString script = "trace(\"one\");\r\n// two\r\n\tstop();";
    Add<ZANScriptAction>(0, 0)->ReplaceScriptText(0, "", script, nullptr);

    OndrelTestFolder folder;
    const std::string path = folder.Join("actions.zan");
    ASSERT_TRUE(m_file->Save(path.c_str(), &m_report));
    // A separate project, so its scenes are different objects from those of the saved one. The
    // check on the jump's scene therefore shows that the reference was resolved to the loaded
    // project's third scene and doesn't still point at the old one.
    ZANFile loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), &m_report));
    ZANActionList& list = loaded.GetScene(0)->GetTimeline()->GetFrame(0)->GetActionList();
    // The order in the file is the order of insertion, and the casts below rely on it: each
    // position must hold the type that was added there.
    ASSERT_EQ(list.GetTotalActions(), 6);
    auto* frame = dynamic_cast<ZANGotoFrameAction*>(list.GetAction(0).Get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetProperties().m_scene.Get(), loaded.GetScene(2).Get());
    EXPECT_EQ(frame->GetProperties().m_frame, 2);
    EXPECT_FALSE(frame->GetProperties().m_play);
    EXPECT_EQ(frame->GetProperties().m_label, "End");
    auto* url = dynamic_cast<ZANGotoURLAction*>(list.GetAction(1).Get());
    ASSERT_NE(url, nullptr);
    EXPECT_TRUE(url->GetProperties() == link);
    auto* play = dynamic_cast<ZANPlaySoundAction*>(list.GetAction(2).Get());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetProperties().m_sound.GetFilename(), "ding.wav");
    EXPECT_NE(dynamic_cast<ZANPlayAction*>(list.GetAction(3).Get()), nullptr);
    EXPECT_NE(dynamic_cast<ZANStopAction*>(list.GetAction(4).Get()), nullptr);
    auto* text = dynamic_cast<ZANScriptAction*>(list.GetAction(5).Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), script);
}

TEST_F(ZANBasicActionsTest, AStoredSceneIndexOutsideTheProjectReadsAsNoScene)
{
    Properties jump;
    jump.m_type = Properties::FrameByIndex;
    jump.m_scene = m_file->GetScene(2);
    jump.m_frame = 2;
    Add<ZANGotoFrameAction>(0, 0)->SetProperties(jump, nullptr);
    OndrelTestFolder folder;
    const std::string path = folder.Join("five.zan");
    ASSERT_TRUE(m_file->Save(path.c_str(), &m_report));
    // The project without its last scene stores index 2 of 2; the same
    // number in a project of three is "5 of 3" in kind.
    MJAutoInterface2<ZANScene> last = m_file->GetScene(2);
    // After this the first action still has the properties it was given while the scene was in the
    // project, and jump still names the removed scene. The second action gets that scene only now,
    // so both orders of events are covered by one saved file.
    m_file->RemoveScene(2, nullptr);
    Add<ZANGotoFrameAction>(0, 0)->SetProperties(jump, nullptr);
    const std::string shorter = folder.Join("shorter.zan");
    ASSERT_TRUE(m_file->Save(shorter.c_str(), &m_report));
    ZANFile loaded;
    ASSERT_TRUE(loaded.Load(shorter.c_str(), &m_report));
    ZANActionList& list = loaded.GetScene(0)->GetTimeline()->GetFrame(0)->GetActionList();
    ASSERT_EQ(list.GetTotalActions(), 2);
    // Whichever way the scene was lost, the loaded action must have none, while the frame number 2
    // survives and is still shown.
    for (int i = 0; i < 2; ++i)
    {
        auto* action = dynamic_cast<ZANGotoFrameAction*>(list.GetAction(i).Get());
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->GetProperties().m_scene);
        EXPECT_EQ(action->GetDescription(), "Go to <no scene> frame 2");
    }
}

TEST_F(ZANBasicActionsTest, AStoredSceneIndexTakesOnlyAScenePresentAndWritesBackAsNone)
{
    // Records as another project may have written them, read in this project
    // of three scenes, then written again.
    struct Case
    {
        int stored;
        int scene; // -1 none
        const char* description;
        int written;
    };
    // With three scenes the valid indices are 0 to 2. The table tries the first one past the end,
    // one further out, the usual -1 and another negative number. Those that match no scene are
    // written back as -1, so a stray number doesn't survive a load and save.
    const Case cases[] = {
        {5, -1, "Go to <no scene> frame 2", -1},  {3, -1, "Go to <no scene> frame 2", -1},
        {-1, -1, "Go to <no scene> frame 2", -1}, {-7, -1, "Go to <no scene> frame 2", -1},
        {2, 2, "Go to Scene 3 frame 2", 2},       {0, 0, "Go to Scene 1 frame 2", 0},
    };
    OndrelTestFolder folder;
    const std::string stored = folder.Join("stored.zan");
    const std::string again = folder.Join("again.zan");
    for (const Case& c : cases)
    {
        {
            ZANStructuredFile out(m_file.get());
            ASSERT_TRUE(out.OpenWrite(stored.c_str(), nullptr));
            {
                // The record is written field by field in the order ReadAction takes them: play,
                // type, frame, label, scene. A change to the action's file format has to be
                // repeated here and in the reading code below. The inner block ends the record
                // before the file is closed.
                ZANStructuredFolder record(out, 0);
                out.WriteBool(true);
                out.WriteInt(Properties::FrameByIndex);
                out.WriteInt(2);
                out.WriteString("");
                out.WriteInt(c.stored);
            }
            out.Close();
        }
        MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
        {
            // The file object is given this project, because the stored index has a meaning only
            // in relation to a project's scenes.
            ZANStructuredFile in(m_file.get());
            ASSERT_TRUE(in.OpenRead(stored.c_str(), nullptr));
            action->ReadAction(&in);
        }
        EXPECT_EQ(action->GetProperties().m_scene.Get(),
                  c.scene < 0 ? nullptr : m_file->GetScene(c.scene).Get())
            << c.stored;
        EXPECT_EQ(action->GetDescription(), c.description) << c.stored;
        {
            ZANStructuredFile out(m_file.get());
            ASSERT_TRUE(out.OpenWrite(again.c_str(), nullptr));
            action->WriteAction(&out);
            out.Close();
        }
        ZANStructuredFile in(m_file.get());
        ASSERT_TRUE(in.OpenRead(again.c_str(), nullptr));
        ZANStructuredFolder record(in, 0);
        bool play = false;
        // The scene starts at -9, a value no case expects, so a read that fails to set it can't be
        // mistaken for the stored -1.
        int type = -1, frame = -1, scene = -9;
        MJString label;
        in.ReadBool(play);
        in.ReadInt(type);
        in.ReadInt(frame);
        in.ReadString(label);
        in.ReadInt(scene);
        EXPECT_EQ(scene, c.written) << c.stored;
        EXPECT_EQ(frame, 2);
    }
}

TEST_F(ZANBasicActionsTest, ACopySharesTheSceneUntilRemappedAndCleanUpDropsIt)
{
    MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
    Properties jump;
    jump.m_type = Properties::FrameByIndex;
    jump.m_scene = m_file->GetScene(1);
    action->SetProperties(jump, nullptr);
    ZANPointerMap map(true);
    // Nothing has been entered in the map, so the copy keeps pointing at the original's scene.
    // CleanUp is then called on the original and must release its scene reference.
    MJAutoInterface2<ZANAction> copy = action->CreateCopy(map);
    auto* frame = dynamic_cast<ZANGotoFrameAction*>(copy.Get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetProperties().m_scene.Get(), m_file->GetScene(1).Get());
    action->CleanUp();
    EXPECT_FALSE(action->GetProperties().m_scene);
}

TEST_F(ZANBasicActionsTest, SetPropertiesWithACommandIsOneUndoableStepWithItsHint)
{
    MJAutoInterface2<ZANGotoURLAction> action = Add<ZANGotoURLAction>(0, 0);
    ZANGotoURLActionProperties link;
    link.m_url = "http://example.org/";
    MJEditor::MJCommand command;
    action->SetProperties(link, &command);
    EXPECT_EQ(action->GetProperties().m_url, "http://example.org/");
    // One change to the properties gives exactly one hint, whatever number of fields differ.
    ASSERT_EQ(command.GetUpdateHintList().GetTotalHints(), 1);
    bool reversed = false;
    const auto* hint =
        dynamic_cast<const ZANActionUpdateHint*>(command.GetUpdateHintList().GetHint(0, reversed));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetType(), ZANActionUpdateHint::ActionChanged);
    // The index is -1 because the action hasn't moved in its list; the hint identifies it by
    // pointer and by the list it stands in, which the next two checks compare.
    EXPECT_EQ(hint->GetIndex(), -1);
    EXPECT_EQ(hint->GetAction().Get(), action.Get());
    EXPECT_EQ(hint->GetActionList(), &FrameActions(0, 0));
    // Undo has to bring back the whole property set. A new action has an empty address and the
    // target "_blank", so both are checked although only the address was changed.
    EXPECT_TRUE(command.Undo());
    EXPECT_EQ(action->GetProperties().m_url, "");
    EXPECT_EQ(action->GetProperties().m_target, "_blank");
}

TEST_F(ZANBasicActionsTest, GoToURLPublishesItsRecordAsTyped)
{
    MJAutoInterface2<ZANGotoURLAction> action = Add<ZANGotoURLAction>(0, 0);
    // Even without an address the record is written. Its length 8 is the zero that ends the empty
    // address, the six characters of "_blank" and their closing zero.
    const Bytes fresh = {0x83, 0x08, 0x00, 0x00, '_', 'b', 'l', 'a', 'n', 'k', 0x00};
    EXPECT_EQ(Published(*action), fresh);

    ZANGotoURLActionProperties link;
    link.m_url = "javascript:alert(1)";
    link.m_target = "main";
    action->SetProperties(link, nullptr);
    // The length 0x19 is 25: 19 characters of address and a zero, then 4 characters of target and
    // a zero. The address goes into the record exactly as entered.
    Bytes typed = {0x83, 0x19, 0x00};
    for (char c : std::string("javascript:alert(1)"))
        typed.push_back(static_cast<uint8_t>(c));
    typed.push_back(0);
    for (char c : std::string("main"))
        typed.push_back(static_cast<uint8_t>(c));
    typed.push_back(0);
    EXPECT_EQ(Published(*action), typed);
}

TEST_F(ZANBasicActionsTest, TheTargetListDataAndTheExplanations)
{
    // Four names have entries of their own, 0 to 3, and everything else counts as a named window,
    // 4. The match is exact: a capital letter, a trailing blank or an empty name already leads to
    // 4.
    const std::pair<const char*, int> targets[] = {
        {"_blank", 0}, {"_self", 1}, {"_top", 2},  {"_parent", 3},
        {"main", 4},   {"", 4},      {"_Self", 4}, {"_blank ", 4},
    };
    for (const auto& [target, data] : targets)
        EXPECT_EQ(ZANGotoURLEditControl::GetTargetData(target), data) << target;
    EXPECT_EQ(ZANGotoURLEditControl::GetExplanation(0, ""),
              "The link appears in a new browser window.");
    EXPECT_EQ(ZANGotoURLEditControl::GetExplanation(4, "%s%n"),
              "The link appears in the browser window called '%s%n'. The name must be setup "
              "in the HTML code.");
}

TEST_F(ZANBasicActionsTest, PlaySoundScriptEscapesTheExportName)
{
    EXPECT_EQ(ZANPlaySoundAction::MakeScript("PlaySound1"),
              "var snd = new Sound();\nsnd.attachSound('PlaySound1');\nsnd.start();\n");
    // The name ends up inside a quoted string of the script, so each quote in it needs a
    // backslash. Without that the name would end at its first quote and the rest would be compiled
    // as script.
    EXPECT_EQ(ZANPlaySoundAction::MakeScript("a');stop();('"),
              "var snd = new Sound();\nsnd.attachSound('a\\');stop();(\\'');\nsnd.start();\n");
}

// A WAVE file of 100 frames of 16-bit mono at 22050 Hz.
void WriteWave(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    // These write a number's bytes as they lie in memory, and the WAVE format wants the lowest
    // byte first, so the header comes out right on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 100 samples of 2 bytes. The other header numbers follow from it: the size after "RIFF" is 36
    // + 200 = 236, and the byte rate is 22050 * 2 = 44100.
    const uint32_t data = 200;
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    // The largest sample is 99 * 300 = 29700, which still fits a signed 16-bit value, so the ramp
    // doesn't wrap round.
    for (uint32_t i = 0; i < data / 2; ++i)
        u16(static_cast<uint16_t>(i * 300));
}

TEST_F(ZANBasicActionsTest, TwoPlaySoundsExportTwoNamesAndAnEmptyNamePublishesNothing)
{
    OndrelTestFolder folder;
    const std::string wave = folder.Join("ding.wav");
    WriteWave(wave);
    ZANPlaySoundActionProperties sound;
    sound.m_sound.SetExternal(wave.c_str());
    MJAutoInterface2<ZANPlaySoundAction> first = Add<ZANPlaySoundAction>(0, 0);
    MJAutoInterface2<ZANPlaySoundAction> second = Add<ZANPlaySoundAction>(0, 1);
    MJAutoInterface2<ZANPlaySoundAction> empty = Add<ZANPlaySoundAction>(0, 2);
    first->SetProperties(sound, nullptr);
    second->SetProperties(sound, nullptr);

    MJSWFEditorMovie movie;
    // All three actions publish into this one context, unlike with Published. Sharing it is what
    // makes the second sound take another export name, even though both actions use the same file.
    ZANPublishContext context(movie, {});
    context.SetReport(&m_report);
    MJFlash::MJFActionList one, two, none;
    MJFlash::MJSWFFrame frame;
    first->Publish(context, &one, &frame, {});
    second->Publish(context, &two, &frame, {});
    empty->Publish(context, &none, &frame, {});
    // The action without a file isn't an error: it adds nothing to its list and nothing to the
    // report.
    EXPECT_EQ(m_report.GetTotalItems(), 0);
    EXPECT_FALSE(one.IsEmpty());
    EXPECT_FALSE(two.IsEmpty());
    EXPECT_TRUE(none.IsEmpty());
    const Bytes a = Encode(one);
    const Bytes b = Encode(two);
    const std::string textA(a.begin(), a.end());
    const std::string textB(b.begin(), b.end());
    EXPECT_NE(textA.find("PlaySound"), std::string::npos);
    EXPECT_NE(textB.find("PlaySound1"), std::string::npos);
    // Needed because "PlaySound" is also found within "PlaySound1". Only the missing longer name
    // shows that the first action took the plain one.
    EXPECT_EQ(textA.find("PlaySound1"), std::string::npos);
}

TEST_F(ZANBasicActionsTest, APlaySoundWhoseScriptFailsPublishesNothingAndReports)
{
    OndrelTestFolder folder;
    const std::string wave = folder.Join("ding.wav");
    WriteWave(wave);
    ZANPlaySoundActionProperties sound;
    sound.m_sound.SetExternal(wave.c_str());
    // Scene index 1 and frame index 3, which the report must turn into the numbers a user sees:
    // frame 4 of 'Scene 2'.
    MJAutoInterface2<ZANPlaySoundAction> action = Add<ZANPlaySoundAction>(1, 3);
    action->SetProperties(sound, nullptr);
    // Version 4 players know no Sound objects: the script cannot compile.
    ZANMovieProperties old = m_file->GetMovieProperties();
    // The properties are changed in a local copy and then set on the project, with no undo step
    // wanted.
    old.SetSWFVersion(4);
    m_file->SetMovieProperties(old, nullptr);

    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, {});
    context.SetReport(&m_report);
    MJFlash::MJFActionList list;
    MJFlash::MJSWFFrame frame;
    action->Publish(context, &list, &frame, {});
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_EQ(m_report.GetTotalItems(), 1);
    // Filled in by GetReportItem in the next statement, so it may be read only after that call.
    MJReport::ReportLevel level;
    const std::string text(static_cast<const char*>(m_report.GetReportItem(0, level)));
    EXPECT_EQ(level, MJReport::ReportLevelError);
    EXPECT_NE(text.find("frame 4 of the scene 'Scene 2'"), std::string::npos) << text;
    // The failure must also be marked on the context, because an empty list alone looks the same
    // as an action with nothing to publish.
    EXPECT_TRUE(context.HasPublishFailed());
}

// Changes every resource it is shown to another file.
class RenamingIterator : public ZANResourceIterator
{
public:
    RenamingIterator(ZANFile* file, MJEditor::MJCommand* command)
        : ZANResourceIterator(file), m_command(command)
    {
    }
    bool VisitResource(MJResourceIdentifier& identifier) override
    {
        identifier.SetExternal("moved.wav");
        return true;
    }
    // May return null; the iteration then changes the sound directly, without a command to record
    // it in.
    MJEditor::MJCommand* GetCommand() override { return m_command; }

private:
    MJEditor::MJCommand* m_command;
};

TEST_F(ZANBasicActionsTest, AResourceIteratorRenamesTheSoundWithOrWithoutUndo)
{
    for (bool withCommand : {true, false})
    {
        MJAutoInterface2<ZANPlaySoundAction> action = Add<ZANPlaySoundAction>(0, 0);
        MJEditor::MJCommand command;
        RenamingIterator iterator(m_file.get(), withCommand ? &command : nullptr);
        action->IterateResources(&iterator);
        EXPECT_EQ(action->GetProperties().m_sound.GetFilename(), "moved.wav");
        // When the iterator has no command, this one was never handed to anybody and must stay
        // empty, while the new name is still in place.
        EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), withCommand ? 1 : 0);
    }
}

// A timeline of four frames that belongs to no scene, as a sprite's does.
class SpriteTimeline : public ZANTimeline
{
public:
    explicit SpriteTimeline(ZANFile* file) : m_file(file) { InsertFrames(4, 0, nullptr); }
    ZANFile* GetFile() override { return m_file; }
    MJDrawSize GetMovieSize() override { return {100, 100}; }
    MJDrawRect GetMovieBoundingRect() override { return {0, 0, 100, 100}; }
    bool TestRemoved(bool) const override { return false; }

private:
    // Not owned. The project has to outlive the timeline, which holds in the test because the
    // timeline is a local variable and the project goes in TearDown.
    ZANFile* m_file;
};

// The pages in a window of the headless desktop.
class ZANActionPageTest : public ZANBasicActionsTest
{
protected:
    void SetUp() override
    {
        ZANBasicActionsTest::SetUp();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    // The relay is taken off the project first, since it holds a plain pointer to the page and a
    // later hint would reach a deleted object. The page goes before the window it lives in, and
    // the project last. Tests that never call Open come through here too, so removing an observer
    // that was not added has to be harmless.
    void TearDown() override
    {
        m_file->RemoveObserver(&m_relay);
        m_page.Reset(nullptr);
        m_parent.DestroyWindow();
        ZANBasicActionsTest::TearDown();
    }
    // Creates the page for the action, places it in the parent window and only then connects it to
    // the project's hints. The result is null if the action made a page of another type, which
    // callers check before using it. It adds the relay as an observer on each call, so a test
    // calls it once.
    template <typename Page> Page* Open(ZANAction& action)
    {
        EXPECT_TRUE(action.CreateEditControl(m_page));
        EXPECT_TRUE(m_page->Create(&m_parent, m_file.get()));
        m_relay.m_page = m_page.Get();
        m_file->AddObserver(&m_relay);
        return dynamic_cast<Page*>(m_page.Get());
    }
    ZANUndoList& Undo() { return m_file->GetUndoList(); }

    // Hands the project's hints to the page, as the action view does.
    struct Relay : MJEditor::MJEditUpdateTarget
    {
        // The pointer is null until Open has set it, so hints arriving before that are dropped.
        void Update(const MJEditor::MJUpdateHintList& hints) override
        {
            if (m_page != nullptr)
                m_page->Update(hints);
        }
        ZANActionEditControl* m_page = nullptr;
    };

    MJWnd m_parent;
    MJAutoPtr2<ZANActionEditControl> m_page;
    Relay m_relay;
};

// Every label of every action page shows its whole text at the default font.
TEST_F(ZANActionPageTest, EveryLabelOfEveryPageShowsItsWholeText)
{
    // Play and Stop are left out because they have no page.
    const std::pair<const char*, MJAutoInterface2<ZANAction>> actions[] = {
        {"Go to Frame", MJAutoInterface2<ZANAction>(Add<ZANGotoFrameAction>(0, 0))},
        {"Go to URL", MJAutoInterface2<ZANAction>(Add<ZANGotoURLAction>(0, 0))},
        {"Play Sound", MJAutoInterface2<ZANAction>(Add<ZANPlaySoundAction>(0, 0))},
        {"Script", MJAutoInterface2<ZANAction>(Add<ZANScriptAction>(0, 0))},
    };
    for (const auto& [name, action] : actions)
    {
        SCOPED_TRACE(name);
        // Drops the previous page, so each action starts with an empty holder and a page that has
        // no window yet. Create refuses a page that is already open.
        m_page.Reset(nullptr);
        ASSERT_TRUE(action->CreateEditControl(m_page));
        ASSERT_TRUE(m_page->Create(&m_parent, m_file.get()));
        ASSERT_NE(m_page->GetWindow(), nullptr);
        EXPECT_EQ(MJLabelFit::FindCutLabels(*m_page->GetWindow()), std::vector<std::string>{});
    }
    m_page.Reset(nullptr);
}

TEST_F(ZANActionPageTest, GoToFrameCommitsChangesAsOneStepAndNothingWhenUnchanged)
{
    MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
    auto* page = Open<ZANGotoFrameEditControl>(*action);
    ASSERT_NE(page, nullptr);
    // Open twice under the same parent: nothing more.
    EXPECT_FALSE(m_page->Create(&m_parent, m_file.get()));

    // Commands are counted from here on, so steps made earlier don't matter. As the list counts
    // from 0, this number is also the index of the next command added.
    const int before = Undo().GetTotalCommands();
    EXPECT_FALSE(page->Commit());
    EXPECT_EQ(Undo().GetTotalCommands(), before);

    // "Frame By Index", third scene, Stop.
    page->GetControl(ZANGotoFrameEditControl::ms_type_id)->SendMessage(MJCB::SetCurSel, 4);
    page->GetControl(ZANGotoFrameEditControl::ms_scene_id)->SendMessage(MJCB::SetCurSel, 2);
    // Both buttons are set, so that exactly one of the pair is checked when the page reads them.
    page->GetControl(ZANGotoFrameEditControl::ms_play_id)->SendMessage(MJBM::SetCheck, 0);
    page->GetControl(ZANGotoFrameEditControl::ms_stop_id)->SendMessage(MJBM::SetCheck, 1);
    // Commit reads all the controls together, so three changed settings make one undo step.
    EXPECT_TRUE(page->Commit());
    EXPECT_EQ(Undo().GetTotalCommands(), before + 1);
    EXPECT_EQ(Undo().GetCommandDescription(before), "Edit Go to Frame");
    EXPECT_EQ(action->GetProperties().m_type, Properties::FrameByIndex);
    EXPECT_EQ(action->GetProperties().m_scene.Get(), m_file->GetScene(2).Get());
    EXPECT_FALSE(action->GetProperties().m_play);
    EXPECT_TRUE(page->GetControl(ZANGotoFrameEditControl::ms_scene_id)->IsWindowEnabled());
    EXPECT_FALSE(page->GetControl(ZANGotoFrameEditControl::ms_label_id)->IsWindowEnabled());

    // The undo changes the action behind the page's back. The project's hint travels through the
    // relay to the page, which must then show the old type, the first entry of its list.
    Undo().UndoCommand();
    EXPECT_EQ(action->GetProperties().m_type, Properties::NextFrame);
    EXPECT_FALSE(action->GetProperties().m_scene);
    // The page followed the undo.
    EXPECT_EQ(page->GetControl(ZANGotoFrameEditControl::ms_type_id)->SendMessage(MJCB::GetCurSel),
              0);
}

// A new action stores frame 0, which is no frame; the box, counting from 1,
// shows 1, and that is what the action jumps to once it is by index.
TEST_F(ZANActionPageTest, GoToFrameByIndexTakesTheFirstFrameTheBoxShowsForANewAction)
{
    MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
    auto* page = Open<ZANGotoFrameEditControl>(*action);
    ASSERT_NE(page, nullptr);
    page->GetControl(ZANGotoFrameEditControl::ms_type_id)->SendMessage(MJCB::SetCurSel, 4);
    EXPECT_TRUE(page->Commit());
    // Although the box was never touched, the number it shows is stored in place of 0. The scene
    // remains unset, so the published jump is to frame 1 of the movie.
    EXPECT_EQ(action->GetProperties().m_frame, 1);
    EXPECT_EQ(action->GetDescription(), "Go to <no scene> frame 1");
    EXPECT_EQ(Published(*action), JumpBytes(1, true));
    // Shown again after the change, and left alone: nothing more to commit.
    EXPECT_FALSE(page->Commit());
}

// A stored frame beyond the scene's end shows as the scene's last frame and is
// kept while the box is left alone; typing that last frame takes it.
TEST_F(ZANActionPageTest, GoToFrameTakesATypedFrameEvenWhereTheBoxBroughtTheStoredOneInRange)
{
    MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
    Properties properties = action->GetProperties();
    properties.m_type = Properties::FrameByIndex;
    // The scene has 10 frames, so the box can show no more than 10. Opening the page and
    // committing must not quietly replace the 40 by that number.
    properties.m_frame = 40;
    action->SetProperties(properties, nullptr);
    auto* page = Open<ZANGotoFrameEditControl>(*action);
    ASSERT_NE(page, nullptr);
    MJWnd* box = page->GetControl(ZANGotoFrameEditControl::ms_frame_id);
    EXPECT_EQ(box->GetWindowText(), "10");
    EXPECT_FALSE(page->Commit());
    EXPECT_EQ(action->GetProperties().m_frame, 40);

    // The digits are sent as typed characters. The resulting text is the same "10" as before, so
    // the page can't go by the text alone and has to notice that something was typed.
    box->SetWindowText("");
    box->SendMessage(MJMsg::Char, static_cast<unsigned>('1'), 0);
    box->SendMessage(MJMsg::Char, static_cast<unsigned>('0'), 0);
    EXPECT_TRUE(page->Commit());
    EXPECT_EQ(action->GetProperties().m_frame, 10);
    EXPECT_EQ(action->GetDescription(), "Go to <no scene> frame 10");
    EXPECT_FALSE(page->Commit());
}

// A frame typed past the scene's end, or no frame at all, is taken as the
// nearest frame the scene has when the box is left, and the box shows the
// frame taken.
TEST_F(ZANActionPageTest, GoToFrameShowsTheFrameTakenWhenTheBoxIsLeft)
{
    MJAutoInterface2<ZANGotoFrameAction> action = Add<ZANGotoFrameAction>(0, 0);
    Properties properties = action->GetProperties();
    properties.m_type = Properties::FrameByIndex;
    properties.m_frame = 3;
    action->SetProperties(properties, nullptr);
    auto* page = Open<ZANGotoFrameEditControl>(*action);
    ASSERT_NE(page, nullptr);
    MJWnd* box = page->GetControl(ZANGotoFrameEditControl::ms_frame_id);
    MJWnd* play = page->GetControl(ZANGotoFrameEditControl::ms_play_id);
    struct Case
    {
        const char* typed;
        const char* shown;
        int frame;
    };
    // In a scene of 10 frames, 99999 comes down to 10, while 0 and an empty box go up to 1. The
    // last case, 7, is in range and must pass unchanged.
    for (const Case& c :
         {Case{"99999", "10", 10}, Case{"0", "1", 1}, Case{"", "1", 1}, Case{"7", "7", 7}})
    {
        SCOPED_TRACE(c.typed);
        box->SetFocus();
        box->SetWindowText("");
        for (const char* p = c.typed; *p; ++p)
            box->SendMessage(MJMsg::Char, static_cast<unsigned>(*p), 0);
        // Moving the focus to another control is what leaves the box. There is no call to Commit
        // here: the frame has to reach the action by this step alone.
        play->SetFocus();
        EXPECT_EQ(box->GetWindowText(), c.shown);
        EXPECT_EQ(action->GetProperties().m_frame, c.frame);
    }
}

TEST_F(ZANActionPageTest, GoToFrameInASpriteTimelineHasNoSceneToChoose)
{
    // A local variable, so it is destroyed before TearDown runs. The page and the actions that
    // refer to it must be gone by the end of the test body.
    SpriteTimeline sprite(m_file.get());
    ZANActionList& list = sprite.GetFrame(0)->GetActionList();
    MJAutoInterface2<ZANGotoFrameAction> action(new ZANGotoFrameAction);
    Properties jump;
    jump.m_type = Properties::FrameByIndex;
    jump.m_frame = 2;
    action->SetProperties(jump, nullptr);
    list.InsertAction(MJAutoInterface2<ZANAction>(action), 0, nullptr);
    auto* page = Open<ZANGotoFrameEditControl>(*action);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsSceneTimeline());
    MJWnd* scenes = page->GetControl(ZANGotoFrameEditControl::ms_scene_id);
    // The project does have scenes, but a jump by index in a sprite can only mean the sprite's own
    // frames. The list stays empty and disabled while the frame box remains usable.
    EXPECT_EQ(scenes->SendMessage(MJCB::GetCount), 0);
    EXPECT_FALSE(scenes->IsWindowEnabled());
    EXPECT_TRUE(page->GetControl(ZANGotoFrameEditControl::ms_frame_id)->IsWindowEnabled());
    page->GetControl(ZANGotoFrameEditControl::ms_stop_id)->SendMessage(MJBM::SetCheck, 1);
    page->GetControl(ZANGotoFrameEditControl::ms_play_id)->SendMessage(MJBM::SetCheck, 0);
    EXPECT_TRUE(page->Commit());
    EXPECT_FALSE(action->GetProperties().m_scene);
    EXPECT_EQ(action->GetProperties().m_frame, 2);
    // The page goes first, as it still refers to the action; then the list is emptied while its
    // timeline exists.
    m_page.Reset(nullptr);
    list.RemoveAllActions();
}

TEST_F(ZANActionPageTest, GoToURLShowsANamedTargetAndSkipsUnchangedCommits)
{
    MJAutoInterface2<ZANGotoURLAction> action = Add<ZANGotoURLAction>(0, 0);
    ZANGotoURLActionProperties link;
    link.m_url = "http://example.org/";
    link.m_target = "main";
    action->SetProperties(link, nullptr);
    auto* page = Open<ZANGotoURLEditControl>(*action);
    ASSERT_NE(page, nullptr);
    MJWnd* target = page->GetControl(ZANGotoURLEditControl::ms_target_id);
    EXPECT_EQ(target->SendMessage(MJCB::GetCurSel), 4);
    EXPECT_EQ(page->GetControl(ZANGotoURLEditControl::ms_name_id)->GetWindowText(), "main");
    EXPECT_TRUE(page->GetControl(ZANGotoURLEditControl::ms_name_id)->IsWindowEnabled());
    EXPECT_EQ(page->GetControl(ZANGotoURLEditControl::ms_explanation_id)->GetWindowText(),
              "The link appears in the browser window called 'main'. The name must be setup "
              "in the HTML code.");

    const int before = Undo().GetTotalCommands();
    EXPECT_FALSE(page->Commit());
    EXPECT_EQ(Undo().GetTotalCommands(), before);

    // Picks the entry for "_self". The name box still held "main" a moment ago, and the chosen
    // entry has to win over it.
    target->SendMessage(MJCB::SetCurSel, 1);
    EXPECT_TRUE(page->Commit());
    EXPECT_EQ(action->GetProperties().m_target, "_self");
    EXPECT_EQ(Undo().GetCommandDescription(before), "Edit Go to URL");

    // Another Go to URL action reuses the page.
    MJAutoInterface2<ZANGotoURLAction> other = Add<ZANGotoURLAction>(0, 1);
    // Kept to prove that the second action takes over the existing page object and only the action
    // behind it changes. The list then shows entry 0, since a new action's target is "_blank".
    ZANActionEditControl* held = m_page.Get();
    EXPECT_TRUE(other->CreateEditControl(m_page));
    EXPECT_EQ(m_page.Get(), held);
    EXPECT_EQ(page->GetAction(), other.Get());
    EXPECT_EQ(target->SendMessage(MJCB::GetCurSel), 0);
}

TEST_F(ZANActionPageTest, PlaySoundCommitsEvenWithoutAChange)
{
    MJAutoInterface2<ZANPlaySoundAction> action = Add<ZANPlaySoundAction>(0, 0);
    auto* page = Open<ZANPlaySoundEditControl>(*action);
    ASSERT_NE(page, nullptr);
    const int before = Undo().GetTotalCommands();
    // Unlike the other two pages, this one reports a change and adds an undo step even if the file
    // is the same as before.
    EXPECT_TRUE(page->Commit());
    EXPECT_EQ(Undo().GetTotalCommands(), before + 1);
    EXPECT_EQ(Undo().GetCommandDescription(before), "Edit Play Sound");
    page->GetControl(ZANPlaySoundEditControl::ms_file_id)->SetWindowText("ding.wav");
    EXPECT_TRUE(page->Commit());
    EXPECT_EQ(action->GetProperties().m_sound.GetFilename(), "ding.wav");
    EXPECT_TRUE(action->GetProperties().m_sound.IsExternal());
}

TEST_F(ZANActionPageTest, PlaySoundBrowseTakesTheChosenFileAsOneStepAndCancelChangesNothing)
{
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    // The dialog service keeps a pointer to the local script, which has to be cleared on every way
    // out, including a failed ASSERT that returns early. Being declared after the script, this
    // object is destroyed before it.
    struct Unset
    {
        ~Unset() { MJDialogService::SetScript(nullptr); }
    } unset;
    MJAutoInterface2<ZANPlaySoundAction> action = Add<ZANPlaySoundAction>(0, 0);
    ZANPlaySoundActionProperties sound;
    sound.m_sound.SetExternal("/sounds/old.wav");
    action->SetProperties(sound, nullptr);
    auto* page = Open<ZANPlaySoundEditControl>(*action);
    ASSERT_NE(page, nullptr);
    MJWnd* browse = page->GetControl(ZANPlaySoundEditControl::ms_browse_id);
    ASSERT_NE(browse, nullptr);
    const int before = Undo().GetTotalCommands();

    // Cancelled: neither the name nor the undo list changes.
    script.AnswerFileDialog(MJFileDialogAnswer());
    browse->SendMessage(MJBM::Click);
    EXPECT_EQ(action->GetProperties().m_sound.GetFilename(), "/sounds/old.wav");
    EXPECT_EQ(Undo().GetTotalCommands(), before);

    // A file chosen: the box and the action take it, in one step.
    MJFileDialogAnswer chosen;
    chosen.ok = true;
    chosen.paths = {"/sounds/new ding.wav"};
    script.AnswerFileDialog(chosen);
    browse->SendMessage(MJBM::Click);
    EXPECT_EQ(action->GetProperties().m_sound.GetFilename(), "/sounds/new ding.wav");
    EXPECT_EQ(page->GetControl(ZANPlaySoundEditControl::ms_file_id)->GetWindowText(),
              "/sounds/new ding.wav");
    // The click commits on its own, with no call to Commit, and the cancelled attempt before it
    // has left no step behind.
    EXPECT_EQ(Undo().GetTotalCommands(), before + 1);
    EXPECT_EQ(Undo().GetCommandDescription(before), "Edit Play Sound");

    // The dialog opened on the file the box held, for wave files first.
    ASSERT_EQ(script.GetFileDialogs().size(), 2u);
    // The first of the two requests, made while the box still held the old path. That path must
    // arrive split into folder and file name.
    const MJFileDialogRequest& request = script.GetFileDialogs()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.folder, "/sounds");
    EXPECT_EQ(request.fileName, "old.wav");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*.wav"});
}
} // namespace
