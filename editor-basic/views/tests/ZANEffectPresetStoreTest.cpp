// The effect presets store over a presets folder of the test's own: the
// categories the registered names give, the presets that preset files add
// and replace, and the files that add nothing.

#include "editor-basic/views/ZANEffectPresetStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
// A sample for a preset file: the instance's name and its first effect's
// kind and strength; kind -1 gives no effect, -2 a Hold effect.
struct Sample
{
    const char* name;
    int kind;
    int strength;
};

class ZANEffectPresetStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        ZANTestEffect::RegisterAll(m_app);
        ASSERT_TRUE(m_folder.IsCreated());
    }
    void TearDown() override { ZANEffectPresetStore::SetPresetsFolder(std::string()); }

    // A project file in the folder, one instance per sample, in one scene.
    void WritePresets(const std::string& name, const std::vector<Sample>& samples)
    {
        ZANFile file;
        MJAutoInterface2<ZANObject> definition(new ZANTestObject);
        definition->SetObjectName("Shape", nullptr);
        file.InsertObject(definition, 0, nullptr);
        ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
        int index = 0;
        for (const Sample& sample : samples)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(definition);
            instance->SetInstanceName(sample.name, nullptr);
            if (sample.kind >= 0)
                instance->InsertEffect(ZANMakeTestEffect(sample.kind, {0, 5}, 10, sample.strength),
                                       0, nullptr);
            else if (sample.kind == -2)
            {
                MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
                MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
                hold->InsertPlacement(placement, 0, nullptr);
                instance->InsertEffect(hold, 0, nullptr);
            }
            timeline->InsertObjectInstance(instance, index++, nullptr);
        }
        ASSERT_TRUE(file.Save(m_folder.Join(name).c_str(), nullptr));
    }

    // "Category: effect[preset=strength, ...]" lines; "-" for an entry with
    // its no-presets effect.
    static std::vector<std::string> Describe(const ZANEffectPresetStore& store)
    {
        std::vector<std::string> lines;
        for (int c = 0; c < store.GetTotalCategories(); ++c)
            for (int e = 0; e < store.GetTotalEffects(c); ++e)
            {
                std::string line =
                    store.GetCategoryName(c) + ": " + store.GetEffectName(c, e) + "[";
                for (int p = 0; p < store.GetTotalPresets(c, e); ++p)
                {
                    auto* effect =
                        dynamic_cast<ZANTestEffect*>(store.GetPresetEffect(c, e, p).Get());
                    line += (p ? "," : "") + store.GetPresetName(c, e, p) + "=" +
                            std::to_string(effect ? effect->m_strength : -1);
                }
                if (store.GetNoPresetsEffect(c, e))
                    line += "-";
                lines.push_back(line + "]");
            }
        return lines;
    }

    ZANEditorApp m_app;
    OndrelTestFolder m_folder;
};
} // namespace

// Categories in the order the registrations first name them, split at the
// first '/', compared exactly; Hold and Hide get no entry; every type starts
// with its "Default" of 40 frames.
TEST_F(ZANEffectPresetStoreTest, CategoriesFromTheRegisteredNames)
{
    ZANEffectPresetStore store(m_folder.Join("missing"));
    const std::vector<std::string> expected = {
        "Tweens: Curve[Default=0]", "Basic: Fade[Default=0]", "tweens: Lower[Default=0]",
        ": Rooted[Default=0]",      "A: B/C[Default=0]",
    };
    EXPECT_EQ(Describe(store), expected);
    EXPECT_EQ(store.GetPresetEffect(0, 0, 0)->GetEffectLength(), 40);
    EXPECT_TRUE(store.GetRefusedFiles().empty());

    int category = -1, effect = -1;
    EXPECT_TRUE(store.FindEffect(ZANTestEffect::Guid(ZANTestFade), category, effect));
    EXPECT_EQ(std::make_pair(category, effect), std::make_pair(1, 0));
    EXPECT_FALSE(store.FindEffect(ZANHoldEffect::GetGUID(), category, effect));
}

