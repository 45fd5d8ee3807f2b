// The placement grid's mouse: press and click selection, the double click
// that edits an effect, the rubber band, and the four dragging edits. Each
// edit is one command that is rolled back and rebuilt from the model as it
// was when the drag began at every mouse move, so cancelling (Escape, a lost
// capture) simply rolls it back.

#include <algorithm>

#include "basic/MJCommand.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
using Wnd = ZANTimelineViewPlacementWnd;
using Hit = ZANTimelineViewPlacementWnd::PlacementHit;

// An effect has no start of its own: its first placement's frame is the start, and its last frame
// is start + length - 1. Without placements it counts as starting at 0.
int StartOf(const ZANEffect& effect)
{
    return effect.GetTotalPlacements() > 0 ? effect.GetPlacement(0)->GetFrameIndex() : 0;
}

// The mouse flags are used here for Shift and Control, so Alt is asked from the keyboard. The sign
// bit of the answer is set while the key is down.
bool AltDown()
{
    return MJInput::GetAsyncKeyState(MJVK::Menu) < 0;
}

const char* UndoTextOf(int kind)
{
    switch (kind)
    {
    case Wnd::HitEffect:
        return "Move Effect";
    case Wnd::HitKeyFrame:
        return "Move Key Frame";
    case Wnd::HitEffectEnd:
        return "Resize Effect";
    // Stands for HitTimelineEnd. Presses on nothing or on an empty cell do not get here, since
    // BeginLeftDrag turns them into a rubber band.
    default:
        return "Resize Timeline";
    }
}

// The centre of an instance's object, in twips, halves truncated.
MJGeometry::MJPoint2D CentreOf(ZANObjectInstance& instance)
{
    MJAutoInterface2<ZANObject> object = instance.GetObjectA();
    // An instance without an object counts as centred on the origin.
    if (!object)
        return MJGeometry::MJPoint2D(0, 0);
    const MJDrawRect r = object->GetBoundingRectTwips();
    return MJGeometry::MJPoint2D((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The edits change copies and pass them to the command, leaving the placement in the model as it
// is, because a rollback has to bring that one back.
MJAutoInterface2<ZANPlacement> CopyAt(const ZANPlacement& placement, int frame)
{
    MJAutoInterface2<ZANPlacement> copy(new ZANPlacement(placement));
    copy->SetFrameIndex(frame);
    return copy;
}
} // namespace

// Selection ---------------------------------------------------------------------

void Wnd::SelectItem(void* item, bool add)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    // The item is the PlacementHit that the mouse handlers pass to the base class. A hit without
    // an effect, as on an empty cell, selects nothing.
    const Hit* hit = static_cast<const Hit*>(item);
    if (timeline == nullptr || hit == nullptr || !hit->effect)
        return;
    timeline->GetEffectSelection().SetSelection(hit->effect.Get(), add, true);
}

void Wnd::UnselectItem(void* item)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    const Hit* hit = static_cast<const Hit*>(item);
    if (timeline == nullptr || hit == nullptr || !hit->effect)
        return;
    timeline->GetEffectSelection().Unselect(hit->effect.Get());
}

void Wnd::UnselectAllItems()
{
    if (ZANTimeline* timeline = m_owner->GetTimeline())
        timeline->GetEffectSelection().UnselectAll();
}

// Effects are edited in the properties dialog that a double click opens, so nothing happens in
// place.
void Wnd::EditItemInPlace(void*) {}

void Wnd::OnSetFocus(MJWindowHandle previous)
{
    ZANTimelineViewChildWnd::OnSetFocus(previous);
    // Tells the view which of its child windows had the focus last.
    m_owner->SetFocusChild(this);
}

