#pragma once
// The edition's option set, "Ondrel Options": the Organiser's width, tab and
// tree restrictions, where actions are shown, the gallery thumbnail size, and
// the movies and galleries to open again at the next start. The options
// manager makes and reads one at start-up; its one page edits the four
// check-box options, the Organiser and the galleries change the rest.

#include <vector>

#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "editor-core/base/ZANOptions.h"

class ZANComponentManager;

class HLXOptions : public ZANOptions, public MJReferenceClass2
{
public:
    // A4CFB023-3955-42FB-8A86-7BBCCA0176B2, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Ondrel Options": the component name and the storage node.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    // The defaults.
    static constexpr int ms_default_tree_control_width = 190;
    static constexpr int ms_default_thumbnail_width = 70;
    static constexpr int ms_default_thumbnail_height = 53;

    // Every value at its default.
    HLXOptions();
    HLXOptions(const HLXOptions& other);
    HLXOptions& operator=(const HLXOptions& other);
    ~HLXOptions() override;

    bool operator==(const HLXOptions& other) const;
    bool operator!=(const HLXOptions& other) const { return !(*this == other); }

    // The accessors store and return, nothing else; saving is the caller's.
    int GetTreeControlWidth() const { return m_treeControlWidth; }
    void SetTreeControlWidth(int width) { m_treeControlWidth = width; }
    // The " Object Definitions " tab shows only the active movie's.
    bool GetRestrictDefinitions() const { return m_restrictDefinitions; }
    void SetRestrictDefinitions(bool restrict) { m_restrictDefinitions = restrict; }
    // The " Actions " tab shows only the current scene's or definition's.
    bool GetRestrictActions() const { return m_restrictActions; }
    void SetRestrictActions(bool restrict) { m_restrictActions = restrict; }
    bool GetActionsInMainView() const { return m_actionsInMainView; }
    void SetActionsInMainView(bool show) { m_actionsInMainView = show; }
    bool GetActionsInActionView() const { return m_actionsInActionView; }
    void SetActionsInActionView(bool show) { m_actionsInActionView = show; }
    int GetGalleryThumbnailWidth() const { return m_galleryThumbnailWidth; }
    void SetGalleryThumbnailWidth(int width) { m_galleryThumbnailWidth = width; }
    int GetGalleryThumbnailHeight() const { return m_galleryThumbnailHeight; }
    void SetGalleryThumbnailHeight(int height) { m_galleryThumbnailHeight = height; }
    // The Organiser opens on " Universal " rather than " Scenes ".
    bool GetAdvancedTreeTab() const { return m_advancedTreeTab; }
    void SetAdvancedTreeTab(bool advanced) { m_advancedTreeTab = advanced; }
    bool GetLoadPreviousMovies() const { return m_loadPreviousMovies; }
    void SetLoadPreviousMovies(bool load) { m_loadPreviousMovies = load; }
    bool GetLoadPreviousGalleries() const { return m_loadPreviousGalleries; }
    void SetLoadPreviousGalleries(bool load) { m_loadPreviousGalleries = load; }
    const std::vector<MJString>& GetPreviousMovies() const { return m_previousMovies; }
    void SetPreviousMovies(const std::vector<MJString>& names) { m_previousMovies = names; }
    const std::vector<MJString>& GetPreviousGalleries() const { return m_previousGalleries; }
    void SetPreviousGalleries(const std::vector<MJString>& names) { m_previousGalleries = names; }
    const MJString& GetActiveMovie() const { return m_activeMovie; }
    void SetActiveMovie(const MJString& name) { m_activeMovie = name; }
    const MJString& GetActiveGallery() const { return m_activeGallery; }
    void SetActiveGallery(const MJString& name) { m_activeGallery = name; }

    // One page, "Organiser".
    int GetTotalEditControls() override;
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override;
    // Each value missing or damaged in the storage takes its default; a list
    // ends at its first empty name. Write failures pass on.
    void ReadOptions(MJNamedTreeStorage& storage) override;
    // The lists end with an empty name, so that names left from a longer
    // list written earlier are not read back.
    void WriteOptions(MJNamedTreeStorage& storage) override;
    void ResetOptions() override;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }

    // Registers the set's factory in the options category.
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    // The factory's create function: a new set of defaults.
    static MJAutoInterface2<IMJUIComponent> Create();
    // The options manager's set; when it has none, a new set of defaults that
    // only the caller holds.
    static MJAutoInterface2<HLXOptions> Get();

private:
    int m_treeControlWidth;
    bool m_restrictDefinitions;
    bool m_restrictActions;
    bool m_actionsInMainView;
    bool m_actionsInActionView;
    int m_galleryThumbnailWidth;
    int m_galleryThumbnailHeight;
    bool m_advancedTreeTab;
    bool m_loadPreviousMovies;
    bool m_loadPreviousGalleries;
    std::vector<MJString> m_previousMovies;
    std::vector<MJString> m_previousGalleries;
    MJString m_activeMovie;
    MJString m_activeGallery;
};
