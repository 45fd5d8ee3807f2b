/*
 * Builds the list of effect types that can be offered and keeps sample effects for each. The
 * constructor first makes an entry with a built-in preset for each usable registered type, then
 * reads the preset files, whose instances count only when their effect type already has an entry.
 * The getters afterwards look entries up by category and effect index. Preset effects are cleaned
 * up by the store itself, while a no-presets sample stays attached to an instance in the scratch
 * project, which must therefore outlive the entries.
 */
#include "editor-basic/views/ZANEffectPresetStore.h"

#include <filesystem>
#include <system_error>

#include "basic/MJReport.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIApp.h"

namespace
{
// Freed once when the library goes, should no one have destroyed it before.
std::unique_ptr<ZANEffectPresetStore>& TheStore()
{
    static std::unique_ptr<ZANEffectPresetStore> store;
    return store;
}

std::string& FolderSetting()
{
    static std::string folder;
    return folder;
}

// Freed from the last to the first, as they were made.
template <typename T> void ClearBackwards(std::vector<std::unique_ptr<T>>& items)
{
    // The standard does not fix the order in which clear destroys the elements, so they are popped
    // one at a time.
    while (!items.empty())
        items.pop_back();
}

// Whether path, symbolic links followed, lies inside folder.
bool IsInside(const std::string& path, const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    // Only files directly in the folder pass: with a root of /p, /p/a.hlx has the parent /p and is
    // accepted, while /p/sub/a.hlx is not. Both paths are resolved first, so a presets folder that
    // is itself a link still matches.
    return real.parent_path() == root;
}
} // namespace

ZANEffectPresetStore::Preset::Preset(const std::string& name, MJAutoInterface2<ZANEffect> effect)
    : m_name(name), m_effect(std::move(effect))
{
}

// The effect is cleaned up before the handle lets go, even if a caller still has a handle from
// GetPresetEffect; such a handle must not be used once the preset is gone.
ZANEffectPresetStore::Preset::~Preset()
{
    if (m_effect)
        m_effect->CleanUp();
}

// The sample is only released, not cleaned up, because it is the effect of an instance in the
// scratch project.
ZANEffectPresetStore::EffectEntry::~EffectEntry()
{
    ClearBackwards(m_presets);
    m_noPresetsEffect.Free();
}

ZANEffectPresetStore::Category::~Category()
{
    ClearBackwards(m_effects);
}

// The folder is read only when the store is built, so a later SetPresetsFolder changes nothing
// until DestroyStore has run. The store keeps ownership of the pointer, which ends with
// DestroyStore.
ZANEffectPresetStore* ZANEffectPresetStore::GetStore()
{
    std::unique_ptr<ZANEffectPresetStore>& store = TheStore();
    if (!store)
        store = std::make_unique<ZANEffectPresetStore>(GetPresetsFolder());
    return store.get();
}

bool ZANEffectPresetStore::HasStore()
{
    return TheStore() != nullptr;
}

void ZANEffectPresetStore::DestroyStore()
{
    TheStore().reset();
}

void ZANEffectPresetStore::SetPresetsFolder(const std::string& folder)
{
    FolderSetting() = folder;
}

std::string ZANEffectPresetStore::GetPresetsFolder()
{
    if (!FolderSetting().empty())
        return FolderSetting();
    // No separator is put in between, so the application directory has to end with one.
    return std::string(static_cast<const char*>(MJUIApp::GetAppDirectory())) + ms_folder_name;
}

ZANEffectPresetStore::ZANEffectPresetStore(const std::string& folder)
    : m_scratch(std::make_unique<ZANFile>())
{
    // The types must be entered first: presets from files are attached through FindEffect, which
    // knows registered types only.
    AddRegisteredEffects();
    LoadPresetFolder(folder);
}

ZANEffectPresetStore::~ZANEffectPresetStore()
{
    // The entries go before the scratch project, since their samples belong to its instances. Left
    // to the member order, the project would go first, as it is declared after m_categories.
    ClearBackwards(m_categories);
    m_scratch.reset();
}

