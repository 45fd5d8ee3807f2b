#pragma once
// What the publishing tests build on: a definition that publishes a small
// square, an effect that asks for depths under and over its instance and
// shows a marker in each, an action that traces a text, and a project
// builder with published movies read back by the independent movie checker
// (tools/swfcheck) under node.

#include "basic/MJReport.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectBaseObject.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFScript.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFTextInput.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// A definition drawn as a square of 400 twips about its origin, counting the
// calls around a run; it can be told to throw when asked for its character,
// or to publish its instances in a way of its own (not through the effects).
class ZANPublishTestObject : public ZANTestObject
{
public:
    void BeginPublish() const override { ++m_begun; }
    void EndPublish() const override { ++m_ended; }
    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override
    {
        static const ZANObjectPublishCapabilities own_way(2);
        return m_ownWay ? own_way : ZANTestObject::GetPublishCapabilities();
    }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        ++m_charactersMade;
        if (m_throw)
            throw std::runtime_error("no character");
        if (m_sprite)
        {
            MJAutoInterface2<MJFlash::MJSWFSprite> sprite(new MJFlash::MJSWFSprite);
            sprite->AddFrame();
            return sprite;
        }
        if (m_textInput)
        {
            MJAutoInterface2<MJFlash::MJSWFTextInput> field(new MJFlash::MJSWFTextInput);
            field->SetBounds(MJRect(-200, -200, 200, 200));
            return field;
        }
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x0000FF, 255);
        shape->Rectangle(MJRect(-200, -200, 200, 200));
        return shape;
    }
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-200, -200, 200, 200); }

    mutable int m_begun = 0;
    mutable int m_ended = 0;
    int m_charactersMade = 0;
    bool m_throw = false;
    bool m_ownWay = false;
    // An empty sprite in place of the square.
    bool m_sprite = false;
    // An empty text input in place of the square.
    bool m_textInput = false;
};

// An effect that places its instance where its first placement says and
// keeps a marker shape right under and right over the instance when it asks
// for depths there, placed again in every frame it covers (so that only
// changes are written).
class ZANPublishTestEffect : public ZANEffectBase
{
public:
    ZANPublishTestEffect(int below, int above) : m_below(below), m_above(above) {}

    static const ZANEffectInfo& Info()
    {
        static const ZANEffectInfo info(Guid(), &Create, "Test Layers", false, true, 0, 0, -1);
        return info;
    }
    const ZANEffectInfo& GetObjectFactory() const override { return Info(); }
    void DrawInstance(const ZANDrawInfo&) const override {}
    void GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above) override
    {
        below = m_below;
        above = m_above;
    }
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override
    {
        MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
        ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
        MJAutoInterface2<const ZANPlacement> placement = GetPlacement(0);
        const int first = placement->GetFrameIndex();
        const int depth = info->GetInstanceDepth();
        // One marker right under the instance and one right over it.
        m_markers.resize(static_cast<size_t>((m_below > 0 ? 1 : 0) + (m_above > 0 ? 1 : 0)));
        std::vector<ZANEffectBaseObject*> records;
        for (size_t i = 0; i < m_markers.size(); ++i)
        {
            ZANEffectBaseObject& marker = m_markers[i];
            if (!marker.m_swfObject)
            {
                MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
                shape->SetSolidFill(0x00FF00, 255);
                shape->Rectangle(MJRect(0, 0, 100, 100));
                marker.m_swfObject = shape;
            }
            marker.m_depth = i == 0 && m_below > 0 ? depth - 1 : depth + 1;
            records.push_back(&marker);
        }
        for (int f = first; f < first + GetEffectLength(); ++f)
        {
            MJFlash::MJSWFFrame* frame = sequence->GetFrame(f);
            if (frame == nullptr)
                break;
            if (f == first)
            {
                info->RemovePreviousEffectSWFObjects(frame);
                PlaceObject(context, frame, info, &placement->GetTransformation2D(), nullptr,
                            false);
            }
            PlaceEffectObjects(records, frame, depth - info->GetDepthLevelsBelow(),
                               depth + info->GetDepthLevelsAbove());
        }
    }
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override
    {
        std::vector<ZANEffectBaseObject*> records;
        for (ZANEffectBaseObject& marker : m_markers)
            records.push_back(&marker);
        RemoveEffectObjects(records, frame);
    }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANPublishTestEffect> copy(new ZANPublishTestEffect(m_below, m_above));
        MJAutoInterface2<const ZANEffectBase> base;
        base.Assign(this);
        copy->CopyPlacementsFrom(base);
        MJAutoInterface2<const ZANEffect> source;
        source.Assign(this);
        map.AddEffectMapping(source, copy);
        return copy;
    }
    void ReadEffect(ZANStructuredFile*) override {}
    void WriteEffect(ZANStructuredFile*) override {}

    int m_below;
    int m_above;
    std::vector<ZANEffectBaseObject> m_markers;

