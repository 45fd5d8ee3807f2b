// Pasting what a data source holds into a project, a timeline or an action
// list.
#include "editor-core/model/ZANEffectBounds.h"
#include "editor-core/model/ZANOleDataSource.h"

#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/gui/MJMessageBeep.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The pointer map's lookups take handles to const items, while the vectors here hold handles to
// mutable ones. This hands on the same item through its raw pointer; the item itself is not
// copied.
template <typename T> MJAutoInterface2<const T> Const(const MJAutoInterface2<T>& item)
{
    MJAutoInterface2<const T> result;
    result.Assign(item.Get());
    return result;
}

// Selection changes are no undoable steps: under a command their hints join
// the command's, otherwise they are sent together when the paste ends.
template <typename Selection> class SelectionHints
{
public:
    // Remembers the list the selection reported to and puts another in its place for as long as
    // this object lives. The body runs after all members are built, so the address of m_own can be
    // given out here.
    SelectionHints(Selection& selection, MJEditor::MJCommand* command)
        : m_selection(selection), m_outer(selection.GetOuterHintList())
    {
        selection.SetOuterHintList(command != nullptr ? &command->GetUpdateHintList() : &m_own);
    }
    // A copy would restore the outer list a second time and carry an m_own the selection never
    // reported to.
    SelectionHints(const SelectionHints&) = delete;
    SelectionHints& operator=(const SelectionHints&) = delete;
    ~SelectionHints()
    {
        // Asked before the outer list is put back, since afterwards the selection no longer shows
        // which list was in use.
        const bool own = m_selection.GetOuterHintList() == &m_own;
        // This must happen before m_own is destroyed, or the selection would be left pointing at a
        // dead list.
        m_selection.SetOuterHintList(m_outer);
        if (own && m_own.GetTotalHints() > 0)
            m_selection.SendHints(m_own);
    }

private:
    Selection& m_selection;
    MJEditor::MJUpdateHintList* m_outer;
    MJEditor::MJUpdateHintList m_own;
};

// The frame after an effect's last: its start plus its length.
int EffectEnd(const ZANEffect& effect)
{
    return ZANGetEffectEnd(effect);
}

int EffectStart(const ZANEffect& effect)
{
    // The first placement gives the start; an effect without placements counts as starting at
    // frame 0.
    return effect.GetTotalPlacements() > 0 ? effect.GetPlacement(0)->GetFrameIndex() : 0;
}

// Where an insertion lands in a list of count items: -1 and anything outside
// the list mean after the last.
int InsertionIndex(int index, int count)
{
    // With three items, 1 stays 1, while -1 and 7 both become 3.
    return index < 0 || index > count ? count : index;
}

// Never past the frames a movie can hold, whatever a pasted effect claims.
void LengthenTo(ZANTimeline* timeline, int end, MJEditor::MJCommand* command)
{
    // Frames are added behind the last one, so the existing ones keep their numbers: with 10
    // frames and an end of 25, 15 are inserted at 10. A timeline that is already long enough is
    // left alone, not shortened.
    const int total = timeline->GetTotalFrames();
    end = std::min(end, ZANMaximumFrames);
    if (end > total)
        timeline->InsertFrames(end - total, total, command);
}
} // namespace

// The caller runs its own paste again on the copy returned here. That copy is not in drag mode, so
// its call to this method gives null and the recursion ends after one step.
std::unique_ptr<ZANOleDataSource> ZANOleDataSource::CopyForDropInto(const ZANFile* target)
{
    if (!m_dragMode)
        return nullptr;
    // One observed project other than the target is enough to have the whole selection copied,
    // items from the target included. A null target differs from every live project, so it counts
    // as foreign as well.
    bool foreign = false;
    for (int i = 0; i < GetTotalObserved(); ++i)
        foreign = foreign || GetObserved(i) != target;
    if (!foreign)
        return nullptr;
    auto copy = std::make_unique<ZANOleDataSource>();
    // The type has to be set before the adding, because each Add call ignores items of another
    // kind. Effects have no loop below, as drag mode never holds any.
    copy->SetSelectionType(m_selectionType, false);
    for (const auto& scene : m_scenes)
        copy->AddScene(scene);
    for (const auto& object : m_objects)
        copy->AddObject(object);
    for (const auto& instance : m_instances)
        copy->AddInstance(instance);
    for (const auto& action : m_actions)
        copy->AddAction(action);
    copy->SelectionComplete();
    // Carries the count over so that a paste with an offset goes on from where the earlier ones
    // stopped.
    copy->m_pasteCount = m_pasteCount;
    return copy;
}

