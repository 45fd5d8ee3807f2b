// Saving and loading whole projects: a round trip of every model item,
// damaged files that load with reports, and saves that fail.

#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/host/tests/ZANHostTestSupport.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPublishOptions.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANHintRecorder.h"
#include "editor-core/model/tests/ZANStorageTestTypes.h"
#include "file/MJWin32File.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

std::string Str(const MJString& text)
{
    return static_cast<const char*>(text);
}

std::string Actions(const ZANActionList& list)
{
    // An empty list gives '[]' and two actions give '[a,b]': the comma goes before each item but
    // the first.
    std::string text = "[";
    for (int i = 0; i < list.GetTotalActions(); ++i)
        text += (i ? "," : "") + Str(list.GetAction(i)->GetDescription());
    return text + "]";
}

// Everything a project holds that its file keeps, one line per item.
Lines Describe(ZANFile& file)
{
    Lines lines;
    const ZANMovieProperties& movie = file.GetMovieProperties();
    lines.push_back("movie " + std::to_string(movie.GetMovieWidth()) + "x" +
                    std::to_string(movie.GetMovieHeight()) + " rate " +
                    std::to_string(movie.GetFrameRate()) + " v" +
                    std::to_string(movie.GetSWFVersion()) + " repeat " +
                    std::to_string(movie.GetRepeatCount()));
    lines.push_back("publish '" + Str(file.GetPublishOptions().PublishPath) + "' compress " +
                    std::to_string(file.GetPublishOptions().CompressMovie));
    for (int i = 0; i < file.GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> object = file.GetObjectA(i);
        std::string line = "object " + Str(object->GetObjectFactory().GetName()) + " '" +
                           Str(object->GetObjectName()) + "' export " +
                           std::to_string(object->GetExportName());
        // For the plug-in's objects the right edge shows the serial number, 1, 2 and 3 in the
        // lines the round trip expects, which tells definitions of one type apart.
        line += " bounds " + std::to_string(object->GetBoundingRectTwips().right);
        for (int h = 0; h < object->GetTotalEventHandlers(); ++h)
            line += " on" + std::to_string(object->GetEventHandler(h).GetIdentifier()) +
                    Actions(object->GetEventHandler(h).GetActionList());
        lines.push_back(line);
    }
    for (int s = 0; s < file.GetTotalScenes(); ++s)
    {
        MJAutoInterface2<const ZANScene> scene = file.GetScene(s);
        const ZANTimeline* timeline = scene->GetTimeline();
        lines.push_back("scene '" + Str(scene->GetSceneName()) + "' frames " +
                        std::to_string(timeline->GetTotalFrames()));
        for (int f = 0; f < timeline->GetTotalFrames(); ++f)
        {
            MJAutoInterface2<const ZANFrame> frame = timeline->GetFrame(f);
            // A frame without label and actions gets no line. If such frames are lost or added, it
            // still shows in the total on the scene's line.
            if (frame->GetLabel().GetLength() > 0 || frame->GetActionList().GetTotalActions() > 0)
                lines.push_back(" frame " + std::to_string(frame->GetFrameIndex()) + " '" +
                                Str(frame->GetLabel()) + "' " + Actions(frame->GetActionList()));
        }
        for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
        {
            MJAutoInterface2<const ZANObjectInstance> instance = timeline->GetObjectInstance(i);
            MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
            // An instance may have no definition; it is then shown as 'none' without quotes, so it
            // cannot be taken for a definition of that name.
            std::string line = " instance '" + Str(instance->GetInstanceName()) + "' of " +
                               (object ? "'" + Str(object->GetObjectName()) + "'" : "none") +
                               " clip " + std::to_string(instance->GetClipDepth()) + " mode " +
                               std::to_string(instance->GetDrawMode().GetType()) + "/" +
                               std::to_string(instance->GetDrawMode().GetOutlineColour()) +
                               " locked " + std::to_string(instance->GetInstanceLocked());
            for (int e = 0; e < instance->GetTotalEffects(); ++e)
            {
                MJAutoInterface2<const ZANEffect> effect = instance->GetEffect(e);
                line += " " + Str(effect->GetObjectFactory().GetName()) + "[";
                for (int p = 0; p < effect->GetTotalPlacements(); ++p)
                    line +=
                        (p ? "," : "") + std::to_string(effect->GetPlacement(p)->GetFrameIndex());
                line += "]+" + std::to_string(effect->GetEffectLength());
                // Looks at the link from the effect back to its instance, which has to hold after
                // a load too. A wrong link adds text to the line, so the comparison of two
                // descriptions fails without a check of its own.
                if (effect->GetObjectInstance().Get() != instance.Get())
                    line += "(not its instance)";
            }
            for (int h = 0; h < instance->GetTotalEventHandlers(); ++h)
                line += " on" + std::to_string(instance->GetEventHandler(h).GetIdentifier()) +
                        Actions(instance->GetEventHandler(h).GetActionList());
            lines.push_back(line);
        }
    }
    return lines;
}

