/*
 * Turns the project model into nodes of the Organiser tree and carries what the user does there
 * back to the model. An item's UpdateChildren builds the whole list of child items afresh and
 * hands it to RefreshChildren, which keeps the nodes whose item IsSameItem recognises and changes
 * the rest. Selecting a movie, gallery or scene sets the active file, the current gallery or the
 * scene selection. Drops go through GetDropHandler, asked with false while hovering and with true
 * for the drop itself. An item may hold a null object, so the methods test for it before they read
 * the model.
 */
#include "edition/HLXTreeItems.h"

#include <string>

#include "basic/MJCommand.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeDefinitionItems.h"
#include "edition/HLXTreeInstanceItems.h"
#include "edition/HLXTreeMenuElements.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDropTarget.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace HLXTreeMenuElements;
using namespace MJUIStandardCommand;
using Basic = ZANBasicUIElementSource;

} // namespace

// --- Common ---

HLXTreeItem::HLXTreeItem(HLXTreeControl* tree) : MJStructuredTreeControlItem(tree) {}

HLXTreeControl* HLXTreeItem::GetTree() const
{
    // The cast is unchecked: the constructor takes no other kind of control, so the base always
    // holds an HLXTreeControl or null.
    return static_cast<HLXTreeControl*>(GetControl());
}

void HLXTreeItem::TrackMenu(const std::vector<Element>& items, MJDrawPoint point)
{
    MJUIElementMenu menu;
    MJUIInitialiser::AddElements(&menu, 0, items.data(), static_cast<int>(items.size()));
    menu.TrackPopupMenu(point, false);
}

// Appends to items and leaves what is already there; a null tree or timeline adds nothing. Frames
// come before instances, and that order becomes the order of the nodes.
void HLXAddTimelineChildren(HLXTreeControl* tree, ZANTimeline* timeline,
                            MJStructuredTreeControlItem::ItemList& items)
{
    if (tree == nullptr || timeline == nullptr)
        return;
    if (tree->ShowsActions())
        for (int i = 0; i < timeline->GetTotalFrames(); ++i)
        {
            MJAutoInterface2<ZANFrame> frame = timeline->GetFrame(i);
            // The tree's action frame is listed even when it is empty. Without that test its node
            // would go at the first refresh after its last action was removed.
            if (frame->GetActionList().GetTotalActions() > 0 ||
                frame.Get() == tree->GetActionFrame().Get())
                items.emplace_back(new HLXTreeFrameItem(tree, frame));
        }
    // The top-most instance first.
    const bool all = tree->ShowsAllInstances();
    const bool actions = tree->ShowsActions();
    if (!all && !actions)
        return;
    // Used for comparison alone, and null matches no instance, so without an action instance the
    // event handlers decide.
    const ZANObjectInstance* actionInstance = tree->GetActionInstance().Get();
    // Counts down because the last index is the top-most instance: three instances are added as 2,
    // 1, 0.
    for (int i = timeline->GetTotalObjectInstances() - 1; i >= 0; --i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
        if (all || instance->GetTotalEventHandlers() > 0 || instance.Get() == actionInstance)
            items.emplace_back(new HLXTreeObjectInstanceItem(tree, instance));
    }
}

// --- Movie ---

void HLXTreeFileItem::Clone(Holder& copy) const
{
    // The copy holds the same tree and file pointers, so IsSameItem holds between copy and
    // original. MJTreeStateSaver relies on this to find the node again after the tree was rebuilt.
    copy.Reset(new HLXTreeFileItem(*this));
}

MJString HLXTreeFileItem::LabelOf(const MJString& path)
{
    const std::string whole = static_cast<const char*>(path);
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "my.films/intro" gives "intro". Both kinds of slash count.
    const std::size_t slash = whole.find_last_of("/\\");
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    // Only the last extension is cut: "intro.v2.abc" becomes "intro.v2". A name whose single dot
    // comes first, such as ".abc", gives an empty label.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name.c_str();
}

