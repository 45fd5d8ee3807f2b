/*
 * Turns a movie's definitions into tree nodes, and passes what the user does on those nodes back
 * to the movie. Each UpdateChildren builds a fresh list of child items from the movie and hands it
 * to RefreshChildren. IsSameItem compares items by control and model object, so separately made
 * items can stand for the same node. A definition's selection lives in both the tree and the
 * movie's object selection; PruneSelection brings the second in line before a select or click acts
 * on it. Drops are passed on as an HLXTreeDropHandler that describes the target.
 */
#include "edition/HLXTreeDefinitionItems.h"

#include <cctype>
#include <set>
#include <string>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic/MJCommand.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeInstanceItems.h"
#include "edition/HLXTreeMenuElements.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJGuiMessages.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace HLXTreeMenuElements;
using namespace MJUIStandardCommand;
using Basic = ZANBasicUIElementSource;
using Timeline = ZANTimelineUIElementSource;

// Type names compared without regard to case.
struct TypeNameLess
{
    // Orders by the first letter that differs once both are lowered, so "button" comes before
    // "Sprite" although 'S' sorts below 'b' in ASCII. Names equal but for case are neither less
    // nor greater, which makes them one key for the set.
    bool operator()(const ZANObjectInfo* a, const ZANObjectInfo* b) const
    {
        const std::string left = static_cast<const char*>(a->GetName());
        const std::string right = static_cast<const char*>(b->GetName());
        const std::size_t length = std::min(left.size(), right.size());
        for (std::size_t i = 0; i < length; ++i)
        {
            // The cast keeps letters above 127 from reaching tolower as negative values, for which
            // its behaviour is undefined.
            const int l = std::tolower(static_cast<unsigned char>(left[i]));
            const int r = std::tolower(static_cast<unsigned char>(right[i]));
            if (l != r)
                return l < r;
        }
        // One name is a prefix of the other here, so the shorter goes first: "Clip" before
        // "Clipper". Equal lengths give false, as a strict ordering requires.
        return left.size() < right.size();
    }
};
} // namespace

void HLXAddTypeGroups(HLXTreeControl* tree, ZANFile* file,
                      MJStructuredTreeControlItem::ItemList& items)
{
    if (tree == nullptr || file == nullptr)
        return;
    // The set does two jobs: ten definitions of one type leave a single entry, and walking it
    // later yields the groups in name order.
    std::set<const ZANObjectInfo*, TypeNameLess> types;
    const bool onlyActions = tree->ShowsOnlyActionObjects();
    for (int i = 0; i < file->GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> object = file->GetObjectA(i);
        if (!object)
            continue;
        // Passing needs at least one object event or a timeline. One passing definition is enough
        // to bring in its group, and HLXTreeObjectTypeItem::UpdateChildren then lists the type's
        // definitions without repeating this test.
        if (onlyActions && object->GetTotalObjectEvents() <= 0 &&
            object->GetObjectTimeline() == nullptr)
            continue;
        // The factory's address is stored, and the group item later finds its definitions by
        // comparing that same address.
        types.insert(&object->GetObjectFactory());
    }
    for (const ZANObjectInfo* type : types)
        items.emplace_back(new HLXTreeObjectTypeItem(tree, file, type));
}

// --- "Definitions" ---

void HLXTreeDefinitionsItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeDefinitionsItem(*this));
}

void HLXTreeDefinitionsItem::UpdateChildren(bool deep)
{
    ItemList items;
    HLXAddTypeGroups(GetTree(), m_file, items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeDefinitionsItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeDefinitionsItem>(other);
    return item != nullptr && item->GetControl() == GetControl() && item->m_file == m_file;
}

// --- Type group ---

void HLXTreeObjectTypeItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeObjectTypeItem(*this));
}

MJString HLXTreeObjectTypeItem::GetLabel()
{
    if (m_type == nullptr)
        return MJString();
    MJString label = m_type->GetName();
    label += " Definitions";
    return label;
}

int HLXTreeObjectTypeItem::GetImage()
{
    // Picture 0 is also what GetTypeImage gives for a type that is not registered.
    return m_type != nullptr ? GetTree()->GetTypeImage(m_type->GetGUID()) : 0;
}