// The caller must have checked that a timeline is shown.
void Wnd::SelectFrameAndInstance(const Hit& hit, unsigned flags)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    // With Shift or Control the press extends or toggles the effect selection, and the frame and
    // instance selections stay as they are.
    if ((flags & (MJMouseKeys::Shift | MJMouseKeys::Control)) != 0)
        return;
    // Frame and instance are checked apart, as a point can be right of the last frame and still in
    // a valid row. Whichever is out of range keeps its old selection.
    if (hit.frame >= 0 && hit.frame < timeline->GetTotalFrames())
        timeline->GetFrameSelection().Select(hit.frame, hit.frame);
    if (hit.instanceIndex >= 0 && hit.instanceIndex < timeline->GetTotalObjectInstances())
        timeline->GetObjectInstanceSelection().SetSelection(
            timeline->GetObjectInstance(hit.instanceIndex).Get(), false, true);
}

// Left button -------------------------------------------------------------------

void Wnd::LeftMouseDown(MJDrawPoint point, unsigned flags)
{
    SetFocus();
    if (m_owner->GetTimeline() == nullptr)
    {
        // Drops the effect of an earlier press, so that no stale record or reference stays behind.
        m_press = Hit();
        return;
    }
    // The record outlives this call: BeginLeftDrag picks the edit from its kind, and each drag
    // step measures its distance from its frame.
    m_press = HitTest(point, AltDown());
    SelectFrameAndInstance(m_press, flags);
    // Goes to MJVESelectionItem, which calls back SelectItem, UnselectItem or UnselectAllItems
    // with the pointer given here. That is why the member is passed and not a local copy.
    SelectionLeftMouseDown(static_cast<SelectionState>(m_press.selectionState), flags, &m_press,
                           false);
    Invalidate(false);
}

void Wnd::LeftMouseClick(MJDrawPoint, unsigned)
{
    if (m_owner->GetTimeline() == nullptr)
        return;
    SelectionLeftMouseClick();
    Invalidate(false);
}

void Wnd::LeftMouseDClick(MJDrawPoint, unsigned)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    // The point is not looked at. The presses of the double click have already set the selection,
    // and it is edited when exactly one effect is in it.
    if (timeline == nullptr || timeline->GetEffectSelection().GetTotalItems() != 1)
        return;
    EditEffect(timeline->GetEffectSelection().GetItem(0));
}

void Wnd::EditEffect(MJAutoInterface2<ZANEffect> effect)
{
    ZANEffectPropertiesDialog::RunForEffect(std::move(effect), MJWindowManager::GetActiveWindow());
}

// Starts one of two kinds of drag by what was pressed: a rubber band on empty ground, else an
// undoable command. UpdateLeftDrag, EndLeftDrag and CancelLeftDrag tell them apart by m_bandActive
// and m_dragCommand.
void Wnd::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    if (m_press.kind == HitNone || m_press.kind == HitEmpty)
    {
        const Hit start = HitTest(point, AltDown());
        m_bandAnchorFrame = m_bandFirstFrame = m_bandLastFrame = start.frame;
        m_bandAnchorInstance = m_bandLowInstance = m_bandHighInstance = start.instanceIndex;
        m_bandActive = true;
        // Taken after the press has had its effect on the selection, so cancelling the band goes
        // back to the state after the press. UpdateBand builds on this list for Shift and Control.
        m_bandStartSelection.clear();
        ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            m_bandStartSelection.push_back(selection.GetItem(i));
        return;
    }
    ZANFile* file = timeline->GetFile();
    if (file == nullptr)
        return;
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(UndoTextOf(m_press.kind));
    // The undo list owns the command from here. The member is a borrowed pointer that EndLeftDrag
    // or CancelLeftDrag clears.
    m_dragCommand = file->GetUndoList().StartCommand(holder);
    // Built once and used for each step of the drag, since the selection decides which effects
    // take part, not the pressed effect alone.
    BuildDragGroups();
}

