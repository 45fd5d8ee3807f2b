/*
 * Keeps one placed instance of a definition, with its name, clip depth, draw mode, lock, event
 * handlers and a list of effects ordered by the frame each starts on. The editing methods share
 * one pattern: given a command, they wrap the change in an edit action and add an update hint, and
 * the action calls back into the same method with a null command, which does the real work. The
 * lookups stop at the first effect that starts too late, so they need the list in order. SetEffect
 * draws on most of the rest: it finds the effect at a frame, places or replaces, then trims the
 * length or moves the neighbours and sorts again.
 */
#include "editor-core/model/ZANObjectInstance.h"

#include "basic/MJEditActionTemplates.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANTimeline.h"

#include <algorithm>
#include <utility>

namespace
{
using CountedInstance = MJAutoInterface2<ZANObjectInstance>;
using CountedEffect = MJAutoInterface2<ZANEffect>;

// The actions hold the instance by counted pointer, so it stays alive for as long as an action may
// still have to change it.
template <typename Value> using SetAction = MJEditor::MJSetEditAction<CountedInstance, Value>;
using EffectInsertRemoveAction =
    MJEditor::MJInsertRemoveEditAction<CountedInstance, CountedEffect, int>;
using EffectChangeAction = MJEditor::MJChangeEditAction<CountedInstance, CountedEffect, int>;
using EffectReorderAction = MJEditor::MJReorderEditAction<CountedInstance, ZANEffect>;
using HandlerTransfer = MJAAutoPtrTransfer<ZANObjectInstance::EventHandler>;
using HandlerInsertRemoveAction =
    MJEditor::MJInsertRemoveEditAction<CountedInstance, HandlerTransfer, int>;
using HandlerChangeAction = MJEditor::MJChangeEditAction<CountedInstance, HandlerTransfer, int>;

// The first frame an effect governs: its first key placement's.
int StartOf(const ZANEffect& effect)
{
    // An effect without key placements has no frame of its own, so it counts as starting on frame
    // 0.
    if (effect.GetTotalPlacements() == 0)
        return 0;
    return effect.GetPlacement(0)->GetFrameIndex();
}

// The first frame after the effect.
int EndOf(const ZANEffect& effect)
{
    // The end is exclusive: an effect that starts on frame 5 with length 10 ends at 15, and its
    // last frame is 14.
    return StartOf(effect) + effect.GetEffectLength();
}

// Takes ownership of the raw action and hands it to the command. Callers count on the change being
// in place on return: ChangeObject tests effects against the new definition straight afterwards,
// and SetEffect looks at the list it has just inserted into.
void Perform(MJEditor::MJCommand* command, MJEditor::MJEditAction* made)
{
    MJAutoPtr2<MJEditor::MJEditAction> action(made);
    command->InsertDo(action);
}

MJAutoInterface2<ZANPlacement> CopyPlacement(const ZANPlacement& placement)
{
    MJAutoInterface2<ZANPlacement> copy(new ZANPlacement(placement));
    // The copy belongs to no effect until one takes it in.
    copy->SetEffect(nullptr);
    return copy;
}
} // namespace

ZANObjectInstanceData::~ZANObjectInstanceData() = default;

// The action list receives a counted reference to the instance that owns the handler, so the two
// refer to each other until the list is cleaned up.
ZANObjectInstance::EventHandler::EventHandler(int identifier,
                                              MJAutoInterface2<ZANObjectInstance> owner)
    : m_identifier(identifier), m_actions(std::move(owner))
{
}

ZANObjectInstance::EventHandler::~EventHandler() = default;

ZANObjectInstance::ZANObjectInstance() = default;

ZANObjectInstance::~ZANObjectInstance()
{
    // CleanUp would take a counted reference to the instance, which must not happen once its
    // destruction has begun, so the contents are cleaned up directly. This comes first, while the
    // effects and handlers still exist.
    CleanUpContents();
    // Popping one at a time destroys the handlers from last to first and leaves the list valid
    // between steps.
    while (!m_eventHandlers.empty())
        m_eventHandlers.pop_back();
    m_publishInfo.Reset();
    m_instanceData.Reset();
    while (!m_effects.empty())
        m_effects.pop_back();
    m_object = nullptr;
}

// Wraps this in a counted pointer for the actions, hints and effects that need to refer to the
// instance.
MJAutoInterface2<ZANObjectInstance> ZANObjectInstance::Self()
{
    MJAutoInterface2<ZANObjectInstance> self;
    self.Assign(this);
    return self;
}

// The value first is the index of the effect or handler that changed, or 0 where the change
// concerns the instance as a whole or the order of its effects.
void ZANObjectInstance::AddHint(MJEditor::MJCommand* command, int type, int first)
{
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANObjectInstanceUpdateHint(Self(), type, first, 0));
    command->AddHint(hint);
}

// Definition

MJAutoInterface2<ZANObject> ZANObjectInstance::GetObjectA()
{
    return m_object;
}

MJAutoInterface2<const ZANObject> ZANObjectInstance::GetObjectA() const
{
    return m_object;
}

