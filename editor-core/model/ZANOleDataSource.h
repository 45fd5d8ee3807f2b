#pragma once
// Project items on their way through the clipboard, a drag or a duplicate.
// A command that copies builds one data source, says which kind of item it
// holds, adds the items and completes it; a paste finds it again and copies
// what it holds into a project, a timeline or an action list.
//
// In copy mode every item is copied as it is added, with copies of the
// definitions it uses, so the source holds a snapshot; in drag mode it holds
// the live items and the copying is left to the paste.
//
// What goes on the clipboard under "ZANFormat" is a 4-byte block with the
// data source's token (never its address); a reader finds the source again
// through DataLock, which gives none for a block whose source has gone or
// that this process never made.
//
// User-interface thread only.
#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJCommand.h"
#include "basic/MJEditObserver.h"
#include "editor-core/model/ZANPointerMap.h"
#include "geometry/MJPoint2D.h"
#include "platform/gui/MJDataSource.h"

#include <memory>
#include <vector>

class MJDataObject;
class ZANAction;
class ZANActionList;
class ZANEffect;
class ZANFile;
class ZANObject;
class ZANObjectInstance;
class ZANScene;
class ZANTimeline;

class ZANOleDataSource : public MJDataSource, private MJEditor::MJEditObserverMultiple<ZANFile>
{
public:
    enum SelectionType : int
    {
        SelectionNone = 0,
        SelectionScenes = 1,
        SelectionObjects = 2,
        SelectionInstances = 3,
        SelectionEffects = 4,
        SelectionActions = 5
    };

    // One held effect: the copy, the row of its instance when it was added
    // and the frame of each of its placements.
    struct EffectItem
    {
        MJAutoInterface2<ZANEffect> effect;
        int instance_index = 0;
        std::vector<int> frames;
    };

    using SceneVector = std::vector<MJAutoInterface2<ZANScene>>;
    using ObjectVector = std::vector<MJAutoInterface2<ZANObject>>;
    using InstanceVector = std::vector<MJAutoInterface2<ZANObjectInstance>>;
    using EffectVector = std::vector<std::unique_ptr<EffectItem>>;
    using ActionVector = std::vector<MJAutoInterface2<ZANAction>>;

    // Finds the data source that a data object's block names, for as long as
    // the lock lives; none when the block names no live source of ours.
    class DataLock
    {
    public:
        explicit DataLock(const MJDataObject* data_object);
        DataLock(const DataLock&) = default;
        DataLock& operator=(const DataLock&) = default;
        ~DataLock() = default;
        ZANOleDataSource* GetDataSource() const { return m_dataSource; }

    private:
        ZANOleDataSource* m_dataSource = nullptr;
    };

    ZANOleDataSource();
    ~ZANOleDataSource() override;

    void SetSelectionType(SelectionType type, bool drag_mode);
    SelectionType GetSelectionType() const { return m_selectionType; }
    bool GetDragMode() const { return m_dragMode; }
    bool IsComplete() const { return m_complete; }

    // Each does nothing unless the type is its kind and the source is not
    // complete; AddEffect also does nothing in drag mode.
    void AddScene(MJAutoInterface2<ZANScene> scene);
    void AddObject(MJAutoInterface2<ZANObject> object);
    void AddInstance(MJAutoInterface2<ZANObjectInstance> instance);
    void AddEffect(MJAutoInterface2<ZANEffect> effect);
    void AddAction(MJAutoInterface2<ZANAction> action);
    // Ends the adding: ties the copies to one another and offers the format.
    void SelectionComplete();

    int GetTotalSelectedScenes() const { return static_cast<int>(m_scenes.size()); }
    MJAutoInterface2<ZANScene> GetSelectedScene(int index) const;
    const SceneVector& GetSelectedScenesVector() const { return m_scenes; }
    int GetTotalSelectedObjects() const { return static_cast<int>(m_objects.size()); }
    MJAutoInterface2<ZANObject> GetSelectedObject(int index) const;
    const ObjectVector& GetSelectedObjectsVector() const { return m_objects; }
    int GetTotalDependantObjects() const { return static_cast<int>(m_dependants.size()); }
    MJAutoInterface2<ZANObject> GetDependantObject(int index) const;
    const ObjectVector& GetDependentObjectsVector() const { return m_dependants; }
    int GetTotalSelectedInstances() const { return static_cast<int>(m_instances.size()); }
    MJAutoInterface2<ZANObjectInstance> GetSelectedInstance(int index) const;
    const InstanceVector& GetSelectedInstancesVector() const { return m_instances; }
    int GetTotalSelectedEffects() const { return static_cast<int>(m_effects.size()); }
    const EffectItem* GetSelectedEffect(int index) const;
    const EffectVector& GetSelectedEffectsVector() const { return m_effects; }
    int GetTotalSelectedActions() const { return static_cast<int>(m_actions.size()); }
    MJAutoInterface2<ZANAction> GetSelectedAction(int index) const;
    const ActionVector& GetSelectedActionsVector() const { return m_actions; }
    const ZANPointerMap& GetCopyMap() const { return m_copyMap; }

