// Publishing a timeline into one SWF sequence.

#include "editor-core/model/ZANTimeline.h"

#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"

namespace
{

// Asks for every cache line of an object, without waiting for any.
template <typename T> void Prefetch(const T* object)
{
    const char* const bytes = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += 64)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) - 1);
}

// How many frames ahead the frame loop asks for a frame, and half as many for
// its action list.
constexpr size_t kFramesAhead = 16;

// Leaves no publishing state behind, also when a type's publishing throws:
// the depth table goes and every instance drops its publish info.
class PublishStateGuard
{
public:
    PublishStateGuard(std::vector<int>& depths,
                      std::vector<MJAutoInterface2<ZANObjectInstance>>& instances)
        : m_depths(depths), m_instances(instances)
    {
    }
    PublishStateGuard(const PublishStateGuard&) = delete;
    PublishStateGuard& operator=(const PublishStateGuard&) = delete;
    ~PublishStateGuard()
    {
        m_depths.clear();
        m_depths.shrink_to_fit();
        for (MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
        {
            MJAutoPtr2<ZANObjectInstancePublishInfo> none;
            instance->SetPublishInfo(none);
        }
    }

private:
    std::vector<int>& m_depths;
    std::vector<MJAutoInterface2<ZANObjectInstance>>& m_instances;
};

} // namespace

void ZANTimeline::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence,
                          MJFlash::MJSWFSequence* next_sequence)
{
    if (sequence == nullptr)
        return;

    // Frame actions and labels. A frame the sequence lacks has nothing to
    // write into. The frames and their action lists are asked for ahead of
    // the frame that reads them, so that they come from memory together.
    const size_t frames = m_frames.size();
    for (size_t f = 0; f < frames; ++f)
    {
        if (f + kFramesAhead < frames)
            Prefetch(m_frames[f + kFramesAhead].Get());
        if (f + kFramesAhead / 2 < frames)
            Prefetch(&m_frames[f + kFramesAhead / 2]->GetActionList());
        MJFlash::MJSWFFrame* swf_frame = sequence->GetFrame(static_cast<int>(f));
        if (swf_frame == nullptr)
            continue;
        const ZANFrame& frame = *m_frames[f];
        const ZANActionList& actions = frame.GetActionList();
        if (actions.GetTotalActions() > 0)
            actions.Publish(context, swf_frame->GetFrameActionList(), swf_frame, nullptr);
        swf_frame->SetLabel(frame.GetLabel());
    }

    // The sound track publishes here, after the frames and before the
    // instances.
    if (m_soundTrack)
        m_soundTrack->Publish(context, sequence, next_sequence);

    // The depth pass below is the first to read the instances, their effect
    // lists and their effects; each is asked for in a sweep of its own over
    // all instances, so that the reads of a sweep go to memory together
    // rather than one after another.
    for (const MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
        Prefetch(instance.Get());
    for (const MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
    {
        const ZANObjectInstance::EffectList& effects = instance->GetEffects();
        if (!effects.empty())
        {
            __builtin_prefetch(effects.data());
            __builtin_prefetch(&effects.back());
        }
    }
    // An effect's first two lines: its type's table and its placements' list
    // (an effect can start anywhere in a line).
    for (const MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
        for (const MJAutoInterface2<ZANEffect>& effect : instance->GetEffects())
        {
            __builtin_prefetch(effect.Get());
            __builtin_prefetch(reinterpret_cast<const char*>(effect.Get()) + 64);
        }

    // Each instance's block of depths follows the one before it, so that it
    // lies above every instance before it.
    PublishStateGuard guard(m_publishDepths, m_instances);
    m_publishDepths.assign(1, 1);
    m_publishDepths.reserve(m_instances.size() + 1);
    for (MJAutoInterface2<ZANObjectInstance>& instance : m_instances)
    {
        ZANObject* object = instance->GetHeldObject();
        const int levels = object != nullptr ? object->GetPublishDepthLevels(context, instance) : 1;
        m_publishDepths.push_back(m_publishDepths.back() + levels);
    }

    // Each instance's effects read their placements first, which lie apart
    // from the effects in memory: the lists of placements are asked for two
    // instances ahead and the placements one ahead, so that they have come
    // by the instance's turn.
    const size_t total = m_instances.size();
    const auto prefetch = [this, total](size_t index, int step)
    {
        if (index >= total)
            return;
        for (const MJAutoInterface2<ZANEffect>& effect : m_instances[index]->GetEffects())
            effect->PrefetchForPublish(step);
    };
    prefetch(0, 0);
    prefetch(1, 0);
    prefetch(0, 1);
    for (size_t i = 0; i < total; ++i)
    {
        prefetch(i + 2, 0);
        prefetch(i + 1, 1);
        MJAutoInterface2<ZANObjectInstance>& instance = m_instances[i];
        ZANObject* object = instance->GetHeldObject();
        if (object != nullptr)
            object->Publish(context, sequence, next_sequence, instance);
    }
}

int ZANTimeline::GetInstancePublishDepth(int index, int& levels) const
{
    if (index < 0 || static_cast<size_t>(index) + 1 >= m_publishDepths.size())
    {
        levels = 1;
        return 1;
    }
    const size_t i = static_cast<size_t>(index);
    levels = m_publishDepths[i + 1] - m_publishDepths[i];
    return m_publishDepths[i];
}