Lines Messages(const MJReportList& report)
{
    Lines lines;
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        // GetReportItem fills level in through its reference parameter, so it has to be called
        // before level is read; the line then reads like '400 Major scene error'.
        MJReport::ReportLevel level;
        const MJString& text = report.GetReportItem(i, level);
        lines.push_back(std::to_string(level) + " " + Str(text));
    }
    return lines;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(MJOSFile::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

Lines FolderContents(const std::string& path)
{
    Lines names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives the names in no fixed order; sorting makes them comparable with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

// The registries hold the fixture's own types (the test object first) and
// then the types of the storage test plug-in, taken on through the plug-in
// list as at start-up.
class ZANFileStorageTest : public ::testing::Test
{
protected:
    // Order matters here. The host services come first, then the fixture's types and last the
    // plug-in's, so that 'Test Object' stays the first registered object type: the loader takes
    // that one as the substitute for types it does not know. The plug-in has to be in its folder
    // before LoadPlugIns looks there.
    void SetUp() override
    {
        m_app.InitialiseHostServices();
        ZANRegisterStorageTestTypes(m_app);
        m_plugIns.Add("ZANStorageTestPlugIn", "ZANStorageTestPlugIn.so");
        m_plugInList = std::make_unique<ZANPlugInList>(m_plugIns.GetPath());
        m_plugInList->LoadPlugIns();
        ASSERT_EQ(m_plugInList->GetTotalPlugIns(), 1);
        m_projects = m_folder.Join("projects");
        ASSERT_TRUE(MJOSFile::CreateFolder(m_projects));
    }
    // The write limit is static and would carry over into the next test if this one ended before
    // setting it back; -1 turns it off.
    void TearDown() override { MJWin32File::SetTestWriteLimit(-1); }

    std::string Path(const char* name) const { return m_projects + "/" + name; }

    // A new item of the registered type of that name.
    template <typename T, typename Info>
    static MJAutoInterface2<T> Make(const MJRegisteredObjectManager<T, Info>& registry,
                                    const char* type)
    {
        // Searches in the registry's order and takes the first type of that name. An unknown name
        // records a failure and gives an empty pointer.
        for (std::size_t i = 0; i < registry.size(); ++i)
            if (registry[i]->GetName() == type)
                return registry.CreateObject(i);
        ADD_FAILURE() << "no type " << type;
        return {};
    }

    // The names of the types Build makes its items of.
    struct Types
    {
        const char* object;
        const char* effect;
        const char* action;
    };
    // Two sets of names let Build make the same project from different types: the plug-in's for
    // saving and loading back, the fixture's for the tests of failed loads, failed saves and
    // damaged bytes.
    static constexpr Types ms_plug_in_types = {"Plug-in Object", "Plug-in Effect",
                                               "Plug-in Action"};
    static constexpr Types ms_fixture_types = {"Storage Object", "Storage Effect", "Test Action"};

    MJAutoInterface2<ZANAction> NewAction(const Types& types)
    {
        return Make(m_app.GetActionManager(), types.action);
    }
    MJAutoInterface2<ZANEffect> NewEffect(const char* type, std::initializer_list<int> frames,
                                          int length)
    {
        MJAutoInterface2<ZANEffect> effect = Make(m_app.GetEffectManager(), type);
        // Clears whatever placements the type starts with, so that the effect holds the listed
        // frames and no others.
        effect->RemoveAllPlacements();
        int index = 0;
        for (int frame : frames)
        {
            MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
            placement->SetFrameIndex(frame);
            // The place follows from the frame, 3 giving x = 60, so the placements differ from one
            // another. Describe leaves the place out; it counts when the saved bytes are compared.
            placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(frame * 20, 0));
            effect->InsertPlacement(placement, index++, nullptr);
        }
        effect->SetEffectLength(length, nullptr);
        return effect;
    }

    // A project with every item its file keeps, made through the registries
    // and the core's interfaces only.
    void Build(ZANFile& file, const Types& types)
    {
        ZANMovieProperties movie = file.GetMovieProperties();
        movie.SetMovieWidth(550);
        movie.SetMovieHeight(420);
        movie.SetFrameRate(12);
        movie.SetSWFVersion(6);
        movie.SetRepeatCount(3);
        file.SetMovieProperties(movie, nullptr);
        file.GetPublishOptions().PublishPath = "/out/movie.swf";
        file.GetPublishOptions().CompressMovie = true;

        const char* names[] = {"Star", "Box", "Spare"};
        for (int i = 0; i < 3; ++i)
        {
            MJAutoInterface2<ZANObject> object = Make(m_app.GetObjectManager(), types.object);
            object->SetObjectName(names[i], nullptr);
            file.InsertObject(object, i, nullptr);
        }
        MJAutoInterface2<ZANObject> star = file.GetObjectA(0);
        MJAutoInterface2<ZANObject> box = file.GetObjectA(1);
        star->SetExportName(true, nullptr);
        MJAutoPtr2<ZANObject::EventHandler> object_handler(new ZANObject::EventHandler(1, star));
        object_handler->GetActionList().InsertAction(NewAction(types), 0, nullptr);
        star->InsertEventHandler(object_handler, 0, nullptr);

        MJAutoInterface2<ZANScene> intro = file.GetScene(0);
        intro->SetSceneName("Intro", nullptr);
        ZANTimeline* timeline = intro->GetTimeline();
        // A new scene has one frame already, so nine more make the 10 that the round trip expects;
        // the second scene below gets 1 + 2 = 3.
        timeline->InsertFrames(9, 1, nullptr);
        timeline->GetFrame(2)->SetLabel("start", nullptr);
        timeline->GetFrame(9)->GetActionList().InsertAction(NewAction(types), 0, nullptr);
        timeline->GetFrame(9)->GetActionList().InsertAction(NewAction(types), 1, nullptr);

        MJAutoInterface2<ZANObjectInstance> first(new ZANObjectInstance);
        first->SetObject(box);
        first->SetInstanceName("box one", nullptr);
        first->SetClipDepth(2, nullptr);
        ZANObjectInstanceDrawMode mode;
        mode.SetType(ZANObjectInstanceDrawMode::Outline);
        // 0x123456 is the 1193046 in the expected line; Describe prints the colour in decimal.
        mode.SetOutlineColour(0x123456);
        first->SetDrawMode(mode, nullptr);
        first->SetInstanceLocked(true, nullptr);
        // Index -1 appends, so the effects keep this order. They cover frames 0 to 3, 5, and 6 to
        // 9 of the scene's ten, and frame 4 is left to none of them.
        first->InsertEffect(NewEffect(types.effect, {0, 3}, 4), -1, nullptr);
        first->InsertEffect(NewEffect("Hold", {5}, 1), -1, nullptr);
        first->InsertEffect(NewEffect(types.effect, {6}, 4), -1, nullptr);
        for (int id : {0, 4})
        {
            MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
                new ZANObjectInstance::EventHandler(id, first));
            handler->GetActionList().InsertAction(NewAction(types), 0, nullptr);
            first->InsertEventHandler(handler, first->GetTotalEventHandlers(), nullptr);
        }
        timeline->InsertObjectInstance(first, 0, nullptr);

        MJAutoInterface2<ZANObjectInstance> second(new ZANObjectInstance);
        second->SetObject(star);
        second->SetInstanceName("star", nullptr);
        second->InsertEffect(NewEffect(types.effect, {1}, 9), -1, nullptr);
        timeline->InsertObjectInstance(second, 1, nullptr);

        MJAutoInterface2<ZANObjectInstance> bare(new ZANObjectInstance);
        bare->SetInstanceName("nothing", nullptr);
        timeline->InsertObjectInstance(bare, 2, nullptr);

        MJAutoInterface2<ZANScene> outro(new ZANScene(&file));
        outro->SetSceneName("Outro", nullptr);
        outro->GetTimeline()->InsertFrames(2, 1, nullptr);
        file.InsertScene(outro, 1, nullptr);
    }

    ZANEditorApp m_app;
    ZANTestPlugInFolder m_plugIns;
    std::unique_ptr<ZANPlugInList> m_plugInList;
    MJOSTestFolder m_folder;
    std::string m_projects;
};
} // namespace

