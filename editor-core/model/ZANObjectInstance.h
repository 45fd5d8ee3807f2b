#pragma once
// One appearance of an object definition on a timeline. The instance adds to
// the shared definition what belongs to this use: its effects (which place,
// move, show and hide it over runs of frames), its event handlers, its name,
// clip depth, draw mode and lock, and the data the definition's type keeps
// for it.
//
// Mutators take a command: with one they record an edit action, do it and add
// a ZANObjectInstanceUpdateHint; with none they change the instance directly
// and announce nothing. Effects point back at their instance and event
// handler lists at theirs: CleanUp cuts those rings before the project lets
// go.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "basic/MJReorderMap.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANObjectInstanceDrawMode.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"

#include <vector>

class ZANEffect;
class ZANObject;
class ZANPlacement;
class ZANPointerMap;
class ZANStructuredFile;
class ZANTimeline;

namespace MJEditor
{
class MJCommand;
template <typename Owner, typename Item, typename Index> class MJInsertRemoveEditAction;
template <typename Owner, typename Item, typename Index> class MJChangeEditAction;
template <typename Owner, typename Value> class MJSetEditAction;
template <typename Owner, typename Item> class MJReorderEditAction;
} // namespace MJEditor

// What a definition's type keeps for one of its instances (CreateInstanceData).
class ZANObjectInstanceData
{
public:
    virtual ~ZANObjectInstanceData();
};

class ZANObjectInstance : public MJReferenceClass2
{
public:
    // How an effect would meet its neighbours (GetEffectOverlap); a set of bits.
    enum OverlapType
    {
        NoOverlap = 0,
        // It starts before the previous effect ends.
        OverlapPrevious = 1,
        // It ends after the next effect starts.
        OverlapNext = 2
    };

    // Actions run on one event of the instance. The identifier is an index
    // into the definition's instance event table.
    class EventHandler
    {
    public:
        EventHandler(int identifier, MJAutoInterface2<ZANObjectInstance> owner);
        EventHandler(const EventHandler&) = delete;
        EventHandler& operator=(const EventHandler&) = delete;
        ~EventHandler();

        int GetIdentifier() const { return m_identifier; }
        void SetIdentifier(int identifier) { m_identifier = identifier; }
        ZANActionList& GetActionList() { return m_actions; }
        const ZANActionList& GetActionList() const { return m_actions; }

    private:
        int m_identifier;
        ZANActionList m_actions;
    };

    using EffectList = std::vector<MJAutoInterface2<ZANEffect>>;

    // No definition, no effects, no handlers; the caller holds the one reference.
    ZANObjectInstance();
    ZANObjectInstance(const ZANObjectInstance&) = delete;
    ZANObjectInstance& operator=(const ZANObjectInstance&) = delete;
    ~ZANObjectInstance() override;

    // The definition, and the data its type keeps for this instance.
    MJAutoInterface2<ZANObject> GetObjectA();
    MJAutoInterface2<const ZANObject> GetObjectA() const;
    // The definition without taking a reference, for a walk over the
    // instances that holds them.
    ZANObject* GetHeldObject() const { return m_object.Get(); }
    // Binds a new instance to its definition, without undo and without looking
    // at the effects; the definition makes fresh instance data.
    void SetObject(MJAutoInterface2<ZANObject> object);
    // The undoable change of definition. Effects the new definition cannot
    // take, or that refuse it, are replaced by Hold effects standing where
    // they started. Answers EffectsReplaced when it replaced any, else 0; a
    // definition the instance's timeline may not hold is refused
    // (ChangeRefused), with nothing changed or recorded.
    enum ChangeResult : unsigned
    {
        ChangeRefused = 1,
        EffectsReplaced = 2
    };
    unsigned ChangeObject(MJAutoInterface2<ZANObject> object, MJEditor::MJCommand* command);
    ZANObjectInstanceData* GetInstanceData() { return m_instanceData.Get(); }
    const ZANObjectInstanceData* GetInstanceData() const { return m_instanceData.Get(); }

    // Properties. Setting the current value with a command still records an
    // action and a hint. Names are not tested for uniqueness here.
    const MJString& GetInstanceName() const { return m_name; }
    void SetInstanceName(const MJString& name, MJEditor::MJCommand* command);
    // 0: no mask; n > 0: masks the n instances that follow it.
    int GetClipDepth() const { return m_clipDepth; }
    void SetClipDepth(int depth, MJEditor::MJCommand* command);
    const ZANObjectInstanceDrawMode& GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(const ZANObjectInstanceDrawMode& mode, MJEditor::MJCommand* command);
    bool GetInstanceLocked() const { return m_locked; }
    void SetInstanceLocked(bool locked, MJEditor::MJCommand* command);

