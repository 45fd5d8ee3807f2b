#pragma once
// The catalogue of effects the effect properties dialog offers: every
// registered effect type but Hold and Hide, grouped into categories by the
// part of the registered name before its first '/' ("Basic" without one),
// each type with its named presets. Every type starts with the preset
// "Default"; preset files (projects "*.hlx" in the folder "Effect Presets"
// beside the program) add more: each instance with an effect is a preset
// named after the instance, and an instance named "NoPresets" makes its type
// one that is set up in its edit panel instead.
//
// One store per process, built on the user-interface thread the first time
// it is asked for and never changed until DestroyStore. Indexes are not
// checked: callers pass only indexes obtained from the same store.

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"

class MJOSGUID;
class ZANEffect;
class ZANEffectInfo;
class ZANFile;
class ZANObject;

class ZANEffectPresetStore
{
public:
    struct Preset
    {
        Preset(const std::string& name, MJAutoInterface2<ZANEffect> effect);
        ~Preset();
        Preset(const Preset&) = delete;
        Preset& operator=(const Preset&) = delete;

        std::string m_name;
        MJAutoInterface2<ZANEffect> m_effect;
    };

    struct EffectEntry
    {
        EffectEntry() = default;
        ~EffectEntry();
        EffectEntry(const EffectEntry&) = delete;
        EffectEntry& operator=(const EffectEntry&) = delete;

        std::string m_name;
        const ZANEffectInfo* m_registration = nullptr; // not owned
        std::vector<std::unique_ptr<Preset>> m_presets;
        MJAutoInterface2<ZANEffect> m_noPresetsEffect;
    };

    struct Category
    {
        Category() = default;
        ~Category();
        Category(const Category&) = delete;
        Category& operator=(const Category&) = delete;

        std::string m_name;
        std::vector<std::unique_ptr<EffectEntry>> m_effects;
    };

    static constexpr const char* ms_folder_name = "Effect Presets";
    static constexpr const char* ms_default_preset = "Default";
    static constexpr const char* ms_no_presets = "NoPresets";
    static constexpr int ms_new_effect_length = 40;

    // The process's store, built first when there is none.
    static ZANEffectPresetStore* GetStore();
    // Whether the store has been built.
    static bool HasStore();
    // Deletes the store; the next GetStore builds a new one and reads the
    // folder again.
    static void DestroyStore();
    // The folder the process's store reads: the application folder's
    // "Effect Presets" unless set (an empty folder brings that back). Tests
    // set their own.
    static void SetPresetsFolder(const std::string& folder);
    static std::string GetPresetsFolder();

    // A store of the registered effect types and the preset files of the
    // folder.
    explicit ZANEffectPresetStore(const std::string& folder);
    ~ZANEffectPresetStore();
    ZANEffectPresetStore(const ZANEffectPresetStore&) = delete;
    ZANEffectPresetStore& operator=(const ZANEffectPresetStore&) = delete;

    int GetTotalCategories() const { return static_cast<int>(m_categories.size()); }
    std::string GetCategoryName(int category) const;
    // Whether any effect of the category can be applied to the object.
    bool CanApplyCategory(int category, MJAutoInterface2<ZANObject> object) const;
    int GetTotalEffects(int category) const;
    std::string GetEffectName(int category, int effect) const;
    const ZANEffectInfo* GetEffectInfo(int category, int effect) const;
    int GetTotalPresets(int category, int effect) const;
    std::string GetPresetName(int category, int effect, int preset) const;
    // The stored effect itself: copy it before changing or placing it.
    MJAutoInterface2<ZANEffect> GetPresetEffect(int category, int effect, int preset) const;
    // Possibly empty.
    MJAutoInterface2<ZANEffect> GetNoPresetsEffect(int category, int effect) const;
    // The first preset's effect, else the no-presets effect.
    MJAutoInterface2<ZANEffect> GetRepresentativeEffect(int category, int effect) const;
    // Locates the entry of an effect type.
    bool FindEffect(const MJOSGUID& type, int& category, int& effect) const;

    // One line for each preset file that could not be read or was damaged,
    // and that therefore added nothing; empty when every file was good.
    const std::vector<std::string>& GetRefusedFiles() const { return m_refused; }
    // True the first time only: the refused files are told to the user once
    // per store.
    bool TakeRefusedFilesNotice()
    {
        const bool first = !m_refusedNoticed;
        m_refusedNoticed = true;
        return first;
    }

private:
    void AddRegisteredEffects();
    void LoadPresetFolder(const std::string& folder);
    void LoadPresetFile(const std::string& path);
    void TakeInstance(ZANFile& file, int scene, int instance);
    void TakeNoPresetsSample(ZANFile& file, int scene, int instance);
    EffectEntry& Entry(int category, int effect) const;

    std::vector<std::unique_ptr<Category>> m_categories;
    std::unique_ptr<ZANFile> m_scratch;
    std::vector<std::string> m_refused;
    bool m_refusedNoticed = false;
};