TEST_F(ZANFileStorageTest, SaveThenLoadGivesBackEveryItem)
{
    ZANFile saved;
    // The numbers follow the order of calls in Build: objects 1 to 3, the handler action of 'Star'
    // 4, the actions on frame 9 are 5 and 6, the plug-in effects of 'box one' 7 and 8, its handler
    // actions 9 and 10. 'Hold' takes no number, as it is not the plug-in's. Moving a call in Build
    // changes these lines.
    Build(saved, ms_plug_in_types);
    // Serial numbers in the order the plug-in made its items.
    const Lines expected = {
        "movie 550x420 rate 12 v6 repeat 3",
        "publish '/out/movie.swf' compress 1",
        "object Plug-in Object 'Star' export 1 bounds 1 on1[action #4]",
        "object Plug-in Object 'Box' export 0 bounds 2",
        "object Plug-in Object 'Spare' export 0 bounds 3",
        "scene 'Intro' frames 10",
        " frame 2 'start' []",
        " frame 9 '' [action #5,action #6]",
        " instance 'box one' of 'Box' clip 2 mode 1/1193046 locked 1 Plug-in Effect[0,3]+4 "
        "Hold[5]+1 Plug-in Effect[6]+4 on0[action #9] on4[action #10]",
        " instance 'star' of 'Star' clip 0 mode 3/200 locked 0 Plug-in Effect[1]+9",
        " instance 'nothing' of none clip 0 mode 3/200 locked 0",
        "scene 'Outro' frames 3"};
    // Checked before saving, so that a mistake in Build shows here and is not taken for a loss in
    // the file.
    ASSERT_EQ(Describe(saved), expected);
    const std::string path = Path("round.zan");
    MJReportList report;
    ASSERT_TRUE(saved.Save(path.c_str(), &report));
    EXPECT_EQ(Str(saved.GetFilename()), path);
    EXPECT_FALSE(saved.IsDirty());

    ZANFile loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), &report));
    EXPECT_EQ(Messages(report), Lines());
    EXPECT_EQ(Describe(loaded), expected);
    EXPECT_EQ(Str(loaded.GetFilename()), path);
    EXPECT_FALSE(loaded.IsDirty());
    EXPECT_FALSE(loaded.IsNewFile());
    EXPECT_EQ(loaded.GetUndoList().GetTotalCommands(), 0);

    // Instances refer to the very definitions of the loaded project.
    ZANTimeline* timeline = loaded.GetScene(0)->GetTimeline();
    // Compares addresses, not names: a load that made separate copies of the definitions would
    // pass Describe but fail here. 'box one' is placed from index 1 and 'star' from index 0.
    EXPECT_EQ(timeline->GetObjectInstance(0)->GetObjectA().Get(), loaded.GetObjectA(1).Get());
    EXPECT_EQ(timeline->GetObjectInstance(1)->GetObjectA().Get(), loaded.GetObjectA(0).Get());
    EXPECT_EQ(timeline->GetObjectInstance(0)->GetTimeline(), timeline);
    EXPECT_EQ(loaded.GetScene(1)->GetFile(), &loaded);
    EXPECT_FALSE(loaded.GetObjectA(0)->TestRemoved());

    // Saving what was loaded writes the same file again.
    const std::string first = ReadBytes(path);
    // The second save goes over the first file, whose bytes were read before. Equal bytes also
    // cover what Describe does not print, such as where each placement stands.
    ASSERT_TRUE(loaded.Save(path.c_str(), &report));
    EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(ZANFileStorageTest, LoadAnnouncesItselfAndLeavesAFreshHistory)
{
    ZANFile saved;
    Build(saved, ms_plug_in_types);
    const std::string path = Path("fresh.zan");
    ASSERT_TRUE(saved.Save(path.c_str(), nullptr));

    ZANFile file;
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    // StartCommand returns the pointer that the change is recorded into, and CommitCommand closes
    // it. This gives the document a history and the dirty mark, both of which the load has to
    // clear.
    MJEditor::MJCommand* command = file.GetUndoList().StartCommand(made);
    file.GetScene(0)->SetSceneName("Changed", command);
    file.GetUndoList().CommitCommand(command);
    ASSERT_TRUE(file.IsDirty());
    ZANHintRecorder recorder;
    recorder.AttachObserved(&file);

    ASSERT_TRUE(file.Load(path.c_str(), nullptr));
    EXPECT_EQ(file.GetUndoList().GetTotalCommands(), 0);
    EXPECT_FALSE(file.IsDirty());
    // The list is compared as a whole, so the order counts: the new name is announced before
    // loading starts, and no hint for a single item may come between 'started' and 'finished'.
    EXPECT_EQ(recorder.Take(),
              Lines({"0: file name changed", "0: loading started", "0: loading finished"}));
}