    // The stage's transient highlight: never stored, copied or undone.
    bool GetInstanceHighlighted() const { return m_highlighted; }
    void SetInstanceHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The timeline the instance was last inserted into; it stays after removal.
    ZANTimeline* GetTimeline() const { return m_timeline; }
    void SetTimeline(ZANTimeline* timeline) { m_timeline = timeline; }
    // The record of a publishing run; null outside one. Setting takes the
    // record out of the holder.
    ZANObjectInstancePublishInfo* GetPublishInfo() const { return m_publishInfo.Get(); }
    void SetPublishInfo(MJAutoPtr2<ZANObjectInstancePublishInfo>& info);

    // Effects, in ascending order of start frame.
    int GetTotalEffects() const { return static_cast<int>(m_effects.size()); }
    MJAutoInterface2<ZANEffect> GetEffect(int index);
    MJAutoInterface2<const ZANEffect> GetEffect(int index) const;
    // All of them, for a walk that visits each without taking a reference.
    const EffectList& GetEffects() const { return m_effects; }
    // The index of that very effect, or -1.
    int FindEffectIndex(MJAutoInterface2<const ZANEffect> effect) const;
    // The last effect starting at or before the frame, and its index; null
    // and -1 when none does. It may have ended before the frame.
    MJAutoInterface2<const ZANEffect> FindPreviousEffect(int frame, int& index) const;
    // That effect's last placement at or before the frame. With no such
    // effect, effect_index is -1 and placement_index is left alone.
    MJAutoInterface2<const ZANPlacement> FindPreviousPlacement(int frame, int& effect_index,
                                                               int& placement_index) const;
    MJAutoInterface2<const ZANPlacement> FindPreviousPlacement(int frame,
                                                               int& placement_index) const;
    MJAutoInterface2<const ZANPlacement> FindPreviousPlacement(int frame) const;
    // Index -1 places the effect after the last one starting at or before its
    // start frame.
    void InsertEffect(MJAutoInterface2<ZANEffect> effect, int index, MJEditor::MJCommand* command);
    // Answers the effect that was at the index; it is unselected first.
    MJAutoInterface2<ZANEffect> RemoveEffect(int index, MJEditor::MJCommand* command);
    // Puts the effect at the index; answers the one it replaces.
    MJAutoInterface2<ZANEffect> ChangeEffect(MJAutoInterface2<ZANEffect> effect, int index,
                                             MJEditor::MJCommand* command);
    // The effect at old index i goes to map[i].
    void ReorderEffects(const MJReorderMap& map, MJEditor::MJCommand* command);
    // Cleans every effect up and lets them all go; no undo, no hint.
    void RemoveAllEffects();

    // Effect timing: where a new effect starts from, placing, moving and
    // stretching effects, and keeping them in order without overlaps.
    void SetEffect(MJAutoInterface2<ZANEffect> effect, int frame, bool adjust,
                   bool end_at_current_position, MJEditor::MJCommand* command);
    // Moves the effect's key placements so that it starts at the reference's
    // frame with its anchor placement (the last, or the first) on the
    // reference; in place, without undo.
    void TransformEffect(MJAutoInterface2<ZANEffect> effect,
                         MJAutoInterface2<const ZANPlacement> reference, bool anchor_at_last);
    // Where the instance stands at the frame, for a new effect to start from.
    MJAutoInterface2<const ZANPlacement> FindCopyPlacement(int frame);
    // Shifts the key placements of one of the instance's effects by offset
    // frames; a placement that would leave the timeline stops the walk.
    void MoveEffect(MJAutoInterface2<ZANEffect> effect, int offset, MJEditor::MJCommand* command);
    // Stretches or squeezes the effect and its key placements about its start.
    static void ScaleEffectLength(MJAutoInterface2<ZANEffect> effect, int length,
                                  MJEditor::MJCommand* command);
    // How the effect would meet its neighbours at the index of a list that
    // does not hold it; with the fit test, NoOverlap when it fits the gap.
    int GetEffectOverlap(const EffectList& effects, MJAutoInterface2<ZANEffect> effect, int index,
                         bool fit_test) const;
    // Makes the other effects give way to the moved ones, which stay put.
    void AdjustEffectsForOverlap(const EffectList& moved, MJEditor::MJCommand* command);
    // Sorts the effects by start frame, stably.
    void FixEffectsOrder(MJEditor::MJCommand* command);
    void CheckEffects() const;