// Sorts the selected effects into one group per instance, each in order of start. Every group has
// at least one effect, which the edits rely on when they take front() and back().
void Wnd::BuildDragGroups()
{
    m_dragGroups.clear();
    ZANTimeline::EffectSelection& selection = m_owner->GetTimeline()->GetEffectSelection();
    std::vector<const ZANObjectInstance*> owners;
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        MJAutoInterface2<ZANEffect> effect = selection.GetItem(i);
        const ZANObjectInstance* owner = effect->GetObjectInstance().Get();
        if (owner == nullptr)
            continue;
        const auto found = std::find(owners.begin(), owners.end(), owner);
        // owners and m_dragGroups run in parallel. For a new owner the search ends at the old
        // size, which is just the index its group gets below.
        const std::size_t g = static_cast<std::size_t>(found - owners.begin());
        if (found == owners.end())
        {
            owners.push_back(owner);
            m_dragGroups.emplace_back();
        }
        EffectGroup& group = m_dragGroups[g];
        const int start = StartOf(*effect);
        // Finds the first effect that does not start earlier. Effects selected with starts 8, 3
        // and 5 end up as 3, 5, 8.
        auto at = std::find_if(group.begin(), group.end(),
                               [&](const auto& other) { return StartOf(*other) >= start; });
        group.insert(at, effect);
    }
}

void Wnd::UpdateLeftDrag(MJDrawPoint point, unsigned flags)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    if (m_bandActive)
    {
        // The band changes only the selection, so it needs no command and no file.
        UpdateBand(HitTest(point, false), flags);
        return;
    }
    ZANFile* file = timeline->GetFile();
    if (m_dragCommand == nullptr || file == nullptr)
        return;
    ZANUndoList& undo = file->GetUndoList();
    // Keeps the view from updating between the rollback and the new edit, which would show the
    // model jumping back. The guard releases it on every way out, also on an exception.
    m_owner->LockUpdate();
    struct Unlock
    {
        ZANTimelineView* view;
        ~Unlock() { view->UnlockUpdate(); }
    } unlock{m_owner};
    // Takes back the last step before anything is measured. The hit test and the edits below then
    // see the model as it was at the start of the drag.
    undo.UnrollCommand(m_dragCommand);
    const Hit current = HitTest(point, false);
    // The whole distance from the press, not from the last move. Pressed at frame 10, a pointer at
    // 14 and then 12 gives d = 4 and then d = 2, each applied to the original model.
    const int d = current.frame - m_press.frame;
    const bool shift = (flags & MJMouseKeys::Shift) != 0;
    switch (m_press.kind)
    {
    case HitEffect:
        ApplyMoveEffects(d, m_dragCommand);
        break;
    case HitEffectEnd:
        ApplyResizeEffects(d, shift, m_dragCommand);
        break;
    case HitTimelineEnd:
        if (d != 0)
        {
            // Shift stretches the timeline and its contents where the plain drag changes the
            // number of frames; HitEffectEnd uses Shift for scaling in the same way.
            if (shift)
                timeline->StretchTimeline(d, m_dragCommand);
            else
                timeline->ResizeFrames(d, m_dragCommand);
        }
        break;
    case HitKeyFrame:
        // A refused drop answers false before it has changed anything, so after the rollback the
        // model is as it was, and the cursor shows that the key cannot land here.
        if (!ApplyMoveKeyFrame(current, (flags & MJMouseKeys::Control) != 0, m_dragCommand))
            MJWindowManager::SetCursor(MJCursor(MJStandardCursor::No));
        else
            MJWindowManager::SetCursor(CursorFor(m_press, (flags & MJMouseKeys::Control) != 0));
        break;
    default:
        break;
    }
    // Comes after the edit has recorded its steps and pairs with UnrollCommand at the next move.
    undo.DoCommand(m_dragCommand);
    m_owner->EnsureFrameVisible(current.frame);
}