    // A project the items came from has been closed since: the items may
    // refer to what it freed, so nothing can be pasted from this source.
    bool IsSourceClosed() const { return m_sourceClosed; }

    static unsigned GetClipboardFormat();
    // The type of what the clipboard holds when one of our data sources holds
    // it; else 0.
    static int GetCurrentClipboardType();
    static int GetSelectionType(const MJDataObject* data_object);

    // Pasting (ZANPaste.cpp). An index of -1, or one outside the receiving
    // list, pastes after its last item. Each answers false, pasting nothing, when a
    // project the items came from has been closed; otherwise true, also when
    // the type is not the operation's and nothing was pasted.
    bool PasteScenes(ZANFile* file, int index, MJEditor::MJCommand* command, bool always_copy,
                     ZANPointerMap& paste_map);
    bool PasteObjects(ZANFile* file, int index, MJEditor::MJCommand* command, bool always_copy,
                      ZANPointerMap& paste_map);
    bool PasteNewInstances(ZANTimeline* timeline, int index, MJEditor::MJCommand* command,
                           ZANPointerMap& paste_map, InstanceVector& new_instances);
    bool PasteInstances(ZANTimeline* timeline, int index, MJEditor::MJCommand* command,
                        bool always_copy, const MJGeometry::MJPoint2D& offset,
                        ZANPointerMap& paste_map);
    bool PasteEffects(ZANTimeline* timeline, int instance_index, int frame_index,
                      MJEditor::MJCommand* command, bool always_copy, ZANPointerMap& paste_map);
    bool PasteActions(ZANActionList* actions, int index, MJEditor::MJCommand* command,
                      ZANPointerMap& paste_map);

    // A new instance of the definition for the timeline, named and holding
    // the definition at the movie's origin; not yet on the timeline.
    static MJAutoInterface2<ZANObjectInstance>
    MakeObjectInstance(MJAutoInterface2<ZANObject> object, ZANTimeline* timeline);
    // Moves a new instance, made by MakeObjectInstance and not yet changed
    // under a command, so that its definition's centre stands at the point
    // (twips) in every frame.
    static void CentreNewInstance(MJAutoInterface2<ZANObjectInstance> instance,
                                  const MJGeometry::MJPoint2D& centre);
    // Moves new instances, pasted and not yet changed under a command, so
    // that the box around the group, each where it first shows, is centred
    // on the point (twips) and the instances keep their places in the group.
    static void CentreNewInstances(const InstanceVector& instances,
                                   const MJGeometry::MJPoint2D& centre);
    void GetEffectsSpan(ZANTimeline* timeline, int& highest_instance, int& lowest_instance,
                        int& highest_frame, int& lowest_frame) const;

    bool OnRenderData(unsigned format, std::string& data) override;
    bool OnRenderGlobalData(unsigned format, std::string& data) override;

protected:
    void AddDependantObject(MJAutoInterface2<ZANObject> object);
    void AddObjectsUsedByObject(MJAutoInterface2<ZANObject> object);
    void AddObjectsUsedByInstance(MJAutoInterface2<ZANObjectInstance> instance);
    void AddObjectsUsedByEffect(MJAutoInterface2<ZANEffect> effect);

    void PasteObjectsVector(const ObjectVector& objects, ZANFile* file, int index,
                            MJEditor::MJCommand* command, bool always_copy,
                            ZANPointerMap& paste_map, ObjectVector& new_objects);
    static void OffsetInstance(MJAutoInterface2<ZANObjectInstance> instance,
                               const MJGeometry::MJPoint2D& offset);
    // Drag mode holds the live items of the projects they were dragged from:
    // dropped into another project they would hand it those projects'
    // definitions. Such a drop pastes from a copy of the items, made as a
    // clipboard copy is; none when the drop stays in the items' own project.
    std::unique_ptr<ZANOleDataSource> CopyForDropInto(const ZANFile* target);

private:
    void Update(const MJEditor::MJUpdateHintList&) override {}
    void OnObserverDetach(ZANFile*) override;
    // Watches the project the items come from, so that its closing is known.
    void WatchFile(ZANFile* file);
    bool Accepts(SelectionType kind) const;
    // The copy made of a definition when it was added; null when none was.
    MJAutoInterface2<ZANObject> CopyOf(const MJAutoInterface2<ZANObject>& object) const;

    SelectionType m_selectionType = SelectionNone;
    bool m_complete = false;
    bool m_dragMode = false;
    bool m_sourceClosed = false;
    SceneVector m_scenes;
    ObjectVector m_objects;
    ObjectVector m_dependants;
    InstanceVector m_instances;
    EffectVector m_effects;
    ActionVector m_actions;
    ZANPointerMap m_copyMap{false};
    int m_pasteCount = 0;
};