    // Event handlers, in order.
    int GetTotalEventHandlers() const { return static_cast<int>(m_eventHandlers.size()); }
    EventHandler& GetEventHandler(int index);
    const EventHandler& GetEventHandler(int index) const;
    // The index of the handler whose action list is that very list, or -1.
    int FindEventHandler(const ZANActionList* actions) const;
    // Takes the handler out of the holder, which is left empty.
    void InsertEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                            MJEditor::MJCommand* command);
    // Without a command the removed handler goes into the holder; with one
    // the edit action keeps it and the holder is not touched.
    void RemoveEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                            MJEditor::MJCommand* command);
    // Exchanges the holder's handler with the one at the index (with a
    // command, the edit action keeps the replaced one).
    void ChangeEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                            MJEditor::MJCommand* command);

    // A copy that shares the definition, recorded in the map; its pointers are
    // remapped later, once every item of the operation is copied.
    MJAutoInterface2<ZANObjectInstance> CreateCopy(ZANPointerMap& map) const;
    void RemapPointers(ZANPointerMap& map);
    // How many uses of the definition the instance makes.
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct);
    // True when the instance is off its timeline (or never stood on one), or,
    // deep, when its timeline's owner has left the project.
    bool TestRemoved(bool deep) const;
    // Cuts the effects' and handlers' links back and drops the instance data
    // and the publish info; the effects stay in the list.
    void CleanUp();

    // Project file storage: one unnamed folder with the definition's index,
    // the name, the clip depth, the effects, the event handlers, the draw mode
    // and the lock. Reading fills a new, empty instance without commands; a
    // missing definition index fails the read, everything else has a default.
    // Effects of unregistered types and handlers for events the definition
    // does not have are dropped with a report.
    void WriteObjectInstance(ZANStructuredFile* file);
    void ReadObjectInstance(ZANStructuredFile* file);

private:
    // Project file storage.
    void WriteEffects(ZANStructuredFile* file);
    void ReadEffects(ZANStructuredFile* file);
    void WriteEventHandlers(ZANStructuredFile* file);
    void ReadEventHandlers(ZANStructuredFile* file);

    template <typename Owner, typename Item, typename Index>
    friend class MJEditor::MJInsertRemoveEditAction;
    template <typename Owner, typename Item, typename Index>
    friend class MJEditor::MJChangeEditAction;
    template <typename Owner, typename Value> friend class MJEditor::MJSetEditAction;
    template <typename Owner, typename Item> friend class MJEditor::MJReorderEditAction;

    using Transfer = MJAAutoPtrTransfer<EventHandler>;

    void SetEditActionGet(MJString& value) const { value = m_name; }
    void SetEditActionSet(const MJString& value) { SetInstanceName(value, nullptr); }
    void SetEditActionGet(int& value) const { value = m_clipDepth; }
    void SetEditActionSet(int value) { SetClipDepth(value, nullptr); }
    void SetEditActionGet(ZANObjectInstanceDrawMode& value) const { value = m_drawMode; }
    void SetEditActionSet(const ZANObjectInstanceDrawMode& value) { SetDrawMode(value, nullptr); }
    void SetEditActionGet(bool& value) const { value = m_locked; }
    void SetEditActionSet(bool value) { SetInstanceLocked(value, nullptr); }
    void SetEditActionGet(MJAutoInterface2<ZANObject>& value) const;
    void SetEditActionSet(const MJAutoInterface2<ZANObject>& value);

    void InsertRemoveEditActionInsert(MJAutoInterface2<ZANEffect>& effect, int index);
    void InsertRemoveEditActionRemove(MJAutoInterface2<ZANEffect>& effect, int index);
    MJAutoInterface2<ZANEffect> ChangeEditActionChange(MJAutoInterface2<ZANEffect> effect,
                                                       int index);
    void ReorderEditActionReorder(const MJReorderMap& map, const ZANEffect*);

    void InsertRemoveEditActionInsert(Transfer& handler, int index);
    void InsertRemoveEditActionRemove(Transfer& handler, int index);
    void ChangeEditActionChange(Transfer& handler, int index);

    MJAutoInterface2<ZANObjectInstance> Self();
    void AddHint(MJEditor::MJCommand* command, int type, int first);
    // Takes the effect out of the timeline's effect selection.
    void UnselectEffect(const MJAutoInterface2<ZANEffect>& effect);
    // Lengthens the timeline at its end so that it holds the frame.
    void EnsureFrame(int frame, MJEditor::MJCommand* command);
    void CleanUpContents();

    MJAutoInterface2<ZANObject> m_object;
    EffectList m_effects;
    MJString m_name;
    MJAutoPtr2<ZANObjectInstanceData> m_instanceData;
    int m_clipDepth = 0;
    std::vector<MJAutoPtr2<EventHandler>> m_eventHandlers;
    ZANTimeline* m_timeline = nullptr;
    MJAutoPtr2<ZANObjectInstancePublishInfo> m_publishInfo;
    ZANObjectInstanceDrawMode m_drawMode;
    bool m_locked = false;
    bool m_highlighted = false;
};