MJString HLXTreeFileItem::GetLabel()
{
    return m_file != nullptr ? LabelOf(m_file->GetFilename()) : MJString();
}

void HLXTreeFileItem::UpdateChildren(bool deep)
{
    HLXTreeControl* tree = GetTree();
    // RefreshChildren pairs this list with the existing nodes by position, so the order of the
    // blocks below is the order on screen: scenes, the definitions node, then the type groups.
    ItemList items;
    if (m_file != nullptr && tree->ShowsScenes())
        for (int i = 0; i < m_file->GetTotalScenes(); ++i)
            items.emplace_back(new HLXTreeSceneItem(tree, m_file->GetScene(i)));
    if (m_file != nullptr && tree->ShowsDefinitionsItem())
        items.emplace_back(new HLXTreeDefinitionsItem(tree, m_file));
    if (tree->ShowsTypeGroups())
        HLXAddTypeGroups(tree, m_file, items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeFileItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeFileItem>(other);
    // Files are compared by pointer, so two open movies with the same file name stay separate
    // nodes.
    return item != nullptr && item->GetControl() == GetControl() && item->m_file == m_file;
}

bool HLXTreeFileItem::CanSelect(bool& extend)
{
    // Clearing extend turns an extending click into a plain one, so a movie is selected alone;
    // CanSelectWith refuses ranges for the same reason.
    extend = false;
    return true;
}

bool HLXTreeFileItem::CanSelectWith(MJStructuredTreeControlItem*)
{
    return false;
}

void HLXTreeFileItem::OnSelect(bool selected)
{
    // Losing the selection is ignored here, so selecting a scene or frame does not deactivate the
    // movie through this item.
    if (selected)
        GetTree()->ActivateFile(m_file);
}

void HLXTreeFileItem::ShowContextMenu(MJDrawPoint point)
{
    const Element _ = ms_separator;
    TrackMenu({S(FileSave), S(FileSaveAs), S(FileClose), _, S(FilePublish), S(FilePublishQuick), _,
               B(Basic::MoviePropertiesId), B(Basic::PreviewMovieId)},
              point);
}

// --- Galleries ---

void HLXTreeGalleriesItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeGalleriesItem(*this));
}

void HLXTreeGalleriesItem::UpdateChildren(bool deep)
{
    ItemList items;
    // With a main frame of another type, or none, the list stays empty and RefreshChildren removes
    // the gallery nodes that were there.
    if (auto* frame = dynamic_cast<HLXMainFrame*>(GetTree()->GetMainFrame()))
        for (int i = 0; i < frame->GetTotalGalleries(); ++i)
            items.emplace_back(new HLXTreeGalleryItem(GetTree(), frame->GetGallery(i)));
    RefreshChildren(items, true, deep);
}

bool HLXTreeGalleriesItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeGalleriesItem>(other);
    // The node stands for no project object, so any two items of this class in one tree are the
    // same.
    return item != nullptr && item->GetControl() == GetControl();
}

bool HLXTreeGalleriesItem::CanSelect(bool& extend)
{
    extend = false;
    return true;
}

// --- Gallery ---

void HLXTreeGalleryItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeGalleryItem(*this));
}

MJString HLXTreeGalleryItem::GetLabel()
{
    return m_file != nullptr ? HLXTreeFileItem::LabelOf(m_file->GetFilename()) : MJString();
}

void HLXTreeGalleryItem::UpdateChildren(bool deep)
{
    ItemList items;
    // A gallery without scenes has no timeline; the loop below is then skipped and the node ends
    // up without children. Unlike HLXAddTimelineChildren, this lists the instances in ascending
    // order and whatever the tree's mode is.
    ZANTimeline* timeline = m_file != nullptr && m_file->GetTotalScenes() > 0
                                ? m_file->GetScene(0)->GetTimeline()
                                : nullptr;
    for (int i = 0; timeline != nullptr && i < timeline->GetTotalObjectInstances(); ++i)
        items.emplace_back(
            new HLXTreeObjectInstanceItem(GetTree(), timeline->GetObjectInstance(i)));
    RefreshChildren(items, true, deep);
}