private:
    static MJOSGUID Guid()
    {
        MJOSGUID guid;
        MJOSGUID::Parse("5B2E7C10-8D3F-4A61-B2C4-D5E6F7081920", guid);
        return guid;
    }
    static ZANEffect* Create() { return new ZANPublishTestEffect(0, 0); }
};

// A placement at the frame, moved to (x, y) twips.
inline MJAutoInterface2<ZANPlacement> ZANPublishPlacement(int frame, double x = 0, double y = 0)
{
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
    return placement;
}

// An effect whose publishing is a script of the test, given the effect base's
// placing operations; it asks for the depths it is told under and over its
// instance, and its extra objects are the test's records.
class ZANScriptedTestEffect : public ZANEffectBase
{
public:
    using Script = std::function<void(ZANScriptedTestEffect&, ZANPublishContext&,
                                      MJFlash::MJSWFSequence*, ZANObjectInstancePublishInfo*)>;

    ZANScriptedTestEffect(int frames, int below, int above, Script script)
        : m_below(below), m_above(above), m_script(std::move(script))
    {
        InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        SetEffectLength(frames, nullptr);
    }

    using ZANEffectBase::ConvertColourTransformation;
    using ZANEffectBase::ConvertTransformation;
    using ZANEffectBase::HideObject;
    using ZANEffectBase::PlaceEffectObjects;
    using ZANEffectBase::PlaceObject;
    using ZANEffectBase::RemoveEffectObjects;

    const ZANEffectInfo& GetObjectFactory() const override { return ZANPublishTestEffect::Info(); }
    void DrawInstance(const ZANDrawInfo&) const override {}
    void GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above) override
    {
        below = m_below;
        above = m_above;
    }
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override
    {
        m_script(*this, context, sequence, GetObjectInstance()->GetPublishInfo());
    }
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override
    {
        RemoveEffectObjects(m_records, frame);
    }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadEffect(ZANStructuredFile*) override {}
    void WriteEffect(ZANStructuredFile*) override {}

    int m_below;
    int m_above;
    Script m_script;
    std::vector<ZANEffectBaseObject*> m_records;
};

// An action that traces its text when it runs.
class ZANTraceTestAction : public ZANTestAction
{
public:
    explicit ZANTraceTestAction(const char* text) : ZANTestAction(text) {}
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions, MJFlash::MJSWFFrame*,
                 MJAutoInterface2<ZANObjectInstance>) override
    {
        const std::string script = "trace('" + std::string(m_text) + "');";
        MJFlash::MJSWFScript compiler(context.GetMovie().GetVersion(), script.c_str(), "", nullptr);
        MJString errors;
        compiler.TransferActionRecords(actions, errors);
    }
};

inline MJAutoInterface2<ZANEffect> ZANPublishHold(int frame, int length, double x = 0, double y = 0)
{
    MJAutoInterface2<ZANEffect> effect(new ZANHoldEffect);
    effect->InsertPlacement(ZANPublishPlacement(frame, x, y), 0, nullptr);
    effect->SetEffectLength(length, nullptr);
    return effect;
}

inline MJAutoInterface2<ZANEffect> ZANPublishHide(int frame, int length)
{
    MJAutoInterface2<ZANEffect> effect(new ZANHideEffect);
    MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(frame);
    placement->SetType(ZANPlacement::TypeHide);
    effect->InsertPlacement(placement, 0, nullptr);
    effect->SetEffectLength(length, nullptr);
    return effect;
}

// A project for publishing, in the editor application (whose image
// resources the movie uses), with movies written into a test folder and read
// back by the independent checker.
class ZANPublishTest : public ::testing::Test
{
public:
    // The movies are read back by the checker under node.
    void SetUp() override
    {
        if (!CheckerInstalled())
            GTEST_SKIP() << "node or the movie checker's packages are missing "
                            "(tools/install-deps.sh installs them)";
    }