// Brings definitions into the project and sees to it that paste_map leads from each held one to
// the one to use there, either an original the project still has or a new copy. Only new copies go
// into new_objects. The caller must call RemapPointers on those once everything is copied, since a
// definition may refer to one later in the list.
void ZANOleDataSource::PasteObjectsVector(const ObjectVector& objects, ZANFile* file, int index,
                                          MJEditor::MJCommand* command, bool always_copy,
                                          ZANPointerMap& paste_map, ObjectVector& new_objects)
{
    for (const MJAutoInterface2<ZANObject>& clip : objects)
    {
        // The copy map leads from originals to held copies, so it is read backwards here. The
        // original is reused only if this very project lists it; one that was deleted since, or
        // belongs elsewhere, leads to a new copy.
        MJAutoInterface2<ZANObject> original = m_copyMap.InverseMapObject(Const(clip));
        if (!always_copy && original.Get() != nullptr &&
            file->FindObjectIndex(original.Get()) != -1)
        {
            paste_map.AddObjectMapping(Const(clip), original);
            continue;
        }
        MJAutoInterface2<ZANObject> copy = clip->CreateCopy(paste_map);
        file->InsertObject(copy, index, command);
        // Advances for real insertions only, so reused definitions leave no gaps and the new ones
        // keep their order.
        ++index;
        new_objects.push_back(copy);
        // The rename is not recorded on the command: undoing the insertion takes the definition
        // away, name and all.
        copy->SetObjectName(file->GetNewObjectName(copy->GetObjectName(), false), nullptr);
    }
}

// Definitions go in first, then scenes, and pointers are remapped last, when paste_map knows all
// the new items. An item remapped inside the loops could miss a copy made after it.
bool ZANOleDataSource::PasteScenes(ZANFile* file, int index, MJEditor::MJCommand* command,
                                   bool always_copy, ZANPointerMap& paste_map)
{
    if (m_sourceClosed)
        return false;
    if (std::unique_ptr<ZANOleDataSource> copy = CopyForDropInto(file))
        return copy->PasteScenes(file, index, command, always_copy, paste_map);
    if (m_selectionType != SelectionScenes || file == nullptr)
        return true;
    ObjectVector new_objects;
    PasteObjectsVector(m_dependants, file, file->GetTotalObjects(), command, always_copy, paste_map,
                       new_objects);
    SceneVector new_scenes;
    // Made a real position before the loop, because the index is counted up from it: two scenes
    // pasted at -1 into a project of four land at 4 and 5.
    index = InsertionIndex(index, file->GetTotalScenes());
    for (const MJAutoInterface2<ZANScene>& clip : m_scenes)
    {
        MJAutoInterface2<ZANScene> copy = clip->CreateCopy(paste_map);
        file->InsertScene(copy, index, command);
        ++index;
        copy->SetSceneName(file->GetNewSceneName(copy->GetSceneName()), nullptr);
        new_scenes.push_back(copy);
    }
    for (auto& scene : new_scenes)
        scene->RemapPointers(paste_map);
    for (auto& object : new_objects)
        object->RemapPointers(paste_map);
    return true;
}

