/*
 * Runs the edit commands, from Copy to Delete, on what a selection source has selected, and
 * answers whether they are enabled. Copy packs the selection into a data source for the clipboard;
 * Paste reads one back, while Duplicate and Clone fill a private one, and these ways meet in
 * PasteDataAndSelect. GetPasteLocation derives the target from the current selection and has to
 * succeed before an undo command is started. A started command is then either committed or
 * cancelled, so an action leaves one undo step or none.
 */
#include "editor-basic/shell/ZANClipboardCommandHandler.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "geometry/MJPoint2D.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"

namespace
{
using Handler = ZANClipboardCommandHandler;
using Event = MJUIEventNotification;
using Timeline = ZANTimelineUIElementSource;
using Source = ZANSelectionSource;
using ItemType = Source::SelectionItemType;
using Items = Source::SelectionItems;
using Clip = ZANOleDataSource;
namespace Standard = MJUIStandardCommand;

// The uses a definition's message lists before it says there are more.
constexpr int ms_listed_uses = 5;
// The first mark takes the definition's name, the second the list of uses that CanObjectBeRemoved
// gathers, one per line.
constexpr const char* ms_object_in_use =
    "Object Definition '%s' cannot be deleted because it is used by the following,\n%s";

std::string Text(const MJString& text)
{
    return static_cast<const char*>(text);
}

// Scenes, definitions, instances, effects and actions go on the clipboard.
bool IsCopyable(ItemType type)
{
    return Handler::GetDataSourceType(type) != Clip::SelectionNone;
}

// The paste offset in twips: the pixel offset, when offsetting is asked for.
int PasteOffset(bool always)
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    // A pixel is 20 twips, so an option of 5 pixels gives 100. With always set, the option that
    // switches offsetting on is not asked; Paste Special uses this because the user chose the
    // offset by name.
    return always || options->GetOffsetInstances() ? 20 * options->GetInstancePixelOffset() : 0;
}

// Opens a command in the file's undo list and returns it for the edits to record into. The caller
// has to end it with CommitCommand or CancelCommand on the undo list.
MJEditor::MJCommand* StartCommand(ZANFile& file, const char* description)
{
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    return file.GetUndoList().StartCommand(holder);
}

// Our data source on the clipboard, for as long as the lock lives.
class ClipboardSource
{
public:
    // The comma expression attaches the clipboard first and then hands its address to the lock,
    // which needs an attached data object.
    ClipboardSource() : m_lock((m_clipboard.AttachClipboard(), &m_clipboard)) {}
    // Null when the clipboard offers no data source of ours, so callers test it before use. The
    // pointer must not outlive this object.
    ZANOleDataSource* Get() const { return m_lock.GetDataSource(); }

private:
    // Declared before the lock on purpose: members are built in this order and destroyed in
    // reverse, so the lock is gone before the data object it refers to.
    MJDataObject m_clipboard;
    ZANOleDataSource::DataLock m_lock;
};
} // namespace

// Each command has a pair of entries, one that runs it and one that sets its state. Duplicate and
// Clone share their handlers, and so do the four special pastes; the handler tells them apart by
// the element's source GUID or its id. A new command needs both entries.
const ZANClipboardCommandHandler::MapEntry ZANClipboardCommandHandler::ms_event_map[] = {
    {Standard::SourceGUID, Standard::EditDelete, Event::EventCommand,
     &Handler::OnEditDeleteCommand},
    {Standard::SourceGUID, Standard::EditDelete, Event::EventUpdate, &Handler::OnEditDeleteUpdate},
    {Standard::SourceGUID, Standard::EditCut, Event::EventCommand, &Handler::OnEditCutCommand},
    {Standard::SourceGUID, Standard::EditCut, Event::EventUpdate, &Handler::OnEditCutUpdate},
    {Standard::SourceGUID, Standard::EditCopy, Event::EventCommand, &Handler::OnEditCopyCommand},
    {Standard::SourceGUID, Standard::EditCopy, Event::EventUpdate, &Handler::OnEditCopyUpdate},
    {Standard::SourceGUID, Standard::EditPaste, Event::EventCommand, &Handler::OnEditPasteCommand},
    {Standard::SourceGUID, Standard::EditPaste, Event::EventUpdate, &Handler::OnEditPasteUpdate},
    {Standard::SourceGUID, Standard::EditDuplicate, Event::EventCommand,
     &Handler::OnEditDuplicateCloneCommand},
    {Standard::SourceGUID, Standard::EditDuplicate, Event::EventUpdate,
     &Handler::OnEditDuplicateCloneUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId, Event::EventCommand,
     &Handler::OnEditDuplicateCloneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId, Event::EventUpdate,
     &Handler::OnEditDuplicateCloneUpdate},
    {Timeline::ms_guid, Timeline::PasteNoOffsetNoCopyId, Event::EventCommand,
     &Handler::OnInstancePasteSpecialCommand},
    {Timeline::ms_guid, Timeline::PasteNoOffsetNoCopyId, Event::EventUpdate,
     &Handler::OnInstancePasteSpecialUpdate},
    {Timeline::ms_guid, Timeline::PasteOffsetNoCopyId, Event::EventCommand,
     &Handler::OnInstancePasteSpecialCommand},
    {Timeline::ms_guid, Timeline::PasteOffsetNoCopyId, Event::EventUpdate,
     &Handler::OnInstancePasteSpecialUpdate},
    {Timeline::ms_guid, Timeline::PasteNoOffsetCopyId, Event::EventCommand,
     &Handler::OnInstancePasteSpecialCommand},
    {Timeline::ms_guid, Timeline::PasteNoOffsetCopyId, Event::EventUpdate,
     &Handler::OnInstancePasteSpecialUpdate},
    {Timeline::ms_guid, Timeline::PasteOffsetCopyId, Event::EventCommand,
     &Handler::OnInstancePasteSpecialCommand},
    {Timeline::ms_guid, Timeline::PasteOffsetCopyId, Event::EventUpdate,
     &Handler::OnInstancePasteSpecialUpdate},
};
const int ZANClipboardCommandHandler::ms_event_map_total =
    static_cast<int>(std::size(ZANClipboardCommandHandler::ms_event_map));