bool HLXTreeGalleryItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeGalleryItem>(other);
    return item != nullptr && item->GetControl() == GetControl() && item->m_file == m_file;
}

bool HLXTreeGalleryItem::CanSelect(bool& extend)
{
    extend = false;
    return true;
}

void HLXTreeGalleryItem::OnSelect(bool selected)
{
    if (!selected)
        return;
    // A gallery that is already current is not set again.
    if (auto* frame = dynamic_cast<HLXMainFrame*>(GetTree()->GetMainFrame()))
        if (frame->GetCurrentGallery() != m_file)
            frame->SetCurrentGallery(m_file);
}

void HLXTreeGalleryItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({O(HLXOndrelUIElementSource::SaveGalleryId),
               O(HLXOndrelUIElementSource::SaveGalleryAsId),
               O(HLXOndrelUIElementSource::CloseGalleryId)},
              point);
}

// --- Scene ---

const char* const HLXTreeSceneItem::ms_rename_command = "Rename Scene";

HLXTreeSceneItem::HLXTreeSceneItem(HLXTreeControl* tree, MJAutoInterface2<ZANScene> scene)
    : HLXTreeItem(tree), m_scene(std::move(scene))
{
}

// The header only forward-declares ZANScene, so the destructor, which lets go of m_scene, is
// defined here where the full type is known.
HLXTreeSceneItem::~HLXTreeSceneItem() = default;

void HLXTreeSceneItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeSceneItem(*this));
}

MJString HLXTreeSceneItem::GetLabel()
{
    return m_scene ? m_scene->GetSceneName() : MJString();
}

