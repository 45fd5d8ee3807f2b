#include "edition/HLXOptions.h"

#include <string>

#include "basic/MJNamedTreeOptionalNode.h"
#include "basic/MJNamedTreeStorage.h"
#include "edition/HLXOndrelOptionsEditControl.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"

const MJOSGUID HLXOptions::ms_class_GUID = {
    0xA4CFB023, 0x3955, 0x42FB, {0x8A, 0x86, 0x7B, 0xBC, 0xCA, 0x01, 0x76, 0xB2}};
const char* const HLXOptions::ms_component_name = "Ondrel Options";

namespace
{
const char* const ms_previous_movies_node = "Previous Movies";
const char* const ms_previous_galleries_node = "Previous Galleries";
// The restriction of the " Actions " tab has a key of its own: stored under
// the definitions' key it would overwrite their restriction.
const char* const ms_restrict_actions_key = "RestrictTreeActions";

using OptionalNode = MJNamedTreeOptionalNode;

// "Movie 1", "Gallery 2": the base name and the number.
MJString ListValueName(const char* base, int number)
{
    return MJString((std::string(base) + " " + std::to_string(number)).c_str());
}

// The names "<base> 1" to "<base> n" up to the first empty one, then the
// active name; a node that is missing gives an empty list and no name.
void ReadList(MJNamedTreeStorage& storage, const char* node, const char* base,
              const char* activeKey, std::vector<MJString>& names, MJString& active)
{
    names.clear();
    active = MJString();
    OptionalNode list(storage, node);
    if (!list.IsOpen())
        return;
    for (int number = 1;; ++number)
    {
        MJString name;
        storage.ReadString(ListValueName(base, number), name, MJString());
        if (name.GetLength() == 0)
            break;
        names.push_back(name);
    }
    storage.ReadString(activeKey, active, MJString());
}

void WriteList(MJNamedTreeStorage& storage, const char* node, const char* base,
               const char* activeKey, const std::vector<MJString>& names, const MJString& active)
{
    MJNamedTreeStorage::Node list(storage, node);
    int number = 1;
    for (const MJString& name : names)
        storage.WriteString(ListValueName(base, number++), name);
    storage.WriteString(ListValueName(base, number), MJString());
    storage.WriteString(activeKey, active);
}
} // namespace

HLXOptions::HLXOptions()
{
    ResetOptions();
}

HLXOptions::HLXOptions(const HLXOptions& other) = default;

HLXOptions& HLXOptions::operator=(const HLXOptions& other) = default;

HLXOptions::~HLXOptions() = default;

bool HLXOptions::operator==(const HLXOptions& other) const
{
    return m_treeControlWidth == other.m_treeControlWidth &&
           m_restrictDefinitions == other.m_restrictDefinitions &&
           m_restrictActions == other.m_restrictActions &&
           m_actionsInMainView == other.m_actionsInMainView &&
           m_actionsInActionView == other.m_actionsInActionView &&
           m_galleryThumbnailWidth == other.m_galleryThumbnailWidth &&
           m_galleryThumbnailHeight == other.m_galleryThumbnailHeight &&
           m_advancedTreeTab == other.m_advancedTreeTab &&
           m_loadPreviousMovies == other.m_loadPreviousMovies &&
           m_loadPreviousGalleries == other.m_loadPreviousGalleries &&
           m_previousMovies == other.m_previousMovies &&
           m_previousGalleries == other.m_previousGalleries &&
           m_activeMovie == other.m_activeMovie && m_activeGallery == other.m_activeGallery;
}

int HLXOptions::GetTotalEditControls()
{
    return 1;
}

void HLXOptions::CreateEditControl(int, MJAutoPtr2<ZANOptionsEditControl>& page)
{
    // The page holds the options counted: a reference of its own.
    AddRef();
    page.Reset(new HLXOndrelOptionsEditControl(MJAutoInterface2<HLXOptions>(this)));
}