// Files in name order, scenes and instances in order: the first preset of a
// type replaces "Default", and so does the next one when that first was
// itself named "Default"; later ones are appended; "NoPresets" empties the entry and later presets
// fill it again; an instance without effects or with a Hold effect adds nothing, and a name that
// differs from "NoPresets" in case is an ordinary preset.
TEST_F(ZANEffectPresetStoreTest, PresetFilesReplaceAndAppend)
{
    WritePresets("a.hlx", {{"Default", ZANTestCurve, 1},
                           {"Swoop", ZANTestCurve, 2},
                           {"Bare", -1, 0},
                           {"Held", -2, 0}});
    WritePresets(
        "b.HLX",
        {{"Soft", ZANTestFade, 3}, {"NoPresets", ZANTestFade, 4}, {"Late", ZANTestFade, 5}});
    WritePresets("c.hlx", {{"NoPresets", ZANTestLower, 6}, {"nopresets", ZANTestRooted, 7}});
    WritePresets("ignored.txt", {{"Other", ZANTestDeep, 8}});
    ZANEffectPresetStore store(m_folder.GetPath());
    const std::vector<std::string> expected = {
        "Tweens: Curve[Swoop=2]", "Basic: Fade[Late=5-]", "tweens: Lower[-]",
        ": Rooted[nopresets=7]",  "A: B/C[Default=0]",
    };
    EXPECT_EQ(Describe(store), expected);
    // The sample lives in the store's own project, with its definition.
    MJAutoInterface2<ZANEffect> sample = store.GetNoPresetsEffect(2, 0);
    ASSERT_TRUE(sample);
    ASSERT_TRUE(sample->GetObjectInstance());
    const std::string definition =
        static_cast<const char*>(sample->GetObjectInstance()->GetObjectA()->GetObjectName());
    EXPECT_EQ(definition.rfind("Shape", 0), 0u) << definition;
    EXPECT_EQ(store.GetRepresentativeEffect(2, 0).Get(), sample.Get());
    // The presets are copies: the loaded projects are gone.
    EXPECT_FALSE(store.GetPresetEffect(0, 0, 0)->GetObjectInstance());
}

// A file that is no project, or a damaged one, adds nothing and is named in
// the refusals; so is a link that leads out of the folder.
TEST_F(ZANEffectPresetStoreTest, BadFilesChangeNothing)
{
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(m_folder.Join("broken.hlx"), "not a project"));
    OndrelTestFolder outside;
    {
        ZANFile file;
        MJAutoInterface2<ZANObject> definition(new ZANTestObject);
        file.InsertObject(definition, 0, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(definition);
        instance->SetInstanceName("Outside", nullptr);
        instance->InsertEffect(ZANMakeTestEffect(ZANTestFade, {0}, 10, 9), 0, nullptr);
        file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
        ASSERT_TRUE(file.Save(outside.Join("far.hlx").c_str(), nullptr));
    }
    std::error_code error;
    std::filesystem::create_symlink(outside.Join("far.hlx"), m_folder.Join("link.hlx"), error);
    ASSERT_FALSE(error);

    ZANEffectPresetStore store(m_folder.GetPath());
    EXPECT_EQ(Describe(store)[1], "Basic: Fade[Default=0]");
    ASSERT_EQ(store.GetRefusedFiles().size(), 2u);
    EXPECT_NE(store.GetRefusedFiles()[0].find("broken.hlx"), std::string::npos);
    EXPECT_NE(store.GetRefusedFiles()[1].find("link.hlx"), std::string::npos);
}

// One store for the process until it is destroyed (as the plug-in's
// unregistration does); the next one reads the folder again.
TEST_F(ZANEffectPresetStoreTest, TheProcessStoreLivesUntilDestroyed)
{
    ZANEffectPresetStore::DestroyStore();
    ZANEffectPresetStore::SetPresetsFolder(m_folder.GetPath());
    ZANEffectPresetStore* first = ZANEffectPresetStore::GetStore();
    EXPECT_EQ(ZANEffectPresetStore::GetStore(), first);
    EXPECT_EQ(first->GetTotalPresets(1, 0), 1);
    WritePresets("new.hlx", {{"Soft", ZANTestFade, 3}});
    EXPECT_EQ(ZANEffectPresetStore::GetStore()->GetPresetName(1, 0, 0), "Default");

    ZANEffectPresetStore::DestroyStore();
    EXPECT_FALSE(ZANEffectPresetStore::HasStore());
    EXPECT_EQ(ZANEffectPresetStore::GetStore()->GetPresetName(1, 0, 0), "Soft");
    ZANEffectPresetStore::DestroyStore();
}