// A null definition is accepted and leaves the instance without instance data. The timeline is not
// asked here; that check belongs to ChangeObject.
void ZANObjectInstance::SetObject(MJAutoInterface2<ZANObject> object)
{
    m_object = std::move(object);
    // Data made for the previous definition's type means nothing to the new one.
    MJAutoPtr2<ZANObjectInstanceData> data;
    if (m_object)
        m_object->CreateInstanceData(data, MJAutoInterface2<const ZANObjectInstance>());
    m_instanceData = data;
}

// Returns ChangeRefused with nothing changed, EffectsReplaced when at least one effect gave way to
// a hold effect, or 0. The effects are only checked when a command is given; a direct change
// leaves them as they are.
unsigned ZANObjectInstance::ChangeObject(MJAutoInterface2<ZANObject> object,
                                         MJEditor::MJCommand* command)
{
    // The timeline asks what it may hold: a definition never comes to hold
    // itself through one of its instances.
    if (object && m_timeline != nullptr && !m_timeline->CanInsertObject(object))
        return ChangeRefused;
    if (command == nullptr)
    {
        SetObject(std::move(object));
        return 0;
    }
    // The new definition has to be in place before the loop below, because the effects are tested
    // against m_object.
    Perform(command, new SetAction<MJAutoInterface2<ZANObject>>(Self(), std::move(object)));
    AddHint(command, ZANObjectInstanceUpdateHint::ObjectChanged, 0);

    unsigned result = 0;
    for (int i = 0; i < GetTotalEffects(); ++i)
    {
        CountedEffect effect = m_effects[static_cast<size_t>(i)];
        // Both sides must agree: the definition has to accept the effect, and the effect has to
        // accept the definition.
        if (m_object->CanApplyEffect(effect) && effect->CanApplyTo(m_object))
            continue;
        // The instance keeps standing where the refused effect started.
        CountedEffect hold(new ZANHoldEffect);
        // The placement is copied because the original still belongs to the refused effect, which
        // undo may bring back. Its frame comes along, so the hold effect starts where the old one
        // did and the list stays in order.
        if (effect->GetTotalPlacements() > 0)
            hold->InsertPlacement(CopyPlacement(*effect->GetPlacement(0)), 0, nullptr);
        // Replacing in place keeps the number of effects the same, so the loop index remains
        // right.
        ChangeEffect(hold, i, command);
        result = EffectsReplaced;
    }
    return result;
}

void ZANObjectInstance::SetEditActionGet(MJAutoInterface2<ZANObject>& value) const
{
    value = m_object;
}

// Because this goes through SetObject, each undo or redo also makes new instance data for the
// definition it puts back.
void ZANObjectInstance::SetEditActionSet(const MJAutoInterface2<ZANObject>& value)
{
    // Undo and redo put back a definition the timeline took before.
    SetObject(value);
}

// Properties

void ZANObjectInstance::SetInstanceName(const MJString& name, MJEditor::MJCommand* command)
{
    // A direct change adds no hint. The action's callback comes this way too, and the hint for it
    // was added by the call that had the command.
    if (command == nullptr)
    {
        m_name = name;
        return;
    }
    Perform(command, new SetAction<MJString>(Self(), name));
    AddHint(command, ZANObjectInstanceUpdateHint::NameChanged, 0);
}

void ZANObjectInstance::SetClipDepth(int depth, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        m_clipDepth = depth;
        return;
    }
    Perform(command, new SetAction<int>(Self(), depth));
    AddHint(command, ZANObjectInstanceUpdateHint::ClipDepthChanged, 0);
}

void ZANObjectInstance::SetDrawMode(const ZANObjectInstanceDrawMode& mode,
                                    MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        m_drawMode = mode;
        return;
    }
    Perform(command, new SetAction<ZANObjectInstanceDrawMode>(Self(), mode));
    AddHint(command, ZANObjectInstanceUpdateHint::DrawModeChanged, 0);
}

void ZANObjectInstance::SetInstanceLocked(bool locked, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        m_locked = locked;
        return;
    }
    Perform(command, new SetAction<bool>(Self(), locked));
    AddHint(command, ZANObjectInstanceUpdateHint::LockedChanged, 0);
}

// Ownership of the info passes to the instance. There is no command, so this change cannot be
// undone.
void ZANObjectInstance::SetPublishInfo(MJAutoPtr2<ZANObjectInstancePublishInfo>& info)
{
    m_publishInfo = info;
}

// Effects

MJAutoInterface2<ZANEffect> ZANObjectInstance::GetEffect(int index)
{
    return m_effects[static_cast<size_t>(index)];
}

MJAutoInterface2<const ZANEffect> ZANObjectInstance::GetEffect(int index) const
{
    return m_effects[static_cast<size_t>(index)];
}

// Compares by identity, not by content, and returns -1 for an effect that is not in this instance.
int ZANObjectInstance::FindEffectIndex(MJAutoInterface2<const ZANEffect> effect) const
{
    for (size_t i = 0; i < m_effects.size(); ++i)
        if (m_effects[i].Get() == effect.Get())
            return static_cast<int>(i);
    return -1;
}