TEST_F(ZANFileStorageTest, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    ZANFile file;
    // The document is filled first, so a load that emptied it before finding out about the bad
    // file would show in Describe.
    Build(file, ms_fixture_types);
    const Lines before = Describe(file);
    const std::string not_a_project = Path("notes.zan");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(not_a_project, "just some text"));
    // Three ways to fail: no file, a file in another format, and a folder. The document is the
    // same object throughout, so damage done by one case would show in the next as well.
    // IsDefaultFilename shows that the path of a failed load is not taken on.
    for (const std::string& path : {Path("missing.zan"), not_a_project, m_projects})
    {
        MJReportList report;
        EXPECT_FALSE(file.Load(path.c_str(), &report)) << path;
        EXPECT_EQ(Describe(file), before) << path;
        EXPECT_TRUE(file.IsDefaultFilename()) << path;
    }
}

TEST_F(ZANFileStorageTest, AFailedSaveLeavesTheDocumentUnsavedUnderItsOldNameAndTheOldFileWhole)
{
    ZANFile file;
    Build(file, ms_fixture_types);
    const std::string path = Path("kept.zan");
    ASSERT_TRUE(file.Save(path.c_str(), nullptr));
    const std::string before = ReadBytes(path);
    // Two changes make the document differ from the file on disk. The second goes through the undo
    // list, and the document is dirty after it; a failed save must not clear that mark.
    file.GetScene(0)->SetSceneName("Renamed", nullptr);
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = file.GetUndoList().StartCommand(made);
    file.GetScene(1)->SetSceneName("Edited", command);
    file.GetUndoList().CommitCommand(command);
    ASSERT_TRUE(file.IsDirty());

    struct Case
    {
        const char* name;
        std::string target;
        std::function<void()> arrange;
        bool throws;
        MJOSFileFailure failure; // why, as Save or its exception tells it
    };
    // Each case tells where to save, what to set up right before the save, whether an exception
    // has to come, and the reason expected. The limit of 100 stops the write before the project is
    // whole.
    const std::vector<Case> cases = {
        // No temporary file can be made: Save answers false.
        {"folder missing", Path("no-such-folder/new.zan"), [] {}, false,
         MJOSFileFailure::FolderMissing},
        // The disk fills up while the file is written: over the old file, and
        // under a new name (Save As).
        {"disk full", path, [] { MJWin32File::SetTestWriteLimit(100); }, true,
         MJOSFileFailure::DiskFull},
        {"disk full, new name", Path("other.zan"), [] { MJWin32File::SetTestWriteLimit(100); },
         true, MJOSFileFailure::DiskFull},
        // A folder stands where the file would go.
        {"target is a folder", m_projects, [] {}, false, MJOSFileFailure::IsFolder},
    };
    for (const Case& c : cases)
    {
        c.arrange();
        // The starting values stand for a save that worked, with no exception and the answer true,
        // so the check further down fails unless Save reported the failure in one of its two ways.
        bool threw = false;
        bool answer = true;
        MJOSFileFailure failure = MJOSFileFailure::None;
        try
        {
            // A failure arrives in one of two ways: the answer false, with the reason in the third
            // argument, or an exception that carries the reason. Both end in the same variable, so
            // one check serves all cases.
            answer = file.Save(c.target.c_str(), nullptr, &failure);
        }
        catch (const ZANStructuredFile::WriteFailedException& error)
        {
            threw = true;
            failure = error.GetFailure();
        }
        MJWin32File::SetTestWriteLimit(-1);
        EXPECT_TRUE(threw || !answer) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
        // A case marked true must throw. For the others either way of reporting passes, as long as
        // the reason is right.
        if (c.throws)
        {
            EXPECT_TRUE(threw) << c.name;
        }
        EXPECT_EQ(Str(file.GetFilename()), path) << c.name;
        EXPECT_TRUE(file.IsDirty()) << c.name;
        EXPECT_EQ(ReadBytes(path), before) << c.name;
        // No temporary file is left beside the target.
        EXPECT_EQ(FolderContents(m_projects), Lines({"kept.zan"})) << c.name;
    }

    // A later save that works still saves everything.
    ASSERT_TRUE(file.Save(path.c_str(), nullptr));
    EXPECT_FALSE(file.IsDirty());
    ZANFile loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), nullptr));
    EXPECT_EQ(Describe(loaded), Describe(file));
}