ZANClipboardCommandHandler::ZANClipboardCommandHandler(ZANSelectionSource* source,
                                                       unsigned int pasteMode)
    : ZANSelectionSourceCommandHandler(source), m_pasteMode(pasteMode)
{
}

ZANClipboardCommandHandler::~ZANClipboardCommandHandler() = default;

bool ZANClipboardCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// Pairs the selection's item types with the clipboard's types. Files, frames and triggers have no
// counterpart and give SelectionNone, which IsCopyable takes to mean that Copy and Cut are not
// available. GetSelectionSourceType is the reverse and has to be kept in step.
ZANOleDataSource::SelectionType
ZANClipboardCommandHandler::GetDataSourceType(ZANSelectionSource::SelectionItemType type)
{
    switch (type)
    {
    case Source::SelectionItemScene:
        return Clip::SelectionScenes;
    case Source::SelectionItemObject:
        return Clip::SelectionObjects;
    case Source::SelectionItemInstance:
        return Clip::SelectionInstances;
    case Source::SelectionItemEffect:
        return Clip::SelectionEffects;
    case Source::SelectionItemAction:
        return Clip::SelectionActions;
    default:
        return Clip::SelectionNone;
    }
}

ZANSelectionSource::SelectionItemType
ZANClipboardCommandHandler::GetSelectionSourceType(ZANOleDataSource::SelectionType type)
{
    switch (type)
    {
    case Clip::SelectionScenes:
        return Source::SelectionItemScene;
    case Clip::SelectionObjects:
        return Source::SelectionItemObject;
    case Clip::SelectionInstances:
        return Source::SelectionItemInstance;
    case Clip::SelectionEffects:
        return Source::SelectionItemEffect;
    case Clip::SelectionActions:
        return Source::SelectionItemAction;
    default:
        return Source::SelectionItemNone;
    }
}

// Fills a source in a fixed order: the type first, then the items, then SelectionComplete. All
// items are of the one given type, and for each the member that belongs to this type is read.
void ZANClipboardCommandHandler::AddSelectionToDataSource(
    ZANSelectionSource::SelectionItemType type, ZANSelectionSource::SelectionItems& items,
    ZANOleDataSource* source)
{
    const Clip::SelectionType kind = GetDataSourceType(type);
    // A type without a counterpart is treated as scenes, here and in the default case below. The
    // callers sort such types out beforehand, so what arrives here has a clipboard type of its
    // own.
    source->SetSelectionType(kind == Clip::SelectionNone ? Clip::SelectionScenes : kind, false);
    for (const Source::SelectionItem& item : items)
    {
        switch (type)
        {
        case Source::SelectionItemObject:
            source->AddObject(item.object);
            break;
        case Source::SelectionItemInstance:
            source->AddInstance(item.instance);
            break;
        case Source::SelectionItemEffect:
            source->AddEffect(item.effect);
            break;
        case Source::SelectionItemAction:
            source->AddAction(item.action);
            break;
        default:
            source->AddScene(item.scene);
            break;
        }
    }
    source->SelectionComplete();
}

// Copy, Cut and Paste.

void ZANClipboardCommandHandler::OnEditCopyCommand(MJUIElement*)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    GetSelection(type, items);
    if (items.empty() || !IsCopyable(type))
        return;
    // The clipboard owns the source from here on.
    auto* source = new ZANOleDataSource();
    AddSelectionToDataSource(type, items, source);
    // Done last, so that the source is complete when it reaches the clipboard.
    source->SetClipboard();
}