bool ZANOleDataSource::PasteObjects(ZANFile* file, int index, MJEditor::MJCommand* command,
                                    bool always_copy, ZANPointerMap& paste_map)
{
    if (m_sourceClosed)
        return false;
    if (std::unique_ptr<ZANOleDataSource> copy = CopyForDropInto(file))
        return copy->PasteObjects(file, index, command, always_copy, paste_map);
    if (file == nullptr)
        return true;
    ObjectVector new_objects;
    // The definitions that the selected ones use go in first. The project's count is read again
    // for the second call, so the selected ones follow behind them.
    PasteObjectsVector(m_dependants, file, file->GetTotalObjects(), command, always_copy, paste_map,
                       new_objects);
    // Pasting definitions into a project always makes new ones.
    PasteObjectsVector(m_objects, file, file->GetTotalObjects(), command, true, paste_map,
                       new_objects);
    for (auto& object : new_objects)
        object->RemapPointers(paste_map);
    return true;
}

// Makes one new instance for each held definition, after bringing the definitions into the
// timeline's project. always_copy is false for both calls, so a definition whose original is still
// in that project is used again instead of being doubled.
bool ZANOleDataSource::PasteNewInstances(ZANTimeline* timeline, int index,
                                         MJEditor::MJCommand* command, ZANPointerMap& paste_map,
                                         InstanceVector& new_instances)
{
    if (m_sourceClosed)
        return false;
    if (timeline == nullptr || timeline->GetFile() == nullptr)
        return true;
    // Lives until the method returns, so without a command the selection's hints go out after the
    // pointers have been remapped.
    SelectionHints<ZANTimeline::InstanceSelection> hints(timeline->GetObjectInstanceSelection(),
                                                         command);
    timeline->GetObjectInstanceSelection().UnselectAll();
    ZANFile* file = timeline->GetFile();
    ObjectVector new_objects;
    PasteObjectsVector(m_dependants, file, file->GetTotalObjects(), command, false, paste_map,
                       new_objects);
    PasteObjectsVector(m_objects, file, file->GetTotalObjects(), command, false, paste_map,
                       new_objects);
    // new_instances belongs to the caller and may already hold others, so the instances to remap
    // are kept apart.
    InstanceVector made;
    bool refused = false;
    index = InsertionIndex(index, timeline->GetTotalObjectInstances());
    for (const MJAutoInterface2<ZANObject>& clip : m_objects)
    {
        MJAutoInterface2<ZANObject> object = paste_map.MapObject(Const(clip));
        // A definition the timeline will not take is passed over and the rest still go in. The
        // beep comes once after the loop, however many were refused.
        if (object.Get() == nullptr || !timeline->CanInsertObject(object))
        {
            refused = true;
            continue;
        }
        MJAutoInterface2<ZANObjectInstance> instance = MakeObjectInstance(object, timeline);
        timeline->InsertObjectInstance(instance, index, command);
        ++index;
        made.push_back(instance);
        new_instances.push_back(instance);
        timeline->GetObjectInstanceSelection().Select(instance.Get(), true, false);
    }
    for (auto& instance : made)
        instance->RemapPointers(paste_map);
    for (auto& object : new_objects)
        object->RemapPointers(paste_map);
    if (refused)
        MJMessageBeep(MJBeepSound::Exclamation);
    return true;
}