namespace
{
using Writer = std::function<void(ZANStructuredFile&)>;

// StoredType keeps a pointer to the GUID, so the GUID must outlive the writers; a static local
// does, where a temporary would not.
const MJOSGUID& TestObjectGUID()
{
    static const MJOSGUID guid = ZANTestObject::StaticGUID();
    return guid;
}

const MJOSGUID& StorageObjectGUID()
{
    static const MJOSGUID guid = ZANStorageTestObject::StaticGUID();
    return guid;
}

const MJOSGUID& GhostGUID()
{
    static const MJOSGUID guid = []
    {
        MJOSGUID parsed;
        MJOSGUID::Parse("DEAD0000-0000-4000-8000-00000000BEEF", parsed);
        return parsed;
    }();
    return guid;
}

// Folder 1 holds the movie properties, then the publish options, then a file name. When the folder
// is empty, the first two are reported in that same order.
void WriteFolderOne(ZANStructuredFile& file)
{
    ZANStructuredFolder folder(file, 1);
    ZANMovieProperties movie;
    movie.SetMovieWidth(320);
    movie.WriteProperties(&file);
    ZANPublishOptions().Write(&file);
    // A name unlike the path the test loads from. GetFilename() is expected to give the load path
    // afterwards, so this stored one must not win.
    file.WriteString("/elsewhere/old.zan");
}

struct StoredType
{
    const MJOSGUID* guid; // null: the entry lacks its GUID
    const char* typeName;
    const char* objectName;
};

// Folder 2 with the count, a type table of the entries and the data of test
// objects of the names given.
Writer ObjectsFolder(int count, std::vector<StoredType> types)
{
    // The writer runs later, in the test's loop, so it holds copies of count and types. The count
    // is given apart from the list, so that a case can claim more definitions than it stores.
    return [count, types](ZANStructuredFile& file)
    {
        ZANStructuredFolder folder(file, 2);
        file.WriteInt(count);
        {
            // The type table and the data are two folders with matching entries: entry i of the
            // one belongs to entry i of the other. The inner block closes the table first;
            // otherwise the data would be nested in it.
            ZANStructuredFolder table(file, 0);
            for (const StoredType& type : types)
            {
                ZANStructuredFolder entry(file, 0);
                // An entry without a GUID still gets its empty folder, which keeps the entries
                // after it at their index.
                if (type.guid != nullptr)
                {
                    file.WriteGUID(*type.guid);
                    file.WriteString(type.typeName);
                }
            }
        }
        ZANStructuredFolder data(file, 0);
        for (const StoredType& type : types)
        {
            ZANStructuredFolder entry(file, 0);
            ZANMakeTestObject(type.objectName)->WriteObject(&file);
        }
    };
}

Writer TwoObjects()
{
    return ObjectsFolder(2, {{&TestObjectGUID(), "Test Object", "Box"},
                             {&StorageObjectGUID(), "Storage Object", "Ball"}});
}

// A scene as its own storage writes it: the name, frames frames, and an
// instance of definition 0 when asked.
void WriteScene(ZANStructuredFile& file, const char* name, int frames, bool instance = false)
{
    MJAutoInterface2<ZANScene> scene(new ZANScene(nullptr));
    scene->SetSceneName(name, nullptr);
    // A new scene already has one frame, so frames - 1 are added: 2 adds one and 1 adds none.
    // frames must be at least 1.
    scene->GetTimeline()->InsertFrames(frames - 1, 1, nullptr);
    if (instance)
    {
        MJAutoInterface2<ZANObjectInstance> placed(new ZANObjectInstance);
        placed->SetObject(ZANMakeTestObject("anything"));
        placed->SetInstanceName("placed", nullptr);
        scene->GetTimeline()->InsertObjectInstance(placed, 0, nullptr);
    }
    scene->WriteScene(&file);
    scene->CleanUp();
}

Writer ScenesFolder(int count, std::function<void(ZANStructuredFile&)> scenes)
{
    return [count, scenes](ZANStructuredFile& file)
    {
        ZANStructuredFolder folder(file, 3);
        file.WriteInt(count);
        scenes(file);
    };
}

Writer OneScene()
{
    return ScenesFolder(1, [](ZANStructuredFile& file) { WriteScene(file, "Main", 2, true); });
}

// Objects by name, then scenes as name/frames/instances.
std::string Summary(const ZANFile& file)
{
    // Two objects and a scene read 'Type:Name,Type:Name | Main/2/1', for two frames and one
    // instance. Without objects the text starts with ' |', blank included, as in the expected ' |
    // Main/3/0'.
    std::string text;
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        text += (i ? "," : "") + Str(file.GetObjectA(i)->GetObjectFactory().GetName()) + ":" +
                Str(file.GetObjectA(i)->GetObjectName());
    text += " |";
    for (int s = 0; s < file.GetTotalScenes(); ++s)
    {
        const ZANTimeline* timeline = file.GetScene(s)->GetTimeline();
        text += " " + Str(file.GetScene(s)->GetSceneName()) + "/" +
                std::to_string(timeline->GetTotalFrames()) + "/" +
                std::to_string(timeline->GetTotalObjectInstances());
    }
    return text;
}
} // namespace