// Finds the last effect that starts on or before the frame. With effects starting at 0, 10 and 20,
// frame 15 gives index 1. The frame may lie past that effect's end, so a caller that needs it
// inside must check, as SetEffect does. If none starts early enough, the result is null and index
// is -1.
MJAutoInterface2<const ZANEffect> ZANObjectInstance::FindPreviousEffect(int frame, int& index) const
{
    index = -1;
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        if (StartOf(*m_effects[i]) > frame)
            break;
        index = static_cast<int>(i);
    }
    if (index < 0)
        return MJAutoInterface2<const ZANEffect>();
    return m_effects[static_cast<size_t>(index)];
}

// Looks up the effect first and then asks it for the placement. If no effect starts by the frame,
// effect_index is -1 and placement_index is left as the caller set it.
MJAutoInterface2<const ZANPlacement>
ZANObjectInstance::FindPreviousPlacement(int frame, int& effect_index, int& placement_index) const
{
    FindPreviousEffect(frame, effect_index);
    if (effect_index < 0)
        return MJAutoInterface2<const ZANPlacement>();
    // The effect's lookup changes nothing; only its declaration is not const.
    return m_effects[static_cast<size_t>(effect_index)]->FindPreviousPlacement(frame,
                                                                               placement_index);
}

MJAutoInterface2<const ZANPlacement>
ZANObjectInstance::FindPreviousPlacement(int frame, int& placement_index) const
{
    int effect_index = -1;
    return FindPreviousPlacement(frame, effect_index, placement_index);
}

MJAutoInterface2<const ZANPlacement> ZANObjectInstance::FindPreviousPlacement(int frame) const
{
    int effect_index = -1;
    int placement_index = -1;
    return FindPreviousPlacement(frame, effect_index, placement_index);
}