bool ZANOleDataSource::PasteInstances(ZANTimeline* timeline, int index,
                                      MJEditor::MJCommand* command, bool always_copy,
                                      const MJGeometry::MJPoint2D& offset, ZANPointerMap& paste_map)
{
    if (m_sourceClosed)
        return false;
    if (std::unique_ptr<ZANOleDataSource> copy =
            CopyForDropInto(timeline != nullptr ? timeline->GetFile() : nullptr))
    {
        const bool pasted =
            copy->PasteInstances(timeline, index, command, always_copy, offset, paste_map);
        // The nested paste counted itself on the temporary copy. Without taking that count back,
        // the next drop would land at the same offset again.
        m_pasteCount = copy->m_pasteCount;
        return pasted;
    }
    if (m_selectionType != SelectionInstances || timeline == nullptr ||
        timeline->GetFile() == nullptr)
        return true;
    ++m_pasteCount;
    SelectionHints<ZANTimeline::InstanceSelection> hints(timeline->GetObjectInstanceSelection(),
                                                         command);
    timeline->GetObjectInstanceSelection().UnselectAll();
    ZANFile* file = timeline->GetFile();
    ObjectVector new_objects;
    PasteObjectsVector(m_dependants, file, file->GetTotalObjects(), command, always_copy, paste_map,
                       new_objects);
    InstanceVector made;
    bool refused = false;
    const bool moves = offset.x != 0 || offset.y != 0;
    // Each paste goes one step further, so repeats do not cover each other: with an offset of 200,
    // 200 the first is shifted by 200 and the second by 400 both ways. Pastes without an offset
    // are counted too.
    const MJGeometry::MJPoint2D step(offset.x * m_pasteCount, offset.y * m_pasteCount);
    index = InsertionIndex(index, timeline->GetTotalObjectInstances());
    for (const MJAutoInterface2<ZANObjectInstance>& clip : m_instances)
    {
        // The held instance points at a held definition, so paste_map is asked for the one in this
        // project. The test comes before any lengthening or copying, so a refused instance leaves
        // the timeline as it was.
        MJAutoInterface2<ZANObject> object = paste_map.MapObject(Const(clip->GetObjectA()));
        if (object.Get() == nullptr || !timeline->CanInsertObject(object))
        {
            refused = true;
            continue;
        }
        // An instance without effects asks nothing of the timeline's length.
        if (clip->GetTotalEffects() > 0)
            LengthenTo(timeline, EffectEnd(*clip->GetEffect(clip->GetTotalEffects() - 1)), command);
        MJAutoInterface2<ZANObjectInstance> copy = clip->CreateCopy(paste_map);
        timeline->InsertObjectInstance(copy, index, command);
        ++index;
        if (moves)
            OffsetInstance(copy, step);
        // Pointers are remapped only after the loop, so the copy's definition is looked up through
        // paste_map here to name the instance after the right one.
        copy->SetInstanceName(
            file->GetNewInstanceName(copy->GetInstanceName(), timeline,
                                     paste_map.MapObject(Const(copy->GetObjectA())), false),
            nullptr);
        timeline->GetObjectInstanceSelection().Select(copy.Get(), true, true);
        made.push_back(copy);
    }
    for (auto& instance : made)
        instance->RemapPointers(paste_map);
    for (auto& object : new_objects)
        object->RemapPointers(paste_map);
    if (refused)
        MJMessageBeep(MJBeepSound::Exclamation);
    return true;
}