void ZANClipboardCommandHandler::OnEditCopyUpdate(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    GetSelection(type, items);
    // The same two conditions under which the command does its work, so an enabled Copy has
    // something to copy.
    element->Enable(!items.empty() && IsCopyable(type));
}

void ZANClipboardCommandHandler::OnEditCutCommand(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    GetSelection(type, items);
    // Delete leaves effects alone, so cutting them would only copy them.
    if (type == Source::SelectionItemEffect)
        return;
    // The copy comes first, since Delete takes the items out of the file. Both read the selection
    // anew. If Delete then refuses, for instance because all scenes are selected, the items stay
    // in the file and the copy stays on the clipboard.
    OnEditCopyCommand(element);
    OnEditDeleteCommand(element);
}

void ZANClipboardCommandHandler::OnEditCutUpdate(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    GetSelection(type, items);
    // Effects are left out here as in the command: they can be copied but not cut.
    element->Enable(!items.empty() && IsCopyable(type) && type != Source::SelectionItemEffect);
}

void ZANClipboardCommandHandler::OnEditPasteCommand(MJUIElement*)
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    // An ordinary paste follows the user's options twice: whether definitions are copied, and
    // whether instances are shifted.
    DoPaste(options->GetAlwaysCopyObjects(), PasteOffset(false));
}

void ZANClipboardCommandHandler::OnEditPasteUpdate(MJUIElement* element)
{
    ClipboardSource clipboard;
    PasteLocation location;
    // The null test has to stand first, since the location is asked for with the type the source
    // holds. What the clipboard holds and what is selected must fit together for Paste to be
    // enabled.
    element->Enable(clipboard.Get() != nullptr &&
                    GetPasteLocation(clipboard.Get()->GetSelectionType(), location));
}

void ZANClipboardCommandHandler::OnInstancePasteSpecialCommand(MJUIElement* element)
{
    {
        // The checks have a block of their own so that this lock on the clipboard is released
        // before DoPaste takes another one.
        ClipboardSource clipboard;
        PasteLocation location;
        if (clipboard.Get() == nullptr ||
            clipboard.Get()->GetSelectionType() != Clip::SelectionInstances ||
            !GetPasteLocation(Clip::SelectionInstances, location))
            return;
    }
    // Both false is the plain variant, PasteNoOffsetNoCopyId, which the default case leaves
    // untouched. The other three switch on one or both.
    bool offset = false;
    bool copyDefinitions = false;
    switch (element->GetId())
    {
    case Timeline::PasteOffsetNoCopyId:
        offset = true;
        break;
    case Timeline::PasteNoOffsetCopyId:
        copyDefinitions = true;
        break;
    case Timeline::PasteOffsetCopyId:
        offset = true;
        copyDefinitions = true;
        break;
    default:
        break;
    }
    // Here the menu item decides about the offset and the option only gives its size, so the
    // switch in the options is bypassed. Without an offset the instances land exactly where they
    // were copied from.
    DoPaste(copyDefinitions, offset ? PasteOffset(true) : 0);
}

void ZANClipboardCommandHandler::OnInstancePasteSpecialUpdate(MJUIElement* element)
{
    // Stricter than Paste: the clipboard has to hold instances, because offset and shared
    // definitions are matters of instances. The command repeats these tests before it acts.
    ClipboardSource clipboard;
    PasteLocation location;
    element->Enable(clipboard.Get() != nullptr &&
                    clipboard.Get()->GetSelectionType() == Clip::SelectionInstances &&
                    GetPasteLocation(Clip::SelectionInstances, location));
}

// Duplicate and Clone.