void Wnd::EndLeftDrag(MJDrawPoint, unsigned)
{
    // The last UpdateBand has already set the selection, so only the rectangle has to go.
    if (m_bandActive)
    {
        m_bandActive = false;
        Invalidate(false);
    }
    MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
    MJEditor::MJCommand* command = m_dragCommand;
    // Cleared before the commit, so whatever the commit sets off finds no drag running.
    m_dragCommand = nullptr;
    m_dragGroups.clear();
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (command != nullptr && timeline != nullptr && timeline->GetFile() != nullptr)
        timeline->GetFile()->GetUndoList().CommitCommand(command);
}

void Wnd::CancelLeftDrag()
{
    // Restores the selection of a band. A drag has either a band or a command, so the rest then
    // returns at the null command.
    if (m_bandActive)
        CancelBand();
    MJEditor::MJCommand* command = m_dragCommand;
    m_dragCommand = nullptr;
    m_dragGroups.clear();
    if (command == nullptr)
        return;
    MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
    ZANTimeline* timeline = m_owner->GetTimeline();
    // Rolls back the last step. Nothing else is needed, since each step was built on the unchanged
    // model.
    if (timeline != nullptr && timeline->GetFile() != nullptr)
        timeline->GetFile()->GetUndoList().CancelCommand(command);
    Invalidate(false);
}

// The edits -----------------------------------------------------------------------

void Wnd::ApplyMoveEffects(int d, MJEditor::MJCommand* command)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (d == 0 || m_dragGroups.empty())
        return;
    int total = timeline->GetTotalFrames();
    int minStart = total - 1;
    int maxEnd = 0;
    for (const EffectGroup& group : m_dragGroups)
    {
        // The groups are sorted by start, so front() begins earliest. The latest end is taken from
        // back(), the effect that starts last.
        minStart = std::min(minStart, StartOf(*group.front()));
        maxEnd = std::max(maxEnd, StartOf(*group.back()) + group.back()->GetEffectLength() - 1);
    }
    // No effect moves before frame 0.
    d = std::max(d, -minStart);
    if (d == 0)
        return;
    if (maxEnd + d >= total)
    {
        // The frames are added at the end. With 20 frames, a last effect frame of 17 and d = 5, 17
        // + 5 - 20 + 1 = 3 frames are added, and the new last frame is 22.
        timeline->InsertFrames(maxEnd + d - total + 1, total, command);
        total = timeline->GetTotalFrames();
    }
    for (const EffectGroup& group : m_dragGroups)
        for (const MJAutoInterface2<ZANEffect>& effect : group)
        {
            // Worked out from the old start, before the placements below change it. The check is
            // repeated for each effect, because the sum above looked at the last one of each group
            // alone.
            const int last = StartOf(*effect) + effect->GetEffectLength() - 1 + d;
            if (last >= total)
            {
                timeline->InsertFrames(last - total + 1, total, command);
                total = timeline->GetTotalFrames();
            }
            // Moving every placement by d moves the effect, as its start is its first placement.
            // Its length is not touched.
            for (int i = 0; i < effect->GetTotalPlacements(); ++i)
            {
                MJAutoInterface2<ZANPlacement> placement = effect->GetPlacement(i);
                const int frame = placement->GetFrameIndex() + d;
                if (frame < 0 || frame > total)
                    break;
                effect->ChangePlacement(CopyAt(*placement, frame), i, command);
            }
        }
    // A second pass, so overlaps are judged when all effects have reached their new places and not
    // against ones still waiting to move.
    for (const EffectGroup& group : m_dragGroups)
    {
        MJAutoInterface2<ZANObjectInstance> instance = group.front()->GetObjectInstance();
        if (!instance)
            continue;
        // The group names the effects that were dragged. Overlaps are settled before the order is
        // put right.
        instance->AdjustEffectsForOverlap(group, command);
        instance->FixEffectsOrder(command);
        instance->CheckEffects();
    }
}