void ZANEffectPresetStore::AddRegisteredEffects()
{
    ZANEditorApp* app = ZANGetEditorApp();
    // Without an application the catalogue stays empty, and preset files then add nothing either.
    if (app == nullptr)
        return;
    for (const ZANEffectInfo* info : app->GetEffectManager())
    {
        MJAutoInterface2<ZANEffect> effect(info->GetCreateFunction()());
        if (!effect)
            continue;
        if (dynamic_cast<ZANHoldEffect*>(effect.Get()) != nullptr ||
            dynamic_cast<ZANHideEffect*>(effect.Get()) != nullptr)
            continue;
        effect->SetEffectLength(ms_new_effect_length, nullptr);

        const std::string registered = static_cast<const char*>(info->GetName());
        const std::string::size_type slash = registered.find('/');
        // Only the first slash divides the name: A/B/C gives category A and effect B/C, while Fade
        // gives Basic and Fade.
        const std::string categoryName =
            slash == std::string::npos ? std::string("Basic") : registered.substr(0, slash);
        const std::string effectName =
            slash == std::string::npos ? registered : registered.substr(slash + 1);

        Category* category = nullptr;
        for (const std::unique_ptr<Category>& existing : m_categories)
            if (existing->m_name == categoryName)
            {
                category = existing.get();
                break;
            }
        if (category == nullptr)
        {
            m_categories.push_back(std::make_unique<Category>());
            category = m_categories.back().get();
            category->m_name = categoryName;
        }
        auto entry = std::make_unique<EffectEntry>();
        entry->m_name = effectName;
        // The registration has to outlive the searches made in this store, since FindEffect reads
        // its GUID each time.
        entry->m_registration = info;
        entry->m_presets.push_back(std::make_unique<Preset>(ms_default_preset, effect));
        category->m_effects.push_back(std::move(entry));
    }
}

void ZANEffectPresetStore::LoadPresetFolder(const std::string& folder)
{
    std::vector<MJOSFolderEntry> entries;
    // A missing or empty folder leaves the built-in presets alone.
    if (!MJOSFile::IsFolder(folder) || !MJOSFile::ListFolder(folder, "*.hlx", entries))
        return;
    for (const MJOSFolderEntry& entry : entries)
    {
        if (entry.m_isFolder)
            continue;
        const std::string path = MJOSPath::Join(folder, entry.m_name);
        // A link that leads out of the folder is not a preset of ours.
        if (!IsInside(path, folder))
        {
            m_refused.push_back(path + ": the file lies outside the presets folder.");
            continue;
        }
        LoadPresetFile(path);
    }
}

void ZANEffectPresetStore::LoadPresetFile(const std::string& path)
{
    // This project ends with the method, so whatever is kept has to be copied out of it.
    ZANFile file;
    MJReportList report;
    if (!file.Load(path.c_str(), &report))
    {
        m_refused.push_back(path + ": the file is not a project file.");
        return;
    }
    // A damaged project would give damaged presets: none is taken from it.
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level = MJReport::ReportLevelNote;
        const MJString& text = report.GetReportItem(i, level);
        // The levels are compared by rank, so this takes errors and anything above them. The first
        // one drops the whole file, before any instance has been taken.
        if (level >= MJReport::ReportLevelError)
        {
            m_refused.push_back(path + ": " + static_cast<const char*>(text));
            return;
        }
    }
    for (int scene = 0; scene < file.GetTotalScenes(); ++scene)
    {
        ZANTimeline* timeline = file.GetScene(scene)->GetTimeline();
        if (timeline == nullptr)
            continue;
        for (int instance = 0; instance < timeline->GetTotalObjectInstances(); ++instance)
            TakeInstance(file, scene, instance);
    }
}

void ZANEffectPresetStore::TakeInstance(ZANFile& file, int scene, int index)
{
    MJAutoInterface2<ZANObjectInstance> instance =
        file.GetScene(scene)->GetTimeline()->GetObjectInstance(index);
    if (instance->GetTotalEffects() == 0)
        return;
    const std::string name = static_cast<const char*>(instance->GetInstanceName());
    if (name == ms_no_presets)
    {
        TakeNoPresetsSample(file, scene, index);
        return;
    }
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = instance->GetEffect(0)->CreateCopy(map);
    int category = -1;
    int effect = -1;
    // A type without an entry, such as Hold or Hide, is passed over without a line in m_refused.
    // The copy has no owner yet, so it is cleaned up here.
    if (!copy || !FindEffect(copy->GetObjectFactory().GetGUID(), category, effect))
    {
        if (copy)
            copy->CleanUp();
        return;
    }
    EffectEntry& entry = Entry(category, effect);
    // The first preset from a file takes the place of the built-in one: Fast replaces Default, and
    // Slow after it gives Fast and Slow.
    if (entry.m_presets.size() == 1 && entry.m_presets.front()->m_name == ms_default_preset)
        entry.m_presets.clear();
    entry.m_presets.push_back(std::make_unique<Preset>(name, copy));
}

