/*
 * Keeps the default character and paragraph styles and hands them to callers through one lookup.
 * Registration gives the component manager a factory that builds the set through Create. Get then
 * asks the running application's options manager for the set under the same class GUID, so the two
 * must agree on it.
 */
#include "basic-objects/objects/ZANTextOptions.h"

#include "basic/MJNamedTreeStorage.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"

namespace
{
// Names both the storage node and the registered factory, so a change here alters both.
constexpr const char* ms_node_name = "Text Options";
constexpr int ms_priority = 100;
} // namespace

const MJOSGUID ZANTextOptions::ms_class_GUID{
    0x9EC9B4F4u, 0xF3B3, 0x4853, {0x84, 0xD9, 0x3B, 0x61, 0xB4, 0x59, 0xA4, 0x75}};

ZANTextOptions::ZANTextOptions()
{
    // Both style pointers are filled here, before a getter can hand them out.
    ResetOptions();
}

ZANTextOptions::~ZANTextOptions() = default;

void ZANTextOptions::ReadOptions(MJNamedTreeStorage& storage)
{
    // Nothing is stored in the node. A storage that lacks it (a file written
    // without it) is no failure of this set: the styles stay as they are.
    try
    {
        MJNamedTreeStorage::Node node(storage, ms_node_name);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
    }
}

void ZANTextOptions::WriteOptions(MJNamedTreeStorage& storage)
{
    MJNamedTreeStorage::Node node(storage, ms_node_name);
}

void ZANTextOptions::ResetOptions()
{
    MJAutoInterface2<MJATextItemStyle> item(new MJATextItemStyle(true));
    item->SetFontName("Arial");
    item->SetFontSize(280);
    m_itemStyle = item;
    m_paragraphStyle = MJAutoInterface2<MJATextParagraphStyle>(new MJATextParagraphStyle(true));
}

MJAutoInterface2<IMJUIComponent> ZANTextOptions::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANTextOptions());
}

void ZANTextOptions::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    if (!manager)
        return;
    MJAutoInterface2<IMJUIComponentFactory> factory(
        new ZANComponentFactory(ms_class_GUID, ZANComponentManager::ms_options_GUID, ms_node_name,
                                ms_priority, &ZANTextOptions::Create));
    manager->RegisterComponent(factory);
}

MJAutoInterface2<ZANTextOptions> ZANTextOptions::Get()
{
    MJAutoInterface2<ZANTextOptions> result;
    ZANEditorApp* app = ZANGetEditorApp();
    if (app != nullptr && app->HasOptionsManager())
    {
        MJAutoInterface2<ZANOptions> options = app->GetOptionsManager().GetOptions(ms_class_GUID);
        // A null pointer or a set of another type casts to null, which leads to the fallback
        // below.
        result.Assign(dynamic_cast<ZANTextOptions*>(options.Get()));
    }
    // Each call that gets here builds another set, so a style changed on one is not seen by the
    // next call.
    if (!result)
        result.Attach(new ZANTextOptions());
    return result;
}