// Gives all resizable effects of the selection the same change of length, not just the one whose
// grip is dragged. Others in the selection keep theirs.
void Wnd::ApplyResizeEffects(int d, bool scale, MJEditor::MJCommand* command)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (d == 0)
        return;
    for (const EffectGroup& group : m_dragGroups)
        for (const MJAutoInterface2<ZANEffect>& effect : group)
        {
            if (!effect->GetObjectFactory().GetResize())
                continue;
            const int start = StartOf(*effect);
            const int lastKey =
                effect->GetTotalPlacements() > 0
                    ? effect->GetPlacement(effect->GetTotalPlacements() - 1)->GetFrameIndex()
                    : start;
            // Without scaling no key placement may fall outside the effect.
            const int length =
                std::max(effect->GetEffectLength() + d, scale ? 1 : lastKey - start + 1);
            // Read anew for each effect, since an earlier one may have added frames. Start 10 and
            // length 15 in 20 frames need 10 + 15 - 20 = 5 more.
            const int total = timeline->GetTotalFrames();
            if (start + length - 1 >= total)
                timeline->InsertFrames(start + length - total, total, command);
            if (scale)
                ZANObjectInstance::ScaleEffectLength(effect, length, command);
            else
                effect->SetEffectLength(length, command);
        }
    for (const EffectGroup& group : m_dragGroups)
    {
        MJAutoInterface2<ZANObjectInstance> instance = group.front()->GetObjectInstance();
        if (!instance)
            continue;
        instance->AdjustEffectsForOverlap(group, command);
        instance->FixEffectsOrder(command);
        instance->CheckEffects();
    }
}