void ZANClipboardCommandHandler::OnEditDuplicateCloneCommand(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    ZANFile* file = nullptr;
    GetSelectionAndFile(type, items, file);
    // An empty selection is answered with a beep, while a type that cannot be duplicated, such as
    // effects or triggers, is passed over in silence.
    if (items.empty())
    {
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    if (type != Source::SelectionItemScene && type != Source::SelectionItemObject &&
        type != Source::SelectionItemInstance && type != Source::SelectionItemAction)
        return;
    // Duplicate copies the definitions; Clone shares them.
    const bool copyDefinitions = element->GetSourceGUID() == Standard::SourceGUID;
    DoPasteDuplicate(type, items, file, copyDefinitions, PasteOffset(false));
}

void ZANClipboardCommandHandler::OnEditDuplicateCloneUpdate(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    GetSelection(type, items);
    element->Enable(!items.empty() &&
                    (type == Source::SelectionItemScene || type == Source::SelectionItemObject ||
                     type == Source::SelectionItemInstance || type == Source::SelectionItemAction));
}

// Pasting.

bool ZANClipboardCommandHandler::GetPasteLocation(ZANOleDataSource::SelectionType type,
                                                  PasteLocation& location)
{
    // Finds the file, timeline or action list that takes the given type of data, the index to
    // insert at, and the file whose undo list records it. False means that there is no place for
    // it; location may then be partly filled and must not be used. The commands' states ask this
    // too, so it changes nothing in the model.
    location = PasteLocation();
    ItemType selected = Source::SelectionItemNone;
    Items items;
    GetSelection(selected, items);

    // With nothing selected the default location decides. Its index may be -1, meaning the end: a
    // file of 3 scenes then gives index 3. Definitions need a default file here; they do not fall
    // back to the default timeline.
    if (items.empty())
    {
        location = m_defaultPasteLocation;
        switch (type)
        {
        case Clip::SelectionScenes:
            if (location.file == nullptr)
                return false;
            if (location.index == -1)
                location.index = location.file->GetTotalScenes();
            location.undoFile = location.file;
            break;
        case Clip::SelectionObjects:
            if (location.file == nullptr)
                return false;
            if (location.index == -1)
                location.index = location.file->GetTotalObjects();
            location.undoFile = location.file;
            break;
        case Clip::SelectionInstances:
            if (location.timeline == nullptr)
                return false;
            if (location.index == -1)
                location.index = location.timeline->GetTotalObjectInstances();
            location.undoFile = location.timeline->GetFile();
            break;
        case Clip::SelectionActions:
            if (location.actionList == nullptr)
                return false;
            if (location.index == -1)
                location.index = location.actionList->GetTotalActions();
            location.undoFile = location.actionList->GetFile();
            break;
        // Effects have no paste location, neither here nor for a selection below.
        default:
            return false;
        }
        // A timeline or action list that belongs to no file is refused, as there would be no undo
        // list to record the paste in.
        return location.undoFile != nullptr;
    }

    // With several items selected, the first in the selection's order sets the place. Containers
    // such as a file, a scene's timeline or a frame count only when selected alone.
    const Source::SelectionItem& first = items.front();
    const bool single = items.size() == 1;
    if (type == Clip::SelectionScenes || type == Clip::SelectionObjects)
    {
        const bool scenes = type == Clip::SelectionScenes;
        if (selected == Source::SelectionItemFile && single && first.file != nullptr)
        {
            // A selected file takes the data at its end.
            location.file = first.file;
            location.index = scenes ? first.file->GetTotalScenes() : first.file->GetTotalObjects();
        }
        else if (scenes && selected == Source::SelectionItemScene && first.scene &&
                 first.scene->GetFile() != nullptr)
        {
            location.file = first.scene->GetFile();
            // One behind the first selected scene: if it is scene 1 of the file, counted from 0,
            // the new ones start at index 2. Definitions are treated alike below.
            location.index = location.file->FindSceneIndex(first.scene.Get()) + 1;
        }
        else if (!scenes && selected == Source::SelectionItemObject && first.object)
        {
            location.file = &first.object->GetFile();
            location.index = location.file->FindObjectIndex(first.object.Get()) + 1;
        }
        location.undoFile = location.file;
        // For definitions a missing file is not yet the end: with an instance or a scene selected
        // they go on to the timeline branch. PasteDataAndSelect recognises that case by the null
        // file.
        if (location.file != nullptr)
            return true;
        if (scenes)
            return false;
        // Definitions pasted where instances go become new instances.
    }
    if (type == Clip::SelectionObjects || type == Clip::SelectionInstances)
    {
        if (selected == Source::SelectionItemScene && single && first.scene)
        {
            // A scene alone stands for its timeline, and new instances go to the end of it.
            location.timeline = first.scene->GetTimeline();
            if (location.timeline != nullptr)
                location.index = location.timeline->GetTotalObjectInstances();
        }
        else if (selected == Source::SelectionItemObject && single && first.object &&
                 first.object->GetObjectTimeline() != nullptr)
        {
            // A definition that has a timeline of its own can take instances as a scene does.
            // Definitions on the clipboard do not get this far with a definition selected, since
            // they found their file above.
            location.timeline = first.object->GetObjectTimeline();
            location.index = location.timeline->GetTotalObjectInstances();
        }
        else if (selected == Source::SelectionItemInstance && first.instance &&
                 first.instance->GetTimeline() != nullptr)
        {
            location.timeline = first.instance->GetTimeline();
            // The index of the first selected instance itself, with no 1 added, unlike scenes and
            // definitions. If the timeline does not know the instance, the negative index is
            // refused below.
            location.index = location.timeline->FindObjectInstance(first.instance.Get());
        }
        if (location.timeline == nullptr || location.index < 0)
            return false;
        location.undoFile = location.timeline->GetFile();
        return location.undoFile != nullptr;
    }
    if (type == Clip::SelectionActions)
    {
        // A frame, a definition's trigger and an instance's trigger each own an action list. The
        // event index is checked against the handlers that exist now before it is used.
        if (selected == Source::SelectionItemFrame && single && first.frame)
            location.actionList = &first.frame->GetActionList();
        else if (selected == Source::SelectionItemObjectEvent && single && first.object &&
                 first.eventIndex >= 0 && first.eventIndex < first.object->GetTotalEventHandlers())
            location.actionList = &first.object->GetEventHandler(first.eventIndex).GetActionList();
        else if (selected == Source::SelectionItemInstanceEvent && single && first.instance &&
                 first.eventIndex >= 0 &&
                 first.eventIndex < first.instance->GetTotalEventHandlers())
            location.actionList =
                &first.instance->GetEventHandler(first.eventIndex).GetActionList();
        // The three owners above take actions at the end of their list. A selected action is
        // looked at only if none of them matched, and then gives its own index.
        if (location.actionList != nullptr)
            location.index = location.actionList->GetTotalActions();
        else if (selected == Source::SelectionItemAction && first.action &&
                 first.action->GetActionList() != nullptr)
        {
            location.actionList = first.action->GetActionList();
            location.index = location.actionList->FindAction(first.action.Get());
        }
        if (location.actionList == nullptr || location.index < 0)
            return false;
        location.undoFile = location.actionList->GetFile();
        return location.undoFile != nullptr;
    }
    return false;
}

void ZANClipboardCommandHandler::DoPaste(bool copyDefinitions, int offset)
{
    // Held until the method ends, because PasteDataAndSelect goes on reading the source, also to
    // select the pasted items.
    ClipboardSource clipboard;
    PasteLocation location;
    if (clipboard.Get() == nullptr ||
        !GetPasteLocation(clipboard.Get()->GetSelectionType(), location))
        return;
    // Started only after source and location have passed the tests, so the early return above
    // leaves no open command. PasteDataAndSelect ends it.
    MJEditor::MJCommand* command = StartCommand(*location.undoFile, "Paste");
    PasteDataAndSelect(clipboard.Get(), location, command, copyDefinitions, offset);
}

void ZANClipboardCommandHandler::DoPasteDuplicate(ZANSelectionSource::SelectionItemType type,
                                                  ZANSelectionSource::SelectionItems& items,
                                                  ZANFile* file, bool copyDefinitions, int offset)
{
    // The items to duplicate are still the selection, so the location follows from them: copied
    // scenes and definitions go behind the first of them, instances and actions at its index.
    PasteLocation location;
    if (file == nullptr || !GetPasteLocation(GetDataSourceType(type), location))
        return;
    MJEditor::MJCommand* command = StartCommand(*file, "Duplicate");
    // A source of its own: the clipboard is not touched.
    ZANOleDataSource source;
    AddSelectionToDataSource(type, items, &source);
    PasteDataAndSelect(&source, location, command, copyDefinitions, offset);
}

void ZANClipboardCommandHandler::PasteDataAndSelect(ZANOleDataSource* source,
                                                    PasteLocation& location,
                                                    MJEditor::MJCommand* command,
                                                    bool copyDefinitions, int offset)
{
    // The map links each original to its pasted copy. The paste fills it, and the selection below
    // is looked up in it, so both have to use the same map.
    ZANPointerMap map(true);
    Clip::InstanceVector newInstances;
    bool pasted = false;
    switch (source->GetSelectionType())
    {
    case Clip::SelectionScenes:
        pasted = source->PasteScenes(location.file, location.index, command, copyDefinitions, map);
        break;
    case Clip::SelectionObjects:
        // The location holds either a file or a timeline. With a file the definitions are added to
        // it; with a timeline new instances of them are placed, and these come back in
        // newInstances.
        if (location.file != nullptr)
            pasted =
                source->PasteObjects(location.file, location.index, command, copyDefinitions, map);
        else if (location.timeline != nullptr)
            pasted = source->PasteNewInstances(location.timeline, location.index, command, map,
                                               newInstances);
        break;
    case Clip::SelectionInstances:
        // The offset applies to both axes alike: 100 twips move an instance 5 pixels across and 5
        // down.
        pasted = source->PasteInstances(location.timeline, location.index, command, copyDefinitions,
                                        MJGeometry::MJPoint2D(offset, offset), map);
        break;
    case Clip::SelectionActions:
        pasted = source->PasteActions(location.actionList, location.index, command, map);
        break;
    default:
        break;
    }
    ZANUndoList& undo = location.undoFile->GetUndoList();
    // A source whose project has closed pastes nothing: no empty step.
    if (!pasted)
    {
        undo.CancelCommand(command);
        return;
    }
    // The edits are complete at this point. The new selection is set after the commit and needs
    // the pasted items to be in the file.
    undo.CommitCommand(command);

    Items selection;
    ItemType type = Source::SelectionItemNone;
    // The field is a pointer to one of the item's members, so one helper builds items of each
    // type; the members not named keep their defaults.
    auto add = [&selection](auto field, auto value)
    {
        Source::SelectionItem item;
        item.*field = value;
        selection.push_back(std::move(item));
    };
    // Tested before the source's type, because the source still says definitions when instances
    // were made from them, and these instances are what should be selected.
    if (!newInstances.empty())
    {
        type = Source::SelectionItemInstance;
        for (const auto& instance : newInstances)
            add(&Source::SelectionItem::instance, instance);
    }
    else
    {
        switch (source->GetSelectionType())
        {
        case Clip::SelectionScenes:
            type = Source::SelectionItemScene;
            for (int i = 0; i < source->GetTotalSelectedScenes(); ++i)
                add(&Source::SelectionItem::scene, map.MapScene(source->GetSelectedScene(i)));
            break;
        case Clip::SelectionObjects:
            type = Source::SelectionItemObject;
            for (int i = 0; i < source->GetTotalSelectedObjects(); ++i)
                add(&Source::SelectionItem::object, map.MapObject(source->GetSelectedObject(i)));
            break;
        case Clip::SelectionInstances:
            type = Source::SelectionItemInstance;
            for (int i = 0; i < source->GetTotalSelectedInstances(); ++i)
                add(&Source::SelectionItem::instance,
                    map.MapInstance(source->GetSelectedInstance(i)));
            break;
        case Clip::SelectionActions:
            type = Source::SelectionItemAction;
            // Actions are found by position and not through the map: pasted at index 2, three
            // actions are read from 2, 3 and 4. The second condition stops at the end of the list,
            // should fewer have arrived.
            for (int i = 0; i < source->GetTotalSelectedActions() &&
                            location.index + i < location.actionList->GetTotalActions();
                 ++i)
                add(&Source::SelectionItem::action,
                    location.actionList->GetAction(location.index + i));
            break;
        default:
            break;
        }
    }
    // Items the map does not know are not selected.
    std::erase_if(selection, [](const Source::SelectionItem& item)
                  { return !item.scene && !item.object && !item.instance && !item.action; });
    // The old selection is replaced even if no item is left, so the user is shown what was pasted
    // and not what was selected before.
    SetSelection(type, selection);
}

// Delete.

void ZANClipboardCommandHandler::OnEditDeleteUpdate(MJUIElement* element)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    ZANFile* file = nullptr;
    GetSelectionAndFile(type, items, file);
    const char* text = nullptr;
    bool enable = !items.empty() && file != nullptr;
    switch (type)
    {
    case Source::SelectionItemScene:
        text = "Delete Scene(s)";
        // One scene has to remain: of 3 scenes 2 can be deleted, but not all 3. DeleteScenes
        // checks this again for the command itself.
        enable = enable && static_cast<int>(items.size()) < file->GetTotalScenes();
        break;
    case Source::SelectionItemObject:
        text = "Delete Object Definition(s)";
        break;
    case Source::SelectionItemObjectEvent:
    case Source::SelectionItemInstanceEvent:
        text = "Delete Trigger(s)";
        break;
    case Source::SelectionItemInstance:
        text = "Delete Object(s)";
        break;
    case Source::SelectionItemAction:
        text = "Delete Action(s)";
        break;
    default:
        // Whole files, frames and effects (the timeline deletes those
        // itself) are not this command's.
        enable = false;
        break;
    }
    element->Enable(enable);
    // The text names what would be deleted, even while the command is disabled. For types it does
    // not handle, the text stays as it was.
    if (text != nullptr)
        element->SetText(text);
}