// An index of -1 means the place is chosen by the effect's starting frame, after others that start
// on the same frame. With effects starting at 0, 10 and 20, a new one starting at 10 goes to index
// 2. For another index the caller must keep the list in order.
void ZANObjectInstance::InsertEffect(MJAutoInterface2<ZANEffect> effect, int index,
                                     MJEditor::MJCommand* command)
{
    // The place is settled before the command is used, so that the action records a real index and
    // undo removes the right effect.
    if (index == -1)
    {
        int previous = -1;
        FindPreviousEffect(StartOf(*effect), previous);
        index = previous + 1;
    }
    if (command != nullptr)
    {
        Perform(command, new EffectInsertRemoveAction(EffectInsertRemoveAction::ModeInsert, Self(),
                                                      std::move(effect), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EffectInserted, index);
        return;
    }
    effect->SetObjectInstance(Self());
    m_effects.insert(m_effects.begin() + index, std::move(effect));
}

// An effect leaving the list must not stay selected in the timeline. Without a timeline there is
// no selection to tidy.
void ZANObjectInstance::UnselectEffect(const MJAutoInterface2<ZANEffect>& effect)
{
    if (m_timeline == nullptr)
        return;
    ZANTimeline::EffectSelection& selection = m_timeline->GetEffectSelection();
    if (selection.IsSelected(effect.Get()))
        selection.Unselect(effect.Get());
}

MJAutoInterface2<ZANEffect> ZANObjectInstance::RemoveEffect(int index, MJEditor::MJCommand* command)
{
    // This reference keeps the effect alive through the erase below, so that it can be returned to
    // the caller or to the action.
    CountedEffect removed = m_effects[static_cast<size_t>(index)];
    if (command != nullptr)
    {
        // The action starts with no effect for a removal; it receives the removed one through
        // InsertRemoveEditActionRemove and can put it back from there.
        Perform(command, new EffectInsertRemoveAction(EffectInsertRemoveAction::ModeRemove, Self(),
                                                      CountedEffect(), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EffectRemoved, index);
        return removed;
    }
    UnselectEffect(removed);
    m_effects.erase(m_effects.begin() + index);
    return removed;
}

// Puts an effect in the place of another and returns the old one. The list is not sorted again, so
// an effect with a different starting frame needs FixEffectsOrder afterwards.
MJAutoInterface2<ZANEffect> ZANObjectInstance::ChangeEffect(MJAutoInterface2<ZANEffect> effect,
                                                            int index, MJEditor::MJCommand* command)
{
    CountedEffect old = m_effects[static_cast<size_t>(index)];
    if (command != nullptr)
    {
        Perform(command, new EffectChangeAction(Self(), std::move(effect), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EffectChanged, index);
        return old;
    }
    UnselectEffect(old);
    effect->SetObjectInstance(Self());
    m_effects[static_cast<size_t>(index)] = std::move(effect);
    return old;
}

// The map gives the new position for each old one: effects A, B, C with 0 to 2, 1 to 0 and 2 to 1
// become B, C, A. It must cover the whole list and use each position once.
void ZANObjectInstance::ReorderEffects(const MJReorderMap& map, MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        Perform(command, new EffectReorderAction(Self(), map));
        AddHint(command, ZANObjectInstanceUpdateHint::EffectsReordered, 0);
        return;
    }
    // Reading from a copy is necessary, since writing within one list would overwrite effects that
    // have not been moved yet.
    EffectList old = m_effects;
    for (int i = 0; i < map.GetSize(); ++i)
        m_effects[static_cast<size_t>(map.GetMap(i))] = old[static_cast<size_t>(i)];
}

// This cannot be undone: the effects are cleaned up, not just taken out. All are cleaned up before
// the first is released.
void ZANObjectInstance::RemoveAllEffects()
{
    for (auto& effect : m_effects)
        effect->CleanUp();
    while (!m_effects.empty())
        m_effects.pop_back();
}

// The action's own reference is cleared once the instance holds the effect; a later removal fills
// it again.
void ZANObjectInstance::InsertRemoveEditActionInsert(MJAutoInterface2<ZANEffect>& effect, int index)
{
    InsertEffect(effect, index, nullptr);
    effect = nullptr;
}

void ZANObjectInstance::InsertRemoveEditActionRemove(MJAutoInterface2<ZANEffect>& effect, int index)
{
    effect = RemoveEffect(index, nullptr);
}

// Returns the effect that was replaced, so that the action can exchange the two again in the other
// direction.
MJAutoInterface2<ZANEffect>
ZANObjectInstance::ChangeEditActionChange(MJAutoInterface2<ZANEffect> effect, int index)
{
    return ChangeEffect(std::move(effect), index, nullptr);
}

// The effect pointer is not used; its type only tells this callback apart from others for
// different lists.
void ZANObjectInstance::ReorderEditActionReorder(const MJReorderMap& map, const ZANEffect*)
{
    ReorderEffects(map, nullptr);
}

// Effect timing

void ZANObjectInstance::EnsureFrame(int frame, MJEditor::MJCommand* command)
{
    if (m_timeline == nullptr)
        return;
    // Frames count from 0. With 10 frames in the timeline, asking for frame 14 adds 14 - 10 + 1 =
    // 5 at the end, which makes 14 the last frame.
    const int total = m_timeline->GetTotalFrames();
    if (frame >= total)
        m_timeline->InsertFrames(frame - total + 1, total, command);
}

// Finds the placement a new effect at the frame should start from. Hide effects are passed over:
// first come the effects before the frame, nearest first, then the later ones, and last a new
// default placement of the show type.
MJAutoInterface2<const ZANPlacement> ZANObjectInstance::FindCopyPlacement(int frame)
{
    int index = -1;
    FindPreviousEffect(frame, index);
    const int found = index;
    for (; index >= 0; --index)
    {
        CountedEffect previous = m_effects[static_cast<size_t>(index)];
        if (dynamic_cast<ZANHideEffect*>(previous.Get()) == nullptr)
        {
            int placement_index = -1;
            return previous->FindPreviousPlacement(frame, placement_index);
        }
    }
    // When no effect starts by the frame, found is -1 and this search begins at index 0.
    for (size_t i = static_cast<size_t>(found + 1); i < m_effects.size(); ++i)
        if (dynamic_cast<ZANHideEffect*>(m_effects[i].Get()) == nullptr &&
            m_effects[i]->GetTotalPlacements() > 0)
            return m_effects[i]->GetPlacement(0);
    MJAutoInterface2<ZANPlacement> made(new ZANPlacement);
    made->SetType(ZANPlacement::TypeShow);
    return made;
}

// Moves an effect that has its own placements so that it starts on the reference's frame, with the
// first or last placement taking the reference's transformation. The others keep their relation to
// that anchor. Placements at 0, 10 and 20 with a reference on frame 30 go to 30, 40 and 50.
// Nothing is recorded for undo, so use it before the effect joins the instance.
void ZANObjectInstance::TransformEffect(MJAutoInterface2<ZANEffect> effect,
                                        MJAutoInterface2<const ZANPlacement> reference,
                                        bool anchor_at_last)
{
    const int count = effect->GetTotalPlacements();
    if (count == 0)
        return;
    const int anchor_index = anchor_at_last ? count - 1 : 0;
    MJAutoInterface2<ZANPlacement> anchor = effect->GetPlacement(anchor_index);
    // The anchor's old form must be read before the anchor is overwritten below, because the other
    // placements are worked out relative to it.
    const MJGeometry::MJSimpleTransformation anchor_form =
        anchor->GetTransformation().GetSimpleTransformation();
    const MJGeometry::MJSimpleTransformation reference_form =
        reference->GetTransformation().GetSimpleTransformation();
    // Taken from the effect's start even when the anchor is the last placement, and kept in a
    // variable because moving placement 0 changes what StartOf returns.
    const int offset = reference->GetFrameIndex() - StartOf(*effect);

    anchor->SetFrameIndex(anchor->GetFrameIndex() + offset);
    anchor->GetTransformation() = reference->GetTransformation();
    const int step = anchor_at_last ? -1 : 1;
    // Walks away from the anchor, down from the last placement or up from the first, so the anchor
    // itself is not transformed twice.
    for (int i = anchor_index + step; i >= 0 && i < count; i += step)
    {
        MJAutoInterface2<ZANPlacement> other = effect->GetPlacement(i);
        MJGeometry::MJSimpleTransformation form =
            other->GetTransformation().GetSimpleTransformation();
        form.MulDiv(reference_form, anchor_form);
        other->GetTransformation() = MJGeometry::MJSuperTransformation(form);
        other->SetFrameIndex(other->GetFrameIndex() + offset);
    }
}

// Applies an effect at a frame. In a gap it is inserted as a new effect; inside an existing effect
// it replaces that one and takes over its placements. With adjust the effect keeps its length and
// the neighbours move out of its way; without it, the length is trimmed to the room there is. If
// definition and effect do not accept each other, nothing happens.
void ZANObjectInstance::SetEffect(MJAutoInterface2<ZANEffect> effect, int frame, bool adjust,
                                  bool end_at_current_position, MJEditor::MJCommand* command)
{
    if (!m_object || !m_object->CanApplyEffect(effect) || !effect->CanApplyTo(m_object))
        return;
    int p = -1;
    FindPreviousEffect(frame, p);
    CountedEffect previous = p >= 0 ? m_effects[static_cast<size_t>(p)] : CountedEffect();
    // The end is exclusive: for an effect covering frames 0 to 9, frame 9 replaces it at its own
    // index, while frame 10 inserts after it.
    const bool inside = previous && frame < EndOf(*previous);
    int index = inside ? p : p + 1;

    if (adjust)
        EnsureFrame(frame + effect->GetEffectLength() - 1, command);

    if (!inside)
    {
        // A copy is used because the placement found may belong to another effect. It is forced to
        // the show type, so the instance is visible from this frame on.
        MJAutoInterface2<ZANPlacement> start = CopyPlacement(*FindCopyPlacement(frame));
        start->SetFrameIndex(frame);
        start->SetType(ZANPlacement::TypeShow);
        if (effect->GetTotalPlacements() > 0)
            TransformEffect(effect, start, end_at_current_position);
        else
            effect->InsertPlacement(start, 0, nullptr);
        InsertEffect(effect, index, command);
        if (adjust)
        {
            AdjustEffectsForOverlap(EffectList{effect}, command);
            FixEffectsOrder(command);
            CheckEffects();
        }
        else
        {
            // The effect fills the gap up to the next one, or up to the timeline's end if it is
            // the last. At frame 10 with the next effect at 25 the length becomes 15. The length
            // is set without the command, since undo takes out the whole effect anyway.
            const int until =
                index + 1 < GetTotalEffects()
                    ? StartOf(*m_effects[static_cast<size_t>(index + 1)])
                    : (m_timeline != nullptr ? m_timeline->GetTotalFrames() : frame + 1);
            effect->SetEffectLength(std::max(until - frame, 1), nullptr);
        }
        return;
    }

    // The new effect takes over the key placements of the one the frame lies in.
    const int total = previous->GetTotalPlacements();
    // An effect type that allows only one placement is used once for each old placement, so
    // replacing an effect with three of them gives three effects. A type that allows several takes
    // them all at once.
    const int count = effect->GetObjectFactory().GetMultiplePlacements() ? total : 1;
    // With adjust the effect itself is used once; an instance must never hold
    // one effect twice, so the later rounds get copies made before the first
    // round gave the effect placements.
    CountedEffect pattern;
    // A pattern is only needed when there will be a second round. An effect that brings its own
    // placements is finished after one.
    if (adjust && effect->GetTotalPlacements() == 0 && count < total)
    {
        ZANPointerMap map(true);
        pattern = effect->CreateCopy(map);
    }
    int next = 0;
    bool first = true;
    while (next < total)
    {
        CountedEffect made;
        {
            ZANPointerMap map(true);
            if (!adjust)
                made = effect->CreateCopy(map);
            else if (first)
                made = effect;
            else
                made = pattern->CreateCopy(map);
        }
        // An effect with its own placements is fitted to the old effect's first one and uses up
        // the rest, so the loop ends after this round.
        if (made->GetTotalPlacements() > 0)
        {
            TransformEffect(made, previous->GetPlacement(0), end_at_current_position);
            next = total;
        }
        else
        {
            for (int k = 0; k < count && next < total; ++k, ++next)
                made->InsertPlacement(CopyPlacement(*previous->GetPlacement(next)), k, nullptr);
        }
        // The first round replaces the old effect and later rounds insert after it. The old effect
        // can still be read then, because previous holds a reference to it.
        if (first)
        {
            ChangeEffect(made, index, command);
            first = false;
        }
        else
            InsertEffect(made, index, command);
        ++index;
        if (adjust)
        {
            AdjustEffectsForOverlap(EffectList{made}, command);
            FixEffectsOrder(command);
            CheckEffects();
        }
        else
        {
            // Each effect lasts until the next placement not yet taken, or until the old effect's
            // end. Placements at 0, 5 and 12 in an effect ending at 20 give single-placement
            // effects with lengths 5, 7 and 8.
            const int until =
                next < total ? previous->GetPlacement(next)->GetFrameIndex() : EndOf(*previous);
            made->SetEffectLength(std::max(until - StartOf(*made), 1), nullptr);
        }
    }
}

void ZANObjectInstance::MoveEffect(MJAutoInterface2<ZANEffect> effect, int offset,
                                   MJEditor::MJCommand* command)
{
    // Makes room for the last frame after the move: start 5, offset 10 and length 4 need frame 18.
    EnsureFrame(StartOf(*effect) + offset + effect->GetEffectLength() - 1, command);
    // Read after EnsureFrame, which may have lengthened the timeline. Without a timeline the limit
    // is -1 and there is no upper bound.
    const int limit = m_timeline != nullptr ? m_timeline->GetTotalFrames() : -1;
    for (int i = 0; i < effect->GetTotalPlacements(); ++i)
    {
        const int frame = effect->GetPlacement(i)->GetFrameIndex() + offset;
        if (frame < 0 || (limit >= 0 && frame > limit))
            break;
        // The placement is replaced by a moved copy, not changed in place, so the command still
        // has the old one for undo.
        MJAutoInterface2<ZANPlacement> moved = CopyPlacement(*effect->GetPlacement(i));
        moved->SetFrameIndex(frame);
        effect->ChangePlacement(moved, i, command);
    }
}

// Changes the length and spreads the key placements in proportion, with the first one staying put.
// Since length - 1 is divided by old_length - 1, a placement on the old last frame lands on the
// new last frame.
void ZANObjectInstance::ScaleEffectLength(MJAutoInterface2<ZANEffect> effect, int length,
                                          MJEditor::MJCommand* command)
{
    const int old_length = effect->GetEffectLength();
    effect->SetEffectLength(length, command);
    // An effect one frame long gives no scale: its key placements stay where
    // they are rather than be divided by nothing.
    if (effect->GetTotalPlacements() == 0 || old_length <= 1)
        return;
    const int start = StartOf(*effect);
    int kept = start;
    for (int i = 1; i < effect->GetTotalPlacements();)
    {
        const int frame = effect->GetPlacement(i)->GetFrameIndex();
        // With start 10, old length 11 and new length 6, frame 20 becomes 10 + 10 * 5 / 10 = 15,
        // and frame 13 becomes 11 because the division rounds down. The product is worked out in
        // long long so that large frame numbers do not overflow.
        const int scaled = static_cast<int>(start + static_cast<long long>(frame - start) *
                                                        (length - 1) / (old_length - 1));
        // When shrinking puts two placements on one frame, the earlier one stays. The index does
        // not advance after a removal, because the next placement has moved into this slot.
        if (scaled <= kept)
        {
            effect->RemovePlacement(i, command);
            continue;
        }
        if (command != nullptr)
        {
            MJAutoInterface2<ZANPlacement> moved = CopyPlacement(*effect->GetPlacement(i));
            moved->SetFrameIndex(scaled);
            effect->ChangePlacement(moved, i, command);
        }
        else
            effect->GetPlacement(i)->SetFrameIndex(scaled);
        kept = scaled;
        ++i;
    }
}

// Tests an effect against the neighbours it would have at index in the given list, and returns
// flags for the sides it overlaps. With fit_test, a slot also counts as free if the effect could
// be moved into it: at the end of the list, or in a gap longer than the effect. Between an end at
// 10 and a start at 16, a length of 5 fits by that rule.
int ZANObjectInstance::GetEffectOverlap(const EffectList& effects,
                                        MJAutoInterface2<ZANEffect> effect, int index,
                                        bool fit_test) const
{
    int result = NoOverlap;
    // Before the first effect, the gap is measured from frame 0.
    int previous_end = 0;
    if (index > 0)
    {
        previous_end = EndOf(*effects[static_cast<size_t>(index - 1)]);
        if (StartOf(*effect) < previous_end)
            result |= OverlapPrevious;
    }
    int next_start = -1;
    const int size = static_cast<int>(effects.size());
    if (index < size)
    {
        next_start = StartOf(*effects[static_cast<size_t>(index)]);
        if (EndOf(*effect) > next_start)
            result |= OverlapNext;
    }
    if (fit_test && (index == size || next_start - previous_end > effect->GetEffectLength()))
        return NoOverlap;
    return result;
}

// Keeps the moved effects where they are and shifts the others around them. The group holds the
// effects already settled, ordered by start, and each remaining one is fitted into it. The moved
// effects must be passed in order of their start. Only placements change here, not the order of
// m_effects, so FixEffectsOrder has to follow.
void ZANObjectInstance::AdjustEffectsForOverlap(const EffectList& moved,
                                                MJEditor::MJCommand* command)
{
    if (moved.empty())
        return;
    EffectList group{moved[0]};
    for (size_t i = 1; i < moved.size(); ++i)
    {
        group.push_back(moved[i]);
        // The first moved effect is cut to end just before a later one that it reaches. With start
        // 0, length 10 and the other starting at 6, its last frame 9 is not before 6, so its
        // length becomes 6.
        const int first_start = StartOf(*moved[0]);
        if (first_start + moved[0]->GetEffectLength() - 1 >= StartOf(*moved[i]))
            moved[0]->SetEffectLength(StartOf(*moved[i]) - first_start, command);
    }

    const int total = GetTotalEffects();
    for (int k = 0; k < total; ++k)
    {
        CountedEffect effect = m_effects[static_cast<size_t>(k)];
        if (std::find_if(group.begin(), group.end(),
                         [&](const CountedEffect& member)
                         { return member.Get() == effect.Get(); }) != group.end())
        {
            // A moved effect is not shifted, but the timeline may still be too short for it.
            EnsureFrame(EndOf(*effect) - 1, command);
            continue;
        }
        const int start = StartOf(*effect);
        int i = 0;
        while (i < static_cast<int>(group.size()) &&
               StartOf(*group[static_cast<size_t>(i)]) < start)
            ++i;
        // An effect that touches nothing settled so far joins the group without moving.
        const int overlap = GetEffectOverlap(group, effect, i, false);
        if (overlap == NoOverlap)
        {
            group.insert(group.begin() + i, effect);
            continue;
        }
        // Moving an effect earlier is tried only when it collides with the next member alone. An
        // effect at 17 with length 5 before a member at 20 moves by 20 - 5 - 17 = -2 and covers
        // frames 15 to 19.
        if (overlap == OverlapNext && GetEffectOverlap(group, effect, i, true) == NoOverlap)
        {
            // It fits before the next member: it ends on the frame before it.
            MoveEffect(effect,
                       StartOf(*group[static_cast<size_t>(i)]) - effect->GetEffectLength() - start,
                       command);
            group.insert(group.begin() + i, effect);
            continue;
        }
        int j = i;
        // The search ends at the group's end at the latest, since that slot passes the fit test.
        // It also leaves j at 1 or more: an effect that fits before the first member was dealt
        // with above.
        while (GetEffectOverlap(group, effect, j, true) != NoOverlap)
            ++j;
        // The effect starts right after the member before its slot: if that member ends at 10 and
        // the effect starts at 6, it moves by 4.
        MoveEffect(effect, EndOf(*group[static_cast<size_t>(j - 1)]) - start, command);
        group.insert(group.begin() + j, effect);
    }
}

void ZANObjectInstance::FixEffectsOrder(MJEditor::MJCommand* command)
{
    // Effects read from a file are almost always in order already.
    bool in_order = true;
    for (std::size_t i = 1; i < m_effects.size() && in_order; ++i)
        in_order = StartOf(*m_effects[i - 1]) <= StartOf(*m_effects[i]);
    if (in_order)
        return;
    // Pairs each effect's present index with its starting frame, so the index is still known after
    // sorting.
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < GetTotalEffects(); ++i)
        order.emplace_back(i, StartOf(*m_effects[static_cast<size_t>(i)]));
    // Stable, so that effects starting on one frame keep their order and the
    // same project always sorts the same way.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    MJReorderMap map(GetTotalEffects());
    bool moved = false;
    for (int position = 0; position < static_cast<int>(order.size()); ++position)
    {
        // The map runs from old index to new position. Starts of 5, 0 and 9 sort to old indexes 1,
        // 0, 2, so 1 maps to 0, 0 maps to 1 and 2 stays.
        map.SetMap(order[static_cast<size_t>(position)].first, position);
        moved = moved || order[static_cast<size_t>(position)].first != position;
    }
    if (moved)
        ReorderEffects(map, command);
}

void ZANObjectInstance::CheckEffects() const
{
    // A reading pass over the effects, kept for the debugger's sake.
    for (const auto& effect : m_effects)
    {
        for (int i = 0; i < effect->GetTotalPlacements(); ++i)
            (void)effect->GetPlacement(i)->GetFrameIndex();
        (void)effect->GetEffectLength();
    }
}

// Event handlers

ZANObjectInstance::EventHandler& ZANObjectInstance::GetEventHandler(int index)
{
    return *m_eventHandlers[static_cast<size_t>(index)];
}

const ZANObjectInstance::EventHandler& ZANObjectInstance::GetEventHandler(int index) const
{
    return *m_eventHandlers[static_cast<size_t>(index)];
}

// Looks for the handler that contains this very list, by address; an equal list elsewhere is not
// found and gives -1.
int ZANObjectInstance::FindEventHandler(const ZANActionList* actions) const
{
    for (size_t i = 0; i < m_eventHandlers.size(); ++i)
        if (&m_eventHandlers[i]->GetActionList() == actions)
            return static_cast<int>(i);
    return -1;
}

// The handler's ownership passes to the instance or to the action. Unlike InsertEffect, there is
// no special index of -1.
void ZANObjectInstance::InsertEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                                           MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        Perform(command, new HandlerInsertRemoveAction(HandlerInsertRemoveAction::ModeInsert,
                                                       Self(), HandlerTransfer(handler), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EventHandlerInserted, index);
        return;
    }
    m_eventHandlers.insert(m_eventHandlers.begin() + index, MJAutoPtr2<EventHandler>(handler));
}