// Takes the pressed key placement to the frame and instance under the pointer, moving or copying
// it. The target is worked out first, and refusals come before any change. True also covers the
// cases where there is nothing to do.
bool Wnd::ApplyMoveKeyFrame(const Hit& current, bool ctrl, MJEditor::MJCommand* command)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    MJAutoInterface2<ZANEffect> pressed = m_press.effect;
    const int k = m_press.placementIndex;
    if (!pressed || k < 0 || k >= pressed->GetTotalPlacements())
        return true;
    const int d = current.frame - m_press.frame;
    // The same frame on another row is still a move, so both have to match.
    if (d == 0 && current.instanceIndex == m_press.instanceIndex)
        return true;
    const int total = timeline->GetTotalFrames();
    const int n = timeline->GetTotalObjectInstances();
    // std::clamp needs a lower bound not above the upper one, which an empty timeline would break.
    if (total <= 0 || n <= 0)
        return true;
    // A pointer beyond the grid drops at the nearest frame and row. d stays unclamped, since below
    // only its sign counts.
    const int frame = std::clamp(current.frame, 0, total - 1);
    MJAutoInterface2<ZANObjectInstance> target =
        timeline->GetObjectInstance(std::clamp(current.instanceIndex, 0, n - 1));
    MJAutoInterface2<ZANObjectInstance> source = pressed->GetObjectInstance();
    int j = -1;
    int insertAt = 0;
    MJAutoInterface2<ZANEffect> drop;
    // Sorts the drop into three cases: before the first effect (insertAt stays 0), in a gap after
    // effect j (j + 1), or on an effect. For an effect on frames 10 to 19, frame 25 is in the gap
    // and frame 15 is on it.
    if (target->FindPreviousEffect(frame, j))
    {
        MJAutoInterface2<ZANEffect> found = target->GetEffect(j);
        const int start = StartOf(*found);
        if (frame > start + found->GetEffectLength() - 1)
            insertAt = j + 1;
        else if (!found->GetObjectFactory().GetMultiplePlacements() && frame != start)
            return false;
        else
            drop = found;
    }
    // The first placement is the effect's start and cannot be taken away, so dragging it leaves it
    // in place and makes a copy.
    const bool copy = ctrl || k == 0;
    // Copied before the removal below, after which index k would name another placement or none.
    MJAutoInterface2<ZANPlacement> moved = CopyAt(*pressed->GetPlacement(k), frame);
    if (source && target.Get() != source.Get())
    {
        // The object's centre stays where it was on the stage.
        const MJGeometry::MJTransformation2D& m = moved->GetTransformation2D();
        // Both centres go through the same transformation, and the difference is added as a shift.
        // If the source's centre lands at (300, 200) and the target's at (100, 50), the shift is
        // (200, 150). Both points are needed before the shift changes this placement.
        const MJGeometry::MJPoint2D from = m.Transform(CentreOf(*source));
        const MJGeometry::MJPoint2D to = m.Transform(CentreOf(*target));
        moved->GetTransformation().AppendTranslate(
            MJGeometry::MJPoint2D(from.x - to.x, from.y - to.y));
    }
    if (!copy)
        pressed->RemovePlacement(k, command);
    if (!drop)
    {
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect());
        // The hold is not in the model yet, so its placement needs no undo; inserting the hold is
        // what gets recorded.
        hold->InsertPlacement(moved, 0, nullptr);
        target->InsertEffect(hold, insertAt, command);
        return true;
    }
    if (!drop->GetObjectFactory().GetMultiplePlacements())
    {
        // The refusal above leaves only frame == start here, so placement 0 is the one replaced.
        drop->ChangePlacement(moved, 0, command);
        return true;
    }
    const int first = StartOf(*drop);
    const int last = first + drop->GetEffectLength() - 1;
    int i = 0;
    while (i < drop->GetTotalPlacements() && drop->GetPlacement(i)->GetFrameIndex() < frame)
        ++i;
    // A rightward drag lands after a placement at the frame, a leftward one before it.
    if (d > 0 && i < drop->GetTotalPlacements() && drop->GetPlacement(i)->GetFrameIndex() == frame)
        ++i;
    drop->InsertPlacement(moved, i, command);
    int f = frame;
    // A key already on the frame makes way to the left, pushing its neighbours along as far as
    // they touch. Placements 0, 4, 8, 9 with 4 dragged to 9: the insertion gives 0, 8, 9, 9, and
    // the loop turns it into 0, 7, 8, 9.
    if (d > 0)
    {
        for (int p = i - 1; p >= 0 && drop->GetPlacement(p)->GetFrameIndex() == f; --p)
        {
            --f;
            // A key pushed out before the effect's first frame is dropped.
            if (f < first)
                drop->RemovePlacement(p, command);
            else
                drop->ChangePlacement(CopyAt(*drop->GetPlacement(p), f), p, command);
        }
    }
    else
    {
        // The same to the right, also for a drop straight up or down (d == 0). Placements 0, 3, 4,
        // 9 with 9 dragged to 3 become 0, 3, 3, 4 and then 0, 3, 4, 5.
        for (int p = i + 1;
             p < drop->GetTotalPlacements() && drop->GetPlacement(p)->GetFrameIndex() == f;)
        {
            ++f;
            // After a removal p already names the next placement, so it moves on only in the other
            // branch.
            if (f > last)
                drop->RemovePlacement(p, command);
            else
            {
                drop->ChangePlacement(CopyAt(*drop->GetPlacement(p), f), p, command);
                ++p;
            }
        }
    }
    if (MJAutoInterface2<ZANObjectInstance> owner = drop->GetObjectInstance())
        owner->CheckEffects();
    return true;
}

// Rubber band -----------------------------------------------------------------------