void ZANClipboardCommandHandler::OnEditDeleteCommand(MJUIElement*)
{
    ItemType type = Source::SelectionItemNone;
    Items items;
    ZANFile* file = nullptr;
    GetSelectionAndFile(type, items, file);
    if (items.empty() || file == nullptr)
        return;
    // Types that cannot be deleted leave here, before a command is started. The list must match
    // the switch below, whose default case takes whatever remains to be actions.
    switch (type)
    {
    case Source::SelectionItemScene:
    case Source::SelectionItemObject:
    case Source::SelectionItemObjectEvent:
    case Source::SelectionItemInstance:
    case Source::SelectionItemInstanceEvent:
    case Source::SelectionItemAction:
        break;
    default:
        return;
    }
    ZANUndoList& undo = file->GetUndoList();
    MJEditor::MJCommand* command = StartCommand(*file, "Delete");
    // Scenes and definitions may refuse, and the command is then cancelled. Triggers, instances
    // and actions have no such answer and are committed.
    bool commit = true;
    switch (type)
    {
    case Source::SelectionItemScene:
        commit = DeleteScenes(items, file, command);
        break;
    case Source::SelectionItemObject:
        commit = DeleteObjects(items, command);
        break;
    case Source::SelectionItemObjectEvent:
    case Source::SelectionItemInstanceEvent:
        DeleteTriggers(type, items, command);
        break;
    case Source::SelectionItemInstance:
        DeleteInstances(items, command);
        break;
    default:
        DeleteActions(items, command);
        break;
    }
    if (commit)
        undo.CommitCommand(command);
    else
        undo.CancelCommand(command);
}

