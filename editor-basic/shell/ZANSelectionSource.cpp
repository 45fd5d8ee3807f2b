/*
 * Carries selections between command handlers and the project model as typed lists of items. The
 * command handler forwards to the source it holds and derives the project from the first item of
 * the answer. ZANFileSelectionSource is a source over one project file: it reads and replaces that
 * file's scene or object selection through the ReadItems and ApplyItems templates.
 */
#include "editor-basic/shell/ZANSelectionSource.h"

#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

namespace
{
using Source = ZANSelectionSource;

ZANFile* FileOfTimeline(ZANTimeline* timeline)
{
    return timeline != nullptr ? timeline->GetFile() : nullptr;
}

// The project the first item lies in.
ZANFile* FileOfItem(Source::SelectionItemType type, const Source::SelectionItem& item)
{
    // Reads just the field that belongs to the type, since the others are unset. A null link on
    // the way to the project gives null.
    switch (type)
    {
    case Source::SelectionItemFile:
        return item.file;
    case Source::SelectionItemScene:
        return item.scene ? item.scene->GetFile() : nullptr;
    case Source::SelectionItemFrame:
        return item.frame ? FileOfTimeline(item.frame->GetTimeline()) : nullptr;
    case Source::SelectionItemObject:
    case Source::SelectionItemObjectEvent:
        return item.object ? &item.object->GetFile() : nullptr;
    case Source::SelectionItemInstance:
    case Source::SelectionItemInstanceEvent:
        return item.instance ? FileOfTimeline(item.instance->GetTimeline()) : nullptr;
    case Source::SelectionItemAction:
    {
        // An action reaches its project through the list that holds it; one that is in no list has
        // no project to report.
        ZANActionList* list = item.action ? item.action->GetActionList() : nullptr;
        return list != nullptr ? list->GetFile() : nullptr;
    }
    default:
        // An effect does not tell its project; nor do other sources' kinds.
        return nullptr;
    }
}
} // namespace

void ZANSelectionSourceCommandHandler::GetSelection(ZANSelectionSource::SelectionItemType& type,
                                                    ZANSelectionSource::SelectionItems& items) const
{
    if (m_source == nullptr)
    {
        // Both outputs are written without a source too, so a caller that reuses its variables
        // does not act on an earlier selection.
        type = ZANSelectionSource::SelectionItemNone;
        items.clear();
        return;
    }
    m_source->GetSelection(type, items);
}

void ZANSelectionSourceCommandHandler::GetSelectionAndFile(
    ZANSelectionSource::SelectionItemType& type, ZANSelectionSource::SelectionItems& items,
    ZANFile*& file) const
{
    GetSelection(type, items);
    // The empty test must come first, as front() on an empty vector is undefined. The first item
    // speaks for the whole list; the others are not compared with it.
    file = items.empty() ? nullptr : FileOfItem(type, items.front());
}

void ZANSelectionSourceCommandHandler::SetSelection(ZANSelectionSource::SelectionItemType type,
                                                    ZANSelectionSource::SelectionItems& items) const
{
    if (m_source != nullptr)
        m_source->SetSelection(type, items);
}

void ZANSelectionSourceCommandHandler::SetSelection(ZANSelectionSource::SelectionItemType type,
                                                    ZANSelectionSource::SelectionItem& item) const
{
    // Wraps the item in a local list, because a source takes a list by mutable reference. Changes
    // a source makes to that list do not reach the caller's item.
    ZANSelectionSource::SelectionItems items{item};
    SetSelection(type, items);
}

void ZANFileSelectionSource::GetSelection(SelectionItemType& type, SelectionItems& items)
{
    // Cleared before the file is tested, so a source without a file reports its type with an empty
    // list. The same happens for a type other than scene or object.
    items.clear();
    type = m_type;
    if (m_file == nullptr)
        return;
    if (m_type == SelectionItemScene)
        ReadItems(m_file->GetSceneSelection(), items, &SelectionItem::scene);
    else if (m_type == SelectionItemObject)
        ReadItems(m_file->GetObjectSelection(), items, &SelectionItem::object);
}

void ZANFileSelectionSource::SetSelection(SelectionItemType type, SelectionItems& items)
{
    if (m_file == nullptr)
        return;
    // The type argument decides here, not m_type: a source set up for scenes can also replace the
    // object selection.
    if (type == SelectionItemObject)
        ApplyItems(m_file->GetObjectSelection(), items, &SelectionItem::object);
    else
        ApplyItems(m_file->GetSceneSelection(), items, &SelectionItem::scene);
}