// Puts copies of the held effects on instances the timeline already has, keeping their rows
// relative to one another, and their frames as far as there is room. No CopyForDropInto is needed,
// since AddEffect takes nothing in drag mode.
bool ZANOleDataSource::PasteEffects(ZANTimeline* timeline, int instance_index, int frame_index,
                                    MJEditor::MJCommand* command, bool always_copy,
                                    ZANPointerMap& paste_map)
{
    if (m_sourceClosed)
        return false;
    if (m_selectionType != SelectionEffects || timeline == nullptr ||
        timeline->GetFile() == nullptr)
        return true;
    ZANFile* file = timeline->GetFile();
    ObjectVector new_objects;
    PasteObjectsVector(m_dependants, file, file->GetTotalObjects(), command, always_copy, paste_map,
                       new_objects);
    int highest_instance = 0, lowest_instance = 0, highest_frame = 0, lowest_frame = 0;
    GetEffectsSpan(timeline, highest_instance, lowest_instance, highest_frame, lowest_frame);
    SelectionHints<ZANTimeline::EffectSelection> hints(timeline->GetEffectSelection(), command);
    timeline->GetEffectSelection().UnselectAll();
    std::vector<MJAutoInterface2<ZANEffect>> made;
    for (const std::unique_ptr<EffectItem>& item : m_effects)
    {
        // Effects held from rows 2 and 4, pasted at row 5 of a timeline with eight instances, go
        // to rows 5 and 7. Had they been pasted at row 6, the second would fall on row 8, past the
        // end, and be skipped.
        const int row = item->instance_index - lowest_instance + instance_index;
        if (row < 0 || row >= timeline->GetTotalObjectInstances())
            continue;
        MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(row);
        MJAutoInterface2<ZANObject> object = instance->GetObjectA();
        // The definition and the effect are both asked, and either can refuse. The effect is then
        // skipped without a beep.
        if (object.Get() == nullptr || !object->CanApplyEffect(item->effect) ||
            !item->effect->CanApplyTo(object))
            continue;
        const int first = item->frames.empty() ? 0 : item->frames.front();
        // With effects held from frames 10 and 14 and a paste at frame 30, the wanted starts are
        // 30 and 34.
        int start = first - lowest_frame + frame_index;
        const int length = item->effect->GetEffectLength();
        // Room among the instance's effects, which are in start order and do
        // not overlap: past every effect the wanted start falls in, on to the
        // first gap long enough.
        int previous = -1;
        // The index of the effect found comes back in previous, and the search starts right behind
        // it, or at the front when there is none.
        int position =
            instance->FindPreviousEffect(start, previous).Get() != nullptr ? previous + 1 : 0;
        const int count = instance->GetTotalEffects();
        for (;;)
        {
            // Take effects covering frames 0 to 9 and 20 to 29 and a wanted start of 5. The start
            // moves to 10, and a length of 8 fits before 20. A length of 12 does not, so the start
            // moves on to 30, behind the last effect.
            if (position > 0)
                start = std::max(start, EffectEnd(*instance->GetEffect(position - 1)));
            if (position == count)
                break;
            // A gap exactly as long as the effect is enough.
            if (EffectStart(*instance->GetEffect(position)) - start >= length)
                break;
            ++position;
        }
        // Only an effect behind all the others can need more frames, as a gap between two lies
        // within the timeline. The sum is made in 64 bits and capped before it is narrowed, so a
        // huge length cannot overflow.
        if (position == count)
            LengthenTo(timeline,
                       static_cast<int>(
                           std::min<std::int64_t>(std::int64_t(start) + length, ZANMaximumFrames)),
                       command);
        MJAutoInterface2<ZANEffect> copy = item->effect->CreateCopy(paste_map);
        // Set straight away, so the next held effect for this row searches among effects that
        // include this one.
        instance->SetEffect(copy, start, true, false, command);
        timeline->GetEffectSelection().Select(copy.Get(), true, true);
        made.push_back(copy);
    }
    for (auto& effect : made)
        effect->RemapPointers(paste_map);
    for (auto& object : new_objects)
        object->RemapPointers(paste_map);
    return true;
}

bool ZANOleDataSource::PasteActions(ZANActionList* actions, int index, MJEditor::MJCommand* command,
                                    ZANPointerMap& paste_map)
{
    if (m_sourceClosed)
        return false;
    if (std::unique_ptr<ZANOleDataSource> copy =
            CopyForDropInto(actions != nullptr ? actions->GetFile() : nullptr))
        return copy->PasteActions(actions, index, command, paste_map);
    // The type needs no test: AddAction takes nothing unless actions are selected, so for other
    // kinds m_actions is empty and the loop does nothing.
    if (actions == nullptr)
        return true;
    ActionVector made;
    index = InsertionIndex(index, actions->GetTotalActions());
    for (const MJAutoInterface2<ZANAction>& clip : m_actions)
    {
        MJAutoInterface2<ZANAction> copy = clip->CreateCopy(paste_map);
        actions->InsertAction(copy, index, command);
        ++index;
        made.push_back(copy);
    }
    for (auto& action : made)
        action->RemapPointers(paste_map);
    return true;
}

// The definition must not be null; without a timeline or its project the instance just gets no
// name here. Nothing is recorded on a command, because the instance is not on a timeline yet and
// its later insertion is the undoable step.
MJAutoInterface2<ZANObjectInstance>
ZANOleDataSource::MakeObjectInstance(MJAutoInterface2<ZANObject> object, ZANTimeline* timeline)
{
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    if (ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr)
        instance->SetInstanceName(
            file->GetNewInstanceName(object->GetObjectName(), timeline, object, true), nullptr);
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(0);
    placement->SetType(ZANPlacement::TypeShow);
    // Moves the top left of the definition's box to the origin: a box starting at 100, 40 gets a
    // translation of -100, -40. CentreNewInstance counts on this.
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(-bounds.left, -bounds.top));
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
    return instance;
}

