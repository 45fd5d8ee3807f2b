#include "editor-core/model/ZANTimeline.h"

#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"

#include <algorithm>
#include <utility>

namespace
{
// Puts a range back into the selection, the display index on the side it was.
void SelectRange(ZANFrameSelection& selection, int lo, int hi)
{
    const bool display_high = selection.GetDisplayFrameIndex() >= selection.GetAnchourFrameIndex();
    const int display = display_high ? hi : lo;
    const int anchor = display_high ? lo : hi;
    if (display != selection.GetDisplayFrameIndex() || anchor != selection.GetAnchourFrameIndex())
        selection.Select(display, anchor);
}

void AddHint(MJEditor::MJCommand* command, ZANTimelineUpdateHint* made)
{
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(made);
    command->AddHint(hint);
}
} // namespace

ZANTimeline::FrameAction::FrameAction(ZANTimeline* timeline, int kind, FrameList frames, int index,
                                      int count)
    : m_timeline(timeline), m_kind(kind), m_frames(std::move(frames)), m_index(index),
      m_count(count)
{
}

ZANTimeline::FrameAction::~FrameAction()
{
    // The frames held here are out of the timeline; the action is their last
    // keeper. The timeline itself may be gone by now, so it is not asked.
    for (auto& frame : m_frames)
        frame->CleanUp();
}

bool ZANTimeline::FrameAction::DoAction()
{
    return Apply(m_kind);
}

bool ZANTimeline::FrameAction::UndoAction()
{
    if (m_kind == KindInsert)
        return Apply(KindRemove);
    if (m_kind == KindRemove)
        return Apply(KindInsert);
    return false;
}

bool ZANTimeline::FrameAction::Apply(int kind)
{
    // The action holds the frames exactly while they are out of the timeline.
    if (kind == KindInsert)
    {
        m_timeline->InsertFrames(m_frames, m_index, nullptr);
        m_frames.clear();
        return true;
    }
    if (kind == KindRemove)
    {
        m_timeline->RemoveFrames(m_frames, m_index, m_count, nullptr);
        return true;
    }
    return false;
}

ZANTimeline::ZANTimeline() = default;

ZANTimeline::~ZANTimeline()
{
    CleanUp();
}

bool ZANTimeline::CanInsertObject(const MJAutoInterface2<ZANObject>& object)
{
    return true;
}

unsigned ZANTimeline::GetTimelineCapabilities() const
{
    return MultipleFramesCapability | EffectsCapability | EventHandlersCapability;
}

MJAutoInterface2<ZANFrame> ZANTimeline::GetFrame(int index)
{
    return m_frames[static_cast<size_t>(index)];
}

MJAutoInterface2<const ZANFrame> ZANTimeline::GetFrame(int index) const
{
    return m_frames[static_cast<size_t>(index)];
}

int ZANTimeline::FindFrame(const ZANFrame* frame) const
{
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].Get() == frame)
            return static_cast<int>(i);
    return -1;
}

MJAutoInterface2<ZANObjectInstance> ZANTimeline::GetObjectInstance(int index)
{
    return m_instances[static_cast<size_t>(index)];
}

MJAutoInterface2<const ZANObjectInstance> ZANTimeline::GetObjectInstance(int index) const
{
    return m_instances[static_cast<size_t>(index)];
}

int ZANTimeline::FindObjectInstance(const ZANObjectInstance* instance) const
{
    for (size_t i = 0; i < m_instances.size(); ++i)
        if (m_instances[i].Get() == instance)
            return static_cast<int>(i);
    return -1;
}

bool ZANTimeline::CanRemoveFrames(int first, int count) const
{
    // A timeline never loses all its frames.
    if (count >= GetTotalFrames())
        return false;
    if (first < 0 || count < 1 || first + count > GetTotalFrames())
        return false;
    return true;
}

void ZANTimeline::InsertFrames(const FrameList& frames, int at, MJEditor::MJCommand* command)
{
    const int n = static_cast<int>(frames.size());
    if (GetTotalFrames() + n > 1 && (GetTimelineCapabilities() & MultipleFramesCapability) == 0)
        return;
    if (command != nullptr)
    {
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new FrameAction(this, FrameAction::KindInsert, frames, at, n));
        command->InsertDo(action);
        AddHint(command,
                new ZANTimelineUpdateHint(this, ZANTimelineUpdateHint::FramesInserted, at, n));
        RemapPlacementFrameIndices(at, n, command);
        return;
    }
    m_frames.insert(m_frames.begin() + at, frames.begin(), frames.end());
    for (auto& frame : frames)
        frame->SetTimeline(this);
    RenumberFrames(at);

    // A range at or after the new frames moves up with them; one that they
    // split grows at its upper end.
    if (m_frame_selection.IsEmpty())
        return;
    int lo = m_frame_selection.GetMinFrameIndex();
    int hi = m_frame_selection.GetMaxFrameIndex();
    if (lo >= at)
    {
        lo += n;
        hi += n;
    }
    else if (at <= hi)
        hi += n;
    SelectRange(m_frame_selection, lo, hi);
}

void ZANTimeline::InsertFrames(int count, int at, MJEditor::MJCommand* command)
{
    // New frames that would be refused are not made at all: each one holds
    // itself through its action list until cleaned up.
    if (count <= 0 || (GetTotalFrames() + count > 1 &&
                       (GetTimelineCapabilities() & MultipleFramesCapability) == 0))
        return;
    FrameList frames;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(new ZANFrame);
    InsertFrames(frames, at, command);
}