void HLXTreeObjectTypeItem::UpdateChildren(bool deep)
{
    ItemList items;
    // The movie's order, so that the nodes keep their places from run to run.
    if (m_file != nullptr)
        for (int i = 0; i < m_file->GetTotalObjects(); ++i)
        {
            MJAutoInterface2<ZANObject> object = m_file->GetObjectA(i);
            // Types are matched by the identity of the factory object, not by name. Each group
            // walks all the movie's definitions and keeps its own.
            if (object && &object->GetObjectFactory() == m_type)
                items.emplace_back(new HLXTreeObjectItem(GetTree(), object));
        }
    RefreshChildren(items, true, deep);
}

bool HLXTreeObjectTypeItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeObjectTypeItem>(other);
    // The type alone would not do: groups of one type under two open movies must stay different
    // nodes.
    return item != nullptr && item->GetControl() == GetControl() && item->m_file == m_file &&
           item->m_type == m_type;
}

// --- Definition ---

const char* const HLXTreeObjectItem::ms_rename_command = "Rename Definition";

HLXTreeObjectItem::HLXTreeObjectItem(HLXTreeControl* tree, MJAutoInterface2<ZANObject> object)
    : HLXTreeItem(tree), m_object(std::move(object))
{
}

HLXTreeObjectItem::~HLXTreeObjectItem() = default;

void HLXTreeObjectItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeObjectItem(*this));
}

MJString HLXTreeObjectItem::GetLabel()
{
    return m_object ? m_object->GetObjectName() : MJString();
}

int HLXTreeObjectItem::GetImage()
{
    return m_object ? GetTree()->GetTypeImage(m_object->GetObjectFactory().GetGUID()) : 0;
}

// Children come in a fixed order: what the definition's own timeline holds, then a button's
// states, then the event handlers in the modes that show actions. Without a definition the list
// stays empty and RefreshChildren still runs with it.
void HLXTreeObjectItem::UpdateChildren(bool deep)
{
    ItemList items;
    HLXTreeControl* tree = GetTree();
    if (m_object)
    {
        if (ZANTimeline* timeline = m_object->GetObjectTimeline())
            HLXAddTimelineChildren(tree, timeline, items);
        if (auto* button = dynamic_cast<ZANButtonObject*>(m_object.Get()))
        {
            // With the automatic mask on, the loop stops before index Mask, so that state gets no
            // node. With it off, each of the ms_total_states states gets one.
            const int states = button->GetProperties().m_autoMask
                                   ? ZANButtonObject::Mask
                                   : ZANButtonObject::ms_total_states;
            for (int state = 0; state < states; ++state)
                items.emplace_back(new HLXTreeButtonStateItem(tree, button->GetTimeline(state)));
        }
        if (tree->ShowsActions())
            for (int i = 0; i < m_object->GetTotalEventHandlers(); ++i)
                items.emplace_back(new HLXTreeObjectEventItem(tree, m_object, i));
    }
    RefreshChildren(items, true, deep);
}

bool HLXTreeObjectItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeObjectItem>(other);
    // Comparing the definition's address lets the temporary key in PruneSelection match the node
    // on show.
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_object.Get() == m_object.Get();
}

void HLXTreeObjectItem::PruneSelection()
{
    if (!m_object)
        return;
    HLXTreeControl* tree = GetTree();
    ZANFile::ObjectSelection& selection = m_object->GetFile().GetObjectSelection();
    // Copied first because Unselect below changes the very list that GetItem indexes; walking it
    // directly would skip entries.
    std::vector<MJAutoInterface2<ZANObject>> selected;
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        selected.push_back(selection.GetItem(i));
    for (const MJAutoInterface2<ZANObject>& object : selected)
    {
        // A throwaway item serves only as the search key for the definition's node.
        HLXTreeObjectItem key(tree, object);
        MJStructuredTreeControlItem* found = tree->FindItem(&key);
        if (found == nullptr || !tree->IsSelectedItem(found->GetNode()))
            selection.Unselect(object.Get());
    }
}

void HLXTreeObjectItem::OnSelect(bool selected)
{
    // Losing the selection does nothing at once; a definition left behind is dropped by
    // PruneSelection at the next select or click.
    if (!selected || !m_object)
        return;
    // Pruning goes first so that the new definition joins only those whose nodes are still
    // selected. If A is in the movie's selection but its node no longer selected when B is chosen,
    // A goes and B is added.
    PruneSelection();
    m_object->GetFile().GetObjectSelection().Select(m_object.Get(), true, true);
}