void HLXTreeSceneItem::UpdateChildren(bool deep)
{
    ItemList items;
    if (m_scene)
        HLXAddTimelineChildren(GetTree(), m_scene->GetTimeline(), items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeSceneItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeSceneItem>(other);
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_scene.Get() == m_scene.Get();
}

bool HLXTreeSceneItem::CanSelect(bool& extend)
{
    // When the selected node is a frame or a movie, for example, an extending click on a scene
    // starts a new selection instead of mixing the kinds.
    if (extend && As<HLXTreeSceneItem>(GetTree()->GetSelectedItemObject()) == nullptr)
        extend = false;
    return true;
}

bool HLXTreeSceneItem::CanSelectWith(MJStructuredTreeControlItem* anchor)
{
    // The anchor is the other end of the range; a null anchor fails the cast and refuses the
    // range.
    return As<HLXTreeSceneItem>(anchor) != nullptr;
}

// Runs for each scene node whose selection changes, so one click can call it several times. The
// document's selection is brought in line with the nodes the tree shows as selected, and then the
// scene's timeline is shown.
void HLXTreeSceneItem::OnSelect(bool selected)
{
    ZANFile* file = m_scene ? m_scene->GetFile() : nullptr;
    if (file == nullptr)
        return;
    HLXTreeControl* tree = GetTree();
    ZANFile::SceneSelection& selection = file->GetSceneSelection();
    if (!selected)
    {
        // The last selected scene stays selected.
        if (selection.GetTotalItems() >= 2)
            selection.Unselect(m_scene.Get());
        return;
    }
    {
        // Gathers the hints of all the changes below, so that they go out together once the
        // selection is final. If a caller has already set an outer list, that one keeps collecting
        // and nothing is sent from here.
        MJEditor::MJUpdateHintList own;
        MJEditor::MJUpdateHintList* outer = selection.GetOuterHintList();
        if (outer == nullptr)
            selection.SetOuterHintList(&own);
        // With at most one node selected in the tree this is a plain selection, so the other
        // scenes go: with A and B selected, a click on C leaves C. The loop runs backwards because
        // Unselect shortens the list.
        if (tree->GetSelectionCount() <= 1)
            for (int i = selection.GetTotalItems() - 1; i >= 0; --i)
                if (selection.GetItem(i).Get() != m_scene.Get())
                    selection.Unselect(selection.GetItem(i).Get());
        selection.SetSelection(m_scene.Get(), true, true);
        // Scenes the tree does not show selected leave the document's selection.
        for (int i = selection.GetTotalItems() - 1; i >= 0; --i)
        {
            ZANScene* scene = selection.GetItem(i).Get();
            // A temporary item that serves only as a search key: FindItem compares by IsSameItem,
            // so it finds the real node of this scene. The key never enters the tree.
            HLXTreeSceneItem key(tree, selection.GetItem(i));
            MJStructuredTreeControlItem* found = tree->FindItem(&key);
            if (found == nullptr || !tree->IsSelectedItem(found->GetNode()))
                selection.Unselect(scene);
        }
        if (outer == nullptr)
        {
            // The selection must let go of the list before it is destroyed at the end of this
            // block, and before the hints are sent.
            selection.SetOuterHintList(nullptr);
            if (own.GetTotalHints() > 0)
                selection.SendHints(own);
        }
    }
    tree->ShowTimeline(m_scene->GetTimeline());
}

void HLXTreeSceneItem::Rename(MJString name)
{
    ZANFile* file = m_scene ? m_scene->GetFile() : nullptr;
    if (file == nullptr)
        return;
    ZANUndoList& undo = file->GetUndoList();
    // The command's description is set before StartCommand, and from there on the returned pointer
    // is used, not the holder.
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(ms_rename_command);
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Passing the open command makes the name change part of it; CommitCommand then closes it as a
    // single undo step. An item without a scene or file returned earlier, so no command is left
    // open.
    m_scene->SetSceneName(name, command);
    undo.CommitCommand(command);
}

void HLXTreeSceneItem::ShowContextMenu(MJDrawPoint point)
{
    const Element _ = ms_separator;
    TrackMenu({S(EditCut), S(EditCopy), S(EditPaste), S(EditDelete), S(EditDuplicate),
               B(Basic::CloneId), _, B(Basic::InsertSceneId), S(EditRename), _,
               T(ZANTimelineUIElementSource::NewObjectCopyMenuId),
               T(ZANTimelineUIElementSource::NewObjectMenuId), _, B(Basic::PreviewSceneId)},
              point);
}

// --- Frame ---

HLXTreeFrameItem::HLXTreeFrameItem(HLXTreeControl* tree, MJAutoInterface2<ZANFrame> frame)
    : HLXTreeItem(tree), m_frame(std::move(frame))
{
}

HLXTreeFrameItem::~HLXTreeFrameItem() = default;

void HLXTreeFrameItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeFrameItem(*this));
}

MJString HLXTreeFrameItem::GetLabel()
{
    if (!m_frame)
        return MJString();
    // A frame of index 0 without a label reads "Frame 1"; index 9 with the label "loop" reads
    // "Frame 10 'loop'".
    MJString label;
    // Counted from 1, as the timeline's ruler counts.
    const int number = m_frame->GetFrameIndex() + 1;
    if (m_frame->GetLabel().GetLength() > 0)
        label.Format("Frame %d '%s'", number, static_cast<const char*>(m_frame->GetLabel()));
    else
        label.Format("Frame %d", number);
    return label;
}

void HLXTreeFrameItem::UpdateChildren(bool deep)
{
    ItemList items;
    if (m_frame)
    {
        ZANActionList& list = m_frame->GetActionList();
        // Actions are listed in execution list order, index 0 first, whatever the tree's mode is.
        for (int i = 0; i < list.GetTotalActions(); ++i)
            items.emplace_back(new HLXTreeActionItem(GetTree(), list.GetAction(i)));
    }
    RefreshChildren(items, true, deep);
}