// Only a direct removal hands the handler back through the parameter. With a command the action
// keeps it for undo, and the caller's pointer is left as it was.
void ZANObjectInstance::RemoveEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                                           MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        Perform(command, new HandlerInsertRemoveAction(HandlerInsertRemoveAction::ModeRemove,
                                                       Self(), HandlerTransfer(), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EventHandlerRemoved, index);
        return;
    }
    handler = m_eventHandlers[static_cast<size_t>(index)];
    m_eventHandlers.erase(m_eventHandlers.begin() + index);
}

void ZANObjectInstance::ChangeEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                                           MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        Perform(command, new HandlerChangeAction(Self(), HandlerTransfer(handler), index));
        AddHint(command, ZANObjectInstanceUpdateHint::EventHandlerChanged, index);
        return;
    }
    // Exchanges the two handlers. Both are detached before either is stored, so neither is deleted
    // on the way and the caller ends up owning the old one.
    MJAutoPtr2<EventHandler>& held = m_eventHandlers[static_cast<size_t>(index)];
    EventHandler* incoming = handler.Detach();
    handler.Reset(held.Detach());
    held.Reset(incoming);
}

void ZANObjectInstance::InsertRemoveEditActionInsert(Transfer& handler, int index)
{
    MJAutoPtr2<EventHandler> holder;
    handler.Give(holder);
    InsertEventHandler(holder, index, nullptr);
}