TEST_F(ZANFileStorageTest, DamagedPartsAreReportedAndReplacedWhileLoadingGoesOn)
{
    // Writes nothing, so the folder is absent from the file. That is a different damage from a
    // folder that is there and empty: for folder 1 the first gives one report and the second gives
    // two.
    const Writer none = [](ZANStructuredFile&) {};
    const Writer folder_one = WriteFolderOne;
    struct Case
    {
        const char* name;
        Writer folder1, folder2, folder3;
        Lines messages;
        std::string summary;
    };
    const std::string ghost = "400 File contains unregisted object type 'Ghost Type'";
    std::vector<Case> cases = {
        {"whole",
         folder_one,
         TwoObjects(),
         OneScene(),
         {},
         "Test Object:Box,Storage Object:Ball | Main/2/1"},
        {"no folder 1",
         none,
         TwoObjects(),
         OneScene(),
         {"400 Major publish options error"},
         "Test Object:Box,Storage Object:Ball | Main/2/1"},
        {"folder 1 empty",
         [](ZANStructuredFile& file) { ZANStructuredFolder folder(file, 1); },
         TwoObjects(),
         OneScene(),
         {"400 Major properties error", "400 Major publish options error"},
         "Test Object:Box,Storage Object:Ball | Main/2/1"},
        {"no folder 2",
         folder_one,
         none,
         ScenesFolder(1, [](ZANStructuredFile& file) { WriteScene(file, "Main", 3); }),
         {"400 Major object error"},
         " | Main/3/0"},
        // One report for the unregistered type however often it appears; a
        // substitute of the first registered type in each place takes the
        // entry's name, so later definitions keep their indexes.
        {"unregistered type three times",
         folder_one,
         ObjectsFolder(4, {{&GhostGUID(), "Ghost Type", "G1"},
                           {&GhostGUID(), "Ghost Type", "G2"},
                           {&StorageObjectGUID(), "Storage Object", "Ball"},
                           {&GhostGUID(), "Ghost Type", "G3"}}),
         OneScene(),
         {ghost},
         "Test Object:G1,Test Object:G2,Storage Object:Ball,Test Object:G3 | Main/2/1"},
        {"type entry without its GUID",
         folder_one,
         ObjectsFolder(2,
                       {{nullptr, "", "Lost"}, {&StorageObjectGUID(), "Storage Object", "Ball"}}),
         OneScene(),
         {},
         "Test Object:Lost,Storage Object:Ball | Main/2/1"},
        // Nothing is made for entries that are not there.
        {"object count beyond the table",
         folder_one,
         ObjectsFolder(100000000, {{&TestObjectGUID(), "Test Object", "Box"}}),
         OneScene(),
         {"400 The count of definitions was damaged; the 1 there were read"},
         "Test Object:Box | Main/2/1"},
        {"no folder 3",
         folder_one,
         TwoObjects(),
         none,
         {"400 Major scene error"},
         "Test Object:Box,Storage Object:Ball | Scene 1/1/0"},
        {"no scenes",
         folder_one,
         TwoObjects(),
         ScenesFolder(0, none),
         {"400 The project has no scene; an empty 'Scene 1' was added"},
         "Test Object:Box,Storage Object:Ball | Scene 1/1/0"},
        // The damaged third scene is read as far as it goes; the ones after it
        // are read from their own records.
        {"third of five scenes damaged",
         folder_one,
         TwoObjects(),
         ScenesFolder(5,
                      [](ZANStructuredFile& file)
                      {
                          WriteScene(file, "A", 2);
                          WriteScene(file, "B", 3);
                          {
                              // Scene C by hand: its frame list claims 4 frames and holds one
                              // empty record, and no folders for instances and sound follow. That
                              // gives the four messages below and one frame kept. The block closes
                              // C's folders before D is written; otherwise D would end up inside
                              // C.
                              ZANStructuredFolder scene(file, 0);
                              file.WriteString("C");
                              ZANStructuredFolder timeline(file, 0);
                              ZANStructuredFolder frames(file, 0);
                              file.WriteUInt(4);
                              ZANStructuredFolder frame(file, 0);
                          }
                          WriteScene(file, "D", 2);
                          WriteScene(file, "E", 2);
                      }),
         {"400 Scene 'C': frame 1 was damaged; what could be read of it was kept",
          "400 Scene 'C': the frames were damaged; the 1 that could be read were kept",
          "400 Scene 'C': the damaged instances were left out",
          "300 A damaged sound track was left out of the project"},
         "Test Object:Box,Storage Object:Ball | A/2/0 B/3/0 C/1/0 D/2/0 E/2/0"},
        {"scene count beyond the scenes",
         folder_one,
         TwoObjects(),
         ScenesFolder(100000000,
                      [](ZANStructuredFile& file)
                      {
                          WriteScene(file, "A", 1);
                          WriteScene(file, "B", 1);
                      }),
         {"400 The count of scenes was damaged; the 2 there were read"},
         "Test Object:Box,Storage Object:Ball | A/1/0 B/1/0"},
        {"instance of a definition the file lacks",
         folder_one,
         ObjectsFolder(0, {}),
         OneScene(),
         {"400 Scene 'Main': the damaged instance 'placed' was left out"},
         " | Main/2/0"},
        {"scene without its name",
         folder_one,
         TwoObjects(),
         ScenesFolder(1,
                      [](ZANStructuredFile& file)
                      {
                          // No string is written here, so the scene gets the name 'Scene'. The
                          // rest of the record is whole, and no report is expected.
                          ZANStructuredFolder scene(file, 0);
                          ZANStructuredFolder timeline(file, 0);
                          {
                              // Within the timeline the frames, instances and sound track follow
                              // one another. The blocks close each folder before the next opens.
                              // An empty sound folder gives no report, unlike scene 'C' above,
                              // which has no such folder at all.
                              ZANStructuredFolder frames(file, 0);
                              file.WriteUInt(1);
                              MJAutoInterface2<ZANFrame> frame(new ZANFrame);
                              frame->WriteFrame(&file);
                              frame->CleanUp();
                          }
                          {
                              ZANStructuredFolder instances(file, 0);
                          }
                          ZANStructuredFolder sound(file, 0);
                      }),
         {},
         "Test Object:Box,Storage Object:Ball | Scene/1/0"},
    };
    // A stand-in takes the name and nothing else of the unknown type's record:
    // read as its own type's, the record could make anything.
    cases.push_back({"unregistered type's record",
                     folder_one,
                     [](ZANStructuredFile& file)
                     {
                         // ObjectsFolder cannot set the export flag, so this case writes the
                         // folder itself: the count, a type table with one unknown type, and the
                         // record of a test object that is exported.
                         ZANStructuredFolder folder(file, 2);
                         file.WriteInt(1);
                         {
                             ZANStructuredFolder table(file, 0);
                             ZANStructuredFolder entry(file, 0);
                             file.WriteGUID(GhostGUID());
                             file.WriteString("Ghost Type");
                         }
                         ZANStructuredFolder data(file, 0);
                         ZANStructuredFolder entry(file, 0);
                         MJAutoInterface2<ZANObject> ghost = ZANMakeTestObject("Circle");
                         ghost->SetExportName(true, nullptr);
                         ghost->WriteObject(&file);
                     },
                     OneScene(),
                     {ghost},
                     "Test Object:Circle | Main/2/1"});
    for (const Case& c : cases)
    {
        const std::string path = Path("damaged.zan");
        {
            ZANStructuredFile stored(nullptr);
            ASSERT_TRUE(stored.OpenWrite(path.c_str(), nullptr)) << c.name;
            c.folder1(stored);
            c.folder2(stored);
            c.folder3(stored);
            stored.Close();
        }
        ZANFile file;
        MJReportList report;
        ASSERT_TRUE(file.Load(path.c_str(), &report)) << c.name;
        EXPECT_EQ(Messages(report), c.messages) << c.name;
        EXPECT_EQ(Summary(file), c.summary) << c.name;
        // 'Circle' occurs in the last case alone. Its record was written with the export flag set,
        // and the substitute must not have taken the flag over.
        for (int i = 0; i < file.GetTotalObjects(); ++i)
            if (std::string(Str(file.GetObjectA(i)->GetObjectName())) == "Circle")
            {
                EXPECT_FALSE(file.GetObjectA(i)->GetExportName()) << c.name;
            }
        // What the loader replaced does not count as an edit: the document is not dirty, has no
        // history and goes by the path it was loaded from.
        EXPECT_FALSE(file.IsDirty()) << c.name;
        EXPECT_EQ(file.GetUndoList().GetTotalCommands(), 0) << c.name;
        EXPECT_EQ(Str(file.GetFilename()), path) << c.name;
    }
}