void HLXTreeObjectItem::OnClick(unsigned)
{
    if (!m_object)
        return;
    PruneSelection();
    ZANFile& file = m_object->GetFile();
    // A click can also take the node out of the selection; pruning has then removed the
    // definition, and the document view is left as it was.
    if (file.GetObjectSelection().IsSelected(m_object.Get()))
        GetTree()->ShowDefinitions(&file);
}

bool HLXTreeObjectItem::BeginDrag(MJMouseButton)
{
    if (!m_object)
        return false;
    // The drag carries the movie's whole definition selection, not just the node under the cursor,
    // and does not start when that selection is empty.
    ZANFile::ObjectSelection& selection = m_object->GetFile().GetObjectSelection();
    if (selection.GetTotalItems() == 0)
        return false;
    ZANOleDataSource source;
    source.SetSelectionType(ZANOleDataSource::SelectionObjects, true);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        source.AddObject(selection.GetItem(i));
    source.SelectionComplete();
    // All three effects are offered because the target picks: HLXTreeDropHandler answers Link for
    // definitions over a timeline and Copy over a movie. The result is not used, and false is
    // returned whether or not a drop took place.
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
    return false;
}

unsigned HLXTreeObjectItem::CanDrop(MJMouseButton, unsigned flags)
{
    const int kind = GetTree()->GetSelectionKind();
    // Kind 2, definitions, is accepted on each definition node; kind 3, instances, only where a
    // timeline can receive them. Control changes the answer from 1 to 2, and anything else gives
    // 0.
    if (kind == 2 || (kind == 3 && m_object && m_object->GetObjectTimeline() != nullptr))
        return (flags & MJMouseKeys::Control) != 0 ? 2u : 1u;
    return 0;
}

void HLXTreeObjectItem::Rename(MJString name)
{
    if (!m_object)
        return;
    ZANFile& file = m_object->GetFile();
    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(ms_rename_command);
    // The command returned by StartCommand, not the holder, is used from here on. The name change
    // is recorded into it, and CommitCommand closes it as a single undo step.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    file.ChangeObjectName(m_object, name, command);
    undo.CommitCommand(command);
}

void HLXTreeObjectItem::ShowContextMenu(MJDrawPoint point)
{
    const Element _ = ms_separator;
    std::vector<Element> items = {S(EditCut),
                                  S(EditCopy),
                                  S(EditPaste),
                                  S(EditDelete),
                                  S(EditDuplicate),
                                  {Basic::ms_guid, Basic::CloneId},
                                  _,
                                  {Basic::ms_guid, Basic::ExportNameId}};
    // The two entries for new objects need a timeline to put them in, so they appear only for
    // definitions that have one.
    if (m_object && m_object->GetObjectTimeline() != nullptr)
    {
        items.push_back(_);
        items.push_back({Timeline::ms_guid, Timeline::NewObjectCopyMenuId});
        items.push_back({Timeline::ms_guid, Timeline::NewObjectMenuId});
    }
    if (GetTree()->ShowsActions())
    {
        items.push_back(_);
        items.push_back(
            {ZANActionUIElementSource::ms_guid, ZANActionUIElementSource::InsertHandlerMenuId});
    }
    TrackMenu(items, point);
}

// --- Drops ---

std::optional<HLXTreeDropHandler> HLXTreeDefinitionsItem::GetDropHandler(bool)
{
    return HLXTreeDropHandler(m_file);
}

std::optional<HLXTreeDropHandler> HLXTreeObjectTypeItem::GetDropHandler(bool)
{
    // The target is the whole movie, and the handler is not told the group's type, so a definition
    // dropped here need not be of that type.
    return HLXTreeDropHandler(m_file);
}

std::optional<HLXTreeDropHandler> HLXTreeObjectItem::GetDropHandler(bool)
{
    if (!m_object)
        return std::nullopt;
    // The handler looks up the timeline itself: with one, dropped definitions become instances in
    // it, and without one they are copied into the movie.
    return HLXTreeDropHandler(m_object);
}
