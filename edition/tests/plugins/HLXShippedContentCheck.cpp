// The content the build puts beside the program in bin/, with the plug-ins of
// bin/ loaded as the program loads them: every effect preset file and every
// sample movie reads back without a fault and publishes a movie that the
// independent parser reads; the effect dialog's catalogue offers presets of
// its own for every effect type; Help > Samples lists the samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "basic/MJReport.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANSWFCheck.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"
#include "ui/MJUIHelpController.h"

namespace
{
const std::filesystem::path ms_bin = ONDREL_PLUGIN_FOLDER;

std::vector<std::filesystem::path> ProjectsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".hlx")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Faults(const MJReportList& report)
{
    std::string text;
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level = MJReport::ReportLevelNote;
        const MJString& item = report.GetReportItem(i, level);
        if (level >= MJReport::ReportLevelError)
            text += std::string(static_cast<const char*>(item)) + "\n";
    }
    return text;
}

class HLXShippedContentCheck : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_list = std::make_unique<ZANPlugInList>(ms_bin.string());
        for (const char* module :
             {"ZANBasicObjects.so", "ZANBasicEffects.so", "ZANBasicActions.so"})
            m_list->LoadPlugIn(module);
        ASSERT_EQ(m_list->GetTotalPlugIns(), 3);
        ASSERT_TRUE(m_list->TakeRegistrationFailures().empty());
    }
    void TearDown() override
    {
        m_list.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // The project read from path and published; the movie as the parser
    // reads it, with the whole project's frames.
    std::unique_ptr<ZANSWFCheck> LoadAndPublish(const std::filesystem::path& path)
    {
        ZANFile file;
        MJReportList report;
        EXPECT_TRUE(file.Load(path.c_str(), &report)) << path;
        EXPECT_EQ("", Faults(report)) << path;
        int frames = 0;
        for (int scene = 0; scene < file.GetTotalScenes(); ++scene)
            frames += file.GetScene(scene)->GetTimeline()->GetTotalFrames();
        EXPECT_GT(frames, 0) << path;
        const std::string movie = m_folder.Join((path.stem().string() + ".swf").c_str());
        report.ClearReport();
        EXPECT_TRUE(
            file.PublishPreview(movie.c_str(), nullptr, &report, ZANFile::PublishModePreview))
            << path << "\n"
            << Faults(report);
        std::ifstream in(movie, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 8u) << path;
        auto check = std::make_unique<ZANSWFCheck>(movie + ".read", bytes);
        if (check->HasParser())
        {
            EXPECT_EQ("", check->Expect({{"header.frameCount", std::to_string(frames)}})) << path;
        }
        return check;
    }

    MJOSTestFolder m_folder;
    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANPlugInList> m_list;
};

// A help controller in the program's folder, answering for the edition's
// project files.
class ProgramFolderHelp : public MJUIHelpController
{
public:
    using MJUIHelpController::UpdateSampleFilenameVector;
    MJString GetApplicationPath() override { return (ms_bin / "ZANEditor").c_str(); }
    MJString GetSampleExtension() override { return "hlx"; }
};
} // namespace

TEST_F(HLXShippedContentCheck, EveryEffectTypeHasShippedPresets)
{
    ZANEffectPresetStore store((ms_bin / ZANEffectPresetStore::ms_folder_name).string());
    EXPECT_TRUE(store.GetRefusedFiles().empty()) << store.GetRefusedFiles().front();
    int types = 0;
    int presets = 0;
    for (int category = 0; category < store.GetTotalCategories(); ++category)
        for (int effect = 0; effect < store.GetTotalEffects(category); ++effect, ++types)
        {
            const std::string type =
                store.GetCategoryName(category) + "/" + store.GetEffectName(category, effect);
            const int total = store.GetTotalPresets(category, effect);
            presets += total;
            // The shipped presets replace the built-in "Default" of every type.
            ASSERT_GE(total, 1) << type;
            EXPECT_NE(ZANEffectPresetStore::ms_default_preset,
                      store.GetPresetName(category, effect, 0))
                << type;
            std::set<std::string> names;
            for (int preset = 0; preset < total; ++preset)
            {
                EXPECT_TRUE(names.insert(store.GetPresetName(category, effect, preset)).second)
                    << type << ": " << store.GetPresetName(category, effect, preset);
                EXPECT_EQ(store.GetEffectInfo(category, effect),
                          &store.GetPresetEffect(category, effect, preset)->GetObjectFactory())
                    << type;
            }
        }
    // Every type of the effects plug-in but Hold and Hide, which the core has.
    EXPECT_EQ(types, static_cast<int>(m_app->GetEffectManager().size()) - 2);

    // No instance of the files is left out: an effect of a type the program
    // does not know, or a second "Default", would be.
    int instances = 0;
    for (const auto& path : ProjectsIn(ms_bin / ZANEffectPresetStore::ms_folder_name))
    {
        ZANFile file;
        MJReportList report;
        ASSERT_TRUE(file.Load(path.c_str(), &report)) << path;
        for (int scene = 0; scene < file.GetTotalScenes(); ++scene)
        {
            ZANTimeline* timeline = file.GetScene(scene)->GetTimeline();
            for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
                instances += timeline->GetObjectInstance(i)->GetTotalEffects() > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(presets, instances);
}

TEST_F(HLXShippedContentCheck, EveryPresetFileLoadsAndPublishes)
{
    const auto files = ProjectsIn(ms_bin / ZANEffectPresetStore::ms_folder_name);
    EXPECT_FALSE(files.empty());
    for (const auto& path : files)
        LoadAndPublish(path);
}

// Each sample loads and publishes; its frame script's trace is in the movie.
TEST_F(HLXShippedContentCheck, EverySampleLoadsPublishesAndIsListed)
{
    const struct
    {
        const char* name;
        const char* traced;
    } samples[] = {{"Night Sky", "Night falls"}, {"Welcome", "Welcome to Ondrel"}};
    for (const auto& sample : samples)
    {
        auto movie = LoadAndPublish(ms_bin / "Samples" / (std::string(sample.name) + ".hlx"));
        if (movie->HasParser())
        {
            EXPECT_NE(std::string::npos, movie->Dump().find(sample.traced)) << sample.name;
        }
    }

    ProgramFolderHelp help;
    help.UpdateSampleFilenameVector();
    std::vector<std::string> listed;
    for (const auto& file : help.GetSampleFilenameVector())
        listed.push_back(static_cast<const char*>(file.m_name));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::string>{"Night Sky", "Welcome"}), listed);
}