void HLXOptions::ResetOptions()
{
    m_treeControlWidth = ms_default_tree_control_width;
    m_restrictDefinitions = true;
    m_restrictActions = true;
    m_actionsInMainView = true;
    m_actionsInActionView = true;
    m_galleryThumbnailWidth = ms_default_thumbnail_width;
    m_galleryThumbnailHeight = ms_default_thumbnail_height;
    m_advancedTreeTab = false;
    m_loadPreviousMovies = true;
    m_loadPreviousGalleries = true;
    m_previousMovies.clear();
    m_previousGalleries.clear();
    m_activeMovie = MJString();
    m_activeGallery = MJString();
}

void HLXOptions::ReadOptions(MJNamedTreeStorage& storage)
{
    const HLXOptions defaults;
    // A storage without the node (a new user, or an options file of another
    // set) gives every default.
    OptionalNode options(storage, ms_component_name);
    if (!options.IsOpen())
    {
        *this = defaults;
        return;
    }
    storage.ReadInt("TreeControlWidth", m_treeControlWidth, defaults.m_treeControlWidth);
    storage.ReadBool("RestrictTreeObjects", m_restrictDefinitions, defaults.m_restrictDefinitions);
    storage.ReadBool(ms_restrict_actions_key, m_restrictActions, defaults.m_restrictActions);
    storage.ReadBool("ActionsMainView", m_actionsInMainView, defaults.m_actionsInMainView);
    storage.ReadBool("ActionsActionsView", m_actionsInActionView, defaults.m_actionsInActionView);
    storage.ReadInt("GalleryThumbnailWidth", m_galleryThumbnailWidth,
                    defaults.m_galleryThumbnailWidth);
    storage.ReadInt("GalleryThumbnailHeight", m_galleryThumbnailHeight,
                    defaults.m_galleryThumbnailHeight);
    storage.ReadBool("AdvancedTreeTab", m_advancedTreeTab, defaults.m_advancedTreeTab);
    storage.ReadBool("LoadPreviousMovies", m_loadPreviousMovies, defaults.m_loadPreviousMovies);
    storage.ReadBool("LoadPreviousGalleries", m_loadPreviousGalleries,
                     defaults.m_loadPreviousGalleries);
    ReadList(storage, ms_previous_movies_node, "Movie", "Active Movie", m_previousMovies,
             m_activeMovie);
    ReadList(storage, ms_previous_galleries_node, "Gallery", "Active Gallery", m_previousGalleries,
             m_activeGallery);
}

void HLXOptions::WriteOptions(MJNamedTreeStorage& storage)
{
    MJNamedTreeStorage::Node options(storage, ms_component_name);
    storage.WriteInt("TreeControlWidth", m_treeControlWidth);
    storage.WriteBool("RestrictTreeObjects", m_restrictDefinitions);
    storage.WriteBool(ms_restrict_actions_key, m_restrictActions);
    storage.WriteBool("ActionsMainView", m_actionsInMainView);
    storage.WriteBool("ActionsActionsView", m_actionsInActionView);
    storage.WriteInt("GalleryThumbnailWidth", m_galleryThumbnailWidth);
    storage.WriteInt("GalleryThumbnailHeight", m_galleryThumbnailHeight);
    storage.WriteBool("AdvancedTreeTab", m_advancedTreeTab);
    storage.WriteBool("LoadPreviousMovies", m_loadPreviousMovies);
    storage.WriteBool("LoadPreviousGalleries", m_loadPreviousGalleries);
    WriteList(storage, ms_previous_movies_node, "Movie", "Active Movie", m_previousMovies,
              m_activeMovie);
    WriteList(storage, ms_previous_galleries_node, "Gallery", "Active Gallery", m_previousGalleries,
              m_activeGallery);
}

MJAutoInterface2<IMJUIComponent> HLXOptions::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXOptions());
}

void HLXOptions::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_options_GUID,
                              ms_component_name, ms_priority, &HLXOptions::Create);
}

MJAutoInterface2<HLXOptions> HLXOptions::Get()
{
    MJAutoInterface2<HLXOptions> result;
    ZANEditorApp* app = ZANGetEditorApp();
    if (app != nullptr && app->HasOptionsManager())
    {
        MJAutoInterface2<ZANOptions> options = app->GetOptionsManager().GetOptions(ms_class_GUID);
        result.Assign(dynamic_cast<HLXOptions*>(options.Get()));
    }
    if (!result)
        result.Attach(new HLXOptions());
    return result;
}