void ZANTimeline::RemoveFrames(FrameList& removed, int at, int count, MJEditor::MJCommand* command)
{
    removed.clear();
    const int n = count;
    if (command != nullptr)
    {
        removed.assign(m_frames.begin() + at, m_frames.begin() + at + n);
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new FrameAction(this, FrameAction::KindRemove, FrameList(), at, n));
        command->InsertDo(action);
        AddHint(command,
                new ZANTimelineUpdateHint(this, ZANTimelineUpdateHint::FramesRemoved, at, n));
        RemapPlacementFrameIndices(at, -n, command);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        removed.push_back(std::move(m_frames[static_cast<size_t>(at)]));
        m_frames.erase(m_frames.begin() + at);
    }
    RenumberFrames(at);

    if (m_frame_selection.IsEmpty())
        return;
    int lo = m_frame_selection.GetMinFrameIndex();
    int hi = m_frame_selection.GetMaxFrameIndex();
    const int overlap = std::min(hi, at + n - 1) - std::max(lo, at) + 1;
    if (overlap <= 0)
    {
        if (lo >= at)
        {
            lo -= n;
            hi -= n;
        }
    }
    else if (lo >= at)
    {
        lo += overlap - n;
        hi -= n;
    }
    else
        hi -= overlap;
    if (hi < lo)
    {
        // Only removed frames were selected: the frame that now stands where
        // they were, or the last frame when they were the last ones.
        lo = hi = at < GetTotalFrames() ? at : GetTotalFrames() - 1;
    }
    SelectRange(m_frame_selection, lo, hi);
}

void ZANTimeline::ResizeFrames(int delta, MJEditor::MJCommand* command)
{
    const int total = GetTotalFrames();
    if (delta == 0)
        return;
    if (delta > 0)
    {
        InsertFrames(delta, total, command);
        return;
    }
    // No instance stands on a timeline yet, so no effect sets a least length.
    const int least = 1;
    const int count = std::max(total + delta, least);
    if (count >= total)
        return;
    FrameList removed;
    RemoveFrames(removed, count, total - count, command);
    // Without a command nothing keeps the frames taken off the end.
    if (command == nullptr)
        for (auto& frame : removed)
            frame->CleanUp();
}

void ZANTimeline::StretchTimeline(int delta, MJEditor::MJCommand* command)
{
    const int old_total = GetTotalFrames();
    const int new_total = std::max(old_total + delta, 1);
    delta = new_total - old_total;
    if (delta == 0)
        return;
    if (delta > 0)
    {
        InsertFrames(delta, old_total, command);
        // A timeline that keeps a single frame refused them.
        if (GetTotalFrames() != new_total)
            return;
    }
    // No instance stands on a timeline yet, so no effect needs rescaling.

    // Growing, the frames are visited from the last down and shrinking from
    // the first up, so that a frame's target has always been visited already.
    for (int step = 0; step < old_total; ++step)
    {
        const int from = delta > 0 ? old_total - 1 - step : step;
        const int to =
            old_total > 1
                ? static_cast<int>(static_cast<long long>(new_total - 1) * from / (old_total - 1))
                : from;
        if (to == from)
            continue;
        MJAutoInterface2<ZANFrame> source = GetFrame(from);
        MJAutoInterface2<ZANFrame> target = GetFrame(to);
        if (source->GetLabel().GetLength() != 0)
        {
            target->SetLabel(source->GetLabel(), command);
            source->SetLabel("", command);
        }
        ZANActionList& actions = source->GetActionList();
        for (int count = actions.GetTotalActions(); count > 0; --count)
        {
            MJAutoInterface2<ZANAction> action = actions.RemoveAction(0, command);
            ZANActionList& into = target->GetActionList();
            into.InsertAction(action, into.GetTotalActions(), command);
        }
    }

    if (delta < 0)
    {
        FrameList removed;
        RemoveFrames(removed, new_total, -delta, command);
        if (command == nullptr)
            for (auto& frame : removed)
                frame->CleanUp();
    }
}

void ZANTimeline::CleanUp()
{
    for (auto& frame : m_frames)
        frame->CleanUp();
}

void ZANTimeline::CheckSelection(MJEditor::MJUpdateHintList& hints)
{
    // The hints go to the selection's own observers at once, not into the
    // command's list.
    for (int i = 0; i < m_instance_selection.GetTotalItems();)
    {
        MJAutoInterface2<ZANObjectInstance> instance = m_instance_selection.GetItem(i);
        if (FindObjectInstance(instance.Get()) < 0)
            m_instance_selection.Unselect(instance.Get());
        else
            ++i;
    }
}

void ZANTimeline::CopyFrom(const ZANTimeline& source, ZANPointerMap& map)
{
    DropFrames();
    m_frame_selection.ClearSelection();
    m_instance_selection.UnselectAll();
    m_effect_selection.UnselectAll();
    for (const auto& frame : source.m_frames)
    {
        MJAutoInterface2<ZANFrame> copy = frame->CreateCopy(map);
        copy->SetFrameIndex(GetTotalFrames());
        copy->SetTimeline(this);
        m_frames.push_back(std::move(copy));
    }
}

void ZANTimeline::RemapPointers(ZANPointerMap& map)
{
    for (auto& frame : m_frames)
        frame->RemapPointers(map);
}

void ZANTimeline::RemapPlacementFrameIndices(int at, int delta, MJEditor::MJCommand* command)
{
    // No instance stands on a timeline yet, so no effect needs moving.
}

void ZANTimeline::RenumberFrames(int first)
{
    for (size_t i = static_cast<size_t>(first); i < m_frames.size(); ++i)
        m_frames[i]->SetFrameIndex(static_cast<int>(i));
}

void ZANTimeline::DropFrames()
{
    FrameList frames = std::move(m_frames);
    m_frames.clear();
    for (auto& frame : frames)
        frame->CleanUp();
}