bool ZANClipboardCommandHandler::DeleteScenes(ZANSelectionSource::SelectionItems& items,
                                              ZANFile* file, MJEditor::MJCommand* command)
{
    // Removes the scenes and then selects a neighbour. The hint list belongs to the command, so it
    // has to be taken off the selection on every way out, before the caller commits or cancels.
    auto& selection = file->GetSceneSelection();
    // The selection's changes travel as hints of the command.
    selection.SetOuterHintList(&command->GetUpdateHintList());
    if (static_cast<int>(items.size()) >= file->GetTotalScenes())
    {
        // A project keeps one scene at least.
        selection.SetOuterHintList(nullptr);
        MJMessageBeep(MJBeepSound::Asterisk);
        return false;
    }
    // The large start value means that nothing was removed yet; it is tested again below.
    int lowest = 1000000;
    for (const Source::SelectionItem& item : items)
    {
        // The index is looked up anew for each scene, since every removal moves the later ones
        // forward. A scene that is no longer in a file is passed over.
        ZANFile* owner = item.scene ? item.scene->GetFile() : nullptr;
        const int index = owner != nullptr ? owner->FindSceneIndex(item.scene.Get()) : -1;
        if (index < 0)
            continue;
        owner->RemoveScene(index, command);
        // Removals shift indices but cannot bring one below the lowest selected scene, so this
        // ends as its index whatever the order: scenes 2 and 3 are both removed at index 2.
        lowest = std::min(lowest, index);
    }
    if (lowest != 1000000 && file->GetTotalScenes() > 0)
    {
        Source::SelectionItem item;
        // Selects the scene before the gap, or the first if there is none before it. With scenes 2
        // and 3 of five deleted, lowest is 2 and scene 1 is selected; with scene 0 deleted, the
        // new scene 0 is.
        item.scene = file->GetScene(std::min(std::max(lowest - 1, 0), file->GetTotalScenes() - 1));
        SetSelection(Source::SelectionItemScene, item);
    }
    selection.SetOuterHintList(nullptr);
    return true;
}

