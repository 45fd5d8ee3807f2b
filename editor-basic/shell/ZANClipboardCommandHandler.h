#pragma once
// The Edit commands Delete, Cut, Copy, Paste and Duplicate, the Clone command
// and the timeline's four Paste Custom commands, carried out on whatever the
// selection source reports. Owners make one for a single notification, offer
// it to ProcessEventMap and fall back to their other handlers on false.

#include "editor-basic/shell/ZANSelectionSource.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "ui/MJUINotificationTarget.h"

namespace MJEditor
{
class MJCommand;
} // namespace MJEditor

class MJUIElement;
class MJUIEventNotification;
class ZANActionList;
class ZANFile;
class ZANTimeline;

class ZANClipboardCommandHandler : public ZANSelectionSourceCommandHandler
{
public:
    using MapEntry = MJUIEventMapEntry<ZANClipboardCommandHandler>;

    // Where pasted items go.
    struct PasteLocation
    {
        ZANFile* undoFile = nullptr;         // records the paste
        ZANFile* file = nullptr;             // receives scenes and definitions
        ZANTimeline* timeline = nullptr;     // receives instances
        ZANActionList* actionList = nullptr; // receives actions
        int index = -1;                      // -1: after the last item
    };

    explicit ZANClipboardCommandHandler(ZANSelectionSource* source = nullptr,
                                        unsigned int pasteMode = 0);
    ZANClipboardCommandHandler(const ZANClipboardCommandHandler&) = default;
    ZANClipboardCommandHandler& operator=(const ZANClipboardCommandHandler&) = default;
    virtual ~ZANClipboardCommandHandler();

    unsigned int GetPasteMode() const { return m_pasteMode; }
    void SetPasteMode(unsigned int pasteMode) { m_pasteMode = pasteMode; }
    // The location used when nothing is selected; owners fill it.
    PasteLocation& GetDefaultPasteLocation() { return m_defaultPasteLocation; }
    const PasteLocation& GetDefaultPasteLocation() const { return m_defaultPasteLocation; }

    // Runs the first entry of the event map that matches; true when one ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    void OnEditDeleteCommand(MJUIElement* element);
    void OnEditDeleteUpdate(MJUIElement* element);
    void OnEditCutCommand(MJUIElement* element);
    void OnEditCutUpdate(MJUIElement* element);
    void OnEditCopyCommand(MJUIElement* element);
    void OnEditCopyUpdate(MJUIElement* element);
    void OnEditPasteCommand(MJUIElement* element);
    void OnEditPasteUpdate(MJUIElement* element);
    void OnEditDuplicateCloneCommand(MJUIElement* element);
    void OnEditDuplicateCloneUpdate(MJUIElement* element);
    void OnInstancePasteSpecialCommand(MJUIElement* element);
    void OnInstancePasteSpecialUpdate(MJUIElement* element);

    // Where items of the clipboard type would be pasted: after the first
    // selected scene or definition, before the first selected instance or
    // action, at the end of a single selected owner; with nothing selected
    // the default location. False when there is no such place.
    bool GetPasteLocation(ZANOleDataSource::SelectionType type, PasteLocation& location);
    // Fills a data source with the items and completes it.
    static void AddSelectionToDataSource(ZANSelectionSource::SelectionItemType type,
                                         ZANSelectionSource::SelectionItems& items,
                                         ZANOleDataSource* source);
    static ZANOleDataSource::SelectionType
    GetDataSourceType(ZANSelectionSource::SelectionItemType type);
    static ZANSelectionSource::SelectionItemType
    GetSelectionSourceType(ZANOleDataSource::SelectionType type);

    // Moving, copying and reordering items dropped on a place, each as
    // undoable steps. The lists hold at least one item, the first naming the
    // owner the items come from; an index is where they go in the receiving
    // list (-1, or anything past the end: after the last). The move and copy
    // operations leave the new items in the list, in the given order; the
    // reorders leave it as it was. A move into another project records one
    // step in each project under one linked sequence number, the receiving
    // project's first: when its paste fails neither project changes.
    static void DoSceneMoveCopy(ZANOleDataSource::SceneVector& scenes, ZANFile* file, int index,
                                bool copy, bool copyDefinitions);
    static void DoReorderScenes(ZANOleDataSource::SceneVector& scenes, int index);
    static void DoObjectCopy(ZANOleDataSource::ObjectVector& definitions, ZANFile* file,
                             bool copyDefinitions);
    // New instances of the definitions at the index, in one "Clone Object(s)"
    // step; with a centre (twips) the new instances are centred on it in the
    // same step.
    static void DoAddObjectInstances(ZANOleDataSource::ObjectVector& definitions,
                                     ZANTimeline* timeline, int index,
                                     ZANOleDataSource::InstanceVector& newInstances,
                                     const MJGeometry::MJPoint2D* centre = nullptr);
    // Instances copied, or moved from another timeline, are offset by the
    // paste offset (twips) each way; with a centre (twips) the group they
    // make is centred on it instead, in the same step. A move within the
    // timeline reorders and leaves the places alone.
    static void DoInstanceMoveCopy(ZANOleDataSource::InstanceVector& instances,
                                   ZANTimeline* timeline, int index, bool copy,
                                   bool copyDefinitions, int offset,
                                   const MJGeometry::MJPoint2D* centre = nullptr);
    static void DoReorderInstances(ZANOleDataSource::InstanceVector& instances, int index);
    static void DoActionMoveCopy(ZANOleDataSource::ActionVector& actions, ZANActionList* actionList,
                                 int index, bool copy);
    static void DoReorderActions(ZANOleDataSource::ActionVector& actions, int index);
    // Tests make the pastes of the operations above fail, as a paste from a
    // project that has closed does.
    static void SetFailingPastesForTesting(bool fail);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    // Pastes the clipboard at the paste location in one "Paste" step.
    void DoPaste(bool copyDefinitions, int offset);
    // Pastes a copy of the items beside them in one "Duplicate" step; the
    // clipboard is not touched.
    void DoPasteDuplicate(ZANSelectionSource::SelectionItemType type,
                          ZANSelectionSource::SelectionItems& items, ZANFile* file,
                          bool copyDefinitions, int offset);
    // Pastes the source's items at the location within the command, ends the
    // command and selects what was pasted.
    void PasteDataAndSelect(ZANOleDataSource* source, PasteLocation& location,
                            MJEditor::MJCommand* command, bool copyDefinitions, int offset);
    // True when nothing uses the definition. Otherwise, while carryOn is
    // true, the user is shown its uses and Cancel sets carryOn to false.
    bool CanObjectBeRemoved(MJAutoInterface2<ZANObject> definition, bool& carryOn);
    // Users come before the definitions they use.
    static void SortObjectsByUse(std::vector<MJAutoInterface2<ZANObject>>& definitions);

private:
    // The removals of Delete, by item type, within the started command;
    // false when the command must be cancelled.
    bool DeleteScenes(ZANSelectionSource::SelectionItems& items, ZANFile* file,
                      MJEditor::MJCommand* command);
    bool DeleteObjects(ZANSelectionSource::SelectionItems& items, MJEditor::MJCommand* command);
    static void DeleteTriggers(ZANSelectionSource::SelectionItemType type,
                               ZANSelectionSource::SelectionItems& items,
                               MJEditor::MJCommand* command);
    static void DeleteInstances(ZANSelectionSource::SelectionItems& items,
                                MJEditor::MJCommand* command);
    static void DeleteActions(ZANSelectionSource::SelectionItems& items,
                              MJEditor::MJCommand* command);

    unsigned int m_pasteMode;
    PasteLocation m_defaultPasteLocation;
};