namespace
{
// Where the bytes first lie in the file; fails the test when they are not
// there or lie there twice, which would make the damage land elsewhere.
std::size_t FindOnce(const std::string& file, const std::string& bytes)
{
    // When nothing is found, at + 1 wraps round to 0 and the second search finds nothing either,
    // so the failure is reported once. The expectations do not stop the test; they tell why a
    // later step goes wrong.
    const std::size_t at = file.find(bytes);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(file.find(bytes, at + 1), std::string::npos);
    return at;
}

std::string IntBytes(std::uint32_t value)
{
    // Lowest byte first: 3 gives 03 00 00 00. Both the search for a value and its replacement rely
    // on the file storing its numbers this way.
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::uint32_t GetInt(const std::string& file, std::size_t at)
{
    // The reverse of IntBytes, from the highest byte down. The cast to uint8_t matters: a char
    // such as FF may be negative, and its sign bits would then spoil the bytes already read.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(file[at + static_cast<std::size_t>(i)]);
    return value;
}

void PutInt(std::string& file, std::size_t at, std::uint32_t value)
{
    // Replaces four bytes by four, so everything after them keeps its place and the sizes stored
    // in the file still fit.
    file.replace(at, 4, IntBytes(value));
}
} // namespace

TEST_F(ZANFileStorageTest, ADamagedRecordLosesItselfAndTheRestOfTheProjectLoads)
{
    // Four scenes. The first holds, beside whole instances: an effect whose
    // own record is damaged, an effect longer than any movie and an instance
    // whose definition number is damaged, each with a whole effect beside it.
    constexpr std::uint32_t kMarked = 0x0DA3A6ED;
    ZANFile file;
    Build(file, ms_fixture_types);
    MJAutoInterface2<ZANObject> box = file.GetObjectA(1);
    ZANTimeline* intro = file.GetScene(0)->GetTimeline();
    // Appends an instance of 'Box' with the effects in the order given, and returns it so that the
    // test can take effects off it later.
    auto place = [&](ZANTimeline* timeline, const char* name,
                     std::initializer_list<MJAutoInterface2<ZANStorageTestEffect>> effects)
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(box);
        instance->SetInstanceName(name, nullptr);
        for (const auto& effect : effects)
            instance->InsertEffect(MJAutoInterface2<ZANEffect>(effect), -1, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    };
    MJAutoInterface2<ZANObjectInstance> marked = place(
        intro, "marked", {ZANMakeStorageEffect({0}, 2, kMarked), ZANMakeStorageEffect({4}, 3, 1)});
    MJAutoInterface2<ZANStorageTestEffect> endless = ZANMakeStorageEffect({0}, 1, 2);
    // 0x40000000 is 1073741824, the length in the expected message and far above the limit of
    // 65535. The record itself is not damaged in the bytes; its length alone makes the loader drop
    // this effect.
    endless->SetEffectLength(0x40000000, nullptr);
    MJAutoInterface2<ZANObjectInstance> too_long =
        place(intro, "too long", {endless, ZANMakeStorageEffect({5}, 2, 3)});
    place(intro, "doomed", {ZANMakeStorageEffect({1}, 2, 4)});
    place(intro, "after", {ZANMakeStorageEffect({2}, 3, 5)});
    // The sound track comes after the instances in a scene's record, so reading it back shows that
    // the loader found its way past the damaged ones.
    MJAutoPtr2<ZANTimelineSoundTrack> track(new ZANTimelineSoundTrack);
    track->SetSoundResource(MJResourceIdentifier("/sounds/intro.wav"), nullptr);
    intro->InsertSoundTrack(track, nullptr);
    for (const char* name : {"Third", "Fourth"})
    {
        MJAutoInterface2<ZANScene> scene(new ZANScene(&file));
        scene->SetSceneName(name, nullptr);
        scene->GetTimeline()->InsertFrames(3, 1, nullptr);
        place(scene->GetTimeline(), name, {ZANMakeStorageEffect({1}, 2, 6)});
        file.InsertScene(scene, file.GetTotalScenes(), nullptr);
    }
    const std::string path = Path("damaged-record.zan");
    ASSERT_TRUE(file.Save(path.c_str(), nullptr));

    std::string bytes = ReadBytes(path);
    // The marked effect's own folder claims more values than it holds; the
    // doomed instance names a definition the file does not have.
    PutInt(bytes, FindOnce(bytes, IntBytes(kMarked)) - 4, 0xFFFFFF00u);
    // A string is stored as its length and then its letters, so 6 and 'doomed' find the name; the
    // four bytes before it are the number of the instance's definition.
    PutInt(bytes, FindOnce(bytes, IntBytes(6) + "doomed") - 4, 0x7FFFFFF0u);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    // What the load must give: the saved project less the damaged records.
    marked->RemoveEffect(0, nullptr)->CleanUp();
    // The bytes on disk are damaged already; here the model in memory is cut down to match, so
    // that Describe(file) gives the lines the load must reach.
    too_long->RemoveEffect(0, nullptr)->CleanUp();
    // The first scene has 7 instances: three from Build, then 'marked', 'too long', 'doomed' and
    // 'after'. Index 7 - 2 = 5 is 'doomed'.
    intro->RemoveObjectInstance(intro->GetTotalObjectInstances() - 2, nullptr)->CleanUp();
    ZANFile loaded;
    MJReportList report;
    ASSERT_TRUE(loaded.Load(path.c_str(), &report));
    EXPECT_EQ(Describe(loaded), Describe(file));
    // Describe leaves sound tracks out, so this one is checked apart.
    ASSERT_NE(loaded.GetScene(0)->GetTimeline()->GetSoundTrack(), nullptr);
    EXPECT_EQ(
        Str(loaded.GetScene(0)->GetTimeline()->GetSoundTrack()->GetSoundResource().GetFilename()),
        "/sounds/intro.wav");
    // The overlong effect gives two messages, its length and then its loss; the other two damages
    // give one each.
    EXPECT_EQ(Messages(report),
              Lines({"400 Scene 'Intro': the damaged effect 'Storage Effect' of instance 'marked' "
                     "was left out",
                     "400 An effect is 1073741824 frames long; a movie holds at most 65535",
                     "400 Scene 'Intro': the damaged effect 'Storage Effect' of instance 'too "
                     "long' was left out",
                     "400 Scene 'Intro': the damaged instance 'doomed' was left out"}));
}

TEST_F(ZANFileStorageTest, ADamagedCountOfDefinitionsKeepsTheDefinitionsThere)
{
    ZANFile file;
    Build(file, ms_fixture_types);
    const std::string path = Path("damaged-count.zan");
    ASSERT_TRUE(file.Save(path.c_str(), nullptr));
    std::string bytes = ReadBytes(path);
    // The root holds no values; its first child is folder 1, the second
    // folder 2, whose first value is the count of definitions.
    const std::size_t first = 20;
    ASSERT_EQ(bytes.substr(first, 4), IntBytes(1));
    // A record is its number and its size, four bytes each, and then that many bytes, so the next
    // record starts at first + 8 + size. With a size of 100, for example, folder 2 would start at
    // 20 + 8 + 100 = 128.
    const std::size_t second = first + 8 + GetInt(bytes, first + 4);
    ASSERT_EQ(bytes.substr(second, 4), IntBytes(2));
    // Expects the 3 definitions of Build at this place, so that a change of layout stops the test
    // here instead of letting the damage below hit other bytes.
    ASSERT_EQ(bytes.substr(second + 12, 4), IntBytes(3));
    // 44 claims 41 definitions that are not there. The records themselves are untouched, so the
    // whole project has to come back, with one report.
    PutInt(bytes, second + 12, 44);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    ZANFile loaded;
    MJReportList report;
    ASSERT_TRUE(loaded.Load(path.c_str(), &report));
    EXPECT_EQ(Describe(loaded), Describe(file));
    EXPECT_EQ(Messages(report),
              Lines({"400 The count of definitions was damaged; the 3 there were read"}));
}