bool ZANClipboardCommandHandler::DeleteObjects(ZANSelectionSource::SelectionItems& items,
                                               MJEditor::MJCommand* command)
{
    std::vector<MJAutoInterface2<ZANObject>> definitions;
    for (const Source::SelectionItem& item : items)
        if (item.object)
            definitions.push_back(item.object);
    // Users come before what they use. If A uses B and both are selected, A is removed first and
    // no longer counts as a use when B is tested.
    SortObjectsByUse(definitions);
    int removed = 0;
    for (const MJAutoInterface2<ZANObject>& definition : definitions)
    {
        bool carryOn = true;
        // Three outcomes: a free definition is removed; one in use is left in place and the loop
        // goes on; Cancel in the message returns false, so the caller cancels the whole command
        // with the removals it already holds.
        if (CanObjectBeRemoved(definition, carryOn))
        {
            ZANFile& owner = definition->GetFile();
            const int index = owner.FindObjectIndex(definition.Get());
            if (index < 0)
                continue;
            owner.RemoveObject(index, command);
            ++removed;
        }
        else if (!carryOn)
            return false;
    }
    // If every definition was left in place there is nothing to undo, and false keeps an empty
    // step out of the undo list.
    return removed > 0;
}

void ZANClipboardCommandHandler::DeleteTriggers(ZANSelectionSource::SelectionItemType type,
                                                ZANSelectionSource::SelectionItems& items,
                                                MJEditor::MJCommand* command)
{
    // Removing a handler moves the ones behind it forward: the highest first.
    std::stable_sort(items.begin(), items.end(),
                     [](const Source::SelectionItem& a, const Source::SelectionItem& b)
                     { return a.eventIndex > b.eventIndex; });
    // With triggers 1 and 3 of an object selected, 3 goes first and 1 keeps its place. Items of
    // several objects may be mixed, as the falling order holds within each of them. An index
    // outside the object's handlers is passed over.
    for (const Source::SelectionItem& item : items)
    {
        if (type == Source::SelectionItemObjectEvent && item.object && item.eventIndex >= 0 &&
            item.eventIndex < item.object->GetTotalEventHandlers())
        {
            MJAutoPtr2<ZANObject::EventHandler> out;
            item.object->RemoveEventHandler(out, item.eventIndex, command);
        }
        else if (type == Source::SelectionItemInstanceEvent && item.instance &&
                 item.eventIndex >= 0 && item.eventIndex < item.instance->GetTotalEventHandlers())
        {
            MJAutoPtr2<ZANObjectInstance::EventHandler> out;
            item.instance->RemoveEventHandler(out, item.eventIndex, command);
        }
    }
}