void ZANObjectInstance::InsertRemoveEditActionRemove(Transfer& handler, int index)
{
    MJAutoPtr2<EventHandler> holder;
    RemoveEventHandler(holder, index, nullptr);
    handler.Take(holder);
}

// Since the direct change exchanges the handlers, the transfer holds the replaced one afterwards,
// and running the same step again reverses it.
void ZANObjectInstance::ChangeEditActionChange(Transfer& handler, int index)
{
    MJAutoPtr2<EventHandler> holder;
    handler.Give(holder);
    ChangeEventHandler(holder, index, nullptr);
    handler.Take(holder);
}

// Copying, usage and clean-up

MJAutoInterface2<ZANObjectInstance> ZANObjectInstance::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANObjectInstance> copy(new ZANObjectInstance);
    MJAutoInterface2<const ZANObjectInstance> source;
    source.Assign(this);
    // The mapping is added before handlers and effects are copied with the same map, so that it is
    // already known while they are being copied.
    map.AddInstanceMapping(source, copy);

    // The copy shares the definition with its source; RemapPointers can exchange it later. The
    // timeline and the publish info are not carried over.
    copy->m_object = m_object;
    copy->m_name = m_name;
    copy->m_clipDepth = m_clipDepth;
    copy->m_drawMode = m_drawMode;
    copy->m_locked = m_locked;
    if (m_object)
        m_object->CreateInstanceData(copy->m_instanceData, copy);
    for (const auto& handler : m_eventHandlers)
    {
        // The new handler is made with the copy as its owner, so its list refers to the copy and
        // not to the source.
        MJAutoPtr2<EventHandler> made(new EventHandler(handler->GetIdentifier(), copy));
        made->GetActionList().CopyFrom(handler->GetActionList(), map);
        copy->m_eventHandlers.push_back(std::move(made));
    }
    for (const auto& effect : m_effects)
    {
        CountedEffect made = effect->CreateCopy(map);
        made->SetObjectInstance(copy);
        copy->m_effects.push_back(std::move(made));
    }
    return copy;
}