void Wnd::UpdateBand(const Hit& current, unsigned flags)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    m_owner->LockUpdate();
    // The anchor stays put, and sorting the two corners lets the band be drawn in any direction.
    m_bandFirstFrame = std::min(m_bandAnchorFrame, current.frame);
    m_bandLastFrame = std::max(m_bandAnchorFrame, current.frame);
    m_bandLowInstance = std::min(m_bandAnchorInstance, current.instanceIndex);
    m_bandHighInstance = std::max(m_bandAnchorInstance, current.instanceIndex);
    const bool ctrl = (flags & MJMouseKeys::Control) != 0;
    std::vector<ZANEffect*> wanted;
    // Shift adds the band's effects to the starting selection, Control toggles them against it,
    // and with neither key the band's effects replace it.
    if (ctrl || (flags & MJMouseKeys::Shift) != 0)
        for (const auto& effect : m_bandStartSelection)
            wanted.push_back(effect.Get());
    const int n = timeline->GetTotalObjectInstances();
    // The band itself may reach outside the rows; only real instances are searched.
    for (int i = std::max(0, m_bandLowInstance); i <= std::min(n - 1, m_bandHighInstance); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
        for (int k = 0; k < instance->GetTotalEffects(); ++k)
        {
            ZANEffect* effect = instance->GetEffect(k).Get();
            const int start = StartOf(*effect);
            // One shared frame is enough. For a band on frames 5 to 9, an effect at 2 with length
            // 3 ends on 4 and is passed over (2 + 3 <= 5), while length 4 reaches 5 and counts.
            if (start > m_bandLastFrame || start + effect->GetEffectLength() <= m_bandFirstFrame)
                continue;
            const auto at = std::find(wanted.begin(), wanted.end(), effect);
            if (at == wanted.end())
                wanted.push_back(effect);
            else if (ctrl)
                wanted.erase(at);
        }
    }
    ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
    // Runs backwards, so unselecting an item does not shift the ones still to be checked. Effects
    // that stay selected are not touched, and the loop after it adds just the missing ones.
    for (int i = selection.GetTotalItems() - 1; i >= 0; --i)
    {
        MJAutoInterface2<ZANEffect> effect = selection.GetItem(i);
        if (std::find(wanted.begin(), wanted.end(), effect.Get()) == wanted.end())
            selection.Unselect(effect.Get());
    }
    for (ZANEffect* effect : wanted)
        if (!selection.IsSelected(effect))
            selection.SetSelection(effect, true, true);
    Invalidate(false);
    m_owner->UnlockUpdate();
}

void Wnd::CancelBand()
{
    m_bandActive = false;
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline != nullptr)
    {
        m_owner->LockUpdate();
        ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
        selection.UnselectAll();
        // Added last first, each as primary, so that the selection comes back
        // in its own order with its own primary effect.
        for (auto at = m_bandStartSelection.rbegin(); at != m_bandStartSelection.rend(); ++at)
            selection.SetSelection(at->Get(), true, true);
        m_owner->UnlockUpdate();
    }
    // Also releases the references to the effects held since the drag began.
    m_bandStartSelection.clear();
    Invalidate(false);
}

// Right button --------------------------------------------------------------------

void Wnd::RightMouseDown(MJDrawPoint point, unsigned flags)
{
    SetFocus();
    if (m_owner->GetTimeline() == nullptr)
        return;
    // A local record, so m_press keeps belonging to the left button.
    Hit hit = HitTest(point, AltDown());
    SelectFrameAndInstance(hit, flags);
    // Outside the rows the effect selection stays as it is, and the context menu then works on it.
    if (hit.kind != HitNone)
        SelectionRightMouseDown(static_cast<SelectionState>(hit.selectionState), flags, &hit);
    Invalidate(false);
}

void Wnd::RightMouseClick(MJDrawPoint point, unsigned)
{
    // The mouse handlers get client points, while the menu is placed in screen coordinates.
    ShowContextMenu(ClientToScreen(point));
}

std::intptr_t Wnd::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        // Uses the cursor's position rather than the one in the message, and ends the message
        // here, so it does not travel on to the base class.
        ShowContextMenu(MJWindowManager::GetCursorPos());
        return 0;
    }
    return ZANTimelineViewChildWnd::WindowProc(msg);
}