void ZANClipboardCommandHandler::DeleteInstances(ZANSelectionSource::SelectionItems& items,
                                                 MJEditor::MJCommand* command)
{
    // Each instance is looked up in its own timeline just before it is removed, so indices moved
    // by earlier removals do no harm. One that belongs to no timeline, or is not found in it, is
    // not removed.
    for (const Source::SelectionItem& item : items)
    {
        ZANTimeline* timeline = item.instance ? item.instance->GetTimeline() : nullptr;
        const int index =
            timeline != nullptr ? timeline->FindObjectInstance(item.instance.Get()) : -1;
        if (index >= 0)
            timeline->RemoveObjectInstance(index, command);
        // Definitions nothing uses any more go too, when the options say so.
        if (timeline != nullptr && timeline->GetFile() != nullptr)
            timeline->GetFile()->DeleteUnusedObjects(false, command);
    }
}

void ZANClipboardCommandHandler::DeleteActions(ZANSelectionSource::SelectionItems& items,
                                               MJEditor::MJCommand* command)
{
    // The index is taken freshly from the action's own list each time, because removing one action
    // moves the ones behind it.
    for (const Source::SelectionItem& item : items)
    {
        ZANActionList* list = item.action ? item.action->GetActionList() : nullptr;
        const int index = list != nullptr ? list->FindAction(item.action.Get()) : -1;
        if (index >= 0)
            list->RemoveAction(index, command);
    }
}

// Counts the instances in the scenes' timelines and the other definitions that use this one, and
// returns true when there are none. Otherwise the user is told, if carryOn is true on entry;
// Cancel sets it to false, while OK leaves it true, meaning that just this definition is kept.
bool ZANClipboardCommandHandler::CanObjectBeRemoved(MJAutoInterface2<ZANObject> definition,
                                                    bool& carryOn)
{
    ZANFile& file = definition->GetFile();
    MJAutoInterface2<const ZANObject> used(definition);
    int count = 0;
    std::string lines;
    for (int s = 0; s < file.GetTotalScenes(); ++s)
    {
        MJAutoInterface2<ZANScene> scene = file.GetScene(s);
        ZANTimeline* timeline = scene->GetTimeline();
        for (int i = 0; timeline != nullptr && i < timeline->GetTotalObjectInstances(); ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
            if (instance->TestUsesObject(used, true) == 0)
                continue;
            // Only the first few uses are written out, but counting goes on, so that the message
            // can tell that there are more. A line reads like "Ball in Intro".
            if (count < ms_listed_uses)
                lines +=
                    Text(instance->GetInstanceName()) + " in " + Text(scene->GetSceneName()) + "\n";
            ++count;
        }
    }
    for (int i = 0; i < file.GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> other = file.GetObjectA(i);
        // The definition itself is left out, as it should not stand in its own way.
        if (other.Get() == definition.Get() || other->TestUsesObject(used, true) == 0)
            continue;
        if (count < ms_listed_uses)
            lines += "Definition: " + Text(other->GetObjectName()) + "\n";
        ++count;
    }
    if (carryOn && count != 0)
    {
        // With 7 uses the message lists 5 and then this line; with exactly 5 it lists them all and
        // the line is left out.
        if (count > ms_listed_uses)
            lines += "& others...\n";
        MJMessageBoxRequest request;
        request.text = ZANFillIn(ms_object_in_use, {Text(definition->GetObjectName()), lines});
        if (ZANEditorApp* app = ZANGetEditorApp())
            request.caption = Text(app->GetAppName());
        request.style = MJMB::OKCancel;
        if (MJDialogService::MessageBox(request).button == MJID::Cancel)
            carryOn = false;
    }
    return count == 0;
}

void ZANClipboardCommandHandler::SortObjectsByUse(
    std::vector<MJAutoInterface2<ZANObject>>& definitions)
{
    // Repeatedly take a definition that none of the rest uses; a cycle of
    // uses gives up the ordering for what is left.
    std::vector<MJAutoInterface2<ZANObject>> rest = std::move(definitions);
    // A moved-from vector has no promised content, so it is emptied before the result is built in
    // it.
    definitions.clear();
    while (!rest.empty())
    {
        // Takes the first candidate that no other remaining definition uses. Given C, B, A, where
        // A uses B and B uses C, the result is A, B, C. Definitions without uses among them keep
        // the order they came in.
        auto unused =
            std::find_if(rest.begin(), rest.end(),
                         [&rest](const MJAutoInterface2<ZANObject>& candidate)
                         {
                             MJAutoInterface2<const ZANObject> used(candidate);
                             return std::none_of(rest.begin(), rest.end(),
                                                 [&](const MJAutoInterface2<ZANObject>& user) {
                                                     return user.Get() != candidate.Get() &&
                                                            user->TestUsesObject(used, false) != 0;
                                                 });
                         });
        // In a cycle everyone is used by someone, so the first is taken regardless. Each round
        // thus removes one definition and the loop ends.
        if (unused == rest.end())
            unused = rest.begin();
        // Copied before the erase, which makes the iterator invalid.
        definitions.push_back(*unused);
        rest.erase(unused);
    }
}