bool HLXTreeFrameItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeFrameItem>(other);
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_frame.Get() == m_frame.Get();
}

bool HLXTreeFrameItem::CanSelect(bool& extend)
{
    // Same rule as for scenes: a selection of frames is extended by frames alone, otherwise the
    // click selects just this frame.
    if (extend && As<HLXTreeFrameItem>(GetTree()->GetSelectedItemObject()) == nullptr)
        extend = false;
    return true;
}

bool HLXTreeFrameItem::CanSelectWith(MJStructuredTreeControlItem* anchor)
{
    return As<HLXTreeFrameItem>(anchor) != nullptr;
}

void HLXTreeFrameItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({A(ZANActionUIElementSource::InsertActionMenuId)}, point);
}

// --- Drags and drops ---

std::optional<HLXTreeDropHandler> HLXTreeItem::GetDropHandler(bool)
{
    return std::nullopt;
}

unsigned HLXTreeItem::OnDragOver(MJDataObject& data, unsigned keyState, MJDrawPoint)
{
    // The handler is built anew for each move and not kept, so it always reflects the item's
    // present objects.
    std::optional<HLXTreeDropHandler> handler = GetDropHandler(false);
    return handler ? handler->CanDrop(data, keyState) : MJDropEffect::None;
}

unsigned HLXTreeItem::OnDrop(MJDataObject& data, unsigned, unsigned, unsigned keyState, MJDrawPoint)
{
    // Asked again with true, since position flags are settled only now. The effect offered by the
    // caller is not used: the handler works it out from the data and the key state.
    std::optional<HLXTreeDropHandler> handler = GetDropHandler(true);
    return handler ? handler->Drop(data, keyState) : MJDropEffect::None;
}

bool HLXTreeItem::DragDataSource(ZANOleDataSource& source)
{
    // Must follow the last object added to the source and precede the drag, so callers fill the
    // source completely before they call this.
    source.SelectionComplete();
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
    return false;
}

std::optional<HLXTreeDropHandler> HLXTreeFileItem::GetDropHandler(bool)
{
    return HLXTreeDropHandler(m_file);
}

std::optional<HLXTreeDropHandler> HLXTreeGalleryItem::GetDropHandler(bool)
{
    // The same condition as in UpdateChildren: without a first scene there is no timeline to drop
    // on.
    if (m_file == nullptr || m_file->GetTotalScenes() == 0)
        return std::nullopt;
    return HLXTreeDropHandler(m_file->GetScene(0)->GetTimeline(), -1);
}

bool HLXTreeSceneItem::BeginDrag(MJMouseButton)
{
    ZANFile* file = m_scene ? m_scene->GetFile() : nullptr;
    if (file == nullptr || file->GetSceneSelection().GetTotalItems() == 0)
        return false;
    // The drag takes the document's whole scene selection, not just this node's scene; OnSelect
    // keeps the two in step. An empty selection has already been refused above.
    ZANFile::SceneSelection& selection = file->GetSceneSelection();
    ZANOleDataSource source;
    source.SetSelectionType(ZANOleDataSource::SelectionScenes, true);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        source.AddScene(selection.GetItem(i));
    return DragDataSource(source);
}

std::optional<HLXTreeDropHandler> HLXTreeSceneItem::GetDropHandler(bool atDrop)
{
    // Scene 1 dropped on scene 3 comes from above, so after is true; scene 3 dropped on scene 1
    // gives false. The tree is not asked while hovering.
    const bool after = atDrop && GetTree()->IsDragFromAbove(GetNode(), false);
    return HLXTreeDropHandler(m_scene, after);
}

std::optional<HLXTreeDropHandler> HLXTreeFrameItem::GetDropHandler(bool)
{
    // The handler takes the address of the frame's action list, so there has to be a frame.
    if (!m_frame)
        return std::nullopt;
    return HLXTreeDropHandler(&m_frame->GetActionList(), -1);
}