void ZANOleDataSource::CentreNewInstance(MJAutoInterface2<ZANObjectInstance> instance,
                                         const MJGeometry::MJPoint2D& centre)
{
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    if (!object)
        return;
    // A new instance shows its definition with the top left at the origin.
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    const double width = static_cast<double>(bounds.right) - bounds.left;
    const double height = static_cast<double>(bounds.bottom) - bounds.top;
    // The box starts at 0, 0, so half its size is taken off the centre: a width of 300 centred on
    // 1000 needs a shift of 850. An instance moved before this call would end up off centre by
    // that earlier move.
    OffsetInstance(instance, MJGeometry::MJPoint2D(centre.x - width / 2, centre.y - height / 2));
}

// Works in two passes: the first joins the boxes of the instances, the second moves them all by
// one common offset, which keeps their distances.
void ZANOleDataSource::CentreNewInstances(const InstanceVector& instances,
                                          const MJGeometry::MJPoint2D& centre)
{
    MJDrawRect group;
    bool any = false;
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
    {
        // An instance without a definition, an effect or a placement has no box to measure and
        // does not count towards the group.
        MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
        if (!object || instance->GetTotalEffects() == 0)
            continue;
        MJAutoInterface2<ZANEffect> first = instance->GetEffect(0);
        if (first->GetTotalPlacements() == 0)
            continue;
        MJTransformedRect shown;
        shown.SetTransformed(object->GetBoundingRectTwips(),
                             first->GetPlacement(0)->GetTransformation2D());
        MJDrawRect box;
        shown.GetBoundingRect(box);
        // A flat box (a straight line) counts too.
        group =
            any ? MJDrawRect(std::min(group.left, box.left), std::min(group.top, box.top),
                             std::max(group.right, box.right), std::max(group.bottom, box.bottom))
                : box;
        // Until this is set, the first box is taken as it is, so the starting rectangle never
        // becomes part of the group.
        any = true;
    }
    if (!any)
        return;
    // Boxes from 0 to 100 and 300 to 400 make a group from 0 to 400 with its middle at 200;
    // centred on 1000, both move by 800.
    const MJGeometry::MJPoint2D offset(
        centre.x - (static_cast<double>(group.left) + group.right) / 2,
        centre.y - (static_cast<double>(group.top) + group.bottom) / 2);
    // Instances left out of the measuring move along with the others; only null ones are skipped.
    for (const MJAutoInterface2<ZANObjectInstance>& instance : instances)
        if (instance)
            OffsetInstance(instance, offset);
}

void ZANOleDataSource::GetEffectsSpan(ZANTimeline* timeline, int& highest_instance,
                                      int& lowest_instance, int& highest_frame,
                                      int& lowest_frame) const
{
    // With no effects held, the highest values stay 0 and the lowest ones stay at the timeline's
    // counts. An effect without frames affects the rows only.
    highest_instance = 0;
    lowest_instance = timeline->GetTotalObjectInstances();
    highest_frame = 0;
    lowest_frame = timeline->GetTotalFrames();
    for (const std::unique_ptr<EffectItem>& item : m_effects)
    {
        highest_instance = std::max(highest_instance, item->instance_index);
        lowest_instance = std::min(lowest_instance, item->instance_index);
        for (int frame : item->frames)
        {
            highest_frame = std::max(highest_frame, frame);
            lowest_frame = std::min(lowest_frame, frame);
        }
    }
}

// Shifts every placement of every effect, so the instance moves as a whole and any movement
// between its placements is kept. No command is involved, so this is for instances whose insertion
// is itself the undoable step.
void ZANOleDataSource::OffsetInstance(MJAutoInterface2<ZANObjectInstance> instance,
                                      const MJGeometry::MJPoint2D& offset)
{
    for (int e = 0; e < instance->GetTotalEffects(); ++e)
    {
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(e);
        for (int p = 0; p < effect->GetTotalPlacements(); ++p)
            effect->GetPlacement(p)->GetTransformation().AppendTranslate(offset);
    }
}