    void AddHandler(const MJAutoInterface2<ZANObjectInstance>& instance, int event,
                    const char* text)
    {
        MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
            new ZANObjectInstance::EventHandler(event, instance));
        handler->GetActionList().InsertAction(
            MJAutoInterface2<ZANAction>(new ZANTraceTestAction(text)), 0, nullptr);
        instance->InsertEventHandler(handler, instance->GetTotalEventHandlers(), nullptr);
    }

    void AddFrameTrace(ZANTimeline* timeline, int frame, const char* text)
    {
        ZANActionList& actions = timeline->GetFrame(frame)->GetActionList();
        actions.InsertAction(MJAutoInterface2<ZANAction>(new ZANTraceTestAction(text)),
                             actions.GetTotalActions(), nullptr);
    }

    ZANPublishTest()
    {
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetSWFVersion(6);
        properties.SetRepeatCount(0);
        properties.SetFrameRate(12);
        m_file.SetMovieProperties(properties, nullptr);
    }
    // The files in the temporary folder (the test folder's own).
    // What the temporary folder holds below it, but for the folder of the
    // program's own scratch folders and its lock.
    std::vector<std::string> TemporaryFiles() const
    {
        const std::filesystem::path root = m_folder.Join("tmp");
        const std::string own = "ondrel-" + std::to_string(getuid());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            const std::string name = entry.path().lexically_relative(root).string();
            if (name != own && name != own + "/.lock")
                names.push_back(name);
        }
        return names;
    }

    void SetRepeatCount(int count)
    {
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetRepeatCount(count);
        m_file.SetMovieProperties(properties, nullptr);
    }
    void SetVersion(int version)
    {
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetSWFVersion(version);
        m_file.SetMovieProperties(properties, nullptr);
    }

    // The timeline of scene index, made with the frame count (the first scene
    // is there already).
    ZANTimeline* Scene(int index, int frames)
    {
        if (index >= m_file.GetTotalScenes())
        {
            MJAutoInterface2<ZANScene> scene(new ZANScene(&m_file));
            m_file.InsertScene(scene, index, nullptr);
        }
        ZANTimeline* timeline = m_file.GetScene(index)->GetTimeline();
        timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
        return timeline;
    }

    MJAutoInterface2<ZANPublishTestObject> Object(const char* name)
    {
        MJAutoInterface2<ZANPublishTestObject> object(new ZANPublishTestObject);
        object->SetObjectName(name, nullptr);
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }

    // An instance of the definition at the end of the timeline, with the
    // effects in order.
    MJAutoInterface2<ZANObjectInstance>
    Instance(ZANTimeline* timeline, const MJAutoInterface2<ZANPublishTestObject>& object,
             std::initializer_list<MJAutoInterface2<ZANEffect>> effects, const char* name = "")
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->SetInstanceName(name, nullptr);
        int index = 0;
        for (const MJAutoInterface2<ZANEffect>& effect : effects)
            instance->InsertEffect(effect, index++, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    std::string Path(const char* name) const { return m_folder.Join(name); }

    // Publishes the whole movie to the path, answering what the walk answers.
    bool PublishTo(const std::string& path, ZANFile::PublishMode mode = ZANFile::PublishModeMovie)
    {
        m_report.ClearReport();
        if (mode == ZANFile::PublishModeMovie)
        {
            m_file.GetPublishOptions().PublishPath = path.c_str();
            return m_file.Publish(nullptr, &m_report);
        }
        return m_file.PublishPreview(path.c_str(), nullptr, &m_report, mode);
    }

    std::string ReportText() const
    {
        std::string text;
        for (int i = 0; i < m_report.GetTotalItems(); ++i)
        {
            MJReport::ReportLevel level;
            text += std::string(m_report.GetReportItem(i, level)) + "\n";
        }
        return text;
    }

    // Where node and the checker are; empty (and the test skipped by the
    // caller) when either is missing.
    static std::string Node()
    {
        const char* path = std::getenv("PATH");
        for (std::string rest = path != nullptr ? path : ""; !rest.empty();)
        {
            const size_t colon = rest.find(':');
            const std::string folder = rest.substr(0, colon);
            rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
            const std::string candidate = folder + "/node";
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return {};
    }
    static std::filesystem::path Tools()
    {
        return std::filesystem::path(ONDREL_SOURCE_DIR) / "tools" / "swfcheck";
    }
    static bool CheckerInstalled()
    {
        return !Node().empty() && std::filesystem::exists(Tools() / "node_modules" / "swf-parser");
    }

    // Runs node with the arguments, its output into a file; answers the exit
    // code (-1 when it could not run) and the output.
    int RunNode(const std::vector<std::string>& arguments, std::string& output)
    {
        const std::string node = Node();
        const std::string out = m_folder.Join("node-output.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<char*> argv{const_cast<char*>(node.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, node.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -1;
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        std::ifstream file(out);
        std::stringstream text;
        text << file.rdbuf();
        output = text.str();
        return WEXITSTATUS(status);
    }

    // The movie as the independent checker reads it (ZANPublishedMovie.mjs
    // gives the lines' forms); empty with a failure when it cannot be read.
    std::vector<std::string> ReadMovie(const std::string& path)
    {
        std::string output;
        const int code = RunNode({(std::filesystem::path(ONDREL_SOURCE_DIR) / "editor-core" /
                                   "model" / "tests" / "ZANPublishedMovie.mjs")
                                      .string(),
                                  (Tools() / "swfcheck.mjs").string(), path},
                                 output);
        EXPECT_EQ(code, 0) << "the checker could not read " << path << "\n" << output;
        std::vector<std::string> lines;
        std::istringstream stream(output);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // The line of movie frame number (from 1), without its "frame n:" head.
    static std::string Frame(const std::vector<std::string>& movie, int number)
    {
        const std::string head = "frame " + std::to_string(number) + ":";
        for (const std::string& line : movie)
        {
            if (line.compare(0, head.size(), head) == 0)
                return line.size() > head.size() ? line.substr(head.size() + 1) : std::string();
        }
        return "(no frame " + std::to_string(number) + ")";
    }

    // The temporary folder is the test folder's from here on.
    MJOSTestFolder m_folder;
    ZANEditorApp m_app;
    bool m_services = (m_app.InitialiseHostServices(), true);
    ZANFile m_file;
    MJReportList m_report;
};