void ZANObjectInstance::RemapPointers(ZANPointerMap& map)
{
    // Assigned directly and not through SetObject, which would throw away the instance data and
    // make it anew.
    m_object = map.MapObject(m_object);
    for (auto& handler : m_eventHandlers)
        handler->GetActionList().RemapPointers(map);
    for (auto& effect : m_effects)
        effect->RemapPointers(map);
}

// Returns a count of uses, not just yes or no. With direct, the instance's own definition is
// compared with the object; otherwise the definition is asked to search itself. The effects are
// asked in both cases.
int ZANObjectInstance::TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct)
{
    int uses = 0;
    if (direct)
        uses = m_object.Get() == object.Get() ? 1 : 0;
    else if (m_object)
        uses = m_object->TestUsesObject(object, false);
    for (auto& effect : m_effects)
        uses += effect->TestUsesObject(object, direct);
    return uses;
}

bool ZANObjectInstance::TestRemoved(bool deep) const
{
    // The timeline pointer alone does not settle it, so the timeline must also still list this
    // instance. With deep, an instance in a timeline that was itself removed counts as removed
    // too.
    if (m_timeline == nullptr || m_timeline->FindObjectInstance(this) < 0)
        return true;
    if (deep)
        return m_timeline->TestRemoved(true);
    return false;
}

// The effects, handlers and definition stay in their members; only the destructor empties those.
void ZANObjectInstance::CleanUp()
{
    // The handlers' lists may hold the last references to this instance.
    MJAutoInterface2<ZANObjectInstance> keep = Self();
    CleanUpContents();
}

// Can run twice, once from CleanUp and again from the destructor, so the effects and action lists
// must accept a repeated CleanUp.
void ZANObjectInstance::CleanUpContents()
{
    for (auto& effect : m_effects)
        effect->CleanUp();
    m_publishInfo.Reset();
    m_instanceData.Reset();
    for (auto& handler : m_eventHandlers)
        handler->GetActionList().CleanUp();
}