// Pastes the instance into the scratch project and takes the effect from the pasted instance, so
// the sample keeps an instance around it and outlives the file it came from.
void ZANEffectPresetStore::TakeNoPresetsSample(ZANFile& file, int scene, int index)
{
    MJAutoInterface2<ZANObjectInstance> instance =
        file.GetScene(scene)->GetTimeline()->GetObjectInstance(index);
    ZANTimeline* target = m_scratch->GetScene(0)->GetTimeline();
    {
        ZANOleDataSource source;
        source.SetSelectionType(ZANOleDataSource::SelectionInstances, false);
        source.AddInstance(instance);
        source.SelectionComplete();
        ZANPointerMap map(true);
        if (!source.PasteInstances(target, 0, nullptr, true, MJGeometry::MJPoint2D(0, 0), map))
            return;
    }
    MJAutoInterface2<ZANObjectInstance> pasted = target->GetObjectInstance(0);
    if (!pasted || pasted->GetTotalEffects() == 0)
        return;
    MJAutoInterface2<ZANEffect> effect = pasted->GetEffect(0);
    int categoryIndex = -1;
    int effectIndex = -1;
    if (!FindEffect(effect->GetObjectFactory().GetGUID(), categoryIndex, effectIndex))
        return;
    EffectEntry& entry = Entry(categoryIndex, effectIndex);
    // Presets taken from files read earlier go as well; one read later is added beside the sample.
    ClearBackwards(entry.m_presets);
    entry.m_noPresetsEffect = effect;
}

ZANEffectPresetStore::EffectEntry& ZANEffectPresetStore::Entry(int category, int effect) const
{
    return *m_categories[static_cast<std::size_t>(category)]
                ->m_effects[static_cast<std::size_t>(effect)];
}

std::string ZANEffectPresetStore::GetCategoryName(int category) const
{
    return m_categories[static_cast<std::size_t>(category)]->m_name;
}

bool ZANEffectPresetStore::CanApplyCategory(int category, MJAutoInterface2<ZANObject> object) const
{
    for (int effect = 0; effect < GetTotalEffects(category); ++effect)
    {
        MJAutoInterface2<ZANEffect> representative = GetRepresentativeEffect(category, effect);
        if (!representative)
            continue;
        // Both sides have to agree, the effect on the object and the object on the effect; an
        // empty object never passes.
        if (representative->CanApplyTo(object) && object && object->CanApplyEffect(representative))
            return true;
    }
    return false;
}

int ZANEffectPresetStore::GetTotalEffects(int category) const
{
    return static_cast<int>(m_categories[static_cast<std::size_t>(category)]->m_effects.size());
}

std::string ZANEffectPresetStore::GetEffectName(int category, int effect) const
{
    return Entry(category, effect).m_name;
}

const ZANEffectInfo* ZANEffectPresetStore::GetEffectInfo(int category, int effect) const
{
    return Entry(category, effect).m_registration;
}

int ZANEffectPresetStore::GetTotalPresets(int category, int effect) const
{
    return static_cast<int>(Entry(category, effect).m_presets.size());
}

std::string ZANEffectPresetStore::GetPresetName(int category, int effect, int preset) const
{
    return Entry(category, effect).m_presets[static_cast<std::size_t>(preset)]->m_name;
}

MJAutoInterface2<ZANEffect> ZANEffectPresetStore::GetPresetEffect(int category, int effect,
                                                                  int preset) const
{
    return Entry(category, effect).m_presets[static_cast<std::size_t>(preset)]->m_effect;
}

MJAutoInterface2<ZANEffect> ZANEffectPresetStore::GetNoPresetsEffect(int category, int effect) const
{
    return Entry(category, effect).m_noPresetsEffect;
}

// Every entry has one or the other: it starts with a preset, and presets are removed only when
// another preset or a sample takes their place.
MJAutoInterface2<ZANEffect> ZANEffectPresetStore::GetRepresentativeEffect(int category,
                                                                          int effect) const
{
    const EffectEntry& entry = Entry(category, effect);
    if (!entry.m_presets.empty())
        return entry.m_presets.front()->m_effect;
    return entry.m_noPresetsEffect;
}

// Compares the GUID of each registration and stops at the first match. When nothing matches, both
// indexes keep their old values, so callers must look at the result before using them.
bool ZANEffectPresetStore::FindEffect(const MJOSGUID& type, int& category, int& effect) const
{
    for (std::size_t c = 0; c < m_categories.size(); ++c)
        for (std::size_t e = 0; e < m_categories[c]->m_effects.size(); ++e)
            if (m_categories[c]->m_effects[e]->m_registration->GetGUID() == type)
            {
                category = static_cast<int>(c);
                effect = static_cast<int>(e);
                return true;
            }
    return false;
}
