/*
 * Decides, for each request to show the actions of a frame, an instance or an object, whether they
 * appear in the Organiser's tree or in the basic action view. Each setter first asks ActionsTree,
 * which reads the options and then looks for the tree through the application's main frame. A null
 * answer sends the call on to ZANActionView, so a missing application, frame or tree falls back
 * just as the options can.
 */
#include "edition/HLXActionView.h"

#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeDefinitionItems.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANObject.h"

const MJOSGUID HLXActionView::ms_class_GUID = {
    0x8C40E1D8, 0xC66D, 0x46C9, {0x9F, 0xD3, 0x23, 0x25, 0xF0, 0x94, 0x6D, 0x14}};
const char* const HLXActionView::ms_component_name = "Ondrel Action View";

void HLXActionView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_action_view_GUID,
                              ms_component_name, ms_priority, &HLXActionView::CreateInstance);
}

MJAutoInterface2<IMJUIComponent> HLXActionView::CreateInstance()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXActionView());
}

HLXTreeControl* HLXActionView::ActionsTree()
{
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    // The tree is used only with the main view option on and the action view option off; with both
    // on, both off or no options at all, the base class shows the actions.
    if (!options || options->GetActionsInActionView() || !options->GetActionsInMainView())
        return nullptr;
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> main =
        app != nullptr ? app->GetMainFrame() : MJAutoInterface2<IZANMainFrame>();
    auto* frame = dynamic_cast<HLXMainFrame*>(main.Get());
    if (frame == nullptr || frame->GetOrganiser() == nullptr ||
        frame->GetOrganiserTree() == nullptr)
        return nullptr;
    // Asking for the tree also switches the tab, so call this only when actions are about to be
    // shown.
    frame->GetOrganiser()->ShowActionsTab();
    return frame->GetOrganiserTree();
}

void HLXActionView::SetFrameActions(MJAutoInterface2<ZANFrame> frame)
{
    HLXTreeControl* tree = ActionsTree();
    if (tree == nullptr)
    {
        ZANActionView::SetFrameActions(std::move(frame));
        return;
    }
    tree->SetActionFrame(std::move(frame));
    tree->SetFocus();
}

void HLXActionView::SetInstanceEventActions(MJAutoInterface2<ZANObjectInstance> instance)
{
    HLXTreeControl* tree = ActionsTree();
    if (tree == nullptr)
    {
        ZANActionView::SetInstanceEventActions(std::move(instance));
        return;
    }
    tree->SetActionInstance(std::move(instance));
    tree->SetFocus();
}

void HLXActionView::SetObjectEventActions(MJAutoInterface2<ZANObject> object)
{
    HLXTreeControl* tree = ActionsTree();
    if (tree == nullptr)
    {
        ZANActionView::SetObjectEventActions(std::move(object));
        return;
    }
    // The definition's node is selected as a frame's or an instance's is, so
    // that its events show.
    HLXTreeObjectItem key(tree, object);
    // An object with no item in the tree leaves the selection unchanged.
    if (MJStructuredTreeControlItem* item = tree->FindItem(&key))
        tree->SelectItem(item->GetNode(), false);
    tree->SetFocus();
}
